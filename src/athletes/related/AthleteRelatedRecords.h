#pragma once
// The record panel's related-records button ("关联资料") with its two menus, the page switches
// they lead to, the enrolment module's fitness window, the way back to the record page, and the
// record lists' shared delete menu: which list it acts on, where it opens, whose delete it runs.

#include <QObject>

#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class ListItemDelegate;
class TAthletePageLink;

class TAthleteRelatedRecords final : public QObject
{
    Q_OBJECT

public:
    // infoEntry: the record's function bar button that opens the menus.
    TAthleteRelatedRecords(TAthletePageLink &page, QPushButton *infoEntry, QObject *parent);

    // Makes the two related-records menus (among the window's menus) and the delete menu (among
    // the record panel's menus).
    void buildInfoEntryMenus();
    void BuildDeleteMenu();
    // Binds the button, the menus' items, every "返回资料界面" button and the delete item.
    void BindSubRecordHandlers();

    QMenu *btnInfoEntryClick();
    void pmInfoEntry_SchoolPopup();
    void pmInfoEntry_EnrollPopup();
    void offerImport(QAction *item);
    void mInfo_FitnessClick(QObject *sender);
    void btnToEntryClick();

    // The page switches of the related-records menus.
    void mInfo_ResultTestClick(QObject *sender);
    void mInfo_ResultLevelClick(QObject *sender);
    void mInfo_ResultCultureClick(QObject *sender);
    void mInfo_CultureClick(QObject *sender);
    void mInfo_AthleteLevelClick(QObject *sender);
    void mRequest_AthleteLevelClick(QObject *sender);
    void mInfo_AthleteResumeClick(QObject *sender);
    void mInfo_AthleteFamilyClick(QObject *sender);
    void mInfo_AthleteMedicalClick(QObject *sender);

    // The record lists' delete menu: the list's tag is set on focus, double click and row
    // button; the menu opens at the row (the pointer, or where the delegate reports).
    void BindRecordListHandlers(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops);
    // pmDeleteList as a record list's own popup menu, for the row under the pointer; chooseTag
    // names the list's delete before the menu opens.
    void BindDeleteListPopup(QListWidget *list, std::function<void()> chooseTag);
    QMenu *RecordListButtonClick(int tag, const QPoint &menuPos);
    QMenu *RecordListDblClick(QListWidget *list, int tag);
    void ListResultMouseMove(double x, double y);
    void mDeleteListItemClick();
    // The delete of the sub-record lists' rows (tags 1, 2 and 4 to 9).
    void DeleteSubRecordRow(int tag);
    int DeleteListTag = 0;

    QMenu *pmInfoEntry_School = nullptr, *pmInfoEntry_Enroll = nullptr, *pmDeleteList = nullptr;
    QAction *mInfo_ResultTest = nullptr, *mInfo_ResultLevel = nullptr, *mInfo_ResultCulture = nullptr,
            *mInfo_ResultGame = nullptr, *mInfo_AthleteLevel = nullptr, *mRequest_AthleteLevel = nullptr,
            *mInfo_AthleteResume = nullptr, *mInfo_AthleteFamily = nullptr, *mInfo_AthleteMedical = nullptr,
            *MenuItem28 = nullptr, *mAthleteFitness_School = nullptr, *mBreaker_Info_1 = nullptr,
            *mAthleteImport = nullptr, *mInfo_Fitness = nullptr, *mInfo_Culture = nullptr, *MenuItem30 = nullptr,
            *mAthleteImport2 = nullptr, *mDeleteListItem = nullptr;

private:
    // Shows the page of a sub-record list and loads the list for the shown athlete.
    void showRecordList(int tag);

    TAthletePageLink &Page;
    QPushButton *btnInfoEntry;
};
