#pragma once
// The results window's coach-plan tab: the tree of plan counts, the plan list, download, delete,
// uploads and the staff remarks on plans and meeting records. It sees the rest of the page only
// through the page view.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

class FileDropFrame;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QWidget;
class TResultPageView;

class TResultCoachPlans final : public QObject
{
    Q_OBJECT

public:
    TResultCoachPlans(TResultPageView &page, QObject *parent);

    // The plan menu and the research remark's menu, made with the page's other menus.
    void BuildMenus();
    // Builds the tab as the next page of pages.
    void BuildPage(QStackedWidget *pages);
    // Wires the tab; called once by the page with its other connections.
    void Bind();

    // ==== owner and mode entry ==================================================================

    void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName);
    void SetCoachPlanUnit(const QString &unit);
    // The tab is already in front and the access mode set.
    void StartCoachPlanPage(bool manage);

    // ==== tree, list, view, delete, upload ======================================================

    void LoadCoachPlanTree();
    void LoadCoachPlanList(const QString &schoolID, const QString &staffID, const QString &planYear,
                           const QString &planMonth, int docClass, int docType);
    void PrepareCoachPlanUpload(const QString &path);
    bool UploadCoachPlanFile(const QString &path, const QString &uploadName);
    void treeCoachsClick();
    void chkOnlyHaveChange();
    void rdOrderCoachChange();
    void raOrderYearMonthChange();
    void edtPlanSportChange();
    void ListCoachPlansItemClick(QListWidgetItem *item);
    void ListCoachPlansButtonClick(const QPoint &menuPos);
    void pmFunc_CoachPlanPopup();
    void mCoachPlan_ViewClick();
    void mCoachPlan_DeleteClick();
    void btnOpen_CoachPlanClick();
    bool dtPlansDragOver(const QStringList &files);
    void dtPlansDragDrop(const QStringList &files);

    // ==== remarks; kind 0 research, 1 medical, 2 management =====================================

    void edtRemark_ManageEnter();
    void edtRemarkChange(int kind);
    void btnSave_TechnicalClick();
    void btnSave_MedicalClick();
    void btnSave_ManageClick();
    void mDeleteRemark_TechnicalClick();
    void mDeleteRemark_MedicalClick();
    void mDeleteRemarkClick();

    // ==== state (public for the tests) ==========================================================

    int ListMouseX = 0;
    int ListMouseY = 0;
    int CoachTreeOption = 1;
    int OnlyCoachesWithPlans = 1;
    bool CoachPlanOfSchool = false;
    bool CoachFilterEntered = false;
    bool UserChangeFlag = false;
    bool RemarkEntered = false;
    QString SelectedDocID;
    QString CoachPlanOwnerID;
    QString CoachPlanOwnerName;
    QString SelectedPlanStaffID, SelectedPlanSchoolID, SelectedCoachName;
    // The coach node whose plans are listed (its place in the tree); empty for none.
    QString ListedCoachNode;
    int CoachLeafLevel = 0;
    int SelectedPlanDocType = 0;
    // Where the plan menu was asked to open (screen point).
    QPoint LastMenuPos;
    // Authors of the selected plan's remarks, by kind.
    QStringList SelectedRemarkAuthors{QString(), QString(), QString()};

    // ==== components ============================================================================

    QWidget *tabCoachPlan = nullptr;
    QTreeWidget *treeCoachs = nullptr;
    QWidget *plFunc_Plan = nullptr;
    QListWidget *ListCoachPlans = nullptr;
    FileDropFrame *dtPlans = nullptr;
    QWidget *plPlanRemark = nullptr;
    QPushButton *btnOpen_CoachPlan = nullptr;
    QRadioButton *rdOrderCoach = nullptr, *raOrderYearMonth = nullptr;
    QWidget *plLeft_CoachPlan = nullptr, *plCoachPlan = nullptr, *plPlanList = nullptr, *plPlanSport = nullptr,
            *plPlanFileAttach = nullptr;
    QCheckBox *chkOnlyHave = nullptr, *chkFormatFileName = nullptr;
    QLabel *lbCoachPlanList = nullptr, *lbCoachSport = nullptr, *lbCoachName = nullptr, *Text1 = nullptr,
           *Text2 = nullptr;
    QComboBox *edtPlanSport = nullptr, *cmbPlanType = nullptr;
    QLineEdit *edtCoachPlanSearch = nullptr;
    QWidget *plRemark_Technical = nullptr, *plRemark_Medical = nullptr, *plRemark_Manage = nullptr;
    QPlainTextEdit *edtRemark_Technical = nullptr, *edtRemark_Medical = nullptr, *edtRemark_Manage = nullptr;
    QPushButton *btnSave_Technical = nullptr, *btnSave_Medical = nullptr, *btnSave_Manage = nullptr;
    QMenu *pmFunc_CoachPlan = nullptr, *pmDeleteRemark_Technical = nullptr, *pmDeleteRemark_Medical = nullptr,
          *pmDeleteRemark_Manage = nullptr;
    QAction *mCoachPlan_View = nullptr, *mCoachPlan_Delete = nullptr, *mDeleteRemark = nullptr,
            *mDeleteRemark_Technical = nullptr, *mDeleteRemark_Medical = nullptr, *mDeleteRemark_Manage = nullptr;

private:
    void resetRemarks(bool emptyMemos);
    void saveRemark(int kind);
    void clearRemark(const QString &funcType);
    bool remarkClearAllowed(const QString &funcType) const;
    QPlainTextEdit *remarkMemo(int kind) const;
    QPushButton *remarkSaveButton(int kind) const;

    TResultPageView &page;
};
