// Spreadsheet imports of the data module.
#include "DataModule.h"

#include <QLabel>

int TDM::ImportEntrySpecialList(const QString &, const QString &, int, const QString &, int, int, int,
                                QLabel *progress)
{
    // Reading these sheets is not built yet; say so rather than pretend the rows went in.
    const QString text = QStringLiteral("本版本尚不能从表格导入报名黑名单或白名单，未导入任何数据。");
    if (progress)
        progress->setText(text);
    ShowMessage(text);
    return -1;
}
