#pragma once
#include "platform/graphics/Color.h"
#include "platform/graphics/PackedPicture.h"
#include "platform/ui/Control.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <memory>
#include <vector>

namespace tv::ui {

// An overlay drawn over the picture at a position in picture pixels: its image or, without one,
// a rectangle of one opaque colour that is painted as such, so that a tint over a whole picture
// holds no picture of its own.
struct ImageLayer {
    QString name;
    QImage image;
    int x = 0;
    int y = 0;
    double opacity = 1.0; // 0..1
    bool visible = true;
    QSize solidSize{}; // picture pixels, used without an image
    Color solidColor{};

    QSize size() const { return image.isNull() ? solidSize : image.size(); }
};

// A round brush outline over the view, in the view's control coordinates.
struct BrushOutline {
    bool visible = false;
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
    bool operator==(const BrushOutline&) const = default;
};

// Zoomable picture view. The picture is kept as 24-bit data (alpha dropped); zoom is in percent;
// the scroll position is in zoomed pixels. A picture smaller than the view is centred.
class ImageView : public Control {
public:
    ImageView(QString name, Container* parent) : Control(ControlKind::ImageView, std::move(name), parent) {}

    // The picture's pixels. A packed picture is unpacked for the call and stays so until
    // releaseUnpacked().
    const QImage& picture() const {
        if (packed_ && picture_.isNull()) picture_ = packed_->unpack();
        return picture_;
    }
    QSize pictureSize() const { return packed_ ? packed_->size() : picture_.size(); }
    // The same while the pixels are, packed or not.
    qint64 pictureKey() const { return packed_ ? packedKey_ : picture_.cacheKey(); }
    bool isEmpty() const { return pictureSize().isEmpty(); }
    void setPicture(const QImage& image) {
        packed_.reset();
        picture_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
        clampScroll();
        changed.emit();
    }
    // For a large picture that only the view holds (an enlarged drawing): it is kept as runs of
    // equal pixels when those take at most a quarter of its bytes, and its pixels go as soon as
    // nothing reads them (releaseUnpacked). What is shown stays the same.
    void keepPacked() {
        if (packed_ || picture_.isNull()) return;
        packed_ = PackedPicture::pack(picture_, std::size_t(picture_.sizeInBytes()) / 4);
        packedKey_ = picture_.cacheKey();
    }
    bool packed() const { return bool(packed_); }
    void releaseUnpacked() {
        if (packed_) picture_ = QImage();
    }
    // A part of the picture (picture pixels); of a packed picture only its rows are unpacked.
    QImage picturePart(const QRect& part) const {
        if (packed_ && picture_.isNull()) return packed_->unpack(part);
        return picture_.copy(part.intersected(picture_.rect()));
    }
    void clear() { setPicture(QImage()); }
    // Tells the skin that the picture's pixels were changed in place.
    void update() {
        dirty_ = QRect();
        changed.emit();
    }
    // The picture's pixels for a change in place (Format_RGB32), followed by updateRect().
    QImage& pixels() {
        picture();
        packed_.reset();
        return picture_;
    }
    // Only the rectangle (picture pixels) changed: the skin redraws that part alone.
    void updateRect(const QRect& rect) {
        dirty_ = rect.intersected(QRect(QPoint(0, 0), pictureSize()));
        if (!dirty_.isEmpty()) changed.emit();
        dirty_ = QRect();
    }
    // The rectangle of the change being announced; empty for any other change.
    const QRect& dirtyRect() const { return dirty_; }

    const BrushOutline& brushOutline() const { return outline_; }
    void setBrushOutline(const BrushOutline& outline) { assign(outline_, outline); }
    // The view's own scroll bars are left out: the program scrolls it with bars of its own.
    bool externalScrollBars() const { return externalScrollBars_; }
    void setExternalScrollBars(bool on) { assign(externalScrollBars_, on); }

    double zoom() const { return zoom_; }
    void setZoom(double percent) {
        if (percent <= 0 || percent == zoom_) return;
        zoom_ = percent;
        clampScroll();
        changed.emit();
    }
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }
    void setViewXY(int x, int y) {
        viewX_ = x;
        viewY_ = y;
        clampScroll();
        changed.emit();
    }

    // Stretched: the picture is drawn over the whole view, whatever its size; zoom and scroll
    // position do not apply. Such a view keeps its design size.
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { assign(stretch_, on); }

    Color background() const { return background_; }
    void setBackground(Color c) { assign(background_, c); }
    bool chessboard() const { return chessboard_; }
    void setChessboard(bool on) { assign(chessboard_, on); }
    // A drawing board of thin lines: seen below 100 % each shown pixel is the darkest of the area
    // it stands for, so that a one-pixel stroke or guide stays as dark as drawn; a picture is
    // averaged instead.
    bool lineDrawing() const { return lineDrawing_; }
    void setLineDrawing(bool on) { assign(lineDrawing_, on); }

    // The skin reports the visible size; a new size runs OnResize.
    void reportViewSize(int width, int height) {
        reportSize(width, height);
        if (width == notifiedWidth_ && height == notifiedHeight_) return;
        notifiedWidth_ = width;
        notifiedHeight_ = height;
        fire(OnResize, *this);
    }
    Event OnResize;

    std::vector<ImageLayer>& layers() { return layers_; }
    const std::vector<ImageLayer>& layers() const { return layers_; }
    void layersChanged() { changed.emit(); }

    // Size of the picture as drawn at the current zoom.
    double drawnWidth() const { return pictureSize().width() * zoom_ / 100.0; }
    double drawnHeight() const { return pictureSize().height() * zoom_ / 100.0; }
    // Control coordinates to picture coordinates and back.
    double originX() const { return drawnWidth() < width() ? (width() - drawnWidth()) / 2.0 : -viewX_; }
    double originY() const { return drawnHeight() < height() ? (height() - drawnHeight()) / 2.0 : -viewY_; }
    double toPictureX(int x) const { return (x - originX()) * 100.0 / zoom_; }
    double toPictureY(int y) const { return (y - originY()) * 100.0 / zoom_; }
    double toControlX(double px) const { return px * zoom_ / 100.0 + originX(); }
    double toControlY(double py) const { return py * zoom_ / 100.0 + originY(); }

private:
    void clampScroll() {
        int maxX = std::max(0, int(drawnWidth()) - width());
        int maxY = std::max(0, int(drawnHeight()) - height());
        viewX_ = std::clamp(viewX_, 0, maxX);
        viewY_ = std::clamp(viewY_, 0, maxY);
    }
    mutable QImage picture_; // unpacked on demand while packed_ holds the picture
    std::shared_ptr<const PackedPicture> packed_;
    qint64 packedKey_ = 0;
    double zoom_ = 100.0;
    int viewX_ = 0;
    int viewY_ = 0;
    Color background_ = Color::fromRgb(255, 255, 255);
    bool chessboard_ = false;
    bool lineDrawing_ = false;
    bool stretch_ = false;
    std::vector<ImageLayer> layers_;
    QRect dirty_;
    BrushOutline outline_;
    bool externalScrollBars_ = false;
    int notifiedWidth_ = 0;
    int notifiedHeight_ = 0;
};

// Colour picker box: a choice of colour; a change by code or user runs OnChange.
// A colour swatch. A click opens the colour dialog, unless the program handles OnMouseDown itself.
class ColorBox : public Control {
public:
    ColorBox(QString name, Container* parent, Color selected = kBlack)
        : Control(ControlKind::ColorBox, std::move(name), parent), selected_(selected) {}
    Color selected() const { return selected_; }
    void setSelected(Color c) {
        if (c == selected_) return;
        selected_ = c;
        changed.emit();
        fire(OnChange, *this);
    }
    Event OnChange;

private:
    Color selected_;
};

} // namespace tv::ui
