#pragma once
// The program's questions and messages as real modal message boxes, answered as a user answers
// them: while the box runs its own event loop, first what the user does meanwhile (the mouse
// button or the key let go over the window behind, which the box keeps from it), then a click on
// the box's button through the box's window.

#include "DialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

class ModalDialogs final : public DialogService
{
public:
    int ConfirmYesNo(const QString &text) override
    {
        questions << DisplayText(text);
        const int answer = answers.isEmpty() ? No : answers.takeFirst();
        QMessageBox box(QMessageBox::Question, QString(), DisplayText(text), QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        const int result = run(box, box.button(answer == Yes ? QMessageBox::Yes : QMessageBox::No));
        return result == QMessageBox::Yes ? Yes : No;
    }

    void ShowMessage(const QString &text) override
    {
        messages << DisplayText(text);
        QMessageBox box(QMessageBox::Information, QString(), DisplayText(text), QMessageBox::Ok);
        run(box, box.button(QMessageBox::Ok));
    }

    QStringList questions;
    QStringList messages;
    QList<int> answers; // one a question; No when none is left
    // Done while each box is up, before it is answered.
    std::function<void()> meanwhile;
    // Boxes that ran as the application's modal window.
    int modalBoxes = 0;

private:
    int run(QMessageBox &box, QAbstractButton *answer)
    {
        QTimer::singleShot(0, &box, [this, &box, answer] {
            if (!QTest::qWaitForWindowExposed(&box))
                ADD_FAILURE() << "the box never showed";
            if (QApplication::activeModalWidget() == &box)
                ++modalBoxes;
            if (meanwhile)
                meanwhile();
            QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, answer->mapTo(&box, answer->rect().center()));
            if (box.isVisible()) {
                ADD_FAILURE() << "the click did not answer the box";
                answer->click();
            }
        });
        return box.exec();
    }
};
