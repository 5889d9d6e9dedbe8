// What a page holds asks before anything replaces it, whoever does the replacing: a row of a list
// beside the entry, a tree node, the page's ⊠, a card reading's callback. Each case types into an
// entry as a demo user reaches it; 否 keeps the typing and what the page shows, 是 lets it go.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "FocusAsClick.h"
#include "Frame_StringGrid.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "QueuedInput.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "TypingWatch.h"
#include "UForm_Entry.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"
#include "WaitOrigins.h"
#include "WindowClick.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "guns/GunRules.h"
#include "idcard/AthleteIdCards.h"
#include "onsite/ResultOnSitePage.h"
#include "related/AthleteRelatedRecords.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteRecordTabs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <tuple>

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
        ServeResultsServerRecord();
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

    // The demo declaring unit's entry page for game 1001, its first sport and first athlete chosen as
    // the user clicks them.
    TFrmEntry *OpenDemoEntryPage()
    {
        LogInDemo(QStringLiteral("13800000020"), 20);
        TFrmEntry *entry = windows->FrmEntry.get();
        entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
        main()->OpenEntryPage();
        WaitForTurn();
        if (entry->ListSports->count() < 2)
            return nullptr;
        UserClickRow(entry->ListSports, 0);
        WaitForTurn();
        if (entry->ListAthletes->count() < 2)
            return nullptr;
        UserClickRow(entry->ListAthletes, 0);
        WaitForTurn();
        return entry->AthleteId.isEmpty() ? nullptr : entry;
    }

    // A height typed for the athlete shown, which the service refuses as the field is left: it
    // stays typed, not taken.
    bool RefusedHeight(TFrmEntry *entry)
    {
        QString error;
        EXPECT_TRUE(standIn->LoadRules(Json::array({Json{{"interface", "Interface_Entry_Function"},
                                                         {"when", Json{{"functype", "8"}}},
                                                         {"ret", -5},
                                                         {"msg", "资料已锁定"}}}),
                                       &error))
            << error.toStdString();
        if (!entry->edtHeight->isVisible() || !entry->edtWeight->isVisible())
            return false;
        dialogs->messages.clear();
        Type(entry->edtHeight, QStringLiteral("5"));
        QTest::mouseClick(entry->edtWeight, Qt::LeftButton);
        return !dialogs->messages.isEmpty() && entry->btnSave_Athlete->isEnabled();
    }

    // The entry page's reads since the last clear: sports, groups, athletes, an athlete, events.
    size_t EntryReads() const
    {
        size_t n = 0;
        for (const RecordedRequest &r : RequestsOf(QStringLiteral("Interface_Entry_Function")))
            n += QStringList{"0", "1", "2", "3", "4"}.contains(
                     QString::fromStdString(r.decoded.value("functype", std::string())))
                     ? 1
                     : 0;
        return n;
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

// How a command on the shown record is given: the user's act (a button, a box ticked, a menu item
// chosen, a key), with the record unlocked and a field of it the command does not send.
struct CommandWay
{
    CommandWay() = default;
    CommandWay(QLineEdit *field, std::function<void()> act, QStringList ownQuestions = {},
               std::function<QString()> shown = {})
        : field(field)
        , act(std::move(act))
        , ownQuestions(std::move(ownQuestions))
        , shown(std::move(shown))
    {}
    QLineEdit *field = nullptr;
    std::function<void()> act;
    // The command's own questions before the typed record's, answered 是.
    QStringList ownQuestions;
    // What the page shows that 否 keeps as it was (besides the typing), when the act changes it.
    std::function<QString()> shown;
};

// A command on the shown record, which reads the record again once the service has it.
struct Command
{
    const char *name;
    std::function<CommandWay()> open;
    const char *sent;
    // The record's reading.
    const char *reread = "Interface_Athlete_Info_Function";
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

// A click through the window where the user sees the widget (at a point of it; its centre by
// default), the box around it scrolled there first.
void UserClick(QWidget *widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    // The page settles its layout first, as it has by the time a user aims.
    QCoreApplication::processEvents();
    EXPECT_TRUE(WheelIntoView(widget, at)) << widget->objectName().toStdString() << " is not to be clicked";
    WindowClick(widget, at);
}

// A check box ticked or unticked by a click on its box.
void UserTick(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    UserClick(box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// The shown record's reply, changed, served from now on: a copy of the demo's rule for it.
void ServeRecordChanged(ServiceStandIn &standIn, const Json &demoRules, const char *interfaceName, const Json &when,
                        const std::function<void(Json &row)> &change)
{
    Json rule;
    for (const Json &r : demoRules)
        if (r.value("interface", std::string()) == interfaceName && r.value("when", Json()) == when &&
            r.contains("rows"))
            rule = r;
    ASSERT_FALSE(rule.is_null()) << interfaceName << " " << when.dump();
    change(rule["rows"][0]);
    QString error;
    ASSERT_TRUE(standIn.LoadRules(Json::array({rule}), &error)) << error.toStdString();
}

} // namespace

// Typed into the unlocked record, a command on it asks before it sends, whatever gives it: 否
// keeps the typing and sends nothing, 是 lets the typing go, sends and reads the record again. A
// command with a question of its own asks that first.
TEST_F(EntryOwnerTest, ACommandOnTheTypedRecordAsksBeforeItSends)
{
    // The organisation manager's registered athletes, the athlete listed by that name unlocked by
    // 修改资料.
    auto unlockedRegistered = [this](const QString &name) -> TFrmAthlete * {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                          QStringLiteral("gbtnAthleteMange"));
        if (!page || !ShowListedAthlete(page, name) || !page->btnModify_Athlete->isVisible())
            return nullptr;
        UserClick(page->btnModify_Athlete);
        return page;
    };
    // The school manager's athletes, the first one unlocked by 修改资料.
    auto unlockedSchool = [this]() -> TFrmAthlete * {
        TFrmAthlete *page = SchoolAthletes();
        if (!page || !page->btnModify_Athlete->isVisible())
            return nullptr;
        UserClick(page->btnModify_Athlete);
        return page;
    };
    // The school manager's coach page, the coach C001 of the tree's first group shown with the
    // declaration's two buttons and unlocked by 修改资料; the command is the button's click.
    auto unlockedCoach = [this](QPushButton *TFrmStaff::*button) -> CommandWay {
        OpenDemoCoachPage();
        ServeRecordChanged(*standIn, DemoRules(standIn->PortText()), "Interface_Staff_Function",
                           Json{{"staffid", "C001"}}, [](Json &row) {
                               row["enabledeclare"] = "1";
                               row["declareundo"] = "1";
                           });
        TFrmStaff *staff = windows->FrmStaff.get();
        QTreeWidgetItem *group = NodeAt(staff->treeCoachs, {0, 0});
        if (!group)
            return {};
        staff->treeCoachs->scrollToItem(group);
        UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
        WaitForTurn();
        const int row = staff->StaffListModel->FindStaff(QStringLiteral("C001"));
        if (row < 0)
            return {};
        UserClickRow(staff->ListAthletes, row);
        WaitForTurn();
        if (!staff->btnModify_Staff->isVisible() || !(staff->*button)->isVisible())
            return {};
        UserClick(staff->btnModify_Staff);
        QPushButton *command = staff->*button;
        return {FirstOpenField(staff->plCoach_Info), [command] { UserClick(command); }};
    };
    // The school manager of an ordinary organisation, where the photo column offers the campus
    // card, on the school's athletes: 张小明 shown (holding the card number given) and unlocked.
    auto unlockedCampusCard = [this](const char *cardNo) -> TFrmAthlete * {
        LoadDemoRules();
        const Json demo = DemoRules(standIn->PortText());
        ServeRecordChanged(*standIn, demo, "Interface_User_Login",
                           Json{{"userid", "MTM4MDAwMDAwMzA="}, {"password", "6E9BECE1914809FB8493146417E722F6"}},
                           [](Json &row) {
                               row["orgfunctype"] = "0";
                               row["orgtype"] = "2";
                           });
        ServeRecordChanged(*standIn, demo, "Interface_Athlete_Info_Function",
                           Json{{"functype", "1"}, {"athleteid", "AT0001"}},
                           [cardNo](Json &row) { row["schoolcardno"] = cardNo; });
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(QSize(1800, 1000));
        ChooseGamesItem(QStringLiteral("演示市体育运动学校"));
        QPushButton *launcher = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnAthleteSchool"));
        if (!launcher)
            return nullptr;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
        TFrmAthlete *page = windows->FrmAthlete.get();
        if (!ShowListedAthlete(page, QStringLiteral("张小明")) || !page->btnModify_Athlete->isVisible() ||
            !page->IdCards()->plSchoolCard->isVisible())
            return nullptr;
        UserClick(page->btnModify_Athlete);
        return page;
    };
    // A decision on the pending request of 赵小丽's record, unlocked; the command is the button's click.
    auto requestDecision = [&](QPushButton *TAthleteRequestPages::*button) -> CommandWay {
        TFrmAthlete *page = unlockedRegistered(QStringLiteral("赵小丽"));
        if (!page)
            return {};
        QPushButton *decision = page->RequestPages()->*button;
        return {FirstOpenField(page->plAthlete_Info), [decision] { UserClick(decision); }};
    };
    const QString coachQuestion =
        QStringLiteral("继续操作将修改该运动员的带训教练设置。\r请谨慎操作！\r是否要继续修改？");
    const Command cases[] = {
        {"运动员注册审核: 审核通过",
         [this]() -> CommandWay {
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
             return {field, [page] { QTest::mouseClick(page->btnApproveOK, Qt::LeftButton); }};
         },
         "APP_Athlete_Approve_Func"},
        {"教练员注册审核: 审核通过",
         [this]() -> CommandWay {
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
             return {FirstOpenField(staff->plCoach_Info),
                     [staff] { QTest::mouseClick(staff->btnApproveOK, Qt::LeftButton); }};
         },
         "APP_Staff_Approve_OK", "Interface_Staff_Function"},
        {"教练员: 注册申报", [&] { return unlockedCoach(&TFrmStaff::btnDeclare); }, "APP_Coach_Enroll_Declare",
         "Interface_Staff_Function"},
        {"教练员: 取消申报", [&] { return unlockedCoach(&TFrmStaff::btnDeclareCancel); }, "APP_Coach_Enroll_Undo",
         "Interface_Staff_Function"},
        // A unit's request on a registered athlete, pending: the organisation decides on it.
        {"业务申请审核: 审核通过", [&] { return requestDecision(&TAthleteRequestPages::btnApproveOK2); },
         "APP_ Athlete_Request_Approve"},
        {"业务申请审核: 审核否决", [&] { return requestDecision(&TAthleteRequestPages::btnApproveFail2); },
         "APP_ Athlete_Request_Approve"},
        // The year typed without Enter is no change the save button shows: the box does not refuse.
        {"是否非本地 ticked with a year typed",
         [&]() -> CommandWay {
             TFrmAthlete *page = unlockedRegistered(QStringLiteral("周小军"));
             if (!page || !page->chkNonLocal->isVisible() || !page->chkNonLocal->isEnabled())
                 return {};
             QCheckBox *box = page->chkNonLocal;
             return {page->edtBirthYear,
                     [box] { UserTick(box); },
                     {},
                     [box] { return QString::number(box->checkState()); }};
         },
         "APP_Athlete_Set_Flags"},
        {"带训教练: 替换设置为主教练",
         [&]() -> CommandWay {
             TFrmAthlete *page = unlockedSchool();
             if (!page || !page->cmbAthlete_Coach2->isVisible() || page->cmbAthlete_Coach2->count() == 0 ||
                 !ChooseFromBox(page->cmbAthlete_Coach2, page->cmbAthlete_Coach2->itemText(0)))
                 return {};
             QPushButton *menuButton = page->btnCoachFUnc;
             return {FirstOpenField(page->plAthlete_Info),
                     [menuButton] {
                         UserClick(menuButton);
                         EXPECT_TRUE(ChooseFromPopup(QStringLiteral("替换设置为主教练")));
                     },
                     {coachQuestion}};
         },
         "APP_Athlete_Set_Flags"},
        // The name on the stored card differs from the record's: the menu offers to take it.
        {"身份证: 同步修改资料为身份证姓名",
         [&]() -> CommandWay {
             TFrmAthlete *page = unlockedRegistered(QStringLiteral("周小军"));
             if (!page || !page->IdCards()->mSyncIDCardName->isVisible())
                 return {};
             QLabel *card = page->IdCards()->myIDCardFrame->Image2;
             return {page->edtBirthYear, [card] {
                         WheelIntoView(card, card->rect().center());
                         UserDoubleClick(card, card->rect().center());
                         EXPECT_TRUE(ChooseFromPopup(QStringLiteral("同步修改资料为身份证姓名")));
                     }};
         },
         "APP_Athlete_Set_Flags"},
        // The card reader types the number into the field and presses Enter.
        {"校园卡: 启动刷卡, the number and Enter",
         [&]() -> CommandWay {
             TFrmAthlete *page = unlockedCampusCard("");
             if (!page)
                 return {};
             TAthleteIdCards *cards = page->IdCards();
             if (!cards->btnStartCard->isEnabled())
                 return {};
             UserClick(cards->btnStartCard);
             QTest::keyClicks(cards->edtSchoolCardNo, QStringLiteral("1234567"));
             QLineEdit *number = cards->edtSchoolCardNo;
             return {FirstOpenField(page->plAthlete_Info), [number] {
                         UserClick(number);
                         QTest::keyClick(number, Qt::Key_Return);
                     }};
         },
         "APP_Set_Athlete_SchoolCardNo"},
        {"校园卡: 清除已有卡号",
         [&]() -> CommandWay {
             TFrmAthlete *page = unlockedCampusCard("0012345678");
             if (!page)
                 return {};
             QPushButton *clear = page->IdCards()->btnDeleteCard;
             if (!clear->isEnabled())
                 return {};
             return {FirstOpenField(page->plAthlete_Info),
                     [clear] { UserClick(clear); },
                     {QStringLiteral("继续操作将清除该运动员已关联的校园卡号。\r请谨慎操作！\r是否要继续操作？")}};
         },
         "APP_Set_Athlete_SchoolCardNo"},
    };
    const QString question = DialogService::DisplayText(UnsavedChangesQuestion);
    for (const Command &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandWay way = c.open();
        ASSERT_NE(way.field, nullptr);
        ASSERT_TRUE(way.field->isVisible() && way.field->isEnabled());
        Type(way.field, QStringLiteral("未保存"));
        const QString typed = way.field->text();
        const QString sent = QString::fromLatin1(c.sent), reread = QString::fromLatin1(c.reread);
        QStringList asked;
        for (const QString &own : way.ownQuestions)
            asked << DialogService::DisplayText(own);
        asked << question;
        const QString shown = way.shown ? way.shown() : QString();

        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = QList<int>(way.ownQuestions.size(), DialogService::Yes) << DialogService::No;
        way.act();
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, asked);
        EXPECT_EQ(way.field->text(), typed) << "否 keeps the typing";
        EXPECT_TRUE(RequestsOf(sent).empty()) << "否 sends nothing";
        EXPECT_TRUE(RequestsOf(reread).empty()) << "否 reads nothing again";
        if (way.shown) {
            EXPECT_EQ(way.shown(), shown) << "否 keeps what the page shows";
        }

        dialogs->questions.clear();
        dialogs->answers = QList<int>(asked.size(), DialogService::Yes);
        way.act();
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, asked);
        EXPECT_EQ(RequestsOf(sent).size(), 1u) << "是 sends";
        EXPECT_FALSE(RequestsOf(reread).empty()) << "是 reads the record again";
        EXPECT_NE(way.field->text(), typed) << "是 lets the typing go";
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

// Enter on the unlocked record's 出生年份 with another field changed: the page says to save first.
// The user shuts the message with Enter; the key's release comes to the window behind, to the year
// still holding the focus, and is no Enter of the year's: the message is said once, not again at
// every Enter that shuts it.
TEST_F(EntryOwnerTest, AMessageShutWithEnterIsSaidOnce)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                      QStringLiteral("gbtnAthleteMange"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    UserClick(page->btnModify_Athlete);
    QLineEdit *other = nullptr;
    for (QLineEdit *field : page->plAthlete_Info->findChildren<QLineEdit *>())
        if (field != page->edtBirthYear && field->isVisible() && field->isEnabled() && !field->isReadOnly() &&
            field->metaObject() == &QLineEdit::staticMetaObject &&
            !qobject_cast<QComboBox *>(field->parentWidget()) && !other)
            other = field;
    ASSERT_NE(other, nullptr);
    Type(other, QStringLiteral("改"));
    ASSERT_TRUE(page->btnSave_Athlete->isEnabled());
    Type(page->edtBirthYear, QStringLiteral("1"));
    FocusAsClick(page->edtBirthYear);

    ModalDialogs *modal = AskForReal();
    modal->keyAnswers = 1;
    standIn->ClearRequests();
    QWindow *window = page->edtBirthYear->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_Return);
    WaitForTurn();
    EXPECT_EQ(modal->messages, QStringList{QStringLiteral("已修改了其他信息，请先保存！")});
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty());
    EXPECT_EQ(modal->keyAnswers, 0) << "the message was shut with Enter";
    AskScripted();
}

// The tests' watch of typed work: a command that sent one field of the unlocked record on its own
// and read the record again without the question loses the rest of the typing, and the watch says
// so; the same typing through the window's own command, which asks, leaves it silent.
TEST_F(EntryOwnerTest, TheWatchReportsTypingACommandLetGoUnasked)
{
    QStringList lost;
    const auto note = [&lost](const QString &what) { lost << what; };
    const TypingWatch::Watch before = TypingWatch::Set({WaitOrigins::UsersActOn, note, note});
    const auto restore = qScopeGuard([&before] { TypingWatch::Set(before); });
    // The demo swimmer unlocked, his birth year typed anew without Enter.
    auto typedYear = [this]() -> TFrmAthlete * {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("在册运动员管理"),
                                          QStringLiteral("gbtnAthleteMange"));
        if (!page || !ShowDemoSwimmer(page))
            return nullptr;
        UserClick(page->btnModify_Athlete);
        QLineEdit *year = page->edtBirthYear;
        if (!year->isVisible() || !year->isEnabled())
            return nullptr;
        QTest::mouseClick(year, Qt::LeftButton);
        QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(year, QStringLiteral("2011"));
        return year->text() == u"2011" ? page : nullptr;
    };

    // The window's own command: asked first, 是 lets the year go; the watch stays silent.
    TFrmAthlete *page = typedYear();
    ASSERT_NE(page, nullptr);
    standIn->ClearRequests();
    dialogs->questions.clear();
    dialogs->answers = {DialogService::Yes};
    UserTick(page->chkNonLocal);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(UnsavedChangesQuestion)});
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size(), 1u);
    EXPECT_EQ(page->edtBirthYear->text(), QStringLiteral("2012")) << "the record read again";
    EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(LogOut());

    // What a command on the box alone would do without the question: the box's value taken as
    // sent, the record read again. The reading's own question (否) keeps the year, and the watch
    // names the command that sent over it.
    page = typedYear();
    ASSERT_NE(page, nullptr);
    page->Entries.Saved(page->chkNonLocal);
    dialogs->answers = {DialogService::No};
    page->ShowChangedAthlete(page->CurrentAthleteID);
    WaitForTurn();
    ASSERT_EQ(lost.size(), 1) << lost.join(u'\n').toStdString();
    EXPECT_TRUE(lost.first().contains(QStringLiteral("unasked"))) << lost.first().toStdString();
    EXPECT_EQ(page->edtBirthYear->text(), QStringLiteral("2011"));
}

namespace {

// The key as the user presses it over the window, the list holding the focus.
void PressKey(QAbstractItemView *list, Qt::Key key)
{
    list->setFocus();
    QWindow *window = list->window()->windowHandle();
    QTest::keyClick(window, key);
    QCoreApplication::processEvents();
}

// What the list highlights: the named value of its one selected row, which is also its current
// one; "(none)" for no row, "(astray)" when selection and current row differ.
QString Highlighted(const QListWidget *list, const char *key)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty() && !list->currentItem())
        return QStringLiteral("(none)");
    if (selected.size() != 1 || selected[0] != list->currentItem())
        return QStringLiteral("(astray)");
    return ItemValue(selected[0], QString::fromLatin1(key));
}

} // namespace

// 枪支管理 as the declaring unit: the second gun shown and its licence number typed, then 删除枪支.
// The delete is confirmed and the typing asked about, once: 否 sends nothing and keeps the gun, its
// typing and its row highlighted; 是 sends the delete, and the list read again shows and highlights
// its first gun, so that 保存资料 then saves that gun, never the one gone.
TEST_F(EntryOwnerTest, ADeleteOverTypingAsksOnceAndTheGunGoneIsNeverSaved)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度枪支管理"),
                                      QStringLiteral("gbtnGunManage"));
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    TAthleteGunPages *guns = page->GunPages();
    ASSERT_GE(list->count(), 2);
    const QString first = ItemValue(list->item(0), QStringLiteral("gunid"));
    const QString second = ItemValue(list->item(1), QStringLiteral("gunid"));
    UserClickRow(list, 1);
    WaitForTurn();
    ASSERT_EQ(guns->CurrentGunID, second);
    EXPECT_EQ(Highlighted(list, "gunid"), second);
    Type(guns->edtLicenceNo, QStringLiteral("改"));
    const QString typed = guns->edtLicenceNo->text();
    const QStringList asked{DialogService::DisplayText(Guns::GunDeleteQuestion(second)),
                            DialogService::DisplayText(UnsavedChangesQuestion)};

    ModalDialogs *modal = AskForReal();
    standIn->ClearRequests();
    modal->answers = {DialogService::Yes, DialogService::No};
    QTest::mouseClick(guns->btnDeleteGun, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(modal->questions, asked);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Gun_Delete_GunInfo")).empty()) << "否 sends nothing";
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Gun_Get_List")).empty());
    EXPECT_EQ(guns->edtLicenceNo->text(), typed);
    EXPECT_EQ(guns->CurrentGunID, second);
    EXPECT_EQ(Highlighted(list, "gunid"), second);

    modal->questions.clear();
    modal->answers = {DialogService::Yes, DialogService::Yes};
    QTest::mouseClick(guns->btnDeleteGun, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(modal->questions, asked);
    const auto deletes = RequestsOf(QStringLiteral("APP_Gun_Delete_GunInfo"));
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_TRUE(deletes[0].suffixParts.contains(second));
    EXPECT_EQ(guns->CurrentGunID, first);
    EXPECT_EQ(guns->edtGunID_Gun->text(), first);
    EXPECT_EQ(Highlighted(list, "gunid"), first);

    // 保存资料 saves the gun shown, the window the user's again once the question has gone.
    modal->questions.clear();
    standIn->ClearRequests();
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    Type(guns->edtLicenceNo, QStringLiteral("-B"));
    QTest::mouseClick(guns->edtRemark_Gun, Qt::LeftButton);
    ASSERT_TRUE(guns->btnSaveGun->isEnabled());
    QTest::mouseClick(guns->btnSaveGun, Qt::LeftButton);
    WaitForTurn();
    const auto saves = RequestsOf(QStringLiteral("APP_Gun_Save_GunInfo"));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].suffixParts.contains(first));
    EXPECT_FALSE(saves[0].suffixParts.contains(second));
    EXPECT_TRUE(modal->questions.isEmpty());
    AskScripted();
}

// 运动员注册审核 as the organisation manager: after 查询, a click and each key that moves the highlight
// shows the athlete it lands on, highlighted; with the shown record changed a key is refused in the
// page's words, and the highlight stays on the athlete shown, whom 审核通过 then decides on.
TEST_F(EntryOwnerTest, TheApprovalListHighlightsTheAthleteShown)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                      QStringLiteral("gbtnAthleteApprove"));
    ASSERT_NE(page, nullptr);
    TAthleteList *query = page->AthleteList();
    // The organisation's query names a sport.
    query->cmbSport->setFocus(Qt::TabFocusReason);
    QTest::keyClick(query->cmbSport, Qt::Key_Down);
    ASSERT_GE(query->cmbSport->currentIndex(), 0);
    QTest::mouseClick(query->btnQuery, Qt::LeftButton);
    WaitForTurn();
    QListWidget *list = query->ListAthletes;
    ASSERT_GE(list->count(), 3);
    EXPECT_EQ(Highlighted(list, "athleteid"),
              page->CurrentAthleteID.isEmpty() ? QStringLiteral("(none)") : page->CurrentAthleteID);
    ModalDialogs *modal = AskForReal();
    UserClickRow(list, 2);
    WaitForTurn();
    ASSERT_EQ(page->CurrentAthleteID, ItemValue(list->item(2), QStringLiteral("athleteid")));
    EXPECT_EQ(Highlighted(list, "athleteid"), page->CurrentAthleteID);
    for (const Qt::Key k : {Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        const QString before = page->CurrentAthleteID;
        PressKey(list, k);
        WaitForTurn();
        EXPECT_EQ(Highlighted(list, "athleteid"), page->CurrentAthleteID);
        EXPECT_FALSE(page->CurrentAthleteID.isEmpty());
        EXPECT_TRUE(modal->questions.isEmpty() && modal->messages.isEmpty()) << before.toStdString();
    }
    ASSERT_TRUE(ShowListedAthlete(page, QStringLiteral("张小明")));
    WaitForTurn();
    ASSERT_TRUE(page->btnModify_Athlete->isVisible());
    QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
    QLineEdit *field = page->edtNationEnrollNo->isVisible() && page->edtNationEnrollNo->isEnabled()
                           ? page->edtNationEnrollNo
                           : FirstOpenField(page->plAthlete_Info);
    ASSERT_NE(field, nullptr);
    Type(field, QStringLiteral("未保存"));
    const QString shown = page->CurrentAthleteID;
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        modal->messages.clear();
        PressKey(list, k);
        WaitForTurn();
        EXPECT_EQ(modal->messages,
                  QStringList{DialogService::DisplayText(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"))});
        EXPECT_EQ(page->CurrentAthleteID, shown);
        EXPECT_EQ(Highlighted(list, "athleteid"), shown);
    }
    AskScripted();
}

// The keys that move a list's highlight choose a row as a click does, whatever draws the list: over
// typed work each asks once, 否 keeps the typing and the highlight on the record shown and reads
// nothing, 是 shows the record the key landed on, highlighted.
TEST_F(EntryOwnerTest, EachKeyThatMovesAHighlightAsksAsAClickDoes)
{
    // The page opened with its list's record shown and typed work held: the list, the field typed
    // into, what the page shows (its record and the highlight) and the question the work asks.
    struct Opened
    {
        QAbstractItemView *list = nullptr;
        QLineEdit *field = nullptr;
        std::function<QString()> shown;
        QString question = UnsavedChangesQuestion;
    };
    const std::pair<const char *, std::function<Opened()>> cases[] = {
        {"the shared look: the gun registry",
         [this]() -> Opened {
             TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度枪支管理"),
                                               QStringLiteral("gbtnGunManage"));
             if (!page || page->AthleteList()->ListAthletes->count() < 3)
                 return {};
             QListWidget *list = page->AthleteList()->ListAthletes;
             UserClickRow(list, 1);
             WaitForTurn();
             TAthleteGunPages *guns = page->GunPages();
             Type(guns->edtLicenceNo, QStringLiteral("9"));
             return {list, guns->edtLicenceNo,
                     [list, guns] { return guns->CurrentGunID + u'|' + Highlighted(list, "gunid"); }};
         }},
        {"a list of its own look: the entry page's sports",
         [this]() -> Opened {
             TFrmEntry *entry = OpenDemoEntryPage();
             if (!entry || !RefusedHeight(entry))
                 return {};
             QListWidget *sports = entry->ListSports;
             return {sports, entry->edtHeight, [entry, sports] {
                         return entry->SportId + u'|' + Highlighted(sports, "sportid") + u'|' + entry->AthleteId +
                                u'|' + Highlighted(entry->ListAthletes, "athleteid");
                     }};
         }},
        {"a tree: the on-site schedule",
         [this]() -> Opened {
             TFrmResult *result = OnSiteAthletics();
             if (!result)
                 return {};
             TResultOnSitePage *onSite = result->OnSitePage();
             QTest::mouseClick(onSite->btnAddSchedule_VRS, Qt::LeftButton);
             Type(onSite->edtScheduleVenue_VRS, QStringLiteral("9"));
             QTreeWidget *tree = onSite->treeSchedlues;
             return {tree, onSite->edtScheduleVenue_VRS,
                     [tree, onSite] {
                         const bool highlighted = tree->currentItem() == onSite->OnSiteNode &&
                                                  tree->selectedItems() == QList<QTreeWidgetItem *>{onSite->OnSiteNode};
                         return (onSite->OnSiteNode ? onSite->OnSiteNode->text(0) : QString()) + u'|' +
                                QString::number(highlighted);
                     },
                     UnsavedNewRecordQuestion};
         }},
    };
    for (const auto &[name, open] : cases) {
        SCOPED_TRACE(name);
        const Opened o = open();
        ASSERT_NE(o.list, nullptr);
        const QString typed = o.field->text();
        const QString before = o.shown();
        const QString question = DialogService::DisplayText(o.question);
        ModalDialogs *modal = AskForReal();
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown}) {
            SCOPED_TRACE(QKeySequence(k).toString().toStdString());
            modal->questions.clear();
            modal->answers = {DialogService::No};
            standIn->ClearRequests();
            PressKey(o.list, k);
            WaitForTurn();
            EXPECT_EQ(modal->questions, QStringList{question});
            EXPECT_EQ(o.field->text(), typed) << "否 keeps the typing";
            EXPECT_EQ(o.shown(), before) << "否 keeps the record shown and its highlight";
            EXPECT_EQ(standIn->RequestCount(), 0u) << "a way the user declined reads nothing";
        }
        modal->questions.clear();
        modal->answers = {DialogService::Yes};
        PressKey(o.list, Qt::Key_Down);
        WaitForTurn();
        EXPECT_EQ(modal->questions, QStringList{question});
        EXPECT_NE(o.shown(), before);
        EXPECT_TRUE(ShownEntries::HighlightsAstray().isEmpty());
        AskScripted();
        ASSERT_NO_FATAL_FAILURE(LogOut());
    }
}

// The entry page as the declaring unit: a height the service did not take stays typed. Another
// group in the filter, another athlete or another sport asks once: 否 reads nothing and keeps the
// athlete, the height, the group and the highlights; 是 lets the height go. The list read again
// chooses no athlete: none is highlighted and no details are shown to be sent.
TEST_F(EntryOwnerTest, TheEntryPageAsksBeforeADetailNotTakenGoes)
{
    TFrmEntry *entry = OpenDemoEntryPage();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(RefusedHeight(entry));
    const QString athlete = entry->AthleteId;
    const QString sport = entry->SportId;
    const QString typed = entry->edtHeight->text();
    QWindow *window = main()->windowHandle();
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"another group",
         [&] {
             entry->cmbEntryGroups->setFocus();
             QTest::keyClick(window, Qt::Key_Down);
         }},
        {"another athlete", [&] { UserClickRow(entry->ListAthletes, 1); }},
        {"another sport", [&] { UserClickRow(entry->ListSports, 1); }},
    };
    const QString question = DialogService::DisplayText(UnsavedChangesQuestion);
    ModalDialogs *modal = AskForReal();
    for (const auto &[name, take] : ways) {
        SCOPED_TRACE(name);
        const int group = entry->cmbEntryGroups->currentIndex();
        modal->questions.clear();
        modal->answers = {DialogService::No};
        standIn->ClearRequests();
        take();
        WaitForTurn();
        EXPECT_EQ(modal->questions, QStringList{question});
        EXPECT_EQ(EntryReads(), 0u) << "否 reads nothing";
        EXPECT_EQ(entry->AthleteId, athlete);
        EXPECT_EQ(entry->SportId, sport);
        EXPECT_EQ(entry->edtHeight->text(), typed);
        EXPECT_EQ(entry->cmbEntryGroups->currentIndex(), group) << "the group the list was read with";
        EXPECT_EQ(Highlighted(entry->ListAthletes, "athleteid"), athlete);
        EXPECT_EQ(Highlighted(entry->ListSports, "sportid"), sport);
    }
    modal->questions.clear();
    modal->answers = {DialogService::Yes};
    standIn->ClearRequests();
    ways[0].second();
    WaitForTurn();
    EXPECT_EQ(modal->questions, QStringList{question});
    EXPECT_GT(EntryReads(), 0u) << "the list read again";
    EXPECT_TRUE(entry->AthleteId.isEmpty());
    EXPECT_TRUE(entry->Layout_AthleteInfo->isHidden());
    EXPECT_EQ(Highlighted(entry->ListAthletes, "athleteid"), QStringLiteral("(none)"));
    // Nothing left typed: the next group reads the list at once.
    modal->questions.clear();
    standIn->ClearRequests();
    ways[0].second();
    WaitForTurn();
    EXPECT_TRUE(modal->questions.isEmpty());
    EXPECT_GT(EntryReads(), 0u);
    AskScripted();
}

// Every list and tree of the pages with entries follows the record its page shows or says it names
// none, as the program's pages are made at a start and again for each login: none can highlight
// one record while a command acts on another.
TEST_F(EntryOwnerTest, EveryListOfAPageWithEntriesFollowsOrNamesNone)
{
    EXPECT_EQ(ShownEntries::ListsUnfollowed(), QStringList());
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    WaitForTurn();
    EXPECT_EQ(ShownEntries::ListsUnfollowed(), QStringList());
}
