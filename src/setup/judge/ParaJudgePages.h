#pragma once
// The system-management window's judge pages: the organisation's judge posts with their points
// per game class, and the judge-assignment games, edited field by field and copied in bulk from
// the registration system's games.

#include "ParaPage.h"

#include <QHash>
#include <QObject>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;
class TClosePopupCombo;
class TParaList;

class TParaJudgePages final : public QObject
{
    Q_OBJECT

public:
    // Builds both pages' contents into the window's two judge pages and their buttons.
    TParaJudgePages(TParaPage &page, QWidget *tabJudgeDuty, QToolButton *btnJudgeDuty, QWidget *tabJudgeGames,
                    QToolButton *btnJudgeGames);

    void btnJudgeDutyClick();
    void btnJudgeGamesClick();
    // The page change: the sports and game classes of the judge page shown (duty: the posts page).
    void FillChoices(bool duty);

    // ==== judge posts ===========================================================================

    void LoadJudgeDutyList(QListWidget *view);
    void LoadDutyScoreList(const QString &sportName, const QString &dutyID, QListWidget *view);
    void ListDutysItemClick(QListWidgetItem *item);
    void btnAddDutyClick();
    void ListDutysButtonClick(QListWidgetItem *item);
    void btnDutyScoreClick();
    void ListDutyScoresButtonClick(QListWidgetItem *item);

    TParaList *ListDutys = nullptr;
    TParaList *ListDutyScores = nullptr;
    TClosePopupCombo *cmbSports_Duty = nullptr;
    TClosePopupCombo *cmbDutyGameClass = nullptr;
    QFrame *plDutyInfo = nullptr, *plDutyScoreInfo = nullptr;
    QLineEdit *edtDutyName = nullptr, *edtDutyScore = nullptr;
    QPushButton *btnAddDuty = nullptr, *btnDutyScore = nullptr;
    QLabel *lbDutySelected = nullptr;

    // ==== judge-assignment games ================================================================

    void LoadJudgeGameList(QListWidget *view);
    void LoadJudgeGameInfo(const QString &orgID, const QString &gameID);
    void ListJudgeGamesItemClick(QListWidgetItem *item);
    void ListJudgeGamesButtonClick(QListWidgetItem *item);
    void btnAddJudgeGameClick();
    void btnCopyFromGameClick();
    // The information panel's editor of a field key ("GameName", "EntryMode", ...).
    QWidget *JudgeGameEditor(const QString &key) const;

    TParaList *ListJudgeGames = nullptr;
    TClosePopupCombo *cmbSports_Judge = nullptr;
    TClosePopupCombo *cmbJudgeGameClass = nullptr;
    QFrame *plAddJudgeGame = nullptr, *plJudgeGameInfo = nullptr;
    QLineEdit *edtGameName_Judge = nullptr;
    QPushButton *btnAddJudgeGame = nullptr;
    QLabel *lbJudgeNameSelected = nullptr;
    QLineEdit *edtJudgeGameID = nullptr;
    TClosePopupCombo *cmbEntryMode = nullptr;
    QLineEdit *edtGame_Year = nullptr, *edtGame_Type = nullptr, *edtGame_Sport = nullptr;
    QPushButton *btnCopyFromGame = nullptr;
    QProgressBar *pbImportToJudge = nullptr;

private:
    void buildJudgePages(QWidget *tabJudgeDuty, QWidget *tabJudgeGames);
    bool staffSportsLimited(bool mayBeLimited);
    PostOutcome postJudgeGameField(ParaValue &value);

    TParaPage &page;
    QToolButton *btnJudgeDuty = nullptr;
    QToolButton *btnJudgeGames = nullptr;
    QHash<QString, QWidget *> judgeGameEditors;
};
