#pragma once
// The games window: the list of games and the to-do list, with each game's work panel.

#include "WorkForm.h"

class TFrmGameList final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmGameList(QWidget *parent = nullptr);

    // ==== competition list and work panel =======================================================

    // 0 to 5 and 11 to 13 as given; anything else is the to-do list (-1).
    void SetListCategory(int category);
    void LoadGameList(QObject *sender);
    void RefreshEnrollStatistics();

    int ListCategory = -1;
    int LoadCount = 0;
    int StatisticsRefreshCount = 0;
};
