/*
 * Translates cursors, colours and mouse events between the model's types and Qt's. The functions
 * keep no state.
 */
#pragma once
#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

#include <QColor>
#include <QCursor>
#include <QMouseEvent>

namespace tv::qt {

// A cursor without a case of its own ends as the arrow, like Default.
inline Qt::CursorShape toQt(ui::Cursor cursor) {
    switch (cursor) {
    case ui::Cursor::HandPoint:
        return Qt::PointingHandCursor;
    case ui::Cursor::Cross:
        return Qt::CrossCursor;
    case ui::Cursor::SizeAll:
        return Qt::SizeAllCursor;
    case ui::Cursor::Wait:
        return Qt::WaitCursor;
    case ui::Cursor::None:
        return Qt::BlankCursor;
    case ui::Cursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

inline QColor toQColor(Color c) {
    return QColor(c.red(), c.green(), c.blue());
}
// Transparency is lost here: only the three colour channels pass.
inline Color fromQColor(const QColor& c) {
    return Color::fromRgb(c.red(), c.green(), c.blue());
}

// The model's mouse event for a Qt mouse event, in the coordinates given.
inline ui::MouseEvent toModel(const QMouseEvent& event, QPoint position) {
    ui::MouseEvent m;
    // A move event names no button of its own: take the first one held.
    int b = event.button() != Qt::NoButton ? int(event.button()) : int(event.buttons());
    // Left wins over right and right over middle, so a drag with left and right held reports Left.
    // A move with no button held also reports Left; the held flags below tell it from a drag.
    m.button = (b & Qt::LeftButton)     ? ui::MouseButton::Left
               : (b & Qt::RightButton)  ? ui::MouseButton::Right
               : (b & Qt::MiddleButton) ? ui::MouseButton::Middle
                                        : ui::MouseButton::Left;
    m.x = position.x();
    m.y = position.y();
    m.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    m.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    m.leftHeld = event.buttons().testFlag(Qt::LeftButton);
    m.rightHeld = event.buttons().testFlag(Qt::RightButton);
    m.middleHeld = event.buttons().testFlag(Qt::MiddleButton);
    return m;
}

} // namespace tv::qt
