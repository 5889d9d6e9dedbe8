#pragma once
// A settings window shown as the main window shows it, over a data module that talks to the
// service stand-in, and the ways a user works it: focus, typing, leaving, clicking.

#include "DataModuleFixture.h"
#include "FocusAsClick.h"
#include "ListRowClicks.h"
#include "Meanwhile.h"
#include "ParaLists.h"
#include "UserDoubleClick.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

template <class Page> class ShownPageTest : public DataModuleTest
{
protected:
    // The data module over the stand-in; central reads of SQL go to the central port, which the
    // stand-in serves too, and every SQL read answers with no rows unless a test says otherwise.
    TDM &MakeServedDM()
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        TDM &data = MakeDM();
        standIn->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
        return data;
    }

    // Creates the page, shows it at 1400 x 900 in an active window and forgets what its
    // construction sent.
    void ShowPage()
    {
        ServeFunctionPass(QStringLiteral("FP1"));
        page = std::make_unique<Page>();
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

    template <class W> W *Find(const char *name) const
    {
        W *w = page->template findChild<W *>(QString::fromLatin1(name));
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
    static void Focus(QWidget *field) { FocusAsClick(field); }

    // Leaves the focused field for another, as Tab does.
    void LeaveTo(QWidget *next)
    {
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Double-clicks a widget where the user's pointer lands, scrolled into view first.
    static void DoubleClick(QWidget *target, QPoint at = {})
    {
        for (QWidget *w = target->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                scroll->ensureWidgetVisible(target);
                break;
            }
        QApplication::processEvents();
        UserDoubleClick(target, at);
        QApplication::processEvents();
    }

    // What a user does while a handler is still at work: the action runs once, from the event loop
    // the handler's call waits in, as soon as the stand-in has received a request of the interface.
    std::unique_ptr<QTimer> Meanwhile(const char *interfaceName, std::function<void()> action, bool &done)
    {
        const QString name = QString::fromLatin1(interfaceName);
        return RunOnceWhen([this, name] { return !RequestsOf(name).empty(); }, std::move(action), done);
    }

    // Clicks a check box on its box, as a user does (a wide check box's middle may be empty).
    static void ClickCheck(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    // Clicks the "删除" button of a list's row.
    static void ClickDelete(TParaList *list, int row) { EXPECT_TRUE(ClickRowButton(list->List, row)); }

    // Opens the drop-down, walks down from the first item and takes the one reached.
    static void Choose(QComboBox *combo, int down)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < down; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
    }

    QStringList Messages() const { return dialogs->messages; }

    std::unique_ptr<Page> page;
};
