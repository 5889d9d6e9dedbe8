// Documents the service builds: the game-report menu, the rule and notice boxes, the entry
// exports, and the registration report menus; each reply is saved and opened by the data module.
#include "UForm_GameList.h"

#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "ShellOpen.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// A request object whose values are all texts, keys in the order added.
class Request
{
public:
    // Returns the object itself so that calls chain; adding a key a second time replaces its
    // earlier value.
    Request &Add(const char *key, const QString &value)
    {
        body[key] = ToUtf8(value);
        return *this;
    }
    // A reference into this object, so the Request has to outlive its use. Both callers keep it in
    // a local variable until sendReportRequest returns.
    const Json &Body() const { return body; }

private:
    // Starts as an object, so a request with nothing added is still an object and not null.
    Json body = Json::object();
};

// A separator carries no caption: a style would draw it as a row of text.
QAction *Separator(QMenu *menu, const char *name)
{
    QAction *line = menu->addSeparator();
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

} // namespace

// Splits a menu tag into the report number and the doctype text sent with it: the hundreds select
// the doctype, the rest is the report. Tag 102 gives {2, "1"} and tag 22 gives {22, "0"}. The
// larger bound has to be tested first, because a tag above 200 also passes the test for 100.
QPair<int, QString> TFrmGameList::GameReportKind(int tag)
{
    if (tag > 200)
        return {tag - 200, QStringLiteral("2")};
    if (tag > 100)
        return {tag - 100, QStringLiteral("1")};
    return {tag, QStringLiteral("0")};
}

// Reduces a menu tag to an export report number, or 0 when it is not one of 12 to 15. Tag 213
// becomes 13; tag 22 stays 22, falls outside the range and gives 0, which mExportGameAthleteClick
// takes as nothing to do.
int TFrmGameList::ExportNumber(int tag)
{
    int r = tag;
    if (r > 200)
        r -= 200;
    if (r > 100)
        r -= 100;
    return r >= 12 && r <= 15 ? r : 0;
}

void TFrmGameList::setupGameReportMenu()
{
    // The document items made with the menu keep their objects and take their places.
    for (QAction *item : {mReport_Guide, mReport_Rule, mReport_Notice})
        pmReport_Game->removeAction(item);
    // One row per menu entry, in display order. The tag carries both the report and the route:
    // above 200 it goes to the export handler, otherwise to the request handler. A null caption
    // belongs either to a separator or to one of the three items that already exist, so a new row
    // with any other tag needs a caption.
    const struct
    {
        const char *name;
        const char16_t *caption;
        int tag; // 0: separator
    } items[] = {{"mReport_GameList", u"打印运动员报名表", 1},
                 {"mReport_StartList", u"打印单项秩序单", 2},
                 {"MenuItem158", u"导出单项秩序单(Word文档)", 102},
                 {"mReport_StaffList", u"打印工作人员报名表", 3},
                 {"MenuItem159", nullptr, 0},
                 {"mExportGameAthlete", u"导出已报名运动员名单（Excel）", 212},
                 {"MenuItem162", u"导出各单位报名报项名单（Excel）", 213},
                 {"MenuItem161", u"导出各小项报名报项名单（Excel）", 214},
                 {"MenuItem163", u"导出单项综合报名表（Excel）", 215},
                 {"MenuItem156", nullptr, 0},
                 {"mReport_Guide", nullptr, 95},
                 {"mReport_Rule", nullptr, 99},
                 {"mReport_Notice", nullptr, 97},
                 {"MenuItem157", nullptr, 0},
                 {"mVerifyLog_Today", u"当天所有项目验证日志", 22},
                 {"mVerifyLog_Yesterday", u"昨日所有项目验证日志", 23},
                 {"mVerifyTotal_Sport", u"单项验证统计汇总表", 27},
                 {"mVerifyTotal_Today", u"当天所有项目验证统计表", 25},
                 {"mVerifyTotal_Yesterday", u"昨日所有项目验证统计表", 26},
                 {"mVerifyLog_Sport", u"单项验证日志", 21}};
    for (const auto &i : items) {
        if (i.tag == 0) {
            Separator(pmReport_Game, i.name);
            continue;
        }
        QAction *item = nullptr;
        if (i.tag == 95)
            item = mReport_Guide;
        else if (i.tag == 99)
            item = mReport_Rule;
        else if (i.tag == 97)
            item = mReport_Notice;
        // An existing item is appended again at this point, which is what puts it in its table
        // position after the removal above.
        if (item)
            pmReport_Game->addAction(item);
        else
            item = MenuItemOf(pmReport_Game, i.name, QString::fromUtf16(i.caption));
        // Both click handlers read the tag back from here, so it must be set on reused items as
        // well as on new ones.
        item->setData(i.tag);
        if (i.tag > 200)
            connect(item, &QAction::triggered, this, [this, item] { mExportGameAthleteClick(item); });
        else
            connect(item, &QAction::triggered, this, [this, item] { mReport_GameListClick(item); });
    }
    // Visibility is worked out at every opening, so a change of user type or power shows the next
    // time the menu drops down.
    connect(pmReport_Game, &QMenu::aboutToShow, this, &TFrmGameList::pmReport_GamePopup);

    connect(cmbGameSport, &QComboBox::currentIndexChanged, this, &TFrmGameList::cmbGameSportChange);
    ComboDoubleClick::Attach(cmbGameSport, this, [this] { cmbGameSportDblClick(); });
    ComboDoubleClick::Attach(cmbGameSport_Rule, this, [this] { cmbGameSport_RuleDblClick(); });
    ComboDoubleClick::Attach(cmbGameSport_Notice, this, [this] { cmbGameSport_NoticeDblClick(); });
    // The drop-down's own window hides when the list closes; the choice is settled after it.
    new EventWatcher(cmbGameSport_Rule->view()->window(), {QEvent::Hide}, this,
                     [this](QEvent *) { QTimer::singleShot(0, this, &TFrmGameList::cmbGameSport_RuleClosePopup); });
    new EventWatcher(cmbGameSport_Notice->view()->window(), {QEvent::Hide}, this,
                     [this](QEvent *) { QTimer::singleShot(0, this, &TFrmGameList::cmbGameSport_NoticeClosePopup); });
    // A lookup of a missing name yields null, and then no button opens this menu.
    if (QPushButton *button = GridButtons.value(QStringLiteral("gbtnReport_Game")))
        connect(button, &QPushButton::clicked, this, [this, button] { DropMenu(pmReport_Game, button); });
}

void TFrmGameList::pmReport_GamePopup()
{
    const TDM *d = DM();
    // Power 5 is left out on purpose of the test: 4 passes, 5 does not, 6 and above do. Without a
    // data module the six verification items are hidden.
    const bool visible = d && d->UserFlag == 22 && (d->UserPower == 4 || d->UserPower >= 6);
    for (const char *name : {"mVerifyLog_Today", "mVerifyLog_Sport", "mVerifyLog_Yesterday", "mVerifyTotal_Sport",
                             "mVerifyTotal_Today", "mVerifyTotal_Yesterday"})
        MenuItemOf(pmReport_Game, name, QString())->setVisible(visible);
}

// Sends the request and hands the reply on with the subject as its name. A null reply means
// failure, and the data module's last message is shown instead.
void TFrmGameList::sendReportRequest(const Json &request, const QString &subject)
{
    // Not tested for null here; both callers have already returned when there is no data module.
    TDM *d = DM();
    const JsonPtr reply =
        d->CallInterfaceSecure(QStringLiteral("Interface_Report_Function"), QString(), request, true);
    if (!reply) {
        d->ShowMessage(d->GetLastMessage());
        return;
    }
    d->OpenReportReply(reply, subject);
}

// What a report was asked for, for its file name: the menu's words and the chosen conditions.
QString TFrmGameList::ReportSubject(const QString &caption, const QStringList &conditions)
{
    // The caption is always the first part. Blank conditions are dropped so that no doubled hyphen
    // appears: caption "A" with conditions " B " and "" gives "A-B".
    QStringList parts{caption};
    for (const QString &condition : conditions)
        if (!TrimText(condition).isEmpty())
            parts << TrimText(condition);
    return parts.join(u'-');
}

void TFrmGameList::mReport_GameListClick(QAction *item)
{
    TDM *d = DM();
    if (!d || !item)
        return;
    // An item without stored data would read as 0 here.
    const int tag = item->data().toInt();
    // The sport-bound reports: the order sheets and lists below 22, the sport's verification total.
    if (GameSportID.isEmpty() && (tag < 22 || tag == 24 || tag == 27)) {
        d->ShowMessage(QStringLiteral("需明确赛事项目"));
        return;
    }
    if (GameID <= 0) {
        d->ShowMessage(QStringLiteral("需明确赛事"));
        return;
    }
    // Loaded anew before each request, because the value is sent as functionpass further down.
    d->FunctionPass = d->LoadFunctionPass(d->OrgID, d->StaffID);
    const auto [report, docType] = GameReportKind(tag);
    Request r;
    r.Add("reporttype", QString::number(report))
        .Add("doctype", docType)
        .Add("returndoc", QStringLiteral("1"))
        .Add("portable", QStringLiteral("0"))
        .Add("orgid", d->OrgID)
        .Add("userid", d->UserID)
        .Add("mstaffid", d->StaffID)
        .Add("gameid", QString::number(GameID))
        .Add("sportid", GameSportID)
        .Add("staffid", d->StaffID)
        .Add("functionpass", d->FunctionPass)
        .Add("testmode", QStringLiteral("0"));
    sendReportRequest(r.Body(), ReportSubject(item->text(), {GameName, GameSportName}));
}

// Keeps GameSportID and GameSportName in step with the box. The request handler tests and sends
// the ID, while the export works by the name, so both must be cleared together.
void TFrmGameList::cmbGameSportChange()
{
    const int index = cmbGameSport->currentIndex();
    if (index < 0) {
        GameSportID.clear();
        GameSportName.clear();
        return;
    }
    // GameSportIDs runs parallel to the box's rows; an index past its end gives an empty ID.
    GameSportID = GameSportIDs.value(index);
    GameSportName = cmbGameSport->currentText();
}

void TFrmGameList::cmbGameSportDblClick()
{
    cmbGameSport->setCurrentIndex(-1);
    // Clearing a box that had a selection already triggers this through the signal, but a box
    // already at -1 emits none. Running it twice does no harm.
    cmbGameSportChange();
}

// Shared by the rule and notice boxes. The ids list must match the box row for row, since the
// current index picks from it.
void TFrmGameList::requestSportDocument(QComboBox *box, const QStringList &ids, const QString &reportType)
{
    TDM *d = DM();
    // No selection ends quietly, since a list can close without a choice. The trigger is the
    // closing and not a changed index, so closing the list with a sport still selected requests
    // its document again.
    const int index = box->currentIndex();
    if (!d || index < 0)
        return;
    if (GameID <= 0) {
        d->ShowMessage(QStringLiteral("需明确赛事"));
        return;
    }
    d->FunctionPass = d->LoadFunctionPass(d->OrgID, d->StaffID);
    Request r;
    r.Add("reporttype", reportType)
        .Add("doctype", QStringLiteral("0"))
        .Add("orgid", d->OrgID)
        .Add("userid", d->UserID)
        .Add("mstaffid", d->StaffID)
        .Add("gameid", QString::number(GameID))
        .Add("sportid", ids.value(index))
        .Add("staffid", d->StaffID)
        .Add("functionpass", d->FunctionPass)
        .Add("returndoc", QStringLiteral("0"))
        .Add("testmode", QStringLiteral("0"));
    // Only "98" gets the rule wording; every other type is named as a notice.
    const QString kind = reportType == QLatin1String("98") ? QStringLiteral("竞赛规程") : QStringLiteral("竞赛通知");
    sendReportRequest(r.Body(), ReportSubject(kind, {GameName, box->currentText()}));
}

void TFrmGameList::cmbGameSport_RuleClosePopup()
{
    requestSportDocument(cmbGameSport_Rule, RuleSportIDs, QStringLiteral("98"));
}

void TFrmGameList::cmbGameSport_NoticeClosePopup()
{
    requestSportDocument(cmbGameSport_Notice, NoticeSportIDs, QStringLiteral("96"));
}

void TFrmGameList::cmbGameSport_RuleDblClick()
{
    cmbGameSport_Rule->setCurrentIndex(-1);
}

void TFrmGameList::cmbGameSport_NoticeDblClick()
{
    cmbGameSport_Notice->setCurrentIndex(-1);
}

// Runs an export through its own client instead of sendReportRequest. The client is given the game
// and sport by name, which is why the sport's name is tested here and not its ID.
void TFrmGameList::mExportGameAthleteClick(QAction *item)
{
    TDM *d = DM();
    if (!d || !item)
        return;
    if (GameSportName.isEmpty()) {
        d->ShowMessage(QStringLiteral("需明确赛事项目"));
        return;
    }
    if (GameID <= 0) {
        d->ShowMessage(QStringLiteral("需明确赛事"));
        return;
    }
    const int report = ExportNumber(item->data().toInt());
    if (report == 0)
        return;
    // Freed on every way out.
    const std::unique_ptr<TSQLServerFunc> client = TSQLServerFunc::CreateWithServer(
        d->ServerHost, d->ServerPortText, d->UserID, d->StaffID + QLatin1Char('|') + d->FunctionPass);
    client->SetSignKey(TDM::GetSignKey());
    client->SetEncryptKey(TDM::GetEncryptKey());
    // Where the built spreadsheet is written; without it the client has nowhere to save it.
    client->SetDocumentSinks({ShellOpen, DocumentsFolder, [](const QString &name) { return SafeFileName(name); }});
    // Must come before the readiness test, which reports whether the client can work with this
    // game.
    client->SetGameByName(d->OrgID, GameName, GameSportName);
    if (!client->IsGameReady()) {
        d->ShowMessage(QStringLiteral("接口初始化失败！\r") + client->GetLastMessage());
        return;
    }
    // The hooks are optional and bracket the export. The refusals above return before the first
    // one, and both outcomes below reach the second; a return added in between would leave the
    // pair unbalanced.
    if (d->BeforeCallHook)
        d->BeforeCallHook(d->InterfaceFunc.get());
    // An empty path means the export failed, and the reason is held by this client, not by the
    // data module.
    const QString path = client->ExportGameReport(report);
    if (path.isEmpty())
        d->ShowMessage(QStringLiteral("获取失败！\r") + client->GetLastMessage());
    else
        d->OpenSavedDocument(path);
    if (d->AfterCallHook)
        d->AfterCallHook(d->InterfaceFunc.get());
}
