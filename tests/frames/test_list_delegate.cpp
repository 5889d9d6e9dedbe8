// The shared list look: columns at tab stops, the detail line in its colour, the check glyph,
// the row button with its menu point, and which row a click, a menu or a key chooses.
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "UserDoubleClick.h"
#include "WholeRows.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct ListFixture
{
    ListFixture()
    {
        list.resize(420, 200);
        look->SetTabStop(100);
    }

    QListWidgetItem *add(const QString &text, const QString &detail)
    {
        auto *item = new QListWidgetItem(text, &list);
        item->setData(ListDetailRole, detail);
        return item;
    }

    QStyleOptionViewItem optionFor(QListWidgetItem *item)
    {
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        option.rect = list.visualItemRect(item);
        option.font = list.font();
        option.widget = &list;
        return option;
    }

    QImage shot()
    {
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
        return list.viewport()->grab().toImage();
    }

    QListWidget list;
    ListItemDelegate *look = new ListItemDelegate(&list);
};

// Whether the area holds ink of the detail colour (dark blue, softened by anti-aliasing).
bool hasDarkBlueInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - std::max(c.red(), c.green()) > 50)
                return true;
        }
    return false;
}

// Whether anything but the row's background was drawn in the area.
bool hasInk(const QImage &image, const QRect &area)
{
    const QRgb background = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

} // namespace

// Columns start at tab stops, as tab characters place them; an empty column keeps its stop.
TEST(ListItemDelegateTest, ColumnsStartAtTabStops)
{
    ListFixture f;
    const QFontMetrics metrics(f.list.font());
    EXPECT_EQ(f.look->ColumnStarts(QStringLiteral("张三\t主教练"), metrics, 10), (QList<int>{10, 110}));
    EXPECT_EQ(f.look->ColumnStarts(QStringLiteral("张三\t\t新添加"), metrics, 10), (QList<int>{10, 110, 210}));
    EXPECT_EQ(f.look->ColumnStarts(QStringLiteral("\t加牌:2.0"), metrics, 0), (QList<int>{0, 100}));
    // A column wider than a stop pushes the next one to the stop after it.
    const QString wide(12, QChar(0x4E2D));
    const int end = metrics.horizontalAdvance(wide);
    EXPECT_EQ(f.look->ColumnStarts(wide + QStringLiteral("\tx"), metrics, 0).at(1), (end / 100 + 1) * 100);
}

// Drawn offscreen: text and detail columns, the detail colour, the check glyph and the button;
// a row with an empty caption and a row that cannot be selected get no button.
TEST(ListItemDelegateTest, DrawsColumnsGlyphAndButton)
{
    ListFixture f;
    f.look->SetCheckVisible(true);
    f.look->SetButtonVisible(true);
    QListWidgetItem *first = f.add(QStringLiteral("张三\t主教练\t【在教】"), QStringLiteral("演示一中\t游泳"));
    first->setData(Qt::CheckStateRole, Qt::Checked);
    QListWidgetItem *second = f.add(QStringLiteral("李四\t\t新添加"), QStringLiteral("演示二中\t田径"));
    second->setData(ListButtonRole, QStringLiteral("删除"));
    QListWidgetItem *bare = f.add(QStringLiteral("王五"), QString());
    bare->setData(ListButtonRole, QString());
    QListWidgetItem *failure = f.add(QStringLiteral("读取失败"), QString());
    failure->setFlags(Qt::ItemIsEnabled);
    f.list.setCurrentItem(second);

    const QImage image = f.shot();
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    EXPECT_TRUE(image.save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("list-delegate.png"))));

    EXPECT_EQ(f.look->ButtonCaption(f.list.indexFromItem(first)), QStringLiteral("操作"));
    EXPECT_EQ(f.look->ButtonCaption(f.list.indexFromItem(second)), QStringLiteral("删除"));
    EXPECT_EQ(f.look->ButtonCaption(f.list.indexFromItem(bare)), QString());
    EXPECT_EQ(f.look->ButtonCaption(f.list.indexFromItem(failure)), QString());

    const QStyleOptionViewItem option = f.optionFor(first);
    const QRect text = f.look->TextRect(option, f.list.indexFromItem(first));
    const QRect button = f.look->ButtonRect(option, f.list.indexFromItem(first));
    const QRect check = f.look->CheckRect(option);
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(button.width(), 40);
    EXPECT_EQ(button.right(), option.rect.right() - 2);
    EXPECT_EQ(check.width(), ListItemDelegate::CheckGlyphWidth);
    EXPECT_GT(text.left(), check.right());
    EXPECT_LT(text.right(), button.left());
    EXPECT_TRUE(hasInk(image, check));
    EXPECT_TRUE(hasInk(image, button.adjusted(2, 2, -2, -2)));

    // Ink in each column of the text line and of the detail line, none between them.
    const int top = option.rect.top();
    const int mid = option.rect.center().y();
    const int x0 = text.left();
    EXPECT_TRUE(hasInk(image, QRect(x0, top + 2, 40, mid - top - 2)));
    EXPECT_FALSE(hasInk(image, QRect(x0 + 60, top + 2, 36, mid - top - 2)));
    EXPECT_TRUE(hasInk(image, QRect(x0 + 100, top + 2, 40, mid - top - 2)));
    EXPECT_TRUE(hasInk(image, QRect(x0 + 200, top + 2, 40, mid - top - 2)));
    EXPECT_TRUE(hasDarkBlueInk(image, QRect(x0, mid, 40, option.rect.bottom() - mid)));
    EXPECT_TRUE(hasDarkBlueInk(image, QRect(x0 + 100, mid, 40, option.rect.bottom() - mid)));
    EXPECT_FALSE(hasDarkBlueInk(image, QRect(x0, top + 2, 40, mid - top - 2))); // the text line is not blue

    // The caption-less and the failure rows have nothing where a button would be.
    for (QListWidgetItem *item : {bare, failure}) {
        const QStyleOptionViewItem other = f.optionFor(item);
        EXPECT_TRUE(f.look->ButtonRect(other, f.list.indexFromItem(item)).isNull());
        EXPECT_FALSE(hasInk(image, button.translated(0, other.rect.top() - option.rect.top())))
            << item->text().toStdString();
    }
}

// A click on the button selects its row and gives the row and a point 10 below the pointer;
// a click on the glyph toggles the check without selecting; a click elsewhere is an item click.
TEST(ListItemDelegateTest, ButtonAndGlyphClicks)
{
    ListFixture f;
    f.look->SetCheckVisible(true);
    f.look->SetButtonVisible(true);
    f.add(QStringLiteral("张三"), QStringLiteral("演示一中"));
    QListWidgetItem *second = f.add(QStringLiteral("李四"), QStringLiteral("演示二中"));
    f.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));
    f.list.setCurrentRow(0);

    QSignalSpy buttons(f.look, &ListItemDelegate::ButtonClicked);
    QSignalSpy itemClicks(&f.list, &QListWidget::itemClicked);
    const QStyleOptionViewItem option = f.optionFor(second);
    const QModelIndex index = f.list.indexFromItem(second);
    const QPoint onButton = f.look->ButtonRect(option, index).center();
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, onButton);
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(buttons[0][1].toPoint(), f.list.viewport()->mapToGlobal(onButton) + QPoint(0, 10));
    EXPECT_EQ(f.list.currentRow(), 1);
    EXPECT_EQ(itemClicks.size(), 1); // the row is chosen as a click on its text chooses it

    // The glyph of the first row: checked, then unchecked; the selection stays on row 2.
    const QStyleOptionViewItem firstOption = f.optionFor(f.list.item(0));
    const QPoint onCheck = f.look->CheckRect(firstOption).center();
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, onCheck);
    EXPECT_EQ(f.list.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.list.currentRow(), 1);
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, onCheck);
    EXPECT_EQ(f.list.item(0)->checkState(), Qt::Unchecked);

    // The text of a row is an ordinary click; no button signal.
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {},
                      f.look->TextRect(firstOption, f.list.indexFromItem(f.list.item(0))).center());
    EXPECT_EQ(itemClicks.size(), 2);
    EXPECT_EQ(f.list.currentRow(), 0);
    EXPECT_EQ(buttons.size(), 1);

    // Without the glyph, a press there is a plain click; a hidden button gives no signal.
    f.look->SetCheckVisible(false);
    f.look->SetButtonVisible(false);
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(f.list.currentRow(), 1);
}

// A row's button chooses its row as a click on its text does, before the button's signal: the
// view reports the click first. A right click on another row opens the list's menu for it without
// choosing it: the row is chosen only when an item is picked, just before the item acts, and a menu
// closed unchosen (Esc, a click away) leaves the chosen row and runs nothing. A click away from the
// rows changes nothing. A row the page puts back (it refuses to leave the record shown) gets no
// command, and while the page says it holds its record a right click refuses at once, with no menu.
// Clicks and keys go through the window, as a user's do.
TEST(ListItemDelegateTest, ButtonChoosesItsRowAndAMenuOnlyWhenAnItemIsPicked)
{
    ListFixture f;
    f.look->SetButtonVisible(true);
    for (const char *name : {"张三", "李四", "王五"})
        f.add(QString::fromUtf8(name), QStringLiteral("演示一中"));
    f.list.resize(420, 400); // room below the last row
    f.list.setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu menu;
    QAction *print = menu.addAction(QStringLiteral("打印"));
    menu.addAction(QStringLiteral("导出"));
    f.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));

    QStringList seen;
    int refusedRow = -1;
    int refusedByLook = -1;
    QObject::connect(&f.list, &QListWidget::itemClicked, [&](QListWidgetItem *item) {
        const int row = f.list.row(item);
        seen << QStringLiteral("click %1").arg(row);
        if (row == refusedRow)
            f.list.setCurrentRow(0); // as a page with unsaved entries puts its record back
        if (row == refusedByLook)
            f.look->RefuseRow();
    });
    QObject::connect(f.look, &ListItemDelegate::ButtonClicked, [&](const QModelIndex &index) {
        seen << QStringLiteral("button %1 current %2").arg(index.row()).arg(f.list.currentRow());
    });
    QObject::connect(&f.list, &QWidget::customContextMenuRequested, [&](const QPoint &at) {
        const QListWidgetItem *item = f.list.itemAt(at);
        seen << QStringLiteral("menu %1 current %2").arg(item ? f.list.row(item) : -1).arg(f.list.currentRow());
        if (item)
            menu.popup(f.list.viewport()->mapToGlobal(at));
    });
    QObject::connect(print, &QAction::triggered,
                     [&] { seen << QStringLiteral("print current %1").arg(f.list.currentRow()); });

    const auto pick = [&] {
        ASSERT_TRUE(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(print).center());
    };
    const auto escape = [&] {
        ASSERT_TRUE(menu.isVisible());
        QTest::keyClick(&menu, Qt::Key_Escape);
    };
    const auto pickByKey = [&] {
        ASSERT_TRUE(menu.isVisible());
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    };
    const QPoint belowLastRow = f.list.visualItemRect(f.list.item(2)).bottomLeft() + QPoint(30, 40);
    const auto clickBeside = [&] {
        ASSERT_TRUE(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(menu.width() + 40, menu.height() + 40));
        menu.close();
    };
    struct Case
    {
        const char *what;
        int rightClicked; // the row right-clicked first, if any
        std::function<void()> act;
        QStringList expected;
        int currentAfter;
    };
    const Case cases[] = {
        {"row 2's button",
         -1,
         [&] { ASSERT_TRUE(UserClickRowButton(&f.list, 2)); },
         {QStringLiteral("click 2"), QStringLiteral("button 2 current 2")},
         2},
        {"a right click on row 1, then Esc", 1, escape, {QStringLiteral("menu 1 current 0")}, 0},
        {"a right click on row 1, then a click beside the menu",
         1,
         clickBeside,
         {QStringLiteral("menu 1 current 0")},
         0},
        {"a right click on row 1, then 打印 picked",
         1,
         pick,
         {QStringLiteral("menu 1 current 0"), QStringLiteral("click 1"), QStringLiteral("print current 1")},
         1},
        {"a right click on row 2, then 打印 taken with the keys",
         2,
         pickByKey,
         {QStringLiteral("menu 2 current 0"), QStringLiteral("click 2"), QStringLiteral("print current 2")},
         2},
        {"a right click on the chosen row, then 打印 picked",
         0,
         pick,
         {QStringLiteral("menu 0 current 0"), QStringLiteral("print current 0")},
         0},
        {"a right click below the last row",
         -1,
         [&] { UserClickAt(&f.list, belowLastRow, Qt::RightButton); },
         {QStringLiteral("menu -1 current 0")},
         0},
        {"a click below the last row", -1, [&] { UserClickAt(&f.list, belowLastRow); }, {}, 0},
        {"a double click below the last row", -1, [&] { UserDoubleClick(f.list.viewport(), belowLastRow); }, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserClickRow(&f.list, 0);
        seen.clear();
        if (c.rightClicked >= 0)
            UserClickRow(&f.list, c.rightClicked, Qt::RightButton);
        // The row a menu is open for is marked, not chosen, until an item is picked.
        const auto mark = [&f] { return f.list.viewport()->findChild<QWidget *>(QStringLiteral("menuRowMark")); };
        if (c.rightClicked > 0) {
            ASSERT_NE(mark(), nullptr);
            EXPECT_TRUE(mark()->isVisible());
            EXPECT_TRUE(mark()->geometry().contains(RowTextPoint(&f.list, c.rightClicked)));
        }
        c.act();
        EXPECT_EQ(mark(), nullptr);
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(menu.isVisible());
        EXPECT_EQ(f.list.currentRow(), c.currentAfter);
        EXPECT_TRUE(f.list.item(c.currentAfter)->isSelected());
    }

    // The page refuses row 1 when the pick chooses it: the item does not act.
    UserClickRow(&f.list, 0);
    refusedRow = 1;
    seen.clear();
    ASSERT_TRUE(UserClickRowButton(&f.list, 1));
    UserClickRow(&f.list, 1, Qt::RightButton);
    pick();
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("click 1"), QStringLiteral("menu 1 current 0"), QStringLiteral("click 1")}));
    EXPECT_EQ(f.list.currentRow(), 0);

    // The page refuses row 2 through the look while it holds row 1's record: the row shown before
    // stays chosen; neither the button, a right click nor a double click acts on row 2, and the
    // right click opens no menu.
    refusedRow = -1;
    refusedByLook = 2;
    bool holding = false;
    f.look->RefuseRowsWhile([&] { return holding; });
    UserClickRow(&f.list, 1);
    holding = true;
    seen.clear();
    ASSERT_TRUE(UserClickRowButton(&f.list, 2));
    UserClickRow(&f.list, 2, Qt::RightButton);
    EXPECT_FALSE(menu.isVisible());
    UserDoubleClick(f.list.viewport(), RowTextPoint(&f.list, 2));
    // The double click is two clicks, each refused, and no double click.
    EXPECT_EQ(seen, QStringList(4, QStringLiteral("click 2")));
    EXPECT_EQ(f.list.currentRow(), 1);
    EXPECT_TRUE(f.list.item(1)->isSelected());

    // A list with no menu of its own: a right click, on a row or below them, changes nothing.
    refusedByLook = -1;
    holding = false;
    f.list.setContextMenuPolicy(Qt::DefaultContextMenu);
    seen.clear();
    UserClickRow(&f.list, 2, Qt::RightButton);
    UserClickAt(&f.list, belowLastRow, Qt::RightButton);
    EXPECT_TRUE(seen.isEmpty()) << seen.join(u'|').toStdString();
    EXPECT_EQ(f.list.currentRow(), 1);
    EXPECT_TRUE(f.list.item(1)->isSelected());
}

// A page that answers the change of row itself (the row's press or an arrow key) and refuses it:
// the highlight goes back to the row it left and stays there after the press ends. With the keys
// choosing rows, an arrow key chooses the row it lands on as a click does.
TEST(ListItemDelegateTest, RowsRefusedOnTheirChangeAndRowsTheKeysChoose)
{
    QStringListModel model(QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    QListView view;
    view.setModel(&model);
    view.resize(420, 300);
    auto *look = new ListItemDelegate(&view);
    bool holding = false;
    bool puttingBack = false;
    int refusals = 0;
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, [&] {
        if (!holding || puttingBack)
            return;
        ++refusals;
        puttingBack = true;
        look->RefuseRow();
        puttingBack = false;
    });
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    UserClickRow(&view, 1);
    view.setFocus();
    holding = true;
    auto chosenIsRow1 = [&] {
        EXPECT_EQ(view.currentIndex().row(), 1);
        EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(1)});
    };
    UserClickRow(&view, 2);
    chosenIsRow1();
    QTest::keyClick(&view, Qt::Key_Down);
    chosenIsRow1();
    QTest::keyClick(&view, Qt::Key_Up);
    chosenIsRow1();
    EXPECT_EQ(refusals, 3);

    // Keys that choose: the row landed on is clicked, once per key; other keys click nothing.
    holding = false;
    look->SetKeysChooseRows(true);
    QSignalSpy clicks(&view, &QAbstractItemView::clicked);
    QTest::keyClick(&view, Qt::Key_Down);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<QModelIndex>().row(), 2);
    QTest::keyClick(&view, Qt::Key_Down); // the last row: nowhere to go
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 1);
    QTest::keyClick(&view, Qt::Key_Home);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][0].value<QModelIndex>().row(), 0);
}

// A page that asks its real question when the row changes (a press, an arrow key): the question is
// modal, so the release of the press or of the key is the box's, never the list's. 否 puts the
// highlight back on the row shown and it stays there; 是 takes the row.
TEST(ListItemDelegateTest, ARowRefusedByARealQuestionKeepsTheHighlightWithoutItsRelease)
{
    auto owned = std::make_unique<ModalDialogs>();
    ModalDialogs *dialogs = owned.get();
    DialogService::SetInstance(std::move(owned));
    const std::shared_ptr<void> restore(nullptr, [](void *) { DialogService::SetInstance(nullptr); });
    QStringListModel model(QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")});
    QListView view;
    view.setModel(&model);
    view.resize(420, 300);
    auto *look = new ListItemDelegate(&view);
    bool holding = false;
    QPersistentModelIndex shown;
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged,
                     [&](const QModelIndex &current, const QModelIndex &previous) {
                         if (!holding || current == shown)
                             return;
                         if (DialogService::Instance().ConfirmYesNo(QStringLiteral("是否继续？")) == DialogService::Yes)
                             shown = current;
                         else
                             look->RefuseRow(previous);
                     });
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QWindow *window = view.windowHandle();
    struct Case
    {
        const char *what;
        std::function<void()> press, release;
        int answer, chosen;
    };
    const auto pressRow2 = [&] { UserPressRow(&view, 2); };
    const auto releaseRow2 = [&] { UserReleaseRow(&view, 2); };
    const auto pressDown = [&] { QTest::keyPress(window, Qt::Key_Down); };
    const auto releaseDown = [&] { QTest::keyRelease(window, Qt::Key_Down); };
    const Case cases[] = {
        {"a press, 否", pressRow2, releaseRow2, DialogService::No, 1},
        {"an arrow key, 否", pressDown, releaseDown, DialogService::No, 1},
        {"a press, 是", pressRow2, releaseRow2, DialogService::Yes, 2},
        {"an arrow key, 是", pressDown, releaseDown, DialogService::Yes, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        holding = false;
        UserClickRow(&view, 1);
        view.setFocus();
        shown = model.index(1);
        holding = true;
        dialogs->questions.clear();
        dialogs->modalBoxes = 0;
        dialogs->answers = {c.answer};
        dialogs->meanwhile = c.release;
        c.press();
        dialogs->meanwhile = nullptr;
        ASSERT_EQ(dialogs->questions.size(), 1);
        EXPECT_EQ(dialogs->modalBoxes, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.currentIndex().row(), c.chosen);
        EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(c.chosen)});
        // The pointer moving on over the list afterwards, no button down, changes nothing.
        QTest::mouseMove(window, view.viewport()->mapTo(&view, RowTextPoint(&view, 0)));
        EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(c.chosen)});
    }
}

// Rows longer than the list: each row is as wide as the list, its button inside the list's edge
// (clicked where the user sees it), its text shortened before the button; no sideways scrolling.
// Pointing at a shortened row shows its whole text; a short row keeps no tip.
TEST(ListItemDelegateTest, LongRowsKeepTheirButtonInView)
{
    ListFixture f;
    f.look->SetCheckVisible(true);
    f.look->SetButtonVisible(true);
    const QString longName = QStringLiteral("欧阳周小军") + QString(30, QChar(0x4E2D));
    const QString longUnit = QStringLiteral("演示市第一中学体育运动学校附属训练中心") + QString(20, QChar(0x56FD));
    f.add(QStringLiteral("张三"), QStringLiteral("演示一中"));
    f.add(longName + QStringLiteral("\t男\t游泳"), longUnit + QStringLiteral("\t2010-01-01"));
    f.list.resize(300, 200);
    f.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));
    QCoreApplication::processEvents();

    EXPECT_FALSE(f.list.horizontalScrollBar()->isVisible());
    QSignalSpy buttons(f.look, &ListItemDelegate::ButtonClicked);
    for (int row = 0; row < f.list.count(); ++row) {
        SCOPED_TRACE(row);
        const QStyleOptionViewItem option = f.optionFor(f.list.item(row));
        const QModelIndex index = f.list.indexFromItem(f.list.item(row));
        const QRect button = f.look->ButtonRect(option, index);
        EXPECT_TRUE(f.list.viewport()->rect().contains(button)) << button.right() << ">" << f.list.viewport()->width();
        EXPECT_LT(f.look->TextRect(option, index).right(), button.left());
        ASSERT_TRUE(UserClickRowButton(&f.list, row));
        EXPECT_EQ(buttons.size(), row + 1);
    }
    const QImage image = f.list.viewport()->grab().toImage();
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    image.save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("list-delegate-long-rows.png")));

    const auto tipAt = [&f](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint at = f.list.visualItemRect(f.list.item(row)).topLeft() + QPoint(30, 8);
        QHelpEvent help(QEvent::ToolTip, at, f.list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(f.list.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString tip = tipAt(1);
    EXPECT_TRUE(tip.contains(longName)) << tip.toStdString();
    EXPECT_TRUE(tip.contains(longUnit)) << tip.toStdString();
    EXPECT_EQ(tipAt(0), QString());
    QToolTip::hideText();
}

// A detail line too long for its row at the tab stops stands its columns closer, and runs on in
// another line of the row rather than shorten or drop a column; a list of rows of one height keeps
// one line and says which columns it cuts.
TEST(ListItemDelegateTest, LongLinesRunOnRatherThanCutAColumn)
{
    ListFixture f;
    f.look->SetButtonVisible(true);
    const QString detail = QStringLiteral("演示市游泳运动协会\t游泳\t男  2010\t王教练\t入队:2024-09");
    QListWidgetItem *row = f.add(QStringLiteral("张小明\t\t注册待审核"), detail);
    for (const int width : {420, 260, 180}) {
        SCOPED_TRACE(width);
        f.list.resize(width, 300);
        f.list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));
        QCoreApplication::processEvents();
        const QStyleOptionViewItem option = f.optionFor(row);
        EXPECT_EQ(f.look->CutColumns(option, f.list.indexFromItem(row)), QStringList());
        EXPECT_TRUE(f.list.viewport()->rect().contains(option.rect.adjusted(0, 0, -1, 0))) << option.rect.height();
    }
    // Narrow, the row is taller than one of a line each.
    EXPECT_GT(f.list.visualItemRect(row).height(), 44);

    f.list.setUniformItemSizes(true);
    f.list.resize(180, 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.look->CutColumns(f.optionFor(row), f.list.indexFromItem(row)).isEmpty());
}

// A row lower than the lines its text runs on in (a view that gives its rows one height): the
// lines under the row's foot are said to be cut.
TEST(ListItemDelegateTest, LinesPushedBelowALowRowAreCut)
{
    ListFixture f;
    QListWidgetItem *row = f.add(QStringLiteral("张小明\t\t注册待审核"),
                                 QStringLiteral("演示市游泳运动协会\t游泳\t男  2010\t王教练\t入队:2024-09"));
    f.list.resize(180, 300);
    f.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));
    QCoreApplication::processEvents();
    QStyleOptionViewItem option = f.optionFor(row);
    ASSERT_EQ(f.look->CutColumns(option, f.list.indexFromItem(row)), QStringList());
    option.rect.setHeight(option.rect.height() / 2);
    const QStringList cut = f.look->CutColumns(option, f.list.indexFromItem(row));
    EXPECT_TRUE(cut.contains(QStringLiteral("入队:2024-09"))) << cut.join(u'|').toStdString();
}

// The width a list asks for to show its rows whole, in a list of rows of one height (where a line
// does not run on): rows that wide cut nothing, a pixel narrower the widest row is cut; a row with
// its button and glyph asks for their room too.
TEST(ListItemDelegateTest, WholeRowsWidthShowsEveryColumn)
{
    ListFixture f;
    f.list.setUniformItemSizes(true);
    f.look->SetCheckVisible(true);
    f.look->SetButtonVisible(true);
    f.add(QStringLiteral("张三"), QStringLiteral("演示一中"));
    QListWidgetItem *wide = f.add(QStringLiteral("张小明\t\t注册待审核\t320102201001011200(汉族)"),
                                  QStringLiteral("游泳\t男\t2010\t王教练\t入队:2024-09\t在训"));
    f.list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.list));
    const int need = WholeRowsWidth(&f.list, f.look);
    ASSERT_GT(need, 0);
    for (const int width : {need, need - 1}) {
        SCOPED_TRACE(width);
        QStyleOptionViewItem option = f.optionFor(wide);
        option.rect.setWidth(width);
        EXPECT_EQ(f.look->CutColumns(option, f.list.indexFromItem(wide)).isEmpty(), width == need);
    }
}
