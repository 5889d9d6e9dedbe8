#include "ListItemData.h"

#include "DataModule.h"

#include <QListWidgetItem>
#include <QVariant>

void SetItemJson(QListWidgetItem *item, const Json &data)
{
    if (item)
        item->setData(Qt::UserRole, QVariant::fromValue(data));
}

Json ItemJson(const QListWidgetItem *item)
{
    if (!item)
        return Json();
    const QVariant data = item->data(Qt::UserRole);
    return data.canConvert<Json>() ? data.value<Json>() : Json();
}

QString ItemValue(const QListWidgetItem *item, const QString &name)
{
    return TDM::ReadObjectText(ItemJson(item), name);
}
