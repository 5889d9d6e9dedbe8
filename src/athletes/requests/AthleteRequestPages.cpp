// School business requests and registration change requests of the shown athlete: the request
// button's menus, the two entry panels, submitting and withdrawing, the holiday stay and the
// return to training.
#include "AthleteRequestPages.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "AthleteRecordRules.h"
#include "AthleteRequestRules.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "FlowLayout.h"
#include "LineEditRoom.h"
#include "ShownEntries.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <algorithm>

using namespace AthletePageUi;

namespace {

// Finds an entry by its object name, so the strings here must match the names given in BuildMenus.
// An unknown name yields a null pointer, which callers use without a check; the menus must
// therefore be built before BindHandlers or pmRequestPopup runs.
QAction *MenuItem(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Caption and field change together. The submit handlers later ask whether a field is visible, so
// hiding a row here also decides what a request carries.
void ShowRow(QLabel *label, QWidget *field, bool shown)
{
    label->setVisible(shown);
    field->setVisible(shown);
}

// Each name serves twice: it finds the menu action, and it is the key OpenEnrollRequest passes on
// to get the panel's layout. A new entry therefore needs the same name here, in BuildMenus and in
// EnrollRequestPanelFor. mChangeUnit and mChangeOldUnit are absent because they open no panel and
// send right after a confirmation.
const char *const EnrollPanelItems[] = {
    "mChangeEnrollSport", "mExchange",     "mUnitModify", "mTrainingPlace",  "mDeclareNoIDCard",
    "mCardLost",          "mNationEnroll", "mScoreType",  "mChangeNonLocal", "mChangeSchoolGrade",
    "mExchangeCancel",    "mScoreCancel",  "mRetire",     "mChangeCoach",    "mCancelEnroll"};

} // namespace

TAthleteRequestPages::TAthleteRequestPages(TAthletePageLink &page, QObject *parent)
    : QObject(parent)
    , Page(page)
{}

TDM &TAthleteRequestPages::dm() const
{
    return Page.PageDM();
}

// Makes the widgets of both panels under the given parent. It has to run first: BuildChangeRows
// adds to the layouts made here, and BindHandlers moves one of the buttons.
void TAthleteRequestPages::BuildPanels(QWidget *info)
{
    plRequest = Panel(info, "plRequest");
    auto *requestColumn = new QVBoxLayout(plRequest);
    lbRequestTitle = MakeLabel(plRequest, "lbRequestTitle");
    plRequestInfo = Panel(plRequest, "plRequestInfo");
    QWidget *r = plRequestInfo;
    lbStartTime = MakeLabel(r, "lbStartTime", QStringLiteral("开始时间"));
    edtStartTime = Make<DateEdit>(r, "edtStartTime");
    lbEndTime = MakeLabel(r, "lbEndTime", QStringLiteral("结束时间"));
    edtEndTime = Make<DateEdit>(r, "edtEndTime");
    lbRequestType = MakeLabel(r, "lbRequestType", QStringLiteral("类别"));
    cmbRequestType = MakeCombo(r, "cmbRequestType");
    lbRequestRemark = MakeLabel(r, "lbRequestRemark", QStringLiteral("说明"));
    edtRequestRemark = Make<QLineEdit>(r, "edtRequestRemark");
    lbRequestTeam = MakeLabel(r, "lbRequestTeam", QStringLiteral("队别"));
    edtRequestTeam = Make<QLineEdit>(r, "edtRequestTeam");
    btnRequestGo = MakeButton(r, "btnRequestGo", QStringLiteral("提交申请"));
    // Under a narrow record the fields run on in further rows, each caption beside its field.
    auto *requestRow = new FlowLayout(r, 6);
    requestRow->setContentsMargins(0, 0, 0, 0);
    requestRow->AddGroup({lbStartTime, edtStartTime});
    requestRow->AddGroup({lbEndTime, edtEndTime});
    requestRow->AddGroup({lbRequestType, cmbRequestType});
    requestRow->AddGroup({lbRequestRemark, edtRequestRemark});
    requestRow->AddGroup({lbRequestTeam, edtRequestTeam});
    requestRow->addWidget(btnRequestGo);
    lbRequestStatus = MakeLabel(plRequest, "lbRequestStatus");
    auto *requestButtons = Panel(plRequest, "plRequestButtons");
    new FlowLayout(requestButtons, 4);
    btnRequestApplying = MakeButton(requestButtons, "btnRequestApplying", QStringLiteral("申请中"));
    btnRequestApproveOK = MakeButton(requestButtons, "btnRequestApproveOK", QStringLiteral("同意"));
    btnRequestApproveBack = MakeButton(requestButtons, "btnRequestApproveBack", QStringLiteral("退回"));
    btnRequestApproveModify = MakeButton(requestButtons, "btnRequestApproveModify", QStringLiteral("修改"));
    btnRequestApproveReturn = MakeButton(requestButtons, "btnRequestApproveReturn", QStringLiteral("返回"));
    btnRequestApproveCancel = MakeButton(requestButtons, "btnRequestApproveCancel", QStringLiteral("撤销"));
    AddTo(requestButtons, {btnRequestApplying, btnRequestApproveOK, btnRequestApproveBack, btnRequestApproveModify,
                           btnRequestApproveReturn, btnRequestApproveCancel});
    requestColumn->addWidget(lbRequestTitle);
    requestColumn->addWidget(plRequestInfo);
    requestColumn->addWidget(lbRequestStatus);
    requestColumn->addWidget(requestButtons);

    plRequest2 = Panel(info, "plRequest2");
    plRequestInfo2 = Panel(plRequest2, "plRequestInfo2");
    // Only created here; it gets its place in the row when BuildChangeRows groups it with its
    // caption.
    cmbEnrollRequestType = MakeCombo(plRequestInfo2, "cmbEnrollRequestType");
    new FlowLayout(plRequestInfo2, 6);
    plRequestInfo2->layout()->setContentsMargins(0, 0, 0, 0);
    plApproveButtons2 = Panel(plRequest2, "plApproveButtons2");
    new FlowLayout(plApproveButtons2, 4);
    btnApproveOK2 = MakeButton(plApproveButtons2, "btnApproveOK2", QStringLiteral("审核通过"));
    btnApproveFail2 = MakeButton(plApproveButtons2, "btnApproveFail2", QStringLiteral("审核不通过"));
    btnApproveCancel = MakeButton(plApproveButtons2, "btnApproveCancel", QStringLiteral("取消审核"));
    btnRequestUndo = MakeButton(plApproveButtons2, "btnRequestUndo", QStringLiteral("撤销申请"));
    AddTo(plApproveButtons2, {btnApproveOK2, btnApproveFail2, btnApproveCancel, btnRequestUndo});
    // BuildChangeRows casts this layout to QBoxLayout and inserts the title at its top, so it must
    // remain a box layout.
    auto *request2Column = new QVBoxLayout(plRequest2);
    request2Column->addWidget(plRequestInfo2);
    request2Column->addWidget(plApproveButtons2);
}

// Needs BuildPanels to have run, since it takes plRequest2, its entry row and the score type box
// from there.
void TAthleteRequestPages::BuildChangeRows()
{
    // The change request panel: title, old and new values, the year row and the scoring type.
    lbRequestTitle3 = MakeLabel(plRequest2, "lbRequestTitle3");
    // Index 0 puts the title above the entry row and the approval buttons, which are already in
    // the column.
    static_cast<QBoxLayout *>(plRequest2->layout())->insertWidget(0, lbRequestTitle3);
    QWidget *r2 = plRequestInfo2;
    lbOld = MakeLabel(r2, "lbOld", QStringLiteral("原单位"));
    edtOld = Make<QLineEdit>(r2, "edtOld");
    lbNew = MakeLabel(r2, "lbNew", QStringLiteral("新单位"));
    edtNew = Make<QLineEdit>(r2, "edtNew");
    lbYear = MakeLabel(r2, "lbYear", QStringLiteral("截止年份"));
    edtYear = Make<QLineEdit>(r2, "edtYear");
    lbEnrollRequestType = MakeLabel(r2, "lbEnrollRequestType", QStringLiteral("计分类别"));
    // The cast holds because BuildPanels gave this row a FlowLayout; another layout class there
    // would make AddGroup undefined behaviour.
    auto *row2 = static_cast<FlowLayout *>(r2->layout());
    row2->AddGroup({lbOld, edtOld});
    row2->AddGroup({lbNew, edtNew});
    row2->AddGroup({lbYear, edtYear});
    row2->AddGroup({lbEnrollRequestType, cmbEnrollRequestType});
}

// Fills both menus from pairs of object name and caption. The captions may change freely, but the
// names are what MenuItem searches for, so this must run before BindHandlers.
void TAthleteRequestPages::BuildMenus()
{
    QWidget *window = Page.PageWidget();
    pmRequest = Make<QMenu>(window, "pmRequest");
    const char *schoolItems[][2] = {
        {"mLeaveSchool", "离校申请"},     {"mTrainning", "集训申请"},  {"mTrainingBack", "集训返校申请"},
        {"mTrainFormal", "集训转正申请"}, {"mFeed", "输送申请"},       {"mStaySchool", "假期留校申请"},
        {"mChangeSport", "转项申请"},     {"mBoneAge", "骨龄拍摄申请"}};
    for (const auto &item : schoolItems)
        MakeMenuItem(pmRequest, item[0], item[1]);
    pmRequest_Enroll = Make<QMenu>(window, "pmRequest_Enroll");
    // These two are kept as members because they are connected directly to handlers of their own
    // instead of through the name list.
    mChangeUnit = MakeMenuItem(pmRequest_Enroll, "mChangeUnit", "申请转入省体校");
    mChangeOldUnit = MakeMenuItem(pmRequest_Enroll, "mChangeOldUnit", "申请转回原单位");
    const char *enrollItems[][2] = {{"mChangeEnrollSport", "申请转项"},
                                    {"mExchange", "申请交流"},
                                    {"mUnitModify", "申请变更注册单位"},
                                    {"mTrainingPlace", "申报训练地点"},
                                    {"mDeclareNoIDCard", "无身份证注册申请"},
                                    {"mCardLost", "注册证补办申请"},
                                    {"mNationEnroll", "全国注册号登记"},
                                    {"mScoreType", "双记分及协议计分申请"},
                                    {"mChangeNonLocal", "变更省外户籍标志申请"},
                                    {"mChangeSchoolGrade", "修改学籍年级"},
                                    {"mExchangeCancel", "交流终止或到期返回申请"},
                                    {"mScoreCancel", "双计分终止或到期取消申请"},
                                    {"mChangeCoach", "申请变更带训教练"},
                                    {"mRetire", "申请退役"},
                                    {"mCancelEnroll", "申请放弃注册资格"}};
    for (const auto &item : enrollItems)
        MakeMenuItem(pmRequest_Enroll, item[0], item[1]);
}

// Connects buttons, menus and boxes to their handlers, after the panels, change rows and menus
// exist. It is meant for a single call: connections to lambdas are not merged, so a second call
// would make one click send a request twice.
void TAthleteRequestPages::BindHandlers()
{
    // The registration panel's own submit button, in its entry row.
    btnRequestApplying->setText(QStringLiteral("提交申请"));
    if (QLayout *was = btnRequestApplying->parentWidget()->layout())
        was->removeWidget(btnRequestApplying);
    // As a child of the change panel's entry row, the button is now shown, hidden and enabled
    // along with that row, no longer with the first panel's buttons.
    btnRequestApplying->setParent(plRequestInfo2);
    plRequestInfo2->layout()->addWidget(btnRequestApplying);
    // Stays hidden until OpenEnrollRequest shows it, so a panel that merely displays a record
    // offers no submit button from here.
    btnRequestApplying->hide();
    lbRequestTeam->setText(QStringLiteral("集训队伍"));
    connect(Page.RequestButton(), &QPushButton::clicked, this, [this] { btnRequestClick(); });
    connect(pmRequest, &QMenu::aboutToShow, this, [this] { pmRequestPopup(); });
    // The number is the request type that OpenSchoolRequest lays the panel out for and the submit
    // sends. Type 7 is not in the table because mStaySchoolClick must first fetch a vacation
    // before it can open the panel.
    const std::pair<const char *, int> schoolItems[] = {{"mLeaveSchool", 1}, {"mTrainning", 2}, {"mTrainingBack", 3},
                                                        {"mTrainFormal", 4}, {"mFeed", 5},      {"mChangeSport", 8}};
    for (const auto &[name, type] : schoolItems)
        connect(MenuItem(pmRequest, name), &QAction::triggered, this, [this, type] { OpenSchoolRequest(type); });
    connect(MenuItem(pmRequest, "mStaySchool"), &QAction::triggered, this, [this] { mStaySchoolClick(); });
    connect(btnRequestGo, &QPushButton::clicked, this, [this] { btnRequestGoClick(); });
    connect(Page.ReturnSchoolButton(), &QPushButton::clicked, this, [this] { btnReturnSchoolClick(); });

    for (const char *name : EnrollPanelItems) {
        const QString item = QString::fromLatin1(name);
        connect(MenuItem(pmRequest_Enroll, name), &QAction::triggered, this, [this, item] { OpenEnrollRequest(item); });
    }
    connect(mChangeUnit, &QAction::triggered, this, [this] { mChangeUnitClick(); });
    connect(mChangeOldUnit, &QAction::triggered, this, [this] { mChangeOldUnitClick(); });
    connect(btnRequestApplying, &QPushButton::clicked, this, [this] { btnRequestApplyingClick(); });
    connect(btnRequestUndo, &QPushButton::clicked, this, [this] { btnRequestUndoClick(); });
    new EventWatcher(cmbEnrollRequestType, {QEvent::FocusIn, QEvent::MouseButtonPress}, this,
                     [this](QEvent *) { cmbEnrollRequestTypeEnter(); });
    // Program changes run it as well; the entered mark keeps a record load from filling the ratio.
    connect(cmbEnrollRequestType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { cmbEnrollRequestTypeChange(); });
    new EventWatcher(edtOld, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { edtOldDblClick(); });
}

// Refits the widths to the values now shown. It has to run again after the fields are filled,
// because the minimum widths are computed from the current texts.
void TAthleteRequestPages::FitShownValues()
{
    // A long place or squad may widen its field only to what a narrow record still holds.
    constexpr int widest = 360;
    for (QFrame *row : {plRequestInfo, plRequestInfo2})
        for (QLineEdit *edit : row->findChildren<QLineEdit *>()) {
            // findChildren also descends into the combo boxes, so an editable box's inner line
            // edit turns up here. It is skipped because the second loop sizes the box as a whole.
            if (qobject_cast<QComboBox *>(edit->parentWidget()))
                continue;
            // The minimum is dropped first so that a long value of the previous record does not
            // keep the field wide for a short one.
            edit->setMinimumWidth(0);
            // Only a text needing more than the usual width raises the minimum, and never past the
            // cap. With a size hint of 130, a room of 500 gives 360, a room of 200 gives 200, and
            // a room of 100 leaves the minimum at 0.
            const int room = LineEditRoom(edit);
            if (room > edit->sizeHint().width())
                edit->setMinimumWidth(std::min(room, widest));
        }
    // The chosen category read whole, whatever width the box had for the last record's.
    for (QComboBox *combo : {cmbRequestType, cmbEnrollRequestType}) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // Measures the chosen text alone, not the longest entry; the style then adds its frame and
        // arrow. With nothing chosen the text width is 0 and just the style's own parts remain.
        const QSize text(combo->fontMetrics().horizontalAdvance(combo->currentText()), combo->fontMetrics().height());
        combo->setMinimumWidth(combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width());
    }
}

// ==== the request button ========================================================================

QMenu *TAthleteRequestPages::btnRequestClick()
{
    const TDM &d = dm();
    QMenu *menu = nullptr;
    // Page mode, registration type and info type together choose the menu. For None the function
    // returns null and no menu drops, so a caller must be ready for a null result.
    switch (RequestMenuFor(Page.PageMode(), Page.ShownEnrollType(), d.InfoType)) {
    case RequestMenu::Enroll:
        menu = pmRequest_Enroll;
        break;
    case RequestMenu::School:
        menu = pmRequest;
        break;
    case RequestMenu::None:
        return nullptr;
    }
    // The point is relative to the button's top left corner: a button at 300, 200 on the screen
    // opens its menu at 340, 220.
    return Page.PopupRowMenu(menu, Page.RequestButton()->mapToGlobal(QPoint(40, 20)));
}

// Runs on aboutToShow, so the two holiday entries are judged afresh at each opening and follow the
// data module's current state.
void TAthleteRequestPages::pmRequestPopup()
{
    const TDM &d = dm();
    const bool shown = HolidayItemsVisible(d.OrgFuncType, d.InfoType, d.SchoolAdminMode);
    MenuItem(pmRequest, "mStaySchool")->setVisible(shown);
    MenuItem(pmRequest, "mBoneAge")->setVisible(shown);
}

// ==== school requests ===========================================================================

void TAthleteRequestPages::OpenSchoolRequest(int type)
{
    // An unknown type has no title. The assertion stops a debug build; the check after it keeps a
    // release build from opening a panel with no meaning, before any field has been touched.
    const QString title = SchoolRequestTitleFor(type);
    Q_ASSERT(!title.isEmpty());
    if (title.isEmpty())
        return;
    const SchoolRequestLayout l = SchoolRequestLayoutFor(type);
    lbRequestTitle->setText(title);
    // Remembered for btnRequestGoClick, which has no other way to tell which kind of request the
    // panel holds.
    SchoolRequestType = type;
    lbStartTime->setText(l.startCaption);
    ShowRow(lbStartTime, edtStartTime, l.startShown);
    // Type 7 keeps the start date untouched because mStaySchoolClick fills in the vacation's dates
    // right after this call. Other types start from today.
    if (type != 7)
        edtStartTime->SetDate(QDate::currentDate());
    ShowRow(lbEndTime, edtEndTime, l.endShown);
    if (l.endShown)
        lbEndTime->setText(l.endCaption);
    ShowRow(lbRequestType, cmbRequestType, l.typeShown);
    if (l.typeShown) {
        lbRequestType->setText(l.typeCaption);
        // Two lists share this one box. The submit passes on the chosen index along with the
        // training and feeding ID lists, so the order of the names filled in here matters.
        dm().FillComboFromList(cmbRequestType, l.typeList == 2 ? Page.FeedingTypeNames() : Page.TrainingTypeNames());
    } else {
        // Emptied so that a category chosen for an earlier request does not linger in the hidden
        // box.
        cmbRequestType->clear();
        cmbRequestType->setCurrentIndex(-1);
    }
    lbRequestRemark->setText(l.remarkCaption);
    edtRequestRemark->clear();
    ShowRow(lbRequestRemark, edtRequestRemark, true);
    // A squad shown with an earlier request would otherwise go out with this one.
    edtRequestTeam->clear();
    // The row is hidden for every type opened here, and a hidden field is sent as empty text.
    ShowRow(lbRequestTeam, edtRequestTeam, false);
    btnRequestGo->show();
    plRequestInfo->setEnabled(true);
    plRequest->show();
    lbRequestStatus->clear();
}

void TAthleteRequestPages::mStaySchoolClick()
{
    TDM &d = dm();
    // Asks for the current vacation of this organisation and school. The reply may be null or have
    // no rows; both end in the message below, with the panel left as it was.
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_Current_Vacation"), UrlPath({d.OrgID, Page.PageSchoolID()}));
    auto text = [&](const char *key) { return d.ReadRowText(reply, 0, QString::fromLatin1(key)); };
    // All the arguments are evaluated before the call, so the texts are read even when there is no
    // row. The first argument is what tells VacationFromRow whether they count.
    const std::optional<Vacation> vacation = VacationFromRow(reply && d.ReadRowCount(reply) > 0, text("id"),
                                                             text("startdate"), text("enddate"), text("vacationname"));
    if (!vacation) {
        d.ShowMessage(QStringLiteral("没有合适的假期设置，无法操作！"));
        return;
    }
    // Kept for the submit, which puts it into the entry whatever the request type is.
    VacationID = vacation->id;
    // Must come before the three fills below: opening the panel clears the remark, which would
    // wipe out the vacation's name.
    OpenSchoolRequest(7);
    AthletePageUi::ShowDateText(edtStartTime, vacation->startDate);
    AthletePageUi::ShowDateText(edtEndTime, vacation->endDate);
    edtRequestRemark->setText(vacation->name);
}

void TAthleteRequestPages::btnRequestGoClick()
{
    // The request typed goes with it; the rest of the record is asked about before it is read again.
    if (Page.ShownAthleteID().isEmpty() || !Page.ShownRecordMayBeReadAgain(plRequest))
        return;
    TDM &d = dm();
    // Has to precede SchoolRequestBody, which takes d.FunctionPass as an argument.
    d.GetFunctionPass();
    // A field hidden by the panel's layout may still hold an old value, so it counts as empty; an
    // end date left from an earlier request is not sent when its row is off. isVisibleTo looks
    // only at hiding below plRequest, so the answer does not depend on the window itself being on
    // screen.
    auto shown = [this](const QLineEdit *edit) {
        return edit->isVisibleTo(plRequest) ? TrimText(edit->text()) : QString();
    };
    SchoolRequestEntry e;
    e.type = SchoolRequestType;
    e.vacationID = VacationID;
    e.categoryShown = cmbRequestType->isVisibleTo(plRequest);
    e.categoryIndex = cmbRequestType->currentIndex();
    e.remark = shown(edtRequestRemark);
    e.team = shown(edtRequestTeam);
    e.startTime = shown(edtStartTime);
    e.endTime = shown(edtEndTime);
    const Json body =
        SchoolRequestBody(d.OrgID, Page.ShownAthleteID(), e,
                          SchoolRequestFlag(e, Page.TrainingTypeIDs(), Page.FeedingTypeIDs()), d.FunctionPass);
    // The record is read again only after the service accepted the request. Saved must come before
    // that reading, while the panel's entries still count as typed.
    if (d.CallInterface(QStringLiteral("APP_School_Request_Func"), UrlPath({d.StaffID}), body)) {
        // The request typed went: the record read again has nothing of it to lose.
        Page.PageEntries().Saved(plRequest);
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        // Nothing is cleared on failure, so the typed request stays in the panel and can be sent
        // again.
        d.ShowMessage(d.FailureText(QStringLiteral("提交业务申请")));
    }
}

void TAthleteRequestPages::btnReturnSchoolClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    // Only the answer 6 goes on; any other ends here with nothing sent.
    if (d.ConfirmYesNo(QStringLiteral(
            "该操作将运动员置为在训状态！\r\r状态改变以后不可恢复，请谨慎操作！\r\r是否继续操作？")) != 6)
        return;
    // No panel is passed, unlike in the submits: this action carries no typed entry, so there is
    // none to leave out of the question.
    if (!Page.ShownRecordMayBeReadAgain())
        return;
    const QString path = UrlPath({d.OrgID, d.StaffID, Page.ShownAthleteID(), QStringLiteral("0")});
    Page.ClearShownPicture();
    if (d.CallInterfaceGet(QStringLiteral("APP_School_Set_Status"), path))
        Page.ShowChangedRecord(Page.ShownAthleteID());
    else
        d.ShowMessage(d.FailureText(QStringLiteral("办理返校")));
}

// ==== registration change requests ==============================================================

void TAthleteRequestPages::OpenEnrollRequest(const QString &item)
{
    // The panel's texts, visible rows and focus are derived from the menu item's name and the
    // values of the shown record. A negative type marks an unknown name, and the function then
    // leaves the panel unchanged.
    const EnrollRequestPanel p = EnrollRequestPanelFor(item, Page.ShownEnrollValues());
    Q_ASSERT(p.type >= 0);
    if (p.type < 0)
        return;
    lbRequestTitle3->setText(p.title);
    // Read later by the submit and by edtOldDblClick, whose behaviour depends on the type.
    EnrollRequestType = p.type;
    lbOld->setText(p.oldCaption);
    lbNew->setText(p.newCaption);
    ShowRow(lbOld, edtOld, p.valueRows);
    ShowRow(lbNew, edtNew, p.valueRows);
    edtOld->setText(p.oldText);
    edtNew->setText(p.newText);
    edtOld->setEnabled(p.valuesEnabled);
    edtNew->setEnabled(p.valuesEnabled);
    edtOld->setPlaceholderText(p.oldPrompt);
    edtNew->setPlaceholderText(p.newPrompt);
    lbYear->setText(p.yearCaption);
    ShowRow(lbYear, edtYear, p.yearRow);
    edtYear->setPlaceholderText(p.yearPrompt);
    edtYear->clear();
    ShowRow(lbEnrollRequestType, cmbEnrollRequestType, p.scoreRow);
    // Forces a fresh choice for each request. The change handler this sets off returns at once for
    // index -1, so the new value filled in above survives.
    if (p.scoreRow)
        cmbEnrollRequestType->setCurrentIndex(-1);
    btnRequestApplying->show();
    // The approval and withdrawal buttons belong to a request already made, so they give way while
    // a new one is typed.
    plApproveButtons2->hide();
    plRequest2->show();
    plRequestInfo2->setEnabled(true);
    // Any focus value other than Old or Year falls to the new value's field.
    QLineEdit *focus = p.focus == RequestFocus::Old ? edtOld : p.focus == RequestFocus::Year ? edtYear : edtNew;
    focus->setFocus();
}

// The common last step of the change requests: ask about other unsaved entries, fetch the pass,
// send, then read the record again. If the question is declined, nothing is sent. In this code
// funcType is 1 for a submit and 9 for a withdrawal.
void TAthleteRequestPages::requestsSendEnroll(const QString &funcType, const QString &requestType,
                                              const QString &requestValue)
{
    if (!Page.ShownRecordMayBeReadAgain(plRequest2))
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    if (d.CallInterface(
            QStringLiteral("APP_Athlete_Request_Func"), UrlPath({d.StaffID}),
            EnrollRequestBody(d.OrgID, Page.ShownAthleteID(), funcType, requestType, requestValue, d.FunctionPass))) {
        // Marks the panel's entries as dealt with before the record is read again, as in
        // btnRequestGoClick.
        Page.PageEntries().Saved(plRequest2);
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        d.ShowMessage(d.FailureText(QStringLiteral("提交注册变更申请")));
    }
}

void TAthleteRequestPages::mChangeUnitClick()
{
    // Without a shown athlete the service would be asked to move nobody.
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将该运动员的注册单位更改为省体校！\r\r更改后该运动员的所有操作权限均"
                                         "转移到省体校！\r\r请谨慎操作！\r\r是否继续更改？")) != 6)
        return;
    // Sends at once, without the panel. Type 2 carries the target unit as its value, here a fixed
    // name.
    requestsSendEnroll(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("省体校"));
}

void TAthleteRequestPages::mChangeOldUnitClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将该运动员从省体校转回原单位！\r\r更改后该运动员的所有操作权限均转"
                                         "移到原单位！\r\r请谨慎操作！\r\r是否继续更改？")) != 6)
        return;
    // The same type 2 as in mChangeUnitClick; only the value differs, being the old unit from the
    // shown record.
    requestsSendEnroll(QStringLiteral("1"), QStringLiteral("2"), Page.ShownEnrollValues().oldUnit);
}

void TAthleteRequestPages::btnRequestApplyingClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    EnrollRequestEntry e;
    e.type = EnrollRequestType;
    // The texts go over as typed, together with the visibility of the new value and year fields,
    // so EnrollRequestValue can tell a hidden field from one left empty.
    e.oldText = edtOld->text();
    e.newText = edtNew->text();
    e.yearText = edtYear->text();
    e.newShown = edtNew->isVisibleTo(plRequest2);
    e.yearShown = edtYear->isVisibleTo(plRequest2);
    // Set only when something is chosen, so a missing choice can be recognised below.
    if (cmbEnrollRequestType->currentIndex() >= 0)
        e.scoreType = cmbEnrollRequestType->currentText();
    e.nonLocal = Page.ShownEnrollValues().nonLocal;
    const std::optional<QString> value = EnrollRequestValue(e);
    // No value means the score type is still to be chosen; the panel stays open as it is and
    // nothing is sent.
    if (!value) {
        dm().ShowMessage(QStringLiteral("请选择要申请的计分类别！"));
        return;
    }
    requestsSendEnroll(QStringLiteral("1"), QString::number(EnrollRequestType), *value);
}

void TAthleteRequestPages::btnRequestUndoClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    // Withdrawal names only the athlete, with no type or value. It takes the same route as a
    // submit, so it too asks about unsaved entries and reads the record again on success.
    requestsSendEnroll(QStringLiteral("9"), QString(), QString());
}

// Called on focus or a mouse press, the signs that a user and not a record load is about to change
// the box.
void TAthleteRequestPages::cmbEnrollRequestTypeEnter()
{
    ScoreTypeEntered = true;
}

void TAthleteRequestPages::cmbEnrollRequestTypeChange()
{
    const int index = cmbEnrollRequestType->currentIndex();
    if (!ScoreTypeEntered || index < 0)
        return;
    const QStringList &ratios = Page.ScoreTypeRatioList();
    // Guards against a ratio list shorter than the box: with three ratios, index 3 gives an empty
    // text instead of reading past the end.
    const std::optional<QString> ratio = FixedScoreRatio(index < ratios.size() ? ratios.at(index) : QString());
    // A fixed ratio is written in and locked. Otherwise the field is emptied and opened for
    // typing, so a ratio typed before the category was changed is lost.
    edtNew->setText(ratio.value_or(QString()));
    edtNew->setEnabled(!ratio);
}

void TAthleteRequestPages::edtOldDblClick()
{
    // For type 6 a double click enters the tick, but only into an empty field, so typed text is
    // never overwritten.
    if (EnrollRequestType == 6 && edtOld->text().isEmpty())
        edtOld->setText(QStringLiteral("√"));
}
