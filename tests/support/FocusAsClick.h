#pragma once
// The focus moved as a click on the field moves it. Focus moves only within an active window (a
// closed pop-up or a busy machine can leave none active), and without the focus event the page
// never sees the user enter the field.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline void FocusAsClick(QWidget *field)
{
    if (!field->window()->isActiveWindow()) {
        field->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(field->window(), 2000));
    }
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}
