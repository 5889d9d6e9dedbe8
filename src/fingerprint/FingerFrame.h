#pragma once
// The frame of the polled fingerprint sensor: takes one finger and matches presses against
// the athlete's templates, each polled every 300 ms.

#include "FingerFrameBase.h"
#include "finger/FingerDevices.h"

#include <memory>

class TFinger_Frame final : public FingerFrameBase
{
    Q_OBJECT
public:
    explicit TFinger_Frame(QWidget *parent = nullptr);
    ~TFinger_Frame() override;

    static QStringList FingerNames();
    // The 0-100 score of the sensor's raw quality figure.
    static int QualityScore(int raw);

    void SetWorkType(int workType);
    void SetFinger(const QString &name, int number);
    void BeginMatch(const QString &athleteID, const QString &fingerName);
    void StartWork(int workType);
    void StopWork(bool clearPicture);

    FingerSensorDevice *Sensor() const { return YA202.get(); }
    int GetRejectCount() const { return RejectCount; }

    ProgramTimer *Take_Timer;
    ProgramTimer *Match_Timer;

    void Take_TimerTimer();
    void Match_TimerTimer();
    void cmbFingerChange();
    void LbStopWarningClick();
    void Warn_TimerTimer();

private:
    // One tick's capture; the extracted template, or 0 when the tick ends without one.
    int CaptureStep();
    bool RejectCapture(int image);
    void FinishMatch(bool passed, int captured);
    void ShowWarning();
    ProgramTimer *WorkTimer() const;

    ProgramTimer *retakePause;
    ProgramTimer *passPause;
    int passedCapture = 0;

    std::unique_ptr<FingerSensorDevice> YA202;
    bool AwaitPress = false;
    int ShownImage = 0;
    int CandidateTemplate = 0;
    int RejectCount = 0;
    int QualityThreshold = 30;
    int MatchThreshold = 650;
    bool sensorOpen = false;
    QImage shownPicture;
};
