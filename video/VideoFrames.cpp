#include "video/VideoFrames.h"

#include "core/App.h"
#include "core/Numbers.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/BitmapTransforms.h"
#include "platform/graphics/resample/Resampler.h"
#include "platform/io/PictureFiles.h"

#include <utility>

namespace tv {

VideoSize CurrentVideoFrameSize(const App& app) {
    return VideoFrameSizeOfItem(app.form1.VideoSizeBox.itemIndex(), app.bitmaps, app.flags.PictureLoaded);
}

void ResizeToVideoFrame(const App& app, Bitmap32& bitmap) {
    // The size the encoder was set up with, also for "Same as source" (the picture with its rim).
    ResampleBitmap32(bitmap, std::max(1, app.video.VideoWidth), std::max(1, app.video.VideoHeight), 3);
}

void LeaveVideoFrame(App& app, bool meshBoard) {
    Bitmap32& result = app.bitmaps.ResultBmp;
    const int w = std::max(1, app.video.VideoWidth), h = std::max(1, app.video.VideoHeight);
    const bool handOver =
        meshBoard && app.flags.EncodingScript &&
        resamplesOnCallingThread(result.width(), result.height(), w, h, ResampleMode::Linear);
    if (handOver) {
        // The next frame draws into a board the encoder gave back (app.engine.render.keptBoards).
        app.videoExport.FrameBoard = std::exchange(result.image(), QImage());
        return;
    }
    // The next frame's board is drawn into this one once nothing else holds it.
    if (meshBoard && app.flags.EncodingScript) app.engine.render.keptBoards.keep(result.image());
    ResizeToVideoFrame(app, result);
    Bitmap32ToIO(result, app.bitmaps.VideoFrame);
}

QImage VideoFrameOfBoard(const QImage& board, int videoWidth, int videoHeight) {
    // 32 bits as made: the 24-bit view of it (to24) checks its opacity in a parallel loop. Half
    // the rows on a thread beside the encoder's: the next board waits for this one's frame.
    return resampledOnCallingThreadAndOne(Bitmap32::fromImage(board), std::max(1, videoWidth),
                                          std::max(1, videoHeight), ResampleMode::Linear)
        .image();
}

void CropToVideoAspect(const Bitmap32& source, Bitmap32& destination, int videoWidth, int videoHeight) {
    const int W = source.width();
    const int H = source.height();
    if (source.isEmpty() || videoWidth <= 0 || videoHeight <= 0) {
        destination = source;
        return;
    }
    // Whole-number arithmetic: a frame of the picture's own aspect keeps the picture whole.
    const qint64 vw = videoWidth, vh = videoHeight;
    if (vh * W > qint64(H) * vw) {
        // The frame is relatively taller: full height, centred columns.
        int width = int(qint64(H) * vw / vh);
        destination = CopyPart(source, (W - width) / 2, 0, width, H);
    } else {
        int height = int(qint64(W) * vh / vw);
        destination = CopyPart(source, 0, (H - height) / 2, W, height);
    }
}

void CropToVideoAspect(const App& app, const Bitmap32& source, Bitmap32& destination) {
    CropToVideoAspect(source, destination, app.video.VideoWidth, app.video.VideoHeight);
}

namespace {

// BMP whatever the name's extension (the prepared source is "*.bmp32").
bool writeBmp(const Bitmap32& bitmap, const QString& path, QString* error) {
    return io::writePictureAs(bitmap.to24(), path, "bmp", 0, error);
}

} // namespace

bool CreateBlankVideoSource(App& app, QString* error) {
    app.pictures.RimWidth = Trunc(app.video.VideoWidth / 15.0);
    Bitmap32 blank(app.video.VideoWidth, app.video.VideoHeight, Pixel32::fromRgb(0, 0, 0));
    const QString path = app.folders.tempFile(kBlankVideoSourceName);
    if (!writeBmp(blank, path, error)) return false;
    app.shell.SourceFileName = path;
    return true;
}

bool PrepareVideoSource(App& app, QString* error) {
    if (!app.flags.PictureLoaded) return true;
    // The source bitmap is the loaded picture as 24 bits, so it stands in for a fresh read.
    const Bitmap32& p = app.bitmaps.SourceBmp;
    if (p.isEmpty()) return true;
    VideoSize size = CurrentVideoFrameSize(app);
    app.video.VideoWidth = size.width;
    app.video.VideoHeight = size.height;
    Bitmap32 q;
    CropToVideoAspect(app, p, q);
    if (q.isEmpty()) return true;
    ui::Panel& panel = app.form1.Panel7;
    panel.setSize(panel.width(), Round(double(panel.width()) * q.height() / q.width()));
    ResampleBitmap32(q, size.width, size.height, 3);
    return writeBmp(q, app.folders.tempFile(kPreparedVideoSourceName), error);
}

} // namespace tv
