// The read side of the client's current rows: cursor, field accessor, positional readers.
#include "Interface_Function.h"

#include "TextUtil.h"

// ---- TSQLFieldFunc ------------------------------------------------------------------------

void TSQLFieldFunc::Reset()
{
    // Row numbers start at 1, so 0 marks an accessor bound to no row.
    BoundRow = 0;
    FieldName.clear();
    Value.reset();
}

QString TSQLFieldFunc::AsString() const
{
    // A null Value reads as empty text; the integer and float readers parse this same text, with 0
    // as their fallback.
    return Value ? JsonText(*Value) : QString();
}

int TSQLFieldFunc::AsInteger() const
{
    return ParseInt(AsString(), 0);
}

double TSQLFieldFunc::AsFloat() const
{
    return ParseFloat(AsString(), 0.0);
}

bool TSQLFieldFunc::AsBoolean() const
{
    if (!Value)
        return false;
    // Text decides, not the JSON type: blank, "0" and "false" in any letter case are false, a
    // whole number is false only when zero ("00"), and other text such as "no" is true.
    const QString text = AsString();
    const QString trimmed = TrimText(text);
    if (trimmed.isEmpty() || trimmed == u"0" || TrimText(text.toUpper()) == u"FALSE")
        return false;
    int number = 0;
    if (TryParseInt(text, number))
        return number != 0;
    return true;
}

// ---- cursor -------------------------------------------------------------------------------

bool TInterfaceFunc::First()
{
    if (!cursorHasRows())
        return false;
    RowNo = 1;
    AtEnd = false;
    return true;
}

bool TInterfaceFunc::Next()
{
    if (!cursorHasRows() || AtEnd)
        return false;
    // With two rows, RowNo goes 1, 2, 3; the step to 3 sets AtEnd and returns false, and later
    // calls stop at the guard above, so RecNo stays at 3.
    ++RowNo;
    if (RowNo <= RowCount)
        return true;
    AtEnd = true;
    return false;
}

bool TInterfaceFunc::Eof() const
{
    // No rows counts as the end, so a loop that tests Eof first never enters its body.
    return cursorHasRows() ? AtEnd : true;
}

// Hands out the one shared accessor, so read a field before asking for the next. The result is
// nullptr without rows, but a blank accessor past the end or for a missing key.
TSQLFieldFunc *TInterfaceFunc::FieldByName(const QString &key)
{
    if (!cursorHasRows() || !FieldFunc)
        return nullptr;
    if (AtEnd) {
        FieldFunc->Reset();
        return FieldFunc.get();
    }
    if (RowNo <= 0 || RowNo > RowCount)
        return nullptr;
    const JsonPtr row = RowAt(RowNo - 1);
    // FreeRows drops Rows but leaves RowCount, so row can be null here even though the cursor
    // checks passed.
    const Json *value = row ? FindKeyTwoWay(*row, key) : nullptr;
    if (!value) {
        FieldFunc->Reset();
        return FieldFunc.get();
    }
    FieldFunc->BoundRow = RowNo;
    FieldFunc->FieldName = key;
    // Points at the field but shares ownership of the whole row array, so the value outlives a
    // later FreeRows.
    FieldFunc->Value = JsonPtr(row, value);
    return FieldFunc.get();
}

// ---- positional readers -------------------------------------------------------------------

JsonPtr TInterfaceFunc::RowAt(int i) const
{
    if (!Rows || !Rows->is_array() || i < 0 || size_t(i) >= Rows->size())
        return nullptr;
    const Json &row = (*Rows)[size_t(i)];
    // A JSON null row is reported like an index out of range.
    return row.is_null() ? nullptr : JsonPtr(Rows, &row);
}

QString TInterfaceFunc::RowFieldText(int i, const QString &key) const
{
    const JsonPtr row = RowAt(i);
    if (!row)
        return QString();
    const Json *value = FindKeyThreeWay(*row, key);
    return value ? JsonText(*value) : QString();
}

int TInterfaceFunc::RowFieldInt(int i, const QString &key) const
{
    return ParseInt(RowFieldText(i, key), 0);
}

double TInterfaceFunc::RowFieldFloat(int i, const QString &key) const
{
    return ParseFloat(RowFieldText(i, key), 0.0);
}

JsonPtr TInterfaceFunc::RowFieldArray(int i, const QString &key) const
{
    const JsonPtr row = RowAt(i);
    if (!row)
        return nullptr;
    const Json *value = FindKeyThreeWay(*row, key);
    // The value's type is not checked: a scalar comes back too, and RowFieldObject relies on this
    // same path.
    return value ? JsonPtr(row, value) : nullptr;
}

QString TInterfaceFunc::ArrayFieldText(JsonRef array, int i, const QString &key)
{
    if (array.isNull() || !array->is_array() || i < 0 || size_t(i) >= array->size())
        return QString();
    const Json *value = FindKeyThreeWay((*array)[size_t(i)], key);
    return value ? JsonText(*value) : QString();
}

int TInterfaceFunc::ArrayFieldInt(JsonRef array, int i, const QString &key)
{
    return ParseInt(ArrayFieldText(array, i, key), 0);
}

QString TInterfaceFunc::ObjectFieldText(JsonRef object, const QString &key)
{
    if (object.isNull() || key.isEmpty())
        return QString();
    const Json *value = FindKeyThreeWay(*object, key);
    return value ? JsonText(*value) : QString();
}

// ---- text helpers -------------------------------------------------------------------------

void TInterfaceFunc::SplitPieces(const QString &text, const QString &separator, QStringList &list)
{
    list.clear();
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            list << text;
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            break;
        const QString piece = text.mid(from, at - from);
        // An empty piece becomes one space and keeps its position: "a,,b," split at "," gives "a",
        // " ", "b".
        list << (piece.isEmpty() ? QStringLiteral(" ") : piece);
        from = at + separator.size();
    }
    // Text ending in the separator leaves from at the text's size, so no last piece is added.
    if (from < text.size())
        list << text.mid(from);
}

QString TInterfaceFunc::SubstituteText(const QString &text, const QString &oldText, const QString &newText)
{
    // QString::replace with an empty search text would insert newText around every character.
    if (oldText.isEmpty())
        return text;
    QString out = text;
    return out.replace(oldText, newText);
}
