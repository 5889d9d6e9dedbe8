// Age groups and events of the chosen sport and group, from the import boxes, one at a time and
// read back into the boxes.
#include "GameWritesFixture.h"
#include "Meanwhile.h"

namespace {

// The group box as a user may leave it: the hints, hint-like and blank lines, and lines to send.
const QString GroupMemo = QStringLiteral(
    "【例如：甲组 男子女子2001-2003，限报3人，每人限报2项】\n"
    "【例如：乙组 男子2004-2005，女子2004以后，限报3人，每人限报2项】\n"
    " 丙组 男子2006-2007 \n"
    "\n"
    "例如 这样写\n"
    "   \n"
    "　　\n"
    "丁组 女子2008以后\t\n"
    "备注【不导入】\n");

QStringList ValuesOf(const std::vector<RecordedRequest> &requests, const char *key)
{
    QStringList values;
    for (const RecordedRequest &r : requests)
        values << QString::fromStdString(r.decoded.value(key, std::string("<none>")));
    return values;
}

// Gives the position of the first match in the whole log, or -1. Positions in one log let a test
// compare the order of an SQL statement and an interface call, which separately filtered lists
// would lose.
int IndexOf(const std::vector<RecordedRequest> &all, const std::function<bool(const RecordedRequest &)> &match)
{
    for (size_t i = 0; i < all.size(); ++i)
        if (match(all[i]))
            return int(i);
    return -1;
}

} // namespace

// ---- age groups -----------------------------------------------------------------------------

TEST_F(GameWritesTest, GroupImportSendsEachLineAsTypedAndSkipsHintsAndBlanks)
{
    Open();
    ClickNode(SportNode(0));
    page->GameSetup()->edtGroups->setPlainText(GroupMemo);
    standIn->ClearRequests();
    // While the lines go out the page takes no second click and the bar moves on.
    QList<bool> enabled;
    // The state is sampled at each step of the bar, because looking after the click would show
    // only the page as enabled again.
    QObject::connect(page->GameSetup()->pbGameWrites, &QProgressBar::valueChanged, page.get(),
                     [&] { enabled << page->tabGames->isEnabled(); });
    Answer({Yes});
    Click(page->GameSetup()->btnImportGroup);
    // Without this check, a bar that never moved would let the next one pass on an empty list.
    EXPECT_FALSE(enabled.isEmpty());
    EXPECT_FALSE(enabled.contains(true));
    EXPECT_EQ(dialogs->questions,
              QStringList{"继续操作将导入左侧的年龄组设置！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的导入？"});
    const auto sent = Of("APP_VRS_Create_Group");
    // Three of the box's lines go out, exactly as typed: the leading blank, the trailing blank and
    // the tab stay. The line of two full-width spaces is sent too, while the line of plain spaces
    // is skipped.
    EXPECT_EQ(ValuesOf(sent, "grouptitle"), (QStringList{" 丙组 男子2006-2007 ", "　　", "丁组 女子2008以后\t"}));
    for (const RecordedRequest &r : sent) {
        EXPECT_EQ(KeysOf(r.decoded), (QStringList{"orgid", "gameid", "sportid", "sportenroll", "grouptitle",
                                                  "functionpass", "intelligentmode"}));
        EXPECT_EQ(V(r, "intelligentmode"), "1");
        EXPECT_EQ(V(r, "sportid"), "S1");
        EXPECT_EQ(V(r, "sportenroll"), "游泳");
        EXPECT_EQ(V(r, "functionpass"), "FP2");
        EXPECT_EQ(UrlPartOf(r), "O1/S1");
    }
    // The sport stays chosen and is shown again; the page is usable.
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), SportNode(0));
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(Loads().empty());
    EXPECT_EQ(Value(Loads().back(), "functitle"), "sportinfo");
    EXPECT_TRUE(page->tabGames->isEnabled());
    EXPECT_TRUE(page->GameSetup()->pbGameWrites->isHidden());
    // The end counts the lines that went in.
    EXPECT_EQ(Messages(), QStringList{"已导入3行"});
}

TEST_F(GameWritesTest, AFailedGroupLineAsksWhetherToStop)
{
    // The refused line is the second of the three that are sent, so there is one line before it to
    // count as done and one after it to continue with or leave out.
    RefuseWhen("APP_VRS_Create_Group", "grouptitle", "　　", "格式不能识别");
    Open();
    ClickNode(SportNode(0));
    for (const int stop : {No, Yes}) {
        page->GameSetup()->edtGroups->setPlainText(GroupMemo);
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
        // The first answer starts the import, the second replies to the question about stopping.
        // No therefore means going on: three lines are sent, against two after Yes.
        Answer({Yes, stop});
        Click(page->GameSetup()->btnImportGroup);
        ASSERT_EQ(dialogs->questions.size(), 2);
        EXPECT_EQ(dialogs->questions[1], "　　\n添加年龄组数据失败！\n格式不能识别\n\n 是否终止添加后续记录？");
        EXPECT_EQ(Of("APP_VRS_Create_Group").size(), stop == Yes ? 2u : 3u);
        // Either way the end names the failed line; a stop names the line never reached.
        EXPECT_EQ(Messages(), stop == Yes
                                  ? QStringList{"已终止导入，已导入1行，导入失败1行（第7行），未导入1行（第8行）"}
                                  : QStringList{"已导入2行，导入失败1行（第7行）"});
        // The tree is refreshed either way.
        EXPECT_EQ(Value(Loads().back(), "functitle"), "sportinfo");
    }
}

// The user goes to another page while the first line is on its way and the service refuses it:
// the run ends there, asks nothing, shows no failure and does not fill the hidden page again;
// back on the page, its line says what went in and what was left.
TEST_F(GameWritesTest, AGroupImportLeftMidwayNeitherReloadsTheHiddenPageNorShowsAFailure)
{
    // The refusal is held back for a moment, so the page can be hidden while the request is still
    // waiting for its reply.
    standIn->On(QStringLiteral("APP_VRS_Create_Group"),
                StandInReply::Code(-1, QStringLiteral("格式不能识别")).After(100));
    Open();
    ClickNode(SportNode(0));
    page->GameSetup()->edtGroups->setPlainText(GroupMemo);
    standIn->ClearRequests();
    dialogs->questions.clear();
    dialogs->messages.clear();
    bool left = false;
    // The returned timer has to stay in a variable until the click is over; dropped at once, it
    // would be destroyed before it could hide the page.
    const auto meanwhile =
        RunOnceWhen([this] { return !Of("APP_VRS_Create_Group").empty(); }, [this] { page->LayoutForm->hide(); }, left);
    // The second Yes should stay unused. It is there so that a wrongly asked stop question gets a
    // reply and is then caught by the count of questions.
    Answer({Yes, Yes});
    Click(page->GameSetup()->btnImportGroup);
    meanwhile->stop();
    // Lets events still pending run, so a late reload or message would be seen by the checks
    // below.
    QTest::qWait(20);

    // If the page was not hidden during the import, the checks that follow would prove nothing.
    ASSERT_TRUE(left);
    EXPECT_EQ(Of("APP_VRS_Create_Group").size(), 1u);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(dialogs->questions.size(), 1) << dialogs->questions.join('|').toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();

    page->LayoutForm->show();
    QTest::qWait(20);
    EXPECT_EQ(Messages(), QStringList{"已终止导入，已导入0行，导入失败1行（第3行），未导入2行（第7至8行）"});
    EXPECT_TRUE(Loads().empty());
}

TEST_F(GameWritesTest, OnlyAnEmptyGroupBoxSaysThereIsNothingToImport)
{
    Open();
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    // The hints alone are lines: nothing sent and nothing said, the tree still refreshed.
    Answer({Yes});
    // The box still holds the hints it opened with. They are lines, so the import runs to its end
    // and refreshes the tree, unlike the empty box below, which ends before any request.
    Click(page->GameSetup()->btnImportGroup);
    EXPECT_TRUE(Of("APP_VRS_Create_Group").empty());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_FALSE(Loads().empty());

    page->GameSetup()->edtGroups->clear();
    standIn->ClearRequests();
    Answer({Yes});
    Click(page->GameSetup()->btnImportGroup);
    EXPECT_EQ(Messages(), QStringList{"没有输入要导入的信息！"});
    EXPECT_TRUE(Sent().isEmpty());

    // No to the question: nothing at all.
    dialogs->messages.clear();
    // No answer is queued this time, so the question counts as refused, and the message about the
    // empty box does not come either.
    Click(page->GameSetup()->btnImportGroup);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(GameWritesTest, ASingleGroupGoesOutOncePerTickedGenderInOrder)
{
    // The refused gender is the middle one, so the test can see that the third is still sent after
    // a failure.
    RefuseWhen("APP_VRS_Create_Group", "gender", "女子", "女子组已存在");
    Open();
    ClickNode(SportNode(0));
    ASSERT_TRUE(page->GameSetup()->plGroupNew->isVisible());
    // The guards, in order: a gender first, then the start year.
    Answer({Yes});
    Click(page->GameSetup()->btnGroupNew);
    EXPECT_EQ(Messages(), QStringList{"请至少勾选一个年龄组性别！"});
    for (QCheckBox *box : {page->GameSetup()->chkMale, page->GameSetup()->chkFemale, page->GameSetup()->chkMix})
        ClickCheck(box);
    Answer({Yes});
    Click(page->GameSetup()->btnGroupNew);
    EXPECT_EQ(Messages().last(), "请先输入起始出生年份！");
    EXPECT_TRUE(Of("APP_VRS_Create_Group").empty());

    dialogs->messages.clear();
    // The name and the year are typed with a blank at the edge; both are expected trimmed in the
    // request, while the name box keeps its blank.
    TypeText(page->GameSetup()->edtGroupNewName, QStringLiteral(" 甲组"));
    TypeText(page->GameSetup()->edtGroupNewStartYear, QStringLiteral("2001 "));
    Answer({Yes});
    Click(page->GameSetup()->btnGroupNew);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将导入左侧的年龄组设置！\n\n是否真的导入？");
    const auto sent = Of("APP_VRS_Create_Group");
    // One request per ticked box, in the order male, female, mixed. Unlike the import from the
    // box, a refusal here asks nothing and does not hold up the next gender.
    EXPECT_EQ(ValuesOf(sent, "gender"), (QStringList{"男子", "女子", "混合"}));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(KeysOf(sent[0].decoded), (QStringList{"orgid", "gameid", "sportid", "gender", "groupname", "startdate",
                                                    "enddate", "limited", "eventlimited", "functionpass"}));
    EXPECT_EQ(V(sent[0], "groupname"), "甲组");
    EXPECT_EQ(V(sent[0], "startdate"), "2001");
    // The end year and both limits were left blank and are sent as empty fields, not left out of
    // the body.
    EXPECT_EQ(V(sent[0], "enddate") + V(sent[0], "limited") + V(sent[0], "eventlimited"), "");
    // The service's reason appears first and the summary after it, with each group named by its
    // gender and name.
    EXPECT_EQ(Messages(),
              (QStringList{"女子组已存在", "已添加2个年龄组（男子甲组、混合甲组），添加失败1个年龄组（女子甲组）"}));
    // The genders that went in are done; the refused one stays ticked beside the typed values.
    EXPECT_FALSE(page->GameSetup()->chkMale->isChecked());
    EXPECT_TRUE(page->GameSetup()->chkFemale->isChecked());
    EXPECT_FALSE(page->GameSetup()->chkMix->isChecked());
    EXPECT_EQ(page->GameSetup()->edtGroupNewName->text(), " 甲组");
}

TEST_F(GameWritesTest, TheGroupsReadBackAreAppendedToTheBox)
{
    // The rows cover the optional parts of a line: the first has both limits, the second has a
    // limit of 0 and no EventsLimited at all. The gender comes once as M and once as m.
    ServeSql("AthletesPerEvent from Info_Game_Sport_Groups",
             Json::array({{{"Gender", "M"}, {"GroupName", "甲组"}, {"StartDate", "2001"}, {"EndDate", "2003"},
                           {"AthletesLimited", "3"}, {"EventsLimited", "2"}, {"AthletesPerEvent", "0"}},
                          {{"Gender", "m"}, {"GroupName", "乙组"}, {"StartDate", "2004"}, {"EndDate", "2005"},
                           {"AthletesLimited", "0"}}}));
    Open();
    ClickNode(SportNode(0));
    // The existing line ends with a line break, and the lines read back have to follow it without
    // a blank line between.
    page->GameSetup()->edtGroups->setPlainText(QStringLiteral("已有一行\n"));
    standIn->ClearRequests();
    Answer({Yes});
    // A text box gets its mouse events through its viewport, so the double click goes there.
    DoubleClick(page->GameSetup()->edtGroups->viewport());
    EXPECT_EQ(dialogs->questions,
              QStringList{"继续操作将读取该项目年龄组设置，并自动添加到该列表后面！\n\n是否继续？"});
    // The expected statement is built by GameWrite for the node chosen on the page, so this checks
    // that the right sport is read with a single statement rather than the wording of the SQL.
    EXPECT_EQ(SqlSent(),
              QStringList{GameWrite::GroupReadBackSql(QStringLiteral("O1"), NodeOfPage(*page->GameSetup()))});
    // A limit of 0 or a missing one leaves its part out: the first group ends with 3 athletes and
    // 2 events each, the second stops after its years. Both M and m give 男子.
    EXPECT_EQ(page->GameSetup()->edtGroups->toPlainText(),
              "已有一行\n男子甲组，2001至2003，限报3人，每人限报2项\n男子乙组，2004至2005");
}

// ---- events ---------------------------------------------------------------------------------

TEST_F(GameWritesTest, TheDefaultEventBoxSendsNothingAndTheFormatLinesAloneSayNothingToImport)
{
    Open();
    ClickNode(GroupNode(0, 0));
    standIn->ClearRequests();
    Answer({Yes});
    // The default box is not empty, so the import goes through without a message and shows the
    // group again, although none of its lines is sent.
    Click(page->GameSetup()->btnEventImport);
    EXPECT_TRUE(Of("APP_VRS_Create_Event").empty());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(Value(Loads().back(), "functitle"), "groupinfo");

    // With the first two hint lines alone the box counts as empty: there is a message and no
    // refresh. The all-round button is used here, so the rule is checked for that import as well.
    page->GameSetup()->edtEvents->setPlainText(GamePara::EventImportHints().mid(0, 2).join(u'\n'));
    standIn->ClearRequests();
    Answer({Yes});
    Click(page->GameSetup()->btnAllRoundImport);
    EXPECT_EQ(Messages(), QStringList{"没有输入要导入的信息！"});
    EXPECT_TRUE(Loads().empty());
}

TEST_F(GameWritesTest, TheEventImportClearsTheGroupFirstOnlyWhenALineWillBeSent)
{
    Open();
    ClickNode(GroupNode(0, 0));
    const QString clear = QStringLiteral("delete from Info_Game_Sport_Events   where OrgID='O1'  and GameID=7 and "
                                         "SportID='S1'  and GroupID='G1' ");
    // Ticked, nothing to send: no clear, the box unticked.
    ClickCheck(page->GameSetup()->chkAutoClearEvents);
    // The box still holds its default text, so no line will be sent. Clearing now would empty the
    // group and put nothing in its place.
    standIn->ClearRequests();
    Answer({Yes});
    Click(page->GameSetup()->btnEventImport);
    EXPECT_FALSE(SqlSent().contains(clear));
    EXPECT_FALSE(page->GameSetup()->chkAutoClearEvents->isChecked());

    // Four lines follow the hints. The first and the full-width blank are sent as typed; the
    // 100米单项 line and the bracketed line are left out.
    page->GameSetup()->edtEvents->setPlainText(GamePara::EventImportHints().join(u'\n') +
                                               QStringLiteral("\n 50米自由泳 2 0\n100米单项 1\n　\n【说明】\n"));
    ClickCheck(page->GameSetup()->chkAutoClearEvents);
    standIn->ClearRequests();
    Answer({Yes});
    Click(page->GameSetup()->btnEventImport);
    // The full log is taken, since the order of the SQL clear and the first event request matters:
    // a clear sent later would remove events just added.
    const auto all = standIn->Requests();
    const int cleared = IndexOf(all, [&](const RecordedRequest &r) { return r.sql == clear; });
    const int first = IndexOf(all, [](const RecordedRequest &r) { return r.interfaceName == "APP_VRS_Create_Event"; });
    // IndexOf gives -1 for no match, which would pass the comparison below, so the clear has to be
    // found first.
    ASSERT_GE(cleared, 0);
    EXPECT_LT(cleared, first);
    const auto sent = Of("APP_VRS_Create_Event");
    EXPECT_EQ(ValuesOf(sent, "eventtitle"), (QStringList{" 50米自由泳 2 0", "　"}));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(KeysOf(sent[0].decoded),
              (QStringList{"orgid", "gameid", "sportid", "gender", "groupname", "groupid", "eventtitle", "eventtype",
                           "resulttype", "limited", "reservelimited", "functionpass"}));
    EXPECT_EQ(V(sent[0], "gender") + V(sent[0], "groupname") + V(sent[0], "groupid"), "MG1G1");
    // The joined text reads as -1, -1, 0 and 0: event type and result type are sent as -1, both
    // limits as 0.
    EXPECT_EQ(V(sent[0], "eventtype") + V(sent[0], "resulttype") + V(sent[0], "limited") + V(sent[0], "reservelimited"),
              "-1-100");
    // The tick holds for one import. Left on, it would make the next import delete the events just
    // added.
    EXPECT_FALSE(page->GameSetup()->chkAutoClearEvents->isChecked());
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GroupNode(0, 0));

    // A clear the service refuses sends no events: they would add to the old ones.
    standIn->OnSql(QStringLiteral("^delete from Info_Game_Sport_Events"), StandInReply::Code(-1, QStringLiteral("无权删除")));
    // The import before this one took the tick off, so it is set again. The box still holds lines
    // to send, so the missing event requests below are due to the refused clear.
    ClickCheck(page->GameSetup()->chkAutoClearEvents);
    standIn->ClearRequests();
    dialogs->messages.clear();
    Answer({Yes});
    Click(page->GameSetup()->btnEventImport);
    EXPECT_EQ(Messages(), QStringList{"无权删除"});
    EXPECT_TRUE(Of("APP_VRS_Create_Event").empty());
}

TEST_F(GameWritesTest, TheAllRoundImportNeverDeletesAndAsksAtAFailedLine)
{
    RefuseWhen("APP_VRS_Create_Event_AllAround", "eventtitle", "七项全能 100米栏 跳高", "小项不存在");
    Open();
    ClickNode(GroupNode(0, 1));
    page->GameSetup()->edtEvents->setPlainText(QStringLiteral("七项全能 100米栏 跳高\n五项全能 60米栏 跳远"));
    // The clear is ticked on purpose: the all-round import has to ignore it, sending no delete,
    // and still take the tick off.
    ClickCheck(page->GameSetup()->chkAutoClearEvents);
    standIn->ClearRequests();
    // Yes starts the import and No, at the refused first line, means going on, so the second line
    // is sent as well.
    Answer({Yes, No});
    Click(page->GameSetup()->btnAllRoundImport);
    EXPECT_TRUE(SqlSent().filter(QStringLiteral("delete")).isEmpty());
    EXPECT_FALSE(page->GameSetup()->chkAutoClearEvents->isChecked());
    const auto sent = Of("APP_VRS_Create_Event_AllAround");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(KeysOf(sent[0].decoded), (QStringList{"paratype", "orgid", "gameid", "sportid", "gender", "groupname",
                                                    "groupid", "eventtitle", "functionpass"}));
    EXPECT_EQ(V(sent[0], "paratype"), "0");
    // The group comes from the chosen node, the second group of the sport, and still holds for the
    // line sent after the failure.
    EXPECT_EQ(V(sent[1], "groupid"), "G2");
    EXPECT_EQ(dialogs->questions.last(),
              "七项全能 100米栏 跳高\n添加全能小项数据失败！\n小项不存在\n\n 是否终止添加后续记录？");
}

TEST_F(GameWritesTest, ASingleEventIsSentWithoutAQuestion)
{
    Open();
    ClickNode(GroupNode(0, 0));
    Click(page->GameSetup()->btnEventNew);
    EXPECT_EQ(Messages(), QStringList{"请先输入小项名称！"});
    TypeText(page->GameSetup()->edtNewEventName, QStringLiteral("100米蝶泳"));
    // A limit that is not a whole number is refused before anything is sent, so the service is not
    // left to interpret "2x".
    TypeText(page->GameSetup()->edtNewEventLimited, QStringLiteral("2x"));
    standIn->ClearRequests();
    Click(page->GameSetup()->btnEventNew);
    EXPECT_EQ(Messages().last(), "每单位限报数必须是整数！");
    EXPECT_TRUE(Sent().isEmpty());

    page->GameSetup()->edtNewEventLimited->clear();
    Click(page->GameSetup()->btnEventNew);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    const auto sent = Of("APP_VRS_Create_Event");
    ASSERT_EQ(sent.size(), 1u);
    // A single event names itself in eventname, where the import sends the raw line as eventtitle,
    // and its body has no groupid.
    EXPECT_EQ(KeysOf(sent[0].decoded), (QStringList{"orgid", "gameid", "sportid", "gender", "groupname", "eventname",
                                                    "eventtype", "resulttype", "limited", "reservelimited",
                                                    "functionpass"}));
    EXPECT_EQ(V(sent[0], "eventname"), "100米蝶泳");
    // The empty limit box is sent as 0, and below " 3 " is sent as 3: blanks around the number are
    // allowed.
    EXPECT_EQ(V(sent[0], "limited"), "0");
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GroupNode(0, 0));
    EXPECT_EQ(page->GameSetup()->edtNewEventName->text(), "100米蝶泳");

    // The name is still in its box after the first event went in, so typing a limit is enough for
    // the next one.
    TypeText(page->GameSetup()->edtNewEventLimited, QStringLiteral(" 3 "));
    standIn->ClearRequests();
    Click(page->GameSetup()->btnEventNew);
    ASSERT_EQ(Of("APP_VRS_Create_Event").size(), 1u);
    EXPECT_EQ(V(Of("APP_VRS_Create_Event")[0], "limited"), "3");
}

TEST_F(GameWritesTest, TheEventsReadBackCountBoatsFromTheFirstBoatRow)
{
    // The rows are ordered to show the unit changing. The relay comes before any boat and counts
    // teams; the 皮划艇 row switches to boats. The C4 row has no sport name and still counts boats,
    // so the switch carries over to later rows.
    ServeSql("from Info_Game_Sport_Events a  left outer join Info_Game_Sports b",
             Json::array({{{"SportEnroll", "游泳"}, {"EventName", "4×50米接力"}, {"EventTypeNo", "4"},
                           {"EntriesLimited", "1"}},
                          {{"SportEnroll", "皮划艇"}, {"EventName", "K2 500米"}, {"EventTypeNo", "2"},
                           {"EntriesLimited", "1"}},
                          {{"SportEnroll", ""}, {"EventName", "C4 1000米"}, {"EventTypeNo", "4"},
                           {"EntriesLimited", "2"}, {"EntryReservesLimited", "1"}},
                          {{"SportEnroll", ""}, {"EventName", "龙舟"}, {"EventTypeNo", "5"}, {"EntriesLimited", "1"},
                           {"EntryAthletesLimited", "12"}, {"EntryAthletesNoLess", "8"},
                           {"EntryReservesLimited", "2"}}}));
    Open();
    ClickNode(GroupNode(0, 0));
    // The hints are removed first, so the box holds nothing but the lines read back.
    page->GameSetup()->edtEvents->clear();
    Answer({Yes});
    DoubleClick(page->GameSetup()->edtEvents->viewport());
    EXPECT_EQ(dialogs->questions,
              QStringList{"继续操作将读取该组别的小项设置，并自动添加到该列表后面！\n\n是否继续？"});
    // The last row has type 5 and counts teams again although boats came before it. Its parts
    // follow in a fixed order: entries, most athletes, fewest athletes, reserves; a value the row
    // does not have is left out.
    EXPECT_EQ(page->GameSetup()->edtEvents->toPlainText(),
              "4×50米接力，限报1队\nK2 500米，限报1艇\nC4 "
              "1000米，限报2艇，替补1人\n龙舟，限报1队，最多12人，最少8人，替补2人");
}
