// The team pages of team mode as the demo school manager opens them, on a small and on a large
// screen: each page beside the column of team buttons, every caption and field whole, no control
// over another, nothing past the window's right edge, and each row's own button in view.
#include "DemoAthletePage.h"
#include "DropFiles.h"
#include "FitChecks.h"
#include "ListItemDelegate.h"
#include "SheetWriter.h"
#include "WindowEdgeChecks.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionViewItem>

namespace {

// Where a list's row button is drawn, in the list's viewport.
QRect RowButton(QListWidget *list, int row)
{
    auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
    if (!look || row >= list->count())
        return QRect();
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.font = list->font();
    option.widget = list;
    return look->ButtonRect(option, list->model()->index(row, 0));
}

} // namespace

class TeamLayoutTest : public DemoAthletePageTest
{
protected:
    // The shown page and the button column share the row: whole, apart, inside the window.
    void CheckTeamPage(TFrmAthlete *page, QWidget *tab, QListWidget *list, const QString &name)
    {
        for (const QSize &size : ScreenSizes) {
            SCOPED_TRACE((name + u' ' + SizeName(size)).toStdString());
            Resize(size);
            ASSERT_EQ(page->ActivePage(), tab);
            ASSERT_TRUE(page->plTeamButtons->isVisible());
            QWidget *row = page->Layout_Info;
            const QRect window = main()->rect();
            const QRect shown = LayoutChecks::In(tab, main());
            const QRect buttons = LayoutChecks::In(page->plTeamButtons, main());
            EXPECT_FALSE(shown.intersects(buttons)) << shown.right() << " " << buttons.left();
            EXPECT_TRUE(window.contains(buttons)) << buttons.right() << " " << window.right();
            EXPECT_GE(tab->width(), tab->minimumSizeHint().width());
            EXPECT_EQ(LayoutChecks::CutCaptions(row), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(row), QStringList());
            for (QWidget *w : LayoutChecks::Controls(tab))
                EXPECT_TRUE(shown.contains(LayoutChecks::In(w, main()))) << LayoutChecks::NameOf(w).toStdString();
            ASSERT_GT(list->count(), 0);
            const QRect button = RowButton(list, 0);
            ASSERT_FALSE(button.isNull());
            EXPECT_TRUE(list->viewport()->rect().contains(button))
                << button.right() << " " << list->viewport()->width();
            const QRect drawn(list->viewport()->mapTo(main(), button.topLeft()), button.size());
            EXPECT_FALSE(drawn.intersects(buttons));
            SaveScreenShot(main(), name + u'-' + SizeName(size) + QStringLiteral(".png"));
        }
    }
};

TEST_F(TeamLayoutTest, TeamPagesKeepTheirRoomBesideTheButtons)
{
    // The group's athletes listed and the first one shown: the athlete pages need one.
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    CheckTeamPage(page, page->tabTrainingGame, page->TeamPages()->ListTrainingGame,
                  QStringLiteral("team-layout-plans"));
    QTest::mouseClick(page->TeamPages()->gbtnTraining, Qt::LeftButton);
    CheckTeamPage(page, page->tabTraining, page->TeamPages()->ListTraining, QStringLiteral("team-layout-training"));
    QTest::mouseClick(page->TeamPages()->btnGameTraining, Qt::LeftButton);
    CheckTeamPage(page, page->tabGameTraining, page->TeamPages()->listGameTraining,
                  QStringLiteral("team-layout-lineup"));
}

// A training roster dropped on the team column with a row the service refuses, the workbook
// read-only: the closing line names the copy the failures went to, read whole under the target.
TEST_F(TeamLayoutTest, TeamImportClosingLineReadWhole)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Mode, 14);
    for (const QSize &size : ScreenSizes) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        const QString name = QStringLiteral("2026游泳集训名单%1").arg(size.width());
        const QString path = work.filePath(name + QStringLiteral(".xlsx"));
        ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "单位", "项目", "身份证号"},
                                          {"张小明", "演示市体育运动学校", "游泳", "320102201001011200"},
                                          {"查无此人", "演示市体育运动学校", "游泳", "320102201001011299"}}));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        dialogs->answers = {DialogService::Yes, DialogService::No};
        DropFiles(page->TeamPages()->DropTarget2, {path});
        QLabel *line = page->SubRecordImports()->lbTarget2_Title;
        EXPECT_EQ(line->text(),
                  QStringLiteral("已完成上传，已导入1行，导入失败1行（第3行），失败原因已写入") + name + QStringLiteral("-导入结果.xlsx"));
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
        QCoreApplication::processEvents();
        ASSERT_TRUE(line->isVisible());
        QWidget *row = page->Layout_Info;
        EXPECT_EQ(LayoutChecks::CutWrappedTexts(page->plTeamButtons), QStringList());
        EXPECT_EQ(LayoutChecks::CutCaptions(row), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(row), QStringList());
        EXPECT_EQ(LayoutChecks::SidewaysScrollBars(row), QStringList());
        EXPECT_EQ(LayoutChecks::BeyondRightEdge(row, main()), QStringList());
        EXPECT_TRUE(main()->rect().contains(LayoutChecks::In(line, main())));
        SaveScreenShot(main(), QStringLiteral("team-import-closing-line-%1.png").arg(SizeName(size)));
    }
}

// The team page with a group's athletes listed and one shown, in the window as the program opens it
// on a small and a large screen and filling those screens: the query bar's captions, boxes and the
// name box's prompt whole, the athlete list and the page never scrolling sideways.
TEST_F(TeamLayoutTest, TeamPageListAndQueryBarFit)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    ASSERT_GT(list->count(), 0);
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        Resize(size);
        QWidget *bar = page->TopToolBar;
        ASSERT_TRUE(page->AthleteList()->edtName_Search->isVisible());
        EXPECT_EQ(LayoutChecks::CutCaptions(bar), QStringList());
        EXPECT_EQ(LayoutChecks::CutTexts(bar), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(bar), QStringList());
        EXPECT_EQ(LayoutChecks::ClippedControls(bar), QStringList());
        EXPECT_EQ(LayoutChecks::BeyondRightEdge(bar, main()), QStringList());
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(LayoutChecks::SidewaysScrollBars(page->LayoutForm), QStringList());
        EXPECT_EQ(LayoutChecks::SidewaysScrolling(page->LayoutForm), QStringList());
        EXPECT_EQ(LayoutChecks::CutTexts(page->plLeft), QStringList());
        EXPECT_EQ(LayoutChecks::ClippedControls(page->plLeft), QStringList());
        SaveScreenShot(main(), QStringLiteral("team-list-30-") + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
    }
}
