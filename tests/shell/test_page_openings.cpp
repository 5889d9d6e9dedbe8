// Pages as the demo users open them on a small laptop's and a common desktop's screen: each opens at
// its top whatever was scrolled before, whole, without a sideways bar; a list's rows show every
// field; a panel laid over the record hides it.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListItemDelegate.h"
#include "ListRowChecks.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "UserDoubleClick.h"
#include "WindowEdgeChecks.h"

#include "Frame_ImageProcess.h"
#include "GridButtonPanel.h"
#include "StaffWidgets.h"
#include "UForm_Entry.h"
#include "UForm_Para.h"
#include "UForm_Personal.h"
#include "UForm_SchoolPara.h"
#include "UForm_Staff.h"
#include "gameresults/AthleteGameResults.h"
#include "photo/AthletePhotos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

class PageOpeningTest : public DemoAthletePageTest
{
protected:
    // The box turned to its bottom with the mouse wheel, as a user scrolls down a record.
    static void WheelToBottom(QAbstractScrollArea *box)
    {
        QScrollBar *bar = box->verticalScrollBar();
        for (int i = 0; i < 60 && bar->value() < bar->maximum(); ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &wheel);
        }
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_EQ(bar->value(), bar->maximum());
    }

    // The box shows its top, the control there in view.
    static ::testing::AssertionResult AtTop(QScrollArea *box, QWidget *first)
    {
        const QRect at(first->mapTo(box->viewport(), QPoint(0, 0)), first->size());
        if (box->verticalScrollBar()->value() != 0 || !box->viewport()->rect().contains(at))
            return ::testing::AssertionFailure() << "scrolled to " << box->verticalScrollBar()->value() << ", "
                                                 << first->objectName().toStdString() << " at " << at.top();
        return ::testing::AssertionSuccess();
    }

    static QStringList CutRows(QListWidget *list) { return LayoutChecks::CutRows(list); }

    TFrmGameList *games() const { return windows->FrmGameList.get(); }
};

// The sports school's staff pages, each opened after the one before was scrolled to its bottom:
// the record box shows its top, the name field in view.
TEST_F(PageOpeningTest, StaffPagesOpenAtTheirTopAfterAnotherWasScrolled)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    WaitForTurn();
    Resize(TFrmMainForm::InitialSize(ScreenSizes[0]));
    // The coach page from the menu, a coach of the tree's first group shown and scrolled down.
    QTest::mouseClick(games()->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
    WaitForTurn();
    TFrmStaff *staff = windows->FrmStaff.get();
    ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
    QTreeWidgetItem *group = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
    staff->treeCoachs->scrollToItem(group);
    UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
    WaitForTurn();
    ASSERT_GT(staff->StaffListModel->rowCount(), 0);
    QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, {},
                      staff->ListAthletes->visualRect(staff->StaffListModel->index(0, 0)).center());
    ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
    ASSERT_NO_FATAL_FAILURE(WheelToBottom(staff->plInfo));
    // The school's other staff pages from its dashboard, each scrolled down in turn.
    for (const char *caption : {"体校领导资料管理", "体校文化教师资料管理", "体校科研人员资料管理"}) {
        SCOPED_TRACE(caption);
        QTest::mouseClick(staff->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        if (!games()->LayoutForm->isVisible()) {
            QTest::mouseClick(main()->CornerBtMenu7, Qt::LeftButton);
            WaitForTurn();
        }
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("演示市体育运动学校")));
        QPushButton *menu = games()->GridButtons.value(QStringLiteral("gbtnSchoolStaff"));
        ASSERT_TRUE(menu && menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QString::fromUtf8(caption)));
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
        EXPECT_TRUE(AtTop(staff->plInfo, staff->edtName_Staff));
        // No caption stands beside a field the page does not show.
        QStringList alone;
        for (const QLabel *caption : staff->LayoutForm->findChildren<QLabel *>())
            if (caption->buddy() && caption->isVisible() && !caption->buddy()->isVisible())
                alone << caption->text();
        EXPECT_EQ(alone, QStringList());
        SaveScreenShot(main(), QStringLiteral("staff-page-top-%1.png").arg(staff->StaffType));
        // A record that fits its view has no bottom to scroll to.
        if (staff->plInfo->verticalScrollBar()->maximum() > 0) {
            ASSERT_NO_FATAL_FAILURE(WheelToBottom(staff->plInfo));
        }
    }
}

// The school's teams, grades and classes page on a small laptop's screen, as the program opens
// the window there and filling the screen: the three columns side by side whole, no sideways bar,
// each list row's delete button in view.
TEST_F(PageOpeningTest, SchoolTeamsAndClassesFitTheSmallScreen)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    WaitForTurn();
    QTest::mouseClick(games()->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    QTest::mouseClick(main()->CornerBtMenu6, Qt::LeftButton);
    WaitForTurn();
    TFrmSchoolPara *para = windows->FrmSchoolPara.get();
    ASSERT_EQ(main()->CurrentPage, para->LayoutForm);
    QTest::mouseClick(para->btnSchoolPara2, Qt::LeftButton);
    WaitForTurn();
    ASSERT_EQ(para->TabControl1->currentWidget(), para->tabSchoolPara2);
    for (const QSize size : {TFrmMainForm::InitialSize(ScreenSizes[0]), ScreenSizes[0]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        QWidget *page = para->tabSchoolPara2;
        EXPECT_EQ(LayoutChecks::SidewaysScrollBars(page), QStringList());
        EXPECT_EQ(LayoutChecks::SidewaysScrolling(page), QStringList());
        EXPECT_EQ(LayoutChecks::CutCaptions(page), QStringList());
        EXPECT_EQ(LayoutChecks::ClippedControls(page), QStringList());
        for (QListWidget *list : page->findChildren<QListWidget *>()) {
            SCOPED_TRACE(list->objectName().toStdString());
            auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
            ASSERT_NE(look, nullptr);
            // Where the page shows the list.
            const QRect shown = LayoutChecks::Seen(list->viewport(), page);
            for (int row = 0; row < list->count(); ++row) {
                const QRect button = look->ButtonRect(LayoutChecks::RowOption(list, row), list->model()->index(row, 0));
                ASSERT_FALSE(button.isNull()) << row;
                EXPECT_TRUE(shown.contains(QRect(list->viewport()->mapTo(page, button.topLeft()), button.size())))
                    << row;
            }
        }
        SaveScreenShot(main(), QStringLiteral("school-para-teams-%1.png").arg(SizeName(size)));
    }
}

// The athlete lists as the roles that read them open them, at both screens: every field of every
// row shown whole, the gender and the birth year among them; the school manager's team mode too.
TEST_F(PageOpeningTest, AthleteAndApprovalListRowsShowEveryField)
{
    struct Opener
    {
        const char *user, *item, *button;
    };
    const Opener openers[] = {{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"},
                              {"13800000022", "2026年度运动员注册", "gbtnAthleteMange"},
                              {"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"},
                              {"13800000030", "演示市体育运动学校", "gbtnSchoolTeam"}};
    for (const Opener &o : openers)
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            SCOPED_TRACE(std::string(o.user) + " " + o.button + " " + SizeName(size).toStdString());
            main()->showNormal();
            TFrmAthlete *page = OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item),
                                              QString::fromLatin1(o.button), size);
            ASSERT_NE(page, nullptr);
            QListWidget *list = page->AthleteList()->ListAthletes;
            if (list->count() == 0) {
                page->AthleteList()->cmbSport->setCurrentIndex(0);
                QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
            }
            ASSERT_GT(list->count(), 0);
            QCoreApplication::processEvents();
            EXPECT_EQ(CutRows(list), QStringList());
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
            SaveScreenShot(
                main(), QStringLiteral("list-rows-%1-%2-%3.png")
                            .arg(QString::fromLatin1(o.user).right(2), QString::fromLatin1(o.button), SizeName(size)));
            main()->hide();
        }
}

// The photo frame for a record's picture, opened with 照片登记 at both screens: laid over the record
// (or beside it), drawn whole with nothing of the record showing through, its picture area one a
// user can crop in.
TEST_F(PageOpeningTest, PhotoPanelHidesTheRecordUnderIt)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度运动员注册申报"),
                                      QStringLiteral("gbtnAthleteMange"));
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    if (list->count() == 0) {
        page->AthleteList()->cmbSport->setCurrentIndex(page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
        QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    }
    ASSERT_GT(list->count(), 0);
    ClickRow(list, 0);
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    TAthletePhotos *photos = page->Photos();
    photos->cmbPhotoTitles->setCurrentIndex(0);
    QCoreApplication::processEvents();
    if (!page->imgPhoto->pixmap().isNull()) {
        dialogs->answers << 6;
        QTest::mouseClick(photos->btnPhotoDelete, Qt::LeftButton);
    }
    ASSERT_TRUE(page->imgPhoto->pixmap().isNull());
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        QTest::mouseClick(page->btnPhotoTake, Qt::LeftButton);
        QWidget *panel = photos->plPhoto;
        ASSERT_TRUE(panel->isVisible());
        QCoreApplication::processEvents();
        QWidget *window = main();
        const QRect at = LayoutChecks::In(panel, window);
        const QRect record = LayoutChecks::In(page->plInfo1, window);
        EXPECT_TRUE(at.contains(record) || !at.intersects(record)) << "over part of the record";
        EXPECT_TRUE(window->rect().contains(at));
        EXPECT_EQ(LayoutChecks::Overlaps(panel), QStringList());
        EXPECT_EQ(LayoutChecks::ClippedControls(panel), QStringList());
        EXPECT_EQ(LayoutChecks::CutTexts(panel), QStringList());
        // What the window shows there is the panel alone.
        const QImage shown = window->grab(at).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage own = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == own) << "the record shows through the panel";
        const auto *picture = photos->frrmImage1->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->width(), 300);
        EXPECT_GE(picture->height(), 300);
        SaveScreenShot(window, QStringLiteral("photo-panel-%1.png").arg(SizeName(size)));
        QTest::mouseClick(photos->frrmImage1->btnCancel, Qt::LeftButton);
        ASSERT_FALSE(panel->isVisible());
    }
}

// The organisation manager's athlete pages show each the query bar they show when opened first in a
// program, whichever athlete page was open before: the approval page between all of them, and
// every other launcher of every item that opens the athlete page.
TEST_F(PageOpeningTest, EachAthletePageShowsTheQueryBarItShowsWhenOpenedFirst)
{
    LoadDemoRules();
    const auto logIn = [this] {
        LogInAs(QStringLiteral("13800000022"), 22);
        Resize(ScreenSizes[1]);
    };
    // The item's launcher pressed from the to-do list; the athlete page's query bar as shown, and
    // the page closed again. Empty where the launcher leads elsewhere.
    const auto open = [this](const QString &item, const QString &launcher) -> QStringList {
        TFrmAthlete *page = windows->FrmAthlete.get();
        if (!games()->LayoutForm->isVisible()) {
            QTest::mouseClick(main()->CornerBtMenu7, Qt::LeftButton);
            WaitForTurn();
        }
        ChooseGamesItem(item);
        QPushButton *button = games()->GridButtons.value(launcher);
        if (!button || !button->isVisible())
            return {QStringLiteral("no launcher ") + launcher};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        dialogs->messages.clear();
        if (main()->CurrentPage != page->LayoutForm)
            return {};
        // The bar's boxes; the title is the page's to set (a to-do opening keeps the last one).
        QStringList shown;
        for (QWidget *w : LayoutChecks::Controls(page->TopToolBar))
            if (w != page->lbFormTitle)
                shown << LayoutChecks::NameOf(w);
        QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        return shown;
    };

    // One program: the approval page first, then every other launcher of every item, each followed
    // by the approval page again.
    ASSERT_NO_FATAL_FAILURE(logIn());
    const QString approvalItem = QStringLiteral("2026年度运动员注册");
    const QString approval = QStringLiteral("gbtnAthleteApprove");
    const QStringList approvalBar = open(approvalItem, approval);
    ASSERT_TRUE(approvalBar.contains(QStringLiteral("lbUnit\"注册单位\""))) << approvalBar.join(u'|').toStdString();
    QList<std::pair<QString, QString>> launchers;
    for (int row = 0; row < games()->lstGames->count(); ++row) {
        ChooseGamesRow(row);
        for (QWidget *button : games()->plGridButtons->Buttons())
            if (button->isVisible() && button->isEnabled() && button->objectName() != approval &&
                !TFrmGameList::LauncherOf(button->objectName()).isEmpty())
                launchers.append({games()->lstGames->item(row)->text(), button->objectName()});
    }
    QMap<QString, QStringList> later;
    for (const auto &[item, launcher] : std::as_const(launchers)) {
        const QString name = item + u' ' + launcher;
        SCOPED_TRACE(name.toStdString());
        const QStringList bar = open(item, launcher);
        if (bar.isEmpty())
            continue;
        later[name] = bar;
        EXPECT_EQ(open(approvalItem, approval), approvalBar);
    }
    // Some athlete page shows a bar of its own, or the walk proves nothing.
    ASSERT_TRUE(std::any_of(later.begin(), later.end(), [&](const QStringList &bar) { return bar != approvalBar; }));

    // Each of those pages in a program where it comes first.
    for (const auto &[item, launcher] : std::as_const(launchers)) {
        const QString name = item + u' ' + launcher;
        if (!later.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        Restart();
        ASSERT_NO_FATAL_FAILURE(logIn());
        EXPECT_EQ(later[name], open(item, launcher));
    }
}

// The team's game results (参赛成绩登记), from the record's 关联资料, a result chosen, at both screens: the game's
// name and every other value read whole in their boxes, from their first character.
TEST_F(PageOpeningTest, GameResultEntryShowsTheGameNameWhole)
{
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(SizeName(size).toStdString());
        main()->showNormal();
        TFrmAthlete *page = OpenTeamGroup(size);
        ASSERT_NE(page, nullptr);
        QPushButton *entry = page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7"));
        ASSERT_TRUE(entry && entry->isVisible());
        QTest::mouseClick(entry, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->ActivePage(), page->tabGameResult);
        QListWidget *results = page->GameResults()->ListResult;
        ASSERT_GT(results->count(), 0);
        ClickRow(results, 0);
        QCoreApplication::processEvents();
        QComboBox *name = page->GameResults()->edtResult_GameName;
        ASSERT_TRUE(name->currentText().startsWith(QStringLiteral("2026年"))) << name->currentText().toStdString();
        QWidget *fields = page->GameResults()->plGameResultInfo;
        EXPECT_EQ(LayoutChecks::CutTexts(fields), QStringList());
        EXPECT_EQ(LayoutChecks::CutComboTexts(fields), QStringList());
        EXPECT_EQ(LayoutChecks::CutCaptions(fields), QStringList());
        SaveScreenShot(main(), QStringLiteral("game-result-entry-%1.png").arg(SizeName(size)));
        main()->hide();
    }
}

// The entry page before an athlete is chosen, on a small laptop's screen: the empty right column
// has no scroll bar over nothing.
TEST_F(PageOpeningTest, EntryPageEmptyColumnHasNoScrollBar)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    for (const QSize size : {TFrmMainForm::InitialSize(ScreenSizes[0]), ScreenSizes[0]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        ASSERT_TRUE(entry->sbEntryInfo->isVisible());
        ASSERT_TRUE(entry->Layout_AthleteInfo_Result->isHidden());
        EXPECT_FALSE(entry->sbEntryInfo->verticalScrollBar()->isVisible());
        EXPECT_FALSE(entry->sbEntryInfo->horizontalScrollBar()->isVisible());
        SaveScreenShot(main(), QStringLiteral("entry-empty-%1.png").arg(SizeName(size)));
    }
}

// The personal centre on a small laptop's screen: at most one scroll bar for the page, and the
// user's column read to its last line (用户权限：) as the page opens, without scrolling.
TEST_F(PageOpeningTest, PersonalCentreScrollsAsOnePage)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TFrmPersonal *personal = windows->FrmPersonal.get();
    for (int i = 0; i < 2 && !personal->LayoutForm->isVisible(); ++i) {
        QTest::mouseClick(main()->btnPersonal, Qt::LeftButton);
        WaitForTurn();
    }
    ASSERT_TRUE(personal->LayoutForm->isVisible());
    for (const QSize size : {TFrmMainForm::InitialSize(ScreenSizes[0]), ScreenSizes[0]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        QStringList bars;
        for (QAbstractScrollArea *box : personal->LayoutForm->findChildren<QAbstractScrollArea *>())
            if (box->isVisible() && box->verticalScrollBar()->isVisible())
                bars << box->objectName();
        EXPECT_LE(bars.size(), 1) << bars.join(u'|').toStdString();
        EXPECT_EQ(personal->plPersonalLeft1->verticalScrollBar()->maximum(), 0);
        ASSERT_TRUE(personal->lbUserPower->text().startsWith(QStringLiteral("用户权限：")));
        QCoreApplication::processEvents();
        EXPECT_EQ(personal->plPersonal1->verticalScrollBar()->value(), 0);
        const QRect power = LayoutChecks::In(personal->lbUserPower, personal->plPersonal1->viewport());
        EXPECT_TRUE(personal->plPersonal1->viewport()->rect().contains(power));
        SaveScreenShot(main(), QStringLiteral("personal-%1.png").arg(SizeName(size)));
    }
}

// The units page of the system management on a small laptop's screen, a unit chosen: its present
// name read whole in the rename panel, from its first character.
TEST_F(PageOpeningTest, UnitPageShowsTheUnitNameWhole)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("用户及机构管理")));
    QPushButton *open = games()->GridButtons.value(QStringLiteral("gbtnEnroll_Para"));
    ASSERT_TRUE(open && open->isVisible());
    QTest::mouseClick(open, Qt::LeftButton);
    WaitForTurn();
    TFrmPara *para = windows->FrmPara.get();
    QTest::mouseClick(para->btnParaUnits, Qt::LeftButton);
    ASSERT_EQ(para->Control_OrgInfo->currentWidget(), para->tabUnits);
    for (const QSize size : {TFrmMainForm::InitialSize(ScreenSizes[0]), ScreenSizes[0], ScreenSizes[1]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        for (int row = 0; row < para->ListOrgUnits->count(); ++row) {
            ClickRow(para->ListOrgUnits, row);
            QCoreApplication::processEvents();
            ASSERT_FALSE(para->edtOldUnitName->text().isEmpty());
            EXPECT_EQ(LayoutChecks::CutTexts(para->tabUnits), QStringList()) << row;
        }
        SaveScreenShot(main(), QStringLiteral("para-units-%1.png").arg(SizeName(size)));
    }
}

// The to-do list after the organisation manager switched organisation in the personal centre, on a
// small laptop's screen: no sideways scroll bar, nothing past the window's edge.
TEST_F(PageOpeningTest, ToDoListAfterAnOrganisationSwitchHasNoSidewaysBar)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    for (const QSize size : {TFrmMainForm::InitialSize(ScreenSizes[0]), ScreenSizes[0]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        for (int i = 0; i < 2 && !windows->FrmPersonal->LayoutForm->isVisible(); ++i) {
            QTest::mouseClick(main()->btnPersonal, Qt::LeftButton);
            WaitForTurn();
        }
        TFrmPersonal *personal = windows->FrmPersonal.get();
        ASSERT_TRUE(personal->LayoutForm->isVisible());
        QLineEdit *keyword = personal->edtOrgKey1->lineEdit();
        keyword->setFocus();
        keyword->selectAll();
        // Typed as an input method gives Chinese text.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("演示"));
        QApplication::sendEvent(keyword, &typed);
        QTest::mouseClick(personal->btnChangeOrg, Qt::LeftButton);
        WaitForTurn();
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
        if (!games()->LayoutForm->isVisible()) {
            QTest::mouseClick(main()->CornerBtMenu7, Qt::LeftButton);
            WaitForTurn();
        }
        ASSERT_TRUE(games()->LayoutForm->isVisible());
        ASSERT_GT(games()->lstGames->count(), 0);
        EXPECT_EQ(LayoutChecks::SidewaysScrollBars(games()->LayoutForm), QStringList());
        EXPECT_EQ(LayoutChecks::SidewaysScrolling(games()->LayoutForm), QStringList());
        EXPECT_EQ(LayoutChecks::BeyondRightEdge(games()->LayoutForm, main()), QStringList());
        SaveScreenShot(main(), QStringLiteral("todo-after-switch-%1.png").arg(SizeName(size)));
    }
}

// The organisation manager's approval page after another user came and went and another athlete page
// was opened from the to-do list: the same bar, its boxes as wide and at the same places, and the
// page starting at the same height, as in a program where it comes first.
TEST_F(PageOpeningTest, ApprovalPageLaidOutAlikeAfterAnotherUserAndPage)
{
    LoadDemoRules();
    // Where each of the bar's controls stands on the page, and where the page's body begins.
    const auto openApproval = [this](const QSize &size) -> QStringList {
        Resize(size);
        if (!games()->LayoutForm->isVisible()) {
            QTest::mouseClick(main()->CornerBtMenu7, Qt::LeftButton);
            WaitForTurn();
        }
        ChooseGamesItem(QStringLiteral("2026年度运动员注册"));
        QPushButton *button = games()->GridButtons.value(QStringLiteral("gbtnAthleteApprove"));
        if (!button || !button->isVisible())
            return {QStringLiteral("no launcher")};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        TFrmAthlete *page = windows->FrmAthlete.get();
        if (main()->CurrentPage != page->LayoutForm)
            return {QStringLiteral("not opened")};
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QStringList places;
        for (QWidget *w : LayoutChecks::Controls(page->TopToolBar))
            if (w != page->lbFormTitle) {
                const QRect at = LayoutChecks::In(w, page->LayoutForm);
                places << LayoutChecks::NameOf(w) + u' ' + LayoutChecks::RectText(at);
            }
        places << QStringLiteral("bar %1").arg(page->TopToolBar->height())
               << QStringLiteral("page at %1").arg(page->LayoutForm->mapTo(main(), QPoint()).y());
        return places;
    };
    for (const QSize size : {ScreenSizes[0], ScreenSizes[1]}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Restart();
        ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000022"), 22));
        const QStringList first = openApproval(size);
        SaveScreenShot(main(), QStringLiteral("approval-first-%1.png").arg(SizeName(size)));

        Restart();
        ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000028"), 22));
        ASSERT_NO_FATAL_FAILURE(LogOut());
        ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000022"), 22));
        Resize(size);
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("待办事项：运动员资料审核")));
        QPushButton *toDo = games()->GridButtons.value(QStringLiteral("gbtnApproveDo"));
        ASSERT_TRUE(toDo && toDo->isVisible());
        QTest::mouseClick(toDo, Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, windows->FrmAthlete->LayoutForm);
        QTest::mouseClick(windows->FrmAthlete->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        const QStringList later = openApproval(size);
        SaveScreenShot(main(), QStringLiteral("approval-later-%1.png").arg(SizeName(size)));
        EXPECT_EQ(later, first) << "first: " << first.join(u'\n').toStdString()
                                << "\nlater: " << later.join(u'\n').toStdString();
    }
}

// The import tab opened again shows what a fresh one shows: the ID number's tick that greyed the
// birth date and the gender is gone, and so is their greying.
TEST_F(PageOpeningTest, ImportTabOpenedAgainHasBirthDateAndGenderLive)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    const auto box = [page](const char *name) {
        return page->LayoutForm->findChild<QCheckBox *>(QString::fromLatin1(name));
    };
    QCheckBox *idCard = box("chkInfoIDCard");
    ASSERT_TRUE(idCard && idCard->isVisible());
    QTest::mouseClick(idCard, Qt::LeftButton, {}, QPoint(6, idCard->height() / 2));
    ASSERT_TRUE(idCard->isChecked());
    ASSERT_FALSE(box("chkBirthDay")->isEnabled());
    ASSERT_FALSE(box("chkGender")->isEnabled());

    QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    if (!games()->LayoutForm->isVisible()) {
        QTest::mouseClick(main()->CornerBtMenu7, Qt::LeftButton);
        WaitForTurn();
    }
    ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("在册运动员管理")));
    QTest::mouseClick(games()->GridButtons.value(QStringLiteral("gbtnAthleteMange")), Qt::LeftButton);
    WaitForTurn();
    // Scrolled down to the function panel, as the first time.
    ScrollDownTo(page->plFunc_Athlete);
    const QPoint free = FreeSpot(page->plFunc_Athlete);
    ASSERT_FALSE(free.isNull());
    UserDoubleClick(page->plFunc_Athlete, free);
    ASSERT_TRUE(box("chkBirthDay")->isVisible());
    EXPECT_FALSE(box("chkInfoIDCard")->isChecked());
    EXPECT_TRUE(box("chkBirthDay")->isEnabled());
    EXPECT_TRUE(box("chkGender")->isEnabled());
}
