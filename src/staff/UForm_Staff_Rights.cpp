// Commands on the record shown (declare, withdraw, school unlink, password reset), its
// authorisation period and group, and its rights lists: sports, second-level declare units, games.
#include "ShownEntries.h"
#include "UForm_Staff.h"

#include "AppSettings.h"
#include "DataModule.h"
#include "StaffInterfaces.h"
#include "StaffLinkedWidgets.h"
#include "StaffRightsRequests.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

namespace {

// Copies the pass at the moment of the call, so a caller must load dm->FunctionPass first.
// UserStaffID is passed apart from CurrentStaffID, the person whose record is changed.
RightsHead HeadOf(const TFrmStaff &page)
{
    TDM *dm = DM();
    return {dm->OrgID, page.UserStaffID, dm->FunctionPass};
}

// A change request: the answer's message when it fails.
bool Sent(const JsonPtr &reply)
{
    // A null reply is the failure. Callers reload or mark entries as saved only on true, so after
    // a failed request the page keeps what it showed.
    if (!reply)
        DM()->ShowMessage(DM()->FailureText(QStringLiteral("设置权限")));
    return bool(reply);
}

bool Confirmed(const QString &question)
{
    // 6 is the answer that means yes; any other counts as no.
    return DM()->ConfirmYesNo(question) == 6;
}

bool IsEnter(int key)
{
    // Qt gives the main Enter key and the keypad's different codes, so both are tested.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ==== record commands ===========================================================================

// Declaring and withdrawing are sent at once, without a question, and show the record again.
static void SendDeclaration(TFrmStaff &page, const QString &interfaceName)
{
    // Asked before sending, because a success reads the record again and would go over what the
    // user has typed into it. If the user refuses, nothing is sent.
    if (page.CurrentStaffID.isEmpty() || !page.ShownRecordMayBeReadAgain())
        return;
    TDM *dm = DM();
    if (Sent(dm->CallInterfaceAnonGet(
            interfaceName, StaffRights::DeclareUrlPart(dm->UserID, dm->StaffID, dm->OrgID, page.CurrentStaffID))))
        page.ShowStaffRecord(page.CurrentStaffID);
}

// Declaring and withdrawing differ only in the interface name; the checks, the parameters and the
// reload are shared.
void TFrmStaff::btnDeclareClick()
{
    SendDeclaration(*this, StaffIf::Declare);
}

void TFrmStaff::btnDeclareCancelClick()
{
    SendDeclaration(*this, StaffIf::DeclareUndo);
}

void TFrmStaff::btnSchoolCancelClick()
{
    if (CurrentStaffID.isEmpty())
        return;
    if (!Confirmed(QStringLiteral(
            "继续操作将解除该用户与体校的关联！\r\r与体校的关联解除以后不可恢复，请谨慎操作！\r\r是否继续操作？")))
        return;
    // Comes after the question but before the request: once the link is dissolved the record has
    // to be read again, so this must be settled while nothing has been sent.
    if (!ShownRecordMayBeReadAgain())
        return;
    TDM *dm = DM();
    // Loaded before the URL part is built, since that carries the pass.
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    if (Sent(dm->CallInterfaceGet(
            StaffIf::SchoolCancel,
            StaffRights::SchoolCancelUrlPart(dm->OrgID, CurrentStaffID, UserStaffID, dm->FunctionPass))))
        ShowStaffRecord(CurrentStaffID);
}

void TFrmStaff::btnInitPasswordClick()
{
    // Both ids are needed: the request carries the two of them, and the question and the final
    // message name the account by its user id.
    if (CurrentStaffID.isEmpty() || CurrentUserID.isEmpty())
        return;
    TDM *dm = DM();
    if (!Confirmed(StaffRights::InitPasswordQuestion(CurrentUserID)))
        return;
    // The administrator account lives in the settings file, never in the code.
    const AppSettings &settings = AppSettings::Instance();
    const QString adminUser = settings.Value(QStringLiteral("Admin"), QStringLiteral("ResetAdminUserID"));
    const QString adminPassword = settings.Value(QStringLiteral("Admin"), QStringLiteral("ResetAdminPassword"));
    // Either one missing ends the reset before anything is sent, with a message saying where to
    // set them.
    if (adminUser.isEmpty() || adminPassword.isEmpty()) {
        dm->ShowMessage(QStringLiteral("没有设置重置密码的管理账号，无法重置密码！\r\r请在程序设置文件中设置后再试。"));
        return;
    }
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply =
        dm->CallCentralAnon(StaffIf::InitPassword, QString(),
                            StaffRights::InitPasswordBody({dm->OrgID, CurrentStaffID, CurrentUserID, adminUser,
                                                           adminPassword, dm->FunctionPass}));
    // After a failure Sent has shown its message, so no new password is announced.
    if (!Sent(reply))
        return;
    QString message;
    // Shown once and kept nowhere.
    dm->ShowMessage(StaffRights::InitPasswordMessage(
        CurrentUserID, dm->GetFirstRowText(reply, QStringLiteral("newpassword"), message)));
}

void TFrmStaff::cmbSport_StaffDblClick()
{
    cmbSport_Staff->setCurrentIndex(-1);
}

// ==== authorisation period and group =============================================================

void TFrmStaff::sendPeriod()
{
    // Both fields are carried whichever was edited, because the request sends start and end
    // together. The two objects live to the end of the method and so span the request.
    const ShownEntries::Carrying start = Entries.Carries(edtStartTime_Impower);
    const ShownEntries::Carrying end = Entries.Carries(edtEndTime_Impower);
    TDM *dm = DM();
    dm->FunctionPass = dm->GetFunctionPass();
    // What went is the service's now: it is nothing to ask about when the record is let go.
    if (Sent(dm->CallInterface(StaffIf::StaffModify, UrlPath({dm->StaffID}),
                               StaffRights::PeriodBody(dm->OrgID, dm->StaffID, CurrentStaffID, dm->FunctionPass,
                                                       TrimText(edtStartTime_Impower->text()),
                                                       TrimText(edtEndTime_Impower->text()))))) {
        Entries.Saved(edtStartTime_Impower);
        Entries.Saved(edtEndTime_Impower);
    }
}

void TFrmStaff::edtStartTime_ImpowerDblClick()
{
    if (!RequireShownPerson())
        return;
    // Only the start is replaced; the end goes out as it stands in its field.
    edtStartTime_Impower->setText(StaffRights::PeriodTimeText(Clock()));
    sendPeriod();
}

void TFrmStaff::edtEndTime_ImpowerDblClick()
{
    if (!RequireShownPerson())
        return;
    // Four hours in seconds, 4 * 3600 = 14400: double-clicked at 09:00, the end becomes 13:00.
    edtEndTime_Impower->setText(StaffRights::PeriodTimeText(Clock().addSecs(4 * 3600)));
    sendPeriod();
}

void TFrmStaff::edtEndTime_ImpowerKeyUp(int key)
{
    // The key is tested first, so ordinary typing doesn't reach RequireShownPerson; only Enter
    // sends.
    if (IsEnter(key) && RequireShownPerson())
        sendPeriod();
}

void TFrmStaff::cmbStaff_GroupNoClosePopup()
{
    const ShownEntries::Carrying carried = Entries.Carries(cmbStaff_GroupNo);
    // The position in the list is itself the group number sent: the third item goes out as 2.
    // Reordering the items would change what is stored.
    const int group = cmbStaff_GroupNo->currentIndex();
    if (group < 0)
        return;
    if (!RequireShownPerson()) {
        // With no person shown the choice belongs to nobody, so the box goes back to empty.
        cmbStaff_GroupNo->setCurrentIndex(-1);
        return;
    }
    TDM *dm = DM();
    if (Sent(dm->CallInterfaceAnonGet(
            StaffIf::GroupNo, StaffRights::GroupNoUrlPart(dm->UserID, dm->StaffID, dm->OrgID, CurrentStaffID, group))))
        Entries.Saved(cmbStaff_GroupNo);
}

// ==== rights lists ==============================================================================

void TFrmStaff::LoadStaffSports(const QString &staffID)
{
    TDM *dm = DM();
    // Emptied first, so a failed request leaves an empty list and not the sports of the person
    // shown before.
    SportsModel->Clear();
    const JsonPtr reply = dm->CallInterfaceGet(StaffIf::SportsList, StaffRights::SportsListUrlPart(dm->OrgID, staffID));
    if (!reply)
        return;
    QString message;
    const int n = dm->GetRowCount(reply, message);
    std::vector<LinkedItem> items;
    for (int i = 0; i < n; ++i)
        items.push_back(StaffRights::SportItem(dm->ReadRowText(reply, i, QStringLiteral("sportname"))));
    // The rows are gathered first and handed over in one call, so the list is set once and not row
    // by row.
    SportsModel->SetRows(std::move(items));
}

void TFrmStaff::LoadUnitDeclareList(const QString &unit)
{
    TDM *dm = DM();
    UnitDeclareModel->Clear();
    // The query goes by the unit, not by a person, so everyone in the unit has the same list. Its
    // rows later supply the two names by which mDeleteListItemClick deletes one.
    UnitDeclareModel->FillRows(
        dm->QueryRows(StaffRights::UnitDeclareFields, StaffRights::UnitDeclareSql(dm->OrgID, unit)),
        [](JsonRef rows, int i) {
            return StaffRights::UnitDeclareItem(TDM::ReadArrayText(rows, i, QStringLiteral("fUnitName")),
                                                TDM::ReadArrayText(rows, i, QStringLiteral("fUnitName_Declare")));
        });
}

void TFrmStaff::LoadStaffGames(const QString &staffID)
{
    TDM *dm = DM();
    StaffGamesModel->Clear();
    // Id and name are both kept in the row because deleting a game right sends the two of them.
    StaffGamesModel->FillRows(
        dm->QueryRows(StaffRights::GameRightsFields, StaffRights::GameRightsSql(dm->OrgID, staffID)),
        [](JsonRef rows, int i) {
            return StaffRights::GameItem(TDM::ReadArrayText(rows, i, QStringLiteral("GameID")),
                                         TDM::ReadArrayText(rows, i, QStringLiteral("GameName")),
                                         TDM::ReadArrayText(rows, i, QStringLiteral("EnrollYear")));
        });
}

void TFrmStaff::cmbStaffSportsChange()
{
    const ShownEntries::Carrying carried = Entries.Carries(cmbStaffSports);
    if (cmbStaffSports->currentIndex() < 0)
        return;
    if (!RequireShownPerson()) {
        // Should resetting the index bring this handler in again, the test for a negative index
        // above ends it at once.
        cmbStaffSports->setCurrentIndex(-1);
        return;
    }
    TDM *dm = DM();
    // Must precede HeadOf, which copies the pass into the request.
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    if (Sent(dm->CallInterfaceGet(StaffIf::SportAdd, StaffRights::SportAddUrlPart(HeadOf(*this), CurrentStaffID,
                                                                                  cmbStaffSports->currentText())))) {
        Entries.Saved(cmbStaffSports);
        // The list is read again instead of adding the chosen name, so it shows what the service
        // holds.
        LoadStaffSports(CurrentStaffID);
    }
}

void TFrmStaff::cmbStaffGameChange()
{
    const ShownEntries::Carrying carried = Entries.Carries(cmbStaffGame);
    if (cmbStaffGame->currentIndex() < 0)
        return;
    if (!RequireShownPerson()) {
        cmbStaffGame->setCurrentIndex(-1);
        return;
    }
    TDM *dm = DM();
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, UserStaffID);
    // The game goes by the text shown in the box; its id comes only with the list read afterwards.
    if (Sent(dm->CallInterfaceGet(StaffIf::GameAdd, StaffRights::GameAddUrlPart(HeadOf(*this), CurrentStaffID,
                                                                                cmbStaffGame->currentText())))) {
        Entries.Saved(cmbStaffGame);
        LoadStaffGames(CurrentStaffID);
    }
}

void TFrmStaff::btnAddUnitDeclareClick()
{
    const QString name = TrimText(edtUnitDeclare->text());
    // The tests run from left to right and the one about reading the record again is last, so it
    // is reached only when there is a name, a person and a unit to send.
    if (name.isEmpty() || !RequireShownPerson() || CurrentUnit.isEmpty() || !ShownRecordMayBeReadAgain(edtUnitDeclare))
        return;
    TDM *dm = DM();
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, UserStaffID);
    if (!Sent(dm->CallInterfaceGet(StaffIf::UnitDeclareAdd,
                                   StaffRights::UnitDeclareAddUrlPart(HeadOf(*this), CurrentUnit, name))))
        return;
    // The unit typed went: the record read again has nothing of it to lose.
    Entries.Saved(edtUnitDeclare);
    // Emptied when a declare unit is added or deleted; here that has to be done before the record
    // is shown again.
    DeclareComboUnit.clear();
    LoadUnitDeclareList(CurrentUnit);
    ShowStaffRecord(CurrentStaffID);
    // Reached only after a success, so a name that was refused stays in the box for correcting.
    edtUnitDeclare->clear();
}

void TFrmStaff::edtUnitDeclareKeyUp(int key)
{
    if (IsEnter(key))
        btnAddUnitDeclareClick();
}

void TFrmStaff::cmbUnitDeclareEnter()
{
    // Arms cmbUnitDeclareChange. That method lowers the flag again once it handles a change, so
    // filling the box from code without entering it sends nothing.
    UnitDeclareEntered = true;
}

void TFrmStaff::cmbUnitDeclareDblClick()
{
    // An index of -1 is what cmbUnitDeclareChange reads as the wish to clear the unit.
    cmbUnitDeclare->setCurrentIndex(-1);
}

// The box back at the record's unit: only the box, for reading the record again would go over
// what the user typed into it.
void TFrmStaff::keepUnitDeclare()
{
    // Signals are blocked while the old unit is selected, so the reset can't start another change.
    const QSignalBlocker blocker(cmbUnitDeclare);
    TDM::SelectComboText(cmbUnitDeclare, CurrentUnitDeclare);
}

void TFrmStaff::cmbUnitDeclareChange()
{
    const ShownEntries::Carrying carried = Entries.Carries(cmbUnitDeclare);
    // Filling and selecting by the record display send nothing.
    if (!UnitDeclareEntered)
        return;
    if (!RequireShownPerson()) {
        UnitDeclareEntered = false;
        keepUnitDeclare();
        return;
    }
    TDM *dm = DM();
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, UserStaffID);
    UnitDeclareEntered = false;
    // An empty text stands for no unit and is sent as such, so one request serves both for setting
    // and for clearing.
    const QString chosen = cmbUnitDeclare->currentIndex() < 0 ? QString() : cmbUnitDeclare->currentText();
    if (cmbUnitDeclare->currentIndex() < 0) {
        if (!Confirmed(QStringLiteral("继续操作会清除该操作用户的二级申报单位设置！\r\r是否继续操作？"))) {
            keepUnitDeclare();
            return;
        }
    } else {
        // Choosing the unit the record already has asks and sends nothing.
        if (chosen == CurrentUnitDeclare)
            return;
        if (!Confirmed(QStringLiteral("继续操作会重新设置该操作用户的二级申报单位！\r\r是否继续操作？"))) {
            // Refused: the box must not go on showing a unit the record doesn't have.
            keepUnitDeclare();
            return;
        }
    }
    if (Sent(dm->CallInterfaceGet(StaffIf::UnitDeclareSet,
                                  StaffRights::SetUnitDeclareUrlPart(HeadOf(*this), CurrentStaffID, chosen)))) {
        // The new unit is the record's now, so changing back is sent.
        CurrentUnitDeclare = chosen;
        Entries.Saved(cmbUnitDeclare);
    }
}

void TFrmStaff::showDeleteListMenu(int tag, const QPoint &menuPos)
{
    // Set before the menu opens, because popup() returns at once and the click that reads the tag
    // comes later.
    DeleteListTag = tag;
    mDeleteListItem->setData(tag);
    pmDeleteList->popup(menuPos);
}

void TFrmStaff::ListSportsButtonClick(const QPoint &menuPos)
{
    // 11 stands for the sports list, 12 for the declare units and 13 for the games;
    // mDeleteListItemClick turns the number back into the list.
    showDeleteListMenu(11, menuPos);
}

void TFrmStaff::ListResultButtonClick(const QPoint &menuPos)
{
    showDeleteListMenu(12, menuPos);
}

void TFrmStaff::ListStaffGamesButtonClick(const QPoint &menuPos)
{
    showDeleteListMenu(13, menuPos);
}

void TFrmStaff::mDeleteListItemClick()
{
    QListView *list = DeleteListTag == 11   ? ListSports
                      : DeleteListTag == 12 ? ListResult
                      : DeleteListTag == 13 ? ListStaffGames
                                            : nullptr;
    // A tag other than the three gives no list, and nothing is deleted.
    if (!list)
        return;
    const int row = SelectedRow(list);
    if (row < 0 || !RequireShownPerson())
        return;
    // The cast is unchecked: each of the three lists has to keep a TRecordListModel as its model.
    auto *model = static_cast<TRecordListModel *>(list->model());
    auto v = [&](const char *key) { return model->Value(row, QString::fromLatin1(key)); };
    TDM *dm = DM();
    // Only the wording of the question depends on this; the last text is for tag 13, as other tags
    // have returned above.
    const char *what = DeleteListTag == 12   ? "二级申报单位"
                       : DeleteListTag == 11 ? "用户设置的项目"
                                             : "用户设置的赛事权限";
    if (!Confirmed(QStringLiteral("继续操作将删除该") + QString::fromUtf8(what) +
                   QStringLiteral("记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？")))
        return;
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, UserStaffID);
    // Taken after the pass is loaded: built earlier, it would carry the one held before.
    const RightsHead head = HeadOf(*this);
    if (DeleteListTag == 12) {
        // Deleted by the unit's two names without a staff id, since the entry belongs to the unit
        // and not to the person shown.
        if (Sent(dm->CallInterfaceGet(StaffIf::UnitDeclareDelete,
                                      StaffRights::UnitDeclareDeleteUrlPart(head, v("unitname"), v("unitdeclare"))))) {
            LoadUnitDeclareList(CurrentUnit);
            DeclareComboUnit.clear();
        }
    } else if (DeleteListTag == 11) {
        if (Sent(dm->CallInterfaceGet(StaffIf::SportDelete,
                                      StaffRights::SportDeleteUrlPart(head, CurrentStaffID, v("sportname")))))
            LoadStaffSports(CurrentStaffID);
    } else if (Sent(dm->CallInterfaceGet(StaffIf::GameDelete, StaffRights::GameDeleteUrlPart(
                                                                  head, CurrentStaffID, v("gamename"), v("gameid"))))) {
        // Each branch reloads only its own list, and only after a success, so a failed delete
        // leaves the row in place.
        LoadStaffGames(CurrentStaffID);
    }
}
