#include "engine/pictures/PictureReading.h"

#include "core/App.h"
#include "core/TextKeys.h"
#include "platform/io/PictureFiles.h"

#include <QFileInfo>

namespace tv {

namespace {

// The button, gauge and status as they were before the read, put back on every way out.
struct ReadDisplay {
    App& app;
    bool live;           // the window shows progress (no script is encoded or simulated)
    bool ownsButton;     // the update button was switched to "Cancel" for this read
    bool gaugeWasVisible;
    int gaugeMax;
    int gaugeProgress;
    QString status; // status panel 1

    explicit ReadDisplay(App& a)
        : app(a), live(!a.flags.EncodingScript && !a.flags.Simulating), ownsButton(false),
          gaugeWasVisible(a.form1.GaugeBar.visible()), gaugeMax(a.form1.GaugeBar.maxValue()),
          gaugeProgress(a.form1.GaugeBar.progress()), status(a.form1.StatusBar.panelText(1)) {
        app.pictures.Loading = true;
        app.pictures.CancelLoad = false;
        if (!live) return;
        MainWindow& f = app.form1;
        if (!app.creation.UpdateButtonAborts) {
            ownsButton = true;
            f.UpdateBtn.setCaption(app.texts.variable(keys::CancelText));
            app.creation.UpdateButtonAborts = true;
        }
        f.GaugeBar.setMaxValue(100);
        f.GaugeBar.setProgress(0);
        f.GaugeBar.setVisible(true);
        show(-1);
    }
    ~ReadDisplay() {
        app.pictures.Loading = false;
        app.pictures.CancelLoad = false;
        if (!live) return;
        MainWindow& f = app.form1;
        if (ownsButton) {
            f.UpdateBtn.setCaption(app.texts.interface(keys::UpdateMosaic));
            app.creation.UpdateButtonAborts = false;
            // The cancel belonged to this read, not to a pattern run.
            if (!app.flags.Creating) app.flags.AbortRequested = false;
        }
        f.GaugeBar.setMaxValue(gaugeMax);
        f.GaugeBar.setProgress(gaugeProgress);
        f.GaugeBar.setVisible(gaugeWasVisible);
        f.StatusBar.setPanelText(1, status);
    }
    void show(int percent) {
        if (!live) return;
        MainWindow& f = app.form1;
        QString text = QStringLiteral(" Loading picture ...");
        if (percent >= 0) {
            f.GaugeBar.setProgress(percent);
            text += QStringLiteral(" %1 %").arg(percent);
        }
        f.StatusBar.setPanelText(1, text);
    }
};

} // namespace

PictureFileRead ReadPictureFile(App& app, const QString& path) {
    PictureFileRead out;
    if (app.pictures.Loading) {
        out.error = QStringLiteral("another picture is being loaded");
        return out;
    }
    // The built-in start picture is this run's own file in its private temp folder, no outside
    // input: it is decoded here by the JPEG reader the reading process would take, without
    // starting that process, which would be a third of the program's start-up, and without
    // finding the format from the contents, which loads every image plugin to ask it.
    if (!app.pictures.BuiltinPicture.isEmpty() && path == app.pictures.BuiltinPicture) {
        QImage image = io::readOwnPicture(path, "jpeg", &out.error);
        const bool alpha = image.hasAlphaChannel();
        if (!image.isNull())
            out.image = std::move(image).convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        return out;
    }
    ReadDisplay display(app);
    io::PictureReadWait wait;
    wait.pump = [&app] { app.service.processMessages(); };
    wait.cancelRequested = [&app] { return app.pictures.CancelLoad || app.flags.AbortRequested; };
    wait.progress = [&display](int percent) { display.show(percent); };
    wait.timeLimitMs = app.pictures.ReadTimeLimitMs;
    out.image = io::readPictureWhileWaiting(path, wait, &out.error, &out.cancelled);
    return out;
}

QString PictureReadMessage(const App& app, const QString& fileName, const QString& error) {
    return QLatin1Char('"') + QFileInfo(fileName).fileName() + QStringLiteral("\" ") +
           app.texts.variable(keys::CouldNotBeOpened) + QStringLiteral(" (") + error + QLatin1Char(')');
}

} // namespace tv
