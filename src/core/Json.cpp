#include "Json.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <simdjson.h>
#include <string_view>
#include <unordered_set>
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

// Keys of one object are kept in order, so every lookup and every duplicate check walks them;
// objects with a huge number of keys are refused. Real rows have a few dozen keys.
constexpr size_t MaxObjectKeys = 10000;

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

struct TooManyKeys
{
};

// simdjson refuses numbers it cannot hold exactly (beyond 64 bits, out of double range); those
// rare documents are read by nlohmann, which keeps them as doubles.
bool parseWithNlohmann(const QByteArray &utf8, Json &out)
{
    if (nestedTooDeep(utf8))
        return false;
    std::vector<size_t> keysOfOpenObjects;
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
        return false;
    }
    return !out.is_discarded();
}

struct LimitExceeded
{
};

// depth: the containers around the element.
Json fromElement(simdjson::dom::element element, int depth);

Json fromObject(simdjson::dom::object object, int depth)
{
    const size_t count = object.size();
    if (count > MaxObjectKeys || depth >= MaxJsonDepth)
        throw LimitExceeded();
    Json value(Json::value_t::object);
    auto &pairs = value.get_ref<Json::object_t &>();
    // The ordered map's own insert searches every key before it; the pairs are appended
    // directly and only a repeated key (the last value wins, in the first one's place) takes
    // the searching insert.
    auto &list = static_cast<std::vector<Json::object_t::value_type> &>(pairs);
    list.reserve(count);
    std::unordered_set<std::string_view> seen;
    constexpr size_t ScanLimit = 32;
    if (count > ScanLimit)
        seen.reserve(count);
    for (const simdjson::dom::key_value_pair field : object) {
        bool repeated = false;
        if (count > ScanLimit) {
            repeated = !seen.insert(field.key).second;
        } else {
            for (const auto &pair : list) {
                if (pair.first == field.key) {
                    repeated = true;
                    break;
                }
            }
        }
        if (repeated)
            pairs[std::string(field.key)] = fromElement(field.value, depth + 1);
        else
            list.emplace_back(std::string(field.key), fromElement(field.value, depth + 1));
    }
    return value;
}

Json fromElement(simdjson::dom::element element, int depth)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::OBJECT:
        return fromObject(simdjson::dom::object(element), depth);
    case element_type::ARRAY: {
        if (depth >= MaxJsonDepth)
            throw LimitExceeded();
        const simdjson::dom::array items(element);
        Json value(Json::value_t::array);
        auto &list = value.get_ref<Json::array_t &>();
        list.reserve(items.size());
        for (const simdjson::dom::element item : items)
            list.push_back(fromElement(item, depth + 1));
        return value;
    }
    case element_type::STRING:
        return Json(std::string(std::string_view(element)));
    case element_type::INT64: {
        // As nlohmann reads them: a number without a sign is unsigned.
        const int64_t number = int64_t(element);
        return number >= 0 ? Json(uint64_t(number)) : Json(number);
    }
    case element_type::UINT64:
        return Json(uint64_t(element));
    case element_type::DOUBLE:
        return Json(double(element));
    case element_type::BOOL:
        return Json(bool(element));
    case element_type::NULL_VALUE:
        break;
    }
    return Json();
}

// Parsers are reused, each by one thread at a time: the stand-in parses requests on its server
// threads while the client parses replies; a parser's buffers grow to the largest document. Not
// thread_local: a thread-local object with a destructor keeps a module library (the report and
// fingerprint modules link this code) loaded after it is freed, until its thread ends, so an
// updated module would never be loaded again.
class ParserLease
{
public:
    ParserLease()
    {
        std::lock_guard lock(mutex());
        if (!idle().empty()) {
            parser = std::move(idle().back());
            idle().pop_back();
        } else {
            parser = std::make_unique<simdjson::dom::parser>();
        }
    }
    ~ParserLease()
    {
        std::lock_guard lock(mutex());
        constexpr size_t KeptIdle = 8;
        if (idle().size() < KeptIdle)
            idle().push_back(std::move(parser));
    }
    ParserLease(const ParserLease &) = delete;
    ParserLease &operator=(const ParserLease &) = delete;

    std::unique_ptr<simdjson::dom::parser> parser;

private:
    static std::mutex &mutex()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<std::unique_ptr<simdjson::dom::parser>> &idle()
    {
        static std::vector<std::unique_ptr<simdjson::dom::parser>> parsers;
        return parsers;
    }
};

bool parseWithSimdjson(const QByteArray &utf8, Json &out, bool &numberRefused)
{
    const char *text = utf8.constData();
    size_t size = size_t(utf8.size());
    // nlohmann skips a leading byte-order mark and ends the text at a zero byte (payloads padded
    // with zeros read as their text); simdjson does neither.
    if (size >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        size -= 3;
    }
    if (const void *zero = memchr(text, 0, size))
        size = size_t(static_cast<const char *>(zero) - text);
    ParserLease lease;
    simdjson::dom::parser &parser = *lease.parser;
    // simdjson counts levels its own way (a scalar inside the deepest array counts as one): its
    // limit only guards the stack, the containers are counted while converting.
    constexpr size_t ParserDepth = MaxJsonDepth + 8;
    if (parser.max_depth() != ParserDepth || parser.capacity() < size) {
        if (parser.allocate(qMax(size, parser.capacity()), ParserDepth) != simdjson::SUCCESS)
            return false;
    }
    // The input is read past its end in blocks: a buffer with room enough behind the text is
    // parsed in place, any other one copied.
    const size_t room = size_t(utf8.capacity() - utf8.size());
    simdjson::dom::element root;
    simdjson::error_code error;
    if (utf8.capacity() > 0 && room >= simdjson::SIMDJSON_PADDING && text == utf8.constData())
        error = parser.parse(text, size, false).get(root);
    else
        error = parser.parse(text, size, true).get(root);
    if (error != simdjson::SUCCESS) {
        numberRefused = error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE;
        return false;
    }
    try {
        out = fromElement(root, 0);
    } catch (const LimitExceeded &) {
        return false;
    }
    return true;
}

} // namespace

bool ParseJson(const QByteArray &utf8, Json &out)
{
    bool numberRefused = false;
    bool parsed = parseWithSimdjson(utf8, out, numberRefused);
    if (!parsed && numberRefused)
        parsed = parseWithNlohmann(utf8, out);
    if (!parsed)
        out = nullptr;
    return parsed;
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
