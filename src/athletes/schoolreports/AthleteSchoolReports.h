#pragma once
// A sports school's printouts from the athlete window: the result certificate, the yearly totals,
// coach lists and rosters from the coach tree, plan and national-team summaries, result classes,
// the level record, the listed athletes and the line-up.

#include <QDate>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class TAthletePageLink;

class TAthleteSchoolReports final : public QObject
{
    Q_OBJECT

public:
    TAthleteSchoolReports(TAthletePageLink &page, QObject *parent);
    // The school statistics menu, made with the window's report menus; its entries come with the
    // school library's queries.
    void BuildMenus();
    // Binds the printouts to their menu items and the menus' popup handlers.
    void BindSchoolReports();
    void mAthleteGameResultClick();
    void mLevelTotal_ThisClick();
    void mResultTotal_ThisClick();
    void mLevelTotal_LastClick();
    void mResultTotal_LastClick();
    void mResultBook_ThisClick();
    void mResultBook_LastClick();
    void mCoachTotalClick();
    void mCoachTotal_GroupClick();
    void mAthleteTotal_CoachClick();
    void pmReport_School_CoachPopup();
    // The rosters of status 1 to 5, of the chosen group or of the whole school.
    void PrintRoster(int status, bool groupRoster);
    void mTotalTraining_OutClick();
    void mTotalGame_OutClick();
    void mTotal_TrainingFromClick();
    void mAthleteTotal_TrainingClick();
    void mGameResultClassCurClick();
    void mGameResultClassAllClick();
    void MenuItem52Click();
    void MenuItem54Click();
    void mList_GameTrainingClick();
    void pmReport_TrainingPopup();
    void pmReport_SchoolPopup();
    // The local clock of the certificate's date line.
    std::function<QDate()> LocalToday = [] { return QDate::currentDate(); };
    QMenu *PopupMenu1 = nullptr;
    QAction *mGameResultClassCur = nullptr, *mGameResultClassLast = nullptr, *mGameResultClassAll = nullptr;

private:
    void PrintYearlyTotal(int kind, bool lastYear);
    void PrintPlanSummary(int planType);

    TAthletePageLink &Page;
};
