/*
 * Turns JSON content into C++ values and back, one kind of value at a time, and runs a field table
 * over a whole object. A table checks the member names first, then hands each member's node to its
 * field, whose kind validates the value and stores it. Template names and in-tree paths can't be
 * resolved at that point, so their kinds store an empty value and leave the slot's address with
 * the LoadContext; the object being read must therefore stay where it is until those are resolved.
 * Writing takes ids and pointers back to names and paths through the WriteContext, and remapping
 * visits just the fields that hold references.
 */
#include "platform/content/field_table.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/base/errors.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"

namespace vesk {

namespace jsonw {
void SetNull(nlohmann::json& j) {
    j = nullptr;
}
void SetBool(nlohmann::json& j, bool v) {
    j = v;
}
void SetInt(nlohmann::json& j, int v) {
    j = v;
}
void SetNumber(nlohmann::json& j, double v) {
    j = v;
}
void SetString(nlohmann::json& j, std::string_view v) {
    j = std::string(v);
}
void SetArray(nlohmann::json& j) {
    j = nlohmann::json::array();
}
void SetObject(nlohmann::json& j) {
    j = nlohmann::json::object();
}
// The reference points into the array's storage, so a later Append to the same array can
// invalidate it; fill the element before adding the next. Anything j held that is not an array is
// discarded.
nlohmann::json& Append(nlohmann::json& j) {
    if (!j.is_array()) j = nlohmann::json::array();
    j.push_back(nullptr);
    return j.back();
}
// An existing member is returned with its value, a new one starts as null. A j that is not an
// object loses its former value.
nlohmann::json& Member(nlohmann::json& j, std::string_view key) {
    if (!j.is_object()) j = nlohmann::json::object();
    return j[std::string(key)];
}
}  // namespace jsonw

namespace kind {
namespace {

// Shared by the vector kinds and Color; `count` must match the number of components of V, as v[i]
// is not checked here. Components are stored one by one, so a bad element leaves the earlier ones
// already overwritten.
template <class V>
void ReadFloats(const JsonNode& n, V& v, int count, const char* what) {
    n.RequireArray(static_cast<std::size_t>(count), what);
    for (int i = 0; i < count; ++i) v[i] = n.At(static_cast<std::size_t>(i)).AsFloat();
}

template <class V>
void WriteFloats(const V& v, int count, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (int i = 0; i < count; ++i) out.push_back(static_cast<double>(v[i]));
}

// Returns 0 to 15, for example 11 for both 'b' and 'B', or -1 for any other character, which
// Color::Read uses as its error signal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* WrapName(CurveWrap w) {
    switch (w) {
        case CurveWrap::Clamp:
            return "clamp";
        case CurveWrap::Loop:
            return "loop";
        case CurveWrap::PingPong:
            return "pingpong";
    }
    // Reached just for a value that is none of the enumerators, such as one produced by a cast.
    throw ArgumentOutOfRangeError("w");
}

// The match is exact and case-sensitive, and the names must stay in step with WrapName so that a
// written curve can be read again.
CurveWrap ReadWrap(const JsonNode& n) {
    std::string s = n.AsString();
    if (s == "clamp") return CurveWrap::Clamp;
    if (s == "loop") return CurveWrap::Loop;
    if (s == "pingpong") return CurveWrap::PingPong;
    n.Fail("unknown wrap mode \"" + s + "\" (expected clamp, loop or pingpong)");
}

}  // namespace

void Bool::Read(const JsonNode& n, bool& v, LoadContext&) const {
    v = n.AsBool();
}
void Bool::Write(const bool& v, nlohmann::json& out, const WriteContext&) const {
    out = v;
}
void Int::Read(const JsonNode& n, int& v, LoadContext&) const {
    v = n.AsInt();
}
void Int::Write(const int& v, nlohmann::json& out, const WriteContext&) const {
    out = v;
}
namespace {
// %g drops trailing zeros, so a bound of 0.5 appears in messages as "0.5" where std::to_string
// would give "0.500000".
std::string Compact(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

// The bounds are compared as doubles before any conversion, so with IntIn(0, 100000) a value of
// 3000000000 is reported against the bounds and not as an int overflow. A node that is not a
// number skips this test and is left to AsInt.
void IntIn::Read(const JsonNode& n, int& v, LoadContext&) const {
    // AsInt already refuses what lies outside the int range; the bounds come on top.
    if (n.IsNumber() && (n.AsDouble() < min || n.AsDouble() > max))
        n.Fail("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
               n.Describe());
    v = n.AsInt();
}
void FloatIn::Read(const JsonNode& n, float& v, LoadContext&) const {
    // The test uses the double, before narrowing can round a value onto a bound: with a maximum of
    // 1, 1.00000001 is refused although it would become 1.0f. After AboveMin() the lower bound is
    // refused too, so FloatIn(0, 3600).AboveMin() rejects 0.
    const double d = n.AsDouble();
    if (d < min || d > max || (aboveMin && d <= min))
        n.Fail("must be " + (aboveMin ? "above " + Compact(min) : "from " + Compact(min)) +
               (aboveMin ? " and at most " : " to ") + Compact(max) + ", got " + n.Describe());
    v = static_cast<float>(d);
}
void Float::Read(const JsonNode& n, float& v, LoadContext&) const {
    v = n.AsFloat();
}
void Float::Write(const float& v, nlohmann::json& out, const WriteContext&) const {
    out = static_cast<double>(v);
}
void Double::Read(const JsonNode& n, double& v, LoadContext&) const {
    v = n.AsDouble();
}
void Double::Write(const double& v, nlohmann::json& out, const WriteContext&) const {
    out = v;
}
void String::Read(const JsonNode& n, std::string& v, LoadContext&) const {
    v = n.AsString();
}
void String::Write(const std::string& v, nlohmann::json& out, const WriteContext&) const {
    out = v;
}

void Vec2::Read(const JsonNode& n, glm::vec2& v, LoadContext&) const {
    ReadFloats(n, v, 2, "numbers");
}
void Vec2::Write(const glm::vec2& v, nlohmann::json& out, const WriteContext&) const {
    WriteFloats(v, 2, out);
}
void Vec3::Read(const JsonNode& n, glm::vec3& v, LoadContext&) const {
    ReadFloats(n, v, 3, "numbers");
}
void Vec3::Write(const glm::vec3& v, nlohmann::json& out, const WriteContext&) const {
    WriteFloats(v, 3, out);
}
void Vec4::Read(const JsonNode& n, glm::vec4& v, LoadContext&) const {
    ReadFloats(n, v, 4, "numbers");
}
void Vec4::Write(const glm::vec4& v, nlohmann::json& out, const WriteContext&) const {
    WriteFloats(v, 4, out);
}

void Color::Read(const JsonNode& n, glm::vec4& v, LoadContext&) const {
    if (n.IsArray()) {
        ReadFloats(n, v, 4, "numbers (r, g, b, a)");
        return;
    }
    if (!n.IsString()) n.FailExpected("a colour (\"#RRGGBBAA\" or [r, g, b, a])");
    const std::string s = n.AsString();
    // Seven characters are '#' plus RGB, nine are '#' plus RGBA. The length check also keeps the
    // loop below within the eight digits.
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    int digits[8] = {15, 15, 15, 15, 15, 15, 15, 15};  // alpha defaults to FF
    bool ok = shapeOk;
    for (std::size_t i = 1; ok && i < s.size(); ++i) {
        digits[i - 1] = HexDigit(s[i]);
        ok = digits[i - 1] >= 0;
    }
    if (!ok) n.Fail("invalid colour \"" + s + "\" (expected \"#RRGGBB\" or \"#RRGGBBAA\")");
    // Two digits make one channel: "#FF8000" gives 15*16+15 = 255, 8*16+0 = 128 and 0, so v
    // becomes about (1, 0.502, 0, 1), with alpha taken from the preset digits. v is untouched
    // until the whole string has passed.
    for (int c = 0; c < 4; ++c) v[c] = static_cast<float>(digits[2 * c] * 16 + digits[2 * c + 1]) / 255.0f;
}

// Floats are written instead of hex, so channels outside 0 to 1 or between two 8-bit steps are not
// lost.
void Color::Write(const glm::vec4& v, nlohmann::json& out, const WriteContext&) const {
    WriteFloats(v, 4, out);
}

// Everything is gathered in locals and assigned at the end, so a curve that fails leaves v as it
// was.
void CurveKind::Read(const JsonNode& n, ::vesk::Curve& v, LoadContext&) const {
    n.ExpectOnly({"keys", "pre", "post"});
    std::vector<CurveKey> keys;
    JsonNode list = n.Get("keys");
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        JsonNode k = list.At(i);
        if (!k.IsArray() || k.Size() != 4) k.FailExpected("a key [time, value, inTangent, outTangent]");
        CurveKey key{k.At(0).AsFloat(), k.At(1).AsFloat(), k.At(2).AsFloat(), k.At(3).AsFloat()};
        // Equal times are allowed, so two keys may share a time; just a step backwards is refused.
        // A non-empty `keys` means i is at least 1, which makes At(i - 1) valid in the message.
        if (!keys.empty() && key.time < keys.back().time)
            k.Fail("key times must not decrease (" + k.At(0).Describe() + " after " +
                   list.At(i - 1).At(0).Describe() + ")");
        keys.push_back(key);
    }
    CurveWrap pre = CurveWrap::Clamp, post = CurveWrap::Clamp;
    if (auto p = n.Find("pre")) pre = ReadWrap(*p);
    if (auto p = n.Find("post")) post = ReadWrap(*p);
    v = ::vesk::Curve(std::move(keys), pre, post);
}

void CurveKind::Write(const ::vesk::Curve& v, nlohmann::json& out, const WriteContext&) const {
    out = nlohmann::json::object();
    nlohmann::json keys = nlohmann::json::array();
    // The braced list of four numbers becomes one nested array, in the order Read expects: time,
    // value, inTangent, outTangent.
    for (const CurveKey& k : v.Keys())
        keys.push_back({static_cast<double>(k.time), static_cast<double>(k.value),
                        static_cast<double>(k.inTangent), static_cast<double>(k.outTangent)});
    out["keys"] = std::move(keys);
    out["pre"] = WrapName(v.PreWrap());
    out["post"] = WrapName(v.PostWrap());
}

int EnumNames::Read(const JsonNode& n) const {
    // The list of names is only built for an error message.
    auto list = [this] {
        std::string out;
        for (auto& [name, value] : names) out += (out.empty() ? "" : ", ") + name;
        return out;
    };
    if (!n.IsString()) n.FailExpected("a name (one of: " + list() + ")");
    const std::string s = n.AsString();
    // The first match wins, here and in Write. When two names share a value, both can be read, but
    // the one listed first is written.
    for (auto& [name, value] : names)
        if (name == s) return value;
    n.Fail("unknown value \"" + s + "\" (expected one of: " + list() + ")");
}

void EnumNames::Write(int v, nlohmann::json& out) const {
    for (auto& [name, value] : names)
        if (value == v) {
            out = name;
            return;
        }
    throw ArgumentOutOfRangeError("e", "value " + std::to_string(v) + " has no name");
}

// The -1 stands until the name is resolved, and stays for null. The context keeps &v, so the int
// must not move or be destroyed before then; code that runs straight after the read, such as a
// table's Check rules, can't rely on the id yet.
void Template::Read(const JsonNode& n, int& v, LoadContext& ctx) const {
    v = -1;
    if (n.IsNull()) return;
    if (!n.IsString() || n.AsString().empty()) n.FailExpected("a template name");
    ctx.DeferTemplate(n, n.AsString(), &v);
}

// A negative id is written as null, which Read turns back into -1. Without a store no name can be
// looked up, so a valid id becomes null as well.
void Template::Write(const int& v, nlohmann::json& out, const WriteContext& ctx) const {
    if (v < 0 || !ctx.store) {
        out = nullptr;
        return;
    }
    out = ctx.store->Get(v).Name();
}

// Unlike a template name, a layer is looked up at once, so the context's layer table must already
// be filled when content is read.
void Layer::Read(const JsonNode& n, int& v, LoadContext& ctx) const {
    if (!n.IsString()) n.FailExpected("a layer name");
    const std::string s = n.AsString();
    const int layer = ctx.LayerTable().NameToLayer(s);
    if (layer < 0) n.Fail("unknown layer \"" + s + "\"");
    v = layer;
}

void Layer::Write(const int& v, nlohmann::json& out, const WriteContext& ctx) const {
    const Layers& layers = ctx.layers ? *ctx.layers : Layers::Current();
    const std::string& name = layers.LayerToName(v);
    // An index without a name is an error, because the empty string written in its place could not
    // be relied on to lead back to the same layer.
    if (name.empty()) throw ArgumentOutOfRangeError("layer", "layer " + std::to_string(v) + " has no name");
    out = name;
}

// `slot` has lost its type, so `assign` must cast it back to exactly the pointer type the caller
// passed. On null nothing is stored, which is why callers clear the pointer first.
void TreeRefBase::ReadPath(const JsonNode& n, void* slot, LoadContext& ctx, LoadContext::TreeAssign assign,
                           const char* targetKind) const {
    if (n.IsNull()) return;
    if (!n.IsString()) n.FailExpected("a path inside the template");
    ctx.DeferTreeRef(n, n.AsString(), slot, assign, targetKind);
}

// A null target, a missing template root or a target for which PathInTree gives no path all end as
// null, without an error.
void TreeRefBase::WritePath(const Entity* target, nlohmann::json& out, const WriteContext& ctx) const {
    out = nullptr;
    if (!target || !ctx.templateRoot) return;
    if (auto path = PathInTree(*ctx.templateRoot, *target)) out = *path;
}

void EntityRef::Read(const JsonNode& n, Entity*& v, LoadContext& ctx) const {
    v = nullptr;
    ReadPath(
        n, static_cast<void*>(&v), ctx,
        [](Entity& target, void* slot) {
            *static_cast<Entity**>(slot) = &target;
            return true;
        },
        "entity");
}
void EntityRef::Write(Entity* const& v, nlohmann::json& out, const WriteContext& ctx) const {
    WritePath(v, out, ctx);
}
void EntityRef::Remap(Entity*& v, const CloneMap& map) const {
    map.Remap(v);
}

void TransformRef::Read(const JsonNode& n, Transform*& v, LoadContext& ctx) const {
    v = nullptr;
    ReadPath(
        n, static_cast<void*>(&v), ctx,
        [](Entity& target, void* slot) {
            *static_cast<Transform**>(slot) = &target.GetTransform();
            return true;
        },
        "transform");
}
void TransformRef::Write(Transform* const& v, nlohmann::json& out, const WriteContext& ctx) const {
    WritePath(v ? &v->GetEntity() : nullptr, out, ctx);
}
void TransformRef::Remap(Transform*& v, const CloneMap& map) const {
    map.Remap(v);
}

}  // namespace kind

// The name is checked before anything changes, so a duplicate leaves the table intact. Fields are
// held by pointer, so the returned reference, used for chaining Required(), stays valid as the
// list grows.
FieldDef& FieldTableBase::Add(std::unique_ptr<FieldDef> field) {
    if (FindField(field->Name()))
        throw ArgumentOutOfRangeError("name", "field \"" + field->Name() + "\" listed twice");
    _hasRefs = _hasRefs || field->HasRefs();
    _fields.push_back(std::move(field));
    return *_fields.back();
}

const FieldDef* FieldTableBase::FindField(std::string_view name) const {
    for (auto& f : _fields)
        if (f->Name() == name) return f.get();
    return nullptr;
}

// An absent optional field is not touched, so `object` must come in with its defaults set. An
// error part way leaves the earlier fields already stored. Whole-record rules are not run here;
// FieldTable::Read applies them afterwards.
void FieldTableBase::ReadObject(void* object, const JsonNode& node, LoadContext& ctx,
                                std::initializer_list<std::string_view> alsoAllowed) const {
    std::vector<std::string_view> known;
    for (std::string_view a : alsoAllowed) known.push_back(a);
    for (auto& f : _fields) known.push_back(f->Name());
    // Checked before any field is read, so an unknown member is refused while `object` is still
    // unchanged. The views in `known` borrow the names owned by the fields.
    node.ExpectOnly(known);
    for (auto& f : _fields) {
        if (std::optional<JsonNode> v = node.Find(f->Name()))
            f->Read(object, *v, ctx);
        else if (f->IsRequired())
            throw ContentError(node.File(), node.ChildPath(f->Name()), "missing required field");
    }
}

// Members already in `out` under other names are kept, so a caller can add its own before or
// after. Indexing creates each field's member as null, and the field then fills it in place.
void FieldTableBase::WriteObject(const void* object, nlohmann::json& out, const WriteContext& ctx) const {
    if (!out.is_object()) out = nlohmann::json::object();
    for (auto& f : _fields) f->Write(object, out[f->Name()], ctx);
}

// `_hasRefs` is gathered in Add, so a table without references costs a single test per clone.
void FieldTableBase::RemapObject(void* object, const CloneMap& map) const {
    if (!_hasRefs) return;
    for (auto& f : _fields)
        if (f->HasRefs()) f->Remap(object, map);
}

}  // namespace vesk
