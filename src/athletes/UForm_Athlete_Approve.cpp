// Declaring, withdrawing, approving, rejecting and taking back registrations, and the
// decisions on requests: one flow, for the shown athlete or every checked list item.
#include "DataModule.h"
#include "ListItemData.h"
#include "UForm_Athlete.h"
#include "UrlPath.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Text that is no integer counts as 0: " 12 " gives 12, while "" and "abc" both give 0. Callers
// therefore cannot tell a missing value from a real zero.
int IntValue(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The enrolment type a declaration reply gives, or the item's own when the reply has no row.
int EnrollTypeAfter(TDM &d, const ApprovalMember &member, const JsonPtr &reply, QListWidgetItem *item)
{
    // Read first because it is the fallback in two cases: the action does not take the type from
    // the reply, or the reply holds no usable row.
    const int own = IntValue(ItemValue(item, QStringLiteral("enrolltype")));
    if (!member.enrollTypeFromReply)
        return own;
    QString message;
    const JsonPtr rows = d.GetDataRows(reply, message);
    if (!rows || !rows->is_array() || rows->empty())
        return own;
    // Only the first row counts. If its enrolment type is not a number the result is 0, not the
    // item's own type.
    return IntValue(TDM::ReadArrayText(rows, 0, QStringLiteral("enrolltype")));
}

// Updates one list row after a successful call. A negative newStatus marks an action that leaves
// the row's status alone, so neither data nor text changes.
void WriteStatus(TDM &d, const ApprovalMember &member, const JsonPtr &reply, QListWidgetItem *item)
{
    if (!item || member.newStatus < 0)
        return;
    // The whole record is read, changed in one field and written back, which keeps the item's
    // other values. The status is stored as text, so 3 becomes "3".
    Json data = ItemJson(item);
    data["statusint"] = ToUtf8(QString::number(member.newStatus));
    SetItemJson(item, data);
    const QString status = TDM::AthleteStatusText(IntValue(ItemValue(item, QStringLiteral("athletetype"))),
                                                  EnrollTypeAfter(d, member, reply, item), member.newStatus);
    // The visible text is the name, two tabs and the status wording, rebuilt in full so that no
    // old status remains.
    item->setText(ItemValue(item, QStringLiteral("name")) + QStringLiteral("\t\t") + status);
}

} // namespace

// Runs one action in one of two ways. With no checked rows it acts on the shown athlete, without a
// confirmation here, and reloads the record. With checked rows it asks once, then sends one
// request per row and leaves the shown athlete out unless it is checked too.
void TFrmAthlete::RunApprovalAction(ApprovalAction action, const QString &remark)
{
    const ApprovalMember member = ApprovalMemberOf(action);
    TDM &d = dm();
    QList<QListWidgetItem *> checked;
    // Checks made while PrintSelectMode is on are not taken as a choice for approval, so the
    // action then falls back to the shown athlete.
    if (ListCheckMode && !PrintSelectMode)
        for (int i = 0; i < ListAthletes->count(); ++i) {
            QListWidgetItem *item = ListAthletes->item(i);
            if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
                checked << item;
        }

    if (checked.isEmpty()) {
        if (CurrentAthleteID.isEmpty() || !ListAthletes->currentItem())
            return;
        // Must precede the request, which reads d.FunctionPass while it is being built.
        d.GetFunctionPass();
        // A copy keeps the request, the row lookup and the reload on the same athlete, even if
        // CurrentAthleteID changes during the call.
        const QString athlete = CurrentAthleteID;
        const JsonPtr reply = d.CallInterface(member.interfaceName, UrlPath({d.StaffID}),
                                              ApprovalRequest(member, d.OrgID, athlete, remark, d.FunctionPass));
        if (!reply) {
            d.ShowMessage(d.GetLastMessage());
            return;
        }
        // The shown athlete's item, which the selection need not be.
        for (int i = 0; i < ListAthletes->count(); ++i)
            if (ItemValue(ListAthletes->item(i), QStringLiteral("athleteid")) == athlete) {
                WriteStatus(d, member, reply, ListAthletes->item(i));
                break;
            }
        ShowAthleteInfo(athlete);
        return;
    }

    // Only the answer 6 goes on; with any other, nothing is sent and the checks stay set.
    if (d.ConfirmYesNo(member.confirmation) != 6)
        return;
    // The action decides how passes are used: either one is fetched here and shared by the whole
    // batch, or a new one is fetched before each request in the loop.
    if (!member.passPerRequest)
        d.GetFunctionPass();
    // The list stays disabled and unpainted while the loop holds pointers to its items. The loop
    // has no early exit, so the lines after it always restore both; a return added inside would
    // leave the list frozen.
    ListAthletes->setEnabled(false);
    ListAthletes->setUpdatesEnabled(false);
    ProgressBar1->setRange(0, static_cast<int>(checked.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    for (QListWidgetItem *item : checked) {
        if (member.passPerRequest)
            d.GetFunctionPass();
        const JsonPtr reply = d.CallInterface(
            member.interfaceName, UrlPath({d.StaffID}),
            ApprovalRequest(member, d.OrgID, ItemValue(item, QStringLiteral("athleteid")), remark, d.FunctionPass));
        // A failed row shows its message and the batch carries on with the next one, so a run can
        // end partly done.
        if (reply)
            WriteStatus(d, member, reply, item);
        else
            d.ShowMessage(ItemValue(item, QStringLiteral("name")) + member.failurePrefix + d.GetLastMessage());
        // Unchecked after failure as well as success, so a retry needs the failed rows checked
        // again. The bar also counts both: with 3 checked rows it reaches 3 whatever the replies
        // were.
        item->setCheckState(Qt::Unchecked);
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    ProgressBar1->hide();
    ListAthletes->setUpdatesEnabled(true);
    ListAthletes->setEnabled(true);
}

void TFrmAthlete::btnDeclareClick()
{
    RunApprovalAction(ApprovalAction::Declare);
}

void TFrmAthlete::btnDeclareCancelClick()
{
    RunApprovalAction(ApprovalAction::Withdraw);
}

void TFrmAthlete::btnApproveOKClick()
{
    RunApprovalAction(ApprovalAction::Approve);
}

void TFrmAthlete::btnApproveUndoClick()
{
    RunApprovalAction(ApprovalAction::TakeBack);
}

// Sends nothing itself; it only offers the reasons. Returns null when no athlete is shown,
// otherwise the menu it opened.
QMenu *TFrmAthlete::btnApproveFailClick()
{
    if (CurrentAthleteID.isEmpty())
        return nullptr;
    LastPopupMenu = pmApproveFail;
    LastPopupPosition = btnApproveFail->mapToGlobal(QPoint(40, 20));
    pmApproveFail->popup(LastPopupPosition);
    return pmApproveFail;
}

// The action's visible text is sent as the remark, so rewording a menu entry changes the reason
// that goes to the service.
void TFrmAthlete::mAgeErrorClick(QAction *action)
{
    if (action)
        ExecuteApproveFail(action->text());
}

void TFrmAthlete::ExecuteApproveFail(const QString &reason)
{
    RunApprovalAction(ApprovalAction::Reject, reason);
}

// The request decisions share the flow above, so checked rows turn them into a batch too.
void TFrmAthlete::btnApproveOK2Click()
{
    RunApprovalAction(ApprovalAction::RequestApprove);
}

void TFrmAthlete::btnApproveFail2Click()
{
    RunApprovalAction(ApprovalAction::RequestReject);
}

void TFrmAthlete::btnApproveCancelClick()
{
    RunApprovalAction(ApprovalAction::RequestCancel);
}

// Works on the shown athlete alone and ignores checked rows. funcType is passed on unchanged; a
// reply reloads the record, and a failed call shows the message and leaves the display as it was.
void TFrmAthlete::SchoolRequestDecision(const QString &funcType)
{
    // Without a pending request there is nothing to decide (never a request id of 0).
    if (CurrentAthleteID.isEmpty() || CurrentRequestID <= 0)
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    if (d.CallInterface(QStringLiteral("APP_School_Approve_Func"), UrlPath({d.StaffID}),
                        SchoolDecisionRequest(d.OrgID, CurrentAthleteID, funcType, CurrentRequestID, d.FunctionPass)))
        ShowAthleteInfo(CurrentAthleteID);
    else
        d.ShowMessage(d.GetLastMessage());
}
