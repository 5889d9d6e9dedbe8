#pragma once
// Where a file dropped on or chosen for the games page goes: an importer, an upload, the
// service's classification by name, or a message. Pure functions; the page runs the result.

#include "Json.h"

#include <QString>

struct GameFileRoute
{
    enum Routine {
        Skip,    // not a file this target takes
        Message, // refused; the message says why
        ImportCardNumbers,
        ImportNationalRegistration,
        ImportBoneAgeResults,
        UploadAthleteInfoDocument,
        UploadScheduleDocument,
        UploadStartListDocument,
        UploadResultListDocument,
        UploadRankListDocument,
        ImportRecordBreakList,
        ImportAwardScores,
        UploadGameResultFile,
        Classify, // ask the service what the file is
    };
    Routine routine = Skip;
    QString file;
    QString orgID;
    QString gameID;
    QString sportID;
    int scheduleID = -1;
    bool severalEvents = false;
    int listType = 0;
    QString message;
};

enum class GameFileSource { Drop, Dialog };

// 1 spreadsheet, 2 document while a game is selected, 0 refused; from the first dragged file.
int DropKindOf(const QString &firstFile, int gameID);

// The route of one file; a spreadsheet of a game chosen in the dialog may need classification.
GameFileRoute RouteGameFile(const QString &file, const QString &orgID, int gameID, const QString &gameSportID,
                            GameFileSource source);

// The body of the classification request for one file.
Json ClassificationRequest(const QString &orgID, int gameID, const QString &file, const QString &functionPass);

// The classification reply's first row as the service gives it.
struct GameFileClass
{
    QString orgID, gameID, sportID, scheduleID;
    int docType = 0;
    int docStatus = 0;
    int sumFlag = 0;
};

// The route the service's classification gives a file.
GameFileRoute RouteClassifiedFile(const QString &file, const GameFileClass &kind);
