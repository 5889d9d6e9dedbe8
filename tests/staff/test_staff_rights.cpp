// Commands on the record shown, its authorisation period and group, and its rights lists.
#include "StaffFixture.h"

#include "AppSettings.h"
#include "ListItemDelegate.h"
#include "StaffLinkedWidgets.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <functional>

namespace {

// Drops the first suffix part and joins the rest with slashes, so a request is compared from its
// user part on, for example "U1|S1/O1/S2/0". A request with no part after the first gives an empty
// text.
QString AnonPartOf(const RecordedRequest &r)
{
    return r.suffixParts.mid(1).join(QLatin1Char('/'));
}

// A choice made in the box's drop-down, which then closes.
void ChooseInPopup(QComboBox *box, int choice)
{
    // The index changes while the list is open and the list closes afterwards, because the group
    // box sends on that closing and not on the index change. The events are run before returning,
    // so callers can look at the requests at once.
    box->showPopup();
    box->setCurrentIndex(choice);
    box->hidePopup();
    QCoreApplication::processEvents();
}

} // namespace

class StaffRightsTest : public StaffPageTest
{
protected:
    // These values reappear in the expected requests: "O1/S9|FP1/S2/游泳" holds UserStaffID and
    // CurrentStaffID. They are set after the base SetUp, since the page is used here and must
    // exist by then.
    void SetUp() override
    {
        StaffPageTest::SetUp();
        page->Mode = 0;
        page->UserType = 22;
        page->UserStaffID = QStringLiteral("S9");
        page->CurrentStaffID = QStringLiteral("S2");
        page->CurrentUserID = QStringLiteral("U7");
        page->CurrentUnit = QStringLiteral("一中");
        page->CurrentUnitDeclare = QStringLiteral("一队");
        ServeCoachS2();
    }

    size_t RecordShows() const
    {
        size_t n = 0;
        for (const auto &r : RequestsOf("Interface_Staff_Function"))
            n += r.decoded.value("functype", "") != "0";
        return n;
    }

    // Gives an empty text when nothing was said, as last() must not be called on an empty list.
    QString LastMessage() const { return dialogs->messages.isEmpty() ? QString() : dialogs->messages.last(); }

    // The record display put these values back: the page's state as the user meets it.
    void Restore()
    {
        // CurrentUnitDeclare is left alone on purpose of the steps that use it: they depend on the
        // unit the page took over from the step before.
        page->CurrentStaffID = QStringLiteral("S2");
        page->CurrentUnit = QStringLiteral("一中");
        page->UserStaffID = QStringLiteral("S9");
    }
};

TEST_F(StaffRightsTest, LoadersAskAndShowTheirRows)
{
    // The two rows spell the field name in different case, and the check on row 1 below holds the
    // loader to reading both.
    Serve("APP_Get_Staff_Sports", Json::array({{{"sportname", "游泳"}}, {{"SPORTNAME", "田径"}}}));
    standIn->OnSql("Info_Unit_Declare",
                   StandInReply::Rows(Json::array({{{"fUnitName", "一中"}, {"fUnitName_Declare", "一中二队"}}})));
    standIn->OnSql("Info_Staff_Games",
                   StandInReply::Rows(Json::array({{{"GameID", "15"}, {"GameName", "市运会"}, {"EnrollYear", "2021"}},
                                                   {{"GameID", "9"}, {"GameName", ""}, {"EnrollYear", ""}}})));
    page->LoadStaffSports("S2");
    page->LoadUnitDeclareList("一中");
    page->LoadStaffGames("S2");
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_Get_Staff_Sports").back()), "O1/S2");
    ASSERT_EQ(page->SportsModel->rowCount(), 2);
    EXPECT_EQ(page->SportsModel->Row(1).text, "田径");
    QStringList sql;
    // The function pass is fetched through the same SQL interface, so statements naming it are
    // skipped. What remains is the declare unit query and then the games query, in the order the
    // loaders ran.
    for (const auto &r : RequestsOf("APP_Open_Sql"))
        if (!r.sql.contains("FunctionPass"))
            sql << r.sql;
    ASSERT_EQ(sql.size(), 2);
    // The doubled spaces belong to the expected text; contains() compares them exactly, so a
    // change in how the conditions are joined shows up here.
    EXPECT_TRUE(sql[0].contains("where OrgID='O1'  and fUnitName='一中'  order by fUnitName_Declare"))
        << sql[0].toStdString();
    EXPECT_TRUE(sql[1].contains("where a.OrgID='O1'  and a.StaffID='S2'  order by GameID DESC"))
        << sql[1].toStdString();
    EXPECT_EQ(page->UnitDeclareModel->Row(0).text, "一中二队");
    EXPECT_EQ(page->StaffGamesModel->Row(0).detail, "序号：15\t2021年");
    EXPECT_EQ(page->StaffGamesModel->Row(1).text, ""); // a right whose game is gone still shows
    // The row itself carries no button caption; the delegate supplies 删除 for it, as the next check
    // shows.
    EXPECT_EQ(page->ListSports->model()->index(0, 0).data(ListButtonRole).toString(), "");
    EXPECT_EQ(
        qobject_cast<ListItemDelegate *>(page->ListSports->itemDelegate())->ButtonCaption(page->SportsModel->index(0)),
        "删除");

    // A refused load empties the list, so no rows of an earlier load stay behind, and it does so
    // without a message.
    standIn->On("APP_Get_Staff_Sports", StandInReply::Code(-1, "失败"));
    page->LoadStaffSports("S2");
    EXPECT_EQ(page->SportsModel->rowCount(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(StaffRightsTest, SportGameAndUnitAreAddedByTheUserOnly)
{
    // The three add commands get empty successful replies. The sports list is served as well,
    // because a sport added makes the page read that list again.
    Serve("APP_Add_StaffSport", Json::array());
    Serve("APP_Add_StaffGame", Json::array());
    Serve("APP_Add_UnitDeclare", Json::array());
    Serve("APP_Get_Staff_Sports", Json::array());
    page->cmbStaffSports->addItems({"游泳", "田径"});
    // The items have the form name|number, and the whole text goes into the request: the second
    // one is sent as "省运会|16".
    page->cmbStaffGame->addItems({"市运会|15", "省运会|16"});
    // Filling and selecting by the page sends nothing.
    page->cmbStaffGame->setCurrentIndex(1);
    page->cmbStaffSports->setCurrentIndex(0);
    EXPECT_TRUE(RequestsOf("APP_Add_StaffGame").empty());
    EXPECT_TRUE(RequestsOf("APP_Add_StaffSport").empty());

    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand. The index passed is the one already current in the box.
    emit page->cmbStaffSports->activated(0);
    emit page->cmbStaffGame->activated(1);
    ASSERT_EQ(RequestsOf("APP_Add_StaffSport").size(), 1u);
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_Add_StaffSport")[0]), "O1/S9|FP1/S2/游泳");
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_Add_StaffGame")[0]), "O1/S9|FP1/S2/省运会|16");
    // The single read comes from the list being loaded again after the sport was added; the test
    // itself never calls the loader.
    EXPECT_EQ(RequestsOf("APP_Get_Staff_Sports").size(), 1u);

    // The declare unit: by Enter or the button; blanks or a record without unit send nothing.
    standIn->ClearRequests();
    page->edtUnitDeclare->setText("   ");
    page->edtUnitDeclareKeyUp(Qt::Key_Return);
    // Now the name is good and the unit is missing, the reverse of the blank name before. The
    // typed name has to stay in the field, as checked below.
    page->CurrentUnit.clear();
    page->edtUnitDeclare->setText("二队");
    page->btnAddUnitDeclareClick();
    EXPECT_TRUE(RequestsOf("APP_Add_UnitDeclare").empty());
    EXPECT_EQ(page->edtUnitDeclare->text(), "二队");
    // With unit and name both valid again, only the key can be the reason that Tab sends nothing.
    Restore();
    page->edtUnitDeclareKeyUp(Qt::Key_Tab);
    EXPECT_TRUE(RequestsOf("APP_Add_UnitDeclare").empty());
    page->DeclareComboUnit = "一中";
    // The event goes to the field itself, which also covers the way from the widget to the
    // handler. This is the keypad's Enter; the direct call above used Return.
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Enter, Qt::NoModifier);
    QCoreApplication::sendEvent(page->edtUnitDeclare, &enter);
    ASSERT_EQ(RequestsOf("APP_Add_UnitDeclare").size(), 1u);
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_Add_UnitDeclare")[0]), "O1/S9|FP1/一中/二队");
    // The requests were cleared before the blank entries, so this one display belongs to the
    // successful add.
    EXPECT_EQ(RecordShows(), 1u);
    EXPECT_TRUE(page->edtUnitDeclare->text().isEmpty());
    EXPECT_EQ(page->DeclareComboUnit, "一中"); // the record display filled the combo again
}

// Entering the box allows one change to be acted on. The steps run on one page and build on each
// other, so their order matters.
TEST_F(StaffRightsTest, DeclareUnitIsSetOncePerEntryAndCleared)
{
    Serve("APP_Staff_Set_UnitDeclare", Json::array());
    page->cmbUnitDeclare->addItems({"一队", "二队"});
    page->cmbUnitDeclare->setCurrentIndex(0); // by the page: nothing
    // The index does change here, but cmbUnitDeclareEnter has not been called, so the page takes
    // it as its own doing and asks nothing.
    page->cmbUnitDeclare->setCurrentIndex(1);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    struct Step
    {
        // Index to choose, or -1 to clear the unit by a double click.
        int choose;
        // Reply to the question: 6 lets the command go on, 7 stops it.
        int answer;
        // nullptr when no question may appear.
        const char *question;
        const char *sentPart; // nullptr: nothing sent
        // False in every step: setting or clearing the declare unit does not display the record
        // again.
        bool recordShown;
    };
    // Index 0 is silent in the first step, as 一队 is the record's unit. In the fourth it asks and
    // sends, because the third step made 二队 the record's unit. Clearing sends the same request
    // with an empty last part, "O1/S9|FP1/S2/".
    const Step steps[] = {
        {0, 6, nullptr, nullptr, false}, // the record's own unit
        // 否: the box goes back to the record's unit; the record is not read again over the page.
        {1, 7, "继续操作会重新设置该操作用户的二级申报单位！\n\n是否继续操作？", nullptr, false},
        {1, 6, "继续操作会重新设置该操作用户的二级申报单位！\n\n是否继续操作？", "O1/S9|FP1/S2/二队", false},
        {0, 6, "继续操作会重新设置该操作用户的二级申报单位！\n\n是否继续操作？", "O1/S9|FP1/S2/一队", false},
        {-1, 6, "继续操作会清除该操作用户的二级申报单位设置！\n\n是否继续操作？", "O1/S9|FP1/S2/", false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.choose);
        {
            // setCurrentIndex signals nothing when the index stays the same, so the box is first
            // moved to the other item: to 1 before choosing 0, otherwise to 0. The blocker keeps
            // the page from seeing this move.
            const QSignalBlocker quiet(page->cmbUnitDeclare);
            page->cmbUnitDeclare->setCurrentIndex(s.choose == 0 ? 1 : 0);
        }
        Restore();
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {s.answer};
        page->cmbUnitDeclareEnter();
        if (s.choose < 0)
            page->cmbUnitDeclareDblClick();
        else
            page->cmbUnitDeclare->setCurrentIndex(s.choose);
        // value(0) gives an empty text when nothing was asked, which matches the steps whose
        // question is nullptr.
        EXPECT_EQ(dialogs->questions.value(0), s.question ? QString::fromUtf8(s.question) : QString());
        const auto sent = RequestsOf("APP_Staff_Set_UnitDeclare");
        ASSERT_EQ(sent.size(), s.sentPart ? 1u : 0u);
        if (s.sentPart) {
            EXPECT_EQ(UrlPartOf(sent[0]), s.sentPart);
        }
        EXPECT_EQ(RecordShows(), s.recordShown ? 1u : 0u);
        // A refusal must leave the box showing the unit that the page still holds for the record.
        if (!s.sentPart && s.question) {
            EXPECT_EQ(page->cmbUnitDeclare->currentText(), page->CurrentUnitDeclare);
        }
        // A second change without entering again sends nothing.
        standIn->ClearRequests();
        page->cmbUnitDeclare->setCurrentIndex(1);
        EXPECT_TRUE(RequestsOf("APP_Staff_Set_UnitDeclare").empty());
    }
}

// One delete menu serves three lists. The list's button handler decides which one the menu item
// acts on, through DeleteListTag.
TEST_F(StaffRightsTest, DeleteListEntriesByTag)
{
    Serve("APP_Get_Staff_Sports", Json::array({{{"sportname", "游泳"}}}));
    standIn->OnSql("Info_Unit_Declare",
                   StandInReply::Rows(Json::array({{{"fUnitName", "一中"}, {"fUnitName_Declare", "一中二队"}}})));
    standIn->OnSql("Info_Staff_Games", StandInReply::Rows(Json::array(
                                           {{{"GameID", "15"}, {"GameName", "市运会"}, {"EnrollYear", "2021"}}})));
    for (const char *name : {"APP_Delete_StaffSport", "APP_Delete_UnitDeclare", "APP_Delete_StaffGame"})
        Serve(name, Json::array());
    // Pointers to members let one loop drive the three lists: the handler that opens the menu, the
    // list it belongs to, and the request, URL part and question expected for it.
    struct Case
    {
        void (TFrmStaff::*button)(const QPoint &);
        QListView *TFrmStaff::*list;
        const char *request;
        const char *part;
        const char *question;
    };
    // The sport and game deletions name the person S2, while the declare unit deletion names the
    // unit 一中, since that list belongs to a unit and not to a person.
    const Case cases[] = {
        {&TFrmStaff::ListSportsButtonClick, &TFrmStaff::ListSports, "APP_Delete_StaffSport", "O1/S9|FP1/S2/游泳",
         "继续操作将删除该用户设置的项目记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
        {&TFrmStaff::ListResultButtonClick, &TFrmStaff::ListResult, "APP_Delete_UnitDeclare", "O1/S9|FP1/一中/一中二队",
         "继续操作将删除该二级申报单位记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
        {&TFrmStaff::ListStaffGamesButtonClick, &TFrmStaff::ListStaffGames, "APP_Delete_StaffGame",
         "O1/S9|FP1/S2/市运会|15",
         "继续操作将删除该用户设置的赛事权限记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        // Each round loads all three lists again, so every list has a row to delete and none is
        // selected at the start.
        page->LoadStaffSports("S2");
        page->LoadUnitDeclareList("一中");
        page->LoadStaffGames("S2");
        standIn->ClearRequests();
        dialogs->questions.clear();
        (page.get()->*c.button)(QPoint(10, 10));
        // The button handler opens the menu; it is hidden so that no popup stays open while the
        // item is triggered by code.
        page->pmDeleteList->hide();
        // Nothing selected in the tag's list: nothing happens.
        page->mDeleteListItem->trigger();
        EXPECT_TRUE(dialogs->questions.isEmpty());
        QListView *list = page.get()->*c.list;
        list->setCurrentIndex(list->model()->index(0, 0));
        // The refusal comes first and the row stays selected, so the second call can delete the
        // same row.
        dialogs->answers = {7};
        page->mDeleteListItemClick();
        EXPECT_EQ(dialogs->questions.value(0), QString::fromUtf8(c.question));
        EXPECT_TRUE(RequestsOf(c.request).empty());
        dialogs->answers = {6};
        // Set to a known value so that the check at the end of the round can tell whether the
        // deletion emptied it.
        page->DeclareComboUnit = "一中";
        page->mDeleteListItemClick();
        ASSERT_EQ(RequestsOf(c.request).size(), 1u);
        EXPECT_EQ(UrlPartOf(RequestsOf(c.request)[0]), c.part);
        EXPECT_EQ(SelectedRow(list), -1); // reloaded
        // Only deleting a declare unit empties DeclareComboUnit; after a sport or a game it keeps
        // 一中.
        EXPECT_EQ(page->DeclareComboUnit.isEmpty(), c.list == &TFrmStaff::ListResult);
    }
    // A tag that belongs to no list does nothing. The two questions counted are those of the last
    // round, one refused and one accepted, as the list of questions is cleared at the start of
    // each round.
    page->DeleteListTag = 99;
    page->mDeleteListItemClick();
    EXPECT_EQ(dialogs->questions.size(), 2);
}

TEST_F(StaffRightsTest, GroupIndexAndAuthorisationPeriod)
{
    Serve("APP_Staff_GroupNo", Json::array());
    // The drop-down closing by a choice sends; closing because the combo was disabled does not.
    for (int choice : {-1, 0, 3})
        ChooseInPopup(page->cmbStaff_GroupNo, choice);
    // Disabling the box also closes its list, so this must not be taken for a choice; the count
    // below stays at two.
    page->cmbStaff_GroupNo->setEnabled(false);
    page->cmbStaff_GroupNo->setEnabled(true);
    const auto groups = RequestsOf("APP_Staff_GroupNo");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(AnonPartOf(groups[0]), "U1|S1/O1/S2/0");
    EXPECT_EQ(AnonPartOf(groups[1]), "U1|S1/O1/S2/3");

    // The service refuses, and its text must reach the user as the message. The time written into
    // the field stays there all the same.
    standIn->On("APP_Staff_Modify", StandInReply::Code(-5, "无权修改"));
    // The page takes the time from Clock, so a fixed one makes the filled-in text exact.
    page->Clock = [] { return QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7)); };
    // The blanks around the date are cut off before sending, but its form is not changed:
    // "2021-3-3" goes out without padded zeros.
    page->edtEndTime_Impower->setText(" 2021-3-3 ");
    page->edtStartTime_ImpowerDblClick();
    EXPECT_EQ(page->edtStartTime_Impower->text(), "2021-03-03 09:05:07");
    EXPECT_EQ(LastMessage(), "无权修改");
    auto sent = RequestsOf("APP_Staff_Modify");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(UrlPartOf(sent[0]), "S1");
    // The whole JSON text is compared, key order included. Both times are sent although only the
    // start was double-clicked.
    EXPECT_EQ(DumpJsonText(sent[0].decoded),
              R"({"orgid":"O1","mstaffid":"S1","staffid":"S2","functionpass":"FP1",)"
              R"("impowerstarttime":"2021-03-03 09:05:07","impowerendtime":"2021-3-3"})");

    // The end time is filled in as four hours after the clock. 23:30 on 31 December therefore
    // passes midnight and the year, giving 03:30 on 1 January 2022.
    page->Clock = [] { return QDateTime(QDate(2021, 12, 31), QTime(23, 30, 0)); };
    page->edtEndTime_ImpowerDblClick();
    EXPECT_EQ(page->edtEndTime_Impower->text(), "2022-01-01 03:30:00");

    standIn->ClearRequests();
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_A), int(Qt::Key_Escape)})
        page->edtEndTime_ImpowerKeyUp(key);
    EXPECT_TRUE(RequestsOf("APP_Staff_Modify").empty());
    // An emptied start is a valid entry and is sent as an empty text. The default "?" in the check
    // below tells an empty value from a missing key.
    page->edtStartTime_Impower->clear();
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(page->edtStartTime_Impower, &enter);
    sent = RequestsOf("APP_Staff_Modify");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded.value("impowerstarttime", "?"), "");
    EXPECT_EQ(sent[0].decoded.value("impowerendtime", ""), "2022-01-01 03:30:00");
}

// The record unlocked: a period, a group, a sport or a game sent from within it is the service's
// then, and letting the record go asks nothing about it; a field typed beside them still counts.
TEST_F(StaffRightsTest, WhatARightsCommandSentIsNothingToAskAbout)
{
    Serve("APP_Staff_GroupNo", Json::array());
    for (const char *write : {"APP_Staff_Modify", "APP_Add_StaffSport", "APP_Add_StaffGame"})
        standIn->On(write, StandInReply::Code(0));
    page->cmbStaffSports->addItems({"游泳", "田径"});
    page->cmbStaffGame->addItems({"市运会|15", "省运会|16"});
    // These two boxes act on activated, so the signal is emitted after the index is set.
    const auto choose = [](QComboBox *combo) {
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    };
    const struct
    {
        // Only a label for the trace; act does the work.
        const char *command;
        std::function<void()> act;
    } commands[] = {
        {"授权操作开始时间: double click", [&] { page->edtStartTime_ImpowerDblClick(); }},
        {"授权操作截止时间: double click", [&] { page->edtEndTime_ImpowerDblClick(); }},
        {"职能分组: a group chosen", [&] { ChooseInPopup(page->cmbStaff_GroupNo, 2); }},
        {"用户项目权限: a sport chosen", [&] { choose(page->cmbStaffSports); }},
        {"用户赛事权限: a game chosen", [&] { choose(page->cmbStaffGame); }},
    };
    page->ModifyingRecord = true;
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command);
        // Takes the fields as they stand for the saved state, so nothing left over from the
        // command before counts as an edit.
        page->Entries.Saved(page->plCoach_Info);
        standIn->ClearRequests();
        dialogs->messages.clear();
        c.act();
        // Without a request, the check that nothing counts as edited would prove nothing about
        // sending.
        EXPECT_FALSE(standIn->Requests().empty());
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'\n').toStdString();
        EXPECT_FALSE(page->Entries.Edited(page->plCoach_Info));
        // Adding a character makes the text differ from the saved state in every round, whatever
        // the field held before.
        page->edtMajor->setText(page->edtMajor->text() + QStringLiteral("9"));
        EXPECT_TRUE(page->Entries.Edited(page->plCoach_Info)) << "typed beside it";
    }
}

TEST_F(StaffRightsTest, RecordCommands)
{
    Serve("APP_Coach_Enroll_Declare", Json::array());
    Serve("APP_Coach_Enroll_Undo", Json::array());
    Serve("APP_School_User_Cancel", Json::array());
    // The data module gets an organisation other than the fixture's, so the A1 in the expected
    // requests shows that these commands read it from there.
    dm->UserID = "u7";
    dm->StaffID = "S9";
    dm->OrgID = "A1";
    // The commands display the record again, so S2 is served with its login account, which the
    // reset further down needs.
    ServeStaff(Json::array(), {{"S2", {{"staffid", "S2"}, {"name", "张三"}, {"userid", "U7"}}}});

    page->btnDeclareClick();
    page->btnDeclareCancelClick();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(AnonPartOf(RequestsOf("APP_Coach_Enroll_Declare").back()), "u7|S9/A1/S2");
    EXPECT_EQ(AnonPartOf(RequestsOf("APP_Coach_Enroll_Undo").back()), "u7|S9/A1/S2");
    // One display for each of the two commands.
    EXPECT_EQ(RecordShows(), 2u);

    standIn->ClearRequests();
    // One refusal for each of the two questions that follow.
    dialogs->answers = {7, 7};
    page->btnSchoolCancelClick();
    page->btnInitPasswordClick();
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(dialogs->questions[1], "继续操作会将用户U7的登录密码重置为随机密码！\n\n"
                                     "密码重置以后该用户下次登录必须修改密码，请谨慎操作！\n\n是否继续操作？");
    EXPECT_TRUE(RequestsOf("APP_School_User_Cancel").empty());
    EXPECT_TRUE(RequestsOf("APP_User_Init_Password").empty());

    dialogs->answers = {6};
    page->btnSchoolCancelClick();
    // The person comes before the user and the pass here, unlike in the list commands, where the
    // person follows them.
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_School_User_Cancel").back()), "A1/S2/S9|FP1");
    EXPECT_EQ(RecordShows(), 1u);

    // The reset goes to the central host with the administrator account of the settings file.
    auto &settings = AppSettings::Instance();
    settings.SetValue("Admin", "ResetAdminUserID", "adm_t");
    settings.SetValue("Admin", "ResetAdminPassword", "pw_t");
    // The new password comes from the reply and is shown in the message; the request only asks for
    // a random one.
    standIn->On("APP_User_Init_Password", StandInReply::Rows(Json::array({{{"newpassword", "Xy12ab"}}})));
    standIn->ClearRequests();
    dialogs->answers = {6};
    page->btnInitPasswordClick();
    const auto resets = RequestsOf("APP_User_Init_Password");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(DumpJsonText(resets[0].decoded),
              R"({"orgid":"A1","staffid":"S2","userid":"U7","usermobile":"","username":"","adminuserid":"adm_t",)"
              R"("adminpassword":"pw_t","randpassword":"1","functionpass":"FP1"})");
    EXPECT_FALSE(resets[0].suffixParts.contains("u7")); // the central service's form, without the user id
    EXPECT_EQ(LastMessage(), "【U7】密码已重置为:Xy12ab\n该用户下次登录必须修改密码！");
    // A reset does not display the record again.
    EXPECT_EQ(RecordShows(), 0u);
    // With no password set for the administrator account, the reset is given up with a message.
    // The count stays at one, which is the request sent before.
    settings.SetValue("Admin", "ResetAdminPassword", "");
    dialogs->answers = {6};
    page->btnInitPasswordClick();
    EXPECT_EQ(RequestsOf("APP_User_Init_Password").size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith("没有设置重置密码的管理账号"));

    // No record, or no login account for the reset: nothing is asked or sent.
    standIn->ClearRequests();
    dialogs->questions.clear();
    // At first only the login account is missing while S2 is still shown, and the reset alone must
    // stay silent. After that the person is cleared too, and all four buttons are tried.
    page->CurrentUserID.clear();
    page->btnInitPasswordClick();
    page->CurrentStaffID.clear();
    for (auto handler : {&TFrmStaff::btnDeclareClick, &TFrmStaff::btnDeclareCancelClick,
                         &TFrmStaff::btnSchoolCancelClick, &TFrmStaff::btnInitPasswordClick})
        (page.get()->*handler)();
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // A double click on this box takes its choice away.
    page->cmbSport_Staff->addItems({"游泳"});
    page->cmbSport_Staff->setCurrentIndex(0);
    page->cmbSport_StaffDblClick();
    EXPECT_EQ(page->cmbSport_Staff->currentIndex(), -1);
}

// The commands on the person shown, with nobody shown (a new context, a new record, a deleted or
// unread record) while the lists and boxes still offer something: each says what it needs and sends
// nothing, not even for the function pass; the buttons the record display alone shows stay silent.
TEST_F(StaffRightsTest, PersonCommandsSendNothingWithoutAPersonShown)
{
    Serve("APP_Get_Staff_Sports", Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}}));
    standIn->OnSql("Info_Unit_Declare",
                   StandInReply::Rows(Json::array({{{"fUnitName", "一中"}, {"fUnitName_Declare", "一中二队"}}})));
    standIn->OnSql("Info_Staff_Games", StandInReply::Rows(Json::array(
                                           {{{"GameID", "15"}, {"GameName", "市运会"}, {"EnrollYear", "2021"}}})));
    // Builds an action to run later. The inner lambda copies list and button, as the parameters of
    // the outer call are gone by the time the action runs.
    const auto chooseRowAndDelete = [this](QListView *TFrmStaff::*list, void (TFrmStaff::*button)(const QPoint &)) {
        return [this, list, button] {
            QListView *view = page.get()->*list;
            // Picks the second row where there is one: 1 % 2 is row 1 for the sports, 1 % 1 is row
            // 0 for the lists with a single row. The list must not be empty, or the remainder
            // divides by zero.
            view->setCurrentIndex(view->model()->index(1 % view->model()->rowCount(), 0));
            (page.get()->*button)(QPoint(10, 10));
            page->pmDeleteList->hide();
            dialogs->answers = {6};
            page->mDeleteListItem->trigger();
        };
    };
    const auto choose = [](QComboBox *TFrmStaff::*box, TFrmStaff *p) {
        QComboBox *combo = p->*box;
        combo->setCurrentIndex(0);
        emit combo->activated(0);
    };
    const struct
    {
        const char *command;
        std::function<void()> act;
        // True when the command must name what it needs; false for the buttons that stay silent.
        bool says;
    } commands[] = {
        {"用户项目权限: a sport chosen", [&] { choose(&TFrmStaff::cmbStaffSports, page.get()); }, true},
        {"用户项目权限: 删除", chooseRowAndDelete(&TFrmStaff::ListSports, &TFrmStaff::ListSportsButtonClick), true},
        {"用户赛事权限: a game chosen", [&] { choose(&TFrmStaff::cmbStaffGame, page.get()); }, true},
        {"用户赛事权限: 删除", chooseRowAndDelete(&TFrmStaff::ListStaffGames, &TFrmStaff::ListStaffGamesButtonClick),
         true},
        {"二级申报单位设置: 删除", chooseRowAndDelete(&TFrmStaff::ListResult, &TFrmStaff::ListResultButtonClick), true},
        {"二级申报单位设置: a name and Enter",
         [&] {
             page->edtUnitDeclare->setText("二队");
             QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(page->edtUnitDeclare, &enter);
         },
         true},
        {"二级申报单位: another chosen",
         [&] {
             // Entering first makes the next change count as the user's, so it is the missing
             // person that stops it.
             page->cmbUnitDeclareEnter();
             page->cmbUnitDeclare->setCurrentIndex(1);
         },
         true},
        {"职能分组: a group chosen", [&] { ChooseInPopup(page->cmbStaff_GroupNo, 2); }, true},
        {"授权操作开始时间: double click", [&] { page->edtStartTime_ImpowerDblClick(); }, true},
        {"授权操作截止时间: double click", [&] { page->edtEndTime_ImpowerDblClick(); }, true},
        {"授权操作截止时间: Enter", [&] { page->edtEndTime_ImpowerKeyUp(Qt::Key_Return); }, true},
        {"选择图片类别: a title chosen", [&] { choose(&TFrmStaff::cmbPhotoTitles, page.get()); }, true},
        {"照片登记", [&] { page->btnPhotoTakeClick(); }, true},
        {"注册申报", [&] { page->btnDeclareClick(); }, false},
        {"取消申报", [&] { page->btnDeclareCancelClick(); }, false},
        {"解除体校关联", [&] { page->btnSchoolCancelClick(); }, false},
        {"重置密码", [&] { page->btnInitPasswordClick(); }, false},
    };
    page->cmbStaffSports->addItems({"游泳", "田径"});
    page->cmbStaffGame->addItems({"市运会|15", "省运会|16"});
    page->cmbUnitDeclare->addItems({"一队", "二队"});
    page->cmbPhotoTitles->addItem("证件照");
    page->PhotoIDs = QStringList{"1"};
    // The same commands run twice, because the message depends on AddingRecord: save the new
    // record first, or choose a person first.
    for (const bool adding : {false, true}) {
        for (const auto &c : commands) {
            SCOPED_TRACE(std::string(c.command) + (adding ? ", a new record open" : ""));
            // The lists are filled by explicit keys before the person is cleared, so there are
            // rows to act on. The requests are cleared after that, which keeps the loaders' own
            // out of the check.
            page->LoadStaffSports("S2");
            page->LoadUnitDeclareList("一中");
            page->LoadStaffGames("S2");
            page->CurrentStaffID.clear();
            page->AddingRecord = adding;
            standIn->ClearRequests();
            dialogs->messages.clear();
            dialogs->questions.clear();
            c.act();
            EXPECT_TRUE(standIn->Requests().empty()) << Interfaces().join(u',').toStdString();
            EXPECT_TRUE(dialogs->questions.isEmpty());
            const QString needed =
                adding ? QStringLiteral("未保存新添加的资料，请先保存！") : QStringLiteral("请先选择人员！");
            // The lists are compared whole, so a second message would fail as well as a missing
            // one.
            EXPECT_EQ(dialogs->messages, c.says ? QStringList{needed} : QStringList());
        }
    }
    // The boxes show no choice made for nobody.
    EXPECT_EQ(page->cmbStaffSports->currentIndex(), -1);
    EXPECT_EQ(page->cmbStaffGame->currentIndex(), -1);
    EXPECT_EQ(page->cmbStaff_GroupNo->currentIndex(), -1);
    EXPECT_EQ(page->cmbPhotoTitles->currentIndex(), -1);
}
