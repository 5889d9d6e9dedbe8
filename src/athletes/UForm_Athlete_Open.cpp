// Opening the athlete page: the openers, the user context and the activation.

#include "UForm_Athlete.h"

#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "FormHost.h"

#include <QPushButton>
#include <QTreeWidget>

// Also withdraws EnableInfo, so a caller that wants both has to call SetEnableInfo after this.
void TFrmAthlete::SetAccessMode(int mode)
{
    AccessMode = mode;
    EnableInfo = false;
}

// Belongs last in an opening sequence: SetAccessMode, SetQuerySchool, SetUserContext and the
// openers each put the flag back to false.
void TFrmAthlete::SetEnableInfo(bool enable)
{
    EnableInfo = enable;
}

// Makes one school both the current one and the one queried. Call it after an opener, because
// applyOpener empties QuerySchoolID and takes the school from the data module again.
// CoachListSport is emptied with the school here as it is there.
void TFrmAthlete::SetQuerySchool(const QString &schoolID, const QString &schoolName)
{
    SchoolID = schoolID;
    SchoolName = schoolName;
    CoachListSport.clear();
    QuerySchoolID = schoolID;
    EnableInfo = false;
}

// The common end of the openers: copies the prepared state into the page and drops what the
// previous opening left. Dictionaries and the setup for the athlete type are not loaded here;
// SetupPending and InitialLoadDone are set so that the next ActivateForm does that work.
void TFrmAthlete::applyOpener(const AthleteOpenState &s)
{
    SetupPending = true;
    UserStaffID = s.userStaffID;
    UserType = s.userType;
    GameID = s.gameID;
    AthleteType = s.athleteType;
    InitialLoadDone = false;
    PhotoTopic->PhotoTitlesAthleteType = -1;
    QueryAddon = s.queryAddon;
    QuerySchoolID.clear();
    // Falls back to the session's own school, undoing an earlier SetQuerySchool.
    SchoolID = dm().SchoolID;
    SchoolName = dm().SchoolName;
    CoachListSport.clear();
    QueryWithoutSport = s.queryWithoutSport;
    MayAddAthletes = s.mayAddAthletes;
    IDCardEntry = s.idCardEntry;
    EnableInfo = false;
    ImportTabPrepared = false;
    ImportTopic->ClearDropLines();
    GameResultTopic->ResultTabPrepared = false;
    ApproveType = s.approveType;
    RequestType = -1;
    Mode = s.mode;
    AccessMode = s.accessMode;
    // Back buttons change only for openings that choose their page by mode; otherwise they keep
    // the visibility they had. A name without a matching button is skipped.
    if (s.pageByMode)
        for (const QString &name : AthleteBackButtons())
            if (auto *b = findChild<QPushButton *>(name))
                b->setVisible(!s.hiddenBackButtons.contains(name));
    // The page comes last, when the fields above already describe the new opening. An import
    // opening goes through the page's own double-click handler, with no sender.
    if (s.openImport)
        plFunc_AthleteDblClick(nullptr);
    else
        ShowPage(pageByName(s.page));
}

namespace {

// Gathers the arguments the openers share. Mode, approval type and the editable flag are not
// parameters, so an opener that needs them sets them on the result; otherwise they keep the
// defaults of AthleteOpenArgs.
AthleteOpenArgs Args(int userType, const QString &staffID, int athleteType, int gameID, const QString &queryAddon = {},
                     bool queryWithoutSport = false, bool mayAddAthletes = false, bool idCardEntry = false)
{
    AthleteOpenArgs a;
    a.userType = userType;
    a.staffID = staffID;
    a.athleteType = athleteType;
    a.gameID = gameID;
    a.queryAddon = queryAddon;
    a.queryWithoutSport = queryWithoutSport;
    a.mayAddAthletes = mayAddAthletes;
    a.idCardEntry = idCardEntry;
    return a;
}

} // namespace

// The openers differ in the AthleteOpener kind they pass and in how many arguments they take. What
// an opener does not take stays at the default of Args: here an empty filter and false for
// querying without a sport, adding athletes and ID card entry.
void TFrmAthlete::OpenAthleteForm(int userType, const QString &staffID, int athleteType, int gameID)
{
    applyOpener(AthleteOpenerState(AthleteOpener::Plain, Args(userType, staffID, athleteType, gameID)));
}

void TFrmAthlete::OpenAthleteFormWithFilter(int userType, const QString &staffID, int athleteType, int gameID,
                                            const QString &queryAddon)
{
    applyOpener(
        AthleteOpenerState(AthleteOpener::WithFilter, Args(userType, staffID, athleteType, gameID, queryAddon)));
}

void TFrmAthlete::OpenAthleteFormQueryAll(int userType, const QString &staffID, int athleteType, int gameID,
                                          const QString &queryAddon, bool queryWithoutSport)
{
    applyOpener(AthleteOpenerState(AthleteOpener::QueryAll,
                                   Args(userType, staffID, athleteType, gameID, queryAddon, queryWithoutSport)));
}

void TFrmAthlete::OpenAthleteFormWithRights(int userType, const QString &staffID, int athleteType, int gameID,
                                            const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                            bool idCardEntry)
{
    applyOpener(AthleteOpenerState(AthleteOpener::WithRights, Args(userType, staffID, athleteType, gameID, queryAddon,
                                                                   queryWithoutSport, mayAddAthletes, idCardEntry)));
}

void TFrmAthlete::OpenAthleteFormInMode(int userType, const QString &staffID, int athleteType, int gameID,
                                        const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                        bool idCardEntry, int mode)
{
    AthleteOpenArgs a =
        Args(userType, staffID, athleteType, gameID, queryAddon, queryWithoutSport, mayAddAthletes, idCardEntry);
    a.mode = mode;
    applyOpener(AthleteOpenerState(AthleteOpener::InMode, a));
}

void TFrmAthlete::OpenAthleteFormWithAccess(int userType, const QString &staffID, int athleteType, int gameID,
                                            const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                            bool idCardEntry, int mode, bool editable)
{
    AthleteOpenArgs a =
        Args(userType, staffID, athleteType, gameID, queryAddon, queryWithoutSport, mayAddAthletes, idCardEntry);
    a.mode = mode;
    a.editable = editable;
    applyOpener(AthleteOpenerState(AthleteOpener::WithAccess, a));
}

void TFrmAthlete::OpenAthleteFormForApproval(int userType, const QString &staffID, int athleteType, int gameID,
                                             const QString &queryAddon, bool queryWithoutSport, bool mayAddAthletes,
                                             bool idCardEntry, int mode, int approveType)
{
    AthleteOpenArgs a =
        Args(userType, staffID, athleteType, gameID, queryAddon, queryWithoutSport, mayAddAthletes, idCardEntry);
    a.mode = mode;
    a.approveType = approveType;
    applyOpener(AthleteOpenerState(AthleteOpener::ForApproval, a));
}

// Takes neither the add and ID card rights nor a mode: the two rights go in as false, and the mode
// stays at its default in AthleteOpenArgs.
void TFrmAthlete::OpenAthleteFormForToDo(int userType, const QString &staffID, int athleteType, int gameID,
                                         const QString &queryAddon, bool queryWithoutSport, int approveType)
{
    AthleteOpenArgs a = Args(userType, staffID, athleteType, gameID, queryAddon, queryWithoutSport);
    a.approveType = approveType;
    applyOpener(AthleteOpenerState(AthleteOpener::ForToDo, a));
}

// Starts the page afresh for another user without showing a page. As in applyOpener, the loading
// is left to the next ActivateForm, but the mode is derived from the user type and the filter,
// rights and game are emptied.
void TFrmAthlete::SetUserContext(int userType, const QString &staffID)
{
    SetupPending = true;
    UserType = userType;
    UserStaffID = staffID;
    GameID = 0;
    InitialLoadDone = false;
    PhotoTopic->PhotoTitlesAthleteType = 0;
    AthleteType = 0;
    QueryAddon.clear();
    QueryWithoutSport = MayAddAthletes = IDCardEntry = EnableInfo = ImportTabPrepared =
        GameResultTopic->ResultTabPrepared = false;
    ApproveType = -1;
    RequestType = -1;
    Mode = DefaultAthleteMode(userType);
    // The organisation's own lists (refusal reasons, score types) follow the new session.
    DictionariesLoaded = false;
    // The fields are already reset by now, so leaving early for want of a host or finger module
    // skips only the handing over of user and server.
    TFormHost *host = TFormHost::Get();
    if (!host)
        return;
    // The host gives no table while the module is not loaded; it is not loaded here.
    const FingerModuleApi *finger = host->FingerModule();
    if (!finger)
        return;
    // Entries of the module's table are tested one by one, so a table that lacks one of them is
    // still used for the other.
    if (finger->SetUserID)
        finger->SetUserID(ModuleText(dm().UserID));
    if (finger->SetOrgServer)
        finger->SetOrgServer(ModuleText(dm().ServerHost), dm().ServerPort);
}

// Runs the pending setup, then loads what the mode, the organisation type or the user type calls
// for, in that order of precedence. If the shown entry may not go, nothing changes and
// SetupPending stays set, so a later activation does the setup.
void TFrmAthlete::ActivateForm(QObject *sender)
{
    // A mode's opening replaces what the page shows (a page that was left has no entry left).
    if (!ShownEntryMayGo(true))
        return;
    NoteActivation(QStringLiteral("ActivateForm"));
    TDM &d = dm();
    if (SetupPending) {
        // For user type 21 UserStaffID holds an athlete's ID, as its use in ShowAthleteInfo below
        // shows, so it is not handed on as a staff ID. Type 0, which opens on a new record, passes
        // none either.
        LoadDictionaries(GameID, UserType == 0 || UserType == 21 ? QString() : UserStaffID);
        SetupForAthleteType(UserType, AthleteType);
        SetupPending = false;
    }
    // These four modes return before InitialLoadDone is looked at, so they load again on each
    // activation. Other modes go on to the checks below.
    switch (Mode) {
    case 9: {
        // No athlete may stay selected when the page opens on the game tree and its results.
        CurrentAthleteID.clear();
        CoachTreeTopic->LoadGameTree();
        GameResultTopic->mInfo_ResultGameClick(sender);
        return;
    }
    // The opening ends with its list, shown or kept.
    case 21:
        static_cast<void>(GunTopic->LoadGunList());
        return;
    case 22:
        ListTopic->QueryAthleteList();
        return;
    case 23:
        static_cast<void>(GunTopic->LoadBuyPlanSummary());
        return;
    default:
        break;
    }
    // Organisations of type 6 work from the coach tree, refilled on each activation. The exception
    // is a user with UserFlag 23 and UserPower 0, who goes on to the choice by user type; with
    // UserPower 1 the same user gets the tree.
    if ((d.OrgFuncType == 6 || d.InfoType == 6) && !(d.UserFlag == 23 && d.UserPower == 0)) {
        CoachTreeTopic->FillCoachTree();
        return;
    }
    if (InitialLoadDone)
        return;
    // The first activation after an opening loads once, and coming back later keeps what the page
    // shows. A user type without a case loads nothing and leaves InitialLoadDone false.
    switch (UserType) {
    case 0:
        NewAthlete();
        InitialLoadDone = true;
        break;
    case 21:
        ShowAthleteInfo(UserStaffID);
        InitialLoadDone = true;
        break;
    case 20:
    case 22:
    case 23:
    case 30:
        ListTopic->QueryAthleteList();
        InitialLoadDone = true;
        break;
    default:
        break;
    }
}
