#pragma once
// The one JSON type of the program: keys keep the order in which they were added,
// which the service and the request formats rely on.

#include <QByteArray>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// A reply or row array handed out by the cloud client. Shared, read-only: the holder
// keeps it alive however many calls the client makes afterwards. nullptr means "none".
using JsonPtr = std::shared_ptr<const Json>;

// A nullable, non-owning view for readers that accept an object or array from anywhere.
class JsonRef
{
public:
    JsonRef() = default;
    JsonRef(std::nullptr_t) {}
    JsonRef(const Json &value)
        : ptr(&value)
    {}
    JsonRef(const Json *value)
        : ptr(value)
    {}
    JsonRef(const JsonPtr &value)
        : ptr(value.get())
    {}

    const Json *get() const { return ptr; }
    const Json *operator->() const { return ptr; }
    const Json &operator*() const { return *ptr; }
    bool isNull() const { return ptr == nullptr || ptr->is_null(); }
    explicit operator bool() const { return !isNull(); }

private:
    const Json *ptr = nullptr;
};

std::string ToUtf8(const QString &text);
QString FromUtf8(const std::string &text);

// A JSON string value from a QString.
inline Json JsonStr(const QString &text)
{
    return Json(ToUtf8(text));
}

// The scalar's own text: a string without quotes, a number's literal, true/false.
// Null gives ""; objects and arrays give their compact JSON text.
QString JsonText(const Json &value);

// Compact JSON text, UTF-8, non-ASCII not escaped; invalid UTF-8 is replaced, never thrown.
std::string DumpJson(const Json &value);
QString DumpJsonText(const Json &value);

// Parses without throwing; a parse failure, nesting deeper than 512 levels or an object with
// more than 10,000 keys gives false and leaves out as null.
bool ParseJson(const QByteArray &utf8, Json &out);
bool ParseJson(const QString &text, Json &out);

// Key lookups. Exact first, then the lower-case key, then (three-way only) the upper-case key.
const Json *FindKey(const Json &object, const QString &key);
const Json *FindKeyTwoWay(const Json &object, const QString &key);
const Json *FindKeyThreeWay(const Json &object, const QString &key);
