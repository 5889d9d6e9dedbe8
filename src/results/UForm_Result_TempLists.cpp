// Temporary rank and record lists of a schedule item: clearing them, and extracting them from
// the item's live results.
#include "UForm_Result.h"

#include "DataModule.h"
#include "PastedImportRules.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QListWidget>

using namespace ImportRules;

void TFrmResult::mRankList_TempClick()
{
    // Clearing is a manage-mode right, whatever the menu showed.
    if (!DocumentChosen(DocScheduleID) || AccessMode != 3)
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将清除该项临时名次数据。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    // This interface is called by GET with all its keys in the URL, whereas the record list below
    // sends its keys in a body.
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Delete_VRS_RankList_Temp"),
        RankTempClearUrl(DocOrgID, DocGameID, dm->StaffID, dm->FunctionPass, DocSportID, DocScheduleID));
    // On failure the list on screen is left alone, since nothing is known to have been cleared.
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("清除临时名次数据")));
        return;
    }
    // Loads the same document again, so that the cleared rows leave the screen. The type is held
    // as text and is converted here, with 0 as the fallback.
    dm->LoadResultDataList(ListResults, DocOrgID, DocGameID, DocSportID, DocScheduleID, ParseInt(DocType, 0));
}

void TFrmResult::mRecordList_TempClick()
{
    // Both conditions are tested before the question is asked, so nobody confirms a clearing that
    // would then be refused.
    if (!DocumentChosen(DocScheduleID) || AccessMode != 3)
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将清除该项临时破纪录数据。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    // Renewed before the body is built, as the body carries it.
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterface(
        QStringLiteral("APP_Delete_VRS_Temp"), UrlPath({DocOrgID, dm->StaffID}),
        RecordTempClearBody(DocOrgID, DocGameID, DocSportID, DocScheduleID, DocType, dm->FunctionPass));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("清除临时破纪录数据")));
        return;
    }
    dm->LoadResultDataList(ListResults, DocOrgID, DocGameID, DocSportID, DocScheduleID, ParseInt(DocType, 0));
}

// Shared by both extractions, which differ only in the interface name. The body names the chosen
// document, while the path and the reload use the tree node's keys.
static void ExtractFromResults(TFrmResult &form, const QString &interfaceName)
{
    // Without a chosen document there is nothing to extract from.
    if (!DocumentChosen(form.DocScheduleID))
        return;
    TDM *dm = DM();
    const JsonPtr reply = dm->CallInterface(interfaceName, UrlPath({form.NodeOrgID, dm->StaffID}),
                                            ExtractBody(form.DocOrgID, form.DocGameID, form.DocSportID,
                                                        form.DocScheduleID, form.DocType, dm->FunctionPass));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("提取临时数据")));
        return;
    }
    // Reloads the node's document list, not the result rows, so that the list reflects the
    // extraction.
    dm->LoadResultDocList(form.ListSchdules, form.NodeOrgID, form.NodeGameID, form.NodeSportID, form.NodeScheduleID, 3);
}

void TFrmResult::mRankListFromResultClick()
{
    ExtractFromResults(*this, QStringLiteral("APP_Add_VRS_RankList"));
}

void TFrmResult::mRecordListFromResultClick()
{
    ExtractFromResults(*this, QStringLiteral("APP_Add_VRS_RecordList"));
}
