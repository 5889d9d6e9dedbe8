#pragma once
// The report window as a reader sees it: found among the top-level windows, saved as PDF
// through its own button and file dialog, and read back with poppler's tools.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

inline QWidget *ReportWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ReportWindow") && w->isVisible())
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

inline QString PopplerOutput(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return PopplerOutput(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
}

inline int PdfPages(const QString &path)
{
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PopplerOutput(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The pictures in the PDF, as pdfimages lists them (a mask counts on its own).
inline int PdfImages(const QString &path)
{
    const QStringList lines =
        PopplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n', Qt::SkipEmptyParts);
    return std::max(int(lines.size()) - 2, 0); // two heading lines
}
