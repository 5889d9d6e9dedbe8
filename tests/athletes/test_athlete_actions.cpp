// The record's actions: request shapes as plain functions, and the page against the service
// stand-in with a recording fingerprint module behind a recording host, offscreen.
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "QuietFormHost.h"
#include "ShownPage.h"
#include "UForm_Athlete.h"
#include "actions/AthleteActionRequests.h"
#include "actions/AthleteApprovals.h"
#include "actions/AthleteCoaches.h"
#include "actions/AthleteFingerprints.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "photo/BigImage.h"
#include "requests/AthleteRequestPages.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>

// ==== request shapes ===============================================================================

TEST(AthleteActionRequests, BodiesKeepTheirKeysInOrder)
{
    // KeysOf gives the keys in the order of the body, so a builder that adds a member in another
    // place fails here even when the values are right. The finger deletion shares the functitle
    // photodelete with the picture deletion; it differs by the finger member and by the fixed
    // phototype 98.
    const Json del = FingerDeleteRequest("O", "U", "S", "A", "P", QStringLiteral("右手食指"));
    EXPECT_EQ(KeysOf(del), (QStringList{"orgid", "userid", "mstaffid", "athleteid", "functionpass", "phototype",
                                        "finger", "functitle"}));
    EXPECT_EQ(Text(del["phototype"]), "98");
    EXPECT_EQ(Text(del["functitle"]), "photodelete");
    EXPECT_EQ(KeysOf(SchoolDecisionRequest("O", "A", "3", 17, "P")),
              (QStringList{"orgid", "athleteid", "functype", "requestid", "remark", "functionpass"}));
}

TEST(AthleteActionRequests, CoachDateStatementIsExactAndQuoted)
{
    // The first argument picks the column: false writes StartDate, true writes EndDate. The two
    // blanks before "where" belong to the expected text, because the whole statement is compared.
    EXPECT_EQ(CoachDateSql(false, QStringLiteral("2021-03-01"), 57),
              QStringLiteral("update Info_Athlete_Staff set StartDate='2021-03-01'  where ID=57"));
    // An empty date clears the column with '' instead of dropping the assignment.
    EXPECT_EQ(CoachDateSql(true, QString(), 3), QStringLiteral("update Info_Athlete_Staff set EndDate=''  where ID=3"));
    // A quote inside the value is doubled, so x' or '1'='1 becomes x'' or ''1''=''1 and the whole
    // stays one SQL literal. Without the doubling the literal would end after the x and the rest
    // would be read as a condition.
    EXPECT_EQ(CoachDateSql(true, QStringLiteral("x' or '1'='1"), 3),
              QStringLiteral("update Info_Athlete_Staff set EndDate='x'' or ''1''=''1'  where ID=3"));
}

TEST(AthleteActionRequests, ApprovalMembers)
{
    // One row per action. The remark flag says whether the request body carries that key, and
    // status is the state a list item gets when the action succeeds.
    struct Case
    {
        ApprovalAction action;
        const char *interfaceName;
        const char *funcType;
        bool remark;
        int status;
        const char *prefix;
    };
    // Approve, Reject and TakeBack share an interface and are told apart by functype alone, as are
    // Declare and Withdraw. The three request actions carry -1 where the others have a new status;
    // PrintSelectionMarksAndRequestDecisions shows that such a decision leaves the item's text
    // alone.
    const Case cases[] = {
        {ApprovalAction::Approve, "APP_Athlete_Approve_Func", "1", true, 4, "审核通过未成功！因为：\r\r"},
        {ApprovalAction::Reject, "APP_Athlete_Approve_Func", "2", true, 3, "审核不通过未成功！因为：\r\r"},
        {ApprovalAction::TakeBack, "APP_Athlete_Approve_Func", "9", true, 2, "取消审核失败！因为：\r\r"},
        {ApprovalAction::Declare, "APP_Athlete_Declare_Func", "1", false, 2, "申报失败！因为：\r\r"},
        {ApprovalAction::Withdraw, "APP_Athlete_Declare_Func", "9", false, 0, "申报失败！因为：\r\r"},
        {ApprovalAction::RequestApprove, "APP_ Athlete_Request_Approve", "1", true, -1, "审核通过未成功！因为：\r\r"},
        {ApprovalAction::RequestReject, "APP_ Athlete_Request_Approve", "2", true, -1, "审核否决未成功！因为：\r\r"},
        {ApprovalAction::RequestCancel, "APP_ Athlete_Request_Approve", "9", true, -1, "审核取消未成功！因为：\r\r"},
    };
    for (const Case &c : cases) {
        const ApprovalMember m = ApprovalMemberOf(c.action);
        // The trace names interface and functype, which together identify the failing row.
        SCOPED_TRACE(c.interfaceName + std::string(" ") + c.funcType);
        EXPECT_EQ(m.interfaceName, QString::fromUtf8(c.interfaceName));
        EXPECT_EQ(m.newStatus, c.status);
        EXPECT_EQ(m.failurePrefix, QString::fromUtf8(c.prefix));
        // Just the shared closing warning is compared here; how a rejection's question begins is
        // checked in the batch test.
        EXPECT_TRUE(m.confirmation.endsWith(QStringLiteral("\r\r批量操作具有风险，请谨慎操作！\r\r是否继续操作？")));
        const Json body = ApprovalRequest(m, "O", "A", "R", "P");
        EXPECT_EQ(Text(body["functype"]), c.funcType);
        // Declare and Withdraw must leave the remark key out altogether, which an empty remark
        // would not satisfy. Where it is present it stands between functype and functionpass.
        const QStringList keys = c.remark ? QStringList{"orgid", "athleteid", "functype", "remark", "functionpass"}
                                          : QStringList{"orgid", "athleteid", "functype", "functionpass"};
        EXPECT_EQ(KeysOf(body), keys);
    }
}

// ==== the page ======================================================================================

namespace {

// What the recording fingerprint module was asked, and the callbacks it holds.
struct FingerLog
{
    // Entries are kept in the order of the calls, so a test can compare the whole sequence with
    // one list. The callbacks stay null until a start hands them over; a test has to start a take
    // or a match before it calls one.
    QStringList calls;
    ModuleWorkEndCallback workEnd = nullptr;
    ModuleMatchCallback matchOK = nullptr, matchFail = nullptr;
};
// The module's entry points are plain C functions without a context argument, so they reach the
// running test's log through this pointer. SetUp points it at the fixture's log and TearDown sets
// it back to null; the Rec functions may be called only in between.
FingerLog *fingerLog = nullptr;

QString T(U16 text)
{
    // A null text is logged as an empty string. The characters are copied, so an entry stays valid
    // after the caller's buffer is gone.
    return text ? QString::fromUtf16(text) : QString();
}

// Undefined again after the extern block, so the macro does not reach the tests below.
#define VSC_LOG(line) fingerLog->calls << (line)
extern "C" {
void RecShowForm()
{
    VSC_LOG(QStringLiteral("ShowForm"));
}
void RecSetUserID(U16 user)
{
    VSC_LOG(QStringLiteral("SetUserID(%1)").arg(T(user)));
}
void RecSetAfterWorkEnd(ModuleWorkEndCallback cb)
{
    VSC_LOG(QStringLiteral("SetAfterWorkEnd"));
    // The callback is kept and not called, which leaves the moment of the module's report to the
    // test. The two match callbacks are held in the same way.
    fingerLog->workEnd = cb;
}
void RecSetAfterMatchOK(ModuleMatchCallback cb)
{
    VSC_LOG(QStringLiteral("SetAfterMatchOK"));
    fingerLog->matchOK = cb;
}
void RecSetAfterMatchFail(ModuleMatchCallback cb)
{
    VSC_LOG(QStringLiteral("SetAfterMatchFail"));
    fingerLog->matchFail = cb;
}
void RecSetFingerType(int32_t kind)
{
    VSC_LOG(QStringLiteral("SetFingerType(%1)").arg(kind));
}
void RecSetAthlete(U16 a, U16 b, U16 c, U16 d)
{
    // One arg call puts in the four texts together, so a percent sign inside a name is not taken
    // for a placeholder.
    VSC_LOG(QStringLiteral("SetAthlete(%1,%2,%3,%4)").arg(T(a), T(b), T(c), T(d)));
}
void RecStartTake(U16 a, U16 b, int32_t n)
{
    VSC_LOG(QStringLiteral("StartTake(%1,%2,%3)").arg(T(a), T(b)).arg(n));
}
void RecStartMatch(U16 a, U16 b)
{
    VSC_LOG(QStringLiteral("StartMatch(%1,%2)").arg(T(a), T(b)));
}
void RecStartTakeByImage(U16 a, U16 b, U16 f, U16 p)
{
    // The fourth text becomes an entry of its own. A test can then compare the first three as one
    // line and decode the long Base64 picture separately.
    VSC_LOG(QStringLiteral("StartTakeByImage(%1,%2,%3)").arg(T(a), T(b), T(f)));
    fingerLog->calls << T(p);
}
}
#undef VSC_LOG

// Plays the host that owns the fingerprint module: the form asks it for the module, has it loaded
// when there is none, and then calls the Rec functions bound here. A test can forbid the load
// through loadable, count attempts through loads, and set single entries of finger to null.
class RecordingHost final : public QuietFormHost
{
public:
    bool loadable = true;
    int loads = 0;
    FingerModuleApi finger;

    // Handle alone decides whether the module counts as loaded. It is null before the first load
    // and after a refused one, and the form then gets a null pointer.
    FingerModuleApi *FingerModule() override { return finger.Handle ? &finger : nullptr; }
    void LoadFingerModule() override
    {
        // Counted before the refusal, so a failed attempt shows in loads as well.
        ++loads;
        if (!loadable)
            return;
        // An empty QLibrary has no file name and loads nothing; it just makes Handle non-null. The
        // entries below are bound to the recording functions instead of being resolved from a
        // library.
        finger.Handle = std::make_unique<QLibrary>();
        finger.ShowForm = &RecShowForm;
        finger.SetUserID = &RecSetUserID;
        finger.SetAfterWorkEnd = &RecSetAfterWorkEnd;
        finger.SetAfterMatchOK = &RecSetAfterMatchOK;
        finger.SetAfterMatchFail = &RecSetAfterMatchFail;
        finger.SetFingerType = &RecSetFingerType;
        finger.SetAthlete = &RecSetAthlete;
        finger.StartTake = &RecStartTake;
        finger.StartMatch = &RecStartMatch;
        finger.StartTakeByImage = &RecStartTakeByImage;
    }
};

QImage SamplePicture()
{
    // RGB32 is also the format the picture is converted back to after its trip through PNG, which
    // loses nothing, so the two images can be compared for equality.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(5, 5, 10, 10, Qt::darkBlue);
    return picture;
}

QString PngBase64(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // toBase64 gives one unbroken line. A test that needs the broken form cuts it up itself.
    return QString::fromLatin1(png.toBase64());
}

QListWidgetItem *AddAthleteItem(QListWidget *list, const char *id, const char *name, bool checkable)
{
    // Passing the list to the constructor appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(QString::fromUtf8(name), list);
    // The items start alike, with athlete type 11, enrolment type 0 and status 0, so a later
    // status 4 or 3 in a test comes from the action under test.
    SetItemJson(
        item, Json{{"athleteid", id}, {"name", name}, {"athletetype", "11"}, {"enrolltype", "0"}, {"statusint", "0"}});
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so Unchecked is set
        // explicitly and not left out.
        item->setCheckState(Qt::Unchecked);
    }
    return item;
}

} // namespace

class AthleteActionsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        ServeFunctionPass(QStringLiteral("FP1"));
        // The default reply is good for a record load and counts as success for a deletion, as
        // both go to this interface. A test that sets its own reply for it changes both.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                    StandInReply::Rows(Json::array({Json{{"athleteid", "A1"}, {"name", "张三"}}})));
        log = FingerLog();
        // Set before the form exists, so the log is in place before a handler can reach the
        // module.
        fingerLog = &log;
        host = std::make_unique<RecordingHost>();
        form = std::make_unique<TFrmAthlete>();
        form->UserType = 22;
        Show(QStringLiteral("A1"), QStringLiteral("张三"));
    }

    void TearDown() override
    {
        // The form goes first and the host after it, the reverse of SetUp. The log pointer is
        // cleared when neither is left to use it.
        form.reset();
        host.reset();
        fingerLog = nullptr;
        DataModuleTest::TearDown();
    }

    void Show(const QString &id, const QString &name)
    {
        // Sets the two fields and loads nothing, so Reloads stays empty until an action asks for
        // the record. Tests call it again before the next action when the one before has reloaded
        // the record.
        form->CurrentAthleteID = id;
        form->CurrentAthleteName = name;
    }

    // Record loads of the shown athlete (Interface_Athlete_Info_Function, functype 1).
    QStringList Reloads() const
    {
        QStringList ids;
        // Deletions go to the same interface without a functype member, so the lookup needs value
        // with a default; indexing a const object by a missing key is not allowed.
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (Text(r.decoded.value("functype", Json())) == "1")
                ids << Text(r.decoded["athleteid"]);
        return ids;
    }

    std::vector<RecordedRequest> Deletes() const
    {
        // Holds picture and finger deletions alike, since both carry the functitle photodelete;
        // phototype tells them apart. The requests are copied out, so the result stays valid while
        // more are sent.
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (Text(r.decoded.value("functitle", Json())) == "photodelete")
                out.push_back(r);
        return out;
    }

    FingerLog log;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<TFrmAthlete> form;
};

// ---- fingerprints ----------------------------------------------------------------------------------

TEST_F(AthleteActionsTest, EachFingerStartPreparesTheModuleInOrder)
{
    const QStringList prepared{"ShowForm",
                               "SetUserID(U1)",
                               "SetAfterWorkEnd",
                               "SetAfterMatchOK",
                               "SetAfterMatchFail",
                               "SetFingerType(1)",
                               "SetAthlete(A1,张三,S1|FP0,O1)"};
    // The first button's take has the number 0 and the second's has 1. One runs through its
    // handler and the other through a real click, which also covers the button's connection.
    form->Fingerprints()->btnFinger1Click();
    EXPECT_EQ(host->loads, 1);
    EXPECT_EQ(log.calls, prepared + QStringList{"StartTake(A1,张三,0)"});
    log.calls.clear();
    form->btnFinger2->click();
    EXPECT_EQ(host->loads, 1) << "a loaded module is not loaded again";
    EXPECT_EQ(log.calls, prepared + QStringList{"StartTake(A1,张三,1)"});
    log.calls.clear();
    form->Fingerprints()->btnMatchFingerClick();
    // A match is prepared like a take, but StartMatch gets no finger number.
    EXPECT_EQ(log.calls, prepared + QStringList{"StartMatch(A1,张三)"});

    // Unbound entries are skipped without a word.
    host->finger.ShowForm = nullptr;
    host->finger.SetAthlete = nullptr;
    log.calls.clear();
    form->Fingerprints()->btnFinger1Click();
    // Two of the seven preparing calls are gone, which leaves five and then the start itself. The
    // missing entries neither stop the sequence nor raise a message.
    EXPECT_EQ(log.calls, (QStringList{"SetUserID(U1)", "SetAfterWorkEnd", "SetAfterMatchOK", "SetAfterMatchFail",
                                      "SetFingerType(1)", "StartTake(A1,张三,0)"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(AthleteActionsTest, FingerStartsRefuseWithoutAthleteOrModule)
{
    Show(QString(), QString());
    form->Fingerprints()->btnFinger1Click();
    form->Fingerprints()->btnMatchFingerClick();
    form->Fingerprints()->btnSetNoFingerClick();
    // Three handlers ran and one message is expected, so two of them return without a word when no
    // athlete is shown. The load count of 0 shows that the athlete is checked before the module is
    // loaded.
    EXPECT_EQ(dialogs->messages, QStringList{"请选择运动员"});
    EXPECT_EQ(host->loads, 0);

    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    // The load attempt now returns with Handle still null, which is how the form learns that there
    // is no module.
    host->loadable = false;
    dialogs->messages.clear();
    form->Fingerprints()->btnMatchFingerClick();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << "the match start ends silently";
    form->Fingerprints()->btnFinger2Click();
    // A take reports the missing module where the match before it stayed quiet, and neither
    // reaches an entry of the module.
    EXPECT_EQ(dialogs->messages, QStringList{"指纹模块未正常启动！"});
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(AthleteActionsTest, CallbacksReloadAndDeleteTheTakenFingerOnce)
{
    form->Fingerprints()->btnFinger1Click();
    // The start above registered the callbacks with the recording module. Without this check a
    // missing registration would crash the test at the calls below.
    ASSERT_TRUE(log.workEnd && log.matchFail);
    log.workEnd(3);
    EXPECT_TRUE(Reloads().isEmpty()) << "callbacks act after the module's handler returned";
    // The callback has just queued its work; waiting runs the event loop, which carries it out.
    QTest::qWait(10);
    EXPECT_EQ(Reloads(), QStringList{"A1"});

    // The record panel moved on; the callback names the athlete and finger taken.
    Show(QStringLiteral("A2"), QStringLiteral("李四"));
    log.matchFail(1, u"A1", u"右手食指");
    log.matchFail(1, u"A1", u"右手食指");
    QTest::qWait(10);
    // Both failures were reported before the event loop ran again, so the page must remember that
    // the take has had its deletion. Otherwise the second report would send another one.
    const auto deletes = Deletes();
    ASSERT_EQ(deletes.size(), 1u) << "one delete per take";
    EXPECT_EQ(deletes[0].mode, 2);
    EXPECT_TRUE(deletes[0].signatureOk);
    EXPECT_EQ(KeysOf(deletes[0].decoded), (QStringList{"orgid", "userid", "mstaffid", "athleteid", "functionpass",
                                                       "phototype", "finger", "functitle"}));
    EXPECT_EQ(Text(deletes[0].decoded["finger"]), "右手食指");
    // The page shows A2 by now, yet deletion and reload both name A1. The ids have to come from
    // the callback or the take, not from the current record.
    EXPECT_EQ(Text(deletes[0].decoded["athleteid"]), "A1");
    EXPECT_EQ(Reloads(), (QStringList{"A1", "A1"}));
    EXPECT_EQ(dialogs->messages, QStringList{"指纹比对失败！\n\n已自动删除录入的指纹！\n\n请重新录入！"});

    // After a match start the failure callback is the one that does nothing.
    form->Fingerprints()->btnMatchFingerClick();
    log.matchFail(1, u"A2", u"右手食指");
    // A take of another athlete does not delete a finger of this one.
    form->Fingerprints()->btnFinger2Click();
    log.matchFail(1, u"A9", u"右手中指");
    // One wait serves both reports above. Deletes counts from the start of the test, so the
    // expected 1 is the deletion made earlier and neither report added to it.
    QTest::qWait(10);
    EXPECT_EQ(Deletes().size(), 1u);
}

// A passed match of the record's own athlete stays readable in a message until it is closed; a
// take's check of its new finger, or a callback for another athlete, shows nothing.
TEST_F(AthleteActionsTest, APassedMatchSaysSoUntilClosed)
{
    // The rows vary the kind of start and the athlete named by the callback; a message needs a
    // match and the record's own A1 together.
    const struct
    {
        bool match;
        const char16_t *athlete;
        QStringList shown;
    } cases[] = {
        {true, u"A1", {"指纹通过\n\n右手食指"}},
        {true, u"A9", {}},
        {false, u"A1", {}},
    };
    for (const auto &c : cases) {
        dialogs->messages.clear();
        // Both kinds of start register a success callback, so the last start decides what a later
        // matchOK means. That is why every row begins with its own start.
        if (c.match)
            form->Fingerprints()->btnMatchFingerClick();
        else
            form->Fingerprints()->btnFinger1Click();
        ASSERT_TRUE(log.matchOK);
        log.matchOK(1, c.athlete, u"右手食指");
        QTest::qWait(10);
        EXPECT_EQ(dialogs->messages, c.shown) << c.match << QString::fromUtf16(c.athlete).toStdString();
    }
}

TEST_F(AthleteActionsTest, AFailedDeleteShowsTheServiceMessage)
{
    // Replaces the reply from SetUp for loads as well. Reloads looks at requests and not at their
    // outcome, so its being empty below means that no load was even tried after the refused
    // deletion.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Code(-1, QStringLiteral("删除失败了")));
    form->Fingerprints()->btnFinger1Click();
    log.matchFail(1, u"A1", u"右手食指");
    QTest::qWait(10);
    EXPECT_EQ(Deletes().size(), 1u);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains(QStringLiteral("删除失败了")));
    EXPECT_TRUE(Reloads().isEmpty());
}

TEST_F(AthleteActionsTest, AChosenFingerShowsItsStoredPicture)
{
    // The second name contains a slash, which would split the request path in two if it were not
    // encoded.
    form->cmbFingers->addItems({QStringLiteral("右手食指"), QStringLiteral("右/手")});
    const QString base64 = PngBase64(SamplePicture());
    // MIME Base64 arrives broken into lines.
    QString wrapped;
    // Lines of 76 characters, each ended by CR and LF. The page has to decode the text in spite of
    // the line ends, or the 40 by 30 picture would not appear.
    for (int i = 0; i < base64.size(); i += 76)
        wrapped += base64.mid(i, 76) + QStringLiteral("\r\n");
    standIn->On(QStringLiteral("APP_Get_Athlete_FingerPic"),
                StandInReply::Rows(Json::array({{{"photo", ToUtf8(wrapped)}}})));
    // Enabled first, so that finding it disabled afterwards shows an effect of the finger picture.
    form->btnPhotoTake->setEnabled(true);
    form->cmbFingers->setCurrentIndex(1);
    form->Fingerprints()->cmbFingersChange();
    const auto sent = RequestsOf(QStringLiteral("APP_Get_Athlete_FingerPic"));
    // The index was changed and the handler called, yet there is one request: changing the index
    // in code does not look a picture up by itself.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(sent[0].suffixParts.size() - 3), (QStringList{"O1", "A1", "右/手"}))
        << "the finger name is one path segment";
    EXPECT_EQ(form->imgPhoto->pixmap().size(), QSize(40, 30));
    // Kind 2 stands for a stored finger picture, 1 for the picture of a title and 0 for none, as
    // the other tests in this section use them.
    EXPECT_EQ(form->ShownImageKind, 2);
    EXPECT_FALSE(form->btnPhotoTake->isEnabled());

    // An empty stored picture leaves the picture empty, without a message.
    standIn->On(QStringLiteral("APP_Get_Athlete_FingerPic"), StandInReply::Rows(Json::array({{{"photo", ""}}})));
    // The chosen finger is unchanged, so calling the handler again repeats the look-up with the
    // new reply.
    form->Fingerprints()->cmbFingersChange();
    EXPECT_TRUE(form->imgPhoto->pixmap().isNull());
    EXPECT_TRUE(dialogs->messages.isEmpty());
    standIn->On(QStringLiteral("APP_Get_Athlete_FingerPic"), StandInReply::Code(-1, QStringLiteral("没有图片")));
    form->Fingerprints()->cmbFingersChange();
    // Unlike an empty picture, a refusal by the service is reported.
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains(QStringLiteral("没有图片")));
}

TEST_F(AthleteActionsTest, ATakeFromThePictureSendsTheShownPictureAsPng)
{
    // Nothing shown and not a finger picture: nothing happens.
    form->Fingerprints()->mFingerTypeClick();
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // A picture is there now but no finger is chosen, so the page asks for the finger instead of
    // staying quiet.
    form->imgPhoto->setPixmap(QPixmap::fromImage(SamplePicture()));
    form->Fingerprints()->mFingerTypeClick();
    EXPECT_EQ(dialogs->messages, QStringList{"请选择图片类别！"});
    form->cmbFingers->addItem(QStringLiteral("左手拇指"));
    form->cmbFingers->setCurrentIndex(0);
    form->mFingerType->trigger();
    // Seven preparing calls, then the start at index 7 and the picture at index 8, because
    // RecStartTakeByImage writes two entries.
    ASSERT_EQ(log.calls.size(), 9);
    EXPECT_EQ(log.calls[7], QStringLiteral("StartTakeByImage(A1,张三,左手拇指)"));
    const QString sent = log.calls[8];
    EXPECT_FALSE(sent.contains(QLatin1Char('\n')));
    // Two images are equal only if their formats match, and the PNG reader may choose another one,
    // so the decoded picture is converted to RGB32 first.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(sent.toLatin1()), "PNG").convertToFormat(QImage::Format_RGB32),
              SamplePicture());

    // A finger whose stored picture was empty gives nothing to convert.
    form->imgPhoto->clear();
    // With kind 2 the missing picture belongs to a finger and is worth a message. The first call
    // of this test had no picture either, but no finger kind, and said nothing.
    form->ShownImageKind = 2;
    log.calls.clear();
    dialogs->messages.clear();
    form->Fingerprints()->mFingerTypeClick();
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(dialogs->messages, QStringList{"该指纹没有图片，无法转换指纹模版！"});
}

TEST_F(AthleteActionsTest, TheNoFingerMarkAsksThenSendsFlagFive)
{
    // Answers are used up in order, one per question: 7 is No and 6 is Yes. The first click below
    // is declined and sends nothing, the second goes through.
    dialogs->answers = {7, 6};
    form->Fingerprints()->btnSetNoFingerClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty());
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(0));
    form->Fingerprints()->btnSetNoFingerClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].decoded["functype"]), "5");
    // The mark is carried by functype 5 alone, so flagvalue stays empty.
    EXPECT_EQ(Text(sent[0].decoded["flagvalue"]), "");
    EXPECT_EQ(Text(sent[0].decoded["functionpass"]), "FP1");
    EXPECT_EQ(sent[0].suffixParts.last(), QStringLiteral("S1"));
    EXPECT_EQ(Reloads(), QStringList{"A1"});
}

// ---- coaches ---------------------------------------------------------------------------------------

TEST_F(AthleteActionsTest, ACoachChangeAsksAndSendsTheCoachAsFlagSix)
{
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(0));
    // The ids run parallel to the entries of the coach box: entry 0 is C1 and entry 1 is C2. The
    // request takes the id at the chosen index, so both lists must keep the same order.
    form->CoachStaffIDs = {QStringLiteral("C1"), QStringLiteral("C2")};
    form->cmbAthlete_Coach->addItems({QStringLiteral("王教练"), QStringLiteral("李教练")});
    form->cmbAthlete_Coach->setCurrentIndex(0); // the record's coach, as the load chose it
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty()) << "a load sends nothing";

    struct Case
    {
        int userType;
        QList<int> answers;
        int questions;
        bool sent;
    };
    // User type 22 is asked twice and both answers must be Yes; a No to the first question ends it
    // there, hence one question in the second row. User type 30 is asked once.
    const Case cases[] = {{22, {6, 7}, 2, false}, {22, {7}, 1, false}, {30, {6}, 1, true}, {22, {6, 6}, 2, true}};
    // RequestsOf returns what was sent since the test began, so the expectation is a running total
    // and not a count per row.
    size_t expectedSent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userType);
        form->UserType = c.userType;
        // Picks the other of the two entries. From C1 the first two rows choose entry 1 and fall
        // back to 0; the third chooses 1 and keeps it; the fourth chooses 0 and keeps it.
        form->cmbAthlete_Coach->setCurrentIndex(form->cmbAthlete_Coach->currentIndex() == 0 ? 1 : 0);
        const int chosen = form->cmbAthlete_Coach->currentIndex();
        dialogs->questions.clear();
        dialogs->answers = c.answers;
        form->Coaches()->cmbAthlete_CoachChange();
        EXPECT_EQ(dialogs->questions.size(), c.questions);
        const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
        expectedSent += c.sent ? 1 : 0;
        ASSERT_EQ(sent.size(), expectedSent);
        if (c.sent) {
            EXPECT_EQ(Text(sent.back().decoded["dutyflag"]), "0");
            EXPECT_EQ(Text(sent.back().decoded["flagvalue"]), chosen == 0 ? "C1" : "C2");
            EXPECT_EQ(form->cmbAthlete_Coach->currentIndex(), chosen);
        } else {
            EXPECT_NE(form->cmbAthlete_Coach->currentIndex(), chosen) << "the stored coach is shown again";
        }
    }
    // A refused change also puts the stored coach back.
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(-1, QStringLiteral("不允许")));
    const int stored = form->cmbAthlete_Coach->currentIndex();
    // With two entries, 1 minus the stored index is the other coach. Both questions are answered
    // with Yes here, so it is the service that refuses and not the user.
    form->cmbAthlete_Coach->setCurrentIndex(1 - stored);
    dialogs->answers = {6, 6};
    form->Coaches()->cmbAthlete_CoachChange();
    EXPECT_EQ(form->cmbAthlete_Coach->currentIndex(), stored);
    EXPECT_TRUE(dialogs->messages.last().contains(QStringLiteral("不允许")));
}

TEST_F(AthleteActionsTest, TheSchoolCoachMenuSendsItsDutyFlags)
{
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(0));
    form->CoachStaffIDs = {QStringLiteral("C1"), QStringLiteral("C2")};
    form->cmbAthlete_Coach2->addItems({QStringLiteral("王教练"), QStringLiteral("李教练")});
    // Entry 1 belongs to C2, which is the flagvalue expected from each menu item below.
    form->cmbAthlete_Coach2->setCurrentIndex(1);
    form->Coaches()->cmbAthlete_Coach2Change();
    EXPECT_TRUE(form->btnCoachFUnc->isEnabled());
    // The handler returns the menu it opened, so the test can tell which one it was and close it
    // again.
    EXPECT_EQ(form->Coaches()->btnCoachFUncClick(), form->pmCoachFunc);
    form->pmCoachFunc->hide();
    // The duty flag is what separates the three items: 0 for the main coach, 2 for a secondary one
    // and -1 to end the relation. The request is otherwise the same flag call.
    const std::pair<QAction *, const char *> items[] = {
        {form->mCoach_Main, "0"}, {form->mCoach_Secondary, "2"}, {form->mCoach_Cancel, "-1"}};
    for (const auto &[item, duty] : items) {
        dialogs->answers = {6};
        Show(QStringLiteral("A1"), QStringLiteral("张三")); // each action reloads the record
        // An action leaves the button disabled, so it is enabled again for the next one. The check
        // at the end of the loop then sees the action's own effect.
        form->btnCoachFUnc->setEnabled(true);
        item->trigger();
        const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(Text(sent.back().decoded["dutyflag"]), duty);
        EXPECT_EQ(Text(sent.back().decoded["flagvalue"]), "C2");
        EXPECT_FALSE(form->btnCoachFUnc->isEnabled());
    }
    EXPECT_EQ(Reloads().size(), 3);
    EXPECT_EQ(dialogs->questions.size(), 3) << "one question each";
}

TEST_F(AthleteActionsTest, TheCoachFilterFollowsTheSportForSchoolUsers)
{
    standIn->On(QStringLiteral("APP_School_Get_CoachList"),
                StandInReply::Rows(Json::array({{{"name", "王教练"}}, {{"name", "李教练"}}})));
    dm->SchoolID = QStringLiteral("SC1");
    // The second sport contains a slash, to show that it travels as one segment of the path.
    form->AthleteList()->cmbSport->addItems({QStringLiteral("游泳"), QStringLiteral("田/径")});
    form->AthleteList()->cmbCoach->show();
    // Sets two indexes one after the other, so that the box really changes at least once wherever
    // it stood. An index that is already current raises no change and thus no request.
    const auto choose = [this](int first, int second) {
        form->AthleteList()->cmbSport->setCurrentIndex(first);
        form->AthleteList()->cmbSport->setCurrentIndex(second);
    };
    // A bureau user with no school picked on the games page: no filter.
    form->OpenAthleteFormWithRights(22, dm->StaffID, 12, 0, QString(), false, false, false);
    choose(0, 1);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_CoachList")).empty());
    // The school's manager from the main menu: the login's school.
    form->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    choose(0, 1);
    auto sent = RequestsOf(QStringLiteral("APP_School_Get_CoachList"));
    // The box stood at 1, so choose(0, 1) changed it twice and asked for two lists. The last
    // choose(1, 0) finds it at 1 already and adds one request, which makes three.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].suffix.endsWith(QStringLiteral("O1/SC1/-1/田/径//"))) << sent[1].suffix.toStdString();
    // The suffix shows the slash of the sport like a separator; the parts show that 田/径 is a
    // single segment. Two empty segments close the path and must not be dropped.
    EXPECT_EQ(sent[1].suffixParts.mid(sent[1].suffixParts.size() - 5), (QStringList{"SC1", "-1", "田/径", "", ""}));
    EXPECT_EQ(form->AthleteList()->cmbCoach->count(), 2);
    // The names are filled in without choosing one, so the refill sets no coach filter.
    EXPECT_EQ(form->AthleteList()->cmbCoach->currentIndex(), -1);
    // The bureau user with a school picked on the games page: that school.
    form->OpenAthleteFormWithRights(22, dm->StaffID, 12, 0, QString(), false, false, false);
    form->SetQuerySchool(QStringLiteral("SC/2"), QStringLiteral("二中"));
    choose(1, 0);
    sent = RequestsOf(QStringLiteral("APP_School_Get_CoachList"));
    // A school picked on the page replaces the login's SC1. Its id has a slash as well and has to
    // stay one segment.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].suffixParts.mid(sent[2].suffixParts.size() - 5), (QStringList{"SC/2", "-1", "游泳", "", ""}));
}

TEST_F(AthleteActionsTest, AHistoryRowFillsTheDateEditorsAndOneEntryWritesOnce)
{
    // SQL replies are matched by a piece of the statement, here the table's name.
    standIn->OnSql(QStringLiteral("Info_Athlete_Staff"), StandInReply::Code(0));
    auto *row = new QListWidgetItem(QStringLiteral("王教练\t主教练\t【在教】"), form->ListCoachHistory);
    SetItemJson(row, Json{{"staffid", "C1"},
                          {"ismain", "1"},
                          {"isduty", "1"},
                          {"id", "57"},
                          {"startdate", "2020-09-01"},
                          {"enddate", ""}});
    form->ListCoachHistory->setCurrentItem(row);
    // Fills both editors from the row's data. The row is in duty, so the end editor is switched
    // off.
    form->Coaches()->ListCoachHistoryItemClick(row);
    EXPECT_FALSE(form->plCoachTime->isHidden());
    EXPECT_EQ(form->Coaches()->edtCoachStart->date(), QDate(2020, 9, 1));
    EXPECT_FALSE(form->Coaches()->edtCoachEnd->isEnabled()) << "a relation in duty has no end";
    EXPECT_EQ(standIn->RequestCount(), 0u) << "filling the editors writes nothing";

    form->Coaches()->edtCoachStart->setDate(QDate(2021, 3, 2));
    EXPECT_EQ(standIn->RequestCount(), 0u) << "not entered by the user";
    // Entering the editor is what permits a write, and one write per entry. The change to 03-01
    // uses it up, so the following change to 03-05 sends nothing and the row keeps 03-01.
    form->Coaches()->edtCoachStartEnter();
    form->Coaches()->edtCoachStart->setDate(QDate(2021, 3, 1));
    form->Coaches()->edtCoachStart->setDate(QDate(2021, 3, 5));
    const auto sql = RequestsOf(QStringLiteral("APP_Open_Sql"));
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_EQ(sql[0].sql, QStringLiteral("update Info_Athlete_Staff set StartDate='2021-03-01'  where ID=57"));
    EXPECT_EQ(ItemValue(row, QStringLiteral("startdate")), QStringLiteral("2021-03-01"));
    // After a successful write the row's second line is built anew from its data, with the end
    // date left empty.
    EXPECT_EQ(row->data(ListDetailRole).toString(), QStringLiteral("起始时间:2021-03-01\t截止时间:"));

    // A refused write keeps the row as it was.
    standIn->OnSql(QStringLiteral("Info_Athlete_Staff"), StandInReply::Code(-1, QStringLiteral("拒绝")));
    form->Coaches()->edtCoachStartEnter();
    form->Coaches()->edtCoachStart->setDate(QDate(2022, 1, 1));
    // The row's data may change only after the service accepted the statement; it would otherwise
    // show a date that was not stored.
    EXPECT_EQ(ItemValue(row, QStringLiteral("startdate")), QStringLiteral("2021-03-01"));
    EXPECT_FALSE(dialogs->messages.isEmpty());
}

// The date editors show the highlighted history row, also when the arrow keys moved the highlight,
// and a date the user picks goes to that row's relation and to no other row.
TEST_F(AthleteActionsTest, CoachDatesGoToTheRowTheArrowKeysHighlight)
{
    standIn->OnSql(QStringLiteral("Info_Athlete_Staff"), StandInReply::Code(0));
    // Row 0 is in duty and has no end; row 1 has ended. The second has different dates in both
    // editors, so an editor that was not refreshed is noticed.
    const Json rows[] = {{{"staffid", "C1"},
                          {"ismain", "1"},
                          {"isduty", "1"},
                          {"id", "57"},
                          {"startdate", "2020-09-01"},
                          {"enddate", ""}},
                         {{"staffid", "C2"},
                          {"ismain", "0"},
                          {"isduty", "0"},
                          {"id", "58"},
                          {"startdate", "2018-01-01"},
                          {"enddate", "2019-12-31"}}};
    for (const Json &data : rows) {
        auto *row = new QListWidgetItem(QStringLiteral("教练"), form->ListCoachHistory);
        SetItemJson(row, data);
    }
    // The form has to be a real window here, as focus and key events go through the widgets and no
    // handler is called directly.
    ASSERT_TRUE(ShowAsWindow(form.get()));
    form->plCoachHistory->show();
    ASSERT_TRUE(form->ListCoachHistory->isVisible());
    QListWidget *history = form->ListCoachHistory;
    ClickRow(history, 0);
    ASSERT_EQ(form->Coaches()->edtCoachStart->date(), QDate(2020, 9, 1));
    // The list needs the focus before the key is sent. Moving the highlight by key makes no click,
    // so the editors must follow the current row and not just the click handler.
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Down);
    ASSERT_EQ(history->currentRow(), 1);
    EXPECT_EQ(form->Coaches()->edtCoachStart->date(), QDate(2018, 1, 1));
    EXPECT_EQ(form->Coaches()->edtCoachEnd->date(), QDate(2019, 12, 31));
    EXPECT_TRUE(form->Coaches()->edtCoachEnd->isEnabled()) << "an ended relation's end can be corrected";

    // The user tabs into the start editor and steps its year up with the arrow key.
    form->Coaches()->edtCoachStart->setFocus(Qt::TabFocusReason);
    // The step turns 2018-01-01 into 2019-01-01. That is still before the end on 2019-12-31, so it
    // is written, and to ID 58, the highlighted row.
    QTest::keyClick(form->Coaches()->edtCoachStart, Qt::Key_Up);
    const auto sql = RequestsOf(QStringLiteral("APP_Open_Sql"));
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_EQ(sql[0].sql, QStringLiteral("update Info_Athlete_Staff set StartDate='2019-01-01'  where ID=58"));
    EXPECT_EQ(ItemValue(history->item(1), QStringLiteral("startdate")), QStringLiteral("2019-01-01"));
    // Row 0 was clicked earlier; its unchanged date shows that the write did not go to the row
    // clicked last.
    EXPECT_EQ(ItemValue(history->item(0), QStringLiteral("startdate")), QStringLiteral("2020-09-01"));
}

// A relation cannot start after it ended: a start stepped past the end, or an end stepped before
// the start, with the arrow keys is refused with the reason, sends nothing and shows the row's
// date again; the entry's next step that fits is written.
TEST_F(AthleteActionsTest, CoachDatesStepPastEachOtherAreRefusedAndNotSent)
{
    standIn->OnSql(QStringLiteral("Info_Athlete_Staff"), StandInReply::Code(0));
    // The dates lie in the same year, so one step of the year in the wrong direction is enough to
    // put start and end out of order.
    const Json relation{{"staffid", "C2"},           {"ismain", "0"},          {"isduty", "0"}, {"id", "58"},
                        {"startdate", "2019-06-01"}, {"enddate", "2019-12-31"}};
    auto *row = new QListWidgetItem(QStringLiteral("教练"), form->ListCoachHistory);
    ASSERT_TRUE(ShowAsWindow(form.get()));
    form->plCoachHistory->show();
    struct Case
    {
        QDateEdit *editor;
        Qt::Key step;     // on the year, where the editor is tabbed into
        Qt::Key stepBack; // a step that fits
        QDate kept;
        const char *key;
        const char *written;
    };
    // Start: Up gives 2020-06-01, past the end, and is refused; Down from the restored date gives
    // 2018-06-01 and is written. End: Down gives 2018-12-31, before the start, and is refused; Up
    // gives 2020-12-31 and is written.
    const Case cases[] = {
        {form->Coaches()->edtCoachStart, Qt::Key_Up, Qt::Key_Down, QDate(2019, 6, 1), "startdate",
         "update Info_Athlete_Staff set StartDate='2018-06-01'  where ID=58"},
        {form->Coaches()->edtCoachEnd, Qt::Key_Down, Qt::Key_Up, QDate(2019, 12, 31), "enddate",
         "update Info_Athlete_Staff set EndDate='2020-12-31'  where ID=58"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editor->objectName().toStdString());
        // The first case stores another start date in the row, so the second begins from the
        // original relation again; the click then fills the editors from it.
        SetItemJson(row, relation);
        ClickRow(form->ListCoachHistory, 0);
        const size_t sent = standIn->RequestCount();
        dialogs->messages.clear();
        c.editor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.editor, c.step);
        EXPECT_EQ(dialogs->messages, QStringList{TAthleteCoaches::CoachDatesRefusal});
        EXPECT_EQ(standIn->RequestCount(), sent) << "a refused date is not sent";
        // The editor itself must go back as well. If it kept the refused date, the next step would
        // start from there and the expected statements would not come out.
        EXPECT_EQ(c.editor->date(), c.kept);
        EXPECT_EQ(ItemValue(row, QString::fromLatin1(c.key)), c.kept.toString(QStringLiteral("yyyy-MM-dd")));
        // The entry's next step that fits is written, once.
        QTest::keyClick(c.editor, c.stepBack);
        // A second fitting step within the same entry. It changes the editor but sends nothing, so
        // the count below grows by one for two key presses.
        QTest::keyClick(c.editor, c.stepBack);
        const auto sql = RequestsOf(QStringLiteral("APP_Open_Sql"));
        ASSERT_FALSE(sql.empty());
        EXPECT_EQ(sql.back().sql, QString::fromUtf8(c.written));
        EXPECT_EQ(standIn->RequestCount(), sent + 1);
    }
}

// ---- declaration, approval and decisions -----------------------------------------------------------

TEST_F(AthleteActionsTest, ASingleApprovalUpdatesTheShownAthletesItem)
{
    standIn->On(QStringLiteral("APP_Athlete_Approve_Func"), StandInReply::Code(0));
    AddAthleteItem(form->AthleteList()->ListAthletes, "A1", "张三", false);
    QListWidgetItem *other = AddAthleteItem(form->AthleteList()->ListAthletes, "A2", "李四", false);
    // The highlight is on A2 while the page shows A1. The approval has to follow the shown record,
    // and A1's row must be found by its id.
    form->AthleteList()->ListAthletes->setCurrentItem(other);
    form->Approvals()->btnApproveOKClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Approve_Func"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].decoded["athleteid"]), "A1");
    EXPECT_EQ(Text(sent[0].decoded["functionpass"]), "FP1");
    EXPECT_EQ(ItemValue(form->AthleteList()->ListAthletes->item(0), QStringLiteral("statusint")), QStringLiteral("4"));
    // An item's text is the name, two tabs and the status text, built from athlete type 11,
    // enrolment type 0 and the new status 4.
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(),
              QStringLiteral("张三\t\t") + TDM::AthleteStatusText(11, 0, 4));
    EXPECT_EQ(ItemValue(other, QStringLiteral("statusint")), QStringLiteral("0"));
    EXPECT_EQ(Reloads(), QStringList{"A1"});
    // The record read back still has the old state: it says what the row says.
    EXPECT_EQ(form->lbStatus_Athlete->text(), TDM::AthleteStatusText(11, 0, 4));
    EXPECT_EQ(form->RecordStatus, 4);

    // A declaration takes the enrolment type from the reply, or keeps the item's without a row.
    standIn->On(QStringLiteral("APP_Athlete_Declare_Func"), StandInReply::Rows(Json::array({{{"enrolltype", "2"}}})));
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->Approvals()->btnDeclareClick();
    // The reply's enrolment type 2 goes into the status text together with the new status 2.
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(),
              QStringLiteral("张三\t\t") + TDM::AthleteStatusText(11, 2, 2));
    standIn->On(QStringLiteral("APP_Athlete_Declare_Func"), StandInReply::Rows(Json::array()));
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->Approvals()->btnDeclareClick();
    // Without a row in the reply the text is back to the item's own enrolment type 0, not the 2 of
    // the reply before.
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(),
              QStringLiteral("张三\t\t") + TDM::AthleteStatusText(11, 0, 2));
    EXPECT_TRUE(KeysOf(RequestsOf(QStringLiteral("APP_Athlete_Declare_Func")).back().decoded).indexOf("remark") < 0);

    // A failure shows the service's message and changes nothing.
    standIn->On(QStringLiteral("APP_Athlete_Approve_Func"), StandInReply::Code(-1, QStringLiteral("状态不对")));
    // Remembered so that the refused action can be compared with whatever the steps before left in
    // the item.
    const QString before = form->AthleteList()->ListAthletes->item(0)->text();
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->Approvals()->btnApproveUndoClick();
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(), before);
    EXPECT_TRUE(dialogs->messages.last().contains(QStringLiteral("状态不对")));

    // A shown record without a row chosen in the list (a record opened on its own has none): its
    // button acts on it all the same and reads it back.
    standIn->On(QStringLiteral("APP_Athlete_Approve_Func"), StandInReply::Code(0));
    // No row is current and A9 is not in the list either, so there is no item to update. The
    // request and the reload must not depend on finding one.
    form->AthleteList()->ListAthletes->setCurrentRow(-1);
    Show(QStringLiteral("A9"), QStringLiteral("王五"));
    form->Approvals()->btnApproveOKClick();
    const auto approvals = RequestsOf(QStringLiteral("APP_Athlete_Approve_Func"));
    ASSERT_FALSE(approvals.empty());
    EXPECT_EQ(Text(approvals.back().decoded["athleteid"]), "A9");
    EXPECT_EQ(Reloads().last(), QStringLiteral("A9"));
}

TEST_F(AthleteActionsTest, ABatchRunsOverTheCheckedItemsAndReportsEachFailure)
{
    // Check mode makes an approval handler work through the ticked items instead of the shown
    // record.
    form->ListCheckMode = true;
    for (auto [id, name] : {std::pair{"B1", "甲"}, {"B2", "乙"}, {"B3", "丙"}, {"B4", "丁"}})
        AddAthleteItem(form->AthleteList()->ListAthletes, id, name, true);
    // The third item, B3, stays unticked and must not appear among the requests.
    for (int i : {0, 1, 3})
        form->AthleteList()->ListAthletes->item(i)->setCheckState(Qt::Checked);
    // The reply is worked out for each request: B2 is refused and the others succeed. That puts a
    // failure in the middle, and the batch has to go on to B4 after it.
    standIn->On(QStringLiteral("APP_Athlete_Approve_Func"), [](const RecordedRequest &r) {
        return Text(r.decoded["athleteid"]) == "B2" ? StandInReply::Code(-1, QStringLiteral("缺照片"))
                                                    : StandInReply::Code(0);
    });
    // Starting from -1 tells a bar that did not move from one that ended at 0. The maximum is
    // noted at each change of value, while the batch runs, because the bar is hidden afterwards.
    int progressMax = -1, progressLast = -1;
    QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        progressLast = v;
        progressMax = form->ProgressBar1->maximum();
    });

    dialogs->answers = {7};
    // The text of the menu action is the reason and is sent as the remark. The form is the
    // action's parent and deletes it.
    form->Approvals()->mAgeErrorClick(new QAction(QStringLiteral("年龄不符"), form.get()));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Approve_Func")).empty()) << "No sends nothing";
    // Declining keeps the ticks, so the user does not have to choose the athletes again.
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->checkState(), Qt::Checked);

    dialogs->answers = {6};
    form->Approvals()->mAgeErrorClick(new QAction(QStringLiteral("年龄不符"), form.get()));
    EXPECT_TRUE(dialogs->questions.last().startsWith(QStringLiteral("是否对所有勾选运动员全部同一原因审核不通过？")));
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Approve_Func"));
    ASSERT_EQ(sent.size(), 3u);
    QStringList ids;
    for (const auto &r : sent) {
        ids << Text(r.decoded["athleteid"]);
        EXPECT_EQ(Text(r.decoded["remark"]), "年龄不符");
    }
    EXPECT_EQ(ids, (QStringList{"B1", "B2", "B4"}));
    // Each failure as it comes, then the batch's end naming who did not go through.
    EXPECT_EQ(dialogs->messages, (QStringList{QStringLiteral("乙审核不通过未成功！因为：\n\n缺照片"),
                                              QStringLiteral("已审核不通过2名运动员，审核不通过失败1名运动员（乙）")}));
    // After the run the ticks are gone from the refused item too, so a repeat for B2 needs a new
    // tick. Its status stays at 0 while B1 has the 3 of a rejection.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->AthleteList()->ListAthletes->item(i)->checkState(), Qt::Unchecked);
    EXPECT_EQ(ItemValue(form->AthleteList()->ListAthletes->item(0), QStringLiteral("statusint")), QStringLiteral("3"));
    EXPECT_EQ(ItemValue(form->AthleteList()->ListAthletes->item(1), QStringLiteral("statusint")), QStringLiteral("0"));
    // The bar counts attempts and not successes: three items were ticked, one failed, and it still
    // ends at 3 of 3.
    EXPECT_EQ(progressLast, 3);
    EXPECT_EQ(progressMax, 3);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_TRUE(form->AthleteList()->ListAthletes->isEnabled());
    EXPECT_TRUE(Reloads().isEmpty()) << "a batch does not reload the record";
}

TEST_F(AthleteActionsTest, PrintSelectionMarksAndRequestDecisions)
{
    form->ListCheckMode = true;
    // In this mode ticks choose what to print. Both items are ticked, yet a decision falls back to
    // the shown record A1 and leaves B2 out.
    form->PrintSelectMode = true;
    AddAthleteItem(form->AthleteList()->ListAthletes, "A1", "张三", true)->setCheckState(Qt::Checked);
    AddAthleteItem(form->AthleteList()->ListAthletes, "B2", "乙", true)->setCheckState(Qt::Checked);
    form->AthleteList()->ListAthletes->setCurrentRow(0);
    // Enrolment request decisions: the interface name keeps its blank on the wire.
    standIn->On(QStringLiteral("APP_ Athlete_Request_Approve"), StandInReply::Code(0));
    form->Approvals()->btnApproveOK2Click();
    auto sent = RequestsOf(QStringLiteral("APP_ Athlete_Request_Approve"));
    ASSERT_EQ(sent.size(), 1u) << "marks of the print selection do not count";
    EXPECT_EQ(Text(sent[0].decoded["athleteid"]), "A1");
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(0)->text(), QStringLiteral("张三"))
        << "a decision leaves the item";
    EXPECT_EQ(Reloads(), QStringList{"A1"});

    form->PrintSelectMode = false;
    dialogs->answers = {6};
    form->Approvals()->btnApproveCancelClick();
    sent = RequestsOf(QStringLiteral("APP_ Athlete_Request_Approve"));
    // One request from before plus one for each of the two ticked items, now that the ticks count
    // for decisions.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Text(sent[2].decoded["functype"]), "9");
    EXPECT_EQ(form->AthleteList()->ListAthletes->item(1)->checkState(), Qt::Unchecked);

    // School request decisions, top to bottom: 1, 3, 2, 4, 8; never without a pending request.
    standIn->On(QStringLiteral("APP_School_Approve_Func"), StandInReply::Code(0));
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->CurrentRequestID = 0;
    // Enabled by hand, so that the click reaches the handler and it is the missing request id of 0
    // that stops it.
    form->RequestPages()->btnRequestApproveOK->setEnabled(true);
    form->RequestPages()->btnRequestApproveOK->click();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Approve_Func")).empty());
    form->CurrentRequestID = 17;
    // The order of the buttons gives the codes 1, 3, 2, 4 and 8. Modify is 2 although it stands
    // third, so a code taken from the position would be wrong.
    for (QPushButton *b : {form->RequestPages()->btnRequestApproveOK, form->RequestPages()->btnRequestApproveBack,
                           form->RequestPages()->btnRequestApproveModify, form->RequestPages()->btnRequestApproveReturn,
                           form->RequestPages()->btnRequestApproveCancel}) {
        Show(QStringLiteral("A1"), QStringLiteral("张三"));
        form->CurrentRequestID = 17;
        b->setEnabled(true); // as the record load offers them
        b->click();
    }
    QStringList codes;
    for (const auto &r : RequestsOf(QStringLiteral("APP_School_Approve_Func"))) {
        codes << Text(r.decoded["functype"]);
        EXPECT_EQ(Text(r.decoded["requestid"]), "17");
        EXPECT_EQ(Text(r.decoded["remark"]), "");
    }
    EXPECT_EQ(codes, (QStringList{"1", "3", "2", "4", "8"}));
}

// ---- ID card and campus card -----------------------------------------------------------------------

TEST(AthleteIdCheck, TheTypedNumberBeforeAnyQuery)
{
    // The name and unitMissing flags describe the form around the number: whether a name is
    // entered, and whether a unit still has to be chosen.
    struct Case
    {
        int athleteType;
        const char *id;
        bool name;
        bool unitMissing;
        IdCheckStep step;
    };
    // For type 11 the 17 characters are refused with a message, while 18 go on to the query, even
    // with letters in the last four places. A letter, a dash and six digits may be saved without a
    // query, in lower case too, but not with two digits or without a name. Type 16 needs six
    // characters; five stop it.
    const Case cases[] = {
        {11, "", true, false, IdCheckStep::Stop},
        {11, "32010120100101123X", true, true, IdCheckStep::Stop}, // a unit to choose first, silently
        {11, "32010120100101123", true, false, IdCheckStep::Message},
        {11, "h-123456", true, false, IdCheckStep::AllowSave},
        {12, "M-12", true, false, IdCheckStep::Stop},
        {13, "P-123456", false, false, IdCheckStep::Stop},
        {11, "32010120100101ABCD", true, false, IdCheckStep::Query},
        {16, "123456", true, false, IdCheckStep::AllowSave},
        {16, "12345", true, false, IdCheckStep::Stop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const IdCheckDecision d = IdNumberPrecheck(c.athleteType, QString::fromUtf8(c.id), c.name, c.unitMissing);
        EXPECT_EQ(d.step, c.step);
        // The text is compared just for the step that shows one.
        if (c.step == IdCheckStep::Message) {
            EXPECT_EQ(d.text, QStringLiteral("身份证号码不规范！"));
        }
    }
}

TEST(AthleteIdCheck, TheServiceStatusDecides)
{
    // The ending shared by the refusals; it tells the user that the record cannot be saved with
    // this number.
    const QString n = QStringLiteral("\r\r该运动员资料将无法保存，请修改身份证号！");
    // The first number is the status of the ID number and the second the athlete type. The last
    // two texts are the school's name and its id, and the id is compared with the school of the
    // form.
    IdStatusRow school{
        1, 12, 0, 0, QStringLiteral("一中"), QStringLiteral("游泳"), QStringLiteral("体校甲"), QStringLiteral("SC1")};
    struct Case
    {
        const char *what;
        int formType;
        IdStatusRow row;
        QString chosenUnit;
        IdCheckStep step;
        QString text;
    };
    // Has no school name, so the expected messages have no 登记学校 part. It is used with three forms
    // to show that the same row can lead to a refusal or to a save.
    IdStatusRow otherUnit{1, 11, 0, 0, QStringLiteral("二中"), QStringLiteral("游泳"), QString(), QString()};
    IdStatusRow bureau{2,
                       12,
                       4,
                       0,
                       QStringLiteral("市体育局"),
                       QStringLiteral("田径"),
                       QStringLiteral("体校乙"),
                       QStringLiteral("SC2")};
    // Status 5 is the value that the service sends as idcardstatus in
    // ATypedNumberIsCheckedOncePerChange, where the record is taken over.
    IdStatusRow province{5, 0, 0, 0, QStringLiteral("省队"), QStringLiteral("田径"), QString(), QString()};
    // The form type and the chosen unit decide along with the row. For form type 12 the row of 二中
    // is refused when 一中 is chosen and accepted when 二中 is. A row left at its defaults means no
    // conflict.
    const Case cases[] = {
        {"own school's active athlete",
         12,
         school,
         {},
         IdCheckStep::Message,
         QStringLiteral("该身份证已经注册登记!\r登记单位：一中\r登记项目：游泳\r登记学校：体校甲") + n},
        {"another unit's registered athlete", 12, otherUnit, QStringLiteral("一中"), IdCheckStep::Message,
         QStringLiteral("该身份证已经注册登记!\r登记单位：二中\r登记项目：游泳") + n},
        {"the chosen unit's registered athlete", 12, otherUnit, QStringLiteral("二中"), IdCheckStep::AllowSave, {}},
        {"a school that may declare",
         13,
         bureau,
         {},
         IdCheckStep::Ask,
         QStringLiteral("已有运动员资料使用该身份证!"
                        "\r登记单位：市体育局\r登记项目：田径\r登记学校：体校乙\r\r该运动员可以由：体校乙 "
                        "在系统内直接申报注册。\r\r要继续录入该运动员资料，请点击【是】。")},
        {"registered athlete for a registered form",
         11,
         otherUnit,
         {},
         IdCheckStep::Message,
         QStringLiteral("该身份证已经注册登记!\r登记单位：二中\r登记项目：游泳") + n},
        {"no conflict", 11, IdStatusRow{}, {}, IdCheckStep::AllowSave, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed arguments describe a form of school SC1 and a user of type 22 who is no school
        // coach. The calls below the loop vary them.
        const IdCheckDecision d =
            IdNumberStatusDecision(c.formType, c.row, c.chosenUnit, QStringLiteral("SC1"), 22, false, QString());
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.text, c.text);
    }
    // Another school's athlete: a question about registering twice.
    school.schoolID = QStringLiteral("SC9");
    // The row is the one refused above for SC1, now under another school's id; the refusal turns
    // into a question that the user can accept.
    EXPECT_TRUE(IdNumberStatusDecision(12, school, {}, QStringLiteral("SC1"), 22, false, {})
                    .text.endsWith(QStringLiteral("\r\r继续使用该身份证可能导致重复登记，是否继续登记该资料？")));
    // The provincial bureau's record: a school coach with a school may take it over.
    const IdCheckDecision take = IdNumberStatusDecision(12, province, {}, {}, 30, true, QStringLiteral("SC1"));
    EXPECT_EQ(take.step, IdCheckStep::Ask);
    // Here both answers lead on: Yes moves the record to the school, No lets the typed one be
    // saved as new.
    EXPECT_TRUE(take.yesTransfers && take.noAllowsSave);
    // Without a school there is nowhere to move the record to, so no question is asked and the
    // number may be saved.
    EXPECT_EQ(IdNumberStatusDecision(12, province, {}, {}, 30, true, QString()).step, IdCheckStep::AllowSave);
}

TEST(AthleteIdCheck, CampusCardNumbers)
{
    // A decimal number is stored as upper-case hexadecimal, filled with zeros to ten places:
    // 1234567 is 12D687 and becomes 000012D687. -1 wraps to 32 bits as FFFFFFFF. 4294967296 is one
    // past the largest 32-bit value and stays as typed, like a text that is no decimal number.
    // Blanks around the number are removed first.
    const std::pair<const char *, const char *> cases[] = {{"1234567", "000012D687"}, {"255", "00000000FF"},
                                                           {" -1 ", "00FFFFFFFF"},    {"4294967296", "4294967296"},
                                                           {"12ab", "12ab"},          {" A1B2 ", "A1B2"}};
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(CampusCardText(QString::fromLatin1(typed)), QString::fromLatin1(stored)) << typed;
}

TEST_F(AthleteActionsTest, CardReadingsStartWithTheirContextOrRefuse)
{
    form->AthleteList()->cmbUnit->addItem(QStringLiteral("一中"));
    form->AthleteList()->cmbSport->addItem(QStringLiteral("游泳"));
    // The first entry added to an empty combo box becomes the current one, so both boxes are set
    // back to no choice.
    form->AthleteList()->cmbUnit->setCurrentIndex(-1);
    form->AthleteList()->cmbSport->setCurrentIndex(-1);
    form->AthleteType = 11;
    // Each call below removes one obstacle and meets the next: the unsaved record, the missing
    // sport, then the missing unit. The query then stops at the missing unit too, and the unknown
    // type -4 stops the last start.
    form->NewRecord = true;
    form->IdCards()->btnStartIDCardClick();
    form->NewRecord = false;
    form->IdCards()->btnStartIDCardClick();
    form->AthleteList()->cmbSport->setCurrentIndex(0);
    form->IdCards()->btnStartIDCardClick();
    form->IdCards()->btnIDCardQueryClick();
    form->AthleteType = -4;
    form->IdCards()->btnStartIDCardClick();
    EXPECT_EQ(dialogs->messages,
              (QStringList{"未保存新添加的资料，请先保存！", "请先选择申报项目！", "请先选择申报单位！",
                           "请先选择申报单位！", "运动员类别不明，无法执行！"}));

    form->AthleteType = 11;
    form->AthleteList()->cmbUnit->setCurrentIndex(0);
    dm->SchoolID = QStringLiteral("SC1");
    form->IdCards()->btnStartIDCardClick();
    TIDCard_Frame *frame = form->IdCards()->myIDCardFrame;
    // With sport and unit chosen, the reading gets the form's own context. The frame holds these
    // values until the next start, so a query must overwrite them.
    EXPECT_EQ(frame->WorkMode, 3);
    EXPECT_EQ(frame->AthleteType, 11);
    EXPECT_EQ(frame->Unit, QStringLiteral("一中"));
    EXPECT_EQ(frame->Sport, QStringLiteral("游泳"));
    EXPECT_EQ(frame->SchoolID, QStringLiteral("SC1"));
    EXPECT_EQ(frame->IDCardOption, 0);
    // Ends this reading before the next one is started on the same frame.
    frame->ResetIDCardReader();

    struct Case
    {
        int athleteType, userFlag, mode, type;
        const char *school;
    };
    // Type 16 keeps its type and gets mode 4 for user flag 22 but 0 for 23, without a school. Type
    // 11 is queried as -3, and just user flag 30 passes the school on, although SC1 is set for
    // both.
    for (const Case &c :
         {Case{16, 22, 4, 16, ""}, Case{16, 23, 0, 16, ""}, Case{11, 30, 0, -3, "SC1"}, Case{11, 22, 0, -3, ""}}) {
        form->AthleteType = c.athleteType;
        dm->UserFlag = c.userFlag;
        form->IdCards()->btnIDCardQueryClick();
        EXPECT_EQ(frame->WorkMode, c.mode) << c.athleteType << "/" << c.userFlag;
        EXPECT_EQ(frame->AthleteType, c.type);
        // The sport is still chosen in the list; a query has to leave it out and clear the value
        // kept from the reading before.
        EXPECT_EQ(frame->Sport, QString());
        EXPECT_EQ(frame->SchoolID, QString::fromLatin1(c.school));
        frame->ResetIDCardReader();
    }
}

TEST_F(AthleteActionsTest, ATypedNumberIsCheckedOncePerChange)
{
    standIn->On(QStringLiteral("APP_Get_IDCardNo_Status"),
                StandInReply::Rows(
                    Json::array({{{"idcardstatus", "5"}, {"athleteid", "P7"}, {"unit", "省队"}, {"sport", "田径"}}})));
    standIn->On(QStringLiteral("APP_Set_Athlete_School"),
                StandInReply::Rows(
                    Json::array({{{"athleteid", "P7"}, {"name", "王五"}, {"unit", "一中"}, {"sport", "田径"}}})));
    // No current record, a new one in entry, and a user who is a school coach with a school: the
    // state in which a provincial record can be taken over.
    form->CurrentAthleteID.clear();
    form->NewRecord = true;
    form->AthleteType = 12;
    dm->UserFlag = 30;
    dm->IsSchoolCoach = true;
    dm->SchoolID = QStringLiteral("SC1");
    form->edtName_Athlete->setText(QStringLiteral("王五"));
    form->cmbUnit_Athlete->addItem(QStringLiteral("一中"));
    form->cmbUnit_Athlete->setCurrentIndex(0);
    // Written by the program before the user entered the field: no check.
    form->edtIDCard_Athlete->setText(QStringLiteral("32010120100101123X"));
    form->IdCards()->edtIDCard_AthleteExit();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_IDCardNo_Status")).empty());

    // Switched off first, so that the enabled button at the end shows the result of the check.
    form->btnSave_Athlete->setEnabled(false);
    form->IdCards()->edtIDCard_AthleteEnter();
    // Eighteen characters, so the number passes the check of its form and reaches the query. The
    // slash shows that it is sent as one segment.
    form->edtIDCard_Athlete->setText(QStringLiteral("32010120100101/23X"));
    dialogs->answers = {6};
    form->IdCards()->edtIDCard_AthleteExit();
    // The second exit finds the same number as the first and must not ask the service again.
    form->IdCards()->edtIDCard_AthleteExit();
    const auto sent = RequestsOf(QStringLiteral("APP_Get_IDCardNo_Status"));
    ASSERT_EQ(sent.size(), 1u);
    // The last ten segments of the path, of which three are empty. Their positions carry the
    // meaning, so an empty value has to be sent and not skipped.
    EXPECT_EQ(sent[0].suffixParts.mid(sent[0].suffixParts.size() - 10),
              (QStringList{"U1|S1", "O1", "32010120100101/23X", "", "", "", "-3", "SC1", "0", "9"}));
    EXPECT_FALSE(sent[0].suffix.contains(QStringLiteral("U1/"))) << "no user id after the path";
    // Yes takes the provincial record over and lists it.
    const auto moved = RequestsOf(QStringLiteral("APP_Set_Athlete_School"));
    ASSERT_EQ(moved.size(), 1u);
    // The takeover sends the athlete from the status reply, P7, together with the school of the
    // login.
    EXPECT_EQ(moved[0].suffixParts.mid(moved[0].suffixParts.size() - 4), (QStringList{"O1", "S1|FP1", "P7", "SC1"}));
    // The record taken over is appended, so it is looked for in the last row.
    EXPECT_EQ(ItemValue(form->AthleteList()->ListAthletes->item(form->AthleteList()->ListAthletes->count() - 1),
                        QStringLiteral("athleteid")),
              QStringLiteral("P7"));
    EXPECT_TRUE(form->btnSave_Athlete->isEnabled());
}

TEST_F(AthleteActionsTest, TheSchoolsOwnActiveAthleteBlocksTheNumber)
{
    // The school's manager from the main menu: the form works on the login's school.
    dm->SchoolID = QStringLiteral("SC1");
    dm->UserFlag = 30;
    form->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    form->cmbUnit_Athlete->addItem(QStringLiteral("一中"));
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // Both statuses block the number when the athlete belongs to the form's own school; they
    // differ in how the message begins.
    for (const char *status : {"1", "2"}) {
        SCOPED_TRACE(status);
        standIn->On(QStringLiteral("APP_Get_IDCardNo_Status"),
                    StandInReply::Rows(Json::array({{{"idcardstatus", status},
                                                     {"athleteid", "P7"},
                                                     {"unit", "一中"},
                                                     {"sport", "田径"},
                                                     {"schoolname", "一校"},
                                                     {"schoolid", "SC1"},
                                                     {"athletetype", "12"},
                                                     {"schoolstatus", "0"}}})));
        dialogs->messages.clear();
        QTest::mouseClick(form->btnAddAthlete, Qt::LeftButton);
        ASSERT_TRUE(form->NewRecord);
        // keyClicks can send Latin-1 characters only, so a Chinese name could not be typed this
        // way.
        QTest::keyClicks(form->edtName_Athlete, QStringLiteral("Wang Wu"));
        QTest::mouseClick(form->edtIDCard_Athlete, Qt::LeftButton);
        QTest::keyClicks(form->edtIDCard_Athlete, QStringLiteral("32010120100101123X"));
        // Leaving the field with Tab starts the check; typing alone does not ask the service.
        QTest::keyClick(form->edtIDCard_Athlete, Qt::Key_Tab);
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages[0].startsWith(QString::fromUtf8(status) == u"1"
                                                        ? QStringLiteral("该身份证已经注册登记!")
                                                        : QStringLiteral("已有运动员资料使用该身份证!")));
        EXPECT_TRUE(dialogs->messages[0].contains(QStringLiteral("登记学校：一校")));
        EXPECT_TRUE(dialogs->messages[0].endsWith(QStringLiteral("该运动员资料将无法保存，请修改身份证号！")));
        // A refusal offers no way on, so there must be no question, and save stays off.
        EXPECT_TRUE(dialogs->questions.isEmpty());
        EXPECT_FALSE(form->btnSave_Athlete->isEnabled());
    }
}

// A new record's save follows the typing of the name: live while the focus is still in the name,
// once the ID number is there, without waiting for the name to be left.
TEST_F(AthleteActionsTest, ANewRecordsSaveFollowsTheTypedName)
{
    dm->SchoolID = QStringLiteral("SC1");
    dm->UserFlag = 30;
    form->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    form->cmbUnit_Athlete->addItem(QStringLiteral("一中"));
    ASSERT_TRUE(ShowAsWindow(form.get()));
    standIn->On(QStringLiteral("APP_Get_IDCardNo_Status"), StandInReply::Rows(Json::array({{{"idcardstatus", "1"},
                                                                                            {"athleteid", "P7"},
                                                                                            {"unit", "一中"},
                                                                                            {"schoolid", "SC1"},
                                                                                            {"athletetype", "12"},
                                                                                            {"schoolstatus", "0"}}})));
    QTest::mouseClick(form->btnAddAthlete, Qt::LeftButton);
    ASSERT_TRUE(form->NewRecord);
    QTest::mouseClick(form->edtIDCard_Athlete, Qt::LeftButton);
    QTest::keyClicks(form->edtIDCard_Athlete, QStringLiteral("32010120100101123X"));
    // The click takes the focus from the number while the name is still empty, and save has to
    // stay off until a name is typed.
    QTest::mouseClick(form->edtName_Athlete, Qt::LeftButton);
    ASSERT_FALSE(form->btnSave_Athlete->isEnabled());
    QTest::keyClicks(form->edtName_Athlete, QStringLiteral("Wang Wu"));
    // Makes sure that the name still has the focus, so the button cannot have been enabled by
    // leaving the field.
    ASSERT_EQ(QApplication::focusWidget(), form->edtName_Athlete);
    EXPECT_TRUE(form->btnSave_Athlete->isEnabled());
}

TEST_F(AthleteActionsTest, CardMenuUnlinkFlagsAndCampusCard)
{
    standIn->On(QStringLiteral("APP_Delete_Athlete_Attachment"), StandInReply::Code(0));
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(0));
    standIn->On(QStringLiteral("APP_Set_Athlete_SchoolCardNo"), StandInReply::Code(0));
    // The first five numbers are the user and the record; menu says whether the double click opens
    // one, and unlink whether it offers to remove the ID card.
    struct Case
    {
        int flag, power, status, enroll, hasCard;
        bool menu, unlink;
    };
    // Flag 20 loses the unlink item at status 4 but has it at status 2. Flag 30 gets the menu at
    // status 1 and none at status 2, with the same enrolment type 4. Without an ID card there is
    // no menu, even for flag 22.
    for (const Case &c :
         {Case{22, 9, 4, 0, 1, true, true}, Case{20, 9, 4, 0, 1, true, false}, Case{20, 6, 2, 0, 1, true, true},
          Case{30, 9, 1, 4, 1, true, true}, Case{30, 9, 2, 4, 1, false, false}, Case{22, 9, 4, 0, 0, false, false}}) {
        dm->UserFlag = c.flag;
        dm->UserPower = c.power;
        form->RecordStatus = c.status;
        form->RecordEnrollType = c.enroll;
        form->RecordHasIDCard = c.hasCard;
        form->AccessMode = 3;
        // Returns null when there is nothing to open, so the item's visibility is read only behind
        // the check below.
        QMenu *menu = form->IdCards()->myIDCardFrameImage2DblClick();
        EXPECT_EQ(menu != nullptr, c.menu) << c.flag << "/" << c.status;
        if (menu) {
            EXPECT_EQ(form->IdCards()->mDeleteIDCard->isVisible(), c.unlink) << c.flag << "/" << c.status;
            // Closes the popup before the next row opens it again.
            menu->hide();
        }
    }

    dialogs->answers = {7, 6};
    form->IdCards()->mDeleteIDCardClick();
    form->IdCards()->mDeleteIDCardClick();
    const auto unlinked = RequestsOf(QStringLiteral("APP_Delete_Athlete_Attachment"));
    // Two clicks and one request: the first question was answered with No.
    ASSERT_EQ(unlinked.size(), 1u);
    EXPECT_EQ(KeysOf(unlinked[0].decoded), (QStringList{"orgid", "athleteid", "functype", "infotype", "functionpass"}));
    EXPECT_EQ(Text(unlinked[0].decoded["functype"]), "3");
    EXPECT_EQ(Text(unlinked[0].decoded["functionpass"]), "FP1");

    // Stands for a card that was read. The two sync actions take name and gender from the frame's
    // data and not from the record.
    form->IdCards()->myIDCardFrame->CardData.Name = QStringLiteral("张叁");
    form->IdCards()->myIDCardFrame->CardData.Gender = QStringLiteral("女");
    form->IdCards()->mSyncIDCardNameClick();
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->IdCards()->mSyncIDCardGenderClick();
    const auto flags = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
    ASSERT_EQ(flags.size(), 2u);
    // Name and gender go through the same flag interface, told apart by functype 41 and 42; the
    // remark records that the value came from the ID card.
    EXPECT_EQ(Text(flags[0].decoded["functype"]), "41");
    EXPECT_EQ(Text(flags[0].decoded["flagvalue"]), "张叁");
    EXPECT_EQ(Text(flags[0].decoded["remark"]), "根据身份证姓名修改");
    EXPECT_EQ(Text(flags[1].decoded["functype"]), "42");
    EXPECT_EQ(Text(flags[1].decoded["remark"]), "根据身份证性别修改");

    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    form->IdCards()->edtSchoolCardNo->setText(QStringLiteral("1234567"));
    form->IdCards()->btnStartCardClick();
    // A number in the field blocks the start of a card reading, so that an existing card is not
    // replaced without being cleared first.
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("已有卡号，必须先清除原有卡号才能设置！"));
    // 13 is the code of the Enter key, which stores the typed number. 1234567 is converted on the
    // way and sent as 000012D687.
    form->IdCards()->edtSchoolCardNoKeyUp(13);
    Show(QStringLiteral("A1"), QStringLiteral("张三"));
    dialogs->answers = {6};
    form->IdCards()->btnDeleteCardClick();
    const auto cards = RequestsOf(QStringLiteral("APP_Set_Athlete_SchoolCardNo"));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].suffixParts.mid(cards[0].suffixParts.size() - 4),
              (QStringList{"O1", "S1|FP1", "A1", "000012D687"}));
    // The path ends in a slash: the number's segment is sent but empty.
    EXPECT_TRUE(cards[1].suffix.endsWith(QStringLiteral("/A1/"))) << "an empty number clears the card";
}

// ---- photos ------------------------------------------------------------------------------------------

TEST(AthletePhotos, CodeRulesAndViewSizes)
{
    struct Code
    {
        const char *code;
        bool take, addon, allowed;
    };
    // Code 99 follows the addon flag and code 0 the take flag, and neither flag helps the other
    // code. Code 21 is allowed with both off.
    for (const Code &c : {Code{"21", false, false, true}, Code{"99", false, true, true},
                          Code{"99", false, false, false}, Code{"0", false, true, false}, Code{"0", true, false, true}})
        EXPECT_EQ(PhotoCodeAllowed(QString::fromLatin1(c.code), c.take, c.addon), c.allowed)
            << c.code << c.take << c.addon;
    // A picture of 800 by 500 gets a view of 700 by 600, and 1500 by 1000 keeps its own size. The
    // wider ones get a square: 2800 divided by 3 is 933 without the fraction, 4000 by 4 and 2000
    // by 2 are 1000.
    const std::pair<QSize, QSize> sizes[] = {{{4000, 3000}, {1000, 1000}},
                                             {{800, 500}, {700, 600}},
                                             {{1500, 1000}, {1500, 1000}},
                                             {{2800, 2000}, {933, 933}},
                                             {{2000, 1500}, {1000, 1000}}};
    for (const auto &[picture, view] : sizes)
        EXPECT_EQ(BigImageViewSize(picture.width(), picture.height()), view) << picture.width();
}

TEST_F(AthleteActionsTest, ATitlesPictureIsShownAndTheButtonsFollow)
{
    TAthletePhotos *photos = form->Photos();
    // The ids, widths and heights run parallel to the entries of the title box, so index 0 is
    // title 0 with 120 by 160 and index 1 is title 99 without a size.
    photos->PhotoTitleIDs = {QStringLiteral("0"), QStringLiteral("99")};
    photos->PhotoTitleWidths = {QStringLiteral("120"), QString()};
    photos->PhotoTitleHeights = {QStringLiteral("160"), QString()};
    photos->cmbPhotoTitles->addItems({QStringLiteral("正面照"), QStringLiteral("附件")});
    // Filling the box chooses its first entry and may queue a look-up. It is run here and its
    // request cleared, so that the count below starts from nothing.
    QCoreApplication::processEvents();
    standIn->ClearRequests();
    form->btnPhotoTake->show();
    form->AccessMode = 3;
    standIn->On(QStringLiteral("APP_Get_Athlete_Photo"),
                StandInReply::Rows(Json::array({{{"photo", ToUtf8(PngBase64(SamplePicture()))}}})));
    // No picture is shown yet, so these two calls check that the view and the turn can be used
    // without one.
    photos->mImageViewClick();
    photos->btnTurnRightClick();
    photos->cmbPhotoTitles->setCurrentIndex(0);
    photos->cmbPhotoTitles->setCurrentIndex(1);
    // Three changes before the event loop runs again. The look-up is deferred, so just the last
    // choice, title 0, reaches the service.
    photos->cmbPhotoTitles->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const auto asked = RequestsOf(QStringLiteral("APP_Get_Athlete_Photo"));
    ASSERT_EQ(asked.size(), 1u) << "one look-up for the final choice";
    EXPECT_EQ(asked[0].suffixParts.mid(asked[0].suffixParts.size() - 3), (QStringList{"O1", "A1", "0"}));
    EXPECT_EQ(form->imgPhoto->pixmap().size(), QSize(40, 30));
    EXPECT_EQ(form->ShownImageKind, 1);
    EXPECT_FALSE(form->btnPhotoTake->isEnabled());
    EXPECT_FALSE(photos->btnPhotoDelete->isHidden());

    // The enlarged view: aspect kept inside its square, turned by a set angle, zoomed.
    form->imgPhoto->setPixmap(QPixmap(4000, 3000));
    photos->mImageViewClick();
    EXPECT_FALSE(form->plBigImage->isHidden());
    EXPECT_EQ(photos->plImageView->size(), QSize(1000, 1000));
    photos->ImageBig->resize(1000, 1000);
    // The 4 to 3 picture fills the width of 1000, which leaves 750 of the height.
    EXPECT_EQ(photos->ImageBig->PictureRect().size(), QSizeF(1000, 750));
    photos->btnTurnRightClick();
    photos->btnTurnRightClick();
    // Two turns to the right leave 90 and not 180, because the button sets the angle instead of
    // adding to it.
    EXPECT_EQ(photos->ImageBig->RotationAngle(), 90);
    photos->btnZoomUpClick();
    // One zoom step adds a twentieth: 1000 becomes 1050 in both directions.
    EXPECT_EQ(photos->plImageView->size(), QSize(1050, 1050));
    // Choosing a title closes it.
    standIn->On(QStringLiteral("APP_Get_Athlete_Photo"), StandInReply::Code(-1, QStringLiteral("无照片")));
    photos->cmbPhotoTitles->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->plBigImage->isHidden());
    // A failed look-up resets the kind to 0, so the buttons go back to taking a picture and the
    // delete button is hidden.
    EXPECT_EQ(form->ShownImageKind, 0);
    EXPECT_TRUE(form->btnPhotoTake->isEnabled());
    EXPECT_TRUE(photos->btnPhotoDelete->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << "a title without a picture is no error";
}

TEST_F(AthleteActionsTest, TakingAPicturePreparesThePhotoFrameOrRefuses)
{
    TAthletePhotos *photos = form->Photos();
    photos->PhotoTitleIDs = {QStringLiteral("0"), QStringLiteral("21")};
    photos->PhotoTitleWidths = {QStringLiteral("120"), QString()};
    photos->PhotoTitleHeights = {QStringLiteral("160"), QString()};
    {
        // Filling the box and choosing in it would start a look-up; with its signals blocked for
        // this scope, the picture set below stays the one shown.
        const QSignalBlocker quiet(photos->cmbPhotoTitles);
        photos->cmbPhotoTitles->addItems({QStringLiteral("正面照"), QStringLiteral("证件")});
        photos->cmbPhotoTitles->setCurrentIndex(-1);
    }
    form->EnableTakePhoto = 0;
    form->imgPhoto->setPixmap(QPixmap::fromImage(SamplePicture()));
    // Three refusals in a row: a picture is already shown, then no title is chosen, then title 0
    // is not allowed while EnableTakePhoto is 0. The next call passes once that is 1.
    photos->btnPhotoTakeClick();
    form->imgPhoto->clear();
    photos->btnPhotoTakeClick();
    {
        const QSignalBlocker quiet(photos->cmbPhotoTitles);
        photos->cmbPhotoTitles->setCurrentIndex(0);
    }
    photos->btnPhotoTakeClick();
    EXPECT_EQ(dialogs->messages,
              (QStringList{"需要先删除原有图片才能录入！", "请选择图片类别！", "该图片现阶段不允许登记！"}));
    form->EnableTakePhoto = 1;
    photos->btnPhotoTakeClick();
    // The size comes as text from the lists at the chosen index and arrives in the frame as
    // numbers.
    EXPECT_EQ(photos->frrmImage1->SelectionWidth, 120);
    EXPECT_EQ(photos->frrmImage1->SelectionHeight, 160);
    EXPECT_EQ(photos->frrmImage1->StaffType, 21);
    EXPECT_EQ(photos->frrmImage1->PhotoType, 0);
    EXPECT_EQ(photos->frrmImage1->AthleteID, QStringLiteral("A1"));
    EXPECT_EQ(photos->frrmImage1->PhotoID, 0);
    EXPECT_TRUE(photos->frrmImage1->UploadOnSave);
    EXPECT_FALSE(photos->plPhoto->isHidden());
}

TEST_F(AthleteActionsTest, DeletingPicturesAndFingersAndTheMenuByRights)
{
    TAthletePhotos *photos = form->Photos();
    standIn->On(QStringLiteral("APP_Get_Athlete_PhotoStatus"),
                StandInReply::Rows(Json::array({{{"photostatus", ""}}})));
    // The single title has the id 21, which the deletion must send as its phototype.
    photos->PhotoTitleIDs = {QStringLiteral("21")};
    {
        const QSignalBlocker quiet(photos->cmbPhotoTitles);
        photos->cmbPhotoTitles->addItem(QStringLiteral("证件"));
        photos->cmbPhotoTitles->setCurrentIndex(0);
    }
    form->imgPhoto->setPixmap(QPixmap::fromImage(SamplePicture()));
    // The kind decides which deletion is built: 1 deletes the title's picture, 2 the finger.
    form->ShownImageKind = 1;
    form->btnPhotoTake->show();
    dialogs->answers = {6};
    photos->mImageDeleteClick();
    auto deletes = Deletes();
    ASSERT_EQ(deletes.size(), 1u);
    // A picture deletion has no finger member; the other keys are those of the finger form, in the
    // same order.
    EXPECT_EQ(KeysOf(deletes[0].decoded),
              (QStringList{"orgid", "userid", "mstaffid", "athleteid", "functionpass", "phototype", "functitle"}));
    EXPECT_EQ(Text(deletes[0].decoded["phototype"]), "21");
    EXPECT_TRUE(form->imgPhoto->pixmap().isNull());
    // After the deletion the status is read again, and the empty photostatus set above gives this
    // text.
    EXPECT_EQ(photos->lbPhotoStatus->text(), QStringLiteral("尚未录入图片资料"));

    // A finger picture: the finger form of the delete, then the record is reloaded.
    form->cmbFingers->addItem(QStringLiteral("右手食指"));
    form->cmbFingers->setCurrentIndex(0);
    form->ShownImageKind = 2;
    dialogs->answers = {6};
    photos->mImageDeleteClick();
    deletes = Deletes();
    // The count includes the picture deletion above, so the finger's request is the second.
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(Text(deletes[1].decoded["phototype"]), "98");
    EXPECT_EQ(Text(deletes[1].decoded["finger"]), "右手食指");
    // One reload in the whole test, and it belongs to the finger: the picture deletion just clears
    // the picture.
    EXPECT_EQ(Reloads(), QStringList{"A1"});

    // The menu's delete items by user type and power.
    struct Case
    {
        int userType, power;
        bool picture, finger;
    };
    form->AccessMode = 3;
    form->EnableTakeFinger = 1;
    form->btnPhotoTake->show(); // the reload hid it
    // User type 22 has both items at power 9 and neither at 2. Type 23 with power 3 may delete a
    // picture but no finger, although EnableTakeFinger is 1. Type 30 with power 6 has both.
    for (const Case &c :
         {Case{23, 3, true, false}, Case{22, 9, true, true}, Case{22, 2, false, false}, Case{30, 6, true, true}}) {
        form->UserType = c.userType;
        dm->UserPower = c.power;
        // The handler sets the items' visibility anew each time the menu opens, so changed rights
        // take effect without a new form.
        photos->pmImageFuncPopup();
        EXPECT_EQ(photos->mImageDelete->isVisible(), c.picture) << c.userType << "/" << c.power;
        EXPECT_EQ(photos->mFingerDelete->isVisible(), c.finger) << c.userType << "/" << c.power;
        EXPECT_TRUE(photos->mImageView->isVisible());
    }
}
