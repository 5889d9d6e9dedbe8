// Spreadsheet imports of the data module: each importer runs its profile on the import frame.
#include "DataModule.h"
#include "SheetImportProfiles.h"

#include <QLabel>

namespace {

// Sheets whose reading is not built yet: say so rather than pretend the rows went in.
int NotAvailable(TDM &d, QLabel *progress)
{
    const QString text = QStringLiteral("该类表格的导入功能暂未提供，表格未导入。");
    if (progress)
        progress->setText(text);
    d.ShowMessage(text);
    return -1;
}

} // namespace

int TDM::ImportEntrySpecialList(const QString &, const QString &, int, const QString &, int, int, int, QLabel *progress)
{
    // Reading these sheets is not built yet; say so rather than pretend the rows went in.
    const QString text = QStringLiteral("本版本尚不能从表格导入报名黑名单或白名单，未导入任何数据。");
    if (progress)
        progress->setText(text);
    ShowMessage(text);
    return -1;
}

int TDM::ImportRecordBreakList(const QString &, const QString &, const QString &, const QString &, QLabel *progress)
{
    return NotAvailable(*this, progress);
}

int TDM::ImportAwardScores(const QString &, const QString &, const QString &, int, QLabel *progress)
{
    return NotAvailable(*this, progress);
}

int TDM::ImportCardNumbers(const QString &fileName, const QString &orgID, const QString &schoolID, QLabel *progress)
{
    return RunSheetImport(*this, fileName, CardNumberSheet::Profile(*this, orgID, schoolID), progress);
}

int TDM::ImportNationalRegistration(const QString &fileName, const QString &orgID, const QString &, QLabel *progress)
{
    return RunSheetImport(*this, fileName, NationalRegistrationSheet::Profile(*this, orgID), progress);
}

int TDM::ImportBoneAgeResults(const QString &fileName, const QString &orgID, const QString &, QLabel *progress)
{
    // The work mode comes from the words of the whole path, before the file is read.
    const int mode = BoneAgeSheet::WorkMode(fileName);
    return RunSheetImport(*this, fileName, BoneAgeSheet::Profile(*this, orgID, mode), progress);
}

int TDM::ImportAthleteRoster(const QString &, const QString &, const QString &, int, QLabel *progress)
{
    return NotAvailable(*this, progress);
}
