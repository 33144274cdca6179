/*
 * Paints a hue by saturation field beside a value strip and turns presses and drags on them into
 * colours for the model. The widget keeps no colour of its own: pickAt writes to the model and
 * paintEvent reads it back. The field is computed pixel by pixel, so its image is kept between
 * paints until the value or the size changes. A left press sets dragging_, which decides what
 * later moves and the release act on.
 */
#include "platform/qt/HsvPickerWidget.h"

#include "platform/qt/bindings/Conversions.h"

#include <QMouseEvent>
#include <QPainter>

namespace tv::qt {

namespace {
constexpr int kStripWidth = 14;
constexpr int kGap = 4;
} // namespace

HsvPickerWidget::HsvPickerWidget(ui::HsvColorPicker& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(90);
}

QRect HsvPickerWidget::fieldRect() const {
    return QRect(1, 1, std::max(1, width() - kStripWidth - kGap - 2), std::max(1, height() - 2));
}

QRect HsvPickerWidget::stripRect() const {
    return QRect(width() - kStripWidth - 1, 1, kStripWidth, std::max(1, height() - 2));
}

void HsvPickerWidget::refresh() {
    update();
}

void HsvPickerWidget::resizeEvent(QResizeEvent*) {
    fieldValue_ = -1;
    model_.reportSize(width(), height());
}

void HsvPickerWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect field = fieldRect(), strip = stripRect();
    if (fieldValue_ != model_.value() || field_.size() != field.size()) {
        field_ = QImage(field.size(), QImage::Format_RGB32);
        for (int y = 0; y < field.height(); ++y) {
            // Saturation falls from 255 in the top row to 0 in the bottom one: of 88 rows, the
            // last gives 255 - 87 * 255 / 87 = 0. The max keeps a field one pixel high from
            // dividing by zero.
            const int s = 255 - y * 255 / std::max(1, field.height() - 1);
            auto* line = reinterpret_cast<QRgb*>(field_.scanLine(y));
            for (int x = 0; x < field.width(); ++x)
                line[x] = QColor::fromHsv(x * 359 / std::max(1, field.width() - 1), s, model_.value()).rgb();
        }
        fieldValue_ = model_.value();
    }
    p.drawImage(field.topLeft(), field_);
    QLinearGradient values(strip.topLeft(), strip.bottomLeft());
    values.setColorAt(0, QColor::fromHsv(model_.hue(), model_.saturation(), 255));
    values.setColorAt(1, Qt::black);
    p.fillRect(strip, values);

    // Markers: a ring at the hue and saturation, a bar at the value; drawn in a colour that shows.
    const QColor mark = model_.value() > 128 && model_.saturation() < 128 ? Qt::black : Qt::white;
    // Reverses the mapping in pickAt, but both divisions round down: in a field 140 pixels wide, a
    // pick at column 70 gives hue 180, whose ring stands at column 69.
    const int mx = field.left() + model_.hue() * (field.width() - 1) / 359;
    const int my = field.top() + (255 - model_.saturation()) * (field.height() - 1) / 255;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(mark, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(mx, my), 4, 4);
    const int vy = strip.top() + (255 - model_.value()) * (strip.height() - 1) / 255;
    p.setPen(QPen(palette().color(QPalette::WindowText), 2));
    p.drawLine(strip.left() - 2, vy, strip.right() + 2, vy);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(field.adjusted(0, 0, -1, -1));
    p.drawRect(strip.adjusted(0, 0, -1, -1));
}

// Works on the part where the press began, not the one under the pointer: a drag that leaves it is
// clamped to its edge and goes on picking there.
void HsvPickerWidget::pickAt(QPoint pos) {
    if (!isEnabled()) return;
    if (dragging_ == Part::Field) {
        const QRect f = fieldRect();
        const int x = std::clamp(pos.x() - f.left(), 0, f.width() - 1);
        const int y = std::clamp(pos.y() - f.top(), 0, f.height() - 1);
        model_.setHsv(x * 359 / std::max(1, f.width() - 1), 255 - y * 255 / std::max(1, f.height() - 1),
                      model_.value());
    } else if (dragging_ == Part::Strip) {
        const QRect s = stripRect();
        const int y = std::clamp(pos.y() - s.top(), 0, s.height() - 1);
        model_.setHsv(model_.hue(), model_.saturation(), 255 - y * 255 / std::max(1, s.height() - 1));
    }
}

void HsvPickerWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The gap is split between the parts: at a width of 160 the strip starts at 145, and x from
    // 143 on picks from it. pickAt needs dragging_ set first.
    dragging_ = pos.x() >= stripRect().left() - kGap / 2 ? Part::Strip : Part::Field;
    pickAt(pos);
    if (model_.OnMouseDown) model_.OnMouseDown(model_, toModel(*event, pos));
}

void HsvPickerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ != Part::None) pickAt(event->position().toPoint());
}

void HsvPickerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ == Part::None) return;
    const QPoint pos = event->position().toPoint();
    // The last pick comes before dragging_ is cleared, as pickAt does nothing for Part::None.
    pickAt(pos);
    dragging_ = Part::None;
    model_.releaseMouse(toModel(*event, pos));
}

} // namespace tv::qt
