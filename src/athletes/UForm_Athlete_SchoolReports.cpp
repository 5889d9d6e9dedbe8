// A sports school's printouts from the athlete page: the result certificate, the yearly totals,
// coach lists and rosters from the coach tree, plan and national-team summaries, result classes,
// the level record, the listed athletes and the line-up. The handlers read the page and the
// session; the texts come from SchoolReportSql.
#include "UForm_Athlete.h"

#include "DataModule.h"
#include "ListItemData.h"
#include "ReportCall.h"
#include "SchoolReportSql.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

using namespace SchoolReportSql;

namespace {

// Searches the menu and everything nested under it for an action whose object name matches
// exactly, and gives null when there is none. Callers test for that null, so a name the menu lacks
// is passed over. The menu itself is dereferenced and must exist.
QAction *ItemOf(const QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Copies the session fields out of the data module into a value, so the job builders work on a
// snapshot and not on the live module. Without a data module the Session comes back as
// constructed. Handlers take a new one at each click, so a changed session shows in the next
// printout.
Session SchoolReportSession()
{
    Session s;
    if (const TDM *d = DM()) {
        s.OrgID = d->OrgID;
        s.StaffID = d->StaffID;
        s.Sport = d->Sport;
        s.CoachGroup = d->CoachGroup;
        s.CoachSportGroup = d->CoachSportGroup;
        s.UserFlag = d->UserFlag;
        s.UserPower = d->UserPower;
        s.SportsFlag = d->SportsFlag;
    }
    return s;
}

// Common last step of the table reports: the handlers decide whether to print and build a
// TableJob, and this hands it to StandardTable and then sets the print title. The arguments are
// positional, with an empty string passed between the subtitle and A, so a change in the order of
// the job's values has to be made here too.
void PrintSchoolTable(const TableJob &job)
{
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardTable, job.Sql, job.Fields, job.Captions, job.Widths, job.Fifth, job.Title,
              job.SubTitle, QString(), job.A, job.B, job.C)
        .PrnTitle(job.PrnTitle);
}

// Gives an empty string when there is no data module, so callers get a text in every case. The
// formats used with it write the month as lowercase mm, which in Qt's own date formats means
// minutes; they can't be swapped with QDate format strings.
QString ServerDateText(const QString &format)
{
    TDM *d = DM();
    return d ? d->GetServerDateTime(format) : QString();
}

} // namespace

// Meant to run once, after the menus exist. A second run would connect each action again, so one
// click would print twice, and would append another three result-class items to the game-result
// menu.
void TFrmAthlete::BindSchoolReports()
{
    // Connects a handler only if the menu holds an action of that name. A renamed or misspelled
    // action raises no error here; its menu item just stops responding, so keep these strings in
    // step with the menus' object names.
    const auto bind = [this](QMenu *menu, const char *name, void (TFrmAthlete::*handler)()) {
        if (QAction *item = ItemOf(menu, name))
            connect(item, &QAction::triggered, this, handler);
    };
    // The certificate from the three menus that offer it.
    bind(pmReport_School, "mGameResult_Certify", &TFrmAthlete::mAthleteGameResultClick);
    bind(pmReport_Training, "mAthleteResult_Cert", &TFrmAthlete::mAthleteGameResultClick);
    bind(pmTeamManage, "mResultCert", &TFrmAthlete::mAthleteGameResultClick);
    // The yearly totals; the result books have nothing to print.
    bind(pmTeamManage, "mLevelTotal_This", &TFrmAthlete::mLevelTotal_ThisClick);
    bind(pmTeamManage, "mResultTotal_This", &TFrmAthlete::mResultTotal_ThisClick);
    bind(pmTeamManage, "mLevelTotal_Last", &TFrmAthlete::mLevelTotal_LastClick);
    bind(pmTeamManage, "mResultTotal_Last", &TFrmAthlete::mResultTotal_LastClick);
    bind(pmTeamManage, "mResultBook_This", &TFrmAthlete::mResultBook_ThisClick);
    bind(pmTeamManage, "mResultBook_Last", &TFrmAthlete::mResultBook_LastClick);
    bind(pmReport_School_GameResult, "MenuItem69", &TFrmAthlete::mResultTotal_ThisClick);
    bind(pmReport_School_GameResult, "MenuItem70", &TFrmAthlete::mResultBook_ThisClick);
    bind(pmReport_School_GameResult, "MenuItem73", &TFrmAthlete::mResultTotal_LastClick);
    bind(pmReport_School_GameResult, "MenuItem74", &TFrmAthlete::mResultBook_LastClick);
    // The result classes follow the game-result menu's four items; last year's has no report.
    mGameResultClassCur = pmReport_School_GameResult->addAction(QStringLiteral("本年度运动员成绩档次汇总表"));
    // An action added by its text alone has no object name. Setting one lets findChild reach it in
    // the way ItemOf reaches the other items.
    mGameResultClassCur->setObjectName(QStringLiteral("mGameResultClassCur"));
    mGameResultClassLast = pmReport_School_GameResult->addAction(QStringLiteral("上年度运动员成绩档次汇总表"));
    mGameResultClassLast->setObjectName(QStringLiteral("mGameResultClassLast"));
    mGameResultClassAll = pmReport_School_GameResult->addAction(QStringLiteral("运动员历史成绩档次汇总表"));
    mGameResultClassAll->setObjectName(QStringLiteral("mGameResultClassAll"));
    connect(mGameResultClassCur, &QAction::triggered, this, &TFrmAthlete::mGameResultClassCurClick);
    connect(mGameResultClassAll, &QAction::triggered, this, &TFrmAthlete::mGameResultClassAllClick);
    // The coach tree's lists and rosters.
    bind(pmReport_School_Coach, "mCoachTotal", &TFrmAthlete::mCoachTotalClick);
    bind(pmReport_School_Coach, "mCoachTotal_Group", &TFrmAthlete::mCoachTotal_GroupClick);
    bind(pmReport_School_Coach, "mAthleteTotal_Coach", &TFrmAthlete::mAthleteTotal_CoachClick);
    // Each status from 1 to 5 has two actions. For status 3, mAthleteTotal_Group3 prints the
    // roster for the selected group's sport and mAthleteTotal3 the one without that limit. The
    // lambdas capture status by value because the loop variable is gone when a click arrives.
    for (int status = 1; status <= 5; ++status) {
        const QByteArray group = "mAthleteTotal_Group" + QByteArray::number(status);
        const QByteArray whole = "mAthleteTotal" + QByteArray::number(status);
        if (QAction *item = ItemOf(pmReport_School_Coach, group.constData()))
            connect(item, &QAction::triggered, this, [this, status] { PrintRoster(status, true); });
        if (QAction *item = ItemOf(pmReport_School_Coach, whole.constData()))
            connect(item, &QAction::triggered, this, [this, status] { PrintRoster(status, false); });
    }
    // The team menu's summaries.
    bind(pmTeamManage, "mAthleteTotal_Training", &TFrmAthlete::mAthleteTotal_TrainingClick);
    bind(pmTeamManage, "mTotalTraining_Out", &TFrmAthlete::mTotalTraining_OutClick);
    bind(pmTeamManage, "mTotalGame_Out", &TFrmAthlete::mTotalGame_OutClick);
    bind(pmTeamManage, "mTotal_TrainingFrom", &TFrmAthlete::mTotal_TrainingFromClick);
    bind(pmTeamManage, "mList_GameTraining", &TFrmAthlete::mList_GameTrainingClick);
    // The level record and the listed athletes.
    bind(pmReport_Training, "MenuItem52", &TFrmAthlete::MenuItem52Click);
    bind(pmReport_Training, "MenuItem54", &TFrmAthlete::MenuItem54Click);

    // aboutToShow fires before each opening, so the enabled and visible states are worked out anew
    // from the current tree node and session.
    connect(pmReport_School_Coach, &QMenu::aboutToShow, this, &TFrmAthlete::pmReport_School_CoachPopup);
    connect(pmReport_Training, &QMenu::aboutToShow, this, &TFrmAthlete::pmReport_TrainingPopup);
    connect(pmReport_School, &QMenu::aboutToShow, this, &TFrmAthlete::pmReport_SchoolPopup);
}

// ==== result certificate =======================================================================

void TFrmAthlete::mAthleteGameResultClick()
{
    TDM *d = DM();
    if (!d)
        return;
    // The only check in these handlers that tells the user why nothing prints; the others return
    // silently.
    if (CurrentAthleteID.isEmpty()) {
        d->ShowMessage(QStringLiteral("请先选择运动员！"));
        return;
    }
    if (!TReportCall::Continue())
        return;
    // One input feeds the query, the paper title and the sentence, so all three speak of the same
    // athlete. The sport is the page's RecordSport, not the session's.
    CertificateInput in;
    in.IsSchoolOrg = d->IsSchoolOrg;
    in.OrgID = d->OrgID;
    in.SchoolID = SchoolID;
    // The school whose athletes and results the page lists.
    in.SchoolName = SchoolName;
    in.AthleteID = CurrentAthleteID;
    in.AthleteName = CurrentAthleteName;
    in.Sport = RecordSport;
    in.IDCard = CurrentIDCard;
    // Read before the window opens: a certificate printed after a failed read would attest that
    // the athlete has no results. An answer without rows is no failure: the athlete has none.
    const JsonPtr rows = d->QueryRows(CertificateFields, CertificateSql(in));
    // Null rows alone don't stop the printout; the last code must be negative as well. Null rows
    // with code 0 go on and give a certificate whose table has captions only.
    if (!rows && d->GetLastCode() < 0) {
        d->ShowMessage(d->GetLastMessage());
        return;
    }
    // Kept in a variable because the row calls come from a loop between two chains. The order of
    // calls is the order on paper: heading, sentence, table, closing, date line, and FinishReport
    // last.
    auto report = TReportCall::Open();
    report.Call(&ReportModuleApi::SetPageOrientation, 0)
        .Call(&ReportModuleApi::InitNewPaper, CertificatePaperTitle(in))
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateHeading, 5, 1)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateSentence(in), 1, 0)
        .Call(&ReportModuleApi::InitNewTableWithTitle, CertificateCaptions, CertificateWidths, 3, 1, 3);
    // Null or an answer that isn't an array counts as 0, which skips the loop and never indexes
    // into it.
    const int count = rows && rows->is_array() ? int(rows->size()) : 0;
    QStringList cells;
    for (int i = 0; i < count; ++i) {
        cells.clear();
        // The name comes from the page and fills the first column; the row keys fill the rest in
        // their own order. Four keys would make five cells, so CertificateCaptions and
        // CertificateWidths must change together with CertificateRowKeys.
        cells << CurrentAthleteName;
        for (const QString &key : CertificateRowKeys())
            cells << TDM::ReadArrayText(rows, i, key);
        report.Call(&ReportModuleApi::AddRowToTable, cells, 1);
    }
    // The table goes to the paper only after all its rows are added, and the closing lines follow
    // it so that they stand below.
    report.Call(&ReportModuleApi::WriteTableToPaper, 1)
        .Call(&ReportModuleApi::AddTextLineToPaper, QStringLiteral("\r"), 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateClosing, 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, QStringLiteral("\r"), 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateDateLine(LocalToday()), 1, 2)
        .Call(&ReportModuleApi::FinishReport);
}

// ==== yearly level and result totals ===========================================================

void TFrmAthlete::PrintYearlyTotal(int kind, bool lastYear)
{
    if (!TReportCall::Continue())
        return;
    // The year is the server's, so a wrong clock on the workstation doesn't shift the totals.
    QString year = ServerDateText(QStringLiteral("yyyy"));
    if (lastYear) {
        // When no earlier year can be derived, the handler ends without printing rather than
        // showing the current year as last year's.
        const std::optional<QString> before = YearBefore(year);
        if (!before)
            return;
        year = *before;
    }
    // Kind 0 selects the level totals and any other value the result totals; the four click
    // handlers pass 0 or 1.
    PrintSchoolTable(YearlyTotalJob(kind == 0 ? TotalKind::Level : TotalKind::Result, year, lastYear,
                                    SchoolReportSession(), {SchoolID, SchoolName},
                                    ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::mLevelTotal_ThisClick()
{
    PrintYearlyTotal(0, false);
}

void TFrmAthlete::mResultTotal_ThisClick()
{
    PrintYearlyTotal(1, false);
}

void TFrmAthlete::mLevelTotal_LastClick()
{
    PrintYearlyTotal(0, true);
}

void TFrmAthlete::mResultTotal_LastClick()
{
    PrintYearlyTotal(1, true);
}

void TFrmAthlete::mResultBook_ThisClick() {}

void TFrmAthlete::mResultBook_LastClick() {}

// ==== coach lists and rosters ==================================================================

void TFrmAthlete::mCoachTotalClick()
{
    // The same snapshot serves the permission check and the job, so the list is built for the
    // session that was checked.
    const Session s = SchoolReportSession();
    if (!MayPrintCoachLists(s))
        return;
    if (!TReportCall::Continue())
        return;
    // No sport is passed, so the list isn't narrowed to one; mCoachTotal_GroupClick passes
    // GroupSport in this place.
    PrintSchoolTable(CoachListJob(s, {SchoolID, SchoolName}, std::nullopt, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::mCoachTotal_GroupClick()
{
    const Session s = SchoolReportSession();
    // An empty GroupSport must stop here: wrapped in the optional it would still count as a given
    // sport, unlike nullopt.
    if (!MayPrintCoachLists(s) || GroupSport.isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(CoachListJob(s, {SchoolID, SchoolName}, GroupSport, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::mAthleteTotal_CoachClick()
{
    if (SelectedCoachStaffID.isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(CoachAthletesJob(SchoolReportSession(), {SchoolID, SchoolName}, SelectedCoachStaffID,
                                      SelectedCoachName, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::pmReport_School_CoachPopup()
{
    // With no current node the items keep the enabled states of the previous opening.
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node)
        return;
    // Depth counts from 1: a top-level node gives 1, its child 2 and a grandchild 3.
    // CoachMenuEnablingFor expects this count, not a zero-based one.
    int level = 1;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    const CoachMenuEnabling e = CoachMenuEnablingFor(level);
    const std::pair<const char *, bool> items[] = {{"mCoachTotal", e.CoachTotal},
                                                   {"mCoachTotal_Group", e.CoachTotalGroup},
                                                   {"mAthleteTotal_Coach", e.AthleteTotalCoach},
                                                   {"mAthleteTotal_Group", e.AthleteTotalGroup},
                                                   {"mAthleteTotal", e.AthleteTotal},
                                                   {"mTraining_Coach", e.TrainingCoach}};
    // Names match whole, so mAthleteTotal doesn't touch mAthleteTotal1 to mAthleteTotal5, and
    // those keep their own states.
    for (const auto &[name, enabled] : items)
        if (QAction *item = ItemOf(pmReport_School_Coach, name))
            item->setEnabled(enabled);
}

// Status runs from 1 to 5, as bound in BindSchoolReports. The group form needs a selected sport;
// the other form ignores GroupSport even when it is set.
void TFrmAthlete::PrintRoster(int status, bool groupRoster)
{
    if (groupRoster && GroupSport.isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(RosterJob(status, groupRoster ? std::optional<QString>(GroupSport) : std::nullopt,
                               SchoolReportSession(), {SchoolID, SchoolName},
                               ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== plan summaries and the national-team roster ==============================================

void TFrmAthlete::PrintPlanSummary(int planType)
{
    // Shared by three menu items, which pass plan types 1, 2 and 3. The permission check comes
    // before Continue, so a user without the right ends here.
    const Session s = SchoolReportSession();
    if (!MayPrintPlanSummaries(s))
        return;
    if (!TReportCall::Continue())
        return;
    // The first four characters are the year: 2024-05-17 gives 2024. An empty server text stays
    // empty, since left doesn't fail on short strings.
    const QString year = ServerDateText(QStringLiteral("yyyy-mm-dd")).left(4);
    PrintSchoolTable(PlanSummaryJob(planType, year, ServerDateText(QStringLiteral("yyyy")), s, {SchoolID, SchoolName},
                                    ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::mTotalTraining_OutClick()
{
    PrintPlanSummary(1);
}

void TFrmAthlete::mTotalGame_OutClick()
{
    PrintPlanSummary(2);
}

void TFrmAthlete::mTotal_TrainingFromClick()
{
    PrintPlanSummary(3);
}

void TFrmAthlete::mAthleteTotal_TrainingClick()
{
    if (!TReportCall::Continue())
        return;
    const QString year = ServerDateText(QStringLiteral("yyyy-mm-dd")).left(4);
    PrintSchoolTable(NationalRosterJob(year, ServerDateText(QStringLiteral("yyyy")), SchoolReportSession(),
                                       {SchoolID, SchoolName}, ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== result-class summaries ===================================================================

void TFrmAthlete::mGameResultClassCurClick()
{
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(ResultClassCurrentJob(ServerDateText(QStringLiteral("yyyy")), SchoolReportSession(),
                                           {SchoolID, SchoolName}, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::mGameResultClassAllClick()
{
    if (!TReportCall::Continue())
        return;
    // Takes no year, unlike the current-year job, because it covers the athlete history as a
    // whole.
    PrintSchoolTable(
        ResultClassAllJob(SchoolReportSession(), {SchoolID, SchoolName}, ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== level record, listed athletes, line-up ===================================================

void TFrmAthlete::MenuItem52Click()
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    // This job takes neither session nor print date; the school, the athlete and the page's
    // RecordSport are enough to build it.
    PrintSchoolTable(LevelRecordJob({SchoolID, SchoolName}, CurrentAthleteID, CurrentAthleteName, RecordSport));
}

void TFrmAthlete::MenuItem54Click()
{
    if (ListAthletes->count() == 0)
        return;
    // Collects the id of each item in list order, whether or not it is selected, so the printout
    // follows what the list holds at the click.
    QStringList ids;
    for (int i = 0; i < ListAthletes->count(); ++i)
        ids << ItemValue(ListAthletes->item(i), QStringLiteral("athleteid"));
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(ListedAthletesJob(SchoolReportSession().OrgID, {SchoolID, SchoolName}, ids));
}

void TFrmAthlete::mList_GameTrainingClick()
{
    const Session s = SchoolReportSession();
    const TDM *d = DM();
    // The module is tested first because its ServerYear is read directly below; the other handlers
    // get their year through ServerDateText, which does its own null test.
    if (!d || !MayPrintLineup(s))
        return;
    if (!TReportCall::Continue())
        return;
    // The title names the year whose line-up the rows hold.
    PrintSchoolTable(LineupJob(d->ServerYear, s, {SchoolID, SchoolName}, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TFrmAthlete::pmReport_TrainingPopup()
{
    // Hides or shows the item on each opening by the same CertificateOffered rule that
    // pmReport_SchoolPopup uses, so the two menus agree.
    if (QAction *item = ItemOf(pmReport_Training, "mAthleteResult_Cert"))
        item->setVisible(CertificateOffered(SchoolReportSession()));
}

void TFrmAthlete::pmReport_SchoolPopup()
{
    if (QAction *item = ItemOf(pmReport_School, "mGameResult_Certify"))
        item->setVisible(CertificateOffered(SchoolReportSession()));
}
