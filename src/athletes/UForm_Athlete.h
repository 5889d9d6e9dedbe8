#pragma once
// The athlete window: the register's list, query bar and record page, with the sub-record,
// team and gun pages as further pages of TabControl1. The main window hosts its page.

#include "AthleteRecordRules.h"
#include "AthleteRules.h"
#include "AthleteWindowUi.h"
#include "ShownEntries.h"
#include "WorkForm.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QSpacerItem;
class TDM;
class TAthleteGameResults;
class TAthletePhotos;
class TAthleteGunPages;
class TAthleteMedicalRecords;
class TAthleteRecordTabs;
class TAthleteScorePages;
class TAthleteSubRecordImports;
class TAthleteTeamPages;
class TAthleteReports;
class TAthleteSchoolReports;
class TAthleteRequestPages;
class TAthleteFingerprints;
class TAthleteCoaches;
class TAthleteApprovals;
class TAthleteRelatedRecords;
class TAthleteIdCards;
class TAthleteFlagFields;
class TAthleteCoachTree;
class TAthleteWindowLink;
class TAthleteList;

class TFrmAthlete final : public TWorkForm, public TAthleteWindowUi
{
    Q_OBJECT
    friend class TAthleteWindowLink;

public:
    explicit TFrmAthlete(QWidget *parent = nullptr);
    ~TFrmAthlete() override;

    // ==== athlete register: class, opening, panel states =======================================

    void FormCreate();
    void FormClose() override;
    // The page's end passes the window's gate with the record (ShownEntryMayGo).
    bool EntryMayGo() override;
    QString ShownRecord() const override { return Entries.RecordShown(); }
    void Layout_InfoResize();

    void SetAccessMode(int mode);
    void SetEnableInfo(bool enable);
    void SetQuerySchool(const QString &schoolID, const QString &schoolName);
    void OpenAthleteForm(int userType, const QString &staffID, int athleteType, int gameID);
    void OpenAthleteFormWithFilter(int userType, const QString &staffID, int athleteType, int gameID,
                                   const QString &queryAddon);
    void OpenAthleteFormQueryAll(int userType, const QString &staffID, int athleteType, int gameID,
                                 const QString &queryAddon, bool queryWithoutSport);
    void OpenAthleteFormWithRights(int userType, const QString &staffID, int athleteType, int gameID,
                                   const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                   bool idCardEntry);
    void OpenAthleteFormInMode(int userType, const QString &staffID, int athleteType, int gameID,
                               const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes, bool idCardEntry,
                               int mode);
    void OpenAthleteFormWithAccess(int userType, const QString &staffID, int athleteType, int gameID,
                                   const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                   bool idCardEntry, int mode, bool editable);
    void OpenAthleteFormForApproval(int userType, const QString &staffID, int athleteType, int gameID,
                                    const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                    bool idCardEntry, int mode, int approveType);
    void OpenAthleteFormForToDo(int userType, const QString &staffID, int athleteType, int gameID,
                                const QString &queryAddon, bool queryWithoutSport, int approveType);
    void SetUserContext(int userType, const QString &staffID);
    void ActivateForm(QObject *sender);

    // nextAthleteID: the athlete shown next, for whom an open photo panel may stay.
    void ClearAthleteInfo(const QString &nextAthleteID = QString());
    void LockAthleteFields();
    void UnlockAthleteFields();
    void LoadDictionaries(int gameID, const QString &staff);
    void SetupForAthleteType(int userType, int athleteType);
    // The input of the set-up rules: the page's context with the session's values.
    AthleteSetupInput SetupInput(int userType, int athleteType) const;

    // ==== the athlete list ======================================================================

    // The query bar and the athlete list with its count line.
    TAthleteList *AthleteList() const { return ListTopic; }
    void ArrangeInfoLayout();
    void plInfo1Resize();
    // The panels under the record's fields, each whole in view or wholly below it.
    QList<QWidget *> recordBlocks() const;
    // The fields with the blocks in one column, or the blocks in a column beside the fields.
    void placeRecordBlocks(bool beside);
    bool blocksFitBeside(const QSize &room) const;
    // The record's least width with its blocks under the fields, whichever way they stand.
    int recordLeastWidth() const;
    void plImage1Resize();
    // The picture's place gives the card face under it the room to stand whole in the photo
    // column's shown part.
    void fitPhotoPlace();
    void LayoutFormResize() {}

    // ==== showing a record, switching the pages of TabControl1 ==================================

    void ShowAthleteInfo(const QString &athleteID);
    // The record read again after a change went in: one that cannot be read back says what was
    // done first (done: "运动员资料已保存！"), then why it is not shown.
    void ShowChangedAthlete(const QString &athleteID, const QString &done = ChangeDoneText());
    static QString ChangeDoneText() { return QStringLiteral("操作已完成！"); }
    void NewAthlete();
    // The gun pages: the registry with its holders, gun-holding athletes, purchase plans.
    TAthleteGunPages *GunPages() const { return GunTopic; }

    // A sports school's printouts.
    TAthleteSchoolReports *SchoolReports() const { return SchoolReportTopic; }

    void plFunc_AthleteDblClick(QObject *sender);
    // The opening's mode lets the user import athletes: the import tab opens.
    bool ImportTabAllowed() const;
    // False when the page shown holds an entry the user keeps (the gate asked).
    bool ShowPage(QWidget *page);
    QWidget *ActivePage() const;

    // ==== record actions: fingerprints, coaches, declaration, approval, request decisions ======

    // Creates the actions' menus and editors and binds the buttons; the constructor calls it.
    void BuildRecordActions();

    // Fingerprints, through the host's fingerprint module.
    TAthleteFingerprints *Fingerprints() const { return FingerTopic; }
    // Coaches.
    TAthleteCoaches *Coaches() const { return CoachTopic; }
    // The holding's end menu, which the history list shares with the gun pages.
    QMenu *pmGunCancel = nullptr;
    QAction *mGunCancel = nullptr;
    // Declaration and approval, singly or over the checked list items, and request decisions.
    TAthleteApprovals *Approvals() const { return ApprovalTopic; }
    bool PrintSelectMode = false;

    // Photos: a title's picture, taking and deleting, the picture menu, the enlarged view.
    TAthletePhotos *Photos() const { return PhotoTopic; }

    // ID card and campus card: card readings, the typed number's check, the card menu.
    TAthleteIdCards *IdCards() const { return IdCardTopic; }

protected:
    void PageLeft() override;

private:
    // Opens a row's menu at the point given and keeps which one, and where.
    QMenu *popupRowMenu(QMenu *menu, const QPoint &at);

public:
    // ==== school and registration requests ======================================================

    // The request button's menus and the school and registration request panels.
    TAthleteRequestPages *RequestPages() const { return RequestTopic; }

    // ==== team management: the coach tree and the team button's place ===========================

    // The left column's coach tree: groups and coaches, or in mode 9 games; the choice it keeps.
    TAthleteCoachTree *CoachTree() const { return CoachTreeTopic; }
    // Binds the coach tree, then the team pages (with the team button, its menu and buttons).
    void BindTeamHandlers();
    // btnTeamManage visible at the function bar's left end.
    void ShowTeamManageButton();
    // The team pages (plans, national training, line-up) with the team menu and buttons.
    TAthleteTeamPages *TeamPages() const { return TeamTopic; }

    // ==== opening context =======================================================================

    int UserType = 0;
    QString UserStaffID;
    int Mode = 0;
    int AccessMode = 4;
    int GameID = 0;
    int AthleteType = 0;
    QString QueryAddon;
    int ApproveType = -1;
    bool EnableInfo = false;
    bool QueryWithoutSport = false;
    bool MayAddAthletes = false;
    bool IDCardEntry = false;
    // The school the form works on: the login's, or the one picked on the games page.
    QString SchoolID;
    QString SchoolName;
    // Only the school picked on the games page (empty when none); lists and requests of the
    // school use SchoolID.
    QString QuerySchoolID;
    bool SetupPending = false;
    bool InitialLoadDone = false;
    bool DictionariesLoaded = false;
    int RequestType = -1;
    bool ImportTabPrepared = false;

    // ==== the shown record ======================================================================

    QString CurrentAthleteID, CurrentAthleteName, CurrentIDCard;
    QString RecordGender, RecordUnit, RecordSport, RecordCoachEnroll, RecordCardNo, RecordSchoolGrade,
        RecordTrainingPlace, RecordOldUnit, RecordClassName, RecordUnit2;
    int RecordEnrollType = 0, RecordStatus = 0, RecordSchoolStatus = 0, RecordAthleteType = 0, RecordApproveBack = 0,
        RecordNonLocal = 0, RecordHasIDCard = 0, RecordEnableFlag = 0, CurrentRequestID = 0, NeedDiploma = 0;
    int EnableTakePhoto = 0, EnableTakeAddon = 0, EnableTakeFinger = 0, EnableTakeIDCard = 0;
    int InfoEntryKind = 0;
    int ModifyKind = 0;
    bool NewRecord = false, EditMode = false, RecordModified = false;
    bool CoachComboLoading = false;
    bool AthleteFlagEntered = false;
    int HistoryListGuns = 0;
    int ShownImageKind = 0; // what imgPhoto shows: 0 nothing, 1 a photo, 2 a fingerprint picture
    QString CoachListSport, TestTypesSport, DeclareUnitsUnit;
    QString CurrentGunID;
    // The athlete whose record keeps the place the user scrolled to; any other opens at its top.
    QString ScrolledAthleteID;
    int MouseX = 0, MouseY = 0;

    // ==== page state ============================================================================

    bool ListCheckMode = false;
    bool EntryAdding = false;
    bool AddingResultRow = false;
    // The column widths the set-up chose; the narrow-window arrangement gives way from them.
    int DesignLeftWidth = 270;
    int DesignImageWidth = 330;
    // The record's blocks stand beside its fields (placeRecordBlocks), over a space that keeps
    // them at the foot of the box's view while the fields go on below it.
    bool BlocksBeside = false;
    QSpacerItem *BlocksFoot = nullptr;

    QStringList ApproveStatusIDs, ApproveStatusNames, TrainTypeIDs, TrainTypeNames, FeedTypeIDs, FeedTypeNames,
        ClassIDs, ClassGrades, CoachStaffIDs, SportIDs, AthleteFlagKeys, ScoreTypeRatios, PlanGameClasses,
        PlanGameAddresses;

    // ==== components: the window's own widgets are TAthleteWindowUi's ===========================

    // Where the last row menu opened, and which one (for the tests and the screenshots).
    QPointer<QMenu> LastPopupMenu;
    QPoint LastPopupPosition;

    // The report button and its printouts.
    TAthleteReports *Reports() const { return ReportTopic; }

    // ==== Game results and the related records ==================================================

    // The related-records button and menus, the page switches they lead to, and the record
    // lists' shared delete menu.
    TAthleteRelatedRecords *RelatedRecords() const { return RelatedTopic; }

    // The game-result page: the athlete's results, pasted and typed results, result coaches.
    TAthleteGameResults *GameResults() const { return GameResultTopic; }
    // The entry panels' shared edit marks.
    bool EntryEditing = false, EntryModified = false;
    // Every entry the window holds (the record with its own, each page's one-row entry), read when
    // filled; the gate below reads them back.
    ShownEntries Entries;
    // The window's one gate: whatever replaces what the window shows (a query, a list filled anew, a
    // tree pick, a row, a card's callback, a page switch, a mode change, the page's end) passes here
    // first. It asks once for the shown page's changed entries and, with record, the record's new or
    // changed one: yes ends them and sends nothing (the replacement shows what it shows), no changes
    // nothing.
    bool ShownEntryMayGo(bool record = false);
    // A command on the shown record asks here before it sends (the record is read again after it);
    // what it sends of the record (sent) is no typing to ask about.
    bool ShownRecordMayBeReadAgain(const QWidget *sent = nullptr);

    // ==== one athlete's record: display, rights, requests, save, flags ========================

    // Sends one value of the shown record through APP_Athlete_Set_Flags: the function pass is
    // refreshed first, the staff id is the URL part. True when a reply came; shows nothing.
    bool SendAthleteFlag(const QString &funcType, const QString &flagValue,
                         const std::optional<QString> &dutyFlag = std::nullopt, const QString &remark = QString());
    // Lays out the function bar's shown buttons in slot order (each at X 4 + 92 x slot).
    void PlaceFuncButton(QPushButton *button);
    void btnAddAthleteClick();
    void btnSave_AthleteClick();
    void btnDeleteAthleteClick();
    // 取消: the new or changed entry goes once the user lets it, with the listed athlete shown again.
    void btnCloseClick();
    void btnModify_AthleteClick();
    void edtName_AthleteChange();
    void cmbUnit_AthleteChange(QComboBox *changed);
    void cmbGrade_AthleteChange();
    void cmbClassIDChange();
    void edtName_AthleteExit();
    void lbNationFlagClick();
    void edtNationEnrollNoExit();
    // Enter (or Return) in a field of the focus chain: the focus goes to the next field.
    bool EntryKeyUp(QWidget *field, int key);
    void AfterPhotoUpload(const QString &athleteID, const QString &photoType);
    void FormDestroy();
    // The fields that send their value on their own: the boxes, the unit declaration, the birth
    // year and the entrance culture score.
    TAthleteFlagFields *FlagFields() const { return FlagTopic; }

    // Load context of one ShowAthleteInfo call.
    struct RecordLoadContext
    {
        int slot = 0;
        bool fingerPicturesMissing = false;
        int fingerCounts = 0;
        QString coachStaffName, schoolCoach;
        int schoolApproveType = -1;
    };
    RecordLoadContext LoadContext;
    // The function bar's buttons in the order the last display showed them.
    QList<QPushButton *> FuncBarOrder;

private:
    void showRecord(const QString &athleteID, const QString &done);
    void buildRecordParts();
    void bindRecordHandlers();
    RecordRightsInput rightsInput(const Json &row) const;
    void showRecordFields(const Json &row);
    void showRights(const Json &row);
    void showChangeRequest(const Json &row);
    void showSchoolRequest();
    void showPicturesAndFingers(const Json &row);
    void showCoachHistory(const Json &row);
    void showCoachPickers();
    void showTestTypes();
    void showRegistrationLine(const Json &row);
    void finishFuncBar();
    RecordEntry recordEntry() const;
    void markModified();
    void applyEditRights(const EditRights &rights);
    void registrationDone(const JsonPtr &reply);

public:
    // Sub-records: scores, levels, resume, family, medical, imports
    // (their pages' remaining widgets are made and bound by BuildSubRecords, which the
    // constructor calls last).
    void BuildSubRecords();
    // Reloads the sub-record list of the page shown, for the athlete just chosen.
    void ReloadSubRecordPage();

    // Culture courses, annual-games culture, physical tests, outline exams.
    TAthleteScorePages *ScorePages() const { return ScoreTopic; }
    // Set while a pasted run lets events through; closing the page ends it after the current row.
    bool SubRecordRunActive = false;
    bool SubRecordRunCancelled = false;

    // Levels, training resume, family.
    TAthleteRecordTabs *RecordTabs() const { return RecordTopic; }

    // Medical records and their printouts.
    TAthleteMedicalRecords *MedicalRecords() const { return MedicalTopic; }

    // Imports from pasted rows and dropped files.
    TAthleteSubRecordImports *SubRecordImports() const { return ImportTopic; }

private:
    void buildColumns();
    void buildRecordPage();
    void buildPhotoColumn();
    void buildOtherPages();
    void buildMenus();
    void buildReportMenus();
    void applyOpener(const AthleteOpenState &state);
    void applyRecordLayout(const RecordLayout &layout);
    void rebuildInfoGrid();
    QWidget *pageByName(const QString &name) const;
    // Asks for the record's changes (and, with askNew, for its typed new record) before they go.
    bool askRecordEntryMayGo(bool askNew);
    // The unlocked record locks over what it shows, nothing left to save.
    void endRecordEdit();
    // The record's entry and the team pages' entries into Entries; the other pages' topics hold
    // their own.
    void holdEntries();
    TDM &dm() const;

    // What the topics see of the window; made first, so every topic can be handed it.
    std::unique_ptr<TAthleteWindowLink> Link;
    TAthleteGunPages *GunTopic = nullptr;
    TAthleteTeamPages *TeamTopic = nullptr;
    TAthleteReports *ReportTopic = nullptr;
    TAthleteSchoolReports *SchoolReportTopic = nullptr;
    TAthleteMedicalRecords *MedicalTopic = nullptr;
    TAthleteRecordTabs *RecordTopic = nullptr;
    TAthleteRequestPages *RequestTopic = nullptr;
    TAthleteFingerprints *FingerTopic = nullptr;
    TAthleteCoaches *CoachTopic = nullptr;
    TAthleteApprovals *ApprovalTopic = nullptr;
    TAthleteGameResults *GameResultTopic = nullptr;
    TAthletePhotos *PhotoTopic = nullptr;
    TAthleteScorePages *ScoreTopic = nullptr;
    TAthleteSubRecordImports *ImportTopic = nullptr;
    TAthleteRelatedRecords *RelatedTopic = nullptr;
    TAthleteIdCards *IdCardTopic = nullptr;
    TAthleteFlagFields *FlagTopic = nullptr;
    TAthleteList *ListTopic = nullptr;
    TAthleteCoachTree *CoachTreeTopic = nullptr;
};
