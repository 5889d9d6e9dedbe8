#include "PanelOver.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

void ShowPanelOver(QWidget *panel, const QWidget *area)
{
    QWidget *host = panel ? panel->parentWidget() : nullptr;
    Q_ASSERT(host && area);
    if (!host || !area)
        return;
    panel->setAutoFillBackground(true);
    if (panel->layout())
        panel->layout()->activate();
    const QSize need = panel->minimumSizeHint().expandedTo(panel->minimumSize());
    QRect at(area->mapTo(host, QPoint(0, 0)), area->size().expandedTo(need));
    at.setSize(at.size().boundedTo(host->size()));
    at.moveLeft(std::clamp(at.left(), 0, host->width() - at.width()));
    at.moveTop(std::clamp(at.top(), 0, host->height() - at.height()));
    panel->setGeometry(at);
    panel->raise();
    panel->show();
}
