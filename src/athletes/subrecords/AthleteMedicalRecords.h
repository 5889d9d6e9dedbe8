#pragma once
// The athlete window's medical file: the athlete's medical records by date, each with six
// sections stored on their own, and their printouts.

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteMedicalRecords final : public QObject
{
    Q_OBJECT

public:
    // Makes the page's date field, add button, list and section memos in the window's medical
    // page, after its back button.
    TAthleteMedicalRecords(TAthletePageLink &page, QWidget *tabMedical, QObject *parent);
    // The medical file's print menu, made with the window's report menus.
    void BuildReportMenu();
    // Lays the page out and binds its handlers once the window's report menus stand.
    void BuildPage();

    void LoadMedicalList(const QString &athleteID);
    void btnAddMedicalClick();
    void ListMedicalItemClick(QListWidgetItem *item);
    // The row's delete button: the window's delete menu at the point given; nullptr when the
    // user may not delete.
    QMenu *ListMedicalButtonClick(const QPoint &menuPos);
    void SaveMedicalSection(int slot);
    QMenu *btnReportMedicalClick();
    void mMedical_CurClick();
    void PrintMedicalRecords(int yearsBack); // -1 all, 0 this year, 1 two years

    QString MedicalOrgID, MedicalSchoolID, MedicalAthleteID, MedicalDate;
    bool MedicalRecordSelected = false;

    QLineEdit *edtMedicalDate = nullptr;
    QPushButton *btnAddMedical = nullptr, *btnReportMedical = nullptr;
    QListWidget *ListMedical = nullptr;
    QPlainTextEdit *edtDescribed = nullptr, *edtChecked = nullptr, *edtSpecial = nullptr, *edtPhysiological = nullptr,
                   *edtDiagnose = nullptr, *edtAdviced = nullptr;
    QLabel *lbMedical = nullptr;
    std::array<QPushButton *, 6> MedicalSaveButtons{};
    std::array<QPlainTextEdit *, 6> MedicalMemos{};
    QMenu *pmReport_Medical = nullptr;
    QAction *mMedical_Cur = nullptr, *mMedical_Year = nullptr, *mMedical_Year2 = nullptr, *mMedical_All = nullptr;

private:
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabMedical;
};
