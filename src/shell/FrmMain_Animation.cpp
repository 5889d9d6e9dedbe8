/*
 * Runs a number from one value to another over time and paints a picture turned by an angle. Start
 * waits out the delay, then run picks one of two drivers: a timer moving in fixed steps, or Qt's
 * animation for eased or unstepped runs. Both report through Process and end with Finish, so
 * listeners need not know which one ran. The turn layer has no clock of its own and repaints
 * whenever it is given a picture or angle.
 */
#include "FrmMain_Animation.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

TFloatAnimation::TFloatAnimation(QObject *parent)
    : QObject(parent)
{
    delayTimer.setSingleShot(true);
    delayTimer.OnTimeout(this, &TFloatAnimation::run);
    stepTimer.OnTimeout(this, &TFloatAnimation::step);
    connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        current = value.toDouble();
        emit Process(current);
    });
    connect(&animation, &QVariantAnimation::finished, this, &TFloatAnimation::Finish);
}

void TFloatAnimation::Start()
{
    Stop();
    if (DelayMs > 0)
        delayTimer.start(DelayMs);
    else
        run();
}

void TFloatAnimation::Stop()
{
    delayTimer.stop();
    stepTimer.stop();
    // A stopped animation does not report a finish.
    animation.stop();
}

bool TFloatAnimation::Running() const
{
    return delayTimer.isActive() || stepTimer.isActive() || animation.state() == QAbstractAnimation::Running;
}

void TFloatAnimation::run()
{
    const double from = Inverse ? StopValue : StartValue;
    const double to = Inverse ? StartValue : StopValue;
    if (Step > 0 && Easing.type() == QEasingCurve::Linear && from != to) {
        stepFrom = from;
        stepTo = to;
        // Rounded up so a partial last step still counts: 0 to 90 by 20 gives 5 steps, and over
        // 500 ms a tick each 100 ms.
        stepCount = qMax(1, qCeil(qAbs(to - from) / Step));
        stepIndex = 0;
        current = from;
        emit Process(current);
        stepTimer.start(qMax(1, DurationMs / stepCount));
        return;
    }
    animation.setDuration(DurationMs);
    animation.setEasingCurve(Easing);
    // Key frames outlive a run; without clearing them, the midpoint of an earlier there-and-back
    // run would stay in a one-way run.
    animation.setKeyValues({});
    if (AutoReverse) {
        animation.setKeyValueAt(0.0, from);
        animation.setKeyValueAt(0.5, to);
        animation.setKeyValueAt(1.0, from);
        animation.setDuration(DurationMs * 2);
    } else {
        animation.setStartValue(from);
        animation.setEndValue(to);
    }
    animation.setLoopCount(Loop ? -1 : 1);
    current = from;
    emit Process(current);
    animation.start();
}

void TFloatAnimation::step()
{
    ++stepIndex;
    const int cycle = AutoReverse ? 2 * stepCount : stepCount;
    // Past the far end the count runs backwards: with 5 steps and a cycle of 10, tick 7 stands at
    // step 3.
    const int along = stepIndex <= stepCount ? stepIndex : cycle - stepIndex;
    const double direction = stepTo > stepFrom ? 1 : -1;
    // The far end is set exactly, as 5 steps of 20 would overshoot 90.
    current = along >= stepCount ? stepTo : stepFrom + direction * Step * along;
    emit Process(current);
    if (stepIndex < cycle)
        return;
    if (Loop) {
        stepIndex = 0;
        return;
    }
    stepTimer.stop();
    emit Finish();
}

TTurnLayer::TTurnLayer(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTurnLayer::SetPicture(const QPixmap &value)
{
    picture = value;
    update();
}

void TTurnLayer::SetAngle(double degrees)
{
    angle = degrees;
    update();
}

void TTurnLayer::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = picture.deviceIndependentSize();
    QTransform turn;
    // Applied to the picture from the last call up: its centre moves to the origin, turns there,
    // then goes to the widget's centre.
    turn.translate(width() / 2.0, height() / 2.0);
    turn.rotate(angle, Axis);
    turn.translate(-size.width() / 2.0, -size.height() / 2.0);
    painter.setTransform(turn);
    painter.drawPixmap(QPointF(0, 0), picture);
}
