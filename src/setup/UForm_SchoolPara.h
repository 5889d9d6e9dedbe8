#pragma once
// The sports-school parameter window: the organisation's schools on the first page, and for the
// school chosen at the top (a school user's own) its parameter lists and details page by page.

#include "ListReads.h"
#include "WorkForm.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class DateEdit;
class QCheckBox;
class QFrame;
class QLineEdit;
class QScrollArea;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TClosePopupCombo;
class TParaBinder;
class TParaList;

class TFrmSchoolPara final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmSchoolPara(QWidget *parent = nullptr);
    ~TFrmSchoolPara() override;
    // The school chosen, or its details while they are shown.
    QString ShownRecord() const override;

    // ==== organisation and school parameters ====================================================

    void ShowSchoolPara(QObject *sender);
    void FormCreate();

    // ==== window and schools ====================================================================

    void cmbSchoolsChange();
    void btnSchoolParaClick();
    void TabControl1Change();
    void btnSave_SchoolClick();
    void ListSchoolsItemClick(QListWidgetItem *item);
    void edtSchoolNameExit();
    void cmbUnitChange();
    void btnDeleteSchoolClick();
    // The list view of a parameter list by its object name.
    QListWidget *ParaList(const QString &name) const;
    int CurrentPage() const;

    QString PickedSchoolID;
    QString ParaSchoolID;
    QStringList SchoolIDs;
    bool SchoolEditEntered = false;
    bool SchoolNameChanged = false;
    bool DetailsEntered = false;
    bool DetailsChanged = false;

    TClosePopupCombo *cmbSchools = nullptr;
    QFrame *plLeft_School = nullptr;
    QToolButton *btnSchoolPara = nullptr, *btnSchoolPara2 = nullptr, *btnSchoolPara3 = nullptr,
                *btnSchoolPara4 = nullptr, *btnSchoolPara5 = nullptr, *btnSchoolPara6 = nullptr;
    QStackedWidget *TabControl1 = nullptr;
    QWidget *tabSchoolPara1 = nullptr, *tabSchoolPara2 = nullptr, *tabSchoolPara3 = nullptr, *tabSchoolPara4 = nullptr,
            *tabSchoolPara5 = nullptr, *tabSchoolPara6 = nullptr;
    QFrame *plAddSchool = nullptr, *plEditSchool = nullptr;
    QLineEdit *edtSchoolName_Add = nullptr, *edtSchoolName = nullptr;
    TClosePopupCombo *cmbSchoolType = nullptr, *cmbUnit_Add = nullptr, *cmbUnit = nullptr;
    QPushButton *btnSave_School = nullptr, *btnDeleteSchool = nullptr;
    TParaList *ListSchoolsPanel = nullptr;
    QListWidget *ListSchools = nullptr;

    // ==== parameter lists =======================================================================

    // Loads one parameter list of the chosen school; nothing while no school is chosen.
    void LoadSchoolParaLists(QListWidget *view, int paraType, const QString &filter);
    void cmbTestTypeChange();
    void cmbTeam_OutlineChange();
    void HorzScrollBox1Resize();
    void cmbTeam_CoachGroupDblClick();
    void ListCoachGroupDblClick();

    TClosePopupCombo *cmbTeam_Base = nullptr, *cmbGrade_Base = nullptr, *cmbGrade = nullptr, *cmbTestType = nullptr;
    TClosePopupCombo *cmbTeam_CoachGroup = nullptr, *cmbTeam_TrainingGroup = nullptr, *cmbTeam_Outline = nullptr,
                     *cmbTeam_Test = nullptr, *cmbTrainingGroup = nullptr;
    QScrollArea *HorzScrollBox1 = nullptr;
    QWidget *plInfo2 = nullptr;
    QFrame *Panel14 = nullptr, *Panel11 = nullptr;

    // ==== adds ==================================================================================

    // Every add button runs its member of one table; the seven stage buttons share one member.
    void btnAddClick(QPushButton *button);
    void btnAddGrade1Click(QPushButton *stageButton);

    QPushButton *btnAddSport = nullptr, *btnAddGrade = nullptr, *btnAddClass = nullptr;
    QPushButton *btnAddGrades[7] = {}; // btnAddGrade0 .. btnAddGrade6, by stage code
    QPushButton *btnAddQuality = nullptr, *btnAddFromCounty = nullptr, *btnAddSubUnit = nullptr;
    QPushButton *btnAddCoachGroup = nullptr, *btnAddTrainingGroup = nullptr;
    QPushButton *btnAddTest = nullptr, *btnAddOutline = nullptr, *btnAddCourse = nullptr;
    QPushButton *btnAddDeptment = nullptr, *btnAddAward = nullptr;
    QLineEdit *edtClassName = nullptr, *edtQuality = nullptr, *edtFromCounty = nullptr, *edtSubUnit = nullptr;
    QLineEdit *edtCoachGroup = nullptr, *edtTrainingGroup = nullptr;
    QLineEdit *edtName_Test = nullptr, *edtUnit_Test = nullptr, *edtName_Outline = nullptr,
              *edtUnit_Outline = nullptr, *edtCourse = nullptr;
    QLineEdit *edtName_Dept = nullptr, *edtLeader_Dept = nullptr, *edtTele_Dept = nullptr,
              *edtAwardContent = nullptr, *edtAwardOrg = nullptr;
    DateEdit *edtAwardDate = nullptr;

    // ==== deletes and extractions ===============================================================

    // The "删除" button of a row of one of the thirteen lists.
    void ListButtonClick(QListWidget *list, QListWidgetItem *item);
    void Panel14DblClick();
    void Panel11DblClick();
    void cmbTeam_TestChange();

    // ==== details ===============================================================================

    QLineEdit *edtSchoolName_Details = nullptr;
    QLineEdit *DetailEdit(const QString &name) const;
    QCheckBox *BaseBox(const QString &name) const;

private:
    void buildWindow();
    void buildListPages();
    void connectWindow();
    void connectAdds();
    void connectEdits();
    void showPage(QWidget *page);
    void loadDetails();
    // A detail's caption on the page, by its column; the stored value shown again in its control.
    static QString DetailCaption(const QString &key);
    void showStoredDetail(QWidget *control, const QString &key);
    void extract(const char *panel);
    QString testFilter() const;
    QString outlineFilter() const;

    // A failed read shows its message once per page load, not once per list.
    ListReads readFailures;

    bool detailsLoading = false;
    // The school whose details the detail fields show.
    QString detailsSchoolID;
    // The shown school's details as its row holds them, by column.
    QHash<QString, QString> detailsStored;
    // Details whose last write may be in: what the row holds of them is not known.
    QSet<QString> detailsUnknown;
    TParaBinder *detailsBinder = nullptr;
    QHash<QString, TParaList *> paraLists;
    QHash<QString, QLineEdit *> detailEdits;
    QHash<QString, QCheckBox *> baseBoxes;
};
