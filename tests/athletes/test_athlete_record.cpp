// One athlete's record on the athlete page, against the service stand-in, offscreen.
#include "DataModuleFixture.h"
#include "IDCardFmx.h"
#include "ListItemData.h"
#include "UForm_Athlete.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

Json Rows(std::initializer_list<Json> rows)
{
    return Json(rows);
}

// A record with every key the display reads.
Json FullRecord()
{
    return {{"athletetype", "11"},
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
            {"schoolcoachlist", Json::array({{{"name", "王教练"}, {"ismain", "0"}, {"isduty", "0"}, {"id", "9"},
                                              {"staffid", "C1"}, {"startdate", "2020"}, {"enddate", "2022"}},
                                             {{"name", "李教练"}}})}};
}

} // namespace

class AthleteRecordTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 22;
        d.UserPower = 9;
        d.OrgFuncType = 1;
        d.InfoType = 1;
        ServeFunctionPass(QStringLiteral("FP1"));
        for (const char *name : {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
                                 "APP_School_Get_ApproveStatusList", "APP_Get_Nationality_List", "APP_Get_ApproveMsg_List",
                                 "APP_Get_AthleteFlag_List", "APP_Get_Athlete_PhotoTitles"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_School_Get_TrainTypeList"),
                    StandInReply::Rows(Rows({{{"id", "1"}, {"traintype", "省集训"}}, {{"id", "2"}, {"traintype", "国家集训"}}})));
        standIn->On(QStringLiteral("APP_School_Get_FeedTypeList"),
                    StandInReply::Rows(Rows({{{"id", "7"}, {"feedtype", "输送省队"}}})));
        standIn->On(QStringLiteral("APP_Get_Delegation_Enroll"),
                    StandInReply::Rows(Rows({{{"delegationname", "一中"}}, {{"delegationname", "二中"}}})));
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Rows({{{"sportname", "游泳"}, {"sportid", "7"}}, {{"sportname", "田径"}, {"sportid", "8"}}})));
        standIn->On(QStringLiteral("APP_Get_CoachList"),
                    StandInReply::Rows(Rows({{{"name", "李教练"}, {"staffid", "C2"}}, {{"name", "王教练"}, {"staffid", "C1"}}})));
        standIn->On(QStringLiteral("APP_School_Get_CoachList"),
                    StandInReply::Rows(Rows({{{"name", "王教练"}, {"staffid", "C1"}}})));
        record = FullRecord();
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
        form.reset();
        DataModuleTest::TearDown();
    }

    void Open(int userType, int athleteType, bool editable = true, int mode = 1)
    {
        form->OpenAthleteFormWithAccess(userType, QStringLiteral("S1"), athleteType, 0, QString(), false, true, false,
                                        mode, editable);
        form->ActivateForm(nullptr);
        standIn->ClearRequests();
        dialogs->messages.clear();
    }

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
        QStringList names;
        for (QPushButton *b : form->FuncBarOrder)
            if (!b->isHidden())
                names << b->objectName() + "@" + QString::number(b->property("slotX").toInt());
        return names;
    }

    Json record;
    Json recordRows; // when set, the rows the record call answers
    std::unique_ptr<TFrmAthlete> form;
};

TEST_F(AthleteRecordTest, RegistrationViewShowsEveryField)
{
    Open(22, 11);
    form->PhotoTitlesAthleteType = -1; // the record's titles replace those of the set-up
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
    const std::pair<QLineEdit *, const char *> edits[] = {
        {f.edtName_Athlete, "张三"},     {f.edtIDCard_Athlete, "320101200801011234"},
        {f.edtAddress_Athlete, "南京"},  {f.edtSchool_Athlete, "一中"},
        {f.edtSchool_Time, "2020-09"},   {f.edtCoach_Athlete, "李教练"},
        {f.edtSchoolReg, "学籍校"},      {f.edtTrainingTime, "2019"},
        {f.edtAddon, "附加"},            {f.edtAthleteRemark, "备注"},
        {f.edtSchoolNum_Athlete, "X01"}, {f.edtPolice_Athlete, "派出所"},
        {f.edtHousehold_Athlete, "H1"},  {f.edtParantName_Athlete, "张父"},
        {f.edtParantTele_Athlete, "139"}, {f.edtParantUnit_Athlete, "工厂"},
        {f.edtParantAddress_Athlete, "家"}, {f.edtNativePlace_Athlete, "江苏"},
        {f.edtGender_Athlete, "男"},     {f.edtNationEnrollNo, "N100"},
        {f.edtNationTime, "2021"},       {f.edtNationTime2, "2025"},
        {f.edtBirthYear, "15"},          {f.edtDormRoomNo, ""}};
    for (const auto &[edit, text] : edits)
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << edit->objectName().toStdString();
    EXPECT_EQ(f.cmbNationality->currentText(), QStringLiteral("汉"));
    EXPECT_EQ(f.lbBirthYear->text(), QStringLiteral("参赛年龄"));
    EXPECT_TRUE(f.chkNonLocal->isChecked());
    EXPECT_EQ(f.RecordNonLocal, 2);
    EXPECT_TRUE(f.chkProfessional->isChecked());
    EXPECT_EQ(f.lbStatus_Athlete->text(), QStringLiteral("注册已审核"));
    EXPECT_EQ(f.lbPhotoStatus->text(), QStringLiteral("尚未录入图片资料"));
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
    EXPECT_FALSE(f.plRequest2->isHidden());
    EXPECT_EQ(f.lbRequestTitle3->text(), QStringLiteral("张三 交流申请 待审核"));
    EXPECT_EQ(f.lbOld->text(), QStringLiteral("原单位"));
    EXPECT_EQ(f.edtOld->text(), QStringLiteral("一中"));
    EXPECT_EQ(f.edtNew->text(), QStringLiteral("二中"));
    EXPECT_TRUE(f.edtYear->isHidden());
    EXPECT_FALSE(f.plRequestInfo2->isEnabled());
    EXPECT_FALSE(f.plApproveButtons2->isHidden());
    EXPECT_TRUE(f.btnApproveOK2->isEnabled());
    EXPECT_TRUE(f.btnRequestUndo->isEnabled());
    EXPECT_FALSE(f.btnApproveCancel->isEnabled());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_RequestInfo")).empty());

    // Pictures, fingers, card items, coach picker of the unit view.
    EXPECT_EQ(f.PhotoTitleIDs, (QStringList{"11", "12"}));
    EXPECT_EQ(f.cmbFingers->count(), 2);
    EXPECT_EQ(f.cmbFingers->currentIndex(), -1);
    EXPECT_TRUE(f.mSyncIDCardName->isVisible());   // the card says 张叁
    EXPECT_FALSE(f.mSyncIDCardGender->isVisible()); // same gender
    const auto coaches = RequestsOf(QStringLiteral("APP_Get_CoachList"));
    ASSERT_EQ(coaches.size(), 1u);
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
    record["sport"] = "田径";
    f.ShowAthleteInfo(QStringLiteral("A7"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_CoachList")).size(), 2u);
}
