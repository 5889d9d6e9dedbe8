// Declaring, withdrawing, approving, rejecting and taking back registrations, and the
// decisions on requests: one flow, for the shown athlete or every checked list item.
#include "AthleteApprovals.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "Interface_Function.h"
#include "ListItemData.h"
#include "PageRun.h"
#include "UrlPath.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Blank or non-numeric text counts as 0, so callers cannot tell a missing value from a real 0.
int IntValue(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The enrolment type a declaration reply gives, or the item's own when the reply has no row.
int EnrollTypeAfter(TDM &d, const ApprovalMember &member, const JsonPtr &reply, QListWidgetItem *item)
{
    // Read up front as the fallback for an action that does not use the reply and for a reply
    // without rows.
    const int own = IntValue(ItemValue(item, QStringLiteral("enrolltype")));
    if (!member.enrollTypeFromReply)
        return own;
    QString message;
    const JsonPtr rows = d.GetDataRows(reply, message);
    if (!rows || !rows->is_array() || rows->empty())
        return own;
    // Once a row exists its value wins: one that is not a number gives 0, not the item's own type.
    return IntValue(TDM::ReadArrayText(rows, 0, QStringLiteral("enrolltype")));
}

// The item's new state, written into it; empty for a decision without one.
QString WriteStatus(TDM &d, const ApprovalMember &member, const JsonPtr &reply, QListWidgetItem *item)
{
    // Tests for a negative status, not for zero, because Withdraw writes 0.
    if (!item || member.newStatus < 0)
        return QString();
    // The item's data is read, changed in one key and stored back whole, so its other values
    // survive.
    Json data = ItemJson(item);
    data["statusint"] = ToUtf8(QString::number(member.newStatus));
    SetItemJson(item, data);
    const QString status = TDM::AthleteStatusText(IntValue(ItemValue(item, QStringLiteral("athletetype"))),
                                                  EnrollTypeAfter(d, member, reply, item), member.newStatus);
    // The visible row text is rebuilt from the name and the new status, since changing the stored
    // data alone would not alter it.
    item->setText(ItemValue(item, QStringLiteral("name")) + QStringLiteral("\t\t") + status);
    return status;
}

} // namespace

// Keeps a reference to the page and a copy of the widget pointers, so both must outlive this
// object. No button reacts until BindHandlers has run.
TAthleteApprovals::TAthleteApprovals(TAthletePageLink &page, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , Page(page)
    , W(widgets)
{}

TDM &TAthleteApprovals::dm() const
{
    return Page.PageDM();
}

// Call it once, after the buttons exist: a second call would connect each button again and one
// click would run its action twice. The rejection reasons' menu is not connected here; its choice
// comes in through mAgeErrorClick.
void TAthleteApprovals::BindHandlers()
{
    connect(W.btnDeclare, &QPushButton::clicked, this, [this] { btnDeclareClick(); });
    connect(W.btnDeclareCancel, &QPushButton::clicked, this, [this] { btnDeclareCancelClick(); });
    connect(W.btnApproveOK, &QPushButton::clicked, this, [this] { btnApproveOKClick(); });
    connect(W.btnApproveFail, &QPushButton::clicked, this, [this] { btnApproveFailClick(); });
    connect(W.btnApproveUndo, &QPushButton::clicked, this, [this] { btnApproveUndoClick(); });
    connect(W.btnApproveOK2, &QPushButton::clicked, this, [this] { btnApproveOK2Click(); });
    connect(W.btnApproveFail2, &QPushButton::clicked, this, [this] { btnApproveFail2Click(); });
    connect(W.btnApproveCancel, &QPushButton::clicked, this, [this] { btnApproveCancelClick(); });
    const std::pair<QPushButton *, const char *> decisions[] = {{W.btnRequestApproveOK, "1"},
                                                                {W.btnRequestApproveModify, "2"},
                                                                {W.btnRequestApproveBack, "3"},
                                                                {W.btnRequestApproveReturn, "4"},
                                                                {W.btnRequestApproveCancel, "8"}};
    for (const auto &[button, code] : decisions) {
        // Captured by value, so each button's handler keeps its own code after the loop has ended.
        const QString funcType = QString::fromLatin1(code);
        connect(button, &QPushButton::clicked, this, [this, funcType] { SchoolRequestDecision(funcType); });
    }
}

// Ticked items make a batch, with a question first and a progress bar; with none ticked the action
// goes to the shown record without a question. The action's member supplies all that differs
// between the eight actions.
void TAthleteApprovals::RunApprovalAction(ApprovalAction action, const QString &remark)
{
    const ApprovalMember member = ApprovalMemberOf(action);
    TDM &d = dm();
    QListWidget *list = Page.ItemList();
    QList<QListWidgetItem *> checked;
    // Ticks count only while the list is in check mode and not in print selection. Otherwise the
    // collection stays empty and the shown record is meant.
    if (Page.ListCheckMark() && !Page.PrintSelectionMark())
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
                checked << item;
        }

    if (checked.isEmpty()) {
        // The shown record's button acts on it, chosen in the list or not (an athlete's own
        // record has no list row).
        if (Page.ShownAthleteID().isEmpty() || !Page.ShownRecordMayBeReadAgain())
            return;
        // The pass is fetched before the request body is built, because the body reads it from
        // FunctionPass.
        d.GetFunctionPass();
        // A copy, because the page may show another athlete by the time the reply is handled; the
        // status is shown below only if this id is still the one on the page.
        const QString athlete = Page.ShownAthleteID();
        const WriteSubject subject(member.verb + Page.ShownAthleteName());
        const JsonPtr reply = d.CallInterface(member.interfaceName, UrlPath({d.StaffID}),
                                              ApprovalRequest(member, d.OrgID, athlete, remark, d.FunctionPass));
        if (!reply) {
            d.ShowMessage(d.FailureText(member.verb));
            return;
        }
        // The shown athlete's item, which the selection need not be.
        QString status;
        // The row is looked up by id. If the list has none for this athlete, status stays empty
        // and the status correction below is skipped.
        for (int i = 0; i < list->count(); ++i)
            if (ItemValue(list->item(i), QStringLiteral("athleteid")) == athlete) {
                status = WriteStatus(d, member, reply, list->item(i));
                break;
            }
        Page.ShowChangedRecord(athlete);
        // A record read back before the service shows the decision keeps the state its row has.
        if (!status.isEmpty() && Page.ShownAthleteID() == athlete && Page.ShownRecordStatus() != member.newStatus)
            Page.ShowRecordStatus(member.newStatus, status);
        return;
    }

    // 6 is the Yes answer; any other answer leaves before a pass is fetched or a request sent.
    if (d.ConfirmYesNo(member.confirmation) != 6)
        return;
    // Members without passPerRequest share this one pass over the batch; the others fetch a new
    // one inside the loop before each request.
    if (!member.passPerRequest)
        d.GetFunctionPass();
    W.ProgressBar1->setRange(0, static_cast<int>(checked.size()));
    W.ProgressBar1->setValue(0);
    W.ProgressBar1->show();
    // The items are touched only while the run is live: a log-out empties the list. The list is
    // greyed with the page and drawn so: its clicks and ticks are dropped meanwhile.
    TPageRun run(list, d);
    // Names are collected before the first request, while the items are certain to exist.
    QStringList names;
    for (const QListWidgetItem *item : std::as_const(checked))
        names << ItemValue(item, QStringLiteral("name"));
    RunWords words{member.verb, QStringLiteral("名运动员"), false, QString()};
    // "未审核通过9名运动员" would read as nine refused: they were not reached.
    words.notReached = QStringLiteral("未处理");
    run.SetWords(words);
    run.ExpectNames(names);
    for (int i = 0; i < checked.size(); ++i) {
        QListWidgetItem *item = checked[i];
        if (!run.GoOn())
            break;
        if (member.passPerRequest)
            d.GetFunctionPass();
        const WriteSubject subject(member.verb + ItemValue(item, QStringLiteral("name")));
        // Staff and organisation come from the run, not from the data module as in the single
        // case, so the whole batch uses one source for them.
        const JsonPtr reply = d.CallInterface(
            member.interfaceName, UrlPath({run.StaffID()}),
            ApprovalRequest(member, run.OrgID(), ItemValue(item, QStringLiteral("athleteid")), remark, d.FunctionPass));
        // The result is counted before the run is checked again, so a request that was answered
        // enters the tally even if the run ended meanwhile.
        if (reply)
            run.Tally().Went(i);
        else
            run.Tally().Failed(i);
        // From here on the item is touched again, and its pointer may be dead once the run is no
        // longer live.
        if (!run.Live())
            break;
        if (reply)
            WriteStatus(d, member, reply, item);
        else
            d.ShowMessage(ItemValue(item, QStringLiteral("name")) +
                          d.FailedOrUnknown(member.verb, member.failurePrefix) + d.GetLastMessage());
        // Cleared after a failure as well as a success, so ticks remain only on items the loop did
        // not finish. With five ticked and a stop before the fourth, three are cleared, two stay
        // ticked and the bar stands at 3.
        item->setCheckState(Qt::Unchecked);
        W.ProgressBar1->setValue(W.ProgressBar1->value() + 1);
    }
    // Reached after an early break too, so a stopped batch is also closed and its bar hidden.
    run.Finish();
    W.ProgressBar1->hide();
}

void TAthleteApprovals::btnDeclareClick()
{
    RunApprovalAction(ApprovalAction::Declare);
}

void TAthleteApprovals::btnDeclareCancelClick()
{
    RunApprovalAction(ApprovalAction::Withdraw);
}

void TAthleteApprovals::btnApproveOKClick()
{
    RunApprovalAction(ApprovalAction::Approve);
}

void TAthleteApprovals::btnApproveUndoClick()
{
    RunApprovalAction(ApprovalAction::TakeBack);
}

// Sends nothing itself: it opens the reasons' menu, and the chosen reason starts the rejection.
// The menu needs a shown athlete even when the reason is meant for ticked items; without one the
// result is null.
QMenu *TAthleteApprovals::btnApproveFailClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return nullptr;
    return Page.PopupRowMenu(W.pmApproveFail, W.btnApproveFail->mapToGlobal(QPoint(40, 20)));
}

// The menu entry's caption is itself the remark sent to the service, so rewording an entry changes
// what is sent.
void TAthleteApprovals::mAgeErrorClick(QAction *action)
{
    if (action)
        ExecuteApproveFail(action->text());
}

// One reason serves the whole batch: the same text goes out with each ticked athlete.
void TAthleteApprovals::ExecuteApproveFail(const QString &reason)
{
    RunApprovalAction(ApprovalAction::Reject, reason);
}

void TAthleteApprovals::btnApproveOK2Click()
{
    RunApprovalAction(ApprovalAction::RequestApprove);
}

// Unlike the registration's rejection this asks for no reason; the remark key is sent empty.
void TAthleteApprovals::btnApproveFail2Click()
{
    RunApprovalAction(ApprovalAction::RequestReject);
}

void TAthleteApprovals::btnApproveCancelClick()
{
    RunApprovalAction(ApprovalAction::RequestCancel);
}

// Acts on the shown record's request only: it ignores ticked items, asks no confirmation and
// writes no status into the list.
void TAthleteApprovals::SchoolRequestDecision(const QString &funcType)
{
    // Without a pending request there is nothing to decide (never a request id of 0).
    if (Page.ShownAthleteID().isEmpty() || Page.ShownRequestID() <= 0)
        return;
    // Asked before sending, because a successful decision reads the record again and would replace
    // what has been typed into it.
    if (!Page.ShownRecordMayBeReadAgain())
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    // Any reply counts as success and reloads the record; a null one leaves the page as it is and
    // shows the failure text.
    if (d.CallInterface(
            QStringLiteral("APP_School_Approve_Func"), UrlPath({d.StaffID}),
            SchoolDecisionRequest(d.OrgID, Page.ShownAthleteID(), funcType, Page.ShownRequestID(), d.FunctionPass)))
        Page.ShowChangedRecord(Page.ShownAthleteID());
    else
        d.ShowMessage(d.FailureText(QStringLiteral("审核业务申请")));
}
