// "Cancel" on the simple spheres at A0: the run stops at once and keeps what it made.
#include "core/App.h"
#include "core/PatternKinds.h"
#include "shell/languages/LanguageIO.h"
#include "shell/patterns/PaperSize.h"
#include "shell/patterns/PatternCreation.h"
#include "shell/patterns/PatternWiring.h"
#include "tests/support/TestApp.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

class SphereCancel : public ::testing::Test {
protected:
    void SetUp() override {
        LoadBuiltinLanguage(app);
        WirePatternCreation(app);
        app.flags.FormCreated = app.flags.FormActivated = true;
        Bitmap32 photo(400, 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                photo.setPixel(x, y, Pixel32::fromRgb(40 + x / 2, 60 + y / 2, 220 - x / 3));
        app.bitmaps.SourceBmp = photo;
        app.bitmaps.WorkSourceBmp = photo;
        app.flags.PictureLoaded = true;
        f.CBAutomatic.setChecked(false);
        f.PatternBox.select(KindIndex(Kind::SimpleSpheres));
        f.PaperBox.setItemIndex(5); // A0
        SetBasicSize(app, nullptr);
        // Time runs 5 ms a reading, so the work lets messages run at a fixed count of its steps
        // however fast this machine does them.
        app.service.setClock([this] { return QDateTime::fromMSecsSinceEpoch(clockMs += 5); });
        t.onPump = [this] {
            if (aborted) {
                ++pumpsAfterAbort;
                return;
            }
            if (f.StatusBar.panelText(1) == stage && ++pumpsInStage == abortAfter) {
                aborted = true;
                abortClock.start();
                f.UpdateBtn.click(); // reads "Cancel" while the run goes on
            }
        };
    }

    // Presses "Update mosaic" and cancels at the given pump of the given stage.
    void runAndCancel(const QString& atStage, int atPump) {
        stage = atStage;
        abortAfter = atPump;
        f.UpdateBtn.click();
        msAfterAbort = abortClock.isValid() ? abortClock.elapsed() : -1;
    }

    struct Census {
        long long white = 0, black = 0, coloured = 0;
    };
    Census census() const {
        Census c;
        const Bitmap32& r = app.bitmaps.ResultBmp;
        for (int y = 0; y < r.height(); y += 3)
            for (int x = 0; x < r.width(); x += 3) {
                const Pixel32 p = r.pixel(x, y);
                if (p.red() == 255 && p.green() == 255 && p.blue() == 255)
                    ++c.white;
                else if (p.red() == 0 && p.green() == 0 && p.blue() == 0)
                    ++c.black;
                else
                    ++c.coloured;
            }
        return c;
    }

    TestApp t;
    App& app = t.app;
    MainWindow& f = app.form1;
    QString stage;
    int abortAfter = 0;
    int pumpsInStage = 0;
    bool aborted = false;
    int pumpsAfterAbort = 0;
    qint64 clockMs = 0;
    QElapsedTimer abortClock;
    qint64 msAfterAbort = -1;
};

TEST_F(SphereCancel, DuringThePlacementTheDiscsPlacedSoFarStay) {
    runAndCancel(" Creating spheres", 40);
    ASSERT_TRUE(aborted);
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_EQ(f.UpdateBtn.caption(), "Update mosaic");
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    // The placed discs show (black outlines on white): not an empty white board. The colouring
    // did not start, so the run came back without another stage.
    const Census c = census();
    EXPECT_GT(c.black, 0) << "an all-white result";
    EXPECT_LE(pumpsAfterAbort, 3);
    RecordProperty("ms_after_abort", int(msAfterAbort));
}

TEST_F(SphereCancel, DuringTheColouringTheSpheresColouredSoFarStay) {
    // Large discs, few of them, so that the placement ends soon and the colouring is cancelled.
    f.TrackBarP1.setPosition(100);
    f.TrackBarP3.setPosition(100);
    runAndCancel(" Matching colours", 30);
    ASSERT_TRUE(aborted);
    EXPECT_FALSE(app.flags.Busy);
    EXPECT_EQ(f.StatusBar.panelText(1), " Ready");
    const Census c = census();
    EXPECT_GT(c.coloured, 0) << "the spheres coloured before the cancel are kept";
    EXPECT_GT(c.white, 0) << "the spheres after the cancel are left out";
    EXPECT_LE(pumpsAfterAbort, 3) << "no cell is coloured after the cancel";
    RecordProperty("ms_after_abort", int(msAfterAbort));
}

} // namespace
} // namespace tv::test
