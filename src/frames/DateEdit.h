#pragma once
// A date box that may be empty: the text as typed, a date chosen in a calendar pop-up. It says
// when its calendar opens and closes, so that pages can treat the calendar as part of the box.

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;

class DateEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);
    QDate Date() const { return date; }
    void SetDate(const QDate &value); // writes the text too, as the calendar does
    // Opens the calendar below the box, as its arrow does.
    void OpenPicker();
    // The calendar while it is open; null otherwise.
    QCalendarWidget *OpenCalendar() const;

signals:
    void PickerOpened();
    // The calendar closed; a date chosen in it is already the box's text.
    void PickerClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDate date;
    QPointer<QCalendarWidget> calendar;
    bool pickerOpen = false;
};
