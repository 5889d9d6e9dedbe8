// The judge pages: the organisation's judge posts with their points per game class, and the
// judge-assignment games, edited field by field and copied in bulk from the registration
// system's games.
#include "ParaJudgePages.h"

#include "DataModule.h"
#include "DialogService.h"
#include "JudgeRequests.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "PageBusy.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

using namespace ParaLayout;
using JudgeReq::FieldKind;

namespace {} // namespace

// ==== layout ====================================================================================

TParaJudgePages::TParaJudgePages(TParaPage &page, QWidget *tabJudgeDuty, QToolButton *btnJudgeDuty,
                                 QWidget *tabJudgeGames, QToolButton *btnJudgeGames)
    : QObject(&page.Form())
    , page(page)
    , btnJudgeDuty(btnJudgeDuty)
    , btnJudgeGames(btnJudgeGames)
{
    // The object is a child of the form and is destroyed with it. The handlers connected during
    // the build capture this and use the same object as their context, so Qt drops those
    // connections when it goes.
    buildJudgePages(tabJudgeDuty, tabJudgeGames);
}

// Lays out both tabs first and connects the handlers last, when the lists and buttons they need
// exist. The information panel is generated from GameFields, so its editors, their keys and the
// loader share one table.
void TParaJudgePages::buildJudgePages(QWidget *tabJudgeDuty, QWidget *tabJudgeGames)
{
    auto *duty = new QHBoxLayout(tabJudgeDuty);
    duty->setContentsMargins(0, 0, 0, 0);
    ListDutys = new TParaList(tabJudgeDuty, "ListDutys", true);
    ListDutyScores = new TParaList(tabJudgeDuty, "ListDutyScores", true);
    duty->addWidget(Headed(tabJudgeDuty, QStringLiteral("裁判岗位设置"), ListDutys), 1);
    duty->addWidget(Headed(tabJudgeDuty, QStringLiteral("岗位计分设置"), ListDutyScores), 1);
    auto *dutyPanels = new QVBoxLayout;
    duty->addLayout(dutyPanels, 1);
    // Reused as an output by the next Panel calls: after each one it points at the new panel's
    // grid, so the rows that follow belong to the panel made last. Moving a Row call past the next
    // Panel call would put it in the wrong panel.
    QGridLayout *grid = nullptr;
    plDutyInfo = Panel(tabJudgeDuty, "plDutyInfo", QString(), &grid);
    cmbSports_Duty = Combo(plDutyInfo, "cmbSports_Duty");
    edtDutyName = Edit(plDutyInfo, "edtDutyName");
    btnAddDuty = MakeButton(plDutyInfo, "btnAddDuty", QStringLiteral("添加新的裁判岗位"));
    Row(grid, 0, QStringLiteral("选择项目"), cmbSports_Duty);
    Row(grid, 1, QStringLiteral("岗位名称"), edtDutyName);
    grid->addWidget(btnAddDuty, 2, 1);
    dutyPanels->addWidget(plDutyInfo);
    plDutyScoreInfo = Panel(tabJudgeDuty, "plDutyScoreInfo", QString(), &grid);
    lbDutySelected = MakeLabel(plDutyScoreInfo, "lbDutySelected", QStringLiteral("当前岗位名称"));
    edtDutyScore = Edit(plDutyScoreInfo, "edtDutyScore", QStringLiteral("数字类型"), QStringLiteral("[0-9.]"), 6);
    cmbDutyGameClass = Combo(plDutyScoreInfo, "cmbDutyGameClass");
    btnDutyScore = MakeButton(plDutyScoreInfo, "btnDutyScore", QStringLiteral("添加新的岗位计分值"));
    grid->addWidget(lbDutySelected, 0, 0, 1, 2);
    Row(grid, 1, QStringLiteral("岗位计分值"), edtDutyScore);
    Row(grid, 2, QStringLiteral("赛事级别"), cmbDutyGameClass);
    grid->addWidget(btnDutyScore, 3, 1);
    dutyPanels->addWidget(plDutyScoreInfo);
    dutyPanels->addStretch(1);

    auto *games = new QHBoxLayout(tabJudgeGames);
    games->setContentsMargins(0, 0, 0, 0);
    ListJudgeGames = new TParaList(tabJudgeGames, "ListJudgeGames", true);
    games->addWidget(ListJudgeGames, 1);
    auto *gamePanels = new QVBoxLayout;
    games->addLayout(gamePanels, 1);
    plAddJudgeGame = Panel(tabJudgeGames, "plAddJudgeGame", QString(), &grid);
    cmbSports_Judge = Combo(plAddJudgeGame, "cmbSports_Judge");
    edtGameName_Judge = Edit(plAddJudgeGame, "edtGameName_Judge");
    cmbJudgeGameClass = Combo(plAddJudgeGame, "cmbJudgeGameClass");
    btnAddJudgeGame = MakeButton(plAddJudgeGame, "btnAddJudgeGame", QStringLiteral("添加新的执裁赛事"));
    Row(grid, 0, QStringLiteral("选择项目"), cmbSports_Judge);
    Row(grid, 1, QStringLiteral("赛事名称"), edtGameName_Judge);
    Row(grid, 2, QStringLiteral("赛事级别"), cmbJudgeGameClass);
    grid->addWidget(btnAddJudgeGame, 3, 1);
    gamePanels->addWidget(plAddJudgeGame);

    plJudgeGameInfo = Panel(tabJudgeGames, "plJudgeGameInfo", QString(), &grid);
    lbJudgeNameSelected = MakeLabel(plJudgeGameInfo, "lbJudgeNameSelected", QStringLiteral("当前赛事名称"));
    grid->addWidget(lbJudgeNameSelected, 0, 0, 1, 2);
    // Row 0 is taken by the name of the chosen game, which spans both columns.
    int row = 1;
    // One poster serves the bound editors; postJudgeGameField tells the fields apart by the key in
    // the value it is given, so no editor needs a handler of its own.
    const auto post = [this](ParaValue &value) { return postJudgeGameField(value); };
    for (const JudgeReq::GameField &field : JudgeReq::GameFields()) {
        QWidget *editor = nullptr;
        switch (field.kind) {
        case FieldKind::Text: {
            QLineEdit *edit = Edit(plJudgeGameInfo, field.control);
            page.EditBinder().BindEdit(edit, post);
            editor = edit;
            break;
        }
        case FieldKind::Date: {
            DateEdit *date = Date(plJudgeGameInfo, field.control);
            // Starts without a date, so the panel does not show one that belongs to no game.
            date->clear();
            page.EditBinder().BindDate(date, post);
            editor = date;
            break;
        }
        case FieldKind::EntryMode:
            // Kept in a member because the loader fills it by index, unlike the other editors,
            // which it fills as text.
            cmbEntryMode = Combo(plJudgeGameInfo, field.control, JudgeReq::EntryModes());
            page.EditBinder().BindCombo(cmbEntryMode, post);
            editor = cmbEntryMode;
            break;
        case FieldKind::Id:
            // This editor holds the id of the loaded game: postJudgeGameField reads it from here
            // to know which game to change. It is disabled and not bound, so the user cannot alter
            // it and it is not posted as a field.
            edtJudgeGameID = Edit(plJudgeGameInfo, field.control);
            edtJudgeGameID->setEnabled(false);
            editor = edtJudgeGameID;
            break;
        }
        // The same key serves as the control's hint and as its place in the map that
        // JudgeGameEditor searches, so a value read under a column name finds its editor.
        SetHint(editor, QString::fromLatin1(field.key));
        judgeGameEditors.insert(QString::fromLatin1(field.key), editor);
        // An empty label marks a field shown without a caption, as the game id is; it goes
        // straight into the editor column.
        if (*field.label)
            Row(grid, row, QString::fromUtf8(field.label), editor);
        else
            grid->addWidget(editor, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // Nothing to edit until a game is read.
    plJudgeGameInfo->setEnabled(false);
    gamePanels->addWidget(plJudgeGameInfo);

    // The copy panel sits below the information panel but not in it: an organisation without
    // games must be able to copy its first ones.
    QGridLayout *copyRows = nullptr;
    QFrame *copy = Panel(tabJudgeGames, "plCopyFromGame", QString(), &copyRows);
    edtGame_Year = Edit(copy, "edtGame_Year", QStringLiteral("4位数字年份"), QStringLiteral("[0-9]"), 4);
    edtGame_Type = Edit(copy, "edtGame_Type", QStringLiteral("锦标赛冠军赛等"));
    edtGame_Sport = Edit(copy, "edtGame_Sport", QStringLiteral("为空时导入全部项目"));
    btnCopyFromGame = MakeButton(copy, "btnCopyFromGame", QStringLiteral("导入注册系统赛事设置"));
    pbImportToJudge = Make<QProgressBar>(copy, "pbImportToJudge");
    pbImportToJudge->setValue(0);
    Row(copyRows, 0, QStringLiteral("赛事年份"), edtGame_Year);
    Row(copyRows, 1, QStringLiteral("赛事类别"), edtGame_Type);
    Row(copyRows, 2, QStringLiteral("复制项目"), edtGame_Sport);
    copyRows->addWidget(btnCopyFromGame, 3, 1);
    copyRows->addWidget(pbImportToJudge, 4, 0, 1, 2);
    copyRows->setColumnStretch(1, 1);
    gamePanels->addWidget(copy);
    gamePanels->addStretch(1);

    // Every handler that reads shows a failed read once.
    const auto onItem = [this](QListWidget *list, void (TParaJudgePages::*handler)(QListWidgetItem *)) {
        // The scope lives until the handler returns, so it covers the reads the handler starts,
        // including a list reload after a write. The member pointer is captured by value because
        // the helper's parameter is gone when the click comes.
        connect(list, &QListWidget::itemClicked, this, [this, handler](QListWidgetItem *item) {
            const ListReads::Scope reads(page.Reads());
            (this->*handler)(item);
        });
    };
    const auto onButton = [this](TParaList *list, void (TParaJudgePages::*handler)(QListWidgetItem *)) {
        // The delegate reports a model index while the handlers want an item, so the row is looked
        // up again. QListWidget::item gives null for a row that does not exist, which is why the
        // button handlers test their argument.
        connect(list->Look, &ListItemDelegate::ButtonClicked, this, [this, list, handler](const QModelIndex &index) {
            const ListReads::Scope reads(page.Reads());
            (this->*handler)(list->List->item(index.row()));
        });
    };
    const auto onClick = [this](QPushButton *button, void (TParaJudgePages::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            const ListReads::Scope reads(page.Reads());
            (this->*handler)();
        });
    };
    onItem(ListDutys->List, &TParaJudgePages::ListDutysItemClick);
    onButton(ListDutys, &TParaJudgePages::ListDutysButtonClick);
    onButton(ListDutyScores, &TParaJudgePages::ListDutyScoresButtonClick);
    onItem(ListJudgeGames->List, &TParaJudgePages::ListJudgeGamesItemClick);
    onButton(ListJudgeGames, &TParaJudgePages::ListJudgeGamesButtonClick);
    onClick(btnAddDuty, &TParaJudgePages::btnAddDutyClick);
    onClick(btnDutyScore, &TParaJudgePages::btnDutyScoreClick);
    onClick(btnAddJudgeGame, &TParaJudgePages::btnAddJudgeGameClick);
    onClick(btnCopyFromGame, &TParaJudgePages::btnCopyFromGameClick);
}

QWidget *TParaJudgePages::JudgeGameEditor(const QString &key) const
{
    // An unknown key gives null, the map's default for a pointer.
    return judgeGameEditors.value(key);
}

// Tells whether the list has to be narrowed to the person's own sports. The caller passes the
// level test: at level 9 posts may be limited but games may not, so the two pages can differ for
// the same person.
bool TParaJudgePages::staffSportsLimited(bool mayBeLimited)
{
    // Decided by level alone, so no query is sent.
    if (!mayBeLimited)
        return false;
    TDM *dm = DM();
    const JsonPtr rows =
        dm->QueryRows(JudgeReq::StaffSportsCountFields, JudgeReq::StaffSportsCountSql(dm->OrgID, dm->StaffID));
    if (!rows)
        page.Reads().Note();
    // The row must exist before its count is read. A count of 2 means the person is tied to two
    // sport rows and the list is limited; 0 means there is nothing to limit by.
    return rows && rows->is_array() && !rows->empty() && TDM::ReadArrayInt(rows, 0, QStringLiteral("Counts")) > 0;
}

// Fills the sport and class choices of one page, the posts page when duty is true and the games
// page otherwise. The add handlers refuse to write while one of these boxes has no current entry.
void TParaJudgePages::FillChoices(bool duty)
{
    TDM *dm = DM();
    const QString sports = UrlPath({dm->OrgID, QStringLiteral("0"), dm->StaffID});
    page.FillCombo(duty ? cmbSports_Duty : cmbSports_Judge,
                   dm->CallInterfaceGet(QStringLiteral("APP_Get_SportsList_Enroll"), sports),
                   QStringLiteral("sportname"), true);
    page.FillCombo(duty ? cmbDutyGameClass : cmbJudgeGameClass,
                   dm->CallInterfaceGet(QStringLiteral("APP_Get_JudgeGameClass_List"), QString()),
                   QStringLiteral("gameclass"), true);
}

// ==== judge posts ===============================================================================

void TParaJudgePages::btnJudgeDutyClick()
{
    page.OpenPage(btnJudgeDuty);
    // Opening the page reloads the posts, so no post is chosen yet; the name and the scores of one
    // chosen earlier must not stay beside the new list.
    lbDutySelected->clear();
    LoadJudgeDutyList(ListDutys->List);
    ListDutyScores->Clear();
}

void TParaJudgePages::LoadJudgeDutyList(QListWidget *view)
{
    TDM *dm = DM();
    // btnJudgeDutyClick opens no scope, so the loader opens its own. When a click handler reloads
    // the list, this one nests inside the handler's.
    const ListReads::Scope reads(page.Reads());
    // Worked out before the list is read, because the answer changes the SQL; the reading function
    // captures the result by value.
    const bool limited = staffSportsLimited(JudgeReq::DutiesMayBeLimited(dm->UserPower));
    // FillList gets two functions: the first fetches the rows, the second turns row i into the
    // item shown. The item's data carries the ids that the click, score and delete handlers read
    // later.
    page.FillList(
        view,
        [dm, limited] {
            return dm->QueryRows(JudgeReq::DutyListFields, JudgeReq::DutyListSql(dm->OrgID, dm->StaffID, limited));
        },
        [](const JsonPtr &rows, int i) {
            const auto text = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
            return JudgeReq::DutyItem(text("OrgID"), text("DutyID"), text("DutyName"), text("SportEnroll"));
        });
}

void TParaJudgePages::LoadDutyScoreList(const QString &sportName, const QString &dutyID, QListWidget *view)
{
    TDM *dm = DM();
    page.FillList(
        view,
        [dm, &sportName, &dutyID]() -> JsonPtr {
            // sportName and dutyID are captured by reference, so the read has to happen before
            // this method returns.
            const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Org_Get_JudgeDuty_Scores"),
                                                       JudgeReq::DutyScoresPath(dm->OrgID, sportName, dutyID));
            // Null stands for a failed read and is passed on as such. A reply that arrived but
            // yields no rows becomes an empty array further down, so a post without scores shows
            // an empty list and does not count as a failure.
            if (!reply)
                return nullptr;
            QString message;
            const JsonPtr rows = dm->GetDataRows(reply, message);
            return rows ? rows : std::make_shared<Json>(Json::array());
        },
        [](const JsonPtr &rows, int i) {
            const auto text = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
            // The braces fill DutyScoreRow by position. Its members are QStrings throughout, so
            // two swapped values would still compile and would show or delete the wrong thing;
            // keep this order in step with the struct.
            return JudgeReq::DutyScoreItem({text("sportname"), text("dutyname"), text("gameclass"), text("score"),
                                            text("orgid"), text("dutyid"), text("gameclassid")});
        });
}

void TParaJudgePages::ListDutysItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The values come from the data DutyItem stored in the row, so no read is needed to name the
    // post. Its scores are then looked up by sport and post id.
    lbDutySelected->setText(QStringLiteral("当前岗位名称:") + ItemValue(item, QStringLiteral("dutyname")));
    LoadDutyScoreList(ItemValue(item, QStringLiteral("sportname")), ItemValue(item, QStringLiteral("dutyid")),
                      ListDutyScores->List);
}

void TParaJudgePages::btnAddDutyClick()
{
    const QString name = TrimText(edtDutyName->text());
    // The conditions are tried in order and the first that holds gives the message, so the user
    // hears about one gap at a time, from the top: an empty name hides a missing sport.
    const char *missing = name.isEmpty()                       ? "请输入岗位名称"
                          : cmbSports_Duty->currentIndex() < 0 ? "请选择项目"
                                                               : nullptr;
    if (missing) {
        DM()->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    // The first argument names what is written: 4 a post, 5 a post's score, 6 a game. The last is
    // 0 where the handlers add and 9 where they delete. Mixing them up would turn an add into a
    // delete.
    if (!page.WriteUnitChange(
            QStringLiteral("4"),
            {{QStringLiteral("dutyname"), name}, {QStringLiteral("sportname"), cmbSports_Duty->currentText()}},
            QStringLiteral("0")))
        return;
    // Reloaded before the message, so the list already holds the new post when the user is told of
    // it.
    LoadJudgeDutyList(ListDutys->List);
    DM()->ShowMessage(QStringLiteral("已添加裁判岗位：") + cmbSports_Duty->currentText() + u'-' + name);
}

void TParaJudgePages::ListDutysButtonClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The question is about the post the page shows: the list's look has made the pressed row
    // that post, as a click on it does.
    if (DM()->ConfirmYesNo(QStringLiteral("删除操作有风险，请谨慎操作。\r\r是否真的删除该裁判岗位？")) !=
        DialogService::Yes)
        return;
    // A post is deleted by sport and name, the same pair it was added with, and not by its id. The
    // list is read again only after the write succeeded, so a refused delete leaves it as it was.
    if (page.WriteUnitChange(QStringLiteral("4"),
                             {{QStringLiteral("sportname"), ItemValue(item, QStringLiteral("sportname"))},
                              {QStringLiteral("dutyname"), ItemValue(item, QStringLiteral("dutyname"))}},
                             QStringLiteral("9")))
        LoadJudgeDutyList(ListDutys->List);
}

void TParaJudgePages::btnDutyScoreClick()
{
    // In Qt an item can be current without being selected, for instance when the selection was
    // cleared. Such a post is not one the user sees as chosen, so it is treated as none and the
    // score is not written to it.
    QListWidgetItem *post = ListDutys->List->currentItem();
    if (post && !post->isSelected())
        post = nullptr;
    const QString score = TrimText(edtDutyScore->text());
    const char *missing = !post                                  ? "请先选择裁判岗位！"
                          : score.isEmpty()                      ? "请输入岗位计分值"
                          : cmbDutyGameClass->currentIndex() < 0 ? "请选择赛事级别"
                                                                 : nullptr;
    if (missing) {
        DM()->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    // Taken from the row once, so the write and the reload that follows name the same post.
    const QString sport = ItemValue(post, QStringLiteral("sportname"));
    const QString dutyID = ItemValue(post, QStringLiteral("dutyid"));
    if (page.WriteUnitChange(QStringLiteral("5"),
                             {{QStringLiteral("sportname"), sport},
                              {QStringLiteral("dutyid"), dutyID},
                              {QStringLiteral("gameclass"), cmbDutyGameClass->currentText()},
                              {QStringLiteral("score"), score}},
                             QStringLiteral("0")))
        LoadDutyScoreList(sport, dutyID, ListDutyScores->List);
}

void TParaJudgePages::ListDutyScoresButtonClick(QListWidgetItem *item)
{
    // The null test comes first, so a button press without a row asks nothing.
    if (!item || DM()->ConfirmYesNo(QStringLiteral(
                     "删除操作有风险，请谨慎操作。\r\r是否真的删除该裁判岗位计分设置？")) != DialogService::Yes)
        return;
    // Copied out before the write, because the reload refills the list that owns item, and the
    // item must not be used after that.
    const QString sport = ItemValue(item, QStringLiteral("sportname"));
    const QString dutyID = ItemValue(item, QStringLiteral("dutyid"));
    // A score is deleted by its class id, while adding one sends the class name from the box. The
    // score is still sent, as 0, to keep the fields of the write together.
    if (page.WriteUnitChange(QStringLiteral("5"),
                             {{QStringLiteral("sportname"), sport},
                              {QStringLiteral("dutyid"), dutyID},
                              {QStringLiteral("gameclassid"), ItemValue(item, QStringLiteral("gameclassid"))},
                              {QStringLiteral("score"), QStringLiteral("0")}},
                             QStringLiteral("9")))
        LoadDutyScoreList(sport, dutyID, ListDutyScores->List);
}

// ==== judge-assignment games ====================================================================

void TParaJudgePages::btnJudgeGamesClick()
{
    page.OpenPage(btnJudgeGames);
    LoadJudgeGameList(ListJudgeGames->List);
}

// Works as LoadJudgeDutyList does, with the games' own level test: a person at level 9 sees the
// games unfiltered, one at level 8 may be limited. It is run again after an add, a delete and a
// copy.
void TParaJudgePages::LoadJudgeGameList(QListWidget *view)
{
    TDM *dm = DM();
    const ListReads::Scope reads(page.Reads());
    const bool limited = staffSportsLimited(JudgeReq::GamesMayBeLimited(dm->UserPower));
    page.FillList(
        view,
        [dm, limited] {
            return dm->QueryRows(JudgeReq::GameListFields, JudgeReq::GameListSql(dm->OrgID, dm->StaffID, limited));
        },
        [](const JsonPtr &rows, int i) {
            const auto text = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
            // Filled by position into GameRow, ten QStrings in the struct's order. The compiler
            // cannot notice a swap, such as the match dates taken for the entry dates.
            return JudgeReq::GameItem({text("OrgID"), text("JudgeGameID"), text("GameName"), text("SportEnroll"),
                                       text("GameClassID"), text("GameClass"), text("StartTime"), text("EndTime"),
                                       text("EntryStartTime"), text("EntryEndTime")});
        });
}

void TParaJudgePages::ListJudgeGamesItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    lbJudgeNameSelected->setText(QStringLiteral("当前赛事名称:") + ItemValue(item, QStringLiteral("gamename")));
    // The organisation comes from the data module, the game id from the row's data.
    LoadJudgeGameInfo(DM()->OrgID, ItemValue(item, QStringLiteral("gameid")));
}

// Reads one game and puts its values into the editors by walking GameFields, so a field added to
// the table is loaded here too. Without a reply the service's message is shown and the editors are
// not touched.
void TParaJudgePages::LoadJudgeGameInfo(const QString &orgID, const QString &gameID)
{
    TDM *dm = DM();
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Org_Get_JudgeGame"), JudgeReq::GamePath(orgID, gameID));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    {
        // Held just while the editors are filled, so the binder can tell this fill from typing.
        // The block ends it before the marks are cleared.
        const ParaLoadingScope loading(page.Loading());
        for (const JudgeReq::GameField &field : JudgeReq::GameFields()) {
            const QString key = QString::fromLatin1(field.key);
            QWidget *editor = JudgeGameEditor(key);
            if (field.kind == FieldKind::EntryMode) {
                // The number is used as the index into EntryModes, so anything outside 0 to 2
                // becomes -1 and the box shows no choice: 1 selects the second text, 5 selects
                // nothing.
                const int mode = dm->ReadRowInt(reply, 0, key);
                FillIndex(cmbEntryMode, mode >= 0 && mode <= 2 ? mode : -1);
            } else {
                // The cast holds because the Text, Date and Id editors are line edits. A new kind
                // built on another widget needs a branch of its own here. This step also sets the
                // game id that later posts are sent under.
                FillText(static_cast<QLineEdit *>(editor), dm->ReadRowText(reply, 0, key));
            }
        }
    }
    // What shows is the service's: nothing to post until the user changes it.
    page.EditBinder().ClearMarks();
    // The panel is built disabled; the first game read successfully opens it for editing.
    plJudgeGameInfo->setEnabled(true);
}

// Sends one changed field of the loaded game. Dropped means nothing was sent, Sent that the
// service accepted the call, Refused that the call failed; the binder that called it gets this
// answer.
PostOutcome TParaJudgePages::postJudgeGameField(ParaValue &value)
{
    TDM *dm = DM();
    const QString gameID = TrimText(edtJudgeGameID->text());
    // No game is loaded: a post would name none (the entry mode too).
    if (gameID.isEmpty())
        return PostOutcome::Dropped;
    // Has to come before the body is built, since the body takes its pass from FunctionPass.
    dm->GetFunctionPass();
    // The control's type decides, not the key: a date editor selects the body with staffid ahead
    // of gameid.
    const bool date = qobject_cast<DateEdit *>(value.control) != nullptr;
    const Json body =
        JudgeReq::GameFieldBody(dm->OrgID, dm->StaffID, gameID, value.key, value.value, date, dm->FunctionPass);
    return dm->CallInterface(ParaReq::SetParaInterface, UrlSegment(dm->StaffID), body) ? PostOutcome::Sent
                                                                                       : PostOutcome::Refused;
}

// Creates a game from its name, sport and class alone. Dates, places and contacts are entered
// afterwards in the information panel, once the new row has been clicked.
void TParaJudgePages::btnAddJudgeGameClick()
{
    const QString name = TrimText(edtGameName_Judge->text());
    const char *missing = name.isEmpty()                          ? "请输入赛事名称"
                          : cmbSports_Judge->currentIndex() < 0   ? "请选择项目"
                          : cmbJudgeGameClass->currentIndex() < 0 ? "请选择赛事级别"
                                                                  : nullptr;
    if (missing) {
        DM()->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    if (page.WriteUnitChange(QStringLiteral("6"),
                             {{QStringLiteral("gamename"), name},
                              {QStringLiteral("sportname"), cmbSports_Judge->currentText()},
                              {QStringLiteral("gameclass"), cmbJudgeGameClass->currentText()}},
                             QStringLiteral("0")))
        LoadJudgeGameList(ListJudgeGames->List);
}

void TParaJudgePages::ListJudgeGamesButtonClick(QListWidgetItem *item)
{
    if (!item || DM()->ConfirmYesNo(QStringLiteral("删除操作有风险，请谨慎操作。\r\r是否真的删除该执裁赛事？")) !=
                     DialogService::Yes)
        return;
    // The game is identified by its id here; the sport goes along as it does when a game is added.
    if (page.WriteUnitChange(QStringLiteral("6"),
                             {{QStringLiteral("sportname"), ItemValue(item, QStringLiteral("sportname"))},
                              {QStringLiteral("gameid"), ItemValue(item, QStringLiteral("gameid"))}},
                             QStringLiteral("9")))
        LoadJudgeGameList(ListJudgeGames->List);
}

// Copies in three stages: read the matching games, ask with their number, then write them one by
// one as new games. Year and type are required, the sport may stay empty. Nothing is written
// before the user agrees.
void TParaJudgePages::btnCopyFromGameClick()
{
    TDM *dm = DM();
    const QString year = TrimText(edtGame_Year->text());
    const QString gameType = TrimText(edtGame_Type->text());
    const char *missing = year.isEmpty() ? "请输入赛事年份" : gameType.isEmpty() ? "请输入赛事类别" : nullptr;
    if (missing) {
        dm->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Game_Get_SportsList"),
        JudgeReq::CopyPath(dm->OrgID, dm->StaffID, year, gameType, TrimText(edtGame_Sport->text())));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    QString message;
    const JsonPtr rows = dm->GetDataRows(reply, message);
    // A reply without a row array counts as 0 games. The question then names 0, and a yes writes
    // nothing and just reloads the list.
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    const QString gameClass = n > 0 ? TDM::ReadArrayText(rows, 0, QStringLiteral("gameclass")) : QString();
    std::vector<std::pair<QString, QString>> games; // name, sport
    // The names and sports are taken out of the reply first, so the run can be told what to expect
    // before the first write.
    for (int i = 0; i < n; ++i)
        games.emplace_back(TDM::ReadArrayText(rows, i, QStringLiteral("gamename")),
                           JudgeReq::CopySport(TDM::ReadArrayText(rows, i, QStringLiteral("sportenroll")),
                                               TDM::ReadArrayText(rows, i, QStringLiteral("sportname"))));
    if (dm->ConfirmYesNo(QStringLiteral("已发现") + QString::number(n) +
                         QStringLiteral("条匹配的赛事项目信息。\r\r是否确实要复制？")) != DialogService::Yes)
        return;
    bool interrupted = false;
    {
        // The window takes no input while the rows are copied: no second copy can start inside
        // this one, and the user cannot leave the page half copied.
        PageBusy busy(page.Form(), pbImportToJudge, n);
        TPageRun &run = busy.Run();
        QStringList names;
        // Game 春季赛 with sport 游泳 is listed as "春季赛 游泳"; without a sport the name stands alone,
        // with no trailing space.
        for (const auto &[name, sport] : games)
            names << (sport.isEmpty() ? name : name + QLatin1Char(' ') + sport);
        run.SetWords({QStringLiteral("复制"), QStringLiteral("项执裁赛事"), false, QString()});
        run.ExpectNames(names);
        // The page is checked before each write, so rows after the page has gone are not sent;
        // those already written stay.
        for (int j = 0; j < n && !busy.PageGone(); ++j) {
            const auto &[name, sport] = games[size_t(j)];
            // The last argument lets the write ask whether the page is still live while it is
            // under way.
            const bool copied = page.WriteUnitChange(QStringLiteral("6"),
                                                     {{QStringLiteral("gamename"), name},
                                                      {QStringLiteral("sportname"), sport},
                                                      {QStringLiteral("gameclass"), gameClass}},
                                                     QStringLiteral("0"), [&busy] { return busy.Live(); });
            // A failed row is tallied under its index and the loop goes on, so one refused game
            // does not hold back the rest.
            copied ? run.Tally().Went(j) : run.Tally().Failed(j);
            // Counts finished rows, not the index: with three games the bar goes 1, 2, 3 and ends
            // full.
            busy.Step(j + 1);
        }
        // Must be read inside the block: busy ends at the brace, and the list is reloaded after
        // that, when the page is no longer held.
        interrupted = busy.Interrupted();
    }
    // A page closed or left meanwhile is not filled again.
    if (interrupted)
        return;
    // The bar stays at the rows copied: a full bar is the copy's end, not an empty one.
    LoadJudgeGameList(ListJudgeGames->List);
}
