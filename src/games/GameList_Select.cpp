// Selecting a list item: its values go to the page and the data module, and the work panel is
// rebuilt from the plan the item, the role and the power call for.
#include "AppSettings.h"
#include "DataModule.h"
#include "GridButtonPanel.h"
#include "ListItemData.h"
#include "UForm_GameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

// The selected item, not the current one: a mouse press makes an item current before it selects
// it, so the current item alone would still be the one of before.
QListWidgetItem *TFrmGameList::selectedGameItem() const
{
    const QList<QListWidgetItem *> selected = lstGames->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TFrmGameList::lstGamesChange(QObject *)
{
    TDM *dm = DM();
    GameSportID.clear();
    GameSportName.clear();
    EntryWebAddress.clear();
    EnableJudgeResume = 0;
    EnableEnroll = 0;
    dm->IdleTicks = 0;
    QListWidgetItem *item = selectedGameItem();
    if (!item)
        return;

    // One complete reading first: the page and the data module never hold half an item.
    const GameItemValues v = ReadGameItem(ItemJson(item));
    GameSportID = v.sportid;
    GameSportName = v.sportname;
    GameID = v.gameid;
    GameClass = v.gameclass;
    EnrollAthleteType = v.enrollathletetype;
    EnableEnroll = v.enableenroll;
    EnableInfo = v.enableinfo;
    EnableAttendance = v.enableattendance;
    ApproveType = v.approvetype;
    dm->InfoType = v.infotype;
    EnableJudgeResume = v.enablejudgeresume;
    dm->ServerYear = v.enrollyear;
    dm->GameOrgID = dm->OrgType == 9 && v.gametype < 48 ? v.orgid : dm->OrgID;
    QueryAddon = v.queryaddon;
    GameName = v.gamename;
    EnrollYear = v.enrollyear;

    const DashboardSession session{dm->UserFlag, dm->UserPower, dm->OrgFuncType,
                                   dm->OrgType,  dm->OrgID,     CloudSettings::PortalBaseUrl()};
    HideFunctionButtons();
    const DashboardPlan plan = PlanDashboard(v, session, plGridButtons->height(), plCommon->width());
    applyDashboard(plan);
    // A new dashboard is read from its top, where its conditions and first buttons stand, not
    // from where the last item's was scrolled to.
    plCommon1->verticalScrollBar()->setValue(0);
}

void TFrmGameList::applyDashboard(const DashboardPlan &plan)
{
    TDM *dm = DM();
    // The condition lists below say a refusal once, when the dashboard stands.
    const ListReads::Scope reads(conditionReads);
    Dashboard = plan;
    GameInfoAddress = plan.gameInfoAddress;
    QrCodeText = plan.qrCodeText;
    EntryWebAddress = plan.entryWebAddress;
    lbGameQRCode1->setText(plan.qrCaption1);
    lbGameQRCode2->setText(plan.qrCaption2);

    dtAthleteDoc2->setText(plan.dropText);
    dtAthleteDoc2->setVisible(plan.dropVisible);
    lbTarget1_Title->setVisible(plan.dropVisible);
    lbTarget1_Title->setText(plan.dropTitle);
    imgQrcode->setVisible(plan.fixedQrVisible);
    lbQrcode->setVisible(plan.fixedQrVisible);

    plCornerButtons->hide();
    plGridButtons->show();
    for (const auto &[name, y] : plan.column) {
        if (QToolButton *button = CornerButtons.value(name)) {
            button->move(5, y);
            button->show();
        } else if (QPushButton *grid = GridButtons.value(name)) {
            grid->setProperty("slotY", y);
        }
    }
    for (const QString &name : plan.grid)
        if (QPushButton *button = GridButtons.value(name))
            plGridButtons->Append(button);
    plGridButtons->SetGridWidth(plan.gridWidth);

    if (plan.infoType >= 0)
        dm->InfoType = plan.infoType;
    plCondition->setVisible(plan.showCondition);
    plCondition_School->setVisible(plan.showConditionSchool);
    // The item's height, or more where the boxes wrap on a narrow panel.
    plCondition_School->setMinimumHeight(plan.conditionSchoolHeight);
    plCondition_School->setMaximumHeight(QWIDGETSIZE_MAX);
    plQuery_School->setVisible(plan.showQuerySchool);
    plAddNewGame->setVisible(plan.showAddNewGame);
    if (plan.showVerifyGameOld) {
        chkVerifyGameOld->show();
        chkVerifyGameOld->setChecked(false);
    }
    if (plan.loadRuleSports)
        LoadRuleSports(GameID);
    plCondition_Rule->setVisible(plan.showConditionRule);
    if (plan.loadNoticeSports)
        LoadNoticeSports(GameID);
    plCondition_Notice->setVisible(plan.showConditionNotice);
    if (plan.clearGameSport)
        cmbGameSport->setCurrentIndex(-1);
    if (plan.loadGameSports)
        LoadGameSports(GameID);
    plCondition_Game->setVisible(plan.showConditionGame);
    mReport_Rule->setVisible(plan.menuRule);
    mReport_Notice->setVisible(plan.menuNotice);
    mReport_Guide->setVisible(plan.menuGuide);

    if (!plan.qrDraw1.isEmpty())
        dm->DrawQrCode(plan.qrDraw1, 3, imgGameQRCode1);
    plGameQRCode->setVisible(plan.showQr1);
    if (!plan.qrDraw2.isEmpty())
        dm->DrawQrCode(plan.qrDraw2, 3, imgGameQRCode2);
    plGameQRCode2->setVisible(plan.showQr2);

    if (plan.showCondition)
        LoadReportConditions(EnrollAthleteType);

    StatisticWide = false;
    plStatistic->setFixedWidth(200);
    if (plan.requestStatistics) {
        showStatistics();
        plGameQRCode->hide();
    } else {
        lbStatistics->clear();
        lbStatistics->hide();
    }
    btnPrnMsg->hide();
}
