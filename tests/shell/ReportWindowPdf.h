#pragma once
// The real report library's window as a reader sees it: found among the top-level windows,
// saved as PDF through its own button and file dialog, and read back with pdftotext; and the
// organisation server the library reaches.
#include "AppSettings.h"
#include "DataModule.h"
#include "ModuleBinding.h"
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

inline QWidget *ReportWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ReportWindow") && w->isVisible())
            return w;
    return nullptr;
}

inline bool SavePdf(QWidget *window, const QString &path)
{
    auto *button = window ? window->findChild<QPushButton *>(QStringLiteral("btnSavePdf")) : nullptr;
    if (!button)
        return false;
    button->click();
    auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("dlgSavePdf"));
    if (!dialog)
        return false;
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QFile::exists(path);
}

inline QString PdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
