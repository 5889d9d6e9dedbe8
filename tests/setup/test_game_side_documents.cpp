// Rule documents dropped on the game's and the sport's targets, cleared from their menus, and
// the sport-rule files exported and imported, as the stand-in receives them.
#include "GameSetupFixture.h"

#include "DropFiles.h"
#include "ToldUnknown.h"

#include <QDir>
#include <QMenu>
#include <QUrl>

// Drives the rule-document targets and menus of the game page and compares the requests that leave
// it with the messages, files and links that come back. SetUp scripts two services: one receives
// uploads and clears, the other answers every report request with either a file's content or a
// link. The scripted answers read the shared refuse flag at the moment of each request, so a test
// can switch between success and refusal midway. Tests call Open before touching the page, and
// clear the recorded requests wherever a later count must cover one step alone.
class GameDocumentsTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        ServeFunctionPass(QStringLiteral("FP2"));
        // The rule's clear item is expected to be enabled in the clear test, so the flag has to be
        // in the row before Open loads the game.
        rowsOf["gameinfo"]["RuleFlag"] = "1";
        // Uploads and clears both arrive here, so one refusal text serves both; the page puts its
        // own prefix in front, giving 上传失败--文档过大 for an upload and 清除操作失败--文档过大 for a clear.
        standIn->On(QStringLiteral("APP_Upload_VRS_ResultDoc"), [this](const RecordedRequest &) {
            return refuse ? StandInReply::Code(-7, QStringLiteral("文档过大"))
                          : StandInReply::Code(0, QStringLiteral("OK"));
        });
        standIn->On(QStringLiteral("APP_Create_Report"), [this](const RecordedRequest &r) {
            if (refuse)
                return StandInReply::Code(-8, QStringLiteral("无此项目"));
            // Type 851 is answered with the document itself in base64. The slash in the title
            // cannot stand in a file name, which is why the export test looks for 游泳_规程.xml.
            if (r.decoded.value("reporttype", "") == "851")
                return StandInReply::Rows(Json::array({{{"returndoc", "1"},
                                                        {"doctype", "3"},
                                                        {"title", "游泳/规程"},
                                                        {"content", QByteArray("<rule/>").toBase64().toStdString()}}}));
            // Any other type, such as 99, 96 or 801 in these tests, gets a link and no content.
            return StandInReply::Rows(
                Json::array({{{"returndoc", "0"}, {"docurl", "https://www.example.org/doc.pdf"}}}));
        });
    }

    // Creates missing parent folders too, so a name may carry a folder, as 规程/说明.pdf does.
    QString MakeFile(const QString &name, const QByteArray &bytes = "%PDF-1.4 demo")
    {
        const QString path = work.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteBytes(path, bytes);
        return path;
    }
    std::vector<RecordedRequest> Uploads() const { return RequestsOf(QStringLiteral("APP_Upload_VRS_ResultDoc")); }
    std::vector<RecordedRequest> Reports() const { return RequestsOf(QStringLiteral("APP_Create_Report")); }

    // Right-clicks a widget and chooses an item of the menu that opens.
    static void ChooseFromMenu(QWidget *on, QPoint at, QMenu *menu, QAction *item)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
        QApplication::sendEvent(on, &event);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
};

TEST_F(GameDocumentsTest, ADroppedRuleIsUploadedThenPublishedAndOpened)
{
    Open();
    // The upper-case extension must still count as a PDF, and the # must reach the service as part
    // of the name instead of cutting the address short.
    const QString file = MakeFile(QStringLiteral("2026年竞赛规程#1.PDF"));
    // Copied before the drop, because the game is loaded again after the upload and the comparison
    // needs the pass held when the upload was sent.
    const QString pass = dm->FunctionPass;
    DropFiles(page->GameSetup()->dtRuleDoc, {file});
    ASSERT_EQ(Uploads().size(), 1u);
    const RecordedRequest upload = Uploads().front();
    // The first two parts are skipped. XX stands at index 5, where a sport's document carries the
    // sport's id, and the file name closes the list.
    EXPECT_EQ(upload.suffixParts.mid(2),
              (QStringList{"O1", "7", "S1|" + pass, "XX", "-1", "72", "2026年竞赛规程#1.PDF"}));
    EXPECT_EQ(upload.mode, 3);
    EXPECT_EQ(QByteArray::fromBase64(upload.extra.toLatin1()), QByteArray("%PDF-1.4 demo"));
    // Then the game again, and its published document asked for and opened.
    EXPECT_EQ(Sent().indexOf("APP_Upload_VRS_ResultDoc") + 1, Sent().indexOf("Interface_Game_Para_Function"));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Value(Reports().front(), "reporttype"), "99");
    EXPECT_EQ(Value(Reports().front(), "sportid"), "XX");
    EXPECT_EQ(opened, QStringList{"https://www.example.org/doc.pdf"});
    // The pointer must be back to the arrow once the whole chain is done; the refused upload below
    // is held to the same rule.
    EXPECT_EQ(page->GameSetup()->dtRuleDoc->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GameDocumentsTest, RefusedExpiredAndWronglyNamedDropsSaySo)
{
    Open();
    refuse = true;
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("比赛通知.docx"))});
    EXPECT_EQ(dialogs->messages.last(), "上传失败--文档过大");
    // A refused upload ends the chain: no published document is asked for.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(page->GameSetup()->dtRuleDoc->cursor().shape(), Qt::ArrowCursor);

    // An upload whose answer was lost may be in: it is not called failed.
    refuse = false;
    standIn->ClearRequests();
    // The service is set to accept here, so the lost answer is the only thing that goes wrong.
    standIn->FailAt(QStringLiteral("APP_Upload_VRS_ResultDoc"), 1, NetFault::LoseAnswer);
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("比赛通知.docx"))});
    EXPECT_TRUE(ToldUnknown(dialogs->messages.last()));
    EXPECT_TRUE(dialogs->messages.last().startsWith(QStringLiteral("上传文档：")))
        << dialogs->messages.last().toStdString();
    EXPECT_TRUE(dialogs->messages.last().contains(QStringLiteral("文件“比赛通知.docx”的上传")))
        << dialogs->messages.last().toStdString();
    EXPECT_TRUE(Reports().empty());
    // With refusal on again, a drop that still reached the service would report 文档过大, so the
    // message below proves that the expired session stopped it first.
    refuse = true;

    standIn->ClearRequests();
    dm->SessionExpired = true;
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("比赛通知.docx"))});
    EXPECT_EQ(dialogs->messages.last(), "上传失败--数据连接已失效，请重新登录！");
    EXPECT_TRUE(Uploads().empty());
    // Restored so that the next two drops are turned away for their names and not for the session.
    dm->SessionExpired = false;

    // A folder named for rules does not name the file, and a text file is no document: neither is
    // taken while dragging.
    const int shown = int(dialogs->messages.size());
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("规程/说明.pdf"))});
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("竞赛规程.txt"))});
    EXPECT_EQ(int(dialogs->messages.size()), shown);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(GameDocumentsTest, TheSportTargetTakesOnlyItsRulesAndNotices)
{
    Open();
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    // Taken while dragging, refused on the drop.
    DropFiles(page->GameSetup()->dtSportRuleDoc, {MakeFile(QStringLiteral("规程配置.xml"), "<rule/>")});
    EXPECT_EQ(dialogs->messages.last(), "仅支持PDF及Word文档上传！");
    DropFiles(page->GameSetup()->dtSportRuleDoc, {MakeFile(QStringLiteral("报名操作指南.doc"))});
    EXPECT_EQ(dialogs->messages.last(), "文件名中需包含规程或通知字样！");
    EXPECT_TRUE(Uploads().empty());

    DropFiles(page->GameSetup()->dtSportRuleDoc, {MakeFile(QStringLiteral("游泳竞赛通知.pdf"))});
    ASSERT_EQ(Uploads().size(), 1u);
    // Index 5 now holds S1 instead of XX, and the document number is 73 where the game's rule sent
    // 72.
    EXPECT_EQ(Uploads().front().suffixParts.mid(5), (QStringList{"S1", "-1", "73", "游泳竞赛通知.pdf"}));
    ASSERT_EQ(Reports().size(), 1u);
    // The sport's published document is asked for with type 96, the game's with 99.
    EXPECT_EQ(Value(Reports().front(), "reporttype"), "96");
    EXPECT_EQ(Value(Reports().front(), "sportid"), "S1");
}

TEST_F(GameDocumentsTest, AClearSendsAnEmptyNameAndReloadsTheGame)
{
    Open();
    // Checked first because a click on a disabled item would do nothing and the later checks would
    // fail without showing why.
    ASSERT_TRUE(page->GameSetup()->mRuleDelete->isEnabled());
    ASSERT_FALSE(page->GameSetup()->mNoticeDelete->isEnabled());
    dialogs->answers = {DialogService::Yes};
    ChooseFromMenu(page->GameSetup()->dtRuleDoc, QPoint(10, 10), page->GameSetup()->pmRuleFunc,
                   page->GameSetup()->mRuleDelete);
    // value(0) yields an empty string when no question was asked, so the check fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(dialogs->questions.value(0),
              "继续操作将清除已上传的竞赛规程！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的清除该竞赛规程？");
    ASSERT_EQ(Uploads().size(), 1u);
    // Nothing follows the last slash, where an upload would carry its file name. Mode -1 also sets
    // the clear apart from an upload, which uses 3.
    EXPECT_TRUE(UrlPartOf(Uploads().front()).endsWith("/XX/-1/72/")) << UrlPartOf(Uploads().front()).toStdString();
    EXPECT_EQ(Uploads().front().mode, -1);
    EXPECT_EQ(Value(Loads().back(), "functitle"), "gameinfo");
    EXPECT_TRUE(Reports().empty());

    refuse = true;
    dialogs->answers = {DialogService::Yes};
    ChooseFromMenu(page->GameSetup()->dtRuleDoc, QPoint(10, 10), page->GameSetup()->pmRuleFunc,
                   page->GameSetup()->mRuleDelete);
    EXPECT_EQ(dialogs->messages.last(), "清除操作失败--文档过大");
}

TEST_F(GameDocumentsTest, RuleFilesExportToDocumentsAndImportIntoTheGame)
{
    Open();
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    // visualItemRect is in the viewport's coordinates, so the right-click must go to the viewport
    // and not to the tree itself.
    const QRect node = page->GameSetup()->treeGameInfo->visualItemRect(SportNode(0));
    ChooseFromMenu(page->GameSetup()->treeGameInfo->viewport(), node.center(), page->GameSetup()->pmSportFunc,
                   page->GameSetup()->mExportSportRuleXml);
    ASSERT_EQ(Reports().size(), 1u);
    // The list comparison covers the order of the fields as well as their names. The import below
    // differs in one place, with content where the export has sportid.
    EXPECT_EQ(Keys(Reports().front().decoded), (QStringList{"reporttype", "doctype", "orgid", "gameid", "sportid",
                                                            "staffid", "functionpass", "returndoc", "testmode"}));
    EXPECT_EQ(Value(Reports().front(), "functionpass"), "FP2");
    const QString saved = QDir(DocsDir()).filePath(QStringLiteral("游泳_规程.xml"));
    EXPECT_EQ(ReadBytes(saved), QByteArray("<rule/>"));
    ASSERT_EQ(opened.size(), 1);
    // The file is opened through a file URL, so it is turned back into a local path, and only its
    // end is compared.
    EXPECT_TRUE(QUrl(opened.front()).toLocalFile().endsWith("游泳_规程.xml")) << opened.front().toStdString();

    // The import, offered on the game's node, sends the chosen file without a sport and reloads the game.
    ClickNode(GameNode());
    standIn->ClearRequests();
    dialogs->openFiles = {MakeFile(QStringLiteral("规程配置.xml"), "<rules/>")};
    const QRect gameNode = page->GameSetup()->treeGameInfo->visualItemRect(GameNode());
    ChooseFromMenu(page->GameSetup()->treeGameInfo->viewport(), gameNode.center(), page->GameSetup()->pmSportFunc,
                   page->GameSetup()->mImportmSportRuleXml);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Keys(Reports().front().decoded), (QStringList{"reporttype", "doctype", "orgid", "gameid", "content",
                                                            "staffid", "functionpass", "returndoc", "testmode"}));
    EXPECT_EQ(QByteArray::fromBase64(Value(Reports().front(), "content").toLatin1()), QByteArray("<rules/>"));
    EXPECT_EQ(dialogs->openRequests.last().caption, "选择规程配置文件");
    EXPECT_EQ(Value(Loads().back(), "functitle"), "gameinfo");

    // A dropped rule file is imported the same way.
    standIn->ClearRequests();
    // The name holds neither 规程 nor 通知, so for this target the XML extension alone, in either
    // case, leads to the import and not to an upload.
    DropFiles(page->GameSetup()->dtRuleDoc, {MakeFile(QStringLiteral("另一配置.XML"), "<more/>")});
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Value(Reports().front(), "reporttype"), "801");
    EXPECT_TRUE(Uploads().empty());

    // Without a game or a sport.
    page->GameSetup()->CurrentSportID.clear();
    page->GameSetup()->mExportSportRuleXmlClick();
    EXPECT_EQ(dialogs->messages.last(), "需明确项目");
    page->GameSetup()->CurrentGameID = 0;
    page->GameSetup()->mImportmSportRuleXmlClick();
    EXPECT_EQ(dialogs->messages.last(), "需明确赛事");
}
