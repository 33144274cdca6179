/*
 * Checks where the mirror images of a stroke land, in the live preview and in the replay, and how
 * StrokeStores keeps the points. A replay reads the stored points in order and runs one line
 * through them for each image; SegmentRecorder takes the place of a canvas and records moves and
 * lines. The order of the images matters too, since whole point lists are compared.
 */
#include "engine/boards/KaleidoscopeStroke.h"
#include "core/state/BoardState.h"
#include "tests/engine/boards/SegmentRecorder.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Points = std::vector<QPoint>;

// W = H = 200, centre (100, 100), the point C = (130, 110).
TEST(KaleidoscopeImagesTest, MirrorSettingsGiveTheirImages) {
    // The offset from the centre is (30, 10). Two adds (-30, -10), Four also the quarter turns
    // (-10, 30) and (10, -30), and Eight also the flips (30, -10), (-30, 10), (-10, -30) and (10,
    // 30).
    const QPoint c(130, 110);
    struct Case {
        bool kaleidoscope;
        Mirrors mirrors;
        Points images;
    };
    const Case cases[] = {
        {true, Mirrors::Two, {c, {70, 90}}},
        {true, Mirrors::Four, {c, {70, 90}, {90, 130}, {110, 70}}},
        {true,
         Mirrors::Eight,
         {c, {70, 90}, {130, 90}, {70, 110}, {90, 130}, {110, 70}, {90, 70}, {110, 130}}},
        // Free drawing: the stroke alone, whatever the mirror setting.
        {false, Mirrors::Eight, {c}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(KaleidoscopeImages(c, 100, 100, k.kaleidoscope, k.mirrors), k.images) << int(k.mirrors);
}

TEST(KaleidoscopeImagesTest, LivePreviewMatchesTheReplayAndColoursItsImages) {
    const QPoint c(130, 110);
    const auto live = LiveKaleidoscopeImages(c, 200, 200, 100, 100, Mirrors::Eight, true);
    ASSERT_EQ(live.size(), 8u);
    // M1, M2 and M3 of the live preview.
    EXPECT_EQ(live[1].point, QPoint(70, 90));
    EXPECT_EQ(live[6].point, QPoint(90, 70));
    EXPECT_EQ(live[7].point, QPoint(110, 130));
    // The same set of points as the replay draws.
    Points livePoints;
    for (const auto& l : live)
        livePoints.push_back(l.point);
    EXPECT_EQ(livePoints, KaleidoscopeImages(c, 100, 100, true, Mirrors::Eight));
    const Color red = Color::fromRgb(255, 0, 0), blue = Color::fromRgb(0, 0, 255),
                green = Color::fromRgb(0, 128, 0);
    // Colours go by pairs of images in list order, so a change of that order would change which
    // image gets which colour.
    const Color expected[] = {kBlack, kBlack, red, red, blue, blue, green, green};
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(live[i].colour, expected[i]) << i;
    for (const auto& l : LiveKaleidoscopeImages(c, 200, 200, 100, 100, Mirrors::Eight, false))
        EXPECT_EQ(l.colour, kBlack);
    EXPECT_EQ(LiveKaleidoscopeImages(c, 200, 200, 100, 100, Mirrors::Four, true).size(), 4u);
}

TEST(ReplayStrokeTest, OnePolylinePerImageThroughEveryPoint) {
    StrokeStores s;
    s.addStrokePoint(110, 100, false);
    s.addStrokePoint(120, 100, true);
    s.addStrokePoint(150, 150, false); // a second stroke: joined to the end of the first
    s.addStrokePoint(160, 150, true);
    test::SegmentRecorder rec;
    ReplayStroke(s, 100, 100, true, Mirrors::Two, rec);
    ASSERT_EQ(rec.polylines.size(), 2u);
    EXPECT_EQ(rec.polylines[0], (Points{{110, 100}, {120, 100}, {150, 150}, {160, 150}}));
    // Each point is turned about the centre, (x, y) to (200 - x, 200 - y): (150, 150) becomes (50,
    // 50).
    EXPECT_EQ(rec.polylines[1], (Points{{90, 100}, {80, 100}, {50, 50}, {40, 50}}));
}

TEST(ReplayStrokeTest, ASinglePointDrawsNoLine) {
    StrokeStores s;
    s.addStrokePoint(5, 5, false);
    test::SegmentRecorder rec;
    ReplayStroke(s, 100, 100, true, Mirrors::Eight, rec);
    EXPECT_EQ(rec.lines, 0);
    // One move to the start for each of the eight images.
    EXPECT_EQ(rec.moves, 8);
}

TEST(StrokeStoresTest, StopsAtItsCapacityAndRestoresSavedPoints) {
    StrokeStores s;
    for (int k = 0; k < StrokeStores::kCapacity; ++k)
        ASSERT_TRUE(s.addStrokePoint(k, k, k > 0));
    EXPECT_FALSE(s.addStrokePoint(1, 1, true));
    EXPECT_EQ(s.StrokeCount(), StrokeStores::kCapacity);

    // Replaces the full stroke, and only the first restored point is not joined to one before it.
    // Points are counted from 1, so StrokeX(4) is the x of (7, 8).
    s.restore({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    ASSERT_EQ(s.StrokeCount(), 4);
    EXPECT_EQ(s.PointCount(), 4);
    EXPECT_FALSE(s.StrokeJoined(1));
    EXPECT_TRUE(s.StrokeJoined(2));
    EXPECT_TRUE(s.StrokeJoined(4));
    EXPECT_EQ(s.StrokeX(4), 7);

    // More saved points than the stroke holds: all are kept as drawn points, the stroke is full.
    std::vector<QPoint> many(StrokeStores::kCapacity + 10, QPoint(1, 1));
    s.restore(many);
    EXPECT_EQ(s.PointCount(), StrokeStores::kCapacity + 10);
    EXPECT_EQ(s.StrokeCount(), StrokeStores::kCapacity);
}

} // namespace
} // namespace tv
