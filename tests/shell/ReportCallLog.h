#pragma once
// Page printouts as the recording report library logs them: the library is bound to a main window
// placed at 100,50 1200×800, and each logged call is read back with its texts decoded from code page 936.
#include "ModuleBinding.h"
#include "ShellFixture.h"
#include "TextUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

class ReportCallTest : public ShellTest
{
protected:
    // Which arguments of a library entry are texts (logged as hex).
    using TextArgumentsOf = std::function<QList<int>(const QString &entry)>;

    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(logDir.isValid());
        logPath = logDir.filePath(QStringLiteral("calls.log"));
        qputenv("VSC_MODULE_LOG", QFile::encodeName(logPath));
        SetModuleFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/module_libs"));
        dm->SetMainServer(standIn->Host(), standIn->Port());
        dm->OrgID = "O1";
        dm->StaffID = "S1";
        dm->UserID = "U1";
        dm->Unit = "一中";
        dm->UserFlag = 22;
        dm->UserPower = 9;
        main()->setGeometry(100, 50, 1200, 800);
    }

    void TearDown() override
    {
        SetModuleFolder(QString());
        qunsetenv("VSC_MODULE_LOG");
        ShellTest::TearDown();
    }

    // One logged call as its entry and arguments, texts decoded; split before decoding, so a comma
    // inside a text stays in its argument.
    static QStringList DecodedParts(const QString &line, const TextArgumentsOf &textArguments)
    {
        const int open = int(line.indexOf('('));
        if (open < 0)
            return {line.section('.', 1)};
        const QString entry = line.mid(line.indexOf('.') + 1, open - line.indexOf('.') - 1);
        QStringList args = line.mid(open + 1, line.size() - open - 2).split(',');
        for (int i : textArguments(entry))
            if (i < args.size())
                args[i] = FromCp936(QByteArray::fromHex(args[i].toLatin1()));
        return QStringList{entry} + args;
    }

    // The calls logged since the last look, each as entry and arguments; lines containing a word
    // of `skip` are left out.
    std::vector<QStringList> LoggedCallParts(const TextArgumentsOf &textArguments, const QStringList &skip = {})
    {
        QFile file(logPath);
        std::vector<QStringList> calls;
        if (file.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
                if (std::none_of(skip.begin(), skip.end(), [&](const QString &word) { return line.contains(word); }))
                    calls.push_back(DecodedParts(line, textArguments));
        file.close();
        file.remove();
        return calls;
    }

    // The same calls, each as one line.
    QStringList LoggedCalls(const TextArgumentsOf &textArguments, const QStringList &skip = {})
    {
        QStringList lines;
        for (const QStringList &parts : LoggedCallParts(textArguments, skip))
            lines << (parts.size() == 1 ? parts[0] : parts[0] + "(" + parts.mid(1).join(',') + ")");
        return lines;
    }

    // What every printout starts with: the server, the window's place and the form.
    QStringList Frame(const QString &position = "100,50,1200,800") const
    {
        return {"ReportSetOrgServer(127.0.0.1," + standIn->PortText() + ")", "ReportSetPosition(" + position + ")",
                "ReportShowForm"};
    }

    QTemporaryDir logDir;
    QString logPath;
};
