// The on-site results page: its widgets, its tree menu, and the connections of its handlers.
// Built once with the page.
#include "ResultOnSitePage.h"

#include "ClickWatcher.h"
#include "DateEdit.h"
#include "EventWatcher.h"
#include "FileDropFrame.h"
#include "Frame_StringGrid.h"
#include "NamedWidgets.h"
#include "NodeMenu.h"
#include "OnSiteRules.h"
#include "ScrollBox.h"
#include "ShownEntries.h"
#include "WrappedTreeRows.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace NamedWidgets;

namespace {

// Makes one block of the function panel that can be shown or hidden as a whole. The layout parent
// must already have its layout, since the block is added to it here.
QWidget *Strip(QWidget *parent, const char *name, QWidget *layoutParent)
{
    QWidget *strip = Make<QWidget>(parent, name);
    auto *column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 2, 0, 2);
    layoutParent->layout()->addWidget(strip);
    return strip;
}

// The button goes into the column that Strip has set up, so the strip has to come from there or
// have a layout of its own.
QPushButton *StripButton(QWidget *strip, const char *name, const QString &caption)
{
    QPushButton *button = MakeButton(strip, name, caption);
    strip->layout()->addWidget(button);
    return button;
}

QLineEdit *MakeEdit(QWidget *parent, const char *name, const QString &prompt = QString())
{
    auto *edit = Make<QLineEdit>(parent, name);
    edit->setPlaceholderText(prompt);
    return edit;
}

} // namespace

// Only keeps the page; no widget exists yet. BuildMenu, BuildPage and BuildMenuItems have to run
// before Bind, which uses the widgets and actions they create. The page is held by reference and
// must outlive this object.
TResultOnSitePage::TResultOnSitePage(TResultPageView &page, QObject *parent)
    : QObject(parent)
    , page(page)
{}

void TResultOnSitePage::BuildMenu()
{
    pmVRS = Make<QMenu>(page.PageWidget(), "pmVRS");
}

// The LED preview is made by the caller's function, so this class needs to know nothing of it
// beyond where it stands.
void TResultOnSitePage::BuildPage(QStackedWidget *pages, const std::function<QWidget *(QWidget *)> &makeLed)
{
    auto *onSite = Make<QWidget>(pages, "tabResultVRS");
    pages->addWidget(onSite);
    buildOnSitePage(onSite, makeLed);
}

void TResultOnSitePage::buildOnSitePage(QWidget *tab, const std::function<QWidget *(QWidget *)> &makeLed)
{
    tabResultVRS = tab;
    auto *columns = new QHBoxLayout(tab);
    columns->setContentsMargins(0, 0, 0, 0);

    // left: the sport and the schedule tree
    plResultVRS_Left = Make<QWidget>(tab, "plResultVRS_Left");
    plResultVRS_Left->setFixedWidth(330);
    auto *left = new QVBoxLayout(plResultVRS_Left);
    left->setContentsMargins(0, 0, 0, 0);
    Panel13 = Make<QWidget>(plResultVRS_Left, "Panel13");
    // The hint is about the blank rim of the panel; the watcher in Bind ignores double clicks on
    // the inner strip.
    Panel13->setToolTip(QStringLiteral("双击刷新"));
    auto *panel13 = new QHBoxLayout(Panel13);
    panel13->setContentsMargins(6, 6, 6, 6);
    Layout10 = Make<QWidget>(Panel13, "Layout10");
    auto *sport = new QHBoxLayout(Layout10);
    sport->setContentsMargins(0, 0, 0, 0);
    lbSport_VRS = MakeLabel(Layout10, "lbSport_VRS", QStringLiteral("选择赛事项目"));
    cmbGameSport_VRS = MakeCombo(Layout10, "cmbGameSport_VRS");
    sport->addWidget(lbSport_VRS);
    sport->addWidget(cmbGameSport_VRS, 1);
    panel13->addWidget(Layout10, 1);
    treeSchedlues = Make<QTreeWidget>(plResultVRS_Left, "treeSchedlues");
    treeSchedlues->setHeaderHidden(true);
    treeSchedlues->setAlternatingRowColors(true);
    // Long captions with their publish labels wrap within the column, each read without scrolling.
    WrapTreeRows(treeSchedlues, 24);
    left->addWidget(Panel13);
    left->addWidget(treeSchedlues, 1);

    // right: game line, LED preview, grid with its function panel, schedule editor; on a small
    // screen the column scrolls down rather than squeeze the grid below ten rows
    auto *rightScroll = Make<TScrollBox>(tab, "scrResultVRS_Right");
    // The inner column grows with the view, and scrolling begins once the view is lower than the
    // column's minimum height. Without this the column would stay at its own size on a large
    // screen.
    rightScroll->setWidgetResizable(true);
    rightScroll->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar the column has to fit the width, so anything added to it must be able
    // to narrow.
    rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightScroll->viewport()->setAutoFillBackground(false);
    plResultVRS_Right = Make<QWidget>(rightScroll, "plResultVRS_Right");
    rightScroll->setWidget(plResultVRS_Right);
    auto *right = new QVBoxLayout(plResultVRS_Right);
    right->setContentsMargins(0, 0, 0, 0);
    // This layout has no parent until it is added to the right column further down; the same goes
    // for the row with the grid.
    auto *head = new QHBoxLayout;
    lbGameName_VRS = MakeLabel(plResultVRS_Right, "lbGameName_VRS");
    QFont nameFont = lbGameName_VRS->font();
    nameFont.setPointSize(14);
    lbGameName_VRS->setFont(nameFont);
    // The hit test in Bind repeats this wrapping when it measures the text, by asking the label
    // for its setting.
    lbGameName_VRS->setWordWrap(true);
    // The hand shows over the name's text only (see the watcher in the bindings).
    lbGameName_VRS->setMouseTracking(true);
    imgQRCode = MakeLabel(plResultVRS_Right, "imgQRCode");
    // The image is scaled into a fixed square, so codes of different pixel sizes do not move the
    // head row.
    imgQRCode->setFixedSize(96, 96);
    imgQRCode->setScaledContents(true);
    imgQRCode->setCursor(Qt::PointingHandCursor);
    head->addWidget(lbGameName_VRS, 1);
    head->addWidget(imgQRCode);

    plLED = makeLed(plResultVRS_Right);

    auto *middle = new QHBoxLayout;
    ResultGrid_VRS = Make<TfrmStringGrid>(plResultVRS_Right, "ResultGrid_VRS");
    QTableView *grid = ResultGrid_VRS->Grid();
    // The minimum is made up of ten rows, the header, the frame above and below, and a horizontal
    // scroll bar. With rows of 24, a header of 26, a frame of 1 and a bar of 16 that is 240 + 26 +
    // 2 + 16 = 284 pixels. Leaving out the bar would cost part of the tenth row as soon as a wide
    // layout needs scrolling.
    grid->setMinimumHeight(10 * grid->verticalHeader()->defaultSectionSize() +
                           grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth() +
                           grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // This creates plResultFuntion, which is placed in the row just below, so it cannot move
    // further down.
    buildOnSiteFunctions(plResultVRS_Right);
    middle->addWidget(ResultGrid_VRS, 1);
    middle->addWidget(plResultFuntion);

    buildOnSiteEditor(plResultVRS_Right);
    right->addLayout(head);
    right->addWidget(plLED);
    // The grid row alone has a stretch factor and takes the height that the head, the LED preview
    // and the schedule editor leave over.
    right->addLayout(middle, 1);
    right->addWidget(plResultVRS_Arrange);
    columns->addWidget(plResultVRS_Left);
    columns->addWidget(rightScroll, 1);
}

// Builds the strips beside the grid in the order they appear from top to bottom. They are found
// again by object name: ShownControls and SaveLayoutFor return such names, and findChild looks
// them up below this panel. A strip renamed here but not in the rules would simply stop appearing.
void TResultOnSitePage::buildOnSiteFunctions(QWidget *parent)
{
    plResultFuntion = Make<QWidget>(parent, "plResultFuntion");
    // The width is fixed and the panel itself stays in the row, so strips coming and going do not
    // change the width of the grid.
    plResultFuntion->setFixedWidth(190);
    plResultFuntion->setToolTip(QStringLiteral("双击空白处放弃未保存的修改"));
    auto *column = new QVBoxLayout(plResultFuntion);
    column->setContentsMargins(4, 0, 0, 0);

    plBtnCheckList = Strip(plResultFuntion, "plBtnCheckList", plResultFuntion);
    btnSaveCheckList = StripButton(plBtnCheckList, "btnSaveCheckList", QStringLiteral("保存检录结果"));
    plCheckAll = Strip(plResultFuntion, "plCheckAll", plResultFuntion);
    btnCheckAll = StripButton(plCheckAll, "btnCheckAll", QStringLiteral("全部标记已检录"));
    plBtnLapResult = Strip(plResultFuntion, "plBtnLapResult", plResultFuntion);
    btnSaveLapResult = StripButton(plBtnLapResult, "btnSaveLapResult", QStringLiteral("保存分段成绩"));
    plBtnHeatResult = Strip(plResultFuntion, "plBtnHeatResult", plResultFuntion);
    btnSaveResultHeat = StripButton(plBtnHeatResult, "btnSaveResultHeat", QStringLiteral("保存小组成绩"));
    plBtnLapResultNew = Strip(plResultFuntion, "plBtnLapResultNew", plResultFuntion);
    btnNextLapNo = StripButton(plBtnLapResultNew, "btnNextLapNo", QStringLiteral("读取下一分段"));
    plSavePlanList = Strip(plResultFuntion, "plSavePlanList", plResultFuntion);
    btnSavePlanList = StripButton(plSavePlanList, "btnSavePlanList", QStringLiteral("保存编排录取计划"));

    plResultHeight = Strip(plResultFuntion, "plResultHeight", plResultFuntion);
    edtNewHeight = MakeEdit(plResultHeight, "edtNewHeight", QStringLiteral("新高度，单位M"));
    // The pattern accepts digits and dots in any order, so it keeps letters out but does not prove
    // a number; btnHeightNewClick checks the text as a whole.
    edtNewHeight->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtNewHeight));
    plResultHeight->layout()->addWidget(edtNewHeight);
    btnHeightNew = StripButton(plResultHeight, "btnHeightNew", QStringLiteral("添加新高度轮次"));
    btnLastHeightNo = StripButton(plResultHeight, "btnLastHeightNo", QStringLiteral("上一高度轮次"));
    btnNextHeightNo = StripButton(plResultHeight, "btnNextHeightNo", QStringLiteral("下一高度轮次"));
    // The save button has a strip of its own, apart from the one with the height steps, so that it
    // can appear after an edit and go after a save while the steps remain.
    plSaveResultHeight = Strip(plResultFuntion, "plSaveResultHeight", plResultFuntion);
    btnSaveResultHeight = StripButton(plSaveResultHeight, "btnSaveResultHeight", QStringLiteral("保存高度成绩"));

    plSaveResultDistance = Strip(plResultFuntion, "plSaveResultDistance", plResultFuntion);
    btnSaveResultDistance = StripButton(plSaveResultDistance, "btnSaveResultDistance", QStringLiteral("保存远度成绩"));
    plResultDistance = Strip(plResultFuntion, "plResultDistance", plResultFuntion);
    btnSumDistance = StripButton(plResultDistance, "btnSumDistance", QStringLiteral("当前轮次统计"));
    btnDistanceNext = StripButton(plResultDistance, "btnDistanceNext", QStringLiteral("进入下一轮次"));

    plResultWind = Strip(plResultFuntion, "plResultWind", plResultFuntion);
    edtResultWind = MakeEdit(plResultWind, "edtResultWind", QStringLiteral("输入本组风速"));
    // Signs are allowed because a wind may be against the runners, as in -0.5 or +1.2. The pattern
    // accepts each text it lets the user type, even an empty one, so Return is not held back by
    // the validator.
    edtResultWind->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.+-]*")), edtResultWind));
    plResultWind->layout()->addWidget(edtResultWind);
    btnSaveResultWind = StripButton(plResultWind, "btnSaveResultWind", QStringLiteral("保存本组风速"));
    // The button starts switched off and is turned on by edtResultWindValidating once an entry is
    // confirmed.
    btnSaveResultWind->setEnabled(false);

    plbtnStartList = Strip(plResultFuntion, "plbtnStartList", plResultFuntion);
    btnSaveStartList = StripButton(plbtnStartList, "btnSaveStartList", QStringLiteral("保存编排调整"));
    // The stretch at the end keeps the visible strips together at the top, with the blank area for
    // the double click below them.
    column->addStretch(1);
    // Only the direct children, the strips, are hidden. A search through all levels would hide the
    // buttons and edits inside them too, and showing a strip later would then bring up an empty
    // one.
    for (QWidget *strip : plResultFuntion->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        strip->hide();
}

// Builds the bottom row: the three buttons, the drop target and the grid of fields. Most of the
// code makes these three line up, although each has its own layout.
void TResultOnSitePage::buildOnSiteEditor(QWidget *parent)
{
    plResultVRS_Arrange = Make<QWidget>(parent, "plResultVRS_Arrange");
    auto *row = new QHBoxLayout(plResultVRS_Arrange);
    row->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QVBoxLayout;
    btnAddSchedule_VRS = MakeButton(plResultVRS_Arrange, "btnAddSchedule_VRS", QStringLiteral("添加新的日程项"));
    btnSaveSchedule_VRS = MakeButton(plResultVRS_Arrange, "btnSaveSchedule_VRS", QStringLiteral("保存日程信息"));
    btnDeleteSchdule_VRS = MakeButton(plResultVRS_Arrange, "btnDeleteSchdule_VRS", QStringLiteral("删除该日程项"));
    dtScheduleList = new FileDropFrame(QStringLiteral("拖入日程Excel文件，自动导入"), plResultVRS_Arrange);
    dtScheduleList->setObjectName(QStringLiteral("dtScheduleList"));
    dtScheduleList->setFixedWidth(170);
    dtScheduleList->setEnabled(false);

    // The fields sit in a panel of their own so that one call locks or opens them together. Its
    // enabled state also tells Bind's entry whether a new item is being typed.
    plResultVRS_ArrangeInfo = Make<QWidget>(plResultVRS_Arrange, "plResultVRS_ArrangeInfo");
    auto *fields = new QGridLayout(plResultVRS_ArrangeInfo);
    fields->setContentsMargins(0, 0, 0, 0);
    // The boxes have to be editable: the page writes values into them with setEditText, including
    // ones that are in no list, and that call has no effect on a fixed list.
    edtScheduleGender_VRS = MakeCombo(plResultVRS_ArrangeInfo, "edtScheduleGender_VRS", true);
    edtScheduleGender_VRS->addItems({QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("混合")});
    edtScheduleGroup_VRS = MakeCombo(plResultVRS_ArrangeInfo, "edtScheduleGroup_VRS", true);
    edtScheduleEvent_VRS = MakeCombo(plResultVRS_ArrangeInfo, "edtScheduleEvent_VRS", true);
    edtScheduleRound_VRS = MakeCombo(plResultVRS_ArrangeInfo, "edtScheduleRound_VRS", true);
    edtScheduleRound_VRS->addItems(OnSiteRules::ScheduleRounds());
    // Adding entries to an empty combo box selects the first one. Without the reset the editor
    // would open with a gender and a round that nobody chose.
    for (QComboBox *box : {edtScheduleGender_VRS, edtScheduleRound_VRS})
        box->setCurrentIndex(-1);
    // The local pointer keeps the DateEdit type for SetDate; the member is used like the other
    // line edits, which are filled and cleared as text.
    auto *date = Make<DateEdit>(plResultVRS_ArrangeInfo, "edtScheduleDate_VRS");
    date->SetDate(QDate::currentDate());
    edtScheduleDate_VRS = date;
    edtScheduleTime_VRS = MakeEdit(plResultVRS_ArrangeInfo, "edtScheduleTime_VRS", QStringLiteral("格式hh:mm"));
    // This is a hint to on-screen keyboards and no check, so other characters can still be typed.
    edtScheduleTime_VRS->setInputMethodHints(Qt::ImhDigitsOnly);
    edtScheduleMatch_VRS = MakeEdit(plResultVRS_ArrangeInfo, "edtScheduleMatch_VRS");
    edtScheduleVenue_VRS = MakeEdit(plResultVRS_ArrangeInfo, "edtScheduleVenue_VRS");
    // The order of this list is the order on screen: the first four fields form the upper line and
    // the last four the lower one.
    const std::pair<QWidget *, QString> labelled[] = {
        {edtScheduleGender_VRS, QStringLiteral("性别")},
        {edtScheduleGroup_VRS, QStringLiteral("年龄组别")},
        {edtScheduleEvent_VRS, QStringLiteral("比赛小项")},
        {edtScheduleRound_VRS, QStringLiteral("赛程")},
        {edtScheduleDate_VRS, QStringLiteral("比赛日期")},
        {edtScheduleTime_VRS, QStringLiteral("开始时间")},
        {edtScheduleMatch_VRS, QStringLiteral("赛程级别、场次或全能名称")},
        {edtScheduleVenue_VRS, QStringLiteral("比赛场馆")}};
    int k = 0;
    int captionHeight = 0;
    int line = 0;
    for (const auto &[field, caption] : labelled) {
        auto *label = new QLabel(caption, plResultVRS_ArrangeInfo);
        label->setBuddy(field);
        // A caption stands on its field, however high the row beside it is.
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // Each group of four takes two grid rows, captions above fields. For k = 5 the caption
        // goes to row 5 / 4 * 2 = 2, column 1, and the field to row 3 below it.
        fields->addWidget(label, k / 4 * 2, k % 4);
        fields->addWidget(field, k / 4 * 2 + 1, k % 4);
        // The tallest caption and the tallest field are gathered while the fields are placed; the
        // heights of the whole bottom row are worked out from these two.
        captionHeight = std::max(captionHeight, label->sizeHint().height());
        line = std::max(line, field->sizeHint().height());
        ++k;
    }
    // The buttons and the fields share their rows: the buttons beside the first fields, the second
    // row's captions and the second fields, and the drop target's caption over the first two of
    // them. A box the column scrolls in finds an edge between two rows that cuts none of them;
    // rows that did not line up left it none, and it cut the last ones.
    for (QPushButton *button : {btnAddSchedule_VRS, btnSaveSchedule_VRS, btnDeleteSchdule_VRS})
        line = std::max(line, button->sizeHint().height());
    const int gap = 6;
    fields->setVerticalSpacing(gap);
    // The first caption row has no button beside it and needs just the height of a caption.
    fields->setRowMinimumHeight(0, captionHeight);
    // Rows 1 to 3 all get the button height, even row 2 with its captions, since the second button
    // stands beside it.
    for (int r = 1; r < 4; ++r)
        fields->setRowMinimumHeight(r, line);
    // The buttons start below the first captions. With captions of 16, lines of 30 and a gap of 6
    // they cover 22 to 52, 58 to 88 and 94 to 124, the same as rows 1, 2 and 3 of the field grid.
    buttons->setContentsMargins(0, captionHeight + gap, 0, 0);
    buttons->setSpacing(gap);
    for (QPushButton *button : {btnAddSchedule_VRS, btnSaveSchedule_VRS, btnDeleteSchdule_VRS}) {
        // A fixed height stops the buttons from spreading when the row is higher than they need,
        // which would break the alignment.
        button->setFixedHeight(line);
        buttons->addWidget(button);
    }
    // The margins of the drop target count from inside its frame, so the frame width is taken off
    // to line up with its neighbours. With the numbers above and a frame of 1 the margins are 21
    // and 35, and in a row of 124 the caption fills 22 to 88, beside the first two buttons.
    const int frame = dtScheduleList->frameWidth();
    const QMargins around = dtScheduleList->layout()->contentsMargins();
    dtScheduleList->layout()->setContentsMargins(around.left(), captionHeight + gap - frame, around.right(),
                                                 line + gap - frame);
    // The row keeps its own height, so spare room goes to the grid and the lines worked out above
    // are not pulled apart.
    plResultVRS_Arrange->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addLayout(buttons);
    row->addWidget(dtScheduleList);
    row->addWidget(plResultVRS_ArrangeInfo, 1);
}

// Creates the actions of the tree menu in the order of the table. The name does three jobs: it is
// the object name by which the item is shown and hidden, the key of its caption, and the link to
// its publishing command. pmVRS must exist by now.
void TResultOnSitePage::BuildMenuItems()
{
    const std::pair<QAction **, const char *> items[] = {{&mArrangeAuto, "mArrangeAuto"},
                                                         {&mLaneExchange, "mLaneExchange"},
                                                         {&mPublishStartList, "mPublishStartList"},
                                                         {&mUnPublishStartList, "mUnPublishStartList"},
                                                         {&mSaveCheckList, "mSaveCheckList"},
                                                         {&mConfirmResultRound, "mConfirmResultRound"},
                                                         {&mPublishResult, "mPublishResult"},
                                                         {&mUnPublishResult, "mUnPublishResult"},
                                                         {&mPublishResultHeat, "mPublishResultHeat"},
                                                         {&mUnPublishResultHeat, "mUnPublishResultHeat"},
                                                         {&mResultListAllround, "mResultListAllround"},
                                                         {&mPrintStartList, "mPrintStartList"},
                                                         {&mPrintStartListHeat, "mPrintStartListHeat"},
                                                         {&mPrintCheckList, "mPrintCheckList"},
                                                         {&mPrintResultListHeat, "mPrintResultListHeat"},
                                                         {&mPrintResultList, "mPrintResultList"},
                                                         {&mPrintResultAllround, "mPrintResultAllround"},
                                                         {&mPublishReportStartlist, "mPublishReportStartlist"},
                                                         {&mUnPublishReportStartlist, "mUnPublishReportStartlist"},
                                                         {&mPublishReportResultlist, "mPublishReportResultlist"},
                                                         {&mUnPublishReportResultlist, "mUnPublishReportResultlist"},
                                                         {&mPublishReportResultlistA, "mPublishReportResultlistA"},
                                                         {&mUnPublishReportResultlistA, "mUnPublishReportResultlistA"},
                                                         {&mPublishReportRanklist, "mPublishReportRanklist"},
                                                         {&mUnPublishReportRanklist, "mUnPublishReportRanklist"},
                                                         {&mViewPublishedReport, "mViewPublishedReport"},
                                                         {&mPrintRankList, "mPrintRankList"},
                                                         {&mPublishEventRank, "mPublishEventRank"},
                                                         {&mUnPublishEventRank, "mUnPublishEventRank"}};
    // Captions are listed here for items that are no publishing or printing command; the others
    // bring theirs from PublishCommands.
    QHash<QString, QString> captions{{QStringLiteral("mArrangeAuto"), QStringLiteral("自动分组编排")},
                                     {QStringLiteral("mLaneExchange"), QStringLiteral("交换道次")},
                                     {QStringLiteral("mSaveCheckList"), QStringLiteral("保存检录信息")},
                                     {QStringLiteral("mConfirmResultRound"), QStringLiteral("小项轮次成绩统计")},
                                     {QStringLiteral("mResultListAllround"), QStringLiteral("查看全能成绩明细")}};
    for (const OnSiteRules::PublishCommand &command : OnSiteRules::PublishCommands())
        captions.insert(QString::fromLatin1(command.item), command.caption);
    // A name with no caption in either source would give an item without text, as the hash returns
    // an empty string for it. The items start hidden, because which of them apply is known only
    // when a node is loaded or the menu is opened on it.
    for (const auto &[item, name] : items) {
        *item = MakeMenuItem(pmVRS, name, captions.value(QString::fromLatin1(name)));
        (*item)->setVisible(false);
    }
}

// Connects the finished widgets and actions to their handlers and registers the page's entries. It
// belongs after the build calls and should run once, since a second run would make each click act
// twice.
void TResultOnSitePage::Bind()
{
    // The new schedule item typed into the editors is one of the page's entries, open from 添加新的日程项
    // on while the page is in front; let go, the editors empty and lock with nothing sent.
    ShownEntries::Entry schedule;
    schedule.panel = plResultVRS_ArrangeInfo;
    // Being enabled is not enough, as the panel keeps that state when another page is in front;
    // the visibility test stops a hidden editor from counting as open.
    schedule.open = [this] { return plResultVRS_ArrangeInfo->isEnabled() && tabResultVRS->isVisible(); };
    schedule.isNew = [] { return true; };
    // This is the same locked state as after a click on a match, so the new item is dropped
    // without leaving a button enabled for it.
    schedule.end = [this] {
        emptyScheduleEditors();
        setEditorIdle(false);
    };
    page.PageEntries().Hold(std::move(schedule));
    // The tree highlights the item the page shows; the grid's cells are that item's, no record.
    page.PageEntries().Follow(
        {treeSchedlues, [this] { return OnSiteNode ? OnSiteNodePlace : QString(); }, ShownEntries::RowPath});
    page.PageEntries().NamesNoRecord(ResultGrid_VRS->Grid());
    // The user's pick only: a refill of the box runs nothing.
    connect(cmbGameSport_VRS, &QComboBox::activated, this, [this] { cmbGameSport_VRSChange(); });
    // A double click on the panel around the sport box refreshes the page; the box's own strip
    // keeps the catalogue strips' handler.
    new EventWatcher(Panel13, {QEvent::MouseButtonDblClick}, this, [this](QEvent *event) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // childAt gives the innermost widget under the pointer, or null over blank panel. A hit on
        // the inner strip or anything within it is left alone, so what counts is the margin of 6
        // pixels around that strip.
        QWidget *hit = Panel13->childAt(at);
        if (!hit || (hit != Layout10 && !Layout10->isAncestorOf(hit)))
            cmbGameSport_VRSChange();
    });
    // The first click of a double click arrives here before the double-click signal, so the node
    // is already chosen when its caption is refreshed.
    connect(treeSchedlues, &QTreeWidget::itemClicked, this, [this] { treeSchedluesClick(); });
    connect(treeSchedlues, &QTreeWidget::itemDoubleClicked, this, [this] { treeSchedluesDblClick(); });
    BindNodeMenu(treeSchedlues, this, [this](const QPoint &pos, const QPoint &global) {
        // The menu acts on the node it was opened on. Another node is marked, its items offered,
        // and it is chosen and loaded only when an item is picked. Away from the nodes there is no
        // menu; some nodes (the plan, a heat's check-in) offer no item and open none.
        QTreeWidgetItem *item = treeSchedlues->itemAt(pos);
        // The shown node's items were set when it was loaded, so the menu can open at once, and
        // pending edits are no obstacle as the item does not change.
        if (item == OnSiteNode) {
            PopupMenuWithItems(pmVRS, global);
            return;
        }
        // Edits pending: refused with the reason, as a click is; the menu would act on another node.
        if (refusedWhileEditing())
            return;
        // A persistent index follows its row while the menu is open and turns invalid if the row
        // is removed, which a plain index would not do.
        const QPersistentModelIndex node = treeSchedlues->indexAt(pos);
        PopupNodeMenuChoosingOnPick(
            treeSchedlues, pmVRS, node, [this, global] { PopupMenuWithItems(pmVRS, global); },
            [this, node] {
                // False tells the menu that the node was not chosen, so the picked command must
                // not run on whatever is current.
                if (!node.isValid())
                    return false;
                // The current item has to be set first, because treeSchedluesClick takes its node
                // from the tree and not from an argument.
                treeSchedlues->setCurrentIndex(node);
                treeSchedluesClick();
                // The click may have been refused, for example when the user keeps a typed
                // schedule item. The node counts as chosen only if the page's node and the tree's
                // selection both agree with it.
                return OnSiteNode && treeSchedlues->currentIndex() == node &&
                       treeSchedlues->currentItem() == OnSiteNode;
            },
            [this, item] { offerNodeItems(item); });
    });
    // The model reports row before column, while the handler takes the column first, so the two
    // are swapped on the way.
    connect(&ResultGrid_VRS->Model(), &JsonTableModel::CellEdited, this,
            [this](int row, int column) { ResultGrid_VRSmyStringGridEditingDone(column, row); });
    new EventWatcher(plResultFuntion, {QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *) { plResultFuntionDblClick(); });

    // Pairs each button with its handler. Clicks go straight to the member functions, which test
    // for themselves whether an item, a heat or pending edits allow the action.
    const std::pair<QPushButton *, void (TResultOnSitePage::*)()> buttons[] = {
        {btnCheckAll, &TResultOnSitePage::btnCheckAllClick},
        {btnSaveCheckList, &TResultOnSitePage::btnSaveCheckListClick},
        {btnSaveResultHeat, &TResultOnSitePage::btnSaveResultHeatClick},
        {btnSaveLapResult, &TResultOnSitePage::btnSaveLapResultClick},
        {btnNextLapNo, &TResultOnSitePage::btnNextLapNoClick},
        {btnSaveStartList, &TResultOnSitePage::btnSaveStartListClick},
        {btnSavePlanList, &TResultOnSitePage::btnSavePlanListClick},
        {btnHeightNew, &TResultOnSitePage::btnHeightNewClick},
        {btnSaveResultHeight, &TResultOnSitePage::btnSaveResultHeightClick},
        {btnLastHeightNo, &TResultOnSitePage::btnLastHeightNoClick},
        {btnNextHeightNo, &TResultOnSitePage::btnNextHeightNoClick},
        {btnSaveResultDistance, &TResultOnSitePage::btnSaveResultDistanceClick},
        {btnDistanceNext, &TResultOnSitePage::btnDistanceNextClick},
        {btnSaveResultWind, &TResultOnSitePage::btnSaveResultWindClick},
        {btnAddSchedule_VRS, &TResultOnSitePage::btnAddSchedule_VRSClick},
        {btnSaveSchedule_VRS, &TResultOnSitePage::btnSaveSchedule_VRSClick},
        {btnDeleteSchdule_VRS, &TResultOnSitePage::btnDeleteSchdule_VRSClick}};
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);

    // Confirming the wind box saves the wind: Return, or leaving the box after an edit.
    connect(edtResultWind, &QLineEdit::returnPressed, this, [this] {
        // The order is needed: the first call turns the save button on and the second one saves.
        // Success turns it off again, while a refusal leaves it on for another try.
        edtResultWindValidating();
        edtResultWindValidate();
    });
    new EventWatcher(edtResultWind, {QEvent::FocusOut}, this, [this](QEvent *) {
        // The flag is set by typing and cleared by filling the box or by saving. Pressing Return
        // and then leaving the box therefore sends the wind once.
        if (!edtResultWind->isModified())
            return;
        edtResultWindValidating();
        edtResultWindValidate();
    });

    const std::pair<QAction *, void (TResultOnSitePage::*)()> items[] = {
        {mArrangeAuto, &TResultOnSitePage::mArrangeAutoClick},
        {mConfirmResultRound, &TResultOnSitePage::mConfirmResultRoundClick},
        {mResultListAllround, &TResultOnSitePage::mResultListAllroundClick}};
    for (const auto &[action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
    // The publishing and printing items share one handler and are told apart by name, so a new
    // command needs an entry in the rules and an action with the same object name.
    for (const OnSiteRules::PublishCommand &command : OnSiteRules::PublishCommands()) {
        const QString item = QString::fromLatin1(command.item);
        // A command without a matching action is skipped, so BuildMenuItems has to come first or
        // none of them would be connected.
        if (auto *action = pmVRS->findChild<QAction *>(item))
            connect(action, &QAction::triggered, this, [this, item] { RunPublishCommand(item); });
    }

    // The answer of the first function decides whether the dragged files are accepted; the second
    // then receives the dropped ones.
    dtScheduleList->OnDragOver = [this](const QStringList &files) { return dtScheduleListDragOver(files); };
    dtScheduleList->OnDrop = [this](const QStringList &files) { dtScheduleListDragDrop(files); };
    new ClickWatcher(imgQRCode, this, [this] { lbGameName_VRSClick(); });
    // The name's label spans the head row beside the code: only where its text stands is it a
    // link, the blank room around the name is not.
    QLabel *name = lbGameName_VRS;
    // Measures the text as the label draws it, with the same alignment and wrapping, and tests the
    // point against that rectangle. If a left-aligned name is 200 pixels wide in a label of 600, a
    // click at 400 is outside. The function is shared by the click and the cursor, so the hand and
    // the link cover the same area.
    const auto onText = [name](const QPoint &at) {
        const int flags = int(name->alignment()) | (name->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return name->style()
            ->itemTextRect(name->fontMetrics(), name->contentsRect(), flags, true, name->text())
            .contains(at);
    };
    (new ClickWatcher(name, this, [this] { lbGameName_VRSClick(); }))->LimitTo(onText);
    // These moves arrive without a pressed button because mouse tracking was switched on when the
    // label was built. Away from the text the label's own cursor is removed, so the surrounding
    // one shows again.
    new EventWatcher(name, {QEvent::MouseMove}, this, [name, onText](QEvent *event) {
        if (onText(static_cast<QMouseEvent *>(event)->position().toPoint()))
            name->setCursor(Qt::PointingHandCursor);
        else
            name->unsetCursor();
    });
}
