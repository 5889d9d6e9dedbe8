// Lists dropped by the demo organisation manager, a card-number list on the athlete page's import
// tab, a national registration list on the games page's drop target and a black list on the entry
// page: the rows reach the demo service, the refused row's note is saved in the workbook (the
// black list asks instead and leaves the file alone); screenshots. While a list is imported, a
// second drop is refused with the reason and clicks are dropped.
#include "BusyWork.h"
#include "DemoAthletePage.h"
#include "DropFiles.h"
#include "FitChecks.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "SheetWriter.h"
#include "UForm_Entry.h"
#include "UserDoubleClick.h"
#include "Workbook.h"
#include "subrecords/AthleteSubRecordImports.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

class SheetImportScreensTest : public DemoAthletePageTest
{
protected:
    // A card-number list of three athletes, written in the test's folder; the demo service does not
    // know the second. Empty when it cannot be written.
    QString CardNumberList()
    {
        const QString path = work.filePath(QStringLiteral("2026年制证卡号清单.xlsx"));
        // The header takes sheet row 1, so the second athlete stands on row 3: the row that the
        // caption names and where the refusal note is looked for.
        const bool written =
            WriteSheetRows(path, {{"姓名", "单位", "身份证号", "卡号"},
                                  {"张小明", "演示市体育运动学校", "320102201001011200", "110000000001"},
                                  {"查无此人", "演示市体育运动学校", "320102201001011299", "110000000002"},
                                  {"李小红", "演示市体育运动学校", "320102201102021201", "110000000003"}});
        // A helper that returns a value cannot use the fatal ASSERT macros, so failure travels as
        // an empty path and the calling test asserts on it.
        return written ? path : QString();
    }

    // A national registration list of three athletes; the demo service does not know the second.
    static QList<QStringList> NationalRows()
    {
        // Five columns against the card-number list's four, which moves the note one column
        // further right, to column 9. Two tests share these rows, and both count on sheet row 3
        // being the refused one.
        return {{"姓名", "身份证号", "全国注册号", "协议起始日期", "协议截止日期"},
                {"张小明", "320102201001011200", "QG2026001", "2026-01-01", "2029-12-31"},
                {"查无此人", "320102201001011299", "QG2026002", "2026-01-01", "2029-12-31"},
                {"李小红", "320102201102021201", "QG2026003", "2026-01-01", "2029-12-31"}};
    }

    // The games page's item of the year's registration, chosen by a click.
    void ClickGamesItem(const QString &caption)
    {
        QListWidget *list = windows->FrmGameList->lstGames;
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            // The whole caption has to match; a part of it selects nothing.
            if (item->text() != caption)
                continue;
            // visualItemRect gives viewport coordinates, so an item scrolled out of sight would
            // have its centre outside the viewport and the click would miss it.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return;
        }
        // A non-fatal failure: the test is marked failed but goes on to its next assertion.
        ADD_FAILURE() << "no games item " << caption.toStdString();
    }
};

} // namespace

TEST_F(SheetImportScreensTest, DemoCardNumberListDroppedOnTheImportTab)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);

    const QString path = CardNumberList();
    ASSERT_FALSE(path.isEmpty());
    // Both answers must be there before the drop, since the import asks while DropFiles is still
    // running.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropFiles(page->SubRecordImports()->dtResultDoc2, {path});

    // Three requests for three athletes: the refusal of the second does not keep the third from
    // being sent.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size(), 3u);
    // The row number in the caption is the sheet's, header included: the second athlete is row 3.
    // Imported and failed rows add up to the three sent.
    EXPECT_EQ(page->SubRecordImports()->lbTarget1_Title->text(),
              QStringLiteral("已完成上传，已导入2行，导入失败1行（第3行）"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // The workbook is opened again from its path, so the cells below show what was saved on disk
    // and not what the page holds in memory.
    const auto book = Workbook::Open(path);
    ASSERT_TRUE(book);
    // The list fills columns 1 to 4 and the note goes to column 8, leaving three columns between
    // them. Its heading is on row 1 and the reason on the refused athlete's own row.
    EXPECT_EQ(book->Cells(1, 8), QStringLiteral("导入失败原因"));
    EXPECT_EQ(book->Cells(3, 8), QStringLiteral("未找到该运动员"));
    EXPECT_TRUE(page->tabAthleteImport->isEnabled());
    // Running the event loop for a moment lets pending repaints happen before the picture is
    // taken.
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-card-number-import-demo.png"));
}

// The import tab's memo, where tables are pasted: a paste from a clipboard without text (nothing
// copied yet, or a picture) leaves the memo and the program as they were; a copied table pastes.
TEST_F(SheetImportScreensTest, APasteWithoutTextIntoTheImportMemoChangesNothing)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
    QPlainTextEdit *memo = page->SubRecordImports()->edtAthleteInfo;
    ASSERT_TRUE(memo->isVisible());
    // The memo gets the focus through a click, as a user would give it, and the next line makes
    // sure that it has it before keys are sent.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    ASSERT_TRUE(memo->hasFocus());
    const QString before = memo->toPlainText();
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Two ways to have a clipboard without text: a QMimeData holding no format at all, which the
    // clipboard takes ownership of, and an image. The first pair spells out its type so that the
    // list has an element type; the second, in bare braces, is built as the same type.
    for (const auto &[fill, name] : {std::pair<std::function<void()>, const char *>{
                                         [clipboard] { clipboard->setMimeData(new QMimeData); }, "nothing copied"},
                                     {[&] { clipboard->setImage(picture); }, "a picture"}}) {
        SCOPED_TRACE(name);
        fill();
        // Ctrl+V and Shift+Insert both ask for a paste, and neither may alter the memo. The text
        // is compared once after the two.
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(memo->toPlainText(), before);
    }
    // The counter-check: with text on the clipboard the same key does paste, so the unchanged memo
    // above cannot come from keys that never arrived. The tabs between the cells have to survive
    // too.
    clipboard->setText(QStringLiteral("张三\t男\t游泳"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("张三\t男\t游泳")));
}

TEST_F(SheetImportScreensTest, DemoNationalRegistrationListDroppedOnTheGamesPage)
{
    LogInDemo(QStringLiteral("13800000022"), 22);
    main()->resize(1800, 1000);
    // The drop target is looked for only after this click, and the assertions below confirm both
    // the chosen item and the visible target before anything is dropped.
    ClickGamesItem(QStringLiteral("2026年度运动员注册"));
    TFrmGameList *games = windows->FrmGameList.get();
    ASSERT_EQ(games->lstGames->currentItem()->text(), QStringLiteral("2026年度运动员注册"));
    ASSERT_TRUE(games->dtAthleteDoc2->isVisible());

    const QString path = work.filePath(QStringLiteral("2026全国注册名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, NationalRows()));
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropFiles(games->dtAthleteDoc2, {path});

    const auto flags = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
    // Fatal on purpose, as the lines below index the first request.
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(Text(flags[0].decoded["functype"]), "9");
    // The flag value is the third column of the first athlete's row, so this ties the request to
    // the right cell and not just to the right athlete.
    EXPECT_EQ(Text(flags[0].decoded["flagvalue"]), "QG2026001");
    EXPECT_EQ(Text(flags[0].decoded["orgid"]), "320100");
    EXPECT_EQ(games->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入2行，导入失败1行（第3行）"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const auto book = Workbook::Open(path);
    ASSERT_TRUE(book);
    // Three columns are left between the list and the note here as well: the data ends at column
    // 5, the note is in column 9.
    EXPECT_EQ(book->Cells(1, 9), QStringLiteral("导入失败原因"));
    EXPECT_EQ(book->Cells(3, 9), QStringLiteral("未找到该运动员"));
    EXPECT_TRUE(games->isEnabled());
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("games-national-registration-import-demo.png"));
}

TEST_F(SheetImportScreensTest, DemoReadOnlyListDroppedOnTheGamesPageKeepsItsBytes)
{
    LogInDemo(QStringLiteral("13800000022"), 22);
    main()->resize(1800, 1000);
    ClickGamesItem(QStringLiteral("2026年度运动员注册"));
    TFrmGameList *games = windows->FrmGameList.get();
    ASSERT_TRUE(games->dtAthleteDoc2->isVisible());

    const QString path = work.filePath(QStringLiteral("2026全国注册名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, NationalRows()));
    // The file turns read-only only after it has been written, otherwise the test could not create
    // its own list.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The file object lives only inside the lambda, so the handle is closed again before the drop.
    // A failed open gives an empty array, which the comparison with the written workbook would
    // later reject.
    const QByteArray bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropFiles(games->dtAthleteDoc2, {path});

    // The caption gains a third part that names the copy: the list's base name, then -导入结果, then
    // the extension.
    EXPECT_EQ(
        games->lbTarget1_Title->text(),
        QStringLiteral("已完成上传，已导入2行，导入失败1行（第3行），失败原因已写入2026全国注册名单-导入结果.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    // The copy is expected in the same folder as the list.
    const auto copy = Workbook::Open(work.filePath(QStringLiteral("2026全国注册名单-导入结果.xlsx")));
    ASSERT_TRUE(copy);
    // An athlete's name on row 2 shows that the copy carries the list itself and not only the
    // reasons.
    EXPECT_EQ(copy->Cells(2, 1), QStringLiteral("张小明"));
    EXPECT_EQ(copy->Cells(3, 9), QStringLiteral("未找到该运动员"));
}

TEST_F(SheetImportScreensTest, DemoBlackListDroppedOnTheEntryPage)
{
    LogInDemo(QStringLiteral("13800000022"), 22);
    TFrmEntry *entry = windows->FrmEntry.get();
    // The game number 1001 given here is the one the import requests must carry as gameid further
    // down.
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    // item(0) would be null on an empty list, and the click below uses its rectangle.
    ASSERT_GE(entry->ListSports->count(), 1);
    QListWidgetItem *sport = entry->ListSports->item(0);
    QTest::mouseClick(entry->ListSports->viewport(), Qt::LeftButton, {},
                      entry->ListSports->visualItemRect(sport).center());
    ASSERT_FALSE(entry->SportId.isEmpty());
    // The black list tab is reached by a double click on the toolbar at this point; the assertion
    // that follows stops the test if another tab is in front.
    UserDoubleClick(entry->TopToolBar, QPoint(5, 5));
    ASSERT_EQ(entry->Tab_Entry->currentWidget(), entry->tabBlackList_Athlete);
    entry->cmbListType->setCurrentIndex(0);
    const QStringList before = [&] {
        QStringList lines;
        for (int i = 0; i < entry->treeBlackList->topLevelItemCount(); ++i)
            lines << entry->treeBlackList->topLevelItem(i)->text(0);
        return lines;
    }();

    const QString path = work.filePath(QStringLiteral("2026不符合参赛资格黑名单.xlsx"));
    // The last two rows both lack an identity number, yet only the first of them is refused, so an
    // empty cell there is not enough to fail a row.
    ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "单位", "身份证号"},
                                      {"张小明", "演示第一中学", "320102201201011234"},
                                      {"查无此人", "演示市体育局", ""},
                                      {"李小红", "演示第一中学", ""}}));
    const QByteArray bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Counts the recorded requests whose SQL mentions the black list. Only the difference between
    // two counts is used, so the reads made while the page opened do not matter.
    auto listReads = [&] {
        int reads = 0;
        for (const auto &r : standIn->Requests())
            reads += r.sql.contains(QStringLiteral("Entry_Game_BlackList")) ? 1 : 0;
        return reads;
    };
    const int readsBefore = listReads();
    // The first answer lets the import start. The second meets the question whether to end it
    // after the refused row, and No makes it go on to the third row.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropFiles(entry->dtResultDoc2, {path});

    const auto rows = RequestsOf(QStringLiteral("APP_Add_Entry_SpecialList"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Text(rows[0].decoded["orgid"]), "320100");
    EXPECT_EQ(Text(rows[0].decoded["gameid"]), "1001");
    EXPECT_EQ(Text(rows[0].decoded["type"]), "9");
    // The unit 演示市体育局 is sent shortened to 演示市, whereas for the first row, whose unit is a school,
    // the request has no unit field at all, not an empty one.
    EXPECT_EQ(Text(rows[1].decoded["unit"]), "演示市");
    EXPECT_FALSE(rows[0].decoded.contains("unit"));
    // value(1) yields an empty string when no second question was asked, so the comparison fails
    // instead of reading past the list. The expected text goes through DisplayText as well,
    // because it is written with raw \r breaks.
    EXPECT_EQ(dialogs->questions.value(1),
              DialogService::DisplayText(
                  QStringLiteral("第3行,\r未找到该运动员\r\r报名运动员黑名单添加失败，是否终止导入进程？")));
    EXPECT_EQ(entry->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入2行，导入失败1行（第3行）"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // The list is read again after the import, and the file is as it was.
    EXPECT_EQ(listReads(), readsBefore + 1);
    // The entries must match in number after the rereading, so the tree is filled anew and not
    // added to.
    EXPECT_EQ(entry->treeBlackList->topLevelItemCount(), before.size());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_TRUE(entry->dtResultDoc2->isEnabled());
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("entry-black-list-import-demo.png"));
}

TEST_F(SheetImportScreensTest, ASecondListDroppedOnTheImportTabDuringARunIsRefusedWithTheReason)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
    QWidget *target = page->SubRecordImports()->dtResultDoc2;
    const QString first = work.filePath(QStringLiteral("2026年制证卡号清单.xlsx"));
    const QString second = work.filePath(QStringLiteral("2026年制证卡号清单二.xlsx"));
    for (const QString &path : {first, second})
        ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "单位", "身份证号", "卡号"},
                                          {"张小明", "演示市体育运动学校", "320102201001011200", "110000000001"},
                                          {"李小红", "演示市体育运动学校", "320102201102021201", "110000000003"}}));
    const QString flags = QStringLiteral("APP_Athlete_Set_Flags");
    // The slow reply keeps the first row pending, which gives the second drop a run to collide
    // with.
    standIn->On(flags, StandInReply::Code(0, QStringLiteral("OK")).After(100));
    // The condition below looks for a recorded request of this name, so nothing recorded earlier
    // may remain.
    standIn->ClearRequests();

    bool tried = false;
    // Has to be set up before the first drop, which comes back only when its import is over. The
    // second drop then happens inside that run, while the first row's request is waiting for its
    // reply. The flag tells afterwards whether the action ran at all.
    const auto meanwhile =
        RunOnceWhen([&] { return !RequestsOf(flags).empty(); }, [&] { DropThroughWindow(target, {second}); }, tried);
    // The spare Yes would let a second import begin if it got as far as asking, so the single
    // question counted below means that the second list never did.
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    DropThroughWindow(target, {first});
    meanwhile->stop();
    QTest::qWait(20);

    ASSERT_TRUE(tried);
    EXPECT_EQ(dialogs->messages, QStringList{DialogService::DisplayText(BusyWork::DropRefusal)});
    EXPECT_EQ(dialogs->questions.size(), 1) << dialogs->questions.join('|').toStdString();
    // Two rows from the first list only; had the second been taken too, there would be four.
    EXPECT_EQ(RequestsOf(flags).size(), 2u);
    EXPECT_TRUE(target->isEnabled());
}

TEST_F(SheetImportScreensTest, ClicksWhileABlackListIsImportedAreDroppedAndTheCloseAsks)
{
    LogInDemo(QStringLiteral("13800000022"), 22);
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    // Two sports are needed: the first is chosen now and the second is clicked during the import.
    ASSERT_GE(entry->ListSports->count(), 2);
    QTest::mouseClick(entry->ListSports->viewport(), Qt::LeftButton, {},
                      entry->ListSports->visualItemRect(entry->ListSports->item(0)).center());
    const QString sport = entry->SportId;
    UserDoubleClick(entry->TopToolBar, QPoint(5, 5));
    ASSERT_EQ(entry->Tab_Entry->currentWidget(), entry->tabBlackList_Athlete);
    entry->cmbListType->setCurrentIndex(0);
    const QString path = work.filePath(QStringLiteral("2026不符合参赛资格黑名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "单位", "身份证号"},
                                      {"张小明", "演示第一中学", "320102201201011234"},
                                      {"李小红", "演示第一中学", ""}}));
    const QString rows = QStringLiteral("APP_Add_Entry_SpecialList");
    standIn->On(rows, StandInReply::Code(0, QStringLiteral("OK")).After(100));
    standIn->ClearRequests();

    // While the first row is on its way: the drop target and the other sport are clicked, and the
    // page's close, which is asked and declined.
    bool tried = false, greyed = false;
    // The recorded request shows that the first row has been sent, and its delayed reply keeps the
    // run going while the input is queued.
    const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(rows).empty(); },
                                       [&] {
                                           // Read at this moment because the controls count as
                                           // disabled only during the run; both have to be.
                                           greyed = !entry->ListSports->isEnabled() && !entry->cmbListType->isEnabled();
                                           QueueDoubleClick(entry->dtResultDoc2);
                                           QListWidget *list = entry->ListSports;
                                           QueueClick(list->viewport(), list->visualItemRect(list->item(1)).center());
                                           // This is the one click that may have an effect: it
                                           // brings up the close question.
                                           QueueClick(entry->RectBtClose);
                                       },
                                       tried);
    // Yes starts the import and No declines the close. Both rows are accepted by the service, so
    // no question about a refused row uses up the No.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    DropThroughWindow(entry->dtResultDoc2, {path});
    meanwhile->stop();
    // Gives clicks that were merely held back time to act, so that the checks below would notice
    // them.
    QTest::qWait(50);

    ASSERT_TRUE(tried);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(RequestsOf(rows).size(), 2u);
    // Exactly two: the one that starts the import and the one about closing.
    ASSERT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
    // The double click on the drop target must not have led to a request to open a file.
    EXPECT_TRUE(dialogs->openRequests.isEmpty());
    // The click on the second sport left the first one chosen.
    EXPECT_EQ(entry->SportId, sport);
    EXPECT_EQ(entry->Tab_Entry->currentWidget(), entry->tabBlackList_Athlete);
    EXPECT_TRUE(entry->LayoutForm->isVisible());
    EXPECT_TRUE(entry->dtResultDoc2->isEnabled());
}

// A list on its way row by row, on the athlete page's import tab at the sizes the window opens at
// and fills: the waiting line and its row counter stand in the window's top bar, never over the
// page's close box or anything else.
TEST_F(SheetImportScreensTest, AnImportRunningDrawsNothingOverThePage)
{
    TFrmAthlete *page = OpenImportTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
    // Every row taken, each after a while.
    const QString path = CardNumberList();
    ASSERT_FALSE(path.isEmpty());
    const QString flags = QStringLiteral("APP_Athlete_Set_Flags");
    // This reply replaces the demo rule, so even the athlete it does not know is accepted and
    // every size sees the same three-row run.
    standIn->On(flags, StandInReply::Code(0, QStringLiteral("OK")).After(100));
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString name = LayoutChecks::SizeText(size);
        SCOPED_TRACE(name.toStdString());
        Resize(size);
        // Without this the three requests of the previous size would fulfil the condition at once,
        // before the new run has reached its third row.
        standIn->ClearRequests();
        QStringList misfits;
        bool tried = false, seen = false;
        // The third row on its way: the counter has counted the rows before it.
        const auto meanwhile =
            RunOnceWhen([&] { return RequestsOf(flags).size() >= 3; },
                        [&] {
                            // An overlap check finds nothing wrong when nothing is drawn, so the
                            // line and its counter must be seen for the result to mean anything.
                            seen = main()->plWaitingMsg->isVisible() && !main()->lbWaitingSeconds->text().isEmpty();
                            // Collected while the line is on show and judged after the run.
                            misfits = LayoutChecks::Overlaps(main());
                            SaveScreenShot(main(), QStringLiteral("import-running-") + name + QStringLiteral(".png"));
                        },
                        tried);
        dialogs->answers = {DialogService::Yes, DialogService::No};
        DropThroughWindow(page->SubRecordImports()->dtResultDoc2, {path});
        // The action refers to variables of this round of the loop, so it is stopped before they
        // go out of scope.
        meanwhile->stop();
        ASSERT_TRUE(tried);
        EXPECT_TRUE(seen);
        EXPECT_EQ(misfits, QStringList());
        EXPECT_EQ(RequestsOf(flags).size(), 3u);
    }
}
