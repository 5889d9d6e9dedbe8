// The competition-setup page: its panels made from the keyed-control table, the game chosen,
// the tree click and the tree's reload.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "FieldGrid.h"
#include "FlowLayout.h"
#include "NodeMenu.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "WorkForm.h"
#include "ScrollBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

using namespace ParaLayout;
using GamePara::Control;
using GamePara::Kind;
using Pane = GamePara::Panel;

namespace {

// A panel's rows scroll; the keyed controls stay the panel's descendants, so that disabling the
// panel disables them.
QVBoxLayout *Column(QWidget *w)
{
    // The cast is unchecked: w must already carry a vertical box layout, as the widget from
    // ScrolledContent does. Give it a widget laid out otherwise and the rows go into the wrong
    // type.
    return static_cast<QVBoxLayout *>(w->layout());
}

// Puts one scroll box into the panel's existing layout and returns the widget inside it. Callers
// add their rows to that returned widget, since anything added to the panel itself would stay
// outside the scrolled part.
QWidget *ScrolledContent(QFrame *panel)
{
    auto *scroll = new TScrollBox(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    new QVBoxLayout(content);
    scroll->setWidget(content);
    panel->layout()->addWidget(scroll);
    return content;
}

// The switch makes the bare widget; what cuts across kinds (list width, enabled state, read-only,
// hint, hiding) is applied after it. A new kind needs its own case, because w stays null without
// one and the later steps take it as made.
QWidget *MakeControl(const Control &c, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (c.kind) {
    case Kind::Edit:
    case Kind::ShowEdit:
    case Kind::ReadEdit:
        w = Edit(parent, c.name);
        break;
    case Kind::Date:
        w = Make<DateEdit>(parent, c.name);
        break;
    case Kind::Memo: {
        auto *memo = Make<QPlainTextEdit>(parent, c.name);
        memo->setFixedHeight(48);
        w = memo;
        break;
    }
    case Kind::Check:
    case Kind::ShowCheck:
        w = MakeCheck(parent, c.name, QString::fromUtf8(c.caption));
        break;
    case Kind::IndexCombo:
    case Kind::KeyCombo:
        w = Combo(parent, c.name, c.items);
        break;
    case Kind::CodeCombo:
        w = Combo(parent, c.name, GamePara::CodeItems(c.codes));
        break;
    case Kind::ComboEdit: {
        auto *combo = Combo(parent, c.name, c.items);
        // The order counts: the combo is made editable first, then the current item is dropped and
        // the text emptied, so the box starts blank instead of showing the first item. NoInsert
        // keeps typed text out of the list.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
        w = combo;
        break;
    }
    }
    if (auto *combo = qobject_cast<TClosePopupCombo *>(w))
        // A narrow row may show a long item cut in the box; its list still shows every item whole.
        QObject::connect(combo, &TClosePopupCombo::PopupOpened, combo, [combo] {
            QAbstractItemView *list = combo->view();
            // Measured at each opening, so items filled in later count too. With a widest item of
            // 180, a frame of 1 and a scroll bar of 17, the list gets at least 180 + 2 + 17 = 199
            // pixels.
            list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                  list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
        });
    // The Show kinds share their widgets with Edit and Check and differ from them just by this
    // disabling.
    if (c.kind == Kind::ShowEdit || c.kind == Kind::ShowCheck)
        w->setEnabled(false);
    // The cast holds because a ReadEdit was made by Edit() above. Read-only, unlike disabled,
    // still lets the text be selected and copied.
    if (c.kind == Kind::ReadEdit)
        static_cast<QLineEdit *>(w)->setReadOnly(true);
    SetHint(w, QString::fromUtf8(c.key));
    if (c.hidden)
        w->hide();
    return w;
}

bool IsCheck(const Control &c)
{
    return c.kind == Kind::Check || c.kind == Kind::ShowCheck;
}

// Counts the item and its ancestors, so a top-level node is 1, its child 2, and a null item 0.
// treeGameInfoClick relies on the 0 when no node has been expanded yet.
int LevelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

// Children are closed before the item itself. Closing the item alone would keep their expanded
// state, and the old branches would be open again at the next expansion.
void CollapseSubtree(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        CollapseSubtree(item->child(i));
    item->setExpanded(false);
}

QString NodeText(const QTreeWidgetItem *item, const char *key)
{
    return TDM::ReadObjectText(NodeJson(item), QString::fromLatin1(key));
}

} // namespace

// For the sport, group and team this gives the inner entry frame, not the whole page panel, so
// disabling the result leaves the import boxes beside it usable. The restrictions frame lies
// inside the sport's entry frame and is disabled along with it.
QFrame *TParaGameSetup::gameParaPanel(GamePara::Panel panel) const
{
    switch (panel) {
    case Pane::Game:
        return plGameInfo;
    case Pane::Sport:
        return plSportInfoEntry;
    case Pane::DisableEntry:
        return plDisableEntry;
    case Pane::Group:
        return plGroupInfoEntry;
    case Pane::Event:
        return plEventInfo;
    case Pane::Team:
        return plDelegationInfoEntry;
    }
    return nullptr;
}

QWidget *TParaGameSetup::GameParaControl(const QString &name) const
{
    // A name not in the map gives null, and so does a control whose panel has not been built yet.
    return gameParaControls.value(name);
}

// Fills gameParaControls panel by panel, so a lookup by name works only after the fields of that
// panel are made. The frames of the page, the tree, cmbGames, cmbSportEnroll and the menus
// pmSportFunc and pmRuleFunc must exist before the call; editor binding and the side panels come
// last, when the controls are all there.
void TParaGameSetup::buildGameParaPanels()
{
    // Each panel's fields: captioned fields in as many columns as the page's width holds, then its
    // check boxes likewise; a result box carries its title's edit beside it.
    const auto fields = [this](QWidget *parent, Pane panel, FieldGrid *grid, FieldGrid *checks) {
        // The table's order is the order on screen within each grid, and it also decides which
        // controls can already be looked up by a later one.
        for (const Control &c : GamePara::Controls()) {
            if (c.panel != panel)
                continue;
            QWidget *w = MakeControl(c, parent);
            // Registered before the skip below, so hidden controls, memos and those without a
            // caption can be found by name although this loop gives them no place.
            gameParaControls.insert(QString::fromLatin1(c.name), w);
            if (c.hidden || c.kind == Kind::Memo || !*c.caption)
                continue;
            const QString caption = QString::fromUtf8(c.caption);
            // The prefix "chkNeedResult" has 13 characters, so mid(13) leaves the suffix: a box
            // ending in "2" is paired with edtResultTitle2. That edit must stand earlier in the
            // table than its box, or the lookup gives null.
            if (QLatin1String(c.name).startsWith(QLatin1String("chkNeedResult"))) {
                auto *pair = new QHBoxLayout;
                pair->setContentsMargins(0, 0, 0, 0);
                pair->addWidget(w);
                pair->addWidget(GameParaControl(QLatin1String("edtResultTitle") + QLatin1String(c.name).mid(13)), 1);
                checks->AddField(nullptr, pair);
            } else if (IsCheck(c)) {
                checks->AddField(nullptr, w);
            } else if (QLatin1String(c.name) == QLatin1String("edtEntriesLimited")) {
                lbEntriesLimited = MakeLabel(parent, "lbEntriesLimited", caption);
                lbEntriesLimited->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->AddField(lbEntriesLimited, w);
            } else {
                grid->AddField(Caption(parent, caption, w), w);
            }
        }
    };
    const auto grids = [](QWidget *content) {
        auto *grid = new FieldGrid;
        auto *checks = new FieldGrid;
        Column(content)->addLayout(grid);
        Column(content)->addLayout(checks);
        return std::pair{grid, checks};
    };

    // The game: its fields, pictures, addresses with their QR codes, and the new sport.
    QWidget *game = ScrolledContent(plGameInfo);
    const auto [gameGrid, gameChecks] = grids(game);
    fields(game, Pane::Game, gameGrid, gameChecks);
    auto *pictures = new FlowLayout(nullptr, 12);
    // The number is stored as the label's PhotoType property and read back wherever LoadGameLogo
    // is called for these labels. Each number must therefore stay with its own label.
    for (auto [image, name, caption, type] :
         {std::tuple{&imgGameTitle, "imgGameTitle", "信息发布网站标题图", 4},
          std::tuple{&imgEmblem, "imgEmblem", "会徽图标", 5}, std::tuple{&imgMascot, "imgMascot", "吉祥物图标", 6}}) {
        auto *frame = new QWidget(game);
        auto *pair = new QHBoxLayout(frame);
        pair->setContentsMargins(0, 0, 0, 0);
        *image = MakeLabel(frame, name);
        (*image)->setFixedSize(120, 80);
        (*image)->setFrameShape(QFrame::Box);
        (*image)->setScaledContents(true);
        (*image)->setProperty("PhotoType", type);
        pair->addWidget(MakeLabel(frame, "", QString::fromUtf8(caption)));
        pair->addWidget(*image);
        pictures->addWidget(frame);
    }
    Column(game)->addLayout(pictures);
    auto *addresses = new QGridLayout;
    for (auto [memo, qr, qrName, caption, qrCaption] :
         {std::tuple{"edtGame_Web_Address", &imgQRCode, "imgQRCode", "信息发布网址", "赛事信息发布二维码，双击保存"},
          std::tuple{"edtEntry_Web_Address", &imgQRCode2, "imgQRCode2", "微信报名网址", "微信报名二维码，双击保存"}}) {
        // An empty QGridLayout already counts one row, so the first address goes to row 1 and,
        // with that row filled, the second to row 2. Row 0 stays empty.
        const int row = addresses->rowCount();
        *qr = MakeLabel(game, qrName);
        (*qr)->setFixedSize(80, 80);
        // The address control is looked up by name, so the game's fields() call above has to come
        // first.
        Row(addresses, row, QString::fromUtf8(caption), GameParaControl(QString::fromLatin1(memo)));
        auto *code = new QVBoxLayout;
        code->addWidget(*qr, 0, Qt::AlignHCenter);
        auto *hint = MakeLabel(game, "", QString::fromUtf8(qrCaption));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        code->addWidget(hint);
        addresses->addLayout(code, row, 2);
    }
    addresses->setColumnStretch(1, 1);
    addresses->setColumnMinimumWidth(2, 100);
    Column(game)->addLayout(addresses);
    plNewSport = Panel(game, "plNewSport", QStringLiteral("添加比赛大项"));
    FieldGrid *newSport = PanelFields(plNewSport);
    // cmbSportEnroll is not made here; it is an existing combo that gets its place in this panel.
    newSport->AddField(Caption(plNewSport, QStringLiteral("选择添加比赛大项"), cmbSportEnroll), cmbSportEnroll);
    edtSportNameNew = Edit(plNewSport, "edtSportNameNew", QStringLiteral("大项名称与注册项目不一致的，输入大项名称"));
    newSport->AddField(nullptr, edtSportNameNew);
    game->layout()->addWidget(plNewSport);
    // The stretch takes the spare height and keeps the rows at the top. Widgets that
    // buildGameWrites inserts later go right after a named neighbour, so they stay above it.
    Column(game)->addStretch(1);

    // The sport: its icon, its fields with the entry restrictions, and the age-group import box.
    QWidget *sport = ScrolledContent(plSportInfo);
    imgSportLogo = MakeLabel(sport, "imgSportLogo");
    imgSportLogo->setFixedSize(80, 80);
    imgSportLogo->setFrameShape(QFrame::Box);
    imgSportLogo->setScaledContents(true);
    sport->layout()->addWidget(imgSportLogo);
    plSportInfoEntry = Panel(sport, "plSportInfoEntry");
    FieldGrid *sportGrid = PanelFields(plSportInfoEntry);
    auto *sportChecks = new FieldGrid;
    Column(plSportInfoEntry)->addLayout(sportChecks);
    fields(plSportInfoEntry, Pane::Sport, sportGrid, sportChecks);
    plDisableEntry = Panel(plSportInfoEntry, "plDisableEntry", QStringLiteral("报名限制条件"));
    FieldGrid *disableGrid = PanelFields(plDisableEntry);
    // Passing one grid for both purposes mixes check boxes and captioned fields in table order,
    // where the other panels keep the boxes in a grid below the fields.
    fields(plDisableEntry, Pane::DisableEntry, disableGrid, disableGrid);
    plSportInfoEntry->layout()->addWidget(plDisableEntry);
    sport->layout()->addWidget(plSportInfoEntry);
    edtGroups = Make<QPlainTextEdit>(sport, "edtGroups");
    edtGroups->setFixedHeight(80);
    sport->layout()->addWidget(new QLabel(QStringLiteral("年龄组导入"), sport));
    sport->layout()->addWidget(edtGroups);
    Column(sport)->addStretch(1);

    // The age group: its fields, the new group's genders and the event import box.
    QWidget *group = ScrolledContent(plGroupInfo);
    plGroupInfoEntry = Panel(group, "plGroupInfoEntry");
    FieldGrid *groupGrid = PanelFields(plGroupInfoEntry);
    auto *groupChecks = new FieldGrid;
    Column(plGroupInfoEntry)->addLayout(groupChecks);
    fields(plGroupInfoEntry, Pane::Group, groupGrid, groupChecks);
    GameParaWidget<QLineEdit>("edtEndDateUp")->setPlaceholderText(QStringLiteral("格式：yyyy-mm-dd"));
    group->layout()->addWidget(plGroupInfoEntry);
    // Made in the group's column, but buildGameWrites later takes this panel out and puts it under
    // the group import button of the sport's column.
    plGroupNew = Panel(group, "plGroupNew", QStringLiteral("添加年龄组"));
    // A panel made with a title has its grid as the second layout item; the untitled team panel
    // below has it as the first. Adding or dropping a title shifts the index and makes this cast
    // wrong.
    auto *genders = static_cast<QGridLayout *>(plGroupNew->layout()->itemAt(1)->layout());
    chkMale = MakeCheck(plGroupNew, "chkMale", QStringLiteral("男子"));
    chkFemale = MakeCheck(plGroupNew, "chkFemale", QStringLiteral("女子"));
    chkMix = MakeCheck(plGroupNew, "chkMix", QStringLiteral("混合"));
    genders->addWidget(chkMale, 0, 0);
    genders->addWidget(chkFemale, 0, 1);
    genders->addWidget(chkMix, 0, 2);
    group->layout()->addWidget(plGroupNew);
    edtEvents = Make<QPlainTextEdit>(group, "edtEvents");
    edtEvents->setFixedHeight(80);
    group->layout()->addWidget(new QLabel(QStringLiteral("小项导入"), group));
    group->layout()->addWidget(edtEvents);
    Column(group)->addStretch(1);

    // The event.
    QWidget *event = ScrolledContent(plEventInfo);
    const auto [eventGrid, eventChecks] = grids(event);
    fields(event, Pane::Event, eventGrid, eventChecks);
    Column(event)->addStretch(1);

    // The chosen team, and the ways of adding teams (their buttons come with the teams list).
    plDelegationInfoEntry = Panel(plDelegationInfo, "plDelegationInfoEntry");
    auto *teamGrid = static_cast<QGridLayout *>(plDelegationInfoEntry->layout()->itemAt(0)->layout());
    int teamRow = 0;
    // Unlike fields() above, this loop gives every team control a row of its own, whatever its
    // caption or hidden flag. A check box spans both columns since it carries its own caption.
    for (const Control &c : GamePara::Controls()) {
        if (c.panel != Pane::Team)
            continue;
        QWidget *w = MakeControl(c, plDelegationInfoEntry);
        gameParaControls.insert(QString::fromLatin1(c.name), w);
        if (IsCheck(c))
            teamGrid->addWidget(w, teamRow++, 0, 1, 2);
        else
            Row(teamGrid, teamRow++, QString::fromUtf8(c.caption), w);
    }
    plDelegationInfo->layout()->addWidget(plDelegationInfoEntry);
    plAddDelegationEnroll = Panel(plDelegationInfo, "plAddDelegationEnroll");
    cmbDelegationEnroll = Combo(plAddDelegationEnroll, "cmbDelegationEnroll");
    plAddDelegationEnroll->layout()->addWidget(cmbDelegationEnroll);
    plDelegationInfo->layout()->addWidget(plAddDelegationEnroll);
    plAddDelegation = Panel(plDelegationInfo, "plAddDelegation");
    plDelegationInfo->layout()->addWidget(plAddDelegation);

    // The menus: the tree's level items the shell does not make, the documents' clear items.
    mExportSportRuleXml = NamedWidgets::MakeMenuItem(pmSportFunc, "mExportSportRuleXml",
                                                     QStringLiteral("导出单项规程配置文件"));
    mClearEntryTime = NamedWidgets::MakeMenuItem(pmSportFunc, "mClearEntryTime", QStringLiteral("清除本项报名时间设置"));
    mImportmSportRuleXml = NamedWidgets::MakeMenuItem(pmSportFunc, "mImportmSportRuleXml",
                                                      QStringLiteral("导入单项规程配置文件"));
    // No node is chosen yet, so the items start hidden; offerTreeItems shows those its table lists
    // for the level clicked.
    for (QAction *item : {mExportSportRuleXml, mClearEntryTime, mImportmSportRuleXml})
        item->setVisible(false);
    mRuleDelete = NamedWidgets::MakeMenuItem(pmRuleFunc, "mRuleDelete", QStringLiteral("清除已上传的竞赛规程"));
    mNoticeDelete = NamedWidgets::MakeMenuItem(pmRuleFunc, "mNoticeDelete", QStringLiteral("清除已上传的竞赛通知"));
    mGuideDelete = NamedWidgets::MakeMenuItem(pmRuleFunc, "mGuideDelete", QStringLiteral("清除已上传的操作指南"));
    pmSportRuleFunc = Make<QMenu>(&paraPage.Form(), "pmSportRuleFunc");
    mSportRuleDelete =
        NamedWidgets::MakeMenuItem(pmSportRuleFunc, "mSportRuleDelete", QStringLiteral("清除已上传的单项竞赛规程"));
    mSportNoticeDelete =
        NamedWidgets::MakeMenuItem(pmSportRuleFunc, "mSportNoticeDelete", QStringLiteral("清除已上传的单项竞赛通知"));

    // The tree: its click, its menu at the pointer, the pointer entering it.
    connect(treeGameInfo, &QTreeWidget::itemClicked, this, [this] { treeGameInfoClick(); });
    BindNodeMenu(treeGameInfo, this, [this](const QPoint &at, const QPoint &global) {
        // The menu belongs to the node under the pointer. Another node is marked and its level's
        // items offered; it is chosen, its panel shown and loaded, only when an item is picked, so
        // a menu closed unchosen changes nothing. Away from the nodes there is no menu.
        QTreeWidgetItem *node = treeGameInfo->itemAt(at);
        if (node == ClickedTreeItem) {
            PopupMenuWithItems(pmSportFunc, global);
            return;
        }
        // A persistent index instead of the item pointer: if the tree is refilled while the menu
        // is open, the index turns invalid and the pick below is refused, where a kept pointer
        // would dangle.
        const QPersistentModelIndex index = treeGameInfo->indexAt(at);
        PopupNodeMenuChoosingOnPick(
            treeGameInfo, pmSportFunc, index, [this, global] { PopupMenuWithItems(pmSportFunc, global); },
            [this, index] {
                if (!index.isValid())
                    return false;
                // The node must become current first, because treeGameInfoClick reads the tree's
                // current item and not an argument.
                treeGameInfo->setCurrentIndex(index);
                treeGameInfoClick();
                // The click loads data and may move the selection or reset ClickedTreeItem, so the
                // pick counts as successful only if the same node is still current afterwards.
                return ClickedTreeItem && treeGameInfo->currentIndex() == index;
            },
            [this, node] {
                const int level = LevelOf(node);
                offerTreeItems(level >= 1 && level <= 4 ? level : 0);
            });
    });
    new EventWatcher(treeGameInfo, {QEvent::Enter}, this, [this](QEvent *) { treeGameInfoMouseEnter(); });
    new EventWatcher(plGroupInfoEntry, {QEvent::Enter}, this, [this](QEvent *) { plGroupInfoEntryMouseEnter(); });
    connect(cmbGames, &TClosePopupCombo::PopupClosed, this, [this] { cmbGamesClosePopup(); });
    bindGameParaEditors();
    // The side panels (teams, ranking points, age limits, documents) build on these panels.
    buildGameSidePanels();
}

// ---- the game chosen ------------------------------------------------------------------------

void TParaGameSetup::cmbGamesChange()
{
    if (cmbGames->currentIndex() >= 0)
        cmbGamesClosePopup();
}

// Nothing compares the choice with the game already shown, so choosing the same game again reloads
// it whole. Without a selected entry or a data module the page stays as it is.
void TParaGameSetup::cmbGamesClosePopup()
{
    const int index = cmbGames->currentIndex();
    TDM *dm = DM();
    if (index < 0 || !dm)
        return;
    // isHidden() asks whether the panel itself was hidden, so the test stays right while the whole
    // page is not on screen; isVisible() would be false then.
    if (plGameInfo->isHidden()) {
        for (QFrame *panel : {plSportInfo, plGroupInfo, plGroupAgeInfo, plEventInfo, plDelegationInfo, plRankScore})
            panel->hide();
        plGameInfo->show();
    }
    CurrentGameName = cmbGames->currentText();
    // GameIDList runs parallel to the combo's entries: entry 2 of the combo is the game whose id
    // stands at index 2. Whoever fills one must fill the other in the same order.
    CurrentGameID = ParseInt(GameIDList.value(index));
    GameTreeDepth = 0;
    // Items of the old tree must not be kept over a reload, so both pointers are dropped before
    // the tree is filled. No node counts as clicked until the next click, while ExpandedTreeItem
    // takes what the load returns.
    ClickedTreeItem = nullptr;
    ExpandedTreeItem = nullptr;
    ExpandedTreeItem = dm->LoadGameEventTree(treeGameInfo, dm->OrgID, &GameTreeDepth, CurrentGameID);
    const QString game = QString::number(CurrentGameID);
    for (QLabel *image : {imgGameTitle, imgEmblem, imgMascot})
        dm->LoadGameLogo(dm->OrgID, game, image->property("PhotoType").toInt(), image);
    LoadGameInfo(CurrentGameID);
    // These ids belong to the game shown before. NodeOfPage copies them for the write handlers, so
    // a leftover sport or group id would be sent together with the new game's id.
    for (QString *id :
         {&CurrentSportID, &CurrentGroupID, &CurrentEventID, &CurrentSportEnroll, &CurrentGender, &CurrentGroupName})
        id->clear();
    // Both import boxes are overwritten with the hint lines, so text typed for the former game
    // does not stay to be imported into this one.
    edtGroups->setPlainText(GamePara::GroupImportHints().join(u'\n'));
    edtEvents->setPlainText(GamePara::EventImportHints().join(u'\n'));
    paraPage.GameChanged(CurrentGameID);
}

// ---- the tree -------------------------------------------------------------------------------

void TParaGameSetup::showTreeLevel(int level)
{
    // Any level other than 1, 2 or 3 ends at the event panel, so the caller has to rule out levels
    // outside 1 to 4 beforehand.
    QFrame *shown = level == 1 ? plGameInfo : level == 2 ? plSportInfo : level == 3 ? plGroupInfo : plEventInfo;
    // With the right panel already showing, nothing is hidden or scrolled: a click from one sport
    // to another keeps the scroll position, so the same field stays in view.
    if (!shown->isHidden())
        return;
    for (QFrame *panel :
         {plGameInfo, plSportInfo, plGroupInfo, plEventInfo, plGroupAgeInfo, plDelegationInfo, plRankScore})
        if (panel != shown)
            panel->hide();
    showAtTop(shown);
}

// findChildren reaches nested scroll areas as well. A QPlainTextEdit is no QScrollArea, so the
// memos keep their own positions. Scrolling before show() avoids a visible jump.
void TParaGameSetup::showAtTop(QFrame *panel)
{
    // A panel shown again starts at its first field, not where it was left.
    for (QScrollArea *scroll : panel->findChildren<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(0);
    panel->show();
}

// Actions the table does not name keep their state, and a table entry without an action in the
// menu is skipped. An item should be listed for one level: if it is listed for 2 and then 3, the
// later entry decides and it is hidden at level 2.
void TParaGameSetup::offerTreeItems(int level)
{
    for (const GamePara::MenuOffer &offer : GamePara::SportFuncItems())
        if (QAction *item = pmSportFunc->findChild<QAction *>(QString::fromLatin1(offer.item)))
            item->setVisible(offer.level == level);
}

// Turns the current node into page state: it adjusts which branches are open, shows the panel of
// the node's level, offers that level's menu items, then takes the ids from the node and loads the
// sport, group or event. Levels 1 to 4 are game, sport, group and event. Code that selects a node
// itself must call this afterwards, or the ids and the panel still describe the former node.
void TParaGameSetup::treeGameInfoClick()
{
    ClickedTreeItem = treeGameInfo->currentItem();
    QTreeWidgetItem *node = ClickedTreeItem;
    TDM *dm = DM();
    if (!node || !dm)
        return;
    const int level = LevelOf(node);
    QTreeWidgetItem *previous = ExpandedTreeItem;
    const int previousLevel = LevelOf(previous);
    if (level == 1) {
        CollapseSubtree(node);
        node->setExpanded(true);
        ExpandedTreeItem = node;
    } else if (level == 2) {
        // Keeps one sport open. Coming from a group of another sport closes that sport; coming
        // from a group of this sport closes nothing. Coming from a sport closes it, and if it is
        // this same node, the next step opens it again.
        if (previous && previousLevel == 3 && previous->parent() != node)
            previous->parent()->setExpanded(false);
        else if (previous && previousLevel == 2)
            previous->setExpanded(false);
        node->setExpanded(true);
        ExpandedTreeItem = node;
    } else if (level == 3) {
        // Three cases: a sport that is not this group's parent is closed, a group under the same
        // parent is closed, and for a group under another sport that whole sport is closed. If the
        // previous node is this sport, it stays open because it holds the group. An event click
        // changes no branch and leaves ExpandedTreeItem alone.
        if (previous) {
            if (previousLevel == 2 && previous != node->parent())
                previous->setExpanded(false);
            else if (previousLevel == 3 && previous->parent() == node->parent())
                previous->setExpanded(false);
            else if (previousLevel == 3)
                previous->parent()->setExpanded(false);
        }
        node->setExpanded(true);
        ExpandedTreeItem = node;
    }
    // A node deeper than an event offers no items and leaves panels and ids as they were.
    if (level < 1 || level > 4) {
        offerTreeItems(0);
        return;
    }
    showTreeLevel(level);
    offerTreeItems(level);
    const QString game = QString::number(CurrentGameID);
    switch (level) {
    case 1:
        CurrentGameID = ParseInt(NodeText(node, "GameID"));
        for (QString *id : {&CurrentSportID, &CurrentSportEnroll, &CurrentGroupID, &CurrentGender, &CurrentGroupName,
                            &CurrentEventID})
            id->clear();
        break;
    case 2:
        CurrentSportID = NodeText(node, "SportID");
        CurrentSportEnroll = NodeText(node, "SportEnroll");
        // The levels below the sport are emptied because their ids belong to the node clicked
        // before. An empty CurrentGroupID also makes the event handlers stop at their guard
        // instead of writing to a former group.
        for (QString *id : {&CurrentGroupID, &CurrentEventID, &CurrentGender, &CurrentGroupName})
            id->clear();
        dm->LoadSportLogo(dm->OrgID, game, CurrentSportID, imgSportLogo);
        LoadSportInfo(CurrentGameID, CurrentSportID);
        break;
    case 3:
        // The node carries its ancestors' ids too, so a group or event can be clicked directly
        // without its sport having been clicked first. The ids are set before the load, which is
        // given them.
        CurrentSportID = NodeText(node, "SportID");
        CurrentSportEnroll = NodeText(node, "SportEnroll");
        CurrentGroupID = NodeText(node, "GroupID");
        CurrentGender = NodeText(node, "Gender");
        CurrentGroupName = NodeText(node, "GroupName");
        CurrentEventID.clear();
        LoadGroupInfo(CurrentGameID, CurrentSportID, CurrentGroupID);
        break;
    case 4:
        CurrentSportID = NodeText(node, "SportID");
        CurrentSportEnroll = NodeText(node, "SportEnroll");
        CurrentGroupID = NodeText(node, "GroupID");
        CurrentEventID = NodeText(node, "EventID");
        CurrentGender = NodeText(node, "Gender");
        CurrentGroupName = NodeText(node, "GroupName");
        LoadEventInfo(CurrentGameID, CurrentSportID, CurrentEventID);
        break;
    }
}

// Hides the teams and ranking panels without showing another in their place; the next node click
// brings up the panel of its level.
void TParaGameSetup::treeGameInfoMouseEnter()
{
    for (QFrame *panel : {plDelegationInfo, plRankScore})
        if (!panel->isHidden())
            panel->hide();
}

void TParaGameSetup::plGroupInfoEntryMouseEnter()
{
    // Whether the age-limit panel should give way here as the tree's side panels do is open; it stays.
}

// Refills the tree for the current game and finds its place again by the current ids, which must
// therefore still be right when this is called. With clickSelected the found node is treated as
// clicked, so its panel is read afresh after a write. GameTreeDepth goes in as it stands; callers
// that want a fresh start set it to 0 first.
void TParaGameSetup::ReloadGameTree(TreeSelect select, bool clickSelected)
{
    TDM *dm = DM();
    if (!dm)
        return;
    ClickedTreeItem = nullptr;
    ExpandedTreeItem = nullptr;
    ExpandedTreeItem = dm->LoadGameEventTree(treeGameInfo, dm->OrgID, &GameTreeDepth, CurrentGameID);
    const QString game = QString::number(CurrentGameID);
    if (select == TreeSelect::Group)
        ExpandedTreeItem = TDM::SelectGameTreeItem(treeGameInfo, game, CurrentSportID, CurrentGroupID);
    else if (select == TreeSelect::Sport)
        ExpandedTreeItem = TDM::SelectGameSportItem(treeGameInfo, game, CurrentSportID);
    // With None no node was looked for, so whatever item the tree has as current is not clicked;
    // such callers set ids and panels themselves.
    if (clickSelected && select != TreeSelect::None && treeGameInfo->currentItem())
        treeGameInfoClick();
}
