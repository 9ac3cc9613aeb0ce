/*
 * Parses JSON text with nlohmann::json and hands out nodes that carry their own place, so a
 * failure can name file and path. ReadJsonFile loads the bytes and passes them to ParseJson, which
 * runs the parser with a PathTracker as callback and wraps the result in a JsonDocument. Root
 * gives the first JsonNode; Find, Get, At and the walk functions derive child nodes with longer
 * paths, and the As functions convert a value after checking its type and range. Nodes point into
 * the document's heap data, so the document has to outlive them.
 */
#include "platform/content/json_node.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vesk {

// Kept behind a pointer so that its address stays the same when the document moves; nodes hold
// pointers to both members.
struct JsonDocument::Data {
    std::string file;
    nlohmann::json value;
};

JsonDocument::JsonDocument(std::string file, nlohmann::json value)
    : _data(new Data{std::move(file), std::move(value)}) {}
// Defaulted here, where Data is complete, because destroying the unique_ptr needs the full type.
// Moving hands over the pointer, so nodes already taken stay valid with the new owner; assigning
// over a document frees its old data and leaves that data's nodes dangling.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

const std::string& JsonDocument::File() const {
    return _data->file;
}
JsonNode JsonDocument::Root() const {
    return JsonNode(_data->value, _data->file, std::string());
}

namespace {

/// Follows the parser through the document so that a problem the library would let pass or
/// report without a place (a repeated key, which it resolves by keeping the last; a number beyond
/// the double range; nesting deep enough to exhaust the stack of a recursive reader) is reported
/// at its JSON path.
class PathTracker {
public:
    explicit PathTracker(const std::string& file) : _file(file) {}

    // Returns true for each event so that the parser keeps the value; problems leave by exception.
    // The stack holds one frame per open container, which is why a key event can rely on a frame
    // being there.
    bool OnEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::key: {
                Frame& top = _stack.back();
                const std::string& key = parsed.get_ref<const std::string&>();
                if (!top.keys.insert(key).second)
                    throw ContentError(_file, top.path, "duplicate key \"" + key + "\"");
                top.pendingKey = key;
                break;
            }
            case E::object_start:
            case E::array_start: {
                // Advances the parent's index before the child frame covers it, so that the
                // sibling after this container gets the next number. The path is taken before the
                // depth check so that the error can name the container that goes too deep: with
                // 256 open, the 257th is refused.
                std::string path = NextPath(true);
                if (_stack.size() >= kMaxJsonDepth)
                    throw ContentError(_file, path,
                                       "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
                _stack.push_back(Frame{event == E::array_start, 0, std::move(path), {}, {}});
                break;
            }
            case E::object_end:
            case E::array_end:
                _stack.pop_back();
                break;
            case E::value:
                NextPath(true);
                break;
        }
        return true;
    }

    /// The path of the value the parser is reading now (before it is complete).
    std::string NextPath(bool advance = false) {
        // No open container means the document's root, whose path is empty. Otherwise, with path
        // "waves" and nextIndex 2 the result is "waves[2]"; in that element's own frame the key
        // "time" gives "waves[2].time".
        if (_stack.empty()) return std::string();
        Frame& top = _stack.back();
        if (top.array) {
            std::string p = top.path + "[" + std::to_string(top.nextIndex) + "]";
            if (advance) ++top.nextIndex;
            return p;
        }
        return top.path.empty() ? top.pendingKey : top.path + "." + top.pendingKey;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t nextIndex = 0;
        std::string path;
        std::set<std::string> keys;
        std::string pendingKey;
    };
    const std::string& _file;
    std::vector<Frame> _stack;
};

/// The library's text without its "[json.exception.parse_error.101] parse error at " prefix.
std::string LibraryDetail(const std::string& what, const std::string& marker) {
    // For syntax errors the marker leaves text that starts with the line and column. Without the
    // marker the bracketed prefix is cut at "] ", and text with neither comes back whole.
    size_t at = what.find(marker);
    if (at != std::string::npos) return what.substr(at + marker.size());
    at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

JsonDocument ParseJson(std::string_view text, std::string file) {
    nlohmann::json value;
    // Has to be outside the try block, as the second handler asks it for the path of the value
    // that failed; that value raised no event, so the index has not moved past it.
    PathTracker tracker(file);
    try {
        value = nlohmann::json::parse(
            text.begin(), text.end(),
            [&tracker](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker.OnEvent(event, parsed);
            });
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from exception, so its handler has to stand first. The text already
        // carries line and column, so the path stays empty.
        throw ContentError(file, "", "invalid JSON: " + LibraryDetail(e.what(), "parse error at "));
    } catch (const nlohmann::json::exception& e) {
        // A number the double range cannot hold ("1e309"), reported where it stands.
        throw ContentError(file, tracker.NextPath(), LibraryDetail(e.what(), "] "));
    }
    return JsonDocument(std::move(file), std::move(value));
}

JsonDocument ReadJsonFile(const std::filesystem::path& path, std::string displayName) {
    if (displayName.empty()) displayName = path.generic_string();
    std::error_code ec;
    // Tested first since some platforms let a folder be opened as a stream. The error_code form
    // does not throw; a missing path yields false and fails at the open below.
    if (std::filesystem::is_directory(path, ec))
        throw ContentError(displayName, "", "cannot read: it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "", std::string("cannot read: ") + std::strerror(errno));
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ContentError(displayName, "", "cannot read: read error");
    return ParseJson(ss.str(), std::move(displayName));
}

JsonNode::JsonNode(const nlohmann::json& value, const std::string& file, std::string path)
    : _value(&value), _file(&file), _path(std::move(path)) {}

bool JsonNode::IsNull() const {
    return _value->is_null();
}
bool JsonNode::IsBool() const {
    return _value->is_boolean();
}
bool JsonNode::IsNumber() const {
    return _value->is_number();
}
bool JsonNode::IsString() const {
    return _value->is_string();
}
bool JsonNode::IsArray() const {
    return _value->is_array();
}
bool JsonNode::IsObject() const {
    return _value->is_object();
}

std::string JsonNode::Describe() const {
    // Containers are named, not printed, which keeps messages short however large the content is.
    // Scalars use dump, so strings come with quotes; a text of 70 bytes is cut to 57 plus three
    // dots, 60 in all.
    if (_value->is_array()) return _value->empty() ? "an empty array" : "an array";
    if (_value->is_object()) return _value->empty() ? "an empty object" : "an object";
    std::string s = _value->dump();
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

void JsonNode::Fail(std::string_view problem) const {
    throw ContentError(*_file, _path, std::string(problem));
}

void JsonNode::FailExpected(std::string_view what) const {
    Fail("expected " + std::string(what) + ", got " + Describe());
}

std::string JsonNode::ChildPath(std::string_view key) const {
    return _path.empty() ? std::string(key) : _path + "." + std::string(key);
}

std::string JsonNode::ElementPath(std::size_t index) const {
    return _path + "[" + std::to_string(index) + "]";
}

void JsonNode::RequireObject() const {
    if (!_value->is_object()) FailExpected("an object");
}

void JsonNode::RequireArray() const {
    if (!_value->is_array()) FailExpected("an array");
}

void JsonNode::RequireArray(std::size_t n, std::string_view what) const {
    if (!_value->is_array() || _value->size() != n)
        FailExpected("an array of " + std::to_string(n) + " " + std::string(what));
}

bool JsonNode::Has(std::string_view key) const {
    // Answers false on a non-object, where Find would throw. A member whose value is null counts
    // as present in both.
    return _value->is_object() && _value->contains(key);
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
    RequireObject();
    auto it = _value->find(key);
    if (it == _value->end()) return std::nullopt;
    return JsonNode(*it, *_file, ChildPath(key));
}

JsonNode JsonNode::Get(std::string_view key) const {
    std::optional<JsonNode> n = Find(key);
    if (!n) throw ContentError(*_file, ChildPath(key), "missing required field");
    return *n;
}

std::vector<std::string> JsonNode::Keys() const {
    RequireObject();
    std::vector<std::string> keys;
    for (auto it = _value->begin(); it != _value->end(); ++it) keys.push_back(it.key());
    return keys;
}

void JsonNode::ExpectOnly(std::initializer_list<std::string_view> known) const {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    ExpectOnly(std::vector<std::string_view>(known));
}

void JsonNode::ExpectOnly(const std::vector<std::string_view>& known) const {
    RequireObject();
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || k == it.key();
        if (found) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        throw ContentError(*_file, ChildPath(it.key()),
                           "unknown field" + (list.empty() ? std::string(" (none allowed here)")
                                                           : " (known: " + list + ")"));
    }
}

std::size_t JsonNode::Size() const {
    RequireArray();
    return _value->size();
}

JsonNode JsonNode::At(std::size_t index) const {
    RequireArray();
    if (index >= _value->size())
        throw ContentError(*_file, ElementPath(index),
                           "missing element (the array has " + std::to_string(_value->size()) + ")");
    return JsonNode((*_value)[index], *_file, ElementPath(index));
}

std::optional<JsonNode> JsonNode::WalkImpl(std::string_view path, bool required) const {
    // Trace of "waves[2].time": key "waves" ends at 5, "[2]" leads to element 2 and position 8,
    // the dot is skipped, and "time" runs to the end at 13. Dots are just separators, and an empty
    // path gives this node itself.
    JsonNode cur = *this;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string_view::npos)
                throw std::invalid_argument("bad JSON path: " + std::string(path));
            std::size_t index =
                static_cast<std::size_t>(std::stoul(std::string(path.substr(i + 1, close - i - 1))));
            cur.RequireArray();
            if (index >= cur._value->size()) {
                // At throws here with the full path and the array size, so the empty return below
                // is reached only when the step is optional. Get does the same for a missing
                // member.
                if (required) cur.At(index);
                return std::nullopt;
            }
            cur = cur.At(index);
            i = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        std::string_view key =
            path.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        std::optional<JsonNode> next = cur.Find(key);
        if (!next) {
            if (required) cur.Get(key);
            return std::nullopt;
        }
        cur = *next;
        i = end == std::string_view::npos ? path.size() : end;
    }
    return cur;
}

JsonNode JsonNode::Walk(std::string_view path) const {
    // The result holds a node: with required set, each empty return in WalkImpl is preceded by a
    // call that throws.
    return *WalkImpl(path, true);
}
std::optional<JsonNode> JsonNode::TryWalk(std::string_view path) const {
    return WalkImpl(path, false);
}

bool JsonNode::AsBool() const {
    if (!_value->is_boolean()) FailExpected("true or false");
    return _value->get<bool>();
}

int JsonNode::AsInt() const {
    // Unsigned has to be tested first, as is_number_integer is true for it too. Read as int64,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (_value->is_number_unsigned()) {
        if (_value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail("integer out of range: " + Describe());
        return static_cast<int>(_value->get<std::uint64_t>());
    }
    if (_value->is_number_integer()) {
        std::int64_t v = _value->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("integer out of range: " + Describe());
        return static_cast<int>(v);
    }
    if (_value->is_number_float()) {
        double d = _value->get<double>();
        // 1e3 is stored as a float and gives 1000; 2.5 fails here. The range is checked before the
        // cast, since converting an out-of-range double to int is undefined.
        if (d != std::floor(d)) FailExpected("an integer");
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            Fail("integer out of range: " + Describe());
        return static_cast<int>(d);
    }
    FailExpected("an integer");
}

double JsonNode::AsDouble() const {
    if (!_value->is_number()) FailExpected("a number");
    return _value->get<double>();
}

float JsonNode::AsFloat() const {
    double d = AsDouble();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("number out of the float range: " + Describe());
    return static_cast<float>(d);
}

std::string JsonNode::AsString() const {
    if (!_value->is_string()) FailExpected("a string");
    return _value->get<std::string>();
}

bool RequireBool(const JsonNode& at, std::string_view path) {
    return at.Walk(path).AsBool();
}
int RequireInt(const JsonNode& at, std::string_view path) {
    return at.Walk(path).AsInt();
}
float RequireFloat(const JsonNode& at, std::string_view path) {
    return at.Walk(path).AsFloat();
}
double RequireDouble(const JsonNode& at, std::string_view path) {
    return at.Walk(path).AsDouble();
}
std::string RequireString(const JsonNode& at, std::string_view path) {
    return at.Walk(path).AsString();
}

bool OptionalBool(const JsonNode& at, std::string_view path, bool fallback) {
    // The fallback covers an absent step anywhere on the path, not a bad value: a member that is
    // present but null or of another type makes AsBool throw. The other Optional functions work
    // alike.
    auto n = at.TryWalk(path);
    return n ? n->AsBool() : fallback;
}
int OptionalInt(const JsonNode& at, std::string_view path, int fallback) {
    auto n = at.TryWalk(path);
    return n ? n->AsInt() : fallback;
}
float OptionalFloat(const JsonNode& at, std::string_view path, float fallback) {
    auto n = at.TryWalk(path);
    return n ? n->AsFloat() : fallback;
}
double OptionalDouble(const JsonNode& at, std::string_view path, double fallback) {
    auto n = at.TryWalk(path);
    return n ? n->AsDouble() : fallback;
}
std::string OptionalString(const JsonNode& at, std::string_view path, std::string_view fallback) {
    auto n = at.TryWalk(path);
    return n ? n->AsString() : std::string(fallback);
}

}  // namespace vesk
