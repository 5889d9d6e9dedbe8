// School business requests and registration change requests of the shown athlete: the request
// button's menus, the two entry panels, submitting and withdrawing, the holiday stay and the
// return to training; and the photo column's sizing.
#include "AthletePageWidgets.h"
#include "AthleteRequestRules.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "TextUtil.h"
#include "UForm_Athlete.h"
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
#include <QScrollArea>

namespace {

// findChild also looks into nested menus here. The callers use the result without a test, so each
// name passed in must exist in the given menu.
QAction *MenuItem(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

// Caption and field always go together. The field's visibility matters beyond looks: the submit
// methods read it to decide what is sent.
void ShowRow(QLabel *label, QWidget *field, bool shown)
{
    label->setVisible(shown);
    field->setVisible(shown);
}

// Each name serves twice, as the object name of an action in pmRequest_Enroll and as the key
// handed to EnrollRequestPanelFor. Renaming an action means changing both places.
const char *const EnrollPanelItems[] = {
    "mChangeEnrollSport", "mExchange",     "mUnitModify", "mTrainingPlace",  "mDeclareNoIDCard",
    "mCardLost",          "mNationEnroll", "mScoreType",  "mChangeNonLocal", "mChangeSchoolGrade",
    "mExchangeCancel",    "mScoreCancel",  "mRetire",     "mChangeCoach",    "mCancelEnroll"};

} // namespace

void TFrmAthlete::BuildRequests()
{
    // The registration panel's own submit button, in its entry row.
    btnRequestApplying->setText(QStringLiteral("提交申请"));
    // Taken out of its old layout first, so that layout no longer manages a button that belongs to
    // another panel. It then stays hidden until OpenEnrollRequest shows it.
    if (QLayout *was = btnRequestApplying->parentWidget()->layout())
        was->removeWidget(btnRequestApplying);
    btnRequestApplying->setParent(plRequestInfo2);
    plRequestInfo2->layout()->addWidget(btnRequestApplying);
    btnRequestApplying->hide();
    lbRequestTeam->setText(QStringLiteral("集训队伍"));
    connect(btnRequest, &QPushButton::clicked, this, [this] { btnRequestClick(); });
    connect(pmRequest, &QMenu::aboutToShow, this, [this] { pmRequestPopup(); });
    // The number is the request type given to OpenSchoolRequest. Type 7, the holiday stay, is
    // missing because mStaySchoolClick has to look up the holiday before the panel opens.
    const std::pair<const char *, int> schoolItems[] = {{"mLeaveSchool", 1}, {"mTrainning", 2}, {"mTrainingBack", 3},
                                                        {"mTrainFormal", 4}, {"mFeed", 5},      {"mChangeSport", 8}};
    for (const auto &[name, type] : schoolItems)
        connect(MenuItem(pmRequest, name), &QAction::triggered, this, [this, type] { OpenSchoolRequest(type); });
    connect(MenuItem(pmRequest, "mStaySchool"), &QAction::triggered, this, [this] { mStaySchoolClick(); });
    connect(btnRequestGo, &QPushButton::clicked, this, [this] { btnRequestGoClick(); });
    connect(btnReturnSchool, &QPushButton::clicked, this, [this] { btnReturnSchoolClick(); });

    for (const char *name : EnrollPanelItems) {
        const QString item = QString::fromLatin1(name);
        connect(MenuItem(pmRequest_Enroll, name), &QAction::triggered, this, [this, item] { OpenEnrollRequest(item); });
    }
    connect(mChangeUnit, &QAction::triggered, this, [this] { mChangeUnitClick(); });
    connect(mChangeOldUnit, &QAction::triggered, this, [this] { mChangeOldUnitClick(); });
    connect(btnRequestApplying, &QPushButton::clicked, this, [this] { btnRequestApplyingClick(); });
    connect(btnRequestUndo, &QPushButton::clicked, this, [this] { btnRequestUndoClick(); });
    new EventWatcher(cmbEnrollRequestType, {QEvent::FocusIn, QEvent::MouseButtonPress},
                     [this](QEvent *) { cmbEnrollRequestTypeEnter(); });
    // Program changes run it as well; the entered mark keeps a record load from filling the ratio.
    connect(cmbEnrollRequestType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { cmbEnrollRequestTypeChange(); });
    new EventWatcher(edtOld, {QEvent::MouseButtonDblClick}, [this](QEvent *) { edtOldDblClick(); });

    new EventWatcher(plImage, {QEvent::Resize}, [this](QEvent *) { plImageResize(); });
}

// ==== the request button ========================================================================

QMenu *TFrmAthlete::btnRequestClick()
{
    const TDM &d = dm();
    QMenu *menu = nullptr;
    switch (RequestMenuFor(Mode, RecordEnrollType, d.InfoType)) {
    case RequestMenu::Enroll:
        menu = pmRequest_Enroll;
        break;
    case RequestMenu::School:
        menu = pmRequest;
        break;
    // No menu fits, so nothing pops up and the fields holding the last menu and its place keep
    // their values.
    case RequestMenu::None:
        return nullptr;
    }
    LastPopupMenu = menu;
    LastPopupPosition = btnRequest->mapToGlobal(QPoint(40, 20));
    menu->popup(LastPopupPosition);
    return menu;
}

void TFrmAthlete::pmRequestPopup()
{
    const TDM &d = dm();
    // Worked out at each opening and not once in BuildRequests, so both items follow the values
    // the data module holds at that moment.
    const bool shown = HolidayItemsVisible(d.OrgFuncType, d.InfoType, d.SchoolAdminMode);
    MenuItem(pmRequest, "mStaySchool")->setVisible(shown);
    MenuItem(pmRequest, "mBoneAge")->setVisible(shown);
}

// ==== school requests ===========================================================================

void TFrmAthlete::OpenSchoolRequest(int type)
{
    const QString title = SchoolRequestTitleFor(type);
    // An unknown type stops a debug build here. A release build returns before any field is
    // touched, so the panel keeps its former request.
    Q_ASSERT(!title.isEmpty());
    if (title.isEmpty())
        return;
    const SchoolRequestLayout l = SchoolRequestLayoutFor(type);
    lbRequestTitle->setText(title);
    SchoolRequestType = type;
    lbStartTime->setText(l.startCaption);
    ShowRow(lbStartTime, edtStartTime, l.startShown);
    // Other types start from today. Type 7 gets its dates from mStaySchoolClick, which fills them
    // in after this method returns.
    if (type != 7)
        edtStartTime->SetDate(QDate::currentDate());
    ShowRow(lbEndTime, edtEndTime, l.endShown);
    if (l.endShown)
        lbEndTime->setText(l.endCaption);
    ShowRow(lbRequestType, cmbRequestType, l.typeShown);
    if (l.typeShown) {
        lbRequestType->setText(l.typeCaption);
        // List 2 holds the feed types; any other number means the training types.
        // btnRequestGoClick sends on the picked index together with the ID lists, so names and IDs
        // have to keep the same order.
        dm().FillComboFromList(cmbRequestType, l.typeList == 2 ? FeedTypeNames : TrainTypeNames);
    } else {
        cmbRequestType->clear();
        cmbRequestType->setCurrentIndex(-1);
    }
    lbRequestRemark->setText(l.remarkCaption);
    edtRequestRemark->clear();
    ShowRow(lbRequestRemark, edtRequestRemark, true);
    // A squad shown with an earlier request would otherwise go out with this one.
    edtRequestTeam->clear();
    ShowRow(lbRequestTeam, edtRequestTeam, false);
    btnRequestGo->show();
    plRequestInfo->setEnabled(true);
    plRequest->show();
    lbRequestStatus->clear();
}

void TFrmAthlete::mStaySchoolClick()
{
    TDM &d = dm();
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_School_Get_Current_Vacation"), UrlPath({d.OrgID, SchoolID}));
    auto text = [&](const char *key) { return d.ReadRowText(reply, 0, QString::fromLatin1(key)); };
    const std::optional<Vacation> vacation = VacationFromRow(reply && d.ReadRowCount(reply) > 0, text("id"),
                                                             text("startdate"), text("enddate"), text("vacationname"));
    // Without a usable holiday the panel is not opened and VacationID keeps its value.
    if (!vacation) {
        d.ShowMessage(QStringLiteral("没有合适的假期设置，无法操作！"));
        return;
    }
    VacationID = vacation->id;
    // The panel has to be opened before the holiday is filled in, because OpenSchoolRequest clears
    // the remark and would wipe a name written earlier.
    OpenSchoolRequest(7);
    AthletePageUi::ShowDateText(edtStartTime, vacation->startDate);
    AthletePageUi::ShowDateText(edtEndTime, vacation->endDate);
    edtRequestRemark->setText(vacation->name);
}

void TFrmAthlete::btnRequestGoClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    // Has to come before the body is built, which carries d.FunctionPass.
    d.GetFunctionPass();
    // isVisibleTo asks whether the field would show inside plRequest, whatever the state of the
    // page around it. A hidden row gives an empty text, so a value left over from another request
    // type does not go out with this one.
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
    const Json body = SchoolRequestBody(d.OrgID, CurrentAthleteID, e, SchoolRequestFlag(e, TrainTypeIDs, FeedTypeIDs),
                                        d.FunctionPass);
    // Success loads the athlete again, so the page shows what the service now holds. A failure
    // shows the service's message and leaves the entries for another try.
    if (d.CallInterface(QStringLiteral("APP_School_Request_Func"), UrlPath({d.StaffID}), body))
        ShowAthleteInfo(CurrentAthleteID);
    else
        d.ShowMessage(d.GetLastMessage());
}

void TFrmAthlete::btnReturnSchoolClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    // Only the answer 6 goes on; any other ends here before the service is called.
    if (d.ConfirmYesNo(QStringLiteral(
            "该操作将运动员置为在训状态！\r\r状态改变以后不可恢复，请谨慎操作！\r\r是否继续操作？")) != 6)
        return;
    const QString path = UrlPath({d.OrgID, d.StaffID, CurrentAthleteID, QStringLiteral("0")});
    imgPhoto->clear();
    if (d.CallInterfaceGet(QStringLiteral("APP_School_Set_Status"), path))
        ShowAthleteInfo(CurrentAthleteID);
    else
        d.ShowMessage(d.GetLastMessage());
}

// ==== registration change requests ==============================================================

void TFrmAthlete::OpenEnrollRequest(const QString &item)
{
    // The record's values are handed over as plain data, and EnrollRequestPanelFor returns
    // captions, texts and row states for the chosen item. What follows only copies that result
    // into the widgets.
    EnrollRecordValues r;
    r.sport = RecordSport;
    r.unit = RecordUnit;
    r.oldUnit = RecordOldUnit;
    r.trainingPlace = RecordTrainingPlace;
    r.idCard = CurrentIDCard;
    r.cardNo = RecordCardNo;
    r.schoolGrade = RecordSchoolGrade;
    r.coach = RecordCoachEnroll;
    r.nonLocal = RecordNonLocal;
    const EnrollRequestPanel p = EnrollRequestPanelFor(item, r);
    Q_ASSERT(p.type >= 0);
    if (p.type < 0)
        return;
    lbRequestTitle3->setText(p.title);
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
    // Clearing the pick can run cmbEnrollRequestTypeChange, which returns at once for a negative
    // index. The text and enabled state just given to edtNew therefore survive.
    if (p.scoreRow)
        cmbEnrollRequestType->setCurrentIndex(-1);
    btnRequestApplying->show();
    plApproveButtons2->hide();
    plRequest2->show();
    plRequestInfo2->setEnabled(true);
    // Focus is given last, after the panel is shown and enabled, because a disabled field cannot
    // take it. Anything other than Old or Year falls to the new value.
    QLineEdit *focus = p.focus == RequestFocus::Old ? edtOld : p.focus == RequestFocus::Year ? edtYear : edtNew;
    focus->setFocus();
}

// The common way out for change requests, the two unit transfers and the withdrawal. funcType is 1
// for a request and 9 for a withdrawal, which carries neither type nor value. The callers have
// already made sure that an athlete is shown.
void TFrmAthlete::requestsSendEnroll(const QString &funcType, const QString &requestType, const QString &requestValue)
{
    TDM &d = dm();
    d.GetFunctionPass();
    if (d.CallInterface(
            QStringLiteral("APP_Athlete_Request_Func"), UrlPath({d.StaffID}),
            EnrollRequestBody(d.OrgID, CurrentAthleteID, funcType, requestType, requestValue, d.FunctionPass)))
        ShowAthleteInfo(CurrentAthleteID);
    else
        d.ShowMessage(d.GetLastMessage());
}

void TFrmAthlete::mChangeUnitClick()
{
    // Without a shown athlete the service would be asked to move nobody.
    if (CurrentAthleteID.isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将该运动员的注册单位更改为省体校！\r\r更改后该运动员的所有操作权限均"
                                         "转移到省体校！\r\r请谨慎操作！\r\r是否继续更改？")) != 6)
        return;
    // Sent directly as request type 2, without the entry panel. mChangeOldUnitClick uses the same
    // type with RecordOldUnit to take the athlete back.
    requestsSendEnroll(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("省体校"));
}

void TFrmAthlete::mChangeOldUnitClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将该运动员从省体校转回原单位！\r\r更改后该运动员的所有操作权限均转"
                                         "移到原单位！\r\r请谨慎操作！\r\r是否继续更改？")) != 6)
        return;
    requestsSendEnroll(QStringLiteral("1"), QStringLiteral("2"), RecordOldUnit);
}

void TFrmAthlete::btnRequestApplyingClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    EnrollRequestEntry e;
    e.type = EnrollRequestType;
    e.oldText = edtOld->text();
    e.newText = edtNew->text();
    e.yearText = edtYear->text();
    // Visibility goes along with the texts, so EnrollRequestValue can tell a row that is not part
    // of this request from one left blank.
    e.newShown = edtNew->isVisibleTo(plRequest2);
    e.yearShown = edtYear->isVisibleTo(plRequest2);
    if (cmbEnrollRequestType->currentIndex() >= 0)
        e.scoreType = cmbEnrollRequestType->currentText();
    e.nonLocal = RecordNonLocal;
    // No value means that the score category is still to be picked; nothing is sent and the panel
    // stays as it is.
    const std::optional<QString> value = EnrollRequestValue(e);
    if (!value) {
        dm().ShowMessage(QStringLiteral("请选择要申请的计分类别！"));
        return;
    }
    requestsSendEnroll(QStringLiteral("1"), QString::number(EnrollRequestType), *value);
}

void TFrmAthlete::btnRequestUndoClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    requestsSendEnroll(QStringLiteral("9"), QString(), QString());
}

void TFrmAthlete::cmbEnrollRequestTypeEnter()
{
    ScoreTypeEntered = true;
}

void TFrmAthlete::cmbEnrollRequestTypeChange()
{
    const int index = cmbEnrollRequestType->currentIndex();
    if (!ScoreTypeEntered || index < 0)
        return;
    // An index past the end of the ratio list counts as an empty ratio. A fixed ratio is written
    // into edtNew and locked; without one the field is emptied and opened for typing.
    const std::optional<QString> ratio =
        FixedScoreRatio(index < ScoreTypeRatios.size() ? ScoreTypeRatios.at(index) : QString());
    edtNew->setText(ratio.value_or(QString()));
    edtNew->setEnabled(!ratio);
}

void TFrmAthlete::edtOldDblClick()
{
    // A shortcut for request type 6 alone: the double click puts a check mark into an empty field,
    // and text already there is kept.
    if (EnrollRequestType == 6 && edtOld->text().isEmpty())
        edtOld->setText(QStringLiteral("√"));
}

// ==== the photo column ==========================================================================

void TFrmAthlete::plImageResize()
{
    // A maximum, so the card never widens the column it sits in.
    plSchoolCard->setMaximumWidth(std::max(0, plImage->width() - 2));
}
