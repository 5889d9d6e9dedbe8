#pragma once
// The developer's page for calling any cloud interface by hand.

#include "WorkForm.h"

class TFrmInterfaceTest final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmInterfaceTest(QWidget *parent = nullptr);

    void ActivateInterfaceTest();
};
