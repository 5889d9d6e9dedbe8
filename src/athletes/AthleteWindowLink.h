/*
 * Adapts the athlete window to the interface its topics are written against, so a topic works
 * through TAthletePageLink and needs no knowledge of TFrmAthlete. The only member added here is a
 * reference to the form, so the link has no copy of the window's state to keep in step. Three
 * kinds of access stand side by side: values and widget pointers to read, commands that act on the
 * window, and references through which a topic writes state directly. Every method overrides one
 * of the base, so a signature changed there has to change here too.
 */
#pragma once
// The athlete window as its topics see it: answers each question of TAthletePageLink from the
// window's own members, so the window's class does not carry the topics' interface.

#include "AthletePageLink.h"

// A forward declaration is enough because the class holds only a reference. The method bodies need
// the full type, so they cannot move into this header without including the window's own.
class TFrmAthlete;

// The reference member makes a link impossible to assign. A copy is possible, but it speaks for
// the same window as the original.
class TAthleteWindowLink final : public TAthletePageLink
{
public:
    // Binding the reference calls nothing on the form. The form must outlive the link, since
    // nothing here can notice that the window is gone.
    explicit TAthleteWindowLink(TFrmAthlete &form)
        : Form(form)
    {}

    // The const covers the link alone. Form is a reference, so a const method can still hand out a
    // data module or a widget that the caller may change.
    TDM &PageDM() const override;
    QWidget *PageWidget() override;
    int PageMode() const override;
    int PageAccessMode() const override;
    QString PageQueryAddon() const override;
    // Strings come back by value: a topic that keeps one across a change of athlete still holds
    // the old text and has to ask again.
    QString ShownAthleteID() const override;
    QString ShownAthleteName() const override;
    QString ShownAthleteSport() const override;
    QString PageSchoolID() const override;
    QString PageSchoolName() const override;
    QString ChosenGroupSport() const override;
    QString ChosenCoachStaffID() const override;
    QString ChosenCoachName() const override;
    // The list is returned by reference, so the body must name a list that outlives the call, not
    // a local one. A caller that keeps the reference sees later changes to that list; copy it if
    // the contents must stay fixed.
    const QStringList &PlannedGameClasses() const override;
    const QStringList &PlannedGameAddresses() const override;
    QWidget *ShownPage() const override;
    bool SwitchToPage(QWidget *page) override;
    QListWidget *ItemList() const override;
    QLabel *ItemCount() const override;
    QPushButton *QueryButton() const override;
    QComboBox *QueryUnit() const override;
    QComboBox *QuerySport() const override;
    QListWidget *HistoryList() const override;
    void SetHistoryListGuns(int kind) override;
    QComboBox *RecordGunPicker() const override;
    QMenu *HoldingEndMenu() const override;
    QAction *HoldingEndAction() const override;
    // The marks are writable references: assigning to the result changes the flag itself, and no
    // method runs to react to it. A variable declared with plain auto takes a copy, so writing to
    // that leaves the mark as it was; use auto & to keep the connection.
    bool &NewRecordMark() override;
    bool &EntryAddingMark() override;
    bool &EntryEditingMark() override;
    bool &EntryModifiedMark() override;
    void EntryFieldEntered() override;
    void EntryFieldChanged() override;
    // Default arguments of virtual methods come from the static type of the call. A call through
    // TAthletePageLink uses the default declared there, and this one counts only for calls on
    // TAthleteWindowLink itself, so the two must be kept equal.
    bool ShownEntryMayGo(bool record = false) override;
    // The nullptr default follows the same rule: it must match the one in the base.
    bool ShownRecordMayBeReadAgain(const QWidget *sent = nullptr) override;
    ShownEntries &PageEntries() override;
    QMenu *PopupRowMenu(QMenu *menu, const QPoint &at) override;
    void BindRecordList(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops) override;
    // The callable is taken by value and can be kept after the call returns, so whatever a lambda
    // captures by reference must live as long as it can still run.
    void BindDeleteMenu(QListWidget *list, std::function<void()> chooseTag) override;
    void ChooseDeleteList(int tag) override;
    QMenu *OpenDeleteMenu(int tag, const QPoint &at) override;
    QMenu *OpenDeleteMenuAtPointer(QListWidget *list, int tag) override;
    void PointerMoved(double x, double y) override;
    // What the report topic sees of the window.
    QMenu *SchoolReportMenu() const override;
    QMenu *TrainingReportMenu() const override;
    QPushButton *ReportButton() const override;
    QPushButton *SchoolQueryButton() const override;
    int QueryAthleteType() const override;
    int ShownAthleteType() const override;
    QString ShownAthleteUnit() const override;
    QString ShownAthleteClass() const override;
    QString ShownAthleteIDCard() const override;
    ListItemDelegate *ItemListLook() const override;
    bool &ListCheckMark() override;
    bool &PrintSelectionMark() override;
    void EndPrintSelection() override;
    QFrame *TestResultButtons() const override;
    QFrame *OutlineButtons() const override;
    QComboBox *TestTypePicker() const override;
    QComboBox *OutlineTypePicker() const override;
    const QStringList &TestTypeNumbers() const override;
    const QStringList &OutlineTypeNumbers() const override;
    // The size is part of the type. Valid indexes are 0 to 29, and another number of boxes means
    // changing the base, this override and the array behind it together.
    const std::array<QCheckBox *, 30> &TestItemBoxes() const override;
    const std::array<QCheckBox *, 30> &OutlineItemBoxes() const override;
    // What the school report topic sees of the window.
    QMenu *TeamMenu() const override;
    QMenu *SchoolGameResultMenu() const override;
    QMenu *SchoolCoachMenu() const override;
    QTreeWidget *CoachTree() const override;

    // What the request topic sees of the window.
    QPushButton *RequestButton() const override;
    QPushButton *ReturnSchoolButton() const override;
    int ShownEnrollType() const override;
    // Returned by value, unlike PageEntries, which gives access to the entries themselves.
    // Changing the result does not write anything back to the window.
    EnrollRecordValues ShownEnrollValues() const override;
    void ShowAthleteRecord(const QString &athleteID) override;
    void ShowChangedRecord(const QString &athleteID) override;
    void ClearShownPicture() override;
    const QStringList &TrainingTypeIDs() const override;
    const QStringList &TrainingTypeNames() const override;
    const QStringList &FeedingTypeIDs() const override;
    const QStringList &FeedingTypeNames() const override;
    const QStringList &ScoreTypeRatioList() const override;
    // What the medical file sees of the window.
    QMenu *DeleteMenu() const override;

    // What the record actions see of the window.
    bool SendRecordFlag(const QString &funcType, const QString &flagValue,
                        const std::optional<QString> &dutyFlag) override;
    void EndUnchangedEdit() override;
    // Not a plain question despite its name: the int is a writable reference, like the marks
    // above.
    int &ShownPictureKind() override;
    int PageUserType() const override;
    QString PickedSchoolID() const override;
    void SetChosenGroupSport(const QString &sport) override;
    const QStringList &CoachStaffIDList() const override;
    bool CoachPickerLoading() const override;
    int HistoryListKind() const override;
    int ShownRequestID() const override;

    // What the game-result page sees of the window.
    QProgressBar *RunProgress() const override;
    void ReloadGameTree(bool forgetShownAthlete) override;
    void CoachTreeClicked() override;

    // What the photos see of the window.
    QLabel *ShownPicture() const override;
    QPushButton *PhotoTakeButton() const override;
    QFrame *BigImagePanel() const override;
    QComboBox *FingerPicker() const override;
    int TakePhotoRight() const override;
    int TakeAddonRight() const override;
    int TakeFingerRight() const override;

    // What the score pages see of the window.
    void SetSubRecordRunning(QWidget *page, bool running) override;
    bool SubRecordRunning() const override;
    bool SubRecordRunStopped() const override;
    // What the sub-record imports see of the window.
    QString PageStaffID() const override;
    void RequeryAthletes() override;
    // What the ID card and campus card see of the window.
    bool RecordEditing() const override;
    void MarkRecordModified() override;
    int ShownRecordStatus() const override;
    void ShowRecordStatus(int status, const QString &text) override;
    int ShownIDCardLinked() const override;
    void ForgetNonLocalEntry() override;
    bool SendRecordFlagWithRemark(const QString &funcType, const QString &flagValue, const QString &remark) override;
    void AddAthleteToList(const QString &athleteID, const QString &name, const QString &unit, const QString &sport,
                          int athleteType) override;

    // What the related records see of the window.
    int RelatedMenuKind() const override;
    bool PageInfoRight() const override;
    QWidget *EntryPage() const override;
    void ShowChosenAthlete() override;
    QWidget *RecordListPage(int tag) const override;
    QListWidget *RecordListOf(int tag) const override;
    void LoadRecordList(int tag, const QString &athleteID) override;
    void ForgetTestTypes() override;
    void LoadOutlineTypes() override;
    void LoadCultureGames() override;
    void StartGamesCultureRow() override;
    void SetLevelRecordMode(int mode) override;
    void OpenImportTab() override;
    bool ImportTabAllowed() const override;
    void DeleteGameResultRow() override;
    void DeleteTeamRecordRow(int tag) override;
    QPoint PointerPlace() const override;
    // What the record's single values see of the window.
    void LeaveEditMode() override;
    // What the team button, menu and buttons see of the window.
    QPushButton *TeamManageButton() const override;
    // The sender travels as an argument because QObject::sender() is protected and answers only
    // inside a running slot of its own object, so it could not be asked for through this link.
    void OpenLevelRequest(QObject *sender) override;
    // What the coach tree sees of the window.
    void ShowTeamButton() override;
    bool ListGameResults(const QString &year, const QString &gameClass, const QString &game) override;
    void FollowTeamGroup(const QString &group) override;
    void ForgetTeamGroup() override;
    void OpenCoachRecordsPage(QObject *sender) override;

    // What the athlete list sees of the window.
    QWidget *PageFrame() const override;
    bool QueryAllSports() const override;
    // Another writable reference, so a caller can both test the mark and reset it through the one
    // method.
    bool &FirstQueryMark() override;
    const QStringList &ClassIDList() const override;
    const QStringList &AthleteFlagKeyList() const override;
    bool RecordChanged() const override;
    void ReopenPage(QObject *sender) override;
    void ForgetQueryChoices() override;
    // There are three outcomes: no value, true and false. Testing the result in an if asks only
    // whether a value is there, so an optional holding false passes that test; read the bool with
    // * or compare it explicitly.
    std::optional<bool> QueryModeItems() override;
    void OpenModePage(QObject *sender) override;
    void ForgetShownRecord(const QString &queryAddon) override;
    void ShowFirstListed(const QString &athleteID) override;
    void AthletesQueried() override;
    void ShowListedItem(QListWidgetItem *item) override;

private:
    // Set once in the constructor and never rebound, so the methods need no null check before
    // using it.
    TFrmAthlete &Form;
};
