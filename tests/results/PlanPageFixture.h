/*
 * Creates a TFrmResult without showing it, on a data module set up with a user and organisation,
 * and loads JSON fixtures from disk. The helpers send focus events straight to widgets and read
 * back the recorded requests by name.
 */
#pragma once
// The results window against the service stand-in, for the coach-plan, import and temporary
// list tests.
#include "DataModuleFixture.h"
#include "ShownPage.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTimer>

inline Json PlanFixture(const char *name)
{
    QFile file(QStringLiteral(PLAN_FIXTURES "/") + QString::fromLatin1(name));
    Json out;
    // A non-fatal check, since the function returns a value: a missing or malformed file marks the
    // test failed by name and the test runs on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && ParseJson(file.readAll(), out)) << name;
    return out;
}

class PlanPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        m.UserFlag = 30;
        m.UserPower = 9;
        m.UserName = QStringLiteral("刘校长");
        m.GameOrgID = QStringLiteral("GO");
        m.AppDir = work.path();
        ServeFunctionPass(QStringLiteral("FP1"));
        page = std::make_unique<TFrmResult>();
    }

    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    // What a user's entering a control sends it.
    static void FocusIn(QWidget *widget)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
        // Sent directly, so no active window is needed.
        QCoreApplication::sendEvent(widget, &event);
    }

    std::vector<RecordedRequest> Calls(const char *name) const { return RequestsOf(QString::fromLatin1(name)); }

    std::unique_ptr<TFrmResult> page;
};
