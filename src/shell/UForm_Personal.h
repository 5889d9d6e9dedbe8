#pragma once
// The personal centre: the logged-in user's own page.

#include "WorkForm.h"

class TFrmPersonal final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmPersonal(QWidget *parent = nullptr);

    // Rebuilds the page when the session changed since it was last shown.
    void ShowPersonalCentre(QObject *sender);
};
