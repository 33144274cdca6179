// The memory a source picture's load takes, against the figure the check before decoding uses.
#include "platform/io/PictureFiles.h"
#include "shell/pictures/SourcePicture.h"
#include "tests/shell/pictures/PictureFixture.h"
#include "tests/support/PeakHeap.h"

#include <QPainter>
#include <QFileInfo>
#include <QImageWriter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <cctype>

using namespace tv;

namespace {

struct LoadCase {
    const char* name;
    const char* file;
    int rimBar; // 0: no rim
    bool preview;
};

class PictureLoadMemory : public ::testing::TestWithParam<LoadCase>, public test::PictureFixture {};

// A picture with detail, so that the encoders write what a photo gives them.
QImage photo(int w, int h, bool alpha) {
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgba((x * 3 + y) % 256, (y * 5) % 256, (x ^ y) % 256, alpha ? (x + y) % 256 : 255);
    }
    return image;
}

TEST_P(PictureLoadMemory, StaysWithinTheFigureTheCheckUses) {
    const LoadCase& c = GetParam();
    constexpr int W = 1200, H = 900;
    const QString path = dir.filePath(QLatin1String(c.file));
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("pdf")) {
        // A page that poppler draws at W x H at its resolution.
        QPdfWriter pdf(path);
        pdf.setResolution(int(io::kPdfDotsPerInch));
        pdf.setPageSize(QPageSize(QSizeF(W / io::kPdfDotsPerInch, H / io::kPdfDotsPerInch), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        painter.drawImage(QRect(0, 0, W, H), photo(W, H, false));
    } else {
        QImageWriter writer(path);
        writer.setProgressiveScanWrite(suffix == QLatin1String("jpg"));
        ASSERT_TRUE(writer.write(photo(W, H, suffix == QLatin1String("png") && c.rimBar == 25)));
    }
    app.flags.FormActivated = c.preview;
    app.form1.NoRim.setChecked(c.rimBar > 0);
    if (c.rimBar > 0) app.form1.RimBar.setPosition(c.rimBar);
    app.shell.SourceFileName = path;

    test::PeakHeap peak;
    ASSERT_TRUE(LoadPicture(app));
    const double perPixel = double(peak.bytes()) / (double(app.bitmaps.SourceBmp.width()) * app.bitmaps.SourceBmp.height());
    EXPECT_NEAR(app.bitmaps.SourceBmp.width(), W, 2);
    RecordProperty("bytes_per_pixel", std::to_string(perPixel));
    EXPECT_LE(perPixel, double(io::kPictureLoadBytesPerPixel)) << c.name;
    if (!c.preview) {
        // Until the preview: the source and its working copy, and the decoder's picture only
        // while the source is made from it (at most three copies of the work source's size).
        const double work = double(app.bitmaps.WorkSourceBmp.width()) * app.bitmaps.WorkSourceBmp.height() * 4;
        EXPECT_LE(double(peak.bytes()), 3 * work) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PictureLoadMemory,
    ::testing::Values(LoadCase{"PNG, load only", "a.png", 4, false}, LoadCase{"PNG with preview", "b.png", 4, true},
                      LoadCase{"PNG with alpha, widest rim, preview", "c.png", 25, true},
                      LoadCase{"progressive JPEG with preview", "d.jpg", 4, true},
                      LoadCase{"JPEG, widest rim, preview", "e.jpg", 25, true},
                      LoadCase{"PDF with preview", "f.pdf", 4, true}, LoadCase{"PDF, load only, no rim", "g.pdf", 0, false}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

} // namespace
