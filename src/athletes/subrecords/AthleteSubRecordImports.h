#pragma once
// The athlete window's import tab: registrations and national registration numbers from pasted
// rows under the column boxes' title, and the files dropped on the tab's and the team panel's
// drop targets.

#include "FileDropRun.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteSubRecordImports final : public QObject
{
    Q_OBJECT

public:
    TAthleteSubRecordImports(TAthletePageLink &page, QWidget *tabAthleteImport, QObject *parent);
    // Makes the tab's column boxes, its bar around the window's athlete-type picker, the paste
    // editor and the drop target, and binds them; the team panel's drop target, the function
    // bar's national-number button and the progress bar are the window's.
    void BuildTab(QComboBox *athleteFlag, QLabel *teamDropTarget, QPushButton *nationEnroll, QProgressBar *progress);
    // The tab's first showing in an opening: no columns ticked, the school's boxes as the
    // athlete type asks, an empty paste editor.
    void PrepareTab();

    void chkInfoNameChange(QCheckBox *box);
    void chkInfoIDCardChange();
    void btnImportAthleteInfoClick();
    void btnImportNationEnrollClick();
    // The drag's operation: 0 none, 1 copy, 2 move.
    int dtResultDoc2DragOver(const QStringList &paths);
    void dtResultDoc2DragDrop(const QStringList &paths);
    int DropTarget2DragOver(const QStringList &paths);
    void DropTarget2DragDrop(const QStringList &paths);
    // The page was left or the user logged out: a drop ends after its current file.
    void StopDrops();
    // A new opening of the page: the drop targets' lines of an earlier opening are gone.
    void ClearDropLines();

    // The pasted rows' columns, in the order they were ticked.
    QStringList ImportColumns;
    int DropFileKind = 0;
    QLabel *lbImportCounts = nullptr, *lbTarget1_Title = nullptr, *lbTarget2_Title = nullptr, *lbAthleteFlag = nullptr;
    QCheckBox *chkErrorMsg = nullptr;
    QPlainTextEdit *edtAthleteInfo = nullptr;
    QPushButton *btnImportAthleteInfo = nullptr;
    QFrame *dtResultDoc2 = nullptr;
    QList<QCheckBox *> ImportBoxes;

private:
    TDM &dm() const;
    // Starts a drop's run; false for no files, several files led by a spreadsheet, or while
    // another drop or import runs.
    bool DropAccepted(const QStringList &paths);
    // A workbook dropped on the tab, to the importer its name routes it to.
    void ImportDroppedSheet(const QString &path, const QString &orgID, int athleteType);
    void rebuildImportTitle(const QString &separator, const QString &filler);

    TAthletePageLink &Page;
    QWidget *tabAthleteImport;
    QComboBox *cmbAthleteFlag = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    // Both targets' drops: one at a time.
    TFileDropRun DropRun;
};
