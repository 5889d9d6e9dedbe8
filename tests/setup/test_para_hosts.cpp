// Which host each of the window's calls goes to: the organisation's records and pictures live on
// the central host, everything else on the organisation's own server. The other host points where
// nothing listens, so a call that reaches the stand-in went where it should.
#include "ParaFixture.h"

#include <QBuffer>
#include <QImage>
#include <set>

namespace {

// Reduces the recorded requests to a set of names, so repeats and order do not matter. Two
// interfaces serve many purposes and get a suffix: a parameter change its function type, as in
// APP_Org_Set_Para:10, and a statement its table.
std::set<QString> Received(const ServiceStandIn &standIn)
{
    std::set<QString> names;
    for (const auto &r : standIn.Requests()) {
        QString name = r.interfaceName;
        if (name == QLatin1String("APP_Org_Set_Para"))
            name += u':' + Text(r.decoded["functype"]);
        // Takes the text after the first lower-case "from" and keeps its first word: "select *
        // from Info_Unit a where" gives APP_Open_Sql:Info_Unit. A statement without that word
        // would leave the suffix empty.
        if (name == QLatin1String("APP_Open_Sql"))
            name += u':' + r.sql.section(QLatin1String("from"), 1).simplified().section(u' ', 0, 0);
        names.insert(name);
    }
    return names;
}

} // namespace

// The same window is walked twice with the hosts swapped. The sets are compared whole, so a call
// sent to the wrong host shows either as missing from one set or as extra in the other.
TEST_F(ParaTest, CallsGoToTheirHosts)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = work.filePath("logo.png");
    image.save(png);
    standIn->On("APP_Org_Get_Para", StandInReply::Rows(Json::array({{{"OrgID", "O1"}}})));
    standIn->On("APP_Org_Set_Para", StandInReply::Rows(Json::array({{{"orgid", "O2"}}})));
    standIn->On("APP_Org_Set_Logo", StandInReply::Result({{"Ret", "0"}}));
    ServeSql("from Info_Unit a", Json::array({{{"fUnitID", "1"}, {"fUnitName", "一中"}, {"Type", "0"}}}));
    ServeSql("from Info_Sports a", Json::array({{{"fEventName", "射击"}}}));
    dm->UserPower = 199;
    // Enough answers for the entire walk, so no question ends a step early.
    dialogs->answers = QList<int>(20, DialogService::Yes);

    // The organisation server only.
    SetCentralHosts("127.0.0.2", "127.0.0.2");
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    QTest::mouseClick(page->btnParaUnits, Qt::LeftButton);
    TypeText(page->edtNewUnitID, "5");
    QTest::mouseClick(page->btnSaveUnitID, Qt::LeftButton);
    QTest::mouseClick(page->btnParaSports, Qt::LeftButton);
    page->ListOrgSportsButtonClick(page->ListOrgSports->item(0));
    page->SetParaMode(2);
    page->ShowParaMode(nullptr);
    EXPECT_EQ(Received(*standIn),
              (std::set<QString>{"APP_Open_Sql:Info_Staff", "APP_Open_Sql:Info_Org", "APP_Open_Sql:Info_EnrollPara",
                                 "APP_Open_Sql:Info_Unit", "APP_Open_Sql:Info_Sports", "APP_Org_Set_Para:10",
                                 "APP_Org_Set_Para:3", "APP_Get_SportsList_Enroll", "APP_Get_JudgeGameClass_List",
                                 "APP_Open_Sql:Info_Games_Judge"}));

    // The central host only.
    standIn->ClearRequests();
    SetCentralHosts(standIn->Host(), standIn->Host());
    // The roles are swapped after the first half; the requests were cleared before, as the set is
    // built from everything recorded.
    dm->SetMainServerHost("127.0.0.2");
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    QTest::mouseClick(page->btnParaSports, Qt::LeftButton);
    QTest::mouseClick(page->btnParaOrgs, Qt::LeftButton);
    DoubleClickColumn();
    QLineEdit *name = Find<QLineEdit>("edtOrgName");
    Focus(name);
    TypeText(name, "x");
    QTest::keyClick(name, Qt::Key_Return);
    for (QLineEdit *edit : {page->edtNewOrgID, page->edtNewOrgName, page->edtNewOrgCode})
        TypeText(edit, "1");
    QTest::mouseClick(page->btnAddOrg, Qt::LeftButton);
    DoubleClickColumn();
    dialogs->openFiles = {png};
    DoubleClick(page->imgOrg_Logo);
    // Info_Org is in both sets because the window reads that table from both hosts.
    EXPECT_EQ(Received(*standIn), (std::set<QString>{"APP_Get_Base_SportsList", "APP_Org_Get_Para", "APP_Get_Org_Logo",
                                                     "APP_Open_Sql:Info_Org", "APP_Org_Set_Para:1",
                                                     "APP_Org_Set_Para:9", "APP_Org_Set_Logo"}));
}
