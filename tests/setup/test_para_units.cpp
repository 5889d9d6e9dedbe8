// The registration-unit and sport pages as their user works them: the lists, the pick, each
// change with its guards, the two switches, and the second-level units of a unit.
#include "ParaFixture.h"

#include <QComboBox>
#include <QMenu>

namespace {

Json UnitRow(const char *id, const char *name, const char *type, const char *subunit = "0", const char *declare = "0")
{
    // All values are strings, the two switches included. The short name is the same for every row,
    // so a body with an empty "shortname" shows that the page does not fill it in from the picked
    // unit.
    return {{"OrgID", "O1"},
            {"fUnitID", id},
            {"fUnitName", name},
            {"fUnitShortName", "简"},
            {"Type", type},
            {"AdminUnit", "市局"},
            {"AdminMobile", ""},
            {"EnableSubunit", subunit},
            {"EnableSubunitDeclare", declare}};
}

} // namespace

class ParaUnitTest : public ParaTest
{
protected:
    // Type "1" with function type "3" is a combination for which the second-level switches are
    // shown. A test that needs another organisation registers its own answer over this one.
    void SetUp() override
    {
        ParaTest::SetUp();
        ServeSql("from  Info_Org", Json::array({{{"OrgType", "1"}, {"OrgFuncType", "3"}}}));
        // An empty array counts as success for a change. A test of a refusal replaces this reply
        // with an error code.
        Serve("APP_Org_Set_Para", Json::array());
    }

    // Opens the page with the given rows. The log is cleared after the form is shown and before
    // the button is clicked, so Sent() holds just what opening the unit page asked for.
    void OpenUnits(Json units)
    {
        ServeSql("from Info_Unit a", std::move(units));
        page->SetParaMode(1);
        page->ShowParaMode(nullptr);
        standIn->ClearRequests();
        QTest::mouseClick(page->btnParaUnits, Qt::LeftButton);
    }

    std::vector<RecordedRequest> Posts() const { return RequestsOf("APP_Org_Set_Para"); }

    // Clears first, because typing adds to what the edit holds and some edits are used twice in
    // one test.
    void Type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        TypeText(edit, text);
    }
};

TEST_F(ParaUnitTest, TheListAndTheFirstPick)
{
    ServeSql("from Info_Unit_Declare", Json::array({{{"fUnitName", "一中"}, {"fUnitName_Declare", "甲乡"}}}));
    OpenUnits(Json::array({UnitRow("1", "一中", "0", "1", "1"), UnitRow("2", "游泳队", "4")}));
    EXPECT_EQ(page->lbFormTitle->text(), "注册申报单位设置");
    ASSERT_EQ(page->ListOrgUnits->count(), 2);
    // Unit rows carry no button of their own, unlike the rows of the sport list, where the button
    // deletes.
    EXPECT_FALSE(page->ListOrgUnitsPanel->Look->ButtonVisible());
    EXPECT_FALSE(page->ListOrgUnitsPanel->SearchBox->isHidden());
    // Nobody has clicked a row yet: the page picks the first unit itself, and that pick fills the
    // edits below and reads the second-level units.
    EXPECT_EQ(page->ListOrgUnits->currentRow(), 0);
    EXPECT_EQ(page->edtOldUnitName->text(), "一中");
    EXPECT_EQ(page->edtOldUnitID->text(), "1");
    EXPECT_TRUE(page->chkEnableSubunit->isChecked());
    EXPECT_TRUE(page->chkEnableUnitDeclare->isChecked());
    EXPECT_FALSE(page->chkEnableSubunit->isHidden());
    EXPECT_FALSE(page->plAddUnitDeclare->isHidden());
    EXPECT_TRUE(page->plUnitOther->isHidden());
    EXPECT_EQ(page->ListUnitDeclare->count(), 1);
    EXPECT_EQ(Sent(), QStringList({"sql:Info_Unit", "sql:Info_Unit_Declare"}));
    EXPECT_TRUE(Posts().empty());

    // A participating unit: the supervising panel, no switches, no second-level list.
    ClickRow(page->ListOrgUnits, 1);
    EXPECT_EQ(page->edtOldAdminUnit->text(), "市局");
    EXPECT_FALSE(page->plUnitOther->isHidden());
    EXPECT_TRUE(page->chkEnableSubunit->isHidden());
    EXPECT_TRUE(page->plAddUnitDeclare->isHidden());
    EXPECT_EQ(page->ListUnitDeclare->count(), 0);
    EXPECT_TRUE(Posts().empty());

    // The search box hides the rows that do not match.
    TypeText(page->ListOrgUnitsPanel->SearchBox, "游泳");
    // Rows are hidden, not removed, so row numbers still match the units while a search is active.
    EXPECT_TRUE(page->ListOrgUnits->item(0)->isHidden());
    EXPECT_FALSE(page->ListOrgUnits->item(1)->isHidden());
}

TEST_F(ParaUnitTest, SwitchesExistOnlyForOrganisationsOfTypeOneWithRegistration)
{
    const struct
    {
        const char *orgType, *funcType;
        // Function types 2 and 8 show the switches and 1 and 9 do not. The last case takes
        // function type 3, which works for organisation type 1 in SetUp, and shows that type 2
        // gets no switches even so.
        bool shown;
    } cases[] = {{"1", "2", true}, {"1", "8", true}, {"1", "1", false}, {"1", "9", false}, {"2", "3", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.orgType) + "/" + c.funcType);
        ServeSql("from  Info_Org", Json::array({{{"OrgType", c.orgType}, {"OrgFuncType", c.funcType}}}));
        // A new page for each case, built after the organisation's answer is registered, so
        // nothing from the case before can decide the result.
        page = std::make_unique<TFrmPara>();
        // The row has both flags at "1" in every case. An unchecked box therefore comes from the
        // organisation and not from the unit.
        OpenUnits(Json::array({UnitRow("1", "一中", "0", "1", "1")}));
        EXPECT_EQ(page->chkEnableSubunit->isChecked(), c.shown);
        EXPECT_EQ(page->chkEnableSubunit->isHidden(), !c.shown);
        EXPECT_EQ(page->plAddUnitDeclare->isHidden(), !c.shown);
    }
}

TEST_F(ParaUnitTest, EachChangeWithItsGuardsAndReload)
{
    OpenUnits(Json::array({UnitRow("1", "一中", "0")}));
    // Adding: a message for each missing input, in order.
    QTest::mouseClick(page->btnAddUnit, Qt::LeftButton);
    // One input is filled between clicks, so each click gets one guard further: name, then short
    // name, then category.
    Type(page->edtOrgUnitName, "二中");
    QTest::mouseClick(page->btnAddUnit, Qt::LeftButton);
    Type(page->edtShortName, "二");
    QTest::mouseClick(page->btnAddUnit, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请输入单位名称！", "请输入单位简称！", "请选择单位类别！"}));
    EXPECT_TRUE(Posts().empty());
    // The second entry is sent as paratype "4", so the code belongs to the entry and is not its
    // index.
    page->cmbUnitType->setCurrentIndex(1);
    standIn->ClearRequests();
    QTest::mouseClick(page->btnAddUnit, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(UrlPartOf(Posts()[0]), "S1");
    // The whole text is compared, so the order of the fields counts as well as their values.
    EXPECT_EQ(DumpJsonText(Posts()[0].decoded), R"({"orgid":"O1","staffid":"S1","functype":"2","unitname":"二中",)"
                                                R"("shortname":"二","paratype":"4","functionpass":"FP1"})");
    // The unit served here has its second-level switch off, so the reload ends with the unit list
    // and no second-level query follows it.
    EXPECT_EQ(Sent().last(), "sql:Info_Unit");
    EXPECT_TRUE(page->edtOrgUnitName->text().isEmpty());
    EXPECT_TRUE(page->edtShortName->text().isEmpty());

    // One row for each edit, with its button, the typed text and the expected body. The two rename
    // edits share a button: with only a short name typed, "newunitname" repeats the old name, and
    // with only a new name typed, "shortname" goes out empty.
    const struct
    {
        QLineEdit *edit;
        QPushButton *button;
        QString typed;
        QString body;
    } changes[] = {
        {page->edtNewShortName, page->btnRenameUnit, "短",
         R"({"orgid":"O1","staffid":"S1","functype":"8","unitname":"一中","newunitname":"一中","shortname":"短",)"
         R"("paratype":"0","functionpass":"FP1"})"},
        {page->edtNewUnitName, page->btnRenameUnit, "新一中",
         R"({"orgid":"O1","staffid":"S1","functype":"8","unitname":"一中","newunitname":"新一中","shortname":"",)"
         R"("paratype":"0","functionpass":"FP1"})"},
        {page->edtNewUnitID, page->btnSaveUnitID, "12",
         R"({"orgid":"O1","staffid":"S1","functype":"10","unitname":"一中","unitid":"12","paratype":"0",)"
         R"("functionpass":"FP1"})"},
        {page->edtNewAdminUnit, page->btnSaveAdminUnit, "省局",
         R"({"orgid":"O1","staffid":"S1","functype":"11","unitname":"一中","adminunit":"省局","paratype":"0",)"
         R"("functionpass":"FP1"})"},
        {page->edtNewAdminMobile, page->btnSaveAdminMobile, "139-0000",
         R"({"orgid":"O1","staffid":"S1","functype":"13","unitname":"一中","fieldvalue":"139-0000",)"
         R"("paratype":"0","functionpass":"FP1"})"},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.body.toStdString());
        standIn->ClearRequests();
        // Without its input the button sends nothing.
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(Posts().empty());
        Type(c.edit, c.typed);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_EQ(DumpJsonText(Posts()[0].decoded), c.body);
        EXPECT_EQ(Sent().last(), "sql:Info_Unit");
        EXPECT_TRUE(c.edit->text().isEmpty()); // the reload picked the unit again
    }

    // Filling all supervising units goes only after Yes.
    standIn->ClearRequests();
    // The picked unit is of type "0", for which this panel is hidden, so it is shown before its
    // button is clicked.
    page->plUnitOther->show();
    // No answer is queued for this click, and the dialog then counts as not confirmed.
    QTest::mouseClick(page->btnSetAdminUNit, Qt::LeftButton);
    EXPECT_TRUE(Posts().empty());
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(page->btnSetAdminUNit, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Text(Posts()[0].decoded["unitname"]), "XX");
    EXPECT_EQ(Text(Posts()[0].decoded["adminunit"]), "XX");

    // A refused change says why and keeps the typed text.
    standIn->On("APP_Org_Set_Para", StandInReply::Code(-9, "单位名称重复"));
    dialogs->messages.clear();
    Type(page->edtNewUnitName, "二中");
    QTest::mouseClick(page->btnRenameUnit, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{"单位名称重复"});
    EXPECT_EQ(page->edtNewUnitName->text(), "二中");
}

TEST_F(ParaUnitTest, SwitchesSendTheUsersClickOnly)
{
    // Counts how often the unit list is read. OpenUnits is not used in this test, since it would
    // register plain rows for the same query text and the count would stop.
    int reads = 0;
    standIn->OnSql("from Info_Unit a", [&reads](const RecordedRequest &) {
        ++reads;
        return StandInReply::Rows(Json::array({UnitRow("1", "一中", "0"), UnitRow("2", "二中", "0", "1", "0")}));
    });
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    QTest::mouseClick(page->btnParaUnits, Qt::LeftButton);
    // The second row is picked on purpose: after a reload, row 1 proves that the unit was found
    // again, while row 0 could be just the default pick.
    ClickRow(page->ListOrgUnits, 1);
    // The pick turned this box from off to on, as the first unit has "0" and the second "1". So a
    // real change of state took place, and still nothing may be posted.
    ASSERT_TRUE(page->chkEnableSubunit->isChecked());
    ASSERT_FALSE(page->chkEnableUnitDeclare->isChecked());
    EXPECT_TRUE(Posts().empty()); // a pick sends nothing

    const int before = reads;
    ClickCheck(page->chkEnableUnitDeclare);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(DumpJsonText(Posts()[0].decoded), R"({"orgid":"O1","staffid":"S1","functype":"12","unitname":"二中",)"
                                                R"("fieldvalue":"1","paratype":"0","functionpass":"FP1"})");
    // Exactly one more read: the switch reloads the list once, and picking the unit again does not
    // set off another round.
    EXPECT_EQ(reads, before + 1);
    EXPECT_EQ(page->ListOrgUnits->currentRow(), 1); // picked again
    EXPECT_EQ(page->edtOldUnitName->text(), "二中");

    // A refused switch goes back to what the service holds.
    standIn->On("APP_Org_Set_Para", StandInReply::Code(-2, "没有权限"));
    // The box is on, so the click sends "0". After the refusal it must be on again, or the page
    // would show a state the service never took.
    ClickCheck(page->chkEnableSubunit);
    EXPECT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Text(Posts()[1].decoded["functype"]), "14");
    EXPECT_EQ(Text(Posts()[1].decoded["fieldvalue"]), "0");
    EXPECT_TRUE(page->chkEnableSubunit->isChecked());
    EXPECT_EQ(Messages(), QStringList{"没有权限"});
    // The mark of a user's click must be down after a refusal too, not only after a success.
    EXPECT_FALSE(page->UnitSwitchTouched);
}

TEST_F(ParaUnitTest, SportsAreAddedFromTheBaseListAndDeleted)
{
    // The first name starts with a space, which has to survive unchanged into the posted body
    // further down.
    Serve("APP_Get_Base_SportsList", Json::array({{{"sportname", " 游泳"}}, {{"sportname", "田径"}}}));
    ServeSql("from Info_Sports a",
             Json::array({{{"OrgID", "O1"}, {"fEventOrder", "1"}, {"fEventName", "射击"}, {"fEventID", "SH"}}}));
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    standIn->ClearRequests();
    QTest::mouseClick(page->btnParaSports, Qt::LeftButton);
    EXPECT_EQ(page->lbFormTitle->text(), "注册申报项目设置");
    ASSERT_EQ(page->ListOrgSports->count(), 1);
    // The detail text is the order number, a tab and the sport's ID in brackets: "1" and "SH" give
    // "1\t(SH)".
    EXPECT_EQ(page->ListOrgSports->item(0)->data(ListDetailRole).toString(), "1\t(SH)");
    EXPECT_EQ(SqlSent(), QStringList{ParaReq::SportListSql("O1")});
    EXPECT_EQ(page->cmbSportBase->currentIndex(), -1);

    // Browsing the closed box asks nothing; choosing another sport in the list asks, and No
    // sends nothing; Yes adds the chosen name as it stands.
    TClosePopupCombo *base = page->cmbSportBase;
    Focus(base);
    // Moves the closed box from -1 to 0. The steps after it build on this index.
    QTest::keyClick(base, Qt::Key_Down);
    ASSERT_EQ(base->currentIndex(), 0);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    QTest::mouseClick(base, Qt::LeftButton);
    // From row 0, Down and Return choose row 1. No answer is queued, so the question counts as No,
    // but the box stays on row 1.
    QTest::keyClick(base->view(), Qt::Key_Down);
    QTest::keyClick(base->view(), Qt::Key_Return);
    EXPECT_EQ(dialogs->questions, QStringList{"是否真的添加该注册项目？"});
    EXPECT_TRUE(Posts().empty());
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(base, Qt::LeftButton);
    // Up leads from row 1 back to row 0, which is again a different sport, so the question comes
    // once more.
    QTest::keyClick(base->view(), Qt::Key_Up);
    QTest::keyClick(base->view(), Qt::Key_Return);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(DumpJsonText(Posts()[0].decoded), R"({"orgid":"O1","staffid":"S1","functype":"3","sportname":" 游泳",)"
                                                R"("paratype":"0","functionpass":"FP1"})");
    EXPECT_EQ(SqlSent().size(), 2); // the list read again

    // The row's button deletes after the question.
    QListWidget *list = page->ListOrgSports;
    const QRect row = list->visualItemRect(list->item(0));
    // The click goes to the list's viewport, 20 pixels in from the right edge, where the row's
    // button lies. If the button moves or gets narrower, this point has to move with it.
    const QPoint button(row.right() - 20, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_EQ(dialogs->questions.last(), "删除操作有风险，请谨慎操作。\n\n是否真的删除该注册项目？");
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(Text(Posts()[1].decoded["sportname"]), "射击");
    // Deleting sends paratype "9" where adding sent "0".
    EXPECT_EQ(Text(Posts()[1].decoded["paratype"]), "9");
}

TEST_F(ParaUnitTest, SecondLevelUnits)
{
    // One row has an empty mobile and one has "139", for both forms of the detail text: the unit's
    // name alone, or the name with the number in square brackets. The "/" in the second name tests
    // the path of the delete request.
    ServeSql("from Info_Unit_Declare",
             Json::array({{{"fUnitName", "一中"}, {"fUnitName_Declare", "甲乡"}, {"AdminMobile", ""}},
                          {{"fUnitName", "一中"}, {"fUnitName_Declare", "乙/镇"}, {"AdminMobile", "139"}}}));
    Serve("APP_Add_UnitDeclare", Json::array());
    Serve("APP_Delete_UnitDeclare", Json::array());
    // The second-level switch is "1" here so that the page reads and shows the list; the other
    // switch is off and does not prevent that.
    OpenUnits(Json::array({UnitRow("1", "一中", "0", "1")}));
    QListWidget *list = page->ListUnitDeclare;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->data(ListDetailRole).toString(), "一中");
    EXPECT_EQ(list->item(1)->data(ListDetailRole).toString(), "一中[139]");
    EXPECT_TRUE(SqlSent().contains(ParaReq::UnitDeclareListSql("O1", "一中")));

    // Adding by Enter; an empty name sends nothing; a "/" stays inside its segment.
    QTest::keyClick(page->edtUnitDeclare, Qt::Key_Return);
    EXPECT_TRUE(RequestsOf("APP_Add_UnitDeclare").empty());
    TypeText(page->edtUnitDeclare, "丙/村");
    QTest::keyClick(page->edtUnitDeclare, Qt::Key_Return);
    auto adds = RequestsOf("APP_Add_UnitDeclare");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].method, "GET");
    // The first two parts are skipped. Four must remain: organisation, staff with pass, unit and
    // new name. An unescaped "/" in "丙/村" would make them five.
    EXPECT_EQ(adds[0].suffixParts.mid(2), QStringList({"O1", "S1|FP1", "一中", "丙/村"}));
    EXPECT_TRUE(page->edtUnitDeclare->text().isEmpty());
    TypeText(page->edtUnitDeclare, "丁");
    QTest::mouseClick(page->btnAddUnitDeclare, Qt::LeftButton);
    EXPECT_EQ(RequestsOf("APP_Add_UnitDeclare").size(), 2u);

    // Renaming the picked second-level unit.
    ClickRow(list, 1);
    EXPECT_EQ(page->edtOldUnitName2->text(), "乙/镇");
    TypeText(page->edtNewUnitName2, "乙乡");
    QTest::mouseClick(page->btnRenameUnit2, Qt::LeftButton);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(DumpJsonText(Posts()[0].decoded),
              R"({"orgid":"O1","staffid":"S1","functype":"15","unitname":"一中",)"
              R"("unitname2":"乙/镇","value":"乙乡","paratype":"0","functionpass":"FP1"})");
    // The typed name stays after a successful rename, unlike the edits of the unit itself, which
    // the reload empties.
    EXPECT_EQ(page->edtNewUnitName2->text(), "乙乡");

    // Deleting: the menu at the pressed row acts on that row, after the question.
    ClickRow(list, 0);
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.center().y()));
    // The menu has to open without waiting for a choice, or the test would never reach the click
    // on its entry.
    EXPECT_TRUE(page->pmDeleteList->isVisible());
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(page->pmDeleteList, Qt::LeftButton, {},
                      page->pmDeleteList->actionGeometry(page->mDeleteListItem).center());
    EXPECT_EQ(dialogs->questions.last(),
              "继续操作将删除该二级申报单位记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？");
    const auto deletes = RequestsOf("APP_Delete_UnitDeclare");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].suffixParts.mid(2), QStringList({"O1", "S1|FP1", "一中", "乙/镇"}));

    // With no unit picked nothing is added.
    page->edtOldUnitName->clear();
    TypeText(page->edtUnitDeclare, "戊");
    QTest::keyClick(page->edtUnitDeclare, Qt::Key_Return);
    EXPECT_EQ(RequestsOf("APP_Add_UnitDeclare").size(), 2u);
    EXPECT_TRUE(Messages().isEmpty());
}
