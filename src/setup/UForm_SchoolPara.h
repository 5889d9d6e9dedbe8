#pragma once
// The sports-school parameter window.

#include "WorkForm.h"

class TFrmSchoolPara final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmSchoolPara(QWidget *parent = nullptr);

    // ==== organisation and school parameters ====================================================

    void ShowSchoolPara(QObject *sender);
};
