// A card-number list dropped on the athlete page's import tab by the demo organisation manager:
// the rows reach the demo service, the refused row's note is saved in the workbook; screenshot.
#include "DemoAthletePage.h"
#include "DropFiles.h"
#include "SheetWriter.h"
#include "Workbook.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

class SheetImportScreensTest : public DemoAthletePageTest
{
protected:
    // The import tab as the organisation manager opens it: a double click on the record's function
    // panel. Where that panel takes no double click, the registration item's record menu item
    // "批量导入运动员资料" opens the same tab.
    TFrmAthlete *OpenImportTab()
    {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                          QStringLiteral("gbtnAthleteMange"));
        if (!page)
            return nullptr;
        QTest::mouseDClick(page->plFunc_Athlete, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        if (page->ActivePage() == page->tabAthleteImport)
            return page;
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == QStringLiteral("2026年度运动员注册"))
                games->lstGames->setCurrentRow(i);
        if (QPushButton *query = games->GridButtons.value(QStringLiteral("gbtnAthleteQuery")))
            query->click();
        WaitForTurn();
        if (!ShowDemoSwimmer(page))
            return page;
        page->btnInfoEntry->click();
        if (QMenu *menu = page->LastPopupMenu) {
            menu->hide();
            for (QAction *item : menu->actions())
                if (item->text() == QStringLiteral("批量导入运动员资料") && item->isVisible())
                    item->trigger();
        }
        return page;
    }
};

} // namespace

TEST_F(SheetImportScreensTest, DemoCardNumberListDroppedOnTheImportTab)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);

    const QString path = work.filePath(QStringLiteral("2026年制证卡号清单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "单位", "身份证号", "卡号"},
                                      {"张小明", "演示市体育运动学校", "320102201001011200", "110000000001"},
                                      {"查无此人", "演示市体育运动学校", "320102201001011299", "110000000002"},
                                      {"李小红", "演示市体育运动学校", "320102201102021201", "110000000003"}}));
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropFiles(page->dtResultDoc2, {path});

    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size(), 3u);
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已完成上传，导入失败1行"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const auto book = Workbook::Open(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Cells(1, 8), QStringLiteral("导入失败原因"));
    EXPECT_EQ(book->Cells(3, 8), QStringLiteral("未找到该运动员"));
    EXPECT_TRUE(page->tabAthleteImport->isEnabled());
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-card-number-import-demo.png"));
}
