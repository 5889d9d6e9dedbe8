/*
 * Shows a page's message in a modal box, or passes it to a sink when one is set; an empty function
 * restores the box.
 */
#include "FrameMessages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString &)> &Sink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}
} // namespace

void ShowFrameMessage(const QString &text)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return; // nobody could close it
    QString shown = text;
    // Message texts may break lines with a bare carriage return; the box gets line feeds, while a
    // sink receives the text unchanged.
    shown.replace(u'\r', u'\n');
    QMessageBox::information(nullptr, QString(), shown);
}

void SetFrameMessageSink(std::function<void(const QString &)> sink)
{
    Sink() = std::move(sink);
}
