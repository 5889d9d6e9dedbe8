/*
 * Turns database and service rows into list rows, and turns pasted text, form values and dropped
 * file names into SQL, URL paths, JSON bodies or decisions. The functions here send nothing
 * themselves: callers get a statement, path or body back, and RunScorePaste reaches the outside
 * through the callbacks in its ScoreRun. List rows keep lower-case key fields in their data, and
 * SubRecordDelete reads those same names to build the matching delete, so the two ends must change
 * together. Pasted scores run from title line to captions to cells, joined with '|' for the
 * request builders.
 */
#include "SubRecordRules.h"

#include "ShellOpen.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace SubRecords {

namespace {

// A missing key and an empty value both come back as an empty string, so callers cannot tell them
// apart and test with isEmpty() alone.
QString Field(const Json &row, const char *key)
{
    const Json *value = FindKeyTwoWay(row, QString::fromLatin1(key));
    return value ? JsonText(*value) : QString();
}

// Stores the value as text under the given key even when the row lacks it; the key then exists
// with an empty string. The separate source name lets a column such as "CourseYear" be kept as
// "courseyear", the spelling SubRecordDelete looks up.
void Keep(Json &data, const Json &row, const QString &key, const QString &from)
{
    const Json *value = FindKeyTwoWay(row, from);
    data[ToUtf8(key)] = JsonStr(value ? JsonText(*value) : QString());
}

// Replaces until none is left, so a run of blanks always ends as one blank.
void ReplaceAll(QString &text, const QString &from, const QString &to)
{
    // Ends only if the replacement does not contain the searched text and the searched text is not
    // empty; otherwise contains() stays true and the loop never finishes.
    while (text.contains(from))
        text.replace(from, to);
}

// Shrinks runs of spaces from the longest pattern down: five spaces become two in the first pass
// and one in the last. Tabs are left alone, so callers that want them treated as spaces must
// replace them as well.
QString CollapseBlanks(QString text)
{
    ReplaceAll(text, QStringLiteral("    "), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("   "), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

// Path segment that both list paths send when no type number is given. OutlineItemsPath has a
// different fallback, "1".
const QString TypeNoneFallback = QStringLiteral("-1");

} // namespace

// ==== score pages: lists =======================================================================

QString CultureListSql(const QString &athleteID, const QString &schoolID)
{
    return QStringLiteral("select * from school..Result_Achievement where AthleteID=") + SqlStr(athleteID) +
           QStringLiteral(" ") + QStringLiteral(" and SchoolID=") + SqlStr(schoolID) + QStringLiteral(" ") +
           QStringLiteral(" order by CourseYear DESC,Term DESC");
}

// The course columns vary, so they are appended to four fixed ones: with "A1" and "A2" the result
// is "AthleteID;CourseYear;Term;SchoolID;A1;A2".
QString CultureListFields(const QStringList &courseFieldNames)
{
    QString fields = QStringLiteral("AthleteID;CourseYear;Term;SchoolID");
    for (const QString &name : courseFieldNames)
        fields += QLatin1Char(';') + name;
    return fields;
}

QString GamesCultureListSql(const QString &orgID, const QString &athleteID)
{
    // The outer join keeps a result whose game has no row in info_games; its GameName is then null
    // instead of the whole record vanishing from the list.
    return QStringLiteral("select a.*,b.GameName from tbAthlete_Culture_Results a left outer join info_games b on "
                          "a.OrgID=b.OrgID and a.GameID=b.GameID ") +
           QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.AthleteID=") +
           SqlStr(athleteID) + QStringLiteral(" ") + QStringLiteral(" order by a.EnrollYear DESC,a.GameID DESC");
}

const QString GamesCultureListFields = QStringLiteral(
    "AthleteID;EnrollYear;GameID;GameName;Score_Total;Score_Chinese;Score_Maths;Score_English;Score_Chinese_Makeup;"
    "Score_Maths_Makeup;Score_English_Makeup;Evaluation");

// Builds the query for the games on offer. A positive gameID narrows it to that one game, without
// looking at year or status; otherwise the year of the server date sets the range, and nullopt
// means that year could not be read.
std::optional<QString> CultureGamesSql(const QString &orgID, int gameID, const QString &serverDate, int userPower)
{
    QString sql = QStringLiteral("select gameID,GameName,EnrollYear from Info_Games where OrgID=") + SqlStr(orgID) +
                  QStringLiteral(" ");
    if (gameID > 0) {
        sql += QStringLiteral(" and GameID=") + SqlInt(gameID);
    } else {
        int year = 0;
        // The date must begin with a four-digit year: "2024-05-01" gives 2024, so games from
        // EnrollYear 2023 on are listed.
        if (!TryParseInt(serverDate.left(4), year))
            return std::nullopt;
        sql += QStringLiteral(" and  EnrollYear>=") + SqlInt(year - 1);
        // Power above 9 drops the EntryStatus condition, so such users also see games whose
        // EntryStatus is 0; Status must differ from 0 for both groups.
        sql += userPower > 9 ? QStringLiteral(" and Status<>0 and GameType=") + QStringLiteral("48")
                             : QStringLiteral(" and Status<>0 and EntryStatus<>0 and GameType=") + QStringLiteral("48");
    }
    return sql + QStringLiteral(" order by Gameid DESC");
}

// Spreads the course scores over the two text lines of a list row. Names and field names are
// paired by index, and the loop stops at the shorter list.
ListRow CultureListRow(const Json &row, const QStringList &courseNames, const QStringList &courseFieldNames)
{
    ListRow item;
    item.text = Field(row, "CourseYear") + QStringLiteral("年\t");
    item.detail = Field(row, "Term") + QStringLiteral("\t");
    for (int k = 0; k < courseFieldNames.size() && k < courseNames.size(); ++k) {
        const Json *value = FindKeyTwoWay(row, courseFieldNames[k]);
        const QString score = value ? JsonText(*value) : QString();
        // An empty score is skipped but k still advances, so a course stays on its line: with
        // three courses and the second one empty, the first and third stand in the text and the
        // detail holds just the term.
        if (score.isEmpty())
            continue;
        (k % 2 == 0 ? item.text : item.detail) += QLatin1Char(' ') + courseNames[k] + QLatin1Char(':') + score;
    }
    Keep(item.data, row, QStringLiteral("athleteid"), QStringLiteral("AthleteID"));
    Keep(item.data, row, QStringLiteral("courseyear"), QStringLiteral("CourseYear"));
    Keep(item.data, row, QStringLiteral("term"), QStringLiteral("Term"));
    Keep(item.data, row, QStringLiteral("schoolid"), QStringLiteral("SchoolID"));
    // Rows whose Type reads as something other than 0 leave the button empty and so offer no
    // delete.
    if (ParseInt(TrimText(Field(row, "Type")), 0) == 0)
        item.button = QStringLiteral("删除");
    return item;
}

// Drops trailing zeros by going through a number: "85.50" becomes "85.5" and "90.00" becomes "90".
// Text that does not parse falls back to 0.
QString ShortDecimal(const QString &text)
{
    return QString::number(ParseFloat(TrimText(text), 0.0), 'g', QLocale::FloatingPointShortest);
}

// Shows the total in any case, but lists a subject in the detail line only when its score is not
// zero, so subjects not taken leave no "0" entries.
ListRow GamesCultureListRow(const Json &row)
{
    ListRow item;
    item.text = Field(row, "GameName") + QStringLiteral("\t") + Field(row, "EnrollYear") + QStringLiteral("年\t") +
                QStringLiteral("总分:") + ShortDecimal(Field(row, "Score_Total")) + QStringLiteral("\t") +
                Field(row, "Evaluation");
    // Pairs of column and caption; their order is the display order and matches the subject order
    // in GamesCultureCaptions.
    const char *scores[][2] = {{"Score_Chinese", "语文:"},         {"Score_Maths", "数学:"},
                               {"Score_English", "英语:"},         {"Score_Chinese_Makeup", "语文补考:"},
                               {"Score_Maths_Makeup", "数学补考:"}, {"Score_English_Makeup", "英语补考:"}};
    for (const auto &score : scores) {
        const double value = ParseFloat(TrimText(Field(row, score[0])), 0.0);
        if (value != 0.0)
            item.detail += QString::fromUtf8(score[1]) + ShortDecimal(Field(row, score[0])) + QStringLiteral("\t");
    }
    // No orgid is kept here; SubRecordDelete takes the organisation for tag 5 from its own
    // argument.
    Keep(item.data, row, QStringLiteral("athleteid"), QStringLiteral("AthleteID"));
    Keep(item.data, row, QStringLiteral("enrollyear"), QStringLiteral("EnrollYear"));
    Keep(item.data, row, QStringLiteral("gameid"), QStringLiteral("GameID"));
    item.button = QStringLiteral("删除");
    return item;
}

namespace {
// Shared by the test and outline lists. A title delivered with the row wins and is shown
// unchanged; without one the text is put together from type, sport and date, and outline rows add
// the general score and evaluation.
ListRow ResultTestRow(const Json &row, bool outline)
{
    ListRow item;
    item.text = Field(row, "title");
    if (item.text.isEmpty()) {
        item.text = Field(row, "typename") + QStringLiteral("\t") + Field(row, "sport") + QStringLiteral("\t") +
                    Field(row, "testdate");
        if (outline)
            item.text += QStringLiteral("\t") + Field(row, "generalscore") + QStringLiteral("\t") +
                         Field(row, "evaluation");
    }
    item.detail = Field(row, "details");
    // These four fields identify the record for tags 1 and 2 of SubRecordDelete, so none may be
    // dropped here.
    for (const char *key : {"athleteid", "typeno", "schoolid", "testdate"})
        Keep(item.data, row, QString::fromLatin1(key), QString::fromLatin1(key));
    item.button = QStringLiteral("删除");
    return item;
}
} // namespace

ListRow TestListRow(const Json &row)
{
    return ResultTestRow(row, false);
}

ListRow OutlineListRow(const Json &row)
{
    return ResultTestRow(row, true);
}

// The segments are positional, so an absent type is sent as a value instead of being left out.
QString TestListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                     const std::optional<QString> &typeNo)
{
    return UrlPath({orgID, schoolID, athleteID, typeNo.value_or(TypeNoneFallback)});
}

QString TestItemsPath(const QString &orgID, const QString &typeNo, const QString &schoolID, const QString &sport)
{
    return UrlPath({orgID, typeNo, schoolID, sport});
}

QString OutlineListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                        const std::optional<QString> &typeNo)
{
    return UrlPath({orgID, schoolID, athleteID, typeNo.value_or(TypeNoneFallback)});
}

// Sport takes the place that the athlete has in OutlineListPath, and a missing type becomes "1"
// here, not "-1".
QString OutlineItemsPath(const QString &orgID, const QString &schoolID, const QString &sport,
                         const std::optional<QString> &typeNo)
{
    return UrlPath({orgID, schoolID, sport, typeNo.value_or(QStringLiteral("1"))});
}

QString OutlineTypesPath(const QString &orgID, const QString &schoolID, const QString &sport)
{
    return UrlPath({orgID, schoolID, sport});
}

// ==== score pages: title lines and the paste run ===============================================

QString ScoreTitleLine(const QStringList &captions, bool outline)
{
    QString title = QStringLiteral("【姓名");
    for (const QString &caption : captions)
        title += QLatin1Char('\t') + caption;
    return title + (outline ? QStringLiteral("\t综合评分\t评价】") : QStringLiteral("】"));
}

QStringList WithScoreTitle(QStringList lines, const QString &title, bool blankSecondLine)
{
    if (lines.isEmpty())
        lines << title;
    else
        lines[0] = title;
    if (blankSecondLine && lines.size() == 1)
        lines << QStringLiteral(" ");
    return lines;
}

// Either the opening bracket or the word 姓名 is enough, anywhere in the line, so a title copied
// without its brackets still counts.
bool IsScoreTitle(const QString &line)
{
    return line.contains(QStringLiteral("【")) || line.contains(QStringLiteral("姓名"));
}

// Strips the brackets and the name column and returns the remaining captions in column order. A
// caption must not contain a blank, since blanks separate captions just as tabs do.
QStringList ScoreTitleCaptions(const QString &line, bool slashToken)
{
    QString text = line;
    text.remove(QStringLiteral("【"));
    text.remove(QStringLiteral("】"));
    text.remove(QStringLiteral("姓名"));
    text = CollapseBlanks(text);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Replaces a slash inside a caption with a token before the captions are joined and sent;
    // whether that is wanted is the caller's choice through the flag.
    if (slashToken)
        text.replace(QLatin1Char('/'), QStringLiteral("~^~"));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Tabs become blanks first, so mixed separators collapse together: "A1\t80  90" gives "A1", "80"
// and "90".
QStringList ScoreRowCells(const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return CollapseBlanks(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Sends pasted lines one at a time under the captions of the first line. NoTitle is returned
// before any callback runs. Send must be set, while the other callbacks may be left empty. Lines
// already sent are not taken back when the run ends with Stopped.
ScoreRunEnd RunScorePaste(const QStringList &lines, const ScoreRun &run)
{
    if (lines.isEmpty() || !IsScoreTitle(lines[0]))
        return ScoreRunEnd::NoTitle;
    // The captions are read once and used for the whole run; a further title line lower down is
    // skipped and does not change the columns.
    const QString course = ScoreTitleCaptions(lines[0], run.SlashToken).join(QLatin1Char('|'));
    if (run.AfterTitle)
        run.AfterTitle();
    for (int n = 1; n < lines.size(); ++n) {
        const QString &raw = lines[n];
        if (IsScoreTitle(raw) || TrimText(raw).isEmpty())
            continue;
        QStringList cells = ScoreRowCells(raw);
        if (cells.isEmpty())
            continue;
        // The first cell is the athlete ID and the rest are the scores: "A1\t80\t90" is sent as
        // "A1" with the result "80|90". The emptiness check above is needed because takeFirst()
        // requires a non-empty list.
        const QString athleteID = cells.takeFirst();
        if (run.BeforeLine)
            run.BeforeLine(n);
        // A failed send ends the run only if AskStop is set and answers true; without it the run
        // goes on with the next line. AskStop gets the index n within the pasted lines, where the
        // title is 0, and the raw text.
        if (!run.Send(athleteID, course, cells.join(QLatin1Char('|'))) && run.AskStop && run.AskStop(n, raw))
            return ScoreRunEnd::Stopped;
        // Also runs after a failed line that the user chose to pass over; returning false ends the
        // run, which gives the caller a way to cancel between lines.
        if (run.AfterLine && !run.AfterLine())
            return ScoreRunEnd::Stopped;
    }
    return ScoreRunEnd::Done;
}

// ==== score pages: requests ====================================================================

Json OrderedBody(const QList<std::pair<const char *, QString>> &pairs)
{
    // Fields are assigned in list order and as strings, numbers included. A key listed twice would
    // keep its last value.
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = JsonStr(value);
    return body;
}

// The caller's line supplies '|'-joined captions and scores, which must correspond by position. An
// absent sport leaves the sportname key out entirely, which differs from sending it empty.
Json CultureCourseRequest(const QString &orgID, const ScoreLine &line, const std::optional<QString> &sport,
                          const QString &year, const QString &term, const QString &functionPass,
                          const QString &schoolID)
{
    Json body = OrderedBody({{"functype", QStringLiteral("4")}, {"orgid", orgID}, {"athleteid", line.athleteID}});
    if (sport)
        body["sportname"] = JsonStr(*sport);
    body["resultyear"] = JsonStr(year);
    body["term"] = JsonStr(term);
    body["course"] = JsonStr(line.course);
    body["result"] = JsonStr(line.result);
    body["functionpass"] = JsonStr(functionPass);
    body["schoolid"] = JsonStr(schoolID);
    return body;
}

// Differs from CultureCourseRequest in that the game is named by gameid, so resultyear is sent
// empty and there is no term. Sport and unit are left out independently when not given.
Json GamesCultureRequest(const QString &orgID, const ScoreLine &line, const std::optional<QString> &sport,
                         const std::optional<QString> &unit, const QString &gameID, const QString &functionPass,
                         const QString &schoolID)
{
    Json body = OrderedBody({{"functype", QStringLiteral("5")}, {"orgid", orgID}, {"athleteid", line.athleteID}});
    if (sport)
        body["sportname"] = JsonStr(*sport);
    if (unit)
        body["unit"] = JsonStr(*unit);
    body["resultyear"] = "";
    body["gameid"] = JsonStr(gameID);
    body["course"] = JsonStr(line.course);
    body["result"] = JsonStr(line.result);
    body["functionpass"] = JsonStr(functionPass);
    body["schoolid"] = JsonStr(schoolID);
    return body;
}

// The function type comes from the caller, so one builder can serve several kinds of test record;
// the sport is always sent here.
Json TestRequest(const QString &funcType, const QString &orgID, const ScoreLine &line, const QString &sport,
                 const QString &testDate, const QString &typeNo, const QString &functionPass, const QString &schoolID)
{
    return OrderedBody({{"functype", funcType},
                        {"orgid", orgID},
                        {"athleteid", line.athleteID},
                        {"sportname", sport},
                        {"testdate", testDate},
                        {"typeno", typeNo},
                        {"course", line.course},
                        {"result", line.result},
                        {"functionpass", functionPass},
                        {"schoolid", schoolID}});
}

// The athlete is addressed by athleteid, so idcardno goes out empty; NationalNumberRequest does
// the reverse.
Json EntranceScoreRequest(const QString &orgID, const QString &athleteID, const QString &value,
                          const QString &functionPass)
{
    return OrderedBody({{"orgid", orgID},
                        {"athleteid", athleteID},
                        {"idcardno", QString()},
                        {"functype", QStringLiteral("13")},
                        {"flagvalue", value},
                        {"remark", QString()},
                        {"functionpass", functionPass}});
}

bool IsEmptyDate(const QString &text)
{
    // The underscore pattern is what a date input mask holds before anything is typed. A partly
    // filled one such as "2024-__-__" does not count as empty.
    const QString trimmed = TrimText(text);
    return trimmed.isEmpty() || trimmed == QStringLiteral("____-__-__");
}

// The position in the array selects the subject: ticks at 0 and 3 give 语文 and 语文补考. The result
// serves as captions in the order of the table, not in the order of ticking.
QStringList GamesCultureCaptions(const std::array<bool, 6> &ticked)
{
    static const char *subjects[] = {"语文", "数学", "英语", "语文补考", "数学补考", "英语补考"};
    QStringList captions;
    for (int i = 0; i < 6; ++i)
        if (ticked[size_t(i)])
            captions << QString::fromUtf8(subjects[i]);
    return captions;
}

// ==== level, resume, family, medical ===========================================================

QString RecordListPath(const QString &orgID, const QString &schoolID, const QString &athleteID)
{
    return UrlPath({orgID, schoolID, athleteID});
}

// Keys a list row has to retain for later actions. For levels, SubRecordDelete reads levelname and
// levelevent from the row; resumes and families are deleted by the keys in their own lists.
const QStringList LevelRowKeys = {QStringLiteral("schoolid"), QStringLiteral("athleteid"), QStringLiteral("levelname"),
                                  QStringLiteral("levelevent"), QStringLiteral("approvestatus")};
const QStringList ResumeRowKeys = {QStringLiteral("orgid"), QStringLiteral("athleteid"), QStringLiteral("resumeid")};
const QStringList FamilyRowKeys = {QStringLiteral("schoolid"), QStringLiteral("athleteid"),
                                   QStringLiteral("appellation")};

// The service delivers title and details ready to show; only the keys to keep differ between the
// lists, so the caller passes them in.
ListRow RecordListRow(const Json &row, const QStringList &keys)
{
    ListRow item;
    item.text = Field(row, "title");
    item.detail = Field(row, "details");
    for (const QString &key : keys)
        Keep(item.data, row, key, key);
    item.button = QStringLiteral("删除");
    return item;
}

ListRow MedicalListRow(const Json &row)
{
    ListRow item;
    item.text = QStringLiteral("医疗日期：") + Field(row, "trainingdate");
    item.detail = Field(row, "details");
    // Tag 6 of SubRecordDelete puts these four into its condition, including orgid, which it takes
    // from the row and not from its argument.
    for (const char *key : {"orgid", "schoolid", "athleteid", "trainingdate"})
        Keep(item.data, row, QString::fromLatin1(key), QString::fromLatin1(key));
    item.button = QStringLiteral("删除");
    return item;
}

QString MedicalSavePath(const QString &orgID, const QString &staffID, const QString &functionPass,
                        const QString &athleteID, const QString &date, int slot)
{
    // Staff ID and function pass share one segment, joined by '|', as in the level delete of
    // SubRecordDelete; splitting them would shift the segments behind.
    return UrlPath({orgID, staffID + QLatin1Char('|') + functionPass, athleteID, date, QString::number(slot)});
}

// Without a start year the path has three segments. With one, a fourth carries a condition on the
// first four characters of the training date; a year that is no number yields nullopt instead of
// an unfiltered list.
std::optional<QString> MedicalListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                                       const std::optional<QString> &fromYear)
{
    QStringList parts{orgID, schoolID, athleteID};
    if (fromYear) {
        int year = 0;
        if (!TryParseInt(TrimText(*fromYear), year))
            return std::nullopt;
        // The year is written from the parsed number, not from the typed text: " 2023 " becomes "
        // and left(trainingdate,4)>='2023' ".
        parts << QStringLiteral(" and left(trainingdate,4)>='") + QString::number(year) + QStringLiteral("' ");
    }
    return UrlPath(parts);
}

// Returns the characters that code page 936 cannot hold, found by converting there and back and
// comparing. Each is listed once, in order of first appearance; an empty result means the text
// survives the conversion.
QString Cp936Missing(const QString &text)
{
    QString missing;
    for (int i = 0; i < text.size(); ++i) {
        // Characters outside the basic plane take two UTF-16 units and must be converted as a
        // pair, because half a pair would never survive the round trip. The index then skips the
        // second unit.
        const int width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, width);
        i += width - 1;
        if (FromCp936(ToCp936(ch)) != ch && !missing.contains(ch))
            missing += ch;
    }
    return missing;
}

// Decides without the access mode, so it can say yes where MayDeleteMedical says no: power 99 with
// a flag other than 30 passes here in every mode, but there only in mode 3.
bool MayPopMedicalDelete(int userFlag, int userPower)
{
    return (userFlag == 30 && (userPower == 1 || userPower >= 9)) || userPower >= 99;
}

bool MayDeleteMedical(int userFlag, int userPower, int accessMode)
{
    // For flag 30, powers 1 and from 9 up qualify, while 2 to 8 do not.
    return (userFlag == 30 && (userPower == 1 || userPower >= 9)) || (userPower >= 99 && accessMode == 3);
}

bool MayEditMedical(int userFlag, int userPower, int accessMode)
{
    // Modes other than 4 allow editing to everyone. In mode 4 only flag 30 with power 1 may edit,
    // so flag 30 with power 9 can delete there but not edit.
    return accessMode != 4 || (userFlag == 30 && userPower == 1);
}

// ==== the record deletes of these lists ========================================================

QString DeleteConfirmation(const QString &firstSentence)
{
    return firstSentence + QStringLiteral("\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？");
}

// Builds the confirmation text and the delete for one list row, chosen by tag. The result carries
// either SQL or, for tag 7, a path to request, so the caller has to check which one is filled.
// nullopt means an unknown tag or a number field that could not be read, and nothing may be
// deleted then.
std::optional<DeleteCommand> SubRecordDelete(int tag, const Json &row, const QString &orgID, const QString &staffID,
                                             const QString &functionPass, const QString &athleteID)
{
    // A key missing from the row reads as empty text and still enters the condition, so a row must
    // bring the fields its list builder kept.
    auto v = [&](const char *key) { return Field(row, key); };
    auto str = [&](const char *key) { return SqlStr(v(key)); };
    const QString sp = QStringLiteral(" ");
    DeleteCommand c;
    switch (tag) {
    case 1:
    case 2: {
        // The type number is placed in the statement as a number; without a usable one the delete
        // is refused before any text is built.
        const auto typeNo = SqlInt(v("typeno"));
        if (!typeNo)
            return std::nullopt;
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项测试成绩记录！"));
        c.sql = QStringLiteral("delete from ") +
                (tag == 1 ? QStringLiteral("School..Result_Test") : QStringLiteral("School..Result_outline")) +
                QStringLiteral(" where SchoolID=") + str("schoolid") + QStringLiteral(" and AthleteID=") +
                str("athleteid") + sp + QStringLiteral(" and TypeNo=") + *typeNo + sp + QStringLiteral(" and TestDate=") +
                str("testdate") + sp;
        return c;
    }
    case 4:
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项成绩记录！"));
        c.sql = QStringLiteral("delete from school..Result_Achievement where SchoolID=") + str("schoolid") +
                QStringLiteral(" and CourseYear=") + str("courseyear") + sp + QStringLiteral(" and Term=") + str("term") +
                sp + QStringLiteral(" and athleteid=") + str("athleteid") + sp;
        return c;
    case 5: {
        const auto gameID = SqlInt(v("gameid"));
        if (!gameID)
            return std::nullopt;
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项成绩记录！"));
        // The organisation comes from the argument because the row does not keep it; year, game
        // and athlete come from the row.
        c.sql = QStringLiteral("delete from tbAthlete_Culture_Results where OrgID=") + SqlStr(orgID) +
                QStringLiteral(" and EnrollYear=") + str("enrollyear") + sp + QStringLiteral(" and gameid=") + *gameID +
                sp + QStringLiteral(" and athleteid=") + str("athleteid") + sp;
        return c;
    }
    case 6:
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项医疗档案记录！"));
        c.sql = QStringLiteral("delete from tbAthlete_Medical where SchoolID=") + str("schoolid") +
                QStringLiteral(" and AthleteID=") + str("athleteid") + sp + QStringLiteral(" and OrgID=") + str("orgid") +
                sp + QStringLiteral(" and TrainingDate=") + str("trainingdate") + sp;
        return c;
    case 7:
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项运动等级记录！"));
        // Levels are deleted through the service, not by SQL. The athlete is the one passed in,
        // while level name and event come from the row.
        c.getPath = UrlPath({orgID, staffID + QLatin1Char('|') + functionPass, athleteID, v("levelname"),
                             v("levelevent")});
        return c;
    case 8:
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项家长资料！"));
        c.sql = QStringLiteral("delete from School..Info_Family where SchoolID=") + str("schoolid") +
                QStringLiteral(" and AthleteID=") + str("athleteid") + sp + QStringLiteral(" and Appellation=") +
                str("appellation") + sp;
        return c;
    case 9:
        c.confirmation = DeleteConfirmation(QStringLiteral("继续操作将删除该项从从训简历记录 ！"));
        c.sql = QStringLiteral("delete from tbAthlete_Resume where OrgID=") + str("orgid") +
                QStringLiteral(" and AthleteID=") + str("athleteid") + sp + QStringLiteral(" and resumeid=") +
                str("resumeid") + sp;
        return c;
    default:
        return std::nullopt;
    }
}

// ==== drops ====================================================================================

int DropFileKindOf(const QString &path)
{
    // Only the last suffix counts and case does not matter: "list.2024.xlsx" gives 1 and
    // "photo.Jpg" gives 2. Other files give 0.
    const QString ext = AsciiUpper(QFileInfo(path).suffix());
    if (ext == QStringLiteral("XLS") || ext == QStringLiteral("XLSX"))
        return 1;
    if (ext == QStringLiteral("JPG") || ext == QStringLiteral("PNG"))
        return 2;
    return 0;
}

// Chooses the importer by words in the whole path, so folder names count too. The first match wins
// and the order matters: "全国运动员注册名单.xlsx" meets both the national and the athlete roster test and
// must go to the national one.
SheetImporter SheetImporterFor(const QString &path)
{
    auto has = [&](const char *word) { return path.contains(QString::fromUtf8(word)); };
    if ((has("制证") || has("注册证")) && has("卡号"))
        return SheetImporter::CardNumbers;
    if (has("全国") && has("注册") && has("名单"))
        return SheetImporter::NationalRegistration;
    if (has("骨龄") && has("结果") && (has("名单") || has("清单") || has("表")))
        return SheetImporter::BoneAgeResults;
    if (has("运动员") && has("注册") && has("名单"))
        return SheetImporter::AthleteRoster;
    return SheetImporter::None;
}

bool IsTrainingRoster(const QString &path)
{
    return path.contains(QStringLiteral("集训")) || path.contains(QStringLiteral("退训"));
}

// Keeps the picture's folder and full name and appends the message: "a.jpg" becomes "a.jpg."
// followed by the message in file-name form, so the reason can be read in the folder.
QString RefusedPictureName(const QString &path, const QString &message)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.fileName() + QLatin1Char('.') + SafeFileName(message, QStringLiteral("refused")));
}

// ==== pasted imports ===========================================================================

Json AthleteImportRequest(const AthleteImportInput &in, const QStringList &titles, const QStringList &cells)
{
    auto cell = [&](const char *caption) {
        const int k = titles.indexOf(QString::fromUtf8(caption));
        return k >= 0 && k < cells.size() ? cells[k] : QString();
    };
    auto trimmed = [&](const char *caption) { return TrimText(cell(caption)); };
    const bool type12 = in.athleteType == 12;
    Json body = OrderedBody({{"orgid", in.orgID},
                             {"sourcemode", QStringLiteral("EXCEL")},
                             {"type", QString::number(in.athleteType)}});
    QString unit = cell("注册单位");
    // The sheet's own unit goes before the one from the input, and a single blank is sent when
    // neither is given.
    if (unit.isEmpty())
        unit = in.unit.value_or(QStringLiteral(" "));
    body["unit"] = JsonStr(unit);
    // With sportColumn set, the input's sport is ignored even if the cell is empty; an empty sport
    // is then sent as one blank.
    QString sport = in.sportColumn ? cell("从训项目") : in.sport.value_or(QString());
    body["sport"] = JsonStr(sport.isEmpty() ? QStringLiteral(" ") : sport);
    body["unit2"] = JsonStr(cell("二级单位(县区)"));
    body["name"] = JsonStr(trimmed("运动员姓名"));
    const QString idCard = trimmed("身份证号码");
    body["idcard"] = JsonStr(idCard);
    // Birth date and gender are sent only when there is no ID number; with one, both keys are
    // absent from the body.
    if (idCard.isEmpty()) {
        body["birth"] = JsonStr(cell("出生日期"));
        body["gender"] = JsonStr(cell("性别"));
    }
    body["adress"] = JsonStr(trimmed("出生地点"));
    // Type 12 separates the sending school from the one attended. For other types "school" holds
    // the attended school and there is no "schoolreg", so the same key carries a different column
    // depending on type.
    if (type12) {
        body["school"] = JsonStr(trimmed("选送学校"));
        body["schoolreg"] = JsonStr(trimmed("就读学校"));
    } else {
        body["school"] = JsonStr(trimmed("就读学校"));
    }
    const char *middle[][2] = {{"schooltime", "入校时间"},     {"trainingtime", "从训(集训)时间"},
                               {"coach", "教练员姓名"},        {"schoolenrollid", "学籍档案号"},
                               {"schoolgrade", "学籍年级"},    {"policestation", "户口派出所"},
                               {"native", "籍贯"},             {"householdno", "户口本号"},
                               {"familyaddress", "家庭住址"},  {"parentname", "家长姓名"},
                               {"parentunit", "家长单位"},     {"parenttele", "家长电话"}};
    for (const auto &[key, caption] : middle)
        body[key] = JsonStr(trimmed(caption));
    // The flag is sent only for type 12, and only if its field is shown and has a value; otherwise
    // the key is absent.
    if (type12 && in.athleteFlagShown && in.athleteFlag)
        body["athleteflag"] = JsonStr(*in.athleteFlag);
    body["fromcounty"] = JsonStr(trimmed("选送单位"));
    QString quality = trimmed("学生类别");
    // The sheet's student category takes precedence. If it is empty, the flag steps in whenever it
    // is shown, for other types as well as 12.
    if (quality.isEmpty() && in.athleteFlagShown)
        quality = in.athleteFlag.value_or(QString());
    body["quality"] = JsonStr(quality);
    const char *tail[][2] = {{"trainingstart", "集训开始时间"}, {"trainingend", "集训截止时间"},
                             {"remark", "备注信息"},           {"nation", "民族"},
                             {"doubleunit", "双计单位"},       {"agreementunit", "协议单位"},
                             {"enrollid", "注册号"},           {"nonlocalflag", "户籍属性"}};
    for (const auto &[key, caption] : tail)
        body[key] = JsonStr(trimmed(caption));
    return body;
}

// Finds the athlete by ID number, hence the empty athleteid, and carries the national number as
// flagvalue with its start and end dates. The cells are passed on as pasted, without the trimming
// AthleteImportRequest applies to most of its fields.
Json NationalNumberRequest(const QString &orgID, const QStringList &titles, const QStringList &cells,
                           const QString &functionPass)
{
    auto cell = [&](const char *caption) {
        const int k = titles.indexOf(QString::fromUtf8(caption));
        return k >= 0 && k < cells.size() ? cells[k] : QString();
    };
    return OrderedBody({{"orgid", orgID},
                        {"athleteid", QString()},
                        {"idcardno", cell("身份证号码")},
                        {"functype", QStringLiteral("9")},
                        {"flagvalue", cell("全国注册号")},
                        {"starttime", cell("全国注册时间")},
                        {"endtime", cell("全国注册终止")},
                        {"remark", QString()},
                        {"functionpass", functionPass}});
}

} // namespace SubRecords
