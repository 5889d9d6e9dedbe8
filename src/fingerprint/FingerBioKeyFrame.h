#pragma once
// The frame of the fingerprint engine: takes a finger with two presses, makes a template from
// a stored picture, verifies a press against an athlete's templates and matches a press
// against the finger just taken.

#include "FingerFrameBase.h"
#include "finger/FingerDevices.h"

#include <memory>

class TFingerBioKey_Frame final : public FingerFrameBase
{
    Q_OBJECT
public:
    explicit TFingerBioKey_Frame(QWidget *parent = nullptr);
    ~TFingerBioKey_Frame() override;

    static QStringList FingerNames();
    // 1-20 by the hand or foot word and the finger word of the name; 0 when none fits.
    static int FingerNumberOf(const QString &name);

    void SetWorkType(int workType);
    void SetFinger(const QString &name, int number);
    void BeginTake(int fingerNo, const QString &athleteID, const QString &fingerName);
    void BeginTakeByImage(int fingerNo, const QString &picture, const QString &athleteID, const QString &fingerName);
    void BeginVerify(int engineVersion, const QString &athleteID);
    void BeginMatch(const QString &athleteID, const QString &fingerName);
    void StopWork();
    void CloseEngine();

    FingerEngineDevice *Engine() const { return ZKFPEngX1.get(); }
    bool IsWarningOn() const { return WarningOn; }
    bool IsEngineReady() const { return EngineReady; }
    QString GetMatchedFinger() const { return MatchedFinger; }

    QPushButton *btnStopFinger;
    QFrame *ShowPanel_Verify;
    QFrame *ShowPanel_Search;

    // Control events.
    void ZKFPEngX1FeatureInfo(int quality);
    void ZKFPEngX1ImageReceived();
    void ZKFPEngX1Capture(bool actionResult, const QByteArray &templ);
    void ZKFPEngX1CaptureToFile(bool actionResult);
    void ZKFPEngX1EnrollToFile(bool actionResult);
    // Own controls.
    void cmbFingerChange();
    void cmbFingerExit();
    void btnStopFingerClick();
    void LbStopWarningClick();
    void Warn_TimerTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void StartWork(int engineVersion, int workType);
    bool OpenEngine(int engineVersion);
    void ReleaseEngine();
    void CompleteWork();
    void FinishTake(const QByteArray &templ);
    void FinishImageTake(const QByteArray &templ);
    void MatchCaptured(bool verify, const QByteArray &captured);
    void ShowWarning();
    void HideWarning();

    std::unique_ptr<FingerEngineDevice> ZKFPEngX1;
    bool EngineReady = false;
    bool Matching = false;
    bool WarningOn = false;
    bool stopping = false;
    bool completing = false;
    QString MatchedFinger;
    int WarnLimit = 10;
    int WarnTicks = 0;
    int TemplateCache = 0;
};
