/*
 * Keeps a JSON object in a list item's user role and reads it back, whole or by name, from an item
 * or a model index.
 */
#include "ListItemData.h"

#include "DataModule.h"

#include <QListWidgetItem>
#include <QModelIndex>
#include <QVariant>

void SetItemJson(QListWidgetItem *item, const Json &data)
{
    if (item)
        item->setData(Qt::UserRole, QVariant::fromValue(data));
}

namespace {

// A row that was never given data holds an invalid variant, which becomes a default Json here.
Json JsonOf(const QVariant &data)
{
    return data.canConvert<Json>() ? data.value<Json>() : Json();
}

} // namespace

Json ItemJson(const QListWidgetItem *item)
{
    return item ? JsonOf(item->data(Qt::UserRole)) : Json();
}

QString ItemValue(const QListWidgetItem *item, const QString &name)
{
    return TDM::ReadObjectText(ItemJson(item), name);
}

QString ItemValue(const QModelIndex &row, const QString &name)
{
    return TDM::ReadObjectText(JsonOf(row.data(Qt::UserRole)), name);
}
