// The physical-test and outline pages' printouts as the recording report library receives them:
// the athletes chosen with check marks, the blank templates and the recorded results.
#include "ListItemData.h"
#include "ReportCallLog.h"
#include "UForm_Athlete.h"
#include "list/AthleteList.h"
#include "reports/AthleteReportSql.h"
#include "reports/AthleteReports.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <array>

using namespace AthleteReports;

namespace {

// Gives the argument positions that hold text for one report entry, following the order in which
// Table() writes a table call: positions 0 to 7 are strings, 8 to 10 are numbers. An entry not
// named here gets an empty list.
QList<int> TextArguments(const QString &entry)
{
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    // Matched by prefix, so StandardTableWithNext shares the positions of StandardTable.
    if (entry.startsWith("StandardTable"))
        return {0, 1, 2, 3, 4, 5, 6, 7};
    return {};
}

// Builds the log line a table call is expected to leave, its eleven arguments joined by commas in
// call order. Positions 4 and 7 are empty texts, the last two are fixed at 1 and 40, and `a` fills
// position 8: 0 for a first table, 1 for the body-shape table put below it.
QString Table(const char *entry, const TableReport &r, int a)
{
    return QString::fromLatin1(entry) + "(" +
           QStringList{r.sql,      r.fields,  r.captions,         r.widths, QString(), r.title,
                       r.subTitle, QString(), QString::number(a), "1",      "40"}
               .join(',') +
           ")";
}

// One row of a test-item or outline-item reply. The type name is the same for every row, whichever
// type a test asks for.
Json ItemRow(const char *field, const char *name)
{
    return Json{{"fieldname", field}, {"testitemname", name}, {"typename", "形态"}};
}

} // namespace

// Fixture that opens the athlete page and swaps its lists for small known ones, so that expected
// queries and titles can be written out by hand. A test sets ticks and combo boxes, runs a menu
// action or its slot, then compares the logged library calls with what the AthleteReportSql
// builders give for the same input.
class AthleteTemplateTest : public ReportCallTest
{
protected:
    // The base set-up has to run first, because dm and windows are used straight after it. The
    // lists are filled after the page is opened, so they replace whatever opening put there.
    void SetUp() override
    {
        ReportCallTest::SetUp();
        dm->SchoolID = "X1";
        page = windows->FrmAthlete.get();
        page->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
        page->SchoolName = "演示体校";
        page->AthleteList()->ListAthletes->clear();
        for (int i = 1; i <= 10; ++i) {
            auto *item = new QListWidgetItem(QStringLiteral("运动员%1").arg(i));
            SetItemJson(item, Json{{"athleteid", ToUtf8(QStringLiteral("A%1").arg(i))}});
            page->AthleteList()->ListAthletes->addItem(item);
        }
        // Runs parallel to the entries of cmbTestTypes: index 1 is 机能 with number 2, index 2 is 专项
        // with number 5. Both lists must change together.
        page->ScorePages()->TestTypeNos = QStringList{"1", "2", "5"};
        page->ScorePages()->cmbTestTypes->clear();
        page->ScorePages()->cmbTestTypes->addItems({"形态", "机能", "专项"});
        page->ScorePages()->OutlineTypeNos = QStringList{"3"};
        page->ScorePages()->cmbOutlineTypes->clear();
        page->ScorePages()->cmbOutlineTypes->addItem("专项考核");
        // Adding the first entry to an empty combo box makes it current, so the index is put back
        // to -1 for tests that start without an outline type.
        page->ScorePages()->cmbOutlineTypes->setCurrentIndex(-1);
        page->AthleteList()->cmbSport->clear();
        page->AthleteList()->cmbSport->addItem("游泳");
        page->AthleteList()->cmbSport->setCurrentIndex(0);
        ShowItems(page->ScorePages()->TestItemChecks, {"身高", "体重", "臂展"});
        ShowItems(page->ScorePages()->OutlineItemChecks, {"出发", "转身"});
        main()->BindReportModule();
        // Reads the log once and drops the result, so that a test sees just the calls it causes
        // itself.
        Calls();
    }

    // Names and unhides the first boxes, one per name, without ticking them. There must be no more
    // names than the 30 boxes.
    static void ShowItems(const std::array<QCheckBox *, 30> &boxes, const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i) {
            boxes[size_t(i)]->setText(names[i]);
            boxes[size_t(i)]->setHidden(false);
        }
    }

    // Rows count from 0 while the ids count from 1, so row 2 is athlete A3. A row outside the list
    // would dereference a null item.
    void Check(const QList<int> &rows)
    {
        for (int row : rows)
            page->AthleteList()->ListAthletes->item(row)->setCheckState(Qt::Checked);
    }

    // Returns the ticked rows in list order, whatever order they were ticked in: Check({7, 2, 4})
    // reads back as 2, 4, 7.
    QList<int> Checked() const
    {
        QList<int> rows;
        for (int i = 0; i < page->AthleteList()->ListAthletes->count(); ++i)
            if (page->AthleteList()->ListAthletes->item(i)->checkState() == Qt::Checked)
                rows << i;
        return rows;
    }

    // The filter expected when a printout covers the whole list: A1 to A10, in the order SetUp
    // adds them.
    QString AllTen() const
    {
        QStringList ids;
        for (int i = 1; i <= 10; ++i)
            ids << QStringLiteral("A%1").arg(i);
        return AthleteIdFilter(ids);
    }

    // Finds a menu's action by object name. Triggering it also covers the link from menu to slot,
    // which a direct call of the slot skips. The result is null for an unknown name, and callers
    // use it unchecked.
    QAction *Item(QMenu *menu, const char *name) const
    {
        return menu->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // Reading also empties the log, so two reads in one test never show the same call twice.
    QStringList Calls() { return LoggedCalls(TextArguments); }

    // Borrowed from windows, which keeps ownership; set anew for each test in SetUp.
    TFrmAthlete *page = nullptr;
};

TEST_F(AthleteTemplateTest, ChosenAthletesPrintOnTheTestTemplateAndTheListLooksAsBefore)
{
    page->ShowPage(page->tabTestResult);
    // The list shows no check marks while no batch approval runs.
    page->ListCheckMode = false;
    QTest::mouseClick(page->Reports()->btnReport_Test, Qt::LeftButton);
    // An assertion that ends the test, because the menu is dereferenced just below.
    ASSERT_EQ(page->LastPopupMenu, page->Reports()->pmReport_Test);
    EXPECT_EQ(page->LastPopupPosition, page->Reports()->btnReport_Test->mapToGlobal(QPoint(40, 20)));
    page->LastPopupMenu->close();

    Item(page->Reports()->pmReport_Test, "mSelectAthlete_Test")->trigger();
    EXPECT_TRUE(page->PrintSelectMode);
    EXPECT_TRUE(page->ListCheckMode);
    EXPECT_EQ(page->AthleteList()->ListAthletes->property("appearance").toString(),
              "ImageListItemBottomDetailShowCheck");
    Check({7, 2, 4});
    // Chosen again: nothing changes, the marks stay.
    Item(page->Reports()->pmReport_Outline, "mSelectAthlete_Outline")->trigger();
    EXPECT_EQ(Checked(), QList<int>({2, 4, 7}));

    page->ScorePages()->cmbTestTypes->setCurrentIndex(1);
    page->ScorePages()->TestItemChecks[0]->setChecked(true);
    page->ScorePages()->TestItemChecks[2]->setChecked(true);
    // A hidden box counts for nothing, ticked or not.
    page->ScorePages()->TestItemChecks[5]->setChecked(true);
    Item(page->Reports()->pmReport_Test, "mReport_Test_Template")->trigger();
    // Ticked rows 2, 4 and 7 are A3, A5 and A8; ticked boxes 0 and 2 are 身高 and 臂展. Box 5 must
    // leave no trace in the sheet.
    const TableReport sheet =
        TestTemplate("O1", "X1", "演示体校", "机能", {"身高", "臂展"}, AthleteIdFilter({"A3", "A5", "A8"}));
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", sheet, 0),
                                              "ReportSetPrnTitle(演示体校运动员身体机能素质测试成绩记录表-机能)",
                                              "ReportSaveToExcel"}));
    // Printing ends the selection: ticks, both modes, appearance and selection mode return to the
    // ordinary list.
    EXPECT_TRUE(Checked().isEmpty());
    EXPECT_FALSE(page->PrintSelectMode);
    EXPECT_FALSE(page->ListCheckMode);
    EXPECT_EQ(page->AthleteList()->ListAthletes->property("appearance").toString(), "ImageListItemBottomDetail");
    EXPECT_EQ(page->AthleteList()->ListAthletes->selectionMode(), QAbstractItemView::SingleSelection);

    // Nobody ticked: the blank sheet is for the whole list.
    page->Reports()->mSelectAthlete_OutlineClick();
    page->Reports()->mReport_Test_TemplateClick();
    // Frame() accounts for the first three entries, so index 3 is the table call. Type and items
    // are still those chosen for the first sheet.
    EXPECT_EQ(Calls().at(3),
              Table("StandardTable", TestTemplate("O1", "X1", "演示体校", "机能", {"身高", "臂展"}, AllTen()), 0));
    EXPECT_FALSE(page->PrintSelectMode);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// Check mode can be on for a batch approval while PrintSelectMode is off. The template must then
// ignore the ticks and leave them alone.
TEST_F(AthleteTemplateTest, BatchCheckMarksWithoutTheSelectionPrintEveryone)
{
    page->ListCheckMode = true;
    for (int i = 0; i < 10; ++i) {
        QListWidgetItem *item = page->AthleteList()->ListAthletes->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Check({1});
    page->ScorePages()->cmbTestTypes->setCurrentIndex(0);
    page->ScorePages()->TestItemChecks[1]->setChecked(true);
    page->Reports()->mReport_Test_TemplateClick();
    EXPECT_EQ(Calls().at(3),
              Table("StandardTable", TestTemplate("O1", "X1", "演示体校", "形态", {"体重"}, AllTen()), 0));
    // The batch's marks are not the printout's.
    EXPECT_EQ(Checked(), QList<int>{1});
    EXPECT_TRUE(page->ListCheckMode);

    // The selection taken over from a batch keeps its marks as the choice.
    page->Reports()->mSelectAthlete_OutlineClick();
    page->Reports()->mReport_Test_TemplateClick();
    // Row 1 is A2, the one tick left from the batch, so the same mark that was ignored above now
    // narrows the query.
    EXPECT_TRUE(Calls().at(3).contains(" and a.fGlid in ('A2' )"));
}

// Each refusal must show one message, send nothing to the library and keep both the selection mode
// and the tick. The cases run in order on one page and build on each other: the third relies on
// the type index set by the second, and the sixth on the number "1" restored by the third.
TEST_F(AthleteTemplateTest, GuardsKeepTheSelection)
{
    page->Reports()->mSelectAthlete_OutlineClick();
    Check({0});
    const struct
    {
        // Changes just what differs from the state the previous case left, so reordering the cases
        // would alter what they check.
        std::function<void()> arrange;
        // Object name of the action to trigger. It also picks the menu: a name containing
        // "Outline" is looked up in the outline menu, any other in the test menu.
        const char *item;
        const char *message;
    } cases[] = {
        {[&] { page->ScorePages()->cmbTestTypes->setCurrentIndex(-1); }, "mReport_Test_Template", "请先选择测试类别！"},
        // A type whose number is no whole number counts as none chosen.
        {[&] {
             page->ScorePages()->TestTypeNos[0] = "1 or 1=1";
             page->ScorePages()->cmbTestTypes->setCurrentIndex(0);
         },
         "mReport_Test_Template", "请先选择测试类别！"},
        {[&] {
             page->ScorePages()->TestTypeNos[0] = "1";
             page->ScorePages()->TestItemChecks[4]->setChecked(true); // hidden
         },
         "mReport_Test_Template", "请先选择测试项目！"},
        {[&] { page->AthleteList()->cmbSport->setCurrentIndex(-1); }, "mResport_Outline_Template",
         "请先选择查询的队伍或项目！"},
        {[&] { page->AthleteList()->cmbSport->setCurrentIndex(0); }, "mResport_Outline_Template", "请先选择测试项目！"},
        {[&] {
             standIn->On("APP_School_Get_TestItems",
                         [](const RecordedRequest &) { return StandInReply::Code(-1, "服务的原因"); });
         },
         "mReport_Test", "尚未设置测试项目！"},
        {[&] {
             standIn->On("APP_School_Get_OutlineItems",
                         [](const RecordedRequest &) { return StandInReply::Code(-1, "服务的原因"); });
         },
         "mResport_Outline", "尚未设置考核项目！"},
    };
    for (const auto &c : cases) {
        c.arrange();
        // Cleared after arranging, so the comparison below sees messages from the triggered action
        // alone.
        dialogs->messages.clear();
        QMenu *menu = QString::fromLatin1(c.item).contains("Outline") ? page->Reports()->pmReport_Outline
                                                                      : page->Reports()->pmReport_Test;
        Item(menu, c.item)->trigger();
        // Compares the whole list, so a second message would fail too. In the last two cases the
        // service's own reason must not appear; the page's fixed text stands in its place.
        EXPECT_EQ(dialogs->messages, QStringList{QString::fromUtf8(c.message)}) << c.item;
        EXPECT_TRUE(Calls().isEmpty()) << c.item;
        EXPECT_TRUE(page->PrintSelectMode) << c.item;
        EXPECT_EQ(Checked(), QList<int>{0}) << c.item;
    }
    // An outline item reply without rows: nothing, and nothing said.
    standIn->On("APP_School_Get_OutlineItems",
                [](const RecordedRequest &) { return StandInReply::Rows(Json::array()); });
    dialogs->messages.clear();
    page->Reports()->mResport_OutlineClick();
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(Calls().isEmpty());
    // An empty list: nothing, the selection stays.
    page->AthleteList()->ListAthletes->clear();
    // Type index 0 is still chosen and box 0 is visible, so with an item ticked the empty athlete
    // list is what remains to stop the sheet.
    page->ScorePages()->TestItemChecks[0]->setChecked(true);
    page->Reports()->mReport_Test_TemplateClick();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(page->PrintSelectMode);
}

TEST_F(AthleteTemplateTest, OutlineTemplateWithAndWithoutAType)
{
    page->ScorePages()->OutlineItemChecks[1]->setChecked(true);
    // No selection was started here, so the sheet covers all ten athletes.
    page->Reports()->mResport_Outline_TemplateClick();
    const TableReport plain = OutlineTemplate("O1", "X1", "演示体校", "游泳", std::nullopt, {"转身"}, AllTen());
    EXPECT_EQ(plain.captions, QStringLiteral("队伍;性别;出生\r年份;姓名;转身;综合评分;评价"));
    // No spreadsheet after the outline template.
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", plain, 0),
                                              "ReportSetPrnTitle(演示体校大纲考核成绩记录表-游泳)"}));
    page->ScorePages()->cmbOutlineTypes->setCurrentIndex(0);
    page->Reports()->mResport_Outline_TemplateClick();
    // The tick on 转身 is still set; choosing a type appends its name to the title.
    EXPECT_EQ(Calls().last(), "ReportSetPrnTitle(演示体校大纲考核成绩记录表-游泳-专项考核)");
}

// Records differ from the blank templates: in selection mode with nobody ticked they refuse
// instead of taking the whole list. Outside that mode they print everyone, as the outline part at
// the end shows.
TEST_F(AthleteTemplateTest, RecordsOfTheChosenAthletes)
{
    QStringList paths;
    standIn->On("APP_School_Get_TestItems", [&](const RecordedRequest &r) {
        paths << QStringList(r.suffixParts.mid(2)).join('/');
        return StandInReply::Rows(Json::array({ItemRow("Height", "身高")}));
    });
    page->Reports()->mSelectAthlete_OutlineClick();
    // Nobody ticked: the records refuse and the selection stays.
    page->ScorePages()->cmbTestTypes->setCurrentIndex(1);
    page->Reports()->mReport_TestClick();
    EXPECT_EQ(dialogs->messages, QStringList{"请选择要打印的运动员！"});
    EXPECT_TRUE(page->PrintSelectMode);
    EXPECT_TRUE(Calls().isEmpty());
    dialogs->messages.clear();

    Check({3, 1});
    page->Reports()->mReport_TestClick();
    // The sport is the last part of the path and stays empty for type 2, hence the trailing slash.
    EXPECT_EQ(paths.last(), "O1/2/X1/");
    const TableReport records =
        TestRecord("X1", "演示体校", "游泳", "2", "机能", {{"Height", "身高"}}, AthleteIdFilter({"A2", "A4"}));
    // Type 2 adds the body-shape table below, then the view goes back to the first.
    EXPECT_EQ(Calls(), Frame() + QStringList{Table("StandardTableWithNext", records, 0)} + Frame() +
                           QStringList({Table("StandardTableWithNext", TestRecordBodyShape(records), 1),
                                        "ReportSetPrnTitle(" + records.printTitle + ")", "ReportMoveToTop"}));
    EXPECT_TRUE(Checked().isEmpty());
    EXPECT_FALSE(page->PrintSelectMode);

    // Type 5 asks with the sport; one table.
    page->ScorePages()->cmbTestTypes->setCurrentIndex(2);
    page->Reports()->mReport_TestClick();
    EXPECT_EQ(paths.last(), "O1/5/X1/游泳");
    // Three frame entries, one table, the title and the move to the top. Type 2 gives ten, as its
    // second table brings another frame.
    EXPECT_EQ(Calls().size(), 6);

    // Outline records without a type: items of type 1, rows of type 1.
    standIn->On("APP_School_Get_OutlineItems", [&](const RecordedRequest &r) {
        paths << QStringList(r.suffixParts.mid(2)).join('/');
        return StandInReply::Rows(
            Json::array({ItemRow("a", "出发"), ItemRow("b", "途中"), ItemRow("c", "转身"), ItemRow("d", "冲刺")}));
    });
    Item(page->Reports()->pmReport_Outline, "mResport_Outline")->trigger();
    EXPECT_EQ(paths.last(), "O1/X1/游泳/1");
    // Read in parts, so single arguments can be checked. Part 0 is the entry name, which shifts
    // the arguments by one: part 1 is the query and part 4 the widths.
    const std::vector<QStringList> calls = LoggedCallParts(TextArguments);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3][0], "StandardTable");
    EXPECT_EQ(calls[3][4], "64KC;64C;52C;52C;80C;80C;80C;80C");
    // The selection ended with the first printout, so the filter names all ten athletes.
    EXPECT_TRUE(calls[3][1].endsWith(AllTen() + " and b.TypeNo=1  order by a.fXM,testdate DESC "));
    EXPECT_EQ(calls[4], QStringList({"ReportSetPrnTitle", "演示体校运动员大纲考核成绩记录表-游泳"}));
}

TEST_F(AthleteTemplateTest, LeavingThePageEndsTheSelection)
{
    page->ShowPage(page->tabOutlineResult);
    // Starts with check marks off, so the expectation below proves that leaving undoes what the
    // selection switched on.
    page->ListCheckMode = false;
    page->Reports()->mSelectAthlete_OutlineClick();
    Check({0});
    page->btnToEntry5->click();
    EXPECT_FALSE(page->PrintSelectMode);
    EXPECT_FALSE(page->ListCheckMode);
    EXPECT_EQ(page->AthleteList()->ListAthletes->property("appearance").toString(), "ImageListItemBottomDetail");
}
