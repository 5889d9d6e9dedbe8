// The results window's export of every confirmed result PDF of a sport into one folder under
// Documents, which then opens.
#include "UForm_Result.h"

#include "DataModule.h"
#include "PageRun.h"
#include "ResultReportSql.h"
#include "ShellOpen.h"
#include "UrlPath.h"

#include <QDir>
#include <QLabel>
#include <QSaveFile>
#include <QScrollArea>
#include <QSet>

using namespace ResultReports;

namespace {

struct ExportDoc
{
    QString schedule, docType, name, extension;
};

// The folder level under parent, made when missing; empty when it cannot be made.
QString MakeLevel(const QString &parent, const QString &name)
{
    const QString path = QDir(parent).filePath(name);
    return QDir().mkpath(path) ? path : QString();
}

// A name not yet written in this export: a second document of the same name gets "_2", and so on.
QString UniqueName(const QString &base, const QString &extension, QSet<QString> &written)
{
    QString name = SafeFileName(base + extension);
    for (int n = 2; written.contains(name.toLower()); ++n)
        name = SafeFileName(base + QLatin1Char('_') + QString::number(n) + extension);
    written.insert(name.toLower());
    return name;
}

bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

void TFrmResult::mResultDocPDFClick()
{
    if (NodeSportID.isEmpty())
        return;
    TDM *dm = DM();
    // Names from the service become single path components: they cannot leave the export folder.
    QString folder = MakeLevel(DocumentsFolder(), QStringLiteral("成绩报表汇总"));
    if (folder.isEmpty()) {
        dm->ShowMessage(QStringLiteral("建立报表存储目录失败！"));
        return;
    }
    if (!GameName.isEmpty()) {
        folder = MakeLevel(folder, SafeFileName(GameName));
        if (folder.isEmpty()) {
            dm->ShowMessage(QStringLiteral("建立赛事报表存储目录失败！"));
            return;
        }
    }
    folder = MakeLevel(folder, SafeFileName(NodeSportName + QStringLiteral("项目")));
    if (folder.isEmpty()) {
        dm->ShowMessage(QStringLiteral("建立赛事项目报表存储目录失败！"));
        return;
    }
    // Game and sport are read once: nothing during the loop can change what is exported.
    const QString orgID = dm->GameOrgID;
    const int gameID = GameID;
    const QString sportID = NodeSportID;

    const bool showPanel = plDocFunc->isHidden();
    if (showPanel)
        plDocFunc->show();
    // The page is greyed from the list's query to the last document: clicks made meanwhile are
    // dropped, a close ends the export after its document, and leaving the page ends it in silence.
    TPageRun run(sbResultInfo, *dm);
    dm->FunctionPass = dm->GetFunctionPass();

    const JsonPtr rows = dm->QueryRows(QStringLiteral("OrgID;GameID;SportID;Arrange_No;DocType;DocTypeName;FileName1;"
                                                      "FileName"),
                                       ExportDocsSql(orgID, gameID, sportID));
    QList<ExportDoc> docs;
    for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
        ExportDoc doc{TDM::ReadArrayText(rows, i, QStringLiteral("Arrange_No")),
                      TDM::ReadArrayText(rows, i, QStringLiteral("DocType")),
                      TDM::ReadArrayText(rows, i, QStringLiteral("FileName1")),
                      ExportExtension(TDM::ReadArrayText(rows, i, QStringLiteral("FileName")))};
        // A name the service could not compose still names its document.
        if (doc.name.isEmpty())
            doc.name = doc.docType + QLatin1Char('_') + doc.schedule;
        docs << doc;
    }

    lbTarget1_Title->clear();
    QStringList names;
    for (const ExportDoc &doc : std::as_const(docs))
        names << doc.name;
    run.SetWords({QStringLiteral("导出"), QStringLiteral("份成绩报表"), false, QString()});
    run.ExpectNames(names);
    QSet<QString> written;
    int failed = 0, saved = 0;
    QString lastMessage;
    for (int i = 0; i < docs.size() && run.GoOn(); ++i) {
        const ExportDoc &doc = docs.at(i);
        lbTarget1_Title->setText(QStringLiteral("正在导出：%1/%2").arg(i + 1).arg(docs.size()));
        const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Result_Doc"),
                                                   UrlPath({orgID, QString::number(gameID), sportID, doc.schedule,
                                                            doc.docType, QStringLiteral("0"), QStringLiteral("0")}));
        // The page went meanwhile: the document is not saved.
        if (!run.Live())
            break;
        const int failedBefore = failed;
        if (!reply) {
            ++failed;
            lastMessage = dm->GetLastMessage();
        } else if (dm->ReadRowText(reply, 0, QStringLiteral("returndoc")) == QStringLiteral("0")) {
            // A document kept at an address is shown by the browser; one that does not open is missing here.
            const QString address = dm->ReadRowText(reply, 0, QStringLiteral("docurl"));
            if (!ShellOpen(address)) {
                ++failed;
                lastMessage = QStringLiteral("无法打开文档：") + address;
            }
        } else {
            const QByteArray bytes =
                QByteArray::fromBase64(dm->ReadRowText(reply, 0, QStringLiteral("content")).toLatin1());
            const QString base = QString(doc.name).replace(u'/', u'#');
            const QString path = QDir(folder).filePath(UniqueName(base, doc.extension, written));
            if (bytes.isEmpty()) {
                ++failed;
                lastMessage = QStringLiteral("成绩报表内容为空：") + base;
            } else if (!WriteWhole(path, bytes)) {
                ++failed;
                lastMessage = QStringLiteral("保存文件失败！") + path;
            } else {
                ++saved;
            }
        }
        if (failed > failedBefore)
            run.Tally().Failed(i);
        else
            run.Tally().Went(i);
    }

    // The line counts the documents; the last failure's reason follows it.
    run.Finish(docs.isEmpty() ? QString()
                              : run.EndText() + (failed > 0 ? QStringLiteral("\r") + lastMessage : QString()));
    if (showPanel)
        plDocFunc->hide();
    // Another page or user now: what was saved stays in the folder.
    if (!run.Live())
        return;
    // The folder shows what was saved; without a program for it the user learns where it is.
    if (!ShellOpen(folder) && saved > 0)
        dm->ShowMessage(QStringLiteral("文档已保存，未能打开：\r") + QDir::toNativeSeparators(folder));
}
