// One staff record: display, buttons, rights panels, save and registration, approval, deletion.
#include "StaffFixture.h"

#include "AppSettings.h"
#include "EntryValues.h"
#include "Frame_ImageProcess.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "ShownEntries.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include <QItemSelectionModel>
#include <QLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Builds one complete detail reply with each value as text, numbers included, because the tests
// overwrite single keys with text too. It describes a coach, type 23, in unit 一中. The flags that
// bring up buttons (enablemodify, enableapprove, enabletake and the like) and the judge's own
// fields are left out, so a test that needs them has to add them itself.
Json CoachRecord(const char *id, const char *unit = "一中")
{
    return {{"staffid", id},
            {"name", "张三"},
            {"idcard", "110101198001010011"},
            {"address", "北京路"},
            {"department", "训练科"},
            {"duty", "主教练"},
            {"mobile", "13900000000"},
            {"postalcode", "100000"},
            {"stafftype", "23"},
            {"unit", unit},
            {"sport", "篮球"},
            {"unitdeclare", "二队"},
            {"userpower", "3"},
            {"userpowertext", "教练"},
            {"userid", "U77"},
            {"unittime", "2001-09"},
            {"dutytime", "2005-03"},
            {"dutytype", "专技"},
            {"dutylevel", "十级"},
            {"gender", "男"},
            {"birthday", "1980-01-01"},
            {"isforeign", "0"},
            {"coachtypeint", "3"},
            {"enrollstatus", "已注册"},
            {"approvestatus", "已审核"},
            {"status", "正常"},
            {"schoolname", "体校"},
            {"useridpass", "账号:zs "},
            {"photostatus", ""},
            {"nation", "汉族"},
            {"politics", "党员"},
            {"education", "本科"},
            {"degree", "学士"},
            {"professional", "高级教练"},
            {"professionaltime", "2010-01"},
            {"graduatetime", "2002-07"},
            {"teacherage", "2003-01"},
            {"local", "江苏"},
            {"major", "体育"},
            {"school", "体院"},
            {"email", "a@b.c"},
            {"remark", "无"},
            {"coachclass", "国家级"}};
}

} // namespace

// Fixture for the tests of a single record. A test calls Open first, which sets the mode and the
// combo items and then forgets the traffic so far. List then serves the replies, runs the query
// and leaves the first record shown. Details and the dialog and request recorders tell what the
// page did after that. Replies have to be in place before the call that asks for them.
class StaffRecordTest : public StaffPageTest
{
protected:
    // Opens the page in a mode and gives the record combos their items.
    void Open(int mode, int staffType, bool addAllowed = true, int userFlag = 20)
    {
        dm->UserFlag = userFlag;
        page->SetStaffModeEditable(userFlag, "S1", staffType, mode, QString(), addAllowed);
        page->ActivateStaffForm(nullptr);
        page->cmbUnit_Staff->addItems({"一中", "二中"});
        page->cmbSport_Staff->addItems({"篮球", "足球"});
        page->cmbCoachType->addItems({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"});
        page->cmbUserPower_Staff->addItems({"教练", "管理员"});
        page->cmbNation2->addItems({"汉族", "回族"});
        // Qt selects the first item by itself when items go into an empty combo. The selections
        // are taken back so that an entry counts as unchosen until a record or a test sets it; the
        // checks for a missing unit, sport, coach type or right depend on that.
        page->cmbUnit_Staff->setCurrentIndex(-1);
        page->cmbSport_Staff->setCurrentIndex(-1);
        page->cmbCoachType->setCurrentIndex(-1);
        page->cmbUserPower_Staff->setCurrentIndex(-1);
        // Opening the page may ask the server for things of its own. Forgetting that here lets a
        // test compare the whole message list, or expect a request count of 0, without allowing
        // for the set-up.
        dialogs->messages.clear();
        standIn->ClearRequests();
    }

    // Lists these rows and shows the first one's record.
    void List(std::map<std::string, Json> records)
    {
        Json rows = Json::array();
        // The map hands out its records sorted by ID, not in the order a test wrote them, so the
        // row of the lowest ID comes first and its record is the one shown. The row's name 某人
        // differs from the record's 张三, which tells the list's text from the entry's.
        for (const auto &[id, record] : records)
            rows.push_back(ListRow(id.c_str(), "某人"));
        // Both kinds of reply have to be ready before the query, since the click below reads the
        // list and goes straight on to its first record.
        ServeStaff(rows, records);
        page->btnQueryClick(nullptr);
    }

    std::vector<RecordedRequest> Details() const
    {
        std::vector<RecordedRequest> out;
        // The list and the single record are asked for through the same interface, and functype
        // tells them apart: "0" is the list, another value is a record. A query that shows its
        // first person therefore counts as one here, not two.
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Staff_Function")))
            if (r.decoded.value("functype", "") != "0")
                out.push_back(r);
        return out;
    }

    // Moves the list's selection without the change handler.
    void SelectQuietly(int row)
    {
        // While the blocker lives the selection model sends no signals, so the page does not load
        // the newly chosen row and goes on showing the former person. Selection and shown record
        // can be made to disagree this way, as the deletion test needs.
        const QSignalBlocker blocker(page->ListAthletes->selectionModel());
        page->ListAthletes->setCurrentIndex(page->StaffListModel->index(row));
    }
};

TEST_F(StaffRecordTest, OneReplyFillsTheWholeJudgeEntry)
{
    // Mode 2 with type 27 is opened so that the judge fields are filled along with the common
    // ones, all out of a single reply.
    Open(2, 27);
    Json judge = CoachRecord("P1");
    // CoachRecord says 23. The type has to be replaced, or the reply would not be a judge's and
    // the type check at the end would fail.
    judge["stafftype"] = "27";
    judge["judgecardno"] = "J-1";
    judge["judgeorg"] = "体育局";
    judge["height"] = "180";
    judge["weight"] = "75";
    judge["judgecarddate"] = "2015-06";
    judge["shirtsize"] = "XL";
    judge["pantssize"] = "32号";
    judge["shoesize"] = "42码";
    List({{"P1", judge}});
    const auto details = Details();
    // Exactly one record request is expected: everything compared below has to come from this one
    // reply. The body is then compared as text, so the order of its keys counts as well as their
    // values.
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(DumpJsonText(details[0].decoded),
              QStringLiteral(R"({"functype":"2","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP1",)"
                             R"("staffid":"P1","entryflag":"0"})"));
    TFrmStaff &p = *page;
    // Some replies feed more than one widget: nation, email and remark each appear in two entries.
    // Others are put together. The status line joins enrollstatus and approvestatus as 已注册||已审核
    // and leaves out the record's status 正常. The saved-user line is useridpass with the photo
    // state added, where the empty photostatus reads as 无照片.
    const std::vector<std::pair<QString, QString>> shown = {
        {p.edtName_Staff->text(), "张三"},
        {p.edtIDCard_Staff->text(), "110101198001010011"},
        {p.edtAddress_Staff->text(), "北京路"},
        {p.edtDept_Staff->text(), "训练科"},
        {p.edtDuty_Staff->text(), "主教练"},
        {p.edtTele_Staff->text(), "13900000000"},
        {p.edtPostcode_Staff->text(), "100000"},
        {p.edtUnitTime->text(), "2001-09"},
        {p.edtDutyTime->text(), "2005-03"},
        {p.cmbDutyType->text(), "专技"},
        {p.cmbDutyLevel->text(), "十级"},
        {p.edtGender->text(), "男"},
        {p.edtBirthday->text(), "1980-01-01"},
        {p.cmbUnit_Staff->currentText(), "一中"},
        {p.cmbSport_Staff->currentText(), "篮球"},
        {p.cmbNation2->currentText(), "汉族"},
        {p.cmbNation->text(), "汉族"},
        {p.cmbPolitical->text(), "党员"},
        {p.cmbEducation->text(), "本科"},
        {p.edtDegree->text(), "学士"},
        {p.cmbProfessional->text(), "高级教练"},
        {p.edtProfessionalTime->text(), "2010-01"},
        {p.edtGraduateTime->text(), "2002-07"},
        {p.edtTeacherAge->text(), "2003-01"},
        {p.edtLocal->text(), "江苏"},
        {p.edtMajor->text(), "体育"},
        {p.edtGraduateSchool->text(), "体院"},
        {p.edtEmail->text(), "a@b.c"},
        {p.edtRemark->text(), "无"},
        {p.cmbCoachClass->text(), "国家级"},
        {p.edtJudgeCardNo->text(), "J-1"},
        {p.edtJudgeOrg->text(), "体育局"},
        {p.edtHeight->text(), "180"},
        {p.edtWeight->text(), "75"},
        {p.edtJudgeCardDate->text(), "2015-06"},
        {p.edtShirtSize->text(), "XL"},
        {p.edtPantsSize->text(), "32号"},
        {p.edtShoeSize->text(), "42码"},
        {p.edtEmail2->text(), "a@b.c"},
        {p.edtRemark2->text(), "无"},
        {p.lbStatus_Staff->text(), "已注册||已审核"},
        {p.lbSchool->text(), "体校"},
        {p.lbSavedUser->text(), "账号:zs 照片状态:无照片"},
        {p.lbPhotoStatus->text(), "尚未录入图片资料"},
        {p.CurrentStaffID, "P1"},
        {p.CurrentStaffName, "张三"},
        {p.CurrentSport, "篮球"},
        {p.CurrentUnit, "一中"},
        {p.CurrentUnitDeclare, "二队"},
        {p.CurrentUserID, "U77"},
        {p.CurrentUserPowerText, "教练"},
    };
    // The index goes into the failure output because a pair of texts alone does not tell which
    // entry was wrong.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].first, shown[i].second) << i;
    EXPECT_EQ(p.CurrentStaffType, 27);
    EXPECT_EQ(p.CurrentUserPower, 3);
    EXPECT_TRUE(p.edtPassword_Staff->isHidden());
    EXPECT_TRUE(p.edtName_Staff->isReadOnly());
    // The reply does hold coachtypeint 3, yet the combo stays without a choice for a judge.
    EXPECT_EQ(p.cmbCoachType->currentIndex(), -1); // not a coach record
    EXPECT_FALSE(p.edtPostcode_Staff->isEnabled());
}

TEST_F(StaffRecordTest, CombosStatusAndOddNumbersByRecord)
{
    // One row of the table: the mode to open, the keys to change in the standard record, the
    // rights of the logged-in user, and what the entry must show afterwards. For coachType the
    // value is a combo index, with -1 for no choice.
    struct Case
    {
        int mode;
        Json changes;
        int userPower;
        const char *unit;  // "-" hidden
        const char *sport; // "-" hidden
        int coachType;
        const char *status;
    };
    // The coach type counts from 1 and the combo from 0, so "3" gives index 2. "12" would give 11,
    // past the ten items, and ends on the last one, index 9. The unit 演示体校 is not among the
    // combo's items and must still be shown, while an empty unit hides the combo. The status line
    // follows the mode: two joined states in mode 3, the plain status in mode 0, nothing in mode
    // 4.
    const std::vector<Case> cases = {
        {3, {{"coachtypeint", "12"}}, 9, "一中", "篮球", 9, "已注册||已审核"},
        {3, {{"coachtypeint", "3"}}, 9, "一中", "篮球", 2, "已注册||已审核"},
        {0, {{"stafftype", "22"}}, 9, "一中", "篮球", -1, "正常"},
        {0, {{"stafftype", "20"}}, 5, "一中", "-", -1, "正常"},
        {0, {{"stafftype", "30"}, {"unit", "演示体校"}}, 9, "演示体校", "-", -1, "正常"},
        {0, {{"stafftype", "30"}, {"unit", ""}}, 9, "-", "-", -1, "正常"},
        {4, {{"stafftype", "32"}}, 9, "一中", "-", -1, ""},
        // Numbers that are not numbers read as empty; the record still shows.
        {3,
         {{"stafftype", "x"}, {"coachtypeint", "three"}, {"userpower", "9a"}, {"isforeign", "yes"}},
         9,
         "一中",
         "篮球",
         -1,
         "已注册||已审核"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        Open(c.mode, 23, true, 20);
        // The user's rights are set after opening and before listing, so they are in force when
        // the record is shown. The row with 5 in place of 9 is the one that lists a type 20 person
        // under lower rights.
        dm->UserPower = c.userPower;
        Json record = CoachRecord("P1");
        // The changes are laid over a fresh record in each pass, so a key changed for one row does
        // not carry over to the next.
        for (auto it = c.changes.begin(); it != c.changes.end(); ++it)
            record[it.key()] = it.value();
        List({{"P1", record}});
        TFrmStaff &p = *page;
        const QString unit = p.cmbUnit_Staff->isHidden() ? QStringLiteral("-") : p.cmbUnit_Staff->currentText();
        const QString sport = p.cmbSport_Staff->isHidden() ? QStringLiteral("-") : p.cmbSport_Staff->currentText();
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << i;
        EXPECT_EQ(sport, QString::fromUtf8(c.sport)) << i;
        EXPECT_EQ(p.cmbCoachType->currentIndex(), c.coachType) << i;
        EXPECT_EQ(p.lbStatus_Staff->text(), QString::fromUtf8(c.status)) << i;
        EXPECT_EQ(p.edtName_Staff->text(), QStringLiteral("张三")) << i;
    }
    // These look at what the last row of the table left behind. The type "x" falls back to 23, the
    // type the page was opened with. The right "9a" reads as 0 and not as 9, so a number followed
    // by other text is refused as a whole, and "yes" does not tick the foreign box.
    EXPECT_EQ(page->CurrentStaffType, 23);
    EXPECT_EQ(page->CurrentUserPower, 0);
    EXPECT_FALSE(page->chkIsForeign->isChecked());
    // In mode 0 the saved-user line gets no photo suffix.
    EXPECT_EQ(page->lbSavedUser->text(), QStringLiteral("账号:zs 照片状态:无照片"));
    Open(0, 23);
    // The same record as in mode 3 above, now without the added photo state: the text is
    // useridpass as it came, with its trailing space.
    List({{"P1", CoachRecord("P1")}});
    EXPECT_EQ(page->lbSavedUser->text(), QStringLiteral("账号:zs "));
    EXPECT_EQ(page->cmbUserPower_Staff->currentText(), QStringLiteral("教练"));
}

TEST_F(StaffRecordTest, RecordButtonsStandInTheirRow)
{
    // The shown record buttons in reading order, the bar laid out at the page's width.
    auto xs = [this] {
        // The page has not been shown here, so Qt would put the layout off and the buttons could
        // still have old positions. Activating the layout places them at once, before their
        // coordinates are read.
        page->plFunc_Athlete->layout()->activate();
        QList<QPushButton *> shown;
        // isHidden tells whether a button itself was hidden. isVisible would be false for every
        // one of them while the page is not on screen. The return button is left out because it
        // does not belong to the record's row.
        for (QPushButton *b : page->plFunc_Athlete->findChildren<QPushButton *>())
            if (!b->isHidden() && b != page->btnClose)
                shown << b;
        std::sort(shown.begin(), shown.end(), [](const QPushButton *a, const QPushButton *b) {
            // Sorting by y before x reads row by row, so the result keeps its meaning when the
            // buttons take more than one row.
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QStringList placed;
        for (const QPushButton *b : shown)
            placed << b->objectName();
        return placed.join(' ');
    };
    Json record = CoachRecord("P1");
    // Buttons follow these flags. An enableapprove of "2" brings both approval buttons, and the
    // undo flag "1" brings its button. "0" and an empty text both count as no, so no declare
    // button may appear in the expected row.
    record["enablemodify"] = "1";
    record["enableapprove"] = "2";
    record["enableapproveundo"] = "1";
    record["enabledeclare"] = "0";
    record["declareundo"] = "";
    Open(1, 23);
    List({{"P1", record}});
    EXPECT_EQ(xs(), QStringLiteral("btnModify_Staff btnFunc btnApproveOK btnApproveFail btnApproveUndo btnReport "
                                   "btnInitPassword"));
    EXPECT_FALSE(page->btnPhotoTake->isHidden());
    EXPECT_TRUE(page->CurrentEditable);

    // Mode 0 with a school: the unlink button stands 10 further; a judge record in mode 9 gets approval.
    Json user = CoachRecord("P2");
    user["enabletake"] = "1";
    Open(0, 20, true, 22);
    List({{"P2", user}});
    // The record has no enablemodify, yet in mode 0 the change button is there. The unlink button
    // comes from the schoolname 体校 that CoachRecord supplies.
    EXPECT_EQ(xs(), QStringLiteral("btnModify_Staff btnReport btnInitPassword btnSchoolCancel"));
    EXPECT_FALSE(page->btnPhotoTake->isHidden());
    Json judge = CoachRecord("P3");
    // The page is opened for type 26 while the record is a judge, type 27. Mode 9 must then go by
    // the record: approval is offered, but there is no change button and no password button.
    judge["stafftype"] = "27";
    judge["enableapprove"] = "1";
    Open(9, 26);
    List({{"P3", judge}});
    EXPECT_EQ(xs(), QStringLiteral("btnFunc btnApproveOK btnApproveFail btnReport"));
}

// A record with many buttons on a page as narrow as the record panel gets: the buttons wrap to
// another row, each whole, none over the return button or past the bar.
TEST_F(StaffRecordTest, RecordButtonsWrapOnANarrowPage)
{
    Json record = CoachRecord("P1");
    record["enablemodify"] = "1";
    record["enableapprove"] = "2";
    record["enableapproveundo"] = "1";
    Open(1, 23);
    // The page's layout as the main window shows it, on a window of its own here.
    page->LayoutForm->setParent(nullptr);
    // 1000 wide leaves too little room for the record's buttons in one row beside the return
    // button. The window is shown before the list is read, so the buttons are placed at the bar's
    // real width.
    page->LayoutForm->resize(1000, 700);
    page->LayoutForm->show();
    List({{"P1", record}});
    // Layout changes are posted as events in Qt. They have to be handled before the geometry is
    // read, or the loop would measure the bar as it was before the record came.
    QCoreApplication::processEvents();
    QWidget *bar = page->plFunc_Athlete;
    ASSERT_TRUE(bar->isVisible());
    const QList<QPushButton *> buttons = bar->findChildren<QPushButton *>();
    int shown = 0;
    for (QPushButton *b : buttons) {
        if (b->isHidden())
            continue;
        ++shown;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(bar->rect().contains(b->geometry())) << b->x() << "+" << b->width() << " " << bar->width();
        // A button may not be squeezed to make room: narrower than its minimum hint, its caption
        // would be cut off although the button still lay inside the bar.
        EXPECT_GE(b->width(), b->minimumSizeHint().width());
        if (b != page->btnClose) {
            EXPECT_FALSE(b->geometry().intersects(page->btnClose->geometry()));
        }
    }
    // Seven buttons of the record, the same as in the test before, and the return button. The
    // count keeps the loop from passing because a button was hidden instead of wrapped.
    EXPECT_EQ(shown, 8);
}

TEST_F(StaffRecordTest, RightsPanelsInModeZeroByTypeAndPower)
{
    // Each row gives the record's type and right and the organisation's function type, then
    // whether the sports and games panels show. Type 22 shows how the right decides: 1 opens
    // sports, 2 opens both and 9 neither. For type 30 the step lies between 6, which opens sports,
    // and 7, which opens nothing.
    const struct
    {
        int type, power, funcType;
        bool sports, games;
    } cases[] = {
        {23, 0, 1, true, false},  {20, 2, 1, true, false}, {20, 6, 10, false, false}, {24, 7, 1, true, false},
        {34, 9, 1, false, false}, {22, 1, 1, true, false}, {22, 2, 1, true, true},    {22, 9, 1, false, false},
        {27, 0, 1, true, true},   {30, 6, 6, true, false}, {30, 7, 6, false, false},
    };
    for (const auto &c : cases) {
        // The function type belongs to the organisation and not to the record, so it is set before
        // the page opens. The record's own two values follow as text, in the form the replies use.
        dm->OrgFuncType = c.funcType;
        Open(0, c.type);
        Json record = CoachRecord("P1");
        record["stafftype"] = std::to_string(c.type);
        record["userpower"] = std::to_string(c.power);
        List({{"P1", record}});
        EXPECT_EQ(!page->plStaffSports->isHidden(), c.sports) << c.type << "/" << c.power;
        EXPECT_EQ(!page->plStaffGames->isHidden(), c.games) << c.type << "/" << c.power;
    }
    // The same kind of coach that gets the sports panel in mode 0 must not get it in mode 3.
    Open(3, 23);
    List({{"P1", CoachRecord("P1")}});
    EXPECT_TRUE(page->plStaffSports->isHidden());
}

TEST_F(StaffRecordTest, CachesFollowUnitsTypesAndSports)
{
    // The three records come in an order that tells a kept list from a newly read one: two people
    // of 一中, whose replies hold different team lists, and then one of 二中.
    Open(0, 23);
    Json first = CoachRecord("P1");
    first["unitdeclarelist"] = Json::array({{{"unitname", "一队"}}, {{"unitname", "二队"}}});
    first["phototitles"] = Json::array({{{"phototitle", "证件照"}, {"photoid", "1"}, {"width", "1"}, {"height", "2"}}});
    Json sameUnit = CoachRecord("P2");
    // A different list for the same unit, on purpose. If the page took it from this reply, the
    // combo would begin with 别的. It has to go on beginning with 一队, because the list is kept by
    // unit and the unit has not changed.
    sameUnit["unitdeclarelist"] = Json::array({{{"unitname", "别的"}}});
    Json otherUnit = CoachRecord("P3", "二中");
    otherUnit["unitdeclarelist"] = Json::array({{{"unitname", "三队"}}});
    List({{"P1", first}, {"P2", sameUnit}, {"P3", otherUnit}});
    EXPECT_EQ(page->cmbUnitDeclare->count(), 2);
    EXPECT_EQ(page->cmbUnitDeclare->currentText(), QStringLiteral("二队"));
    EXPECT_TRUE(page->cmbUnitDeclare->isEnabled());
    EXPECT_EQ(page->DeclareListUnit, QStringLiteral("一中"));
    // The query marks the titles for reloading after it showed its first record.
    EXPECT_EQ(page->PhotoTitlesStaffType, -1);
    EXPECT_EQ(page->PhotoIDs, QStringList{"1"});
    page->ListAthletes->setCurrentIndex(page->StaffListModel->index(1));
    EXPECT_EQ(page->cmbUnitDeclare->itemText(0), QStringLiteral("一队"));
    page->ListAthletes->setCurrentIndex(page->StaffListModel->index(2));
    EXPECT_EQ(page->cmbUnitDeclare->itemText(0), QStringLiteral("三队"));
    EXPECT_EQ(page->DeclareComboUnit, QStringLiteral("二中"));

    // Judges of one sport load the duty and game lists once.
    Serve("APP_Get_JudgeDuty_List", Json::array({{{"dutyid", "D1"}, {"dutyname", "裁判长"}}}));
    Serve("APP_Get_JudgeGame_List", Json::array({{{"gamename", "市运会"}}}));
    dm->UserFlag = 22;
    page->SetStaffModeEditable(22, "S1", 27, 23, QString(), true);
    Json j1 = CoachRecord("J1");
    j1["stafftype"] = "27";
    Json j2 = CoachRecord("J2");
    j2["stafftype"] = "27";
    // Both judges carry 篮球 from CoachRecord, so the duty and game lists loaded for one of them
    // serve the other too. One request for each list is expected after both rows are in, with the
    // sport as part of the duty request's URL.
    Json rows = Json::array({ListRow("J1", "甲"), ListRow("J2", "乙")});
    ServeStaff(rows, {{"J1", j1}, {"J2", j2}});
    page->ActivateStaffForm(nullptr);
    page->ListAthletes->setCurrentIndex(page->StaffListModel->index(1));
    const auto duties = RequestsOf(QStringLiteral("APP_Get_JudgeDuty_List"));
    ASSERT_EQ(duties.size(), 1u);
    EXPECT_EQ(UrlPartOf(duties[0]), QStringLiteral("O1/S1/篮球/0"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_JudgeGame_List")).size(), 1u);
    EXPECT_EQ(page->JudgeDutyIDs, QStringList{"D1"});
    EXPECT_EQ(page->TabStaffInfo->currentWidget(), page->tbResume_Judge);
    EXPECT_TRUE(page->btnAdd_Judge->isEnabled());
    EXPECT_FALSE(page->btnSave_Judge->isEnabled());
}

TEST_F(StaffRecordTest, PanelWidthsAndHeights)
{
    // This user and the school ID bring the coach tree panel into the layout, which the assertion
    // below makes sure of. The widths are then set by hand, so the adjustment can be checked
    // without depending on how the window was laid out.
    dm->UserFlag = 30;
    dm->SchoolID = QStringLiteral("SC1");
    page->SetStaffModeEditable(30, "S1", 23, 3, QString(), false);
    page->ActivateStaffForm(nullptr);
    ASSERT_FALSE(page->plLeft_Coach->isHidden());
    page->resize(1243, 787);
    page->LayoutForm->setGeometry(0, 0, 1243, 787);
    page->LayoutForm->show();
    page->show();
    ASSERT_TRUE(page->plInfo->isVisible());
    // Both side columns start from a known 300. With the record panel at 400 the photo column
    // gives up 20 and goes to 280, while the list keeps its 300. With the panel at 420 nothing
    // more is taken.
    page->plLeft->setFixedWidth(300);
    page->plImage->setFixedWidth(300);
    page->plInfo->resize(400, 300);
    page->EnsureInfoPanelWidth();
    EXPECT_EQ(page->plLeft->width(), 300);
    EXPECT_EQ(page->plImage->width(), 280);
    page->plInfo->resize(420, 300);
    page->EnsureInfoPanelWidth();
    EXPECT_EQ(page->plImage->width(), 280);
    // The photo column gives up room only down to what its photo needs.
    const int photoColumn = page->plImage->minimumSizeHint().width();
    EXPECT_GE(photoColumn, page->imgPhoto->width());
    // The extreme case: the record panel has no width and the photo column is forced down to 5.
    // The adjustment must then widen the column to its minimum, although the panel beside it is
    // short of room itself.
    page->plInfo->resize(0, 300);
    page->plImage->setFixedWidth(5);
    page->EnsureInfoPanelWidth();
    EXPECT_EQ(page->plImage->width(), photoColumn);
}

// Set-up runs while the page is still hidden; the record panel is fitted when the page shows,
// here narrower than designed so that the panel needs room from the list and the photo.
TEST_F(StaffRecordTest, RecordPanelFittedWhenThePageFirstShows)
{
    dm->UserFlag = 22;
    page->SetStaffModeEditable(22, "S1", 23, 0, QString(), false);
    page->ActivateStaffForm(nullptr);
    // Makes sure the page is still hidden at this point. The fitting checked below can then not
    // have been settled by a visible page during set-up.
    ASSERT_FALSE(page->plInfo->isVisible());
    ASSERT_TRUE(page->plLeft_Coach->isHidden());
    // A minimum size would keep the page from shrinking to 1000, and without that shortage neither
    // side column would have to give way.
    page->setMinimumSize(0, 0);
    page->resize(1000, 787);
    page->LayoutForm->setGeometry(0, 0, 1000, 787);
    page->LayoutForm->show();
    page->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->plInfo->isVisible());
    // Limits are checked here instead of exact widths: photo column and list must both have given
    // way, and the record panel must have got at least 455.
    EXPECT_LT(page->plImage->width(), 300);
    EXPECT_LT(page->plLeft->width(), 280);
    EXPECT_GE(page->plInfo->width(), 455);
}

// ---- save ------------------------------------------------------------------------------------

TEST_F(StaffRecordTest, ChecksComeInOrderAndSendNothing)
{
    // Each row makes one entry the first that is missing. The third sets the sport but no unit and
    // is still asked for the coach type, so mode 1 does not insist on a unit; the first row shows
    // that mode 4 does.
    const struct
    {
        int mode, staffType;
        std::function<void(TFrmStaff &)> fill;
        const char *message;
    } cases[] = {
        {4, 20, [](TFrmStaff &) {}, "请选择注册单位"},
        {1, 23, [](TFrmStaff &p) { p.cmbUnit_Staff->setCurrentIndex(0); }, "请选择注册项目"},
        {1, 23, [](TFrmStaff &p) { p.cmbSport_Staff->setCurrentIndex(0); }, "请选择教练类别"},
        {0, 22, [](TFrmStaff &) {}, "请选择用户权限"},
    };
    for (const auto &c : cases) {
        Open(c.mode, c.staffType);
        page->btnAddStaffClick(nullptr);
        // Starting a new record may choose a unit by itself. Clearing it again makes the row's own
        // fill step the one thing that decides which entry is missing.
        page->cmbUnit_Staff->setCurrentIndex(-1);
        c.fill(*page);
        page->btnSave_CoachClick();
        // The whole list is compared, so the first missing entry must stop the save with a single
        // message. The count of 0 requests also covers the start of the new record, since nothing
        // was cleared after it.
        EXPECT_EQ(dialogs->messages, QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(standIn->RequestCount(), 0u) << c.message;
    }
    // Coach management (mode 3) needs no coach type.
    Open(3, 23);
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                     QStringLiteral("730529"));
    // The registration needs an answer with a new staffid, and it needs the initial password
    // setting above as well: without that setting the save stops before anything is sent.
    standIn->On(QStringLiteral("APP_Coach_Registration"), StandInReply::Rows(Json::array({{{"staffid", "N1"}}})));
    page->btnAddStaffClick(nullptr);
    // The coach type stays unchosen here, which is what mode 1 refused in the table above.
    page->cmbSport_Staff->setCurrentIndex(0);
    page->btnSave_CoachClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Coach_Registration")).size(), 1u);
}

// Follows a registration through: the body sent, the row added to the list, the new person shown.
// It then shows that a missing initial password stops the save before the request and leaves the
// new record open.
TEST_F(StaffRecordTest, RegistrationSendsTheBodyAndAddsTheRow)
{
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                     QStringLiteral("730529"));
    standIn->On(QStringLiteral("APP_Staff_Registration"), StandInReply::Rows(Json::array({{{"staffid", "N7"}}})));
    Open(4, 32);
    // The list is served empty, so the single row found later can only have been added by the
    // save. The reply for N7 lets the page show the person it has just registered.
    ServeStaff(Json::array(), {{"N7", CoachRecord("N7")}});
    page->btnAddStaffClick(nullptr);
    page->edtName_Staff->setText(QStringLiteral(" 王五 "));
    page->edtTele_Staff->setText(QStringLiteral("138"));
    // In this mode the remark of the body is taken from the second remark entry.
    page->edtRemark2->setText(QStringLiteral("备"));
    page->btnSave_CoachClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Staff_Registration"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, 0);
    EXPECT_EQ(sent[0].suffixParts.value(1), QStringLiteral("U1"));
    EXPECT_EQ(sent[0].suffixParts.size(), 2);
    // The name loses the spaces typed around it. The coach type is sent as the combo index plus
    // one, so no choice, -1, becomes "0"; the self-registration test sends index 0 as "1". Entries
    // left empty are still sent as empty texts, and the key "adress" has to stay spelled this way.
    EXPECT_EQ(DumpJsonText(sent[0].decoded),
              QStringLiteral(R"({"orgid":"O1","staffid":"S1","mstaffid":"S1","stafftype":"32","unit":"",)"
                             R"("sport":"","name":"王五","idcard":"","adress":"","department":"","duty":"",)"
                             R"("mobile":"138","postalcode":"","power":"","coachtype":"0","password":"730529",)"
                             R"("gender":"","birthday":"","unittime":"","dutytime":"","dutytype":"","dutylevel":"",)"
                             R"("remark":"备","class":""})"));
    ASSERT_EQ(page->StaffListModel->rowCount(), 1);
    const QModelIndex row = page->StaffListModel->index(0);
    // The row's text has three parts divided by tabs: name, an empty middle part and the mark 新添加.
    // Its detail reads 所有单位 and 所有项目 because neither a unit nor a sport was chosen.
    EXPECT_EQ(row.data().toString(), QStringLiteral("王五\t\t新添加"));
    EXPECT_EQ(row.data(ListDetailRole).toString(), QStringLiteral("所有单位\t所有项目"));
    EXPECT_EQ(page->ListAthletes->currentIndex().row(), 0);
    EXPECT_FALSE(page->AddingRecord);
    EXPECT_EQ(page->CurrentStaffID, QStringLiteral("N7"));
    // Somebody else was registered, so the logged-in user keeps the ID S1 and no account is bound
    // to the new person.
    EXPECT_EQ(page->UserStaffID, QStringLiteral("S1"));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_User_Athlete_Staff")).empty());

    // Without the setting the registration is refused and the input kept.
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"), QString());
    page->btnAddStaffClick(nullptr);
    page->edtName_Staff->setText(QStringLiteral("赵六"));
    // Clearing after the new record was begun makes the count below stand for the save alone: 0
    // means the missing setting was noticed before anything went out.
    standIn->ClearRequests();
    dialogs->messages.clear();
    page->btnSave_CoachClick();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(page->AddingRecord);
    EXPECT_EQ(page->edtName_Staff->text(), QStringLiteral("赵六"));
}

// Runs the same registration for two logins. The login "__" has no staff record yet and gets its
// account bound to the new person; the login S1 has one, so the binding is left out and its user
// flag stays 21.
TEST_F(StaffRecordTest, SelfRegistrationBindsTheAccount)
{
    standIn->On(QStringLiteral("APP_Coach_Registration"), StandInReply::Rows(Json::array({{{"staffid", "N9"}}})));
    standIn->On(QStringLiteral("APP_User_Athlete_Staff"),
                StandInReply::Rows(Json::array({{{"userflag", "23"}, {"id", "N9"}}})));
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                     QStringLiteral("init-pw"));
    for (const QString &login : {QStringLiteral("__"), QStringLiteral("S1")}) {
        dm->StaffID = login;
        dm->UserFlag = 21;
        // Put back in each pass, so that a true value found after the save was set during that
        // pass.
        dm->GameListReset = false;
        Open(21, 23, true, 21);
        ServeStaff(Json::array(), {{"N9", CoachRecord("N9")}});
        // In mode 21 the page opens straight into a new record; nothing here presses the add
        // button.
        ASSERT_TRUE(page->AddingRecord);
        page->edtName_Staff->setText(QStringLiteral("新教练"));
        page->cmbSport_Staff->setCurrentIndex(1);
        page->cmbCoachType->setCurrentIndex(0);
        page->cmbCoachClass->setText(QStringLiteral("一级"));
        page->btnSave_CoachClick();
        const auto coach = RequestsOf(QStringLiteral("APP_Coach_Registration"));
        ASSERT_EQ(coach.size(), 1u) << login.toStdString();
        EXPECT_EQ(coach[0].decoded.value("power", ""), "一级") << "no right chosen: the coach class text";
        EXPECT_EQ(coach[0].mode, 0);
        EXPECT_EQ(coach[0].suffixParts.size(), 2) << "no user id in the suffix but the URL part's";
        EXPECT_EQ(coach[0].decoded.value("sport", ""), "足球");
        EXPECT_EQ(coach[0].decoded.value("coachtype", ""), "1");
        EXPECT_EQ(coach[0].decoded.value("password", ""), "init-pw") << "the password row shows in mode 0 only";
        EXPECT_EQ(page->UserStaffID, QStringLiteral("N9"));
        const auto bind = RequestsOf(QStringLiteral("APP_User_Athlete_Staff"));
        if (login == QStringLiteral("__")) {
            ASSERT_EQ(bind.size(), 1u);
            EXPECT_EQ(bind[0].method, "GET");
            // The binding names the organisation, the flag 23 and the ID that the registration
            // returned. The login values checked below take over the flag and the ID from the
            // reply, both in the current and in the login fields.
            EXPECT_EQ(UrlPartOf(bind[0]), QStringLiteral("O1/23/N9"));
            EXPECT_EQ(dm->UserFlag, 23);
            EXPECT_EQ(dm->LoginUserFlag, 23);
            EXPECT_EQ(dm->StaffID, QStringLiteral("N9"));
            EXPECT_EQ(dm->LoginStaffID, QStringLiteral("N9"));
            EXPECT_TRUE(dm->GameListReset && dm->PersonalReset && dm->BaseListsReload);
            EXPECT_EQ(dm->InterfaceFunc->StaffID, QStringLiteral("N9"));
        } else {
            EXPECT_TRUE(bind.empty());
            EXPECT_EQ(dm->UserFlag, 21);
        }
    }
}

// A self-registration saved whose account binding fails says so after the saved line, whether the
// network refused the binding or the service did; the user keeps the login he had.
TEST_F(StaffRecordTest, ASelfRegistrationWhoseBindingFailsSaysSo)
{
    standIn->On(QStringLiteral("APP_Coach_Registration"), StandInReply::Rows(Json::array({{{"staffid", "N9"}}})));
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                     QStringLiteral("init-pw"));
    const QString lead = QStringLiteral("人员资料已保存！\n\n登记的人员资料与用户关联失败，请联系系统管理员！\n");
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "service");
        dm->StaffID = QStringLiteral("__");
        dm->UserFlag = 21;
        Open(21, 23, true, 21);
        ServeStaff(Json::array(), {{"N9", CoachRecord("N9")}});
        page->resize(1200, 800);
        // This test uses real mouse clicks and keys, which need a visible and active window. The
        // wait makes sure of that before the first click.
        page->LayoutForm->show();
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        ASSERT_TRUE(page->AddingRecord);
        QTest::mouseClick(page->edtName_Staff, Qt::LeftButton);
        QTest::keyClicks(page->edtName_Staff, QStringLiteral("Li Ming"));
        page->cmbSport_Staff->setCurrentIndex(1);
        page->cmbCoachType->setCurrentIndex(0);
        // Two ways for the second step to fail after the first one worked. For the network case
        // the server answers the registration and then takes no more connections, so no binding
        // request is recorded at all. For the service case the request arrives and is answered
        // with -3.
        if (network)
            standIn->RefuseAfter(QStringLiteral("APP_Coach_Registration"), 1);
        else
            standIn->On(QStringLiteral("APP_User_Athlete_Staff"), StandInReply::Code(-3, QStringLiteral("账号已绑定")));
        QTest::mouseClick(page->btnSave_Coach, Qt::LeftButton);
        // Lets connections through again, otherwise the next pass could not even open the page.
        standIn->AcceptAgain();

        ASSERT_EQ(RequestsOf(QStringLiteral("APP_Coach_Registration")).size(), 1u);
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_User_Athlete_Staff")).size(), network ? 0u : 1u);
        ASSERT_FALSE(dialogs->messages.isEmpty());
        // Saved and not bound are told in one message: the fixed lead first, then the cause. The
        // plain saved message must therefore not appear as well, since it would suggest that all
        // went well.
        EXPECT_TRUE(dialogs->messages.last().startsWith(
            lead + (network ? QStringLiteral("无法连接服务器：") : QStringLiteral("账号已绑定"))))
            << dialogs->messages.join('|').toStdString();
        EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("人员资料已保存！")));
        EXPECT_EQ(dm->StaffID, QStringLiteral("__"));
        EXPECT_EQ(dm->UserFlag, 21);
    }
}

// Covers the three ends of a change: saved with needrefresh 0, saved with needrefresh 1, and
// refused. The first two lock the record again; the refusal leaves it open with the typed text.
TEST_F(StaffRecordTest, ChangesSaveAndRefreshOrShowAgain)
{
    Open(1, 23);
    List({{"P1", CoachRecord("P1")}});
    for (int refresh : {0, 1}) {
        standIn->On(QStringLiteral("APP_Coach_Modify"),
                    StandInReply::Rows(Json::array({{{"needrefresh", std::to_string(refresh)}}})));
        // Shows the chosen person again, so each pass starts from a locked record with the served
        // values and not from what the pass before left in the entries.
        page->ListAthletesChange(nullptr);
        page->btnModify_StaffClick();
        EXPECT_TRUE(page->ModifyingRecord);
        EXPECT_FALSE(page->edtName_Staff->isReadOnly());
        page->edtMajor->setText(QStringLiteral(" 运动训练 "));
        standIn->ClearRequests();
        page->btnSave_CoachClick();
        const auto sent = RequestsOf(QStringLiteral("APP_Coach_Modify"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].suffixParts.mid(1).join('/'), QStringLiteral("U1/S1"));
        EXPECT_EQ(sent[0].decoded.value("major", ""), "运动训练");
        EXPECT_EQ(sent[0].decoded.value("staffid", ""), "P1");
        EXPECT_EQ(sent[0].decoded.value("functionpass", ""), "FP1");
        EXPECT_FALSE(sent[0].decoded.contains("power")) << "rights row hidden";
        EXPECT_FALSE(sent[0].decoded.contains("password"));
        const auto requests = standIn->Requests();
        // Counts the list requests among everything sent. The type is tested first because asking
        // a JSON value that is not an object for a key throws.
        const auto lists = std::count_if(requests.begin(), requests.end(), [](const RecordedRequest &r) {
            return r.decoded.is_object() && r.decoded.value("functype", "") == "0";
        });
        EXPECT_EQ(lists, refresh) << refresh;
        // One record request in both cases. Without a refresh the page asks again for the person
        // shown; with one, the list is read first and a record follows it.
        EXPECT_EQ(Details().size(), 1u) << refresh;
        EXPECT_FALSE(page->ModifyingRecord);
        EXPECT_TRUE(page->btnSave_Coach->isHidden());
    }

    // A refused change keeps the input open.
    standIn->On(QStringLiteral("APP_Coach_Modify"), StandInReply::Code(-5, QStringLiteral("身份证号重复")));
    // The reply set above refuses the save with -5. The message has to be the server's own text,
    // and the entry must stay writable so that the user can correct it.
    page->btnModify_StaffClick();
    page->edtMajor->setText(QStringLiteral("改了"));
    page->btnSave_CoachClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("身份证号重复"));
    EXPECT_TRUE(page->ModifyingRecord);
    EXPECT_EQ(page->edtMajor->text(), QStringLiteral("改了"));
    EXPECT_FALSE(page->edtMajor->isReadOnly());
}

TEST_F(StaffRecordTest, StaffChangeGoesWithTheUserIDAndThePass)
{
    Open(4, 32);
    Json teacher = CoachRecord("T1");
    teacher["stafftype"] = "32";
    List({{"T1", teacher}});
    standIn->On(QStringLiteral("APP_Staff_Modify"), StandInReply::Rows(Json::array({{{"needrefresh", "0"}}})));
    // The new pass is served after the record was shown. Finding FP3 in the body therefore proves
    // that the page did not reuse the pass it had got for reading the list.
    ServeFunctionPass(QStringLiteral("FP3"));
    page->btnModify_StaffClick();
    page->edtTele_Staff->setText(QStringLiteral("13911112222 "));
    standIn->ClearRequests();
    page->btnSave_CoachClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Staff_Modify"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, 0);
    // The client's user id, then the URL part.
    EXPECT_EQ(sent[0].suffixParts.size(), 3);
    EXPECT_EQ(sent[0].suffixParts.value(2), QStringLiteral("S1"));
    // The sport, gender, birthday and remark are sent empty although the record has them: this
    // mode sends what its own entries hold, not what the reply said. The phone number loses its
    // trailing space, and neither a right nor a password is in the body.
    EXPECT_EQ(DumpJsonText(sent[0].decoded),
              QStringLiteral(R"({"orgid":"O1","mstaffid":"S1","staffid":"T1","unit":"一中","sport":"",)"
                             R"("name":"张三","idcard":"110101198001010011","adress":"北京路","department":"训练科",)"
                             R"("duty":"主教练","mobile":"13911112222","postalcode":"100000","coachtype":"0",)"
                             R"("gender":"","birthday":"","unittime":"2001-09","dutytime":"2005-03",)"
                             R"("dutytype":"专技","dutylevel":"十级","remark":"","class":"","impowertime":"|",)"
                             R"("functionpass":"FP3"})"));
}

TEST_F(StaffRecordTest, UnsavedInputIsGuarded)
{
    Open(3, 23);
    List({{"P1", CoachRecord("P1")}, {"P2", CoachRecord("P2")}});
    page->btnAddStaffClick(nullptr);
    // The new record has no ID yet, but in mode 3 it keeps the right 3 of the person shown before.
    // Mode 0 differs, as a later test shows.
    EXPECT_TRUE(page->CurrentStaffID.isEmpty());
    EXPECT_EQ(page->CurrentUserPower, 3);
    page->ListAthletes->setCurrentIndex(page->StaffListModel->index(1));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("未保存新添加的资料，请先保存！")});
    EXPECT_TRUE(page->CurrentStaffID.isEmpty());
    // The refused row is not chosen: the list keeps the row it showed before the new record.
    EXPECT_EQ(page->ListAthletes->currentIndex().row(), 0);

    // Answer 7 keeps the new record open and 6 gives it up. After giving up, the page goes back to
    // P1, the person shown before, instead of closing with an empty entry.
    dialogs->answers = {7};
    page->btnCloseClick();
    EXPECT_TRUE(page->AddingRecord);
    dialogs->answers = {6};
    page->btnCloseClick();
    EXPECT_FALSE(page->AddingRecord);
    EXPECT_EQ(page->CurrentStaffID, QStringLiteral("P1"));
    EXPECT_EQ(dialogs->questions.last(),
              DialogService::DisplayText(
                  QStringLiteral("尚有新录入的资料未保存！\r\r继续操作将丢失这些资料！请谨慎操作！\r\r是否继续？")));
    // Leaving an unlocked record asks only after a real change; either way the record locks again.
    for (const bool typed : {true, false}) {
        dialogs->questions.clear();
        page->btnModify_StaffClick();
        ASSERT_FALSE(page->edtTele_Staff->isReadOnly());
        if (typed)
            QTest::keyClicks(page->edtTele_Staff, QStringLiteral("9"));
        dialogs->answers = {6};
        page->btnCloseClick();
        EXPECT_FALSE(page->ModifyingRecord);
        EXPECT_EQ(dialogs->questions,
                  typed ? QStringList{DialogService::DisplayText(QStringLiteral(
                              "尚有修改的资料未保存！\r\r继续操作将丢失这些资料！请谨慎操作！\r\r是否继续？"))}
                        : QStringList());
        EXPECT_TRUE(page->edtName_Staff->isReadOnly());
    }

    // The foreign box acts only while a record is open for input.
    page->chkIsForeign->setEnabled(true);
    // Ticking the box while the record is locked must not open the gender entry. Once the record
    // is unlocked, the tick that is already there opens it, and from then on gender and birthday
    // follow the box in both directions.
    page->chkIsForeign->setChecked(true);
    EXPECT_FALSE(page->edtGender->isEnabled());
    page->btnModify_StaffClick();
    EXPECT_TRUE(page->edtGender->isEnabled());
    page->chkIsForeign->setChecked(false);
    EXPECT_FALSE(page->edtGender->isEnabled());
    EXPECT_FALSE(page->edtBirthday->isEnabled());
    page->chkIsForeign->setChecked(true);
    EXPECT_TRUE(page->edtBirthday->isEnabled());
}

// 修改资料 pressed again over a change typed into the unlocked record: the record's entry asks
// before the unlock runs again (its own question, a real box): 否 keeps the typing and the record
// unlocked and sends nothing.
TEST_F(StaffRecordTest, ModifyAgainOverTypingAsksFirst)
{
    Json record = CoachRecord("P1");
    record["enablemodify"] = "1";
    Open(1, 23);
    page->LayoutForm->show();
    page->show();
    List({{"P1", record}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->btnModify_Staff->isVisible());
    QTest::mouseClick(page->btnModify_Staff, Qt::LeftButton);
    ASSERT_TRUE(page->ModifyingRecord);
    ASSERT_TRUE(page->edtMajor->isVisible() && page->edtMajor->isEnabled());
    QTest::mouseClick(page->edtMajor, Qt::LeftButton);
    QTest::keyClicks(page->edtMajor, QStringLiteral("9"));
    const QString typed = page->edtMajor->text();
    // The recorder is replaced by a service that answers a real box. Ownership moves into
    // SetInstance, so a plain pointer is kept for reading the questions, and the fixture's pointer
    // is cleared because it no longer names the service in use.
    auto owned = std::make_unique<ModalDialogs>();
    ModalDialogs *modal = owned.get();
    DialogService::SetInstance(std::move(owned));
    dialogs = nullptr;
    // Taken just before the second press: after the answer 否 the count has to be the same, so no
    // record may have been asked for again.
    const size_t sent = standIn->RequestCount();
    modal->answers = {DialogService::No};
    QTest::mouseClick(page->btnModify_Staff, Qt::LeftButton);
    EXPECT_EQ(modal->questions, QStringList{DialogService::DisplayText(UnsavedChangesQuestion)});
    EXPECT_EQ(page->edtMajor->text(), typed);
    EXPECT_TRUE(page->ModifyingRecord);
    EXPECT_FALSE(page->edtMajor->isReadOnly());
    EXPECT_EQ(standIn->RequestCount(), sent);
}

// While a new record waits to be saved, another row is refused however the user picks it (a
// click, an arrow key, a right click on the judge list with its menu): the message each time, the
// highlight back on the row it left, no menu, nothing sent, the new record's input kept.
TEST_F(StaffRecordTest, AnotherRowRefusedWhileANewRecordWaits)
{
    Open(2, 27);
    List({{"P1", CoachRecord("P1")}, {"P2", CoachRecord("P2")}, {"P3", CoachRecord("P3")}});
    QListView *list = page->ListAthletes;
    // Without this policy a right click would not ask the page for a menu, and the last gesture
    // would pass without testing anything.
    ASSERT_EQ(list->contextMenuPolicy(), Qt::CustomContextMenu);
    page->LayoutForm->setParent(nullptr);
    page->LayoutForm->resize(1400, 900);
    page->LayoutForm->show();
    page->LayoutForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->LayoutForm));
    // Starts from the middle row, so that every gesture below aims at a different one: the click
    // and the arrow key at row 2, the right click at row 0.
    UserClickRow(list, 1);
    ASSERT_EQ(page->CurrentStaffID, QStringLiteral("P2"));
    QTest::mouseClick(page->btnAddStaff, Qt::LeftButton);
    ASSERT_TRUE(page->AddingRecord);
    // Typed as one key with its text, as an input method delivers Chinese.
    QTest::sendKeyEvent(QTest::Press, page->edtName_Staff, Qt::Key_unknown, QStringLiteral("新人"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, page->edtName_Staff, Qt::Key_unknown, QStringLiteral("新人"), Qt::NoModifier);
    const size_t sent = standIn->RequestCount();

    const std::pair<const char *, std::function<void()>> gestures[] = {
        {"click", [&] { UserClickRow(list, 2); }},
        {"arrow key",
         [&] {
             // The name entry had the focus from typing. The key goes to the list as it would
             // after the user moved there.
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Down);
         }},
        {"right click", [&] { UserClickRow(list, 0, Qt::RightButton); }},
    };
    for (const auto &[what, gesture] : gestures) {
        SCOPED_TRACE(what);
        dialogs->messages.clear();
        gesture();
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("未保存新添加的资料，请先保存！")});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // A menu that did open is closed after the failure is noted. Left open, it would catch the
        // next gesture and spoil that result as well.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        EXPECT_EQ(list->currentIndex().row(), 1);
        // Qt keeps the current row and the selected rows apart, so both are checked; putting back
        // just one would leave the highlight on the refused row.
        EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{page->StaffListModel->index(1)});
        EXPECT_TRUE(page->AddingRecord);
        EXPECT_EQ(page->edtName_Staff->text(), QStringLiteral("新人"));
    }
    EXPECT_EQ(standIn->RequestCount(), sent);
}

// The person shown has the right 99. If the new record took it over, the save would go ahead
// without the user having chosen a right, so the message is expected to ask for one.
TEST_F(StaffRecordTest, ModeZeroNewRecordDoesNotInheritTheShownPower)
{
    Open(0, 22);
    Json admin = CoachRecord("P1");
    admin["stafftype"] = "22";
    admin["userpower"] = "99";
    List({{"P1", admin}});
    page->btnAddStaffClick(nullptr);
    page->btnSave_CoachClick();
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请选择用户权限")});
}

// ---- approval and deletion ---------------------------------------------------------------------

TEST_F(StaffRecordTest, ApprovalCallsByModeThenShowsTheRecordAgain)
{
    // In modes 1, 2 and 9 the calls go to the coach interfaces, in mode 0 to the staff ones. The
    // button column is the index into the array below: 0 approves, 1 refuses and 2 takes the
    // approval back.
    const struct
    {
        int mode, staffType;
        const char *recordType;
        int button;
        const char *interfaceName;
    } cases[] = {
        {1, 23, "23", 0, "APP_Coach_Approve_OK"},     {2, 27, "27", 1, "APP_Coach_Approve_Fail"},
        {9, 26, "27", 2, "APP_Coach_Approve_Cancel"}, {0, 20, "20", 0, "APP_Staff_Approve_OK"},
        {0, 20, "20", 1, "APP_Staff_Approve_Fail"},   {0, 20, "20", 2, "APP_Staff_Approve_Cancel"},
    };
    for (const auto &c : cases) {
        Open(c.mode, c.staffType);
        Json record = CoachRecord("P5");
        record["stafftype"] = c.recordType;
        record["enableapprove"] = "1";
        record["enableapproveundo"] = "1";
        List({{"P5", record}});
        standIn->On(QString::fromLatin1(c.interfaceName), StandInReply::Code(0));
        standIn->ClearRequests();
        QPushButton *buttons[] = {page->btnApproveOK, page->btnApproveFail, page->btnApproveUndo};
        // The button must be on offer for this record before it is clicked, since both flags were
        // set for it.
        ASSERT_FALSE(buttons[c.button]->isHidden()) << c.interfaceName;
        QTest::mouseClick(buttons[c.button], Qt::LeftButton);
        const auto sent = RequestsOf(QString::fromLatin1(c.interfaceName));
        ASSERT_EQ(sent.size(), 1u) << c.interfaceName;
        EXPECT_EQ(sent[0].method, "GET");
        // Organisation, person approved, and staff ID of the user who approves, in this order.
        // Then the person is read once more so that the entry shows the new state, and a success
        // brings no message.
        EXPECT_EQ(UrlPartOf(sent[0]), QStringLiteral("O1/P5/S1"));
        const auto details = Details();
        ASSERT_EQ(details.size(), 1u) << c.interfaceName;
        EXPECT_EQ(details[0].decoded.value("staffid", ""), "P5");
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    }
    // A refusal is shown and the record stays; no record or no button: nothing is sent.
    standIn->On(QStringLiteral("APP_Staff_Approve_Cancel"), StandInReply::Code(-2, QStringLiteral("无权审核")));
    standIn->ClearRequests();
    // The last row of the table is still on the page: mode 0, person P5, with the undo button
    // showing. The handler therefore runs up to the refusal, and no record is read again after it.
    page->btnApproveUndoClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无权审核")) << dialogs->messages.join('|').toStdString();
    EXPECT_TRUE(Details().empty());
    // P6 has none of the approval flags, so its buttons are hidden and a direct call of the
    // handler must do nothing. The second call is made with the entry cleared, when there is no
    // person to approve.
    Json plain = CoachRecord("P6");
    plain["stafftype"] = "20";
    List({{"P6", plain}});
    standIn->ClearRequests();
    page->btnApproveOKClick();
    page->ClearStaffEntry();
    page->btnApproveFailClick();
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(StaffRecordTest, DeleteAsksSendsTheFreshPassAndRemovesThatPerson)
{
    Open(0, 20, true, 22);
    Json record = CoachRecord("P1");
    record["stafftype"] = "20";
    List({{"P1", record}, {"P2", CoachRecord("P2")}});
    standIn->ClearRequests();
    // The handler is called while the record is still locked. The delete button comes with the
    // unlocking, and without it the call must end before a question or a request.
    page->btnDelete_CoachClick();
    EXPECT_EQ(standIn->RequestCount(), 0u) << "no delete button placed";
    page->btnModify_StaffClick();
    ASSERT_FALSE(page->btnDelete_Coach->isHidden());
    // A text in the photo label serves as a marker: it must survive the answer 7 and be gone after
    // the deletion, when the entry is cleared.
    page->imgPhoto->setText(QStringLiteral("照片"));
    dialogs->answers = {7};
    page->btnDelete_CoachClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Delete_Staff_Info")).empty());
    EXPECT_EQ(page->imgPhoto->text(), QStringLiteral("照片"));

    ServeFunctionPass(QStringLiteral("FP2"));
    standIn->On(QStringLiteral("APP_Delete_Staff_Info"), StandInReply::Code(0));
    SelectQuietly(1); // the selection moved on; the shown record is still P1
    dialogs->answers = {6};
    // The person shown decides, not the row selected. Row 1 holds P2, yet P1 has to be sent and
    // P1's row has to go. The pass in the body is FP2, served after the record was read, so it was
    // fetched for this deletion.
    page->btnDelete_CoachClick();
    EXPECT_TRUE(dialogs->questions.last().startsWith(QStringLiteral("继续操作将删除该人的所有资料！\n\n")));
    const auto sent = RequestsOf(QStringLiteral("APP_Delete_Staff_Info"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(UrlPartOf(sent[0]), QStringLiteral("S1"));
    EXPECT_EQ(DumpJsonText(sent[0].decoded), QStringLiteral(R"({"orgid":"O1","staffid":"P1","functionpass":"FP2"})"));
    ASSERT_EQ(page->StaffListModel->rowCount(), 1);
    EXPECT_EQ(page->StaffListModel->Row(0).staffID, QStringLiteral("P2"));
    EXPECT_TRUE(page->imgPhoto->text().isEmpty());
    EXPECT_TRUE(page->CurrentStaffID.isEmpty());
}

TEST_F(StaffRecordTest, DeleteButtonByRoleAndPower)
{
    // The columns are the mode, the flag and right of the logged-in user, the type and right of
    // the record, and the expected button. Neighbouring rows mark the limits: in mode 0 a user of
    // type 20 with right 9 may delete a type 20 person with 8 but not with 9. In mode 1 flag 22
    // needs the right 99, and 98 is not enough.
    const struct
    {
        int mode, userFlag, userPower, type, power;
        bool shown;
    } cases[] = {
        {0, 22, 9, 20, 9, true},   {0, 22, 8, 20, 0, false}, {0, 20, 9, 34, 9, true},   {0, 20, 9, 20, 8, true},
        {0, 20, 9, 20, 9, false},  {0, 24, 9, 24, 3, true},  {0, 30, 9, 30, 3, true},   {0, 22, 9, 22, 9, false},
        {0, 22, 9, 23, 0, false},  {9, 22, 9, 26, 0, true},  {9, 22, 9, 27, 0, false},  {1, 22, 99, 23, 0, true},
        {1, 22, 98, 23, 0, false}, {2, 27, 0, 27, 0, true},  {3, 30, 99, 23, 0, false},
    };
    for (const auto &c : cases) {
        Open(c.mode, c.type, true, c.userFlag);
        page->edtName_Search->setText(QStringLiteral("某")); // an organisation user lists coaches by name
        dm->UserPower = c.userPower;
        Json record = CoachRecord("P1");
        record["stafftype"] = std::to_string(c.type);
        record["userpower"] = std::to_string(c.power);
        List({{"P1", record}});
        // The record is unlocked first because the delete button is not placed before that;
        // looking at once would find it hidden in every row.
        page->btnModify_StaffClick();
        EXPECT_EQ(!page->btnDelete_Coach->isHidden(), c.shown)
            << c.mode << " " << c.userFlag << "/" << c.userPower << " " << c.type << "/" << c.power;
        // Puts the right back for the next pass, whose page is opened before its own value is set.
        dm->UserPower = 9;
    }
}

TEST_F(StaffRecordTest, OnlyCoachTreeLeavesQuery)
{
    dm->UserFlag = 30;
    // The tree is filled from this answer, one group 篮球 with two people, so the reply has to stand
    // before the page is set up.
    standIn->OnSql(QStringLiteral("Counts"),
                   StandInReply::Rows(Json::array({{{"GroupName", "篮球"}, {"Counts", "2"}, {"Type", "0"}}})));
    page->SetStaffModeEditable(30, "S1", 23, 3, QString(), false);
    page->SetStaffSchool(QStringLiteral("SC1"), QStringLiteral("体校"));
    page->ActivateStaffForm(nullptr);
    ServeStaff(Json::array({ListRow("P1", "张三")}), {{"P1", CoachRecord("P1")}});
    QTreeWidgetItem *root = page->treeCoachs->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    standIn->ClearRequests();
    // The root and the node below it only group the others. A double click on them must send no
    // list request; the node one level further down is the one that lists people.
    for (QTreeWidgetItem *item : {root, root->child(0)}) {
        page->treeCoachs->setCurrentItem(item);
        page->treeCoachsDblClick();
    }
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Staff_Function")).empty());
    page->treeCoachs->setCurrentItem(root->child(0)->child(0));
    page->treeCoachsDblClick();
    const auto sent = RequestsOf(QStringLiteral("Interface_Staff_Function"));
    ASSERT_FALSE(sent.empty());
    // The condition is made from the name of the chosen group. The request carries no schoolid,
    // although a school was set on the page.
    EXPECT_EQ(sent[0].decoded.value("addon", ""), " isnull(e.groupname,a.sport)='篮球' ");
    EXPECT_FALSE(sent[0].decoded.contains("schoolid"));
    EXPECT_EQ(page->CurrentStaffID, QStringLiteral("P1"));

    // The tree highlights the node whose people are listed, the list the person shown; a list the
    // page's own query reads anew lists no node of the tree.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->treeCoachs->currentItem(), root->child(0)->child(0));
    EXPECT_EQ(page->ListAthletes->currentIndex().row(), 0);
    // Reads the list through the page's own query. The same person is listed, but the list no
    // longer stands for a tree node, so the tree must lose its highlight while row 0 keeps its
    // own.
    page->RefreshStaffList();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->treeCoachs->currentItem(), nullptr) << "the list names no node of the tree";
    EXPECT_TRUE(page->treeCoachs->selectedItems().isEmpty());
    EXPECT_EQ(page->ListAthletes->currentIndex().row(), 0);
    EXPECT_TRUE(ShownEntries::HighlightsAstray().isEmpty());
}

// The photo panel belongs to the person it was opened for: another row clicked closes it and
// nothing is saved for the first person; opened again and a new record begun beside it, its save
// refuses a person no longer shown.
TEST_F(StaffRecordTest, PhotoPanelBelongsToThePersonShown)
{
    Open(1, 23);
    const Json titles = Json::array({{{"phototitle", "证件照"}, {"photoid", "1"}, {"width", "60"}, {"height", "80"}}});
    Json first = CoachRecord("P1");
    first["phototitles"] = titles;
    first["enabletake"] = "1";
    // A copy of the first person, photo titles and flag included, so that the panel can be opened
    // in the same way for either of them.
    Json second = first;
    second["staffid"] = "P2";
    standIn->On("APP_Coach_Get_pic", StandInReply::Code(-1, "无图片"));
    // A save would be answered with success. That no such request is found later is thus the
    // page's doing and not the result of a refused call. The picture request is answered with an
    // error, which leaves the photo label empty from the start.
    standIn->On("Interface_Photo_Function", StandInReply::Code(0, "ok"));
    List({{"P1", first}, {"P2", second}});
    // The page as the main window shows it.
    page->LayoutForm->setParent(nullptr);
    page->LayoutForm->resize(1400, 900);
    page->LayoutForm->show();
    page->LayoutForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->LayoutForm));
    ASSERT_EQ(page->CurrentStaffID, QStringLiteral("P1"));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = work.filePath("p.png");
    ASSERT_TRUE(picture.save(file));
    // A failed ASSERT inside a lambda leaves the lambda alone and not the test. Each call is
    // therefore wrapped in ASSERT_NO_FATAL_FAILURE, which stops the test if the panel could not be
    // opened.
    const auto openPanel = [&] {
        page->cmbPhotoTitles->setCurrentIndex(0);
        page->cmbPhotoTitlesChange();
        // Whether the record lets a picture be taken is the record tests' matter.
        page->btnPhotoTake->show();
        ASSERT_TRUE(page->btnPhotoTake->isVisible());
        ASSERT_TRUE(page->btnPhotoTake->isEnabled());
        QTest::mouseClick(page->btnPhotoTake, Qt::LeftButton);
        ASSERT_TRUE(page->plPhoto->isVisible());
        ASSERT_TRUE(page->frrmImage1->ImportPicture(file));
        ASSERT_TRUE(page->frrmImage1->btnSave->isEnabled());
    };
    ASSERT_NO_FATAL_FAILURE(openPanel());

    QTest::mouseClick(page->ListAthletes->viewport(), Qt::LeftButton, {}, RowTextPoint(page->ListAthletes, 1));
    ASSERT_EQ(page->CurrentStaffID, QStringLiteral("P2"));
    EXPECT_TRUE(page->plPhoto->isHidden());
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Photo_Function")).empty());

    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_TRUE(page->btnAddStaff->isVisible());
    QTest::mouseClick(page->btnAddStaff, Qt::LeftButton);
    ASSERT_TRUE(page->CurrentStaffID.isEmpty());
    // The panel may close with the new record or stay open beside it; both are accepted. If it
    // stays, its save has to answer with the message instead of storing the picture.
    if (page->plPhoto->isVisible()) {
        ASSERT_TRUE(page->frrmImage1->btnSave->isVisible());
        QTest::mouseClick(page->frrmImage1->btnSave, Qt::LeftButton);
        EXPECT_EQ(dialogs->messages.value(dialogs->messages.size() - 1),
                  QStringLiteral("页面显示的已是另一条记录，照片未保存！"));
    }
    // The requests were not cleared during the test, so this covers both attempts, the changed row
    // and the new record. The empty photo label shows that the picture was not put on the page
    // either.
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Photo_Function")).empty());
    EXPECT_TRUE(page->imgPhoto->pixmap().isNull());
}
