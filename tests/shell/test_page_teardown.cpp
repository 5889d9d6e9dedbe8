// Every work page the program builds, taken down while one of its watched fields has the focus:
// the field loses the focus as it dies, yet no watcher, hook or handler of the page runs and
// nothing is sent for it.
#include "EventWatcher.h"
#include "ShellFixture.h"
#include "UserDoubleClick.h"

#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

bool Usable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) &&
           !widget->rect().isEmpty();
}

// A text field of the page the user can click into: one the page watches when it shows one, else
// the first shown. (A drop-down would open its list on the click and take the focus into it.)
QWidget *WatchedField(QWidget *page)
{
    QWidget *fallback = nullptr;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!Usable(widget) || !(qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)))
            continue;
        const QObjectList parts = widget->children();
        if (std::any_of(parts.begin(), parts.end(), [](QObject *part) { return dynamic_cast<FocusWatcher *>(part); }))
            return widget;
        if (!fallback)
            fallback = widget;
    }
    return fallback;
}

struct PageCase
{
    const char *name;
    std::function<TWorkForm *()> form;
    std::function<void()> takeDown;
    std::function<void()> open;
    std::function<QWidget *()> field; // null: a field the page shows
    QString typed;                    // typed into the field before the page goes
};

template <class Form>
PageCase Page(const char *name, std::unique_ptr<Form> &form, std::function<void()> open,
              std::function<QWidget *()> field = nullptr, const QString &typed = QString())
{
    return {name,
            [&form]() -> TWorkForm * { return form.get(); },
            [&form] { form.reset(); },
            std::move(open),
            std::move(field),
            typed};
}

} // namespace

class PageTeardownTest : public ShellTest
{
protected:
    // Opens the page through the main window, clicks into its field as a user does, watches the
    // field as the pages do, and deletes the page.
    void TakeDownWithAFocusedField(const PageCase &c)
    {
        SCOPED_TRACE(c.name);
        c.open();
        WaitForTurn();
        TWorkForm *form = c.form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->LayoutForm->isVisible());
        ASSERT_EQ(main()->CurrentPage, form->LayoutForm);
        QWidget *field = c.field ? c.field() : WatchedField(form->LayoutForm);
        ASSERT_NE(field, nullptr);
        int exitsSeen = 0;
        new FocusWatcher(field, nullptr, [&exitsSeen] { ++exitsSeen; });
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main(), 2000));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
        if (!c.typed.isEmpty()) {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, c.typed);
        }
        standIn->ClearRequests();

        c.takeDown();

        EXPECT_EQ(exitsSeen, 0) << "a watcher ran while the page went";
        EXPECT_TRUE(standIn->Requests().empty()) << DescribeRequest(standIn->Requests().front()).toStdString();
        EXPECT_EQ(main()->CurrentPage, nullptr);
    }
};

TEST_F(PageTeardownTest, EveryPageTakenDownWithAFocusedFieldRunsNothing)
{
    dm->InterfaceTestMode = true;
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TProgramWindows &w = *windows;
    // In the program's own order of freeing: the last created goes first. The sports school's
    // window is its own user's, below.
    const PageCase cases[] = {
        // The developer's page: a double click on the menu's shadow, with the menu shown.
        Page("interface test", w.FrmInterfaceTest,
             [this, &w] {
                 QTest::mouseClick(w.FrmGameList->RectBtClose, Qt::LeftButton);
                 WaitForTurn();
                 UserDoubleClick(main()->EllipseShadowMenu);
             }),
        Page("results", w.FrmResult, [this] { main()->OpenResultControlPage(); }),
        Page("personal centre", w.FrmPersonal, [this] { QTest::mouseClick(main()->btnPersonal, Qt::LeftButton); }),
        Page("staff", w.FrmStaff, [this] { main()->OpenStaffPage(); }),
        Page("parameters", w.FrmPara, [this] { main()->OpenRegistrationParaPage(); }),
        Page("entries", w.FrmEntry, [this] { main()->OpenEntryPage(); }),
        Page("athletes", w.FrmAthlete, [this] { main()->OpenAthletePage(); }),
        Page("games", w.FrmGameList, [this] { main()->ShowToDoListPage(); }),
    };
    for (const PageCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeDownWithAFocusedField(c));
}

// The sports school's details write a field when it is left changed: the window taken down with
// such a field focused writes nothing and runs nothing of the window.
TEST_F(PageTeardownTest, SportsSchoolTakenDownWithAChangedDetailWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000030"), 30));
    TProgramWindows &w = *windows;
    ASSERT_NO_FATAL_FAILURE(TakeDownWithAFocusedField(Page(
        "sports school", w.FrmSchoolPara,
        [this, &w] {
            QTest::mouseClick(main()->CornerBtMenu6, Qt::LeftButton);
            WaitForTurn();
            QTest::mouseClick(w.FrmSchoolPara->btnSchoolPara6, Qt::LeftButton);
        },
        [&w] { return w.FrmSchoolPara->DetailEdit(QStringLiteral("edtSchool_Teachers")); }, QStringLiteral("0"))));
}
