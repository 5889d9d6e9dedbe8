// The registration-unit page (units, their second-level declaring units) and the
// registration-sport page. Every change is one APP_Org_Set_Para call (or a second-level unit's
// own interface) on the organisation server, after which the list is read again.
#include "UForm_Para.h"

#include "DataModule.h"
#include "DialogService.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace ParaLayout;

// ==== layout ====================================================================================

void TFrmPara::buildUnitPages()
{
    auto *units = new QHBoxLayout(tabUnits);
    units->setContentsMargins(0, 0, 0, 0);
    // The last argument is false here and true for the other two lists built below, which are also
    // the two whose ButtonClicked signal gets connected.
    ListOrgUnitsPanel = new TParaList(tabUnits, "ListOrgUnits", false);
    ListOrgUnits = ListOrgUnitsPanel->List;
    ListOrgUnitsPanel->setFixedWidth(380);
    units->addWidget(ListOrgUnitsPanel);
    auto *right = new QVBoxLayout;
    units->addLayout(right, 1);

    QGridLayout *grid = nullptr;
    plAddUnit = Panel(tabUnits, "plAddUnit", QStringLiteral("添加新单位"), &grid);
    // The order of the entries matters: btnAddUnitClick turns index 0 into type "0" and the other
    // one into "4", so a new or moved entry needs that mapping changed too.
    cmbUnitType = Combo(plAddUnit, "cmbUnitType", {QStringLiteral("注册单位"), QStringLiteral("参赛单位")});
    edtOrgUnitName = Edit(plAddUnit, "edtOrgUnitName");
    edtShortName = Edit(plAddUnit, "edtShortName");
    btnAddUnit = MakeButton(plAddUnit, "btnAddUnit", QStringLiteral("添加新的注册单位"));
    Row(grid, 0, QStringLiteral("单位类别"), cmbUnitType, 0);
    Row(grid, 0, QStringLiteral("单位名称"), edtOrgUnitName, 2);
    Row(grid, 0, QStringLiteral("单位简称"), edtShortName, 4);
    grid->addWidget(btnAddUnit, 0, 6);

    // The same grid variable is pointed at the new panel by each Panel call, so a panel's Row and
    // addWidget calls have to come before the next Panel call.
    plUnitRename = Panel(tabUnits, "plUnitRename",
                         QStringLiteral("变更单位名称或简称（名称简称可同时变更，也可只变更其中一项）"), &grid);
    edtOldUnitName = ShowEdit(plUnitRename, "edtOldUnitName");
    edtNewUnitName = Edit(plUnitRename, "edtNewUnitName");
    edtNewShortName = Edit(plUnitRename, "edtNewShortName");
    btnRenameUnit = MakeButton(plUnitRename, "btnRenameUnit", QStringLiteral("变更单位名称或简称"));
    Row(grid, 0, QStringLiteral("原单位名称"), edtOldUnitName, 0);
    Row(grid, 0, QStringLiteral("新单位名称"), edtNewUnitName, 2);
    Row(grid, 0, QStringLiteral("新单位简称"), edtNewShortName, 4);
    grid->addWidget(btnRenameUnit, 0, 6);

    plUnitMobile =
        Panel(tabUnits, "plUnitMobile", QStringLiteral("设置单位管理员手机号（用于发送用户审核通知短信）"), &grid);
    edtOldAdminMobile = Edit(plUnitMobile, "edtOldAdminMobile", QString(), QStringLiteral("[0-9-]"), 11);
    // Read-only because it shows the stored number of the clicked unit; the new number is typed in
    // the edit next to it.
    edtOldAdminMobile->setReadOnly(true);
    edtNewAdminMobile = Edit(plUnitMobile, "edtNewAdminMobile", QString(), QStringLiteral("[0-9-]"), 11);
    btnSaveAdminMobile = MakeButton(plUnitMobile, "btnSaveAdminMobile", QStringLiteral("设置管理员手机号"));
    chkEnableSubunit = MakeCheck(plUnitMobile, "chkEnableSubunit", QStringLiteral("开通市局二级注册及赛事管理功能"));
    chkEnableUnitDeclare =
        MakeCheck(plUnitMobile, "chkEnableUnitDeclare", QStringLiteral("允许县区申报用户直接申报省局注册"));
    Row(grid, 0, QStringLiteral("原管理员手机："), edtOldAdminMobile, 0);
    Row(grid, 0, QStringLiteral("新管理员手机："), edtNewAdminMobile, 2);
    grid->addWidget(btnSaveAdminMobile, 0, 4);
    grid->addWidget(chkEnableSubunit, 1, 0, 1, 3);
    grid->addWidget(chkEnableUnitDeclare, 1, 3, 1, 3);

    plAddUnitDeclare = Panel(tabUnits, "plAddUnitDeclare", QStringLiteral("县区二级申报单位设置"), &grid);
    ListUnitDeclarePanel = new TParaList(plAddUnitDeclare, "ListUnitDeclare", true);
    ListUnitDeclare = ListUnitDeclarePanel->List;
    edtUnitDeclare = Edit(plAddUnitDeclare, "edtUnitDeclare", QStringLiteral("此处输入二级申报单位回车添加"));
    btnAddUnitDeclare = MakeButton(plAddUnitDeclare, "btnAddUnitDeclare", QStringLiteral("添加新的二级单位"));
    edtOldUnitName2 = ShowEdit(plAddUnitDeclare, "edtOldUnitName2");
    edtNewUnitName2 = Edit(plAddUnitDeclare, "edtNewUnitName2");
    btnRenameUnit2 = MakeButton(plAddUnitDeclare, "btnRenameUnit2", QStringLiteral("变更二级单位名称"));
    // The list spans six rows beside the edits. Row 5 holds nothing else and takes the spare
    // height, which keeps the edits and buttons packed at the top.
    grid->addWidget(ListUnitDeclarePanel, 0, 0, 6, 1);
    grid->setColumnStretch(0, 1);
    grid->addWidget(edtUnitDeclare, 0, 1, 1, 2);
    grid->addWidget(btnAddUnitDeclare, 1, 1, 1, 2);
    Row(grid, 2, QStringLiteral("原二级单位名称"), edtOldUnitName2, 1);
    Row(grid, 3, QStringLiteral("新二级单位名称"), edtNewUnitName2, 1);
    grid->addWidget(btnRenameUnit2, 4, 1, 1, 2);
    grid->setRowStretch(5, 1);
    // The menu is opened by ListUnitDeclareButtonClick, which first remembers the row that the
    // delete action will work on.
    pmDeleteList = Make<QMenu>(this, "pmDeleteList");
    mDeleteListItem = NamedWidgets::MakeMenuItem(pmDeleteList, "mDeleteListItem", QStringLiteral("删除本条记录"));

    plUnitOther = Panel(tabUnits, "plUnitOther", QStringLiteral("其他设置"), &grid);
    edtOldAdminUnit = ShowEdit(plUnitOther, "edtOldAdminUnit");
    edtNewAdminUnit = Edit(plUnitOther, "edtNewAdminUnit");
    btnSaveAdminUnit = MakeButton(plUnitOther, "btnSaveAdminUnit", QStringLiteral("变更管辖单位"));
    btnSetAdminUNit = MakeButton(plUnitOther, "btnSetAdminUNit", QStringLiteral("自动设置所有管辖单位"));
    Row(grid, 0, QStringLiteral("原管辖单位："), edtOldAdminUnit, 0);
    Row(grid, 0, QStringLiteral("新管辖单位："), edtNewAdminUnit, 2);
    grid->addWidget(btnSaveAdminUnit, 0, 4);
    grid->addWidget(btnSetAdminUNit, 0, 5);

    plSetUnitID = Panel(tabUnits, "plSetUnitID", QStringLiteral("单位显示顺序设置"), &grid);
    edtOldUnitID = Edit(plSetUnitID, "edtOldUnitID", QString(), QStringLiteral("[0-9]"), 4);
    edtOldUnitID->setReadOnly(true);
    edtNewUnitID = Edit(plSetUnitID, "edtNewUnitID", QString(), QStringLiteral("[0-9]"), 4);
    btnSaveUnitID = MakeButton(plSetUnitID, "btnSaveUnitID", QStringLiteral("改变显示顺序号"));
    Row(grid, 0, QStringLiteral("原显示顺序号："), edtOldUnitID, 0);
    Row(grid, 0, QStringLiteral("新显示顺序号："), edtNewUnitID, 2);
    grid->addWidget(btnSaveUnitID, 0, 4);

    // The second-level panel takes the room between; the order and supervising panels sit at the bottom.
    for (QFrame *panel : {plAddUnit, plUnitRename, plUnitMobile})
        right->addWidget(panel);
    // With stretch 1 this panel takes the spare height while it is shown. When
    // ListOrgUnitsItemClick hides it, the zero stretch added next absorbs that height, so the
    // panels above and below keep their places.
    right->addWidget(plAddUnitDeclare, 1);
    right->addStretch(0);
    right->addWidget(plSetUnitID);
    right->addWidget(plUnitOther);

    auto *sports = new QHBoxLayout(tabSports);
    sports->setContentsMargins(0, 0, 0, 0);
    ListOrgSportsPanel = new TParaList(tabSports, "ListOrgSports", true);
    ListOrgSports = ListOrgSportsPanel->List;
    ListOrgSportsPanel->setFixedWidth(420);
    sports->addWidget(ListOrgSportsPanel);
    auto *choose = new QVBoxLayout;
    choose->addWidget(new QLabel(QStringLiteral("选择项目添加"), tabSports));
    cmbSportBase = Combo(tabSports, "cmbSportBase");
    cmbSportBase->setMinimumWidth(240);
    choose->addWidget(cmbSportBase);
    choose->addStretch(1);
    sports->addLayout(choose);
    sports->addStretch(1);

    // Wraps a button's handler so that a ListReads::Scope on readFailures lives for the whole
    // handler, including the list reload at its end. LoadUnitList opens a scope of its own as
    // well, so scopes may nest.
    const auto click = [this](QPushButton *button, void (TFrmPara::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            const ListReads::Scope reads(readFailures);
            (this->*handler)();
        });
    };
    click(btnAddUnit, &TFrmPara::btnAddUnitClick);
    click(btnRenameUnit, &TFrmPara::btnRenameUnitClick);
    click(btnSaveUnitID, &TFrmPara::btnSaveUnitIDClick);
    click(btnSaveAdminUnit, &TFrmPara::btnSaveAdminUnitClick);
    click(btnSetAdminUNit, &TFrmPara::btnSetAdminUNitClick);
    click(btnSaveAdminMobile, &TFrmPara::btnSaveAdminMobileClick);
    click(btnAddUnitDeclare, &TFrmPara::btnAddUnitDeclareClick);
    click(btnRenameUnit2, &TFrmPara::btnRenameUnit2Click);
    // Enter in the edit runs the same handler as the button, so the empty-name check and the
    // server call are shared.
    connect(edtUnitDeclare, &QLineEdit::returnPressed, this, [this] {
        const ListReads::Scope reads(readFailures);
        btnAddUnitDeclareClick();
    });
    connect(ListOrgUnits, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const ListReads::Scope reads(readFailures);
        ListOrgUnitsItemClick(item);
    });
    // No read scope is opened here because the handler just copies a name from the item into the
    // edits and reads nothing from the server.
    connect(ListUnitDeclare, &QListWidget::itemClicked, this, &TFrmPara::ListUnitDeclareItemClick);
    connect(ListUnitDeclarePanel->Look, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &menuPos) {
                // The delegate reports a model index, which is turned into the list item by its
                // row. QListWidget::item gives null for a row that does not exist, and the handler
                // returns on null.
                ListUnitDeclareButtonClick(ListUnitDeclare->item(index.row()), menuPos);
            });
    connect(mDeleteListItem, &QAction::triggered, this, [this] {
        const ListReads::Scope reads(readFailures);
        mDeleteListItemClick();
    });
    // The switches act on the user's click only: the page's own check-state changes send nothing.
    for (QCheckBox *box : {chkEnableSubunit, chkEnableUnitDeclare})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            const ListReads::Scope reads(readFailures);
            chkEnableSubunitClick(box);
        });
    // A sport is added when the user picks another one from the list; browsing the closed box
    // with the keys or the wheel adds nothing.
    connect(cmbSportBase, &TClosePopupCombo::PopupOpened, this,
            [this] { cmbSportBase->setProperty("IndexAtOpening", cmbSportBase->currentIndex()); });
    // Compares with the index stored when the popup opened. Opened at 2 and closed at 2 does
    // nothing; opened at 2 and closed at 5 goes on to cmbSportBaseChange, which asks before it
    // adds.
    connect(cmbSportBase, &TClosePopupCombo::PopupClosed, this, [this] {
        if (cmbSportBase->currentIndex() == cmbSportBase->property("IndexAtOpening").toInt())
            return;
        const ListReads::Scope reads(readFailures);
        cmbSportBaseChange();
    });
    connect(ListOrgSportsPanel->Look, &ListItemDelegate::ButtonClicked, this, [this](const QModelIndex &index) {
        const ListReads::Scope reads(readFailures);
        ListOrgSportsButtonClick(ListOrgSports->item(index.row()));
    });
}

// ==== units =====================================================================================

void TFrmPara::btnParaUnitsClick()
{
    OpenPage(btnParaUnits);
    // No category is preselected, so the user has to choose one: btnAddUnitClick refuses an index
    // below 0.
    FillIndex(cmbUnitType, -1);
    for (QLineEdit *edit : {edtOrgUnitName, edtShortName, edtOldUnitName, edtNewUnitName, edtNewShortName})
        edit->clear();
    LoadUnitList(ListOrgUnits);
}

// Refills the unit list from the server, then selects the first row and shows its details. Callers
// that want another row selected must set it again afterwards, as unitSwitchChanged does.
void TFrmPara::LoadUnitList(QListWidget *view)
{
    TDM *dm = DM();
    const ListReads::Scope reads(readFailures);
    // The search is hidden while the rows are replaced and shown again as the last step, also when
    // the list comes back empty.
    ListOrgUnitsPanel->SetSearchVisible(false);
    FillList(
        view,
        [dm] {
            // The query takes the user's flag and unit along with the organisation, so two users
            // of one organisation may be asking for different lists.
            return dm->QueryRows(ParaReq::UnitListFields, ParaReq::UnitListSql(dm->OrgID, dm->UserFlag, dm->Unit));
        },
        [](const JsonPtr &rows, int i) {
            const auto text = [&rows, i](const char *key) {
                return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
            };
            ParaReq::UnitRow row;
            row.orgID = text("OrgID");
            row.unitID = text("fUnitID");
            row.unitName = text("fUnitName");
            row.shortName = text("fUnitShortName");
            row.adminUnit = text("AdminUnit");
            row.adminMobile = text("AdminMobile");
            row.subunitDeclare = text("EnableSubunitDeclare");
            row.enableSubunit = text("EnableSubunit");
            // The type is kept twice, as the text that was read and as the number parsed from it
            // on the next line.
            row.unitType = text("Type");
            row.type = ParseInt(row.unitType);
            row.enableUnitDeclare = TDM::ReadArrayInt(rows, i, QStringLiteral("EnableUnitDeclare"));
            return ParaReq::UnitItem(row);
        });
    // Cleared before a row is chosen. If no rows came back, the old unit name stays empty, and the
    // rename, order, supervising unit, mobile and second-level add handlers then return without
    // sending anything.
    for (QLineEdit *edit : {edtOldUnitName, edtNewUnitName, edtNewShortName, edtOldUnitID, edtNewUnitID,
                            edtOldAdminUnit, edtNewAdminUnit, edtNewAdminMobile})
        edit->clear();
    FillChecked(chkEnableUnitDeclare, false);
    if (view->count() > 0) {
        view->setCurrentRow(0);
        // Called directly because QListWidget emits itemClicked for a mouse click and not for
        // setCurrentRow; without this the edits would stay blank after a load.
        ListOrgUnitsItemClick(view->item(0));
    }
    ListOrgUnitsPanel->SetSearchVisible(true);
}

// Shows one unit: its current values come from the data stored in the item, not from a new query.
// The single server read is for the second-level units, and it is made when their panel is shown.
void TFrmPara::ListOrgUnitsItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    TDM *dm = DM();
    const auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    // The unit name in this edit is the key the change handlers send, so the edit decides which
    // unit a later save acts on.
    edtOldUnitName->setText(value("unitname"));
    edtNewUnitName->clear();
    edtNewShortName->clear();
    edtOldUnitID->setText(value("unitid"));
    edtOldAdminUnit->setText(value("adminunit"));
    edtOldAdminMobile->setText(value("adminmobile"));
    // Values typed for the unit shown before are dropped, so that they cannot be saved to this
    // one.
    for (QLineEdit *edit : {edtNewAdminUnit, edtNewUnitID, edtNewAdminMobile})
        edit->clear();

    const bool switches = ParaReq::SubunitSwitchesExist(ParaOrgType, ParaOrgFuncType);
    const QString enable = value("enablesubunit");
    // The switch counts as on when the organisation has such switches and the stored value is a
    // positive number: "1" gives on, while "0" or an empty text gives off.
    const bool subunits = switches && !enable.isEmpty() && ParseInt(enable) > 0;
    FillChecked(chkEnableSubunit, subunits);
    // The second switch depends on the first. A unit with enablesubunit "0" and subunitdeclare "1"
    // shows both boxes unchecked.
    FillChecked(chkEnableUnitDeclare, subunits && ParseInt(value("subunitdeclare")) >= 1);
    // Type 0 is a registration unit and gets the second-level settings; another value, such as 4,
    // is a participating unit and gets the supervising-unit panel instead.
    const bool participating = ParseInt(value("unittype")) != 0;
    if (participating) {
        plUnitOther->show();
        chkEnableUnitDeclare->hide();
        chkEnableSubunit->hide();
        plAddUnitDeclare->hide();
    } else {
        plUnitOther->hide();
        // The switch itself is shown to users with flag 22 and a power of 9 or more. A hidden
        // check box still keeps its state, so for other users the panel and the second switch
        // below still follow the unit's stored setting.
        chkEnableSubunit->setVisible(dm->UserFlag == 22 && dm->UserPower > 8 && switches);
        plAddUnitDeclare->setVisible(chkEnableSubunit->isChecked());
        chkEnableUnitDeclare->setVisible(chkEnableSubunit->isChecked());
    }
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the page around it is not on screen. Clearing the list keeps the second-level units of
    // the unit shown before from staying behind.
    if (participating || plAddUnitDeclare->isHidden())
        ListUnitDeclare->clear();
    else
        LoadUnitDeclareList(TrimText(edtOldUnitName->text()));
}

// Sends one change to the server and returns whether it was accepted. On failure it has already
// dealt with the message, so callers just return; on success the caller reloads its list. The
// meaning of the change lies in funcType together with paraType: "3" adds a sport with "0" and
// deletes it with "9".
bool TFrmPara::WriteUnitChange(const QString &funcType, const std::vector<std::pair<QString, QString>> &keys,
                               const QString &paraType, const std::function<bool()> &stillShown)
{
    TDM *dm = DM();
    // Has to come before the body is built, because the body carries dm->FunctionPass.
    dm->GetFunctionPass();
    const Json body = ParaReq::UnitChangeBody(dm->OrgID, dm->StaffID, funcType, keys, paraType, dm->FunctionPass);
    if (dm->CallInterface(ParaReq::SetParaInterface, UrlSegment(dm->StaffID), body))
        return true;
    // A loop's page left while the call waited shows nothing.
    if (!stillShown || stillShown())
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改单位")));
    return false;
}

void TFrmPara::btnAddUnitClick()
{
    TDM *dm = DM();
    const QString name = TrimText(edtOrgUnitName->text());
    const QString shortName = TrimText(edtShortName->text());
    // Picks the first thing missing, in the order name, short name, category. With both names
    // empty the user is asked for the name first.
    const char *missing = name.isEmpty()                    ? "请输入单位名称！"
                          : shortName.isEmpty()             ? "请输入单位简称！"
                          : cmbUnitType->currentIndex() < 0 ? "请选择单位类别！"
                                                            : nullptr;
    if (missing) {
        dm->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    // Index 0, the registration unit, is sent as "0" and index 1, the participating unit, as "4".
    const QString paraType = cmbUnitType->currentIndex() == 0 ? QStringLiteral("0") : QStringLiteral("4");
    if (!WriteUnitChange(QStringLiteral("2"),
                         {{QStringLiteral("unitname"), name}, {QStringLiteral("shortname"), shortName}}, paraType))
        return;
    // Reached after success alone, so a refused unit keeps its typed names for correction. The
    // chosen category stays for the next unit.
    edtOrgUnitName->clear();
    edtShortName->clear();
    LoadUnitList(ListOrgUnits);
}

void TFrmPara::btnRenameUnitClick()
{
    const QString unit = TrimText(edtOldUnitName->text());
    const QString newName = TrimText(edtNewUnitName->text());
    const QString newShort = TrimText(edtNewShortName->text());
    // One of the two new values is enough, but a unit must be selected.
    if (unit.isEmpty() || (newName.isEmpty() && newShort.isEmpty()))
        return;
    // A blank new name is sent as the current one, so that changing just the short name does not
    // blank the name. For unit A with short name B typed, the server gets unitname A, newunitname
    // A and shortname B. A blank short name is sent as an empty text.
    if (WriteUnitChange(QStringLiteral("8"),
                        {{QStringLiteral("unitname"), unit},
                         {QStringLiteral("newunitname"), newName.isEmpty() ? unit : newName},
                         {QStringLiteral("shortname"), newShort}},
                        QStringLiteral("0")))
        LoadUnitList(ListOrgUnits);
}

void TFrmPara::btnSaveUnitIDClick()
{
    const QString unit = TrimText(edtOldUnitName->text());
    const QString order = TrimText(edtNewUnitID->text());
    if (unit.isEmpty() || order.isEmpty())
        return;
    // The unit list is read again after the change, since the order number stored in its items is
    // now out of date; the first row is then selected.
    if (WriteUnitChange(QStringLiteral("10"), {{QStringLiteral("unitname"), unit}, {QStringLiteral("unitid"), order}},
                        QStringLiteral("0")))
        LoadUnitList(ListOrgUnits);
}

void TFrmPara::btnSaveAdminUnitClick()
{
    const QString unit = TrimText(edtOldUnitName->text());
    const QString adminUnit = TrimText(edtNewAdminUnit->text());
    if (unit.isEmpty() || adminUnit.isEmpty())
        return;
    if (WriteUnitChange(QStringLiteral("11"),
                        {{QStringLiteral("unitname"), unit}, {QStringLiteral("adminunit"), adminUnit}},
                        QStringLiteral("0")))
        LoadUnitList(ListOrgUnits);
}

void TFrmPara::btnSetAdminUNitClick()
{
    // Asked first because this acts on many units at once and does not depend on the unit selected
    // in the list.
    if (DM()->ConfirmYesNo(
            QStringLiteral("继续操作会将自动设置所有参赛单位所属的管辖单位！\r\r操作具有风险，请谨慎使用！"
                           "\r\r是否继续操作？")) != DialogService::Yes)
        return;
    // "XX" for both asks the service to fill the supervising unit of every participating unit.
    if (WriteUnitChange(
            QStringLiteral("11"),
            {{QStringLiteral("unitname"), QStringLiteral("XX")}, {QStringLiteral("adminunit"), QStringLiteral("XX")}},
            QStringLiteral("0")))
        LoadUnitList(ListOrgUnits);
}

void TFrmPara::btnSaveAdminMobileClick()
{
    const QString unit = TrimText(edtOldUnitName->text());
    const QString mobile = TrimText(edtNewAdminMobile->text());
    if (unit.isEmpty() || mobile.isEmpty())
        return;
    // The new value travels under the general key "fieldvalue", as it does for the two switches;
    // the function code "13" tells the server which setting is meant.
    if (WriteUnitChange(QStringLiteral("13"),
                        {{QStringLiteral("unitname"), unit}, {QStringLiteral("fieldvalue"), mobile}},
                        QStringLiteral("0")))
        LoadUnitList(ListOrgUnits);
}

void TFrmPara::chkEnableSubunitClick(QCheckBox *sender)
{
    // Marks the change as the user's own. unitSwitchChanged returns without sending unless this is
    // set, so it must be set before either change method is called.
    UnitSwitchTouched = true;
    if (sender == chkEnableSubunit)
        chkEnableSubunitChange();
    else
        chkEnableUnitDeclareChange();
}

void TFrmPara::chkEnableSubunitChange()
{
    unitSwitchChanged(chkEnableSubunit, QStringLiteral("14"));
}

void TFrmPara::chkEnableUnitDeclareChange()
{
    unitSwitchChanged(chkEnableUnitDeclare, QStringLiteral("12"));
}

// Shared by both switches, which differ in their function code: "14" for the second-level
// functions and "12" for direct declaring.
void TFrmPara::unitSwitchChanged(QCheckBox *box, const QString &funcType)
{
    if (!UnitSwitchTouched)
        return;
    // Used up before the server call, so one click sends one change and a later call without a
    // click sends none.
    UnitSwitchTouched = false;
    // Remembered now because LoadUnitList selects row 0. With row 3 switched, the reload shows row
    // 0 and the code below then goes back to row 3.
    const int row = ListOrgUnits->currentRow();
    // The box has already flipped when its click arrives, so this is the state the user wants; on
    // failure the opposite is the state to show again.
    const bool checked = box->isChecked();
    if (!WriteUnitChange(funcType,
                         {{QStringLiteral("unitname"), TrimText(edtOldUnitName->text())},
                          {QStringLiteral("fieldvalue"), checked ? QStringLiteral("1") : QStringLiteral("0")}},
                         QStringLiteral("0"))) {
        // The service kept the state it had: the box shows that again.
        FillChecked(box, !checked);
        return;
    }
    LoadUnitList(ListOrgUnits);
    // The reloaded list may be shorter than before, and with nothing selected the row is -1; in
    // both cases the first row chosen by the reload stays.
    if (row >= 0 && row < ListOrgUnits->count()) {
        ListOrgUnits->setCurrentRow(row);
        ListOrgUnitsItemClick(ListOrgUnits->item(row));
    }
}

// ==== sports ====================================================================================

void TFrmPara::btnParaSportsClick()
{
    OpenPage(btnParaSports);
    LoadSportList(ListOrgSports);
}

// Refills the sport list with one item per row. ListOrgSportsButtonClick later reads the sport's
// name back from the item to say which sport to delete.
void TFrmPara::LoadSportList(QListWidget *view)
{
    TDM *dm = DM();
    FillList(
        view, [dm] { return dm->QueryRows(ParaReq::SportListFields, ParaReq::SportListSql(dm->OrgID)); },
        [](const JsonPtr &rows, int i) {
            const auto text = [&rows, i](const char *key) {
                return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
            };
            return ParaReq::SportItem(text("OrgID"), text("fEventOrder"), text("fEventName"), text("fEventID"),
                                      text("fUnitShortName"));
        });
}

void TFrmPara::cmbSportBaseChange()
{
    // Index -1 means nothing is picked, so there is no sport name to send.
    if (cmbSportBase->currentIndex() < 0)
        return;
    if (DM()->ConfirmYesNo(QStringLiteral("是否真的添加该注册项目？")) != DialogService::Yes)
        return;
    // Code "3" with "0" adds the sport, which is named by the text shown in the box. The sport
    // list is read again once the server accepts it.
    if (WriteUnitChange(QStringLiteral("3"), {{QStringLiteral("sportname"), cmbSportBase->currentText()}},
                        QStringLiteral("0")))
        LoadSportList(ListOrgSports);
}

void TFrmPara::ListOrgSportsButtonClick(QListWidgetItem *item)
{
    if (!item)
        return;
    if (DM()->ConfirmYesNo(QStringLiteral("删除操作有风险，请谨慎操作。\r\r是否真的删除该注册项目？")) !=
        DialogService::Yes)
        return;
    // The same code "3" as for adding, with "9" as the last value to make it a deletion.
    if (WriteUnitChange(QStringLiteral("3"),
                        {{QStringLiteral("sportname"), ItemValue(item, QStringLiteral("sportname"))}},
                        QStringLiteral("9")))
        LoadSportList(ListOrgSports);
}

// ==== second-level declaring units ==============================================================

void TFrmPara::LoadUnitDeclareList(const QString &unit)
{
    TDM *dm = DM();
    // The query function captures unit by reference, so it may be used during this call but must
    // not be kept beyond it: ListOrgUnitsItemClick passes a temporary string.
    FillList(
        ListUnitDeclare,
        [dm, &unit] { return dm->QueryRows(ParaReq::UnitDeclareFields, ParaReq::UnitDeclareListSql(dm->OrgID, unit)); },
        [](const JsonPtr &rows, int i) {
            // Each item carries the name of its parent unit along with its own, so the delete menu
            // can work from the item alone.
            return ParaReq::UnitDeclareItem(TDM::ReadArrayText(rows, i, QStringLiteral("fUnitName")),
                                            TDM::ReadArrayText(rows, i, QStringLiteral("fUnitName_Declare")),
                                            TDM::ReadArrayText(rows, i, QStringLiteral("AdminMobile")));
        });
}

void TFrmPara::btnAddUnitDeclareClick()
{
    TDM *dm = DM();
    const QString name = TrimText(edtUnitDeclare->text());
    const QString unit = TrimText(edtOldUnitName->text());
    if (name.isEmpty() || unit.isEmpty())
        return;
    // The pass is part of the request path built in the next statement, so it has to be obtained
    // first. This request bypasses WriteUnitChange and therefore shows its own failure message.
    dm->GetFunctionPass();
    if (!dm->CallInterfaceGet(QStringLiteral("APP_Add_UnitDeclare"),
                              ParaReq::UnitDeclarePath(dm->OrgID, dm->StaffID, dm->FunctionPass, unit, name))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加申报单位")));
        return;
    }
    LoadUnitDeclareList(unit);
    // Cleared after success alone; when the server refuses, the typed name stays so that it can be
    // corrected.
    edtUnitDeclare->clear();
}

void TFrmPara::ListUnitDeclareItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // This edit holds the name that btnRenameUnit2Click will replace, so a second-level unit has
    // to be clicked before it can be renamed.
    edtOldUnitName2->setText(ItemValue(item, QStringLiteral("unitdeclare")));
    edtNewUnitName2->clear();
}

void TFrmPara::btnRenameUnit2Click()
{
    TDM *dm = DM();
    const QString oldName = TrimText(edtOldUnitName2->text());
    const QString newName = TrimText(edtNewUnitName2->text());
    if (oldName.isEmpty() || newName.isEmpty())
        return;
    dm->GetFunctionPass();
    const QString unit = TrimText(edtOldUnitName->text());
    // A rename needs the parent unit and both second-level names, so it has its own body builder,
    // yet it goes to the same interface as WriteUnitChange.
    const Json body = ParaReq::UnitDeclareRenameBody(dm->OrgID, dm->StaffID, unit, oldName, newName, dm->FunctionPass);
    if (!dm->CallInterface(ParaReq::SetParaInterface, UrlSegment(dm->StaffID), body)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改申报单位名称")));
        return;
    }
    LoadUnitDeclareList(unit);
}

void TFrmPara::ListUnitDeclareButtonClick(QListWidgetItem *item, const QPoint &menuPos)
{
    if (!item)
        return;
    // The menu acts on the row whose button was pressed, whatever is selected when it is chosen.
    pressedDeclareRow = ItemJson(item);
    // QMenu::popup returns at once and the choice arrives later through mDeleteListItem. Keeping
    // the row's data instead of the item pointer means that a refill of the list in between leaves
    // nothing dangling.
    pmDeleteList->popup(menuPos);
}

void TFrmPara::mDeleteListItemClick()
{
    TDM *dm = DM();
    // Takes the remembered row and leaves it empty, so one button press allows one deletion.
    // Triggered again without a new press, the name is empty and the method returns.
    const Json row = std::exchange(pressedDeclareRow, Json());
    // The parent unit comes from the remembered row and not from the unit edit, so the deletion
    // and the reload after it concern the unit that the row belongs to.
    const QString unit = TDM::ReadObjectText(row, QStringLiteral("unitname"));
    const QString name = TDM::ReadObjectText(row, QStringLiteral("unitdeclare"));
    if (name.isEmpty())
        return;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该二级申报单位记录！\r\r删除以后不可恢复，请谨慎操作！\r\r"
                                        "是否继续操作？")) != DialogService::Yes)
        return;
    dm->GetFunctionPass();
    if (!dm->CallInterfaceGet(QStringLiteral("APP_Delete_UnitDeclare"),
                              ParaReq::UnitDeclarePath(dm->OrgID, dm->StaffID, dm->FunctionPass, unit, name))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除申报单位")));
        return;
    }
    LoadUnitDeclareList(unit);
}
