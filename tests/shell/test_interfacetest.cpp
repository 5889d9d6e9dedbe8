// The interface-test page against the service stand-in: the parameter object from pairs or typed
// by hand, the signed post in both envelopes, and what the page shows of the exchange.
#include "Frame_ImageProcess.h"
#include "ShellFixture.h"
#include "test_personal_support.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class InterfaceTestPage : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        page = windows->FrmInterfaceTest.get();
        page->edtServerPort->setText(standIn->PortText());
        page->edtFunction_Name->setText(QStringLiteral(" APP_Test_Echo "));
    }

    void AddPair(const QString &key, const QString &value)
    {
        page->edtJsonTitle->setText(key);
        page->edtJsonValue->setText(value);
        page->btnAddPairClick();
    }

    // Types a first line into the memo as a user would: focus in, edit, focus out.
    void TypeIntoMemo(const QString &text)
    {
        page->memoParaEnter();
        page->memoPara->setPlainText(text);
        page->memoParaExit();
    }

    QStringList PhotoLines() const { return page->memoPhoto->toPlainText().split(u'\n'); }

    QColor MessageColour() const { return page->edtInterfaceMag->palette().color(QPalette::WindowText); }

    TFrmInterfaceTest *page = nullptr;
};

TEST_F(InterfaceTestPage, CreatedWithTheCentralHostAndActivatedOnItsOwnPanel)
{
    EXPECT_EQ(windows->FrmInterfaceTest->edtServerIP->text(), CentralHosts()[0]);
    page->plTest_Interface->hide();
    page->plTest_DLL->show();
    page->ActivateInterfaceTest();
    EXPECT_FALSE(page->plTest_Interface->isHidden());
    EXPECT_TRUE(page->plTest_DLL->isHidden());
    EXPECT_TRUE(page->plPhoto->isHidden());
}

TEST_F(InterfaceTestPage, PairsBuildTheObjectThatTheStandInReceives)
{
    dm->UserID = QStringLiteral("U9");
    dm->OrgID = QStringLiteral("O9");
    dm->LoginStaffID = QStringLiteral("S9");
    dm->FunctionPass = QStringLiteral("FP9");
    page->chkAutoUser->setChecked(true);
    page->btnNewInterfaceClick();
    EXPECT_EQ(page->memoPara->toPlainText(),
              QStringLiteral(R"({"userid":"U9","orgid":"O9","mstaffid":"S9","functionpass":"FP9"})"));

    // An empty key or value adds nothing; the others are trimmed text values.
    AddPair(QString(), QStringLiteral("x"));
    AddPair(QStringLiteral("k"), QString());
    AddPair(QStringLiteral(" 姓名 "), QStringLiteral(" 张三 "));
    EXPECT_TRUE(page->edtJsonTitle->text().isEmpty());
    EXPECT_EQ(KeysOf(*page->ParamObject), (QStringList{"userid", "orgid", "mstaffid", "functionpass", "姓名"}));

    standIn->On(QStringLiteral("APP_Test_Echo"), StandInReply::Rows(Json::array({{{"a", "1"}}})));
    for (bool aes : {false, true}) {
        SCOPED_TRACE(aes);
        page->chkAesEncode->setChecked(aes);
        page->edtUrlPara->setText(QStringLiteral("p1"));
        page->btnPostInterfaceClick();
        const RecordedRequest sent = standIn->LastRequest();
        EXPECT_EQ(sent.mode, aes ? 2 : 1);
        EXPECT_TRUE(sent.signatureOk);
        EXPECT_EQ(sent.decoded, *page->ParamObject);
        EXPECT_EQ(sent.suffixParts.last(), QStringLiteral("p1"));
        EXPECT_TRUE(sent.extra.isEmpty());
        // The page shows what went over the wire.
        const QStringList lines = PhotoLines();
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QString());
        EXPECT_EQ(lines[1], QStringLiteral("URL:") + QString::fromStdString(sent.url));
        EXPECT_EQ(lines[2], QStringLiteral("JSON密文:") + sent.payload);
        EXPECT_EQ(lines[3], QStringLiteral("签名:") + sent.signature);
        EXPECT_EQ(page->edtInterfaceRet->text(), QStringLiteral("0"));
        EXPECT_EQ(page->edtInterfaceMag->text(), QStringLiteral("成功"));
        EXPECT_EQ(MessageColour(), QColor(Qt::green));
        EXPECT_EQ(page->memoData->toPlainText(), QStringLiteral(R"([{"a":"1"}])"));
    }
    // The Base64 envelope carries the JSON text itself.
    page->chkAesEncode->setChecked(false);
    page->btnPostInterfaceClick();
    EXPECT_EQ(TInterfaceFunc::Base64Decode(standIn->LastRequest().payload), DumpJsonText(*page->ParamObject));
}

TEST_F(InterfaceTestPage, HandTypedObjectIsPostedAndANonObjectIsRefused)
{
    standIn->On(QStringLiteral("APP_Test_Echo"), StandInReply::Code(0, QStringLiteral("OK")));
    TypeIntoMemo(QStringLiteral("{\"gameid\":\"12\",\"n\":3}\nignored second line"));
    AddPair(QStringLiteral("sport"), QStringLiteral("游泳"));
    page->btnPostInterfaceClick();
    EXPECT_EQ(DumpJsonText(standIn->LastRequest().decoded), QStringLiteral(R"({"gameid":"12","n":3,"sport":"游泳"})"));

    // Not an object: a message, and a post sends nothing until the memo holds one again.
    for (const QString &typed : {QStringLiteral("[1,2]"), QStringLiteral("{\"a\":"), QStringLiteral("\"text\"")}) {
        SCOPED_TRACE(typed.toStdString());
        TypeIntoMemo(typed);
        EXPECT_FALSE(page->ParamObject.has_value());
        EXPECT_TRUE(page->edtInterfaceMag->text().contains(QStringLiteral("不是JSON对象")));
        EXPECT_EQ(MessageColour(), QColor(Qt::red));
        standIn->ClearRequests();
        page->btnPostInterfaceClick();
        EXPECT_EQ(standIn->RequestCount(), 0u);
    }
    // A pair then starts a new object.
    AddPair(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(page->memoPara->toPlainText(), QStringLiteral(R"({"k":"v"})"));
    page->btnPostInterfaceClick();
    EXPECT_EQ(DumpJsonText(standIn->LastRequest().decoded), QStringLiteral(R"({"k":"v"})"));
}

TEST_F(InterfaceTestPage, PictureTravelsAsTheThirdElementOnlyWithABody)
{
    standIn->On(QStringLiteral("APP_Test_Echo"), StandInReply::Code(0));
    AddPair(QStringLiteral("k"), QStringLiteral("v"));
    page->PictureSaved(QStringLiteral("QUJDRA=="));
    EXPECT_EQ(page->memoPhoto->toPlainText(), QStringLiteral("QUJDRA=="));
    page->btnPostInterfaceClick();
    EXPECT_EQ(standIn->LastRequest().extra, QStringLiteral("QUJDRA=="));
    EXPECT_TRUE(standIn->LastRequest().signatureOk);
    // The details replaced the picture: the next post goes without one.
    page->btnPostInterfaceClick();
    EXPECT_TRUE(standIn->LastRequest().extra.isEmpty());

    // An empty memo: no body and no picture, even when one is attached.
    page->memoPara->clear();
    page->PictureSaved(QStringLiteral("QUJDRA=="));
    page->btnPostInterfaceClick();
    EXPECT_EQ(standIn->LastRequest().mode, -1);
    EXPECT_EQ(standIn->LastRequest().method, "GET");
}

TEST_F(InterfaceTestPage, PictureFrameHandsTheCroppedPictureToTheMemo)
{
    const QString file = work.filePath(QStringLiteral("pic.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(file));
    page->LayoutForm->resize(1000, 760);
    page->LayoutForm->show();
    page->btnAddPicClick();
    EXPECT_FALSE(page->plPhoto->isHidden());
    ASSERT_TRUE(page->frrmImage1->ImportPicture(file));
    page->frrmImage1->btnSaveClick();
    EXPECT_TRUE(page->plPhoto->isHidden());
    const QString text = page->memoPhoto->toPlainText();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(text.toLatin1())).isNull());
    EXPECT_EQ(standIn->RequestCount(), 0u); // kept, not uploaded
}

TEST_F(InterfaceTestPage, ReplyPhotoIsShownAndFailuresShowTheirCode)
{
    standIn->On(QStringLiteral("APP_Test_Echo"),
                StandInReply::Rows(Json::array({{{"PHOTO", ToUtf8(PngBase64(QSize(8, 6), Qt::red))}, {"id", "1"}}})));
    AddPair(QStringLiteral("k"), QStringLiteral("v"));
    page->btnPostInterfaceClick();
    EXPECT_EQ(page->imgPhotoShow->pixmap().size(), QSize(8, 6));

    struct Case
    {
        StandInReply reply;
        QString ret;
        QString message;
    };
    // A call of unknown outcome names the interface called.
    const QString unreadable = [] {
        const WriteSubject about(QStringLiteral("接口APP_Test_Echo的调用"));
        return LostWriteMessage(AnswerByStatusText(200, false));
    }();
    const QList<Case> cases = {
        {StandInReply::Code(-3, QStringLiteral("签名错误")), "-3", "签名错误"},
        // Not the service's own answer: what became of the call (a write, to the client) is unknown.
        {StandInReply::Raw("not json"), "-1", unreadable},
        {StandInReply::Code(2, QStringLiteral("部分完成")), "2", "部分完成"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ret.toStdString());
        standIn->On(QStringLiteral("APP_Test_Echo"), c.reply);
        page->btnPostInterfaceClick();
        EXPECT_EQ(page->edtInterfaceRet->text(), c.ret);
        EXPECT_EQ(page->edtInterfaceMag->text(), c.message);
        EXPECT_EQ(MessageColour(), QColor(Qt::red));
        EXPECT_TRUE(page->memoData->toPlainText().isEmpty());
        EXPECT_TRUE(page->imgPhotoShow->pixmap().isNull());
        EXPECT_TRUE(PhotoLines().value(1).startsWith(QStringLiteral("URL:http://127.0.0.1:")));
        TInterfaceFunc::ForgetLostWrites();
    }
    // No server at all.
    page->edtServerPort->setText(QStringLiteral("1"));
    page->btnPostInterfaceClick();
    EXPECT_EQ(page->edtInterfaceRet->text(), QStringLiteral("-1"));
    EXPECT_FALSE(page->edtInterfaceMag->text().isEmpty());
}

// Whatever name is typed, the page's call takes its kind from the program's table: one the table
// does not know is a write, and a lost answer says it may have been done.
TEST_F(InterfaceTestPage, ATypedNameTakesItsKindFromTheProgramsTable)
{
    struct Case
    {
        const char *name;
        bool writes;
    };
    for (const Case &c :
         {Case{"APP_Test_Echo", true}, Case{"APP_Get_GameList", false}, Case{"APP_Game_Set_Logo", true}}) {
        SCOPED_TRACE(c.name);
        TInterfaceFunc::ForgetLostWrites();
        const QString name = QString::fromLatin1(c.name);
        page->edtFunction_Name->setText(name);
        standIn->On(name, StandInReply::Code(0));
        standIn->FailAt(name, 1, NetFault::LoseAnswer);
        AddPair(QStringLiteral("k"), QStringLiteral("v"));
        page->btnPostInterfaceClick();
        EXPECT_TRUE(page->TestClient->AnswerLost);
        EXPECT_EQ(page->TestClient->LastCallWrote, c.writes);
        EXPECT_EQ(page->edtInterfaceMag->text().contains(QStringLiteral("可能已经完成")), c.writes)
            << page->edtInterfaceMag->text().toStdString();
    }
    TInterfaceFunc::ForgetLostWrites();
}
