#pragma once
// The library's state between calls: who is logged in, the server, the window and the
// report being built. All calls arrive on the user-interface thread.

#include "ReportModel.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class TInterfaceFunc;

namespace Paginex {

class ReportWindow;
using Callback = void (*)();

struct QueryOutcome
{
    bool ok = false;
    QString message;
    Json rows = Json::array();
};

class ReportSession
{
public:
    static ReportSession &Instance();

    // Session and window placement.
    void SetOrgServer(const QString &host, int port);
    void SetUserID(const QString &orgID, const QString &userID, const QString &staffID);
    void SetPosition(int left, int top, int width, int height);
    void SetWindowTitle(const QString &title);
    Callback afterShow = nullptr;
    Callback afterHide = nullptr;
    Callback afterClose = nullptr;
    QString enrollYear;
    bool pageLandscape = false;
    bool detailLandscape = false;
    bool showKeyCells = false;

    // The window.
    ReportWindow *Window(bool create);
    void ShowForm();
    void CloseForm();
    void QuitForm();
    // Deletes the window at once, waiting for its layout thread: the application is going.
    void DeleteWindow();
    void MoveToTop();
    void SetShowKeyCells(bool show);

    // Reports.
    void StandardTable(const QString &sql, const QString &fields, const QString &captions, const QString &widths,
                       const QString &groups, const QString &title, const QString &subTitle, bool append,
                       bool countLine);
    void JumpTable(const QString &sql, const QString &fields, const QString &captions, const QString &widths,
                   const QString &groups, const QString &title, const QString &subTitle, const QString &linkSpec);
    void InitDetailsPaper(const DetailPaper &detail);
    void SetDetailsLandscape(bool landscape);
    void SetPrnTitle(const QString &title);
    void NewTextPaper(const QString &title, const QString &text);
    void InitNewPaper(const QString &title);
    void AddTextLine(const QString &text, int size, int alignment);
    void InitNewTable(const QString &captions, const QString &widths);
    void AddRow(const QStringList &cells);
    void WriteTable();
    void AddPageBreak();
    void FinishReport();
    void AthleteList(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                     const QString &year, const QString &title, const QString &breakField);
    void TotalList(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                   const QString &year, const QString &title, int report, int grouping);
    void Unavailable(const QString &layoutName);

    // Exports: the path written, or empty with the reason in error.
    QString SaveExcel(const QString &folder, QString *error);
    void ReportSaved(const QString &path, const QString &error);

    // The detail report behind a linked cell of a jump table.
    std::shared_ptr<ReportDocument> DetailReport(const ReportDocument &doc, int sourceRow, int column);

    QueryOutcome Query(const QString &fields, const QString &sql);

    // -- game and organisation papers --
    // Shows a paper built elsewhere in place of the report shown.
    void Show(std::shared_ptr<ReportDocument> doc) { present(std::move(doc)); }
    QString UserOrgID() const { return orgID; }
    QString UserStaffID() const { return staffID; }
    // -- end game and organisation papers --
    // A GET on the organisation server: with the user set by the caller in the path, or anonymous.
    QueryOutcome Get(const QString &interfaceName, const QString &urlPart, bool anonymous);
    const QString &UserID() const { return userID; }

    // One person's paper: in place of the report shown, or after a page break below it (not
    // below a jump table). A medical record added to the medical printout shown continues it.
    void ShowPaper(std::shared_ptr<ReportDocument> paper, bool append);
    void ShowMedicalPaper(std::shared_ptr<ReportDocument> paper, bool append);
    std::shared_ptr<ReportDocument> Current() const { return current; }

private:
    ReportSession() = default;
    void present(std::shared_ptr<ReportDocument> doc);
    void startPaperIfNone();
    bool prepareClient(QueryOutcome &out);
    std::shared_ptr<ReportDocument> appended(const ReportDocument &paper) const;
    std::shared_ptr<ReportTable> queryTable(const QString &sql, const QString &fields, const QString &captions,
                                            const QString &widths, const QString &groups, const QString &breakField,
                                            bool keepSource);

    QString host;
    int port = 0;
    QString orgID, userID, staffID;
    QString windowTitle;
    QRect position;
    std::unique_ptr<TInterfaceFunc> client;
    std::shared_ptr<ReportDocument> current;
    std::shared_ptr<ReportDocument> paper;
    bool paperIsLatest = false; // no other report was shown since the paper was begun
    std::shared_ptr<ReportTable> paperTable;
    std::shared_ptr<ReportDocument> medicalPrintout; // the medical records' printout last shown
    QPointer<ReportWindow> window;
    QList<QPointer<ReportWindow>> quitWindows; // quit, their delete still to come
};

} // namespace Paginex
