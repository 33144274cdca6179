#include "video/export/FrameCallback.h"

#include "core/App.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/Tables.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/BitmapCopies.h"
#include "engine/pictures/ZoomToFit.h"
#include "video/VideoFrames.h"
#include "video/export/ExportLog.h"
#include "video/export/ExportWork.h"
#include "video/export/FramePictures.h"
#include "video/export/VideoPanel.h"

#include <cstring>
#include <exception>
#include <utility>

namespace tv {

namespace {

struct FrameError {
    QString message;
};

void frameFailed(App& app, const QString& line) {
    ++app.videoExport.FailedFrames;
    app.videoExport.LastFrameError = line;
    LogExport(app, line);
}

QString addError(int frame, const QString& message) {
    return Format(QStringLiteral("Error: frame #%d could not be added to the video (\"%s\")."),
                  {frame, message});
}

QString makeError(const QString& message) {
    return QStringLiteral("Warning: unexpected error ocurred in create a video frame (") + message +
           QLatin1Char(')');
}

// The steps that close a run from its last frame request; the outcome box comes with the
// encoder's termination, once the file is finished.
void endStream(App& app) {
    MainWindow& f = app.form1;
    app.videoExport.FFEncoder.Stop();
    f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
    f.CreateVideoBtn.setCaption(app.texts.variable(keys::CreateVideo));
    f.GaugeBar.setProgress(0);
    f.GaugeBar.setVisible(false);
    // A stopped run's label says so already.
    if (!app.videoExport.StopPressed)
        f.PantoProgLbl.setCaption(f.PantoProgLbl.caption() + QStringLiteral(" (") +
                                  app.texts.variable(keys::Finished) + QLatin1Char(')'));
    app.videoExport.StreamEnded = true;
}

void endScriptVideo(App& app, const ExportWork& work) {
    endStream(app);
    app.flags.EncodingScript = false;
    app.flags.RenderingOutput = false;
    if (work.setEnlargeMultiplier) work.setEnlargeMultiplier(1);
}

void endRecording(App& app) {
    endStream(app);
    app.form1.harm().AnimateBtn.setCaption(app.texts.interface(keys::Animate));
    app.flags.RecordingAnimation = false;
}

// The gauge and the view follow a script video a few times a second (the first and the last
// frame always): the gauge repaints itself at once when its value changes, and the view reduces
// every picture it is given to its own size. The view shows the latest frame made: the one just
// made, or, while the encoder's thread makes the frames of mesh boards, the last it finished.
// Until it shows one, it takes the first that exists: what it showed before holds the whole
// result of the last Update, at paper size.
void showScriptFrame(App& app, bool boardHandedOver) {
    VideoExportState& run = app.videoExport;
    const int frame = app.video.FrameIndex;
    const qint64 now = app.service.tickMs();
    const bool due =
        frame == 0 || frame >= app.video.TotalFrames - 1 || now - run.FrameShownMs >= kFrameShownEveryMs;
    if (!due && run.FrameInView) return;
    if (due) {
        run.FrameShownMs = now;
        app.form1.GaugeBar.setProgress(frame);
    }
    QImage latest = app.bitmaps.VideoFrame;
    if (boardHandedOver) Bitmap32ToIO(Bitmap32::fromImage(run.FFEncoder.lastPicturedFrame()), latest);
    if (latest.isNull()) return; // the encoder's thread has not finished a frame yet
    app.form1.Viewer.setPicture(latest);
    run.FrameInView = true;
    ZoomToFit(app);
}

// The boards the encoder is done with go back to the pool the next frame's board is taken from.
void takeBackBoards(App& app) {
    for (const QImage& board : app.videoExport.FFEncoder.takeReturnedPictures())
        app.engine.render.keptBoards.keep(board);
}

int scriptFrame(App& app, const ExportWork& work, QImage& canvas) {
    VideoExportState& run = app.videoExport;
    bool made = false;
    takeBackBoards(app);
    run.FrameBoard = QImage();
    const qint64 frameBefore = app.bitmaps.VideoFrame.cacheKey();
    try {
        if (!work.stepScriptFrame || !work.stepScriptFrame()) {
            endScriptVideo(app, work);
            return -1;
        }
        made = true;
        showScriptFrame(app, !run.FrameBoard.isNull());
        if (app.video.FrameIndex % 5 == 0) app.service.processMessages();
    } catch (const std::exception& e) {
        frameFailed(app, makeError(QString::fromUtf8(e.what())));
    } catch (...) {
        frameFailed(app, makeError(QStringLiteral("unknown error")));
    }
    // A frame that could not be made repeats the one before (the canvas is left as it was); so
    // does one that left no frame, while the frames are made from boards.
    if (!made) return 0;
    if (!run.FrameBoard.isNull()) {
        const int w = app.video.VideoWidth, h = app.video.VideoHeight;
        run.FFEncoder.handOverFrame(std::exchange(run.FrameBoard, QImage()),
                                    [w, h](const QImage& board) { return VideoFrameOfBoard(board, w, h); });
        run.FramesFromBoards = true;
        return 0;
    }
    if (run.FramesFromBoards && app.bitmaps.VideoFrame.cacheKey() == frameBefore) return 0;
    QString error;
    if (!DrawFrameOnCanvas(app.bitmaps.VideoFrame, canvas, &error))
        frameFailed(app, addError(app.video.FrameIndex, error));
    return 0;
}

int animationFrame(App& app, const ExportWork& work, QImage& canvas) {
    const int n = work.curvePointCount ? work.curvePointCount() : 0;
    int& index = app.video.FrameIndex;
    if (index >= n - 1) {
        endRecording(app);
        return -1;
    }
    MainWindow& f = app.form1;
    const int fps = SelectedFrameRate(app);
    // At least one segment a frame, so the recording always comes to its end.
    const int segments = std::max(1, Round((n - 1) / (f.harm().DurationSpin.value() * fps * 3.0)));
    try {
        for (int s = 0; s < segments; ++s) {
            if (index < 0) {
                ++index;
            } else if (index + 3 <= n - 1) {
                // Moved on first, so a segment that fails is not tried again for ever.
                index += 3;
                work.drawCurveSegment(index - 3);
            } else {
                index = n - 1; // a last point off the segment grid: nothing more to draw
            }
        }
    } catch (const std::exception& e) {
        frameFailed(app, makeError(QString::fromUtf8(e.what())));
    }
    f.GaugeBar.setProgress(index);
    app.service.processMessages();
    if (!app.flags.RecordingAnimation) return 0; // ended while messages ran

    try {
        const bool fromPicture = f.harm().MultiColorBox.itemIndex() == 1;
        WorkBitmaps& b = app.bitmaps;
        const int vw = app.video.VideoWidth, vh = app.video.VideoHeight;
        b.VideoFrame = CoverFrame(b.CurveBmp.to24(), vw, vh);
        if (b.VideoFrame.isNull()) throw FrameError{QStringLiteral("the drawing is empty")};
        if (!app.videoExport.AnimationFrameShown) {
            f.harm().AnimateBtn.setCaption(app.texts.variable(keys::CancelText));
            // Without a picture the drawing stays black on white, as the pendulum drawing does.
            if (fromPicture && !FitFramePicture(app)) b.FramePicture = QImage();
            f.Viewer.setPicture(b.VideoFrame);
            if (f.Viewer.width() > 0 && f.Viewer.height() > 0) {
                app.engine.FitZoom =
                    float(std::min(double(f.Viewer.width()) / vw, double(f.Viewer.height()) / vh) * 100.0);
                f.ZoomBar.setPosition(Round(app.engine.FitZoom));
                f.Viewer.setZoom(f.ZoomBar.position());
            }
            app.videoExport.AnimationFrameShown = true;
        }
        if (fromPicture && !b.FramePicture.isNull() && !ScreenBlendFramePicture(app)) {
            // The picture no longer fits the frame: nothing sound can be recorded from here on.
            const QString line =
                addError(index, QStringLiteral("the frame picture is not of the frame's size"));
            frameFailed(app, line);
            index = n - 1;
            return 0;
        }
        f.Viewer.setPicture(b.VideoFrame);
        QString error;
        if (!DrawFrameOnCanvas(b.VideoFrame, canvas, &error)) throw FrameError{error};
    } catch (const FrameError& e) {
        frameFailed(app, addError(index, e.message));
    } catch (const std::exception& e) {
        frameFailed(app, addError(index, QString::fromUtf8(e.what())));
    }
    return 0;
}

} // namespace

bool DrawFrameOnCanvas(const QImage& frame, QImage& canvas, QString* error) {
    if (frame.isNull() || frame.size() != canvas.size()) {
        if (error)
            *error = frame.isNull() ? QStringLiteral("no frame was drawn")
                                    : QStringLiteral("the frame is %1 x %2, the video %3 x %4")
                                          .arg(frame.width())
                                          .arg(frame.height())
                                          .arg(canvas.width())
                                          .arg(canvas.height());
        return false;
    }
    const QImage rows = frame.convertToFormat(canvas.format());
    const qsizetype bytes = qsizetype(canvas.width()) * (canvas.depth() / 8);
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(canvas.scanLine(y), rows.constScanLine(y), std::size_t(bytes));
    return true;
}

int FIAReadframeCanvas(App& app, const ExportWork& work, QImage& canvas) {
    if (app.flags.EncodingScript) return scriptFrame(app, work, canvas);
    if (app.flags.RecordingAnimation) return animationFrame(app, work, canvas);
    // Neither mode: nothing to make (the run was ended elsewhere).
    app.videoExport.FFEncoder.Stop();
    app.videoExport.StreamEnded = true;
    return -1;
}

} // namespace tv
