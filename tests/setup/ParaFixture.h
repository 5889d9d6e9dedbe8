#pragma once
// The system-management window, shown, over a data module that talks to the service stand-in.

#include "ClosePopupCombo.h"
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "GridButtonPanel.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ParaLists.h"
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

class ParaTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // Central reads of SQL go to the central port; the stand-in serves both.
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        TDM &data = MakeDM();
        data.UserFlag = 22;
        data.UserPower = 9;
        data.OrgFuncType = 1;
        // Every read answers with no rows unless a test says otherwise.
        standIn->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
        for (const char *name : {"APP_Get_Base_SportsList", "APP_Get_SportsList_Enroll", "APP_Get_JudgeGameClass_List",
                                 "APP_Get_Org_Logo", "APP_Get_FormatDataServerTime"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        ServeFunctionPass(QStringLiteral("FP1"));
        page = std::make_unique<TFrmPara>();
        page->resize(1400, 900);
        page->LayoutForm->setGeometry(0, 0, 1400, 900);
        page->LayoutForm->show();
        page->show();
        page->activateWindow();
        QApplication::processEvents();
        standIn->ClearRequests();
    }

    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    void Serve(const char *interfaceName, Json rows)
    {
        standIn->On(QString::fromLatin1(interfaceName), StandInReply::Rows(std::move(rows)));
    }

    void ServeSql(const char *pattern, Json rows)
    {
        standIn->OnSql(QString::fromLatin1(pattern), StandInReply::Rows(std::move(rows)));
    }

    // The interfaces the stand-in received, SQL shown by its table, in order; the function-pass
    // reads left out.
    QStringList Sent() const
    {
        QStringList names;
        for (const auto &r : standIn->Requests()) {
            if (r.interfaceName == QLatin1String("APP_Open_Sql")) {
                if (r.sql.contains(QLatin1String("from  Info_Staff")))
                    continue;
                static const QRegularExpression table(QStringLiteral("from\\s+(\\w+)"));
                names << QStringLiteral("sql:") + table.match(r.sql).captured(1);
            } else {
                names << r.interfaceName;
            }
        }
        return names;
    }

    // The SQL texts sent, the function-pass reads left out.
    QStringList SqlSent() const
    {
        QStringList texts;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName == QLatin1String("APP_Open_Sql") && !r.sql.contains(QLatin1String("from  Info_Staff")))
                texts << r.sql;
        return texts;
    }

    static QString UrlPartOf(const RecordedRequest &r) { return r.suffixParts.mid(2).join(QLatin1Char('/')); }

    // The buttons offered in the navigation column, top to bottom.
    QStringList Offered() const
    {
        QStringList names;
        for (QWidget *button : page->plGridButtons->Buttons())
            names << button->objectName();
        return names;
    }

    QString PageName() const { return page->Control_OrgInfo->currentWidget()->objectName(); }

    template <class W> W *Find(const char *name) const
    {
        W *w = page->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types as the keyboard does; characters beyond ASCII come as the text of a key, as an input
    // method's commit would.
    static void TypeText(QWidget *field, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Moves the focus as a click on the field would.
    void Focus(QWidget *field)
    {
        // A closed pop-up can leave no window active; focus moves only within an active one.
        if (!field->window()->isActiveWindow()) {
            field->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(field->window(), 2000));
        }
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Leaves the focused field for another, as Tab does.
    void LeaveTo(QWidget *next)
    {
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Clicks a check box on its box, as a user does (a wide check box's middle may be empty).
    static void ClickCheck(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    // Double-clicks the empty part of the navigation column.
    void DoubleClickColumn()
    {
        QWidget *column = page->plGridButtons;
        QTest::mouseDClick(column, Qt::LeftButton, {}, QPoint(column->width() / 2, column->height() - 5));
    }

    QStringList Messages() const { return dialogs->messages; }

    std::unique_ptr<TFrmPara> page;
};
