#pragma once
// The athlete window's report button and its printouts: registration papers, the shown athlete's
// registration and school records, lists of the listed athletes, the declaration summaries, and
// the test and outline templates and records of the listed or chosen athletes.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QMenu;
class QPushButton;
class TAthletePageLink;
class TDM;

class TAthleteReports final : public QObject
{
    Q_OBJECT

public:
    TAthleteReports(TAthletePageLink &page, QObject *parent);
    // The report button's training-school menu, made where the window makes its own menus; its
    // items come with the others' (BuildMenus).
    void MakeTrainingMenu();
    // The report button's menus (the school menu is the window's: the record adds to it) and the
    // test and outline pages' menus.
    void BuildMenus();
    // Creates the test and outline pages' report buttons and binds the report items.
    void BuildReports();
    // Each drops its menu at its button and returns it.
    QMenu *btnReportClick();
    QMenu *btnReport_TestClick();
    QMenu *btnReport_OutlineClick();
    void mAthleteInfoClick();
    void mAthleteInfo_SchoolClick();
    void mAthleteInfo_School_ApproveClick();
    void mAthleteLogClick();
    void mAthleteEntryClick();
    void mAthleteResultClick();
    void mAthleteListClick();
    void mDeclareList_NewClick();
    void mDeclareList_ConfirmClick();
    void btnQueryTotalClick();
    void mAthlete_TestClick();
    void mAthlete_CultureClick();
    void mAthlete_GameListClick();
    void mAthlete_OutlineClick();
    void mAthlete_LevelClick();
    void mSelectAthlete_OutlineClick();
    void mReport_Test_TemplateClick();
    void mResport_Outline_TemplateClick();
    void mReport_TestClick();
    void mResport_OutlineClick();
    // Ends the print selection: the list leaves its check marks and looks as it normally does.
    void EndPrintSelection();
    QPushButton *btnReport_Test = nullptr, *btnReport_Outline = nullptr;
    QMenu *pmReport = nullptr, *pmReport_Training = nullptr, *pmReport_Gun = nullptr, *pmReport_Test = nullptr,
          *pmReport_Outline = nullptr;

private:
    struct ReportPeriod
    {
        bool inPeriod = false;
        QString year;
    };
    struct PrintAthletes
    {
        QStringList ids;
        bool fromSelection = false;
    };
    QMenu *popupAtButton(QMenu *menu, QPushButton *button);
    std::optional<ReportPeriod> reportPeriod();
    QStringList listedAthleteIDs() const;
    void printDeclareSummary(const QString &titleText, int kind, int code);
    // The athletes of a test or outline printout; checked ones are unchecked as they are taken.
    PrintAthletes printAthletes();
    QString templateFilter();
    std::optional<QString> recordFilter();
    TDM &dm() const;

    TAthletePageLink &Page;
};
