#pragma once
// The system-management window's competition setup: a game's tree of sports, age groups and
// events, the parameter panels of each level with their loaders and editors, the side panels
// (teams, pictures, ranking points, age limits, rule documents), and the writes that build the
// tree (new games and sports, groups, events, copies, deletions and bulk changes).

#include "GameParaTables.h"
#include "ParaPage.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TClosePopupCombo;
class TParaList;

class TParaGameSetup final : public QObject
{
    Q_OBJECT

public:
    // Builds the page into the window's games page; the game chooser and the new-game row are
    // the window's title bar's.
    TParaGameSetup(TParaPage &paraPage, QWidget *tabGames, const ParaGameBar &bar);
    // The window the page's long loops hold.
    TWorkForm &Window() const;

    // ==== what the window's shell asks of the page ==============================================

    // Makes the game at the same index of GameIDList the current game.
    void cmbGamesChange();
    void PrepareGamesPage();
    // The page change: the sports to choose from and the organisation's games.
    void FillGameChoices();

    // The game worked on and the ids of the games offered, by index of the chooser.
    int CurrentGameID = 0;
    QStringList GameIDList;
    ParaOpenDialog OpenDialogXml;

    QTreeWidget *treeGameInfo = nullptr;
    QFrame *plGameInfo = nullptr, *plSportInfo = nullptr, *plGroupInfo = nullptr, *plEventInfo = nullptr;
    QFrame *plGroupAgeInfo = nullptr, *plDelegationInfo = nullptr, *plRankScore = nullptr;
    QPushButton *btnGroupAgeInfo = nullptr;
    TClosePopupCombo *cmbSportEnroll = nullptr;
    TParaList *listDelegations = nullptr;
    QMenu *pmSportFunc = nullptr;
    QMenu *pmRuleFunc = nullptr;
    QAction *mSportDelete = nullptr, *mSportToInfo = nullptr, *mSportEntryTime = nullptr, *mSportJudgeTime = nullptr,
            *mGroupDelete = nullptr, *mGroupDeleteEvent = nullptr, *mEventDelete = nullptr, *mEventScoreType = nullptr,
            *mEventLimited = nullptr, *mEventResultType = nullptr, *mEventLimitedSport = nullptr;

    // ==== the game tree, its parameter panels and their editors =================================

    // The chosen game (when one is) is loaded: tree, pictures, game panel, import hints.
    void cmbGamesClosePopup();
    // The tree click: collapse and expand, the level's panel, its ids, menu items and loader.
    void treeGameInfoClick();
    void treeGameInfoMouseEnter();
    void plGroupInfoEntryMouseEnter();
    // Rebuilds the tree (the items die with it) and selects the node worked on again.
    enum class TreeSelect { None, Sport, Group };
    void ReloadGameTree(TreeSelect select, bool clickSelected = false);

    void LoadGameInfo(int gameID);
    void LoadSportInfo(int gameID, const QString &sportID);
    void LoadGroupInfo(int gameID, const QString &sportID, const QString &groupID);
    void LoadEventInfo(int gameID, const QString &sportID, const QString &eventID);
    void LoadDelegationInfo(int gameID, const QString &delegationID);

    // A keyed control of the page by its object name.
    QWidget *GameParaControl(const QString &name) const;
    template <class W> W *GameParaWidget(const char *name) const
    {
        return qobject_cast<W *>(GameParaControl(QString::fromLatin1(name)));
    }

    QString CurrentGameName;
    QString CurrentSportID, CurrentSportEnroll, CurrentGroupID, CurrentGender, CurrentGroupName, CurrentEventID;
    QString CurrentDelegationID;
    QTreeWidgetItem *ClickedTreeItem = nullptr;
    QTreeWidgetItem *ExpandedTreeItem = nullptr;
    int GameTreeDepth = 0;
    int CurrentScoreTypeNo = 0;
    QStringList ScoreTypeNoList;

    // ==== teams, pictures, ranking points, age limits, rule documents ===========================
    // (begin: side panels)

    void buildGameSidePanels();
    // A control of the side panels (ranking points, age limits) by its object name.
    QWidget *SideControl(const QString &name) const;
    template <class W> W *SideWidget(const char *name) const
    {
        return qobject_cast<W *>(SideControl(QString::fromLatin1(name)));
    }

    void btnGoDelegationClick();
    void LoadDelegationList(QListWidget *view, int gameID);
    void listDelegationsItemClick(QListWidgetItem *item);
    void listDelegationsButtonClick(QListWidgetItem *item);
    void btnAddDelegationEnrollClick();
    void btnAllDelegationEnrollClick();
    void btnDelegationNewClick();
    QPushButton *btnGoDelegation = nullptr, *btnGoRankScore = nullptr;
    QPushButton *btnAddDelegationEnroll = nullptr, *btnAllDelegationEnroll = nullptr, *btnDelegationNew = nullptr;
    QLineEdit *edtDelegationNameNew = nullptr, *edtTeamName = nullptr;
    QProgressBar *pbAddDelegations = nullptr;

    void imgGameTitleDblClick(QLabel *sender);
    void imgSportLogoDblClick();
    void imgQRCodeDblClick();
    void imgQRCode2DblClick();

    void btnGoRankScoreClick();
    void btnAddScoreTypeClick();
    void treeScoreTypesClick();
    void btnSaveScoreTypeClick();
    void btnSaveScorePlaceClick();
    void btnDeleteScoreTypeClick();
    // The side loaders say whether the read succeeded.
    bool LoadScoreTypeInfo(int gameID, const QString &typeNo);
    void LoadScorePlaceInfo(int gameID, const QString &typeNo, const QString &place);
    // The change tracking of both panels' controls.
    void edtScoreTypeNameEnter();
    void edtScoreTypeNameValidating();
    void cmbTiedScoreTypeChange();
    void edtScoreValidating();
    void cmbMedalTypeChange();
    QTreeWidget *treeScoreTypes = nullptr;
    QFrame *plScoreTypeEntry = nullptr, *plScorePlace = nullptr;
    QLineEdit *edtScoreTypeNameNew = nullptr;
    QPushButton *btnAddScoreType = nullptr, *btnSaveScoreType = nullptr, *btnDeleteScoreType = nullptr,
                *btnSaveScorePlace = nullptr;
    int ScoreTypeTreeDepth = 0;
    // The type of the place row clicked last, which its save goes under.
    int ScorePlaceTypeNo = 0;
    // The ranking-point entries as last read: a save of the same values asks and sends nothing.
    QStringList ScoreTypeRead, ScorePlaceRead;

    void btnGroupAgeInfoClick();
    void treeGroupAgesClick();
    void btnGroupAgeNewClick();
    void btnGroupAgeDeleteClick();
    void btnGroupAgeNew_DClick();
    void btnGroupAgeDelete_DClick();
    void ClearGroupAgeEntry();
    void ClearGroupAgeDelegationEntry();
    bool LoadGroupAgeInfo(int gameID, const QString &sportID, const QString &groupID, const QString &startYear);
    bool LoadGroupAgeDelegationInfo(int gameID, const QString &sportID, const QString &delegationID,
                                    const QString &startYear);
    QTreeWidget *treeGroupAges = nullptr;
    QFrame *plGroupAgeEntry = nullptr, *plGroupAgeDelegation = nullptr;
    QCheckBox *chkGroupAge_NoEntry = nullptr;
    QPushButton *btnGroupAgeNew = nullptr, *btnGroupAgeDelete = nullptr, *btnGroupAgeNew_D = nullptr,
                *btnGroupAgeDelete_D = nullptr;
    QString CurrentAgeGroupID, CurrentAgeStartYear, CurrentDelegationAgeStartYear;
    int GroupAgeTreeDepth = 0;

    // Drag over either target: whether the first file is taken.
    bool dtRuleDocDragOver(const QStringList &files);
    void dtRuleDocDragDrop(const QStringList &files);
    void dtSportRuleDocDragDrop(const QStringList &files);
    // The five clear items, by the item's object name.
    void ClearRuleDocument(const QString &item);
    void mExportSportRuleXmlClick();
    void mImportmSportRuleXmlClick();
    QLabel *dtRuleDoc = nullptr, *dtSportRuleDoc = nullptr;

    void buildTeamPanel();
    void buildRankScorePanel();
    void buildGroupAgePanel();
    void buildDocumentTargets();
    void hookPictures();
    // Fills side controls from a loader's reply, each by its Hint.
    void fillSideControls(const JsonPtr &rows, const QList<QWidget *> &controls);
    QList<QWidget *> sidePanelControls(const char *table) const;
    // One write of a side panel: the pass refreshed, the body built with it, the message on failure.
    bool sendSideWrite(const QString &interfaceName, const std::function<Json(const QString &pass)> &body);
    QHash<QString, QWidget *> sideControls;
    // (end: side panels)

    QFrame *plSportInfoEntry = nullptr, *plDisableEntry = nullptr, *plGroupInfoEntry = nullptr;
    QFrame *plDelegationInfoEntry = nullptr, *plAddDelegationEnroll = nullptr, *plAddDelegation = nullptr;
    TClosePopupCombo *cmbDelegationEnroll = nullptr;
    QLabel *imgGameTitle = nullptr, *imgEmblem = nullptr, *imgMascot = nullptr, *imgSportLogo = nullptr;
    QLabel *imgQRCode = nullptr, *imgQRCode2 = nullptr;
    QPlainTextEdit *edtGroups = nullptr, *edtEvents = nullptr;
    QFrame *plNewSport = nullptr;
    QLineEdit *edtSportNameNew = nullptr;
    QFrame *plGroupNew = nullptr;
    QCheckBox *chkMale = nullptr, *chkFemale = nullptr, *chkMix = nullptr;
    QLabel *lbEntriesLimited = nullptr;
    QMenu *pmSportRuleFunc = nullptr;
    QAction *mRuleDelete = nullptr, *mNoticeDelete = nullptr, *mGuideDelete = nullptr;
    QAction *mSportRuleDelete = nullptr, *mSportNoticeDelete = nullptr;
    QAction *mExportSportRuleXml = nullptr, *mClearEntryTime = nullptr, *mImportmSportRuleXml = nullptr;

    // ==== building the tree (new games and sports, groups, events, copies, deletions) ===========

    void btnNewGameClick();
    void cmbSportEnrollClosePopup();
    void btnImportGroupClick();
    void btnGroupNewClick();
    void edtGroupsDblClick();
    void btnEventImportClick();
    void btnAllRoundImportClick();
    void btnEventNewClick();
    void edtEventsDblClick();
    void btnCopySportClick();
    void plSportInfoEntryDblClick();
    void plGroupInfoEntryDblClick();
    void plEventInfoDblClick();
    void mSportDeleteClick();
    void mGroupDeleteClick();
    void mEventDeleteClick();
    void mGroupDeleteEventClick();
    void mSportEntryTimeClick();
    void mSportJudgeTimeClick();
    void mClearEntryTimeClick();
    void mEventScoreTypeClick();
    void mEventLimitedClick();
    void mEventResultTypeClick();
    void mEventLimitedSportClick();
    void mSportToInfoClick();
    void btnSendMsgClick();
    // Makes this block's controls and joins them to their handlers.
    void buildGameWrites();

    // The year a new game is created in; tests fix the clock.
    std::function<QDate()> LocalToday;

    QFrame *Panel12 = nullptr;
    QLineEdit *edtSport_Year = nullptr, *edtSport_Type = nullptr, *edtSport_Name = nullptr;
    QPushButton *btnCopySport = nullptr;
    QPushButton *btnImportGroup = nullptr;
    QLineEdit *edtGroupNewName = nullptr, *edtGroupLimitedAthletes = nullptr, *edtGroupNewStartYear = nullptr,
              *edtGroupNewEndYear = nullptr, *edtGroupLimitedEvents = nullptr;
    QPushButton *btnGroupNew = nullptr;
    QPushButton *btnEventImport = nullptr, *btnAllRoundImport = nullptr;
    QCheckBox *chkAutoClearEvents = nullptr;
    QFrame *plEventNew = nullptr;
    QLineEdit *edtNewEventName = nullptr, *edtNewEventLimited = nullptr;
    QPushButton *btnEventNew = nullptr;
    QFrame *plMsg = nullptr;
    QLineEdit *edtMsg = nullptr;
    QPushButton *btnSendMsg = nullptr;
    // How far a loop over lines, genders or copies is.
    QProgressBar *pbGameWrites = nullptr;

private:
    TParaPage &paraPage;
    QWidget *tabGames = nullptr;
    TClosePopupCombo *cmbGames = nullptr;
    QFrame *plNewGame = nullptr;
    QPushButton *btnNewGame = nullptr;
    QLineEdit *edtNewGameName = nullptr;
    QComboBox *edtNewGame_Sport = nullptr;

    void buildGamesPage();
    void buildGameParaPanels();
    void bindGameParaEditors();
    QFrame *gameParaPanel(GamePara::Panel panel) const;
    // The loaders' common steps: the request (the panel stays disabled while it fails) and the
    // reply's rows; then the fill of keyed controls by kind.
    JsonPtr readGamePara(const QString &functitle, int gameID, const GamePara::Keys &ids, QFrame *panel);
    void fillGamePara(const JsonPtr &rows, std::initializer_list<GamePara::Panel> panels);
    void fillGameParaControl(const GamePara::Control &control, const JsonPtr &rows);
    void setGameParaEnabled(const char *name, bool enabled);
    PostOutcome postGamePara(const QString &editor, ParaValue &value);
    void followGamePara(const QString &editor, QWidget *control, bool sent);
    void showTreeLevel(int level);
    void showAtTop(QFrame *panel);
    void offerTreeItems(int level);
    QHash<QString, QWidget *> gameParaControls;
};
