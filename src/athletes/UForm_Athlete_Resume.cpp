// The ways to an athlete's level, training-resume, family and medical records, and the deletes
// of the sub-record lists.
#include "UForm_Athlete.h"

#include "AthleteMedicalRecords.h"
#include "AthleteRecordTabs.h"
#include "AthleteScorePages.h"

#include "DataModule.h"
#include "SubRecordWidgets.h"

#include <QListWidget>

using namespace SubRecords;
using namespace SubRecordUi;

// ==== the page switches of the record tabs ====================================================

void TFrmAthlete::mInfo_AthleteLevelClick(QObject *)
{
    // Both level handlers open the same tab and load the same list. They differ in
    // LevelRecordMode, 9 here and 0 in mRequest_AthleteLevelClick, and in their answer when no
    // athlete is chosen: this one leaves silently, the other tells the user. The mode is set
    // before the list is loaded.
    if (CurrentAthleteID.isEmpty())
        return;
    RecordTopic->LevelRecordMode = 9;
    ShowPage(tabLevel);
    RecordTopic->LoadLevelList(CurrentAthleteID);
}

void TFrmAthlete::mRequest_AthleteLevelClick(QObject *)
{
    if (CurrentAthleteID.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请先选择运动员！"));
        return;
    }
    RecordTopic->LevelRecordMode = 0;
    ShowPage(tabLevel);
    RecordTopic->LoadLevelList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_AthleteResumeClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    ShowPage(tabResume);
    RecordTopic->LoadResumeList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_AthleteFamilyClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    ShowPage(tabFamily);
    RecordTopic->LoadFamilyList(CurrentAthleteID);
}

// ==== medical records ==========================================================================

void TFrmAthlete::mInfo_AthleteMedicalClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    ShowPage(tabMedical);
    MedicalTopic->LoadMedicalList(CurrentAthleteID);
}

// ==== the record lists' deletes ================================================================

void TFrmAthlete::DeleteSubRecordRow(int tag)
{
    // The tag picks the list whose row goes: 1, 2, 4 and 5 lie on the score pages, 6 is medical, 7
    // to 9 are the record tabs. A tag without a case, such as 3, leaves here before anything is
    // asked or sent.
    QListWidget *list = nullptr;
    switch (tag) {
    case 1:
        list = ScoreTopic->ListTestResult;
        break;
    case 2:
        list = ScoreTopic->ListOutlineReuslt;
        break;
    case 4:
        list = ScoreTopic->ListCulture;
        break;
    case 5:
        list = ScoreTopic->ListCulture_Enroll;
        break;
    case 6:
        list = MedicalTopic->ListMedical;
        break;
    case 7:
        list = RecordTopic->ListLevel;
        break;
    case 8:
        list = RecordTopic->ListFamily;
        break;
    case 9:
        list = RecordTopic->ListResume;
        break;
    default:
        return;
    }
    TDM &d = dm();
    // With AccessMode 4 just the medical list, tag 6, gets past this line.
    if (AccessMode == 4 && tag != 6)
        return;
    // Mode 9 goes on without a current athlete; in the other modes an empty id ends the delete.
    if (Mode != 9 && CurrentAthleteID.isEmpty())
        return;
    if (tag == 6 && !MayDeleteMedical(d.UserFlag, d.UserPower, AccessMode)) {
        d.ShowMessage(QStringLiteral("没有删除权限！"));
        return;
    }
    // A list widget can keep a current item after its selection was taken away, so the row must be
    // both current and selected.
    QListWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return;
    // The level delete needs a fresh pass, fetched before the command is built because
    // FunctionPass is handed to SubRecordDelete below.
    if (tag == 7)
        d.GetFunctionPass();
    // The command carries the question to ask and either a service path or an SQL statement.
    const std::optional<DeleteCommand> command =
        SubRecordDelete(tag, ItemJson(item), d.OrgID, d.StaffID, d.FunctionPass, CurrentAthleteID);
    // The test for a missing command comes first, since the question's text is read out of it. 6
    // is the answer for yes.
    if (!command || d.ConfirmYesNo(command->confirmation) != 6)
        return;
    // A filled path goes through the service, and a failure there leaves the list as it was.
    // Otherwise the SQL runs, where a negative result means failure.
    if (!command->getPath.isEmpty()) {
        if (!d.CallInterfaceGet(QStringLiteral("APP_School_Athlete_DeleteLevel"), command->getPath)) {
            d.ShowMessage(d.GetLastMessage());
            return;
        }
    } else if (d.ExecSql(command->sql) < 0) {
        // The list is reloaded either way; the user learns why the row is still there.
        d.ShowMessage(d.GetLastMessage());
    }
    // The same tags as above, so the list that lost the row is the one read again.
    switch (tag) {
    case 1:
        ScoreTopic->LoadTestResultList(CurrentAthleteID);
        break;
    case 2:
        ScoreTopic->LoadOutlineResultList(CurrentAthleteID);
        break;
    case 4:
        ScoreTopic->LoadCultureResultList(CurrentAthleteID);
        break;
    case 5:
        ScoreTopic->LoadGamesCultureResultList(CurrentAthleteID);
        break;
    case 6:
        MedicalTopic->LoadMedicalList(CurrentAthleteID);
        break;
    case 7:
        RecordTopic->LoadLevelList(CurrentAthleteID);
        break;
    case 8:
        RecordTopic->LoadFamilyList(CurrentAthleteID);
        break;
    case 9:
        RecordTopic->LoadResumeList(CurrentAthleteID);
        break;
    default:
        break;
    }
    return;
}
