// The results window's score tables, recounts, participation scores, score details and
// document statistics: selects built by ResultReportSql, printed through the report call.
#include "UForm_Result.h"

#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "ProgramEvents.h"
#include "ReportCall.h"
#include "ResultReportSql.h"
#include "UrlPath.h"
#include "onsite/ResultOnSitePage.h"
#include "plans/ResultCoachPlans.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace ResultReports;

namespace {

// Common way out for the tables without a details part. The title is used twice, for the table
// itself and for the print title, and both must come from the same `Table`.
void PrintTable(const Table &t)
{
    TReportCall report = TReportCall::Open();
    report
        .Call(&ReportModuleApi::StandardTable, t.Sql, t.Fields, t.Captions, t.Widths, QString(), t.Title, t.SubTitle,
              QString(), 0, 1, 40)
        .PrnTitle(t.Title);
}

// Copies the current choice when a menu item is clicked. The organisation comes from the data
// module and the game from the form; sport, date and event are those of the chosen tree node and
// can be empty, so handlers that need them test them first.
Selection CurrentSelection(const TFrmResult &form)
{
    Selection s;
    s.GameID = form.GameID;
    s.GameName = form.GameName;
    s.OrgID = DM()->GameOrgID;
    s.SportID = form.NodeSportID;
    s.SportName = form.NodeSportName;
    s.GameDate = form.NodeGameDate;
    s.EventID = form.NodeEventID;
    s.EventTitle = form.NodeEventTitle;
    return s;
}

} // namespace

// Must run once per window: Qt adds a further connection on each repeated `connect`, and a click
// would then print its table twice.
void TFrmResult::connectScoreMenus()
{
    // A new score menu item needs its pair here, otherwise its click goes nowhere.
    const std::pair<QAction *, void (TFrmResult::*)()> items[] = {
        {mScoreTableGeneral, &TFrmResult::mScoreTableGeneralClick},
        {mScoreTableSport, &TFrmResult::mScoreTableSportClick},
        {mScoreDetailsSport, &TFrmResult::mScoreDetailsSportClick},
        {mScoreDetailsDateSport, &TFrmResult::mScoreDetailsDateSportClick},
        {mScoreDetailsDate, &TFrmResult::mScoreDetailsDateClick},
        {mScoreDetailsEvent, &TFrmResult::mScoreDetailsEventClick},
        {mRecordDetailsSport, &TFrmResult::mRecordDetailsSportClick},
        {mDocTotalDate, &TFrmResult::mDocTotalDateClick},
        {mDocDetailsDate, &TFrmResult::mDocDetailsDateClick},
        {mRankList, &TFrmResult::mRankListClick},
        {mRankListAll, &TFrmResult::mRankListAllClick},
        {mResultDocPDF, &TFrmResult::mResultDocPDFClick},
        {mPrnScoreCounty, &TFrmResult::mPrnScoreCountyClick},
        {mPrnGeneralScoreCounty, &TFrmResult::mPrnGeneralScoreCountyClick},
        {mTeamScoreSport, &TFrmResult::mTeamScoreSportClick},
        {mSchoolScore, &TFrmResult::mSchoolScoreClick},
        {mSumScoreCounty, &TFrmResult::mSumScoreCountyClick},
        {mShowAwardSport, &TFrmResult::mShowAwardSportClick},
        {mDeleteAwardSport, &TFrmResult::mDeleteAwardSportClick}};
    for (const auto &[action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
    // What such a record summary would print is not settled: the item stays, disabled.
    mRecordDetailsSport->setEnabled(false);
    // `toggled` is also emitted when code changes the box, not just on a user's click, so the
    // timer follows the box in both cases.
    connect(chkAutoSchoolScore, &QCheckBox::toggled, this, [this] { chkAutoSchoolScoreChange(); });
    TimerSchoolScore->OnTimeout(this, [this] { TimerSchoolScoreTimer(); });
    // The coach-plan and on-site pages' sport strips bring back the catalogue of the whole game too.
    for (QWidget *strip : {Layout8, coachPlans->plPlanSport, onSite->Layout10})
        new EventWatcher(strip, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { Layout8DblClick(); });
    ComboDoubleClick::Attach(cmbGameSport, this, [this] { cmbGameSportDblClick(); });
}

// ==== team-score and county tables ==============================================================

void TFrmResult::PrintMedalScoreTable(const QString &sportID, const QString &sportName, int kind)
{
    // -1 stands for no game chosen; nothing is queried or opened then.
    if (GameID == -1)
        return;
    // The sport to print and the sport of the chosen node are passed separately, because they can
    // differ: the general table passes an empty sport while a node may well be chosen.
    const JumpTable t = MedalScoreTable(CurrentSelection(*this), sportID, sportName, kind, NodeSportID);
    TReportCall report = TReportCall::Open();
    // The summary table comes first and the details paper after it. Both are described by the same
    // `JumpTable`, so its link spec and its detail select have to be changed together.
    report
        .Call(&ReportModuleApi::StandardJumpTable, t.Summary.Sql, t.Summary.Fields, t.Summary.Captions,
              t.Summary.Widths, QString(), t.Summary.Title, QString(), QString(), 0, 1, 40, 34, t.LinkSpec)
        .PrnTitle(t.Summary.Title)
        .Call(&ReportModuleApi::InitDetailsPaper, t.DetailFields, t.DetailCaptions, t.DetailWidths, t.DetailSql,
              t.DetailOrder, t.DetailTitle, QString())
        .Call(&ReportModuleApi::SetDetailsPageOrientation, 1);
}

void TFrmResult::PrintCountyScoreTable(const QString &sportID, const QString &sportName, int kind)
{
    if (GameID == -1)
        return;
    PrintTable(CountyScoreTable(CurrentSelection(*this), sportID, sportName, kind));
}

// Needs no sport: it passes an empty one with kind 8, where the table of a single sport passes the
// chosen node's sport with kind 4.
void TFrmResult::mScoreTableGeneralClick()
{
    PrintMedalScoreTable(QString(), QString(), 8);
}

void TFrmResult::mScoreTableSportClick()
{
    if (!NodeSportID.isEmpty())
        PrintMedalScoreTable(NodeSportID, NodeSportName, 4);
}

void TFrmResult::mPrnScoreCountyClick()
{
    if (!NodeSportID.isEmpty())
        PrintCountyScoreTable(NodeSportID, NodeSportName, 4);
}

// Unlike the county table of one sport, this one does not insist on a chosen sport; the node's id
// and name are passed on even when empty.
void TFrmResult::mPrnGeneralScoreCountyClick()
{
    PrintCountyScoreTable(NodeSportID, NodeSportName, 8);
}

void TFrmResult::mRecordDetailsSportClick() {}

// ==== recounts and participation scores ==========================================================

void TFrmResult::mTeamScoreSportClick()
{
    if (NodeSportID.isEmpty())
        return;
    TDM *dm = DM();
    // A refused recount has shown its own box; the table is printed all the same.
    dm->SumSportScore(dm->GameOrgID, QString::number(GameID), NodeSportID);
    // Printed after the recount, so that the select reads the totals as they stand then.
    PrintMedalScoreTable(NodeSportID, NodeSportName, 4);
}

// The recount covers the whole game and takes no sport. The table that follows, kind 9, is printed
// whatever the recount returned.
void TFrmResult::mSchoolScoreClick()
{
    TDM *dm = DM();
    dm->SumSchoolScore(dm->GameOrgID, QString::number(GameID));
    PrintMedalScoreTable(NodeSportID, NodeSportName, 9);
}

// Runs one automatic recount per tick. When another call is waiting, the tick is dropped but the
// timer keeps running, so the next tick tries again.
void TFrmResult::TimerSchoolScoreTimer()
{
    TDM *dm = DM();
    // Never a second call while one waits; and no tick while a failure box from the last is open.
    if (dm->IsCallWaiting())
        return;
    // Stopped for the length of the call, so the interval is counted from the end of one recount
    // to the start of the next, however long the server takes.
    TimerSchoolScore->stop();
    dm->SumSchoolScore(dm->GameOrgID, QString::number(GameID));
    // The box is read again because it can be unticked while the call is under way; the timer must
    // not come back to life then.
    if (chkAutoSchoolScore->isChecked())
        TimerSchoolScore->start();
}

// Tests the timer's state first, so that a countdown already running is not started afresh.
void TFrmResult::chkAutoSchoolScoreChange()
{
    if (chkAutoSchoolScore->isChecked()) {
        if (!TimerSchoolScore->isActive())
            TimerSchoolScore->start();
    } else if (TimerSchoolScore->isActive()) {
        TimerSchoolScore->stop();
    }
}

void TFrmResult::mSumScoreCountyClick()
{
    if (NodeSportID.isEmpty())
        return;
    TDM *dm = DM();
    // Only the answer 6 goes on; any other leaves the totals as they are.
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将重新统计项目县区总分。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    // The pass is renewed and stored before the request, because the body below takes it from the
    // data module.
    dm->FunctionPass = dm->GetFunctionPass();
    // A recount: sent twice it gives the same totals, so it is no write to guard.
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_VRS_SumScore_County"), UrlPath({NodeOrgID, dm->StaffID}),
                          CountyRecountBody(NodeOrgID, NodeGameID, NodeSportID, dm->FunctionPass));
    // A null reply means the recount failed: the message is shown and no table is printed.
    if (reply)
        PrintCountyScoreTable(NodeSportID, NodeSportName, 4);
    else
        dm->ShowMessage(dm->GetLastMessage());
}

void TFrmResult::mShowAwardSportClick()
{
    if (!DocSportID.isEmpty())
        DM()->LoadAwardList(ListResults, DocOrgID, DocGameID, DocSportID);
}

// Works on the document's keys, the `Doc` fields, and not on the tree node's, which may point
// elsewhere. The list is loaded again only after a successful delete; after a failure it keeps
// showing what it had.
void TFrmResult::mDeleteAwardSportClick()
{
    if (DocSportID.isEmpty())
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将清除该单项的所有参赛分。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterface(QStringLiteral("APP_Delete_VRS_Temp"), UrlPath({DocOrgID, dm->StaffID}),
                                            AwardDeleteBody(DocOrgID, DocGameID, DocSportID, dm->FunctionPass));
    if (reply)
        dm->LoadAwardList(ListResults, DocOrgID, DocGameID, DocSportID);
    else
        dm->ShowMessage(dm->FailureText(QStringLiteral("清除参赛分")));
}

// Takes the documents page back from one sport to the whole game. It acts in access mode 4 only,
// so a double click on any of the connected strips has no effect in other modes.
void TFrmResult::Layout8DblClick()
{
    if (AccessMode != 4)
        return;
    TDM *dm = DM();
    // The sport argument is left empty, and `ScheduleLevel` is passed by address so that the
    // loader can set it for the new tree.
    dm->LoadArrangedEventTree(treeDocCatalog, dm->GameOrgID, GameID, QString(), &ScheduleLevel);
    for (QWidget *w :
         std::initializer_list<QWidget *>{plResultDoc_ArrangeInfo, btnAddSchedule, btnSaveSchedule, btnDeleteSchdule})
        w->setEnabled(false);
    // "XX" marks that no sport or schedule is being edited. The on-site add handler treats it like
    // an empty id.
    EditorSportID = EditorScheduleID = QStringLiteral("XX");
    // With the sport id empty, the print handlers bound to a sport return at once. Date and event
    // are not cleared here; the score-detail handlers that use them test the sport as well.
    NodeOrgID.clear();
    NodeGameID.clear();
    NodeSportID.clear();
    NodeScheduleID.clear();
    NodeSportName.clear();
    // Painting is held back while a list is emptied, which avoids flicker.
    for (QListWidget *list : {ListSchdules, ListResults}) {
        list->setUpdatesEnabled(false);
        list->clear();
        list->setUpdatesEnabled(true);
    }
    lbGameName->setText(GameName);
    plResult_Left->setFixedWidth(400);
    showListResults();
}

void TFrmResult::cmbGameSportDblClick()
{
    if (AccessMode != 4)
        return;
    // The change handler runs and clears the chosen sport.
    cmbGameSport->setCurrentIndex(-1);
    Layout8DblClick();
}

// ==== score details ==============================================================================

void TFrmResult::mScoreDetailsSportClick()
{
    if (NodeSportID.isEmpty())
        return;
    TDM *dm = DM();
    // The number of groups is counted for the sport in hand and handed to `ScoreDetails`. It is
    // asked anew on each click, so a change in the sport's groups is picked up.
    const int groups = dm->CountSportGroups(dm->GameOrgID, GameID, NodeSportID);
    PrintTable(ScoreDetails(CurrentSelection(*this), DetailScope::Sport, groups));
}

void TFrmResult::mScoreDetailsDateSportClick()
{
    if (NodeSportID.isEmpty() || NodeGameDate.isEmpty())
        return;
    TDM *dm = DM();
    const int groups = dm->CountSportGroups(dm->GameOrgID, GameID, NodeSportID);
    PrintTable(ScoreDetails(CurrentSelection(*this), DetailScope::DateSport, groups));
}

// The date table asks for no group count and passes 0. It still requires a chosen sport as well as
// a date, although its scope is the date.
void TFrmResult::mScoreDetailsDateClick()
{
    if (NodeSportID.isEmpty() || NodeGameDate.isEmpty())
        return;
    PrintTable(ScoreDetails(CurrentSelection(*this), DetailScope::Date, 0));
}

// Needs both a sport and an event: the event limits the table, while the group count is still
// taken for the sport.
void TFrmResult::mScoreDetailsEventClick()
{
    if (NodeSportID.isEmpty() || NodeEventID.isEmpty())
        return;
    TDM *dm = DM();
    const int groups = dm->CountSportGroups(dm->GameOrgID, GameID, NodeSportID);
    PrintTable(ScoreDetails(CurrentSelection(*this), DetailScope::Event, groups));
}

// ==== document statistics =========================================================================

void TFrmResult::mDocTotalDateClick()
{
    // The two document statistics differ only in the last argument of `DocStatistics`: false here,
    // true for the details.
    if (!NodeSportID.isEmpty())
        PrintTable(DocStatistics(CurrentSelection(*this), false));
}

void TFrmResult::mDocDetailsDateClick()
{
    if (!NodeSportID.isEmpty())
        PrintTable(DocStatistics(CurrentSelection(*this), true));
}
