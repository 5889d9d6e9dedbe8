#pragma once
// The athlete record's ID card and campus card: readings through the card frame, the check of a
// typed ID number, the card picture's menu and the campus card number. The window makes the
// card parts where it lays out the photo column and the menus; the topic keeps them.

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;
class TIDCard_Frame;

class TAthleteIdCards final : public QObject
{
    Q_OBJECT

public:
    // The record page's parts the card code reads or enables: the name, the ID number, the
    // unit, the save button, and the photo column the campus card sits in.
    struct Widgets
    {
        QLineEdit *edtName_Athlete, *edtIDCard_Athlete;
        QComboBox *cmbUnit_Athlete;
        QPushButton *btnSave_Athlete;
        QWidget *plImage;
    };

    TAthleteIdCards(TAthletePageLink &page, const Widgets &widgets, QObject *parent);
    // Attaches the card reader; what it registers, links or declares is listed or shown again.
    void AttachReader();
    // Binds the buttons, the ID number's field, the card picture and its menu.
    void BindHandlers();

    void btnStartIDCardClick();
    void btnIDCardQueryClick();
    void edtIDCard_AthleteEnter();
    void edtIDCard_AthleteChangeTracking();
    void edtIDCard_AthleteExit();
    QMenu *myIDCardFrameImage2DblClick();
    void mDeleteIDCardClick();
    void mSyncIDCardNameClick();
    void mSyncIDCardGenderClick();
    void btnStartCardClick();
    void edtSchoolCardNoKeyUp(int key);
    void btnDeleteCardClick();
    // The photo column keeps the campus card within its width.
    void plImageResize();

    // The typed number: entered since the record was cleared, and changed since then.
    bool IDCardEntered = false, IDCardChanged = false;

    TIDCard_Frame *myIDCardFrame = nullptr;
    QPushButton *btnIDCardQuery = nullptr, *btnStartIDCard = nullptr, *btnStartCard = nullptr, *btnDeleteCard = nullptr;
    QFrame *plSchoolCard = nullptr;
    QLineEdit *edtSchoolCardNo = nullptr;
    QMenu *pmIDCardFunc = nullptr;
    QAction *mSyncIDCardName = nullptr, *mSyncIDCardGender = nullptr, *mDeleteIDCard = nullptr;

private:
    // A card's write went in for the athlete: the record is shown again from the service (changed:
    // as after a change), once the window's gate lets what it shows go. One reading asks once.
    void showAfterCard(const QString &athleteID, bool changed);
    void actionsSyncFromCard(const QString &funcType, const QString &value, const QString &remark);
    void actionsSetCampusCard(const QString &card);
    TDM &dm() const;

    TAthletePageLink &Page;
    Widgets W;
    // Where the pointer was over the card picture; the menu opens there.
    int MouseX = 0, MouseY = 0;
    // The athlete whose typed record the user kept during this reading.
    QString KeptAthleteID;
};
