// The registration-year pages and the gun-holding unit page as their users work them.
#include "ParaFixture.h"

#include <QCalendarWidget>
#include <QTableView>

namespace {

struct Kind
{
    // Also the index into the name tables and state arrays below, so it must equal the row's own
    // position in Kinds.
    int kind;
    const char *table;
    const char *enrollType;
    const char *button;
    // The edit that shows SBStartDate on this page; the load, post and refusal checks all go
    // through it.
    const char *dateEdit;
    const char *added;
    const char *initDone;
};

// The first table name ends in a space on purpose. Without it the text would also be found in the
// coach and judge names, which begin the same way.
const Kind Kinds[] = {
    {0, "Info_EnrollPara ", "0", "btnDeclareTime", "edtDeclare_Start", "注册年度已添加！",
     "注册年度初始化已正常完成！"},
    {1, "Info_EnrollPara_Coach", "1", "btnDeclareTime_Coach", "edtDeclare_Start_Coach", "教练注册年度已添加！",
     "教练注册年度初始化已正常完成！"},
    {2, "Info_EnrollPara_Judge", "2", "btnDeclareTime_Judge", "edtDeclare_Start_Judge", "裁判注册年度已添加！",
     "裁判注册年度初始化已正常完成！"},
};

// Every date differs from the others, so an edit filled from the wrong field fails its check. Only
// the flag varies, as it decides which buttons are shown.
Json YearRow(const char *initFlag)
{
    return {{"EnrollYear", "2026"},        {"InitFlag", initFlag},        {"SBStartDate", "2026-03-01"},
            {"SBEndDate", "2026-04-30"},   {"SPStartDate", "2026-05-01"}, {"SPEndDate", "2026-05-31"},
            {"YSStartDate", "2026-06-01"}, {"EndBirthYear", "2008"},      {"DeclareGameStartDate", "2026-07-01"}};
}

} // namespace

class ParaYearTest : public ParaTest
{
protected:
    void SetUp() override
    {
        ParaTest::SetUp();
        // Coach and judge registration are both on, since the loops click the navigation buttons
        // of all three kinds.
        ServeSql("from  Info_Org", Json::array({{{"EnableCoachEnroll", "1"}, {"EnableJudgeEnroll", "1"}}}));
    }

    void ServeYear(const Kind &k, Json rows) { ServeSql(k.table, std::move(rows)); }

    // ServeYear has to come before this. The log is cleared before the click, so the first query
    // in it is the read of the year page itself.
    void Open(const Kind &k)
    {
        page->SetParaMode(1);
        page->ShowParaMode(nullptr);
        standIn->ClearRequests();
        QTest::mouseClick(page->NavButton(k.button), Qt::LeftButton);
    }

    // The widget names follow no common pattern, so they are looked up by kind and action: 0 adds,
    // 1 deletes, 2 initialises. Kind 1 with action 2 gives "btnInitEnrollYearCoach".
    QPushButton *Button(const Kind &k, int action) const
    {
        const char *names[3][3] = {{"btnEnrollYear_Add", "btnEnrollYear_Delete", "btnEnrollYear_Init"},
                                   {"btnNewEnrollYearCoach", "btnDeleteEnrollYearCoach", "btnInitEnrollYearCoach"},
                                   {"btnNewEnrollYearJudge", "btnDeleteEnrollYearJudge", "btnInitEnrollYearJudge"}};
        return Find<QPushButton>(names[k.kind][action]);
    }

    // Each page has two year boxes: one shows the loaded year, the other takes the year to be
    // added.
    QLineEdit *YearBox(const Kind &k, bool newYear) const
    {
        const char *names[3][2] = {{"edtEnrollYear", "edtEnrollYear_New"},
                                   {"edtEnrollYear_Coach", "edtNewEnrollYearCoach"},
                                   {"edtEnrollYear_Judge", "edtNewEnrollYearJudge"}};
        return Find<QLineEdit>(names[k.kind][newYear ? 1 : 0]);
    }

    // Changed values and deletes share this call; adding and initialising a year have calls of
    // their own.
    std::vector<RecordedRequest> Posts() const { return RequestsOf("APP_EnrollYear_Para"); }

    // Opens the calendar by the edit's button, moves one day right and confirms, so 2026-03-01
    // becomes 2026-03-02. The keys go to the table view inside the calendar, which handles them. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void ChooseNextDay(DateEdit *date)
    {
        QTest::mouseClick(date->findChild<QToolButton *>(), Qt::LeftButton);
        ASSERT_NE(date->OpenCalendar(), nullptr);
        auto *days = date->OpenCalendar()->findChild<QTableView *>();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
    }
};

TEST_F(ParaYearTest, StatesAndTheirButtons)
{
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.kind);
        // No row gives -1 and a numeric flag is taken as it is. A flag that is not a number, such
        // as "abc", counts as 0, so the year can still be deleted and initialised.
        const struct
        {
            Json rows;
            int state;
            bool buttons;
        } states[] = {{Json::array(), -1, false},
                      {Json::array({YearRow("0")}), 0, true},
                      {Json::array({YearRow("abc")}), 0, true},
                      {Json::array({YearRow("2")}), 2, false}};
        for (const auto &s : states) {
            ServeYear(k, s.rows);
            // Put in before the load to see what the load does to it: with a year the box is
            // emptied, without one "2027" stays.
            YearBox(k, true)->setText("2027");
            Open(k);
            EXPECT_EQ(page->lbFormTitle->text(), QString::fromUtf8(ParaReq::YearKindOf(k.kind).title));
            ASSERT_EQ(SqlSent().size(), 1);
            EXPECT_EQ(SqlSent()[0], ParaReq::EnrollYearSql(k.kind, "O1"));
            // The page keeps one state for each kind; only that of the opened page is compared.
            const int state[] = {page->AthleteYearInitFlag, page->CoachYearInitFlag, page->JudgeYearInitFlag};
            EXPECT_EQ(state[k.kind], s.state);
            EXPECT_EQ(Button(k, 1)->isHidden(), !s.buttons);
            EXPECT_EQ(Button(k, 2)->isHidden(), !s.buttons);
            EXPECT_EQ(YearBox(k, false)->text(), s.state == -1 ? "" : "2026");
            EXPECT_EQ(YearBox(k, true)->text(), s.state == -1 ? "2027" : "");
            EXPECT_EQ(page->YearDate(k.dateEdit)->text(), s.state == -1 ? "" : "2026-03-01");
        }
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ParaYearTest, AGunOrganisationReadsOnlyTheRegistrationDates)
{
    // Function type 10 makes the form open on the year page at once, without a click on a
    // navigation button.
    dm->OrgFuncType = 10;
    ServeYear(Kinds[0], Json::array({YearRow("0")}));
    // A marker no load would produce. If it is still there afterwards, the load did not touch this
    // edit.
    page->YearDate("edtTake_Start")->setText("x");
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    EXPECT_EQ(PageName(), "tabEnrollYear");
    EXPECT_FALSE(page->plEnrollYear->isEnabled());
    EXPECT_TRUE(page->plEnrollYear_Info2->isHidden());
    // Hidden although the flag is "0", which shows this button on the ordinary page; the delete
    // button stays.
    EXPECT_TRUE(page->btnEnrollYear_Init->isHidden());
    EXPECT_FALSE(page->btnEnrollYear_Delete->isHidden());
    EXPECT_EQ(page->YearDate("edtDeclare_Start")->text(), "2026-03-01");
    EXPECT_EQ(page->YearDate("edtTake_Start")->text(), "x");
    // The row holds 2026-07-01, but the edit shows today's date, so this field was not taken from
    // the row. The birth year stays empty for the same reason.
    EXPECT_EQ(page->YearDate("edtDeclareGame_Start")->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(page->edtMinBirthYear->text(), "");

    dm->OrgFuncType = 1;
    // The handler is called directly to load the same row again as an ordinary organisation. Now
    // the marker and today's date give way to the row's values.
    page->btnDeclareTimeClick();
    EXPECT_FALSE(page->plEnrollYear_Info2->isHidden());
    EXPECT_EQ(page->YearDate("edtTake_Start")->text(), "2026-06-01");
    EXPECT_EQ(page->YearDate("edtDeclareGame_Start")->text(), "2026-07-01");
    EXPECT_EQ(page->edtMinBirthYear->text(), "2008");
}

TEST_F(ParaYearTest, AddDeleteAndInitialise)
{
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.kind);
        ServeYear(k, Json::array({YearRow("0")}));
        Serve("APP_EnrollYear_New", Json::array());
        Serve("APP_EnrollYear_Init", Json::array());
        // Deleting goes through this call, so the refusal is set up here; adding and initialising
        // are not affected by it.
        standIn->On("APP_EnrollYear_Para", StandInReply::Code(-8, "年度已有注册数据"));
        dialogs->messages.clear();
        dialogs->questions.clear();
        Open(k);

        // Adding: an empty box sends nothing; a year goes with the kind, says so and reloads.
        QTest::mouseClick(Button(k, 0), Qt::LeftButton);
        EXPECT_TRUE(RequestsOf("APP_EnrollYear_New").empty());
        TypeText(YearBox(k, true), "2027");
        QTest::mouseClick(Button(k, 0), Qt::LeftButton);
        auto added = RequestsOf("APP_EnrollYear_New");
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(UrlPartOf(added[0]), "");
        EXPECT_EQ(DumpJsonText(added[0].decoded),
                  QStringLiteral(R"({"orgid":"O1","staffid":"S1","enrollyear":"2027","enrolltype":"%1",)"
                                 R"("functionpass":"FP1"})")
                      .arg(k.enrollType));
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(k.added)});
        // Two reads so far: opening the page and the reload after adding. The later counts
        // continue from here, because the log is not cleared in between.
        EXPECT_EQ(SqlSent().size(), 2);

        // Deleting asks; a refused delete says why and reloads all the same.
        QTest::mouseClick(Button(k, 1), Qt::LeftButton);
        EXPECT_TRUE(Posts().empty());
        dialogs->answers = {DialogService::Yes};
        QTest::mouseClick(Button(k, 1), Qt::LeftButton);
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_EQ(DumpJsonText(Posts()[0].decoded),
                  QStringLiteral(R"({"orgid":"O1","staffid":"S1","enrollyear":"2026","enrolltype":"%1",)"
                                 R"("fieldname":"Delete","fieldvalue":"Delete","fieldtitle":"","functionpass":"FP1"})")
                      .arg(k.enrollType));
        EXPECT_EQ(Messages().last(), "年度已有注册数据");
        EXPECT_EQ(SqlSent().size(), 3);

        // Initialising: the pass as it stands, the buttons hidden, a message; no reload.
        dm->FunctionPass = "FP-OLD";
        ServeFunctionPass("FP-NEW");
        dialogs->answers = {DialogService::Yes};
        QTest::mouseClick(Button(k, 2), Qt::LeftButton);
        const auto inits = RequestsOf("APP_EnrollYear_Init");
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(Text(inits[0].decoded["functionpass"]), "FP-OLD");
        EXPECT_EQ(Text(inits[0].decoded["enrolltype"]), k.enrollType);
        EXPECT_TRUE(Button(k, 1)->isHidden());
        EXPECT_TRUE(Button(k, 2)->isHidden());
        EXPECT_EQ(Messages().last(), QString::fromUtf8(k.initDone));
        // Still three reads, so the page hid the buttons itself and not because of a fresh row.
        EXPECT_EQ(SqlSent().size(), 3);
        // The next kind expects "FP1" in its bodies again. The log is emptied too, so that the
        // check below counts from zero.
        ServeFunctionPass("FP1");
        standIn->ClearRequests();

        // An initialised year cannot be deleted.
        ServeYear(k, Json::array({YearRow("1")}));
        QTest::mouseClick(page->NavButton(k.button), Qt::LeftButton);
        // Yes is ready, so an unanswered question cannot be the reason why nothing is sent.
        dialogs->answers = {DialogService::Yes};
        // The handlers are called directly so that their own guard is tested, whatever the
        // button's visibility.
        void (TFrmPara::*const deletes[])() = {&TFrmPara::btnEnrollYear_DeleteClick,
                                               &TFrmPara::btnDeleteEnrollYearCoachClick,
                                               &TFrmPara::btnDeleteEnrollYearJudgeClick};
        (page.get()->*deletes[k.kind])();
        EXPECT_TRUE(Posts().empty());
        // The answer may still be queued. Left there, it would confirm the next kind's first
        // delete, which is expected to send nothing.
        dialogs->answers.clear();
    }
}

TEST_F(ParaYearTest, DatesPostAsTheyAreChosen)
{
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.kind);
        ServeYear(k, Json::array({YearRow("0")}));
        Serve("APP_EnrollYear_Para", Json::array());
        Open(k);
        DateEdit *date = page->YearDate(k.dateEdit);
        ChooseNextDay(date);
        auto posts = Posts();
        // Choosing the day is enough to post it; the focus has not left the edit.
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(DumpJsonText(posts[0].decoded),
                  QStringLiteral(R"({"orgid":"O1","staffid":"S1","enrollyear":"2026","enrolltype":"%1",)"
                                 R"("fieldname":"SBStartDate","fieldvalue":"2026-03-02","fieldtitle":"申报开始日期",)"
                                 R"("functionpass":"FP1"})")
                      .arg(k.enrollType));
        // Closed unchanged: nothing.
        QTest::mouseClick(date->findChild<QToolButton *>(), Qt::LeftButton);
        QTest::keyClick(date->OpenCalendar(), Qt::Key_Escape);
        EXPECT_EQ(Posts().size(), 1u);
        standIn->ClearRequests();
    }

    // The birth year: Return posts, leaving afterwards sends nothing more.
    ServeYear(Kinds[0], Json::array({YearRow("0")}));
    Open(Kinds[0]);
    Focus(page->edtMinBirthYear);
    // Selected first, so that "2009" replaces the loaded "2008" and is not added to it.
    page->edtMinBirthYear->selectAll();
    TypeText(page->edtMinBirthYear, "2009");
    QTest::keyClick(page->edtMinBirthYear, Qt::Key_Return);
    // Return has already posted the value. Leaving must see that it is done, or the same year
    // would go out twice.
    LeaveTo(page->edtEnrollYear_New);
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Text(posts[0].decoded["fieldname"]), "EndBirthYear");
    EXPECT_EQ(Text(posts[0].decoded["fieldtitle"]), "截止申报年龄");
    EXPECT_EQ(Text(posts[0].decoded["fieldvalue"]), "2009");

    // A load with a field left entered posts nothing.
    Focus(page->YearDate("edtDeclare_End"));
    // Without this the check below would prove nothing: the field has to count as entered when the
    // load replaces its text.
    ASSERT_TRUE(page->ParaEntered);
    page->LoadAthleteEnrollYear();
    LeaveTo(page->edtEnrollYear_New);
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ParaYearTest, AValueOnAPageWithoutAYearIsRefusedAndTheBoxShowsWhatIsSaved)
{
    // The service would accept the value, so the refusal can only come from the page.
    Serve("APP_EnrollYear_Para", Json::array());
    for (const Kind &k : Kinds) {
        SCOPED_TRACE(k.kind);
        ServeYear(k, Json::array());
        Open(k);
        DateEdit *date = page->YearDate(k.dateEdit);
        ASSERT_TRUE(date->text().isEmpty());
        dialogs->messages.clear();
        ChooseNextDay(date);
        EXPECT_TRUE(Posts().empty());
        EXPECT_EQ(Messages(), QStringList{"请先添加注册年度"});
        // The chosen day is taken back, so the edit does not show a date that was never saved. The
        // entered mark is down as well, so leaving the field does not start a second attempt.
        EXPECT_TRUE(date->text().isEmpty());
        EXPECT_FALSE(page->ParaEntered);
    }
    // The birth year likewise, by Return; leaving afterwards says nothing more.
    Open(Kinds[0]);
    ASSERT_TRUE(page->edtMinBirthYear->isVisible());
    Focus(page->edtMinBirthYear);
    TypeText(page->edtMinBirthYear, "2009");
    dialogs->messages.clear();
    QTest::keyClick(page->edtMinBirthYear, Qt::Key_Return);
    LeaveTo(page->edtEnrollYear_New);
    EXPECT_TRUE(Posts().empty());
    // One message for Return and leaving together.
    EXPECT_EQ(Messages(), QStringList{"请先添加注册年度"});
    EXPECT_TRUE(page->edtMinBirthYear->text().isEmpty());
}

TEST_F(ParaYearTest, GunUnitsAreReadPickedAndSaved)
{
    dm->OrgFuncType = 10;
    ServeSql("from Info_Unit a", Json::array({{{"OrgID", "O1"}, {"fUnitID", "3"}, {"fUnitName", "射击队"}},
                                              {{"OrgID", "O1"}, {"fUnitID", "4"}, {"fUnitName", "体校"}}}));
    ServeSql("from Info_Gun_Unit",
             Json::array(
                 {{{"UnitFullName", "市射击队"}, {"Telephone", "0571-1"}, {"GunCounts", "12"}, {"remark", "a@b.c"}}}));
    Serve("APP_Gun_Set_UnitInfo", Json::array());
    // This mode opens the gun page directly. The first unit is picked without a click, which gives
    // two reads: the list, then the record of unit "3".
    page->SetParaMode(2);
    page->ShowParaMode(nullptr);
    EXPECT_EQ(PageName(), "tabUnitGun");
    EXPECT_EQ(page->GunUnitID, "3");
    EXPECT_EQ(page->GunUnitName, "射击队");
    EXPECT_EQ(page->ListUnits->item(0)->data(ListDetailRole).toString(), "(3)");
    EXPECT_EQ(SqlSent(), QStringList({ParaReq::GunUnitListSql("O1", 22, QString()), ParaReq::GunUnitSql("O1", "3")}));
    EXPECT_EQ(page->GunEdit("edtUnitFullName")->text(), "市射击队");
    EXPECT_EQ(page->GunEdit("edtRemark")->text(), "a@b.c");
    // The record has no address, and the edit is simply empty.
    EXPECT_EQ(page->GunEdit("edtUnitAddress")->text(), "");
    EXPECT_FALSE(page->btnSaveUnitInfo->isEnabled());

    // A visit does not make the record ready; a change and leaving does.
    QLineEdit *address = page->GunEdit("edtUnitAddress");
    Focus(address);
    LeaveTo(page->GunEdit("edtName_Legal"));
    EXPECT_FALSE(page->btnSaveUnitInfo->isEnabled());
    Focus(address);
    TypeText(address, "解放路1号");
    // Typing alone does not enable the save; the change is taken up when the field is left.
    EXPECT_FALSE(page->btnSaveUnitInfo->isEnabled());
    LeaveTo(page->GunEdit("edtName_Legal"));
    EXPECT_TRUE(page->btnSaveUnitInfo->isEnabled());
    QTest::mouseClick(page->btnSaveUnitInfo, Qt::LeftButton);
    const auto saves = RequestsOf("APP_Gun_Set_UnitInfo");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].method, "GET");
    // The last part is twelve values joined by "|". Empty ones keep their place: the six between
    // the telephone and the count "12" are just bars, so a value is known only by its position.
    EXPECT_EQ(saves[0].suffixParts.mid(2),
              QStringList({"O1", "S1|FP1", "射击队", "市射击队||解放路1号|0571-1|||||||12|a@b.c"}));
    EXPECT_FALSE(page->btnSaveUnitInfo->isEnabled());
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").size() >= 2u);

    // A value holding "|" would shift the others: refused with a message.
    Focus(address);
    // One more bar would make thirteen values and move all those after the address by one.
    TypeText(address, "|2");
    LeaveTo(page->GunEdit("edtName_Legal"));
    QTest::mouseClick(page->btnSaveUnitInfo, Qt::LeftButton);
    EXPECT_EQ(RequestsOf("APP_Gun_Set_UnitInfo").size(), 1u);
    EXPECT_EQ(Messages().size(), 1);

    // A unit without a record shows empty edits; the pick sends nothing and disables the save.
    ServeSql("from Info_Gun_Unit", Json::array());
    QListWidget *list = page->ListUnits;
    // The refused address is still unsaved at this point. Picking another unit drops it and
    // neither posts nor asks.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(page->GunUnitName, "体校");
    EXPECT_EQ(page->GunEdit("edtUnitFullName")->text(), "");
    EXPECT_FALSE(page->btnSaveUnitInfo->isEnabled());
    EXPECT_EQ(RequestsOf("APP_Gun_Set_UnitInfo").size(), 1u);

    // A declaring-unit user sees the own unit only.
    dm->UserFlag = 20;
    dm->Unit = "射击队";
    // Cleared so that the first query below is the new list and not the one from opening the page.
    standIn->ClearRequests();
    page->btnParaUnitGunClick();
    // The list query now carries 20 and the user's own unit, where it had 22 and no unit at the
    // start. Only the first query is compared, as the read of a picked unit may follow.
    EXPECT_EQ(SqlSent().first(), ParaReq::GunUnitListSql("O1", 20, "射击队"));
}
