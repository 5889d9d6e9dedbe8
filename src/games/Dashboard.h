#pragma once
// What the games page shows for a selected list item, worked out without widgets: the item's
// values as read from its data, and the dashboard, panels, QR codes, drop target and
// statistics they call for.

#include "Json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The values of one games-list item. Numbers read 0 when empty or not a whole number, so
// every field comes from one complete reading.
struct GameItemValues
{
    QString sportid, sportname;
    int gameid = 0, gametype = 0, gameclass = 0, enrollathletetype = 0;
    int enableenroll = 0, enabledeclare = 0, enablemodify = 0, enableentry = 0, enableentrytest = 0;
    int enableapprove = 0, enablequery = 0, enablecoachreport = 0, enablejudgereport = 0;
    int newReport = 0, confirmReport = 0, annualReport = 0; // N, C, A
    int enablereport = 0, enablerule = 0, enablenotice = 0, enableguide = 0;
    int enablerule_sport = 0, enablenotice_sport = 0;
    bool enableinfo = false, enableattendance = false;
    int approvetype = -1; // only for to-do and approval kinds
    int enableresult = 0, enableverify = 0, enablejudge = 0, enablegamepara = 0, enableboneage = 0;
    int disableresult = 0, impowerflag = 0, infotype = 0, disableentryquery = 0;
    int enablejudgeentry = 0, enablejudgeapply = 0, enablejudgecancel = 0, enablejudgerecommend = 0;
    int enablejudgeconfirm = 0, enablejudgeresume = 0, enablejudgedesignate = 0;
    QString enrollyear, orgid, queryaddon, gamename, webaddressentry, webaddress;
};

GameItemValues ReadGameItem(const Json &data);
// A key's number: 0 when absent, empty or not a whole number.
int GameItemInt(const Json &data, const char *key);

// The session values the dashboard depends on.
struct DashboardSession
{
    int userFlag = 0;
    int userPower = 0;
    int orgFuncType = 0;
    int orgType = 0;
    QString orgID;
    QString portalBase; // scheme and host of the public web portal
};

struct DashboardPlan
{
    QStringList grid;                  // grid buttons in dashboard order, each once
    QList<QPair<QString, int>> column; // column slots in placing order: button name and y
    int gridWidth = 160;

    bool showCondition = false;
    bool showConditionSchool = false;
    int conditionSchoolHeight = 40;
    bool showQuerySchool = false;
    bool showConditionGame = false;
    bool showConditionRule = false;
    bool showConditionNotice = false;
    bool showAddNewGame = false;
    bool showVerifyGameOld = false;
    bool menuRule = false, menuNotice = false, menuGuide = false;
    bool clearGameSport = false; // cmbGameSport loses its selection
    bool loadGameSports = false, loadRuleSports = false, loadNoticeSports = false;
    int infoType = -1; // -1: keep the item's

    // QR codes (captions empty: left as they are).
    QString qrCodeText;
    QString entryWebAddress;
    QString gameInfoAddress;
    QString qrCaption1, qrCaption2;
    QString qrDraw1, qrDraw2; // texts drawn into the two images; empty: not drawn
    bool showQr1 = false, showQr2 = false;

    // Drop target and the fixed QR picture.
    QString dropText;
    bool dropVisible = false;
    QString dropTitle;
    bool fixedQrVisible = false;

    bool requestStatistics = false;
};

// The portal link of a mode (1 entry, 11 athlete registration, 13 coach and judge registration).
QString PortalQrText(const QString &portalBase, int mode, const QString &orgID);
// Whether the registration counters are shown for an item.
bool StatisticsWanted(int gametype, int panelWidth, const QString &entryWebAddress);
// Competitions are the kinds that are no to-do or work item.
bool IsCompetition(int gametype);

DashboardPlan PlanDashboard(const GameItemValues &item, const DashboardSession &session, int gridHeight,
                            int panelWidth);
