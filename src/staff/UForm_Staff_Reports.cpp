// The staff page's report menus and every printout they offer, made through the one report
// call helper; the texts come from StaffReportSql.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "OperationLogSql.h"
#include "ReportCall.h"
#include "StaffCodes.h"
#include "StaffImportTab.h"
#include "StaffReportSql.h"
#include "StaffWidgets.h"
#include "UrlPath.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QPushButton>

namespace {

// Adds an entry at the end of the menu and gives it an object name, by which it can be found
// again. The menu owns the action, so the page's pointers must not outlive the menu.
QAction *Item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// A separator gets an object name too, so it can be found like the entries.
void Dash(QMenu *menu, const char *name)
{
    QAction *line = menu->addSeparator();
    line->setObjectName(QString::fromLatin1(name));
}

// Prints one table: the report window on the main window's rectangle, the table, then the
// print title where the printout has one.
void PrintTable(const StaffReports::Table &t)
{
    // The call object is kept in a variable because the print title has to go to the same report
    // as the table.
    auto report = TReportCall::Open();
    report.Call(&ReportModuleApi::StandardTable, t.Sql, t.Fields, t.Captions, t.Widths, t.Group, t.Title, t.SubTitle,
                QString(), 0, t.B, t.C);
    if (!t.PrnTitle.isEmpty())
        report.PrnTitle(t.PrnTitle);
}

} // namespace

// Fills the three report menus, connects their entries and builds the import tab. It is meant to
// run once, after the menus exist: a second run would append every entry again and connect the
// menu and button signals twice.
void TFrmStaff::setupReportsAndImport()
{
    // Kept as a function and not as a date, so the day is read when a yearly report is printed. A
    // page left open over New Year then still prints the right year.
    ReportToday = [] { return QDate::currentDate(); };

    // The calls run in menu order, since each one appends at the end; moving a line moves the
    // entry.
    mStaffPaper = Item(pmReport, "mStaffPaper", QStringLiteral("打印资料登记表"));
    mStaffList = Item(pmReport, "mStaffList", QStringLiteral("列表中人员资料清单"));
    Dash(pmReport, "MenuItem34");
    mListStaffLog = Item(pmReport, "mListStaffLog", QStringLiteral("打印用户操作记录明细"));
    mLog_Staff = Item(pmReport, "mLog_Staff", QStringLiteral("打印该用户资料档案"));

    // The coach menu has its own entry for the paper, because which paper it prints depends on
    // Mode.
    mCoachPaper = Item(pmReport_Coach, "mCoachPaper", QStringLiteral("打印资料登记表"));
    mCoachTrainingList = Item(pmReport_Coach, "mCoachTrainingList", QStringLiteral("教练员进修培训记录"));
    mCoachPublishList = Item(pmReport_Coach, "mCoachPublishList", QStringLiteral("教练员学术交流记录"));
    mCoachAwardList = Item(pmReport_Coach, "mCoachAwardList", QStringLiteral("教练员奖惩记录"));
    mCoachExamine = Item(pmReport_Coach, "mCoachExamine", QStringLiteral("教练员任职考核记录"));
    mDeclareList_Confirm = Item(pmReport_Coach, "mDeclareList_Confirm", QStringLiteral("带训运动员参赛成绩汇总表"));
    mCoachAthleteList = Item(pmReport_Coach, "mCoachAthleteList", QStringLiteral("带训运动员资料清单"));
    mAthleteFeedList = Item(pmReport_Coach, "mAthleteFeedList", QStringLiteral("输送运动员名单"));
    Dash(pmReport_Coach, "MenuItem4");
    mCoachList = Item(pmReport_Coach, "mCoachList", QStringLiteral("列表中教练员资料清单"));
    Dash(pmReport_Coach, "MenuItem5");
    mCoachListSport = Item(pmReport_Coach, "mCoachListSport", QStringLiteral("全部教练员资料清单(项目排序)"));
    mCoachListUnit = Item(pmReport_Coach, "mCoachListUnit", QStringLiteral("全部教练员资料清单(单位排序)"));
    Dash(pmReport_Coach, "MenuItem33");
    mCoachLog = Item(pmReport_Coach, "mCoachLog", QStringLiteral("打印教练员注册档案"));

    // These two carry the same captions as the first and second entry of the general menu and are
    // connected to the same handlers below.
    MenuItem28 = Item(pmReport_Judge, "MenuItem28", QStringLiteral("打印资料登记表"));
    MenuItem29 = Item(pmReport_Judge, "MenuItem29", QStringLiteral("列表中人员资料清单"));
    Dash(pmReport_Judge, "MenuItem30");
    mListJudge_Sport = Item(pmReport_Judge, "mListJudge_Sport", QStringLiteral("注册裁判员汇总名单（项目排序）"));
    mListJudge_Unit = Item(pmReport_Judge, "mListJudge_Unit", QStringLiteral("注册裁判员汇总名单（单位排序）"));
    mListJudge_Class = Item(pmReport_Judge, "mListJudge_Class", QStringLiteral("注册裁判员汇总名单（等级项目排序）"));
    Dash(pmReport_Judge, "MenuItem31");
    mJudgeResume_Indiv = Item(pmReport_Judge, "mJudgeResume_Indiv", QStringLiteral("裁判员个人执裁简历清单"));
    mJudgeResume_Sport = Item(pmReport_Judge, "mJudgeResume_Sport", QStringLiteral("本项目裁判员执裁简历汇总清单"));
    mJudgeScore_Sport = Item(pmReport_Judge, "mJudgeScore_Sport", QStringLiteral("本项目裁判员汇总名单（按积分排序）"));
    Dash(pmReport_Judge, "MenuItem32");
    mJudgeResume_ThisYear =
        Item(pmReport_Judge, "mJudgeResume_ThisYear", QStringLiteral("本项目裁判员执裁简历汇总清单（本年度）"));
    mJudgeResume_LastYear =
        Item(pmReport_Judge, "mJudgeResume_LastYear", QStringLiteral("本项目裁判员执裁简历汇总清单（上年度）"));
    mJudgeScore1_Sport =
        Item(pmReport_Judge, "mJudgeScore1_Sport", QStringLiteral("本项目裁判员积分排行榜（不包含无积分者）"));
    Dash(pmReport_Judge, "MenuItem35");
    mLog_Judge = Item(pmReport_Judge, "mLog_Judge", QStringLiteral("打印裁判员注册档案"));

    // The small wrappers drop the checked flag that triggered sends. Passing the page as context
    // ends the connection when the page is destroyed, so no handler runs on a dead page.
    const auto on = [this](QAction *item, auto handler) { connect(item, &QAction::triggered, this, handler); };
    on(mStaffPaper, [this] { mStaffPaperClick(); });
    on(MenuItem28, [this] { mStaffPaperClick(); });
    on(mStaffList, [this] { mStaffListClick(); });
    on(MenuItem29, [this] { mStaffListClick(); });
    on(mListStaffLog, [this] { mListStaffLogClick(); });
    on(mLog_Staff, [this] { mLog_StaffClick(); });
    on(mCoachPaper, [this] { mCoachPaperClick(); });
    on(mCoachTrainingList, [this] { mCoachTrainingListClick(); });
    on(mCoachPublishList, [this] { mCoachPublishListClick(); });
    on(mDeclareList_Confirm, [this] { mDeclareList_ConfirmClick(); });
    on(mCoachAthleteList, [this] { mCoachAthleteListClick(); });
    on(mAthleteFeedList, [this] { mAthleteFeedListClick(); });
    on(mCoachList, [this] { mCoachListClick(); });
    // The action is handed over explicitly because the handler takes a sender.
    on(mCoachListSport, [this] { mCoachListSportClick(mCoachListSport); });
    on(mCoachListUnit, [this] { mCoachListUnitClick(mCoachListUnit); });
    on(mCoachLog, [this] { mCoachLogClick(); });
    on(mListJudge_Sport, [this] { mListJudge_SportClick(mListJudge_Sport); });
    on(mListJudge_Unit, [this] { mListJudge_UnitClick(mListJudge_Unit); });
    on(mListJudge_Class, [this] { mListJudge_ClassClick(); });
    on(mJudgeResume_Indiv, [this] { mJudgeResume_IndivClick(); });
    on(mJudgeResume_Sport, [this] { mJudgeResume_SportClick(); });
    on(mJudgeScore_Sport, [this] { mJudgeScore_SportClick(); });
    on(mJudgeResume_ThisYear, [this] { mJudgeResume_ThisYearClick(); });
    on(mJudgeResume_LastYear, [this] { mJudgeResume_LastYearClick(); });
    on(mJudgeScore1_Sport, [this] { mJudgeScore1_SportClick(); });
    on(mLog_Judge, [this] { mLog_JudgeClick(); });
    // Visibility is worked out each time a menu opens, so it follows the rights of the user signed
    // in at that moment.
    connect(pmReport_Coach, &QMenu::aboutToShow, this, &TFrmStaff::pmReport_CoachPopup);
    connect(pmReport_Judge, &QMenu::aboutToShow, this, &TFrmStaff::pmReport_JudgePopup);
    connect(btnReport, &QPushButton::clicked, this, &TFrmStaff::btnReportClick);

    BuildStaffImportTab(*this);
}

// ---- menus ---------------------------------------------------------------------------------

QMenu *TFrmStaff::ReportMenuForMode() const
{
    // Modes 1 and 3 share the coach menu, mode 2 has the judge menu and the modes listed below use
    // the general one. A mode outside these, such as 23, gets no menu.
    if (Mode == 1 || Mode == 3)
        return pmReport_Coach;
    if (Mode == 2)
        return pmReport_Judge;
    if (OneOf(Mode, {0, 4, 5, 6, 9, 21, 22}))
        return pmReport;
    return nullptr;
}

// Opens the menu 40 to the right of and 20 below the button's top left corner, in screen
// coordinates; in a mode without a menu the click does nothing.
void TFrmStaff::btnReportClick()
{
    if (QMenu *menu = ReportMenuForMode())
        menu->popup(btnReport->mapToGlobal(QPoint(40, 20)));
}

// The two lists of all coaches are offered only to users of flag 20 or 22 with power 9 or more;
// the other entries stay visible for everyone.
void TFrmStaff::pmReport_CoachPopup()
{
    const TDM *dm = DM();
    const bool shown = dm && OneOf(dm->UserFlag, {20, 22}) && dm->UserPower >= 9;
    mCoachListSport->setVisible(shown);
    mCoachListUnit->setVisible(shown);
}

// Hides the lists that go beyond one person from users without the right to them. Unlike the coach
// menu, power 7 is enough here: with flag 20 or 22, powers 7 and 9 see the lists and power 8 does
// not.
void TFrmStaff::pmReport_JudgePopup()
{
    const TDM *dm = DM();
    const bool shown = dm && OneOf(dm->UserFlag, {20, 22}) && (dm->UserPower == 7 || dm->UserPower >= 9);
    // An entry that covers more than the person shown has to be added to this list too, or it is
    // visible to everyone.
    for (QAction *item : {mListJudge_Sport, mListJudge_Unit, mListJudge_Class, mJudgeResume_Sport, mJudgeScore_Sport,
                          mJudgeResume_ThisYear, mJudgeResume_LastYear, mJudgeScore1_Sport})
        item->setVisible(shown);
}

// ---- papers --------------------------------------------------------------------------------

namespace {
using PaperEntry = ReportModuleApi::PrnCoachPaper_t ReportModuleApi::*;

// Prints one person's paper. The entry is a pointer to a member of the report module's interface,
// so the callers choose the paper while the checks and arguments stay in one place. With no person
// shown it does nothing.
void PrintPaper(const QString &staffID, PaperEntry entry)
{
    const TDM *dm = DM();
    if (staffID.isEmpty() || !dm)
        return;
    TReportCall::Open(800).Call(entry, dm->OrgID, staffID, 1);
}
} // namespace

void TFrmStaff::mStaffPaperClick()
{
    PrintPaper(CurrentStaffID, &ReportModuleApi::PrnCoachPaper);
}

// Mode 1 prints the enrolment form of the paper, the other modes the same paper as the general
// menu.
void TFrmStaff::mCoachPaperClick()
{
    PrintPaper(CurrentStaffID, Mode == 1 ? &ReportModuleApi::PrnCoachPaper_Enroll : &ReportModuleApi::PrnCoachPaper);
}

void TFrmStaff::mCoachTrainingListClick()
{
    PrintPaper(CurrentStaffID, &ReportModuleApi::PrnCoachPaper_Enroll);
}

void TFrmStaff::mCoachPublishListClick()
{
    PrintPaper(CurrentStaffID, &ReportModuleApi::PrnCoachPaper_Enroll);
}

// ---- tables --------------------------------------------------------------------------------

namespace {
// Collects everything the report texts depend on into one value, so StaffReports needs no access
// to the page or the data module. Without a data module the user's part keeps its initial values.
StaffReports::Context ContextOf(const TFrmStaff &page)
{
    StaffReports::Context c;
    if (const TDM *dm = DM()) {
        c.OrgID = dm->OrgID;
        c.OrgName = dm->OrgName;
        // Two schools travel side by side: the signed-in user's here and the one the page was
        // opened for below. They may differ, so they must not be exchanged.
        c.UserSchoolID = dm->SchoolID;
        c.UserSchoolName = dm->SchoolName;
        c.Unit = dm->Unit;
        c.UserStaffID = dm->StaffID;
        c.IsSchoolCoach = dm->IsSchoolCoach;
        c.UserFlag = dm->UserFlag;
        c.UserPower = dm->UserPower;
    }
    c.Mode = page.Mode;
    c.StaffType = page.StaffType;
    c.PageSchoolID = page.SchoolID;
    c.PageSchoolName = page.SchoolName;
    // These describe the person on display and are as current as the last record shown.
    c.StaffID = page.CurrentStaffID;
    c.StaffName = page.CurrentStaffName;
    c.StaffSport = page.CurrentSport;
    c.StaffUnit = page.CurrentUnit;
    return c;
}

// The ids come in the order of the rows, and only for people now in the list, so these printouts
// cover what the list holds and not the whole register.
QStringList ListedStaffIDs(const TStaffListModel *model)
{
    QStringList ids;
    for (int i = 0; i < model->rowCount(); ++i)
        ids << model->Row(i).staffID;
    return ids;
}
} // namespace

// With an empty list nothing is printed, so the query is not built from an empty set of ids.
void TFrmStaff::mStaffListClick()
{
    const QStringList ids = ListedStaffIDs(StaffListModel);
    if (!ids.isEmpty() && DM())
        PrintTable(StaffReports::StaffList(ContextOf(*this), ids));
}

void TFrmStaff::mCoachListClick()
{
    const QStringList ids = ListedStaffIDs(StaffListModel);
    if (!ids.isEmpty() && DM())
        PrintTable(StaffReports::CoachList(ContextOf(*this), ids));
}

namespace {
// A coach's athletes print for the coach on display; with none shown there is nothing to print.
void PrintCoachAthletes(const TFrmStaff &page, StaffReports::CoachAthletes kind)
{
    // The list must hold somebody and a person must be on display; either one alone is not enough.
    if (page.StaffListModel->rowCount() == 0 || page.CurrentStaffID.isEmpty() || !DM())
        return;
    PrintTable(StaffReports::CoachAthleteList(ContextOf(page), kind));
}
} // namespace

// This and the next two entries share the checks and the call above and differ only in the kind of
// athletes asked for.
void TFrmStaff::mDeclareList_ConfirmClick()
{
    PrintCoachAthletes(*this, StaffReports::CoachAthletes::Results);
}

void TFrmStaff::mCoachAthleteListClick()
{
    PrintCoachAthletes(*this, StaffReports::CoachAthletes::InTraining);
}

void TFrmStaff::mAthleteFeedListClick()
{
    PrintCoachAthletes(*this, StaffReports::CoachAthletes::SentOn);
}

// The flag chooses the order: true sorts by sport, false, in the handler below, by unit. The list
// is not limited to the people shown, so no selection is needed.
void TFrmStaff::mCoachListSportClick(QObject *)
{
    if (DM())
        PrintTable(StaffReports::RegisteredStaff(ContextOf(*this), true));
}

void TFrmStaff::mCoachListUnitClick(QObject *)
{
    if (DM())
        PrintTable(StaffReports::RegisteredStaff(ContextOf(*this), false));
}

// Judges use the coaches' printout; the page's Mode and StaffType go along in the context, so the
// same call knows which page it serves.
void TFrmStaff::mListJudge_SportClick(QObject *sender)
{
    mCoachListSportClick(sender);
}

void TFrmStaff::mListJudge_UnitClick(QObject *sender)
{
    mCoachListUnitClick(sender);
}

// Like the two lists above it needs no person on display, only the data module.
void TFrmStaff::mListJudge_ClassClick()
{
    if (DM())
        PrintTable(StaffReports::JudgeClassList(ContextOf(*this)));
}

// The score is not part of the table and is fetched first, for the person on display. When that
// request fails the resume still prints, with a score of "0".
void TFrmStaff::mJudgeResume_IndivClick()
{
    TDM *dm = DM();
    if (CurrentStaffID.isEmpty() || !dm)
        return;
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Judge_Get_Score"), UrlPath({dm->OrgID, CurrentStaffID, dm->StaffID}));
    const QString score = reply ? dm->ReadRowText(reply, 0, QStringLiteral("judgescore")) : QStringLiteral("0");
    PrintTable(StaffReports::JudgeResume(ContextOf(*this), score));
}

namespace {
// Prints the resumes of the judges in the sport of the record on display. A year of 0 stands for
// the summary not tied to one year, otherwise the calendar year is passed. Without a sport nothing
// is printed.
void PrintResumeSummary(const TFrmStaff &page, int year)
{
    if (page.CurrentSport.isEmpty() || !DM())
        return;
    PrintTable(StaffReports::JudgeResumeSummary(ContextOf(page), year));
}

// Prints the judges of the current sport by score. With rankingOnly set it is the ranking that
// leaves out judges without a score, as the menu caption says.
void PrintScoreList(const TFrmStaff &page, bool rankingOnly)
{
    if (page.CurrentSport.isEmpty() || !DM())
        return;
    PrintTable(StaffReports::JudgeScoreList(ContextOf(page), rankingOnly));
}
} // namespace

void TFrmStaff::mJudgeResume_SportClick()
{
    PrintResumeSummary(*this, 0);
}

void TFrmStaff::mJudgeResume_ThisYearClick()
{
    // With a date in 2024 this passes 2024, and the entry for the previous year passes 2023.
    PrintResumeSummary(*this, ReportToday().year());
}

void TFrmStaff::mJudgeResume_LastYearClick()
{
    PrintResumeSummary(*this, ReportToday().year() - 1);
}

void TFrmStaff::mJudgeScore_SportClick()
{
    PrintScoreList(*this, false);
}

// The same list as the entry above, asked for as a ranking.
void TFrmStaff::mJudgeScore1_SportClick()
{
    PrintScoreList(*this, true);
}

// ---- logs ----------------------------------------------------------------------------------

namespace {
// The log is prepared on the server before it is read, also when nothing can print it.
void PrintStaffLog(const TFrmStaff &page, StaffReports::StaffLog kind)
{
    TDM *dm = DM();
    if (page.CurrentStaffID.isEmpty() || !dm)
        return;
    TReportCall::Continue();
    // Only the report's description is made here, from the person shown at the click; the printing
    // follows after the preparation.
    const StaffReports::Table t = StaffReports::StaffLogTable(ContextOf(page), kind);
    // Has to stay ahead of PrintTable, as the report reads what this statement prepares.
    dm->ExecSql(OperationLog::PreparationSql(dm->OrgID));
    PrintTable(t);
}
} // namespace

// The four log entries differ only in the kind they pass; the check for a person on display and
// the preparation are shared.
void TFrmStaff::mCoachLogClick()
{
    PrintStaffLog(*this, StaffReports::StaffLog::CoachArchive);
}

void TFrmStaff::mListStaffLogClick()
{
    PrintStaffLog(*this, StaffReports::StaffLog::UserOperations);
}

void TFrmStaff::mLog_JudgeClick()
{
    PrintStaffLog(*this, StaffReports::StaffLog::JudgeArchive);
}

void TFrmStaff::mLog_StaffClick()
{
    PrintStaffLog(*this, StaffReports::StaffLog::UserArchive);
}
