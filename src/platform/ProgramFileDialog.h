#pragma once
// File dialogs that speak the program's language on every machine, as its message boxes do.
// Header-only: the report library, which links none of the platform layer, uses it too.

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

// The dates of the file list: the file model writes them in the machine's locale ("14 Dec"
// under LANG=C), these are written in the program's.
class ProgramLanguageDates final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == DateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int DateColumn = 3;
};

// Qt's own dialog rather than the desktop's, which follows the machine's locale; its texts come
// from Qt's translation, its dates from the program's locale.
inline void UseProgramLanguage(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ProgramLanguageDates(&dialog));
}
