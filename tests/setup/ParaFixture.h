#pragma once
// The system-management window, shown, over a data module that talks to the service stand-in.

#include "ClosePopupCombo.h"
#include "DateEdit.h"
#include "GridButtonPanel.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ParaLists.h"
#include "ShownPageFixture.h"
#include "UForm_Para.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

class ParaTest : public ShownPageTest<TFrmPara>
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &data = MakeServedDM();
        data.UserFlag = 22;
        data.UserPower = 9;
        data.OrgFuncType = 1;
        for (const char *name : {"APP_Get_Base_SportsList", "APP_Get_SportsList_Enroll", "APP_Get_JudgeGameClass_List",
                                 "APP_Get_Org_Logo", "APP_Get_FormatDataServerTime"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        ShowPage();
    }

    // The buttons offered in the navigation column, top to bottom.
    QStringList Offered() const
    {
        QStringList names;
        for (QWidget *button : page->plGridButtons->Buttons())
            names << button->objectName();
        return names;
    }

    QString PageName() const { return page->Control_OrgInfo->currentWidget()->objectName(); }

    // Double-clicks the empty part of the navigation column.
    void DoubleClickColumn()
    {
        QWidget *column = page->plGridButtons;
        DoubleClick(column, QPoint(column->width() / 2, column->height() - 5));
    }
};
