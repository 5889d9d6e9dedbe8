// The athlete page's report button and its printouts: registration papers, the shown athlete's
// registration records and school records, lists of the listed athletes, the declaration
// summaries, and the test and outline templates and records of the listed or chosen athletes.
#include "UForm_Athlete.h"

#include "AthleteReportSql.h"
#include "DataModule.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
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
    // withNext only picks the library entry; both entries take the same arguments and must keep
    // one signature. The call object goes back to the caller, who can chain a title or a further
    // step onto the same report.
    auto report = TReportCall::Open();
    report.Call(withNext ? &ReportModuleApi::StandardTableWithNext : &ReportModuleApi::StandardTable, r.sql, r.fields,
                r.captions, r.widths, QString(), r.title, r.subTitle, QString(), a, 1, 40);
    return report;
}

// A table report of its own, with its print title.
TReportCall PrintTable(const TableReport &r)
{
    // The title follows the table, and the object is returned so that PrintTemplate can still save
    // the finished report.
    auto report = OpenTable(r);
    report.PrnTitle(r.printTitle);
    return report;
}

// Turns the rows into pairs of field name and caption, in the reply's order. The caption's key
// differs by service: test and outline items carry testitemname, courses carry coursename. A reply
// without rows gives an empty list.
QList<ReportItem> ItemRows(TDM &d, const JsonPtr &reply, const char *captionKey)
{
    QList<ReportItem> items;
    const int n = d.ReadRowCount(reply);
    for (int i = 0; i < n; ++i)
        items.append({d.ReadRowText(reply, i, QStringLiteral("fieldname")),
                      d.ReadRowText(reply, i, QString::fromLatin1(captionKey))});
    return items;
}

// One athlete's registration paper, laid out by the library, in the 800 wide paper window.
void PrintAthletePaper(const TFrmAthlete &page, PaperEntry ReportModuleApi::*entry)
{
    // Without a shown athlete nothing opens. The entry comes as a pointer to a member of the
    // library's function table, so one body serves the three papers; that works only while all
    // three entries share the type of PrnAthletePaper.
    if (!page.CurrentAthleteID.isEmpty())
        TReportCall::Open(800).Call(entry, DM()->OrgID, page.CurrentAthleteID, 1);
}

// Filled by position: the order here must follow the members of AthleteHeading, since two texts
// swapped by mistake would still compile.
AthleteHeading ReportHeading(const TFrmAthlete &page)
{
    const TDM &d = *DM();
    return {d.OrgName, d.OrgID, page.CurrentAthleteID, page.RecordUnit, page.RecordSport, page.CurrentAthleteName};
}

// Filled by position as well, in the member order of SchoolAthlete. The organisation comes from
// the data module, and the school and the athlete come from the page as it stands at the click.
SchoolAthlete SchoolAthleteOf(const TFrmAthlete &page)
{
    return {DM()->OrgID,      page.SchoolID,        page.SchoolName,   page.CurrentAthleteID, page.CurrentAthleteName,
            page.RecordSport, page.RecordClassName, page.CurrentIDCard};
}

// A blank template; the print selection ends whether or not the library printed it.
void PrintTemplate(TFrmAthlete &page, const TableReport &r, bool saveToExcel)
{
    // The callers build r, and with it the athlete filter, before this runs, so the ticks have
    // already been read when the selection ends below.
    auto report = PrintTable(r);
    if (saveToExcel)
        report.Call(&ReportModuleApi::ReportSaveToExcel);
    page.EndPrintSelection();
}

// The texts of the ticked boxes that show; a hidden box counts for nothing.
QStringList TickedItems(const std::array<QCheckBox *, 30> &boxes)
{
    // The names keep the order of the boxes, and null slots are skipped. isHidden looks at the
    // box's own state, so a box on a page that merely is not in front still counts.
    QStringList names;
    for (QCheckBox *box : boxes)
        if (box && !box->isHidden() && box->isChecked())
            names << box->text();
    return names;
}

} // namespace

// ==== the menus ==================================================================================

void TFrmAthlete::BuildReports()
{
    // The physical-test and outline pages' own report buttons, after the page's other buttons.
    btnReport_Test =
        NamedWidgets::MakeButton(plTestResult_Buttons, "btnReport_Test", QStringLiteral("测试成绩模版打印"));
    // Both button panels need their layout by now, because it is used here without a test;
    // BuildReports has to run after the panels have been laid out.
    plTestResult_Buttons->layout()->addWidget(btnReport_Test);
    btnReport_Outline =
        NamedWidgets::MakeButton(plOutlineButtons, "btnReport_Outline", QStringLiteral("测试成绩模版打印"));
    plOutlineButtons->layout()->addWidget(btnReport_Outline);

    connect(btnReport, &QPushButton::clicked, this, [this] { btnReportClick(); });
    connect(btnQueryTotal, &QPushButton::clicked, this, [this] { btnQueryTotalClick(); });
    connect(btnReport_Test, &QPushButton::clicked, this, [this] { btnReport_TestClick(); });
    connect(btnReport_Outline, &QPushButton::clicked, this, [this] { btnReport_OutlineClick(); });

    using Handler = void (TFrmAthlete::*)();
    // Each row ties an action's object name in one menu to its handler. A handler can serve
    // several menus under different names: mAthleteLogClick is MenuItem10, mAthleteLog, MenuItem45
    // and MenuItem38. The test and outline menus also share one handler for choosing athletes.
    const struct
    {
        QMenu *menu;
        const char *item;
        Handler handler;
    } items[] = {
        {pmReport, "MenuItem8", &TFrmAthlete::mAthleteInfoClick},
        {pmReport, "MenuItem10", &TFrmAthlete::mAthleteLogClick},
        {pmReport, "MenuItem11", &TFrmAthlete::mAthleteEntryClick},
        {pmReport, "MenuItem12", &TFrmAthlete::mAthleteResultClick},
        {pmReport, "MenuItem19", &TFrmAthlete::mAthleteListClick},
        {pmReport, "MenuItem20", &TFrmAthlete::mDeclareList_NewClick},
        {pmReport, "MenuItem21", &TFrmAthlete::mDeclareList_ConfirmClick},
        {pmReport_School, "mAthleteInfo_School", &TFrmAthlete::mAthleteInfo_SchoolClick},
        {pmReport_School, "mAthleteInfo_School_Approve", &TFrmAthlete::mAthleteInfo_School_ApproveClick},
        {pmReport_School, "mAthleteInfo", &TFrmAthlete::mAthleteInfoClick},
        {pmReport_School, "mAthleteLog", &TFrmAthlete::mAthleteLogClick},
        {pmReport_School, "mAthleteEntry", &TFrmAthlete::mAthleteEntryClick},
        {pmReport_School, "mAthleteResult", &TFrmAthlete::mAthleteResultClick},
        {pmReport_School, "mAthlete_Test", &TFrmAthlete::mAthlete_TestClick},
        {pmReport_School, "mAthlete_Culture", &TFrmAthlete::mAthlete_CultureClick},
        {pmReport_School, "mAthlete_GameList", &TFrmAthlete::mAthlete_GameListClick},
        {pmReport_School, "mAthlete_Outline", &TFrmAthlete::mAthlete_OutlineClick},
        {pmReport_School, "mAthlete_Level", &TFrmAthlete::mAthlete_LevelClick},
        {pmReport_School, "mAthleteList", &TFrmAthlete::mAthleteListClick},
        {pmReport_School, "mDeclareList_New", &TFrmAthlete::mDeclareList_NewClick},
        {pmReport_School, "mDeclareList_Confirm", &TFrmAthlete::mDeclareList_ConfirmClick},
        {pmReport_Training, "MenuItem39", &TFrmAthlete::mAthleteInfo_SchoolClick},
        {pmReport_Training, "MenuItem40", &TFrmAthlete::mAthleteInfo_School_ApproveClick},
        {pmReport_Training, "MenuItem45", &TFrmAthlete::mAthleteLogClick},
        {pmReport_Training, "MenuItem47", &TFrmAthlete::mAthlete_GameListClick},
        {pmReport_Gun, "MenuItem36", &TFrmAthlete::mAthleteInfoClick},
        {pmReport_Gun, "MenuItem38", &TFrmAthlete::mAthleteLogClick},
        {pmReport_Gun, "MenuItem42", &TFrmAthlete::mAthleteListClick},
        {pmReport_Test, "mSelectAthlete_Test", &TFrmAthlete::mSelectAthlete_OutlineClick},
        {pmReport_Test, "mReport_Test_Template", &TFrmAthlete::mReport_Test_TemplateClick},
        {pmReport_Test, "mReport_Test", &TFrmAthlete::mReport_TestClick},
        {pmReport_Outline, "mSelectAthlete_Outline", &TFrmAthlete::mSelectAthlete_OutlineClick},
        {pmReport_Outline, "mResport_Outline_Template", &TFrmAthlete::mResport_Outline_TemplateClick},
        {pmReport_Outline, "mResport_Outline", &TFrmAthlete::mResport_OutlineClick},
    };
    // A name without a matching direct child is passed over in silence, so a renamed action simply
    // stops responding. Searching direct children only also keeps an action of the same name in a
    // nested menu from being connected instead.
    for (const auto &i : items)
        if (auto *action = i.menu->findChild<QAction *>(QLatin1String(i.item), Qt::FindDirectChildrenOnly))
            connect(action, &QAction::triggered, this, i.handler);
}

// popup returns at once without waiting for a choice; the chosen action reaches its handler
// through the connections made in BuildReports. The point lies 40 right and 20 down from the
// button's top left corner, in screen coordinates. Menu and point are kept in the same two fields
// that btnRequestClick sets.
QMenu *TFrmAthlete::popupAtButton(QMenu *menu, QPushButton *button)
{
    const QPoint at = button->mapToGlobal(QPoint(40, 20));
    menu->popup(at);
    LastPopupMenu = menu;
    LastPopupPosition = at;
    return menu;
}

// ReportMenuFor weighs the page mode, the user's role and organisation, and the type of the shown
// athlete, so the same button can offer another menu for the next athlete. A result other than
// school, training or gun keeps pmReport.
QMenu *TFrmAthlete::btnReportClick()
{
    TDM &d = dm();
    QMenu *menu = pmReport;
    switch (ReportMenuFor(Mode, d.IsSchoolCoach, d.InfoType, d.OrgFuncType, RecordAthleteType)) {
    case ReportMenu::School:
        menu = pmReport_School;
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
    return popupAtButton(menu, btnReport);
}

QMenu *TFrmAthlete::btnReport_TestClick()
{
    return popupAtButton(pmReport_Test, btnReport_Test);
}

QMenu *TFrmAthlete::btnReport_OutlineClick()
{
    return popupAtButton(pmReport_Outline, btnReport_Outline);
}

// ==== registration papers and records ============================================================

void TFrmAthlete::mAthleteInfoClick()
{
    PrintAthletePaper(*this, &ReportModuleApi::PrnAthletePaper);
}

void TFrmAthlete::mAthleteInfo_SchoolClick()
{
    PrintAthletePaper(*this, &ReportModuleApi::PrnAthletePaper_School);
}

void TFrmAthlete::mAthleteInfo_School_ApproveClick()
{
    PrintAthletePaper(*this, &ReportModuleApi::PrnAthletePaper_School_Approve);
}

void TFrmAthlete::mAthleteLogClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    const TableReport r = ProcessLogReport(ReportHeading(*this), d.UserPower);
    // Continue is used here instead of Open, because Open would already name the server and place
    // the window in its own order. This method has to go through position, server, window, table
    // and title itself.
    auto report = TReportCall::Continue();
    if (!report)
        return;
    // The process log places its window before it names the server.
    const QRect rect = TReportCall::ReportRect(TFormHost::Get() ? TFormHost::Get()->MainRect() : QRect(), 0);
    report.Call(&ReportModuleApi::ReportSetPosition, rect.left(), rect.top(), rect.width(), rect.height())
        .Call(&ReportModuleApi::ReportSetOrgServer, d.ServerHost, d.ServerPort)
        .Call(&ReportModuleApi::ReportShowForm)
        .Call(&ReportModuleApi::StandardTable, r.sql, r.fields, r.captions, r.widths, QString(), r.title, r.subTitle,
              QString(), 0, 1, 40);
    report.PrnTitle(r.printTitle);
}

void TFrmAthlete::mAthleteEntryClick()
{
    if (!CurrentAthleteID.isEmpty())
        PrintTable(EntryRecordReport(ReportHeading(*this)));
}

void TFrmAthlete::mAthleteResultClick()
{
    if (!CurrentAthleteID.isEmpty())
        PrintTable(ResultRecordReport(ReportHeading(*this)));
}

// ==== lists and declaration summaries ============================================================

std::optional<TFrmAthlete::ReportPeriod> TFrmAthlete::reportPeriod()
{
    TDM &d = dm();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_Period_Flag"), UrlPath({d.OrgID, d.StaffID}));
    // The user is told here, so the callers only test the result and return without a message of
    // their own.
    if (!reply) {
        d.ShowMessage(QStringLiteral("注册年度未正确设置！"));
        return std::nullopt;
    }
    const int declare = d.ReadRowInt(reply, 0, QStringLiteral("declare"));
    // "approve" counts only outside the declaration.
    const int approve = declare > 0 ? 0 : d.ReadRowInt(reply, 0, QStringLiteral("approve"));
    // With declare 1 and approve 1, approve is handed on as 0; with declare 0 and approve 1, the 1
    // goes through. The enrolment year comes from the same row, so flag and year belong together.
    return ReportPeriod{InDeclarePeriod(declare, approve), d.ReadRowText(reply, 0, QStringLiteral("enrollyear"))};
}

// Takes every item of the list, ticked or not, in list order. An empty list gives an empty result,
// which is why the methods that print from it test count() beforehand.
QStringList TFrmAthlete::listedAthleteIDs() const
{
    QStringList ids;
    for (int i = 0; i < ListAthletes->count(); ++i)
        ids << ItemValue(ListAthletes->item(i), QStringLiteral("athleteid"));
    return ids;
}

void TFrmAthlete::mAthleteListClick()
{
    TDM &d = dm();
    ReportPeriod period;
    // The service is asked only for the athlete types that need the period. For those, a missing
    // answer ends the printout before the library is opened.
    if (ListAsksPeriod(AthleteType)) {
        const std::optional<ReportPeriod> asked = reportPeriod();
        if (!asked)
            return;
        period = *asked;
    }
    const QString title = (d.IsSchoolCoach ? d.SchoolName : d.OrgName) + QStringLiteral("青少年运动员名单");
    // Tested after the period, so a registration year that is not set is reported even when the
    // list is empty.
    if (ListAthletes->count() == 0)
        return;
    const QString filter = AthleteIdFilter(listedAthleteIDs());
    auto report = TReportCall::Open();
    // Code 38 goes to the plain list. Any other code goes to the page break entry, which takes the
    // same arguments and one more text, so a new code from AthleteListCode lands there unless it
    // gets a branch of its own.
    const int code = AthleteListCode(d.IsSchoolCoach, period.inPeriod);
    if (code == 38)
        report.Call(&ReportModuleApi::Print_Standard_AthleteList, d.OrgID, QString(), QString(), filter, period.year,
                    title, -1, code);
    else
        report.Call(&ReportModuleApi::Print_Standard_AthleteList_PageBreak, d.OrgID, QString(), QString(), filter,
                    period.year, title, -1, code, QStringLiteral("fdbdw"));
}

void TFrmAthlete::printDeclareSummary(const QString &titleText, int kind, int code)
{
    // Although a summary is printed, an athlete has to be shown: RecordUnit, the unit handed over
    // when the user is not a school coach, belongs to that athlete. The two menu items that come
    // here differ only in title text, kind and code.
    if (CurrentAthleteID.isEmpty())
        return;
    const std::optional<ReportPeriod> period = reportPeriod();
    if (!period)
        return;
    TDM &d = dm();
    // The list only has to hold something. Unlike the athlete list, the filter below is built from
    // the school and the organisation and not from the IDs of the listed athletes.
    if (ListAthletes->count() == 0)
        return;
    const QString filter = DeclareSummaryFilter(d.IsSchoolCoach, SchoolID, d.OrgID);
    const QString unit = d.IsSchoolCoach ? QString() : RecordUnit;
    // A school coach's summary gets neither unit nor sport and relies on the filter alone. For
    // others the sport counts only when one is picked; index -1 gives an empty text.
    const QString sport = d.IsSchoolCoach || cmbSport->currentIndex() < 0 ? QString() : cmbSport->currentText();
    TReportCall::Open().Call(&ReportModuleApi::Print_Standard_AthleteList, d.OrgID, unit, sport, filter, period->year,
                             d.OrgName + titleText, kind, code);
}

void TFrmAthlete::mDeclareList_NewClick()
{
    printDeclareSummary(QStringLiteral("青少年运动员首次注册申报汇总表"), 0, 28);
}

void TFrmAthlete::mDeclareList_ConfirmClick()
{
    printDeclareSummary(QStringLiteral("青少年运动员年度确认申报汇总表"), 1, 29);
}

void TFrmAthlete::btnQueryTotalClick()
{
    TFormHost *host = TFormHost::Get();
    if (!host)
        return;
    SchoolModuleApi *api = host->SchoolModule();
    // The module is loaded on first use and then asked for again, because loading may fail and
    // leave the pointer null. Later clicks find it in place.
    if (!api) {
        host->LoadSchoolModule();
        api = host->SchoolModule();
    }
    if (!api)
        return;
    TDM &d = dm();
    // Each entry is tested on its own, so a module that lacks one still gets the rest. Server,
    // user and title have to be handed over before GoAthleteQuery, which comes last and works with
    // what was set.
    if (api->SetOrgServer)
        api->SetOrgServer(ModuleTextOrNull(d.ServerHost), d.ServerPort);
    if (api->SetUserID)
        api->SetUserID(ModuleTextOrNull(d.OrgID), ModuleTextOrNull(d.UserID), ModuleTextOrNull(d.StaffID),
                       ModuleTextOrNull(SchoolID), ModuleTextOrNull(SchoolName));
    if (api->SetTitle)
        api->SetTitle(ModuleTextOrNull(SchoolQueryTitle(SchoolName)));
    if (api->GoAthleteQuery)
        api->GoAthleteQuery();
}

// ==== one athlete's school records ===============================================================

void TFrmAthlete::mAthlete_TestClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    const SchoolAthlete athlete = SchoolAthleteOf(*this);
    // The items are asked for even without the library, as the service counts on.
    const bool bound = bool(TReportCall::Continue());
    QString printTitle;
    int tables = 0;
    // A type whose call fails is left out, while one answered without rows still gets a table. If
    // type 1 fails and types 2 and 3 answer, type 2 starts the report with 0, type 3 is appended
    // with 1, and the body shape table follows with 1.
    for (int n = 1; n <= 5; ++n) {
        const JsonPtr reply =
            d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                               TestTypeItemsPath(d.OrgID, QString::number(n), SchoolID, athlete.sport));
        if (!reply)
            continue;
        // A type answered without items is still titled with its own name.
        QString typeName = d.ReadRowCount(reply) > 0 ? d.ReadRowText(reply, 0, QStringLiteral("typename")) : QString();
        if (d.ReadRowCount(reply) == 0) {
            // Falls back on the picker. With TestTypeNos holding 3 and 1, type 1 is found at index
            // 1 and takes the text of the second entry. A type that is not listed there is titled
            // with its bare number.
            const int index = int(TestTypeNos.indexOf(QString::number(n)));
            typeName = index >= 0 && index < cmbTestTypes->count() ? cmbTestTypes->itemText(index) : QString::number(n);
        }
        TableReport table = SchoolTestTable(athlete, n, typeName);
        AppendItems(table, ItemRows(d, reply, "testitemname"), QStringLiteral("60C"));
        // tables rises only when a table is really opened, so the title kept is that of the first
        // type answered. Without the library it stays 0 and the title is rewritten on each pass,
        // but the method returns before using it.
        if (tables == 0)
            printTitle = table.printTitle;
        if (bound)
            OpenTable(table, true, tables++ == 0 ? 0 : 1);
    }
    if (!bound)
        return;
    // The first table made starts the report, even when it is this one.
    OpenTable(BodyShapeTable(athlete), true, tables == 0 ? 0 : 1);
    // The whole report is titled once, after its last table, because OpenTable sets no print
    // title, unlike PrintTable.
    TReportCall::Continue().PrnTitle(printTitle).Call(&ReportModuleApi::ReportMoveToTop);
}

void TFrmAthlete::mAthlete_CultureClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    const bool bound = bool(TReportCall::Continue());
    // The courses are asked for before the library's absence can end the method, so the service
    // gets the same call either way. A failed call and an empty answer both make n 0 and print
    // nothing, which also keeps a zero count away from SharedWidth.
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_Courses"), CoursesPath(d.OrgID, SchoolID));
    const int n = reply ? d.ReadRowCount(reply) : 0;
    if (n == 0 || !bound)
        return;
    TableReport r = CultureReport(SchoolAthleteOf(*this));
    QList<ReportItem> courses = ItemRows(d, reply, "coursename");
    AppendItems(r, courses, SharedWidth(400, n));
    PrintTable(r);
}

void TFrmAthlete::mAthlete_GameListClick()
{
    if (!CurrentAthleteID.isEmpty())
        PrintTable(GameListReport(SchoolAthleteOf(*this), dm().IsSchoolOrg));
}

void TFrmAthlete::mAthlete_OutlineClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    const bool bound = bool(TReportCall::Continue());
    // Goes by the shown athlete's own sport. mResport_OutlineClick, which prints for the listed
    // athletes, goes by the sport picked in cmbSport instead.
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineItems"),
                                             SportOutlineItemsPath(d.OrgID, SchoolID, RecordSport));
    const int n = reply ? d.ReadRowCount(reply) : 0;
    if (n == 0 || !bound)
        return;
    TableReport r = OutlineReport(SchoolAthleteOf(*this));
    AppendItems(r, ItemRows(d, reply, "testitemname"), SharedWidth(320, n));
    PrintTable(r);
}

void TFrmAthlete::mAthlete_LevelClick()
{
    if (!CurrentAthleteID.isEmpty())
        PrintTable(LevelReport(SchoolAthleteOf(*this)));
}

// ==== the print selection and the test and outline printouts =====================================

void TFrmAthlete::mSelectAthlete_OutlineClick()
{
    // Choosing the menu item a second time leaves the ticks made so far alone.
    if (PrintSelectMode)
        return;
    if (!ListCheckMode) {
        ListCheckMode = true;
        ListAthletes->setProperty("appearance", QStringLiteral("ImageListItemBottomDetailShowCheck"));
        for (int i = 0; i < ListAthletes->count(); ++i) {
            QListWidgetItem *item = ListAthletes->item(i);
            // Every item is made checkable and starts unticked, so ticks left over from an earlier
            // selection do not slip into this one.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        ListAthletesLook->SetCheckVisible(true);
        ListAthletesLook->SetButtonVisible(false);
        ListAthletesLook->SetSelectionVisible(false);
        // Keeps clicks meant for the boxes from selecting athletes while the choice is being made.
        ListAthletes->setSelectionMode(QAbstractItemView::NoSelection);
        ListAthletes->viewport()->update();
    }
    // A list already checking for a batch approval keeps its marks as the choice.
    PrintSelectMode = true;
}

void TFrmAthlete::EndPrintSelection()
{
    // The list's look is restored only while both marks stand; if the checking has already been
    // ended elsewhere, only the print mark drops. The items stay checkable, which does not matter
    // to printAthletes because it reads ticks only with both marks set. When nothing is being
    // selected the call changes nothing, so a printout can end with it in any case.
    if (PrintSelectMode && ListCheckMode) {
        ListCheckMode = false;
        ListAthletes->setProperty("appearance", QStringLiteral("ImageListItemBottomDetail"));
        ListAthletesLook->SetCheckVisible(false);
        ListAthletesLook->SetButtonVisible(true);
        ListAthletesLook->SetSelectionVisible(true);
        ListAthletes->setSelectionMode(QAbstractItemView::SingleSelection);
        ListAthletes->viewport()->update();
    }
    PrintSelectMode = false;
}

TFrmAthlete::PrintAthletes TFrmAthlete::printAthletes()
{
    PrintAthletes chosen;
    // Painting is held back while the ticks are cleared and must be switched on again before the
    // end, so no early return may be put in between.
    ListAthletes->setUpdatesEnabled(false);
    // fromSelection lets the callers tell an empty choice from a list that was never put into
    // selection. recordFilter refuses an empty choice with a message, while templateFilter takes
    // the whole list instead.
    if (PrintSelectMode && ListCheckMode) {
        chosen.fromSelection = true;
        for (int i = 0; i < ListAthletes->count(); ++i) {
            QListWidgetItem *item = ListAthletes->item(i);
            if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked) {
                chosen.ids << ItemValue(item, QStringLiteral("athleteid"));
                // The tick is cleared as it is read, so this may run only once per printout: a
                // second call would find nobody chosen.
                item->setCheckState(Qt::Unchecked);
            }
        }
    } else {
        chosen.ids = listedAthleteIDs();
    }
    ListAthletes->setUpdatesEnabled(true);
    return chosen;
}

QString TFrmAthlete::templateFilter()
{
    PrintAthletes chosen = printAthletes();
    // Nobody ticked: the blank sheet is for the whole list.
    if (chosen.ids.isEmpty())
        chosen.ids = listedAthleteIDs();
    return AthleteIdFilter(chosen.ids);
}

void TFrmAthlete::mReport_Test_TemplateClick()
{
    TDM &d = dm();
    // These tests come before templateFilter, because that call reads and clears the ticks. A
    // message about a missing type or item thus leaves the chosen athletes as they were.
    if (!ChosenTypeNo(cmbTestTypes->currentIndex(), TestTypeNos)) {
        d.ShowMessage(QStringLiteral("请先选择测试类别！"));
        return;
    }
    const QStringList items = TickedItems(TestItemChecks);
    if (items.isEmpty()) {
        d.ShowMessage(QStringLiteral("请先选择测试项目！"));
        return;
    }
    if (ListAthletes->count() == 0)
        return;
    PrintTemplate(
        *this, TestTemplate(d.OrgID, SchoolID, SchoolName, cmbTestTypes->currentText(), items, templateFilter()), true);
}

void TFrmAthlete::mResport_Outline_TemplateClick()
{
    TDM &d = dm();
    if (cmbSport->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const QStringList items = TickedItems(OutlineItemChecks);
    if (items.isEmpty()) {
        d.ShowMessage(QStringLiteral("请先选择测试项目！"));
        return;
    }
    if (ListAthletes->count() == 0)
        return;
    // The outline type is optional, unlike the test type above: without a valid pick the template
    // is still printed, with outlineType left empty.
    std::optional<QString> outlineType;
    if (ChosenTypeNo(cmbOutlineTypes->currentIndex(), OutlineTypeNos))
        outlineType = cmbOutlineTypes->currentText();
    PrintTemplate(
        *this,
        OutlineTemplate(d.OrgID, SchoolID, SchoolName, cmbSport->currentText(), outlineType, items, templateFilter()),
        false);
}

std::optional<QString> TFrmAthlete::recordFilter()
{
    const PrintAthletes chosen = printAthletes();
    // The selection stays open after the message, so the user can tick athletes and choose the
    // menu item again.
    if (chosen.fromSelection && chosen.ids.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择要打印的运动员！"));
        return std::nullopt;
    }
    return AthleteIdFilter(chosen.ids);
}

void TFrmAthlete::mReport_TestClick()
{
    TDM &d = dm();
    if (cmbSport->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const std::optional<QString> typeNo = ChosenTypeNo(cmbTestTypes->currentIndex(), TestTypeNos);
    if (!typeNo) {
        d.ShowMessage(QStringLiteral("请先选择测试类别！"));
        return;
    }
    if (ListAthletes->count() == 0)
        return;
    const QString sport = cmbSport->currentText();
    // The record's columns come from the service for the picked type and sport. The ticked item
    // boxes serve only the blank templates.
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                                             TestTypeItemsPath(d.OrgID, *typeNo, SchoolID, sport));
    if (!reply) {
        d.ShowMessage(QStringLiteral("尚未设置测试项目！"));
        return;
    }
    // Asked for only after the service has answered, because recordFilter clears the ticks; a
    // failed call before it leaves the choice intact.
    const std::optional<QString> filter = recordFilter();
    if (!filter)
        return;
    const TableReport r = TestRecord(SchoolID, SchoolName, sport, *typeNo, cmbTestTypes->currentText(),
                                     ItemRows(d, reply, "testitemname"), *filter);
    // Type 2 gets the body shape table as well, appended with 1 to the table opened with 0, and
    // the title follows both. Without the library nothing is shown, yet the selection ends all the
    // same, since its ticks are already used up.
    if (TReportCall::Continue()) {
        OpenTable(r, true, 0);
        if (*typeNo == QLatin1String("2"))
            OpenTable(TestRecordBodyShape(r), true, 1);
        TReportCall::Continue().PrnTitle(r.printTitle).Call(&ReportModuleApi::ReportMoveToTop);
    }
    EndPrintSelection();
}

void TFrmAthlete::mResport_OutlineClick()
{
    TDM &d = dm();
    if (cmbSport->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    if (ListAthletes->count() == 0)
        return;
    const QString sport = cmbSport->currentText();
    std::optional<std::pair<QString, QString>> type;
    // Number and shown name travel together, as the record needs both while the service is asked
    // by number alone. With no type picked, the request goes out without one.
    if (const std::optional<QString> typeNo = ChosenTypeNo(cmbOutlineTypes->currentIndex(), OutlineTypeNos))
        type = std::pair(*typeNo, cmbOutlineTypes->currentText());
    const JsonPtr reply = d.CallInterfaceGet(
        QStringLiteral("APP_School_Get_OutlineItems"),
        SubRecords::OutlineItemsPath(d.OrgID, SchoolID, sport, type ? std::optional(type->first) : std::nullopt));
    if (!reply) {
        d.ShowMessage(QStringLiteral("尚未设置考核项目！"));
        return;
    }
    // An answer without items ends here without a message and keeps the ticks; only a failed call
    // is reported.
    if (d.ReadRowCount(reply) == 0)
        return;
    const std::optional<QString> filter = recordFilter();
    if (!filter)
        return;
    const TableReport r = OutlineRecord(SchoolID, SchoolName, sport, type, ItemRows(d, reply, "testitemname"), *filter);
    PrintTable(r);
    EndPrintSelection();
}
