#pragma once

#include <QIcon>
#include <QList>

// The windows' shared button images, by the indices they are addressed with: the system icon
// theme's where it has them, Qt's own otherwise; empty in a program without windows.
QList<QIcon> StandardImageList();
