/*
 * Saves the current result to a file the user names. PictureToSave chooses the image from the
 * pattern kind and the texture controls, and SaveResult runs the dialog, writes the file, reports
 * a failure and, if wanted, opens the folder.
 */
#include "shell/pictures/ResultFiles.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/DesktopOpen.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/TextureLayer.h"
#include "platform/io/PictureFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace tv {

namespace {

constexpr int kGooKind = 19;
constexpr int kJpegQuality = 90;

// A layer that is visible but has no image yet counts as not shown.
bool textureShown(const ui::ImageView& viewer) {
    const auto& layers = viewer.layers();
    return std::any_of(layers.begin(), layers.end(), [](const ui::ImageLayer& l) {
        return l.name == kTextureLayerName && l.visible && !l.image.isNull();
    });
}

} // namespace

QImage PictureToSave(const App& app) {
    const auto& f = app.form1;
    if (app.shell.PatternKind == kGooKind) {
        Bitmap32 goo;
        ViewToBitmap32(f.GooImg, goo);
        QImage io;
        Bitmap32ToIO(goo, io);
        return io;
    }
    // All three conditions must hold, so a slider at 0 or an unchecked box saves the plain picture
    // even if a texture layer still exists.
    if (f.TextureBar.position() > 0 && f.CBApplyTexture.checked() && textureShown(f.Viewer))
        return FlattenLayers(f.Viewer);
    return f.Viewer.picture();
}

void SaveResult(App& app) {
    auto& f = app.form1;
    // Each save starts at the desktop again; a folder chosen in the dialog is not remembered here.
    app.shell.SavePictureFolder = app.folders.DesktopDir;
    ui::FileDialogRequest request;
    request.title = app.texts.interface(keys::SavePicture);
    request.filter = io::savePictureFilter();
    request.folder = app.shell.SavePictureFolder;
    request.defaultExt = QStringLiteral("jpg");
    std::optional<QString> chosen = app.dialogs.saveFile(request);
    if (!chosen || chosen->isEmpty()) return;
    const QString path = *chosen;

    QString error;
    const bool saved = io::writePicture(PictureToSave(app), path, kJpegQuality, &error);
    // Stands before the failure check so that a failed write releases the memory too.
    f.Viewer.releaseUnpacked(); // a packed picture was unpacked for the save alone
    if (!saved) {
        app.dialogs.error(QLatin1Char('"') + QFileInfo(path).fileName() +
                          QStringLiteral("\" could not be saved. (") + error + QLatin1Char(')'));
        return;
    }
    if (f.CBFolder.checked()) OpenOrTell(app, QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace tv
