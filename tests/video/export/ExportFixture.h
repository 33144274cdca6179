#pragma once
#include "core/App.h"
#include "shell/languages/LanguageIO.h"
#include "tests/support/TestApp.h"
#include "video/export/ExportWork.h"
#include "video/export/VideoExportWiring.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace tv::test {

// A program state with the English texts, folders in a private directory, and the export wired
// to a fake replay stepper and a fake curve (straight segments drawn with CurveBmp's pen).
class ExportFixture : public ::testing::Test {
protected:
    TestApp t;
    App& app = t.app;
    ExportWork work;
    std::vector<QUrl> opened;  // what the player was asked to open
    int scriptFrames = 0;      // replay steps that drew a frame
    int replayEnded = 0;       // calls of the replay's clean-up
    int enlargeMultiplier = 7; // what the export set last
    int curvePoints = 0;       // points of the fake curve
    std::vector<int> segments; // start index of every segment drawn
    std::function<void(int)> onSegment;

    void SetUp() override {
        LoadBuiltinLanguage(app);
        app.folders.DesktopDir = t.dir.path();
        QDir(t.dir.path()).mkdir("temp");
        app.folders.TempDir = t.dir.filePath("temp"); // emptied when the window closes
        app.folders.SettingsDir = t.dir.path();
        app.service.setOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        work.stepScriptFrame = [this] {
            ++app.video.FrameIndex;
            if (app.video.FrameIndex >= app.video.TotalFrames) return false;
            QImage frame(app.video.VideoWidth, app.video.VideoHeight, QImage::Format_RGB32);
            frame.fill(QColor(20 + app.video.FrameIndex % 200, 90, 160));
            app.bitmaps.VideoFrame = frame;
            ++scriptFrames;
            return true;
        };
        work.endScriptReplay = [this] { ++replayEnded; };
        work.setEnlargeMultiplier = [this](int m) { enlargeMultiplier = m; };
        work.curvePointCount = [this] { return curvePoints; };
        work.drawCurveSegment = [this](int i) {
            segments.push_back(i);
            if (onSegment) onSegment(i);
            Bitmap32& c = app.bitmaps.CurveBmp;
            QPainter p(&c.image());
            p.setPen(QPen(toQColor(c.canvasState().penColor), c.canvasState().penWidth));
            const int y = (i / 3) % c.height();
            p.drawLine(0, y, c.width() - 1, y);
        };
        work.computeRecordingCurve = [this] {
            app.bitmaps.CurveBmp = Bitmap32(app.video.VideoWidth * 2, app.video.VideoHeight * 2);
        };
        WireVideoExport(app, work);
    }

    static QColor toQColor(Color c) { return QColor(c.red(), c.green(), c.blue()); }

    // Runs the event loop while the encoder runs.
    void runEncoder(int timeoutMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (app.videoExport.FFEncoder.running() && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QString file(const QString& name) const { return t.dir.filePath(name); }
};

} // namespace tv::test
