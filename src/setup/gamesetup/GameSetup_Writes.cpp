// The competition-setup page building its tree: the controls of the new game, sport, group and
// event, and their handlers (new games and sports, age groups and events from text lines or one
// at a time, and the read-back of what the service holds).
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "FieldGrid.h"
#include "FlowLayout.h"
#include "GameWriteBusy.h"
#include "GameWriteSql.h"
#include "ParaLayout.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace ParaLayout;

namespace {

constexpr int YesAnswer = 6;

// The image of the add buttons in the window's image list.
constexpr int AddImage = 4;

QBoxLayout *ColumnOf(QWidget *content)
{
    return static_cast<QBoxLayout *>(content->layout());
}

// Puts a widget into the column of the content that holds anchor, right after anchor.
void PlaceAfter(QWidget *anchor, QWidget *w)
{
    QBoxLayout *column = ColumnOf(anchor->parentWidget());
    column->insertWidget(column->indexOf(anchor) + 1, w);
}

QString GameOf(const TParaGameSetup &page)
{
    return QString::number(page.CurrentGameID);
}

// Appends lines to a memo as its own lines: a final line break of the memo starts no empty line.
void AppendLines(QPlainTextEdit *memo, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    memo->setPlainText((GameWrite::MemoLines(memo->toPlainText()) + lines).join(u'\n'));
}

} // namespace

GameWrite::Node NodeOfPage(const TParaGameSetup &page)
{
    GameWrite::Node node;
    node.gameID = page.CurrentGameID;
    node.sportID = page.CurrentSportID;
    node.sportEnroll = page.CurrentSportEnroll;
    node.groupID = page.CurrentGroupID;
    node.gender = page.CurrentGender;
    node.groupName = page.CurrentGroupName;
    node.eventID = page.CurrentEventID;
    return node;
}

void TParaGameSetup::buildGameWrites()
{
    LocalToday = [] { return QDate::currentDate(); };

    // The bar of long loops sits below the tree.
    auto *page = static_cast<QBoxLayout *>(tabGames->layout());
    const int treeAt = page->indexOf(treeGameInfo);
    page->removeWidget(treeGameInfo);
    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(treeGameInfo, 1);
    pbGameWrites = Make<QProgressBar>(tabGames, "pbGameWrites");
    pbGameWrites->setFixedWidth(treeGameInfo->width());
    pbGameWrites->hide();
    treeColumn->addWidget(pbGameWrites);
    page->insertLayout(treeAt, treeColumn);

    // The game panel: sports copied from other games, and the message command.
    QWidget *game = plNewSport->parentWidget();
    Panel12 = Panel(game, "Panel12");
    FieldGrid *copyRow = PanelFields(Panel12);
    edtSport_Year = Edit(Panel12, "edtSport_Year");
    edtSport_Type = Edit(Panel12, "edtSport_Type");
    edtSport_Name = Edit(Panel12, "edtSport_Name");
    btnCopySport = MakeButton(Panel12, "btnCopySport", QStringLiteral("复制类似项目"));
    copyRow->AddField(Caption(Panel12, QStringLiteral("赛事年份"), edtSport_Year), edtSport_Year);
    copyRow->AddField(Caption(Panel12, QStringLiteral("赛事类别"), edtSport_Type), edtSport_Type);
    copyRow->AddField(Caption(Panel12, QStringLiteral("复制项目"), edtSport_Name), edtSport_Name);
    copyRow->AddField(nullptr, btnCopySport);
    PlaceAfter(plNewSport, Panel12);
    QGridLayout *msgRow = nullptr;
    plMsg = Panel(game, "plMsg", QStringLiteral("智能消息操作"), &msgRow);
    edtMsg = Edit(plMsg, "edtMsg");
    btnSendMsg = MakeButton(plMsg, "btnSendMsg", QStringLiteral("发送消息"));
    msgRow->addWidget(edtMsg, 0, 0);
    msgRow->addWidget(btnSendMsg, 0, 1);
    msgRow->setColumnStretch(0, 1);
    PlaceAfter(Panel12, plMsg);

    // The sport panel: the import of its age groups, and a new group of the chosen genders.
    QWidget *sport = edtGroups->parentWidget();
    btnImportGroup = MakeButton(sport, "btnImportGroup", QStringLiteral("智能导入年龄组设置"));
    PlaceAfter(edtGroups, btnImportGroup);
    ColumnOf(plGroupNew->parentWidget())->removeWidget(plGroupNew);
    plGroupNew->setParent(sport);
    PlaceAfter(btnImportGroup, plGroupNew);
    // The genders stay on their own row; the group's fields follow in as many columns as fit.
    auto *groupRows = new FieldGrid;
    static_cast<QBoxLayout *>(plGroupNew->layout())->addLayout(groupRows);
    edtGroupNewName = Edit(plGroupNew, "edtGroupNewName");
    edtGroupLimitedAthletes = Edit(plGroupNew, "edtGroupLimitedAthletes");
    edtGroupNewStartYear = Edit(plGroupNew, "edtGroupNewStartYear");
    edtGroupNewEndYear = Edit(plGroupNew, "edtGroupNewEndYear");
    edtGroupLimitedEvents = Edit(plGroupNew, "edtGroupLimitedEvents");
    btnGroupNew = MakeButton(plGroupNew, "btnGroupNew", QStringLiteral("添加设定的年龄组"));
    for (const auto &[caption, edit] :
         {std::pair{"年龄组名称", edtGroupNewName}, std::pair{"限报人数", edtGroupLimitedAthletes},
          std::pair{"起始出生年份", edtGroupNewStartYear}, std::pair{"截止出生年份", edtGroupNewEndYear},
          std::pair{"限报项数", edtGroupLimitedEvents}})
        groupRows->AddField(Caption(plGroupNew, QString::fromUtf8(caption), edit), edit);
    groupRows->AddField(nullptr, btnGroupNew);

    // The group panel: the import of its events and all-round events, and a new event.
    QWidget *group = edtEvents->parentWidget();
    auto *importRow = new QWidget(group);
    auto *importLine = new FlowLayout(importRow, 6);
    importLine->setContentsMargins(0, 0, 0, 0);
    chkAutoClearEvents = MakeCheck(importRow, "chkAutoClearEvents", QStringLiteral("导入时自动清除原有小项"));
    btnEventImport = MakeButton(importRow, "btnEventImport", QStringLiteral("批量设置比赛小项"));
    btnAllRoundImport = MakeButton(importRow, "btnAllRoundImport", QStringLiteral("导入全能项目设置"));
    importLine->addWidget(chkAutoClearEvents);
    importLine->addWidget(btnEventImport);
    importLine->addWidget(btnAllRoundImport);
    PlaceAfter(edtEvents, importRow);
    plEventNew = Panel(group, "plEventNew");
    FieldGrid *eventRows = PanelFields(plEventNew);
    edtNewEventName = Edit(plEventNew, "edtNewEventName");
    edtNewEventLimited = Edit(plEventNew, "edtNewEventLimited");
    btnEventNew = MakeButton(plEventNew, "btnEventNew", QStringLiteral("添加新小项"));
    eventRows->AddField(Caption(plEventNew, QStringLiteral("新小项名称"), edtNewEventName), edtNewEventName);
    eventRows->AddField(Caption(plEventNew, QStringLiteral("每单位限报数：人/艇/对/队"), edtNewEventLimited),
                        edtNewEventLimited);
    eventRows->AddField(nullptr, btnEventNew);
    PlaceAfter(importRow, plEventNew);

    if (TDM *dm = DM())
        for (QPushButton *button : {btnCopySport, btnImportGroup, btnGroupNew, btnEventImport})
            if (AddImage < dm->ImageList1.size())
                button->setIcon(dm->ImageList1.at(AddImage));

    connect(btnNewGame, &QPushButton::clicked, this, [this] { btnNewGameClick(); });
    connect(cmbSportEnroll, &TClosePopupCombo::PopupClosed, this, [this] { cmbSportEnrollClosePopup(); });
    connect(btnImportGroup, &QPushButton::clicked, this, [this] { btnImportGroupClick(); });
    connect(btnGroupNew, &QPushButton::clicked, this, [this] { btnGroupNewClick(); });
    connect(btnEventImport, &QPushButton::clicked, this, [this] { btnEventImportClick(); });
    connect(btnAllRoundImport, &QPushButton::clicked, this, [this] { btnAllRoundImportClick(); });
    connect(btnEventNew, &QPushButton::clicked, this, [this] { btnEventNewClick(); });
    connect(btnCopySport, &QPushButton::clicked, this, [this] { btnCopySportClick(); });
    connect(btnSendMsg, &QPushButton::clicked, this, [this] { btnSendMsgClick(); });
    // A memo takes its double clicks on its viewport; a panel gets those its fields leave.
    const std::pair<QWidget *, void (TParaGameSetup::*)()> doubleClicks[] = {
        {edtGroups->viewport(), &TParaGameSetup::edtGroupsDblClick},
        {edtEvents->viewport(), &TParaGameSetup::edtEventsDblClick},
        {plSportInfoEntry, &TParaGameSetup::plSportInfoEntryDblClick},
        {plGroupInfoEntry, &TParaGameSetup::plGroupInfoEntryDblClick},
        {plEventInfo, &TParaGameSetup::plEventInfoDblClick}};
    for (const auto &[watched, handler] : doubleClicks)
        new EventWatcher(watched, {QEvent::MouseButtonDblClick}, this, [this, handler = handler](QEvent *) {
            // The handler may ask a question; the double click is over by then.
            QMetaObject::invokeMethod(this, handler, Qt::QueuedConnection);
        });
    const std::pair<QAction *, void (TParaGameSetup::*)()> items[] = {
        {mSportDelete, &TParaGameSetup::mSportDeleteClick},
        {mGroupDelete, &TParaGameSetup::mGroupDeleteClick},
        {mEventDelete, &TParaGameSetup::mEventDeleteClick},
        {mGroupDeleteEvent, &TParaGameSetup::mGroupDeleteEventClick},
        {mSportEntryTime, &TParaGameSetup::mSportEntryTimeClick},
        {mSportJudgeTime, &TParaGameSetup::mSportJudgeTimeClick},
        {mClearEntryTime, &TParaGameSetup::mClearEntryTimeClick},
        {mEventScoreType, &TParaGameSetup::mEventScoreTypeClick},
        {mEventLimited, &TParaGameSetup::mEventLimitedClick},
        {mEventResultType, &TParaGameSetup::mEventResultTypeClick},
        {mEventLimitedSport, &TParaGameSetup::mEventLimitedSportClick},
        {mSportToInfo, &TParaGameSetup::mSportToInfoClick}};
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
}

// ---- new game and new sport -----------------------------------------------------------------

void TParaGameSetup::btnNewGameClick()
{
    TDM *dm = DM();
    const QString name = TrimText(edtNewGameName->text());
    if (!dm || name.isEmpty())
        return;
    const JsonPtr org = dm->QueryRows(GameWrite::OrgTypeFields, GameWrite::OrgTypeSql(dm->OrgID));
    if (!org || org->empty())
        return;
    const int orgType = TDM::ReadArrayInt(org, 0, QStringLiteral("OrgType"));
    dm->GetFunctionPass();
    const Json body = GameWrite::NewGameBody(dm->OrgID, LocalToday().toString(QStringLiteral("yyyy")), name, orgType,
                                             TrimText(edtNewGame_Sport->currentText()), dm->FunctionPass);
    const JsonPtr reply = dm->CallInterface(GameWrite::CreateGameInterface, UrlPath({dm->OrgID, dm->StaffID}), body);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("新建赛事")));
        return;
    }
    int gameID = 0;
    // A game id that is no whole number would show no game: the page keeps the one it shows.
    if (!TryParseInt(dm->ReadRowText(reply, 0, QStringLiteral("gameid")), gameID)) {
        dm->ShowMessage(QStringLiteral("无效的接口返回值！"));
        return;
    }
    CurrentGameID = gameID;
    CurrentGameName = dm->ReadRowText(reply, 0, QStringLiteral("gamename"));
    // Nothing below the new game is chosen: ids of the game shown before must not travel with it.
    for (QString *id :
         {&CurrentSportID, &CurrentGroupID, &CurrentEventID, &CurrentSportEnroll, &CurrentGender, &CurrentGroupName})
        id->clear();
    GameTreeDepth = 0;
    ReloadGameTree(TreeSelect::None);
    const QString game = GameOf(*this);
    for (QLabel *image : {imgGameTitle, imgEmblem, imgMascot})
        dm->LoadGameLogo(dm->OrgID, game, image->property("PhotoType").toInt(), image);
    for (QFrame *panel : {plSportInfo, plGroupInfo, plGroupAgeInfo, plEventInfo, plDelegationInfo, plRankScore})
        panel->hide();
    plGameInfo->show();
    LoadGameInfo(CurrentGameID);
    edtNewGame_Sport->setCurrentIndex(-1);
    edtNewGame_Sport->clearEditText();
    edtNewGameName->clear();
    paraPage.GameChanged(CurrentGameID);
}

void TParaGameSetup::cmbSportEnrollClosePopup()
{
    TDM *dm = DM();
    if (!dm || cmbSportEnroll->currentIndex() < 0)
        return;
    const QString sportEnroll = cmbSportEnroll->currentText();
    if (dm->ConfirmYesNo(GameWrite::NewSportQuestion(sportEnroll)) != YesAnswer)
        return;
    const JsonPtr org = dm->QueryRows(GameWrite::OrgTypeFields, GameWrite::OrgTypeSql(dm->OrgID));
    if (!org || org->empty())
        return;
    const int orgType = TDM::ReadArrayInt(org, 0, QStringLiteral("OrgType"));
    const JsonPtr gameRow = dm->QueryRows(GameWrite::GameRowFields, GameWrite::GameRowSql(dm->OrgID, CurrentGameID));
    if (!gameRow || gameRow->empty())
        return;
    const GameWrite::GameRow game{TDM::ReadArrayText(gameRow, 0, QStringLiteral("GameName")),
                                  TDM::ReadArrayText(gameRow, 0, QStringLiteral("EnrollYear")),
                                  TDM::ReadArrayText(gameRow, 0, QStringLiteral("GameCode"))};
    dm->GetFunctionPass();
    const Json body = GameWrite::NewSportBody(dm->OrgID, sportEnroll, TrimText(edtSportNameNew->text()), game, orgType,
                                              dm->FunctionPass);
    const JsonPtr reply = dm->CallInterface(GameWrite::CreateGameInterface, UrlPath({dm->OrgID, dm->StaffID}), body);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("新建大项")));
        return;
    }
    const QString newSportID = dm->ReadRowText(reply, 0, QStringLiteral("sportid"));
    GameTreeDepth = 0;
    ReloadGameTree(TreeSelect::None);
    ExpandedTreeItem = TDM::SelectGameSportItem(treeGameInfo, GameOf(*this), newSportID);
    CurrentSportID.clear();
    CurrentGroupID.clear();
    CurrentEventID.clear();
    treeGameInfoClick();
    edtSportNameNew->clear();
    cmbSportEnroll->setCurrentIndex(-1);
}

// ---- age groups -----------------------------------------------------------------------------

void TParaGameSetup::btnImportGroupClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentSportID.isEmpty())
        return;
    if (dm->ConfirmYesNo(QStringLiteral(
            "继续操作将导入左侧的年龄组设置！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的导入？")) != YesAnswer)
        return;
    const QStringList lines = GameWrite::MemoLines(edtGroups->toPlainText());
    if (lines.isEmpty()) {
        dm->ShowMessage(QStringLiteral("没有输入要导入的信息！"));
        return;
    }
    dm->GetFunctionPass();
    const GameWrite::Node node = NodeOfPage(*this);
    bool interrupted = false;
    {
        GameWritesBusy busy(*this, lines.size());
        TPageRun &run = busy.Run();
        QList<int> rows;
        for (int i = 0; i < lines.size(); ++i)
            if (GameWrite::SendsGroupLine(lines.at(i)))
                rows << i + 1;
        run.ExpectRows(rows);
        for (int i = 0; i < lines.size() && busy.Next(i); ++i) {
            const QString &line = lines.at(i);
            const int item = run.Tally().IndexOfRow(i + 1);
            if (item < 0)
                continue;
            const bool sent =
                dm->CallInterface(GameWrite::CreateGroupInterface, UrlPath({dm->OrgID, dm->StaffID}),
                                  GameWrite::GroupImportBody(dm->OrgID, node, line, dm->FunctionPass)) != nullptr;
            sent ? run.Tally().Went(item) : run.Tally().Failed(item);
            if (sent || !busy.Live())
                continue;
            const QString question = GameWrite::StopQuestion(
                line, dm->FailedOrUnknown(QStringLiteral("添加年龄组数据"), QStringLiteral("添加年龄组数据失败！")),
                dm->GetLastMessage());
            if (dm->ConfirmYesNo(question) == YesAnswer) {
                run.ChooseStop();
                break;
            }
        }
        interrupted = busy.Interrupted();
    }
    // A page closed or left meanwhile is not filled again.
    if (!interrupted)
        ReloadGameTree(TreeSelect::Sport, true);
}

void TParaGameSetup::btnGroupNewClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID < 1 || CurrentSportID.isEmpty())
        return;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将导入左侧的年龄组设置！\r\r是否真的导入？")) != YesAnswer)
        return;
    const std::pair<QCheckBox *, QString> genders[] = {
        {chkMale, QStringLiteral("男子")}, {chkFemale, QStringLiteral("女子")}, {chkMix, QStringLiteral("混合")}};
    QList<QCheckBox *> ticked;
    for (const auto &[box, word] : genders)
        if (box->isChecked())
            ticked << box;
    if (ticked.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请至少勾选一个年龄组性别！"));
        return;
    }
    const GameWrite::GroupAdd add{TrimText(edtGroupNewName->text()), TrimText(edtGroupNewStartYear->text()),
                                  TrimText(edtGroupNewEndYear->text()), TrimText(edtGroupLimitedAthletes->text()),
                                  TrimText(edtGroupLimitedEvents->text())};
    if (add.startYear.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先输入起始出生年份！"));
        return;
    }
    dm->GetFunctionPass();
    const GameWrite::Node node = NodeOfPage(*this);
    bool interrupted = false;
    QList<QCheckBox *> went;
    {
        GameWritesBusy busy(*this, int(ticked.size()));
        TPageRun &run = busy.Run();
        // One group per ticked gender, named by it: the line says which went in.
        QStringList names;
        for (const auto &[box, word] : genders)
            if (box->isChecked())
                names << word + add.groupName;
        run.SetWords({QStringLiteral("添加"), QStringLiteral("个年龄组"), true, QString()});
        run.ExpectNames(names);
        int done = 0;
        for (const auto &[box, word] : genders) {
            if (!box->isChecked())
                continue;
            const int item = done;
            if (!busy.Next(done++))
                break;
            const bool sent =
                dm->CallInterface(GameWrite::CreateGroupInterface, UrlPath({run.OrgID(), run.StaffID()}),
                                  GameWrite::GroupAddBody(run.OrgID(), node, word, add, dm->FunctionPass)) != nullptr;
            if (sent)
                went << box;
            sent ? run.Tally().Went(item) : run.Tally().Failed(item);
            // A failure is told only on the page that asked.
            if (!sent && busy.Live())
                dm->ShowMessage(dm->FailureText(QStringLiteral("添加年龄组")));
        }
        interrupted = busy.Interrupted();
    }
    if (interrupted)
        return;
    ReloadGameTree(TreeSelect::Sport, true);
    // A gender that went in is done. One that did not stays ticked beside the typed values (the
    // sport's panel read again unticks all three): the form holds what is still to be added, and a
    // retry sends only that.
    for (const auto &[box, word] : genders)
        box->setChecked(ticked.contains(box) && !went.contains(box));
}

void TParaGameSetup::edtGroupsDblClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentSportID.isEmpty())
        return;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将读取该项目年龄组设置，并自动添加到该列表后面！\r\r是否继续？")) !=
        YesAnswer)
        return;
    const JsonPtr rows =
        dm->QueryRows(GameWrite::GroupReadBackFields, GameWrite::GroupReadBackSql(dm->OrgID, NodeOfPage(*this)));
    if (!rows)
        return;
    QStringList lines;
    for (int i = 0; i < int(rows->size()); ++i)
        lines << GameWrite::GroupReadBackLine(rows, i);
    AppendLines(edtGroups, lines);
}

// ---- events ---------------------------------------------------------------------------------

namespace {

bool EventGuardHolds(const TParaGameSetup &page)
{
    return page.CurrentGameID >= 1 && !page.CurrentSportID.isEmpty() && !page.CurrentGroupID.isEmpty();
}

// Both imports: the question, the box unticked (the event import first clears the group's
// events when it is ticked and something will be sent), the lines sent, the group reloaded.
void ImportEvents(TParaGameSetup &page, bool allRound)
{
    TDM *dm = DM();
    if (!dm || !EventGuardHolds(page))
        return;
    if (dm->ConfirmYesNo(
            QStringLiteral("继续操作将导入左侧的比赛小项！\r\r导入操作可能删除或修改原有小项设置，请谨慎操作！\r\r"
                           "是否真的导入？")) != YesAnswer)
        return;
    dm->GetFunctionPass();
    const GameWrite::Node node = NodeOfPage(page);
    const QStringList lines = GameWrite::MemoLines(page.edtEvents->toPlainText());
    const int headers = GameWrite::LeadingHeaderLines(lines);
    QStringList sent;
    QList<int> sentRows;
    for (int i = headers; i < lines.size(); ++i)
        if (GameWrite::SendsEventLine(lines.at(i))) {
            sent << lines.at(i);
            sentRows << i + 1;
        }
    const bool clear = page.chkAutoClearEvents->isChecked() && !allRound;
    page.chkAutoClearEvents->setChecked(false);
    // Only a clear that did happen may be followed by the new events, or they would add to the
    // old ones; with nothing to send the old events stay.
    const bool cleared = clear && !sent.isEmpty();
    if (cleared && dm->ExecSql(GameWrite::ClearEventsSql(dm->OrgID, node)) < 0) {
        if (!dm->LastAnswerLost()) {
            dm->ShowMessage(dm->FailureText(QStringLiteral("清除该组别原有小项")));
            return;
        }
        // The clear went out and its answer did not come back: the old events may be gone. Said as
        // unknown, nothing imported on top, and the group shown as the service now holds it.
        dm->ShowMessage(QStringLiteral("清除该组别原有小项的结果未知（可能已清除），未导入小项。\r") +
                        dm->GetLastMessage());
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Group, true);
        return;
    }
    if (headers >= lines.size()) {
        dm->ShowMessage(QStringLiteral("没有输入要导入的信息！"));
        return;
    }
    const QString &interfaceName = allRound ? GameWrite::CreateAllRoundInterface : GameWrite::CreateEventInterface;
    const QString act = allRound ? QStringLiteral("添加全能小项数据") : QStringLiteral("添加小项数据");
    const QString failure = act + QStringLiteral("失败！");
    bool interrupted = false;
    {
        GameWritesBusy busy(page, sent.size());
        TPageRun &run = busy.Run();
        if (cleared) {
            // The group's old events are gone whatever the run does now: a stop leaves the group
            // with only the lines that went in, and the close and the line say so.
            run.SetLead(QStringLiteral("已清除该组别原有小项，"));
            run.SetCloseQuestion(QStringLiteral("正在导入比赛小项，该组别原有小项已清除。\r\r"
                                                "停止后该组别只有已导入的小项，原有小项不会恢复。\r\r"
                                                "是否在当前行完成后停止并关闭？"));
        }
        run.ExpectRows(sentRows);
        for (int i = 0; i < sent.size() && busy.Next(i); ++i) {
            const QString &line = sent.at(i);
            const Json body = allRound ? GameWrite::AllRoundBody(dm->OrgID, node, line, dm->FunctionPass)
                                       : GameWrite::EventImportBody(dm->OrgID, node, line, dm->FunctionPass);
            const bool done = dm->CallInterface(interfaceName, UrlPath({dm->OrgID, dm->StaffID}), body) != nullptr;
            done ? run.Tally().Went(i) : run.Tally().Failed(i);
            if (done || !busy.Live())
                continue;
            if (dm->ConfirmYesNo(GameWrite::StopQuestion(line, dm->FailedOrUnknown(act, failure),
                                                         dm->GetLastMessage())) == YesAnswer) {
                run.ChooseStop();
                break;
            }
        }
        interrupted = busy.Interrupted();
    }
    // A page closed or left meanwhile is not filled again.
    if (!interrupted)
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Group, true);
}

} // namespace

void TParaGameSetup::btnEventImportClick()
{
    ImportEvents(*this, false);
}

void TParaGameSetup::btnAllRoundImportClick()
{
    ImportEvents(*this, true);
}

void TParaGameSetup::btnEventNewClick()
{
    TDM *dm = DM();
    if (!dm || !EventGuardHolds(*this))
        return;
    const QString name = TrimText(edtNewEventName->text());
    if (name.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先输入小项名称！"));
        return;
    }
    const QString limitText = TrimText(edtNewEventLimited->text());
    int limited = 0;
    if (!limitText.isEmpty() && !TryParseInt(limitText, limited)) {
        dm->ShowMessage(QStringLiteral("每单位限报数必须是整数！"));
        return;
    }
    dm->GetFunctionPass();
    if (!dm->CallInterface(GameWrite::CreateEventInterface, UrlPath({dm->OrgID, dm->StaffID}),
                           GameWrite::EventAddBody(dm->OrgID, NodeOfPage(*this), name, limited, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加小项")));
        return;
    }
    ReloadGameTree(TreeSelect::Group, true);
}

void TParaGameSetup::edtEventsDblClick()
{
    TDM *dm = DM();
    if (!dm || !EventGuardHolds(*this))
        return;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将读取该组别的小项设置，并自动添加到该列表后面！\r\r是否继续？")) !=
        YesAnswer)
        return;
    const JsonPtr rows =
        dm->QueryRows(GameWrite::EventReadBackFields, GameWrite::EventReadBackSql(dm->OrgID, NodeOfPage(*this)));
    if (!rows)
        return;
    // All rows are of one sport; the first boat sport's row decides for the rest.
    bool boat = false;
    QStringList lines;
    for (int i = 0; i < int(rows->size()); ++i) {
        boat = boat || GameWrite::IsBoatSport(TDM::ReadArrayText(rows, i, QStringLiteral("SportEnroll")));
        lines << GameWrite::EventReadBackLine(rows, i, boat);
    }
    AppendLines(edtEvents, lines);
}
