// The athlete import tab: registrations and national registration numbers from pasted rows,
// and the files dropped on the page's two drop targets.
#include "AthleteSubRecordImports.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "PageRun.h"
#include "PastedTable.h"
#include "SheetFileRun.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

using namespace SubRecords;
using namespace SubRecordUi;

namespace {

// Must equal the caption of chkInfoIDCard in the table below: ticking that box adds this constant
// to ImportColumns, while the other boxes add their own text. The national number import looks for
// it there before it starts.
const QString IDCardCaption = QStringLiteral("身份证号码");
// What the drop targets' lines say before a drop of an opening.
const QString DropLineCaption = QStringLiteral("导入进度");
// Must equal the caption of chkInfoName in the table below, because ticking that box puts its
// caption into ImportColumns, and both imports look the athlete's name up by this text.
const QString NameCaption = QStringLiteral("运动员姓名");

// The column boxes of the tab: object name and caption (the title it adds).
const char *const ColumnBoxes[][2] = {{"chkInfoName", "运动员姓名"},
                                      {"chkInfoIDCard", "身份证号码"},
                                      {"chkBirthDay", "出生日期"},
                                      {"chkGender", "性别"},
                                      {"chkLocalAddress", "出生地点"},
                                      {"chkSchoolFrom", "选送学校"},
                                      {"chkCoachFrom", "选送教练"},
                                      {"chkSchool", "就读学校"},
                                      {"chkCoach", "教练员姓名"},
                                      {"chkSchoolTime", "入校时间"},
                                      {"chkTrainingTime", "从训(集训)时间"},
                                      {"chkSchoolGrade", "学籍年级"},
                                      {"chkSchoolID", "学籍档案号"},
                                      {"chkPoliceStation", "户口派出所"},
                                      {"chkResidenceID", "户口本号"},
                                      {"chkNativePlace", "籍贯"},
                                      {"chkParentName", "家长姓名"},
                                      {"chkParentUnit", "家长单位"},
                                      {"chkParentTele", "家长电话"},
                                      {"chkFamilyAddress", "家庭住址"},
                                      {"chkRemark", "备注信息"},
                                      {"chkFromUnit", "选送单位"},
                                      {"chkQuality", "学生类别"},
                                      {"chkEnrollID", "注册号"},
                                      {"chkTrainingStart", "集训开始时间"},
                                      {"chkTrainingEnd", "集训截止时间"},
                                      {"chkNationality", "民族"},
                                      {"chkDouble", "双计单位"},
                                      {"chkAgreement", "协议单位"},
                                      {"chkUnit", "注册单位"},
                                      {"chkUnit2", "二级单位(县区)"},
                                      {"chkSport", "从训项目"},
                                      {"chkNonLocalFlag", "户籍属性"},
                                      {"chkNationEnrollStart", "全国注册时间"},
                                      {"chkNationEnrollEnd", "全国注册终止"},
                                      {"chkNationEnrollNo", "全国注册号"},
                                      {"chkTemp1", "不导入列1"},
                                      {"chkTemp2", "不导入列2"},
                                      {"chkTemp3", "不导入列3"},
                                      {"chkTemp4", "不导入列4"},
                                      {"chkTemp5", "不导入列5"},
                                      {"chkTemp6", "不导入列6"},
                                      {"chkTemp7", "不导入列7"},
                                      {"chkTemp8", "不导入列8"}};

// A frame files are dropped on: reports the dropped files' paths to the page.
class DropFrame final : public QFrame
{
public:
    // over judges a drag by its paths and answers 0 to refuse, 1 to copy, or another number to
    // move; drop gets the paths once the files are let go. Neither is called when the drag holds
    // no local file.
    DropFrame(QWidget *parent, std::function<int(const QStringList &)> over,
              std::function<void(const QStringList &)> drop)
        : QFrame(parent)
        , onOver(std::move(over))
        , onDrop(std::move(drop))
    {
        // Without this Qt sends the frame no drag or drop events, and the handlers below would not
        // run.
        setAcceptDrops(true);
        setFrameShape(QFrame::StyledPanel);
    }

protected:
    // Enter and move are judged alike, so the answer is worked out again on every move, and the
    // page's remembered file kind is the latest one by the time of the drop.
    void dragEnterEvent(QDragEnterEvent *event) override { judge(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { judge(event); }
    void dropEvent(QDropEvent *event) override
    {
        const QStringList paths = Paths(event->mimeData());
        if (paths.isEmpty())
            return;
        // The action was already set by judge during the drag, so the drop takes the proposed one.
        // The event is answered before onDrop, which uploads the files and can take long.
        event->acceptProposedAction();
        onDrop(paths);
    }

private:
    // Keeps only URLs that name local files, in their dropped order. Web links and plain text give
    // an empty list, which the callers treat as nothing to do.
    static QStringList Paths(const QMimeData *data)
    {
        QStringList paths;
        if (data)
            for (const QUrl &url : data->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
        return paths;
    }
    void judge(QDropEvent *event)
    {
        const QStringList paths = Paths(event->mimeData());
        if (paths.isEmpty())
            return;
        const int operation = onOver(paths);
        if (operation == 0) {
            event->ignore();
            return;
        }
        // 1 (a workbook) shows as a copy and 2 (pictures) as a move. The move fits what the drop
        // does: an uploaded picture is deleted from its folder.
        event->setDropAction(operation == 1 ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    }

    std::function<int(const QStringList &)> onOver;
    std::function<void(const QStringList &)> onDrop;
};

// The same for a widget made elsewhere: watches its drag and drop events for the context, the
// object the functions call into.
class DropHook final : public QObject
{
public:
    // The hook is a child of the target, so Qt deletes it with the widget and nobody has to keep
    // the pointer. The context is a separate object that may go first, which is why it is watched.
    DropHook(QWidget *target, QObject *context, std::function<int(const QStringList &)> over,
             std::function<void(const QStringList &)> drop)
        : QObject(target)
        , context(context)
        , onOver(std::move(over))
        , onDrop(std::move(drop))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events go on to the widget untouched. Once the context is gone, drag events do
        // too, since the two functions call into that object and must not run after it.
        if ((event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
             event->type() != QEvent::Drop) ||
            !context.Alive())
            return false;
        // One cast serves all three types: QDragEnterEvent derives from QDragMoveEvent, which
        // derives from QDropEvent.
        auto *drop = static_cast<QDropEvent *>(event);
        QStringList paths;
        if (drop->mimeData())
            for (const QUrl &url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    paths << url.toLocalFile();
        // True ends the event here, so the target's own drag handlers do not see a drag without
        // local files either.
        if (paths.isEmpty())
            return true;
        if (event->type() == QEvent::Drop) {
            drop->acceptProposedAction();
            onDrop(paths);
            return true;
        }
        const int operation = onOver(paths);
        if (operation == 0) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(operation == 1 ? Qt::CopyAction : Qt::MoveAction);
        drop->accept();
        return true;
    }

private:
    WatchContext context;
    std::function<int(const QStringList &)> onOver;
    std::function<void(const QStringList &)> onDrop;
};

// Finds a column box by its object name, or gives nullptr. The callers in this file use the result
// without a check, so a name they ask for has to stay in ColumnBoxes.
QCheckBox *Box(const QList<QCheckBox *> &boxes, const char *name)
{
    for (QCheckBox *box : boxes)
        if (box->objectName() == QLatin1String(name))
            return box;
    return nullptr;
}

} // namespace

// Only keeps the page and the tab. The boxes, editor and progress lines come from BuildTab, which
// has to run before PrepareTab or the click handlers, as those use them unchecked.
TAthleteSubRecordImports::TAthleteSubRecordImports(TAthletePageLink &page, QWidget *tabAthleteImport, QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabAthleteImport(tabAthleteImport)
{}

TDM &TAthleteSubRecordImports::dm() const
{
    return Page.PageDM();
}

// Fills the import tab from top to bottom and binds its handlers. The flag picker, team target,
// enrol button and progress bar are made by the caller; the picker is moved into this tab's button
// row. The tab needs a layout already, and the team target a parent widget. A second call would
// add every box to ImportBoxes again.
void TAthleteSubRecordImports::BuildTab(QComboBox *athleteFlag, QLabel *teamDropTarget, QPushButton *nationEnroll,
                                        QProgressBar *progress)
{
    cmbAthleteFlag = athleteFlag;
    ProgressBar2 = progress;
    QWidget *page = tabAthleteImport;
    auto *boxes = new QWidget(page);
    auto *grid = new QGridLayout(boxes);
    int i = 0;
    for (const auto &[name, caption] : ColumnBoxes) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), boxes);
        box->setObjectName(QString::fromLatin1(name));
        // Eight boxes to a row: box 0 lands at row 0, column 0, box 8 at row 1, column 0, and box
        // 19 at row 2, column 3.
        grid->addWidget(box, i / 8, i % 8);
        ImportBoxes << box;
        ++i;
    }
    page->layout()->addWidget(boxes);
    lbAthleteFlag = new QLabel(QStringLiteral("导入学生类别"), page);
    lbAthleteFlag->setObjectName(QStringLiteral("lbAthleteFlag"));
    btnImportAthleteInfo = new QPushButton(QStringLiteral("批量导入运动员资料"), page);
    btnImportAthleteInfo->setObjectName(QStringLiteral("btnImportAthleteInfo"));
    chkErrorMsg = new QCheckBox(QStringLiteral("不提示错误信息"), page);
    chkErrorMsg->setObjectName(QStringLiteral("chkErrorMsg"));
    lbImportCounts = new QLabel(QStringLiteral("0"), page);
    lbImportCounts->setObjectName(QStringLiteral("lbImportCounts"));
    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    cmbAthleteFlag->setParent(bar);
    for (QWidget *w : std::initializer_list<QWidget *>{lbAthleteFlag, cmbAthleteFlag, btnImportAthleteInfo, chkErrorMsg,
                                                       lbImportCounts})
        row->addWidget(w);
    row->addStretch(1);
    page->layout()->addWidget(bar);
    edtAthleteInfo = new QPlainTextEdit(QStringLiteral("【姓名】"), page);
    edtAthleteInfo->setObjectName(QStringLiteral("edtAthleteInfo"));
    page->layout()->addWidget(edtAthleteInfo);

    dtResultDoc2 = new DropFrame(
        page, [this](const QStringList &paths) { return dtResultDoc2DragOver(paths); },
        [this](const QStringList &paths) { dtResultDoc2DragDrop(paths); });
    dtResultDoc2->setObjectName(QStringLiteral("dtResultDoc2"));
    auto *dropText = new QVBoxLayout(dtResultDoc2);
    dropText->addWidget(new QLabel(
        QStringLiteral("按下鼠标左键将要导入的EXCEL名单（注册名单、制证卡号清单）文件拖入此框中放开"), dtResultDoc2));
    lbTarget1_Title = new QLabel(DropLineCaption, dtResultDoc2);
    lbTarget1_Title->setObjectName(QStringLiteral("lbTarget1_Title"));
    // A closing line names the file the failures went to: it wraps rather than widen the page.
    lbTarget1_Title->setWordWrap(true);
    dropText->addWidget(lbTarget1_Title);
    page->layout()->addWidget(dtResultDoc2);

    // The team panel's target is made with the team buttons; it takes training rosters.
    teamDropTarget->setAcceptDrops(true);
    // Not kept in a variable because the target owns it. The context is this object, so a drop
    // does nothing here once the import object is gone.
    new DropHook(
        teamDropTarget, this, [this](const QStringList &paths) { return DropTarget2DragOver(paths); },
        [this](const QStringList &paths) { DropTarget2DragDrop(paths); });
    // Its progress line stands under it, as wide as the button column, and wraps: the target
    // itself holds no more than its caption.
    QWidget *column = teamDropTarget->parentWidget();
    lbTarget2_Title = new QLabel(DropLineCaption, column);
    lbTarget2_Title->setObjectName(QStringLiteral("lbTarget2_Title"));
    // The line takes the column's width and never widens it.
    lbTarget2_Title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbTarget2_Title->setWordWrap(true);
    if (auto *grid = qobject_cast<QGridLayout *>(column->layout())) {
        int row = 0, at = 0, rows = 0, columns = 0;
        // Reads the target's cell and span so the line can go into the first row beneath it: a
        // target at row 3 spanning 2 rows puts the line at row 5, in the same column.
        grid->getItemPosition(grid->indexOf(teamDropTarget), &row, &at, &rows, &columns);
        grid->addWidget(lbTarget2_Title, row + rows, at, Qt::AlignTop);
    }

    // A user's tick changes the title list; ticks set by code do not.
    for (QCheckBox *box : ImportBoxes) {
        // The ID card box has its own handler because it also locks birth date and gender. The
        // others share one and pass themselves along, so it knows whose caption to add or remove.
        if (box->objectName() == QLatin1String("chkInfoIDCard"))
            connect(box, &QCheckBox::clicked, this, [this] { chkInfoIDCardChange(); });
        else
            connect(box, &QCheckBox::clicked, this, [this, box] { chkInfoNameChange(box); });
    }
    connect(btnImportAthleteInfo, &QPushButton::clicked, this, [this] { btnImportAthleteInfoClick(); });
    connect(nationEnroll, &QPushButton::clicked, this, [this] { btnImportNationEnrollClick(); });
}

// ==== the tab and its column boxes =============================================================

void TAthleteSubRecordImports::PrepareTab()
{
    // The list and the ticks mirror each other, so both are emptied together. A tick left without
    // its entry would show a column the import does not know of.
    ImportColumns.clear();
    for (QCheckBox *box : ImportBoxes) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    // With the ID card's tick gone, its greying of birth date and gender goes too.
    Box(ImportBoxes, "chkBirthDay")->setEnabled(true);
    Box(ImportBoxes, "chkGender")->setEnabled(true);
    // Type 12 is the school case: it opens four extra columns and the student category picker and
    // hides the second-level unit, while the other types get the reverse.
    const bool school = Page.QueryAthleteType() == 12;
    for (const char *name : {"chkSchoolFrom", "chkCoachFrom", "chkFromUnit", "chkQuality"})
        Box(ImportBoxes, name)->setEnabled(school);
    lbAthleteFlag->setVisible(school);
    cmbAthleteFlag->setVisible(school);
    // Preselects the first category, so btnImportAthleteInfoClick does not stop for a missing
    // choice. With an empty picker nothing is selected and that check still applies.
    if (school && cmbAthleteFlag->count() > 0)
        cmbAthleteFlag->setCurrentIndex(0);
    // Hidden rather than disabled for schools. PrepareTab has just unticked it, so a hidden box
    // cannot keep its column in the list.
    Box(ImportBoxes, "chkUnit2")->setVisible(!school);
    edtAthleteInfo->clear();
}

void TAthleteSubRecordImports::rebuildImportTitle(const QString &separator, const QString &filler)
{
    // Makes the title anew from the whole of ImportColumns on every change, while the memo's
    // present lines are handed over along with it. The title therefore follows the list, and an
    // edit made to it by hand does not change which columns are imported.
    SetMemoLines(edtAthleteInfo, PastedTable::WithTitleLine(MemoLines(edtAthleteInfo),
                                                            PastedTable::TitleLine(ImportColumns, separator), filler));
}

void TAthleteSubRecordImports::chkInfoNameChange(QCheckBox *box)
{
    // Columns stand in the order of ticking, not of the boxes on screen, and pasted cells are
    // matched to that order. Ticking name, sport and gender, then unticking and reticking sport,
    // gives name, gender, sport.
    if (box->isChecked())
        ImportColumns << box->text();
    else
        ImportColumns.removeOne(box->text());
    rebuildImportTitle(QStringLiteral("\t"), QStringLiteral(" "));
}

void TAthleteSubRecordImports::chkInfoIDCardChange()
{
    QCheckBox *idCard = Box(ImportBoxes, "chkInfoIDCard");
    QCheckBox *birth = Box(ImportBoxes, "chkBirthDay");
    QCheckBox *gender = Box(ImportBoxes, "chkGender");
    if (idCard->isChecked()) {
        ImportColumns << IDCardCaption;
        // The entry is replaced in place instead of removed, so the columns after it keep their
        // positions. Name, birth date, gender plus ID card becomes name, 不导入列9, 不导入列X, ID card:
        // still four columns for four pasted cells.
        if (const int k = int(ImportColumns.indexOf(birth->text())); k >= 0)
            ImportColumns[k] = QStringLiteral("不导入列9");
        if (const int k = int(ImportColumns.indexOf(gender->text())); k >= 0)
            ImportColumns[k] = QStringLiteral("不导入列X");
        // Locked while the ID card is chosen, so neither column can be ticked back in beside it.
        // Unticking the ID card, or PrepareTab, unlocks them.
        birth->setEnabled(false);
        gender->setEnabled(false);
    } else {
        ImportColumns.removeOne(IDCardCaption);
        birth->setEnabled(true);
        gender->setEnabled(true);
    }
    rebuildImportTitle(QStringLiteral(" "), QString());
}

// ==== athlete registrations ====================================================================

void TAthleteSubRecordImports::btnImportAthleteInfoClick()
{
    TDM &d = dm();
    QComboBox *cmbUnit = Page.QueryUnit(), *cmbSport = Page.QuerySport();
    // The lines are copied before any question is asked, so the run works on the text as it stood
    // at the click.
    const QStringList lines = MemoLines(edtAthleteInfo);
    if (lines.isEmpty() || Page.SubRecordRunning())
        return;
    // A ticked sport column stands in for the sport picker: each row then brings its own sport,
    // and the picker may be empty.
    const bool sportColumn = Box(ImportBoxes, "chkSport")->isChecked();
    // Schools need only a sport, from the picker or the column. Other types need a unit chosen in
    // the picker as well; a unit column does not replace it here.
    if (Page.QueryAthleteType() == 12) {
        if (cmbSport->currentIndex() < 0 && !sportColumn) {
            d.ShowMessage(QStringLiteral("请先选择注册项目！"));
            return;
        }
    } else if (cmbUnit->currentIndex() < 0 || (cmbSport->currentIndex() < 0 && !sportColumn)) {
        d.ShowMessage(QStringLiteral("请先选择注册单位或项目！"));
        return;
    }
    if (!ImportColumns.contains(NameCaption)) {
        d.ShowMessage(QStringLiteral("导入的资料项必须包含有运动员姓名！"));
        return;
    }
    // Counts every entry of the list, so the columns marked as not imported count towards the four
    // as well.
    if (ImportColumns.size() < 4) {
        d.ShowMessage(QStringLiteral("选择的资料项太少！"));
        return;
    }
    // 6 is the Yes answer of ConfirmYesNo; any other answer ends the click with nothing sent.
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的运动员信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    // isHidden tells whether the picker itself was hidden, as PrepareTab does for types other than
    // 12. isVisible would also be false whenever a parent is not on screen.
    const bool flagShown = !cmbAthleteFlag->isHidden();
    if (flagShown && cmbAthleteFlag->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请选择导入学生类别！"));
        return;
    }
    // The pickers' texts are copied once here and the same values go out with every row, so a
    // picker changed during the run cannot split the import between two units or sports.
    AthleteImportInput in;
    in.orgID = d.OrgID;
    in.athleteType = Page.QueryAthleteType();
    if (cmbUnit->currentIndex() >= 0)
        in.unit = cmbUnit->itemText(cmbUnit->currentIndex());
    if (cmbSport->currentIndex() >= 0)
        in.sport = cmbSport->itemText(cmbSport->currentIndex());
    in.sportColumn = sportColumn;
    in.athleteFlagShown = flagShown;
    if (flagShown && cmbAthleteFlag->currentIndex() >= 0)
        in.athleteFlag = cmbAthleteFlag->itemText(cmbAthleteFlag->currentIndex());

    d.GetFunctionPass();
    // The run shows its bar on the import tab itself.
    TPageRun run(tabAthleteImport, d);
    run.SetWords(PastedTable::PastedWords());
    PastedTable::RowLoop loop;
    loop.Run = &run;
    loop.Name = [&](const QStringList &cells) { return PastedTable::CellOf(ImportColumns, cells, NameCaption); };
    loop.SendRow = [&](int, const QString &raw, const QStringList &cells) {
        const Json body = AthleteImportRequest(in, ImportColumns, cells);
        const bool sent =
            d.CallInterface(QStringLiteral("APP_Athlete_Registration"), UrlPath({Page.PageStaffID()}), body) != nullptr;
        // The page may have been left while the call was out. The row's result is still reported,
        // but no question is put up for a page that is gone.
        if (!run.Live())
            return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
        // Asks only after a failed row, naming the pasted line and the last message. Yes (6) stops
        // the run with the rows already sent left in place; any other answer counts the row as
        // failed and goes on.
        if (!sent &&
            d.ConfirmYesNo(raw + d.FailedOrUnknown(QStringLiteral("添加运动员资料"), QStringLiteral("\r添加失败！\r")) +
                           d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6)
            return PastedTable::RowResult::StopChosen;
        return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
    };
    const PastedTable::RunEnd end = PastedTable::RunPastedRows(lines, loop);
    run.Finish();
    // Loads the athlete list again so the new registrations show. This also happens after failed
    // rows; only a run that ended as stopped skips it.
    if (!end.Stopped)
        Page.RequeryAthletes();
}

// ==== national registration numbers ============================================================

void TAthleteSubRecordImports::btnImportNationEnrollClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtAthleteInfo);
    if (lines.isEmpty() || Page.SubRecordRunning())
        return;
    // Set back before the checks below, so a refused click also shows 0 and not the count of an
    // earlier run.
    lbImportCounts->setText(QStringLiteral("0"));
    if (!ImportColumns.contains(IDCardCaption)) {
        d.ShowMessage(QStringLiteral("导入的资料项必须包含有运动员身份证号！"));
        return;
    }
    // Three columns are enough here against four for registrations, and columns marked as not
    // imported count too.
    if (ImportColumns.size() < 3) {
        d.ShowMessage(QStringLiteral("选择的资料项太少！"));
        return;
    }
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的运动员信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    // Comes before the loop because every row's request carries d.FunctionPass.
    d.GetFunctionPass();
    PastedTable::RowLoop loop;
    // Takes stray carriage returns out of a pasted line, where they would otherwise end up inside
    // a cell, such as the last one.
    loop.Clean = [](const QString &line) {
        QString text = line;
        return text.remove(QLatin1Char('\r'));
    };
    // A row needs a cell for every column chosen: a shorter one would send its numbers under the
    // wrong keys or none.
    loop.MinCells = int(ImportColumns.size());
    // The rows go out for the organisation and user of the click, whoever holds the session later.
    TPageRun run(tabAthleteImport, d);
    run.SetWords(PastedTable::PastedWords());
    run.SetDoneLead(QStringLiteral("导入完成！"));
    loop.Run = &run;
    loop.Name = [&](const QStringList &cells) { return PastedTable::CellOf(ImportColumns, cells, NameCaption); };
    loop.SendRow = [&](int line, const QString &raw, const QStringList &cells) {
        // Shows the line being sent, not the number accepted: it moves on before the call and
        // counts failed rows as well.
        lbImportCounts->setText(QString::number(line));
        const Json body = NationalNumberRequest(run.OrgID(), ImportColumns, cells, d.FunctionPass);
        const bool sent =
            d.CallInterface(QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({run.StaffID()}), body) != nullptr;
        if (!run.Live())
            return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
        // The tick on chkErrorMsg is read at each failure. When set, the row still counts as
        // failed but no question appears, so the run cannot be stopped from here.
        if (!sent && !chkErrorMsg->isChecked() &&
            d.ConfirmYesNo(QStringLiteral("第%1行\r").arg(line) + raw +
                           d.FailedOrUnknown(QStringLiteral("添加全国注册信息"), QStringLiteral("\r添加失败！\r")) +
                           d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6)
            return PastedTable::RowResult::StopChosen;
        return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
    };
    // While this is set, a second import click returns at once and DropAccepted passes the state
    // on to the drop's start. It has to be cleared after the loop, or the tab's imports would stay
    // blocked.
    Page.SetSubRecordRunning(tabAthleteImport, true);
    PastedTable::RunPastedRows(lines, loop);
    Page.SetSubRecordRunning(tabAthleteImport, false);
    run.Finish();
}

// ==== file drops ===============================================================================

int TAthleteSubRecordImports::dtResultDoc2DragOver(const QStringList &paths)
{
    if (paths.isEmpty())
        return 0;
    // The first file alone decides the kind, and it is remembered for the drop: a picture followed
    // by a workbook is kind 2, the reverse kind 1. DropAccepted and the drop handler rely on this
    // value and do not work it out again.
    DropFileKind = DropFileKindOf(paths.first());
    return DropFileKind;
}

bool TAthleteSubRecordImports::DropAccepted(const QStringList &paths)
{
    if (paths.isEmpty())
        return false;
    // Both targets come through here, so a drop led by a workbook must be that one file, while one
    // led by a picture may hold many. The check stands before DropRun.Start, so a refused drop
    // leaves no run open.
    if (paths.size() > 1 && DropFileKind == 1) {
        dm().ShowMessage(QStringLiteral("只能拖入单一文件！"));
        return false;
    }
    // A pasted run of the tab counts as a run too.
    return DropRun.Start(dm(), Page.SubRecordRunning());
}

void TAthleteSubRecordImports::StopDrops()
{
    // Ends a drop between files, not within one: the loops ask DropRun.GoOn() before each file, so
    // the file in hand is finished first.
    DropRun.Stop();
}

void TAthleteSubRecordImports::ClearDropLines()
{
    // Puts both lines back to their opening text; the null check passes over a line that has not
    // been made.
    for (QLabel *line : {lbTarget1_Title, lbTarget2_Title})
        if (line)
            line->setText(DropLineCaption);
}

void TAthleteSubRecordImports::dtResultDoc2DragDrop(const QStringList &paths)
{
    if (!DropAccepted(paths))
        return;
    // Set only after DropAccepted has started the run, so each Start gets its Finish on whatever
    // path the method is left. Being declared before the TPageRun, it fires after that object has
    // been destroyed.
    const auto finish = qScopeGuard([this] { DropRun.Finish(); });
    TDM &d = dm();
    // What the files go out for is the drop's, not whatever the session holds by the next file.
    const QString orgID = DropRun.OrgID();
    const int athleteType = Page.QueryAthleteType();
    Page.SetSubRecordRunning(tabAthleteImport, true);
    // The page is greyed while the files go: what is clicked meanwhile is dropped, a close asks
    // and ends the drop after its file. A workbook says its own rows; pictures are counted here.
    TPageRun run(tabAthleteImport, d);
    run.ImportsFiles();
    // The pictures are counted, a workbook among them by its own line: it is no picture passed over.
    QList<int> itemOf(paths.size(), -1);
    QStringList sheetLines;
    if (DropFileKind == 2) {
        QStringList names;
        for (int i = 0; i < paths.size(); ++i)
            if (DropFileKindOf(paths[i]) != 1) {
                // Maps a path's index to its number in the tally. For a.jpg, b.xlsx, c.jpg the map
                // is 0, -1, 1 and two names are expected. Files of an unknown kind get a number
                // too, so they can be counted as skipped.
                itemOf[i] = int(names.size());
                names << QFileInfo(paths[i]).fileName();
            }
        run.SetWords({QStringLiteral("上传"), QStringLiteral("张照片"), false, QString()});
        run.ExpectNames(names);
        // A workbook among the pictures leaves its line to the drop's, which says it once.
        run.GathersLines();
    }
    // Three ways to end early, all asked before a file is begun: the page run, the drop run and
    // the page's own stop. Files not reached stay in their folder unchanged.
    for (int i = 0; i < paths.size() && run.GoOn() && DropRun.GoOn() && !Page.SubRecordRunStopped(); ++i) {
        const QString &path = paths[i];
        switch (DropFileKindOf(path)) {
        case 1:
            // Emptied first, so that any text found after the import was put there by this
            // workbook and not by the picture before it.
            if (DropFileKind == 2)
                lbTarget1_Title->clear();
            ImportDroppedSheet(path, orgID, athleteType);
            // Among pictures the workbook's line would be written over by the next picture's: the end
            // says it again.
            if (DropFileKind == 2 && !lbTarget1_Title->text().isEmpty())
                sheetLines << QFileInfo(path).fileName() + QStringLiteral("：") + lbTarget1_Title->text();
            break;
        case 2: {
            const int result = d.UploadAthletePhotoFile(path, orgID, QString(), athleteType);
            // Each picture is entered in the tally straight after its upload and before the live
            // check, so the count holds even when the page has been left.
            if (result == 0)
                run.Tally().Went(itemOf[i]);
            else
                run.Tally().Failed(itemOf[i]);
            // A picture the service took goes from the folder, even once the page is left.
            if (result == 0)
                QFile::remove(path);
            // Leaves the switch only; the loop's own condition then decides about the next file. A
            // refused picture keeps its name in this case and the progress line is not touched.
            if (!run.Live())
                break;
            // Three outcomes for the file: 0 has it deleted above, -92 leaves it as it was, and
            // any other result renames it by the service's message, so the folder shows why it was
            // refused.
            if (result != 0 && result != -92)
                QFile::rename(path, RefusedPictureName(path, d.GetLastMessage()));
            // The number is the file's place in the drop counted from 0, workbooks included: c.jpg
            // as the third file reads 2-c.jpg.
            lbTarget1_Title->setText(QString::number(i) + QLatin1Char('-') + QFileInfo(path).fileName());
            break;
        }
        default:
            // Neither a workbook nor a picture: passed over.
            run.Tally().Skipped(itemOf[i]);
            break;
        }
    }
    if (sheetLines.isEmpty()) {
        run.Finish();
    } else {
        // The picture count leads and the workbooks follow in dropped order, parted by ；. Without
        // counted pictures the workbook lines stand alone.
        if (run.Tally().Size() > 0)
            sheetLines.prepend(run.EndText());
        run.Finish(sheetLines.join(QStringLiteral("；")));
    }
    Page.SetSubRecordRunning(tabAthleteImport, false);
}

void TAthleteSubRecordImports::ImportDroppedSheet(const QString &path, const QString &orgID, int athleteType)
{
    TDM &d = dm();
    // The importer is chosen from the path, and each one is given the first target's line to
    // report on. The drop handler reads that line afterwards to collect the workbook's closing
    // words.
    switch (SheetImporterFor(path)) {
    case SheetImporter::CardNumbers:
        d.ImportCardNumbers(path, orgID, QString(), lbTarget1_Title);
        break;
    case SheetImporter::NationalRegistration:
        d.ImportNationalRegistration(path, orgID, QString(), lbTarget1_Title);
        break;
    case SheetImporter::BoneAgeResults:
        d.ImportBoneAgeResults(path, orgID, QString(), lbTarget1_Title);
        break;
    case SheetImporter::AthleteRoster:
        d.ImportAthleteRoster(path, orgID, QString(), athleteType, lbTarget1_Title);
        break;
    // A workbook no importer fits gets a message only. The progress line is left as it was, so
    // among pictures it stays empty and adds nothing to the closing text.
    case SheetImporter::None:
        d.ShowMessage(QStringLiteral("暂不支持该文件导入！"));
        break;
    }
}

int TAthleteSubRecordImports::DropTarget2DragOver(const QStringList &paths)
{
    if (paths.isEmpty())
        return 0;
    // Narrows the kinds to workbook or nothing: a picture, kind 2 on the other target, becomes 0
    // here and the drag is refused.
    DropFileKind = DropFileKindOf(paths.first()) == 1 ? 1 : 0;
    return DropFileKind;
}

void TAthleteSubRecordImports::DropTarget2DragDrop(const QStringList &paths)
{
    if (!DropAccepted(paths))
        return;
    const auto finish = qScopeGuard([this] { DropRun.Finish(); });
    TDM &d = dm();
    // Organisation, school and athlete type are read once before the first file, so all rosters of
    // the drop go to the same place even if the session changes meanwhile.
    const QString orgID = DropRun.OrgID(), schoolID = d.SchoolID;
    const int athleteType = Page.QueryAthleteType();
    // The page is greyed while the rosters go, a close asks and ends the drop after its file, and
    // the line names every file and what became of it.
    TPageRun run(lbTarget2_Title, d);
    SheetFileRun rosters;
    // A file must be a workbook and also pass as a training roster; others are passed over with
    // the reason set in skipWhy.
    rosters.takes = [](const QString &path) { return DropFileKindOf(path) == 1 && IsTrainingRoster(path); };
    rosters.skipWhy = QStringLiteral("不是集训或退训名单");
    rosters.goOn = [this] { return DropRun.GoOn(); };
    // The same importer as for a roster on the other target, but with the session's school and
    // this target's line. It captures locals by reference, which holds because rosters.Run is
    // called before the method returns.
    rosters.import = [&](const QString &path) {
        return d.ImportAthleteRoster(path, orgID, schoolID, athleteType, lbTarget2_Title);
    };
    rosters.Run(run, paths, lbTarget2_Title);
}
