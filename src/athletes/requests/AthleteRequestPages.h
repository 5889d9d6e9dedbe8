#pragma once
// The athlete record's requests: the request button's two menus, the school business request
// panel and the registration change request panel, with submitting, withdrawing, the holiday
// stay and the return to training. The record shows a pending request in the same panels, and
// the approval decisions sit on their buttons; both stay with the record.

#include <QObject>
#include <QString>

class DateEdit;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteRequestPages final : public QObject
{
    Q_OBJECT

public:
    TAthleteRequestPages(TAthletePageLink &page, QObject *parent);
    // Builds the two request panels into the record column; the window places them.
    void BuildPanels(QWidget *info);
    // The change panel's title, value rows and score type caption, once the record's parts stand.
    void BuildChangeRows();
    // The request button's two menus, made where the window makes its record menus.
    void BuildMenus();
    // Binds the request button, the menus, the panels' fields and buttons.
    void BindHandlers();

    // The request rows' fields at least as wide as the values a record shows in them.
    void FitShownValues();

    // Opens the menu the record's work calls for (nullptr: none); it opens beside the button.
    QMenu *btnRequestClick();
    void pmRequestPopup();
    // School requests: the panel for one type, the holiday stay, submit, back to training.
    void OpenSchoolRequest(int type);
    void mStaySchoolClick();
    void btnRequestGoClick();
    void btnReturnSchoolClick();
    // Registration requests: the panel of one menu item (by object name), the two unit
    // changes sent at once, submit and withdrawal, the score type's ratio, the "√" shortcut.
    void OpenEnrollRequest(const QString &item);
    void mChangeUnitClick();
    void mChangeOldUnitClick();
    void btnRequestApplyingClick();
    void btnRequestUndoClick();
    void cmbEnrollRequestTypeEnter();
    void cmbEnrollRequestTypeChange();
    void edtOldDblClick();

    // Each panel keeps the type its opener set, so one panel never sends the other's.
    int SchoolRequestType = -1;
    int EnrollRequestType = -1;
    int VacationID = 0;
    // Set once the user entered the score type; a record load alone never fills the ratio.
    bool ScoreTypeEntered = false;

    // The school request panel.
    QFrame *plRequest = nullptr, *plRequestInfo = nullptr;
    QLabel *lbRequestTitle = nullptr, *lbRequestStatus = nullptr, *lbStartTime = nullptr, *lbEndTime = nullptr,
           *lbRequestType = nullptr, *lbRequestRemark = nullptr, *lbRequestTeam = nullptr;
    DateEdit *edtStartTime = nullptr, *edtEndTime = nullptr;
    QLineEdit *edtRequestRemark = nullptr, *edtRequestTeam = nullptr;
    QComboBox *cmbRequestType = nullptr;
    QPushButton *btnRequestGo = nullptr, *btnRequestApplying = nullptr, *btnRequestApproveOK = nullptr,
                *btnRequestApproveBack = nullptr, *btnRequestApproveModify = nullptr,
                *btnRequestApproveReturn = nullptr, *btnRequestApproveCancel = nullptr;
    // The registration change panel.
    QFrame *plRequest2 = nullptr, *plRequestInfo2 = nullptr, *plApproveButtons2 = nullptr;
    QLabel *lbOld = nullptr, *lbNew = nullptr, *lbYear = nullptr, *lbEnrollRequestType = nullptr,
           *lbRequestTitle3 = nullptr;
    QLineEdit *edtOld = nullptr, *edtNew = nullptr, *edtYear = nullptr;
    QComboBox *cmbEnrollRequestType = nullptr;
    QPushButton *btnApproveOK2 = nullptr, *btnApproveFail2 = nullptr, *btnApproveCancel = nullptr,
                *btnRequestUndo = nullptr;
    // The request button's menus.
    QMenu *pmRequest = nullptr, *pmRequest_Enroll = nullptr;
    QAction *mChangeUnit = nullptr, *mChangeOldUnit = nullptr;

private:
    void requestsSendEnroll(const QString &funcType, const QString &requestType, const QString &requestValue);
    TDM &dm() const;

    TAthletePageLink &Page;
};
