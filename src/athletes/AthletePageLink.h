#pragma once
// A topic of the athlete window reaches the rest of the window only through this link, and only what it names.
// A topic never reaches another topic's widgets, nor the window class: what two topics share is named here.
// A new topic: its block at the end of this class, its answers in TAthleteWindowLink; the window makes it (AddTopic).
//
// Named here: the session, the opening's mode and rights, the shown athlete, the school, the coach tree's choice,
// the page switch, the list column the topics share, the edit marks every entry panel of the window shares, and
// the window's row menus.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QObject;
class QPoint;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QWidget;
class ListItemDelegate;
class ShownEntries;
class TDM;
struct EnrollRecordValues;

class TAthletePageLink
{
public:
    virtual TDM &PageDM() const = 0;
    // The window: the parent of a topic's menus.
    virtual QWidget *PageWidget() = 0;

    // The opening: its mode, its rights and its query's extra condition.
    virtual int PageMode() const = 0;
    virtual int PageAccessMode() const = 0;
    virtual QString PageQueryAddon() const = 0;
    virtual QString ShownAthleteID() const = 0;
    virtual QString ShownAthleteName() const = 0;
    virtual QString ShownAthleteSport() const = 0;
    // The school the window works for, and its name.
    virtual QString PageSchoolID() const = 0;
    virtual QString PageSchoolName() const = 0;
    // The coach tree's choice: the group's sport, the coach ("XX" for a whole group) and his name.
    virtual QString ChosenGroupSport() const = 0;
    virtual QString ChosenCoachStaffID() const = 0;
    virtual QString ChosenCoachName() const = 0;
    // The year's planned games' classes and places, in the order of their names.
    virtual const QStringList &PlannedGameClasses() const = 0;
    virtual const QStringList &PlannedGameAddresses() const = 0;

    // The page switch: the page shown, and showing one.
    virtual QWidget *ShownPage() const = 0;
    // False when the shown page's entry is kept (the window's gate asked).
    virtual bool SwitchToPage(QWidget *page) = 0;

    // The left column the topics list their items in, with its count line, the query button
    // and the query bar's unit.
    virtual QListWidget *ItemList() const = 0;
    virtual QLabel *ItemCount() const = 0;
    virtual QPushButton *QueryButton() const = 0;
    virtual QComboBox *QueryUnit() const = 0;
    virtual QComboBox *QuerySport() const = 0;

    // The record page's history list; it lists the athlete's guns while marked so (1).
    virtual QListWidget *HistoryList() const = 0;
    virtual void SetHistoryListGuns(int kind) = 0;
    // The record page's gun picker and the holding's end menu it shares with the history list.
    virtual QComboBox *RecordGunPicker() const = 0;
    virtual QMenu *HoldingEndMenu() const = 0;
    virtual QAction *HoldingEndAction() const = 0;

    // The window's edit marks: a new entry pending, and an entry panel entered or changed.
    virtual bool &NewRecordMark() = 0;
    virtual bool &EntryAddingMark() = 0;
    virtual bool &EntryEditingMark() = 0;
    virtual bool &EntryModifiedMark() = 0;
    // An entry panel's field entered or changed.
    virtual void EntryFieldEntered() = 0;
    virtual void EntryFieldChanged() = 0;
    // The window's one gate, which whatever replaces what the window shows passes first: the shown
    // page's entry (and, with record, the record's) holds no unsaved change, or the user lets it go
    // (asked); it has then ended, with nothing sent, and the marks are clear.
    virtual bool ShownEntryMayGo(bool record = false) = 0;
    // Asked by a command on the shown record before it sends, as the record is read again after
    // it: 是 lets the typing go (an unlocked record locks as shown), 否 sends nothing. The field
    // (or panel part) the command sends goes with it and is no typing to ask about.
    virtual bool ShownRecordMayBeReadAgain(const QWidget *sent = nullptr) = 0;
    // The window's entries: a topic holds each entry panel it fills here and says when it filled
    // it; the gate above reads them back, so a value the user changed counts whatever handler saw it.
    virtual ShownEntries &PageEntries() = 0;

    // Opens a row's menu at the point given; the window keeps which one, and where.
    virtual QMenu *PopupRowMenu(QMenu *menu, const QPoint &at) = 0;

    // The record lists' shared delete menu. A list bound to it names its delete (tag) on focus,
    // keeps the pointer's place and, with doubleClickPops, opens the menu on a double click.
    virtual void BindRecordList(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops) = 0;
    // The menu as the list's own popup menu; chooseTag names the list's delete before it opens.
    virtual void BindDeleteMenu(QListWidget *list, std::function<void()> chooseTag) = 0;
    virtual void ChooseDeleteList(int tag) = 0;
    // Opens the menu for the delete at a point, or at the pointer's last place over the list.
    virtual QMenu *OpenDeleteMenu(int tag, const QPoint &at) = 0;
    virtual QMenu *OpenDeleteMenuAtPointer(QListWidget *list, int tag) = 0;
    virtual void PointerMoved(double x, double y) = 0;

    // ==== the athlete reports ====
    // The report menus the topics share: the school menu (the record adds to it) and the
    // training-school menu (the reports' own, with school printouts); and the query bar's report
    // and school-query buttons.
    virtual QMenu *SchoolReportMenu() const = 0;
    virtual QMenu *TrainingReportMenu() const = 0;
    virtual QPushButton *ReportButton() const = 0;
    virtual QPushButton *SchoolQueryButton() const = 0;
    // The opening's athlete type, and the shown athlete's type, unit, class and ID card.
    virtual int QueryAthleteType() const = 0;
    virtual int ShownAthleteType() const = 0;
    virtual QString ShownAthleteUnit() const = 0;
    virtual QString ShownAthleteClass() const = 0;
    virtual QString ShownAthleteIDCard() const = 0;
    // The athlete list's look, its check mode (shared with the batch approval) and the print
    // selection that borrows it; ending the selection gives the list its normal look again.
    virtual ListItemDelegate *ItemListLook() const = 0;
    virtual bool &ListCheckMark() = 0;
    virtual bool &PrintSelectionMark() = 0;
    virtual void EndPrintSelection() = 0;
    // The physical-test and outline pages: their button rows, type pickers with the types'
    // numbers, and item boxes.
    virtual QFrame *TestResultButtons() const = 0;
    virtual QFrame *OutlineButtons() const = 0;
    virtual QComboBox *TestTypePicker() const = 0;
    virtual QComboBox *OutlineTypePicker() const = 0;
    virtual const QStringList &TestTypeNumbers() const = 0;
    virtual const QStringList &OutlineTypeNumbers() const = 0;
    virtual const std::array<QCheckBox *, 30> &TestItemBoxes() const = 0;
    virtual const std::array<QCheckBox *, 30> &OutlineItemBoxes() const = 0;

    // ==== the school reports ====
    // The team menu, the coach tree with its game-result and coach menus, which the school
    // printouts share with the team pages.
    virtual QMenu *TeamMenu() const = 0;
    virtual QMenu *SchoolGameResultMenu() const = 0;
    virtual QMenu *SchoolCoachMenu() const = 0;
    virtual QTreeWidget *CoachTree() const = 0;

    // ==== the requests ====
    // The function bar's request and return-to-training buttons.
    virtual QPushButton *RequestButton() const = 0;
    virtual QPushButton *ReturnSchoolButton() const = 0;
    // The shown record's registration kind and the values its change requests start from.
    virtual int ShownEnrollType() const = 0;
    virtual EnrollRecordValues ShownEnrollValues() const = 0;
    // Shows the record again (after a request went out), and empties its picture.
    virtual void ShowAthleteRecord(const QString &athleteID) = 0;
    // The same after a change of the record went in: a read-back that fails says the change is in.
    virtual void ShowChangedRecord(const QString &athleteID) = 0;
    virtual void ClearShownPicture() = 0;
    // The organisation's training and feeding types, and the score types' ratios.
    virtual const QStringList &TrainingTypeIDs() const = 0;
    virtual const QStringList &TrainingTypeNames() const = 0;
    virtual const QStringList &FeedingTypeIDs() const = 0;
    virtual const QStringList &FeedingTypeNames() const = 0;
    virtual const QStringList &ScoreTypeRatioList() const = 0;

    // ==== medical records ====
    // The record lists' shared delete menu itself.
    virtual QMenu *DeleteMenu() const = 0;

    // ==== the record actions: fingerprints, coaches, declaration and approval ====
    // Sends one value of the shown record as a flag; true when a reply came.
    virtual bool SendRecordFlag(const QString &funcType, const QString &flagValue,
                                const std::optional<QString> &dutyFlag) = 0;
    // After a flag went out: the record leaves its edit mode unless it holds unsaved changes.
    virtual void EndUnchangedEdit() = 0;
    // What the record's picture shows: 0 nothing, 1 a photo, 2 a fingerprint picture.
    virtual int &ShownPictureKind() = 0;
    // The opening's user type and the school picked on the games page (empty when none).
    virtual int PageUserType() const = 0;
    virtual QString PickedSchoolID() const = 0;
    virtual void SetChosenGroupSport(const QString &sport) = 0;
    // The record's coach picker: its coaches' staff ids, and whether the record load fills it.
    virtual const QStringList &CoachStaffIDList() const = 0;
    virtual bool CoachPickerLoading() const = 0;
    // What the history list shows (1: the athlete's guns), and the shown record's pending request.
    virtual int HistoryListKind() const = 0;
    virtual int ShownRequestID() const = 0;

    // ==== the game results ====
    // The window's progress bar for a pasted run; in game-result mode the coach tree lists games:
    // reloading it (with no game chosen, and the shown athlete forgotten when asked) and a click
    // on its chosen node.
    virtual QProgressBar *RunProgress() const = 0;
    virtual void ReloadGameTree(bool forgetShownAthlete) = 0;
    virtual void CoachTreeClicked() = 0;

    // ==== the photos ====
    // The photo column's picture, its take button and the enlarged view's panel, which the
    // fingerprints share (what the picture shows is ShownPictureKind).
    virtual QLabel *ShownPicture() const = 0;
    virtual QPushButton *PhotoTakeButton() const = 0;
    virtual QFrame *BigImagePanel() const = 0;
    // The fingers' picker, and the record's rights to take photos, added pictures and fingers.
    virtual QComboBox *FingerPicker() const = 0;
    virtual int TakePhotoRight() const = 0;
    virtual int TakeAddonRight() const = 0;
    virtual int TakeFingerRight() const = 0;

    // ==== the score pages ====
    // A pasted run that lets events through: while it runs its page and the list column are
    // disabled, so nothing re-enters it; closing the window stops it after the current row.
    virtual void SetSubRecordRunning(QWidget *page, bool running) = 0;
    virtual bool SubRecordRunning() const = 0;
    virtual bool SubRecordRunStopped() const = 0;

    // ==== the sub-record imports ====
    // The user the pasted registrations go out for, and the athlete list asked again after them.
    virtual QString PageStaffID() const = 0;
    virtual void RequeryAthletes() = 0;

    // ==== the related records ====
    // Which related-records menu the record's button opens (1 enrolment, 2 school, else none),
    // and whether the opening may enter information.
    virtual int RelatedMenuKind() const = 0;
    virtual bool PageInfoRight() const = 0;
    // The record page; going back to it shows the list's chosen athlete again.
    virtual QWidget *EntryPage() const = 0;
    virtual void ShowChosenAthlete() = 0;
    // The sub-record lists by their delete's tag (1 physical tests, 2 outline exams, 4 culture
    // courses, 5 games culture, 6 medical, 7 levels, 8 family, 9 resume; else nullptr): the
    // list's page, the list, and its rows loaded for an athlete.
    virtual QWidget *RecordListPage(int tag) const = 0;
    virtual QListWidget *RecordListOf(int tag) const = 0;
    virtual void LoadRecordList(int tag, const QString &athleteID) = 0;
    // What a page switch sets first: the physical tests' types asked again with the next record,
    // the outline exams' types of the shown sport, the year's games of the culture tests and a
    // new row of them, the level page's mode (9 the records, 0 the requests).
    virtual void ForgetTestTypes() = 0;
    virtual void LoadOutlineTypes() = 0;
    virtual void LoadCultureGames() = 0;
    virtual void StartGamesCultureRow() = 0;
    virtual void SetLevelRecordMode(int mode) = 0;
    // The import tab, opened as the function bar's double click opens it.
    virtual void OpenImportTab() = 0;
    // Whether the opening's mode lets the user import athletes (the import tab opens).
    virtual bool ImportTabAllowed() const = 0;
    // The deletes other topics own: a game result (tag 3) and the team pages' rows (11 and up).
    virtual void DeleteGameResultRow() = 0;
    virtual void DeleteTeamRecordRow(int tag) = 0;
    // The pointer's last place over a list, as PointerMoved keeps it.
    virtual QPoint PointerPlace() const = 0;

    // ==== the ID card and campus card ====
    // The shown record: in its edit mode, marked changed, its status and whether a card is linked.
    virtual bool RecordEditing() const = 0;
    virtual void MarkRecordModified() = 0;
    virtual int ShownRecordStatus() const = 0;
    // A decision the service accepted: the shown record says the state its list row says.
    virtual void ShowRecordStatus(int status, const QString &text) = 0;
    virtual int ShownIDCardLinked() const = 0;
    // A value sent from the card ends the non-local box's entry.
    virtual void ForgetNonLocalEntry() = 0;
    // Sends one value of the shown record as a flag with its remark; true when a reply came.
    virtual bool SendRecordFlagWithRemark(const QString &funcType, const QString &flagValue, const QString &remark) = 0;
    // Lists an athlete the card reader registered or a typed number took over.
    virtual void AddAthleteToList(const QString &athleteID, const QString &name, const QString &unit,
                                  const QString &sport, int athleteType) = 0;

    // ==== the record's single values ====
    // After a value went out and the record was shown again: the record leaves its edit mode.
    virtual void LeaveEditMode() = 0;

    // ==== the team button, menu and buttons ====
    // The function bar's team button (the window places it with the bar's other buttons), and
    // the record's level request, which the team menu and buttons open too.
    virtual QPushButton *TeamManageButton() const = 0;
    virtual void OpenLevelRequest(QObject *sender) = 0;

    // ==== the athlete list ====
    // The window's frame the query bar's widgets count as shown in.
    virtual QWidget *PageFrame() const = 0;
    // The opening's query over every sport, and whether the first query ran.
    virtual bool QueryAllSports() const = 0;
    virtual bool &FirstQueryMark() = 0;
    // The dictionaries' class ids and athlete flag keys, in the order of the query bar's pickers.
    virtual const QStringList &ClassIDList() const = 0;
    virtual const QStringList &AthleteFlagKeyList() const = 0;
    // The shown record with changes (RecordEditing above says whether it is in edit).
    virtual bool RecordChanged() const = 0;
    // The query button in the game tree's mode opens the window again.
    virtual void ReopenPage(QObject *sender) = 0;
    // The query button forgets the coach chosen, the test pages' item boxes and the record.
    virtual void ForgetQueryChoices() = 0;
    // The mode's own list (the guns, the purchase plans) instead of the athletes: none if the mode
    // has none, false when the user kept the entry shown.
    virtual std::optional<bool> QueryModeItems() = 0;
    // After the button's query: the mode's page, its result lines emptied.
    virtual void OpenModePage(QObject *sender) = 0;
    // An athlete query forgets the shown record; with no coach chosen, queryAddon becomes the
    // opening's extra condition.
    virtual void ForgetShownRecord(const QString &queryAddon) = 0;
    // The first athlete listed is shown (in the game-result mode, the results); then the record page.
    virtual void ShowFirstListed(const QString &athleteID) = 0;
    virtual void AthletesQueried() = 0;
    // An item chosen in the list: the page shown takes it.
    virtual void ShowListedItem(QListWidgetItem *item) = 0;

    // ==== the coach tree ====
    // What the tree's choice leads to: the team button shown; in mode 9 a game's results listed;
    // the team pages following a group, or forgetting the one they follow; a coach's athletes on
    // the related-records page of the opening's mode.
    virtual void ShowTeamButton() = 0;
    // False when the result page's entry is kept (the window's gate asked): nothing is listed.
    virtual bool ListGameResults(const QString &year, const QString &gameClass, const QString &game) = 0;
    virtual void FollowTeamGroup(const QString &group) = 0;
    virtual void ForgetTeamGroup() = 0;
    virtual void OpenCoachRecordsPage(QObject *sender) = 0;

protected:
    ~TAthletePageLink() = default;
};
