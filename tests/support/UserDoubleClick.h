#pragma once
// A double click as a window system delivers it: press, release, press, release through the
// widget's window, so Qt makes the double-click event itself and popups, filters and watchers see
// every step a user's two clicks give them. A bare double-click event sent to the widget skips the
// first press and release and cannot show what they do.

#include <QTest>
#include <QWidget>
#include <QWindow>

inline void UserDoubleClick(QWidget *widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
                            Qt::KeyboardModifiers modifiers = {})
{
    Q_ASSERT(widget && widget->isVisible());
    if (pos.isNull())
        pos = widget->rect().center();
    QWidget *top = widget->window();
    QTest::mouseDClick(top->windowHandle(), button, modifiers, widget->mapTo(top, pos));
}
