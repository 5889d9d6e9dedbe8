// The sports-school window as its users meet it: the administrator's schools, a school user's
// own school with its lists page by page, and the details row.
#include "ClosePopupCombo.h"
#include "DateEdit.h"
#include "ListItemData.h"
#include "ParaLists.h"
#include "RunEnds.h"
#include "SchoolParaRequests.h"
#include "ShownPageFixture.h"
#include "ToldUnknown.h"
#include "UForm_SchoolPara.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// Builds one row as APP_School_Get_SchoolList answers it. All values are text, as the window gets
// them. The admin flag defaults to "0"; passing "1" is what gives a school the ☆ at the end of its
// list text, as SC01 has in 市体校(SC01)☆.
Json School(const char *id, const char *name, const char *type, const char *unit, const char *admin = "0")
{
    return {{"schoolid", id}, {"schoolname", name}, {"schooltype", type}, {"unit", unit}, {"adminmode", admin}};
}

} // namespace

class SchoolParaTest : public ShownPageTest<TFrmSchoolPara>
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &data = MakeServedDM();
        // O1 and S1 come back in the expected requests: O1 as the organisation part of the URLs
        // and in the where clauses, S1 as the staff part, alone in reads and as S1|FP1 in adds.
        data.OrgID = QStringLiteral("O1");
        data.StaffID = QStringLiteral("S1");
        // The role decides what ShowSchoolPara offers. 22 gets the list of schools, 30 in the
        // later tests gets only its own school, and 20 gets no school at all.
        data.UserFlag = 22;
        data.UserPower = 9;
        // An empty answer for the lists is enough for tests that only count reads. Tests that need
        // rows register a new reply for the same interface, which then takes the place of this
        // one.
        standIn->On(QStringLiteral("APP_School_Get_ParaList"), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Json::array({{{"delegationname", "市局"}}, {{"delegationname", "区中心"}}})));
        standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                    StandInReply::Rows(Json::array(
                        {School("SC01", "市体校", "22", "市局", "1"), School("SC02", "区体校", "44", "区中心")})));
        // The page is shown last, once the session and the replies stand, so whatever the window
        // sends from here on meets a prepared answer.
        ShowPage();
    }

    // The list reads sent, as "<type>/<filter>".
    QStringList ListReads() const
    {
        // The parts at index 2 and 3 hold the organisation and the school, so the type starts at
        // index 4 and the filter follows it. A read without a filter has an empty last part and
        // gives "9/"; the classes give "7/ Graduated=0 ", with the blanks around the condition
        // kept.
        QStringList reads;
        for (const auto &r : RequestsOf(QStringLiteral("APP_School_Get_ParaList")))
            reads << r.suffixParts.mid(4).join(u'/');
        return reads;
    }

    // The demo-like school user of school SC01 on its own school, every list holding one row
    // of its type (teams two), the base boxes filled; what the opening sent is forgotten.
    void OpenOwnSchool()
    {
        TDM &data = *DM();
        // The role and the school have to be set before ShowSchoolPara below, which opens the
        // school on its own for a user with flag 30, with no choice in the top box.
        data.UserFlag = 30;
        data.SchoolID = QStringLiteral("SC01");
        data.SchoolName = QStringLiteral("市体校");
        ServeSql("Info_Team_Base", Json::array({{{"TeamName", "游泳"}}, {{"TeamName", "田径"}}}));
        ServeSql("Info_Grade_Base", Json::array({{{"GradeName", "初一"}}, {{"GradeName", "初二"}}}));
        ServeSql("Info_TestType", Json::array({{{"TypeName", "形态"}},
                                               {{"TypeName", "机能"}},
                                               {{"TypeName", "素质"}},
                                               {{"TypeName", "运动"}},
                                               {{"TypeName", "专项"}}}));
        // The reply is worked out per request from the list type in the URL. value(4) gives an
        // empty text when the part is absent, so a short request falls through to the common row.
        standIn->On(QStringLiteral("APP_School_Get_ParaList"), [](const RecordedRequest &r) {
            const QString type = r.suffixParts.value(4);
            if (type == u"9")
                return StandInReply::Rows(Json::array(
                    {{{"paraname", "游泳"}, {"paraid", "1"}, {"schoolid", "SC01"}},
                     {{"paraname", "田径"}, {"paraid", "2"}, {"schoolid", "SC01"}}}));
            // One row serves all the other types. Its values can be followed into later
            // expectations: a test item is deleted with TypeNo=2 from paraflag, TeamID='T1' from
            // teamid and TestItemID='7' from paraid.
            return StandInReply::Rows(Json::array({{{"paraname", "名"},
                                                    {"paraid", "7"},
                                                    {"schoolid", "SC01"},
                                                    {"paraflag", "2"},
                                                    {"teamid", "T1"}}}));
        });
        ServeSql("from school\\.\\.Info_SchoolDetails", Json::array({{{"Address", "体育路1号"}}}));
        page->ShowSchoolPara(nullptr);
        // Opening the window already reads page 2's lists, so the record is emptied here; tests
        // that count requests then start from zero.
        standIn->ClearRequests();
    }

    // Gives the whole URL part of each request to one interface, in the order sent. The add tests
    // compare it in full, so a value in the wrong place or an extra part shows at once.
    QStringList UrlParts(const char *interfaceName) const
    {
        QStringList parts;
        for (const auto &r : RequestsOf(QString::fromLatin1(interfaceName)))
            parts << UrlPartOf(r);
        return parts;
    }
};

// Follows an administrator from the list of schools to the settings of one. Page 1 only shows
// schools; the parameter lists belong to a school, so they are read only after one is chosen in
// the top box, and then page by page.
TEST_F(SchoolParaTest, TheAdministratorSeesTheSchoolsAndChoosesOne)
{
    page->ShowSchoolPara(nullptr);
    EXPECT_EQ(page->Activation, "ShowSchoolPara");
    EXPECT_EQ(page->lbFormTitle->text(), "添加新体校及体校信息修改");
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara1);
    EXPECT_FALSE(page->btnSchoolPara->isHidden());
    EXPECT_FALSE(page->plEditSchool->isEnabled());
    ASSERT_EQ(page->ListSchools->count(), 2);
    EXPECT_EQ(page->ListSchools->item(0)->text(), "市体校(SC01)☆");
    // The detail text is the school's type, a tab and its unit. Type "22" has a name, 市级体校, while
    // SC02's "44" is not in the table and shows as 未知类别体校 instead of being left out.
    EXPECT_EQ(page->ListSchools->item(0)->data(ListDetailRole).toString(), "市级体校\t市局");
    EXPECT_EQ(page->ListSchools->item(1)->data(ListDetailRole).toString(), "未知类别体校\t区中心");
    EXPECT_EQ(page->cmbSchools->count(), 2);
    // The top box is filled but nothing is chosen in it, so opening the window does not by itself
    // pick a school and start loading.
    EXPECT_EQ(page->cmbSchools->currentIndex(), -1);
    EXPECT_EQ(page->cmbUnit->count(), 2);
    EXPECT_EQ(page->SchoolIDs, QStringList({"SC01", "SC02"}));
    // Page 1 loads nothing.
    EXPECT_TRUE(ListReads().isEmpty());
    const auto schools = RequestsOf(QStringLiteral("APP_School_Get_SchoolList"));
    ASSERT_EQ(schools.size(), 1u);
    EXPECT_EQ(schools[0].suffixParts.mid(2), QStringList({"O1", "S1", ""}));

    // A school chosen at the top: page 2 and its lists in order.
    Choose(page->cmbSchools, 1);
    EXPECT_EQ(page->ParaSchoolID, "SC02");
    EXPECT_EQ(page->lbFormTitle->text(), "区体校参数设置");
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara2);
    // Page 2 reads teams (9), grades (5) and classes (7), in that order. Only the classes carry a
    // filter, which keeps the graduated ones out.
    EXPECT_EQ(ListReads(), QStringList({"9/", "5/", "7/ Graduated=0 "}));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_ParaList"))[0].suffixParts.mid(2, 2),
              QStringList({"O1", "SC02"}));

    // Each side button loads its page.
    standIn->ClearRequests();
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    // Three clicks give eight reads: page 3 sends 3, 1 and 2, page 4 sends 4 and 32, and page 5
    // sends 35, 36 and 6. With no test type or team chosen on page 5, its filters stay empty.
    EXPECT_EQ(ListReads(), QStringList({"3/", "1/", "2/", "4/", "32/", "35/", "36/", "6/"}));
    EXPECT_TRUE(Messages().isEmpty());
}

// Takes schools through their whole life on page 1. Each step depends on the one before: the added
// school makes three rows, the picked row is the one renamed and moved, and the same row is
// deleted at the end.
TEST_F(SchoolParaTest, SchoolsAddedRenamedMovedAndDeleted)
{
    page->ShowSchoolPara(nullptr);
    // The checks run one at a time and the first failure ends the save. This click stops at the
    // missing name, the next one at the missing type, so two clicks give two messages and no
    // request.
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    Focus(page->edtSchoolName_Add);
    TypeText(page->edtSchoolName_Add, "县/体校");
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请输入体校名称！", "请选择体校类别！"}));
    Choose(page->cmbSchoolType, 2);
    // The answer to an add names its type field school_type and holds the type's name, while rows
    // of the school list use schooltype with a number. The list row for the new school is built
    // from this answer.
    standIn->On(QStringLiteral("APP_School_Add_School"),
                StandInReply::Rows(Json::array(
                    {{{"schoolid", "SC09"}, {"schoolname", "县/体校"}, {"school_type", "县区级体校"}, {"unit", ""}}})));
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    const auto adds = RequestsOf(QStringLiteral("APP_School_Add_School"));
    ASSERT_EQ(adds.size(), 1u);
    // The slash in 县/体校 stays inside one URL part. If it split the part, the type and the unit
    // after it would move one place and the service would store the wrong values.
    EXPECT_EQ(adds[0].suffixParts.mid(2), QStringList({"O1", "S1|FP1", "县/体校", "县区级体校", ""}));
    ASSERT_EQ(page->ListSchools->count(), 3);
    EXPECT_EQ(page->ListSchools->item(2)->text(), "县/体校(SC09)");
    // The new school joins the list on this page but not the box at the top, which keeps its two
    // entries. The counts after the deletion below rest on this.
    EXPECT_EQ(page->cmbSchools->count(), 2);

    // A pick fills the edit panel; a rename after a change, with its question.
    ClickRow(page->ListSchools, 0);
    EXPECT_TRUE(page->plEditSchool->isEnabled());
    EXPECT_EQ(page->edtSchoolName->text(), "市体校");
    EXPECT_EQ(page->cmbUnit->currentText(), "市局");
    standIn->ClearRequests();
    Focus(page->edtSchoolName);
    page->btnDeleteSchool->setFocus(); // left without a change: nothing
    EXPECT_TRUE(SqlSent().isEmpty());
    Focus(page->edtSchoolName);
    // The text is typed after the existing name, giving 市体校'新. The quote is there on purpose: it
    // must reach the SQL doubled, while the list shows it single.
    TypeText(page->edtSchoolName, "'新");
    // Answers are queued before the action that asks, because the question is put and answered
    // while the key press or click is still being handled.
    dialogs->answers << DialogService::Yes;
    QTest::keyClick(page->edtSchoolName, Qt::Key_Return);
    ASSERT_EQ(SqlSent().size(), 1);
    EXPECT_EQ(SqlSent()[0],
              "update  school..Info_School set SchoolName='市体校''新'  where SchoolID='SC01' and OrgID='O1' ");
    EXPECT_EQ(page->ListSchools->item(0)->text(), "市体校'新(SC01)");

    // The unit, after its question.
    dialogs->answers << DialogService::Yes;
    Choose(page->cmbUnit, 1);
    ASSERT_EQ(SqlSent().size(), 2);
    EXPECT_EQ(SqlSent()[1], "update  school..Info_School set unit='区中心'  where SchoolID='SC01' and OrgID='O1' ");
    EXPECT_EQ(page->ListSchools->item(0)->data(ListDetailRole).toString(), "市级体校\t区中心");

    // A school with athletes stays; one without goes, from the list and the top box.
    standIn->OnSql(QStringLiteral("from tbAthlete_Info"), StandInReply::Rows(Json::array({{{"Counts", "3"}}})));
    QTest::mouseClick(page->btnDeleteSchool, Qt::LeftButton);
    EXPECT_EQ(Messages().last(), "该体校已有运动员资料，不能删除");
    standIn->OnSql(QStringLiteral("from tbAthlete_Info"), StandInReply::Rows(Json::array({{{"Counts", "0"}}})));
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(page->btnDeleteSchool, Qt::LeftButton);
    EXPECT_EQ(SqlSent().last(), "delete from  school..Info_School  where SchoolID='SC01' and OrgID='O1' ");
    EXPECT_EQ(page->ListSchools->count(), 2);
    // Three schools minus SC01 leave two rows in the list, SC02 and the added SC09. The ids and
    // the top box only ever held the first two, so they are left with SC02 alone.
    EXPECT_EQ(page->SchoolIDs, QStringList({"SC02"}));
    EXPECT_EQ(page->cmbSchools->count(), 1);
    EXPECT_FALSE(page->plEditSchool->isEnabled());
}

// A school user skips the list of schools: the button and the panel for adding are hidden and the
// window opens on page 2 of the own school. Page 6 then has to create the details row when the
// service has none.
TEST_F(SchoolParaTest, ASchoolUserGetsTheOwnSchoolAndItsDetails)
{
    TDM &data = *DM();
    data.UserFlag = 30;
    data.SchoolID = QStringLiteral("SC01");
    data.SchoolName = QStringLiteral("市体校");
    data.OrgFuncType = 6;
    standIn->On(
        QStringLiteral("APP_School_Get_ParaList"),
        StandInReply::Rows(Json::array(
            {{{"paraname", "游泳"}, {"paraid", "1"}, {"schoolid", "SC01"}, {"paraflag", "0"}, {"processed", "1"}},
             {{"paraname", "田径"}, {"paraid", "2"}, {"paraflag", "1"}}})));
    page->ShowSchoolPara(nullptr);
    EXPECT_TRUE(page->btnSchoolPara->isHidden());
    EXPECT_TRUE(page->plAddSchool->isHidden());
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara2);
    EXPECT_EQ(page->lbFormTitle->text(), "市体校参数设置");
    // The choice loads page 2, then the window loads its first page again.
    EXPECT_EQ(ListReads(), QStringList({"9/", "5/", "7/ Graduated=0 ", "9/", "5/", "7/ Graduated=0 "}));
    QListWidget *teams = page->ParaList(QStringLiteral("ListTeams"));
    ASSERT_EQ(teams->count(), 2);
    EXPECT_EQ(teams->item(0)->text(), "游泳(1)");
    // Both marks come from the first row's flags, paraflag "0" and processed "1". The id goes into
    // the text after the name and is also kept in the item's data, where a later delete finds it.
    EXPECT_EQ(teams->item(0)->data(ListDetailRole).toString(), "【非奥项目】【全运项目】");
    EXPECT_EQ(ItemValue(teams->item(0), "paraid"), "1");
    EXPECT_EQ(page->cmbTeam_Outline->count(), 2);
    EXPECT_EQ(page->cmbTeam_Outline->currentIndex(), -1);

    // Page 6 without a details row: one insert, then the row read again.
    int reads = 0;
    standIn->OnSql(QStringLiteral("from school\\.\\.Info_SchoolDetails"), [&](const RecordedRequest &) {
        return StandInReply::Rows(
            ++reads == 1
                ? Json::array()
                : Json::array({{{"Address", "体育路1号"}, {"IsZJBase", " "}, {"IsZXBase", "1"}, {"IsSJBase", ""}}}));
    });
    standIn->ClearRequests();
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    const QStringList sql = SqlSent();
    // The three statements are the read that finds nothing, the insert and the second read. The
    // insert sets the three base flags to 0, but the boxes show what the second read returns: "1"
    // ticks 是否 ZX's box and an empty text leaves SJ's clear.
    ASSERT_EQ(sql.size(), 3);
    EXPECT_EQ(sql[0], "select * from school..Info_SchoolDetails where SchoolID='SC01' ");
    EXPECT_EQ(sql[1], "insert into school..Info_SchoolDetails(SchoolID,SchoolName,IsZJBase,IsZXBase,IsSJBase) "
                      "values('SC01' ,'市体校'  ,0,0,0 )");
    EXPECT_EQ(page->DetailEdit(QStringLiteral("edtSchool_Address"))->text(), "体育路1号");
    EXPECT_EQ(page->edtSchoolName_Details->text(), "市体校");
    EXPECT_FALSE(page->BaseBox(QStringLiteral("chkBase_SJ"))->isChecked());
    EXPECT_TRUE(page->BaseBox(QStringLiteral("chkBase_ZX"))->isChecked());
    EXPECT_EQ(ListReads(), QStringList({"37/", "38/"}));
    EXPECT_TRUE(Messages().isEmpty());
}

// When the insert is refused there is no row to read, so the sequence ends after two statements.
// The user sees the service's own text unchanged, and the fields stay empty.
TEST_F(SchoolParaTest, ARefusedDetailsRowIsSaidAndNothingIsReadAgain)
{
    OpenOwnSchool();
    ServeSql("from school\\.\\.Info_SchoolDetails", Json::array());
    standIn->OnSql(QStringLiteral("^insert into school\\.\\.Info_SchoolDetails"),
                   StandInReply::Code(-4, QStringLiteral("无权添加学校资料")));
    standIn->ClearRequests();
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    // Keeps only the statements on the details table, so other SQL the page may send does not
    // disturb the count.
    const QStringList sql = SqlSent().filter(QStringLiteral("Info_SchoolDetails"));
    ASSERT_EQ(sql.size(), 2);
    EXPECT_TRUE(sql[1].startsWith(QStringLiteral("insert into")));
    EXPECT_EQ(Messages(), QStringList{"无权添加学校资料"});
    EXPECT_TRUE(page->DetailEdit(QStringLiteral("edtSchool_Address"))->text().isEmpty());
}

// A details row the service takes but does not give back is said; the fields keep the details of
// the school they show, and another school's details never stay under this school's name.
TEST_F(SchoolParaTest, ADetailsRowNotReadBackIsSaidAndTheFieldsKept)
{
    page->ShowSchoolPara(nullptr);
    Choose(page->cmbSchools, 0);
    ASSERT_EQ(page->ParaSchoolID, "SC01");
    // The first visit finds a row, so the fields hold known details of SC01. The later checks need
    // that: only filled fields can show whether they are kept or emptied.
    ServeSql("from school\\.\\.Info_SchoolDetails", Json::array({{{"Address", "体育路1号"}, {"IsZXBase", "1"}}}));
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    QLineEdit *address = page->DetailEdit(QStringLiteral("edtSchool_Address"));
    QCheckBox *base = page->BaseBox(QStringLiteral("chkBase_ZX"));
    ASSERT_EQ(address->text(), "体育路1号");
    ASSERT_TRUE(Messages().isEmpty());

    // From now on the read finds nothing, even after the insert is accepted. Going to page 2 and
    // back makes page 6 load again, which is what sends read, insert and read once more.
    ServeSql("from school\\.\\.Info_SchoolDetails", Json::array());
    const QString said = QStringLiteral("学校基本情况记录已建立，但未能读取，请稍后重新打开本页。");
    QTest::mouseClick(page->btnSchoolPara2, Qt::LeftButton);
    standIn->ClearRequests();
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    const QStringList sql = SqlSent().filter(QStringLiteral("Info_SchoolDetails"));
    ASSERT_EQ(sql.size(), 3);
    EXPECT_TRUE(sql[1].startsWith(QStringLiteral("insert into"))) << sql[1].toStdString();
    EXPECT_EQ(Messages(), QStringList{said});
    EXPECT_EQ(address->text(), "体育路1号");
    EXPECT_TRUE(base->isChecked());

    // The other school's page shows none of the first school's details.
    dialogs->messages.clear();
    // Choosing another school leads back to page 2, so page 6 has to be opened again. SC02's row
    // cannot be read either, but now the shown values belong to SC01, so they are emptied instead
    // of kept.
    Choose(page->cmbSchools, 1);
    ASSERT_EQ(page->ParaSchoolID, "SC02");
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{said});
    EXPECT_TRUE(address->text().isEmpty());
    EXPECT_FALSE(base->isChecked());
}

// A role that is neither administrator nor school user still lands on page 2, but without a
// school. Opening a page then sends no list read, and the list of schools is not asked for either.
TEST_F(SchoolParaTest, OtherRolesGetNoSchoolAndNothingLoads)
{
    DM()->UserFlag = 20;
    page->ShowSchoolPara(nullptr);
    EXPECT_EQ(page->cmbSchools->count(), 0);
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara2);
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    EXPECT_TRUE(ListReads().isEmpty());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_SchoolList")).empty());
}

// Checks the texts of list rows without a window. Each field of the row holds a different short
// value, so every character of an expected text can be traced to the field it came from and a swap
// of two fields would show.
TEST(SchoolParaItems, TheDisplayTableByType)
{
    // The values are given in the order the struct declares its members, so a member added or
    // moved there changes the meaning of this line and of the whole table below.
    SchoolReq::ParaRow row{"名", "7", "SC01", "细", "注", "3", "队", "T1", "组", "旧", "新"};
    const struct
    {
        int type;
        // The id normally follows the name, as in 名(7). Type 1 is the exception: the name stands
        // alone and the id moves to the detail text.
        const char *text, *detail;
    } cases[] = {{1, "名", "(7)"},
                 {4, "名(7)", "细"},
                 {5, "名(7)", "注[3]"},
                 {6, "名(7)", "[注]"},
                 {7, "名(7)", "注(3)【已毕业】"},
                 {35, "名(7)【旧】", "队\t新\t[注]"},
                 {36, "名(7)【旧】", "队\t组\t[注;新]"},
                 {38, "名(7)", "注\t旧"}};
    row.processed = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        ParaReq::ListItemTexts item;
        ASSERT_TRUE(SchoolReq::ParaItem(c.type, row, 1, item));
        EXPECT_EQ(item.text, QString::fromUtf8(c.text));
        EXPECT_EQ(item.detail, QString::fromUtf8(c.detail));
        // Only test items (35) and outline items (36) carry a team and a type number in the row's
        // data. Their delete statements need both besides the id; the other lists get by with the
        // id.
        EXPECT_EQ(item.data.contains("teamid"), c.type == 35 || c.type == 36);
        EXPECT_EQ(item.data.contains("typeno"), c.type == 35 || c.type == 36);
    }
    // Without a team name the detail drops the tab as well: 队, tab, 新, tab, [注] becomes 新, tab,
    // [注], so no empty column leads the row.
    row.teamName.clear();
    ParaReq::ListItemTexts test;
    ASSERT_TRUE(SchoolReq::ParaItem(35, row, 1, test));
    EXPECT_EQ(test.detail, "新\t[注]");
    ParaReq::ListItemTexts none;
    // A type with no display rule is reported by false, so the caller can tell it from a row whose
    // texts happen to be empty.
    EXPECT_FALSE(SchoolReq::ParaItem(8, row, 1, none));
}

// Runs every add button through the same steps: open the page, fill the inputs, answer Yes, then
// compare the URL, the lists read again and the fields emptied. A new add needs a row in the table
// and, if its interface is new, a reply in the loop at the top.
TEST_F(SchoolParaTest, EachAddSendsItsPartAndReloadsItsLists)
{
    OpenOwnSchool();
    for (const char *name : {"APP_School_Set_Para", "APP_School_Add_Sport", "APP_School_Add_TestItem",
                             "APP_School_Add_OutlineItem", "APP_School_Add_Course"})
        Serve(name, Json::array());
    const auto type = [this](QLineEdit *edit, const QString &text) {
        Focus(edit);
        // Selecting everything first makes the typed text replace what an earlier case left. Some
        // adds keep their input, so the next text would otherwise be joined to the old one.
        edit->selectAll();
        TypeText(edit, text);
    };
    const struct
    {
        QToolButton *page;
        // The inputs are filled by a function, not by plain values, because the fields take focus
        // and typing only once their page is open.
        std::function<void()> fill;
        QPushButton *button;
        const char *interfaceName;
        const char *urlPart;
        // The lists expected to be read again after the add, in order. An add can touch more than
        // its own list: a new class reads grades and classes again.
        QStringList reloads;
        std::vector<QLineEdit *> emptied;
    } cases[] = {
        {page->btnSchoolPara2, [&] { Choose(page->cmbTeam_Base, 1); }, page->btnAddSport, "APP_School_Add_Sport",
         "O1/S1|FP1/SC01/田径", {"9/"}, {}},
        {page->btnSchoolPara2, [&] { Choose(page->cmbGrade_Base, 0); }, page->btnAddGrade, "APP_School_Set_Para",
         "O1/S1|FP1/SC01/5/-1/0/初一//", {"5/"}, {}},
        {page->btnSchoolPara2,
         [&] {
             // The second grade, 初二, follows the class name in the URL. The blanks around " 3班 "
             // are cut from the request only; the field still shows them, which is checked after
             // the loop.
             Choose(page->cmbGrade, 1);
             type(page->edtClassName, " 3班 ");
         },
         page->btnAddClass, "APP_School_Set_Para", "O1/S1|FP1/SC01/7/-1/0/3班/初二/", {"5/", "7/ Graduated=0 "}, {}},
        {page->btnSchoolPara3, [&] { type(page->edtQuality, "走训"); }, page->btnAddQuality, "APP_School_Set_Para",
         "O1/S1|FP1/SC01/3/-1/0/走训//", {"3/"}, {}},
        {page->btnSchoolPara3, [&] { type(page->edtFromCounty, "东区"); }, page->btnAddFromCounty,
         "APP_School_Set_Para", "O1/S1|FP1/SC01/1/-1/0/东区//", {"1/"}, {}},
        {page->btnSchoolPara3, [&] { type(page->edtSubUnit, "a/b"); }, page->btnAddSubUnit, "APP_School_Set_Para",
         "O1/S1|FP1/SC01/2/-1/0/a/b//", {"2/"}, {}},
        {page->btnSchoolPara4, [&] { type(page->edtCoachGroup, "中心"); }, page->btnAddCoachGroup,
         "APP_School_Set_Para", "O1/S1|FP1/SC01/4/-1/0/中心//", {"4/"}, {}},
        {page->btnSchoolPara4,
         [&] {
             // The team goes out after the group's name, as 一组/游泳. A training group is added as
             // type 31 but its list is read as type 32, so the two numbers in this case differ on
             // purpose.
             Choose(page->cmbTeam_TrainingGroup, 0);
             type(page->edtTrainingGroup, "一组");
         },
         page->btnAddTrainingGroup, "APP_School_Set_Para", "O1/S1|FP1/SC01/31/-1/0/一组/游泳/", {"32/"}, {}},
        {page->btnSchoolPara5,
         [&] {
             // No team belongs to this test type, so its part of the URL stays empty, as in
             // SC01//形态. The empty part has to be sent, or the values after it would move forward.
             // The reload is filtered by the chosen type.
             Choose(page->cmbTestType, 0);
             type(page->edtName_Test, "身高");
             type(page->edtUnit_Test, "厘米");
         },
         page->btnAddTest, "APP_School_Add_TestItem", "O1/S1|FP1/SC01//形态/身高/厘米", {"35/ b.TypeName='形态' "},
         {page->edtName_Test, page->edtUnit_Test}},
        {page->btnSchoolPara5,
         [&] {
             // The fifth type, 专项, must be chosen before the team, because the team box is open
             // only for that type. The team then fills the URL part that was empty in the case
             // above and joins the filter of the reload.
             Choose(page->cmbTestType, 4);
             Choose(page->cmbTeam_Test, 0);
             type(page->edtName_Test, "100米");
             type(page->edtUnit_Test, "秒");
         },
         page->btnAddTest, "APP_School_Add_TestItem", "O1/S1|FP1/SC01/游泳/专项/100米/秒",
         {"35/ b.TypeName='专项'  and c.TeamName='游泳' "}, {page->edtName_Test}},
        {page->btnSchoolPara5,
         [&] {
             // No training group is chosen here, which leaves an empty part between the team and
             // the item's name: 游泳//50米. The reload filters by team alone.
             Choose(page->cmbTeam_Outline, 0);
             type(page->edtName_Outline, "50米");
             type(page->edtUnit_Outline, "秒");
         },
         page->btnAddOutline, "APP_School_Add_OutlineItem", "O1/S1|FP1/SC01/游泳//50米/秒",
         {"36/ c.TeamName='游泳' "}, {page->edtName_Outline, page->edtUnit_Outline}},
        {page->btnSchoolPara5, [&] { type(page->edtCourse, "语文"); }, page->btnAddCourse, "APP_School_Add_Course",
         "O1/S1|FP1/SC01/语文", {"6/"}, {page->edtCourse}},
        {page->btnSchoolPara6,
         [&] {
             // A department uses all three value parts at the end of the general add, 训练科/王/138,
             // where a grade or a region fills only the first and sends the other two empty.
             type(page->edtName_Dept, "训练科");
             type(page->edtLeader_Dept, "王");
             type(page->edtTele_Dept, "138");
         },
         page->btnAddDeptment, "APP_School_Set_Para", "O1/S1|FP1/SC01/37/-1/0/训练科/王/138", {"37/"}, {}},
        {page->btnSchoolPara6,
         [&] {
             type(page->edtAwardContent, "达标");
             type(page->edtAwardOrg, "总局");
             type(page->edtAwardDate, "2025-08-20");
         },
         page->btnAddAward, "APP_School_Set_Para", "O1/S1|FP1/SC01/38/-1/0/达标/总局/2025-08-20", {"38/"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.urlPart);
        QTest::mouseClick(c.page, Qt::LeftButton);
        c.fill();
        // Choosing a type or a team while filling reads lists too. Forgetting those reads here
        // leaves only what the add itself sends.
        standIn->ClearRequests();
        // Cleared per case so that exactly one question can be asserted, which also makes the
        // index below valid.
        dialogs->questions.clear();
        dialogs->answers << DialogService::Yes;
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(dialogs->questions.size(), 1);
        EXPECT_TRUE(dialogs->questions[0].startsWith(QStringLiteral("是否确定添加【")));
        EXPECT_EQ(UrlParts(c.interfaceName), QStringList({QString::fromUtf8(c.urlPart)}));
        EXPECT_EQ(ListReads(), c.reloads);
        for (QLineEdit *edit : c.emptied)
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    }
    // The outline add leaves the team chosen and clears the training group; the class name stays.
    EXPECT_EQ(page->cmbTeam_Outline->currentIndex(), 0);
    EXPECT_EQ(page->cmbTrainingGroup->currentIndex(), -1);
    EXPECT_EQ(page->edtClassName->text(), " 3班 ");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// Covers the ways an add ends without success: no school, a missing input, No as the answer, and a
// refusal by the service. In the first three nothing is sent; in the last the lists are not read
// again.
TEST_F(SchoolParaTest, AddsCheckTheirInputsAskAndShowARefusal)
{
    // No school chosen: nothing at all, even with empty inputs.
    page->ShowSchoolPara(nullptr);
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    standIn->ClearRequests();
    // The input is empty as well, yet no message about it appears: the test for a school comes
    // before the checks of the inputs.
    QTest::mouseClick(page->btnAddQuality, Qt::LeftButton);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(standIn->RequestCount(), 0u);

    OpenOwnSchool();
    // The checks in order, a name of blanks counting as none; a missing team ends silently.
    QTest::mouseClick(page->btnAddClass, Qt::LeftButton);
    Choose(page->cmbGrade, 0);
    QTest::mouseClick(page->btnAddClass, Qt::LeftButton);
    Focus(page->edtClassName);
    TypeText(page->edtClassName, "   ");
    QTest::mouseClick(page->btnAddClass, Qt::LeftButton);
    QTest::mouseClick(page->btnAddSport, Qt::LeftButton);
    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    // This type requires a team, so the add below stops at the missing team although a name is
    // typed. The choice itself reads the list of tests, which is why the requests are cleared just
    // before the click.
    Choose(page->cmbTestType, 4);
    Focus(page->edtName_Test);
    TypeText(page->edtName_Test, "100米");
    standIn->ClearRequests();
    QTest::mouseClick(page->btnAddTest, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请选择年级！", "请输入班级名称！", "请输入班级名称！", "请选择测试队伍！"}));
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(standIn->RequestCount(), 0u);

    // A stage button asks with its caption; No sends nothing, Yes adds the stage.
    Serve("APP_School_Add_Grade_Class", Json::array());
    QTest::mouseClick(page->btnSchoolPara2, Qt::LeftButton);
    standIn->ClearRequests();
    // No answer is queued, and the expectations below show that this counts as No: the question is
    // recorded and nothing is sent.
    QTest::mouseClick(page->btnAddGrades[1], Qt::LeftButton);
    EXPECT_EQ(dialogs->questions, QStringList({"是否确定要【添加小学年级班级】?"}));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(page->btnAddGrades[0], Qt::LeftButton);
    EXPECT_EQ(dialogs->questions.last(), "是否确定要【添加幼儿园班级】?");
    // The last part is the button's position, so the first stage goes out as 0. Both grades and
    // classes are read again, since one stage can add to either list.
    EXPECT_EQ(UrlParts("APP_School_Add_Grade_Class"), QStringList({"O1/S1|FP1/SC01/0"}));
    EXPECT_EQ(ListReads(), QStringList({"5/", "7/ Graduated=0 "}));

    // A project centre with a team asks to add the team to it; a refusal shows the service's
    // message, reloads nothing and keeps the input.
    standIn->On(QStringLiteral("APP_School_Set_Para"), StandInReply::Code(-7, QStringLiteral("该项目中心已存在")));
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    Focus(page->cmbTeam_CoachGroup);
    QTest::keyClick(page->cmbTeam_CoachGroup, Qt::Key_Down);
    ASSERT_EQ(page->cmbTeam_CoachGroup->currentText(), "游泳");
    Focus(page->edtCoachGroup);
    TypeText(page->edtCoachGroup, "水上");
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(page->btnAddCoachGroup, Qt::LeftButton);
    // With a team chosen the question changes: it names the team and the centre it joins, where a
    // centre added alone gets the general question. The team then fills the URL part that was
    // empty in that case.
    EXPECT_EQ(dialogs->questions.last(), "是否确定将【游泳】添加到教练组【水上】？");
    EXPECT_EQ(UrlParts("APP_School_Set_Para"), QStringList({"O1/S1|FP1/SC01/4/-1/0/水上/游泳/"}));
    EXPECT_EQ(Messages().last(), "该项目中心已存在");
    EXPECT_TRUE(ListReads().isEmpty());
    EXPECT_EQ(page->edtCoachGroup->text(), "水上");
}

// One row per list ties together the page, the list, the exact statements and the reload. The
// statements differ in more than the table name: some keys are quoted as text, as in TeamID='1',
// and others written bare, as in GradeID=7.
TEST_F(SchoolParaTest, EachListDeletesItsRowAndReloads)
{
    OpenOwnSchool();
    const struct
    {
        QToolButton *page;
        const char *list;
        // In the order they must run. A project centre takes two: its team rows go first and the
        // centre after them, so a stop in between never leaves team rows that point to a deleted
        // centre.
        QStringList statements;
        const char *reload;
    } cases[] = {
        {page->btnSchoolPara2, "ListTeams", {"delete from school..Info_Team where SchoolID='SC01' and TeamID='1' "}, "9/"},
        {page->btnSchoolPara2, "ListGrades", {"delete from school..Info_Grade where SchoolID='SC01' and GradeID=7 "},
         "5/"},
        {page->btnSchoolPara2, "ListClasses", {"delete from school..Info_Class where SchoolID='SC01' and ClassID=7 "},
         "7/ Graduated=0 "},
        {page->btnSchoolPara3, "ListQuality",
         {"delete from school..Info_Quality where SchoolID='SC01' and QualityID=7 "}, "3/"},
        {page->btnSchoolPara3, "ListCounty",
         {"delete from school..info_fromCounty where SchoolID='SC01' and UnitID='7' "}, "1/"},
        {page->btnSchoolPara3, "ListUnit2", {"delete from school..Info_Unit where SchoolID='SC01' and UnitID='7' "},
         "2/"},
        {page->btnSchoolPara4, "ListCoachGroup",
         {"delete from school..Info_Master_Group_Team where SchoolID='SC01' and GroupID=7 ",
          "delete from school..Info_Master_Group where SchoolID='SC01' and GroupID=7 "},
         "4/"},
        {page->btnSchoolPara4, "ListTrainingGroup",
         {"delete from school..Info_TeamGroup where SchoolID='SC01' and TeamID='7' "}, "32/"},
        {page->btnSchoolPara5, "ListTest",
         {"delete from school..Info_TestItems where SchoolID='SC01' and TypeNo=2  and TeamID='T1'  and "
          "TestItemID='7' "},
         "35/"},
        {page->btnSchoolPara5, "ListOutLine",
         {"delete from school..Info_OutlineItems where SchoolID='SC01' and TypeNo=2  and TeamID='T1'  and "
          "TestItemID='7' "},
         "36/"},
        {page->btnSchoolPara5, "ListCourse", {"delete from school..Info_Course where SchoolID='SC01' and CourseID=7 "},
         "6/"},
        {page->btnSchoolPara6, "ListDeptment",
         {"delete from school..Info_School_Office where SchoolID='SC01' and OfficeID=7 "}, "37/"},
        {page->btnSchoolPara6, "ListAward",
         {"delete from school..Info_School_Award where SchoolID='SC01' and AwardID=7 "}, "38/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        QTest::mouseClick(c.page, Qt::LeftButton);
        // Each list sits in a panel named after it with "_Panel" added. The lookup is by object
        // name, so renaming a list in the window breaks it, and the assertion then reports which
        // one.
        auto *list = page->findChild<TParaList *>(QString::fromLatin1(c.list) + QStringLiteral("_Panel"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->List->count(), 0);
        // The name is read from the row itself because it differs by list: the teams' first row is
        // 游泳, all the others are 名. The question and the closing line both quote it.
        const QString name = ItemValue(list->List->item(0), "paraname");
        standIn->ClearRequests();
        dialogs->answers << DialogService::Yes;
        ClickDelete(list, 0);
        EXPECT_EQ(dialogs->questions.last(), "是否确定要删除【" + name + "】?");
        EXPECT_EQ(SqlSent(), c.statements);
        EXPECT_EQ(ListReads(), QStringList({QString::fromUtf8(c.reload)}));
        // A delete in two statements says both went; one statement says nothing more.
        const QStringList said = c.statements.size() > 1
                                     ? QStringList{"已删除2项（【" + name + "】的下属队伍、【" + name + "】）"}
                                     : QStringList();
        EXPECT_EQ(Messages(), said) << Messages().join(u'|').toStdString();
        dialogs->messages.clear();
    }
}

// Looks at what the table of deletes leaves out: the answer No, the filter used for the reload, a
// failing statement, and a key that cannot be written as a number.
TEST_F(SchoolParaTest, DeletesAskReloadByTheChosenFilterAndRefuseBadKeys)
{
    OpenOwnSchool();
    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    auto *tests = page->findChild<TParaList *>(QStringLiteral("ListTest_Panel"));
    auto *outlines = page->findChild<TParaList *>(QStringLiteral("ListOutLine_Panel"));
    standIn->ClearRequests();
    // No: nothing sent, the row stays.
    ClickDelete(tests, 0);
    EXPECT_EQ(dialogs->questions, QStringList({"是否确定要删除【名】?"}));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(tests->List->count(), 1);

    // With a test type and an outline team chosen, each list reloads by its own choice.
    Choose(page->cmbTestType, 1);
    Choose(page->cmbTeam_Outline, 1);
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes << DialogService::Yes;
    ClickDelete(tests, 0);
    ClickDelete(outlines, 0);
    EXPECT_EQ(ListReads(), QStringList({"35/ b.TypeName='机能' ", "36/ c.TeamName='田径' "}));

    // A failing statement shows the service's message; the centre's second statement waits
    // for its first.
    standIn->OnSql(QStringLiteral("^delete from"), StandInReply::Code(-3, QStringLiteral("删除失败")));
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes;
    ClickDelete(page->findChild<TParaList *>(QStringLiteral("ListCoachGroup_Panel")), 0);
    EXPECT_EQ(SqlSent().size(), 1);
    EXPECT_EQ(Messages(),
              QStringList({"删除失败", "已终止删除，已删除0项，删除失败1项（【名】的下属队伍），未删除1项（【名】）"}));
    // The list is read again even though the delete failed, so it shows what the service really
    // holds.
    EXPECT_EQ(ListReads(), QStringList({"4/"}));

    // A bare key that is no number is never written into a statement.
    standIn->On(QStringLiteral("APP_School_Get_ParaList"),
                StandInReply::Rows(Json::array({{{"paraname", "坏"}, {"paraid", "7 or 1=1"}, {"schoolid", "SC01"}}})));
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes;
    ClickDelete(page->findChild<TParaList *>(QStringLiteral("ListAward_Panel")), 0);
    EXPECT_TRUE(SqlSent().isEmpty());
    EXPECT_EQ(Messages().last(), "【坏】的编号不是数字，不能删除！");
}

// A double click on a list's caption panel collects the values found in the athletes' records but
// absent from the list, and adds them one by one after a single question.
TEST_F(SchoolParaTest, ListsExtendedFromTheAthletesRecords)
{
    // No school chosen: nothing.
    page->ShowSchoolPara(nullptr);
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    standIn->ClearRequests();
    DoubleClick(page->Panel14, QPoint(3, 3));
    EXPECT_EQ(standIn->RequestCount(), 0u);

    OpenOwnSchool();
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    // Nothing to add: the message, and no question.
    standIn->ClearRequests();
    DoubleClick(page->Panel14, QPoint(3, 3));
    // The inner select removes values the list already has. With no reply registered for this
    // query nothing comes back, so the run ends with a message before it gets to the question.
    EXPECT_EQ(SqlSent(), QStringList({"select distinct Quality from tbAthlete_Info_School where orgid='O1'  and "
                                      "schoolid='SC01'  and Quality not in (select qualityname from "
                                      "school..Info_Quality   where schoolid='SC01' ) "}));
    EXPECT_EQ(Messages(), QStringList({"没有要添加的学生类别数据！"}));
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // Three values, an empty one skipped, the second add refused: all tried, one message, one
    // reload.
    ServeSql("select distinct FromCounty",
             Json::array({{{"FromCounty", "东区"}}, {{"FromCounty", ""}}, {{"FromCounty", "西区"}},
                          {{"FromCounty", " 南区"}}}));
    // Refuses only the second call. The empty value is skipped before sending, so the calls are
    // 东区, 西区 and 南区, and the refused one is 西区.
    int adds = 0;
    standIn->On(QStringLiteral("APP_School_Set_Para"), [&](const RecordedRequest &) {
        return ++adds == 2 ? StandInReply::Code(-2, QStringLiteral("已存在")) : StandInReply::Rows(Json::array());
    });
    standIn->ClearRequests();
    dialogs->answers << DialogService::Yes;
    DoubleClick(page->Panel11, QPoint(3, 3));
    EXPECT_EQ(dialogs->questions, QStringList({"是否确定从资料中提取选送行政单位自动添加?"}));
    EXPECT_EQ(SqlSent()[0], "select distinct FromCounty from tbAthlete_Info_School where orgid='O1'  and "
                            "schoolid='SC01'  and FromCounty not in (select UnitName from school..info_fromCounty   "
                            "where schoolid='SC01' ) ");
    // The leading blank of 南区 is sent as found in the records, unlike a class name typed by hand,
    // which is trimmed.
    EXPECT_EQ(UrlParts("APP_School_Set_Para"),
              QStringList({"O1/S1|FP1/SC01/1/-1/0/东区//", "O1/S1|FP1/SC01/1/-1/0/西区//",
                           "O1/S1|FP1/SC01/1/-1/0/ 南区//"}));
    EXPECT_EQ(Messages().mid(Messages().size() - 2), QStringList({"已存在", "已添加2项，添加失败1项（西区）"}));
    // Three messages in all: the one about nothing to add from the first double click, the
    // service's refusal, and the line that counts 2 added and 1 failed.
    EXPECT_EQ(Messages().size(), 3);
    EXPECT_EQ(ListReads(), QStringList({"1/"}));
}

// The two runs of the window on a slow service, ended every way a user ends them while the first
// call or the last is on its way: the values extracted from the athletes' records, and a project
// centre deleted with its teams. The line names what went in and what was never reached, once;
// nothing is sent after the call on its way, and a list of a page closed or left is not read again.
TEST_F(SchoolParaTest, ExtractsAndDeletesSayTheirLineAtEveryEnd)
{
    const struct
    {
        const char *name;
        QToolButton *tab;
        std::function<void()> start;
        // The calls of the run sent so far, of the given number in all.
        std::function<size_t()> sent;
        // The number of calls of a complete run. It serves twice: as the count expected when
        // nothing is left out, and as the second moment at which the run is ended, during its last
        // call.
        size_t calls;
        // The line when everything went in, the line when the run was ended during its first call,
        // and the list read again after a run that nobody ended. In the stopped line the first
        // item counts as done, because the call on its way is still allowed to finish.
        const char *done, *stopped, *reload;
    } cases[] = {
        {"extracted regions", page->btnSchoolPara3, [this] { DoubleClick(page->Panel11, QPoint(3, 3)); },
         [this] { return RequestsOf(QStringLiteral("APP_School_Set_Para")).size(); }, 3, "已添加3项",
         "已终止添加，已添加1项，未添加2项（西区、南区）", "1/"},
        {"a project centre and its teams", page->btnSchoolPara4,
         [this] { ClickDelete(page->findChild<TParaList *>(QStringLiteral("ListCoachGroup_Panel")), 0); },
         [this] { return size_t(SqlSent().filter(QStringLiteral("delete from")).size()); }, 2,
         "已删除2项（【名】的下属队伍、【名】）", "已终止删除，已删除1项（【名】的下属队伍），未删除1项（【名】）",
         "4/"},
    };
    int closes = 0;
    for (const auto &c : cases) {
        for (const RunEnd end : AllRunEnds()) {
            for (const size_t at : {size_t(1), c.calls}) {
                // A run left to finish has no moment of ending, so a second pass would only repeat
                // the first.
                if (end == RunEnd::Done && at > 1)
                    continue;
                SCOPED_TRACE(std::string(c.name) + ": " + RunEndName(end) + " at call " + std::to_string(at));
                // An earlier pass may have closed or left the page, so both are shown again before
                // the school is opened. Without this the clicks of the next pass would go to
                // hidden widgets.
                page->show();
                page->LayoutForm->show();
                OpenOwnSchool();
                // Replaces the real closing by a count, so the page survives for the next pass and
                // the test can tell a closed page from a closed window.
                page->SetCloseHandler([&closes](QObject *) { ++closes; });
                closes = 0;
                ServeSql("select distinct FromCounty",
                         Json::array({{{"FromCounty", "东区"}}, {{"FromCounty", "西区"}}, {{"FromCounty", "南区"}}}));
                // The delay keeps each call on its way long enough for the end to fall in the
                // middle of it. The same is done for the deletes on the next line.
                standIn->On(QStringLiteral("APP_School_Set_Para"), StandInReply::Rows(Json::array()).After(80));
                standIn->OnSql(QStringLiteral("^delete from"), StandInReply::Rows(Json::array()).After(80));
                QTest::mouseClick(c.tab, Qt::LeftButton);
                standIn->ClearRequests();
                dialogs->questions.clear();
                dialogs->messages.clear();
                // Yes to the run's question, and to the close's.
                dialogs->answers = {DialogService::Yes, DialogService::Yes};
                bool came = false;
                // Watches for the moment when the given number of calls has gone out and then ends
                // the run in the chosen way. It has to be set up before the start, because start
                // returns only when the run is over.
                const auto meanwhile = EndRunWhen(
                    end, page.get(), [&] { return c.sent() == at; }, came);
                c.start();
                meanwhile->stop();
                QTest::qWait(20);
                // Shows that the end really took place during the run. Otherwise the run would
                // simply have finished, and the checks below would say nothing about stopping.
                ASSERT_TRUE(came);

                const bool stops = end != RunEnd::Done;
                // Ending the run during the last call leaves nothing out, so that pass expects all
                // calls and the full line. Only the first call leaves items over: of three
                // regions, one is added and two are named as not added.
                const bool leftOut = stops && at == 1;
                EXPECT_EQ(c.sent(), leftOut ? size_t(1) : c.calls);
                if (end == RunEnd::Leave) {
                    // While the user is elsewhere the line is held back. It appears on coming
                    // back, so the check after this block applies to this ending as to the others.
                    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
                    ComeBack(page.get());
                }
                EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(leftOut ? c.stopped : c.done)})
                    << Messages().join('|').toStdString();
                // Stopped runs do not read the list again, even when the last call went through
                // and all items are in.
                EXPECT_EQ(ListReads(), stops ? QStringList() : QStringList{QString::fromUtf8(c.reload)});
                if (end == RunEnd::PageClose || end == RunEnd::WindowClose) {
                    // The first question belongs to the run itself, so the one about closing
                    // during work is at index 1. value() gives an empty text if it was never
                    // asked, and the comparison then fails without a crash.
                    EXPECT_EQ(dialogs->questions.value(1), DialogService::DisplayText(BusyWork::CloseQuestion));
                }
                EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
            }
        }
    }
}

// Each field of the details is saved alone, when it is left after a change; there is no save
// button. The steps build on each other: the postcode saved early on is the value that a later
// refusal must bring back.
TEST_F(SchoolParaTest, DetailsAreWrittenFieldByFieldWhenLeftChanged)
{
    OpenOwnSchool();
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    QLineEdit *address = page->DetailEdit(QStringLiteral("edtSchool_Address"));
    QLineEdit *post = page->DetailEdit(QStringLiteral("edtSchool_PostCode"));
    QLineEdit *tele = page->DetailEdit(QStringLiteral("edtSchool_Tele"));
    QCheckBox *zj = page->BaseBox(QStringLiteral("chkBase_ZJ"));
    standIn->ClearRequests();

    // A visit sends nothing; typing and leaving sends one update; Return saves and moves on.
    Focus(address);
    LeaveTo(post);
    EXPECT_TRUE(SqlSent().isEmpty());
    // The quote is doubled in the statement. The blanks around 025 in the next field are cut
    // before it is saved.
    TypeText(post, "2100'00");
    LeaveTo(tele);
    TypeText(tele, " 025 ");
    QTest::keyClick(tele, Qt::Key_Return);
    EXPECT_FALSE(tele->hasFocus());
    EXPECT_EQ(SqlSent(),
              QStringList({"update school..Info_SchoolDetails set postalcode='2100''00'  where SchoolID='SC01'",
                           "update school..Info_SchoolDetails set TelephoneNo='025'  where SchoolID='SC01'"}));

    // Restored text still sends; blanks send an empty text.
    standIn->ClearRequests();
    Focus(address);
    // A letter typed and removed leaves the same text, but the field still counts as changed. What
    // decides is that the user edited it, not a comparison with the old value.
    TypeText(address, "x");
    QTest::keyClick(address, Qt::Key_Backspace);
    LeaveTo(post);
    Focus(tele);
    tele->selectAll();
    TypeText(tele, "  ");
    LeaveTo(post);
    EXPECT_EQ(SqlSent(),
              QStringList({"update school..Info_SchoolDetails set Address='体育路1号'  where SchoolID='SC01'",
                           "update school..Info_SchoolDetails set TelephoneNo=''  where SchoolID='SC01'"}));

    // A box toggled more than once and left sends its final state once. A refusal names the
    // field and shows what is stored again: nothing unsaved stays shown, and leaving the field
    // again has nothing to send.
    standIn->ClearRequests();
    // Three clicks on an empty box end in a tick, so leaving it sends a single IsZJBase=1. The
    // clicks in between are never written.
    ClickCheck(zj);
    ClickCheck(zj);
    ClickCheck(zj);
    EXPECT_TRUE(SqlSent().isEmpty());
    standIn->OnSql(QStringLiteral("^update"), StandInReply::Code(-4, QStringLiteral("写入失败")));
    LeaveTo(post);
    EXPECT_EQ(SqlSent(), QStringList({"update school..Info_SchoolDetails set IsZJBase=1  where SchoolID='SC01'"}));
    EXPECT_EQ(Messages(), QStringList({"【是否总局命名基地】未能保存：写入失败"}));
    // The tick was not stored, so it is taken back.
    EXPECT_FALSE(zj->isChecked());
    dialogs->messages.clear();
    Focus(post);
    TypeText(post, "9");
    LeaveTo(zj);
    LeaveTo(tele);
    // One statement for the box and one for the postcode. Leaving the box a second time sent
    // nothing, and the old values were put back without asking the service again.
    EXPECT_EQ(SqlSent().size(), 2);
    EXPECT_EQ(Messages(), QStringList({"【邮政编码】未能保存：写入失败"}));
    // The 9 is gone, and the field shows the postcode saved earlier in this test. The served
    // details row has no postcode, so the window must remember what it last saved.
    EXPECT_EQ(post->text(), "2100'00");

    // A save whose answer was lost may be in: the field keeps what was typed (the stored value is
    // not known), and the message says the outcome is unknown, never that it was not saved.
    dialogs->messages.clear();
    standIn->OnSql(QStringLiteral("^update"), StandInReply::Code(0, QStringLiteral("OK")));
    // The update reaches the service but its answer is lost. This must be told apart from the
    // refusal above: there the old value is certain, here either value may be stored.
    standIn->FailSqlAt(QStringLiteral("^update"), 1, NetFault::LoseAnswer);
    Focus(post);
    TypeText(post, "7");
    const QString typed = post->text();
    LeaveTo(tele);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(ToldUnknown(Messages().first()));
    EXPECT_TRUE(Messages().first().startsWith(QStringLiteral("保存【邮政编码】：")))
        << Messages().first().toStdString();
    // What to check is the school's details the page shows.
    EXPECT_TRUE(Messages().first().contains(QStringLiteral("的学校基本情况"))) << Messages().first().toStdString();
    EXPECT_EQ(post->text(), typed);
}

// With no school chosen there is no row an update could name, so edited fields are left without a
// request and without a message.
TEST_F(SchoolParaTest, DetailsWithoutASchoolSendNothing)
{
    page->ShowSchoolPara(nullptr);
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    QLineEdit *address = page->DetailEdit(QStringLiteral("edtSchool_Address"));
    standIn->ClearRequests();
    Focus(address);
    TypeText(address, "路");
    LeaveTo(page->DetailEdit(QStringLiteral("edtSchool_Tele")));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(Messages().isEmpty());
}

// Covers how choices on a page drive each other, the double clicks that fill or empty an input,
// and the width of page 2.
TEST_F(SchoolParaTest, TeamFiltersDoubleClicksAndThePageWidth)
{
    OpenOwnSchool();
    // The fifth test type opens the team box; a team joins both conditions.
    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    standIn->ClearRequests();
    Choose(page->cmbTestType, 4);
    EXPECT_TRUE(page->cmbTeam_Test->isEnabled());
    Choose(page->cmbTeam_Test, 1);
    // Going to another type closes the team box and clears it. Clearing it must not start a read
    // of its own: three choices give exactly three reads, the last one without a team.
    Choose(page->cmbTestType, 2);
    EXPECT_FALSE(page->cmbTeam_Test->isEnabled());
    EXPECT_EQ(page->cmbTeam_Test->currentIndex(), -1);
    EXPECT_EQ(ListReads(), QStringList({"35/ b.TypeName='专项' ", "35/ b.TypeName='专项'  and c.TeamName='田径' ",
                                        "35/ b.TypeName='素质' "}));

    // An outline team filters its items and offers its training groups, none chosen.
    ServeSql("from School\\.\\.Info_TeamGroup", Json::array({{{"GroupName", "一组"}}, {{"GroupName", "二组"}}}));
    standIn->ClearRequests();
    Choose(page->cmbTeam_Outline, 0);
    EXPECT_EQ(ListReads(), QStringList({"36/ c.TeamName='游泳' "}));
    // The training groups are found through the team's name, so the statement joins the team table
    // on both school and team id. Joining on the team id alone could bring in groups of another
    // school.
    EXPECT_EQ(SqlSent(), QStringList({"select a.* from School..Info_TeamGroup a left outer join school..Info_team b on "
                                      "a.SchoolID=b.SchoolID and a.TeamID=b.TeamID  where a.SchoolID='SC01' and "
                                      "b.TeamName='游泳'  order by a.GroupName "}));
    EXPECT_EQ(page->cmbTrainingGroup->count(), 2);
    EXPECT_EQ(page->cmbTrainingGroup->currentIndex(), -1);

    // Page 4: a project centre double-clicked names the input; the team box double-clicked
    // lets its team go.
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    QListWidget *centres = page->ParaList(QStringLiteral("ListCoachGroup"));
    // A point inside the first row, a little in from its corner, so that the double click hits the
    // item and not the edge of the list.
    const QPoint row = centres->visualItemRect(centres->item(0)).topLeft() + QPoint(20, 8);
    DoubleClick(centres->viewport(), row);
    EXPECT_EQ(page->edtCoachGroup->text(), "名");
    Focus(page->cmbTeam_CoachGroup);
    QTest::keyClick(page->cmbTeam_CoachGroup, Qt::Key_Down);
    ASSERT_EQ(page->cmbTeam_CoachGroup->currentIndex(), 0);
    DoubleClick(page->cmbTeam_CoachGroup);
    EXPECT_EQ(page->cmbTeam_CoachGroup->currentIndex(), -1);

    // Page 2 keeps the room its columns need in a narrow window and fills a wide one.
    QTest::mouseClick(page->btnSchoolPara2, Qt::LeftButton);
    page->LayoutForm->setGeometry(0, 0, 600, 900);
    // The new size reaches the inner widgets only when pending events are handled, so the widths
    // are read after this call.
    QApplication::processEvents();
    // At 600 the page needs more than the scroll area shows, so it keeps its minimum width and is
    // scrolled. At 1400 it grows to the full width of the area.
    EXPECT_GT(page->plInfo2->minimumSizeHint().width(), page->HorzScrollBox1->viewport()->width());
    EXPECT_EQ(page->plInfo2->width(), page->plInfo2->minimumSizeHint().width());
    page->LayoutForm->setGeometry(0, 0, 1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(page->plInfo2->width(), page->HorzScrollBox1->viewport()->width());
    EXPECT_GT(page->plInfo2->width(), 980);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// Checks the statement builders directly, above all how values are written: text in quotes with
// inner quotes doubled, numbers bare and only after a check.
TEST(SchoolParaBuilders, DetailUpdatesAndFilters)
{
    EXPECT_EQ(SchoolReq::DetailUpdateSql("Teachers", "86", "SC'1"),
              "update school..Info_SchoolDetails set Teachers='86'  where SchoolID='SC''1'");
    // The base flags are written without quotes, so the builder accepts only a plain number for
    // them. The next expectation gets an empty statement, which means there is nothing to send.
    EXPECT_EQ(SchoolReq::DetailUpdateSql("IsSJBase", "0", "SC1"),
              "update school..Info_SchoolDetails set IsSJBase=0  where SchoolID='SC1'");
    EXPECT_TRUE(SchoolReq::DetailUpdateSql("IsSJBase", "1 or 1=1", "SC1").isEmpty());
    // A column that is not among the editable details gives an empty statement as well. The column
    // name is written into the SQL as it stands, so it must come from a known set.
    EXPECT_TRUE(SchoolReq::DetailUpdateSql("SchoolName", "x", "SC1").isEmpty());
    EXPECT_EQ(SchoolReq::TestTeamFilter("专项", "游'泳"), " b.TypeName='专项'  and c.TeamName='游''泳' ");
    const SchoolReq::ParaDelete *tests = SchoolReq::FindParaDelete("ListTest");
    ASSERT_NE(tests, nullptr);
    // The type number is written bare, so "x" gives no statements at all and the result tests as
    // false. In the next call the type is 3, and the quoted item id may hold any text: it'7
    // becomes 'it''7'.
    EXPECT_FALSE(SchoolReq::DeleteParaSql(*tests, "SC1", "7", "x", "T1"));
    EXPECT_EQ(SchoolReq::DeleteParaSql(*tests, "SC1", "it'7", "3", "T1")->first(),
              "delete from school..Info_TestItems where SchoolID='SC1' and TypeNo=3  and TeamID='T1'  and "
              "TestItemID='it''7' ");
}
