// The staff page's entry points, set-up by mode, dictionaries and staff list.
#include "StaffFixture.h"

#include "ListItemDelegate.h"

#include <QGridLayout>
#include <QLayout>
#include <functional>

namespace {

// Object names of a layout's widgets, in layout order, nested layouts included.
QStringList NamesIn(QLayout *layout)
{
    QStringList names;
    // Goes down into nested layouts only. A widget that has its own layout is listed by name and
    // its children are not, which is why a group shows up as a single entry.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // An unnamed widget adds nothing: its item has no layout either, so the second branch is
        // skipped too.
        if (item->widget() && !item->widget()->objectName().isEmpty())
            names << item->widget()->objectName();
        else if (item->layout())
            names << NamesIn(item->layout());
    }
    return names;
}

// The fields of a group (second column), in row order.
QStringList FieldsOf(QWidget *group)
{
    // The cast gives null when the group's layout is not a grid; the loop condition then ends at
    // once and the list stays empty.
    auto *grid = qobject_cast<QGridLayout *>(group->layout());
    QStringList names;
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        // A row with nothing in the second column falls back to the first, so a field placed there
        // is still counted. Rows whose widget has no object name are left out.
        QLayoutItem *item = grid->itemAtPosition(row, 1) ? grid->itemAtPosition(row, 1) : grid->itemAtPosition(row, 0);
        if (item && item->widget() && !item->widget()->objectName().isEmpty())
            names << item->widget()->objectName();
    }
    return names;
}

} // namespace

TEST_F(StaffPageTest, RecordPanelHoldsItsGroupsAndFieldsInOrder)
{
    // Both helpers join names in layout order, so moving a group or a field breaks the test just
    // as removing one does.
    EXPECT_EQ(NamesIn(page->plCoach_Info->layout()).join(' '),
              QStringLiteral("lbSchool Layout_Base Layout_CoachType Layout_CoachClass Layout_Coach Layout_Judge "
                             "Layout_UnitDeclare Layout_UserPass Layout_Impower Layout_Status plStaffSports "
                             "plUnitDeclare plStaffGames"));
    EXPECT_EQ(
        FieldsOf(page->Layout_Base).join(' '),
        QStringLiteral("edtName_Staff edtIDCard_Staff cmbUnit_Staff cmbSport_Staff edtAddress_Staff edtDept_Staff "
                       "edtDuty_Staff edtTele_Staff edtPostcode_Staff edtUnitTime edtDutyTime cmbDutyType "
                       "cmbDutyLevel chkIsForeign edtGender edtBirthday cmbNation2"));
    EXPECT_EQ(FieldsOf(page->Layout_Coach).join(' '),
              QStringLiteral("cmbPolitical cmbNation edtLocal edtMajor cmbEducation edtDegree edtGraduateSchool "
                             "edtGraduateTime edtTeacherAge cmbProfessional edtProfessionalTime edtEmail edtRemark"));
    EXPECT_EQ(FieldsOf(page->Layout_Judge).join(' '),
              QStringLiteral("edtJudgeCardNo edtJudgeCardDate edtJudgeOrg edtHeight edtWeight edtShirtSize "
                             "edtPantsSize edtShoeSize edtEmail2 edtRemark2"));
    EXPECT_EQ(FieldsOf(page->Layout_Impower).join(' '),
              QStringLiteral("edtStartTime_Impower edtEndTime_Impower cmbStaff_GroupNo"));
    // After construction: the coach-only import list, an empty window, mode 0 and read-only.
    EXPECT_EQ(page->StaffTypeCodes, QStringList{QStringLiteral("23")});
    EXPECT_EQ(page->cmbStaffType->itemText(0), QStringLiteral("教练"));
    // No setter has run yet, so the type is still -1, which is no staff type, and the set-up is
    // still due.
    EXPECT_EQ(page->StaffType, -1);
    EXPECT_TRUE(page->NeedsSetup);
    EXPECT_TRUE(page->edtName_Staff->isReadOnly());
}

TEST_F(StaffPageTest, SettersDecideWhatActivationDoes)
{
    // The login belongs to a school from the start, so the table can show which setters take the
    // school over and which leave SchoolID empty.
    dm->UserFlag = 30;
    dm->SchoolID = QStringLiteral("SC1");
    dm->SchoolName = QStringLiteral("演示体校");
    ServeStaff(Json::array({ListRow("P1", "张三")}), {{"P1", {{"staffid", "P1"}, {"name", "张三"}}}});
    TFrmStaff &p = *page;
    const struct
    {
        // Printed with each failure, since all the cases share the same expectations.
        const char *what;
        std::function<void()> set;
        QWidget *tab;
        // Whether activation itself asks for the staff list, without a press of the query button.
        bool queries;
        // Whether activation leaves the page adding a new record; compared with AddingRecord.
        bool blankRecord;
        // The SchoolID expected right after the setter, before activation.
        QString school;
    } cases[] = {
        {"mode 1", [&] { p.SetStaffModeEditable(30, "S1", 23, 1, QString(), true); }, p.tbEntry, false, false, {}},
        {"mode 21", [&] { p.SetStaffModeEditable(30, "S1", 23, 21, QString(), true); }, p.tbEntry, false, true, {}},
        {"mode 22", [&] { p.SetStaffModeEditable(30, "S1", 27, 22, QString(), true); }, p.tbEntry, false, true, {}},
        {"mode 23",
         [&] { p.SetStaffModeEditable(30, "S1", 27, 23, QString(), false); },
         p.tbResume_Judge,
         true,
         false,
         {}},
        {"mode 3 with a school", [&] { p.SetStaffModeEditable(30, "S1", 23, 3, QString(), true); }, p.tbEntry, false,
         false, QStringLiteral("SC1")},
        {"mode 0, school users", [&] { p.SetStaffModeEditable(30, "S1", 30, 0, QString(), false); }, p.tbEntry, false,
         false, QStringLiteral("SC1")},
        {"approval, query at once",
         [&] { p.SetStaffModeApproval(30, "S1", 23, 1, QString(), false, false, -2); },
         p.tbEntry,
         true,
         false,
         {}},
        {"approval, wait for the user",
         [&] { p.SetStaffModeApproval(30, "S1", 23, 1, QString(), false, false, 5); },
         p.tbEntry,
         false,
         false,
         {}},
        {"plain setter keeps no school", [&] { p.SetStaffMode(30, "S1", 23, 3); }, p.tbEntry, false, false, {}},
    };
    // One page runs through all the cases, so each setter must also undo what the last one left.
    // The first approval case, for example, expects an empty SchoolID right after a case that set
    // SC1, and mode 23 must end the blank record that mode 22 opened.
    for (const auto &c : cases) {
        c.set();
        EXPECT_EQ(p.SchoolID, c.school) << c.what;
        // Cleared between setter and activation, so that only requests sent by the activation are
        // counted.
        standIn->ClearRequests();
        p.ActivateStaffForm(nullptr);
        const auto lists = RequestsOf(QStringLiteral("Interface_Staff_Function"));
        // List and record requests go through the same interface; functype "0" marks the list.
        const bool listed = std::any_of(lists.begin(), lists.end(), [](const RecordedRequest &r) {
            return r.decoded.value("functype", "") == "0";
        });
        EXPECT_EQ(listed, c.queries) << c.what;
        EXPECT_EQ(p.TabStaffInfo->currentWidget(), c.tab) << c.what;
        EXPECT_EQ(p.AddingRecord, c.blankRecord) << c.what;
        // The first activation after a setter uses up the pending set-up; the block after this
        // loop relies on that.
        EXPECT_FALSE(p.NeedsSetup) << c.what;
    }

    // Shown again without a setter: no dictionaries; a blank page opens a new blank record, over
    // what was typed into the last one once the user lets it go.
    p.SetStaffModeEditable(30, "S1", 23, 21, QString(), true);
    // This activation does the set-up and opens the first blank record, so the next one finds
    // nothing left to prepare.
    p.ActivateStaffForm(nullptr);
    p.edtName_Staff->setText(QStringLiteral("半填"));
    standIn->ClearRequests();
    // The reply must be queued beforehand, because the question about the half-typed record is
    // asked inside the activation.
    dialogs->answers = {6};
    p.ActivateStaffForm(nullptr);
    // No request of any kind, so neither the dictionaries nor the list are loaded again.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(p.AddingRecord);
    EXPECT_TRUE(p.edtName_Staff->text().isEmpty());
}

TEST_F(StaffPageTest, GameAndSchoolSettersAfterTheModeSetter)
{
    // Set too early on purpose: the mode setter resets GameID to 0, so a game has to be set after
    // it, as the second call shows.
    page->SetStaffGame(77);
    page->SetStaffModeEditable(22, "S1", 26, 9, QString(), false);
    EXPECT_EQ(page->GameID, 0);
    page->SetStaffGame(77);
    EXPECT_EQ(page->GameID, 77);

    standIn->OnSql(QStringLiteral("Counts"),
                   StandInReply::Rows(Json::array({{{"GroupName", "篮球"}, {"Counts", "2"}}})));
    page->SetStaffModeEditable(22, "S1", 23, 3, QString(), false);
    EXPECT_TRUE(page->SchoolID.isEmpty());
    standIn->ClearRequests();
    // Takes effect at once, without an activation: three SQL queries go out and the coach tree is
    // rebuilt with the school's name at its root.
    page->SetStaffSchool(QStringLiteral("SC9"), QStringLiteral("九中"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Open_Sql")).size(), 3u);
    EXPECT_EQ(page->treeCoachs->topLevelItem(0)->text(0), QStringLiteral("九中"));
    EXPECT_EQ(page->CoachTreeLeafLevel, 3);
    standIn->ClearRequests();
    // An empty school is ignored: nothing is sent and the tree still shows 九中.
    page->SetStaffSchool(QString(), QString());
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(page->treeCoachs->topLevelItem(0)->text(0), QStringLiteral("九中"));
}

TEST_F(StaffPageTest, WindowLayoutByModeStaffTypeAndLogin)
{
    dm->SchoolID = QStringLiteral("SC1");
    dm->SchoolName = QStringLiteral("演示体校");
    // The visible names are collected in the order of this list and then joined, so the expected
    // texts below must name the groups in the same order.
    const QStringList groupNames{"Layout_CoachType",   "Layout_CoachClass", "Layout_Coach",   "Layout_Judge",
                                 "Layout_UnitDeclare", "Layout_UserPass",   "Layout_Impower", "Layout_Status",
                                 "plStaffSports",      "plUnitDeclare",     "plStaffGames"};
    // The same holds for these single widgets: their order here, not their place on the page,
    // gives the order in the expected text.
    const QStringList widgetNames{"lbUnit",       "cmbSport",      "cmbSport_Staff", "chkOnlyApprove", "chkIsForeign",
                                  "cmbUserPower", "edtDuty_Staff", "cmbNation2",     "plLeft_Coach",   "plImage"};
    const struct
    {
        // Mode and staff type go to the setter; the login's flag, power and the organisation's
        // function type are set on dm. One value can decide a panel: the two rows for mode 0, type
        // 23 differ only in function type 10 or 6, and plStaffSports is shown only for 6.
        int mode, staffType, userFlag, userPower, funcType;
        // Set in one row only. Compared with the other mode 3 row, that one shows plImage in place
        // of plLeft_Coach, and its title says 管理, not 查询; the two rows differ in login and power
        // as well.
        bool schoolCoach;
        // The groups that must not be hidden; the ones left out are thereby expected to be hidden.
        const char *groups;
        const char *shown; // of widgetNames
        const char *title;
    } cases[] = {
        {0, 22, 22, 9, 1, false, "Layout_UserPass Layout_Impower Layout_Status plStaffSports plStaffGames",
         "lbUnit cmbSport_Staff chkOnlyApprove cmbUserPower edtDuty_Staff plImage", "机构管理用户资料管理"},
        {0, 23, 22, 9, 10, false, "Layout_UserPass Layout_Impower Layout_Status",
         "lbUnit cmbSport cmbSport_Staff chkOnlyApprove cmbUserPower edtDuty_Staff plImage", "教练用户资料管理"},
        {0, 23, 22, 9, 6, false, "Layout_UserPass Layout_Impower Layout_Status plStaffSports",
         "lbUnit cmbSport cmbSport_Staff chkOnlyApprove cmbUserPower edtDuty_Staff plImage", "教练用户资料管理"},
        {0, 20, 22, 5, 1, false,
         "Layout_UnitDeclare Layout_UserPass Layout_Impower Layout_Status plStaffSports plUnitDeclare",
         "lbUnit chkOnlyApprove cmbUserPower edtDuty_Staff plImage", "申报用户资料管理"},
        {0, 30, 30, 9, 6, false, "Layout_UserPass Layout_Impower Layout_Status plStaffSports",
         "lbUnit chkOnlyApprove cmbUserPower edtDuty_Staff plImage", "演示体校用户资料查询"},
        {1, 23, 22, 9, 1, false, "Layout_CoachType Layout_Coach Layout_Status",
         "lbUnit cmbSport cmbSport_Staff chkIsForeign edtDuty_Staff plImage", "教练员注册管理"},
        {2, 27, 22, 9, 1, false, "Layout_CoachClass Layout_Judge Layout_Status",
         "lbUnit cmbSport cmbSport_Staff chkIsForeign cmbNation2 plImage", "裁判员注册管理"},
        {3, 23, 23, 0, 6, true, "Layout_CoachClass Layout_Coach Layout_Status",
         "cmbSport cmbSport_Staff chkOnlyApprove chkIsForeign edtDuty_Staff plImage", "演示体校教练员资料管理"},
        {3, 23, 30, 9, 6, false, "Layout_CoachClass Layout_Coach Layout_Status",
         "cmbSport cmbSport_Staff chkOnlyApprove chkIsForeign edtDuty_Staff plLeft_Coach", "演示体校教练员资料查询"},
        {4, 32, 30, 9, 6, false, "Layout_Status", "edtDuty_Staff plImage", "体校文化教师资料管理"},
        {9, 26, 22, 9, 1, false, "Layout_Status", "lbUnit cmbSport cmbSport_Staff chkIsForeign edtDuty_Staff plImage",
         "参赛工作人员名单管理"},
        {23, 27, 22, 9, 1, false, "Layout_CoachClass Layout_Judge Layout_Status",
         "lbUnit cmbSport cmbSport_Staff chkIsForeign cmbNation2 plImage", "裁判员执裁简历管理"},
    };
    // The cases run on one page without a reset, so a widget hidden for one mode must be shown
    // again when a later one needs it.
    for (const auto &c : cases) {
        const QString what = QStringLiteral("mode %1 type %2 login %3/%4 function %5")
                                 .arg(c.mode)
                                 .arg(c.staffType)
                                 .arg(c.userFlag)
                                 .arg(c.userPower)
                                 .arg(c.funcType);
        // The login values have to be in place before the setter and the activation, which work
        // out the layout from them.
        dm->UserFlag = c.userFlag;
        dm->UserPower = c.userPower;
        dm->OrgFuncType = c.funcType;
        dm->IsSchoolCoach = c.schoolCoach;
        page->SetStaffModeEditable(c.userFlag, "S1", c.staffType, c.mode, QString(), false);
        page->ActivateStaffForm(nullptr);
        QStringList groups, shown;
        // isHidden tells whether the widget itself was hidden, while isVisible would also be false
        // for every widget on a tab or window that isn't showing. Each name must be an object name
        // on the page, because the result of findChild is used directly.
        for (const QString &name : groupNames)
            if (!page->findChild<QWidget *>(name)->isHidden())
                groups << name;
        for (const QString &name : widgetNames)
            if (!page->findChild<QWidget *>(name)->isHidden())
                shown << name;
        EXPECT_EQ(groups.join(' '), QString::fromUtf8(c.groups)) << what.toStdString();
        EXPECT_EQ(shown.join(' '), QString::fromUtf8(c.shown)) << what.toStdString();
        EXPECT_EQ(page->lbFormTitle->text(), QString::fromUtf8(c.title)) << what.toStdString();
    }
    // Still in the state of the last case, a judge type, so the caption speaks of judges.
    EXPECT_EQ(page->lbCoachClass->text(), QStringLiteral("裁判等级"));
}

TEST_F(StaffPageTest, PhotoTitlesAreAskedOncePerStaffType)
{
    // Two titles with different heights, so that a mix-up between the title list and the height
    // list would show.
    Serve("APP_Get_Athlete_PhotoTitles",
          Json::array({{{"phototitle", "证件照"}, {"photoid", "1"}, {"width", "120"}, {"height", "160"}},
                       {{"phototitle", "证书"}, {"photoid", "2"}, {"width", "600"}, {"height", "800"}}}));
    page->SetStaffModeEditable(22, "S1", 23, 1, QString(), false);
    page->ActivateStaffForm(nullptr);
    // The mode changes but the staff type stays 23, so this set-up must reuse the titles already
    // loaded.
    page->SetStaffModeEditable(22, "S1", 23, 3, QString(), false);
    page->ActivateStaffForm(nullptr);
    page->SetStaffModeEditable(22, "S1", 27, 2, QString(), false);
    page->ActivateStaffForm(nullptr);
    const auto asked = RequestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles"));
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(asked.size(), 2u);
    // The last segment is the staff type plus 20: 23 gives 43 and 27 gives 47.
    EXPECT_EQ(UrlPartOf(asked[0]), QStringLiteral("O1/43"));
    EXPECT_EQ(UrlPartOf(asked[1]), QStringLiteral("O1/47"));
    // The second load replaces the first; appended titles would make it four.
    EXPECT_EQ(page->cmbPhotoTitles->count(), 2);
    EXPECT_EQ(page->cmbPhotoTitles->currentIndex(), -1);
    // Runs parallel to the titles: the height at an index belongs to the title at the same index.
    EXPECT_EQ(page->PhotoHeights, (QStringList{"160", "800"}));
    // Remembers which staff type the loaded titles belong to; this is what the next set-up is
    // measured against.
    EXPECT_EQ(page->PhotoTitlesStaffType, 27);
}

namespace {

struct Call
{
    QString interfaceName;
    bool central;
    QString urlPart;
};

} // namespace

// Dictionaries come from the organisation server and the central host; here they are two stand-ins.
class StaffDictionaryTest : public StaffPageTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below use the dm and standIn it prepares.
        StaffPageTest::SetUp();
        ASSERT_TRUE(central.Start());
        dm->ServerPort = central.Port();
        dm->ServerPortText = standIn->PortText();
    }

    std::vector<Call> Calls() const
    {
        // The organisation's requests come first and the central ones after them. Order is kept
        // within each server, but the list says nothing about how the two were interleaved.
        std::vector<Call> calls;
        for (const auto &r : standIn->Requests())
            calls.push_back({r.interfaceName, false, UrlPartOf(r)});
        for (const auto &r : central.Requests())
            calls.push_back({r.interfaceName, true, UrlPartOf(r)});
        return calls;
    }

    // One line per call, so a failed comparison reads as a diff. The space after the name stays
    // even when the URL part is empty, which is why some expected lines end in a blank.
    static QString Describe(const std::vector<Call> &calls)
    {
        QStringList lines;
        for (const Call &c : calls)
            lines << c.interfaceName + (c.central ? QStringLiteral("@central ") : QStringLiteral(" ")) + c.urlPart;
        return lines.join('\n');
    }

    ServiceStandIn central{TestSignKey, TestEncryptKey};
};

TEST_F(StaffDictionaryTest, CoachRegistrationLoadsUnitsSportsAndRecordLists)
{
    Serve("APP_Get_Coach_Delegation_Enroll", Json::array({{{"delegationname", "一中"}}}));
    Serve("APP_Get_Coach_SportsList_Enroll", Json::array({{{"sportname", "篮球"}}, {{"sportname", "足球"}}}));
    central.On(QStringLiteral("APP_Get_CoachClass_List"),
               StandInReply::Rows(Json::array({{{"coachclass", "国家级"}}, {{"coachclass", "一级"}}})));
    central.On(QStringLiteral("APP_Get_Nationality_List"),
               StandInReply::Rows(Json::array({{{"nationality", "汉族"}}})));
    // Login 20 is the contrast to the organisation login 22 further down: only here is a lone unit
    // picked in the top bar.
    dm->UserFlag = 20;
    page->SetStaffModeEditable(20, "S1", 23, 1, QString(), false);
    page->ActivateStaffForm(nullptr);
    // The exact list also proves that nothing else is asked. The delegation call ends in a slash
    // because its second value is empty.
    EXPECT_EQ(Describe(Calls()), QStringLiteral("APP_Get_Coach_Delegation_Enroll O1/\n"
                                                "APP_Get_Coach_SportsList_Enroll O1/S1\n"
                                                "APP_Get_Athlete_PhotoTitles O1/43\n"
                                                "APP_Get_Nationality_List@central \n"
                                                "APP_Get_Politics_List@central \n"
                                                "APP_Get_Education_List@central \n"
                                                "APP_Get_Degree_List@central \n"
                                                "APP_Get_Professional_List@central O1\n"
                                                "APP_Get_DutyType_List@central O1\n"
                                                "APP_Get_DutyLevel_List@central O1\n"
                                                "APP_Get_CoachType_List@central \n"
                                                "APP_Get_CoachClass_List@central 0"));
    // One unit preselects the top-bar filter, never the record's unit.
    EXPECT_EQ(page->cmbUnit->currentText(), QStringLiteral("一中"));
    EXPECT_EQ(page->cmbUnit_Staff->currentIndex(), -1);
    // Two sports were served, so there is no single choice to preselect.
    EXPECT_EQ(page->cmbSport->currentIndex(), -1);
    EXPECT_EQ(page->cmbSport_Staff->count(), 2);
    EXPECT_EQ(page->cmbCoachClass->count(), 2);
    EXPECT_EQ(page->cmbNation2->itemText(0), QStringLiteral("汉族"));
    // The failures of the calls without rules are said once.
    EXPECT_EQ(dialogs->messages.size(), 1);

    // An organisation user never gets the one unit preselected; mode 21 fills only the record's units.
    dm->UserFlag = 22;
    page->SetStaffModeEditable(22, "S1", 23, 2, QString(), false);
    page->ActivateStaffForm(nullptr);
    // Still one entry after a second load: the list is refilled, not added to.
    EXPECT_EQ(page->cmbUnit->count(), 1);
    EXPECT_EQ(page->cmbUnit->currentIndex(), -1);
    page->SetStaffModeEditable(22, "S1", 23, 21, QString(), true);
    page->ActivateStaffForm(nullptr);
    // Mode 21 leaves the top-bar unit list empty, and what the earlier mode had put there is gone.
    EXPECT_EQ(page->cmbUnit->count(), 0);
    EXPECT_EQ(page->cmbUnit_Staff->currentIndex(), 0); // the blank record takes the only unit
}

TEST_F(StaffDictionaryTest, UserAccountsLoadRightsListsButNoRecordLists)
{
    Serve("APP_Get_UserPower_List", Json::array({{{"userpower", "管理员"}}, {{"userpower", "资料员"}}}));
    // User accounts need the games for their rights, and these come by SQL, not from a named
    // interface.
    standIn->OnSql(QStringLiteral("Info_Games"),
                   StandInReply::Rows(Json::array({{{"GameID", "12"}, {"GameName", "市运会"}}})));
    Serve("APP_Get_Delegation_Enroll", Json::array({{{"delegationname", "一中"}}}));
    page->SetStaffModeEditable(22, "S1", 24, 0, QString(), false);
    page->ActivateStaffForm(nullptr);
    const auto calls = Calls();
    // No line carries @central: the lists for nationality, education and the like are not asked
    // for user accounts. The photo titles follow the same sum as elsewhere, 24 + 20 = 44.
    EXPECT_EQ(Describe(calls), QStringLiteral("APP_Get_UserPower_List 24/O1\n"
                                              "APP_Open_Sql \n"
                                              "APP_Get_Delegation_Enroll O1/0/S1/9\n"
                                              "APP_Get_SportsList_Enroll O1/0/S1\n"
                                              "APP_Get_SportsList O1/0/0\n"
                                              "APP_Get_Athlete_PhotoTitles O1/44"));
    const auto sql = RequestsOf(QStringLiteral("APP_Open_Sql"));
    ASSERT_EQ(sql.size(), 1u);
    // Compared to the letter, the doubled blanks included.
    EXPECT_EQ(sql[0].sql, QStringLiteral("  select GameID,GameName from Info_Games  where OrgID='O1'  and "
                                         "ResultStatus>0  and GameType<48 "));
    // Name and id share one item text, joined by a bar, so the id can be read back from the
    // choice.
    EXPECT_EQ(page->cmbStaffGame->itemText(0), QStringLiteral("市运会|12"));
    EXPECT_EQ(page->cmbUserPower_Staff->count(), 2);
    EXPECT_EQ(page->cmbUnit->currentIndex(), -1); // login type 22

    // A school's own user powers.
    standIn->ClearRequests();
    dm->UserFlag = 30;
    dm->SchoolID = QStringLiteral("SC1");
    page->SetStaffModeEditable(30, "S1", 30, 0, QString(), false);
    page->ActivateStaffForm(nullptr);
    // A school login asks the school's own interface, with organisation and school in the URL, and
    // the delegation list is not asked at all.
    EXPECT_EQ(UrlPartOf(RequestsOf(QStringLiteral("APP_School_Get_UserPower_List")).at(0)), QStringLiteral("O1/SC1"));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Delegation_Enroll")).empty());
}

TEST_F(StaffPageTest, ListRequestRowsAndCount)
{
    dm->UserFlag = 30;
    Serve("APP_Get_SportsList_Enroll", Json::array({{{"sportname", "篮球"}}, {{"sportname", "足球"}}}));
    // Two rows but only one record below: after a query just the first row is opened, so P2's
    // record is never needed.
    Json rows = Json::array({ListRow("P1", "张三"), ListRow("P2", "李四")});
    ServeStaff(rows, {{"P1", {{"staffid", "P1"}, {"name", "张三"}, {"stafftype", "23"}}}});
    // The blanks around the extra condition are deliberate: they must arrive unchanged in front of
    // the condition the page adds.
    page->SetStaffModeEditable(30, "S1", 23, 3, QStringLiteral(" x=1 "), false);
    page->ActivateStaffForm(nullptr);
    // A unit still chosen from another context is not sent: the unit filter is hidden in mode 3.
    page->cmbUnit->addItem(QStringLiteral("旧单位"));
    page->cmbUnit->setCurrentIndex(0);
    // Index 1 is 足球, the second sport served; the body must carry its name, not its index.
    page->cmbSport->setCurrentIndex(1);
    page->chkOnlyApprove->setChecked(true);
    standIn->ClearRequests();
    // A real click also checks that the button is connected; the failure part below calls the
    // handler directly.
    QTest::mouseClick(page->btnQuery, Qt::LeftButton);
    const auto sent = RequestsOf(QStringLiteral("Interface_Staff_Function"));
    // The list request comes first, then the one for the first row's record.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mode, 2); // encrypted and signed
    // The ticked box adds " and Status=2 " behind the setter's " x=1 ", which makes the doubled
    // blank, while status itself stays "-1". No unit key appears although the unit box has a
    // choice.
    EXPECT_EQ(DumpJsonText(sent[0].decoded),
              QStringLiteral(R"({"functype":"0","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP1",)"
                             R"("stafftype":"23","status":"-1","gameid":"0","workmmode":"1","sport":"足球",)"
                             R"("addon":" x=1  and Status=2 "})"));
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("共有：2 人"));
    // The delegate is checked by its real type, and the assert stops the test before a null
    // pointer is used.
    auto *look = qobject_cast<ListItemDelegate *>(page->ListAthletes->itemDelegate());
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->ButtonVisible());
    EXPECT_TRUE(look->ButtonCaption(page->StaffListModel->index(0)).isEmpty());
    const QModelIndex first = page->StaffListModel->index(0);
    // The status code of the row is shown as a word behind the name; the second line's text sits
    // under its own role.
    EXPECT_EQ(first.data().toString(), QStringLiteral("张三\t已审核"));
    EXPECT_EQ(first.data(ListDetailRole).toString(), QStringLiteral("一中\t篮球\t1980-01-01"));
    // The first row's record is shown.
    EXPECT_EQ(sent[1].decoded.value("staffid", ""), "P1");
    EXPECT_EQ(page->CurrentStaffID, QStringLiteral("P1"));
    // No photo titles are served in this test, so the type stays -1 and no list counts as loaded.
    EXPECT_EQ(page->PhotoTitlesStaffType, -1);

    // A failure empties the list and the count line and says why.
    standIn->On(QStringLiteral("Interface_Staff_Function"), StandInReply::Code(-7, QStringLiteral("服务忙")));
    // The earlier rule is replaced by a failing one, so the rows of the good query must be cleared
    // and not left standing as if current.
    page->btnQueryClick(nullptr);
    EXPECT_EQ(page->StaffListModel->rowCount(), 0);
    EXPECT_TRUE(page->lbAthleteCounts->text().isEmpty());
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("服务忙"));
}

TEST_F(StaffPageTest, ListGuardsAndPagesWithoutAList)
{
    const struct
    {
        int mode, staffType, userFlag;
        // Null means the query ends without a word, as on the blank-record pages, which have no
        // list to fill.
        const char *message;
    } cases[] = {
        {1, 0, 20, "查询类别不明确，不能查询！\n\n请从有效的功能入口进入！"},
        {1, 23, 22, "请先选择单位或项目！"},
        {21, 23, 22, nullptr},
        {22, 27, 22, nullptr},
    };
    for (const auto &c : cases) {
        dm->UserFlag = c.userFlag;
        page->SetStaffModeEditable(c.userFlag, "S1", c.staffType, c.mode, QString(), true);
        page->ActivateStaffForm(nullptr);
        // Both filters are emptied after activation, so that a choice made by the set-up can't
        // satisfy the check for a unit or a sport.
        page->cmbUnit->setCurrentIndex(-1);
        page->cmbSport->setCurrentIndex(-1);
        // Activation may itself send requests and raise messages, so both records are cleared just
        // before the query.
        dialogs->messages.clear();
        standIn->ClearRequests();
        page->btnQueryClick(nullptr);
        EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Staff_Function")).empty()) << c.mode;
        // The whole message list is compared, so an extra message fails as well. With staff type 0
        // only the type is complained about, although unit and sport are empty too.
        EXPECT_EQ(dialogs->messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.mode;
    }
}

TEST_F(StaffPageTest, TheStaffListStaysResponsiveWithTenThousandRows)
{
    // The ids run from P0 to P9999, and no records are served with them; the test is about the
    // list alone.
    Json rows = Json::array();
    for (int i = 0; i < 10000; ++i)
        rows.push_back(ListRow(("P" + std::to_string(i)).c_str(), "某人"));
    ServeStaff(rows, {});
    // Mode 4 asks for no unit or sport before it queries, so the list can be fetched with the
    // filters untouched.
    page->SetStaffModeEditable(20, "S1", 32, 4, QString(), false);
    page->ActivateStaffForm(nullptr);
    // The stand-in encrypts the whole reply; give a loaded machine time for it.
    dm->InterfaceFunc->TimeoutMs = 60000;
    page->btnQueryClick(nullptr);
    EXPECT_EQ(page->StaffListModel->rowCount(), 10000);
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("共有：10000 人"));
    // The last row shows that the data reaches to the end of the list. Here the detail has two
    // parts, without the sport that mode 3 shows between them.
    EXPECT_EQ(page->StaffListModel->index(9999).data(ListDetailRole).toString(), QStringLiteral("体校\t1980-01-01"));
}
