#include "platform/qt/ImageViewWidget.h"

#include "platform/qt/bindings/Conversions.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace tv::qt {

namespace {
// Above this many pixels the zoomed-out copy is made without filtering: a smooth scale of a
// poster-sized picture would hold up the interface for too long.
constexpr qint64 kSmoothScaleLimit = 16'000'000;

QBrush chessboardBrush() {
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(QColor(255, 255, 255));
    QPainter p(&tile);
    p.fillRect(0, 0, 8, 8, QColor(204, 204, 204));
    p.fillRect(8, 8, 8, 8, QColor(204, 204, 204));
    return QBrush(tile);
}
} // namespace

ImageViewWidget::ImageViewWidget(ui::ImageView& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
    setObjectName(model.name());
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    connection_ = model_.changed.connect([this] { modelChanged(); });
    lastViewX_ = model_.viewX();
    lastViewY_ = model_.viewY();
}

ImageViewWidget::~ImageViewWidget() {
    model_.changed.disconnect(connection_);
}

void ImageViewWidget::modelChanged() {
    bool sameScale = model_.picture().cacheKey() == cachedKey_ && model_.zoom() == cachedZoom_;
    bool moved = model_.viewX() != lastViewX_ || model_.viewY() != lastViewY_;
    // A change that neither scrolls nor rescales is a change of the pixels in place.
    if (!sameScale || !moved) zoomedOut_ = QImage();
    lastViewX_ = model_.viewX();
    lastViewY_ = model_.viewY();
    updateScrollBars();
    viewport()->update();
}

void ImageViewWidget::reportSize() {
    model_.reportSize(viewport()->width(), viewport()->height());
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
    const QImage& picture = model_.picture();
    if (zoomedOut_.isNull() || cachedKey_ != picture.cacheKey() || cachedZoom_ != model_.zoom()) {
        int w = std::max(1, int(std::lround(model_.drawnWidth())));
        int h = std::max(1, int(std::lround(model_.drawnHeight())));
        bool smooth = qint64(picture.width()) * picture.height() <= kSmoothScaleLimit;
        zoomedOut_ = picture.scaled(w, h, Qt::IgnoreAspectRatio,
                                    smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        cachedKey_ = picture.cacheKey();
        cachedZoom_ = model_.zoom();
    }
    return zoomedOut_;
}

void ImageViewWidget::paintBackground(QPainter& painter, const QRect& area) const {
    if (model_.chessboard())
        painter.fillRect(area, chessboardBrush());
    else
        painter.fillRect(area, toQColor(model_.background()));
}

void ImageViewWidget::paintPicture(QPainter& painter, const QRect& area) {
    const QImage& picture = model_.picture();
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
    int x0 = std::clamp(int(std::floor((visible.left() - ox) / z)), 0, picture.width());
    int y0 = std::clamp(int(std::floor((visible.top() - oy) / z)), 0, picture.height());
    int x1 = std::clamp(int(std::ceil((visible.right() - ox) / z)), 0, picture.width());
    int y1 = std::clamp(int(std::ceil((visible.bottom() - oy) / z)), 0, picture.height());
    if (x1 <= x0 || y1 <= y0) return;
    QRectF target(ox + x0 * z, oy + y0 * z, (x1 - x0) * z, (y1 - y0) * z);
    painter.drawImage(target, picture, QRectF(x0, y0, x1 - x0, y1 - y0));
}

void ImageViewWidget::paintLayers(QPainter& painter) const {
    double z = model_.zoom() / 100.0;
    for (const ui::ImageLayer& layer : model_.layers()) {
        if (!layer.visible || layer.image.isNull() || layer.opacity <= 0) continue;
        QRectF target(model_.toControlX(layer.x), model_.toControlY(layer.y), layer.image.width() * z,
                      layer.image.height() * z);
        painter.setOpacity(std::min(1.0, layer.opacity));
        painter.drawImage(target, layer.image);
    }
    painter.setOpacity(1.0);
}

void ImageViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    paintBackground(painter, event->rect());
    if (!model_.isEmpty()) paintPicture(painter, event->rect());
    paintLayers(painter);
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
