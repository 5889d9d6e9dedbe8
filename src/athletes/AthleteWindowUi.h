#pragma once
// The widgets the athlete window builds itself: the columns, the pages of TabControl1, the record
// page's fields and panels, the photo column and the shared menus. The window derives from it,
// as a form derives from its designer widgets; each topic holds its own.

class QAction;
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

struct TAthleteWindowUi
{
    // Columns.
    QFrame *Layout_Info, *plLeft, *plLeft_Coach, *plLeft_Bottom, *plTeamButtons;
    QStackedWidget *TabControl1;
    QWidget *tbEntry, *tabGameResult, *tabCultureResult_Enroll, *tabCultrueResult, *tabTestResult, *tabOutlineResult,
        *tabLevel, *tabFamily, *tabResume, *tabMedical, *tabAthleteImport, *tabTrainingGame, *tabTraining, *tabGuns,
        *tabGunBuyPlan, *tabGameTraining;

    // The record page.
    QScrollArea *plInfo1, *plImage1;
    QWidget *plInfo, *plImage;
    QFrame *plAthlete_Info;
    QGridLayout *infoGrid;
    QLabel *lbName_Athlete, *lbIDCard_Athlete, *lbUnit_Athlete, *lbSport_Athlete, *lbAddress_Athlete, *lbSchoolReg,
        *lbSchool, *lbSchoolTime, *lbTrainingTime, *lbSchoolCoach, *lbSchoolNum, *lbGrade_Athlete, *lbNationEnrollNo,
        *lbNationTime, *lbNationTime2, *lbPolice, *lbHousehold, *lbNativePlace_Athlete, *lbNationality, *lbParantName,
        *lbParantTele, *lbParantUnit, *lbFamilyAddress, *lbClassID, *lbUnitDeclare, *lbRemark, *lbCounty, *lbQuality,
        *lbcmbAthleteFlag_Athlete, *lbTrainingStart, *lbTrainingEnd, *lbBoardFeelType, *lbBoardStandard,
        *lbDormBuildingNo, *lbDormRoomNo, *lbCultureResult, *lbBedNo, *lbAthleteRemark, *lbGender, *lbBirthYear,
        *lbStatus_Athlete, *lbStatus_Finger, *lbInfoStatus, *lbEnrollID, *lbList_Title;
    QPushButton *lbNationFlag;
    QLineEdit *edtName_Athlete, *edtIDCard_Athlete, *edtAddress_Athlete, *edtSchool_Athlete, *edtSchoolReg,
        *edtSchool_Time, *edtCoach_Athlete, *edtTrainingTime, *edtSchoolNum_Athlete, *edtPolice_Athlete,
        *edtHousehold_Athlete, *edtParantName_Athlete, *edtParantTele_Athlete, *edtParantUnit_Athlete,
        *edtParantAddress_Athlete, *edtNativePlace_Athlete, *edtAddon, *edtAthleteRemark, *edtDormRoomNo, *edtBedNo,
        *edtTrainingStart, *edtTrainingEnd, *edtUnitDeclare, *edtGender_Athlete, *edtBirthYear, *edtCultureResult,
        *edtNationEnrollNo, *edtNationTime, *edtNationTime2;
    QComboBox *cmbUnit_Athlete, *cmbSport_Athlete, *cmbUnitDeclare, *cmbNationality, *cmbGrade_Athlete, *cmbCounty,
        *cmbQuality, *cmbBoardFeelType, *cmbBoardStandard, *cmbDormBuildingNo, *cmbClassID, *cmbAthleteFlag_Athlete,
        *cmbAthlete_Coach, *cmbAthlete_Coach2, *cmbAthlete_Guns;
    QCheckBox *chkNonLocal, *chkProfessional, *chkAtSchool;
    QFrame *plAthlete_Coach, *plAthlete_Coach2, *plCoachHistory, *plAthlete_Guns, *plCoachTime, *plRemark_Athlete;
    QListWidget *ListCoachHistory;
    QFrame *plFunc_Athlete;
    QPushButton *btnClose, *btnApproveOK, *btnApproveFail, *btnApproveUndo, *btnDeclare, *btnDeclareCancel,
        *btnModify_Athlete, *btnRequest, *btnReport, *btnInfoEntry, *btnQueryTotal, *btnReturnSchool, *btnTeamManage,
        *btnAthleteModify, *btnSave_Athlete, *btnDeleteAthlete, *btnAddAthlete, *btnImportNationEnroll;
    // The photo column.
    QFrame *plPhotFunc, *plPhotoType;
    QLabel *imgPhoto;
    QPushButton *btnPhotoTake, *btnFinger1, *btnFinger2, *btnSetNoFinger, *btnMatchFinger;
    QComboBox *cmbFingers;
    QFrame *plBigImage, *plLevel_Photo;
    QProgressBar *ProgressBar1, *ProgressBar2;
    // The picture menu's fingerprint item.
    QAction *mFingerType;

    // The other pages (what the set-up and the opening touch).
    QPushButton *btnToEntry2, *btnToEntry3, *btnToEntry4, *btnToEntry5, *btnToEntry6, *btnToEntry9;
    QComboBox *cmbAthleteFlag;

    // Menus.
    QMenu *pmApproveFail, *pmReport_School, *pmReport_School_GameResult, *pmReport_School_Coach;

    // The coach line and history on the record page, with the coach menu.
    QLabel *lbCoach_Change, *lbCoach_Change2;
    QPushButton *btnCoachFUnc;
    // Coach history rows: text, detail and the row's own button ("解除" or "恢复").
    ListItemDelegate *ListCoachHistoryLook;
    QMenu *pmCoachFunc;
    QAction *mCoach_Main, *mCoach_Secondary, *mCoach_Cancel;
};
