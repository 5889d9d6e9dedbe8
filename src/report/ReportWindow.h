#pragma once
// The report window: a print preview of the report with print, PDF and Excel buttons,
// and for a jump table a grid whose linked cells open the detail report.

#include "ReportModel.h"

#include <QWidget>
#include <memory>

class ProgramTimer;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace Paginex {

class ReportPreview;

class ReportWindow final : public QWidget
{
    Q_OBJECT
public:
    // A detail window belongs to the report window that opened it and closes with it.
    explicit ReportWindow(QWidget *parent = nullptr, bool detail = false);

    void SetDocument(std::shared_ptr<ReportDocument> doc);
    std::shared_ptr<ReportDocument> Document() const { return doc; }
    void SetShowKeyCells(bool show);
    void ShowStatus(const QString &text);
    void MoveToTop();
    // Writes the shown report as a PDF file; false with the reason in the status line.
    bool SavePdf(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void btnPrintClick();
    void btnSavePdfClick();
    void btnSaveExcelClick();
    void gridJumpCellClicked(int row, int column);
    void refreshPreview();
    void fillJumpGrid();

    bool detail;
    bool showKeyCells = false;
    std::shared_ptr<ReportDocument> doc;
    QTabWidget *tabs = nullptr;
    ReportPreview *preview = nullptr;
    QTableWidget *gridJump = nullptr;
    QList<int> gridSourceRows;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnSavePdf = nullptr;
    QPushButton *btnSaveExcel = nullptr;
    QPushButton *btnClose = nullptr;
    QLabel *lbStatus = nullptr;
    ProgramTimer *refreshTimer = nullptr;
};

} // namespace Paginex
