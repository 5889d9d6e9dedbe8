// What a page holds asks before anything replaces it, whoever does the replacing: a row of a list
// beside the entry, a tree node, the page's ⊠, a card reading's callback. Each case types into an
// entry as a demo user reaches it; 否 keeps the typing and what the page shows, 是 lets it go.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "Frame_StringGrid.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "onsite/ResultOnSitePage.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteRecordTabs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// Clicked into, then typed as an input method delivers it: one key event a character.
void Type(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString RowKey(QListWidget *list, const char *key)
{
    QListWidgetItem *item = list->currentItem();
    return item ? ItemValue(item, QString::fromLatin1(key)) : QStringLiteral("(none)");
}

QString RowOf(const QListView *list)
{
    return QString::number(list->currentIndex().row());
}

QTreeWidgetItem *NodeAt(QTreeWidget *tree, std::initializer_list<int> path)
{
    QTreeWidgetItem *item = tree->topLevelItem(0);
    for (int i : path)
        item = item ? item->child(i) : nullptr;
    return item;
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// An entry typed into, and the act that would replace it.
struct Typed
{
    QLineEdit *field = nullptr;
    // What the page shows besides the entry: its record, the row or node highlighted.
    std::function<QString()> shown;
    std::function<void()> replace;
    QString question = UnsavedChangesQuestion;
};

} // namespace

class EntryOwnerTest : public DemoAthletePageTest
{
protected:
    void SetUp() override
    {
        DemoAthletePageTest::SetUp();
        // The on-site results client finds the organisation's server through its record on the
        // central host: both are this stand-in.
        auto &settings = AppSettings::Instance();
        savedPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        Json org = Json::array({Json::object({{"orgid", "320100"},
                                              {"orgtype", "2"},
                                              {"app_server_address", "127.0.0.1"},
                                              {"app_server_port", ToUtf8(standIn->PortText())},
                                              {"info_web_address", "https://results.example.org"}})});
        standIn->OnSql(QStringLiteral("Info_Web_Address from Info_Org"), StandInReply::Rows(org, 8));
    }

    void TearDown() override
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedPort);
        DemoAthletePageTest::TearDown();
    }

    // The typing, then the act answered 否 and 是: the page's one question each time; 否 keeps the
    // typing and what the page shows and sends nothing, 是 lets the typing go.
    void ExpectAskedAndKept(const Typed &t)
    {
        ASSERT_NE(t.field, nullptr);
        ASSERT_TRUE(t.field->isVisible() && t.field->isEnabled());
        Type(t.field, QStringLiteral("未保存"));
        const QString typed = t.field->text();
        ASSERT_TRUE(typed.endsWith(QStringLiteral("未保存")));
        const QString shown = t.shown();
        const QString question = DialogService::DisplayText(t.question);

        dialogs->questions.clear();
        dialogs->answers = {DialogService::No};
        t.replace();
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{question});
        EXPECT_EQ(t.field->text(), typed) << "否 keeps the typing";
        EXPECT_EQ(t.shown(), shown) << "否 keeps what the page shows";

        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes};
        t.replace();
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{question});
        EXPECT_NE(t.field->text(), typed) << "是 lets the typing go";
    }

    // The demo school manager's athlete list (its first sport queried), the first athlete shown.
    TFrmAthlete *SchoolAthletes()
    {
        LoadDemoRules();
        TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
        if (!page)
            return nullptr;
        QListWidget *list = page->AthleteList()->ListAthletes;
        page->AthleteList()->cmbSport->setCurrentIndex(0);
        QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        WaitForTurn();
        if (list->count() < 2)
            return nullptr;
        UserClickRow(list, 0);
        WaitForTurn();
        return page->CurrentAthleteID.isEmpty() ? nullptr : page;
    }

    // The demo on-site official's athletics schedule, its first match chosen.
    TFrmResult *OnSiteAthletics()
    {
        LoadDemoRules();
        LogInAs(QStringLiteral("13800000028"), 22, 1500);
        TFrmGameList *games = windows->FrmGameList.get();
        if (games->lstGames->count() != 1)
            return nullptr;
        games->lstGames->setCurrentRow(0);
        QPushButton *onSite = games->GridButtons.value(QStringLiteral("gbtnResult_VRS"));
        if (!onSite)
            return nullptr;
        QTest::mouseClick(onSite, Qt::LeftButton);
        WaitForTurn();
        TFrmResult *result = windows->FrmResult.get();
        QComboBox *sports = result->OnSitePage()->cmbGameSport_VRS;
        sports->setFocus();
        QTest::keyClick(sports, Qt::Key_Down);
        QTest::keyClick(sports, Qt::Key_Down);
        if (result->OnSitePage()->OnSiteSportID != u"TJ")
            return nullptr;
        QTreeWidgetItem *match = NodeAt(result->OnSitePage()->treeSchedlues, {0});
        if (!match)
            return nullptr;
        ClickNode(result->OnSitePage()->treeSchedlues, match);
        return result;
    }

    // The demo card laid on the reader until the reading's question came, then lifted.
    void ReadCard()
    {
        const QDir demo(QStringLiteral(VSC_DEMO_RULES "/../idcard-demo"));
        for (const char *name : {"card.json", "photo.jpg"})
            QFile::copy(demo.filePath(QString::fromLatin1(name)), cards.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs->questions.isEmpty(); }, 5000))
            << dialogs->messages.join(u'|').toStdString();
        QFile::remove(cards.filePath(QStringLiteral("card.json")));
        QTest::qWait(100);
    }

    // The organisation manager's registered athletes, the demo swimmer unlocked by 修改资料 with a
    // field of it typed into, and a card reading started (身份证查找或身份证更新). The card's lookup
    // answers with statusRow. With declaring, the reading declares the card's athlete as the
    // declaring pages' reading does (their opener sets the same mode), and the declaration is
    // accepted.
    Typed CardReadingOnAnUnlockedRecord(const Json &statusRow, bool declaring = false)
    {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                          QStringLiteral("gbtnAthleteMange"));
        if (!page || !ShowDemoSwimmer(page))
            return {};
        QString error;
        EXPECT_TRUE(standIn->LoadRules(Json::array({Json{{"interface", "Interface_Athlete_Info_Function"},
                                                         {"when", Json{{"functitle", "idcardstatus"}}},
                                                         {"rows", Json::array({statusRow})}},
                                                    Json{{"interface", "Interface_Athlete_Info_Function"},
                                                         {"when", Json{{"functitle", "idcardsave"}}},
                                                         {"result", Json{{"Ret", "0"}, {"Msg", "OK"}}}},
                                                    Json{{"interface", "Interface_Athlete_Enroll_Function"},
                                                         {"when", Json{{"functitle", "declarenew"}}},
                                                         {"result", Json{{"Ret", "0"}, {"Msg", "OK"}}}}}),
                                       &error))
            << error.toStdString();
        if (page->AthleteList()->cmbUnit->currentIndex() < 0 && page->AthleteList()->cmbUnit->count() > 0)
            page->AthleteList()->cmbUnit->setCurrentIndex(0);
        QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
        Typed t;
        // The first field the unlock leaves to the user.
        for (QLineEdit *field : page->plAthlete_Info->findChildren<QLineEdit *>())
            if (!t.field && field->isVisible() && field->isEnabled() && !field->isReadOnly() &&
                field->metaObject() == &QLineEdit::staticMetaObject &&
                !qobject_cast<QComboBox *>(field->parentWidget()))
                t.field = field;
        TIDCard_Frame *frame = page->IdCards()->myIDCardFrame;
        frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
        frame->ReadIDCardTimer->setInterval(5);
        t.shown = [page] {
            return page->CurrentAthleteID + (page->EditMode ? QStringLiteral("|edit") : QStringLiteral("|shown"));
        };
        t.replace = [this, page, frame, declaring] {
            if (!frame->IsIDCardReading())
                QTest::mouseClick(page->IdCards()->btnIDCardQuery, Qt::LeftButton);
            if (declaring && frame->IsIDCardReading()) {
                frame->SetIDCardWorkMode(4);
                frame->StartIDCardReader(true);
            }
            ReadCard();
        };
        return t;
    }

    QString savedPort;
    QTemporaryDir cards;
};

// Every way named: a row of a list beside the entry, a tree node and the page's ⊠, a card
// reading's callbacks, on the pages that hold those entries.
TEST_F(EntryOwnerTest, WhatReplacesATypedEntryAsksAndNoKeepsIt)
{
    struct Case
    {
        const char *name;
        std::function<Typed()> open;
    };
    const Case cases[] = {
        {"参赛成绩登记: another result of the list",
         [this] {
             TFrmAthlete *page = OpenTeamGroup();
             if (!page)
                 return Typed();
             QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")),
                               Qt::LeftButton);
             WaitForTurn();
             TAthleteGameResults *results = page->GameResults();
             if (page->ActivePage() != page->tabGameResult || results->ListResult->count() < 2)
                 return Typed();
             QListWidget *list = results->ListResult;
             return Typed{results->edtResult_GameResult,
                          [list, results] { return RowKey(list, "resultid") + u'|' + results->ShownResultID; },
                          [list] { UserClickRow(list, 1); }};
         }},
        {"竞赛编排及现场成绩: a new schedule item, another tree node",
         [this] {
             TFrmResult *result = OnSiteAthletics();
             if (!result)
                 return Typed();
             TResultOnSitePage *onSite = result->OnSitePage();
             QTest::mouseClick(onSite->btnAddSchedule_VRS, Qt::LeftButton);
             QTreeWidget *tree = onSite->treeSchedlues;
             return Typed{onSite->edtScheduleVenue_VRS,
                          [tree] { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); },
                          [tree] {
                              ClickNode(tree, NodeAt(tree, {0, 0}));
                          },
                          UnsavedNewRecordQuestion};
         }},
        {"竞赛编排及现场成绩: a new schedule item, the page's ⊠",
         [this] {
             TFrmResult *result = OnSiteAthletics();
             if (!result)
                 return Typed();
             TResultOnSitePage *onSite = result->OnSitePage();
             QTest::mouseClick(onSite->btnAddSchedule_VRS, Qt::LeftButton);
             return Typed{onSite->edtScheduleVenue_VRS,
                          [this, result] {
                              return QString::number(main()->CurrentPage == result->LayoutForm &&
                                                     result->LayoutForm->isVisible());
                          },
                          [result] { QTest::mouseClick(result->RectBtClose, Qt::LeftButton); },
                          UnsavedNewRecordQuestion};
         }},
        {"the card's update of the shown record",
         [this] {
             return CardReadingOnAnUnlockedRecord(Json{{"idcardstatus", "1"},
                                                       {"athleteid", "AT0007"},
                                                       {"status", "0"},
                                                       {"approveback", "0"},
                                                       {"validity", "20250315"},
                                                       {"idcardorg", "北京市公安局东城分局"},
                                                       {"unit", "演示区体育中心"},
                                                       {"sport", "游泳"}});
         }},
        {"the card's link to the shown record",
         [this] {
             return CardReadingOnAnUnlockedRecord(Json{{"idcardstatus", "2"},
                                                       {"athleteid", "AT0007"},
                                                       {"status", "0"},
                                                       {"approveback", "8"},
                                                       {"validity", "20250315"},
                                                       {"idcardorg", "北京市公安局东城分局"},
                                                       {"unit", "演示区体育中心"},
                                                       {"sport", "游泳"}});
         }},
        {"the card's declaration of the shown record",
         [this] {
             return CardReadingOnAnUnlockedRecord(Json{{"idcardstatus", "1"},
                                                       {"athleteid", "AT0007"},
                                                       {"status", "0"},
                                                       {"approveback", "0"},
                                                       {"validity", "20250315"},
                                                       {"idcardorg", "北京市公安局东城分局"},
                                                       {"unit", "演示区体育中心"},
                                                       {"sport", "游泳"}},
                                                  true);
         }},
        {"the gun registry: another gun of the list",
         [this] {
             TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度枪支管理"),
                                               QStringLiteral("gbtnGunManage"));
             if (!page || page->AthleteList()->ListAthletes->count() < 2)
                 return Typed();
             QListWidget *list = page->AthleteList()->ListAthletes;
             TAthleteGunPages *guns = page->GunPages();
             return Typed{guns->edtLicenceNo,
                          [list, guns] { return RowKey(list, "gunid") + u'|' + guns->CurrentGunID; },
                          [list] { UserClickRow(list, 1); }};
         }},
        {"the coach's resume: a listed resume",
         [this] {
             OpenDemoCoachPage();
             TFrmStaff *staff = windows->FrmStaff.get();
             QTreeWidgetItem *group = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
             staff->treeCoachs->scrollToItem(group);
             UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
             WaitForTurn();
             staff->mResume->trigger();
             if (staff->ResumeModel->rowCount() < 1)
                 return Typed();
             QTest::mouseClick(staff->btnAdd_Resume, Qt::LeftButton);
             QListView *list = staff->ListResume;
             return Typed{staff->edtUnit_Resume, [list, staff] { return RowOf(list) + u'|' + staff->CurrentStaffID; },
                          [list] { UserClickRow(list, 0); }};
         }},
        {"the judge's resume: a listed resume",
         [this] {
             LogInDemo(QStringLiteral("13800000027"), 27);
             ChooseGamesItem(QStringLiteral("2026年度裁判员注册"));
             QTest::mouseClick(windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnJudgeResume")),
                               Qt::LeftButton);
             WaitForTurn();
             TFrmStaff *staff = windows->FrmStaff.get();
             if (staff->CurrentStaffID.isEmpty() && staff->StaffListModel->rowCount() > 0)
                 UserClickRow(staff->ListAthletes, 0);
             if (staff->JudgeResumeModel->rowCount() < 1)
                 return Typed();
             QTest::mouseClick(staff->btnAdd_Judge, Qt::LeftButton);
             QListView *list = staff->ListResume_Judge;
             return Typed{staff->edtGameAddress_Judge,
                          [list, staff] { return RowOf(list) + u'|' + staff->CurrentStaffID; },
                          [list] { UserClickRow(list, 0); }};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Typed typed = c.open();
        ASSERT_NO_FATAL_FAILURE(ExpectAskedAndKept(typed));
        ASSERT_NO_FATAL_FAILURE(LogOut());
    }
}

// The athlete record's own entries (levels, resume, family): typed after 添加资料, another athlete
// of the list asks; 否 keeps the typing, the page and the athlete highlighted.
TEST_F(EntryOwnerTest, ARecordsSubRecordEntryAsksBeforeAnotherAthlete)
{
    struct Case
    {
        const char *name;
        QAction *TAthleteRelatedRecords::*item;
        QPushButton *TAthleteRecordTabs::*add;
        QLineEdit *TAthleteRecordTabs::*field;
    };
    const Case cases[] = {
        {"运动等级", &TAthleteRelatedRecords::mInfo_AthleteLevel, &TAthleteRecordTabs::btnAdd_Level,
         &TAthleteRecordTabs::edtLevel_Event},
        {"从训简历", &TAthleteRelatedRecords::mInfo_AthleteResume, &TAthleteRecordTabs::btnAdd_Resume,
         &TAthleteRecordTabs::edtResume_Event},
        {"家长资料", &TAthleteRelatedRecords::mInfo_AthleteFamily, &TAthleteRecordTabs::btnAdd_Family,
         &TAthleteRecordTabs::edtFamily_Name},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFrmAthlete *page = SchoolAthletes();
        ASSERT_NE(page, nullptr);
        (page->RelatedRecords()->*c.item)->trigger();
        WaitForTurn();
        QWidget *tab = page->ActivePage();
        ASSERT_NE(tab, page->tbEntry);
        QTest::mouseClick(page->RecordTabs()->*c.add, Qt::LeftButton);
        QListWidget *list = page->AthleteList()->ListAthletes;
        ASSERT_NO_FATAL_FAILURE(ExpectAskedAndKept({page->RecordTabs()->*c.field,
                                                    [page, list, tab] {
                                                        return RowKey(list, "athleteid") + u'|' +
                                                               page->CurrentAthleteID + u'|' +
                                                               QString::number(page->ActivePage() == tab);
                                                    },
                                                    [list] { UserClickRow(list, 1); }}));
        ASSERT_NO_FATAL_FAILURE(LogOut());
    }
}

namespace {

// A command on the shown record, which reads the record again once the service has it.
struct Command
{
    const char *name;
    // Opens the page with a record unlocked; the field typed into and the command's button.
    std::function<std::pair<QLineEdit *, QPushButton *>()> open;
    const char *sent;
};

// The first field of the panel the user may type into.
QLineEdit *FirstOpenField(QWidget *panel)
{
    for (QLineEdit *field : panel->findChildren<QLineEdit *>())
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly() &&
            field->metaObject() == &QLineEdit::staticMetaObject && !qobject_cast<QComboBox *>(field->parentWidget()))
            return field;
    return nullptr;
}

} // namespace

// Typed into the unlocked record, a command on it asks before it sends: 否 keeps the typing and
// sends nothing, 是 lets the typing go and sends.
TEST_F(EntryOwnerTest, ACommandOnTheTypedRecordAsksBeforeItSends)
{
    const Command cases[] = {
        {"运动员注册审核: 审核通过",
         [this]() -> std::pair<QLineEdit *, QPushButton *> {
             TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                               QStringLiteral("gbtnAthleteApprove"));
             if (!page || !ShowListedAthlete(page, QStringLiteral("张小明")))
                 return {};
             WaitForTurn();
             if (!page->btnModify_Athlete->isVisible())
                 return {};
             QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
             QLineEdit *field = page->edtNationEnrollNo->isVisible() && page->edtNationEnrollNo->isEnabled()
                                    ? page->edtNationEnrollNo
                                    : FirstOpenField(page->plAthlete_Info);
             return {field, page->btnApproveOK};
         },
         "APP_Athlete_Approve_Func"},
        {"教练员注册审核: 审核通过",
         [this]() -> std::pair<QLineEdit *, QPushButton *> {
             LogInDemo(QStringLiteral("13800000030"), 30);
             ChooseGamesItem(QStringLiteral("演示市体育运动学校"));
             QPushButton *launcher = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnApproveCoach"));
             if (!launcher)
                 return {};
             QTest::mouseClick(launcher, Qt::LeftButton);
             WaitForTurn();
             TFrmStaff *staff = windows->FrmStaff.get();
             if (staff->StaffListModel->rowCount() == 0) {
                 QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
                 WaitForTurn();
             }
             const int row = staff->StaffListModel->FindStaff(QStringLiteral("C003"));
             if (row < 0)
                 return {};
             UserClickRow(staff->ListAthletes, row);
             WaitForTurn();
             if (!staff->btnModify_Staff->isVisible())
                 return {};
             QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
             return {FirstOpenField(staff->plCoach_Info), staff->btnApproveOK};
         },
         "APP_Staff_Approve_OK"},
    };
    const QString question = DialogService::DisplayText(UnsavedChangesQuestion);
    for (const Command &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [field, button] = c.open();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        Type(field, QStringLiteral("未保存"));
        const QString typed = field->text();
        const QString sent = QString::fromLatin1(c.sent);

        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {DialogService::No};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{question});
        EXPECT_EQ(field->text(), typed) << "否 keeps the typing";
        EXPECT_TRUE(RequestsOf(sent).empty()) << "否 sends nothing";

        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{question});
        EXPECT_EQ(RequestsOf(sent).size(), 1u) << "是 sends";
        EXPECT_NE(field->text(), typed) << "是 lets the typing go";
        ASSERT_NO_FATAL_FAILURE(LogOut());
    }
}

// The game-result entry: a result typed, then 切换到导入模式 and back; the typing is still the
// user's, to be typed on, and another result of the list asks before it replaces it.
TEST_F(EntryOwnerTest, AResultTypedBeforeImportModeStaysTyping)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")), Qt::LeftButton);
    WaitForTurn();
    TAthleteGameResults *results = page->GameResults();
    ASSERT_EQ(page->ActivePage(), page->tabGameResult);
    QListWidget *list = results->ListResult;
    ASSERT_GE(list->count(), 2);
    ASSERT_NO_FATAL_FAILURE(
        ExpectAskedAndKept({results->edtResult_GameResult,
                            [list, results] { return RowKey(list, "resultid") + u'|' + results->ShownResultID; },
                            [list, results] {
                                ASSERT_TRUE(results->btnToImport_GameResult->isVisible());
                                QTest::mouseClick(results->btnToImport_GameResult, Qt::LeftButton);
                                QTest::mouseClick(results->btnToEntry_Result, Qt::LeftButton);
                                // Back from the import: what was typed can be typed on.
                                EXPECT_TRUE(results->edtResult_GameResult->isEnabled());
                                UserClickRow(list, 1);
                            }}));
}

// The coaches typed into 相关的教练 are an entry of their own: another result asks first.
TEST_F(EntryOwnerTest, CoachesTypedForAResultAskBeforeAnotherResult)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")), Qt::LeftButton);
    WaitForTurn();
    TAthleteGameResults *results = page->GameResults();
    QListWidget *list = results->ListResult;
    ASSERT_GE(list->count(), 2);
    QPlainTextEdit *memo = results->edtResultCoach;
    ASSERT_TRUE(memo->isVisible() && memo->isEnabled());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    for (const QChar c : QStringLiteral("\n未保存教练"))
        QTest::sendKeyEvent(QTest::Click, memo, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    const QString typed = memo->toPlainText();
    ASSERT_TRUE(typed.endsWith(QStringLiteral("未保存教练")));
    const QString shown = RowKey(list, "resultid");
    const QString question = DialogService::DisplayText(UnsavedChangesQuestion);

    dialogs->questions.clear();
    dialogs->answers = {DialogService::No};
    UserClickRow(list, 1);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{question});
    EXPECT_EQ(memo->toPlainText(), typed) << "否 keeps the typing";
    EXPECT_EQ(RowKey(list, "resultid"), shown);

    dialogs->questions.clear();
    dialogs->answers = {DialogService::Yes};
    UserClickRow(list, 1);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{question});
    EXPECT_FALSE(memo->toPlainText().contains(QStringLiteral("未保存教练"))) << "是 lets the typing go";
}

// A year typed into 出生年份 of the unlocked record without Enter is a change of the record: another
// athlete of the list is refused, and the year stays typed.
TEST_F(EntryOwnerTest, AYearTypedWithoutEnterKeepsTheRecord)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                      QStringLiteral("gbtnAthleteMange"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    WaitForTurn();
    QListWidget *list = page->AthleteList()->ListAthletes;
    ASSERT_GE(list->count(), 2);
    QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
    ASSERT_TRUE(page->edtBirthYear->isVisible() && page->edtBirthYear->isEnabled());
    Type(page->edtBirthYear, QStringLiteral("2011"));
    const QString typed = page->edtBirthYear->text();
    const QString shown = page->CurrentAthleteID;
    int other = 0;
    while (other < list->count() && ItemValue(list->item(other), QStringLiteral("athleteid")) == shown)
        ++other;
    ASSERT_LT(other, list->count());
    dialogs->messages.clear();
    UserClickRow(list, other);
    WaitForTurn();
    EXPECT_EQ(dialogs->messages,
              QStringList{DialogService::DisplayText(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"))});
    EXPECT_EQ(page->edtBirthYear->text(), typed);
    EXPECT_EQ(page->CurrentAthleteID, shown);
    EXPECT_EQ(RowKey(list, "athleteid"), shown);
}
