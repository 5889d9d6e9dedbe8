// The game-result page's widgets: the paste panel with its header and column boxes, the
// single-entry panel, and the result list beside the coach memo.
#include "AthleteGameResults.h"

#include "EventWatcher.h"
#include "FlowLayout.h"
#include "LeastHeightContent.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"
#include "ScrollBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace NamedWidgets;

namespace {

// A box of fixed items, none chosen. Its width is the page's to give: the service's long game or
// sport names would otherwise widen the page past the athlete list beside it.
QComboBox *MakeCombo(QWidget *parent, const char *name, bool editable, const QStringList &items)
{
    auto *c = NamedWidgets::MakeCombo(parent, name, editable);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    return c;
}

QStringList Utf8List(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

void TAthleteGameResults::buildGameResultPage()
{
    // Beside the athlete list, and in team mode the team buttons, the page may be narrower and
    // shorter than its parts: they wrap to its width and the page scrolls down to the list, never
    // sideways, and asks for the width its widest part needs.
    auto *box = new TScrollBox(tabGameResult);
    box->setObjectName(QStringLiteral("plGameResultBox"));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Opened at its least height: the room the view has beyond it goes to the result list and the
    // paste memo, not to blank bands between the rows.
    auto *page = new TLeastHeightContent;
    page->setObjectName(QStringLiteral("plGameResultPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    box->setWidget(page);
    tabGameResult->layout()->addWidget(box);
    new EventWatcher(page, {QEvent::LayoutRequest}, box, [box, page](QEvent *) {
        box->setMinimumWidth(page->minimumSizeHint().width() + box->verticalScrollBar()->sizeHint().width());
    });

    // Top row: back, caption, sport of the import, the look-up by ID number. Beside the athlete
    // list and the team buttons the page may be narrow: its parts go on to a second row rather
    // than under the buttons.
    auto *topRow = Make<QWidget>(page, "plGameResultTop");
    auto *top = new FlowLayout(topRow, 6);
    top->setContentsMargins(0, 0, 0, 0);
    btnToEntry = MakeButton(topRow, "btnToEntry", "返回资料界面");
    lbGameResult = Make<QLabel>(topRow, "lbGameResult");
    cmbSport_GameResult = MakeCombo(topRow, "cmbSport_GameResult", false, {});
    cmbSport_GameResult->setToolTip(QStringLiteral("导入项目"));
    btnReadResultByID = MakeButton(topRow, "btnReadResultByID", "按身份证号查询注册系统成绩");
    lbReadResultHint = Make<QLabel>(topRow, "lbReadResultHint");
    lbReadResultHint->setText(QStringLiteral("可查询及直接关联省赛成绩"));
    top->AddGroup({btnToEntry, lbGameResult});
    top->AddGroup({new QLabel(QStringLiteral("导入项目"), topRow), cmbSport_GameResult});
    top->AddGroup({btnReadResultByID, lbReadResultHint});
    column->addWidget(topRow);

    // The paste panel: header fields, column boxes, the memo; the way back to the single entry
    // beside them. Fields and boxes wrap to the page's width.
    plResultEntry = Make<QFrame>(page, "plResultEntry");
    auto *pasteRow = new QHBoxLayout(plResultEntry);
    // Close to the page's edges, as the boxes and the list below: the window the program opens on a
    // laptop holds the panel and the result list under it whole, with no margins to scroll past.
    pasteRow->setContentsMargins(2, 2, 2, 2);
    auto *paste = new QVBoxLayout;
    pasteRow->addLayout(paste, 1);
    auto *header = Make<QWidget>(plResultEntry, "plGameHeader");
    auto *headerFlow = new FlowLayout(header, 6);
    headerFlow->setContentsMargins(0, 0, 0, 0);
    cmbGameClass = MakeCombo(header, "cmbGameClass", false,
                             Utf8List({"奥运会", "世界锦标赛", "世界杯总决赛", "亚运会", "全运会", "全国锦标赛",
                                       "省运会", "省级锦标赛", "市运会", "市级锦标赛", "区运会", "区级锦标赛"}));
    edtGameName = Make<QLineEdit>(header, "edtGameName");
    edtGameAddr = Make<QLineEdit>(header, "edtGameAddr");
    edtGameDate = Make<QLineEdit>(header, "edtGameDate");
    edtGameDate->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    btnAddResult = MakeButton(header, "btnAddResult", "批量添加成绩记录");
    btnToEntry_Result = MakeButton(plResultEntry, "btnToEntry_Result", "切换到传统录入模式");
    for (auto [caption, w] : std::initializer_list<std::pair<const char *, QWidget *>>{{"赛事类别", cmbGameClass},
                                                                                       {"赛事名称", edtGameName},
                                                                                       {"比赛地点", edtGameAddr},
                                                                                       {"比赛时间", edtGameDate}}) {
        headerFlow->AddGroup({new QLabel(QString::fromUtf8(caption), header), w});
    }
    headerFlow->addWidget(btnAddResult);
    paste->addWidget(header);
    auto *boxes = Make<QFrame>(plResultEntry, "plGameColumns");
    auto *boxGrid = new FlowLayout(boxes, 4);
    boxGrid->setContentsMargins(0, 0, 0, 0);
    chkGameAthlete = MakeCheck(boxes, "chkGameAthlete", "运动员姓名");
    chkGameName = MakeCheck(boxes, "chkGameName", "比赛名称");
    chkGameType = MakeCheck(boxes, "chkGameType", "比赛类别");
    chkGameAddress = MakeCheck(boxes, "chkGameAddress", "比赛地点");
    chkGameDate = MakeCheck(boxes, "chkGameDate", "比赛时间");
    chkGameYear = MakeCheck(boxes, "chkGameYear", "比赛年份");
    chkGameGender = MakeCheck(boxes, "chkGameGender", "运动员性别");
    chkGameGroup = MakeCheck(boxes, "chkGameGroup", "年龄组别");
    chkGameEvent = MakeCheck(boxes, "chkGameEvent", "参赛小项");
    chkGameResult = MakeCheck(boxes, "chkGameResult", "获得成绩");
    chkGamePlace = MakeCheck(boxes, "chkGamePlace", "获得名次");
    chkGameCoach = MakeCheck(boxes, "chkGameCoach", "带训教练员");
    chkGameRecord = MakeCheck(boxes, "chkGameRecord", "破纪录类别");
    chkGameRemark = MakeCheck(boxes, "chkGameRemark", "备注及说明");
    chkGameSport = MakeCheck(boxes, "chkGameSport", "队伍或项目");
    QList<QCheckBox *> all{chkGameAthlete, chkGameName,   chkGameType,   chkGameAddress, chkGameDate,
                           chkGameYear,    chkGameGender, chkGameGroup,  chkGameEvent,   chkGameResult,
                           chkGamePlace,   chkGameCoach,  chkGameRecord, chkGameRemark,  chkGameSport};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "CheckBox" + QByteArray::number(i + 1);
        SkipColumnBoxes[i] = MakeCheck(boxes, name.constData(), "");
        SkipColumnBoxes[i]->setText(QStringLiteral("不导入列%1").arg(i + 1));
        all << SkipColumnBoxes[i];
    }
    for (QCheckBox *box : std::as_const(all))
        boxGrid->addWidget(box);
    paste->addWidget(boxes);
    edtResults = Make<QPlainTextEdit>(plResultEntry, "edtResults");
    edtResults->setPlainText(QStringLiteral("【】\n \n"));
    // A few pasted lines in view; a long paste scrolls in the memo.
    edtResults->setMinimumHeight(60);
    paste->addWidget(edtResults, 1);
    // Its caption runs downwards: the button stands beside the whole panel.
    pasteRow->addWidget(btnToEntry_Result, 0, Qt::AlignTop);
    column->addWidget(plResultEntry, 1);

    // The single-entry panel: labelled fields, then its buttons.
    plGameResultEntry = Make<QFrame>(page, "plGameResultEntry");
    auto *entry = new QVBoxLayout(plGameResultEntry);
    plGameResultInfo = Make<QFrame>(plGameResultEntry, "plGameResultInfo");
    auto *fields = new QGridLayout(plGameResultInfo);
    edtResult_AthleteName = Make<QLineEdit>(plGameResultInfo, "edtResult_AthleteName");
    edtResult_GameName = MakeCombo(plGameResultInfo, "edtResult_GameName", true, {});
    cmbResult_GameClass = MakeCombo(plGameResultInfo, "cmbResult_GameClass", true,
                                    Utf8List({"奥运会", "青年奥运会", "世界锦标(杯)赛", "世界青年锦标赛", "亚运会",
                                              "亚洲锦标(杯)赛", "亚洲青年锦标赛", "全运会", "全国比赛", "省运会",
                                              "省级比赛", "市运会", "市级比赛", "区运会", "区级比赛"}));
    edtResult_GameAddr = Make<QLineEdit>(plGameResultInfo, "edtResult_GameAddr");
    edtResult_GameGroup = Make<QLineEdit>(plGameResultInfo, "edtResult_GameGroup");
    edtResult_GameEvent = Make<QLineEdit>(plGameResultInfo, "edtResult_GameEvent");
    edtResult_GameDate = Make<QLineEdit>(plGameResultInfo, "edtResult_GameDate");
    edtResult_GameDate->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    edtResult_GameDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    edtResult_GameResult = Make<QLineEdit>(plGameResultInfo, "edtResult_GameResult");
    QStringList ranks;
    for (int i = 1; i <= 16; ++i)
        ranks << QString::number(i);
    cmbResult_GameRank = MakeCombo(plGameResultInfo, "cmbResult_GameRank", true, ranks);
    cmbResult_GameRecord = MakeCombo(plGameResultInfo, "cmbResult_GameRecord", true,
                                     Utf8List({"破奥运会纪录", "破世界纪录", "破亚洲纪录", "破全国纪录", "破省纪录",
                                               "破省少甲纪录", "破市纪录", "破市少甲纪录", "破其他纪录"}));
    edtResult_Remark = Make<QLineEdit>(plGameResultInfo, "edtResult_Remark");
    const std::pair<const char *, QWidget *> rows[] = {{"运动员姓名", edtResult_AthleteName},
                                                       {"参加赛事名称", edtResult_GameName},
                                                       {"赛事类别", cmbResult_GameClass},
                                                       {"比赛地点", edtResult_GameAddr},
                                                       {"组别或性别", edtResult_GameGroup},
                                                       {"比赛小项", edtResult_GameEvent},
                                                       {"比赛时间", edtResult_GameDate},
                                                       {"获得成绩", edtResult_GameResult},
                                                       {"获得名次", cmbResult_GameRank},
                                                       {"是否破记录", cmbResult_GameRecord},
                                                       {"备注", edtResult_Remark}};
    // Two fields a row; the game's name, the longest value, takes a row of its own so that a
    // narrow page does not cut its first characters.
    int r = 0;
    for (const auto &[caption, w] : rows) {
        const bool wide = w == edtResult_GameName;
        if (wide && r % 2)
            ++r;
        fields->addWidget(new QLabel(QString::fromUtf8(caption), plGameResultInfo), r / 2, (r % 2) * 2);
        fields->addWidget(w, r / 2, (r % 2) * 2 + 1, 1, wide ? 3 : 1);
        r += wide ? 2 : 1;
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    edtResult_GameName1 = Make<QLineEdit>(plGameResultInfo, "edtResult_GameName1");
    edtResult_GameName1->hide();
    entry->addWidget(plGameResultInfo);
    plGameResultButtons = Make<QFrame>(plGameResultEntry, "plGameResultButtons");
    auto *buttons = new QHBoxLayout(plGameResultButtons);
    btnSave_GameResult = MakeButton(plGameResultButtons, "btnSave_GameResult", "保存资料");
    btnAdd_GameResult = MakeButton(plGameResultButtons, "btnAdd_GameResult", "添加资料");
    btnToImport_GameResult = MakeButton(plGameResultButtons, "btnToImport_GameResult", "切换到导入模式");
    // Nothing is typed yet: the entry's first change arms the save, as on the team pages.
    btnSave_GameResult->setEnabled(false);
    buttons->addWidget(btnSave_GameResult);
    buttons->addWidget(btnAdd_GameResult);
    buttons->addWidget(btnToImport_GameResult);
    buttons->addStretch(1);
    entry->addWidget(plGameResultButtons);
    column->addWidget(plGameResultEntry);

    // The list with the coach memo beside it.
    plResultQuery = Make<QFrame>(page, "plResultQuery");
    auto *listRow = new QHBoxLayout(plResultQuery);
    listRow->setContentsMargins(2, 2, 2, 2);
    ListResult = Make<QListWidget>(plResultQuery, "ListResult");
    // Room for a few results however much the entry above takes.
    ListResult->setMinimumHeight(110);
    ListResult->setUniformItemSizes(true);
    ListResult->setMouseTracking(true);
    ListResultLook = new ListItemDelegate(ListResult);
    ListResultLook->SetButton(QStringLiteral("删除"), 60);
    ListResultLook->SetButtonVisible(true);
    auto *coachColumn = new QVBoxLayout;
    // The memo's own panel: it is one of the page's entries.
    plResultCoach = Make<QFrame>(plResultQuery, "plResultCoach");
    auto *memoBox = new QVBoxLayout(plResultCoach);
    memoBox->setContentsMargins(0, 0, 0, 0);
    edtResultCoach = Make<QPlainTextEdit>(plResultCoach, "edtResultCoach");
    memoBox->addWidget(edtResultCoach);
    btnSaveCoach = MakeButton(plResultQuery, "btnSaveCoach", "修改相关的教练");
    btnSaveCoach->setEnabled(false);
    coachColumn->addWidget(plResultCoach, 1);
    coachColumn->addWidget(btnSaveCoach);
    listRow->addWidget(ListResult, 3);
    listRow->addLayout(coachColumn, 1);
    column->addWidget(plResultQuery, 2);
}
