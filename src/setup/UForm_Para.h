#pragma once
// The system-management window: organisation, registration and competition parameters.

#include "WorkForm.h"

class TFrmPara final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmPara(QWidget *parent = nullptr);

    // ==== organisation and school parameters ====================================================

    // 1 athlete or gun registration parameters, 2 judge registration parameters, 3 competition rules.
    void SetParaMode(int mode);
    void ShowParaMode(QObject *sender);

    int ParaMode = 0;
};
