// The results window's pages and menus, built once with the form.
#include "DateEdit.h"
#include "FileDropFrame.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "NodeMenu.h"
#include "ProgramEvents.h"
#include "UForm_Result.h"

#include "ScrollBox.h"
#include "led/ResultLedPanel.h"
#include "onsite/ResultOnSitePage.h"
#include "plans/ResultCoachPlans.h"
#include "verify/ResultCheckIn.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and returns the same pointer with its static type, so a widget can be
// created, named and stored in one expression. The name is read as Latin-1, so it has to stay
// plain ASCII here. Code that looks widgets up by object name depends on these strings matching
// the member names.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A bare container without a layout; the caller adds one where the panel holds anything. The
// parent owns it, so nothing in this form deletes panels by hand.
QWidget *Panel(QWidget *parent, const char *name)
{
    return Named(new QWidget(parent), name);
}

// The content of a scroll box that fills the box and makes it scroll only below its own minimum. A
// wrapped caption gives the panel a height for its width, and the box lays such a content out at
// that height: a panel's own would be its preferred one, taller than a small screen's box, and its
// stretching lists would reach across the fold. The minimum for the width is what the box must give.
class BoxFillingPanel final : public QWidget
{
public:
    using QWidget::QWidget;

    // Answers with the layout's minimum height at this width. Without a layout, or with one in
    // which nothing wraps, the base class answers instead: -1, which tells Qt that the height does
    // not depend on the width. The captions set to word wrap in buildResultDocPage are what make
    // the first branch apply.
    int heightForWidth(int width) const override
    {
        return layout() && layout()->hasHeightForWidth() ? layout()->totalMinimumHeightForWidth(width)
                                                         : QWidget::heightForWidth(width);
    }
};

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QCheckBox(caption, parent), name);
}

// An editable combo box whose typed text stays in the edit field. NoInsert matters: with Qt's
// default policy, pressing Enter would append whatever was typed to the drop-down list.
QComboBox *ComboEdit(QWidget *parent, const char *name)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// A list drawn by a delegate that shows a button in its rows. Uniform sizes let Qt measure one row
// and use that size for the rest, so rows of different heights would be laid out wrongly. Mouse
// tracking delivers moves while no button is held, without which hovering could not be followed.
// The delegate is a child of the list and is destroyed with it.
QListWidget *ItemList(QWidget *parent, const char *name)
{
    auto *list = Named(new QListWidget(parent), name);
    list->setUniformItemSizes(true);
    list->setMouseTracking(true);
    auto *delegate = new ListItemDelegate(list);
    delegate->SetButtonVisible(true);
    return list;
}

// The menu creates and owns the action; the returned pointer is for the caller to keep in a
// member. An ampersand in the caption would be taken as a shortcut mark and not shown.
QAction *Item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Returns the separator as an action too, so a caller can keep it and hide it together with the
// entries around it, or ignore the result when the line is permanent.
QAction *Separator(QMenu *menu, const char *name)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Runs once, after LayoutForm and PageLayout exist, and its order matters. The coachPlans and
// onSite topics are created first because buildMenus calls into both. buildMenus comes before the
// twin table below, which reads the report actions it makes. The page builders come after
// TabControl1, since they hang their pages on it.
void TFrmResult::buildPages()
{
    TabControl1 = Named(new QStackedWidget(LayoutForm), "TabControl1");
    PageLayout->addWidget(TabControl1, 1);
    TimerSchoolScore = Named(new ProgramTimer(this), "TimerSchoolScore");
    // 300000 milliseconds is five minutes. The timer gets its interval here but is not started.
    TimerSchoolScore->setInterval(300000);
    coachPlans = AddTopic(new TResultCoachPlans(*this, this));
    onSite = AddTopic(new TResultOnSitePage(*this, this));
    buildMenus();
    // The first widget added to an empty QStackedWidget becomes the current one, so the notice
    // page is in front until another page is activated. Page indexes follow the order of these
    // calls; moving a call renumbers the pages after it.
    buildNoticePage();
    buildArrangePage();
    coachPlans->BuildPage(TabControl1);
    // These two pages are added as empty panels and get no layout in this method. They are placed
    // here to hold their position in the stack, between the pages built before and after them.
    tabCommonDoc = Panel(TabControl1, "tabCommonDoc");
    tabRankList = Panel(TabControl1, "tabRankList");
    TabControl1->addWidget(tabCommonDoc);
    TabControl1->addWidget(tabRankList);
    buildResultDocPage();
    checkIn = AddTopic(new TResultCheckIn(*this, TabControl1, this));
    // The LED panel sits inside the on-site page, so it cannot be created until that page has an
    // area for it. The page calls back with the area, the lambda builds the panel there, stores it
    // in ledPanel and hands back the widget to place. Until the callback has run, ledPanel is not
    // set by this method.
    onSite->BuildPage(TabControl1, [this](QWidget *area) {
        ledPanel = AddTopic(new TResultLedPanel(*this, area, this));
        return ledPanel->plLED;
    });
    onSite->BuildMenuItems();
    // The report popup's twins, in its order, with the same texts and handlers.
    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    // Each row pairs the address of a member with its new object name and the report action it
    // repeats. The address is needed because the member is filled in the loop. The report action
    // is copied by value, so it must already exist when this table is built.
    const std::pair<QAction **, std::pair<const char *, QAction *>> twins[] = {
        {&MenuItem8, {"MenuItem8", mScoreDetailsSport}},  {&MenuItem9, {"MenuItem9", mScoreDetailsDateSport}},
        {&MenuItem10, {"MenuItem10", mScoreDetailsDate}}, {&MenuItem11, {"MenuItem11", mScoreDetailsEvent}},
        {&MenuItem13, {"MenuItem13", mDocTotalDate}},     {&MenuItem14, {"MenuItem14", mDocDetailsDate}},
        {&MenuItem16, {"MenuItem16", mRankList}},         {&MenuItem17, {"MenuItem17", mRankListAll}},
        {&MenuItem22, {"MenuItem22", mResultDocPDF}}};
    // The caption is copied once. Changing the text of a report action later does not change its
    // twin.
    for (const auto &[item, spec] : twins) {
        *item = Item(PopupMenu2, spec.first, spec.second->text());
        // The twin fires the original action instead of having a handler of its own, so whatever
        // is connected to mRankList, for instance, also runs for MenuItem16. A handler connected
        // to both would run twice for one click on the twin.
        connect(*item, &QAction::triggered, spec.second, &QAction::trigger);
    }
    // From here on the form's eventFilter sees the stack's events before the stack does.
    // Installing it last keeps the events caused by building the pages out of the filter.
    TabControl1->installEventFilter(this);
}

// Builds the page in two columns: a fixed one for uploading by button or by drop, and one for the
// list that takes the remaining width. LoadNoticeList later fills ListNotices and lbNoticeCounts
// and reads chkAllNotices, so these three have to exist before the first notice mode is started.
void TFrmResult::buildNoticePage()
{
    tabNotice = Panel(TabControl1, "tabNotice");
    TabControl1->addWidget(tabNotice);
    auto *page = new QHBoxLayout(tabNotice);
    plFunc_Notice = Panel(tabNotice, "plFunc_Notice");
    plFunc_Notice->setFixedWidth(260);
    auto *func = new QVBoxLayout(plFunc_Notice);
    btnOpen_Notice = Named(new QPushButton(QStringLiteral("查找通知文件并上传"), plFunc_Notice), "btnOpen_Notice");
    DropTarget1 =
        Named(new FileDropFrame(QStringLiteral("按下鼠标左键，将要上传的通知文件拖曳到此框内，松开鼠标后自动上传"),
                                plFunc_Notice),
              "DropTarget1");
    DropTarget1->setMinimumHeight(160);
    func->addWidget(btnOpen_Notice);
    func->addWidget(DropTarget1);
    // The stretch takes up the spare height, which keeps the button and the drop frame at the top
    // of the column.
    func->addStretch(1);
    plNoticeList = Panel(tabNotice, "plNoticeList");
    auto *list = new QVBoxLayout(plNoticeList);
    auto *head = new QHBoxLayout;
    lbNoticeCounts = Named(new QLabel(plNoticeList), "lbNoticeCounts");
    chkAllNotices = Check(plNoticeList, "chkAllNotices", QStringLiteral("显示所有已阅读和未阅读的通知"));
    // The count has the stretch factor, so it absorbs the spare width and pushes the check box to
    // the right edge.
    head->addWidget(lbNoticeCounts, 1);
    head->addWidget(chkAllNotices);
    edtNoticeSearch = Named(new QLineEdit(plNoticeList), "edtNoticeSearch");
    edtNoticeSearch->setPlaceholderText(QStringLiteral("搜索"));
    edtNoticeSearch->setClearButtonEnabled(true);
    ListNotices = ItemList(plNoticeList, "ListNotices");
    list->addLayout(head);
    list->addWidget(edtNoticeSearch);
    list->addWidget(ListNotices, 1);
    page->addWidget(plFunc_Notice);
    page->addWidget(plNoticeList, 1);

    // The menu belongs to the form, not to the page. pmFunc_NoticePopup decides which of its two
    // entries is visible, so both are created regardless of the mode.
    pmFunc_Notice = Named(new QMenu(this), "pmFunc_Notice");
    mNotice_Download = Item(pmFunc_Notice, "mNotice_Download", QStringLiteral("下载该通知文档"));
    mNotice_Delete = Item(pmFunc_Notice, "mNotice_Delete", QStringLiteral("删除该通知文档"));
}

// The tree stands on the left, and the sport choice, the check boxes, the three combo boxes and
// the text stack up on the right. The combo boxes and cmbSport are left empty here.
void TFrmResult::buildArrangePage()
{
    tabArrange = Panel(TabControl1, "tabArrange");
    TabControl1->addWidget(tabArrange);
    auto *page = new QHBoxLayout(tabArrange);
    treeArrangeEvent = Named(new QTreeWidget(tabArrange), "treeArrangeEvent");
    KeepStrayPressesOff(treeArrangeEvent);
    treeArrangeEvent->setHeaderHidden(true);
    auto *right = new QVBoxLayout;
    cmbSport = Named(new QComboBox(tabArrange), "cmbSport");
    auto *boxes = new QHBoxLayout;
    // Holds the addresses of the members because the boxes are created in the loop below. The
    // order of the rows is the order from left to right.
    const std::pair<QCheckBox **, const char *> checks[] = {
        {&chkGender, "chkGender"}, {&chkGroup, "chkGroup"}, {&chkEvent, "chkEvent"}, {&chkRound, "chkRound"},
        {&chkDate, "chkDate"},     {&chkTime, "chkTime"},   {&chkVenue, "chkVenue"}, {&chkNone1, "chkNone1"},
        {&chkNone2, "chkNone2"},   {&chkNone3, "chkNone3"}};
    // The caption is the object name without its first three characters: chkGender shows Gender
    // and chkNone1 shows None1. Renaming a box therefore changes what the user reads, and a name
    // without a three-letter prefix would lose part of its caption.
    for (const auto &[box, name] : checks) {
        *box = Check(tabArrange, name, QString::fromLatin1(name).mid(3));
        boxes->addWidget(*box);
    }
    edtArrangeInfo = Named(new QPlainTextEdit(tabArrange), "edtArrangeInfo");
    ComboEdit1 = ComboEdit(tabArrange, "ComboEdit1");
    ComboEdit2 = ComboEdit(tabArrange, "ComboEdit2");
    ComboEdit3 = ComboEdit(tabArrange, "ComboEdit3");
    auto *combos = new QHBoxLayout;
    combos->addWidget(ComboEdit1);
    combos->addWidget(ComboEdit2);
    combos->addWidget(ComboEdit3);
    right->addWidget(cmbSport);
    right->addLayout(boxes);
    right->addLayout(combos);
    right->addWidget(edtArrangeInfo, 1);
    page->addWidget(treeArrangeEvent);
    page->addLayout(right, 1);
}

// Builds the largest page inside one scroll box. The left column holds the sport and the
// catalogue; the right one stacks title, schedule editor, document lists and upload frames. Only
// the document area has a stretch factor there, so it takes the height that the other parts leave.
void TFrmResult::buildResultDocPage()
{
    tabResultDoc = Panel(TabControl1, "tabResultDoc");
    TabControl1->addWidget(tabResultDoc);
    auto *page = new QVBoxLayout(tabResultDoc);
    // The nested panels on this page mostly drop their margins, since the default margin of every
    // level would otherwise add up and eat into a small screen.
    page->setContentsMargins(0, 0, 0, 0);
    sbResultInfo = Named(new TScrollBox(tabResultDoc), "sbResultInfo");
    // Makes the box resize its content to the visible area. Without it the panel would keep its
    // own size, and BoxFillingPanel's height for the width would have nothing to act on.
    sbResultInfo->setWidgetResizable(true);
    page->addWidget(sbResultInfo);
    plResultInfo = Named(new BoxFillingPanel(sbResultInfo), "plResultInfo");
    sbResultInfo->setWidget(plResultInfo);
    auto *columns = new QHBoxLayout(plResultInfo);

    // left column: sport choice and catalogue
    plResult_Left = Panel(plResultInfo, "plResult_Left");
    plResult_Left->setFixedWidth(330);
    auto *left = new QVBoxLayout(plResult_Left);
    left->setContentsMargins(0, 0, 0, 0);
    Layout8 = Panel(plResult_Left, "Layout8");
    auto *sport = new QHBoxLayout(Layout8);
    sport->setContentsMargins(0, 0, 0, 0);
    Label7 = Named(new QLabel(QStringLiteral("选择赛事项目"), Layout8), "Label7");
    cmbGameSport = Named(new QComboBox(Layout8), "cmbGameSport");
    sport->addWidget(Label7);
    sport->addWidget(cmbGameSport, 1);
    treeDocCatalog = Named(new QTreeWidget(plResult_Left), "treeDocCatalog");
    treeDocCatalog->setHeaderHidden(true);
    left->addWidget(Layout8);
    left->addWidget(treeDocCatalog, 1);

    // right column
    plResultDoc_Right = Panel(plResultInfo, "plResultDoc_Right");
    auto *right = new QVBoxLayout(plResultDoc_Right);
    right->setContentsMargins(0, 0, 0, 0);
    plResultDoc_Title = Panel(plResultDoc_Right, "plResultDoc_Title");
    auto *title = new QHBoxLayout(plResultDoc_Title);
    lbGameName = Named(new QLabel(plResultDoc_Title), "lbGameName");
    chkAutoSchoolScore = Check(plResultDoc_Title, "chkAutoSchoolScore", QStringLiteral("自动同步学校组总分"));
    title->addWidget(lbGameName, 1);
    title->addWidget(chkAutoSchoolScore);

    // schedule area
    plResultDoc_Arrange = Panel(plResultDoc_Right, "plResultDoc_Arrange");
    auto *arrange = new QVBoxLayout(plResultDoc_Arrange);
    arrange->setContentsMargins(0, 0, 0, 0);
    plResultArrange_Func = Panel(plResultDoc_Arrange, "plResultArrange_Func");
    auto *func = new QHBoxLayout(plResultArrange_Func);
    func->setContentsMargins(0, 0, 0, 0);
    Panel1 = Panel(plResultArrange_Func, "Panel1");
    // Tracking and the filter belong together: the first makes Panel1 report mouse moves with no
    // button held, the second passes those events to the form. Dropping either one means the form
    // no longer sees plain hovering over the panel.
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);
    auto *buttons = new QHBoxLayout(Panel1);
    btnAddSchedule = Named(new QPushButton(QStringLiteral("添加新的日程项"), Panel1), "btnAddSchedule");
    btnSaveSchedule = Named(new QPushButton(QStringLiteral("保存日程信息"), Panel1), "btnSaveSchedule");
    btnDeleteSchdule = Named(new QPushButton(QStringLiteral("删除该日程项"), Panel1), "btnDeleteSchdule");
    buttons->addWidget(btnAddSchedule);
    buttons->addWidget(btnSaveSchedule);
    buttons->addWidget(btnDeleteSchdule);
    buttons->addStretch(1);
    func->addWidget(Panel1, 1);
    plResultDoc_ArrangeInfo = Panel(plResultDoc_Arrange, "plResultDoc_ArrangeInfo");
    auto *editor = new QGridLayout(plResultDoc_ArrangeInfo);
    edtScheduleGroup = ComboEdit(plResultDoc_ArrangeInfo, "edtScheduleGroup");
    edtScheduleEvent = ComboEdit(plResultDoc_ArrangeInfo, "edtScheduleEvent");
    edtScheduleRound = ComboEdit(plResultDoc_ArrangeInfo, "edtScheduleRound");
    // These are suggestions. The box is editable, so a round that is not listed can still be
    // typed. The group and event boxes get no entries here.
    edtScheduleRound->addItems({QStringLiteral("预赛"),       QStringLiteral("次赛"),     QStringLiteral("复赛"),
                                QStringLiteral("初赛"),       QStringLiteral("半决赛"),   QStringLiteral("决赛"),
                                QStringLiteral("一次性决赛"), QStringLiteral("资格赛"),   QStringLiteral("第一阶段"),
                                QStringLiteral("第二阶段"),   QStringLiteral("团体赛"),   QStringLiteral("循环赛"),
                                QStringLiteral("淘汰赛"),     QStringLiteral("1/64赛"),   QStringLiteral("1/32赛"),
                                QStringLiteral("1/16赛"),     QStringLiteral("1/8赛"),    QStringLiteral("1/4赛"),
                                QStringLiteral("3、4名赛"),   QStringLiteral("5、6名赛"), QStringLiteral("7、8名赛")});
    edtScheduleGender = ComboEdit(plResultDoc_ArrangeInfo, "edtScheduleGender");
    edtScheduleGender->addItems({QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")});
    // Adding items to an empty combo box selects the first one. Without this reset a new schedule
    // entry would start with 预赛 and 男子 filled in, as if the user had chosen them.
    for (QComboBox *box : {edtScheduleRound, edtScheduleGender})
        box->setCurrentIndex(-1);
    edtScheduleMatch = Named(new QLineEdit(plResultDoc_ArrangeInfo), "edtScheduleMatch");
    edtScheduleVenue = Named(new QLineEdit(plResultDoc_ArrangeInfo), "edtScheduleVenue");
    // A date editor: typed as before, or picked in its calendar.
    edtScheduleDate = Named(new DateEdit(plResultDoc_ArrangeInfo), "edtScheduleDate");
    edtScheduleDate->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    edtScheduleTime = Named(new QLineEdit(plResultDoc_ArrangeInfo), "edtScheduleTime");
    chkScheduleIsFinal = Check(plResultDoc_ArrangeInfo, "chkScheduleIsFinal", QStringLiteral("是否决赛项"));
    // The order of the rows is the order on screen, four fields to a line. Reordering them moves
    // the fields, and the tab order still follows the order in which the widgets were created
    // above.
    const std::pair<QWidget *, QString> fields[] = {
        {edtScheduleGender, QStringLiteral("性别")},      {edtScheduleGroup, QStringLiteral("年龄组别")},
        {edtScheduleEvent, QStringLiteral("比赛小项")},   {edtScheduleRound, QStringLiteral("赛程")},
        {edtScheduleMatch, QStringLiteral("场次或全能")}, {edtScheduleVenue, QStringLiteral("比赛场馆")},
        {edtScheduleDate, QStringLiteral("比赛日期")},    {edtScheduleTime, QStringLiteral("开始时间")}};
    int k = 0;
    for (const auto &[field, caption] : fields) {
        // Each field takes two grid columns, caption and editor. For k = 5, the venue, 5 / 4 gives
        // row 1 and (5 % 4) * 2 gives column 2, so the caption is in column 2 and the editor in
        // column 3.
        editor->addWidget(new QLabel(caption, plResultDoc_ArrangeInfo), k / 4, (k % 4) * 2);
        editor->addWidget(field, k / 4, (k % 4) * 2 + 1);
        ++k;
    }
    // Eight fields fill rows 0 and 1, so row 2 is free for the check box, which spans one caption
    // and one editor column. A ninth field would land at row 2, column 0, on top of it; move this
    // row when adding one.
    editor->addWidget(chkScheduleIsFinal, 2, 0, 1, 2);
    arrange->addWidget(plResultArrange_Func);
    arrange->addWidget(plResultDoc_ArrangeInfo);

    // documents, their rows and the import panel
    plDocs = Panel(plResultDoc_Right, "plDocs");
    auto *docs = new QVBoxLayout(plDocs);
    docs->setContentsMargins(0, 0, 0, 0);
    plDocResultViews = Panel(plDocs, "plDocResultViews");
    auto *views = new QVBoxLayout(plDocResultViews);
    views->setContentsMargins(0, 0, 0, 0);
    // The lists give up room first, down to a floor that still shows their rows, before the page's box must
    // scroll; with the upload panels the page then fits a small screen's box.
    constexpr int listFloor = 80;
    ListSchdules = ItemList(plDocResultViews, "ListSchdules");
    ListSchdules->setMinimumHeight(listFloor);
    plListResults = Panel(plDocResultViews, "plListResults");
    auto *results = new QVBoxLayout(plListResults);
    results->setContentsMargins(0, 0, 0, 0);
    ListResults = ItemList(plListResults, "ListResults");
    ListResults->setMinimumHeight(listFloor);
    results->addWidget(ListResults);
    // Spare height is shared 2 to 3 between the schedule list and the results. The import panel
    // below also gets 3, and a hidden widget takes no room. When one of the two replaces the
    // other, the schedule list keeps its two fifths; with both visible its share falls to two
    // eighths.
    views->addWidget(ListSchdules, 2);
    views->addWidget(plListResults, 3);
    // Sets plRankImport, so it has to run before the next line adds that panel to the layout.
    buildImportPanel(plDocResultViews);
    views->addWidget(plRankImport, 3);
    docs->addWidget(plDocResultViews);

    // uploads
    plDocFunc = Panel(plResultDoc_Right, "plDocFunc");
    auto *uploads = new QHBoxLayout(plDocFunc);
    uploads->setContentsMargins(0, 0, 0, 0);
    plUpload1 = Panel(plDocFunc, "plUpload1");
    auto *up1 = new QVBoxLayout(plUpload1);
    dtResultDoc2 = Named(new FileDropFrame(QStringLiteral("针对选定的日程项，将要上传的成绩文档(简单命名，区分类别)，"
                                                          "拖曳到此框内，松开鼠标后自动上传"),
                                           plUpload1),
                         "dtResultDoc2");
    lbTarget1_Title = Named(new QLabel(plUpload1), "lbTarget1_Title");
    // Wrapping lets a long title grow downwards instead of widening the column. It also makes the
    // height of the page depend on its width, which is the case BoxFillingPanel handles.
    lbTarget1_Title->setWordWrap(true);
    up1->addWidget(dtResultDoc2);
    up1->addWidget(lbTarget1_Title);
    plUpload2 = Panel(plDocFunc, "plUpload2");
    auto *up2 = new QVBoxLayout(plUpload2);
    dtResultDoc = Named(new FileDropFrame(QStringLiteral("按下鼠标左键，将按规则命名的成绩文档拖曳到此框内，"
                                                         "松开鼠标后自动匹配上传"),
                                          plUpload2),
                        "dtResultDoc");
    lbTarget2_Title = Named(new QLabel(plUpload2), "lbTarget2_Title");
    lbTarget2_Title->setWordWrap(true);
    btnChangeFunc = Named(new QPushButton(QStringLiteral("切换到导入模式"), plUpload2), "btnChangeFunc");
    up2->addWidget(dtResultDoc);
    up2->addWidget(lbTarget2_Title);
    up2->addWidget(btnChangeFunc);
    // Equal factors split the spare width evenly between the two frames. dtResultDoc2 takes files
    // for the chosen schedule entry, while dtResultDoc takes files that are matched by their
    // names.
    uploads->addWidget(plUpload1, 1);
    uploads->addWidget(plUpload2, 1);

    right->addWidget(plResultDoc_Title);
    right->addWidget(plResultDoc_Arrange);
    right->addWidget(plDocs, 1);
    right->addWidget(plDocFunc);
    columns->addWidget(plResult_Left);
    columns->addWidget(plResultDoc_Right, 1);
}

// Creates plRankImport with the text to import on the left and the column choices on the right,
// and leaves it hidden. The caller places it in a layout. The check boxes are direct children of
// Panel7, which the enabling step below relies on.
void TFrmResult::buildImportPanel(QWidget *parent)
{
    plRankImport = Panel(parent, "plRankImport");
    auto *panel = new QHBoxLayout(plRankImport);
    edtResults = Named(new QPlainTextEdit(plRankImport), "edtResults");
    edtResults->setPlainText(QStringLiteral("【】\n "));
    Panel7 = Panel(plRankImport, "Panel7");
    auto *boxes = new QGridLayout(Panel7);
    Text13 = Named(new QLabel(QStringLiteral("勾选下面需要的资料项，生成标题"), Panel7), "Text13");
    Label75 = Named(new QLabel(QStringLiteral("导入类别"), Panel7), "Label75");
    cmbImportType = Named(new QComboBox(Panel7), "cmbImportType");
    // Code that works with the index of this box depends on the order of the entries, so a new
    // kind is least disruptive at the end.
    cmbImportType->addItems({QStringLiteral("单项名次信息"), QStringLiteral("单项成绩信息"),
                             QStringLiteral("单项秩序信息"), QStringLiteral("汇总名次信息"),
                             QStringLiteral("汇总成绩信息"), QStringLiteral("汇总秩序信息"),
                             QStringLiteral("竞赛日程信息"), QStringLiteral("运动员报名信息"),
                             QStringLiteral("汇总破纪录信息"), QStringLiteral("单条成绩信息（按出场序）")});
    // Undoes the selection that addItems makes, so no kind is shown as chosen although the boxes
    // below start with the preset of the first one.
    cmbImportType->setCurrentIndex(-1);
    boxes->addWidget(Text13, 0, 0, 1, 3);
    // One row per check box: member address, object name and caption. The position in this table
    // decides the place in the grid, so inserting a row shifts the boxes after it.
    const std::pair<QCheckBox **, std::pair<const char *, QString>> columns[] = {
        {&chkRankDelegation, {"chkRankDelegation", QStringLiteral("队伍或单位")}},
        {&chkRankPlace, {"chkRankPlace", QStringLiteral("名次")}},
        {&chkRankResult, {"chkRankResult", QStringLiteral("比赛成绩")}},
        {&chkRecorderType, {"chkRecorderType", QStringLiteral("破纪录类别")}},
        {&chkRankAthlete, {"chkRankAthlete", QStringLiteral("参赛运动员")}},
        {&chkRankGender, {"chkRankGender", QStringLiteral("性别")}},
        {&chkRankGroup, {"chkRankGroup", QStringLiteral("年龄组")}},
        {&chkRankEvent, {"chkRankEvent", QStringLiteral("参赛小项")}},
        {&chkRankDate, {"chkRankDate", QStringLiteral("比赛日期")}},
        {&chkRankTime, {"chkRankTime", QStringLiteral("比赛时间")}},
        {&chkRankRound, {"chkRankRound", QStringLiteral("赛程赛次")}},
        {&chkRankMatch, {"chkRankMatch", QStringLiteral("比赛场次")}},
        {&chkRankHeatNo, {"chkRankHeatNo", QStringLiteral("组次")}},
        {&chkRankLaneNo, {"chkRankLaneNo", QStringLiteral("道次或出场序")}},
        {&chkIDCard, {"chkIDCard", QStringLiteral("身份证号")}},
        {&chkEnrollID, {"chkEnrollID", QStringLiteral("注册号")}},
        {&chkBirthday, {"chkBirthday", QStringLiteral("出生日期")}},
        {&chkResultOld, {"chkResultOld", QStringLiteral("原纪录")}},
        {&chkTitles, {"chkTitles", QStringLiteral("明细标题")}},
        {&chkDetails, {"chkDetails", QStringLiteral("成绩明细")}},
        {&chkPlaces, {"chkPlaces", QStringLiteral("名次更新")}},
        {&chkNoImport1, {"chkNoImport1", QStringLiteral("不导入列1")}},
        {&chkNoImport2, {"chkNoImport2", QStringLiteral("不导入列2")}},
        {&chkNoImport3, {"chkNoImport3", QStringLiteral("不导入列3")}},
        {&chkNoImport4, {"chkNoImport4", QStringLiteral("不导入列4")}},
        {&chkNoImport5, {"chkNoImport5", QStringLiteral("不导入列5")}},
        {&chkNoImport6, {"chkNoImport6", QStringLiteral("不导入列6")}}};
    int k = 0;
    for (const auto &[box, spec] : columns) {
        *box = Check(Panel7, spec.first, spec.second);
        // Three boxes to a row, starting at row 1 because the heading fills row 0. For k = 4, the
        // athlete box, 1 + 4 / 3 gives row 2 and 4 % 3 gives column 1.
        boxes->addWidget(*box, 1 + k / 3, k % 3);
        ++k;
    }
    // As loaded: the preset of the first kind.
    for (QCheckBox *box : Panel7->findChildren<QCheckBox *>())
        box->setEnabled(false);
    // Every check box in Panel7 has just been disabled, so this list alone decides what starts
    // enabled: eleven of the 27. A box newly added to the table starts disabled unless it is named
    // here too.
    for (QCheckBox *box : {chkRankDelegation, chkRankPlace, chkRankResult, chkRecorderType, chkRankAthlete,
                           chkNoImport1, chkNoImport2, chkNoImport3, chkNoImport4, chkNoImport5, chkNoImport6})
        box->setEnabled(true);
    // The first row below the boxes, rounding up so that a partly filled row counts. With 27
    // boxes, 1 + 29 / 3 is 10, and the last box, k = 26, sits in row 9. With 28 boxes it would be
    // 11. The row follows the table by itself.
    const int row = 1 + (k + 2) / 3;
    boxes->addWidget(Label75, row, 0);
    boxes->addWidget(cmbImportType, row, 1, 1, 2);
    btnAddRank = Named(new QPushButton(QStringLiteral("批量添加成绩或名次记录"), Panel7), "btnAddRank");
    boxes->addWidget(btnAddRank, row + 1, 0, 1, 3);
    panel->addWidget(edtResults, 1);
    panel->addWidget(Panel7);
    // An explicit hide keeps the panel out of sight when its parents are shown; it then needs its
    // own call to appear.
    plRankImport->hide();
}

// Creates the context menus with their names and captions; no handler is connected in this method.
// The coachPlans and onSite topics must exist, since both are asked for their menus at the end.
// The report entries are reused by buildPages for PopupMenu2.
void TFrmResult::buildMenus()
{
    pmReport = Named(new QMenu(this), "pmReport");
    mScoreTableGeneral = Item(pmReport, "mScoreTableGeneral", QStringLiteral("打印综合团体总分榜"));
    mScoreTableSport = Item(pmReport, "mScoreTableSport", QStringLiteral("打印本单项团体总分榜"));
    mScoreDetailsSport = Item(pmReport, "mScoreDetailsSport", QStringLiteral("打印本单项计牌计分明细"));
    mScoreDetailsDateSport = Item(pmReport, "mScoreDetailsDateSport", QStringLiteral("打印本单项当日计牌计分明细"));
    mScoreDetailsDate = Item(pmReport, "mScoreDetailsDate", QStringLiteral("打印当日所有计牌计分明细"));
    mScoreDetailsEvent = Item(pmReport, "mScoreDetailsEvent", QStringLiteral("打印小项计牌计分明细"));
    mRecordDetailsSport = Item(pmReport, "mRecordDetailsSport", QStringLiteral("打印单项破纪录汇总"));
    mDocTotalDate = Item(pmReport, "mDocTotalDate", QStringLiteral("打印单项或当日成绩文档统计表"));
    mDocDetailsDate = Item(pmReport, "mDocDetailsDate", QStringLiteral("打印单项或当日成绩文档明细表"));
    // The pointers of N1 to N4 are dropped, so these separators can be reached only through their
    // object names or the menu's list of actions.
    Separator(pmReport, "N1");
    mRankList = Item(pmReport, "mRankList", QStringLiteral("打印本单项名次汇总表"));
    mRankListAll = Item(pmReport, "mRankListAll", QStringLiteral("打印全部单项名次汇总表"));
    // Two separators in a row appear as one line, because QMenu collapses neighbouring separators
    // by default.
    Separator(pmReport, "N2");
    Separator(pmReport, "N3");
    mResultDocPDF = Item(pmReport, "mResultDocPDF", QStringLiteral("导出本单项所有PDF成绩报表"));
    Separator(pmReport, "N4");
    mPrnScoreCounty = Item(pmReport, "mPrnScoreCounty", QStringLiteral("打印本单项县区团体分"));
    mPrnGeneralScoreCounty = Item(pmReport, "mPrnGeneralScoreCounty", QStringLiteral("打印县区综合团体分表"));
    mTeamScoreSport = Item(pmReport, "mTeamScoreSport", QStringLiteral("重新统计本单项团体总分"));
    mSchoolScore = Item(pmReport, "mSchoolScore", QStringLiteral("同步学校组团体总分"));
    mSumScoreCounty = Item(pmReport, "mSumScoreCounty", QStringLiteral("统计本单项县区团体分"));

    pmFunc_ResultDoc = Named(new QMenu(this), "pmFunc_ResultDoc");
    mResultDoc_Download = Item(pmFunc_ResultDoc, "mResultDoc_Download", QStringLiteral("下载查看该成绩文档"));
    mResultDoc_Confirm = Item(pmFunc_ResultDoc, "mResultDoc_Confirm", QStringLiteral("确认发布该项成绩文档"));
    mResultDoc_Cancel = Item(pmFunc_ResultDoc, "mResultDoc_Cancel", QStringLiteral("取消发布该项成绩文档"));
    mRankList_Confirm = Item(pmFunc_ResultDoc, "mRankList_Confirm", QStringLiteral("确认发布该项名次信息"));
    mRankList_Cancel = Item(pmFunc_ResultDoc, "mRankList_Cancel", QStringLiteral("取消发布该项名次信息"));
    mRankList_Temp = Item(pmFunc_ResultDoc, "mRankList_Temp", QStringLiteral("清除该项临时名次数据"));
    mRecordList_Temp = Item(pmFunc_ResultDoc, "mRecordList_Temp", QStringLiteral("清除该项临时破纪录数据"));
    // Unlike the separators of the report menu, mBreaker1 and mBreaker2 are kept in members, so
    // they can be shown or hidden along with the group of entries they set apart.
    mBreaker1 = Separator(pmFunc_ResultDoc, "mBreaker1");
    mShowAwardSport = Item(pmFunc_ResultDoc, "mShowAwardSport", QStringLiteral("查看本单项参赛分"));
    mDeleteAwardSport = Item(pmFunc_ResultDoc, "mDeleteAwardSport", QStringLiteral("清除本单项参赛分"));
    mBreaker2 = Separator(pmFunc_ResultDoc, "mBreaker2");
    mRankListFromResult = Item(pmFunc_ResultDoc, "mRankListFromResult", QStringLiteral("从该项即时成绩提取名次信息"));
    mRecordListFromResult =
        Item(pmFunc_ResultDoc, "mRecordListFromResult", QStringLiteral("从该项即时成绩提取破纪录信息"));

    pmFunc_Schedule = Named(new QMenu(this), "pmFunc_Schedule");
    mScheduleDelete = Item(pmFunc_Schedule, "mScheduleDelete", QStringLiteral("删除该项日程记录"));
    mSchduleModify = Item(pmFunc_Schedule, "mSchduleModify", QStringLiteral("修改该项日程信息"));

    // The two topics add their own menus last, when the form's menus are complete and can be
    // referred to.
    coachPlans->BuildMenus();
    onSite->BuildMenu();
}
