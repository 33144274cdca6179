// The image view widget: painting at zoom and scroll position, layers, scroll bars and the mouse
// in the view's own coordinates.
#include "platform/qt/ImageViewWidget.h"
#include "platform/qt/Skin.h"
#include "platform/ui/Controls.h"
#include "tests/support/AreaMean.h"
#include "tests/support/PeakHeap.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::ui;

namespace {

QImage filled(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Each pixel's red is its x, its green its y (mod 256), so a shown pixel tells where it came from.
QImage coordinates(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    return image;
}

// A picture whose pixel at (x, y) is at(x, y).
QImage painted(int w, int h, QRgb (*at)(int x, int y)) {
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = at(x, y);
    }
    return picture;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

class ImageViewWidgetTest : public ::testing::Test {
protected:
    Panel owner{"Owner", nullptr};
    ImageView model{"Viewer", &owner};
    std::unique_ptr<qt::ImageViewWidget> view;
    void SetUp() override {
        model.setBackground(Color::fromRgb(0, 0, 255));
        view = std::make_unique<qt::ImageViewWidget>(model);
        view->resize(200, 100);
        view->show();
        QCoreApplication::processEvents();
    }
    QRgb pixel(int x, int y) { return view->viewport()->grab().toImage().pixel(x, y); }
    // What the view shows of picture at zoom, scrolled to its top-left corner.
    QImage shownAt(const QImage& picture, double zoom) {
        model.setPicture(picture);
        model.setZoom(zoom);
        model.setViewXY(0, 0);
        QCoreApplication::processEvents();
        return view->viewport()->grab().toImage();
    }
};

TEST_F(ImageViewWidgetTest, ReportsItsSizeAndCentresASmallPicture) {
    EXPECT_EQ(model.width(), 200);
    EXPECT_EQ(model.height(), 100);
    model.setPicture(filled(50, 20, Qt::red));
    model.setZoom(200); // drawn 100 x 40, centred at (50, 30)
    EXPECT_DOUBLE_EQ(model.toPictureX(50), 0);
    EXPECT_DOUBLE_EQ(model.toPictureY(70), 20);
    EXPECT_EQ(pixel(100, 50), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(51, 31), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(48, 50), qRgb(0, 0, 255)); // background left of the picture
    EXPECT_EQ(pixel(100, 28), qRgb(0, 0, 255));
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

TEST_F(ImageViewWidgetTest, PaintsTheScrolledPartAtTheZoom) {
    model.setPicture(coordinates(400, 300));
    model.setViewXY(30, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->value(), 30);
    EXPECT_EQ(view->verticalScrollBar()->value(), 40);
    EXPECT_EQ(pixel(0, 0), qRgb(30, 40, 0));
    EXPECT_EQ(pixel(10, 5), qRgb(40, 45, 0));
    model.setZoom(400); // each picture pixel is 4 x 4
    model.setViewXY(400, 0);
    EXPECT_EQ(pixel(0, 0), qRgb(100, 0, 0));
    EXPECT_EQ(pixel(7, 3), qRgb(101, 0, 0));
}

// A stretched view of a design size keeps that size in a wider layout and draws a small picture
// over all of it, corner to corner.
TEST(StretchedImageView, DrawsASmallPictureOverTheWholeDesignSize) {
    Panel owner{"Owner", nullptr};
    ImageView model{"Tile", &owner};
    model.setSize(176, 176);
    model.setStretch(true);
    model.setBackground(Color::fromRgb(0, 0, 255));
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* view = new qt::ImageViewWidget(model, &page);
    layout->addWidget(view);
    page.resize(500, 300);
    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(176, 176));
    model.setPicture(coordinates(41, 41));
    QCoreApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(176, 176));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(175, 175), qRgb(40, 40, 0));
    EXPECT_EQ(shown.pixel(88, 2), qRgb(20, 0, 0)); // 88 * 41 / 176 = 20.5
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

TEST_F(ImageViewWidgetTest, ScrollBarsMoveTheModelsView) {
    model.setPicture(coordinates(400, 300));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(model.width(), view->viewport()->width()); // the room left beside the bars
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 400 - model.width());
    view->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(model.viewX(), 120);
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(model.viewY(), 300 - model.height());
    EXPECT_EQ(pixel(0, 0), qRgb(120, (300 - model.height()) % 256, 0));
}

TEST_F(ImageViewWidgetTest, ZoomedOutPictureIsScaledDown) {
    QImage halves(200, 100, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            halves.setPixel(x, y, qRgb(0, 255, 0));
    model.setPicture(halves);
    model.setZoom(50); // drawn 100 x 50 at (50, 25)
    EXPECT_EQ(pixel(60, 40), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(140, 40), qRgb(0, 255, 0));
    EXPECT_EQ(pixel(20, 40), qRgb(0, 0, 255));
    // Pixels changed in place show after update().
    const_cast<QImage&>(model.picture()).fill(Qt::white);
    model.update();
    EXPECT_EQ(pixel(60, 40), qRgb(255, 255, 255));
}

// Fine detail (one-pixel lines and dots, as a line halftone or a pen drawing has) seen below
// 100 %: each shown pixel is the average of the picture's pixels it stands for, so no line
// vanishes and no band appears where a sampled copy would pick every fourth pixel.
TEST_F(ImageViewWidgetTest, ZoomedOutPictureIsTheAreaAverage) {
    struct Case {
        const char* name;
        int width, height;
        int zoom;
        int factor; // picture pixels per shown pixel across and down
        QRgb (*at)(int x, int y);
    };
    const Case cases[] = {
        {"one-pixel columns at 25 %", 320, 240, 25, 4,
         [](int x, int) { return x % 4 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }},
        {"dots at 25 %", 320, 240, 25, 4,
         [](int x, int y) { return (x + 2 * y) % 5 == 0 ? qRgb(200, 40, 0) : qRgb(20, 90, 250); }},
        {"a colour ramp at 50 %", 320, 240, 50, 2,
         [](int x, int y) { return qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256); }},
        // A poster-sized result (over 16 megapixels, as line halftone at A0) is reduced the same way.
        {"one-pixel lines of a 17.6 megapixel picture at 25 %", 4400, 4000, 25, 4,
         [](int x, int y) { return x % 4 == 1 || y % 8 == 3 ? qRgb(10, 10, 160) : qRgb(250, 250, 250); }},
    };
    view->resize(220, 140);
    for (const Case& c : cases) {
        const QImage picture = painted(c.width, c.height, c.at);
        const QImage shown = shownAt(picture, c.zoom);
        const int ox = int(std::lround(model.originX())), oy = int(std::lround(model.originY()));
        const int w = picture.width() / c.factor, h = picture.height() / c.factor;
        const int worst = test::WorstAreaMeanDifference(picture, w, h, shown, ox, oy);
        EXPECT_LE(worst, 1) << c.name; // rounding of the mean only
    }
}

// A result seen at a zoom that is no whole fraction (the fitted zoom mostly is not): each shown
// pixel is the mean of the picture area it stands for, the source pixels on its edges counted by
// the part of them inside it, and a flat area keeps its colour exactly. Pictures above a megapixel
// are reduced in stripes side by side.
TEST_F(ImageViewWidgetTest, ZoomedOutPictureAtAnyZoomIsTheAreaMean) {
    struct Case {
        const char* name;
        int width, height;
        double zoom;
        QRgb (*at)(int x, int y);
    };
    const Case cases[] = {
        {"a colour ramp at 37 %", 400, 300, 37,
         [](int x, int y) { return qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256); }},
        {"one-pixel columns at 19.3 %", 620, 410, 19.3,
         [](int x, int) { return x % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }},
        {"a flat colour at 13.7 %", 1700, 900, 13.7, [](int, int) { return qRgb(13, 200, 77); }},
        {"squares of a smart grid, 2.6 megapixels at 8.1 %", 1640, 1590, 8.1,
         [](int x, int y) { return qRgb((x / 40) * 37 % 256, (y / 40) * 53 % 256, ((x / 20 + y / 80) * 91) % 256); }},
        {"noise at 51 %", 300, 260, 51,
         [](int x, int y) { return qRgb((x * 2654435761u + y * 40503u) >> 24, (x * 97 + y * 131) % 256, (x ^ y) & 255); }},
    };
    view->resize(220, 140);
    for (const Case& c : cases) {
        const QImage picture = painted(c.width, c.height, c.at);
        const QImage shown = shownAt(picture, c.zoom);
        const int ox = int(std::lround(model.originX())), oy = int(std::lround(model.originY()));
        const int w = int(std::lround(model.drawnWidth())), h = int(std::lround(model.drawnHeight()));
        const int worst = test::WorstAreaMeanDifference(picture, w, h, shown, ox, oy);
        EXPECT_LE(worst, 1) << c.name; // the rounding of the mean only
        if (c.at(0, 0) == c.at(c.width - 1, c.height - 1)) { // the flat colour
            EXPECT_EQ(shown.pixel(ox + w / 2, oy + h / 2), c.at(0, 0)) << c.name;
        }
    }
}

// A drawing board seen far below 100 % (an A3 or A0 board in a window): a one-pixel stroke and the
// three-pixel guide keep their own colour instead of fading into the white around them, whole or
// drawn in place while the board is shown.
TEST_F(ImageViewWidgetTest, ALineDrawingKeepsItsThinLinesWhenZoomedOut) {
    struct Case {
        const char* name;
        int width, height;
        double zoom;
        int lineWidth;
        QRgb line;
    };
    const Case cases[] = {
        {"a black stroke on an A3 board at 6 %", 3508, 3508, 6, 1, qRgb(0, 0, 0)},
        {"a lime guide on an A3 board at 17.3 %", 3508, 3508, 17.3, 3, qRgb(0, 255, 0)},
        {"a red mirror stroke on an A0 board at 2.5 %", 9930, 7022, 2.5, 1, qRgb(255, 0, 0)},
        {"a black stroke at 50 %", 600, 400, 50, 1, qRgb(0, 0, 0)},
    };
    model.setLineDrawing(true);
    view->resize(300, 200);
    for (const Case& c : cases) {
        model.setPicture(filled(c.width, c.height, Qt::white));
        model.setZoom(c.zoom);
        model.setViewXY(0, 0);
        QCoreApplication::processEvents();
        // The lines lie where the view shows them, at 3/5 of its width and 2/5 of its height.
        const int lineX = int(model.toPictureX(180)), lineY = int(model.toPictureY(80));
        const int shownX = int(std::floor(model.toControlX(lineX)));
        const int shownY = int(std::floor(model.toControlY(model.toPictureY(40))));
        QImage& board = model.pixels();
        {
            QPainter p(&board);
            p.fillRect(lineX, 0, c.lineWidth, c.height, QColor(c.line));
        }
        model.update();
        QCoreApplication::processEvents();
        // The reduced copy's scale differs from the zoom by its rounding: the line shows in the
        // shown pixel of its place or its neighbour.
        auto showsLine = [&](int x, int y, bool across) {
            for (int d = -1; d <= 1; ++d)
                if (pixel(across ? x + d : x, across ? y : y + d) == c.line) return true;
            return false;
        };
        EXPECT_TRUE(showsLine(shownX, shownY, true)) << c.name << ": the whole board";
        EXPECT_EQ(pixel(shownX - 3, shownY), qRgb(255, 255, 255)) << c.name << ": beside the line";

        // A stroke drawn on the shown board: only its rectangle is announced.
        {
            QPainter p(&board);
            p.fillRect(0, lineY, c.width, c.lineWidth, QColor(c.line));
        }
        model.updateRect(QRect(0, lineY, c.width, c.lineWidth));
        QCoreApplication::processEvents();
        const int strokeY = int(std::floor(model.toControlY(lineY)));
        const int strokeX = int(std::floor(model.toControlX(model.toPictureX(60))));
        EXPECT_TRUE(showsLine(strokeX, strokeY, false)) << c.name << ": a stroke drawn in place";
        // The patched part matches the board reduced whole.
        const QImage patched = view->viewport()->grab().toImage();
        model.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->viewport()->grab().toImage(), patched) << c.name;
    }
}

TEST_F(ImageViewWidgetTest, LayersAndChessboard) {
    model.setChessboard(true);
    EXPECT_NE(pixel(2, 2), pixel(10, 2)); // two squares of the board
    model.setPicture(filled(200, 100, Qt::red));
    model.layers().push_back({"Marker", filled(10, 10, Qt::green), 20, 30, 1.0, true});
    model.layers().push_back({"Shade", filled(10, 10, Qt::blue), 50, 30, 0.5, true});
    model.layers().push_back({"Hidden", filled(10, 10, Qt::green), 80, 30, 1.0, false});
    // A layer of one colour without an image shades as the same colour's image does.
    model.layers().push_back({"Solid", {}, 110, 30, 0.5, true, QSize(10, 10), Color::fromRgb(0, 0, 255)});
    model.layersChanged();
    EXPECT_EQ(pixel(25, 35), qRgb(0, 255, 0));
    QRgb shaded = pixel(55, 35);
    EXPECT_NEAR(qRed(shaded), 128, 2);
    EXPECT_NEAR(qBlue(shaded), 128, 2);
    EXPECT_EQ(pixel(85, 35), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(15, 35), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(115, 35), shaded);
    EXPECT_EQ(pixel(119, 39), shaded);
    EXPECT_EQ(pixel(120, 35), qRgb(255, 0, 0));
}

TEST_F(ImageViewWidgetTest, MouseEventsReachTheModelInViewCoordinates) {
    model.setPicture(filled(50, 20, Qt::red));
    model.setZoom(200);
    std::vector<std::pair<double, double>> downs, moves, ups;
    model.OnMouseDown = [&](Control& c, const MouseEvent& e) {
        auto& v = static_cast<ImageView&>(c);
        downs.emplace_back(v.toPictureX(e.x), v.toPictureY(e.y));
    };
    model.OnMouseMove = [&](Control& c, const MouseEvent& e) {
        auto& v = static_cast<ImageView&>(c);
        moves.emplace_back(v.toPictureX(e.x), v.toPictureY(e.y));
    };
    model.OnMouseUp = [&](Control&, const MouseEvent& e) { ups.emplace_back(e.x, e.y); };
    QWidget* port = view->viewport();
    sendMouse(port, QEvent::MouseButtonPress, QPoint(60, 40), Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, QPoint(70, 50), Qt::LeftButton);
    sendMouse(port, QEvent::MouseButtonRelease, QPoint(70, 50), Qt::NoButton);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_DOUBLE_EQ(downs[0].first, 5);
    EXPECT_DOUBLE_EQ(downs[0].second, 5);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].first, 10);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_pair(70.0, 50.0));
}

// A large drawing the view alone holds may be kept packed: at every zoom and scroll position it
// shows the pixels the unpacked picture shows, and its key stays while its pixels do.
TEST_F(ImageViewWidgetTest, APackedPictureShowsWhatItsPixelsShow) {
    QImage drawing(640, 480, QImage::Format_RGB32);
    drawing.fill(qRgb(255, 255, 250));
    {
        QPainter p(&drawing);
        for (int k = 0; k < 40; ++k) {
            p.setPen(QColor::fromHsv(k * 9, 220, 100 + k));
            p.drawLine(k * 16, 0, 639 - k * 7, 479);
        }
    }
    ImageView plainModel{"Plain", &owner};
    plainModel.setBackground(Color::fromRgb(0, 0, 255));
    qt::ImageViewWidget plainView(plainModel);
    plainView.resize(view->size());
    plainView.show();
    plainModel.setPicture(drawing);
    model.setPicture(drawing);
    const qint64 key = model.pictureKey();
    model.keepPacked();
    ASSERT_TRUE(model.packed());
    EXPECT_EQ(model.pictureKey(), key);
    EXPECT_EQ(model.pictureSize(), drawing.size());
    model.releaseUnpacked();
    const struct {
        double zoom;
        int x, y;
        bool lineDrawing;
    } cases[] = {{25, 0, 0, false},  {31.25, 0, 0, false},   {50, 80, 40, false},     {50, 80, 40, true},
                 {100, 0, 0, false}, {100, 333, 201, false}, {300, 1500, 1100, false}};
    for (const auto& c : cases) {
        for (ImageView* m : {&model, &plainModel}) {
            m->setLineDrawing(c.lineDrawing);
            m->setZoom(c.zoom);
            m->setViewXY(c.x, c.y);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(view->viewport()->grab().toImage(), plainView.viewport()->grab().toImage())
            << c.zoom << " % at " << c.x << ',' << c.y;
    }
    EXPECT_EQ(model.pictureKey(), key);
    EXPECT_EQ(model.picture(), drawing);
    // A change in place ends the packing: the changed pixels show.
    model.setZoom(100);
    model.setViewXY(0, 0);
    model.pixels().fill(Qt::red);
    model.update();
    EXPECT_FALSE(model.packed());
    EXPECT_EQ(pixel(10, 10), qRgb(255, 0, 0));
}

// Seen at a new zoom or scrolled at its own pixels, a packed picture is unpacked only for the
// paint: the view's memory does not grow by the picture.
TEST_F(ImageViewWidgetTest, APackedPictureIsUnpackedOnlyForThePaint) {
    QImage drawing(4000, 3000, QImage::Format_RGB32);
    drawing.fill(qRgb(255, 255, 255));
    {
        QPainter p(&drawing);
        p.setPen(QColor(72, 72, 72));
        for (int k = 0; k < 60; ++k)
            p.drawLine(k * 66, 0, 3999 - k * 50, 2999);
    }
    model.setPicture(drawing);
    model.keepPacked();
    ASSERT_TRUE(model.packed());
    drawing = QImage();
    model.releaseUnpacked();
    const std::int64_t pictureBytes = 4000LL * 3000 * 4;
    const std::int64_t before = test::ProcessStatusBytes("VmRSS");
    for (double zoom : {5.0, 100.0, 2.5, 400.0}) {
        model.setZoom(zoom);
        model.setViewXY(1500, 1000);
        view->repaint();
    }
    EXPECT_LT(test::ProcessStatusBytes("VmRSS") - before, pictureBytes / 4);
    EXPECT_EQ(model.pictureSize(), QSize(4000, 3000));

    // Neither a layer nor a repaint changes a packed picture's pixels: the reduced copy stays, and
    // nothing is unpacked even for a while.
    model.setZoom(5);
    view->repaint();
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1) GTEST_SKIP() << "the peak cannot be reset here";
    peak.close();
    const std::int64_t resident = test::ProcessStatusBytes("VmRSS");
    model.layersChanged();
    view->repaint();
    model.update();
    view->repaint();
    EXPECT_LT(test::ProcessStatusBytes("VmHWM") - resident, pictureBytes / 4);
}

struct ViewerWindow : Form {
    ViewerWindow() : Form("Window", "Viewer") {}
    ImageView viewer{"Viewer", this};
};

TEST(SkinImageView, TheSkinsViewerHandsEachMouseEventToTheModelOnce) {
    ViewerWindow w;
    qt::Skin skin;
    skin.addForm(w);
    w.setBounds(0, 0, 300, 200);
    w.show();
    QCoreApplication::processEvents();
    auto* view = skin.widgetAs<qt::ImageViewWidget>(w.viewer);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(w.viewer.width(), view->viewport()->width());
    int downs = 0;
    w.viewer.OnMouseDown = [&](Control&, const MouseEvent&) { ++downs; };
    sendMouse(view->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    EXPECT_EQ(downs, 1);
}

} // namespace
