#pragma once
// Small widgets of the entry page: a combo that reports its list opening and closing, and an
// event hook that hands a widget's events to the page without growing its one filter.

#include "EventWatcher.h"

#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

class EntryPopupCombo final : public QComboBox
{
public:
    using QComboBox::QComboBox;

    std::function<void()> OnPopup;
    // Runs once the list has closed and a chosen item is in place, also when it was unchanged.
    std::function<void()> OnClosePopup;

    void showPopup() override;
    void hidePopup() override;
    // Back to the item shown before the list opened, without a change signal: a choice the page
    // or the service refused is not left on show.
    void RevertChoice();

private:
    bool popupOpen = false;
    int shownBefore = -1;
};

class EntryEventHook final : public QObject
{
public:
    using Handler = std::function<bool(QObject *watched, QEvent *event)>;
    // The owner is the hook's context too: the handler calls into it.
    EntryEventHook(QObject *owner, Handler handler)
        : QObject(owner)
        , context(owner)
        , handler(std::move(handler))
    {}
    // Installs one hook on every widget given; the hook lives as long as the page.
    static void Watch(QObject *owner, std::initializer_list<QObject *> widgets, Handler handler);
    // Makes a widget a drop target for files: dragOver says whether the files may be copied,
    // drop takes them, or refuses them (false) after saying why.
    static void WatchDrops(QObject *owner, QWidget *target, std::function<bool(const QStringList &)> dragOver,
                           std::function<bool(const QStringList &)> drop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return context.Alive() && handler(watched, event); }

private:
    WatchContext context;
    Handler handler;
};

// The local files a drag or drop carries, in order.
QStringList DroppedFiles(const QMimeData *data);

// A picture sent as Base64 the way MIME writes it (line breaks and blanks ignored); null when
// the text is no picture.
class QImage;
QImage DecodeBase64Picture(const QString &base64);
