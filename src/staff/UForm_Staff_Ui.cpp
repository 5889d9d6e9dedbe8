// The widgets of the staff page, built in code: one block per panel.
#include "UForm_Staff.h"

#include "ClosePopupCombo.h"
#include "EventWatcher.h"
#include "FlowLayout.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "LeastHeightContent.h"
#include "LineEditRoom.h"
#include "ListItemDelegate.h"
#include "NodeMenu.h"
#include "ScrollBox.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the pointer with its own type, so that a widget can be created,
// named and assigned in one expression. Names go through Latin-1 and should stay plain ASCII.
template <class W> W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The parent owns the label, as with the other helpers here, so the form's member pointers need no
// delete.
QLabel *Label(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QLabel(text, parent), name);
}

QLineEdit *Edit(QWidget *parent, const char *name, const QString &prompt = QString())
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setPlaceholderText(prompt);
    return edit;
}

// Starts with nothing selected. QComboBox selects its first item by itself when an empty box is
// filled, so the index is reset after the items are added; code that fills an empty box later
// meets the same behaviour.
QComboBox *Combo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

// Same steps as Combo for the TComboEdit type, including the reset to no selection.
TComboEdit *ComboEdit(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *combo = Named(new TComboEdit(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text)
{
    return Named(new QPushButton(text, parent), name);
}

// A group of label-field rows; a row without its own label gets an unnamed caption.
class GroupRows
{
public:
    // The grid gets the group as its parent and becomes that widget's layout. It therefore
    // outlives this object, which the build methods keep as a local and drop once the rows are in.
    GroupRows(QWidget *group)
        : group(group)
        , grid(new QGridLayout(group))
    {
        // The stacked groups read as one column of rows: the stack's gap is the rows' own.
        grid->setContentsMargins(4, 0, 4, 0);
        // Matches the spacing of 2 that buildRecordPanel gives the stack of groups; change both
        // together or the groups will show as separate blocks.
        grid->setVerticalSpacing(2);
        // One caption width for every group, so that the fields of the stacked groups line up.
        grid->setColumnMinimumWidth(0, 120);
        // The field column takes all width beyond the captions.
        grid->setColumnStretch(1, 1);
    }
    // For a label the form holds itself. Nothing ties its visibility to the field, so code that
    // hides the field has to hide the label as well.
    void Add(QLabel *label, QWidget *field)
    {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    // The caption follows its field when the field is shown or hidden, whoever shows or hides it.
    void Add(const QString &caption, QWidget *field)
    {
        auto *label = new QLabel(caption, group);
        label->setBuddy(field);
        // The watcher reports later changes only, so a field that is already hidden needs this
        // first setting.
        label->setVisible(!field->isHidden());
        // The ToParent events come when the field itself is shown or hidden, even while its tab is
        // off screen. Plain show and hide events would also follow the ancestors and would miss a
        // change made on a hidden tab.
        new EventWatcher(field, {QEvent::ShowToParent, QEvent::HideToParent}, label,
                         [label](QEvent *event) { label->setVisible(event->type() == QEvent::ShowToParent); });
        Add(label, field);
    }
    // Spans both columns, for a widget that carries its own text or needs no caption.
    void Whole(QWidget *field)
    {
        grid->addWidget(field, row, 0, 1, 2);
        ++row;
    }

private:
    QWidget *group;
    QGridLayout *grid;
    // The next free grid row, shared by the Add and Whole methods, so rows appear in the order of
    // the calls.
    int row = 0;
};

// A rights panel's column: its caption, box and list close to the panel's edges and to each other;
// the list takes the panel's height beyond the rest, and keeps a row in view at least (the shared
// look's rows are 44 high), so that the record holds it whole in the window a laptop opens.
QVBoxLayout *RightsColumn(QWidget *panel, QListView *list)
{
    // The caller adds the widgets itself and gives the list a stretch of 1, which is what hands it
    // the spare height.
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    // The frame is drawn inside the widget's height, at top and bottom: with a frame 1 wide the
    // minimum is 44 + 2 = 46, which leaves 44 for the row.
    list->setMinimumHeight(44 + 2 * list->frameWidth());
    return column;
}

// Counts in steps of 2 with both ends included when they share parity: from 26 to 42 gives 26, 28
// and so on up to 42, nine items. With a start above the end the list is empty.
QStringList Numbered(const QString &suffix, int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; i += 2)
        items << QString::number(i) + suffix;
    return items;
}

} // namespace

// Builds from the outside in. The order matters, because the build methods use members set by
// earlier steps as parents: the tabs need TabStaffInfo, and TabStaffInfo needs Layout_Info.
void TFrmStaff::setupUi()
{
    setMinimumSize(1243, 787);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    PageLayout->addWidget(buildTopBar());
    auto *columns = new QWidget(LayoutForm);
    auto *row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildLeftColumn());
    Layout_Info = Named(new QWidget(columns), "Layout_Info");
    // The form watches this container and plInfo through the same event filter, so the filter has
    // to tell the two apart by the object it is given.
    Layout_Info->installEventFilter(this);
    auto *info = new QVBoxLayout(Layout_Info);
    info->setContentsMargins(0, 0, 0, 0);
    TabStaffInfo = Named(new QTabWidget(Layout_Info), "TabStaffInfo");
    // With the bar hidden the user cannot change tabs directly; code does it through
    // setCurrentWidget, after its own checks.
    TabStaffInfo->tabBar()->hide();
    // Added first, so it has index 0 and is the tab shown at the start.
    TabStaffInfo->addTab(buildEntryTab(), QStringLiteral("资料录入"));
    buildOtherTabs();
    info->addWidget(TabStaffInfo);
    // The record side takes the width left over by the left column, whose stretch is 0.
    row->addWidget(Layout_Info, 1);
    PageLayout->addWidget(columns, 1);

    // Kept out of PageLayout because it is laid over the page: ShowPanelOver places it when a
    // picture is added, and until then it stays hidden.
    plPhoto = Named(new QWidget(LayoutForm), "plPhoto");
    auto *photo = new QVBoxLayout(plPhoto);
    frrmImage1 = Named(new TfrrmImage(plPhoto), "frrmImage1");
    photo->addWidget(frrmImage1);
    plPhoto->hide();
    // Like plPhoto, a child of LayoutForm without a place in the page's layout.
    plBigImage = Named(new QWidget(LayoutForm), "plBigImage");
    auto *big = new QVBoxLayout(plBigImage);
    ImageBig = Label(plBigImage, "ImageBig", QString());
    big->addWidget(ImageBig);
    auto *bigButtons = new QHBoxLayout;
    btnCloseBigImage = Button(plBigImage, "btnCloseBigImage", QStringLiteral("关闭"));
    btnTurnLeft = Button(plBigImage, "btnTurnLeft", QStringLiteral("左转"));
    btnTurnRight = Button(plBigImage, "btnTurnRight", QStringLiteral("右转"));
    for (QPushButton *b : {btnCloseBigImage, btnTurnLeft, btnTurnRight})
        bigButtons->addWidget(b);
    big->addLayout(bigButtons);

    pmFunc_Coach = Named(new QMenu(this), "pmFunc_Coach");
    // The three report menus are created empty and get no actions in this method.
    pmReport = Named(new QMenu(this), "pmReport");
    pmReport_Coach = Named(new QMenu(this), "pmReport_Coach");
    pmReport_Judge = Named(new QMenu(this), "pmReport_Judge");
    pmDeleteList = Named(new QMenu(this), "pmDeleteList");
    // addAction makes the menu the owner of the action. Actions do not pass through Named here, so
    // each gets its object name in a line of its own.
    mDeleteListItem = pmDeleteList->addAction(QStringLiteral("删除记录"));
    mDeleteListItem->setObjectName(QStringLiteral("mDeleteListItem"));
    // These four actions share one menu and lead to a person's linked records; mTraining and
    // mPublish belong to the two picture tabs.
    mResume = pmFunc_Coach->addAction(QStringLiteral("执教简历"));
    mResume->setObjectName(QStringLiteral("mResume"));
    mResume_Judge = pmFunc_Coach->addAction(QStringLiteral("执裁简历"));
    mResume_Judge->setObjectName(QStringLiteral("mResume_Judge"));
    mTraining = pmFunc_Coach->addAction(QStringLiteral("培训经历"));
    mTraining->setObjectName(QStringLiteral("mTraining"));
    mPublish = pmFunc_Coach->addAction(QStringLiteral("科研情况"));
    mPublish->setObjectName(QStringLiteral("mPublish"));
}

QWidget *TFrmStaff::buildTopBar()
{
    auto *bar = new QWidget(LayoutForm);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 2, 8, 2);
    lbUnit = Label(bar, "lbUnit", QStringLiteral("注册单位"));
    cmbUnit = Combo(bar, "cmbUnit");
    cmbUnit->setMinimumWidth(140);
    lbSport = Label(bar, "lbSport", QStringLiteral("注册项目"));
    cmbSport = Combo(bar, "cmbSport");
    cmbSport->setMinimumWidth(120);
    Label18 = Label(bar, "Label18", QStringLiteral("姓名"));
    edtName_Search = Edit(bar, "edtName_Search", QStringLiteral("姓名或身份证号或手机号"));
    // The empty name box shows its whole prompt.
    edtName_Search->setMinimumWidth(LineEditRoom(edtName_Search));
    btnQuery = Button(bar, "btnQuery", QStringLiteral("查  询"));
    chkOnlyApprove = Named(new QCheckBox(QStringLiteral("仅包含待审核人员"), bar), "chkOnlyApprove");
    cmbUserPower =
        Combo(bar, "cmbUserPower",
              {QStringLiteral("所有权限"), QStringLiteral("管理员"), QStringLiteral("审核管项"),
               QStringLiteral("裁判管理"), QStringLiteral("资料员"), QStringLiteral("市级项目中心"), QString()});
    // Replaces Combo's empty selection with the first item. The list also ends in an empty item,
    // so an empty text here can be a choice and not just a missing one.
    cmbUserPower->setCurrentIndex(0);
    for (QWidget *w : std::initializer_list<QWidget *>{lbUnit, cmbUnit, lbSport, cmbSport, Label18, edtName_Search,
                                                       btnQuery, chkOnlyApprove, cmbUserPower})
        row->addWidget(w);
    // Takes the spare width, which keeps the controls packed at the left.
    row->addStretch(1);
    return bar;
}

QWidget *TFrmStaff::buildLeftColumn()
{
    auto *column = new QWidget(LayoutForm);
    auto *row = new QHBoxLayout(column);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // The tree panel and the list panel stand side by side in one row; hiding either lets the
    // other have the room, since a hidden widget takes no space in a box layout.
    plLeft_Coach = Named(new QWidget(column), "plLeft_Coach");
    auto *tree = new QVBoxLayout(plLeft_Coach);
    tree->setContentsMargins(0, 0, 0, 0);
    lbLeft_Coach = Label(plLeft_Coach, "lbLeft_Coach", QStringLiteral(" 双击各类条目查询对应的教练员名单"));
    treeCoachs = Named(new QTreeWidget(plLeft_Coach), "treeCoachs");
    KeepStrayPressesOff(treeCoachs);
    treeCoachs->setHeaderHidden(true);
    tree->addWidget(lbLeft_Coach);
    tree->addWidget(treeCoachs, 1);
    row->addWidget(plLeft_Coach);

    plLeft = Named(new QWidget(column), "plLeft");
    auto *left = new QVBoxLayout(plLeft);
    left->setContentsMargins(0, 0, 0, 0);
    Panel1 = Named(new QWidget(plLeft), "Panel1");
    // In a narrow column the add button goes under the count rather than past the column's edge.
    auto *panel = new FlowLayout(Panel1, 6);
    panel->setContentsMargins(2, 2, 2, 2);
    lbAthleteCounts = Label(Panel1, "lbAthleteCounts", QString());
    btnAddStaff = Button(Panel1, "btnAddStaff", QStringLiteral("添加人员资料"));
    panel->addWidget(lbAthleteCounts);
    panel->addWidget(btnAddStaff);
    ListAthletes = Named(new QListView(plLeft), "ListAthletes");
    // Lets the view measure one row and use that size for all, which keeps long lists quick. It
    // holds as long as the delegate draws rows of equal height.
    ListAthletes->setUniformItemSizes(true);
    // One person at a time: the record panel beside the list shows a single record.
    ListAthletes->setSelectionMode(QAbstractItemView::SingleSelection);
    ListAthletes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StaffListModel = new TStaffListModel(this);
    ListAthletes->setModel(StaffListModel);
    // A person added or deleted changes the count the query wrote.
    connect(StaffListModel, &QAbstractItemModel::rowsInserted, this, [this] { ShowStaffCount(); });
    // Inserts and removals are covered by this pair of connections. A model reset emits neither
    // signal, so code that refills the list that way has to update the count itself.
    connect(StaffListModel, &QAbstractItemModel::rowsRemoved, this, [this] { ShowStaffCount(); });
    // Name and status over unit, sport and birthday, in columns; the staff list has no row button.
    ListAthletesLook = new ListItemDelegate(ListAthletes);
    // While a new record waits to be saved the list takes no other row: a right click refuses it
    // at once and opens no menu.
    ListAthletesLook->RefuseRowsWhile([this] { return AddingRecord; });
    // The count and the add button keep their own height, and the list takes the rest.
    left->addWidget(Panel1);
    left->addWidget(ListAthletes, 1);
    row->addWidget(plLeft);
    return column;
}

// Sets the tab up as a scrolling record at the left and a picture column at the right. tbEntry and
// plInfoBody must exist before the two inner build methods run, as they are used there as parents.
QWidget *TFrmStaff::buildEntryTab()
{
    tbEntry = Named(new QWidget(TabStaffInfo), "tbEntry");
    auto *row = new QHBoxLayout(tbEntry);
    row->setContentsMargins(0, 0, 0, 0);
    plInfo = Named(new TScrollBox(tbEntry), "plInfo");
    plInfo->installEventFilter(this);
    plInfo->setWidgetResizable(true);
    // At its least height for its width, and at least the view's: the preferred heights of the
    // rights lists would push a resizable box's content past the view. The room beyond the least
    // goes to the record panel, and there to the rights panels.
    plInfoBody = new TLeastHeightContent(plInfo);
    auto *body = new QVBoxLayout(plInfoBody);
    body->setContentsMargins(0, 0, 0, 0);

    plFunc_Athlete = Named(new QWidget(plInfoBody), "plFunc_Athlete");
    // Keeps the bar at one button row's height when few or none of its buttons are shown.
    plFunc_Athlete->setMinimumHeight(40);
    btnClose = Button(plFunc_Athlete, "btnClose", QStringLiteral("返回"));
    btnApproveOK = Button(plFunc_Athlete, "btnApproveOK", QStringLiteral("审核通过"));
    btnApproveFail = Button(plFunc_Athlete, "btnApproveFail", QStringLiteral("审核不通过"));
    btnApproveUndo = Button(plFunc_Athlete, "btnApproveUndo", QStringLiteral("取消审核"));
    btnDeclare = Button(plFunc_Athlete, "btnDeclare", QStringLiteral("注册申报"));
    btnDeclareCancel = Button(plFunc_Athlete, "btnDeclareCancel", QStringLiteral("取消申报"));
    btnReport = Button(plFunc_Athlete, "btnReport", QStringLiteral("报表打印"));
    btnModify_Staff = Button(plFunc_Athlete, "btnModify_Staff", QStringLiteral("修改资料"));
    btnFunc = Button(plFunc_Athlete, "btnFunc", QStringLiteral("关联资料"));
    btnSchoolCancel = Button(plFunc_Athlete, "btnSchoolCancel", QStringLiteral("解除体校关联"));
    btnInitPassword = Button(plFunc_Athlete, "btnInitPassword", QStringLiteral("重置密码"));
    btnJudgeResume = Button(plFunc_Athlete, "btnJudgeResume", QStringLiteral("执裁简历"));
    // The record buttons stand in a row in the order the record display gives them, wrapping to
    // another row where the bar is short; the return button keeps the bar's right end.
    auto *bar = new QHBoxLayout(plFunc_Athlete);
    bar->setContentsMargins(10, 5, 10, 5);
    // Created without a parent because it is nested: addLayout below takes it over. Given the bar
    // widget as parent, it would try to become that widget's main layout, a place already taken by
    // the box.
    recordButtonRow = new FlowLayout(nullptr, 4);
    for (QPushButton *b : {btnModify_Staff, btnFunc, btnJudgeResume, btnDeclare, btnDeclareCancel, btnApproveOK,
                           btnApproveFail, btnApproveUndo, btnReport, btnInitPassword, btnSchoolCancel}) {
        // Gives the short captions a common width, while longer ones may still grow.
        b->setMinimumWidth(86);
        recordButtonRow->addWidget(b);
    }
    // The stretch gives the button row all the width up to the return button and so pushes that
    // button to the right end.
    bar->addLayout(recordButtonRow, 1);
    bar->addWidget(btnClose, 0, Qt::AlignTop);
    body->addWidget(plFunc_Athlete);
    // The button bar keeps its height, and the record panel gets what the box has beyond that.
    body->addWidget(buildRecordPanel(), 1);
    // Called once the body has its layout: QScrollArea requires the layout to be in place by then,
    // or the content may not show. The scroll area owns the body from here on.
    plInfo->setWidget(plInfoBody);
    row->addWidget(plInfo, 1);
    // Added beside the scroll box and not inside it, so the photo stays in view while the record
    // scrolls.
    row->addWidget(buildPictureColumn());
    return tbEntry;
}

QWidget *TFrmStaff::buildRecordPanel()
{
    plCoach_Info = Named(new QWidget(plInfoBody), "plCoach_Info");
    auto *stack = new QVBoxLayout(plCoach_Info);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    lbSchool = Label(plCoach_Info, "lbSchool", QString());
    stack->addWidget(lbSchool);
    // These two methods create the groups as children of plCoach_Info but place none of them.
    // Their position comes from the stack calls below, so a new group must be added there too.
    buildBaseGroup();
    buildOtherGroups();
    stack->addWidget(Layout_Base);
    // The display order is set here and differs from the order of creation: Layout_UserPass is
    // created first among these but stands sixth. Groups that are hidden leave no gap.
    for (QWidget *group :
         std::initializer_list<QWidget *>{Layout_CoachType, Layout_CoachClass, Layout_Coach, Layout_Judge,
                                          Layout_UnitDeclare, Layout_UserPass, Layout_Impower, Layout_Status})
        stack->addWidget(group);
    // The rights panels stand side by side below the groups and take the room the record's box
    // leaves under them, down to its lower edge and no further: a height of their own past the
    // edge would scroll the record into an empty list. Without one shown the room stays blank
    // under the last group.
    auto *rights = new QHBoxLayout;
    rights->setSpacing(4);
    rights->addWidget(plStaffSports);
    rights->addWidget(plUnitDeclare);
    rights->addWidget(plStaffGames);
    // Holds the panels at the left and at their own width; without it they would spread over the
    // whole row.
    rights->addStretch(1);
    // The one item in the stack with a stretch, so the spare height lands here and the groups
    // above stay compact.
    stack->addLayout(rights, 1);
    return plCoach_Info;
}

// Rows appear in the order of the calls. Passing a text gives a caption that follows its field;
// passing a label member, as for lbDuty_Staff, leaves showing and hiding the label to the form.
void TFrmStaff::buildBaseGroup()
{
    Layout_Base = Named(new QWidget(plCoach_Info), "Layout_Base");
    QWidget *g = Layout_Base;
    GroupRows rows(g);
    edtName_Staff = Edit(g, "edtName_Staff");
    rows.Add(QStringLiteral("姓    名*"), edtName_Staff);
    edtIDCard_Staff = Edit(g, "edtIDCard_Staff", QStringLiteral("18位数字，最后1位可为X"));
    rows.Add(QStringLiteral("身份证号或护照号*"), edtIDCard_Staff);
    cmbUnit_Staff = Combo(g, "cmbUnit_Staff");
    rows.Add(QStringLiteral("申报单位*"), cmbUnit_Staff);
    cmbSport_Staff = Combo(g, "cmbSport_Staff");
    rows.Add(QStringLiteral("申报项目*"), cmbSport_Staff);
    edtAddress_Staff = Edit(g, "edtAddress_Staff");
    rows.Add(QStringLiteral("住    址"), edtAddress_Staff);
    edtDept_Staff = Edit(g, "edtDept_Staff");
    rows.Add(QStringLiteral("工作单位  或部门"), edtDept_Staff);
    lbDuty_Staff = Label(g, "lbDuty_Staff", QStringLiteral("职务或岗位"));
    edtDuty_Staff = Edit(g, "edtDuty_Staff");
    rows.Add(lbDuty_Staff, edtDuty_Staff);
    edtTele_Staff = Edit(g, "edtTele_Staff");
    rows.Add(QStringLiteral("电话或手机*"), edtTele_Staff);
    lbPostCode = Label(g, "lbPostCode", QStringLiteral("邮政编码"));
    edtPostcode_Staff = Edit(g, "edtPostcode_Staff");
    rows.Add(lbPostCode, edtPostcode_Staff);
    lbUnitTime = Label(g, "lbUnitTime", QStringLiteral("  本单位工作时间"));
    // The date prompts are hints that vanish on typing. No validator or input mask is set here, so
    // the text can be in another shape when it is read.
    edtUnitTime = Edit(g, "edtUnitTime", QStringLiteral("yyyy-mm"));
    rows.Add(lbUnitTime, edtUnitTime);
    lbDutyTime = Label(g, "lbDutyTime", QStringLiteral("岗位任职时间"));
    edtDutyTime = Edit(g, "edtDutyTime", QStringLiteral("yyyy-mm"));
    rows.Add(lbDutyTime, edtDutyTime);
    lbDutyType = Label(g, "lbDutyType", QStringLiteral("岗位类型"));
    cmbDutyType = ComboEdit(g, "cmbDutyType");
    rows.Add(lbDutyType, cmbDutyType);
    lbDutyLevel = Label(g, "lbDutyLevel", QStringLiteral("岗位等级"));
    cmbDutyLevel = ComboEdit(g, "cmbDutyLevel");
    rows.Add(lbDutyLevel, cmbDutyLevel);
    chkIsForeign = Named(new QCheckBox(QStringLiteral("是否外籍"), g), "chkIsForeign");
    // A check box brings its own text and would leave the caption column empty, so it takes the
    // whole row.
    rows.Whole(chkIsForeign);
    lbGender = Label(g, "lbGender", QStringLiteral("性    别"));
    edtGender = ComboEdit(g, "edtGender", {QStringLiteral("男"), QStringLiteral("女")});
    rows.Add(lbGender, edtGender);
    lbBirthday = Label(g, "lbBirthday", QStringLiteral("生    日"));
    edtBirthday = Edit(g, "edtBirthday", QStringLiteral("yyyy-mm-dd"));
    rows.Add(lbBirthday, edtBirthday);
    lbNation2 = Label(g, "lbNation2", QStringLiteral("民    族"));
    cmbNation2 = Combo(g, "cmbNation2");
    // Typed text need not match an item, so reading the current index alone can miss what the user
    // entered. Layout_Coach has a separate box, cmbNation, with the same caption.
    cmbNation2->setEditable(true);
    rows.Add(lbNation2, cmbNation2);
    // The two buttons need a widget of their own, because a grid row here takes a single widget.
    auto *buttons = new QWidget(g);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    btnSave_Coach = Button(buttons, "btnSave_Coach", QStringLiteral("保存资料"));
    btnDelete_Coach = Button(buttons, "btnDelete_Coach", QStringLiteral("删除资料"));
    buttonRow->addWidget(btnSave_Coach);
    buttonRow->addWidget(btnDelete_Coach);
    buttonRow->addStretch(1);
    rows.Whole(buttons);
}

// Creates the remaining groups in blocks, so that names such as rows, v and g can be used again in
// each. Where the groups stand on the page is decided in buildRecordPanel, not by the order here.
void TFrmStaff::buildOtherGroups()
{
    Layout_UserPass = Named(new QWidget(plCoach_Info), "Layout_UserPass");
    {
        GroupRows rows(Layout_UserPass);
        edtPassword_Staff = Edit(Layout_UserPass, "edtPassword_Staff");
        // Masks what is typed on screen; the text read from the box is unaffected.
        edtPassword_Staff->setEchoMode(QLineEdit::Password);
        rows.Add(QStringLiteral("关联密码"), edtPassword_Staff);
        cmbUserPower_Staff = Combo(Layout_UserPass, "cmbUserPower_Staff");
        rows.Add(QStringLiteral("用户权限"), cmbUserPower_Staff);
    }
    Layout_Status = Named(new QWidget(plCoach_Info), "Layout_Status");
    {
        GroupRows rows(Layout_Status);
        lbSavedUser = Label(Layout_Status, "lbSavedUser", QString());
        lbStatus_Staff = Label(Layout_Status, "lbStatus_Staff", QString());
        // Both labels start empty and are lines of status text, so they go over the full width
        // without a caption.
        rows.Whole(lbSavedUser);
        rows.Whole(lbStatus_Staff);
    }
    Layout_CoachType = Named(new QWidget(plCoach_Info), "Layout_CoachType");
    {
        GroupRows rows(Layout_CoachType);
        lbCoachType = Label(Layout_CoachType, "lbCoachType", QStringLiteral("注册教练类别"));
        cmbCoachType = Combo(Layout_CoachType, "cmbCoachType");
        rows.Add(lbCoachType, cmbCoachType);
    }
    Layout_Coach = Named(new QWidget(plCoach_Info), "Layout_Coach");
    {
        QWidget *g = Layout_Coach;
        GroupRows rows(g);
        // The choice boxes of this group are created without items, so whoever fills them also
        // decides whether an item ends up selected.
        cmbPolitical = ComboEdit(g, "cmbPolitical");
        rows.Add(QStringLiteral("政治面貌"), cmbPolitical);
        cmbNation = ComboEdit(g, "cmbNation");
        rows.Add(QStringLiteral("民    族"), cmbNation);
        edtLocal = Edit(g, "edtLocal");
        rows.Add(QStringLiteral("籍    贯"), edtLocal);
        edtMajor = Edit(g, "edtMajor");
        rows.Add(QStringLiteral("所学专业"), edtMajor);
        cmbEducation = ComboEdit(g, "cmbEducation");
        rows.Add(QStringLiteral("最高学历"), cmbEducation);
        edtDegree = ComboEdit(g, "edtDegree");
        rows.Add(QStringLiteral("最高学位"), edtDegree);
        edtGraduateSchool = Edit(g, "edtGraduateSchool");
        rows.Add(QStringLiteral("毕业学校"), edtGraduateSchool);
        edtGraduateTime = Edit(g, "edtGraduateTime", QStringLiteral("yyyy-mm"));
        rows.Add(QStringLiteral("毕业时间"), edtGraduateTime);
        lbTeacherAge = Label(g, "lbTeacherAge", QStringLiteral("开始执教时间"));
        edtTeacherAge = Edit(g, "edtTeacherAge", QStringLiteral("yyyy-mm"));
        rows.Add(lbTeacherAge, edtTeacherAge);
        lbProfessional = Label(g, "lbProfessional", QStringLiteral("职称职级"));
        cmbProfessional = ComboEdit(g, "cmbProfessional");
        rows.Add(lbProfessional, cmbProfessional);
        edtProfessionalTime = Edit(g, "edtProfessionalTime", QStringLiteral("yyyy-mm"));
        rows.Add(QStringLiteral("职称时间"), edtProfessionalTime);
        lbEmail = Label(g, "lbEmail", QStringLiteral("Email邮箱"));
        edtEmail = Edit(g, "edtEmail", QStringLiteral("包含@的邮件地址"));
        rows.Add(lbEmail, edtEmail);
        lbRemark = Label(g, "lbRemark", QStringLiteral("备注"));
        edtRemark = Edit(g, "edtRemark");
        rows.Add(lbRemark, edtRemark);
    }
    Layout_Impower = Named(new QWidget(plCoach_Info), "Layout_Impower");
    {
        GroupRows rows(Layout_Impower);
        edtStartTime_Impower = Edit(Layout_Impower, "edtStartTime_Impower", QStringLiteral("yyyy-mm-dd hh:nn:ss"));
        rows.Add(QStringLiteral("授权操作开始时间"), edtStartTime_Impower);
        edtEndTime_Impower = Edit(Layout_Impower, "edtEndTime_Impower", QStringLiteral("yyyy-mm-dd hh:nn:ss"));
        rows.Add(QStringLiteral("授权操作截止时间"), edtEndTime_Impower);
        QStringList groups{QStringLiteral("不分组")};
        // Puts the item index level with the group number: index 0 is the entry for no group,
        // index 3 is 第三组, and index 9 is the last. Inserting an item in between would break that
        // match.
        for (const char *n : {"一", "二", "三", "四", "五", "六", "七", "八", "九"})
            groups << QStringLiteral("第") + QString::fromUtf8(n) + QStringLiteral("组");
        // Another combo type, so the Combo helper cannot make it and its steps are repeated here,
        // again ending with no selection.
        cmbStaff_GroupNo = Named(new TClosePopupCombo(Layout_Impower), "cmbStaff_GroupNo");
        cmbStaff_GroupNo->addItems(groups);
        cmbStaff_GroupNo->setCurrentIndex(-1);
        rows.Add(QStringLiteral("职能分组"), cmbStaff_GroupNo);
    }
    plStaffSports = Named(new QWidget(plCoach_Info), "plStaffSports");
    {
        cmbStaffSports = Combo(plStaffSports, "cmbStaffSports");
        // Made before the column, because RightsColumn reads the list's frame width. The creation
        // order does not show on screen: the caption and the selection box are added above the
        // list.
        ListSports = MakeRecordList(plStaffSports, "ListSports", &SportsModel, QStringLiteral("删除"));
        auto *v = RightsColumn(plStaffSports, ListSports);
        v->addWidget(new QLabel(QStringLiteral("用户项目权限（选择项目添加）"), plStaffSports));
        v->addWidget(cmbStaffSports);
        // This stretch, together with the one on the rights row in buildRecordPanel, makes the
        // list grow with the window.
        v->addWidget(ListSports, 1);
    }
    Layout_UnitDeclare = Named(new QWidget(plCoach_Info), "Layout_UnitDeclare");
    {
        GroupRows rows(Layout_UnitDeclare);
        cmbUnitDeclare = Combo(Layout_UnitDeclare, "cmbUnitDeclare");
        rows.Add(QStringLiteral("二级申报单位"), cmbUnitDeclare);
        // A label with a text of its own in a full row below the selection, and held as a member
        // so that it can be reached apart from its group.
        lbCoach_Change = Label(Layout_UnitDeclare, "lbCoach_Change", QStringLiteral("设置二级申报单位"));
        rows.Whole(lbCoach_Change);
    }
    plUnitDeclare = Named(new QWidget(plCoach_Info), "plUnitDeclare");
    {
        ListResult = MakeRecordList(plUnitDeclare, "ListResult", &UnitDeclareModel, QStringLiteral("删除"));
        auto *v = RightsColumn(plUnitDeclare, ListResult);
        v->addWidget(new QLabel(QStringLiteral("二级申报单位设置"), plUnitDeclare));
        // Entries are typed here and added with Enter, as the prompt says; the button for the same
        // list is created hidden.
        edtUnitDeclare = Edit(plUnitDeclare, "edtUnitDeclare", QStringLiteral("此处输入二级申报单位回车添加"));
        btnAddUnitDeclare = Button(plUnitDeclare, "btnAddUnitDeclare", QStringLiteral("添加新的二级单位"));
        btnAddUnitDeclare->hide();
        v->addWidget(ListResult, 1);
        v->addWidget(edtUnitDeclare);
        v->addWidget(btnAddUnitDeclare);
    }
    Layout_CoachClass = Named(new QWidget(plCoach_Info), "Layout_CoachClass");
    {
        GroupRows rows(Layout_CoachClass);
        lbCoachClass = Label(Layout_CoachClass, "lbCoachClass", QStringLiteral("教练类别"));
        cmbCoachClass = ComboEdit(Layout_CoachClass, "cmbCoachClass");
        rows.Add(lbCoachClass, cmbCoachClass);
    }
    Layout_Judge = Named(new QWidget(plCoach_Info), "Layout_Judge");
    {
        QWidget *g = Layout_Judge;
        GroupRows rows(g);
        edtJudgeCardNo = Edit(g, "edtJudgeCardNo");
        rows.Add(QStringLiteral("裁判证号"), edtJudgeCardNo);
        edtJudgeCardDate = Edit(g, "edtJudgeCardDate", QStringLiteral("yyyy-mm"));
        rows.Add(QStringLiteral("发证时间"), edtJudgeCardDate);
        edtJudgeOrg = Edit(g, "edtJudgeOrg");
        rows.Add(QStringLiteral("发证机关"), edtJudgeOrg);
        // The unit stands in the prompt and disappears once something is typed, so the text read
        // back may hold a bare number.
        edtHeight = Edit(g, "edtHeight", QStringLiteral("单位：厘米"));
        rows.Add(QStringLiteral("身高"), edtHeight);
        edtWeight = Edit(g, "edtWeight", QStringLiteral("单位：公斤"));
        rows.Add(QStringLiteral("体重"), edtWeight);
        edtShirtSize = ComboEdit(g, "edtShirtSize",
                                 {QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"),
                                  QStringLiteral("XL"), QStringLiteral("XXL"), QStringLiteral("XXXL")});
        rows.Add(QStringLiteral("上衣尺码"), edtShirtSize);
        // The call gives the even sizes from 26 to 42, each with its suffix, so a stored value has
        // to carry the suffix to match an item.
        edtPantsSize = ComboEdit(g, "edtPantsSize", Numbered(QStringLiteral("号"), 26, 42));
        rows.Add(QStringLiteral("裤子尺码"), edtPantsSize);
        QStringList shoes;
        // Every size counts here, unlike the trousers, so this does not use Numbered with its step
        // of 2: 33 to 46 with both ends makes 14 items.
        for (int i = 33; i <= 46; ++i)
            shoes << QString::number(i) + QStringLiteral("码");
        edtShoeSize = ComboEdit(g, "edtShoeSize", shoes);
        rows.Add(QStringLiteral("鞋子尺码"), edtShoeSize);
        // A second pair of mail and remark boxes, separate from edtEmail and edtRemark in
        // Layout_Coach. The two groups do not share text, so code has to read and write the pair
        // of the group in question.
        edtEmail2 = Edit(g, "edtEmail2");
        rows.Add(QStringLiteral("Email邮箱"), edtEmail2);
        edtRemark2 = Edit(g, "edtRemark2");
        rows.Add(QStringLiteral("备注"), edtRemark2);
    }
    plStaffGames = Named(new QWidget(plCoach_Info), "plStaffGames");
    {
        ListStaffGames = MakeRecordList(plStaffGames, "ListStaffGames", &StaffGamesModel, QStringLiteral("删除"));
        auto *v = RightsColumn(plStaffGames, ListStaffGames);
        v->addWidget(new QLabel(QStringLiteral("用户赛事权限设置"), plStaffGames));
        cmbStaffGame = Combo(plStaffGames, "cmbStaffGame");
        CornerButton2 = Button(plStaffGames, "CornerButton2", QStringLiteral("添加新的二级单位"));
        CornerButton2->hide();
        // Here the selection box goes below the list, while plStaffSports has it above.
        v->addWidget(ListStaffGames, 1);
        v->addWidget(cmbStaffGame);
        v->addWidget(CornerButton2);
    }
}

QWidget *TFrmStaff::buildPictureColumn()
{
    plImage = Named(new QWidget(tbEntry), "plImage");
    auto *v = new QVBoxLayout(plImage);
    imgPhoto = Label(plImage, "imgPhoto", QString());
    // A fixed size keeps the column steady: a label otherwise takes its size hint from the picture
    // and would change width with each one. Pictures have to be scaled to fit, as this label is
    // not told to do it.
    imgPhoto->setFixedSize(240, 320);
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setFrameShape(QFrame::Box);
    myIDCardFrame = Named(new TIDCard_Frame(plImage), "myIDCardFrame");
    // Stays in the layout while hidden and takes no room there, so showing it later puts it
    // directly under the photo.
    myIDCardFrame->hide();
    lbPhotoStatus = Label(plImage, "lbPhotoStatus", QString());
    btnPhotoTake = Button(plImage, "btnPhotoTake", QStringLiteral("照片登记"));
    lbPhotoFunc = Label(plImage, "lbPhotoFunc", QStringLiteral("选择图片类别"));
    cmbPhotoTitles = Combo(plImage, "cmbPhotoTitles");
    // A second picture selector of the column; this page never fills it.
    cmbFingers = Combo(plImage, "cmbFingers");
    // It is also left out of the column's layout below, so showing it would need a place for it
    // first.
    cmbFingers->hide();
    // The screen order is the order of this list, not of creation: the take button comes last,
    // below the choice of picture type.
    for (QWidget *w : std::initializer_list<QWidget *>{imgPhoto, myIDCardFrame, lbPhotoStatus, lbPhotoFunc,
                                                       cmbPhotoTitles, btnPhotoTake})
        v->addWidget(w);
    // Collects the spare height at the bottom, so the photo stays at the top of a tall window.
    v->addStretch(1);
    // Owned by the form and created here without being attached to the photo label; opening it is
    // left to other code.
    pmImageFunc = Named(new QMenu(this), "pmImageFunc");
    mImageView = pmImageFunc->addAction(QStringLiteral("放大查看"));
    mImageView->setObjectName(QStringLiteral("mImageView"));
    mImageDelete = pmImageFunc->addAction(QStringLiteral("删除图片"));
    mImageDelete->setObjectName(QStringLiteral("mImageDelete"));
    return plImage;
}

// Runs after the entry tab was added, so these tabs follow it: first whatever buildLinkedTabs
// adds, then the import tab.
void TFrmStaff::buildOtherTabs()
{
    buildLinkedTabs();
    tbStaffImport = Named(new QWidget(TabStaffInfo), "tbStaffImport");
    {
        auto *v = new QVBoxLayout(tbStaffImport);
        auto *typeRow = new QHBoxLayout;
        lbStaffType = Label(tbStaffImport, "lbStaffType", QStringLiteral("导入名单类别"));
        cmbStaffType = Combo(tbStaffImport, "cmbStaffType");
        typeRow->addWidget(lbStaffType);
        typeRow->addWidget(cmbStaffType);
        typeRow->addStretch(1);
        v->addLayout(typeRow);
        // The constructor's text is real content and not a placeholder, so it is still there when
        // the box is read unless it was replaced.
        edtAthleteInfo = Named(new QPlainTextEdit(QStringLiteral("【姓名】"), tbStaffImport), "edtAthleteInfo");
        ProgressBar2 = Named(new QProgressBar(tbStaffImport), "ProgressBar2");
        btnStaffImport = Button(tbStaffImport, "btnStaffImport", QStringLiteral("批量导入人员资料"));
        // The text box takes the spare height; the progress bar and the button keep to their own
        // at the bottom.
        v->addWidget(edtAthleteInfo, 1);
        v->addWidget(ProgressBar2);
        v->addWidget(btnStaffImport);
    }
    TabStaffInfo->addTab(tbStaffImport, QStringLiteral("批量导入"));
}
