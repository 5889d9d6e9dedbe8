// The gun registry: the guns in the left list, one gun in the entry panel with its holders below,
// registering, editing and deleting guns, giving a gun to an athlete and ending a holding; in the
// gun-holding athletes' mode the athlete's record lists the athlete's guns. Both gun pages'
// widgets are made here.
#include "AthleteGunPages.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "GunRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ScrollBox.h"
#include "ShownEntries.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace AthletePageUi;

namespace {

// Label and field side by side in a grid cell pair.
void PutField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, QWidget *after = nullptr)
{
    // The label is named after its field, so edtBrand_Gun gets lbedtBrand_Gun. The field must
    // therefore have its object name and its parent before it is placed. The Latin-1 bytes live
    // until the end of this statement, so the pointer is good only within the call.
    auto *label = MakeLabel(field->parentWidget(), ("lb" + field->objectName()).toLatin1().constData(), caption);
    // One logical column takes two grid columns: column 2 puts the label in grid column 4 and the
    // field in 5. Three pairs thus fill six grid columns, which the spans in buildGunPages count
    // on.
    grid->addWidget(label, row, column * 2);
    if (!after) {
        grid->addWidget(field, row, column * 2 + 1);
        return;
    }
    auto *pair = new QHBoxLayout;
    pair->setContentsMargins(0, 0, 0, 0);
    // The stretch goes to the field, so the widget after it, such as a unit label, keeps its own
    // width.
    pair->addWidget(field, 1);
    pair->addWidget(after);
    grid->addLayout(pair, row, column * 2 + 1);
}

// The panel must be completely filled before it comes here: its size hint is read once for the
// height limit, and fields added later would not raise that limit. The scroller takes over the
// panel as its child.
QScrollArea *EntryScroller(QWidget *page, const char *name, QWidget *panel)
{
    auto *scroller = Make<TScrollBox>(page, name);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(panel);
    scroller->setMaximumHeight(panel->sizeHint().height() + 6);
    return scroller;
}

// Gives the text of the chosen list item and an empty string when none is chosen. It differs from
// currentText(), which in an editable combo also returns text that was only typed.
QString ChosenText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

// A null reply or one that is no array gives no rows, so the list filled from it simply ends up
// empty. mayEnd is handed on to each row unchanged.
QList<SubRecords::ListRow> HoldingRows(const JsonPtr &rows, bool mayEnd)
{
    QList<SubRecords::ListRow> out;
    const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
    for (int i = 0; i < n; ++i)
        out << Guns::HoldingRow(*rows, i, mayEnd);
    return out;
}

} // namespace

// Only the widgets are made here. BuildMenus and then BindHandlers must follow before the pages
// react to anything.
TAthleteGunPages::TAthleteGunPages(TAthletePageLink &page, QWidget *tabGuns, QWidget *tabGunBuyPlan, QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabGuns(tabGuns)
    , tabGunBuyPlan(tabGunBuyPlan)
{
    buildGunPages(tabGuns, tabGunBuyPlan);
}

TDM &TAthleteGunPages::dm() const
{
    return Page.PageDM();
}

// Must run before BindHandlers, which connects mDeleteBuyPlan. Until then the pointer is null, and
// the connection would fail and leave the menu entry without effect.
void TAthleteGunPages::BuildMenus()
{
    pmDeleteBuyPlan = Make<QMenu>(Page.PageWidget(), "pmDeleteBuyPlan");
    mDeleteBuyPlan = pmDeleteBuyPlan->addAction(QStringLiteral("删除计划"));
    mDeleteBuyPlan->setObjectName(QStringLiteral("mDeleteBuyPlan"));
}

// The order inside matters: fields are made before PutField reads their names and parents, and
// each entry panel is complete before EntryScroller measures it. Both tabs must come with an empty
// QVBoxLayout, because their layouts are cast to that type and the stretch is given by position.
void TAthleteGunPages::buildGunPages(QWidget *tabGuns, QWidget *tabGunBuyPlan)
{
    // The gun: thirteen fields, then its holders.
    plGunInfo = Panel(tabGuns, "plGunInfo");
    auto *grid = new QGridLayout(plGunInfo);
    edtGunID_Gun = Make<QLineEdit>(plGunInfo, "edtGunID_Gun");
    cmbUnit_Gun = MakeCombo(plGunInfo, "cmbUnit_Gun");
    cmbGameType_Gun = MakeCombo(plGunInfo, "cmbGameType_Gun", true);
    cmbMadein_Gun = MakeCombo(plGunInfo, "cmbMadein_Gun", true);
    cmbMadein_Gun->addItems({QStringLiteral("国产"), QStringLiteral("进口")});
    edtBrand_Gun = Make<QLineEdit>(plGunInfo, "edtBrand_Gun");
    edtModel_Gun = Make<QLineEdit>(plGunInfo, "edtModel_Gun");
    edtPrice_Gun = Make<QLineEdit>(plGunInfo, "edtPrice_Gun");
    edtBuyDate_Gun = SubRecordUi::MakeDate(plGunInfo, "edtBuyDate_Gun", false, false);
    edtEquipDate = SubRecordUi::MakeDate(plGunInfo, "edtEquipDate", false, false);
    // The service keeps no scrap date from this page: a typed one would be lost.
    edtScrapDate = SubRecordUi::MakeDate(plGunInfo, "edtScrapDate", false, false);
    // The field can still be filled by ShowGunInfo, while btnSaveGunClick leaves it out of the
    // entry it sends.
    edtScrapDate->setReadOnly(true);
    edtLicenceNo = Make<QLineEdit>(plGunInfo, "edtLicenceNo");
    edtLicenceDate = Make<QLineEdit>(plGunInfo, "edtLicenceDate");
    edtLicenceDate->setPlaceholderText(QStringLiteral("yyyy-mm"));
    edtRemark_Gun = Make<QLineEdit>(plGunInfo, "edtRemark_Gun");
    PutField(grid, 0, 0, QStringLiteral("枪号"), edtGunID_Gun);
    PutField(grid, 0, 1, QStringLiteral("持枪单位"), cmbUnit_Gun);
    PutField(grid, 0, 2, QStringLiteral("枪支类型"), cmbGameType_Gun);
    PutField(grid, 1, 0, QStringLiteral("国产/进口"), cmbMadein_Gun);
    PutField(grid, 1, 1, QStringLiteral("品牌"), edtBrand_Gun);
    PutField(grid, 1, 2, QStringLiteral("型号"), edtModel_Gun);
    PutField(grid, 2, 0, QStringLiteral("购买价格"), edtPrice_Gun);
    PutField(grid, 2, 1, QStringLiteral("购买时间"), edtBuyDate_Gun);
    PutField(grid, 2, 2, QStringLiteral("到货时间"), edtEquipDate);
    PutField(grid, 3, 0, QStringLiteral("报废时间"), edtScrapDate);
    PutField(grid, 3, 1, QStringLiteral("持枪证号"), edtLicenceNo);
    PutField(grid, 3, 2, QStringLiteral("持枪证时间"), edtLicenceDate);
    grid->addWidget(MakeLabel(plGunInfo, "lbedtRemark_Gun", QStringLiteral("备注")), 4, 0);
    // The remark spans the five grid columns left beside its label, 1 to 5, so the row ends flush
    // with the three pairs above it.
    grid->addWidget(edtRemark_Gun, 4, 1, 1, 5);
    auto *gunButtons = Panel(plGunInfo, "plGunButtons");
    btnSaveGun = MakeButton(gunButtons, "btnSaveGun", QStringLiteral("保存资料"));
    btnAddGun = MakeButton(gunButtons, "btnAddGun", QStringLiteral("添加枪支"));
    btnDeleteGun = MakeButton(gunButtons, "btnDeleteGun", QStringLiteral("删除枪支"));
    AddTo(gunButtons, {btnSaveGun, btnAddGun, btnDeleteGun});
    gunButtons->layout()->setContentsMargins(0, 0, 0, 0);
    // The cast needs the panel's layout to be a QHBoxLayout. The stretch at the end keeps the
    // buttons together at the left.
    static_cast<QHBoxLayout *>(gunButtons->layout())->addStretch(1);
    grid->addWidget(gunButtons, 5, 0, 1, 6);
    sbGuns = EntryScroller(tabGuns, "sbGuns", plGunInfo);

    plGunList = Panel(tabGuns, "plGunList");
    auto *holders = new QVBoxLayout(plGunList);
    holders->setContentsMargins(0, 0, 0, 0);
    plFunc_Gun_Athletes = Panel(plGunList, "plFunc_Gun_Athletes");
    cmbGun_Athletes = MakeCombo(plFunc_Gun_Athletes, "cmbGun_Athletes");
    cmbGun_Athletes->setMinimumWidth(200);
    btnAddGun_Athlete = MakeButton(plFunc_Gun_Athletes, "btnAddGun_Athlete", QStringLiteral("添加持枪运动员"));
    AddTo(plFunc_Gun_Athletes, {MakeLabel(plFunc_Gun_Athletes, "lbGun_Athletes", QStringLiteral("选择持枪运动员")),
                                cmbGun_Athletes, btnAddGun_Athlete});
    static_cast<QHBoxLayout *>(plFunc_Gun_Athletes->layout())->addStretch(1);
    ListGun_Athletes = List(plGunList, "ListGun_Athletes");
    ListGun_AthletesLook = new ListItemDelegate(ListGun_Athletes);
    ListGun_AthletesLook->SetButtonVisible(true);
    holders->addWidget(plFunc_Gun_Athletes);
    holders->addWidget(ListGun_Athletes, 1);
    tabGuns->layout()->addWidget(sbGuns);
    tabGuns->layout()->addWidget(plGunList);
    // Position 1 is plGunList, the second widget added, so the holders take the spare height while
    // the entry scroller stays within its limit. Anything put into this layout earlier would shift
    // the position.
    static_cast<QVBoxLayout *>(tabGuns->layout())->setStretch(1, 1);

    // The purchase plan line: nine fields, then the group's lines.
    plBuyPlanInfo = Panel(tabGunBuyPlan, "plBuyPlanInfo");
    auto *plan = new QGridLayout(plBuyPlanInfo);
    cmbUnit_ByuPlan = MakeCombo(plBuyPlanInfo, "cmbUnit_ByuPlan");
    cmbBuyPlan_GunType = MakeCombo(plBuyPlanInfo, "cmbBuyPlan_GunType", true);
    edtButPlan_Madein = MakeCombo(plBuyPlanInfo, "edtButPlan_Madein", true);
    edtButPlan_Madein->addItems({QStringLiteral("国产"), QStringLiteral("进口")});
    edtBuyPlan_Brand = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Brand");
    edtBuyPlan_Model = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Model");
    edtBuyPlan_Producer = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Producer");
    edtBuyPlan_Counts = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Counts");
    lbPlanUnit = MakeLabel(plBuyPlanInfo, "lbPlanUnit", QStringLiteral("支"));
    edtBuyPlan_Price = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Price");
    edtBuyPlan_Remark = Make<QLineEdit>(plBuyPlanInfo, "edtBuyPlan_Remark");
    PutField(plan, 0, 0, QStringLiteral("持枪单位"), cmbUnit_ByuPlan);
    PutField(plan, 0, 1, QStringLiteral("购买枪支类型"), cmbBuyPlan_GunType);
    PutField(plan, 0, 2, QStringLiteral("国产/进口"), edtButPlan_Madein);
    PutField(plan, 1, 0, QStringLiteral("品牌"), edtBuyPlan_Brand);
    PutField(plan, 1, 1, QStringLiteral("型号规格"), edtBuyPlan_Model);
    PutField(plan, 1, 2, QStringLiteral("货号"), edtBuyPlan_Producer);
    PutField(plan, 2, 0, QStringLiteral("购买数量"), edtBuyPlan_Counts, lbPlanUnit);
    PutField(plan, 2, 1, QStringLiteral("购买单价"), edtBuyPlan_Price,
             MakeLabel(plBuyPlanInfo, "lbPriceUnit", QStringLiteral("元")));
    PutField(plan, 2, 2, QStringLiteral("备注"), edtBuyPlan_Remark);
    auto *planButtons = Panel(tabGunBuyPlan, "plBuyPlanButtons");
    btnSaveBuyPlan = MakeButton(planButtons, "btnSaveBuyPlan", QStringLiteral("保存计划"));
    btnAddBuyPlan = MakeButton(planButtons, "btnAddBuyPlan", QStringLiteral("添加计划"));
    lbBuyPlanHint = MakeLabel(planButtons, "lbBuyPlanHint", QString());
    AddTo(planButtons, {btnSaveBuyPlan, btnAddBuyPlan, lbBuyPlanHint});
    planButtons->layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QHBoxLayout *>(planButtons->layout())->addStretch(1);
    // The buttons stay usable while the cleared panel is disabled.
    auto *planEntry = Panel(tabGunBuyPlan, "plBuyPlanEntry");
    auto *planColumn = new QVBoxLayout(planEntry);
    planColumn->setContentsMargins(0, 0, 0, 0);
    planColumn->addWidget(plBuyPlanInfo);
    planColumn->addWidget(planButtons);
    // The whole column goes into the scroller, fields and buttons together, so the measured height
    // covers both.
    sbGunBuyPlan = EntryScroller(tabGunBuyPlan, "sbGunBuyPlan", planEntry);

    plBuyPLanList = Panel(tabGunBuyPlan, "plBuyPLanList");
    auto *lines = new QVBoxLayout(plBuyPLanList);
    lines->setContentsMargins(0, 0, 0, 0);
    ListBuyPlan = List(plBuyPLanList, "ListBuyPlan");
    ListBuyPlanLook = new ListItemDelegate(ListBuyPlan);
    ListBuyPlanLook->SetButtonVisible(true);
    lines->addWidget(ListBuyPlan);
    tabGunBuyPlan->layout()->addWidget(sbGunBuyPlan);
    tabGunBuyPlan->layout()->addWidget(plBuyPLanList);
    static_cast<QVBoxLayout *>(tabGunBuyPlan->layout())->setStretch(1, 1);
}

// Needs the widgets, the menus and the window's gun picker and holding-end action to exist. It
// should run once: a second call would connect each handler again, so one click would send its
// request twice.
void TAthleteGunPages::BindHandlers()
{
    auto enter = [this] { Page.EntryFieldEntered(); };
    // Entering, changing and leaving a field of either panel; a combo that takes a chosen item
    // only reports its choice, the others their text.
    auto track = [&](QWidget *field, std::function<void()> onExit, bool ownChange) {
        // The save button follows the typing: a click on it must not wait for the focus to leave.
        auto change = [this, onExit] {
            // The window hears of the change first and the field's check runs second, because
            // cmbUnit_GunExit does nothing while the window's modified mark is not set.
            Page.EntryFieldChanged();
            if (onExit)
                onExit();
        };
        // An editable combo takes the focus for its line edit, so the combo itself is watched.
        if (auto *combo = qobject_cast<QComboBox *>(field)) {
            // Which signal counts as a change depends on the widget: the edited text for an
            // editable combo, the chosen index for a plain one, and the text for a line edit. With
            // ownChange none is connected here and only the focus is watched. cmbBuyPlan_GunType
            // is the one field passed that way, since its changes are connected separately below.
            if (combo->isEditable()) {
                if (!ownChange)
                    connect(combo, &QComboBox::editTextChanged, this, change);
            } else if (!ownChange) {
                connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, change);
            }
        } else if (!ownChange) {
            // The cast is unchecked: a field given to track that is not a combo must be a
            // QLineEdit, as the date fields are too.
            connect(static_cast<QLineEdit *>(field), &QLineEdit::textChanged, this, change);
        }
        // The change handler above holds its own copy of onExit, so moving it away here is
        // possible, but only as the last step.
        new FocusWatcher(field, this, enter, std::move(onExit));
    };
    // All thirteen gun fields share one check, because whichever is filled last may complete the
    // entry.
    for (QWidget *field : std::initializer_list<QWidget *>{
             edtGunID_Gun, cmbUnit_Gun, cmbGameType_Gun, cmbMadein_Gun, edtBrand_Gun, edtModel_Gun, edtPrice_Gun,
             edtBuyDate_Gun, edtEquipDate, edtScrapDate, edtLicenceNo, edtLicenceDate, edtRemark_Gun})
        track(
            field, [this] { cmbUnit_GunExit(); }, false);
    // The plan's unit reports its changes to the window but has no check of its own, which is why
    // the change handler tests onExit before calling it.
    track(cmbUnit_ByuPlan, nullptr, false);
    track(
        cmbBuyPlan_GunType, [this] { edtButPlan_MadeinExit(); }, true);
    for (QWidget *field :
         std::initializer_list<QWidget *>{edtButPlan_Madein, edtBuyPlan_Brand, edtBuyPlan_Model, edtBuyPlan_Producer,
                                          edtBuyPlan_Counts, edtBuyPlan_Price, edtBuyPlan_Remark})
        track(
            field, [this] { edtButPlan_MadeinExit(); }, false);
    // A pick from the opened list is taken at once, as leaving the field would take it: the
    // hint and the save button follow it while the focus stays in the box.
    for (QComboBox *list : {cmbBuyPlan_GunType, edtButPlan_Madein})
        connect(list, QOverload<int>::of(&QComboBox::activated), this, [this] { edtButPlan_MadeinExit(); });
    // The type's own change also sets the quantity unit; a chosen item reports both signals.
    connect(cmbBuyPlan_GunType, &QComboBox::editTextChanged, this, [this] { cmbBuyPlan_GunTypeChange(); });
    connect(cmbBuyPlan_GunType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { cmbBuyPlan_GunTypeChange(); });

    connect(edtGunID_Gun, &QLineEdit::returnPressed, this, [this] { edtGunID_GunValidate(); });
    connect(btnAddGun, &QPushButton::clicked, this, [this] { btnAddGunClick(); });
    connect(btnSaveGun, &QPushButton::clicked, this, [this] { btnSaveGunClick(); });
    connect(btnDeleteGun, &QPushButton::clicked, this, [this] { btnDeleteGunClick(); });
    connect(btnAddGun_Athlete, &QPushButton::clicked, this, [this] { btnAddGun_AthleteClick(); });
    // Only the user's choice gives a gun: the handler's own reset sends nothing.
    connect(Page.RecordGunPicker(), QOverload<int>::of(&QComboBox::activated), this,
            [this] { cmbAthlete_GunsChange(); });
    connect(Page.HoldingEndAction(), &QAction::triggered, this, [this] { mGunCancelClick(); });
    connect(ListGun_AthletesLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                // item() returns null for a row outside the list, and the handler then opens no
                // menu.
                ListGun_AthletesButtonClick(ListGun_Athletes->item(index.row()), at);
            });

    connect(btnAddBuyPlan, &QPushButton::clicked, this, [this] { btnAddBuyPlanClick(); });
    connect(btnSaveBuyPlan, &QPushButton::clicked, this, [this] { btnSaveBuyPlanClick(); });
    connect(ListBuyPlan, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListBuyPlanChosen(item); });
    connect(mDeleteBuyPlan, &QAction::triggered, this, [this] { mDeleteBuyPlanClick(); });
    connect(ListBuyPlanLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                ListBuyPlanButtonClick(ListBuyPlan->item(index.row()), at);
            });
    holdEntries();
}

// The callbacks read the widgets and marks when they are called, not now. Both entries share the
// window's single new-record mark, and the shown page tells which of them it belongs to. A plan id
// of -1 means no line is loaded and is reported to the list as an empty key, while id 7 is
// reported as "7".
void TAthleteGunPages::holdEntries()
{
    // A gun's entry while the registry is shown, a plan line's while the plans are: let go, each
    // empties as its list leaves it, with nothing sent.
    ShownEntries::Entry gun;
    gun.panel = plGunInfo;
    // Both conditions are needed. The window shows one page at a time, so the gun's and the plan's
    // entry are never open together, and a disabled panel counts as no entry.
    gun.open = [this] { return Page.ShownPage() == tabGuns && plGunInfo->isEnabled(); };
    gun.isNew = [this] { return Page.NewRecordMark(); };
    // Names the entry by the number in the field: "A12" gives "编号为A12的枪支". A blank or all-space
    // field gives an empty string instead of a phrase with a gap in it.
    gun.shows = [this] {
        const QString id = TrimText(edtGunID_Gun->text());
        return id.isEmpty() ? QString() : QStringLiteral("编号为%1的枪支").arg(id);
    };
    gun.end = [this] { ClearGunEntry(); };
    Page.PageEntries().Hold(std::move(gun));
    ShownEntries::Entry plan;
    plan.panel = plBuyPlanInfo;
    plan.open = [this] { return Page.ShownPage() == tabGunBuyPlan && plBuyPlanInfo->isEnabled(); };
    plan.isNew = [this] { return Page.NewRecordMark(); };
    plan.end = [this] { ClearBuyPlanEntry(); };
    Page.PageEntries().Hold(std::move(plan));
    // A new plan line keeps the row it was begun from.
    Page.PageEntries().Follow(
        {ListBuyPlan, [this] { return CurrentBuyPlanID >= 0 ? QString::number(CurrentBuyPlanID) : QString(); },
         [](const QModelIndex &row) { return ItemValue(row, QStringLiteral("planid")).trimmed(); },
         [this] { return Page.NewRecordMark(); }});
}

// Brings the panel to the state of no gun loaded and no new gun begun. Callers that load or begin
// a gun must clear first and set their own values afterwards. The list of holders is not touched
// here.
void TAthleteGunPages::ClearGunEntry()
{
    plGunInfo->setEnabled(true);
    SetComboText(cmbUnit_Gun, QString());
    for (QLineEdit *edit : {edtGunID_Gun, edtBrand_Gun, edtModel_Gun, edtBuyDate_Gun, edtPrice_Gun, edtRemark_Gun,
                            edtEquipDate, edtScrapDate, edtLicenceNo, edtLicenceDate})
        SetEditText(edit, QString());
    SetComboText(cmbGameType_Gun, QString());
    SetComboText(cmbMadein_Gun, QString());
    // An empty CurrentGunID is what makes deleting a gun and giving it to an athlete return at
    // once.
    CurrentGunID.clear();
    // The marks are reset after the fields, so a change reported while the fields were being
    // emptied does not count as the user's typing.
    Page.NewRecordMark() = false;
    // The panel's own reset: what the user changed before counts no more.
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    // The number can be typed only for a new gun, for which btnAddGunClick enables the field
    // again. For a loaded gun it stays fixed, as requests find the gun by it.
    edtGunID_Gun->setEnabled(false);
    btnAddGun->setEnabled(true);
    btnSaveGun->setEnabled(false);
}

// A failed request still returns true: by then the old entry has been cleared, so the caller must
// not act as if nothing had changed.
bool TAthleteGunPages::LoadGunList()
{
    // The list and the gun shown are replaced together: one question, and 否 keeps both.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGunInfo);
    // The fill object lives until the function returns, so the clearing, the new rows and the
    // first gun's loading all happen under the one permission.
    if (!fill)
        return false;
    TDM &d = dm();
    ClearGunEntry();
    Page.ItemList()->setCursor(Qt::WaitCursor);
    Page.QueryButton()->setCursor(Qt::WaitCursor);
    const QString unit =
        Guns::GunListUnit(d.UserFlag, Page.QueryUnit()->currentIndex(), Page.QueryUnit()->currentText());
    const JsonPtr reply =
        d.CallInterfaceAnonGet(QStringLiteral("APP_Gun_Get_List"),
                               Guns::GunListUrlPart(d.UserID, d.StaffID, d.OrgID, unit, Page.PageQueryAddon()));
    ListGun_Athletes->clear();
    // Painting stops while the rows are replaced. Each way out below has to switch it on again, or
    // the list would stay frozen.
    Page.ItemList()->setUpdatesEnabled(false);
    Page.ItemList()->clear();
    // This early return must restore both cursors and the painting by itself, as the lines at the
    // end are not reached. The lists stay empty and the message explains why.
    if (!reply) {
        Page.ItemList()->unsetCursor();
        Page.QueryButton()->unsetCursor();
        Page.ItemCount()->clear();
        Page.ItemList()->setUpdatesEnabled(true);
        d.ShowMessage(d.GetLastMessage());
        return true;
    }
    QString message;
    const JsonPtr rows = d.GetDataRows(reply, message);
    // Stays 0 without rows, and the last line then skips ShowGunInfo, leaving the entry cleared
    // and the holders empty.
    int n = 0;
    // Three rows give "共有：3 支枪" and an empty array gives "共有：0 支枪". The text for no registered
    // guns appears only when the reply holds no array at all.
    if (rows && rows->is_array()) {
        n = static_cast<int>(rows->size());
        Page.ItemCount()->setText(QStringLiteral("共有：") + QString::number(n) + QStringLiteral(" 支枪"));
        QList<SubRecords::ListRow> items;
        for (int i = 0; i < n; ++i)
            items << Guns::GunListRow(*rows, i);
        SubRecordUi::FillRows(Page.ItemList(), items);
    } else {
        Page.ItemCount()->setText(QStringLiteral("没有登记枪支"));
    }
    Page.ItemList()->unsetCursor();
    Page.QueryButton()->unsetCursor();
    Page.ItemList()->setUpdatesEnabled(true);
    // Within the list's own fill: the first gun asks nothing more.
    return n == 0 || ShowGunInfo(ItemValue(Page.ItemList()->item(0), QStringLiteral("gunid")));
}

// Clears the panel, reads the gun from the database and then lists its holders. A gun that is not
// found also returns true, with a blank panel: false means only that the user kept the typed
// entry.
bool TAthleteGunPages::ShowGunInfo(const QString &gunID)
{
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGunInfo);
    if (!fill)
        return false;
    TDM &d = dm();
    // A copy: the caller may pass CurrentGunID itself, which the clearing empties.
    const QString id = gunID;
    ClearGunEntry();
    const JsonPtr rows = d.QueryRows(Guns::GunInfoFields, Guns::GunInfoSql(d.OrgID, id));
    if (!rows || !rows->is_array() || rows->empty()) {
        // No gun shown: no holders either, so nothing is ended on a gun no longer there.
        ListGun_Athletes->clear();
        return true;
    }
    // Reads one named column of the first row; further rows would be ignored.
    auto field = [&](const char *key) { return TDM::ReadArrayText(*rows, 0, QString::fromLatin1(key)); };
    SetComboText(cmbUnit_Gun, field("UnitName"));
    SetEditText(edtGunID_Gun, field("GunID"));
    SetComboText(cmbGameType_Gun, field("GunType"));
    SetComboText(cmbMadein_Gun, field("Madein"));
    SetEditText(edtBrand_Gun, field("Brand"));
    SetEditText(edtModel_Gun, field("Model"));
    SetEditText(edtBuyDate_Gun, field("BuyDate"));
    SetEditText(edtPrice_Gun, field("Price"));
    SetEditText(edtRemark_Gun, field("Remark"));
    // Taken from the row, not from the argument, so the later delete and holding requests use the
    // number as it is stored.
    CurrentGunID = field("GunID");
    SetEditText(edtEquipDate, field("EquipDate"));
    SetEditText(edtScrapDate, field("ScrapDate"));
    SetEditText(edtLicenceNo, field("LicenceNo"));
    SetEditText(edtLicenceDate, field("LicenceDate"));
    LoadGunHolders(CurrentGunID);
    return true;
}

// Serves both views of a holding, the holders of a gun and the guns of an athlete, which differ
// only in the query. The right to end a holding is asked once per fill, so a change of the page's
// access mode shows in the rows only after the next fill.
void TAthleteGunPages::fillHoldings(QListWidget *list, const QString &sql)
{
    list->setUpdatesEnabled(false);
    list->clear();
    const JsonPtr rows = dm().QueryRows(Guns::GunHoldingFields, sql);
    SubRecordUi::FillRows(list, HoldingRows(rows, DeclaringUnitEdits()));
    list->setUpdatesEnabled(true);
}

// Both conditions must hold: access mode 3 with any user flag other than 20 gives false. The rows
// are drawn by this answer and the row button asks it again when clicked.
bool TAthleteGunPages::DeclaringUnitEdits() const
{
    return Page.PageAccessMode() == 3 && dm().UserFlag == 20;
}

void TAthleteGunPages::LoadGunHolders(const QString &gunID)
{
    fillHoldings(ListGun_Athletes, Guns::GunHoldersSql(dm().OrgID, gunID));
}

// The athlete's guns go into the window's history list, which is switched to showing guns before
// it is filled. mGunCancelClick later reads the chosen row from that same list.
void TAthleteGunPages::LoadAthleteGuns(const QString &athleteID)
{
    Page.SetHistoryListGuns(1);
    fillHoldings(Page.HistoryList(), Guns::AthleteGunsSql(dm().OrgID, athleteID));
}

void TAthleteGunPages::btnAddGunClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGunInfo);
    if (!fill)
        return;
    ClearGunEntry();
    // Set after the clearing, which resets the mark, disables the number field and enables the add
    // button. In the other order the new entry would lose all three settings.
    Page.NewRecordMark() = true;
    edtGunID_Gun->setEnabled(true);
    btnAddGun->setEnabled(false);
    btnSaveGun->setEnabled(false);
    cmbUnit_Gun->setFocus();
    // The focus may already sit in the field: the new gun's entry starts here either way.
    Page.EntryFieldEntered();
}

// Runs at each change of a gun field and on leaving it. It does nothing until something was
// modified, so merely passing through a loaded gun's fields leaves the buttons alone.
void TAthleteGunPages::cmbUnit_GunExit()
{
    if (!Page.EntryModifiedMark() || btnSaveGun->isEnabled())
        return;
    // Saving needs a number, a type, an origin and a brand. The unit is not asked for here:
    // btnSaveGunClick checks it and tells the user.
    if (!edtGunID_Gun->text().isEmpty() && !cmbGameType_Gun->currentText().isEmpty() &&
        !cmbMadein_Gun->currentText().isEmpty() && !edtBrand_Gun->text().isEmpty())
        btnSaveGun->setEnabled(true);
    // Adding is barred from the first modification on, even while the entry is still too
    // incomplete to save. Saving or clearing the entry allows it again.
    btnAddGun->setEnabled(false);
}

// Enter in the number field only moves the focus on to the gun type; the number itself is not
// checked here.
void TAthleteGunPages::edtGunID_GunValidate()
{
    cmbGameType_Gun->setFocus();
}

// New and changed guns go through the same request. Each return before its success leaves the
// typed values, the marks and the save button as they were, so the user can correct the entry and
// try again.
void TAthleteGunPages::btnSaveGunClick()
{
    // Kept in a named variable so that it lasts until the handler ends, whichever return is taken;
    // a temporary would be gone after this statement.
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plGunInfo);
    TDM &d = dm();
    if (cmbUnit_Gun->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择持枪单位！"));
        return;
    }
    Guns::GunEntry entry;
    entry.gunNo = TrimText(edtGunID_Gun->text());
    entry.unit = TrimText(ChosenText(cmbUnit_Gun));
    entry.gunType = TrimText(cmbGameType_Gun->currentText());
    entry.madein = TrimText(cmbMadein_Gun->currentText());
    entry.brand = TrimText(edtBrand_Gun->text());
    entry.model = TrimText(edtModel_Gun->text());
    entry.price = TrimText(edtPrice_Gun->text());
    entry.buyDate = TrimText(edtBuyDate_Gun->text());
    entry.equipDate = TrimText(edtEquipDate->text());
    entry.licenceNo = TrimText(edtLicenceNo->text());
    entry.licenceDate = TrimText(edtLicenceDate->text());
    entry.remark = TrimText(edtRemark_Gun->text());
    // A refusal carries the text to show. It is tested before the request is built, so nothing is
    // sent for a refused entry.
    if (const auto refusal = Guns::PipeRefusal(Guns::LabelledValues(entry))) {
        d.ShowMessage(*refusal);
        return;
    }
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_Save_GunInfo"),
                            Guns::GunSaveUrlPart(d.OrgID, d.StaffID, d.FunctionPass, entry))) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存枪支信息")));
        return;
    }
    btnSaveGun->setEnabled(false);
    btnAddGun->setEnabled(true);
    // Saved: what the entry shows is the gun's.
    Page.PageEntries().Saved(plGunInfo);
    // Read before the mark is reset, because the decision below depends on it. Only an added gun
    // makes the list load again, and that load shows the list's first gun, which need not be the
    // one just added.
    const bool added = Page.NewRecordMark();
    Page.NewRecordMark() = false;
    // Nothing typed is left: the list read again asks nothing.
    if (added)
        static_cast<void>(LoadGunList());
}

void TAthleteGunPages::btnDeleteGunClick()
{
    // Empty for a blank panel and for a new gun not yet saved, when there is nothing to delete.
    if (CurrentGunID.isEmpty())
        return;
    TDM &d = dm();
    // A copy, because letting the entry go runs ClearGunEntry, which empties CurrentGunID while
    // the request below still needs the number.
    const QString gun = CurrentGunID;
    // A gun deleted by a slip of the mouse cannot be brought back.
    if (d.ConfirmYesNo(Guns::GunDeleteQuestion(gun)) != 6)
        return;
    // The list read after the delete replaces the entry: typing in it goes before anything is sent,
    // or nothing is, and a gun gone is never saved again from what the entry kept.
    if (!Page.PageEntries().MayReadAgain())
        return;
    // A failed delete leaves the list as it is; only a successful one reads it again.
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_Delete_GunInfo"),
                            Guns::GunDeleteUrlPart(d.OrgID, d.StaffID, d.FunctionPass, gun))) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除枪支")));
        return;
    }
    static_cast<void>(LoadGunList());
}

void TAthleteGunPages::btnAddGun_AthleteClick()
{
    // A new gun has no CurrentGunID until it is saved and loaded, so it cannot be given a holder
    // before that.
    if (cmbGun_Athletes->currentIndex() < 0 || CurrentGunID.isEmpty())
        return;
    TDM &d = dm();
    // The last value selects the action of this request: "1" gives the gun to the athlete and
    // "-1", in mGunCancelClick, ends the holding.
    const QString part = Guns::GunHoldingUrlPart(d.OrgID, d.StaffID, d.FunctionPass, ChosenText(cmbGun_Athletes),
                                                 CurrentGunID, QStringLiteral("1"));
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_SetAthlete"), part)) {
        d.ShowMessage(d.FailureText(QStringLiteral("设置持枪运动员")));
        return;
    }
    LoadGunHolders(CurrentGunID);
    // The choice is cleared only after success, so after a failure it still stands for another
    // try.
    cmbGun_Athletes->setCurrentIndex(-1);
}

void TAthleteGunPages::cmbAthlete_GunsChange()
{
    if (Page.RecordGunPicker()->currentIndex() < 0 || Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    // The mirror of btnAddGun_AthleteClick: here the athlete is the one shown and the gun comes
    // from the picker.
    const QString part = Guns::GunHoldingUrlPart(d.OrgID, d.StaffID, d.FunctionPass, Page.ShownAthleteID(),
                                                 ChosenText(Page.RecordGunPicker()), QStringLiteral("1"));
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_SetAthlete"), part)) {
        d.ShowMessage(d.FailureText(QStringLiteral("设置持枪运动员")));
        return;
    }
    LoadAthleteGuns(Page.ShownAthleteID());
    Page.RecordGunPicker()->setCurrentIndex(-1);
}

// The menu opens only for a holding whose isinduty is 1, and only if the user may still edit at
// the moment of the click, whatever the row showed when it was filled.
QMenu *TAthleteGunPages::ListGun_AthletesButtonClick(QListWidgetItem *item, const QPoint &menuPos)
{
    if (!item || ItemValue(item, QStringLiteral("isinduty")).trimmed().toInt() != 1 || !DeclaringUnitEdits())
        return nullptr;
    return Page.PopupRowMenu(Page.HoldingEndMenu(), menuPos);
}

void TAthleteGunPages::mGunCancelClick()
{
    // One menu action serves two lists, and the page mode decides which is meant: the history list
    // in mode 22, otherwise the gun's holders. The action carries no row, so the list's current
    // item is used.
    QListWidgetItem *item = Page.PageMode() == 22 ? Page.HistoryList()->currentItem() : ListGun_Athletes->currentItem();
    // A missing or non-numeric value also converts to 0, so such a row is left alone like an ended
    // holding.
    if (!item || ItemValue(item, QStringLiteral("isinduty")).trimmed().toInt() == 0)
        return;
    TDM &d = dm();
    // Any answer other than 6 leaves the holding as it is.
    if (d.ConfirmYesNo(Guns::HoldingEndQuestion(ItemValue(item, QStringLiteral("gunid")))) != 6)
        return;
    // Athlete and gun are both taken from the row, not from the page, so the same request fits
    // either list.
    const QString part =
        Guns::GunHoldingUrlPart(d.OrgID, d.StaffID, d.FunctionPass, ItemValue(item, QStringLiteral("athleteid")),
                                ItemValue(item, QStringLiteral("gunid")), QStringLiteral("-1"));
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_SetAthlete"), part)) {
        d.ShowMessage(d.FailureText(QStringLiteral("终止持枪")));
        return;
    }
    // Reads again the list the row came from, so that the ended holding shows its new state.
    if (Page.PageMode() == 22)
        LoadAthleteGuns(Page.ShownAthleteID());
    else
        LoadGunHolders(CurrentGunID);
}
