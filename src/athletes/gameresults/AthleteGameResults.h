#pragma once
// The athlete window's game-result page: the athlete's results (or, in game-result mode, a
// game's), results pasted into a memo or typed into the entry fields, the coaches of a listed
// result and the registration system's results found by the ID number.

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
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ListItemDelegate;
class TAthletePageLink;
class TDM;

class TAthleteGameResults final : public QObject
{
    Q_OBJECT

public:
    // Makes the page's widgets in the window's page.
    TAthleteGameResults(TAthletePageLink &page, QWidget *tabGameResult, QObject *parent);
    // Binds the page's handlers; the result list's delete is bound by the window.
    void BindGameResultHandlers();

    // Shows the page, prepared once per opening, with the shown athlete's results.
    void mInfo_ResultGameClick(QObject *sender);
    // The shown athlete's game results (nothing without one).
    void RefreshGameResults();
    void RefreshGameResults(const QString &athleteID);
    // Lists the results anew; false when the page's typed entry is kept (the window's gate asked).
    bool LoadGameResultList(const QString &athleteID, const QString &extraCondition);
    void btnToEntry_ResultClick();
    void btnToImport_GameResultClick();
    void ClearGameResultEntry();
    void ListResultItemClick(QListWidgetItem *item);
    // The user's choice of a listed result, through the window's gate.
    void ListResultChosen(QListWidgetItem *item);
    // Pasted results: free-form lines, or by the columns the boxes name.
    void btnAddResultClick();
    void ImportGameResults();
    void chkGameSportChange(QCheckBox *box);
    void ListResultDblClick();
    // The athlete line of the list's double click, into the shown page's memo or field.
    void ListAthletesDblClick();
    // Coaches of a listed result, and the registration system's results by ID number.
    void edtResultCoachEnter();
    void edtResultCoachChange();
    void btnSaveCoachClick();
    void btnReadResultByIDClick();
    // One result typed into the entry fields; the game class follows the game name.
    void btnAdd_GameResultClick();
    void btnSave_GameResultClick();
    void edtResult_GameName1Enter();
    void edtResult_GameName1Change();
    void edtResult_GameName1Exit();
    void edtResult_AthleteNameDblClick();
    void edtResult_GameNameChange();
    void edtResult_GameNameExit();
    // The page is shown and its entry holds a typed result its save has not sent.
    bool EntryEdited() const;
    // The entry into the window's entries; BindGameResultHandlers calls it.
    void HoldEntry();
    // The typed result goes: the entry as the listing leaves it, no result chosen.
    void EndEntry();
    // The delete menu's item on a listed result: delete it, or link or unlink a found one.
    void DeleteGameResultRow();

    QPushButton *btnToEntry = nullptr, *btnReadResultByID = nullptr, *btnAddResult = nullptr,
                *btnToEntry_Result = nullptr, *btnSaveCoach = nullptr;
    QLabel *lbGameResult = nullptr;
    QComboBox *cmbSport_GameResult = nullptr;
    QFrame *plResultEntry = nullptr, *plGameResultEntry = nullptr, *plGameResultInfo = nullptr,
           *plGameResultButtons = nullptr, *plResultQuery = nullptr, *plResultCoach = nullptr;
    QComboBox *cmbGameClass = nullptr, *edtResult_GameName = nullptr, *cmbResult_GameClass = nullptr,
              *cmbResult_GameRank = nullptr, *cmbResult_GameRecord = nullptr;
    QLineEdit *edtGameName = nullptr, *edtGameAddr = nullptr, *edtGameDate = nullptr, *edtResult_AthleteName = nullptr,
              *edtResult_GameAddr = nullptr, *edtResult_GameGroup = nullptr, *edtResult_GameEvent = nullptr,
              *edtResult_GameDate = nullptr, *edtResult_GameResult = nullptr, *edtResult_Remark = nullptr,
              *edtResult_GameName1 = nullptr;
    QPlainTextEdit *edtResults = nullptr, *edtResultCoach = nullptr;
    QCheckBox *chkGameSport = nullptr, *chkGameName = nullptr, *chkGameAddress = nullptr, *chkGameType = nullptr,
              *chkGameYear = nullptr, *chkGameDate = nullptr, *chkGameAthlete = nullptr, *chkGameGender = nullptr,
              *chkGameGroup = nullptr, *chkGameEvent = nullptr, *chkGameResult = nullptr, *chkGamePlace = nullptr,
              *chkGameCoach = nullptr, *chkGameRecord = nullptr, *chkGameRemark = nullptr;
    std::array<QCheckBox *, 6> SkipColumnBoxes{}; // CheckBox1 .. CheckBox6
    QPushButton *btnSave_GameResult = nullptr, *btnAdd_GameResult = nullptr, *btnToImport_GameResult = nullptr;
    QLabel *lbReadResultHint = nullptr;
    QListWidget *ListResult = nullptr;
    ListItemDelegate *ListResultLook = nullptr;
    // 0: ListResult holds the athlete's results; 1: results found by the ID number, to link.
    int GameResultListKind = 0;
    bool CoachMemoEntered = false;
    bool ResultTitleChosen = false;
    // The page is prepared once per opening; the paste's chosen columns.
    bool ResultTabPrepared = false;
    QStringList ResultColumns;
    // The listed result the entry shows (empty for none or a new one).
    QString ShownResultID;

private:
    void buildGameResultPage();
    void showPageTop();
    void bindResultEntryHandlers();
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabGameResult;
};
