// The competition-setup page's ranking-point types with their place rows, and the age segments
// and team age segments of a sport.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EntryValues.h"
#include "EventWatcher.h"
#include "GameSideTables.h"
#include "NodeMenu.h"
#include "ParaLayout.h"
#include "TextUtil.h"
#include "ScrollBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

using namespace ParaLayout;
using GameSide::SideControl;
using Controls = std::vector<GameSide::SideControl>;

namespace {

// Builds and runs two side panels, each a tree of stored entries above the fields for one of them.
// A click on a tree row is judged by its depth, counted here from 1 for a top-level row: it loads
// the row into its fields and records its keys in the page, and the save and delete handlers rely
// on those keys. Writes go through sendSideWrite, and a successful one rebuilds the tree, which
// destroys its items and so resets ClickedTreeItem. The build methods create the fields from
// tables and must run before anything else here is used.
int TreeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

// A tree item carries its row as JSON; the click handlers take their keys from it as text.
QString TagText(const QTreeWidgetItem *item, const char *key)
{
    return TDM::ReadObjectText(NodeJson(item), QString::fromLatin1(key));
}

QLabel *Title(QWidget *parent, const QString &text)
{
    auto *title = new QLabel(text, parent);
    // The font is changed on a copy and set back, so that the size and family of the label stay as
    // they were.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

} // namespace

// ---- what both panels share ---------------------------------------------------------------

namespace {

// The panel's controls from its table, a caption, the control and its unit in each row.
void AddSideControls(QFrame *panel, const Controls &table, QHash<QString, QWidget *> &controls)
{
    // Relies on the panel having a vertical layout whose first item is a grid; the casts are
    // unchecked, so a panel built differently would break here.
    auto *grid = static_cast<QGridLayout *>(static_cast<QVBoxLayout *>(panel->layout())->itemAt(0)->layout());
    for (const SideControl &c : table) {
        // A table row without items becomes a line edit, one with items a combo. The same test
        // picks the change handler later, so the two have to agree.
        QWidget *w = c.items.isEmpty() ? static_cast<QWidget *>(Edit(panel, c.name))
                                       : static_cast<QWidget *>(Combo(panel, c.name, c.items));
        SetHint(w, QString::fromLatin1(c.hint));
        // The controls of both side panels share this one hash, so a name may appear only once
        // across the tables; a second one would replace the first.
        controls.insert(QString::fromLatin1(c.name), w);
        // rowCount lies past the rows already in use, so the control is added below them.
        const int row = grid->rowCount();
        Row(grid, row, QString::fromUtf8(c.caption), w);
        // Tests the first character of the unit, so a row without a unit must hold an empty string
        // and not a null pointer.
        if (*c.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(c.unit), panel), row, 2);
    }
}

// Returns the widgets in table order, an order btnSaveScoreTypeClick relies on when it lists the
// values to send.
QList<QWidget *> SideWidgets(const TParaGameSetup *page, const Controls &table)
{
    QList<QWidget *> widgets;
    for (const SideControl &c : table)
        widgets << page->SideControl(QString::fromLatin1(c.name));
    return widgets;
}

// Returns the scroll area and hands out the widget inside it through content. The caller adds to
// content's layout, while the scroll area owns content from setWidget on.
QScrollArea *Scrolled(QWidget *parent, QWidget *&content)
{
    auto *scroll = new TScrollBox(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content = new QWidget;
    // The layout is installed before setWidget so that what is added later takes part in the
    // scroll area's sizing.
    new QVBoxLayout(content);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Gives the fields of one table by a short name: "type", "place", "age", or "ageteam" for the
// last. Any other text also ends at the team table, so a misspelt name returns the wrong fields
// instead of none.
QList<QWidget *> TParaGameSetup::sidePanelControls(const char *table) const
{
    const QLatin1String name(table);
    if (name == QLatin1String("type"))
        return SideWidgets(this, GameSide::ScoreTypeControls());
    if (name == QLatin1String("place"))
        return SideWidgets(this, GameSide::ScorePlaceControls());
    if (name == QLatin1String("age"))
        return SideWidgets(this, GameSide::GroupAgeControls());
    return SideWidgets(this, GameSide::GroupAgeTeamControls());
}

// Connected by TrackChanges to the tracked fields of both panels, not just to the type name.
void TParaGameSetup::edtScoreTypeNameEnter()
{
    paraPage.EditBinder().MarkEntered();
}

// Counts a change only after the user has entered a field and while no loader is writing; without
// these tests a fill that moves a combo would arm the save button.
void TParaGameSetup::edtScoreTypeNameValidating()
{
    if (!paraPage.Entered() || paraPage.Loading())
        return;
    if (!btnSaveScoreType->isEnabled())
        btnSaveScoreType->setEnabled(true);
    // Changed() hands out a reference, so this sets the page's shared flag.
    paraPage.Changed() = true;
}

void TParaGameSetup::cmbTiedScoreTypeChange()
{
    edtScoreTypeNameValidating();
}

// The same rule as for the type fields, but it arms the button of the place row, which is saved on
// its own.
void TParaGameSetup::edtScoreValidating()
{
    if (!paraPage.Entered() || paraPage.Loading())
        return;
    if (!btnSaveScorePlace->isEnabled())
        btnSaveScorePlace->setEnabled(true);
    paraPage.Changed() = true;
}

void TParaGameSetup::cmbMedalTypeChange()
{
    edtScoreValidating();
}

namespace {

// Entering marks the shared flags; a user's edit or choice marks a change for the save button.
void TrackChanges(TParaGameSetup *page, QWidget *w, void (TParaGameSetup::*changed)())
{
    // Only entering is watched; the null stands for the handler on leaving.
    new FocusWatcher(
        w, page, [page] { page->edtScoreTypeNameEnter(); }, nullptr);
    // textEdited fires for the user's typing but not for text set by code. currentIndexChanged
    // below fires for both, which is why the handlers test Loading as well.
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (changed)
            QObject::connect(edit, &QLineEdit::textEdited, page, changed);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // A combo is connected without a null test, so only a line edit may be passed with no
        // handler.
        QObject::connect(combo, &QComboBox::currentIndexChanged, page, changed);
    }
}

} // namespace

// ---- ranking-point types --------------------------------------------------------------------

void TParaGameSetup::buildRankScorePanel()
{
    // The panel already has its vertical layout; the title is inserted at the top and the rest is
    // added below in the order shown.
    auto *column = static_cast<QVBoxLayout *>(plRankScore->layout());
    column->insertWidget(0, Title(plRankScore, QStringLiteral("名次计分参数设置")));
    auto *add = new QHBoxLayout;
    edtScoreTypeNameNew = Edit(plRankScore, "edtScoreTypeNameNew", QStringLiteral("输入新的计分类别名称"));
    btnAddScoreType = MakeButton(plRankScore, "btnAddScoreType", QStringLiteral("添加新的计分类别"));
    add->addWidget(edtScoreTypeNameNew, 1);
    add->addWidget(btnAddScoreType);
    column->addLayout(add);
    treeScoreTypes = Make<QTreeWidget>(plRankScore, "treeScoreTypes");
    KeepStrayPressesOff(treeScoreTypes);
    treeScoreTypes->setHeaderHidden(true);
    treeScoreTypes->setMinimumHeight(160);
    column->addWidget(treeScoreTypes, 1);

    QWidget *content = nullptr;
    // Stretch 2 against the tree's 1 gives the fields twice the tree's share of the spare height.
    column->addWidget(Scrolled(plRankScore, content), 2);
    plScoreTypeEntry = Panel(content, "plScoreTypeEntry");
    AddSideControls(plScoreTypeEntry, GameSide::ScoreTypeControls(), sideControls);
    content->layout()->addWidget(plScoreTypeEntry);
    auto *typeButtons = new QHBoxLayout;
    // These two buttons stand outside plScoreTypeEntry, so locking the entry does not lock them
    // and the click handler sets them one by one.
    btnSaveScoreType = MakeButton(content, "btnSaveScoreType", QStringLiteral("保存计分类别并生成名次计分明细"));
    btnDeleteScoreType = MakeButton(content, "btnDeleteScoreType", QStringLiteral("删除该类名次计分"));
    typeButtons->addWidget(btnSaveScoreType);
    typeButtons->addWidget(btnDeleteScoreType);
    static_cast<QVBoxLayout *>(content->layout())->addLayout(typeButtons);
    plScorePlace = Panel(content, "plScorePlace");
    AddSideControls(plScorePlace, GameSide::ScorePlaceControls(), sideControls);
    // This button belongs to plScorePlace, so it is locked along with that panel, also when a read
    // of a place row fails.
    btnSaveScorePlace = MakeButton(plScorePlace, "btnSaveScorePlace", QStringLiteral("保存名次计分设置"));
    plScorePlace->layout()->addWidget(btnSaveScorePlace);
    content->layout()->addWidget(plScorePlace);
    static_cast<QVBoxLayout *>(content->layout())->addStretch(1);
    // Nothing is loaded yet, so there is nothing to save or delete; a click on a tree row opens
    // what applies to it.
    for (QWidget *w : {static_cast<QWidget *>(plScoreTypeEntry), static_cast<QWidget *>(plScorePlace),
                       static_cast<QWidget *>(btnSaveScoreType), static_cast<QWidget *>(btnDeleteScoreType),
                       static_cast<QWidget *>(btnSaveScorePlace)})
        w->setEnabled(false);

    // The fields must already be in sideControls here, since they are looked up by name.
    for (const GameSide::SideControl &c : GameSide::ScoreTypeControls())
        TrackChanges(this, SideControl(QString::fromLatin1(c.name)),
                     c.items.isEmpty() ? &TParaGameSetup::edtScoreTypeNameValidating
                                       : &TParaGameSetup::cmbTiedScoreTypeChange);
    // Only the place number's edit goes unwatched for changes.
    TrackChanges(this, SideControl(QStringLiteral("edtPlace")), nullptr);
    TrackChanges(this, SideControl(QStringLiteral("edtScore")), &TParaGameSetup::edtScoreValidating);
    TrackChanges(this, SideControl(QStringLiteral("edtMedalAmount")), &TParaGameSetup::edtScoreValidating);
    TrackChanges(this, SideControl(QStringLiteral("cmbMedalType")), &TParaGameSetup::cmbMedalTypeChange);

    connect(btnGoRankScore, &QPushButton::clicked, this, [this] {
        // Opening the panel reads a list, so the click runs inside a list-read scope; it closes
        // when the handler returns.
        const ListReads::Scope reads(paraPage.Reads());
        btnGoRankScoreClick();
    });
    connect(btnAddScoreType, &QPushButton::clicked, this, &TParaGameSetup::btnAddScoreTypeClick);
    connect(treeScoreTypes, &QTreeWidget::itemClicked, this, &TParaGameSetup::treeScoreTypesClick);
    connect(btnSaveScoreType, &QPushButton::clicked, this, &TParaGameSetup::btnSaveScoreTypeClick);
    connect(btnSaveScorePlace, &QPushButton::clicked, this, &TParaGameSetup::btnSaveScorePlaceClick);
    connect(btnDeleteScoreType, &QPushButton::clicked, this, &TParaGameSetup::btnDeleteScoreTypeClick);
}

namespace {

void ReloadScoreTypes(TParaGameSetup *page)
{
    TDM *dm = DM();
    // The items die with the rebuild.
    page->ClickedTreeItem = nullptr;
    dm->LoadScoreTypeTree(page->treeScoreTypes, dm->OrgID, page->CurrentGameID, &page->ScoreTypeTreeDepth);
}

} // namespace

// Opens the ranking-point panel and fills its tree. When the panel is already open it returns
// early, so a second click neither reloads the tree nor touches what is being edited.
void TParaGameSetup::btnGoRankScoreClick()
{
    // isHidden tells whether the widget itself was hidden; isVisible would also be false whenever
    // a parent is not showing.
    if (!plDelegationInfo->isHidden())
        plDelegationInfo->hide();
    if (!plRankScore->isHidden())
        return;
    showAtTop(plRankScore);
    plRankScore->raise();
    ReloadScoreTypes(this);
}

// Adds a type by name to the current game. A blank name or no selected game ends it without a
// message.
void TParaGameSetup::btnAddScoreTypeClick()
{
    TDM *dm = DM();
    const QString name = TrimText(edtScoreTypeNameNew->text());
    if (!dm || CurrentGameID <= 0 || name.isEmpty())
        return;
    if (dm->ConfirmYesNo(GameSide::AddScoreTypeQuestion) != DialogService::Yes)
        return;
    // The body is built in a callback because it needs the pass that sendSideWrite supplies. The
    // locals are captured by reference, so the callback must not be kept beyond this call.
    if (sendSideWrite(GameSide::RankScoreInterface, [&](const QString &pass) {
            return GameSide::AddScoreTypeBody(dm->OrgID, CurrentGameID, name, pass);
        }))
        ReloadScoreTypes(this);
}

// Sets up the entry for the clicked row by its depth: 1 is a heading, 2 a type, 3 a place row of a
// type. CurrentScoreTypeNo names the type to save or delete, ScorePlaceTypeNo the type a place row
// belongs to.
void TParaGameSetup::treeScoreTypesClick()
{
    // The signal's arguments are not taken; the tree's current item is used and may be null.
    ClickedTreeItem = treeScoreTypes->currentItem();
    QTreeWidgetItem *item = ClickedTreeItem;
    if (!item)
        return;
    // Empties and locks the type entry and turns off both of its buttons. It leaves
    // CurrentScoreTypeNo alone, so the failure path below resets that itself.
    const auto emptyTypeEntry = [this] {
        // Emptying a combo moves its index; the loading scope keeps that from counting as the
        // user's change.
        const ParaLoadingScope loading(paraPage.Loading());
        for (QWidget *w : sidePanelControls("type")) {
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                FillText(edit, QString());
            else
                FillIndex(static_cast<TClosePopupCombo *>(w), -1);
        }
        btnSaveScoreType->setEnabled(false);
        btnDeleteScoreType->setEnabled(false);
        plScoreTypeEntry->setEnabled(false);
    };
    switch (TreeLevel(item)) {
    case 1:
        // A heading stands for no type, so nothing of a type may be edited, saved or deleted from
        // it.
        emptyTypeEntry();
        break;
    case 2:
        if (!LoadScoreTypeInfo(CurrentGameID, QString::number(ParseInt(TagText(item, "ScoreTypeNo"))))) {
            // The entry still shows the type read before: nothing may be saved or deleted in the
            // name of the type the user clicked.
            emptyTypeEntry();
            CurrentScoreTypeNo = 0;
            break;
        }
        // A type just read has no changes yet: saving waits for the first edit, while deleting is
        // possible at once.
        btnSaveScoreType->setEnabled(false);
        btnDeleteScoreType->setEnabled(true);
        plScoreTypeEntry->setEnabled(true);
        break;
    case 3: {
        btnSaveScoreType->setEnabled(false);
        btnDeleteScoreType->setEnabled(false);
        const QString typeNo = TagText(item, "ScoreTypeNo");
        // The row is saved under its own type, whichever type's parameters are shown.
        ScorePlaceTypeNo = ParseInt(typeNo);
        // When this read fails, readGamePara locks plScorePlace with its save button, so the row
        // shown before cannot be saved under the type number just set.
        LoadScorePlaceInfo(CurrentGameID, typeNo, TagText(item, "Place"));
        plScoreTypeEntry->setEnabled(false);
        break;
    }
    default:
        break;
    }
}

// Reads one type into the entry and keeps a copy of the values for the test when saving. On false
// the fields and CurrentScoreTypeNo are as they were, and the caller has to clear them.
bool TParaGameSetup::LoadScoreTypeInfo(int gameID, const QString &typeNo)
{
    const JsonPtr rows = readGamePara(QStringLiteral("scoretypeinfo"), gameID, {{QStringLiteral("scoretype"), typeNo}},
                                      plScoreTypeEntry);
    if (!rows)
        return false;
    // The number is taken from the reply and not from the argument; a missing one read as 0 blocks
    // saving and deleting.
    CurrentScoreTypeNo = TDM::ReadArrayInt(rows, 0, QStringLiteral("ScoreTypeNo"));
    fillSideControls(rows, sidePanelControls("type"));
    // Taken after the fill, in the form EntryValues gives, so that the comparison when saving is
    // like with like.
    ScoreTypeRead = EntryValues(plScoreTypeEntry);
    btnSaveScoreType->setEnabled(false);
    return true;
}

// Reads one place row and keeps its values for the test when saving. It does not set
// ScorePlaceTypeNo; the click handler does that before calling it.
void TParaGameSetup::LoadScorePlaceInfo(int gameID, const QString &typeNo, const QString &place)
{
    const JsonPtr rows =
        readGamePara(QStringLiteral("scoreplaceinfo"), gameID,
                     {{QStringLiteral("scoretype"), typeNo}, {QStringLiteral("place"), place}}, plScorePlace);
    if (!rows)
        return;
    fillSideControls(rows, sidePanelControls("place"));
    ScorePlaceRead = EntryValues(plScorePlace);
    // Comes after the fill, so a row just read starts with nothing to save.
    btnSaveScorePlace->setEnabled(false);
}

// Saves the type shown, in this order: check that there is one with a name, compare with what was
// read, ask, collect, send. After a successful write the tree is rebuilt.
void TParaGameSetup::btnSaveScoreTypeClick()
{
    TDM *dm = DM();
    // CurrentScoreTypeNo is 0 after a failed read, so this test also blocks a save when no type is
    // properly shown.
    if (!dm || CurrentGameID <= 0 || TrimText(SideWidget<QLineEdit>("edtScoreTypeName")->text()).isEmpty() ||
        CurrentScoreTypeNo <= 0)
        return;
    // Typed over with what was read: no change to ask about.
    if (EntryValues(plScoreTypeEntry) == ScoreTypeRead) {
        btnSaveScoreType->setEnabled(false);
        return;
    }
    if (dm->ConfirmYesNo(GameSide::SaveScoreTypeQuestion) != DialogService::Yes)
        return;
    // The list carries no field names, so the table's order is all that tells its values apart.
    // Line edits give trimmed text, combos their index, which is -1 for no choice.
    QStringList values;
    for (QWidget *w : sidePanelControls("type")) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            values << TrimText(edit->text());
        else
            values << QString::number(static_cast<QComboBox *>(w)->currentIndex());
    }
    if (sendSideWrite(GameSide::RankScoreInterface, [&](const QString &pass) {
            return GameSide::SaveScoreTypeBody(dm->OrgID, CurrentGameID, CurrentScoreTypeNo, values, pass);
        }))
        ReloadScoreTypes(this);
}

// Saves one place row under ScorePlaceTypeNo, the type the row was read for, and not under
// CurrentScoreTypeNo, which may belong to another type.
void TParaGameSetup::btnSaveScorePlaceClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || ScorePlaceTypeNo <= 0)
        return;
    // Values typed back to what was read need no question and no write; the button just goes off
    // again.
    if (EntryValues(plScorePlace) == ScorePlaceRead) {
        btnSaveScorePlace->setEnabled(false);
        return;
    }
    if (dm->ConfirmYesNo(GameSide::SaveScoreTypeQuestion) != DialogService::Yes)
        return;
    const auto text = [this](const char *name) { return TrimText(SideWidget<QLineEdit>(name)->text()); };
    // The medal type is sent as the combo's index, so the order of its items is part of what is
    // stored.
    const QString medalType = QString::number(SideWidget<QComboBox>("cmbMedalType")->currentIndex());
    if (sendSideWrite(GameSide::RankScoreInterface, [&](const QString &pass) {
            return GameSide::SaveScorePlaceBody(dm->OrgID, CurrentGameID, ScorePlaceTypeNo, text("edtPlace"),
                                                text("edtScore"), text("edtMedalAmount"), medalType, pass);
        }))
        ReloadScoreTypes(this);
}

// Deletes the type last read into the entry. The click handler turns the button on for a type row
// only, and a number of 0 stops it here too.
void TParaGameSetup::btnDeleteScoreTypeClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentScoreTypeNo <= 0)
        return;
    if (dm->ConfirmYesNo(GameSide::DeleteScoreTypeQuestion) != DialogService::Yes)
        return;
    if (sendSideWrite(GameSide::RankScoreInterface, [&](const QString &pass) {
            return GameSide::DeleteScoreTypeBody(dm->OrgID, CurrentGameID, CurrentScoreTypeNo, pass);
        }))
        ReloadScoreTypes(this);
}

// ---- age limits -----------------------------------------------------------------------------

void TParaGameSetup::buildGroupAgePanel()
{
    // Same arrangement as the ranking-point panel: title, tree, then a scrolled column with the
    // fields.
    auto *column = static_cast<QVBoxLayout *>(plGroupAgeInfo->layout());
    column->insertWidget(0, Title(plGroupAgeInfo, QStringLiteral("年龄组分段控制设置")));
    treeGroupAges = Make<QTreeWidget>(plGroupAgeInfo, "treeGroupAges");
    KeepStrayPressesOff(treeGroupAges);
    treeGroupAges->setHeaderHidden(true);
    treeGroupAges->setMinimumHeight(160);
    column->addWidget(treeGroupAges, 1);

    QWidget *content = nullptr;
    column->addWidget(Scrolled(plGroupAgeInfo, content), 2);
    auto *contentColumn = static_cast<QVBoxLayout *>(content->layout());
    plGroupAgeEntry = Panel(content, "plGroupAgeEntry");
    AddSideControls(plGroupAgeEntry, GameSide::GroupAgeControls(), sideControls);
    // This box is not in the control table, so sidePanelControls("age") does not return it;
    // filling, clearing and sending handle it separately.
    chkGroupAge_NoEntry =
        MakeCheck(plGroupAgeEntry, "chkGroupAge_NoEntry", QStringLiteral("限制该年龄段运动员不能报名"));
    plGroupAgeEntry->layout()->addWidget(chkGroupAge_NoEntry);
    contentColumn->addWidget(plGroupAgeEntry);
    // The buttons sit outside the entry, which a team segment's click locks.
    auto *ageButtons = new QHBoxLayout;
    btnGroupAgeNew = MakeButton(content, "btnGroupAgeNew", QStringLiteral("添加年龄段设置"));
    btnGroupAgeDelete = MakeButton(content, "btnGroupAgeDelete", QStringLiteral("删除该年龄段设置"));
    ageButtons->addWidget(btnGroupAgeNew);
    ageButtons->addWidget(btnGroupAgeDelete);
    contentColumn->addLayout(ageButtons);
    plGroupAgeDelegation = Panel(content, "plGroupAgeDelegation");
    AddSideControls(plGroupAgeDelegation, GameSide::GroupAgeTeamControls(), sideControls);
    contentColumn->addWidget(plGroupAgeDelegation);
    auto *teamButtons = new QHBoxLayout;
    btnGroupAgeNew_D = MakeButton(content, "btnGroupAgeNew_D", QStringLiteral("添加代表队年龄段设置"));
    btnGroupAgeDelete_D = MakeButton(content, "btnGroupAgeDelete_D", QStringLiteral("删除该年龄段设置"));
    teamButtons->addWidget(btnGroupAgeNew_D);
    teamButtons->addWidget(btnGroupAgeDelete_D);
    contentColumn->addLayout(teamButtons);
    contentColumn->addStretch(1);
    // A delete needs a stored segment, so both buttons stay off until one has been read.
    btnGroupAgeDelete->setEnabled(false);
    btnGroupAgeDelete_D->setEnabled(false);

    // The list holds pointers because an initializer list of the tables themselves would copy both
    // vectors.
    for (const Controls *table : {&GameSide::GroupAgeControls(), &GameSide::GroupAgeTeamControls()})
        for (const GameSide::SideControl &c : *table)
            TrackChanges(this, SideControl(QString::fromLatin1(c.name)),
                         c.items.isEmpty() ? &TParaGameSetup::edtScoreTypeNameValidating
                                           : &TParaGameSetup::cmbTiedScoreTypeChange);

    // The opening button stands on the group panel, beside its fields.
    if (auto *scroll = plGroupInfo->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *groupColumn = static_cast<QVBoxLayout *>(plGroupInfo->layout());
        // The scroll area is taken out of the column before it joins the new row, since a widget
        // may sit in one layout only.
        groupColumn->removeWidget(scroll);
        auto *row = new QHBoxLayout;
        row->addWidget(scroll, 1);
        row->addWidget(btnGroupAgeInfo);
        groupColumn->addLayout(row, 1);
    }

    connect(btnGroupAgeInfo, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(paraPage.Reads());
        btnGroupAgeInfoClick();
    });
    // itemClicked passes the item and column, but the handler takes neither and asks the tree for
    // its current item.
    connect(treeGroupAges, &QTreeWidget::itemClicked, this, &TParaGameSetup::treeGroupAgesClick);
    connect(btnGroupAgeNew, &QPushButton::clicked, this, &TParaGameSetup::btnGroupAgeNewClick);
    connect(btnGroupAgeDelete, &QPushButton::clicked, this, &TParaGameSetup::btnGroupAgeDeleteClick);
    connect(btnGroupAgeNew_D, &QPushButton::clicked, this, &TParaGameSetup::btnGroupAgeNew_DClick);
    connect(btnGroupAgeDelete_D, &QPushButton::clicked, this, &TParaGameSetup::btnGroupAgeDelete_DClick);
}

namespace {

// Rebuilds the age tree for the current game and sport. The clicked item is forgotten first,
// because the rebuild destroys it.
void ReloadGroupAges(TParaGameSetup *page)
{
    TDM *dm = DM();
    page->ClickedTreeItem = nullptr;
    dm->LoadGroupAgeTree(page->treeGroupAges, dm->OrgID, page->CurrentGameID, page->CurrentSportID,
                         &page->GroupAgeTreeDepth);
}

// The segment's key fields: editable for a new segment, locked while a stored one is shown.
void SetAgeKeysEnabled(TParaGameSetup *page, bool enabled)
{
    for (const char *name : {"cmbGroupAge_Gender", "edtGroupAge_Name", "edtGroupAge_Start"})
        page->SideControl(QString::fromLatin1(name))->setEnabled(enabled);
}

// The same for a team segment, whose keys are the start year and the name; the end year and the
// athlete limit stay editable.
void SetTeamKeysEnabled(TParaGameSetup *page, bool enabled)
{
    for (const char *name : {"edtGroupAge_D_Start", "edtGroupAge_D_Name"})
        page->SideControl(QString::fromLatin1(name))->setEnabled(enabled);
}

// Returns the text as typed, blanks included, unlike the ranking-point fields, which are trimmed
// before sending.
QString Typed(const TParaGameSetup *page, const char *name)
{
    return page->SideWidget<QLineEdit>(name)->text();
}

// Returns the item's caption, the form in which adding and deleting a segment send the gender, or
// an empty string when nothing is chosen.
QString ChosenGender(const TParaGameSetup *page)
{
    auto *gender = page->SideWidget<QComboBox>("cmbGroupAge_Gender");
    return gender->currentIndex() < 0 ? QString() : gender->currentText();
}

} // namespace

// Opens the age panel for the selected group. It does nothing when the panel is already open, so
// an entry being typed is not cleared by a second click.
void TParaGameSetup::btnGroupAgeInfoClick()
{
    if (CurrentGameID <= 0 || CurrentGroupID.isEmpty() || !plGroupAgeInfo->isHidden())
        return;
    showAtTop(plGroupAgeInfo);
    plGroupAgeInfo->raise();
    ReloadGroupAges(this);
    ClearGroupAgeEntry();
}

// Empties the segment entry and unlocks its key fields, ready for a new segment. The keys held in
// the page and the button states are left to the caller.
void TParaGameSetup::ClearGroupAgeEntry()
{
    const ParaLoadingScope loading(paraPage.Loading());
    // The loop below handles line edits only, so the gender combo is reset by itself, and so is
    // the check box after it.
    FillIndex(SideWidget<TClosePopupCombo>("cmbGroupAge_Gender"), -1);
    for (QWidget *w : sidePanelControls("age"))
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            FillText(edit, QString());
    FillChecked(chkGroupAge_NoEntry, false);
    SetAgeKeysEnabled(this, true);
}

void TParaGameSetup::ClearGroupAgeDelegationEntry()
{
    const ParaLoadingScope loading(paraPage.Loading());
    // The cast is unchecked: the team table must hold line edits only, and a combo added to it
    // would need a case of its own here.
    for (QWidget *w : sidePanelControls("ageteam"))
        FillText(static_cast<QLineEdit *>(w), QString());
    SetTeamKeysEnabled(this, true);
}

// Depth decides what is shown: 1 is a heading, 2 a group, 3 a segment of that group, 4 a team's
// segment. Each case also sets or clears the keys in the page; the delete handlers refuse when
// their keys are empty, so a key must not outlive the row it came from.
void TParaGameSetup::treeGroupAgesClick()
{
    ClickedTreeItem = treeGroupAges->currentItem();
    QTreeWidgetItem *item = ClickedTreeItem;
    if (!item)
        return;
    switch (TreeLevel(item)) {
    case 1:
        ClearGroupAgeEntry();
        ClearGroupAgeDelegationEntry();
        btnGroupAgeDelete->setEnabled(false);
        // CurrentDelegationID is also the key postGamePara sends for the selected delegation, so
        // clicks in this tree change it there too.
        for (QString *id :
             {&CurrentAgeGroupID, &CurrentAgeStartYear, &CurrentDelegationAgeStartYear, &CurrentDelegationID})
            id->clear();
        // A team segment's click or a failed read may have locked the entry; a new segment can be
        // typed from here.
        plGroupAgeEntry->setEnabled(true);
        break;
    case 2: {
        ClearGroupAgeEntry();
        ClearGroupAgeDelegationEntry();
        // A group row offers a new segment: the group's name and gender are filled in beforehand,
        // the other fields are empty and the keys stay editable.
        CurrentAgeGroupID = TagText(item, "GroupID");
        for (QString *id : {&CurrentAgeStartYear, &CurrentDelegationAgeStartYear, &CurrentDelegationID})
            id->clear();
        // The scopes inside the two clear methods have ended by now, so the fills below need one
        // of their own.
        const ParaLoadingScope loading(paraPage.Loading());
        FillText(SideWidget<QLineEdit>("edtGroupAge_Name"), TagText(item, "GroupName"));
        auto *gender = SideWidget<TClosePopupCombo>("cmbGroupAge_Gender");
        FillIndex(gender, TDM::IndexOfComboText(gender, TagText(item, "GenderTitle")));
        btnGroupAgeDelete->setEnabled(false);
        plGroupAgeEntry->setEnabled(true);
        break;
    }
    case 3:
        // A team segment shown before belongs to another row, so its entry and, just below, its
        // keys are dropped before the read.
        ClearGroupAgeDelegationEntry();
        CurrentAgeGroupID = TagText(item, "GroupID");
        CurrentDelegationAgeStartYear.clear();
        CurrentDelegationID.clear();
        // The group's ID and the start year together pick the segment to read.
        CurrentAgeStartYear = TagText(item, "StartBirthYear");
        if (!LoadGroupAgeInfo(CurrentGameID, CurrentSportID, CurrentAgeGroupID, CurrentAgeStartYear)) {
            // The entry still shows the segment read before; a delete takes its keys from there.
            ClearGroupAgeEntry();
            CurrentAgeStartYear.clear();
            btnGroupAgeDelete->setEnabled(false);
            plGroupAgeEntry->setEnabled(false);
            break;
        }
        // A stored segment is named by these fields, so they are locked; the limits beside them
        // can still be changed and sent.
        SetAgeKeysEnabled(this, false);
        btnGroupAgeDelete->setEnabled(true);
        plGroupAgeEntry->setEnabled(true);
        // A team segment of this segment may be entered, also after a failed team segment read.
        plGroupAgeDelegation->setEnabled(true);
        SetTeamKeysEnabled(this, true);
        break;
    case 4:
        CurrentAgeGroupID = TagText(item, "GroupID");
        CurrentDelegationID = TagText(item, "DelegationID");
        CurrentDelegationAgeStartYear = TagText(item, "StartBirthYear");
        // The segment's own entry is not read again for a team row; it keeps its contents and is
        // locked below, whether the read succeeds or fails.
        if (!LoadGroupAgeDelegationInfo(CurrentGameID, CurrentSportID, CurrentDelegationID,
                                        CurrentDelegationAgeStartYear)) {
            ClearGroupAgeDelegationEntry();
            // With these keys empty the team delete handler returns at once, so a failed read
            // cannot lead to a delete of the segment shown before.
            CurrentDelegationID.clear();
            CurrentDelegationAgeStartYear.clear();
            btnGroupAgeDelete_D->setEnabled(false);
            plGroupAgeDelegation->setEnabled(false);
        }
        plGroupAgeEntry->setEnabled(false);
        SetTeamKeysEnabled(this, false);
        break;
    default:
        break;
    }
}

// Reads one segment into the entry, locks its keys and allows its deletion. On false the old
// contents are still there and the caller has to clear them.
bool TParaGameSetup::LoadGroupAgeInfo(int gameID, const QString &sportID, const QString &groupID,
                                      const QString &startYear)
{
    const JsonPtr rows = readGamePara(QStringLiteral("groupageinfo"), gameID,
                                      {{QStringLiteral("sportid"), sportID},
                                       {QStringLiteral("groupid"), groupID},
                                       {QStringLiteral("startyear"), startYear}},
                                      plGroupAgeEntry);
    if (!rows)
        return false;
    fillSideControls(rows, sidePanelControls("age"));
    int limit = 0;
    // A negative limit is how a barred segment is stored: "-1" ticks the box, while "0", "12" and
    // text that is no number leave it unticked.
    const bool barred = TryParseInt(TDM::ReadArrayText(rows, 0, QStringLiteral("AthletesLimited")), limit) && limit < 0;
    FillChecked(chkGroupAge_NoEntry, barred);
    SetAgeKeysEnabled(this, false);
    btnGroupAgeDelete->setEnabled(true);
    return true;
}

// The team counterpart: reads by delegation and start year, then locks the name and start year and
// turns on the team delete button. On false it has changed none of these.
bool TParaGameSetup::LoadGroupAgeDelegationInfo(int gameID, const QString &sportID, const QString &delegationID,
                                                const QString &startYear)
{
    const JsonPtr rows = readGamePara(QStringLiteral("groupagedelegation"), gameID,
                                      {{QStringLiteral("sportid"), sportID},
                                       {QStringLiteral("delegationid"), delegationID},
                                       {QStringLiteral("startyear"), startYear}},
                                      plGroupAgeDelegation);
    if (!rows)
        return false;
    fillSideControls(rows, sidePanelControls("ageteam"));
    SetTeamKeysEnabled(this, false);
    btnGroupAgeDelete_D->setEnabled(true);
    return true;
}

// Collects the entry, has it checked, sends it, and only after success rebuilds the tree and
// empties the fields. A refused or failed entry stays on screen and can be corrected.
void TParaGameSetup::btnGroupAgeNewClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID < 1 || CurrentSportID.isEmpty())
        return;
    GameSide::GroupAgeEntry entry;
    entry.gender = ChosenGender(this);
    entry.name = Typed(this, "edtGroupAge_Name");
    entry.start = Typed(this, "edtGroupAge_Start");
    entry.end = Typed(this, "edtGroupAge_End");
    entry.athletes = Typed(this, "edtGroupAge_Athletes");
    entry.percent = Typed(this, "edtGroupAge_Percent");
    entry.athletesEvent = Typed(this, "edtGroupAge_AthletesEvent");
    entry.events = Typed(this, "edtGroupAge_Events");
    entry.athleteGender = Typed(this, "edtGroupAge_AthleteGender");
    entry.noEntry = chkGroupAge_NoEntry->isChecked();
    // The check answers with the message to show; an empty one means the entry may be sent.
    const QString refusal = GameSide::GroupAgeCheck(entry);
    if (!refusal.isEmpty()) {
        dm->ShowMessage(refusal);
        return;
    }
    if (!sendSideWrite(GameSide::GroupAgeInterface, [&](const QString &pass) {
            return GameSide::GroupAgeBody(dm->OrgID, CurrentGameID, CurrentSportID, entry, pass);
        }))
        return;
    ReloadGroupAges(this);
    ClearGroupAgeEntry();
}

// Deletes the segment shown. The keys held in the page only prove that a stored segment was read;
// the request names it by gender, name and start year from the fields, which are locked while a
// stored segment is shown.
void TParaGameSetup::btnGroupAgeDeleteClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentSportID.isEmpty() || CurrentAgeGroupID.isEmpty() ||
        CurrentAgeStartYear.isEmpty())
        return;
    // A segment is named by its gender among other things: without one the service cannot tell it.
    const QString gender = ChosenGender(this);
    if (gender.isEmpty()) {
        dm->ShowMessage(GameSide::NoGenderMessage);
        return;
    }
    // Asked after the gender test, so the user does not confirm a delete that could not be sent.
    if (dm->ConfirmYesNo(GameSide::DeleteGroupAgeQuestion) != DialogService::Yes)
        return;
    if (!sendSideWrite(GameSide::GroupAgeInterface, [&](const QString &pass) {
            return GameSide::GroupAgeDeleteBody(dm->OrgID, CurrentGameID, CurrentSportID, gender,
                                                Typed(this, "edtGroupAge_Name"), Typed(this, "edtGroupAge_Start"),
                                                pass);
        }))
        return;
    // The rebuilt tree has no clicked row, so both entries are emptied instead of showing what was
    // just deleted.
    ReloadGroupAges(this);
    ClearGroupAgeEntry();
    ClearGroupAgeDelegationEntry();
}

// Adds a team's segment in the same steps as a plain one: check, send, rebuild the tree, clear.
// The team is given by the name typed, not by CurrentDelegationID.
void TParaGameSetup::btnGroupAgeNew_DClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID < 1 || CurrentSportID.isEmpty())
        return;
    // The values are given by position, start, end, name, athletes, so their order must match the
    // fields of GroupAgeTeamEntry.
    const GameSide::GroupAgeTeamEntry entry{Typed(this, "edtGroupAge_D_Start"), Typed(this, "edtGroupAge_D_End"),
                                            Typed(this, "edtGroupAge_D_Name"), Typed(this, "edtGroupAge_D_Athletes")};
    const QString refusal = GameSide::GroupAgeTeamCheck(entry);
    if (!refusal.isEmpty()) {
        dm->ShowMessage(refusal);
        return;
    }
    if (!sendSideWrite(GameSide::GroupAgeTeamInterface, [&](const QString &pass) {
            return GameSide::GroupAgeTeamBody(dm->OrgID, CurrentGameID, CurrentSportID, entry, pass);
        }))
        return;
    ReloadGroupAges(this);
    ClearGroupAgeEntry();
    ClearGroupAgeDelegationEntry();
}

// Needs the delegation and start year that a click on a team row left in the page, but sends the
// name and start year from the fields. They match because that click locks both fields.
void TParaGameSetup::btnGroupAgeDelete_DClick()
{
    TDM *dm = DM();
    if (!dm || CurrentGameID <= 0 || CurrentSportID.isEmpty() || CurrentDelegationID.isEmpty() ||
        CurrentDelegationAgeStartYear.isEmpty())
        return;
    if (dm->ConfirmYesNo(GameSide::DeleteGroupAgeTeamQuestion) != DialogService::Yes)
        return;
    if (!sendSideWrite(GameSide::GroupAgeTeamInterface, [&](const QString &pass) {
            return GameSide::GroupAgeTeamDeleteBody(dm->OrgID, CurrentGameID, CurrentSportID,
                                                    Typed(this, "edtGroupAge_D_Name"),
                                                    Typed(this, "edtGroupAge_D_Start"), pass);
        }))
        return;
    // Reached only after a successful delete; on failure the entry keeps showing the segment,
    // which can then be tried again.
    ReloadGroupAges(this);
    ClearGroupAgeEntry();
    ClearGroupAgeDelegationEntry();
}
