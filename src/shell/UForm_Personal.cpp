#include "UForm_Personal.h"

TFrmPersonal::TFrmPersonal(QWidget *parent)
    : TWorkForm(QStringLiteral("用户个人中心"), parent)
{
    setWindowTitle(QStringLiteral("个人中心"));
}

void TFrmPersonal::ShowPersonalCentre(QObject *)
{
    NoteActivation(QStringLiteral("ShowPersonalCentre"));
}
