// The athlete page against the service stand-in, offscreen.
#include "AthleteFields.h"
#include "DataModuleFixture.h"
#include "DoubleClickBox.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "QuietFormHost.h"
#include "TimeScale.h"
#include "UForm_Athlete.h"
#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "reports/AthleteReports.h"
#include "subrecords/AthleteScorePages.h"
#include "team/AthleteTeamPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <iostream>

namespace {

// Naming the parameter type turns each braced element into one Json value first, so a single
// record in braces still gives a list with one row.
Json Rows(std::initializer_list<Json> rows)
{
    return Json(rows);
}

// Builds one athlete as the service sends it, with text for the numeric fields too. The index goes
// into the id, the name and the card number, so AthleteRow(1, ...) gives A1, 运动员1 and 32011, and
// later checks can tell the rows apart. The fixed values reappear in the expected row texts, so a
// change here means changing those as well.
Json AthleteRow(int i, const char *unit, const char *sport)
{
    const std::string n = std::to_string(i);
    return {{"athleteid", "A" + n}, {"name", "运动员" + n},    {"status", "注册已审核"},
            {"statusint1", "4"},    {"enrolltype", "0"},       {"athletetype", "11"},
            {"idcard", "3201" + n}, {"nationality", "汉"},     {"unit", unit},
            {"classname", "一班"},  {"sport", sport},          {"gender", "男"},
            {"birthyear", "2010"},  {"coach", "王教练"},       {"schooltime", "2024-09-01"},
            {"training", ""},       {"enrollstate", "已注册"}, {"requestid", "0"}};
}

} // namespace

// Fixture for the athlete page. SetUp signs in as an organisation user and scripts the replies
// before it builds the form. Each test then changes the data module or single replies, opens the
// form through one of its openers, calls ActivateForm and checks widgets, recorded requests and
// collected dialog messages.
class AthletePageTest : public DataModuleTest
{
protected:
    // The order matters: the base fixture comes first, because the data module and the scripted
    // replies build on it, and the form comes last, when the session fields and replies are in
    // place. Tests that need another role overwrite the fields afterwards, before they open the
    // form.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 22;
        d.UserPower = 9;
        d.OrgFuncType = 1;
        ServeFunctionPass(QStringLiteral("FP1"));
        // These lists succeed with no rows, so activation is not stopped by them and raises no
        // messages that would disturb the dialog checks.
        for (const char *name :
             {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
              "APP_School_Get_ApproveStatusList", "APP_School_Get_TrainTypeList", "APP_School_Get_FeedTypeList",
              "APP_Get_Nationality_List"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        // The ids are served out of order, with 31 and x as unusable ones.
        // ActivationLoadsTheListsOnceAndListsTheAthletes expects 1 and 2 in the first two menu
        // places and nothing from the other two rows.
        standIn->On(QStringLiteral("APP_Get_ApproveMsg_List"),
                    StandInReply::Rows(Rows({{{"id", "2"}, {"approvemsg", "照片不清"}},
                                             {{"id", "31"}, {"approvemsg", "越界"}},
                                             {{"id", "x"}, {"approvemsg", "不是数"}},
                                             {{"id", "1"}, {"approvemsg", "年龄不符"}}})));
        standIn->On(
            QStringLiteral("APP_Get_AthleteFlag_List"),
            StandInReply::Rows(Rows({{{"id", "3"}, {"athleteflag", "重点"}}, {{"id", "5"}, {"athleteflag", "一般"}}})));
        // Two units here and one sport below are deliberate: the page chooses a lone entry by
        // itself and leaves the choice open when there are several.
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Rows({{{"delegationname", "一中"}}, {{"delegationname", "二中"}}})));
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Rows({{{"sportname", "游泳"}, {"sportid", "7"}}})));
        standIn->On(QStringLiteral("APP_Get_Athlete_PhotoTitles"),
                    StandInReply::Rows(
                        Rows({{{"phototitle", "正面照"}, {"photoid", "0"}, {"width", "120"}, {"height", "160"}}})));
        // Functype 1 asks for one record and gets A1 whatever id was sent, so tests check the
        // requested id in the recorded call and not in the reply. Other values, or a missing
        // functype, get the two-row list.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [](const RecordedRequest &r) {
            if (r.decoded.value("functype", "") == "1")
                return StandInReply::Rows(Rows({AthleteRow(1, "一中", "游泳")}));
            return StandInReply::Rows(Rows({AthleteRow(1, "一中", "游泳"), AthleteRow(2, "二中", "田径")}));
        });
        form = std::make_unique<TFrmAthlete>();
        form->LayoutForm->resize(1400, 900);
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    int Count(const char *name) const { return static_cast<int>(RequestsOf(QString::fromLatin1(name)).size()); }

    // Splits the calls of one service function by purpose: functype 0 is the list query and 1 the
    // single record. The result is a copy taken at this moment, so call it again after a further
    // action.
    std::vector<RecordedRequest> InfoCalls(const char *functype) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (r.decoded.value("functype", "") == functype)
                out.push_back(r);
        return out;
    }

    std::unique_ptr<TFrmAthlete> form;
};

// The approval page's refusal reasons: a list the service or the network refuses leaves the menu
// without reasons and says why, once for the opening; the next opening asks again.
TEST_F(AthletePageTest, ARefusedReasonListSaysSo)
{
    // Each round builds a new form, because a form that has loaded its fixed lists once would not
    // ask for the reasons again.
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "service");
        form = std::make_unique<TFrmAthlete>();
        form->LayoutForm->resize(1400, 900);
        // This reply stays registered for the network round, where the connection is refused
        // before a reply can matter.
        if (!network)
            standIn->On(QStringLiteral("APP_Get_ApproveMsg_List"), StandInReply::Code(-3, QStringLiteral("无权读取")));
        form->OpenAthleteFormWithRights(22, QStringLiteral("S1"), 11, 0, QString(), false, false, false);
        // Messages of the opening are dropped and the network fails only from here on, so what is
        // checked below comes from the activation alone.
        dialogs->messages.clear();
        if (network)
            standIn->RefuseNow();
        form->ActivateForm(nullptr);
        standIn->AcceptAgain();

        for (const QAction *reason : form->pmApproveFail->actions())
            EXPECT_FALSE(reason->isVisible());
        // The next lines read messages[0], so an empty list has to end the test here.
        ASSERT_FALSE(dialogs->messages.isEmpty());
        // Only the start is compared, since the connection message goes on with a cause that
        // depends on the system.
        EXPECT_TRUE(
            dialogs->messages[0].startsWith(network ? QStringLiteral("无法连接服务器：") : QStringLiteral("无权读取")))
            << dialogs->messages.join('|').toStdString();
        // Activation asks for several lists, yet the first message must occur exactly once. The
        // joined messages are printed if it does not.
        EXPECT_EQ(dialogs->messages.count(dialogs->messages[0]), 1) << dialogs->messages.join('|').toStdString();
    }
}

// Follows one form through its loading states: first activation, repeated activation, a second
// opener and a new session. The counts of recorded requests add up over the whole test, so an
// extra request in an early step also breaks the later numbers.
TEST_F(AthletePageTest, ActivationLoadsTheListsOnceAndListsTheAthletes)
{
    form->OpenAthleteFormWithRights(22, QStringLiteral("S1"), 11, 0, QString(), false, false, false);
    form->ActivateForm(nullptr);

    // Fixed lists: refusal reasons by their id, bad ids ignored.
    const QList<QAction *> reasons = form->pmApproveFail->actions();
    // A reason with id n sits at menu position n - 1: id 1 was served last and still comes first,
    // id 2 follows. No row has id 3, so the third item stays hidden.
    EXPECT_EQ(reasons.at(0)->text(), QStringLiteral("年龄不符"));
    EXPECT_EQ(reasons.at(1)->text(), QStringLiteral("照片不清"));
    EXPECT_TRUE(reasons.at(1)->isVisible());
    EXPECT_FALSE(reasons.at(2)->isVisible());
    // The flag ids are kept beside the box in the order served, so 重点 at index 0 stands for id 3.
    // Index -1 means that no flag is chosen yet.
    EXPECT_EQ(form->AthleteFlagKeys, (QStringList{"3", "5"}));
    EXPECT_EQ(form->AthleteList()->cmbAthlete_Flag->currentIndex(), -1);
    // The last part of the address is the OrgID from SetUp.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_ApproveMsg_List")).at(0).suffixParts.last(), QStringLiteral("100"));
    EXPECT_EQ(Count("APP_Get_Nationality_List"), 1);
    // Context lists: two units, no choice; one sport, chosen, and the project group follows it.
    EXPECT_EQ(
        RequestsOf(QStringLiteral("APP_Get_Delegation_Enroll")).at(0).suffix.endsWith(QStringLiteral("/100/0/S1/11")),
        true);
    EXPECT_EQ(form->AthleteList()->cmbUnit->count(), 2);
    EXPECT_EQ(form->AthleteList()->cmbUnit->currentIndex(), -1);
    // The declaring units depend on a chosen unit, and with two units none is chosen, so the list
    // is not requested.
    EXPECT_EQ(Count("APP_Get_UnitDeclare_List"), 0);
    EXPECT_EQ(form->AthleteList()->cmbSport->currentIndex(), 0);
    EXPECT_EQ(form->CoachTree()->GroupSport, QStringLiteral("游泳"));
    EXPECT_EQ(form->cmbSport_Athlete->currentIndex(), 0); // the cleared panel takes the only sport
    EXPECT_EQ(Count("APP_School_Get_ClassList"), 0);
    // The address ends with the OrgID and the athlete type 11 given to the opener.
    EXPECT_EQ(
        RequestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles")).at(0).suffix.endsWith(QStringLiteral("/100/11")),
        true);

    // The list: the query by the chosen sport, then the first athlete's record.
    const auto queries = InfoCalls("0");
    // Exactly one query is expected, and the following checks index into it, so a different count
    // ends the test.
    ASSERT_EQ(queries.size(), 1u);
    // The comparison covers the order of the keys too. The sport is sent because the page chose
    // it; there is no unit key, since no unit was chosen.
    EXPECT_EQ(KeysOf(queries[0].decoded), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass",
                                                       "declareflag", "athletetype", "status", "sport", "addon"}));
    EXPECT_EQ(queries[0].mode, 2);
    ASSERT_EQ(form->AthleteList()->ListAthletes->count(), 2);
    QListWidgetItem *first = form->AthleteList()->ListAthletes->item(0);
    // The row text is the name, two tabs and the status; the second line of the row travels
    // separately under ListDetailRole. The tabs are part of what is compared.
    EXPECT_EQ(first->text(), QStringLiteral("运动员1\t\t注册已审核"));
    EXPECT_EQ(first->data(ListDetailRole).toString(), QStringLiteral("一中\t游泳\t男  2010"));
    // The value comes from the row's statusint1 field, but the item stores it as statusint.
    EXPECT_EQ(ItemValue(first, QStringLiteral("statusint")), QStringLiteral("4"));
    // The item keeps twelve fields of the row for later use. Fields such as nationality and
    // classname are not carried along, so code that works from the item cannot read them there.
    EXPECT_EQ(KeysOf(ItemJson(first)),
              (QStringList{"athleteid", "name", "athletetype", "unit", "sport", "idcard", "birthyear", "gender",
                           "coach", "statusint", "requestid", "enrolltype"}));
    EXPECT_EQ(form->AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：2 人"));
    // The first athlete's record is requested without a click, once, and its row becomes the
    // current one.
    ASSERT_EQ(InfoCalls("1").size(), 1u);
    EXPECT_EQ(Text(InfoCalls("1")[0].decoded["athleteid"]), QStringLiteral("A1"));
    EXPECT_EQ(form->AthleteList()->ListAthletes->currentRow(), 0);
    EXPECT_TRUE(form->InitialLoadDone);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // A second activation keeps the list; a second opener asks only the context lists again.
    form->ActivateForm(nullptr);
    // Still the one query from the first activation.
    EXPECT_EQ(InfoCalls("0").size(), 1u);
    form->OpenAthleteFormInMode(22, QStringLiteral("S1"), 11, 0, QString(), false, false, false, 22);
    form->ActivateForm(nullptr);
    form->ActivateForm(nullptr);
    // The second opener repeats the unit list but not the refusal reasons, and the extra
    // activation adds neither.
    EXPECT_EQ(Count("APP_Get_ApproveMsg_List"), 1);
    EXPECT_EQ(Count("APP_Get_Delegation_Enroll"), 2);
    // One query from the first opening plus one for each of the two activations in mode 22 makes
    // three.
    EXPECT_EQ(InfoCalls("0").size(), 3u); // mode 22 lists at every activation
    // A new session asks the organisation's fixed lists again.
    form->SetUserContext(22, QStringLiteral("S1"));
    // Zero marks the photo kinds as not loaded for a type, so they are fetched again in the new
    // session.
    EXPECT_EQ(form->Photos()->PhotoTitlesAthleteType, 0);
    form->ActivateForm(nullptr);
    EXPECT_EQ(Count("APP_Get_ApproveMsg_List"), 2);
}

// A school organisation gets other titles, row texts and row menus, and its first activation lists
// no athletes until the user presses the query button.
TEST_F(AthletePageTest, SchoolOrganisationFillsTheCoachTreeAndWaitsForTheQuery)
{
    // The form already exists here, so these fields work only because the page reads them when it
    // is opened and activated. They must be set before the opener is called.
    TDM &d = *dm;
    d.UserFlag = 30;
    d.OrgFuncType = 6;
    d.InfoType = 6;
    d.IsSchoolCoach = true;
    d.SchoolID = QStringLiteral("SC1");
    d.SchoolName = QStringLiteral("演示体校");
    // One training group with its coach, enough for the coach tree to have something to show.
    standIn->OnSql(QStringLiteral("Info_Master_Group"), StandInReply::Rows(Rows({{{"groupname", "游泳组"},
                                                                                  {"groupname1", "游泳组"},
                                                                                  {"sport", "游泳"},
                                                                                  {"staffid", "C1"},
                                                                                  {"name", "王教练"}}})));
    form->OpenAthleteFormWithAccess(30, QStringLiteral("S1"), 12, 0, QString(), false, true, false, 1, true);
    form->ActivateForm(nullptr);
    // The activation alone must not run the list query; btnQueryClick below does it.
    EXPECT_TRUE(InfoCalls("0").empty());
    EXPECT_EQ(form->lbFormTitle->text(), QStringLiteral("演示体校"));
    EXPECT_TRUE(form->plImage1->isHidden());
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_ParaList")).size(), 5u);
    // The first three parts of the address are skipped. SC1|S1 joins the school's id with the user
    // id of the opener, and the year comes from the clock, so the test is not bound to one year.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_TrainingPlan")).at(0).suffixParts.mid(3),
              (QStringList{"SC1|S1", "2", "", QString::number(QDate::currentDate().year())}));

    form->AthleteList()->btnQueryClick();
    ASSERT_EQ(form->AthleteList()->ListAthletes->count(), 2);
    QListWidgetItem *first = form->AthleteList()->ListAthletes->item(0);
    // The school row adds the card number and the nationality: 3201 with index 1 gives 32011,
    // followed by 汉 in brackets.
    EXPECT_EQ(first->text(), QStringLiteral("运动员1\t\t注册已审核\t32011(汉)"));
    // The entry date 2024-09-01 is cut to its month, 2024-09. The unit is left out, unlike in the
    // organisation's row.
    EXPECT_EQ(first->data(ListDetailRole).toString(), QStringLiteral("游泳\t男\t2010\t王教练\t入队:2024-09\t已注册"));
    // School rows carry a button instead of a check mark; in QueryOutcomesAndListHandlers it is
    // the other way round.
    EXPECT_EQ(first->data(ListButtonRole).toString(), QStringLiteral("操作"));
    EXPECT_TRUE(form->AthleteList()->ListAthletesLook->ButtonVisible());
    EXPECT_FALSE(form->AthleteList()->ListAthletesLook->CheckVisible());
    // The last list query is inspected, and its addon must limit the list by the school status.
    EXPECT_TRUE(Text(InfoCalls("0").back().decoded["addon"]).contains(QStringLiteral("a.SchoolStatus=19")));

    // The row button opens the menu of the role, 10 points below the pointer.
    form->AthleteList()->ListAthletesMouseMove(20.7, 30.2);
    // The click itself carries no position, so the handler uses the one from the last mouse move.
    QMenu *menu = form->AthleteList()->ListAthletesButtonClick(first);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("pmTeamManage"));
    // The fractions are cut off and 10 is added downwards: 20.7 and 30.2 become 20 and 40, counted
    // from the viewport and then mapped to the screen.
    EXPECT_EQ(form->LastPopupPosition, form->AthleteList()->ListAthletes->viewport()->mapToGlobal(QPoint(20, 40)));
    menu->close();
    EXPECT_FALSE(form->AthleteList()->ListAthletesDeletingItem(first));

    form->show();
    // Without a parent the layout becomes a window of its own and can be shown and captured by
    // itself.
    form->LayoutForm->setParent(nullptr);
    form->LayoutForm->show();
    // Lets pending layout and paint events run before the picture is taken.
    QTest::qWait(50);
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    EXPECT_TRUE(form->LayoutForm->grab().save(
        QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("athlete-page-school.png"))));
    // Gives ownership back to the form. A widget without a parent would not be destroyed with it
    // in TearDown.
    form->LayoutForm->setParent(form.get());
}

// One long run on the approval view, in which later steps depend on earlier ones: the boxes ticked
// first shape the queries, and the emptied list decides the row numbers of the added athletes.
TEST_F(AthletePageTest, QueryOutcomesAndListHandlers)
{
    form->OpenAthleteFormForApproval(22, QStringLiteral("S1"), 11, 0, QString(), true, false, false, 4, -1);
    form->ActivateForm(nullptr);
    ASSERT_EQ(form->AthleteList()->ListAthletes->count(), 2);
    // Declaration: status texts by the data module, check marks, the selection shown.
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(), QStringLiteral("运动员1\t\t注册已审核"));
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->lbFormTitle->text(), QStringLiteral("运动员注册申报"));
    EXPECT_TRUE(form->AthleteList()->ListAthletesLook->CheckVisible());
    EXPECT_FALSE(form->AthleteList()->ListAthletesLook->ButtonVisible());
    // Ticking the box by code has to reach each row; the last one stands for them here.
    form->AthleteList()->chkAllAthletes->setChecked(true);
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(1)->checkState(), Qt::Checked);

    // Exclusive status boxes.
    form->AthleteList()->chkOnlyAllInfo->setChecked(false);
    // The boxes keep a consistent choice among themselves. Ticking chkOnlyToDo brings
    // chkOnlyAllInfo back on, chkOnlyOK then clears both, and chkOnlyFail clears chkOnlyOK.
    form->AthleteList()->chkOnlyToDo->setChecked(true);
    EXPECT_TRUE(form->AthleteList()->chkOnlyAllInfo->isChecked());
    form->AthleteList()->chkOnlyOK->setChecked(true);
    EXPECT_FALSE(form->AthleteList()->chkOnlyToDo->isChecked());
    EXPECT_FALSE(form->AthleteList()->chkOnlyAllInfo->isChecked());
    form->AthleteList()->chkOnlyFail->setChecked(true);
    EXPECT_FALSE(form->AthleteList()->chkOnlyOK->isChecked());

    // No rows, then a failed call; the search box is emptied either way.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(Json::array()));
    form->AthleteList()->edtName_Search->setText(QStringLiteral("张"));
    form->AthleteList()->btnQueryClick();
    EXPECT_EQ(form->AthleteList()->lbAthleteCounts->text(), QStringLiteral("没有符合条件的运动员"));
    EXPECT_EQ(form->AthleteList()->ListAthletes->count(), 0);
    EXPECT_TRUE(form->AthleteList()->edtName_Search->text().isEmpty());
    // chkOnlyFail is still ticked from the steps above, and the query goes out with status 3.
    EXPECT_EQ(Text(InfoCalls("0").back().decoded["status"]), QStringLiteral("3"));
    // This replaces the reply with a failure that also holds for the record requests later in the
    // test.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-5, QStringLiteral("服务忙")));
    form->AthleteList()->edtName_Search->setText(QStringLiteral("张"));
    form->AthleteList()->btnQueryClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("服务忙"));
    // After a failure the count is blank and does not claim that no athletes match, which would
    // look like a real answer.
    EXPECT_TRUE(form->AthleteList()->lbAthleteCounts->text().isEmpty());
    EXPECT_TRUE(form->AthleteList()->edtName_Search->text().isEmpty());

    // Unsaved work refuses the query and the click; the selection goes back to the shown athlete.
    form->NewRecord = true;
    // The refusal comes from NewRecord alone, with no edit mode set.
    form->AthleteList()->btnQueryClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("未保存新添加的资料，请先保存！"));
    form->NewRecord = false;
    // The list is empty at this point, so N1 takes row 0 and N2 below takes row 1. NewRecord had
    // to be cleared first.
    form->AthleteList()->AddNewAthleteToList(QStringLiteral("N1"), QStringLiteral("新人"), QStringLiteral("一中"),
                                             QStringLiteral("游泳"), 11);
    QListWidgetItem *added = form->AthleteList()->ListAthletes->item(form->AthleteList()->ListAthletes->count() - 1);
    EXPECT_EQ(added->text(), QStringLiteral("新人\t\t新添加"));
    EXPECT_EQ(added->data(ListDetailRole).toString(), QStringLiteral("一中\t游泳"));
    // A new athlete's item has six fields; gender, birth year, coach and the request fields are
    // absent, so readers of the item must cope with missing keys.
    EXPECT_EQ(KeysOf(ItemJson(added)), (QStringList{"athleteid", "name", "athletetype", "unit", "sport", "statusint"}));
    // Adding an athlete also opens the record. The call is recorded even though the reply is the
    // failure set above.
    EXPECT_EQ(Text(InfoCalls("1").back().decoded["athleteid"]), QStringLiteral("N1"));
    form->AthleteList()->AddNewAthleteToList(QStringLiteral("N2"), QStringLiteral("新人2"), QString(), QString(), 11);
    // Set by hand so that N1 counts as the athlete shown, the one the selection must return to.
    form->CurrentAthleteID = QStringLiteral("N1");
    form->EditMode = form->RecordModified = true;
    // A real click moves the current row before the handler runs, so the test does the same and
    // then expects row 0 again.
    form->AthleteList()->ListAthletes->setCurrentRow(1);
    form->AthleteList()->ListAthletesItemClick(form->AthleteList()->ListAthletes->item(1));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("未保存修改的资料，请先保存或主动放弃！"));
    EXPECT_EQ(form->AthleteList()->ListAthletes->currentRow(), 0);
    // Another page: the click returns to the record, with the clicked athlete in it.
    form->EditMode = form->RecordModified = false;
    form->ShowPage(form->tabTraining);
    // Counted before the click, so that exactly one further record request can be required.
    const size_t shown = InfoCalls("1").size();
    QListWidgetItem *first = form->AthleteList()->ListAthletes->item(0);
    // Row 0 is already the current row. The click must still change the page and load the record,
    // so the handler cannot rely on a change of selection.
    form->AthleteList()->ListAthletesItemClick(first);
    EXPECT_EQ(form->ActivePage(), form->tbEntry);
    ASSERT_EQ(InfoCalls("1").size(), shown + 1);
    EXPECT_EQ(Text(InfoCalls("1").back().decoded["athleteid"]), ItemValue(first, QStringLiteral("athleteid")));
}

// Guards against per-row work that grows too slow with long lists, such as a widget for each
// athlete.
TEST_F(AthletePageTest, TenThousandAthletesStayResponsive)
{
    Json many = Json::array();
    for (int i = 0; i < 10000; ++i)
        many.push_back(AthleteRow(i, "一中", "游泳"));
    // The rows are captured by value, so the handler has its own copy and does not depend on the
    // local variable.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [many](const RecordedRequest &r) {
        if (r.decoded.value("functype", "") == "1")
            return StandInReply::Rows(Rows({AthleteRow(0, "一中", "游泳")}));
        return StandInReply::Rows(many);
    });
    // The stand-in takes its time to send ten thousand rows; the page must not.
    dm->InterfaceFunc->TimeoutMs = 100000;
    // Opened with check marks on the rows, which the box for ticking all athletes needs below.
    form->OpenAthleteFormInMode(22, QStringLiteral("S1"), 11, 0, QString(), true, false, false, 2);
    form->ActivateForm(nullptr);
    // The dialog messages are printed on failure, because a timeout or refused call would show
    // there. The test stops, since item(9999) is read later.
    ASSERT_EQ(form->AthleteList()->ListAthletes->count(), 10000) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(form->AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：10000 人"));
    form->LayoutForm->show();
    // Timing starts after loading, so it covers ticking all rows, scrolling and painting, but not
    // the transfer.
    QElapsedTimer timer;
    timer.start();
    form->AthleteList()->chkAllAthletes->setChecked(true);
    form->AthleteList()->ListAthletes->scrollToBottom();
    form->LayoutForm->grab();
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(9999)->checkState(), Qt::Checked);
    // Rows are items of the list's model, never widgets of their own; the time bound only catches
    // a page that hangs, whatever else the machine is doing.
    EXPECT_LT(form->AthleteList()->ListAthletes->viewport()->findChildren<QWidget *>().size(), 10);
    // The limit goes through vsc_test::Bound and is wide on purpose; a tight one would fail on a
    // busy machine.
    EXPECT_LT(timer.elapsed(), vsc_test::Bound(30000));
}

// Checks the panel without activating the form: the state after construction, after clearing,
// after unlocking for several roles, and the arrangement of the rows.
TEST_F(AthletePageTest, PanelStatesAndRecordRows)
{
    // The arrays have more slots than boxes: courses fill 0 to 19 and test items 0 to 23, and the
    // rest are null. Code that walks the arrays must test for null.
    for (int i = 0; i < 30; ++i) {
        if (i < 20)
            EXPECT_TRUE(form->ScorePages()->CourseChecks[i] && form->ScorePages()->CourseChecks[i]->isHidden());
        else
            EXPECT_EQ(form->ScorePages()->CourseChecks[i], nullptr);
        if (i < 24)
            EXPECT_TRUE(form->ScorePages()->TestItemChecks[i]->isHidden() &&
                        !form->ScorePages()->OutlineItemChecks[i]->isChecked());
        else
            EXPECT_EQ(form->ScorePages()->TestItemChecks[i], nullptr);
    }
    EXPECT_EQ(form->ActivePage(), form->tbEntry);
    // One unit and one sport are chosen by a cleared panel; two are not.
    form->cmbUnit_Athlete->addItem(QStringLiteral("一中"));
    // The second sport is chosen first, so index -1 after clearing shows that the choice was
    // really taken back.
    form->cmbSport_Athlete->addItems({QStringLiteral("游泳"), QStringLiteral("田径")});
    form->cmbSport_Athlete->setCurrentIndex(1);
    form->edtUnitDeclare->setText(QStringLiteral("x"));
    form->ClearAthleteInfo();
    EXPECT_EQ(form->cmbUnit_Athlete->currentIndex(), 0);
    EXPECT_EQ(form->cmbSport_Athlete->currentIndex(), -1);
    EXPECT_TRUE(form->edtUnitDeclare->text().isEmpty());
    // Clearing the panel also locks the fields; UnlockAthleteFields opens them again according to
    // role and record.
    EXPECT_TRUE(IsFieldReadOnly(form->edtUnitDeclare));
    EXPECT_FALSE(form->cmbUnitDeclare->isEnabled());
    EXPECT_TRUE(IsFieldReadOnly(form->cmbClassID));

    TDM &d = *dm;
    d.OrgFuncType = 6;
    // With OrgFuncType 6 the coach can be typed in for a new record only; the same call with
    // NewRecord off locks the field again.
    form->NewRecord = true;
    form->UnlockAthleteFields();
    EXPECT_FALSE(IsFieldReadOnly(form->edtCoach_Athlete));
    EXPECT_FALSE(IsFieldReadOnly(form->cmbClassID));
    form->NewRecord = false;
    form->UnlockAthleteFields();
    EXPECT_TRUE(IsFieldReadOnly(form->edtCoach_Athlete));
    // The declaring unit opens for flag 20 with power 9 but not 8. With flag 22 even power 99 is
    // not enough, so power alone does not decide.
    const std::tuple<int, int, bool> roles[] = {{20, 8, false}, {20, 9, true}, {22, 99, false}};
    for (const auto &[flag, power, enabled] : roles) {
        d.UserFlag = flag;
        d.UserPower = power;
        form->UnlockAthleteFields();
        EXPECT_EQ(form->cmbUnitDeclare->isEnabled(), enabled) << flag << '/' << power;
    }

    // An athlete type 0 empties the photo kinds without a call; L4 rows follow the flow.
    d.UserFlag = 22;
    d.OrgFuncType = 0;
    form->SetupForAthleteType(22, 0);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles")).size(), 0u);
    EXPECT_EQ(form->Photos()->cmbPhotoTitles->count(), 0);
    // The first real type loads the kinds and remembers 12 in PhotoTitlesAthleteType. The repeated
    // call finds the same type and sends nothing, so the request count stays at one.
    form->SetupForAthleteType(22, 12);
    EXPECT_EQ(form->Photos()->cmbPhotoTitles->count(), 1);
    EXPECT_EQ(form->Photos()->PhotoTitlesAthleteType, 12);
    form->SetupForAthleteType(22, 12);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles")).size(), 1u);
    // Finds the grid row of a widget through its layout index. The cast requires that
    // plAthlete_Info has a QGridLayout. The row starts at -1 and keeps that value when the widget
    // is not in the grid.
    auto gridRow = [&](QWidget *w) {
        int row = -1, column, rowSpan, columnSpan;
        const int index = form->plAthlete_Info->layout()->indexOf(w);
        static_cast<QGridLayout *>(form->plAthlete_Info->layout())
            ->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return row;
    };
    // Remark at 550, gender and birth at 576, the status lines below, the history last: right
    // under the fields, so that it goes below the fold with its title.
    EXPECT_LT(gridRow(form->lbAthleteRemark), gridRow(form->lbGender));
    EXPECT_LT(gridRow(form->lbGender), gridRow(form->lbStatus_Finger));
    EXPECT_LT(gridRow(form->lbStatus_Finger), gridRow(form->lbStatus_Athlete));
    const QLayout *record = form->plInfo->layout();
    // The history must follow the fields directly, with nothing in between, which a mere
    // comparison of order would not show.
    EXPECT_EQ(record->indexOf(form->plCoachHistory), record->indexOf(form->plAthlete_Info) + 1);
    EXPECT_EQ(gridRow(form->lbRemark), gridRow(form->lbcmbAthleteFlag_Athlete));
    EXPECT_EQ(gridRow(form->lbCounty), gridRow(form->lbQuality));
    EXPECT_LT(gridRow(form->lbSchool), gridRow(form->lbSchoolTime));
    // The form is not shown in this test, so isVisible would be false; isVisibleTo asks whether
    // the label would appear together with its panel.
    EXPECT_TRUE(form->lbSchoolReg->isVisibleTo(form->plAthlete_Info));
    EXPECT_EQ(form->lbGrade_Athlete->text(), QStringLiteral("学籍年级"));
    EXPECT_TRUE(form->chkNonLocal->isHidden());
}

namespace {

// Shared by the two functions below and FingerHost. Plain function pointers carry no object, so
// the record has to live outside the test; clear it before use.
QStringList fingerCalls;

// The calling convention must be the one the module's function pointers are declared with, or the
// address could not be assigned to them.
void VSC_MODULE_CALL RecordUserID(U16 userID)
{
    fingerCalls << QStringLiteral("SetUserID ") + QString::fromUtf16(userID);
}

void VSC_MODULE_CALL RecordOrgServer(U16 host, int32_t port)
{
    fingerCalls << QStringLiteral("SetOrgServer %1 %2").arg(QString::fromUtf16(host)).arg(port);
}

// A main window that has the fingerprint module loaded (or not) and records nothing else.
class FingerHost final : public QuietFormHost
{
public:
    bool loaded = true;
    FingerModuleApi finger;
    // Null stands for a module that is not loaded, so the page has to test the pointer before
    // using it.
    FingerModuleApi *FingerModule() override { return loaded ? &finger : nullptr; }
    // Only notes the request, so an unwanted attempt to load the module would show up in the
    // recorded calls.
    void LoadFingerModule() override { fingerCalls << QStringLiteral("LoadFingerModule"); }
};

} // namespace

// Passing the user on must neither load the module nor call functions it does not offer. The
// second half opens the page for an athlete user.
TEST_F(AthletePageTest, UserContextReachesALoadedFingerModuleOnly)
{
    fingerCalls.clear();
    dm->UserID = QStringLiteral("13800000022");
    // The host is not handed to the form, which finds it by itself; it has to stay alive during
    // the SetUserContext calls.
    FingerHost host;
    host.loaded = false;
    form->SetUserContext(22, QStringLiteral("S1"));
    // An empty record also proves that LoadFingerModule was not called.
    EXPECT_TRUE(fingerCalls.isEmpty());
    host.loaded = true;
    host.finger.SetUserID = &RecordUserID;
    form->SetUserContext(22, QStringLiteral("S1"));
    // The module receives the data module's UserID, not the S1 passed to SetUserContext.
    EXPECT_EQ(fingerCalls, QStringList{QStringLiteral("SetUserID 13800000022")});
    host.finger.SetOrgServer = &RecordOrgServer;
    // Now only SetOrgServer is present. The page must test each pointer on its own, since calling
    // the null one would crash.
    host.finger.SetUserID = nullptr;
    fingerCalls.clear();
    form->SetUserContext(21, QStringLiteral("A1"));
    EXPECT_EQ(fingerCalls, QStringList{QStringLiteral("SetOrgServer 127.0.0.1 %1").arg(standIn->Port())});
    // A new user context puts the form back to mode 0 and marks the setup as due, so the next
    // activation starts from the beginning.
    EXPECT_EQ(form->Mode, 0);
    EXPECT_TRUE(form->SetupPending);
    EXPECT_FALSE(form->InitialLoadDone);
    // The athlete user sees his own record without the list.
    form->ActivateForm(nullptr);
    // Flag 21 marks the athlete user, and the id from SetUserContext goes straight into the record
    // request. No list or unit request comes first.
    ASSERT_EQ(InfoCalls("1").size(), 1u);
    EXPECT_EQ(Text(InfoCalls("1")[0].decoded["athleteid"]), QStringLiteral("A1"));
    EXPECT_TRUE(InfoCalls("0").empty());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Delegation_Enroll")).empty());
    EXPECT_TRUE(form->AthleteList()->ListAthletes->isHidden());
}

// Mode 9 turns the page into a view of game results: there is no athlete list, and activation
// refills the tree each time.
TEST_F(AthletePageTest, GameResultModeFillsTheResultTreeAtEveryActivation)
{
    TDM &d = *dm;
    d.OrgFuncType = 6;
    d.UserFlag = 30;
    d.SchoolID = QStringLiteral("SC1");
    d.SchoolName = QStringLiteral("演示体校");
    standIn->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
    form->OpenAthleteFormWithAccess(30, QStringLiteral("S1"), 12, 0, QString(), false, false, false, 9, true);
    // The opener already switches to the results page, before activation.
    EXPECT_EQ(form->ActivePage(), form->tabGameResult);
    EXPECT_TRUE(form->GameResults()->btnToEntry->isHidden());
    // A leftover athlete, to show that activation in this mode drops the selection.
    form->CurrentAthleteID = QStringLiteral("A1");
    form->ActivateForm(nullptr);
    EXPECT_TRUE(form->CurrentAthleteID.isEmpty());
    EXPECT_EQ(form->CoachTree()->TreeLevel, 4);
    EXPECT_TRUE(form->plLeft->isHidden());
    EXPECT_EQ(form->CoachTree()->lbLeft_Coach->text(), QStringLiteral("点击赛事名称查询该赛事成绩明细"));
    EXPECT_EQ(form->ActivePage(), form->tabGameResult);
    EXPECT_TRUE(InfoCalls("0").empty());
    // The query button of mode 9 activates again instead of querying.
    form->AthleteList()->btnQueryClick();
    EXPECT_TRUE(InfoCalls("0").empty());
    // One activation came from ActivateForm and the second from the query button.
    EXPECT_EQ(form->ActivationCount, 2);

    // The tree's menu prints game results here, and coach reports again after a later opening.
    emit form->CoachTree()->treeCoachs->customContextMenuRequested(QPoint(5, 5));
    // The menu is reached through the signal, as with a real right click, and a missing one ends
    // the test before it is used.
    ASSERT_NE(form->LastPopupMenu, nullptr);
    EXPECT_EQ(form->LastPopupMenu, form->pmReport_School_GameResult);
    form->LastPopupMenu->close();
    // Mode 1 follows on the same form, so the choice of menu must depend on the current mode and
    // not stay with the earlier one.
    form->OpenAthleteFormWithAccess(30, QStringLiteral("S1"), 12, 0, QString(), false, false, false, 1, true);
    form->ActivateForm(nullptr);
    QMenu *menu = form->CoachTree()->treeCoachsPopup(QPoint(5, 5));
    EXPECT_EQ(menu, form->pmReport_School_Coach);
    menu->close();
}

// Menu items and buttons are compared by object name and position, so renaming or moving one needs
// a matching change here.
TEST_F(AthletePageTest, ReportAndTeamMenusAndTeamButtons)
{
    // Every menu the page owns exists under its name; the items keep their order.
    for (const char *name : {"pmRequest",
                             "pmRequest_Enroll",
                             "pmImageFunc",
                             "pmIDCardFunc",
                             "pmApproveFail",
                             "pmInfoEntry_School",
                             "pmInfoEntry_Enroll",
                             "pmDeleteList",
                             "pmCoachFunc",
                             "pmTeamManage",
                             "pmGunCancel",
                             "pmReport",
                             "pmReport_School",
                             "pmReport_Test",
                             "pmReport_Outline",
                             "pmReport_Medical",
                             "pmReport_School_Coach",
                             "pmReport_Gun",
                             "pmReport_Training",
                             "pmReport_School_GameResult",
                             "pmDeleteBuyPlan",
                             "PopupMenu1"})
        EXPECT_NE(form->findChild<QMenu *>(QString::fromLatin1(name)), nullptr) << name;
    // Lists a menu's entries in order, with a dash for each separator, so that the grouping is
    // compared too.
    auto names = [](QMenu *menu) {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    };
    EXPECT_EQ(names(form->Reports()->pmReport_Training),
              (QStringList{"MenuItem39", "MenuItem40", "-", "MenuItem45", "MenuItem47", "MenuItem52", "-",
                           "mAthleteResult_Cert", "-", "MenuItem54"}));
    EXPECT_EQ(names(form->pmReport_School).mid(0, 4),
              (QStringList{"mAthleteInfo_School", "mAthleteInfo_School_Approve", "mAthleteInfo", "-"}));
    // Separators count towards the eighteen entries.
    EXPECT_EQ(names(form->pmReport_School).size(), 18);
    EXPECT_EQ(names(form->TeamPages()->pmTeamManage).mid(0, 9),
              (QStringList{"mSportLevel", "mGameDeclare", "mTraining_Nation", "mTraining_Out", "mGame_Out",
                           "mTraining_From", "mVactionRequest", "mAthlete_GameResult", "-"}));
    EXPECT_EQ(form->GunPages()->mDeleteBuyPlan->text(), QStringLiteral("删除计划"));
    // The roster menu is a child inside the report menu, so it is looked up by name. Both
    // conditions are required before entry 4 is read.
    auto *roster = form->pmReport_School_Coach->findChild<QMenu *>(QStringLiteral("mAthleteTotal_Group"));
    ASSERT_NE(roster, nullptr);
    ASSERT_EQ(roster->actions().size(), 5);
    EXPECT_EQ(roster->actions().at(4)->text(), QStringLiteral("已退役/输送运动员名单"));

    // The team buttons, top to bottom, the roster drop below them and its progress line.
    QStringList buttons;
    // Layout entries that hold no widget, such as spacers, give null and are skipped.
    for (int i = 0; i < form->TeamPages()->GridLayout1->count(); ++i)
        if (QWidget *w = form->TeamPages()->GridLayout1->itemAt(i)->widget())
            buttons << w->objectName();
    EXPECT_EQ(buttons, (QStringList{"gbtnTraining", "Button1", "Button2", "Button3", "btnGameTraining", "Button5",
                                    "Button6", "Button7", "DropTarget2", "lbTarget2_Title"}));
    // The level request is reached alike from the menu item and its button (for a shown athlete).
    form->CurrentAthleteID = QStringLiteral("A1");
    QAction *sportLevel = form->TeamPages()->pmTeamManage->actions().at(0);
    sportLevel->trigger();
    QWidget *fromMenu = form->ActivePage();
    // Copied before the messages are cleared, because the button's messages must equal the menu's.
    const QStringList menuMessages = dialogs->messages;
    // Back to the entry page, so that the button has to make the same change itself. Comparing
    // fromMenu with tbEntry afterwards rules out that neither of them moved.
    form->ShowPage(form->tbEntry);
    dialogs->messages.clear();
    form->TeamPages()->Button6->click();
    EXPECT_EQ(form->ActivePage(), fromMenu);
    EXPECT_NE(fromMenu, form->tbEntry);
    EXPECT_EQ(dialogs->messages, menuMessages);

    // The buttons show pictures of the shared image list.
    for (QPushButton *b :
         {form->AthleteList()->btnQuery, form->btnSave_Athlete, form->Photos()->btnZoomUp, form->btnApproveOK})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
}

// A user's double click on a filter box of the query bar clears it and runs no query; its list
// does not stay open.
TEST_F(AthletePageTest, DoubleClickClearsAQueryBarBox)
{
    // These are filters of the list query. Emptying one must not send a query, as the user may
    // still be setting the others.
    for (QComboBox *box : {form->AthleteList()->cmbSport, form->AthleteList()->cmbClass,
                           form->AthleteList()->cmbAthlete_Flag, form->AthleteList()->cmbUnitDeclare_Title,
                           form->AthleteList()->cmbCoach, form->AthleteList()->cmbFromCounty}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A disabled box would ignore mouse events, and some boxes may be disabled in a form that
        // was not activated.
        box->setEnabled(true);
        // Requests are cleared for each box, so a query can be traced to the box named in the
        // trace.
        standIn->ClearRequests();
        EXPECT_TRUE(DoubleClickClearsBox(box));
        EXPECT_TRUE(InfoCalls("0").empty());
    }
    // The game-result class and the culture term empty themselves; the query bar keeps its class.
    if (form->AthleteList()->cmbClass->count() < 2)
        form->AthleteList()->cmbClass->addItems({QStringLiteral("一班"), QStringLiteral("二班")});
    // The class filter gets a real choice, index 1, after making sure that two entries exist. If
    // one of the boxes below cleared the filter instead of itself, the index would change.
    form->AthleteList()->cmbClass->setCurrentIndex(1);
    for (QComboBox *box : {form->GameResults()->cmbGameClass, form->ScorePages()->cmbResultTerm}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setEnabled(true);
        EXPECT_TRUE(DoubleClickClearsBox(box));
        EXPECT_EQ(form->AthleteList()->cmbClass->currentIndex(), 1);
    }
}
