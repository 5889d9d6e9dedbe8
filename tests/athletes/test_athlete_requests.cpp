// School business requests and registration change requests: the panel rules and bodies as
// plain functions, and the record page against the service stand-in, offscreen.
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "QuietFormHost.h"
#include "ShownPage.h"
#include "UForm_Athlete.h"
#include "idcard/AthleteIdCards.h"
#include "requests/AthleteRequestPages.h"
#include "requests/AthleteRequestRules.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// ==== rules =========================================================================================

TEST(AthleteRequestRules, TheButtonOpensTheMenuOfTheWork)
{
    // Rows are filled by position, so the field order here has to match the braces in the table
    // below.
    struct Case
    {
        // The three numbers stand in the order in which RequestMenuFor takes them.
        int mode, enrollType, infoType;
        RequestMenu menu;
    };
    // In mode 1 the infoType alone picks the menu: 1 and 4 give Enroll, 2 and 6 give School, 3 and
    // 5 give None. Modes 2 and 4 give Enroll while enrollType is 0 or 1, whatever the infoType.
    // With enrollType 2 or 3 they fall back to the infoType, so {4, 2, 2} is School and {2, 3, 5}
    // is None.
    const Case cases[] = {
        {1, 0, 1, RequestMenu::Enroll},
        {1, 5, 4, RequestMenu::Enroll},
        {1, 0, 2, RequestMenu::School},
        {1, 0, 6, RequestMenu::School},
        {1, 0, 3, RequestMenu::None},
        {1, 0, 5, RequestMenu::None},
        // Declaring or approving a registered athlete: registration requests even in school work.
        {2, 0, 2, RequestMenu::Enroll},
        {4, 1, 6, RequestMenu::Enroll},
        {4, 1, 3, RequestMenu::Enroll},
        {4, 2, 2, RequestMenu::School},
        {2, 3, 5, RequestMenu::None},
    };
    // The streamed numbers identify the failing row, because the expectation itself would report
    // just the two menu values.
    for (const Case &c : cases)
        EXPECT_EQ(RequestMenuFor(c.mode, c.enrollType, c.infoType), c.menu)
            << c.mode << " " << c.enrollType << " " << c.infoType;
    // The first call is the visible baseline. Each of the next three changes one argument of it,
    // which shows that any one of the conditions is enough to hide the items.
    EXPECT_TRUE(HolidayItemsVisible(1, 2, 1));
    EXPECT_FALSE(HolidayItemsVisible(6, 2, 1));
    EXPECT_FALSE(HolidayItemsVisible(1, 6, 1));
    EXPECT_FALSE(HolidayItemsVisible(1, 2, 0));
}

TEST(AthleteRequestRules, SchoolRequestBodyAndFlag)
{
    // The two lists have the same length but different ids, so a flag taken from the wrong list
    // cannot pass by accident.
    const QStringList train{"11", "12"}, feed{"21", "22"};
    // One entry is carried through the whole test and changed step by step. Fields set earlier
    // stay in force, so moving a step changes what the later ones check.
    SchoolRequestEntry e;
    e.type = 1;
    e.startTime = "2026-12-01";
    e.remark = "回家";
    // With no category shown and no holiday involved, the flag falls back to "0" rather than to an
    // empty text.
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "0");
    Json body = SchoolRequestBody("O", "A", e, "0", "P");
    // The comparison covers key order as well as key names. There is no "remark" key here because
    // no team has been set on the entry.
    EXPECT_EQ(KeysOf(body), (QStringList{"orgid", "athleteid", "functype", "requesttype", "requestunit", "requestsport",
                                         "requestflag", "requestremark", "starttime", "endtime", "functionpass"}));
    EXPECT_EQ(Text(body["functype"]), "1");
    EXPECT_EQ(Text(body["requesttype"]), "1");
    // Values that do not apply are sent as empty texts under their keys; the keys are not dropped.
    EXPECT_EQ(Text(body["requestsport"]), "");
    EXPECT_EQ(Text(body["endtime"]), "");

    // From here the flag is looked up by position. Index 1 gives "22" from the feed list for type
    // 5, and "12" from the training list for type 2.
    e.categoryShown = true;
    e.type = 5;
    e.categoryIndex = 1;
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "22") << "feed ids for a feed";
    e.type = 2;
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "12");
    // -1 is what a QComboBox reports when nothing is selected, so an untouched category box must
    // end up as flag "0".
    e.categoryIndex = -1;
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "0");
    e.categoryIndex = 5;
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "0") << "past the list: no category";
    // For type 7 the flag is the holiday's id. categoryShown is still true and the index is still
    // 5, which shows that the category no longer counts for this type.
    e.type = 7;
    e.vacationID = 31;
    EXPECT_EQ(SchoolRequestFlag(e, train, feed), "31");

    e.team = "省青年队";
    body = SchoolRequestBody("O", "A", e, "31", "P");
    // Setting a team adds a "remark" key directly after "requestremark", which is at index 7.
    // Index 8 is the place "starttime" had in the body without a team.
    EXPECT_EQ(KeysOf(body).indexOf("remark"), 8);
    EXPECT_EQ(Text(body["remark"]), "省青年队");
}

TEST(AthleteRequestRules, HolidayNeedsARowWithANumericId)
{
    // The first argument says whether a row was found at all; when it is false, even a good id
    // such as "3" gives no holiday.
    EXPECT_FALSE(VacationFromRow(false, "3", "a", "b", "c"));
    EXPECT_FALSE(VacationFromRow(true, "", "a", "b", "c"));
    EXPECT_FALSE(VacationFromRow(true, "x3", "a", "b", "c"));
    // Blanks around the id are tolerated: " 3 " is read as 3, while "x3" above is refused as a
    // whole.
    const auto v = VacationFromRow(true, " 3 ", "2027-01-20", "2027-02-20", "寒假");
    // This has to be an ASSERT, since the lines below dereference the result and must not run when
    // it is empty.
    ASSERT_TRUE(v);
    EXPECT_EQ(v->id, 3);
    EXPECT_EQ(v->endDate, "2027-02-20");
}

TEST(AthleteRequestRules, EnrollRequestValues)
{
    // Builds an entry from plain literals and returns its request value. The score type is empty
    // and nonLocal is 0 unless a call passes them, so the short calls also cover an entry with no
    // score type chosen.
    auto value = [](int type, const char *oldText, const char *newText, const char *year, bool yearShown,
                    std::optional<QString> score = std::nullopt, int nonLocal = 0) {
        EnrollRequestEntry e;
        e.type = type;
        e.oldText = QString::fromUtf8(oldText);
        e.newText = QString::fromUtf8(newText);
        e.yearText = QString::fromUtf8(year);
        e.yearShown = yearShown;
        e.scoreType = std::move(score);
        e.nonLocal = nonLocal;
        return EnrollRequestValue(e);
    };
    EXPECT_EQ(value(1, "", "演示队", "2025", true), "演示队|2025");
    // The separator stays when the year is empty, so a type 1 value keeps its two-part form.
    EXPECT_EQ(value(1, "", "演示队", "", true), "演示队|");
    // Type 0 sends the new text untrimmed. Types 6, 7 and 10 below trim their texts, so the
    // trimming belongs to the type and must not be moved to a common place.
    EXPECT_EQ(value(0, "", " 田径 ", "", false), " 田径 ") << "as typed";
    // Type 3 joins new text and year like type 1, and the blanks on both sides of the separator
    // survive.
    EXPECT_EQ(value(3, "", "本校 ", " 2026-01-01", true), "本校 | 2026-01-01");
    // Type 6 uses all three boxes in the order old, new, year, each one trimmed.
    EXPECT_EQ(value(6, "√ ", " 2020-01", "2023-12 ", true), "√|2020-01|2023-12");
    // Type 7 changes the order to score type, old text, year, new text. The new text is a ratio
    // and loses its blanks and percent sign, so " 50% " ends up as "50".
    EXPECT_EQ(value(7, " 演示市 ", " 50% ", "2025", true, QStringLiteral("双计分")), "双计分|演示市|2025|50");
    // Without a score type there is no value at all. The empty result differs from an empty text
    // and lets the page refuse the submission.
    EXPECT_FALSE(value(7, "演示市", "50", "2025", true));
    // The value is the state asked for, not the present one: a non-local athlete (1) asks for "0",
    // a local one (0) asks for "1".
    EXPECT_EQ(value(8, "", "", "", false, std::nullopt, 1), "0");
    EXPECT_EQ(value(8, "", "", "", false, std::nullopt, 0), "1");
    // Types 10 and 11 take their value from the year box alone, trimmed; the old and new texts "a"
    // and "b" do not appear in it.
    EXPECT_EQ(value(10, "a", "b", " 到期 ", true), "到期");
    EXPECT_EQ(value(11, "", "", "终止", true), "终止");

    // A withdrawal has neither type nor value, yet both keys remain in the body with empty texts.
    const Json body = EnrollRequestBody("O", "A", "9", "", "", "P");
    EXPECT_EQ(KeysOf(body),
              (QStringList{"orgid", "athleteid", "functype", "requesttype", "requestvalue", "remark", "functionpass"}));
    // A ratio other than zero is fixed and comes back as it was given. "0" and an empty text mean
    // that no ratio is prescribed, so the user has to type one.
    EXPECT_EQ(FixedScoreRatio("0.5"), "0.5");
    EXPECT_FALSE(FixedScoreRatio("0"));
    EXPECT_FALSE(FixedScoreRatio(""));
}

// ==== the page ======================================================================================

namespace {

Json RecordRow()
{
    return Json{{"athleteid", "A1"},
                {"name", "张三"},
                {"unit", "演示队"},
                {"sport", "游泳"},
                {"oldunit", "原单位甲"},
                {"trainingplace", "本校"},
                {"idcard", "320102201001011200"},
                {"cardno", "C77"},
                {"schoolgrade", "初二"},
                {"coachenroll", "王教练"},
                {"isnonlocal", "1"},
                {"enrolltype", "0"},
                {"statusint", "4"}};
}

} // namespace

// Gives each test a form that already shows athlete A1, with an empty request log. Tests drive the
// page through its actions and buttons, then read the logged requests and the recorded dialogs to
// see what happened.
class AthleteRequestsTest : public DataModuleTest
{
protected:
    // The order matters: the base set-up and the data module come first, the service replies are
    // registered before the form asks for the record, and the log is emptied last.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        // This pass is what the submitted bodies are expected to carry as "functionpass".
        ServeFunctionPass(QStringLiteral("FP1"));
        // The same reply serves the first load and the reload after a successful submission, so
        // the record looks unchanged after each request.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(Json::array({RecordRow()})));
        host = std::make_unique<QuietFormHost>();
        form = std::make_unique<TFrmAthlete>();
        // A bureau user who picked a school on the games page: the form works on that school.
        form->OpenAthleteFormWithRights(22, dm->StaffID, 12, 0, QString(), false, false, false);
        form->SetQuerySchool(QStringLiteral("SC/1"), QStringLiteral("一校"));
        // Ids and names are parallel lists: the combo box shows the name at a position, and the id
        // at the same position is sent. The second feed name therefore sends "22".
        form->TrainTypeIDs = {"11", "12"};
        form->TrainTypeNames = {"全日制", "走训"};
        form->FeedTypeIDs = {"21", "22"};
        form->FeedTypeNames = {"输送省队", "输送国家队"};
        form->ShowAthleteInfo(QStringLiteral("A1"));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a form without an athlete.
        ASSERT_EQ(form->CurrentAthleteID, QStringLiteral("A1"));
        // Drops the requests made while loading, so that Reloads() starts from 0 in each test.
        standIn->ClearRequests();
    }

    // Takes things down in the reverse order of SetUp, so the form is gone before its host and
    // before the base fixture cleans up.
    void TearDown() override
    {
        form.reset();
        host.reset();
        DataModuleTest::TearDown();
    }

    // Counts the record queries since the log was last emptied. A direct call of ShowAthleteInfo
    // in a test counts too, not just the reloads after a submission.
    int Reloads() const
    {
        return static_cast<int>(RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).size());
    }

    // Finds the action by its Qt object name, so the names used in the tests must match the object
    // names exactly. findChild returns null for a name it does not find.
    QAction *Item(QMenu *menu, const char *name) const { return menu->findChild<QAction *>(QString::fromLatin1(name)); }

    // Returns the body of the latest request to the interface, or an empty Json when there was
    // none. An older body is returned if a later submission sent nothing, so tests that need
    // certainty also compare the request count.
    Json LastBody(const char *interfaceName) const
    {
        const auto sent = RequestsOf(QString::fromLatin1(interfaceName));
        return sent.empty() ? Json() : sent.back().decoded;
    }

    // Declared before the form because members are destroyed in reverse order; the form then goes
    // first even without TearDown.
    std::unique_ptr<QuietFormHost> host;
    std::unique_ptr<TFrmAthlete> form;
};

TEST_F(AthleteRequestsTest, TheButtonOpensTheMenuOfTheWork)
{
    form->Mode = 1;
    dm->InfoType = 3;
    // A null result means that no menu was opened for this kind of work.
    EXPECT_EQ(form->RequestPages()->btnRequestClick(), nullptr);
    dm->InfoType = 5;
    EXPECT_EQ(form->RequestPages()->btnRequestClick(), nullptr);
    dm->InfoType = 1;
    EXPECT_EQ(form->RequestPages()->btnRequestClick(), form->RequestPages()->pmRequest_Enroll);
    // The click leaves the menu open, so it is closed before the next one is asked for.
    form->RequestPages()->pmRequest_Enroll->hide();
    dm->InfoType = 2;
    dm->OrgFuncType = 1;
    dm->SchoolAdminMode = 1;
    EXPECT_EQ(form->RequestPages()->btnRequestClick(), form->RequestPages()->pmRequest);
    // For a QAction this is the action's own visible property, which tells whether the menu offers
    // the item.
    EXPECT_TRUE(Item(form->RequestPages()->pmRequest, "mStaySchool")->isVisible());
    EXPECT_TRUE(Item(form->RequestPages()->pmRequest, "mBoneAge")->isVisible());
    form->RequestPages()->pmRequest->hide();
    dm->SchoolAdminMode = 0;
    // The items are shown or hidden when the button is clicked, so the new admin mode takes effect
    // only after this second click.
    form->RequestPages()->btnRequestClick();
    EXPECT_FALSE(Item(form->RequestPages()->pmRequest, "mStaySchool")->isVisible());
    EXPECT_FALSE(Item(form->RequestPages()->pmRequest, "mBoneAge")->isVisible());
    EXPECT_TRUE(Item(form->RequestPages()->pmRequest, "mFeed")->isVisible());
    form->RequestPages()->pmRequest->hide();
    form->Mode = 4; // declaring a registered athlete in school work
    EXPECT_EQ(form->RequestPages()->btnRequestClick(), form->RequestPages()->pmRequest_Enroll);
    form->RequestPages()->pmRequest_Enroll->hide();
    // Choosing and opening a menu is decided from local state alone.
    EXPECT_TRUE(standIn->Requests().empty());
}

TEST_F(AthleteRequestsTest, EachSchoolRequestPanel)
{
    struct Case
    {
        const char *item;
        const char *title, *start, *remark;
        bool startShown, endShown, categoryShown;
        const char *firstCategory;
    };
    // An empty caption goes with a hidden box. The last row follows the feed row on purpose of
    // order: its empty first category is checked right after the combo box held the feed names, so
    // leftovers would be noticed.
    const Case cases[] = {
        {"mLeaveSchool", "离校申请", "离校时间", "离校原因", true, false, false, ""},
        {"mTrainning", "集训申请", "集训时间", "集训单位/地点", true, true, true, "全日制"},
        {"mTrainingBack", "集训返校申请", "返校时间", "集训单位/地点", true, false, true, "全日制"},
        {"mTrainFormal", "集训转正申请", "转正时间", "集训单位/地点", true, false, true, "全日制"},
        {"mFeed", "输送申请", "输送时间", "输送单位", true, false, true, "输送省队"},
        {"mChangeSport", "运动员转项申请", "", "转训项目", false, false, false, ""},
    };
    // Taken once before the loop; the panels are expected to preset this date in the same format
    // the service bodies use.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // What a shown pending request leaves behind.
        form->RequestPages()->lbRequestTeam->show();
        form->RequestPages()->edtRequestTeam->show();
        form->RequestPages()->edtRequestTeam->setText(QStringLiteral("省青年队"));
        form->RequestPages()->edtRequestRemark->setText(QStringLiteral("旧原因"));
        form->RequestPages()->lbRequestStatus->setText(QStringLiteral("等待审批"));
        form->RequestPages()->plRequestInfo->setEnabled(false);
        Item(form->RequestPages()->pmRequest, c.item)->trigger();
        EXPECT_EQ(form->RequestPages()->lbRequestTitle->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->RequestPages()->lbStartTime->text(), QString::fromUtf8(c.start));
        // isVisibleTo asks whether the box would be visible if the panel were. Plain isVisible
        // would also depend on the panel and its window being on screen.
        EXPECT_EQ(form->RequestPages()->edtStartTime->isVisibleTo(form->RequestPages()->plRequest), c.startShown);
        // The date is preset even for the change of sport, where the box is hidden.
        EXPECT_EQ(form->RequestPages()->edtStartTime->text(), today);
        EXPECT_EQ(form->RequestPages()->edtEndTime->isVisibleTo(form->RequestPages()->plRequest), c.endShown);
        EXPECT_EQ(form->RequestPages()->cmbRequestType->isVisibleTo(form->RequestPages()->plRequest), c.categoryShown);
        // No category is preselected, so submitting without a choice sends the flag "0".
        EXPECT_EQ(form->RequestPages()->cmbRequestType->currentIndex(), -1);
        EXPECT_EQ(form->RequestPages()->cmbRequestType->itemText(0), QString::fromUtf8(c.firstCategory));
        EXPECT_EQ(form->RequestPages()->lbRequestRemark->text(), QString::fromUtf8(c.remark));
        EXPECT_TRUE(form->RequestPages()->edtRequestRemark->text().isEmpty());
        EXPECT_FALSE(form->RequestPages()->edtRequestTeam->isVisibleTo(form->RequestPages()->plRequest));
        EXPECT_TRUE(form->RequestPages()->edtRequestTeam->text().isEmpty());
        EXPECT_TRUE(form->RequestPages()->lbRequestStatus->text().isEmpty());
        EXPECT_TRUE(form->RequestPages()->plRequestInfo->isEnabled());
        EXPECT_FALSE(form->RequestPages()->plRequest->isHidden());
        EXPECT_FALSE(form->RequestPages()->btnRequestGo->isHidden());
    }
    EXPECT_TRUE(standIn->Requests().empty()) << "no opener calls the service";
}

TEST_F(AthleteRequestsTest, SchoolSubmissionsSendThePanelAndReload)
{
    standIn->On(QStringLiteral("APP_School_Request_Func"), StandInReply::Code(0));
    Item(form->RequestPages()->pmRequest, "mLeaveSchool")->trigger();
    form->RequestPages()->edtStartTime->setText(QStringLiteral(" 2026-12-01 "));
    form->RequestPages()->edtEndTime->setText(QStringLiteral("2027-01-01")); // hidden: not sent
    form->RequestPages()->edtRequestRemark->setText(QStringLiteral(" 回家 "));
    form->RequestPages()->btnRequestGo->click();
    Json body = LastBody("APP_School_Request_Func");
    EXPECT_EQ(Text(body["requesttype"]), "1");
    EXPECT_EQ(Text(body["starttime"]), "2026-12-01");
    EXPECT_EQ(Text(body["endtime"]), "");
    EXPECT_EQ(Text(body["requestflag"]), "0");
    EXPECT_EQ(Text(body["requestsport"]), "");
    EXPECT_EQ(Text(body["requestremark"]), "回家");
    EXPECT_EQ(Text(body["functionpass"]), "FP1");
    EXPECT_FALSE(body.contains("remark"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Request_Func")).back().suffixParts.last(), "S1");
    // One successful submission causes exactly one reload; the log was empty when the test began.
    EXPECT_EQ(Reloads(), 1);

    Item(form->RequestPages()->pmRequest, "mFeed")->trigger();
    // Position 1 in the feed list stands for the id "22".
    form->RequestPages()->cmbRequestType->setCurrentIndex(1);
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(Text(LastBody("APP_School_Request_Func")["requestflag"]), "22");
    // Opening another panel resets the category, so the choice made for the feed request does not
    // carry over and "0" is sent.
    Item(form->RequestPages()->pmRequest, "mTrainning")->trigger();
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(Text(LastBody("APP_School_Request_Func")["requestflag"]), "0");

    // The registration panel opened last does not change what this panel sends.
    Item(form->RequestPages()->pmRequest, "mTrainFormal")->trigger();
    // This registration panel has type 0. The school panel must still send its own type 4, so the
    // two panels cannot share one stored request type.
    Item(form->RequestPages()->pmRequest_Enroll, "mChangeEnrollSport")->trigger();
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(Text(LastBody("APP_School_Request_Func")["requesttype"]), "4");

    // A refusal keeps the entry and reloads nothing.
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Registering the interface again replaces the success reply used so far.
    standIn->On(QStringLiteral("APP_School_Request_Func"), StandInReply::Code(-5, QStringLiteral("已有未审批的申请")));
    Item(form->RequestPages()->pmRequest, "mFeed")->trigger();
    form->RequestPages()->edtRequestRemark->setText(QStringLiteral("省队"));
    // Earlier submissions have already reloaded the record, so the count is compared with this
    // value and not with zero.
    const int reloads = Reloads();
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(dialogs->messages, QStringList{"已有未审批的申请"});
    EXPECT_EQ(form->RequestPages()->edtRequestRemark->text(), QStringLiteral("省队"));
    EXPECT_EQ(Reloads(), reloads);

    // No athlete: nothing sent, nothing said.
    const auto before = RequestsOf(QStringLiteral("APP_School_Request_Func")).size();
    form->CurrentAthleteID.clear();
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Request_Func")).size(), before);
    // The one message is still the refusal from above.
    EXPECT_EQ(dialogs->messages.size(), 1);
}

TEST_F(AthleteRequestsTest, TheHolidayStayLooksTheHolidayUp)
{
    // Three replies without a usable holiday: an error code, an empty list, and a row whose id is
    // not a number. They all lead to the same message and leave the panel closed.
    for (const StandInReply &reply :
         {StandInReply::Code(-3, QStringLiteral("无假期")), StandInReply::Rows(Json::array()),
          StandInReply::Rows(Json::array({Json{{"id", "x"}}}))}) {
        standIn->On(QStringLiteral("APP_School_Get_Current_Vacation"), reply);
        // Hidden again on each round so that the check below sees what this reply did, not what an
        // earlier one left.
        form->RequestPages()->plRequest->hide();
        dialogs->messages.clear();
        form->RequestPages()->mStaySchoolClick();
        EXPECT_EQ(dialogs->messages, QStringList{"没有合适的假期设置，无法操作！"});
        EXPECT_TRUE(form->RequestPages()->plRequest->isHidden());
    }
    const auto asked = RequestsOf(QStringLiteral("APP_School_Get_Current_Vacation"));
    // The slash inside "SC/1" would split the path if it were not encoded; mid(2) skips the
    // leading parts that do not matter here.
    EXPECT_EQ(asked.back().suffixParts.mid(2), (QStringList{"O1", "SC/1"})) << "the school id stays one segment";

    standIn->On(QStringLiteral("APP_School_Get_Current_Vacation"),
                StandInReply::Rows(Json::array({Json{
                    {"id", "31"}, {"startdate", "2027-01-20"}, {"enddate", "2027-02-20"}, {"vacationname", "寒假"}}})));
    standIn->On(QStringLiteral("APP_School_Request_Func"), StandInReply::Code(0));
    Item(form->RequestPages()->pmRequest, "mStaySchool")->trigger();
    EXPECT_EQ(form->RequestPages()->lbRequestTitle->text(), QStringLiteral("假期留校申请"));
    // For a holiday stay the dates and the remark come from the holiday row and replace the preset
    // date of today.
    EXPECT_EQ(form->RequestPages()->edtStartTime->text(), QStringLiteral("2027-01-20"));
    EXPECT_EQ(form->RequestPages()->lbEndTime->text(), QStringLiteral("截止时间"));
    EXPECT_EQ(form->RequestPages()->edtRequestRemark->text(), QStringLiteral("寒假"));
    EXPECT_FALSE(form->RequestPages()->cmbRequestType->isVisibleTo(form->RequestPages()->plRequest));
    // The end date may be changed by the user. The edited date is sent, while the start date and
    // the remark go out as they were filled in.
    form->RequestPages()->edtEndTime->setText(QStringLiteral("2027-02-10"));
    form->RequestPages()->btnRequestGo->click();
    const Json body = LastBody("APP_School_Request_Func");
    EXPECT_EQ(Text(body["requesttype"]), "7");
    EXPECT_EQ(Text(body["requestflag"]), "31");
    EXPECT_EQ(Text(body["starttime"]), "2027-01-20");
    EXPECT_EQ(Text(body["endtime"]), "2027-02-10");
    EXPECT_EQ(Text(body["requestremark"]), "寒假");

    // The school's manager opens the page from the main menu: no school is picked on the games
    // page, and the school asked about is the page's own, the login's.
    dm->SchoolID = QStringLiteral("SC2");
    form->OpenAthleteFormWithRights(30, dm->StaffID, 12, 0, QString(), false, false, false);
    form->ShowAthleteInfo(QStringLiteral("A1"));
    ASSERT_EQ(form->CurrentAthleteID, QStringLiteral("A1"));
    Item(form->RequestPages()->pmRequest, "mStaySchool")->trigger();
    // The school asked about must be SC2, the login's, and not the SC/1 that SetUp passed to
    // SetQuerySchool.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_Current_Vacation")).back().suffixParts.mid(2),
              (QStringList{"O1", "SC2"}));
    EXPECT_EQ(form->RequestPages()->lbRequestTitle->text(), QStringLiteral("假期留校申请"));
}

TEST_F(AthleteRequestsTest, TheRequestDatesArePickedFromACalendar)
{
    standIn->On(QStringLiteral("APP_School_Request_Func"), StandInReply::Code(0));
    standIn->On(QStringLiteral("APP_School_Get_Current_Vacation"),
                StandInReply::Rows(Json::array({Json{
                    {"id", "31"}, {"startdate", "2027-01-20"}, {"enddate", "2027-02-20"}, {"vacationname", "寒假"}}})));
    // Mouse and key events need a real shown window, so the test stops here if the form cannot be
    // shown.
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // The box's arrow opens the calendar on the box's date; the keys choose the day after.
    const auto pickNextDay = [](DateEdit *box, const QDate &shown) {
        auto *arrow = box->findChild<QToolButton *>();
        ASSERT_NE(arrow, nullptr);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCalendarWidget *calendar = box->OpenCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), shown);
        // The day grid of a QCalendarWidget is an inner table view, and the keys have to go there:
        // Right moves one day on, Return takes the day and closes the calendar.
        auto *days = calendar->findChild<QTableView *>();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_EQ(box->OpenCalendar(), nullptr);
    };
    Item(form->RequestPages()->pmRequest, "mTrainning")->trigger();
    const QDate today = QDate::currentDate();
    pickNextDay(form->RequestPages()->edtStartTime, today);
    form->RequestPages()->btnRequestGo->click();
    EXPECT_EQ(Text(LastBody("APP_School_Request_Func")["starttime"]),
              today.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));

    // The holiday's own dates are where the calendars open.
    Item(form->RequestPages()->pmRequest, "mStaySchool")->trigger();
    // The calendar has to open on January 20, so one step to the right makes the start date
    // 2027-01-21; the end date moves from February 20 to 21 in the same way.
    pickNextDay(form->RequestPages()->edtStartTime, QDate(2027, 1, 20));
    pickNextDay(form->RequestPages()->edtEndTime, QDate(2027, 2, 20));
    form->RequestPages()->btnRequestGo->click();
    const Json body = LastBody("APP_School_Request_Func");
    EXPECT_EQ(Text(body["starttime"]), "2027-01-21");
    EXPECT_EQ(Text(body["endtime"]), "2027-02-21");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(AthleteRequestsTest, ReturnToTrainingAsksThenSends)
{
    standIn->On(QStringLiteral("APP_School_Set_Status"), StandInReply::Code(0));
    // A photo is needed here, because otherwise the check after the refused question could not
    // tell a kept photo from a missing one.
    form->imgPhoto->setPixmap(QPixmap(10, 10));
    form->btnReturnSchool->show();
    // No answer has been queued, so the question counts as declined and nothing may be sent.
    form->btnReturnSchool->click();
    EXPECT_EQ(dialogs->questions,
              QStringList{"该操作将运动员置为在训状态！\n\n状态改变以后不可恢复，请谨慎操作！\n\n是否继续操作？"});
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Set_Status")).empty());
    EXPECT_FALSE(form->imgPhoto->pixmap().isNull()) << "No keeps the photo";

    // 6 is the answer that lets the operation go on. It is queued before each call that is to be
    // confirmed.
    dialogs->answers = {6};
    form->RequestPages()->btnReturnSchoolClick();
    const auto sent = RequestsOf(QStringLiteral("APP_School_Set_Status"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(2), (QStringList{"O1", "S1", "A1", "0"}));
    // A single reload shows that the declined attempt above did not reload the record.
    EXPECT_EQ(Reloads(), 1);

    standIn->On(QStringLiteral("APP_School_Set_Status"), StandInReply::Code(-2, QStringLiteral("状态不符")));
    dialogs->answers = {6};
    form->RequestPages()->btnReturnSchoolClick();
    EXPECT_EQ(dialogs->messages, QStringList{"状态不符"});
}

TEST_F(AthleteRequestsTest, EachRegistrationPanelAndItsValue)
{
    standIn->On(QStringLiteral("APP_Athlete_Request_Func"), StandInReply::Code(0));
    struct Case
    {
        // A null typedNew means that nothing is typed and the new-value box keeps what the panel
        // put there. typedYear is written in every row, even when the box is hidden.
        const char *item;
        int type;
        const char *title, *oldCaption, *oldText;
        bool yearShown;
        const char *typedNew, *typedYear, *value;
    };
    // The record is non-local (isnonlocal 1).
    const Case cases[] = {
        {"mChangeEnrollSport", 0, "运动员转项申请", "原训项目", "游泳", false, " 田径 ", "", " 田径 "},
        {"mExchange", 1, "运动员交流申请", "原单位", "演示队", true, "乙队", "2025", "乙队|2025"},
        {"mUnitModify", 2, "运动员变更注册单位申请", "原单位", "演示队", false, "丙队", "", "丙队"},
        {"mTrainingPlace", 3, "运动员训练地点申报", "原训练地点", "本校", true, "基地", "2026-06-30",
         "基地|2026-06-30"},
        {"mDeclareNoIDCard", 4, "无身份证注册申请", "身份证号", "320102201001011200", false, "外籍", "", "外籍"},
        {"mCardLost", 5, "注册证挂失补办申请", "原注册证号", "C77", false, "遗失", "", "遗失"},
        {"mChangeNonLocal", 8, "变更省外户籍申请", "原标志", "是省外户籍", false, nullptr, "", "0"},
        {"mChangeSchoolGrade", 9, "修改学籍年级", "原学籍年级", "初二", false, "初三", "", "初三"},
        {"mExchangeCancel", 10, "交流终止或到期返回", "原单位", "原单位甲", true, nullptr, " 到期 ", "到期"},
        {"mScoreCancel", 11, "双计分或协议计分终止或到期取消", "", "", true, nullptr, "终止", "终止"},
        {"mRetire", 12, "退役申请", "身份证号", "320102201001011200", false, "伤病", "", "伤病"},
        {"mChangeCoach", 13, "运动员变更带训教练申请", "原教练", "王教练", false, "李教练", "", "李教练"},
        {"mCancelEnroll", 14, "放弃注册资格申请", "身份证号", "320102201001011200", false, "升学", "", "升学"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        form->ShowAthleteInfo(QStringLiteral("A1"));
        // A leftover text is planted so that the empty year box below proves the panel clears it.
        form->RequestPages()->edtYear->setText(QStringLiteral("旧值"));
        Item(form->RequestPages()->pmRequest_Enroll, c.item)->trigger();
        EXPECT_EQ(form->RequestPages()->lbRequestTitle3->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->RequestPages()->lbOld->text(), QString::fromUtf8(c.oldCaption));
        EXPECT_EQ(form->RequestPages()->edtOld->text(), QString::fromUtf8(c.oldText));
        EXPECT_EQ(form->RequestPages()->edtYear->isVisibleTo(form->RequestPages()->plRequest2), c.yearShown);
        EXPECT_TRUE(form->RequestPages()->edtYear->text().isEmpty());
        EXPECT_FALSE(form->RequestPages()->cmbEnrollRequestType->isVisibleTo(form->RequestPages()->plRequest2));
        EXPECT_FALSE(form->RequestPages()->plRequest2->isHidden());
        EXPECT_TRUE(form->RequestPages()->plRequestInfo2->isEnabled());
        EXPECT_TRUE(form->RequestPages()->plApproveButtons2->isHidden());
        EXPECT_FALSE(form->RequestPages()->btnRequestApplying->isHidden());
        if (c.typedNew)
            form->RequestPages()->edtNew->setText(QString::fromUtf8(c.typedNew));
        form->RequestPages()->edtYear->setText(QString::fromUtf8(c.typedYear));
        form->RequestPages()->btnRequestApplying->click();
        const Json body = LastBody("APP_Athlete_Request_Func");
        EXPECT_EQ(Text(body["functype"]), "1");
        EXPECT_EQ(Text(body["requesttype"]), QString::number(c.type));
        EXPECT_EQ(Text(body["requestvalue"]), QString::fromUtf8(c.value));
        EXPECT_EQ(Text(body["remark"]), "");
    }
    // One request for each of the 13 rows. Without this count, a row that sent nothing could be
    // compared with the body of the row before it.
    EXPECT_EQ(static_cast<int>(RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).size()), 13);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The end of an exchange shows both units fixed; the next panel's values are editable again.
    Item(form->RequestPages()->pmRequest_Enroll, "mExchangeCancel")->trigger();
    // The new unit is the athlete's present one, because the record's "unit" is being left and its
    // "oldunit" is shown as the old value.
    EXPECT_EQ(form->RequestPages()->edtNew->text(), QStringLiteral("演示队"));
    EXPECT_FALSE(form->RequestPages()->edtNew->isEnabled());
    // Keyboard focus exists only in an active window, so the check is waived when the offscreen
    // platform has not activated the form.
    EXPECT_TRUE(form->RequestPages()->edtYear->hasFocus() || !form->isActiveWindow());
    Item(form->RequestPages()->pmRequest_Enroll, "mChangeEnrollSport")->trigger();
    EXPECT_TRUE(form->RequestPages()->edtNew->isEnabled());
    EXPECT_TRUE(form->RequestPages()->edtOld->isEnabled());
}

TEST_F(AthleteRequestsTest, NationalNumberAndScoreType)
{
    standIn->On(QStringLiteral("APP_Athlete_Request_Func"), StandInReply::Code(0));
    form->RequestPages()->cmbEnrollRequestType->addItems({"输送计分", "双计分"});
    // Parallel to the combo entries: the first score type has the fixed ratio "1", the second has
    // "0" and so leaves the ratio to the user.
    form->ScoreTypeRatios = {"1", "0"};

    Item(form->RequestPages()->pmRequest_Enroll, "mNationEnroll")->trigger();
    EXPECT_EQ(form->RequestPages()->edtOld->placeholderText(), QStringLiteral("双击鼠标自动赋值"));
    EXPECT_EQ(form->RequestPages()->edtYear->placeholderText(), QStringLiteral("年份-月份yyyy-mm"));
    // The double click writes the tick only into an empty box; the typed number N123 below stays
    // as it is.
    form->RequestPages()->edtOldDblClick();
    EXPECT_EQ(form->RequestPages()->edtOld->text(), QStringLiteral("√"));
    form->RequestPages()->edtOld->setText(QStringLiteral("N123"));
    form->RequestPages()->edtOldDblClick();
    EXPECT_EQ(form->RequestPages()->edtOld->text(), QStringLiteral("N123"));
    form->RequestPages()->edtOld->clear();
    form->RequestPages()->edtOldDblClick();
    form->RequestPages()->edtNew->setText(QStringLiteral("2020-01"));
    form->RequestPages()->edtYear->setText(QStringLiteral("2023-12"));
    form->RequestPages()->btnRequestApplying->click();
    EXPECT_EQ(Text(LastBody("APP_Athlete_Request_Func")["requestvalue"]), "√|2020-01|2023-12");

    // Score type: nothing chosen refuses; the ratio follows the choice only once the user entered the combo.
    form->ShowAthleteInfo(QStringLiteral("A1"));
    Item(form->RequestPages()->pmRequest_Enroll, "mScoreType")->trigger();
    EXPECT_TRUE(form->RequestPages()->edtOld->placeholderText().isEmpty()) << "each panel shows its own hints";
    EXPECT_FALSE(form->RequestPages()->cmbEnrollRequestType->isHidden());
    EXPECT_EQ(form->RequestPages()->cmbEnrollRequestType->currentIndex(), -1);
    form->RequestPages()->edtOld->setText(QStringLiteral(" 演示市 "));
    form->RequestPages()->edtYear->setText(QStringLiteral("2025"));
    form->RequestPages()->edtNew->setText(QStringLiteral("50%"));
    // The refusal is checked by count as well as by message, since the log already holds the
    // request sent for the national number.
    const auto before = RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).size();
    form->RequestPages()->btnRequestApplying->click();
    EXPECT_EQ(dialogs->messages, QStringList{"请选择要申请的计分类别！"});
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).size(), before);

    form->RequestPages()->cmbEnrollRequestType->setCurrentIndex(0);
    EXPECT_EQ(form->RequestPages()->edtNew->text(), QStringLiteral("50%")) << "not before the user entered the combo";
    // Called directly in place of the user entering the combo box. Until then a change of index,
    // such as one made by the program, must not overwrite the ratio.
    form->RequestPages()->cmbEnrollRequestTypeEnter();
    // The ratio "0" is not a fixed one, so the box is emptied and left open for typing.
    form->RequestPages()->cmbEnrollRequestType->setCurrentIndex(1);
    EXPECT_TRUE(form->RequestPages()->edtNew->text().isEmpty());
    EXPECT_TRUE(form->RequestPages()->edtNew->isEnabled());
    // The ratio "1" is fixed: it is filled in and locked against editing.
    form->RequestPages()->cmbEnrollRequestType->setCurrentIndex(0);
    EXPECT_EQ(form->RequestPages()->edtNew->text(), QStringLiteral("1"));
    EXPECT_FALSE(form->RequestPages()->edtNew->isEnabled());
    // Going back to the second type unlocks the ratio box, so "50%" can be typed and is sent as
    // "50".
    form->RequestPages()->cmbEnrollRequestType->setCurrentIndex(1);
    form->RequestPages()->edtNew->setText(QStringLiteral("50%"));
    form->RequestPages()->btnRequestApplying->click();
    EXPECT_EQ(Text(LastBody("APP_Athlete_Request_Func")["requestvalue"]), "双计分|演示市|2025|50");
    EXPECT_EQ(Text(LastBody("APP_Athlete_Request_Func")["requesttype"]), "7");
}

TEST_F(AthleteRequestsTest, UnitChangesAndWithdrawal)
{
    standIn->On(QStringLiteral("APP_Athlete_Request_Func"), StandInReply::Code(0));
    // Without a queued answer the question is declined, so one question is recorded and no request
    // follows.
    form->RequestPages()->mChangeUnit->trigger();
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_TRUE(dialogs->questions[0].startsWith(QStringLiteral("继续操作将该运动员的注册单位更改为省体校！")));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).empty()) << "No sends nothing";

    dialogs->answers = {6};
    form->RequestPages()->mChangeUnit->trigger();
    Json body = LastBody("APP_Athlete_Request_Func");
    EXPECT_EQ(Text(body["requesttype"]), "2");
    EXPECT_EQ(Text(body["requestvalue"]), "省体校");
    form->ShowAthleteInfo(QStringLiteral("A1"));
    dialogs->answers = {6};
    form->RequestPages()->mChangeOldUnit->trigger();
    EXPECT_TRUE(dialogs->questions.back().startsWith(QStringLiteral("继续操作将该运动员从省体校转回原单位！")));
    // The way back uses the "oldunit" of the record as the value, not a fixed text.
    EXPECT_EQ(Text(LastBody("APP_Athlete_Request_Func")["requestvalue"]), "原单位甲");

    form->RequestPages()->btnRequestUndoClick();
    body = LastBody("APP_Athlete_Request_Func");
    // A withdrawal is told apart by functype "9"; the submissions use "1".
    EXPECT_EQ(Text(body["functype"]), "9");
    EXPECT_EQ(Text(body["requesttype"]), "");
    EXPECT_EQ(Text(body["requestvalue"]), "");
    // Three successful requests with one reload each, plus the direct ShowAthleteInfo call between
    // them.
    EXPECT_EQ(Reloads(), 4);

    // Nothing shown: neither a question nor a request.
    form->CurrentAthleteID.clear();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).size();
    const auto asked = dialogs->questions.size();
    // Confirming answers are queued for both unit changes, so an absent request cannot be
    // explained by a declined question.
    dialogs->answers = {6, 6};
    form->RequestPages()->mChangeUnitClick();
    form->RequestPages()->mChangeOldUnitClick();
    form->RequestPages()->btnRequestUndoClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Request_Func")).size(), sent);
    EXPECT_EQ(dialogs->questions.size(), asked);

    standIn->On(QStringLiteral("APP_Athlete_Request_Func"), StandInReply::Code(-7, QStringLiteral("无权操作")));
    // Brings back the athlete that was cleared above; without one the submission would stop before
    // reaching the service.
    form->ShowAthleteInfo(QStringLiteral("A1"));
    Item(form->RequestPages()->pmRequest_Enroll, "mRetire")->trigger();
    form->RequestPages()->edtNew->setText(QStringLiteral("伤病"));
    form->RequestPages()->btnRequestApplyingClick();
    EXPECT_EQ(dialogs->messages, QStringList{"无权操作"});
    // The typed reason stays in the box after a refusal, so the user can correct it and submit
    // again.
    EXPECT_EQ(form->RequestPages()->edtNew->text(), QStringLiteral("伤病"));
}

TEST_F(AthleteRequestsTest, TheCampusCardRowFollowsThePhotoColumn)
{
    form->plImage->resize(400, 700);
    // The handler is called directly, so the check does not depend on a resize event being
    // delivered to the panel.
    form->IdCards()->plImageResize();
    // The card row may be at most 2 pixels narrower than the column: a width of 400 gives 398.
    EXPECT_EQ(form->IdCards()->plSchoolCard->maximumWidth(), 398);
}
