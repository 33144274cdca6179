/*
 * Runs an export from the file dialog to the closing message and handles the panel's controls
 * meanwhile. InitiateX264 asks for the file, sets up one encoder task, resets the run's fields in
 * VideoExportState and starts the encoder. FFEncoderProgress then updates the label and the time
 * left, and FFEncoderTerminate restores the panel, tells the outcome and may open the player. A
 * refused start and a finished run both go through EndExportRun, which clears the mode flags and
 * lets go of the boards. FrameIndex and the flags are shared with the frame requests, which do the
 * drawing.
 */
#include "video/export/VideoPanel.h"

#include "core/App.h"
#include "core/DesktopOpen.h"
#include "core/Format.h"
#include "core/ListIndexMaps.h"
#include "core/Tables.h"
#include "core/TextKeys.h"
#include "core/panels/HarmPanel.h"
#include "engine/pictures/BitmapCopies.h"
#include "platform/video/EncoderOptions.h"
#include "platform/video/VideoFileWriter.h"
#include "video/VideoFrames.h"
#include "video/export/ExportLog.h"
#include "video/export/ExportWork.h"
#include "video/export/ProgressTexts.h"

#include <QFileInfo>
#include <QUrl>

namespace tv {

namespace {

// The clamp keeps the lookup inside the table: index -1 gives the first entry, one past the end
// the last.
template <typename Table> int itemOf(const Table& table, int item) {
    return table[std::size_t(std::clamp(item, 0, int(table.size()) - 1))];
}

QString inBrackets(const QString& word) {
    return QStringLiteral(" (") + word + QLatin1Char(')');
}

void appendToLabel(App& app, const QString& word) {
    ui::Label& label = app.form1.PantoProgLbl;
    label.setCaption(label.caption() + inBrackets(word));
}

QString progressText(const App& app, int frames, qint64 bytes) {
    const LanguageTables& t = app.texts;
    return ProgressText(t.interface(keys::Progress), t.variable(keys::FrameText),
                        t.variable(keys::VideoSizeText), frames, bytes);
}

// The encoder's progress comes right after the frame request in which Pause or Stop was
// clicked: the label keeps saying so.
QString stateSuffix(const App& app) {
    // Checked first, so a run stopped while it was paused reads as stopped.
    if (app.videoExport.StopPressed) return inBrackets(app.texts.variable(keys::Stopped));
    if (app.videoExport.FFEncoder.paused()) return inBrackets(app.texts.variable(keys::Paused));
    return {};
}

void hideGauge(App& app) {
    app.form1.GaugeBar.setProgress(0);
    app.form1.GaugeBar.setVisible(false);
}

// The name with its extension changed to ".mp4" ("clip" and "clip.avi" give "clip.mp4").
QString WithMp4Extension(const QString& name) {
    // QFileInfo looks at the file name alone, so a dot in a folder name is left as it is, and only
    // the last suffix goes: "clip.v2.avi" gives "clip.v2.mp4".
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return base + QStringLiteral(".mp4");
}

QString SaveErrorText(const QString& message) {
    return QStringLiteral("ERROR: the video file could not be saved (") + message + QLatin1Char(')');
}

// A set-up that cannot start: told, and everything as after a cancelled dialog.
void RefuseSetUp(App& app, const ExportWork& work, const QString& message) {
    LogExport(app, SaveErrorText(message));
    app.dialogs.error(SaveErrorText(message));
    EndExportRun(app, work);
}

QString stoppedVideoText(int frames) {
    return Format(QStringLiteral("Video creation stopped. The saved video holds %d frames."), {frames});
}

} // namespace

int SelectedFrameRate(const App& app) {
    return itemOf(FrameRates, app.form1.FramerateBox.itemIndex());
}

int SelectedBitRate(const App& app) {
    return itemOf(BitRates, app.form1.BitrateBox.itemIndex());
}

void ChangeVideoSize(App& app) {
    MainWindow& f = app.form1;
    if (!app.flags.PictureLoaded && f.VideoSizeBox.itemIndex() == 0) {
        app.dialogs.warning(app.texts.variable(keys::NoSourcePicture) + QStringLiteral("\r\n") +
                            app.texts.variable(keys::SelectOtherSize));
        // Goes back to the last accepted choice; VideoSizeIndex is stored only past this check.
        f.VideoSizeBox.setItemIndex(app.video.VideoSizeIndex);
        return;
    }
    app.video.VideoSizeIndex = f.VideoSizeBox.itemIndex();
    if (app.flags.PictureLoaded) {
        // A failed write is only logged, because PrepareVideoSource has set VideoWidth and
        // VideoHeight by then.
        QString error;
        if (!PrepareVideoSource(app, &error))
            LogExport(app, QStringLiteral("Video source (") + error + QLatin1Char(')'));
    }
    if (IsScriptableKind(app.shell.PatternKind) && app.hooks.updateTrackBarLabels)
        app.hooks.updateTrackBarLabels();
}

void EndExportRun(App& app, const ExportWork& work) {
    // Read before the flags are cleared, as it decides below whether a script replay has to be
    // undone.
    const bool recording = app.flags.RecordingAnimation;
    app.flags.EncodingScript = false;
    app.flags.RecordingAnimation = false;
    app.flags.RenderingOutput = false;
    hideGauge(app);
    if (work.setEnlargeMultiplier) work.setEnlargeMultiplier(1);
    // The replay gives back what it changed; it is safe to repeat.
    if (!recording && work.endScriptReplay) work.endScriptReplay();
    // The frames' boards kept for the next frame are of no more use.
    VideoExportState& run = app.videoExport;
    run.FrameBoard = QImage();
    run.FFEncoder.takeReturnedPictures();
    app.engine.render.keptBoards.clear();
    if (run.FramesFromBoards) {
        // What the render kept for the frames' board (the source fitted to it, its maps and
        // regions) serves no Update, which draws the paper's board: it goes with the export.
        app.engine.render.releaseAll();
        // The result is the last frame, as when each frame is resized where it is made.
        run.FramesFromBoards = false;
        const QImage last = run.FFEncoder.lastPicturedFrame();
        if (!last.isNull()) {
            // LeaveVideoFrame moved the handed-over boards out of ResultBmp, so the last frame is
            // put back in their place.
            app.bitmaps.ResultBmp.image() = Bitmap32::fromImage(last).image();
            Bitmap32ToIO(app.bitmaps.ResultBmp, app.bitmaps.VideoFrame);
            app.form1.Viewer.setPicture(app.bitmaps.VideoFrame);
        }
    }
}

// Every way out before Start succeeds passes through EndExportRun, directly or by RefuseSetUp, so
// the flags set by the caller do not outlive a start that failed. The frame size must already be
// in VideoWidth and VideoHeight.
void InitiateX264(App& app, const ExportWork& work) {
    MainWindow& f = app.form1;
    ui::FileDialogRequest request;
    request.title = app.texts.interface(keys::SaveVideo);
    request.filter = QStringLiteral("X.264 and H.264 video files (*.mp4)");
    request.folder = app.folders.DesktopDir;
    request.fileName = app.folders.DesktopDir + QStringLiteral("/Tiravox_Video.mp4");
    request.defaultExt = QStringLiteral("mp4");
    const std::optional<QString> chosen = app.dialogs.saveFile(request);
    if (!chosen || chosen->isEmpty()) {
        EndExportRun(app, work);
        return;
    }
    media::VideoEncoder& encoder = app.videoExport.FFEncoder;
    if (!encoder.encoderAvailable(kVideoCodec)) {
        // A module that could not be loaded says why under the program's own words.
        const QString why = media::VideoFileWriter::moduleError();
        const QString text = app.texts.variable(keys::EncoderNotFound);
        app.dialogs.error(why.isEmpty() ? text : text + QStringLiteral("\r\n") + why);
        EndExportRun(app, work);
        return;
    }
    const QString file = WithMp4Extension(*chosen);
    // The dialog asked about the name it showed; a changed extension may meet another file.
    if (file != *chosen && QFileInfo::exists(file) &&
        !app.dialogs.confirm(file + QStringLiteral(" already exists.\r\nDo you want to replace it?"))) {
        EndExportRun(app, work);
        return;
    }
    encoder.ClearTasks();
    const int fps = SelectedFrameRate(app);
    const int w = app.video.VideoWidth, h = app.video.VideoHeight;
    const int task = encoder.AddTask(app.videoExport.FFFIA, media::InputOptionsText(fps, w, h));
    if (task < 0) {
        RefuseSetUp(app, work, encoder.lastError());
        return;
    }
    // One before the first frame, as a request moves the index on before drawing. A recording at
    // three segments a frame goes from -1 to 0, 3 and 6 in its first request.
    app.video.FrameIndex = -1;
    if (encoder.SetOutput(
            task, file, media::OutputOptionsText(kVideoCodec, fps, w, h, kVideoTitle, SelectedBitRate(app))) <
        0) {
        // Copied first, so the message does not depend on what RemoveTask leaves in lastError.
        const QString error = encoder.lastError();
        encoder.RemoveTask(task);
        RefuseSetUp(app, work, error);
        return;
    }
    f.CreateVideoBtn.setEnabled(false);
    f.ResumeBtn.setEnabled(false);
    f.PauseBtn.setEnabled(true);
    f.StopBtn.setEnabled(true);
    // The two modes exclude each other, and FIAReadframeCanvas tests EncodingScript first, so it
    // has to be false for a recording.
    app.flags.EncodingScript = !app.flags.RecordingAnimation;
    VideoExportState& run = app.videoExport;
    run.VideoFileName = file;
    // These fields are cleared before Start because the frame requests and FFEncoderTerminate work
    // on them during the run.
    run.FailedFrames = 0;
    run.LastFrameError.clear();
    run.StreamEnded = false;
    run.FrameInView = false;
    run.Closing = false;
    run.StopPressed = false;
    run.FramesInFile = 0;
    if (!encoder.Start()) {
        f.CreateVideoBtn.setEnabled(true);
        f.PauseBtn.setEnabled(false);
        f.StopBtn.setEnabled(false);
        RefuseSetUp(app, work, encoder.lastError());
        return;
    }
    app.service.setLongWork(true);
    run.EncodeStartTime = app.service.now();
}

void FFEncoderProgress(App& app, const media::ProgressInfo& info) {
    app.form1.PantoProgLbl.setCaption(progressText(app, info.frameNumber, info.currentSize) +
                                      stateSuffix(app));
    // At index 0 or below EtaSeconds has no rate to go by and returns 0, which would read as a
    // finished run.
    if (app.video.FrameIndex > 0) {
        const qint64 elapsed = app.videoExport.EncodeStartTime.secsTo(app.service.now());
        app.form1.StatusBar.setPanelText(
            1, EtaText(EtaSeconds(elapsed, app.video.TotalFrames, app.video.FrameIndex)));
    }
}

// A taskIndex of 0 or more reports a task, a negative one the whole run. The task call only logs
// an error or sets the final label and FramesInFile; the run call resets the panel, cleans up and
// shows the message, which needs FramesInFile for a stopped video.
void FFEncoderTerminate(App& app, const ExportWork& work, const media::TerminateInfo& info) {
    VideoExportState& run = app.videoExport;
    if (info.taskIndex >= 0) {
        if (info.exception) {
            LogExport(app, SaveErrorText(info.message));
            return;
        }
        // The progress before the end missed the encoder's last flush and the trailer.
        run.FramesInFile = info.framesWritten;
        const int end = run.StopPressed ? keys::Stopped : keys::Finished;
        app.form1.PantoProgLbl.setCaption(progressText(app, info.framesWritten, info.fileSize) +
                                          inBrackets(app.texts.variable(end)));
        return;
    }
    MainWindow& f = app.form1;
    f.CreateVideoBtn.setEnabled(true);
    for (ui::Button* b : {&f.StopBtn, &f.PauseBtn, &f.ResumeBtn})
        b->setEnabled(false);
    if (!run.StreamEnded) {
        // The encoder ended the run itself (an error): the end-of-stream steps did not run.
        f.StatusBar.setPanelText(1, QStringLiteral(" ") + app.texts.variable(keys::Ready));
        f.CreateVideoBtn.setCaption(app.texts.variable(keys::CreateVideo));
        // Has to come before EndExportRun, which clears RecordingAnimation.
        if (app.flags.RecordingAnimation) f.harm().AnimateBtn.setCaption(app.texts.interface(keys::Animate));
        run.StreamEnded = true;
    }
    EndExportRun(app, work);
    app.service.setLongWork(false);
    // Copied and cleared here, so that the early returns below leave nothing set for the next run.
    const bool closing = run.Closing;
    run.Closing = false;
    // Tested ahead of closing and StopPressed: frames that failed are told even then, in place of
    // the usual message.
    if (info.exception || run.FailedFrames > 0) {
        QStringList lines;
        if (info.exception) lines << SaveErrorText(info.message);
        if (run.FailedFrames > 0)
            lines << Format(
                QStringLiteral("%d frame(s) could not be made or added to the video; the last: %s"),
                {run.FailedFrames, run.LastFrameError});
        app.dialogs.error(lines.join(QStringLiteral("\r\n")));
        return;
    }
    if (closing) return;
    // A stopped video is complete as a file, but not the video that was asked for.
    if (run.StopPressed)
        app.dialogs.information(stoppedVideoText(run.FramesInFile));
    else
        app.dialogs.information(app.texts.variable(keys::VideoCompleted));
    app.service.processMessages();
    // A stopped video comes here too, so its shorter file is opened as well.
    if (f.CBOpenPlayer.checked() && !run.VideoFileName.isEmpty() &&
        !OpenOrTell(app, QUrl::fromLocalFile(run.VideoFileName)))
        LogExport(app, QStringLiteral("The player could not be opened for ") + run.VideoFileName);
}

void PauseX264(App& app) {
    MainWindow& f = app.form1;
    f.PauseBtn.setEnabled(false);
    f.ResumeBtn.setEnabled(true);
    app.videoExport.FFEncoder.Pause();
    appendToLabel(app, app.texts.variable(keys::Paused));
}

void ResumeX264(App& app) {
    MainWindow& f = app.form1;
    f.PauseBtn.setEnabled(true);
    f.ResumeBtn.setEnabled(false);
    // The label keeps its paused note until the next FFEncoderProgress writes it anew.
    app.videoExport.FFEncoder.Resume();
}

// Does not stop the encoder itself. FrameIndex is put at its end, so the next recording request
// finds nothing left, stops the encoder and returns -1; with 301 points that is index 300. A
// script run gets TotalFrames instead, and stepScriptFrame returns false at the end of the stream.
void StopX264(App& app, const ExportWork& work) {
    if (app.flags.RecordingAnimation)
        app.video.FrameIndex = (work.curvePointCount ? work.curvePointCount() : 0) - 1;
    else
        app.video.FrameIndex = app.video.TotalFrames;
    hideGauge(app);
    app.form1.StopBtn.setEnabled(false);
    appendToLabel(app, app.texts.variable(keys::Stopped));
    // From here stateSuffix shows the run as stopped, endStream leaves out the finished note, and
    // FFEncoderTerminate words the outcome to match.
    app.videoExport.StopPressed = true;
}

} // namespace tv
