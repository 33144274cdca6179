#include "shell/pictures/RecentPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace tv {

// A colourful picture with soft shapes and clear edges, so that every pattern kind has
// something to show before the user opens a picture of their own.
QImage BuiltinStartPicture() {
    constexpr int W = 800, H = 600;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor(28, 60, 140));
    sky.setColorAt(0.55, QColor(240, 140, 60));
    sky.setColorAt(1.0, QColor(250, 215, 120));
    p.fillRect(image.rect(), sky);

    QRadialGradient sun(560, 250, 130);
    sun.setColorAt(0.0, QColor(255, 250, 210));
    sun.setColorAt(0.6, QColor(255, 200, 70));
    sun.setColorAt(1.0, QColor(255, 200, 70, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(560, 250), 130, 130);

    // Hills in three shades, each a smooth wave.
    const QColor hills[] = {QColor(40, 110, 90), QColor(30, 80, 70), QColor(20, 50, 50)};
    for (int k = 0; k < 3; ++k) {
        QPainterPath path(QPointF(0, H));
        for (int x = 0; x <= W; x += 10) {
            double y = 360 + 60 * k + 40 * std::sin((x + 150 * k) * std::numbers::pi / (260 - 40 * k));
            path.lineTo(x, y);
        }
        path.lineTo(W, H);
        path.closeSubpath();
        p.setBrush(hills[k]);
        p.drawPath(path);
    }

    // A row of bright discs over the hills.
    const QColor discs[] = {QColor(230, 50, 80), QColor(250, 210, 40), QColor(60, 180, 230),
                            QColor(150, 80, 200), QColor(250, 250, 250)};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(discs[i]);
        p.setPen(QPen(QColor(20, 20, 30), 4));
        p.drawEllipse(QPointF(110 + 140 * i, 120 + 30 * (i % 2)), 45, 45);
    }

    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(96);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 380, W, 200), Qt::AlignCenter, QStringLiteral("Tiravox"));
    p.end();
    return image;
}

} // namespace tv
