#pragma once
// What the printout tests share: menu items chosen with the mouse from the menu shown, a list
// row's button clicked, and the saved files and texts checked.
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "ServiceStandIn.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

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
