/*
 * Reads an update page's tags into an UpdatePage, picks the name for the download and compares
 * version numbers. Each value is found by its own search of the whole text, so the order of the
 * tags does not matter. Nothing is fetched or saved here, and no state is kept between calls.
 */
#include "platform/net/UpdatePage.h"

#include "platform/io/FileHelpers.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace tv::net {

namespace {

QString decodeEntities(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // Must come last: "&amp;lt;" then becomes the text "&lt;", whereas decoding the ampersand
    // first would turn it into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Takes the shortest match of the first such tag, in either letter case and across lines. A
// missing tag and an empty one both give an empty text.
QString tagValue(const QString& html, const QString& tag) {
    // The closing tag must match the opening one exactly, so "mxChanges" never takes the text of
    // "mxChanges2".
    const QRegularExpression re(QStringLiteral("<%1\\s*>(.*?)</%1\\s*>").arg(tag),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    if (!m.hasMatch()) return {};
    // Runs of white space, line breaks included, shrink to one space, so a value is a single line.
    return decodeEntities(m.captured(1)).simplified();
}

std::optional<std::vector<qulonglong>> versionParts(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::vector<qulonglong> parts;
    for (const QString& p : t.split(QLatin1Char('.'))) {
        bool ok = false;
        // Empty parts refuse "4..1" and "4.1."; at most nine digits keep each number far below
        // overflow.
        if (p.isEmpty() || p.size() > 9) return std::nullopt;
        // isDigit() also accepts digits of other scripts, hence the second test for ASCII.
        for (QChar c : p)
            if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
        const qulonglong v = p.toULongLong(&ok);
        if (!ok) return std::nullopt;
        parts.push_back(v);
    }
    return parts;
}

} // namespace

std::optional<UpdatePage> ParseUpdatePage(const QByteArray& html) {
    const QString text = QString::fromUtf8(html);
    UpdatePage page;
    page.author = tagValue(text, QStringLiteral("mxAuthor"));
    page.email = tagValue(text, QStringLiteral("mxEmail"));
    page.changes[0] = tagValue(text, QStringLiteral("mxChanges"));
    page.changes[1] = tagValue(text, QStringLiteral("mxChanges2"));
    page.changes[2] = tagValue(text, QStringLiteral("mxChanges3"));
    page.clientFileName = tagValue(text, QStringLiteral("mxClientSideName"));
    page.download = tagValue(text, QStringLiteral("mxDownload"));
    page.product = tagValue(text, QStringLiteral("mxProduct"));
    page.redirection = tagValue(text, QStringLiteral("mxRedirection"));
    page.runParameters = tagValue(text, QStringLiteral("mxRunParameters"));
    page.version = tagValue(text, QStringLiteral("mxVersion"));
    // A page that has moved needs no version, as the caller goes on to the new address.
    if (page.version.isEmpty() && page.redirection.isEmpty()) return std::nullopt;
    return page;
}

QString DownloadFileName(const UpdatePage& page) {
    QString name = io::FileHelpers::plainFileName(page.clientFileName);
    // Just the path of the address is used, so a query after "?" stays out of the name.
    if (name.isEmpty()) name = io::FileHelpers::plainFileName(QUrl(page.download).path(QUrl::FullyEncoded));
    return name;
}

std::optional<int> CompareVersions(const QString& a, const QString& b) {
    const auto pa = versionParts(a), pb = versionParts(b);
    if (!pa || !pb) return std::nullopt;
    const std::size_t n = std::max(pa->size(), pb->size());
    for (std::size_t i = 0; i < n; ++i) {
        // The shorter version is filled up with zeros: "4.1" equals "4.1.0", and against "4.1.1"
        // the third part compares 0 with 1 and gives -1.
        const qulonglong x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace tv::net
