#pragma once
#include "platform/ui/HsvColorPicker.h"

#include <QImage>
#include <QWidget>

namespace tv::qt {

// The widget of an HSV colour picker: a hue (across) by saturation (down) field at the current
// value, and a value strip on the right. Pressing or dragging picks; letting go tells the model.
class HsvPickerWidget : public QWidget {
    Q_OBJECT
public:
    HsvPickerWidget(ui::HsvColorPicker& model, QWidget* parent);
    QSize sizeHint() const override { return {160, 90}; }
    QSize minimumSizeHint() const override { return {80, 48}; }
    void refresh(); // the model changed

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Part { None, Field, Strip };
    QRect fieldRect() const;
    QRect stripRect() const;
    void pickAt(QPoint p);
    ui::HsvColorPicker& model_;
    Part dragging_ = Part::None;
    QImage field_; // cached hue x saturation field at fieldValue_
    int fieldValue_ = -1;
};

} // namespace tv::qt
