#pragma once
// The wait cursor on a widget while a handler queries the service; restored on every way out.

#include <QPointer>
#include <QWidget>

class EntryWaitCursor
{
public:
    explicit EntryWaitCursor(QWidget *widget)
        : target(widget)
    {
        if (target)
            target->setCursor(Qt::WaitCursor);
    }
    ~EntryWaitCursor()
    {
        if (target)
            target->unsetCursor();
    }
    EntryWaitCursor(const EntryWaitCursor &) = delete;
    EntryWaitCursor &operator=(const EntryWaitCursor &) = delete;

private:
    QPointer<QWidget> target;
};
