// One athlete's record on the athlete page, against the service stand-in, offscreen.
#include "AthleteFields.h"
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "IDCardFmx.h"
#include "ListItemData.h"
#include "QuietFormHost.h"
#include "ShownPage.h"
#include "ToldUnknown.h"
#include "UForm_Athlete.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteScorePages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Builds the row array that a scripted reply carries. Each argument is one row object, so
// Rows({record}) gives an array of one row and not the bare record, and its size() is the number
// of rows; the outline type test compares that size with the number of entries in the drop-down.
Json Rows(std::initializer_list<Json> rows)
{
    return Json(rows);
}

// A record with every key the display reads.
Json FullRecord()
{
    // Values are strings, numbers and flags included. Related keys differ on purpose, so a field
    // filled from the wrong key is noticed: curschool is 一中 but school is 体校, birthyear is 15 but
    // birthday is 2008-01. The flags describe a record with a waiting change request
    // (changedeclare 2, changetype 1) and no school request (currentrequestid 0). A test that
    // changes a value should check which of these states its other expectations rest on.
    return {
        {"athletetype", "11"},
        {"enrolltype", "0"},
        {"unit", "一中"},
        {"sport", "游泳"},
        {"schoolgrade", "初一"},
        {"athleteid", "A7"},
        {"oldunit", "老单位"},
        {"unit2", "二级甲"},
        {"trainingplace", "本地"},
        {"name", "张三"},
        {"idcard", "320101200801011234"},
        {"cardno", "C-88"},
        {"birthaddress", "南京"},
        {"coachstaffname", "王教练"},
        {"school", "体校"},
        {"curschool", "一中"},
        {"schoolstarttime", "2020-09"},
        {"coach", "李教练"},
        {"curcoach", "赵教练"},
        {"schoolreg", "学籍校"},
        {"coachenroll", "注册教练"},
        {"trainingtime", "2019"},
        {"addoninfo", "附加"},
        {"schoolcoach", "体校教练"},
        {"nationality", "汉"},
        {"athleteremark", "备注"},
        {"fingerstatus", "已采集2枚"},
        {"fromcounty", "江宁"},
        {"quality", "城镇"},
        {"schoolid", "X01"},
        {"policestation", "派出所"},
        {"householdno", "H1"},
        {"parentname", "张父"},
        {"parenttele", "139"},
        {"parentunit", "工厂"},
        {"familyaddress", "家"},
        {"classid", "K2"},
        {"boardfeetype", "全额"},
        {"boardstandard", "一类"},
        {"dormbuildingno", "3号楼"},
        {"dormroomno", "301"},
        {"classname", "二班"},
        {"cultureresult", "88"},
        {"bedno", "2"},
        {"nativeplace", "江苏"},
        {"gender", "男"},
        {"birthyear", "15"},
        {"enrollid_state", "N100"},
        {"enrolltime_state", "2021"},
        {"enrolltime_state2", "2025"},
        {"birthday", "2008-01"},
        {"athleteflag", "5"},
        {"trainingstart", "2022-01"},
        {"trainingend", "2026-01"},
        {"statusint", "4"},
        {"schoolstatusint", "19"},
        {"currentrequestid", "0"},
        {"fingercounts", "2"},
        {"enableflag", "1"},
        {"approveback", "0"},
        {"needdiploma", "0"},
        {"isnonlocal", "2"},
        {"isprofessional", "1"},
        {"fromschoolflag", "1"},
        {"status", "注册已审核"},
        {"photostatus", ""},
        {"haveidcard", "1"},
        {"enrollid", "E55"},
        {"infostatus", "资料完整"},
        {"enablemodify", "1"},
        {"enabletakeidcard", "1"},
        {"enabletake", "1"},
        {"enabletakeaddon", "0"},
        {"enabletakefinger", "1"},
        {"nofingerflag", "0"},
        {"schoolcardno", ""},
        {"unitdeclarelist", Json::array({{{"unitname", "二级甲"}}, {{"unitname", "二级乙"}}})},
        {"enabledeclare", "1"},
        {"enabledeclareundo", "0"},
        {"enableapprove", "1"},
        {"enableapproveundo", "0"},
        {"enableattachenroll", "1"},
        {"changedeclare", "2"},
        {"enablerequestenroll", "1"},
        {"enablerequest", "1"},
        {"changetype", "1"},
        {"oldvalue", "一中"},
        {"newvalue", "二中"},
        {"phototitles", Json::array({{{"phototitle", "正面照"}, {"photoid", "11"}, {"width", "120"}, {"height", "160"}},
                                     {{"phototitle", "证件"}, {"photoid", "12"}, {"width", "90"}, {"height", "60"}}})},
        {"fingerlist", Json::array({{{"fingername", "右手拇指"}}, {{"fingername", "左手食指"}}})},
        {"schoolcoachlist", Json::array({{{"name", "王教练"},
                                          {"ismain", "0"},
                                          {"isduty", "0"},
                                          {"id", "9"},
                                          {"staffid", "C1"},
                                          {"startdate", "2020"},
                                          {"enddate", "2022"}},
                                         {{"name", "李教练"}}})}};
}

// A main window that records the menu rewrites and nothing else.
class MenuHost final : public QuietFormHost
{
public:
    // The user types passed in, in call order. An empty list proves that no rewrite happened, and
    // a list of exactly one 21 proves that it happened once and for the right role.
    QList<int> menuCaptions;
    void SetMenuCaptions(int userType) override { menuCaptions << userType; }
};

} // namespace

// Shared ground of the record tests. SetUp scripts the replies and builds the form, Open brings it
// to the wanted role and empties the logs, and a test then edits record and calls ShowAthleteInfo
// to see the edited values displayed. The requests the form sent and the dialogs it raised are
// read back as evidence.
class AthleteRecordTest : public DataModuleTest
{
protected:
    // The order matters: the base fixture comes first, then the data module with the user's
    // rights, then the replies, and the form last, so that whatever the form reads or asks for
    // while it is built already has an answer. The rights set here are defaults; tests for other
    // roles overwrite UserFlag, UserPower and InfoType before they display a record.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        // These values come back in the expectations: 100 as the organisation part of request
        // suffixes, InfoType 1 as infotype in the record call, and FP1 as functionpass in request
        // bodies. Role 22 with power 9 is the user who may modify, declare and approve.
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 22;
        d.UserPower = 9;
        d.OrgFuncType = 1;
        d.InfoType = 1;
        ServeFunctionPass(QStringLiteral("FP1"));
        // Lists whose content the tests do not depend on get an empty but successful reply, so
        // loading them raises no error dialog that would spoil the checks on dialogs->messages. A
        // test that needs content scripts the same name again before Open, as the drop-down test
        // does with the grades.
        for (const char *name :
             {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
              "APP_School_Get_ApproveStatusList", "APP_Get_Nationality_List", "APP_Get_ApproveMsg_List",
              "APP_Get_AthleteFlag_List", "APP_Get_Athlete_PhotoTitles"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_School_Get_TrainTypeList"),
                    StandInReply::Rows(
                        Rows({{{"id", "1"}, {"traintype", "省集训"}}, {{"id", "2"}, {"traintype", "国家集训"}}})));
        standIn->On(QStringLiteral("APP_School_Get_FeedTypeList"),
                    StandInReply::Rows(Rows({{{"id", "7"}, {"feedtype", "输送省队"}}})));
        // Tests choose units and sports by index, so the order of the rows counts: index 0 is 一中
        // for the unit and 游泳 for the sport. The registration test expects exactly 一中 in the body
        // after setting index 0.
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Rows({{{"delegationname", "一中"}}, {{"delegationname", "二中"}}})));
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(
                        Rows({{{"sportname", "游泳"}, {"sportid", "7"}}, {{"sportname", "田径"}, {"sportid", "8"}}})));
        // 王教练 stands second here, so a picker that shows him has looked him up and has not just
        // stopped at the first row. The staff ids C2 and C1 must come out in the same order in
        // CoachStaffIDs, which runs parallel to the picker's entries.
        standIn->On(QStringLiteral("APP_Get_CoachList"),
                    StandInReply::Rows(
                        Rows({{{"name", "李教练"}, {"staffid", "C2"}}, {{"name", "王教练"}, {"staffid", "C1"}}})));
        standIn->On(QStringLiteral("APP_School_Get_CoachList"),
                    StandInReply::Rows(Rows({{{"name", "王教练"}, {"staffid", "C1"}}})));
        record = FullRecord();
        // One service function answers several questions, told apart by the body. The card query
        // is recognised by functitle and gets the name 张叁, which differs from the record's 张三 by
        // one character. functype 1 is the record itself, and anything else gets no rows. The
        // lambda reads record through this at the time of the call, so an edit to record takes
        // effect at the next ShowAthleteInfo without scripting again.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [this](const RecordedRequest &r) {
            if (r.decoded.value("functitle", "") == "idcardinfo")
                return StandInReply::Rows(Rows({{{"athleteid", "A7"}, {"name", "张叁"}, {"gender", "男"}}}));
            if (r.decoded.value("functype", "") == "1")
                return recordRows.is_null() ? StandInReply::Rows(Rows({record})) : StandInReply::Rows(recordRows);
            return StandInReply::Rows(Json::array());
        });
        form = std::make_unique<TFrmAthlete>();
        form->LayoutForm->resize(1400, 900);
    }

    void TearDown() override
    {
        // The form is released by hand before the base class tears down, because as a member it
        // would otherwise live on until the fixture's destructor, after the data module's fixture
        // has been dismantled.
        form.reset();
        DataModuleTest::TearDown();
    }

    // Opens as staff member S1, the id that later shows up as the last suffix part of
    // registrations and flag changes. Requests and messages caused by opening are dropped at the
    // end, so the counts in a test start at zero and cover just its own actions. Scripted replies
    // stay in force, and so does anything already put into dialogs->answers.
    void Open(int userType, int athleteType, bool editable = true, int mode = 1)
    {
        form->OpenAthleteFormWithAccess(userType, QStringLiteral("S1"), athleteType, 0, QString(), false, true, false,
                                        mode, editable);
        form->ActivateForm(nullptr);
        standIn->ClearRequests();
        dialogs->messages.clear();
    }

    // Filters by functype because the card query goes to the same service function; counting all
    // requests of that name would mix the two. The calls keep the order in which they were sent,
    // so back() is the latest record asked for.
    std::vector<RecordedRequest> RecordCalls() const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (r.decoded.value("functype", "") == "1")
                out.push_back(r);
        return out;
    }

    // The function bar's shown buttons, by slot.
    QStringList Bar() const
    {
        // Yields entries such as btnDeclare@96, in the order of FuncBarOrder. isHidden asks for
        // the button's own state, whereas isVisible would also depend on every parent being shown.
        // With the slot in the text, one comparison covers which buttons appear, their order and
        // the absence of gaps.
        QStringList names;
        for (QPushButton *b : form->FuncBarOrder)
            if (!b->isHidden())
                names << b->objectName() + "@" + QString::number(b->property("slotX").toInt());
        return names;
    }

    // The row served for functype 1. Each test starts with a fresh FullRecord, so changes made
    // here do not leak into the next test.
    Json record;
    Json recordRows; // when set, the rows the record call answers
    std::unique_ptr<TFrmAthlete> form;
};

// Covers the whole display path for a registration user: one record call, the fields, the
// rights-driven buttons, the waiting change request, and the follow-up queries for the card and
// the coaches. Later checks rely on the single ShowAthleteInfo near the top; the repeated calls at
// the end test when the coach list is fetched again.
TEST_F(AthleteRecordTest, RegistrationViewShowsEveryField)
{
    Open(22, 11);
    form->Photos()->PhotoTitlesAthleteType = -1; // the record's titles replace those of the set-up
    form->ShowAthleteInfo(QStringLiteral("A7"));
    ASSERT_EQ(RecordCalls().size(), 1u);
    const RecordedRequest call = RecordCalls()[0];
    EXPECT_EQ(KeysOf(call.decoded),
              (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "athleteid", "infotype"}));
    EXPECT_EQ(Text(call.decoded["athleteid"]), QStringLiteral("A7"));
    EXPECT_EQ(Text(call.decoded["infotype"]), QStringLiteral("1"));
    EXPECT_EQ(call.mode, 2);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    TFrmAthlete &f = *form;
    EXPECT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
    EXPECT_EQ(f.cmbUnit_Athlete->currentText(), QStringLiteral("一中"));
    EXPECT_EQ(f.cmbSport_Athlete->currentText(), QStringLiteral("游泳"));
    // Several rows pin down which key feeds a field in this view: the school comes from curschool
    // (一中), not from school (体校), and the birth box shows birthyear 15, not birthday.
    // edtDormRoomNo must stay empty although the record carries 301, because dormitory data belong
    // to the school view.
    const std::pair<QLineEdit *, const char *> edits[] = {{f.edtName_Athlete, "张三"},
                                                          {f.edtIDCard_Athlete, "320101200801011234"},
                                                          {f.edtAddress_Athlete, "南京"},
                                                          {f.edtSchool_Athlete, "一中"},
                                                          {f.edtSchool_Time, "2020-09"},
                                                          {f.edtCoach_Athlete, "李教练"},
                                                          {f.edtSchoolReg, "学籍校"},
                                                          {f.edtTrainingTime, "2019"},
                                                          {f.edtAddon, "附加"},
                                                          {f.edtAthleteRemark, "备注"},
                                                          {f.edtSchoolNum_Athlete, "X01"},
                                                          {f.edtPolice_Athlete, "派出所"},
                                                          {f.edtHousehold_Athlete, "H1"},
                                                          {f.edtParantName_Athlete, "张父"},
                                                          {f.edtParantTele_Athlete, "139"},
                                                          {f.edtParantUnit_Athlete, "工厂"},
                                                          {f.edtParantAddress_Athlete, "家"},
                                                          {f.edtNativePlace_Athlete, "江苏"},
                                                          {f.edtGender_Athlete, "男"},
                                                          {f.edtNationEnrollNo, "N100"},
                                                          {f.edtNationTime, "2021"},
                                                          {f.edtNationTime2, "2025"},
                                                          {f.edtBirthYear, "15"},
                                                          {f.edtDormRoomNo, ""}};
    for (const auto &[edit, text] : edits)
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << edit->objectName().toStdString();
    EXPECT_EQ(f.cmbNationality->currentText(), QStringLiteral("汉"));
    EXPECT_EQ(f.lbBirthYear->text(), QStringLiteral("参赛年龄"));
    EXPECT_TRUE(f.chkNonLocal->isChecked());
    // The box has two states but the stored value has more: 2 counts as ticked, and the raw number
    // is kept beside the box so that the difference is not lost.
    EXPECT_EQ(f.RecordNonLocal, 2);
    EXPECT_TRUE(f.chkProfessional->isChecked());
    EXPECT_EQ(f.lbStatus_Athlete->text(), QStringLiteral("注册已审核"));
    // photostatus is empty in the record, so the label falls back to a fixed sentence. The finger
    // label joins two sources: haveidcard 1 gives the first half and fingerstatus supplies 已采集2枚.
    // In the label below, the blank at the end is part of the expected text.
    EXPECT_EQ(f.Photos()->lbPhotoStatus->text(), QStringLiteral("尚未录入图片资料"));
    EXPECT_EQ(f.lbStatus_Finger->text(), QStringLiteral("已关联身份证...已采集2枚"));
    EXPECT_EQ(f.lbEnrollID->text(), QStringLiteral("注册号:E55  注册证号:C-88 "));
    EXPECT_EQ(f.RecordUnit2, QStringLiteral("二级甲"));
    EXPECT_EQ(f.RecordOldUnit, QStringLiteral("老单位"));
    EXPECT_EQ(f.RecordCoachEnroll, QStringLiteral("注册教练"));
    EXPECT_EQ(f.RecordStatus, 4);
    EXPECT_EQ(f.RecordEnableFlag, 1);
    EXPECT_EQ(f.RecordHasIDCard, 1);

    // Rights: role 22 power 9 modifies (kind 1); declare, approve (two slots) follow without gaps.
    EXPECT_EQ(f.ModifyKind, 1);
    // Slots advance by 92 from 4: 4, 96, 188, 280, 372, 464. A hidden button takes no slot, so
    // btnInfoEntry directly follows the approval pair although btnRequest and btnDeclareCancel are
    // hidden. Changing a right in the record shifts every button after it.
    EXPECT_EQ(Bar(), (QStringList{"btnModify_Athlete@4", "btnDeclare@96", "btnApproveOK@188", "btnApproveFail@280",
                                  "btnInfoEntry@372", "btnReport@464"}));
    EXPECT_EQ(f.InfoEntryKind, 1);
    EXPECT_TRUE(f.btnRequest->isHidden()); // a change request waits
    EXPECT_TRUE(f.btnDeclareCancel->isHidden());
    // Photo and finger rights: two stored fingers with pictures: only the match button.
    EXPECT_FALSE(f.btnPhotoTake->isHidden());
    EXPECT_FALSE(f.btnPhotoTake->isEnabled());
    EXPECT_TRUE(f.btnFinger1->isHidden());
    EXPECT_TRUE(f.btnFinger2->isHidden());
    EXPECT_FALSE(f.btnMatchFinger->isHidden());

    // The waiting exchange request, decided by an approving user.
    EXPECT_FALSE(f.RequestPages()->plRequest2->isHidden());
    // The title is put together from the athlete's name, the kind chosen by changetype 1 and the
    // state chosen by changedeclare 2. For this kind oldvalue and newvalue go unsplit into the two
    // edits and the year box is not used.
    EXPECT_EQ(f.RequestPages()->lbRequestTitle3->text(), QStringLiteral("张三 交流申请 待审核"));
    EXPECT_EQ(f.RequestPages()->lbOld->text(), QStringLiteral("原单位"));
    EXPECT_EQ(f.RequestPages()->edtOld->text(), QStringLiteral("一中"));
    EXPECT_EQ(f.RequestPages()->edtNew->text(), QStringLiteral("二中"));
    EXPECT_TRUE(f.RequestPages()->edtYear->isHidden());
    EXPECT_FALSE(f.RequestPages()->plRequestInfo2->isEnabled());
    EXPECT_FALSE(f.RequestPages()->plApproveButtons2->isHidden());
    EXPECT_TRUE(f.RequestPages()->btnApproveOK2->isEnabled());
    EXPECT_TRUE(f.RequestPages()->btnRequestUndo->isEnabled());
    EXPECT_FALSE(f.RequestPages()->btnApproveCancel->isEnabled());
    // currentrequestid is 0 in the record, which means there is no school request, so its details
    // must not be asked for at all.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_RequestInfo")).empty());

    // Pictures, fingers, card items, coach picker of the unit view.
    EXPECT_EQ(f.Photos()->PhotoTitleIDs, (QStringList{"11", "12"}));
    EXPECT_EQ(f.cmbFingers->count(), 2);
    EXPECT_EQ(f.cmbFingers->currentIndex(), -1);
    EXPECT_TRUE(f.IdCards()->mSyncIDCardName->isVisible());    // the card says 张叁
    EXPECT_FALSE(f.IdCards()->mSyncIDCardGender->isVisible()); // same gender
    const auto coaches = RequestsOf(QStringLiteral("APP_Get_CoachList"));
    ASSERT_EQ(coaches.size(), 1u);
    // The end of the suffix carries organisation, unit, -1, sport and a status condition. The
    // sport is part of the query, which is why a record of another sport needs a new list.
    // endsWith leaves the leading parts out of this check.
    EXPECT_TRUE(coaches[0].suffix.endsWith(QStringLiteral("/100/一中//-1/游泳//a.Status in (2,4) ")))
        << coaches[0].suffix.toStdString();
    EXPECT_FALSE(f.plAthlete_Coach->isHidden());
    EXPECT_EQ(f.cmbAthlete_Coach->currentText(), QStringLiteral("王教练"));
    EXPECT_EQ(f.CoachStaffIDs, (QStringList{"C2", "C1"}));
    EXPECT_FALSE(f.CoachComboLoading);

    // The same sport again: no second coach list; ShowAthleteInfo(CurrentAthleteID) still sends the id.
    f.ShowAthleteInfo(f.CurrentAthleteID);
    EXPECT_EQ(Text(RecordCalls().back().decoded["athleteid"]), QStringLiteral("A7"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_CoachList")).size(), 1u);
    // Only the sport changes, and the count goes from 1 to 2. Together with the check above this
    // shows that the coach list is kept by sport and not fetched with each record.
    record["sport"] = "田径";
    f.ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_CoachList")).size(), 2u);
}

// Displays the same record for a sports-school manager, where other keys feed the same fields and
// a school request replaces the change request. It then walks through the variants of the request:
// full, with a plain remark, refused by the service, and absent.
TEST_F(AthleteRecordTest, SchoolViewShowsTheSchoolFieldsAndRequest)
{
    TDM &d = *dm;
    d.UserFlag = 30;
    d.UserPower = 6;
    d.InfoType = 2;
    d.IsSchoolCoach = true;
    // The flags are deliberately uneven: 1 enables a button, while "x" and the empty text must
    // count as not enabled instead of raising an error. remark holds two values joined by "|".
    standIn->On(QStringLiteral("APP_School_Get_RequestInfo"), StandInReply::Rows(Rows({{{"approvetype", "2"},
                                                                                        {"enableapprove", "1"},
                                                                                        {"enableapprovereturn", "x"},
                                                                                        {"enableapprovecancel", ""},
                                                                                        {"approvetypetext", "集训申请"},
                                                                                        {"requestuser", "刘老师"},
                                                                                        {"approvestatustext", "待审批"},
                                                                                        {"starttime", "2026-01-01"},
                                                                                        {"endtime", "2026-02-01"},
                                                                                        {"requestflag", "2"},
                                                                                        {"remark", "基地|二队"}}})));
    Open(30, 12);
    // Keys and captions are parallel lists: the position of a key in ClassIDs or AthleteFlagKeys
    // is the index in its drop-down. Each record value sits in second place, classid K2 and
    // athleteflag 5, so both boxes must end at index 1, which an unset or default selection would
    // not give.
    form->ClassIDs = {QStringLiteral("K1"), QStringLiteral("K2")};
    form->cmbClassID->addItems({QStringLiteral("一班"), QStringLiteral("二班")});
    form->AthleteFlagKeys = {QStringLiteral("3"), QStringLiteral("5")};
    form->cmbAthleteFlag_Athlete->addItems({QStringLiteral("重点"), QStringLiteral("一般")});
    record["athletetype"] = "12";
    record["changedeclare"] = "0";
    record["currentrequestid"] = "5";
    form->ShowAthleteInfo(QStringLiteral("A7"));

    TFrmAthlete &f = *form;
    // The registration view showed 一中 here from curschool; for the school user the same field
    // takes school, 体校. The birth box changes its source in the same way, to birthday 2008-01, and
    // its label and placeholder with it.
    EXPECT_EQ(f.edtSchool_Athlete->text(), QStringLiteral("体校"));
    EXPECT_EQ(f.edtCoach_Athlete->text(), QStringLiteral("李教练"));
    EXPECT_EQ(f.cmbClassID->currentIndex(), 1);
    EXPECT_EQ(f.cmbCounty->currentText(), QStringLiteral("江宁"));
    EXPECT_EQ(f.cmbDormBuildingNo->currentText(), QStringLiteral("3号楼"));
    EXPECT_EQ(f.edtDormRoomNo->text(), QStringLiteral("301"));
    EXPECT_EQ(f.edtCultureResult->text(), QStringLiteral("88"));
    EXPECT_EQ(f.edtBedNo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.RecordClassName, QStringLiteral("二班"));
    EXPECT_EQ(f.edtParantName_Athlete->text(), QStringLiteral("张父"));
    EXPECT_EQ(f.lbBirthYear->text(), QStringLiteral("出生年月"));
    EXPECT_EQ(f.edtBirthYear->placeholderText(), QStringLiteral("无出生年月"));
    EXPECT_EQ(f.edtBirthYear->text(), QStringLiteral("2008-01"));
    EXPECT_EQ(f.cmbAthleteFlag_Athlete->currentIndex(), 1);
    EXPECT_EQ(f.edtTrainingStart->text(), QStringLiteral("2022-01"));
    EXPECT_EQ(f.ModifyKind, 3);
    // changedeclare was set to 0 above, so no change request is waiting and its panel stays away,
    // leaving the place to the school request checked next.
    EXPECT_TRUE(f.RequestPages()->plRequest2->isHidden());

    // The school request: asked by the user's staff id, shown read-only with the squad split off.
    const auto asked = RequestsOf(QStringLiteral("APP_School_Get_RequestInfo"));
    ASSERT_EQ(asked.size(), 1u);
    // The last three parts are the organisation 100, the staff id S1 given to Open, and 5, the
    // currentrequestid of the record.
    EXPECT_EQ(asked[0].suffixParts.mid(asked[0].suffixParts.size() - 3), (QStringList{"100", "S1", "5"}));
    EXPECT_FALSE(f.RequestPages()->plRequest->isHidden());
    EXPECT_EQ(f.RequestPages()->lbRequestTitle->text(), QStringLiteral("集训申请          申请人：刘老师"));
    EXPECT_EQ(f.RequestPages()->lbStartTime->text(), QStringLiteral("集训时间"));
    EXPECT_EQ(f.RequestPages()->edtEndTime->text(), QStringLiteral("2026-02-01"));
    // requestflag 2 is matched with the ids of the training type list scripted in SetUp, where id
    // 2 is 国家集训. The remark 基地|二队 is cut at the bar: the first part stays in the remark box, the
    // second goes to the team box, which is shown for that reason.
    EXPECT_EQ(f.RequestPages()->cmbRequestType->currentText(), QStringLiteral("国家集训"));
    EXPECT_EQ(f.RequestPages()->edtRequestRemark->text(), QStringLiteral("基地"));
    EXPECT_FALSE(f.RequestPages()->edtRequestTeam->isHidden());
    EXPECT_EQ(f.RequestPages()->edtRequestTeam->text(), QStringLiteral("二队"));
    EXPECT_EQ(f.RequestPages()->lbRequestStatus->text(), QStringLiteral("待审批"));
    EXPECT_FALSE(f.RequestPages()->plRequestInfo->isEnabled());
    EXPECT_TRUE(f.RequestPages()->btnRequestGo->isHidden());
    EXPECT_TRUE(f.RequestPages()->btnRequestApproveOK->isEnabled());
    EXPECT_TRUE(f.RequestPages()->btnRequestApproveModify->isEnabled());
    EXPECT_FALSE(f.RequestPages()->btnRequestApproveReturn->isEnabled()); // "x" is no number
    EXPECT_FALSE(f.RequestPages()->btnRequestApproveCancel->isEnabled());
    EXPECT_EQ(f.LoadContext.schoolApproveType, 2);

    // Coach pickers of the school, changeable by a sports-school manager in an editable form.
    const auto coaches = RequestsOf(QStringLiteral("APP_School_Get_CoachList"));
    ASSERT_EQ(coaches.size(), 1u);
    // Here the part before -1 is not the unit, unlike in the registration view's query, and the
    // list comes from the school's own service function. The sport and the status condition are
    // the same.
    EXPECT_TRUE(coaches[0].suffix.endsWith(QStringLiteral("/-1/游泳//a.Status in (2,4) ")))
        << coaches[0].suffix.toStdString();
    EXPECT_EQ(f.lbCoach_Change->text(), QStringLiteral("变更带训教练"));
    EXPECT_TRUE(f.plAthlete_Coach->isEnabled());
    EXPECT_EQ(f.cmbAthlete_Coach->currentText(), QStringLiteral("王教练"));
    EXPECT_FALSE(f.btnQueryTotal->isHidden());
    EXPECT_TRUE(Bar().contains(QStringLiteral("btnReport@") + QString::number(f.btnReport->property("slotX").toInt())));

    // A remark without "|" keeps the squad hidden; no reply hides the panel; no request asks nothing.
    standIn->On(QStringLiteral("APP_School_Get_RequestInfo"),
                StandInReply::Rows(Rows({{{"approvetype", "2"}, {"remark", "基地"}}})));
    f.ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(f.RequestPages()->edtRequestRemark->text(), QStringLiteral("基地"));
    EXPECT_TRUE(f.RequestPages()->edtRequestTeam->isHidden());
    standIn->On(QStringLiteral("APP_School_Get_RequestInfo"), StandInReply::Code(-1, QStringLiteral("无")));
    f.ShowAthleteInfo(QStringLiteral("A7"));
    // A refused request query hides the panel and sets schoolApproveType back to -1, so the type 2
    // of the earlier reply cannot linger. It is also silent: the service's text 无 must not reach
    // the user, which the check on messages confirms.
    EXPECT_TRUE(f.RequestPages()->plRequest->isHidden());
    EXPECT_EQ(f.LoadContext.schoolApproveType, -1);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    record["currentrequestid"] = "0";
    // Counted just before the call, so the comparison proves that this display added no request,
    // whatever the earlier ones sent.
    const size_t before = RequestsOf(QStringLiteral("APP_School_Get_RequestInfo")).size();
    f.ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_RequestInfo")).size(), before);
}

// Makes sure that a failed load cannot leave the previous athlete on screen. A7 is displayed
// first, so that an empty panel afterwards is the result of clearing and not just the starting
// state.
TEST_F(AthleteRecordTest, FailuresLeaveTheClearedPanel)
{
    Open(22, 11);
    form->ShowAthleteInfo(QStringLiteral("A7"));
    ASSERT_EQ(form->CurrentAthleteID, QStringLiteral("A7"));
    // No rows: the service's message over a cleared panel.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Code(-5, QStringLiteral("无此运动员")));
    form->ShowAthleteInfo(QStringLiteral("A8"));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("无此运动员")});
    // The id, the name, the modify button and the request panel must all be reset together. If the
    // id stayed at A7 over an empty panel, the next action could be sent for an athlete the user
    // no longer sees.
    EXPECT_TRUE(form->CurrentAthleteID.isEmpty());
    EXPECT_TRUE(form->edtName_Athlete->text().isEmpty());
    EXPECT_TRUE(form->btnModify_Athlete->isHidden());
    EXPECT_TRUE(form->RequestPages()->plRequest2->isHidden());
    // An athlete user opening the form sees his own record; a user without a role sends nothing.
    standIn->ClearRequests();
    dialogs->messages.clear();
    // The role is changed on the open form itself. Type 0 is refused before anything is sent, and
    // without a message, although the service is still scripted to answer with an error.
    form->UserType = 0;
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_TRUE(RecordCalls().empty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// The kinds of change request share one set of controls but use them differently, hiding some and
// splitting values into others. The test displays the kinds one after another on the same form, so
// text or visibility left behind by one kind would be seen in the next.
TEST_F(AthleteRecordTest, ChangeRequestPanelNeverKeepsAnEarlierRecord)
{
    Open(20, 11);
    dm->UserFlag = 20;
    dm->UserPower = 6;
    record["changetype"] = "7";
    // Kind 7 packs four values into one text: 协议 selects the type, 二中 goes to edtOld, 2026-12-31
    // is reduced to the year 2026 in edtYear, and 50 lands in edtNew. 协议 is the second entry added
    // to the drop-down, so its selection is a real match.
    record["newvalue"] = "协议|二中|2026-12-31|50";
    form->RequestPages()->cmbEnrollRequestType->addItems({QStringLiteral("双计分"), QStringLiteral("协议")});
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(form->RequestPages()->cmbEnrollRequestType->currentText(), QStringLiteral("协议"));
    EXPECT_EQ(form->RequestPages()->edtOld->text(), QStringLiteral("二中"));
    EXPECT_EQ(form->RequestPages()->edtYear->text(), QStringLiteral("2026"));
    EXPECT_EQ(form->RequestPages()->edtNew->text(), QStringLiteral("50"));
    // A waiting request seen by the requesting unit: only the take-back button.
    EXPECT_FALSE(form->RequestPages()->plApproveButtons2->isHidden());
    EXPECT_TRUE(form->RequestPages()->btnRequestUndo->isEnabled());
    EXPECT_FALSE(form->RequestPages()->btnApproveOK2->isEnabled());

    // An unknown kind still shows the panel, because a request is waiting, but all its texts are
    // blank. The values 二中 and 2026 of the display before must be gone.
    record["changetype"] = "9"; // not a kind of the table
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_FALSE(form->RequestPages()->plRequest2->isHidden());
    EXPECT_TRUE(form->RequestPages()->edtOld->text().isEmpty());
    EXPECT_TRUE(form->RequestPages()->edtYear->text().isEmpty());
    EXPECT_TRUE(form->RequestPages()->lbRequestTitle3->text().isEmpty());

    // Kind 10 hides edtOld and uses edtYear, and kind 1 does the reverse. Going from 10 to 1
    // proves that each kind sets the visibility of both boxes and does not rely on how it found
    // them.
    record["changetype"] = "10";
    record["newvalue"] = "到期";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_TRUE(form->RequestPages()->edtOld->isHidden());
    EXPECT_EQ(form->RequestPages()->edtYear->text(), QStringLiteral("到期"));
    record["changetype"] = "1";
    record["changedeclare"] = "4";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_FALSE(form->RequestPages()->edtOld->isHidden());
    EXPECT_TRUE(form->RequestPages()->edtYear->isHidden());
    EXPECT_TRUE(form->RequestPages()->plApproveButtons2->isHidden()); // approved: nothing left to take back
    // The states of changedeclare seen in these tests: 2 shows the panel with its buttons, 4 shows
    // the panel without them, and 0 and 1 hide the panel.
    record["changedeclare"] = "1";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_TRUE(form->RequestPages()->plRequest2->isHidden());
}

// Follows a new registration from the blank form to the listed athlete: the save button's
// condition, the three checks, the body sent, and the display that follows success.
TEST_F(AthleteRecordTest, NewRecordChecksAndRegistrationBodies)
{
    standIn->On(QStringLiteral("APP_Athlete_Registration"), StandInReply::Rows(Rows({{{"athleteid", "A9"}}})));
    // The record read back is the athlete registered.
    record["athleteid"] = "A9";
    Open(22, 11);
    TFrmAthlete &f = *form;
    // Visibility decides which optional keys enter the body. With the remark and the national
    // number hidden, remark and the number's keys are missing from the list expected below; with
    // the addition and the nationality shown, addon and nation close it.
    f.edtAthleteRemark->hide();
    f.edtNationEnrollNo->hide();
    f.edtAddon->show();
    f.cmbNationality->show();
    f.btnAddAthleteClick();
    EXPECT_TRUE(f.NewRecord);
    EXPECT_FALSE(f.btnSave_Athlete->isHidden());
    EXPECT_FALSE(f.btnSave_Athlete->isEnabled());
    EXPECT_FALSE(IsFieldReadOnly(f.edtName_Athlete));

    // The save button follows a name and an 18-character ID number.
    f.edtName_Athlete->setText(QStringLiteral(" 新人 "));
    // This number has 17 characters, one short, so the button stays disabled even though a name is
    // given. setText does not make the field lose focus, so the exit handler that decides about
    // the button is called by hand after each change.
    f.edtIDCard_Athlete->setText(QStringLiteral("32010120100101123"));
    f.edtName_AthleteExit();
    EXPECT_FALSE(f.btnSave_Athlete->isEnabled());
    f.edtIDCard_Athlete->setText(QStringLiteral("320101201001011234"));
    f.edtName_AthleteExit();
    EXPECT_TRUE(f.btnSave_Athlete->isEnabled());

    // The three checks, in order; nothing is sent.
    const struct
    {
        int unit, sport;
        const char *grade, *message;
    } checks[] = {{-1, 0, "", "请选择注册单位"}, {0, -1, "", "请选择注册项目"}, {0, 0, " ", "请选择学籍年级"}};
    for (const auto &c : checks) {
        f.cmbUnit_Athlete->setCurrentIndex(c.unit);
        f.cmbSport_Athlete->setCurrentIndex(c.sport);
        f.cmbGrade_Athlete->setEditText(QString::fromUtf8(c.grade));
        dialogs->messages.clear();
        f.btnSave_AthleteClick();
        EXPECT_EQ(dialogs->messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Registration")).empty());

    f.cmbGrade_Athlete->setEditText(QStringLiteral("初一"));
    f.edtAddress_Athlete->setText(QStringLiteral("南京 "));
    f.cmbNationality->setEditText(QStringLiteral("汉"));
    f.btnSave_AthleteClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Registration"));
    ASSERT_EQ(sent.size(), 1u);
    // The suffix ends with the staff id of the user who registers. In the body, the blanks typed
    // around 新人 and after 南京 are trimmed away.
    EXPECT_EQ(sent[0].suffixParts.last(), QStringLiteral("S1"));
    EXPECT_EQ(
        KeysOf(sent[0].decoded),
        (QStringList{"orgid",      "type",         "unit",          "sport",          "unit2",       "name",
                     "idcard",     "birth",        "gender",        "adress",         "school",      "schoolreg",
                     "schooltime", "trainingtime", "coach",         "schoolenrollid", "schoolgrade", "policestation",
                     "native",     "householdno",  "familyaddress", "parentname",     "parentunit",  "parenttele",
                     "gameid",     "addon",        "nation"}));
    EXPECT_EQ(Text(sent[0].decoded["type"]), QStringLiteral("11"));
    EXPECT_EQ(Text(sent[0].decoded["unit"]), QStringLiteral("一中"));
    EXPECT_EQ(Text(sent[0].decoded["name"]), QStringLiteral("新人"));
    EXPECT_EQ(Text(sent[0].decoded["adress"]), QStringLiteral("南京"));
    EXPECT_EQ(Text(sent[0].decoded["schoolgrade"]), QStringLiteral("初一"));
    EXPECT_EQ(Text(sent[0].decoded["gameid"]), QStringLiteral("0"));
    // Registered: no longer new, the athlete listed, selected and shown.
    EXPECT_FALSE(f.NewRecord);
    // Success leads to the display through the list: the new id A9 becomes the current item and is
    // then loaded from the service. That is why record was given the id A9 before the form was
    // opened.
    ASSERT_NE(f.AthleteList()->ListAthletes->currentItem(), nullptr);
    EXPECT_EQ(ItemValue(f.AthleteList()->ListAthletes->currentItem(), QStringLiteral("athleteid")),
              QStringLiteral("A9"));
    EXPECT_EQ(Text(RecordCalls().back().decoded["athleteid"]), QStringLiteral("A9"));
}

// Two ways a registration can end without a listed athlete. A refusal keeps the record new, so the
// user can correct it and save again. A success without an athleteid must end the new state, since
// a second save would register the same person twice.
TEST_F(AthleteRecordTest, SchoolRegistrationFailureAndReplyWithoutId)
{
    dm->UserFlag = 30;
    dm->UserPower = 6;
    standIn->On(QStringLiteral("APP_Athlete_Registration"), StandInReply::Code(-3, QStringLiteral("身份证重复")));
    Open(30, 12);
    TFrmAthlete &f = *form;
    for (QWidget *w : std::initializer_list<QWidget *>{f.edtAthleteRemark, f.cmbNationality, f.edtNationEnrollNo})
        w->hide();
    f.NewAthlete();
    f.edtName_Athlete->setText(QStringLiteral("小明"));
    f.cmbUnit_Athlete->setCurrentIndex(-1); // a school athlete may go without a unit
    f.cmbSport_Athlete->setCurrentIndex(0);
    f.cmbGrade_Athlete->setEditText(QStringLiteral("初二"));
    f.cmbCounty->setEditText(QStringLiteral("新县"));
    f.btnSave_AthleteClick();
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("身份证重复")});
    EXPECT_TRUE(f.NewRecord);
    EXPECT_EQ(f.cmbCounty->findText(QStringLiteral("新县")), 0)
        << "the typed county joins the list whatever the result";
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Registration"));
    ASSERT_EQ(sent.size(), 1u);
    // The school form adds its own keys after gameid, from fromcounty to trainingend. nation is
    // missing because the nationality was hidden above. Compared with the registration view, the
    // unit may be unselected; it then goes out as a single blank, not as an empty text.
    EXPECT_EQ(
        KeysOf(sent[0].decoded),
        (QStringList{"orgid",      "type",         "unit",          "sport",          "unit2",         "name",
                     "idcard",     "birth",        "gender",        "adress",         "school",        "schoolreg",
                     "schooltime", "trainingtime", "coach",         "schoolenrollid", "schoolgrade",   "policestation",
                     "native",     "householdno",  "familyaddress", "parentname",     "parentunit",    "parenttele",
                     "gameid",     "fromcounty",   "quality",       "boardfeetype",   "boardstandard", "dormbuildingno",
                     "dormroomno", "bedno",        "trainingstart", "trainingend",    "addon"}));
    EXPECT_EQ(Text(sent[0].decoded["unit"]), QStringLiteral(" "));
    EXPECT_EQ(Text(sent[0].decoded["fromcounty"]), QStringLiteral("新县"));

    // Saved without an id in the reply: no list item, locked, and no second registration.
    standIn->On(QStringLiteral("APP_Athlete_Registration"), StandInReply::Rows(Rows({{{"name", "小明"}}})));
    const int listed = f.AthleteList()->ListAthletes->count();
    dialogs->messages.clear();
    f.btnSave_AthleteClick();
    EXPECT_FALSE(f.NewRecord);
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), listed);
    EXPECT_TRUE(IsFieldReadOnly(f.edtName_Athlete));
    EXPECT_TRUE(f.btnSave_Athlete->isHidden());
    // Without an id there is nothing to select or load, so the user is told to query the list
    // again. The fields are locked and the save button is hidden. The account link must not be
    // asked for either, as this user already has a role.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("运动员资料已保存，请重新查询运动员名单！")});
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_User_Athlete_Staff")).empty());
}

// A user with role 0 registers himself, and the account is then tied to the new athlete by a
// second request. The link is tried three times: refused, done with its answer lost, and
// successful. Only the last may change the user's role, ids and menu.
TEST_F(AthleteRecordTest, SelfRegistrationLinksTheAccount)
{
    MenuHost host;
    dm->UserFlag = 0;
    dm->StaffID.clear();
    standIn->On(QStringLiteral("APP_Athlete_Registration"),
                StandInReply::Rows(Rows({{{"athleteid", "A9"}, {"userflag", "21"}}})));
    standIn->On(QStringLiteral("APP_User_Athlete_Staff"), StandInReply::Code(-1, QStringLiteral("失败")));
    form->OpenAthleteForm(0, QString(), 11, 0);
    form->ActivateForm(nullptr);
    TFrmAthlete &f = *form;
    ASSERT_TRUE(f.NewRecord) << "a user without a role starts his own record";
    // His record typed as he types it, and saved.
    const auto saveOwnRecord = [&f, this] {
        f.edtName_Athlete->setText(QStringLiteral("本人"));
        f.cmbUnit_Athlete->setCurrentIndex(0);
        f.cmbSport_Athlete->setCurrentIndex(0);
        f.cmbGrade_Athlete->setEditText(QStringLiteral("初一"));
        dialogs->messages.clear();
        f.btnSave_AthleteClick();
    };
    saveOwnRecord();
    // The form was opened without a staff id, and the empty id is sent as a single blank so that
    // the suffix keeps its last part. The registration itself succeeded, so the message speaks of
    // the failed link and not of a failed save.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Registration")).at(0).suffixParts.last(), QStringLiteral(" "));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("登记的运动员资料与用户关联失败，请联系系统管理员！")});
    EXPECT_EQ(dm->UserFlag, 0);
    EXPECT_TRUE(host.menuCaptions.isEmpty());

    // The link's answer lost after the service made it: the account may be linked, and the user
    // is told so, not that the link failed.
    standIn->On(QStringLiteral("APP_User_Athlete_Staff"), StandInReply::Code(0));
    // The fault strikes the first link request: the service handles it, but the reply does not
    // arrive. The outcome is unknown to the client, so the role stays 0 and the text must name
    // what may have been done instead of reporting a failure.
    standIn->FailAt(QStringLiteral("APP_User_Athlete_Staff"), 1, NetFault::LoseAnswer);
    f.NewAthlete();
    saveOwnRecord();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(ToldUnknown(dialogs->messages.first()));
    EXPECT_TRUE(dialogs->messages.first().startsWith(QStringLiteral("关联运动员资料与用户：")))
        << dialogs->messages.first().toStdString();
    EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("本人的运动员资料与本用户的关联")))
        << dialogs->messages.first().toStdString();
    EXPECT_EQ(dm->UserFlag, 0);
    // A static call, so what it clears is not tied to this form. The lost link is dropped before
    // the same request is made again, so that the successful round starts without it.
    TInterfaceFunc::ForgetLostWrites();

    standIn->On(QStringLiteral("APP_User_Athlete_Staff"),
                StandInReply::Rows(Rows({{{"userflag", "21"}, {"id", "A9"}}})));
    f.NewAthlete();
    standIn->ClearRequests();
    saveOwnRecord();
    const auto link = RequestsOf(QStringLiteral("APP_User_Athlete_Staff"));
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].method, "GET");
    // The three parts are the organisation 100, the role 21 and the athlete A9, the last two taken
    // from the registration reply. The link's own reply then supplies the values stored in the
    // data module.
    EXPECT_EQ(link[0].suffixParts.mid(link[0].suffixParts.size() - 3), (QStringList{"100", "21", "A9"}));
    EXPECT_EQ(dm->UserFlag, 21);
    EXPECT_EQ(dm->StaffID, QStringLiteral("A9"));
    EXPECT_EQ(dm->LoginStaffID, QStringLiteral("A9"));
    // The user has become someone else for the program, so the game list, the personal data and
    // the base lists must all be marked for loading again. The menu is rewritten once and the form
    // itself takes over type 21.
    EXPECT_TRUE(dm->GameListReset && dm->PersonalReset && dm->BaseListsReload);
    EXPECT_EQ(host.menuCaptions, QList<int>{21});
    EXPECT_EQ(f.UserType, 21);
    // Activated again as the athlete user: his own record is shown.
    ASSERT_FALSE(RecordCalls().empty());
    EXPECT_EQ(Text(RecordCalls().back().decoded["athleteid"]), QStringLiteral("A9"));
}

// Runs through editing an existing record: change tracking, the body of a modification, abandoning
// changes and deleting. The steps build on each other, since the single list row added at the
// start is what the later abandon and delete act on.
TEST_F(AthleteRecordTest, ModifyBodiesDeleteAndAbandon)
{
    standIn->On(QStringLiteral("APP_Athlete_Modify"), StandInReply::Rows(Rows({{{"athleteid", "A7"}}})));
    Open(22, 11);
    TFrmAthlete &f = *form;
    f.AthleteList()->ListAthletes->clear();
    f.AthleteList()->AddNewAthleteToList(QStringLiteral("A7"), QStringLiteral("张三"), QStringLiteral("一中"),
                                         QStringLiteral("游泳"), 11);
    ASSERT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
    // Tracking only while editing: the display's own filling changes nothing.
    f.edtAddress_Athlete->textEdited(QStringLiteral("x"));
    EXPECT_FALSE(f.RecordModified);
    f.btnModify_AthleteClick();
    EXPECT_TRUE(f.EditMode);
    EXPECT_FALSE(f.btnSave_Athlete->isEnabled());
    EXPECT_FALSE(f.edtGender_Athlete->isEnabled());
    EXPECT_FALSE(f.chkAtSchool->isEnabled());
    // Hiding one field and disabling another prepares the two ways a field can be closed to the
    // user. Both are then sent as "__" below, while the untouched but open ID number is sent with
    // its own value.
    f.edtAddress_Athlete->hide();
    f.edtName_Athlete->setEnabled(false);
    f.edtSchool_Athlete->setText(QStringLiteral("新学校"));
    f.edtSchool_Athlete->textEdited(QStringLiteral("新学校"));
    EXPECT_TRUE(f.RecordModified);
    EXPECT_TRUE(f.btnSave_Athlete->isEnabled());
    // Unsaved changes hold the list.
    f.AthleteList()->ListAthletesItemClick(f.AthleteList()->ListAthletes->item(0));
    EXPECT_EQ(dialogs->messages.size(), 1);
    f.btnSave_AthleteClick();
    const auto modify = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(
        KeysOf(modify[0].decoded),
        (QStringList{"orgid",         "athleteid",      "unit",         "sport",         "unit2",      "name",
                     "idcard",        "adress",         "school",       "schoolreg",     "schooltime", "trainingtime",
                     "coach",         "schoolenrollid", "schoolgrade",  "policestation", "native",     "householdno",
                     "familyaddress", "parentname",     "parentunit",   "parenttele",    "addon",      "remark",
                     "nation",        "nenrollid",      "nenrollstart", "nenrollend"}));
    // "__" takes the place of a value the user could not edit, so the key stays in the body but
    // the text on screen is not passed off as his entry.
    EXPECT_EQ(Text(modify[0].decoded["unit2"]), QStringLiteral("__"));
    EXPECT_EQ(Text(modify[0].decoded["name"]), QStringLiteral("__"));
    EXPECT_EQ(Text(modify[0].decoded["adress"]), QStringLiteral("__"));
    EXPECT_EQ(Text(modify[0].decoded["school"]), QStringLiteral("新学校"));
    EXPECT_EQ(Text(modify[0].decoded["idcard"]), QStringLiteral("320101200801011234"));
    EXPECT_FALSE(f.EditMode);
    EXPECT_FALSE(f.RecordModified);
    EXPECT_TRUE(f.btnSave_Athlete->isHidden());
    EXPECT_EQ(RecordCalls().size(), 2u) << "shown again from the service";

    // Abandon: two questions, each only while its flag is set and something really changed.
    f.btnModify_AthleteClick();
    const QString schoolRead = f.edtSchool_Athlete->text();
    f.edtSchool_Athlete->setText(QStringLiteral("另一学校"));
    f.edtSchool_Athlete->textEdited(QStringLiteral("另一学校"));
    // The tests answer a question with 7 for no and 6 for yes. No keeps the edit mode and the
    // typed school; yes drops the change and shows the school as it was read. Answers are queued
    // before the click that raises the question.
    dialogs->answers = {7};
    f.btnCloseClick();
    EXPECT_TRUE(f.EditMode);
    EXPECT_EQ(f.edtSchool_Athlete->text(), QStringLiteral("另一学校"));
    // The next click is an act of its own: the 否 held only the one before.
    QCoreApplication::processEvents();
    dialogs->answers = {6};
    f.btnCloseClick();
    EXPECT_FALSE(f.EditMode);
    EXPECT_EQ(f.edtSchool_Athlete->text(), schoolRead) << "the record as read";
    EXPECT_TRUE(f.btnSave_Athlete->isHidden());
    EXPECT_TRUE(dialogs->questions.last().startsWith(QStringLiteral("尚有修改的资料未保存！")));
    // For a new record, abandoning returns to the athlete selected in the list, whose row was left
    // untouched while the blank form was open.
    f.NewAthlete();
    dialogs->answers = {6};
    f.btnCloseClick();
    EXPECT_FALSE(f.NewRecord);
    EXPECT_EQ(f.CurrentAthleteID, QStringLiteral("A7")) << "the selected athlete shown again";

    // Delete asks first; then the deleted athlete's row goes and the panel is cleared.
    dialogs->answers = {7};
    f.btnDeleteAthleteClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Delete_Athlete_Info")).empty());
    // Three outcomes in turn: declined, so nothing is sent; refused by the service, so the message
    // appears and the row stays; accepted, where an empty row array already counts as success and
    // the row and the panel are cleared.
    standIn->On(QStringLiteral("APP_Delete_Athlete_Info"), StandInReply::Code(-2, QStringLiteral("不能删除")));
    dialogs->answers = {6};
    dialogs->messages.clear();
    f.btnDeleteAthleteClick();
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("不能删除")});
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 1);
    standIn->On(QStringLiteral("APP_Delete_Athlete_Info"), StandInReply::Rows(Json::array()));
    dialogs->answers = {6};
    f.btnDeleteAthleteClick();
    const auto deleted = RequestsOf(QStringLiteral("APP_Delete_Athlete_Info"));
    EXPECT_EQ(KeysOf(deleted.back().decoded), (QStringList{"orgid", "athleteid", "functionpass"}));
    EXPECT_EQ(Text(deleted.back().decoded["functionpass"]), QStringLiteral("FP1"));
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 0);
    EXPECT_TRUE(f.CurrentAthleteID.isEmpty());
    EXPECT_TRUE(f.edtName_Athlete->text().isEmpty());
}

// A user who may edit very little still sends a full body. Closed fields must carry a marker in
// place of a value: a closed text field sends "__", while the class sends -99. Only the household
// number, open to this user, goes out as real data, H1.
TEST_F(AthleteRecordTest, SchoolModifySendsUncountedClassAndFlag)
{
    dm->UserFlag = 30;
    dm->UserPower = 3;
    dm->IsSchoolCoach = true;
    standIn->On(QStringLiteral("APP_Athlete_Modify"), StandInReply::Rows(Rows({{{"athleteid", "A7"}}})));
    Open(30, 12);
    record["athletetype"] = "12";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    form->btnModify_AthleteClick(); // rule 6: only the household
    EXPECT_FALSE(form->cmbClassID->isEnabled());
    EXPECT_TRUE(form->edtHousehold_Athlete->isEnabled());
    form->cmbGrade_Athlete->setEditText(QStringLiteral("初一"));
    form->btnSave_AthleteClick();
    const auto modify = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(Text(modify[0].decoded["schoolclass"]), QStringLiteral("-99"));
    EXPECT_EQ(Text(modify[0].decoded["athleteflag"]), QStringLiteral("__"));
    EXPECT_EQ(Text(modify[0].decoded["householdno"]), QStringLiteral("H1"));
    EXPECT_EQ(Text(modify[0].decoded["policestation"]), QStringLiteral("__"));
}

// Checks three small aids to typing: Enter moving to the next field, the class proposing its
// grade, and a click that puts the national number mark.
TEST_F(AthleteRecordTest, TypingMovesThroughTheChain)
{
    Open(22, 11);
    TFrmAthlete &f = *form;
    f.NewAthlete();
    // Pairs of a field and the one that key 13 must lead to, taken from different stretches of the
    // chain. The last entry field leads to the save button, which is enabled below because a
    // disabled widget does not take the focus.
    const std::pair<QWidget *, QWidget *> chain[] = {{f.edtName_Athlete, f.edtIDCard_Athlete},
                                                     {f.edtAddress_Athlete, f.edtSchoolReg},
                                                     {f.edtSchoolNum_Athlete, f.edtNationEnrollNo},
                                                     {f.edtNationTime2, f.edtNativePlace_Athlete},
                                                     {f.edtAthleteRemark, f.edtParantAddress_Athlete},
                                                     {f.edtAddon, f.btnSave_Athlete},
                                                     {f.edtBedNo, f.edtTrainingStart}};
    f.btnSave_Athlete->setEnabled(true);
    for (const auto &[from, to] : chain) {
        to->show(); // the layout of the athlete type may hide a field; the chain does not care
        from->setFocus();
        EXPECT_TRUE(f.EntryKeyUp(from, 13)) << from->objectName().toStdString();
        // The window's own focus widget is compared, not the application's, since the latter is
        // set only while the window is active and this test does not show the form as a window.
        EXPECT_EQ(to->window()->focusWidget(), to) << from->objectName().toStdString();
    }
    // The result tells whether the key was used: false for a key other than Enter, and false at
    // edtTrainingEnd, which has no successor. A hidden successor is passed over: with the national
    // number hidden, the school number leads on to the police station.
    EXPECT_FALSE(f.EntryKeyUp(f.edtAddon, 'A'));
    EXPECT_FALSE(f.EntryKeyUp(f.edtTrainingEnd, 13));
    f.edtNationEnrollNo->hide();
    f.EntryKeyUp(f.edtSchoolNum_Athlete, 13);
    EXPECT_EQ(f.window()->focusWidget(), f.edtPolice_Athlete);

    // The class picks its grade only while editing.
    f.ClassIDs = {QStringLiteral("K1"), QStringLiteral("K2")};
    f.ClassGrades = {QStringLiteral("初一"), QStringLiteral("初二")};
    f.cmbClassID->addItems({QStringLiteral("一班"), QStringLiteral("二班")});
    f.cmbGrade_Athlete->addItems({QStringLiteral("初一"), QStringLiteral("初二")});
    f.cmbClassID->setCurrentIndex(1);
    f.cmbClassIDChange();
    EXPECT_NE(f.cmbGrade_Athlete->currentText(), QStringLiteral("初二"));
    f.EditMode = true;
    f.cmbClassIDChange();
    EXPECT_EQ(f.cmbGrade_Athlete->currentText(), QStringLiteral("初二"));

    // The national number mark.
    f.edtNationEnrollNo->show();
    // The click may fill an empty field but must not overwrite a number already there: N1
    // survives, and the mark √ is set only after clearing. The label then disappears, as it has
    // done its work.
    f.edtNationEnrollNo->setText(QStringLiteral("N1"));
    f.lbNationFlagClick();
    EXPECT_EQ(f.edtNationEnrollNo->text(), QStringLiteral("N1"));
    f.edtNationEnrollNo->clear();
    f.lbNationFlagClick();
    EXPECT_EQ(f.edtNationEnrollNo->text(), QStringLiteral("√"));
    EXPECT_TRUE(f.lbNationFlag->isHidden());
}

namespace {

// Delivers the event directly, so the field is told that the user entered it without the form
// being a shown, active window. Entering is what arms a single-value field; a change without it is
// treated as the display's own.
void FocusIn(QWidget *w)
{
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &event);
}

// Sends just the release of Enter, which is the half of the key press that makes these fields send
// their value. sendEvent works synchronously, so the request is already recorded when the helper
// returns.
void EnterKey(QWidget *w)
{
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace

// Some boxes write their value to the service at once, without the save button. The danger is that
// filling them from a record looks like a change by the user, so the test sets programmatic
// changes, changes after entering, and changes during a pending edit against each other.
TEST_F(AthleteRecordTest, SingleValuesAreSentOnlyForTheUsersOwnChange)
{
    // Just the birth year is stored back into record. The non-local flag is accepted but not kept,
    // so the display that follows shows the old value again, which is what the next checks use to
    // prove that the record was really reloaded.
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), [this](const RecordedRequest &r) {
        if (r.decoded.value("functype", "") == "1")
            record["birthyear"] = r.decoded.value("flagvalue", "");
        return StandInReply::Rows(Json::array());
    });
    Open(22, 11);
    TFrmAthlete &f = *form;
    auto flags = [this] { return RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")); };
    f.ShowAthleteInfo(QStringLiteral("A7"));
    // The display's own filling, and a change without entering the box, send nothing.
    f.chkNonLocal->setChecked(false);
    EXPECT_TRUE(flags().empty());

    f.ShowAthleteInfo(QStringLiteral("A7"));
    const size_t shown = RecordCalls().size();
    FocusIn(f.chkNonLocal);
    f.chkNonLocal->setChecked(false);
    ASSERT_EQ(flags().size(), 1u);
    const RecordedRequest sent = flags()[0];
    EXPECT_EQ(KeysOf(sent.decoded),
              (QStringList{"orgid", "athleteid", "idcardno", "functype", "flagvalue", "remark", "functionpass"}));
    EXPECT_EQ(Text(sent.decoded["athleteid"]), QStringLiteral("A7"));
    EXPECT_EQ(Text(sent.decoded["functype"]), QStringLiteral("2"));
    EXPECT_EQ(Text(sent.decoded["flagvalue"]), QStringLiteral("0"));
    EXPECT_EQ(Text(sent.decoded["functionpass"]), QStringLiteral("FP1"));
    EXPECT_EQ(sent.suffixParts.last(), QStringLiteral("S1"));
    EXPECT_EQ(RecordCalls().size(), shown + 1) << "the record is shown again";
    EXPECT_TRUE(f.chkNonLocal->isChecked()) << "the stored value is back";

    // The professional box has its own mark; a pending edit refuses the change.
    FocusIn(f.chkProfessional);
    // A visible and enabled save button is how the form recognises unsaved edits. The immediate
    // change is then refused with a message and no request, because the reload after it would
    // discard those edits.
    f.btnSave_Athlete->show();
    f.btnSave_Athlete->setEnabled(true);
    f.chkProfessional->setChecked(false);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已修改了其他信息，请先保存！")});
    EXPECT_EQ(flags().size(), 1u);
    EXPECT_FALSE(f.chkProfessional->isChecked()) << "the user's change stays until the next load";
    f.btnSave_Athlete->setEnabled(false);
    // Sent without entering the box again: the refused attempt did not use up the mark set by the
    // earlier focus. functype tells the values apart: 1 for the birth year, 2 for non-local, 3 for
    // professional.
    f.chkProfessional->setChecked(true);
    ASSERT_EQ(flags().size(), 2u);
    EXPECT_EQ(Text(flags()[1].decoded["functype"]), QStringLiteral("3"));
    EXPECT_EQ(Text(flags()[1].decoded["flagvalue"]), QStringLiteral("1"));

    // Birth year: Enter without a change sends nothing; a change sends the trimmed text, twice if asked twice.
    FocusIn(f.edtBirthYear);
    EnterKey(f.edtBirthYear);
    EXPECT_EQ(flags().size(), 2u);
    f.edtBirthYear->setText(QStringLiteral(" 16 "));
    EnterKey(f.edtBirthYear);
    EnterKey(f.edtBirthYear);
    ASSERT_EQ(flags().size(), 4u);
    EXPECT_EQ(Text(flags()[3].decoded["functype"]), QStringLiteral("1"));
    EXPECT_EQ(Text(flags()[3].decoded["flagvalue"]), QStringLiteral("16"));
    EXPECT_FALSE(f.EditMode);

    // A new record never sends these values.
    f.NewAthlete();
    FocusIn(f.chkNonLocal);
    f.chkNonLocal->setChecked(true);
    f.edtBirthYear->setText(QStringLiteral("20"));
    EnterKey(f.edtBirthYear);
    EXPECT_EQ(flags().size(), 4u);
}

// The declaring unit is also sent at once, but after a question. Of its two controls the drop-down
// is used first and the edit later. The rounds cover no, a refusal by the service, and success.
TEST_F(AthleteRecordTest, DeclaringUnitAsksFirst)
{
    Open(22, 11);
    TFrmAthlete &f = *form;
    f.cmbUnitDeclare->show();
    f.edtUnitDeclare->hide();
    f.ShowAthleteInfo(QStringLiteral("A7"));
    ASSERT_EQ(f.cmbUnitDeclare->count(), 2);
    EXPECT_EQ(f.cmbUnitDeclare->currentText(), QStringLiteral("二级甲"));
    EXPECT_EQ(f.DeclareUnitsUnit, QStringLiteral("一中"));
    auto flags = [this] { return RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")); };

    const size_t shown = RecordCalls().size();
    FocusIn(f.cmbUnitDeclare);
    dialogs->answers = {7};
    // Answering no sends no flag but loads the record once more, which puts the box back from 二级乙
    // to the stored 二级甲. The refusal in the next round restores it in the same way, after showing
    // the service's message.
    f.cmbUnitDeclare->setCurrentIndex(1);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(RecordCalls().size(), shown + 1);
    EXPECT_EQ(f.cmbUnitDeclare->currentText(), QStringLiteral("二级甲")) << "No shows the stored unit again";

    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(-1, QStringLiteral("不允许")));
    FocusIn(f.cmbUnitDeclare);
    dialogs->answers = {6};
    f.cmbUnitDeclare->setCurrentIndex(1);
    ASSERT_EQ(flags().size(), 1u);
    EXPECT_EQ(Text(flags()[0].decoded["functype"]), QStringLiteral("7"));
    EXPECT_EQ(Text(flags()[0].decoded["flagvalue"]), QStringLiteral("二级乙"));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("不允许")});
    EXPECT_EQ(f.cmbUnitDeclare->currentText(), QStringLiteral("二级甲"));

    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Rows(Json::array()));
    const size_t before = RecordCalls().size();
    FocusIn(f.cmbUnitDeclare);
    dialogs->answers = {6};
    f.cmbUnitDeclare->setCurrentIndex(1);
    EXPECT_EQ(flags().size(), 2u);
    EXPECT_EQ(RecordCalls().size(), before) << "a success is not shown again";
    // Success uses up the mark set on entering, so this second change counts as not the user's and
    // sends nothing. Without that, a later refill of the box could ask and send again.
    f.cmbUnitDeclare->setCurrentIndex(0); // the mark was consumed
    EXPECT_EQ(flags().size(), 2u);

    // Typed: Enter sends the trimmed text, an empty one as it is.
    f.edtUnitDeclare->show();
    FocusIn(f.edtUnitDeclare);
    dialogs->answers = {6};
    // No text was typed, and the empty value is still sent after the yes, since clearing the unit
    // is a valid choice. The second Enter finds the mark used up and sends nothing, unlike in the
    // birth year box, where it sends again.
    EnterKey(f.edtUnitDeclare);
    ASSERT_EQ(flags().size(), 3u);
    EXPECT_EQ(Text(flags()[2].decoded["flagvalue"]), QString());
    EnterKey(f.edtUnitDeclare);
    EXPECT_EQ(flags().size(), 3u);
}

namespace {

// Tab pressed in the window from the field before target in the focus chain.
void TabInto(QWidget *target)
{
    // Walks back to a field that can take the focus by Tab, because setFocus on a hidden or
    // disabled one would have no effect. The loop also ends on coming round to the target itself.
    // The key goes to the window handle, so Qt moves the focus as it does for a user.
    QWidget *before = target->previousInFocusChain();
    while (before != target && !(before->isVisible() && before->isEnabled() && (before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target->window()->windowHandle(), Qt::Key_Tab);
}

// A click on a row's text through the list's window, as the window system delivers it.
void ClickRowInWindow(QListWidget *list, int row)
{
    // visualItemRect is in viewport coordinates, so the point is mapped to the top window before
    // clicking. The offset of 30 and 8 pixels from the row's corner is meant to land on its text.
    QWidget *top = list->window();
    const QPoint at = list->visualItemRect(list->item(row)).topLeft() + QPoint(30, 8);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(top, at));
}

} // namespace

// An armed field must not fire when another athlete is clicked: loading the new record changes the
// box by program while the user's mark may still be set. Each case enters one field on A7, clicks
// A8 and expects no flag request.
TEST_F(AthleteRecordTest, LeavingAnAthleteSendsNothingForIt)
{
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Rows(Json::array()));
    // A8 differs from A7 in each value the cases touch, so anything left over from A7 would show,
    // and loading A8 really does change the armed field.
    Json other = FullRecord();
    for (const auto &[key, value] :
         {std::pair{"athleteid", "A8"}, std::pair{"name", "李四"}, std::pair{"birthyear", "16"},
          std::pair{"cultureresult", "70"}, std::pair{"unit2", "二级乙"}, std::pair{"isnonlocal", "0"},
          std::pair{"isprofessional", "0"}, std::pair{"fromschoolflag", "0"}})
        other[key] = value;
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [this, other](const RecordedRequest &r) {
        if (r.decoded.value("functype", "") != "1")
            return StandInReply::Rows(Json::array());
        return StandInReply::Rows(Rows({r.decoded.value("athleteid", "") == "A8" ? other : record}));
    });
    Open(22, 11);
    TFrmAthlete &f = *form;
    QListWidget *list = f.AthleteList()->ListAthletes;
    list->clear();
    for (const char *id : {"A7", "A8"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(id), list);
        SetItemJson(item, Json{{"athleteid", id}});
    }
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // The fields that only some users' rights offer are offered here as to them.
    for (QWidget *w : std::initializer_list<QWidget *>{f.chkAtSchool, f.cmbUnitDeclare, f.edtCultureResult})
        w->show();

    // The box or field the user tabs into, and the box ticked on the first athlete. The school
    // box is never offered for a change; the non-local box's entry arms it too.
    struct Case
    {
        const char *name;
        QWidget *entered;
        const char *ticked;
    };
    const Case cases[] = {{"是否外地户籍", f.chkNonLocal, "isnonlocal"}, {"在校", f.chkNonLocal, "fromschoolflag"},
                          {"专业", f.chkProfessional, "isprofessional"}, {"出生年月", f.edtBirthYear, nullptr},
                          {"二级单位", f.cmbUnitDeclare, nullptr},       {"入校文化成绩", f.edtCultureResult, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // For the current case just its own box is ticked on A7, while A8 has all three at 0.
        // Loading A8 therefore unticks precisely the armed box, the moment at which a false change
        // could be sent. Cases without a box leave all three at 0.
        for (const char *box : {"isnonlocal", "isprofessional", "fromschoolflag"})
            record[box] = c.ticked && QLatin1String(box) == QLatin1String(c.ticked) ? "1" : "0";
        ClickRowInWindow(list, 0);
        ASSERT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
        // Edit mode makes the fields available, but nothing is typed, so the record does not count
        // as modified and the list lets the user move on to A8.
        QTest::mouseClick(f.btnModify_Athlete, Qt::LeftButton);
        ASSERT_TRUE(f.EditMode);
        f.cmbUnitDeclare->setEnabled(true);
        f.edtCultureResult->setEnabled(true);
        TabInto(c.entered);
        ASSERT_EQ(QApplication::focusWidget(), c.entered);
        standIn->ClearRequests();

        ClickRowInWindow(list, 1);
        EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty());
        const auto shown = RecordCalls();
        // Exactly one load is allowed. A flag sent by mistake would typically also bring a reload
        // of A7, and the athlete left would appear in this list.
        EXPECT_EQ(shown.size(), 1u) << "only the athlete clicked is loaded";
        EXPECT_EQ(Text(shown.back().decoded["athleteid"]), QStringLiteral("A8"));
        EXPECT_EQ(f.CurrentAthleteID, QStringLiteral("A8"));
        EXPECT_EQ(f.edtName_Athlete->text(), QStringLiteral("李四"));
        EXPECT_EQ(f.edtBirthYear->text(), QStringLiteral("16"));
        EXPECT_EQ(f.cmbUnitDeclare->currentText(), QStringLiteral("二级乙"));
        EXPECT_FALSE(f.chkNonLocal->isChecked() || f.chkProfessional->isChecked() || f.chkAtSchool->isChecked());
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
    }
}

// Collects the display's smaller decisions: who may change the coach, when the picker lists are
// fetched again, and when the finger list is shown.
TEST_F(AthleteRecordTest, PickersAndOutlineTypes)
{
    TDM &d = *dm;
    d.UserFlag = 30;
    d.UserPower = 6;
    d.InfoType = 2;
    d.IsSchoolCoach = true;
    record["athletetype"] = "12";
    record["changedeclare"] = "0";
    // View only: the same manager may not change the coach; power 10 may.
    Open(30, 12, false);
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(form->lbCoach_Change->text(), QStringLiteral("带训教练"));
    EXPECT_FALSE(form->plAthlete_Coach->isEnabled());
    d.UserPower = 10;
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(form->lbCoach_Change->text(), QStringLiteral("变更带训教练"));
    EXPECT_TRUE(form->plAthlete_Coach->isEnabled());
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_CoachList")).size(), 1u);

    // A failed coach list is asked again with the next record of the sport.
    standIn->On(QStringLiteral("APP_School_Get_CoachList"), StandInReply::Code(-1, QStringLiteral("无")));
    record["sport"] = "田径";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    form->ShowAthleteInfo(QStringLiteral("A7"));
    // One request for 游泳 and two for 田径 make 3. A failed list is not remembered as loaded, so the
    // second display of the same sport tries again, and the picker is left empty instead of
    // offering the coaches of the former sport.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_CoachList")).size(), 3u);
    EXPECT_EQ(form->cmbAthlete_Coach->count(), 0);

    // Outline types on the outline page: one type is chosen, several are not.
    for (const auto &[rows, chosen] :
         {std::pair{Rows({{{"typename", "大纲一"}, {"typeno", "1"}}}), 0},
          std::pair{Rows({{{"typename", "大纲一"}, {"typeno", "1"}}, {{"typename", "大纲二"}, {"typeno", "2"}}}), -1},
          std::pair{Json::array(), -1}}) {
        standIn->On(QStringLiteral("APP_School_Get_OutlineTypes"), StandInReply::Rows(rows));
        form->ShowPage(form->tabOutlineResult);
        // A sport the record does not have makes the kept list count as outdated, so each round
        // fetches the types again. After the display it must name the record's sport, 田径.
        form->TestTypesSport = QStringLiteral("另一项目");
        form->ShowAthleteInfo(QStringLiteral("A7"));
        EXPECT_EQ(form->ScorePages()->cmbOutlineTypes->count(), int(rows.size()));
        EXPECT_EQ(form->ScorePages()->cmbOutlineTypes->currentIndex(), chosen);
        EXPECT_EQ(form->ScorePages()->OutlineTypeNos.size(), int(rows.size()));
        EXPECT_EQ(form->TestTypesSport, QStringLiteral("田径"));
    }
    const auto outline = RequestsOf(QStringLiteral("APP_School_Get_OutlineTypes"));
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[0].suffixParts.last(), QStringLiteral("田径"));
    // The same sport again asks nothing.
    form->ShowAthleteInfo(QStringLiteral("A7"));
    // The last round's reply was empty but successful, and it still counts as loaded. This differs
    // from the failed coach list above, which is asked for again.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_OutlineTypes")).size(), 3u);

    // Fingers: hidden for athlete types above 19, shown for type 11 even without fingers.
    record["athletetype"] = "22";
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_TRUE(form->cmbFingers->isHidden());
    record["athletetype"] = "11";
    record.erase("fingerlist");
    form->ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_FALSE(form->cmbFingers->isHidden());
    EXPECT_EQ(form->cmbFingers->count(), 0);
}

// The ID number must take part in change tracking when it is typed through real key events, not
// just when a test emits the signals itself. The proof is threefold: the save button wakes up, the
// list refuses another athlete, and the new number is in the body.
TEST_F(AthleteRecordTest, ANewIdNumberTypedWhileModifyingIsAChangeLikeAnyOther)
{
    standIn->On(QStringLiteral("APP_Athlete_Modify"), StandInReply::Rows(Rows({{{"athleteid", "A7"}}})));
    Open(22, 11);
    TFrmAthlete &f = *form;
    f.AthleteList()->ListAthletes->clear();
    f.AthleteList()->AddNewAthleteToList(QStringLiteral("A7"), QStringLiteral("张三"), QStringLiteral("一中"),
                                         QStringLiteral("游泳"), 11);
    auto *other = new QListWidgetItem(QStringLiteral("李四"), f.AthleteList()->ListAthletes);
    SetItemJson(other, Json{{"athleteid", "A8"}, {"name", "李四"}});
    ASSERT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
    ASSERT_TRUE(ShowAsWindow(form.get()));
    QTest::mouseClick(f.btnModify_Athlete, Qt::LeftButton);
    ASSERT_TRUE(f.EditMode);
    EXPECT_FALSE(f.btnSave_Athlete->isEnabled());

    QTest::mouseClick(f.edtIDCard_Athlete, Qt::LeftButton);
    // Selects the whole text first, so the typed number replaces the old one; otherwise it would
    // be inserted into it.
    QTest::keyClick(f.edtIDCard_Athlete, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edtIDCard_Athlete, QStringLiteral("320101200801015678"));
    EXPECT_TRUE(f.RecordModified);
    EXPECT_TRUE(f.btnSave_Athlete->isEnabled());
    // Another athlete is refused, as after any other change.
    QTest::mouseClick(f.AthleteList()->ListAthletes->viewport(), Qt::LeftButton, {},
                      f.AthleteList()->ListAthletes->visualItemRect(other).center());
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("未保存修改的资料，请先保存或主动放弃！")});
    EXPECT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
    // The refused click must not move the selection either. If the list marked A8 while the panel
    // still showed A7, actions that go by the list's current item would concern the wrong athlete.
    EXPECT_EQ(ItemValue(f.AthleteList()->ListAthletes->currentItem(), QStringLiteral("athleteid")),
              QStringLiteral("A7"));

    QTest::mouseClick(f.btnSave_Athlete, Qt::LeftButton);
    const auto modify = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
    ASSERT_EQ(modify.size(), 1u);
    EXPECT_EQ(Text(modify[0].decoded["idcard"]), QStringLiteral("320101200801015678"));
}

// A change saved whose record cannot be read back says it was saved, then why it is not shown:
// the network refused the read-back, or the service did.
TEST_F(AthleteRecordTest, ASavedRecordThatCannotBeReadBackSaysItWasSaved)
{
    standIn->On(QStringLiteral("APP_Athlete_Modify"), StandInReply::Rows(Rows({{{"athleteid", "A7"}}})));
    Open(22, 11);
    TFrmAthlete &f = *form;
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // The order of the rounds matters. The network fault is lifted again at the end of its round,
    // but the service's refusal is scripted for the rest of the test, and the display that starts
    // each round needs a readable record.
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "service");
        f.ShowAthleteInfo(QStringLiteral("A7"));
        ASSERT_EQ(f.CurrentAthleteID, QStringLiteral("A7"));
        QTest::mouseClick(f.btnModify_Athlete, Qt::LeftButton);
        QTest::mouseClick(f.edtAddress_Athlete, Qt::LeftButton);
        QTest::keyClick(f.edtAddress_Athlete, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.edtAddress_Athlete, QStringLiteral("Suzhou 1"));
        ASSERT_TRUE(f.btnSave_Athlete->isEnabled());
        if (network) {
            // The modification itself still gets through and is answered; the connection is
            // refused from then on, so the read-back is what fails.
            standIn->RefuseAfter(QStringLiteral("APP_Athlete_Modify"), 1);
        } else {
            standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [](const RecordedRequest &r) {
                return r.decoded.value("functype", "") == "1" ? StandInReply::Code(-4, QStringLiteral("无权读取"))
                                                              : StandInReply::Rows(Json::array());
            });
        }
        standIn->ClearRequests();
        dialogs->messages.clear();
        QTest::mouseClick(f.btnSave_Athlete, Qt::LeftButton);
        standIn->AcceptAgain();
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Modify")).size(), 1u);
        // One message has to carry both facts. Two dialogs, or just the error of the read-back,
        // could make the user believe the change was lost and enter it again.
        ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
        const QString said = dialogs->messages[0];
        EXPECT_TRUE(said.startsWith(QStringLiteral("运动员资料已保存！\n\n资料未能重新显示：") +
                                    (network ? QStringLiteral("无法连接服务器：") : QStringLiteral("无权读取"))))
            << said.toStdString();
    }
}

TEST_F(AthleteRecordTest, ALockedRecordsDropDownsKeepTheirChoice)
{
    // Three grades, with the record's 初一 first, leave room below the current entry. A wheel step
    // or a Down key that got through would visibly move the box to 初二.
    standIn->On(
        QStringLiteral("APP_Get_EnrollGrade_List"),
        StandInReply::Rows(Rows({{{"enrollgrade", "初一"}}, {{"enrollgrade", "初二"}}, {{"enrollgrade", "初三"}}})));
    Open(22, 11);
    TFrmAthlete &f = *form;
    f.ShowAthleteInfo(QStringLiteral("A7"));
    ASSERT_EQ(f.cmbGrade_Athlete->currentText(), QStringLiteral("初一"));
    ASSERT_TRUE(IsFieldReadOnly(f.cmbGrade_Athlete));
    ASSERT_TRUE(ShowAsWindow(form.get()));
    QComboBox *grade = f.cmbGrade_Athlete;
    // A point near the right edge at half height, where the drop-down arrow is. This box is
    // editable, so a click further left would land in its text part and would not open the list.
    const QPoint arrow(grade->width() - 6, grade->height() / 2);
    const auto wheelDown = [grade, arrow] {
        // An angle delta of -120 is one notch of a common wheel, turned towards the user, and
        // moves a free drop-down one entry down. The same helper is used again after the modify
        // button, where it must take effect.
        QWheelEvent wheel(arrow, grade->mapToGlobal(arrow), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grade, &wheel);
    };
    wheelDown();
    EXPECT_EQ(grade->currentText(), QStringLiteral("初一")) << "the wheel";
    QTest::mouseClick(grade, Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(grade->view()->isVisible()) << "the list does not open";
    // Alt+Down is the keyboard's way to open a drop-down, while plain Down changes the entry
    // without opening it, so both are tried on the locked box.
    QTest::keyClick(grade, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(grade->view()->isVisible());
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(grade->currentText(), QStringLiteral("初一")) << "the keys";

    // Modifying the record frees the same controls.
    QTest::mouseClick(f.btnModify_Athlete, Qt::LeftButton);
    ASSERT_TRUE(f.EditMode);
    grade->setFocus(Qt::TabFocusReason); // the wheel steps through a box the user entered
    wheelDown();
    EXPECT_EQ(grade->currentText(), QStringLiteral("初二"));
    QTest::mouseClick(grade, Qt::LeftButton, {}, arrow);
    ASSERT_TRUE(QTest::qWaitFor([grade] { return grade->view()->isVisible(); }, 1000));
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a release this early only ends the opening click
    // Row 2 is the third entry, 初三. The wheel has already reached 初二, so the final text can come
    // only from the click in the opened list.
    const QModelIndex third = grade->model()->index(2, 0);
    QTest::mouseClick(grade->view()->viewport(), Qt::LeftButton, {}, grade->view()->visualRect(third).center());
    EXPECT_EQ(grade->currentText(), QStringLiteral("初三"));
}
