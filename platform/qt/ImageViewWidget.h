#pragma once
#include "platform/ui/ImageView.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace tv::qt {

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
    void paintBackground(QPainter& painter, const QRect& area) const;
    void paintPicture(QPainter& painter, const QRect& area);
    void paintLayers(QPainter& painter) const;
    void paintOutline(QPainter& painter) const;
    // Brings the zoomed-out copy up to date for a change of the picture inside rect only.
    bool patchZoomedOut(const QRect& rect);
    QRect outlineArea(const ui::BrushOutline& outline) const;

    ui::ImageView& model_;
    int connection_ = 0;
    bool syncing_ = false;
    // The picture scaled once for a zoom below 100 %, so that panning only copies pixels.
    QImage zoomedOut_;
    qint64 cachedKey_ = 0;
    double cachedZoom_ = 0;
    int lastViewX_ = 0;
    int lastViewY_ = 0;
    ui::BrushOutline lastOutline_;
    qint64 lastKey_ = 0; // the picture and zoom of the last change handled
    double lastZoom_ = 0;
};

} // namespace tv::qt
