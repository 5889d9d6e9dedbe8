#include "ClosePopupCombo.h"

#include <QMetaObject>

TClosePopupCombo::TClosePopupCombo(QWidget *parent)
    : QComboBox(parent)
{
    // Qt hides the list before it makes the chosen item current; a choice reports the closing
    // once it is current, a list closed without one reports it when the events are done.
    connect(this, &QComboBox::activated, this, &TClosePopupCombo::finishClose);
}

void TClosePopupCombo::showPopup()
{
    const bool opening = !popupShown;
    popupShown = true;
    if (opening)
        emit PopupOpened();
    QComboBox::showPopup();
}

void TClosePopupCombo::hidePopup()
{
    QComboBox::hidePopup();
    if (!popupShown)
        return;
    popupShown = false;
    closePending = true;
    QMetaObject::invokeMethod(this, &TClosePopupCombo::finishClose, Qt::QueuedConnection);
}

void TClosePopupCombo::finishClose()
{
    if (!closePending)
        return;
    closePending = false;
    emit PopupClosed();
}
