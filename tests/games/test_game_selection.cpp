// Selecting an item: the page's and the data module's fields, the panels, the QR codes, the
// message line and new games.
#include "GamesFixture.h"
#include "QrTestSupport.h"
#include "UserDoubleClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace {

// The code is read back from the pixmap the label really shows, so a match covers the drawn
// picture as well as the address behind it. The callers pass a different path for each picture.
QByteArray Decode(const QLabel *image, const QString &path)
{
    return ZbarDecodePicture(image->pixmap().toImage(), path);
}

} // namespace

// Four items differ in type and in which fields they send, and moving the current row from one to
// the next shows which values are taken over, which are replaced and which fall back when a field
// is absent.
TEST_F(GamesTest, SelectionFields)
{
    dm->OrgType = 9;
    ServeGames(Json::array({
        {{"gametype", "47"},
         {"gameid", "5"},
         {"orgid", "OTHER"},
         {"enrollyear", "2026"},
         {"approvetype", "4"},
         {"gamename", "联赛"},
         {"queryaddon", " and a=1"},
         {"sportid", "SW"},
         {"sportname", "游泳"},
         {"infotype", "3"}},
        {{"gametype", "48"}, {"orgid", "OTHER"}, {"approvetype", "4"}, {"gamename", "文化"}},
        {{"gametype", "88"}, {"approvetype", "4"}, {"gamename", "教练"}, {"enrollathletetype", "7"}},
        {{"gametype", "92"}, {"infotype", "0"}, {"gamename", "学校"}},
    }));
    // Loading already leaves the first item chosen, so the checks that follow need no selection of
    // their own.
    Load();
    EXPECT_EQ(form->GameID, 5);
    EXPECT_EQ(dm->GameOrgID, QStringLiteral("OTHER"));
    EXPECT_EQ(dm->ServerYear, QStringLiteral("2026"));
    EXPECT_EQ(form->EnrollYear, QStringLiteral("2026"));
    // The item sends approvetype 4, yet the field holds -1. The third item sends the same 4 and
    // does get 4 below, so the value is not copied blindly from the list.
    EXPECT_EQ(form->ApproveType, -1);
    EXPECT_EQ(form->QueryAddon, QStringLiteral(" and a=1"));
    EXPECT_EQ(form->GameSportName, QStringLiteral("游泳"));
    EXPECT_EQ(dm->InfoType, 3);

    // Any value but 0 would do here: it lets the check after the selection tell a reset counter
    // from one that was never touched.
    dm->IdleTicks = 9;
    form->lstGames->setCurrentRow(1);
    EXPECT_EQ(dm->IdleTicks, 0);
    // This item also sends OTHER as its orgid, but the data module gets O1. The first item, of
    // another type, kept OTHER, so a selection has to set the organisation anew and not carry it
    // over.
    EXPECT_EQ(dm->GameOrgID, QStringLiteral("O1"));
    // The second item sends neither enrollyear nor gameid. Both fields must drop the first item's
    // 2026 and 5 and become empty and 0, or later requests could be made for the wrong game.
    EXPECT_TRUE(dm->ServerYear.isEmpty());
    EXPECT_EQ(form->GameID, 0);

    // A shown report-condition panel asks for units and sports, with the item's athlete type.
    standIn->ClearRequests();
    form->lstGames->setCurrentRow(2);
    EXPECT_EQ(form->ApproveType, 4);
    EXPECT_TRUE(form->plCondition->isVisible());
    const auto units = RequestsOf(QStringLiteral("APP_Get_Delegation_Enroll"));
    ASSERT_EQ(units.size(), 1u);
    // The closing 7 is the enrollathletetype of the chosen item, the one part of this ending that
    // comes from the served row.
    EXPECT_TRUE(units[0].suffix.endsWith(QStringLiteral("/O1/0/S1/7")));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_SportsList_Enroll")).size(), 1u);

    form->lstGames->setCurrentRow(3);
    // The item sends infotype 0 and the data module ends up with 2, while the first item's 3 was
    // taken as it came.
    EXPECT_EQ(dm->InfoType, 2);
    EXPECT_TRUE(form->plCondition_School->isVisible());
    EXPECT_TRUE(form->plQuery_School->isVisible());
    EXPECT_EQ(form->plCondition_School->height(), 60);
    EXPECT_TRUE(form->plCondition->isHidden());

    // Back to an item that shows nothing of the school panel: 40 high again.
    form->lstGames->setCurrentRow(0);
    EXPECT_EQ(form->plCondition_School->height(), 40);
}

// 22's report conditions: a unit list the network or the service refuses stays empty and says
// why, once for the item the user chose.
TEST_F(GamesTest, ARefusedUnitListSaysSo)
{
    // The first item shows no report conditions and serves as a resting place: going back to it
    // makes each click on the second item a real change of selection.
    ServeGames(Json::array({
        {{"gametype", "97"}, {"gamename", "待办"}, {"approvetype", "3"}},
        {{"gametype", "88"}, {"approvetype", "4"}, {"gamename", "教练"}, {"enrollathletetype", "7"}},
    }));
    // The sports list keeps answering normally, so in the service round the one expected message
    // can be put down to the unit list.
    standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                StandInReply::Rows(Json::array({{{"sportname", "游泳"}}})));
    Load();
    QListWidget *list = form->lstGames;
    // The click goes to the middle of the row as it is laid out. A failed ASSERT_TRUE leaves this
    // lambda and not the test, so the checks after the call still run and would fail in their
    // turn.
    const auto clickRow = [list](int row) {
        const QRect box = list->visualItemRect(list->item(row));
        ASSERT_TRUE(box.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    };
    // The first pass cuts the connection and the second lets the service answer with code -2. Both
    // must end in an empty unit box and one message, and just the wording differs.
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "service");
        // Each pass starts with a unit list that would succeed with one row. The count of 0 below
        // is then the work of the refusal and not of a service with nothing to offer.
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Json::array({{{"delegationname", "一中"}}})));
        clickRow(0);
        // Cleared after the move to the first item and before the refusal starts, so the count
        // below belongs to the second click alone.
        dialogs->messages.clear();
        if (network)
            standIn->RefuseNow();
        else
            standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                        StandInReply::Code(-2, QStringLiteral("无权查询")));
        clickRow(1);
        // Connections must be taken again before the next pass begins with its own click. In the
        // service round nothing was cut off and the call is made all the same.
        standIn->AcceptAgain();

        ASSERT_EQ(form->GameName, QStringLiteral("教练"));
        ASSERT_TRUE(form->plCondition->isVisible());
        EXPECT_EQ(form->cmbUnit->count(), 0);
        ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
        // For the network just the beginning is compared, as the text after the colon is left
        // open. For the service the message starts with the very words it replied.
        EXPECT_TRUE(
            dialogs->messages[0].startsWith(network ? QStringLiteral("无法连接服务器：") : QStringLiteral("无权查询")))
            << dialogs->messages[0].toStdString();
    }
}

TEST_F(GamesTest, TheMouseAndTheKeysChooseTheItemAlike)
{
    ServeGames(Json::array({
        {{"gametype", "97"}, {"gamename", "待办"}, {"approvetype", "3"}},
        {{"gametype", "96"}, {"gamename", "学校待办"}, {"approvetype", "5"}},
        {{"gametype", "90"}, {"gamename", "教练员工作"}, {"enrollyear", "2027"}},
    }));
    Load();
    ASSERT_EQ(form->GameName, QStringLiteral("待办"));
    QListWidget *list = form->lstGames;
    const auto clickRow = [list](int row) {
        const QRect box = list->visualItemRect(list->item(row));
        ASSERT_TRUE(box.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    };
    // What the page should show for one item. The grid is compared as a list, so the order of the
    // buttons counts as well as their names.
    struct Expected
    {
        const char *name;
        QStringList grid;
        int approveType;
    };
    const Expected second{"学校待办", {"gbtnApproveDoSchool"}, 5};
    // This item sends no approvetype, which has to read as -1 and not as the 5 of the item chosen
    // before it.
    const Expected third{"教练员工作", {"gbtnCoachEnroll", "gbtnCoachPlanTemplate", "gbtnCoachPlan"}, -1};
    const Expected first{"待办", {"gbtnApproveDo"}, 3};
    const auto expectPanel = [this](const Expected &e) {
        EXPECT_EQ(form->GameName, QString::fromUtf8(e.name));
        EXPECT_EQ(GridNames(), e.grid);
        EXPECT_EQ(form->ApproveType, e.approveType);
    };

    // One click makes the item the chosen one and its panel the one shown.
    clickRow(1);
    expectPanel(second);
    // The keys go on from the clicked item.
    form->lstGames->setFocus();
    // Down starts from the list's current row. Had the click changed the panel without moving the
    // current row from 0, this key would land on row 1 and show the second item instead of the
    // third.
    QTest::keyClick(list, Qt::Key_Down);
    expectPanel(third);
    EXPECT_EQ(dm->ServerYear, QStringLiteral("2027"));
    QTest::keyClick(list, Qt::Key_Up);
    expectPanel(second);
    // A click on another item, then a click on the same one: each shows the clicked item.
    clickRow(0);
    expectPanel(first);
    clickRow(2);
    expectPanel(third);
    // The current row does not change with this click, so the panel must stay as it is and not be
    // emptied or built twice.
    clickRow(2);
    expectPanel(third);
}

TEST_F(GamesTest, CompetitionDashboardOnThePage)
{
    dm->UserPower = 10;
    // The handler counts through a reference to this local, which therefore has to outlive every
    // request the page makes during the test.
    int sportCalls = 0;
    standIn->On(QStringLiteral("Interface_Entry_Function"), [&sportCalls](const RecordedRequest &) {
        ++sportCalls;
        return StandInReply::Rows(Json::array({{{"sportname", "游泳"}, {"sportid", "SW"}}}));
    });
    ServeGames(Json::array(
        {{{"gametype", "1"}, {"gameid", "7"}, {"gamename", "锦标赛"}, {"enablereport", "1"}, {"enableverify", "1"}},
         {{"gametype", "0"}, {"gameid", "8"}, {"gamename", "邀请赛"}, {"enablereport", "1"}}}));
    Load();
    EXPECT_EQ(GridNames(),
              QStringList({"gbtnReport_Game", "gbtnGameEntryQuery", "gbtnEntryQuery", "gbtnGameStaff",
                           "gbtnDeclareGameApprove", "gbtnEntry_Para", "gbtnResult_VRS", "gbtnResultProcess",
                           "gbtnResultEntry", "gbtnVerify_Game", "gbtnResultQuery", "gbtnGameSum"}));
    EXPECT_EQ(form->plGridButtons->width(), 160);
    // The panel around these buttons is hidden, so isVisible would be false for both. isHidden
    // asks for each button's own state and can tell them apart.
    EXPECT_FALSE(form->CornerButtons.value("btnResultProcess")->isHidden());
    EXPECT_TRUE(form->CornerButtons.value("btnResultInfo")->isHidden());
    EXPECT_TRUE(form->plCornerButtons->isHidden());
    EXPECT_TRUE(form->plAddNewGame->isVisible());
    EXPECT_TRUE(form->chkVerifyGameOld->isVisible());
    EXPECT_TRUE(form->plCondition_Game->isVisible());
    EXPECT_EQ(sportCalls, 1);
    // The sports have been fetched, but none is chosen for the user.
    EXPECT_EQ(form->cmbGameSport->currentIndex(), -1);

    // A sport is picked first so that the -1 after the change of item shows a real reset.
    form->cmbGameSport->setCurrentIndex(0);
    form->lstGames->setCurrentRow(1);
    // The second item shows no competition conditions and must not ask for sports again: the count
    // stays at 1.
    EXPECT_EQ(sportCalls, 1);
    EXPECT_TRUE(form->plCondition_Game->isHidden());
    EXPECT_EQ(form->cmbGameSport->currentIndex(), -1);
    EXPECT_TRUE(form->chkVerifyGameOld->isHidden());
    // The grid from before is parked again: only this item's buttons remain.
    EXPECT_FALSE(GridNames().contains(QStringLiteral("gbtnVerify_Game")));
}

TEST_F(GamesTest, QrCodesAndDropTarget)
{
    // This number returns in the first QR code below, as orgid=320100.
    dm->OrgID = QStringLiteral("320100");
    // One item with an entry address, one with an information address and one with neither, which
    // covers two codes, one code and none.
    ServeGames(Json::array({
        {{"gametype", "0"},
         {"gameid", "7"},
         {"gamename", "锦标赛"},
         {"webaddressentry", "https://m.example.org/e/7"},
         {"enableresult", "1"}},
        {{"gametype", "1"},
         {"gameid", "8"},
         {"gamename", "公开赛"},
         {"enableinfo", "1"},
         {"webaddress", "https://m.example.org/i/8"}},
        {{"gametype", "30"}, {"gameid", "9"}, {"gamename", "联赛"}},
    }));
    Load();
    ASSERT_TRUE(form->plGameQRCode->isVisible());
    ASSERT_TRUE(form->plGameQRCode2->isVisible());
    EXPECT_EQ(Decode(form->imgGameQRCode1, work.filePath("qr1.png")),
              QByteArray("https://portal.test/VerifyServlet/MappingServlet.do?listmode=1&orgid=320100"));
    EXPECT_EQ(Decode(form->imgGameQRCode2, work.filePath("qr2.png")), QByteArray("https://m.example.org/e/7"));
    EXPECT_EQ(form->lbGameQRCode1->text(), QStringLiteral("微信扫码报名"));
    EXPECT_TRUE(form->imgQrcode->isHidden());
    EXPECT_TRUE(form->dtAthleteDoc2->isVisible());
    EXPECT_EQ(form->lbTarget1_Title->text(), QStringLiteral("锦标赛"));
    EXPECT_TRUE(form->dtAthleteDoc2->text().startsWith(QStringLiteral("将要上传的成绩PDF")));

    form->lstGames->setCurrentRow(1);
    EXPECT_TRUE(form->plGameQRCode->isVisible());
    EXPECT_TRUE(form->plGameQRCode2->isHidden());
    // With enableinfo set and no entry address, the first code carries the item's webaddress and
    // the second code has nothing to show.
    EXPECT_EQ(Decode(form->imgGameQRCode1, work.filePath("qr3.png")), QByteArray("https://m.example.org/i/8"));
    EXPECT_EQ(form->lbGameQRCode1->text(), QStringLiteral("赛事信息发布二维码"));
    EXPECT_TRUE(GridNames().contains(QStringLiteral("gbtnResultInfo")));
    EXPECT_TRUE(form->dtAthleteDoc2->isHidden());
    EXPECT_EQ(form->lbTarget1_Title->text(), QStringLiteral("导入进度"));
    EXPECT_TRUE(form->imgQrcode->isVisible());
    // The fixed picture is the portal's QR code, not an empty frame.
    EXPECT_EQ(Decode(form->imgQrcode, work.filePath("qr-fixed.png")), QByteArray("https://portal.test"));

    // The links open on a double-click: the entry page first, else the information page.
    UserDoubleClick(form->imgGameQRCode1);
    EXPECT_FALSE(form->imgGameQRCode2->isVisible());
    form->lstGames->setCurrentRow(0);
    // The picture of this code holds the portal's address, but the double-click opens the item's
    // webaddressentry. That is why e/7 stands twice in the list of opened addresses, once for each
    // code.
    UserDoubleClick(form->imgGameQRCode1);
    // The second code stands below the first: the user scrolls down to it.
    form->plCommon1->ensureWidgetVisible(form->imgGameQRCode2, 0, 0);
    // The scrolling has to take effect before the click position is worked out, or the
    // double-click could miss the picture.
    QCoreApplication::processEvents();
    UserDoubleClick(form->imgGameQRCode2);
    EXPECT_EQ(opened,
              QStringList({"https://m.example.org/i/8", "https://m.example.org/e/7", "https://m.example.org/e/7"}));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();

    form->lstGames->setCurrentRow(2);
    EXPECT_TRUE(form->plGameQRCode->isHidden() && form->plGameQRCode2->isHidden());
    // Each selection starts from the page's own captions.
    EXPECT_EQ(form->lbGameQRCode1->text(), QStringLiteral("赛事信息发布二维码"));
    EXPECT_EQ(form->lbGameQRCode2->text(), QStringLiteral("手机浏览器扫码报名"));
}

// With no browser to open a page, each way to one names the address it could not open.
TEST_F(GamesTest, AddressesThatDoNotOpenAreNamed)
{
    dm->OrgID = QStringLiteral("320100");
    dm->WebPage = QStringLiteral("https://web.example/org");
    ServeGames(Json::array({
        {{"gametype", "0"}, {"gameid", "7"}, {"gamename", "锦标赛"}, {"webaddressentry", "https://m.example.org/e/7"}},
        {{"gametype", "1"},
         {"gameid", "8"},
         {"gamename", "公开赛"},
         {"enableinfo", "1"},
         {"webaddress", "https://m.example.org/i/8"}},
    }));
    Load();
    // The replacement still records the address and then returns false, the answer for a page that
    // did not open. The page has to turn that answer into a message.
    SetShellOpenHandler([this](const QString &url) {
        opened << url;
        return false;
    });
    // Each code is clicked where the user sees it, once the panel has laid it out.
    form->lstGames->setCurrentRow(0);
    QCoreApplication::processEvents();
    UserDoubleClick(form->imgGameQRCode2);
    form->lstGames->setCurrentRow(1);
    QCoreApplication::processEvents();
    UserDoubleClick(form->imgGameQRCode1);
    // The same address can be reached by the code and by this button, so i/8 is expected twice,
    // and the two attempts are reported separately.
    QPushButton *info = form->GridButtons.value(QStringLiteral("gbtnResultInfo"));
    ASSERT_TRUE(info->isVisible());
    QTest::mouseClick(info, Qt::LeftButton);
    QTest::mouseClick(form->lbWebLink, Qt::LeftButton);
    const QStringList addresses{"https://m.example.org/e/7", "https://m.example.org/i/8", "https://m.example.org/i/8",
                                "https://web.example/org"};
    EXPECT_EQ(opened, addresses);
    QStringList said;
    for (const QString &address : addresses)
        said << QStringLiteral("无法打开文档：") + address;
    EXPECT_EQ(dialogs->messages, said);
}

TEST_F(GamesTest, MessageLineComesWithTheList)
{
    EXPECT_TRUE(form->plMsg->isHidden());
    // Shown by hand so that the double-click has something to hide: showing the message line puts
    // this button away.
    form->btnPrnMsg->show();
    UserDoubleClick(form->Panel2);
    EXPECT_TRUE(form->plMsg->isVisible());
    EXPECT_TRUE(form->btnPrnMsg->isHidden());
    // While it shows, a double-click changes nothing.
    form->btnPrnMsg->show();
    // The point lies 4 pixels in from the lower left corner of the panel. If the double-click
    // acted again, it would hide the button just shown.
    UserDoubleClick(form->plStatistic, QPoint(4, form->plStatistic->height() - 4));
    EXPECT_TRUE(form->btnPrnMsg->isVisible());

    // Hidden by hand, then brought back by loading a list with no items: it is the loading that
    // shows the line, not a selection.
    form->plMsg->hide();
    ServeGames(Json::array());
    Load();
    EXPECT_TRUE(form->plMsg->isVisible());
}

TEST_F(GamesTest, NewGame)
{
    ServeFunctionPass(QStringLiteral("FP-NEW"));
    // A fixed day makes the request predictable: its enrollyear of 2026 is taken from this date,
    // the last day of that year.
    form->LocalToday = [] { return QDate(2026, 12, 31); };
    form->cmbSportBase->addItems({QStringLiteral("游泳"), QStringLiteral("田径")});

    // A name of nothing but spaces counts as empty, so the first click asks for the name.
    form->edtNewGameName->setText(QStringLiteral("   "));
    form->btnNewGameClick();
    form->edtNewGameName->setText(QStringLiteral(" 春季联赛 "));
    form->edtNewGame_SportName->setText(QStringLiteral("公开水域"));
    // With a name in place and no sport chosen, the second click gets past the first check and
    // stops at the sport.
    form->cmbSportBase->setCurrentIndex(-1);
    form->btnNewGameClick();
    EXPECT_EQ(dialogs->messages, (QStringList{"请先输入赛事名称！", "请先选择注册项目！"}));
    // Both checks come before any traffic: not even the function pass has been asked for.
    EXPECT_EQ(standIn->RequestCount(), 0u);

    // Refused: the message, the inputs kept, no reload.
    dialogs->messages.clear();
    standIn->On(QStringLiteral("APP_VRS_Create_Game"), StandInReply::Code(-2, QStringLiteral("赛事名称重复")));
    form->cmbSportBase->setCurrentIndex(0);
    form->btnNewGameClick();
    EXPECT_EQ(dialogs->messages, QStringList{"赛事名称重复"});
    EXPECT_EQ(form->edtNewGameName->text(), QStringLiteral(" 春季联赛 "));
    EXPECT_EQ(form->cmbSportBase->currentIndex(), 0);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_GameList")).empty());
    const RecordedRequest refused = RequestsOf(QStringLiteral("APP_VRS_Create_Game")).back();
    // The whole text is compared, so the order of the fields counts too. The name is sent without
    // its outer spaces while the box keeps them, sportenroll comes from the sport box and
    // sportname from the typed text.
    EXPECT_EQ(DumpJsonText(refused.decoded),
              QStringLiteral(R"({"orgid":"O1","enrollyear":"2026","address":"","gamecode":"","gamename":"春季联赛",)"
                             R"("sportenroll":"游泳","sportname":"公开水域","functionpass":"FP-NEW"})"));
    EXPECT_TRUE(refused.suffix.endsWith(QStringLiteral("/O1/S1")));

    // Created: the inputs cleared and the list rebuilt from the service.
    standIn->On(QStringLiteral("APP_VRS_Create_Game"), StandInReply::Code(0, QStringLiteral("OK")));
    ServeGames(Json::array({{{"gametype", "1"}, {"gameid", "77"}, {"gamename", "春季联赛"}}}));
    form->edtNewGame_SportName->clear();
    form->btnNewGameClick();
    // The refused request is still on record, so the last one is read. An empty sport name is sent
    // as empty and is not filled in from the chosen sport.
    EXPECT_EQ(Text(RequestsOf(QStringLiteral("APP_VRS_Create_Game")).back().decoded["sportname"]), QString());
    EXPECT_TRUE(form->edtNewGameName->text().isEmpty());
    EXPECT_EQ(form->cmbSportBase->currentIndex(), -1);
    EXPECT_EQ(form->lstGames->count(), 1);
    EXPECT_EQ(form->lstGames->item(0)->text(), QStringLiteral("春季联赛"));
    EXPECT_FALSE(dm->GameListReset);
}
