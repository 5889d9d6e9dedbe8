/*
 * Puts message boxes, yes/no questions and file dialogs behind one replaceable service. Callers go
 * through Instance, which creates the real Qt dialogs on first use unless SetInstance has put
 * another service in place. The real dialogs check for a platform without a screen before opening
 * anything, while the scripted ones record the request and take their answers from queues. Message
 * and question texts pass through DisplayText in both, so recorded and shown texts agree.
 */
#include "DialogService.h"
#include "ProgramFileDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcDialogs, "vsc.dialogs")

namespace {
// Returned by reference so that Instance and SetInstance work on the same slot. As a local static
// it exists from the first call, whatever the initialisation order of other files.
std::unique_ptr<DialogService> &installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

// On these platforms nobody could answer a modal box, and its exec would block forever.
bool offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}
} // namespace

// "\r\n" has to be replaced first; the other way round "a\r\nb" would become "a\n\nb", with an
// extra blank line.
QString DialogService::DisplayText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// The reference is valid until the next SetInstance, which destroys the service it refers to.
DialogService &DialogService::Instance()
{
    if (!installed())
        installed() = std::make_unique<MessageBoxDialogs>();
    return *installed();
}

void DialogService::SetInstance(std::unique_ptr<DialogService> service)
{
    installed() = std::move(service);
}

QString DialogService::OpenFileName(const QString &, const QString &, const QString &, const QString &)
{
    return QString();
}

QString DialogService::SaveFileName(const QString &, const QString &, const QString &)
{
    return QString();
}

int MessageBoxDialogs::ConfirmYesNo(const QString &text)
{
    if (offscreen()) {
        qCInfo(lcDialogs) << "question answered No offscreen:" << DisplayText(text);
        return No;
    }
    const auto answer = QMessageBox::question(nullptr, QGuiApplication::applicationDisplayName(), DisplayText(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Maps Qt's button to the interface's own 6 and 7; whatever is not Yes counts as No.
    return answer == QMessageBox::Yes ? Yes : No;
}

void MessageBoxDialogs::ShowMessage(const QString &text)
{
    if (offscreen()) {
        qCInfo(lcDialogs) << "message offscreen:" << DisplayText(text);
        return;
    }
    QMessageBox::information(nullptr, QGuiApplication::applicationDisplayName(), DisplayText(text));
}

int ScriptedDialogs::ConfirmYesNo(const QString &text)
{
    questions << DisplayText(text);
    // Each answer is used up once, so tests queue them in the order of the questions.
    return answers.isEmpty() ? No : answers.takeFirst();
}

void ScriptedDialogs::ShowMessage(const QString &text)
{
    messages << DisplayText(text);
}

QString MessageBoxDialogs::OpenFileName(const QString &caption, const QString &folder, const QString &filter,
                                        const QString &startFilter)
{
    if (offscreen()) {
        qCInfo(lcDialogs) << "open dialog cancelled offscreen:" << caption;
        return QString();
    }
    QFileDialog dialog(QApplication::activeWindow(), caption, folder, filter);
    UseProgramLanguage(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!startFilter.isEmpty())
        dialog.selectNameFilter(startFilter);
    // value(0) yields an empty string for an empty selection, where at(0) would assert.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString MessageBoxDialogs::SaveFileName(const QString &caption, const QString &proposed, const QString &filter)
{
    if (offscreen()) {
        qCInfo(lcDialogs) << "save dialog cancelled offscreen:" << caption;
        return QString();
    }
    QFileDialog dialog(QApplication::activeWindow(), caption, proposed, filter);
    UseProgramLanguage(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString ScriptedDialogs::OpenFileName(const QString &caption, const QString &folder, const QString &filter,
                                      const QString &startFilter)
{
    openRequests.append({caption, folder, filter, startFilter});
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
}

QString ScriptedDialogs::SaveFileName(const QString &caption, const QString &proposed, const QString &filter)
{
    // Save requests share FileRequest with the open ones; the start filter stays empty.
    saveRequests.append({caption, proposed, filter, QString()});
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}
