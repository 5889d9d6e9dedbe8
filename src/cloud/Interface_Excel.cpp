// Rows of a workbook, found by their title row and mapped to field names.
#include "Interface_Function.h"

#include "TextUtil.h"
#include "Workbook.h"

#include <vector>

namespace {

// One entry of the title and field specifications.
struct ColumnEntry
{
    QString title; // as written in the title specification
    QStringList synonyms;
    QString field;
    QString fieldLower;
    bool exact = false;
    bool required = false;
    int column = 0; // 0: not found

    bool Matches(const QString &cellText) const
    {
        for (const QString &synonym : synonyms) {
            if (exact ? synonym.toLower() == cellText.toLower() : cellText.contains(synonym))
                return true;
        }
        return false;
    }
};

constexpr int TitleSearchRows = 10;
constexpr int TitleSearchColumns = 10;
constexpr int TitleScanColumns = 49;
constexpr int MaxBlankTitles = 4;
constexpr int LastDataRow = 9999999;

const QString FileOpenError = QStringLiteral(",打开Excel文件出错!");

int FindTitleRow(const Workbook &book, const std::vector<ColumnEntry> &entries)
{
    for (int r = 1; r <= TitleSearchRows; ++r)
        for (int c = 1; c <= TitleSearchColumns; ++c) {
            const QString text = book.Cells(r, c);
            for (const ColumnEntry &entry : entries)
                if (entry.Matches(text))
                    return r;
        }
    return 0;
}

// Gives each entry the column whose title it matches; returns the lap start column.
int MapColumns(const Workbook &book, int titleRow, std::vector<ColumnEntry> &entries)
{
    int lapStart = 0;
    int blanks = 0;
    for (int c = 1; c <= TitleScanColumns; ++c) {
        const QString text = book.Cells(titleRow, c);
        if (TrimText(text).isEmpty()) {
            if (++blanks > MaxBlankTitles)
                break;
            continue;
        }
        for (ColumnEntry &entry : entries) {
            if (!entry.Matches(text))
                continue;
            entry.column = c;
            if (entry.fieldLower == u"lapresult_1")
                lapStart = c;
            break;
        }
    }
    return lapStart;
}

} // namespace

int TInterfaceFunc::LoadExcelRows(const QString &fileName, const QString &titles, const QString &fields)
{
    RowSource = 9;
    auto fail = [this](int code, const QString &message) {
        LastCode = code;
        LastMessage = message;
        return code;
    };

    QStringList titleEntries;
    QStringList fieldEntries;
    SplitPieces(SubstituteText(titles, QStringLiteral("；"), QStringLiteral(";")), QStringLiteral(";"), titleEntries);
    SplitPieces(SubstituteText(fields, QStringLiteral("；"), QStringLiteral(";")), QStringLiteral(";"), fieldEntries);
    if (titleEntries.size() != fieldEntries.size())
        return fail(-995, QStringLiteral("标题数量不匹配！"));

    std::vector<ColumnEntry> entries;
    for (qsizetype i = 0; i < titleEntries.size(); ++i) {
        ColumnEntry entry;
        entry.title = titleEntries[i];
        SplitPieces(entry.title, QStringLiteral("|"), entry.synonyms);
        const QString &spec = fieldEntries[i];
        entry.exact = spec.contains(u'=');
        entry.required = spec.contains(u'*');
        entry.field = QString(spec).remove(u'=').remove(u'*');
        entry.fieldLower = entry.field.toLower();
        entries.push_back(std::move(entry));
    }

    Workbook::Status status = Workbook::Status::NotOpened;
    // The workbook is read whole and closed by the time Open returns; the object only holds texts.
    const std::unique_ptr<Workbook> book = Workbook::Open(fileName, &status);
    if (status == Workbook::Status::NoReader)
        return fail(-991, QStringLiteral("读取Excel出错,请确认文件是.xls或.xlsx格式！"));
    if (!book)
        return fail(-996, fileName + FileOpenError);
    if (BeforeCall)
        BeforeCall(this);
    auto finish = [this](int code) {
        if (AfterCall)
            AfterCall(this);
        return code;
    };

    const int titleRow = FindTitleRow(*book, entries);
    if (titleRow == 0) {
        fail(-994, QStringLiteral("未匹配到标题行!"));
        return finish(-994);
    }
    const int lapStart = MapColumns(*book, titleRow, entries);
    bool lapCountsMapped = false;
    bool lapLengthMapped = false;
    for (const ColumnEntry &entry : entries) {
        if (entry.required && entry.column == 0) {
            fail(-993, QStringLiteral("缺少必要的信息列！") + entry.title);
            return finish(-993);
        }
        lapCountsMapped = lapCountsMapped || (entry.fieldLower == u"lapcounts" && entry.column > 0);
        lapLengthMapped = lapLengthMapped || (entry.fieldLower == u"laplen" && entry.column > 0);
    }
    const bool lapMode = lapCountsMapped && lapLengthMapped && lapStart > 0;

    Json rows = Json::array();
    int lapCount = 0;
    int lapLength = 50;
    for (int r = titleRow + 1; r <= LastDataRow; ++r) {
        Json row = Json::object();
        row["rowno"] = ToUtf8(QString::number(r));
        int values = 0;
        bool missing = false;
        QString missingTitle;
        for (const ColumnEntry &entry : entries) {
            if (entry.column == 0)
                continue;
            const QString text = TrimText(book->Cells(r, entry.column));
            if (entry.required && text.isEmpty()) {
                missing = true;
                missingTitle = entry.title;
                if (values > 0)
                    break;
            }
            if (entry.fieldLower == u"lapcounts")
                lapCount = ParseInt(text, 0);
            else if (entry.fieldLower == u"laplen")
                lapLength = ParseInt(text, 50);
            if (!text.isEmpty()) {
                row[ToUtf8(entry.field)] = ToUtf8(text);
                ++values;
            }
        }
        if (values > 0 && !missing && lapMode && lapCount > 1) {
            // Lap columns never run past the last column a sheet can have.
            const int laps = std::min(lapCount, Workbook::ColumnLimit - lapStart + 1);
            for (int j = 0; j < laps; ++j) {
                const QString text = TrimText(book->Cells(r, lapStart + j));
                if (text.isEmpty())
                    continue;
                const QString key = QStringLiteral("lapresult_") + QString::number(qint64(j + 1) * lapLength);
                row[ToUtf8(key)] = ToUtf8(text);
                ++values;
            }
        }
        if (values == 0)
            break;
        if (missing) {
            // One incomplete row rejects the whole file.
            Rows.reset();
            HasRows = false;
            RowCount = 0;
            RowNo = 0;
            AtEnd = true;
            fail(-992, QStringLiteral("主要的信息列不能为空！") + missingTitle);
            return finish(-992);
        }
        rows.push_back(std::move(row));
        if (Progress)
            Progress(r);
    }

    const bool empty = rows.empty();
    InstallRows(std::move(rows), 9);
    // The cursor stands on row 1 even when no row was read.
    HasRows = true;
    RowNo = 1;
    AtEnd = empty;
    return finish(0);
}
