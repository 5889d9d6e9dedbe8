#include "UForm_InterfaceTest.h"

TFrmInterfaceTest::TFrmInterfaceTest(QWidget *parent)
    : TWorkForm(QStringLiteral("接口测试"), parent)
{
    setWindowTitle(QStringLiteral("系统管理"));
}

void TFrmInterfaceTest::ActivateInterfaceTest()
{
    NoteActivation(QStringLiteral("ActivateInterfaceTest"));
}
