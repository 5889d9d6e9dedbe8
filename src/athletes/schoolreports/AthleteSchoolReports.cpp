// A sports school's printouts from the athlete page: the result certificate, the yearly totals,
// coach lists and rosters from the coach tree, plan and national-team summaries, result classes,
// the level record, the listed athletes and the line-up. The handlers read the page and the
// session; the texts come from SchoolReportSql.
#include "AthleteSchoolReports.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "ListItemData.h"
#include "NamedWidgets.h"
#include "NodeMenu.h"
#include "ReportCall.h"
#include "SchoolReportSql.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

using namespace SchoolReportSql;

namespace {

// Searches the menu's children by object name and returns null when there is no such item, so
// callers test the result before using it. The menu itself must not be null.
QAction *ItemOf(const QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Copies the user's identity and rights at the moment of the call, so a report is built from one
// consistent set of values. Without a data module the defaults of Session are returned instead.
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

void PrintSchoolTable(const TableJob &job)
{
    // The job's members are passed by position, and several neighbours are texts, so a swapped
    // pair could still compile. Keep the order in step with StandardTable's parameters; the empty
    // text sits between the subtitle and job.A.
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardTable, job.Sql, job.Fields, job.Captions, job.Widths, job.Fifth, job.Title,
              job.SubTitle, QString(), job.A, job.B, job.C)
        .PrnTitle(job.PrnTitle);
}

// The school the window works for, as the texts name it.
School SchoolOf(const TAthletePageLink &page)
{
    return {page.PageSchoolID(), page.PageSchoolName()};
}

QString ServerDateText(const QString &format)
{
    // Asks the data module anew on each call and gives an empty text when there is none, so
    // callers that need a year or date must cope with an empty one.
    TDM *d = DM();
    return d ? d->GetServerDateTime(format) : QString();
}

} // namespace

TAthleteSchoolReports::TAthleteSchoolReports(TAthletePageLink &page, QObject *parent)
    : QObject(parent)
    , Page(page)
{}

void TAthleteSchoolReports::BuildMenus()
{
    PopupMenu1 = NamedWidgets::Make<QMenu>(Page.PageWidget(), "PopupMenu1");
}

void TAthleteSchoolReports::BindSchoolReports()
{
    // Looks the item up once and skips a name the menu lacks, so the menus must hold their items
    // before this method runs. It must run once only: a second run would connect the handlers
    // again, print twice per click, and append the result-class items a second time.
    const auto bind = [this](QMenu *menu, const char *name, void (TAthleteSchoolReports::*handler)()) {
        if (QAction *item = ItemOf(menu, name))
            connect(item, &QAction::triggered, this, handler);
    };
    // The certificate from the three menus that offer it.
    bind(Page.SchoolReportMenu(), "mGameResult_Certify", &TAthleteSchoolReports::mAthleteGameResultClick);
    bind(Page.TrainingReportMenu(), "mAthleteResult_Cert", &TAthleteSchoolReports::mAthleteGameResultClick);
    bind(Page.TeamMenu(), "mResultCert", &TAthleteSchoolReports::mAthleteGameResultClick);
    // The yearly totals; the result books have nothing to print.
    bind(Page.TeamMenu(), "mLevelTotal_This", &TAthleteSchoolReports::mLevelTotal_ThisClick);
    bind(Page.TeamMenu(), "mResultTotal_This", &TAthleteSchoolReports::mResultTotal_ThisClick);
    bind(Page.TeamMenu(), "mLevelTotal_Last", &TAthleteSchoolReports::mLevelTotal_LastClick);
    bind(Page.TeamMenu(), "mResultTotal_Last", &TAthleteSchoolReports::mResultTotal_LastClick);
    bind(Page.TeamMenu(), "mResultBook_This", &TAthleteSchoolReports::mResultBook_ThisClick);
    bind(Page.TeamMenu(), "mResultBook_Last", &TAthleteSchoolReports::mResultBook_LastClick);
    // The same handlers as in the team menu, so a change to a total shows up in both places.
    bind(Page.SchoolGameResultMenu(), "MenuItem69", &TAthleteSchoolReports::mResultTotal_ThisClick);
    bind(Page.SchoolGameResultMenu(), "MenuItem70", &TAthleteSchoolReports::mResultBook_ThisClick);
    bind(Page.SchoolGameResultMenu(), "MenuItem73", &TAthleteSchoolReports::mResultTotal_LastClick);
    bind(Page.SchoolGameResultMenu(), "MenuItem74", &TAthleteSchoolReports::mResultBook_LastClick);
    // The result classes follow the game-result menu's four items; last year's has no report.
    mGameResultClassCur = Page.SchoolGameResultMenu()->addAction(QStringLiteral("本年度运动员成绩档次汇总表"));
    mGameResultClassCur->setObjectName(QStringLiteral("mGameResultClassCur"));
    mGameResultClassLast = Page.SchoolGameResultMenu()->addAction(QStringLiteral("上年度运动员成绩档次汇总表"));
    mGameResultClassLast->setObjectName(QStringLiteral("mGameResultClassLast"));
    mGameResultClassAll = Page.SchoolGameResultMenu()->addAction(QStringLiteral("运动员历史成绩档次汇总表"));
    mGameResultClassAll->setObjectName(QStringLiteral("mGameResultClassAll"));
    connect(mGameResultClassCur, &QAction::triggered, this, &TAthleteSchoolReports::mGameResultClassCurClick);
    connect(mGameResultClassAll, &QAction::triggered, this, &TAthleteSchoolReports::mGameResultClassAllClick);
    // The coach tree's lists and rosters.
    bind(Page.SchoolCoachMenu(), "mCoachTotal", &TAthleteSchoolReports::mCoachTotalClick);
    bind(Page.SchoolCoachMenu(), "mCoachTotal_Group", &TAthleteSchoolReports::mCoachTotal_GroupClick);
    bind(Page.SchoolCoachMenu(), "mAthleteTotal_Coach", &TAthleteSchoolReports::mAthleteTotal_CoachClick);
    // Status 3, for example, binds "mAthleteTotal_Group3" to the group roster and "mAthleteTotal3"
    // to the whole school's. The status is captured by value because the loop variable is gone by
    // the time an item is clicked.
    for (int status = 1; status <= 5; ++status) {
        const QByteArray group = "mAthleteTotal_Group" + QByteArray::number(status);
        const QByteArray whole = "mAthleteTotal" + QByteArray::number(status);
        if (QAction *item = ItemOf(Page.SchoolCoachMenu(), group.constData()))
            connect(item, &QAction::triggered, this, [this, status] { PrintRoster(status, true); });
        if (QAction *item = ItemOf(Page.SchoolCoachMenu(), whole.constData()))
            connect(item, &QAction::triggered, this, [this, status] { PrintRoster(status, false); });
    }
    // The team menu's summaries.
    bind(Page.TeamMenu(), "mAthleteTotal_Training", &TAthleteSchoolReports::mAthleteTotal_TrainingClick);
    bind(Page.TeamMenu(), "mTotalTraining_Out", &TAthleteSchoolReports::mTotalTraining_OutClick);
    bind(Page.TeamMenu(), "mTotalGame_Out", &TAthleteSchoolReports::mTotalGame_OutClick);
    bind(Page.TeamMenu(), "mTotal_TrainingFrom", &TAthleteSchoolReports::mTotal_TrainingFromClick);
    bind(Page.TeamMenu(), "mList_GameTraining", &TAthleteSchoolReports::mList_GameTrainingClick);
    // The level record and the listed athletes.
    bind(Page.TrainingReportMenu(), "MenuItem52", &TAthleteSchoolReports::MenuItem52Click);
    bind(Page.TrainingReportMenu(), "MenuItem54", &TAthleteSchoolReports::MenuItem54Click);

    // Qt emits aboutToShow just before a menu appears, so the three handlers set item states
    // afresh at each opening instead of tracking selection or rights in between.
    connect(Page.SchoolCoachMenu(), &QMenu::aboutToShow, this, &TAthleteSchoolReports::pmReport_School_CoachPopup);
    connect(Page.TrainingReportMenu(), &QMenu::aboutToShow, this, &TAthleteSchoolReports::pmReport_TrainingPopup);
    connect(Page.SchoolReportMenu(), &QMenu::aboutToShow, this, &TAthleteSchoolReports::pmReport_SchoolPopup);
}

// ==== result certificate =======================================================================

void TAthleteSchoolReports::mAthleteGameResultClick()
{
    // The data module comes first because both the messages and the query below go through it.
    TDM *d = DM();
    if (!d)
        return;
    // Checked before TReportCall::Continue(), so a click without an athlete ends with the message
    // and starts nothing.
    if (Page.ShownAthleteID().isEmpty()) {
        d->ShowMessage(QStringLiteral("请先选择运动员！"));
        return;
    }
    if (!TReportCall::Continue())
        return;
    // Gathers everything the query and the certificate's wording need, so title, sentence and rows
    // describe the same athlete and school.
    CertificateInput in;
    in.IsSchoolOrg = d->IsSchoolOrg;
    in.OrgID = d->OrgID;
    in.SchoolID = Page.PageSchoolID();
    // The school whose athletes and results the page lists.
    in.SchoolName = Page.PageSchoolName();
    in.AthleteID = Page.ShownAthleteID();
    in.AthleteName = Page.ShownAthleteName();
    in.Sport = Page.ShownAthleteSport();
    in.IDCard = Page.ShownAthleteIDCard();
    // Read before the window opens: a certificate printed after a failed read would attest that
    // the athlete has no results. An answer without rows is no failure: the athlete has none.
    const JsonPtr rows = d->QueryRows(CertificateFields, CertificateSql(in));
    // A missing answer counts as a failure only together with a negative code. Without one, the
    // certificate is printed with an empty table.
    if (!rows && d->GetLastCode() < 0) {
        d->ShowMessage(d->GetLastMessage());
        return;
    }
    // The calls build the paper step by step, so their order is the layout: orientation, new
    // paper, heading, sentence, then the table that the rows below are added to.
    auto report = TReportCall::Open();
    report.Call(&ReportModuleApi::SetPageOrientation, 0)
        .Call(&ReportModuleApi::InitNewPaper, CertificatePaperTitle(in))
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateHeading, 5, 1)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateSentence(in), 1, 0)
        .Call(&ReportModuleApi::InitNewTableWithTitle, CertificateCaptions, CertificateWidths, 3, 1, 3);
    // A null or non-array answer counts as zero rows, which skips the loop and leaves just the
    // table's captions.
    const int count = rows && rows->is_array() ? int(rows->size()) : 0;
    QStringList cells;
    for (int i = 0; i < count; ++i) {
        cells.clear();
        // The name fills the first column of every row, and the keys fill the rest in their own
        // order. CertificateRowKeys, CertificateCaptions and CertificateWidths must therefore
        // agree, with one caption and width more than there are keys.
        cells << Page.ShownAthleteName();
        for (const QString &key : CertificateRowKeys())
            cells << TDM::ReadArrayText(rows, i, key);
        report.Call(&ReportModuleApi::AddRowToTable, cells, 1);
    }
    // The table has to be written after its last row and before the closing lines, and
    // FinishReport comes last. The date line uses LocalToday(), not the server date the yearly
    // totals take.
    report.Call(&ReportModuleApi::WriteTableToPaper, 1)
        .Call(&ReportModuleApi::AddTextLineToPaper, QStringLiteral("\r"), 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateClosing, 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, QStringLiteral("\r"), 1, 0)
        .Call(&ReportModuleApi::AddTextLineToPaper, CertificateDateLine(LocalToday()), 1, 2)
        .Call(&ReportModuleApi::FinishReport);
}

// ==== yearly level and result totals ===========================================================

void TAthleteSchoolReports::PrintYearlyTotal(int kind, bool lastYear)
{
    if (!TReportCall::Continue())
        return;
    // The year comes from the server, so a wrong clock on the workstation does not shift the
    // totals to another year.
    QString year = ServerDateText(QStringLiteral("yyyy"));
    if (lastYear) {
        // When no earlier year can be worked out, nothing is printed, rather than last year's
        // report with the wrong year in it.
        const std::optional<QString> before = YearBefore(year);
        if (!before)
            return;
        year = *before;
    }
    // Kind 0 selects the level totals and any other number the result totals; the callers pass 0
    // and 1. The year is already moved back here, and lastYear is passed besides it so the job can
    // tell the two reports apart.
    PrintSchoolTable(YearlyTotalJob(kind == 0 ? TotalKind::Level : TotalKind::Result, year, lastYear,
                                    SchoolReportSession(), SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::mLevelTotal_ThisClick()
{
    PrintYearlyTotal(0, false);
}

void TAthleteSchoolReports::mResultTotal_ThisClick()
{
    PrintYearlyTotal(1, false);
}

void TAthleteSchoolReports::mLevelTotal_LastClick()
{
    PrintYearlyTotal(0, true);
}

void TAthleteSchoolReports::mResultTotal_LastClick()
{
    PrintYearlyTotal(1, true);
}

void TAthleteSchoolReports::mResultBook_ThisClick() {}

void TAthleteSchoolReports::mResultBook_LastClick() {}

// ==== coach lists and rosters ==================================================================

void TAthleteSchoolReports::mCoachTotalClick()
{
    const Session s = SchoolReportSession();
    // The right is tested before TReportCall::Continue(), and a refusal ends without a message.
    if (!MayPrintCoachLists(s))
        return;
    if (!TReportCall::Continue())
        return;
    // The std::nullopt stands where the group list passes a sport, which makes this the list
    // without a group restriction.
    PrintSchoolTable(CoachListJob(s, SchoolOf(Page), std::nullopt, ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::mCoachTotal_GroupClick()
{
    const Session s = SchoolReportSession();
    // An empty sport must stop here: wrapped in the optional it would still count as a given
    // group, not as the whole school.
    if (!MayPrintCoachLists(s) || Page.ChosenGroupSport().isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(
        CoachListJob(s, SchoolOf(Page), Page.ChosenGroupSport(), ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::mAthleteTotal_CoachClick()
{
    // Without a chosen coach there is no staff ID to list athletes for, so the click does nothing.
    if (Page.ChosenCoachStaffID().isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(CoachAthletesJob(SchoolReportSession(), SchoolOf(Page), Page.ChosenCoachStaffID(),
                                      Page.ChosenCoachName(), ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::pmReport_School_CoachPopup()
{
    // The node the menu was opened on: the one the user points at, chosen only when an item is picked.
    const QModelIndex node = MenuNodeOf(Page.CoachTree());
    // Opened away from a node, the items keep whatever state the previous opening gave them.
    if (!node.isValid())
        return;
    // Counts the node and its ancestors: a top node is level 1, its child 2 and a grandchild 3.
    // CoachMenuEnablingFor expects this count, so a layer added to the tree shifts its meaning.
    int level = 1;
    for (QModelIndex p = node.parent(); p.isValid(); p = p.parent())
        ++level;
    const CoachMenuEnabling e = CoachMenuEnablingFor(level);
    const std::pair<const char *, bool> items[] = {{"mCoachTotal", e.CoachTotal},
                                                   {"mCoachTotal_Group", e.CoachTotalGroup},
                                                   {"mAthleteTotal_Coach", e.AthleteTotalCoach},
                                                   {"mAthleteTotal_Group", e.AthleteTotalGroup},
                                                   {"mAthleteTotal", e.AthleteTotal},
                                                   {"mTraining_Coach", e.TrainingCoach}};
    // Names the menu lacks are skipped. The search is by exact name, so the numbered roster items
    // bound in BindSchoolReports are not touched by "mAthleteTotal_Group" or "mAthleteTotal".
    for (const auto &[name, enabled] : items)
        if (QAction *item = ItemOf(Page.SchoolCoachMenu(), name))
            item->setEnabled(enabled);
}

void TAthleteSchoolReports::PrintRoster(int status, bool groupRoster)
{
    // Only the group roster needs a chosen group; the whole-school roster prints regardless of the
    // selection.
    if (groupRoster && Page.ChosenGroupSport().isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    // The optional tells the two rosters apart: a sport limits the job to that group, std::nullopt
    // covers the school. The status is the number from the menu item's name, 1 to 5.
    PrintSchoolTable(RosterJob(status, groupRoster ? std::optional<QString>(Page.ChosenGroupSport()) : std::nullopt,
                               SchoolReportSession(), SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== plan summaries and the national-team roster ==============================================

void TAthleteSchoolReports::PrintPlanSummary(int planType)
{
    // One snapshot serves both the permission test and the job, so the report is built with the
    // very rights that were checked.
    const Session s = SchoolReportSession();
    if (!MayPrintPlanSummaries(s))
        return;
    if (!TReportCall::Continue())
        return;
    // Takes the first four characters of the date, so "2025-03-14" gives "2025", and an empty date
    // stays empty. The job takes a second year text fetched with "yyyy"; both are plain strings,
    // so swapping them would go unnoticed by the compiler.
    const QString year = ServerDateText(QStringLiteral("yyyy-mm-dd")).left(4);
    PrintSchoolTable(PlanSummaryJob(planType, year, ServerDateText(QStringLiteral("yyyy")), s, SchoolOf(Page),
                                    ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::mTotalTraining_OutClick()
{
    PrintPlanSummary(1);
}

void TAthleteSchoolReports::mTotalGame_OutClick()
{
    PrintPlanSummary(2);
}

void TAthleteSchoolReports::mTotal_TrainingFromClick()
{
    PrintPlanSummary(3);
}

void TAthleteSchoolReports::mAthleteTotal_TrainingClick()
{
    if (!TReportCall::Continue())
        return;
    // Same derivation as in PrintPlanSummary: the year cut from the full date comes first, then
    // the one fetched as "yyyy".
    const QString year = ServerDateText(QStringLiteral("yyyy-mm-dd")).left(4);
    PrintSchoolTable(NationalRosterJob(year, ServerDateText(QStringLiteral("yyyy")), SchoolReportSession(),
                                       SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== result-class summaries ===================================================================

void TAthleteSchoolReports::mGameResultClassCurClick()
{
    if (!TReportCall::Continue())
        return;
    // The first text is the year the summary covers, the last the full date without separators,
    // for example "2025" and "20250314".
    PrintSchoolTable(ResultClassCurrentJob(ServerDateText(QStringLiteral("yyyy")), SchoolReportSession(),
                                           SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::mGameResultClassAllClick()
{
    if (!TReportCall::Continue())
        return;
    // Takes no year, unlike the current-year job above, since it spans the whole history.
    PrintSchoolTable(
        ResultClassAllJob(SchoolReportSession(), SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

// ==== level record, listed athletes, line-up ===================================================

void TAthleteSchoolReports::MenuItem52Click()
{
    // Ends silently without a shown athlete, whereas the certificate tells the user to choose one.
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(
        LevelRecordJob(SchoolOf(Page), Page.ShownAthleteID(), Page.ShownAthleteName(), Page.ShownAthleteSport()));
}

void TAthleteSchoolReports::MenuItem54Click()
{
    // An empty list would hand the job no athletes to select, so it stops before any report work.
    if (Page.ItemList()->count() == 0)
        return;
    QStringList ids;
    // Collects one ID per list entry in the order shown. This happens before
    // TReportCall::Continue(), so the report covers the athletes listed at the moment of the
    // click.
    for (int i = 0; i < Page.ItemList()->count(); ++i)
        ids << ItemValue(Page.ItemList()->item(i), QStringLiteral("athleteid"));
    if (!TReportCall::Continue())
        return;
    PrintSchoolTable(ListedAthletesJob(SchoolReportSession().OrgID, SchoolOf(Page), ids));
}

void TAthleteSchoolReports::mList_GameTrainingClick()
{
    const Session s = SchoolReportSession();
    const TDM *d = DM();
    // The explicit null test is needed although a Session was obtained: SchoolReportSession
    // returns defaults without a data module, while ServerYear below is read straight from d.
    if (!d || !MayPrintLineup(s))
        return;
    if (!TReportCall::Continue())
        return;
    // The title names the year whose line-up the rows hold.
    PrintSchoolTable(LineupJob(d->ServerYear, s, SchoolOf(Page), ServerDateText(QStringLiteral("yyyymmdd"))));
}

void TAthleteSchoolReports::pmReport_TrainingPopup()
{
    // Hides the item rather than greying it out, and decides again at each opening, so changed
    // rights take effect without rebuilding the menu.
    if (QAction *item = ItemOf(Page.TrainingReportMenu(), "mAthleteResult_Cert"))
        item->setVisible(CertificateOffered(SchoolReportSession()));
}

void TAthleteSchoolReports::pmReport_SchoolPopup()
{
    // The same certificate under its name in this menu. It must follow the same rule as the
    // training menu's item, or one menu would offer what the other hides.
    if (QAction *item = ItemOf(Page.SchoolReportMenu(), "mGameResult_Certify"))
        item->setVisible(CertificateOffered(SchoolReportSession()));
}
