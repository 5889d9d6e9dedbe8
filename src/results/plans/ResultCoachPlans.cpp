// Coach training plans: the tree of plan counts, the plan list, download, delete, uploads and
// the staff remarks on plans and meeting records.
#include "ResultCoachPlans.h"

#include "CoachPlanRules.h"
#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "FileDropFrame.h"
#include "Interface_Function.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NodeMenu.h"
#include "OutcomeWords.h"
#include "ResultPageView.h"
#include "ShownEntries.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace PlanRules;

namespace {

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression. The name is what QObject::findChild and style sheet selectors look up,
// so changing one can break a lookup that the compiler will not notice.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The menu creates and owns the action. The returned pointer is kept so that Bind can connect it
// and other methods can show or hide it.
QAction *MenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Copies the plain node tree below parent into tree items, depth first, so the children keep their
// order. The node passed in is not added itself: LoadCoachPlanTree makes the root item first and
// then calls this for what hangs below it.
void AddTreeNodes(QTreeWidgetItem *parent, const CoachTreeNode &node)
{
    for (const CoachTreeNode &child : node.children) {
        auto *item = new QTreeWidgetItem(parent, {child.caption});
        // Nodes without data, such as pure grouping nodes, get no JSON attached.
        if (!child.data.is_null())
            SetNodeJson(item, child.data);
        AddTreeNodes(item, child);
    }
}

// Counts the item itself and its ancestors, so levels start at 1: a top item gives 1, its child 2,
// its grandchild 3. A null item gives 0. treeCoachsClick compares the result with CoachLeafLevel.
int TreeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

// The memo's lines as the remark keeps them; an empty memo has none.
QStringList MemoLines(const QPlainTextEdit *memo)
{
    // split keeps empty parts, so blank lines inside a remark survive: "a", a blank line and "b"
    // give three entries. Splitting an empty string would give one empty entry, hence the separate
    // case that lets saveRemark test for isEmpty.
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Builds one remark column of caption, memo and save button. The memo and button go back through
// the two out parameters, which are always written; the area widget is the return value and owns
// them both.
QWidget *RemarkArea(QWidget *parent, const char *name, const QString &caption, QPlainTextEdit **memo,
                    const char *memoName, QPushButton **save, const char *saveName)
{
    QWidget *area = Named(new QWidget(parent), name);
    auto *box = new QVBoxLayout(area);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(new QLabel(caption, area));
    *memo = Named(new QPlainTextEdit(area), memoName);
    *save = Named(new QPushButton(QStringLiteral("提交保存"), area), saveName);
    box->addWidget(*memo, 1);
    box->addWidget(*save);
    // Without this policy the area would never emit customContextMenuRequested, the signal that
    // Bind uses to open the clearing menu.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    return area;
}

} // namespace

// ---- page ------------------------------------------------------------------------------------

TResultCoachPlans::TResultCoachPlans(TResultPageView &page, QObject *parent)
    : QObject(parent)
    , page(page)
{}

// Has to run before BuildPage, which adds actions to both of these menus. The other two clearing
// menus are created in BuildPage itself.
void TResultCoachPlans::BuildMenus()
{
    pmFunc_CoachPlan = Named(new QMenu(page.PageWidget()), "pmFunc_CoachPlan");
    pmDeleteRemark_Technical = Named(new QMenu(page.PageWidget()), "pmDeleteRemark_Technical");
}

// Creates the tab in three columns: tree and filters on the left, plan list above the remarks in
// the middle, upload tools on the right. No signals are connected yet, so the starting values set
// here trigger no handler. Bind must come afterwards, because it connects the widgets made here.
void TResultCoachPlans::BuildPage(QStackedWidget *pages)
{
    tabCoachPlan = Named(new QWidget(pages), "tabCoachPlan");
    pages->addWidget(tabCoachPlan);
    auto *columns = new QHBoxLayout(tabCoachPlan);

    plLeft_CoachPlan = Named(new QWidget(tabCoachPlan), "plLeft_CoachPlan");
    plLeft_CoachPlan->setFixedWidth(300);
    auto *left = new QVBoxLayout(plLeft_CoachPlan);
    left->setContentsMargins(0, 0, 0, 0);
    treeCoachs = Named(new QTreeWidget(plLeft_CoachPlan), "treeCoachs");
    KeepStrayPressesOff(treeCoachs);
    treeCoachs->setHeaderHidden(true);
    chkOnlyHave = Named(new QCheckBox(QStringLiteral("仅显示已有计划的教练名单"), plLeft_CoachPlan), "chkOnlyHave");
    // Set before Bind, so chkOnlyHaveChange does not run for it.
    chkOnlyHave->setChecked(true);
    // Both order buttons share one parent, which makes them exclusive: checking one unchecks the
    // other. Neither is checked here, and while rdOrderCoach is unchecked the tree query is sent
    // with byCoach false.
    rdOrderCoach = Named(new QRadioButton(QStringLiteral("按教练姓名汇总排序"), plLeft_CoachPlan), "rdOrderCoach");
    raOrderYearMonth =
        Named(new QRadioButton(QStringLiteral("按年度月份汇总排序"), plLeft_CoachPlan), "raOrderYearMonth");
    left->addWidget(treeCoachs, 1);
    left->addWidget(chkOnlyHave);
    left->addWidget(rdOrderCoach);
    left->addWidget(raOrderYearMonth);

    plCoachPlan = Named(new QWidget(tabCoachPlan), "plCoachPlan");
    auto *center = new QVBoxLayout(plCoachPlan);
    center->setContentsMargins(0, 0, 0, 0);
    plPlanList = Named(new QWidget(plCoachPlan), "plPlanList");
    auto *list = new QVBoxLayout(plPlanList);
    list->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    lbCoachPlanList = Named(new QLabel(plPlanList), "lbCoachPlanList");
    plPlanSport = Named(new QWidget(plPlanList), "plPlanSport");
    auto *sport = new QHBoxLayout(plPlanSport);
    sport->setContentsMargins(0, 0, 0, 0);
    edtPlanSport = Named(new QComboBox(plPlanSport), "edtPlanSport");
    edtPlanSport->setEditable(true);
    // Typed text is not added to the list of sports. The tree reloads on a change of index, while
    // the query itself reads the text of the box.
    edtPlanSport->setInsertPolicy(QComboBox::NoInsert);
    edtPlanSport->setMinimumWidth(160);
    sport->addWidget(new QLabel(QStringLiteral("选择项目："), plPlanSport));
    sport->addWidget(edtPlanSport);
    // Hidden until StartCoachPlanPage shows it. The hidden state also matters to
    // LoadCoachPlanTree, which sends a sport only while this panel is not hidden.
    plPlanSport->hide();
    head->addWidget(lbCoachPlanList, 1);
    head->addWidget(plPlanSport);
    edtCoachPlanSearch = Named(new QLineEdit(plPlanList), "edtCoachPlanSearch");
    edtCoachPlanSearch->setPlaceholderText(QStringLiteral("搜索"));
    edtCoachPlanSearch->setClearButtonEnabled(true);
    ListCoachPlans = Named(new QListWidget(plPlanList), "ListCoachPlans");
    // Lets the view measure one row and use that size for the rest, so rows must keep the same
    // height.
    ListCoachPlans->setUniformItemSizes(true);
    // Without tracking, move events reach the viewport only while a mouse button is held, and the
    // position that Bind records would go stale.
    ListCoachPlans->setMouseTracking(true);
    (new ListItemDelegate(ListCoachPlans))->SetButtonVisible(true);
    list->addLayout(head);
    list->addWidget(edtCoachPlanSearch);
    list->addWidget(ListCoachPlans, 1);

    plPlanRemark = Named(new QWidget(plCoachPlan), "plPlanRemark");
    plPlanRemark->setFixedHeight(180);
    auto *remarks = new QHBoxLayout(plPlanRemark);
    remarks->setContentsMargins(0, 0, 0, 0);
    plRemark_Technical = RemarkArea(plPlanRemark, "plRemark_Technical", QStringLiteral("科研工作意见："),
                                    &edtRemark_Technical, "edtRemark_Technical", &btnSave_Technical,
                                    "btnSave_Technical");
    plRemark_Medical = RemarkArea(plPlanRemark, "plRemark_Medical", QStringLiteral("医务工作意见："),
                                  &edtRemark_Medical, "edtRemark_Medical", &btnSave_Medical, "btnSave_Medical");
    plRemark_Manage = RemarkArea(plPlanRemark, "plRemark_Manage", QStringLiteral("项目（队伍）意见："),
                                 &edtRemark_Manage, "edtRemark_Manage", &btnSave_Manage, "btnSave_Manage");
    // Equal stretch gives the three remark columns the same share of the width.
    for (QWidget *area : {plRemark_Technical, plRemark_Medical, plRemark_Manage})
        remarks->addWidget(area, 1);
    center->addWidget(plPlanList, 1);
    center->addWidget(plPlanRemark);

    plFunc_Plan = Named(new QWidget(tabCoachPlan), "plFunc_Plan");
    plFunc_Plan->setFixedWidth(280);
    auto *func = new QVBoxLayout(plFunc_Plan);
    btnOpen_CoachPlan =
        Named(new QPushButton(QStringLiteral("查找计划或总结文件并上传"), plFunc_Plan), "btnOpen_CoachPlan");
    dtPlans = Named(new FileDropFrame(QStringLiteral("按下鼠标左键，将要上传的计划或总结文件拖曳到此框内，松开鼠标后自动上传"),
                                      plFunc_Plan),
                    "dtPlans");
    dtPlans->setMinimumHeight(160);
    Text1 = Named(new QLabel(QStringLiteral("项目中心计划或总结命名规则：项目(中心/组)名称-计划或总结类别标识-年份或日期"
                                            "（支持Word及PDF格式）"),
                             plFunc_Plan),
                  "Text1");
    Text2 = Named(new QLabel(QStringLiteral("教练个人计划或总结命名规则：项目(中心/组)名称-计划或总结类别标识-教练姓名-"
                                            "年份或日期（支持Word及PDF格式）"),
                             plFunc_Plan),
                  "Text2");
    for (QLabel *hint : {Text1, Text2})
        hint->setWordWrap(true);
    plPlanFileAttach = Named(new QWidget(plFunc_Plan), "plPlanFileAttach");
    auto *attach = new QVBoxLayout(plPlanFileAttach);
    attach->setContentsMargins(0, 0, 0, 0);
    chkFormatFileName =
        Named(new QCheckBox(QStringLiteral("文件名自动添加下列信息："), plPlanFileAttach), "chkFormatFileName");
    auto *parts = new QHBoxLayout;
    lbCoachSport = Named(new QLabel(plPlanFileAttach), "lbCoachSport");
    cmbPlanType = Named(new QComboBox(plPlanFileAttach), "cmbPlanType");
    cmbPlanType->setEditable(true);
    cmbPlanType->setInsertPolicy(QComboBox::NoInsert);
    cmbPlanType->addItems({QStringLiteral("年度计划"), QStringLiteral("夏训计划"), QStringLiteral("冬训计划"),
                           QStringLiteral("周计划"), QStringLiteral("课时计划"), QStringLiteral("训科医周例会记录"),
                           QStringLiteral("年度总结"), QStringLiteral("夏训总结"), QStringLiteral("冬训总结"),
                           QStringLiteral("周总结")});
    // Filling an empty combo box selects its first entry. Resetting to -1 keeps the type blank, so
    // no category is put into a file name unless the user picks or types one.
    cmbPlanType->setCurrentIndex(-1);
    lbCoachName = Named(new QLabel(plPlanFileAttach), "lbCoachName");
    parts->addWidget(lbCoachSport);
    parts->addWidget(cmbPlanType, 1);
    parts->addWidget(lbCoachName);
    attach->addWidget(chkFormatFileName);
    attach->addLayout(parts);
    func->addWidget(btnOpen_CoachPlan);
    func->addWidget(dtPlans);
    func->addWidget(Text1);
    func->addWidget(Text2);
    func->addWidget(plPlanFileAttach);
    func->addStretch(1);

    columns->addWidget(plLeft_CoachPlan);
    columns->addWidget(plCoachPlan, 1);
    columns->addWidget(plFunc_Plan);

    mCoachPlan_View = MenuItem(pmFunc_CoachPlan, "mCoachPlan_View", QStringLiteral("下载查看该计划文档"));
    mCoachPlan_Delete = MenuItem(pmFunc_CoachPlan, "mCoachPlan_Delete", QStringLiteral("删除该计划或总结文档"));
    mDeleteRemark = MenuItem(pmFunc_CoachPlan, "mDeleteRemark", QStringLiteral("清除本人已批注的工作意见"));
    // Hidden until a plan is clicked and RemarkRules says that this user may see it.
    mDeleteRemark->setVisible(false);
    pmDeleteRemark_Medical = Named(new QMenu(page.PageWidget()), "pmDeleteRemark_Medical");
    pmDeleteRemark_Manage = Named(new QMenu(page.PageWidget()), "pmDeleteRemark_Manage");
    mDeleteRemark_Technical = MenuItem(pmDeleteRemark_Technical, "mDeleteRemark_Technical", QStringLiteral("清除已做批注"));
    mDeleteRemark_Medical = MenuItem(pmDeleteRemark_Medical, "mDeleteRemark_Medical", QStringLiteral("清除已做批注"));
    mDeleteRemark_Manage = MenuItem(pmDeleteRemark_Manage, "mDeleteRemark_Manage", QStringLiteral("清除已做批注"));
    // Needs all three memos, their save buttons and mDeleteRemark to exist, so it stays at the end
    // of the build.
    resetRemarks(true);
}

// Connects the widgets that BuildPage made and must run once after it: a second call would connect
// the handlers twice, and one click would then act twice.
void TResultCoachPlans::Bind()
{
    SelectedPlanDocType = -1;
    // coach plans
    connect(treeCoachs, &QTreeWidget::itemClicked, this, [this] { treeCoachsClick(); });
    // The tree highlights the coach whose plans are listed, the list the plan shown.
    page.PageEntries().Follow({treeCoachs, [this] { return ListedCoachNode; }, ShownEntries::RowPath});
    // The lambda reads SelectedDocID when it is called, not when it is registered, so it reflects
    // later clicks and reloads. Rows are matched by the docid in their JSON, which still works
    // when a reload changes their order.
    page.PageEntries().Follow(
        {ListCoachPlans, [this] { return SelectedDocID; }, ShownEntries::ItemKey(QStringLiteral("docid"))});
    // Focus on one of the filters marks the next toggle as coming from the user. The change
    // handlers reload the tree only when this flag is set, so a setChecked call made by code does
    // not cause a server call.
    for (QWidget *filter : std::initializer_list<QWidget *>{chkOnlyHave, rdOrderCoach, raOrderYearMonth})
        new EventWatcher(filter, {QEvent::FocusIn}, this, [this](QEvent *) { CoachFilterEntered = true; });
    connect(chkOnlyHave, &QCheckBox::toggled, this, [this] { chkOnlyHaveChange(); });
    connect(rdOrderCoach, &QRadioButton::toggled, this, [this] { rdOrderCoachChange(); });
    connect(raOrderYearMonth, &QRadioButton::toggled, this, [this] { raOrderYearMonthChange(); });
    connect(edtPlanSport, &QComboBox::currentIndexChanged, this, [this] { edtPlanSportChange(); });
    connect(ListCoachPlans, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListCoachPlansItemClick(item); });
    // Mouse events of a list go to its viewport, not to the list widget, so the watcher has to sit
    // there.
    new EventWatcher(ListCoachPlans->viewport(), {QEvent::MouseMove}, this, [this](QEvent *event) {
        const QPointF p = static_cast<QMouseEvent *>(event)->position();
        ListMouseX = int(p.x());
        ListMouseY = int(p.y());
    });
    // Relies on the delegate made in BuildPage being a child of the list; findChild would
    // otherwise return null and the button would do nothing.
    connect(ListCoachPlans->findChild<ListItemDelegate *>(), &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &, const QPoint &pos) { ListCoachPlansButtonClick(pos); });
    // Filters by hiding rows instead of removing them, so each row keeps its JSON and clearing the
    // text brings it back. Title and detail are joined with a tab, so a search text without a tab
    // cannot match across the end of one and the start of the other.
    connect(edtCoachPlanSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (int i = 0; i < ListCoachPlans->count(); ++i) {
            QListWidgetItem *item = ListCoachPlans->item(i);
            const QString all = item->text() + u'\t' + item->data(ListDetailRole).toString();
            item->setHidden(!text.isEmpty() && !all.contains(text, Qt::CaseInsensitive));
        }
    });
    // aboutToShow fires before the menu appears, so the delete entry already has the right
    // visibility when it is drawn.
    connect(pmFunc_CoachPlan, &QMenu::aboutToShow, this, [this] { pmFunc_CoachPlanPopup(); });
    connect(mCoachPlan_View, &QAction::triggered, this, [this] { mCoachPlan_ViewClick(); });
    connect(mCoachPlan_Delete, &QAction::triggered, this, [this] { mCoachPlan_DeleteClick(); });
    connect(btnOpen_CoachPlan, &QPushButton::clicked, this, [this] { btnOpen_CoachPlanClick(); });
    // The drag-over callback answers whether the files may be dropped; the drop callback starts
    // the upload.
    dtPlans->OnDragOver = [this](const QStringList &files) { return dtPlansDragOver(files); };
    dtPlans->OnDrop = [this](const QStringList &files) { dtPlansDragDrop(files); };
    // remarks
    for (int kind = 0; kind < RemarkKinds; ++kind) {
        // The three memos share one enter handler, since the RemarkEntered flag it sets covers the
        // whole remark panel.
        new EventWatcher(remarkMemo(kind), {QEvent::FocusIn}, this, [this](QEvent *) { edtRemark_ManageEnter(); });
        connect(remarkMemo(kind), &QPlainTextEdit::textChanged, this, [this, kind] { edtRemarkChange(kind); });
    }
    connect(btnSave_Technical, &QPushButton::clicked, this, [this] { btnSave_TechnicalClick(); });
    connect(btnSave_Medical, &QPushButton::clicked, this, [this] { btnSave_MedicalClick(); });
    connect(btnSave_Manage, &QPushButton::clicked, this, [this] { btnSave_ManageClick(); });
    // Pairs each area with its own clearing menu. The array is local, but the lambda below copies
    // both pointers, so it stays valid after Bind returns. Capturing structured bindings in a
    // lambda needs C++20.
    const std::pair<QWidget *, QMenu *> areaMenus[] = {{plRemark_Technical, pmDeleteRemark_Technical},
                                                       {plRemark_Medical, pmDeleteRemark_Medical},
                                                       {plRemark_Manage, pmDeleteRemark_Manage}};
    for (const auto &[area, menu] : areaMenus)
        connect(area, &QWidget::customContextMenuRequested, this,
                [area, menu](const QPoint &pos) { menu->popup(area->mapToGlobal(pos)); });
    connect(mDeleteRemark_Technical, &QAction::triggered, this, [this] { mDeleteRemark_TechnicalClick(); });
    connect(mDeleteRemark_Medical, &QAction::triggered, this, [this] { mDeleteRemark_MedicalClick(); });
    connect(mDeleteRemark, &QAction::triggered, this, [this] { mDeleteRemarkClick(); });
}

// ---- owner and entry -------------------------------------------------------------------------

void TResultCoachPlans::SetCoachPlanSchool(const QString &schoolID, const QString &schoolName)
{
    // Only stores the owner. The tree keeps showing the previous one until LoadCoachPlanTree runs,
    // normally through StartCoachPlanPage. The last owner set wins, whether school or unit.
    CoachPlanOwnerID = schoolID;
    CoachPlanOwnerName = schoolName;
    CoachPlanOfSchool = true;
}

void TResultCoachPlans::SetCoachPlanUnit(const QString &unit)
{
    // A unit has no separate id here: its name is both the id sent in the query and the caption of
    // the root node. CoachPlanOfSchool tells the query which kind of owner the id belongs to.
    CoachPlanOwnerID = unit;
    CoachPlanOwnerName = unit;
    CoachPlanOfSchool = false;
}

// Prepares the page for a visit. The owner must have been set before, because the tree is loaded
// from here. In manage mode the sport panel is hidden before that load, so no sport left from an
// earlier visit narrows the tree.
void TResultCoachPlans::StartCoachPlanPage(bool manage)
{
    TDM *dm = DM();
    if (manage && dm->UserFlag == 23) {
        plPlanFileAttach->show();
        chkFormatFileName->setChecked(false);
        cmbPlanType->setCurrentIndex(-1);
        cmbPlanType->setEditText(QString());
        // The dashes belong to the labels, because PrepareCoachPlanUpload passes the label texts
        // on as parts of the name. With sport "Rowing" and user name "Coach" the labels read
        // "Rowing-" and "-Coach-", with the plan type between them.
        lbCoachSport->setText(dm->Sport + u'-');
        lbCoachName->setText(u'-' + dm->UserName + u'-');
    } else {
        // Hiding the panel also tells the upload that no name parts are offered, since attachShown
        // is derived from this state.
        plPlanFileAttach->hide();
    }
    if (manage)
        plPlanSport->hide();
    LoadCoachPlanTree();
    if (manage)
        return;
    if (dm->UserFlag != 30) {
        plPlanSport->hide();
        return;
    }
    {
        // The first item added to the empty box moves its index from -1 to 0. Unblocked, that
        // would run edtPlanSportChange and reload the tree for a sport nobody chose.
        const QSignalBlocker block(edtPlanSport);
        edtPlanSport->clear();
        edtPlanSport->setEditText(QString());
        const JsonPtr reply =
            dm->CallInterfaceGet(QStringLiteral("APP_Get_SportsList_Enroll"), SportsListUrl(dm->OrgID, dm->StaffID));
        QString message;
        const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr;
        // A failed call, missing rows or rows that are not an array all count as zero, which
        // leaves an empty box instead of an error.
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        for (int i = 0; i < n; ++i)
            edtPlanSport->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("sportname")));
        // Undoes the automatic selection of the first sport while the signals are still blocked.
        edtPlanSport->setCurrentIndex(-1);
    }
    plPlanSport->show();
}

// ---- tree and list ---------------------------------------------------------------------------

void TResultCoachPlans::LoadCoachPlanTree()
{
    // Without a school or unit there is nothing to ask for: the page says so instead of
    // showing nothing, or another owner's plans.
    // The tree and the list are read anew: no coach's plans, and no plan, are shown.
    ListedCoachNode.clear();
    SelectedDocID.clear();
    if (CoachPlanOwnerID.isEmpty()) {
        treeCoachs->clear();
        ListCoachPlans->clear();
        lbCoachPlanList->clear();
        page.SetFormTitle(NoPlanOwnerText);
        return;
    }
    TDM *dm = DM();
    ListCoachPlans->clear();
    CoachTreeQuery query;
    query.orgID = dm->OrgID;
    query.staffID = dm->StaffID;
    query.ownerID = CoachPlanOwnerID;
    query.treeOption = CoachTreeOption;
    query.onlyWithPlans = OnlyCoachesWithPlans;
    query.byCoach = rdOrderCoach->isChecked();
    query.ofSchool = CoachPlanOfSchool;
    // isHidden is true only when the panel itself was hidden. isVisible would also be false while
    // the page around it is not on screen, and the sport would then be dropped from the query.
    if (!plPlanSport->isHidden())
        query.sport = TrimText(edtPlanSport->currentText());
    treeCoachs->setCursor(Qt::WaitCursor);
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_CoachPlan_CoachList"), CoachTreeUrl(query));
    // Stops repainting while the old nodes go and the new ones arrive. Both branches below must
    // reach the line that turns it on again, or the tree would stay frozen.
    treeCoachs->setUpdatesEnabled(false);
    treeCoachs->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = dm->GetDataRows(reply, message);
        // Missing rows become an empty array, so the tree builder always gets an array or whatever
        // the server sent as rows, and the root is still made.
        const CoachTreeNode root = BuildCoachTree(CoachPlanOwnerName, rows ? *rows : Json::array(), query.byCoach);
        auto *item = new QTreeWidgetItem(treeCoachs, {root.caption});
        AddTreeNodes(item, root);
    } else {
        // After a failed call the tree still shows the owner as a lone root. The error message
        // follows further down, once painting and cursor are restored.
        new QTreeWidgetItem(treeCoachs, {CoachPlanOwnerName});
    }
    treeCoachs->setUpdatesEnabled(true);
    treeCoachs->expandAll();
    treeCoachs->unsetCursor();
    if (!reply)
        dm->ShowMessage(dm->GetLastMessage());
    SelectedCoachName.clear();
    // Sets the level at which treeCoachsClick accepts a node; it must match the depth of the trees
    // that BuildCoachTree returns.
    CoachLeafLevel = CoachLeafDepth;
    CoachFilterEntered = false;
    RemarkEntered = false;
    // No plan is selected after a reload, so there is nothing the remark areas could refer to.
    plRemark_Technical->hide();
    plRemark_Medical->hide();
    plRemark_Manage->hide();
}

// Lists the plans of the current tree node. Deleting a plan and saving or clearing a remark call
// it as well, to read the list again, so it works from currentItem and not from a clicked item.
void TResultCoachPlans::treeCoachsClick()
{
    const QTreeWidgetItem *node = treeCoachs->currentItem();
    // Only nodes at the leaf level stand for a list. If CoachLeafLevel were 3, the owner root at
    // level 1 and its children at level 2 would be turned away here. A level of 0 turns every node
    // away.
    if (!node || CoachLeafLevel == 0 || TreeLevel(node) != CoachLeafLevel) {
        // A node that lists nothing leaves the highlight on the coach listed.
        page.PageEntries().HighlightShown();
        return;
    }
    ListedCoachNode = ShownEntries::RowPath(treeCoachs->currentIndex());
    const Json data = NodeJson(node);
    auto text = [&data](const char *key) { return TDM::ReadObjectText(data, QString::fromLatin1(key)); };
    // Must be set before the list is loaded, because LoadCoachPlanList puts this name into the
    // label above the list.
    SelectedCoachName = text("name");
    page.SetFormTitle(QString());
    // All request values come from the node's JSON. A class or type that is not a number is sent
    // as 0.
    LoadCoachPlanList(text("schoolid"), text("staffid"), text("planyear"), text("planmonth"),
                      ParseInt(text("docclass"), 0), ParseInt(text("doctype"), 0));
}

// Replaces the list with the plans of one node and counts them by kind for the label. It ends with
// no plan selected, so after a save or delete that reloads through here the user has to click a
// plan again before acting on it.
void TResultCoachPlans::LoadCoachPlanList(const QString &schoolID, const QString &staffID, const QString &planYear,
                                          const QString &planMonth, int docClass, int docType)
{
    TDM *dm = DM();
    // One slot for each kind that PlanKindOf can return; a further kind needs a larger array and
    // another argument to PlanListLabel.
    int counts[3] = {0, 0, 0};
    ListCoachPlans->setCursor(Qt::WaitCursor);
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Get_CoachPlan_List"),
        CoachPlanListUrl(dm->OrgID, schoolID, staffID, planYear, planMonth, docClass, docType));
    ListCoachPlans->setUpdatesEnabled(false);
    ListCoachPlans->clear();
    QString message;
    const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr;
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < n; ++i) {
        const PlanItem plan = PlanListItem(*rows, i);
        auto *item = new QListWidgetItem(plan.text);
        item->setData(ListDetailRole, plan.detail);
        item->setData(ListButtonRole, QStringLiteral("操作"));
        // The whole row travels with the item. ListCoachPlansItemClick later reads ids, remarks
        // and authors from it without asking the server again.
        SetItemJson(item, plan.data);
        ListCoachPlans->addItem(item);
        // The kind comes from the row's doctypeint field; text that is not a number is treated as
        // type 0. Three rows of which two fall into kind 0 and one into kind 2 leave the counts at
        // 2, 0, 1.
        ++counts[int(PlanKindOf(ParseInt(TDM::ReadArrayText(rows, i, QStringLiteral("doctypeint")), 0)))];
    }
    // The label separates three outcomes: plans found, an answered request without rows, and a
    // failed request. A failure is shown by the label alone, without a message box.
    if (n > 0)
        lbCoachPlanList->setText(PlanListLabel(SelectedCoachName, planYear, planMonth, counts[0], counts[1], counts[2]));
    else if (reply)
        lbCoachPlanList->setText(QStringLiteral("没有符合计划或总结"));
    else
        lbCoachPlanList->setText(QStringLiteral("没有符合条件的计划或总结"));
    ListCoachPlans->unsetCursor();
    ListCoachPlans->setUpdatesEnabled(true);
    // New items start out visible, so a search text still in the box has to be applied again.
    // Emitting the signal reuses the filter connected in Bind.
    if (!edtCoachPlanSearch->text().isEmpty())
        emit edtCoachPlanSearch->textChanged(edtCoachPlanSearch->text());
    // The items behind the old selection are gone. Clearing the id makes view, delete, save and
    // clear return early until another plan is clicked.
    SelectedDocID.clear();
    SelectedPlanDocType = -1;
    resetRemarks(true);
}

// Makes the clicked plan the one that the menu and remark buttons act on, then fills the three
// memos and sets what this user may do with them.
void TResultCoachPlans::ListCoachPlansItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    page.SetFormTitle(QString());
    SelectedDocID = ItemValue(item, QStringLiteral("docid"));
    SelectedPlanStaffID = ItemValue(item, QStringLiteral("staffid"));
    SelectedPlanSchoolID = ItemValue(item, QStringLiteral("schoolid"));
    int type = -1;
    // -1 stands for no usable type, which keeps an unreadable value apart from a real type 0.
    SelectedPlanDocType = TryParseInt(ItemValue(item, QStringLiteral("doctype")), type) ? type : -1;

    const TDM *dm = DM();
    std::array<QString, RemarkKinds> remarks, authors;
    for (int k = 0; k < RemarkKinds; ++k) {
        remarks[size_t(k)] = ItemValue(item, RemarkField(k));
        authors[size_t(k)] = ItemValue(item, RemarkAuthor(k));
        // Kept beyond this click because remarkClearAllowed needs the authors when the user later
        // asks to clear a remark.
        SelectedRemarkAuthors[k] = authors[size_t(k)];
    }
    // One call decides visibility, the clear entry and which memos can be edited, from the user,
    // the plan type and the present authors. The loop below only applies the result.
    const RemarkView view = RemarkRules(dm->UserFlag, dm->UserPower, SelectedPlanDocType, dm->UserName, remarks, authors);
    for (QWidget *area : {plRemark_Technical, plRemark_Medical, plRemark_Manage})
        area->setVisible(view.shown);
    mDeleteRemark->setVisible(view.deleteShown);
    for (int k = 0; k < RemarkKinds; ++k) {
        QPlainTextEdit *memo = remarkMemo(k);
        // setPlainText emits textChanged. Unblocked, filling the memo could be taken for typing
        // and enable the save button.
        const QSignalBlocker block(memo);
        memo->setPlainText(remarks[size_t(k)].isEmpty() ? QString() : DecodeRemark(remarks[size_t(k)]));
        memo->setReadOnly(!view.enabled[size_t(k)]);
        remarkSaveButton(k)->setEnabled(false);
    }
}

// The position goes to popup unchanged, so it has to be in global screen coordinates. The menu
// actions work on SelectedDocID, which ListCoachPlansItemClick sets.
void TResultCoachPlans::ListCoachPlansButtonClick(const QPoint &menuPos)
{
    LastMenuPos = menuPos;
    pmFunc_CoachPlan->popup(menuPos);
}

void TResultCoachPlans::pmFunc_CoachPlanPopup()
{
    // Only access mode 3 offers deletion. The visibility is set anew at each opening, so it
    // follows a change of mode.
    mCoachPlan_Delete->setVisible(page.PageAccessMode() == 3);
}

// ---- view, delete, upload ----------------------------------------------------------------------

void TResultCoachPlans::mCoachPlan_ViewClick()
{
    // The request names a plan by document and staff id together, so both are required.
    if (SelectedDocID.isEmpty() || SelectedPlanStaffID.isEmpty())
        return;
    TDM *dm = DM();
    ListCoachPlans->setFocus();
    // Fetched before the request body is built, because the body carries it. The other requests on
    // this page that carry a pass follow the same order.
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterfaceEx(
        QStringLiteral("APP_School_PlanDoc_Func"), UrlPath({dm->OrgID, dm->StaffID}),
        PlanViewBody(dm->OrgID, SelectedPlanSchoolID, SelectedDocID, SelectedPlanStaffID, dm->FunctionPass), true);
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    // The server answers in one of two ways: a non-zero returndoc means the document itself is in
    // the reply as Base64 text, otherwise the reply holds an address for the page to open.
    if (dm->ReadRowInt(reply, 0, QStringLiteral("returndoc")) != 0) {
        const QString name = dm->ReadRowText(reply, 0, QStringLiteral("title")) +
                             ReportFileExtension(dm->ReadRowInt(reply, 0, QStringLiteral("doctype")));
        const QString content = dm->ReadRowText(reply, 0, QStringLiteral("content"));
        dm->SaveAndOpenDocument(QByteArray::fromBase64(content.toLatin1()), name);
    } else {
        page.OpenDocument(dm->ReadRowText(reply, 0, QStringLiteral("docurl")));
    }
}

void TResultCoachPlans::mCoachPlan_DeleteClick()
{
    TDM *dm = DM();
    // Every answer other than 6 ends the action, including closing the dialog if that returns
    // another value.
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该计划或总结文档。\r请谨慎操作！\r是否要继续修改？")) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    // Deleting is a manage-mode right, whatever the menu showed.
    if (SelectedDocID.isEmpty() || page.PageAccessMode() != 3)
        return;
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Delete_PlanDoc"),
        PlanDeleteUrl(dm->OrgID, dm->StaffID, dm->FunctionPass, SelectedPlanStaffID, SelectedDocID));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除训练计划")));
        return;
    }
    // Reads the coach's list again, which removes the deleted row and clears the selection that
    // pointed to it.
    treeCoachsClick();
}

void TResultCoachPlans::btnOpen_CoachPlanClick()
{
    const QString file = DialogService::Instance().OpenFileName(
        QString(), QString(),
        QStringLiteral("Word 97-2003 Files (*.DOc *.Doc *.doc);;Word Files (*.Docx *.docx);;PDF Files (*.PDF *.pdf)"));
    // An empty name means that no file was chosen.
    if (file.isEmpty())
        return;
    page.SetFormTitle(QString());
    PrepareCoachPlanUpload(file);
}

// Judges the first file only, which is also the one that dtPlansDragDrop uploads; further files in
// the same drag are ignored.
bool TResultCoachPlans::dtPlansDragOver(const QStringList &files)
{
    if (files.isEmpty())
        return false;
    page.SetFormTitle(QString());
    return PlanFileAccepted(files.first());
}

void TResultCoachPlans::dtPlansDragDrop(const QStringList &files)
{
    if (!files.isEmpty())
        PrepareCoachPlanUpload(files.first());
}

// Common entry for chosen and dropped files. It checks the file type again, since the open dialog
// does not go through dtPlansDragOver, and then collects the naming choices from the widgets.
void TResultCoachPlans::PrepareCoachPlanUpload(const QString &path)
{
    TDM *dm = DM();
    if (!PlanFileAccepted(path)) {
        dm->ShowMessage(QStringLiteral("暂不支持该类文档上传！"));
        return;
    }
    UploadNaming naming;
    naming.attachShown = !plPlanFileAttach->isHidden();
    naming.formatChecked = chkFormatFileName->isChecked();
    naming.sportLabel = lbCoachSport->text();
    naming.category = cmbPlanType->currentText();
    naming.nameLabel = lbCoachName->text();
    // The server date is passed as a function, so PlanUploadName can ask for it only if the name
    // needs one. The date does not come from the local clock.
    UploadCoachPlanFile(path, PlanUploadName(path, naming, [dm] { return dm->GetServerDate(QChar(0)); }));
}

// Uploads in two requests: the first has the name checked and returns the document's id, type and
// page, the second sends the content under those values. Returns true only after the content is
// stored; each failure leaves its reason in the form title.
bool TResultCoachPlans::UploadCoachPlanFile(const QString &path, const QString &uploadName)
{
    if (!QFileInfo::exists(path)) {
        page.SetFormTitle(QStringLiteral("上传文件不存在！"));
        return false;
    }
    // Has to be a named local: it lives until the function returns and so spans both requests,
    // while an unnamed temporary would be destroyed at the end of this line.
    const WriteSubject subject(FileUploadSubject(path));
    TDM *dm = DM();
    page.SetFormTitle(QString());
    dm->FunctionPass = dm->GetFunctionPass();
    const QString fileName = QFileInfo(path).fileName();
    // The check hands out the id of a new document.
    const JsonPtr checked = dm->CallInterfaceGet(
        QStringLiteral("APP_Create_Coach_PlanDoc"),
        PlanRuleCheckUrl(dm->OrgID, dm->StaffID, dm->FunctionPass, uploadName.isEmpty() ? fileName : uploadName));
    if (!checked) {
        ListCoachPlans->setFocus();
        page.SetFormTitle(dm->FailureText(QStringLiteral("登记训练计划"), QStringLiteral("上传规则检查未通过--")));
        return false;
    }
    // These values come from the check and go back in the upload address, which ties the content
    // to the document just registered.
    const QString planDate = dm->ReadRowText(checked, 0, QStringLiteral("plandate"));
    const QString planStaffID = dm->ReadRowText(checked, 0, QStringLiteral("staffid"));
    const int docID = dm->ReadRowInt(checked, 0, QStringLiteral("docid"));
    const int docType = dm->ReadRowInt(checked, 0, QStringLiteral("doctype"));
    const int pageNo = dm->ReadRowInt(checked, 0, QStringLiteral("pageno"));
    const int docStatus = dm->ReadRowInt(checked, 0, QStringLiteral("docstatus"));
    // The status changes only the wording. An existing document is overwritten without a further
    // question.
    page.SetFormTitle(docStatus == 1 ? QStringLiteral("计划或总结已存在，正在覆盖上传，请稍候......")
                                     : QStringLiteral("正在上传，请稍候......"));
    ListCoachPlans->setFocus();
    ListCoachPlans->setCursor(Qt::WaitCursor);
    // Restores the cursor on each way out below: the file that cannot be opened, the failed upload
    // and the success.
    const auto restore = qScopeGuard([this] { ListCoachPlans->unsetCursor(); });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.SetFormTitle(QStringLiteral("上传失败--") + file.errorString());
        return false;
    }
    // The whole file is held in memory, and Base64 turns 3 bytes into 4 characters. A 3 MB file
    // becomes 4 million characters, which take about 8 MB as a QString.
    const QString content = QString::fromLatin1(file.readAll().toBase64());
    const JsonPtr stored = dm->CallInterfaceTextEx(QStringLiteral("APP_Upload_Coach_PlanDoc"),
                                                   PlanUploadUrl(dm->OrgID, dm->StaffID, dm->FunctionPass, planStaffID,
                                                                 planDate, docID, docType, pageNo, fileName),
                                                   content, true);
    if (!stored) {
        page.SetFormTitle(dm->FailureText(QStringLiteral("上传训练计划"), QStringLiteral("上传失败--")));
        return false;
    }
    // Reads the whole tree again, not just the list, because a new document changes the plan
    // counts.
    LoadCoachPlanTree();
    page.SetFormTitle(QString());
    return true;
}

// ---- filters -----------------------------------------------------------------------------------

void TResultCoachPlans::chkOnlyHaveChange()
{
    // Stored on every toggle, even when no reload follows, so that the next tree query uses the
    // present state.
    OnlyCoachesWithPlans = chkOnlyHave->isChecked() ? 1 : 0;
    if (CoachFilterEntered) {
        LoadCoachPlanTree();
        CoachFilterEntered = false;
    }
}

void TResultCoachPlans::rdOrderCoachChange()
{
    if (!CoachFilterEntered)
        return;
    // Cleared before the other button is touched. Picking the month order also unchecks this
    // button, so both handlers run: the first one to run clears the flag and loads the tree, the
    // second returns at once. One click thus gives one server call.
    CoachFilterEntered = false;
    raOrderYearMonth->setChecked(!rdOrderCoach->isChecked());
    LoadCoachPlanTree();
}

void TResultCoachPlans::raOrderYearMonthChange()
{
    if (!CoachFilterEntered)
        return;
    CoachFilterEntered = false;
    // Keeps the pair opposite; when exclusivity has already switched the other button, this
    // changes nothing and emits nothing.
    rdOrderCoach->setChecked(!raOrderYearMonth->isChecked());
    LoadCoachPlanTree();
}

void TResultCoachPlans::edtPlanSportChange()
{
    // Index -1 means that no listed sport is chosen, and a blank name would not narrow the query,
    // so neither causes a reload.
    if (edtPlanSport->currentIndex() != -1 && !TrimText(edtPlanSport->currentText()).isEmpty())
        LoadCoachPlanTree();
}

// ---- remarks -----------------------------------------------------------------------------------

QPlainTextEdit *TResultCoachPlans::remarkMemo(int kind) const
{
    // Every kind other than Technical and Medical ends up at Manage. A new remark kind must be
    // added here and in remarkSaveButton, or it would share the Manage widgets.
    return kind == Technical ? edtRemark_Technical : kind == Medical ? edtRemark_Medical : edtRemark_Manage;
}

QPushButton *TResultCoachPlans::remarkSaveButton(int kind) const
{
    return kind == Technical ? btnSave_Technical : kind == Medical ? btnSave_Medical : btnSave_Manage;
}

// After a list load: areas hidden, memos emptied, no edit armed.
void TResultCoachPlans::resetRemarks(bool emptyMemos)
{
    for (int k = 0; k < RemarkKinds; ++k) {
        if (emptyMemos) {
            // Emptying the memo emits textChanged too, and that must not count as an edit by the
            // user.
            const QSignalBlocker block(remarkMemo(k));
            remarkMemo(k)->clear();
        }
        remarkSaveButton(k)->setEnabled(false);
        // Authors left from the previous plan would otherwise still be used by remarkClearAllowed.
        SelectedRemarkAuthors[k].clear();
    }
    for (QWidget *area : {plRemark_Technical, plRemark_Medical, plRemark_Manage})
        area->hide();
    mDeleteRemark->setVisible(false);
    RemarkEntered = false;
    UserChangeFlag = false;
}

void TResultCoachPlans::edtRemark_ManageEnter()
{
    // Only the first focus after a reset has an effect. Moving between the memos later must not
    // wipe the record that something was changed.
    if (RemarkEntered)
        return;
    RemarkEntered = true;
    UserChangeFlag = false;
}

void TResultCoachPlans::edtRemarkChange(int kind)
{
    if (!RemarkEntered || UserChangeFlag)
        return;
    UserChangeFlag = true;
    if (!remarkSaveButton(kind)->isEnabled())
        remarkSaveButton(kind)->setEnabled(true);
}

void TResultCoachPlans::btnSave_TechnicalClick()
{
    saveRemark(Technical);
}

void TResultCoachPlans::btnSave_MedicalClick()
{
    saveRemark(Medical);
}

void TResultCoachPlans::btnSave_ManageClick()
{
    saveRemark(Manage);
}

// Shared by the three save buttons. An empty memo is answered with a message, while a missing
// right ends the call silently. Removing a remark goes through clearRemark, not through saving
// empty text.
void TResultCoachPlans::saveRemark(int kind)
{
    if (SelectedDocID.isEmpty() || SelectedPlanStaffID.isEmpty())
        return;
    TDM *dm = DM();
    const QStringList lines = MemoLines(remarkMemo(kind));
    if (lines.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先输入训科医工作意见！"));
        return;
    }
    // The read-only memo shows the rule; the handler holds it too.
    if (remarkMemo(kind)->isReadOnly() || !RemarkWritable(kind, dm->UserFlag, dm->UserPower, SelectedPlanDocType))
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    const QString content = EncodeRemark(lines);
    // The content is passed by address and clearRemark passes null in its place, so the same body
    // builder serves both saving and clearing.
    const JsonPtr reply = dm->CallInterface(
        QStringLiteral("APP_School_PlanDoc_Func"), UrlPath({dm->OrgID, dm->StaffID}),
        RemarkBody(dm->OrgID, RemarkSaveFunc(kind), SelectedDocID, SelectedPlanStaffID, &content, dm->FunctionPass));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存批注")));
        return;
    }
    // Reloads the list so that its rows carry the new remark and author; the memos are emptied by
    // that load.
    treeCoachsClick();
}

void TResultCoachPlans::mDeleteRemark_TechnicalClick()
{
    clearRemark(RemarkClearFunc(Technical));
}

void TResultCoachPlans::mDeleteRemark_MedicalClick()
{
    clearRemark(RemarkClearFunc(Medical));
}

void TResultCoachPlans::mDeleteRemarkClick()
{
    // This code belongs to no single kind: remarkClearAllowed takes it as asking about all of
    // them.
    clearRemark(QStringLiteral("8"));
}

// Answers whether at least one remark covered by funcType may be cleared by this user. A code from
// RemarkClearFunc concerns one kind; with "8" all kinds are tried, so if only the Medical remark
// is clearable the result is still true. An unknown code matches no kind and gives false.
bool TResultCoachPlans::remarkClearAllowed(const QString &funcType) const
{
    const TDM *dm = DM();
    for (int k = 0; k < RemarkKinds; ++k) {
        const bool asked = funcType == QStringLiteral("8") || funcType == RemarkClearFunc(k);
        if (asked && RemarkClearable(k, dm->UserFlag, dm->UserPower, SelectedRemarkAuthors[k], dm->UserName))
            return true;
    }
    return false;
}

// Common path of the clearing menus. The right is checked here again, so the result does not
// depend on which menu entries were visible; without a selected plan or the right, nothing is
// sent.
void TResultCoachPlans::clearRemark(const QString &funcType)
{
    if (SelectedDocID.isEmpty() || SelectedPlanStaffID.isEmpty() || !remarkClearAllowed(funcType))
        return;
    TDM *dm = DM();
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterface(
        QStringLiteral("APP_School_PlanDoc_Func"), UrlPath({dm->OrgID, dm->StaffID}),
        RemarkBody(dm->OrgID, funcType, SelectedDocID, SelectedPlanStaffID, nullptr, dm->FunctionPass));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("清除批注")));
        return;
    }
    treeCoachsClick();
}
