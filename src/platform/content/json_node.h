#pragma once
// Reading JSON content with errors that name the file and the place: every loader goes through
// JsonNode so that a wrong value always reads "file: json.path: problem" (see ContentError).
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/content_error.h"

namespace vesk {

class JsonNode;

/// A parsed file. Nodes taken from it must not outlive it.
class JsonDocument {
public:
    JsonDocument(std::string file, nlohmann::json value);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const std::string& File() const;
    JsonNode Root() const;

private:
    struct Data;
    std::unique_ptr<Data> _data;
};

/// Content nests no deeper than this (objects and arrays); deeper documents are refused.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// Reads and parses a file; `displayName` (default: the path as given) names it in errors.
/// Throws ContentError when the file cannot be read or is not valid JSON, repeats a key in an
/// object, holds a number beyond the double range, or nests deeper than kMaxJsonDepth.
JsonDocument ReadJsonFile(const std::filesystem::path& path, std::string displayName = {});
/// Parses text that claims to come from `file`.
JsonDocument ParseJson(std::string_view text, std::string file);

/// One value in a document with its path. Accessors throw ContentError on the wrong shape.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, const std::string& file, std::string path);

    const nlohmann::json& Json() const { return *_value; }
    const std::string& File() const { return *_file; }
    const std::string& Path() const { return _path; }

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    /// How the value reads in an error: the value itself for scalars, "an array"/"an object" else.
    std::string Describe() const;

    void RequireObject() const;
    void RequireArray() const;
    /// An array of exactly n elements ("expected an array of n <what>").
    void RequireArray(std::size_t n, std::string_view what) const;

    /// Object members. Get throws "missing required field" at the member's path when absent.
    bool Has(std::string_view key) const;
    JsonNode Get(std::string_view key) const;
    std::optional<JsonNode> Find(std::string_view key) const;
    /// Member names in the document's (sorted) order.
    std::vector<std::string> Keys() const;
    /// Any member not in `known` is an error ("unknown field", listing the known ones).
    void ExpectOnly(std::initializer_list<std::string_view> known) const;
    void ExpectOnly(const std::vector<std::string_view>& known) const;

    /// Array elements.
    std::size_t Size() const;
    JsonNode At(std::size_t index) const;

    /// A node below this one: "waves[2].time" (members by '.', elements by [i]). Walk throws
    /// when a step is missing; TryWalk returns nothing then (a wrong shape still throws).
    JsonNode Walk(std::string_view path) const;
    std::optional<JsonNode> TryWalk(std::string_view path) const;

    bool AsBool() const;
    /// A whole number in the int range (2.0 counts; 2.5 does not).
    int AsInt() const;
    /// Any number within the float range.
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;

    /// Throws ContentError for this node.
    [[noreturn]] void Fail(std::string_view problem) const;
    /// Throws "expected <what>, got <value>".
    [[noreturn]] void FailExpected(std::string_view what) const;

    std::string ChildPath(std::string_view key) const;
    std::string ElementPath(std::size_t index) const;

private:
    std::optional<JsonNode> WalkImpl(std::string_view path, bool required) const;

    const nlohmann::json* _value;
    const std::string* _file;
    std::string _path;
};

// Typed values at a path below a node, for loaders that read their records by hand.
bool RequireBool(const JsonNode& at, std::string_view path);
int RequireInt(const JsonNode& at, std::string_view path);
float RequireFloat(const JsonNode& at, std::string_view path);
double RequireDouble(const JsonNode& at, std::string_view path);
std::string RequireString(const JsonNode& at, std::string_view path);
bool OptionalBool(const JsonNode& at, std::string_view path, bool fallback);
int OptionalInt(const JsonNode& at, std::string_view path, int fallback);
float OptionalFloat(const JsonNode& at, std::string_view path, float fallback);
double OptionalDouble(const JsonNode& at, std::string_view path, double fallback);
std::string OptionalString(const JsonNode& at, std::string_view path, std::string_view fallback);

}  // namespace vesk
