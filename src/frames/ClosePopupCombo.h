#pragma once
// A combo box that says when the user's drop-down opens and when it closes.

#include <QComboBox>

class TClosePopupCombo final : public QComboBox
{
    Q_OBJECT

public:
    explicit TClosePopupCombo(QWidget *parent = nullptr);
    void showPopup() override;
    void hidePopup() override;

signals:
    void PopupOpened();
    // The drop-down the user opened closed; a choice made in it is already the current item.
    void PopupClosed();

private:
    void finishClose();

    // Qt also closes the drop-down when the combo is hidden or disabled; only a shown one counts.
    bool popupShown = false;
    bool closePending = false;
};
