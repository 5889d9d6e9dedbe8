// The linked-data menu, the back buttons, the coaching resume and the judge's officiating
// resume with its point totals. Saved entries are shown read-only: entries are added or deleted.
#include "ShownEntries.h"
#include "UForm_Staff.h"

#include "DataModule.h"
#include "StaffInterfaces.h"
#include "StaffLinkedRequests.h"
#include "StaffLinkedWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Tests only whether the widget itself was hidden, so a button on a tab that is not in front still
// counts as shown, where isVisible() would say no.
bool Shown(const QWidget *w)
{
    return !w->isHidden();
}

// The first field left empty: its message shown and the focus put on it.
bool MissingField(std::initializer_list<std::pair<QWidget *, const char *>> checks)
{
    // Checked in the order given: the first empty field ends the loop and later ones are not
    // looked at, so callers list fields in the order the user should fill them.
    for (const auto &[field, message] : checks) {
        const auto *combo = qobject_cast<const QComboBox *>(field);
        // A pick-only combo is empty when its index is -1. An editable one is judged by its text,
        // since a typed name may match no item. Anything else is cast to QLineEdit unchecked, so
        // only combos and line edits may be passed.
        const bool empty = combo && !combo->isEditable() ? combo->currentIndex() < 0
                           : combo                       ? TrimText(combo->currentText()).isEmpty()
                                                         : TrimText(static_cast<QLineEdit *>(field)->text()).isEmpty();
        if (empty) {
            DM()->ShowMessage(QString::fromUtf8(message));
            field->setFocus();
            return true;
        }
    }
    return false;
}

// The texts come back in the order of the arguments. The save bodies are built from positions in
// this list, so the order at the call is part of the request.
QStringList Trimmed(std::initializer_list<QLineEdit *> edits)
{
    QStringList texts;
    for (const QLineEdit *e : edits)
        texts << TrimText(e->text());
    return texts;
}

} // namespace

void TFrmStaff::btnFuncClick()
{
    if (Mode != 1 && Mode != 3 && Mode != 21)
        return;
    // popup() takes screen coordinates, so the point 40 right of and 20 below the button's top
    // left corner is mapped to the screen first.
    pmFunc_Coach->popup(btnFunc->mapToGlobal(QPoint(40, 20)));
}

void TFrmStaff::pmFunc_CoachPopup()
{
    // All four items are set on each opening, so nothing is left from the person shown before.
    // Type 23 gets the coaching resume, 27 the judge's, both get training and publishing, and
    // other types get none of the four.
    const int t = CurrentStaffType;
    mResume->setVisible(t == 23);
    mResume_Judge->setVisible(t == 27);
    mTraining->setVisible(t == 23 || t == 27);
    mPublish->setVisible(t == 23 || t == 27);
}

void TFrmStaff::btnBackEntryClick()
{
    // In the judge-resume mode that tab is the page's main tab.
    if (Mode == 23 || !Entries.MayReplace(false))
        return;
    if (TabStaffInfo->currentWidget() != tbEntry)
        TabStaffInfo->setCurrentWidget(tbEntry);
}

// ==== coaching resume ===========================================================================

void TFrmStaff::mResumeClick()
{
    // The tab opens on an empty entry: a typed one goes only when the user lets it.
    if (CurrentStaffID.isEmpty() || !Entries.MayReplace(false))
        return;
    TabStaffInfo->setCurrentWidget(tbResume);
    // A provisional title: LoadCoachResume replaces it with the count or with the no-records text.
    // The entry is cleared here because LoadCoachResume touches only the list and the title.
    lbTitle_Resume->setText(CurrentStaffName + QStringLiteral(" 执教简历 资料"));
    ClearCoachResumeEntry();
    LoadCoachResume(CurrentStaffID);
}

// Brings the entry to its resting state: fields empty, no id, panel disabled, saving and deleting
// off. ListResumeChange starts from this state before it fills in a row.
void TFrmStaff::ClearCoachResumeEntry()
{
    // Held to the end of the method, so the changes below are made as a filling and not as the
    // user's typing. When it is refused the entry stays untouched.
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry);
    if (!fill)
        return;
    // Visibility follows CurrentEditable, and ListResumeChange reads it back through Shown() to
    // decide whether a chosen row may be deleted.
    for (QPushButton *b : {btnSave_Resume, btnAdd_Resume, btnDelete_Resume})
        b->setVisible(CurrentEditable);
    // btnAdd_ResumeClick turns this button off while a new entry is open; clearing the entry turns
    // it on again.
    if (CurrentEditable)
        btnAdd_Resume->setEnabled(true);
    btnSave_Resume->setEnabled(false);
    btnDelete_Resume->setEnabled(false);
    for (QLineEdit *e : {edtStardate_Resume, edtEnddate_Resume, edtYears_Resume, edtUnit_Resume, edtSport_Resume,
                         edtEvent_Resume, edtPost_Resume, edtResult_Resume})
        e->clear();
    // An empty ResumeID marks an entry that is not stored yet. Saving goes on only while it is
    // empty, deleting only while it is set.
    ResumeID.clear();
    plResumeEntry->setEnabled(false);
}

void TFrmStaff::LoadCoachResume(const QString &staffID)
{
    if (staffID.isEmpty())
        return;
    TDM *dm = DM();
    // Rows and count are emptied before the request, so a failed one can't leave another person's
    // resume under this name.
    ResumeModel->Clear();
    ResumeCount = 0;
    const JsonPtr reply = dm->CallInterfaceAnonGet(
        StaffIf::ResumeList, StaffLinked::ListUrlPart(dm->UserID, UserType, UserStaffID, dm->OrgID, staffID));
    // The list is already empty and ResumeCount is 0 at this point, so only the title is left to
    // set.
    if (!reply) {
        lbTitle_Resume->setText(CurrentStaffName + QStringLiteral(" 执教简历 资料 暂无记录"));
        return;
    }
    QString message;
    // The count is kept as a member because btnDelete_ResumeClick lowers it without reading the
    // list again.
    ResumeCount = ResumeModel->FillRows(dm->GetDataRows(reply, message), [&](JsonRef rows, int i) {
        return StaffLinked::ResumeItem(rows, i, staffID, CurrentSport);
    });
    lbTitle_Resume->setText(StaffLinked::CountTitle(CurrentStaffName, QStringLiteral("执教简历"), ResumeCount));
}

void TFrmStaff::ListResumeChange()
{
    const int row = ListResume->currentIndex().row();
    // The row is -1 when the list has no current entry, as after it was emptied; the entry panel
    // then stays as it is.
    if (row < 0 || !linkedRowMayShow())
        return;
    // This outer filling spans both the clearing and the new texts, so the row's values are not
    // taken for something the user typed.
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry);
    if (!fill)
        return;
    // Must come before the id and texts are set, since it wipes both. It also leaves the panel
    // disabled, which is what keeps a stored entry read-only.
    ClearCoachResumeEntry();
    if (Shown(btnDelete_Resume))
        btnDelete_Resume->setEnabled(true);
    auto v = [&](const char *key) { return ResumeModel->Value(row, QString::fromLatin1(key)); };
    ResumeID = v("resumeid");
    edtStardate_Resume->setText(v("startdate"));
    edtEnddate_Resume->setText(v("enddate"));
    edtYears_Resume->setText(v("years"));
    edtUnit_Resume->setText(v("unit"));
    edtSport_Resume->setText(v("sport"));
    edtEvent_Resume->setText(v("event"));
    edtPost_Resume->setText(v("post"));
    edtResult_Resume->setText(v("bestresult"));
}

void TFrmStaff::btnAdd_ResumeClick()
{
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry);
    if (!fill)
        return;
    // Saving stays off until edtUnit_ResumeExit finds something worth saving, and adding stays off
    // while this entry is open.
    for (QPushButton *b : {btnSave_Resume, btnDelete_Resume, btnAdd_Resume})
        b->setEnabled(false);
    for (QLineEdit *e : {edtStardate_Resume, edtEnddate_Resume, edtYears_Resume, edtUnit_Resume, edtSport_Resume,
                         edtEvent_Resume, edtPost_Resume, edtResult_Resume})
        e->clear();
    ResumeID.clear();
    // Enabled before the focus is set: a disabled field doesn't take the focus.
    plResumeEntry->setEnabled(true);
    edtStardate_Resume->setFocus();
}

// A result or a unit is enough to offer saving. With only a start date typed the button stays off;
// the other required fields are checked when it is pressed.
void TFrmStaff::edtUnit_ResumeExit()
{
    // Only an entry the user changed after 添加 is offered for saving.
    if ((!TrimText(edtResult_Resume->text()).isEmpty() || !TrimText(edtUnit_Resume->text()).isEmpty()) &&
        !btnSave_Resume->isEnabled() && Entries.Differs(plResumeEntry))
        btnSave_Resume->setEnabled(true);
}

void TFrmStaff::edtEnddate_ResumeExit()
{
    const QString end = TrimText(edtEnddate_Resume->text());
    const QString start = TrimText(edtStardate_Resume->text());
    // The years are worked out only into an empty field, so a figure already standing there is
    // never overwritten.
    if (!end.isEmpty() && !start.isEmpty() && TrimText(edtYears_Resume->text()).isEmpty())
        edtYears_Resume->setText(StaffLinked::YearsBetween(start, end));
}

void TFrmStaff::btnSave_ResumeClick()
{
    const ShownEntries::Carrying carried = Entries.Carries(plResumeEntry);
    // A stored entry has an id and is not sent again; only one opened with 添加 gets past here.
    if (!ResumeID.isEmpty())
        return;
    // The best result is not in this list, so an entry may be saved without it.
    if (MissingField({{edtStardate_Resume, "请输入开始日期"},
                      {edtEnddate_Resume, "请输入结束日期"},
                      {edtYears_Resume, "请输入执教年限"},
                      {edtUnit_Resume, "请输入执教单位"},
                      {edtSport_Resume, "请输入执教专项"},
                      {edtEvent_Resume, "请输入执教小项"},
                      {edtPost_Resume, "请输入岗位或职务"}}))
        return;
    TDM *dm = DM();
    dm->FunctionPass = dm->GetFunctionPass();
    // The order is start, end, sport, event, post, years, result, unit, which is not the order of
    // the fields above. ResumeSaveBody gets a plain list, so moving one here would put its text
    // under another name.
    const Json body =
        StaffLinked::ResumeSaveBody(dm->OrgID, CurrentStaffID,
                                    Trimmed({edtStardate_Resume, edtEnddate_Resume, edtSport_Resume, edtEvent_Resume,
                                             edtPost_Resume, edtYears_Resume, edtResult_Resume, edtUnit_Resume}),
                                    dm->FunctionPass);
    // On failure the entry, its id and the save button stay as they are, so the user can correct
    // the entry or press again.
    if (!dm->CallInterface(StaffIf::ResumeSave, UrlPath({UserStaffID}), body)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存简历")));
        return;
    }
    // Saved: what the entry shows is the resume's.
    Entries.Saved(plResumeEntry);
    btnSave_Resume->setEnabled(false);
    // The entry has no id of its own yet: the reload brings the new row into the list, and
    // choosing it there gives the id needed for deleting.
    LoadCoachResume(CurrentStaffID);
}

void TFrmStaff::btnDelete_ResumeClick()
{
    if (CurrentStaffID.isEmpty() || ResumeID.isEmpty())
        return;
    TDM *dm = DM();
    // 6 is the answer that means yes; with any other nothing is sent.
    if (dm->ConfirmYesNo(QStringLiteral(
            "继续操作将删除该执教简历条目！\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    // Coaching and judge entries are deleted through the same interface; the first argument tells
    // them apart, 1 here and 5 in btnDelete_JudgeClick.
    if (!dm->CallInterface(StaffIf::LinkedDelete, UrlPath({UserStaffID}),
                           StaffLinked::DeleteBody(1, dm->OrgID, CurrentStaffID, ResumeID, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除简历")));
        return;
    }
    // The row is taken out locally instead of reading the list again, so the count is lowered by
    // hand: a title that counted 5 entries then counts 4.
    RemoveCurrentRow(ListResume, ResumeModel);
    --ResumeCount;
    lbTitle_Resume->setText(StaffLinked::CountTitle(CurrentStaffName, QStringLiteral("执教简历"), ResumeCount));
    // Last, so the entry ends up empty even if removing the row moved the list on to a
    // neighbouring one.
    ClearCoachResumeEntry();
}

// ==== judge's officiating resume ================================================================

void TFrmStaff::mResume_JudgeClick()
{
    if (CurrentStaffID.isEmpty() || !Entries.MayReplace(false))
        return;
    TabStaffInfo->setCurrentWidget(tbResume_Judge);
    lbTitle_Judge->setText(CurrentStaffName + QStringLiteral(" 执裁简历 资料"));
    ClearJudgeResumeEntry();
    // Reads the points as well as the list, and sets the final title in place of the one above.
    LoadJudgeResume(CurrentStaffID);
}

// Takes the menu item's path, with the same checks for a chosen person and for an entry still
// being typed.
void TFrmStaff::btnJudgeResumeClick()
{
    mResume_JudgeClick();
}

void TFrmStaff::ClearJudgeResumeEntry()
{
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry_Judge);
    if (!fill)
        return;
    btnSave_Judge->setEnabled(false);
    btnDelete_Judge->setEnabled(false);
    for (QLineEdit *e : {edtStardate_Judge, edtEnddate_Judge, edtSport_Judge, edtGameAddress_Judge})
        e->clear();
    // Index and text are both reset: the box is editable, and a typed game name may belong to no
    // item.
    edtGameName_Judge->setCurrentIndex(-1);
    edtGameName_Judge->setEditText(QString());
    cmbJudgeGameClass->setCurrentIndex(-1);
    cmbJudgeDuty->setCurrentIndex(-1);
    CurrentResumeID.clear();
    plResumeEntry_Judge->setEnabled(false);
}

void TFrmStaff::LoadJudgeResume(const QString &staffID)
{
    if (staffID.isEmpty())
        return;
    TDM *dm = DM();
    ClearJudgeResumeEntry();
    QString message;
    // The points are read before the list because the list's title shows them. If this request
    // fails the list is still read, and the title gets zeros.
    if (const JsonPtr scores = dm->CallInterfaceGet(StaffIf::JudgeScore,
                                                    StaffLinked::JudgeScoreUrlPart(dm->OrgID, staffID, dm->StaffID))) {
        const JsonPtr rows = dm->GetDataRows(scores, message);
        const Json none;
        // An empty value stands in for missing rows, so the three reads below need no null check.
        // The reference is good only while rows lives, hence the copies into members.
        const Json &r = rows ? *rows : none;
        // The plain key is the total, the one ending in 1 is this year and the one ending in 2
        // last year.
        JudgeScoreThisYear = TDM::ReadArrayText(r, 0, QStringLiteral("judgescore1"));
        JudgeScoreTotal = TDM::ReadArrayText(r, 0, QStringLiteral("judgescore"));
        JudgeScoreLastYear = TDM::ReadArrayText(r, 0, QStringLiteral("judgescore2"));
    } else {
        JudgeScoreThisYear = JudgeScoreTotal = JudgeScoreLastYear = QStringLiteral("0");
    }
    // LoadCoachResume uses the same counter, so it holds the count of whichever resume was loaded
    // last.
    ResumeCount = 0;
    const JsonPtr reply = dm->CallInterfaceAnonGet(
        StaffIf::JudgeResumeList,
        StaffLinked::JudgeResumeUrlPart(dm->UserID, dm->OrgID, staffID, dm->StaffID, UserStaffID));
    // Emptied before the reply is tested, so the old rows go whether or not the request succeeded.
    JudgeResumeModel->Clear();
    if (!reply) {
        lbTitle_Judge->setText(CurrentStaffName + QStringLiteral(" 执裁简历 资料 暂无记录"));
        return;
    }
    ResumeCount = JudgeResumeModel->FillRows(
        dm->GetDataRows(reply, message), [&](JsonRef rows, int i) { return StaffLinked::JudgeItem(rows, i, staffID); });
    // The points go in by position: this year, total, last year.
    lbTitle_Judge->setText(StaffLinked::JudgeCountTitle(CurrentStaffName, ResumeCount,
                                                        {JudgeScoreThisYear, JudgeScoreTotal, JudgeScoreLastYear}));
}

void TFrmStaff::ListResume_JudgeItemClick()
{
    const int row = ListResume_Judge->currentIndex().row();
    if (row < 0 || !linkedRowMayShow())
        return;
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry_Judge);
    if (!fill)
        return;
    ClearJudgeResumeEntry();
    // Read after the clearing, which switches the button off. A judge's entry can be deleted only
    // in EditState 3, a condition the coaching list doesn't have.
    if (Shown(btnDelete_Judge) && EditState == 3)
        btnDelete_Judge->setEnabled(true);
    auto v = [&](const char *key) { return JudgeResumeModel->Value(row, QString::fromLatin1(key)); };
    CurrentResumeID = v("resumeid");
    edtStardate_Judge->setText(v("startdate"));
    edtEnddate_Judge->setText(v("enddate"));
    // Set as text, so a stored game name shows even when the box has no such item; the two combos
    // below are selected by matching text.
    edtGameName_Judge->setEditText(v("gamename"));
    edtSport_Judge->setText(v("sportenroll"));
    edtGameAddress_Judge->setText(v("address"));
    TDM::SelectComboText(cmbJudgeGameClass, v("gameclass"));
    TDM::SelectComboText(cmbJudgeDuty, v("dutyname"));
}

void TFrmStaff::btnAdd_JudgeClick()
{
    // The new entry takes its sport from CurrentSport, so without one nothing is opened.
    if (CurrentSport.isEmpty())
        return;
    const ShownEntries::Filling fill = Entries.Fill(plResumeEntry_Judge);
    if (!fill)
        return;
    btnSave_Judge->setEnabled(false);
    btnDelete_Judge->setEnabled(false);
    for (QLineEdit *e : {edtStardate_Judge, edtEnddate_Judge, edtGameAddress_Judge})
        e->clear();
    edtGameName_Judge->setCurrentIndex(-1);
    edtGameName_Judge->setEditText(QString());
    // Filled in while the filling is held, so it doesn't count as the user's change in
    // edtGameName_JudgeExit.
    edtSport_Judge->setText(CurrentSport);
    // Emptied so the save sends no id; otherwise the new entry would go out under that of the row
    // chosen before.
    CurrentResumeID.clear();
    cmbJudgeGameClass->setCurrentIndex(-1);
    cmbJudgeDuty->setCurrentIndex(-1);
    plResumeEntry_Judge->setEnabled(true);
    btnAdd_Judge->setEnabled(false);
    edtStardate_Judge->setFocus();
}

void TFrmStaff::edtGameName_JudgeExit()
{
    // The sport 添加 filled in is no change of the user's: leaving it unchanged offers nothing.
    if ((!TrimText(edtGameName_Judge->currentText()).isEmpty() || !TrimText(edtSport_Judge->text()).isEmpty()) &&
        !btnSave_Judge->isEnabled() && Entries.Differs(plResumeEntry_Judge))
        btnSave_Judge->setEnabled(true);
}

void TFrmStaff::btnSave_JudgeClick()
{
    const ShownEntries::Carrying carried = Entries.Carries(plResumeEntry_Judge);
    // The sport is not among the required fields. The two combos at the end can only be picked
    // from, so they are tested by their index.
    if (MissingField({{edtStardate_Judge, "请输入开始日期"},
                      {edtEnddate_Judge, "请输入结束日期"},
                      {edtGameName_Judge, "请输入赛事名称"},
                      {edtGameAddress_Judge, "请输入赛事地点"},
                      {cmbJudgeGameClass, "请选择赛事级别"},
                      {cmbJudgeDuty, "请选择裁判岗位"}}))
        return;
    TDM *dm = DM();
    // This save sends the function pass the session holds.
    const QStringList values = Trimmed({edtStardate_Judge, edtEnddate_Judge, edtSport_Judge})
                               << TrimText(edtGameName_Judge->currentText()) << TrimText(edtGameAddress_Judge->text())
                               << cmbJudgeGameClass->currentText() << cmbJudgeDuty->currentText();
    // JudgeSaveBody gets the values by position: start, end, sport, game, address, class, duty.
    // The id goes along as it stands, empty for an entry opened with 添加.
    if (!dm->CallInterface(
            StaffIf::JudgeResumeSave, UrlPath({UserStaffID}),
            StaffLinked::JudgeSaveBody(dm->OrgID, CurrentStaffID, values, CurrentResumeID, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存执裁记录")));
        return;
    }
    // Saved: what the entry shows is the resume's.
    Entries.Saved(plResumeEntry_Judge);
    btnSave_Judge->setEnabled(false);
    btnAdd_Judge->setEnabled(true);
    // The reload clears and disables the entry, so Entries.Saved has to come before it, while the
    // panel still shows what was sent.
    LoadJudgeResume(CurrentStaffID);
}

void TFrmStaff::btnDelete_JudgeClick()
{
    if (CurrentStaffID.isEmpty())
        return;
    TDM *dm = DM();
    // Choosing a judge offers the delete before an entry is chosen: the press says what it needs.
    if (CurrentResumeID.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先选择要删除的执裁简历条目！"));
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral(
            "继续操作将删除该执裁简历条目！\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    // 5 marks a judge's entry for the shared delete interface. The pass is the one the session
    // holds, as in the judge's save.
    if (!dm->CallInterface(StaffIf::LinkedDelete, UrlPath({UserStaffID}),
                           StaffLinked::DeleteBody(5, dm->OrgID, CurrentStaffID, CurrentResumeID, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除执裁记录")));
        return;
    }
    // The reload clears the entry and its id, so a second press sends nothing.
    LoadJudgeResume(CurrentStaffID);
}
