/*
 * Shows one report as a print preview and, for a jump table, also as a clickable grid in a tab
 * before it. SetDocument is the way in: it fills the grid at once and leaves the preview to a
 * timer. A click in the grid is mapped back to a source row, the session builds the detail report
 * from it, and a second window of this same class shows that. Printing and saving work from the
 * document held here, with the same key-cell switch as the preview. The session's callbacks are
 * called for the main window but not for detail windows.
 */
#include "ReportWindow.h"

#include "ProgramEvents.h"
#include "ProgramFileDialog.h"
#include "ReportExcel.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"
#include "ReportSession.h"
#include "ReportSql.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Paginex {

// Qt::Window gives a detail window its own frame although it has a parent, and the parent still
// deletes it when it goes itself. Only a detail window deletes itself on closing; the main one is
// merely hidden and can be shown again.
ReportWindow::ReportWindow(QWidget *parent, bool detail)
    : QWidget(parent, Qt::Window)
    , detail(detail)
{
    setObjectName(detail ? QStringLiteral("ReportDetailWindow") : QStringLiteral("ReportWindow"));
    if (detail)
        setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
}

void ReportWindow::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout();
    btnPrint = new QPushButton(QStringLiteral("打印"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnSavePdf = new QPushButton(QStringLiteral("保存为PDF"), this);
    btnSavePdf->setObjectName(QStringLiteral("btnSavePdf"));
    btnSaveExcel = new QPushButton(QStringLiteral("导出Excel"), this);
    btnSaveExcel->setObjectName(QStringLiteral("btnSaveExcel"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    bar->addWidget(btnPrint);
    bar->addWidget(btnSavePdf);
    bar->addWidget(btnSaveExcel);
    bar->addWidget(lbStatus, 1);
    bar->addWidget(btnClose);
    layout->addLayout(bar);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabsReport"));
    preview = new ReportPreview(this);
    preview->setObjectName(QStringLiteral("previewReport"));
    tabs->addTab(preview, QStringLiteral("打印预览"));
    layout->addWidget(tabs, 1);

    refreshTimer = new ProgramTimer(this);
    refreshTimer->setSingleShot(true);
    refreshTimer->setInterval(0);

    connect(btnPrint, &QPushButton::clicked, this, &ReportWindow::btnPrintClick);
    connect(btnSavePdf, &QPushButton::clicked, this, &ReportWindow::btnSavePdfClick);
    connect(btnSaveExcel, &QPushButton::clicked, this, &ReportWindow::btnSaveExcelClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // The document and the switch are read when the timer fires, not when it is started, so the
    // latest values are the ones laid out.
    refreshTimer->OnTimeout(this, [this] { preview->SetDocument(doc, showKeyCells); });
}

// A null document is allowed: it removes the grid and passes null on to the preview. The print
// title goes before the plain title, and when both are empty the window keeps the title it had.
void ReportWindow::SetDocument(std::shared_ptr<ReportDocument> document)
{
    doc = std::move(document);
    const QString name = doc ? (doc->printTitle.isEmpty() ? doc->title : doc->printTitle) : QString();
    if (!name.isEmpty())
        setWindowTitle(name);
    lbStatus->clear();
    fillJumpGrid();
    refreshPreview();
}

// The grid does not depend on this switch, so only the preview is laid out again; later prints and
// PDFs follow it too.
void ReportWindow::SetShowKeyCells(bool show)
{
    showKeyCells = show;
    refreshPreview();
}

void ReportWindow::ShowStatus(const QString &text)
{
    lbStatus->setText(text);
}

void ReportWindow::MoveToTop()
{
    preview->SetCurrentPage(1);
    // An ordinary report has no grid, so the pointer may be null here.
    if (gridJump)
        gridJump->scrollToTop();
}

void ReportWindow::refreshPreview()
{
    // Several calls fill one report; the preview is laid out once they are done.
    refreshTimer->start();
}

void ReportWindow::fillJumpGrid()
{
    // Row numbers of the previous report must not outlive it, so the map is emptied before
    // anything else, also when no grid follows.
    gridSourceRows.clear();
    const bool jump = doc && doc->jumpTable && doc->detail;
    // The grid exists only while there is a jump table: a parked grid would sit over the buttons.
    if (!jump) {
        if (gridJump) {
            // removeTab takes the page out without deleting it. The deletion is left to the event
            // loop, and the null pointer tells the other methods that there is no grid.
            tabs->removeTab(tabs->indexOf(gridJump));
            gridJump->deleteLater();
            gridJump = nullptr;
        }
        return;
    }
    // The grid is kept from one jump table to the next, so its click signal is connected once and
    // a click is not handled twice.
    if (!gridJump) {
        gridJump = new QTableWidget(tabs);
        gridJump->setObjectName(QStringLiteral("gridJump"));
        gridJump->setEditTriggers(QAbstractItemView::NoEditTriggers);
        gridJump->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(gridJump, &QTableWidget::cellClicked, this, &ReportWindow::gridJumpCellClicked);
        tabs->insertTab(0, gridJump, QStringLiteral("汇总（点击查看明细）"));
    }
    // clear() drops the items and headers but keeps the size, hence the row count set to 0 after
    // it. The column count has to be set before the labels, which reach existing columns only.
    gridJump->clear();
    gridJump->setRowCount(0);
    const ReportTable &table = *doc->jumpTable;
    gridJump->setColumnCount(int(table.columns.size()));
    QStringList captions;
    for (const ColumnSpec &c : table.columns)
        captions.append(QString(c.caption).replace(u'\r', u'\n'));
    gridJump->setHorizontalHeaderLabels(captions);
    int sourceRow = 0;
    for (const TableRow &row : table.rows) {
        // Band and total rows are left out and take no source number: for the rows band, A, B,
        // total the grid shows A as 0 and B as 1.
        if (!row.band.isEmpty() || row.total)
            continue;
        const int r = gridJump->rowCount();
        gridJump->insertRow(r);
        gridSourceRows.append(sourceRow++);
        for (int c = 0; c < table.columns.size(); ++c) {
            auto *item = new QTableWidgetItem(row.cells.value(c));
            // An empty cell is not drawn as a link even in a linked column. value() yields an
            // empty text for a row with fewer cells than columns.
            if (IsLinkedColumn(doc->linkItems, c) && !row.cells.value(c).isEmpty()) {
                QFont font = item->font();
                font.setUnderline(true);
                item->setFont(font);
                item->setForeground(QColor(0, 70, 200));
                item->setToolTip(QStringLiteral("点击查看明细"));
            }
            // The grid takes ownership of the item.
            gridJump->setItem(r, c, item);
        }
    }
    gridJump->resizeColumnsToContents();
    tabs->setCurrentWidget(gridJump);
}

// The row is checked against the map, not the grid, since the map supplies the source row. Clicks
// in columns without a link are ignored.
void ReportWindow::gridJumpCellClicked(int row, int column)
{
    if (!doc || row < 0 || row >= gridSourceRows.size() || !IsLinkedColumn(doc->linkItems, column))
        return;
    auto detailDoc = ReportSession::Instance().DetailReport(*doc, gridSourceRows.at(row), column);
    // Without a detail report no window is opened.
    if (!detailDoc)
        return;
    auto *window = new ReportWindow(this, true);
    window->setWindowTitle(detailDoc->title);
    window->resize(size());
    window->SetDocument(detailDoc);
    window->show();
}

// False with no document leaves the status line as it was; in the other cases the line tells the
// outcome, with the reason when writing fails.
bool ReportWindow::SavePdf(const QString &path)
{
    if (!doc)
        return false;
    QString error;
    if (!ReportRenderer(*doc, showKeyCells).WritePdf(path, &error)) {
        ShowStatus(QStringLiteral("PDF 保存失败：") + error);
        return false;
    }
    ShowStatus(QStringLiteral("已保存：") + QDir::toNativeSeparators(path));
    return true;
}

void ReportWindow::btnPrintClick()
{
    if (!doc)
        return;
    // The printer lives as long as the dialog's connection, so past the dialog itself.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(doc->printTitle.isEmpty() ? doc->title : doc->printTitle);
    printer->setPageOrientation(doc->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // open() keeps the program running while the dialog is up.
    auto *dialog = new QPrintDialog(printer.get(), this);
    dialog->setObjectName(QStringLiteral("dlgPrint"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With the window as context the connection ends when the window is deleted. The document is
    // tested again because another may have been set while the dialog was open. A result of 0 from
    // Paint is reported as a failure.
    connect(dialog, &QDialog::accepted, this, [this, printer] {
        if (doc && ReportRenderer(*doc, showKeyCells).Paint(printer.get()) == 0)
            ShowStatus(QStringLiteral("打印失败。"));
    });
    dialog->open();
}

void ReportWindow::btnSavePdfClick()
{
    if (!doc)
        return;
    // The dialog opens in the working folder when the folder it is given does not exist.
    const QString documents = DocumentsFolder();
    QDir().mkpath(documents);
    auto *dialog = new QFileDialog(this, QStringLiteral("保存为PDF"),
                                   QDir(documents).filePath(doc->NameForFiles() + QStringLiteral(".pdf")),
                                   QStringLiteral("PDF 文件 (*.pdf)"));
    dialog->setObjectName(QStringLiteral("dlgSavePdf"));
    UseProgramLanguage(*dialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without an extension.
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling does not send this signal, so nothing is written then.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) { SavePdf(path); });
    dialog->open();
}

// Unlike the PDF, the workbook goes straight to the documents folder without asking for a name. An
// empty path means failure, and the status line then shows the reason.
void ReportWindow::btnSaveExcelClick()
{
    if (!doc)
        return;
    QString error;
    const QString path = SaveExcelInFolder(*doc, DocumentsFolder(), &error);
    ShowStatus(path.isEmpty() ? error : QStringLiteral("已保存：") + QDir::toNativeSeparators(path));
}

// Qt's own handling comes first, then the callback. Detail windows are left out, so the caller
// hears about the main window alone.
void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!detail && ReportSession::Instance().afterShow)
        ReportSession::Instance().afterShow();
}

// Qt hides a window after its close event has been accepted, so closing a visible main window
// calls afterClose first and afterHide second.
void ReportWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!detail && ReportSession::Instance().afterClose)
        ReportSession::Instance().afterClose();
}

// Also reached when the window is hidden without being closed; then afterClose is not called.
void ReportWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!detail && ReportSession::Instance().afterHide)
        ReportSession::Instance().afterHide();
}

} // namespace Paginex
