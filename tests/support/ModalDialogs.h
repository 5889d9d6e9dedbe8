#pragma once
// The program's questions and messages as real modal message boxes, answered as a user answers
// them: while the box runs its own event loop, first what the user does meanwhile (the mouse
// button or the key let go over the window behind, which the box keeps from it), then a click on
// the box's button through the box's window, or Enter on the box with the answer its default: the
// box shuts on the key's press, and the window system brings its release to the window behind.

#include "DialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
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
    // How many of the next boxes the user answers with Enter instead of a click.
    int keyAnswers = 0;

private:
    int run(QMessageBox &box, QAbstractButton *answer)
    {
        const bool byKey = keyAnswers > 0;
        if (byKey) {
            --keyAnswers;
            box.setDefaultButton(qobject_cast<QPushButton *>(answer));
        }
        QPointer<QWindow> behind = QGuiApplication::focusWindow();
        if (!behind && QApplication::focusWidget())
            behind = QApplication::focusWidget()->window()->windowHandle();
        QTimer::singleShot(0, &box, [this, &box, answer, byKey] {
            if (!QTest::qWaitForWindowExposed(&box))
                ADD_FAILURE() << "the box never showed";
            if (QApplication::activeModalWidget() == &box)
                ++modalBoxes;
            if (meanwhile)
                meanwhile();
            if (byKey)
                QTest::keyPress(box.windowHandle(), Qt::Key_Return);
            else
                QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, answer->mapTo(&box, answer->rect().center()));
            if (box.isVisible()) {
                ADD_FAILURE() << "the answer did not shut the box";
                answer->click();
            }
        });
        const int result = box.exec();
        // Once the program is back in its event loop, as the window system queues it.
        if (byKey)
            QTimer::singleShot(0, [behind] {
                if (behind)
                    QTest::keyRelease(behind, Qt::Key_Return);
            });
        return result;
    }
};
