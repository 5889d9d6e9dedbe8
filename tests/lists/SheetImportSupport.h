#pragma once
// Spreadsheet imports against the stand-in: sheets written in the test, the hooks and the
// progress label recorded, the questions answered from a script.
#include "ListsTestSupport.h"
#include "SheetImportFrame.h"
#include "SheetWriter.h"
#include "Workbook.h"

#include <QLabel>

// Texts as the scripted dialogs record them ("\r" shown as a line break).
inline QString Shown(const QString &text)
{
    return DialogService::DisplayText(text);
}
inline QStringList Shown(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts)
        shown << Shown(text);
    return shown;
}

// An in-memory sheet for the title and header rules; rows[0] is row 1.
inline std::unique_ptr<Workbook> MemorySheet(const QList<QStringList> &rows)
{
    auto book = std::make_unique<Workbook>();
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            book->SetCell(int(r) + 1, int(c) + 1, rows[r][c]);
    return book;
}

// The header row's columns by role, as the frame's scan assigns them.
inline SheetImport::Columns HeaderColumns(const QStringList &headers, const std::vector<SheetImport::Role> &roles,
                                          int limit = 29)
{
    SheetImport::Columns columns;
    SheetImport::ScanHeaders(*MemorySheet({headers}), 1, roles, limit, columns);
    return columns;
}

class SheetImportTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        ServeFunctionPass(QStringLiteral("FP1"));
        dm->SetBeforeCallHook([this](TInterfaceFunc *) { hooks << QStringLiteral("before"); });
        dm->SetAfterCallHook([this](TInterfaceFunc *) { hooks << QStringLiteral("after"); });
        dm->SetProgressHook([this](int row) {
            hooks << QStringLiteral("progress %1").arg(row);
            if (onProgress)
                onProgress(row);
        });
    }

    QString Sheet(const QString &name, const QList<QStringList> &rows, const SheetOptions &options = {})
    {
        const QString path = work.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteSheetRows(path, rows, options));
        return path;
    }

    // The bodies the stand-in received for an interface, in order.
    std::vector<Json> Bodies(const QString &interfaceName) const
    {
        std::vector<Json> bodies;
        for (const auto &request : RequestsOf(interfaceName))
            bodies.push_back(request.decoded);
        return bodies;
    }

    // A column of the sheet as the reader sees it now, from row 1 to the last row.
    static QStringList Column(const QString &path, int col)
    {
        QStringList texts;
        const auto book = Workbook::Open(path);
        if (book)
            for (int row = 1; row <= book->LastRow(); ++row)
                texts << book->Cells(row, col);
        return texts;
    }

    QStringList hooks;
    std::function<void(int)> onProgress;
    QLabel label;
};
