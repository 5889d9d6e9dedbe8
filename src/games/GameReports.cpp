// The operation-log lists and statistics of the user-approval menus, printed through the one
// report call helper; their texts come from GameLogSql.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "GameLogSql.h"
#include "OperationLogSql.h"
#include "ReportCall.h"

#include <QAction>
#include <QMenu>

namespace {

using GameLogs::LogList;
using GameLogs::Period;

// The values are listed by position, so their order must follow the fields of GameLogs::Session.
GameLogs::Session SessionOf(const TDM &d)
{
    return {d.OrgID, d.OrgName, d.Unit, d.UnitDeclare, d.UserFlag, d.UserPower};
}

} // namespace

// The item of that name in the menu, made when the menu has none yet (another part of the
// page may have added it already).
QAction *TFrmGameList::MenuItemOf(QMenu *menu, const char *name, const QString &caption)
{
    const QString objectName = QString::fromLatin1(name);
    // The object name is the identity, not the caption: an item that already exists is returned
    // with its caption unchanged.
    for (QAction *item : menu->actions())
        if (item->objectName() == objectName)
            return item;
    QAction *item = menu->addAction(caption);
    // Without the name a later search would miss this item and add a second one.
    item->setObjectName(objectName);
    return item;
}

// Call this once per page. MenuItemOf reuses items, but each run connects them again, and a doubly
// connected item would run its handler twice per click.
void TFrmGameList::setupLogMenus()
{
    // Both menus share handlers: MenuItem31 and mProcessTotal_Today lead to the same method. The
    // handler isn't told which menu was used, so differences between unit and system reports have
    // to come from the session values.
    const struct
    {
        QMenu *menu;
        const char *name;
        const char16_t *caption;
        void (TFrmGameList::*handler)();
    } items[] = {
        {pmUserType_Unit, "MenuItem28", u"本单位当日重要操作清单（注册类）", &TFrmGameList::mProcessLog_EnrollClick},
        {pmUserType_Unit, "mUserLog_SportsSchool", u"本单位当日重要操作清单（体校类）",
         &TFrmGameList::mProcessLog_SchoolClick},
        {pmUserType_Unit, "MenuItem31", u"本单位当日用户重要操作统计表", &TFrmGameList::mProcessTotal_TodayClick},
        {pmUserType_Unit, "MenuItem32", u"本单位昨日用户重要操作统计表", &TFrmGameList::mProcessTotal_LastdayClick},
        {pmUserType_Unit, "MenuItem33", u"本单位本月用户重要操作统计表", &TFrmGameList::mProcessTotal_MonthClick},
        {pmUserType_Unit, "MenuItem34", u"本单位本年度用户重要操作统计表", &TFrmGameList::mProcessTotal_YearClick},
        {pmUserType_Unit, "MenuItem44", u"本单位上年度用户重要操作统计表",
         &TFrmGameList::mProcessTotal_LastyearClick},
        {pmUserType, "mProcessLog_Enroll", u"当日系统重要操作清单（注册类）", &TFrmGameList::mProcessLog_EnrollClick},
        {pmUserType, "mProcessLog_School", u"当日系统重要操作清单（体校类）", &TFrmGameList::mProcessLog_SchoolClick},
        {pmUserType, "mProcessLog_Games", u"当日系统重要操作清单（赛事类）", &TFrmGameList::mProcessLog_GamesClick},
        {pmUserType, "mProcessTotal_Today", u"当日系统用户重要操作统计表", &TFrmGameList::mProcessTotal_TodayClick},
        {pmUserType, "mProcessTotal_Lastday", u"昨日系统用户重要操作统计表",
         &TFrmGameList::mProcessTotal_LastdayClick},
        {pmUserType, "mProcessTotal_Month", u"本月系统用户重要操作统计表", &TFrmGameList::mProcessTotal_MonthClick},
        {pmUserType, "mProcessTotal_Year", u"本年度系统用户重要操作统计表", &TFrmGameList::mProcessTotal_YearClick},
        {pmUserType, "mProcessTotal_Lastyear", u"上年度系统用户重要操作统计表",
         &TFrmGameList::mProcessTotal_LastyearClick},
        {pmUserType, "mProcessTotal_fouryears", u"近四年系统用户重要操作统计表(注册类)",
         &TFrmGameList::mProcessTotal_fouryearsClick},
    };
    for (const auto &i : items) {
        QAction *item = MenuItemOf(i.menu, i.name, QString::fromUtf16(i.caption));
        connect(item, &QAction::triggered, this, i.handler);
    }
}

// Shared by the three log handlers, which differ only in the list they name. Without a data module
// it returns silently.
static void PrintLogList(LogList list)
{
    TDM *d = DM();
    if (!d)
        return;
    // The day comes from the server, so a wrong clock on the workstation doesn't shift the list.
    const GameLogs::ListPrint p = GameLogs::LogListPrint(list, SessionOf(*d), d->GetServerDate(QLatin1Char('-')));
    // The preparation statement runs before the report receives its query; keep the two in this
    // order.
    d->ExecSql(OperationLog::PreparationSql(d->OrgID));
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardTable, p.Sql, p.Cols.Fields, p.Cols.Captions, p.Cols.Widths, QString(),
              p.Title, p.SubTitle, QString(), 0, 1, 40)
        .PrnTitle(p.PrnTitle);
}

void TFrmGameList::mProcessLog_EnrollClick()
{
    PrintLogList(LogList::Enroll);
}

void TFrmGameList::mProcessLog_SchoolClick()
{
    PrintLogList(LogList::School);
}

void TFrmGameList::mProcessLog_GamesClick()
{
    PrintLogList(LogList::Games);
}

// The argument is a Period cast to int and is cast back unchecked, so pass only values made from
// that enum.
void TFrmGameList::printStatistic(int which)
{
    const auto period = static_cast<Period>(which);
    TDM *d = DM();
    if (!d)
        return;
    // The report library is bound before anything is built.
    TReportCall::Continue();
    const GameLogs::Session s = SessionOf(*d);
    const QString date = d->GetServerDate(QLatin1Char('-'));
    // Stays empty except for Lastyear, the one period that needs a lookup.
    QString previousYear;
    if (period == Period::Lastyear) {
        // Asks the database which enrolment year came before the current one. A failed query, a
        // result that isn't an array or an empty one falls through to the server date.
        const JsonPtr rows = d->QueryRows(QStringLiteral("EnrollYear"), GameLogs::PreviousYearSql(d->OrgID, EnrollYear));
        if (rows && rows->is_array() && !rows->empty())
            previousYear = TDM::ReadArrayText(rows, 0, QStringLiteral("EnrollYear"));
        else
            previousYear = d->GetServerDate(QLatin1Char('-')).left(4);
    }
    // No value means the period can't be worked out from the given years. The user gets a message
    // and neither the preparation nor the report runs.
    const std::optional<QString> value = GameLogs::StatisticPeriod(period, EnrollYear, date, previousYear);
    if (!value) {
        d->ShowMessage(QStringLiteral("注册年度无效！"));
        return;
    }
    const GameLogs::StatisticPrint p = GameLogs::StatisticPrintOf(period, s, date, *value);
    d->ExecSql(OperationLog::PreparationSql(d->OrgID));
    // One chain carries the whole report: first the summary table with its link specification,
    // then the print title, then the detail page with its own query, order and title, and last
    // that page's orientation. The summary and detail texts come from the same StatisticPrint, so
    // they describe the same period.
    TReportCall::Open()
        .Call(&ReportModuleApi::StandardJumpTable, p.SummarySql, p.Summary.Fields, p.Summary.Captions,
              p.Summary.Widths, QString(), p.Title, p.SubTitle, QString(), 0, 1, 40, 34, p.LinkSpec)
        .PrnTitle(p.PrnTitle)
        .Call(&ReportModuleApi::InitDetailsPaper, p.Detail.Fields, p.Detail.Captions, p.Detail.Widths, p.DetailSql,
              p.DetailOrder, p.DetailTitle, QString())
        .Call(&ReportModuleApi::SetDetailsPageOrientation, 1);
}

// The six handlers from here on differ only in the period they pass; the work is in
// printStatistic.
void TFrmGameList::mProcessTotal_TodayClick()
{
    printStatistic(int(Period::Today));
}

void TFrmGameList::mProcessTotal_LastdayClick()
{
    printStatistic(int(Period::Lastday));
}

void TFrmGameList::mProcessTotal_MonthClick()
{
    printStatistic(int(Period::Month));
}

void TFrmGameList::mProcessTotal_YearClick()
{
    printStatistic(int(Period::Year));
}

void TFrmGameList::mProcessTotal_LastyearClick()
{
    printStatistic(int(Period::Lastyear));
}

// Reached from the system menu only; the unit menu has no four-year item.
void TFrmGameList::mProcessTotal_fouryearsClick()
{
    printStatistic(int(Period::FourYears));
}
