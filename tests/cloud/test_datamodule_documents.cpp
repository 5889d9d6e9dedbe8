// Ready-made requests of the data module as the stand-in receives them, and each reply
// shape turned into a file, stream, picture or record.
#include "DataModuleFixture.h"

#include "TextUtil.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace {
// The image is filled because a new QImage holds undefined pixels, and the buffer has to be open
// for writing before save() can use it. The tests compare these bytes as they are, so one result
// serves both as the content sent and as the content expected back.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Binary content travels inside the JSON replies as Base64 text. The std::string is there because
// the Json values in these replies are built from standard strings, not from Qt types.
std::string b64(const QByteArray &bytes)
{
    return bytes.toBase64().toStdString();
}

// Builds the one-row reply to a report request. With returndoc 1 the document comes in content and
// its file extension follows from doctype; with returndoc 0 the address in docurl is used instead.
// The numbers are sent as text, so the reader has to convert them.
StandInReply reportReply(int returnDoc, int docType, const QString &title, const QByteArray &content,
                         const QString &url = QString())
{
    return StandInReply::Rows(Json::array({{{"returndoc", std::to_string(returnDoc)},
                                            {"doctype", std::to_string(docType)},
                                            {"title", ToUtf8(title)},
                                            {"content", b64(content)},
                                            {"docurl", ToUtf8(url)}}}));
}
} // namespace

// ---- reports --------------------------------------------------------------------------------

TEST_F(DataModuleTest, ReportDocumentRequestAndFiles)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP1"));
    const struct
    {
        int docType;
        QString title;
        // The expected name is the title plus the extension chosen by docType: 0 gives pdf, 1 doc,
        // 2 xls and 7 xml. For "../../escape/名单" each slash becomes an underscore and the leading
        // dots go, which leaves "_.._escape_名单". An empty title falls back to "report".
        QString file;
    } cases[] = {
        {0, "名单", "名单.pdf"},
        {1, "名单", "名单.doc"},
        {2, "名单", "名单.xls"},
        {7, "名单", "名单.xml"},
        {2, "../../escape/名单", "_.._escape_名单.xls"}, // one path component inside the folder
        {0, "", "report.pdf"},
    };
    for (const auto &c : cases) {
        const QString path = QDir(DocsDir()).filePath(c.file);
        // A file of the same name already lies in the folder, so the report has to replace its
        // content. Appending to it or choosing a different name would fail the byte comparison
        // below.
        WriteBytes(path, "older file");
        standIn->On(QStringLiteral("APP_Create_Report"), reportReply(1, c.docType, c.title, "DOCUMENT BYTES"));
        // The list of opened addresses grows from call to call; without this the comparison with a
        // single address would fail from the second case on.
        opened.clear();
        EXPECT_EQ(m.CreateGameReport(12, QStringLiteral("SP 1"), 31), 0) << c.file.toStdString();
        EXPECT_EQ(ReadBytes(path), QByteArray("DOCUMENT BYTES")) << c.file.toStdString();
        // canonicalFilePath() gives an empty string for a file that does not exist, so this
        // comparison has to come before the file is removed.
        EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()).toString()});
        QFile::remove(path);
    }
    // The title with the parent steps was an xls case, so a stray xls file directly in the work
    // folder would mean that the title had led out of the documents folder.
    EXPECT_EQ(QDir(work.path()).entryList(QStringList{"*.xls"}).size(), 0);

    const RecordedRequest r = RequestsOf(QStringLiteral("APP_Create_Report")).back();
    EXPECT_EQ(r.suffixParts.value(2), QStringLiteral("O1"));
    // The key lists are compared in order as well as by name, so moving a field in the request
    // breaks this test just as dropping one does.
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"reporttype", "doctype", "orgid", "gameid", "sportid", "staffid",
                                              "functionpass", "returndoc", "testmode"}));
    EXPECT_EQ(Text(r.decoded["reporttype"]), QStringLiteral("31"));
    EXPECT_EQ(Text(r.decoded["gameid"]), QStringLiteral("12"));
    EXPECT_EQ(Text(r.decoded["sportid"]), QStringLiteral("SP 1"));
    EXPECT_EQ(Text(r.decoded["functionpass"]), QStringLiteral("FP1")); // refreshed just before
}

// Covers the report built from an SQL query, whose reply brings an address in place of the
// document's bytes: which addresses get opened, and what the user sees when nothing can be.
TEST_F(DataModuleTest, ReportDocumentFromSqlAndWebAddresses)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP1"));
    standIn->On(QStringLiteral("APP_Create_Report"), reportReply(0, 0, "t", "", "https://example.org/doc?id=1"));
    bool waited = false;
    m.SetBeforeCallHook([&](TInterfaceFunc *) { waited = true; });
    // Field names, column titles and column widths are parallel lists joined with semicolons:
    // column "a" is titled "A" with width "40", column "b" is titled "B" with width "60C".
    m.CreateReportDocument(QStringLiteral("select 1"), QStringLiteral("a;b"), QStringLiteral("A;B"),
                           QStringLiteral("40;60C"), QStringLiteral("pk"), QStringLiteral("T"), QStringLiteral("ST"),
                           QStringLiteral("B"), 1, 40, true, true);
    EXPECT_TRUE(waited); // the report forces the waiting panel
    EXPECT_EQ(opened, QStringList{"https://example.org/doc?id=1"});
    const RecordedRequest r = RequestsOf(QStringLiteral("APP_Create_Report")).back();
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"reporttype", "doctype", "orgid", "staffid", "functionpass", "sqlquery",
                                              "fieldnames", "coltitles", "colwidths", "pagekey", "title", "subtitle",
                                              "bottom", "numbercolwidth", "orientation", "portable", "returndoc"}));
    // A report from SQL goes out under the fixed type 900, while CreateGameReport sends the type
    // its caller passed, such as the 31 above.
    EXPECT_EQ(Text(r.decoded["reporttype"]), QStringLiteral("900"));
    EXPECT_EQ(Text(r.decoded["numbercolwidth"]), QStringLiteral("40"));
    // The request asks for the document itself with 1, yet the reply above answered 0 and its
    // address was opened. What happens next is decided by the reply's returndoc, not by the one
    // requested.
    EXPECT_EQ(Text(r.decoded["returndoc"]), QStringLiteral("1"));

    // Without "portable" the key is absent; a docurl that is not a web address is not opened.
    standIn->On(QStringLiteral("APP_Create_Report"), reportReply(0, 0, "t", "", "file:///etc/passwd"));
    // The https address from the first call is still in the list and has to go before the test can
    // show that this call opens nothing.
    opened.clear();
    m.CreateReportDocument(QStringLiteral("select 1"), "a", "A", "40", "", "T", "", "", 1, 40, false, false);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dialogs->messages.isEmpty());
    EXPECT_FALSE(RequestsOf(QStringLiteral("APP_Create_Report")).back().decoded.contains("portable"));

    // A failed call shows the service's message.
    standIn->On(QStringLiteral("APP_Create_Report"), StandInReply::Code(-3, QStringLiteral("无权限")));
    m.CreateReportDocument(QStringLiteral("select 1"), "a", "A", "40", "", "T", "", "", 1, 40, false, false);
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("无权限"));
    EXPECT_EQ(m.CreateGameReport(1, QStringLiteral("S"), 2), -3);
}

// The service delivers the document but it cannot be stored. The call must then return -91, tell
// the user and open nothing, although the request itself succeeded.
TEST_F(DataModuleTest, ReportThatCannotBeWrittenIsAFailure)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP1"));
    // A plain file named "blocker" stands where a parent folder is needed, so "blocker/docs" can
    // neither exist nor be created.
    WriteBytes(work.filePath(QStringLiteral("blocker")), "a file where the folder should be");
    SetDocumentsFolderOverride(work.filePath(QStringLiteral("blocker/docs")));
    standIn->On(QStringLiteral("APP_Create_Report"), reportReply(1, 0, "T", "DOC"));
    EXPECT_EQ(m.CreateGameReport(1, QStringLiteral("S"), 2), -91);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dialogs->messages.isEmpty());
}

// ---- verify code, web address, declaration --------------------------------------------------

TEST_F(DataModuleTest, VerifyCodeWebAddressAndDeclaration)
{
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port();
    standIn->On(QStringLiteral("APP_User_Get_VerifyCode"), StandInReply::Result({{"Ret", "0"}}));
    EXPECT_EQ(m.RequestVerifyCode(QStringLiteral("13800000000")), 0);
    RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(r.method, "GET");
    // The user's place in the address holds the Base64 form of the phone number, here
    // "13800000000".
    EXPECT_EQ(r.suffixParts.value(1), QStringLiteral("MTM4MDAwMDAwMDA=")); // anonymous: no user id
    standIn->On(QStringLiteral("APP_User_Get_VerifyCode"), StandInReply::Code(-4, QStringLiteral("号码无效")));
    EXPECT_EQ(m.RequestVerifyCode(QStringLiteral("1")), -4);
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("号码无效"));

    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"),
                StandInReply::Rows(Json::array({{{"platform_web_address", "https://org.example"}}})));
    EXPECT_EQ(m.GetOrgWebAddress(), QStringLiteral("https://org.example"));
    EXPECT_EQ(standIn->LastRequest().suffixParts.value(2), QStringLiteral("O1"));
    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"), StandInReply::Code(-1));
    // A failed call comes back as an empty address, so a caller has to test for an empty string;
    // this method returns no error code.
    EXPECT_EQ(m.GetOrgWebAddress(), QString());

    standIn->On(QStringLiteral("Interface_Athlete_Enroll_Function"), StandInReply::Result({{"Ret", "0"}}));
    EXPECT_EQ(m.DeclareAthleteNew(QStringLiteral("A1")), 0);
    r = standIn->LastRequest();
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(KeysOf(r.decoded),
              (QStringList{"orgid", "userid", "mstaffid", "athleteid", "functionpass", "functitle", "phototype"}));
    EXPECT_EQ(Text(r.decoded["functitle"]), QStringLiteral("declarenew"));
    standIn->On(QStringLiteral("Interface_Athlete_Enroll_Function"), StandInReply::Code(-9));
    // Earlier steps have already left messages in the list, so silence is shown by an unchanged
    // count and not by an empty list.
    const int shown = dialogs->messages.size();
    EXPECT_EQ(m.DeclareAthleteNew(QStringLiteral("A1")), -9);
    EXPECT_EQ(dialogs->messages.size(), shown); // shows nothing
}

// ---- medical texts --------------------------------------------------------------------------

TEST_F(DataModuleTest, MedicalTextsSaveAndLoad)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP1"));
    QStringList lines{QStringLiteral("第一行"), QStringLiteral("line two")};
    // Slots 0 and 7 lie just outside the accepted range. They are refused with -1 before the
    // function pass is read, which is why the request count stays at zero.
    for (const int slot : {0, 7}) {
        standIn->ClearRequests();
        EXPECT_EQ(m.SaveMedicalImage(QStringLiteral("A1"), QStringLiteral("2021-02-10"), slot, &lines), -1);
        EXPECT_EQ(standIn->RequestCount(), 0u);
    }
    // The slot is valid here, so the -1 comes from the missing list alone.
    EXPECT_EQ(m.SaveMedicalImage(QStringLiteral("A1"), QStringLiteral("2021-02-10"), 3, nullptr), -1);

    standIn->On(QStringLiteral("APP_School_Save_Medical"), StandInReply::Result({{"Ret", "0"}}));
    EXPECT_EQ(m.SaveMedicalImage(QStringLiteral("A/1"), QStringLiteral("2021-02-10"), 3, &lines), 0);
    const RecordedRequest saved = standIn->LastRequest();
    // After the first two parts come the organisation, the staff id joined to the function pass
    // with "|", the athlete, the date and the slot. The slash in the athlete id has to be escaped,
    // or it would split the address and shift the date and slot by one place.
    EXPECT_EQ(saved.suffixParts.mid(2),
              (QStringList{"O1", "S1|FP1", "A/1", "2021-02-10", "3"})); // "A/1" stays one segment
    const QByteArray stored = QByteArray::fromBase64(saved.extra.toLatin1());
    // The lines are stored in code page 936, each closed by CR LF, the last one included. The
    // three Chinese characters take two bytes each, so the whole is 6 + 2 + 8 + 2 = 18 bytes. The
    // same bytes serve below as the reply to the load.
    EXPECT_EQ(stored, ToCp936(QStringLiteral("第一行")) + "\r\nline two\r\n");

    // An expired session: the function pass is read (a success), the save itself is refused
    // and reported, never taken for done.
    m.SessionExpired = true;
    standIn->ClearRequests();
    dialogs->messages.clear();
    EXPECT_EQ(m.SaveMedicalImage(QStringLiteral("A1"), QStringLiteral("2021-02-10"), 3, &lines), -988);
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("数据连接已失效，请重新登录！")));
    // The request count cannot be tested for zero here, since the function pass may be read before
    // the save is refused. The names of the requests are checked instead.
    for (const RecordedRequest &sent : standIn->Requests())
        EXPECT_NE(sent.interfaceName, QStringLiteral("APP_School_Save_Medical"));
    // The loads below use the same data module and would otherwise run in an expired session.
    m.SessionExpired = false;

    // Loading: the list is emptied before the slot is checked.
    QStringList loaded{QStringLiteral("old")};
    // Slot 9 is refused with -1, and the old line is gone all the same, so a caller that ignores
    // the code does not go on showing another record's text.
    EXPECT_EQ(m.LoadMedicalImage(QStringLiteral("A1"), QStringLiteral("2021-02-10"), 9, &loaded), -1);
    EXPECT_TRUE(loaded.isEmpty());

    standIn->On(QStringLiteral("Interface_Image_Func"), StandInReply::Rows(Json::array({{{"photo", b64(stored)}}})));
    // Slot 5 is read from the column Diagnose. The reply holds the bytes saved earlier, so getting
    // the same two lines back proves that saving and loading agree on encoding and line ends.
    EXPECT_EQ(m.LoadMedicalImage(QStringLiteral("A'1"), QStringLiteral("2021-02-10"), 5, &loaded), 0);
    EXPECT_EQ(loaded, lines);
    const RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "tablename",
                                              "imagefield", "addon"}));
    EXPECT_EQ(Text(r.decoded["tablename"]), QStringLiteral("tbAthlete_Medical"));
    EXPECT_EQ(Text(r.decoded["imagefield"]), QStringLiteral("Diagnose"));
    // The condition is SQL text, so the quote inside A'1 is doubled to 'A''1' and stays part of
    // the value instead of ending it. The blanks at both ends and before each "and" belong to the
    // expected text.
    EXPECT_EQ(Text(r.decoded["addon"]),
              QStringLiteral(" OrgID='O1'  and AthleteID='A''1'  and TrainingDate='2021-02-10' "));

    standIn->On(QStringLiteral("Interface_Image_Func"), StandInReply::Code(-6));
    // The list still holds the two lines of the successful load, so this also shows that a failed
    // call empties it.
    EXPECT_EQ(m.LoadMedicalImage(QStringLiteral("A1"), QStringLiteral("d"), 1, &loaded), -6);
    EXPECT_TRUE(loaded.isEmpty());
}

// ---- photos ---------------------------------------------------------------------------------

TEST_F(DataModuleTest, PhotoReplies)
{
    TDM &m = MakeDM();
    const QByteArray png = pngBytes();
    QLabel image;
    image.setText(QStringLiteral("stale"));
    QByteArray stream("stale");

    // The stream is required even when there is a label to draw on: without it the call gives -96
    // and sends nothing. The label is optional, as the coach photo below shows.
    EXPECT_EQ(m.LoadAthletePhoto(QStringLiteral("A1"), nullptr, &image), -96);
    EXPECT_EQ(standIn->RequestCount(), 0u);

    const struct
    {
        std::string photo;
        QByteArray stream;
        // Tells whether the label must end up with a picture. Both "0" and an empty text mean that
        // there is no photo, which still counts as success. Bytes that are no image reach the
        // stream but leave the label blank.
        bool picture;
    } cases[] = {
        {"0", {}, false},
        {"", {}, false},
        {b64(png), png, true},
        {b64("not a picture"), "not a picture", false},
    };
    // The order of the cases matters: the last one follows the real picture, so it also proves
    // that the label drops the earlier pixmap when the new bytes cannot be decoded.
    for (const auto &c : cases) {
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                    StandInReply::Rows(Json::array({{{"photo", c.photo}}})));
        // The text is put back in each round because the call must remove it whether or not a
        // picture arrives.
        image.setText(QStringLiteral("stale"));
        EXPECT_EQ(m.LoadAthletePhoto(QStringLiteral("A1"), &stream, &image), 0) << c.photo;
        EXPECT_EQ(stream, c.stream) << c.photo;
        EXPECT_EQ(!image.pixmap().isNull(), c.picture) << c.photo;
        EXPECT_TRUE(image.text().isEmpty()) << c.photo;
    }
    RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(KeysOf(r.decoded),
              (QStringList{"orgid", "userid", "mstaffid", "athleteid", "functionpass", "functitle", "phototype"}));
    EXPECT_EQ(Text(r.decoded["phototype"]), QStringLiteral("0"));

    // Stream only, no picture control.
    standIn->On(QStringLiteral("Interface_Coach_Function"), StandInReply::Rows(Json::array({{{"photo", b64(png)}}})));
    // The same kind of reply as for an athlete, with a null label: the stream is filled and the
    // call still returns 0.
    EXPECT_EQ(m.LoadCoachPhoto(QStringLiteral("C1"), &stream, nullptr), 0);
    EXPECT_EQ(stream, png);
    r = standIn->LastRequest();
    // A coach is named by staffid where the athlete request has athleteid, and this request has
    // the further key phototid.
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"orgid", "userid", "mstaffid", "staffid", "functionpass", "functitle",
                                              "phototype", "phototid"}));
    EXPECT_EQ(Text(r.decoded["staffid"]), QStringLiteral("C1"));
    EXPECT_EQ(Text(r.decoded["phototype"]), QStringLiteral("20"));

    const QString file = work.filePath(QStringLiteral("coach.png"));
    EXPECT_EQ(m.SaveCoachPhotoFile(QStringLiteral("C1"), file, nullptr), 0);
    EXPECT_EQ(ReadBytes(file), png);
    // The folder "none" does not exist and is not created for the caller, so the write fails with
    // -91.
    EXPECT_EQ(m.SaveCoachPhotoFile(QStringLiteral("C1"), work.filePath(QStringLiteral("none/x.png")), nullptr), -91);

    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-12));
    EXPECT_EQ(m.SaveAthletePhotoFile(QStringLiteral("A1"), file, nullptr), -12);
    EXPECT_EQ(ReadBytes(file), png); // untouched after a failed call

    // No photo on the service ("0" or empty): nothing written, an existing file kept.
    for (const char *none : {"0", ""}) {
        standIn->On(QStringLiteral("Interface_Coach_Function"), StandInReply::Rows(Json::array({{{"photo", none}}})));
        // The stream version returned 0 for the same two replies. Here -93 sets "there is no
        // photo" apart from "the file could not be written", which is -91.
        EXPECT_EQ(m.SaveCoachPhotoFile(QStringLiteral("C1"), file, nullptr), -93) << none;
        EXPECT_EQ(ReadBytes(file), png) << none;
        const QString fresh = work.filePath(QStringLiteral("fresh.png"));
        EXPECT_EQ(m.SaveCoachPhotoFile(QStringLiteral("C1"), fresh, nullptr), -93) << none;
        EXPECT_FALSE(QFile::exists(fresh)) << none;
    }
}

// ---- binary columns -------------------------------------------------------------------------

TEST_F(DataModuleTest, ImageFieldToFile)
{
    TDM &m = MakeDM();
    const QByteArray png = pngBytes();
    const struct
    {
        // The extension stored beside the picture, as the service returns it. An accepted one
        // replaces the extension of the requested path, so pic.png becomes pic.jpg; otherwise the
        // requested name stays. The text is judged as a whole, so "/../../x.pdf" is refused
        // although it ends in .pdf.
        std::string addon;
        QString written;
    } cases[] = {
        {".jpg", "pic.jpg"},
        {"", "pic.png"},
        {".exe", "pic.png"}, // only extensions of documents and pictures
        {"/../../x.pdf", "pic.png"},
    };
    for (const auto &c : cases) {
        standIn->On(QStringLiteral("Interface_Image_Func"),
                    StandInReply::Rows(Json::array({{{"photo", b64(png)}, {"addon", c.addon}}})));
        EXPECT_EQ(m.LoadImageFieldToFile(QStringLiteral("tbLogo"), QStringLiteral("Logo"), QStringLiteral("Ext"),
                                         QStringLiteral("ID=1"), work.filePath(QStringLiteral("pic.png"))),
                  0)
            << c.addon;
        EXPECT_EQ(ReadBytes(work.filePath(c.written)), png) << c.addon;
        // Three of the cases write pic.png with the same bytes; a file left from the round before
        // would hide a write that never happened.
        QFile::remove(work.filePath(c.written));
    }
    const RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"functype", "orgid", "userid", "mstaffid", "functionpass", "tablename",
                                              "imagefield", "addon", "otherfield"}));
    // The name of the column holding the extension goes out as otherfield, while its value comes
    // back in the reply as addon.
    EXPECT_EQ(Text(r.decoded["otherfield"]), QStringLiteral("Ext"));

    // A write that fails is reported.
    EXPECT_EQ(m.LoadImageFieldToFile("t", "c", "o", "x", work.filePath(QStringLiteral("missing/pic.png"))), -91);
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("保存图片文件失败！"));
}

// ---- ID-card records ------------------------------------------------------------------------

TEST_F(DataModuleTest, IdCardRecordReadSavedAndRegistered)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP1"));
    IDCardDataStru card;
    // Both fields are set beforehand to tell them apart: reading a record resets ReadFlag to 0 but
    // leaves the count in FailedReads alone.
    card.FailedReads = 3;
    card.ReadFlag = 1;
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({{{"athleteid", "A1"},
                                                 {"name", "张三"},
                                                 {"gender", "男"},
                                                 {"nation", "汉"},
                                                 {"birthday", "20100101"},
                                                 {"address", "某市某路1号"},
                                                 {"idcard", "110101201001010011"},
                                                 {"org", "某公安局"},
                                                 {"term", "20200101-20300101"},
                                                 {"photostr", b64("JPEG")}}})));
    // The reply's names differ from the card's: athleteid becomes KeyText, term becomes Validity,
    // and photostr is decoded from Base64 into Photo.
    EXPECT_EQ(m.LoadAthleteIdCardInfo(QStringLiteral("A1"), card), 0);
    EXPECT_EQ(card.KeyText, QStringLiteral("A1"));
    EXPECT_EQ(card.Name, QStringLiteral("张三"));
    EXPECT_EQ(card.Address, QStringLiteral("某市某路1号"));
    EXPECT_EQ(card.Validity, QStringLiteral("20200101-20300101"));
    EXPECT_EQ(card.Photo, QByteArray("JPEG"));
    EXPECT_EQ(card.ReadFlag, 0);
    EXPECT_EQ(card.FailedReads, 3); // never touched
    EXPECT_EQ(Text(standIn->LastRequest().decoded["functitle"]), QStringLiteral("idcardinfo"));

    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(Json::array({{{"Ret", "0"}}})));
    // The card still carries A1 as its key. The id passed as an argument decides whose record is
    // written, as the A2 in the request shows.
    EXPECT_EQ(m.SaveAthleteIdCard(card, QStringLiteral("A2")), 0);
    RecordedRequest r = standIn->LastRequest();
    // The names sent are not those read: the address goes out as "adress" and the picture as
    // "photo", while the reply above had "address" and "photostr". Making them alike on this side
    // would change the request.
    EXPECT_EQ(KeysOf(r.decoded),
              (QStringList{"orgid", "userid", "mstaffid", "athleteid", "name", "idcard", "birthday", "nation", "gender",
                           "org", "term", "adress", "photo", "functionpass", "functitle"}));
    EXPECT_EQ(Text(r.decoded["athleteid"]), QStringLiteral("A2"));
    EXPECT_EQ(Text(r.decoded["adress"]), QStringLiteral("某市某路1号"));
    EXPECT_EQ(Text(r.decoded["photo"]), QStringLiteral("SlBFRw=="));
    EXPECT_EQ(Text(r.decoded["functionpass"]), QStringLiteral("FP1"));

    // Registration needs a sport; blanks do not count.
    QString newID = QStringLiteral("stale");
    standIn->ClearRequests();
    // The sport is checked before anything is sent, even the request for the function pass, and
    // newID is emptied first so that no old id survives the refusal.
    EXPECT_EQ(m.RegisterAthleteByIdCard(card, 21, QStringLiteral("U"), QStringLiteral("  "), newID), -2);
    EXPECT_EQ(newID, QString());
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("需要明确注册项目！"));
    EXPECT_EQ(standIn->RequestCount(), 0u);

    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({{{"athleteid", "NEW7"}}})));
    // The service assigns the new id, and it is stored both in newID and in the card's KeyText, so
    // the card then belongs to the new athlete.
    EXPECT_EQ(m.RegisterAthleteByIdCard(card, 21, QStringLiteral("U"), QStringLiteral("射击"), newID), 0);
    EXPECT_EQ(newID, QStringLiteral("NEW7"));
    EXPECT_EQ(card.KeyText, QStringLiteral("NEW7"));
    r = standIn->LastRequest();
    // No athleteid is sent, since none exists yet; type, unit and sport stand in its place, and
    // the last key is functype where the save has functitle.
    EXPECT_EQ(KeysOf(r.decoded),
              (QStringList{"orgid", "userid", "mstaffid", "type", "unit", "sport", "name", "idcard", "birthday",
                           "nation", "gender", "org", "term", "adress", "photo", "functionpass", "functype"}));
    EXPECT_EQ(Text(r.decoded["type"]), QStringLiteral("21"));
    EXPECT_EQ(Text(r.decoded["functype"]), QStringLiteral("10"));

    // A failed read leaves only the status text.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-8, QStringLiteral("无此人")));
    EXPECT_EQ(m.LoadAthleteIdCardInfo(QStringLiteral("A1"), card), -8);
    EXPECT_EQ(card.StatusText, QStringLiteral("无此人"));
    // The card was full from the earlier read, so this shows that a failure wipes the old person's
    // data instead of leaving it beside the new status text.
    EXPECT_TRUE(card.KeyText.isEmpty() && card.Name.isEmpty() && card.Address.isEmpty() && card.Photo.isEmpty());
    EXPECT_EQ(m.SaveAthleteIdCard(card, QStringLiteral("A2")), -8);
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("无此人"));
}
