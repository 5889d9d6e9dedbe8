#pragma once
// Declaring, withdrawing, approving, rejecting and taking back registrations, and the decisions
// on requests: one flow, for the shown athlete or every checked item of the athlete list. The
// buttons stand in the window's function bar and in the request panels.

#include "AthleteActionRequests.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class TAthletePageLink;
class TDM;

class TAthleteApprovals final : public QObject
{
    Q_OBJECT

public:
    // The buttons, the rejection reasons' menu and the progress bar the window builds.
    struct Widgets
    {
        QPushButton *btnDeclare, *btnDeclareCancel, *btnApproveOK, *btnApproveFail, *btnApproveUndo;
        QPushButton *btnApproveOK2, *btnApproveFail2, *btnApproveCancel;
        // The school request panel's decisions: approve, modify, back, return, cancel.
        QPushButton *btnRequestApproveOK, *btnRequestApproveModify, *btnRequestApproveBack, *btnRequestApproveReturn,
            *btnRequestApproveCancel;
        QMenu *pmApproveFail;
        QProgressBar *ProgressBar1;
    };

    TAthleteApprovals(TAthletePageLink &page, const Widgets &widgets, QObject *parent);
    void BindHandlers();

    void btnDeclareClick();
    void btnDeclareCancelClick();
    void btnApproveOKClick();
    QMenu *btnApproveFailClick();
    void btnApproveUndoClick();
    // A rejection reason chosen in the reasons' menu.
    void mAgeErrorClick(QAction *action);
    void ExecuteApproveFail(const QString &reason);
    void btnApproveOK2Click();
    void btnApproveFail2Click();
    void btnApproveCancelClick();
    void SchoolRequestDecision(const QString &funcType);
    void RunApprovalAction(ApprovalAction action, const QString &remark = QString());

private:
    TDM &dm() const;

    TAthletePageLink &Page;
    Widgets W;
};
