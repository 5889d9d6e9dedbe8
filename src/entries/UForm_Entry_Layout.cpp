// The entry window's widgets, one block per area.
#include "UForm_Entry.h"

#include "EntryRules.h"
#include "EntryWidgets.h"
#include "Frame_ImageProcess.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NodeMenu.h"
#include "ScrollBox.h"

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
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Rows of the sport list: the sport's logo, the name and under it the entry period. The other
// lists carry no picture and take the shared look.
class SportListDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the row's background and selection from an option stripped of text and
    // picture, then the picture and one or two lines of text are painted over it. The data comes
    // from DecorationRole, DisplayRole and ListDetailRole. An empty detail selects the one-line
    // form; sizeHint makes the same test, so the two must change together.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        // initStyleOption fills in text and icon from the index, so both are cleared after this
        // call, not before it. If they stayed, the style would draw them as well, underneath the
        // text and picture painted below.
        initStyleOption(&opt, index);
        const QString detail = index.data(ListDetailRole).toString();
        opt.text.clear();
        opt.icon = QIcon();
        // An option without a widget has no style to ask. The background is skipped then, and the
        // picture and text are still painted.
        QStyle *style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // In a row 48 pixels high the inset leaves an area 44 high that starts 2 below the row's
        // top. The picture's offset is then (44 - 32) / 2 = 6, so it covers pixels 8 to 40 and
        // sits centred.
        QRect area = option.rect.adjusted(4, 2, -4, -2);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            icon.paint(painter, QRect(area.left(), area.top() + (area.height() - 32) / 2, 32, 32));
            // 38 is the picture's 32 pixels plus a gap of 6. A row without a picture keeps the
            // full area, so its text starts at the left inset.
            area.setLeft(area.left() + 38);
        }
        // Pen and font are changed below, and the view uses the same painter for other rows, so
        // the state is saved here and put back at the end. A return added in between would have to
        // restore it too.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // The pen follows the selection because the style has already painted the highlight behind
        // a selected row; the normal text colour could be unreadable on it.
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (detail.isEmpty()) {
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, text);
        } else {
            // The name gets the upper half and the detail the rest. An area 44 high splits into 22
            // and 22; one of 45 into 22 and 23, since the lower line is given height - half and so
            // takes the odd pixel.
            const int half = area.height() / 2;
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->drawText(QRect(area.left(), area.top(), area.width(), half), Qt::AlignVCenter | Qt::AlignLeft,
                              text);
            painter->setFont(option.font);
            // The tabs that separate parts of the detail become two spaces on a copy; the text
            // held by the model keeps its tabs.
            QString shown = detail;
            shown.replace(u'\t', QStringLiteral("  "));
            painter->drawText(QRect(area.left(), area.top() + half, area.width(), area.height() - half),
                              Qt::AlignVCenter | Qt::AlignLeft, shown);
        }
        painter->restore();
    }

    // The heights belong to the layout in paint: 48 for name and detail, 28 for a name alone. Less
    // than 48 would squeeze the two halves and the 32-pixel picture.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool twoLines = !index.data(ListDetailRole).toString().isEmpty();
        return {option.rect.width(), twoLines ? 48 : 28};
    }
};

// Hands back the pointer it was given, with its own type, so that a widget can be created, named
// and stored in one expression. The object name is what findChild and style sheet selectors go by,
// so renaming one here can break a lookup elsewhere without a compile error. Names have to be
// Latin-1.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// With pictures set, the list gets the two-line SportListDelegate; otherwise ListItemDelegate is
// created for it. QListWidget does not take ownership of a delegate passed to setItemDelegate, so
// the list is also made its parent and deletes it.
QListWidget *MakeList(QWidget *parent, const char *name, bool pictures = false)
{
    auto *list = Named(new QListWidget(parent), name);
    if (pictures)
        list->setItemDelegate(new SportListDelegate(list));
    else
        new ListItemDelegate(list);
    // The same 32 pixels are written out in SportListDelegate::paint, which does not read this
    // size. A change here alone would leave the sport pictures as they are.
    list->setIconSize(QSize(32, 32));
    // The view may now measure one row and use that height for the rest. This speeds up long
    // lists, but it requires the rows of a list to agree: in the sport list, either all with a
    // detail or all without.
    list->setUniformItemSizes(true);
    // Mouse events of an item view arrive at its viewport, so tracking is switched on there. Moves
    // are then reported with no button held down.
    list->viewport()->setMouseTracking(true);
    return list;
}

// Passing the widget to the constructor installs the layout on it at once. A widget can hold one
// layout, so call this once per widget, and not for one that has a layout already. Callers that
// want no border set the margins again afterwards.
QVBoxLayout *Column(QWidget *widget, int spacing = 4)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(spacing);
    return layout;
}

// Read-only rather than disabled: the user cannot type into the edit but can still select and copy
// its text.
QLineEdit *ReadOnlyEdit(QWidget *parent, const char *name)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

// The nine read-only detail edits of a staff member or judge, with their captions.
void PersonEdits(QFormLayout *form, QWidget *parent, std::initializer_list<std::pair<QLineEdit **, const char *>> edits)
{
    // Captions are matched to edits by position alone. The first pair is labelled 姓名 and the ninth
    // 邮编, whatever their object names say, so callers must list their edits in this order.
    const QStringList captions{"姓名", "性别", "单位", "出生日期", "身份证号", "职务", "电话", "地址", "邮编"};
    int i = 0;
    // Each pair holds the address of a form member and an object name. The edit is created here
    // and written back through that address, so the member is not usable before this call. value()
    // gives an empty string past the end of the list, so a tenth pair would get a blank caption
    // instead of failing.
    for (const auto &[edit, name] : edits) {
        *edit = ReadOnlyEdit(parent, name);
        form->addRow(captions.value(i++), *edit);
    }
}

// Adds one named action at the end of the menu, which owns it; callers may ignore the returned
// pointer and find the action by name later. An empty caption does not count as a line, though it
// too contains nothing but hyphens.
QAction *Item(QMenu *menu, const char *name, const QString &text)
{
    // A caption of hyphens marks a separator: drawn as a line, not as a row of text.
    const bool line = !text.isEmpty() && text.count(u'-') == text.size();
    // A separator gets no text, because some styles show a separator's text as a section title. It
    // still receives its object name below, so it can be looked up like the other items.
    auto *action = menu->addAction(line ? QString() : text);
    action->setSeparator(line);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Builds the window's content from the outside in. The toolbar, its title label, LayoutForm and
// PageLayout must exist before this runs. Each builder below stores its widgets in members that
// later steps use as parents or put into layouts, so the order of the calls matters.
void TFrmEntry::buildPage()
{
    ImageSport = Named(new QLabel(TopToolBar), "ImageSport");
    ImageSport->setFixedSize(40, 40);
    ImageSport->setScaledContents(true);
    // The toolbar's layout must exist and be a box layout; the static_cast does not check it.
    // Index 0 puts the picture in front of whatever the toolbar already holds.
    static_cast<QBoxLayout *>(TopToolBar->layout())->insertWidget(0, ImageSport);
    lbFormTitle->setAlignment(Qt::AlignCenter);
    // With this policy a right click makes the label emit customContextMenuRequested instead of
    // handling the menu itself, so a menu appears only where that signal is connected.
    lbFormTitle->setContextMenuPolicy(Qt::CustomContextMenu);
    TopToolBar->setFixedHeight(40);

    Layout_Info = Named(new QWidget(LayoutForm), "Layout_Info");
    auto *info = new QHBoxLayout(Layout_Info);
    info->setContentsMargins(0, 0, 0, 0);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    PageLayout->addWidget(Layout_Info, 1);
    // This call creates plEntryLeft, so it has to come before the line that adds plEntryLeft to
    // the row. The stretch of 1 on Tab_Entry further down then gives the pages the width that the
    // fixed sport column leaves.
    buildSportColumn(Layout_Info);
    info->addWidget(plEntryLeft);

    // The stack must exist before the page builders run: each makes its page a child of Tab_Entry
    // and adds it there.
    Tab_Entry = Named(new QStackedWidget(Layout_Info), "Tab_Entry");
    info->addWidget(Tab_Entry, 1);
    // The call order fixes the page indexes: 0 athletes, 1 staff, 2 judges, 3 the black list. Code
    // that switches by index depends on it; code that passes the page widget does not.
    buildAthletePage();
    buildStaffPage();
    buildJudgePage();
    buildListPage();
    buildFloatingPanels();
    buildMenus();
}

// Creates the column and fills it but leaves placing it to the caller. The list alone has a
// stretch, so it takes the spare height while the count, the search field and the hint keep
// theirs.
void TFrmEntry::buildSportColumn(QWidget *parent)
{
    plEntryLeft = Named(new QWidget(parent), "plEntryLeft");
    plEntryLeft->setFixedWidth(270);
    auto *column = Column(plEntryLeft);
    lbSportCounts = Named(new QLabel(plEntryLeft), "lbSportCounts");
    edtSportSearch = Named(new QLineEdit(plEntryLeft), "edtSportSearch");
    edtSportSearch->setPlaceholderText(QStringLiteral("搜索"));
    edtSportSearch->setClearButtonEnabled(true);
    ListSports = MakeList(plEntryLeft, "ListSports", true);
    Text3 = Named(new QLabel(QStringLiteral("左键选择报名项目，右键弹出操作菜单"), plEntryLeft), "Text3");
    column->addWidget(lbSportCounts);
    column->addWidget(edtSportSearch);
    column->addWidget(ListSports, 1);
    column->addWidget(Text3);
}

// Three columns stand above a message bar. The events column is fixed at 270 pixels and the other
// two share the rest equally: in a page 1270 wide, spacing aside, they get 500 each as long as
// their minimum sizes allow it.
void TFrmEntry::buildAthletePage()
{
    tabAthleteEntry = Named(new QWidget(Tab_Entry), "tabAthleteEntry");
    Tab_Entry->addWidget(tabAthleteEntry);
    auto *page = Column(tabAthleteEntry, 2);
    // Replaces the margins of 4 that Column has just set; the inner columns bring their own.
    page->setContentsMargins(0, 0, 0, 0);

    Layout_EntryInfo = Named(new QWidget(tabAthleteEntry), "Layout_EntryInfo");
    auto *columns = new QHBoxLayout(Layout_EntryInfo);
    columns->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Layout_EntryInfo, 1);

    sbEntryAthletes = Named(new QWidget(Layout_EntryInfo), "sbEntryAthletes");
    auto *athletes = Column(sbEntryAthletes);
    lbAthleteCounts = Named(new QLabel(sbEntryAthletes), "lbAthleteCounts");
    cmbEntryGroups = Named(new QComboBox(sbEntryAthletes), "cmbEntryGroups");
    edtEntryDelegations = Named(new QLineEdit(sbEntryAthletes), "edtEntryDelegations");
    edtEntryDelegations->setPlaceholderText(QStringLiteral("输入队伍名称"));
    ListAthletes = MakeList(sbEntryAthletes, "ListAthletes");
    athletes->addWidget(lbAthleteCounts);
    athletes->addWidget(cmbEntryGroups);
    athletes->addWidget(edtEntryDelegations);
    athletes->addWidget(ListAthletes, 1);
    athletes->addWidget(new QLabel(QStringLiteral("选择报名运动员"), sbEntryAthletes));
    columns->addWidget(sbEntryAthletes, 1);

    sbEntryEvents = Named(new QWidget(Layout_EntryInfo), "sbEntryEvents");
    sbEntryEvents->setFixedWidth(270);
    auto *events = Column(sbEntryEvents);
    lbEntryCounts = Named(new QLabel(sbEntryEvents), "lbEntryCounts");
    // The column cannot grow beyond 270 pixels, so a long count text has to wrap downwards or it
    // would be cut off.
    lbEntryCounts->setWordWrap(true);
    ListEntry = MakeList(sbEntryEvents, "ListEntry");
    events->addWidget(lbEntryCounts);
    events->addWidget(ListEntry, 1);
    events->addWidget(new QLabel(QStringLiteral("左键选择报项条目，右键弹出操作菜单"), sbEntryEvents));
    columns->addWidget(sbEntryEvents);

    plEntryInfoRight = Named(new QWidget(Layout_EntryInfo), "plEntryInfoRight");
    // The widget is created here and filled by buildRightColumn, which installs its layout.
    // Calling that a second time for the same widget would clash with the first layout.
    buildRightColumn(plEntryInfoRight);
    columns->addWidget(plEntryInfoRight, 1);

    plEntry_Msg = Named(new QWidget(tabAthleteEntry), "plEntry_Msg");
    auto *msg = new QHBoxLayout(plEntry_Msg);
    msg->setContentsMargins(4, 2, 4, 2);
    Label9 = Named(new QLabel(QStringLiteral("智能消息报名"), plEntry_Msg), "Label9");
    edtMsg = Named(new QLineEdit(plEntry_Msg), "edtMsg");
    edtMsg->setPlaceholderText(QStringLiteral("鼠标双击上面的运动员（可以选多人）和小项条目（只有一项有效）构造消息"));
    btnSendMsg = Named(new QPushButton(QStringLiteral("发送消息报名"), plEntry_Msg), "btnSendMsg");
    // In a dialog a push button is auto-default unless told otherwise, and Enter pressed in an
    // edit can then trigger it. Switching this off keeps Enter in the message field from sending
    // by accident; the other push buttons here are set the same way for that reason.
    btnSendMsg->setAutoDefault(false);
    msg->addWidget(Label9);
    msg->addWidget(edtMsg, 1);
    msg->addWidget(btnSendMsg);
    page->addWidget(plEntry_Msg);
}

// Stacks the sections of the right column inside one scroll area. Most sections have a container
// widget of their own, so that one call can show or hide a section and the layout closes the gap.
void TFrmEntry::buildRightColumn(QWidget *parent)
{
    auto *right = Column(parent, 2);
    right->setContentsMargins(0, 0, 0, 0);
    sbEntryInfo = Named(new TScrollBox(parent), "sbEntryInfo");
    // Lets the content follow the width of the scroll area and change its height when sections are
    // shown or hidden. Without it the content would keep a size of its own.
    sbEntryInfo->setWidgetResizable(true);
    sbEntryInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    right->addWidget(sbEntryInfo, 1);

    // Created without a parent because setWidget at the end of this function hands it to the
    // scroll area, which then owns it.
    Layout_AthleteInfo_Result = Named(new QWidget, "Layout_AthleteInfo_Result");
    auto *stack = Column(Layout_AthleteInfo_Result, 4);

    Layout_Delegation = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_Delegation");
    auto *delegation = new QHBoxLayout(Layout_Delegation);
    delegation->setContentsMargins(0, 0, 0, 0);
    cmbDelegation = Named(new QComboBox(Layout_Delegation), "cmbDelegation");
    delegation->addWidget(new QLabel(QStringLiteral("报名队伍"), Layout_Delegation));
    delegation->addWidget(cmbDelegation, 1);
    stack->addWidget(Layout_Delegation);

    Layout_Result = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_Result");
    auto *results = new QFormLayout(Layout_Result);
    results->setContentsMargins(0, 0, 0, 0);
    // The array index starts at 0 but the object name at 1: i = 0 gives lbResult1 and edtResult1,
    // i = 4 gives lbResult5 and edtResult5. Both arrays need room for five. The labels stay
    // without text here.
    for (int i = 0; i < 5; ++i) {
        lbResult[size_t(i)] = new QLabel(Layout_Result);
        lbResult[size_t(i)]->setObjectName(QStringLiteral("lbResult%1").arg(i + 1));
        edtResult[size_t(i)] = new QLineEdit(Layout_Result);
        edtResult[size_t(i)]->setObjectName(QStringLiteral("edtResult%1").arg(i + 1));
        results->addRow(lbResult[size_t(i)], edtResult[size_t(i)]);
    }
    stack->addWidget(Layout_Result);

    Layout_Entry = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_Entry");
    auto *entryColumn = new QVBoxLayout(Layout_Entry);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    plEntry = Named(new QWidget(Layout_Entry), "plEntry");
    entryColumn->addWidget(plEntry);
    auto *entry = new QGridLayout(plEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    lbPairName = Named(new QLabel(QStringLiteral("配对人姓名"), plEntry), "lbPairName");
    edtPairName = Named(new QLineEdit(plEntry), "edtPairName");
    entry->addWidget(lbPairName, 0, 0);
    entry->addWidget(edtPairName, 0, 1);
    chkReserved = Named(new QCheckBox(QStringLiteral("作为替补队员"), plEntry), "chkReserved");
    chkNonQuota = Named(new QCheckBox(QStringLiteral("自费名额"), plEntry), "chkNonQuota");
    chkSpecial = Named(new QCheckBox(QStringLiteral("特增名额"), plEntry), "chkSpecial");
    chkSubstitute = Named(new QCheckBox(QStringLiteral("候补名额"), plEntry), "chkSubstitute");
    chkTeam = Named(new QCheckBox(QStringLiteral("参加团体比赛"), plEntry), "chkTeam");
    chkNationalRank = Named(new QCheckBox(QStringLiteral("全国名次不占名额"), plEntry), "chkNationalRank");
    chkUnited = Named(new QCheckBox(QStringLiteral("联合组队报名"), plEntry), "chkUnited");
    // Row 0 holds the pair's name. The seven boxes take rows 1 to 7 in the order listed, so row is
    // 8 after the loop and the button lands below them. A box added to the list moves the button
    // down by itself.
    int row = 1;
    for (QCheckBox *box : {chkReserved, chkNonQuota, chkSpecial, chkSubstitute, chkTeam, chkNationalRank, chkUnited})
        entry->addWidget(box, row++, 0, 1, 2);
    btnSaveEntry = Named(new QPushButton(QStringLiteral("确认添加该项报名"), plEntry), "btnSaveEntry");
    btnSaveEntry->setAutoDefault(false);
    entry->addWidget(btnSaveEntry, row, 0, 1, 2);
    stack->addWidget(Layout_Entry);

    Layout_PairingList = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_PairingList");
    auto *pairing = new QVBoxLayout(Layout_PairingList);
    pairing->setContentsMargins(0, 0, 0, 0);
    ListPairing = MakeList(Layout_PairingList, "ListPairing");
    // Its menu is the row's own: a right click on a row chooses it as a click does, which pops it up.
    ListPairing->setContextMenuPolicy(Qt::CustomContextMenu);
    // Inside a scroll area a list would otherwise be squeezed to a few rows. The minimum makes the
    // outer area scroll instead.
    ListPairing->setMinimumHeight(160);
    pairing->addWidget(ListPairing);
    stack->addWidget(Layout_PairingList);

    Layout_EntryDelete = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_EntryDelete");
    auto *deleteRow = new QHBoxLayout(Layout_EntryDelete);
    deleteRow->setContentsMargins(0, 0, 0, 0);
    btnDeleteEntry = Named(new QPushButton(QStringLiteral("取消该项报名"), Layout_EntryDelete), "btnDeleteEntry");
    btnDeleteEntry->setAutoDefault(false);
    deleteRow->addWidget(btnDeleteEntry);
    stack->addWidget(Layout_EntryDelete);

    Layout_AthleteInfo = Named(new QWidget(Layout_AthleteInfo_Result), "Layout_AthleteInfo");
    auto *athleteColumn = new QVBoxLayout(Layout_AthleteInfo);
    athleteColumn->setContentsMargins(0, 0, 0, 0);
    // Creates plAthleteInfo as a child of the given widget but does not put it into a layout. The
    // caller does that on the next line, so the two must stay in this order.
    buildAthletePanel(Layout_AthleteInfo);
    athleteColumn->addWidget(plAthleteInfo);
    stack->addWidget(Layout_AthleteInfo);

    treeEntryAthletes = Named(new QTreeWidget(Layout_AthleteInfo_Result), "treeEntryAthletes");
    KeepStrayPressesOff(treeEntryAthletes);
    treeEntryAthletes->setHeaderHidden(true);
    treeEntryAthletes->setMinimumHeight(260);
    stack->addWidget(treeEntryAthletes);
    Text7 = Named(new QLabel(QStringLiteral("修改报名成绩或运动员信息"), Layout_AthleteInfo_Result), "Text7");
    stack->addWidget(Text7);

    // Set last, once the content has its layout and sections: QScrollArea sizes the content by its
    // layout, and a layout added after setWidget may leave the content invisible.
    sbEntryInfo->setWidget(Layout_AthleteInfo_Result);
}

// Fills one grid from top to bottom with a running row number: 0 to 3 the read-only details, 4 to
// 12 the editable ones, 13 the save button, 14 the fee status, 15 the picture, 16 its buttons.
// Widgets are members, so single rows can be shown or hidden later.
void TFrmEntry::buildAthletePanel(QWidget *parent)
{
    plAthleteInfo = Named(new QWidget(parent), "plAthleteInfo");
    athleteGrid = new QGridLayout(plAthleteInfo);
    athleteGrid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // row is captured by reference and raised in the second statement, so the caption and its edit
    // share a row and the next call moves on. The four calls below use up rows 0 to 3.
    auto fixed = [&](const QString &caption, QLineEdit *edit) {
        athleteGrid->addWidget(new QLabel(caption, plAthleteInfo), row, 0);
        athleteGrid->addWidget(edit, row++, 1);
    };
    edtName = ReadOnlyEdit(plAthleteInfo, "edtName");
    edtGender = ReadOnlyEdit(plAthleteInfo, "edtGender");
    edtDelegation = ReadOnlyEdit(plAthleteInfo, "edtDelegation");
    edtBirthYear = ReadOnlyEdit(plAthleteInfo, "edtBirthYear");
    fixed(QStringLiteral("姓名"), edtName);
    fixed(QStringLiteral("性别"), edtGender);
    fixed(QStringLiteral("单位"), edtDelegation);
    fixed(QStringLiteral("出生年份"), edtBirthYear);

    lbSchoolGrade = Named(new QLabel(QStringLiteral("年级"), plAthleteInfo), "lbSchoolGrade");
    cmbSchoolGrade = Named(new QComboBox(plAthleteInfo), "cmbSchoolGrade");
    lbHeight = Named(new QLabel(QStringLiteral("身高"), plAthleteInfo), "lbHeight");
    edtHeight = Named(new QLineEdit(plAthleteInfo), "edtHeight");
    lbWeight = Named(new QLabel(QStringLiteral("体重"), plAthleteInfo), "lbWeight");
    edtWeight = Named(new QLineEdit(plAthleteInfo), "edtWeight");
    lbShirtNo = Named(new QLabel(QStringLiteral("球衣号码"), plAthleteInfo), "lbShirtNo");
    edtShirtNo = Named(new QLineEdit(plAthleteInfo), "edtShirtNo");
    lbBoatNo = Named(new QLabel(QStringLiteral("船号"), plAthleteInfo), "lbBoatNo");
    edtBoatNo = Named(new QLineEdit(plAthleteInfo), "edtBoatNo");
    lbPosition = Named(new QLabel(QStringLiteral("场上位置"), plAthleteInfo), "lbPosition");
    edtPosition = Named(new QLineEdit(plAthleteInfo), "edtPosition");
    chkGoalKeeper = Named(new QCheckBox(QStringLiteral("守门员"), plAthleteInfo), "chkGoalKeeper");
    lbLeftRight = Named(new QLabel(QStringLiteral("左右手"), plAthleteInfo), "lbLeftRight");
    cmbLeftRight = Named(new QComboBox(plAthleteInfo), "cmbLeftRight");
    cmbLeftRight->addItems({QStringLiteral("左手"), QStringLiteral("右手")});
    // Adding items to an empty combo box selects the first one. Resetting to -1 leaves it blank,
    // so that 左手 is not shown as if it had been chosen.
    cmbLeftRight->setCurrentIndex(-1);
    lbHandleType = Named(new QLabel(QStringLiteral("握拍方式"), plAthleteInfo), "lbHandleType");
    cmbHandleType = Named(new QComboBox(plAthleteInfo), "cmbHandleType");
    btnSave_Athlete = Named(new QPushButton(QStringLiteral("修改资料自动保存"), plAthleteInfo), "btnSave_Athlete");
    btnSave_Athlete->setAutoDefault(false);
    // One grid row per detail in its order; a hidden row takes no space.
    row = 4;
    // A null label marks a control that carries its own caption, such as a check box. The array's
    // order is the order on screen.
    const std::pair<QWidget *, QWidget *> rows[] = {
        {lbSchoolGrade, cmbSchoolGrade}, {lbHeight, edtHeight},       {lbWeight, edtWeight},
        {lbShirtNo, edtShirtNo},         {lbBoatNo, edtBoatNo},       {lbPosition, edtPosition},
        {nullptr, chkGoalKeeper},        {lbLeftRight, cmbLeftRight}, {lbHandleType, cmbHandleType}};
    for (const auto &[label, control] : rows) {
        if (label)
            athleteGrid->addWidget(label, row, 0);
        // With a label the control goes to column 1 and spans one column; without one it starts at
        // column 0 and spans two. chkGoalKeeper, the seventh pair, therefore fills the whole of
        // row 10.
        athleteGrid->addWidget(control, row, label ? 1 : 0, 1, label ? 1 : 2);
        ++row;
    }
    athleteGrid->addWidget(btnSave_Athlete, row++, 0, 1, 2);

    lbFeeStatus = Named(new QLabel(plAthleteInfo), "lbFeeStatus");
    lbFeeStatus->setWordWrap(true);
    imgShowSchoolCard = Named(new QLabel(plAthleteInfo), "imgShowSchoolCard");
    imgShowSchoolCard->setFixedSize(160, 110);
    // The picture is stretched to the fixed 160 by 110 without keeping its proportions, so images
    // of other shapes look distorted here.
    imgShowSchoolCard->setScaledContents(true);
    // The three buttons share a widget so that they fill one grid row and can be shown or hidden
    // together.
    plPhotoButtons = Named(new QWidget(plAthleteInfo), "plPhotoButtons");
    auto *buttons = new QHBoxLayout(plPhotoButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnUploadSchoolCard =
        Named(new QPushButton(QStringLiteral("上传年度学籍证明"), plPhotoButtons), "btnUploadSchoolCard");
    btnQuerySchoolCard =
        Named(new QPushButton(QStringLiteral("查看年度学籍证明"), plPhotoButtons), "btnQuerySchoolCard");
    btnZoomSchoolCard = Named(new QPushButton(QStringLiteral("放大查看"), plPhotoButtons), "btnZoomSchoolCard");
    for (QPushButton *button : {btnUploadSchoolCard, btnQuerySchoolCard, btnZoomSchoolCard}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    athleteGrid->addWidget(lbFeeStatus, row++, 0, 1, 2);
    athleteGrid->addWidget(imgShowSchoolCard, row++, 0, 1, 2);
    athleteGrid->addWidget(plPhotoButtons, row++, 0, 1, 2);
}

// A list column of fixed width stands beside a form that takes the remaining width. The form goes
// from the team through the read-only details to the entry type, the cancel button and the photo.
void TFrmEntry::buildStaffPage()
{
    tabStaffEntry = Named(new QWidget(Tab_Entry), "tabStaffEntry");
    Tab_Entry->addWidget(tabStaffEntry);
    auto *columns = new QHBoxLayout(tabStaffEntry);
    auto *listColumn = new QWidget(tabStaffEntry);
    listColumn->setFixedWidth(300);
    auto *list = Column(listColumn);
    // Created without a parent; list->addLayout below takes it over. Its widgets are already
    // children of listColumn, because a layout arranges widgets but does not own them.
    auto *head = new QHBoxLayout;
    lbStaffCounts = Named(new QLabel(listColumn), "lbStaffCounts");
    SpeedButton1 = Named(new QToolButton(listColumn), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("关闭"));
    head->addWidget(lbStaffCounts, 1);
    head->addWidget(SpeedButton1);
    list->addLayout(head);
    ListStaffs = MakeList(listColumn, "ListStaffs");
    list->addWidget(ListStaffs, 1);
    columns->addWidget(listColumn);

    plStaff_Entry_Info = Named(new QWidget(tabStaffEntry), "plStaff_Entry_Info");
    auto *form = new QFormLayout(plStaff_Entry_Info);
    // The combo box and its hint share a container so that the form sees one field with one
    // caption, and the hint can be hidden without leaving an empty row.
    plStaff_Delegation = Named(new QWidget(plStaff_Entry_Info), "plStaff_Delegation");
    auto *delegation = new QVBoxLayout(plStaff_Delegation);
    delegation->setContentsMargins(0, 0, 0, 0);
    cmbDelegation_Staff = Named(new EntryPopupCombo(plStaff_Delegation), "cmbDelegation_Staff");
    plMsg_StaffDelegation =
        Named(new QLabel(QStringLiteral("请先选择报名队伍"), plStaff_Delegation), "plMsg_StaffDelegation");
    delegation->addWidget(cmbDelegation_Staff);
    delegation->addWidget(plMsg_StaffDelegation);
    form->addRow(QStringLiteral("报名队伍"), plStaff_Delegation);
    // The addresses are passed because PersonEdits creates the edits and sets the members. The
    // order must match its captions: a swapped pair would compile and show data under the wrong
    // label.
    PersonEdits(form, plStaff_Entry_Info,
                {{&edtName_Staff, "edtName_Staff"},
                 {&edtGender_Staff, "edtGender_Staff"},
                 {&edtUnit_Staff, "edtUnit_Staff"},
                 {&edtBirthday_staff, "edtBirthday_staff"},
                 {&edtIDCard_Staff, "edtIDCard_Staff"},
                 {&edtDuty_Staff, "edtDuty_Staff"},
                 {&edtTelephone_Staff, "edtTelephone_Staff"},
                 {&edtAddress_Staff, "edtAddress_Staff"},
                 {&edtPostCode_Staff, "edtPostCode_Staff"}});
    cmbStaffEntryType = Named(new EntryPopupCombo(plStaff_Entry_Info), "cmbStaffEntryType");
    form->addRow(QStringLiteral("报名类别"), cmbStaffEntryType);
    plMsg_StaffType = Named(new QLabel(QStringLiteral("选择报名类别报名参赛"), plStaff_Entry_Info), "plMsg_StaffType");
    // addRow with a single widget lets it span both the caption and the field column.
    form->addRow(plMsg_StaffType);
    btnDeleteStaffEntry = Named(new QPushButton(QStringLiteral("取消报名"), plStaff_Entry_Info), "btnDeleteStaffEntry");
    btnDeleteStaffEntry->setAutoDefault(false);
    form->addRow(btnDeleteStaffEntry);
    imgPhoto = Named(new QLabel(plStaff_Entry_Info), "imgPhoto");
    // A photo of 3:4 keeps its shape at 120 by 160; with scaled contents any other ratio is
    // stretched to fit.
    imgPhoto->setFixedSize(120, 160);
    imgPhoto->setScaledContents(true);
    form->addRow(imgPhoto);
    dtStaffphoto =
        Named(new QLabel(QStringLiteral("需要上传照片的，按下鼠标左键将照片文件拖入此框中放开（支持Jpg、Png格式）"),
                         plStaff_Entry_Info),
              "dtStaffphoto");
    dtStaffphoto->setWordWrap(true);
    form->addRow(dtStaffphoto);
    columns->addWidget(plStaff_Entry_Info, 1);
}

// Built like the staff page, with a list beside a form, but without a team choice or a photo. The
// nine details again go through PersonEdits and have to follow its caption order.
void TFrmEntry::buildJudgePage()
{
    tabJudgeEntry = Named(new QWidget(Tab_Entry), "tabJudgeEntry");
    Tab_Entry->addWidget(tabJudgeEntry);
    auto *columns = new QHBoxLayout(tabJudgeEntry);
    plJudgeList = Named(new QWidget(tabJudgeEntry), "plJudgeList");
    plJudgeList->setFixedWidth(261);
    auto *list = Column(plJudgeList);
    auto *head = new QHBoxLayout;
    lbJudgeCounts = Named(new QLabel(plJudgeList), "lbJudgeCounts");
    SpeedButton2 = Named(new QToolButton(plJudgeList), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("关闭"));
    head->addWidget(lbJudgeCounts, 1);
    head->addWidget(SpeedButton2);
    list->addLayout(head);
    ListJudges = MakeList(plJudgeList, "ListJudges");
    list->addWidget(ListJudges, 1);
    columns->addWidget(plJudgeList);

    plJudgeEntryInfo = Named(new QWidget(tabJudgeEntry), "plJudgeEntryInfo");
    auto *form = new QFormLayout(plJudgeEntryInfo);
    PersonEdits(form, plJudgeEntryInfo,
                {{&edtName_Judge, "edtName_Judge"},
                 {&edtGender_Judge, "edtGender_Judge"},
                 {&edtUnit_Judge, "edtUnit_Judge"},
                 {&edtBirthday_Judge, "edtBirthday_Judge"},
                 {&edtIDCard_Judge, "edtIDCard_Judge"},
                 {&edtDuty_Judge, "edtDuty_Judge"},
                 {&edtTelephone_Judge, "edtTelephone_Judge"},
                 {&edtAddress_Judge, "edtAddress_Judge"},
                 {&edtPostCode_Judge, "edtPostCode_Judge"}});
    cmbJudgeEntryType = Named(new EntryPopupCombo(plJudgeEntryInfo), "cmbJudgeEntryType");
    form->addRow(QStringLiteral("执裁职务"), cmbJudgeEntryType);
    btnDeleteJudgeEntry = Named(new QPushButton(QStringLiteral("取消报名"), plJudgeEntryInfo), "btnDeleteJudgeEntry");
    btnDeleteJudgeEntry->setAutoDefault(false);
    form->addRow(btnDeleteJudgeEntry);
    columns->addWidget(plJudgeEntryInfo, 1);
}

void TFrmEntry::buildListPage()
{
    tabBlackList_Athlete = Named(new QWidget(Tab_Entry), "tabBlackList_Athlete");
    // A stacked widget does not display the titles of its pages. The text is merely stored and can
    // be read back with windowTitle().
    tabBlackList_Athlete->setWindowTitle(QStringLiteral("黑名单管理"));
    Tab_Entry->addWidget(tabBlackList_Athlete);
    auto *columns = new QHBoxLayout(tabBlackList_Athlete);
    treeBlackList = Named(new QTreeWidget(tabBlackList_Athlete), "treeBlackList");
    KeepStrayPressesOff(treeBlackList);
    treeBlackList->setHeaderHidden(true);
    columns->addWidget(treeBlackList, 1);
    auto *side = new QWidget(tabBlackList_Athlete);
    side->setFixedWidth(300);
    auto *column = Column(side);
    lbTarget1_Title = Named(new QLabel(ListProgressTitle, side), "lbTarget1_Title");
    // The column is narrow: a closing line wraps to be read whole.
    lbTarget1_Title->setWordWrap(true);
    dtResultDoc2 = Named(new QLabel(side), "dtResultDoc2");
    // The label starts without text or picture, so the minimum height and the frame are what make
    // it visible as an area.
    dtResultDoc2->setMinimumHeight(120);
    dtResultDoc2->setFrameShape(QFrame::Box);
    cmbListType = Named(new QComboBox(side), "cmbListType");
    column->addWidget(lbTarget1_Title);
    column->addWidget(dtResultDoc2);
    column->addWidget(cmbListType);
    // The stretch at the end takes the spare height, which keeps the three widgets above together
    // at the top.
    column->addStretch(1);
    columns->addWidget(side);
}

// These three panels are children of LayoutForm but are not put into its layout, so they lie over
// the page instead of taking room in it. Being created after Layout_Info, they are stacked above
// it. They are neither positioned nor hidden in this function.
void TFrmEntry::buildFloatingPanels()
{
    plEntryPhoto = Named(new QFrame(LayoutForm), "plEntryPhoto");
    plEntryPhoto->setFrameShape(QFrame::Box);
    auto *photo = new QVBoxLayout(plEntryPhoto);
    frrmImage1 = Named(new TfrrmImage(plEntryPhoto), "frrmImage1");
    photo->addWidget(frrmImage1);
    plEntryPhoto->resize(640, 520);

    plDownloadPhotos = Named(new QFrame(LayoutForm), "plDownloadPhotos");
    // The width is fixed at 210, which leaves 20 pixels around the 190-pixel photo for the
    // layout's side margins; the height follows from the content.
    plDownloadPhotos->setFixedWidth(210);
    auto *download = new QVBoxLayout(plDownloadPhotos);
    imgDownloadPhoto = Named(new QLabel(plDownloadPhotos), "imgDownloadPhoto");
    // Each photo shown as it arrives, whatever its own size.
    imgDownloadPhoto->setFixedSize(190, 250);
    imgDownloadPhoto->setScaledContents(true);
    download->addWidget(imgDownloadPhoto);
    download->addWidget(new QLabel(QStringLiteral("正在导出照片，请等待"), plDownloadPhotos));

    plBigImage = Named(new QFrame(LayoutForm), "plBigImage");
    plBigImage->setFrameShape(QFrame::Box);
    auto *big = new QVBoxLayout(plBigImage);
    auto *tools = new QHBoxLayout;
    btnCloseBigImage = Named(new QPushButton(QStringLiteral("关闭"), plBigImage), "btnCloseBigImage");
    btnTurnLeft = Named(new QPushButton(QStringLiteral("左转"), plBigImage), "btnTurnLeft");
    btnTurnRight = Named(new QPushButton(QStringLiteral("右转"), plBigImage), "btnTurnRight");
    btnZoomUp = Named(new QPushButton(QStringLiteral("放大"), plBigImage), "btnZoomUp");
    btnZoomDown = Named(new QPushButton(QStringLiteral("缩小"), plBigImage), "btnZoomDown");
    btnSaveImage = Named(new QPushButton(QStringLiteral("保存"), plBigImage), "btnSaveImage");
    // This list sets the order of the buttons from left to right as well as switching off
    // auto-default; a new button must be added here to appear in the row.
    for (QPushButton *button : {btnCloseBigImage, btnTurnLeft, btnTurnRight, btnZoomUp, btnZoomDown, btnSaveImage}) {
        button->setAutoDefault(false);
        tools->addWidget(button);
    }
    lbStatus = Named(new QLabel(plBigImage), "lbStatus");
    // The label takes the spare width, so the buttons stay together on the left whatever the
    // status text is.
    tools->addWidget(lbStatus, 1);
    big->addLayout(tools);
    // Unlike sbEntryInfo, this area is not set resizable: plImageView keeps its own size and can
    // be larger than the visible part, which is what makes a zoomed picture scrollable. It also
    // means that plImageView has to be resized when the picture changes size.
    ScrollBox1 = Named(new QScrollArea(plBigImage), "ScrollBox1");
    plImageView = Named(new QWidget, "plImageView");
    auto *view = new QVBoxLayout(plImageView);
    ImageBig = Named(new QLabel(plImageView), "ImageBig");
    view->addWidget(ImageBig);
    ScrollBox1->setWidget(plImageView);
    big->addWidget(ScrollBox1, 1);
    plBigImage->resize(800, 600);
}

// Creates the menus and their actions without connecting them. The menus are children of the form
// and are deleted with it. Items are either kept in members or left to be found by object name.
void TFrmEntry::buildMenus()
{
    pmReport_Game = Named(new QMenu(this), "pmReport_Game");
    mReport_GameList = Item(pmReport_Game, "mReport_GameList", QStringLiteral("打印运动员报名表"));
    mReport_StartList = Item(pmReport_Game, "mReport_StartList", QStringLiteral("打印单项秩序单"));
    mReport_StaffList = Item(pmReport_Game, "mReport_StaffList", QStringLiteral("打印工作人员报名表"));
    mReport_Delegation = Item(pmReport_Game, "mReport_Delegation", QStringLiteral("打印团部人员报名表"));
    mReport_GameTotal = Item(pmReport_Game, "mReport_GameTotal", QStringLiteral("打印赛事报名统计表"));
    // Numbers the report items by position: mReport_GameList gets 1, mReport_GameTotal 5. An item
    // inserted in the middle shifts the numbers after it, which matters to code that reads data().
    int tag = 1;
    for (QAction *action : pmReport_Game->actions())
        action->setData(tag++);

    pmSport = Named(new QMenu(this), "pmSport");
    // Fallback caption for names without an entry in the table below. It consists of hyphens
    // alone, so Item turns it into a separator.
    const QString line49(49, u'-');
    const QHash<QString, QString> texts{{"mStaffEntryGo", "切换到队部工作人员报名"},
                                        {"mDelegationEntryGo", "切换到团部人员报名"},
                                        {"mEntrySheet", "打印单项报名上报表"},
                                        {"mGameStaff", "打印队部工作人员报名表"},
                                        {"mGameDelegationStaff", "打印团部人员报名表"},
                                        {"mEntryList", "打印单项报名秩序单"},
                                        {"mListJudges2", "打印裁判员推荐名单"},
                                        {"mSheet_EntryAthleteList", "导出本项已报名运动员汇总清单XLS"},
                                        {"mSheet_EntryList_Event", "导出本项报名汇总清单XLS(单位姓名项目竖排)"},
                                        {"mSheet_EntryList_Event1", "导出本项报名汇总清单XLS(项目单位姓名竖排)"},
                                        {"mSheet_EntryList_Event2", "导出本项报名汇总清单XLS(比赛项目横排)"},
                                        {"mSheet_EntryList_Delegation", "导出所有项目参赛运动员汇总名单(申报单位汇总)"},
                                        {"mSheet_EntryList_Local", "导出所有项目参赛运动员汇总名单(仅本地户籍)"},
                                        {"mSheet_EntryList_NonLocal", "导出所有项目参赛运动员汇总名单(仅外地户籍)"},
                                        {"mSheet_EntryList_Double", "导出所有项目参赛运动员汇总名单(仅双计分协议计分)"},
                                        {"mSportTotal", "打印单项报名统计表"},
                                        {"mGameTotal", "打印赛事报名统计表"},
                                        {"mEntryTotalSimple", "打印赛事报名统计表（简表）"},
                                        {"mGameTotalEnd", "打印赛事截止项目统计表"},
                                        {"mGameTotalSimple", "打印赛事截止项目统计表（简表）"},
                                        {"mGameTotalStaff", "打印工作人员报名统计表"},
                                        {"mGameTotalJudge", "打印裁判指派统计表"},
                                        {"mCardInfo_Athlete", "导出本项运动员制证信息表"},
                                        {"mCardInfo_Staff", "导出本项工作人员制证信息表"},
                                        {"mCardInfo_Judge", "导出本项指派裁判员制证信息表"},
                                        {"mCardInfo_Delegation", "导出团部人员制证信息表"},
                                        {"mPhoto_Athelte", "导出本项运动员制证照片"},
                                        {"mPhoto_Staff", "导出本项工作人员制证照片"},
                                        {"mPhoto_Judge", "导出本项指派裁判员制证照片"},
                                        {"mPhoto_Delegation", "导出团部人员制证照片"},
                                        {"mListSports2", "导出处列赛参赛2站以上人员名单"}};
    // The order of the menu comes from SportMenuItemNames, since a QHash keeps none; the table
    // supplies just the captions. A name added there but missing here becomes a separator and
    // causes no error, and a caption whose name is not in that list is ignored.
    for (const QString &name : SportMenuItemNames()) {
        const QString text = texts.value(name, line49);
        // The byte array made by toLatin1 lives until the end of this statement, long enough for
        // Item to copy the name. Keeping constData() in a variable first would leave a dangling
        // pointer.
        Item(pmSport, name.toLatin1().constData(), text);
    }
    // Must follow the loop, which creates the item. The result is used without a null check, so
    // mSportTotal has to stay in SportMenuItemNames even though it is hidden.
    MenuItem(QStringLiteral("mSportTotal"))->setVisible(false);

    // mListJudges here and mListJudges2 in pmSport are separate actions. Object names should
    // differ between the menus, because both are children of the same form and a lookup by name
    // could otherwise find the wrong one.
    pmSport_Judge = Named(new QMenu(this), "pmSport_Judge");
    Item(pmSport_Judge, "mListJudges", QStringLiteral("打印本项已推荐裁判员名单"));
    // The number of hyphens has no effect: 39 here and 38 below both end as the same kind of line.
    Item(pmSport_Judge, "MenuItem2", QString(39, u'-'));
    Item(pmSport_Judge, "mListJudges_None", QStringLiteral("打印本项未推荐裁判员名单"));
    Item(pmSport_Judge, "mListJudges_Approved", QStringLiteral("打印本项已批准指派裁判员名单"));
    Item(pmSport_Judge, "mListJudges_Reg", QStringLiteral("打印本项所有注册裁判员名单"));
    Item(pmSport_Judge, "MenuItem5", QString(38, u'-'));
    Item(pmSport_Judge, "mListJudgesAll", QStringLiteral("打印全部项目已推荐裁判员汇总名单"));
    Item(pmSport_Judge, "mListJudgesAll_Approved", QStringLiteral("打印全部项目已指派裁判员汇总名单"));
    Item(pmSport_Judge, "mListJudgesAll_None", QStringLiteral("打印全部项目未推荐裁判员名单"));

    // Unlike the items of pmSport, these are kept in members, so each can be shown, hidden or
    // enabled directly without a lookup by name.
    pmEntry = Named(new QMenu(this), "pmEntry");
    mEntryNew = Item(pmEntry, "mEntryNew", QStringLiteral("新增报名（单人项目或多人项目的第一人）"));
    mEntryPair = Item(pmEntry, "mEntryPair", QStringLiteral("配对报名（多人项目的后续报名）"));
    mEntryTeam = Item(pmEntry, "mEntryTeam", QStringLiteral("个人+团体报名"));
    mEntryReserved = Item(pmEntry, "mEntryReserved", QStringLiteral("作为替补队员报名"));
    mEntryNonquota = Item(pmEntry, "mEntryNonquota", QStringLiteral("自费或预备名额报名"));
    mEntrySpecial = Item(pmEntry, "mEntrySpecial", QStringLiteral("特增名额报名"));
    mEntrySubstitute = Item(pmEntry, "mEntrySubstitute", QStringLiteral("候补名额报名"));
    mEntryNationalRank = Item(pmEntry, "mEntryNationalRank", QStringLiteral("获全国名次不占名额报名"));
    mEntryDelete = Item(pmEntry, "mEntryDelete", QStringLiteral("删除该项报名"));

    // A separate menu for choosing how a paired athlete is entered, as a main player or as a
    // reserve. Its items are members too; mEntryCancel is an ordinary action, so it closes the
    // menu when chosen like the others.
    pmPairingDo = Named(new QMenu(this), "pmPairingDo");
    mPairingEntry = Item(pmPairingDo, "mPairingEntry", QStringLiteral("作为该项的主力队员报名"));
    mPairingReserve = Item(pmPairingDo, "mPairingReserve", QStringLiteral("作为该项的替补队员报名"));
    mEntryCancel = Item(pmPairingDo, "mEntryCancel", QStringLiteral("取消操作"));
}
