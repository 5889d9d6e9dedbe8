#pragma once
// The table of the games page's dashboard buttons: 81 column buttons and 101 grid buttons.

#include <QString>
#include <span>

struct GameButtonDef
{
    const char *name;
    const char *caption; // UTF-8
};

std::span<const GameButtonDef> CornerButtonDefs();
std::span<const GameButtonDef> GridButtonDefs();
// "btn<Name>" when the grid button "gbtn<Name>" has a column twin, else "".
QString ColumnTwinOf(const QString &gridName);
