#pragma once
// The system-management window opened by the demo organisation manager from the games page.
#include "ClosePopupCombo.h"
#include "GridButtonPanel.h"
#include "ParaLists.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"
#include "UForm_Para.h"
#include "UserDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

class ParaScreenTest : public ShellTest
{
protected:
    // Logs in as the demo organisation manager and opens the window with one of the games page's
    // buttons of one of its items ("用户及机构管理" unless told).
    TFrmPara *OpenDemoParameters(const QString &button = QStringLiteral("gbtnEnroll_Para"),
                                 const QString &itemText = QStringLiteral("用户及机构管理"))
    {
        LoadDemoRules();
        LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
        EXPECT_EQ(dm->UserFlag, 22);
        EXPECT_EQ(dm->UserPower, 9);
        main()->resize(1400, 900);
        WaitForTurn();
        TFrmGameList *games = windows->FrmGameList.get();
        int users = -1;
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == itemText)
                users = i;
        EXPECT_GE(users, 0);
        games->lstGames->setCurrentRow(users);
        QPushButton *open = games->GridButtons.value(button);
        EXPECT_TRUE(games->plGridButtons->Buttons().contains(open));
        QTest::mouseClick(open, Qt::LeftButton);
        WaitForTurn();
        return windows->FrmPara.get();
    }

    // Types as the keyboard does; characters beyond ASCII arrive as text.
    static void TypeText(QWidget *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Replaces a field's text as a user does: select all, type, then Return.
    void Retype(QLineEdit *field, const QString &text)
    {
        Focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        TypeText(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Opens a combo's list with a click and takes the item so many rows down.
    static void Choose(QComboBox *combo, int down)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        for (int i = 0; i < down; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A user's double click on a field of a scrolled panel, brought into view first.
    static void DoubleClickInView(QWidget *target, QPoint at)
    {
        for (QWidget *w = target->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                scroll->ensureWidgetVisible(target);
                break;
            }
        QCoreApplication::processEvents();
        UserDoubleClick(target, at);
    }

    QString Messages() const { return dialogs->messages.join('|'); }
};
