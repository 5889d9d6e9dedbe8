#pragma once
// The real report library's window as a reader sees it: found among the top-level windows,
// saved as PDF through its own button and file dialog, and read back with pdftotext; and the
// organisation server the library reaches.
#include "AppSettings.h"
#include "DataModule.h"
#include "ModuleBinding.h"
#include "ReportPdf.h"
#include "ServiceStandIn.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A stand-in of the organisation server signing with the shipped settings' keys, answering from
// the demo rules when asked; the library is bound from the program folder, keeps its settings
// under the test's work folder and reaches the stand-in. nullptr when it cannot start.
inline std::unique_ptr<ServiceStandIn> StartOrgServer(TDM &dm, const QTemporaryDir &work, bool demoRules)
{
    AppSettings shipped;
    if (!shipped.Load(QStringLiteral(VSC_PROGRAM_BIN_DIR "/Velantro_Sports_Cloud.ini")))
        return nullptr;
    auto server = std::make_unique<ServiceStandIn>(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("SignKeyText")),
                                                   shipped.Value(QStringLiteral("Cloud"), QStringLiteral("EncryptKeyText")));
    if (!server->Start())
        return nullptr;
    if (demoRules) {
        Json rules;
        QString error;
        if (!ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error) ||
            !server->LoadRules(rules, &error)) {
            qWarning("demo rules: %s", qPrintable(error));
            return nullptr;
        }
    }
    qputenv("HOME", QFile::encodeName(work.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
    SetModuleFolder(QStringLiteral(VSC_PROGRAM_BIN_DIR));
    dm.SetMainServer(server->Host(), server->Port());
    return server;
}
