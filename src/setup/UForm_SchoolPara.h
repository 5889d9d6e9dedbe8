#pragma once
// The sports-school parameter window: the organisation's schools on the first page, and for the
// school chosen at the top (a school user's own) its parameter lists and details page by page.

#include "WorkForm.h"

#include <QHash>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TClosePopupCombo;
class TParaList;

class TFrmSchoolPara final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmSchoolPara(QWidget *parent = nullptr);

    // ==== organisation and school parameters ====================================================

    void ShowSchoolPara(QObject *sender);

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

    TClosePopupCombo *cmbTeam_Base = nullptr, *cmbGrade_Base = nullptr, *cmbGrade = nullptr, *cmbTestType = nullptr;
    TClosePopupCombo *cmbTeam_CoachGroup = nullptr, *cmbTeam_TrainingGroup = nullptr, *cmbTeam_Outline = nullptr,
                     *cmbTeam_Test = nullptr, *cmbTrainingGroup = nullptr;

    // ==== details ===============================================================================

    QLineEdit *edtSchoolName_Details = nullptr;
    QLineEdit *DetailEdit(const QString &name) const;
    QCheckBox *BaseBox(const QString &name) const;

private:
    void buildWindow();
    void buildListPages();
    void connectWindow();
    void showPage(QWidget *page);
    void loadDetails();
    QHash<QString, TParaList *> paraLists;
    QHash<QString, QLineEdit *> detailEdits;
    QHash<QString, QCheckBox *> baseBoxes;
};
