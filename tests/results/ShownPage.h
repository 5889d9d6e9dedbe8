#pragma once
// The results window's layout shown as a window of its own on one of its tabs, so a user's clicks
// and double clicks reach its widgets through the window.
#include "UForm_Result.h"

#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

inline void ShowResultPageOn(TFrmResult *page, QWidget *tab)
{
    page->TabControl1->setCurrentWidget(tab);
    page->LayoutForm->setParent(nullptr);
    page->LayoutForm->resize(1400, 900);
    page->LayoutForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm.data()));
}
