// Fitting the athlete page to one opening: filters, buttons, columns, record rows, photo
// kinds, list look and menus. The decisions are the rule functions; this applies them.

#include "UForm_Athlete.h"

#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <map>

// Gathers the form's own fields and the session values of the data module into one plain struct,
// so the rule functions can decide without touching a widget. It is a copy taken at the moment of
// the call: Mode, AccessMode, GameID, SchoolID and the rest must be set before it, and a later
// change to them is not seen through the copy.
AthleteSetupInput TFrmAthlete::SetupInput(int userType, int athleteType) const
{
    const TDM &d = *DM();
    AthleteSetupInput in;
    in.userType = userType;
    in.athleteType = athleteType;
    in.mode = Mode;
    in.accessMode = AccessMode;
    in.gameID = GameID;
    in.mayAddAthletes = MayAddAthletes;
    in.idCardEntry = IDCardEntry;
    in.approveType = ApproveType;
    in.enableInfo = EnableInfo;
    in.schoolID = SchoolID;
    in.schoolName = SchoolName;
    in.querySchoolID = QuerySchoolID;
    in.userFlag = d.UserFlag;
    in.userPower = d.UserPower;
    in.orgFuncType = d.OrgFuncType;
    in.infoType = d.InfoType;
    in.isSchoolCoach = d.IsSchoolCoach;
    in.sessionSchoolName = d.SchoolName;
    in.idCardFlag = d.IdCardFlag;
    in.schoolAdminMode = d.SchoolAdminMode;
    return in;
}

namespace {

// Shows or hides a whole set of controls by one condition, so a caption and its field cannot drift
// apart.
void SetShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

} // namespace

// Runs once per opening and must undo whatever an earlier opening left on the same widgets, which
// is why most steps write both the on and the off state. One input snapshot feeds the rule
// functions, but some steps also read Mode, AccessMode and the session directly. The order
// matters: the query bar decides whether the athlete list is hidden before the left column is
// fitted, and the captions and row numbers are set before the record grid is built from them.
void TFrmAthlete::SetupForAthleteType(int userType, int athleteType)
{
    TDM &d = dm();
    const AthleteSetupInput in = SetupInput(userType, athleteType);

    // 1. The unit filter: the role's width at least; the combo grows to its longest unit name.
    // Its place in the bar's order is the same in every case.
    CoachTreeTopic->SelectedCoachStaffID.clear();
    ListTopic->cmbUnit->setMinimumWidth(UnitFilterWidth(in));
    // Lifting the maximum leaves only a lower bound, so the combo is free to grow past the role's
    // width.
    ListTopic->cmbUnit->setMaximumWidth(QWIDGETSIZE_MAX);

    // 2.-4. The panel, the lists, the reader.
    ClearAthleteInfo();
    // Needs both conditions: with UserFlag 22 a UserPower of 9 shows the button and 8 hides it.
    btnImportNationEnroll->setVisible(d.UserFlag == 22 && d.UserPower >= 9);
    plAthlete_Guns->hide();
    ProgressBar1->hide();
    ListTopic->lbAthleteCounts->clear();
    for (QListWidget *list :
         {ListTopic->ListAthletes, ScoreTopic->ListCulture, ScoreTopic->ListCulture_Enroll, RecordTopic->ListFamily,
          GameResultTopic->ListResult, GunTopic->ListBuyPlan, GunTopic->ListGun_Athletes, RecordTopic->ListLevel,
          MedicalTopic->ListMedical, ScoreTopic->ListOutlineReuslt, RecordTopic->ListResume, ScoreTopic->ListTestResult,
          TeamTopic->ListTraining, TeamTopic->ListTrainingGame}) {
        // Repainting is off while a list is emptied and goes back on straight after. A list left
        // out here would still show rows from the previous opening.
        list->setUpdatesEnabled(false);
        list->clear();
        list->setUpdatesEnabled(true);
    }
    PhotoTopic->chkAutoShowPhoto->setChecked(d.AutoShowPhoto);
    IdCardTopic->myIDCardFrame->ResetIDCardReader();
    chkNonLocal->setText(QStringLiteral("是否") + d.NonLocalTitle);
    ListTopic->lbUnitDeclare_Title->hide();
    ListTopic->cmbUnitDeclare_Title->hide();
    plTeamButtons->setVisible(Mode == 14);

    // 5. The query bar.
    const QueryBarLook bar = QueryBarOf(in);
    // The rule gives object names rather than pointers. A name that matches no widget is skipped
    // without a message, so renaming a control means changing the rule as well. The hidden names
    // run second, so a name in both lists ends up hidden.
    for (const QString &name : bar.shown)
        if (auto *w = findChild<QWidget *>(name))
            w->show();
    for (const QString &name : bar.hidden)
        if (auto *w = findChild<QWidget *>(name))
            w->hide();
    ListTopic->edtName_Search->clear();
    // Outside the gun case the panel keeps the state it already has; gunFunctions counts only
    // inside it.
    if (bar.gunCase)
        GunTopic->plFunc_Gun_Athletes->setVisible(bar.gunFunctions);

    // 6. School filters.
    if (SchoolFiltersApply(in)) {
        // The class filter depends on one more condition than its neighbours: where school filters
        // apply, a SchoolOrg opening still loses the class pair but keeps the coach, county and
        // leave-school filters.
        SetShown({ListTopic->lbClass, ListTopic->cmbClass}, !in.SchoolOrg());
        SetShown({ListTopic->lbCoach, ListTopic->cmbCoach, ListTopic->lbFromCounty, ListTopic->cmbFromCounty,
                  ListTopic->chkLeaveSchool},
                 true);
    } else {
        SetShown({ListTopic->lbClass, ListTopic->cmbClass, ListTopic->lbCoach, ListTopic->cmbCoach,
                  ListTopic->lbFromCounty, ListTopic->cmbFromCounty, ListTopic->chkLeaveSchool},
                 false);
    }
    // Cleared even when the box is hidden, so a tick from an earlier opening cannot stay behind
    // where the user cannot see it.
    ListTopic->chkLeaveSchool->setChecked(false);

    // 7. Fingers, card reader, photo kinds.
    SetShown({btnFinger1, btnFinger2}, false);
    // The card reader and the finger combo appear for athlete types up to 19; from 20 on both are
    // hidden.
    SetShown({IdCardTopic->myIDCardFrame, cmbFingers}, athleteType < 20);
    PhotoTopic->cmbPhotoTitles->setVisible(userType != 0);

    // 8. Add and ID-card buttons.
    const AddButtons add = AddButtonsOf(in);
    btnAddAthlete->setVisible(add.add);
    IdCardTopic->btnStartIDCard->setVisible(add.startIDCard);
    IdCardTopic->btnIDCardQuery->setVisible(add.idCardQuery);

    // 9.
    SetShown({lbAthleteRemark, edtAthleteRemark}, false);
    // The unit pair needs all three tests to pass: OrgFuncType neither 6 nor 0, and InfoType not
    // 6.
    SetShown({lbUnit_Athlete, cmbUnit_Athlete}, !(d.OrgFuncType == 6 || d.OrgFuncType == 0 || d.InfoType == 6));

    // 10. Page arrangement. A new opening shows every record from its top.
    const PageArrangement a = PageArrangementOf(in);
    plInfo1->show();
    ScrolledAthleteID.clear();
    plInfo1->verticalScrollBar()->setValue(0);
    // A column whose list the query bar hid (an athlete's own record) holds nothing for the user:
    // its room goes to the record.
    plLeft->setVisible(a.leftShown && !ListTopic->ListAthletes->isHidden());
    if (a.leftWidth) {
        // An unset width leaves the column as it is. A set one is also kept in DesignLeftWidth, so
        // the two must change together.
        plLeft->setFixedWidth(*a.leftWidth);
        DesignLeftWidth = *a.leftWidth;
    }
    plLeft_Coach->setVisible(a.coachShown);
    if (a.coachWidth) {
        // Never narrower than its check box's caption.
        const QMargins m = plLeft_Coach->layout()->contentsMargins();
        // The larger of two widths wins. With a coachWidth of 120, a check box that asks for 130
        // and margins of 9 on each side, the column becomes 148; with a coachWidth of 200 it stays
        // 200.
        plLeft_Coach->setFixedWidth(
            std::max(*a.coachWidth, ListTopic->chkNotInDuty->sizeHint().width() + m.left() + m.right()));
    }
    if (a.bottomShown)
        plLeft_Bottom->setVisible(*a.bottomShown);
    if (a.imageWidth) {
        DesignImageWidth = *a.imageWidth;
        // Minimum and maximum together decide how the photo panel behaves. Equal values fix its
        // width; under Client alignment the maximum is lifted, so imageWidth is only the least
        // width and the panel can take the spare room.
        plImage1->setMinimumWidth(*a.imageWidth);
        plImage1->setMaximumWidth(a.imageAlign == ImageAlign::Client ? QWIDGETSIZE_MAX : *a.imageWidth);
    }
    if (a.imageAlign != ImageAlign::Unchanged) {
        // Relies on the form's structure: the first item in the parent's layout must be the box
        // layout that holds both plInfo1 and plImage1. The cast is unchecked, so moving that row
        // or putting another item before it breaks this step.
        auto *row = static_cast<QBoxLayout *>(plImage1->parentWidget()->layout()->itemAt(0)->layout());
        // Exactly one of the two panels gets the stretch: the photo under Client alignment, the
        // record otherwise. Unchanged skips both lines and keeps the earlier split.
        row->setStretchFactor(plInfo1, a.imageAlign == ImageAlign::Client ? 0 : 1);
        row->setStretchFactor(plImage1, a.imageAlign == ImageAlign::Client ? 1 : 0);
    }
    if (!a.coachCaption.isEmpty())
        CoachTreeTopic->lbLeft_Coach->setText(a.coachCaption);
    // Only mode 9's tree lists games; any later opening gets the coach reports back.
    CoachTreeTopic->treeCoachs->setProperty("popupMenu", a.gameResultMenu ? QStringLiteral("pmReport_School_GameResult")
                                                                          : QStringLiteral("pmReport_School_Coach"));
    switch (a.captions) {
    case CaptionSet::TrainingSite:
        lbSchool->setText(QStringLiteral("训练地点"));
        lbSchoolCoach->setText(QStringLiteral("带训教练"));
        lbTrainingTime->setText(QStringLiteral("从训时间"));
        // The row property is what rebuildInfoGrid sorts by, so this moves the training time up
        // beside the other fields of row 134; the Other case puts it at 186. Caption and field
        // need the same number or they end up on different lines. A row given by the record layout
        // in step 12 replaces it.
        lbTrainingTime->setProperty("row", 134);
        edtTrainingTime->setProperty("row", 134);
        SetShown({lbNationality, cmbNationality, lbAddress_Athlete, edtAddress_Athlete}, false);
        break;
    case CaptionSet::School:
        lbQuality->setText(QStringLiteral("集训状态"));
        lbSchoolTime->setText(QStringLiteral("入队时间"));
        lbSchool->setText(QStringLiteral("训练/就读学校"));
        lbSchoolCoach->setText(QStringLiteral("带训教练"));
        lbNationEnrollNo->setText(QStringLiteral("全国注册单位"));
        edtNationEnrollNo->setPlaceholderText(QStringLiteral("已注册无单位填√标记"));
        SetShown({lbAddress_Athlete, edtAddress_Athlete}, false);
        lbTrainingTime->setText(QStringLiteral("集训时间"));
        lbTrainingTime->setProperty("row", 134);
        edtTrainingTime->setProperty("row", 134);
        break;
    case CaptionSet::Other: {
        lbQuality->setText(QStringLiteral("自定义状态"));
        SetShown({lbAddress_Athlete, edtAddress_Athlete}, d.InfoType != 3);
        lbNationEnrollNo->setText(QStringLiteral("全国注册号"));
        edtNationEnrollNo->setPlaceholderText(QStringLiteral("已注册无注册号填√标记"));
        // Decides between the sending-school wording and the ordinary one. With InfoType 2 and
        // UserFlag 23, mode 1 reads 选送学校, while modes 2 and 4 read 训练/就读学校. For other user flags a
        // non-empty SchoolID is enough.
        const bool sending =
            Mode != 2 && Mode != 4 && d.InfoType == 2 && (d.UserFlag == 23 || d.UserFlag == 30 || !SchoolID.isEmpty());
        lbSchool->setText(sending ? QStringLiteral("选送学校") : QStringLiteral("训练/就读学校"));
        lbSchoolCoach->setText(sending ? QStringLiteral("选送教练") : QStringLiteral("带训教练"));
        lbSchoolTime->setText(QStringLiteral("入校时间"));
        lbTrainingTime->setText(QStringLiteral("从训时间"));
        lbTrainingTime->setProperty("row", 186);
        edtTrainingTime->setProperty("row", 186);
        SetShown({lbNationality, cmbNationality}, false);
        break;
    }
    case CaptionSet::None:
        break;
    }
    if (a.arrange)
        ArrangeInfoLayout();

    // 11.
    plImage1->setVisible(!in.SchoolOrg());
    // The editing buttons of the sub-record pages appear only with AccessMode 3. The pages
    // themselves are not touched here.
    SetShown({RecordTopic->plResumeButtons, RecordTopic->plFamilyButtons, ScoreTopic->plTestResult_Buttons,
              ScoreTopic->plCultureButtons, GameResultTopic->plGameResultButtons, RecordTopic->plLevelButtons,
              ScoreTopic->plOutlineButtons},
             AccessMode == 3);
    plCoachHistory->hide();

    // 12. Record rows.
    applyRecordLayout(RecordLayoutOf(in, plAthlete_Guns->height()));

    // 13. Photo kinds.
    imgPhoto->clear();
    if (athleteType == 0) {
        PhotoTopic->cmbPhotoTitles->clear();
        PhotoTopic->cmbPhotoTitles->setCurrentIndex(-1);
    } else if (athleteType != PhotoTopic->PhotoTitlesAthleteType) {
        // Reached only when the type differs from the one last loaded, so two openings in a row
        // with the same type need one successful request between them.
        const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_PhotoTitles"),
                                                 UrlPath({d.OrgID, QString::number(athleteType)}));
        PhotoTopic->cmbPhotoTitles->clear();
        PhotoTopic->PhotoTitleIDs.clear();
        PhotoTopic->PhotoTitleWidths.clear();
        PhotoTopic->PhotoTitleHeights.clear();
        QString message;
        const JsonPtr rows = reply ? d.GetDataRows(reply, message) : nullptr;
        // A missing reply, missing rows and a reply that is not an array all count as zero rows,
        // so the loop is skipped and the combo stays empty.
        const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
        for (int i = 0; i < n; ++i) {
            // The combo and the three lists run in parallel: entry i of the combo belongs to
            // PhotoTitleIDs[i], PhotoTitleWidths[i] and PhotoTitleHeights[i]. Each row must add to
            // all four, and sorting or filtering the combo alone would pair a kind with another
            // kind's size.
            PhotoTopic->cmbPhotoTitles->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("phototitle")));
            PhotoTopic->PhotoTitleIDs << TDM::ReadArrayText(rows, i, QStringLiteral("photoid"));
            PhotoTopic->PhotoTitleWidths << TDM::ReadArrayText(rows, i, QStringLiteral("width"));
            PhotoTopic->PhotoTitleHeights << TDM::ReadArrayText(rows, i, QStringLiteral("height"));
        }
        // A failed request keeps the old type, so that the next opening asks again.
        if (reply)
            PhotoTopic->PhotoTitlesAthleteType = athleteType;
        // Qt selects the first entry by itself when items are added to an empty combo, so the
        // choice has to be taken back for the page to start with no photo kind selected.
        PhotoTopic->cmbPhotoTitles->setCurrentIndex(-1);
    }

    // 14. The athlete list's look and its filter boxes.
    const ListLook look = ListLookOf(in);
    ListCheckMode = look.checks;
    ListTopic->ListAthletes->setProperty("appearance", look.appearance);
    ListTopic->ListAthletes->setProperty("textButton", look.textButton);
    // The properties above only record the look on the list; these calls pass the same values to
    // the look object. Both come from one ListLook, so they agree.
    ListTopic->ListAthletesLook->SetCheckVisible(look.checks);
    ListTopic->ListAthletesLook->SetButtonVisible(look.textButton);
    ListTopic->ListAthletesLook->SetButton(QStringLiteral("操作"), 40, -2);
    // The colour is written as AARRGGBB: FF is full opacity, then red A0, green 52 and blue 2D.
    ListTopic->ListAthletesLook->SetButtonTextColor(QColor::fromRgba(0xFFA0522D));
    ListTopic->ListAthletesLook->SetDetailColor(QColor::fromRgba(0xFF00008B));
    // Every look highlights the athlete shown, the approval modes' too: their decisions act on him.
    ListTopic->ListAthletesLook->SetSelectionVisible(true);
    ListTopic->ListAthletes->setSelectionMode(QAbstractItemView::SingleSelection);
    ListTopic->lbAthleteCounts->setText(look.countText);
    // Signals are blocked so that this reset does not run whatever is connected to the check-all
    // box as if the user had clicked it.
    ListTopic->chkAllAthletes->blockSignals(true);
    ListTopic->chkAllAthletes->setChecked(false);
    ListTopic->chkAllAthletes->blockSignals(false);
    ListTopic->chkAllAthletes->setVisible(look.checkAllShown);
    // An unset title keeps the caption the form already has; the status width below works the same
    // way.
    if (look.title)
        lbFormTitle->setText(*look.title);
    lbInfoStatus->setVisible(look.infoStatusShown);
    if (look.infoStatusWidth)
        lbInfoStatus->setFixedWidth(*look.infoStatusWidth);
    const FilterBoxes boxes = FilterBoxesOf(in);
    // Pairs each box with its rule by address. The rules live in the local boxes, so the table
    // must not outlast this function.
    const std::pair<QCheckBox *, const FilterBox *> filterBoxes[] = {{ListTopic->chkOnlyToDo, &boxes.toDo},
                                                                     {ListTopic->chkOnlyAllInfo, &boxes.allInfo},
                                                                     {ListTopic->chkOnlyFail, &boxes.fail},
                                                                     {ListTopic->chkOnlyOK, &boxes.ok}};
    for (const auto &[box, rule] : filterBoxes) {
        // The four boxes change one after another. With signals blocked, nothing connected to them
        // runs while some are new and others still old. A caption or tick the rule leaves unset is
        // kept, but visibility is written every time.
        box->blockSignals(true);
        if (rule->caption)
            box->setText(*rule->caption);
        if (rule->checked)
            box->setChecked(*rule->checked);
        box->setVisible(rule->shown);
        box->blockSignals(false);
    }

    // 15. Sub-record menus.
    if (Mode == 5 || Mode == 7) {
        // Modes 5 and 7 go straight to the culture handler, with a null sender because no menu
        // item was clicked. The menu entries are set afterwards, so these lines have the last word
        // on their visibility.
        RelatedTopic->mInfo_CultureClick(nullptr);
        RelatedTopic->mInfo_Culture->setVisible(true);
        RelatedTopic->mInfo_Fitness->setVisible(false);
        ScoreTopic->btnAddCulture_Enroll->setVisible(Mode == 5);
    } else if (Mode == 6 || Mode == 8) {
        RelatedTopic->mInfo_Culture->setVisible(false);
        RelatedTopic->mInfo_Fitness->setVisible(true);
    } else {
        RelatedTopic->mInfo_Culture->setVisible(true);
        RelatedTopic->mInfo_Fitness->setVisible(true);
    }

    // 16. Batch-entry buttons.
    if (!EnableInfo && d.UserPower <= 9) {
        // Without EnableInfo and with UserPower up to 9 the entry buttons are locked, with two
        // exceptions: adding a game result stays possible in mode 9, and adding a test result for
        // UserFlag 30 with UserPower 0. From UserPower 10 on, the other branch unlocks all of
        // them.
        ScoreTopic->btnAddCultureResult->setEnabled(false);
        ScoreTopic->btnAddCulture_Enroll->setEnabled(false);
        GameResultTopic->btnAddResult->setEnabled(Mode == 9);
        ScoreTopic->btnAddOutline->setEnabled(false);
        ScoreTopic->btnAddTestResult->setEnabled(d.UserFlag == 30 && d.UserPower == 0);
        GameResultTopic->btnSaveCoach->hide();
    } else {
        // Written out in full because the buttons keep their enabled state between openings: a
        // locked opening before this one would otherwise leave them grey.
        for (QPushButton *b : {ScoreTopic->btnAddCultureResult, ScoreTopic->btnAddCulture_Enroll,
                               GameResultTopic->btnAddResult, ScoreTopic->btnAddOutline, ScoreTopic->btnAddTestResult})
            b->setEnabled(true);
        GameResultTopic->btnSaveCoach->show();
    }

    // 17.
    RelatedTopic->mInfo_AthleteMedical->setVisible(d.SchoolAdminMode != 0 || d.UserPower >= 99 || d.OrgFuncType == 6);
    if (d.UserFlag == 20 && d.InfoType == 1 && athleteType != 16)
        SetShown({ListTopic->cmbUnitDeclare_Title, ListTopic->lbUnitDeclare_Title}, true);

    // 18. Medical records.
    const bool medical = (d.UserFlag == 30 && d.UserPower == 1) || (d.UserPower >= 9 && AccessMode == 3);
    SetShown({MedicalTopic->edtMedicalDate, MedicalTopic->btnAddMedical}, medical);
    const TAthleteMedicalRecords &medicalFile = *MedicalTopic;
    for (QPlainTextEdit *memo : {medicalFile.edtDescribed, medicalFile.edtChecked, medicalFile.edtSpecial,
                                 medicalFile.edtPhysiological, medicalFile.edtDiagnose, medicalFile.edtAdviced})
        memo->setReadOnly(!medical);

    // 19. Back buttons.
    const bool resultMode = Mode == 5 || Mode == 7 || Mode == 9 || Mode == 19 || Mode == 10 || Mode == 11 || Mode == 12;
    SetShown({btnToEntry2, GameResultTopic->btnToEntry, btnToEntry3, btnToEntry4, btnToEntry9}, !resultMode);
}

namespace {

// The controls of each field group, first control first.
std::map<FieldGroup, std::vector<QWidget *>> GroupsOf(TFrmAthlete &f)
{
    using G = FieldGroup;
    // The order inside a group matters, since applyRecordLayout gives a new x only to the first
    // control. CoachPanel is absent because its widget depends on the layout. Any other group
    // without an entry would come back as an empty list, and its place would have no effect.
    return {
        {G::SchoolReg, {f.lbSchoolReg, f.edtSchoolReg}},
        {G::School, {f.lbSchool, f.edtSchool_Athlete}},
        {G::EntryTime, {f.lbSchoolTime, f.edtSchool_Time}},
        {G::TrainingTime, {f.lbTrainingTime, f.edtTrainingTime}},
        {G::Coach, {f.lbSchoolCoach, f.edtCoach_Athlete}},
        {G::SchoolNum, {f.lbSchoolNum, f.edtSchoolNum_Athlete}},
        {G::Grade, {f.lbGrade_Athlete, f.cmbGrade_Athlete}},
        {G::NationReg, {f.lbNationEnrollNo, f.edtNationEnrollNo}},
        {G::NationFlag, {f.lbNationFlag}},
        {G::NationTimes, {f.lbNationTime, f.edtNationTime, f.lbNationTime2, f.edtNationTime2}},
        {G::Police, {f.lbPolice, f.edtPolice_Athlete}},
        {G::Household, {f.lbHousehold, f.edtHousehold_Athlete}},
        {G::NativePlace, {f.lbNativePlace_Athlete, f.edtNativePlace_Athlete}},
        {G::Nationality, {f.lbNationality, f.cmbNationality}},
        {G::Parents, {f.lbParantName, f.edtParantName_Athlete, f.lbParantTele, f.edtParantTele_Athlete}},
        {G::ParentsUnit, {f.lbParantUnit, f.edtParantUnit_Athlete}},
        {G::FamilyAddress, {f.lbFamilyAddress, f.edtParantAddress_Athlete}},
        {G::AtSchool, {f.chkAtSchool}},
        {G::Class, {f.lbClassID, f.cmbClassID}},
        {G::DeclaringUnit, {f.lbUnitDeclare, f.cmbUnitDeclare, f.edtUnitDeclare}},
        {G::Remark, {f.lbRemark, f.edtAddon}},
        {G::County, {f.lbCounty, f.cmbCounty}},
        {G::Quality, {f.lbQuality, f.cmbQuality}},
        {G::AthleteFlag, {f.lbcmbAthleteFlag_Athlete, f.cmbAthleteFlag_Athlete}},
        {G::TrainingPeriod, {f.lbTrainingStart, f.edtTrainingStart, f.lbTrainingEnd, f.edtTrainingEnd}},
        {G::Dormitory,
         {f.lbBoardFeelType, f.cmbBoardFeelType, f.lbBoardStandard, f.cmbBoardStandard, f.lbDormBuildingNo,
          f.cmbDormBuildingNo, f.lbDormRoomNo, f.edtDormRoomNo, f.lbCultureResult, f.edtCultureResult, f.lbBedNo,
          f.edtBedNo}},
        {G::AthleteRemark, {f.lbAthleteRemark, f.edtAthleteRemark}},
        {G::GenderBirth, {f.lbGender, f.edtGender_Athlete, f.lbBirthYear, f.edtBirthYear}},
        {G::NonLocal, {f.chkNonLocal}},
        {G::Professional, {f.chkProfessional}},
        {G::StatusFinger, {f.lbStatus_Finger}},
        {G::StatusAthlete, {f.lbStatus_Athlete}},
        {G::EnrollID, {f.lbEnrollID}},
        {G::CoachHistory, {f.plCoachHistory}},
        {G::Guns, {f.plAthlete_Guns}},
    };
}

void SetX(QWidget *w, std::optional<int> x)
{
    // An unset value keeps the x the control already has, rather than moving it to 0.
    if (x)
        w->setProperty("fieldX", *x);
}

} // namespace

// Turns a layout decided by the rules into widget state. Each place writes row, x and visibility
// to the controls of its group, then single cells and captions override what the groups set, and
// at the end the grid is rebuilt from the result. Nothing is positioned before that last call.
void TFrmAthlete::applyRecordLayout(const RecordLayout &layout)
{
    auto groups = GroupsOf(*this);
    for (const GroupPlace &place : layout.places) {
        std::vector<QWidget *> widgets;
        // The panel stands for one of two widgets, picked by coach2Shown, so it is resolved here
        // and not through the group table.
        if (place.group == FieldGroup::CoachPanel)
            widgets = {layout.coach2Shown ? plAthlete_Coach2 : plAthlete_Coach};
        else
            widgets = groups[place.group];
        for (QWidget *w : widgets) {
            if (place.row)
                w->setProperty("row", *place.row);
            // Keep leaves the visibility from earlier steps untouched, so it depends on what ran
            // before.
            if (place.visibility != Visibility::Keep)
                w->setVisible(place.visibility == Visibility::Show);
        }
        // Row and visibility go to the whole group, but x only to its first control. Given to all
        // of them, it would put caption and field in the same column.
        if (place.x && !widgets.empty())
            widgets.front()->setProperty("fieldX", *place.x);
    }
    // The special cells of the layout table.
    if (layout.number == 1)
        edtSchool_Time->show();
    // The group holds both the combo and the edit, so showing it has just turned on both. This
    // leaves the one the layout asks for.
    if (const GroupPlace *unit = layout.Find(FieldGroup::DeclaringUnit); unit && unit->visibility == Visibility::Show) {
        cmbUnitDeclare->setVisible(layout.declaringUnitCombo);
        edtUnitDeclare->setVisible(!layout.declaringUnitCombo);
    }
    if (layout.coachEditWidth)
        edtCoach_Athlete->setFixedWidth(*layout.coachEditWidth);
    if (layout.gradeWidth)
        cmbGrade_Athlete->setFixedWidth(*layout.gradeWidth);
    lbGrade_Athlete->setText(layout.gradeCaption);
    // An empty caption means keep: the text set with the page captions stays. The grade caption
    // above has no such test and is replaced every time.
    if (!layout.nationRegCaption.isEmpty())
        lbNationEnrollNo->setText(layout.nationRegCaption);
    // Caption and field are moved separately here, because a group's x reaches only its first
    // control.
    SetX(lbNativePlace_Athlete, layout.nativePlaceLabelX);
    SetX(edtNativePlace_Athlete, layout.nativePlaceEditX);
    SetX(lbRemark, layout.remarkLabelX);
    SetX(edtAddon, layout.remarkEditX);
    SetX(lbNationality, layout.nationalityLabelX);
    SetX(cmbNationality, layout.nationalityComboX);
    SetX(chkNonLocal, layout.nonLocalX);
    SetX(chkProfessional, layout.professionalX);
    if (!layout.countyCaption.isEmpty())
        lbCounty->setText(layout.countyCaption);
    lbBirthYear->setText(layout.birthCaption);
    edtBirthYear->setPlaceholderText(layout.birthPrompt);
    if (!layout.professionalCaption.isEmpty())
        chkProfessional->setText(layout.professionalCaption);
    lbList_Title->setText(layout.listTitle);
    // The coach period's editors belong to a chosen row of the coach history: none is chosen while
    // the page is set up, as after any record is shown or cleared (a query's first step), so the
    // empty record looks the same before the first query and after it.
    plCoachTime->hide();
    if (layout.hideReadResultByID)
        GameResultTopic->btnReadResultByID->hide();
    // Has to stay last, as the grid reads the row, fieldX and visibility written above.
    rebuildInfoGrid();
}

// Rebuilds the record grid from three things each control carries: its row property, its fieldX
// property and whether it is shown. It collects and sorts the controls, empties the layout, works
// out a cell for each one and then adds them all again. Changing one of the three later does not
// move anything until this runs again.
void TFrmAthlete::rebuildInfoGrid()
{
    struct Entry
    {
        QWidget *w;
        int row, x;
    };
    std::vector<Entry> entries;
    // Only direct children take part, so controls inside a nested panel stay with that panel. A
    // child without a row property is left out of the grid; one without fieldX reads as 0 and goes
    // to the first column.
    for (QWidget *w : plAthlete_Info->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("row").isValid())
            entries.push_back({w, w->property("row").toInt(), w->property("fieldX").toInt()});
    // Rows by their vertical position; within a row the controls in their order of making, so a
    // group's caption and field stay together.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.row < b.row; });
    while (infoGrid->count() > 0)
        delete infoGrid->takeAt(0);
    // Four columns: label and field on the left, label and field on the right; a panel takes
    // the rest of its row from its column, or both right columns when it stands on the right.
    // Controls that share a place alternate; a shown control never lands on another shown one:
    // it starts a row of its own below. The rightmost caption of a row takes the rest of the row,
    // so a long status text never widens the caption column.
    struct Cell
    {
        QWidget *w;
        int gridRow, column, span;
        bool shown;
    };
    std::vector<Cell> cells;
    // Starting at -1 makes the first entry open grid row 0. It also means -1 must not be used as a
    // row property, since it would look like a row already begun.
    int gridRow = -1, lastRow = -1;
    bool taken[4] = {};
    for (const Entry &e : entries) {
        // Row numbers only give the order; their distance is lost. Controls at 134 and 186 land on
        // neighbouring grid rows if nothing stands between them.
        if (e.row != lastRow) {
            ++gridRow;
            lastRow = e.row;
            std::fill(std::begin(taken), std::end(taken), false);
        }
        // Maps the x position to a column: 0 to 107 gives 0, 108 to 215 gives 1, 216 to 281 gives
        // 2, and 282 or more gives 3.
        int column = e.x < 108 ? 0 : e.x < 216 ? 1 : e.x < 282 ? 2 : 3;
        // QLabel derives from QFrame, so labels have to be excluded by hand. Other QFrame classes,
        // QPlainTextEdit among them, count as panels.
        const bool panel = qobject_cast<QFrame *>(e.w) && !qobject_cast<QLabel *>(e.w);
        if (panel && column == 3)
            column = 2;
        // A panel in column 1 spans three columns. One in column 3 has just been moved to 2 and
        // spans two.
        const int span = panel ? 4 - column : 1;
        // Asks whether the control would be visible if the panel were, so the layout comes out the
        // same while the page is still off screen.
        const bool shown = e.w->isVisibleTo(plAthlete_Info);
        // Only shown controls claim cells. If three shown controls of row 134 ask for columns 0, 1
        // and 0, the third opens a new grid row. lastRow is unchanged, so the rest of row 134
        // continues on that new row.
        if (shown && std::any_of(taken + column, taken + column + span, [](bool t) { return t; })) {
            ++gridRow;
            std::fill(std::begin(taken), std::end(taken), false);
        }
        if (shown)
            std::fill(taken + column, taken + column + span, true);
        // Cells are collected first and added later, because the span of a caption depends on
        // controls that come after it.
        cells.push_back({e.w, gridRow, column, span, shown});
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell &c = cells[i];
        const bool caption = qobject_cast<QLabel *>(c.w) || qobject_cast<QCheckBox *>(c.w) ||
                             (qobject_cast<QPushButton *>(c.w) && static_cast<QPushButton *>(c.w)->isFlat());
        // Looks for a shown control further right in the same grid row; hidden ones do not count.
        // A caption in column 1 with nothing shown to its right gets a span of 3.
        const bool last = std::none_of(cells.begin(), cells.end(), [&](const Cell &o) {
            return o.gridRow == c.gridRow && o.shown && o.column > c.column;
        });
        if (caption && c.shown && last)
            c.span = 4 - c.column;
        infoGrid->addWidget(c.w, c.gridRow, c.column, 1, c.span);
    }
    // An empty row under the last takes the room to spare.
    for (int row = 0; row < infoGrid->rowCount(); ++row)
        infoGrid->setRowStretch(row, 0);
    infoGrid->setRowStretch(gridRow + 1, 1);
}
