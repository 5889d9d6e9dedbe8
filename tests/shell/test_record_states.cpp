// The athlete record in each state a user reaches it, at the size the window opens at on a small
// laptop's and a common desktop's screen and filling it: empty before the first query, with the first
// athlete of a query, shown again after a reload, and with a school request under it. Nothing cut,
// nothing over another control, no sideways scrolling. Screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListRowClicks.h"
#include "QueuedInput.h"
#include "WindowEdgeChecks.h"
#include "idcard/AthleteIdCards.h"
#include "requests/AthleteRequestPages.h"

#include "DateEdit.h"
#include "IDCardFmx.h"

#include "UForm_Entry.h"
#include "UForm_Staff.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <map>

namespace {

// A demo user, a games item and the launcher that opens the athlete page from it.
struct Opener
{
    const char *user, *item, *button;
};

QString ShotName(const char *state, const Opener &o, QSize size)
{
    return QStringLiteral("record-%1-%2-%3-%4.png")
        .arg(QString::fromLatin1(state), QString::fromLatin1(o.user).right(2), QString::fromLatin1(o.button),
             LayoutChecks::SizeText(size));
}

} // namespace

class RecordStateTest : public DemoAthletePageTest
{
protected:
    TFrmAthlete *Open(const Opener &o, QSize size)
    {
        main()->showNormal();
        TFrmAthlete *page =
            OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item), QString::fromLatin1(o.button), size);
        if (page)
            Resize(size);
        return page;
    }

    // The page's query bar, its list with each row's button in view, and the record beside them.
    void CheckPage(TFrmAthlete *page, const QString &shot)
    {
        // What the user sees a moment later, once the boxes have fitted their edges.
        QTest::qWait(30);
        EXPECT_EQ(LayoutChecks::Misfits(page->LayoutForm, main()), QStringList());
        EXPECT_LE(BlankBelowTheRecord(page), 40);
        // The photo column's card face is a picture, so the checks above hold it to the box's rule:
        // whole, wholly below the fold, or begun more than a row above it and read on by scrolling.
        QLabel *face = page->IdCards()->myIDCardFrame->Image2;
        EXPECT_FALSE(face->pixmap().isNull());
        QListWidget *list = page->AthleteList()->ListAthletes;
        for (int row = 0; row < list->count(); ++row) {
            if (const std::optional<QPoint> button = RowButtonPoint(list, row)) {
                EXPECT_TRUE(list->viewport()->rect().contains(*button)) << row;
            }
        }
        SaveScreenShot(main(), shot);
    }

    // The room left under the record's last shown control when its box scrolls: what a user finds
    // after scrolling to the bottom (the panels' own margins and spacing under the bar count too).
    static int BlankBelowTheRecord(TFrmAthlete *page)
    {
        QWidget *record = page->plInfo;
        if (record->height() <= page->plInfo1->viewport()->height())
            return 0;
        int bottom = 0;
        for (QWidget *w : LayoutChecks::Controls(record))
            bottom = std::max(bottom, LayoutChecks::In(w, record).bottom());
        return record->height() - 1 - bottom;
    }

    // The swimmers listed with the query bar, the named one shown with a click on its row.
    static bool ShowSwimmer(TFrmAthlete *page, const QString &name)
    {
        TAthleteList *query = page->AthleteList();
        query->cmbSport->setCurrentIndex(query->cmbSport->findText(QStringLiteral("游泳")));
        QTest::mouseClick(query->btnQuery, Qt::LeftButton);
        QListWidget *list = query->ListAthletes;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(name)) {
                ClickRow(list, row);
                return !page->CurrentAthleteID.isEmpty();
            }
        return false;
    }
};

// Each role's athlete page as it opens, with its first athlete, and after the query and the click again.
TEST_F(RecordStateTest, RecordsFitEmptyShownAndReloaded)
{
    const Opener openers[] = {{"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"},
                              {"13800000030", "演示市体育运动学校", "gbtnSchoolTeam"},
                              {"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000024", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"},
                              {"13800000022", "2026年度运动员注册", "gbtnAthleteMange"}};
    for (const Opener &o : openers)
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            SCOPED_TRACE(std::string(o.user) + " " + o.button + " " + LayoutChecks::SizeText(size).toStdString());
            TFrmAthlete *page = Open(o, size);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->plInfo1->isVisible());
            {
                SCOPED_TRACE("empty");
                CheckPage(page, ShotName("empty", o, size));
            }
            ASSERT_TRUE(ShowListedAthlete(page));
            QCoreApplication::processEvents();
            {
                SCOPED_TRACE("first");
                CheckPage(page, ShotName("first", o, size));
            }
            QListWidget *list = page->AthleteList()->ListAthletes;
            const int shown = list->currentRow();
            QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
            ASSERT_GT(list->count(), shown);
            ClickRow(list, std::max(shown, 0));
            QCoreApplication::processEvents();
            {
                SCOPED_TRACE("reloaded");
                CheckPage(page, ShotName("reloaded", o, size));
            }
            main()->hide();
        }
}

// A swimmer with a training request on record: the request's dates, place and squad read whole
// under the record, its buttons beside each other, on the school's pages and the coach's.
TEST_F(RecordStateTest, RecordWithATrainingRequestFits)
{
    const Opener openers[] = {{"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"},
                              {"13800000030", "演示市体育运动学校", "gbtnApproveAthleteSchool"},
                              {"13800000023", "演示市体育运动学校", "gbtnAthleteSchool"}};
    for (const Opener &o : openers)
        for (const QSize size : ScreenSizes) {
            SCOPED_TRACE(std::string(o.user) + " " + o.button + " " + LayoutChecks::SizeText(size).toStdString());
            TFrmAthlete *page = Open(o, size);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(ShowSwimmer(page, QStringLiteral("张小明")));
            QCoreApplication::processEvents();
            TAthleteRequestPages *request = page->RequestPages();
            ASSERT_TRUE(request->plRequest->isVisible());
            EXPECT_EQ(request->edtStartTime->text(), QStringLiteral("2026-12-20"));
            EXPECT_EQ(request->edtRequestRemark->text(), QStringLiteral("省体育训练中心"));
            EXPECT_EQ(request->edtRequestTeam->text(), QStringLiteral("省青年队"));
            CheckPage(page, ShotName("request", o, size));
            main()->hide();
        }
}

// The sports school's swimmer with two coaches on record, in the window as the program opens it
// on a small and a large screen and filling them: the coach history's title and its list are seen
// together, whole in the record's box or wholly below its fold, never the title alone at the foot.
TEST_F(RecordStateTest, CoachHistoryShowsWithItsTitleOrWhollyBelow)
{
    const Opener o{"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"};
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        TFrmAthlete *page = Open(o, size);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ShowSwimmer(page, QStringLiteral("周小军")));
        // What the user sees once the record's box has fitted its edge.
        QTest::qWait(30);
        ASSERT_TRUE(page->ListCoachHistory->isVisible());
        ASSERT_EQ(page->ListCoachHistory->count(), 2);
        QWidget *view = page->plInfo1->viewport();
        QStringList seen;
        for (QWidget *w :
             {static_cast<QWidget *>(page->lbList_Title), static_cast<QWidget *>(page->ListCoachHistory)}) {
            const QRect at = LayoutChecks::In(w, view);
            seen << (view->rect().contains(at)    ? QStringLiteral("in view")
                     : at.top() >= view->height() ? QStringLiteral("below")
                                                  : QStringLiteral("cut"));
        }
        EXPECT_TRUE(seen == QStringList({"in view", "in view"}) || seen == QStringList({"below", "below"}))
            << seen.join(u'/').toStdString();
        EXPECT_EQ(LayoutChecks::Misfits(page->LayoutForm, main()), QStringList());
        SaveScreenShot(main(),
                       QStringLiteral("record-coach-history-") + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
        main()->hide();
    }
}

// The school manager's team record as it first shows and after the list is queried and its row
// clicked again, in the window as the program opens it on a small and a large screen and filling
// them: its button bar whole in view or wholly below the fold, never across the record box's
// edge, and no blank room under it when the box scrolls.
TEST_F(RecordStateTest, TeamRecordBarWholeInViewOrWhollyBelow)
{
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        main()->showNormal();
        TFrmAthlete *page = OpenTeamGroup(size);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(main()->size(), size);
        ASSERT_TRUE(page->plFunc_Athlete->isVisible());
        const auto check = [&](const char *state) {
            SCOPED_TRACE(state);
            EXPECT_EQ(LayoutChecks::ClippedControls(page->tbEntry), QStringList());
            EXPECT_EQ(LayoutChecks::Misfits(page->tbEntry, main()), QStringList());
            EXPECT_LE(BlankBelowTheRecord(page), 40);
            SaveScreenShot(main(), QStringLiteral("record-team-bar-%1-%2.png")
                                       .arg(QString::fromLatin1(state), LayoutChecks::SizeText(size)));
        };
        check("first");
        QListWidget *list = page->AthleteList()->ListAthletes;
        const int shown = std::max(list->currentRow(), 0);
        QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        ASSERT_GT(list->count(), shown);
        ClickRow(list, shown);
        // The record box fits its edge on posted events, after the record's own layout.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
        check("reloaded");
        main()->hide();
    }
}

// The school manager's coach list on a small laptop's screen: the count and the add button whole.
TEST_F(RecordStateTest, CoachListFitsTheSmallScreen)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
    WaitForTurn();
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        Resize(size);
        ASSERT_TRUE(staff->btnAddStaff->isVisible());
        EXPECT_EQ(LayoutChecks::Misfits(staff->LayoutForm, main()), QStringList());
        SaveScreenShot(main(),
                       QStringLiteral("coach-list-30-") + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
    }
}

// The entry page's right column with an athlete chosen, then each of the athlete's events
// (entered, open, a relay): the record's fields whole beside the column's own scroll bar.
TEST_F(RecordStateTest, EntryRecordFitsBesideItsScrollBar)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    ClickRow(entry->ListSports, 0);
    ClickRow(entry->ListAthletes, 0);
    ASSERT_EQ(entry->ListEntry->count(), 4);
    for (int event = -1; event < entry->ListEntry->count(); ++event)
        for (const QSize size : ScreenSizes) {
            SCOPED_TRACE(QStringLiteral("event %1 at %2").arg(event).arg(LayoutChecks::SizeText(size)).toStdString());
            Resize(size);
            if (event >= 0)
                ClickRow(entry->ListEntry, event);
            // What the user sees once the layouts have settled, which a slow build takes longer to do.
            (void)QTest::qWaitFor([&] { return LayoutChecks::Misfits(entry->LayoutForm, main()).isEmpty(); }, 2000);
            ASSERT_TRUE(entry->edtName->isVisible());
            EXPECT_EQ(LayoutChecks::Misfits(entry->LayoutForm, main()), QStringList());
            SaveScreenShot(
                main(), QStringLiteral("entry-record-event%1-%2.png").arg(event + 1).arg(LayoutChecks::SizeText(size)));
        }
}

// The organisation manager's approval page in the window as the program opens it on a small
// laptop's screen and a desktop's, and filling each (as the program maximises it there): the
// query bar shows the same captions and boxes at every size, whole, and each listed row's check
// box lies in view.
TEST_F(RecordStateTest, ApprovalQueryBarAndRowsAlikeAtEverySize)
{
    const Opener o{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"};
    std::map<QString, QStringList> shown;
    const QList<QSize> sizes = LayoutChecks::ScreenWindowSizes();
    for (const QSize size : sizes) {
        const QString name = LayoutChecks::SizeText(size);
        SCOPED_TRACE(name.toStdString());
        TFrmAthlete *page = Open(o, size);
        ASSERT_NE(page, nullptr);
        TAthleteList *query = page->AthleteList();
        QWidget *bar = query->btnQuery;
        while (bar && bar->objectName() != QStringLiteral("plQueryBar"))
            bar = bar->parentWidget();
        ASSERT_NE(bar, nullptr);
        query->cmbSport->setCurrentIndex(0);
        QTest::mouseClick(query->btnQuery, Qt::LeftButton);
        WaitForTurn();
        QListWidget *list = query->ListAthletes;
        ASSERT_GT(list->count(), 0);
        for (QWidget *w : LayoutChecks::Controls(bar))
            shown[name] << LayoutChecks::NameOf(w);
        EXPECT_EQ(LayoutChecks::Misfits(bar, main()), QStringList());
        auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
        ASSERT_NE(look, nullptr);
        for (int row = 0; row < list->count(); ++row) {
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(list->model()->index(row, 0));
            const QRect check = look->CheckRect(option);
            EXPECT_FALSE(check.isNull()) << row;
            EXPECT_TRUE(QRect(QPoint(), list->viewport()->size()).contains(check)) << row;
        }
        SaveScreenShot(main(), QStringLiteral("approval-22-") + name + QStringLiteral(".png"));
        main()->hide();
    }
    const QStringList widest = shown[LayoutChecks::SizeText(sizes.last())];
    EXPECT_TRUE(widest.contains(QStringLiteral("lbSport\"注册项目\""))) << widest.join(u'|').toStdString();
    for (const auto &[name, controls] : shown)
        EXPECT_EQ(controls, widest) << name.toStdString();
}

// The organisation manager's approval page: a pending swimmer's record scrolled down with the wheel
// to its bar, and 审核通过 clicked there. The record read back stays where the user pressed: the
// bar's buttons seen before are seen whole again, none pushed below the box's edge.
TEST_F(RecordStateTest, ApprovedRecordReloadsWithItsBarWhole)
{
    const Opener o{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"};
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        TFrmAthlete *page = Open(o, size);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(main()->size(), size);
        ASSERT_TRUE(ShowSwimmer(page, QStringLiteral("张小明")));
        WaitForTurn();
        QScrollArea *box = page->plInfo1;
        QScrollBar *bar = box->verticalScrollBar();
        // The wheel over the record's captions, until the box is at its foot.
        for (int turn = 0; turn < 20 && bar->value() < bar->maximum(); ++turn) {
            TurnWheel(box->viewport(), QPoint(12, box->viewport()->height() / 2), -1);
            QTest::qWait(5);
        }
        QTest::qWait(30);
        ASSERT_EQ(bar->value(), bar->maximum());
        // The bar's buttons as the user sees them: whole in the box's shown part or not at all.
        const auto buttonsSeen = [&] {
            QStringList seen;
            const QRect shown = box->viewport()->rect();
            for (QPushButton *b : page->plFunc_Athlete->findChildren<QPushButton *>()) {
                const QRect at = LayoutChecks::In(b, box->viewport());
                if (b->isVisible() && shown.intersects(at))
                    seen << LayoutChecks::NameOf(b) + (shown.contains(at) ? QString() : QStringLiteral(" cut"));
            }
            return seen;
        };
        const QStringList before = buttonsSeen();
        ASSERT_TRUE(before.contains(LayoutChecks::NameOf(page->btnApproveOK))) << before.join(u'|').toStdString();
        standIn->ClearRequests();
        QueueClick(page->btnApproveOK);
        QTest::qWait(5);
        WaitForTurn();
        QTest::qWait(30);
        ASSERT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Approve_Func")).size(), 1u);
        EXPECT_EQ(buttonsSeen(), before);
        EXPECT_LE(BlankBelowTheRecord(page), 40);
        SaveScreenShot(main(),
                       QStringLiteral("record-approved-22-") + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
        main()->hide();
    }
}

// The approval page as it opens, nothing chosen: 查询 is refused for want of a unit or a sport, and
// nothing of the page moves under the mouse: the list keeps its width, the record its place and
// its rows.
TEST_F(RecordStateTest, RefusedFirstApprovalQueryMovesNothing)
{
    const Opener o{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"};
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        TFrmAthlete *page = Open(o, size);
        ASSERT_NE(page, nullptr);
        QTest::qWait(30);
        ASSERT_TRUE(page->CurrentAthleteID.isEmpty());
        const auto where = [&] {
            QStringList at;
            for (QWidget *w : LayoutChecks::Controls(page->Layout_Info))
                at << LayoutChecks::NameOf(w) + u' ' + LayoutChecks::RectText(LayoutChecks::In(w, main()));
            return at;
        };
        const QStringList before = where();
        dialogs->messages.clear();
        QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        WaitForTurn();
        QTest::qWait(30);
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择注册单位或项目！")});
        EXPECT_EQ(where(), before);
        main()->hide();
    }
}

// The approving manager's 修改资料 on a school athlete of the approval page, a field changed and
// 保存资料 pressed: the unit box the record's rights keep locked stops nothing, and the change goes
// with the unit as the record stores it.
TEST_F(RecordStateTest, ApprovalModifySavesPastTheLockedUnit)
{
    const Opener o{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"};
    TFrmAthlete *page = Open(o, QSize(1366, 768));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowSwimmer(page, QStringLiteral("张小明")));
    QLineEdit *field = TypeIntoShownRecord(page);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(page->cmbUnit_Athlete->isEnabled());
    ASSERT_TRUE(page->btnSave_Athlete->isEnabled());
    standIn->ClearRequests();
    dialogs->messages.clear();
    page->plInfo1->ensureWidgetVisible(page->btnSave_Athlete);
    QTest::mouseClick(page->btnSave_Athlete, Qt::LeftButton);
    WaitForTurn();
    EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("请选择注册单位")))
        << dialogs->messages.join('|').toStdString();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded.value("unit", ""), "__");
    EXPECT_EQ(sent[0].decoded.value("athleteid", ""), "AT0001");
}

// The same with a record whose athlete type checks the unit, stored with none, the unit box locked
// and empty by the record's rights: the save is not refused for a unit the user cannot choose, and
// the change goes with the unit as the record stores it.
TEST_F(RecordStateTest, ApprovalModifyOfAUnitCheckedTypeSavesPastTheLockedEmptyUnit)
{
    const Opener o{"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"};
    TFrmAthlete *page = Open(o, QSize(1366, 768));
    ASSERT_NE(page, nullptr);
    // The demo's record of 张小明, as an athlete of a type other than a school's, with no unit.
    Json record;
    for (const Json &rule : DemoRules(standIn->PortText()))
        if (rule.value("interface", "") == "Interface_Athlete_Info_Function" && rule.contains("when") &&
            rule["when"].value("functype", "") == "1" && rule["when"].value("athleteid", "") == "AT0001")
            record = rule;
    ASSERT_TRUE(record.contains("rows"));
    record["rows"][0]["athletetype"] = "11";
    record["rows"][0]["unit"] = "";
    ASSERT_TRUE(standIn->LoadRules(Json::array({record})));
    ASSERT_TRUE(ShowSwimmer(page, QStringLiteral("张小明")));
    ASSERT_EQ(page->RecordAthleteType, 11);
    ASSERT_TRUE(page->btnModify_Athlete->isVisible());
    QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
    ASSERT_TRUE(page->EditMode);
    ASSERT_FALSE(page->cmbUnit_Athlete->isEnabled());
    ASSERT_LT(page->cmbUnit_Athlete->currentIndex(), 0);
    QLineEdit *field = nullptr;
    for (QLineEdit *e : page->plAthlete_Info->findChildren<QLineEdit *>())
        if (!field && e->isVisibleTo(page->plAthlete_Info) && e->isEnabled() && !e->isReadOnly() &&
            !qobject_cast<QComboBox *>(e->parentWidget()))
            field = e;
    ASSERT_NE(field, nullptr);
    page->plInfo1->ensureWidgetVisible(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_1);
    ASSERT_TRUE(page->btnSave_Athlete->isEnabled());
    standIn->ClearRequests();
    dialogs->messages.clear();
    page->plInfo1->ensureWidgetVisible(page->btnSave_Athlete);
    QTest::mouseClick(page->btnSave_Athlete, Qt::LeftButton);
    WaitForTurn();
    EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("请选择注册单位")))
        << dialogs->messages.join('|').toStdString();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded.value("unit", ""), "__");
    EXPECT_EQ(sent[0].decoded.value("athleteid", ""), "AT0001");
}
