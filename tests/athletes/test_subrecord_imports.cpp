// The athlete import tab against the service stand-in: registrations and national numbers from
// pasted rows, and the two drop targets handing sheets to the data module and pictures to the upload.
#include "BusyWork.h"
#include "DropFiles.h"
#include "EntryValues.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "SheetImportFrame.h"
#include "SheetWriter.h"
#include "ShellOpen.h"
#include "ShownPage.h"
#include "SubRecordImportFixture.h"
#include "list/AthleteList.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

// Covers the right needed to open the import tab and the list of column titles built from the
// boxes. A double-click with UserPower 8 leaves the user on another page, and 9 opens the tab with
// an empty text box. Each user tick then rewrites ImportColumns and the title line shown between 【
// and 】.
TEST_F(SubRecordImportTest, TabOpensByRightsAndTitlesFollowTheBoxes)
{
    TFrmAthlete &f = *form;
    dm->UserPower = 8;
    f.plFunc_AthleteDblClick(nullptr);
    EXPECT_NE(f.ActivePage(), f.tabAthleteImport);
    dm->UserPower = 9;
    f.plFunc_AthleteDblClick(nullptr);
    ASSERT_EQ(f.ActivePage(), f.tabAthleteImport);
    EXPECT_EQ(f.SubRecordImports()->edtAthleteInfo->toPlainText(), "");

    // The birth date is chosen first, so it already holds column one when the ID number is ticked.
    // The ID number takes its place as a source: the birth column turns into the skip title 不导入列9
    // and its box is disabled, while the ID number becomes column two. The position is kept, so
    // cells in later columns do not shift.
    Tick("chkBirthDay");
    Tick("chkInfoIDCard");
    EXPECT_EQ(f.SubRecordImports()->edtAthleteInfo->toPlainText().section('\n', 0, 0), "【不导入列9 身份证号码】");
    EXPECT_FALSE(f.findChild<QCheckBox *>("chkBirthDay")->isEnabled());
    // Ticking the same box again clears it. The ID number leaves the list and the birth date box
    // can be used again, but its old column stays a skipped one and does not turn back into a
    // birth date.
    Tick("chkInfoIDCard");
    EXPECT_TRUE(f.findChild<QCheckBox *>("chkBirthDay")->isEnabled());
    EXPECT_EQ(f.SubRecordImports()->ImportColumns, (QStringList{"不导入列9"}));
    // A tick set by code leaves the list alone.
    f.findChild<QCheckBox *>("chkCoach")->setChecked(true);
    EXPECT_EQ(f.SubRecordImports()->ImportColumns, (QStringList{"不导入列9"}));
}

// Walks the registration import through its three refusals in the order they are checked (no unit
// or sport, no name column, too few columns) and then through a run that sends. The message
// indexes 0, 1 and 2 depend on each refusal raising exactly one message.
TEST_F(SubRecordImportTest, AthleteRowsChecksBodiesAndReload)
{
    TFrmAthlete &f = *form;
    standIn->On("APP_Athlete_Registration", StandInReply::Result({{"Ret", "0"}}));
    f.plFunc_AthleteDblClick(nullptr);
    f.SubRecordImports()->edtAthleteInfo->setPlainText("x");
    f.SubRecordImports()->btnImportAthleteInfoClick();
    EXPECT_EQ(dialogs->messages.value(0), "请先选择注册单位或项目！");
    // Unit and sport are not columns of the pasted text here. They come from the two combo boxes
    // of the athlete list and are sent with the rows, as the unit and sport checks on the first
    // request show.
    f.AthleteList()->cmbUnit->addItem("一中");
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    f.AthleteList()->cmbSport->addItem("游泳");
    f.AthleteList()->cmbSport->setCurrentIndex(0);
    Tick("chkInfoIDCard");
    f.SubRecordImports()->btnImportAthleteInfoClick();
    EXPECT_EQ(dialogs->messages.value(1), "导入的资料项必须包含有运动员姓名！");
    // With the name added there are two columns, the ID number and the name, which is still
    // refused as too few. The four columns set below are accepted.
    Tick("chkInfoName");
    f.SubRecordImports()->btnImportAthleteInfoClick();
    EXPECT_EQ(dialogs->messages.value(2), "选择的资料项太少！");
    // The columns as a user may have chosen them before ticking the ID number.
    f.SubRecordImports()->ImportColumns = QStringList{"身份证号码", "运动员姓名", "性别", "注册号"};
    // Three rows follow the title line, but two requests are expected. "短 行" has two cells for
    // four columns and is not sent. In the last row "!" fills the ID column, so 李四 goes out with
    // an empty idcard, and the space before it adds no cell.
    f.SubRecordImports()->edtAthleteInfo->setPlainText(
        "【身份证号码 运动员姓名 性别 注册号】\n3201 张三 男 E1\n短 行\n ! 李四 女 E2");
    dialogs->answers = {6};
    f.SubRecordImports()->btnImportAthleteInfoClick();
    const auto sent = RequestsOf("APP_Athlete_Registration");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].suffixParts.last(), "U9");
    EXPECT_EQ(Text(sent[0].decoded["sourcemode"]), "EXCEL");
    EXPECT_EQ(Text(sent[0].decoded["unit"]), "一中");
    EXPECT_EQ(Text(sent[0].decoded["sport"]), "游泳");
    EXPECT_EQ(Text(sent[0].decoded["name"]), "张三");
    EXPECT_FALSE(sent[0].decoded.contains("gender")); // an ID number: no birth or gender
    EXPECT_EQ(Text(sent[1].decoded["idcard"]), "");
    // Without an ID number the gender column is sent, unlike in the first row, where the ID number
    // replaces it.
    EXPECT_EQ(Text(sent[1].decoded["gender"]), "女");
    EXPECT_EQ(Text(sent[1].decoded["enrollid"]), "E2");
    EXPECT_TRUE(f.ProgressBar2->isHidden());
}

// The import's refill of the athlete list replaces the record the page holds: with a new record
// typed and not saved it asks first. 否 keeps the record and the list and reads nothing; 是 lets
// the record go and the list is read anew.
TEST_F(SubRecordImportTest, TheRefillAfterAnImportAsksBeforeItReplacesATypedRecord)
{
    TFrmAthlete &f = *form;
    standIn->On("APP_Athlete_Registration", StandInReply::Result({{"Ret", "0"}}));
    // An empty list is enough, because the test looks at whether this interface was called and not
    // at what it returned.
    standIn->On("Interface_Athlete_Info_Function", StandInReply::Rows(Json::array()));
    f.AthleteList()->cmbUnit->addItem("一中");
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    f.AthleteList()->cmbSport->addItem("游泳");
    f.AthleteList()->cmbSport->setCurrentIndex(0);
    const QString importQuestion =
        DialogService::DisplayText(QStringLiteral("是否确实要导入所有的运动员信息？\r\r该操作具有风险，请谨慎操作！"));
    // No has to come before Yes. After No the typed record is still on the page, so the second
    // pass carries on with it; Yes then drops it, which ends the state both passes need.
    for (const int answer : {DialogService::No, DialogService::Yes}) {
        SCOPED_TRACE(answer == DialogService::Yes ? "是" : "否");
        // Each pass is an act of its own: the event loop runs between them.
        QCoreApplication::processEvents();
        // True in the first pass, where the record is typed. In the second pass the record kept by
        // No is still there, and this block is skipped.
        if (!f.NewRecord) {
            f.btnAddAthleteClick();
            ASSERT_TRUE(f.NewRecord);
            f.edtName_Athlete->setText(QStringLiteral("未保存"));
        }
        f.plFunc_AthleteDblClick(nullptr);
        ASSERT_EQ(f.ActivePage(), f.tabAthleteImport);
        f.SubRecordImports()->ImportColumns = QStringList{"身份证号码", "运动员姓名", "性别", "注册号"};
        f.SubRecordImports()->edtAthleteInfo->setPlainText("【身份证号码 运动员姓名 性别 注册号】\n3201 张三 男 E1");
        // Cleared after the tab is opened, so the list read looked for below can only come from
        // the import itself and not from an earlier step or pass.
        standIn->ClearRequests();
        dialogs->questions.clear();
        // The answers are used up in order: the first confirms the import, the second goes to the
        // question about the unsaved record.
        dialogs->answers = {DialogService::Yes, answer};
        f.SubRecordImports()->btnImportAthleteInfoClick();
        // The row is registered in both passes. The second answer decides about the refill of the
        // list and does not undo or hold back the import.
        ASSERT_EQ(RequestsOf("APP_Athlete_Registration").size(), 1u);
        EXPECT_EQ(dialogs->questions,
                  (QStringList{importQuestion, DialogService::DisplayText(UnsavedNewRecordQuestion)}));
        const bool listRead = !RequestsOf("Interface_Athlete_Info_Function").empty();
        if (answer == DialogService::No) {
            EXPECT_FALSE(listRead) << "the list is not read while the typed record stays";
            EXPECT_TRUE(f.NewRecord);
            EXPECT_EQ(f.edtName_Athlete->text(), QStringLiteral("未保存"));
        } else {
            EXPECT_TRUE(listRead);
            EXPECT_FALSE(f.NewRecord);
            EXPECT_NE(f.edtName_Athlete->text(), QStringLiteral("未保存"));
        }
    }
}

// Runs the national number import three times against a service that refuses the first call of
// each run, and checks the row numbers in the questions, the request body, the line counter and
// the closing totals.
TEST_F(SubRecordImportTest, NationalNumbersLinesFailuresAndTotals)
{
    TFrmAthlete &f = *form;
    int calls = 0;
    // The handler shares calls with the test, so setting it back to 0 makes the first row of the
    // next run fail again.
    standIn->On("APP_Athlete_Set_Flags", [&](const RecordedRequest &) {
        return ++calls == 1 ? StandInReply::Code(-3, "查无此人") : StandInReply::Result({{"Ret", "0"}});
    });
    f.plFunc_AthleteDblClick(nullptr);
    // The order of the ticks is the order of the columns, so it has to match the title line and
    // the cells of the pasted rows.
    Tick("chkInfoIDCard");
    Tick("chkNationEnrollNo");
    Tick("chkNationEnrollStart");
    // Three columns chosen: rows of three cells are sent; the end counts what went in and what failed.
    f.SubRecordImports()->edtAthleteInfo->setPlainText(
        "【身份证号码 全国注册号 全国注册时间】\n3201 N1 2024-1-1\n3202 N2 2024-1-1");
    // The first answer confirms the run. The second answers the stop question after row 1 fails
    // and lets the run go on, which is why two calls are counted.
    dialogs->answers = {6, 7};
    f.SubRecordImports()->btnImportNationEnrollClick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dialogs->messages.last(), "已导入1行，导入失败1行（第1行）");

    calls = 0;
    Tick("chkInfoName");
    f.SubRecordImports()->edtAthleteInfo->setPlainText(
        "【身份证号码 全国注册号 全国注册时间 运动员姓名】\n3201 N1 2024/1/1 张三\r\n3202 N2 2024-1-1 李四");
    dialogs->answers = {6, 7};
    f.SubRecordImports()->btnImportNationEnrollClick();
    ASSERT_EQ(calls, 2);
    // The question quotes the failed row as pasted, without the carriage return that ended it,
    // followed by the service's own message. Row 1 is the first row below the title line.
    EXPECT_EQ(dialogs->questions.last(),
              "第1行\n3201 N1 2024/1/1 张三\n添加失败！\n查无此人\n\n 是否终止添加后续记录？");
    const auto sent = RequestsOf("APP_Athlete_Set_Flags");
    // The lists are compared in order, so a field added, left out or moved in the body fails here.
    EXPECT_EQ(KeysOf(sent[0].decoded), (QStringList{"orgid", "athleteid", "idcardno", "functype", "flagvalue",
                                                    "starttime", "endtime", "remark", "functionpass"}));
    EXPECT_EQ(Text(sent[0].decoded["starttime"]), "2024-1-1");
    EXPECT_EQ(Text(sent[1].decoded["flagvalue"]), "N2");
    EXPECT_EQ(f.SubRecordImports()->lbImportCounts->text(), "2");
    EXPECT_EQ(dialogs->messages.last(), "已导入1行，导入失败1行（第1行）");
    EXPECT_TRUE(f.tabAthleteImport->isEnabled());

    // Without a title line the first row is line 0; with chkErrorMsg failures pass silently.
    calls = 0;
    f.SubRecordImports()->chkErrorMsg->setChecked(true);
    f.SubRecordImports()->edtAthleteInfo->setPlainText("3201 N1 2024-1-1 张三");
    // Questions pile up over the runs of this test, so the count is taken beforehand and compared
    // with one more. The single row does fail, since calls was set back to 0, and a stop question
    // would make it two.
    const int asked = int(dialogs->questions.size());
    dialogs->answers = {6};
    f.SubRecordImports()->btnImportNationEnrollClick();
    EXPECT_EQ(dialogs->questions.size(), asked + 1); // only the confirmation
    EXPECT_EQ(f.SubRecordImports()->lbImportCounts->text(), "0");
}

// A pasted run the user stops with 是 at a failed row says how many rows went in before it.
TEST_F(SubRecordImportTest, APasteStoppedAfterItsThirdRowSaysHowManyWentIn)
{
    // The same five rows go through both pasted imports, registrations and national numbers. The
    // service refuses the fourth call, so the totals must add up to the rows pasted: 3 in, 1
    // failed, 1 not reached.
    TFrmAthlete &f = *form;
    f.plFunc_AthleteDblClick(nullptr);
    f.AthleteList()->cmbUnit->addItem("一中");
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    f.AthleteList()->cmbSport->addItem("游泳");
    f.AthleteList()->cmbSport->setCurrentIndex(0);
    // One set of four columns serves both imports: the registration needs the name, the other the
    // national number and its date. The tick order is the column order of the rows below.
    for (const char *box : {"chkInfoIDCard", "chkInfoName", "chkNationEnrollNo", "chkNationEnrollStart"})
        Tick(box);
    f.SubRecordImports()->edtAthleteInfo->setPlainText(
        "【身份证号码 运动员姓名 全国注册号 全国注册时间】\n3201 张一 N1 2024-1-1\n3202 张二 N2 2024-1-1\n"
        "3203 张三 N3 2024-1-1\n3204 张四 N4 2024-1-1\n3205 张五 N5 2024-1-1");
    const std::pair<const char *, std::function<void()>> runs[] = {
        {"APP_Athlete_Registration", [&] { f.SubRecordImports()->btnImportAthleteInfo->click(); }},
        {"APP_Athlete_Set_Flags", [&] { f.SubRecordImports()->btnImportNationEnrollClick(); }},
    };
    for (const auto &[interfaceName, run] : runs) {
        SCOPED_TRACE(interfaceName);
        // Each pass has its own counter, which the handler holds by reference. The handler must
        // not be called once the pass is over; the next pass uses the other interface.
        int calls = 0;
        standIn->On(interfaceName, [&](const RecordedRequest &) {
            return ++calls == 4 ? StandInReply::Code(-3, "查无此人") : StandInReply::Result({{"Ret", "0"}});
        });
        dialogs->messages.clear();
        // The first Yes confirms the import and the second agrees to stop at the failed row.
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        run();
        // Four calls show that the fifth row was never sent, so the message may rightly call it
        // not imported.
        EXPECT_EQ(calls, 4);
        EXPECT_TRUE(dialogs->questions.last().endsWith("是否终止添加后续记录？"));
        // The stop names the failed row and the row never reached.
        EXPECT_EQ(dialogs->messages, QStringList{"已终止导入，已导入3行，导入失败1行（第4行），未导入1行（第5行）"});
    }
}

// Takes both drop targets through the kinds of file they can get. DragOver tells how a drop would
// be treated: 1 for a sheet, 2 for pictures and 0 for files that are ignored. Messages are not
// cleared along the way, so the growing counts also show which steps stayed silent.
TEST_F(SubRecordImportTest, DropsRouteSheetsAndUploadPictures)
{
    TFrmAthlete &f = *form;
    int uploads = 0;
    standIn->On("APP_Upload_Staff_Photo", [&](const RecordedRequest &) {
        // The second picture is refused, with a message holding a slash, which could not stand in
        // a file name as it is.
        return ++uploads == 2 ? StandInReply::Code(-7, "照片/太小") : StandInReply::Result({{"Ret", "0"}});
    });
    const QString card = WriteFile("in/2021制证卡号清单.xlsx");
    EXPECT_EQ(f.SubRecordImports()->dtResultDoc2DragOver({card}), 1);
    f.SubRecordImports()->dtResultDoc2DragDrop({card});
    const QString bone = WriteFile("骨龄结果/学生名单.XLS");
    f.SubRecordImports()->dtResultDoc2DragOver({bone});
    f.SubRecordImports()->dtResultDoc2DragDrop({bone});
    const QString other = WriteFile("in/成绩.xls");
    f.SubRecordImports()->dtResultDoc2DragOver({other});
    f.SubRecordImports()->dtResultDoc2DragDrop({other});
    // Routed sheets reach the data module's importers, which cannot open these placeholders; the
    // routing table itself is covered with the page's rules.
    EXPECT_EQ(dialogs->messages, (QStringList{"打开Excel文件出错!", "打开Excel文件出错!", "暂不支持该文件导入！"}));
    // A real card-number list reaches the service, its outcome under the target.
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Result({{"Ret", "0"}}));
    // This workbook has real cells, unlike the placeholders before it, so the import gets past
    // opening the file and sends its one row.
    const QString sheet = work.filePath("in/2021制证卡号名单.xlsx");
    ASSERT_TRUE(WriteSheetRows(sheet, {{"姓名", "身份证号", "卡号"}, {"张三", "320102201001011200", "110000000001"}}));
    dialogs->answers = {DialogService::Yes};
    f.SubRecordImports()->dtResultDoc2DragOver({sheet});
    f.SubRecordImports()->dtResultDoc2DragDrop({sheet});
    const auto flags = RequestsOf("APP_Athlete_Set_Flags");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(Text(flags[0].decoded["cardno"]), "110000000001");
    EXPECT_EQ(Text(flags[0].decoded["orgid"]), "100");
    EXPECT_EQ(f.SubRecordImports()->lbTarget1_Title->text(), "已完成上传，已导入1行");
    // Still the three messages from before: a successful import reports on the label under the
    // target and opens no dialog.
    EXPECT_EQ(dialogs->messages.size(), 3);
    // Two spreadsheets at once are refused.
    f.SubRecordImports()->dtResultDoc2DragOver({card, other});
    f.SubRecordImports()->dtResultDoc2DragDrop({card, other});
    EXPECT_EQ(dialogs->messages.last(), "只能拖入单一文件！");
    EXPECT_EQ(dialogs->messages.size(), 4);
    // A CSV is ignored on both targets.
    const QString csv = WriteFile("in/a.csv");
    EXPECT_EQ(f.SubRecordImports()->dtResultDoc2DragOver({csv}), 0);
    EXPECT_EQ(f.SubRecordImports()->DropTarget2DragOver({csv}), 0);

    // The team panel takes training rosters only, reporting under its own target: a placeholder
    // cannot be opened, a written roster registers its athletes.
    const QString roster = WriteFile("集训/名单.xlsx");
    f.SubRecordImports()->DropTarget2DragOver({roster});
    f.SubRecordImports()->DropTarget2DragDrop({roster});
    EXPECT_EQ(dialogs->messages.value(4), "打开Excel文件出错!");
    // The first target answered this same sheet with a message that it is not supported. The team
    // target says nothing, so the count stays at five.
    f.SubRecordImports()->DropTarget2DragOver({other});
    f.SubRecordImports()->DropTarget2DragDrop({other});
    EXPECT_EQ(dialogs->messages.size(), 5);
    standIn->On("APP_Athlete_Registration", StandInReply::Rows(Json::array({{{"athleteid", "A9"}}})));
    const QString written = work.filePath("集训/2026集训名单.xlsx");
    ASSERT_TRUE(WriteSheetRows(written,
                               {{"姓名", "单位", "项目", "身份证号"}, {"张三", "一中", "游泳", "320102201001011200"}}));
    dialogs->answers = {DialogService::Yes};
    // The drop lands on the target of the team page, while the outcome is read from the label on
    // the import tab. The two have to stay connected for this to pass.
    DropFiles(f.TeamPages()->DropTarget2, {written});
    const auto registrations = RequestsOf("APP_Athlete_Registration");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(Text(registrations[0].decoded["type"]), "11");
    EXPECT_EQ(Text(registrations[0].decoded["orgid"]), "100");
    EXPECT_FALSE(registrations[0].decoded.contains("athleteflag"));
    EXPECT_EQ(f.SubRecordImports()->lbTarget2_Title->text(), "已完成上传，已导入1行");
    EXPECT_EQ(dialogs->messages.size(), 5);

    // Pictures: uploaded one after another, gone after success, a refused one renamed in place.
    const QString p1 = WriteFile("pics/a.jpg"), p2 = WriteFile("pics/b.Png"), p3 = WriteFile("pics/c.JPG");
    // The extension is recognised in any of these spellings: jpg, Png and JPG.
    EXPECT_EQ(f.SubRecordImports()->dtResultDoc2DragOver({p1, p2, p3}), 2);
    f.SubRecordImports()->dtResultDoc2DragDrop({p1, p2, p3});
    // The refusal of b.Png does not end the run, and c.JPG is still sent.
    EXPECT_EQ(uploads, 3);
    EXPECT_FALSE(QFile::exists(p1));
    EXPECT_FALSE(QFile::exists(p3));
    EXPECT_FALSE(QFile::exists(p2));
    // The refused picture keeps its full name and gets the service's message added after a dot,
    // made fit for a file name first. The user finds the reason beside the picture in the folder.
    EXPECT_TRUE(QFile::exists(p2 + "." + SafeFileName("照片/太小")));
    EXPECT_EQ(f.SubRecordImports()->lbTarget1_Title->text(), "2-c.JPG");
    EXPECT_TRUE(f.tabAthleteImport->isEnabled());
}

// Puts a workbook between two pictures. Both pictures are uploaded and the workbook still goes
// through the card number import, so one drop leads to two kinds of request.
TEST_F(SubRecordImportTest, AWorkbookAmongDroppedPicturesIsImportedAndNotCountedAPicturePassedOver)
{
    TFrmAthlete &f = *form;
    standIn->On("APP_Upload_Staff_Photo", StandInReply::Result({{"Ret", "0"}}));
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Result({{"Ret", "0"}}));
    const QString p1 = WriteFile("pics/a.jpg"), p2 = WriteFile("pics/b.jpg");
    const QString sheet = work.filePath("pics/2021制证卡号名单.xlsx");
    ASSERT_TRUE(WriteSheetRows(sheet, {{"姓名", "身份证号", "卡号"}, {"张三", "320102201001011200", "110000000001"}}));
    dialogs->messages.clear();
    dialogs->answers = {DialogService::Yes};
    // A mixed drop counts as a picture drop, with 2 as the result, even though a workbook is in
    // it.
    EXPECT_EQ(f.SubRecordImports()->dtResultDoc2DragOver({p1, sheet, p2}), 2);
    f.SubRecordImports()->dtResultDoc2DragDrop({p1, sheet, p2});
    EXPECT_EQ(RequestsOf("APP_Upload_Staff_Photo").size(), 2u);
    EXPECT_EQ(RequestsOf("APP_Athlete_Set_Flags").size(), 1u);
    // The pictures counted, the workbook by its own line, which the next picture's line hid.
    EXPECT_EQ(dialogs->messages, QStringList{"已上传2张照片；2021制证卡号名单.xlsx：已完成上传，已导入1行"});
}

// Tries a second drop while a run of the tab is still waiting for the service. The refusal must
// name the reason that fits the running work, the first run must finish with all its rows, and the
// same file must be accepted once the run is over.
TEST_F(SubRecordImportTest, ASecondDropDuringARunIsRefusedWithTheReason)
{
    TFrmAthlete &f = *form;
    ASSERT_TRUE(ShowAsWindow(&f));
    TAthleteSubRecordImports *tab = f.SubRecordImports();
    QWidget *box = tab->dtResultDoc2;
    f.AthleteList()->cmbUnit->addItem(QStringLiteral("一中"));
    f.AthleteList()->cmbUnit->setCurrentIndex(0);
    f.AthleteList()->cmbSport->addItem(QStringLiteral("游泳"));
    f.AthleteList()->cmbSport->setCurrentIndex(0);
    const QString registration = QStringLiteral("APP_Athlete_Registration");
    // The delay keeps each registration open for a while, which gives the second drop a moment at
    // which the run is certainly under way.
    standIn->On(registration, StandInReply::Rows(Json::array({{{"athleteid", "A9"}}})).After(100));
    // The list read again after the pasted rows.
    standIn->On("Interface_Athlete_Info_Function", StandInReply::Rows(Json::array()));
    QDir().mkpath(work.filePath("in"));
    const QString first = work.filePath("in/第一批运动员注册名单.xlsx");
    const QString second = work.filePath("in/第二批运动员注册名单.xlsx");
    ASSERT_TRUE(WriteSheetRows(first, {{"姓名", "单位", "项目", "身份证号"},
                                       {"张三", "一中", "游泳", "320102201001011200"},
                                       {"王五", "一中", "游泳", "320102201001011202"}}));
    ASSERT_TRUE(
        WriteSheetRows(second, {{"姓名", "单位", "项目", "身份证号"}, {"李四", "二中", "游泳", "320102201001011201"}}));
    // Lists the athletes sent since the last ClearRequests. 李四 stands only in the second roster,
    // so that name would show a drop that slipped through.
    auto names = [&] {
        QStringList sent;
        for (const RecordedRequest &r : RequestsOf(registration))
            sent << Text(r.decoded["name"]);
        return sent;
    };

    // The runs the tab starts: a roster dropped on its box, and rows pasted for 批量导入运动员资料.
    // The busy import words are for a file dropped on a file import; pasted rows are no file.
    const struct
    {
        const char *name;
        QString reason;
        std::function<void()> run;
    } runs[] = {
        {"a dropped roster", BusyWork::DropRefusal, [&] { DropThroughWindow(box, {first}); }},
        {"pasted registrations", BusyWork::WorkDropRefusal, [&] {
             tab->ImportColumns = QStringList{"运动员姓名", "身份证号码", "注册号", "不导入列1"};
             tab->edtAthleteInfo->setPlainText(QStringLiteral("【运动员姓名 身份证号码 注册号 不导入列1】\n"
                                                              "张三 320102201001011200 E1 x\n"
                                                              "王五 320102201001011202 E2 x"));
             QTest::mouseClick(tab->btnImportAthleteInfo, Qt::LeftButton);
         }}};
    for (const auto &[name, reason, run] : runs) {
        SCOPED_TRACE(name);
        f.plFunc_AthleteDblClick(nullptr);
        ASSERT_TRUE(box->isVisible());
        standIn->ClearRequests();
        dialogs->messages.clear();
        bool tried = false;
        // Waits for the first registration to reach the service and then makes the second drop
        // once, setting tried. It has to be set up before run(), which does not return until the
        // import has ended.
        const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(registration).empty(); },
                                           [&] { DropThroughWindow(box, {second}); }, tried);
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        run();
        // Stopped before its locals go out of scope; the short wait after it lets events still
        // pending be handled before the checks.
        meanwhile->stop();
        QTest::qWait(20);
        // Without this check the pass could succeed although no second drop was ever made.
        ASSERT_TRUE(tried);
        ASSERT_FALSE(dialogs->messages.isEmpty());
        // The refusal has to be the first message, because it is raised in the middle of the run,
        // ahead of anything the run itself reports at its end.
        EXPECT_EQ(dialogs->messages.first(), DialogService::DisplayText(reason));
        EXPECT_EQ(names(), (QStringList{"张三", "王五"}));
        EXPECT_TRUE(box->isEnabled());
        // The flag must be down again after the run, or the drop below would be turned away too.
        EXPECT_FALSE(dm->FileDropRunning);
    }

    // Once the run has ended, the same drop is taken.
    f.plFunc_AthleteDblClick(nullptr);
    ASSERT_TRUE(box->isVisible());
    standIn->ClearRequests();
    dialogs->messages.clear();
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    DropThroughWindow(box, {second});
    EXPECT_EQ(names(), QStringList{"李四"});
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
}

// Drops two pictures and has the user leave while the first is on its way. The picture already
// sent is finished, the second is neither sent nor touched, and the drop flag is released.
TEST_F(SubRecordImportTest, ADropEndsAfterItsFileWhenTheUserLeaves)
{
    TFrmAthlete &f = *form;
    ASSERT_TRUE(ShowAsWindow(&f));
    // Each way the user goes away while the first picture is being sent.
    const std::pair<const char *, std::function<void()>> leavings[] = {{"another page", [&] { f.LayoutForm->hide(); }},
                                                                       {"another user's session", [&] {
                                                                            // Here the page stays visible and just the
                                                                            // organisation and staff change, so the run has to
                                                                            // notice the new session itself and cannot rely on
                                                                            // the page being hidden.
                                                                            dm->OrgID = QStringLiteral("200");
                                                                            dm->StaffID = QStringLiteral("S2");
                                                                        }}};
    for (const auto &[name, leave] : leavings) {
        SCOPED_TRACE(name);
        // Undoes what the passes change: the second replaces the session and the first hides the
        // page. Each pass therefore starts as user S1 of organisation 100 with the page shown.
        dm->OrgID = QStringLiteral("100");
        dm->StaffID = QStringLiteral("S1");
        f.LayoutForm->show();
        standIn->ClearRequests();
        // The long delay holds the first upload open, so the user leaves before its reply and
        // before the second picture's turn.
        standIn->On("APP_Upload_Staff_Photo", StandInReply::Result({{"Ret", "0"}}).After(400));
        const QString p1 = WriteFile("pics/a.jpg"), p2 = WriteFile("pics/b.jpg");
        // The user goes once the first picture has reached the service, however slow the machine.
        bool left = false;
        const auto meanwhile = RunOnceWhen([&] { return !RequestsOf("APP_Upload_Staff_Photo").empty(); }, leave, left);
        DropFiles(f.SubRecordImports()->dtResultDoc2, {p1, p2});
        meanwhile->stop();
        ASSERT_TRUE(left);
        const auto uploads = RequestsOf("APP_Upload_Staff_Photo");
        ASSERT_FALSE(uploads.empty());
        EXPECT_EQ(uploads.size(), 1u) << "the second picture is not sent";
        // The upload carries the organisation that started the drop, also in the pass where the
        // session changes to 200 before the reply.
        EXPECT_EQ(Text(uploads[0].decoded["orgid"]), "100");
        // A picture the service accepted is removed from disk even though the user has left. The
        // unsent one stays, so it can be dropped again.
        EXPECT_FALSE(QFile::exists(p1));
        EXPECT_TRUE(QFile::exists(p2));
        EXPECT_FALSE(dm->FileDropRunning);
        QFile::remove(p2);
    }
}
