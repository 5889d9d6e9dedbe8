#pragma once
// A click as the window system delivers it: through the widget's window, on a window the click has
// made the active one (what the window system had on its way before it comes first).

#include "FocusAsClick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

inline void WindowClick(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *top = widget->window();
    ActivateAsClick(top);
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, at));
}

// The press alone: a question it asks may be up before its release.
inline void WindowPress(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *top = widget->window();
    ActivateAsClick(top);
    QTest::mousePress(top->windowHandle(), button, {}, widget->mapTo(top, at));
}
