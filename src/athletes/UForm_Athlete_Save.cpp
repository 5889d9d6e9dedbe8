// The record's editing: new, save, delete, abandon, change tracking, the focus chain and the edit
// rights. The single values sent one at a time are the flag fields' own (flags/).

#include "ShownEntries.h"
#include "UForm_Athlete.h"

#include "actions/AthleteCoaches.h"
#include "flags/AthleteFlagFields.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "EntryValues.h"
#include "EventWatcher.h"
#include "FormHost.h"
#include "IDCardFmx.h"
#include "Interface_Function.h"
#include "ListItemData.h"
#include "OutcomeWords.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Key-up, focus-in, focus-out and press events of the record's fields, handed to the page, which
// owns the watcher and is its context.
class RecordFieldEvents final : public QObject
{
public:
    // The page is also the QObject parent, so Qt deletes the watcher along with it. The context
    // keeps track of whether the page still lives.
    RecordFieldEvents(QObject *page, std::function<bool(QObject *, QEvent *)> onEvent)
        : QObject(page)
        , context(page)
        , onEvent(std::move(onEvent))
    {}

protected:
    // A true answer from the callback swallows the event, and the field itself does not get to see
    // it. Everything else goes on to the base class and from there to the field.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            // Alive must be asked first: the callback works on the page's own widgets, and their
            // events can still arrive while the page is being torn down.
            if (context.Alive() && onEvent(watched, event))
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WatchContext context;
    std::function<bool(QObject *, QEvent *)> onEvent;
};

// Return and Enter both count as the Enter key (code 13).
int KeyCode(const QEvent *event)
{
    // The cast holds for key events alone; the caller checks for KeyRelease before coming here.
    // Other keys keep their Qt code.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
}

// Pairs a control's text with whether it counts. It counts when the control is enabled and, if
// needVisible is set, not hidden inside the panel. isVisibleTo asks about the widgets up to the
// panel, so a field still counts while the panel itself is out of sight, for instance on a page
// that is not in front.
EntryField Field(const QWidget *control, const QString &text, bool needVisible, const QWidget *panel)
{
    return {text, control->isEnabled() && (!needVisible || control->isVisibleTo(panel))};
}

} // namespace

// ==== wiring ====================================================================================

void TFrmAthlete::bindRecordHandlers()
{
    connect(btnAddAthlete, &QPushButton::clicked, this, [this] { btnAddAthleteClick(); });
    connect(btnSave_Athlete, &QPushButton::clicked, this, [this] { btnSave_AthleteClick(); });
    connect(btnDeleteAthlete, &QPushButton::clicked, this, [this] { btnDeleteAthleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnModify_Athlete, &QPushButton::clicked, this, [this] { btnModify_AthleteClick(); });
    connect(lbNationFlag, &QPushButton::clicked, this, [this] { lbNationFlagClick(); });

    // Change tracking follows the user's own edits only.
    for (QLineEdit *e : {edtName_Athlete,       edtAddress_Athlete,
                         edtSchool_Athlete,     edtSchool_Time,
                         edtCoach_Athlete,      edtSchoolNum_Athlete,
                         edtPolice_Athlete,     edtHousehold_Athlete,
                         edtParantName_Athlete, edtParantTele_Athlete,
                         edtParantUnit_Athlete, edtParantAddress_Athlete,
                         edtDormRoomNo,         edtAddon,
                         edtTrainingTime,       edtNativePlace_Athlete,
                         edtSchoolReg,          edtBedNo,
                         edtTrainingStart,      edtTrainingEnd,
                         edtAthleteRemark,      edtNationEnrollNo,
                         edtNationTime,         edtNationTime2})
        connect(e, &QLineEdit::textEdited, this, [this] { edtName_AthleteChange(); });
    // activated fires for the user's choice and not for setCurrentIndex, so filling the boxes from
    // a record marks nothing. The box is passed along because the handler looks at its index.
    for (QComboBox *c : {cmbUnit_Athlete, cmbSport_Athlete, cmbAthleteFlag})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c] { cmbUnit_AthleteChange(c); });
    // These boxes may be editable, and typing into one does not raise activated. Their line edit
    // is therefore connected as well; lineEdit() is null for a box that cannot be typed into.
    for (QComboBox *c : {cmbGrade_Athlete, cmbCounty, cmbQuality, cmbBoardFeelType, cmbDormBuildingNo, cmbBoardStandard,
                         cmbAthleteFlag_Athlete, cmbNationality}) {
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbGrade_AthleteChange(); });
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbGrade_AthleteChange(); });
    }
    // The class box has its own handler because a chosen class also sets the grade.
    connect(cmbClassID, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbClassIDChange(); });
    // A new record's save follows the typing in the fields whose leaving offers it: a click on
    // the save button must not wait for the focus to leave.
    for (QLineEdit *e :
         {edtName_Athlete, edtAddress_Athlete, RequestTopic->edtRequestRemark, RequestTopic->edtRequestTeam,
          RequestTopic->edtOld, RequestTopic->edtNew, RequestTopic->edtYear})
        connect(e, &QLineEdit::textEdited, this, [this] { edtName_AthleteExit(); });

    // Single values: armed by the user's entry, so the record display sends nothing.
    FlagTopic->BindHandlers();

    // For a key release the answer of EntryKeyUp is passed on: true once it has moved the focus,
    // and the key goes no further. Focus-out does its work and still returns false, so that the
    // field can finish losing the focus itself. Focus-in and mouse presses pass through untouched.
    auto *events = new RecordFieldEvents(this, [this](QObject *watched, QEvent *event) {
        auto *w = qobject_cast<QWidget *>(watched);
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyRelease)
            return EntryKeyUp(w, KeyCode(event));
        if (type != QEvent::FocusOut)
            return false;
        // Leaving the national number decides whether its flag button shows; leaving one of the
        // other seven fields may switch on the save button of a new record.
        if (w == edtNationEnrollNo)
            edtNationEnrollNoExit();
        else if (w == edtName_Athlete || w == edtAddress_Athlete || w == RequestTopic->edtRequestRemark ||
                 w == RequestTopic->edtRequestTeam || w == RequestTopic->edtOld || w == RequestTopic->edtNew ||
                 w == RequestTopic->edtYear)
            edtName_AthleteExit();
        return false;
    });
    // Every field that starts a pair in EntryKeyUp's chain has to be in this list, or Enter does
    // nothing in it. edtTrainingEnd just ends a pair and has no exit work, so it is not watched. A
    // field added to the chain must be added here too.
    for (QWidget *w : std::initializer_list<QWidget *>{edtName_Athlete,
                                                       edtIDCard_Athlete,
                                                       edtAddress_Athlete,
                                                       RequestTopic->edtRequestRemark,
                                                       RequestTopic->edtRequestTeam,
                                                       RequestTopic->edtOld,
                                                       RequestTopic->edtNew,
                                                       RequestTopic->edtYear,
                                                       edtSchoolReg,
                                                       edtSchool_Athlete,
                                                       edtSchool_Time,
                                                       edtTrainingTime,
                                                       edtCoach_Athlete,
                                                       edtSchoolNum_Athlete,
                                                       edtNationEnrollNo,
                                                       edtNationTime,
                                                       edtNationTime2,
                                                       edtPolice_Athlete,
                                                       edtHousehold_Athlete,
                                                       edtNativePlace_Athlete,
                                                       edtParantName_Athlete,
                                                       edtParantTele_Athlete,
                                                       edtParantUnit_Athlete,
                                                       edtAthleteRemark,
                                                       edtParantAddress_Athlete,
                                                       edtAddon,
                                                       edtDormRoomNo,
                                                       edtBedNo,
                                                       edtTrainingStart})
        w->installEventFilter(events);
}

// ==== focus chain, save button, national number =================================================

bool TFrmAthlete::EntryKeyUp(QWidget *field, int key)
{
    // Takes Enter alone, which KeyCode has already folded to 13; a false answer lets the key go on
    // to the field.
    if (key != 13 || !field)
        return false;
    // Built anew for each key because one step depends on what shows at that moment. From the
    // school number the focus goes to edtNationEnrollNo if that is visible, then through its two
    // times; otherwise it goes to edtPolice_Athlete and the household field. Both ways meet again
    // at edtNativePlace_Athlete. The dormitory fields form a short chain of their own that ends at
    // edtTrainingEnd.
    const std::pair<QWidget *, QWidget *> chain[] = {
        {edtName_Athlete, edtIDCard_Athlete},
        {edtIDCard_Athlete, edtAddress_Athlete},
        {edtAddress_Athlete, edtSchoolReg},
        {RequestTopic->edtRequestRemark, edtSchoolReg},
        {RequestTopic->edtRequestTeam, edtSchoolReg},
        {RequestTopic->edtOld, edtSchoolReg},
        {RequestTopic->edtNew, edtSchoolReg},
        {RequestTopic->edtYear, edtSchoolReg},
        {edtSchoolReg, edtSchool_Athlete},
        {edtSchool_Athlete, edtSchool_Time},
        {edtSchool_Time, edtTrainingTime},
        {edtTrainingTime, edtCoach_Athlete},
        {edtCoach_Athlete, edtSchoolNum_Athlete},
        {edtSchoolNum_Athlete, edtNationEnrollNo->isVisibleTo(plAthlete_Info)
                                   ? static_cast<QWidget *>(edtNationEnrollNo)
                                   : edtPolice_Athlete},
        {edtNationEnrollNo, edtNationTime},
        {edtNationTime, edtNationTime2},
        {edtNationTime2, edtNativePlace_Athlete},
        {edtPolice_Athlete, edtHousehold_Athlete},
        {edtHousehold_Athlete, edtNativePlace_Athlete},
        {edtNativePlace_Athlete, edtParantName_Athlete},
        {edtParantName_Athlete, edtParantTele_Athlete},
        {edtParantTele_Athlete, edtParantUnit_Athlete},
        {edtParantUnit_Athlete, edtParantAddress_Athlete},
        {edtAthleteRemark, edtParantAddress_Athlete},
        {edtParantAddress_Athlete, edtAddon},
        {edtAddon, btnSave_Athlete},
        {edtDormRoomNo, edtBedNo},
        {edtBedNo, edtTrainingStart},
        {edtTrainingStart, edtTrainingEnd}};
    for (const auto &[from, to] : chain)
        if (from == field) {
            // Qt gives no focus to a disabled widget, and the chain does not look further for the
            // next enabled one. The key counts as handled either way.
            to->setFocus();
            return true;
        }
    return false;
}

// Switches on the save button of a new record once there is a name and the card number has exactly
// 18 characters: 17 leave it off. It does not switch the button off again. The card number field
// does not call this itself, so a number typed last takes effect at the next edit or exit of the
// name, the address or one of the request fields.
void TFrmAthlete::edtName_AthleteExit()
{
    if (NewRecord && !edtName_Athlete->text().isEmpty() && edtIDCard_Athlete->text().length() == 18 &&
        !btnSave_Athlete->isEnabled())
        btnSave_Athlete->setEnabled(true);
}

// The tick takes the place of a number in the empty field. The button is offered just while that
// field is empty, so it hides as soon as the tick stands there.
void TFrmAthlete::lbNationFlagClick()
{
    if (edtNationEnrollNo->isVisibleTo(plAthlete_Info) && edtNationEnrollNo->text().isEmpty()) {
        edtNationEnrollNo->setText(QStringLiteral("√"));
        lbNationFlag->hide();
    }
}

// Brings the button back when the field was left empty and hides it when it holds text. A new
// record has EditMode off, so nothing changes there.
void TFrmAthlete::edtNationEnrollNoExit()
{
    if (EditMode)
        lbNationFlag->setVisible(edtNationEnrollNo->text().isEmpty());
}

// The second parameter is not used: the photo status is read again for the athlete alone.
void TFrmAthlete::AfterPhotoUpload(const QString &athleteID, const QString &)
{
    PhotoTopic->RefreshPhotoStatus(athleteID);
    ShownImageKind = 1;
}

// Empties the string lists kept by the page and by its topics. It reaches through the topic
// pointers, so it has to run while PhotoTopic, ScoreTopic, ImportTopic and GameResultTopic still
// exist.
void TFrmAthlete::FormDestroy()
{
    for (QStringList *list :
         {&PhotoTopic->PhotoTitleIDs, &PhotoTopic->PhotoTitleWidths, &PhotoTopic->PhotoTitleHeights})
        list->clear();
    for (QStringList *list : {&ApproveStatusIDs,
                              &ApproveStatusNames,
                              &TrainTypeIDs,
                              &TrainTypeNames,
                              &FeedTypeIDs,
                              &FeedTypeNames,
                              &ClassIDs,
                              &ClassGrades,
                              &CoachStaffIDs,
                              &ScoreTopic->CourseNames,
                              &ScoreTopic->CourseFieldNames,
                              &ScoreTopic->CultureGameIDs,
                              &ScoreTopic->TestTypeNos,
                              &ScoreTopic->OutlineTypeNos,
                              &SportIDs,
                              &ImportTopic->ImportColumns,
                              &GameResultTopic->ResultColumns,
                              &AthleteFlagKeys,
                              &ScoreTypeRatios,
                              &PlanGameClasses,
                              &PlanGameAddresses})
        list->clear();
}

// ==== change tracking ===========================================================================

void TFrmAthlete::markModified()
{
    // Just the first change to an unlocked record does anything; later ones return at once. A new
    // record has EditMode off and does not come past this line, its save button being switched on
    // by edtName_AthleteExit.
    if (!EditMode || RecordModified)
        return;
    RecordModified = true;
    if (!btnSave_Athlete->isEnabled())
        btnSave_Athlete->setEnabled(true);
}

// Typing counts as a change when a stored athlete is shown; without an id there is nothing to
// modify.
void TFrmAthlete::edtName_AthleteChange()
{
    if (!CurrentAthleteID.isEmpty())
        markModified();
}

// An index of -1 means that no row is chosen, and that does not count as a change.
void TFrmAthlete::cmbUnit_AthleteChange(QComboBox *changed)
{
    if (changed && changed->currentIndex() >= 0)
        markModified();
}

void TFrmAthlete::cmbGrade_AthleteChange()
{
    markModified();
}

void TFrmAthlete::cmbClassIDChange()
{
    markModified();
    // ClassGrades runs parallel to the rows of the class box: choosing row 2 looks up
    // ClassGrades[2] and selects the grade with that text. Row 0 sets no grade. value() yields an
    // empty string past the end of the list where at() would assert. Setting the index from code
    // does not raise activated, so cmbGrade_AthleteChange is not called in turn.
    const int index = cmbClassID->currentIndex();
    if ((EditMode || RecordModified) && index >= 1)
        cmbGrade_Athlete->setCurrentIndex(TDM::IndexOfComboText(cmbGrade_Athlete, ClassGrades.value(index)));
}

// ==== new, save, delete, abandon ================================================================

void TFrmAthlete::btnAddAthleteClick()
{
    NewAthlete();
}

// Turns the page into a blank entry. First come the steps that can still refuse (type, open
// entries, page switch, filling), then the clearing, and last the flags and buttons, so that a
// refusal leaves the shown record as it is.
void TFrmAthlete::NewAthlete()
{
    TDM &d = dm();
    if (AthleteType <= 0) {
        d.ShowMessage(QStringLiteral("运动员类别不明，无法添加！"));
        return;
    }
    // A blank record replaces the shown record and page: their entries go first.
    if (!ShownEntryMayGo(true) || !ShowPage(tbEntry))
        return;
    // The filling stays in scope to the end of the method and so spans the clearing and the
    // presets below. If it is not granted, nothing has been cleared yet.
    const ShownEntries::Filling fill = Entries.Fill(plInfo1);
    if (!fill)
        return;
    // A card read finishing later would replace the record being typed.
    if (IdCardTopic->myIDCardFrame->IsIDCardReading())
        IdCardTopic->myIDCardFrame->ResetIDCardReader();
    ClearAthleteInfo();
    // The shown record may have left these locked, as applyEditRights switches off whole groups by
    // the user's rights. A new record starts with them open.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbUnit_Athlete,
                                                       cmbSport_Athlete,
                                                       edtName_Athlete,
                                                       edtIDCard_Athlete,
                                                       edtAddress_Athlete,
                                                       edtSchool_Athlete,
                                                       edtSchoolReg,
                                                       edtSchool_Time,
                                                       edtCoach_Athlete,
                                                       cmbClassID,
                                                       edtSchoolNum_Athlete,
                                                       edtPolice_Athlete,
                                                       edtHousehold_Athlete,
                                                       edtParantName_Athlete,
                                                       edtParantTele_Athlete,
                                                       edtParantUnit_Athlete,
                                                       edtParantAddress_Athlete,
                                                       edtAddon,
                                                       cmbCounty,
                                                       cmbQuality,
                                                       cmbBoardFeelType,
                                                       cmbBoardStandard,
                                                       cmbDormBuildingNo,
                                                       edtDormRoomNo,
                                                       cmbAthleteFlag_Athlete})
        w->setEnabled(true);
    // The declared unit starts empty and locked in a new record.
    cmbUnitDeclare->setCurrentIndex(-1);
    cmbUnitDeclare->setEnabled(false);
    // Type 12 starts with the school's own name. It has to follow ClearAthleteInfo, which empties
    // the record's fields.
    if (AthleteType == 12)
        edtSchoolReg->setText(SchoolName);
    btnSave_Athlete->show();
    btnPhotoTake->hide();
    // These two flags steer the rest of the page. With NewRecord on, btnSave_AthleteClick
    // registers instead of modifying; with EditMode off, markModified stays idle.
    NewRecord = true;
    EditMode = false;
    UnlockAthleteFields();
    edtName_Athlete->setFocus();
    // The button shows but stays off until edtName_AthleteExit finds a name and 18 characters of
    // card number.
    btnSave_Athlete->setEnabled(false);
    btnDeleteAthlete->hide();
    IdCardTopic->myIDCardFrame->ClearCardDisplay();
}

// Reads the fields once into a plain value, from which the save check and both request bodies are
// made. Each text goes in together with its right to count, so a hidden or locked field can be
// told from one the user emptied.
RecordEntry TFrmAthlete::recordEntry() const
{
    const TDM &d = dm();
    const QWidget *panel = plAthlete_Info;
    // Both helpers trim the text and let it count just while the control is enabled and not hidden
    // within the panel.
    auto edit = [&](const QLineEdit *e) { return Field(e, e->text().trimmed(), true, panel); };
    auto combo = [&](const QComboBox *c) { return Field(c, c->currentText().trimmed(), true, panel); };
    RecordEntry e;
    e.orgID = d.OrgID;
    e.athleteType = AthleteType;
    e.gameID = GameID;
    e.athleteID = CurrentAthleteID;
    // Whether a row is chosen is kept apart from the text: a box can show text that belongs to no
    // row, and its index is then -1.
    e.unitChosen = cmbUnit_Athlete->currentIndex() >= 0;
    e.sportChosen = cmbSport_Athlete->currentIndex() >= 0;
    e.unit = combo(cmbUnit_Athlete);
    e.sport = combo(cmbSport_Athlete);
    // The name and the card number do not need to be visible in order to count; being enabled is
    // enough.
    e.name = Field(edtName_Athlete, edtName_Athlete->text().trimmed(), false, panel);
    e.idcard = Field(edtIDCard_Athlete, edtIDCard_Athlete->text().trimmed(), false, panel);
    e.adress = edit(edtAddress_Athlete);
    e.school = edit(edtSchool_Athlete);
    e.schoolreg = edit(edtSchoolReg);
    e.schooltime = edit(edtSchool_Time);
    e.trainingtime = edit(edtTrainingTime);
    e.coach = edit(edtCoach_Athlete);
    e.schoolenrollid = edit(edtSchoolNum_Athlete);
    e.schoolgrade = combo(cmbGrade_Athlete);
    e.policestation = edit(edtPolice_Athlete);
    e.native = edit(edtNativePlace_Athlete);
    e.householdno = edit(edtHousehold_Athlete);
    e.familyaddress = edit(edtParantAddress_Athlete);
    e.parentname = edit(edtParantName_Athlete);
    e.parentunit = edit(edtParantUnit_Athlete);
    e.parenttele = edit(edtParantTele_Athlete);
    // The class goes out by its id, not by the text shown. The index is checked against ClassIDs
    // because the id is fetched with at(): with three ids, row 2 yields the last one and row 3 an
    // empty text with classChosen off.
    const int classIndex = cmbClassID->currentIndex();
    e.classChosen = classIndex >= 0 && classIndex < ClassIDs.size();
    e.schoolclass = Field(cmbClassID, e.classChosen ? ClassIDs.at(classIndex) : QString(), true, panel);
    e.athleteFlagChosen = cmbAthleteFlag_Athlete->currentIndex() >= 0;
    e.athleteflag = combo(cmbAthleteFlag_Athlete);
    e.fromcounty = Field(cmbCounty, cmbCounty->currentText(), true, panel); // not trimmed
    e.quality = combo(cmbQuality);
    e.boardfeetype = combo(cmbBoardFeelType);
    e.boardstandard = combo(cmbBoardStandard);
    e.dormbuildingno = combo(cmbDormBuildingNo);
    e.dormroomno = edit(edtDormRoomNo);
    e.bedno = edit(edtBedNo);
    e.trainingstart = edit(edtTrainingStart);
    e.trainingend = edit(edtTrainingEnd);
    e.addon = edit(edtAddon);
    e.remark = edit(edtAthleteRemark);
    e.nation = combo(cmbNationality);
    e.nenrollid = edit(edtNationEnrollNo);
    e.nenrollstart = edit(edtNationTime);
    e.nenrollend = edit(edtNationTime2);
    // Visibility is passed on its own for these four, because a field that does not count may be
    // either hidden or merely locked.
    e.addonVisible = edtAddon->isVisibleTo(panel);
    e.remarkVisible = edtAthleteRemark->isVisibleTo(panel);
    e.nationVisible = cmbNationality->isVisibleTo(panel);
    e.nationEnrollVisible = edtNationEnrollNo->isVisibleTo(panel);
    return e;
}

// One button for two ways: a new record is registered, a shown one modified. On either way a
// failed call ends with a message and leaves the flags and the typed text alone, so the user can
// save again.
void TFrmAthlete::btnSave_AthleteClick()
{
    const ShownEntries::Carrying carried = Entries.Carries(plInfo1);
    TDM &d = dm();
    // Taken before the check, so what is checked and what is sent are the same reading of the
    // fields.
    const RecordEntry entry = recordEntry();
    // A change is checked by the record's own athlete type, as its edit rights were given, and
    // only for the boxes those rights let the user change: a locked box is sent as unchanged and
    // the record's stored value stands.
    const bool modify = !NewRecord;
    // Take a unit box without a chosen row. If it is locked during a change, modify is true and
    // counts is false, so it passes as chosen. If it is open, or the record is new, it is reported
    // as not chosen.
    const auto chosenOrLocked = [modify](bool chosen, const EntryField &f) { return chosen || (modify && !f.counts); };
    const QString refusal =
        SaveCheckMessage(chosenOrLocked(entry.unitChosen, entry.unit), chosenOrLocked(entry.sportChosen, entry.sport),
                         chosenOrLocked(!cmbGrade_Athlete->currentText().trimmed().isEmpty(), entry.schoolgrade),
                         modify ? RecordAthleteType : AthleteType, d.InfoType);
    if (!refusal.isEmpty()) {
        d.ShowMessage(refusal);
        return;
    }
    // An empty staff id is replaced by a single space, so that the path still has its part for it.
    const QString urlPart = UrlPath({d.StaffID.isEmpty() ? QStringLiteral(" ") : d.StaffID});
    d.GetFunctionPass(); // refreshed, not sent
    if (NewRecord) {
        const Json body = RegistrationBody(entry);
        if (AthleteType == 12)
            for (QComboBox *c : {cmbCounty, cmbQuality, cmbBoardFeelType, cmbBoardStandard, cmbDormBuildingNo}) {
                // A value typed into one of these boxes becomes a row, so it can be picked for the
                // next athlete. The exact search keeps out doubles: text that already matches a
                // row is not added. The request body was built before this and is not affected.
                const QString typed = c->currentText();
                if (c->currentIndex() < 0 && !typed.isEmpty() && c->findText(typed, Qt::MatchExactly) < 0)
                    c->addItem(typed);
            }
        // A null reply means failure. NewRecord is still on then, and the next press tries the
        // registration again.
        const JsonPtr reply = d.CallInterface(QStringLiteral("APP_Athlete_Registration"), urlPart, body);
        if (!reply) {
            d.ShowMessage(d.FailureText(QStringLiteral("登记运动员资料")));
            return;
        }
        registrationDone(reply);
        return;
    }
    const JsonPtr reply = d.CallInterface(QStringLiteral("APP_Athlete_Modify"), urlPart, ModifyBody(entry));
    if (!reply) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存运动员资料")));
        return;
    }
    // Reached after a good reply. The entries are told first that the typed text is stored, and
    // then the record is locked and its flags fall.
    Entries.Saved(plInfo1);
    LockAthleteFields();
    btnSave_Athlete->hide();
    btnDeleteAthlete->hide();
    EditMode = RecordModified = false;
    // Comes last, so that the athlete is shown again when neither flag marks the record as open.
    ShowChangedAthlete(CurrentAthleteID, QStringLiteral("运动员资料已保存！"));
}

// Follows a registration that succeeded. The record is stored from here on, whatever happens
// below, so the entries are marked as saved and NewRecord falls before the reply is read. A
// further press of the save button can then no longer register the same athlete twice.
void TFrmAthlete::registrationDone(const JsonPtr &reply)
{
    TDM &d = dm();
    Entries.Saved(plInfo1);
    NewRecord = false;
    const QString athleteID = d.ReadRowText(reply, 0, QStringLiteral("athleteid"));
    if (athleteID.isEmpty()) {
        // Registered, but without its id: no list item, no account link, no second registration.
        LockAthleteFields();
        btnSave_Athlete->hide();
        d.ShowMessage(QStringLiteral("运动员资料已保存，请重新查询运动员名单！"));
        return;
    }
    // Set before the switch, so the new athlete is already the current one when ActivateForm runs
    // in the last step of the linking.
    CurrentAthleteID = athleteID;
    // What follows depends on the user. The types listed first get the new athlete as a row in
    // their list, type 0 has its own account linked to the record, and the rest need neither.
    switch (UserType) {
    case 20:
    case 22:
    case 23:
    case 24:
    case 29:
    case 30:
    case 34:
        ListTopic->AddNewAthleteToList(athleteID, edtName_Athlete->text().trimmed(),
                                       cmbUnit_Athlete->currentIndex() >= 0 ? cmbUnit_Athlete->currentText()
                                                                            : QString(),
                                       cmbSport_Athlete->currentText(), AthleteType);
        break;
    case 0: {
        // This flag comes from the registration's reply and goes into the link call. The one kept
        // for the session is read further down from the reply to the link.
        const QString userFlag = d.ReadRowText(reply, 0, QStringLiteral("userflag"));
        // The new record is not the one shown yet: the link names it.
        const WriteSubject subject(edtName_Athlete->text().trimmed() + QStringLiteral("的运动员资料与本用户的关联"));
        const JsonPtr link =
            d.CallCentralGet(QStringLiteral("APP_User_Athlete_Staff"), UrlPath({d.OrgID, userFlag, athleteID}));
        // A failed link does not undo the registration: the athlete stays registered, the session
        // keeps its former ids, and the user is told.
        if (!link) {
            d.ShowMessage(d.FailureMessage(QStringLiteral("关联运动员资料与用户"),
                                           QStringLiteral("登记的运动员资料与用户关联失败，请联系系统管理员！")));
            return;
        }
        // The new flag and staff id go into the data module first, because SetSession,
        // SetUserContext and the menu captions all read them from there.
        d.UserFlag = d.ReadRowInt(link, 0, QStringLiteral("userflag"));
        d.StaffID = d.ReadRowText(link, 0, QStringLiteral("id"));
        d.LoginStaffID = d.StaffID;
        // Raised before ActivateForm below, so they already stand when the page is activated
        // again.
        d.GameListReset = d.PersonalReset = d.BaseListsReload = true;
        // Later calls carry the linked account, as after a login.
        d.InterfaceFunc->SetSession(d.OrgID, d.UserID, d.StaffID, d.FunctionPass);
        SetUserContext(d.UserFlag, d.StaffID);
        // There may be no host, and then there are no menu captions to set.
        if (TFormHost *host = TFormHost::Get())
            host->SetMenuCaptions(d.UserFlag);
        ActivateForm(nullptr);
        break;
    }
    default:
        break;
    }
}

// Asks, sends the delete, and clears the screen after it succeeded. If the call fails, the
// athlete's row and the record's fields stay.
void TFrmAthlete::btnDeleteAthleteClick()
{
    // The record goes whole, as the user confirms: what is typed into it goes with it.
    const ShownEntries::Carrying carried = Entries.Carries(plInfo1);
    TDM &d = dm();
    if (d.ConfirmYesNo(QStringLiteral(
            "继续操作将删除该运动员已登记的所有资料！\r\r包括基本资料、身份证资料、图片资料以及指纹资料等！"
            "\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    imgPhoto->clear();
    // Unlike in the save, the pass is sent here, so it must be fetched before the body is filled.
    d.GetFunctionPass();
    // A copy of the id, so the row taken from the list further down is the deleted athlete's even
    // if CurrentAthleteID changes on the way.
    const QString deleted = CurrentAthleteID;
    Json body = Json::object();
    body["orgid"] = JsonStr(d.OrgID);
    body["athleteid"] = JsonStr(deleted);
    body["functionpass"] = JsonStr(d.FunctionPass);
    if (!d.CallInterface(QStringLiteral("APP_Delete_Athlete_Info"), UrlPath({d.StaffID}), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除运动员资料")));
        return;
    }
    imgPhoto->clear();
    // The record is gone, as the user confirmed: nothing typed into it is left to lose.
    Entries.Saved(plInfo1);
    // Held to the end of the method, so that it covers the emptying of the fields by
    // ClearAthleteInfo.
    const ShownEntries::Filling emptied = Entries.Fill(plInfo1);
    // The deleted athlete's row goes, and no handler keeps acting on it.
    ListTopic->RemoveAthlete(deleted);
    IdCardTopic->myIDCardFrame->ClearCardDisplay();
    EditMode = false;
    ClearAthleteInfo();
}

// Abandons an open entry after asking. If the user wants to keep it, the flags stay and the record
// remains open.
void TFrmAthlete::btnCloseClick()
{
    if (askRecordEntryMayGo(NewRecord) && (NewRecord || EditMode)) {
        // The record shows as read (the entries put back what was typed): it locks, and the list's
        // athlete replaces a new one.
        if (EditMode)
            endRecordEdit();
        // Has to fall before the list's handler runs: the row clicked there is to be shown as a
        // stored athlete, not taken for the new record.
        NewRecord = false;
        ListTopic->ListAthletesItemClick(ListTopic->ListAthletes->currentItem());
    }
    // The remark panel closes whatever the answer was.
    plRemark_Athlete->hide();
}

// Returns true when the entry may be dropped. The question asked here covers the untouched new
// record; the other cases go to Entries.MayReplace, which does its own asking.
bool TFrmAthlete::askRecordEntryMayGo(bool askNew)
{
    // A new record nobody typed into asks all the same; whatever was typed is the entries' to ask
    // about and, let go, to take off the screen. An unlock without a change has nothing to lose.
    if (askNew && !Entries.Edited(plInfo1))
        return dm().ConfirmYesNo(UnsavedNewRecordQuestion) == 6;
    return Entries.MayReplace(true);
}

// Ends an unlock without saving. The coach and card flags fall along with the record's own,
// because alsoChanged in holdEntries reads them: left on, they would make the next unlock count as
// changed before anything was typed.
void TFrmAthlete::endRecordEdit()
{
    LockAthleteFields();
    btnSave_Athlete->hide();
    EditMode = RecordModified = CoachTopic->CoachChanged = IdCardTopic->IDCardChanged = false;
}

// Registers with Entries what can be typed into on this page and what each list's rows stand for.
// The rules are handed over as functions that read the page's flags when they are called, so a
// change of NewRecord, EditMode or Mode needs no new registration. They reach the topics through
// the page, so the topics must exist by then.
void TFrmAthlete::holdEntries()
{
    // The record: open while new or unlocked; a picked coach or a card read into it changes it too.
    // Let go, an unlocked record locks over what it showed as read; a new one goes at the gate.
    ShownEntries::Entry record;
    record.panel = plInfo1;
    record.open = [this] { return NewRecord || EditMode; };
    // Changes that arrive without typing into a field. They count for an unlocked record; a new
    // one is left out by the test for EditMode.
    record.alsoChanged = [this] { return EditMode && (CoachTopic->CoachChanged || IdCardTopic->IDCardChanged); };
    record.isNew = [this] { return NewRecord; };
    // Runs when the entry is let go. A new record has EditMode off, so nothing is locked for it
    // here.
    record.end = [this] {
        if (EditMode)
            endRecordEdit();
    };
    record.record = true;
    record.shows = [this] { return RecordName(edtName_Athlete, QStringLiteral("的资料")); };
    Entries.Hold(std::move(record));
    // The athlete list names what the page shows: the athlete, in the gun registry the gun, in the
    // purchase plans the year and unit whose lines are listed.
    Entries.Follow({ListTopic->ListAthletes,
                    [this]() -> QString {
                        // What the page shows and what a row stands for must be spelled alike in
                        // each mode, as they are compared with one another. In mode 23 a row with
                        // year 2024 and unit A yields "2024|A", so ListedPlanGroup has to be put
                        // together the same way, with the bar between.
                        if (Mode == 21)
                            return GunTopic->CurrentGunID;
                        return Mode == 23 ? GunTopic->ListedPlanGroup : CurrentAthleteID;
                    },
                    [this](const QModelIndex &row) -> QString {
                        // Reads one value of the row's stored data by its key.
                        const auto value = [&row](const char *key) { return ItemValue(row, QString::fromLatin1(key)); };
                        if (Mode == 21)
                            return value("gunid");
                        if (Mode == 23)
                            return value("enrollyear") + u'|' + value("unitname");
                        return value("athleteid");
                    },
                    [this] { return NewRecord; }});
    // The medical record shown, the coach period whose dates the editors show.
    Entries.Follow({MedicalTopic->ListMedical,
                    [this] { return MedicalTopic->MedicalRecordSelected ? MedicalTopic->MedicalDate : QString(); },
                    ShownEntries::ItemKey(QStringLiteral("trainingdate"))});
    Entries.Follow({ListCoachHistory,
                    [this] {
                        // The period is matched as text: an index of 12 becomes "12" and is held
                        // against the row's trimmed id. A negative index means that no period is
                        // shown and yields an empty string.
                        return CoachTopic->CoachHistoryIndex >= 0 ? QString::number(CoachTopic->CoachHistoryIndex)
                                                                  : QString();
                    },
                    [](const QModelIndex &row) { return ItemValue(row, QStringLiteral("id")).trimmed(); }});
    // The athlete's records listed, each a row its menu acts on; none is opened into an entry.
    for (QAbstractItemView *list : std::initializer_list<QAbstractItemView *>{
             GunTopic->ListGun_Athletes, RecordTopic->ListLevel, RecordTopic->ListResume, RecordTopic->ListFamily,
             ScoreTopic->ListCulture, ScoreTopic->ListCulture_Enroll, ScoreTopic->ListOutlineReuslt,
             ScoreTopic->ListTestResult})
        Entries.NamesNoRecord(list);
    // The team pages' entries: open while their page shows and the user may change them. A change
    // kept after a failed save is still read back from the fields.
    for (QWidget *panel : TeamTopic->EntryPanels()) {
        // One entry for each panel. The panel is captured by value, because the loop variable is
        // gone by the time the functions are called.
        ShownEntries::Entry team;
        team.panel = panel;
        team.open = [this, panel] { return TeamTopic->EntryPanelShown(panel) && panel->isEnabled(); };
        // Ending is the same for all team panels: the topic drops its entry and the page leaves
        // its adding state.
        team.end = [this] {
            TeamTopic->EndEntry();
            EntryAdding = false;
        };
        Entries.Hold(std::move(team));
    }
}

// The general question whether the page may be left; it includes the record as well as the other
// entries.
bool TFrmAthlete::EntryMayGo()
{
    return ShownEntryMayGo(true);
}

// The gate in front of whatever replaces the shown page or record. With record set, an open record
// is asked about too and, once let go, taken off the screen; without it the record's fields stay
// as they are.
bool TFrmAthlete::ShownEntryMayGo(bool record)
{
    // A new record nobody has typed into (the page may open on one) has nothing to lose.
    const bool recordOpen = record && (NewRecord || EditMode);
    // Whether the record was open is noted above, before this call, because letting it go runs
    // endRecordEdit and that switches EditMode off. Asked afterwards, an unlocked record would
    // look closed and would not be cleared.
    if (!Entries.MayReplace(record))
        return false;
    // Let go: each entry has ended as its page's opening leaves it, and nothing is sent for it. What
    // replaces it shows what it shows; a page that goes shows no record it could not read again.
    EntryEditing = EntryModified = false;
    // The filling comes before the clearing, so that ClearAthleteInfo works under it.
    if (recordOpen) {
        const ShownEntries::Filling emptied = Entries.Fill(plInfo1);
        ClearAthleteInfo();
    }
    return true;
}

// The gate for reading the shown record again instead of replacing it. The fields are not cleared,
// since the fresh reading fills them; an unlocked record is just locked. The widget handed over is
// passed on to Entries.MayReadAgain.
bool TFrmAthlete::ShownRecordMayBeReadAgain(const QWidget *sent)
{
    if (!Entries.MayReadAgain(sent))
        return false;
    EntryEditing = EntryModified = false;
    // Let go: the unlocked record locks, and the reading shows it as stored.
    if (EditMode)
        endRecordEdit();
    return true;
}

// ==== edit rights ===============================================================================

void TFrmAthlete::btnModify_AthleteClick()
{
    // Nothing has been unlocked yet if the filling is refused. Once granted, it lasts to the end
    // of the method, over the unlocking and the rights.
    const ShownEntries::Filling fill = Entries.Fill(plInfo1);
    if (!fill)
        return;
    const TDM &d = dm();
    // Opens the fields first; applyEditRights below then narrows them to what this user may
    // change. In the other order the unlocking would undo the rights.
    UnlockAthleteFields();
    btnSave_Athlete->show();
    NewRecord = false;
    EditMode = true;
    // The unlock starts without changes, so the first edit is the one that markModified acts on.
    CoachTopic->CoachChanged = RecordModified = false;
    FlagTopic->ForgetUnitDeclareEntry();
    // The rights depend on both the user and the record. The type is the record's own,
    // RecordAthleteType, the same one btnSave_AthleteClick checks a change by, and not the type
    // the page is set to.
    EditRightsInput in;
    in.userFlag = d.UserFlag;
    in.userPower = d.UserPower;
    in.orgFuncType = d.OrgFuncType;
    in.infoType = d.InfoType;
    in.schoolAdminMode = d.SchoolAdminMode;
    in.isSchoolCoach = d.IsSchoolCoach;
    in.accessMode = AccessMode;
    in.athleteType = RecordAthleteType;
    in.enrollType = RecordEnrollType;
    in.status = RecordStatus;
    in.schoolStatus = RecordSchoolStatus;
    in.enableFlag = RecordEnableFlag;
    in.modifyKind = ModifyKind;
    applyEditRights(EditRightsFor(in));
    // The button is offered when the number field shows and is still empty, the same condition
    // lbNationFlagClick tests before it writes the tick.
    if (edtNationEnrollNo->isVisibleTo(plAthlete_Info) && edtNationEnrollNo->text().isEmpty())
        lbNationFlag->show();
    edtName_Athlete->setFocus();
}

// Turns the computed rights into enabled and disabled controls. It expects the fields as
// UnlockAthleteFields left them, because a group in state Keep is not touched.
void TFrmAthlete::applyEditRights(const EditRights &rights)
{
    // A user with this right alone gets the one check box and no save button. The return keeps the
    // group table and the re-showing of the button below from applying.
    if (rights.professionalOnly) {
        chkProfessional->setEnabled(true);
        btnSave_Athlete->setEnabled(false);
        return;
    }
    // Each control stands in one group, so the order of the rows does not matter. A control in two
    // groups would take the state of the later one. Controls missing here, such as the national
    // enrolment fields, keep the state the unlocking gave them.
    const std::pair<EditGroup, std::vector<QWidget *>> groups[] = {
        {EditGroup::Unit, {cmbUnit_Athlete}},
        {EditGroup::Sport, {cmbSport_Athlete}},
        {EditGroup::Identity, {edtName_Athlete, edtIDCard_Athlete, edtAddress_Athlete}},
        {EditGroup::School, {edtSchool_Athlete, edtSchoolReg, edtSchool_Time}},
        {EditGroup::TrainingTime, {edtTrainingTime}},
        {EditGroup::Coach, {edtCoach_Athlete}},
        {EditGroup::SchoolNumber, {edtSchoolNum_Athlete}},
        {EditGroup::Household, {edtHousehold_Athlete}},
        {EditGroup::Family,
         {edtPolice_Athlete, edtParantName_Athlete, edtParantTele_Athlete, edtParantUnit_Athlete,
          edtParantAddress_Athlete}},
        {EditGroup::Grade, {cmbGrade_Athlete}},
        {EditGroup::Class, {cmbClassID}},
        {EditGroup::Origin, {cmbCounty, cmbQuality}},
        {EditGroup::Dormitory, {cmbBoardFeelType, cmbBoardStandard, cmbDormBuildingNo, edtDormRoomNo}},
        {EditGroup::CultureScore, {edtCultureResult}},
        {EditGroup::TrainingPeriod, {edtBedNo, edtTrainingStart, edtTrainingEnd, cmbAthleteFlag_Athlete}},
        {EditGroup::BirthYear, {edtBirthYear}},
        {EditGroup::Flags, {chkNonLocal, chkProfessional}}};
    for (const auto &[group, controls] : groups) {
        // Three states: Keep passes over the group, On enables its controls, and what remains
        // disables them.
        const GroupState state = rights[group];
        if (state == GroupState::Keep)
            continue;
        for (QWidget *w : controls)
            w->setEnabled(state == GroupState::On);
    }
    // Keep leaves the delete button as it is; the other states show or hide it.
    if (rights.deleteButton != DeleteState::Keep)
        btnDeleteAthlete->setVisible(rights.deleteButton == DeleteState::Shown);
    // These two stay locked whatever the rights say, so they come after the group loop.
    chkAtSchool->setEnabled(false);
    edtGender_Athlete->setEnabled(false);
    btnSave_Athlete->show();
    // Shown but off: the first change switches it on through markModified, so an unlocked record
    // without a change cannot be sent by this button.
    btnSave_Athlete->setEnabled(false);
}
