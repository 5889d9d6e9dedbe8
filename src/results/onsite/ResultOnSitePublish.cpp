// The on-site results page's publishing, withdrawing, viewing and printing commands of the
// tree menu, and the game's public results page behind its name and QR code.
#include "ResultOnSitePage.h"

#include "AppSettings.h"
#include "DataModule.h"
#include "Interface_Function.h"
#include "OnSiteRules.h"
#include "VRS_Function.h"

#include <algorithm>

using namespace OnSiteRules;

void TResultOnSitePage::RunPublishCommand(const QString &item)
{
    const auto &commands = PublishCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&item](const PublishCommand &c) { return item == QLatin1String(c.item); });
    if (command == commands.end() || !NeedMet(command->need, OnSiteScheduleID, CurHeatNo))
        return;
    const int heat = HeatFor(command->heat, CurHeatNo);
    const int id = OnSiteScheduleID;
    const QString none;
    TSQLServerFunc &client = Client();
    int code = 0;
    switch (command->operation) {
    case Operation::PublishStartList:
        code = client.PublishEventStartList(id, heat, none, none, none);
        break;
    case Operation::UndoStartList:
        code = client.PublishUndoStartList(id, heat, none, none, none);
        break;
    case Operation::PublishResults:
        code = client.PublishEventResultList(id, heat, none, none, none);
        break;
    case Operation::UndoResults:
        code = client.PublishUndoResultList(id, heat, none, none, none);
        break;
    case Operation::PublishRanks:
        code = client.PublishEventRankList(id, none, none);
        break;
    case Operation::UndoRanks:
        code = client.PublishUndoRankList(id, none, none);
        break;
    case Operation::PublishReport:
        PublishGameReport(CurDocType, id, heat);
        return;
    case Operation::UndoReport:
        UnpublishGameReport(CurDocType, id, heat);
        return;
    case Operation::ViewReport:
        mViewPublishedReportClick();
        return;
    case Operation::Print:
        // The client opens the document, or says where it was saved; a refused print shows nothing.
        client.PrintScheduleReport(command->printKind, id, heat, 0);
        return;
    }
    const bool undo = command->operation == Operation::UndoStartList || command->operation == Operation::UndoResults ||
                      command->operation == Operation::UndoRanks;
    if (code != 0)
        DM()->ShowMessage(client.FailureText(undo ? QStringLiteral("撤销发布") : QStringLiteral("发布")));
    else
        treeSchedluesDblClick();
}

void TResultOnSitePage::PublishGameReport(int docType, int scheduleId, int heatNo)
{
    publishReport(false, docType, scheduleId, heatNo);
}

void TResultOnSitePage::UnpublishGameReport(int docType, int scheduleId, int heatNo)
{
    publishReport(true, docType, scheduleId, heatNo);
}

void TResultOnSitePage::publishReport(bool withdraw, int docType, int scheduleId, int heatNo)
{
    const std::optional<int> kind = ReportKind(docType);
    if (!kind) {
        DM()->ShowMessage(UnsupportedReportText);
        return;
    }
    const QString none;
    const int code = withdraw ? Client().PublishUndoGameReport(*kind, scheduleId, heatNo, none, none, none)
                              : Client().PublishGameReport(*kind, scheduleId, heatNo, none, none, none);
    if (code != 0) {
        DM()->ShowMessage(
            Client().FailureText(withdraw ? QStringLiteral("撤销发布成绩报告") : QStringLiteral("发布成绩报告")));
        return;
    }
    // A published report opens in the browser; a reply without an address opens nothing.
    const TSQLFieldFunc *address = withdraw ? nullptr : Client().FieldByName(QStringLiteral("docurl"));
    if (address && !address->AsString().isEmpty())
        page.OpenDocument(address->AsString());
    treeSchedluesDblClick();
}

void TResultOnSitePage::mViewPublishedReportClick()
{
    if (OnSiteScheduleID == -1)
        return;
    const std::optional<int> kind = ReportKind(CurDocType);
    if (!kind) {
        DM()->ShowMessage(UnsupportedReportText);
        return;
    }
    if (!Client().ViewPublishedReport(*kind, OnSiteScheduleID, CurHeatNo, true).isEmpty())
        return;
    // A refusal carries its reason; an answer without an address has none of its own.
    const bool answered = Client().IsGameReady() && Client().Inner().GetLastCode() == 0;
    DM()->ShowMessage(answered ? NoPublishedReportText : Client().GetLastMessage());
}

// The game's public results page, or the service's public site before a sport of this game is
// chosen (the client may still be bound to another game).
void TResultOnSitePage::lbGameName_VRSClick()
{
    QString address = OnSiteSportID.isEmpty() ? QString() : Client().GetWebUrl();
    if (address.isEmpty())
        address = CloudSettings::PortalBaseUrl();
    if (!address.isEmpty())
        page.OpenDocument(address);
}
