#include "app/ShownProbe.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPaintEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace tv;

namespace {

// Writes "painted" to the probe's stream when it paints, so the order of the two shows.
class PaintNote : public QWidget {
public:
    explicit PaintNote(std::FILE* out) : out_(out) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted_) std::fputs("painted\n", out_);
        painted_ = true;
    }

private:
    std::FILE* out_;
    bool painted_ = false;
};

std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text.push_back(char(c));
    return text;
}

// Shows the window and runs the event loop until something quits it; false when that took more
// than five seconds.
bool showAndRun(QMainWindow& window) {
    window.show();
    bool timedOut = false;
    QTimer::singleShot(5000, &window, [&timedOut] { // dropped with the window when the test ends
        timedOut = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return !timedOut;
}

// A probe watching the window named "Main", writing to a file of its own.
class ShownProbeReport : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = std::tmpfile();
        ASSERT_NE(out_, nullptr);
        probe_ = std::make_unique<ShownProbe>(QStringLiteral("Main"), out_);
        QCoreApplication::instance()->installEventFilter(probe_.get());
    }
    void TearDown() override {
        if (probe_) QCoreApplication::instance()->removeEventFilter(probe_.get());
        qunsetenv(kIdleAfterMsVariable);
        if (out_) std::fclose(out_);
    }
    std::FILE* out_ = nullptr;
    std::unique_ptr<ShownProbe> probe_;
};

} // namespace

// The start-up benchmark's hook: another window (the splash) showing first reports nothing; the
// watched one reports once, after its first frame is painted, with the peak memory, and ends the
// event loop.
TEST_F(ShownProbeReport, TheWatchedWindowAfterItsFirstFrameAndQuits) {
    QMainWindow splash;
    splash.setObjectName(QStringLiteral("Splash"));
    splash.show();
    QElapsedTimer timer;
    timer.start();
    while (!(splash.windowHandle() && splash.windowHandle()->isExposed()) && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(splash.windowHandle()->isExposed());
    EXPECT_EQ(contents(out_), "");

    QMainWindow main;
    main.setObjectName(QStringLiteral("Main"));
    main.setCentralWidget(new PaintNote(out_));
    EXPECT_TRUE(showAndRun(main));
    main.hide();
    main.show(); // a second showing reports nothing more
    QCoreApplication::processEvents();
    // After the frame: the peak resident memory so far, then "shown", once.
    const std::string text = contents(out_);
    const std::string head = "painted\npeakKb ", tail = "\nshown\n";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    ASSERT_GT(text.size(), head.size() + tail.size()) << text;
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const std::string number = text.substr(head.size(), text.size() - head.size() - tail.size());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << text;
    EXPECT_GT(std::stoll(number), 1000) << text; // a Qt program holds more than a megabyte
}

// With an idle time asked for, the event loop goes on that long after "shown"; then the resident
// memory is reported and the loop ends.
TEST_F(ShownProbeReport, TheIdleMemoryAfterTheIdleTime) {
    qputenv(kIdleAfterMsVariable, "200");
    QMainWindow main;
    main.setObjectName(QStringLiteral("Main"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(showAndRun(main));
    EXPECT_GE(timer.elapsed(), 200);
    const std::string text = contents(out_);
    const std::size_t shown = text.find("shown\nidleKb ");
    ASSERT_NE(shown, std::string::npos) << text;
    const std::string number = text.substr(shown + 13);
    ASSERT_FALSE(number.empty()) << text;
    EXPECT_EQ(number.back(), '\n') << text;
    EXPECT_GT(std::stoll(number), 1000) << text;
}
