#pragma once
// The record's fingerprint group: takes, matches and takes from a picture run in the host's
// fingerprint module; a finger whose take fails its match is deleted again. The buttons stand in
// the window's photo column, whose picture shows a finger chosen in the finger picker.

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TAthletePageLink;
class TDM;

class TAthleteFingerprints final : public QObject
{
    Q_OBJECT

public:
    // The photo column's parts the fingerprints work with.
    struct Widgets
    {
        QPushButton *btnFinger1, *btnFinger2, *btnMatchFinger, *btnSetNoFinger;
        QAction *mFingerType;
        QComboBox *cmbFingers;
        QLabel *imgPhoto;
        QFrame *plBigImage;
        QPushButton *btnPhotoTake;
    };

    TAthleteFingerprints(TAthletePageLink &page, const Widgets &widgets, QObject *parent);
    // Binds the buttons, the picture menu's template item and the finger picker.
    void BindHandlers();

    void btnFinger1Click();
    void btnFinger2Click();
    void btnMatchFingerClick();
    void btnSetNoFingerClick();
    void mFingerTypeClick();
    void cmbFingersChange();
    void DeleteFingerAfterMatchFail(const QString &athleteID, const QString &fingerName);
    // What the module's callbacks do on this page (the callbacks queue them), until the page lets
    // the window go (FingerWorkLetGo): from then on they do nothing.
    void FingerWorkLetGo();
    void FingerWorkEnded();
    void TakenFingerMatchFailed(const QString &athleteID, const QString &fingerName);
    // A match started here passed: the result stays on screen until the user closes it.
    void FingerMatchPassed(const QString &athleteID, const QString &fingerName);
    // The athlete whose take this page started; a match failure deletes its finger once.
    QString FingerTakeAthleteID;

private:
    void actionsStartFinger(int kind, const QString &finger, const QString &picture);
    TDM &dm() const;

    TAthletePageLink &Page;
    Widgets W;
};
