// Right clicks and list clicks as the demo users make them: no menu opens away from the rows; a list
// without a row menu keeps its highlight and its record under a right click; and whichever page is
// open, a click on an athlete puts that athlete in the record panel, so that what is sent names the
// athlete on screen.
#include "DemoAthletePage.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "ModuleBinding.h"
#include "ParaLists.h"
#include "PopupMenuChoice.h"
#include "UForm_Entry.h"
#include "UForm_Para.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"
#include "judge/ParaJudgePages.h"
#include "plans/ResultCoachPlans.h"
#include "related/AthleteRelatedRecords.h"
#include "team/AthleteTeamPages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <ostream>

class RowMenuTest;

namespace {

const QString OrgManager = QStringLiteral("13800000022");
const QString SchoolManager = QStringLiteral("13800000030");
const QString SchoolItem = QStringLiteral("演示市体育运动学校");

void CloseOpenedMenu()
{
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
}

// A point of the list's viewport below its last row.
QPoint BelowTheRows(QAbstractItemView *list)
{
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    list->scrollTo(last);
    return {20, list->visualRect(last).bottom() + 12};
}

int RowOf(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(name))
            return i;
    return -1;
}

// One list: the way a demo user reaches it filled.
struct ListCase
{
    const char *name;
    std::function<QAbstractItemView *(RowMenuTest &)> open;
};

// A failure names the case, not the bytes of its functions.
[[maybe_unused]] void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

class RowMenuTest : public DemoAthletePageTest
{
public:
    using DataModuleTest::dm;
    using DemoAthletePageTest::OpenFromGames;
    using ShellTest::LoadDemoRules;
    using ShellTest::LogInDemo;
    using ShellTest::main;
    using ShellTest::OpenDemoCoachPage;
    using ShellTest::WaitForTurn;
    using ShellTest::windows;

protected:
    void TearDown() override
    {
        SetModuleFolder(QString());
        qunsetenv("VSC_MODULE_LOG");
        DemoAthletePageTest::TearDown();
    }

    // The printouts through the recording report library, logged in a file of the test's own.
    QString BindRecordingReports()
    {
        EXPECT_TRUE(reportLog.isValid());
        const QString path = reportLog.filePath(QStringLiteral("calls.log"));
        qputenv("VSC_MODULE_LOG", QFile::encodeName(path));
        SetModuleFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/module_libs"));
        main()->BindReportModule();
        return path;
    }

    static bool UserClickAthlete(TFrmAthlete *page, const QString &name)
    {
        QListWidget *list = page->AthleteList()->ListAthletes;
        const int row = RowOf(list, name);
        if (row >= 0)
            UserClickRow(list, row);
        return row >= 0;
    }

    // The record panel, the page's athlete and the last record read name the same athlete.
    void ExpectOnScreen(TFrmAthlete *page, const QString &id, const QString &name)
    {
        EXPECT_EQ(page->CurrentAthleteID, id);
        EXPECT_EQ(page->edtName_Athlete->text(), name);
        QString lastRead;
        for (const RecordedRequest &r : standIn->Requests())
            if (r.interfaceName == QLatin1String("Interface_Athlete_Info_Function") &&
                r.decoded.value("functype", "") == "1")
                lastRead = QString::fromStdString(r.decoded.value("athleteid", ""));
        EXPECT_EQ(lastRead, id);
    }

    // The case's list shown with two rows at least, its first row clicked; null when it is not so.
    QAbstractItemView *ListWithFirstRowChosen(const ListCase &c)
    {
        QAbstractItemView *list = c.open(*this);
        if (!list || !list->isVisible() || list->model()->rowCount() < 2)
            return nullptr;
        UserClickRow(list, 0);
        return list->currentIndex().row() == 0 ? list : nullptr;
    }

    QTemporaryDir reportLog;
};

// ==== no menu away from the rows ================================================================

class MenuBelowRowsTest : public RowMenuTest, public testing::WithParamInterface<ListCase>
{
};

TEST_P(MenuBelowRowsTest, RightClickBelowTheLastRowOpensNoMenu)
{
    QAbstractItemView *list = GetParam().open(*this);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->model()->rowCount(), 0);
    // On a row the list's menu opens.
    UserClickRow(list, 0, Qt::RightButton);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    CloseOpenedMenu();
    const QModelIndex chosen = list->currentIndex();

    const QPoint below = BelowTheRows(list);
    ASSERT_LT(below.y(), list->viewport()->height()) << "no room below the rows";
    ASSERT_FALSE(list->indexAt(below).isValid());
    UserClickAt(list, below, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    CloseOpenedMenu();
    EXPECT_EQ(list->currentIndex(), chosen);
}

namespace {

// The organisation manager's entry page of the demo game, a sport and an athlete chosen.
TFrmEntry *EntryPage(RowMenuTest &t)
{
    t.LogInDemo(OrgManager, 22);
    t.main()->resize(1800, 1200);
    TFrmEntry *entry = t.windows->FrmEntry.get();
    entry->OpenEntryForGame(t.dm->UserFlag, t.dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    t.main()->OpenEntryPage();
    t.WaitForTurn();
    if (entry->ListSports->count() == 0)
        return entry;
    UserClickRow(entry->ListSports, 0);
    if (entry->ListAthletes->count() > 0)
        UserClickRow(entry->ListAthletes, 0);
    return entry;
}

// The judges on the staff page of the school manager, as the judge mode lists them.
QAbstractItemView *StaffJudges(RowMenuTest &t)
{
    t.OpenDemoCoachPage();
    t.main()->resize(1800, 1200);
    TFrmStaff *staff = t.windows->FrmStaff.get();
    staff->SetStaffModeEditable(t.dm->UserFlag, t.dm->StaffID, 27, 2, QString(), false);
    staff->ActivateStaffForm(nullptr);
    staff->btnQueryClick(nullptr);
    return staff->ListAthletes;
}

const ListCase BelowCases[] = {
    {"EntrySports", [](RowMenuTest &t) -> QAbstractItemView * { return EntryPage(t)->ListSports; }},
    {"EntryAthletes", [](RowMenuTest &t) -> QAbstractItemView * { return EntryPage(t)->ListAthletes; }},
    {"EntryEvents", [](RowMenuTest &t) -> QAbstractItemView * { return EntryPage(t)->ListEntry; }},
    {"StaffJudges", StaffJudges},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Lists, MenuBelowRowsTest, testing::ValuesIn(BelowCases),
                         [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

// ==== a row menu closed unchosen ================================================================

class MenuClosedUnchosenTest : public RowMenuTest, public testing::WithParamInterface<ListCase>
{
};

// A right click on another row opens the row's menu; Esc closes it and the row chosen before stays
// chosen and highlighted, with nothing sent; a click below the last row changes nothing either.
TEST_P(MenuClosedUnchosenTest, EscAndAClickBelowTheRowsChooseNothing)
{
    QAbstractItemView *list = ListWithFirstRowChosen(GetParam());
    ASSERT_NE(list, nullptr);
    const size_t sent = standIn->Requests().size();
    UserClickRow(list, 1, Qt::RightButton);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    CloseOpenedMenu();
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, QModelIndex()));
    UserClickAt(list, BelowTheRows(list));
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(standIn->Requests().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Lists, MenuClosedUnchosenTest, testing::ValuesIn(BelowCases),
                         [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

// On the entry page a right click on another athlete and a printout picked from the menu: the
// athlete is chosen, as a click chooses him, before the printout is asked for.
TEST_F(RowMenuTest, EntryAthleteMenuChoosesTheAthleteWhenAPrintoutIsPicked)
{
    TFrmEntry *entry = EntryPage(*this);
    QListWidget *athletes = entry->ListAthletes;
    ASSERT_GE(athletes->count(), 2);
    ASSERT_EQ(athletes->currentRow(), 0);
    const QString second = ItemValue(athletes->item(1), QStringLiteral("athleteid"));
    const size_t sent = standIn->Requests().size();
    UserClickRow(athletes, 1, Qt::RightButton);
    EXPECT_EQ(standIn->Requests().size(), sent);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印运动员报名表")));
    EXPECT_EQ(athletes->currentRow(), 1);
    EXPECT_EQ(entry->AthleteId, second);
    QStringList after;
    for (size_t i = sent; i < standIn->Requests().size(); ++i)
        after << standIn->Requests()[i].interfaceName;
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first(), QStringLiteral("Interface_Entry_Function"));
    EXPECT_EQ(after.last(), QStringLiteral("APP_Create_Report"));
}

// ==== a right click on a list without a row menu ================================================

class NoRowMenuTest : public RowMenuTest, public testing::WithParamInterface<ListCase>
{
};

TEST_P(NoRowMenuTest, RightClickOnAnotherRowChangesNothing)
{
    QAbstractItemView *list = ListWithFirstRowChosen(GetParam());
    ASSERT_NE(list, nullptr);
    const size_t sent = standIn->Requests().size();
    for (const QPoint at : {RowTextPoint(list, 1), BelowTheRows(list)}) {
        UserClickAt(list, at, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        CloseOpenedMenu();
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_TRUE(list->selectionModel()->isRowSelected(0, QModelIndex()));
    }
    EXPECT_EQ(standIn->Requests().size(), sent);
}

namespace {

// The organisation manager's registered athletes: a unit chosen in the query bar and 查询 clicked.
// The query asks for a unit or a sport; the demo lists the whole organisation for a unit, so
// 李小红 (田径) and 王小刚 (篮球) stand in one list.
TFrmAthlete *RegisteredAthletesPage(RowMenuTest &t)
{
    TFrmAthlete *page =
        t.OpenFromGames(OrgManager, QStringLiteral("在册运动员管理"), QStringLiteral("gbtnAthleteMange"));
    if (!page || !ChooseFromBox(page->AthleteList()->cmbUnit, SchoolItem))
        return nullptr;
    QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    t.WaitForTurn();
    return page;
}

QAbstractItemView *RegisteredAthletes(RowMenuTest &t)
{
    TFrmAthlete *page = RegisteredAthletesPage(t);
    return page ? page->AthleteList()->ListAthletes : nullptr;
}

QAbstractItemView *JudgeDuties(RowMenuTest &t)
{
    t.OpenFromGames(OrgManager, QStringLiteral("2026年度裁判员注册"), QStringLiteral("gbtnJudgePara"));
    TFrmPara *para = t.windows->FrmPara.get();
    QTest::mouseClick(para->btnJudgeDuty, Qt::LeftButton);
    return para->JudgePages()->ListDutys->List;
}

// The demo coach's plans of the first leaf of the tree.
QAbstractItemView *CoachPlans(RowMenuTest &t)
{
    t.OpenFromGames(QStringLiteral("13800000023"), SchoolItem, QStringLiteral("gbtnCoachPlan"));
    QTreeWidget *tree = t.windows->FrmResult->CoachPlans()->treeCoachs;
    QTreeWidgetItem *leaf = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    for (int level = 1; leaf && leaf->childCount() > 0 && level < 5; ++level)
        leaf = leaf->child(0);
    if (!leaf)
        return nullptr;
    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
    return t.windows->FrmResult->CoachPlans()->ListCoachPlans;
}

const ListCase NoMenuCases[] = {
    {"RegisteredAthletes", RegisteredAthletes},
    {"JudgeDuties", JudgeDuties},
    {"CoachPlans", CoachPlans},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Lists, NoRowMenuTest, testing::ValuesIn(NoMenuCases),
                         [](const testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

// With 李小红 shown, a right click on 王小刚 leaves her shown and chosen: the registration form
// printed from the report menu is hers, and so is the fingerprint check.
TEST_F(RowMenuTest, PrintoutAndFingerCheckAfterARightClickAreTheShownAthletes)
{
    TFrmAthlete *page = RegisteredAthletesPage(*this);
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    ASSERT_TRUE(UserClickAthlete(page, QStringLiteral("李小红")));
    const int shownRow = RowOf(list, QStringLiteral("李小红"));
    const int otherRow = RowOf(list, QStringLiteral("王小刚"));
    ASSERT_GE(otherRow, 0);
    UserClickRow(list, otherRow, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    CloseOpenedMenu();
    EXPECT_EQ(list->currentRow(), shownRow);
    EXPECT_TRUE(list->item(shownRow)->isSelected());
    EXPECT_FALSE(list->item(otherRow)->isSelected());
    ExpectOnScreen(page, QStringLiteral("AT0002"), QStringLiteral("李小红"));

    const QString log = BindRecordingReports();
    ASSERT_TRUE(page->btnReport->isVisible());
    QTest::mouseClick(page->btnReport, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("当前运动员注册登记表")));
    ASSERT_TRUE(page->btnMatchFinger->isVisible());
    QTest::mouseClick(page->btnMatchFinger, Qt::LeftButton);
    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    QString paper, check;
    for (const QString &line : QString::fromUtf8(calls.readAll()).split(u'\n')) {
        if (line.contains(QLatin1String(".PrnAthletePaper(")))
            paper = line;
        if (line.contains(QLatin1String(".StartMatch(")))
            check = line;
    }
    ASSERT_FALSE(paper.isEmpty());
    EXPECT_TRUE(paper.contains(QString::fromLatin1(QByteArray("AT0002").toHex()))) << paper.toStdString();
    EXPECT_FALSE(paper.contains(QString::fromLatin1(QByteArray("AT0003").toHex()))) << paper.toStdString();
    EXPECT_EQ(check, QStringLiteral("Pollicard.StartMatch(AT0002,李小红)"));
    main()->FreeFingerModule();
}

// ==== the athlete clicked is the athlete on screen ==============================================

// On a record list's page a click on another athlete brings that athlete's record into the panel
// as well: the list's read, the panel and the page's athlete agree, there and back on the record.
TEST_F(RowMenuTest, ClickOnASubRecordPageShowsTheClickedAthletesRecord)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(SchoolManager, 30, {1500, 900});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    QListWidget *list = page->AthleteList()->ListAthletes;
    ASSERT_GE(list->count(), 2);
    const int other = list->currentRow() == 0 ? 1 : 0;
    const QString otherID = ItemValue(list->item(other), QStringLiteral("athleteid"));
    const QString otherName = ItemValue(list->item(other), QStringLiteral("name"));
    ASSERT_NE(otherID, page->CurrentAthleteID);

    QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("运动员家长信息")));
    ASSERT_NE(page->ActivePage(), page->tbEntry);
    standIn->ClearRequests();
    UserClickRow(list, other);
    ExpectOnScreen(page, otherID, otherName);
    std::vector<RecordedRequest> reads;
    for (const RecordedRequest &r : standIn->Requests())
        if (r.interfaceName == QLatin1String("APP_School_Get_FamilyList"))
            reads.push_back(r);
    ASSERT_FALSE(reads.empty());
    EXPECT_TRUE(reads.back().suffixParts.contains(otherID)) << DescribeRequest(reads.back()).toStdString();
}

// A page that lists no athlete's rows (the team pages) gives the record page back with the athlete
// clicked, not with the one shown before.
TEST_F(RowMenuTest, ClickOnATeamPageShowsTheClickedAthletesRecord)
{
    TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem *group = tree->topLevelItem(0)->child(0);
    ASSERT_NE(group, nullptr);
    tree->scrollToItem(group);
    UserDoubleClick(tree->viewport(), tree->visualItemRect(group).center());
    QListWidget *list = page->AthleteList()->ListAthletes;
    ASSERT_GE(list->count(), 2);
    UserClickRow(list, 0);
    const QString firstID = page->CurrentAthleteID;
    ASSERT_FALSE(firstID.isEmpty());

    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("gbtnTraining")), Qt::LeftButton);
    ASSERT_NE(page->ActivePage(), page->tbEntry);
    UserClickRow(list, 1);
    EXPECT_EQ(page->ActivePage(), page->tbEntry);
    const QString secondID = ItemValue(list->item(1), QStringLiteral("athleteid"));
    ASSERT_NE(secondID, firstID);
    ExpectOnScreen(page, secondID, ItemValue(list->item(1), QStringLiteral("name")));
}
