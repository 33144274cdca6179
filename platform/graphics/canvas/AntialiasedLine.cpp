/*
 * Draws one smooth line through a QPainter opened on the bitmap for that call alone, moving
 * pixel-centre coordinates to the painter's pixel edges.
 */
#include "platform/graphics/canvas/AntialiasedLine.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace tv {

void drawAntialiasedLine(Bitmap32& bitmap, QPointF from, QPointF to, Color color, double width) {
    // Written as a negation so that a width that is not a number is refused too.
    if (bitmap.isEmpty() || !(width > 0) || !std::isfinite(from.x()) || !std::isfinite(from.y()) ||
        !std::isfinite(to.x()) || !std::isfinite(to.y()))
        return;
    QPainter painter(&bitmap.image());
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(color.red(), color.green(), color.blue()), width, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF centre(0.5, 0.5); // the painter's pixel (x, y) spans x .. x + 1
    painter.drawLine(from + centre, to + centre);
}

} // namespace tv
