// The record pages as the demo users open them, at the main window's smallest size and on a large
// screen: every caption whole, no control over another, fields wide enough for their values, the
// record shown from its top. Screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "ListRowClicks.h"
#include "UserDoubleClick.h"
#include "WindowEdgeChecks.h"
#include "list/AthleteList.h"

#include "StaffWidgets.h"
#include "UForm_Staff.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdlib>
#include <utility>

namespace {

const QSize Sizes[] = {{1280, 760}, {1920, 1080}};

} // namespace

class RecordLayoutTest : public DemoAthletePageTest
{
protected:
    // The record box turned to its bottom with the mouse wheel, as a user scrolls to its last rows.
    static void ScrollToBottom(TFrmAthlete *page)
    {
        QWidget *viewport = page->plInfo1->viewport();
        QScrollBar *bar = page->plInfo1->verticalScrollBar();
        for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_EQ(bar->value(), bar->maximum());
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
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    QListWidget *list = page->AthleteList()->ListAthletes;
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
    UserDoubleClick(tree->viewport(), at);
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

// The declaring unit's declaration and gun-holding records: the record scrolled to its bottom
// (where the declaration buttons and the gun list lie) does not leave the next record there, nor
// the page opened again.
TEST_F(RecordLayoutTest, RecordsOpenAtTheirTop)
{
    const std::pair<const char *, const char *> openers[] = {{"2026年度运动员注册申报", "gbtnAthleteDeclare"},
                                                             {"2026年度枪支管理", "gbtnAthleteManage_Gun"}};
    for (const auto &[item, button] : openers) {
        SCOPED_TRACE(button);
        TFrmAthlete *page =
            OpenFromGames(QStringLiteral("13800000020"), QString::fromUtf8(item), QString::fromLatin1(button));
        ASSERT_NE(page, nullptr);
        Resize(ScreenSizes[0]);
        QListWidget *list = page->AthleteList()->ListAthletes;
        if (list->count() == 0) {
            page->AthleteList()->cmbSport->setCurrentIndex(
                page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
            QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        }
        ASSERT_GE(list->count(), 2);
        QScrollBar *bar = page->plInfo1->verticalScrollBar();
        const auto atTop = [page, bar] {
            const QRect name = LayoutChecks::In(page->edtName_Athlete, page->plInfo1->viewport());
            return bar->value() == 0 && page->plInfo1->viewport()->rect().contains(name);
        };
        ClickRow(list, 0);
        EXPECT_TRUE(atTop());
        ScrollToBottom(page);
        ClickRow(list, 1);
        EXPECT_TRUE(atTop()) << bar->value();
        ScrollToBottom(page);
        QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(windows->FrmGameList->GridButtons.value(QString::fromLatin1(button)), Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
        EXPECT_TRUE(atTop()) << bar->value();
        SaveScreenShot(main(), QStringLiteral("record-top-%1.png").arg(QString::fromLatin1(button)));
        main()->hide();
    }
}

// The athlete page's query bar as the roles that use it open it, at each screen size and on a
// short row: every caption whole, no field over another's caption, all of it inside the window, the unit list's
// units whole.
TEST_F(RecordLayoutTest, AthletePageQueryBar)
{
    struct Opener
    {
        const char *user, *item, *button;
    };
    const Opener openers[] = {{"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000020", "本单位在册运动员", "gbtnAthleteQuery"},
                              {"13800000022", "待办事项：运动员资料审核", "gbtnApproveDo"},
                              {"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"},
                              {"13800000023", "2026年演示市青少年游泳锦标赛", "gbtnModifyAthlete"},
                              {"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"},
                              {"13800000030", "演示市体育运动学校", "gbtnSchoolTeam"}};
    // The screens, and a short row where the bar must wrap to stay whole.
    const QSize sizes[] = {ScreenSizes[0], ScreenSizes[1], {1024, 768}};
    for (const Opener &o : openers) {
        for (const QSize &size : sizes) {
            SCOPED_TRACE(std::string(o.user) + " " + o.button + " " + SizeName(size).toStdString());
            main()->showNormal();
            TFrmAthlete *page = OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item),
                                              QString::fromLatin1(o.button), size);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
            Resize(size);
            // An approving user picks the unit with the longest name, with the keys.
            QComboBox *unit = page->AthleteList()->cmbUnit;
            if (unit->isVisible() && unit->isEnabled() && unit->currentText().isEmpty() && unit->count() > 0) {
                int longest = 0;
                for (int i = 1; i < unit->count(); ++i)
                    if (unit->itemText(i).size() > unit->itemText(longest).size())
                        longest = i;
                unit->setFocus();
                for (int i = unit->currentIndex(); i < longest; ++i)
                    QTest::keyClick(unit, Qt::Key_Down);
                EXPECT_EQ(unit->currentIndex(), longest);
                QCoreApplication::processEvents();
            }
            QWidget *bar = page->TopToolBar;
            EXPECT_EQ(LayoutChecks::CutCaptions(bar), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(bar), QStringList());
            EXPECT_EQ(LayoutChecks::CutComboTexts(bar), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(bar, main()), QStringList());
            const QRect window = main()->rect();
            for (QWidget *w : LayoutChecks::Controls(bar))
                EXPECT_TRUE(window.contains(LayoutChecks::In(w, main()))) << LayoutChecks::NameOf(w).toStdString();
            // The opened list shows every unit whole.
            if (unit->isVisible() && unit->count() > 0) {
                unit->showPopup();
                QAbstractItemView *view = unit->view();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
                for (int i = 0; i < unit->count(); ++i) {
                    const QModelIndex index = unit->model()->index(i, 0);
                    EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(index).width())
                        << unit->itemText(i).toStdString();
                }
                unit->hidePopup();
            }
            SaveScreenShot(
                main(), QStringLiteral("query-bar-%1-%2-%3.png")
                            .arg(QString::fromLatin1(o.user).right(2), QString::fromLatin1(o.button), SizeName(size)));
            main()->hide();
        }
    }
}
