// The team pages of team mode as the demo school manager opens them, on a small and on a large
// screen: each page beside the column of team buttons, every caption and field whole, no control
// over another, nothing past the window's right edge, and each row's own button in view.
#include "AthleteTeamPages.h"
#include "DemoAthletePage.h"
#include "LayoutChecks.h"
#include "ListItemDelegate.h"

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
