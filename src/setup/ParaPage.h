#pragma once
// A topic of the system-management window reaches the window only through this interface, and only what it names.
// A topic never reaches another topic's widgets, nor the window class: what two topics share is named here.
// A new topic: its block at the end of this class, its answers in TFrmPara; the window makes it (AddTopic).
//
// Named here: the page switch, the shared edit state and binder, the failed-read tally, and the window's common list
// and write steps.

#include "ListReads.h"
#include "ParaBinder.h"
#include "ParaRequests.h"

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;
class TClosePopupCombo;
class TWorkForm;

// An open dialog as a page describes it: its title and its filter in the file dialogs' form.
struct ParaOpenDialog
{
    QString title;
    QString filter;
};

// The window's title bar as the competition setup uses it: the game chooser and the new-game row.
struct ParaGameBar
{
    TClosePopupCombo *cmbGames = nullptr;
    QFrame *plNewGame = nullptr;
    QPushButton *btnNewGame = nullptr;
    QLineEdit *edtNewGameName = nullptr;
    QComboBox *edtNewGame_Sport = nullptr;
};

class TParaPage
{
public:
    // The window itself: the parent of a topic's state and the form a busy loop holds.
    virtual TWorkForm &Form() = 0;
    // Shows the page of a navigation button with its title.
    virtual void OpenPage(QToolButton *button) = 0;
    // Shows a page that has no button of its own.
    virtual void ShowPage(QWidget *page) = 0;
    virtual ListReads &Reads() = 0;
    virtual TParaBinder &EditBinder() = 0;
    // The shared edit flags: set while a loader writes controls (nothing it writes is marked),
    // a control entered, a value changed.
    virtual bool &Loading() = 0;
    virtual bool &Entered() = 0;
    virtual bool &Changed() = 0;
    // The competition setup's game changed: the window tells whoever follows it.
    virtual void GameChanged(int gameID) = 0;
    // The open dialog of pictures, shared by the organisation's and the games' pictures.
    virtual const ParaOpenDialog &PictureDialog() const = 0;
    // Empties a combo and fills it from a reply, one item per row; a refused read is noted.
    virtual void FillCombo(QComboBox *combo, const JsonPtr &reply, const QString &field, bool chooseSingle) = 0;
    // Empties a list and fills it from a read, one item per row; a refused read is noted.
    using RowItem = std::function<ParaReq::ListItemTexts(const JsonPtr &rows, int i)>;
    virtual void FillList(QListWidget *view, const std::function<JsonPtr()> &read, const RowItem &item) = 0;
    // One change of a unit, sport, post or game on the service; its message is shown on failure.
    virtual bool WriteUnitChange(const QString &funcType, const std::vector<std::pair<QString, QString>> &keys,
                                 const QString &paraType, const std::function<bool()> &stillShown = {}) = 0;

protected:
    ~TParaPage() = default;
};
