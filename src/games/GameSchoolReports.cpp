// The school report menu of the games page: athlete counts, team cross tables, game-result and
// feed statistics of one sports school, printed through the report library; the rosters and the
// coach statistic are the school lists'.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "DateEdit.h"
#include "GameSchoolPrint.h"
#include "ReportCall.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>

using namespace SchoolReports;

namespace SchoolReports {

// A nullopt means the click must end without printing. When a shown chooser has no selection the
// user has already been told, so callers just return and add no message of their own.
std::optional<Scope> ScopeOf(const TFrmGameList &form)
{
    TDM *d = DM();
    if (!d)
        return std::nullopt;
    Scope s;
    s.OrgID = d->OrgID;
    s.SportList = form.ReportSportList;
    s.IncludeLeavers = form.chkLeaveSchool->isChecked();
    // isHidden() tells whether the panel itself was hidden, not whether it is on screen at the
    // moment, so a chooser inside a page that is not showing still counts as shown.
    s.ChooserShown = !form.plQuery_School->isHidden();
    if (s.ChooserShown) {
        const int index = form.cmbQuerySchool->currentIndex();
        if (index < 0) {
            d->ShowMessage(QStringLiteral("请先选择要查询的体校"));
            return std::nullopt;
        }
        s.SchoolName = form.cmbQuerySchool->itemText(index);
        // The id is found by the combo box position, so SchoolIDs must keep the same order as the
        // box's items. A position it does not hold gives a default entry instead of failing.
        s.SchoolID = form.SchoolIDs.value(index);
    } else {
        s.SchoolName = d->SchoolName;
        s.SchoolID = d->SchoolID;
    }
    return s;
}

// Hands the job to the library in the order StandardTable takes its arguments; an empty text fills
// the place between SubTitle and the three numbers. The printed title is not an argument of the
// call but is set on what Call returns.
void Print(const Job &job)
{
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardTable, job.Sql, job.Fields, job.Captions, job.Widths, job.GroupFields,
              job.Title, job.SubTitle, QString(), job.First, job.Second, job.Third)
        .PrnTitle(job.PrnTitle);
}

} // namespace SchoolReports

namespace {

// One menu entry. The texts are pointers to literals that are copied when the action is made, so
// the tables may be local arrays that end with the setup method.
struct Item
{
    const char *name;
    const char16_t *caption;
    void (TFrmGameList::*handler)();
};

// Appends at the end of the menu, so the order of calls is the order the user sees. The form is
// the receiver, so the connection ends when the form is destroyed.
QAction *AddItem(TFrmGameList *form, QMenu *menu, const Item &item)
{
    QAction *action = menu->addAction(QString::fromUtf16(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    QObject::connect(action, &QAction::triggered, form, item.handler);
    return action;
}

MonthRange RangeOf(const TFrmGameList &form)
{
    return MonthRangeOf(form.edtStartDate->text(), form.edtEndDate->text());
}

// No month range goes in: the athlete counts do not depend on the two date boxes.
void PrintCount(const TFrmGameList &form, CountKey key)
{
    // Bound first: a click the school guard stops has still bound the library.
    TReportCall::Continue();
    if (const auto scope = ScopeOf(form))
        Print(AthleteCountJob(key, *scope));
}

// The columns of a cross table are the school's teams, so their names must be fetched before the
// select can be built. This takes one extra query per click.
void PrintCrossTable(const TFrmGameList &form, CrossKey key)
{
    TReportCall::Continue();
    const auto scope = ScopeOf(form);
    TDM *d = DM();
    if (!scope || !d)
        return;
    QStringList teams;
    const JsonPtr rows = d->QueryRows(QStringLiteral("XM"), TeamQuerySql(*scope));
    // Reading stops at 26 names: with 30 rows returned, rows 0 to 25 become columns and the rest
    // are not read. A null or non-array result leaves the list empty and ends at the message
    // below.
    if (rows && rows->is_array())
        for (int i = 0; i < int(rows->size()) && teams.size() < MaxCrossTeams; ++i)
            teams << TDM::ReadArrayText(rows, i, QStringLiteral("XM"));
    if (teams.isEmpty()) {
        d->ShowMessage(QStringLiteral("学校尚未设置队伍参数！"));
        return;
    }
    Print(CrossTableJob(key, *scope, teams, TFrmGameList::SumFields()));
}

// The date boxes are read only once the school is settled, and at the moment of the click, so the
// report follows what they show then.
void PrintFeed(const TFrmGameList &form, FeedKey key)
{
    TReportCall::Continue();
    if (const auto scope = ScopeOf(form))
        Print(FeedStatisticJob(key, *scope, RangeOf(form)));
}

} // namespace

void TFrmGameList::setupSchoolReportMenu()
{
    using F = TFrmGameList;
    const Item counts[] = {{"MenuItem84", u"运动员统计表--按队伍", &F::mTotal_Athlete_TeamClick},
                           {"MenuItem85", u"运动员统计表--按选送单位汇总", &F::mTotal_Athlete_CountyClick},
                           {"MenuItem86", u"运动员统计表--按在读年级", &F::mTotal_Athlete_GradeClick},
                           {"MenuItem87", u"运动员统计表--按出生年份", &F::mTotal_Athlete_BirthyearClick},
                           {"MenuItem88", u"运动员统计表--按入校年份", &F::MenuItem22Click}};
    const Item teams[] = {{"MenuItem91", u"运动员统计表--按队伍教练", &F::MenuItem25Click},
                          {"MenuItem92", u"运动员统计表--按队伍选送单位", &F::MenuItem26Click},
                          {"MenuItem93", u"运动员统计表--按队伍在读年级", &F::MenuItem27Click},
                          {"MenuItem94", u"运动员统计表--按队伍出生年份", &F::MenuItem28Click},
                          {"MenuItem95", u"运动员统计表--按队伍入校年份", &F::MenuItem29Click}};
    const Item results[] = {{"MenuItem98", u"运动员参赛成绩统计表--全校汇总", &F::MenuItem31Click},
                            {"MenuItem99", u"运动员参赛成绩统计表--按队伍汇总", &F::MenuItem32Click},
                            {"MenuItem100", u"运动员参赛成绩统计表--按队伍及教练汇总", &F::MenuItem33Click},
                            {"MenuItem101", u"运动员参赛成绩统计表--按选送单位汇总", &F::MenuItem34Click}};
    const Item feeds[] = {{"MenuItem104", u"运动员输送统计表-按队伍", &F::MenuItem44Click},
                          {"MenuItem105", u"运动员输送统计表-按输送单位", &F::mEnroll_Total_FeedUnitClick},
                          {"MenuItem106", u"运动员输送统计表--按队伍教练", &F::mTotal_Athlete_TeamCoachClick}};
    const Item rosters[] = {{"mList_Sport", u"按队伍分类运动员花名册", &F::mList_SportClick},
                            {"mList_Coach", u"按教练分类花名册", &F::mList_CoachClick},
                            {"mList_Grade", u"按就读年级分类花名册", &F::mList_GradeClick},
                            {"mList_Class", u"按就读班次分类花名册", &F::mList_ClassClick},
                            {"mList_FromCounty", u"按选送镇区分类花名册", &F::mList_FromCountyClick},
                            {"mList_Training", u"当前集训运动员名单", &F::mList_TrainingClick},
                            {"mList_Feed", u"历年输送运动员清单", &F::mList_FeedClick},
                            {"mAthleteGraduated", u"历年已离校运动员清单", &F::mAthleteGraduatedClick},
                            {"mList_Quality", u"按学生类别分类名单", &F::mList_QualityClick}};
    // Each group points into one of the tables above, so the tables must outlive the loop that
    // builds the submenus. A null separator name means no line follows, as after the last group.
    const struct
    {
        const char *name;
        const char16_t *caption;
        const Item *items;
        int count;
        const char *separator;
    } groups[] = {{"MenuItem83", u"全校运动员统计表", counts, int(std::size(counts)), "MenuItem89"},
                  {"MenuItem90", u"全校运动员分队伍统计表", teams, int(std::size(teams)), "MenuItem96"},
                  {"MenuItem97", u"全校运动员参赛成绩汇总表", results, int(std::size(results)), "MenuItem102"},
                  {"MenuItem103", u"全校输送运动员统计表", feeds, int(std::size(feeds)), "MenuItem107"},
                  {"MenuItem108", u"全校运动员分类花名册", rosters, int(std::size(rosters)), nullptr}};
    // The items come before those already in the menu (the school module's statistics window).
    const QList<QAction *> earlier = pmReport_School->actions();
    // removeAction takes an action out of the menu without deleting it, so the pointers in the
    // copied list stay valid until addActions puts them back.
    for (QAction *action : earlier)
        pmReport_School->removeAction(action);
    const auto separator = [this](const char *name) {
        pmReport_School->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    for (const auto &g : groups) {
        QMenu *sub = pmReport_School->addMenu(QString::fromUtf16(g.caption));
        sub->setObjectName(QString::fromLatin1(g.name));
        // The submenu and the action that opens it are separate objects, so both get the name and
        // a search by name finds either kind.
        sub->menuAction()->setObjectName(QString::fromLatin1(g.name));
        for (int i = 0; i < g.count; ++i)
            AddItem(this, sub, g.items[i]);
        if (g.separator)
            separator(g.separator);
    }
    AddItem(this, pmReport_School, {"MenuItem118", u"教练员统计表--按队伍", &F::MenuItem57Click});
    separator("MenuItem119");
    // Must follow every item added above, since the earlier actions land at the end of the menu as
    // it stands now.
    pmReport_School->addActions(earlier);

    setupSchoolListMenus();
    // A page without this button gives a null pointer here, and the menu is then built but not
    // opened from a button.
    if (QPushButton *button = GridButtons.value(QStringLiteral("gbtnReport_School")))
        connect(button, &QPushButton::clicked, this, &TFrmGameList::gbtnReport_SchoolClick);
    // Both sources are replaceable members, and PrintRated calls them through these members.
    ScoreTableClock = [] { return QDateTime::currentSecsSinceEpoch(); };
    // bounded(1000) gives 0 to 999, the range ScoreTableName accepts. The seed keeps only the low
    // 32 bits of the seconds.
    ScoreTableDraw = [](qint64 seed) { return int(QRandomGenerator(quint32(seed)).bounded(1000)); };
}

void TFrmGameList::gbtnReport_SchoolClick()
{
    DropMenu(pmReport_School, GridButtons.value(QStringLiteral("gbtnReport_School")));
}

// ==== athlete counts ============================================================================

void TFrmGameList::mTotal_Athlete_TeamClick()
{
    PrintCount(*this, CountKey::Team);
}

void TFrmGameList::mTotal_Athlete_CountyClick()
{
    PrintCount(*this, CountKey::County);
}

void TFrmGameList::mTotal_Athlete_GradeClick()
{
    PrintCount(*this, CountKey::Grade);
}

void TFrmGameList::mTotal_Athlete_BirthyearClick()
{
    PrintCount(*this, CountKey::Birthyear);
}

// The numbers in handler and item names are unrelated: the item named MenuItem88 runs this one.
// Follow the tables in the setup method, not the names.
void TFrmGameList::MenuItem22Click()
{
    PrintCount(*this, CountKey::Schoolyear);
}

// Listed in the per-team submenu, yet it is a plain count with one row per key, so it needs no
// team query.
void TFrmGameList::MenuItem25Click()
{
    PrintCount(*this, CountKey::TeamCoach);
}

// ==== team cross tables =========================================================================

void TFrmGameList::MenuItem26Click()
{
    PrintCrossTable(*this, CrossKey::County);
}

void TFrmGameList::MenuItem27Click()
{
    PrintCrossTable(*this, CrossKey::Grade);
}

void TFrmGameList::MenuItem28Click()
{
    PrintCrossTable(*this, CrossKey::Birthyear);
}

void TFrmGameList::MenuItem29Click()
{
    PrintCrossTable(*this, CrossKey::Schoolyear);
}

// ==== game-result statistics ====================================================================

void TFrmGameList::MenuItem31Click()
{
    // The whole-school count uses no score table, so an empty table name is passed and nothing is
    // filled or dropped.
    TReportCall::Continue();
    if (const auto scope = ScopeOf(*this))
        Print(ResultStatisticJob(ResultKey::School, *scope, RangeOf(*this), QString()));
}

namespace {

// A rated statistic: the score table is filled before the report and dropped after it, also when
// the library is unbound; nothing between fill and drop may leave early.
void PrintRated(TFrmGameList &form, ResultKey key)
{
    TDM *d = DM();
    if (!d)
        return;
    // Read once and used for both the fill and the report, so the two cover the same months.
    const MonthRange range = RangeOf(form);
    TReportCall::Continue();
    // The name keeps the user's own school and user apart from other runs, whatever school is chosen.
    const qint64 seconds = form.ScoreTableClock ? form.ScoreTableClock() : QDateTime::currentSecsSinceEpoch();
    const int draw = form.ScoreTableDraw ? form.ScoreTableDraw(seconds) : 0;
    const std::optional<QString> table = ScoreTableName(d->SchoolID, d->UserID, draw);
    if (!table) {
        d->ShowMessage(QStringLiteral("学校或用户代码无效，不能生成统计表！"));
        return;
    }
    // The school is settled before the fill, so a click stopped here has created no table.
    const auto scope = ScopeOf(form);
    if (!scope)
        return;
    // A negative result is the failure sign; the message is built from the data module's own
    // failure text and no report is printed.
    if (d->ExecSql(ResultFillSql(key, *scope, range, *table)) < 0) {
        d->ShowMessage(d->FailureText(QStringLiteral("生成统计表")));
        return;
    }
    Print(ResultStatisticJob(key, *scope, range, *table));
    d->ExecSql(DropTableSql(*table));
}

} // namespace

void TFrmGameList::MenuItem32Click()
{
    PrintRated(*this, ResultKey::Team);
}

void TFrmGameList::MenuItem33Click()
{
    PrintRated(*this, ResultKey::TeamCoach);
}

void TFrmGameList::MenuItem34Click()
{
    PrintRated(*this, ResultKey::County);
}

// ==== feed statistics ===========================================================================

void TFrmGameList::MenuItem44Click()
{
    PrintFeed(*this, FeedKey::Team);
}

void TFrmGameList::mEnroll_Total_FeedUnitClick()
{
    PrintFeed(*this, FeedKey::FeedUnit);
}

// Despite its name this prints the feed statistic by team and coach; the athlete count by team and
// coach is MenuItem25Click.
void TFrmGameList::mTotal_Athlete_TeamCoachClick()
{
    PrintFeed(*this, FeedKey::TeamCoach);
}
