// The system-management window's shell: creation, modes, navigation and page changes.
#include "UForm_Para.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "GridButtonPanel.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "UrlPath.h"
#include "gamesetup/ParaGameSetup.h"
#include "judge/ParaJudgePages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

// The order matters: the builders run before the judge and game topics, which are handed ready
// tabs, buttons and edits. connectShell and FormCreate come last, when the widgets and topics they
// work with exist.
TFrmPara::TFrmPara(QWidget *parent)
    : TWorkForm(QStringLiteral("系统管理"), parent)
{
    Binder = AddTopic(new TParaBinder(ParaEntered, ParaChanged, ParaLoading, this));
    OpenDialog1 = {QString(), ParaReq::PictureFilter()};
    buildShell();
    buildYearPages();
    buildUnitPages();
    buildOrgPage();
    buildGunPage();
    judgePages = AddTopic(new TParaJudgePages(*this, tabJudgeDuty, btnJudgeDuty, tabJudgeGames, btnJudgeGames));
    gameSetup = AddTopic(
        new TParaGameSetup(*this, tabGames, {cmbGames, plNewGame, btnNewGame, edtNewGameName, edtNewGame_Sport}));
    connectShell();
    FormCreate();
}

// FormDestroy comes first because it still uses gameSetup, which DestroyTopics takes down.
TFrmPara::~TFrmPara()
{
    FormDestroy();
    // The topics and the binder go while the window they see stands; the widgets go last.
    DestroyTopics();
}

// The hidden panel plGridButtons1 is where withdrawn buttons are parked until a mode offers them.
// Without a data module the window is still set up, just without icons.
void TFrmPara::FormCreate()
{
    plGridButtons1->hide();
    for (QToolButton *button : {btnDeclareTime, btnParaUnits, btnParaSports, btnParaOrgs, btnParaUnitGun})
        WithdrawButton(button);
    if (TDM *dm = DM()) {
        const auto image = [dm](int index) {
            // An index past the end of the image list gives an empty icon instead of reading
            // outside it.
            return index < dm->ImageList1.size() ? dm->ImageList1.at(index) : QIcon();
        };
        RectBtClose->setIcon(image(47));
        // The result of NavButton is used unchecked here and in applyModePlan, so a name added to
        // ParaReq::NavButtons needs an entry in the table in NavButton too.
        for (const ParaReq::NavButton &def : ParaReq::NavButtons())
            NavButton(QString::fromLatin1(def.name))->setIcon(image(50));
        const std::pair<QPushButton *, int> pictures[] = {
            {btnEnrollYear_Add, 4}, {btnEnrollYear_Delete, 3}, {btnEnrollYear_Init, 14}, {btnNewGame, 4}};
        for (const auto &[button, index] : pictures)
            button->setIcon(image(index));
    }
    Control_OrgInfo->setCurrentWidget(tabEnrollYear);
}

void TFrmPara::FormDestroy()
{
    gameSetup->GameIDList.clear();
}

// Only stores the mode; nothing on screen changes until ShowParaMode runs.
void TFrmPara::SetParaMode(int mode)
{
    ParaMode = mode;
}

QWidget *TFrmPara::Page(int page) const
{
    return Control_OrgInfo->widget(page);
}

void TFrmPara::ShowPage(QWidget *page)
{
    Control_OrgInfo->setCurrentWidget(page);
}

int TFrmPara::CurrentPage() const
{
    return Control_OrgInfo->currentIndex();
}

QToolButton *TFrmPara::NavButton(const QString &name) const
{
    const std::pair<const char *, QToolButton *> buttons[] = {{"btnParaOrgs", btnParaOrgs},
                                                              {"btnDeclareTime", btnDeclareTime},
                                                              {"btnParaSports", btnParaSports},
                                                              {"btnParaUnitGun", btnParaUnitGun},
                                                              {"btnParaUnits", btnParaUnits},
                                                              {"btnJudgeDuty", btnJudgeDuty},
                                                              {"btnJudgeGames", btnJudgeGames},
                                                              {"btnDeclareTime_Coach", btnDeclareTime_Coach},
                                                              {"btnDeclareTime_Judge", btnDeclareTime_Judge}};
    for (const auto &[buttonName, button] : buttons)
        if (name == QLatin1String(buttonName))
            return button;
    return nullptr;
}

void TFrmPara::OfferButton(QToolButton *button)
{
    plGridButtons1->Remove(button);
    plGridButtons->Append(button);
}

// Counterpart of OfferButton. The button leaves one panel before it joins the other, so it is
// never listed in both.
void TFrmPara::WithdrawButton(QToolButton *button)
{
    plGridButtons->Remove(button);
    plGridButtons1->Append(button);
}

// Runs on each activation: clears what the last use left behind, gathers the user's rights and the
// organisation's settings into one input, lets PlanParaMode decide, then applies the plan and
// opens its pages. Without a data module it stops after noting the activation.
void TFrmPara::ShowParaMode(QObject *)
{
    NoteActivation(QStringLiteral("ShowParaMode %1").arg(ParaMode));
    TDM *dm = DM();
    if (!dm)
        return;
    const ListReads::Scope reads(readFailures);
    // A mark left by the last use of the window must not post anything now.
    Binder->ClearMarks();
    Control_OrgInfo->setCurrentWidget(tabEnrollYear);
    gameSetup->CurrentGameID = 0;
    dm->GetFunctionPass();

    ParaReq::ParaModeInput in;
    in.mode = ParaMode;
    in.userFlag = dm->UserFlag;
    in.userPower = dm->UserPower;
    in.gunOrg = dm->OrgFuncType == 10;
    in.gameID = dm->PendingGameID;
    plNewGame->hide();
    // Reset before the query, so that a failed or empty reply leaves 0 and not the values of an
    // earlier activation.
    ParaOrgType = 0;
    ParaOrgFuncType = 0;
    if (ParaReq::ReadsOrgInfo(in)) {
        // A null reply is a failed read and gets noted. An empty array is no failure; the input
        // then keeps its default year settings.
        const JsonPtr rows = dm->QueryRows(ParaReq::OrgInfoFields, ParaReq::OrgInfoSql(dm->OrgID));
        if (!rows)
            readFailures.Note();
        else if (rows->is_array() && !rows->empty()) {
            in.coachYears = TDM::HasArrayText(rows, 0, QStringLiteral("EnableCoachEnroll"));
            in.judgeYears = TDM::HasArrayText(rows, 0, QStringLiteral("EnableJudgeEnroll"));
            ParaOrgType = TDM::ReadArrayInt(rows, 0, QStringLiteral("OrgType"));
            ParaOrgFuncType = TDM::ReadArrayInt(rows, 0, QStringLiteral("OrgFuncType"));
        }
    }
    const ParaReq::ParaModePlan plan = ParaReq::PlanParaMode(in);
    applyModePlan(plan);
    // One character per line makes the caption read downwards.
    gameSetup->btnGroupAgeInfo->setText(QStringLiteral("年\n龄\n组\n分\n段\n设\n置"));
    // Pages open after the plan is applied, so that they start with their buttons and panels
    // already set.
    for (const QString &handler : plan.opens)
        navigate(handler);
}

// All navigation buttons are withdrawn first and then offered in the plan's order, so nothing
// remains from the previous mode.
void TFrmPara::applyModePlan(const ParaReq::ParaModePlan &plan)
{
    for (const ParaReq::NavButton &def : ParaReq::NavButtons())
        WithdrawButton(NavButton(QString::fromLatin1(def.name)));
    for (const QString &name : plan.buttons)
        OfferButton(NavButton(name));
    plGridButtons->setVisible(plan.gridVisible);
    plGame_Select->setVisible(plan.gameSelectVisible);
    lbFormTitle->setText(plan.title);
    // Three states: a negative value leaves the panel as it is, 1 enables it and any other value
    // disables it.
    if (plan.yearPageEnabled >= 0)
        plEnrollYear->setEnabled(plan.yearPageEnabled == 1);
    if (plan.orgPagePrepared) {
        plOrgNew->setVisible(plan.orgNewVisible);
        plOrgs->setVisible(plan.orgsVisible);
        plOrgPara_Admin->setEnabled(false);
        plOrgPara->setEnabled(false);
        using ParaReq::ProtectedRule;
        // ServerAddressDisabled touches that one edit, and Unchanged touches nothing. Otherwise
        // all protected controls are switched together, on for AllEnabled and off for any other
        // rule.
        if (plan.protectedRule == ProtectedRule::ServerAddressDisabled) {
            edtServerAddress->setEnabled(false);
        } else if (plan.protectedRule != ProtectedRule::Unchanged) {
            for (const QString &name : ParaReq::ProtectedControls())
                OrgParaControl(name)->setEnabled(plan.protectedRule == ProtectedRule::AllEnabled);
        }
    }
    const std::pair<const char *, QWidget *> panels[] = {
        {"plAddUnit", plAddUnit},       {"plUnitOther", plUnitOther},   {"plSetUnitID", plSetUnitID},
        {"plUnitRename", plUnitRename}, {"plUnitMobile", plUnitMobile}, {"plAddUnitDeclare", plAddUnitDeclare}};
    // A panel the plan does not mention keeps its present visibility.
    for (const auto &[name, panel] : panels)
        if (const auto it = plan.panels.constFind(QString::fromLatin1(name)); it != plan.panels.constEnd())
            panel->setVisible(it.value());
    // ShowParaMode has already hidden this panel, so it stays hidden in modes without a games
    // page.
    if (plan.gamesPage)
        plNewGame->setVisible(plan.newGameVisible);
}

// Maps the handler names in a plan's opens list to calls. A name missing from this table does
// nothing, so a new one has to be added here as well.
void TFrmPara::navigate(const QString &handler)
{
    const std::pair<const char *, std::function<void()>> handlers[] = {
        {"btnParaUnitGunClick", [this] { btnParaUnitGunClick(); }},
        {"btnDeclareTimeClick", [this] { btnDeclareTimeClick(); }},
        {"btnJudgeGamesClick", [this] { judgePages->btnJudgeGamesClick(); }},
        {"btnParaUnitsClick", [this] { btnParaUnitsClick(); }},
        {"tabGames", [this] { gameSetup->PrepareGamesPage(); }}};
    for (const auto &[name, run] : handlers)
        if (handler == QLatin1String(name))
            run();
}

// Finds the page by the button's object name; an unknown button changes neither title nor page.
// The page numbers must follow the order of the pages in Control_OrgInfo.
void TFrmPara::OpenPage(QToolButton *button)
{
    if (const ParaReq::NavButton *def = ParaReq::FindNavButton(button->objectName())) {
        lbFormTitle->setText(QString::fromUtf8(def->title));
        Control_OrgInfo->setCurrentIndex(def->page);
    }
}

// Signals stay blocked until the end, so handlers of the combo do not run for the refill or for
// the final choice. That choice is set explicitly because Qt may select the first item added: one
// entry with chooseSingle gives index 0, anything else leaves nothing selected.
void TFrmPara::FillCombo(QComboBox *combo, const JsonPtr &reply, const QString &field, bool chooseSingle)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (!reply) {
        readFailures.Note();
    } else {
        QString message;
        const JsonPtr rows = DM()->GetDataRows(reply, message);
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        for (int i = 0; i < n; ++i)
            combo->addItem(TDM::ReadArrayText(rows, i, field));
    }
    combo->setCurrentIndex(chooseSingle && combo->count() == 1 ? 0 : -1);
}

// The view is emptied before the read, so a failed read leaves an empty list and a noted failure,
// not outdated rows. Repainting is off during the refill and must be switched on again at the end.
void TFrmPara::FillList(QListWidget *view, const std::function<JsonPtr()> &read, const RowItem &item)
{
    const ListReads::Scope reads(readFailures);
    // A gun unit is named only while the gun page's own pick stands.
    GunUnitID.clear();
    GunUnitName.clear();
    view->setUpdatesEnabled(false);
    view->clear();
    const JsonPtr rows = read();
    if (!rows)
        readFailures.Note();
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < n; ++i)
        AddParaItem(view, item(rows, i));
    view->setUpdatesEnabled(true);
}

// Loads the choices of the page just entered; pages without a case need nothing here.
void TFrmPara::Control_OrgInfoChange()
{
    TDM *dm = DM();
    if (!dm)
        return;
    const ListReads::Scope reads(readFailures);
    switch (CurrentPage()) {
    case ParaReq::tabSports:
        FillCombo(cmbSportBase, dm->CallCentralGet(QStringLiteral("APP_Get_Base_SportsList"), QString()),
                  QStringLiteral("sportname"), false);
        break;
    case ParaReq::tabOrgs:
        edtServerAddress->setText(dm->UserPower == 188 ? dm->ServerHost : dm->CentralHost);
        break;
    case ParaReq::tabJudgeDuty:
    case ParaReq::tabJudgeGames:
        // Both judge pages share one method, and the flag tells it whether the duty page is
        // showing.
        judgePages->FillChoices(CurrentPage() == ParaReq::tabJudgeDuty);
        break;
    case ParaReq::tabGames:
        gameSetup->FillGameChoices();
        break;
    default:
        break;
    }
}
