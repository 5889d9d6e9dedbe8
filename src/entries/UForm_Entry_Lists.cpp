// The game's black and white lists: one list shown at a time, filled from dropped spreadsheets.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryRules.h"
#include "EntryWidgets.h"
#include "ListsSql.h"
#include "PageRun.h"
#include "SheetFileRun.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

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
        [this](const QStringList &files) { return dtResultDoc2DragDrop(files); });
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
    // No list chosen: the tab shows no list, and no line about one.
    if (index < 0) {
        treeBlackList->clear();
        lbTarget1_Title->setText(ListProgressTitle);
        return;
    }
    const SpecialListKind kind = SpecialListOf(SpecialListTypes.value(index));
    loadSpecialList(kind.white, kind.type);
}

bool TFrmEntry::dtResultDoc2DragOver(const QStringList &files)
{
    // Any files may come over the box: what the tab cannot take is refused with the reason when
    // they are dropped.
    if (files.isEmpty())
        return false;
    DropIsSpreadsheet = IsSpreadsheetFile(files.first()) ? 1 : 0;
    return true;
}

bool TFrmEntry::dtResultDoc2DragDrop(const QStringList &files)
{
    TDM *dm = DM();
    if (!dm || files.isEmpty())
        return false;
    const auto refuse = [dm](const char *reason) {
        dm->ShowMessage(QString::fromUtf8(reason));
        return false;
    };
    // The lists are the organisation's to change, as the tab is only theirs to open.
    if (dm->UserFlag != 22 || dm->UserPower <= 8)
        return refuse("只有赛事主办单位的管理员可以导入名单！");
    if (GameId == 0)
        return refuse("请先选择赛事！");
    if (SportId.isEmpty())
        return refuse("请先选择项目！");
    const int index = cmbListType->currentIndex();
    if (index < 0)
        return refuse("请先选择名单类型！");
    const SpecialListKind kind = SpecialListOf(SpecialListTypes.value(index));
    if (files.size() > 1 && DropIsSpreadsheet == 1)
        return refuse("只能拖入单一文件！");
    if (std::none_of(files.cbegin(), files.cend(), [](const QString &file) { return IsSpreadsheetFile(file); }))
        return refuse("只能导入EXCEL名单文件（.xls或.xlsx）！");
    // A staff photo upload counts as a run too.
    if (!ListDrop.Start(*dm, ImportRunning))
        return false;
    // The game, sport and list are the drop's: the page may show others before its last file.
    const QString orgId = ListDrop.OrgID(), sportId = SportId;
    const int gameId = GameId;
    ImportRunning = true;
    {
        // The page is greyed while the files go: what is clicked meanwhile is dropped, a close
        // asks and ends the drop after its file. The line names every file and what became of it.
        TPageRun run(LayoutForm, *dm);
        SheetFileRun sheets;
        sheets.takes = [](const QString &file) { return IsSpreadsheetFile(file); };
        sheets.skipWhy = QStringLiteral("不是EXCEL名单文件");
        sheets.goOn = [this] { return ListDrop.GoOn(); };
        sheets.import = [&](const QString &file) {
            const int code = ImportSpecialList ? ImportSpecialList(file, orgId, gameId, sportId, -1, kind.white ? 1 : 0,
                                                                   kind.type, lbTarget1_Title)
                                               : -1;
            // A page closed or left is not filled again.
            if (!run.Interrupted())
                loadSpecialList(kind.white, kind.type);
            return code;
        };
        sheets.Run(run, files, lbTarget1_Title);
        ImportRunning = false;
        ListDrop.Finish();
    }
    return true;
}

void TFrmEntry::stopListDrop()
{
    ListDrop.Stop();
}
