// The sports-school window as the demo school user opens it from the main menu: the own school's
// teams, grades and classes at once, then the test items page; its writes, and the clicks made
// while a list is extended from the athletes' records.
#include "BusyWork.h"
#include "Meanwhile.h"
#include "ParaLists.h"
#include "QueuedInput.h"
#include "ShellFixture.h"
#include "UForm_SchoolPara.h"
#include "UserDoubleClick.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

class SchoolParaScreenTest : public ShellTest
{
protected:
    // The demo school user's window, opened from the main menu.
    TFrmSchoolPara *OpenDemoSchool()
    {
        LoadDemoRules();
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        EXPECT_EQ(dm->UserFlag, 30);
        main()->resize(1400, 900);
        WaitForTurn();
        // Checks the caption first, so that a changed corner menu fails here and not later on a
        // wrong page.
        EXPECT_EQ(main()->CornerBtMenu6->text(), QStringLiteral("系统设置"));
        QTest::mouseClick(main()->CornerBtMenu6, Qt::LeftButton);
        WaitForTurn();
        // The windows keep ownership; the pointer is only borrowed for the test.
        return windows->FrmSchoolPara.get();
    }
};

TEST_F(SchoolParaScreenTest, DemoSchoolUserOpensTheOwnSchool)
{
    TFrmSchoolPara *page = OpenDemoSchool();
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara2);
    EXPECT_EQ(page->ParaSchoolID, dm->SchoolID);
    // isHidden() tells whether the button itself was hidden, where isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(page->btnSchoolPara->isHidden());
    EXPECT_GT(page->ParaList(QStringLiteral("ListTeams"))->count(), 1);
    EXPECT_GT(page->ParaList(QStringLiteral("ListClasses"))->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Lets pending layout and paint events run, so the picture shows the lists just filled.
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-teams.png"));

    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    EXPECT_GT(page->ParaList(QStringLiteral("ListQuality"))->count(), 1);
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-categories.png"));
    QTest::mouseClick(page->btnSchoolPara4, Qt::LeftButton);
    EXPECT_GT(page->ParaList(QStringLiteral("ListTrainingGroup"))->count(), 1);
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-groups.png"));

    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara5);
    EXPECT_GT(page->ParaList(QStringLiteral("ListTest"))->count(), 1);
    EXPECT_GT(page->ParaList(QStringLiteral("ListOutLine"))->count(), 0);
    EXPECT_GT(page->ParaList(QStringLiteral("ListCourse"))->count(), 1);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-tests.png"));

    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    EXPECT_FALSE(page->DetailEdit(QStringLiteral("edtSchool_Address"))->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-details.png"));
}

// The demo school's writes all succeed: an add, a delete, the lists extended from the athletes
// and a detail saved.
TEST_F(SchoolParaScreenTest, DemoSchoolUserChangesTheOwnSchool)
{
    TFrmSchoolPara *page = OpenDemoSchool();

    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    main()->activateWindow();
    // A widget gets the keyboard focus only in an active window, and the edits below depend on
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main(), 2000));
    page->edtCourse->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(page->edtCourse, QStringLiteral("English"));
    // Queued before the click, because the question comes up and is answered while the click is
    // still being handled.
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(page->btnAddCourse, Qt::LeftButton);
    EXPECT_TRUE(page->edtCourse->text().isEmpty());
    QListWidget *courses = page->ParaList(QStringLiteral("ListCourse"));
    // Measured after the add, which may have changed the list. The point 20 pixels from the row's
    // right edge is where its delete control is hit, and row 0 is the course with CourseID 91.
    const QRect row = courses->visualItemRect(courses->item(0));
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(courses->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 20, row.center().y()));

    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    dialogs->answers << DialogService::Yes;
    // Extends the list from the athletes' records after one question, then sends one
    // APP_School_Set_Para for each value, here two.
    UserDoubleClick(page->Panel14, QPoint(3, 3));

    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    QLineEdit *teachers = page->DetailEdit(QStringLiteral("edtSchool_Teachers"));
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main(), 2000));
    // Focus given with the mouse reason does not select the text, so the typed 0 follows the
    // stored 86 and the update carries 860.
    teachers->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(teachers, Qt::Key_0);
    QTest::keyClick(teachers, Qt::Key_Return);
    // The add, the delete and the extension ask once each; saving a detail asks nothing.
    EXPECT_EQ(dialogs->questions.size(), 3);
    QStringList writes;
    // Keeps only the requests that change data, in the order sent, so that the reads in between do
    // not disturb the comparison.
    for (const RecordedRequest &r : standIn->Requests())
        if (r.sql.startsWith(QLatin1String("update ")) || r.sql.startsWith(QLatin1String("delete ")))
            writes << r.sql;
        else if (r.interfaceName.startsWith(QLatin1String("APP_School_Add")) ||
                 r.interfaceName == QLatin1String("APP_School_Set_Para"))
            writes << r.interfaceName;
    EXPECT_EQ(writes, QStringList({"APP_School_Add_Course",
                                   "delete from school..Info_Course where SchoolID='SC01' and CourseID=91 ",
                                   "APP_School_Set_Para", "APP_School_Set_Para",
                                   "update school..Info_SchoolDetails set Teachers='860'  where SchoolID='SC01'"}));
    // The extract sends a call per value: its line says what went in.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已添加2项")}) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolParaScreenTest, ClicksWhileASchoolListIsExtendedFromTheAthletesAreDroppedAndTheCloseAsks)
{
    TFrmSchoolPara *page = OpenDemoSchool();
    QTest::mouseClick(page->btnSchoolPara3, Qt::LeftButton);
    const QString added = QStringLiteral("APP_School_Set_Para");
    // The delayed reply keeps the extension running long enough for the clicks to arrive in the
    // middle of it.
    standIn->On(added, StandInReply::Code(0, QStringLiteral("OK")).After(100));
    standIn->ClearRequests();

    bool tried = false, greyed = false;
    // Fires once, when the first value has been sent and its answer is still awaited.
    const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(added).empty(); },
                                       [&] {
                                           greyed = !page->btnSchoolPara6->isEnabled();
                                           // Queued, not delivered at once, so the input takes the
                                           // path of a real user's clicks through the event loop
                                           // while the work goes on.
                                           QueueDoubleClick(page->Panel14, QPoint(3, 3));
                                           QueueClick(page->btnSchoolPara6);
                                           QueueClick(page->RectBtClose);
                                       },
                                       tried);
    // Yes starts the extension, No answers the question about closing. The second double click
    // must not use up an answer.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    UserDoubleClick(page->Panel14, QPoint(3, 3));
    meanwhile->stop();
    // Gives clicks that were only put off, not dropped, time to take effect and fail the checks
    // below.
    QTest::qWait(50);

    ASSERT_TRUE(tried);
    EXPECT_TRUE(greyed);
    // One run sends two values; a second run would have sent more.
    EXPECT_EQ(RequestsOf(added).size(), 2u);
    ASSERT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
    // The details tab clicked meanwhile is not opened.
    EXPECT_TRUE(page->Panel14->isVisible());
    EXPECT_FALSE(page->DetailEdit(QStringLiteral("edtSchool_Teachers"))->isVisible());
    // The close was asked about and answered No, so the form stays open.
    EXPECT_TRUE(page->LayoutForm->isVisible());
}

// A detail whose save the service refuses: the message names the field, the field shows what the
// school's row holds again, and leaving it again sends nothing; typed again, it saves.
TEST_F(SchoolParaScreenTest, DemoRefusedDetailIsNamedAndShowsTheStoredValue)
{
    TFrmSchoolPara *page = OpenDemoSchool();
    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    QLineEdit *teachers = page->DetailEdit(QStringLiteral("edtSchool_Teachers"));
    QLineEdit *address = page->DetailEdit(QStringLiteral("edtSchool_Address"));
    const QString stored = teachers->text();
    ASSERT_FALSE(stored.isEmpty());
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main(), 2000));
    // The updates are counted later from the recorded requests, so those of opening the page are
    // removed.
    standIn->ClearRequests();
    // The service's gateway answers the first save only with its word of the moment.
    int saves = 0;
    standIn->OnSql(QStringLiteral("^update school\\.\\.Info_SchoolDetails"), [&saves](const RecordedRequest &) {
        // Only the first save is refused; a later one succeeds, which lets the same field be tried
        // again.
        return ++saves == 1 ? StandInReply::Code(-1, QStringLiteral("服务暂时不可用"))
                            : StandInReply::Code(0, QStringLiteral("OK"));
    });
    teachers->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(teachers, Qt::Key_End);
    QTest::keyClick(teachers, Qt::Key_5);
    QTest::keyClick(teachers, Qt::Key_Return);
    // The message joins the field's caption with the service's own text.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("【教职工人数】未能保存：服务暂时不可用")});
    EXPECT_EQ(teachers->text(), stored);
    // Collects the updates sent since the last ClearRequests(), so the count depends on where that
    // is called.
    const auto updates = [this] {
        QStringList sql;
        for (const RecordedRequest &r : standIn->Requests())
            if (r.sql.startsWith(QLatin1String("update ")))
                sql << r.sql;
        return sql;
    };
    teachers->setFocus(Qt::MouseFocusReason);
    // Moving the focus away finishes the edit in the first field. Its text is the stored value
    // again, so the count must stay at the one refused update.
    address->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(updates().size(), 1) << updates().join('|').toStdString();
    standIn->ClearRequests();

    dialogs->messages.clear();
    teachers->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(teachers, Qt::Key_End);
    QTest::keyClick(teachers, Qt::Key_5);
    // This time leaving the field, not Return, triggers the save, so both ways are covered.
    address->setFocus(Qt::MouseFocusReason);
    // With 86 stored, the typed 5 gives 865. Had the refused text stayed in the field, the update
    // would carry 8655.
    EXPECT_EQ(updates(), QStringList{QStringLiteral("update school..Info_SchoolDetails set Teachers='") + stored +
                                     QStringLiteral("5'  where SchoolID='SC01'")});
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
