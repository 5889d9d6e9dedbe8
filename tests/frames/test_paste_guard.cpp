// A paste of a clipboard without text, in every kind of field the program has: nothing is pasted
// and the program goes on. The rule is the application's own from its creation; these tests never
// install it.
#include "DateEdit.h"
#include "Frame_StringGrid.h"
#include "Meanwhile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the desktop's clipboard hands over when nothing has been copied: data without any format.
void ClipboardWithoutFormats()
{
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}

void ClipboardWithPictureOnly()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
}

struct Field
{
    const char *kind;
    // Makes the field in the window and gives the widget the user clicks into.
    std::function<QWidget *(QWidget *window)> make;
    // The text the field shows.
    std::function<QString(QWidget *clicked)> text;
};

template <typename T> QString textOf(QWidget *widget)
{
    return static_cast<T *>(widget)->text();
}

const std::vector<Field> &Fields()
{
    static const std::vector<Field> fields = {
        {"line edit", [](QWidget *w) { return new QLineEdit(w); }, textOf<QLineEdit>},
        {"date box", [](QWidget *w) { return new DateEdit(w); }, textOf<DateEdit>},
        {"memo", [](QWidget *w) { return new QPlainTextEdit(w); },
         [](QWidget *f) { return static_cast<QPlainTextEdit *>(f)->toPlainText(); }},
        {"rich text box", [](QWidget *w) { return new QTextEdit(w); },
         [](QWidget *f) { return static_cast<QTextEdit *>(f)->toPlainText(); }},
        {"editable drop-down",
         [](QWidget *w) {
             auto *box = new QComboBox(w);
             box->setEditable(true);
             box->addItems({QStringLiteral("广东"), QStringLiteral("花泳")});
             box->setCurrentIndex(-1);
             return box;
         },
         [](QWidget *f) { return static_cast<QComboBox *>(f)->currentText(); }},
        {"date editor",
         [](QWidget *w) {
             auto *box = new QDateEdit(QDate(2026, 3, 15), w);
             box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
             return box;
         },
         [](QWidget *f) { return static_cast<QDateEdit *>(f)->text(); }},
    };
    return fields;
}

void ExpectNothingPasted(QWidget *field, const std::function<QString(QWidget *)> &text)
{
    const QString before = text(field);
    for (const auto &[clipboard, name] :
         {std::pair{&ClipboardWithoutFormats, "no format"}, std::pair{&ClipboardWithPictureOnly, "a picture"}}) {
        SCOPED_TRACE(name);
        clipboard();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(text(field), before);
    }
}

// The field alone in a shown window, clicked into and typed into (a date editor keeps its date).
QWidget *ShowAndTypeInto(const Field &f, QWidget &window)
{
    auto *column = new QVBoxLayout(&window);
    QWidget *field = f.make(&window);
    column->addWidget(field);
    window.resize(320, 160);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    if (!qobject_cast<QDateEdit *>(field))
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    return field;
}

} // namespace

TEST(PasteGuardTest, AClipboardWithoutTextPastesNothingInAnyKindOfField)
{
    for (const Field &f : Fields()) {
        SCOPED_TRACE(f.kind);
        QWidget window;
        QWidget *field = nullptr;
        ASSERT_NO_FATAL_FAILURE(field = ShowAndTypeInto(f, window));
        ExpectNothingPasted(field, f.text);

        // Text on the clipboard pastes as before.
        const QString before = f.text(field);
        QGuiApplication::clipboard()->setText(qobject_cast<QDateEdit *>(field) ? QStringLiteral("1")
                                                                               : QStringLiteral("粘贴"));
        if (auto *date = qobject_cast<QDateEdit *>(field))
            date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_NE(f.text(field), before);
    }
}

// A grid's cell being edited takes a paste as any other field does.
TEST(PasteGuardTest, AGridCellEditorTakesAClipboardWithoutTextAsAnyField)
{
    TfrmStringGrid grid;
    Json rows = Json::array({{{"no", "1"}, {"name", "张三"}}, {{"no", "2"}, {"name", "李四"}}});
    ASSERT_TRUE(grid.LoadGrid(rows, QStringLiteral("no;name"), QStringLiteral("序号;姓名"), QStringLiteral("40;80E"),
                              QString(), 24, false));
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTableView *view = grid.Grid();
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opened in the cell";
    ExpectNothingPasted(editor, textOf<QLineEdit>);
}

// A context menu opened while the clipboard held text, whose paste is chosen after the clipboard
// lost it (another program copied a picture, or quit): nothing is pasted.
TEST(PasteGuardTest, AContextMenusPasteChosenAfterTheClipboardLostItsTextPastesNothing)
{
    for (const Field &f : {Fields()[0], Fields()[2], Fields()[3]}) {
        SCOPED_TRACE(f.kind);
        QWidget window;
        QWidget *field = nullptr;
        ASSERT_NO_FATAL_FAILURE(field = ShowAndTypeInto(f, window));
        const QString before = f.text(field);
        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴"));

        bool opened = false;
        bool chosen = false;
        const auto menuShown = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; };
        const auto choosePaste = RunOnceWhen(
            menuShown,
            [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                for (QAction *action : menu->actions())
                    if (action->text().startsWith(QStringLiteral("&Paste")) ||
                        action->text().startsWith(QStringLiteral("粘贴"))) {
                        // Offered while the clipboard held text; chosen once it holds none.
                        chosen = action->isEnabled();
                        ClipboardWithoutFormats();
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    }
                // A paste that did nothing leaves the menu open.
                if (menu->isVisible())
                    menu->close();
            },
            opened);
        // A right click as the window system gives it: the window makes the menu request.
        QWidget *target =
            qobject_cast<QAbstractScrollArea *>(field) ? static_cast<QAbstractScrollArea *>(field)->viewport() : field;
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, target->mapTo(&window, target->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened && !menuShown(); }, 3000));
        EXPECT_TRUE(chosen);
        EXPECT_EQ(f.text(field), before);
    }
}
