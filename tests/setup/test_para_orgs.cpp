// The organisation page as its user works it: values posted as each control is finished with,
// the loader and the lock, the managed organisations, a new organisation and the pictures.
#include "ParaFixture.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QTableView>

namespace {

// Encodes a small plain image in memory, so the bytes are a real file of the named format. The
// picture test writes them to disk for uploading and sends them as base64 in a reply, where they
// must decode to a pixmap that is not null.
QByteArray PictureBytes(const char *format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One organisation record as the service would reply. All values are text, numbers and flags
// included, and the keys mix their case ("orgname", "ORGSYSTEMNAME"), so a loader that matched
// names exactly would leave those boxes empty. Fields left out here, such as the fingerprint flag,
// test what the page shows for an absent value.
Json OrgRow(const char *orgID, const char *server = "127.0.0.1")
{
    return {{"OrgID", orgID},
            {"OrgNo", "12"},
            {"OrgPrefix", "AB"},
            {"orgname", "演示市体育局"},
            {"ORGSYSTEMNAME", "演示系统"},
            {"APP_Server_Address", server},
            {"Status", "1"},
            {"OrgFuncType", "2"},
            {"InfoStatus", "1"},
            {"ExpiringDate", "2027-12-31"},
            {"MaxEnrollAge", "18"},
            {"MaxEntryAge", "20"},
            {"OnlyAddAthleteByIDCard", "1"},
            {"EnableAthleteTwice", "0"}};
}

} // namespace

// Adds the organisation service to the common page fixture. Replies are registered by request name
// and a later registration replaces the earlier one, so a test can override the defaults set here
// at any point, even with the page open.
class ParaOrgTest : public ParaTest
{
protected:
    void SetUp() override
    {
        ParaTest::SetUp();
        // By default a posted value is accepted with an empty row list. Tests that need a refusal
        // or a returned id register their own reply afterwards.
        Serve("APP_Org_Set_Para", Json::array());
    }

    // The organisation service answers the record of the organisation asked for.
    void ServeOrgs(std::map<std::string, Json> rows)
    {
        // The handler keeps its own copy of the rows because it runs long after this call has
        // returned. Calling ServeOrgs again swaps the whole set, so every organisation still
        // needed must be listed again.
        standIn->On("APP_Org_Get_Para", [rows](const RecordedRequest &r) {
            // The id is the third part of the request's suffix. With fewer parts value(2) gives an
            // empty string, which no row here has as its key, so the request gets the -4 reply
            // instead of reading out of range.
            const auto it = rows.find(ToUtf8(r.suffixParts.value(2)));
            return it == rows.end() ? StandInReply::Code(-4, "机构不存在")
                                    : StandInReply::Rows(Json::array({it->second}));
        });
    }

    void OpenOrgPage(int power)
    {
        // The level goes in before the page is shown, because opening the page already depends on
        // it: it decides whether the managed organisations are queried and whether the server
        // address can be edited.
        dm->UserPower = power;
        page->SetParaMode(1);
        page->ShowParaMode(nullptr);
        QTest::mouseClick(page->btnParaOrgs, Qt::LeftButton);
        // A failed ASSERT leaves only this helper; the calling test would still run on.
        ASSERT_EQ(PageName(), "tabOrgs");
    }

    // Returns every post recorded since the requests were last cleared, so the counts in the tests
    // are running totals, not the number sent by the last step.
    std::vector<RecordedRequest> Posts() const { return RequestsOf("APP_Org_Set_Para"); }

    QLineEdit *Edit(const char *name) const { return Find<QLineEdit>(name); }

    // Opens a combo's list with a click and chooses with the keys: moves down so many rows, or
    // closes with Escape when escape is set.
    void Choose(QComboBox *combo, int down, bool escape = false)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        for (int i = 0; i < down; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        // The keys go to the popup's view, which handles them while the list is open. Moves start
        // at the current item: with index 1 shown, down 0 and Return picks item 1 again.
        QTest::keyClick(combo->view(), escape ? Qt::Key_Escape : Qt::Key_Return);
        QApplication::processEvents();
    }

    void DoubleClickOrg(int row)
    {
        QListWidget *list = page->ListOrgs;
        // The item's rectangle is in viewport coordinates, so the click must go to the viewport
        // and not to the list itself. A row that does not exist gives a null item; callers assert
        // the row count first.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        DoubleClick(list->viewport(), at);
    }
};

TEST_F(ParaOrgTest, AnEditPostsOnceWhenTheUserIsDoneWithIt)
{
    ServeOrgs({{"O1", OrgRow("O1")}});
    OpenOrgPage(199);
    // A load leaves both panels disabled, and disabled controls take no input, so each editing
    // test first unlocks them with this double-click.
    DoubleClickColumn();
    ASSERT_TRUE(page->plOrgPara_Admin->isEnabled());
    QLineEdit *name = Edit("edtOrgName");
    QLineEdit *next = Edit("edtOrgSystemName");

    // A visit without typing sends nothing.
    Focus(name);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_TRUE(Posts().empty());

    Focus(name);
    // The blanks show where trimming applies: the typed text lands after the name already there,
    // the blank between them is kept and the one at the end is dropped before posting.
    TypeText(name, " 新 ");
    QTest::keyClick(name, Qt::Key_Tab);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(UrlPartOf(posts[0]), "S1");
    // The body is compared as text, so the order of its keys and the empty field title count too.
    // "orgid" is the user's own organisation and "paraorgid" the one being edited; here both are
    // O1.
    EXPECT_EQ(DumpJsonText(posts[0].decoded),
              R"({"orgid":"O1","paraorgid":"O1","staffid":"S1","functype":"1","fieldname":"OrgName",)"
              R"("fieldvalue":"演示市体育局 新","fieldtitle":"","functionpass":"FP1"})");

    // Return posts; leaving afterwards sends nothing more.
    Focus(name);
    TypeText(name, "局");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Posts().size(), 2u);
    // The Return above has already posted this edit, so the total must stay at two: one post from
    // the Tab and one from the Return.
    LeaveTo(next);
    EXPECT_EQ(Posts().size(), 2u);
    EXPECT_FALSE(page->ParaChanged);
}

TEST_F(ParaOrgTest, CombosChecksAndDatesPostTheirValues)
{
    ServeOrgs({{"O1", OrgRow("O1")}});
    OpenOrgPage(199);
    DoubleClickColumn();
    auto *status = Find<QComboBox>("cmbStatus");
    // The record's Status "1" selects item 1, which the next steps use as their starting point.
    ASSERT_EQ(status->currentIndex(), 1);
    Choose(status, 0); // the same item again
    EXPECT_TRUE(Posts().empty());
    Choose(status, 0, true); // closed with Escape
    EXPECT_TRUE(Posts().empty());

    // Another item: its index, "0" for the first.
    QTest::mouseClick(status, Qt::LeftButton);
    // Choose only moves down, so the step from item 1 up to item 0 is keyed by hand.
    QTest::keyClick(status->view(), Qt::Key_Up);
    QTest::keyClick(status->view(), Qt::Key_Return);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Text(posts[0].decoded["fieldname"]), "Status");
    EXPECT_EQ(Text(posts[0].decoded["fieldvalue"]), "0");

    // A box showing no item, closed without one, sends nothing.
    auto *fingers = Find<QComboBox>("cmbFingerPrintFlag");
    ASSERT_EQ(fingers->currentIndex(), 0); // absent from the record: item 0
    // An index of -1 is Qt's "no current item". The cast is unchecked and relies on this combo
    // really being a TClosePopupCombo. Neither filling it nor closing it may post, or "-1" would
    // be sent as a value.
    FillIndex(static_cast<TClosePopupCombo *>(fingers), -1);
    Choose(fingers, 0, true);
    EXPECT_EQ(Posts().size(), 1u);

    // A check-box click sends its new state once.
    auto *byCard = Find<QCheckBox>("chkOnlyAddAthleteByIDCard");
    ASSERT_TRUE(byCard->isChecked());
    // Two clicks take the box from checked to unchecked and back, giving "0" and then "1". With
    // the status post before them the total is three.
    ClickCheck(byCard);
    ClickCheck(byCard);
    posts = Posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(Text(posts[1].decoded["fieldname"]), "OnlyAddAthleteByIDCard");
    EXPECT_EQ(Text(posts[1].decoded["fieldvalue"]), "0");
    EXPECT_EQ(Text(posts[2].decoded["fieldvalue"]), "1");

    // A date chosen in the calendar sends one; the calendar closed unchanged sends none.
    DateEdit *expiring = page->edtExpiringDate;
    auto *arrow = expiring->findChild<QToolButton *>();
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_NE(expiring->OpenCalendar(), nullptr);
    EXPECT_EQ(expiring->OpenCalendar()->selectedDate(), QDate(2027, 12, 31));
    QTest::keyClick(expiring->OpenCalendar(), Qt::Key_Escape);
    EXPECT_EQ(Posts().size(), 3u);
    QTest::mouseClick(arrow, Qt::LeftButton);
    // The calendar's day grid is a table view inside it, and that view takes the arrow keys. One
    // step left from 2027-12-31 is 2027-12-30.
    auto *days = expiring->OpenCalendar()->findChild<QTableView *>();
    QTest::keyClick(days, Qt::Key_Left);
    QTest::keyClick(days, Qt::Key_Return);
    posts = Posts();
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(Text(posts[3].decoded["fieldname"]), "ExpiringDate");
    EXPECT_EQ(Text(posts[3].decoded["fieldvalue"]), "2027-12-30");

    // A date typed into the box goes when the box is left.
    Focus(expiring);
    expiring->selectAll();
    TypeText(expiring, "2028-01-31");
    // The whole date has been typed but nothing is sent yet; a post for each key would send
    // half-written dates.
    EXPECT_EQ(Posts().size(), 4u);
    LeaveTo(Edit("edtOrgKey"));
    posts = Posts();
    ASSERT_EQ(posts.size(), 5u);
    EXPECT_EQ(Text(posts[4].decoded["fieldvalue"]), "2028-01-31");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ParaOrgTest, TheLoaderFillsEveryControlAndLocksThePage)
{
    Json row = OrgRow("O1");
    row["Status"] = "5"; // outside the items: none chosen
    row["ORGKEY"] = "KEY";
    row["localidcardprefix"] = "3201";
    ServeOrgs({{"O1", row}, {"O2", OrgRow("O2")}});
    OpenOrgPage(199);
    EXPECT_EQ(Edit("edtOrgID")->text(), "O1");
    EXPECT_FALSE(Edit("edtOrgID")->isEnabled());
    EXPECT_EQ(Edit("edtOrgName")->text(), "演示市体育局");   // lower case in the reply
    EXPECT_EQ(Edit("edtOrgSystemName")->text(), "演示系统"); // upper case
    EXPECT_EQ(Edit("edtOrgKey")->text(), "KEY");
    EXPECT_EQ(Edit("edtLocalIDCardPrefix")->text(), "3201");
    EXPECT_EQ(Edit("edtMaxEntryAge_Org")->text(), "20");
    EXPECT_EQ(page->edtExpiringDate->text(), "2027-12-31");
    EXPECT_EQ(Edit("edtParent_Unit")->text(), "");
    EXPECT_EQ(Find<QComboBox>("cmbStatus")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("cmbOrgFuncType")->currentIndex(), 2);
    // An absent field falls back to item 0, while a value outside the items, like Status "5"
    // above, leaves the combo with no item.
    EXPECT_EQ(Find<QComboBox>("cmbIDCardFlag")->currentIndex(), 0);
    EXPECT_TRUE(Find<QCheckBox>("chkOnlyAddAthleteByIDCard")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkEnableAthleteTwice")->isChecked());
    EXPECT_FALSE(page->plOrgPara_Admin->isEnabled());
    EXPECT_FALSE(page->plOrgPara->isEnabled());
    // The prefix is taken from the user's own organisation's record. Adding an organisation below
    // level 199 later puts it before the typed number.
    EXPECT_EQ(page->OwnOrgPrefix, "AB");

    // Another organisation's load, with a field left entered, posts nothing and keeps the prefix.
    DoubleClickColumn();
    Focus(Edit("edtOrgName"));
    // The field counts as entered while the next load replaces its text. The load must not be
    // mistaken for the user's typing, or leaving the field would post O2's value as an edit.
    ASSERT_TRUE(page->ParaEntered);
    // O1 is repeated because this replaces the earlier rows as a whole. O2 now differs from O1 in
    // its prefix and both check boxes, so a value left over from O1 would show.
    ServeOrgs({{"O1", row}, {"O2", [] {
                                 Json other = OrgRow("O2");
                                 other["OrgPrefix"] = "ZZ";
                                 other["OnlyAddAthleteByIDCard"] = "0";
                                 other["EnableAthleteTwice"] = "1";
                                 return other;
                             }()}});
    page->LoadOrgPara("O2");
    EXPECT_FALSE(Find<QCheckBox>("chkOnlyAddAthleteByIDCard")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkEnableAthleteTwice")->isChecked());
    EXPECT_EQ(page->OwnOrgPrefix, "AB");
    // The panels were unlocked just before, so this shows that a successful load locks them again.
    EXPECT_FALSE(page->plOrgPara->isEnabled());
    LeaveTo(page->ListOrgs);
    EXPECT_TRUE(Posts().empty());

    // A failed load says so and changes nothing, the lock included.
    DoubleClickColumn();
    // O9 has no row, so the service answers -4. The page was unlocked first, because only then can
    // it be seen that a failed load leaves the lock as it was.
    page->LoadOrgPara("O9");
    EXPECT_EQ(Messages(), QStringList{"机构不存在"});
    EXPECT_EQ(Edit("edtOrgID")->text(), "O2");
    EXPECT_TRUE(page->plOrgPara->isEnabled());
}

TEST_F(ParaOrgTest, AFailedPostShowsTheMessageAndKeepsTheValue)
{
    ServeOrgs({{"O1", OrgRow("O1")}});
    // Replaces the accepting reply registered in SetUp, so the post is refused with this message.
    standIn->On("APP_Org_Set_Para", StandInReply::Code(-3, "无权修改"));
    OpenOrgPage(199);
    DoubleClickColumn();
    QLineEdit *prefix = Edit("edtLocalIDCardPrefix");
    Focus(prefix);
    TypeText(prefix, "3201");
    QTest::keyClick(prefix, Qt::Key_Return);
    EXPECT_EQ(Messages(), QStringList{"无权修改"});
    EXPECT_EQ(prefix->text(), "3201");
    // Both flags are cleared even though the post failed. Leaving the box therefore does not send
    // the refused value again, and the total below stays at one.
    EXPECT_FALSE(page->ParaEntered);
    EXPECT_FALSE(page->ParaChanged);
    LeaveTo(Edit("edtOrgKey"));
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(ParaOrgTest, TheColumnUnlocksThePanelsByLevel)
{
    const struct
    {
        int power;
        const char *shown;  // the organisation double-clicked in the list, "" the own one
        const char *server; // its server host
        bool admin, para;
    } cases[] = {
        {199, "", "127.0.0.1", true, true},    {188, "", "127.0.0.1", false, true},
        {188, "O2", "10.9.9.9", false, false}, {188, "O2", "127.0.0.1", true, true},
        {99, "O2", "10.9.9.9", false, true},   {9, "", "127.0.0.1", false, true},
    };
    for (const auto &c : cases) {
        // Names the failing case by level and organisation, for example "188O2".
        SCOPED_TRACE(std::to_string(c.power) + c.shown);
        // Registered again in each pass because O2's server address comes from the case.
        ServeOrgs({{"O1", OrgRow("O1")}, {"O2", OrgRow("O2", c.server)}});
        ServeSql("from Info_Org a", Json::array({{{"OrgID", "O1"}, {"OrgName", "本局"}, {"OrgFuncType", "2"}},
                                                 {{"OrgID", "O2"}, {"OrgName", "下级"}, {"OrgFuncType", "2"}}}));
        ShowPage();
        OpenOrgPage(c.power);
        if (*c.shown) {
            ASSERT_EQ(page->ListOrgs->count(), 2);
            DoubleClickOrg(1);
            // The double-click must have loaded O2 before the column is tried, since what gets
            // unlocked depends on the organisation shown.
            ASSERT_EQ(Edit("edtOrgID")->text(), c.shown);
        }
        // On another page the double-click changes nothing.
        page->Control_OrgInfo->setCurrentWidget(page->tabUnits);
        DoubleClickColumn();
        // The panels are still locked from the load, so a double-click that ignored the current
        // page would show here.
        EXPECT_FALSE(page->plOrgPara->isEnabled());
        page->Control_OrgInfo->setCurrentWidget(page->tabOrgs);
        DoubleClickColumn();
        EXPECT_EQ(page->plOrgPara_Admin->isEnabled(), c.admin);
        EXPECT_EQ(page->plOrgPara->isEnabled(), c.para);
    }
}

TEST_F(ParaOrgTest, ManagedOrganisationsAndWhereLaterPostsGo)
{
    ServeOrgs({{"O1", OrgRow("O1")}, {"O2", OrgRow("O2")}});
    ServeSql(
        "from Info_Org a",
        Json::array({{{"OrgID", "O1"}, {"OrgName", "本局"}, {"OrgFuncType", "2"}, {"ExpiringDate", ""}},
                     {{"OrgID", "O2"}, {"OrgName", "枪协"}, {"OrgFuncType", "10"}, {"ExpiringDate", "2027-06-30"}}}));
    OpenOrgPage(99);
    ASSERT_EQ(page->ListOrgs->count(), 2);
    EXPECT_EQ(page->ListOrgs->item(0)->text(), "本局");
    // An expiry date is added to the name in brackets; an empty one, as for O1, leaves the name
    // alone.
    EXPECT_EQ(page->ListOrgs->item(1)->text(), "枪协（2027-06-30到期）");
    EXPECT_EQ(page->ListOrgs->item(1)->data(ListDetailRole).toString(), "公开赛事类别");
    EXPECT_FALSE(page->ListOrgsPanel->Look->ButtonVisible());
    // This matches one whole statement, built from the own organisation's id and the level. The
    // joined searches elsewhere look for a fragment inside any statement.
    EXPECT_TRUE(SqlSent().contains(ParaReq::OrgListSql("O1", 99)));

    // Level 99 edits the parameter panel only.
    DoubleClickOrg(1);
    // Loading O2 locked the panels again, so the column must be double-clicked after the list and
    // not before.
    DoubleClickColumn();
    QLineEdit *age = Edit("edtMaxEnrollAge");
    Focus(age);
    // Without the selection the typed 17 would be added to the 18 already in the box.
    age->selectAll();
    TypeText(age, "17");
    QTest::keyClick(age, Qt::Key_Return);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // Editing another organisation does not change who is asking: "orgid" stays O1 and only
    // "paraorgid" becomes O2.
    EXPECT_EQ(Text(posts[0].decoded["orgid"]), "O1");
    EXPECT_EQ(Text(posts[0].decoded["paraorgid"]), "O2");

    // Level 98 lists none.
    page = std::make_unique<TFrmPara>();
    standIn->ClearRequests();
    OpenOrgPage(98);
    EXPECT_EQ(page->ListOrgs->count(), 0);
    EXPECT_FALSE(SqlSent().join('|').contains("from Info_Org a"));
}

TEST_F(ParaOrgTest, AddingAnOrganisation)
{
    ServeOrgs({{"O1", OrgRow("O1")}, {"AB7", OrgRow("AB7")}, {"77", OrgRow("77")}});
    dm->ServerHost = "127.0.0.1";
    for (const int power : {188, 199}) {
        SCOPED_TRACE(power);
        standIn->ClearRequests();
        // At level 199 the reply names 77 although 7 was typed, so the page can only show 77 if it
        // opens the id from the reply and not the one from the box.
        standIn->On("APP_Org_Set_Para", StandInReply::Rows(Json::array({{{"orgid", power == 188 ? "AB7" : "77"}}})));
        page = std::make_unique<TFrmPara>();
        OpenOrgPage(power);
        EXPECT_EQ(page->edtServerAddress->isEnabled(), power != 188);
        TypeText(page->edtNewOrgID, "7");
        TypeText(page->edtNewOrgName, "新机构");
        // Missing input sends nothing and asks nothing.
        QTest::mouseClick(page->btnAddOrg, Qt::LeftButton);
        // The short name is still empty here, so the click must stop before the question.
        EXPECT_TRUE(dialogs->questions.isEmpty());
        TypeText(page->edtNewOrgCode, "新");
        if (power == 199) {
            // Only level 199 can edit this box. It is emptied first so that the typed address does
            // not join what is already there.
            page->edtServerAddress->clear();
            TypeText(page->edtServerAddress, "10.1.1.1");
        }
        QTest::mouseClick(page->btnAddOrg, Qt::LeftButton); // answered No
        EXPECT_EQ(dialogs->questions, QStringList{"是否确定添加该赛事管理机构？"});
        EXPECT_TRUE(Posts().empty());
        // Opening the page has already queried the list and the pictures. Clearing now means the
        // counts below belong to the add alone.
        standIn->ClearRequests();
        dialogs->answers = {DialogService::Yes};
        QTest::mouseClick(page->btnAddOrg, Qt::LeftButton);
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), 1u);
        // At level 188 the own prefix goes before the number, so AB and 7 give AB7, and the server
        // is the client's own host. Level 199 sends the number and the address as typed.
        EXPECT_EQ(DumpJsonText(posts[0].decoded),
                  power == 188 ? R"({"orgid":"O1","staffid":"S1","functype":"9","neworgid":"AB7","orgname":"新机构",)"
                                 R"("shortname":"新","serverip":"127.0.0.1","paratype":"0","functionpass":"FP1"})"
                               : R"({"orgid":"O1","staffid":"S1","functype":"9","neworgid":"7","orgname":"新机构",)"
                                 R"("shortname":"新","serverip":"10.1.1.1","paratype":"0","functionpass":"FP1"})");
        EXPECT_EQ(Edit("edtOrgID")->text(), power == 188 ? "AB7" : "77");
        // Showing the new organisation reads its three pictures, one request each.
        EXPECT_EQ(RequestsOf("APP_Get_Org_Logo").size(), 3u);
        EXPECT_TRUE(SqlSent().join('|').contains("from Info_Org a"));
        // The inputs stay filled after an add. The refused add after the loop relies on this and
        // clicks again without typing.
        EXPECT_EQ(page->edtNewOrgName->text(), "新机构");
        // The question list is compared as a whole, so the next pass must start with an empty one.
        dialogs->questions.clear();
    }
    standIn->On("APP_Org_Set_Para", StandInReply::Code(-7, "机构代码已存在"));
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(page->btnAddOrg, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{"机构代码已存在"});
    EXPECT_EQ(Edit("edtOrgID")->text(), "77");
}

TEST_F(ParaOrgTest, AnAddWhoseReplyNamesNoOrganisationReloadsTheListAndKeepsThePage)
{
    ServeOrgs({{"O1", OrgRow("O1")}});
    // The reply succeeds but its row has no "orgid", so there is no organisation to open.
    standIn->On("APP_Org_Set_Para", StandInReply::Rows(Json::array({{{"msg", "OK"}}})));
    OpenOrgPage(199);
    TypeText(page->edtNewOrgID, "7");
    TypeText(page->edtNewOrgName, "新机构");
    TypeText(page->edtNewOrgCode, "新");
    // Drops the requests made while opening the page; otherwise its own load and pictures would
    // break the checks for no further reads.
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(page->btnAddOrg, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_TRUE(SqlSent().join('|').contains("from Info_Org a"));
    // No organisation without an id is read: the page still shows its own.
    EXPECT_EQ(Edit("edtOrgID")->text(), "O1");
    EXPECT_TRUE(RequestsOf("APP_Org_Get_Para").empty());
    EXPECT_TRUE(RequestsOf("APP_Get_Org_Logo").empty());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ParaOrgTest, PicturesAreSetReplacedAndDeleted)
{
    ServeOrgs({{"O1", OrgRow("O1")}});
    const QString png = work.filePath("logo.png");
    const QString jpeg = work.filePath("logo.JPG");
    WriteBytes(png, PictureBytes("PNG"));
    WriteBytes(jpeg, PictureBytes("JPG"));
    // Picture 2 is on the service; 1 and 3 are not.
    standIn->On("APP_Get_Org_Logo", [](const RecordedRequest &r) {
        const bool shown = r.suffixParts.last() == QLatin1String("2");
        return StandInReply::Rows(
            Json::array({{{"photo", shown ? ToUtf8(QString::fromLatin1(PictureBytes("PNG").toBase64())) : ""}}}));
    });
    standIn->On("APP_Org_Set_Logo", StandInReply::Result({{"Ret", "0"}}));
    OpenOrgPage(199);
    ASSERT_TRUE(page->imgOrg_Title->pixmap().isNull());
    ASSERT_FALSE(page->imgInterface_Title->pixmap().isNull());

    // Locked: nothing asks.
    DoubleClick(page->imgOrg_Title);
    DoubleClick(page->lbInterfaceTitle);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    DoubleClickColumn();
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes};
    // Files are handed out in the order the dialogs open. The upper-case JPG suits the first
    // picture but is refused for the second, which takes PNG only.
    dialogs->openFiles = {jpeg, jpeg, png};
    DoubleClick(page->imgOrg_Title);       // set, any picture
    DoubleClick(page->imgInterface_Title); // replace: JPEG refused
    DoubleClick(page->imgOrg_Logo);        // set: lower-case ".png" passes
    // The wording follows what the box holds: an empty one asks about setting a picture, a filled
    // one about replacing it.
    EXPECT_EQ(dialogs->questions,
              QStringList({"是否设置机构标题图片？", "是否更换客户端动画标题图片？", "是否设置客户端机构徽标图片？"}));
    ASSERT_EQ(dialogs->openRequests.size(), 3);
    EXPECT_EQ(dialogs->openRequests[0].startFilter, "All (*.gif *.png *.jpg *.jpeg *.bmp)");
    EXPECT_EQ(dialogs->openRequests[1].startFilter, "Portable Network Graphics (*.png)");
    EXPECT_EQ(dialogs->openRequests[0].filter, ParaReq::PictureFilter());
    EXPECT_EQ(Messages(), QStringList{"只支持PNG格式图片"});
    const auto uploads = RequestsOf("APP_Org_Set_Logo");
    // Three files were chosen but only two sent, because the JPEG for picture 2 was refused before
    // any request was made.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(Text(uploads[0].decoded["phototype"]), "1");
    EXPECT_EQ(Text(uploads[0].decoded["orgid"]), "O1");
    EXPECT_EQ(Text(uploads[1].decoded["phototype"]), "3");
    EXPECT_EQ(Text(uploads[1].decoded["filename"]), png);

    // A refused upload clears the picture, says why and shows what the service still holds.
    standIn->On("APP_Org_Set_Logo", StandInReply::Code(-6, "图片太大"));
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles = {png};
    dialogs->messages.clear();
    standIn->ClearRequests();
    DoubleClick(page->imgInterface_Title);
    EXPECT_EQ(Messages(), QStringList{"图片太大"});
    EXPECT_EQ(RequestsOf("APP_Get_Org_Logo").size(), 1u);
    EXPECT_FALSE(page->imgInterface_Title->pixmap().isNull());

    // Deleting: an empty picture does nothing; a refused delete keeps the picture.
    dialogs->questions.clear();
    dialogs->messages.clear();
    DoubleClick(page->lbOrgTitle);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    dialogs->answers = {DialogService::Yes};
    DoubleClick(page->lbInterfaceTitle);
    EXPECT_EQ(dialogs->questions, QStringList{"是否删除客户端动画标题图片？"});
    // The refusing reply from the upload step is still registered, so the delete fails with the
    // same text.
    EXPECT_EQ(Messages(), QStringList{"图片太大"});
    EXPECT_FALSE(page->imgInterface_Title->pixmap().isNull());
    standIn->On("APP_Org_Set_Logo", StandInReply::Result({{"Ret", "0"}}));
    dialogs->answers = {DialogService::Yes};
    DoubleClick(page->lbInterfaceTitle);
    EXPECT_TRUE(page->imgInterface_Title->pixmap().isNull());
    const auto deletes = RequestsOf("APP_Org_Set_Logo");
    ASSERT_FALSE(deletes.empty());
    // The list also holds the refused upload and the refused delete, so only the last entry is the
    // accepted delete. Deleting uses the same request as uploading, marked by functype "9".
    EXPECT_EQ(Text(deletes.back().decoded["functype"]), "9");
}
