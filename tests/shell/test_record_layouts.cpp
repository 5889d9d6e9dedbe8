// The record pages as the demo users open them, at the main window's smallest size and on a large
// screen: every caption whole, no control over another, fields wide enough for their values, the
// record shown from its top. Screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "LayoutChecks.h"

#include "StaffWidgets.h"
#include "UForm_Staff.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <cstdlib>
#include <utility>

namespace {

const QSize Sizes[] = {{1280, 760}, {1920, 1080}};

QString SizeName(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class RecordLayoutTest : public DemoAthletePageTest
{
protected:
    void Resize(const QSize &size)
    {
        main()->showNormal();
        main()->resize(size);
        WaitForTurn();
        QTest::qWait(50);
        QCoreApplication::processEvents();
    }

    // The athlete record at both sizes: checks and screenshots named after the record.
    void CheckAthleteRecord(TFrmAthlete *page, const QString &name)
    {
        for (const QSize &size : Sizes) {
            SCOPED_TRACE(SizeName(size).toStdString());
            Resize(size);
            QWidget *record = page->plInfo;
            EXPECT_EQ(page->plInfo1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(LayoutChecks::CutCaptions(record), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(record), QStringList());
            EXPECT_EQ(
                LayoutChecks::NarrowFields(record, {{page->edtIDCard_Athlete, QStringLiteral("32010219800303001X")},
                                                    {page->edtName_Athlete, QStringLiteral("欧阳周小军")},
                                                    {page->edtSchool_Athlete, QStringLiteral("演示市第一中学")},
                                                    {page->edtNationTime, QStringLiteral("2026-12-31")},
                                                    {page->edtNationTime2, QStringLiteral("2026-12-31")},
                                                    {page->edtParantTele_Athlete, QStringLiteral("13900000011")},
                                                    {page->edtSchool_Time, QStringLiteral("2026-12-31")},
                                                    {page->edtTrainingTime, QStringLiteral("2026-12-31")},
                                                    {page->edtNativePlace_Athlete, QStringLiteral("江苏南京")}}),
                QStringList());
            // Each caption on the line of its own field.
            for (const auto &[caption, field] :
                 {std::pair<QWidget *, QWidget *>{page->lbNationTime, page->edtNationTime},
                  {page->lbPolice, page->edtPolice_Athlete},
                  {page->lbNativePlace_Athlete, page->edtNativePlace_Athlete},
                  {page->lbParantTele, page->edtParantTele_Athlete},
                  {page->lbIDCard_Athlete, page->edtIDCard_Athlete}})
                if (caption->isVisibleTo(record) && field->isVisibleTo(record)) {
                    EXPECT_LE(std::abs(LayoutChecks::In(caption, record).center().y() -
                                       LayoutChecks::In(field, record).center().y()),
                              4)
                        << caption->objectName().toStdString();
                }
            SaveScreenShot(main(), name + u'-' + SizeName(size) + QStringLiteral(".png"));
        }
    }
};

// The organisation manager's to-do athletes, one shown.
TEST_F(RecordLayoutTest, AthleteRecordOfTheOrganisationManager)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("待办事项：运动员资料审核"),
                                      QStringLiteral("gbtnApproveDo"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->ListAthletes->count(), 0);
    QListWidget *list = page->ListAthletes;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    CheckAthleteRecord(page, QStringLiteral("record-athlete-22"));
}

// The sports school's athlete record, as its manager and as a coach see it.
TEST_F(RecordLayoutTest, SchoolAthleteRecord)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    CheckAthleteRecord(page, QStringLiteral("record-school-athlete-30"));
}

TEST_F(RecordLayoutTest, SchoolAthleteRecordAsTheCoachSeesIt)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000023"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    CheckAthleteRecord(page, QStringLiteral("record-school-athlete-coach-23"));
}

// The sports school's coach record on the staff page.
TEST_F(RecordLayoutTest, CoachRecord)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    // A double click on the first group of the coach tree lists its coaches.
    QTreeWidget *tree = staff->treeCoachs;
    ASSERT_TRUE(tree->topLevelItem(0) && tree->topLevelItem(0)->childCount() > 0);
    QTreeWidgetItem *group = tree->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(group, nullptr);
    tree->scrollToItem(group);
    const QPoint at = tree->visualItemRect(group).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    WaitForTurn();
    ASSERT_GT(staff->StaffListModel->rowCount(), 0);
    const QModelIndex first = staff->StaffListModel->index(0, 0);
    staff->ListAthletes->setCurrentIndex(first);
    QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      staff->ListAthletes->visualRect(first).center());
    ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
    for (const QSize &size : Sizes) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        QWidget *record = staff->plInfoBody;
        EXPECT_EQ(staff->plInfo->verticalScrollBar()->value(), 0);
        EXPECT_EQ(LayoutChecks::CutCaptions(record), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(record), QStringList());
        EXPECT_EQ(LayoutChecks::NarrowFields(record, {{staff->edtIDCard_Staff, QStringLiteral("32010219800303001X")},
                                                      {staff->edtTele_Staff, QStringLiteral("13900000011")},
                                                      {staff->edtBirthday, QStringLiteral("1980-03-03")},
                                                      {staff->edtGraduateSchool, QStringLiteral("南京体育学院")}}),
                  QStringList());
        SaveScreenShot(main(), QStringLiteral("record-coach-30-") + SizeName(size) + QStringLiteral(".png"));
    }
}
