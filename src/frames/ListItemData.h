#pragma once
// List items: the text is the item's text; the detail and button texts sit in their own
// roles; the named data values form one JSON object kept by value in Qt::UserRole.

#include "Json.h"

#include <QString>
#include <qnamespace.h>

class QListWidgetItem;
class QModelIndex;

inline constexpr int ListDetailRole = Qt::UserRole + 1;
inline constexpr int ListButtonRole = Qt::UserRole + 2;

void SetItemJson(QListWidgetItem *item, const Json &data);
Json ItemJson(const QListWidgetItem *item);
// The text of a named data value of a list item; "" when absent.
QString ItemValue(const QListWidgetItem *item, const QString &name);
// The same of the item a list's row stands for.
QString ItemValue(const QModelIndex &row, const QString &name);
