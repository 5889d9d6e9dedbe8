#pragma once
// The animations the main and login windows use: a value that runs from a start to a stop
// value (backwards while Inverse is set) after an optional delay, and a layer that shows a
// picture turned about an axis in perspective.

#include "ProgramEvents.h"

#include <QObject>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

class TFloatAnimation final : public QObject
{
    Q_OBJECT

public:
    explicit TFloatAnimation(QObject *parent = nullptr);

    // Starts again from the beginning, after DelayMs.
    void Start();
    void Stop();
    bool Running() const;
    double CurrentValue() const { return current; }

    double StartValue = 0;
    double StopValue = 0;
    int DurationMs = 500;
    int DelayMs = 0;
    bool Inverse = false;
    bool Loop = false;
    bool AutoReverse = false;
    QEasingCurve Easing = QEasingCurve::Linear;
    // Above zero (linear only): the value moves in steps of this size, each on a timer tick of
    // its own, so a slow drift wakes the program only when it moves, not at the frame rate.
    double Step = 0;

signals:
    void Process(double value);
    void Finish();

private:
    void run();
    void step();

    ProgramTimer delayTimer;
    ProgramTimer stepTimer;
    int stepCount = 0; // steps from the start value to the stop value
    int stepIndex = 0; // steps taken in this cycle (there and back with AutoReverse)
    double stepFrom = 0;
    double stepTo = 0;
    QVariantAnimation animation;
    double current = 0;
};

// A picture turned about the X or Y axis, seen in perspective.
class TTurnLayer final : public QWidget
{
    Q_OBJECT

public:
    explicit TTurnLayer(QWidget *parent = nullptr);

    void SetPicture(const QPixmap &picture);
    void SetAngle(double degrees);
    double Angle() const { return angle; }
    Qt::Axis Axis = Qt::XAxis;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
    double angle = 0;
};
