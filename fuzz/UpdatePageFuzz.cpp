// The update page as the update check reads it, under any bytes: the tags, the version order, the
// name a download would be saved under and the addresses a redirection or a download would go to.
#include "platform/net/UpdateClient.h"
#include "platform/net/UpdatePage.h"

#include <QByteArray>
#include <QUrl>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<tv::net::UpdatePage> page = tv::net::ParseUpdatePage(bytes);
    if (!page) return 0;
    if (page->version.isEmpty() && page->redirection.isEmpty()) __builtin_trap();
    const std::optional<int> order = tv::net::CompareVersions(QStringLiteral("4.1.1.7"), page->version);
    if (order && (*order < -1 || *order > 1)) __builtin_trap();
    // The saved name never leaves the chosen folder.
    const QString name = tv::net::DownloadFileName(*page);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        __builtin_trap();
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) __builtin_trap();
    const QUrl base(QStringLiteral("https://example.org/tiravox/update.html"));
    for (const QString& target : {page->redirection, page->download}) {
        const QUrl url = base.resolved(QUrl(target));
        QString why;
        if (!tv::net::UpdateAddressAllowed(url, &why) && why.isEmpty()) __builtin_trap();
    }
    return 0;
}
