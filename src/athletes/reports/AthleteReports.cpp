// The athlete page's report button and its printouts: registration papers, the shown athlete's
// registration records and school records, lists of the listed athletes, the declaration
// summaries, and the test and outline templates and records of the listed or chosen athletes.
#include "AthleteReports.h"

#include "AthletePageLink.h"
#include "AthleteReportSql.h"
#include "DataModule.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ModuleWindows.h"
#include "NamedWidgets.h"
#include "ReportCall.h"
#include "SubRecordRules.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace AthleteReports;

namespace {

using PaperEntry = decltype(ReportModuleApi::PrnAthletePaper);

// One table in the window the report library shows: server, place and window, then the table;
// a = 1 appends it below the report's earlier tables.
TReportCall OpenTable(const TableReport &r, bool withNext = false, int a = 0)
{
    auto report = TReportCall::Open();
    // Both library functions take the same arguments, so one call serves either. The variant with
    // next is used where several tables make up one report. The call object is returned so that
    // the caller can add a print title or an export.
    report.Call(withNext ? &ReportModuleApi::StandardTableWithNext : &ReportModuleApi::StandardTable, r.sql, r.fields,
                r.captions, r.widths, QString(), r.title, r.subTitle, QString(), a, 1, 40);
    return report;
}

// A table report of its own, with its print title.
TReportCall PrintTable(const TableReport &r)
{
    auto report = OpenTable(r);
    // Ends the single-table reports. Printouts of several tables call OpenTable themselves and set
    // the title once, after the last table.
    report.PrnTitle(r.printTitle);
    return report;
}

QList<ReportItem> ItemRows(TDM &d, const JsonPtr &reply, const char *captionKey)
{
    // The order of the service's rows becomes the order of the columns. The caption key differs by
    // request: "testitemname" for test and outline items, "coursename" for courses.
    QList<ReportItem> items;
    const int n = d.ReadRowCount(reply);
    for (int i = 0; i < n; ++i)
        items.append({d.ReadRowText(reply, i, QStringLiteral("fieldname")),
                      d.ReadRowText(reply, i, QString::fromLatin1(captionKey))});
    return items;
}

// One athlete's registration paper, laid out by the library, in the 800 wide paper window.
void PrintAthletePaper(const TAthletePageLink &page, PaperEntry ReportModuleApi::*entry)
{
    // The entry is a member pointer, so the three paper commands differ just in the library
    // function they name. With no athlete shown nothing is opened.
    if (!page.ShownAthleteID().isEmpty())
        TReportCall::Open(800).Call(entry, DM()->OrgID, page.ShownAthleteID(), 1);
}

AthleteHeading ReportHeading(const TAthletePageLink &page)
{
    const TDM &d = *DM();
    // Filled by position, in the order AthleteHeading declares its members. They are all strings,
    // so two swapped values would still compile and would print or query the wrong thing.
    return {d.OrgName,
            d.OrgID,
            page.ShownAthleteID(),
            page.ShownAthleteUnit(),
            page.ShownAthleteSport(),
            page.ShownAthleteName()};
}

SchoolAthlete SchoolAthleteOf(const TAthletePageLink &page)
{
    // Also filled by position: eight strings in the order of SchoolAthlete. A member added or
    // moved there has to be followed here.
    return {DM()->OrgID,
            page.PageSchoolID(),
            page.PageSchoolName(),
            page.ShownAthleteID(),
            page.ShownAthleteName(),
            page.ShownAthleteSport(),
            page.ShownAthleteClass(),
            page.ShownAthleteIDCard()};
}

// A blank template; the print selection ends whether or not the library printed it.
void PrintTemplate(TAthleteReports &page, const TableReport &r, bool saveToExcel)
{
    // The caller's filter has been built by the time this runs, so the ticks are already read when
    // the selection ends below.
    auto report = PrintTable(r);
    if (saveToExcel)
        report.Call(&ReportModuleApi::ReportSaveToExcel);
    page.EndPrintSelection();
}

// The texts of the ticked boxes that show; a hidden box counts for nothing.
QStringList TickedItems(const std::array<QCheckBox *, 30> &boxes)
{
    QStringList names;
    // The array may hold empty places, hence the null test. isHidden asks whether the box itself
    // was hidden, so a box on a page that is merely not showing at the moment still counts, which
    // isVisible would deny.
    for (QCheckBox *box : boxes)
        if (box && !box->isHidden() && box->isChecked())
            names << box->text();
    return names;
}

} // namespace

// Keeps a reference to the page and does not own it, so the page has to outlive this object.
TAthleteReports::TAthleteReports(TAthletePageLink &page, QObject *parent)
    : QObject(parent)
    , Page(page)
{}

TDM &TAthleteReports::dm() const
{
    return Page.PageDM();
}

// ==== the menus ==================================================================================

void TAthleteReports::BuildReports()
{
    // The physical-test and outline pages' own report buttons, after the page's other buttons.
    btnReport_Test =
        NamedWidgets::MakeButton(Page.TestResultButtons(), "btnReport_Test", QStringLiteral("测试成绩模版打印"));
    // Both button rows need a layout by now, as the new button is added straight to it.
    Page.TestResultButtons()->layout()->addWidget(btnReport_Test);
    btnReport_Outline =
        NamedWidgets::MakeButton(Page.OutlineButtons(), "btnReport_Outline", QStringLiteral("测试成绩模版打印"));
    Page.OutlineButtons()->layout()->addWidget(btnReport_Outline);

    // Neither the buttons nor the connections check for an earlier run. A second call would add
    // the buttons again and make one click fire its handler twice.
    connect(Page.ReportButton(), &QPushButton::clicked, this, [this] { btnReportClick(); });
    connect(Page.SchoolQueryButton(), &QPushButton::clicked, this, [this] { btnQueryTotalClick(); });
    connect(btnReport_Test, &QPushButton::clicked, this, [this] { btnReport_TestClick(); });
    connect(btnReport_Outline, &QPushButton::clicked, this, [this] { btnReport_OutlineClick(); });

    using Handler = void (TAthleteReports::*)();
    // One row per menu entry: the menu, the object name of its action and the method it runs. The
    // same method serves several menus, such as mAthleteInfoClick in the registration, school and
    // gun menus. The menu pointers are copied as the table is built, so the menus must exist
    // before that.
    const struct
    {
        QMenu *menu;
        const char *item;
        Handler handler;
    } items[] = {
        {pmReport, "MenuItem8", &TAthleteReports::mAthleteInfoClick},
        {pmReport, "MenuItem10", &TAthleteReports::mAthleteLogClick},
        {pmReport, "MenuItem11", &TAthleteReports::mAthleteEntryClick},
        {pmReport, "MenuItem12", &TAthleteReports::mAthleteResultClick},
        {pmReport, "MenuItem19", &TAthleteReports::mAthleteListClick},
        {pmReport, "MenuItem20", &TAthleteReports::mDeclareList_NewClick},
        {pmReport, "MenuItem21", &TAthleteReports::mDeclareList_ConfirmClick},
        {Page.SchoolReportMenu(), "mAthleteInfo_School", &TAthleteReports::mAthleteInfo_SchoolClick},
        {Page.SchoolReportMenu(), "mAthleteInfo_School_Approve", &TAthleteReports::mAthleteInfo_School_ApproveClick},
        {Page.SchoolReportMenu(), "mAthleteInfo", &TAthleteReports::mAthleteInfoClick},
        {Page.SchoolReportMenu(), "mAthleteLog", &TAthleteReports::mAthleteLogClick},
        {Page.SchoolReportMenu(), "mAthleteEntry", &TAthleteReports::mAthleteEntryClick},
        {Page.SchoolReportMenu(), "mAthleteResult", &TAthleteReports::mAthleteResultClick},
        {Page.SchoolReportMenu(), "mAthlete_Test", &TAthleteReports::mAthlete_TestClick},
        {Page.SchoolReportMenu(), "mAthlete_Culture", &TAthleteReports::mAthlete_CultureClick},
        {Page.SchoolReportMenu(), "mAthlete_GameList", &TAthleteReports::mAthlete_GameListClick},
        {Page.SchoolReportMenu(), "mAthlete_Outline", &TAthleteReports::mAthlete_OutlineClick},
        {Page.SchoolReportMenu(), "mAthlete_Level", &TAthleteReports::mAthlete_LevelClick},
        {Page.SchoolReportMenu(), "mAthleteList", &TAthleteReports::mAthleteListClick},
        {Page.SchoolReportMenu(), "mDeclareList_New", &TAthleteReports::mDeclareList_NewClick},
        {Page.SchoolReportMenu(), "mDeclareList_Confirm", &TAthleteReports::mDeclareList_ConfirmClick},
        {pmReport_Training, "MenuItem39", &TAthleteReports::mAthleteInfo_SchoolClick},
        {pmReport_Training, "MenuItem40", &TAthleteReports::mAthleteInfo_School_ApproveClick},
        {pmReport_Training, "MenuItem45", &TAthleteReports::mAthleteLogClick},
        {pmReport_Training, "MenuItem47", &TAthleteReports::mAthlete_GameListClick},
        {pmReport_Gun, "MenuItem36", &TAthleteReports::mAthleteInfoClick},
        {pmReport_Gun, "MenuItem38", &TAthleteReports::mAthleteLogClick},
        {pmReport_Gun, "MenuItem42", &TAthleteReports::mAthleteListClick},
        {pmReport_Test, "mSelectAthlete_Test", &TAthleteReports::mSelectAthlete_OutlineClick},
        {pmReport_Test, "mReport_Test_Template", &TAthleteReports::mReport_Test_TemplateClick},
        {pmReport_Test, "mReport_Test", &TAthleteReports::mReport_TestClick},
        {pmReport_Outline, "mSelectAthlete_Outline", &TAthleteReports::mSelectAthlete_OutlineClick},
        {pmReport_Outline, "mResport_Outline_Template", &TAthleteReports::mResport_Outline_TemplateClick},
        {pmReport_Outline, "mResport_Outline", &TAthleteReports::mResport_OutlineClick},
    };
    // An action is looked up by name among the menu's direct children. A name without an action is
    // passed over without a message, so a renamed action just stops reacting until its row here is
    // changed too.
    for (const auto &i : items)
        if (auto *action = i.menu->findChild<QAction *>(QLatin1String(i.item), Qt::FindDirectChildrenOnly))
            connect(action, &QAction::triggered, this, i.handler);
}

QMenu *TAthleteReports::popupAtButton(QMenu *menu, QPushButton *button)
{
    // The menu opens 40 to the right of and 20 below the button's top left corner, converted to
    // screen coordinates.
    return Page.PopupRowMenu(menu, button->mapToGlobal(QPoint(40, 20)));
}

QMenu *TAthleteReports::btnReportClick()
{
    TDM &d = dm();
    // The registration menu is the starting value, which is why the Report case below only breaks.
    QMenu *menu = pmReport;
    switch (ReportMenuFor(Page.PageMode(), d.IsSchoolCoach, d.InfoType, d.OrgFuncType, Page.ShownAthleteType())) {
    case ReportMenu::School:
        menu = Page.SchoolReportMenu();
        break;
    case ReportMenu::Training:
        menu = pmReport_Training;
        break;
    case ReportMenu::Gun:
        menu = pmReport_Gun;
        break;
    case ReportMenu::Report:
        break;
    }
    return popupAtButton(menu, Page.ReportButton());
}

QMenu *TAthleteReports::btnReport_TestClick()
{
    return popupAtButton(pmReport_Test, btnReport_Test);
}

QMenu *TAthleteReports::btnReport_OutlineClick()
{
    return popupAtButton(pmReport_Outline, btnReport_Outline);
}

// ==== registration papers and records ============================================================

void TAthleteReports::mAthleteInfoClick()
{
    PrintAthletePaper(Page, &ReportModuleApi::PrnAthletePaper);
}

void TAthleteReports::mAthleteInfo_SchoolClick()
{
    PrintAthletePaper(Page, &ReportModuleApi::PrnAthletePaper_School);
}

void TAthleteReports::mAthleteInfo_School_ApproveClick()
{
    PrintAthletePaper(Page, &ReportModuleApi::PrnAthletePaper_School_Approve);
}

void TAthleteReports::mAthleteLogClick()
{
    // Unlike the other records this one continues on the library directly and not through
    // OpenTable, because its calls come in a different order. Without the library it stops before
    // touching the window.
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    // The user's power decides which columns and entries the log shows, so the report is built
    // anew for the current session on each click.
    const TableReport r = ProcessLogReport(ReportHeading(Page), d.UserPower);
    auto report = TReportCall::Continue();
    if (!report)
        return;
    // The process log places its window before it names the server.
    const QRect rect = TReportCall::ReportRect(TFormHost::Get() ? TFormHost::Get()->MainRect() : QRect(), 0);
    // The window is placed, given its server and shown before the table is sent. Without a form
    // host the position is worked out from an empty rectangle.
    report.Call(&ReportModuleApi::ReportSetPosition, rect.left(), rect.top(), rect.width(), rect.height())
        .Call(&ReportModuleApi::ReportSetOrgServer, d.ServerHost, d.ServerPort)
        .Call(&ReportModuleApi::ReportShowForm)
        .Call(&ReportModuleApi::StandardTable, r.sql, r.fields, r.captions, r.widths, QString(), r.title, r.subTitle,
              QString(), 0, 1, 40);
    report.PrnTitle(r.printTitle);
}

void TAthleteReports::mAthleteEntryClick()
{
    // The id is part of the query's condition, so with no athlete shown there is nothing to ask
    // for.
    if (!Page.ShownAthleteID().isEmpty())
        PrintTable(EntryRecordReport(ReportHeading(Page)));
}

void TAthleteReports::mAthleteResultClick()
{
    if (!Page.ShownAthleteID().isEmpty())
        PrintTable(ResultRecordReport(ReportHeading(Page)));
}

// ==== lists and declaration summaries ============================================================

std::optional<TAthleteReports::ReportPeriod> TAthleteReports::reportPeriod()
{
    TDM &d = dm();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_Period_Flag"), UrlPath({d.OrgID, d.StaffID}));
    // No reply is taken as a registration year that is not set up. The user is told here, so
    // callers just stop on nullopt without a message of their own.
    if (!reply) {
        d.ShowMessage(QStringLiteral("注册年度未正确设置！"));
        return std::nullopt;
    }
    // The reply is read from its first row. Declare 0 with approve 1 counts as inside the period,
    // both at 0 as outside.
    const int declare = d.ReadRowInt(reply, 0, QStringLiteral("declare"));
    // "approve" counts only outside the declaration.
    const int approve = declare > 0 ? 0 : d.ReadRowInt(reply, 0, QStringLiteral("approve"));
    return ReportPeriod{InDeclarePeriod(declare, approve), d.ReadRowText(reply, 0, QStringLiteral("enrollyear"))};
}

QStringList TAthleteReports::listedAthleteIDs() const
{
    // Takes the ids in list order, whether or not an item is ticked or selected.
    QStringList ids;
    for (int i = 0; i < Page.ItemList()->count(); ++i)
        ids << ItemValue(Page.ItemList()->item(i), QStringLiteral("athleteid"));
    return ids;
}

void TAthleteReports::mAthleteListClick()
{
    TDM &d = dm();
    ReportPeriod period;
    // This goes by the type being queried, not by the shown athlete's type. Other types go on with
    // the default period and make no request.
    if (ListAsksPeriod(Page.QueryAthleteType())) {
        const std::optional<ReportPeriod> asked = reportPeriod();
        if (!asked)
            return;
        period = *asked;
    }
    const QString title = (d.IsSchoolCoach ? d.SchoolName : d.OrgName) + QStringLiteral("青少年运动员名单");
    // Tested after the period request, so a missing registration year is reported even when the
    // list is empty.
    if (Page.ItemList()->count() == 0)
        return;
    // The filter names the listed athletes one by one, so the printout covers what the list holds
    // now and not what a new query would find.
    const QString filter = AthleteIdFilter(listedAthleteIDs());
    auto report = TReportCall::Open();
    const int code = AthleteListCode(d.IsSchoolCoach, period.inPeriod);
    // Code 38 goes with the library function that has no page breaks. The other codes use the
    // page-break variant, which takes the field name fdbdw as one more argument.
    if (code == 38)
        report.Call(&ReportModuleApi::Print_Standard_AthleteList, d.OrgID, QString(), QString(), filter, period.year,
                    title, -1, code);
    else
        report.Call(&ReportModuleApi::Print_Standard_AthleteList_PageBreak, d.OrgID, QString(), QString(), filter,
                    period.year, title, -1, code, QStringLiteral("fdbdw"));
}

void TAthleteReports::printDeclareSummary(const QString &titleText, int kind, int code)
{
    // An athlete must be shown because the unit passed on below is that athlete's, although the
    // summary covers many athletes.
    if (Page.ShownAthleteID().isEmpty())
        return;
    // Just the year of the answer is used. Whether the period is open does not hold the summary
    // back.
    const std::optional<ReportPeriod> period = reportPeriod();
    if (!period)
        return;
    TDM &d = dm();
    if (Page.ItemList()->count() == 0)
        return;
    const QString filter = DeclareSummaryFilter(d.IsSchoolCoach, Page.PageSchoolID(), d.OrgID);
    // A school coach passes neither unit nor sport, as DeclareSummaryFilter already narrows the
    // rows to the school. Others pass the shown athlete's unit and the queried sport, or an empty
    // sport when none is picked.
    const QString unit = d.IsSchoolCoach ? QString() : Page.ShownAthleteUnit();
    const QString sport =
        d.IsSchoolCoach || Page.QuerySport()->currentIndex() < 0 ? QString() : Page.QuerySport()->currentText();
    TReportCall::Open().Call(&ReportModuleApi::Print_Standard_AthleteList, d.OrgID, unit, sport, filter, period->year,
                             d.OrgName + titleText, kind, code);
}

void TAthleteReports::mDeclareList_NewClick()
{
    printDeclareSummary(QStringLiteral("青少年运动员首次注册申报汇总表"), 0, 28);
}

void TAthleteReports::mDeclareList_ConfirmClick()
{
    printDeclareSummary(QStringLiteral("青少年运动员年度确认申报汇总表"), 1, 29);
}

void TAthleteReports::btnQueryTotalClick()
{
    // The window is the athlete page's: it goes with the page, and at the latest with the login.
    SchoolModuleApi *api = SchoolModuleForPage(Page.PageWidget());
    if (!api)
        return;
    TDM &d = dm();
    // Each entry point is tested before use, so a module lacking one of them still gets the other
    // calls. Server, user and title are handed over first because GoAthleteQuery starts the query
    // with them.
    if (api->SetOrgServer)
        api->SetOrgServer(ModuleTextOrNull(d.ServerHost), d.ServerPort);
    if (api->SetUserID)
        api->SetUserID(ModuleTextOrNull(d.OrgID), ModuleTextOrNull(d.UserID), ModuleTextOrNull(d.StaffID),
                       ModuleTextOrNull(Page.PageSchoolID()), ModuleTextOrNull(Page.PageSchoolName()));
    if (api->SetTitle)
        api->SetTitle(ModuleTextOrNull(SchoolQueryTitle(Page.PageSchoolName())));
    if (api->GoAthleteQuery)
        api->GoAthleteQuery();
}

// ==== one athlete's school records ===============================================================

void TAthleteReports::mAthlete_TestClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    const SchoolAthlete athlete = SchoolAthleteOf(Page);
    // The items are asked for even without the library, as the service counts on.
    const bool bound = bool(TReportCall::Continue());
    QString printTitle;
    int tables = 0;
    // Walks the five test types in order, one request each. A type whose request fails is skipped
    // and leaves no gap in the report.
    for (int n = 1; n <= 5; ++n) {
        const JsonPtr reply =
            d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                               TestTypeItemsPath(d.OrgID, QString::number(n), Page.PageSchoolID(), athlete.sport));
        if (!reply)
            continue;
        // A type answered without items is still titled with its own name.
        QString typeName = d.ReadRowCount(reply) > 0 ? d.ReadRowText(reply, 0, QStringLiteral("typename")) : QString();
        // With no rows there is no typename to read, so the name comes from the picker entry whose
        // number equals n. If the numbers are "1" and "3", n = 3 finds index 1 and takes the
        // second entry's text. With no such entry the bare number is the name.
        if (d.ReadRowCount(reply) == 0) {
            const int index = int(Page.TestTypeNumbers().indexOf(QString::number(n)));
            typeName = index >= 0 && index < Page.TestTypePicker()->count() ? Page.TestTypePicker()->itemText(index)
                                                                            : QString::number(n);
        }
        TableReport table = SchoolTestTable(athlete, n, typeName);
        AppendItems(table, ItemRows(d, reply, "testitemname"), QStringLiteral("60C"));
        // The print title comes from the first table, as the whole report has one title.
        if (tables == 0)
            printTitle = table.printTitle;
        // The first table starts the report with 0 and later ones are appended with 1. If type 1
        // fails and types 2 and 3 answer, type 2 is sent with 0 and type 3 with 1. Counting
        // successful tables and not n is what keeps this right when the first types fail.
        if (bound)
            OpenTable(table, true, tables++ == 0 ? 0 : 1);
    }
    if (!bound)
        return;
    // The first table made starts the report, even when it is this one.
    OpenTable(BodyShapeTable(athlete), true, tables == 0 ? 0 : 1);
    // Title and raising the window come last, once the whole report is in place, and go through
    // Continue so that no new report is opened.
    TReportCall::Continue().PrnTitle(printTitle).Call(&ReportModuleApi::ReportMoveToTop);
}

void TAthleteReports::mAthlete_CultureClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    const bool bound = bool(TReportCall::Continue());
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_Courses"), CoursesPath(d.OrgID, Page.PageSchoolID()));
    // A failed request counts as no courses, so both cases end without a printout and without a
    // message.
    const int n = reply ? d.ReadRowCount(reply) : 0;
    if (n == 0 || !bound)
        return;
    TableReport r = CultureReport(SchoolAthleteOf(Page));
    QList<ReportItem> courses = ItemRows(d, reply, "coursename");
    // The courses share 400: 8 courses get 50C each, 7 get 57C. n is above zero here because of
    // the return above.
    AppendItems(r, courses, SharedWidth(400, n));
    PrintTable(r);
}

void TAthleteReports::mAthlete_GameListClick()
{
    // IsSchoolOrg selects the source of the results, the school's own table or the results
    // service.
    if (!Page.ShownAthleteID().isEmpty())
        PrintTable(GameListReport(SchoolAthleteOf(Page), dm().IsSchoolOrg));
}

void TAthleteReports::mAthlete_OutlineClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    const bool bound = bool(TReportCall::Continue());
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineItems"),
                           SportOutlineItemsPath(d.OrgID, Page.PageSchoolID(), Page.ShownAthleteSport()));
    // As with the courses, a failed request and an empty answer both leave nothing to print.
    const int n = reply ? d.ReadRowCount(reply) : 0;
    if (n == 0 || !bound)
        return;
    TableReport r = OutlineReport(SchoolAthleteOf(Page));
    AppendItems(r, ItemRows(d, reply, "testitemname"), SharedWidth(320, n));
    PrintTable(r);
}

void TAthleteReports::mAthlete_LevelClick()
{
    if (!Page.ShownAthleteID().isEmpty())
        PrintTable(LevelReport(SchoolAthleteOf(Page)));
}

// ==== the print selection and the test and outline printouts =====================================

void TAthleteReports::mSelectAthlete_OutlineClick()
{
    // A second click while choosing does nothing, so ticks already made are kept.
    if (Page.PrintSelectionMark())
        return;
    // ListCheckMark returns a reference to the page's own flag, so setting it here changes the
    // page's state.
    if (!Page.ListCheckMark()) {
        Page.ListCheckMark() = true;
        Page.ItemList()->setProperty("appearance", QStringLiteral("ImageListItemBottomDetailShowCheck"));
        // Each item needs the checkable flag and a state. printAthletes counts just items with
        // that flag, and clearing the state removes ticks from an earlier round.
        for (int i = 0; i < Page.ItemList()->count(); ++i) {
            QListWidgetItem *item = Page.ItemList()->item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        Page.ItemListLook()->SetCheckVisible(true);
        // Row buttons and the selection highlight give way to the tick boxes, and the list stops
        // selecting rows. EndPrintSelection has to undo each of these settings, so a change here
        // needs its counterpart there.
        Page.ItemListLook()->SetButtonVisible(false);
        Page.ItemListLook()->SetSelectionVisible(false);
        Page.ItemList()->setSelectionMode(QAbstractItemView::NoSelection);
        Page.ItemList()->viewport()->update();
    }
    // A list already checking for a batch approval keeps its marks as the choice.
    Page.PrintSelectionMark() = true;
}

void TAthleteReports::EndPrintSelection()
{
    // Both marks must be set: a list checking for a batch approval with no print selection running
    // is left alone. If the print selection was started on top of such a list, ending it ends the
    // checking as well. The items keep their checkable flag, which does no harm because
    // printAthletes looks at the marks first.
    if (Page.PrintSelectionMark() && Page.ListCheckMark()) {
        Page.ListCheckMark() = false;
        Page.ItemList()->setProperty("appearance", QStringLiteral("ImageListItemBottomDetail"));
        Page.ItemListLook()->SetCheckVisible(false);
        Page.ItemListLook()->SetButtonVisible(true);
        Page.ItemListLook()->SetSelectionVisible(true);
        Page.ItemList()->setSelectionMode(QAbstractItemView::SingleSelection);
        Page.ItemList()->viewport()->update();
    }
    Page.PrintSelectionMark() = false;
}

TAthleteReports::PrintAthletes TAthleteReports::printAthletes()
{
    // Reading the choice also clears it: ticked items are unticked as their ids are collected. A
    // second call in the same round would find nobody, so call it once per printout and after the
    // checks that may still stop it.
    PrintAthletes chosen;
    // Repainting is held back while the ticks are removed and must be switched on again before
    // returning, or the list would stay frozen.
    Page.ItemList()->setUpdatesEnabled(false);
    if (Page.PrintSelectionMark() && Page.ListCheckMark()) {
        // Set even when nobody is ticked, so that recordFilter can tell an empty choice from an
        // empty list.
        chosen.fromSelection = true;
        for (int i = 0; i < Page.ItemList()->count(); ++i) {
            QListWidgetItem *item = Page.ItemList()->item(i);
            if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked) {
                chosen.ids << ItemValue(item, QStringLiteral("athleteid"));
                item->setCheckState(Qt::Unchecked);
            }
        }
    } else {
        chosen.ids = listedAthleteIDs();
    }
    Page.ItemList()->setUpdatesEnabled(true);
    return chosen;
}

QString TAthleteReports::templateFilter()
{
    // recordFilter treats the same empty choice as a mistake and reports it, whereas a blank sheet
    // needs no particular athlete.
    PrintAthletes chosen = printAthletes();
    // Nobody ticked: the blank sheet is for the whole list.
    if (chosen.ids.isEmpty())
        chosen.ids = listedAthleteIDs();
    return AthleteIdFilter(chosen.ids);
}

void TAthleteReports::mReport_Test_TemplateClick()
{
    TDM &d = dm();
    // Just the check for a valid type matters here. The sheet itself shows the type's text, and
    // the template's SQL does not use the number.
    if (!ChosenTypeNo(Page.TestTypePicker()->currentIndex(), Page.TestTypeNumbers())) {
        d.ShowMessage(QStringLiteral("请先选择测试类别！"));
        return;
    }
    const QStringList items = TickedItems(Page.TestItemBoxes());
    if (items.isEmpty()) {
        d.ShowMessage(QStringLiteral("请先选择测试项目！"));
        return;
    }
    // The checks end here, before templateFilter clears the ticks, so a user who is sent back by a
    // message keeps the choice of athletes.
    if (Page.ItemList()->count() == 0)
        return;
    // templateFilter runs while the arguments are worked out, before PrintTemplate ends the
    // selection. In the reverse order the ticks would no longer count and the whole list would be
    // printed. The last argument also saves this template to Excel.
    PrintTemplate(*this,
                  TestTemplate(d.OrgID, Page.PageSchoolID(), Page.PageSchoolName(),
                               Page.TestTypePicker()->currentText(), items, templateFilter()),
                  true);
}

void TAthleteReports::mResport_Outline_TemplateClick()
{
    TDM &d = dm();
    if (Page.QuerySport()->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const QStringList items = TickedItems(Page.OutlineItemBoxes());
    if (items.isEmpty()) {
        d.ShowMessage(QStringLiteral("请先选择测试项目！"));
        return;
    }
    if (Page.ItemList()->count() == 0)
        return;
    std::optional<QString> outlineType;
    // The type is optional: the number is checked, but the entry's text is what goes into the
    // titles. Without a valid type the sheet is titled with the sport alone.
    if (ChosenTypeNo(Page.OutlineTypePicker()->currentIndex(), Page.OutlineTypeNumbers()))
        outlineType = Page.OutlineTypePicker()->currentText();
    // The last argument leaves out the Excel export that the test template has.
    PrintTemplate(*this,
                  OutlineTemplate(d.OrgID, Page.PageSchoolID(), Page.PageSchoolName(), Page.QuerySport()->currentText(),
                                  outlineType, items, templateFilter()),
                  false);
}

std::optional<QString> TAthleteReports::recordFilter()
{
    const PrintAthletes chosen = printAthletes();
    // During a selection with nobody ticked the user gets a message, and the selection stays open
    // because the callers return before ending it. With no selection running, the whole list is
    // taken.
    if (chosen.fromSelection && chosen.ids.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择要打印的运动员！"));
        return std::nullopt;
    }
    return AthleteIdFilter(chosen.ids);
}

void TAthleteReports::mReport_TestClick()
{
    TDM &d = dm();
    // The sport is needed for the titles and, with type 5, for the item request too, so it is
    // required whatever the type.
    if (Page.QuerySport()->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const std::optional<QString> typeNo = ChosenTypeNo(Page.TestTypePicker()->currentIndex(), Page.TestTypeNumbers());
    if (!typeNo) {
        d.ShowMessage(QStringLiteral("请先选择测试类别！"));
        return;
    }
    if (Page.ItemList()->count() == 0)
        return;
    const QString sport = Page.QuerySport()->currentText();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                                             TestTypeItemsPath(d.OrgID, *typeNo, Page.PageSchoolID(), sport));
    // Only a missing reply stops the printout. A reply without items still prints the name and
    // date columns.
    if (!reply) {
        d.ShowMessage(QStringLiteral("尚未设置测试项目！"));
        return;
    }
    // Asked for after the request has succeeded, because it clears the ticks. Moved further up, a
    // failed request would cost the user the choice made.
    const std::optional<QString> filter = recordFilter();
    if (!filter)
        return;
    const TableReport r = TestRecord(Page.PageSchoolID(), Page.PageSchoolName(), sport, *typeNo,
                                     Page.TestTypePicker()->currentText(), ItemRows(d, reply, "testitemname"), *filter);
    if (TReportCall::Continue()) {
        // Sent with 0 to start the report, so that the body-shape table of type 2 can follow with
        // 1 in the same window.
        OpenTable(r, true, 0);
        if (*typeNo == QLatin1String("2"))
            OpenTable(TestRecordBodyShape(r), true, 1);
        TReportCall::Continue().PrnTitle(r.printTitle).Call(&ReportModuleApi::ReportMoveToTop);
    }
    // Runs with or without the library, since the ticks are already used up and the list has to
    // return to its normal look.
    EndPrintSelection();
}

void TAthleteReports::mResport_OutlineClick()
{
    TDM &d = dm();
    if (Page.QuerySport()->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    if (Page.ItemList()->count() == 0)
        return;
    const QString sport = Page.QuerySport()->currentText();
    // Number and name are kept together, so both are there or neither is. An empty type asks the
    // service for items without a type, and OutlineRecord then reads type 1.
    std::optional<std::pair<QString, QString>> type;
    if (const std::optional<QString> typeNo =
            ChosenTypeNo(Page.OutlineTypePicker()->currentIndex(), Page.OutlineTypeNumbers()))
        type = std::pair(*typeNo, Page.OutlineTypePicker()->currentText());
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineItems"),
                           SubRecords::OutlineItemsPath(d.OrgID, Page.PageSchoolID(), sport,
                                                        type ? std::optional(type->first) : std::nullopt));
    if (!reply) {
        d.ShowMessage(QStringLiteral("尚未设置考核项目！"));
        return;
    }
    // Stops without a message when the outline has no items, and before recordFilter, so the ticks
    // remain.
    if (d.ReadRowCount(reply) == 0)
        return;
    const std::optional<QString> filter = recordFilter();
    if (!filter)
        return;
    const TableReport r = OutlineRecord(Page.PageSchoolID(), Page.PageSchoolName(), sport, type,
                                        ItemRows(d, reply, "testitemname"), *filter);
    // One table is enough here, so PrintTable sets its title as well. The selection ends
    // afterwards, as in the test records.
    PrintTable(r);
    EndPrintSelection();
}
