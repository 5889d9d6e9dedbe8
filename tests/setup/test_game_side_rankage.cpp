// The ranking-point types with their place rows, and a sport's age segments and team age
// segments, as an administrator works their trees and entries.
#include "GameSetupFixture.h"

// Answers the page's list SQL with fixed rows, its single-record reads from rowsOf under their
// functitle, and its three write calls according to refuseWrites. The tests drive the real widgets
// by mouse and keys, then compare the recorded requests and the state of the side panels.
class GameSidePanelTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        // This pass comes back as the last pair, functionpass=FP2, in the write bodies the tests
        // compare.
        ServeFunctionPass(QStringLiteral("FP2"));
        // One row per place, with the type's number and name repeated on it, as a join of types
        // and places returns them. The tree has to fold these rows into type nodes with place
        // children.
        const auto place = [](const char *type, const char *name, const char *place, const char *score) {
            return Json{{"GameID", "7"},  {"ScoreTypeNo", type}, {"ScoreTypeName", name}, {"Place", place},
                        {"Score", score}, {"MedalType", "0"},    {"MedalAmount", "1"}};
        };
        // Three rows give two types: type 1 with places 1 and 2, type 2 with place 1 alone. The
        // tests rely on these counts when they pick children by index.
        ServeSql("from Info_Rank_ScoreType a left outer join",
                 Json::array(
                     {place("1", "前八名", "1", "9"), place("1", "前八名", "2", "7"), place("2", "前三名", "1", "5")}));
        // The parameters a type click reads. The answer hangs on the functitle, so both types get
        // this same record. DoubleScoreType 7 matches no entry of its combo and must show as no
        // choice, and fields absent here, such as the agreement score, go out empty in a save.
        rowsOf["scoretypeinfo"] = {{"ScoreTypeNo", "1"},        {"ScoreTypeName", "前八名"}, {"MaxRank", "8"},
                                   {"ScoreRank1", "9"},         {"ScoreDiff1", "2"},         {"ScoreDiff2", "1"},
                                   {"ScoreMulti", "1"},         {"MedalRatio", "100"},       {"TiedScoreType", "1"},
                                   {"AgreementScoreType", "0"}, {"DoubleScoreType", "7"}};
        // MedalType is used as the combo's index and MedalAmount is sent back unchanged, so a save
        // of a place row carries both although the test edits neither.
        rowsOf["scoreplaceinfo"] = {{"Place", "1"}, {"Score", "5"}, {"MedalType", "1"}, {"MedalAmount", "1"}};
        // One row per age segment and team. A null team leaves the three team columns without a
        // team, which stands for a segment that has no team segment below it. Both groups carry
        // the same GroupName, so the GroupID has to tell them apart.
        const auto band = [](const char *group, const char *title, const char *start, const char *team) {
            return Json{{"OrgID", "O1"},
                        {"GameID", "7"},
                        {"SportID", "S1"},
                        {"GroupID", group},
                        {"GroupName", "甲组"},
                        {"GroupTitle", "男子甲组"},
                        {"GenderTitle", title},
                        {"StartBirthYear", start},
                        {"EndBirthYear", "2011"},
                        {"AthletesLimited", "3"},
                        {"DelegationID", team ? "D1" : ""},
                        {"DelegationName", team ? team : ""},
                        {"DelegationAthletes", "2"}};
        };
        // G1 gets a segment from 2010 with one team segment under it, G2 a segment from 2012 with
        // none. The test of failed reads has to work with that single team segment.
        ServeSql("from \\( Info_Game_Sport_Group_Ages a",
                 Json::array({band("G1", "男子", "2010", "一中队"), band("G2", "未知", "2012", nullptr)}));
        // An AthletesLimited of -1 means the segment is barred, so loading this record ticks the
        // no-entry box. GenderTitle is looked up in the combo by its text.
        rowsOf["groupageinfo"] = {{"GroupName", "甲组"},    {"GenderTitle", "男子"},   {"StartBirthYear", "2010"},
                                  {"EndBirthYear", "2011"}, {"AthletesLimited", "-1"}, {"Gender", "男"}};
        rowsOf["groupagedelegation"] = {{"StartBirthYear", "2010"},
                                        {"EndBirthYear", "2011"},
                                        {"DelegationName", "一中队"},
                                        {"AthletesLimited", "2"}};
        // The flag is read when a request arrives, not when the handler is set, so a test can let
        // one write pass and refuse the next.
        for (const char *name :
             {"APP_VRS_Create_RankScore", "APP_VRS_Create_GroupAge", "APP_VRS_Create_GroupAge_Delegation"})
            standIn->On(QString::fromLatin1(name), [this](const RecordedRequest &) {
                // The refusal's text is what the page has to show to the user, so the tests look
                // for these exact words.
                return refuseWrites ? StandInReply::Code(-6, QStringLiteral("写入失败"))
                                    : StandInReply::Code(0, QStringLiteral("OK"));
            });
    }

    // Scrolls first and lets the events run, because an item outside the view has no usable
    // rectangle to click. visualItemRect is in viewport coordinates, so the click goes to the
    // viewport and not to the tree itself. The second round of events lets the page finish its
    // reaction before the test looks.
    static void ClickItem(QTreeWidget *tree, QTreeWidgetItem *item)
    {
        tree->scrollToItem(item);
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // Clears and types with real key events. QLineEdit::setText does not emit textEdited, so
    // setting the text from code would not stand for a user's change.
    void Retype(const char *name, const QString &text)
    {
        auto *edit = page->GameSetup()->SideWidget<QLineEdit>(name);
        Focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    static void Press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Counts the recorded SQL texts that mention the table, in exact case. Tests clear the
    // requests just before an action, so the number shows how often that action alone read the
    // tree.
    int TreeReads(const char *table) const
    {
        int n = 0;
        for (const QString &sql : SqlSent())
            n += sql.contains(QLatin1String(table)) ? 1 : 0;
        return n;
    }
    std::vector<RecordedRequest> Writes(const char *name) const { return RequestsOf(QString::fromLatin1(name)); }
    // Keeps the body's own key order, so comparing with a list also checks the order in which the
    // fields are sent. Each value must be a JSON string; get throws on a number, which fails the
    // test.
    static QStringList Pairs(const RecordedRequest &r)
    {
        QStringList pairs;
        for (auto it = r.decoded.begin(); it != r.decoded.end(); ++it)
            pairs << QString::fromStdString(it.key()) + '=' + QString::fromStdString(it.value().get<std::string>());
        return pairs;
    }

    // Switches the write handlers of SetUp to refusal. GoogleTest builds a new fixture object for
    // each test, so a test that sets it need not put it back.
    bool refuseWrites = false;
};

// ---- ranking points ------------------------------------------------------------------------

class RankScoreTest : public GameSidePanelTest
{
protected:
    void OpenRankScore()
    {
        Open();
        Press(page->GameSetup()->btnGoRankScore);
    }
    // Looked up on each call, because a successful write reads the tree again and an item pointer
    // kept from before may no longer be valid.
    QTreeWidgetItem *Root() const { return page->GameSetup()->treeScoreTypes->topLevelItem(0); }
};

// Follows one type through loading, an edit without effect, a real edit, a refused save and a
// return to the root. The type's parameters are tied to its node: they can be edited only while
// that node's record is shown.
TEST_F(RankScoreTest, ATypeClickLoadsItsParametersAndAChangeEnablesItsSave)
{
    OpenRankScore();
    ASSERT_FALSE(page->GameSetup()->plRankScore->isHidden());
    ASSERT_EQ(Root()->childCount(), 2);
    EXPECT_EQ(Root()->child(0)->childCount(), 2);
    // Before a type is chosen there is nothing to save or delete, so the entry and both buttons
    // start off.
    for (QWidget *w : {static_cast<QWidget *>(page->GameSetup()->btnSaveScoreType),
                       static_cast<QWidget *>(page->GameSetup()->btnDeleteScoreType),
                       static_cast<QWidget *>(page->GameSetup()->plScoreTypeEntry)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(0));
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads().back(), "functitle"), "scoretypeinfo");
    EXPECT_EQ(Value(Loads().back(), "scoretype"), "1");
    EXPECT_EQ(page->GameSetup()->CurrentScoreTypeNo, 1);
    EXPECT_EQ(page->GameSetup()->SideWidget<QLineEdit>("edtMaxRank")->text(), "8");
    EXPECT_EQ(page->GameSetup()->SideWidget<QComboBox>("cmbTiedScoreType")->currentIndex(), 1);
    // The record's 7 has no entry in the combo. No choice is shown, and the save below sends
    // doublescoretype=-1 instead of the 7 that was read.
    EXPECT_EQ(page->GameSetup()->SideWidget<QComboBox>("cmbDoubleScoreType")->currentIndex(), -1);
    // Filling the fields from the record must not count as an edit, so the save stays off and
    // ParaChanged stays false until a user types.
    EXPECT_FALSE(page->GameSetup()->btnSaveScoreType->isEnabled());
    EXPECT_TRUE(page->GameSetup()->btnDeleteScoreType->isEnabled());
    EXPECT_TRUE(page->GameSetup()->plScoreTypeEntry->isEnabled());
    EXPECT_FALSE(page->ParaChanged);

    // Typed over with the value read: the save asks nothing and sends nothing.
    Retype("edtMaxRank", "8");
    standIn->ClearRequests();
    // The count is taken before the press, since the dialogs' list keeps growing over the test and
    // only a new question would matter.
    const int asked = int(dialogs->questions.size());
    Press(page->GameSetup()->btnSaveScoreType);
    EXPECT_EQ(dialogs->questions.size(), asked);
    EXPECT_TRUE(Writes("APP_VRS_Create_RankScore").empty());

    // The blanks around the 6 are typed on purpose: the body below must carry maxrank=6, trimmed.
    Retype("edtMaxRank", " 6 ");
    EXPECT_TRUE(page->GameSetup()->btnSaveScoreType->isEnabled());
    EXPECT_TRUE(page->ParaChanged);
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    Press(page->GameSetup()->btnSaveScoreType);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将修改该计分类别设置，请谨慎操作。\n\n是否保存修改？");
    ASSERT_EQ(Writes("APP_VRS_Create_RankScore").size(), 1u);
    const RecordedRequest save = Writes("APP_VRS_Create_RankScore").front();
    // The whole type is sent, not just the edited field. The four agreement and double values were
    // not in the record and go empty, while the type combos send their index, 1, 0 and -1.
    EXPECT_EQ(Pairs(save),
              (QStringList{"orgid=O1", "gameid=7", "functype=0", "scoretypename=前八名", "scoretypeno=1", "maxrank=6",
                           "scorerank1=9", "scorediff1=2", "scorediff2=1", "scoremulti=1", "medalratio=100",
                           "agreementscore=", "agreementmedal=", "doublescore=", "doublemedal=", "tiedscoretype=1",
                           "agreementscoretype=0", "doublescoretype=-1", "functionpass=FP2"}));
    EXPECT_EQ(UrlPartOf(save), "O1/S1");
    // A successful save reads the tree once more, so a changed name would show up in it.
    EXPECT_EQ(TreeReads("from Info_Rank_ScoreType a"), 1);

    // A refused save says why and reloads nothing.
    refuseWrites = true;
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    // Pressed without another edit: the successful save before it left the button usable and the
    // type loaded, so the write goes out again and this time meets the refusal.
    Press(page->GameSetup()->btnSaveScoreType);
    EXPECT_EQ(dialogs->messages.last(), "写入失败");
    EXPECT_EQ(TreeReads("from Info_Rank_ScoreType a"), 0);

    // The root: the entry emptied and locked, both buttons off.
    ClickItem(page->GameSetup()->treeScoreTypes, Root());
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtScoreTypeName")->text().isEmpty());
    EXPECT_EQ(page->GameSetup()->SideWidget<QComboBox>("cmbTiedScoreType")->currentIndex(), -1);
    EXPECT_FALSE(page->GameSetup()->plScoreTypeEntry->isEnabled());
    EXPECT_FALSE(page->GameSetup()->btnDeleteScoreType->isEnabled());
    // The number of the last loaded type outlives the click on the root. It therefore cannot tell
    // whether a type is shown now; the locked entry and buttons do that.
    EXPECT_EQ(page->GameSetup()->CurrentScoreTypeNo, 1);
}

// Guards against mixing the two levels of the tree. Type 1 is loaded last as a type, then a place
// of type 2 is edited, and the save must name type 2 from the row and not the remembered type 1.
TEST_F(RankScoreTest, APlaceRowIsSavedUnderItsOwnTypeAndOnlyScoreChangesEnableIt)
{
    OpenRankScore();
    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(0));
    // A row of the second type, while the first type's parameters are shown.
    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(1)->child(0));
    EXPECT_EQ(Value(Loads().back(), "functitle"), "scoreplaceinfo");
    EXPECT_EQ(Value(Loads().back(), "scoretype"), "2");
    EXPECT_EQ(Value(Loads().back(), "place"), "1");
    // Choosing a place row closes the type's entry and its buttons, so the parameters of another
    // type cannot be saved or deleted from here.
    EXPECT_FALSE(page->GameSetup()->btnSaveScoreType->isEnabled());
    EXPECT_FALSE(page->GameSetup()->btnDeleteScoreType->isEnabled());
    EXPECT_FALSE(page->GameSetup()->plScoreTypeEntry->isEnabled());
    EXPECT_EQ(page->GameSetup()->SideWidget<QComboBox>("cmbMedalType")->currentIndex(), 1);

    Retype("edtPlace", "2");
    // A new place number alone does not enable the save. Once the score changes as well, the body
    // below carries both edits, place=2 and score=4.5.
    EXPECT_FALSE(page->GameSetup()->btnSaveScorePlace->isEnabled());
    Retype("edtScore", "4.5");
    ASSERT_TRUE(page->GameSetup()->btnSaveScorePlace->isEnabled());
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    Press(page->GameSetup()->btnSaveScorePlace);
    ASSERT_EQ(Writes("APP_VRS_Create_RankScore").size(), 1u);
    // functype=1 marks a place row, where a type's own save sends 0. Medal amount and medal type
    // come along unedited from the loaded record.
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_RankScore").front()),
              (QStringList{"orgid=O1", "gameid=7", "functype=1", "scoretypeno=2", "place=2", "score=4.5",
                           "medalamount=1", "medaltype=1", "functionpass=FP2"}));
    EXPECT_EQ(TreeReads("from Info_Rank_ScoreType a"), 1);
}

// Adding needs a name that is more than blanks, and deleting needs a loaded type. Both ask before
// they write, and both use the same service call as the saves, told apart by functype and the type
// number.
TEST_F(RankScoreTest, AddAndDeleteTypes)
{
    OpenRankScore();
    // Blank: nothing asked.
    Focus(page->GameSetup()->edtScoreTypeNameNew);
    TypeText(page->GameSetup()->edtScoreTypeNameNew, "  ");
    Press(page->GameSetup()->btnAddScoreType);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    // Saving and deleting before a type was loaded do nothing.
    page->GameSetup()->btnDeleteScoreType->setEnabled(true);
    // The button is switched on by hand above, so this press reaches the handler and tests the
    // handler's own check, not just the button's state.
    Press(page->GameSetup()->btnDeleteScoreType);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // The blanks typed before are still in the field and have to go first, or the new name would
    // be added to them.
    page->GameSetup()->edtScoreTypeNameNew->clear();
    TypeText(page->GameSetup()->edtScoreTypeNameNew, "前六名");
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    Press(page->GameSetup()->btnAddScoreType);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将添加新的名次计分类别，请谨慎操作。\n\n是否真的添加？");
    ASSERT_EQ(Writes("APP_VRS_Create_RankScore").size(), 1u);
    // A new type shares functype=0 with the save of an existing one; scoretypeno=-1 is what marks
    // it as new. None of the ranking parameters are sent.
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_RankScore").front()),
              (QStringList{"orgid=O1", "gameid=7", "functype=0", "scoretypename=前六名", "scoretypeno=-1",
                           "functionpass=FP2"}));
    EXPECT_EQ(TreeReads("from Info_Rank_ScoreType a"), 1);
    EXPECT_EQ(page->GameSetup()->edtScoreTypeNameNew->text(), "前六名");

    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(0));
    standIn->ClearRequests();
    // One answer for each of the two presses below, as every deletion asks again.
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    Press(page->GameSetup()->btnDeleteScoreType);
    Press(page->GameSetup()->btnDeleteScoreType);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将删除该名次计分类别，请谨慎操作。\n\n是否真的删除？");
    // The second press works without choosing the type again, so a deletion leaves the type
    // loaded. Both requests name type 1.
    ASSERT_EQ(Writes("APP_VRS_Create_RankScore").size(), 2u);
    for (const RecordedRequest &r : Writes("APP_VRS_Create_RankScore"))
        EXPECT_EQ(Pairs(r), (QStringList{"orgid=O1", "gameid=7", "functype=9", "scoretypeno=1", "functionpass=FP2"}));
}

// The danger here is a panel that still holds type 1 while type 2 is the chosen node: a delete
// would then hit a type the user is not looking at. A failed read must therefore empty the entry
// and switch off its buttons.
TEST_F(RankScoreTest, AFailedTypeReadLeavesNothingOfTheTypeBeforeToSaveOrDelete)
{
    OpenRankScore();
    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(0));
    ASSERT_TRUE(page->GameSetup()->btnDeleteScoreType->isEnabled());

    failing.insert("scoretypeinfo");
    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(1));
    EXPECT_EQ(dialogs->messages.last(), "读取失败");
    EXPECT_FALSE(page->GameSetup()->plScoreTypeEntry->isEnabled());
    EXPECT_FALSE(page->GameSetup()->btnDeleteScoreType->isEnabled());
    EXPECT_FALSE(page->GameSetup()->btnSaveScoreType->isEnabled());
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtScoreTypeName")->text().isEmpty());
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtMaxRank")->text().isEmpty());
    standIn->ClearRequests();
    // Yes is ready in advance, so if no write follows, it is not because a question went
    // unanswered.
    dialogs->answers = {DialogService::Yes};
    Press(page->GameSetup()->btnDeleteScoreType);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(Writes("APP_VRS_Create_RankScore").empty());

    // A read that succeeds again gives the type back its buttons.
    failing.clear();
    // The same node is clicked again, so a failed read must not stop the page from trying once
    // more.
    ClickItem(page->GameSetup()->treeScoreTypes, Root()->child(1));
    EXPECT_TRUE(page->GameSetup()->btnDeleteScoreType->isEnabled());
    EXPECT_TRUE(page->GameSetup()->plScoreTypeEntry->isEnabled());
}

// ---- age limits ----------------------------------------------------------------------------

class GroupAgeTest : public GameSidePanelTest
{
protected:
    // The group is chosen before the button is pressed, because the panel opens for that group's
    // sport; the first test finds S1 in the SQL.
    void OpenAges()
    {
        Open();
        ClickNode(GroupNode(0, 0));
        Press(page->GameSetup()->btnGroupAgeInfo);
    }
    QTreeWidgetItem *Root() const { return page->GameSetup()->treeGroupAges->topLevelItem(0); }
    // Returns the plain widget, since the tests ask line edits and combos alike whether they are
    // enabled.
    QWidget *Side(const char *name) const { return page->GameSetup()->SideControl(QString::fromLatin1(name)); }
    // Sets the texts from code, which is enough here because the checks read the fields when a
    // button is pressed and do not wait for an edit signal.
    void Fill(const std::vector<std::pair<const char *, QString>> &texts)
    {
        for (const auto &[name, text] : texts)
            page->GameSetup()->SideWidget<QLineEdit>(name)->setText(text);
    }
};

// Walks through every level of the tree and back to a group. Each click must set the four
// remembered keys and lock or free the fields that identify a segment, whatever the click before
// left behind.
TEST_F(GroupAgeTest, OpensForTheGroupsSportOnceAndTheTreeClickTableHolds)
{
    OpenAges();
    ASSERT_FALSE(page->GameSetup()->plGroupAgeInfo->isHidden());
    EXPECT_TRUE(page->GameSetup()->btnGroupAgeInfo->isVisibleTo(page->GameSetup()->plGroupInfo));
    EXPECT_EQ(TreeReads("Info_Game_Sport_Group_Ages"), 1);
    EXPECT_TRUE(SqlSent().filter("Info_Game_Sport_Group_Ages").front().contains("a.SportID='S1'"));
    Press(page->GameSetup()->btnGroupAgeInfo);
    // Pressing the button again for the same sport uses the tree already read, so the count stays
    // at 1.
    EXPECT_EQ(TreeReads("Info_Game_Sport_Group_Ages"), 1);
    ASSERT_EQ(Root()->childCount(), 2);

    // Root, group, segment, team segment: ids, locked key fields, delete buttons.
    const struct
    {
        // Items are held as pointers across the whole table, which works only as long as these
        // clicks do not rebuild the tree.
        QTreeWidgetItem *item;
        // An empty string means the key must be cleared. The last row goes back to the group after
        // a team segment, so 2010 and D1 must be gone by then.
        const char *group, *start, *team, *teamStart;
        // The fields that name a segment are locked once an existing one is loaded, since changing
        // them would address another segment. A team segment locks the whole segment entry but
        // leaves the segment's delete button on.
        bool keys, entry, teamKeys, deleteSegment;
        const char *name;
    } clicks[] = {
        {Root(), "", "", "", "", true, true, true, false, ""},
        {Root()->child(0), "G1", "", "", "", true, true, true, false, "甲组"},
        {Root()->child(0)->child(0), "G1", "2010", "", "", false, true, true, true, "甲组"},
        {Root()->child(0)->child(0)->child(0), "G1", "2010", "D1", "2010", false, false, false, true, "甲组"},
        {Root()->child(0), "G1", "", "", "", true, true, true, false, "甲组"},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.item->text(0).toStdString());
        ClickItem(page->GameSetup()->treeGroupAges, c.item);
        EXPECT_EQ(page->GameSetup()->CurrentAgeGroupID, c.group);
        EXPECT_EQ(page->GameSetup()->CurrentAgeStartYear, c.start);
        EXPECT_EQ(page->GameSetup()->CurrentDelegationID, c.team);
        EXPECT_EQ(page->GameSetup()->CurrentDelegationAgeStartYear, c.teamStart);
        for (const char *key : {"cmbGroupAge_Gender", "edtGroupAge_Name", "edtGroupAge_Start"})
            EXPECT_EQ(Side(key)->isEnabled(), c.keys) << key;
        EXPECT_EQ(page->GameSetup()->plGroupAgeEntry->isEnabled(), c.entry);
        EXPECT_EQ(Side("edtGroupAge_D_Start")->isEnabled(), c.teamKeys);
        EXPECT_EQ(Side("edtGroupAge_D_Name")->isEnabled(), c.teamKeys);
        EXPECT_EQ(page->GameSetup()->btnGroupAgeDelete->isEnabled(), c.deleteSegment);
        // A click on a group fills the name as well, though the list of reads below has no entry
        // for it, so that name comes from the tree.
        EXPECT_EQ(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_Name")->text(), c.name);
    }
    // The segment's loader: the gender by text, the barred segment's box.
    QStringList loaded;
    for (const RecordedRequest &r : Loads()) {
        const QString title = Value(r, "functitle");
        if (title == u"groupageinfo")
            loaded << title + ':' + Value(r, "sportid") + '/' + Value(r, "groupid") + '/' + Value(r, "startyear");
        else if (title == u"groupagedelegation")
            loaded << title + ':' + Value(r, "sportid") + '/' + Value(r, "delegationid") + '/' + Value(r, "startyear");
    }
    // Five clicks lead to just two reads: the root and the groups load no record.
    EXPECT_EQ(loaded, (QStringList{"groupageinfo:S1/G1/2010", "groupagedelegation:S1/D1/2010"}));
    EXPECT_TRUE(page->GameSetup()->btnGroupAgeDelete_D->isEnabled());
}

// Runs the entry through each refusal, then sends the least that is accepted: a gender, two years
// and the barred box.
TEST_F(GroupAgeTest, SegmentChecksInOrderThenTheBodySent)
{
    OpenAges();
    ClickItem(page->GameSetup()->treeGroupAges, Root());
    const struct
    {
        int gender;
        const char *name, *start, *end, *athletes;
        bool noEntry;
        const char *message;
    } checks[] = {
        {-1, "甲组", "2010", "2011", "3", false, "请先选择年龄组性别！"},
        {0, "", "2010", "2011", "3", false, "请输入年龄组名称！"},
        {0, "甲组", "", "2011", "3", false, "请输入起始年份！"},
        {0, "甲组", "2010", "", "3", false, "请输入截止年份！"},
        {0, "甲组", "2010", "2011", "", false, "请至少输入一个控制数据！"},
    };
    for (const auto &c : checks) {
        SCOPED_TRACE(c.message);
        FillIndex(page->GameSetup()->SideWidget<TClosePopupCombo>("cmbGroupAge_Gender"), c.gender);
        // The athlete gender is filled in every round, so the last row also shows that it does not
        // count as a control value.
        Fill({{"edtGroupAge_Name", c.name},
              {"edtGroupAge_Start", c.start},
              {"edtGroupAge_End", c.end},
              {"edtGroupAge_Athletes", c.athletes},
              {"edtGroupAge_AthleteGender", "男"}});
        Press(page->GameSetup()->btnGroupAgeNew);
        EXPECT_EQ(dialogs->messages.last(), QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(Writes("APP_VRS_Create_GroupAge").empty());

    // A name of blanks passes and goes empty; barred with no limits: "-1".
    Choose(page->GameSetup()->SideWidget<QComboBox>("cmbGroupAge_Gender"), 2);
    // The two blanks get past the check for a missing name but are trimmed in the body, giving
    // groupname=. The start year with a blank in front is sent as 2010.
    Fill({{"edtGroupAge_Name", "  "},
          {"edtGroupAge_Start", " 2010"},
          {"edtGroupAge_End", "2011"},
          {"edtGroupAge_Athletes", ""},
          {"edtGroupAge_AthleteGender", ""}});
    // Ticking the box replaces the athlete limit with -1. That satisfies the rule of at least one
    // limit although the limit fields are empty.
    ClickCheck(page->GameSetup()->chkGroupAge_NoEntry);
    standIn->ClearRequests();
    Press(page->GameSetup()->btnGroupAgeNew);
    ASSERT_EQ(Writes("APP_VRS_Create_GroupAge").size(), 1u);
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_GroupAge").front()),
              (QStringList{"orgid=O1", "gameid=7", "sportid=S1", "gender=混合", "groupname=", "startyear=2010",
                           "endyear=2011", "athleteslimited=-1", "eventslimited=", "athleteslimitedevent=",
                           "athletespercent=", "athletegender=", "functionpass=FP2"}));
    EXPECT_EQ(UrlPartOf(Writes("APP_VRS_Create_GroupAge").front()), "O1/S1");
    // Success: the tree again and the entry emptied.
    EXPECT_EQ(TreeReads("Info_Game_Sport_Group_Ages"), 1);
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_Start")->text().isEmpty());
    EXPECT_FALSE(page->GameSetup()->chkGroupAge_NoEntry->isChecked());
}

// A deletion goes through the same service call as a save. What differs is the body: the keys from
// the entry, an empty end year and zero for each limit.
TEST_F(GroupAgeTest, DeletionsSendTheEntrysKeysWithZeroLimits)
{
    OpenAges();
    ClickItem(page->GameSetup()->treeGroupAges, Root()->child(0)->child(0));
    // The box is ticked from the record's AthletesLimited of -1.
    EXPECT_TRUE(page->GameSetup()->chkGroupAge_NoEntry->isChecked());
    // The loader's start year, not the tree's, names the segment.
    page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_Start")->setText("2009");
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    Press(page->GameSetup()->btnGroupAgeDelete);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将修改删除该项年龄组分段设置！\n\n\n请谨慎操作！\n\n是否继续执行？");
    ASSERT_EQ(Writes("APP_VRS_Create_GroupAge").size(), 1u);
    // The record held the end year 2011, the limit -1 and the athlete gender 男, and none of them
    // is sent. Only gender, name and the start year from the field identify the segment.
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_GroupAge").front()),
              (QStringList{"orgid=O1", "gameid=7", "sportid=S1", "gender=男子", "groupname=甲组", "startyear=2009",
                           "endyear=", "athleteslimited=0", "eventslimited=0", "athleteslimitedevent=0",
                           "athletespercent=0", "athletegender=", "functionpass=FP2"}));

    // A team segment: its checks, then its deletion.
    ClickItem(page->GameSetup()->treeGroupAges, Root()->child(0)->child(0)->child(0));
    EXPECT_EQ(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_D_Name")->text(), "一中队");
    // Leaves the other three fields filled, so the save can be refused for the missing number
    // alone.
    page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_D_Athletes")->clear();
    Press(page->GameSetup()->btnGroupAgeNew_D);
    EXPECT_EQ(dialogs->messages.last(), "请至少限报数量！");
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    // The number is still empty at this point: a deletion does not need it and sends zeros.
    Press(page->GameSetup()->btnGroupAgeDelete_D);
    ASSERT_EQ(Writes("APP_VRS_Create_GroupAge_Delegation").size(), 1u);
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_GroupAge_Delegation").front()),
              (QStringList{"orgid=O1", "gameid=7", "sportid=S1", "delegationname=一中队", "startyear=2010",
                           "endyear=", "athleteslimited=0", "eventslimited=0", "functionpass=FP2"}));
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_D_Name")->text().isEmpty());

    // A segment whose group has no gender the combo knows: its deletion is refused.
    rowsOf["groupageinfo"]["GenderTitle"] = "未知";
    ClickItem(page->GameSetup()->treeGroupAges, Root()->child(1)->child(0));
    EXPECT_EQ(page->GameSetup()->SideWidget<QComboBox>("cmbGroupAge_Gender")->currentIndex(), -1);
    standIn->ClearRequests();
    // No question is asked before this refusal. Without a gender the body could not name the
    // segment.
    Press(page->GameSetup()->btnGroupAgeDelete);
    EXPECT_EQ(dialogs->messages.last(), "请先选择年龄组性别！");
    EXPECT_TRUE(Writes("APP_VRS_Create_GroupAge").empty());
}

// Each row leaves one field empty and expects the message for that field. The complete entry is
// then sent, with the blanks around the team's name trimmed.
TEST_F(GroupAgeTest, TeamSegmentSaveChecksInOrder)
{
    OpenAges();
    // A segment has to be chosen first, as in real use; the team's fields are open on that node.
    ClickItem(page->GameSetup()->treeGroupAges, Root()->child(0)->child(0));
    const struct
    {
        const char *start, *end, *name, *athletes, *message;
    } checks[] = {{"", "2011", "一中队", "2", "请输入起始年份！"},
                  {"2010", "", "一中队", "2", "请输入截止年份！"},
                  {"2010", "2011", "", "2", "请输入代表队名称！"},
                  {"2010", "2011", "一中队", "", "请至少限报数量！"}};
    for (const auto &c : checks) {
        Fill({{"edtGroupAge_D_Start", c.start},
              {"edtGroupAge_D_End", c.end},
              {"edtGroupAge_D_Name", c.name},
              {"edtGroupAge_D_Athletes", c.athletes}});
        Press(page->GameSetup()->btnGroupAgeNew_D);
        EXPECT_EQ(dialogs->messages.last(), QString::fromUtf8(c.message));
    }
    Fill({{"edtGroupAge_D_Start", "2010"},
          {"edtGroupAge_D_End", "2011"},
          {"edtGroupAge_D_Name", " 一中队 "},
          {"edtGroupAge_D_Athletes", "2"}});
    standIn->ClearRequests();
    Press(page->GameSetup()->btnGroupAgeNew_D);
    ASSERT_EQ(Writes("APP_VRS_Create_GroupAge_Delegation").size(), 1u);
    // Unlike the deletion's body, the save has no eventslimited field at all.
    EXPECT_EQ(Pairs(Writes("APP_VRS_Create_GroupAge_Delegation").front()),
              (QStringList{"orgid=O1", "gameid=7", "sportid=S1", "delegationname=一中队", "startyear=2010",
                           "endyear=2011", "athleteslimited=2", "functionpass=FP2"}));
    // Both entries emptied after the save.
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_D_Start")->text().isEmpty());
    EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>("edtGroupAge_Name")->text().isEmpty());
}

// The same rule as for the ranking types, checked for both kinds of record: a failed read must
// leave neither texts nor a working delete button from the record shown before.
TEST_F(GroupAgeTest, AFailedSegmentReadLeavesNothingOfTheSegmentBeforeToDelete)
{
    OpenAges();
    // A segment, or a team segment, shown; then the other one of its kind fails to read.
    const struct
    {
        const char *functitle;
        // The node that loads and the node that fails. The tree has a single team segment, so the
        // second case uses it for both.
        QTreeWidgetItem *shown, *failed;
        QPushButton *remove;
        QWidget *entry;
        const char *key;
    } cases[] = {
        {"groupageinfo", Root()->child(0)->child(0), Root()->child(1)->child(0), page->GameSetup()->btnGroupAgeDelete,
         page->GameSetup()->plGroupAgeEntry, "edtGroupAge_Name"},
        {"groupagedelegation", Root()->child(0)->child(0)->child(0), Root()->child(0)->child(0)->child(0),
         page->GameSetup()->btnGroupAgeDelete_D, page->GameSetup()->plGroupAgeDelegation, "edtGroupAge_D_Name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.functitle);
        // Lifts the failure of the round before, so the first click of this round can load its
        // record.
        failing.clear();
        ClickItem(page->GameSetup()->treeGroupAges, c.shown);
        // Without a button that is on and a field that is filled, the checks after the failure
        // would prove nothing.
        ASSERT_TRUE(c.remove->isEnabled());
        ASSERT_FALSE(page->GameSetup()->SideWidget<QLineEdit>(c.key)->text().isEmpty());
        // With one node in both roles, a click on the root comes between, so that the failing read
        // starts from a real change of node.
        if (c.shown == c.failed)
            ClickItem(page->GameSetup()->treeGroupAges, Root());
        failing.insert(c.functitle);
        // Emptied so that the next comparison holds for the whole list: one message, shown once.
        dialogs->messages.clear();
        ClickItem(page->GameSetup()->treeGroupAges, c.failed);
        EXPECT_EQ(dialogs->messages, QStringList{"读取失败"});
        EXPECT_FALSE(c.remove->isEnabled());
        EXPECT_FALSE(c.entry->isEnabled());
        EXPECT_TRUE(page->GameSetup()->SideWidget<QLineEdit>(c.key)->text().isEmpty());
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes};
        Press(c.remove);
        EXPECT_TRUE(dialogs->questions.isEmpty());
        // Both calls are checked in both rounds, so a press that reached the wrong kind of
        // deletion would show too.
        EXPECT_TRUE(Writes("APP_VRS_Create_GroupAge").empty());
        EXPECT_TRUE(Writes("APP_VRS_Create_GroupAge_Delegation").empty());
    }
}
