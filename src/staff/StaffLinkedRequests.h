#pragma once
// URL parts, request bodies, list texts and titles of the staff record's pictures and linked
// data (coaching resume, judge resume, training, research), as functions of plain values.

#include "Json.h"

#include <QString>
#include <QStringList>

// One list row as shown: its line, its detail line and the named values it keeps.
struct LinkedItem
{
    QString text;
    QString detail;
    Json data;
};

namespace StaffLinked {
// Pictures of a record: "<org>/<staff>/<photo id>/0", with "/<login staff>" for a delete.
QString PhotoUrlPart(const QString &orgID, const QString &staffID, const QString &photoID);
QString PhotoDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &photoID,
                           const QString &loginStaffID);
// The picture of a training (23) or research (24) entry: "<org>/<staff>/<type>/<entry id>".
QString EntryPictureUrlPart(const QString &orgID, const QString &staffID, int pictureType, const QString &entryID);

// The list request of the coaching resume, training and research: user types 0 and 21 send
// the user id alone, others "<user>|<opener staff>".
QString ListUrlPart(const QString &userID, int userType, const QString &userStaffID, const QString &orgID,
                    const QString &staffID);
QString JudgeScoreUrlPart(const QString &orgID, const QString &staffID, const QString &loginStaffID);
QString JudgeResumeUrlPart(const QString &userID, const QString &orgID, const QString &staffID,
                           const QString &loginStaffID, const QString &userStaffID);

LinkedItem ResumeItem(JsonRef rows, int i, const QString &staffID, const QString &ownSport);
LinkedItem TrainingItem(JsonRef rows, int i, const QString &staffID);
LinkedItem ResearchItem(JsonRef rows, int i, const QString &staffID);
LinkedItem JudgeItem(JsonRef rows, int i, const QString &staffID);

// Titles: "<name> <kind> 资料 共有：<n> 条" and the no-record title (its spacing differs by tab).
QString CountTitle(const QString &name, const QString &kind, int count);
struct JudgeScores
{
    QString thisYear;
    QString total;
    QString lastYear;
};
QString JudgeCountTitle(const QString &name, int count, const JudgeScores &scores);

// Years coached from two "yyyy-mm-dd" dates: the difference of their years; a year part that
// is no number counts as 0.
QString YearsBetween(const QString &startDate, const QString &endDate);

// Save bodies: values in the order the service reads them. Texts come trimmed.
Json ResumeSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                    const QString &functionPass);
Json TrainingSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                      const QString &functionPass);
Json ResearchSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                      const QString &functionPass);
Json JudgeSaveBody(const QString &orgID, const QString &staffID, const QStringList &values, const QString &resumeID,
                   const QString &functionPass);
// "functype" 1 resume, 2 training, 3 research, 5 judge resume.
Json DeleteBody(int funcType, const QString &orgID, const QString &staffID, const QString &infoID,
                const QString &functionPass);
// "functype" 4: the picture of a training (23) or research (24) entry.
Json PictureClearBody(const QString &orgID, const QString &staffID, int pictureType, const QString &infoID,
                      const QString &functionPass);
} // namespace StaffLinked
