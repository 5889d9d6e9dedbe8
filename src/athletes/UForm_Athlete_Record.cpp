// One athlete's record shown whole: fields, the function bar its rights allow, the pending
// requests, coaches, photo titles and fingers. Every view of a record goes through here.

#include "UForm_Athlete.h"

#include "coachtree/AthleteCoachTree.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"
#include "related/AthleteRelatedRecords.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteScorePages.h"

#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "FlowLayout.h"
#include "IDCardFmx.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"
#include "UrlPath.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

using namespace NamedWidgets;

namespace {

// Takes the key as a plain C literal, so a call stays short; the conversion is Latin-1, which
// means a key must not hold characters outside that set.
QString Text(const Json &row, const char *key)
{
    return TDM::ReadObjectText(row, QString::fromLatin1(key));
}

int Int(const Json &row, const char *key)
{
    return TDM::ReadObjectInt(row, QString::fromLatin1(key));
}

// An array of the record (absent or not an array: none).
const Json *ArrayOf(const Json &row, const char *key)
{
    // The result points into the row itself and is not a copy, so the row must outlive each use of
    // the array. Null stands for both a missing key and a value of another type, and callers test
    // for it before looping.
    const Json *value = FindKeyTwoWay(row, QString::fromLatin1(key));
    return value && value->is_array() ? value : nullptr;
}

// Same reading as Text, kept under its own name for the entries of a nested array such as the
// coaches or the photo titles, where the argument is not the athlete's row.
QString ElementText(const Json &element, const char *key)
{
    return TDM::ReadObjectText(element, QString::fromLatin1(key));
}

// The report menu's item of that name, added when the menu lacks it.
QAction *ReportItem(QMenu *menu, const char *name, const char *text)
{
    // Items are matched by object name and not by caption. An item already in the menu is returned
    // as it is, so the text argument counts just for a newly made one.
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return MakeMenuItem(menu, name, text);
}

} // namespace

// ==== the record panel's further components ======================================================

void TFrmAthlete::buildRecordParts()
{
    RequestTopic->BuildChangeRows();

    // Coach pickers: the captions that say whether the coach may be changed.
    lbCoach_Change = plAthlete_Coach->findChild<QLabel *>(QStringLiteral("lbAthlete_Coach"));
    // The lookup above uses the old object name and this line replaces it, so the same lookup run
    // a second time would find nothing. The pointer is used without a test: the label must already
    // sit in plAthlete_Coach when the parts are built.
    lbCoach_Change->setObjectName(QStringLiteral("lbCoach_Change"));
    lbCoach_Change2 = MakeLabel(plAthlete_Coach2, "lbCoach_Change2", QStringLiteral("带训教练"));
    btnCoachFUnc = Make<QPushButton>(plAthlete_Coach2, "btnCoachFUnc");
    btnCoachFUnc->setText(QStringLiteral("选择教练后点击"));
    // The cast is unchecked, so plAthlete_Coach2 must have been given a FlowLayout before this
    // runs; another layout class would make the calls below undefined.
    auto *coachRow = static_cast<FlowLayout *>(plAthlete_Coach2->layout());
    coachRow->addWidget(lbCoach_Change2);
    // Adding puts the caption behind the widgets already in the row, so it is moved to the front.
    // The button added next stays at the end, giving caption, picker, button.
    coachRow->MoveWidget(lbCoach_Change2, 0);
    coachRow->addWidget(btnCoachFUnc);

    // This delegate goes with the item data that showCoachHistory writes: ListDetailRole holds the
    // second text and ListButtonRole the button's caption. A change to either role has to be made
    // on both sides.
    ListCoachHistoryLook = new ListItemDelegate(ListCoachHistory);
    ListCoachHistoryLook->SetButtonVisible(true);
    // The value is read as alpha, red, green, blue: FF is fully opaque, then 00, 00 and 8B give a
    // dark blue.
    ListCoachHistoryLook->SetDetailColor(QColor::fromRgba(0xFF00008B));

    auto menu = [this](const char *name) { return Make<QMenu>(this, name); };
    RequestTopic->BuildMenus();
    PhotoTopic->pmImageFunc = menu("pmImageFunc");
    PhotoTopic->mImageView = MakeMenuItem(PhotoTopic->pmImageFunc, "mImageView", "放大查看");
    PhotoTopic->mImageDelete = MakeMenuItem(PhotoTopic->pmImageFunc, "mImageDelete", "删除图片");
    PhotoTopic->mFingerDelete = MakeMenuItem(PhotoTopic->pmImageFunc, "mFingerDelete", "删除指纹");
    // The action hangs in the photo topic's menu, yet its pointer is a member of the form, unlike
    // the three items before it.
    mFingerType = MakeMenuItem(PhotoTopic->pmImageFunc, "mFingerType", "转换指纹模版");
    TAthleteIdCards &cards = *IdCardTopic;
    cards.pmIDCardFunc = menu("pmIDCardFunc");
    cards.mDeleteIDCard = MakeMenuItem(cards.pmIDCardFunc, "mDeleteIDCard", "解除已关联的身份证");
    cards.mSyncIDCardName = MakeMenuItem(cards.pmIDCardFunc, "mSyncIDCardName", "同步修改资料为身份证姓名");
    cards.mSyncIDCardGender = MakeMenuItem(cards.pmIDCardFunc, "mSyncIDCardGender", "同步修改资料为身份证性别");
    pmCoachFunc = menu("pmCoachFunc");
    mCoach_Main = MakeMenuItem(pmCoachFunc, "mCoach_Main", "替换设置为主教练");
    mCoach_Secondary = MakeMenuItem(pmCoachFunc, "mCoach_Secondary", "添加为次教练");
    mCoach_Cancel = MakeMenuItem(pmCoachFunc, "mCoach_Cancel", "解除教练关系");
    RelatedTopic->BuildDeleteMenu();

    // The school report menu's items the record display shows or hides.
    ReportItem(pmReport_School, "mAthleteInfo_School", "体校运动员资料表");
    // The object names are the link to showRecord, which looks these actions up by the same
    // strings to show or hide them. A name changed here and not there would raise no error; the
    // item would just stop following the record's rights.
    ReportItem(pmReport_School, "mAthleteInfo_School_Approve", "体校运动员进队离队审批表");
    ReportItem(pmReport_School, "mAthleteInfo", "当前运动员注册登记表");
    ReportItem(pmReport_School, "mAthleteLog", "当前运动员资料档案");
    ReportItem(pmReport_School, "mAthleteEntry", "当前运动员参赛报名记录");
    ReportItem(pmReport_School, "mAthleteResult", "当前运动员参赛成绩记录");
    ReportItem(pmReport_School, "mDeclareList_New", "首次注册申报汇总表");
    ReportItem(pmReport_School, "mDeclareList_Confirm", "年度确认申报汇总表");

    // Bar buttons sit at X 4 + 92 x slot: 88 wide with 4 between them, wider where a caption needs it.
    for (QPushButton *b : {btnTeamManage, btnModify_Athlete, btnDeclare, btnDeclareCancel, btnApproveOK, btnApproveFail,
                           btnApproveUndo, btnInfoEntry, btnRequest, btnReport, btnQueryTotal, btnReturnSchool})
        b->setMinimumWidth(88);
}

// ==== the function bar ==========================================================================

void TFrmAthlete::PlaceFuncButton(QPushButton *button)
{
    // Slot 0 gives 4 and slot 3 gives 4 + 92 x 3 = 280. The number is kept as a property on the
    // button; the order in the layout comes from FuncBarOrder, which finishFuncBar applies.
    button->setProperty("slotX", 4 + 92 * LoadContext.slot);
    ++LoadContext.slot;
    // A button placed a second time is taken out first, so it stands in the list once, at its
    // latest position. The slot counter moves on regardless.
    FuncBarOrder.removeAll(button);
    FuncBarOrder << button;
    button->show();
}

// Moves the placed buttons to positions 0, 1, 2 and so on, in the order they were placed, which
// leaves the buttons not placed for this record behind them. It has to run after the last
// PlaceFuncButton call, or a late button would keep its old position.
void TFrmAthlete::finishFuncBar()
{
    auto *bar = static_cast<FlowLayout *>(plFunc_Athlete->layout());
    int index = 0;
    for (QPushButton *b : FuncBarOrder)
        bar->MoveWidget(b, index++);
}

// ==== the display ===============================================================================

void TFrmAthlete::ShowAthleteInfo(const QString &athleteID)
{
    // The empty second text marks a plain display: no change preceded it, so a failed load reports
    // just the module's own message.
    showRecord(athleteID, QString());
}

// For use after a change to the athlete has gone in, with done as the text that says so. The text
// has two effects: it lets the same record be read again as Reading::Again, and it is put before
// the message when the reload fails. After a successful reload it is not shown here.
void TFrmAthlete::ShowChangedAthlete(const QString &athleteID, const QString &done)
{
    showRecord(athleteID, done);
}

// Loads one record and rebuilds the panel from it in a fixed order: clear, request, fields,
// rights, pictures, report buttons, pending school request, coaches, and the bar last. The later
// steps read members that the earlier ones fill, so they cannot be swapped freely. Each way out
// passes through the scope guards set up near the top.
void TFrmAthlete::showRecord(const QString &athleteID, const QString &done)
{
    const QString id = athleteID; // taken by value: the clear below empties CurrentAthleteID
    // The record read again after a command on it: the command asked before it sent.
    const ShownEntries::Filling fill =
        Entries.Fill(plInfo1, !done.isEmpty() && id == CurrentAthleteID ? ShownEntries::Reading::Again
                                                                        : ShownEntries::Reading::Another);
    // Leaves before anything has been cleared, so when the fill is not granted the record on
    // screen stays as it was. The object is held until the function ends and so spans the whole
    // reload.
    if (!fill)
        return;
    // The form lives for the whole run: the box would keep the place the last record was left at,
    // often its bottom, where the declaration buttons and the gun list lie. Set last, as hiding
    // the last record's buttons may move the focus, and the box with it.
    // The same athlete read again (after a decision on it) keeps the place the user pressed the
    // button at: while the record is emptied and filled its box is shorter for a moment, and the
    // place the bar is held to then would stay.
    const bool another = id != ScrolledAthleteID;
    // Noted before the request goes out, so a record that failed to load and is tried again counts
    // as the same athlete.
    ScrolledAthleteID = id;
    // Has to be read before ClearAthleteInfo, since emptying the panel shortens its content and
    // the bar's value is cut to the shorter range.
    const int place = plInfo1->verticalScrollBar()->value();
    // Guards run in reverse order of their making: the photo guard below goes first, then this
    // one, and the fill object is released last. The scroll position is thus set while the fill
    // still counts as running, also after an early return.
    const auto keepPlace = qScopeGuard([this, another, place] {
        // A scroll bar limits a new value to its current range. The box therefore gets its full
        // size back first; otherwise a place of 600 would be cut to whatever the shortened box
        // allowed.
        if (!another)
            plInfo1Resize();
        plInfo1->verticalScrollBar()->setValue(another ? 0 : place);
    });
    ClearAthleteInfo(id);
    // A record that does not load leaves no athlete to take a picture for.
    const auto photoFollows = qScopeGuard([this] { PhotoTopic->FollowShownAthlete(CurrentAthleteID); });
    // Starts the bar at slot 0 and drops the coach names, finger details and approve type of the
    // last record. It must come before showRecordFields, which fills several of these values
    // again.
    LoadContext = RecordLoadContext{};
    FuncBarOrder.clear();
    // With user type 0 the panel stays cleared and no request is sent.
    if (UserType == 0)
        return;
    TDM &d = dm();
    Json body = Json::object();
    body["functype"] = "1";
    body["orgid"] = JsonStr(d.OrgID);
    body["userid"] = JsonStr(d.UserID);
    body["mstaffid"] = JsonStr(d.StaffID);
    body["functionpass"] = JsonStr(d.FunctionPass);
    body["athleteid"] = JsonStr(id);
    body["infotype"] = JsonStr(QString::number(d.InfoType));
    const JsonPtr reply =
        d.CallInterfaceSecure(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body, false);
    // The checks below run from left to right and stop at the first that fails: no reply, no rows,
    // not an array, no entries, first entry not an object. Reading element 0 is thus reached just
    // when the array has one.
    QString message;
    const JsonPtr rows = reply ? d.GetDataRows(reply, message) : nullptr;
    if (!rows || !rows->is_array() || rows->empty() || !(*rows)[0].is_object()) {
        // A change that went in is said before the record that cannot be shown: a blank record
        // with only the refusal reads as a change refused.
        d.ShowMessage(done.isEmpty() ? d.GetLastMessage()
                                     : done + QStringLiteral("\r\r资料未能重新显示：") + d.GetLastMessage());
        return;
    }
    const Json row = (*rows)[0]; // our own copy: the calls below replace the module's reply

    // Must be first: it sets CurrentAthleteID and the Record members from the row, and the rights,
    // pictures and coach steps below work from those members.
    showRecordFields(row);
    // Three levels of detail: mode 15 shows the registration line and places no function button,
    // mode 14 places team management and perhaps modify without going through showRights, and the
    // other modes get the full set of rights.
    if (Mode == 15) {
        showRegistrationLine(row);
    } else if (Mode == 14) {
        PlaceFuncButton(btnTeamManage);
        if (Int(row, "enablemodify") > 0)
            PlaceFuncButton(btnModify_Athlete);
    } else {
        showRights(row);
    }
    showPicturesAndFingers(row);
    if (Mode != 15) {
        // Built after showRecordFields on purpose, as it mixes values of the row with members that
        // function has just set.
        const RecordRightsInput in = rightsInput(row);
        const ReportButtonRight report = ReportButtonFor(in);
        if (report.shown) {
            PlaceFuncButton(btnReport);
            // An optional without a value means the rule has no say about the item, and its
            // visibility stays as it was. That differs from false, which hides it.
            auto set = [this](const char *name, const std::optional<bool> &visible) {
                if (!visible)
                    return;
                for (QAction *a : pmReport_School->actions())
                    if (a->objectName() == QLatin1String(name))
                        a->setVisible(*visible);
            };
            set("mAthleteInfo", report.athleteInfo);
            set("mAthleteEntry", report.athleteEntry);
            set("mAthleteResult", report.athleteResult);
            set("mDeclareList_New", report.declareListNew);
            set("mDeclareList_Confirm", report.declareListConfirm);
            set("mAthleteInfo_School", report.athleteInfoSchool);
            set("mAthleteInfo_School_Approve", report.athleteInfoSchoolApprove);
            set("mAthleteLog", report.athleteLog);
        } else {
            btnReport->hide();
        }
        // Placement order is display order, so these two come after the report button and after
        // the buttons that showRights placed.
        if (QueryTotalShown(in))
            PlaceFuncButton(btnQueryTotal);
        if (ReturnSchoolShown(in))
            PlaceFuncButton(btnReturnSchool);
    }
    if (Mode != 2 && Mode != 4 && Mode != 14 && Mode != 15) {
        // Runs before the check below because it stores the request's approve type in LoadContext,
        // which LateModifyShown needs.
        showSchoolRequest();
        // isHidden tells whether the button itself was hidden, so it gives the right answer even
        // while the form or a parent panel is not on screen; isVisible would be false then for
        // each button. A modify button placed here lands at the end of the bar instead of near its
        // start.
        if (LateModifyShown(rightsInput(row), !btnModify_Athlete->isHidden(), LoadContext.schoolApproveType,
                            !btnApproveOK->isHidden()))
            PlaceFuncButton(btnModify_Athlete);
    }
    if (Mode != 15) {
        // Needs the coach names that showRecordFields left in LoadContext, as well as the history
        // list it may have filled.
        showCoachPickers();
        showTestTypes();
    }
    if (Mode == 22) {
        // In mode 22 the history panel is shown even when the list is empty, whereas
        // showCoachPickers shows it just when there are entries.
        plCoachHistory->show();
        GunTopic->LoadAthleteGuns(CurrentAthleteID);
    }
    // Last of all, because LateModifyShown can still add a button after the main group.
    finishFuncBar();
}

// Copies the row both into the widgets and into the members that hold the record for later steps.
// Which keys feed a widget depends on the kind of installation, the user and the athlete type, so
// several blocks are chains in which the first matching condition wins.
void TFrmAthlete::showRecordFields(const Json &row)
{
    TDM &d = dm();
    RecordAthleteType = Int(row, "athletetype");
    RecordEnrollType = Int(row, "enrolltype");
    // This one test takes part in three choices below: which school name is shown, which group of
    // detail fields is filled, and whether a full birth date or a derived birth field appears.
    const bool schoolAthlete = RecordAthleteType == 12;
    const QString unit = Text(row, "unit"), sport = Text(row, "sport");
    // An empty list gets the record's own unit as its one entry, so that the lookup below has
    // something to find. The sport list is treated the same way.
    if (cmbUnit_Athlete->count() == 0)
        cmbUnit_Athlete->addItem(unit);
    if (cmbSport_Athlete->count() == 0)
        cmbSport_Athlete->addItem(sport);
    cmbUnit_Athlete->setCurrentIndex(TDM::IndexOfComboText(cmbUnit_Athlete, unit));
    cmbSport_Athlete->setCurrentIndex(TDM::IndexOfComboText(cmbSport_Athlete, sport));

    RecordSchoolGrade = Text(row, "schoolgrade");
    cmbGrade_Athlete->setCurrentIndex(TDM::IndexOfComboText(cmbGrade_Athlete, RecordSchoolGrade));
    // Set after the index, because choosing an index rewrites the edit text. In this order a grade
    // that is not in the list is still shown as the record has it.
    cmbGrade_Athlete->setEditText(RecordSchoolGrade);
    // From here on the id is the one in the reply and no longer the one asked for; the later
    // requests and lookups use this member.
    CurrentAthleteID = Text(row, "athleteid");
    RecordUnit = unit;
    RecordOldUnit = Text(row, "oldunit");
    RecordUnit2 = Text(row, "unit2");
    RecordSport = sport;
    // Takes the sport just while none is set, so showing further records of other sports does not
    // replace the group's sport.
    if (CoachTreeTopic->GroupSport.isEmpty())
        CoachTreeTopic->GroupSport = RecordSport;
    RecordTrainingPlace = Text(row, "trainingplace");
    CurrentAthleteName = Text(row, "name");
    edtName_Athlete->setText(CurrentAthleteName);
    CurrentIDCard = Text(row, "idcard");
    edtIDCard_Athlete->setText(CurrentIDCard);
    RecordCardNo = Text(row, "cardno");
    edtAddress_Athlete->setText(Text(row, "birthaddress"));
    // Kept aside, not selected at once, because the coach list may still belong to another sport;
    // showCoachPickers selects the name after it has brought the list up to date.
    LoadContext.coachStaffName = Text(row, "coachstaffname");

    // School and coach, by the first matching rule.
    if (Mode == 2 || Mode == 4) {
        // In these two modes the coach is read from "curcoach", while both other branches read
        // "coach". The school is "school" for user flag 30 and "curschool" otherwise.
        edtSchool_Athlete->setText(Text(row, d.UserFlag == 30 ? "school" : "curschool"));
        edtCoach_Athlete->setText(Text(row, "curcoach"));
    } else if (d.InfoType == 2 && schoolAthlete && (d.UserFlag == 23 || d.UserFlag == 30 || !SchoolID.isEmpty())) {
        // Differs from the last branch in the school alone: "school" here, "curschool" there.
        edtSchool_Athlete->setText(Text(row, "school"));
        edtCoach_Athlete->setText(Text(row, "coach"));
    } else {
        edtSchool_Athlete->setText(Text(row, "curschool"));
        edtCoach_Athlete->setText(Text(row, "coach"));
    }
    edtSchool_Time->setText(Text(row, "schoolstarttime"));

    edtSchoolReg->setText(Text(row, "schoolreg"));
    RecordCoachEnroll = Text(row, "coachenroll");
    edtTrainingTime->setText(Text(row, "trainingtime"));
    edtAddon->setText(Text(row, "addoninfo"));
    LoadContext.schoolCoach = Text(row, "schoolcoach");
    cmbNationality->setEditText(Text(row, "nationality"));
    edtAthleteRemark->setText(Text(row, "athleteremark"));
    const QString fingerStatus = Text(row, "fingerstatus");
    // The state is found by searching the status text for the words for "no picture", so it
    // depends on that wording. rightsInput passes it on to the rules for the finger buttons.
    LoadContext.fingerPicturesMissing = fingerStatus.contains(QStringLiteral("无图片"));

    // Shared by three of the branches below. The first branch fills none of these fields, and the
    // one for type 22 or 25 fills just the school number.
    auto family = [&] {
        edtSchoolNum_Athlete->setText(Text(row, "schoolid"));
        edtPolice_Athlete->setText(Text(row, "policestation"));
        edtHousehold_Athlete->setText(Text(row, "householdno"));
        edtParantName_Athlete->setText(Text(row, "parentname"));
        edtParantTele_Athlete->setText(Text(row, "parenttele"));
        edtParantUnit_Athlete->setText(Text(row, "parentunit"));
        edtParantAddress_Athlete->setText(Text(row, "familyaddress"));
    };
    // The index is set first and the text second, so a value missing from the list remains
    // readable in the box.
    auto comboEdit = [](QComboBox *combo, const QString &text) {
        combo->setCurrentIndex(TDM::IndexOfComboEditText(combo, text));
        combo->setEditText(text);
    };
    // The order of the tests matters: with OrgFuncType 6 and InfoType 1 both this and the next
    // condition hold, and the record is shown by this branch with its coach history.
    if (d.OrgFuncType == 6 || d.InfoType == 6) {
        HistoryListGuns = 0;
        cmbCounty->setEditText(Text(row, "fromcounty"));
        comboEdit(cmbQuality, Text(row, "quality"));
        showCoachHistory(row);
    } else if (d.InfoType == 1 || Mode == 2 || Mode == 4) {
        family();
    } else if (d.InfoType == 2 ||
               (schoolAthlete && (d.UserFlag == 30 || (d.UserFlag == 23 && d.IsSchoolCoach) || !SchoolID.isEmpty()))) {
        // The combo's rows and ClassIDs run in parallel. An id that is not in the list gives -1,
        // which leaves the box without a selection.
        cmbClassID->setCurrentIndex(ClassIDs.indexOf(Text(row, "classid")));
        family();
        comboEdit(cmbCounty, Text(row, "fromcounty"));
        comboEdit(cmbQuality, Text(row, "quality"));
        comboEdit(cmbBoardFeelType, Text(row, "boardfeetype"));
        comboEdit(cmbBoardStandard, Text(row, "boardstandard"));
        comboEdit(cmbDormBuildingNo, Text(row, "dormbuildingno"));
        edtDormRoomNo->setText(Text(row, "dormroomno"));
        RecordClassName = Text(row, "classname");
        edtCultureResult->setText(Text(row, "cultureresult"));
        edtBedNo->setText(Text(row, "bedno"));
    } else if (d.InfoType == 3 || RecordAthleteType == 22 || RecordAthleteType == 25) {
        edtSchoolNum_Athlete->setText(Text(row, "schoolid"));
    } else {
        family();
    }

    edtNativePlace_Athlete->setText(Text(row, "nativeplace"));
    RecordGender = Text(row, "gender");
    edtGender_Athlete->setText(RecordGender);
    edtNationEnrollNo->setText(Text(row, "enrollid_state"));
    edtNationTime->setText(Text(row, "enrolltime_state"));
    edtNationTime2->setText(Text(row, "enrolltime_state2"));

    // Both branches set the caption, the prompt and the text of the birth field, so none of the
    // three can remain from a record shown by the other branch.
    if ((d.InfoType == 2 || d.InfoType == 6) && schoolAthlete) {
        lbBirthYear->setText(QStringLiteral("出生年月"));
        edtBirthYear->setPlaceholderText(QStringLiteral("无出生年月"));
        edtBirthYear->setText(Text(row, "birthday"));
        TDM::SelectComboEditByKey(cmbAthleteFlag_Athlete, &AthleteFlagKeys, Text(row, "athleteflag"));
        edtTrainingStart->setText(Text(row, "trainingstart"));
        edtTrainingEnd->setText(Text(row, "trainingend"));
    } else {
        // The rule gets the year and the ID card number together and returns caption, prompt and
        // text as a set, which keeps the label in step with the value beside it.
        const BirthField birth = BirthFieldFor(Text(row, "birthyear"), CurrentIDCard);
        lbBirthYear->setText(birth.caption);
        edtBirthYear->setPlaceholderText(birth.prompt);
        edtBirthYear->setText(birth.text);
    }

    // These figures are what rightsInput hands to the rules, so they must be in place before
    // showRights runs. CurrentRequestID also decides whether showSchoolRequest asks for anything:
    // 0 or less means no request.
    RecordStatus = Int(row, "statusint");
    RecordSchoolStatus = Int(row, "schoolstatusint");
    CurrentRequestID = Int(row, "currentrequestid");
    LoadContext.fingerCounts = Int(row, "fingercounts");
    RecordEnableFlag = Int(row, "enableflag");
    RecordApproveBack = Int(row, "approveback");
    NeedDiploma = Int(row, "needdiploma");

    if (Int(row, "isnonlocal") < 1) {
        chkNonLocal->setChecked(false);
        RecordNonLocal = 0;
    } else {
        chkNonLocal->setChecked(true);
        // The check box can say just yes or no, so the member keeps the number itself: 2 ticks the
        // box and stays 2, while 0 or a negative value unticks it and is stored as 0.
        RecordNonLocal = Int(row, "isnonlocal");
    }
    chkProfessional->setChecked(Int(row, "isprofessional") > 0);
    // isVisibleTo asks whether the box would show if the panel did, so the test also works while
    // the form is hidden. Where the box is not in use its state is left alone.
    if (chkAtSchool->isVisibleTo(plAthlete_Info))
        chkAtSchool->setChecked(Int(row, "fromschoolflag") > 0);

    lbStatus_Athlete->setText(Text(row, "status"));
    const QString photoStatus = Text(row, "photostatus");
    PhotoTopic->lbPhotoStatus->setText(photoStatus.isEmpty() ? QStringLiteral("尚未录入图片资料") : photoStatus);
    const int haveIDCard = Int(row, "haveidcard");
    // The member is brought down to 0 or 1, while the status text below gets the figure as it
    // came.
    RecordHasIDCard = haveIDCard > 0 ? 1 : 0;
    lbStatus_Finger->setText(FingerStatusText(haveIDCard, fingerStatus));
}

// Gathers what the rules need into one plain struct, so they can decide without touching widgets
// or the module. Part of it comes from the row and part from members set by showRecordFields, so
// the row passed in must be the record those members were filled from.
RecordRightsInput TFrmAthlete::rightsInput(const Json &row) const
{
    const TDM &d = dm();
    RecordRightsInput in;
    in.userFlag = d.UserFlag;
    in.userPower = d.UserPower;
    in.userPowerText = d.UserPowerText;
    in.infoType = d.InfoType;
    in.orgType = d.OrgType;
    in.orgFuncType = d.OrgFuncType;
    in.schoolAdminMode = d.SchoolAdminMode;
    in.isSchoolCoach = d.IsSchoolCoach;
    in.userType = UserType;
    in.mode = Mode;
    in.accessMode = AccessMode;
    in.approveType = ApproveType;
    in.athleteType = RecordAthleteType;
    in.enrollType = RecordEnrollType;
    in.status = RecordStatus;
    in.schoolStatus = RecordSchoolStatus;
    in.approveBack = RecordApproveBack;
    in.needDiploma = NeedDiploma;
    in.requestID = CurrentRequestID;
    in.unit = RecordUnit;
    in.oldUnit = RecordOldUnit;
    in.enableModify = Int(row, "enablemodify");
    in.enableDeclare = Int(row, "enabledeclare");
    in.enableDeclareUndo = Int(row, "enabledeclareundo");
    in.enableApprove = Int(row, "enableapprove");
    in.enableApproveUndo = Int(row, "enableapproveundo");
    in.enableAttachEnroll = Int(row, "enableattachenroll");
    in.changeDeclare = Int(row, "changedeclare");
    in.enableRequestEnroll = Int(row, "enablerequestenroll");
    in.enableRequest = Int(row, "enablerequest");
    in.enableTake = Int(row, "enabletake");
    in.enableTakeAddon = Int(row, "enabletakeaddon");
    in.enableTakeFinger = Int(row, "enabletakefinger");
    in.noFingerFlag = Text(row, "nofingerflag");
    in.fingerPicturesMissing = LoadContext.fingerPicturesMissing;
    in.fingerCounts = LoadContext.fingerCounts;
    return in;
}

// Turns the rights into visible buttons and panels. The bar gets its buttons in the order of the
// calls: modify, declare, cancel, approve, refuse, undo, info entry, request. Each is placed just
// when its own rule allows it.
void TFrmAthlete::showRights(const Json &row)
{
    TDM &d = dm();
    const RecordRightsInput in = rightsInput(row);
    // Read straight from the row, as the struct above is not given this right.
    EnableTakeIDCard = Int(row, "enabletakeidcard");
    EnableTakePhoto = in.enableTake;
    EnableTakeAddon = in.enableTakeAddon;
    btnPhotoTake->setVisible(PhotoTakeShown(in));
    PhotoTopic->btnPhotoDelete->hide();
    // The right decides whether the button is seen, not whether it can be pressed: it starts
    // disabled for each record that comes through here.
    btnPhotoTake->setEnabled(false);

    EnableTakeFinger = in.enableTakeFinger;
    const FingerButtons fingers = FingerButtonsFor(in);
    btnFinger1->setVisible(fingers.finger1);
    btnFinger2->setVisible(fingers.finger2);
    btnSetNoFinger->setVisible(fingers.setNoFinger);
    btnMatchFinger->setVisible(fingers.matchFinger);

    showRegistrationLine(row);

    if (d.InfoType == 2 && d.UserFlag == 30 && d.UserPower >= 5 && d.SchoolAdminMode > 0) {
        IdCardTopic->edtSchoolCardNo->setText(Text(row, "schoolcardno"));
        // A number made up of blanks counts as none. Exactly one of the two buttons below is
        // enabled: start without a number, delete with one.
        const bool empty = IdCardTopic->edtSchoolCardNo->text().trimmed().isEmpty();
        IdCardTopic->btnStartCard->setEnabled(empty);
        IdCardTopic->btnDeleteCard->setEnabled(!empty);
        IdCardTopic->plSchoolCard->show();
    }

    // Three layouts: the list is in use, the plain edit is in use, or neither. The last case
    // empties both, so no unit is left in a widget that is out of view.
    if (cmbUnitDeclare->isVisibleTo(plAthlete_Info)) {
        const Json *units = ArrayOf(row, "unitdeclarelist");
        // The list is rebuilt when the record's unit differs from the one it was built for and the
        // reply brings an array. The unit is noted after the filling, so a reply without the array
        // does not count as a refill.
        if (RecordUnit != DeclareUnitsUnit && units) {
            cmbUnitDeclare->clear();
            for (const Json &element : *units)
                cmbUnitDeclare->addItem(ElementText(element, "unitname"));
            DeclareUnitsUnit = RecordUnit;
        }
        // Going through -1 makes the next call a real change even when the same row is chosen
        // again; a combo box sends no signal for an index it already has.
        cmbUnitDeclare->setCurrentIndex(-1);
        cmbUnitDeclare->setCurrentIndex(TDM::IndexOfComboText(cmbUnitDeclare, RecordUnit2));
        edtUnitDeclare->clear();
        // The green caption goes with the right to edit and the black one with a locked box, so
        // colour and enabled state have to be set from the same test.
        const bool may = d.UserPower >= 9 && AccessMode == 3;
        cmbUnitDeclare->setEnabled(may);
        lbUnitDeclare->setStyleSheet(may ? QStringLiteral("color: #008000;") : QStringLiteral("color: #000000;"));
    } else if (edtUnitDeclare->isVisibleTo(plAthlete_Info)) {
        edtUnitDeclare->setText(RecordUnit2);
    } else {
        cmbUnitDeclare->setCurrentIndex(-1);
        edtUnitDeclare->clear();
    }

    const ModifyRight modify = ModifyRightFor(in);
    // Stored even when the button is not shown, since showRecord may still place the modify button
    // later through LateModifyShown.
    ModifyKind = modify.kind;
    if (modify.shown)
        PlaceFuncButton(btnModify_Athlete);
    // The order of the pairs is the order on the bar. Approve and refuse hang on the same right,
    // so they appear or vanish together.
    for (auto [button, allowed] :
         {std::pair{btnDeclare, in.enableDeclare > 0}, std::pair{btnDeclareCancel, in.enableDeclareUndo > 0},
          std::pair{btnApproveOK, in.enableApprove > 0}, std::pair{btnApproveFail, in.enableApprove > 0},
          std::pair{btnApproveUndo, in.enableApproveUndo > 0}}) {
        if (allowed)
            PlaceFuncButton(button);
        else
            button->hide();
    }
    // The same limit as for the finger list in showPicturesAndFingers: types up to 19 have the
    // card frame, from 20 on it is hidden.
    IdCardTopic->myIDCardFrame->setVisible(RecordAthleteType <= 19);

    const InfoEntryRight info = InfoEntryFor(in);
    if (info.shown) {
        InfoEntryKind = info.kind;
        PlaceFuncButton(btnInfoEntry);
    }

    const RequestButtonRight request = RequestButtonFor(in);
    if (request.shown) {
        btnRequest->setText(request.caption);
        PlaceFuncButton(btnRequest);
    }
    // When the rule does not touch the items, both keep the visibility and enabled state they had.
    if (request.touchItems) {
        RequestTopic->mChangeUnit->setVisible(request.itemsVisible);
        RequestTopic->mChangeOldUnit->setVisible(request.itemsVisible);
        RequestTopic->mChangeUnit->setEnabled(request.changeUnitEnabled);
        RequestTopic->mChangeOldUnit->setEnabled(request.changeOldUnitEnabled);
    }

    // A figure of 2 or more opens the change request panel; 0 and 1 do not.
    if (Mode != 2 && in.changeDeclare >= 2)
        showChangeRequest(row);
}

// The registration line (and the info status while that label is shown).
void TFrmAthlete::showRegistrationLine(const Json &row)
{
    const TDM &d = dm();
    // Number A1, card number B2 and power 6 give "注册号:A1  注册证号:B2 ", with two spaces between the
    // parts. With power 5 the card number is left out, as the test asks for more than 5.
    QString line = QStringLiteral("注册号:") + Text(row, "enrollid") + QStringLiteral(" ");
    if (!RecordCardNo.isEmpty() && d.UserPower > 5)
        line += QStringLiteral(" 注册证号:") + RecordCardNo + QStringLiteral(" ");
    lbEnrollID->setText(line);
    if (lbInfoStatus->isVisibleTo(plInfo))
        lbInfoStatus->setText(Text(row, "infostatus"));
}

// Fills the change request panel from a view that ChangeRequestFor works out of the type and the
// old and new values. The current name and ID card number go in as well, so showRecordFields must
// have run before.
void TFrmAthlete::showChangeRequest(const Json &row)
{
    TDM &d = dm();
    const int changeDeclare = Int(row, "changedeclare");
    const ChangeRequestView v = ChangeRequestFor(Int(row, "changetype"), changeDeclare, Text(row, "oldvalue"),
                                                 Text(row, "newvalue"), CurrentAthleteName, CurrentIDCard);
    // Emptied first: an unknown kind never shows an earlier record's values.
    RequestTopic->edtOld->clear();
    RequestTopic->edtNew->clear();
    RequestTopic->edtYear->clear();
    RequestTopic->lbRequestTitle3->clear();
    if (v.known) {
        // The casts give the list one element type; labels and edits mixed would not form an
        // initializer list that the loop can deduce.
        for (QWidget *w : {static_cast<QWidget *>(RequestTopic->lbOld), static_cast<QWidget *>(RequestTopic->lbNew),
                           static_cast<QWidget *>(RequestTopic->edtOld), static_cast<QWidget *>(RequestTopic->edtNew)})
            w->setVisible(v.oldNewShown);
        RequestTopic->lbOld->setText(v.oldCaption);
        RequestTopic->lbNew->setText(v.newCaption);
        RequestTopic->edtOld->setText(v.oldText);
        RequestTopic->edtNew->setText(v.newText);
        RequestTopic->edtYear->setText(v.yearText);
        RequestTopic->lbYear->setVisible(v.yearRow);
        RequestTopic->edtYear->setVisible(v.yearRow);
        if (v.yearRow)
            RequestTopic->lbYear->setText(v.yearCaption);
        RequestTopic->lbEnrollRequestType->setVisible(v.typeRow);
        RequestTopic->cmbEnrollRequestType->setVisible(v.typeRow);
        // Without a value the type box is left as it is, since not every kind of change carries a
        // type.
        if (v.scoreType)
            TDM::SelectComboText(RequestTopic->cmbEnrollRequestType, *v.scoreType);
        RequestTopic->lbRequestTitle3->setText(v.title);
        // The panel displays a request that has already been made, so its fields are locked
        // against editing.
        RequestTopic->plRequestInfo2->setEnabled(false);
    }
    // Called once the texts are in and before the panel appears, as it works on the values shown.
    RequestTopic->FitShownValues();
    RequestTopic->plRequest2->show();
    const ChangeRequestButtons buttons = ChangeRequestButtonsFor(d.UserFlag, d.UserPower, changeDeclare);
    // Tests whether the optional holds a value, not whether that value is true. Without one the
    // button panel and its four buttons stay untouched; with false the panel is hidden and the
    // buttons are still set.
    if (buttons.panelShown) {
        RequestTopic->plApproveButtons2->setVisible(*buttons.panelShown);
        RequestTopic->btnApproveOK2->setEnabled(buttons.approveOK);
        RequestTopic->btnApproveFail2->setEnabled(buttons.approveFail);
        RequestTopic->btnRequestUndo->setEnabled(buttons.requestUndo);
        RequestTopic->btnApproveCancel->setEnabled(buttons.approveCancel);
    }
}

// Fetches the pending school request and shows it with the actions it allows. If the conditions
// are not met it returns without a request and LoadContext keeps its default approve type, which
// showRecord then passes to LateModifyShown.
void TFrmAthlete::showSchoolRequest()
{
    TDM &d = dm();
    if (!(d.InfoType == 2 || d.InfoType == 6) || CurrentRequestID <= 0 ||
        !(UserType == 23 || UserType == 20 || UserType == 22 || UserType == 30))
        return;
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_RequestInfo"),
                                             UrlPath({d.OrgID, UserStaffID, QString::number(CurrentRequestID)}));
    // Without a reply the panel is hidden, so a request of an earlier record cannot be taken for
    // this one's.
    if (!reply) {
        RequestTopic->plRequest->hide();
        return;
    }
    auto text = [&](const char *key) { return d.ReadRowText(reply, 0, QString::fromLatin1(key)); };
    // Not-a-number texts read as the defaults rather than failing.
    const int approveType = ReplyInt(text("approvetype"), -1);
    // These three fall back to 0, so an unreadable figure enables nothing, while the approve type
    // above falls back to -1.
    const int enableApprove = ReplyInt(text("enableapprove"), 0);
    const int enableReturn = ReplyInt(text("enableapprovereturn"), 0);
    const int enableCancel = ReplyInt(text("enableapprovecancel"), 0);
    // Kept for showRecord, which asks LateModifyShown about the modify button right after this
    // function.
    LoadContext.schoolApproveType = approveType;
    // The team row starts hidden and comes back in one case below: type 2 with a bar in its
    // remark.
    RequestTopic->lbRequestTeam->hide();
    RequestTopic->edtRequestTeam->hide();
    const SchoolRequestLayout l = SchoolRequestLayoutFor(approveType);
    // For an unknown type the captions and fields are not filled, but the buttons are still set by
    // the three figures and the panel is still shown.
    if (l.known) {
        RequestTopic->lbRequestTitle->setText(text("approvetypetext") + QStringLiteral("          申请人：") +
                                              text("requestuser"));
        // Type 6 gets its title and nothing more; its rows, lists and status text are not touched
        // here.
        if (approveType != 6) {
            auto row = [](QLabel *label, QWidget *field, bool shown, const QString &caption) {
                label->setVisible(shown);
                field->setVisible(shown);
                // A shown row takes its caption. A hidden one is changed just when the caption is
                // empty, which clears the label; a hidden row given a caption keeps its old text.
                if (shown || caption.isEmpty())
                    label->setText(caption);
            };
            row(RequestTopic->lbStartTime, RequestTopic->edtStartTime, l.startShown, l.startCaption);
            AthletePageUi::ShowDateText(RequestTopic->edtStartTime, l.clearStart ? QString() : text("starttime"));
            row(RequestTopic->lbEndTime, RequestTopic->edtEndTime, l.endShown, l.endCaption);
            AthletePageUi::ShowDateText(RequestTopic->edtEndTime, text("endtime"));
            row(RequestTopic->lbRequestType, RequestTopic->cmbRequestType, l.typeShown, l.typeCaption);
            if (l.typeList == 1) {
                d.FillComboFromList(RequestTopic->cmbRequestType, TrainTypeNames);
                // Names and ids are parallel lists: the flag's position among the ids is used as
                // the row among the names. The list must be filled first, or there would be no
                // such row to select. The feed types below work the same way.
                RequestTopic->cmbRequestType->setCurrentIndex(TDM::IndexOfListText(&TrainTypeIDs, text("requestflag")));
            } else if (l.typeList == 2) {
                d.FillComboFromList(RequestTopic->cmbRequestType, FeedTypeNames);
                RequestTopic->cmbRequestType->setCurrentIndex(TDM::IndexOfListText(&FeedTypeIDs, text("requestflag")));
            }
            row(RequestTopic->lbRequestRemark, RequestTopic->edtRequestRemark, l.remarkShown, l.remarkCaption);
            const QString remark = l.clearRemark ? QString() : text("remark");
            // For type 2 the remark carries two values split at the first bar. "A|B|C" gives the
            // remark "A" and the team "B|C", the team cut to 100 characters. Without a bar, or for
            // another type, the whole text is the remark.
            const qsizetype bar = remark.indexOf(u'|');
            if (approveType == 2 && bar >= 0) {
                RequestTopic->edtRequestRemark->setText(remark.left(bar));
                RequestTopic->lbRequestTeam->show();
                RequestTopic->edtRequestTeam->show();
                RequestTopic->edtRequestTeam->setText(remark.mid(bar + 1, 100));
            } else {
                RequestTopic->edtRequestRemark->setText(remark);
            }
            RequestTopic->plRequestInfo->setEnabled(false);
            // The request exists already, so its fields are locked and the button is taken away,
            // leaving the approval buttons as the way to act on it.
            RequestTopic->btnRequestGo->hide();
            RequestTopic->lbRequestStatus->setText(text("approvestatustext"));
        }
    }
    // This test and the two after it just switch buttons on. A figure of 0 leaves a button in the
    // state it had on entry, so that state must be the disabled one beforehand.
    if (enableApprove != 0) {
        RequestTopic->btnRequestApproveOK->setEnabled(true);
        RequestTopic->btnRequestApproveBack->setEnabled(true);
        RequestTopic->btnRequestApproveModify->setEnabled(true);
    }
    if (enableReturn != 0)
        RequestTopic->btnRequestApproveReturn->setEnabled(true);
    if (enableCancel != 0)
        RequestTopic->btnRequestApproveCancel->setEnabled(true);
    RequestTopic->FitShownValues();
    RequestTopic->plRequest->show();
}

// Rebuilds the coach list from the row. Without the array the list ends up empty, which
// showCoachPickers reads as no history to show.
void TFrmAthlete::showCoachHistory(const Json &row)
{
    // Painting is held back while the list is emptied and refilled, which avoids flicker. It has
    // to be turned on again below, so a return added in between would leave the list frozen.
    ListCoachHistory->setUpdatesEnabled(false);
    ListCoachHistory->clear();
    if (const Json *coaches = ArrayOf(row, "schoolcoachlist")) {
        for (const Json &c : *coaches) {
            const CoachHistoryText t =
                CoachHistoryTextFor(ElementText(c, "name"), ElementText(c, "ismain"), ElementText(c, "isduty"),
                                    ElementText(c, "startdate"), ElementText(c, "enddate"));
            // Passing the list to the constructor adds the item and makes the list its owner; the
            // clear above deletes the earlier items the same way.
            auto *item = new QListWidgetItem(t.text, ListCoachHistory);
            item->setData(ListDetailRole, t.detail);
            item->setData(ListButtonRole, t.button);
            // The item also carries the raw texts, ids and dates included, so a command on a coach
            // can work from the item instead of parsing the words on display.
            Json data = Json::object();
            for (const char *key : {"staffid", "ismain", "isduty", "id", "startdate", "enddate"})
                data[key] = JsonStr(ElementText(c, key));
            SetItemJson(item, data);
        }
    }
    ListCoachHistory->setUpdatesEnabled(true);
}

void TFrmAthlete::showPicturesAndFingers(const Json &row)
{
    TDM &d = dm();
    const Json *titles = ArrayOf(row, "phototitles");
    // The titles depend on the athlete type, so they are rebuilt when the type changes and reused
    // otherwise. The combo and the three lists are cleared and filled together: position i must
    // mean the same title in all four.
    if (RecordAthleteType != PhotoTopic->PhotoTitlesAthleteType && titles) {
        PhotoTopic->cmbPhotoTitles->clear();
        PhotoTopic->PhotoTitleIDs.clear();
        PhotoTopic->PhotoTitleWidths.clear();
        PhotoTopic->PhotoTitleHeights.clear();
        for (const Json &t : *titles) {
            PhotoTopic->cmbPhotoTitles->addItem(ElementText(t, "phototitle"));
            PhotoTopic->PhotoTitleIDs << ElementText(t, "photoid");
            PhotoTopic->PhotoTitleWidths << ElementText(t, "width");
            PhotoTopic->PhotoTitleHeights << ElementText(t, "height");
        }
        // Set just when an array came, so a record without one leaves the next record of this type
        // to fill the list.
        PhotoTopic->PhotoTitlesAthleteType = RecordAthleteType;
    }
    // Needed even when the titles are reused: from -1, choosing row 0 at the end is a change again
    // and gets signalled, though the last record may have stood on row 0 as well.
    PhotoTopic->cmbPhotoTitles->setCurrentIndex(-1);

    if (RecordAthleteType > 19) {
        cmbFingers->hide();
    } else {
        // Unlike the photo titles, the fingers are taken fresh from each record, and a record
        // without the array leaves an empty box.
        cmbFingers->clear();
        if (const Json *fingers = ArrayOf(row, "fingerlist"))
            for (const Json &f : *fingers)
                cmbFingers->addItem(ElementText(f, "fingername"));
        cmbFingers->setCurrentIndex(-1);
        cmbFingers->show();
    }

    TAthleteIdCards &cards = *IdCardTopic;
    // The card is looked up just when the record has one and the reader is not busy, so a lookup
    // does not cut into a reading. In the other case both sync items are hidden, as there is no
    // card to compare with.
    if (RecordHasIDCard == 0 || cards.myIDCardFrame->IsIDCardReading()) {
        cards.mSyncIDCardName->setVisible(false);
        cards.mSyncIDCardGender->setVisible(false);
    } else {
        cards.myIDCardFrame->LookupIDCardNumber(CurrentAthleteID);
        const bool user = (d.UserFlag == 22 || d.UserFlag == 20) && d.UserPower >= 9;
        // An item is offered where the card and the record disagree: with equal names and
        // different genders, just the gender item appears. This has to follow the lookup, which
        // supplies the card's values.
        cards.mSyncIDCardName->setVisible(user && cards.myIDCardFrame->GetCardName() != CurrentAthleteName);
        cards.mSyncIDCardGender->setVisible(user && cards.myIDCardFrame->GetCardGender() != RecordGender);
    }

    // Comes last, so the fingers and the card are already in place when choosing a title sets off
    // further work. The count is tested as well because row 0 must exist.
    if (AutoShowFirstPhoto(PhotoTopic->chkAutoShowPhoto->isChecked(), PhotoTopic->PhotoTitleIDs) &&
        PhotoTopic->cmbPhotoTitles->count() > 0)
        PhotoTopic->cmbPhotoTitles->setCurrentIndex(0);
}

// Brings the coach list up to date for the record's sport, selects the record's coach and decides
// whether he may be changed. CoachViewFor picks between the school's pickers, the unit's and none.
void TFrmAthlete::showCoachPickers()
{
    TDM &d = dm();
    const CoachPickerInput in{d.InfoType, d.OrgFuncType, UserType, d.UserPower, AccessMode, RecordAthleteType};
    const CoachView view = CoachViewFor(in);
    // Refills the first picker, and the second too when asked. CoachStaffIDs runs parallel to the
    // names, so row i of the picker belongs to id i, and an entry must be added to both or to
    // neither.
    auto fill = [&](const QString &interfaceName, const QString &urlPart, bool second) {
        cmbAthlete_Coach->clear();
        if (second)
            cmbAthlete_Coach2->clear();
        CoachStaffIDs.clear();
        const JsonPtr reply = d.CallInterfaceGet(interfaceName, urlPart);
        if (!reply) // tried again with the next record
            return;
        const int n = d.ReadRowCount(reply);
        for (int i = 0; i < n; ++i) {
            const QString name = d.ReadRowText(reply, i, QStringLiteral("name"));
            cmbAthlete_Coach->addItem(name);
            if (second)
                cmbAthlete_Coach2->addItem(name);
            CoachStaffIDs << d.ReadRowText(reply, i, QStringLiteral("staffid"));
        }
        // A combo box may select its first entry by itself when it is filled from empty; this
        // takes that back, so no coach appears chosen who is not the record's.
        cmbAthlete_Coach->setCurrentIndex(-1);
        if (second)
            cmbAthlete_Coach2->setCurrentIndex(-1);
        CoachListSport = RecordSport;
    };
    // Caption and enabled state are set from one flag, so the label cannot offer a change on a
    // locked panel.
    auto label = [](QLabel *caption, QWidget *panel, bool may) {
        caption->setText(may ? QStringLiteral("变更带训教练") : QStringLiteral("带训教练"));
        panel->setEnabled(may);
    };
    if (view == CoachView::School) {
        // Marks the selections that follow as made by the program and not by the user. It must be
        // cleared at the end of the branch; the return inside fill leaves just the lambda, so the
        // clearing is still reached.
        CoachComboLoading = true;
        if (RecordSport != CoachListSport)
            fill(QStringLiteral("APP_School_Get_CoachList"), SchoolCoachListUrl(d.OrgID, SchoolID, RecordSport), true);
        if (d.InfoType == 6 || d.OrgFuncType == 6) {
            // Replaces the coach text that showRecordFields set from "coach" with the value of
            // "schoolcoach", so it has to come after it.
            edtCoach_Athlete->setText(LoadContext.schoolCoach);
            cmbAthlete_Coach2->setCurrentIndex(-1);
            if (MayChangeCoachAs(in, 30) || (AccessMode == 3 && UserType == 23 && d.UserPower == 3)) {
                plAthlete_Coach2->show();
                plAthlete_Coach2->setEnabled(true);
                lbCoach_Change2->setText(QStringLiteral("变更带训教练"));
                // Two kinds of user get the panel. Those who may change the coach find the button
                // disabled; it is enabled for the second kind alone, user type 23 with power 3 in
                // access mode 3.
                btnCoachFUnc->setEnabled(!MayChangeCoachAs(in, 30));
            } else {
                plAthlete_Coach2->hide();
                plAthlete_Coach2->setEnabled(false);
                lbCoach_Change2->setText(QStringLiteral("带训教练"));
                btnCoachFUnc->setEnabled(false);
            }
            // The list was filled by showCoachHistory under the same condition on type 6 as this
            // branch, so its count belongs to the present record.
            if (ListCoachHistory->count() > 0)
                plCoachHistory->show();
        } else {
            plAthlete_Coach->show();
            cmbAthlete_Coach->setCurrentIndex(TDM::IndexOfComboText(cmbAthlete_Coach, LoadContext.coachStaffName));
            // Power 10 and above may change the coach here whatever MayChangeCoachAs says; the
            // unit view below has no such extra rule.
            label(lbCoach_Change, plAthlete_Coach, MayChangeCoachAs(in, 30) || d.UserPower >= 10);
        }
        CoachComboLoading = false;
    } else if (view == CoachView::Unit) {
        CoachComboLoading = true;
        if (RecordSport != CoachListSport)
            fill(QStringLiteral("APP_Get_CoachList"), UnitCoachListUrl(d.OrgID, RecordUnit, RecordSport), false);
        // In the unit view either of the two roles is enough, while the school view asks for 30
        // alone.
        const bool may = MayChangeCoachAs(in, 30) || MayChangeCoachAs(in, 20);
        if (d.InfoType == 6) {
            plAthlete_Coach2->show();
            cmbAthlete_Coach2->setCurrentIndex(TDM::IndexOfComboText(cmbAthlete_Coach2, LoadContext.coachStaffName));
            label(lbCoach_Change2, plAthlete_Coach2, may);
        } else {
            plAthlete_Coach->show();
            cmbAthlete_Coach->setCurrentIndex(TDM::IndexOfComboText(cmbAthlete_Coach, LoadContext.coachStaffName));
            label(lbCoach_Change, plAthlete_Coach, may);
        }
        CoachComboLoading = false;
    } else {
        plAthlete_Coach->hide();
        plAthlete_Coach2->hide();
    }
}

// Resets the score page's choices when the sport changes; records of the same sport in a row keep
// their lists and cost no request.
void TFrmAthlete::showTestTypes()
{
    if (RecordSport == TestTypesSport)
        return;
    TDM &d = dm();
    ScoreTopic->cmbTestTypes->setCurrentIndex(-1);
    TestTypesSport = RecordSport;
    ScoreTopic->HideItemBoxes();
    // The outline types are fetched just while their page is the active one, which saves a request
    // for each change of sport seen from another page.
    if (ActivePage() != tabOutlineResult)
        return;
    // Names and numbers are parallel lists and are emptied together, before the request, so a
    // failed one leaves no types of the former sport.
    ScoreTopic->cmbOutlineTypes->clear();
    ScoreTopic->OutlineTypeNos.clear();
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineTypes"), UrlPath({d.OrgID, SchoolID, RecordSport}));
    if (!reply) {
        TestTypesSport.clear(); // asked again with the next record of this sport
        return;
    }
    const int n = d.ReadRowCount(reply);
    for (int i = 0; i < n; ++i) {
        ScoreTopic->cmbOutlineTypes->addItem(d.ReadRowText(reply, i, QStringLiteral("typename")));
        ScoreTopic->OutlineTypeNos << d.ReadRowText(reply, i, QStringLiteral("typeno"));
    }
    // With one type or none there is nothing to choose, so the handler runs at once: 1 selects row
    // 0, 0 gives -1. The direct call is needed because row 0 may already be current, and then no
    // signal comes. With three types the box waits at -1 for the user.
    if (n <= 1) {
        ScoreTopic->cmbOutlineTypes->setCurrentIndex(n == 1 ? 0 : -1);
        ScoreTopic->cmbOutlineTypesChange();
    } else {
        ScoreTopic->cmbOutlineTypes->setCurrentIndex(-1);
    }
}

// ==== the shared flag request ===================================================================

bool TFrmAthlete::SendAthleteFlag(const QString &funcType, const QString &flagValue,
                                  const std::optional<QString> &dutyFlag, const QString &remark)
{
    // Sends one flag change for the athlete on display, taking the id from CurrentAthleteID, so a
    // record must be shown. It does not refresh the panel; a caller wanting the new state has to
    // load the record again, for which ShowChangedAthlete exists.
    TDM &d = dm();
    // Must precede the building of the body, which reads the FunctionPass member; in the other
    // order the body would carry the value from before this call.
    d.GetFunctionPass();
    const Json body = FlagRequestBody(d.OrgID, CurrentAthleteID, funcType, flagValue, dutyFlag, remark, d.FunctionPass);
    // Any reply at all counts as success and a null one as failure; the content of the reply is
    // not looked at here.
    return d.CallInterface(QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({d.StaffID}), body) != nullptr;
}
