#pragma once
// The enlarged picture: drawn inside its own rectangle with its aspect kept (never stretched),
// turned by a set angle of 0, 90 or -90 degrees.

#include <QPixmap>
#include <QWidget>

class TBigImage final : public QWidget
{
public:
    explicit TBigImage(QWidget *parent = nullptr);

    void SetPicture(const QPixmap &picture);
    void Clear();
    const QPixmap &Picture() const { return picture; }
    void SetRotationAngle(int degrees);
    int RotationAngle() const { return angle; }
    // Where the picture is drawn, before turning: centred, aspect kept.
    QRectF PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
    int angle = 0;
};
