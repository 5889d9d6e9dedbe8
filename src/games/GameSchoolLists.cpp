// The games page's school lists: the coach statistic and the classified rosters of the school
// report menu, the dormitory attendance, gun and coach plan template menus and their buttons.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "DateEdit.h"
#include "GameSchoolListSql.h"
#include "GameSchoolPrint.h"
#include "ReportCall.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace SchoolReports;

namespace {

// The menu owns the returned action, so callers only connect it or attach data. The caption is
// Chinese text and comes as UTF-16; the object name is plain ASCII and goes through Latin-1.
QAction *AddItem(QMenu *menu, const char *name, const char16_t *caption)
{
    QAction *action = menu->addAction(QString::fromUtf16(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The form's dashed captions are drawn as the platform's separator line, as on every other menu.
void AddSeparator(QMenu *menu)
{
    menu->addSeparator();
}

// Shared by the roster clicks, which differ only in the key. The library is bound before the
// school is looked up, so a click that ends with the request to choose a school has already run
// Continue. ScopeOf has told the user by then, and an empty result simply ends the click.
void PrintRoster(const TFrmGameList &form, RosterKey key)
{
    TReportCall::Continue();
    const TDM *d = DM();
    // School managers in school-administration mode see board fee and dormitory.
    const bool schoolAdmin = d && d->UserFlag == 30 && d->SchoolAdminMode != 0;
    if (const auto scope = ScopeOf(form))
        Print(RosterJob(key, *scope, schoolAdmin));
}

// Shared by the attendance clicks. The today members take the server's date, the single-day
// members read the start box and the period members read both boxes. For anything but a period,
// end stays empty and AttendanceJob ignores it.
void PrintAttendance(const TFrmGameList &form, AttendanceKey key)
{
    TDM *d = DM();
    if (!d)
        return;
    // The dates come before the binding: a missing day stops the click with nothing bound.
    QString start, end;
    if (ReadsDateBoxes(key)) {
        start = form.edtStartDate->text();
        if (start.isEmpty()) {
            d->ShowMessage(MissingDateMessage(key));
            return;
        }
        if (IsPeriod(key)) {
            end = form.edtEndDate->text();
            // An open end runs to the server's current date, not the workstation's, so a wrong
            // local clock does not move the period.
            if (end.isEmpty())
                end = d->GetServerDate(u'-');
        }
    }
    TReportCall::Continue();
    // The today members have no box to check, so their date can wait until after the binding.
    if (!ReadsDateBoxes(key))
        start = d->GetServerDate(u'-');
    // Always the user's own school, whatever the chooser shows.
    Scope s;
    // Only these three fields are set. The rest of Scope keeps its defaults, so the page's sport
    // list and leavers choice do not reach the attendance tables.
    s.OrgID = d->OrgID;
    s.SchoolID = d->SchoolID;
    s.SchoolName = d->SchoolName;
    Print(AttendanceJob(key, s, start, end));
}

void PrintGuns(const TFrmGameList &form, GunKey key)
{
    TReportCall::Continue();
    const TDM *d = DM();
    if (!d)
        return;
    // -1 means that no unit is selected. The index is read once and drives both the unit and the
    // unit column, so the two cannot disagree; the item text is fetched only for a real index.
    const int index = form.cmbUnit->currentIndex();
    GunScope g;
    g.OrgID = d->OrgID;
    g.OrgName = d->OrgName;
    g.EnrollYear = form.EnrollYear;
    g.ServerYear = d->ServerYear;
    g.Unit = GunUnitOf(d->UserFlag, d->Unit, index, index >= 0 ? form.cmbUnit->itemText(index) : QString());
    // The two purchase plan reports keep the flag false whatever the user or the chooser says.
    g.UnitColumn = key == GunKey::Registry && GunUnitColumn(d->UserFlag, index);
    Print(GunJob(key, g));
}

} // namespace

// Fills the three menus from tables and ties them to their buttons. The menus and both button maps
// must be filled before this runs: the menu pointers are used at once and copied into the click
// lambdas, and a button in neither map gets no handler. A second call would add the items again.
void TFrmGameList::setupSchoolListMenus()
{
    using F = TFrmGameList;
    // Row order is menu order. The separators split the list into today, single day and period;
    // the last row has none, so the menu does not end in a line.
    const struct
    {
        const char *name;
        const char16_t *caption;
        void (F::*handler)();
        bool separatorAfter;
    } attendance[] = {
        {"mAttendace_Detail_Today", u"当日考勤明细表", &F::mAttendace_Detail_TodayClick, false},
        {"mAttendance_Abnormal_Today", u"当日考勤异常表", &F::mAttendance_Abnormal_TodayClick, true},
        {"mAttendance_Detail_Date", u"指定日期考勤明细表", &F::mAttendance_Detail_DateClick, false},
        {"mAttendance_Abnormal_Date", u"指定日期考勤异常表", &F::mAttendance_Abnormal_DateClick, true},
        {"mAttendance_Details", u"指定时间段考勤明细汇总表", &F::mAttendance_DetailsClick, false},
        {"mAttendance_Abnormal", u"指定时间段考勤异常汇总表", &F::mAttendance_AbnormalClick, false},
        {"mAttendance_Total", u"指定时间段考勤统计表", &F::mAttendance_TotalClick, false},
    };
    for (const auto &item : attendance) {
        connect(AddItem(pmReport_Attendance, item.name, item.caption), &QAction::triggered, this, item.handler);
        if (item.separatorAfter)
            AddSeparator(pmReport_Attendance);
    }

    // mGunPaper does not go through PrintGuns like its neighbours: it has its own unit check and
    // its own library function.
    const struct
    {
        const char *name;
        const char16_t *caption;
        void (F::*handler)();
    } guns[] = {
        {"mGunInfoList", u"打印枪支管理登记表", &F::mGunInfoListClick},
        {"mGunPaper", u"打印枪支订购明细表", &F::mGunPaperClick},
        {"mGunBuyPlanList", u"打印枪支订购明细表-附表", &F::mGunBuyPlanListClick},
        {"mGunBuyPlanTotal", u"打印枪支订购汇总表", &F::mGunBuyPlanTotalClick},
    };
    for (const auto &item : guns)
        connect(AddItem(pmReport_Gun, item.name, item.caption), &QAction::triggered, this, item.handler);

    // The tag is the plan kind that mPlan_YearClick hands to the library. The connected rows each
    // have their own (1, 2, 3, 5, 6, 7), while several unconnected rows share 0, so a row needs a
    // distinct tag before it is connected.
    const struct
    {
        const char *name;
        const char16_t *caption;
        int tag;
        bool connected;
    } templates[] = {
        {"mPlan_Year", u"年度训练计划", 1, true},          {"mPlan_Week", u"周训练计划", 2, true},
        {"mPlan_Course", u"课时训练计划", 3, true},        {"mSummary_Year", u"年度训练总结", 5, true},
        {"mSummary_Stage", u"阶段训练总结", 6, true},      {"mSummary_Week", u"周训练小结", 7, true},
        {"mPlan_Summer", u"夏训工作计划", 4, false},       {"mPlan_Summer_Stage", u"夏训阶段工作计划", 0, false},
        {"mPlan_Winter", u"冬训工作计划", 0, false},       {"mPlan_Winter_Stage", u"冬训阶段工作计划", 0, false},
    };
    for (const auto &item : templates) {
        QAction *action = AddItem(pmCoachPlan_Template, item.name, item.caption);
        // One handler serves all the templates, so the kind travels with the action and is read
        // back from it on the click.
        action->setData(item.tag);
        // The summer and winter plans are listed but do nothing yet.
        if (item.connected)
            connect(action, &QAction::triggered, this, [this, action] { mPlan_YearClick(action); });
    }

    const struct
    {
        const char *button;
        QMenu *menu;
    } openers[] = {
        {"btnReportAttendance", pmReport_Attendance}, {"gbtnReportAttendance", pmReport_Attendance},
        {"btnReport_Gun", pmReport_Gun},              {"gbtnReport_Gun", pmReport_Gun},
        {"btnCoachPlanTemplate", pmCoachPlan_Template}, {"gbtnCoachPlanTemplate", pmCoachPlan_Template},
    };
    for (const auto &o : openers) {
        const QString name = QString::fromLatin1(o.button);
        // value() gives null for an unknown name, so the grid map is tried only when the corner
        // map has no such button.
        QAbstractButton *button = CornerButtons.value(name);
        if (!button)
            button = GridButtons.value(name);
        if (button)
            connect(button, &QAbstractButton::clicked, this, [this, menu = o.menu, button] { DropMenu(menu, button); });
    }
}

// ==== coach statistic and rosters ===============================================================

void TFrmGameList::MenuItem57Click()
{
    TReportCall::Continue();
    if (const auto scope = ScopeOf(*this))
        Print(CoachStatisticJob(*scope));
}

void TFrmGameList::mList_SportClick()
{
    PrintRoster(*this, RosterKey::Sport);
}

void TFrmGameList::mList_CoachClick()
{
    PrintRoster(*this, RosterKey::Coach);
}

void TFrmGameList::mList_GradeClick()
{
    PrintRoster(*this, RosterKey::Grade);
}

void TFrmGameList::mList_ClassClick()
{
    PrintRoster(*this, RosterKey::Class);
}

void TFrmGameList::mList_FromCountyClick()
{
    PrintRoster(*this, RosterKey::FromCounty);
}

void TFrmGameList::mList_TrainingClick()
{
    PrintRoster(*this, RosterKey::Training);
}

void TFrmGameList::mList_FeedClick()
{
    PrintRoster(*this, RosterKey::Feed);
}

void TFrmGameList::mAthleteGraduatedClick()
{
    PrintRoster(*this, RosterKey::Graduated);
}

void TFrmGameList::mList_QualityClick()
{
    PrintRoster(*this, RosterKey::Quality);
}

// ==== dormitory attendance ======================================================================

void TFrmGameList::mAttendace_Detail_TodayClick()
{
    PrintAttendance(*this, AttendanceKey::DetailToday);
}

void TFrmGameList::mAttendance_Abnormal_TodayClick()
{
    PrintAttendance(*this, AttendanceKey::AbnormalToday);
}

void TFrmGameList::mAttendance_Detail_DateClick()
{
    PrintAttendance(*this, AttendanceKey::DetailDate);
}

void TFrmGameList::mAttendance_Abnormal_DateClick()
{
    PrintAttendance(*this, AttendanceKey::AbnormalDate);
}

void TFrmGameList::mAttendance_DetailsClick()
{
    PrintAttendance(*this, AttendanceKey::Details);
}

void TFrmGameList::mAttendance_AbnormalClick()
{
    PrintAttendance(*this, AttendanceKey::Abnormal);
}

void TFrmGameList::mAttendance_TotalClick()
{
    PrintAttendance(*this, AttendanceKey::Total);
}

// ==== gun reports ===============================================================================

void TFrmGameList::mGunInfoListClick()
{
    PrintGuns(*this, GunKey::Registry);
}

void TFrmGameList::mGunBuyPlanListClick()
{
    PrintGuns(*this, GunKey::PlanList);
}

void TFrmGameList::mGunBuyPlanTotalClick()
{
    PrintGuns(*this, GunKey::PlanTotal);
}

// Hands organisation, unit and year straight to the library instead of building a Job. The user's
// own unit holds while the condition panel is hidden; with the panel shown the chosen unit
// replaces it.
void TFrmGameList::mGunPaperClick()
{
    TDM *d = DM();
    if (!d)
        return;
    // The unit is checked before the library is bound.
    QString unit = d->Unit;
    // isHidden() reports the panel's own state: a panel inside a hidden parent still counts as
    // shown here, where isVisible() would say no.
    if (!plCondition->isHidden()) {
        const int index = cmbUnit->currentIndex();
        if (index < 0) {
            d->ShowMessage(QStringLiteral("请先选择要查询的单位"));
            return;
        }
        unit = cmbUnit->itemText(index);
    }
    TReportCall::Open(800).Call(&ReportModuleApi::Print_Gun_Paper, d->OrgID, unit, d->ServerYear);
}

// ==== coach plan templates ======================================================================

void TFrmGameList::mPlan_YearClick(QAction *sender)
{
    TDM *d = DM();
    if (!d || !sender)
        return;
    // The tag set in setupSchoolListMenus: mSummary_Year arrives as 5. An action without data
    // would give 0.
    const int kind = sender->data().toInt();
    // The date is asked first, before the library is bound.
    const QString date = d->GetServerDateTime(QStringLiteral("yyyy-mm-dd"));
    TReportCall::Open().Call(&ReportModuleApi::CreateCoachPlan, d->OrgID, d->StaffID, date, kind);
}
