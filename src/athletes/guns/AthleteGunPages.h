#pragma once
// The athlete window's gun pages: the gun registry with a gun's holders, the athlete's guns in
// the gun-holding athletes' mode, and the gun and ammunition purchase plans.

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class QScrollArea;
class QWidget;
class ListItemDelegate;
class TAthletePageLink;
class TDM;

class TAthleteGunPages final : public QObject
{
    Q_OBJECT

public:
    // Builds both pages' widgets into the window's two gun pages.
    TAthleteGunPages(TAthletePageLink &page, QWidget *tabGuns, QWidget *tabGunBuyPlan, QObject *parent);
    // The plan list's row menu, made with the window's other menus.
    void BuildMenus();
    // Binds the handlers once the record page and the window's menus stand.
    void BindHandlers();

    // ==== the registry, a gun's holders, an athlete's guns ====
    // Empties the entry panel, inside a fill of it.
    void ClearGunEntry();
    // False when the user kept the typed entry (the page's question): nothing changed, and the
    // caller stops.
    [[nodiscard]] bool LoadGunList();
    [[nodiscard]] bool ShowGunInfo(const QString &gunID);
    void LoadGunHolders(const QString &gunID);
    void LoadAthleteGuns(const QString &athleteID);
    void btnAddGunClick();
    void btnSaveGunClick();
    void btnDeleteGunClick();
    void btnAddGun_AthleteClick();
    void cmbAthlete_GunsChange();
    void cmbUnit_GunExit();
    void edtGunID_GunValidate();
    void mGunCancelClick();
    // The row menus open at the point the row's button reports; nullptr when none opens.
    QMenu *ListGun_AthletesButtonClick(QListWidgetItem *item, const QPoint &menuPos);
    QMenu *ListBuyPlanButtonClick(QListWidgetItem *item, const QPoint &menuPos);

    // ==== purchase plans ====
    // The plan line's entry emptied, inside a fill of it; the lists, false as above.
    void ClearBuyPlanEntry();
    [[nodiscard]] bool LoadBuyPlanSummary();
    [[nodiscard]] bool LoadBuyPlanList(const QString &year, const QString &unit);
    void btnAddBuyPlanClick();
    void btnSaveBuyPlanClick();
    void ListBuyPlanClick(QListWidgetItem *item);
    void edtButPlan_MadeinExit();
    void cmbBuyPlan_GunTypeChange();
    void mDeleteBuyPlanClick();

    QString CurrentGunID;
    int CurrentBuyPlanID = -1;
    // The year and unit whose plan lines are listed ("<year>|<unit>"), empty when none are.
    QString ListedPlanGroup;
    QScrollArea *sbGuns = nullptr, *sbGunBuyPlan = nullptr;
    QFrame *plGunInfo = nullptr, *plGunList = nullptr, *plBuyPlanInfo = nullptr, *plBuyPLanList = nullptr,
           *plFunc_Gun_Athletes = nullptr;
    QLineEdit *edtGunID_Gun = nullptr, *edtBrand_Gun = nullptr, *edtModel_Gun = nullptr, *edtPrice_Gun = nullptr,
              *edtBuyDate_Gun = nullptr, *edtEquipDate = nullptr, *edtScrapDate = nullptr, *edtLicenceNo = nullptr,
              *edtLicenceDate = nullptr, *edtRemark_Gun = nullptr, *edtBuyPlan_Brand = nullptr,
              *edtBuyPlan_Model = nullptr, *edtBuyPlan_Producer = nullptr, *edtBuyPlan_Counts = nullptr,
              *edtBuyPlan_Price = nullptr, *edtBuyPlan_Remark = nullptr;
    QComboBox *cmbUnit_Gun = nullptr, *cmbGameType_Gun = nullptr, *cmbMadein_Gun = nullptr, *cmbGun_Athletes = nullptr,
              *cmbUnit_ByuPlan = nullptr, *cmbBuyPlan_GunType = nullptr, *edtButPlan_Madein = nullptr;
    // lbBuyPlanHint: what keeps the plan's save button grey.
    QLabel *lbPlanUnit = nullptr, *lbBuyPlanHint = nullptr;
    QPushButton *btnSaveGun = nullptr, *btnAddGun = nullptr, *btnDeleteGun = nullptr, *btnAddGun_Athlete = nullptr,
                *btnSaveBuyPlan = nullptr, *btnAddBuyPlan = nullptr;
    QListWidget *ListGun_Athletes = nullptr, *ListBuyPlan = nullptr;
    ListItemDelegate *ListGun_AthletesLook = nullptr, *ListBuyPlanLook = nullptr;
    QMenu *pmDeleteBuyPlan = nullptr;
    QAction *mDeleteBuyPlan = nullptr;

private:
    void buildGunPages(QWidget *tabGuns, QWidget *tabGunBuyPlan);
    void fillHoldings(QListWidget *list, const QString &sql);
    // Ending holdings and deleting plan lines are the declaring unit's, with the page editable: a
    // row shows its button only where it acts.
    bool DeclaringUnitEdits() const;
    void showPlanUnit();
    // The registry's and the plans' entries into the window's entries, and the plan lines' list
    // following the line shown.
    void holdEntries();
    // The user's choice of a plan line, through the window's gate.
    void ListBuyPlanChosen(QListWidgetItem *item);
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabGuns, *tabGunBuyPlan;
};
