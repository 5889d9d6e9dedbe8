// Coaches of the shown record: the query bar's coach filter, coach changes sent as flags,
// and the start and end dates of past and current coach relations.
#include "DataModule.h"
#include "ListItemData.h"
#include "UForm_Athlete.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

// Refills the coach filter for the chosen sport. A hidden filter is left untouched, and no sport
// chosen empties it.
void TFrmAthlete::cmbSportChange()
{
    if (cmbCoach->isHidden())
        return;
    if (cmbSport->currentIndex() < 0) {
        cmbCoach->clear();
        cmbCoach->setCurrentIndex(-1);
        return;
    }
    // Stored before the next check, so the sport is remembered even when no coach list is fetched.
    GroupSport = cmbSport->currentText();
    // For user types other than 30 a school must be set in the query first; until then the filter
    // keeps its present entries.
    if (UserType != 30 && QuerySchoolID.isEmpty())
        return;
    cmbCoach->clear();
    TDM &d = dm();
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_CoachList"),
                           UrlPath({d.OrgID, SchoolID, QStringLiteral("-1"), GroupSport, QString(), QString()}));
    QString message;
    // A failed call gives null rows, which leaves the filter empty without a message.
    const JsonPtr rows = reply ? d.GetDataRows(reply, message) : nullptr;
    if (rows && rows->is_array())
        for (int i = 0; i < static_cast<int>(rows->size()); ++i)
            cmbCoach->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("name")));
    // Qt selects the first entry added to an empty combo, so the selection is removed again to
    // keep a coach from being filtered by accident.
    cmbCoach->setCurrentIndex(-1);
}

// Sends the coach relation of the combo's choice; the school layout's actions reload the record.
void TFrmAthlete::actionsCoachFlag(int comboIndex, const QString &dutyFlag, bool reload)
{
    TDM &d = dm();
    // CoachStaffIDs runs parallel to the combo entries. An index past its end sends an empty staff
    // id: with 3 ids, index 3 gives "". A negative index is not caught here, so callers must rule
    // it out.
    const QString staff = comboIndex < CoachStaffIDs.size() ? CoachStaffIDs.at(comboIndex) : QString();
    if (!SendAthleteFlag(QStringLiteral("6"), staff, dutyFlag)) {
        // On failure the directly edited combo goes back to the last stored coach. In the reload
        // variant the choice stays, so the user can try again.
        d.ShowMessage(d.GetLastMessage());
        if (!reload)
            cmbAthlete_Coach->setCurrentIndex(ShownCoachIndex);
        return;
    }
    // Ends edit mode only if no other field was changed; otherwise the fields stay open so those
    // edits can still be saved.
    if (!RecordModified) {
        LockAthleteFields();
        btnSave_Athlete->hide();
        EditMode = false;
    }
    if (reload) {
        btnCoachFUnc->setEnabled(false);
        ShowAthleteInfo(CurrentAthleteID);
    } else {
        // The accepted choice becomes the one that a later refusal or failure returns to.
        ShownCoachIndex = comboIndex;
    }
}

// CoachComboLoading keeps changes made while the combo is being filled from raising questions or
// sending anything.
void TFrmAthlete::cmbAthlete_CoachChange()
{
    const int index = cmbAthlete_Coach->currentIndex();
    if (CoachComboLoading || CurrentAthleteID.isEmpty() || index < 0)
        return;
    CoachChanged = true;
    TDM &d = dm();
    // User type 30 confirms once, the others twice; the second question appears only after a yes
    // to the first.
    bool yes = d.ConfirmYesNo(QStringLiteral("继续操作将修改该运动员的带训教练设置。\r请谨慎操作！\r是否要继续修改？")) == 6;
    if (yes && UserType != 30)
        yes = d.ConfirmYesNo(QStringLiteral("变更带训教练请再次确认！\r是否要继续修改？")) == 6;
    if (!yes) {
        // Nothing was sent: the combo shows the stored coach again.
        cmbAthlete_Coach->setCurrentIndex(ShownCoachIndex);
        return;
    }
    actionsCoachFlag(index, QStringLiteral("0"), false);
}

// Choosing an entry sends nothing here, it only enables the function button. The duty is picked
// from that button's menu, and a successful change disables the button again.
void TFrmAthlete::cmbAthlete_Coach2Change()
{
    if (cmbAthlete_Coach2->currentIndex() >= 0)
        btnCoachFUnc->setEnabled(true);
}

QMenu *TFrmAthlete::btnCoachFUncClick()
{
    if (CurrentAthleteID.isEmpty() || cmbAthlete_Coach2->currentIndex() < 0)
        return nullptr;
    LastPopupMenu = pmCoachFunc;
    LastPopupPosition = plAthlete_Coach2->mapToGlobal(QPoint(40, 60));
    pmCoachFunc->popup(LastPopupPosition);
    return pmCoachFunc;
}

// Shared by the three menu actions, which differ only in the flag: "0" for main, "2" for secondary
// and "-1" for cancel. It asks once and reloads the record on success.
void TFrmAthlete::actionsSchoolCoach(const QString &dutyFlag)
{
    const int index = cmbAthlete_Coach2->currentIndex();
    if (CurrentAthleteID.isEmpty() || index < 0)
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将修改该运动员的带训教练设置。\r请谨慎操作！\r是否要继续修改？")) != 6)
        return;
    actionsCoachFlag(index, dutyFlag, true);
}

void TFrmAthlete::mCoach_MainClick()
{
    actionsSchoolCoach(QStringLiteral("0"));
}

void TFrmAthlete::mCoach_SecondaryClick()
{
    actionsSchoolCoach(QStringLiteral("2"));
}

void TFrmAthlete::mCoach_CancelClick()
{
    actionsSchoolCoach(QStringLiteral("-1"));
}

namespace {

// Only the first 10 characters are parsed, so "2023-05-01 08:30:00" shows as 2023-05-01. Empty or
// unreadable text falls to the minimum date, which actionsWriteCoachDate turns back into an empty
// string.
void ShowCoachDate(QDateEdit *editor, const QString &text)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // An open end shows blank (the editor's minimum carries the blank text).
    editor->setDate(date.isValid() ? date : editor->minimumDate());
}

} // namespace

// Opens the date editors for a clicked relation, except for org function type 10 or while the list
// shows guns.
void TFrmAthlete::ListCoachHistoryItemClick(QListWidgetItem *item)
{
    if (!item || dm().OrgFuncType == 10 || HistoryListGuns == 1)
        return;
    // Cleared first: filling the editors must not write a date.
    CoachDateEntered = false;
    bool ok = false;
    // The id is kept for actionsWriteCoachDate, which refuses a negative one; -1 therefore blocks
    // writing for this row.
    const int id = ItemValue(item, QStringLiteral("id")).trimmed().toInt(&ok);
    // A row without a numeric id cannot be addressed: its dates stay out of reach.
    CoachHistoryIndex = ok ? id : -1;
    if (!ok) {
        plCoachTime->hide();
        return;
    }
    ShowCoachDate(edtCoachStart, ItemValue(item, QStringLiteral("startdate")));
    ShowCoachDate(edtCoachEnd, ItemValue(item, QStringLiteral("enddate")));
    edtCoachStart->setEnabled(true);
    // The end date can be edited only where isduty is exactly "0"; a missing value keeps it
    // locked.
    edtCoachEnd->setEnabled(ItemValue(item, QStringLiteral("isduty")).trimmed() == QLatin1String("0"));
    plCoachTime->show();
    CoachDateEntered = false;
}

// Counterpart of the item click: it answers only while the list shows guns. A missing or
// non-numeric isinduty reads as 0 and so gives no menu.
QMenu *TFrmAthlete::ListCoachHistoryButtonClick(QListWidgetItem *item, const QPoint &menuPos)
{
    if (!item || HistoryListGuns != 1)
        return nullptr;
    if (ItemValue(item, QStringLiteral("isinduty")).trimmed().toInt() == 0 || AccessMode != 3 || dm().UserFlag != 20)
        return nullptr;
    return popupRowMenu(pmGunCancel, menuPos);
}

QMenu *TFrmAthlete::popupRowMenu(QMenu *menu, const QPoint &at)
{
    LastPopupMenu = menu;
    LastPopupPosition = at;
    menu->popup(at);
    return menu;
}

// Arms the next write. One flag serves both editors, so without it neither a start nor an end date
// is sent.
void TFrmAthlete::edtCoachStartEnter()
{
    CoachDateEntered = true;
}

// Writes one date of the selected history row. It needs a current row, a valid id and an armed
// flag, which keeps dates set by code from reaching the database.
void TFrmAthlete::actionsWriteCoachDate(bool endDate)
{
    QListWidgetItem *row = ListCoachHistory->currentItem();
    if (!row || CoachHistoryIndex < 0 || !CoachDateEntered)
        return;
    // Disarmed before sending, so one entry gives at most one write. After a failure the editor
    // must be entered again before another try.
    CoachDateEntered = false;
    QDateEdit *editor = endDate ? edtCoachEnd : edtCoachStart;
    const QString date = editor->date() == editor->minimumDate() ? QString()
                                                                  : editor->date().toString(QStringLiteral("yyyy-MM-dd"));
    TDM &d = dm();
    if (d.ExecSql(CoachDateSql(endDate, date, CoachHistoryIndex)) != 0) {
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    // The row takes the date once the service has it.
    Json data = ItemJson(row);
    // One expression picks the field, and only that one changes; the other date stays as stored.
    data[endDate ? "enddate" : "startdate"] = JsonStr(date);
    SetItemJson(row, data);
    // Must follow SetItemJson, because both dates are read back from the item to build the detail
    // line.
    row->setData(ListDetailRole, QStringLiteral("起始时间:") + ItemValue(row, QStringLiteral("startdate")) +
                                     QStringLiteral("\t截止时间:") + ItemValue(row, QStringLiteral("enddate")));
}

void TFrmAthlete::edtCoachStartChange()
{
    actionsWriteCoachDate(false);
}

void TFrmAthlete::edtCoachEndChange()
{
    actionsWriteCoachDate(true);
}
