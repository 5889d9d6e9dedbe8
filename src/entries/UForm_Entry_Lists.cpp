// The game's black and white lists: one list shown at a time, filled from dropped spreadsheets.
#include "UForm_Entry.h"

#include "BusyWork.h"
#include "DataModule.h"
#include "EntryRules.h"
#include "EntryWidgets.h"
#include "ListsSql.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

void TFrmEntry::connectListHandlers()
{
    ImportSpecialList = [](const QString &file, const QString &orgId, int gameId, const QString &sportId,
                           int athleteType, int listKind, int listType, QLabel *progress) {
        TDM *dm = DM();
        return dm ? dm->ImportEntrySpecialList(file, orgId, gameId, sportId, athleteType, listKind, listType, progress)
                  : -1;
    };
    connect(cmbListType, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbListTypeChange);
    dtResultDoc2->setText(QStringLiteral("按下鼠标左键将要导入的EXCEL名单文件拖入此框中放开"));
    dtResultDoc2->setWordWrap(true);
    dtResultDoc2->setAlignment(Qt::AlignCenter);
    EntryEventHook::WatchDrops(
        this, dtResultDoc2, [this](const QStringList &files) { return dtResultDoc2DragOver(files); },
        [this](const QStringList &files) { dtResultDoc2DragDrop(files); });
}

void TFrmEntry::loadSpecialList(bool white, int type)
{
    TDM *dm = DM();
    if (!dm)
        return;
    // White lists show the chosen sport's rows only; black lists every sport of the game.
    const QString filter = white && !SportId.isEmpty() ? ListsSql::SpecialListSportCondition(SportId) : QString();
    int state = 0;
    dm->LoadEntrySpecialListTree(treeBlackList, dm->OrgID, GameId, white ? 1 : 0, type, filter, &state);
}

void TFrmEntry::cmbListTypeChange()
{
    const int index = cmbListType->currentIndex();
    if (index < 0)
        return;
    const SpecialListKind kind = SpecialListOf(SpecialListTypes.value(index));
    loadSpecialList(kind.white, kind.type);
}

bool TFrmEntry::dtResultDoc2DragOver(const QStringList &files)
{
    if (files.isEmpty())
        return false;
    DropIsSpreadsheet = IsSpreadsheetFile(files.first()) ? 1 : 0;
    return DropIsSpreadsheet == 1;
}

void TFrmEntry::dtResultDoc2DragDrop(const QStringList &files)
{
    TDM *dm = DM();
    // The lists are the organisation's to change, as the tab is only theirs to open.
    if (!dm || dm->UserFlag != 22 || dm->UserPower <= 8)
        return;
    if (GameId == 0)
        return;
    if (SportId.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先选择项目！"));
        return;
    }
    const int index = cmbListType->currentIndex();
    if (index < 0)
        return;
    const SpecialListKind kind = SpecialListOf(SpecialListTypes.value(index));
    if (files.isEmpty())
        return;
    if (files.size() > 1 && DropIsSpreadsheet == 1) {
        dm->ShowMessage(QStringLiteral("只能拖入单一文件！"));
        return;
    }
    // A staff photo upload counts as a run too.
    if (!ListDrop.Start(*dm, ImportRunning))
        return;
    // The game, sport and list are the drop's: the page may show others before its last file.
    const QString orgId = ListDrop.OrgID(), sportId = SportId;
    const int gameId = GameId;
    ImportRunning = true;
    {
        // The page is greyed while the files go: what is clicked meanwhile is dropped, a close
        // asks and ends the drop after its file.
        BusyWork work(LayoutForm, true);
        for (const QString &file : files) {
            if (!ListDrop.GoOn() || work.StopAsked())
                break;
            if (!IsSpreadsheetFile(file))
                continue;
            if (ImportSpecialList)
                ImportSpecialList(file, orgId, gameId, sportId, -1, kind.white ? 1 : 0, kind.type, lbTarget1_Title);
            loadSpecialList(kind.white, kind.type);
        }
        work.Finish();
        ImportRunning = false;
        ListDrop.Finish();
    }
}

void TFrmEntry::stopListDrop()
{
    ListDrop.Stop();
}
