// The games list: when it is built, what it asks of the service, its items and its first choice,
// the condition boxes and the registration counters.
#include "GameListText.h"
#include "GamesFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Builds rows in the order of the given types. Types below 48 get a gameid of 100 plus their
// position and the rest get "0", while the names run G0, G1 and on. Games({1, 88}) gives id "100"
// named G0 and id "0" named G1.
Json Games(std::initializer_list<int> kinds)
{
    Json rows = Json::array();
    int n = 0;
    // A braced list is evaluated left to right, so gameid reads n before the name increments it.
    // Moving gamename in front of gameid would shift the ids by one.
    for (int kind : kinds)
        rows.push_back({{"gametype", std::to_string(kind)},
                        {"gameid", kind < 48 ? std::to_string(100 + n) : "0"},
                        {"gamename", "G" + std::to_string(n++)}});
    return rows;
}

} // namespace

TEST_F(GamesTest, ListCategoryAndPanelReset)
{
    // 6 and 10 sit at the ends of the gap between the accepted 5 and 11, 14 lies just past the
    // accepted 13, and -5 is below zero. All four must come out as -1.
    for (int category : {6, 10, 14, -5}) {
        form->SetListCategory(category);
        EXPECT_EQ(form->ListCategory, -1) << category;
    }
    for (int category : {0, 5, 11, 13}) {
        form->SetListCategory(category);
        EXPECT_EQ(form->ListCategory, category);
    }

    ServeGames(Json::array({{{"gametype", "91"}, {"gamename", "在册"}}}));
    Load();
    // Buttons must exist before the reset, otherwise the empty grid checked after it would prove
    // nothing.
    ASSERT_FALSE(form->plGridButtons->Buttons().isEmpty());
    // A date other than today, so that the reset has something to put back.
    form->edtStartDate->setText(QStringLiteral("2020-01-01"));
    form->HideFunctionButtons();
    for (QToolButton *button : std::as_const(form->CornerButtons))
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
    EXPECT_TRUE(form->plGridButtons->Buttons().isEmpty());
    // The reset empties the first grid only; the second keeps its 101 buttons.
    EXPECT_EQ(form->plGridButtons1->Buttons().size(), 101);
    // After the reset both boxes report today through Date() while their text is empty, so blank
    // text must not be read as a missing date.
    EXPECT_EQ(form->edtStartDate->Date(), QDate::currentDate());
    EXPECT_EQ(form->edtEndDate->Date(), QDate::currentDate());
    EXPECT_TRUE(form->edtStartDate->text().isEmpty() && form->edtEndDate->text().isEmpty());
    EXPECT_EQ(form->plCondition_School->height(), 40);
    EXPECT_TRUE(form->lbStatistics->text().isEmpty());
    // The panels, labels and boxes have different classes, and a bare braced list could not deduce
    // one element type from them. Naming QWidget * converts them all to the common base.
    for (QWidget *w : std::initializer_list<QWidget *>{
             form->plCondition, form->plCondition_School, form->plCondition_Game, form->plQuery_School,
             form->plCondition_Rule, form->plCondition_Notice, form->plGameQRCode, form->plGameQRCode2, form->imgQrcode,
             form->plAddNewGame, form->chkVerifyGameOld})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(GamesTest, LoadRunsOnlyWhenTheListMustBeRebuilt)
{
    ServeGames(Games({1, 2}));
    Load();
    ASSERT_EQ(form->lstGames->count(), 2);
    standIn->ClearRequests();
    // The service would now answer with one row, so a count still at two shows that the old items
    // were kept.
    ServeGames(Games({1}));
    // A new category alone does not cause a rebuild; the list is asked for again only when the
    // reset flag is up.
    form->SetListCategory(11);
    form->LoadGameList(nullptr); // the flag is clear now
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(form->lstGames->count(), 2);
}

TEST_F(GamesTest, BaseListsThenTheList)
{
    dm->Remark = QStringLiteral("（演示）");
    // Two sports against one school: the load leaves a box with several entries at -1 and chooses
    // the entry of a box that has just one.
    standIn->On(QStringLiteral("APP_Get_Base_SportsList"),
                StandInReply::Rows(Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}})));
    standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                StandInReply::Rows(Json::array({{{"schoolname", "一校"}, {"schoolid", "SC1"}}})));
    standIn->OnSql(QStringLiteral("Info_EnrollPara"),
                   StandInReply::Rows(Json::array({{{"EnrollYear", "2026"}}, {{"EnrollYear", "2025"}}})));
    ServeGames(Games({1}));
    // The quote shows both ways the id travels: doubled inside the SQL text, unchanged in the
    // address of an interface call.
    dm->OrgID = QStringLiteral("O'1");
    form->SetListCategory(2);
    Load(true);
    // The whole list is compared, so the order counts too: sports, schools and years come first
    // and the games list is asked for last.
    EXPECT_EQ(InterfacesCalled(),
              (QStringList{"APP_Get_Base_SportsList", "APP_School_Get_SchoolList",
                           "select top 10 EnrollYear from Info_EnrollPara where orgid='O''1' order by EnrollYear DESC",
                           "APP_Get_GameList"}));
    const auto requests = standIn->Requests();
    // Indexes 1 and 3 rely on the order just checked: the school list and the games list.
    EXPECT_TRUE(requests.at(1).suffix.endsWith(QStringLiteral("/O'1/S1/"))) << requests.at(1).suffix.toStdString();
    // The closing 2 is the category set before the load.
    EXPECT_TRUE(requests.at(3).suffix.endsWith(QStringLiteral("/22/S1/2"))) << requests.at(3).suffix.toStdString();
    EXPECT_EQ(form->cmbSportBase->count(), 2);
    EXPECT_EQ(form->cmbSportBase->currentIndex(), -1);
    EXPECT_EQ(form->cmbQuerySchool->currentText(), QStringLiteral("一校"));
    EXPECT_EQ(form->SchoolIDs, QStringList{"SC1"});
    EXPECT_EQ(form->cmbEnrollYear->count(), 2);
    EXPECT_EQ(form->cmbEnrollYear->currentIndex(), -1);
    // A finished load lowers both flags, so the next call does not repeat the work unless they are
    // raised again.
    EXPECT_FALSE(dm->BaseListsReload);
    EXPECT_FALSE(dm->GameListReset);
    EXPECT_EQ(form->lbFormTitle->text(), QStringLiteral("赛事及待办事项列表（演示）"));

    // Schools only for supervising users with power 8 or more.
    struct Case
    {
        int role, power;
        bool asked;
    };
    // Role 22 is refused at power 7, role 20 is let in exactly at the limit of 8, and role 23 is
    // refused in spite of 9, so role and power are both needed.
    for (const Case c : {Case{22, 7, false}, Case{20, 8, true}, Case{23, 9, false}}) {
        dm->UserFlag = c.role;
        dm->UserPower = c.power;
        // Without this a school request from an earlier round would still be counted in the next
        // one.
        standIn->ClearRequests();
        Load(true);
        EXPECT_EQ(InterfacesCalled().contains(QStringLiteral("APP_School_Get_SchoolList")), c.asked) << c.role;
    }

    // Without the base reload the one-item boxes are chosen and the year is not.
    form->cmbUnit->clear();
    form->cmbUnit->addItem(QStringLiteral("单位"));
    // Qt selects the first item added to an empty combo box. Undoing that here makes the 0 found
    // after the load the work of the load itself.
    form->cmbUnit->setCurrentIndex(-1);
    form->cmbSport->clear();
    form->cmbSport->addItems({QStringLiteral("A"), QStringLiteral("B")});
    // A year is chosen beforehand so that the -1 afterwards shows the load clearing it.
    form->cmbEnrollYear->setCurrentIndex(0);
    standIn->ClearRequests();
    Load(false);
    EXPECT_EQ(InterfacesCalled(), QStringList{"APP_Get_GameList"});
    EXPECT_EQ(form->cmbUnit->currentIndex(), 0);
    EXPECT_EQ(form->cmbSport->currentIndex(), -1);
    EXPECT_EQ(form->cmbEnrollYear->currentIndex(), -1);
}

TEST_F(GamesTest, ParameterButtonCaptionByFunctionType)
{
    ServeGames(Json::array());
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        dm->OrgFuncType = type;
        // The caption is set while loading, so each type needs a load of its own.
        Load();
        // Types 2, 3, 4, 5, 7 and 8 take the control caption; 0, 1, 6, 9 and 10 take the other
        // one.
        const bool control = type >= 2 && type <= 8 && type != 6;
        // The hidden column twin takes the caption; the grid button the user sees keeps its own.
        EXPECT_EQ(form->CornerButtons.value("btnEnroll_Para")->text(),
                  control ? QStringLiteral("注册控制参数设置") : QStringLiteral("用户机构参数设置"))
            << type;
        EXPECT_EQ(form->GridButtons.value("gbtnEnroll_Para")->text(), QStringLiteral("管理机构参数设置")) << type;
    }
}

// The text is a lead, then the permissions, then the pending matters. The lead is the centre in
// brackets for role 20 with type 41 and for role 34 with type 99, and plain dashes in the other
// cases here.
TEST(GameItemDetail, Texts)
{
    struct Case
    {
        Json row;
        int role;
        // When filled it follows the centre name after "--", as in 【区中心--一中】; when empty the
        // brackets hold the centre alone. Type 40 and role 22 ignore it.
        QString unitDeclare;
        QString detail;
    };
    // The key that counts is spelled enblequery: set to "1" it gives 可查询资料 even with enablequery
    // at "0". If enableapprove is set as well, only the approval words appear. enableentry reads
    // as entering a competition for type 47 but as recording results for type 48. Type 97 keeps
    // its pending label with nothing after it.
    const Case cases[] = {
        {{{"gametype", "41"}}, 20, "一中", "【区中心--一中】可查询赛事成绩"},
        {{{"gametype", "41"}}, 20, "", "【区中心】可查询赛事成绩"},
        {{{"gametype", "40"}}, 20, "一中", "--可查询赛事成绩"},
        {{{"gametype", "41"}}, 22, "一中", "--可查询赛事成绩"},
        {{{"gametype", "1"}, {"enableapprove", "1"}, {"enblequery", "1"}}, 22, "", "--可审核资料 可查询赛事成绩"},
        {{{"gametype", "1"}, {"enblequery", "1"}, {"enablequery", "0"}}, 22, "", "--可查询资料 可查询赛事成绩"},
        {{{"gametype", "48"}, {"enableentry", "1"}, {"approveevent", "E"}}, 22, "", "--可录入成绩 E"},
        {{{"gametype", "47"}, {"enableentry", "1"}}, 22, "", "--可报名参赛 可查询赛事成绩"},
        {{{"gametype", "96"}, {"approveevent", "待审"}, {"addtitle", "3人"}}, 22, "", "-- 待处理事项：待审3人"},
        {{{"gametype", "97"}, {"enableenroll", "1"}, {"enabledeclare", "1"}, {"enablemodify", "1"}},
         22,
         "",
         "--可登记资料 可注册申报 可修改资料  待处理事项："},
        {{{"gametype", "99"}, {"approveevent", "注册"}, {"addtitle", "2026"}}, 34, "", "【区中心】注册2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GameItemDetail(c.row, c.role, QStringLiteral("区中心"), c.unitDeclare), c.detail) << DumpJson(c.row);
}

TEST_F(GamesTest, InitialItemAndItemHeight)
{
    dm->UserFlag = 23;
    // Role 23 goes to the first row of type 88. That is index 3 here, past types 1, 2 and 99, and
    // not the second 88 at index 5.
    ServeGames(Games({1, 2, 99, 88, 3, 88}));
    Load();
    EXPECT_EQ(form->lstGames->currentRow(), 3);
    EXPECT_EQ(form->lstGames->currentItem()->text(), QStringLiteral("G3"));
    // The selection built the dashboard once.
    EXPECT_EQ(form->Dashboard.grid, QStringList({"gbtnCoachEnroll", "gbtnCoachPlanTemplate", "gbtnCoachPlan"}));
    EXPECT_EQ(ItemValue(form->lstGames->item(3), QStringLiteral("gametype")), QStringLiteral("88"));
    // A key the row does not have reads as an empty string.
    EXPECT_EQ(ItemValue(form->lstGames->item(3), QStringLiteral("webaddressentry")), QString());

    // With no row of type 88 the choice falls back to the first item.
    ServeGames(Games({1, 2, 99}));
    Load();
    EXPECT_EQ(form->lstGames->currentRow(), 0);

    ServeGames(Json::array());
    Load();
    EXPECT_EQ(form->lstGames->currentItem(), nullptr);

    // The same search without the form: role 30 finds type 98 at index 1, role 34 passes over it
    // to type 91 at index 2, role 20 passes over 91 to type 79, and role 27 finds 87.
    EXPECT_EQ(InitialGameIndex(Games({1, 98, 91}), 30, 1), 1);
    EXPECT_EQ(InitialGameIndex(Games({1, 98, 91}), 34, 1), 2);
    EXPECT_EQ(InitialGameIndex(Games({1, 91, 79}), 20, 10), 2);
    EXPECT_EQ(InitialGameIndex(Games({1, 87}), 27, 1), 1);

    // Ten items are still 60 high; the eleventh brings the height down to 50.
    ServeGames(Games({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    Load();
    EXPECT_EQ(form->lstGames->sizeHintForRow(0), 60);
    ServeGames(Games({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    Load();
    EXPECT_EQ(form->lstGames->sizeHintForRow(0), 50);
}

TEST_F(GamesTest, FailedListIsSaidOnce)
{
    standIn->On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(-5, QStringLiteral("服务暂停")));
    Load();
    EXPECT_EQ(form->lstGames->count(), 0);
    // Comparing the whole list also catches a second message for the same failure.
    EXPECT_EQ(dialogs->messages, QStringList{"服务暂停"});
    // An empty list is no failure.
    ServeGames(Json::array());
    // The message of the failed load must go first, or it would be taken for one from the empty
    // list.
    dialogs->messages.clear();
    Load();
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(GamesTest, TenThousandItemsLoadAndFilter)
{
    Json rows = Json::array();
    for (int i = 0; i < 10000; ++i)
        rows.push_back(
            {{"gametype", "1"}, {"gameid", std::to_string(i + 1)}, {"gamename", "赛事" + std::to_string(i)}});
    ServeGames(rows);
    // The stand-in takes its time to send ten thousand rows on a loaded machine.
    dm->InterfaceFunc->TimeoutMs = 60000;
    Load();
    EXPECT_EQ(form->lstGames->count(), 10000);
    // The names run from 赛事0 to 赛事9999, so this text is contained in the last one only.
    form->edtGamesFilter->setText(QStringLiteral("赛事9999"));
    // The filter hides items instead of removing them, so the visible ones have to be counted one
    // by one.
    int shown = 0;
    for (int i = 0; i < form->lstGames->count(); ++i)
        shown += form->lstGames->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
}

TEST_F(GamesTest, GameSportBoxes)
{
    int calls = 0;
    // The counter is captured by reference: the first call gets two sports, later ones a single
    // sport, which lets one handler serve both the filling and the reloading.
    standIn->On(QStringLiteral("Interface_Entry_Function"), [&calls](const RecordedRequest &) {
        ++calls;
        Json rows = Json::array({{{"sportname", "游泳"}, {"sportid", "SW"}}});
        if (calls == 1)
            rows.push_back({{"sportname", "田径"}, {"sportid", "TJ"}});
        return StandInReply::Rows(rows);
    });
    dm->FunctionPass = QStringLiteral("FP9");
    form->LoadGameSports(12);
    const RecordedRequest sent = standIn->LastRequest();
    EXPECT_EQ(sent.mode, 2); // encrypted and signed
    // The keys are compared in the order they were sent; the text comparison after it adds the
    // values, which are all sent as strings.
    EXPECT_EQ(KeysOf(sent.decoded), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "stafftype",
                                                 "gameid", "queryflag", "testmode", "logflag"}));
    EXPECT_EQ(DumpJsonText(sent.decoded),
              QStringLiteral(R"({"functype":"0","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP9",)"
                             R"("stafftype":"22","gameid":"12","queryflag":"1","testmode":"0","logflag":"0"})"));
    EXPECT_EQ(form->cmbGameSport->count(), 2);
    // The ids run parallel to the entries of the box, so entry 1 belongs to TJ. Both have to be
    // refilled together.
    EXPECT_EQ(form->GameSportIDs, (QStringList{"SW", "TJ"}));
    EXPECT_EQ(form->cmbGameSport->currentIndex(), -1);

    // Reloading replaces; one sport is still not chosen.
    form->LoadGameSports(13);
    // One entry, not three: the earlier two are dropped before the new one is added.
    EXPECT_EQ(form->cmbGameSport->count(), 1);
    EXPECT_EQ(form->GameSportIDs, QStringList{"SW"});
    EXPECT_EQ(form->cmbGameSport->currentIndex(), -1);

    // The three boxes share one interface and differ in testmode: "0" for the game box, "1" for
    // the rules and "2" for the notices.
    form->LoadRuleSports(12);
    EXPECT_EQ(Text(standIn->LastRequest().decoded["testmode"]), QStringLiteral("1"));
    EXPECT_EQ(form->RuleSportIDs, QStringList{"SW"});
    form->LoadNoticeSports(12);
    EXPECT_EQ(Text(standIn->LastRequest().decoded["testmode"]), QStringLiteral("2"));
    EXPECT_EQ(form->cmbGameSport_Notice->currentIndex(), -1);

    standIn->On(QStringLiteral("Interface_Entry_Function"), StandInReply::Code(-1, QStringLiteral("x")));
    form->LoadNoticeSports(12);
    // The previous load left one sport here, so the empty box shows that a refusal also clears the
    // old entries and their ids.
    EXPECT_EQ(form->cmbGameSport_Notice->count(), 0);
    EXPECT_TRUE(form->NoticeSportIDs.isEmpty());
    // A refused list says so.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("x")});
}

TEST_F(GamesTest, ReportConditions)
{
    standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                StandInReply::Rows(Json::array({{{"delegationname", "一区"}}})));
    standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                StandInReply::Rows(Json::array({{{"sportname", "A"}}, {{"sportname", "O'Neil"}}})));
    form->LoadReportConditions(5);
    auto requests = standIn->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The game number closes the address when there is one. The calls with 0 further down end at
    // S1, without a last part.
    EXPECT_TRUE(requests[0].suffix.endsWith(QStringLiteral("/O1/0/S1/5"))) << requests[0].suffix.toStdString();
    EXPECT_EQ(requests[1].interfaceName, QStringLiteral("APP_Get_SportsList_Enroll"));
    EXPECT_EQ(requests[1].suffix, requests[0].suffix);
    EXPECT_EQ(form->cmbUnit->currentText(), QStringLiteral("一区"));
    EXPECT_EQ(form->cmbSport->currentIndex(), -1);
    // Each name quoted for the reports' in (...), a quote doubled.
    EXPECT_EQ(form->ReportSportList, QStringLiteral("'A','O''Neil'"));

    standIn->ClearRequests();
    standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"), StandInReply::Rows(Json::array({{{"sportname", "A"}}})));
    // Roles 23 and 30 ask for the sports only. They come after roles that filled the unit box, so
    // its count of 0 shows that the old unit is cleared.
    for (int role : {20, 24, 34, 23, 30}) {
        dm->UserFlag = role;
        standIn->ClearRequests();
        form->LoadReportConditions(0);
        const auto sent = standIn->Requests();
        const bool units = role != 23 && role != 30;
        ASSERT_EQ(sent.size(), units ? 2u : 1u) << role;
        // The sports request is the last one whether or not the units were asked for, hence
        // back().
        EXPECT_TRUE(sent.back().suffix.endsWith(QStringLiteral("/O1/0/S1"))) << sent.back().suffix.toStdString();
        EXPECT_EQ(form->cmbUnit->count(), units ? 1 : 0);
        EXPECT_EQ(form->cmbSport->currentIndex(), 0);
        EXPECT_EQ(form->ReportSportList, QStringLiteral("'A'"));
    }
}

TEST(EnrollStatisticsText, CaptionsByRole)
{
    // A JSON number and a string are both accepted as values. A counter missing from the row keeps
    // its caption with nothing behind it.
    const Json row = {{"declarenewall", 3}, {"totakephotoall", "4"}, {"gameentry", "9"}};
    const QString organisation = EnrollStatisticsText(row, 22);
    EXPECT_TRUE(organisation.startsWith(QStringLiteral("\r\r首次注册已申报：3\r\r相片图片未采集：4\r\r指 纹 未 采 集："
                                                       "\r\r身 份 证未采集：\r\r首次注册待审核：")));
    EXPECT_TRUE(organisation.endsWith(QStringLiteral("\r\r年度确认审核通过：\r\r年度注册可参赛：9")));
    // The pair leads each caption, so 13 pairs mean 13 counters, although the row fills only
    // three.
    EXPECT_EQ(organisation.count(QStringLiteral("\r\r")), 13);
    // Role 20 reads 待采集 where role 22 reads 未采集; the counts themselves are the same.
    const QString unit = EnrollStatisticsText(row, 20);
    EXPECT_TRUE(unit.contains(QStringLiteral("\r\r相片图片待采集：4\r\r指 纹 待 采 集：\r\r身 份 证待采集：")));
}

TEST_F(GamesTest, RegistrationCounters)
{
    standIn->On(QStringLiteral("APP_Get_Enroll_Statistics"),
                StandInReply::Rows(Json::array({{{"declarenewall", "12"}, {"gameentry", "30"}}})));
    // Nothing selected: nothing asked, the counter kept.
    dm->DeclareTicks = 11;
    form->RefreshEnrollStatistics();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(dm->DeclareTicks, 11);

    ServeGames(Json::array({{{"gametype", "99"}, {"gamename", "注册"}}}));
    // Loading selects the type 99 item, and that selection alone fetches the counters. The single
    // request checked below rules out a second fetch.
    Load();
    EXPECT_TRUE(form->lbStatistics->isVisible());
    // The text function separates with carriage returns; the label shows line feeds in their
    // place.
    EXPECT_TRUE(form->lbStatistics->text().startsWith(QStringLiteral("\n\n首次注册已申报：12")));
    const auto asked = RequestsOf(QStringLiteral("APP_Get_Enroll_Statistics"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].suffix.endsWith(QStringLiteral("/O1/S1")));

    standIn->On(QStringLiteral("APP_Get_Enroll_Statistics"),
                StandInReply::Rows(Json::array({{{"declarenewall", "13"}}})));
    dm->DeclareTicks = 11;
    form->RefreshEnrollStatistics();
    // A refresh that reached the service starts the tick count again from 0, unlike the one
    // without a selection, which left it at 11.
    EXPECT_EQ(dm->DeclareTicks, 0);
    EXPECT_TRUE(form->lbStatistics->text().startsWith(QStringLiteral("\n\n首次注册已申报：13")));
    EXPECT_TRUE(form->btnPrnMsg->isHidden());

    // A failed call shows the panel empty.
    standIn->On(QStringLiteral("APP_Get_Enroll_Statistics"), StandInReply::Code(-3, QStringLiteral("x")));
    // The label still holds the 13 from the last good answer; a failure must not leave that old
    // figure standing.
    form->RefreshEnrollStatistics();
    EXPECT_TRUE(form->lbStatistics->isVisible());
    EXPECT_TRUE(form->lbStatistics->text().isEmpty());

    // A narrow panel hides the counters.
    form->plCommon->setFixedWidth(300);
    // The limit lies between the two widths tried: 300 hides the counters and 301 shows them
    // again.
    form->RefreshEnrollStatistics();
    EXPECT_TRUE(form->lbStatistics->isHidden());
    form->plCommon->setFixedWidth(301);
    form->RefreshEnrollStatistics();
    EXPECT_TRUE(form->lbStatistics->isVisible());

    // A sports-school item hides them.
    ServeGames(Json::array({{{"gametype", "98"}, {"gamename", "体校"}}}));
    Load();
    // Old text is planted so that the empty label shows the refresh clearing it and not merely
    // hiding it.
    form->lbStatistics->setText(QStringLiteral("old"));
    form->RefreshEnrollStatistics();
    EXPECT_TRUE(form->lbStatistics->text().isEmpty());
    EXPECT_TRUE(form->lbStatistics->isHidden());
}
