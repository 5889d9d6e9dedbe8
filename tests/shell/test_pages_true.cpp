// What the athlete, entry and staff pages show is whole and true, through the window at the sizes
// a laptop's and a desktop's screen give it: the team list's ID numbers beside a plan page, the card
// face under an empty record, a picture kind that has none, an entry kind the service refused, the
// athlete's and the judge's own records with only the buttons that act.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListRowChecks.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "WindowEdgeChecks.h"

#include "IDCardFmx.h"
#include "UForm_Entry.h"
#include "UForm_Staff.h"
#include "gameresults/AthleteGameResults.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace {

const QSize Sizes[] = {{1920, 1080}, {1366, 768}, {1200, 728}};

} // namespace

class PagesTrueTest : public DemoAthletePageTest
{
protected:
    void ClickDashboard(const QString &item, const char *button)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(item));
        QPushButton *launcher = windows->FrmGameList->GridButtons.value(QString::fromLatin1(button));
        ASSERT_TRUE(launcher && launcher->isVisible()) << button;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
    }
};

// Team mode with 外训计划登记 open beside the group's athletes: every row's ID number and nation
// whole, at each size, whether the plans were opened before the group was listed or after.
TEST_F(PagesTrueTest, TeamListRowsWholeBesideThePlanPage)
{
    for (const QSize size : Sizes) {
        SCOPED_TRACE(SizeName(size).toStdString());
        TFrmAthlete *page = TeamGroupAfresh(size);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QTest::qWait(30);
        ASSERT_EQ(page->ActivePage(), page->tabTrainingGame);
        QListWidget *list = page->AthleteList()->ListAthletes;
        ASSERT_GT(list->count(), 0);
        EXPECT_EQ(LayoutChecks::CutRows(list), QStringList());
        EXPECT_EQ(LayoutChecks::BeyondRightEdge(page->Layout_Info, main()), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(page->Layout_Info), QStringList());
    }
}

// Team mode with 参赛成绩登记 open beside the group's athletes, in its entry mode and after
// 切换到导入模式: at each size every control of the page stands whole inside the page, clear of the
// team buttons, and every row's ID number of the team list is whole.
TEST_F(PagesTrueTest, TeamGameResultsWholeBesideTheButtonsInBothModes)
{
    for (const QSize size : Sizes) {
        SCOPED_TRACE(SizeName(size).toStdString());
        TFrmAthlete *page = TeamGroupAfresh(size);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")), Qt::LeftButton);
        QTest::qWait(30);
        ASSERT_EQ(page->ActivePage(), page->tabGameResult);
        TAthleteGameResults *results = page->GameResults();
        for (const bool import : {false, true}) {
            SCOPED_TRACE(import ? "import" : "entry");
            if (import) {
                ASSERT_TRUE(results->btnToImport_GameResult->isVisible());
                QTest::mouseClick(results->btnToImport_GameResult, Qt::LeftButton);
                QTest::qWait(30);
                ASSERT_TRUE(results->plResultEntry->isVisible());
            }
            ASSERT_TRUE(results->ListResult->isVisible());
            // The mode's switch lays the page out again in later turns; on a loaded machine they
            // can come after a fixed pause, so wait for them (a page that never fits still fails).
            (void)QTest::qWaitFor([page] { return LayoutChecks::ClippedControls(page->Layout_Info).isEmpty(); }, 5000);
            const QRect buttons = LayoutChecks::In(page->plTeamButtons, main());
            for (QWidget *w : LayoutChecks::Controls(page->tabGameResult))
                EXPECT_FALSE(LayoutChecks::In(w, main()).intersects(buttons)) << LayoutChecks::NameOf(w).toStdString();
            EXPECT_EQ(LayoutChecks::ClippedControls(page->Layout_Info), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(page->Layout_Info), QStringList());
            EXPECT_EQ(LayoutChecks::CutCaptions(page->tabGameResult), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(page->Layout_Info, main()), QStringList());
            EXPECT_EQ(LayoutChecks::CutRows(page->AthleteList()->ListAthletes), QStringList());
            SaveScreenShot(main(),
                           QStringLiteral("team-game-results-%1-%2.png")
                               .arg(import ? QStringLiteral("import") : QStringLiteral("entry"), SizeName(size)));
        }
    }
}

// The record as the declaring units and the approving manager open it, nothing shown yet: the card
// face under the photo stands whole in the photo column on the small screen's two sizes.
TEST_F(PagesTrueTest, EmptyRecordCardFaceStandsWhole)
{
    const struct
    {
        const char *user, *item, *button;
    } openers[] = {{"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                   {"13800000024", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                   {"13800000022", "2026年度运动员注册", "gbtnAthleteMange"}};
    for (const auto &o : openers)
        for (const QSize size : {QSize(1366, 768), QSize(1200, 728)}) {
            SCOPED_TRACE(std::string(o.user) + " " + SizeName(size).toStdString());
            Restart();
            TFrmAthlete *page = OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item),
                                              QString::fromLatin1(o.button), size);
            ASSERT_NE(page, nullptr);
            Resize(size);
            QTest::qWait(30);
            ASSERT_TRUE(page->CurrentAthleteID.isEmpty());
            QWidget *card = page->IdCards()->myIDCardFrame;
            ASSERT_TRUE(card->isVisible());
            const QRect view = LayoutChecks::In(page->plImage1->viewport(), main());
            const QRect at = LayoutChecks::In(card, main());
            EXPECT_TRUE(view.contains(at))
                << LayoutChecks::RectText(at).toStdString() << " in " << LayoutChecks::RectText(view).toStdString();
            EXPECT_EQ(LayoutChecks::ClippedControls(page->plImage1), QStringList());
        }
}

// 户口本 has no picture: its place says so with the service's reason, the status line keeps the
// record's own summary; 正面免冠照 then shows its picture and no text.
TEST_F(PagesTrueTest, PhotoKindWithoutPictureSaysWhy)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度运动员注册申报"),
                                      QStringLiteral("gbtnAthleteDeclare"), QSize(1366, 768));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowListedAthlete(page));
    QComboBox *kinds = page->Photos()->cmbPhotoTitles;
    ASSERT_TRUE(ChooseFromBox(kinds, QStringLiteral("户口本")));
    QTest::qWait(30);
    EXPECT_TRUE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(page->imgPhoto->text(), QStringLiteral("户口本：没有图片"));
    EXPECT_EQ(page->Photos()->lbPhotoStatus->text(), QStringLiteral("已录入正面免冠照"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_TRUE(ChooseFromBox(kinds, QStringLiteral("正面免冠照")));
    QTest::qWait(30);
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull());
    EXPECT_TRUE(page->imgPhoto->text().isEmpty());
}

// A staff member's entry kind the service refuses: the message, and the box back at what the row
// says; a cancelled entry shows no kind; one whose answer was lost stays shown, said unknown.
TEST_F(PagesTrueTest, RefusedEntryKindGoesBack)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000022"), 22, 1366);
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    ClickRow(entry->ListSports, 0);
    entry->pmSport->findChild<QAction *>(QStringLiteral("mStaffEntryGo"))->trigger();
    WaitForTurn();
    ASSERT_GE(entry->ListStaffs->count(), 2);
    ClickRow(entry->ListStaffs, 1);
    ASSERT_TRUE(entry->ListStaffs->item(1)->text().endsWith(QStringLiteral("未报名")));
    QComboBox *kind = entry->cmbStaffEntryType;
    ASSERT_TRUE(kind->isEnabled());
    const int before = kind->currentIndex();
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Code(-1, QStringLiteral("报名已截止")));
    ASSERT_TRUE(ChooseFromBox(kind, QStringLiteral("队医")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->messages.isEmpty(); }, 2000));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("报名已截止")});
    EXPECT_EQ(kind->currentIndex(), before) << kind->currentText().toStdString();
    EXPECT_TRUE(entry->ListStaffs->item(1)->text().endsWith(QStringLiteral("未报名")));

    // Entered, then cancelled: the row says so and the box shows no kind.
    dialogs->messages.clear();
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Rows(Json::array({{{"status", "队医"}}})));
    ASSERT_TRUE(ChooseFromBox(kind, QStringLiteral("队医")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->btnDeleteStaffEntry->isVisible(); }, 2000));
    QTest::mouseClick(entry->btnDeleteStaffEntry, Qt::LeftButton);
    EXPECT_TRUE(entry->ListStaffs->item(1)->text().endsWith(QStringLiteral("已取消")));
    EXPECT_EQ(kind->currentIndex(), -1) << kind->currentText().toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The answer lost on its way back: the service may hold the kind, so the box keeps it and the
    // message says the outcome is unknown.
    dialogs->messages.clear();
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Rows(Json::array({{{"status", "队医"}}})));
    standIn->FailAt(QStringLiteral("APP_Add_Entry_Staff"), 1, NetFault::LoseAnswer);
    ASSERT_TRUE(ChooseFromBox(kind, QStringLiteral("队医")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->messages.isEmpty(); }, 5000));
    EXPECT_EQ(kind->currentText(), QStringLiteral("队医"));
    EXPECT_TRUE(dialogs->messages.join('|').contains(QStringLiteral("结果未知")))
        << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(dialogs->messages.join('|').contains(QStringLiteral("失败")))
        << dialogs->messages.join('|').toStdString();
}

// The athlete's own record, answered as the service answers an athlete: the athlete's name and no
// approval or declaration button.
TEST_F(PagesTrueTest, AthleteOwnRecordOffersNoDecisions)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000021"), 21, 1366);
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnModifyAthlete");
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    EXPECT_EQ(page->CurrentAthleteID, QStringLiteral("D0021"));
    EXPECT_EQ(page->edtName_Athlete->text(), QStringLiteral("赵运动"));
    for (QPushButton *b :
         {page->btnApproveOK, page->btnApproveFail, page->btnApproveUndo, page->btnDeclare, page->btnDeclareCancel})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

// The judge's 裁判员资料申报及管理 shows the judge's own registration at once; 返回 says why it does
// nothing until the record is opened for a change, and after 修改资料 a typed letter appears and 返回
// gives the change up.
TEST_F(PagesTrueTest, JudgeSeesOwnRegistration)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000027"), 27, 1366);
    ClickDashboard(QStringLiteral("2026年度裁判员注册"), "gbtnJudgeEnroll");
    TFrmStaff *staff = windows->FrmStaff.get();
    ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
    EXPECT_EQ(staff->lbFormTitle->text(), QStringLiteral("裁判员注册管理"));
    EXPECT_EQ(staff->CurrentStaffID, QStringLiteral("D0027"));
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("陈裁判"));
    for (QPushButton *b : {staff->btnApproveOK, staff->btnApproveFail, staff->btnApproveUndo})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();

    QTest::mouseClick(staff->btnClose, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("没有正在录入或修改的资料，无需返回！")});
    dialogs->messages.clear();

    ASSERT_TRUE(staff->btnModify_Staff->isVisible());
    QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
    staff->plInfo->ensureWidgetVisible(staff->edtName_Staff);
    QTest::mouseClick(staff->edtName_Staff, Qt::LeftButton);
    QTest::keyClick(staff->edtName_Staff, Qt::Key_End);
    QTest::keyClick(staff->edtName_Staff, Qt::Key_A);
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("陈裁判a"));
    dialogs->answers << 6;
    QTest::mouseClick(staff->btnClose, Qt::LeftButton);
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("陈裁判"));
    EXPECT_TRUE(staff->edtName_Staff->isReadOnly());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
