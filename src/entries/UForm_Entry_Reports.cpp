// The entry page's printouts: the report library's own layouts, the staff lists as tables,
// and the documents the service builds, all through the one report call helper.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryReports.h"
#include "ReportCall.h"
#include "ShellOpen.h"
#include "UrlPath.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace {

constexpr int EntryListWidth = 900;

} // namespace

void TFrmEntry::connectReportHandlers()
{
    const std::pair<const char *, void (TFrmEntry::*)()> items[] = {
        {"mEntryList", &TFrmEntry::mEntryListClick},
        {"mEntrySheet", &TFrmEntry::mEntrySheetClick},
        {"mGameTotal", &TFrmEntry::mGameTotalClick},
        {"mGameTotalEnd", &TFrmEntry::mGameTotalEndClick},
        {"mEntryTotalSimple", &TFrmEntry::mEntryTotalSimpleClick},
        {"mGameTotalSimple", &TFrmEntry::mGameTotalSimpleClick},
        {"mGameTotalStaff", &TFrmEntry::mGameTotalStaffClick},
        {"mGameTotalJudge", &TFrmEntry::mGameTotalJudgeClick},
        {"mSportTotal", &TFrmEntry::mSportTotalClick},
        {"mGameStaff", &TFrmEntry::mGameStaffClick},
        {"mGameDelegationStaff", &TFrmEntry::mGameDelegationStaffClick},
        {"mListJudges2", &TFrmEntry::mListJudgesClick},
        {"mListJudges", &TFrmEntry::mListJudgesClick},
        {"mListJudges_None", &TFrmEntry::mListJudges_NoneClick},
        {"mListJudges_Approved", &TFrmEntry::mListJudges_ApprovedClick},
        {"mListJudges_Reg", &TFrmEntry::mListJudges_RegClick},
        {"mListJudgesAll", &TFrmEntry::mListJudgesAllClick},
        {"mListJudgesAll_Approved", &TFrmEntry::mListJudgesAll_ApprovedClick},
        {"mListJudgesAll_None", &TFrmEntry::mListJudgesAll_NoneClick},
    };
    for (const auto &[name, handler] : items)
        if (QAction *item = MenuItem(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, handler);
    for (QAction *item : pmReport_Game->actions())
        connect(item, &QAction::triggered, this, [this, item] { mReport_GameListClick(item); });
    connect(pmReport_Game, &QMenu::aboutToShow, this, &TFrmEntry::pmReport_GamePopup);
    connect(pmSport_Judge, &QMenu::aboutToShow, this, &TFrmEntry::pmSport_JudgePopup);
}

namespace {

QString OrgOf(const TDM *dm) { return dm ? dm->OrgID : QString(); }

// The game's statistics: whatever game the page holds, no sport needed.
void PrintGameTotal(void (*ReportModuleApi::*entry)(Cp936, int32_t, int32_t, int32_t), const TDM *dm, int gameId,
                    int flag1, int flag2)
{
    TReportCall::Open().Call(entry, OrgOf(dm), gameId, flag1, flag2);
}

} // namespace

void TFrmEntry::mEntryListClick()
{
    if (SportId.isEmpty())
        return;
    TReportCall::Open(EntryListWidth)
        .Call(TestMode == 8 ? &ReportModuleApi::PrintGameList_VRS : &ReportModuleApi::PrintGameList, OrgOf(DM()),
              GameId, SportId);
}

void TFrmEntry::mEntrySheetClick()
{
    if (SportId.isEmpty())
        return;
    TReportCall::Open().Call(TestMode == 8 ? &ReportModuleApi::Print_GameSheet_VRS : &ReportModuleApi::Print_GameSheet,
                             OrgOf(DM()), GameId, SportId);
}

void TFrmEntry::mGameTotalClick() { PrintGameTotal(&ReportModuleApi::Print_Game_EntryTotal, DM(), GameId, 0, 0); }
void TFrmEntry::mGameTotalEndClick() { PrintGameTotal(&ReportModuleApi::Print_Game_EntryTotal, DM(), GameId, 1, 0); }
void TFrmEntry::mEntryTotalSimpleClick()
{
    PrintGameTotal(&ReportModuleApi::Print_Game_EntryTotal, DM(), GameId, 0, 1);
}
void TFrmEntry::mGameTotalSimpleClick()
{
    PrintGameTotal(&ReportModuleApi::Print_Game_EntryTotal, DM(), GameId, 1, 1);
}
void TFrmEntry::mGameTotalStaffClick()
{
    PrintGameTotal(&ReportModuleApi::Print_Game_Staff_EntryTotal, DM(), GameId, 0, 0);
}
void TFrmEntry::mGameTotalJudgeClick()
{
    PrintGameTotal(&ReportModuleApi::Print_Game_Judge_EntryTotal, DM(), GameId, 0, 1);
}

// The item stays hidden; it prints nothing.
void TFrmEntry::mSportTotalClick() {}

namespace {

EntryReports::Context ReportContext(const TFrmEntry &page, const TDM &dm)
{
    EntryReports::Context c;
    c.OrgID = dm.OrgID;
    c.Unit = dm.Unit;
    c.SchoolName = dm.SchoolName;
    c.StaffID = dm.StaffID;
    c.FunctionPass = dm.FunctionPass;
    c.UserFlag = dm.UserFlag;
    c.GameName = page.GameName;
    c.GameId = page.GameId;
    c.SportId = page.SportId;
    c.SportName = page.SportName;
    c.SportEnroll = page.SportEnroll;
    c.JudgeGameId = page.JudgeGameId;
    c.EntrySourceType = page.EntrySourceType;
    c.TestMode = page.TestMode;
    return c;
}

void PrintStaffTable(const EntryReports::Table &t)
{
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardTable, t.Sql, t.Fields, t.Captions, t.Widths, QString(), t.Title, t.SubTitle,
              QString(), 0, 1, 40)
        .PrnTitle(t.PrnTitle);
}

} // namespace

void TFrmEntry::mGameStaffClick()
{
    const TDM *dm = DM();
    if (SportId.isEmpty() || !dm)
        return;
    PrintStaffTable(EntryReports::SportStaffList(ReportContext(*this, *dm)));
}

void TFrmEntry::mGameDelegationStaffClick()
{
    const TDM *dm = DM();
    if (SportId.isEmpty() || !dm)
        return;
    PrintStaffTable(EntryReports::DelegationStaffList(ReportContext(*this, *dm)));
}

void TFrmEntry::pmReport_GamePopup()
{
    const TDM *dm = DM();
    mReport_GameTotal->setVisible(dm && dm->UserFlag == 22);
}

void TFrmEntry::mReport_GameListClick(QAction *item)
{
    TDM *dm = DM();
    const int reportType = item ? item->data().toInt() : 0;
    if (!dm || SportId.isEmpty() || GameId <= 0 || reportType <= 0)
        return;
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    const JsonPtr reply = dm->CallInterfaceEx(QStringLiteral("APP_Create_Report"), UrlPath({dm->OrgID}),
                                              EntryReports::CreateReportRequest(ReportContext(*this, *dm), reportType),
                                              true);
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    // Only a web address reaches the desktop; anything else would open a local program or file.
    const QString address = dm->ReadFirstRowText(reply, QStringLiteral("docurl")).trimmed();
    const QString scheme = QUrl(address).scheme().toLower();
    if (address.isEmpty() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        dm->ShowMessage(QStringLiteral("服务器未返回有效的报表文档地址，无法打开。"));
        return;
    }
    if (!ShellOpen(address))
        dm->ShowMessage(QStringLiteral("无法打开报表文档：") + address);
}

namespace {

void PrintJudgeList(const TFrmEntry &page, const TDM *dm, EntryReports::JudgeList kind)
{
    if (page.SportId.isEmpty() || !dm)
        return;
    PrintStaffTable(EntryReports::JudgeListTable(ReportContext(page, *dm), kind));
}

} // namespace

void TFrmEntry::mListJudgesClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::Recommended); }
void TFrmEntry::mListJudges_NoneClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::None); }
void TFrmEntry::mListJudges_ApprovedClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::Approved); }
void TFrmEntry::mListJudges_RegClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::Registered); }
void TFrmEntry::mListJudgesAllClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::AllRecommended); }
void TFrmEntry::mListJudgesAll_ApprovedClick()
{
    PrintJudgeList(*this, DM(), EntryReports::JudgeList::AllApproved);
}
void TFrmEntry::mListJudgesAll_NoneClick() { PrintJudgeList(*this, DM(), EntryReports::JudgeList::AllNone); }

void TFrmEntry::pmSport_JudgePopup()
{
    const TDM *dm = DM();
    const bool summaries = dm && dm->UserFlag == 22 && dm->UserPower > 6;
    for (const char *name : {"mListJudgesAll", "mListJudgesAll_Approved", "mListJudgesAll_None"})
        if (QAction *item = MenuItem(QString::fromLatin1(name)))
            item->setVisible(summaries);
}
