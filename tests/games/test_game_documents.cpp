// Documents the service builds for the games page: the game-report menu, rule and notice boxes,
// exports and the registration report menus, against the stand-in.
#include "GamesFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {

// Builds a one-row reply carrying a document. The bytes go in as base64 because JSON text cannot
// hold arbitrary binary such as a zero or 0xFF. With returnDoc 1 the tests expect the content to
// be saved as a file; with 0 they expect the url to be opened instead.
StandInReply Document(int returnDoc, int docType, const QByteArray &bytes, const char *title, const char *url = "")
{
    return StandInReply::Rows(Json::array({{{"returndoc", returnDoc},
                                            {"doctype", docType},
                                            {"content", bytes.toBase64().toStdString()},
                                            {"title", title},
                                            {"docurl", url}}}));
}

} // namespace

// Starts each test with a signed-in user and a chosen game. No sport is set here, so a test that
// needs one sets it itself.
class GameDocumentsTest : public GamesTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since dm and form are used right after it.
        GamesTest::SetUp();
        dm->OrgID = "O1";
        dm->UserID = "U1";
        dm->StaffID = "S1";
        dm->FunctionPass = "FP";
        form->GameID = 12;
        // The game name becomes part of the saved file names, so the paths expected further down
        // depend on this text.
        form->GameName = "市运会";
    }

    // Finds a menu entry by object name. Descendants are searched first, which reaches entries
    // inside submenus; the menu's own action list then catches actions that are shown in it but
    // owned by another object. An unknown name gives null, and most callers use the result
    // directly, so the names passed must exist.
    QAction *Item(QMenu *menu, const char *name) const
    {
        for (QAction *a : menu->findChildren<QAction *>())
            if (a->objectName() == QString::fromUtf8(name))
                return a;
        for (QAction *a : menu->actions())
            if (a->objectName() == QString::fromUtf8(name))
                return a;
        return nullptr;
    }

    // Returns the report requests by value, in sending order. Bind the result to a local before
    // keeping a reference into it, or the reference outlives the vector.
    std::vector<RecordedRequest> Reports() const { return RequestsOf("Interface_Report_Function"); }
};

TEST_F(GameDocumentsTest, GameReportMenuInOrderWithTags)
{
    QStringList names;
    for (QAction *a : form->pmReport_Game->actions())
        names << a->objectName() + ":" + a->data().toString();
    // Each entry reads name:tag, and one without data ends at the colon. The list comparison
    // covers order as well, so moving, adding or retagging an item means changing this list.
    EXPECT_EQ(names, QStringList({"mReport_GameList:1", "mReport_StartList:2", "MenuItem158:102",
                                  "mReport_StaffList:3", "MenuItem159:", "mExportGameAthlete:212", "MenuItem162:213",
                                  "MenuItem161:214", "MenuItem163:215", "MenuItem156:", "mReport_Guide:95",
                                  "mReport_Rule:99", "mReport_Notice:97", "MenuItem157:", "mVerifyLog_Today:22",
                                  "mVerifyLog_Yesterday:23", "mVerifyTotal_Sport:27", "mVerifyTotal_Today:25",
                                  "mVerifyTotal_Yesterday:26", "mVerifyLog_Sport:21"}));
    // Separators are drawn as lines, never as a row of hyphens.
    for (const char *line : {"MenuItem159", "MenuItem156", "MenuItem157"}) {
        EXPECT_TRUE(Item(form->pmReport_Game, line)->isSeparator()) << line;
        EXPECT_TRUE(Item(form->pmReport_Game, line)->text().isEmpty()) << line;
    }

    // Visibility is not a simple threshold on power: with flag 22, power 4 and 6 show the items
    // while 5 hides them. Flag 20 hides them even at power 6.
    const struct
    {
        int flag, power;
        bool visible;
    } users[] = {{22, 4, true}, {22, 5, false}, {22, 6, true}, {22, 100, true}, {20, 6, false}};
    for (const auto &u : users) {
        dm->UserFlag = u.flag;
        dm->UserPower = u.power;
        // Visibility is worked out when the menu pops up, so the handler must run after the user
        // changes. All rows share one form, so the third row also proves that items hidden by the
        // second come back.
        form->pmReport_GamePopup();
        EXPECT_EQ(Item(form->pmReport_Game, "mVerifyLog_Sport")->isVisible(), u.visible) << u.flag << " " << u.power;
        EXPECT_EQ(Item(form->pmReport_Game, "mVerifyTotal_Yesterday")->isVisible(), u.visible);
        // The separator stays visible even for users who see neither of the two items checked
        // above.
        EXPECT_TRUE(Item(form->pmReport_Game, "MenuItem157")->isVisible());
    }
}

TEST_F(GameDocumentsTest, GameReportRequestsBySportAndTag)
{
    standIn->On("Interface_Report_Function", Document(1, 0, "%PDF-1.4", "报名表"));
    // Items marked needsSport must be refused while no sport is chosen. The tag is not always the
    // report number: MenuItem158 carries 102 in the menu but must send reporttype 2 with doctype
    // 1.
    const struct
    {
        const char *item;
        bool needsSport;
        const char *report, *doctype;
    } cases[] = {{"mReport_GameList", true, "1", "0"},     {"mReport_StartList", true, "2", "0"},
                 {"mReport_StaffList", true, "3", "0"},    {"mVerifyLog_Sport", true, "21", "0"},
                 {"mVerifyTotal_Sport", true, "27", "0"},  {"MenuItem158", false, "2", "1"},
                 {"mVerifyLog_Today", false, "22", "0"},   {"mVerifyLog_Yesterday", false, "23", "0"},
                 {"mVerifyTotal_Today", false, "25", "0"}, {"mVerifyTotal_Yesterday", false, "26", "0"}};
    for (const auto &c : cases) {
        // Sport, messages and requests are reset on each pass, so the counts below belong to this
        // item alone.
        form->GameSportID.clear();
        dialogs->messages.clear();
        standIn->ClearRequests();
        Item(form->pmReport_Game, c.item)->trigger();
        if (c.needsSport) {
            EXPECT_EQ(dialogs->messages, QStringList({"需明确赛事项目"})) << c.item;
            EXPECT_TRUE(Reports().empty()) << c.item;
            continue;
        }
        // This has to be an ASSERT: back() on an empty vector is undefined, so the test must stop
        // here if nothing was sent.
        ASSERT_EQ(Reports().size(), 1u) << c.item;
        const auto reports = Reports();
        const Json &sent = reports.back().decoded;
        EXPECT_EQ(KeysOf(sent), QStringList({"reporttype", "doctype", "returndoc", "portable", "orgid", "userid",
                                             "mstaffid", "gameid", "sportid", "staffid", "functionpass", "testmode"}));
        EXPECT_EQ(Text(sent["reporttype"]), c.report) << c.item;
        EXPECT_EQ(Text(sent["doctype"]), c.doctype) << c.item;
        EXPECT_EQ(Text(sent["gameid"]), "12");
        // Without a sport the key is still sent, with an empty value.
        EXPECT_EQ(Text(sent["sportid"]), "");
        // The function pass is reloaded before the request.
        const auto all = standIn->Requests();
        // Guards the index below. size() is unsigned, so subtracting 2 from a smaller count would
        // wrap round to a huge number.
        ASSERT_GE(all.size(), 2u);
        EXPECT_TRUE(all[all.size() - 2].sql.contains("FunctionPass"));
    }
    // The item refused in the loop goes out once a sport is set. Requests pile up from here on, so
    // back() picks the newest.
    form->GameSportID = "7";
    Item(form->pmReport_Game, "mReport_GameList")->trigger();
    EXPECT_EQ(Text(Reports().back().decoded["sportid"]), "7");
    // The sport's verification total goes out once a sport is chosen.
    Item(form->pmReport_Game, "mVerifyTotal_Sport")->trigger();
    EXPECT_EQ(Text(Reports().back().decoded["reporttype"]), "27");
    EXPECT_EQ(Text(Reports().back().decoded["sportid"]), "7");

    // A GameID of 0 counts as no game. The item used here passed without a sport above, so the
    // game is the only condition left to stop it.
    form->GameID = 0;
    dialogs->messages.clear();
    standIn->ClearRequests();
    Item(form->pmReport_Game, "mVerifyLog_Today")->trigger();
    EXPECT_EQ(dialogs->messages, QStringList({"需明确赛事"}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GameDocumentsTest, RepliesAreSavedByKindOrOpenedByAddress)
{
    form->GameSportID = "7";
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The 14 bytes are the 13 written ones plus the literal's closing zero, so the file check
    // also shows that zeros survive the round trip.
    const QByteArray bytes("\x00\x01 document \xff", 14);
    // The doctype in the reply, not the one in the request, picks the extension: the same menu
    // item is used for all four kinds.
    const struct
    {
        int doctype;
        const char *ext;
    } kinds[] = {{0, ".pdf"}, {1, ".doc"}, {2, ".xls"}, {5, ".xml"}};
    // Saved under the reply's title, then what was asked for: the menu item and the game.
    const QString name = QStringLiteral("报名表-打印运动员报名表-市运会");
    for (const auto &k : kinds) {
        opened.clear();
        // Registering the reply again replaces the earlier one, so each pass gets its own doctype.
        standIn->On("Interface_Report_Function", Document(1, k.doctype, bytes, "报名表"));
        Item(form->pmReport_Game, "mReport_GameList")->trigger();
        QFile file(DocsDir() + "/" + name + k.ext);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << k.ext;
        EXPECT_EQ(file.readAll(), bytes);
        ASSERT_EQ(opened.size(), 1) << k.ext;
        // Only the end is compared, because the opened address also holds the folder.
        EXPECT_TRUE(opened[0].endsWith(name + k.ext));
    }
    // The same report again replaces the file.
    standIn->On("Interface_Report_Function", Document(1, 0, "second", "报名表"));
    Item(form->pmReport_Game, "mReport_GameList")->trigger();
    QFile again(DocsDir() + "/" + name + ".pdf");
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The new content is 6 bytes and the old was 14, so an exact match also shows that no tail of
    // the old file is left.
    EXPECT_EQ(again.readAll(), "second");

    opened.clear();
    // With returndoc 0 there is no content to save, and the address is handed on unchanged.
    standIn->On("Interface_Report_Function", Document(0, 0, "", "", "https://portal.test/doc"));
    Item(form->pmReport_Game, "mReport_GameList")->trigger();
    EXPECT_EQ(opened, QStringList({"https://portal.test/doc"}));

    // A title that climbs out of the folder stays inside it.
    opened.clear();
    standIn->On("Interface_Report_Function", Document(1, 0, "x", "../../逃出"));
    Item(form->pmReport_Game, "mReport_GameList")->trigger();
    ASSERT_EQ(opened.size(), 1);
    // The slash after the folder keeps a neighbouring folder whose name merely begins the same
    // from matching.
    EXPECT_TRUE(QUrl(opened[0]).toLocalFile().startsWith(DocsDir() + "/")) << opened[0].toStdString();

    opened.clear();
    dialogs->messages.clear();
    // On a failure code the service's own text is shown to the user and nothing is opened.
    standIn->On("Interface_Report_Function", StandInReply::Code(-1, "报表失败"));
    Item(form->pmReport_Game, "mReport_GameList")->trigger();
    EXPECT_EQ(dialogs->messages, QStringList({"报表失败"}));
    EXPECT_TRUE(opened.isEmpty());
}

// Reports that come back under one title stay apart: each statistic keeps its own file. A file
// that no program opens is said with its place, and its folder is opened.
TEST_F(GameDocumentsTest, EveryStatisticKeepsItsFileAndSaysWhereItWent)
{
    standIn->On("Interface_Report_Function", Document(1, 0, "%PDF-1.4", "统计表"));
    form->GameSportID = "7";
    form->GameSportName = "游泳";
    QStringList files;
    // All three replies bear the same title, so only the menu caption can keep the files apart.
    // The folder is listed anew on each pass, and the last listing must hold three files.
    for (const char *item : {"mVerifyTotal_Today", "mVerifyTotal_Yesterday", "mVerifyLog_Sport"}) {
        Item(form->pmReport_Game, item)->trigger();
        files = QDir(DocsDir()).entryList({"统计表*.pdf"}, QDir::Files);
    }
    EXPECT_EQ(files.size(), 3) << files.join('|').toStdString();
    // The name is built from title, menu caption, game and sport, joined by hyphens.
    EXPECT_TRUE(files.contains("统计表-单项验证日志-市运会-游泳.pdf")) << files.join('|').toStdString();

    // The standard reports name their conditions too.
    form->cmbEnrollYear->addItems({"2026"});
    form->cmbEnrollYear->setCurrentIndex(0);
    Item(form->pmReport_Coach_Enroll, "mReport_Coach_Total")->trigger();
    // Here the only condition is the enrolment year, so the name ends in 2026 and has no game or
    // sport.
    EXPECT_TRUE(QFile::exists(DocsDir() + "/统计表-教练员登记人数统计表-2026.pdf"));

    opened.clear();
    dialogs->messages.clear();
    // This handler reports success for folders only. Opening the saved file therefore fails, which
    // triggers the message and the attempt to open its folder.
    SetShellOpenHandler([this](const QString &url) {
        opened << url;
        return QFileInfo(QUrl(url).toLocalFile()).isDir();
    });
    Item(form->pmReport_Game, "mVerifyLog_Today")->trigger();
    // This report can be asked for without a sport, yet a chosen sport still goes into the file
    // name.
    const QString path = DocsDir() + "/统计表-当天所有项目验证日志-市运会-游泳.pdf";
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains(QDir::toNativeSeparators(path))) << dialogs->messages[0].toStdString();
    // Two attempts are expected in order: first the file, then its folder.
    ASSERT_EQ(opened.size(), 2);
    // The folder is expected in canonical form, with symbolic links resolved.
    EXPECT_EQ(QUrl(opened[1]).toLocalFile(), QDir(DocsDir()).canonicalPath());
}

TEST_F(GameDocumentsTest, RuleAndNoticeBoxes)
{
    standIn->On("Interface_Report_Function", Document(0, 0, "", "", "https://portal.test/rule"));
    form->cmbGameSport_Rule->addItems({"田径", "游泳"});
    // The ids run parallel to the box entries, so index 1 (游泳) stands for sport 32. Both lists
    // must keep the same order and length.
    form->RuleSportIDs = QStringList({"31", "32"});
    form->cmbGameSport_Notice->addItems({"田径"});
    form->NoticeSportIDs = QStringList({"41"});
    // Qt can select the first entry when an empty box is filled, so the choice is dropped
    // explicitly. Closing the list with nothing chosen must send no request.
    form->cmbGameSport_Rule->setCurrentIndex(-1);
    form->cmbGameSport_Notice->setCurrentIndex(-1);
    form->cmbGameSport_RuleClosePopup();
    EXPECT_TRUE(Reports().empty());

    form->cmbGameSport_Rule->setCurrentIndex(1);
    form->cmbGameSport_RuleClosePopup();
    // Closing the list again on the same entry asks again, which gives two rule requests and one
    // notice request, three in all.
    form->cmbGameSport_RuleClosePopup();
    form->cmbGameSport_Notice->setCurrentIndex(0);
    form->cmbGameSport_NoticeClosePopup();
    const auto sent = Reports();
    ASSERT_EQ(sent.size(), 3u);
    // These boxes send a different set of keys from the report menu: no portable, and returndoc
    // near the end.
    EXPECT_EQ(KeysOf(sent[0].decoded), QStringList({"reporttype", "doctype", "orgid", "userid", "mstaffid", "gameid",
                                                    "sportid", "staffid", "functionpass", "returndoc", "testmode"}));
    EXPECT_EQ(Text(sent[1].decoded["reporttype"]), "98");
    EXPECT_EQ(Text(sent[1].decoded["sportid"]), "32");
    EXPECT_EQ(Text(sent[2].decoded["reporttype"]), "96");
    EXPECT_EQ(Text(sent[2].decoded["sportid"]), "41");
    EXPECT_EQ(opened.size(), 3);

    // A double click clears the choice.
    form->cmbGameSport_RuleDblClick();
    EXPECT_EQ(form->cmbGameSport_Rule->currentIndex(), -1);
    form->GameID = 0;
    form->cmbGameSport_Notice->setCurrentIndex(0);
    form->cmbGameSport_NoticeClosePopup();
    // value(0) gives an empty string if no message came, so the check fails cleanly instead of
    // reading past the list.
    EXPECT_EQ(dialogs->messages.value(0), "需明确赛事");

    form->cmbGameSport->addItems({"田径", "游泳"});
    form->GameSportIDs = QStringList({"51", "52"});
    // No handler is called by hand: changing the index is enough to copy id 52 and the matching
    // name into the form.
    form->cmbGameSport->setCurrentIndex(1);
    EXPECT_EQ(form->GameSportID, "52");
    EXPECT_EQ(form->GameSportName, "游泳");
    form->cmbGameSportDblClick();
    EXPECT_TRUE(form->GameSportID.isEmpty() && form->GameSportName.isEmpty());
}

TEST_F(GameDocumentsTest, ExportsNeedSportAndGameAndAReadyClient)
{
    // A result of 0 means the tag is no export. Neighbouring tags differ: 212 and 215 are exports,
    // 211 and 216 are not.
    for (int tag : {12, 112, 212, 215, 312})
        EXPECT_NE(TFrmGameList::ExportNumber(tag), 0) << tag;
    for (int tag : {216, 211, 2, 102})
        EXPECT_EQ(TFrmGameList::ExportNumber(tag), 0) << tag;

    QAction *exportItem = Item(form->pmReport_Game, "mExportGameAthlete");
    form->GameSportName.clear();
    exportItem->trigger();
    // Filling in the name alone gets past the sport check, so that check goes by GameSportName.
    // The second trigger then stops at the missing game.
    form->GameSportName = "田径";
    form->GameID = 0;
    exportItem->trigger();
    EXPECT_EQ(dialogs->messages, QStringList({"需明确赛事项目", "需明确赛事"}));

    // The service knows no such organisation: the client cannot set the game up.
    form->GameID = 12;
    dialogs->messages.clear();
    exportItem->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].startsWith("接口初始化失败！"));

    // The action lives on the stack although the menu is its parent. It is destroyed at the end of
    // the test, before the form, and detaches itself from the menu.
    QAction silent(form->pmReport_Game);
    silent.setData(216);
    dialogs->messages.clear();
    standIn->ClearRequests();
    // The handler reads the tag from the action it is given. Tag 216 has export number 0, so it
    // must return without a message or a request.
    form->mExportGameAthleteClick(&silent);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(standIn->Requests().empty());
}

TEST_F(GameDocumentsTest, StandardReportMenusAndRequests)
{
    const auto captions = [](QMenu *menu) {
        QStringList names;
        for (QAction *a : menu->actions())
            names << a->objectName() + ":" + a->data().toString();
        return names;
    };
    EXPECT_EQ(captions(form->pmReport_Coach_Enroll),
              QStringList({"mReport_Coach_List:", "mReport_Coach_Total:220", "MenuItem151:221", "MenuItem152:223",
                           "MenuItem153:225", "MenuItem154:227"}));
    EXPECT_EQ(captions(form->pmReport_Athlete),
              QStringList({"MenuItem55:", "MenuItem131:", "MenuItem68:", "MenuItem125:102", "MenuItem124:",
                           "mStandardTotal_Declare:", "MenuItem185:", "mListChangeSport:", "MenuItem69:",
                           "mListEnrollTotal:"}));
    EXPECT_EQ(form->pmReport_Judge_Enroll->actions().size(), 15);
    EXPECT_EQ(form->pmReport_SchoolConfirm->actions().size(), 6);

    standIn->On("Interface_Report_Function", Document(1, 0, "x", "名单"));
    form->cmbUnit->addItems({"一中"});
    form->cmbSport->addItems({"田径"});
    form->cmbEnrollYear->addItems({"2021"});
    // With unit and sport unselected, their keys must be missing from the requests, as the key
    // list in the loop shows.
    form->cmbUnit->setCurrentIndex(-1);
    form->cmbSport->setCurrentIndex(-1);
    form->cmbEnrollYear->setCurrentIndex(0);

    // The year 2021 stays selected for every row. An empty year column means the handler must send
    // enrollyear blank rather than leave it out.
    const struct
    {
        QMenu *TFrmGameList::*menu;
        const char *item;
        const char *report;
        const char *year;
    } cases[] = {{&TFrmGameList::pmReport_Coach_Enroll, "mReport_Coach_List", "210", ""},
                 {&TFrmGameList::pmReport_Coach_Enroll, "MenuItem152", "223", "2021"},
                 {&TFrmGameList::pmReport_Judge_Enroll, "mReport_Judge_List", "311", ""},
                 {&TFrmGameList::pmReport_Judge_Enroll, "MenuItem24", "312", ""},
                 {&TFrmGameList::pmReport_Judge_Enroll, "MenuItem150", "328", "2021"},
                 {&TFrmGameList::pmReport_AthleteNew, "mList_Declare_New5", "115", ""},
                 {&TFrmGameList::pmReport_SchoolNew, "MenuItem169", "182", ""}};
    for (const auto &c : cases) {
        standIn->ClearRequests();
        // The menu is held as a pointer to member, so the table does not depend on a particular
        // form. get() is needed because the smart pointer has no ->* operator.
        Item(form.get()->*c.menu, c.item)->trigger();
        ASSERT_EQ(Reports().size(), 1u) << c.item;
        const auto reports = Reports();
        const Json &sent = reports.back().decoded;
        EXPECT_EQ(KeysOf(sent), QStringList({"reporttype", "orgid", "userid", "mstaffid", "enrollyear", "functionpass",
                                             "doctype", "returndoc"}))
            << c.item;
        EXPECT_EQ(Text(sent["reporttype"]), c.report);
        EXPECT_EQ(Text(sent["enrollyear"]), c.year) << c.item;
    }
    // Submenu items and the year from the three handlers that send it.
    QMenu *totals = form->pmReport_Athlete->findChild<QMenu *>("mStandardTotal_Declare");
    ASSERT_NE(totals, nullptr);
    standIn->ClearRequests();
    Item(totals, "MenuItem155")->trigger();
    EXPECT_EQ(Text(Reports().back().decoded["enrollyear"]), "2021");
    QMenu *kinds = form->pmReport_Athlete->findChild<QMenu *>("MenuItem131");
    Item(kinds, "仅首次注册")->trigger();
    EXPECT_EQ(Text(Reports().back().decoded["reporttype"]), "115");

    // Unit and sport go when chosen; a checked spreadsheet box holds for one request.
    form->cmbUnit->setCurrentIndex(0);
    form->cmbSport->setCurrentIndex(0);
    // The box switches the next report to doctype 2, the kind saved as .xls, and adds the portable
    // key. The request also unchecks it, so the second trigger falls back to doctype 0 without
    // portable.
    form->chkReportXls->setChecked(true);
    standIn->ClearRequests();
    Item(form->pmReport_Judge_Enroll, "mJudgeList_Year")->trigger();
    Item(form->pmReport_Judge_Enroll, "mJudgeList_Year")->trigger();
    const auto sent = Reports();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(KeysOf(sent[0].decoded), QStringList({"reporttype", "orgid", "unit", "sport", "userid", "mstaffid",
                                                    "enrollyear", "functionpass", "doctype", "portable",
                                                    "returndoc"}));
    EXPECT_EQ(Text(sent[0].decoded["doctype"]), "2");
    EXPECT_EQ(Text(sent[0].decoded["unit"]), "一中");
    EXPECT_EQ(Text(sent[0].decoded["reporttype"]), "331");
    EXPECT_FALSE(form->chkReportXls->isChecked());
    EXPECT_EQ(Text(sent[1].decoded["doctype"]), "0");
    EXPECT_FALSE(sent[1].decoded.contains("portable"));

    // This report insists on a sport: the unit is still selected, but that is not enough.
    form->cmbSport->setCurrentIndex(-1);
    dialogs->messages.clear();
    standIn->ClearRequests();
    Item(form->pmReport_Judge_Enroll, "mJudgeList_Year")->trigger();
    EXPECT_EQ(dialogs->messages, QStringList({"请至少选择一个注册项目！"}));
    EXPECT_TRUE(Reports().empty());

    for (int flag : {22, 20}) {
        dm->UserFlag = flag;
        form->pmReport_AthletePopup();
        // A submenu is shown or hidden through its menuAction, the entry that stands for it in the
        // parent menu.
        EXPECT_EQ(form->mListEnrollTotal->menuAction()->isVisible(), flag == 22);
    }
    // The submenu parent asks for nothing.
    standIn->ClearRequests();
    form->mListEnrollTotal->menuAction()->trigger();
    EXPECT_TRUE(Reports().empty());
}
