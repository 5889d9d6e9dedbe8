// The sports-school window as its users meet it: the administrator's schools, a school user's
// own school with its lists page by page, and the details row.
#include "ClosePopupCombo.h"
#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "ParaLists.h"
#include "SchoolParaRequests.h"
#include "UForm_SchoolPara.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

Json School(const char *id, const char *name, const char *type, const char *unit, const char *admin = "0")
{
    return {{"schoolid", id}, {"schoolname", name}, {"schooltype", type}, {"unit", unit}, {"adminmode", admin}};
}

} // namespace

class SchoolParaTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        TDM &data = MakeDM();
        data.OrgID = QStringLiteral("O1");
        data.StaffID = QStringLiteral("S1");
        data.UserFlag = 22;
        data.UserPower = 9;
        standIn->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_School_Get_ParaList"), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Json::array({{{"delegationname", "市局"}}, {{"delegationname", "区中心"}}})));
        standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                    StandInReply::Rows(Json::array(
                        {School("SC01", "市体校", "22", "市局", "1"), School("SC02", "区体校", "44", "区中心")})));
        ServeFunctionPass(QStringLiteral("FP1"));
        page = std::make_unique<TFrmSchoolPara>();
        page->resize(1400, 900);
        page->LayoutForm->setGeometry(0, 0, 1400, 900);
        page->LayoutForm->show();
        page->show();
        page->activateWindow();
        QApplication::processEvents();
        standIn->ClearRequests();
    }

    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    // The list reads sent, as "<type>/<filter>".
    QStringList ListReads() const
    {
        QStringList reads;
        for (const auto &r : RequestsOf(QStringLiteral("APP_School_Get_ParaList")))
            reads << r.suffixParts.mid(4).join(u'/');
        return reads;
    }

    QStringList SqlSent() const
    {
        QStringList texts;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName == QLatin1String("APP_Open_Sql") && !r.sql.contains(QLatin1String("from  Info_Staff")))
                texts << r.sql;
        return texts;
    }

    void ClickRow(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    void Focus(QWidget *field)
    {
        if (!field->window()->isActiveWindow()) {
            field->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(field->window(), 2000));
        }
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    static void TypeText(QWidget *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    static void Choose(QComboBox *combo, int down)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < down; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
    }

    QStringList Messages() const { return dialogs->messages; }

    std::unique_ptr<TFrmSchoolPara> page;
};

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
    EXPECT_EQ(page->ListSchools->item(0)->data(ListDetailRole).toString(), "市级体校\t市局");
    EXPECT_EQ(page->ListSchools->item(1)->data(ListDetailRole).toString(), "未知类别体校\t区中心");
    EXPECT_EQ(page->cmbSchools->count(), 2);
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
    EXPECT_EQ(ListReads(), QStringList({"9/", "5/", "7/ Graduated=0 "}));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_ParaList"))[0].suffixParts.mid(2, 2),
              QStringList({"O1", "SC02"}));

    // Each side button loads its page.
    standIn->ClearRequests();
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    EXPECT_EQ(ListReads(), QStringList({"3/", "1/", "2/", "4/", "32/", "35/", "36/", "6/"}));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(SchoolParaTest, SchoolsAddedRenamedMovedAndDeleted)
{
    page->ShowSchoolPara(nullptr);
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    Focus(page->edtSchoolName_Add);
    TypeText(page->edtSchoolName_Add, "县/体校");
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList({"请输入体校名称！", "请选择体校类别！"}));
    Choose(page->cmbSchoolType, 2);
    standIn->On(QStringLiteral("APP_School_Add_School"),
                StandInReply::Rows(Json::array(
                    {{{"schoolid", "SC09"}, {"schoolname", "县/体校"}, {"school_type", "县区级体校"}, {"unit", ""}}})));
    QTest::mouseClick(page->btnSave_School, Qt::LeftButton);
    const auto adds = RequestsOf(QStringLiteral("APP_School_Add_School"));
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].suffixParts.mid(2), QStringList({"O1", "S1|FP1", "县/体校", "县区级体校", ""}));
    ASSERT_EQ(page->ListSchools->count(), 3);
    EXPECT_EQ(page->ListSchools->item(2)->text(), "县/体校(SC09)");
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
    TypeText(page->edtSchoolName, "'新");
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
    EXPECT_EQ(page->SchoolIDs, QStringList({"SC02"}));
    EXPECT_EQ(page->cmbSchools->count(), 1);
    EXPECT_FALSE(page->plEditSchool->isEnabled());
}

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

TEST(SchoolParaItems, TheDisplayTableByType)
{
    SchoolReq::ParaRow row{"名", "7", "SC01", "细", "注", "3", "队", "T1", "组", "旧", "新"};
    const struct
    {
        int type;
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
        EXPECT_EQ(item.data.contains("teamid"), c.type == 35 || c.type == 36);
        EXPECT_EQ(item.data.contains("typeno"), c.type == 35 || c.type == 36);
    }
    row.teamName.clear();
    ParaReq::ListItemTexts test;
    ASSERT_TRUE(SchoolReq::ParaItem(35, row, 1, test));
    EXPECT_EQ(test.detail, "新\t[注]");
    ParaReq::ListItemTexts none;
    EXPECT_FALSE(SchoolReq::ParaItem(8, row, 1, none));
}
