/*
 * Turns the three column texts into columns and serves JSON rows through them as a flat Qt table.
 * Cell texts are read from the row objects when rows or columns are set; views, edits and
 * RowsAsJson then work on those texts, while the objects stay as loaded. Objects, texts and
 * modified marks are parallel lists with one entry per row, so they must change length together,
 * inside a model reset. A view's edit goes through setData to SetCellText, which marks the row;
 * ModifiedRows gives the row numbers that RowsAsJson can take.
 */
#include "JsonTableModel.h"

#include "TextUtil.h"

#include <QTableView>

QStringList SplitGridText(const QString &text, QChar separator)
{
    QStringList pieces = text.split(separator);
    if (pieces.size() > 0 && pieces.last().isEmpty())
        pieces.removeLast(); // "a;b;" is two pieces, "" none
    return pieces;
}

namespace {

// A letter that is absent gives -1, so the larger value is the rightmost hit in either case, or -1
// when there is none.
qsizetype LastOfEitherCase(const QString &text, QChar letter)
{
    return std::max(text.lastIndexOf(letter.toUpper()), text.lastIndexOf(letter.toLower()));
}

// Returns false so that a parser can report and leave in one statement. The message quotes the
// whole spec as given, not the part left after letters were cut out.
bool Fail(QString *error, const QString &spec)
{
    if (error)
        *error = QStringLiteral("列宽定义无效：\"%1\"").arg(spec);
    return false;
}

} // namespace

// Cuts the flag letters out first, then the alignment and what follows it, so that only the number
// remains. "60EC" loses E and becomes "60C"; C centres the column and leaves "60". The flags are
// only ever set here, not reset, so the column should come in fresh.
bool ParseWidthSpec(const QString &spec, JsonColumn &column, QString *error)
{
    QString text = TrimText(spec);
    column.width = 0;
    column.alignment = Qt::AlignLeft;
    if (text.isEmpty())
        return true; // a column without a width spec
    // Runs parallel to the letters below, place by place; null marks B, F and I, which are removed
    // without effect. A new letter needs an entry in both.
    bool *flags[] = {nullptr,          nullptr,       nullptr,         &column.notCollected,
                     &column.editable, &column.image, &column.dropDown};
    const QString letters = QStringLiteral("BFINEJP");
    for (int i = 0; i < letters.size(); ++i) {
        // A letter in the first place is no flag; the width text then fails below.
        const qsizetype pos = LastOfEitherCase(text, letters.at(i));
        // Only the last occurrence of a letter is removed. In "40EE" one E stays behind and the
        // width is then refused as not a number.
        if (pos >= 1) {
            if (flags[i])
                *flags[i] = true;
            text.remove(pos, 1);
        }
    }
    qsizetype alignPos = -1;
    for (QChar c : {u'L', u'C', u'R'})
        alignPos = std::max(alignPos, LastOfEitherCase(text, c));
    // The rightmost alignment letter counts. In "40C12" the 12 is checked to be a number and
    // dropped, leaving a width of 40; flag letters behind the digits do no harm, as they are
    // already gone.
    if (alignPos >= 1) {
        const QChar a = text.at(alignPos).toUpper();
        column.alignment = a == u'C' ? Qt::AlignHCenter : (a == u'R' ? Qt::AlignRight : Qt::AlignLeft);
        const QString after = text.mid(alignPos + 1).left(20);
        int ignored = 0;
        if (!after.isEmpty() && !TryParseInt(after, ignored))
            return Fail(error, spec);
        text = text.left(alignPos);
    }
    if (!TryParseInt(TrimText(text), column.width))
        return Fail(error, spec);
    return true;
}

bool ParseColumnSpec(const QString &keys, const QString &titles, const QString &widths, bool readOnly,
                     QVector<JsonColumn> &columns, QString *error, const QString &pickLists)
{
    columns.clear();
    const QStringList keyList = SplitGridText(keys, u';');
    const QStringList titleList = SplitGridText(titles, u';');
    const QStringList widthList = SplitGridText(widths, u';');
    const QStringList pickList = SplitGridText(pickLists, u';');
    int nextPick = 0;
    // Built aside and handed over only at the end, so that a bad width leaves the caller with no
    // columns instead of the first few.
    QVector<JsonColumn> parsed;
    for (int i = 0; i < keyList.size(); ++i) {
        // An empty key makes no column; its title and width are passed over with it, so that
        // every later column keeps what is written at its own place.
        if (keyList.at(i).isEmpty())
            continue;
        JsonColumn column;
        column.key = keyList.at(i);
        // Titles and widths may run short: the column then has an empty title, or a width of 0 and
        // left alignment.
        column.title = i < titleList.size() ? titleList.at(i) : QString();
        if (i < widthList.size() && !ParseWidthSpec(widthList.at(i), column, error))
            return false;
        // A picture wins over the other letters: with "40JP" the column is neither a drop-down nor
        // editable, and it uses up no pick list.
        if (column.image) {
            column.dropDown = false;
            column.editable = false;
        } else if (column.dropDown) {
            // P makes a column editable without an E, unless the grid is read-only.
            column.editable = !readOnly;
            // Lists are counted by drop-down, not by column. With widths "40;40P;40P" and lists
            // "x|y;z", the second column gets x and y, the third z. Empty choices are dropped.
            if (nextPick < pickList.size())
                column.choices = pickList.at(nextPick++).split(u'|', Qt::SkipEmptyParts);
        } else {
            column.editable = column.editable && !readOnly;
        }
        parsed.append(column);
    }
    columns = parsed;
    return true;
}

JsonTableModel::JsonTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

bool JsonTableModel::SetColumnSpec(const QString &keys, const QString &titles, const QString &widths, bool readOnly,
                                   QString *error, const QString &pickLists)
{
    QVector<JsonColumn> parsed;
    const bool ok = ParseColumnSpec(keys, titles, widths, readOnly, parsed, error, pickLists);
    // Done on failure too: parsed is empty then, and the model must not keep the columns of an
    // earlier spec.
    SetColumns(parsed);
    return ok;
}

void JsonTableModel::SetColumns(const QVector<JsonColumn> &newColumns)
{
    beginResetModel();
    columns = newColumns;
    // Each row's texts are read again from its loaded object, because the old ones fit the old
    // columns. Texts written by SetCellText are replaced by the loaded values; the modified marks
    // are not touched.
    for (size_t r = 0; r < cells.size(); ++r) {
        QStringList &row = cells[r];
        row.clear();
        for (const JsonColumn &column : columns)
            row.append(RowKeyText(rowObjects[r], column.key));
    }
    endResetModel();
}

int JsonTableModel::FindColumnByTitle(const QString &title) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).title.compare(title, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString JsonTableModel::RowKeyText(const Json &row, const QString &key)
{
    if (!row.is_object())
        return QString();
    // Only two spellings are tried: "name" finds "name" or else "NAME", but not "Name".
    auto it = row.find(ToUtf8(key));
    if (it == row.end())
        it = row.find(ToUtf8(AsciiUpper(key)));
    return it == row.end() ? QString() : JsonText(*it);
}

void JsonTableModel::SetRows(const Json &rows)
{
    beginResetModel();
    rowObjects.clear();
    cells.clear();
    if (rows.is_array()) {
        rowObjects.reserve(rows.size());
        cells.reserve(rows.size());
        for (const Json &row : rows) {
            // An element that is not an object is kept as well and shows empty cells, so row
            // numbers match places in the array.
            rowObjects.push_back(row);
            QStringList texts;
            for (const JsonColumn &column : columns)
                texts.append(RowKeyText(row, column.key));
            cells.push_back(texts);
        }
    }
    modified.assign(cells.size(), false);
    endResetModel();
}

void JsonTableModel::Clear()
{
    beginResetModel();
    columns.clear();
    rowObjects.clear();
    cells.clear();
    modified.clear();
    endResetModel();
}

const Json &JsonTableModel::RowObject(int row) const
{
    // Gives an out-of-range row a null value to refer to. A reference to a real row holds only
    // until the rows are set again or cleared.
    static const Json none;
    return row >= 0 && row < RowCount() ? rowObjects[size_t(row)] : none;
}

QString JsonTableModel::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns.size())
        return QString();
    return cells[size_t(row)].at(column);
}

bool JsonTableModel::SetCellText(int row, int column, const QString &text, bool markModified)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns.size())
        return false;
    QString &cell = cells[size_t(row)][column];
    if (cell != text) {
        cell = text;
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
    }
    // Marks the row even if the text was the same, which is why setData compares before it calls.
    if (markModified)
        modified[size_t(row)] = true;
    return true;
}

bool JsonTableModel::IsRowModified(int row) const
{
    return row >= 0 && row < RowCount() && modified[size_t(row)];
}

void JsonTableModel::SetRowModified(int row, bool value)
{
    if (row >= 0 && row < RowCount())
        modified[size_t(row)] = value;
}

QVector<int> JsonTableModel::ModifiedRows() const
{
    QVector<int> rows;
    for (int i = 0; i < RowCount(); ++i) {
        if (modified[size_t(i)])
            rows.append(i);
    }
    return rows;
}

void JsonTableModel::ClearModified()
{
    modified.assign(cells.size(), false);
}

Json JsonTableModel::RowsAsJson(const QVector<int> &rows) const
{
    Json out = Json::array();
    for (int r : rows) {
        // Rows out of range are skipped, so the result can be shorter than the list asked for.
        if (r < 0 || r >= RowCount())
            continue;
        Json object = Json::object();
        // Appended to the pair list directly: a key shared by two columns is sent twice.
        auto &pairs = static_cast<Json::object_t::Container &>(object.get_ref<Json::object_t &>());
        for (int c = 0; c < columns.size(); ++c) {
            // Sends the cell text, edits included, and not the value of the loaded object.
            if (!columns.at(c).notCollected)
                pairs.emplace_back(ToUtf8(columns.at(c).key), JsonStr(cells[size_t(r)].at(c)));
        }
        out.push_back(std::move(object));
    }
    return out;
}

int JsonTableModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks this for cells as parents too; a flat table must answer 0 there, or tree-aware code
    // would see children.
    return parent.isValid() ? 0 : RowCount();
}

int JsonTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant JsonTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cells[size_t(index.row())].at(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columns.at(index.column()).alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant JsonTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers are left to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const JsonColumn &column = columns.at(section);
    // The star exists only in the header. FindColumnByTitle compares the plain title, so callers
    // search without it.
    if (role == Qt::DisplayRole)
        return column.editable ? column.title + u'*' : column.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags JsonTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columns.size() && columns.at(index.column()).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool JsonTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Asks flags() so that a write obeys the same rule as the one that lets a view open an editor.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    if (CellText(index.row(), index.column()) == text)
        return true; // nothing changed: the row stays unmodified
    SetCellText(index.row(), index.column(), text, true);
    // Emitted after the text is stored and the row marked, so a slot reading the model sees the
    // new state.
    emit CellEdited(index.row(), index.column());
    return true;
}

void ApplyColumnWidths(QTableView *view, const JsonTableModel &model)
{
    if (!view)
        return;
    // The view must already show this model, as widths are set on existing columns. A negative
    // number in a spec parses, but a section size cannot be below 0.
    for (int i = 0; i < model.Columns().size(); ++i)
        view->setColumnWidth(i, std::max(0, model.Columns().at(i).width));
}
