// A sheet row whose answer was lost is of unknown outcome: said so at its question and in the
// workbook's notes, and known again at a later import of the same workbook, also after a restart:
// through the row's note where the import writes notes (whoever imports it), through the login's
// record of unknown writes where it does not.
#include "LostWrites.h"
#include "SheetImportSupport.h"

namespace {

const QString CardWrite = QStringLiteral("APP_Athlete_Set_Flags");
const QString RecordWrite = QStringLiteral("APP_Add_VRS_RecordList");

const QStringList RecordHeaders = {"单位", "姓名", "性别", "组别", "项目", "成绩", "原纪录", "纪录类别"};

// The question before the row in doubt goes again: it names the sheet's row and the athlete.
QString QuestionAboutRow3()
{
    const WriteSubject about(QStringLiteral("第3行 李四"));
    return ResendQuestionText();
}

class SheetImportUnknown : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        Login(QStringLiteral("U1"));
    }

    void TearDown() override
    {
        TInterfaceFunc::ForgetLostWrites();
        SheetImportTest::TearDown();
    }

    void Serve()
    {
        standIn->On(CardWrite, StandInReply::Code(0));
        standIn->On(RecordWrite, StandInReply::Rows(Json::array({Row({{"schduleid", "2001"}})})));
        standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"),
                    StandInReply::Rows(Json::array({Row({{"needsumscore", "0"}})})));
    }

    // The login window's hand-over: the user's unknown writes are known again.
    void Login(const QString &user)
    {
        dm->UserID = user;
        LostWrites::LoginBegins(dm->OrgID, dm->UserID);
    }

    // The program ends and starts again; the settings stay.
    void Restart(const QString &user)
    {
        dm.reset();
        MakeDM();
        ServeFunctionPass(QStringLiteral("FP1"));
        Serve();
        Login(user);
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
    }

    // The row 1 cell that heads the notes, and the column's texts below it.
    static QStringList NoteColumn(const QString &path)
    {
        const auto book = Workbook::Open(path);
        for (int col = 1; book && col <= book->LastColumn(); ++col)
            if (book->Cells(1, col).startsWith(QStringLiteral("导入")))
                return Column(path, col);
        return {};
    }
};

} // namespace

// Card numbers write notes; record breaks do not. The second row's answer is lost; the same
// workbook is imported again after a restart: by another user for the card numbers (only the
// workbook knows), by the same user for the record breaks (only the user's record knows).
TEST_F(SheetImportUnknown, ARowOfUnknownOutcomeIsToldSoAndAskedAboutAfterARestart)
{
    struct Case
    {
        const char *name;
        QString write;
        QList<QStringList> rows;
        std::function<int(TDM &, const QString &)> import;
        QString unknownQuestion;
        QString userAfterRestart;
        bool notes;
    };
    const Case cases[] = {
        {"card numbers",
         CardWrite,
         {{"姓名", "管理号", "卡号"}, {"张三", "A1", "C1"}, {"李四", "A2", "C2"}, {"王五", "A3", "C3"}},
         [this](TDM &d, const QString &path) { return d.ImportCardNumbers(path, d.OrgID, QString(), &label); },
         QStringLiteral("导入运动员注册卡号的结果未知，可能已经完成，是否终止导入进程？"),
         QStringLiteral("U2"),
         true},
        {"record breaks",
         RecordWrite,
         {RecordHeaders,
          {"一中", "张三", "男", "甲组", "50米自由泳", "25.01", "25.50", "市纪录"},
          {"二中", "李四", "女", "甲组", "50米自由泳", "26.01", "26.50", "市纪录"},
          {"三中", "王五", "男", "甲组", "50米自由泳", "27.01", "27.50", "市纪录"}},
         [this](TDM &d, const QString &path) { return d.ImportRecordBreakList(path, "GO9", "1001", "SW", &label); },
         QStringLiteral("添加破纪录信息的结果未知，可能已经完成，是否终止导入进程？"),
         QStringLiteral("U1"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Restart(QStringLiteral("U1"));
        const QString path = Sheet(QString::fromUtf8(c.name) + QStringLiteral("/破纪录表-卡号.xlsx"), c.rows);
        standIn->FailAt(c.write, 2, NetFault::LoseAnswer);
        // Go on at the row in doubt (and confirm the card import first).
        dialogs->answers = {DialogService::Yes, DialogService::No};
        if (!c.notes)
            dialogs->answers = {DialogService::No};
        EXPECT_EQ(c.import(*dm, path), 0);
        EXPECT_EQ(RequestsOf(c.write).size(), 3u);
        const QString asked = dialogs->questions.join('|');
        EXPECT_TRUE(asked.contains(Shown(c.unknownQuestion))) << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral("失败"))) << asked.toStdString();
        EXPECT_TRUE(label.text().contains(QStringLiteral("已导入2行，结果未知1行（第3行，可能已导入）")))
            << label.text().toStdString();
        if (c.notes) {
            // The note says unknown under a header that says so; the rows that went in have none.
            const QStringList notes = NoteColumn(path);
            ASSERT_EQ(notes.size(), 4) << notes.join('|').toStdString();
            EXPECT_EQ(notes[0], SheetImport::UnknownNoteHeader);
            EXPECT_TRUE(notes[2].startsWith(SheetImport::UnknownNoteLead)) << notes[2].toStdString();
            EXPECT_TRUE(notes[1].isEmpty() && notes[3].isEmpty());
        }
        // The record keeps a digest, never what was sent.
        const QString record = QString::fromUtf8(ReadBytes(work.filePath(QStringLiteral("registry.ini"))));
        EXPECT_FALSE(record.contains(QStringLiteral("A2")) || record.contains(QStringLiteral("26.01")))
            << record.toStdString();

        // After a restart: asked before the row goes again; no keeps it back, unknown still.
        Restart(c.userAfterRestart);
        dialogs->answers = {DialogService::Yes, DialogService::No, DialogService::No};
        if (!c.notes)
            dialogs->answers = {DialogService::No, DialogService::No};
        EXPECT_EQ(c.import(*dm, path), 0);
        EXPECT_EQ(RequestsOf(c.write).size(), 2u);
        EXPECT_EQ(dialogs->questions.filter(Shown(QuestionAboutRow3())).size(), 1)
            << dialogs->questions.join('|').toStdString();
        EXPECT_TRUE(label.text().contains(QStringLiteral("结果未知1行（第3行，可能已导入）")))
            << label.text().toStdString();

        // Yes sends it; answered, it is no longer in doubt, after the next restart as well.
        Restart(c.userAfterRestart);
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        if (!c.notes)
            dialogs->answers = {DialogService::Yes};
        EXPECT_EQ(c.import(*dm, path), 0);
        EXPECT_EQ(RequestsOf(c.write).size(), 3u);
        EXPECT_EQ(dialogs->questions.filter(Shown(QuestionAboutRow3())).size(), 1);
        Restart(c.userAfterRestart);
        dialogs->answers = {DialogService::Yes};
        EXPECT_EQ(c.import(*dm, path), 0);
        EXPECT_EQ(RequestsOf(c.write).size(), 3u);
        EXPECT_TRUE(dialogs->questions.filter(Shown(QuestionAboutRow3())).isEmpty())
            << dialogs->questions.join('|').toStdString();
        if (c.notes) {
            EXPECT_TRUE(NoteColumn(path).mid(1).join(QString()).isEmpty()) << NoteColumn(path).join('|').toStdString();
        }
    }
}

// A column that notes failed and unknown rows says both; failed rows keep their plain notes.
TEST_F(SheetImportUnknown, FailedAndUnknownRowsEachKeepTheirOwnNotes)
{
    standIn->On(CardWrite, [](const RecordedRequest &r) {
        return Text(r.decoded.value("cardno", Json())) == u"C3" ? StandInReply::Code(-3, QStringLiteral("无此运动员"))
                                                                : StandInReply::Code(0);
    });
    standIn->FailAt(CardWrite, 1, NetFault::LoseAnswer);
    const QString path = Sheet(
        "卡号.xlsx", {{"姓名", "管理号", "卡号"}, {"张三", "A1", "C1"}, {"李四", "A2", "C2"}, {"王五", "A3", "C3"}});
    dialogs->answers = {DialogService::Yes, DialogService::No};
    EXPECT_EQ(dm->ImportCardNumbers(path, dm->OrgID, QString(), &label), 0);
    const QStringList notes = NoteColumn(path);
    ASSERT_EQ(notes.size(), 4) << notes.join('|').toStdString();
    EXPECT_EQ(notes[0], SheetImport::MixedNoteHeader);
    EXPECT_TRUE(notes[1].startsWith(SheetImport::UnknownNoteLead)) << notes[1].toStdString();
    EXPECT_EQ(notes[3], QStringLiteral("无此运动员"));
    EXPECT_TRUE(label.text().contains(QStringLiteral("导入失败1行（第4行），结果未知1行（第2行，可能已导入）")))
        << label.text().toStdString();
}

// Work of unknown outcome is never called failed in a run's closing line: a record-break schedule
// whose confirm lost its answer is counted apart from one the service refused, and the notes of
// rows in doubt are named for what they hold wherever they go.
TEST_F(SheetImportUnknown, TheClosingLineCallsNoWorkOfUnknownOutcomeFailed)
{
    Serve();
    // Two schedules: the first confirm's answer is lost, the second is refused.
    standIn->On(RecordWrite, [](const RecordedRequest &r) {
        const bool breast = Text(r.decoded.value("eventname", Json())) == u"50米蛙泳";
        return StandInReply::Rows(Json::array({Row({{"schduleid", breast ? "2002" : "2001"}})}));
    });
    standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"), [](const RecordedRequest &r) {
        return Text(r.decoded.value("scheduleid", Json())) == u"2002" ? StandInReply::Code(-4, QStringLiteral("已发布"))
                                                                      : StandInReply::Code(0);
    });
    standIn->FailAt(QStringLiteral("APP_Confirm_VRS_ResultDoc"), 1, NetFault::LoseAnswer);
    const QString records =
        Sheet("破纪录表.xlsx", {RecordHeaders,
                                {"一中", "张三", "男", "甲组", "50米自由泳", "25.01", "25.50", "市纪录"},
                                {"二中", "李四", "女", "甲组", "50米蛙泳", "36.01", "36.50", "市纪录"}});
    EXPECT_EQ(dm->ImportRecordBreakList(records, "GO9", "1001", "SW", &label), 0);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Confirm_VRS_ResultDoc")).size(), 2u);
    EXPECT_EQ(label.text(), QStringLiteral("已完成上传，已导入2行，1个项目确认失败，") +
                                UnknownActClause(QStringLiteral("确认1个项目")));

    // Card numbers in an .xls, whose notes go to a copy beside it: the first row's answer is lost,
    // the second row refused or not.
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "unknown and failed" : "only unknown");
        standIn->On(CardWrite, [refuses](const RecordedRequest &r) {
            return refuses && Text(r.decoded.value("cardno", Json())) == u"110000000002"
                       ? StandInReply::Code(-5, QStringLiteral("卡号已被使用"))
                       : StandInReply::Code(0);
        });
        standIn->FailAt(CardWrite, 1, NetFault::LoseAnswer);
        const QString name = refuses ? QStringLiteral("卡号甲") : QStringLiteral("卡号乙");
        const QString path = work.filePath(name + QStringLiteral(".xls"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VSC_LISTS_FIXTURES "/cardnumbers.xls"), path));
        dialogs->answers = {DialogService::Yes, DialogService::No, DialogService::No};
        EXPECT_EQ(dm->ImportCardNumbers(path, dm->OrgID, QString(), &label), 0);
        const QString notes =
            RowNotesName(refuses, true) + QStringLiteral("已写入") + name + QStringLiteral("-导入结果.xlsx");
        EXPECT_TRUE(label.text().endsWith(u'，' + notes)) << label.text().toStdString();
        EXPECT_EQ(label.text().contains(QStringLiteral("失败")), refuses) << label.text().toStdString();
        TInterfaceFunc::ForgetLostWrites();
    }
}
