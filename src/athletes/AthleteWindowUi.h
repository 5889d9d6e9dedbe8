/*
 * Gathers the athlete window's widget pointers in one base, so the window's methods can use them
 * by name as their own members. The struct has data only: it neither creates, arranges nor deletes
 * a widget. Each pointer starts as nullptr and stays so until set-up code assigns it, which means
 * that code running before that point must test a member before calling through it.
 */
#pragma once
// The widgets the athlete window builds itself: the columns, the pages of TabControl1, the record
// page's fields and panels, the photo column and the shared menus. The window derives from it,
// as a form derives from its designer widgets; each topic holds its own.

class QAction;
// Pointers need only these declarations. A source file that calls a widget, or passes a
// QPushButton * where a QWidget * is wanted, must include the Qt header, because the compiler has
// to see the inheritance.
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;
class ListItemDelegate;

// The pointers are raw and there is no destructor, so a widget's lifetime rests with its Qt
// parent. A member is not cleared when its widget is deleted; code that deletes one early must set
// the member back to nullptr.
struct TAthleteWindowUi
{
    // Columns.
    QFrame *Layout_Info = nullptr, *plLeft = nullptr, *plLeft_Coach = nullptr, *plLeft_Bottom = nullptr,
           *plTeamButtons = nullptr;
    // A stacked widget in spite of its name: it shows one page at a time and has no tab bar, so
    // pages change only through code. A page must have been added to the stack before it can be
    // made current.
    QStackedWidget *TabControl1 = nullptr;
    QWidget *tbEntry = nullptr, *tabGameResult = nullptr, *tabCultureResult_Enroll = nullptr,
            *tabCultrueResult = nullptr, *tabTestResult = nullptr, *tabOutlineResult = nullptr, *tabLevel = nullptr,
            *tabFamily = nullptr, *tabResume = nullptr, *tabMedical = nullptr, *tabAthleteImport = nullptr,
            *tabTrainingGame = nullptr, *tabTraining = nullptr, *tabGuns = nullptr, *tabGunBuyPlan = nullptr,
            *tabGameTraining = nullptr;

    // The record page.
    QScrollArea *plInfo1 = nullptr, *plImage1 = nullptr;
    // Plain widgets, told apart from the two scroll areas above only by the missing 1 at the end
    // of the name.
    QWidget *plInfo = nullptr, *plImage = nullptr;
    QFrame *plAthlete_Info = nullptr;
    // A layout is no widget and cannot be hidden or disabled itself; that has to be done to the
    // widgets in its cells.
    QGridLayout *infoGrid = nullptr;
    // In these long declarations the star and the nullptr belong to one name each. A name added
    // without its own initializer could hold an indeterminate address, and a null test would not
    // catch it.
    QLabel *lbName_Athlete = nullptr, *lbIDCard_Athlete = nullptr, *lbUnit_Athlete = nullptr,
           *lbSport_Athlete = nullptr, *lbAddress_Athlete = nullptr, *lbSchoolReg = nullptr, *lbSchool = nullptr,
           *lbSchoolTime = nullptr, *lbTrainingTime = nullptr, *lbSchoolCoach = nullptr, *lbSchoolNum = nullptr,
           *lbGrade_Athlete = nullptr, *lbNationEnrollNo = nullptr, *lbNationTime = nullptr, *lbNationTime2 = nullptr,
           *lbPolice = nullptr, *lbHousehold = nullptr, *lbNativePlace_Athlete = nullptr, *lbNationality = nullptr,
           *lbParantName = nullptr, *lbParantTele = nullptr, *lbParantUnit = nullptr, *lbFamilyAddress = nullptr,
           *lbClassID = nullptr, *lbUnitDeclare = nullptr, *lbRemark = nullptr, *lbCounty = nullptr,
           *lbQuality = nullptr, *lbcmbAthleteFlag_Athlete = nullptr, *lbTrainingStart = nullptr,
           *lbTrainingEnd = nullptr, *lbBoardFeelType = nullptr, *lbBoardStandard = nullptr,
           *lbDormBuildingNo = nullptr, *lbDormRoomNo = nullptr, *lbCultureResult = nullptr, *lbBedNo = nullptr,
           *lbAthleteRemark = nullptr, *lbGender = nullptr, *lbBirthYear = nullptr, *lbStatus_Athlete = nullptr,
           *lbStatus_Finger = nullptr, *lbInfoStatus = nullptr, *lbEnrollID = nullptr, *lbList_Title = nullptr;
    // A push button despite the lb prefix, so it can be clicked, and code handling the labels as
    // QLabel * cannot include it.
    QPushButton *lbNationFlag = nullptr;
    // Filling a field with setText emits textChanged but not textEdited. The signal a handler is
    // connected to therefore decides whether loading a record counts as typing.
    QLineEdit *edtName_Athlete = nullptr, *edtIDCard_Athlete = nullptr, *edtAddress_Athlete = nullptr,
              *edtSchool_Athlete = nullptr, *edtSchoolReg = nullptr, *edtSchool_Time = nullptr,
              *edtCoach_Athlete = nullptr, *edtTrainingTime = nullptr, *edtSchoolNum_Athlete = nullptr,
              *edtPolice_Athlete = nullptr, *edtHousehold_Athlete = nullptr, *edtParantName_Athlete = nullptr,
              *edtParantTele_Athlete = nullptr, *edtParantUnit_Athlete = nullptr, *edtParantAddress_Athlete = nullptr,
              *edtNativePlace_Athlete = nullptr, *edtAddon = nullptr, *edtAthleteRemark = nullptr,
              *edtDormRoomNo = nullptr, *edtBedNo = nullptr, *edtTrainingStart = nullptr, *edtTrainingEnd = nullptr,
              *edtUnitDeclare = nullptr, *edtGender_Athlete = nullptr, *edtBirthYear = nullptr,
              *edtCultureResult = nullptr, *edtNationEnrollNo = nullptr, *edtNationTime = nullptr,
              *edtNationTime2 = nullptr;
    // Adding the first item to an empty combo box normally moves its index from -1 to 0 and emits
    // currentIndexChanged. Handlers therefore run during filling unless signals are blocked or the
    // handler checks for it.
    QComboBox *cmbUnit_Athlete = nullptr, *cmbSport_Athlete = nullptr, *cmbUnitDeclare = nullptr,
              *cmbNationality = nullptr, *cmbGrade_Athlete = nullptr, *cmbCounty = nullptr, *cmbQuality = nullptr,
              *cmbBoardFeelType = nullptr, *cmbBoardStandard = nullptr, *cmbDormBuildingNo = nullptr,
              *cmbClassID = nullptr, *cmbAthleteFlag_Athlete = nullptr, *cmbAthlete_Coach = nullptr,
              *cmbAthlete_Coach2 = nullptr, *cmbAthlete_Guns = nullptr;
    // setChecked emits toggled when the state changes, but not clicked, so only clicked tells a
    // user's action from a loaded value.
    QCheckBox *chkNonLocal = nullptr, *chkProfessional = nullptr, *chkAtSchool = nullptr;
    QFrame *plAthlete_Coach = nullptr, *plAthlete_Coach2 = nullptr, *plCoachHistory = nullptr,
           *plAthlete_Guns = nullptr, *plCoachTime = nullptr, *plRemark_Athlete = nullptr;
    // A Qt view does not take ownership of its delegate, so ListCoachHistoryLook has to stay alive
    // while this list draws with it.
    QListWidget *ListCoachHistory = nullptr;
    QFrame *plFunc_Athlete = nullptr;
    QPushButton *btnClose = nullptr, *btnApproveOK = nullptr, *btnApproveFail = nullptr, *btnApproveUndo = nullptr,
                *btnDeclare = nullptr, *btnDeclareCancel = nullptr, *btnModify_Athlete = nullptr, *btnRequest = nullptr,
                *btnReport = nullptr, *btnInfoEntry = nullptr, *btnQueryTotal = nullptr, *btnReturnSchool = nullptr,
                *btnTeamManage = nullptr, *btnAthleteModify = nullptr, *btnSave_Athlete = nullptr,
                *btnDeleteAthlete = nullptr, *btnAddAthlete = nullptr, *btnImportNationEnroll = nullptr;
    // The photo column.
    QFrame *plPhotFunc = nullptr, *plPhotoType = nullptr;
    QLabel *imgPhoto = nullptr;
    QPushButton *btnPhotoTake = nullptr, *btnFinger1 = nullptr, *btnFinger2 = nullptr, *btnSetNoFinger = nullptr,
                *btnMatchFinger = nullptr;
    QComboBox *cmbFingers = nullptr;
    QFrame *plBigImage = nullptr, *plLevel_Photo = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
    // The picture menu's fingerprint item.
    QAction *mFingerType = nullptr;

    // The other pages (what the set-up and the opening touch).
    QPushButton *btnToEntry2 = nullptr, *btnToEntry3 = nullptr, *btnToEntry4 = nullptr, *btnToEntry5 = nullptr,
                *btnToEntry6 = nullptr, *btnToEntry9 = nullptr;
    // Separate from cmbAthleteFlag_Athlete, which is among the record page's fields.
    QComboBox *cmbAthleteFlag = nullptr;

    // Menus.
    QMenu *pmApproveFail = nullptr, *pmReport_School = nullptr, *pmReport_School_GameResult = nullptr,
          *pmReport_School_Coach = nullptr;

    // The coach line and history on the record page, with the coach menu.
    QLabel *lbCoach_Change = nullptr, *lbCoach_Change2 = nullptr;
    QPushButton *btnCoachFUnc = nullptr;
    // Coach history rows: text, detail and the row's own button ("解除" or "恢复").
    ListItemDelegate *ListCoachHistoryLook = nullptr;
    QMenu *pmCoachFunc = nullptr;
    // Text, visibility and enabled state live in the action, so changing them here updates the
    // menu entry without rebuilding the menu.
    QAction *mCoach_Main = nullptr, *mCoach_Secondary = nullptr, *mCoach_Cancel = nullptr;
};
