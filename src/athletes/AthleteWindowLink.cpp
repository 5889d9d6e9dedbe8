// What the topics see of the athlete window: the session and opening, the shown athlete, the
// school and coach tree's choice, the page switch, the shared list column and edit marks, the
// record lists' delete menu, the report, team and coach tree menus and buttons, the print
// selection, the test and outline pickers, the dictionaries the sub-record pages read, the
// record's flags, pictures and rights, the game tree, and the sub-record lists by their tags.
#include "AthleteWindowLink.h"

#include "UForm_Athlete.h"

#include "coachtree/AthleteCoachTree.h"
#include "flags/AthleteFlagFields.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"
#include "related/AthleteRelatedRecords.h"
#include "reports/AthleteReports.h"
#include "requests/AthleteRequestRules.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "ListItemData.h"
#include "gameresults/GameResultRules.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cmath>

// Forwards each call to the athlete window, held as Form, or to one of its topic objects, so a
// topic can reach the window or another topic without knowing its class. Most methods read or pass
// through one value; the ones with decisions of their own sit lower down: the query steps, the
// click on a listed item and the switches over record tags and page modes. Widgets are handed out
// as plain pointers and still belong to the window or topic. The topics are used without a check,
// so they must exist before a method that goes through them is called.
QMenu *TAthleteWindowLink::SchoolReportMenu() const
{
    return Form.pmReport_School;
}

QMenu *TAthleteWindowLink::TrainingReportMenu() const
{
    return Form.ReportTopic->pmReport_Training;
}

QPushButton *TAthleteWindowLink::ReportButton() const
{
    return Form.btnReport;
}

QPushButton *TAthleteWindowLink::SchoolQueryButton() const
{
    return Form.btnQueryTotal;
}

// Reads the page's own athlete type, while ShownAthleteType reads the type stored with the record
// on screen; the two are separate fields and need not agree.
int TAthleteWindowLink::QueryAthleteType() const
{
    return Form.AthleteType;
}

int TAthleteWindowLink::ShownAthleteType() const
{
    return Form.RecordAthleteType;
}

QString TAthleteWindowLink::ShownAthleteUnit() const
{
    return Form.RecordUnit;
}

QString TAthleteWindowLink::ShownAthleteClass() const
{
    return Form.RecordClassName;
}

QString TAthleteWindowLink::ShownAthleteIDCard() const
{
    return Form.CurrentIDCard;
}

ListItemDelegate *TAthleteWindowLink::ItemListLook() const
{
    return Form.ListTopic->ListAthletesLook;
}

// Hands out the window's own flag by reference: an assignment to the result changes ListCheckMode
// at once, with no setter or signal in between. The other methods here that return bool & or int &
// work the same way, so keep the & at the call, since a copy would take the write instead.
bool &TAthleteWindowLink::ListCheckMark()
{
    return Form.ListCheckMode;
}

bool &TAthleteWindowLink::PrintSelectionMark()
{
    return Form.PrintSelectMode;
}

void TAthleteWindowLink::EndPrintSelection()
{
    Form.ReportTopic->EndPrintSelection();
}

QFrame *TAthleteWindowLink::TestResultButtons() const
{
    return Form.ScoreTopic->plTestResult_Buttons;
}

QFrame *TAthleteWindowLink::OutlineButtons() const
{
    return Form.ScoreTopic->plOutlineButtons;
}

QComboBox *TAthleteWindowLink::TestTypePicker() const
{
    return Form.ScoreTopic->cmbTestTypes;
}

QComboBox *TAthleteWindowLink::OutlineTypePicker() const
{
    return Form.ScoreTopic->cmbOutlineTypes;
}

const QStringList &TAthleteWindowLink::TestTypeNumbers() const
{
    return Form.ScoreTopic->TestTypeNos;
}

const QStringList &TAthleteWindowLink::OutlineTypeNumbers() const
{
    return Form.ScoreTopic->OutlineTypeNos;
}

// The array has a fixed size of 30 and is returned by reference, so the callers see the topic's
// current boxes and the size is part of the type: changing the number means changing both box
// methods and their declarations.
const std::array<QCheckBox *, 30> &TAthleteWindowLink::TestItemBoxes() const
{
    return Form.ScoreTopic->TestItemChecks;
}

const std::array<QCheckBox *, 30> &TAthleteWindowLink::OutlineItemBoxes() const
{
    return Form.ScoreTopic->OutlineItemChecks;
}

QMenu *TAthleteWindowLink::TeamMenu() const
{
    return Form.TeamTopic->pmTeamManage;
}

QMenu *TAthleteWindowLink::SchoolGameResultMenu() const
{
    return Form.pmReport_School_GameResult;
}

QMenu *TAthleteWindowLink::SchoolCoachMenu() const
{
    return Form.pmReport_School_Coach;
}

QTreeWidget *TAthleteWindowLink::CoachTree() const
{
    return Form.CoachTreeTopic->treeCoachs;
}

TDM &TAthleteWindowLink::PageDM() const
{
    return Form.dm();
}

QWidget *TAthleteWindowLink::PageWidget()
{
    return &Form;
}

int TAthleteWindowLink::PageMode() const
{
    return Form.Mode;
}

int TAthleteWindowLink::PageAccessMode() const
{
    return Form.AccessMode;
}

// The filter that ForgetShownRecord replaces when no coach is chosen; while a coach is chosen it
// keeps its earlier value.
QString TAthleteWindowLink::PageQueryAddon() const
{
    return Form.QueryAddon;
}

QString TAthleteWindowLink::ShownAthleteID() const
{
    return Form.CurrentAthleteID;
}

QString TAthleteWindowLink::ShownAthleteName() const
{
    return Form.CurrentAthleteName;
}

QString TAthleteWindowLink::ShownAthleteSport() const
{
    return Form.RecordSport;
}

QString TAthleteWindowLink::PageSchoolID() const
{
    return Form.SchoolID;
}

QString TAthleteWindowLink::PageSchoolName() const
{
    return Form.SchoolName;
}

QString TAthleteWindowLink::ChosenGroupSport() const
{
    return Form.CoachTreeTopic->GroupSport;
}

// Empty means that no coach is chosen. ForgetShownRecord tests this same field to decide how much
// it clears, and ForgetQueryChoices empties it.
QString TAthleteWindowLink::ChosenCoachStaffID() const
{
    return Form.CoachTreeTopic->SelectedCoachStaffID;
}

QString TAthleteWindowLink::ChosenCoachName() const
{
    return Form.CoachTreeTopic->SelectedCoachName;
}

const QStringList &TAthleteWindowLink::PlannedGameClasses() const
{
    return Form.PlanGameClasses;
}

const QStringList &TAthleteWindowLink::PlannedGameAddresses() const
{
    return Form.PlanGameAddresses;
}

QWidget *TAthleteWindowLink::ShownPage() const
{
    return Form.ActivePage();
}

// Returns ShowPage's answer, which callers need to respect: ShowListedItem, for one, loads the
// clicked athlete into the record page only when the switch succeeded.
bool TAthleteWindowLink::SwitchToPage(QWidget *page)
{
    return Form.ShowPage(page);
}

QListWidget *TAthleteWindowLink::ItemList() const
{
    return Form.ListTopic->ListAthletes;
}

QLabel *TAthleteWindowLink::ItemCount() const
{
    return Form.ListTopic->lbAthleteCounts;
}

QPushButton *TAthleteWindowLink::QueryButton() const
{
    return Form.ListTopic->btnQuery;
}

QComboBox *TAthleteWindowLink::QueryUnit() const
{
    return Form.ListTopic->cmbUnit;
}

QComboBox *TAthleteWindowLink::QuerySport() const
{
    return Form.ListTopic->cmbSport;
}

QListWidget *TAthleteWindowLink::HistoryList() const
{
    return Form.ListCoachHistory;
}

// Stores the kind and nothing more: the list's rows are not touched here, so whoever fills the
// list has to set a kind that fits them. HistoryListKind reads it back.
void TAthleteWindowLink::SetHistoryListGuns(int kind)
{
    Form.HistoryListGuns = kind;
}

QComboBox *TAthleteWindowLink::RecordGunPicker() const
{
    return Form.cmbAthlete_Guns;
}

QMenu *TAthleteWindowLink::HoldingEndMenu() const
{
    return Form.pmGunCancel;
}

QAction *TAthleteWindowLink::HoldingEndAction() const
{
    return Form.mGunCancel;
}

bool &TAthleteWindowLink::NewRecordMark()
{
    return Form.NewRecord;
}

bool &TAthleteWindowLink::EntryAddingMark()
{
    return Form.EntryAdding;
}

bool &TAthleteWindowLink::EntryEditingMark()
{
    return Form.EntryEditing;
}

bool &TAthleteWindowLink::EntryModifiedMark()
{
    return Form.EntryModified;
}

// Runs the enter handler of one game-result field on behalf of whichever field calls it, so
// entries made elsewhere get the same treatment. EntryFieldChanged does this for changes.
void TAthleteWindowLink::EntryFieldEntered()
{
    Form.GameResultTopic->edtResult_GameName1Enter();
}

void TAthleteWindowLink::EntryFieldChanged()
{
    Form.GameResultTopic->edtResult_GameName1Change();
}

bool TAthleteWindowLink::ShownEntryMayGo(bool record)
{
    return Form.ShownEntryMayGo(record);
}

bool TAthleteWindowLink::ShownRecordMayBeReadAgain(const QWidget *sent)
{
    return Form.ShownRecordMayBeReadAgain(sent);
}

ShownEntries &TAthleteWindowLink::PageEntries()
{
    return Form.Entries;
}

QMenu *TAthleteWindowLink::PopupRowMenu(QMenu *menu, const QPoint &at)
{
    return Form.popupRowMenu(menu, at);
}

void TAthleteWindowLink::BindRecordList(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops)
{
    Form.RelatedTopic->BindRecordListHandlers(list, look, tag, doubleClickPops);
}

// The callback is moved on to the related-records topic, so a caller that passes its own variable
// with std::move must not use it afterwards. What it captures has to live as long as the topic may
// call it.
void TAthleteWindowLink::BindDeleteMenu(QListWidget *list, std::function<void()> chooseTag)
{
    Form.RelatedTopic->BindDeleteListPopup(list, std::move(chooseTag));
}

// Records which list a delete will refer to without opening a menu; OpenDeleteMenu and
// OpenDeleteMenuAtPointer are the calls that hand the tag to the topic and return a menu.
void TAthleteWindowLink::ChooseDeleteList(int tag)
{
    Form.RelatedTopic->DeleteListTag = tag;
}

QMenu *TAthleteWindowLink::OpenDeleteMenu(int tag, const QPoint &at)
{
    return Form.RelatedTopic->RecordListButtonClick(tag, at);
}

QMenu *TAthleteWindowLink::OpenDeleteMenuAtPointer(QListWidget *list, int tag)
{
    return Form.RelatedTopic->RecordListDblClick(list, tag);
}

void TAthleteWindowLink::PointerMoved(double x, double y)
{
    // Fractions are cut toward zero, not rounded: 103.9 gives 103 and -0.5 gives 0. PointerPlace
    // returns the last pair stored here.
    Form.MouseX = static_cast<int>(std::trunc(x));
    Form.MouseY = static_cast<int>(std::trunc(y));
}

QPushButton *TAthleteWindowLink::RequestButton() const
{
    return Form.btnRequest;
}

QPushButton *TAthleteWindowLink::ReturnSchoolButton() const
{
    return Form.btnReturnSchool;
}

int TAthleteWindowLink::ShownEnrollType() const
{
    return Form.RecordEnrollType;
}

// Builds a copy of the enrolment values as they stand at the call. A later change of athlete does
// not reach it, so take a new one after the shown record changes.
EnrollRecordValues TAthleteWindowLink::ShownEnrollValues() const
{
    EnrollRecordValues r;
    r.sport = Form.RecordSport;
    r.unit = Form.RecordUnit;
    r.oldUnit = Form.RecordOldUnit;
    r.trainingPlace = Form.RecordTrainingPlace;
    r.idCard = Form.CurrentIDCard;
    r.cardNo = Form.RecordCardNo;
    r.schoolGrade = Form.RecordSchoolGrade;
    r.coach = Form.RecordCoachEnroll;
    r.nonLocal = Form.RecordNonLocal;
    return r;
}

void TAthleteWindowLink::ShowAthleteRecord(const QString &athleteID)
{
    Form.ShowAthleteInfo(athleteID);
}

void TAthleteWindowLink::ShowChangedRecord(const QString &athleteID)
{
    Form.ShowChangedAthlete(athleteID);
}

// Empties the picture label and leaves ShownImageKind as it was; a caller that also needs the kind
// reset does so through ShownPictureKind.
void TAthleteWindowLink::ClearShownPicture()
{
    Form.imgPhoto->clear();
}

const QStringList &TAthleteWindowLink::TrainingTypeIDs() const
{
    return Form.TrainTypeIDs;
}

const QStringList &TAthleteWindowLink::TrainingTypeNames() const
{
    return Form.TrainTypeNames;
}

const QStringList &TAthleteWindowLink::FeedingTypeIDs() const
{
    return Form.FeedTypeIDs;
}

const QStringList &TAthleteWindowLink::FeedingTypeNames() const
{
    return Form.FeedTypeNames;
}

const QStringList &TAthleteWindowLink::ScoreTypeRatioList() const
{
    return Form.ScoreTypeRatios;
}

QMenu *TAthleteWindowLink::DeleteMenu() const
{
    return Form.RelatedTopic->pmDeleteList;
}

QProgressBar *TAthleteWindowLink::RunProgress() const
{
    return Form.ProgressBar1;
}

void TAthleteWindowLink::ReloadGameTree(bool forgetShownAthlete)
{
    // The ID is cleared before the tree is loaded, so LoadGameTree already runs with no current
    // athlete. The other fields of the shown record, such as its name and sport, are not cleared
    // here.
    if (forgetShownAthlete)
        Form.CurrentAthleteID.clear();
    Form.CoachTreeTopic->LoadGameTree();
}

// Runs the tree's click handler with no item, so the handler cannot take the clicked node from its
// argument.
void TAthleteWindowLink::CoachTreeClicked()
{
    Form.CoachTreeTopic->treeCoachsClick(nullptr);
}

QLabel *TAthleteWindowLink::ShownPicture() const
{
    return Form.imgPhoto;
}

QPushButton *TAthleteWindowLink::PhotoTakeButton() const
{
    return Form.btnPhotoTake;
}

QFrame *TAthleteWindowLink::BigImagePanel() const
{
    return Form.plBigImage;
}

QComboBox *TAthleteWindowLink::FingerPicker() const
{
    return Form.cmbFingers;
}

int TAthleteWindowLink::TakePhotoRight() const
{
    return Form.EnableTakePhoto;
}

int TAthleteWindowLink::TakeAddonRight() const
{
    return Form.EnableTakeAddon;
}

int TAthleteWindowLink::TakeFingerRight() const
{
    return Form.EnableTakeFinger;
}

// An absent dutyFlag is different from an empty one: std::nullopt says that no duty flag is given,
// while an empty string is passed on as a value.
bool TAthleteWindowLink::SendRecordFlag(const QString &funcType, const QString &flagValue,
                                        const std::optional<QString> &dutyFlag)
{
    return Form.SendAthleteFlag(funcType, flagValue, dutyFlag);
}

void TAthleteWindowLink::EndUnchangedEdit()
{
    // With RecordModified set nothing happens at all: the fields stay open, the save button stays
    // visible and edit mode goes on, so the user can still save. Otherwise all three are put back
    // together, because edit mode without open fields, or a save button without edit mode, would
    // leave the page in a mixed state.
    if (!Form.RecordModified) {
        Form.LockAthleteFields();
        Form.btnSave_Athlete->hide();
        Form.EditMode = false;
    }
}

int &TAthleteWindowLink::ShownPictureKind()
{
    return Form.ShownImageKind;
}

int TAthleteWindowLink::PageUserType() const
{
    return Form.UserType;
}

// The school kept in QuerySchoolID, separate from the SchoolID that PageSchoolID returns; callers
// choose between the two themselves, as no fallback from one to the other is made here.
QString TAthleteWindowLink::PickedSchoolID() const
{
    return Form.QuerySchoolID;
}

void TAthleteWindowLink::SetChosenGroupSport(const QString &sport)
{
    Form.CoachTreeTopic->GroupSport = sport;
}

const QStringList &TAthleteWindowLink::CoachStaffIDList() const
{
    return Form.CoachStaffIDs;
}

bool TAthleteWindowLink::CoachPickerLoading() const
{
    return Form.CoachComboLoading;
}

int TAthleteWindowLink::HistoryListKind() const
{
    return Form.HistoryListGuns;
}

int TAthleteWindowLink::ShownRequestID() const
{
    return Form.CurrentRequestID;
}

// A pasted run lets events through (to repaint its progress): the page's controls stay disabled
// until it ends, so nothing re-enters it.
void TAthleteWindowLink::SetSubRecordRunning(QWidget *page, bool running)
{
    Form.SubRecordRunActive = running;
    // The stop mark is reset at the start of a run and left alone at its end, so after a stopped
    // run SubRecordRunStopped still answers true until the next run begins.
    if (running)
        Form.SubRecordRunCancelled = false;
    // Each call with true needs a matching call with false on the same page, on every way out of
    // the run including failures, or the page and the left panel stay disabled.
    page->setEnabled(!running);
    // The left panel is outside the page passed in, so it has to be disabled separately; otherwise
    // a click there could change the athlete in the middle of the run.
    Form.plLeft->setEnabled(!running);
}

bool TAthleteWindowLink::SubRecordRunning() const
{
    return Form.SubRecordRunActive;
}

// Meant to be asked between the steps of a run: the mark can change while events are let through,
// and nothing here interrupts the run by itself.
bool TAthleteWindowLink::SubRecordRunStopped() const
{
    return Form.SubRecordRunCancelled;
}

QString TAthleteWindowLink::PageStaffID() const
{
    return Form.UserStaffID;
}

void TAthleteWindowLink::RequeryAthletes()
{
    Form.ListTopic->QueryAthleteList();
}

// ==== what the athlete list sees of the window ====

QWidget *TAthleteWindowLink::PageFrame() const
{
    return Form.LayoutForm;
}

bool TAthleteWindowLink::QueryAllSports() const
{
    return Form.QueryWithoutSport;
}

bool &TAthleteWindowLink::FirstQueryMark()
{
    return Form.InitialLoadDone;
}

const QStringList &TAthleteWindowLink::ClassIDList() const
{
    return Form.ClassIDs;
}

const QStringList &TAthleteWindowLink::AthleteFlagKeyList() const
{
    return Form.AthleteFlagKeys;
}

bool TAthleteWindowLink::RecordEditing() const
{
    return Form.EditMode;
}

// True when either source reports a change. The comparison of the entries on plInfo1 is made only
// when the flag is not set, since a set flag already decides the answer.
bool TAthleteWindowLink::RecordChanged() const
{
    // Read back from the record, not from a handler's flag: a year typed without Enter counts too.
    return Form.RecordModified || Form.Entries.Edited(Form.plInfo1);
}

void TAthleteWindowLink::ReopenPage(QObject *sender)
{
    Form.ActivateForm(sender);
}

// Drops the chosen coach, the item boxes and the shown record's fields. Once the coach ID is
// empty, a ForgetShownRecord that follows takes its full branch and also clears the athlete's ID,
// unit and sport and sets the new filter.
void TAthleteWindowLink::ForgetQueryChoices()
{
    Form.CoachTreeTopic->SelectedCoachStaffID.clear();
    Form.ScoreTopic->HideItemBoxes();
    Form.ClearAthleteInfo();
}

// Gives three answers: true or false is the result of loading the list that modes 21 (guns) and 23
// (buying plans) have of their own, and std::nullopt says the mode has no such list. Test
// has_value() first, because a plain test of the optional treats a failed load, which holds false,
// as success.
std::optional<bool> TAthleteWindowLink::QueryModeItems()
{
    if (Form.Mode == 21)
        return Form.GunTopic->LoadGunList();
    if (Form.Mode == 23)
        return Form.GunTopic->LoadBuyPlanSummary();
    return std::nullopt;
}

// Modes 9 and 19 open the game results and the rest go to OpenCoachRecordsPage, which opens a page
// for modes 5, 7, 10, 11 and 12. In a mode such as 3 no page is opened, yet the two labels are
// still cleared.
void TAthleteWindowLink::OpenModePage(QObject *sender)
{
    if (Form.Mode == 9 || Form.Mode == 19)
        Form.GameResultTopic->mInfo_ResultGameClick(sender);
    else
        OpenCoachRecordsPage(sender);
    // Both result labels are cleared after the page is opened, so text that the opening put there
    // does not stay either.
    Form.ScoreTopic->lbCutureResult->clear();
    Form.GameResultTopic->lbGameResult->clear();
}

// With a coach chosen, the athlete's ID, unit and sport survive and the queryAddon argument is
// ignored, so the filter in use stays. Without one, they are cleared and the argument becomes the
// page's filter. The steps below the test run in both cases.
void TAthleteWindowLink::ForgetShownRecord(const QString &queryAddon)
{
    if (Form.CoachTreeTopic->SelectedCoachStaffID.isEmpty()) {
        Form.RecordUnit.clear();
        Form.CurrentAthleteID.clear();
        Form.RecordSport.clear();
        Form.QueryAddon = queryAddon;
    }
    // These two remembered keys go even when a coach is chosen and RecordUnit and RecordSport are
    // kept, so they no longer match the record's unit and sport.
    Form.DeclareUnitsUnit.clear();
    Form.TestTypesSport.clear();
    Form.ClearAthleteInfo();
}

// Mode 19 lists game results instead of opening a record, so athleteID is not used there; in the
// other modes it names the record to show.
void TAthleteWindowLink::ShowFirstListed(const QString &athleteID)
{
    if (Form.Mode == 19)
        Form.GameResultTopic->RefreshGameResults();
    else
        Form.ShowAthleteInfo(athleteID);
}

void TAthleteWindowLink::AthletesQueried()
{
    const int mode = Form.Mode;
    // The listed modes keep the page they are on and the rest go back to the record page: after a
    // query in mode 10 the open page stays, in mode 5 tbEntry is shown. A new mode that works on
    // another page must be added here, or each query takes the user away from it.
    if (mode != 19 && mode != 9 && mode != 10 && mode != 11 && mode != 12 && mode != 16 && mode != 17)
        Form.ShowPage(Form.tbEntry);
    // Done in every mode, so a result row begun before the query does not count as being added to
    // the new list's athlete.
    Form.AddingResultRow = false;
}

// Brings the open page in line with the clicked item, by a different route for each kind of page.
// The item may be null, when nothing is selected: the record page is then emptied, and the other
// pages keep what they show.
void TAthleteWindowLink::ShowListedItem(QListWidgetItem *item)
{
    TFrmAthlete &f = Form;
    const TDM &d = f.dm();
    // The page is read once, before any step can switch it, so all the tests below judge the page
    // that was open at the click.
    QWidget *page = f.ActivePage();
    // The record panel follows every athlete clicked, whichever page is open: whatever way the
    // user comes back to the record, a save, a flag or a sub-record call names the athlete on
    // screen. False when the clicked athlete's record could not be shown: then no athlete is.
    auto showClicked = [&](bool withIDCard) {
        const QString id = ItemValue(item, QStringLiteral("athleteid"));
        // An athlete already shown is not loaded again, which keeps the record as it stands when
        // the same row is clicked twice. An item without an ID still goes to ShowAthleteInfo, with
        // an empty ID.
        if (id.isEmpty() || id != f.CurrentAthleteID)
            f.ShowAthleteInfo(id);
        // The same test again, now as a check of the outcome: with athlete 12 shown and 15
        // clicked, a CurrentAthleteID that is still not 15 means the switch did not happen. Name
        // and ID card are then left alone, so they are not mixed with another athlete's ID.
        if (id.isEmpty() || id != f.CurrentAthleteID)
            return false;
        f.CurrentAthleteName = ItemValue(item, QStringLiteral("name"));
        // Taken from the list item and only on request; the caller asks for it on the game-result
        // page and the two culture-result pages.
        if (withIDCard)
            f.CurrentIDCard = ItemValue(item, QStringLiteral("idcard"));
        return true;
    };
    // These eight pages share one reload, ReloadSubRecordPage. A page missing from this list and
    // from the test below counts as unknown, and a click would lead back to the record page.
    const bool subRecordPage = page == f.tabCultrueResult || page == f.tabCultureResult_Enroll ||
                               page == f.tabTestResult || page == f.tabOutlineResult || page == f.tabLevel ||
                               page == f.tabFamily || page == f.tabResume || page == f.tabMedical;
    if (page != f.tbEntry && page != f.tabGameResult && !subRecordPage && page != f.tabGuns &&
        page != f.tabGunBuyPlan) {
        // The record page comes back with the clicked athlete, not the one shown before.
        if (f.ShowPage(f.tbEntry) && item)
            f.ShowAthleteInfo(ItemValue(item, QStringLiteral("athleteid")));
    } else if (page == f.tbEntry) {
        if (item)
            f.ShowAthleteInfo(ItemValue(item, QStringLiteral("athleteid")));
        else
            f.ClearAthleteInfo();
    } else if (page == f.tabGameResult) {
        // Without an item, or when the record could not be switched, the results stay as they are:
        // refreshing them would go by an athlete other than the clicked one.
        if (!item || !showClicked(true))
            return;
        f.GameResultTopic->RefreshGameResults();
        // Needs an ID card number, which showClicked(true) has just set, and an OrgFuncType of 2
        // to 5, 7 or 8. Types 1 and 9 fall outside the range and 6 is excluded by name, so the
        // button is hidden for them even when a card number is present.
        f.GameResultTopic->btnReadResultByID->setVisible(!f.CurrentIDCard.isEmpty() && d.OrgFuncType > 1 &&
                                                         d.OrgFuncType < 9 && d.OrgFuncType != 6);
    } else if (subRecordPage) {
        // The record is switched first because the reload gets no athlete passed to it. If the
        // switch fails, the page is not reloaded.
        if (item && showClicked(page == f.tabCultrueResult || page == f.tabCultureResult_Enroll))
            f.ReloadSubRecordPage();
    } else if (page == f.tabGuns) {
        // The gun becomes the one shown only once its entry is let go.
        if (item)
            static_cast<void>(f.GunTopic->ShowGunInfo(ItemValue(item, QStringLiteral("gunid"))));
    } else if (page == f.tabGunBuyPlan) {
        // A buying-plan row stands for a year and a unit together, not for an athlete, so both
        // values are passed and the shown athlete is left untouched.
        if (item)
            static_cast<void>(f.GunTopic->LoadBuyPlanList(ItemValue(item, QStringLiteral("enrollyear")),
                                                          ItemValue(item, QStringLiteral("unitname"))));
    }
}

QPoint TAthleteWindowLink::PointerPlace() const
{
    return {Form.MouseX, Form.MouseY};
}

int TAthleteWindowLink::RelatedMenuKind() const
{
    return Form.InfoEntryKind;
}

bool TAthleteWindowLink::PageInfoRight() const
{
    return Form.EnableInfo;
}

QWidget *TAthleteWindowLink::EntryPage() const
{
    return Form.tbEntry;
}

// Goes through the list's own click handler, so it has the same effects as a click by the user.
// With no current row, currentItem() is null and the handler gets that null.
void TAthleteWindowLink::ShowChosenAthlete()
{
    Form.ListTopic->ListAthletesItemClick(Form.ListTopic->ListAthletes->currentItem());
}

// Turns a record list's tag into the page that holds it. Tag 3 and any number outside 1 to 9 give
// nullptr, so check the result before use. RecordListOf and LoadRecordList use the same numbers,
// and a new tag has to be added to all three.
QWidget *TAthleteWindowLink::RecordListPage(int tag) const
{
    switch (tag) {
    case 1:
        return Form.tabTestResult;
    case 2:
        return Form.tabOutlineResult;
    case 4:
        return Form.tabCultrueResult;
    case 5:
        return Form.tabCultureResult_Enroll;
    case 6:
        return Form.tabMedical;
    case 7:
        return Form.tabLevel;
    case 8:
        return Form.tabFamily;
    case 9:
        return Form.tabResume;
    default:
        return nullptr;
    }
}

// Gives the list widget for a tag, with nullptr for the same tags as RecordListPage; the lists are
// spread over the score, medical and record topics.
QListWidget *TAthleteWindowLink::RecordListOf(int tag) const
{
    switch (tag) {
    case 1:
        return Form.ScoreTopic->ListTestResult;
    case 2:
        return Form.ScoreTopic->ListOutlineReuslt;
    case 4:
        return Form.ScoreTopic->ListCulture;
    case 5:
        return Form.ScoreTopic->ListCulture_Enroll;
    case 6:
        return Form.MedicalTopic->ListMedical;
    case 7:
        return Form.RecordTopic->ListLevel;
    case 8:
        return Form.RecordTopic->ListFamily;
    case 9:
        return Form.RecordTopic->ListResume;
    default:
        return nullptr;
    }
}

// Loads by the athlete ID passed in, not by the one on screen, so the caller must see to it that
// they agree. An unknown tag is silently ignored and leaves the lists unchanged.
void TAthleteWindowLink::LoadRecordList(int tag, const QString &athleteID)
{
    switch (tag) {
    case 1:
        Form.ScoreTopic->LoadTestResultList(athleteID);
        break;
    case 2:
        Form.ScoreTopic->LoadOutlineResultList(athleteID);
        break;
    case 4:
        Form.ScoreTopic->LoadCultureResultList(athleteID);
        break;
    case 5:
        Form.ScoreTopic->LoadGamesCultureResultList(athleteID);
        break;
    case 6:
        Form.MedicalTopic->LoadMedicalList(athleteID);
        break;
    case 7:
        Form.RecordTopic->LoadLevelList(athleteID);
        break;
    case 8:
        Form.RecordTopic->LoadFamilyList(athleteID);
        break;
    case 9:
        Form.RecordTopic->LoadResumeList(athleteID);
        break;
    default:
        break;
    }
}

// Clears the remembered sport alone, as ForgetShownRecord does among other things; the test types
// are not loaded again here.
void TAthleteWindowLink::ForgetTestTypes()
{
    Form.TestTypesSport.clear();
}

void TAthleteWindowLink::LoadOutlineTypes()
{
    Form.ScoreTopic->LoadOutlineTypes();
}

// The game is the page's own GameID, so the picker follows the opening of the page and a caller
// cannot ask for another game.
void TAthleteWindowLink::LoadCultureGames()
{
    Form.ScoreTopic->LoadCultureGames(Form.GameID);
}

void TAthleteWindowLink::StartGamesCultureRow()
{
    Form.ScoreTopic->btnAddTitle_EnrollClick();
}

void TAthleteWindowLink::SetLevelRecordMode(int mode)
{
    Form.RecordTopic->LevelRecordMode = mode;
}

// Does not ask whether the tab is permitted; ImportTabAllowed gives that answer. The handler
// receives a null sender.
void TAthleteWindowLink::OpenImportTab()
{
    Form.plFunc_AthleteDblClick(nullptr);
}

bool TAthleteWindowLink::ImportTabAllowed() const
{
    return Form.ImportTabAllowed();
}

void TAthleteWindowLink::DeleteGameResultRow()
{
    Form.GameResultTopic->DeleteGameResultRow();
}

void TAthleteWindowLink::DeleteTeamRecordRow(int tag)
{
    Form.TeamTopic->DeleteTeamRecordRow(tag);
}

void TAthleteWindowLink::MarkRecordModified()
{
    Form.markModified();
}

int TAthleteWindowLink::ShownRecordStatus() const
{
    return Form.RecordStatus;
}

// Sets the number and its text together, so that ShownRecordStatus and the label agree. The text
// is not derived from the status: the caller must pass a matching pair.
void TAthleteWindowLink::ShowRecordStatus(int status, const QString &text)
{
    Form.RecordStatus = status;
    Form.lbStatus_Athlete->setText(text);
}

int TAthleteWindowLink::ShownIDCardLinked() const
{
    return Form.RecordHasIDCard;
}

void TAthleteWindowLink::ForgetNonLocalEntry()
{
    Form.FlagTopic->ForgetNonLocalEntry();
}

// Passes std::nullopt as the duty flag, because the remark comes after it in the argument list; a
// flag sent this way carries no duty flag.
bool TAthleteWindowLink::SendRecordFlagWithRemark(const QString &funcType, const QString &flagValue,
                                                  const QString &remark)
{
    return Form.SendAthleteFlag(funcType, flagValue, std::nullopt, remark);
}

void TAthleteWindowLink::AddAthleteToList(const QString &athleteID, const QString &name, const QString &unit,
                                          const QString &sport, int athleteType)
{
    Form.ListTopic->AddNewAthleteToList(athleteID, name, unit, sport, athleteType);
}

// Resets the flag and nothing else: the fields are not locked and the save button is not hidden,
// as they are in EndUnchangedEdit.
void TAthleteWindowLink::LeaveEditMode()
{
    Form.EditMode = false;
}

QPushButton *TAthleteWindowLink::TeamManageButton() const
{
    return Form.btnTeamManage;
}

void TAthleteWindowLink::OpenLevelRequest(QObject *sender)
{
    Form.RelatedTopic->mRequest_AthleteLevelClick(sender);
}

// ==== what the coach tree sees of the window ====

void TAthleteWindowLink::ShowTeamButton()
{
    Form.ShowTeamManageButton();
}

bool TAthleteWindowLink::ListGameResults(const QString &year, const QString &gameClass, const QString &game)
{
    // GameNodeCondition takes game, class and year, the reverse of this method's own order. All
    // are strings, so the compiler would not notice a swap. The first argument of the load is left
    // empty, and the choice of results rests on the condition.
    return Form.GameResultTopic->LoadGameResultList(
        QString(), GameNodeCondition(game, gameClass, year, Form.dm().IsSchoolOrg != 0));
}

void TAthleteWindowLink::FollowTeamGroup(const QString &group)
{
    Form.TeamTopic->FollowGroup(group);
}

void TAthleteWindowLink::ForgetTeamGroup()
{
    // A marker is stored rather than an empty string, so a comparison with an empty group does not
    // count as a match.
    Form.TeamTopic->ListedGroupSport = QStringLiteral("XX");
}

// Opens the record page that belongs to the mode; 5 and 7 share the culture page. Other modes do
// nothing, including 9 and 19, which OpenModePage handles before it comes here.
void TAthleteWindowLink::OpenCoachRecordsPage(QObject *sender)
{
    switch (Form.Mode) {
    case 5:
    case 7:
        Form.RelatedTopic->mInfo_CultureClick(sender);
        break;
    case 10:
        Form.RelatedTopic->mInfo_ResultCultureClick(sender);
        break;
    case 11:
        Form.RelatedTopic->mInfo_ResultTestClick(sender);
        break;
    case 12:
        Form.RelatedTopic->mInfo_AthleteMedicalClick(sender);
        break;
    default:
        break;
    }
}
