// The athlete's sub-record pages against the service stand-in, offscreen: record tabs, medical
// file, score pages, entrance score and the lists' deletes.
#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "QuietFormHost.h"
#include "ShownPage.h"
#include "UForm_Athlete.h"
#include "UserDoubleClick.h"
#include "WindowClick.h"
#include "flags/AthleteFlagFields.h"
#include "gameresults/AthleteGameResults.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

namespace {
// Returns a copy of the text with each carriage return turned into a line feed, so that expected
// prompts can be written with \r and compared with what the dialogs recorded: "a\r\rb" becomes
// "a\n\nb". The copy is needed because replace works in place and the parameter is const.
QString Shown(const QString &text)
{
    QString s = text;
    return s.replace('\r', '\n');
}
} // namespace

class SubRecordPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.StaffID = QStringLiteral("S1");
        d.UserFlag = 30;
        d.UserPower = 9;
        d.ServerYear = QStringLiteral("2021");
        // This pass comes back in the bodies of the saves as functionpass, and joined to the staff
        // number in the path of the level delete.
        ServeFunctionPass(QStringLiteral("FP1"));
        // Set before the form is built and opened, since the form takes its school from the login.
        // The X1 in list paths and in the score query's where clause is this value.
        d.SchoolID = QStringLiteral("X1");
        form = std::make_unique<TFrmAthlete>();
        // As the main menu opens it for the school's manager: the form works on the login's school.
        form->OpenAthleteFormWithAccess(30, d.StaffID, 12, 0, QString(), false, true, false, 1, true);
        // The athlete is chosen by writing the fields instead of clicking a list row. The ID goes
        // into paths, bodies and SQL, the name into the captions above the lists.
        form->CurrentAthleteID = QStringLiteral("A7");
        form->CurrentAthleteName = QStringLiteral("张三");
        // Mode 3 lets the pages add and delete. Tests that need view-only access change it to 4 on
        // the open form, and the pages read it again at the next load or click.
        form->AccessMode = 3;
        form->Mode = 1;
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    // Finds requests by the SQL text they carry, for statements that are sent as SQL and so cannot
    // be looked up by function name. The match is a case-sensitive substring, so a table name
    // finds selects and deletes alike. The order of sending is kept, and the result holds copies
    // taken at the time of the call: ask again after a further action.
    std::vector<RecordedRequest> SqlLike(const QString &word) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : standIn->Requests())
            if (r.sql.contains(word))
                out.push_back(r);
        return out;
    }

    // Declared before the form, so it is destroyed after it even if the form has not been reset by
    // then.
    QuietFormHost host;
    std::unique_ptr<TFrmAthlete> form;
};

TEST_F(SubRecordPageTest, RecordTabsLoadSaveAndEnable)
{
    TFrmAthlete &f = *form;
    TAthleteRecordTabs &r = *f.RecordTabs();
    // The same single row answers each load, so the row count stays 1 after a save. A reload shows
    // only in the number of list requests.
    standIn->On("APP_School_Get_LevelList", StandInReply::Rows(Json::array({{{"title", "一级 100米"},
                                                                             {"details", "2024"},
                                                                             {"schoolid", "X1"},
                                                                             {"athleteid", "A7"},
                                                                             {"levelname", "一级"},
                                                                             {"levelevent", "100米"},
                                                                             {"approvestatus", "0"}}})));
    standIn->On("APP_School_Athlete_SetLevel", StandInReply::Result({{"Ret", "0"}}));
    r.cmbLevels->addItems({"一级", "二级"});
    f.RelatedRecords()->mInfo_AthleteLevelClick(nullptr);
    EXPECT_EQ(f.ActivePage(), f.tabLevel);
    auto lists = RequestsOf("APP_School_Get_LevelList");
    ASSERT_EQ(lists.size(), 1u);
    // Only the end of the path is compared: organisation, school, athlete, in that order.
    EXPECT_EQ(lists[0].suffixParts.mid(lists[0].suffixParts.size() - 3), (QStringList{"100", "X1", "A7"}));
    ASSERT_EQ(r.ListLevel->count(), 1);
    EXPECT_EQ(r.ListLevel->item(0)->text(), "一级 100米");
    EXPECT_EQ(ItemValue(r.ListLevel->item(0), "levelevent"), "100米");
    EXPECT_EQ(r.lbTitle_Level->text(), "张三 已登记的运动等级评定记录");
    // Opening the page shows the list with the entry panel locked; the add button is what unlocks
    // it.
    EXPECT_FALSE(r.plLevelEntry->isEnabled());
    EXPECT_TRUE(r.btnAdd_Level->isEnabled());

    // The save button waits for a class and an event, in either order.
    r.btnAdd_LevelClick();
    EXPECT_TRUE(r.plLevelEntry->isEnabled());
    // The blanks around the event are there to be trimmed on the way out: the saved body must
    // carry 200米 without them. Setting text moves no focus, so the exit handler is called by hand
    // in the next line.
    r.edtLevel_Event->setText(" 200米 ");
    r.edtLevel_EventExit();
    EXPECT_FALSE(r.btnSave_Level->isEnabled());
    // No handler is called after this line, so the save button can only be enabled by the combo's
    // own change signal.
    r.cmbLevels->setCurrentIndex(1);
    EXPECT_TRUE(r.btnSave_Level->isEnabled());
    r.edtLevel_Org->setText("省体育局 ");
    r.btnSave_LevelClick();
    auto saves = RequestsOf("APP_School_Athlete_SetLevel");
    ASSERT_EQ(saves.size(), 1u);
    // The keys are compared as a whole list, so a key added, dropped or moved fails here even when
    // the values checked below are right.
    EXPECT_EQ(KeysOf(saves[0].decoded),
              (QStringList{"orgid", "athleteid", "levelname", "levelevent", "leveldate", "levelgame", "levelresult",
                           "levelorg", "levelrank", "remark", "approvestatus", "functionpass"}));
    EXPECT_EQ(Text(saves[0].decoded["levelevent"]), "200米");
    EXPECT_EQ(Text(saves[0].decoded["levelorg"]), "省体育局");
    // The status depends on the menu entry that opened the page: the information entry used above
    // gives "9", the declaration entry used further down gives "0".
    EXPECT_EQ(Text(saves[0].decoded["approvestatus"]), "9");
    EXPECT_EQ(Text(saves[0].decoded["functionpass"]), "FP1");
    EXPECT_EQ(saves[0].suffixParts.last(), "S1");
    // A successful save turns its button off again and loads the list a second time, the first
    // load being that of opening the page.
    EXPECT_FALSE(r.btnSave_Level->isEnabled());
    EXPECT_EQ(RequestsOf("APP_School_Get_LevelList").size(), 2u);
    // The declaration entry sends "0"; view-only access leaves no way to add.
    f.RelatedRecords()->mRequest_AthleteLevelClick(nullptr);
    r.btnAdd_LevelClick();
    r.cmbLevels->setCurrentIndex(0);
    r.edtLevel_Event->setText("跳远");
    r.edtLevel_EventExit();
    r.btnSave_LevelClick();
    EXPECT_EQ(Text(RequestsOf("APP_School_Athlete_SetLevel").back().decoded["approvestatus"]), "0");
    f.AccessMode = 4;
    // The rights are applied when the list loads, so the changed access mode needs this call to
    // show. Rows are still listed in view-only mode; only the add button goes off.
    r.LoadLevelList(f.CurrentAthleteID);
    EXPECT_FALSE(r.btnAdd_Level->isEnabled());
    EXPECT_EQ(r.ListLevel->count(), 1);
}

TEST_F(SubRecordPageTest, ResumeAndFamilyRules)
{
    TFrmAthlete &f = *form;
    TAthleteRecordTabs &r = *f.RecordTabs();
    // A negative code with a text stands for a save the service refuses. The text is what the page
    // must show to the user.
    standIn->On("APP_School_Athlete_SetResume", StandInReply::Code(-5, "简历重复"));
    standIn->On("APP_School_Athlete_SetFamily", StandInReply::Result({{"Ret", "0"}}));
    f.RelatedRecords()->mInfo_AthleteResumeClick(nullptr);
    EXPECT_EQ(f.ActivePage(), f.tabResume);
    r.btnAdd_ResumeClick();
    r.edtResume_Event->setText("   ");
    // The unit is filled in so that the blank event alone keeps the save button off.
    r.edtResume_Unit->setText("省队");
    r.edtResume_EventExit();
    EXPECT_FALSE(r.btnSave_Resume->isEnabled()); // blanks only
    r.edtResume_Event->setText("游泳");
    r.edtResume_EventExit();
    ASSERT_TRUE(r.btnSave_Resume->isEnabled());
    r.btnSave_ResumeClick();
    auto saves = RequestsOf("APP_School_Athlete_SetResume");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(KeysOf(saves[0].decoded),
              (QStringList{"orgid", "athleteid", "starttime", "endtime", "trainingevent", "trainingunit",
                           "trainingplace", "teachername", "result", "remark", "functionpass"}));
    // A failed save keeps the entry as typed, the message shown.
    EXPECT_EQ(dialogs->messages.value(0), "简历重复");
    EXPECT_TRUE(r.btnSave_Resume->isEnabled());
    EXPECT_EQ(r.edtResume_Event->text(), "游泳");

    // Family kinds: 其他 unlocks the appellation, 父亲 writes and locks it. The resume typed above
    // is let go first: the page asks, and 是 ends it.
    dialogs->questions.clear();
    // One yes for the prompt about the unsaved resume. The questions were emptied just before, so
    // the count of 1 below is that prompt and nothing earlier.
    dialogs->answers = {6};
    f.RelatedRecords()->mInfo_AthleteFamilyClick(nullptr);
    EXPECT_EQ(dialogs->questions.size(), 1);
    r.btnAdd_FamilyClick();
    EXPECT_FALSE(r.edtAppellation->isEnabled());
    // Index 2 is 其他 and index 0 is 父亲. Unlocking also empties the appellation, and going back to
    // 父亲 must write it anew, so the two steps together show that no old text is left over.
    r.cmbFamilyType->setCurrentIndex(2);
    r.cmbFamilyTypeChange();
    EXPECT_TRUE(r.edtAppellation->isEnabled());
    EXPECT_EQ(r.edtAppellation->text(), "");
    r.cmbFamilyType->setCurrentIndex(0);
    r.cmbFamilyTypeChange();
    EXPECT_EQ(r.edtAppellation->text(), "父亲");
    EXPECT_FALSE(r.edtAppellation->isEnabled());
    r.edtFamily_Name->setText("  ");
    r.edtFamily_NameExit();
    EXPECT_TRUE(r.btnSave_Family->isEnabled()); // not trimmed here, trimmed when sent
    r.btnSave_FamilyClick();
    const auto family = RequestsOf("APP_School_Athlete_SetFamily");
    ASSERT_EQ(family.size(), 1u);
    // The name was two blanks, which was enough to enable the button, and arrives as an empty
    // string because the trimming happens only while the body is built.
    EXPECT_EQ(Text(family[0].decoded["name"]), "");
    EXPECT_EQ(Text(family[0].decoded["appellation"]), "父亲");
    EXPECT_EQ(KeysOf(family[0].decoded).size(), 12);
}

TEST_F(SubRecordPageTest, TheImportItemsAreOfferedOnlyWhereTheModeTakesAnImport)
{
    TFrmAthlete &f = *form;
    struct Case
    {
        const char *name;
        int mode, userFlag, power;
        bool mayAdd, offered;
    };
    // The rows are chosen so that neighbours differ in one thing. The two registration rows differ
    // only in mayAdd, which decides in mode 1; the two mode 5 rows differ only in the user flag,
    // where 22 is offered the import and 30 is not. Mode 13 offers it although mayAdd is false.
    for (const Case &c :
         {Case{"import mode", 13, 30, 1, false, true}, Case{"registration with adding", 1, 30, 1, true, true},
          Case{"registration without adding", 1, 30, 1, false, false},
          Case{"a record page of a school user", 5, 30, 9, false, false},
          Case{"the association's manager", 5, 22, 9, false, true}}) {
        // Adds the case's name to a failure message, as the expectations below are the same lines
        // for all five rows.
        SCOPED_TRACE(c.name);
        f.Mode = c.mode;
        f.MayAddAthletes = c.mayAdd;
        dm->UserFlag = c.userFlag;
        dm->UserPower = c.power;
        // The items' visibility is worked out when a menu is about to open. Both popup handlers
        // must run after the fields change, or the items would still show the result of the
        // previous case.
        f.RelatedRecords()->pmInfoEntry_SchoolPopup();
        f.RelatedRecords()->pmInfoEntry_EnrollPopup();
        EXPECT_EQ(f.RelatedRecords()->mAthleteImport->isVisible(), c.offered);
        EXPECT_EQ(f.RelatedRecords()->mAthleteImport2->isVisible(), c.offered);
        // The tab's own rule has to agree with the menu items, so that no way in stays open when
        // the items are hidden.
        EXPECT_EQ(f.ImportTabAllowed(), c.offered);
    }
}

TEST_F(SubRecordPageTest, RecordEntriesOfTheEnrolMenuFollowTheOrganisation)
{
    TFrmAthlete &f = *form;
    // Type 6 hides the information entry for levels together with its separator and leaves the
    // declaration entry. Type 1 with InfoType 1 further down turns the two entries round. The
    // popup handler has to run again after each change.
    dm->OrgFuncType = 6;
    f.RelatedRecords()->pmInfoEntry_EnrollPopup();
    EXPECT_FALSE(f.RelatedRecords()->mInfo_AthleteLevel->isVisible());
    EXPECT_FALSE(f.RelatedRecords()->mBreaker_Info_1->isVisible());
    EXPECT_TRUE(f.RelatedRecords()->mRequest_AthleteLevel->isVisible());
    dm->OrgFuncType = 1;
    dm->InfoType = 1;
    f.RelatedRecords()->pmInfoEntry_EnrollPopup();
    EXPECT_TRUE(f.RelatedRecords()->mInfo_AthleteLevel->isVisible());
    EXPECT_FALSE(f.RelatedRecords()->mRequest_AthleteLevel->isVisible());
    // No athlete: only the declaration entry says so.
    f.CurrentAthleteID.clear();
    // Without an athlete this entry returns silently, so the message list is still empty when the
    // declaration entry is tried. That makes message 0 surely the declaration's own.
    f.RelatedRecords()->mInfo_AthleteResumeClick(nullptr);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    f.RelatedRecords()->mRequest_AthleteLevelClick(nullptr);
    EXPECT_EQ(dialogs->messages.value(0), "请先选择运动员！");
}

TEST_F(SubRecordPageTest, DeletesConfirmRunAndReload)
{
    TFrmAthlete &f = *form;
    TAthleteRecordTabs &r = *f.RecordTabs();
    // The row carries the keys of its record. Its resumeid 12 must come back in the where clause
    // of the delete, which is how the statement hits one resume and not all of the athlete's.
    standIn->On("APP_School_Get_ResumeList",
                StandInReply::Rows(Json::array(
                    {{{"title", "2020 省队"}, {"orgid", "100"}, {"athleteid", "A7"}, {"resumeid", "12"}}})));
    // Matches on the table name in the SQL, so the delete is refused with a text while the list
    // itself, asked by function name, still loads.
    standIn->OnSql("tbAthlete_Resume", StandInReply::Code(-3, "无删除权限"));
    f.RelatedRecords()->mInfo_AthleteResumeClick(nullptr);
    r.ListResume->setCurrentRow(0);
    // The row button pops the menu in access mode 3 and names the list.
    QMenu *menu = f.RelatedRecords()->RecordListButtonClick(9, QPoint(10, 10));
    EXPECT_EQ(menu, f.RelatedRecords()->pmDeleteList);
    // Hiding the popup does not undo what the button did: the list's tag stays 9, and the delete
    // command reads that tag to know which list it works on.
    menu->hide();
    // First a no: the question appears and no SQL goes out. The same command with a yes then sends
    // exactly one statement.
    dialogs->answers = {7};
    f.RelatedRecords()->mDeleteListItem->trigger();
    ASSERT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(dialogs->questions[0],
              Shown("继续操作将删除该项从从训简历记录 ！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"));
    EXPECT_TRUE(SqlLike("tbAthlete_Resume").empty());
    dialogs->answers = {6};
    f.RelatedRecords()->mDeleteListItem->trigger();
    const auto sent = SqlLike("tbAthlete_Resume");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sql, "delete from tbAthlete_Resume where OrgID='100' and AthleteID='A7'  and resumeid='12' ");
    // A refused delete says why; the list is reloaded anyway.
    EXPECT_EQ(dialogs->messages.value(0), "无删除权限");
    EXPECT_EQ(RequestsOf("APP_School_Get_ResumeList").size(), 2u);

    // View-only: the row button only sets the tag, the command does nothing.
    f.AccessMode = 4;
    EXPECT_EQ(f.RelatedRecords()->RecordListButtonClick(9, QPoint()), nullptr);
    // A row is selected again on purpose. With none selected the command would also stay quiet,
    // and the check would not show that the access mode stopped it.
    r.ListResume->setCurrentRow(0);
    dialogs->questions.clear();
    f.RelatedRecords()->mDeleteListItem->trigger();
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // Levels go through the service's GET with the typed names as single path parts.
    f.AccessMode = 3;
    standIn->On(
        "APP_School_Get_LevelList",
        StandInReply::Rows(Json::array({{{"title", "t"}, {"levelname", "一级"}, {"levelevent", "100米/蝶泳"}}})));
    standIn->On("APP_School_Athlete_DeleteLevel", StandInReply::Result({{"Ret", "0"}}));
    f.RelatedRecords()->mInfo_AthleteLevelClick(nullptr);
    r.ListLevel->setCurrentRow(0);
    // Tag 7 points the shared delete command at the level list. In mode 3 the button returns the
    // menu, which is what allows hiding it straight from the result.
    f.RelatedRecords()->RecordListButtonClick(7, QPoint())->hide();
    dialogs->answers = {6};
    f.RelatedRecords()->mDeleteListItem->trigger();
    const auto level = RequestsOf("APP_School_Athlete_DeleteLevel");
    ASSERT_EQ(level.size(), 1u);
    // The event name contains a slash and must still arrive as one part. If it were split, the
    // last five parts would shift and end in 100米 and 蝶泳 separately.
    EXPECT_EQ(level[0].suffixParts.mid(level[0].suffixParts.size() - 5),
              (QStringList{"100", "S1|FP1", "A7", "一级", "100米/蝶泳"}));
    EXPECT_EQ(RequestsOf("APP_School_Get_LevelList").size(), 2u);

    // No row selected: nothing asked.
    r.ListLevel->clearSelection();
    // Needed besides clearSelection, which in Qt leaves the current item in place. Only both
    // together give a list with neither a selected nor a current row.
    r.ListLevel->setCurrentItem(nullptr);
    dialogs->questions.clear();
    f.RelatedRecords()->mDeleteListItem->trigger();
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

TEST_F(SubRecordPageTest, MedicalSectionsRoundTripAndRights)
{
    TFrmAthlete &f = *form;
    TAthleteMedicalRecords &m = *f.MedicalRecords();
    // The stand-in keeps what is saved and reads it back by the record's date and slot.
    std::map<QString, QString> stored;
    standIn->On("APP_School_Get_MedicalList", StandInReply::Rows(Json::array({{{"trainingdate", "2024-05-01"},
                                                                               {"details", "d1"},
                                                                               {"orgid", "100"},
                                                                               {"schoolid", "X1"},
                                                                               {"athleteid", "A7"}},
                                                                              {{"trainingdate", "2024-06-01"},
                                                                               {"details", "d2"},
                                                                               {"orgid", "100"},
                                                                               {"schoolid", "X1"},
                                                                               {"athleteid", "A7"}}})));
    // The last two path parts are the record's date and the section number, and the text itself
    // travels in extra. Joined with a slash they form the key of the map, for example a date
    // followed by "/6" for the sixth section.
    standIn->On("APP_School_Save_Medical", [&](const RecordedRequest &r) {
        const QStringList p = r.suffixParts;
        stored[p[p.size() - 2] + "/" + p[p.size() - 1]] = r.extra;
        return StandInReply::Result({{"Ret", "0"}});
    });
    // The empty entry at 0 lets sections 1 to 6 index the array directly. Section 0 is used only
    // for creating a record and has no column to read back.
    const char *columns[] = {"", "Described", "Checked", "Special", "Physiological", "Diagnose", "Adviced"};
    standIn->On("Interface_Image_Func", [&](const RecordedRequest &r) {
        const QString column = Text(r.decoded["imagefield"]);
        const QString addon = Text(r.decoded["addon"]);
        // Only the two listed dates are told apart: whatever does not contain the first is
        // answered as the second. A third record in the list would need a further case here.
        const QString date = addon.contains("2024-05-01") ? "2024-05-01" : "2024-06-01";
        // Reading a section never saved creates an empty entry for it, since the map's index
        // operator inserts missing keys. Visiting the second record thus makes the map grow, so
        // later checks compare its size with one taken just before instead of with a fixed number.
        for (int slot = 1; slot <= 6; ++slot)
            if (column == columns[slot])
                return StandInReply::Rows(
                    Json::array({{{"photo", ToUtf8(stored[date + "/" + QString::number(slot)])}}}));
        return StandInReply::Rows(Json::array());
    });
    f.RelatedRecords()->mInfo_AthleteMedicalClick(nullptr);
    EXPECT_EQ(f.ActivePage(), f.tabMedical);
    ASSERT_EQ(m.ListMedical->count(), 2);
    EXPECT_EQ(m.ListMedical->item(0)->text(), "医疗日期：2024-05-01");
    EXPECT_EQ(m.lbMedical->text(), "张三 医疗记录列表");

    // Adding a record: slot 0 with an empty text, then a reload.
    m.edtMedicalDate->setText("2024-07-01");
    m.btnAddMedicalClick();
    // Checked with count before the text is read, because indexing the map would create the very
    // entry that is being looked for.
    ASSERT_EQ(stored.count("2024-07-01/0"), 1u);
    EXPECT_EQ(stored["2024-07-01/0"], "");

    // Typing before a record is chosen enables the button, saving does nothing.
    m.MedicalMemos[0]->setFocus();
    m.edtDescribed->setPlainText("x");
    m.SaveMedicalSection(1);
    // Still only the new record's entry: with no record chosen there is no date to save under, so
    // the call must send nothing.
    EXPECT_EQ(stored.size(), 1u);

    // Six sections with Chinese text, saved and read back.
    m.ListMedical->setCurrentRow(0);
    m.ListMedicalItemClick(m.ListMedical->item(0));
    EXPECT_EQ(m.MedicalDate, "2024-05-01");
    // Sections count from 1 and the memos from 0, hence slot - 1. Each text has its own number,
    // Chinese characters and a line break, so swapped sections, a wrong encoding or a lost break
    // would all show when it is read back.
    for (int slot = 1; slot <= 6; ++slot) {
        m.MedicalMemos[size_t(slot - 1)]->setPlainText(QStringLiteral("第%1节：头痛\n休息两天").arg(slot));
        m.SaveMedicalSection(slot);
    }
    m.ListMedicalItemClick(m.ListMedical->item(1));
    EXPECT_EQ(m.edtDescribed->toPlainText(), "");
    m.ListMedicalItemClick(m.ListMedical->item(0));
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(m.MedicalMemos[size_t(slot - 1)]->toPlainText(), QStringLiteral("第%1节：头痛\n休息两天").arg(slot));
    // Loading fills the memos by program, which must not count as an edit: after a load no section
    // has anything to save.
    for (QPushButton *b : m.MedicalSaveButtons)
        EXPECT_FALSE(b->isEnabled());

    // A character code page 936 cannot hold is refused, the button stays enabled.
    m.MedicalSaveButtons[1]->setEnabled(true);
    // Section 2 is memo 1 and button 1. The character has no place in that code page, so the save
    // must stop before a request goes out and name the character in its message.
    m.edtChecked->setPlainText("心率😀");
    const size_t before = stored.size();
    m.SaveMedicalSection(2);
    EXPECT_EQ(stored.size(), before);
    // The text saved earlier in the loop is still there, so the refused save has not emptied the
    // stored section.
    EXPECT_EQ(stored["2024-05-01/2"].isEmpty(), false);
    EXPECT_TRUE(dialogs->messages.last().contains("😀"));
    EXPECT_TRUE(m.MedicalSaveButtons[1]->isEnabled());

    // View-only rules: user 30 of power 1 still adds; power 5 gets the query-mode messages.
    f.AccessMode = 4;
    // In view-only mode the user's power decides. With 5 both adding and saving are refused, each
    // with its own message, and the order of the two messages follows the two calls below.
    dm->UserPower = 5;
    dialogs->messages.clear();
    m.btnAddMedicalClick();
    m.SaveMedicalSection(1);
    EXPECT_EQ(dialogs->messages, (QStringList{"查询模式，不能添加", "查询模式，不能修改"}));
    // The delete: power 5 has no right; the row button only sets the tag.
    EXPECT_EQ(m.ListMedicalButtonClick(QPoint()), nullptr);
    // A row is selected so that the answer is about the missing right. The button before it
    // returned no menu but did set the tag, which sends the shared delete command to the medical
    // list.
    m.ListMedical->setCurrentRow(0);
    dialogs->messages.clear();
    f.RelatedRecords()->mDeleteListItem->trigger();
    EXPECT_EQ(dialogs->messages, (QStringList{"没有删除权限！"}));
    // Power 1 in view-only mode deletes.
    dm->UserPower = 1;
    QMenu *menu = m.ListMedicalButtonClick(QPoint());
    ASSERT_NE(menu, nullptr);
    menu->hide();
    m.ListMedical->setCurrentRow(0);
    dialogs->answers = {6};
    f.RelatedRecords()->mDeleteListItem->trigger();
    const auto deletes = SqlLike("tbAthlete_Medical");
    ASSERT_EQ(deletes.size(), 1u);
    // The statement names school, athlete, organisation and the date of the selected row. The
    // spacing, double blanks included, is part of the comparison.
    EXPECT_EQ(deletes[0].sql, "delete from tbAthlete_Medical where SchoolID='X1' and AthleteID='A7'  and OrgID='100'  "
                              "and TrainingDate='2024-05-01' ");
}

TEST_F(SubRecordPageTest, EditedSectionSavedToTheRecordShownBeforeAnotherRowIsClicked)
{
    TFrmAthlete &f = *form;
    TAthleteMedicalRecords &m = *f.MedicalRecords();
    QStringList savePaths;
    standIn->On("APP_School_Get_MedicalList",
                StandInReply::Rows(Json::array({{{"trainingdate", "2024-05-01"}, {"athleteid", "A7"}},
                                                {{"trainingdate", "2024-06-01"}, {"athleteid", "A7"}}})));
    standIn->On("APP_School_Save_Medical", [&](const RecordedRequest &r) {
        savePaths << r.suffixParts.mid(r.suffixParts.size() - 2).join('/');
        // The path is recorded first, so a size of 1 means this is the first save. It fails, and
        // later ones succeed.
        return savePaths.size() == 1 ? StandInReply::Code(-1, "网络错误") : StandInReply::Result({{"Ret", "0"}});
    });
    standIn->On("Interface_Image_Func", StandInReply::Rows(Json::array()));
    f.resize(1000, 800);
    // The save on leaving a memo hangs on real focus changes, and Qt gives a widget the focus only
    // in a shown, active window.
    f.show();
    f.RelatedRecords()->mInfo_AthleteMedicalClick(nullptr);
    m.ListMedicalItemClick(m.ListMedical->item(0));
    f.activateWindow();
    m.edtAdviced->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(m.edtAdviced->hasFocus());
    // Typed into the focused memo, this marks section 6 as changed, which shows in button 5
    // because the buttons count from 0.
    m.edtAdviced->insertPlainText("少练");
    EXPECT_TRUE(m.MedicalSaveButtons[5]->isEnabled());
    // The first save fails: the button stays enabled and the next exit tries again.
    m.ListMedical->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(savePaths, (QStringList{"2024-05-01/6"}));
    EXPECT_TRUE(m.MedicalSaveButtons[5]->isEnabled());
    // The memo is entered and left again without typing. That the save is sent a second time shows
    // that a section still marked as unsaved is enough, and no new edit is needed.
    m.edtAdviced->setFocus();
    m.ListMedical->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(savePaths, (QStringList{"2024-05-01/6", "2024-05-01/6"}));
    EXPECT_FALSE(m.MedicalSaveButtons[5]->isEnabled());
    // Only now does the row change. Both recorded paths name the first record, so the edited text
    // was not written under the date of the row chosen afterwards.
    m.ListMedicalItemClick(m.ListMedical->item(1));
    EXPECT_EQ(m.MedicalDate, "2024-06-01");
}

TEST_F(SubRecordPageTest, CultureCoursesListAndPastedRun)
{
    TFrmAthlete &f = *form;
    f.ScorePages()->CourseNames = QStringList{"语文", "数学", "英语", "物理"};
    f.ScorePages()->CourseFieldNames = QStringList{"C1", "C2", "C3", "C4"};
    // Names, field names and check boxes belong together by index: course 0 is 语文, its box is 0
    // and its column C1. The boxes are shown by hand because only visible ones count for the title
    // line.
    for (int i = 0; i < 4; ++i) {
        f.ScorePages()->CourseChecks[size_t(i)]->setText(f.ScorePages()->CourseNames[i]);
        f.ScorePages()->CourseChecks[size_t(i)]->show();
    }
    f.ScorePages()->CourseChecks[0]->setChecked(true);
    f.ScorePages()->CourseChecks[1]->setChecked(true);
    f.ScorePages()->CourseChecks[5]->setChecked(true); // hidden: never in the title
    standIn->OnSql("Result_Achievement", StandInReply::Rows(Json::array({{{"AthleteID", "A7"},
                                                                          {"CourseYear", "2024"},
                                                                          {"Term", "上半年"},
                                                                          {"SchoolID", "X1"},
                                                                          {"C1", "90"},
                                                                          {"C2", "80"},
                                                                          {"C3", ""},
                                                                          {"C4", "70"}}})));
    f.ScorePages()->LoadCultureResultList("A7");
    const auto sql = SqlLike("Result_Achievement");
    ASSERT_EQ(sql.size(), 1u);
    EXPECT_EQ(sql[0].sql, "select * from school..Result_Achievement where AthleteID='A7'  and SchoolID='X1'  order by "
                          "CourseYear DESC,Term DESC");
    ASSERT_EQ(f.ScorePages()->ListCulture->count(), 1);
    // The courses with a score are split over the item's two lines: the first follows the year,
    // the others follow the term in the detail text. With 90, 80, an empty value and 70 the first
    // line gets 语文:90 and the second 数学:80 and 物理:70; the empty course is left out.
    EXPECT_EQ(f.ScorePages()->ListCulture->item(0)->text(), "2024年\t 语文:90");
    EXPECT_EQ(f.ScorePages()->ListCulture->item(0)->data(ListDetailRole).toString(), "上半年\t 数学:80 物理:70");
    EXPECT_EQ(f.ScorePages()->ListCulture->item(0)->data(ListButtonRole).toString(), "删除");
    EXPECT_EQ(f.ScorePages()->ListCulture->currentRow(), 0);

    f.ScorePages()->edtCulture->setPlainText("【姓名】");
    f.ScorePages()->btnAddTitleClick();
    // The checked and visible courses are put before the closing bracket, separated by tabs, and a
    // new line is begun for the first athlete. Box 5 is checked but hidden and so adds nothing.
    EXPECT_EQ(f.ScorePages()->edtCulture->toPlainText(), "【姓名\t语文\t数学】\n ");

    // Page checks in order.
    f.ScorePages()->btnAddCultureResultClick();
    EXPECT_EQ(dialogs->messages.value(0), "请先选成绩年份！");
    // Entry 14 is the year that the first request below must carry. With the year set, the next
    // click gets as far as the check for the term.
    f.ScorePages()->cmbResultYear->setCurrentIndex(14);
    f.ScorePages()->btnAddCultureResultClick();
    EXPECT_EQ(dialogs->messages.value(1), "请先选成绩学期！");
    f.ScorePages()->cmbResultTerm->setCurrentIndex(0);

    int calls = 0;
    standIn->On("APP_School_Add_Result", [&](const RecordedRequest &) {
        return ++calls == 2 ? StandInReply::Code(-2, "无此运动员") : StandInReply::Result({{"Ret", "0"}});
    });
    // The rows mix tabs and blanks as separators. A run of separators counts as one, so 90, two
    // tabs and 88 give the two results 90|88. The full-width mark in the next row is a value like
    // any other, and the blank line is passed over without a request.
    f.ScorePages()->edtCulture->setPlainText("【姓名\t语文\t数学】\n张三|A7\t90\t\t88\n李四 ！ 70\n\n王五 60 61");
    // Yes starts the import, no at the stop prompt carries on after the refused second row, so the
    // third row is sent as well.
    dialogs->answers = {6, 7};
    f.ScorePages()->btnAddCultureResultClick();
    const auto adds = RequestsOf("APP_School_Add_Result");
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(KeysOf(adds[0].decoded), (QStringList{"functype", "orgid", "athleteid", "resultyear", "term", "course",
                                                    "result", "functionpass", "schoolid"}));
    EXPECT_EQ(Text(adds[0].decoded["athleteid"]), "张三|A7");
    EXPECT_EQ(Text(adds[0].decoded["course"]), "语文|数学");
    EXPECT_EQ(Text(adds[0].decoded["result"]), "90|88");
    EXPECT_EQ(Text(adds[0].decoded["resultyear"]), "2024");
    EXPECT_EQ(Text(adds[1].decoded["result"]), "！|70");
    EXPECT_EQ(dialogs->questions.value(1),
              Shown("李四 ！ 70\r添加成绩数据失败！\r无此运动员\r\r 是否终止添加后续记录？"));
    EXPECT_EQ(SqlLike("Result_Achievement").size(), 2u); // reloaded at the end

    // Yes at the stop prompt: no further lines, no reload; the line before the stop went in.
    calls = 0;
    // With the counter back at 0 the second row fails again, and the yes now stops the run. Two
    // more requests make five in total.
    dialogs->answers = {6, 6};
    f.ScorePages()->btnAddCultureResultClick();
    EXPECT_EQ(RequestsOf("APP_School_Add_Result").size(), 5u);
    EXPECT_EQ(SqlLike("Result_Achievement").size(), 2u);
    EXPECT_EQ(dialogs->messages.last(), "已终止导入，已导入1行，导入失败1行（第2行），未导入1行（第4行）");
    // Without a title line nothing is sent.
    f.ScorePages()->edtCulture->setPlainText("张三 90");
    dialogs->answers = {6};
    f.ScorePages()->btnAddCultureResultClick();
    EXPECT_EQ(dialogs->messages.last(), "没有标题行，无法导入！");
    EXPECT_EQ(RequestsOf("APP_School_Add_Result").size(), 5u);
}

TEST_F(SubRecordPageTest, GamesCultureImportCountsLinesAndEnds)
{
    TFrmAthlete &f = *form;
    standIn->On("APP_School_Add_Result", StandInReply::Result({{"Ret", "0"}}));
    standIn->OnSql("tbAthlete_Culture_Results", StandInReply::Rows(Json::array({{{"AthleteID", "A7"},
                                                                                 {"EnrollYear", "2024"},
                                                                                 {"GameID", "7"},
                                                                                 {"GameName", "年度赛"},
                                                                                 {"Score_Total", "0"},
                                                                                 {"Score_Chinese", "0"},
                                                                                 {"Evaluation", "良"}}})));
    // Adds the resit course to the title, after the two courses that are in it already without
    // being checked here.
    f.ScorePages()->chkEnglishM->setChecked(true);
    f.ScorePages()->btnAddTitle_EnrollClick();
    EXPECT_EQ(f.ScorePages()->edtCulture_Enroll->toPlainText(), "【姓名\t语文\t数学\t英语补考】\n");
    f.ScorePages()->btnAddCulture_EnrollClick();
    EXPECT_EQ(dialogs->messages.value(0), "请先选文化测试赛事！");
    f.ScorePages()->cmbGames->addItem("年度赛");
    // The IDs run parallel to the combo's entries, so choosing entry 0 sends gameid "7".
    f.ScorePages()->CultureGameIDs = QStringList{"7"};
    f.ScorePages()->cmbGames->setCurrentIndex(0);
    // The title and 19 rows, A1 to A19, make a memo of 20 lines. The second digit of the score is
    // i % 10, so A10 has 90 and A19 has 99.
    QStringList lines{"【姓名\t语文】"};
    for (int i = 1; i < 20; ++i)
        lines << QStringLiteral("A%1 9%2").arg(i).arg(i % 10);
    f.ScorePages()->edtCulture_Enroll->setPlainText(lines.join('\n'));
    dialogs->answers = {6};
    dialogs->messages.clear();
    f.ScorePages()->btnAddCulture_EnrollClick();
    const auto adds = RequestsOf("APP_School_Add_Result");
    ASSERT_EQ(adds.size(), 19u);
    EXPECT_EQ(KeysOf(adds[0].decoded), (QStringList{"functype", "orgid", "athleteid", "resultyear", "gameid", "course",
                                                    "result", "functionpass", "schoolid"}));
    EXPECT_EQ(Text(adds[0].decoded["gameid"]), "7");
    // The label counts rows after the title: 19 here, not the memo's 20 lines.
    EXPECT_EQ(f.ScorePages()->lbLineNo->text(), "第19行");
    // Every end counts its lines, whatever the memo's size.
    EXPECT_EQ(dialogs->messages, (QStringList{"导入完成！已导入19行"}));
    EXPECT_TRUE(f.tabCultureResult_Enroll->isEnabled());
    ASSERT_EQ(f.ScorePages()->ListCulture_Enroll->count(), 1);
    // A total of 0 is shown, while the course score of 0 does not appear in the item's text.
    EXPECT_EQ(f.ScorePages()->ListCulture_Enroll->item(0)->text(), "年度赛\t2024年\t总分:0\t良");
    // One more row gives 20 rows in 21 lines. The closing message must follow the number of rows
    // in both runs.
    lines << "A20 90";
    f.ScorePages()->edtCulture_Enroll->setPlainText(lines.join('\n'));
    dialogs->answers = {6};
    dialogs->messages.clear();
    f.ScorePages()->btnAddCulture_EnrollClick();
    EXPECT_EQ(dialogs->messages, (QStringList{"导入完成！已导入20行"}));
}

TEST_F(SubRecordPageTest, TestAndOutlinePagesTypesItemsAndImports)
{
    TFrmAthlete &f = *form;
    f.RecordSport = "游泳";
    standIn->On("APP_School_Add_Result", StandInReply::Result({{"Ret", "0"}}));
    Json items = Json::array();
    for (int i = 1; i <= 30; ++i)
        items.push_back({{"testitemname", ToUtf8(QStringLiteral("项%1").arg(i))}});
    // A slash inside an item's name is the difficult case: the test page and the outline page
    // treat it differently when they send the title, as the two course checks below show.
    items[0]["testitemname"] = "身高/体重";
    standIn->On("APP_School_Get_TestItems", StandInReply::Rows(items));
    standIn->On("APP_School_Get_OutlineItems", StandInReply::Rows(items));
    f.ScorePages()->cmbTestTypes->addItems({"体能", "专项"});
    f.ScorePages()->TestTypeNos = QStringList{"3", "5"};
    // The second type has number 5 and needs a team or sport chosen, so the page stops with a
    // message before it asks for items. The first type, number 3, needs none.
    f.ScorePages()->cmbTestTypes->setCurrentIndex(1);
    f.ScorePages()->cmbTestTypesChange();
    EXPECT_EQ(dialogs->messages.value(0), "请先选择查询的队伍或项目！");
    EXPECT_TRUE(RequestsOf("APP_School_Get_TestItems").empty());
    f.ScorePages()->cmbTestTypes->setCurrentIndex(0);
    f.ScorePages()->cmbTestTypesChange();
    auto asked = RequestsOf("APP_School_Get_TestItems");
    ASSERT_EQ(asked.size(), 1u);
    // The path ends in a slash, which means its last part is empty for this type.
    EXPECT_TRUE(asked[0].suffix.endsWith("/100/3/X1/")) << asked[0].suffix.toStdString();
    EXPECT_TRUE(RequestsOf("APP_School_Get_TestList").back().suffix.endsWith("/100/X1/A7/3"));
    // The service answers with 30 items and the page shows 24 of them. Box 23 is the last one
    // visible; box 24 may be missing or hidden, and both count as not shown.
    EXPECT_FALSE(f.ScorePages()->TestItemChecks[23]->isHidden());
    EXPECT_TRUE(f.ScorePages()->TestItemChecks[24] == nullptr || f.ScorePages()->TestItemChecks[24]->isHidden());
    f.ScorePages()->TestItemChecks[0]->setChecked(true);
    f.ScorePages()->btnAddTestTitleClick();
    // The row is added below the title that the page has just built, so the sent course name comes
    // from the checked box and not from text written here.
    f.ScorePages()->edtTestResult->setPlainText(f.ScorePages()->edtTestResult->toPlainText() + "\n张三 1.2/40");
    f.ScorePages()->edtTestDate->setText("");
    f.ScorePages()->btnAddTestResultClick();
    EXPECT_EQ(dialogs->messages.last(), "请先输入测试日期！");
    f.ScorePages()->edtTestDate->setText("2024-05-01");
    dialogs->answers = {6};
    f.ScorePages()->btnAddTestResultClick();
    auto adds = RequestsOf("APP_School_Add_Result");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(Text(adds[0].decoded["functype"]), "1");
    // On the test page the slash in the item's name is replaced before sending, while the slash in
    // the result 1.2/40 stays as typed.
    EXPECT_EQ(Text(adds[0].decoded["course"]), "身高~^~体重");
    EXPECT_EQ(Text(adds[0].decoded["result"]), "1.2/40");
    EXPECT_EQ(Text(adds[0].decoded["sportname"]), "游泳");
    EXPECT_EQ(Text(adds[0].decoded["typeno"]), "3");

    // Outlines: no type chosen asks items with "1" and lists with "-1"; the title ends fixed.
    f.ScorePages()->cmbOutlineTypesChange();
    EXPECT_TRUE(RequestsOf("APP_School_Get_OutlineItems").back().suffix.endsWith("/100/X1/游泳/1"));
    EXPECT_TRUE(RequestsOf("APP_School_Get_OutlineList").back().suffix.endsWith("/A7/-1"));
    f.ScorePages()->btnAddOutlineTitleClick();
    // No item is checked, yet the title still ends with the overall score and the remark, so these
    // two columns are always sent last.
    EXPECT_EQ(f.ScorePages()->edtOutlineResult->toPlainText(), "【姓名\t综合评分\t评价】\n ");
    f.ScorePages()->edtOutlineResult->setPlainText("【姓名\t身高/体重\t综合评分\t评价】\n张三 1 88 优");
    dialogs->answers = {6};
    f.ScorePages()->btnAddOutlineClick();
    adds = RequestsOf("APP_School_Add_Result");
    // The second request in the list is the outline's, since the test page's import above sent the
    // first. functype tells them apart, "1" for tests and "2" for outlines.
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(Text(adds[1].decoded["functype"]), "2");
    EXPECT_EQ(Text(adds[1].decoded["typeno"]), "1");
    // Unlike on the test page the slash in the name is kept; the bar alone separates the courses.
    EXPECT_EQ(Text(adds[1].decoded["course"]), "身高/体重|综合评分|评价");
}

TEST_F(SubRecordPageTest, EntranceScoreSavedOnLeavingAfterAChange)
{
    TFrmAthlete &f = *form;
    int calls = 0;
    standIn->On("APP_Athlete_Set_Flags", [&](const RecordedRequest &) {
        return ++calls == 1 ? StandInReply::Code(-4, "保存失败") : StandInReply::Result({{"Ret", "0"}});
    });
    f.edtCultureResult->setEnabled(true);
    f.edtCultureResult->setText("80");
    // Entering starts a new watch on the field. The 80 set before it is therefore no change, and
    // leaving straight away sends nothing.
    f.FlagFields()->edtCultureResultEnter();
    f.FlagFields()->edtCultureResultExit();
    EXPECT_EQ(calls, 0);
    f.FlagFields()->edtCultureResultEnter();
    f.edtCultureResult->setText("85");
    f.FlagFields()->edtCultureResultExit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialogs->messages.value(0), "保存失败");
    // A refused score stays in the field, so the user can see what was not saved and change it.
    EXPECT_EQ(f.edtCultureResult->text(), "85");
    f.FlagFields()->edtCultureResultEnter();
    f.FlagFields()->edtCultureResultExit();
    EXPECT_EQ(calls, 1); // untouched after the failure: nothing sent
    f.FlagFields()->edtCultureResultEnter();
    f.edtCultureResult->setText("86");
    f.FlagFields()->edtCultureResultExit();
    ASSERT_EQ(calls, 2);
    const auto sent = RequestsOf("APP_Athlete_Set_Flags");
    EXPECT_EQ(KeysOf(sent.back().decoded),
              (QStringList{"orgid", "athleteid", "idcardno", "functype", "flagvalue", "remark", "functionpass"}));
    EXPECT_EQ(Text(sent.back().decoded["flagvalue"]), "86");
    EXPECT_EQ(Text(sent.back().decoded["functype"]), "13");
    // The flag is down after the successful save, so a further exit would have nothing to send.
    EXPECT_FALSE(f.FlagFields()->CultureResultChanged);
}

TEST_F(SubRecordPageTest, AnEntranceScoreTypedOutlivesAVisitToAnotherWindow)
{
    TFrmAthlete &f = *form;
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Result({{"Ret", "0"}}));
    f.edtCultureResult->setEnabled(true);
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // A real click and real keys are used here, so that the field's own focus events do the work
    // and no handler is called by hand.
    QTest::mouseClick(f.edtCultureResult, Qt::LeftButton);
    ASSERT_TRUE(f.edtCultureResult->hasFocus());
    QTest::keyClicks(f.edtCultureResult, "95");
    // Another window takes the focus and gives it back: neither a leaving nor a new entry.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The field has lost the focus to another window, which must not count as leaving it.
    EXPECT_TRUE(RequestsOf("APP_Athlete_Set_Flags").empty());
    f.LayoutForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.LayoutForm));
    // Coming back gives the field the focus again. If that counted as entering, the flag would be
    // cleared here and the score typed before would never be sent.
    EXPECT_TRUE(f.FlagFields()->CultureResultChanged);
    // Leaving the field sends the score, once.
    QTest::keyClick(f.edtCultureResult, Qt::Key_Tab);
    const auto sent = RequestsOf("APP_Athlete_Set_Flags");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].decoded["flagvalue"]), "95");
    EXPECT_EQ(Text(sent[0].decoded["functype"]), "13");
}

TEST_F(SubRecordPageTest, TheRecordTabsLeadBackAndTheLevelListHasItsMenu)
{
    TFrmAthlete &f = *form;
    TAthleteRecordTabs &r = *f.RecordTabs();
    standIn->On("APP_School_Get_LevelList", StandInReply::Rows(Json::array({{{"title", "一级 100米"},
                                                                             {"details", "2024"},
                                                                             {"schoolid", "X1"},
                                                                             {"athleteid", "A7"},
                                                                             {"levelname", "一级"},
                                                                             {"levelevent", "100米"},
                                                                             {"approvestatus", "0"}}})));
    standIn->On("APP_School_Athlete_DeleteLevel", StandInReply::Result({{"Ret", "0"}}));
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // 返回资料界面 on the resume and family tabs.
    const std::pair<QAction *, const char *> tabs[] = {{f.RelatedRecords()->mInfo_AthleteResume, "btnBackEntry"},
                                                       {f.RelatedRecords()->mInfo_AthleteFamily, "btnToEntry7"}};
    for (const auto &[item, name] : tabs) {
        f.CurrentAthleteID = QStringLiteral("A7"); // the way back clears the panel: no athlete is chosen
        item->trigger();
        // Makes sure the menu item has really left the entry page. Otherwise the check after the
        // click on the back button would pass with nothing having happened.
        ASSERT_NE(f.ActivePage(), f.tbEntry) << name;
        auto *back = f.ActivePage()->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(back->text(), "返回资料界面");
        // Only the family tab is saved as a picture. The short wait lets the window paint first,
        // and the folder is created because saving a pixmap does not create it.
        if (item == f.RelatedRecords()->mInfo_AthleteFamily) {
            QTest::qWait(50);
            QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
            EXPECT_TRUE(f.LayoutForm->grab().save(
                QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("athlete-family-tab.png"))));
        }
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tbEntry) << name;
    }

    // A right click on a level row, through the window as a user's comes, opens the delete menu for
    // the level list; its item picked deletes the row.
    f.CurrentAthleteID = QStringLiteral("A7");
    f.RelatedRecords()->mInfo_AthleteLevel->trigger();
    ASSERT_EQ(r.ListLevel->count(), 1);
    // Cleared so that the 7 checked below can come only from the right click.
    f.RelatedRecords()->DeleteListTag = 0;
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QPoint row = r.ListLevel->visualItemRect(r.ListLevel->item(0)).center();
    WindowClick(r.ListLevel->viewport(), row, Qt::RightButton);
    QMenu *deleteMenu = f.RelatedRecords()->pmDeleteList;
    ASSERT_EQ(f.LastPopupMenu, deleteMenu);
    ASSERT_TRUE(deleteMenu->isVisible());
    EXPECT_EQ(f.RelatedRecords()->DeleteListTag, 7);
    dialogs->answers = {6};
    // The item is picked with the mouse at its own place in the open menu, so the delete runs
    // through the menu and not by a direct trigger.
    QTest::mouseClick(deleteMenu, Qt::LeftButton, {},
                      deleteMenu->actionGeometry(f.RelatedRecords()->mDeleteListItem).center());
    EXPECT_EQ(RequestsOf("APP_School_Athlete_DeleteLevel").size(), 1u);

    // Below the last row there is no menu.
    const QPoint below(20, r.ListLevel->viewport()->height() - 3);
    // Confirms that the point, three pixels above the lower edge, really lies below the rows. A
    // list filled to the bottom would make the check after it meaningless.
    ASSERT_EQ(r.ListLevel->itemAt(below), nullptr);
    // Emptied because it still names the menu opened before; only then does a null afterwards show
    // that no menu was opened.
    f.LastPopupMenu = nullptr;
    WindowClick(r.ListLevel->viewport(), below, Qt::RightButton);
    EXPECT_FALSE(f.RelatedRecords()->pmDeleteList->isVisible());
    EXPECT_EQ(f.LastPopupMenu, nullptr);
    f.RelatedRecords()->pmDeleteList->close();
}

TEST_F(SubRecordPageTest, ADoubleClickOnTheFunctionBarOpensTheImportTab)
{
    TFrmAthlete &f = *form;
    f.MayAddAthletes = true;
    f.ShowPage(f.tbEntry);
    ASSERT_TRUE(ShowAsWindow(form.get()));
    // The record scrolls: the bar is brought into view, as the user scrolls down to it.
    for (QWidget *w = f.plFunc_Athlete->parentWidget(); w; w = w->parentWidget())
        if (auto *scroller = qobject_cast<QScrollArea *>(w)) {
            // The loop climbs from the bar's parent to the nearest scroll area and stops there,
            // since scrolling that one brings the bar into view.
            scroller->ensureWidgetVisible(f.plFunc_Athlete);
            break;
        }
    // Beside the bar's buttons, at its right end.
    const QPoint free(f.plFunc_Athlete->width() - 3, f.plFunc_Athlete->height() / 2);
    // No child lies at the point, so the double click cannot land on one of the bar's buttons.
    ASSERT_EQ(f.plFunc_Athlete->childAt(free), nullptr);
    QWidget *top = f.plFunc_Athlete->window();
    // Asked from the window downwards, the bar must be what is found at the point. This fails if
    // the bar is still scrolled out of view or covered, when a user's click would not reach it.
    ASSERT_EQ(top->childAt(f.plFunc_Athlete->mapTo(top, free)), f.plFunc_Athlete);
    UserDoubleClick(f.plFunc_Athlete, free);
    EXPECT_EQ(f.ActivePage(), f.tabAthleteImport);
}

TEST_F(SubRecordPageTest, EveryButtonHasItsPictureAndThePanelsTheirControls)
{
    for (int i = 0; i < 40; ++i) {
        QPixmap picture(16, 16);
        // The hue rises by 9 a picture and reaches 351 for the last, within the range up to 359
        // that fromHsv takes, so the 40 pictures all differ.
        picture.fill(QColor::fromHsv(i * 9, 200, 200));
        dm->ImageList1 << QIcon(picture);
    }
    // A second form, built after the image list is filled. The fixture's form was made while that
    // list had no pictures from this test, so its buttons cannot serve for the check.
    TFrmAthlete f;
    for (const char *name :
         {"btnSave_Level", "btnAdd_Level", "btnSave_Resume", "btnAdd_Resume", "btnSave_Family", "btnAdd_Family",
          "btnToEntry7", "btnBackEntry", "btnAddTitle", "btnAddTestTitle", "btnAddOutlineTitle", "btnAddTitle_Enroll",
          "btnSaveDescribed", "btnSaveAdviced", "btnToEntry9", "btnQuery"}) {
        auto *button = f.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
    // The traditional-entry button's caption runs downwards, one character a line.
    EXPECT_EQ(f.GameResults()->btnToEntry_Result->text(), "切\n换\n到\n传\n统\n录\n入\n模\n式");
    // The paste panel with that button beside it, for a reviewer.
    ASSERT_TRUE(ShowAsWindow(&f, QSize(1400, 700)));
    f.ShowPage(f.tabGameResult);
    // The two panels take turns on the page: the normal entry is hidden so that the paste panel
    // has the space in the picture.
    f.GameResults()->plGameResultEntry->hide();
    f.GameResults()->plResultEntry->show();
    QTest::qWait(50);
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    EXPECT_TRUE(f.LayoutForm->grab().save(
        QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("athlete-game-result-paste-panel.png"))));
    // The approval remark: its reasons and its button, in their hidden panel.
    EXPECT_NE(f.plRemark_Athlete->findChild<QComboBox *>("cmbRemark_Athlete"), nullptr);
    auto *fail = f.plRemark_Athlete->findChild<QPushButton *>("btnExcuteApproveFail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->text(), "审核为不通过");
    // isHidden asks whether the panel itself is hidden. A negated isVisible would also hold merely
    // because its page is not the one on show.
    EXPECT_TRUE(f.plRemark_Athlete->isHidden());
}
