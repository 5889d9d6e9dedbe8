#pragma once
// The pictures the work pages' buttons take from the data module's shared image list, chosen by
// the button's object name: a button of one name looks the same on every page.

#include <QIcon>
#include <QList>

class QWidget;

// Gives every button of the form whose name has a picture that picture; others stay as they are.
void SetButtonImages(QWidget *form, const QList<QIcon> &images);
