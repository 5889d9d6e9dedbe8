#include "UForm_GameList.h"

TFrmGameList::TFrmGameList(QWidget *parent)
    : TWorkForm(QStringLiteral("赛事信息"), parent)
{}

void TFrmGameList::SetListCategory(int category)
{
    const bool known = (category >= 0 && category <= 5) || (category >= 11 && category <= 13);
    ListCategory = known ? category : -1;
}

void TFrmGameList::LoadGameList(QObject *)
{
    ++LoadCount;
    NoteActivation(QStringLiteral("LoadGameList %1").arg(ListCategory));
}

void TFrmGameList::RefreshEnrollStatistics()
{
    // Without a selected item there is nothing to reload.
    ++StatisticsRefreshCount;
}
