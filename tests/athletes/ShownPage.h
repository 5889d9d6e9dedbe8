#pragma once
// A work page shown as a window of its own and made active, so that real mouse and key events
// reach its widgets and the focus moves as it does for a user.
#include "WorkForm.h"

#include <QTest>

inline bool ShowAsWindow(TWorkForm *form, QSize size = QSize(1400, 900))
{
    // The form deletes its page itself, wherever the page hangs.
    form->LayoutForm->setParent(nullptr);
    form->LayoutForm->resize(size);
    form->LayoutForm->show();
    form->LayoutForm->activateWindow();
    return QTest::qWaitForWindowActive(form->LayoutForm);
}
