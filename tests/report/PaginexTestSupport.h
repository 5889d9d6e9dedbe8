#pragma once
// What the library tests share: narrow texts for the entry points, reply rows, and the report
// window's paper as a reader gets it (saved through its own button and read back as text).
#include "Json.h"
#include "TextUtil.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

// Narrow code page 936 text, alive for the statement that uses it.
inline QByteArray N(const QString &text)
{
    return ToCp936(text);
}

inline Json ParseRows(const char *text)
{
    Json value;
    ParseJson(QByteArray(text), value);
    return value;
}

inline QWidget *ReportWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ReportWindow"))
            return w;
    return nullptr;
}

// Saves what a report window shows through its own button and file dialog.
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
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QFile::exists(path);
}

inline QString PdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
