// Spreadsheet imports of the data module: each importer runs its profile on the import frame.
#include "DataModule.h"
#include "SheetImportGameLists.h"
#include "SheetImportProfiles.h"
#include "SheetImportRoster.h"

#include <QLabel>

int TDM::ImportEntrySpecialList(const QString &fileName, const QString &orgID, int gameID, const QString &sportID,
                                int athleteType, int listKind, int listType, QLabel *progress)
{
    if (SheetImportRunning) {
        ShowMessage(SheetImport::BusyMessage);
        return -1;
    }
    // The sport's groups decide the athlete condition before the file is read.
    const SpecialListSheet::List list{gameID, sportID, athleteType, listKind, listType,
                                      SpecialListSheet::ChooseAddon(*this, orgID, gameID, sportID)};
    return RunSheetImport(*this, fileName, SpecialListSheet::Profile(*this, list), progress);
}

int TDM::ImportRecordBreakList(const QString &fileName, const QString &gameOrgID, const QString &gameID,
                               const QString &sportID, QLabel *progress)
{
    return RunSheetImport(*this, fileName, RecordBreakSheet::Profile(*this, {gameOrgID, gameID, sportID}), progress);
}

int TDM::ImportAwardScores(const QString &fileName, const QString &, const QString &gameID, int listType,
                           QLabel *progress)
{
    // Sent as decimal text, whatever form the caller's text had.
    const QString game = QString::number(gameID.trimmed().toLongLong());
    return RunSheetImport(*this, fileName, AwardScoreSheet::Profile(*this, game, listType), progress);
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

int TDM::ImportAthleteRoster(const QString &fileName, const QString &, const QString &, int athleteType,
                             QLabel *progress)
{
    // The list kind comes from the words of the whole path, before the file is read.
    const RosterSheet::ListKind kind = RosterSheet::ListKindOf(fileName);
    return RunSheetImport(*this, fileName, RosterSheet::Profile(*this, athleteType, kind), progress);
}
