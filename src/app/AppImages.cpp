/*
 * Draws the two application pictures into square, transparent, antialiased pixmaps of the
 * requested side: a rounded blue tile with white centred text, and an orange fuel drop with a
 * darker outline. Every length is a fraction of the side, so any size gives the same shape.
 */
#include "app/AppImages.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QPixmap ProductLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    p.setPen(Qt::NoPen);
    // The corner radius is an eighth of the side, so a 64-pixel logo has 8-pixel corners.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    QFont font;
    font.setBold(true);
    // Integer division: a side of 64 gives 64 * 9 / 32 = 18-pixel text, and a side of 10 gives 90
    // / 32 = 2.
    font.setPixelSize(size * 9 / 32);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QStringLiteral("QDT4"));
    return pixmap;
}

QPixmap MeterPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A fuel drop.
    QPainterPath drop;
    const double w = size;
    // The point at (0.5, 0.05) is the drop's tip at top centre; the arc closes the bottom half,
    // and the cubic curves bring each side back to the tip.
    drop.moveTo(w * 0.5, w * 0.05);
    drop.cubicTo(w * 0.5, w * 0.05, w * 0.15, w * 0.5, w * 0.15, w * 0.65);
    drop.arcTo(QRectF(w * 0.15, w * 0.3, w * 0.7, w * 0.65), 180, 180);
    drop.cubicTo(w * 0.85, w * 0.5, w * 0.5, w * 0.05, w * 0.5, w * 0.05);
    p.setBrush(QColor(0xE0, 0x8A, 0x1E));
    // The outline width is a fortieth of the side, so an 80-pixel picture has a 2-pixel outline.
    p.setPen(QPen(QColor(0x80, 0x4A, 0x0A), size / 40.0));
    p.drawPath(drop);
    return pixmap;
}
