// The related-records menus and the game-result page of the athlete page, offscreen, against
// the service stand-in.
#include "GameResultFixture.h"
#include "ToldUnknown.h"
#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "list/AthleteList.h"
#include "related/AthleteRelatedRecords.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Names are collected in the fixed order of the list below, so the expected lists must keep that
// order. findChild() returns null for an unknown name and the result is used at once: an action
// looked up here must carry its object name.
QStringList EnabledRoleItems(TFrmAthlete &form)
{
    QStringList names;
    for (const char *name : {"mInfo_ResultTest", "mInfo_ResultLevel", "mInfo_ResultCulture", "mInfo_ResultGame",
                             "mInfo_AthleteLevel", "mInfo_AthleteResume", "mInfo_AthleteFamily", "mInfo_AthleteMedical",
                             "mAthleteFitness_School", "mRequest_AthleteLevel"})
        if (form.findChild<QAction *>(QString::fromLatin1(name))->isEnabled())
            names << QString::fromLatin1(name);
    return names;
}

} // namespace

TEST_F(GameResultTest, SchoolMenuFollowsTheRole)
{
    const QStringList all{"mInfo_ResultTest",      "mInfo_ResultLevel",   "mInfo_ResultCulture", "mInfo_ResultGame",
                          "mInfo_AthleteLevel",    "mInfo_AthleteResume", "mInfo_AthleteFamily", "mInfo_AthleteMedical",
                          "mAthleteFitness_School"}; // a hidden action reads as disabled: the level request here
    // User type 30 is split by power: 0, 1, 4 and 5 open one or two items, 2 opens the whole list.
    // Type 23 gets the list even at power 0, and 22 gets nothing even at power 9.
    const struct
    {
        int userType, power;
        QStringList enabled;
    } cases[] = {{30, 0, {"mInfo_ResultTest", "mAthleteFitness_School"}},
                 {30, 1, {"mInfo_AthleteMedical"}},
                 {30, 2, all},
                 {30, 4, {"mInfo_ResultCulture"}},
                 {30, 5, {"mInfo_ResultCulture"}},
                 {23, 0, all},
                 {22, 9, {}}};
    for (const auto &c : cases) {
        form->UserType = c.userType;
        dm->UserPower = c.power;
        // The popup handler works out the states afresh for the current user. One form goes
        // through the cases in turn, so what an earlier user had enabled must be switched off
        // again: after the full list at power 2, power 4 leaves culture alone.
        form->RelatedRecords()->pmInfoEntry_SchoolPopup();
        EXPECT_EQ(EnabledRoleItems(*form), c.enabled) << c.userType << "/" << c.power;
    }
    // The import item follows the opening's mode, not the role.
    EXPECT_EQ(form->RelatedRecords()->mAthleteImport->isVisible(), form->ImportTabAllowed());

    // A sports school: the test, outline, culture, level and fitness items give way to the level request.
    dm->OrgFuncType = 6;
    form->UserType = 30;
    dm->UserPower = 2;
    const TAthleteRelatedRecords &related = *form->RelatedRecords();
    form->RelatedRecords()->pmInfoEntry_SchoolPopup();
    for (QAction *hidden : {related.mInfo_ResultTest, related.mInfo_ResultLevel, related.mInfo_ResultCulture,
                            related.mInfo_AthleteLevel, related.mAthleteFitness_School})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(form->RelatedRecords()->mRequest_AthleteLevel->isVisible());
    EXPECT_TRUE(form->RelatedRecords()->mInfo_ResultGame->isVisible());
    EXPECT_TRUE(form->RelatedRecords()->mRequest_AthleteLevel->isEnabled());
    form->UserType = 22;
    form->RelatedRecords()->pmInfoEntry_SchoolPopup();
    // Nothing but the user type has changed since the request was enabled, so the role decides
    // this state even in a sports school.
    EXPECT_FALSE(form->RelatedRecords()->mRequest_AthleteLevel->isEnabled());
    dm->OrgFuncType = 1;
    form->RelatedRecords()->pmInfoEntry_SchoolPopup();
    // Back to another organisation type on the same form: hidden items must be shown again, not
    // just left as the last opening set them.
    EXPECT_TRUE(form->RelatedRecords()->mInfo_ResultTest->isVisible());
    EXPECT_FALSE(form->RelatedRecords()->mRequest_AthleteLevel->isVisible());
}

TEST_F(GameResultTest, InfoEntryButtonOpensTheMenuItsKindNames)
{
    form->InfoEntryKind = 0;
    EXPECT_EQ(form->RelatedRecords()->btnInfoEntryClick(), nullptr);
    form->InfoEntryKind = 1;
    QMenu *menu = form->RelatedRecords()->btnInfoEntryClick();
    EXPECT_EQ(menu, form->RelatedRecords()->pmInfoEntry_Enroll);
    // The click returns while the menu is still open, so it is closed before the next one is
    // opened.
    menu->close();
    form->InfoEntryKind = 2;
    menu = form->RelatedRecords()->btnInfoEntryClick();
    EXPECT_EQ(menu, form->RelatedRecords()->pmInfoEntry_School);
    // The position is the point (40, 20) inside the button turned into screen coordinates, so it
    // moves with the window.
    EXPECT_EQ(form->LastPopupPosition, form->btnInfoEntry->mapToGlobal(QPoint(40, 20)));
    menu->close();
    QStringList texts;
    for (QAction *item : form->RelatedRecords()->pmInfoEntry_Enroll->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts, QStringList({"年度赛事体能测试成绩管理", "年度赛事文化测试成绩管理", "-", "批量导入运动员资料"}));
}

TEST_F(GameResultTest, FitnessItemHandsTheListedAthletesToTheEnrolmentWindow)
{
    TDM &d = *dm;
    d.ServerHost = QStringLiteral("org.example");
    d.ServerPort = 6818;
    d.UserID = QStringLiteral("13800000030");
    d.StaffID = QStringLiteral("S9");
    d.Unit = QStringLiteral("市体校");
    d.SchoolID = QStringLiteral("X01");
    d.SchoolName = QStringLiteral("一体校");
    d.OrgName = QStringLiteral("体育局");
    d.ServerYear = QStringLiteral("2026");
    d.UserPower = 3;

    // Nothing listed: nothing is loaded or called.
    form->RelatedRecords()->mInfo_FitnessClick(nullptr);
    EXPECT_EQ(host->loads, 0);
    EXPECT_TRUE(TakeLog().isEmpty());

    // Without the library the item stops silently.
    AddAthlete(QStringLiteral("A1"), QStringLiteral("张三"));
    AddAthlete(QStringLiteral("A2"), QStringLiteral("李四"));
    AddAthlete(QStringLiteral("O'1"), QStringLiteral("王五"));
    host->libraryPresent = false;
    form->RelatedRecords()->mInfo_FitnessClick(nullptr);
    EXPECT_EQ(host->loads, 1);
    EXPECT_TRUE(TakeLog().isEmpty());
    host->libraryPresent = true;

    const struct
    {
        // The flag decides two things. One is the staff text: the bare staff ID, or unit, school
        // ID, school name and staff ID joined by |, where flags 20 and 34 leave the two school
        // parts empty. The other is the power: 3 goes out as 53, 83, 73 or 93, and unchanged for
        // flag 22.
        int flag;
        QString who;
        int power;
    } cases[] = {{25, "S9", 53},
                 {20, "市体校|||S9", 83},
                 {34, "市体校|||S9", 83},
                 {30, "市体校|X01|一体校|S9", 73},
                 {23, "市体校|X01|一体校|S9", 93},
                 {22, "S9", 3}};
    for (const auto &c : cases) {
        d.UserFlag = c.flag;
        form->RelatedRecords()->mInfo_FitnessClick(nullptr);
        // The complete log is compared, so the order counts: server, user, game, title and query
        // add-on are set before the window is opened. The 4 with an empty athlete is the call
        // without managing rights.
        EXPECT_EQ(TakeLog(),
                  QStringList({"Bramlet.SetOrgServer(org.example,6818)",
                               QString("Bramlet.SetUserID(100,13800000030,%1,%2)").arg(c.who).arg(c.power),
                               "Bramlet.SetGame(0,,2026)", "Bramlet.SetTitle(体育局--身体机能素质测试成绩管理)",
                               "Bramlet.SetQueryAddon( a.fGlid in ('A1','A2','O''1' ))",
                               "Bramlet.GoFitnessResult_Athlete(4,)"}))
            << c.flag;
    }
    // Managing: the opener's game allows entry, or a power above 9; the shown athlete goes along.
    form->EnableInfo = true;
    form->CurrentAthleteID = QStringLiteral("A2");
    form->RelatedRecords()->mInfo_FitnessClick(nullptr);
    // Looking at the last call is enough, since the ones before it were checked above; 3 instead
    // of 4 marks managing, with A2 as the athlete to show.
    EXPECT_EQ(TakeLog().last(), QStringLiteral("Bramlet.GoFitnessResult_Athlete(3,A2)"));
}

TEST_F(GameResultTest, GameResultPageIsResetOnItsFirstUseOnly)
{
    form->GameResults()->chkGameAthlete->setChecked(true);
    form->GameResults()->chkGameRemark->setChecked(true);
    form->GameResults()->SkipColumnBoxes[0]->setChecked(true);
    form->GameResults()->edtResults->setPlainText(QStringLiteral("旧的\n行"));
    form->GameResults()->ResultTitleChosen = true;
    form->GameResults()->ResultColumns = QStringList{QStringLiteral("运动员姓名")};
    dm->UserFlag = 23;
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->ActivePage(), form->tabGameResult);
    EXPECT_FALSE(form->GameResults()->chkGameAthlete->isChecked());
    EXPECT_TRUE(form->GameResults()->chkGameRemark->isChecked()); // the remark and skip boxes keep their ticks
    EXPECT_TRUE(form->GameResults()->SkipColumnBoxes[0]->isChecked());
    // The reset memo is an empty title 【】 and a line with one blank, the place where entry begins.
    EXPECT_EQ(form->GameResults()->edtResults->toPlainText(), QStringLiteral("【】\n "));
    EXPECT_FALSE(form->GameResults()->ResultTitleChosen);
    EXPECT_TRUE(form->GameResults()->ResultColumns.isEmpty());
    EXPECT_FALSE(form->GameResults()->chkGameSport->isEnabled());
    EXPECT_TRUE(form->GameResults()->plGameResultEntry->isHidden());

    // Later visits keep the memo; a new opening resets again, a sports school to single entry.
    form->GameResults()->edtResults->setPlainText(QStringLiteral("【】\n张三"));
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->GameResults()->edtResults->toPlainText(), QStringLiteral("【】\n张三"));
    // Opening the form again arms the reset for the next visit; the call to the page itself is the
    // same as before.
    form->OpenAthleteForm(30, QStringLiteral("S1"), 12, 0);
    dm->UserFlag = 30;
    dm->OrgFuncType = 6;
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->GameResults()->edtResults->toPlainText(), QStringLiteral("【】\n "));
    EXPECT_TRUE(form->GameResults()->chkGameSport->isEnabled());
    EXPECT_FALSE(form->GameResults()->plGameResultEntry->isHidden());
    EXPECT_TRUE(form->GameResults()->plResultEntry->isHidden());
    EXPECT_FALSE(form->GameResults()->plGameResultInfo->isEnabled());
}

TEST_F(GameResultTest, ReturningFromTheTestPageEndsThePrintSelection)
{
    for (QWidget *page : {form->tabTestResult, form->tabCultrueResult}) {
        form->ShowPage(page);
        form->PrintSelectMode = true;
        form->ListCheckMode = true;
        form->RelatedRecords()->btnToEntryClick();
        EXPECT_EQ(form->ActivePage(), form->tbEntry);
        // Returning from the test page clears both selection flags; from the culture page they
        // stay as they were, so the same button has two effects depending on the page in view.
        const bool fromTest = page == form->tabTestResult;
        EXPECT_EQ(form->PrintSelectMode, !fromTest) << page->objectName().toStdString();
        EXPECT_EQ(form->ListCheckMode, !fromTest);
    }
}

namespace {

// One row as the list query names its columns, with every value as text. It holds both EventName
// and EventName1, so the same row can also answer the lookup, which has the event under the
// shorter name.
Json ResultRow(const char *type, const char *id, const char *game)
{
    return {{"Type", type},
            {"athleteID", "A7"},
            {"Name", "张三"},
            {"ResultID", id},
            {"gameClass", "省运会"},
            {"gameName", game},
            {"gameDate", "2026-05-01"},
            {"gameAddr", "体育中心"},
            {"GameGroup", "甲组"},
            {"EventName", "100米"},
            {"EventName1", "甲组100米"},
            {"gameResult", "12.5"},
            {"gameRank", "2"},
            {"RecordType", ""},
            {"Ismain", "1"},
            {"Remark", ""},
            {"SchoolID", "X01"},
            {"SportName", "游泳"}};
}

// Expected texts are written with \r for a line break, while the recorded dialog texts hold \n;
// this turns the one into the other.
QString Line(const QString &text)
{
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

// Sets the service up for a page with three results of athlete A7, one of each type, one coach,
// and writes that succeed. Tests replace single answers with failures as they go; ClearRequests()
// before a step makes the counts that follow belong to that step.
class GameResultPageTest : public GameResultTest
{
protected:
    void SetUp() override
    {
        GameResultTest::SetUp();
        // The pattern ends in the alias a, which keeps it apart from the lookup query, where the
        // table name is followed by where. The rows come as own 9, outside 8 and linked 7, and the
        // tests rely on these positions.
        standIn->OnSql(QStringLiteral("from  IRS_GameResult_Athlete a"),
                       StandInReply::Rows(Json::array({ResultRow("0", "9", "市运会"), ResultRow("1", "8", "省锦标赛"),
                                                       ResultRow("2", "7", "全国赛")})));
        standIn->OnSql(QStringLiteral("IRS_GameResult_Athlete_Coach a"),
                       StandInReply::Rows(Json::array({{{"StaffID", "C1"}, {"Name", "王五"}}})));
        // The anchor ^ limits this answer to statements that begin with update or delete from, so
        // the selects keep the answers given above.
        standIn->OnSql(QStringLiteral("^(update|delete from) "), StandInReply::Code(0));
        standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(0));
        form->AccessMode = 3;
        form->CurrentAthleteID = QStringLiteral("A7");
        form->CurrentAthleteName = QStringLiteral("张三");
        form->CurrentIDCard = QStringLiteral("320101200801011234");
    }

    std::vector<RecordedRequest> Added() const { return RequestsOf(QStringLiteral("APP_School_Add_Result")); }

    // The statements come back in the order they were sent, which the delete and link tests
    // compare.
    std::vector<QString> Statements(const QString &start) const
    {
        std::vector<QString> out;
        for (const auto &r : standIn->Requests())
            if (r.sql.startsWith(start))
                out.push_back(r.sql);
        return out;
    }
};

TEST_F(GameResultPageTest, ResultListShowsOwnAndLinkedResultsAndTheFirstOne)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    const auto lists = SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].sql.contains("and a.IDCardNo='320101200801011234' and Type=2"));
    ASSERT_EQ(form->GameResults()->ListResult->count(), 3);
    QStringList buttons;
    for (int i = 0; i < 3; ++i)
        buttons << form->GameResults()->ListResult->item(i)->data(ListButtonRole).toString();
    EXPECT_EQ(buttons, QStringList({"删除", "外部成绩", "解除"}));
    EXPECT_EQ(ItemValue(form->GameResults()->ListResult->item(1), "resultid"), "8");
    EXPECT_EQ(form->GameResults()->lbGameResult->text(), "张三 已登记的参赛成绩列表");
    // The first row, an own result, fills the fields; its coaches follow the title line.
    EXPECT_EQ(form->GameResults()->ListResult->currentRow(), 0);
    // Filling the list selects row 0, and that selection fills the fields and reads the coaches
    // without a click.
    EXPECT_EQ(form->GameResults()->edtResult_AthleteName->text(), "张三|A7");
    EXPECT_EQ(form->GameResults()->edtResult_GameName->currentText(), "市运会");
    EXPECT_TRUE(form->GameResults()->plGameResultInfo->isEnabled());
    EXPECT_EQ(form->GameResults()->edtResultCoach->toPlainText(), "【相关的教练】\n王五");
    // Fields filled by the program do not count as the user's changes, so there is nothing to save
    // yet.
    EXPECT_FALSE(form->GameResults()->btnSave_GameResult->isEnabled());

    // An outside row empties and locks the fields but lists its coaches.
    form->GameResults()->ListResultItemClick(form->GameResults()->ListResult->item(1));
    EXPECT_TRUE(form->GameResults()->edtResult_AthleteName->text().isEmpty());
    EXPECT_FALSE(form->GameResults()->plGameResultInfo->isEnabled());
    EXPECT_EQ(form->GameResults()->edtResultCoach->toPlainText(), "【相关的教练】\n王五");

    // A failed query leaves the list empty, with its caption.
    standIn->OnSql(QStringLiteral("from  IRS_GameResult_Athlete a"), StandInReply::Code(-1, QStringLiteral("坏了")));
    form->CurrentAthleteName = QStringLiteral("李四");
    // The caption takes the name from CurrentAthleteName, not from the ID passed here, so the name
    // is set first.
    form->GameResults()->RefreshGameResults(QStringLiteral("A8"));
    EXPECT_EQ(form->GameResults()->ListResult->count(), 0);
    EXPECT_EQ(form->GameResults()->lbGameResult->text(), "李四 已登记的参赛成绩列表");
    // The failure gives no message here: an empty list under the athlete's name is the visible
    // result.
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(GameResultPageTest, FreeFormBatchChecksAsksAndSendsEachLine)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    // The visit has already read the list once; that request must not count for the batch.
    standIn->ClearRequests();
    // The memo mixes tabs and blanks as separators and holds a line of two cells that is too
    // short, an empty line and a ！ standing for a missing result. Two of the lines can be sent.
    form->GameResults()->edtResults->setPlainText(
        QStringLiteral("【】\n张三\t男子甲组\t100米\t12.5\t第1名\t李四\n短 行\n\n李四 甲组 跳远 ！ 2"));
    // Three clicks meet the checks in turn: class missing, then name missing, then the address
    // still missing although name and date are there. Nothing is sent by them.
    form->GameResults()->btnAddResultClick();
    form->GameResults()->cmbGameClass->setCurrentIndex(6);
    form->GameResults()->btnAddResultClick();
    form->GameResults()->edtGameName->setText(QStringLiteral("省运会"));
    form->GameResults()->edtGameDate->setText(QStringLiteral(" 2026-05-01 "));
    form->GameResults()->btnAddResultClick();
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择赛事类别！", "请先输入赛事信息！", "请先输入赛事信息！"}));
    EXPECT_TRUE(Added().empty());

    form->GameResults()->edtGameAddr->setText(QStringLiteral("南京"));
    // Dialog answers are taken in order; 7 is No and 6 is Yes.
    dialogs->answers = {7};
    form->GameResults()->btnAddResultClick();
    EXPECT_EQ(dialogs->questions.last(), Line("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！"));
    EXPECT_TRUE(Added().empty());

    dialogs->answers = {6};
    // The free-form batch takes the sport from the query bar's box, which is why 田径 turns up as
    // sportname.
    form->AthleteList()->cmbSport->addItem(QStringLiteral("田径"));
    form->AthleteList()->cmbSport->setCurrentIndex(0);
    form->GameResults()->btnAddResultClick();
    const auto added = Added();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(KeysOf(added[0].decoded),
              QStringList({"functype", "datatype", "orgid", "athleteid", "sportname", "gamename", "gameclass",
                           "gameaddress", "gamedate", "groupname", "eventname", "result", "place", "recordtype",
                           "remark", "coach", "gender", "functionpass", "schoolid"}));
    EXPECT_EQ(added[0].suffixParts.last(), "S1");
    const Json &first = added[0].decoded;
    EXPECT_EQ(Text(first["athleteid"]), "张三");
    EXPECT_EQ(Text(first["sportname"]), "田径");
    EXPECT_EQ(Text(first["gameclass"]), "省运会");
    EXPECT_EQ(Text(first["gamedate"]), "2026-05-01");
    EXPECT_EQ(Text(first["groupname"]), "甲组");
    EXPECT_EQ(Text(first["gender"]), "男子");
    EXPECT_EQ(Text(first["coach"]), "李四");
    EXPECT_EQ(Text(first["functionpass"]), "FP1");
    EXPECT_EQ(Text(first["schoolid"]), "X01");
    EXPECT_EQ(Text(added[1].decoded["place"]), "2");
    // The ！ cell is sent as an empty result, and the 2 behind it is still read as the place.
    EXPECT_EQ(Text(added[1].decoded["result"]), "");
    // The list of the shown athlete is read again.
    EXPECT_FALSE(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).empty());
}

TEST_F(GameResultPageTest, FreeFormStopPromptAndGameMode)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    form->GameResults()->cmbGameClass->setCurrentIndex(0);
    form->GameResults()->edtGameName->setText(QStringLiteral("奥运会"));
    form->GameResults()->edtGameAddr->setText(QStringLiteral("巴黎"));
    form->GameResults()->edtGameDate->setText(QStringLiteral("2024-08-01"));
    form->GameResults()->edtResults->setPlainText(QStringLiteral("【】\n甲 组 一 1\n乙 组 二 2\n丙 组 三 3"));
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(-1, QStringLiteral("重复")));
    standIn->ClearRequests();
    // Yes to the import, No at the first failure to go on, Yes at the second to stop.
    dialogs->answers = {6, 7, 6};
    form->GameResults()->btnAddResultClick();
    EXPECT_EQ(Added().size(), 2u); // No went on, Yes stopped before the third line
    EXPECT_EQ(dialogs->questions.last(), Line("乙 组 二 2\r添加成绩数据失败！\r重复\r\r 是否终止添加后续记录？"));
    EXPECT_TRUE(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).empty());
    EXPECT_EQ(dialogs->messages.last(),
              QStringLiteral("已终止导入，已导入0行，导入失败2行（第1至2行），未导入1行（第3行）"));

    // Game-result mode: the tree is built again and no athlete stays shown.
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(0));
    // Answers the tree's query, recognised by its Counts column, with one game, so that the
    // rebuilt tree has something to show.
    standIn->OnSql(QStringLiteral("Counts"),
                   StandInReply::Rows(Json::array(
                       {{{"EnrollYear", "2024"}, {"gameClass", "奥运会"}, {"gameName", "奥运会"}, {"Counts", "3"}}})));
    form->Mode = 9;
    form->CoachTree()->ResultFilterGame = QStringLiteral("旧");
    dialogs->answers = {6};
    form->GameResults()->btnAddResultClick();
    // In mode 9 the page lists a game's results, not an athlete's: after the import the athlete
    // and the old game filter are dropped and the tree is built from the new data.
    EXPECT_TRUE(form->CurrentAthleteID.isEmpty());
    EXPECT_TRUE(form->CoachTree()->ResultFilterGame.isEmpty());
    EXPECT_EQ(form->CoachTree()->TreeLevel, 4);
    EXPECT_GT(form->CoachTree()->treeCoachs->topLevelItemCount(), 0);
}

TEST_F(GameResultPageTest, ColumnBoxesBuildTheTitleAndTheImportReadsByThem)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    // A tick set by code changes nothing; the user's ticks append their captions in order.
    form->GameResults()->chkGameGender->setChecked(true);
    EXPECT_FALSE(form->GameResults()->ResultTitleChosen);
    form->GameResults()->chkGameGender->setChecked(false);
    form->RecordModified = true;
    // click() emits clicked() as a user's click does, while the setChecked() above does not, which
    // lets the page tell the two apart.
    for (QCheckBox *box : {form->GameResults()->chkGameAthlete, form->GameResults()->chkGameGroup,
                           form->GameResults()->chkGameEvent, form->GameResults()->chkGameResult})
        box->click();
    EXPECT_TRUE(form->RecordModified); // the record's unsaved-work flag is not the boxes' business
    EXPECT_TRUE(form->GameResults()->ResultTitleChosen);
    EXPECT_EQ(form->GameResults()->edtResults->toPlainText(), "【运动员姓名 年龄组别 参赛小项 获得成绩】\n ");
    // A second click takes the column out again; the ones behind it move up and the title is
    // written anew.
    form->GameResults()->chkGameGroup->click();
    EXPECT_EQ(form->GameResults()->ResultColumns, QStringList({"运动员姓名", "参赛小项", "获得成绩"}));
    EXPECT_EQ(form->GameResults()->edtResults->toPlainText(), "【运动员姓名 参赛小项 获得成绩】\n ");

    // Checks in their order.
    form->GameResults()->edtResults->setPlainText(form->GameResults()->edtResults->toPlainText() +
                                                  "\n张三 男子甲组100米 12.5 !");
    // The first check is the game class: there is neither a class column nor a choice in the box.
    form->GameResults()->btnAddResultClick();
    // The class column satisfies the first check, since the lines would then bring their own
    // class; next comes the missing name.
    form->GameResults()->chkGameType->click();
    form->GameResults()->btnAddResultClick();
    form->GameResults()->chkGameName->click();
    // With the name column ticked the game is complete, so unticking the athlete brings up the
    // check for the athlete column.
    form->GameResults()->chkGameAthlete->click();
    form->GameResults()->btnAddResultClick();
    // Ticking appends, so the athlete now stands behind event and result. With name and type out
    // again, three columns are left, and the class box and the name field must supply what the
    // lines no longer do.
    form->GameResults()->chkGameAthlete->click();
    form->GameResults()->chkGameName->click();
    form->GameResults()->chkGameType->click();
    form->GameResults()->cmbGameClass->setCurrentIndex(6);
    form->GameResults()->edtGameName->setText(QStringLiteral(" 省运会 "));
    // Three columns are too few; adding the place makes four, and the next click gets as far as
    // the missing sport.
    form->GameResults()->btnAddResultClick();
    form->GameResults()->chkGamePlace->click();
    form->GameResults()->btnAddResultClick();
    EXPECT_EQ(dialogs->messages,
              QStringList({"请先选择赛事类别！", "请先输入赛事名称及相关信息！", "导入的资料项必须包含有运动员姓名！",
                           "选择的资料项太少！", "请先选择导入项目！"}));
    EXPECT_TRUE(Added().empty());

    // The clicks above reordered the columns; the run reads them from this list.
    form->GameResults()->ResultColumns = QStringList({"运动员姓名", "参赛小项", "获得成绩", "获得名次"});
    form->GameResults()->cmbSport_GameResult->addItem(QStringLiteral("游泳"));
    form->GameResults()->cmbSport_GameResult->setCurrentIndex(0);
    // Added below the line of 张三: a second title, a line of two cells where four columns are
    // expected, a name with an ID, and a line that uses the full-width ！. The title is passed over
    // without a mention, the short line is reported.
    form->GameResults()->edtResults->appendPlainText(
        QStringLiteral("【第二个标题】\n短 行\n李四|A9\t女子跳远\t第三名\t!\n王五 男 9.8 ！"));
    dialogs->answers = {6};
    dialogs->messages.clear();
    form->GameResults()->btnAddResultClick();
    const auto added = Added();
    ASSERT_EQ(added.size(), 3u);
    const Json &first = added[0].decoded;
    EXPECT_EQ(Text(first["athleteid"]), "张三");
    EXPECT_EQ(Text(first["gender"]), "男子");
    EXPECT_EQ(Text(first["groupname"]), "甲");
    EXPECT_EQ(Text(first["eventname"]), "100米");
    EXPECT_EQ(Text(first["result"]), "12.5");
    EXPECT_EQ(Text(first["place"]), "");
    EXPECT_EQ(Text(first["sportname"]), "游泳");
    EXPECT_EQ(Text(first["gamename"]), "省运会");
    EXPECT_EQ(Text(first["gameclass"]), "省运会");
    EXPECT_EQ(Text(added[1].decoded["athleteid"]), "李四|A9");
    EXPECT_EQ(Text(added[1].decoded["eventname"]), "跳远");
    // 第三名 stood in the result column while the place cell was marked empty, so it is moved to the
    // place and the result is sent empty.
    EXPECT_EQ(Text(added[1].decoded["place"]), "第三名");
    EXPECT_EQ(Text(added[1].decoded["result"]), "");
    EXPECT_EQ(Text(added[2].decoded["eventname"]), "男");
    EXPECT_EQ(Text(added[2].decoded["result"]), "9.8");
    // Blank lines and titles count in the numbering: below the first title come a blank line as 1,
    // 张三 as 2, the second title as 3 and the short line as 4.
    EXPECT_EQ(dialogs->messages, QStringList({"导入完成！已导入3行，跳过1行（第4行，列数不足）"}));
    EXPECT_TRUE(form->ProgressBar1->isHidden());

    // Game-result mode: filters emptied, the tree built again, the import sport cleared.
    form->Mode = 9;
    form->CoachTree()->ResultFilterYear = QStringLiteral("2025");
    form->GameResults()->cmbSport_GameResult->setCurrentIndex(0); // the list's reload cleared it
    dialogs->answers = {6};
    form->GameResults()->btnAddResultClick();
    EXPECT_TRUE(form->CoachTree()->ResultFilterYear.isEmpty());
    EXPECT_EQ(form->GameResults()->cmbSport_GameResult->currentIndex(), -1);

    // Yes at the stop prompt: no reload; the message says nothing went in.
    form->Mode = 1;
    // The reload in mode 9 cleared the sport, so it must be chosen again to get past the checks.
    form->GameResults()->cmbSport_GameResult->setCurrentIndex(0);
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(-1, QStringLiteral("重复")));
    standIn->ClearRequests();
    dialogs->messages.clear();
    dialogs->answers = {6, 6};
    form->GameResults()->btnAddResultClick();
    EXPECT_EQ(Added().size(), 1u);
    EXPECT_EQ(dialogs->messages, QStringList{"已终止导入，已导入0行，导入失败1行（第2行），未导入3行（第4至6行）"});
    EXPECT_TRUE(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).empty());
}

TEST_F(GameResultPageTest, CoachesAreSavedAsOnePathSegment)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    standIn->On(QStringLiteral("APP_School_Add_GameResult_Coach"), StandInReply::Code(0));
    // Program changes do not arm the save; the user's entry does.
    EXPECT_FALSE(form->GameResults()->btnSaveCoach->isEnabled());
    // Entering the box comes first: from then on a change of the text counts as the user's and
    // arms the save.
    form->GameResults()->edtResultCoachEnter();
    form->GameResults()->edtResultCoach->setPlainText(QStringLiteral("【相关的教练】\n王五\n赵/六"));
    EXPECT_TRUE(form->GameResults()->btnSaveCoach->isEnabled());
    dialogs->answers = {6};
    form->GameResults()->btnSaveCoachClick();
    const auto calls = RequestsOf(QStringLiteral("APP_School_Add_GameResult_Coach"));
    ASSERT_EQ(calls.size(), 1u);
    // mid(2) drops the leading parts of the path. The title line is not sent, the names are joined
    // with ; and 赵/六 arrives in one piece because its slash was encoded. The 9 is the result of
    // the selected row.
    EXPECT_EQ(calls[0].suffixParts.mid(2), QStringList({"100", "S1|FP1", "1", "X01", "9", "王五;赵/六"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());

    standIn->On(QStringLiteral("APP_School_Add_GameResult_Coach"), StandInReply::Code(-1, QStringLiteral("无权")));
    dialogs->answers = {6};
    form->GameResults()->btnSaveCoachClick();
    EXPECT_EQ(dialogs->messages, QStringList({Line("修改相关教练不成功！\r无权")}));
    EXPECT_EQ(form->GameResults()->edtResultCoach->toPlainText(), "【相关的教练】\n王五\n赵/六");

    // Its answer lost after the service took it: the coaches may be in, and nothing says otherwise.
    // Seen as the user sees it: the words name what the page shows.
    form->show();
    form->LayoutForm->show();
    standIn->On(QStringLiteral("APP_School_Add_GameResult_Coach"), StandInReply::Code(0));
    // The service takes the call and then the answer is lost, so the client cannot know whether
    // the coaches were stored.
    standIn->FailAt(QStringLiteral("APP_School_Add_GameResult_Coach"), 1, NetFault::LoseAnswer);
    dialogs->messages.clear();
    dialogs->answers = {6};
    form->GameResults()->btnSaveCoachClick();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(ToldUnknown(dialogs->messages.first()));
    // The text is headed by the action alone, without 不成功, which was the wording for a refusal.
    EXPECT_TRUE(dialogs->messages.first().startsWith(Line("修改相关教练：\r")))
        << dialogs->messages.first().toStdString();
    // The page in view names the result whose coaches went out.
    EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("请先核实市运会 省运会")))
        << dialogs->messages.first().toStdString();
    TInterfaceFunc::ForgetLostWrites();
}

TEST_F(GameResultPageTest, LookUpByIdNumberThenLinkAndUnlinkInPlace)
{
    standIn->OnSql(QStringLiteral("from  IRS_GameResult_Athlete where"),
                   StandInReply::Rows(Json::array({ResultRow("1", "55", "省运会"), ResultRow("2", "56", "市运会")})));
    form->GameResults()->btnReadResultByIDClick();
    ASSERT_EQ(form->GameResults()->ListResult->count(), 2);
    // The list widget is shared with the registered results; kind 1 marks it as holding the
    // lookup's rows.
    EXPECT_EQ(form->GameResults()->GameResultListKind, 1);
    EXPECT_EQ(form->GameResults()->lbGameResult->text(), "张三 系统内可关联的成绩信息列表");
    EXPECT_FALSE(form->GameResults()->edtResultCoach->isEnabled());
    EXPECT_EQ(form->GameResults()->ListResult->item(0)->data(ListButtonRole).toString(), "关联");

    standIn->ClearRequests();
    // Tag 3 points the shared delete menu at the list of game results.
    form->RelatedRecords()->DeleteListTag = 3;
    form->RelatedRecords()->mDeleteListItemClick();
    // The same item twice: the first call links result 55 and sets the row to type 2, so the
    // second finds it linked and sets it back to 1.
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_EQ(Statements("update"),
              std::vector<QString>({"update IRS_GameResult_Athlete set Type=2 where OrgID='100' and ResultID=55 ",
                                    "update IRS_GameResult_Athlete set Type=1 where OrgID='100' and ResultID=55 "}));
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(ItemValue(form->GameResults()->ListResult->item(0), "resulttype"), "1");
    EXPECT_EQ(form->GameResults()->ListResult->item(0)->data(ListButtonRole).toString(), "关联");
    EXPECT_TRUE(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete where")).empty()); // no reload

    // A refused statement leaves the row as it was, with the service's word.
    standIn->OnSql(QStringLiteral("^update "), StandInReply::Code(-1, QStringLiteral("已被关联")));
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_EQ(dialogs->messages.last(), "已被关联");
    // The row's type changes after the service has agreed, not before; otherwise list and database
    // would differ now.
    EXPECT_EQ(ItemValue(form->GameResults()->ListResult->item(0), "resulttype"), "1");

    // Without an ID number nothing is looked up.
    form->CurrentIDCard.clear();
    standIn->ClearRequests();
    form->GameResults()->btnReadResultByIDClick();
    EXPECT_EQ(form->GameResults()->ListResult->count(), 0);
    EXPECT_TRUE(SqlRequests(QStringLiteral("IRS_GameResult_Athlete")).empty());
}

TEST_F(GameResultPageTest, DeletingOwnAndOutsideResults)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    form->RelatedRecords()->DeleteListTag = 3;
    // An outside result cannot be deleted.
    form->GameResults()->ListResult->setCurrentRow(1);
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_EQ(dialogs->messages, QStringList({"外部成绩记录不能删除！"}));

    // A linked one is unlinked at once and the list read again.
    standIn->ClearRequests();
    form->GameResults()->ListResult->setCurrentRow(2);
    // On the registered list, unlinking takes the row out of what the query finds, so the list is
    // read again instead of changing the row in place.
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(Statements("update").size(), 1u);
    EXPECT_EQ(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).size(), 1u);

    // An own result: asked first, then the result and its coaches.
    standIn->ClearRequests();
    // The reload built the rows anew, so the row is chosen again. The 7 refuses the question and
    // nothing is deleted.
    form->GameResults()->ListResult->setCurrentRow(0);
    dialogs->answers = {7};
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_TRUE(Statements("delete").empty());
    EXPECT_EQ(dialogs->questions.last(),
              Line("继续操作将删除该项成绩记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"));
    dialogs->answers = {6};
    form->RelatedRecords()->mDeleteListItemClick();
    EXPECT_EQ(Statements("delete"),
              std::vector<QString>({"delete from IRS_GameResult_Athlete where OrgID='100' and ResultID=9 ",
                                    "delete from IRS_GameResult_Athlete_Coach where OrgID='100'  and ResultID=9"}));
    EXPECT_FALSE(form->GameResults()->btnSaveCoach->isEnabled());

    // A failed first delete sends nothing more and reloads nothing.
    standIn->OnSql(QStringLiteral("^delete "), StandInReply::Code(-1, QStringLiteral("锁定")));
    standIn->ClearRequests();
    form->GameResults()->ListResult->setCurrentRow(0);
    dialogs->answers = {6};
    form->RelatedRecords()->mDeleteListItemClick();
    // The coach rows are not touched while the result itself is still there, and the list is not
    // reloaded as nothing changed.
    EXPECT_EQ(Statements("delete").size(), 1u);
    EXPECT_EQ(dialogs->messages.last(), "锁定");
    EXPECT_TRUE(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).empty());

    // View only, or no athlete outside game-result mode: nothing.
    standIn->ClearRequests();
    form->AccessMode = 4;
    form->RelatedRecords()->mDeleteListItemClick();
    form->AccessMode = 3;
    form->CurrentAthleteID.clear();
    form->RelatedRecords()->mDeleteListItemClick();
    // One count for both attempts: neither the view-only mode nor the missing athlete lets a
    // request out.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    // The row button opens the menu only where the lists may change.
    EXPECT_EQ(form->RelatedRecords()->RecordListButtonClick(3, QPoint(5, 5)), form->RelatedRecords()->pmDeleteList);
    form->RelatedRecords()->pmDeleteList->close();
    form->AccessMode = 4;
    EXPECT_EQ(form->RelatedRecords()->RecordListButtonClick(3, QPoint(5, 5)), nullptr);
}

TEST_F(GameResultPageTest, SingleEntryStatesAndSave)
{
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    form->GameResults()->btnToEntry_ResultClick();
    EXPECT_FALSE(form->GameResults()->plGameResultEntry->isHidden());
    EXPECT_TRUE(form->GameResults()->plResultEntry->isHidden());

    // The athlete box's double click works only while a new result is being added.
    form->GameResults()->edtResult_AthleteNameDblClick();
    EXPECT_EQ(form->GameResults()->edtResult_AthleteName->text(), "张三|A7"); // the listed row, unchanged
    form->GameResults()->btnAdd_GameResultClick();
    // Adding starts with empty, unlocked fields, and the double click now puts in the shown
    // athlete as name|ID.
    EXPECT_TRUE(form->GameResults()->edtResult_AthleteName->text().isEmpty());
    EXPECT_TRUE(form->GameResults()->plGameResultInfo->isEnabled());
    form->GameResults()->edtResult_AthleteNameDblClick();
    EXPECT_EQ(form->GameResults()->edtResult_AthleteName->text(), "张三|A7");

    // Entered, changed, left: save on, add off. Leaving unchanged touches nothing.
    form->EntryEditing = false;
    // Leaving the field is measured against the text it had on entering; with no change in
    // between, the save button stays off.
    form->GameResults()->edtResult_GameName1Enter();
    form->GameResults()->edtResult_GameName1Exit();
    EXPECT_FALSE(form->GameResults()->btnSave_GameResult->isEnabled());
    form->GameResults()->edtResult_GameName1Enter();
    // The same entry with a change. The add button goes off while the change is unsaved, so a new
    // record cannot displace it.
    form->GameResults()->edtResult_GameName->setEditText(QStringLiteral(" 2026年省运会 "));
    form->GameResults()->edtResult_GameNameExit();
    EXPECT_TRUE(form->GameResults()->btnSave_GameResult->isEnabled());
    EXPECT_FALSE(form->GameResults()->btnAdd_GameResult->isEnabled());
    // The class box was empty, so it is filled from the words of the name: 2026年省运会 gives 省运会,
    // whatever blanks stand around it.
    EXPECT_EQ(form->GameResults()->cmbResult_GameClass->currentText(), "省运会");
    // A class already there is kept.
    form->GameResults()->cmbResult_GameClass->setEditText(QStringLiteral("自定"));
    form->GameResults()->edtResult_GameNameExit();
    EXPECT_EQ(form->GameResults()->cmbResult_GameClass->currentText(), "自定");
    // A planned game brings its class and place.
    form->PlanGameClasses = QStringList({"全国比赛"});
    // The two lists run parallel and are read by position: the game at index 0 gets 全国比赛 and 北京.
    form->PlanGameAddresses = QStringList({"北京"});
    form->GameResults()->edtResult_GameName->addItem(QStringLiteral("全国锦标赛"));
    form->GameResults()->edtResult_GameName->setCurrentIndex(0);
    EXPECT_EQ(form->GameResults()->cmbResult_GameClass->currentText(), "全国比赛");
    EXPECT_EQ(form->GameResults()->edtResult_GameAddr->text(), "北京");

    // The save: sport of the record, else of the query bar, else none.
    form->RecordSport = QStringLiteral("游泳");
    standIn->ClearRequests();
    form->GameResults()->btnSave_GameResultClick();
    const auto saved = Added();
    ASSERT_EQ(saved.size(), 1u);
    const Json &body = saved[0].decoded;
    EXPECT_EQ(Text(body["sportname"]), "游泳");
    EXPECT_EQ(Text(body["athleteid"]), "张三|A7");
    EXPECT_EQ(Text(body["gamename"]), "全国锦标赛");
    EXPECT_EQ(Text(body["gameaddress"]), "北京");
    EXPECT_EQ(Text(body["coach"]), "");
    // No result ID in the body: the service gets this as a new record, not as a change of row 9.
    EXPECT_FALSE(body.contains("resultid"));
    EXPECT_FALSE(form->EntryAdding);
    EXPECT_EQ(SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a")).size(), 1u);
    EXPECT_FALSE(form->GameResults()->plGameResultInfo->isEnabled() &&
                 form->GameResults()->btnSave_GameResult->isEnabled());

    form->RecordSport.clear();
    standIn->ClearRequests();
    form->GameResults()->btnSave_GameResultClick();
    // With no sport in the record or the query bar the key is left out altogether, not sent empty.
    EXPECT_FALSE(Added()[0].decoded.contains("sportname"));

    // Game-result mode lists that game's results of all athletes.
    form->Mode = 9;
    // The click makes row 0 the current record; its game name and class become the condition of
    // the next list.
    form->GameResults()->ListResultItemClick(form->GameResults()->ListResult->item(0));
    standIn->ClearRequests();
    form->GameResults()->btnSave_GameResultClick();
    const auto lists = SqlRequests(QStringLiteral("from  IRS_GameResult_Athlete a"));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].sql.contains("and Type in (0,1)  and GameName='市运会'  and GameClass='省运会'  order"));

    // A failed save keeps everything.
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(-1, QStringLiteral("缺少运动员")));
    form->EntryAdding = true;
    form->GameResults()->btnSave_GameResultClick();
    EXPECT_EQ(dialogs->messages.last(), Line("\r保存成绩数据失败！\r缺少运动员"));
    // The adding state must outlast a refusal, or a second try would no longer count as a new
    // record.
    EXPECT_TRUE(form->EntryAdding);

    // A save whose answer was lost may be in: it is not called failed.
    // Seen as the user sees it: the words name what the page shows.
    form->show();
    form->LayoutForm->show();
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(0));
    // As with the coaches, the service accepts the call and the answer gets lost. The message then
    // names athlete and event, so the user knows what to look for before saving again.
    standIn->FailAt(QStringLiteral("APP_School_Add_Result"), 1, NetFault::LoseAnswer);
    form->GameResults()->btnSave_GameResultClick();
    EXPECT_TRUE(ToldUnknown(dialogs->messages.last()));
    EXPECT_TRUE(dialogs->messages.last().startsWith(Line("\r保存成绩数据：\r")))
        << dialogs->messages.last().toStdString();
    EXPECT_TRUE(dialogs->messages.last().contains(QStringLiteral("请先核实张三的成绩（100米）")))
        << dialogs->messages.last().toStdString();
}

TEST_F(GameResultPageTest, AthleteLineGoesIntoTheMemoOrTheEmptyAthleteField)
{
    // The athlete shown, whose row the list highlights.
    AddAthlete(QStringLiteral("A7"), QStringLiteral("张三"));
    form->GameResults()->mInfo_ResultGameClick(nullptr);
    ASSERT_EQ(form->AthleteList()->ListAthletes->currentRow(), 0);
    // Batch entry is in view, so the athlete goes to the memo as 张三|A7, with a tab that separates
    // the next cell to be typed.
    form->GameResults()->ListAthletesDblClick();
    EXPECT_TRUE(form->GameResults()->edtResults->toPlainText().endsWith("张三|A7\t"));
    form->GameResults()->btnToEntry_ResultClick();
    form->GameResults()->btnAdd_GameResultClick();
    // In single entry the double click fills the athlete field, as it is empty after the add.
    form->GameResults()->ListAthletesDblClick();
    EXPECT_EQ(form->GameResults()->edtResult_AthleteName->text(), "张三|A7");
    form->GameResults()->edtResult_AthleteName->setText(QStringLiteral("王五"));
    // The field now has a name, so the same double click leaves it as typed.
    form->GameResults()->ListAthletesDblClick();
    EXPECT_EQ(form->GameResults()->edtResult_AthleteName->text(), "王五");
}

// A titled import whose every line fails or is passed over took nothing in: it says so, and never
// that the import is complete.
TEST_F(GameResultPageTest, ATitledImportWhoseEveryLineFailsIsNoFinishedImport)
{
    TAthleteGameResults *page = form->GameResults();
    page->mInfo_ResultGameClick(nullptr);
    form->RecordModified = true;
    for (QCheckBox *box : {page->chkGameAthlete, page->chkGameEvent, page->chkGameResult, page->chkGamePlace})
        box->click();
    page->cmbGameClass->setCurrentIndex(6);
    page->edtGameName->setText(QStringLiteral("省运会"));
    page->cmbSport_GameResult->addItem(QStringLiteral("游泳"));
    page->cmbSport_GameResult->setCurrentIndex(0);
    // The whole memo is replaced, title included, with the columns in the order the boxes were
    // ticked. The last line has two cells for four columns.
    page->edtResults->setPlainText(
        QStringLiteral("【运动员姓名 参赛小项 获得成绩 获得名次】\n张三 100米 12.5 1\n李四 100米 12.6 2\n短 行"));
    standIn->On(QStringLiteral("APP_School_Add_Result"), StandInReply::Code(-3, QStringLiteral("查无此人")));
    // Yes to the import, no to stopping at each failed line.
    dialogs->answers = {DialogService::Yes, DialogService::No, DialogService::No};
    dialogs->messages.clear();
    page->btnAddResultClick();
    EXPECT_EQ(Added().size(), 2u);
    EXPECT_EQ(dialogs->messages,
              QStringList{QStringLiteral("已导入0行，导入失败2行（第1至2行），跳过1行（第3行，列数不足）")});
}
