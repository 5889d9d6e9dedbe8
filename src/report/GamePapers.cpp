/*
 * Lays out the game and organisation papers as ReportDocument objects from rows fetched through
 * the caller's PaperReader, which gets a list of field names and a select built in
 * GamePaperSelects.cpp. A paper reads its titles where it has any to read, runs its queries, turns
 * the rows into table rows and returns the document. A failed or empty read becomes a note or a
 * line of text in the paper, so the caller gets a document either way. The three entry papers
 * first settle whose entries the user may see. The three count papers gather rows into
 * CountSection lists and share addCountTables for their layout.
 */
#include "GamePapers.h"

#include "TextUtil.h"

#include <QHash>
#include <QSet>
#include <iterator>

namespace Paginex {

namespace {

// ---- shared pieces ----

DocumentPtr newPaper(const QString &title, const QString &subTitle, bool landscape)
{
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    doc->landscape = landscape;
    // The title is stored twice on purpose: as the document's own title and as the first printed
    // line. An empty sub-title adds no line.
    doc->AddText(title, 5, Align::Center, true);
    if (!subTitle.isEmpty())
        doc->AddText(subTitle, 1, Align::Center);
    return doc;
}

std::shared_ptr<ReportTable> newTable(const QString &captions, const QString &widths)
{
    auto table = std::make_shared<ReportTable>();
    // Captions and widths are parallel lists split by semicolons. A new caption needs a width at
    // the same position and a cell at the same position in each row that is filled.
    table->columns = ParseColumns(QString(), captions, widths);
    return table;
}

// A table that says why it has no rows.
std::shared_ptr<ReportTable> noteTable(const QString &captions, const QString &widths, const QString &note)
{
    auto table = newTable(captions, widths);
    table->note = note;
    return table;
}

QString field(const Json &row, const char *name)
{
    return RowValue(row, QString::fromLatin1(name));
}

qint64 number(const Json &row, const char *name)
{
    // The value is read as text and trimmed before parsing, so padding from fixed-width database
    // columns does not get in the way.
    return qint64(ParseInt(TrimText(field(row, name)), 0));
}

struct GameTitles
{
    // The sport's name matters only to the entry papers; the count papers read their titles with
    // an empty sport id. schoolGame is handed on to EntryEventsSql, where it decides which
    // registration number is selected.
    QString game, sport;
    bool schoolGame = false;
};

// The game's and sport's names; "赛事<id>" when the game's cannot be read.
GameTitles readTitles(const PaperReader &read, const QString &orgID, int gameID, const QString &sportID)
{
    GameTitles t;
    const QueryOutcome r = read(QStringLiteral("GameName;GameType;SportName"), GameTitleSql(orgID, gameID, sportID));
    if (r.ok && r.rows.is_array() && !r.rows.empty()) {
        const Json &row = r.rows.at(0);
        t.game = TrimText(field(row, "GameName"));
        t.sport = TrimText(field(row, "SportName"));
        // Either sign is enough: game type 30, or a name that holds both "传统" and "校" anywhere.
        // "传统项目学校田径赛" is therefore a school game whatever its type. A failed read leaves the flag
        // false and no error is shown for it.
        t.schoolGame = number(row, "GameType") == 30 ||
                       (t.game.contains(QStringLiteral("传统")) && t.game.contains(QStringLiteral("校")));
    }
    if (t.game.isEmpty())
        t.game = QStringLiteral("赛事") + QString::number(gameID);
    if (t.sport.isEmpty())
        t.sport = sportID;
    return t;
}

// Whose entries the user may see: all, or the delegations of their unit; unknown when their own
// row cannot be read.
struct UnitScope
{
    // Three states have to be kept apart: not known, known without a unit (all delegations) and
    // known with a unit (only that one). Since an unset unit means no filter in the selects, known
    // must be checked before unit is passed on, or an unidentified user would see every
    // delegation.
    bool known = false;
    std::optional<QString> unit;
};

UnitScope readScope(const PaperReader &read, const PaperUser &user)
{
    UnitScope scope;
    // Without a staff id there is no row to look up, so the scope stays unknown and no query is
    // run.
    if (TrimText(user.staffID).isEmpty())
        return scope;
    const QueryOutcome r = read(QStringLiteral("StaffType;Unit"), OwnStaffSql(user.orgID, user.staffID));
    if (!r.ok || !r.rows.is_array() || r.rows.empty())
        return scope;
    // Set only once the user's row has been read, so a failed or empty read ends in the unknown
    // state and not in the unrestricted one.
    scope.known = true;
    const qint64 type = number(r.rows.at(0), "StaffType");
    // Users of these three types are kept to their own unit; other types see all. An empty Unit
    // still sets the value, so it narrows the selects to delegations with an empty
    // DelegationEnroll and does not open them up.
    if (type == 20 || type == 24 || type == 30)
        scope.unit = field(r.rows.at(0), "Unit");
    return scope;
}

QString unknownUnitNote()
{
    return QStringLiteral("无法确认当前用户的单位，未打印报名名单。");
}

// The rows of a read, or the reason to show in place of its table (empty when there are rows).
QString readNote(const QueryOutcome &r)
{
    // An empty return also promises that rows is a non-empty array, so callers can loop over it
    // without testing again. A failed query and an empty result give different notes.
    if (!r.ok)
        return FailedQueryNote(r.message);
    if (!r.rows.is_array() || r.rows.empty())
        return EmptyResultNote();
    return QString();
}

QString resultLines(const QString &result)
{
    // Works on a copy because replace changes the string in place. "预赛11.20~^~决赛11.05" becomes two
    // lines in one cell.
    QString text = result;
    return TrimText(text.replace(QStringLiteral("~^~"), QStringLiteral("\n")));
}

// A column wide enough for its caption on one line.
QString widthFor(const QString &caption, int least)
{
    // Allows 14 units per character plus 14 for margins: the four characters of "副裁判长" give 70,
    // while a single "男" gives 28 and is raised to the least width.
    return QString::number(std::max(least, 14 * int(caption.size()) + 14)) + u'C';
}

TableRow cellsRow(const QStringList &cells)
{
    // The cells go in by position, so their order must be that of the table's captions.
    TableRow row;
    row.cells = cells;
    return row;
}

TableRow bandRow(const QString &text)
{
    // A band row carries one text and no cells; the entry list uses it as a heading between
    // events.
    TableRow row;
    row.band = text;
    return row;
}

TableRow totalRow(const QStringList &cells)
{
    // Only marks the row as a total. The figures in it have already been worked out by the caller.
    TableRow row = cellsRow(cells);
    row.total = true;
    return row;
}

// Shared by the three entry papers, though none of them uses every field. The names must match the
// column names and aliases in EntryEventsSql.
const char *const EntryFields = "AthleteID;DelegationID;DelegationName;GroupID;GroupName1;EventID;EntryID;eventName;"
                                "Name1;AthleteGender;BibID;partner;Result;Bone;IDCardNo;EnrollID;Remark";

struct EntryPaper
{
    DocumentPtr doc;
    GameTitles titles;
    UnitScope scope;
};

// The paper's title and sub-title, and whose entries it may show; when that cannot be known the
// paper says so and shows nothing more.
EntryPaper beginEntryPaper(const PaperReader &read, const PaperUser &user, const QString &orgID, int gameID,
                           const QString &sportID, const QString &titleWord, bool landscape)
{
    EntryPaper p;
    // The heading is built before the scope is checked, so a user whose unit is unknown still gets
    // a titled paper with the reason on it. Callers must return the document at once when
    // scope.known is false.
    p.titles = readTitles(read, orgID, gameID, sportID);
    p.doc = newPaper(p.titles.game + titleWord, QStringLiteral("项目：") + p.titles.sport, landscape);
    p.scope = readScope(read, user);
    if (!p.scope.known)
        p.doc->AddText(unknownUnitNote(), 2, Align::Center);
    return p;
}

void addResultColumn(QString &captions, QString &widths, bool withResult)
{
    // Caption and width are added together to keep the two lists the same length. The column goes
    // last, so the callers also append the result as the last cell.
    if (withResult) {
        captions += QStringLiteral(";报名成绩");
        widths += QStringLiteral(";110C");
    }
}

} // namespace

// ---- a sport's entry list ----

DocumentPtr EntryListPaper(const PaperReader &read, const PaperUser &user, EntrySet set, const QString &orgID,
                           int gameID, const QString &sportID, bool withResult)
{
    const EntryPaper p = beginEntryPaper(read, user, orgID, gameID, sportID, QStringLiteral("单项报名秩序单"), false);
    if (!p.scope.known)
        return p.doc;
    const GameTitles &t = p.titles;
    const UnitScope &scope = p.scope;
    const DocumentPtr &doc = p.doc;
    QString captions = QStringLiteral("序号;代表单位;姓名;性别;比赛号;标识");
    QString widths = QStringLiteral("40C;140C;90C;40C;60C;60C");
    addResultColumn(captions, widths, withResult);
    // The field names go to the reader next to the select. scope.unit is safe to pass only because
    // an unknown scope has already returned above.
    const QueryOutcome r =
        read(QString::fromLatin1(EntryFields),
             EntryEventsSql(set, orgID, gameID, sportID, scope.unit, t.schoolGame, EntryOrder::ByEvent));
    auto table = newTable(captions, widths);
    table->countLine = true;
    table->note = readNote(r);
    if (table->note.isEmpty()) {
        QString lastEvent;
        // The running number within one event. In this block the name hides the helper number().
        int number = 0;
        for (const Json &row : r.rows) {
            // The separator character keeps the pair unambiguous: group 1 with event 23 and group
            // 12 with event 3 would both read "123" without it.
            const QString event = field(row, "GroupID") + u'\x1f' + field(row, "EventID");
            // A new event prints a band and restarts the numbering at 1. Only the previous key is
            // compared, so this depends on the ByEvent order; rows of one event that were apart
            // would get a second band.
            if (table->rows.isEmpty() || event != lastEvent) {
                table->rows.append(bandRow(TrimText(field(row, "GroupName1") + u' ' + field(row, "eventName"))));
                lastEvent = event;
                number = 0;
            }
            QStringList cells{QString::number(++number), field(row, "DelegationName"),
                              field(row, "Name1"),       field(row, "AthleteGender"),
                              field(row, "BibID"),       TrimText(field(row, "partner"))};
            if (withResult)
                cells << resultLines(field(row, "Result"));
            table->rows.append(cellsRow(cells));
        }
    }
    doc->AddTable(table);
    return doc;
}

// ---- a sport's entry sheet ----

DocumentPtr EntrySheetPaper(const PaperReader &read, const PaperUser &user, EntrySet set, const QString &orgID,
                            int gameID, const QString &sportID, bool withResult)
{
    const EntryPaper p = beginEntryPaper(read, user, orgID, gameID, sportID, QStringLiteral("单项报名上报表"), true);
    if (!p.scope.known)
        return p.doc;
    const GameTitles &t = p.titles;
    const UnitScope &scope = p.scope;
    const DocumentPtr &doc = p.doc;
    QString captions = QStringLiteral("组别;姓名;性别;参赛年龄;身份证号;注册号;参赛项目;标识;备注");
    QString widths = QStringLiteral("90KC;80KC;40C;70C;150C;90C;130C;50C;130C");
    addResultColumn(captions, widths, withResult);
    const QString staffCaptions = QStringLiteral("类别;姓名;性别;电话");
    const QString staffWidths = QStringLiteral("100C;100C;60C;140C");
    const QueryOutcome athletes =
        read(QString::fromLatin1(EntryFields),
             EntryEventsSql(set, orgID, gameID, sportID, scope.unit, t.schoolGame, EntryOrder::ByDelegation));
    // Staff are read before the athletes' result is checked. A failed athlete read ends the paper
    // below, but a failed staff read only puts its reason in the staff tables.
    const QueryOutcome staff = read(QStringLiteral("DelegationID;DelegationName;StaffType;Type;Name;Gender1;telephone"),
                                    SportStaffSql(orgID, gameID, sportID, scope.unit));
    if (!athletes.ok) {
        doc->AddTable(noteTable(captions, widths, FailedQueryNote(athletes.message)));
        return doc;
    }
    // The delegations in the order of their athletes, then those that entered staff only.
    QStringList order;
    // Besides giving the names, this map is the record of which delegations are already in order.
    // The name on a delegation's first row is the one printed.
    QHash<QString, QString> names;
    QHash<QString, QList<Json>> athleteRows, staffRows;
    // Registers a delegation the first time it is met and returns its id as the key for the row
    // lists. Because athletes are walked before staff, athletes of D2 and D5 and staff of D5 and
    // D7 give the order D2, D5, D7.
    auto note = [&](const Json &row) {
        const QString id = field(row, "DelegationID");
        if (!names.contains(id)) {
            order.append(id);
            names.insert(id, field(row, "DelegationName"));
        }
        return id;
    };
    if (athletes.rows.is_array())
        for (const Json &row : athletes.rows)
            athleteRows[note(row)].append(row);
    if (staff.ok && staff.rows.is_array())
        for (const Json &row : staff.rows)
            staffRows[note(row)].append(row);
    // Nobody was entered at all, so there is no delegation page to carry the notes. One empty
    // athlete table is printed, followed by the staff failure if there was one, so that it isn't
    // lost.
    if (order.isEmpty()) {
        doc->AddTable(noteTable(captions, widths, EmptyResultNote()));
        if (!staff.ok)
            doc->AddTable(noteTable(staffCaptions, staffWidths, FailedQueryNote(staff.message)));
        return doc;
    }
    for (int i = 0; i < order.size(); ++i) {
        const QString &id = order.at(i);
        // The break goes before each delegation but the first, so each starts on its own page and
        // no blank page follows the last.
        if (i > 0)
            doc->AddPageBreak();
        doc->AddText(QStringLiteral("代表单位：") + names.value(id), 2, Align::Left, true);
        auto table = newTable(captions, widths);
        // value() returns an empty list for a delegation that entered staff only, where operator[]
        // would need a changeable map and insert an entry. Such a delegation gets the empty-result
        // note in its athlete table.
        for (const Json &row : athleteRows.value(id)) {
            QStringList cells{field(row, "GroupName1"),      field(row, "Name1"),
                              field(row, "AthleteGender"),   field(row, "Bone"),
                              field(row, "IDCardNo"),        field(row, "EnrollID"),
                              field(row, "eventName"),       TrimText(field(row, "partner")),
                              TrimText(field(row, "Remark"))};
            if (withResult)
                cells << resultLines(field(row, "Result"));
            table->rows.append(cellsRow(cells));
        }
        if (table->rows.isEmpty())
            table->note = EmptyResultNote();
        doc->AddTable(table);
        doc->AddText(QStringLiteral("队部工作人员"), 1, Align::Left, true);
        auto staffTable = newTable(staffCaptions, staffWidths);
        // The same failure note is repeated under each delegation, so a page read on its own
        // doesn't look as if the delegation had no staff.
        if (!staff.ok) {
            staffTable->note = FailedQueryNote(staff.message);
        } else {
            for (const Json &row : staffRows.value(id))
                staffTable->rows.append(
                    cellsRow({field(row, "Type"), field(row, "Name"), field(row, "Gender1"), field(row, "telephone")}));
            if (staffTable->rows.isEmpty())
                staffTable->note = EmptyResultNote();
        }
        doc->AddTable(staffTable);
    }
    return doc;
}

// ---- a sport's entries across its events ----

DocumentPtr CrossSheetPaper(const PaperReader &read, const PaperUser &user, const QString &orgID, int gameID,
                            const QString &sportID)
{
    const EntryPaper p =
        beginEntryPaper(read, user, orgID, gameID, sportID, QStringLiteral("报名汇总清单（比赛项目横排）"), true);
    if (!p.scope.known)
        return p.doc;
    const GameTitles &t = p.titles;
    const UnitScope &scope = p.scope;
    const DocumentPtr &doc = p.doc;
    QStringList captions{QStringLiteral("代表单位"), QStringLiteral("组别"), QStringLiteral("姓名"),
                         QStringLiteral("性别"), QStringLiteral("比赛号")};
    QStringList widths{QStringLiteral("110KC"), QStringLiteral("80C"), QStringLiteral("70C"), QStringLiteral("40C"),
                       QStringLiteral("50C")};
    // The index of the first event column, 5 with the captions above. It is taken from the list,
    // before events are added, so a new fixed column moves it along.
    const int fixed = int(captions.size());
    // This list gives the columns their order and includes events nobody has entered. The entries
    // come from the game's own tables, as this paper has no choice of set.
    const QueryOutcome events =
        read(QStringLiteral("EventName;FirstEventID"), SportEventNamesSql(orgID, gameID, sportID));
    const QueryOutcome entries =
        read(QString::fromLatin1(EntryFields), EntryEventsSql(EntrySet::Game, orgID, gameID, sportID, scope.unit,
                                                              t.schoolGame, EntryOrder::ByDelegation));
    QHash<QString, int> eventColumn;
    // Gives each event name one column, however many groups hold the event. The index is the
    // caption count before the append, so the first name gets 5 and the next 6; the insert has to
    // come before the captions grow.
    auto addEvent = [&](const QString &name) {
        if (!eventColumn.contains(name)) {
            eventColumn.insert(name, int(captions.size()));
            captions.append(name);
            widths.append(widthFor(name, 50));
        }
    };
    if (events.ok && events.rows.is_array())
        for (const Json &row : events.rows)
            addEvent(TrimText(field(row, "EventName")));
    // A failed event read is reported first; otherwise the entries decide. An event list that is
    // merely empty is no failure, because the entries can supply the columns.
    const QString failed = !events.ok ? FailedQueryNote(events.message) : readNote(entries);
    if (!failed.isEmpty()) {
        doc->AddTable(noteTable(captions.join(u';'), widths.join(u';'), failed));
        return doc;
    }
    // Adds events that occur among the entries but not in the list, after the listed ones. This
    // must be finished before the table is made and rows are padded, since both take their column
    // count from captions.
    for (const Json &row : entries.rows)
        addEvent(TrimText(field(row, "eventName")));
    auto table = newTable(captions.join(u';'), widths.join(u';'));
    // Maps an athlete to the index of their row, so all their events land on one line. Delegation,
    // group and number come from the athlete's first entry row.
    QHash<QString, int> athleteRow;
    // The total counts entries: the athletes of one relay entry are one.
    QHash<int, QSet<QString>> eventEntries;
    for (const Json &row : entries.rows) {
        const QString athlete = field(row, "AthleteID");
        if (!athleteRow.contains(athlete)) {
            athleteRow.insert(athlete, int(table->rows.size()));
            QStringList cells{field(row, "DelegationName"), field(row, "GroupName1"), field(row, "Name1"),
                              field(row, "AthleteGender"), field(row, "BibID")};
            // Fills the event columns with empty cells at once, so that a cell can later be set by
            // its column index without going out of range.
            while (cells.size() < captions.size())
                cells.append(QString());
            table->rows.append(cellsRow(cells));
        }
        const QString partner = TrimText(field(row, "partner"));
        // The name is trimmed just as it was for addEvent, so the lookup finds its column. A name
        // handled differently here would give 0, the delegation column.
        const int column = eventColumn.value(TrimText(field(row, "eventName")));
        const QString entry = TrimText(field(row, "EntryID"));
        // Four relay runners who share EntryID 7 add one item to the set and so count as one
        // entry. Without an entry id the athlete's id stands in, with "#" in front so that it
        // can't equal a real entry id.
        eventEntries[column].insert(entry.isEmpty() ? u'#' + athlete : entry);
        // This reference points into the row list, so no row may be added while it is in use.
        QString &cell = table->rows[athleteRow.value(athlete)].cells[column];
        const QString mark = partner.isEmpty() ? QStringLiteral("√") : partner;
        // Compares whole marks split at spaces, so "[A]" is not taken as present because "[A](T)"
        // is. Different marks are put side by side, as in "[A] [A](T)", and a repeated one is not
        // added again.
        if (!cell.split(u' ').contains(mark))
            cell = cell.isEmpty() ? mark : cell + u' ' + mark;
    }
    QStringList total{QStringLiteral("合计")};
    // The fixed columns after the label stay blank. An event without entries has no set in the
    // map, and value() then gives an empty one, printed as 0.
    for (int c = 1; c < captions.size(); ++c)
        total.append(c >= fixed ? QString::number(eventEntries.value(c).size()) : QString());
    table->rows.append(totalRow(total));
    doc->AddTable(table);
    return doc;
}

// ---- counts by sport and delegation ----

namespace {

struct CountUnit
{
    // The counts stand in the order of the layout's counted columns.
    QString name;
    QList<qint64> counts;
};

struct CountSection
{
    // The key matches rows to the section, while the caption and period are only printed.
    // unitOrder keeps the units in the order they first came, which the hash would lose; the two
    // change together in Add.
    QString key, caption, period;
    QStringList unitOrder;
    QHash<QString, CountUnit> units;

    void Add(const QString &unitKey, const QString &unitName, const QList<qint64> &counts)
    {
        // A new unit starts with zeros, sized by the first counts given, and later calls add
        // column by column. {2, 0, 2} and then {0, 3, 3} for one unit give {2, 3, 5}. All calls
        // for a section must pass lists of the same length, because the loop does not check the
        // stored one.
        if (!units.contains(unitKey)) {
            unitOrder.append(unitKey);
            units.insert(unitKey, CountUnit{unitName, QList<qint64>(counts.size(), 0)});
        }
        CountUnit &u = units[unitKey];
        for (int i = 0; i < counts.size(); ++i)
            u.counts[i] += counts.at(i);
    }
};

QList<qint64> sumOf(const QList<QList<qint64>> &lists, int columns)
{
    // Starts from zeros, so no lists at all still gives a full row: a sport that nobody entered
    // shows 0 in each column of the summary.
    QList<qint64> sum(columns, 0);
    for (const QList<qint64> &l : lists)
        for (int i = 0; i < columns && i < l.size(); ++i)
            sum[i] += l.at(i);
    return sum;
}

QStringList texts(const QList<qint64> &counts)
{
    QStringList out;
    for (qint64 n : counts)
        out.append(QString::number(n));
    return out;
}

struct CountLayout
{
    // The number of captions is also the length that each unit's counts must have.
    QStringList captions; // the counted columns
    QString unitCaption;  // the first column of a section's table
    bool withPeriod = false;
};

void addCountTables(ReportDocument &doc, const QList<CountSection> &sections, const CountLayout &layout, bool shortOnly)
{
    // Writes one table per section followed by a summary table, or the summary alone for the short
    // form. Both parts take their figures from the same unit counts.
    const int n = int(layout.captions.size());
    QStringList countWidths;
    for (const QString &caption : layout.captions)
        countWidths.append(widthFor(caption, 44));
    if (!shortOnly) {
        // A section without units is still printed, with the empty-result note in place of a total
        // row.
        for (const CountSection &s : sections) {
            doc.AddText(s.period.isEmpty() ? s.caption
                                           : s.caption + QStringLiteral("（报名期：") + s.period + QStringLiteral("）"),
                        2, Align::Left, true);
            auto table = newTable(layout.unitCaption + u';' + layout.captions.join(u';'),
                                  QStringLiteral("160C;") + countWidths.join(u';'));
            QList<QList<qint64>> all;
            for (const QString &key : s.unitOrder) {
                const CountUnit &u = s.units.value(key);
                table->rows.append(cellsRow(QStringList{u.name} + texts(u.counts)));
                all.append(u.counts);
            }
            if (table->rows.isEmpty())
                table->note = EmptyResultNote();
            else
                table->rows.append(totalRow(QStringList{QStringLiteral("合计")} + texts(sumOf(all, n))));
            doc.AddTable(table);
        }
        // The heading only serves to set the summary apart from the tables before it, so the short
        // form goes without it.
        doc.AddText(QStringLiteral("汇总"), 2, Align::Left, true);
    }
    QString captions = QStringLiteral("项目");
    QString widths = QStringLiteral("120C");
    // The period column is added in three places, here, in each section's row and as a blank in
    // the total row. All three must follow withPeriod, or the figures would shift by a column.
    if (layout.withPeriod) {
        captions += QStringLiteral(";报名期");
        widths += QStringLiteral(";170C");
    }
    captions += QStringLiteral(";参赛单位;") + layout.captions.join(u';');
    widths += QStringLiteral(";70C;") + countWidths.join(u';');
    auto table = newTable(captions, widths);
    QList<QList<qint64>> all;
    // Collects unit keys over all sections. Two sports with 3 and 2 delegations, one of them in
    // both, show 3 and 2 in their rows but 4 in the total.
    QSet<QString> units;
    for (const CountSection &s : sections) {
        QList<QList<qint64>> rows;
        for (const QString &key : s.unitOrder) {
            rows.append(s.units.value(key).counts);
            units.insert(key);
        }
        const QList<qint64> sum = sumOf(rows, n);
        // The grand total is later summed from these section sums, not from the units again.
        all.append(sum);
        QStringList cells{s.caption};
        if (layout.withPeriod)
            cells.append(s.period);
        cells.append(QString::number(s.unitOrder.size()));
        table->rows.append(cellsRow(cells + texts(sum)));
    }
    if (table->rows.isEmpty()) {
        table->note = EmptyResultNote();
    } else {
        QStringList cells{QStringLiteral("合计")};
        if (layout.withPeriod)
            cells.append(QString());
        cells.append(QString::number(units.size())); // a delegation in several sports counts once
        table->rows.append(totalRow(cells + texts(sumOf(all, n))));
    }
    doc.AddTable(table);
}

QString periodText(const Json &sport)
{
    const QString start = TrimText(field(sport, "EntryStartDate"));
    const QString end = TrimText(field(sport, "EntryEndDate"));
    // The "~" stays when only one end is known, so a missing start gives "~" and the end date.
    // With neither the text is empty, and the section heading then leaves out the brackets.
    return start.isEmpty() && end.isEmpty() ? QString() : start + u'~' + end;
}

// The game's sports as empty sections, in show order; the reason when they cannot be read.
QString readSportSections(const PaperReader &read, const QString &orgID, int gameID, bool endedOnly,
                          QList<CountSection> &sections)
{
    const QueryOutcome r = read(QStringLiteral("SportID;SportName;showorder;EntryStartDate;EntryEndDate"),
                                GameSportsSql(orgID, gameID, endedOnly));
    // The return value is the failure note and the sections come back through the parameter. A
    // game without matching sports is not a failure: the note is empty and so is the list.
    if (!r.ok)
        return FailedQueryNote(r.message);
    // Sections are made even for sports without any counts, so that they appear on the paper. A
    // sport without a name is shown by its id.
    if (r.rows.is_array())
        for (const Json &row : r.rows) {
            CountSection s;
            s.key = field(row, "SportID");
            s.caption = TrimText(field(row, "SportName"));
            if (s.caption.isEmpty())
                s.caption = s.key;
            s.period = periodText(row);
            sections.append(s);
        }
    return QString();
}

int sectionOf(const QList<CountSection> &sections, const QString &key)
{
    // Returns the index of the first section with this key, or -1. Callers must test for -1 before
    // indexing.
    for (int i = 0; i < sections.size(); ++i)
        if (sections.at(i).key == key)
            return i;
    return -1;
}

QString unitName(const Json &row)
{
    // Falls back to the delegation's id when the joined delegation row gave no name.
    const QString name = TrimText(field(row, "DelegationName"));
    return name.isEmpty() ? field(row, "DelegationID") : name;
}

} // namespace

DocumentPtr EntryTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool endedOnly, bool shortOnly)
{
    const GameTitles t = readTitles(read, orgID, gameID, QString());
    QString title = t.game + (endedOnly ? QStringLiteral("赛事截止项目统计表") : QStringLiteral("赛事报名统计表"));
    if (shortOnly)
        title += QStringLiteral("（简表）");
    auto doc = newPaper(title, QString(), false);
    // The four counted captions must keep the order in which the counts are passed to Add below:
    // male, female, all athletes, entries.
    const CountLayout layout{
        {QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("运动员合计"), QStringLiteral("报名人次")},
        QStringLiteral("代表单位"),
        true};
    QList<CountSection> sections;
    QString failed = readSportSections(read, orgID, gameID, endedOnly, sections);
    if (failed.isEmpty()) {
        const QueryOutcome r =
            read(QStringLiteral("SportID;DelegationID;DelegationName;ShowOrder;MaleCount;FemaleCount;"
                                "AthleteCount;EntryCount"),
                 EntryCountsSql(orgID, gameID));
        if (!r.ok)
            failed = FailedQueryNote(r.message);
        else if (r.rows.is_array())
            for (const Json &row : r.rows) {
                // EntryCountsSql counts every sport of the game. Rows whose sport has no section
                // are skipped here, and that is how endedOnly takes effect on the figures.
                const int s = sectionOf(sections, field(row, "SportID"));
                if (s >= 0)
                    sections[s].Add(field(row, "DelegationID"), unitName(row),
                                    {number(row, "MaleCount"), number(row, "FemaleCount"), number(row, "AthleteCount"),
                                     number(row, "EntryCount")});
            }
    }
    // One exit for both reads: failed holds the reason from the sports or from the counts, and no
    // partly filled table is printed.
    if (!failed.isEmpty()) {
        doc->AddTable(noteTable(QStringLiteral("项目;报名期;参赛单位;") + layout.captions.join(u';'),
                                QStringLiteral("120C;170C;60C;60C;60C;60C;60C"), failed));
        return doc;
    }
    addCountTables(*doc, sections, layout, shortOnly);
    return doc;
}

namespace {

// The columns of the staff counts by staff type.
int staffColumn(qint64 type)
{
    // The results index the captions in StaffTotalPaper, where 0 is "团长" and 8 is "其他人员"; index 9
    // holds the sum and is never returned. The leader types 1, 5 and 6 share a column, as do the
    // coach types 2, 7, 8 and 10. A type not listed, such as 14 or 15, counts as 8.
    switch (type) {
    case 11:
        return 0;
    case 12:
        return 1;
    case 13:
        return 2;
    case 1:
    case 5:
    case 6:
        return 3;
    case 2:
    case 7:
    case 8:
    case 10:
        return 4;
    case 3:
        return 5;
    case 4:
        return 6;
    case 9:
        return 7;
    default:
        return 8;
    }
}

// The judges' posts in column order; the last two columns are the recommended judges and the sum.
const int JudgePosts[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29};

} // namespace

DocumentPtr StaffTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool endedOnly, bool shortOnly)
{
    const GameTitles t = readTitles(read, orgID, gameID, QString());
    QString title = t.game + QStringLiteral("工作人员报名统计表");
    if (shortOnly)
        title += QStringLiteral("（简表）");
    auto doc = newPaper(title, QString(), true);
    // The first nine captions follow staffColumn and the last must stay the sum, because the code
    // below writes it through counts.last().
    const CountLayout layout{{QStringLiteral("团长"), QStringLiteral("副团长"), QStringLiteral("团部官员"),
                              QStringLiteral("领队"), QStringLiteral("教练"), QStringLiteral("医生"),
                              QStringLiteral("联系人"), QStringLiteral("工作人员"), QStringLiteral("其他人员"),
                              QStringLiteral("合计")},
                             QStringLiteral("代表单位"),
                             false};
    QList<CountSection> sections;
    QString failed = readSportSections(read, orgID, gameID, endedOnly, sections);
    if (failed.isEmpty()) {
        // The delegation staff, entered under the pseudo-sport, have no entry period.
        if (!endedOnly) {
            // This section has to be in the list before the counts are read, or sectionOf would
            // find no place for the rows under "XXXX" and they would be dropped.
            CountSection delegation;
            delegation.key = QStringLiteral("XXXX");
            delegation.caption = QStringLiteral("团部人员");
            sections.prepend(delegation);
        }
        const QueryOutcome r =
            read(QStringLiteral("SportID;DelegationID;DelegationName;ShowOrder;StaffType;StaffCounts"),
                 StaffCountsSql(orgID, gameID));
        if (!r.ok)
            failed = FailedQueryNote(r.message);
        else if (r.rows.is_array())
            for (const Json &row : r.rows) {
                const int s = sectionOf(sections, field(row, "SportID"));
                if (s < 0)
                    continue;
                // Each row covers one staff type, so its number goes into that type's column and
                // into the sum, and Add gathers the rows of a delegation. Two of type 1 and one of
                // type 5 end as 3 in the leader column and 3 in the sum.
                QList<qint64> counts(layout.captions.size(), 0);
                const qint64 n = number(row, "StaffCounts");
                counts[staffColumn(number(row, "StaffType"))] = n;
                counts.last() = n;
                sections[s].Add(field(row, "DelegationID"), unitName(row), counts);
            }
        // Drops the delegation section when it has no staff; real sports stay even when empty.
        // Walking backwards keeps the remaining indexes valid after a removal.
        for (qsizetype i = sections.size() - 1; i >= 0; --i)
            if (sections.at(i).key == QStringLiteral("XXXX") && sections.at(i).unitOrder.isEmpty())
                sections.removeAt(i);
    }
    if (!failed.isEmpty()) {
        doc->AddTable(noteTable(QStringLiteral("项目;参赛单位;") + layout.captions.join(u';'),
                                QStringLiteral("120C;60C;60C;60C;60C;60C;60C;60C;60C;60C;60C;60C"), failed));
        return doc;
    }
    addCountTables(*doc, sections, layout, shortOnly);
    return doc;
}

DocumentPtr JudgeTotalPaper(const PaperReader &read, const QString &orgID, int gameID, bool shortOnly)
{
    const GameTitles t = readTitles(read, orgID, gameID, QString());
    QString title = t.game + QStringLiteral("裁判指派统计表");
    if (shortOnly)
        title += QStringLiteral("（简表）");
    auto doc = newPaper(title, QString(), true);
    // withPeriod stays false, since these sections come from the judges' own sport and not from
    // the game's sport list. The first eleven captions must follow JudgePosts one for one.
    CountLayout layout;
    layout.captions = {QStringLiteral("仲裁"),     QStringLiteral("技术代表"), QStringLiteral("裁判长"),
                       QStringLiteral("副裁判长"), QStringLiteral("编排长"),   QStringLiteral("裁判员"),
                       QStringLiteral("检录长"),   QStringLiteral("编排员"),   QStringLiteral("检录员"),
                       QStringLiteral("录像审议"), QStringLiteral("比赛监督"), QStringLiteral("推荐未指派"),
                       QStringLiteral("合计")};
    layout.unitCaption = QStringLiteral("单位");
    const QueryOutcome r =
        read(QStringLiteral("Sport;Unit;StaffType;StaffType1;JudgeCounts"), JudgeCountsSql(orgID, gameID));
    if (!r.ok) {
        doc->AddTable(noteTable(QStringLiteral("项目;参赛单位;") + layout.captions.join(u';'),
                                QStringLiteral("100C;60C;50C;60C;50C;60C;50C;50C;50C;50C;50C;60C;60C;70C;50C"),
                                FailedQueryNote(r.message)));
        return doc;
    }
    QList<CountSection> sections;
    // There is no prior sport list here: a section is made when its sport first appears, so sports
    // without judges don't show. The key is trimmed, and judges with a blank sport share the
    // section "未填项目".
    if (r.rows.is_array())
        for (const Json &row : r.rows) {
            const QString sport = TrimText(field(row, "Sport"));
            int s = sectionOf(sections, sport);
            if (s < 0) {
                CountSection section;
                section.key = sport;
                section.caption = sport.isEmpty() ? QStringLiteral("未填项目") : sport;
                sections.append(section);
                s = int(sections.size()) - 1;
            }
            QList<qint64> counts(layout.captions.size(), 0);
            const qint64 type = number(row, "StaffType");
            const qint64 n = number(row, "JudgeCounts");
            // Starts at 11, the column after the eleven posts, and stays there for a type not in
            // the list. The gap at 27 makes the index differ from type minus 18: type 26 gives 8,
            // but type 28 gives 9.
            int column = int(std::size(JudgePosts)); // recommended, not assigned
            for (int i = 0; i < int(std::size(JudgePosts)); ++i)
                if (JudgePosts[i] == type)
                    column = i;
            counts[column] = n;
            counts.last() = n;
            const QString unit = TrimText(field(row, "Unit"));
            // The unit's text is both key and printed name, as the query returns no separate id.
            // Rows that differ only in StaffType1 add up here.
            sections[s].Add(unit, unit, counts);
        }
    addCountTables(*doc, sections, layout, shortOnly);
    return doc;
}

// ---- the gun purchase plan ----

DocumentPtr GunPaper(const PaperReader &read, const QString &orgID, const QString &unit, const QString &year)
{
    const QString y = TrimText(year);
    const QString u = TrimText(unit);
    // The sub-title names the unit only when one was asked for; otherwise each unit gets its own
    // heading below.
    auto doc = newPaper(y + QStringLiteral("年度枪支订购明细表"),
                        u.isEmpty() ? QString() : QStringLiteral("单位：") + u, true);
    const QString captions = QStringLiteral("品牌;进口/国产;货号;品名;型号规格;单位;数量;单价;金额;备注");
    const QString widths = QStringLiteral("80GC;84C;80C;110C;110C;40C;60TC;70C;90TC;100C");
    const QueryOutcome r =
        read(QStringLiteral("UnitName;PlanType;Brand;Madein;Producer;GunType;Model;GunUnit;Counts;Price;Total;Remark"),
             GunPlanSql(orgID, u, y));
    if (!r.ok) {
        doc->AddTable(noteTable(captions, widths, FailedQueryNote(r.message)));
        return doc;
    }
    // A successful read without rows prints a sentence naming the year instead of an empty table
    // with a note.
    if (!r.rows.is_array() || r.rows.empty()) {
        doc->AddText(y + QStringLiteral("年度没有枪弹器材订购计划。"), 2, Align::Center);
        return doc;
    }
    QStringList units;
    QHash<QString, QList<Json>> byUnit;
    for (const Json &row : r.rows) {
        const QString name = field(row, "UnitName");
        // Tested before the append on byUnit, which would create the key. units keeps the order of
        // first appearance, since the hash has none.
        if (!byUnit.contains(name))
            units.append(name);
        byUnit[name].append(row);
    }
    // Adds a transport fee of 10 percent: a total of 1000 gives a fee of 100 and 1100 in all. The
    // lead text lets the same wording serve a single unit and all units.
    auto closingLine = [](double total, const QString &lead) {
        return lead + QStringLiteral("金额合计 ") + NumberText(total) + QStringLiteral(" 元，运输管理费 ") +
               NumberText(total * 0.10) + QStringLiteral(" 元，总金额 ") + NumberText(total * 1.10) +
               QStringLiteral(" 元");
    };
    double grand = 0;
    for (const QString &name : units) {
        if (u.isEmpty())
            doc->AddText(QStringLiteral("单位：") + name, 2, Align::Left, true);
        double total = 0;
        // Prints two tables per unit, guns first and then ammunition, and prints each even when it
        // has no rows. total runs over both.
        for (int type = 0; type < 2; ++type) {
            doc->AddText(type == 0 ? QStringLiteral("枪支") : QStringLiteral("子弹"), 1, Align::Left, true);
            auto table = newTable(captions, widths);
            for (const Json &row : byUnit.value(name)) {
                // Compares two yes-or-no answers, so the first pass takes plan type 0 and the
                // second takes any other value. Each row thus lands in exactly one of the two
                // tables.
                if ((number(row, "PlanType") == 0) != (type == 0))
                    continue;
                table->rows.append(
                    cellsRow({field(row, "Brand"), field(row, "Madein"), field(row, "Producer"), field(row, "GunType"),
                              field(row, "Model"), field(row, "GunUnit"), field(row, "Counts"), field(row, "Price"),
                              field(row, "Total"), field(row, "Remark")}));
                total += TrimText(field(row, "Total")).toDouble();
            }
            if (table->rows.isEmpty())
                table->note = EmptyResultNote();
            // Comes after the row loop so that the table is complete when its total row is added.
            AddTotalRow(*table);
            doc->AddTable(table);
        }
        doc->AddText(closingLine(total, QString()), 1, Align::Left);
        grand += total;
    }
    // With one unit this line would only repeat the one above it, so it is printed from two units
    // up.
    if (units.size() > 1)
        doc->AddText(closingLine(grand, QStringLiteral("全部单位")), 1, Align::Left, true);
    return doc;
}

// ---- the coach plan templates ----

namespace {

struct PlanKind
{
    // kind is the number the caller asks for. firstColumn holds the preprinted label of each row,
    // and lines the least height of a row, which leaves room for writing by hand.
    int kind;
    const char *title;
    const char *captions;
    const char *widths;
    QStringList firstColumn;
    int lines;
};

QList<PlanKind> planKinds()
{
    // The labels "1月" to "12月" give the yearly plan its twelve rows.
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months.append(QString::number(m) + QStringLiteral("月"));
    // Kinds 5, 6 and 7 share these labels, captions and widths and differ only in number and
    // title.
    const QStringList summary{QStringLiteral("训练任务完成情况"), QStringLiteral("主要成绩"),
                              QStringLiteral("存在的问题"), QStringLiteral("改进措施")};
    const char *summaryCaptions = "总结项目;总结内容";
    const char *summaryWidths = "130C;520L";
    // Kind 4 is not in the list, so a request for it gets the paper saying there is no such
    // template.
    return {
        {1, "年度训练计划", "月份;训练阶段;主要任务;训练内容与负荷;备注", "60C;100C;150C;250C;90C", months, 3},
        {2,
         "周训练计划",
         "星期;训练内容;训练时间;负荷安排;备注",
         "70C;260C;100C;120C;100C",
         {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
          QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")},
         3},
        {3,
         "课时训练计划",
         "课的部分;训练内容;组数×次数;时间;要求",
         "80C;260C;100C;70C;140C",
         {QStringLiteral("准备部分"), QStringLiteral("基本部分"), QStringLiteral("结束部分")},
         3},
        {5, "年度训练总结", summaryCaptions, summaryWidths, summary, 6},
        {6, "阶段训练总结", summaryCaptions, summaryWidths, summary, 6},
        {7, "周训练小结", summaryCaptions, summaryWidths, summary, 6},
    };
}

} // namespace

DocumentPtr CoachPlanPaper(const PaperReader &read, const QString &orgID, const QString &staffID, const QString &date,
                           int kind)
{
    std::optional<PlanKind> plan;
    for (const PlanKind &k : planKinds())
        if (k.kind == kind)
            plan = k;
    // An unknown kind ends here, before any query is run. Past this point plan holds a value and
    // can be dereferenced.
    if (!plan) {
        auto doc = newPaper(QStringLiteral("训练计划模版"), QString(), false);
        doc->AddText(QStringLiteral("没有此类训练计划模版（类别 ") + QString::number(kind) + QStringLiteral("）。"), 2,
                     Align::Center);
        return doc;
    }
    auto doc = newPaper(QString::fromUtf8(plan->title), QString(), false);
    const QString id = TrimText(staffID);
    // Stays null when the id is blank or the read gives no row. A line with the reason is then
    // added, but the head table and the form are still printed.
    Json coach;
    if (id.isEmpty()) {
        doc->AddText(QStringLiteral("没有找到编号为 ") + id + QStringLiteral(" 的人员资料。"), 1, Align::Center);
    } else {
        const QueryOutcome r = read(QStringLiteral("Name;Sport;Unit;SchoolName"), CoachHeadSql(orgID, id));
        if (!r.ok)
            doc->AddText(FailedQueryNote(r.message), 1, Align::Center);
        else if (!r.rows.is_array() || r.rows.empty())
            doc->AddText(QStringLiteral("没有找到编号为 ") + id + QStringLiteral(" 的人员资料。"), 1, Align::Center);
        else
            coach = r.rows.at(0);
    }
    const QString day = TrimText(date);
    // The yearly kinds 1 and 5 show only the first four characters of the date, followed by "年". A
    // shorter text, and the date of any other kind, is shown as given.
    const QString shownDate = (kind == 1 || kind == 5) && day.size() >= 4 ? day.left(4) + QStringLiteral("年") : day;
    auto head = newTable(QStringLiteral("教练员;项目;单位;所属体校;日期"), QStringLiteral("90C;100C;160C;160C;140C"));
    head->rows.append(cellsRow(
        {field(coach, "Name"), field(coach, "Sport"), field(coach, "Unit"), field(coach, "SchoolName"), shownDate}));
    doc->AddTable(head);
    auto form = newTable(QString::fromUtf8(plan->captions), QString::fromUtf8(plan->widths));
    // One row per label, padded with empty cells to the form's column count, so that the table has
    // a box to fill in under each caption. minLines is 3 for the plans and 6 for the summaries.
    for (const QString &first : plan->firstColumn) {
        TableRow row = cellsRow({first});
        while (row.cells.size() < form->columns.size())
            row.cells.append(QString());
        row.minLines = plan->lines;
        form->rows.append(row);
    }
    doc->AddTable(form);
    return doc;
}

} // namespace Paginex
