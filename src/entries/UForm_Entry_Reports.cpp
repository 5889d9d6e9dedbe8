// The entry page's printouts: the report library's own layouts, the staff lists as tables,
// and the documents the service builds, all through the one report call helper.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryReports.h"
#include "PageRun.h"
#include "ReportCall.h"
#include "ShellOpen.h"
#include "UrlPath.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QUrl>

namespace {

// Passed to TReportCall::Open by mEntryListClick alone; the other printouts here call Open without
// a width.
constexpr int EntryListWidth = 900;

} // namespace

// Ties the menu items to their handlers by object name. Qt adds a second connection when connect
// is repeated, so running this twice would make one click print twice.
void TFrmEntry::connectReportHandlers()
{
    // The names are matched as text at run time, so they must be spelled exactly as the menu items
    // are, odd spellings included. mListJudges2 and mListJudges share one handler.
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
        {"mSheet_EntryAthleteList", &TFrmEntry::mSheet_EntryAthleteListClick},
        {"mSheet_EntryList_Event", &TFrmEntry::mSheet_EntryList_EventClick},
        {"mSheet_EntryList_Event1", &TFrmEntry::mSheet_EntryList_Event1Click},
        {"mSheet_EntryList_Event2", &TFrmEntry::mSheet_EntryList_Event2Click},
        {"mSheet_EntryList_Delegation", &TFrmEntry::mSheet_EntryList_DelegationClick},
        {"mSheet_EntryList_Local", &TFrmEntry::mSheet_EntryList_LocalClick},
        {"mSheet_EntryList_NonLocal", &TFrmEntry::mSheet_EntryList_NonLocalClick},
        {"mSheet_EntryList_Double", &TFrmEntry::mSheet_EntryList_DoubleClick},
        {"mListSports2", &TFrmEntry::mListSports2Click},
        {"mCardInfo_Athlete", &TFrmEntry::mCardInfo_AthleteClick},
        {"mCardInfo_Staff", &TFrmEntry::mCardInfo_StaffClick},
        {"mCardInfo_Judge", &TFrmEntry::mCardInfo_JudgeClick},
        {"mCardInfo_Delegation", &TFrmEntry::mCardInfo_DelegationClick},
        {"mPhoto_Athelte", &TFrmEntry::mPhoto_AthelteClick},
        {"mPhoto_Staff", &TFrmEntry::mPhoto_StaffClick},
        {"mPhoto_Judge", &TFrmEntry::mPhoto_JudgeClick},
        {"mPhoto_Delegation", &TFrmEntry::mPhoto_DelegationClick},
    };
    // A name for which MenuItem finds no action is passed over, and the rest are still connected.
    for (const auto &[name, handler] : items)
        if (QAction *item = MenuItem(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, handler);
    // Only the actions in the menu at this moment are connected; one added later would do nothing
    // when clicked. The lambda keeps its own item, because the handler reads the report type from
    // that item's data.
    for (QAction *item : pmReport_Game->actions())
        connect(item, &QAction::triggered, this, [this, item] { mReport_GameListClick(item); });
    // Both menus set their items' visibility just before they open, so a changed user or right
    // takes effect without connecting anything again.
    connect(pmReport_Game, &QMenu::aboutToShow, this, &TFrmEntry::pmReport_GamePopup);
    connect(pmSport_Judge, &QMenu::aboutToShow, this, &TFrmEntry::pmSport_JudgePopup);
}

namespace {

// Gives an empty organisation id when there is no data module, so handlers using it need no null
// check of their own.
QString OrgOf(const TDM *dm) { return dm ? dm->OrgID : QString(); }

// The game's statistics: whatever game the page holds, no sport needed.
void PrintGameTotal(void (*ReportModuleApi::*entry)(Cp936, int32_t, int32_t, int32_t), const TDM *dm, int gameId,
                    int flag1, int flag2)
{
    // The entry point is a member pointer, so one helper serves the entry, staff and judge totals.
    // The two flags go on unchanged, in the order given.
    TReportCall::Open().Call(entry, OrgOf(dm), gameId, flag1, flag2);
}

} // namespace

void TFrmEntry::mEntryListClick()
{
    // With no sport chosen the click does nothing and shows no message; the other handlers that
    // need a sport behave the same way.
    if (SportId.isEmpty())
        return;
    // TestMode 8 switches to the _VRS layout. Both entry points take the same three arguments, so
    // only the member pointer varies.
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

// This item and the next three share Print_Game_EntryTotal and differ only in the flags: 0,0 here,
// then 1,0 for mGameTotalEnd, 0,1 for mEntryTotalSimple and 1,1 for mGameTotalSimple. Swapping the
// flags would exchange the middle two printouts.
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
    // The judge total has its own entry point and passes 0,1, where the staff total passes 0,0.
    PrintGameTotal(&ReportModuleApi::Print_Game_Judge_EntryTotal, DM(), GameId, 0, 1);
}

// The item stays hidden; it prints nothing.
void TFrmEntry::mSportTotalClick() {}

namespace {

// Gathers what the EntryReports builders need from the page and the data module, so they take one
// value instead of both objects. It is filled anew for each click and so carries the game and
// sport of that moment. Callers check the data module for null first, as it comes in by reference.
EntryReports::Context ReportContext(const TFrmEntry &page, const TDM &dm)
{
    EntryReports::Context c;
    c.OrgID = dm.OrgID;
    c.Unit = dm.Unit;
    c.SchoolName = dm.SchoolName;
    c.StaffID = dm.StaffID;
    // Whatever pass the data module holds now is taken; mReport_GameListClick reloads it before
    // calling here for that reason.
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
    c.NeedBibId = page.NeedBibId;
    c.FeeFlag = page.FeeFlag;
    c.GameType = page.GameType;
    c.IsSchoolGame = page.IsSchoolGame;
    return c;
}

// The table shown in the report window with its print title; exports follow on the result.
TReportCall ShowTable(const EntryReports::Table &t)
{
    // The same TReportCall is returned after the table is shown, so a caller can chain a save onto
    // it, as ExportSport does with ReportSaveToExcel and exportCardTable with SaveToExcelDir.
    TReportCall report = TReportCall::Open();
    report
        .Call(&ReportModuleApi::StandardTable, t.Sql, t.Fields, t.Captions, t.Widths, QString(), t.Title, t.SubTitle,
              QString(), 0, 1, 40)
        .PrnTitle(t.PrnTitle);
    return report;
}

// Drops the returned call, so the table is shown and nothing is saved.
void PrintStaffTable(const EntryReports::Table &t) { ShowTable(t); }

} // namespace

void TFrmEntry::mGameStaffClick()
{
    const TDM *dm = DM();
    // The null check has to come before ReportContext, which dereferences dm.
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
    // Set both ways at each opening: shown for UserFlag 22, hidden for other users and when there
    // is no data module.
    mReport_GameTotal->setVisible(dm && dm->UserFlag == 22);
}

// Asks the service to build a document for the clicked report type, then opens the address it
// answers with. Nothing is opened unless the address passes the scheme check below.
void TFrmEntry::mReport_GameListClick(QAction *item)
{
    TDM *dm = DM();
    // An action without data reads as 0, the same as no action at all, and the test below refuses
    // both.
    const int reportType = item ? item->data().toInt() : 0;
    if (!dm || SportId.isEmpty() || GameId <= 0 || reportType <= 0)
        return;
    // The pass must be reloaded before the request is built, because ReportContext copies it from
    // the data module.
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
    // A bare host name has an empty scheme and a file: address has the scheme file, so both are
    // refused along with an empty reply. Comparing in lower case keeps the test independent of how
    // the service writes the scheme.
    const QString scheme = QUrl(address).scheme().toLower();
    if (address.isEmpty() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        dm->ShowMessage(QStringLiteral("服务器未返回有效的报表文档地址，无法打开。"));
        return;
    }
    dm->OpenDocumentAddress(address);
}

namespace {

// Shared by the seven judge list items, which differ only in the kind they pass. The All kinds go
// through the same test, so they too print nothing until a sport is chosen.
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
    // UserPower must be above 6: with UserFlag 22, a power of 7 shows the three summary items and
    // a power of 6 hides them.
    const bool summaries = dm && dm->UserFlag == 22 && dm->UserPower > 6;
    for (const char *name : {"mListJudgesAll", "mListJudgesAll_Approved", "mListJudgesAll_None"})
        if (QAction *item = MenuItem(QString::fromLatin1(name)))
            item->setVisible(summaries);
}

// ---- spreadsheets of the chosen sport and of the whole game -------------------------------------

namespace {

// Shows the sport's table in the report window first, then saves that same report as a
// spreadsheet; the save is chained onto the call that ShowTable returns.
void ExportSport(const TFrmEntry &page, const TDM *dm, EntryReports::SportExport kind)
{
    if (page.SportId.isEmpty() || !dm)
        return;
    ShowTable(EntryReports::SportExportTable(ReportContext(page, *dm), kind))
        .Call(&ReportModuleApi::ReportSaveToExcel);
}

// Every sport's athletes: no sport needs to be chosen.
void ExportAllSports(const TFrmEntry &page, const TDM *dm, EntryReports::AllSportList kind)
{
    // The context may carry an empty SportId here, so an AllSportTable kind must not depend on
    // one.
    if (!dm)
        return;
    ShowTable(EntryReports::AllSportTable(ReportContext(page, *dm), kind)).Call(&ReportModuleApi::ReportSaveToExcel);
}

} // namespace

void TFrmEntry::mSheet_EntryAthleteListClick() { ExportSport(*this, DM(), EntryReports::SportExport::Athletes); }
void TFrmEntry::mSheet_EntryList_EventClick() { ExportSport(*this, DM(), EntryReports::SportExport::EventsByUnit); }
void TFrmEntry::mSheet_EntryList_Event1Click() { ExportSport(*this, DM(), EntryReports::SportExport::EventsByGroup); }

// The sheet across is the report library's own layout; it takes no title.
void TFrmEntry::mSheet_EntryList_Event2Click()
{
    if (SportId.isEmpty())
        return;
    // Both calls go to one report object, so the save applies to the sheet just laid out. OrgOf
    // covers a missing data module.
    TReportCall::Open()
        .Call(&ReportModuleApi::Print_GameSheet_NoGroup, OrgOf(DM()), GameId, SportId)
        .Call(&ReportModuleApi::ReportSaveToExcel);
}

void TFrmEntry::mSheet_EntryList_DelegationClick()
{
    ExportAllSports(*this, DM(), EntryReports::AllSportList::ByUnit);
}
void TFrmEntry::mSheet_EntryList_LocalClick() { ExportAllSports(*this, DM(), EntryReports::AllSportList::Local); }
void TFrmEntry::mSheet_EntryList_NonLocalClick()
{
    ExportAllSports(*this, DM(), EntryReports::AllSportList::NonLocal);
}
void TFrmEntry::mSheet_EntryList_DoubleClick()
{
    ExportAllSports(*this, DM(), EntryReports::AllSportList::DoubleScored);
}
void TFrmEntry::mListSports2Click() { ExportAllSports(*this, DM(), EntryReports::AllSportList::Series); }

// ---- card-making tables and card photos ---------------------------------------------------------

QString TFrmEntry::makeCardFolder(EntryReports::CardKind kind, const QString &failure)
{
    // The levels must run from the outermost folder to the innermost, because mkdir creates a
    // single level and fails when its parent is absent. The list must not be empty, since the last
    // entry is the result.
    const QStringList levels = EntryReports::CardFolderLevels(DocumentsFolder(), GameName, kind, SportName);
    // A folder that already exists is used as it is. A plain file of the same name is not a
    // folder, so mkdir is tried, fails, and the export stops with the message.
    for (const QString &level : levels)
        if (!QFileInfo(level).isDir() && !QDir().mkdir(level)) {
            if (TDM *dm = DM())
                dm->ShowMessage(failure);
            // An empty path tells the caller to stop; the user has already been told why. Levels
            // made before the failing one stay on disk.
            return QString();
        }
    return levels.last();
}

void TFrmEntry::exportCardTable(EntryReports::CardKind kind)
{
    const TDM *dm = DM();
    if (SportId.isEmpty() || !dm)
        return;
    // The folder comes before the table, so when it cannot be made no report window opens.
    const QString folder = makeCardFolder(kind, QStringLiteral("建立导出文件存储目录失败！"));
    if (folder.isEmpty())
        return;
    ShowTable(EntryReports::CardTable(ReportContext(*this, *dm), kind)).SaveToExcelDir(folder);
}

void TFrmEntry::mCardInfo_AthleteClick() { exportCardTable(EntryReports::CardKind::Athletes); }
void TFrmEntry::mCardInfo_StaffClick() { exportCardTable(EntryReports::CardKind::TeamStaff); }
void TFrmEntry::mCardInfo_JudgeClick() { exportCardTable(EntryReports::CardKind::Judges); }
void TFrmEntry::mCardInfo_DelegationClick() { exportCardTable(EntryReports::CardKind::DelegationStaff); }

namespace {

// Trimmed of blanks and control characters at both ends.
QString TrimmedPart(const QString &text)
{
    // Narrows a half-open range from both ends: for a blank, "12" and a tab, from stops at 1 and
    // to at 3, which leaves "12". Text of blanks alone makes the two meet and gives an empty
    // string. Only characters up to 0x20 are cut, so a full-width space stays, unlike with
    // QString::trimmed.
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

} // namespace

void TFrmEntry::exportCardPhotos(EntryReports::CardKind kind)
{
    TDM *dm = DM();
    // PhotoExportRunning turns a second start away. It is set only after the folder is made, so
    // the early returns never leave it set.
    if (SportId.isEmpty() || !dm || PhotoExportRunning)
        return;
    const QString folder = makeCardFolder(kind, QStringLiteral("建立照片存储目录失败！"));
    if (folder.isEmpty())
        return;
    const QString sql = EntryReports::CardPhotoSql(ReportContext(*this, *dm), kind);

    // The page stays greyed while photos come, so no second export starts meanwhile and what is
    // clicked is dropped; a close asks and ends the export after its photo. However it ends, the
    // line says which photos came, which failed, who has none and who was not reached.
    PhotoExportRunning = true;
    Layout_Info->setEnabled(false);
    // The panel is sized first because its centre is worked out from that size. A panel 500 wide
    // on a form 400 wide would land at -50, so qMax holds it at 0.
    plDownloadPhotos->adjustSize();
    plDownloadPhotos->move(qMax(0, (LayoutForm->width() - plDownloadPhotos->width()) / 2),
                           qMax(0, (LayoutForm->height() - plDownloadPhotos->height()) / 2));
    plDownloadPhotos->show();
    plDownloadPhotos->raise();
    TPageRun run(LayoutForm, *dm);

    QStringList rows;
    dm->FillListFromQuery(rows, QStringLiteral("Infos"), sql, false);
    // An empty list alone may just mean nobody to export; it counts as a failure only when the
    // last code is not zero. The message is kept now, before the photo calls below use the data
    // module again.
    const QString listFailure = rows.isEmpty() && dm->GetLastCode() != 0 ? dm->GetLastMessage() : QString();
    int incomplete = 0;
    // people and names grow together, so index i means the same person in the loop, in the names
    // given to ExpectNames and in the tally.
    QList<std::pair<QString, QString>> people; // id, photo file name
    QStringList names;
    for (const QString &row : std::as_const(rows)) {
        // Empty parts are dropped, so "12|a.jpg" gives an id and a name, while "|a.jpg" gives one
        // part and counts as incomplete.
        const QStringList parts = row.split(u'|', Qt::SkipEmptyParts);
        const QString id = parts.size() >= 2 ? TrimmedPart(parts.at(0)) : QString();
        const QString name = parts.size() >= 2 ? TrimmedPart(parts.at(1)) : QString();
        if (id.isEmpty() || name.isEmpty()) {
            ++incomplete;
            continue;
        }
        people.append({id, name});
        // Only the last suffix is removed: "Li.Ming.jpg" is listed as "Li.Ming".
        names << QFileInfo(name).completeBaseName();
    }
    run.SetWords({QStringLiteral("导出"), QStringLiteral("张照片"), false, QStringLiteral("没有照片")});
    run.ExpectNames(names);
    // GoOn is asked before each photo, so a stop takes effect between photos and the people left
    // are not tried.
    for (int i = 0; i < people.size() && run.GoOn(); ++i) {
        const auto &[id, name] = people.at(i);
        const QString path = QDir(folder).filePath(SafeFileName(name, id + QStringLiteral(".Jpg")));
        // Athletes have their own call; team staff, judges and delegation staff all go through
        // SaveCoachPhotoFile.
        const int code = kind == EntryReports::CardKind::Athletes
                             ? dm->SaveAthletePhotoFile(id, path, imgDownloadPhoto)
                             : dm->SaveCoachPhotoFile(id, path, imgDownloadPhoto);
        // Zero counts as saved, -93 as a person without a photo, and other codes as failed. One
        // failure does not end the loop.
        code == 0 ? run.Tally().Went(i) : code == -93 ? run.Tally().Skipped(i) : run.Tally().Failed(i);
    }
    if (plDownloadPhotos)
        plDownloadPhotos->hide();
    if (imgDownloadPhoto)
        imgDownloadPhoto->clear();
    if (Layout_Info)
        Layout_Info->setEnabled(true);
    PhotoExportRunning = false;
    // Read before run.Finish and used after it, to decide whether the folder is opened.
    const bool interrupted = run.Interrupted();

    QStringList notes;
    if (!listFailure.isEmpty())
        notes << QStringLiteral("读取照片名单失败：") + listFailure;
    // The tally text appears only when there was someone to export. With 10 rows of which 2 are
    // incomplete, it speaks of 8 people and the next note of the other 2.
    if (!people.isEmpty())
        notes << run.EndText();
    if (incomplete > 0)
        notes << QStringLiteral("%1条人员记录缺少编号或照片文件名，已跳过。").arg(incomplete);
    run.Finish(notes.join(QStringLiteral("\r")));
    // A page closed or left meanwhile opens no folder.
    if (interrupted)
        return;
    if (!ShellOpen(folder))
        dm->ShowMessage(QStringLiteral("无法打开文件夹：") + QDir::toNativeSeparators(folder));
}

void TFrmEntry::mPhoto_AthelteClick() { exportCardPhotos(EntryReports::CardKind::Athletes); }
void TFrmEntry::mPhoto_StaffClick() { exportCardPhotos(EntryReports::CardKind::TeamStaff); }
void TFrmEntry::mPhoto_JudgeClick() { exportCardPhotos(EntryReports::CardKind::Judges); }
void TFrmEntry::mPhoto_DelegationClick() { exportCardPhotos(EntryReports::CardKind::DelegationStaff); }
