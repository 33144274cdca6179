#include "shell/pictures/SourcePicture.h"
#include "shell/windows/ViewZoom.h"
#include "core/PatternKinds.h"
#include "core/TextKeys.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/PictureFilters.h"
#include "engine/pictures/PictureReading.h"
#include "engine/render/FinishingSteps.h"
#include "platform/graphics/canvas/Canvas.h"
#include "platform/io/MemoryInfo.h"
#include "platform/io/PictureFiles.h"
#include "shell/pictures/RecentPictures.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tv {

namespace {

// Clears the flags of a load on every way out.
struct LoadGuard {
    App& app;
    ~LoadGuard() {
        app.flags.PictureFromList = false;
        app.flags.Busy = false;
    }
};

void preparePictureUnusedLayer(App& app) {
    auto& layers = app.form1.Image2.layers();
    auto it = std::find_if(layers.begin(), layers.end(),
                           [](const ui::ImageLayer& l) { return l.name == kPictureUnusedLayer; });
    if (it == layers.end()) {
        ui::ImageLayer layer;
        layer.name = kPictureUnusedLayer;
        layer.visible = app.flags.PictureUnusedLayer;
        layers.push_back(layer);
        it = layers.end() - 1;
    }
    const Bitmap32& work = app.bitmaps.WorkSourceBmp;
    it->image = QImage();
    it->solidSize = QSize(std::max(1, work.width()), std::max(1, work.height()));
    it->solidColor = app.styles.buttonFace();
    it->x = 0;
    it->y = 0;
    it->opacity = 160 / 255.0;
    app.form1.Image2.layersChanged();
}

// The source as the inside of the work source, so that a picture with a rim is held once: the
// pixels are read-only here, and a write to either bitmap copies it first.
Bitmap32 insideOfRim(const Bitmap32& work, int rim, int width, int height) {
    auto* keep = new QImage(work.image());
    const uchar* first = keep->constBits() + qsizetype(rim) * keep->bytesPerLine() + qsizetype(rim) * 4;
    return Bitmap32::fromImage(QImage(
        first, width, height, keep->bytesPerLine(), QImage::Format_ARGB32,
        [](void* image) { delete static_cast<QImage*>(image); }, keep));
}

// The Truchet, Tsuro and Cubist boards take the picture's shape. One made for a picture of
// another shape is dropped, so that the next run draws a board for this one instead of laying this
// picture over the old shape; the manual Truchet board is the person's own work and stays.
void dropTileBoardThatNoLongerFits(App& app) {
    Bitmap32& board = app.bitmaps.TileBmp;
    const Bitmap32& picture = app.bitmaps.SourceBmp;
    if (board.isEmpty() || picture.isEmpty() || app.form1.RBTruchet1.checked()) return;
    const double boardAspect = double(board.width()) / board.height();
    const double pictureAspect = double(picture.width()) / picture.height();
    if (std::abs(boardAspect / pictureAspect - 1.0) <= 0.02) return;
    board = Bitmap32();
}

} // namespace

void ShowSourcePreview(App& app) {
    app.pictures.PreviewPending = false;
    Bitmap32ToView(app.bitmaps.WorkSourceBmp, app.form1.Image2);
    FitSourcePreview(app);
    preparePictureUnusedLayer(app);
}

bool TextPictureFits(qint64 width, qint64 height, std::uint64_t availableBytes) {
    // Beyond 32767 pixels a side the painter cannot draw; the picture is held about eight times
    // over (source, work source, edges, previews, result).
    constexpr qint64 kMaxSide = 32767;
    constexpr std::uint64_t kCopies = 8;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * 4u * kCopies;
    return availableBytes == 0 || bytes <= availableBytes;
}

bool LoadPicture(App& app) {
    auto& f = app.form1;
    auto& bm = app.bitmaps;
    // One picture at a time: a request that arrives while a file is read (a rim change, a
    // recent entry clicked meanwhile) is not started.
    if (app.pictures.Loading) return false;
    if (app.flags.PictureFromList && app.flags.TextSource) {
        f.UseText.setChecked(false);
        app.flags.TextSource = false;
    }
    app.flags.Busy = true;
    LoadGuard guard{app};

    bool hasAlpha = false;
    Bitmap32 alphaMask;
    if (!app.flags.TextSource) {
        PictureFileRead read = ReadPictureFile(app, app.shell.SourceFileName);
        if (read.cancelled) {
            f.StatusBar.setPanelText(1, QStringLiteral(" Loading the picture was cancelled"));
            f.CBApplymask.setEnabled(f.CBApplymask.checked());
            return false;
        }
        if (read.image.isNull()) {
            app.dialogs.error(PictureReadMessage(app, app.shell.SourceFileName, read.error));
            f.CBApplymask.setEnabled(f.CBApplymask.checked());
            return false;
        }
        // The decoded picture becomes the source bitmap in place (alpha made 255, the colour
        // bytes kept), so loading holds no second copy of it.
        QImage loaded = std::move(read.image);
        hasAlpha = loaded.hasAlphaChannel();
        if (hasAlpha) alphaMask = AlphaMask(loaded);
        loaded.convertTo(QImage::Format_RGB32);
        loaded.reinterpretAsFormat(QImage::Format_ARGB32);
        bm.SourceBmp = Bitmap32::fromImage(loaded);
    }
    int& rim = app.pictures.RimWidth;
    rim = f.NoRim.checked() ? Round(f.RimBar.position() / 150.0 * bm.SourceBmp.width()) : 0;
    if (rim > 0) {
        // Padded from the source's own pixels (nothing else holds them, so no copy is made), and
        // the source becomes the padded picture's inside: a picture with a rim is held once.
        const int width = bm.SourceBmp.width(), height = bm.SourceBmp.height();
        bm.WorkSourceBmp = std::move(bm.SourceBmp);
        AddRim(bm.WorkSourceBmp, bm.WorkSourceBmp, Pixel32::fromRgb(255, 255, 255), false, rim);
        bm.SourceBmp = insideOfRim(bm.WorkSourceBmp, rim, width, height);
    } else {
        // The work source shares the source's pixels until one of them is written.
        bm.WorkSourceBmp = bm.SourceBmp;
    }

    app.flags.PictureLoaded = true;
    app.flags.PenCacheReady = false;
    f.CBApplymask.setChecked(false);

    if (hasAlpha) {
        Bitmap32ToView(alphaMask, f.MaskImg);
        bm.MaskBmp = std::move(alphaMask);
        AddRim(bm.MaskBmp, bm.WorkSourceBmp, Pixel32::fromRgb(0, 0, 0), true, rim);
        f.CBApplymask.setChecked(true);
        app.flags.MaskLoaded = true;
    }

    bm.EdgeBmp = Bitmap32(); // made when first asked for (SourceEdgePicture)
    f.CBApplymask.setEnabled(f.CBApplymask.checked());

    if (app.hooks.loadHarmonographPicture) app.hooks.loadHarmonographPicture();
    if (app.hooks.setBasicSize) app.hooks.setBasicSize();
    if (app.flags.FormActivated && app.hooks.resetGooPicture) app.hooks.resetGooPicture();

    // The preview's page is not shown at start: during start-up its copy waits until the window
    // is up.
    if (app.flags.FormActivated)
        ShowSourcePreview(app);
    else
        app.pictures.PreviewPending = true;

    dropTileBoardThatNoLongerFits(app);

    const int kind = app.shell.PatternKind;
    f.CBMeshOnly.setChecked(TraitsOf(kind).mesh && Kind(kind) != Kind::Spirograph);
    if (TraitsOf(kind).kaleidoscopeBoard && app.hooks.eraseKaleidoscope) app.hooks.eraseKaleidoscope();
    if (Kind(kind) == Kind::ManualPattern && app.hooks.eraseManual) app.hooks.eraseManual();

    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.CBMeshOnly, &f.AutoAlias, &f.CBAutomatic,
                                                              &f.Blending, &f.BlendBar, &f.Edges, &f.ClipBar,
                                                              &f.UpdateBtn, &f.BlendLbl, &f.ClipLbl})
        c->setEnabled(true);

    if (app.hooks.createMesh) app.hooks.createMesh();
    if (app.hooks.showSizeInfo) app.hooks.showSizeInfo();
    // The mesh stage leaves its own status text; the new picture is ready for a pattern.
    if (!app.flags.EncodingScript && !app.flags.Simulating) {
        f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
        f.GaugeBar.setVisible(false);
    }
    if ((Kind(kind) == Kind::Kaleidoscope || Kind(kind) == Kind::FreeDrawing) &&
        app.hooks.prepareDrawingBoards)
        app.hooks.prepareDrawingBoards();
    return true;
}

void LoadNewPicture(App& app) {
    app.shell.OpenPictureFolder = app.folders.DesktopDir;
    AddNewPicture(app);
}

void UseTextPattern(App& app, const ui::Control* sender) {
    auto& f = app.form1;
    app.flags.TextSource = false;
    const QString text = f.Edit1.text();
    if (text.isEmpty()) return;
    if (sender == &f.Edit1 && !f.UseText.checked()) return;

    if (f.UseText.checked()) {
        Bitmap32& src = app.bitmaps.SourceBmp;
        QFont font = app.shell.FontDialogFont;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 15);
        else if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() * 15);
        Bitmap32 probe(1, 1);
        Canvas pc = probe.canvas();
        pc.setFont(font, kBlack);
        const qint64 w = qint64(pc.textWidth(text)) + app.pictures.RimWidth;
        const qint64 h = Round(pc.textHeight(text) * 1.2);
        if (!TextPictureFits(w, h, io::MemoryInfo::availableMemory())) {
            app.dialogs.warning(QStringLiteral("The text is too long to be drawn as a picture."));
            return;
        }
        app.flags.TextSource = true;
        app.flags.PictureFromList = false;
        f.setCaption(kProgramCaption + QStringLiteral(" - ") + text);
        src.setSize(int(w), int(h), Pixel32::fromRgb(255, 255, 255));
        Canvas c = src.canvas();
        c.setFont(font, app.shell.FontDialogColor);
        c.setBrush(kWhite);
        c.textOut(app.pictures.RimWidth / 2, 0, text);
        LoadPicture(app);
        if (f.CBAutomatic.checked() && app.hooks.createMosaic)
            app.hooks.createMosaic(sender);
        app.service.processMessages();
    } else {
        app.flags.PictureLoaded = false;
        app.flags.TextSource = false;
        app.bitmaps.WorkSourceBmp.setSize(0, 0);
        f.Edit1.setColor(app.styles.buttonFace());
        f.setCaption(kProgramCaption);
        LoadPicture(app);
        if (app.hooks.setBasicSize) app.hooks.setBasicSize();
    }
}

void SelectFont(App& app) {
    const std::optional<ui::FontChoice> chosen =
        app.dialogs.chooseFont({app.shell.FontDialogFont, app.shell.FontDialogColor});
    if (!chosen) return;
    app.shell.FontDialogFont = chosen->font;
    app.shell.FontDialogColor = chosen->color;
    if (app.form1.UseText.checked()) UseTextPattern(app, &app.form1.FontBtn);
}

} // namespace tv
