#include "SheetFileRun.h"

#include "PageRun.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

void SheetFileRun::Run(TPageRun &run, const QStringList &paths, QLabel *progressLabel) const
{
    const QPointer<QLabel> progress(progressLabel);
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    run.ImportsFiles();
    // Each file's import leaves its line in the label, where it is read before the next file:
    // the drop says them, once, at its end.
    run.GathersLines();
    run.SetWords({QStringLiteral("导入"), QStringLiteral("个文件"), true, skipWhy});
    run.ExpectNames(names);
    QStringList lines;
    QString lastLine;
    for (int i = 0; i < paths.size() && run.GoOn() && (!goOn || goOn()); ++i) {
        if (!takes(paths.at(i))) {
            run.Tally().Skipped(i);
            continue;
        }
        const int code = import(paths.at(i));
        code < 0 ? run.Tally().Failed(i) : run.Tally().Went(i);
        // What the importer said of the file's rows, before the next file writes over it.
        lastLine = code < 0 || !progress ? QString() : progress->text();
        if (!lastLine.isEmpty())
            lines << names.at(i) + QStringLiteral("：") + lastLine;
    }
    if (paths.size() == 1) {
        // One file: its importer's line (or its refusal, already shown) is the run's, and it
        // stays in the label.
        run.SayIn(progress);
        run.Finish(run.Stopped() && lastLine.isEmpty() ? run.EndText() : lastLine);
        return;
    }
    QString line = run.EndText();
    if (!lines.isEmpty())
        line += QStringLiteral("\r") + lines.join(QStringLiteral("\r"));
    run.Finish(line);
}
