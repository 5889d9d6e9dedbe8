// A rule for every widget of the program is one event filter on the application, installed once
// however often it is asked for (the program's start and each test's application ask alike).
#pragma once

#include <QApplication>
#include <QString>

// Installs a Filter (constructed with the application as its parent) unless one named `name`
// is already there; false when there is no widget application or the filter was there.
template <class Filter>
bool InstallAppEventFilterOnce(const QString &name)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return false;
    auto *filter = new Filter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
    return true;
}
