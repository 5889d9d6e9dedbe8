#pragma once
// The athlete window's record tabs: the athlete's sports levels, training resume and family,
// each a list of the stored records above an entry panel for a new one.

#include "Json.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteRecordTabs final : public QObject
{
    Q_OBJECT

public:
    // Makes the three tabs' button rows and lists in the window's pages; the level tab's back
    // button is the window's, the other two tabs make their own.
    TAthleteRecordTabs(TAthletePageLink &page, QWidget *tabLevel, QPushButton *levelBack, QWidget *tabFamily,
                       QWidget *tabResume, QObject *parent);
    // Makes the entry panels and binds the handlers.
    void BuildTabs();

    void LoadLevelList(const QString &athleteID);
    void LoadResumeList(const QString &athleteID);
    void LoadFamilyList(const QString &athleteID);
    // What the three record tabs' loaders differ in.
    struct RecordTab
    {
        QString interfaceName;
        const QStringList &rowKeys;
        QListWidget *list;
        QWidget *entry;
        QPushButton *save, *add;
        QLabel *title;
        QString caption;
        // What a save of the entry is called in its words.
        QString act;
    };
    RecordTab LevelTab();
    RecordTab ResumeTab();
    RecordTab FamilyTab();
    void LoadRecordTab(const RecordTab &tab, const QString &athleteID);
    // Sends a tab's entry; once stored, the save button goes grey and the list reloads.
    void SaveRecordTab(const RecordTab &tab, const QString &interfaceName, const Json &body);
    void btnAdd_LevelClick();
    void btnAdd_ResumeClick();
    void btnAdd_FamilyClick();
    void btnSave_LevelClick();
    void btnSave_ResumeClick();
    void btnSave_FamilyClick();
    void cmbLevelsChange();
    void edtLevel_EventExit();
    void edtResume_EventExit();
    void edtFamily_NameExit();
    void cmbFamilyTypeChange();
    // The approval status a saved level is sent with: 9 from the record's level item, 0 from the
    // request menu's.
    int LevelRecordMode = 0;

    QFrame *plLevelButtons = nullptr, *plResumeButtons = nullptr, *plFamilyButtons = nullptr, *plLevelEntry = nullptr,
           *plResumeEntry = nullptr, *plFamilyEntry = nullptr;
    QListWidget *ListLevel = nullptr, *ListResume = nullptr, *ListFamily = nullptr;
    QComboBox *cmbLevels = nullptr, *cmbFamilyType = nullptr, *edtLevel_Rank = nullptr;
    QLabel *lbTitle_Level = nullptr, *lbTitle_Resume = nullptr, *lbTitle_Family = nullptr;
    QLineEdit *edtLevel_Event = nullptr, *edtLevel_Date = nullptr, *edtLevel_Game = nullptr, *edtLevel_Result = nullptr,
              *edtLevel_Org = nullptr, *edtLevel_Remark = nullptr, *edtResume_Startdate = nullptr,
              *edtResume_Enddate = nullptr, *edtResume_Event = nullptr, *edtResume_Unit = nullptr,
              *edtResume_Place = nullptr, *edtResume_Coach = nullptr, *edtResume_Result = nullptr,
              *edtResume_Remark = nullptr, *edtAppellation = nullptr, *edtFamily_Name = nullptr,
              *edtFamily_Birthday = nullptr, *edtFamily_Unit = nullptr, *edtFamily_Tele = nullptr,
              *edtFamily_Duty = nullptr, *edtFamily_Height = nullptr, *edtFamily_Weight = nullptr,
              *edtFamily_Healthy = nullptr;
    QPushButton *btnAdd_Level = nullptr, *btnSave_Level = nullptr, *btnAdd_Resume = nullptr, *btnSave_Resume = nullptr,
                *btnAdd_Family = nullptr, *btnSave_Family = nullptr;

private:
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabLevel, *tabFamily, *tabResume;
};
