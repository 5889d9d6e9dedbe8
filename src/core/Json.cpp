#include "Json.h"

#include <vector>

std::string ToUtf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString JsonText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return FromUtf8(value.get_ref<const std::string &>());
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QString();
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return FromUtf8(DumpJson(value));
    }
}

std::string DumpJson(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString DumpJsonText(const Json &value)
{
    return FromUtf8(DumpJson(value));
}

namespace {

// Reading, copying or writing a value recurses once per level, so a reply nested deeper
// than any real document could run the stack out; such text is refused as unreadable.
constexpr int MaxJsonDepth = 512;

bool nestedTooDeep(const QByteArray &utf8)
{
    const char *text = utf8.constData();
    const qsizetype size = utf8.size();
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Keys of one object are kept in order and checked for duplicates one by one, so an object
// with a huge number of keys takes quadratic time; real rows have a few dozen keys.
constexpr int MaxObjectKeys = 10000;

struct TooManyKeys
{};

} // namespace

bool ParseJson(const QByteArray &utf8, Json &out)
{
    if (nestedTooDeep(utf8)) {
        out = nullptr;
        return false;
    }
    std::vector<int> keysOfOpenObjects;
    const Json::parser_callback_t countKeys = [&keysOfOpenObjects](int, Json::parse_event_t event, Json &) {
        if (event == Json::parse_event_t::object_start)
            keysOfOpenObjects.push_back(0);
        else if (event == Json::parse_event_t::object_end && !keysOfOpenObjects.empty())
            keysOfOpenObjects.pop_back();
        else if (event == Json::parse_event_t::key && !keysOfOpenObjects.empty() &&
                 ++keysOfOpenObjects.back() > MaxObjectKeys)
            throw TooManyKeys();
        return true;
    };
    try {
        out = Json::parse(utf8.constData(), utf8.constData() + utf8.size(), countKeys, false);
    } catch (const TooManyKeys &) {
        out = nullptr;
        return false;
    }
    if (out.is_discarded()) {
        out = nullptr;
        return false;
    }
    return true;
}

bool ParseJson(const QString &text, Json &out)
{
    return ParseJson(text.toUtf8(), out);
}

const Json *FindKey(const Json &object, const QString &key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(ToUtf8(key));
    return it == object.end() ? nullptr : &*it;
}

const Json *FindKeyTwoWay(const Json &object, const QString &key)
{
    if (const Json *hit = FindKey(object, key))
        return hit;
    return FindKey(object, key.toLower());
}

const Json *FindKeyThreeWay(const Json &object, const QString &key)
{
    if (const Json *hit = FindKeyTwoWay(object, key))
        return hit;
    return FindKey(object, key.toUpper());
}
