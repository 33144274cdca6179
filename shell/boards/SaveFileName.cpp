#include "shell/boards/SaveFileName.h"

#include "core/App.h"

#include <QFileInfo>

namespace tv {

namespace {
constexpr int kReplaceQuestion = 119; // Variables: "already exists. Do you want to replace it?"
}

bool MayWriteFile(App& app, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return app.dialogs.confirm(QLatin1Char('"') + QFileInfo(path).fileName() + QStringLiteral("\" ") +
                               app.texts.variable(kReplaceQuestion));
}

std::optional<QString> ConfirmedSaveName(App& app, const QString& chosen, const QString& suffix) {
    if (chosen.isEmpty()) return std::nullopt;
    const QFileInfo info(chosen);
    if (info.suffix() == suffix) return chosen;
    const QString forced =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + suffix;
    // The dialog asked about the name it returned; a different name is asked about here.
    if (!MayWriteFile(app, forced)) return std::nullopt;
    return forced;
}

} // namespace tv
