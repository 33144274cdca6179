#pragma once
#include "platform/ui/ImageView.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <deque>

namespace tv::qt {

// The picture reduced to width x height, each target pixel the average of the source area it
// covers, every source pixel weighted by the part of it inside that area (a plain block average
// at whole factors), within one level of the exact mean.
QImage AreaReduced(const QImage& picture, int width, int height);
// The part of the picture reduced to width x height, each target pixel the darkest value of each
// colour over the source area it covers (whole source pixels, every one in exactly one area), so
// that one-pixel lines keep their colour at any reduction.
QImage DarkestReduced(const QImage& picture, int width, int height, const QRect& part);

// Shows an image view model: the picture at the model's zoom and scroll position (centred when
// smaller than the view), the background colour or a chessboard around it, and the overlay
// layers. The scroll bars move the model's view; mouse events go to the model's handlers in the
// view's own coordinates, and the visible size is reported to the model.
class ImageViewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The model must outlive the widget.
    explicit ImageViewWidget(ui::ImageView& model, QWidget* parent = nullptr);
    ~ImageViewWidget() override;

    // The model changed: picture, zoom, view position, layers or colours.
    void modelChanged();
    // A view whose design gives it a size (a brush preview, a small drawing grid) asks for that
    // size and is never squeezed below it; the others take the room the layout gives them.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void reportSize();
    void updateScrollBars();
    const QImage& zoomedOut();
    void keepLevel(double zoom, const QImage& image);
    void paintBackground(QPainter& painter, const QRect& area) const;
    void paintPicture(QPainter& painter, const QRect& area);
    void paintLayers(QPainter& painter) const;
    void paintOutline(QPainter& painter) const;
    // Brings the zoomed-out copy up to date for a change of the picture inside rect only.
    bool patchZoomedOut(const QRect& rect);
    QRect outlineArea(const ui::BrushOutline& outline) const;

    ui::ImageView& model_;
    QSize designSize_;
    int connection_ = 0;
    bool syncing_ = false;
    // The picture reduced once for a zoom below 100 %, so that panning and repaints only copy
    // pixels; the levels shown before are kept for going back to them.
    QImage zoomedOut_;
    struct KeptLevel {
        double zoom;
        QImage image;
    };
    std::deque<KeptLevel> keptLevels_;
    qint64 keptKey_ = 0;
    qint64 cachedKey_ = 0;
    double cachedZoom_ = 0;
    int lastViewX_ = 0;
    int lastViewY_ = 0;
    ui::BrushOutline lastOutline_;
    qint64 lastKey_ = 0; // the picture and zoom of the last change handled
    double lastZoom_ = 0;
    bool lastLineDrawing_ = false;
};

} // namespace tv::qt
