#pragma once
// Settings saved as they are made. A keyed control names the service field it shows in its
// "Hint" property ("Key" or "Key|title"); one binder per control kind joins such controls to the
// window's three edit flags: entering a control marks it entered, a user's edit marks it
// changed, and finishing with it posts its one value through the page's target. Values written
// by the program (loaders hold the loading flag and block the controls' signals) never mark.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class DateEdit;
class QCheckBox;
class QLineEdit;
class QWidget;
class TClosePopupCombo;

// The Hint is a widget property of its own, never a tool tip.
void SetHint(QWidget *control, const QString &hint);
QString HintOf(const QObject *control);

// One value to post: the control, its Hint's key and title, and its value by control kind
// (edit, date box and a combo taking typed text: trimmed text; combo: item index; check box:
// "1" or "0"). A target may
// replace the value with one of its own (a code, an inverted flag).
struct ParaValue
{
    QWidget *control = nullptr;
    QString key;
    QString title;
    QString value;
    // What a refusal says when the page words it itself; else the service's message.
    QString refusal;
};

enum class PostOutcome {
    Sent,    // the service took it; the flags are cleared
    Refused, // the call failed; the flags are cleared and the service's message shown
    Held,    // nothing was sent (a guard of the page); the flags stay
    Dropped, // nothing to send it to; the flags are cleared
};

// Which mark a control's finishing needs before it posts.
enum class PostTest {
    Changed, // the user changed the value
    Entered, // the user entered the control (check boxes; some pages' edits and combos)
};

struct BindOptions
{
    PostTest test = PostTest::Changed;
    bool postOnReturn = true; // edits
    // Leaving the control posts after this mark; unset: the same as test.
    std::optional<PostTest> exitTest = std::nullopt;
};

class TParaBinder final : public QObject
{
    Q_OBJECT

public:
    using Target = std::function<PostOutcome(ParaValue &value)>;

    // The flags live in the window; the binder only reads and writes them.
    TParaBinder(bool &entered, bool &changed, bool &loading, QObject *parent);

    // Entered on focus-in; changed on the user's typing; posts on Return or on leaving.
    void BindEdit(QLineEdit *edit, Target target, BindOptions options = {});
    // Entered on focus-in or the calendar opening; changed by a date chosen or typed; posts
    // when the calendar closes, or when the box is left after typing.
    void BindDate(DateEdit *date, Target target, BindOptions options = {});
    // Entered on focus-in or the drop-down opening; changed when the user makes another item
    // current (the same item again is no change); posts with an item when the drop-down closes,
    // or when the box is left after a change made with the keys or the wheel.
    void BindCombo(TClosePopupCombo *combo, Target target, BindOptions options = {});
    // A user's click enters and posts at once.
    void BindCheck(QCheckBox *box, Target target);
    // Entered on focus-in; changed by a tick given or taken; posts when the box is left changed.
    void BindCheckOnLeave(QCheckBox *box, Target target);

    // The marks, for the controls a page tracks itself.
    void MarkEntered();
    void MarkChanged();
    void ClearMarks();
    // Posts the control's value when the test holds; the page's own triggers use it too.
    void Post(QWidget *control, const Target &target, PostTest test);

    static QString ValueOf(const QWidget *control);

private:
    void watchFocus(QWidget *control, std::function<void()> onExit);

    bool &entered;
    bool &changed;
    bool &loading;
};

// Holds the loading flag while a loader fills keyed controls.
class ParaLoadingScope
{
public:
    explicit ParaLoadingScope(bool &loading)
        : loading(loading)
        , was(loading)
    {
        loading = true;
    }
    ~ParaLoadingScope() { loading = was; }
    ParaLoadingScope(const ParaLoadingScope &) = delete;
    ParaLoadingScope &operator=(const ParaLoadingScope &) = delete;

private:
    bool &loading;
    bool was;
};

// A loader's writes, which never count as the user's: text of an edit or date box, item index
// of a combo (none when outside its items), check state.
void FillText(QLineEdit *edit, const QString &text);
void FillIndex(TClosePopupCombo *combo, int index);
void FillChecked(QCheckBox *box, bool checked);
