// The athlete list: the query bar and its handlers, the query, the item click and the row menus.
#include "AthleteList.h"

#include "AthletePageLink.h"

#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "FlowLayout.h"
#include "LineEditRoom.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"
#include "ShownEntries.h"
#include "UrlPath.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <vector>

using namespace NamedWidgets;

// Turns the state of the filter widgets into a service request and the answer into list rows that
// carry their athlete's data with them. The query button passes the guards for unsaved records,
// then QueryAthleteList gathers the filters through QueryInput, sends the request and has
// fillListItems build the rows. A row's athlete is later found through the JSON stored on the
// item, not through its caption. Record state and page switching sit behind Page, which is asked
// before the list or the shown record is replaced. buildQueryBar has to run before
// bindListHandlers, which connects the widgets it makes.
TAthleteList::TAthleteList(TAthletePageLink &page, QObject *parent)
    : QObject(parent)
    , Page(page)
{}

// Asks Page on each call and keeps no pointer, so the handlers work with the data module the page
// gives at that moment.
TDM &TAthleteList::dm() const
{
    return Page.PageDM();
}

// Widgets are made first and put into the flow layout afterwards, so the order of the AddGroup
// calls, not the order of creation, decides where a filter stands. The tool bar must already have
// a box layout, since its layout is cast without a check.
void TAthleteList::buildQueryBar(QWidget *topToolBar)
{
    // The bar runs on in further rows where the window is narrow; the tool bar grows with it.
    topToolBar->setMinimumHeight(46);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit. With a fixed maximum left in place, the
    // wrapped rows of the bar would be cut off.
    topToolBar->setMaximumHeight(QWIDGETSIZE_MAX);
    auto *bar = Make<QWidget>(topToolBar, "plQueryBar");
    queryBar = new FlowLayout(bar, 8);
    queryBar->setContentsMargins(0, 0, 0, 0);
    // Index 1 puts the bar after the tool bar's first entry, and the stretch of 4 gives it its
    // share of the free width.
    static_cast<QBoxLayout *>(topToolBar->layout())->insertWidget(1, bar, 4);
    // Each filter as wide as its longest item, and so its opened list: a chosen unit is read whole.
    lbUnit = MakeLabel(bar, "lbUnit", QStringLiteral("注册单位"));
    cmbUnit = MakeCombo<ContentsCombo>(bar, "cmbUnit", true);
    lbSport = MakeLabel(bar, "lbSport", QStringLiteral("注册项目"));
    cmbSport = MakeCombo<ContentsCombo>(bar, "cmbSport");
    btnQuery = MakeButton(bar, "btnQuery", QStringLiteral("查  询"));
    edtName_Search = Make<QLineEdit>(bar, "edtName_Search");
    lbNameIDCard = MakeLabel(bar, "lbNameIDCard", QStringLiteral("姓名或身份证号或性别"));
    // The prompt is taken from the label, so the two texts can't drift apart. It is set before the
    // minimum width is worked out from the box.
    edtName_Search->setPlaceholderText(lbNameIDCard->text());
    // The empty name box shows its whole prompt.
    edtName_Search->setMinimumWidth(LineEditRoom(edtName_Search));
    lbClass = MakeLabel(bar, "lbClass", QStringLiteral("所属班级"));
    cmbClass = MakeCombo<ContentsCombo>(bar, "cmbClass");
    lbCoach = MakeLabel(bar, "lbCoach", QStringLiteral("教练"));
    cmbCoach = MakeCombo<ContentsCombo>(bar, "cmbCoach");
    lbFromCounty = MakeLabel(bar, "lbFromCounty", QStringLiteral("选送镇区"));
    cmbFromCounty = MakeCombo<ContentsCombo>(bar, "cmbFromCounty");
    chkLeaveSchool = MakeCheck(bar, "chkLeaveSchool", QStringLiteral("包含已离校"));
    chkOnlyToDo = MakeCheck(bar, "chkOnlyToDo", QStringLiteral("仅包含待审核"));
    chkOnlyAllInfo = MakeCheck(bar, "chkOnlyAllInfo", QStringLiteral("仅包含申报资料齐全者"));
    chkOnlyFail = MakeCheck(bar, "chkOnlyFail", QStringLiteral("仅包含未通过"));
    chkOnlyOK = MakeCheck(bar, "chkOnlyOK", QStringLiteral("仅包含已通过"));
    lbAthlete_Flag = MakeLabel(bar, "lbAthlete_Flag", QStringLiteral("运动员类别"));
    cmbAthlete_Flag = MakeCombo<ContentsCombo>(bar, "cmbAthlete_Flag");
    lbUnitDeclare_Title = MakeLabel(bar, "lbUnitDeclare_Title", QStringLiteral("二级申报单位"));
    cmbUnitDeclare_Title = MakeCombo<ContentsCombo>(bar, "cmbUnitDeclare_Title");
    // The design's order from left to right, which no opening changes; a caption stays with its
    // box when the bar wraps, the name box has its caption below it and the two first filter
    // boxes stand one above the other.
    queryBar->AddGroup({lbAthlete_Flag, cmbAthlete_Flag});
    queryBar->AddGroup({lbUnit, cmbUnit});
    queryBar->AddGroup({lbSport, cmbSport});
    queryBar->AddGroup({edtName_Search, lbNameIDCard}, Qt::Vertical);
    queryBar->AddGroup({btnQuery});
    queryBar->AddGroup({chkOnlyToDo, chkOnlyAllInfo}, Qt::Vertical);
    queryBar->AddGroup({chkOnlyFail});
    queryBar->AddGroup({chkOnlyOK});
    queryBar->AddGroup({chkLeaveSchool});
    queryBar->AddGroup({lbClass, cmbClass});
    queryBar->AddGroup({lbCoach, cmbCoach});
    queryBar->AddGroup({lbFromCounty, cmbFromCounty});
    queryBar->AddGroup({lbUnitDeclare_Title, cmbUnitDeclare_Title});
    cmbUnit->setMinimumWidth(90);
}

// The bar and the list column's widgets must exist by now: connect with a null sender only logs a
// warning, and that control would then do nothing. Call it once, because a second call would
// connect the handlers twice and a click would query twice.
void TAthleteList::bindListHandlers(std::initializer_list<QComboBox *> moreClearedBoxes)
{
    connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
    connect(edtName_Search, &QLineEdit::returnPressed, this, [this] { edtName_SearchKeyUp(13); });
    // toggled also fires when code changes a box. The three handlers below untick each other's
    // boxes, so they do it through SetQuietly.
    connect(chkOnlyToDo, &QCheckBox::toggled, this, [this] { chkOnlyToDoChange(); });
    connect(chkOnlyFail, &QCheckBox::toggled, this, [this] { chkOnlyFailChange(); });
    connect(chkOnlyOK, &QCheckBox::toggled, this, [this] { chkOnlyOKChange(); });
    connect(chkAllAthletes, &QCheckBox::toggled, this, [this] { chkAllAthletesChange(); });
    // activated fires on a choice by the user and not on setCurrentIndex or on filling the box, so
    // loading the units starts no look-up of declaring units.
    connect(cmbUnit, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbUnitClosePopup(); });
    connect(ListAthletes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListAthletesItemClick(item); });
    connect(ListAthletesLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                // The delegate reports a model index. Its row number is also the position in the
                // list widget, which gives the item.
                ListAthletesButtonClick(ListAthletes->item(index.row()), at);
            });
    // A double click clears a filter box and runs no query.
    // The game-result entry's class and the culture page's term clear the same way: the gesture
    // empties the box the user double-clicked, not the query bar's class filter out of sight.
    std::vector<QComboBox *> cleared{cmbSport, cmbClass,     cmbAthlete_Flag, cmbUnitDeclare_Title,
                                     cmbCoach, cmbFromCounty};
    // The caller's boxes join the same loop and must outlive these connections' use, as the
    // handler holds a plain pointer to the box. cmbUnit is not among the boxes named here.
    cleared.insert(cleared.end(), moreClearedBoxes);
    for (QComboBox *combo : cleared)
        ComboDoubleClick::Attach(combo, combo, [combo] { combo->setCurrentIndex(-1); });
}

// Takes one snapshot of page, session and widgets, so that BuildAthleteQuery works from plain
// values and touches no widget. It changes nothing itself. Several filters are passed together
// with a shown flag, which leaves the decision about hidden ones to the builder.
AthleteQueryInput TAthleteList::QueryInput() const
{
    const TDM &d = dm();
    AthleteQueryInput in;
    in.userType = Page.PageUserType();
    in.mode = Page.PageMode();
    in.athleteType = Page.QueryAthleteType();
    in.queryAddon = Page.PageQueryAddon();
    in.schoolID = Page.PageSchoolID();
    in.querySchoolID = Page.PickedSchoolID();
    in.selectedCoachStaffID = Page.ChosenCoachStaffID();
    in.groupSport = Page.ChosenGroupSport();
    in.queryWithoutSport = Page.QueryAllSports();
    // btnQueryClick sets this mark before it queries, so a query started there always reports true
    // here.
    in.initialLoadDone = Page.FirstQueryMark();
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
    QWidget *frame = Page.PageFrame();
    // isVisibleTo asks whether the widget would show if the frame did. A filter therefore still
    // counts as shown while the page itself is hidden, where isVisible would say false.
    auto shown = [frame](const QWidget *w) { return w->isVisibleTo(frame); };
    in.nameSearch = edtName_Search->text();
    in.unitText = cmbUnit->currentText();
    in.unitShown = shown(cmbUnit);
    in.sportIndex = cmbSport->currentIndex();
    in.sportText = cmbSport->currentText();
    in.sportShown = shown(cmbSport);
    in.classIndex = cmbClass->currentIndex();
    // The box holds names and the page's list holds the IDs at the same positions, so both must be
    // filled in the same order. With index 2 the third ID is taken; an index past the list's end
    // gives an empty string, as value() does not fail.
    in.classID = in.classIndex >= 0 ? Page.ClassIDList().value(in.classIndex) : QString();
    in.classShown = shown(cmbClass);
    in.countyIndex = cmbFromCounty->currentIndex();
    in.countyText = cmbFromCounty->currentText();
    in.countyShown = shown(cmbFromCounty);
    in.coachIndex = cmbCoach->currentIndex();
    in.coachText = cmbCoach->currentText();
    in.flagIndex = cmbAthlete_Flag->currentIndex();
    in.flagCode = in.flagIndex >= 0 ? Page.AthleteFlagKeyList().value(in.flagIndex) : QString();
    in.flagShown = shown(cmbAthlete_Flag);
    // Here the hidden case is settled on the spot: a title left in a hidden box is not passed on,
    // and the field keeps its default.
    if (shown(cmbUnitDeclare_Title) && cmbUnitDeclare_Title->currentIndex() >= 0)
        in.unitDeclareTitle = cmbUnitDeclare_Title->currentText();
    in.leaveSchool = chkLeaveSchool->isChecked();
    // A tick in a hidden box does not count. If chkOnlyFail is ticked but hidden for this page,
    // in.fail is false. The boxes for athletes who left and those not on duty are read without
    // this test.
    auto counts = [&](const QCheckBox *box) { return shown(box) && box->isChecked(); };
    in.toDo = counts(chkOnlyToDo);
    in.fail = counts(chkOnlyFail);
    in.ok = counts(chkOnlyOK);
    in.allInfo = counts(chkOnlyAllInfo);
    in.notInDuty = chkNotInDuty->isChecked();
    return in;
}

// Checks come first and changes after them: a refused query or a kept entry returns false with the
// old list untouched. True means that the request was sent, not that it succeeded, because a
// failed call also runs to the end.
bool TAthleteList::QueryAthleteList()
{
    TDM &d = dm();
    const AthleteQueryRequest request = BuildAthleteQuery(QueryInput());
    // A refusal may come without a text; the query then stops silently.
    if (request.refused) {
        if (!request.refusal.isEmpty())
            d.ShowMessage(request.refusal);
        return false;
    }
    // Asked after the refusal test, so the user is not made to give up an entry for a query that
    // will not run.
    if (!Page.ShownEntryMayGo(true))
        return false;
    Page.ForgetShownRecord(request.queryAddon);
    ListAthletes->setCursor(Qt::WaitCursor);
    btnQuery->setCursor(Qt::WaitCursor);
    const JsonPtr reply = d.CallInterfaceSecure(QStringLiteral("Interface_Athlete_Info_Function"), QString(),
                                                request.body, request.forceWait);
    ListAthletes->setUpdatesEnabled(false);
    // The old rows go even when the call failed, so the list never shows athletes that don't match
    // the latest query.
    ListAthletes->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        // Missing rows or an answer that is no array count as 0, which leads to the line saying
        // that nobody matched and opens no record.
        const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
        if (n > 0)
            fillListItems(*rows);
        ShowAthleteCount();
        ListAthletes->unsetCursor();
        btnQuery->unsetCursor();
        if (n > 0) {
            // Row 0 exists here, because fillListItems adds one item for each of the n rows.
            Page.ShowFirstListed(ItemValue(ListAthletes->item(0), QStringLiteral("athleteid")));
        }
    } else {
        ListAthletes->unsetCursor();
        btnQuery->unsetCursor();
        // The count line is emptied rather than set by ShowAthleteCount, which would report a
        // failed call as a query without matches.
        lbAthleteCounts->clear();
        d.ShowMessage(d.GetLastMessage());
    }
    ListAthletes->setUpdatesEnabled(true);
    // The name filter serves one query. The next one starts without it, also after a failed call,
    // while the boxes' choices stay.
    edtName_Search->clear();
    Page.AthletesQueried();
    // The list read anew highlights the athlete it shows, if any.
    Page.PageEntries().HighlightShown();
    return true;
}

// Counts the widget's items, so the line stays right whichever way the rows changed. With 12 items
// it reads "共有：12 人".
void TAthleteList::ShowAthleteCount()
{
    const int n = ListAthletes->count();
    lbAthleteCounts->setText(n > 0 ? QStringLiteral("共有：") + QString::number(n) + QStringLiteral(" 人")
                                   : QStringLiteral("没有符合条件的运动员"));
}

// Appends to the list without clearing it, so the caller empties it first. The page's settings are
// read once before the loop, since they are the same for all rows; only the texts differ from row
// to row.
void TAthleteList::fillListItems(const Json &rows)
{
    const TDM &d = dm();
    const int mode = Page.PageMode();
    const int userType = Page.PageUserType();
    const bool noSchool = Page.PageSchoolID().isEmpty();
    const bool checkable = Page.ListCheckMark();
    const bool school = d.OrgFuncType == 6 || d.InfoType == 6;
    const bool button = ListAthletes->property("textButton").toBool();
    const int n = static_cast<int>(rows.size());
    auto text = [&](int i, const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    for (int i = 0; i < n; ++i) {
        QString caption, detail;
        const QString tab = QStringLiteral("\t");
        if (school) {
            caption = text(i, "name") + QStringLiteral("\t\t") + text(i, "status");
            // Nationality is shown in brackets behind the ID number, so a row without a number
            // shows no nationality either.
            if (!text(i, "idcard").isEmpty()) {
                caption += tab + text(i, "idcard");
                if (!text(i, "nationality").isEmpty())
                    caption += QLatin1Char('(') + text(i, "nationality") + QLatin1Char(')');
            }
            // The joining time is cut to its first 7 characters: a text such as 2023-09-01 would
            // show as 2023-09.
            detail = text(i, "sport") + tab + text(i, "gender") + tab + text(i, "birthyear") + tab + text(i, "coach") +
                     QStringLiteral("\t入队:") + text(i, "schooltime").left(7);
            if (!text(i, "training").isEmpty())
                detail += tab + text(i, "training");
            if (!text(i, "enrollstate").isEmpty())
                detail += tab + text(i, "enrollstate");
        } else {
            // In modes 2 and 4 the status text is worked out from three numeric fields of the row;
            // in the other modes the row's own status text is used.
            const bool batch = mode == 4 || mode == 2;
            caption = text(i, "name") + QStringLiteral("\t\t") +
                      (batch ? TDM::AthleteStatusText(TDM::ReadArrayInt(rows, i, QStringLiteral("athletetype")),
                                                      TDM::ReadArrayInt(rows, i, QStringLiteral("enrolltype")),
                                                      TDM::ReadArrayInt(rows, i, QStringLiteral("statusint1")))
                             : text(i, "status"));
            const bool byClass = TDM::ReadArrayInt(rows, i, QStringLiteral("athletetype")) == 12 && d.InfoType == 2;
            QString last;
            // The last field is the birth year in modes 2 and 4, and for user types 20 and 22 when
            // the page has no school. With user type 22, mode 1 and a school set, it is the coach.
            if (batch || ((userType == 22 || userType == 20) && noSchool))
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
        if (checkable) {
            // Rows get the checkable flag only where the page wants tick marks.
            // chkAllAthletesChange tests the same flag and passes over rows without it.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        Json data = Json::object();
        for (const char *key :
             {"athleteid", "name", "athletetype", "unit", "sport", "idcard", "birthyear", "gender", "coach"})
            data[key] = JsonStr(text(i, key));
        // The service's field is statusint1 but the item stores it as statusint, the key
        // AddNewAthleteToList uses too. Code reading the item must ask for the stored name.
        data["statusint"] = JsonStr(text(i, "statusint1"));
        data["requestid"] = JsonStr(text(i, "requestid"));
        data["enrolltype"] = JsonStr(text(i, "enrolltype"));
        SetItemJson(item, data);
        // The item joins the list after its data is complete, so the list sends no change signals
        // while it is being filled in.
        ListAthletes->addItem(item);
    }
}

// The guards run from the plainest to the widest: a new unsaved record, a record being edited,
// then the page's own gate. Nothing is forgotten or queried until all three have let go.
void TAthleteList::btnQueryClick()
{
    TDM &d = dm();
    if (Page.PageMode() == 9) {
        Page.ReopenPage(btnQuery);
        return;
    }
    if (Page.NewRecordMark()) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    // Being in edit mode is enough to refuse here, even with nothing changed.
    // ListAthletesItemClick is milder and refuses only when the record was changed too.
    if (Page.RecordEditing()) {
        d.ShowMessage(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"));
        return;
    }
    // The query replaces the list, the record and the page shown: their entries go first.
    if (!Page.ShownEntryMayGo(true))
        return;
    Page.ForgetQueryChoices();
    // Runs before the query because QueryInput copies d.FunctionPass into the request.
    d.GetFunctionPass();
    Page.FirstQueryMark() = true;
    // There are three outcomes. No value means the mode has no items of its own, so the athletes
    // are queried; true means the page handled the query and its mode page may open; false ends
    // here.
    if (const std::optional<bool> modeItems = Page.QueryModeItems()) {
        if (!*modeItems)
            return;
    } else {
        QueryAthleteList();
    }
    Page.OpenModePage(btnQuery);
}

void TAthleteList::edtName_SearchKeyUp(int key)
{
    if (key == 13)
        btnQueryClick();
}

namespace {

// Sets a box without running its toggled handler, so that unticking one filter does not set off
// another's. The earlier blocking state is put back instead of plain false, which keeps a block
// that a caller had already set.
void SetQuietly(QCheckBox *box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    const bool blocked = box->blockSignals(true);
    box->setChecked(checked);
    box->blockSignals(blocked);
}

} // namespace

// Of the three review states at most one stays ticked after a tick. Unticking returns at once and
// leaves the others alone. Ticking this one also ticks the complete-documents box where it is
// shown, while the other two handlers untick it.
void TAthleteList::chkOnlyToDoChange()
{
    if (!chkOnlyToDo->isChecked())
        return;
    SetQuietly(chkOnlyFail, false);
    SetQuietly(chkOnlyOK, false);
    if (chkOnlyAllInfo->isVisibleTo(Page.PageFrame()) && !chkOnlyAllInfo->isChecked())
        SetQuietly(chkOnlyAllInfo, true);
}

void TAthleteList::chkOnlyFailChange()
{
    if (!chkOnlyFail->isChecked())
        return;
    SetQuietly(chkOnlyToDo, false);
    SetQuietly(chkOnlyOK, false);
    if (chkOnlyAllInfo->isVisibleTo(Page.PageFrame()))
        SetQuietly(chkOnlyAllInfo, false);
}

void TAthleteList::chkOnlyOKChange()
{
    if (!chkOnlyOK->isChecked())
        return;
    SetQuietly(chkOnlyToDo, false);
    SetQuietly(chkOnlyFail, false);
    if (chkOnlyAllInfo->isVisibleTo(Page.PageFrame()))
        SetQuietly(chkOnlyAllInfo, false);
}

// Rebuilds the second-level declaring units for the chosen unit. The old entries go first, so with
// no unit chosen or a failed call the box stays empty, and no message is shown.
void TAthleteList::cmbUnitClosePopup()
{
    TDM &d = dm();
    cmbUnitDeclare_Title->clear();
    const int index = cmbUnit->currentIndex();
    if (index >= 0) {
        if (const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_UnitDeclare_List"),
                                                     UrlPath({d.OrgID, cmbUnit->itemText(index)}))) {
            QString message;
            const JsonPtr rows = d.GetDataRows(reply, message);
            const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
            for (int i = 0; i < n; ++i)
                cmbUnitDeclare_Title->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("unitname")));
        }
    }
    // Qt selects the first entry added to an empty box. Without this line that unit would become a
    // filter nobody chose.
    cmbUnitDeclare_Title->setCurrentIndex(-1);
}

// Gives the rows the state of the box above the list. The list is disabled and not repainted
// meanwhile, so a long list changes in one step.
void TAthleteList::chkAllAthletesChange()
{
    if (ListAthletes->count() == 0)
        return;
    const Qt::CheckState state = chkAllAthletes->isChecked() ? Qt::Checked : Qt::Unchecked;
    ListAthletes->setEnabled(false);
    ListAthletes->setUpdatesEnabled(false);
    for (int i = 0; i < ListAthletes->count(); ++i) {
        QListWidgetItem *item = ListAthletes->item(i);
        // Rows already in the wanted state are skipped, which spares a change signal for each.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() != state)
            item->setCheckState(state);
    }
    ListAthletes->setUpdatesEnabled(true);
    ListAthletes->setEnabled(true);
}

// The unsaved-record guards come before the gate because they refuse outright. Qt has already
// moved the highlight by the time this runs, so a refusal has to put it back.
void TAthleteList::ListAthletesItemClick(QListWidgetItem *item)
{
    TDM &d = dm();
    // The refused row opens nothing, and the highlight goes back to what the page shows.
    auto refuse = [&](const QString &message) {
        d.ShowMessage(message);
        Page.PageEntries().KeepShown();
    };
    if (Page.NewRecordMark()) {
        refuse(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    if (Page.RecordEditing() && Page.RecordChanged()) {
        refuse(QStringLiteral("未保存修改的资料，请先保存或主动放弃！"));
        return;
    }
    // The athlete chosen replaces the shown page's entry: the window's gate asks first.
    if (Page.ShownEntryMayGo())
        Page.ShowListedItem(item);
}

void TAthleteList::AddNewAthleteToList(const QString &athleteID, const QString &name, const QString &unit,
                                       const QString &sport, int athleteType)
{
    // Cleared first, because the click at the end would otherwise refuse the new row as an unsaved
    // record.
    Page.NewRecordMark() = false;
    auto *item = new QListWidgetItem(name + QStringLiteral("\t\t新添加"));
    item->setData(ListDetailRole, unit + QStringLiteral("\t") + sport);
    if (ListAthletes->property("textButton").toBool())
        item->setData(ListButtonRole, QStringLiteral("操作"));
    if (Page.ListCheckMark()) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Holds fewer keys than a queried row: ID number, birth year, gender and coach are absent
    // until the list is queried again. The type is stored as text, as in fillListItems, so 12
    // becomes "12".
    Json data = Json::object();
    data["athleteid"] = JsonStr(athleteID);
    data["name"] = JsonStr(name);
    data["athletetype"] = ToUtf8(QString::number(athleteType));
    data["unit"] = JsonStr(unit);
    data["sport"] = JsonStr(sport);
    data["statusint"] = "0";
    SetItemJson(item, data);
    ListAthletes->addItem(item);
    ShowAthleteCount();
    ListAthletesItemClick(item);
}

// Walks from the end, since taking a row moves the later ones up. takeItem hands the item over to
// the caller, so it is deleted here.
void TAthleteList::RemoveAthlete(const QString &athleteID)
{
    // Every row of that athlete goes, whichever row is selected.
    for (int i = ListAthletes->count() - 1; i >= 0; --i)
        if (ItemValue(ListAthletes->item(i), QStringLiteral("athleteid")) == athleteID)
            delete ListAthletes->takeItem(i);
    ShowAthleteCount();
}

// The menu is looked up by object name, which AthleteRowMenu picks from the organisation type,
// mode and user rights. The item is not used: the menu acts on the page. A name without a menu
// returns nullptr and opens nothing.
QMenu *TAthleteList::ListAthletesButtonClick(QListWidgetItem *, std::optional<QPoint> menuPos)
{
    if (!ListAthletes->property("textButton").toBool())
        return nullptr;
    const TDM &d = dm();
    QMenu *menu =
        Page.PageWidget()->findChild<QMenu *>(AthleteRowMenu(d.OrgFuncType, Page.PageMode(), d.UserFlag, d.UserPower));
    if (!menu)
        return nullptr;
    // The pointer over the list, in screen coordinates, 10 points lower.
    const QPoint at = menuPos ? *menuPos : ListAthletes->viewport()->mapToGlobal(Page.PointerPlace() + QPoint(0, 10));
    return Page.PopupRowMenu(menu, at);
}

void TAthleteList::ListAthletesMouseMove(double x, double y)
{
    Page.PointerMoved(x, y);
}

bool TAthleteList::ListAthletesDeletingItem(QListWidgetItem *)
{
    // Athletes leave the list only through the record's delete button.
    return false;
}
