// Picture uploads, logos and pictures, verification flags, group counts and score sums as the
// stand-in receives them, and the codes the callers get.
#include "ListsSql.h"
#include "ListsTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace {

QByteArray PngBytes(Qt::GlobalColor colour = Qt::red)
{
    QImage image(4, 3, QImage::Format_RGB32);
    // One solid colour in a lossless format, so a decoded pixel can be compared exactly.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One row whose photo column holds the picture as Base64, the reply shape shared by the
// organisation, game and sport logo loads.
StandInReply PhotoReply(const QByteArray &bytes)
{
    return StandInReply::Rows(Json::array({Row({{"photo", bytes.toBase64().constData()}})}));
}

// A label without a picture returns a null pixmap, so this tells a cleared label from a filled
// one, not which picture it holds.
bool Shows(const QLabel &image)
{
    return !image.pixmap().isNull();
}

} // namespace

class UploadTest : public ListsTest
{
protected:
    // Returns the full path, because the error messages quote the full path while the photo
    // request carries the bare file name.
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = work.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }
    // Returns a copy, so a request kept in a variable stays as it was when later calls add more.
    const RecordedRequest Last() const { return standIn->LastRequest(); }
};

TEST_F(UploadTest, StaffAndAthletePhotos)
{
    TDM &m = *dm;
    const QByteArray bytes = PngBytes();
    // The name holds an apostrophe, a blank and Chinese characters, all of which must survive into
    // the filename field.
    const QString path = WriteFile("a'b 照片.jpg", bytes);
    standIn->On("APP_Upload_Staff_Photo", StandInReply::Result(Json::object({{"Ret", 0}})));

    EXPECT_EQ(m.UploadStaffPhotoFile(path, "O1", "SC1", "P/1", 23), 0);
    RecordedRequest r = Last();
    EXPECT_EQ(r.interfaceName, "APP_Upload_Staff_Photo");
    EXPECT_EQ(r.mode, 0);
    // The first two path parts are left out of the comparison; what follows them belongs to the
    // call, here the staff id.
    EXPECT_EQ(r.suffixParts.mid(2), QStringList({"S1"}));
    // The expected text comes from the request builder itself, so this pins which arguments are
    // passed and in what order. The athlete check below pins field names and their order with a
    // literal.
    EXPECT_EQ(DumpJsonText(r.decoded),
              DumpJsonText(ListsSql::StaffPhotoRequest("O1", "SC1", "P/1", 23, "a'b 照片.jpg",
                                                       QString::fromLatin1(bytes.toBase64()))));
    EXPECT_EQ(JsonText(r.decoded["phototype"]), "20");

    // The athlete's upload names no athlete; an empty file goes with an empty photo.
    const QString empty = WriteFile("empty.png", QByteArray());
    // The athlete upload uses the staff photo interface too: it succeeds on the reply registered
    // above, and the refusal registered for that name reaches it below. The 4 arrives as
    // athletetype, with stafftype 21.
    EXPECT_EQ(m.UploadAthletePhotoFile(empty, "O1", "SC1", 4), 0);
    r = Last();
    EXPECT_EQ(DumpJsonText(r.decoded), R"({"orgid":"O1","stafftype":"21","athletetype":"4","schoolid":"SC1",)"
                                       R"("sport":"","addon":"","name":"","idcard":"","athleteid":"",)"
                                       R"("phototype":"0","filename":"empty.png","photo":""})");
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // A refusal: its code and message; an unreadable file: -92, and nothing sent.
    standIn->On("APP_Upload_Staff_Photo", StandInReply::Code(-5, "照片过大"));
    // The refusal's code is returned unchanged, and its text is shown in a box behind the full
    // path and a dash.
    EXPECT_EQ(m.UploadAthletePhotoFile(path, "O1", "SC1", 4), -5);
    EXPECT_EQ(dialogs->messages.value(0), path + "-照片过大");
    standIn->ClearRequests();
    const QString missing = work.filePath("missing.jpg");
    EXPECT_EQ(m.UploadStaffPhotoFile(missing, "O1", "SC1", "P1", 23), -92);
    EXPECT_EQ(dialogs->messages.value(1), missing + "-读取文件出错！");
    EXPECT_EQ(m.UploadStaffPhotoFile(work.path(), "O1", "SC1", "P1", 23), -92); // a folder is no picture
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(UploadTest, ShowAndLoadPictures)
{
    TDM &m = *dm;
    QLabel image;
    EXPECT_EQ(m.ShowBase64Image(QString::fromLatin1(PngBytes().toBase64()), &image), 0);
    EXPECT_TRUE(Shows(image));
    // The cache key identifies the pixmap's content, so an equal key proves the picture was left
    // in place rather than replaced by one that looks the same.
    const qint64 shown = image.pixmap().cacheKey();
    EXPECT_EQ(m.ShowBase64Image(QString(), &image), 0); // an empty text keeps the picture
    EXPECT_EQ(image.pixmap().cacheKey(), shown);
    // Undecodable text also returns 0, so the code does not tell a caller whether a picture was
    // shown.
    EXPECT_EQ(m.ShowBase64Image("not a picture", &image), 0);
    EXPECT_EQ(image.pixmap().cacheKey(), shown);
    // Base64 broken over lines still reads.
    QString wrapped = QString::fromLatin1(PngBytes(Qt::blue).toBase64());
    wrapped.insert(10, "\r\n");
    m.ShowBase64Image(wrapped, &image);
    // Blue, because the label still holds the red picture: a wrapped text that failed to decode
    // would leave red here.
    EXPECT_EQ(image.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    standIn->On("APP_Get_Org_Logo", PhotoReply(PngBytes()));
    EXPECT_EQ(m.LoadOrgLogo("O 1", 3, &image), 0);
    EXPECT_EQ(Last().method, "GET");
    // The blank in the organisation id must come back inside a single path part.
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"O 1", "3"}));
    EXPECT_TRUE(Shows(image));
    // No picture on the service: the image is emptied, also when it showed one before.
    standIn->On("APP_Get_Org_Logo", StandInReply::Rows(Json::array({Row({{"photo", ""}})})));
    // ShowBase64Image keeps the old picture on an empty text, so the load has to clear the label
    // by a step of its own.
    m.LoadOrgLogo("O1", 3, &image);
    EXPECT_FALSE(Shows(image));

    standIn->On("APP_Get_Game_Logo", PhotoReply(PngBytes()));
    m.LoadGameLogo("O1", "12", 5, &image);
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"O1", "12", "5"}));
    EXPECT_TRUE(Shows(image));
    standIn->On("APP_Get_Game_Logo", StandInReply::Code(-1, "无"));
    // A refused load empties the label just as an empty photo does, so no earlier game's logo
    // stays on show.
    m.LoadGameLogo("O1", "12", 5, &image);
    EXPECT_FALSE(Shows(image));

    standIn->On("Interface_Image_Func", PhotoReply(PngBytes()));
    EXPECT_EQ(m.LoadSportLogo("O'1", "12", "S1", &image), 0);
    EXPECT_TRUE(Shows(image));
    EXPECT_TRUE(Last().signatureOk);
    // The orgid field is the module's own organisation, O1, while the argument O'1 appears in the
    // condition with its apostrophe doubled. GameID stands there without quotes, which is why the
    // game id has to be a number. The spacing inside addon is part of the comparison.
    EXPECT_EQ(DumpJsonText(Last().decoded),
              R"({"functype":"0","orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP0",)"
              R"("tablename":"Info_Game_Sports","imagefield":"SportLogo",)"
              R"("addon":" OrgID='O''1' and GameID=12  and SportID='S1'","otherfield":"SportLogoSuffix"})");
    // A game id that is no number reaches no condition.
    standIn->ClearRequests();
    // The label still shows the logo from the load above, so this also proves that a rejected game
    // id clears it.
    m.LoadSportLogo("O1", "12 or 1=1", "S1", &image);
    EXPECT_FALSE(Shows(image));
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(UploadTest, SetAndDeletePictures)
{
    TDM &m = *dm;
    const QByteArray bytes = PngBytes();
    const QString path = WriteFile("logo.png", bytes);
    const QString photo = QString::fromLatin1(bytes.toBase64());
    for (const char *name : {"APP_Org_Set_Logo", "APP_Game_Set_Logo"})
        standIn->On(name, StandInReply::Result(Json::object({{"Ret", 0}})));
    // Filled beforehand, so the check after the first call proves that success empties the
    // message.
    QString message = "old";

    EXPECT_EQ(m.SetOrgLogo("O2", "O1", path, 3, message), 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"S1"}));
    // The logo request is built with the full path, where the staff photo request took the file
    // name alone.
    EXPECT_EQ(DumpJsonText(Last().decoded),
              DumpJsonText(ListsSql::SetOrgLogoRequest("O2", 3, path, photo, "O1", "FP0")));
    EXPECT_EQ(m.DeleteOrgLogo("O2", 1, message), 0);
    // A deletion is marked by functype 9 and carries neither picture nor path.
    EXPECT_EQ(DumpJsonText(Last().decoded), R"({"orgid":"O2","phototype":"1","functype":"9","functionpass":"FP0"})");
    EXPECT_EQ(m.SetGameLogo("O2", "12", path, 6, message), 0);
    EXPECT_EQ(DumpJsonText(Last().decoded),
              DumpJsonText(ListsSql::SetGameLogoRequest("O2", "12", 6, path, photo, "FP0")));
    // The sport logo takes no picture type from the caller; it goes out as phototype 9, whereas
    // the game logo passes on the caller's number. In the sport deletion below, phototype and
    // functype are both 9 but remain separate fields.
    EXPECT_EQ(m.SetSportLogo("O2", "12", "S1", path, message), 0);
    EXPECT_EQ(JsonText(Last().decoded["phototype"]), "9");
    EXPECT_EQ(JsonText(Last().decoded["photostr"]), photo);
    EXPECT_EQ(m.DeleteSportLogo("O2", "12", "S1", message), 0);
    EXPECT_EQ(DumpJsonText(Last().decoded),
              R"({"orgid":"O2","gameid":"12","sportid":"S1","phototype":"9","functype":"9","functionpass":"FP0"})");

    // An empty file sends an empty picture text.
    EXPECT_EQ(m.SetGameLogo("O2", "12", WriteFile("empty.png", QByteArray()), 4, message), 0);
    EXPECT_EQ(JsonText(Last().decoded["photostr"]), "");

    standIn->On("APP_Game_Set_Logo", StandInReply::Code(-12, "无权修改"));
    EXPECT_EQ(m.DeleteGameLogo("O2", "12", 5, message), -12);
    EXPECT_EQ(message, "无权修改");
    EXPECT_EQ(DumpJsonText(Last().decoded),
              R"({"orgid":"O2","gameid":"12","phototype":"5","functype":"9","functionpass":"FP0"})");

    standIn->ClearRequests();
    // The same code as for an unreadable photo, but the text goes into the caller's message and
    // names no path.
    EXPECT_EQ(m.SetOrgLogo("O2", "O1", work.filePath("none.png"), 1, message), -92);
    EXPECT_EQ(message, "文件读入错误！");
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(dialogs->messages.isEmpty()); // the caller shows the message
}

// Organisation pictures are read and uploaded on the central host but deleted on the
// organisation server; game pictures stay on the organisation server. Each host in turn
// points where nothing listens.
TEST_F(UploadTest, PicturesGoToTheirHosts)
{
    TDM &m = *dm;
    const QString path = WriteFile("logo.png", PngBytes());
    for (const char *name : {"APP_Org_Set_Logo", "APP_Game_Set_Logo"})
        standIn->On(name, StandInReply::Result(Json::object({{"Ret", 0}})));
    standIn->On("APP_Get_Org_Logo", PhotoReply(PngBytes()));
    QString message;
    QLabel image;

    SetCentralHosts("127.0.0.2", "127.0.0.2");
    EXPECT_NE(m.SetOrgLogo("O2", "O1", path, 3, message), 0);
    m.LoadOrgLogo("O2", 3, &image);
    EXPECT_FALSE(Shows(image));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(m.DeleteOrgLogo("O2", 3, message), 0);
    EXPECT_EQ(m.SetGameLogo("O2", "12", path, 4, message), 0);
    EXPECT_EQ(m.DeleteGameLogo("O2", "12", 4, message), 0);
    EXPECT_EQ(m.SetSportLogo("O2", "12", "S1", path, message), 0);
    EXPECT_EQ(m.DeleteSportLogo("O2", "12", "S1", message), 0);
    // The five are the organisation deletion, the game logo's setting and deletion, and the sport
    // logo's setting and deletion.
    EXPECT_EQ(standIn->RequestCount(), 5u);

    SetCentralHosts(standIn->Host(), standIn->Host());
    m.SetMainServer("127.0.0.2", standIn->Port());
    EXPECT_EQ(m.SetOrgLogo("O2", "O1", path, 3, message), 0);
    m.LoadOrgLogo("O2", 3, &image);
    EXPECT_TRUE(Shows(image));
    EXPECT_NE(m.DeleteOrgLogo("O2", 3, message), 0);
    EXPECT_NE(m.SetGameLogo("O2", "12", path, 4, message), 0);
    EXPECT_NE(m.DeleteSportLogo("O2", "12", "S1", message), 0);
    EXPECT_EQ(standIn->RequestCount(), 7u);
}

TEST_F(UploadTest, VerificationFlags)
{
    TDM &m = *dm;
    // A pass other than the FP0 seen in the other tests, so finding FP9 in the request and in
    // FunctionPass shows that it was fetched from the service.
    ServeFunctionPass("FP9");
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Rows(Json::array({Row({{"no", "7"}})})));

    // The last argument decides what the number means: false sends 12 as gameid with functype 32,
    // true sends it as groupno with functype 31. The row's no, 7, is ignored and the result is 0.
    EXPECT_EQ(m.SetVerifyFlag("A'1", 12, 30, 1, "", false), 0);
    EXPECT_EQ(Last().interfaceName, "APP_Athlete_Set_Flags");
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"S1"}));
    EXPECT_EQ(DumpJsonText(Last().decoded),
              R"({"orgid":"O1","athleteid":"A'1","gameid":"12","finger":"","idcardno":"","functype":"32",)"
              R"("verifytype":"30","verifymode":"1","remark":"","functionpass":"FP9"})");
    EXPECT_EQ(m.FunctionPass, "FP9");
    EXPECT_EQ(m.SetVerifyFlag("A1", 2, 38, 9, "人脸识别", true), 0);
    EXPECT_EQ(KeysOf(Last().decoded).mid(2, 1), QStringList({"groupno"}));
    EXPECT_EQ(JsonText(Last().decoded["functype"]), "31");

    // Here the row's number is the result, and the text goes into finger, with remark left empty.
    EXPECT_EQ(m.SetBoneAgeVerifyFlag("A1", 2, "右手拇指"), 7);
    EXPECT_EQ(DumpJsonText(Last().decoded),
              R"({"orgid":"O1","athleteid":"A1","groupno":"2","verifytype":"38","finger":"右手拇指",)"
              R"("idcardno":"","functype":"30","remark":"","functionpass":"FP9"})");
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Result(Json::object({{"Ret", 0}})));
    EXPECT_EQ(m.SetBoneAgeVerifyFlag("A1", 2, ""), 0); // accepted without a number: the page treats it as failed

    standIn->On("APP_Athlete_Set_Flags", StandInReply::Code(-8, "不在检录时间"));
    EXPECT_EQ(m.SetVerifyFlag("A1", 12, 30, 1, "", true), -8);
    EXPECT_EQ(m.GetLastMessage(), "不在检录时间");
    // Three outcomes for the bone age flag: a positive number from the row, 0 when accepted
    // without one, and the service's negative code when refused. The refusal text waits in
    // GetLastMessage and no box opens.
    EXPECT_EQ(m.SetBoneAgeVerifyFlag("A1", 2, ""), -8);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(UploadTest, StaffGroupAndSportGroupCounts)
{
    TDM &m = *dm;
    m.UserID = "u1";
    m.StaffID = "s1";
    m.OrgID = "o1";
    standIn->On("APP_Staff_Get_GroupNo", StandInReply::Rows(Json::array({Row({{"groupno", "3"}})})));
    EXPECT_EQ(m.GetStaffGroupNo(), 3);
    EXPECT_EQ(Last().method, "GET");
    EXPECT_EQ(Last().suffixParts.mid(1), QStringList({"u1|s1", "o1", "s1"})); // anonymous: no user id in front
    standIn->On("APP_Staff_Get_GroupNo", StandInReply::Code(-1, "x"));
    // A refusal gives 0, the same as having no groups, so callers cannot tell the two apart by the
    // result.
    EXPECT_EQ(m.GetStaffGroupNo(), 0);

    standIn->OnSql("Info_Game_Sport_Groups", StandInReply::Rows(Json::array({Row({{"Counts", "4"}})})));
    // A sport id of blanks counts as none: the statement drops its SportID condition and counts
    // over the whole game.
    EXPECT_EQ(m.CountSportGroups("O2", 12, "  "), 4);
    EXPECT_EQ(SqlTexts().last(), ListsSql::CountSportGroupsSql("O2", 12, "  "));
    EXPECT_FALSE(SqlTexts().last().contains("SportID"));
    standIn->OnSql("Info_Game_Sport_Groups", StandInReply::Code(-1, "x"));
    EXPECT_EQ(m.CountSportGroups("O2", 12, "S1"), 0);
}

TEST_F(UploadTest, ScoreSums)
{
    TDM &m = *dm;
    standIn->On("APP_Get_SchoolScore", StandInReply::Result(Json::object({{"Ret", 0}})));
    standIn->On("IRS_Sum_Score_Sport", StandInReply::Result(Json::object({{"Ret", 0}})));
    EXPECT_EQ(m.SumSchoolScore("O2", "12"), 0);
    EXPECT_EQ(Last().method, "GET");
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"O2", "12", "S1|FP0"}));
    // An empty sport adds no part to the path, which then ends after the staff id and pass. The
    // raw target is examined because the bar may travel encoded or plain.
    EXPECT_EQ(m.SumSportScore("O2", "12", ""), 0);
    EXPECT_TRUE(Last().target.ends_with("/S1%7CFP0/") || Last().target.ends_with("/S1|FP0/"));
    EXPECT_EQ(m.SumSportScore("O2", "12", "S/1"), 0);
    // The slash inside the sport id must not split it into two parts.
    EXPECT_EQ(Last().suffixParts.mid(2), QStringList({"O2", "12", "S1|FP0", "S/1"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());

    standIn->On("IRS_Sum_Score_Sport", StandInReply::Code(-20, "成绩未确认"));
    EXPECT_EQ(m.SumSportScore("O2", "12", "S1"), -20);
    // Score refusals open a box, unlike the flags, which keep their text in GetLastMessage, and
    // the logo calls, which hand it to the caller.
    EXPECT_EQ(dialogs->messages, QStringList({"成绩未确认"}));
}
