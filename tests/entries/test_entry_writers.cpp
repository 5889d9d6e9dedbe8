// The entry page's writes against the service stand-in: the kind and join commands, the
// pairing panel, the save, cancelling, the message entry, the details and the results.
#include "EntryPageFixture.h"
#include "ListRowClicks.h"
#include "Meanwhile.h"
#include "UserDoubleClick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Delivers the event straight to the widget instead of moving the real focus, so the focus
// handlers run even while the page is not shown, and QApplication::focusWidget() stays as it was.
// sendEvent returns after the handler has run, so the event can live on the stack.
void SendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// Entered and leaves again, as a user tabbing through.
void Visit(QWidget *widget)
{
    SendFocus(widget, QEvent::FocusIn);
    SendFocus(widget, QEvent::FocusOut);
}

} // namespace

// Starts each test with athlete A1 chosen and row 1, event E2, current in the event list. The
// replies set here stay in force until a test sets another for the same call, so one reply can
// answer a whole loop of commands.
class EntryWriteTest : public ChosenAthleteTest
{
protected:
    void SetUp() override
    {
        ChosenAthleteTest::SetUp();
        ServeEntry(5, StandInReply::Rows(Json::array({{{"entryid", "88"}, {"entryno", "4"}}})));
        standIn->On(QStringLiteral("APP_Get_Entry_EventInfo"),
                    StandInReply::Rows(Json::array({EventRow("E2", "1", {{"entryid", "88"}})})));
        standIn->On(QStringLiteral("APP_Get_Entry_Athlete_Result"), StandInReply::Rows(Json::array()));
        Choose(0);
        ChooseRow(1);
    }

    void ChooseRow(int row)
    {
        // Moving the current row emits no itemClicked, so the click handler is called by hand. The
        // row must exist, since item() gives null outside the list.
        page->ListEntry->setCurrentRow(row);
        page->ListEntryItemClick(page->ListEntry->item(row));
    }

    // What the stand-in received since the last clear, the SQL calls named by their table.
    QStringList Received() const
    {
        QStringList names = Names(standIn->Requests());
        const auto requests = standIn->Requests();
        // The tree's SQL calls get their own name before the plain SQL calls are dropped, so they
        // alone survive the removal. Removing first would also shift the names, and index i would
        // no longer match the same request.
        for (int i = 0; i < names.size(); ++i)
            if (requests[size_t(i)].sql.contains(QStringLiteral("Entry_Game_Event_Athletes")))
                names[i] = QStringLiteral("tree");
        names.removeAll(QStringLiteral("APP_Open_Sql"));
        return names;
    }
};

TEST_F(EntryWriteTest, KindAndJoinCommandsShareOneBodyAndRefresh)
{
    // One row for each way to enter: the slot to call, the EnablePrepare setting, and the four
    // values expected in the request. EnablePrepare matters to the non-quota command, which sends
    // 2 with it off and 7 with it on.
    struct Case
    {
        void (TFrmEntry::*command)();
        int enablePrepare;
        const char *reserved, *team, *nonQuota, *entryId;
    };
    const Case cases[] = {
        {&TFrmEntry::mEntryNewClick, 0, "0", "0", "0", "-1"},
        {&TFrmEntry::mEntryTeamClick, 0, "0", "1", "0", "-1"},
        {&TFrmEntry::mEntryNonquotaClick, 0, "0", "0", "2", "-1"},
        {&TFrmEntry::mEntryNonquotaClick, 1, "0", "0", "7", "-1"},
        {&TFrmEntry::mEntrySpecialClick, 0, "0", "0", "4", "-1"},
        {&TFrmEntry::mEntrySubstituteClick, 0, "0", "0", "5", "-1"},
        {&TFrmEntry::mEntryNationalRankClick, 0, "0", "0", "6", "-1"},
        {&TFrmEntry::mPairingEntryClick, 0, "0", "0", "0", "77"},
        {&TFrmEntry::mPairingReserveClick, 0, "1", "0", "0", "77"},
    };
    for (const Case &c : cases) {
        ChooseRow(1);
        // 77 stands for an entry picked earlier. The joins must send it, while the kind commands
        // must ignore it and send -1, so one value tells the two groups apart.
        page->EntryId = 77;
        page->EnablePrepare = c.enablePrepare;
        const int count = page->EnteredEventCount;
        // Cleared after ChooseRow, so the calls made by choosing the row are not taken for part of
        // the command's refresh.
        standIn->ClearRequests();
        (page.get()->*c.command)();
        ASSERT_EQ(Sent(5).size(), 1u) << c.nonQuota << c.entryId;
        const Json sent = Sent(5)[0];
        // The complete key list is compared, so a key added, dropped or renamed in the shared body
        // fails for each command that uses it.
        EXPECT_EQ(KeysOf(sent), QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "gameid", "sportid",
                                             "eventid", "athleteid", "delegationid", "partnerno", "partnername", "result",
                                             "result2", "result3", "result4", "result5", "rankno", "isreserved",
                                             "isteammember", "isnonquota", "entryid", "testmode"}));
        EXPECT_EQ(Text(sent["sportid"]) + Text(sent["eventid"]) + Text(sent["athleteid"]) + Text(sent["delegationid"]),
                  QStringLiteral("TJE2A1D1"));
        EXPECT_EQ(Text(sent["isreserved"]), QLatin1String(c.reserved));
        EXPECT_EQ(Text(sent["isteammember"]), QLatin1String(c.team));
        EXPECT_EQ(Text(sent["isnonquota"]), QLatin1String(c.nonQuota));
        EXPECT_EQ(Text(sent["entryid"]), QLatin1String(c.entryId));
        // The refresh: the row re-read, its results, and the tree forced although the group is the same.
        EXPECT_EQ(Received(), QStringList({"ft5", "APP_Get_Entry_EventInfo", "APP_Get_Entry_Athlete_Result", "tree"}));
        // 77 gives way to the id in the service's answers; the entry reply and the re-read row
        // both say 88.
        EXPECT_EQ(page->EntryId, 88);
        // The count goes up by one on every pass, although the row has been marked as entered
        // since the first. It is therefore stepped on success and not recounted from the list.
        EXPECT_EQ(page->EnteredEventCount, count + 1);
        // The label says the new count at once, not once the athlete is loaded again.
        EXPECT_TRUE(page->lbEntryCounts->text().endsWith(QStringLiteral("/已报：%1 项").arg(count + 1)))
            << page->lbEntryCounts->text().toStdString();
        EXPECT_EQ(ItemValue(page->ListEntry->item(1), QStringLiteral("entryflag")), QStringLiteral("1"));
        EXPECT_TRUE(dialogs->messages.isEmpty());
    }
    // A kind command leaves the delegation chooser as it was.
    page->Layout_Delegation->show();
    page->mEntryNewClick();
    EXPECT_FALSE(page->Layout_Delegation->isHidden());
}

// Calls each command with something missing and expects one message and no request. The game is
// checked before the delegation: the delete case lacks both and still gets the game message. An id
// of XX is turned away like an empty one as long as no team has been picked.
TEST_F(EntryWriteTest, CommandGuardsAndFailures)
{
    struct Case
    {
        void (TFrmEntry::*command)();
        int gameId;
        const char *delegation, *message;
    };
    const Case cases[] = {
        {&TFrmEntry::mEntryNewClick, 0, "D1", "赛事信息不明确，报名！"},
        {&TFrmEntry::mEntryPairClick, 0, "D1", "赛事信息不明确，无法报名！"},
        {&TFrmEntry::mEntryReservedClick, 0, "D1", "赛事信息不明确，报名！"},
        {&TFrmEntry::mPairingEntryClick, 0, "D1", "赛事信息不明确，报名！"},
        {&TFrmEntry::btnSaveEntryClick, 0, "D1", "赛事信息不明确，报名！"},
        {&TFrmEntry::mEntryDeleteClick, 0, "", "赛事信息不明确，报名！"},
        {&TFrmEntry::mEntrySpecialClick, 1001, "", "请先选择报名队伍！"},
        {&TFrmEntry::mEntryPairClick, 1001, "XX", "请先选择报名队伍！"},
        {&TFrmEntry::mPairingReserveClick, 1001, "XX", "请先选择报名队伍！"},
        {&TFrmEntry::btnSaveEntryClick, 1001, "XX", "请先选择报名队伍！"},
    };
    for (const Case &c : cases) {
        page->GameId = c.gameId;
        page->DelegationId = QLatin1String(c.delegation);
        // The panel is opened and the list locked by hand before each command, so that a command
        // which closes the panel can be told from one that leaves it alone.
        page->Layout_PairingList->show();
        page->ListEntry->setEnabled(false);
        dialogs->messages.clear();
        standIn->ClearRequests();
        (page.get()->*c.command)();
        EXPECT_EQ(dialogs->messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(standIn->RequestCount(), 0u) << c.message;
        // Only the joins close the pairing panel on their way out.
        const bool joins = c.command == &TFrmEntry::mPairingEntryClick || c.command == &TFrmEntry::mPairingReserveClick;
        EXPECT_EQ(page->Layout_PairingList->isHidden(), joins) << c.message;
        EXPECT_EQ(page->ListEntry->isEnabled(), joins) << c.message;
    }
    page->GameId = 1001;

    // An athlete of no fixed delegation enters for the one chosen.
    page->DelegationIds = QStringList({"T1", "T2"});
    page->cmbDelegation->addItems({QStringLiteral("一队"), QStringLiteral("二队")});
    page->cmbDelegation->setCurrentIndex(1);
    page->mEntryNewClick();
    ASSERT_EQ(Sent(5).size(), 1u);
    EXPECT_EQ(Text(Sent(5)[0]["delegationid"]), QStringLiteral("T2"));

    // A refused entry only shows the service's message.
    ServeEntry(5, StandInReply::Code(-7, QStringLiteral("名额已满")));
    // Choosing the row again gives a settled entry id and count to compare with. After the refusal
    // both must be unchanged, and ft5 must be the sole request, which shows that the refresh runs
    // only after a success.
    ChooseRow(1);
    const int count = page->EnteredEventCount;
    const int entryId = page->EntryId;
    standIn->ClearRequests();
    dialogs->messages.clear();
    page->mEntryTeamClick();
    EXPECT_EQ(dialogs->messages, QStringList({"名额已满"}));
    EXPECT_EQ(Received(), QStringList({"ft5"}));
    EXPECT_EQ(page->EntryId, entryId);
    EXPECT_EQ(page->EnteredEventCount, count);
}

// Takes the pairing panel through its whole life: opened for a normal and for a reserve entry,
// left by a join that succeeds and one that fails, opened with nothing to join, and not opened
// when the query fails. The three lists are locked while the panel is open, so every way out must
// unlock them again.
TEST_F(EntryWriteTest, PairingPanel)
{
    standIn->On(QStringLiteral("APP_Get_Entry_Pairing"),
                StandInReply::Rows(Json::array({{{"athletes", "张三"}, {"entryname", "一队A"}, {"entryid", "301"}},
                                                {{"athletes", "李四;王五"}, {"entryname", "一队B"}, {"entryid", "302"}}})));
    const int count = page->EnteredEventCount;
    page->Layout_Entry->show();
    page->mEntryPairClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Get_Entry_Pairing"));
    ASSERT_EQ(sent.size(), 1u);
    // The first two parts are left out of the check. The rest are positional, so their order
    // counts as much as their values.
    EXPECT_EQ(sent[0].suffixParts.mid(2), QStringList({"O1", "1001", "TJ", "D1", "A1", "E2", "0"}));
    // The command that opens the panel decides which join is enabled: the pair command allows the
    // normal one, the reserved command further down allows the reserve one, never both.
    EXPECT_TRUE(page->mPairingEntry->isEnabled());
    EXPECT_FALSE(page->mPairingReserve->isEnabled());
    EXPECT_TRUE(page->Layout_Entry->isHidden());
    EXPECT_FALSE(page->Layout_PairingList->isHidden());
    // With rows to pick from, the panel's own cancel button stays hidden; it appears when the list
    // comes back empty, as tested further down.
    EXPECT_TRUE(page->btnPairingCancel->isHidden());
    EXPECT_FALSE(page->ListSports->isEnabled() || page->ListAthletes->isEnabled() || page->ListEntry->isEnabled());
    ASSERT_EQ(page->ListPairing->count(), 2);
    EXPECT_EQ(page->ListPairing->item(1)->text(), QStringLiteral("李四;王五"));
    EXPECT_EQ(page->ListPairing->item(1)->data(ListDetailRole).toString(), QStringLiteral("一队B"));
    EXPECT_EQ(page->EnteredEventCount, count);

    // Called while the panel is still open, so opening it again must switch the enabled join
    // without a close in between.
    page->mEntryReservedClick();
    EXPECT_FALSE(page->mPairingEntry->isEnabled());
    EXPECT_TRUE(page->mPairingReserve->isEnabled());

    // A join sends the entry of the row clicked last; the panel closes on success.
    page->ListPairingMouseMove(QPointF(7.9, 5.2));
    EXPECT_EQ(page->PairingMouseX, 7);
    EXPECT_EQ(page->PairingMouseY, 5);
    page->ListPairingItemClick(page->ListPairing->item(0));
    page->ListPairingItemClick(page->ListPairing->item(1));
    EXPECT_TRUE(page->pmPairingDo->isVisible());
    // The row click pops up the join menu without blocking the test, so the test has to close the
    // menu itself.
    page->pmPairingDo->hide();
    // trigger() does nothing on a disabled action, so this join goes through because
    // mEntryReservedClick enabled it above.
    page->mPairingReserve->trigger();
    ASSERT_EQ(Sent(5).size(), 1u);
    EXPECT_EQ(Text(Sent(5)[0]["entryid"]), QStringLiteral("302"));
    EXPECT_EQ(Text(Sent(5)[0]["isreserved"]), QStringLiteral("1"));
    EXPECT_TRUE(page->Layout_PairingList->isHidden());
    EXPECT_TRUE(page->ListSports->isEnabled() && page->ListAthletes->isEnabled() && page->ListEntry->isEnabled());
    EXPECT_EQ(page->EnteredEventCount, count + 1);

    // A failed join closes the panel too and keeps the chosen entry.
    ChooseRow(1);
    page->mEntryPairClick();
    page->ListPairingItemClick(page->ListPairing->item(0));
    page->pmPairingDo->hide();
    ServeEntry(5, StandInReply::Code(-3, QStringLiteral("该组合已满")));
    page->mPairingEntryClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("该组合已满"));
    // 301 is the id of the pairing row just clicked. The refusal neither clears it nor puts back
    // the id of the event row.
    EXPECT_EQ(page->EntryId, 301);
    EXPECT_TRUE(page->Layout_PairingList->isHidden());
    EXPECT_TRUE(page->ListEntry->isEnabled());

    // No entry to join: the panel opens empty and its own button leaves it.
    standIn->On(QStringLiteral("APP_Get_Entry_Pairing"), StandInReply::Rows(Json::array()));
    page->mEntryPairClick();
    EXPECT_EQ(page->ListPairing->count(), 0);
    EXPECT_FALSE(page->Layout_PairingList->isHidden());
    EXPECT_FALSE(page->btnPairingCancel->isHidden());
    QTest::mouseClick(page->btnPairingCancel, Qt::LeftButton);
    EXPECT_TRUE(page->Layout_PairingList->isHidden());
    EXPECT_TRUE(page->ListSports->isEnabled() && page->ListAthletes->isEnabled() && page->ListEntry->isEnabled());

    // A failed call shows its message and never opens the panel.
    standIn->On(QStringLiteral("APP_Get_Entry_Pairing"), StandInReply::Code(-1, QStringLiteral("查询失败")));
    page->mEntryPairClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("查询失败"));
    EXPECT_TRUE(page->Layout_PairingList->isHidden());
    EXPECT_TRUE(page->ListEntry->isEnabled());
}

TEST_F(EntryWriteTest, SaveSendsThePanelAndShowsTheFee)
{
    page->edtPairName->setText(QStringLiteral("  张三 "));
    // Special and substitute are both ticked on purpose. The request has room for one kind, and
    // special wins: 4 is sent, not the 5 of a substitute.
    page->chkSpecial->setChecked(true);
    page->chkSubstitute->setChecked(true);
    page->chkUnited->setChecked(true);
    // Only shown edits count, keyed by their result id; an id that is no number adds nothing.
    const std::pair<const char *, const char *> edits[] = {{"9", " 3 "}, {"x", "1"}, {"2", "12.5"}, {"1", "9"}};
    for (size_t i = 0; i < std::size(edits); ++i) {
        page->ResultIds[i] = QLatin1String(edits[i].first);
        page->edtResult[i]->setText(QLatin1String(edits[i].second));
        page->edtResult[i]->setVisible(i != 3);
    }
    page->edtResult[4]->hide();
    struct Case
    {
        const char *feeFlag, *required, *paid, *line;
    };
    // The fee line needs a fee flag of 1 and a required amount that is a number other than zero.
    // The other rows each break one of these conditions or both, and expect an empty label even
    // where something has been paid.
    const Case fees[] = {{"1", "150", "0", "应缴报名费：150元，已缴报名费：0元"},
                         {"1", "0", "0", ""},
                         {"0", "150", "20", ""},
                         {"2", "x", "0", ""}};
    for (const Case &c : fees) {
        ServeEntry(5, StandInReply::Rows(Json::array(
                          {{{"entryid", "90"}, {"entryno", ""}, {"feeflag", c.feeFlag}, {"feerequired", c.required},
                            {"feepaid", c.paid}}})));
        // Old text in the label and a visible delegation chooser are set before each save. An
        // empty fee line then proves that the label was cleared, and the hidden chooser proves
        // that the save closed it.
        page->lbFeeStatus->setText(QStringLiteral("旧"));
        page->Layout_Delegation->show();
        page->btnSaveEntryClick();
        EXPECT_EQ(page->lbFeeStatus->text(), QString::fromUtf8(c.line));
        EXPECT_TRUE(page->Layout_Delegation->isHidden());
    }
    // The first of the four saves is examined, the one made straight from the panel as it was
    // filled above.
    const Json sent = Sent(5).at(0);
    EXPECT_EQ(KeysOf(sent), QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "gameid", "sportid",
                                         "eventid", "athleteid", "delegationid", "partnername", "rankno", "result2",
                                         "isreserved", "isteammember", "isnonquota", "isunited", "entryid", "testmode"}));
    EXPECT_EQ(Text(sent["partnername"]), QStringLiteral("张三"));
    EXPECT_EQ(Text(sent["rankno"]), QStringLiteral("3"));
    EXPECT_EQ(Text(sent["isnonquota"]), QStringLiteral("4"));
    EXPECT_EQ(Text(sent["isunited"]), QStringLiteral("1"));
    EXPECT_EQ(Text(sent["entryid"]), QStringLiteral("-1"));

    // Blanks only send an empty partner; no shown result edit sends no result key.
    for (auto *edit : page->edtResult)
        edit->hide();
    // With special and substitute cleared, the national rank tick decides the kind, and 6 is sent.
    page->chkSpecial->setChecked(false);
    page->chkSubstitute->setChecked(false);
    page->chkNationalRank->setChecked(true);
    page->edtPairName->setText(QStringLiteral("   "));
    page->btnSaveEntryClick();
    const Json plain = Sent(5).back();
    EXPECT_EQ(Text(plain["partnername"]), QString());
    EXPECT_EQ(Text(plain["isnonquota"]), QStringLiteral("6"));
    EXPECT_FALSE(plain.contains("result") || plain.contains("rankno") || plain.contains("partnerno"));

    // A refused save keeps what the user typed.
    ServeEntry(5, StandInReply::Code(-2, QStringLiteral("超过报名期")));
    page->edtPairName->setText(QStringLiteral("李四"));
    page->Layout_Delegation->show();
    page->btnSaveEntryClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("超过报名期"));
    EXPECT_EQ(page->edtPairName->text(), QStringLiteral("李四"));
    EXPECT_TRUE(page->chkNationalRank->isChecked());
    EXPECT_FALSE(page->Layout_Delegation->isHidden());
}

// The button and the menu share one delete, but the question belongs to the button. After a
// successful delete the page reads the athlete and the events again, and the user flag decides
// whether the tree is reloaded and what its query is built from.
TEST_F(EntryWriteTest, DeleteAsksOnlyFromTheButtonAndReloadsByRole)
{
    ServeEntry(7, StandInReply::Rows(Json::array()));
    ChooseRow(0);
    // The button asks; No sends nothing.
    dialogs->answers = {7};
    standIn->ClearRequests();
    QTest::mouseClick(page->btnDeleteEntry, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions, QStringList({"继续操作将取消该报项，请谨慎操作！\n\n是否继续取消？"}));
    EXPECT_EQ(standIn->RequestCount(), 0u);

    // sourceType, schoolName and userFlag are the inputs; trees is the number of tree queries
    // expected, and treeHolds is a text that the query must contain.
    struct Case
    {
        int userFlag, sourceType;
        const char *schoolName;
        int trees;
        const char *treeHolds;
    };
    // The two rows with flag 30 differ only in the source type: 21 puts the school into the query,
    // while 1 falls back to the user's unit, as flag 20 does. Flags 22 and 27 use the event id,
    // and flag 21 reads no tree.
    const Case cases[] = {{22, 0, "", 1, "E1"},     {27, 0, "", 1, "E1"},       {20, 0, "", 1, "演示区"},
                          {30, 21, "体校", 1, "体校"}, {30, 1, "体校", 1, "演示区"}, {21, 0, "", 0, ""}};
    for (const Case &c : cases) {
        dm->UserFlag = c.userFlag;
        dm->SchoolName = QString::fromUtf8(c.schoolName);
        page->EntrySourceType = c.sourceType;
        // Each delete reloads the athlete and the events, so the athlete row, the event row and
        // the tree group are put back before the next case starts.
        page->ListAthletes->setCurrentRow(0);
        ChooseRow(0);
        page->TreeGroupId = QStringLiteral("G1");
        standIn->ClearRequests();
        page->mEntryDeleteClick();
        const auto sent = Sent(7);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(KeysOf(sent[0]), QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "gameid",
                                                "sportid", "eventid", "athleteid", "testmode"}));
        // Only the first three calls are compared here, because what follows depends on the role
        // and is counted below.
        EXPECT_EQ(Received().mid(0, 3), QStringList({"ft7", "ft3", "ft4"})) << c.userFlag;
        int trees = 0;
        bool holds = false;
        for (const auto &request : standIn->Requests())
            if (request.sql.contains(QStringLiteral("Entry_Game_Event_Athletes"))) {
                ++trees;
                holds = request.sql.contains(QString::fromUtf8(c.treeHolds));
            }
        EXPECT_EQ(trees, c.trees) << c.userFlag << "/" << c.sourceType;
        // Without a tree query holds stays false, so the content is checked only where a query is
        // expected.
        if (c.trees > 0) {
            EXPECT_TRUE(holds) << c.userFlag << "/" << c.sourceType;
        }
    }
    // The menu deletes without asking.
    dialogs->questions.clear();
    page->mEntryDelete->trigger();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    dialogs->answers = {6};
    standIn->ClearRequests();
    page->btnDeleteEntryClick();
    EXPECT_EQ(Sent(7).size(), 1u);

    ServeEntry(7, StandInReply::Code(-4, QStringLiteral("不可取消")));
    standIn->ClearRequests();
    page->mEntryDeleteClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("不可取消"));
    EXPECT_EQ(Received(), QStringList({"ft7"}));
}

TEST_F(EntryWriteTest, MessageEntry)
{
    // Set by hand as if names had been picked for the message. A refusal must keep them together
    // with the typed text, so that the user can correct it and send again.
    page->MessageAthleteNames = QStringList({"张三"});
    page->MessageEventTitle = QStringLiteral("项目E2");
    page->edtMsg->setText(QStringLiteral("  【张三】报名田径项目E2=12.5 "));
    standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Code(-3, QStringLiteral("无法识别")));
    page->btnSendMsgClick();
    EXPECT_EQ(Text(RequestsOf(QStringLiteral("APP_Parse_Msg")).back().decoded["content"]),
              QStringLiteral("【张三】报名田径项目E2=12.5"));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无法识别"));
    EXPECT_EQ(page->MessageAthleteNames, QStringList({"张三"}));
    EXPECT_EQ(page->edtMsg->text(), QStringLiteral("  【张三】报名田径项目E2=12.5 "));

    // Code 0 counts as success even though it brings a text, so the OK must not appear as a
    // message.
    standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Code(0, QStringLiteral("OK")));
    const int count = page->EnteredEventCount;
    const int messages = int(dialogs->messages.size());
    standIn->ClearRequests();
    page->btnSendMsgClick();
    EXPECT_EQ(int(dialogs->messages.size()), messages);
    EXPECT_TRUE(page->MessageAthleteNames.isEmpty());
    EXPECT_TRUE(page->edtMsg->text().isEmpty());
    EXPECT_EQ(Received(), QStringList({"APP_Parse_Msg", "APP_Get_Entry_EventInfo", "APP_Get_Entry_Athlete_Result",
                                       "tree"}));
    // The refresh is the same as after an entry command, but the message path does not step the
    // count.
    EXPECT_EQ(page->EnteredEventCount, count);
    // The row choice of the refresh takes the row's event title again.
    EXPECT_EQ(page->MessageEventTitle, QStringLiteral("项目E2"));
}

TEST_F(EntryWriteTest, DetailsAreSentAsTheyAreLeftOrPicked)
{
    // All the detail rows are switched on before the athlete is chosen, so that loading fills
    // every one and any send caused by the filling would show up.
    for (int *need : {&page->NeedWeight, &page->NeedShirtNo, &page->NeedBoatNo, &page->NeedPosition,
                      &page->NeedGoalKeeper, &page->NeedSchoolGrade, &page->NeedLeftRight})
        *need = 1;
    ServeEntry(8, StandInReply::Rows(Json::array()));
    // Showing an athlete fills every detail and sends none.
    Choose(1);
    EXPECT_TRUE(Sent(8).empty());
    EXPECT_TRUE(page->chkGoalKeeper->isChecked());

    // Leaving an edit before any change sends nothing.
    Visit(page->edtHeight);
    EXPECT_TRUE(Sent(8).empty());
    EXPECT_FALSE(page->btnSave_Athlete->isEnabled());

    // After one change an exit sends its own edit's text when it is not what the service holds:
    // an edit left unchanged sends nothing, an empty edit nothing, blanks "".
    SendFocus(page->edtWeight, QEvent::FocusIn);
    page->edtWeight->setText(QStringLiteral(" 61 "));
    EXPECT_TRUE(page->btnSave_Athlete->isEnabled());
    SendFocus(page->edtWeight, QEvent::FocusOut);
    page->edtShirtNo->setText(QString());
    page->edtBoatNo->setText(QStringLiteral("  "));
    // The weight has already been left above. Of these four, the height and the position are
    // unchanged and the shirt number is empty, so they send nothing; the two blanks in the boat
    // number are trimmed and sent as an empty value. Together with the weight that makes two
    // requests.
    for (QLineEdit *edit : {page->edtHeight, page->edtShirtNo, page->edtBoatNo, page->edtPosition})
        Visit(edit);
    QStringList sent;
    for (const Json &request : Sent(8))
        sent << Text(request["infotitle"]) + u'=' + Text(request["info"]);
    EXPECT_EQ(sent, QStringList({"weight=61", "boatno="}));
    EXPECT_EQ(KeysOf(Sent(8)[0]), QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "gameid",
                                               "sportid", "athleteid", "infotitle", "info", "testmode"}));
    EXPECT_FALSE(page->btnSave_Athlete->isEnabled());

    // A double click on an empty position fills the user's unit, sent when the edit is left.
    Choose(1);
    page->edtPosition->clear();
    // The baseline for the rest of this test: each later step is checked as before plus the number
    // of sends due by then.
    const size_t before = Sent(8).size();
    page->LayoutForm->show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_TRUE(page->edtPosition->isVisible());
    UserDoubleClick(page->edtPosition);
    EXPECT_EQ(page->edtPosition->text(), QStringLiteral("演示区"));
    EXPECT_EQ(Sent(8).size(), before);
    SendFocus(page->edtPosition, QEvent::FocusOut);
    ASSERT_EQ(Sent(8).size(), before + 1);
    EXPECT_EQ(Text(Sent(8).back()["info"]), QStringLiteral("演示区"));

    // Typed with the keys: the button is live while the focus is still in the edit, and a click
    // on it sends what was typed, once.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QTest::mouseClick(page->edtWeight, Qt::LeftButton);
    page->edtWeight->selectAll();
    QTest::keyClicks(page->edtWeight, QStringLiteral("58"));
    ASSERT_EQ(QApplication::focusWidget(), page->edtWeight);
    EXPECT_TRUE(page->btnSave_Athlete->isEnabled());
    // The click first takes the focus out of the weight, which already sends it, and then presses
    // the button. The count of before + 2 proves that the two together send once.
    QTest::mouseClick(page->btnSave_Athlete, Qt::LeftButton);
    ASSERT_EQ(Sent(8).size(), before + 2);
    EXPECT_EQ(Text(Sent(8).back()["infotitle"]) + Text(Sent(8).back()["info"]), QStringLiteral("weight58"));
    // Through the height and out again, nothing typed: nothing sent.
    QTest::mouseClick(page->edtHeight, Qt::LeftButton);
    QTest::mouseClick(page->edtWeight, Qt::LeftButton);
    EXPECT_EQ(Sent(8).size(), before + 2);
    EXPECT_FALSE(page->btnSave_Athlete->isEnabled());

    // Combos: a pick the page makes sends nothing; a pick after entering sends once.
    page->cmbLeftRight->setCurrentIndex(1);
    EXPECT_EQ(Sent(8).size(), before + 2);
    // Entering one combo sets a flag that all the detail combos share. Clearing the other combo to
    // no row neither sends nor uses up the flag, and of the two grade picks that follow only one
    // is sent.
    SendFocus(page->cmbSchoolGrade, QEvent::FocusIn);
    page->cmbLeftRight->setCurrentIndex(-1);
    EXPECT_TRUE(page->DetailComboEntered);
    page->cmbSchoolGrade->setCurrentIndex(0);
    page->cmbSchoolGrade->setCurrentIndex(1);
    ASSERT_EQ(Sent(8).size(), before + 3);
    EXPECT_EQ(Text(Sent(8).back()["infotitle"]) + Text(Sent(8).back()["info"]), QStringLiteral("schoolgrade初一"));

    // The user's goalkeeper click sends; a failure shows the message and keeps the tick.
    ServeEntry(8, StandInReply::Code(-1, QStringLiteral("保存失败")));
    // A check box reacts only to clicks on its box and label, and the centre of a wide one may lie
    // outside both, so the click is aimed near the left edge.
    QTest::mouseClick(page->chkGoalKeeper, Qt::LeftButton, {}, QPoint(8, page->chkGoalKeeper->height() / 2));
    // The tick was set when the athlete was loaded, so the click clears it and sends 0. After the
    // failure the box stays as the user left it, not as the service holds it.
    EXPECT_EQ(Text(Sent(8).back()["info"]), QStringLiteral("0"));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("保存失败"));
    EXPECT_FALSE(page->chkGoalKeeper->isChecked());
}

// A height the service did not take keeps the save button live, whether the network refused the
// call or the service did; left again once it is back, the height goes in and the button greys.
TEST_F(EntryWriteTest, ARefusedDetailKeepsTheSaveButtonLive)
{
    page->NeedWeight = 1; // the height and the weight rows
    ServeEntry(8, StandInReply::Rows(Json::array()));
    Choose(1);
    page->LayoutForm->show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    ASSERT_TRUE(page->edtHeight->isVisible());
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "service");
        // Each pass types a different height. The first pass ends with 171 saved, so typing 171
        // again would be no change and nothing would be sent.
        const QString height = network ? QStringLiteral("171") : QStringLiteral("172");
        QTest::mouseClick(page->edtHeight, Qt::LeftButton);
        page->edtHeight->selectAll();
        QTest::keyClicks(page->edtHeight, height);
        if (network)
            standIn->RefuseNow();
        else
            ServeEntry(8, StandInReply::Code(-5, QStringLiteral("资料已锁定")));
        const size_t sent = Sent(8).size();
        dialogs->messages.clear();
        QTest::mouseClick(page->edtWeight, Qt::LeftButton);
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(network ? dialogs->messages[0].startsWith(QStringLiteral("无法连接服务器："))
                            : dialogs->messages[0] == QStringLiteral("资料已锁定"))
            << dialogs->messages[0].toStdString();
        EXPECT_TRUE(page->btnSave_Athlete->isEnabled());

        standIn->AcceptAgain();
        ServeEntry(8, StandInReply::Rows(Json::array()));
        // Nothing is typed on this second visit. The text still differs from what the service
        // holds, and that alone makes leaving the edit send it again.
        QTest::mouseClick(page->edtHeight, Qt::LeftButton);
        QTest::mouseClick(page->edtWeight, Qt::LeftButton);
        ASSERT_GT(Sent(8).size(), sent);
        EXPECT_EQ(Text(Sent(8).back()["infotitle"]) + Text(Sent(8).back()["info"]), QStringLiteral("height") + height);
        EXPECT_FALSE(page->btnSave_Athlete->isEnabled());
    }
}

// A changed height left by a click on another athlete: the height is saved while the service holds
// its answer, and the click, whose release came during the save, reads the athlete clicked. The
// save is the shown athlete's; the page and the highlight then hold the clicked one.
TEST_F(EntryWriteTest, AClickOffAChangedHeightSavesItAndReadsTheAthleteClicked)
{
    page->NeedWeight = 1; // the height and the weight rows
    page->LayoutForm->show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QListWidget *athletes = page->ListAthletes;
    ASSERT_TRUE(athletes->isVisible());
    // The highlight is put on the same row as the loaded athlete, so that its move to row 2 can be
    // checked at the end.
    athletes->setCurrentRow(1);
    Choose(1);
    ASSERT_EQ(page->AthleteId, QStringLiteral("A2"));
    ASSERT_TRUE(page->edtHeight->isVisible());
    QTest::mouseClick(page->edtHeight, Qt::LeftButton);
    page->edtHeight->selectAll();
    QTest::keyClicks(page->edtHeight, QStringLiteral("175"));
    ASSERT_EQ(QApplication::focusWidget(), page->edtHeight);
    // The service holds the save's answer a while.
    ServeEntry(8, StandInReply::Rows(Json::array()).After(300));
    standIn->ClearRequests();
    const QPoint at = RowTextPoint(athletes, 2);
    bool released = false;
    // The release is queued once the save has reached the service, which places it in the middle
    // of the save. The lambdas hold references to locals of this test, so the watcher is stopped
    // below when the waiting is over.
    const auto release =
        RunOnceWhen([this] { return !Sent(8).empty(); }, [&] { QueueRelease(athletes->viewport(), at); }, released);
    // Queued, not sent directly, so the press is handled inside the wait below. It takes the focus
    // from the height edit, and that starts the save.
    QueuePress(athletes->viewport(), at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released && page->AthleteId == QStringLiteral("A3"); }, 3000));
    // A little more time, so that a second save or a late reload of the old athlete would still be
    // caught by the checks below.
    QTest::qWait(50);
    release->stop();
    ASSERT_EQ(Sent(8).size(), 1u);
    EXPECT_EQ(Text(Sent(8)[0]["infotitle"]) + Text(Sent(8)[0]["info"]), QStringLiteral("height175"));
    EXPECT_EQ(Text(Sent(8)[0]["athleteid"]), QStringLiteral("A2")) << "the height of the athlete it was typed for";
    ASSERT_FALSE(Sent(3).empty()) << "the athlete clicked was never read";
    EXPECT_EQ(Text(Sent(3).back()["athleteid"]), QStringLiteral("A3"));
    EXPECT_EQ(page->AthleteId, QStringLiteral("A3"));
    EXPECT_EQ(athletes->currentRow(), 2);
    // The current row and the selection are separate states in a list widget and can drift apart,
    // so both are checked.
    EXPECT_EQ(athletes->selectedItems(), QList<QListWidgetItem *>{athletes->item(2)});
    auto *look = qobject_cast<ListItemDelegate *>(athletes->itemDelegate());
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->HighlightAstray());
}

// Moves the page on to event E1 with entry 55 and two result edits: the first holds result id 1
// and is empty, the second holds id 9 with the value 2.
class EntryResultTest : public EntryWriteTest
{
protected:
    void SetUp() override
    {
        EntryWriteTest::SetUp();
        standIn->On(QStringLiteral("APP_Get_Entry_Athlete_Result"),
                    StandInReply::Rows(Json::array({{{"resulttitle", "成绩"}, {"resultformat", "00.00"}, {"result", ""},
                                                     {"resulttype", "1"}, {"eventid", "E1"}, {"entryid", "55"},
                                                     {"resultid", "1"}},
                                                    {{"resulttitle", "名次"}, {"resultformat", "0"}, {"result", "2"},
                                                     {"resulttype", "9"}, {"eventid", "E1"}, {"entryid", "55"},
                                                     {"resultid", "9"}}})));
        // The event list and the re-read after a save get the same row, so a refresh leaves the
        // entry id and the result type as they were.
        standIn->On(QStringLiteral("APP_Get_Entry_EventInfo"),
                    StandInReply::Rows(Json::array({EventRow("E1", "1", {{"entryid", "55"}, {"resulttype", "3"}})})));
        ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E1", "1", {{"entryid", "55"}, {"resulttype", "3"}})})));
        ServeEntry(6, StandInReply::Rows(Json::array()));
        Choose(0);
        ChooseRow(0);
        // The page is shown and made active because the tests below ask which edit has the focus.
        page->show();
        QApplication::setActiveWindow(page.get());
    }

    // Counts the edits from 1, so Type(1) fills edtResult[0]. The text is then validated in one of
    // two ways: by the Return key or by a focus-out event that leaves the real focus where it is.
    void Type(int n, const QString &text, bool returnKey = true)
    {
        QLineEdit *edit = page->edtResult[size_t(n - 1)];
        edit->setText(text);
        if (returnKey)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            SendFocus(edit, QEvent::FocusOut);
    }
};

TEST_F(EntryResultTest, TypedResultsAreCleanedAndSavedOneByOne)
{
    ASSERT_FALSE(page->edtResult[1]->isHidden());
    struct Case
    {
        int resultType;
        const char *typed, *saved;
        QStringList messages;
    };
    // With type 3 the characters * / and ; turn into colons without a word, while any other stray
    // character is dropped with one message each, in typing order; a full-width digit counts as
    // stray. Types 0 and 19 are only trimmed, so the quote and the letter stay. A null saved text
    // means that nothing was left to save.
    const Case cases[] = {
        {3, "12*34/5;6", "12:34:5:6", {}},
        {3, "1'23", "123", {"无效字符'"}},
        {3, "abc", nullptr, {"无效字符a", "无效字符b", "无效字符c"}},
        {3, "-1,5", "15", {"无效字符-", "无效字符,"}},
        {3, "１2", "2", {"无效字符１"}},
        {0, " 1'2 ", "1'2", {}},
        {19, "x", "x", {}},
    };
    for (const Case &c : cases) {
        // The row read after each save answers with result type 3, so the type is set again for
        // every case.
        page->ResultType = c.resultType;
        dialogs->messages.clear();
        standIn->ClearRequests();
        Type(1, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialogs->messages, c.messages) << c.typed;
        if (!c.saved) {
            EXPECT_TRUE(Sent(6).empty()) << c.typed;
            EXPECT_TRUE(page->edtResult[0]->text().isEmpty());
            continue;
        }
        ASSERT_EQ(Sent(6).size(), 1u) << c.typed;
        EXPECT_EQ(Text(Sent(6)[0]["result"]), QString::fromUtf8(c.saved));
        // The row is read again after the save.
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_EventInfo")).size(), 1u);
    }
    EXPECT_EQ(KeysOf(Sent(6)[0]), QStringList({"functype", "orgid", "userid", "mstaffid", "functionpass", "gameid",
                                               "sportid", "eventid", "entryid", "resultid", "result", "testmode"}));
    // The three ids joined: game 1001, entry 55, result 1.
    EXPECT_EQ(Text(Sent(6)[0]["gameid"]) + Text(Sent(6)[0]["entryid"]) + Text(Sent(6)[0]["resultid"]),
              QStringLiteral("1001551"));
}

TEST_F(EntryResultTest, WhenResultsAreNotSaved)
{
    page->ResultType = 3;
    // Return validates once; leaving the edit right after is no second save.
    Type(2, QStringLiteral("3"));
    EXPECT_EQ(Sent(6).size(), 1u);
    SendFocus(page->edtResult[1], QEvent::FocusOut);
    EXPECT_EQ(Sent(6).size(), 1u);
    // The same text validated again is saved again.
    Type(2, QStringLiteral("3"), false);
    EXPECT_EQ(Sent(6).size(), 2u);
    EXPECT_EQ(Text(Sent(6).back()["resultid"]), QStringLiteral("9"));

    // The focus moves on only to a shown edit.
    Type(1, QStringLiteral("11.2"));
    EXPECT_TRUE(page->edtResult[1]->hasFocus());
    page->edtResult[1]->hide();
    // The earlier Return moved the focus to the second edit, which is now hidden, so it is put
    // back on the first before trying again.
    page->edtResult[0]->setFocus();
    Type(1, QStringLiteral("11.3"));
    EXPECT_TRUE(page->edtResult[0]->hasFocus());

    // Loading, an empty text and a row without an entry save nothing.
    const size_t saved = Sent(6).size();
    // While its loading flag is set, an edit takes text as it comes: the letter a, which type 3
    // would drop with a message, stays, and nothing is sent.
    page->ResultLoading[0] = true;
    Type(1, QStringLiteral("a1"));
    EXPECT_EQ(page->edtResult[0]->text(), QStringLiteral("a1"));
    page->ResultLoading[0] = false;
    Type(1, QString());
    page->EntryId = -1;
    Type(1, QStringLiteral("12"));
    EXPECT_EQ(Sent(6).size(), saved);
    // The entry is put back, since without one the next save would never reach the service to be
    // refused.
    page->EntryId = 55;

    // A refused save shows the message and keeps the text.
    ServeEntry(6, StandInReply::Code(-1, QStringLiteral("成绩格式错误")));
    standIn->ClearRequests();
    Type(1, QStringLiteral("99"));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("成绩格式错误"));
    EXPECT_EQ(page->edtResult[0]->text(), QStringLiteral("99"));
    // The row is not read again after a refusal, so nothing replaces the text the user has to
    // correct.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Entry_EventInfo")).empty());
}
