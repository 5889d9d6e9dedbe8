// The on-site results page's schedule editor: adding, saving and deleting schedule items, and
// schedule or entry spreadsheets dropped on its target.
#include "ResultOnSitePage.h"

#include "DataModule.h"
#include "FileDropFrame.h"
#include "OnSiteRules.h"
#include "PageRun.h"
#include "ShownEntries.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace OnSiteRules;

void TResultOnSitePage::btnAddSchedule_VRSClick()
{
    const ShownEntries::Filling fill = page.PageEntries().Fill(plResultVRS_ArrangeInfo);
    if (!fill)
        return;
    if (page.PageAccessMode() == 4 || page.EditorSport().isEmpty() || page.EditorSport() == u"XX")
        return;
    forgetScheduleItem();
    emptyScheduleEditors();
    edtScheduleDate_VRS->setText(CurGameDate);
    plResultVRS_ArrangeInfo->setEnabled(true);
    btnAddSchedule_VRS->setEnabled(false);
    btnSaveSchedule_VRS->setEnabled(true);
}

void TResultOnSitePage::btnSaveSchedule_VRSClick()
{
    const ShownEntries::Carrying carried = page.PageEntries().Carries(plResultVRS_ArrangeInfo);
    if (page.PageAccessMode() == 4)
        return;
    const QString match = TrimText(edtScheduleMatch_VRS->text());
    // The match text names the match and the level or combined event alike.
    const int code = Client().AddArrangeEvent(
        match, TrimText(edtScheduleEvent_VRS->currentText()), TrimText(edtScheduleGroup_VRS->currentText()),
        TrimText(edtScheduleGender_VRS->currentText()), match, TrimText(edtScheduleRound_VRS->currentText()),
        TrimText(edtScheduleDate_VRS->text()), TrimText(edtScheduleTime_VRS->text()),
        TrimText(edtScheduleVenue_VRS->text()));
    if (code != 0) {
        DM()->ShowMessage(Client().FailureText(QStringLiteral("添加日程")));
        return;
    }
    // Saved: what the editors hold is the schedule's.
    page.PageEntries().Saved(plResultVRS_ArrangeInfo);
    RefreshScheduleTree();
}

void TResultOnSitePage::btnDeleteSchdule_VRSClick()
{
    if (OnSiteScheduleID == -1)
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该项日程信息。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    if (Client().DeleteArrangeSchedule(OnSiteScheduleID) != 0) {
        dm->ShowMessage(Client().FailureText(QStringLiteral("删除日程")));
        return;
    }
    RefreshScheduleTree();
}

// The on-site title stays while files are dragged over: the page has no title of its own.
bool TResultOnSitePage::dtScheduleListDragOver(const QStringList &files)
{
    return !files.isEmpty() && ScheduleDragAccepted(files.first());
}

void TResultOnSitePage::dtScheduleListDragDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    TDM *dm = DM();
    const QString file = files.first();
    int code = 0;
    switch (ClassifyScheduleDrop(file)) {
    case ScheduleDrop::Refused:
        dm->ShowMessage(QStringLiteral("暂不支持该类文档上传！"));
        return;
    case ScheduleDrop::Ignored:
        return;
    case ScheduleDrop::ScheduleSheet:
        code = Client().ImportScheduleDocumentWithSession(file);
        break;
    case ScheduleDrop::EntrySheet: {
        // The sheet goes in batches: a run of the page, which is greyed meanwhile, asks a close
        // between two batches, ends when the page is left and says which rows went in.
        TPageRun run(dtScheduleList, *dm);
        run.ImportsFiles();
        run.SetDoneLead(QStringLiteral("导入完成！"));
        Client().SetSeriesHooks(run.SeriesHooks());
        code = Client().ImportAthleteInfoDocument(file);
        Client().SetSeriesHooks({});
        if (code != 0)
            run.SetReason(Client().FailureText(QStringLiteral("导入报名表")));
        const bool interrupted = run.Interrupted();
        run.Finish();
        // A page closed or left is not filled again; the line says what the batches did and why
        // they failed.
        if (interrupted || code != 0)
            return;
        break;
    }
    }
    if (code != 0) {
        dm->ShowMessage(Client().FailureText(QStringLiteral("导入日程")));
        return;
    }
    RefreshScheduleTree();
}
