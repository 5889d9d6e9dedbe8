// The staff page: construction, the entry points the openers call, and activation.
#include "UForm_Staff.h"

#include "ButtonImages.h"
#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "NodeMenu.h"
#include "StaffWidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>

// Sets up the staff page, takes its context from an opener and starts work when the page is
// activated. A mode setter stores the context through ApplyContext and raises NeedsSetup;
// ActivateStaffForm then loads the dictionaries, arranges the window and picks the tab and first
// action from Mode. Openers must call the mode setter before SetStaffGame or SetStaffSchool,
// because ApplyContext resets both the game and the school.
TFrmStaff::TFrmStaff(QWidget *parent)
    : TWorkForm(QStringLiteral("教练员管理"), parent)
    , Entries([](const QString &question) {
        TDM *d = DM();
        return d ? d->ConfirmYesNo(question) : 6;
    })
{
    // The order matters: connectHandlers binds to the widgets and to the list's selection model,
    // so these must exist by then. FormCreate comes last and fills the finished page.
    setupUi();
    holdEntries();
    connectHandlers();
    setupReportsAndImport();
    FormCreate();
}

TFrmStaff::~TFrmStaff()
{
    FormDestroy();
}

void TFrmStaff::connectHandlers()
{
    // The click handlers that take a sender are wrapped in lambdas, because the clicked signal
    // passes a checked flag and not the button.
    connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(btnQuery); });
    connect(btnAddStaff, &QPushButton::clicked, this, [this] { btnAddStaffClick(btnAddStaff); });
    connect(btnModify_Staff, &QPushButton::clicked, this, &TFrmStaff::btnModify_StaffClick);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        // 返回 gives up a new or unlocked record; with neither open it says so rather than do nothing.
        if (!AddingRecord && !ModifyingRecord) {
            if (TDM *dm = DM())
                dm->ShowMessage(QStringLiteral("没有正在录入或修改的资料，无需返回！"));
            return;
        }
        btnCloseClick();
    });
    connect(btnSave_Coach, &QPushButton::clicked, this, &TFrmStaff::btnSave_CoachClick);
    connect(btnDelete_Coach, &QPushButton::clicked, this, &TFrmStaff::btnDelete_CoachClick);
    connect(btnApproveOK, &QPushButton::clicked, this, &TFrmStaff::btnApproveOKClick);
    connect(btnApproveFail, &QPushButton::clicked, this, &TFrmStaff::btnApproveFailClick);
    connect(btnApproveUndo, &QPushButton::clicked, this, &TFrmStaff::btnApproveUndoClick);
    connect(treeCoachs, &QTreeWidget::itemDoubleClicked, this, [this] { treeCoachsDblClick(); });
    // Whatever fills the list names the tree node it lists: a tree query its node, any other none.
    connect(StaffListModel, &QAbstractItemModel::modelReset, this, [this] { TreeNodeListed = treeNodeAsked; });
    connect(chkIsForeign, &QCheckBox::toggled, this, [this] { chkIsForeignChange(); });
    // This binds to the selection model the list has now. Giving the list another model later
    // would replace it, and the handler would no longer be called.
    connect(ListAthletes->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Changes of row made under either flag stop here, so only the others reach
        // ListAthletesChange.
        if (selectingByCode || Entries.Highlighting())
            return;
        ListAthletesChange(ListAthletes);
    });
    // The list's look has chosen the row under a right click; below the rows there is no menu. The
    // menu comes with the judge modes (their set-up gives the list its policy).
    BindNodeMenu(ListAthletes, this, [this](const QPoint &, const QPoint &global) { pmReport_Judge->popup(global); });
    ListAthletes->setContextMenuPolicy(Qt::DefaultContextMenu);
    ComboDoubleClick::Attach(cmbUnit, this, [this] { cmbUnitDblClick(); });
    ComboDoubleClick::Attach(cmbSport, this, [this] { cmbSportDblClick(); });
    connectLinkedHandlers();
}

// The linked filter goes first, and an event it consumes gets no further. The resize branches only
// adjust widths and let the event pass on to the base class.
bool TFrmStaff::eventFilter(QObject *watched, QEvent *event)
{
    if (linkedEventFilter(watched, event))
        return true;
    if (watched == Layout_Info && event->type() == QEvent::Resize)
        fitListColumn();
    else if (watched == plInfo && event->type() == QEvent::Resize && infoWidthPending)
        EnsureInfoPanelWidth();
    return TWorkForm::eventFilter(watched, event);
}

void TFrmStaff::closeEvent(QCloseEvent *event)
{
    FormClose();
    TWorkForm::closeEvent(event);
}

void TFrmStaff::FormCreate()
{
    if (TDM *dm = DM())
        SetButtonImages(this, dm->ImageList1);
    chkOnlyApprove->setChecked(false);
    plBigImage->hide();
    myIDCardFrame->AttachIDCardReader(-1, QString(), nullptr, 0, 12, QString());
    frrmImage1->SetAfterUpload(
        [this](const QString &staffID, int photoType) { StaffPhotoUploaded(staffID, photoType); });
    // A picture is saved for the person on screen only.
    frrmImage1->SetUploadCheck(
        [this](const QString &staffID) { return !staffID.isEmpty() && staffID == CurrentStaffID; });
    // StaffTypeCodes runs parallel to the items of cmbStaffType: the code at index 0, "23",
    // belongs to the item at index 0. Clear and fill both together, or an index will pick the
    // wrong code.
    StaffTypeCodes.clear();
    cmbStaffType->clear();
    cmbStaffType->addItem(QStringLiteral("教练"));
    StaffTypeCodes << QStringLiteral("23");
    // Gives the window a first arrangement before any opener has set a context; ActivateStaffForm
    // repeats this with the real staff type.
    SetupStaffWindow(0);
}

void TFrmStaff::FormClose()
{
    // The same state that ApplyContext sets when adding is not allowed. NeedsSetup is left alone,
    // so closing does not by itself cause a new setup at the next activation.
    EditState = 4;
    myIDCardFrame->ResetIDCardReader();
}

void TFrmStaff::FormDestroy()
{
    PhotoIDs.clear();
    PhotoWidths.clear();
    PhotoHeights.clear();
    ImportColumns.clear();
    StaffTypeCodes.clear();
    JudgeDutyIDs.clear();
}

void TFrmStaff::SetStaffSchool(const QString &schoolID, const QString &schoolName)
{
    SchoolID = schoolID;
    SchoolName = schoolName;
    // Tests the Mode already stored, so the mode setter has to run first. In other modes the
    // school is only remembered and no tree is loaded.
    if (Mode == 3 && DM())
        DM()->LoadStaffStatisticsTree(treeCoachs, SchoolID, SchoolName, &CoachTreeLeafLevel);
}

void TFrmStaff::SetStaffGame(int gameID)
{
    GameID = gameID;
}

namespace {
// Which setter runs the shared sequence: the plain one keeps no school and rebuilds no tree.
enum class SetterKind { Plain, Full };
} // namespace

// Overwrites the whole context, so nothing from the previous opener carries over, and marks the
// page for setup even if the staff type is unchanged.
static void ApplyContext(TFrmStaff &page, SetterKind kind, int userType, const QString &staffID, int staffType,
                         int mode, const QString &filter, bool addAllowed, bool ownRecordOnly)
{
    page.GameID = 0;
    page.NeedsSetup = true;
    page.UserStaffID = staffID;
    page.UserType = userType;
    page.Mode = mode;
    page.StaffType = staffType;
    page.ImportPrepared = false;
    page.QueryFilter = filter;
    TDM *dm = DM();
    // The login's school is taken for two combinations only. Mode 3 with staff type 23 gets it;
    // mode 3 with staff type 30 gets an empty school and therefore no tree below.
    const bool ownSchool =
        kind == SetterKind::Full && dm && ((mode == 0 && staffType == 30) || (mode == 3 && staffType == 23));
    page.SchoolID = ownSchool ? dm->SchoolID : QString();
    page.SchoolName = ownSchool ? dm->SchoolName : QString();
    page.AddAllowed = addAllowed;
    page.EditState = addAllowed ? 3 : 4;
    // dm needs no check of its own here: SchoolID can be non-empty only if ownSchool was true, and
    // that requires dm.
    if (kind == SetterKind::Full && mode == 3 && !page.SchoolID.isEmpty())
        dm->LoadStaffStatisticsTree(page.treeCoachs, page.SchoolID, page.SchoolName, &page.CoachTreeLeafLevel);
    page.OwnRecordOnly = ownRecordOnly;
    // The default for every setter; only SetStaffModeApproval puts another value in afterwards.
    page.ApproveType = -1;
}

void TFrmStaff::SetStaffMode(int userType, const QString &staffID, int staffType, int mode)
{
    ApplyContext(*this, SetterKind::Plain, userType, staffID, staffType, mode, QString(), false, false);
}

void TFrmStaff::SetStaffModeFiltered(int userType, const QString &staffID, int staffType, int mode,
                                     const QString &filter)
{
    ApplyContext(*this, SetterKind::Full, userType, staffID, staffType, mode, filter, false, false);
}

void TFrmStaff::SetStaffModeEditable(int userType, const QString &staffID, int staffType, int mode,
                                     const QString &filter, bool addAllowed)
{
    ApplyContext(*this, SetterKind::Full, userType, staffID, staffType, mode, filter, addAllowed, false);
}

void TFrmStaff::SetStaffModeOwnRecord(int userType, const QString &staffID, int staffType, int mode,
                                      const QString &filter, bool addAllowed, bool ownRecordOnly)
{
    ApplyContext(*this, SetterKind::Full, userType, staffID, staffType, mode, filter, addAllowed, ownRecordOnly);
}

void TFrmStaff::SetStaffModeApproval(int userType, const QString &staffID, int staffType, int mode,
                                     const QString &filter, bool addAllowed, bool ownRecordOnly, int approveType)
{
    // Has to come before the assignment, since it resets ApproveType to -1.
    SetStaffModeOwnRecord(userType, staffID, staffType, mode, filter, addAllowed, ownRecordOnly);
    ApproveType = approveType;
}

void TFrmStaff::ActivateStaffForm(QObject *sender)
{
    NoteActivation(QStringLiteral("ActivateStaffForm"));
    // Runs once per mode setter call: activating again without one keeps the loaded dictionaries
    // and the arranged window. The dictionaries are loaded before the window is set up for the
    // same staff type.
    if (NeedsSetup) {
        dictionaryFailureShown = false;
        LoadStaffDictionaries(StaffType);
        SetupStaffWindow(StaffType);
        NeedsSetup = false;
    }
    // Modes 21 and 22 go straight into a new record, on every activation and not just the first.
    // Mode 23 opens the judge résumé tab and queries at once.
    if (Mode == 21 || Mode == 22) {
        TabStaffInfo->setCurrentWidget(tbEntry);
        btnAddStaffClick(sender);
    } else if (Mode == 23) {
        TabStaffInfo->setCurrentWidget(tbResume_Judge);
        btnQueryClick(sender);
    } else {
        TabStaffInfo->setCurrentWidget(tbEntry);
        // In the remaining modes the list is queried at once only for approve type -2; with the
        // default -1 the page opens without a query.
        if (ApproveType == -2)
            btnQueryClick(sender);
    }
}
