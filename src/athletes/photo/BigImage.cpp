/*
 * Paints one picture centred in the widget, at the largest size that keeps its aspect, turned by
 * the set angle; the setters only store their value and ask for a repaint, and paintEvent works
 * out the geometry afresh.
 */
#include "BigImage.h"

#include <QPainter>

TBigImage::TBigImage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageBig"));
}

void TBigImage::SetPicture(const QPixmap &p)
{
    picture = p;
    update();
}

void TBigImage::Clear()
{
    picture = QPixmap();
    update();
}

void TBigImage::SetRotationAngle(int degrees)
{
    angle = degrees;
    update();
}

QRectF TBigImage::PictureRect() const
{
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return {};
    // A quarter turn swaps the room the picture has.
    const bool turned = angle % 180 != 0;
    // In a 400x300 widget an 800x400 picture gets 400x200 at angle 0; at 90 the room is 300x400,
    // so it gets 300x150 and covers 150x300 once turned.
    const QSizeF room = turned ? QSizeF(height(), width()) : QSizeF(width(), height());
    const QSizeF size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
}

void TBigImage::paintEvent(QPaintEvent *)
{
    const QRectF target = PictureRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}
