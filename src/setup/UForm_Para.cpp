#include "UForm_Para.h"

TFrmPara::TFrmPara(QWidget *parent)
    : TWorkForm(QStringLiteral("系统管理"), parent)
{}

void TFrmPara::SetParaMode(int mode)
{
    ParaMode = mode;
}

void TFrmPara::ShowParaMode(QObject *)
{
    NoteActivation(QStringLiteral("ShowParaMode %1").arg(ParaMode));
}
