// "统计查询" on the athlete page: the school library's athlete query, through the main window's
// school table, loaded when it is not yet.
#include "DataModuleFixture.h"
#include "QuietFormHost.h"
#include "UForm_Athlete.h"
#include "reports/AthleteReports.h"

#include <QPushButton>
#include <QTest>

namespace {

// A function-local static gives the callbacks and the tests one shared log, so the callbacks need
// no object to write to. It outlives a single test, which is why SetUp() and the steps below clear
// it before they count calls.
QStringList &SchoolCalls()
{
    static QStringList calls;
    return calls;
}

QString Arg(U16 text)
{
    // A null pointer prints as <null> and not as an empty text, because the form is expected to
    // pass a null for an empty school ID.
    return text ? QString::fromUtf16(text) : QStringLiteral("<null>");
}

// A main window whose school library loads when asked, if it is there at all.
class SchoolHost final : public QuietFormHost
{
public:
    SchoolHost()
    {
        school.SetOrgServer = [](U16 host, int32_t port) {
            SchoolCalls() << QStringLiteral("SetOrgServer(%1,%2)").arg(Arg(host)).arg(port);
        };
        school.SetUserID = [](U16 org, U16 user, U16 staff, U16 schoolID, U16 schoolName) {
            SchoolCalls() << QStringLiteral("SetUserID(%1,%2,%3,%4,%5)")
                                 .arg(Arg(org), Arg(user), Arg(staff), Arg(schoolID), Arg(schoolName));
        };
        school.SetTitle = [](U16 title) { SchoolCalls() << QStringLiteral("SetTitle(%1)").arg(Arg(title)); };
        school.GoAthleteQuery = [] { SchoolCalls() << QStringLiteral("GoAthleteQuery"); };
    }

    SchoolModuleApi *SchoolModule() override { return loaded ? &school : nullptr; }
    void LoadSchoolModule() override
    {
        SchoolCalls() << QStringLiteral("LoadSchoolModule");
        // The request is logged before this line, so an attempt shows in the log even when present
        // is false and SchoolModule() goes on returning null.
        loaded = present;
    }

    SchoolModuleApi school;
    bool present = true, loaded = false;
};

} // namespace

class AthleteSchoolQueryTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.UserID = QStringLiteral("U1");
        d.StaffID = QStringLiteral("S1");
        form = std::make_unique<TFrmAthlete>();
        form->SchoolID = QStringLiteral("X1");
        form->SchoolName = QStringLiteral("演示体校");
        // Cleared after the form is built, so a test starts from an empty log whatever the
        // construction called.
        SchoolCalls().clear();
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    SchoolHost host;
    std::unique_ptr<TFrmAthlete> form;
};

TEST_F(AthleteSchoolQueryTest, OpensTheSchoolLibrarysAthleteQuery)
{
    // The server part is built from the data module's own values, so the check does not depend on
    // which host and port the fixture set.
    const QString server = QStringLiteral("SetOrgServer(%1,%2)").arg(DM()->ServerHost).arg(DM()->ServerPort);
    const QStringList calls = {server, QStringLiteral("SetUserID(100,U1,S1,X1,演示体校)"),
                               QStringLiteral("SetTitle(演示体校--综合管理系统--运动员分类统计查询)"),
                               QStringLiteral("GoAthleteQuery")};
    QTest::mouseClick(form->btnQueryTotal, Qt::LeftButton);
    EXPECT_EQ(SchoolCalls(), QStringList{QStringLiteral("LoadSchoolModule")} + calls);
    // Loaded already: not again. An empty school goes as a null text.
    SchoolCalls().clear();
    form->SchoolID.clear();
    form->Reports()->btnQueryTotalClick();
    // Entry 1 follows SetOrgServer. value() gives an empty string for a missing entry, so a short
    // log fails here without an out-of-range access.
    EXPECT_EQ(SchoolCalls().value(1), QStringLiteral("SetUserID(100,U1,S1,<null>,演示体校)"));
    EXPECT_EQ(SchoolCalls().size(), 4);

    // No library to load: nothing, and nothing said.
    host.loaded = false;
    // Both flags must fall: loaded makes SchoolModule() return null, and present keeps
    // LoadSchoolModule() from changing that.
    host.present = false;
    SchoolCalls().clear();
    form->Reports()->btnQueryTotalClick();
    EXPECT_EQ(SchoolCalls(), QStringList{QStringLiteral("LoadSchoolModule")});
    EXPECT_TRUE(dialogs->messages.isEmpty());
}
