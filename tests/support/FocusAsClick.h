#pragma once
// The window made active and the focus moved as a click on the field does. Focus moves only within
// an active window (a closed pop-up or a busy machine can leave none active), and without the focus
// event the page never sees the user enter the field.

#include "TimeScale.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A user's click makes its window the active one before the press arrives. What the window system
// had on its way comes first: a change of the active window still queued (a window closed or hidden
// just before leaves none active for a moment) would come after the press, and the application going
// inactive closes the menu the press opened.
inline void ActivateAsClick(QWidget *widget)
{
    QWidget *top = widget->window();
    QCoreApplication::processEvents();
    if (!top->isActiveWindow()) {
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top, vsc_test::Bound(2000)));
    }
}

inline void FocusAsClick(QWidget *field)
{
    ActivateAsClick(field);
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}
