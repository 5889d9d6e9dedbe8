#include "UForm_SchoolPara.h"

TFrmSchoolPara::TFrmSchoolPara(QWidget *parent)
    : TWorkForm(QStringLiteral("体校参数设置"), parent)
{}

void TFrmSchoolPara::ShowSchoolPara(QObject *)
{
    NoteActivation(QStringLiteral("ShowSchoolPara"));
}
