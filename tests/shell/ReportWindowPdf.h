#pragma once
// The real report library's window as a reader sees it: found among the top-level windows,
// saved as PDF through its own button and file dialog, and read back with pdftotext.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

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
