#pragma once
// The one table model of the program: rows of JSON objects shown through a column spec.
//
// A column spec is three ";"-separated texts: field keys, column titles and widths. A width
// is a decimal number followed by letters: N (not sent back), E (editable), P (drop-down),
// J (picture), B, F, I (accepted, no effect) and one alignment letter L, C or R, which may
// be followed by digits without effect. Example: "40;40C;100N;60E".

#include "Json.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <vector>

struct JsonColumn
{
    QString key;
    QString title;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool notCollected = false; // N
    bool editable = false;     // E, or P on a grid that is not read-only
    bool dropDown = false;     // P
    bool image = false;        // J
    QStringList choices;       // drop-down choices
};

// Pieces of a ";"- or "|"-separated text. Empty pieces keep their place, so an empty cell
// or spec stays in its column; one separator at the very end adds no piece.
QStringList SplitGridText(const QString &text, QChar separator);

// Parses one width specification into the column's width, alignment and letter flags.
// False (with a message) when the width or the digits after the alignment are not a number.
bool ParseWidthSpec(const QString &spec, JsonColumn &column, QString *error = nullptr);

// The columns of the three texts. pickLists: ";"-separated lists of "|"-separated choices,
// handed to the drop-down columns in order. False (with a message) on a bad width.
bool ParseColumnSpec(const QString &keys, const QString &titles, const QString &widths, bool readOnly,
                     QVector<JsonColumn> &columns, QString *error = nullptr, const QString &pickLists = QString());

class QTableView;
class JsonTableModel;

// Sets the view's column widths from the model's column spec.
void ApplyColumnWidths(QTableView *view, const JsonTableModel &model);

class JsonTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit JsonTableModel(QObject *parent = nullptr);

    // Columns from the three texts; on a bad width the model is left without columns.
    bool SetColumnSpec(const QString &keys, const QString &titles, const QString &widths, bool readOnly = false,
                       QString *error = nullptr, const QString &pickLists = QString());
    void SetColumns(const QVector<JsonColumn> &columns);
    const QVector<JsonColumn> &Columns() const { return columns; }
    // First column whose title matches ignoring case; -1 when none.
    int FindColumnByTitle(const QString &title) const;

    // Rows from a JSON array of objects (anything else gives no rows); all rows unmodified.
    void SetRows(const Json &rows);
    void Clear(); // columns and rows
    int RowCount() const { return int(cells.size()); }
    // The row object as loaded.
    const Json &RowObject(int row) const;

    QString CellText(int row, int column) const;
    // Writes a cell; a changed text marks the row modified when asked. False out of range.
    bool SetCellText(int row, int column, const QString &text, bool markModified = true);

    bool IsRowModified(int row) const;
    void SetRowModified(int row, bool modified);
    QVector<int> ModifiedRows() const;
    void ClearModified();

    // One object per given row: key -> cell text for every column not marked N, in column
    // order. Columns sharing a key give that key twice, as the receiving service expects.
    Json RowsAsJson(const QVector<int> &rows) const;

    // The text of a row object's key: the key as given, then in upper case; "" when absent.
    static QString RowKeyText(const Json &row, const QString &key);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The user changed a cell through a view (not emitted for SetCellText).
    void CellEdited(int row, int column);

private:
    QVector<JsonColumn> columns;
    std::vector<Json> rowObjects;
    std::vector<QStringList> cells;
    std::vector<bool> modified;
};
