#pragma once
// What the two device frames share: the title, the finger picture and combo, the status line,
// the progress bar, the warning panel with its blink timer, the colour schemes and the sounds.

#include "FingerMark.h"
#include "ProgramEvents.h"
#include "SoundPlayer.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

class FingerFrameBase : public QFrame
{
    Q_OBJECT
public:
    explicit FingerFrameBase(const QStringList &fingerNames, QWidget *parent = nullptr);

    void SetFingerList(FingerMarkList *list) { FingerList = list; }
    void SetTakeHandler(FingerTakeHandler handler) { takeHandler = handler; }
    void SetWorkEndHandler(FingerWorkEndHandler handler) { workEndHandler = handler; }
    void SetUploadHandler(FingerUploadHandler handler) { uploadHandler = handler; }
    void SetMatchOKHandler(FingerMatchHandler handler) { matchOKHandler = handler; }
    void SetMatchFailHandler(FingerMatchHandler handler) { matchFailHandler = handler; }
    // A blank id keeps the athlete; a blank title keeps the title, which the title label shows.
    void SetAthleteID(const QString &athleteID);
    void SetFingerTitle(const QString &title);

    bool IsWorking() const { return Working; }
    int GetWorkType() const { return WorkType; }
    QString GetTitleText() const { return TitleText; }

    // The colour scheme of the work type (work type mod 5).
    static QString WorkStyleName(int workType);
    QString CurrentStyle() const { return styleName; }
    // The sounds come from the host program's folder.
    SoundPlayer *Sounds() { return &sounds; }

    QFrame *plFinger;
    QLabel *lbTitle;
    QLabel *myFingerPic;
    QLabel *lbFinger;
    QComboBox *cmbFinger;
    QLabel *Label_Do;
    QProgressBar *TrackBar;
    QFrame *ShowPanel_Match;
    QLabel *LbWarn1_Match;
    QLabel *LbWarn2_Match;
    QPushButton *LbStop_Match;
    ProgramTimer *Warn_Timer;

protected:
    // After the finger changed: a take fills a blank name and shows it in the combo, a
    // match shows it as the title.
    void ShowFinger();
    // Hands a take to the upload handler (-1 without one); an accepted take becomes the only
    // entry of the list. The device's code is also the finger type of the entry.
    int UploadTake(int code, const QString &fingerName, const QByteArray &templ, const QByteArray &image);
    void ApplyWorkStyle(int workType);
    // The warning after a failed match: shown with its stop button and blinking, one blink a
    // tick of the warning timer, hidden with its labels.
    void ShowWarningPanel();
    void BlinkWarning();
    void HideWarningPanel();
    void ShowPicture(const QImage &picture);
    void ClearPicture();
    // Starts a sound, stopping the one still playing.
    void PlaySound(const QString &name);
    void StopSound();
    // A warning panel of the layout: caption, text and its stop button.
    QFrame *MakeWarningPanel(const QString &name, const QString &text, QLabel **warn1, QLabel **warn2,
                             QPushButton **stop);

    bool DeviceChosen = false;
    bool Working = false;
    int WorkType = 0;
    QString AthleteID;
    QString FingerName;
    int FingerNo = 1;
    QString TitleText = QStringLiteral("采集指纹");
    QString LastAthleteID;
    QString LastFingerName;
    FingerMarkList *FingerList = nullptr;
    FingerTakeHandler takeHandler = nullptr;
    FingerWorkEndHandler workEndHandler = nullptr;
    FingerUploadHandler uploadHandler = nullptr;
    FingerMatchHandler matchOKHandler = nullptr;
    FingerMatchHandler matchFailHandler = nullptr;

private:
    SoundPlayer sounds;
    QString styleName;
};
