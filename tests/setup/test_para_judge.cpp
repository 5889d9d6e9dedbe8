// The judge pages as an administrator works them: the posts with their scores, the
// judge-assignment games edited field by field, and the copy from the registration system.
#include "BusyWork.h"
#include "ParaFixture.h"
#include "RunEnds.h"
#include "judge/JudgeRequests.h"
#include "judge/ParaJudgePages.h"

#include <QProgressBar>

namespace {

// A row of the posts list. The keys are spelled in mixed case here, while the list items are later
// read by lower-case names.
Json Duty(const char *id, const char *name, const char *sport)
{
    return {{"OrgID", "O1"}, {"DutyID", id}, {"DutyName", name}, {"SportEnroll", sport}};
}

// A full row for a judge game, used both for the list and for the reply that fills the panel. Only
// the entry mode varies, as a text, so tests can pass one that the box does not have.
Json Game(const char *id, const char *name, const char *mode = "0")
{
    return {{"OrgID", "O1"},
            {"JudgeGameID", id},
            {"GameName", name},
            {"SportEnroll", "游泳"},
            {"GameClassID", "3"},
            {"GameClass", "市级比赛"},
            {"EntryMode", mode},
            {"StartTime", "2026-07-10"},
            {"EndTime", "2026-07-12"},
            {"EntryStartTime", "2026-06-01"},
            {"EntryEndTime", "2026-06-20"},
            {"Address", "游泳馆"}};
}

// The keys of a body, in the order sent.
QStringList Keys(const Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

QString Value(const RecordedRequest &r, const char *key)
{
    return QString::fromStdString(r.decoded.value(key, std::string("<none>")));
}

} // namespace

// Opens the judge pages over rows each test supplies and collects what they send. Open() drops the
// requests made while the window itself loads, so a test sees just those from the page's button
// on; later stages call ClearRequests() themselves when they count again.
class ParaJudgeTest : public ParaTest
{
protected:
    // The base set-up runs first, so the organisation, the staff id and the replies set here are
    // the ones that hold. The two box lists have two entries each, which is why tests can pick
    // index 0 or 1.
    void SetUp() override
    {
        ParaTest::SetUp();
        TDM &data = *DM();
        data.OrgID = QStringLiteral("O1");
        data.StaffID = QStringLiteral("S1");
        Serve("APP_Get_SportsList_Enroll", Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}}));
        Serve("APP_Get_JudgeGameClass_List", Json::array({{{"gameclass", "省级比赛"}}, {{"gameclass", "市级比赛"}}}));
        Serve("APP_Org_Set_Para", Json::array());
    }

    // Opens a judge page in mode 2 over the given list rows and staff-sport count.
    void Open(QToolButton *button, const char *listSql, Json rows, int staffSports)
    {
        // The staff-sport count decides whether a list is limited, so it must be served before the
        // button is pressed. The brackets and the star are escaped because the text is a pattern.
        ServeSql("Count\\(\\*\\) as Counts from Info_Staff_Sports",
                 Json::array({{{"Counts", std::to_string(staffSports)}}}));
        ServeSql(listSql, std::move(rows));
        page->SetParaMode(2);
        page->ShowParaMode(nullptr);
        // Cleared after the mode is shown and before the click, so counts of statements start with
        // the page's own first read.
        standIn->ClearRequests();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void OpenDuties(Json duties, int staffSports = 0)
    {
        Open(page->btnJudgeDuty, "from Info_Judge_Duty a", std::move(duties), staffSports);
    }
    void OpenGames(Json games, int staffSports = 0)
    {
        Open(page->btnJudgeGames, "from Info_Games_Judge a", std::move(games), staffSports);
    }

    // Every SQL text sent (the fixture's own list leaves out the staff tables).
    QStringList AllSql() const
    {
        // The order of sending is kept, and the tests rely on it: the count comes first, the list
        // last.
        QStringList texts;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName == QLatin1String("APP_Open_Sql"))
                texts << r.sql;
        return texts;
    }

    // Posts, scores and games are all changed through this one interface; the function type and
    // the keys in the body tell them apart.
    std::vector<RecordedRequest> Posts() const { return RequestsOf("APP_Org_Set_Para"); }

    // Selecting everything first makes the typed text replace the old one. Giving focus first
    // matters for the fields that post when they are left.
    void Type(QLineEdit *edit, const QString &text)
    {
        Focus(edit);
        edit->selectAll();
        TypeText(edit, text);
    }

    // Sets the reply, then clicks the first row, so a list with at least one game must already be
    // open. The read is dropped from the record, and a test's counts begin after it.
    void LoadGame(Json game)
    {
        Serve("APP_Org_Get_JudgeGame", Json::array({std::move(game)}));
        ClickRow(page->JudgePages()->ListJudgeGames->List, 0);
        standIn->ClearRequests();
    }
};

// Up to level 9 the staff member's sports are counted first, and the list is limited only when the
// count is above zero: level 9 with 2 sports is limited, with 0 it is not. Level 10 skips the
// count, so its 2 sports make no difference.
TEST_F(ParaJudgeTest, PostListIsLimitedToTheStaffSportsUpToLevelNine)
{
    const struct
    {
        int power, staffSports;
        bool counted, limited;
    } cases[] = {{9, 2, true, true}, {9, 0, true, false}, {10, 2, false, false}, {6, 1, true, true}};
    for (const auto &c : cases) {
        // One number names the case: level 9 with 2 sports prints as 92, level 10 with 2 as 102.
        SCOPED_TRACE(c.power * 10 + c.staffSports);
        DM()->UserPower = c.power;
        OpenDuties(Json::array({Duty("11", "裁判长", "游泳")}), c.staffSports);
        const QStringList sql = AllSql();
        // A hard stop, because the next lines index into the list. Two statements mean count and
        // list, one means the list alone.
        ASSERT_EQ(sql.size(), c.counted ? 2 : 1) << sql.join('\n').toStdString();
        if (c.counted) {
            EXPECT_EQ(sql[0], "  select Count(*) as Counts from Info_Staff_Sports  where OrgID='O1'  and StaffID='S1'  "
                              "and SportName<>'全部项目' ");
        }
        // The limit sits between the fixed where clause and the order, so the statement is put
        // together from three parts. The inner select leaves out 全部项目, as the count does.
        EXPECT_EQ(sql.last(), QStringLiteral("select * from Info_Judge_Duty a  where a.orgid='O1' and Status=0 ") +
                                  (c.limited ? QStringLiteral(" and SportEnroll in ( select distinct SportName from  "
                                                              "Info_Staff_Sports  where OrgID='O1'  and StaffID='S1'  "
                                                              "and SportName<>'全部项目' ) ")
                                             : QString()) +
                                  QStringLiteral(" order by SportEnroll, a.DutyID "));
    }
}

// The item shows the sport and the post joined by a hyphen but keeps the row's fields as data, and
// the click works from these: the sport and the id go into the address of the scores read, and the
// name into the label.
TEST_F(ParaJudgeTest, PostsTheirScoresAndThePick)
{
    Serve("APP_Org_Get_JudgeDuty_Scores", Json::array({{{"sportname", "游泳"},
                                                        {"dutyname", "裁判长"},
                                                        {"gameclass", "省级比赛"},
                                                        {"score", "1.5"},
                                                        {"orgid", "O1"},
                                                        {"dutyid", "11"},
                                                        {"gameclassid", "2"}}}));
    OpenDuties(Json::array({Duty("11", "裁判长", "游泳/跳水"), Duty("12", "发令员", "游泳")}));
    EXPECT_EQ(page->lbFormTitle->text(), "执裁岗位及计分规则设置");
    EXPECT_EQ(PageName(), "tabJudgeDuty");
    ASSERT_EQ(page->JudgePages()->ListDutys->List->count(), 2);
    QListWidgetItem *first = page->JudgePages()->ListDutys->List->item(0);
    EXPECT_EQ(first->text(), "游泳/跳水-裁判长");
    EXPECT_EQ(ItemValue(first, "dutyid"), "11");
    EXPECT_EQ(ItemValue(first, "sportname"), "游泳/跳水");
    // The page change filled both boxes; none chosen with two items.
    EXPECT_EQ(page->JudgePages()->cmbSports_Duty->count(), 2);
    EXPECT_EQ(page->JudgePages()->cmbSports_Duty->currentIndex(), -1);

    ClickRow(page->JudgePages()->ListDutys->List, 0);
    EXPECT_EQ(page->JudgePages()->lbDutySelected->text(), "当前岗位名称:裁判长");
    const auto reads = RequestsOf("APP_Org_Get_JudgeDuty_Scores");
    // The first two parts are skipped; what follows is organisation, sport and post.
    ASSERT_EQ(reads.size(), 1u);
    // The sport's "/" stays inside its segment.
    EXPECT_EQ(reads[0].suffixParts.mid(2), QStringList({"O1", "游泳/跳水", "11"}));
    ASSERT_EQ(page->JudgePages()->ListDutyScores->List->count(), 1);
    EXPECT_EQ(page->JudgePages()->ListDutyScores->List->item(0)->text(), "游泳--裁判长");
    EXPECT_EQ(ItemValue(page->JudgePages()->ListDutyScores->List->item(0), "gameclassid"), "2");

    // Opening the page again empties the label and the scores.
    QTest::mouseClick(page->btnJudgeDuty, Qt::LeftButton);
    EXPECT_TRUE(page->JudgePages()->lbDutySelected->text().isEmpty());
    EXPECT_EQ(page->JudgePages()->ListDutyScores->List->count(), 0);
    EXPECT_TRUE(Messages().isEmpty());
}

// Adding and deleting posts and scores share one interface and differ in their keys. The guards
// run in a fixed order and stop at the first gap, each with its own message: for a score the
// picked post comes first, for a new post the name and then the sport.
TEST_F(ParaJudgeTest, PostAndScoreChangesWithTheirGuards)
{
    Serve("APP_Org_Get_JudgeDuty_Scores",
          Json::array({{{"sportname", "游泳"}, {"dutyname", "裁判长"}, {"dutyid", "11"}, {"gameclassid", "2"}}}));
    OpenDuties(Json::array({Duty("11", "裁判长", "游泳")}));
    // A score before any post is picked: the post is asked for first, whatever else is filled.
    Type(page->JudgePages()->edtDutyScore, "2.5");
    Choose(page->JudgePages()->cmbDutyGameClass, 1);
    // Score and class are both filled, so the message can only be about the post.
    QTest::mouseClick(page->JudgePages()->btnDutyScore, Qt::LeftButton);
    QTest::mouseClick(page->JudgePages()->btnAddDuty, Qt::LeftButton);
    Type(page->JudgePages()->edtDutyName, "  计时员 ");
    // The name is now present, so the guard moves on to the sport. With the two presses before it,
    // this gives the three messages in order.
    QTest::mouseClick(page->JudgePages()->btnAddDuty, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请先选择裁判岗位！", "请输入岗位名称", "请选择项目"}));
    EXPECT_TRUE(Posts().empty());

    Choose(page->JudgePages()->cmbSports_Duty, 1);
    QTest::mouseClick(page->JudgePages()->btnAddDuty, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Keys(Posts()[0].decoded),
              QStringList({"orgid", "staffid", "functype", "dutyname", "sportname", "paratype", "functionpass"}));
    // Typed with blanks around it and sent without them.
    EXPECT_EQ(Value(Posts()[0], "dutyname"), "计时员");
    EXPECT_EQ(Value(Posts()[0], "sportname"), "田径");
    EXPECT_EQ(Value(Posts()[0], "functype"), "4");
    EXPECT_EQ(Value(Posts()[0], "functionpass"), "FP1");
    // Nothing was cleared since the page opened, so both reads of the list are still counted.
    EXPECT_EQ(SqlSent().filter("Info_Judge_Duty").size(), 2); // opened, then reloaded
    // The added post is named, not left to be found in the list.
    EXPECT_EQ(Messages().mid(3), QStringList({"已添加裁判岗位：田径-计时员"}));

    // The reload left no post picked, so a row has to be clicked before a score can be saved.
    ClickRow(page->JudgePages()->ListDutys->List, 0);
    standIn->ClearRequests();
    Type(page->JudgePages()->edtDutyScore, "1.5");
    QTest::mouseClick(page->JudgePages()->btnDutyScore, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Keys(Posts()[0].decoded), QStringList({"orgid", "staffid", "functype", "sportname", "dutyid", "gameclass",
                                                     "score", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[0], "score"), "1.5");
    // The class is still the one chosen at the start; reloading the posts does not reset the box.
    EXPECT_EQ(Value(Posts()[0], "gameclass"), "市级比赛");
    // One read, made after the save, so the list shows what the service stored. The read from the
    // click was cleared away.
    EXPECT_EQ(RequestsOf("APP_Org_Get_JudgeDuty_Scores").size(), 1u);

    // Deleting a score, then the post, each after its question; No sends nothing.
    standIn->ClearRequests();
    // No answer is queued here, and the question then counts as No.
    ClickDelete(page->JudgePages()->ListDutyScores, 0);
    EXPECT_TRUE(Posts().empty());
    // One Yes for the score and one for the post, used up in that order.
    dialogs->answers << DialogService::Yes << DialogService::Yes;
    ClickDelete(page->JudgePages()->ListDutyScores, 0);
    ASSERT_EQ(Posts().size(), 1u);
    // A deletion names the class by its id, where saving sends its name. The score key stays in
    // the body with "0", and paratype 9 marks the deletion.
    EXPECT_EQ(Keys(Posts()[0].decoded), QStringList({"orgid", "staffid", "functype", "sportname", "dutyid",
                                                     "gameclassid", "score", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[0], "paratype"), "9");
    EXPECT_EQ(Value(Posts()[0], "score"), "0");
    ClickDelete(page->JudgePages()->ListDutys, 0);
    ASSERT_EQ(Posts().size(), 2u);
    // A post is deleted by its sport and name and not by its id, so both must come from the row
    // whose button was pressed.
    EXPECT_EQ(Keys(Posts()[1].decoded),
              QStringList({"orgid", "staffid", "functype", "sportname", "dutyname", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[1], "dutyname"), "裁判长");
    // The declined question counts too: one No and two Yes.
    EXPECT_EQ(dialogs->questions.size(), 3);
    // The score list stays until another post is clicked.
    EXPECT_EQ(page->JudgePages()->ListDutyScores->List->count(), 1);

    // A refusal shows the service's message.
    standIn->On("APP_Org_Set_Para", StandInReply::Code(-9, "岗位重复"));
    // Sport and name are still filled from the earlier addition, so the press passes the guards
    // and gets as far as the refusal.
    QTest::mouseClick(page->JudgePages()->btnAddDuty, Qt::LeftButton);
    EXPECT_EQ(Messages().last(), "岗位重复");
}

// The delete button stands in a row that need not be the picked one. Pressing it picks its row
// first, which reads the scores and changes the label, so the question is asked about the post
// that is on show.
TEST_F(ParaJudgeTest, APostsDeleteButtonShowsThatPostBeforeAsking)
{
    Serve("APP_Org_Get_JudgeDuty_Scores",
          Json::array({{{"sportname", "游泳"}, {"dutyname", "发令员"}, {"dutyid", "12"}}}));
    OpenDuties(Json::array({Duty("11", "裁判长", "游泳"), Duty("12", "发令员", "游泳")}));
    ClickRow(page->JudgePages()->ListDutys->List, 0);
    ASSERT_EQ(page->JudgePages()->lbDutySelected->text(), "当前岗位名称:裁判长");

    // The second post's button: it becomes the shown post, its scores read; No deletes nothing.
    standIn->ClearRequests();
    ClickDelete(page->JudgePages()->ListDutys, 1);
    EXPECT_EQ(dialogs->questions, QStringList({"删除操作有风险，请谨慎操作。\n\n是否真的删除该裁判岗位？"}));
    EXPECT_EQ(page->JudgePages()->lbDutySelected->text(), "当前岗位名称:发令员");
    // The pick stays on the second row after No, so declining does not go back to the post shown
    // before.
    EXPECT_EQ(page->JudgePages()->ListDutys->List->currentRow(), 1);
    const auto reads = RequestsOf("APP_Org_Get_JudgeDuty_Scores");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].suffixParts.mid(2), QStringList({"O1", "游泳", "12"}));
    EXPECT_EQ(page->JudgePages()->ListDutyScores->List->count(), 1);
    // The scores were read, but reading is not a change: no body went to the interface that
    // deletes.
    EXPECT_TRUE(Posts().empty());

    // Yes deletes that post.
    dialogs->answers << DialogService::Yes;
    ClickDelete(page->JudgePages()->ListDutys, 1);
    ASSERT_EQ(Posts().size(), 1u);
    // The name comes from row 1; taking it from the post first clicked would send 裁判长.
    EXPECT_EQ(Value(Posts()[0], "dutyname"), "发令员");
}

// The limit ends one level lower than for the posts: at level 9 the games are neither counted nor
// limited, although the posts still are. The panel then goes from disabled, through a failed read
// that leaves it so, to a game whose fields fill it.
TEST_F(ParaJudgeTest, GameListIsLimitedBelowLevelNineAndAClickFillsThePanel)
{
    for (const int power : {8, 9}) {
        SCOPED_TRACE(power);
        DM()->UserPower = power;
        OpenGames(Json::array({Game("502", "游泳锦标赛")}), 1);
        const QStringList sql = AllSql();
        // With one staff sport served, level 8 sends the count and the list, level 9 only the
        // list.
        ASSERT_EQ(sql.size(), power < 9 ? 2 : 1);
        EXPECT_EQ(sql.last().contains(" and a.SportEnroll in ( select distinct SportName from  Info_Staff_Sports "),
                  power < 9);
        // The left join keeps a game whose class has no row; its GameClass is then null.
        EXPECT_TRUE(sql.last().startsWith("select a.*,c.GameClass from Info_Games_Judge a left outer join "
                                          "Info_GamesClass_Judge c on a.GameClassID=c.ID  where a.orgid='O1' and "
                                          "a.Status=0   and a.EntryMode in (0,1,2) "));
        EXPECT_TRUE(sql.last().endsWith(" order by SportEnroll, a.JudgeGameID DESC "));
    }
    EXPECT_EQ(page->lbFormTitle->text(), "执裁赛事信息设置");
    QListWidgetItem *item = page->JudgePages()->ListJudgeGames->List->item(0);
    ASSERT_TRUE(item);
    // Name, class in brackets, then sport. The dates are in a separate role of the item and not in
    // its text.
    EXPECT_EQ(item->text(), "游泳锦标赛【市级比赛】-游泳");
    EXPECT_EQ(item->data(ListDetailRole).toString(), "比赛时间:2026-07-10~2026-07-12  报名时间:2026-06-01~2026-06-20");
    // Disabled until a game has been read, since the fields need a game's id to post with.
    EXPECT_FALSE(page->JudgePages()->plJudgeGameInfo->isEnabled());

    // A failed read keeps the panel and shows the message.
    standIn->On("APP_Org_Get_JudgeGame", StandInReply::Code(-1, "赛事不存在"));
    ClickRow(page->JudgePages()->ListJudgeGames->List, 0);
    EXPECT_EQ(Messages(), QStringList({"赛事不存在"}));
    EXPECT_FALSE(page->JudgePages()->plJudgeGameInfo->isEnabled());

    LoadGame(Game("502", "游泳锦标赛", "2"));
    EXPECT_EQ(page->JudgePages()->lbJudgeNameSelected->text(), "当前赛事名称:游泳锦标赛");
    EXPECT_TRUE(page->JudgePages()->plJudgeGameInfo->isEnabled());
    EXPECT_EQ(page->JudgePages()->edtJudgeGameID->text(), "502");
    EXPECT_EQ(qobject_cast<QLineEdit *>(page->JudgePages()->JudgeGameEditor("Address"))->text(), "游泳馆");
    EXPECT_EQ(qobject_cast<QLineEdit *>(page->JudgePages()->JudgeGameEditor("EndTime"))->text(), "2026-07-12");
    EXPECT_EQ(page->JudgePages()->cmbEntryMode->currentIndex(), 2);
    // The box holds the modes by index, and 5 is beyond them, so nothing is chosen. Keeping the
    // index 2 of the game loaded before would show a mode this game does not have.
    LoadGame(Game("502", "游泳锦标赛", "5"));
    EXPECT_EQ(page->JudgePages()->cmbEntryMode->currentIndex(), -1);
    // Filling the fields from a reply must not look like an edit; otherwise each click on a game
    // would write its own values back.
    EXPECT_TRUE(Posts().empty());
}

// An edited field is sent as a name and value for the loaded game. Return and leaving a field can
// both trigger that, so the page has to remember what it already sent.
TEST_F(ParaJudgeTest, FieldsPostOnceAndOnlyWhileAGameIsLoaded)
{
    OpenGames(Json::array({Game("502", "游泳锦标赛")}));
    auto *name = qobject_cast<QLineEdit *>(page->JudgePages()->JudgeGameEditor("GameName"));
    auto *address = qobject_cast<QLineEdit *>(page->JudgePages()->JudgeGameEditor("Address"));
    auto *start = qobject_cast<DateEdit *>(page->JudgePages()->JudgeGameEditor("StartTime"));
    // Before a game is read nothing is sent, the entry mode included.
    page->JudgePages()->plJudgeGameInfo->setEnabled(true);
    // The panel was enabled by hand, so only the missing game can hold the post back.
    Type(name, "新名");
    QTest::keyClick(name, Qt::Key_Return);
    Choose(page->JudgePages()->cmbEntryMode, 1);
    EXPECT_TRUE(Posts().empty());

    LoadGame(Game("502", "游泳锦标赛"));
    // Return, then leaving: one post.
    Type(name, "新名");
    QTest::keyClick(name, Qt::Key_Return);
    // Leaving after Return is a second trigger for the same text and must add nothing.
    LeaveTo(address);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Keys(Posts()[0].decoded), QStringList({"orgid", "gameid", "staffid", "functype", "fieldname",
                                                     "fieldvalue", "fieldtitle", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[0], "gameid"), "502");
    EXPECT_EQ(Value(Posts()[0], "fieldname"), "GameName");
    EXPECT_EQ(Value(Posts()[0], "fieldvalue"), "新名");
    EXPECT_EQ(Value(Posts()[0], "functype"), "7");
    EXPECT_EQ(Value(Posts()[0], "fieldtitle"), "");

    // A typed date posts once when left, staffid before gameid.
    Type(start, "2026-07-11");
    // Dates take a different way from plain fields, seen in the different order of the keys;
    // without Return, leaving the field is the one trigger.
    LeaveTo(address);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Keys(Posts()[1].decoded), QStringList({"orgid", "staffid", "gameid", "functype", "fieldname",
                                                     "fieldvalue", "fieldtitle", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[1], "fieldname"), "StartTime");
    EXPECT_EQ(Value(Posts()[1], "fieldvalue"), "2026-07-11");

    // The entry mode posts its index when its list closes on another item.
    Choose(page->JudgePages()->cmbEntryMode, 1);
    // The choice made before the game was loaded is not sent later; this third post belongs to the
    // choice just made.
    ASSERT_EQ(Posts().size(), 3u);
    EXPECT_EQ(Value(Posts()[2], "fieldname"), "EntryMode");
    EXPECT_EQ(Value(Posts()[2], "fieldvalue"), "1");
    EXPECT_TRUE(Messages().isEmpty());
}

// The three guards are met one by one, by filling a single input before each press: name, sport,
// class. Each press gives one message, so their order in the list is the order of the checks.
TEST_F(ParaJudgeTest, AddAndDeleteGames)
{
    OpenGames(Json::array({Game("502", "游泳锦标赛")}));
    QTest::mouseClick(page->JudgePages()->btnAddJudgeGame, Qt::LeftButton);
    Type(page->JudgePages()->edtGameName_Judge, " 冠军赛 ");
    QTest::mouseClick(page->JudgePages()->btnAddJudgeGame, Qt::LeftButton);
    Choose(page->JudgePages()->cmbSports_Judge, 0);
    QTest::mouseClick(page->JudgePages()->btnAddJudgeGame, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请输入赛事名称", "请选择项目", "请选择赛事级别"}));
    EXPECT_TRUE(Posts().empty());
    // With the last gap filled the next press gets through. The class goes out as its text, 省级比赛,
    // not as an index.
    Choose(page->JudgePages()->cmbJudgeGameClass, 0);
    standIn->ClearRequests();
    QTest::mouseClick(page->JudgePages()->btnAddJudgeGame, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Keys(Posts()[0].decoded), QStringList({"orgid", "staffid", "functype", "gamename", "sportname",
                                                     "gameclass", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[0], "gamename"), "冠军赛");
    EXPECT_EQ(Value(Posts()[0], "gameclass"), "省级比赛");
    // The page's opening read was cleared, so this one is the reload after the addition.
    EXPECT_EQ(SqlSent().filter("Info_Games_Judge").size(), 1);

    dialogs->answers << DialogService::Yes;
    ClickDelete(page->JudgePages()->ListJudgeGames, 0);
    EXPECT_EQ(dialogs->questions, QStringList({"删除操作有风险，请谨慎操作。\n\n是否真的删除该执裁赛事？"}));
    ASSERT_EQ(Posts().size(), 2u);
    // A game is deleted by its id, together with its sport, while a post goes by its name.
    EXPECT_EQ(Keys(Posts()[1].decoded),
              QStringList({"orgid", "staffid", "functype", "sportname", "gameid", "paratype", "functionpass"}));
    EXPECT_EQ(Value(Posts()[1], "gameid"), "502");
}

// The copy first asks the registration system for matching games, shows how many there are, and on
// Yes adds them one by one through the same interface as a game typed in. A failed row does not
// stop the rest; it is counted and named in the closing message.
TEST_F(ParaJudgeTest, CopyFromTheRegistrationSystem)
{
    OpenGames(Json::array());
    // Year and type are required and checked in that order; the sport is optional.
    QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
    Type(page->JudgePages()->edtGame_Year, "2026");
    QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请输入赛事年份", "请输入赛事类别"}));
    EXPECT_TRUE(RequestsOf("APP_Game_Get_SportsList").empty());

    // Nothing found: the question still comes, with 0; after Yes nothing is sent, the list reloads.
    Serve("APP_Game_Get_SportsList", Json::array());
    Type(page->JudgePages()->edtGame_Type, "锦标赛");
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions.last(), "已发现0条匹配的赛事项目信息。\n\n是否确实要复制？");
    ASSERT_EQ(RequestsOf("APP_Game_Get_SportsList").size(), 1u);
    // The sport was left empty, and its segment is sent empty and not dropped, so the address
    // keeps its five parts.
    EXPECT_EQ(RequestsOf("APP_Game_Get_SportsList")[0].suffixParts.mid(2),
              QStringList({"O1", "S1", "2026", "锦标赛", ""}));
    EXPECT_TRUE(Posts().empty());
    // One read from opening the page and one after the copy.
    EXPECT_EQ(SqlSent().filter("Info_Games_Judge").size(), 2);

    // Three rows, the second refused: every row is tried, each with the first row's class.
    Serve("APP_Game_Get_SportsList",
          Json::array({{{"gamename", "G1"}, {"sportenroll", "游泳"}, {"sportname", "游泳"}, {"gameclass", "市级"}},
                       {{"gamename", "G2"}, {"sportenroll", "游泳"}, {"sportname", "跳水"}, {"gameclass", "省级"}},
                       {{"gamename", "G3"}, {"sportenroll", "田径"}, {"sportname", "田径"}, {"gameclass", "省级"}}}));
    int posts = 0;
    bool disabledDuring = true;
    // The reply is worked out while the request is waiting, which makes this the place to look at
    // the page in the middle of a copy. The flag can only go from true to false, so one enabled
    // moment in any row is enough to fail.
    standIn->On("APP_Org_Set_Para", [&](const RecordedRequest &) {
        ++posts;
        // The window waits for this reply: the page must be disabled meanwhile.
        disabledDuring = disabledDuring && !page->tabJudgeGames->isEnabled();
        return posts == 2 ? StandInReply::Code(-9, "已存在") : StandInReply::Rows(Json::array());
    });
    // A sport is turned into a filter for the address, with its quote doubled.
    Type(page->JudgePages()->edtGame_Sport, "泳'");
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes;
    QList<int> barValues;
    // Connected before the click, since the copy is over by the time the click returns.
    QObject::connect(page->JudgePages()->pbImportToJudge, &QProgressBar::valueChanged,
                     [&barValues](int value) { barValues << value; });
    QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
    EXPECT_EQ(RequestsOf("APP_Game_Get_SportsList")[0].suffixParts.mid(2),
              QStringList({"O1", "S1", "2026", "锦标赛", "sportname like '%泳''%' "}));
    const auto sent = Posts();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Value(sent[0], "sportname"), "游泳");
    // Where the sport's name differs from its enrolment name the two are joined with a bar, as in
    // 游泳|跳水; where they are equal, the name is sent once.
    EXPECT_EQ(Value(sent[1], "sportname"), "游泳|跳水");
    EXPECT_EQ(Value(sent[2], "gamename"), "G3");
    for (const auto &r : sent)
        EXPECT_EQ(Value(r, "gameclass"), "市级");
    // The refusal shows its own message first, then the sum: three rows less one failure are 2
    // copied, with the failed one named by game and sport.
    EXPECT_EQ(Messages().mid(Messages().size() - 2),
              QStringList({"已存在", "已复制2项执裁赛事，复制失败1项执裁赛事（G2 游泳|跳水）"}));
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(page->tabJudgeGames->isEnabled());
    // The bar follows the rows and ends full.
    EXPECT_EQ(barValues, (QList<int>{1, 2, 3}));
    EXPECT_EQ(page->JudgePages()->pbImportToJudge->maximum(), 3);
    EXPECT_EQ(page->JudgePages()->pbImportToJudge->text(), "100%");
}

// While a copy runs, the event loop still handles clicks, so the page has to hold back another
// page's button by itself and put a question before a close. Answering No lets the copy run to its
// last row.
TEST_F(ParaJudgeTest, ACopyHoldsTheNavigationUntilItsLastRowAndItsCloseAsks)
{
    OpenGames(Json::array());
    Serve("APP_Game_Get_SportsList",
          Json::array({{{"gamename", "G1"}, {"sportenroll", "游泳"}, {"sportname", "游泳"}, {"gameclass", "市级"}},
                       {{"gamename", "G2"}, {"sportenroll", "田径"}, {"sportname", "田径"}, {"gameclass", "市级"}}}));
    Type(page->JudgePages()->edtGame_Year, "2026");
    Type(page->JudgePages()->edtGame_Type, "锦标赛");
    int closes = 0;
    // The handler only counts, so a close that gets through is seen without the window going away.
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    ASSERT_TRUE(page->btnJudgeDuty->isVisible());

    // Once the first row is on its way, the user presses another page's button and close.
    bool tried = false;
    // The late reply gives the clicks time to arrive while the row is still open.
    standIn->On(QStringLiteral("APP_Org_Set_Para"), StandInReply::Rows(Json::array()).After(100));
    standIn->ClearRequests();
    const auto meanwhile = Meanwhile(
        "APP_Org_Set_Para",
        [this] {
            QTest::mouseClick(page->btnJudgeDuty, Qt::LeftButton);
            QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
        },
        tried);
    // Yes to the copy, no to the question the close asks: the copy goes on.
    dialogs->answers << DialogService::Yes << DialogService::No;
    // The call comes back only when the copy is over; the clicks in between come from the helper
    // set up above.
    QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
    meanwhile->stop();

    // If the clicks were never made, the checks below would pass without having tested anything.
    ASSERT_TRUE(tried);
    EXPECT_EQ(Posts().size(), 2u);
    EXPECT_EQ(PageName(), "tabJudgeGames");
    EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(BusyWork::CloseQuestion));
    EXPECT_EQ(closes, 0);
    // Afterwards the window takes clicks again.
    QTest::mouseClick(page->btnJudgeDuty, Qt::LeftButton);
    EXPECT_EQ(PageName(), "tabJudgeDuty");
}

// The copy on a slow service, ended every way a user ends it: the line counts the games copied
// and names those never reached; nothing goes after the row on its way, and the list of a page
// closed or left is not read again.
TEST_F(ParaJudgeTest, ACopySaysItsLineAtEveryEnd)
{
    OpenGames(Json::array());
    Serve("APP_Game_Get_SportsList",
          Json::array({{{"gamename", "G1"}, {"sportenroll", "游泳"}, {"sportname", "游泳"}, {"gameclass", "市级"}},
                       {{"gamename", "G2"}, {"sportenroll", "田径"}, {"sportname", "田径"}, {"gameclass", "市级"}},
                       {{"gamename", "G3"}, {"sportenroll", "跳水"}, {"sportname", "跳水"}, {"gameclass", "市级"}}}));
    Type(page->JudgePages()->edtGame_Year, "2026");
    Type(page->JudgePages()->edtGame_Type, "锦标赛");
    page->SetCloseHandler([](QObject *) {});
    standIn->On(QStringLiteral("APP_Org_Set_Para"), StandInReply::Rows(Json::array()).After(80));
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        // The run before may have closed the window or left the page, so both are shown again
        // before the next press.
        page->show();
        page->LayoutForm->show();
        QApplication::processEvents();
        standIn->ClearRequests();
        dialogs->messages.clear();
        // The first Yes starts the copy, the second is there for an end that asks. Setting the
        // list afresh drops an answer the last run did not use.
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        bool came = false;
        // The end is set off once the first row has been recorded; its reply is 80 ms away, so the
        // end falls while that row is open.
        const auto meanwhile = EndRunWhen(
            end, page.get(), [this] { return !Posts().empty(); }, came);
        QTest::mouseClick(page->JudgePages()->btnCopyFromGame, Qt::LeftButton);
        meanwhile->stop();
        // Gives queued events a moment to run, so a row or reload sent too late would still be
        // recorded before the counts.
        QTest::qWait(20);
        ASSERT_TRUE(came);

        const bool stops = end != RunEnd::Done;
        // One post for the row already on its way, or three for a full run.
        EXPECT_EQ(Posts().size(), stops ? 1u : 3u);
        // After leaving the page the closing line must wait: nothing is shown until the user comes
        // back, and only then does the common check below find it.
        if (end == RunEnd::Leave) {
            EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
            ComeBack(page.get());
        }
        // The whole list is compared, so the line must come exactly once in each run. The stopped
        // one names the games not reached with their sports, G2 田径 and G3 跳水, joined by 、.
        EXPECT_EQ(Messages(), QStringList{stops ? "已终止复制，已复制1项执裁赛事，未复制2项执裁赛事（G2 田径、G3 跳水）"
                                                : "已复制3项执裁赛事"})
            << Messages().join('|').toStdString();
        // An empty result has to go with a stopped run and a reload with a full one, so one
        // comparison covers both.
        EXPECT_EQ(SqlSent().filter("Info_Games_Judge").isEmpty(), stops);
    }
}
