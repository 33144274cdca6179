#include "platform/qt/ImageViewWidget.h"

#include "platform/qt/bindings/Conversions.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <opencv2/core.hpp>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tv::qt {

namespace {
// Reduced copies kept for zoom levels seen last, and the memory they may take together.
constexpr std::size_t kKeptZoomLevels = 4;
constexpr qint64 kKeptZoomBytes = 512LL << 20;

QImage asArgb32(const QImage& picture) {
    return picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32
               ? picture
               : picture.convertToFormat(QImage::Format_ARGB32);
}

QBrush chessboardBrush() {
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(255, 255, 255));
    QPainter p(&tile);
    p.fillRect(0, 0, 8, 8, QColor(204, 204, 204));
    p.fillRect(8, 8, 8, 8, QColor(204, 204, 204));
    return QBrush(tile);
}

// Weights of the area reduction in units of 1/kAreaUnit of a target pixel, across and down.
constexpr int kAreaBits = 11;
constexpr qint64 kAreaUnit = qint64(1) << kAreaBits;
constexpr float kAreaScale = 1.0f / float(kAreaUnit * kAreaUnit);

// The source pixels of each target pixel along one side and their weights, the part of the
// target pixel each covers. The weights are rounded on the running position, so that those of
// one target pixel add up to exactly kAreaUnit and a flat area keeps its colour exactly. Every
// target pixel has the same number of taps, the most any of them needs: those past its own
// area weigh 0, which leaves its sums as they are.
struct AreaTaps {
    int taps = 0;
    std::vector<int> first;     // the first source pixel of target pixel t
    std::vector<int> count;     // the number of source pixels in its area
    std::vector<float> weights; // whole numbers up to kAreaUnit: weights[t * taps + k]
    const float* of(int t) const { return weights.data() + std::size_t(t) * std::size_t(taps); }
};

AreaTaps areaTaps(int n, int count) {
    AreaTaps result;
    result.first.resize(std::size_t(count));
    result.count.resize(std::size_t(count));
    // Source position x in target units, rounded to the nearest.
    const auto at = [n, count](qint64 x) { return (2 * x * count * kAreaUnit + n) / (2 * qint64(n)); };
    const auto last = [n, count](int t) {
        return std::max(int(qint64(t) * n / count) + 1,
                        std::min(n, int((qint64(t + 1) * n + count - 1) / count)));
    };
    for (int t = 0; t < count; ++t) {
        result.first[std::size_t(t)] = int(qint64(t) * n / count);
        result.count[std::size_t(t)] = last(t) - result.first[std::size_t(t)];
        result.taps = std::max(result.taps, result.count[std::size_t(t)]);
    }
    result.weights.assign(std::size_t(count) * std::size_t(result.taps), 0.0f);
    for (int t = 0; t < count; ++t) {
        const qint64 low = t * kAreaUnit, high = low + kAreaUnit;
        float* weight = result.weights.data() + std::size_t(t) * std::size_t(result.taps);
        for (int x = result.first[std::size_t(t)]; x < last(t); ++x)
            *weight++ = float(std::clamp(at(x + 1), low, high) - std::clamp(at(x), low, high));
    }
    return result;
}

// The source rows of one target row weighted into its row of sums, bytes [begin, end) of each:
// whole numbers below 2^19, the same however they are added up, exact in single precision.
void addWeightedRowsPlain(const uchar* const* rows, const float* weights, int count, float* sums, int begin,
                          int end) {
    for (int i = begin; i < end; ++i) {
        std::int32_t sum = 0;
        for (int k = 0; k < count; ++k)
            sum += std::int32_t(rows[k][i]) * std::int32_t(weights[k]);
        sums[i] = float(sum);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
constexpr int kPrefetchAhead = 1024;

// The same with AVX2, 32 bytes of every row at a time.
[[gnu::target("avx2")]] void addWeightedRowsAvx2(const uchar* const* rows, const float* weights, int count,
                                                 float* sums, int n) {
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i sum[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(),
                          _mm256_setzero_si256()};
        for (int k = 0; k < count; ++k) {
            const __m256i weight = _mm256_set1_epi32(std::int32_t(weights[k]));
            const uchar* from = rows[k] + i;
            // The processor's own read-ahead falls behind on several rows read side by side.
            _mm_prefetch(reinterpret_cast<const char*>(from) + kPrefetchAhead, _MM_HINT_T0);
            for (int j = 0; j < 4; ++j) {
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + 8 * j));
                sum[j] = _mm256_add_epi32(sum[j], _mm256_mullo_epi32(_mm256_cvtepu8_epi32(bytes), weight));
            }
        }
        for (int j = 0; j < 4; ++j)
            _mm256_storeu_ps(sums + i + 8 * j, _mm256_cvtepi32_ps(sum[j]));
    }
    addWeightedRowsPlain(rows, weights, count, sums, i, n);
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

void addWeightedRows(const uchar* const* rows, const float* weights, int count, float* sums, int n) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHaveAvx2) return addWeightedRowsAvx2(rows, weights, count, sums, n);
#endif
    addWeightedRowsPlain(rows, weights, count, sums, 0, n);
}

typedef float Floats4 __attribute__((vector_size(16)));
typedef std::int32_t Ints4 __attribute__((vector_size(16)));

// Made twice on x86-64, for its baseline and for AVX2, chosen when the program starts: the same
// operations in the same order, so the same bytes (no fused multiply-add: the build keeps
// products and sums apart). Not under ThreadSanitizer: the loader runs the clones' resolver
// before the sanitizer's runtime is set up, and it crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define TV_AREA_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define TV_AREA_LOOP
#endif

// Each target pixel of a row from its columns of the row of sums, its four channels side by
// side and four pixels at a time; off by far less than a level before it is rounded. The sums
// run on past the row's last column, as zeros, for the taps of weight 0.
TV_AREA_LOOP void reduceRow(const float* sums, const AreaTaps& across, uchar* out, int width) {
    const int taps = across.taps;
    int tx = 0;
    for (; tx + 4 <= width; tx += 4) {
        Floats4 pixel[4] = {};
        for (int k = 0; k < taps; ++k)
            for (int p = 0; p < 4; ++p) {
                Floats4 column;
                std::memcpy(&column, sums + std::size_t(across.first[std::size_t(tx + p)] + k) * 4,
                            sizeof column);
                pixel[p] += column * across.of(tx + p)[k];
            }
        for (int p = 0; p < 4; ++p) {
            const Ints4 levels = __builtin_convertvector(pixel[p] * kAreaScale + 0.5f, Ints4);
            for (int c = 0; c < 4; ++c)
                out[(tx + p) * 4 + c] = uchar(levels[c]);
        }
    }
    for (; tx < width; ++tx) {
        Floats4 pixel = {};
        for (int k = 0; k < taps; ++k) {
            Floats4 column;
            std::memcpy(&column, sums + std::size_t(across.first[std::size_t(tx)] + k) * 4, sizeof column);
            pixel += column * across.of(tx)[k];
        }
        const Ints4 levels = __builtin_convertvector(pixel * kAreaScale + 0.5f, Ints4);
        for (int c = 0; c < 4; ++c)
            out[tx * 4 + c] = uchar(levels[c]);
    }
}

#undef TV_AREA_LOOP

} // namespace

QImage AreaReduced(const QImage& picture, int width, int height) {
    const QImage source = asArgb32(picture);
    if (source.isNull() || width <= 0 || height <= 0) return {};
    QImage result(width, height, source.format());
    const int W = source.width();
    const AreaTaps across = areaTaps(W, width), down = areaTaps(source.height(), height);
    // A whole-size picture is tens of megabytes: its target rows are made side by side, 128
    // kilopixels of source or so a stripe (at least four target rows), so that the cores finish
    // together on a busy machine.
    const double stripes =
        std::max(1.0, std::min(double(height) / 4, double(W) * source.height() / (1 << 17)));
    uchar* const bits = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();
    cv::parallel_for_(
        cv::Range(0, height),
        [&](const cv::Range& rows) {
            std::vector<float> sums(std::size_t(W + across.taps) * 4, 0.0f);
            std::vector<const uchar*> from(std::size_t(down.taps));
            for (int ty = rows.start; ty < rows.end; ++ty) {
                const int count = down.count[std::size_t(ty)];
                for (int k = 0; k < count; ++k)
                    from[std::size_t(k)] = source.constScanLine(down.first[std::size_t(ty)] + k);
                addWeightedRows(from.data(), down.of(ty), count, sums.data(), W * 4);
                reduceRow(sums.data(), across, bits + ty * bytesPerLine, width);
            }
        },
        stripes);
    return result;
}

namespace {
// The first source pixel of target pixel t when n source pixels make up count target pixels.
int areaStart(qint64 t, int n, int count) {
    return int(t * n / count);
}
int areaEnd(qint64 t, int n, int count) {
    return std::max(areaStart(t, n, count) + 1, areaStart(t + 1, n, count));
}
// The target pixel whose area holds source pixel s.
int areaOf(int s, int n, int count) {
    int t = std::clamp(int(qint64(s) * count / n), 0, count - 1);
    while (t + 1 < count && areaStart(t + 1, n, count) <= s)
        ++t;
    while (t > 0 && areaStart(t, n, count) > s)
        --t;
    return t;
}
} // namespace

QImage DarkestReduced(const QImage& picture, int width, int height, const QRect& part) {
    const QImage source = asArgb32(picture);
    const QRect area = part.intersected(QRect(0, 0, width, height));
    if (source.isNull() || area.isEmpty()) return {};
    const int W = source.width(), H = source.height();
    const int sx0 = areaStart(area.left(), W, width);
    const int sx1 = std::min(W, areaEnd(area.right(), W, width));
    std::vector<int> columnEnd(std::size_t(area.width()));
    for (int tx = 0; tx < area.width(); ++tx)
        columnEnd[std::size_t(tx)] = std::min(W, areaEnd(area.left() + tx, W, width)) - sx0;
    QImage result(area.size(), source.format());
    // The darkest of the rows of one target row, then of the columns of each target pixel.
    cv::Mat rowsMin(1, sx1 - sx0, CV_8UC4);
    for (int ty = 0; ty < area.height(); ++ty) {
        const int y0 = std::min(H - 1, areaStart(area.top() + ty, H, height));
        const int y1 = std::min(H, areaEnd(area.top() + ty, H, height));
        for (int y = y0; y < y1; ++y) {
            const cv::Mat row(1, sx1 - sx0, CV_8UC4, const_cast<uchar*>(source.constScanLine(y)) + sx0 * 4);
            if (y == y0)
                row.copyTo(rowsMin);
            else
                cv::min(rowsMin, row, rowsMin);
        }
        const uchar* from = rowsMin.ptr<uchar>(0);
        auto* to = result.scanLine(ty);
        int x = 0;
        for (int tx = 0; tx < area.width(); ++tx) {
            uchar darkest[4] = {255, 255, 255, 255};
            for (const int end = std::max(x + 1, columnEnd[std::size_t(tx)]); x < end; ++x)
                for (int c = 0; c < 4; ++c)
                    darkest[c] = std::min(darkest[c], from[x * 4 + c]);
            std::copy(darkest, darkest + 4, to + tx * 4);
        }
    }
    return result;
}

ImageViewWidget::ImageViewWidget(ui::ImageView& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
    setObjectName(model.name());
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    if (model_.externalScrollBars() || model_.stretch()) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (model.width() > 0 && model.height() > 0) designSize_ = QSize(model.width(), model.height());
    if (model.stretch() && designSize_.isValid()) setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connection_ = model_.changed.connect([this] { modelChanged(); });
    lastViewX_ = model_.viewX();
    lastViewY_ = model_.viewY();
}

QSize ImageViewWidget::sizeHint() const {
    return designSize_.isValid() ? designSize_ : QAbstractScrollArea::sizeHint();
}

QSize ImageViewWidget::minimumSizeHint() const {
    return designSize_.isValid() ? designSize_ : QAbstractScrollArea::minimumSizeHint();
}

ImageViewWidget::~ImageViewWidget() {
    model_.changed.disconnect(connection_);
}

void ImageViewWidget::modelChanged() {
    const QRect dirty = model_.dirtyRect();
    bool moved = model_.viewX() != lastViewX_ || model_.viewY() != lastViewY_;
    const ui::BrushOutline& outline = model_.brushOutline();
    if (!dirty.isEmpty() && !moved && model_.zoom() == lastZoom_) {
        // Only part of the picture changed: patch the zoomed copy and repaint that part.
        if (!zoomedOut_.isNull() && (cachedZoom_ != model_.zoom() || !patchZoomedOut(dirty)))
            zoomedOut_ = QImage();
        keptLevels_.clear(); // only the level shown is patched
        lastKey_ = model_.pictureKey();
        const double z = model_.zoom() / 100.0;
        QRectF area(model_.toControlX(dirty.left()), model_.toControlY(dirty.top()), dirty.width() * z,
                    dirty.height() * z);
        viewport()->update(area.toAlignedRect().adjusted(-2, -2, 2, 2));
        return;
    }
    if (outline != lastOutline_ && !moved && model_.pictureKey() == lastKey_ &&
        model_.zoom() == lastZoom_) {
        // The outline moved over an unchanged picture.
        viewport()->update(outlineArea(lastOutline_).united(outlineArea(outline)));
        lastOutline_ = outline;
        return;
    }
    bool sameScale = model_.pictureKey() == cachedKey_ && model_.zoom() == cachedZoom_;
    if (!sameScale) {
        if (!zoomedOut_.isNull() && cachedKey_ == model_.pictureKey())
            keepLevel(cachedZoom_, zoomedOut_);
        zoomedOut_ = QImage();
    } else if (!moved && (!model_.packed() || model_.lineDrawing() != lastLineDrawing_)) {
        // A change that neither scrolls nor rescales is a change of the pixels in place or of the
        // way they are reduced (a packed picture's pixels are unpacked for good before they change).
        zoomedOut_ = QImage();
        keptLevels_.clear();
    }
    lastViewX_ = model_.viewX();
    lastViewY_ = model_.viewY();
    lastOutline_ = outline;
    lastKey_ = model_.pictureKey();
    lastZoom_ = model_.zoom();
    lastLineDrawing_ = model_.lineDrawing();
    const Qt::ScrollBarPolicy policy =
        model_.externalScrollBars() || model_.stretch() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (horizontalScrollBarPolicy() != policy) {
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(policy);
    }
    updateScrollBars();
    viewport()->update();
}

QRect ImageViewWidget::outlineArea(const ui::BrushOutline& outline) const {
    if (!outline.visible) return {};
    const int r = int(std::ceil(outline.radius)) + 3;
    return QRect(int(std::floor(outline.centreX)) - r, int(std::floor(outline.centreY)) - r, 2 * r + 2,
                 2 * r + 2);
}

bool ImageViewWidget::patchZoomedOut(const QRect& rect) {
    const QImage& picture = model_.picture();
    if (zoomedOut_.isNull() || picture.isNull()) return false;
    if (model_.lineDrawing()) {
        const int w = zoomedOut_.width(), h = zoomedOut_.height();
        const QRect changed = rect.intersected(picture.rect());
        if (changed.isEmpty()) return true;
        const QRect target(QPoint(areaOf(changed.left(), picture.width(), w), areaOf(changed.top(), picture.height(), h)),
                           QPoint(areaOf(changed.right(), picture.width(), w),
                                  areaOf(changed.bottom(), picture.height(), h)));
        QPainter p(&zoomedOut_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(target.topLeft(), DarkestReduced(picture, w, h, target));
        cachedKey_ = model_.pictureKey();
        return true;
    }
    const double sx = double(zoomedOut_.width()) / picture.width();
    const double sy = double(zoomedOut_.height()) / picture.height();
    // The smooth scale reads a pixel or two around each target pixel.
    const QRect source = rect.adjusted(-2, -2, 2, 2).intersected(picture.rect());
    const int tx0 = int(std::floor(source.left() * sx)), ty0 = int(std::floor(source.top() * sy));
    const int tx1 = int(std::ceil((source.right() + 1) * sx)),
              ty1 = int(std::ceil((source.bottom() + 1) * sy));
    if (tx1 <= tx0 || ty1 <= ty0) return true;
    const QImage part = AreaReduced(picture.copy(source), tx1 - tx0, ty1 - ty0);
    QPainter p(&zoomedOut_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(tx0, ty0, part);
    cachedKey_ = model_.pictureKey();
    return true;
}

bool ImageViewWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Enter && model_.OnMouseEnter) model_.OnMouseEnter(model_);
    if (event->type() == QEvent::Leave && model_.OnMouseLeave) model_.OnMouseLeave(model_);
    return QAbstractScrollArea::viewportEvent(event);
}

void ImageViewWidget::reportSize() {
    model_.reportViewSize(viewport()->width(), viewport()->height());
}

void ImageViewWidget::updateScrollBars() {
    if (syncing_) return;
    syncing_ = true;
    // Showing or hiding one bar changes the room for the picture; a few passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        QSize before = viewport()->size();
        int maxX = std::max(0, int(model_.drawnWidth()) - viewport()->width());
        int maxY = std::max(0, int(model_.drawnHeight()) - viewport()->height());
        horizontalScrollBar()->setRange(0, maxX);
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
        verticalScrollBar()->setRange(0, maxY);
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
        horizontalScrollBar()->setValue(model_.viewX());
        verticalScrollBar()->setValue(model_.viewY());
        if (viewport()->size() == before) break;
        reportSize();
    }
    syncing_ = false;
}

void ImageViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    reportSize();
    if (syncing_) return;
    int maxX = std::max(0, int(model_.drawnWidth()) - viewport()->width());
    int maxY = std::max(0, int(model_.drawnHeight()) - viewport()->height());
    if (model_.viewX() > maxX || model_.viewY() > maxY)
        model_.setViewXY(std::min(model_.viewX(), maxX), std::min(model_.viewY(), maxY));
    updateScrollBars();
}

void ImageViewWidget::scrollContentsBy(int, int) {
    if (!syncing_) model_.setViewXY(horizontalScrollBar()->value(), verticalScrollBar()->value());
    viewport()->update();
}

const QImage& ImageViewWidget::zoomedOut() {
    const qint64 key = model_.pictureKey();
    if (!zoomedOut_.isNull() && cachedKey_ == key && cachedZoom_ == model_.zoom()) return zoomedOut_;
    // The copy of the level shown before goes back to the kept ones, while it matches the picture.
    if (!zoomedOut_.isNull() && cachedKey_ == key) keepLevel(cachedZoom_, zoomedOut_);
    if (keptKey_ != key) {
        keptLevels_.clear();
        keptKey_ = key;
    }
    cachedKey_ = key;
    cachedZoom_ = model_.zoom();
    for (auto level = keptLevels_.begin(); level != keptLevels_.end(); ++level) {
        if (level->zoom != cachedZoom_) continue;
        zoomedOut_ = level->image;
        keptLevels_.erase(level);
        return zoomedOut_;
    }
    const int w = std::max(1, int(std::lround(model_.drawnWidth())));
    const int h = std::max(1, int(std::lround(model_.drawnHeight())));
    // Every source pixel counts towards the view (no bands or speckle from skipped pixels).
    const QImage& picture = model_.picture();
    zoomedOut_ = model_.lineDrawing() ? DarkestReduced(picture, w, h, QRect(0, 0, w, h)) : AreaReduced(picture, w, h);
    model_.releaseUnpacked(); // a packed picture's pixels were unpacked for the reduction alone
    return zoomedOut_;
}

void ImageViewWidget::keepLevel(double zoom, const QImage& image) {
    for (auto level = keptLevels_.begin(); level != keptLevels_.end(); ++level)
        if (level->zoom == zoom) {
            keptLevels_.erase(level);
            break;
        }
    keptLevels_.push_front({zoom, image});
    qint64 bytes = 0;
    std::size_t kept = 0;
    for (const KeptLevel& level : keptLevels_) {
        bytes += level.image.sizeInBytes();
        if (kept == kKeptZoomLevels || bytes > kKeptZoomBytes) break;
        ++kept;
    }
    keptLevels_.resize(kept);
}

void ImageViewWidget::paintBackground(QPainter& painter, const QRect& area) const {
    if (model_.chessboard())
        painter.fillRect(area, chessboardBrush());
    else
        painter.fillRect(area, toQColor(model_.background()));
}

void ImageViewWidget::paintPicture(QPainter& painter, const QRect& area) {
    if (model_.stretch()) {
        painter.drawImage(QRectF(viewport()->rect()), model_.picture());
        return;
    }
    double ox = model_.originX();
    double oy = model_.originY();
    QRectF drawn(ox, oy, model_.drawnWidth(), model_.drawnHeight());
    QRectF visible = drawn.intersected(QRectF(area));
    if (visible.isEmpty()) return;
    if (model_.zoom() < 100) {
        const QImage& small = zoomedOut();
        painter.drawImage(visible, small, visible.translated(-ox, -oy));
        return;
    }
    // Only the picture pixels that reach the exposed area are scaled.
    double z = model_.zoom() / 100.0;
    const QSize size = model_.pictureSize();
    int x0 = std::clamp(int(std::floor((visible.left() - ox) / z)), 0, size.width());
    int y0 = std::clamp(int(std::floor((visible.top() - oy) / z)), 0, size.height());
    int x1 = std::clamp(int(std::ceil((visible.right() - ox) / z)), 0, size.width());
    int y1 = std::clamp(int(std::ceil((visible.bottom() - oy) / z)), 0, size.height());
    if (x1 <= x0 || y1 <= y0) return;
    QRectF target(ox + x0 * z, oy + y0 * z, (x1 - x0) * z, (y1 - y0) * z);
    if (model_.packed()) // only the rows shown are unpacked
        painter.drawImage(target, model_.picturePart(QRect(x0, y0, x1 - x0, y1 - y0)));
    else
        painter.drawImage(target, model_.picture(), QRectF(x0, y0, x1 - x0, y1 - y0));
}

void ImageViewWidget::paintLayers(QPainter& painter) const {
    double z = model_.zoom() / 100.0;
    for (const ui::ImageLayer& layer : model_.layers()) {
        const QSize size = layer.size();
        if (!layer.visible || size.isEmpty() || layer.opacity <= 0) continue;
        QRectF target(model_.toControlX(layer.x), model_.toControlY(layer.y), size.width() * z,
                      size.height() * z);
        painter.setOpacity(std::min(1.0, layer.opacity));
        if (layer.image.isNull())
            painter.fillRect(target, toQColor(layer.solidColor));
        else
            painter.drawImage(target, layer.image);
    }
    painter.setOpacity(1.0);
}

void ImageViewWidget::paintOutline(QPainter& painter) const {
    const ui::BrushOutline& o = model_.brushOutline();
    if (!o.visible || o.radius <= 0) return;
    // A dark and a light ring, so the outline shows on any picture.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
    painter.drawEllipse(QPointF(o.centreX, o.centreY), o.radius, o.radius);
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    painter.drawEllipse(QPointF(o.centreX, o.centreY), o.radius, o.radius);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void ImageViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    paintBackground(painter, event->rect());
    if (!model_.isEmpty()) paintPicture(painter, event->rect());
    paintLayers(painter);
    paintOutline(painter);
}

void ImageViewWidget::mousePressEvent(QMouseEvent* event) {
    if (model_.OnMouseDown) model_.OnMouseDown(model_, toModel(*event, event->position().toPoint()));
}

void ImageViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ImageViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (model_.OnMouseMove) model_.OnMouseMove(model_, toModel(*event, event->position().toPoint()));
}

void ImageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (model_.OnMouseUp) model_.OnMouseUp(model_, toModel(*event, event->position().toPoint()));
}

} // namespace tv::qt
