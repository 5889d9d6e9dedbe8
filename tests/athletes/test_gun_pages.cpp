// The gun pages against the service stand-in, worked as a user does: the page shown as a window,
// real clicks on buttons, rows and row buttons, typed fields.
#include "DataModuleFixture.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "ShownPage.h"
#include "UForm_Athlete.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// One row of the gun list, with lower-case keys. Madein is 国产 here while GunRecord says 进口 for the
// same gun, so a test that reads 进口 in the entry knows the value came from the record and not from
// the list row.
Json GunRow(const char *id, const char *type)
{
    return {{"gunid", id},          {"guntype", type}, {"status", "在用"}, {"unit", "演示区体育中心"},
            {"enrollyear", "2026"}, {"madein", "国产"}};
}

// The full record behind the entry. The type is 步枪 whatever the id, so G2 is 手枪 in the list but 步枪
// here. Producer and ScrapDate are empty on purpose, and LicenceDate has no day, which the entry
// is expected to show unchanged as 2025-05.
Json GunRecord(const char *id)
{
    return {{"GunID", id},      {"EnrollYear", "2026"},    {"GunType", "步枪"},        {"UnitName", "演示区体育中心"},
            {"Madein", "进口"}, {"Brand", "安舒茨"},       {"Model", "1907"},          {"Price", "35000"},
            {"Producer", ""},   {"BuyDate", "2025-03-01"}, {"Remark", "备用"},         {"EquipDate", "2025-04-01"},
            {"ScrapDate", ""},  {"LicenceNo", "L-001"},    {"LicenceDate", "2025-05"}, {"LicenceStatus", "1"},
            {"status", "0"}};
}

// One holding of a gun by an athlete. Whether it is in force rests on inDuty alone: "1" is in
// force and "" is ended. EndDate is empty in both cases, so the 已解除 that the tests expect cannot
// come from a date.
Json Holding(const char *gun, const char *athlete, const char *name, const char *inDuty)
{
    return {{"GunID", gun},
            {"AthleteID", athlete},
            {"AthleteName", name},
            {"Unit", "演示区体育中心"},
            {"StartDate", "2025-06-01"},
            {"EndDate", ""},
            {"IsInDuty", inDuty},
            {"GunType", "步枪"}};
}

Json PlanLine(const char *id, const char *type, const char *price)
{
    return {{"EnrollYear", "2026"}, {"UnitName", "演示区体育中心"},
            {"PlanType", "1"},      {"GunType", type},
            {"Madein", "国产"},     {"Brand", "B"},
            {"Model", "M"},         {"Price", price},
            {"Counts", "2"},        {"Producer", "P"},
            {"Status", "0"},        {"GunUnit", "支"},
            {"PlanID", id},         {"Remark", "R"}};
}

// Replaces the whole text of a field by key events, so that the page sees a user's change. The
// focus stays in the field afterwards: a test that wants the handling of a left field must move
// the focus on itself.
void TypeInto(QWidget *field, const QString &text)
{
    QWidget *target = field;
    // An editable combo keeps its text in an inner line edit, so the keys must go there. A combo
    // that is not editable falls through and would get the keys itself, which is why ChooseItem
    // exists.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->isEditable())
        target = combo->lineEdit();
    // Taking the focus also makes the field typed in before lose it, so filling several fields in
    // a row leaves each of them but the last.
    target->setFocus();
    // Select everything first, so that the key that follows overwrites the old text and does not
    // add to it.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // A key event without text would insert nothing and leave the old text selected, so an empty
    // value needs a real Delete.
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
        return;
    }
    // Typed as one key with its text, as an input method delivers Chinese.
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, text, Qt::NoModifier);
}

// The user picks an item of a combo that takes chosen items only (keyboard, as activated).
void ChooseItem(QComboBox *combo, int index)
{
    combo->setFocus();
    // Setting the index by code does not count as a choice: QComboBox reports activated only for
    // the user's own act. So the combo is put one item before the wanted one and the Down key
    // makes the step. For index 0 that is -1, no item, and Down lands on the first.
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

// Shared ground of the gun page tests. SetUp registers the replies and builds the form but sends
// it nowhere; each test then calls Open with a role and a mode. The members gunList and groups are
// read when a request comes in, so a test changes the next answer by assigning them, without
// registering anything again.
class GunPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // These values come back in what the page sends: OrgID is the "100" in the expected paths,
        // and Unit is the name by which a declaring user's purchase groups are filtered.
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.Unit = QStringLiteral("演示区体育中心");
        d.InfoType = 5;
        ServeFunctionPass(QStringLiteral("FP1"));
        // Lookups these tests have no interest in are answered with no rows.
        // APP_Get_SportsList_Enroll is among them but gets its real answer further down; a later
        // registration for the same name takes over, which the tests also rely on when they switch
        // a save from success to failure.
        for (const char *name :
             {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
              "APP_School_Get_ApproveStatusList", "APP_School_Get_TrainTypeList", "APP_School_Get_FeedTypeList",
              "APP_Get_Nationality_List", "APP_Get_ApproveMsg_List", "APP_Get_AthleteFlag_List",
              "APP_Get_SportsList_Enroll", "APP_Get_Athlete_PhotoTitles"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        // The order matters: index 0 of a unit combo is 一中 and index 1 is 演示区体育中心. Tests pick
        // units by these positions and then look for the names in the paths and the SQL.
        standIn->On(
            QStringLiteral("APP_Get_Delegation_Enroll"),
            StandInReply::Rows(Json::array({{{"delegationname", "一中"}}, {{"delegationname", "演示区体育中心"}}})));
        // The gun athletes' one sport is chosen at once.
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Json::array({{{"sportname", "射击"}, {"sportid", "SH"}}})));
        // Reads the member at each request and keeps no copy, so an assignment to gunList takes
        // effect with the next query.
        standIn->On(QStringLiteral("APP_Gun_Get_List"), [this](const RecordedRequest &) { return gunList; });
        // 步枪 comes first, so a gun of that type is expected at index 0 of the type combo.
        standIn->OnSql(QStringLiteral("Info_Gun_Types"),
                       StandInReply::Rows(Json::array({{{"GunTypeID", "1"}, {"GunTypeName", "步枪"}},
                                                       {{"GunTypeID", "2"}, {"GunTypeName", "手枪"}}})));
        // The athletes who can be given a gun. The second, 李四 with id A2, is the one a test picks
        // by index 1 and expects in the path as 李四|A2.
        standIn->OnSql(
            QStringLiteral("AthleteType=29"),
            StandInReply::Rows(Json::array({{{"fGlid", "A1"}, {"fXM", "张三"}}, {{"fGlid", "A2"}, {"fXM", "李四"}}})));
        // The two spaces before "where" are part of the pattern and must match the statement the
        // page sends.
        standIn->OnSql(QStringLiteral("from Info_Guns a  where"), [](const RecordedRequest &r) {
            // The quotes belong to the search, so only the three known numbers get a record.
            // Another number, such as GX, gets an empty row array, and that is how the tests bring
            // about a gun that is no longer found.
            for (const char *id : {"G1", "G2", "G3"})
                if (r.sql.contains(QStringLiteral("GunID='%1'").arg(QLatin1String(id))))
                    return StandInReply::Rows(Json::array({GunRecord(id)}));
            return StandInReply::Rows(Json::array());
        });
        // After the one-gun rule, whose pattern its text holds too.
        standIn->OnSql(QStringLiteral("select GunID,GunType from Info_Guns"),
                       StandInReply::Rows(Json::array(
                           {{{"GunID", "G1"}, {"GunType", "步枪"}}, {{"GunID", "G2"}, {"GunType", "手枪"}}})));
        // The same table is asked from both sides. For gun G1 the answer is A1 in force and A2
        // ended; for athlete A1 it is G1 in force and G3 ended. In both, row 0 is the one that can
        // be ended and row 1 is not. Other guns and athletes have no holdings.
        standIn->OnSql(QStringLiteral("Info_Athlete_Gun"), [](const RecordedRequest &r) {
            if (r.sql.contains(QStringLiteral("a.GunID='G1'")))
                return StandInReply::Rows(
                    Json::array({Holding("G1", "A1", "张三", "1"), Holding("G1", "A2", "李四", "")}));
            if (r.sql.contains(QStringLiteral("a.AthleteID='A1'")))
                return StandInReply::Rows(
                    Json::array({Holding("G1", "A1", "张三", "1"), Holding("G3", "A1", "张三", "")}));
            return StandInReply::Rows(Json::array());
        });
        // Calls whose reply is only a code. APP_Gun_Save_BuyPlan is not here because its reply
        // carries the saved line's year, unit and plan id; a test that saves a plan registers that
        // reply itself.
        for (const char *name :
             {"APP_Gun_Save_GunInfo", "APP_Gun_Delete_GunInfo", "APP_Gun_SetAthlete", "APP_Gun_Delete_BuyPlan"})
            standIn->On(QString::fromLatin1(name), StandInReply::Code(0, QStringLiteral("OK")));
        // One interface answers two kinds of call. With functype 1 it returns A1 alone, whichever
        // athlete was asked for; otherwise it returns both athletes, A1 first. The type 29 in the
        // rows is the one Open passes to the form.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [](const RecordedRequest &r) {
            auto athlete = [](const char *id, const char *name) {
                return Json{{"athleteid", id},   {"name", name},        {"status", "已注册"},       {"statusint1", "4"},
                            {"enrolltype", "0"}, {"athletetype", "29"}, {"unit", "演示区体育中心"}, {"sport", "射击"},
                            {"gender", "男"},    {"birthyear", "2008"}};
            };
            if (r.decoded.value("functype", "") == "1")
                return StandInReply::Rows(Json::array({athlete("A1", "张三")}));
            return StandInReply::Rows(Json::array({athlete("A1", "张三"), athlete("A2", "李四")}));
        });
        // Like gunList, groups is read at each request, so a test that sets it to an empty array
        // makes the next query find no group.
        standIn->OnSql(QStringLiteral("group by EnrollYear, UnitName"),
                       [this](const RecordedRequest &) { return StandInReply::Rows(groups); });
        // The number of lines tells the groups apart: 2025 has one line, 21, and any other year
        // has two, 11 and 12. A test can thus see from the count which group was loaded.
        standIn->OnSql(QStringLiteral("a\\.EnrollYear="), [](const RecordedRequest &r) {
            if (r.sql.contains(QStringLiteral("a.EnrollYear='2025'")))
                return StandInReply::Rows(Json::array({PlanLine("21", "步枪", "35")}));
            return StandInReply::Rows(Json::array({PlanLine("11", "子弹", "3.5"), PlanLine("12", "步枪", "35")}));
        });
        // The single line behind the entry. Plan 11 is ammunition at 3.5; any other id is answered
        // with plan 12, a rifle at 35, so a test that opens a line in the entry should use one of
        // these two.
        standIn->OnSql(QStringLiteral("a\\.PlanID="), [](const RecordedRequest &r) {
            return StandInReply::Rows(
                Json::array({PlanLine(r.sql.contains(QStringLiteral("PlanID=11")) ? "11" : "12",
                                      r.sql.contains(QStringLiteral("PlanID=11")) ? "子弹" : "步枪",
                                      r.sql.contains(QStringLiteral("PlanID=11")) ? "3.5" : "35")}));
        });
        // The year the purchase page counts back from: with 2026 and no unit chosen, the first
        // year asked for is 2026 - 3 = 2023.
        standIn->On(QStringLiteral("APP_Get_FormatDataServerTime"),
                    StandInReply::Rows(Json::array({{{"datetimestr", "2026"}}})));
        // Built last, when the data module is filled and the replies are registered, so that
        // whatever the form asks for finds an answer.
        form = std::make_unique<TFrmAthlete>();
    }

    void TearDown() override
    {
        // The form is a member and would otherwise live until the fixture's destructor, which runs
        // after TearDown. It is released here, before the base class takes down its own part.
        form.reset();
        DataModuleTest::TearDown();
    }

    // The page as the games page opens it for this role and mode, shown as a window.
    void Open(int userFlag, int mode, const QString &queryAddon = QStringLiteral("QA"))
    {
        // The role goes both to the data module and to the form. Tests switch roles later by
        // changing dm->UserFlag alone and expect the next query to follow it. In these tests 20 is
        // a declaring unit and 22 an approving user.
        dm->UserFlag = userFlag;
        // The mode decides which page opens: 21 is the gun list, 22 the athletes who hold guns, 23
        // the purchase plans. S1 is the staff id that returns in the paths.
        form->OpenAthleteFormWithAccess(userFlag, QStringLiteral("S1"), 29, 0, queryAddon, false, mode == 22, false,
                                        mode, true);
        // A failed ASSERT leaves only this helper, not the test that called it; the test would run
        // on with a page that is not shown.
        ASSERT_TRUE(ShowAsWindow(form.get()));
        form->ActivateForm(nullptr);
    }

    // The SQL requests recorded since the last ClearRequests whose text holds the given piece,
    // oldest first, so back() is the latest. The match is plain text, so a dot is written as it
    // is, unlike in the OnSql patterns, where it is escaped.
    std::vector<RecordedRequest> Sql(const QString &pattern) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_Open_Sql")))
            if (r.sql.contains(pattern))
                out.push_back(r);
        return out;
    }

    // The path parameters after the address (and the user, for the signed-in calls).
    QString PathOf(const RecordedRequest &r, int skip = 2) const { return r.suffixParts.mid(skip).join('/'); }

    // Expected paths hold %1 where this pass belongs, as in 100/S1|%1/G3, and it is filled in when
    // they are compared.
    QString FP() const { return dm->FunctionPass; }

    // The answer to the gun list query. Row 0 is the gun the page shows by itself; tests click row
    // 1 for G2 and row 2 for G3.
    StandInReply gunList =
        StandInReply::Rows(Json::array({GunRow("G1", "步枪"), GunRow("G2", "手枪"), GunRow("G3", "步枪")}));
    // The purchase groups, newest year first, so the page opens on the 2026 group with its two
    // lines.
    Json groups = Json::array({{{"EnrollYear", "2026"}, {"UnitName", "演示区体育中心"}, {"Total", "5600"}},
                               {{"EnrollYear", "2025"}, {"UnitName", "演示区体育中心"}, {"Total", "70"}}});
    std::unique_ptr<TFrmAthlete> form;
};

// Follows one gun from the list through the entry to its holders, then changes the gun by a click
// and by a direct call.
TEST_F(GunPageTest, GunListShowsTheFirstGunWithItsHoldersAndARowClickAnother)
{
    // The slash in the add-on is deliberate: sent raw, it would split the last part of the path in
    // two.
    Open(20, 21, QStringLiteral("a/b"));
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    EXPECT_EQ(f.ActivePage(), f.tabGuns);
    // The list's URL part: user and staff, the organisation, no unit, an empty part, the add-on
    // as one part; no user id before it.
    const auto lists = RequestsOf(QStringLiteral("APP_Gun_Get_List"));
    // An ASSERT and not an EXPECT, since the lines below index into the result and would read past
    // an empty vector.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].suffixParts.mid(1), (QStringList{"U1|S1", "100", "", "", "a/b"}));
    // suffixParts holds the decoded text, so it alone could not show that the slash travelled
    // encoded. The raw target does.
    EXPECT_TRUE(QString::fromStdString(lists[0].target).endsWith(QStringLiteral("/a%2Fb")));
    EXPECT_EQ(f.AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：3 支枪"));
    ASSERT_EQ(f.AthleteList()->ListAthletes->count(), 3);
    EXPECT_EQ(f.AthleteList()->ListAthletes->item(1)->text(), QStringLiteral("G2\t手枪\t在用"));
    EXPECT_EQ(f.AthleteList()->ListAthletes->item(1)->data(ListDetailRole).toString(),
              QStringLiteral("演示区体育中心\t2026\t国产"));
    // No busy cursor may stay on the list or the query button once the reply has been handled; the
    // failing query in the next test checks the same.
    EXPECT_EQ(f.AthleteList()->ListAthletes->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f.AthleteList()->btnQuery->cursor().shape(), Qt::ArrowCursor);

    // The first gun in the entry, its number locked, add on, save off; its holders below.
    EXPECT_EQ(g.CurrentGunID, QStringLiteral("G1"));
    EXPECT_EQ(g.edtGunID_Gun->text(), QStringLiteral("G1"));
    EXPECT_EQ(g.cmbUnit_Gun->currentText(), QStringLiteral("演示区体育中心"));
    EXPECT_EQ(g.cmbGameType_Gun->currentIndex(), 0);
    // 进口 can only come from the gun's own record, because the list row of G1 says 国产.
    EXPECT_EQ(g.cmbMadein_Gun->currentText(), QStringLiteral("进口"));
    EXPECT_EQ(g.edtPrice_Gun->text(), QStringLiteral("35000"));
    EXPECT_EQ(g.edtLicenceDate->text(), QStringLiteral("2025-05"));
    EXPECT_FALSE(g.edtGunID_Gun->isEnabled());
    EXPECT_TRUE(g.btnAddGun->isEnabled());
    EXPECT_FALSE(g.btnSaveGun->isEnabled());
    EXPECT_TRUE(g.edtScrapDate->isReadOnly());
    ASSERT_EQ(g.ListGun_Athletes->count(), 2);
    QListWidgetItem *ended = g.ListGun_Athletes->item(1);
    EXPECT_EQ(ended->text(), QStringLiteral("李四\t步枪(G1)"));
    EXPECT_TRUE(ended->data(ListDetailRole).toString().endsWith(QStringLiteral("\t已解除")));
    // The empty IsInDuty of the reply has become the number 0 in the row's data, and "1" the
    // number 1, so code that reads a row can compare numbers.
    EXPECT_EQ(ItemJson(ended)["isinduty"], 0);
    EXPECT_EQ(ItemJson(g.ListGun_Athletes->item(0))["isinduty"], 1);
    // Opening the page reads the holders once, for the first gun alone.
    ASSERT_EQ(Sql(QStringLiteral("Info_Athlete_Gun")).size(), 1u);
    EXPECT_TRUE(Sql(QStringLiteral("Info_Athlete_Gun"))[0].sql.endsWith(QStringLiteral(" and a.GunID='G1' ")));

    // A row click shows that gun; one no longer found empties entry and holders.
    standIn->ClearRequests();
    ClickRow(f.AthleteList()->ListAthletes, 1);

    EXPECT_EQ(g.CurrentGunID, QStringLiteral("G2"));
    EXPECT_EQ(g.edtGunID_Gun->text(), QStringLiteral("G2"));
    // G2 has no holders. An empty list shows that the two rows of G1 were removed and not merely
    // left unfilled.
    EXPECT_EQ(g.ListGun_Athletes->count(), 0);
    // Brings back a gun with two holders, so that the next call has something to clear.
    EXPECT_TRUE(g.ShowGunInfo(QStringLiteral("G1")));
    ASSERT_EQ(g.ListGun_Athletes->count(), 2);
    // A gun that is not found still returns true, as no request failed. What changes is the page:
    // the current number, the entry and the holders are all emptied.
    EXPECT_TRUE(g.ShowGunInfo(QStringLiteral("GX")));
    EXPECT_TRUE(g.CurrentGunID.isEmpty());
    EXPECT_TRUE(g.edtGunID_Gun->text().isEmpty());
    EXPECT_EQ(g.ListGun_Athletes->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// Looks at the unit part of the list's path for both roles, then at the three kinds of reply
// without guns, which the page must tell apart.
TEST_F(GunPageTest, GunListUnitPartCountsAndFailure)
{
    // An approving user's chosen unit goes into the path; a declaring user's does not.
    Open(22, 21, QString());
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    // After organisation 100 come three empty parts: the unit, the part that stays empty, and the
    // add-on, which this test passes as empty.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Gun_Get_List"))[0].suffix.endsWith(QStringLiteral("/100///")));
    // Choosing a unit is not relied on to send anything; the query button is clicked for that.
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    standIn->ClearRequests();
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Gun_Get_List"))[0].suffixParts.mid(1),
              (QStringList{"U1|S1", "100", "一中", "", ""}));
    // Only the role changes; the combo still stands on 一中. That part 3, the unit, is now empty
    // therefore depends on the role and not on a cleared choice. Part 0 is the address, 1 the user
    // and staff, 2 the organisation.
    dm->UserFlag = 20;
    standIn->ClearRequests();
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Gun_Get_List"))[0].suffixParts.at(3), QString());

    // No data rows, an empty row array, a failure.
    gunList = StandInReply::Code(0, QStringLiteral("OK"));
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(f.AthleteList()->lbAthleteCounts->text(), QStringLiteral("没有登记枪支"));
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 0);
    gunList = StandInReply::Rows(Json::array());
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(f.AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：0 支枪"));
    EXPECT_TRUE(g.CurrentGunID.isEmpty());
    // One gun with two holders is loaded first, so that the failure below has a list, a count and
    // holders to clear.
    gunList = StandInReply::Rows(Json::array({GunRow("G1", "步枪")}));
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    ASSERT_EQ(g.ListGun_Athletes->count(), 2);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // On failure the service's own message is shown once, and the count is left blank, not shown
    // as zero, because nothing is known about the number.
    gunList = StandInReply::Code(-5, QStringLiteral("枪支服务暂停"));
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("枪支服务暂停")});
    EXPECT_TRUE(f.AthleteList()->lbAthleteCounts->text().isEmpty());
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 0);
    EXPECT_EQ(g.ListGun_Athletes->count(), 0);
    // The cursor must also be put back when the query ends in an error.
    EXPECT_EQ(f.AthleteList()->ListAthletes->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f.AthleteList()->btnQuery->cursor().shape(), Qt::ArrowCursor);
}

// A typed change arms save when the four required texts are there, and leaving the field does
// so again; add goes grey in any case; nothing arms without a change, nor once save is on. The
// page's own fills are no change.
TEST_F(GunPageTest, EntryStatesAfterLeavingAField)
{
    Open(20, 21);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    // Changes a field while its signals are blocked, so the page does not take it for a user's
    // edit. Whatever is not a combo box is cast to QLineEdit unchecked, so no other kind of field
    // may be passed.
    auto setQuietly = [](QWidget *field, const QString &text) {
        const QSignalBlocker block(field);
        if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setEditText(text);
        else
            static_cast<QLineEdit *>(field)->setText(text);
    };
    // Four yes/no conditions make 16 cases, one bit each. For example 6 is binary 0110: not
    // adding, filled, typed, save off. There the typing turns save on, it is then forced off, and
    // leaving the field must turn it on again while add stays grey.
    for (int bits = 0; bits < 16; ++bits) {
        const bool adding = bits & 1, filled = bits & 2, typed = bits & 4, saveOn = bits & 8;
        const std::string name = "adding " + std::to_string(adding) + " filled " + std::to_string(filled) + " typed " +
                                 std::to_string(typed) + " save " + std::to_string(saveOn);
        // Each case starts from the first gun shown; the last case's typing is let go when asked.
        dialogs->answers = {DialogService::Yes};
        ClickRow(f.AthleteList()->ListAthletes, 0);
        // Drops an answer that was not used, so that it cannot reply to a later question by
        // accident.
        dialogs->answers.clear();
        ASSERT_EQ(g.CurrentGunID, QStringLiteral("G1")) << name;
        // Adding must unlock the number, empty it, grey out the add button and put the focus on
        // the unit, before anything is typed.
        if (adding) {
            QTest::mouseClick(g.btnAddGun, Qt::LeftButton);
            ASSERT_TRUE(f.NewRecord) << name;
            ASSERT_TRUE(g.edtGunID_Gun->isEnabled()) << name;
            ASSERT_EQ(QApplication::focusWidget(), g.cmbUnit_Gun) << name;
            ASSERT_FALSE(g.btnAddGun->isEnabled()) << name;
            ASSERT_TRUE(g.edtGunID_Gun->text().isEmpty()) << name;
            // After add the four required fields, number, type, made-in and brand, are empty, so
            // the filled case has to fill them. With a gun shown the record has filled them, and
            // the unfilled case below empties the brand; one missing text is enough.
            if (filled)
                for (QWidget *field :
                     {static_cast<QWidget *>(g.edtGunID_Gun), static_cast<QWidget *>(g.cmbGameType_Gun),
                      static_cast<QWidget *>(g.cmbMadein_Gun), static_cast<QWidget *>(g.edtBrand_Gun)})
                    setQuietly(field, QStringLiteral("X"));
        } else {
            ASSERT_FALSE(g.edtGunID_Gun->isEnabled()) << name;
            if (!filled)
                setQuietly(g.edtBrand_Gun, QString());
        }
        // Add is grey while adding and usable otherwise. Without typing it must end up as it was
        // here.
        const bool addBefore = g.btnAddGun->isEnabled();
        if (typed) {
            // The model is not one of the required four, so typing in it is a change that does not
            // alter whether they are filled.
            TypeInto(g.edtModel_Gun, QStringLiteral("1913"));
            // The typing alone offers the save once the four required fields hold text.
            EXPECT_EQ(g.btnSaveGun->isEnabled(), filled) << name;
            EXPECT_FALSE(g.btnAddGun->isEnabled()) << name;
        } else {
            // The field is only entered, so that leaving it next happens without a change.
            g.edtModel_Gun->setFocus();
        }
        // Sets the save button by hand, whatever the typing did to it, so that the effect of
        // leaving the field can be seen by itself.
        g.btnSaveGun->setEnabled(saveOn);
        g.edtRemark_Gun->setFocus(); // leaves the model field
        // Leaving the field decides about save only after a change and while save is off; then the
        // result is whether the four texts are there. In all other cases save stays as set: typed
        // but not filled with save on, it remains on.
        const bool acts = typed && !saveOn;
        EXPECT_EQ(g.btnSaveGun->isEnabled(), acts ? filled : saveOn) << name;
        EXPECT_EQ(g.btnAddGun->isEnabled(), typed ? false : addBefore) << name;
        // Ends the adding state by hand. Otherwise the row click that starts the next case would
        // be refused as an unsaved new record.
        f.NewRecord = false;
    }
    // Return in the gun number goes on to the type.
    QTest::mouseClick(g.btnAddGun, Qt::LeftButton);
    g.edtGunID_Gun->setFocus();
    QTest::keyClick(g.edtGunID_Gun, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g.cmbGameType_Gun);
}

// Runs a gun through its life on one page: a new one saved, an edit, refusals, a failed save, then
// the delete. The steps build on each other, as the replies and the adding state carry over.
TEST_F(GunPageTest, SavingAndDeletingGuns)
{
    Open(20, 21);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    // A new gun: its URL part, the list reloaded with its first gun shown.
    QTest::mouseClick(g.btnAddGun, Qt::LeftButton);
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton); // grey: nothing
    ChooseItem(g.cmbUnit_Gun, 1);
    // The spaces around G9, and the one after the brand below, must be gone from the path.
    TypeInto(g.edtGunID_Gun, QStringLiteral(" G9 "));
    TypeInto(g.cmbGameType_Gun, QStringLiteral("步枪"));
    TypeInto(g.cmbMadein_Gun, QStringLiteral("国产"));
    TypeInto(g.edtBrand_Gun, QStringLiteral("安舒茨 "));
    TypeInto(g.edtPrice_Gun, QStringLiteral("35"));
    TypeInto(g.edtBuyDate_Gun, QStringLiteral("2026-01-02"));
    TypeInto(g.edtLicenceDate, QStringLiteral("2026-03"));
    g.edtRemark_Gun->setFocus();
    ASSERT_TRUE(g.btnSaveGun->isEnabled());
    standIn->ClearRequests();
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    auto saves = RequestsOf(QStringLiteral("APP_Gun_Save_GunInfo"));
    ASSERT_EQ(saves.size(), 1u);
    // After the organisation, the staff id with the pass and the gun number, the other values
    // travel in one part joined by "|". Empty ones keep their place: "安舒茨||35" has the empty model
    // between brand and price. The order is fixed, so a left-out value would shift all that
    // follow.
    EXPECT_EQ(PathOf(saves[0]),
              QStringLiteral("100/S1|%1/G9/演示区体育中心|步枪|国产|安舒茨||35||2026-01-02|||2026-03|").arg(FP()));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Gun_Get_List")).size(), 1u);
    EXPECT_FALSE(f.NewRecord);
    // The list is read again with the same three guns served, so the page shows its first, G1, and
    // not the G9 just saved.
    EXPECT_EQ(g.CurrentGunID, QStringLiteral("G1"));
    EXPECT_FALSE(g.btnSaveGun->isEnabled());

    // An edit: saved, nothing reloaded, the entry as it was.
    TypeInto(g.edtModel_Gun, QStringLiteral("1913"));
    g.edtRemark_Gun->setFocus();
    standIn->ClearRequests();
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    ASSERT_EQ(RequestsOf(QStringLiteral("APP_Gun_Save_GunInfo")).size(), 1u);
    // Only a new gun changes which rows there are. After an edit the list is not asked for, so the
    // text in the entry must stay without being read back.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Gun_Get_List")).empty());
    EXPECT_EQ(g.edtModel_Gun->text(), QStringLiteral("1913"));
    EXPECT_TRUE(g.btnAddGun->isEnabled());

    // Refused before any request: a "|" in a joined value, no unit chosen; a failure keeps all.
    QTest::mouseClick(g.btnAddGun, Qt::LeftButton);
    // The unit is left unchosen here, although the four required texts are enough to turn save on.
    // The missing unit is thus caught by the click itself.
    TypeInto(g.edtGunID_Gun, QStringLiteral("G8"));
    TypeInto(g.cmbGameType_Gun, QStringLiteral("步枪"));
    TypeInto(g.cmbMadein_Gun, QStringLiteral("国产"));
    // A "|" inside a value would look like the separator in the joined part and push the later
    // values out of place, so it is refused.
    TypeInto(g.edtBrand_Gun, QStringLiteral("A|B"));
    g.edtRemark_Gun->setFocus();
    ASSERT_TRUE(g.btnSaveGun->isEnabled());
    standIn->ClearRequests();
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    // With the unit chosen, the second click gets as far as the brand. The order of the two
    // messages shows that the unit is checked first.
    ChooseItem(g.cmbUnit_Gun, 0);
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages,
              (QStringList{QStringLiteral("请先选择持枪单位！"), QStringLiteral("品牌不能包含“|”字符！")}));
    EXPECT_TRUE(standIn->Requests().empty());
    TypeInto(g.edtBrand_Gun, QStringLiteral("AB"));
    // The service now refuses the save. The entry, the adding state and the save button must
    // survive, so that the user can correct the number and try again.
    standIn->On(QStringLiteral("APP_Gun_Save_GunInfo"), StandInReply::Code(-3, QStringLiteral("枪号已存在")));
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("枪号已存在"));
    EXPECT_TRUE(f.NewRecord);
    EXPECT_TRUE(g.btnSaveGun->isEnabled());
    EXPECT_EQ(g.edtGunID_Gun->text(), QStringLiteral("G8"));

    // While adding, the list and the query are refused and send nothing.
    standIn->ClearRequests();
    ClickRow(f.AthleteList()->ListAthletes, 2);
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    // Messages from the steps before are still in the list, so only the last two are compared: one
    // for the row click, one for the query.
    EXPECT_EQ(dialogs->messages.mid(dialogs->messages.size() - 2),
              (QStringList(2, QStringLiteral("未保存新添加的资料，请先保存！"))));
    EXPECT_TRUE(standIn->Requests().empty());
    // Success again. This save ends the adding state, and only then does the row click that
    // follows show G3.
    standIn->On(QStringLiteral("APP_Gun_Save_GunInfo"), StandInReply::Code(0));
    QTest::mouseClick(g.btnSaveGun, Qt::LeftButton);
    ClickRow(f.AthleteList()->ListAthletes, 2);
    EXPECT_EQ(g.CurrentGunID, QStringLiteral("G3"));

    // Delete: asked, then sent, then the list again; nothing without a shown gun.
    standIn->ClearRequests();
    // 6 is the answer Yes and 7 is No, as the loop in DeletesAskFirstAndNoSendsNothing shows.
    dialogs->answers = {6};
    QTest::mouseClick(g.btnDeleteGun, Qt::LeftButton);
    auto deletes = RequestsOf(QStringLiteral("APP_Gun_Delete_GunInfo"));
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(PathOf(deletes[0]), QStringLiteral("100/S1|%1/G3").arg(FP()));
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Gun_Get_List")).size(), 1u);
    // Asking for an unknown gun empties the current number, which leaves the delete button nothing
    // to act on.
    EXPECT_TRUE(g.ShowGunInfo(QStringLiteral("GX")));
    standIn->ClearRequests();
    QTest::mouseClick(g.btnDeleteGun, Qt::LeftButton);
    EXPECT_TRUE(standIn->Requests().empty());
}

// Gives a gun to an athlete from the gun's side, then ends a holding through the row menu, first
// checking when that menu may open.
TEST_F(GunPageTest, GivingAGunAndEndingAHoldingFromTheGun)
{
    Open(20, 21);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    ASSERT_EQ(g.cmbGun_Athletes->count(), 2);
    standIn->ClearRequests();
    QTest::mouseClick(g.btnAddGun_Athlete, Qt::LeftButton); // no athlete chosen
    EXPECT_TRUE(standIn->Requests().empty());
    ChooseItem(g.cmbGun_Athletes, 1);
    QTest::mouseClick(g.btnAddGun_Athlete, Qt::LeftButton);
    auto gives = RequestsOf(QStringLiteral("APP_Gun_SetAthlete"));
    ASSERT_EQ(gives.size(), 1u);
    // Here the athlete is sent as name|id and the gun as a bare number. The last part tells the
    // two acts of this interface apart: 1 gives the gun and -1 ends the holding.
    EXPECT_EQ(PathOf(gives[0]), QStringLiteral("100/S1|%1/李四|A2/G1/1").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("Info_Athlete_Gun")).size(), 1u);
    // With no athlete left in the combo, another click on the button finds nothing chosen and does
    // not give the gun twice.
    EXPECT_EQ(g.cmbGun_Athletes->currentIndex(), -1);

    // The holding menu: only a holding in force, editable access, a declaring unit; at the row.
    // Any other row has no button to click, so no click is left doing nothing.
    struct Case
    {
        int row, access, flag;
        bool opens;
    };
    // Only the first case meets all three conditions. The next three break one each: an ended
    // holding, access 4, the approving role 22. The last breaks all of them.
    for (const Case &c : {Case{0, 3, 20, true}, Case{1, 3, 20, false}, Case{0, 4, 20, false}, Case{0, 3, 22, false},
                          Case{1, 4, 22, false}}) {
        f.AccessMode = c.access;
        dm->UserFlag = c.flag;
        // The holders are read again after access and role are set, so that what the rows offer
        // belongs to this case and not to the one before.
        g.LoadGunHolders(g.CurrentGunID);
        // Cleared for each case, as a menu remembered from an earlier one would make a case that
        // opens nothing look as if it had.
        f.LastPopupMenu = nullptr;
        EXPECT_EQ(ClickRowButton(g.ListGun_Athletes, c.row), c.opens) << c.row << c.access << c.flag;
        EXPECT_EQ(f.LastPopupMenu.data() == f.pmGunCancel, c.opens) << c.row << c.access << c.flag;
        // An open popup takes the mouse, so it is closed before the next case clicks a row.
        f.pmGunCancel->hide();
    }
    dm->UserFlag = 20;
    f.AccessMode = 3;
    g.LoadGunHolders(g.CurrentGunID);
    ASSERT_TRUE(ClickRowButton(g.ListGun_Athletes, 0));
    // The menu must open at its row: the row's rectangle is turned into screen coordinates, with a
    // little room below its lower edge.
    const QRect row = g.ListGun_Athletes->visualItemRect(g.ListGun_Athletes->item(0));
    EXPECT_TRUE(QRect(g.ListGun_Athletes->viewport()->mapToGlobal(row.topLeft()), row.size() + QSize(0, 12))
                    .contains(f.LastPopupPosition));
    standIn->ClearRequests();
    dialogs->answers = {6};
    f.mGunCancel->trigger();
    auto ends = RequestsOf(QStringLiteral("APP_Gun_SetAthlete"));
    ASSERT_EQ(ends.size(), 1u);
    // Ending a holding sends the bare athlete id, without the name that giving puts before it.
    EXPECT_EQ(PathOf(ends[0]), QStringLiteral("100/S1|%1/A1/G1/-1").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("Info_Athlete_Gun")).size(), 1u);
    EXPECT_EQ(dialogs->questions.size(), 1);
    // An ended holding: nothing, not even a question.
    g.ListGun_Athletes->setCurrentRow(1);
    standIn->ClearRequests();
    // The menu action is fired directly, past the missing row button, to show that the action
    // checks the holding as well. The question count stays at the 1 from before.
    f.mGunCancel->trigger();
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_EQ(dialogs->questions.size(), 1);
}

// The same giving and ending from the athlete's side. The list ListCoachHistory is shared between
// coaches and guns, and HistoryListGuns says which of them it holds at the moment.
TEST_F(GunPageTest, GunHoldingAthletesGetAndEndTheirGuns)
{
    Open(20, 22);
    TFrmAthlete &f = *form;
    ASSERT_EQ(f.CurrentAthleteID, QStringLiteral("A1"));
    EXPECT_FALSE(f.plCoachHistory->isHidden());
    EXPECT_EQ(f.HistoryListGuns, 1);
    ASSERT_EQ(f.ListCoachHistory->count(), 2);
    EXPECT_EQ(f.ListCoachHistory->item(1)->text(), QStringLiteral("张三\t步枪(G3)"));
    ASSERT_EQ(f.cmbAthlete_Guns->count(), 2);
    EXPECT_EQ(f.cmbAthlete_Guns->itemText(1), QStringLiteral("手枪|G2"));

    // Choosing a gun gives it at once: one request, the holdings again, the combo reset.
    standIn->ClearRequests();
    // ChooseItem first sets index 0 by code and then steps to 1 by key. That a single request goes
    // out shows that only the user's step counts as a choice.
    ChooseItem(f.cmbAthlete_Guns, 1);
    auto gives = RequestsOf(QStringLiteral("APP_Gun_SetAthlete"));
    ASSERT_EQ(gives.size(), 1u);
    // The pairing is the reverse of the gun page: the athlete is a bare id and the gun is sent as
    // type|number, just as the combo shows it.
    EXPECT_EQ(PathOf(gives[0]), QStringLiteral("100/S1|%1/A1/手枪|G2/1").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("a.AthleteID='A1'")).size(), 1u);
    EXPECT_EQ(f.cmbAthlete_Guns->currentIndex(), -1);

    // The holdings' menu in the record, then the end of a holding.
    f.AccessMode = 3;
    EXPECT_FALSE(ClickRowButton(f.ListCoachHistory, 1)); // an ended holding has no button
    EXPECT_EQ(f.LastPopupMenu.data(), nullptr);
    // Not while the list holds coaches.
    f.HistoryListGuns = 0;
    // The row keeps its button, but while the list is marked as holding coaches, the click opens
    // no gun menu.
    ASSERT_TRUE(ClickRowButton(f.ListCoachHistory, 0));
    EXPECT_EQ(f.LastPopupMenu.data(), nullptr);
    f.HistoryListGuns = 1;
    ASSERT_TRUE(ClickRowButton(f.ListCoachHistory, 0));
    ASSERT_EQ(f.LastPopupMenu.data(), f.pmGunCancel);
    f.pmGunCancel->hide();
    standIn->ClearRequests();
    dialogs->answers = {6};
    // The action works on the row whose button was clicked last, row 0, which is A1 with G1.
    f.mGunCancel->trigger();
    auto ends = RequestsOf(QStringLiteral("APP_Gun_SetAthlete"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(PathOf(ends[0]), QStringLiteral("100/S1|%1/A1/G1/-1").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("a.AthleteID='A1'")).size(), 1u);

    // No athlete shown: choosing sends nothing.
    f.CurrentAthleteID.clear();
    standIn->ClearRequests();
    ChooseItem(f.cmbAthlete_Guns, 0);
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// Covers how the purchase groups are filtered for each role, and how a group leads to its lines
// and a line to the entry.
TEST_F(GunPageTest, PurchaseGroupsAndLines)
{
    Open(22, 23);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    EXPECT_EQ(f.ActivePage(), f.tabGunBuyPlan);
    // No unit chosen: the server's year and the three before it.
    auto summaries = Sql(QStringLiteral("group by EnrollYear"));
    ASSERT_EQ(summaries.size(), 1u);
    // The served year is 2026, so four years are covered, 2023 to 2026.
    EXPECT_TRUE(summaries[0].sql.contains(QStringLiteral(" and EnrollYear>='2023' ")));
    // The number in this text counts the groups, of which two are served, not the guns planned in
    // them.
    EXPECT_EQ(f.AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：2 支枪"));
    ASSERT_EQ(f.AthleteList()->ListAthletes->count(), 2);
    EXPECT_EQ(f.AthleteList()->ListAthletes->item(0)->data(ListDetailRole).toString(),
              QStringLiteral("总采购金额：5600 元"));
    ASSERT_EQ(g.ListBuyPlan->count(), 2);
    EXPECT_TRUE(g.ListBuyPlan->item(0)->data(ListDetailRole).toString().endsWith(QStringLiteral("单价：3.50元")));
    EXPECT_TRUE(g.ListBuyPlan->item(1)->data(ListDetailRole).toString().endsWith(QStringLiteral("单价：35.00元")));
    // The first group's lines are listed at once, but no line is chosen yet, so the entry stays
    // disabled until one is clicked.
    EXPECT_FALSE(g.plBuyPlanInfo->isEnabled());

    // A unit chosen: that unit's groups of every year; a group's row lists its lines.
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_TRUE(
        Sql(QStringLiteral("group by EnrollYear")).back().sql.contains(QStringLiteral(" and UnitName='一中' ")));
    // Row 1 is the 2025 group with its single line, so the count drops from two to one.
    ClickRow(f.AthleteList()->ListAthletes, 1);
    ASSERT_EQ(g.ListBuyPlan->count(), 1);

    // A declaring unit: its own groups.
    dm->UserFlag = 20;
    // The unit combo still says 一中, yet the filter must now carry the user's own unit.
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_TRUE(Sql(QStringLiteral("group by EnrollYear"))
                    .back()
                    .sql.contains(QStringLiteral(" and UnitName='演示区体育中心' ")));

    // A line click fills the entry; the quantity unit follows the type.
    ClickRow(g.ListBuyPlan, 0);
    // The query before has brought back the 2026 group, so row 0 is plan 11 again.
    EXPECT_EQ(g.CurrentBuyPlanID, 11);
    EXPECT_TRUE(g.plBuyPlanInfo->isEnabled());
    EXPECT_EQ(g.cmbUnit_ByuPlan->currentText(), QStringLiteral("演示区体育中心"));
    EXPECT_EQ(g.cmbBuyPlan_GunType->currentIndex(), 0);
    EXPECT_EQ(g.edtBuyPlan_Price->text(), QStringLiteral("3.50"));
    // The served unit is 支 for this line too; 万发 comes from the type 子弹.
    EXPECT_EQ(g.lbPlanUnit->text(), QStringLiteral("万发"));
    EXPECT_TRUE(g.btnAddBuyPlan->isEnabled());
    EXPECT_FALSE(g.btnSaveBuyPlan->isEnabled());
    // A line clicked while adding: the line shown, no longer adding, the buttons as they were.
    QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
    ASSERT_TRUE(f.NewRecord);
    // Unlike a row of the groups, a line may be clicked while adding. Nothing had been typed, so
    // there is nothing to ask about.
    ClickRow(g.ListBuyPlan, 1);
    EXPECT_FALSE(f.NewRecord);
    EXPECT_FALSE(g.btnAddBuyPlan->isEnabled());
    EXPECT_EQ(g.CurrentBuyPlanID, 12);
    EXPECT_EQ(g.edtBuyPlan_Price->text(), QStringLiteral("35.00"));
    EXPECT_EQ(g.lbPlanUnit->text(), QStringLiteral("支"));
    g.cmbBuyPlan_GunType->setFocus();
    // One step up from 步枪 reaches index 0, 子弹, and the label changes with it while the focus is
    // still in the box.
    QTest::keyClick(g.cmbBuyPlan_GunType, Qt::Key_Up);
    EXPECT_EQ(g.cmbBuyPlan_GunType->currentIndex(), 0);
    EXPECT_EQ(g.lbPlanUnit->text(), QStringLiteral("万发"));
    // 气枪 is typed freely, and the label goes back to 支, the unit for guns as opposed to
    // ammunition.
    TypeInto(g.cmbBuyPlan_GunType, QStringLiteral("气枪"));
    EXPECT_EQ(g.lbPlanUnit->text(), QStringLiteral("支"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // No group: neither lines nor a count stay (the typed line let go when asked).
    groups = Json::array();
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    dialogs->answers.clear();
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 0);
    EXPECT_EQ(g.ListBuyPlan->count(), 0);
    // With no purchase group the count text is blank, whereas the gun list says 共有：0 支枪 for an
    // empty row array.
    EXPECT_TRUE(f.AthleteList()->lbAthleteCounts->text().isEmpty());
}

// Saves new lines with two kinds of reply, edits one, lets a save fail, then deletes a line. The
// reply to a save steers what is read again, so it is registered before each kind of save.
TEST_F(GunPageTest, SavingAndDeletingPlanLines)
{
    Open(20, 23);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    // A new line: "-1", the values trimmed in order; reply plan id 1 reloads the groups too.
    standIn->On(
        QStringLiteral("APP_Gun_Save_BuyPlan"),
        StandInReply::Rows(Json::array({{{"enrollyear", "2025"}, {"unitname", "演示区体育中心"}, {"planid", "1"}}})));
    QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
    EXPECT_TRUE(f.NewRecord);
    EXPECT_EQ(QApplication::focusWidget(), g.cmbUnit_ByuPlan);
    ChooseItem(g.cmbUnit_ByuPlan, 1);
    TypeInto(g.cmbBuyPlan_GunType, QStringLiteral("步枪"));
    TypeInto(g.edtButPlan_Madein, QStringLiteral("国产"));
    // The spaces around B must not reach the path.
    TypeInto(g.edtBuyPlan_Brand, QStringLiteral(" B "));
    TypeInto(g.edtBuyPlan_Model, QStringLiteral("M"));
    TypeInto(g.edtBuyPlan_Counts, QStringLiteral("3"));
    TypeInto(g.edtBuyPlan_Price, QStringLiteral("2.5"));
    g.edtBuyPlan_Remark->setFocus();
    ASSERT_TRUE(g.btnSaveBuyPlan->isEnabled());
    EXPECT_FALSE(g.btnAddBuyPlan->isEnabled());

    // While adding, the list and the query are refused.
    standIn->ClearRequests();
    ClickRow(f.AthleteList()->ListAthletes, 1);
    QTest::mouseClick(f.AthleteList()->btnQuery, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, QStringList(2, QStringLiteral("未保存新添加的资料，请先保存！")));
    EXPECT_TRUE(standIn->Requests().empty());

    QTest::mouseClick(g.btnSaveBuyPlan, Qt::LeftButton);
    auto saves = RequestsOf(QStringLiteral("APP_Gun_Save_BuyPlan"));
    ASSERT_EQ(saves.size(), 1u);
    // "-1" stands where an existing line has its id. The price goes out as typed, 2.5, without the
    // two decimals used for showing it, and the empty value between M and 3 keeps its place.
    EXPECT_EQ(PathOf(saves[0]), QStringLiteral("100/S1|%1/-1/演示区体育中心|步枪|国产|B|M||3|2.5|").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("group by EnrollYear")).size(), 1u);
    auto lineLists = Sql(QStringLiteral("a.EnrollYear="));
    // Two line queries follow the save: the reloaded groups first bring the lines of the first
    // group, 2026, then come those of the group named in the reply, 2025. The order decides what
    // is left on the screen, the single line of 2025.
    ASSERT_EQ(lineLists.size(), 2u);
    EXPECT_TRUE(lineLists[1].sql.contains(QStringLiteral("a.EnrollYear='2025'")));
    EXPECT_EQ(g.ListBuyPlan->count(), 1);
    EXPECT_FALSE(f.NewRecord);
    ClickRow(f.AthleteList()->ListAthletes, 0); // works again

    // Another new line: only the returned group's lines.
    standIn->On(
        QStringLiteral("APP_Gun_Save_BuyPlan"),
        StandInReply::Rows(Json::array({{{"enrollyear", "2026"}, {"unitname", "演示区体育中心"}, {"planid", "7"}}})));
    QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
    ChooseItem(g.cmbUnit_ByuPlan, 1);
    TypeInto(g.cmbBuyPlan_GunType, QStringLiteral("手枪"));
    TypeInto(g.edtButPlan_Madein, QStringLiteral("进口"));
    TypeInto(g.edtBuyPlan_Brand, QStringLiteral("B"));
    TypeInto(g.edtBuyPlan_Model, QStringLiteral("M"));
    g.edtBuyPlan_Remark->setFocus();
    standIn->ClearRequests();
    QTest::mouseClick(g.btnSaveBuyPlan, Qt::LeftButton);
    // Plan id 7 is not the 1 of the reply before, so the groups are kept and only the lines of
    // 2026 are read.
    EXPECT_TRUE(Sql(QStringLiteral("group by EnrollYear")).empty());
    EXPECT_EQ(Sql(QStringLiteral("a.EnrollYear='2026'")).size(), 1u);

    // An edit: the line's id, nothing reloaded; a failure keeps everything.
    ClickRow(g.ListBuyPlan, 1);
    TypeInto(g.edtBuyPlan_Remark, QStringLiteral("加急"));
    g.edtBuyPlan_Brand->setFocus();
    ASSERT_TRUE(g.btnSaveBuyPlan->isEnabled());
    standIn->ClearRequests();
    QTest::mouseClick(g.btnSaveBuyPlan, Qt::LeftButton);
    saves = RequestsOf(QStringLiteral("APP_Gun_Save_BuyPlan"));
    ASSERT_EQ(saves.size(), 1u);
    // Part 4 follows the address, the user, the organisation and the staff id with the pass. It
    // holds the id of the clicked line, 12, where a new line has -1.
    EXPECT_EQ(saves[0].suffixParts.at(4), QStringLiteral("12"));
    // No statement on the plan table at all, so neither groups nor lines were read after the edit.
    EXPECT_TRUE(Sql(QStringLiteral("Info_Gun_BuyPlan")).empty());
    EXPECT_EQ(g.edtBuyPlan_Remark->text(), QStringLiteral("加急"));
    TypeInto(g.edtBuyPlan_Remark, QStringLiteral("再改"));
    g.edtBuyPlan_Brand->setFocus();
    // The failed save must leave the typed remark, the save button and the current line as they
    // are.
    standIn->On(QStringLiteral("APP_Gun_Save_BuyPlan"), StandInReply::Code(-2, QStringLiteral("计划已锁定")));
    QTest::mouseClick(g.btnSaveBuyPlan, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("计划已锁定"));
    EXPECT_TRUE(g.btnSaveBuyPlan->isEnabled());
    EXPECT_EQ(g.CurrentBuyPlanID, 12);

    // A line shows its button, the delete menu, only to a declaring unit with editable access: to
    // anyone else it would do nothing. The delete asks first.
    const int groupsBefore = f.AthleteList()->ListAthletes->count();
    const struct
    {
        int access, userFlag;
        bool button;
    } lineButtons[] = {{4, 20, false}, {3, 22, false}, {3, 20, true}};
    for (const auto &c : lineButtons) {
        SCOPED_TRACE(testing::Message() << "access " << c.access << ", user " << c.userFlag);
        f.AccessMode = c.access;
        dm->UserFlag = c.userFlag;
        dialogs->answers = {DialogService::Yes};    // the line's typing let go when asked
        ClickRow(f.AthleteList()->ListAthletes, 0); // the group's lines read again
        dialogs->answers.clear();
        ASSERT_EQ(g.ListBuyPlan->count(), 2);
        f.LastPopupMenu = nullptr;
        EXPECT_EQ(ClickRowButton(g.ListBuyPlan, 0), c.button);
        EXPECT_EQ(f.LastPopupMenu.data(), c.button ? g.pmDeleteBuyPlan : nullptr);
    }
    ASSERT_EQ(f.LastPopupMenu.data(), g.pmDeleteBuyPlan);
    g.pmDeleteBuyPlan->hide();
    standIn->ClearRequests();
    // The cases above may have asked about unsaved typing; without this the count at the end would
    // include those questions.
    dialogs->questions.clear();
    dialogs->answers = {6};
    g.mDeleteBuyPlan->trigger();
    auto deletes = RequestsOf(QStringLiteral("APP_Gun_Delete_BuyPlan"));
    ASSERT_EQ(deletes.size(), 1u);
    // 11 is row 0, the line whose button opened the menu.
    EXPECT_EQ(PathOf(deletes[0]), QStringLiteral("100/S1|%1/11").arg(FP()));
    EXPECT_EQ(Sql(QStringLiteral("a.EnrollYear='2026'")).size(), 1u);
    // After a delete only the lines of the group are read again; the groups keep their rows.
    EXPECT_TRUE(Sql(QStringLiteral("group by EnrollYear")).empty());
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), groupsBefore);
    EXPECT_EQ(dialogs->questions.size(), 1);
    // value() gives an empty string if there is no message at all, so the check fails cleanly
    // where last() would not be allowed on an empty list.
    EXPECT_EQ(dialogs->messages.value(dialogs->messages.size() - 1), QStringLiteral("订购计划已删除！"));
}

// The three deletes that cannot be taken back, reached as a user reaches them: the button, or the
// row's button and the item chosen in the menu it opens. No sends nothing; Yes sends the delete
// of the gun, holding or line shown.
TEST_F(GunPageTest, DeletesAskFirstAndNoSendsNothing)
{
    struct Case
    {
        // Used twice: as the trace text of a failing case and, for the two row menus, as the
        // caption of the menu item to choose.
        const char *what;
        int mode;
        const char *interfaceName, *path, *question;
    };
    // The plan case must stay last. Its success message remains in dialogs->messages, which is not
    // cleared between cases, and would fail the check for no messages in a gun case after it.
    const Case cases[] = {
        {"删除枪支", 21, "APP_Gun_Delete_GunInfo", "100/S1|%1/G2",
         "继续操作将删除该项枪支记录（枪号：G2）！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
        {"终止持枪", 21, "APP_Gun_SetAthlete", "100/S1|%1/A1/G1/-1",
         "继续操作将终止该运动员的持枪记录（枪号：G1）！\n\n终止以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
        {"删除计划", 23, "APP_Gun_Delete_BuyPlan", "100/S1|%1/12",
         "继续操作将删除该项采购计划记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case, so that no mode, selection or entry is carried over. The new
        // form is complete before the old one is destroyed.
        form = std::make_unique<TFrmAthlete>();
        Open(20, c.mode);
        TFrmAthlete &f = *form;
        TAthleteGunPages &g = *f.GunPages();
        f.AccessMode = 3;
        // The user asks for the delete of the second gun, the first holding, the second line.
        const auto ask = [&] {
            // Both steps are tied together: a missing row button or menu item returns false and
            // stops the test at the ASSERT below, before it could mistake a click that never
            // happened for a refused delete.
            if (c.mode == 23)
                return ClickRowButton(g.ListBuyPlan, 1) && ChooseFromPopup(QString::fromUtf8(c.what));
            if (QString::fromUtf8(c.what) == QStringLiteral("终止持枪"))
                return ClickRowButton(g.ListGun_Athletes, 0) && ChooseFromPopup(QString::fromUtf8(c.what));
            ClickRow(f.AthleteList()->ListAthletes, 1);
            QTest::mouseClick(g.btnDeleteGun, Qt::LeftButton);
            return true;
        };
        // No comes first, then Yes on the same page. This also shows that a refusal leaves the
        // gun, holding or line in place for a second try.
        for (const int answer : {7, 6}) {
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->answers = {answer};
            ASSERT_TRUE(ask());
            // The whole list is compared, so a second question would fail as well as a wrong text.
            EXPECT_EQ(dialogs->questions, QStringList{QString::fromUtf8(c.question)});
            const auto sent = RequestsOf(QString::fromLatin1(c.interfaceName));
            if (answer == 7) {
                EXPECT_TRUE(sent.empty()) << "No sends nothing";
                continue;
            }
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(PathOf(sent[0]), QString::fromUtf8(c.path).arg(FP()));
        }
        // A plan deleted says so; the gun lists show their change themselves.
        const QStringList said = c.mode == 23 ? QStringList{QStringLiteral("订购计划已删除！")} : QStringList{};
        EXPECT_EQ(dialogs->messages, said);
    }
}

// A pick from the opened 国产/进口 list, made with the mouse, is heard at once: the hint and the
// grey save follow it while the focus stays in the box.
TEST_F(GunPageTest, PlanEntryFollowsAPickFromTheOpenedList)
{
    Open(20, 23);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
    // Everything needed is filled except 国产/进口, so the hint can name only that field and the pick
    // alone must turn save on.
    ChooseItem(g.cmbUnit_ByuPlan, 1);
    TypeInto(g.cmbBuyPlan_GunType, QStringLiteral("步枪"));
    TypeInto(g.edtBuyPlan_Brand, QStringLiteral("B"));
    TypeInto(g.edtBuyPlan_Model, QStringLiteral("M"));
    g.edtBuyPlan_Remark->setFocus();
    ASSERT_EQ(g.lbBuyPlanHint->text(), QStringLiteral("请选择国产/进口"));
    ASSERT_FALSE(g.btnSaveBuyPlan->isEnabled());

    QComboBox *madein = g.edtButPlan_Madein;
    // The style is asked where the drop-down arrow lies. The option has to say the box is
    // editable, as in such a box a click on the text goes to the inner line edit and opens no
    // list.
    QStyleOptionComboBox option;
    option.initFrom(madein);
    option.editable = true;
    const QRect arrow = madein->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, madein);
    QTest::mouseClick(madein, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *view = madein->view();
    // The list may appear a moment after the click, so the test waits up to two seconds and does
    // not assume it is there.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
    // A release right after the opening click is the click's own: the user's pick comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The second item of the list, 进口.
    const QModelIndex imported = madein->model()->index(1, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(imported).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000));
    EXPECT_EQ(madein->currentText(), QStringLiteral("进口"));
    // The focus has not moved, so the changes checked next cannot come from leaving the field.
    EXPECT_TRUE(madein->hasFocus());
    EXPECT_TRUE(g.btnSaveBuyPlan->isEnabled());
    EXPECT_TRUE(g.lbBuyPlanHint->text().isEmpty());
    EXPECT_FALSE(g.btnAddBuyPlan->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// While 保存计划 stays grey after a change, the entry says which field is still missing.
TEST_F(GunPageTest, PlanEntrySaysWhatKeepsTheSaveGrey)
{
    Open(20, 23);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    // Plan id 7 keeps the groups from being reloaded after each save, so every round starts from
    // the same list.
    standIn->On(
        QStringLiteral("APP_Gun_Save_BuyPlan"),
        StandInReply::Rows(Json::array({{{"enrollyear", "2026"}, {"unitname", "演示区体育中心"}, {"planid", "7"}}})));
    // The fields and the hints below run in the same order, and the loop uses one index for both.
    // A field added to one needs its text in the other.
    const std::pair<QWidget *, const char *> fields[] = {{g.cmbBuyPlan_GunType, "步枪"},
                                                         {g.edtButPlan_Madein, "国产"},
                                                         {g.edtBuyPlan_Brand, "B"},
                                                         {g.edtBuyPlan_Model, "M"}};
    const char *hints[] = {"请选择购买枪支类型", "请选择国产/进口", "请填写品牌", "请填写型号规格"};
    // Each round leaves out one field. With missing = 2 the type, made-in and model are typed, the
    // brand is not, and the hint must be 请填写品牌.
    for (int missing = 0; missing < 4; ++missing) {
        SCOPED_TRACE(hints[missing]);
        QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
        ASSERT_TRUE(f.NewRecord);
        // A new entry is empty, yet says nothing: the hint waits for a change.
        EXPECT_TRUE(g.lbBuyPlanHint->text().isEmpty());
        ChooseItem(g.cmbUnit_ByuPlan, 1);
        for (int i = 0; i < 4; ++i)
            if (i != missing)
                TypeInto(fields[i].first, QString::fromUtf8(fields[i].second));
        TypeInto(g.edtBuyPlan_Counts, QStringLiteral("3"));
        g.edtBuyPlan_Remark->setFocus();
        EXPECT_FALSE(g.btnSaveBuyPlan->isEnabled());
        EXPECT_TRUE(g.lbBuyPlanHint->isVisible());
        EXPECT_EQ(g.lbBuyPlanHint->text(), QString::fromUtf8(hints[missing]));
        // The missing field filled and left: the save turns on, the hint goes, the line saves.
        TypeInto(fields[missing].first, QString::fromUtf8(fields[missing].second));
        g.edtBuyPlan_Remark->setFocus();
        ASSERT_TRUE(g.btnSaveBuyPlan->isEnabled());
        EXPECT_TRUE(g.lbBuyPlanHint->text().isEmpty());
        QTest::mouseClick(g.btnSaveBuyPlan, Qt::LeftButton);
        // The save has ended the adding state, which lets the next round press add again.
        EXPECT_FALSE(f.NewRecord);
    }
    // A line shown afresh leaves no hint of the entry before.
    QTest::mouseClick(g.btnAddBuyPlan, Qt::LeftButton);
    // With only the brand typed, type, made-in and model are all missing. The hint names just one,
    // the first in the order of the array above: the type.
    TypeInto(g.edtBuyPlan_Brand, QStringLiteral("B"));
    g.edtBuyPlan_Remark->setFocus();
    EXPECT_EQ(g.lbBuyPlanHint->text(), QStringLiteral("请选择购买枪支类型"));
    dialogs->answers = {DialogService::Yes}; // the typing let go when asked
    ClickRow(g.ListBuyPlan, 0);
    dialogs->answers.clear();
    EXPECT_TRUE(g.lbBuyPlanHint->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// The row's 操作 on the line shown over its typed entry asks once: 否 keeps the typing and opens no
// menu, as a refusal opens nothing; 是 lets the typing go, and the menu's 删除计划 asks only its own
// question before the delete goes.
TEST_F(GunPageTest, TheShownLinesButtonOverTypingAsksOnceAndNoOpensNoMenu)
{
    Open(20, 23);
    TFrmAthlete &f = *form;
    TAthleteGunPages &g = *f.GunPages();
    f.AccessMode = 3;
    ClickRow(g.ListBuyPlan, 1);
    ASSERT_EQ(g.CurrentBuyPlanID, 12);
    TypeInto(g.edtBuyPlan_Remark, QStringLiteral("加急"));
    g.edtBuyPlan_Brand->setFocus();
    const QString deleteQuestion =
        QStringLiteral("继续操作将删除该项采购计划记录！\n\n删除以后不可恢复，请谨慎操作！\n\n是否继续操作？");

    dialogs->answers = {DialogService::No};
    f.LastPopupMenu = nullptr;
    // The button is there and was clicked; what must not happen is the menu. Without this ASSERT a
    // missing button would pass for a kept-back menu.
    ASSERT_TRUE(ClickRowButton(g.ListBuyPlan, 1));
    EXPECT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(UnsavedChangesQuestion)});
    EXPECT_EQ(f.LastPopupMenu.data(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // If a menu did open, it is closed here, so that it does not take the clicks of the second
    // half as well.
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    EXPECT_EQ(g.edtBuyPlan_Remark->text(), QStringLiteral("加急"));
    // The refusal also leaves the selection on the line being edited.
    EXPECT_EQ(g.ListBuyPlan->currentRow(), 1);

    dialogs->questions.clear();
    // Two answers, used in order: the first lets the typing go, the second confirms the delete.
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    ASSERT_TRUE(ClickRowButton(g.ListBuyPlan, 1));
    EXPECT_EQ(f.LastPopupMenu.data(), g.pmDeleteBuyPlan);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("删除计划")));
    // The exact list shows that the question about the typing is not repeated when the menu item
    // is chosen.
    EXPECT_EQ(dialogs->questions, (QStringList{DialogService::DisplayText(UnsavedChangesQuestion), deleteQuestion}));
    const auto deletes = RequestsOf(QStringLiteral("APP_Gun_Delete_BuyPlan"));
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(PathOf(deletes[0]), QStringLiteral("100/S1|%1/12").arg(FP()));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("订购计划已删除！")});
}
