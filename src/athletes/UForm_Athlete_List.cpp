// The athlete list: the query bar and its handlers, the query, the item click and the row menus,
// and the column widths that keep the record usable.

#include "UForm_Athlete.h"

#include "AthleteCoachTree.h"
#include "AthleteGameResults.h"
#include "AthleteGunPages.h"
#include "AthleteRelatedRecords.h"
#include "AthleteScorePages.h"

#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>

using namespace NamedWidgets;

// Creates the query widgets as children of plQueryBar and records for each a design position, but
// puts none of them in the grid itself. The closing placeQueryBar call turns those positions into
// grid cells. A widget added here also needs an entry in places, otherwise it belongs to the bar
// but gets no cell.
void TFrmAthlete::buildQueryBar()
{
    TopToolBar->setFixedHeight(46);
    auto *bar = Make<QWidget>(TopToolBar, "plQueryBar");
    queryBar = new QGridLayout(bar);
    queryBar->setContentsMargins(0, 0, 0, 0);
    queryBar->setVerticalSpacing(0);
    // The cast is unchecked, so TopToolBar must already have a box layout when this runs. The bar
    // goes in at index 1 with stretch 4, which gives it a share of the spare width in the toolbar.
    static_cast<QBoxLayout *>(TopToolBar->layout())->insertWidget(1, bar, 4);
    lbUnit = MakeLabel(bar, "lbUnit", QStringLiteral("注册单位"));
    cmbUnit = MakeCombo(bar, "cmbUnit", true);
    lbSport = MakeLabel(bar, "lbSport", QStringLiteral("注册项目"));
    cmbSport = MakeCombo(bar, "cmbSport");
    btnQuery = MakeButton(bar, "btnQuery", QStringLiteral("查  询"));
    edtName_Search = Make<QLineEdit>(bar, "edtName_Search");
    lbNameIDCard = MakeLabel(bar, "lbNameIDCard", QStringLiteral("姓名或身份证号或性别"));
    // The hint is copied from the label once, so the label has to exist before this line, and a
    // later change of the label's text does not reach the hint.
    edtName_Search->setPlaceholderText(lbNameIDCard->text());
    lbClass = MakeLabel(bar, "lbClass", QStringLiteral("所属班级"));
    cmbClass = MakeCombo(bar, "cmbClass");
    lbCoach = MakeLabel(bar, "lbCoach", QStringLiteral("教练"));
    cmbCoach = MakeCombo(bar, "cmbCoach");
    lbFromCounty = MakeLabel(bar, "lbFromCounty", QStringLiteral("选送镇区"));
    cmbFromCounty = MakeCombo(bar, "cmbFromCounty");
    chkLeaveSchool = MakeCheck(bar, "chkLeaveSchool", QStringLiteral("包含已离校"));
    chkOnlyToDo = MakeCheck(bar, "chkOnlyToDo", QStringLiteral("仅包含待审核"));
    chkOnlyAllInfo = MakeCheck(bar, "chkOnlyAllInfo", QStringLiteral("仅包含申报资料齐全者"));
    chkOnlyFail = MakeCheck(bar, "chkOnlyFail", QStringLiteral("仅包含未通过"));
    chkOnlyOK = MakeCheck(bar, "chkOnlyOK", QStringLiteral("仅包含已通过"));
    lbAthlete_Flag = MakeLabel(bar, "lbAthlete_Flag", QStringLiteral("运动员类别"));
    cmbAthlete_Flag = MakeCombo(bar, "cmbAthlete_Flag");
    lbUnitDeclare_Title = MakeLabel(bar, "lbUnitDeclare_Title", QStringLiteral("二级申报单位"));
    cmbUnitDeclare_Title = MakeCombo(bar, "cmbUnitDeclare_Title");
    // Design places (x, y) in the bar; the set-up moves some of them.
    const std::pair<QWidget *, QPoint> places[] = {{lbAthlete_Flag, {150, 3}},
                                                   {cmbAthlete_Flag, {200, 3}},
                                                   {lbUnit, {319, 3}},
                                                   {cmbUnit, {320, 3}},
                                                   {lbSport, {420, 3}},
                                                   {cmbSport, {470, 3}},
                                                   {lbNameIDCard, {540, 20}},
                                                   {edtName_Search, {540, 3}},
                                                   {btnQuery, {630, 3}},
                                                   {chkOnlyToDo, {660, 3}},
                                                   {chkOnlyAllInfo, {660, 20}},
                                                   {chkOnlyFail, {760, 3}},
                                                   {chkOnlyOK, {860, 3}},
                                                   {chkLeaveSchool, {940, 20}},
                                                   {lbClass, {940, 3}},
                                                   {cmbClass, {990, 3}},
                                                   {lbCoach, {1060, 3}},
                                                   {cmbCoach, {1090, 3}},
                                                   {lbFromCounty, {1160, 3}},
                                                   {cmbFromCounty, {1210, 3}},
                                                   {lbUnitDeclare_Title, {1280, 3}},
                                                   {cmbUnitDeclare_Title, {1350, 3}}};
    // The positions are kept as dynamic properties on the widgets, so one can be moved by setting
    // barX or barY and calling placeQueryBar again. placeQueryBar takes a valid barX as the sign
    // that a child belongs in the grid.
    for (const auto &[w, at] : places) {
        w->setProperty("barX", at.x());
        w->setProperty("barY", at.y());
    }
    // As wide as the longest unit name: a chosen unit is read whole.
    cmbUnit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The floor keeps the box usable while it has no entries or short ones, when fitting to the
    // contents would make it very narrow.
    cmbUnit->setMinimumWidth(90);
    placeQueryBar();
}

// Rebuilds the grid from the barX and barY properties, and can be repeated after a widget has
// moved. X gives order and grouping, not pixels: each distinct x becomes the next column. With the
// design places, 150, 200, 319, 320, 420 and 470 become columns 0 to 5, and the search box and its
// label, both at x 540, share column 6 on different lines. The bar must already exist, because the
// findChild result is used without a check.
void TFrmAthlete::placeQueryBar()
{
    struct Entry
    {
        QWidget *w;
        int x, y;
    };
    std::vector<Entry> entries;
    // The search stops at direct children, so the inner widgets that combo boxes and line edits
    // create for themselves are not collected.
    for (QWidget *w : TopToolBar->findChild<QWidget *>(QStringLiteral("plQueryBar"))
                          ->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("barX").isValid())
            entries.push_back({w, w->property("barX").toInt(), w->property("barY").toInt()});
    // Widgets with equal x must end up next to each other, because the loop below opens a new
    // column whenever x changes. The stable sort also keeps their child order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.x < b.x; });
    // takeAt hands over the layout item, which the caller must delete. The widget it wraps is not
    // deleted and stays a child of the bar, ready to be added again.
    while (queryBar->count() > 0)
        delete queryBar->takeAt(0);
    int column = -1;
    int lastX = -1;
    for (const Entry &e : entries) {
        // Two widgets with the same x must differ in line: with the same line as well they would
        // land in one cell and overlap. Since lastX starts at -1, x values are expected to be zero
        // or more so that the first entry opens column 0.
        if (e.x != lastX) {
            ++column;
            lastX = e.x;
        }
        // Y 15 is centred across both lines, Y 20 and below the second line.
        if (e.y == 15)
            queryBar->addWidget(e.w, 0, column, 2, 1);
        else
            queryBar->addWidget(e.w, e.y >= 20 ? 1 : 0, column);
    }
}

// Connects the widgets to their handlers, so it has to run after the query bar, the list, its
// delegate and the topic objects have been created. Connecting it twice would run each handler
// twice per signal. The filter boxes do not query by themselves here: a query starts from the
// button or from Return in the search box.
void TFrmAthlete::bindListHandlers()
{
    connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
    connect(edtName_Search, &QLineEdit::returnPressed, this, [this] { edtName_SearchKeyUp(13); });
    connect(chkOnlyToDo, &QCheckBox::toggled, this, [this] { chkOnlyToDoChange(); });
    connect(chkOnlyFail, &QCheckBox::toggled, this, [this] { chkOnlyFailChange(); });
    connect(chkOnlyOK, &QCheckBox::toggled, this, [this] { chkOnlyOKChange(); });
    connect(chkAllAthletes, &QCheckBox::toggled, this, [this] { chkAllAthletesChange(); });
    // activated is emitted when the user picks an entry, also when it is the one already chosen,
    // and not when code sets the index. Filling the unit box therefore does not trigger this
    // handler.
    connect(cmbUnit, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbUnitClosePopup(); });
    connect(ListAthletes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListAthletesItemClick(item); });
    connect(ListAthletesLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                ListAthletesButtonClick(ListAthletes->item(index.row()), at);
            });
    // A double click clears a filter box and runs no query.
    // The game-result entry's class and the culture page's term clear the same way: the gesture
    // empties the box the user double-clicked, not the query bar's class filter out of sight.
    for (QComboBox *combo : {cmbSport, cmbClass, cmbAthlete_Flag, cmbUnitDeclare_Title, cmbCoach, cmbFromCounty,
                             GameResultTopic->cmbGameClass, ScoreTopic->cmbResultTerm})
        ComboDoubleClick::Attach(combo, [combo] { combo->setCurrentIndex(-1); });
}

// Copies the form's state, the session data and the filter widgets into one plain value, so that
// BuildAthleteQuery works without touching widgets. It changes nothing, and state the query
// depends on must be set before the call.
AthleteQueryInput TFrmAthlete::QueryInput() const
{
    const TDM &d = *DM();
    AthleteQueryInput in;
    in.userType = UserType;
    in.mode = Mode;
    in.athleteType = AthleteType;
    in.queryAddon = QueryAddon;
    in.schoolID = SchoolID;
    in.querySchoolID = QuerySchoolID;
    in.selectedCoachStaffID = CoachTreeTopic->SelectedCoachStaffID;
    in.groupSport = CoachTreeTopic->GroupSport;
    in.queryWithoutSport = QueryWithoutSport;
    in.initialLoadDone = InitialLoadDone;
    in.orgID = d.OrgID;
    in.userID = d.UserID;
    in.staffID = d.StaffID;
    in.functionPass = d.FunctionPass;
    in.orgFuncType = d.OrgFuncType;
    in.infoType = d.InfoType;
    in.isSchoolCoach = d.IsSchoolCoach;
    in.sessionSchoolID = d.SchoolID;
    in.sessionSchoolName = d.SchoolName;
    in.userPower = d.UserPower;
    // isVisibleTo tells whether the widget would show if LayoutForm did. A filter hidden by the
    // set-up is thus told apart from one that is off screen because the whole form is not showing
    // yet.
    auto shown = [this](const QWidget *w) { return w->isVisibleTo(LayoutForm); };
    in.nameSearch = edtName_Search->text();
    in.unitText = cmbUnit->currentText();
    in.unitShown = shown(cmbUnit);
    in.sportIndex = cmbSport->currentIndex();
    in.sportText = cmbSport->currentText();
    in.sportShown = shown(cmbSport);
    in.classIndex = cmbClass->currentIndex();
    // The combo holds the captions and ClassIDs the matching ids at the same indexes, so both must
    // be filled in the same order. Index -1, which a double click leaves behind, gives an empty
    // id. AthleteFlagKeys goes with cmbAthlete_Flag in the same way.
    in.classID = in.classIndex >= 0 ? ClassIDs.value(in.classIndex) : QString();
    in.classShown = shown(cmbClass);
    in.countyIndex = cmbFromCounty->currentIndex();
    in.countyText = cmbFromCounty->currentText();
    in.countyShown = shown(cmbFromCounty);
    in.coachIndex = cmbCoach->currentIndex();
    in.coachText = cmbCoach->currentText();
    in.flagIndex = cmbAthlete_Flag->currentIndex();
    in.flagCode = in.flagIndex >= 0 ? AthleteFlagKeys.value(in.flagIndex) : QString();
    in.flagShown = shown(cmbAthlete_Flag);
    if (shown(cmbUnitDeclare_Title) && cmbUnitDeclare_Title->currentIndex() >= 0)
        in.unitDeclareTitle = cmbUnitDeclare_Title->currentText();
    in.leaveSchool = chkLeaveSchool->isChecked();
    // A box that is hidden but still ticked must not narrow the query without the user seeing it,
    // so these four count only while shown. chkLeaveSchool and chkNotInDuty are read whether shown
    // or not.
    auto counts = [&](const QCheckBox *box) { return shown(box) && box->isChecked(); };
    in.toDo = counts(chkOnlyToDo);
    in.fail = counts(chkOnlyFail);
    in.ok = counts(chkOnlyOK);
    in.allInfo = counts(chkOnlyAllInfo);
    in.notInDuty = chkNotInDuty->isChecked();
    return in;
}

// Runs the query and rebuilds the list. A refused request returns before anything is cleared, so
// the old list and the search text stay. Otherwise the record panel and the list are emptied, the
// rows are filled in, and the first athlete is loaded, or in mode 19 the game results are
// refreshed.
void TFrmAthlete::QueryAthleteList()
{
    TDM &d = dm();
    const AthleteQueryRequest request = BuildAthleteQuery(QueryInput());
    if (request.refused) {
        if (!request.refusal.isEmpty())
            d.ShowMessage(request.refusal);
        return;
    }
    // btnQueryClick clears the selected coach first, so a query from the button comes through
    // here. The addon settled for this request is stored in QueryAddon, which QueryInput passes on
    // to the next query. With a coach selected in the tree it keeps its earlier value.
    if (CoachTreeTopic->SelectedCoachStaffID.isEmpty()) {
        TestTypesSport.clear();
        RecordUnit.clear();
        CurrentAthleteID.clear();
        RecordSport.clear();
        QueryAddon = request.queryAddon;
    }
    DeclareUnitsUnit.clear();
    TestTypesSport.clear();
    ClearAthleteInfo();
    ListAthletes->setCursor(Qt::WaitCursor);
    btnQuery->setCursor(Qt::WaitCursor);
    const JsonPtr reply = d.CallInterfaceSecure(QStringLiteral("Interface_Athlete_Info_Function"), QString(),
                                                request.body, request.forceWait);
    // Painting stays off while the rows are replaced, to avoid flicker and repeated layout. Both
    // the success and the failure path must reach the setUpdatesEnabled(true) below, or the list
    // would stay frozen.
    ListAthletes->setUpdatesEnabled(false);
    ListAthletes->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        // A missing or non-array result counts as zero rows, so the code below can rely on n > 0
        // before it dereferences rows or reads the first item.
        const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
        if (n > 0) {
            lbAthleteCounts->setText(QStringLiteral("共有：") + QString::number(n) + QStringLiteral(" 人"));
            fillListItems(*rows);
        } else {
            lbAthleteCounts->setText(QStringLiteral("没有符合条件的运动员"));
        }
        ListAthletes->unsetCursor();
        btnQuery->unsetCursor();
        if (n > 0) {
            const QString first = ItemValue(ListAthletes->item(0), QStringLiteral("athleteid"));
            if (Mode == 19)
                GameResultTopic->RefreshGameResults();
            else
                ShowAthleteInfo(first);
        }
    } else {
        ListAthletes->unsetCursor();
        btnQuery->unsetCursor();
        lbAthleteCounts->clear();
        d.ShowMessage(d.GetLastMessage());
    }
    ListAthletes->setUpdatesEnabled(true);
    // Selecting a row from code does not emit itemClicked, so ListAthletesItemClick does not run.
    // That is why the first athlete was loaded explicitly above.
    ListAthletes->setCurrentRow(0);
    // The name search applies to one query. QueryInput has already copied the text, and the next
    // query starts without it unless the user types again.
    edtName_Search->clear();
    // The listed modes keep the page they are on. In the others the entry page comes to the front
    // here, so a caller that wants another page must open it after this method returns, as
    // btnQueryClick does for modes 5 and 7.
    if (Mode != 19 && Mode != 9 && Mode != 10 && Mode != 11 && Mode != 12 && Mode != 16 && Mode != 17)
        ShowPage(tbEntry);
    AddingResultRow = false;
}

// Appends one item per row and does not clear the list first. Each item gets a tab-separated
// caption, a detail line under ListDetailRole, and a small JSON object that the click handlers
// read back through ItemValue. rows must be an array.
void TFrmAthlete::fillListItems(const Json &rows)
{
    const TDM &d = *DM();
    const bool school = d.OrgFuncType == 6 || d.InfoType == 6;
    const bool button = ListAthletes->property("textButton").toBool();
    const int n = static_cast<int>(rows.size());
    auto text = [&](int i, const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    for (int i = 0; i < n; ++i) {
        QString caption, detail;
        const QString tab = QStringLiteral("\t");
        if (school) {
            caption = text(i, "name") + QStringLiteral("\t\t") + text(i, "status");
            // The nationality is attached to the ID card text, so a row without an ID card shows
            // neither. With both, the caption reads name, two tabs, status, a tab, then the card
            // with the nationality in brackets.
            if (!text(i, "idcard").isEmpty()) {
                caption += tab + text(i, "idcard");
                if (!text(i, "nationality").isEmpty())
                    caption += QLatin1Char('(') + text(i, "nationality") + QLatin1Char(')');
            }
            // Only the first seven characters of schooltime are kept, so a text such as 2023-09-01
            // shows as 2023-09. A shorter text is shown as it is.
            detail = text(i, "sport") + tab + text(i, "gender") + tab + text(i, "birthyear") + tab + text(i, "coach") +
                     QStringLiteral("\t入队:") + text(i, "schooltime").left(7);
            if (!text(i, "training").isEmpty())
                detail += tab + text(i, "training");
            if (!text(i, "enrollstate").isEmpty())
                detail += tab + text(i, "enrollstate");
        } else {
            // Modes 2 and 4 build the status text from three numeric fields instead of taking the
            // row's own status, and show the birth year where other modes may show the coach.
            const bool batch = Mode == 4 || Mode == 2;
            caption = text(i, "name") + QStringLiteral("\t\t") +
                      (batch ? TDM::AthleteStatusText(TDM::ReadArrayInt(rows, i, QStringLiteral("athletetype")),
                                                      TDM::ReadArrayInt(rows, i, QStringLiteral("enrolltype")),
                                                      TDM::ReadArrayInt(rows, i, QStringLiteral("statusint1")))
                             : text(i, "status"));
            const bool byClass = TDM::ReadArrayInt(rows, i, QStringLiteral("athletetype")) == 12 && d.InfoType == 2;
            QString last;
            // Outside the batch modes, user types 20 and 22 see the birth year while no school is
            // set on the form. Once SchoolID has a value they see the coach like the other user
            // types.
            if (batch || ((UserType == 22 || UserType == 20) && SchoolID.isEmpty()))
                last = text(i, "birthyear");
            else
                last = text(i, "coach");
            detail = (byClass ? text(i, "classname") : text(i, "unit")) + tab + text(i, "sport") + tab +
                     text(i, "gender") + QStringLiteral("  ") + last;
        }
        auto *item = new QListWidgetItem(caption);
        item->setData(ListDetailRole, detail);
        if (button)
            item->setData(ListButtonRole, QStringLiteral("操作"));
        if (ListCheckMode) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // These keys are the contract with ListAthletesItemClick and QueryAthleteList, which look
        // up athleteid, name and idcard. Note that the row's statusint1 is stored under the
        // shorter key statusint.
        Json data = Json::object();
        for (const char *key :
             {"athleteid", "name", "athletetype", "unit", "sport", "idcard", "birthyear", "gender", "coach"})
            data[key] = JsonStr(text(i, key));
        data["statusint"] = JsonStr(text(i, "statusint1"));
        data["requestid"] = JsonStr(text(i, "requestid"));
        data["enrolltype"] = JsonStr(text(i, "enrolltype"));
        SetItemJson(item, data);
        // The item was created without a parent. addItem hands its ownership to the list, which
        // deletes it on clear(), so item pointers must not be kept across a query.
        ListAthletes->addItem(item);
    }
}

// Starts a query from the button or the search box. In mode 9 it hands over to ActivateForm before
// any other check. In other modes unsaved work blocks it, because the query empties the record
// panel. The test is stricter than the one for a list click: being in edit mode is enough here,
// even with nothing modified.
void TFrmAthlete::btnQueryClick()
{
    TDM &d = dm();
    if (Mode == 9) {
        ActivateForm(btnQuery);
        return;
    }
    if (NewRecord) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    if (EditMode) {
        d.ShowMessage(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"));
        return;
    }
    CoachTreeTopic->SelectedCoachStaffID.clear();
    for (int i = 0; i < 24; ++i)
        for (QCheckBox *box : {ScoreTopic->TestItemChecks[i], ScoreTopic->OutlineItemChecks[i]}) {
            box->setChecked(false);
            box->hide();
        }
    ClearAthleteInfo();
    d.GetFunctionPass();
    // Must be set before the query, because QueryInput copies it into the request.
    InitialLoadDone = true;
    if (Mode == 21)
        GunTopic->LoadGunList();
    else if (Mode == 23)
        GunTopic->LoadBuyPlanSummary();
    else
        QueryAthleteList();
    // This comes after the list has been loaded, since QueryAthleteList may bring the entry page
    // to the front and would cover a page opened earlier.
    switch (Mode) {
    case 5:
    case 7:
        RelatedTopic->mInfo_CultureClick(btnQuery);
        break;
    case 9:
    case 19:
        GameResultTopic->mInfo_ResultGameClick(btnQuery);
        break;
    case 10:
        RelatedTopic->mInfo_ResultCultureClick(btnQuery);
        break;
    case 11:
        RelatedTopic->mInfo_ResultTestClick(btnQuery);
        break;
    case 12:
        RelatedTopic->mInfo_AthleteMedicalClick(btnQuery);
        break;
    default:
        break;
    }
    ScoreTopic->lbCutureResult->clear();
    GameResultTopic->lbGameResult->clear();
}

void TFrmAthlete::edtName_SearchKeyUp(int key)
{
    if (key == 13)
        btnQueryClick();
}

namespace {

// Sets a box without running the handlers connected to its toggled signal. The earlier blocking
// state is put back rather than simply switched off, so a box that the caller had already blocked
// stays blocked.
void SetQuietly(QCheckBox *box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    const bool blocked = box->blockSignals(true);
    box->setChecked(checked);
    box->blockSignals(blocked);
}

} // namespace

// The to-do, failed and passed boxes exclude one another, but all three may be off, since
// unticking one changes nothing else. Ticking to-do also ticks the complete-documents box if it is
// shown, while the other two untick it. For example, ticking passed and then to-do leaves to-do
// and complete documents on. The user can still untick the latter by hand, as no handler is bound
// to it.
void TFrmAthlete::chkOnlyToDoChange()
{
    if (!chkOnlyToDo->isChecked())
        return;
    SetQuietly(chkOnlyFail, false);
    SetQuietly(chkOnlyOK, false);
    if (chkOnlyAllInfo->isVisibleTo(LayoutForm) && !chkOnlyAllInfo->isChecked())
        SetQuietly(chkOnlyAllInfo, true);
}

void TFrmAthlete::chkOnlyFailChange()
{
    if (!chkOnlyFail->isChecked())
        return;
    SetQuietly(chkOnlyToDo, false);
    SetQuietly(chkOnlyOK, false);
    if (chkOnlyAllInfo->isVisibleTo(LayoutForm))
        SetQuietly(chkOnlyAllInfo, false);
}

void TFrmAthlete::chkOnlyOKChange()
{
    if (!chkOnlyOK->isChecked())
        return;
    SetQuietly(chkOnlyToDo, false);
    SetQuietly(chkOnlyFail, false);
    if (chkOnlyAllInfo->isVisibleTo(LayoutForm))
        SetQuietly(chkOnlyAllInfo, false);
}

// Gives the items the state of the check-all box. Items already in that state are skipped, which
// saves needless change signals. On an empty list the box has no effect, and rows added later
// start unchecked whatever it shows.
void TFrmAthlete::chkAllAthletesChange()
{
    if (ListAthletes->count() == 0)
        return;
    const Qt::CheckState state = chkAllAthletes->isChecked() ? Qt::Checked : Qt::Unchecked;
    ListAthletes->setEnabled(false);
    ListAthletes->setUpdatesEnabled(false);
    for (int i = 0; i < ListAthletes->count(); ++i) {
        QListWidgetItem *item = ListAthletes->item(i);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() != state)
            item->setCheckState(state);
    }
    ListAthletes->setUpdatesEnabled(true);
    ListAthletes->setEnabled(true);
}

// Loads the clicked athlete into whichever page is active. It is also called directly by
// AddNewAthleteToList. item may be null: the entry page is then cleared and the sub-record pages
// are left as they are.
void TFrmAthlete::ListAthletesItemClick(QListWidgetItem *item)
{
    TDM &d = dm();
    // The click has already moved the highlight by the time this runs, so refusing means moving it
    // back. If the current athlete is not in the list, or none is set, the selection is removed.
    auto refuse = [&](const QString &message) {
        d.ShowMessage(message);
        // The selection goes back to the athlete the panel shows.
        for (int i = 0; i < ListAthletes->count(); ++i)
            if (!CurrentAthleteID.isEmpty() &&
                ItemValue(ListAthletes->item(i), QStringLiteral("athleteid")) == CurrentAthleteID) {
                ListAthletes->setCurrentRow(i);
                return;
            }
        ListAthletes->setCurrentRow(-1);
    };
    if (NewRecord) {
        refuse(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    // Edit mode alone does not hold the user back here. Without a modification there is nothing to
    // lose, and the click goes through.
    if (EditMode && RecordModified) {
        refuse(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"));
        return;
    }
    QWidget *page = ActivePage();
    // The reload calls take no athlete argument, so the current athlete must be stored before they
    // are made. The lambda does not check item itself: each branch does so first.
    auto store = [&](bool withIDCard) {
        CurrentAthleteID = ItemValue(item, QStringLiteral("athleteid"));
        CurrentAthleteName = ItemValue(item, QStringLiteral("name"));
        if (withIDCard)
            CurrentIDCard = ItemValue(item, QStringLiteral("idcard"));
    };
    if (page == tbEntry) {
        if (item)
            ShowAthleteInfo(ItemValue(item, QStringLiteral("athleteid")));
        else
            ClearAthleteInfo();
    } else if (page == tabGameResult) {
        if (!item)
            return;
        store(true);
        GameResultTopic->RefreshGameResults();
        // The button needs an ID card and an OrgFuncType of 2, 3, 4, 5, 7 or 8. The two bounds
        // rule out 1 and 9, and 6 is excluded separately.
        GameResultTopic->btnReadResultByID->setVisible(!CurrentIDCard.isEmpty() && d.OrgFuncType > 1 &&
                                                       d.OrgFuncType < 9 && d.OrgFuncType != 6);
    } else if (page == tabCultrueResult || page == tabCultureResult_Enroll) {
        if (item) {
            store(true);
            ReloadSubRecordPage();
        }
    } else if (page == tabTestResult || page == tabOutlineResult || page == tabLevel || page == tabFamily ||
               page == tabResume || page == tabMedical) {
        if (item) {
            store(false);
            ReloadSubRecordPage();
        }
    } else if (page == tabGuns) {
        if (item) {
            GunTopic->CurrentGunID = ItemValue(item, QStringLiteral("gunid"));
            GunTopic->ShowGunInfo(GunTopic->CurrentGunID);
        }
    } else if (page == tabGunBuyPlan) {
        if (item)
            GunTopic->LoadBuyPlanList(ItemValue(item, QStringLiteral("enrollyear")),
                                      ItemValue(item, QStringLiteral("unitname")));
    } else {
        ShowPage(tbEntry);
    }
}

// Appends a just-saved athlete without running the query again. The item carries fewer keys than
// those of fillListItems: idcard, birthyear, gender, coach, requestid and enrolltype are absent
// until the next query rebuilds the list.
void TFrmAthlete::AddNewAthleteToList(const QString &athleteID, const QString &name, const QString &unit,
                                      const QString &sport, int athleteType)
{
    // Has to come first: the click handler called at the end refuses to act while NewRecord is
    // set.
    NewRecord = false;
    auto *item = new QListWidgetItem(name + QStringLiteral("\t\t新添加"));
    item->setData(ListDetailRole, unit + QStringLiteral("\t") + sport);
    if (ListAthletes->property("textButton").toBool())
        item->setData(ListButtonRole, QStringLiteral("操作"));
    if (ListCheckMode) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Json data = Json::object();
    data["athleteid"] = JsonStr(athleteID);
    data["name"] = JsonStr(name);
    data["athletetype"] = ToUtf8(QString::number(athleteType));
    data["unit"] = JsonStr(unit);
    data["sport"] = JsonStr(sport);
    data["statusint"] = "0";
    SetItemJson(item, data);
    ListAthletes->addItem(item);
    ListAthletes->setCurrentItem(item);
    // setCurrentItem does not emit itemClicked, so the handler is called by hand to load the new
    // athlete.
    ListAthletesItemClick(item);
}

// Opens the row menu and returns it, or returns null if the list has no row buttons or no menu of
// the chosen name exists. The item is not used: the menu depends on the mode and the user's
// rights, not on the row. The returned menu still belongs to the form, so callers must not delete
// it.
QMenu *TFrmAthlete::ListAthletesButtonClick(QListWidgetItem *, std::optional<QPoint> menuPos)
{
    if (!ListAthletes->property("textButton").toBool())
        return nullptr;
    const TDM &d = *DM();
    QMenu *menu = findChild<QMenu *>(AthleteRowMenu(d.OrgFuncType, Mode, d.UserFlag, d.UserPower));
    if (!menu)
        return nullptr;
    // The pointer over the list, in screen coordinates, 10 points lower.
    const QPoint at = menuPos ? *menuPos : ListAthletes->viewport()->mapToGlobal(QPoint(MouseX, MouseY + 10));
    LastPopupMenu = menu;
    LastPopupPosition = at;
    // popup returns at once instead of waiting for a choice, so the menu is still open when the
    // caller gets it back. The two fields above are therefore set beforehand.
    menu->popup(at);
    return menu;
}

// Records the pointer in the viewport's own coordinates, which ListAthletesButtonClick later maps
// to the screen. Fractions are cut toward zero, so 12.9 becomes 12.
void TFrmAthlete::ListAthletesMouseMove(double x, double y)
{
    MouseX = static_cast<int>(std::trunc(x));
    MouseY = static_cast<int>(std::trunc(y));
}

bool TFrmAthlete::ListAthletesDeletingItem(QListWidgetItem *)
{
    // Athletes leave the list only through the record's delete button.
    return false;
}

// Shares the width between the coach tree, the list, the record and the image, then sizes the
// record panel to match. ArrangeColumns proposes the widths, and a sub-record page can afterwards
// take some of the list's share.
void TFrmAthlete::ArrangeInfoLayout()
{
    // Widths mean something only once the page is laid out. The columns give way from the
    // widths the set-up gave them, so that repeated resizes never shrink them step by step.
    if (!LayoutForm || !LayoutForm->isVisible())
        return;
    const TDM *d = DM();
    const bool school = d && (d->OrgFuncType == 6 || d->InfoType == 6);
    const bool coachShown = plLeft_Coach->isVisibleTo(LayoutForm);
    const bool leftShown = plLeft->isVisibleTo(LayoutForm);
    const bool imageShown = plImage1->isVisibleTo(LayoutForm);
    // This is what remains for the record with the list and image at design width; hidden columns
    // cost nothing. With a layout of 1400, a coach tree of 200, a list of 300 and an image of 180,
    // it comes to 720.
    const int infoWidth = Layout_Info->width() - (coachShown ? plLeft_Coach->width() : 0) -
                          (leftShown ? DesignLeftWidth : 0) - (imageShown ? DesignImageWidth : 0);
    // The record's own controls at their smallest, and the scroll bar beside them.
    const int recordNeeds = plInfo->minimumSizeHint().width() + plInfo1->verticalScrollBar()->sizeHint().width() +
                            2 * plInfo1->frameWidth();
    const ColumnWidths widths =
        ArrangeColumns(school, coachShown, plInfo1->isVisibleTo(LayoutForm), infoWidth, DesignLeftWidth,
                       DesignImageWidth, Layout_Info->width(), plLeft_Coach->width(), recordNeeds);
    int left = widths.left.value_or(DesignLeftWidth);
    // A sub-record page beside the list keeps the room its own controls need (not the widest
    // page's): the list gives way, down to its design width, rather than lie under the page.
    QWidget *page = TabControl1->currentWidget();
    if (page && page != tbEntry) {
        const int pageWidth = page->minimumSizeHint().width();
        // The minimum follows the page in front and is reset to 0 for the entry page, so that the
        // demands of a page shown earlier do not linger.
        TabControl1->setMinimumWidth(pageWidth);
        // Entry fields that wrap to more rows on a narrow page ask for the room to stand side by side.
        int wanted = pageWidth;
        // Sub-record pages must have a layout, since it is used here without a check.
        const QMargins margins = page->layout()->contentsMargins();
        // Any nested widget can ask for room through a flowWidth property, and those without one
        // are skipped. The largest request plus the page margins counts, not the sum.
        for (const QWidget *panel : page->findChildren<QWidget *>())
            if (const QVariant flow = panel->property("flowWidth"); flow.isValid())
                wanted = std::max(wanted, flow.toInt() + margins.left() + margins.right());
        // Team mode's buttons take the right edge.
        const int teamButtons = plTeamButtons->isVisibleTo(LayoutForm)
                                    ? plTeamButtons->sizeHint().width() + Layout_Info->layout()->spacing()
                                    : 0;
        const int room = Layout_Info->width() - (coachShown ? plLeft_Coach->width() : 0) - wanted - teamButtons -
                         Layout_Info->layout()->spacing() * 2;
        // The list gets at most its proposed width and at least the smaller of that and its design
        // width. With a layout of 1200, wanted 700, spacing 6 and neither coach tree nor team
        // buttons, room is 488: a proposal of 520 becomes 488. With wanted 1000, room drops to 188
        // and a design width of 300 holds.
        left = std::min(left, std::max(DesignLeftWidth, room));
    } else {
        TabControl1->setMinimumWidth(0);
    }
    plLeft->setFixedWidth(std::max(0, left));
    // With no image width proposed, an image column that was fixed earlier goes back to its design
    // width. One whose maximum is still unlimited has not been fixed and is left alone.
    if (widths.image)
        plImage1->setFixedWidth(std::max(0, *widths.image));
    else if (plImage1->maximumWidth() != QWIDGETSIZE_MAX)
        plImage1->setFixedWidth(DesignImageWidth);
    // The record's controls may need another size since the last set-up.
    plInfo1Resize();
}

// Sizes the record panel inside its scroll box. The box's size gives the starting point through
// RecordPanelSize, and the needs of the controls set the lower limit.
void TFrmAthlete::plInfo1Resize()
{
    const InfoSize size = RecordPanelSize(plInfo1->width(), plInfo1->height());
    // Never narrower or shorter than its controls need: the box scrolls instead of squeezing them.
    const int width = std::max(size.width, plInfo->minimumSizeHint().width());
    QLayout *column = plInfo->layout();
    // The width has to be settled first, because wrapping rows need more height on a narrower
    // panel. If the box suggests 500 but the controls need 560, the height is worked out for 560.
    // A layout without such wrapping uses its plain minimum height.
    const int height = std::max(size.height, column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                                         : plInfo->minimumSizeHint().height());
    plInfo->resize(width, height);
}
