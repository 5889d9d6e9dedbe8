/*
 * Joins a line edit to a calendar pop-up that is built at the first opening and reused afterwards.
 * A choice in the calendar goes through SetDate and then hides it; the event filter turns the
 * hiding into PickerClosed. pickerOpen is the state both ends share.
 */
#include "DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QStyle>

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("OpenPicker"));
    connect(open, &QAction::triggered, this, &DateEdit::OpenPicker);
}

void DateEdit::SetDate(const QDate &value)
{
    // Typing changes the text alone, so date keeps the last value set here. An invalid date
    // empties the box.
    date = value;
    setText(value.toString(QStringLiteral("yyyy-MM-dd")));
}

void DateEdit::OpenPicker()
{
    if (pickerOpen)
        return;
    if (!calendar) {
        calendar = new QCalendarWidget(this);
        calendar->setObjectName(QStringLiteral("DatePicker"));
        calendar->setWindowFlags(Qt::Popup);
        calendar->installEventFilter(this);
        const auto choose = [this](const QDate &chosen) {
            // The text must be written before the hiding, since hide() leads straight to
            // PickerClosed.
            SetDate(chosen);
            calendar->hide();
        };
        connect(calendar, &QCalendarWidget::clicked, this, choose);
        connect(calendar, &QCalendarWidget::activated, this, choose);
    }
    // The calendar opens on the date the box shows, however it came there.
    const QDate shown = QDate::fromString(text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Text that is no real date, such as 2024-02-30, falls back to the last date set, then to
    // today.
    calendar->setSelectedDate(shown.isValid() ? shown : date.isValid() ? date : QDate::currentDate());
    calendar->move(mapToGlobal(QPoint(0, height())));
    // Set before the signal, so that a slot of PickerOpened already gets the calendar from
    // OpenCalendar.
    pickerOpen = true;
    emit PickerOpened();
    calendar->show();
}

QCalendarWidget *DateEdit::OpenCalendar() const
{
    return pickerOpen ? calendar.data() : nullptr;
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A pop-up closes by a choice, by Escape or by a click elsewhere: every way hides it.
    if (watched == calendar && event->type() == QEvent::Hide && pickerOpen) {
        pickerOpen = false;
        emit PickerClosed();
    }
    return QLineEdit::eventFilter(watched, event);
}
