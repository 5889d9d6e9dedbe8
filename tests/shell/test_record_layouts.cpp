// The record pages as the demo users open them, at the main window's smallest size and on a large
// screen: every caption whole, no control over another, fields wide enough for their values, the
// record shown from its top. Screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "UserDoubleClick.h"
#include "WheelChecks.h"
#include "WindowEdgeChecks.h"
#include "gameresults/AthleteGameResults.h"
#include "list/AthleteList.h"

#include "StaffWidgets.h"
#include "UForm_Staff.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

const QSize Sizes[] = {{1280, 760}, {1920, 1080}};

// A demo user, a games item and the launcher that opens the athlete page from it.
struct Opener
{
    const char *user, *item, *button;
};

} // namespace

class RecordLayoutTest : public DemoAthletePageTest
{
protected:
    // The record box turned to its bottom with the mouse wheel, as a user scrolls to its last rows.
    static void ScrollToBottom(TFrmAthlete *page)
    {
        QWidget *viewport = page->plInfo1->viewport();
        QScrollBar *bar = page->plInfo1->verticalScrollBar();
        // The user wheels once the box is laid out, which a busy machine may not have done yet.
        (void)QTest::qWaitFor([bar] { return bar->maximum() > 0; }, 3000);
        for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_EQ(bar->value(), bar->maximum());
    }

    // The page's athlete list, the swimmers queried with the query button when the opening listed none.
    static QListWidget *ListedAthletes(TFrmAthlete *page)
    {
        QListWidget *list = page->AthleteList()->ListAthletes;
        if (list->count() == 0) {
            page->AthleteList()->cmbSport->setCurrentIndex(
                page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
            QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        }
        return list;
    }

    // The athlete record at both sizes: checks and screenshots named after the record.
    void CheckAthleteRecord(TFrmAthlete *page, const QString &name)
    {
        for (const QSize &size : Sizes) {
            SCOPED_TRACE(SizeName(size).toStdString());
            Resize(size);
            QWidget *record = page->plInfo;
            EXPECT_EQ(page->plInfo1->verticalScrollBar()->value(), 0);
            EXPECT_EQ(LayoutChecks::CutCaptions(record), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(record), QStringList());
            EXPECT_EQ(
                LayoutChecks::NarrowFields(record, {{page->edtIDCard_Athlete, QStringLiteral("32010219800303001X")},
                                                    {page->edtName_Athlete, QStringLiteral("欧阳周小军")},
                                                    {page->edtSchool_Athlete, QStringLiteral("演示市第一中学")},
                                                    {page->edtNationTime, QStringLiteral("2026-12-31")},
                                                    {page->edtNationTime2, QStringLiteral("2026-12-31")},
                                                    {page->edtParantTele_Athlete, QStringLiteral("13900000011")},
                                                    {page->edtSchool_Time, QStringLiteral("2026-12-31")},
                                                    {page->edtTrainingTime, QStringLiteral("2026-12-31")},
                                                    {page->edtNativePlace_Athlete, QStringLiteral("江苏南京")}}),
                QStringList());
            // Each caption on the line of its own field.
            for (const auto &[caption, field] :
                 {std::pair<QWidget *, QWidget *>{page->lbNationTime, page->edtNationTime},
                  {page->lbPolice, page->edtPolice_Athlete},
                  {page->lbNativePlace_Athlete, page->edtNativePlace_Athlete},
                  {page->lbParantTele, page->edtParantTele_Athlete},
                  {page->lbIDCard_Athlete, page->edtIDCard_Athlete}})
                if (caption->isVisibleTo(record) && field->isVisibleTo(record)) {
                    EXPECT_LE(std::abs(LayoutChecks::In(caption, record).center().y() -
                                       LayoutChecks::In(field, record).center().y()),
                              4)
                        << caption->objectName().toStdString();
                }
            SaveScreenShot(main(), name + u'-' + SizeName(size) + QStringLiteral(".png"));
        }
    }
};

// The organisation manager's to-do athletes, one shown.
TEST_F(RecordLayoutTest, AthleteRecordOfTheOrganisationManager)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("待办事项：运动员资料审核"),
                                      QStringLiteral("gbtnApproveDo"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    QListWidget *list = page->AthleteList()->ListAthletes;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    CheckAthleteRecord(page, QStringLiteral("record-athlete-22"));
}

// The sports school's athlete record, as its manager and as a coach see it.
TEST_F(RecordLayoutTest, SchoolAthleteRecord)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    CheckAthleteRecord(page, QStringLiteral("record-school-athlete-30"));
}

TEST_F(RecordLayoutTest, SchoolAthleteRecordAsTheCoachSeesIt)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000023"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    CheckAthleteRecord(page, QStringLiteral("record-school-athlete-coach-23"));
}

// The sports school's coach record on the staff page.
TEST_F(RecordLayoutTest, CoachRecord)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    // A double click on the first group of the coach tree lists its coaches.
    QTreeWidget *tree = staff->treeCoachs;
    ASSERT_TRUE(tree->topLevelItem(0) && tree->topLevelItem(0)->childCount() > 0);
    QTreeWidgetItem *group = tree->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(group, nullptr);
    tree->scrollToItem(group);
    const QPoint at = tree->visualItemRect(group).center();
    UserDoubleClick(tree->viewport(), at);
    WaitForTurn();
    ASSERT_GT(staff->StaffListModel->rowCount(), 0);
    const QModelIndex first = staff->StaffListModel->index(0, 0);
    staff->ListAthletes->setCurrentIndex(first);
    QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      staff->ListAthletes->visualRect(first).center());
    ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
    for (const QSize &size : Sizes) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Resize(size);
        QWidget *record = staff->plInfoBody;
        EXPECT_EQ(staff->plInfo->verticalScrollBar()->value(), 0);
        EXPECT_EQ(LayoutChecks::CutCaptions(record), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(record), QStringList());
        EXPECT_EQ(LayoutChecks::NarrowFields(record, {{staff->edtIDCard_Staff, QStringLiteral("32010219800303001X")},
                                                      {staff->edtTele_Staff, QStringLiteral("13900000011")},
                                                      {staff->edtBirthday, QStringLiteral("1980-03-03")},
                                                      {staff->edtGraduateSchool, QStringLiteral("南京体育学院")}}),
                  QStringList());
        SaveScreenShot(main(), QStringLiteral("record-coach-30-") + SizeName(size) + QStringLiteral(".png"));
    }
}

// The wheel turned over the boxes of a record, as a user scrolls it, being modified or only
// shown: the record scrolls, no box changes and nothing is sent.
TEST_F(RecordLayoutTest, RecordsScrollUnderTheWheelAndKeepTheirBoxes)
{
    const auto athlete = [this](bool modify) -> QWidget * {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                          QStringLiteral("gbtnAthleteSchool"));
        if (!page || !ShowDemoSwimmer(page))
            return nullptr;
        if (modify) {
            QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
            EXPECT_TRUE(page->EditMode);
        }
        return page->plInfo1;
    };
    const auto coach = [this]() -> QWidget * {
        OpenDemoCoachPage();
        TFrmStaff *staff = windows->FrmStaff.get();
        QTreeWidget *tree = staff->treeCoachs;
        QTreeWidgetItem *group = tree->topLevelItem(0)->child(0)->child(0);
        tree->scrollToItem(group);
        UserDoubleClick(tree->viewport(), tree->visualItemRect(group).center());
        WaitForTurn();
        const QModelIndex first = staff->StaffListModel->index(0, 0);
        QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, Qt::NoModifier,
                          staff->ListAthletes->visualRect(first).center());
        return staff->CurrentStaffID.isEmpty() ? nullptr : staff->plInfo;
    };
    const std::pair<const char *, std::function<QWidget *()>> records[] = {
        {"athlete being modified", [&] { return athlete(true); }},
        {"athlete shown", [&] { return athlete(false); }},
        {"coach shown", coach}};
    for (const auto &[name, open] : records) {
        SCOPED_TRACE(name);
        QWidget *record = open();
        ASSERT_NE(record, nullptr);
        // The program's window on a laptop: a laptop's full screen leaves the athlete record whole.
        Resize(QSize(1200, 728));
        EXPECT_GT(WheelChecks::WheelOverBoxes(record, *standIn), 0);
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
        main()->hide();
    }
}

// The declaring unit's declaration and gun-holding records: the record scrolled to its bottom
// (where the declaration buttons and the gun list lie) does not leave the next record there, nor
// the page opened again.
TEST_F(RecordLayoutTest, RecordsOpenAtTheirTop)
{
    const std::pair<const char *, const char *> openers[] = {{"2026年度运动员注册申报", "gbtnAthleteDeclare"},
                                                             {"2026年度枪支管理", "gbtnAthleteManage_Gun"}};
    for (const auto &[item, button] : openers) {
        SCOPED_TRACE(button);
        TFrmAthlete *page =
            OpenFromGames(QStringLiteral("13800000020"), QString::fromUtf8(item), QString::fromLatin1(button));
        ASSERT_NE(page, nullptr);
        // A window the user made shorter than a laptop's: there the records fit their box whole.
        Resize(QSize(1366, 600));
        QListWidget *list = ListedAthletes(page);
        ASSERT_GE(list->count(), 2);
        QScrollBar *bar = page->plInfo1->verticalScrollBar();
        const auto atTop = [page, bar] {
            const QRect name = LayoutChecks::In(page->edtName_Athlete, page->plInfo1->viewport());
            return bar->value() == 0 && page->plInfo1->viewport()->rect().contains(name);
        };
        ClickRow(list, 0);
        EXPECT_TRUE(atTop());
        ScrollToBottom(page);
        ClickRow(list, 1);
        EXPECT_TRUE(atTop()) << bar->value();
        ScrollToBottom(page);
        QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(windows->FrmGameList->GridButtons.value(QString::fromLatin1(button)), Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
        EXPECT_TRUE(atTop()) << bar->value();
        SaveScreenShot(main(), QStringLiteral("record-top-%1.png").arg(QString::fromLatin1(button)));
        main()->hide();
    }
}

// The athlete page's query bar as the roles that use it open it, at each screen size and on a
// short row: every caption and the name box's prompt whole, no field over another's caption, all
// of it inside the window, the unit list's units whole.
TEST_F(RecordLayoutTest, AthletePageQueryBar)
{
    const Opener openers[] = {{"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000020", "本单位在册运动员", "gbtnAthleteQuery"},
                              {"13800000022", "待办事项：运动员资料审核", "gbtnApproveDo"},
                              {"13800000022", "2026年度运动员注册", "gbtnAthleteApprove"},
                              {"13800000023", "2026年演示市青少年游泳锦标赛", "gbtnModifyAthlete"},
                              {"13800000030", "演示市体育运动学校", "gbtnAthleteSchool"},
                              {"13800000030", "演示市体育运动学校", "gbtnSchoolTeam"}};
    // The screens, and a short row where the bar must wrap to stay whole.
    const QSize sizes[] = {ScreenSizes[0], ScreenSizes[1], {1024, 768}};
    for (const Opener &o : openers) {
        for (const QSize &size : sizes) {
            SCOPED_TRACE(std::string(o.user) + " " + o.button + " " + SizeName(size).toStdString());
            main()->showNormal();
            TFrmAthlete *page = OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item),
                                              QString::fromLatin1(o.button), size);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
            Resize(size);
            // An approving user picks the unit with the longest name, with the keys.
            QComboBox *unit = page->AthleteList()->cmbUnit;
            if (unit->isVisible() && unit->isEnabled() && unit->currentText().isEmpty() && unit->count() > 0) {
                int longest = 0;
                for (int i = 1; i < unit->count(); ++i)
                    if (unit->itemText(i).size() > unit->itemText(longest).size())
                        longest = i;
                unit->setFocus();
                for (int i = unit->currentIndex(); i < longest; ++i)
                    QTest::keyClick(unit, Qt::Key_Down);
                EXPECT_EQ(unit->currentIndex(), longest);
                QCoreApplication::processEvents();
            }
            QWidget *bar = page->TopToolBar;
            EXPECT_EQ(LayoutChecks::CutCaptions(bar), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(bar), QStringList());
            EXPECT_EQ(LayoutChecks::CutComboTexts(bar), QStringList());
            EXPECT_EQ(LayoutChecks::CutTexts(bar), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(bar, main()), QStringList());
            const QRect window = main()->rect();
            for (QWidget *w : LayoutChecks::Controls(bar))
                EXPECT_TRUE(window.contains(LayoutChecks::In(w, main()))) << LayoutChecks::NameOf(w).toStdString();
            // The opened list shows every unit whole.
            if (unit->isVisible() && unit->count() > 0) {
                unit->showPopup();
                QAbstractItemView *view = unit->view();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
                for (int i = 0; i < unit->count(); ++i) {
                    const QModelIndex index = unit->model()->index(i, 0);
                    EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(index).width())
                        << unit->itemText(i).toStdString();
                }
                unit->hidePopup();
            }
            SaveScreenShot(
                main(), QStringLiteral("query-bar-%1-%2-%3.png")
                            .arg(QString::fromLatin1(o.user).right(2), QString::fromLatin1(o.button), SizeName(size)));
            main()->hide();
        }
    }
}

// The record's photo column as the declaring unit, the organisation manager and the game's
// manager see it: its buttons, the card face and the picture whole beside the record, the column
// scrolling down only, at each screen size.
TEST_F(RecordLayoutTest, PhotoColumnBesideTheRecord)
{
    const Opener openers[] = {{"13800000020", "2026年度运动员注册申报", "gbtnAthleteDeclare"},
                              {"13800000022", "待办事项：运动员资料审核", "gbtnApproveDo"},
                              {"13800000023", "2026年演示市青少年游泳锦标赛", "gbtnModifyAthlete"}};
    for (const Opener &o : openers) {
        SCOPED_TRACE(std::string(o.user) + " " + o.button);
        TFrmAthlete *page =
            OpenFromGames(QString::fromLatin1(o.user), QString::fromUtf8(o.item), QString::fromLatin1(o.button));
        ASSERT_NE(page, nullptr);
        QListWidget *list = ListedAthletes(page);
        ASSERT_GT(list->count(), 0);
        ClickRow(list, 0);
        ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
        for (const QSize &size : ScreenSizes) {
            SCOPED_TRACE(SizeName(size).toStdString());
            Resize(size);
            ASSERT_TRUE(page->plImage1->isVisible());
            QWidget *column = page->plImage;
            EXPECT_EQ(LayoutChecks::SidewaysScrollBars(page->tbEntry), QStringList());
            EXPECT_GE(column->width(), column->minimumSizeHint().width());
            EXPECT_LE(column->width(), page->plImage1->viewport()->width());
            EXPECT_EQ(LayoutChecks::CutCaptions(column), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(column), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(page->LayoutForm, main()), QStringList());
            SaveScreenShot(
                main(), QStringLiteral("photo-column-%1-%2-%3.png")
                            .arg(QString::fromLatin1(o.user).right(2), QString::fromLatin1(o.button), SizeName(size)));
        }
        main()->hide();
    }
}

namespace {

// The demo's answers for a list again, with long names and places in the given fields of each
// row, as an organisation with long names gets them; loaded after the demo's, they win.
Json LongRowRules(const std::function<bool(const Json &)> &which, std::initializer_list<const char *> keys)
{
    Json rules;
    QString error;
    EXPECT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error)) << error.toStdString();
    Json longer = Json::array();
    for (const Json &rule : rules) {
        if (!rule.contains("rows") || !which(rule))
            continue;
        Json copy = rule;
        for (Json &row : copy["rows"])
            for (const char *key : keys)
                if (row.contains(key) && row[key].is_string())
                    row[key] = row[key].get<std::string>() + "（演示市体育运动学校附属青少年训练中心第二分部）";
        longer.push_back(copy);
    }
    return longer;
}

} // namespace

// The school's athlete list and an athlete's game results with rows longer than the list: each
// row's button inside the list's edge, where a click reaches it, the list never scrolling
// sideways, on the screens and on the window the demo walks use.
TEST_F(RecordLayoutTest, LongRowsKeepTheirButtonsInView)
{
    LoadDemoRules();
    const Json longRows = [] {
        Json all = LongRowRules(
            [](const Json &rule) {
                return rule.value("interface", "") == "Interface_Athlete_Info_Function" &&
                       rule.value("when", Json::object()).value("functype", "") == "0";
            },
            {"name", "coach", "training"});
        for (
            const Json &rule : LongRowRules(
                [](const Json &rule) {
                    return rule.value("sql", "") ==
                           R"(^select Type,a\.athleteID,c\.fxm as Name,ResultID,[\s\S]*from  IRS_GameResult_Athlete a)";
                },
                {"gameName", "gameAddr", "EventName1", "Remark"}))
            all.push_back(rule);
        return all;
    }();
    ASSERT_GE(longRows.size(), 2u);
    QString error;
    ASSERT_TRUE(standIn->LoadRules(longRows, &error)) << error.toStdString();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, {1500, 900});
    ASSERT_NE(page, nullptr);
    QListWidget *athletes = page->AthleteList()->ListAthletes;
    page->AthleteList()->cmbSport->setCurrentIndex(page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
    QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    ASSERT_GT(athletes->count(), 1);
    ASSERT_TRUE(athletes->item(0)->text().contains(QStringLiteral("训练中心第二分部")));
    ASSERT_TRUE(ShowDemoSwimmer(page));

    const auto checkList = [this](QListWidget *list, const QString &name) {
        ASSERT_TRUE(list->isVisible());
        for (const QSize &size : {QSize(1500, 900), ScreenSizes[0], ScreenSizes[1]}) {
            SCOPED_TRACE((name + u' ' + SizeName(size)).toStdString());
            Resize(size);
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
            const QRect viewport = list->viewport()->rect();
            for (int row = 0; row < list->count(); ++row) {
                const std::optional<QPoint> button = RowButtonPoint(list, row);
                ASSERT_TRUE(button.has_value()) << row;
                EXPECT_TRUE(viewport.contains(*button)) << row << ": " << button->x() << ">" << viewport.right();
            }
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(list->window(), main()), QStringList());
            SaveScreenShot(main(), QStringLiteral("long-rows-%1-%2.png").arg(name, SizeName(size)));
        }
    };
    checkList(athletes, QStringLiteral("athletes"));

    // The swimmer's game results, from the record's 关联资料 menu.
    QTest::mouseClick(page->btnInfoEntry, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("参赛成绩管理")));
    WaitForTurn();
    QListWidget *results = page->GameResults()->ListResult;
    ASSERT_GT(results->count(), 0);
    ASSERT_TRUE(results->item(0)->text().contains(QStringLiteral("训练中心第二分部")) ||
                results->item(0)->data(ListDetailRole).toString().contains(QStringLiteral("训练中心第二分部")));
    checkList(results, QStringLiteral("game-results"));

    // The last row's button, where the user sees it, answers for that row; its menu is closed again.
    QSignalSpy pressed(qobject_cast<ListItemDelegate *>(results->itemDelegate()), &ListItemDelegate::ButtonClicked);
    ASSERT_TRUE(UserClickRowButton(results, results->count() - 1));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].value<QModelIndex>().row(), results->count() - 1);
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
}
