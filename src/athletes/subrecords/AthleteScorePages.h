#pragma once
// The athlete window's score pages: school culture courses, annual-games culture tests, physical
// tests and outline exams, each a list of the athlete's stored scores above an import of pasted
// score tables.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteScorePages final : public QObject
{
    Q_OBJECT

public:
    // Makes the four pages' button rows, item boxes and lists below the back buttons the window
    // made for them.
    TAthleteScorePages(TAthletePageLink &page, QWidget *tabCultureResult_Enroll, QPushButton *gamesBack,
                       QWidget *tabCultrueResult, QPushButton *coursesBack, QWidget *tabTestResult,
                       QPushButton *testsBack, QWidget *tabOutlineResult, QPushButton *outlinesBack, QObject *parent);
    // Finds the item boxes by name and hides them, as the window's creation does.
    void FindItemBoxes();
    // Makes the paste editors and binds the handlers.
    void BuildPages();

    // Culture courses, annual-games culture, physical tests, outline exams.
    void LoadCultureResultList(const QString &athleteID);
    void btnAddTitleClick();
    void btnAddCultureResultClick();
    void LoadGamesCultureResultList(const QString &athleteID);
    void btnAddTitle_EnrollClick();
    void btnAddCulture_EnrollClick();
    void LoadTestResultList(const QString &athleteID);
    void cmbTestTypesChange();
    void btnAddTestTitleClick();
    void btnAddTestResultClick();
    void LoadOutlineResultList(const QString &athleteID);
    void cmbOutlineTypesChange();
    // The outline exams' types of the shown athlete's sport (the only one chosen), and the
    // culture tests' games of the opening's game (the first chosen), as a page switch fills them.
    void LoadOutlineTypes();
    void LoadCultureGames(int gameID);
    void btnAddOutlineTitleClick();
    void btnAddOutlineClick();
    // A pasted run of test ("1") or outline ("2") results; true when it ran to its end.
    bool RunTestPaste(const QStringList &lines, const QString &kind, const QString &date, const QString &typeNo,
                      bool slashToken);

    // The organisation's courses (captions and score fields), the culture games offered, and
    // the test and outline types' numbers, in the order of their pickers.
    QStringList CourseNames, CourseFieldNames, CultureGameIDs, TestTypeNos, OutlineTypeNos;
    std::array<QCheckBox *, 30> CourseChecks{};
    std::array<QCheckBox *, 30> TestItemChecks{};
    std::array<QCheckBox *, 30> OutlineItemChecks{};
    // Unticks and hides the test and outline item boxes; a sport's types show them again.
    void HideItemBoxes();

    QPushButton *btnAddCulture_Enroll = nullptr, *btnAddCultureResult = nullptr, *btnAddTestResult = nullptr,
                *btnAddOutline = nullptr;
    QFrame *plTestResult_Buttons = nullptr, *plCultureButtons = nullptr, *plOutlineButtons = nullptr;
    QLabel *lbCutureResult = nullptr;
    QListWidget *ListCulture = nullptr, *ListCulture_Enroll = nullptr, *ListOutlineReuslt = nullptr,
                *ListTestResult = nullptr;
    QComboBox *cmbTestTypes = nullptr, *cmbOutlineTypes = nullptr, *cmbGames = nullptr, *cmbResultTerm = nullptr;

    QLabel *lbCulture_Enroll = nullptr, *lbLineNo = nullptr, *lbTestResult = nullptr, *lbOutlineResult = nullptr;
    QCheckBox *chkChinese = nullptr, *chkMaths = nullptr, *chkEnglish = nullptr, *chkChineseM = nullptr,
              *chkMathsM = nullptr, *chkEnglishM = nullptr;
    QPlainTextEdit *edtCulture = nullptr, *edtCulture_Enroll = nullptr, *edtTestResult = nullptr,
                   *edtOutlineResult = nullptr;
    QComboBox *cmbResultYear = nullptr;
    QLineEdit *edtTestDate = nullptr, *edtOutlineDate = nullptr;
    QPushButton *btnAddTitle = nullptr, *btnAddTitle_Enroll = nullptr, *btnAddTestTitle = nullptr,
                *btnAddOutlineTitle = nullptr;

private:
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabCultureResult_Enroll, *tabCultrueResult, *tabTestResult, *tabOutlineResult;
};
