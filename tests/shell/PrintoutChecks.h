#pragma once
// What the printout tests share: menu items chosen with the mouse from the menu shown, a list
// row's button clicked, and the saved files and texts checked.
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "ServiceStandIn.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// Chooses the item with this caption path from the pop-up menu shown, with the mouse, opening
// the submenus on the way; false (the menu closed) when it is not offered.
inline bool ChooseFromPopup(const QStringList &path)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || path.isEmpty())
        return false;
    for (QAction *action : menu->actions()) {
        if (action->text() != path.first() || !action->isVisible() || !action->isEnabled())
            continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (path.size() == 1)
            return true;
        QMenu *sub = action->menu();
        // A submenu opens a moment after the click, as on hovering.
        if (!sub || !QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
            return false;
        return ChooseFromPopup(path.mid(1));
    }
    menu->close();
    return false;
}

inline bool ChooseFromPopup(const QString &caption)
{
    return ChooseFromPopup(QStringList{caption});
}

inline QString ArtefactPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    QFile::remove(path);
    return path;
}

inline void ExpectTexts(const QString &text, const QStringList &expected)
{
    for (const QString &e : expected)
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

inline void ExpectAllAnswered(const ServiceStandIn &server)
{
    QStringList unanswered;
    for (const RecordedRequest &request : server.UnansweredRequests())
        unanswered << DescribeRequest(request);
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(u'\n').toStdString();
}
