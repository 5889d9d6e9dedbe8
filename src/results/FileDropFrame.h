#pragma once
// A frame files are dropped on. Only local files count; the first of them decides whether a
// drag is accepted and is the one a drop hands on.

#include <QFrame>
#include <QStringList>
#include <functional>

class QLabel;
class QMimeData;

class FileDropFrame final : public QFrame
{
    Q_OBJECT

public:
    explicit FileDropFrame(const QString &caption, QWidget *parent = nullptr);

    // The local files a drag or drop carries, in order ("" entries are left out).
    static QStringList LocalFiles(const QMimeData *data);

    // Asked while a drag with files moves over the frame: copy when true, none when false.
    std::function<bool(const QStringList &files)> OnDragOver;
    // A drop with files.
    std::function<void(const QStringList &files)> OnDrop;

    QLabel *Caption = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
