#pragma once
// Several workbooks dropped at once, each read by a sheet importer that says in the page's label
// what became of its rows. The run names the files: at every end it says, for the whole drop,
// how many files were imported, failed, passed over and never reached, then each imported
// file's own line, which the next file would otherwise write over. One file keeps its own line.

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class TPageRun;

struct SheetFileRun
{
    // Whether the page takes the file (a workbook of the kind it imports); others are passed over.
    std::function<bool(const QString &path)> takes;
    // Imports one file: 0 once its rows were gone through, below 0 when it was refused before.
    std::function<int(const QString &path)> import;
    // Asked before each file besides the run's own test (a drop's own stop); none: always.
    std::function<bool()> goOn;
    // Why a file passed over was ("不是EXCEL名单文件").
    QString skipWhy;

    void Run(TPageRun &run, const QStringList &paths, QLabel *progress) const;
};
