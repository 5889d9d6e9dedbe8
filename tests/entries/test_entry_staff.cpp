// The entry page's certificate viewer, black and white lists, team staff and judges against
// the service stand-in.
#include "DropFiles.h"
#include "EntryPageFixture.h"
#include "EntryWidgets.h"
#include "Frame_ImageProcess.h"
#include "RunEnds.h"
#include "SheetImportFrame.h"
#include "SheetWriter.h"
#include "UserDoubleClick.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Makes a picture of the wanted size as the service delivers one, PNG bytes in Base64 text. The
// size is what the tests check later, so the colour does not matter.
QString PictureBase64(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Line breaks as MIME writes them.
    QByteArray text = bytes.toBase64();
    // Each step is 78 because the two inserted characters push the text along: breaks go in at 76,
    // 154 and 232, leaving 76 characters to a line. None is added at the very end.
    for (qsizetype at = 76; at < text.size(); at += 78)
        text.insert(at, "\r\n");
    return QString::fromLatin1(text);
}

// True when one single request holds all the parts. Parts spread over two requests do not count,
// so a table name and its filter are known to belong to the same statement.
bool SqlSent(const std::vector<RecordedRequest> &requests, std::initializer_list<const char *> parts)
{
    for (const auto &request : requests) {
        // Requests without SQL can never match, not even with an empty list of parts.
        bool all = !request.sql.isEmpty();
        for (const char *part : parts)
            all = all && request.sql.contains(QString::fromUtf8(part));
        if (all)
            return true;
    }
    return false;
}

} // namespace

// ==== certificate ===============================================================================

TEST_F(ChosenAthleteTest, CertificateUploadQueryAndViewer)
{
    // The reply must be in place before Choose(0), because the photo type 31 expected in the frame
    // comes from the athlete's row.
    ServeEntry(3,
               StandInReply::Rows(Json::array({AthleteInfo({{"needschoolcertificate", "1"}, {"phototype", "31"}})})));
    Choose(0);
    page->btnUploadSchoolCardClick();
    const TfrrmImage *frame = page->frrmImage1;
    // The click prepares the shared picture frame: whose picture it is, what kind, where to show
    // it, and that saving uploads it. A wrong value here would file the picture under another
    // athlete or type.
    EXPECT_EQ(frame->StaffType, 21);
    EXPECT_EQ(frame->PhotoType, 31);
    EXPECT_EQ(frame->PhotoID, 0);
    EXPECT_EQ(frame->AthleteID, QStringLiteral("A1"));
    EXPECT_EQ(frame->GameID, 1001);
    EXPECT_TRUE(frame->UploadOnSave && frame->UseOrgServer);
    EXPECT_EQ(frame->HostPanel.data(), page->plEntryPhoto);
    EXPECT_EQ(frame->TargetImage.data(), page->imgShowSchoolCard);
    EXPECT_FALSE(page->plEntryPhoto->isHidden());
    EXPECT_FALSE(page->imgShowSchoolCard->isHidden());

    // The stored picture: an empty one still offers the zoom, which then opens nothing.
    standIn->On(QStringLiteral("APP_Get_Athlete_SchoolCard"), StandInReply::Rows(Json::array({{{"photo", ""}}})));
    page->btnQuerySchoolCardClick();
    // mid(2) passes over the two leading parts of the suffix, so the comparison covers the
    // organisation, athlete and game the page filled in.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Athlete_SchoolCard")).at(0).suffixParts.mid(2),
              QStringList({"O1", "A1", "1001"}));
    EXPECT_FALSE(page->btnZoomSchoolCard->isHidden());
    page->btnZoomSchoolCard->click();
    EXPECT_TRUE(page->plBigImage->isHidden());

    // At 1901 the picture is one pixel over the width that is still shown as it is, so the viewer
    // must come up as a 950 square. The Base64 text also has line breaks, which the page has to
    // cope with.
    standIn->On(QStringLiteral("APP_Get_Athlete_SchoolCard"),
                StandInReply::Rows(Json::array({{{"photo", PictureBase64(1901, 800).toStdString()}}})));
    page->btnQuerySchoolCardClick();
    EXPECT_EQ(page->imgShowSchoolCard->pixmap().size(), QSize(1901, 800));
    // A right press on the small picture opens the same viewer as the zoom button.
    QTest::mousePress(page->imgShowSchoolCard, Qt::RightButton);
    EXPECT_FALSE(page->plBigImage->isHidden());
    EXPECT_EQ(page->plBigImage->pos(), QPoint(80, 20));
    EXPECT_EQ(page->plImageView->size(), QSize(950, 950));

    // Turns do not add up: two to the right leave 90, and one to the left then gives -90, not 0.
    page->btnTurnRight->click();
    page->btnTurnRight->click();
    EXPECT_EQ(page->ImageBigRotation, 90);
    page->btnTurnLeftClick();
    EXPECT_EQ(page->ImageBigRotation, -90);
    // Each step fits five percent of the current size with the fraction cut: 950 grows to 997, and
    // 997 shrinks to 947. One step up and one down therefore do not return to 950.
    page->btnZoomUpClick();
    EXPECT_EQ(page->plImageView->size(), QSize(997, 997));
    page->btnZoomDownClick();
    EXPECT_EQ(page->plImageView->size(), QSize(947, 947));
    // Drawn turned and scaled at paint time.
    page->plBigImage->resize(400, 300);
    EXPECT_FALSE(page->plImageView->grab().isNull());

    // Opening again keeps place and rotation; closing resets both.
    page->plBigImage->move(5, 5);
    page->imgShowSchoolCardDblClick();
    EXPECT_EQ(page->plBigImage->pos(), QPoint(5, 5));
    EXPECT_EQ(page->ImageBigRotation, -90);
    page->btnCloseBigImageClick();
    EXPECT_TRUE(page->plBigImage->isHidden());
    EXPECT_EQ(page->ImageBigRotation, 0);

    // When the service refuses, its own text is shown and the picture from the earlier query is
    // taken away, so an old certificate does not stay on show.
    standIn->On(QStringLiteral("APP_Get_Athlete_SchoolCard"), StandInReply::Code(-2, QStringLiteral("无此证明")));
    page->btnQuerySchoolCardClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无此证明"));
    EXPECT_TRUE(page->imgShowSchoolCard->pixmap().isNull());
}

TEST_F(ChosenAthleteTest, CertificateViewerSizesAndSave)
{
    Choose(0);
    struct Case
    {
        int w, h, width, height;
    };
    // The viewer is opened three times without being closed, so the size is worked out afresh at
    // each opening even though place and rotation are kept.
    for (const Case &c : {Case{900, 599, 700, 600}, Case{4000, 600, 1000, 1000}, Case{1900, 800, 1900, 800}}) {
        QPixmap picture(c.w, c.h);
        picture.fill(Qt::green);
        page->imgShowSchoolCard->setPixmap(picture);
        page->imgShowSchoolCardDblClick();
        EXPECT_EQ(page->plImageView->size(), QSize(c.width, c.height)) << c.w << "x" << c.h;
    }

    // Saved as loaded, whatever the turn, under Documents by game and sport.
    page->btnTurnRightClick();
    page->GameName = QStringLiteral("游泳赛");
    page->SportName = QStringLiteral("田径");
    // The "/" in the name would open another folder, so it becomes "_" in the file name. The
    // athlete's id follows the name, which keeps athletes of the same name apart.
    page->AthleteName = QStringLiteral("张/三");
    page->btnSaveImageClick();
    const QString saved = DocsDir() + QStringLiteral("/参赛学籍证明/游泳赛/田径/张_三-A1.png");
    QImage back(saved);
    // Stops here if the file is missing or unreadable and lists what the folder does hold, which
    // tells a wrong name from a failed save.
    ASSERT_FALSE(back.isNull())
        << QDir(DocsDir() + QStringLiteral("/参赛学籍证明/游泳赛/田径")).entryList().join(',').toStdString();
    // The viewer was turned before saving; width and height in the file are still those of the
    // loaded picture, not swapped.
    EXPECT_EQ(back.size(), QSize(1900, 800));
    EXPECT_TRUE(page->plBigImage->isHidden());
    ASSERT_FALSE(opened.isEmpty());
    // Both sides are compared as local paths, with links in the saved path resolved, so a linked
    // temporary folder does not make the same file look different.
    EXPECT_EQ(QUrl(opened.last()).toLocalFile(), QFileInfo(saved).canonicalFilePath());

    page->imgShowSchoolCardDblClick();
    // An empty game name drops its folder level, and the file goes straight under the sport.
    page->GameName.clear();
    page->AthleteName = QStringLiteral("张三");
    page->btnSaveImageClick();
    EXPECT_TRUE(QFileInfo::exists(DocsDir() + QStringLiteral("/参赛学籍证明/田径/张三-A1.png")));

    // No program opens the picture: the user is told where it was saved.
    SetShellOpenHandler([this](const QString &url) {
        opened << url;
        // Refuses just the picture itself, so other addresses given to the shell still count as
        // opened.
        return !url.endsWith(QStringLiteral(".png"));
    });
    dialogs->messages.clear();
    page->imgShowSchoolCardDblClick();
    page->btnSaveImageClick();
    const QString unopened = DocsDir() + QStringLiteral("/参赛学籍证明/田径/张三-A1.png");
    EXPECT_EQ(dialogs->messages,
              QStringList(QStringLiteral("文档已保存，未能打开：\n") + QDir::toNativeSeparators(unopened)));

    // A folder that cannot be made: the message, and the viewer stays open.
    const QString other = work.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    // An ordinary file now holds the name of the folder that has to be made, so creating the
    // folder must fail.
    WriteBytes(other + QStringLiteral("/参赛学籍证明"), "not a folder");
    dm->DocumentsDir = other;
    page->imgShowSchoolCardDblClick();
    page->btnSaveImageClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("建立导出文件存储目录失败！"));
    // With the viewer still open the user can try again; after the successful save above it was
    // closed.
    EXPECT_FALSE(page->plBigImage->isHidden());
}

// ==== black and white lists =====================================================================

TEST_F(EntryPageTest, SpecialListsShowAndImportFromDroppedSheets)
{
    struct Call
    {
        QString file, orgId, sportId;
        int gameId, athleteType, listKind, listType;
        QLabel *progress;
    };
    std::vector<Call> calls;
    const auto dataModuleImport = page->ImportSpecialList;
    page->ImportSpecialList = [&calls](const QString &file, const QString &orgId, int gameId, const QString &sportId,
                                       int athleteType, int listKind, int listType, QLabel *progress) {
        calls.push_back({file, orgId, sportId, gameId, athleteType, listKind, listType, progress});
        return 0;
    };
    // One reply answers the queries of all lists with no rows, since the checks below look at the
    // SQL text and not at what is shown.
    standIn->OnSql(QStringLiteral("Entry_Game_"), StandInReply::Rows(Json::array()));
    OpenGame(1, 0, 22);
    page->TopToolBarDblClick();

    // White lists follow the chosen sport; item 4 is the white list of type 3, item 2 the black one.
    page->cmbListType->setCurrentIndex(4);
    EXPECT_TRUE(SqlSent(standIn->Requests(), {"Entry_Game_WhiteList_IDCard", "a.Type=3", "order by fCSXM"}));
    // With no sport chosen the white list is asked for without a sport filter; once "TJ" is
    // chosen, the same item adds it.
    EXPECT_FALSE(SqlSent(standIn->Requests(), {"Entry_Game_WhiteList_IDCard", "a.SportID='"}));
    ChooseSport(1);
    standIn->ClearRequests();
    // Choosing the index a combo box already has signals no change, so it must go to -1 first or
    // the second query would never be sent.
    page->cmbListType->setCurrentIndex(-1);
    page->cmbListType->setCurrentIndex(4);
    EXPECT_TRUE(SqlSent(standIn->Requests(), {"Entry_Game_WhiteList_IDCard", "a.Type=3", "a.SportID='TJ'"}));
    standIn->ClearRequests();
    page->cmbListType->setCurrentIndex(2);
    EXPECT_TRUE(SqlSent(standIn->Requests(), {"Entry_Game_BlackList", "a.Type=3"}));
    // The black list is not narrowed by sport, even though one is chosen at this point.
    EXPECT_FALSE(SqlSent(standIn->Requests(), {"Entry_Game_BlackList", "a.SportID='"}));

    // Dragging: any files come over the box, the first decides whether they are a workbook,
    // whatever the case of its extension.
    for (const auto &[file, sheet] :
         {std::pair{"/d/a.xlsx", true}, std::pair{"/d/A.XLS", true}, std::pair{"/d/a.csv", false}}) {
        EXPECT_TRUE(page->dtResultDoc2DragOver({QLatin1String(file)})) << file;
        // The drag is accepted even for a csv file; the verdict is kept in DropIsSpreadsheet, to
        // be used when the files are let go.
        EXPECT_EQ(page->DropIsSpreadsheet, sheet ? 1 : 0);
    }
    EXPECT_FALSE(page->dtResultDoc2DragOver({}));

    // The drop's guards, in order: each drop the tab cannot take is refused with its reason.
    const QString sheet = work.filePath(QStringLiteral("名单.XLSX"));
    WriteBytes(sheet, "x");
    // The last file dragged above was a csv and left the flag at 0. It is set by hand so that the
    // guards after the file kind can be reached.
    page->DropIsSpreadsheet = 1;
    page->GameId = 0;
    EXPECT_FALSE(page->dtResultDoc2DragDrop({sheet}));
    page->GameId = 1001;
    page->SportId.clear();
    EXPECT_FALSE(page->dtResultDoc2DragDrop({sheet}));
    page->SportId = QStringLiteral("TJ");
    page->cmbListType->setCurrentIndex(-1);
    EXPECT_FALSE(page->dtResultDoc2DragDrop({sheet}));
    // Item 5 stands for white list type 2, which the import further down receives as list kind 1
    // and type 2.
    page->cmbListType->setCurrentIndex(5);
    // An empty drop is refused silently: six drops are turned away here, but five messages are
    // expected.
    EXPECT_FALSE(page->dtResultDoc2DragDrop({}));
    EXPECT_FALSE(page->dtResultDoc2DragDrop({sheet, sheet}));
    // Power 8 is one short of what the import asks for. It is put back to 9 afterwards, or the
    // later drops would be refused too.
    dm->UserPower = 8;
    EXPECT_FALSE(page->dtResultDoc2DragDrop({sheet}));
    dm->UserPower = 9;
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择赛事！", "请先选择项目！", "请先选择名单类型！",
                                              "只能拖入单一文件！", "只有赛事主办单位的管理员可以导入名单！"}));
    // Another page's drop that has not ended yet: one drop at a time.
    dm->FileDropRunning = true;
    DropFiles(page->dtResultDoc2, {sheet});
    EXPECT_EQ(dialogs->messages.last(), SheetImport::BusyMessage);
    // The flag must be cleared again, because while it is set the page refuses each new drop with
    // the busy message.
    dm->FileDropRunning = false;
    EXPECT_TRUE(calls.empty());

    // Imported into list 102 of the sport, then the same list shown again.
    standIn->ClearRequests();
    DropFiles(page->dtResultDoc2, {sheet});
    // Stops the test before calls[0] is read if the drop never reached the importer.
    ASSERT_EQ(calls.size(), 1u);
    const Call &call = calls[0];
    EXPECT_EQ(call.file, sheet);
    EXPECT_EQ(call.orgId + u'/' + call.sportId, QStringLiteral("O1/TJ"));
    EXPECT_EQ(call.gameId, 1001);
    // No athlete type is chosen for this import, which is passed on as -1.
    EXPECT_EQ(call.athleteType, -1);
    EXPECT_EQ(call.listKind, 1);
    EXPECT_EQ(call.listType, 2);
    // The importer gets the tab's own label, so its progress shows beside the list that is being
    // filled.
    EXPECT_EQ(call.progress, page->lbTarget1_Title);
    EXPECT_TRUE(SqlSent(standIn->Requests(), {"Entry_Game_WhiteList_IDCard", "a.Type=2", "a.SportID='TJ'"}));
    // Whatever the import switched off has to be usable again once it is over.
    EXPECT_TRUE(page->dtResultDoc2->isEnabled() && page->cmbListType->isEnabled());
    DropFiles(page->dtResultDoc2, {work.filePath(QStringLiteral("a.csv"))});
    // The count stays at one: the csv file is refused before the importer is called.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("只能导入EXCEL名单文件（.xls或.xlsx）！"));

    // A second game leaves no sport: the drop asks for one again.
    OpenGame(1, 0, 22);
    page->cmbListType->setCurrentIndex(1);
    page->dtResultDoc2DragDrop({sheet});
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先选择项目！"));

    // The data module's importer reads a written sheet, sends its rows and the list is shown again.
    page->ImportSpecialList = dataModuleImport;
    page->GameId = 1001;
    page->SportId = QStringLiteral("TJ");
    standIn->On(QStringLiteral("APP_Add_Entry_SpecialList"), StandInReply::Result({{"Ret", "0"}}));
    standIn->OnSql(QStringLiteral("from Info_Game_Sport_Groups"), StandInReply::Rows(Json::array({{{"counts", "0"}}})));
    const QString written = work.filePath(QStringLiteral("黑名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(written, {{"姓名", "单位", "身份证号"}, {"张三", "某市体育局", ""}}));
    // Queues the "yes" for the question asked before the import; one answer is enough for one
    // file.
    dialogs->answers = {DialogService::Yes};
    standIn->ClearRequests();
    DropFiles(page->dtResultDoc2, {written});
    std::vector<Json> bodies;
    for (const auto &r : standIn->Requests())
        if (r.interfaceName == u"APP_Add_Entry_SpecialList")
            bodies.push_back(r.decoded);
    // The sheet has a heading and one person, so exactly one body is expected: the heading row
    // must not be sent as a person.
    ASSERT_EQ(bodies.size(), 1u);
    // Item 1 of the box is the black list of type 2, sent as type "2" with listtype "0". The unit
    // "某市体育局" arrives shortened to "某市".
    EXPECT_EQ(JsonText(bodies[0]["orgid"]) + u'/' + JsonText(bodies[0]["gameid"]) + u'/' +
                  JsonText(bodies[0]["sportid"]) + u'/' + JsonText(bodies[0]["type"]) + u'/' +
                  JsonText(bodies[0]["listtype"]) + u'/' + JsonText(bodies[0]["unit"]),
              QStringLiteral("O1/1001/TJ/2/0/某市"));
    EXPECT_TRUE(JsonText(bodies[0]["addon"]).startsWith(QStringLiteral(" and ( (a.AthleteType in (11,13)")));
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入1行"));
    EXPECT_TRUE(SqlSent(standIn->Requests(), {"Entry_Game_BlackList", "a.Type=2"}));
}

TEST_F(EntryPageTest, TheListTabReopenedAfterAnImportShowsNoListItCannotNameAndRefusesADropWithTheReason)
{
    // The black list needs a row here: the tree must have something in it before the reopening can
    // be seen to empty it.
    standIn->OnSql(QStringLiteral("Entry_Game_BlackList"),
                   StandInReply::Rows(Json::array({{{"fXM", "张三"}, {"fDBDW", "一中"}, {"fCSXM", "田径"}}})));
    standIn->OnSql(QStringLiteral("Entry_Game_WhiteList"), StandInReply::Rows(Json::array()));
    standIn->On(QStringLiteral("APP_Add_Entry_SpecialList"), StandInReply::Result({{"Ret", "0"}}));
    standIn->OnSql(QStringLiteral("from Info_Game_Sport_Groups"), StandInReply::Rows(Json::array({{{"counts", "0"}}})));
    OpenGame(1, 0, 22);
    ChooseSport(1);
    page->LayoutForm->show();
    page->show();
    // The double click below goes to a visible tool bar, so the window must really be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    UserDoubleClick(page->TopToolBar, QPoint(page->TopToolBar->width() / 2, 4));
    ASSERT_TRUE(page->treeBlackList->isVisible());
    page->cmbListType->setCurrentIndex(0);
    const QString written = work.filePath(QStringLiteral("黑名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(written, {{"姓名", "单位", "身份证号"}, {"张三", "一中", "320102201001011200"}}));
    dialogs->answers = {DialogService::Yes};
    DropFiles(page->dtResultDoc2, {written});
    // These two checks make the later ones mean something: there is a finished import's line and a
    // filled list for the reopened tab to clear away.
    ASSERT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入1行"));
    ASSERT_GT(page->treeBlackList->topLevelItemCount(), 0);

    // Opened again: no list type is chosen, so no list and no line about one show.
    UserDoubleClick(page->TopToolBar, QPoint(page->TopToolBar->width() / 2, 4));
    EXPECT_EQ(page->cmbListType->currentIndex(), -1);
    EXPECT_EQ(page->treeBlackList->topLevelItemCount(), 0);
    EXPECT_EQ(page->lbTarget1_Title->text(), TFrmEntry::ListProgressTitle);

    // A workbook dropped now is refused with the reason, and the drag's source learns it.
    dialogs->messages.clear();
    standIn->ClearRequests();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(written)});
    // The drag enters first and is accepted, because the file is a workbook and the missing list
    // type is not yet a reason to refuse. The refusal comes at the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page->dtResultDoc2, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the handler has run, so the event can be read straight away and
    // still holds the answer the drag's source would get.
    QCoreApplication::sendEvent(page->dtResultDoc2, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择名单类型！")});
    // The refused drop must not send a single row, although the workbook itself would import
    // without trouble.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Add_Entry_SpecialList")).empty());
}

// ==== team and delegation staff =================================================================

class EntryStaffTest : public EntryPageTest
{
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        standIn->On(QStringLiteral("APP_Get_EntryStaffType_List"),
                    StandInReply::Rows(
                        Json::array({{{"id", "1"}, {"stafftype", "领队"}}, {{"id", "2"}, {"stafftype", "教练"}}})));
        standIn->On(QStringLiteral("APP_Get_DelegationStaffType_List"),
                    StandInReply::Rows(Json::array({{{"id", "11"}, {"stafftype", "团长"}}})));
        standIn->On(QStringLiteral("APP_Get_Entry_StaffList"),
                    StandInReply::Rows(Json::array(
                        {{{"staffid", "P1"},
                          {"name", "赵教练"},
                          {"status", "未报名"},
                          {"stafftype", "2"},
                          {"unit", "一中"},
                          {"Gender", "男"}},
                         {{"staffid", "P2"}, {"name", "钱领队"}, {"status", "已报名"}, {"stafftype", "1"}}})));
        // By default the person belongs to team "D1" and is entered as type "2", so the type box
        // is open and the cancel button shows. Tests that need another state serve another row.
        ServeInfo({{"delegationid", "D1"}, {"stafftype", "2"}});
        standIn->On(QStringLiteral("APP_Coach_Get_pic"), StandInReply::Rows(Json::array({{{"photo", ""}}})));
        standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Rows(Json::array({{{"status", "已报名"}}})));
        standIn->On(QStringLiteral("APP_Delete_Entry_Staff"),
                    StandInReply::Rows(Json::array({{{"status", "已取消"}}})));
        ServeEntry(2, StandInReply::Rows(Json::array()));
        OpenGame(1, 0, 20);
        page->ListSports->setCurrentRow(0);
        ChooseSport(0);
    }

    // Lays the given fields over a complete person, replacing a field of the same name or adding a
    // new one. A further call takes the place of the earlier reply, which is how a test changes
    // the person between two clicks.
    void ServeInfo(Json extra)
    {
        Json row = {{"name", "赵教练"},         {"gender", "男"},     {"unit", "一中"},
                    {"birthday", "1980-01-01"}, {"idcard", "3201"},   {"duty", "主教练"},
                    {"telephone", "139"},       {"address", "路1号"}, {"postcode", "210000"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        standIn->On(QStringLiteral("APP_Get_Entry_StaffInfo"), StandInReply::Rows(Json::array({row})));
    }

    // Setting the current row does not raise the list's click signal, so the handler is called
    // directly with the row's item.
    void ClickStaff(int row)
    {
        page->ListStaffs->setCurrentRow(row);
        page->ListStaffsItemClick(page->ListStaffs->item(row));
    }
};

TEST_F(EntryStaffTest, TheTwoSwitchesLoadTypesTitleAndList)
{
    // Staff types come from the central host although the organisation server is away.
    dm->ServerHost = QStringLiteral("127.0.0.2");
    page->mStaffEntryGoClick();
    // The ids stand in the same order as the box's entries, so the chosen index finds its id here.
    // Index 1 is type "2".
    EXPECT_EQ(page->StaffTypeIds, QStringList({"1", "2"}));
    EXPECT_TRUE(page->lbStaffCounts->text().isEmpty());
    // The list could not be fetched from the other host, so the details panel stays closed until a
    // load succeeds.
    EXPECT_FALSE(page->plStaff_Entry_Info->isEnabled());
    dm->ServerHost = standIn->Host();

    page->MenuItem(QStringLiteral("mStaffEntryGo"))->trigger();
    EXPECT_EQ(page->Tab_Entry->currentWidget(), page->tabStaffEntry);
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳赛--工作人员参赛报名【游泳】"));
    EXPECT_EQ(page->cmbStaffEntryType->currentIndex(), -1);
    // Staff id and function pass share one segment, joined by "|". The final "0" asks for the list
    // in the mode that may change entries.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffList")).back().suffixParts.mid(2),
              QStringList({"O1", "1001", "SW", "S1|FP1", "0"}));
    ASSERT_EQ(page->ListStaffs->count(), 2);
    // A row is the name, a tab and the status. Later tests read this text to see whether an entry
    // or a cancellation reached the list.
    EXPECT_EQ(page->ListStaffs->item(0)->text(), QStringLiteral("赵教练\t未报名"));
    EXPECT_EQ(page->lbStaffCounts->text(), QStringLiteral("游泳 共有：2 人"));
    EXPECT_TRUE(page->plStaff_Entry_Info->isEnabled());
    EXPECT_TRUE(page->btnDeleteStaffEntry->isHidden());

    page->MenuItem(QStringLiteral("mDelegationEntryGo"))->trigger();
    EXPECT_EQ(page->StaffTypeIds, QStringList({"11"}));
    // The three fields are compared as one text: the delegation has no real sport, so the id is
    // "XXXX" and its label fills both the sport name and the enrolment name.
    EXPECT_EQ(page->SportId + page->SportName + page->SportEnroll, QStringLiteral("XXXX团部人员团部人员"));
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳赛--团部人员参赛报名"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffList")).back().suffixParts.mid(4, 1),
              QStringList({"XXXX"}));
    // "关闭" brings back the sport's own tab.
    page->SpeedButton1->click();
    EXPECT_EQ(page->SportId, QStringLiteral("SW"));
    EXPECT_EQ(page->Tab_Entry->currentWidget(), page->tabAthleteEntry);

    // The query mode asks for the list with flag "1"; without a chosen sport nothing happens.
    OpenGame(0, 0, 20);
    page->ListSports->setCurrentRow(0);
    page->mStaffEntryGoClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffList")).back().suffixParts.last(), QStringLiteral("1"));
    // Without a selected row the switch must return before it asks for anything, even the staff
    // types.
    page->ListSports->setCurrentRow(-1);
    standIn->ClearRequests();
    page->mDelegationEntryGoClick();
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(EntryStaffTest, RowClickShowsDetailsAndSendsNothing)
{
    page->mStaffEntryGoClick();
    standIn->On(QStringLiteral("APP_Coach_Get_pic"),
                StandInReply::Rows(Json::array({{{"photo", PictureBase64(12, 16).toStdString()}}})));
    // Clears what opening the list sent, so that the first request of each kind below belongs to
    // the click.
    standIn->ClearRequests();
    ClickStaff(0);
    // Showing a person fills the type box by program; that must not be taken for the user's pick
    // and enter the person.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).empty());
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffInfo")).at(0).suffixParts.mid(2),
              QStringList({"O1", "1001", "SW", "P1", "S1", "0"}));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Coach_Get_pic")).at(0).suffixParts.mid(2),
              QStringList({"O1", "P1", "20", "0"}));
    EXPECT_EQ(page->edtDuty_Staff->text(), QStringLiteral("主教练"));
    EXPECT_EQ(page->edtPostCode_Staff->text(), QStringLiteral("210000"));
    // The row's stafftype "2" is looked up among the loaded ids {"1","2"}, and the second entry is
    // shown.
    EXPECT_EQ(page->cmbStaffEntryType->currentText(), QStringLiteral("教练"));
    EXPECT_FALSE(page->btnDeleteStaffEntry->isHidden());
    EXPECT_TRUE(page->cmbStaffEntryType->isEnabled());
    EXPECT_TRUE(page->plStaff_Delegation->isHidden());
    EXPECT_EQ(page->StaffPhotoLoaded, 1);
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull());
    // A loaded photo covers the place for dropping one; when no photo comes, as for the next
    // person, the drop target is back.
    EXPECT_TRUE(page->dtStaffphoto->isHidden());
    EXPECT_EQ(page->StaffType, 2);

    // No entry: no type, no cancel; a team to choose first: the type waits for it.
    ServeInfo({{"delegationid", "XX"},
               {"stafftype", "0"},
               {"delegations", Json::array({{{"delegationname", "一队"}, {"delegationid", "T1"}},
                                            {{"delegationname", "二队"}, {"delegationid", "T2"}}})}});
    // The service now has no picture, so the photo left by the person before must not count as
    // loaded.
    standIn->On(QStringLiteral("APP_Coach_Get_pic"), StandInReply::Code(-1));
    ClickStaff(1);
    EXPECT_EQ(page->cmbStaffEntryType->currentIndex(), -1);
    EXPECT_TRUE(page->btnDeleteStaffEntry->isHidden());
    EXPECT_FALSE(page->plStaff_Delegation->isHidden());
    EXPECT_EQ(page->StaffDelegationIds, QStringList({"T1", "T2"}));
    EXPECT_FALSE(page->cmbStaffEntryType->isEnabled());
    EXPECT_EQ(page->StaffPhotoLoaded, 0);
    EXPECT_FALSE(page->dtStaffphoto->isHidden());

    // Opening and closing the list through its handlers makes this the user's pick. It is refused
    // with a reason, since the entry would have no team to go to.
    page->cmbStaffEntryTypeEnter();
    page->cmbStaffEntryType->setCurrentIndex(0);
    page->cmbStaffEntryTypeClosePopup();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先选择报名队伍！"));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).empty());
    // The second team is looked up in StaffDelegationIds and gives "T2". Once it is known, the
    // team panel goes and the type box opens.
    page->cmbDelegation_Staff->setCurrentIndex(1);
    page->cmbDelegation_StaffClosePopup();
    EXPECT_EQ(page->StaffDelegationId, QStringLiteral("T2"));
    EXPECT_TRUE(page->plStaff_Delegation->isHidden());
    EXPECT_TRUE(page->cmbStaffEntryType->isEnabled());

    // In query mode the type stays closed and the drop target stays, photo or not.
    page->EntryMode = 0;
    ServeInfo({{"delegationid", "D1"}, {"stafftype", "1"}});
    standIn->On(QStringLiteral("APP_Coach_Get_pic"),
                StandInReply::Rows(Json::array({{{"photo", PictureBase64(12, 16).toStdString()}}})));
    ClickStaff(0);
    EXPECT_FALSE(page->cmbStaffEntryType->isEnabled());
    EXPECT_FALSE(page->dtStaffphoto->isHidden());
}

TEST_F(EntryStaffTest, EnteringAndCancellingAPerson)
{
    page->mStaffEntryGoClick();
    ClickStaff(0);
    // The pass changes after the list was loaded with "FP1". The entry must carry "FP2", which
    // proves that it is read again before sending.
    ServeFunctionPass(QStringLiteral("FP2"));
    // A pick the page makes sends nothing; the user's pick, on closing the list, sends.
    auto *combo = dynamic_cast<EntryPopupCombo *>(page->cmbStaffEntryType);
    // The real box is needed, because opening and closing its list is what tells the page that the
    // user is choosing.
    ASSERT_NE(combo, nullptr);
    page->cmbStaffEntryType->setCurrentIndex(0);
    page->cmbStaffEntryTypeClosePopup();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).empty());
    standIn->ClearRequests();
    combo->showPopup();
    page->cmbStaffEntryType->setCurrentIndex(1);
    combo->hidePopup();
    // Lets work left for the event loop by the closing list run before the requests are counted.
    QCoreApplication::processEvents();
    const auto sent = standIn->Requests();
    ASSERT_GE(sent.size(), 2u);
    // The order matters: the pass is asked for first, because the entry that follows carries it.
    EXPECT_TRUE(sent[0].sql.contains(QStringLiteral("Info_Staff")));
    const RecordedRequest add = sent[1];
    EXPECT_EQ(add.interfaceName, QStringLiteral("APP_Add_Entry_Staff"));
    EXPECT_EQ(add.suffixParts.last(), QStringLiteral("S1"));
    // Entry 1 of the box becomes stafftype "2", and the team is the "D1" from the person's
    // details, as nothing was picked for it here.
    EXPECT_EQ(DumpJson(add.decoded), R"({"functype":"0","orgid":"O1","gameid":"1001","stafftype":"2","sportid":"SW",)"
                                     R"("delegationid":"D1","staffid":"P1","testmode":"0","functionpass":"FP2"})");
    // The status in the row is the one from the service's reply, and the name before the tab is
    // kept.
    EXPECT_EQ(page->ListStaffs->item(0)->text(), QStringLiteral("赵教练\t已报名"));
    EXPECT_FALSE(page->btnDeleteStaffEntry->isHidden());
    // The flag stays: closing the list again sends again, also unchanged.
    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).size(), 2u);

    // Each action fetches its own pass: after "FP2" for the entry, the cancellation must go out
    // with "FP3".
    ServeFunctionPass(QStringLiteral("FP3"));
    page->btnDeleteStaffEntry->click();
    const auto deleted = RequestsOf(QStringLiteral("APP_Delete_Entry_Staff"));
    ASSERT_EQ(deleted.size(), 1u);
    // The cancellation puts everything into the address: the pass sits beside the staff id, and
    // person and team come last.
    EXPECT_EQ(deleted[0].suffixParts.mid(2), QStringList({"O1", "1001", "S1|FP3", "SW", "P1", "D1"}));
    EXPECT_EQ(page->ListStaffs->item(0)->text(), QStringLiteral("赵教练\t已取消"));
    EXPECT_TRUE(page->btnDeleteStaffEntry->isHidden());

    // A cancelled person shows no kind; closing the list unchosen sends nothing.
    EXPECT_EQ(page->cmbStaffEntryType->currentIndex(), -1);
    page->cmbStaffEntryTypeClosePopup();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).size(), 2u);

    // A kind chosen again and refused is said and not left on show.
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Code(-5, QStringLiteral("超出人数")));
    combo->showPopup();
    page->cmbStaffEntryType->setCurrentIndex(1);
    combo->hidePopup();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialogs->messages.isEmpty());
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("超出人数"));
    EXPECT_EQ(page->cmbStaffEntryType->currentIndex(), -1);
    // A refused entry leaves the row as the cancellation left it; the status changes just when the
    // service accepts.
    EXPECT_EQ(page->ListStaffs->item(0)->text(), QStringLiteral("赵教练\t已取消"));
    EXPECT_TRUE(page->btnDeleteStaffEntry->isHidden());
}

TEST_F(EntryStaffTest, PhotoDropUploadsOneFileThenShowsIt)
{
    page->mStaffEntryGoClick();
    ClickStaff(0);
    standIn->On(QStringLiteral("APP_Upload_Staff_Photo"), StandInReply::Code(0));
    const QString photo = work.filePath(QStringLiteral("照片.JPG"));
    QImage(20, 30, QImage::Format_RGB32).save(photo, "JPG");
    // The first file decides whether the drag is taken: a photo followed by a text file passes, a
    // gif followed by a photo does not.
    EXPECT_TRUE(page->dtStaffphotoDragOver({photo, QStringLiteral("/d/b.txt")}));
    EXPECT_FALSE(page->dtStaffphotoDragOver({QStringLiteral("/d/b.gif"), photo}));

    page->dtStaffphotoDragDrop({photo, photo});
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("只能拖入单一文件！"));
    // More than one file is refused as a whole; the first photo is not uploaded on its own.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Upload_Staff_Photo")).empty());

    standIn->ClearRequests();
    DropFiles(page->dtStaffphoto, {photo});
    const QStringList names = Names(standIn->Requests());
    // The photo is fetched again after the upload, so the page shows what the service has stored
    // and not the local file. No other request may come between.
    ASSERT_EQ(names, QStringList({"APP_Upload_Staff_Photo", "APP_Coach_Get_pic"}));
    const Json body = standIn->Requests()[0].decoded;
    // The key athleteid carries the staff member's id "P1", and filename is the bare name without
    // its folder.
    EXPECT_EQ(Text(body["athleteid"]) + u'/' + Text(body["stafftype"]) + u'/' + Text(body["filename"]),
              QStringLiteral("P1/2/照片.JPG"));
    EXPECT_TRUE(page->dtStaffphoto->isEnabled() && page->ListStaffs->isEnabled());
}

// ==== judges ====================================================================================

class EntryJudgeTest : public EntryStaffTest
{
protected:
    // Builds on the whole staff set-up and then replaces two of its replies: the entry now answers
    // with an assigned status, and the person holds duty "23" instead of a staff type. OpenJudges
    // comes last, so that it already meets these replies.
    void SetUp() override
    {
        EntryStaffTest::SetUp();
        standIn->On(QStringLiteral("APP_Get_JudgeDuty_List"),
                    StandInReply::Rows(Json::array(
                        {{{"dutyid", "20"}, {"dutyname", "裁判长"}}, {{"dutyid", "23"}, {"dutyname", "裁判员"}}})));
        standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Rows(Json::array({{{"status", "已指派"}}})));
        ServeInfo({{"delegationid", "D1"}, {"dutyid", "23"}});
        OpenJudges(3);
    }

    // The sport's row names its own game, "3001". The judge requests must use that id and not the
    // 1001 of the page's game, which is why the expected texts below differ from those for staff.
    void OpenJudges(int mode)
    {
        // The sports are served before the page opens, since ChooseSport(0) needs a row to choose.
        ServeEntry(0, StandInReply::Rows(Json::array({SportRow("SW", "游泳", {{"gameid", "3001"}})})));
        page->OpenEntryForGame(22, QStringLiteral("S1"), 0, QString(), mode, 0);
        page->ActivateEntryForm();
        ChooseSport(0);
    }

    // Selects the row and calls the click handler itself, for the same reason as with the staff
    // list.
    void ClickJudge(int row)
    {
        page->ListJudges->setCurrentRow(row);
        page->ListJudgesItemClick(page->ListJudges->item(row));
    }
};

TEST_F(EntryJudgeTest, DutiesPickedAndCancelled)
{
    for (const auto &[mode, code] : {std::pair{2, "10"}, std::pair{3, "11"}}) {
        OpenJudges(mode);
        standIn->ClearRequests();
        ClickJudge(0);
        // The last segment follows the mode, "10" for 2 and "11" for 3, where the staff list sends
        // "0".
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffInfo")).at(0).suffixParts.mid(2),
                  QStringList({"O1", "3001", "SW", "P1", "S1", QLatin1String(code)}));
        // Duty "23" is the second entry of the served duties, so its name must be found by id.
        EXPECT_EQ(page->cmbJudgeEntryType->currentText(), QStringLiteral("裁判员"));
        EXPECT_FALSE(page->btnDeleteJudgeEntry->isHidden());
        EXPECT_TRUE(page->cmbJudgeEntryType->isEnabled());
        EXPECT_EQ(page->edtName_Judge->text(), QStringLiteral("赵教练"));
    }
    // Duty -1 is none; no duty at all reads 0: the cancel shows with no duty chosen.
    ServeInfo({{"dutyid", "-1"}});
    // The person is clicked again because the new reply takes effect just when the details are
    // fetched.
    ClickJudge(0);
    EXPECT_EQ(page->cmbJudgeEntryType->currentIndex(), -1);
    EXPECT_TRUE(page->btnDeleteJudgeEntry->isHidden());
    ServeInfo({{"delegationid", "D1"}});
    ClickJudge(0);
    EXPECT_EQ(page->cmbJudgeEntryType->currentIndex(), -1);
    EXPECT_FALSE(page->btnDeleteJudgeEntry->isHidden());

    // A pick: the pass first, then the duty for the sport's game.
    ServeFunctionPass(QStringLiteral("FP5"));
    standIn->ClearRequests();
    // The popup handler marks what follows as the user's pick; a change of the index alone sends
    // nothing.
    page->cmbJudgeEntryTypePopup();
    page->cmbJudgeEntryType->setCurrentIndex(0);
    page->cmbJudgeEntryTypeClosePopup();
    const auto sent = standIn->Requests();
    // Exactly two requests are allowed, the pass and the duty; the status in the row comes from
    // the reply and needs no reload of the list.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].sql.contains(QStringLiteral("Info_Staff")));
    // The duty goes out by its name, not by its id "20", and the game is the sport's 3001.
    EXPECT_EQ(DumpJson(sent[1].decoded), R"({"functype":"8","orgid":"O1","gameid":"3001","dutyname":"裁判长",)"
                                         R"("staffid":"P1","testmode":"0","functionpass":"FP5"})");
    EXPECT_EQ(page->ListJudges->item(0)->text(), QStringLiteral("赵教练\t已指派"));
    // The pick used the flag up: closing again sends nothing.
    page->cmbJudgeEntryTypeClosePopup();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).size(), 1u);

    // The reply's status is deliberately a word that must not appear: after a cancellation the row
    // shows the page's own text.
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Rows(Json::array({{{"status", "ignored"}}})));
    page->btnDeleteJudgeEntry->click();
    EXPECT_EQ(Text(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).back().decoded["dutyname"]),
              QStringLiteral("取消"));
    EXPECT_EQ(page->ListJudges->item(0)->text(), QStringLiteral("赵教练\t已取消"));
    EXPECT_TRUE(page->btnDeleteJudgeEntry->isHidden());

    // Called with the query mode, the duty stays closed.
    page->EntryMode = 0;
    ClickJudge(0);
    EXPECT_FALSE(page->cmbJudgeEntryType->isEnabled());
}

// Several lists dropped at once on a slow service, ended every way a user ends the drop: the line
// names every file, what each one's rows came to and the files never reached; nothing is sent
// after the row on its way, and a page closed or left shows no list again.
TEST_F(EntryPageTest, SeveralListsDroppedSayWhatBecameOfEachFileAtEveryEnd)
{
    // Each reply is held back, so the user's ending can arrive while the first row is still
    // waiting for its answer.
    standIn->On(QStringLiteral("APP_Add_Entry_SpecialList"), StandInReply::Result({{"Ret", "0"}}).After(80));
    standIn->OnSql(QStringLiteral("from Info_Game_Sport_Groups"), StandInReply::Rows(Json::array({{{"counts", "0"}}})));
    standIn->OnSql(QStringLiteral("Entry_Game_"), StandInReply::Rows(Json::array()));
    OpenGame(1, 0, 22);
    page->TopToolBarDblClick();
    page->GameId = 1001;
    page->SportId = QStringLiteral("TJ");
    page->cmbListType->setCurrentIndex(2);
    // A text file leads the drop. It must be skipped and named in the closing line without
    // stopping the three workbooks behind it.
    QStringList files{work.filePath(QStringLiteral("说明.txt"))};
    WriteBytes(files.first(), "x");
    for (const char *name : {"甲.xlsx", "乙.xlsx", "丙.xlsx"}) {
        files << work.filePath(QString::fromUtf8(name));
        // Each workbook holds a single person, so the number of rows sent is also the number of
        // workbooks reached.
        ASSERT_TRUE(WriteSheetRows(files.last(), {{"姓名", "单位", "身份证号"}, {"张三", "一中", ""}}));
    }
    page->resize(1200, 800);
    // All the ends run on the same page, which is shown again each time, so every round also
    // proves that the one before left the page usable.
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        page->show();
        page->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        standIn->ClearRequests();
        dialogs->messages.clear();
        // The answers are set anew each round, so a round that stopped early leaves none over for
        // the next.
        dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes, DialogService::Yes};
        // Evaluated afresh at each call, so it can serve both as the signal that the first row is
        // out and as the count afterwards.
        const auto sent = [this] { return RequestsOf(QStringLiteral("APP_Add_Entry_SpecialList")); };
        bool came = false;
        // Watches while DropFiles is busy and ends the drop as soon as one row has been sent. It
        // refers to the local variables sent and came, so it must be stopped while they still
        // exist.
        const auto meanwhile = EndRunWhen(
            end, page.get(), [&] { return !sent().empty(); }, came);
        DropFiles(page->dtResultDoc2, files);
        meanwhile->stop();
        // A short wait lets events still queued run, so a row sent too late would be counted
        // below.
        QTest::qWait(20);
        // Without this check, a round whose ending never happened could pass as if the drop had
        // been stopped.
        ASSERT_TRUE(came);

        const bool stops = end != RunEnd::Done;
        // A stopped drop has sent the one row already on its way and no more; a finished one has
        // sent one row for each of the three workbooks.
        ASSERT_EQ(sent().size(), stops ? 1u : 3u);
        if (end == RunEnd::Leave) {
            // While the user is away nothing may pop up over the other page; the closing message
            // waits until the page is shown again.
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            ComeBack(page.get());
        }
        // The file's own line may be said too, where the page closes or comes back. The file at
        // work when the drop stopped had no row left: its own import stopped nothing.
        ASSERT_FALSE(dialogs->messages.isEmpty());
        // Just the closing line is picked out, and value(0) gives an empty text if there is none.
        // When stopped, the counts add up to the four files dropped: one imported, one skipped and
        // two not reached.
        EXPECT_EQ(
            dialogs->messages.filter(QStringLiteral("个文件")).value(0),
            stops
                ? QStringLiteral("已终止导入，已导入1个文件（甲.xlsx），跳过1个文件（说明.txt，不是EXCEL名单文件），"
                                 "未导入2个文件（乙.xlsx、丙.xlsx）\n甲.xlsx：已完成上传，已导入1行")
                : QStringLiteral("已导入3个文件（甲.xlsx、乙.xlsx、丙.xlsx），跳过1个文件（说明.txt，不是EXCEL名单"
                                 "文件）\n甲.xlsx：已完成上传，已导入1行\n乙.xlsx：已完成上传，已导入1行\n丙.xlsx：已完"
                                 "成上传，已导入1行"));
        // The list is shown again after each file only while the page stays.
        int reloads = 0;
        // Counts the black list queries of this round, since the requests were cleared at its
        // start.
        for (const RecordedRequest &r : standIn->Requests())
            reloads += r.sql.contains(QStringLiteral("Entry_Game_BlackList")) ? 1 : 0;
        // Three workbooks give three reloads when the drop runs to its end. After any other end
        // the page is closed, left or stopped, and not even the finished first file brings the
        // list back.
        EXPECT_EQ(reloads, stops ? 0 : 3);
    }
}
