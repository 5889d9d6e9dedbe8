#include "Json.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <simdjson.h>
#include <string_view>
#include <unordered_map>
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

// An object's pairs in the order they come; a repeated key keeps its first place and takes the
// last value, as nlohmann's own parser does. Keys are looked up by scanning the few pairs of a
// small object and through a hash over the pairs of a larger one, never by the ordered map's
// own search, which walks every key before it.
class ObjectBuilder
{
public:
    explicit ObjectBuilder(size_t expected = 0)
        : value(Json::value_t::object)
    {
        pairs().reserve(expected);
        if (expected > ScanLimit)
            index.reserve(expected);
    }

    void Add(std::string_view key, Json item)
    {
        if (Json *slot = find(key)) {
            *slot = std::move(item);
            return;
        }
        auto &list = pairs();
        const size_t capacity = list.capacity();
        list.emplace_back(std::string(key), std::move(item));
        if (list.size() <= ScanLimit)
            return;
        // The index points into the pairs' own keys: rebuilt when they move.
        if (list.capacity() != capacity || index.empty())
            reindex();
        else
            index.emplace(list.back().first, list.size() - 1);
    }

    Json Take() { return std::move(value); }

private:
    static constexpr size_t ScanLimit = 32;
    using Pairs = std::vector<Json::object_t::value_type>;

    Pairs &pairs() { return static_cast<Pairs &>(value.get_ref<Json::object_t &>()); }

    Json *find(std::string_view key)
    {
        auto &list = pairs();
        if (list.size() > ScanLimit) {
            const auto hit = index.find(key);
            return hit == index.end() ? nullptr : &list[hit->second].second;
        }
        for (auto &pair : list) {
            if (pair.first == key)
                return &pair.second;
        }
        return nullptr;
    }

    void reindex()
    {
        const auto &list = pairs();
        index.clear();
        for (size_t i = 0; i < list.size(); ++i)
            index.emplace(list[i].first, i);
    }

    Json value;
    std::unordered_map<std::string_view, size_t> index;
};

// simdjson refuses numbers it cannot hold exactly (beyond 64 bits, out of double range); those
// rare documents are read by nlohmann's tokenizer, which keeps such numbers as doubles, into
// the same builders as the fast path, so that they cost about as much.
class SaxBuilder
{
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return place(Json()); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const string_t &) { return place(Json(value)); }
    bool string(string_t &value) { return place(Json(std::move(value))); }
    bool binary(binary_t &) { return false; }

    bool start_object(size_t)
    {
        if (open.size() >= size_t(MaxJsonDepth))
            return false;
        open.push_back(Frame{ObjectBuilder(), Json(), {}, 0, true});
        return true;
    }
    bool key(string_t &key)
    {
        Frame &frame = open.back();
        if (++frame.keys > MaxObjectKeys)
            return false;
        frame.key = std::move(key);
        return true;
    }
    bool end_object()
    {
        Json object = open.back().object.Take();
        open.pop_back();
        return place(std::move(object));
    }
    bool start_array(size_t)
    {
        if (open.size() >= size_t(MaxJsonDepth))
            return false;
        open.push_back(Frame{ObjectBuilder(), Json(Json::value_t::array), {}, 0, false});
        return true;
    }
    bool end_array()
    {
        Json array = std::move(open.back().array);
        open.pop_back();
        return place(std::move(array));
    }
    bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    Json root;

private:
    struct Frame
    {
        ObjectBuilder object;
        Json array;
        string_t key;
        size_t keys;
        bool isObject;
    };

    bool place(Json value)
    {
        if (open.empty())
            root = std::move(value);
        else if (open.back().isObject)
            open.back().object.Add(open.back().key, std::move(value));
        else
            open.back().array.get_ref<Json::array_t &>().push_back(std::move(value));
        return true;
    }

    std::vector<Frame> open;
};

bool parseWithNlohmann(const QByteArray &utf8, Json &out)
{
    SaxBuilder builder;
    if (!Json::sax_parse(utf8.constData(), utf8.constData() + utf8.size(), &builder))
        return false;
    out = std::move(builder.root);
    return true;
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
    ObjectBuilder builder(count);
    for (const simdjson::dom::key_value_pair field : object)
        builder.Add(field.key, fromElement(field.value, depth + 1));
    return builder.Take();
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
    // Only the free space after the data counts: text cut from the front of an array has its
    // free space before it. (This Qt has no const data_ptr(); the array is only looked at.)
    const size_t room = size_t(const_cast<QByteArray &>(utf8).data_ptr().freeSpaceAtEnd());
    simdjson::dom::element root;
    simdjson::error_code error;
    if (room >= simdjson::SIMDJSON_PADDING && text == utf8.constData())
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
