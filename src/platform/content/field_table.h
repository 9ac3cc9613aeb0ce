#pragma once
// Field tables: how the fields of a component or a plain record are read from JSON content,
// written back, and remapped after a clone. A table lists each field's name, member and kind;
// the kind is deduced from the member's type where that is unambiguous:
//
//   bool, int, float, double, std::string, glm::vec2/3/4, Curve, std::vector of any of these,
//   Entity*, Transform* and pointers to components (in-tree references: a '/'-separated path of
//   child names relative to the template root, "." for the root itself, null for none)
//
// and given explicitly otherwise:
//
//   t.Field("tint", &T::tint, kind::Color());                 // [r, g, b, a] or "#RRGGBBAA"
//   t.Field("shape", &T::shape, kind::Enum<Shape>({{"Box", Shape::Box}, ...}));
//   t.Field("bullet", &T::bulletTemplate, kind::Template());  // name -> template id (int)
//   t.Field("hitLayer", &T::hitLayer, kind::Layer());         // name -> layer index (int)
//   t.Field("waves", &T::waves, kind::ListOf(kind::Record<Wave>([](FieldTable<Wave>& w) { ... })));
//
// Bounds and whole-record rules are part of the table, so that content that would hang or break a
// run is refused at load with the field's path:
//
//   t.Field("Count", &Entry::Count, kind::IntIn(0, 100000));
//   t.Field("Duration", &Wave::Duration, kind::FloatIn(0, 3600).AboveMin());  // 0 itself refused
//   t.Field("levels", &Skill::levels, kind::NonEmptyListOf(kind::Float()));
//   t.Check([](const Wave& w, const JsonNode& node) { if (...) node.Fail("..."); });
//
// Fields are optional (the member keeps its default) unless marked .Required(); a member that is
// not in the table is an error ("unknown field").
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/base/curve.h"
#include "platform/content/json_node.h"
#include "platform/content/load_context.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

/// What writing needs to turn ids and pointers back into names and paths.
struct WriteContext {
    const TemplateStore* store = nullptr;
    const Layers* layers = nullptr;
    const Entity* templateRoot = nullptr;
};

// Building JSON without the full library header in every table.
namespace jsonw {
void SetNull(nlohmann::json& j);
void SetBool(nlohmann::json& j, bool v);
void SetInt(nlohmann::json& j, int v);
void SetNumber(nlohmann::json& j, double v);
void SetString(nlohmann::json& j, std::string_view v);
void SetArray(nlohmann::json& j);
void SetObject(nlohmann::json& j);
/// Appends a null element (making j an array) and returns it.
nlohmann::json& Append(nlohmann::json& j);
/// The member `key` (making j an object).
nlohmann::json& Member(nlohmann::json& j, std::string_view key);
}  // namespace jsonw

namespace kind {

/// Kinds without references need no remapping.
struct Plain {
    bool HasRefs() const { return false; }
    template <class V>
    void Remap(V&, const CloneMap&) const {}
};

struct Bool : Plain {
    using Value = bool;
    void Read(const JsonNode& n, bool& v, LoadContext& ctx) const;
    void Write(const bool& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct Int : Plain {
    using Value = int;
    void Read(const JsonNode& n, int& v, LoadContext& ctx) const;
    void Write(const int& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct Float : Plain {
    using Value = float;
    void Read(const JsonNode& n, float& v, LoadContext& ctx) const;
    void Write(const float& v, nlohmann::json& out, const WriteContext& ctx) const;
};
/// An int within [min, max] ("must be from 0 to 100000, got -5").
struct IntIn : Int {
    IntIn(int minValue, int maxValue) : min(minValue), max(maxValue) {}
    void Read(const JsonNode& n, int& v, LoadContext& ctx) const;
    int min;
    int max;
};
/// A float within [min, max]; AboveMin() refuses the lower bound itself (durations, weights).
struct FloatIn : Float {
    FloatIn(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    FloatIn& AboveMin() {
        aboveMin = true;
        return *this;
    }
    void Read(const JsonNode& n, float& v, LoadContext& ctx) const;
    float min;
    float max;
    bool aboveMin = false;
};
struct Double : Plain {
    using Value = double;
    void Read(const JsonNode& n, double& v, LoadContext& ctx) const;
    void Write(const double& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct String : Plain {
    using Value = std::string;
    void Read(const JsonNode& n, std::string& v, LoadContext& ctx) const;
    void Write(const std::string& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct Vec2 : Plain {
    using Value = glm::vec2;
    void Read(const JsonNode& n, glm::vec2& v, LoadContext& ctx) const;
    void Write(const glm::vec2& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct Vec3 : Plain {
    using Value = glm::vec3;
    void Read(const JsonNode& n, glm::vec3& v, LoadContext& ctx) const;
    void Write(const glm::vec3& v, nlohmann::json& out, const WriteContext& ctx) const;
};
struct Vec4 : Plain {
    using Value = glm::vec4;
    void Read(const JsonNode& n, glm::vec4& v, LoadContext& ctx) const;
    void Write(const glm::vec4& v, nlohmann::json& out, const WriteContext& ctx) const;
};
/// RGBA in a glm::vec4: [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA". Written as an array.
struct Color : Plain {
    using Value = glm::vec4;
    void Read(const JsonNode& n, glm::vec4& v, LoadContext& ctx) const;
    void Write(const glm::vec4& v, nlohmann::json& out, const WriteContext& ctx) const;
};
/// {"keys": [[t, v, in, out], ...], "pre": "clamp", "post": "loop"}; wrap modes clamp, loop,
/// pingpong (default clamp); key times ascending.
struct CurveKind : Plain {
    using Value = ::vesk::Curve;
    void Read(const JsonNode& n, ::vesk::Curve& v, LoadContext& ctx) const;
    void Write(const ::vesk::Curve& v, nlohmann::json& out, const WriteContext& ctx) const;
};

/// The non-template part of Enum.
struct EnumNames {
    std::vector<std::pair<std::string, int>> names;
    int Read(const JsonNode& n) const;
    void Write(int v, nlohmann::json& out) const;
};

/// An enumeration stored by name.
template <class E>
struct Enum : Plain {
    static_assert(std::is_enum_v<E>);
    using Value = E;
    Enum(std::initializer_list<std::pair<const char*, E>> table) {
        for (auto& [name, value] : table) _names.names.emplace_back(name, static_cast<int>(value));
    }
    void Read(const JsonNode& n, E& v, LoadContext&) const { v = static_cast<E>(_names.Read(n)); }
    void Write(const E& v, nlohmann::json& out, const WriteContext&) const {
        _names.Write(static_cast<int>(v), out);
    }

private:
    EnumNames _names;
};

/// A template name, stored as the template's id (-1 for null). Resolved after every file is read.
struct Template : Plain {
    using Value = int;
    void Read(const JsonNode& n, int& v, LoadContext& ctx) const;
    void Write(const int& v, nlohmann::json& out, const WriteContext& ctx) const;
};

/// A layer name, stored as the layer index.
struct Layer : Plain {
    using Value = int;
    void Read(const JsonNode& n, int& v, LoadContext& ctx) const;
    void Write(const int& v, nlohmann::json& out, const WriteContext& ctx) const;
};

/// The non-template part of the in-tree reference kinds.
struct TreeRefBase {
    bool HasRefs() const { return true; }
    /// `slot` points at the pointer member; `assign` stores the resolved target in it.
    void ReadPath(const JsonNode& n, void* slot, LoadContext& ctx, LoadContext::TreeAssign assign,
                  const char* targetKind) const;
    void WritePath(const Entity* target, nlohmann::json& out, const WriteContext& ctx) const;
};

struct EntityRef : TreeRefBase {
    using Value = Entity*;
    void Read(const JsonNode& n, Entity*& v, LoadContext& ctx) const;
    void Write(Entity* const& v, nlohmann::json& out, const WriteContext& ctx) const;
    void Remap(Entity*& v, const CloneMap& map) const;
};

struct TransformRef : TreeRefBase {
    using Value = Transform*;
    void Read(const JsonNode& n, Transform*& v, LoadContext& ctx) const;
    void Write(Transform* const& v, nlohmann::json& out, const WriteContext& ctx) const;
    void Remap(Transform*& v, const CloneMap& map) const;
};

/// A component of type X on the entity at the path.
template <class X>
struct ComponentRef : TreeRefBase {
    static_assert(std::is_base_of_v<Component, X>);
    using Value = X*;
    void Read(const JsonNode& n, X*& v, LoadContext& ctx) const {
        v = nullptr;
        ReadPath(n, static_cast<void*>(&v), ctx, &Assign, TargetKind());
    }
    void Write(X* const& v, nlohmann::json& out, const WriteContext& ctx) const {
        WritePath(v ? &static_cast<const Component*>(v)->GetEntity() : nullptr, out, ctx);
    }
    void Remap(X*& v, const CloneMap& map) const { map.Remap(v); }

private:
    static bool Assign(Entity& target, void* slot) {
        X* c = target.GetComponent<X>();
        if (!c) return false;
        *static_cast<X**>(slot) = c;
        return true;
    }
    static const char* TargetKind() {
        if constexpr (requires { X::StaticTypeName(); })
            return X::StaticTypeName();
        else
            return "component of the referenced type";
    }
};

/// A list of values of one kind.
template <class K>
struct List {
    using Value = std::vector<typename K::Value>;
    K element;
    /// Fewer elements are an error.
    std::size_t minSize = 0;
    bool HasRefs() const { return element.HasRefs(); }
    void Read(const JsonNode& n, Value& v, LoadContext& ctx) const {
        const std::size_t size = n.Size();
        if (size < minSize) n.FailExpected("at least " + std::to_string(minSize) + " element(s)");
        v.clear();
        // Sized first: deferred references point at the elements, which must not move afterwards.
        v.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            if constexpr (std::is_same_v<typename K::Value, bool>) {
                bool b = false;
                element.Read(n.At(i), b, ctx);
                v[i] = b;
            } else {
                element.Read(n.At(i), v[i], ctx);
            }
        }
    }
    void Write(const Value& v, nlohmann::json& out, const WriteContext& ctx) const {
        jsonw::SetArray(out);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<typename K::Value, bool>) {
                const bool b = v[i];
                element.Write(b, jsonw::Append(out), ctx);
            } else {
                element.Write(v[i], jsonw::Append(out), ctx);
            }
        }
    }
    void Remap(Value& v, const CloneMap& map) const {
        if constexpr (!std::is_same_v<typename K::Value, bool>)
            for (auto& e : v) element.Remap(e, map);
    }
};

template <class K>
List<K> ListOf(K element) {
    return List<K>{std::move(element)};
}
/// A list of at least one element.
template <class K>
List<K> NonEmptyListOf(K element) {
    return List<K>{std::move(element), 1};
}

}  // namespace kind

/// The kind deduced from a member type.
template <class V, class Enable = void>
struct DefaultKind {
    static_assert(sizeof(V) == 0,
                  "no kind is deduced for this field type: pass one (kind::Enum, kind::Record, ...)");
};
template <>
struct DefaultKind<bool> {
    using type = kind::Bool;
};
template <>
struct DefaultKind<int> {
    using type = kind::Int;
};
template <>
struct DefaultKind<float> {
    using type = kind::Float;
};
template <>
struct DefaultKind<double> {
    using type = kind::Double;
};
template <>
struct DefaultKind<std::string> {
    using type = kind::String;
};
template <>
struct DefaultKind<glm::vec2> {
    using type = kind::Vec2;
};
template <>
struct DefaultKind<glm::vec3> {
    using type = kind::Vec3;
};
template <>
struct DefaultKind<glm::vec4> {
    using type = kind::Vec4;
};
template <>
struct DefaultKind<Curve> {
    using type = kind::CurveKind;
};
template <>
struct DefaultKind<Entity*> {
    using type = kind::EntityRef;
};
template <>
struct DefaultKind<Transform*> {
    using type = kind::TransformRef;
};
template <class X>
struct DefaultKind<X*, std::enable_if_t<std::is_base_of_v<Component, X>>> {
    using type = kind::ComponentRef<X>;
};
template <class X>
struct DefaultKind<std::vector<X>> {
    using type = kind::List<typename DefaultKind<X>::type>;
};

/// One field of a table (type-erased).
class FieldDef {
public:
    virtual ~FieldDef() = default;
    FieldDef(const FieldDef&) = delete;
    FieldDef& operator=(const FieldDef&) = delete;

    /// A missing required field is an error.
    FieldDef& Required() {
        _required = true;
        return *this;
    }
    const std::string& Name() const { return _name; }
    bool IsRequired() const { return _required; }

    virtual void Read(void* object, const JsonNode& value, LoadContext& ctx) const = 0;
    virtual void Write(const void* object, nlohmann::json& out, const WriteContext& ctx) const = 0;
    virtual bool HasRefs() const = 0;
    virtual void Remap(void* object, const CloneMap& map) const = 0;

protected:
    explicit FieldDef(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
    bool _required = false;
};

/// The part of a table that does not depend on the record type.
class FieldTableBase {
public:
    FieldTableBase() = default;
    FieldTableBase(const FieldTableBase&) = delete;
    FieldTableBase& operator=(const FieldTableBase&) = delete;
    virtual ~FieldTableBase() = default;

    /// Reads an object into `object`. Members other than the fields and `alsoAllowed` are errors.
    void ReadObject(void* object, const JsonNode& node, LoadContext& ctx,
                    std::initializer_list<std::string_view> alsoAllowed = {}) const;
    /// Writes every field, in table order, as members of `out`.
    void WriteObject(const void* object, nlohmann::json& out, const WriteContext& ctx) const;
    /// Points reference fields at their counterparts in a clone. Allocates nothing.
    void RemapObject(void* object, const CloneMap& map) const;
    /// The table's whole-record rules (see FieldTable::Check) on an object just read from `node`.
    virtual void CheckObject(const void* object, const JsonNode& node) const {
        (void)object;
        (void)node;
    }
    bool HasRefs() const { return _hasRefs; }

    int FieldCount() const { return static_cast<int>(_fields.size()); }
    const FieldDef& FieldAt(int i) const { return *_fields[static_cast<std::size_t>(i)]; }
    const FieldDef* FindField(std::string_view name) const;

protected:
    /// Throws ArgumentOutOfRangeError("name") for a name used twice.
    FieldDef& Add(std::unique_ptr<FieldDef> field);

private:
    std::vector<std::unique_ptr<FieldDef>> _fields;
    bool _hasRefs = false;
};

template <class T>
class FieldTable : public FieldTableBase {
public:
    /// A field whose kind follows from the member's type.
    template <class M>
    FieldDef& Field(std::string name, M T::*member) {
        return Field(std::move(name), member, typename DefaultKind<M>::type{});
    }
    /// A field of an explicit kind.
    template <class M, class K>
    FieldDef& Field(std::string name, M T::*member, K kind) {
        static_assert(std::is_same_v<typename K::Value, M>, "the kind does not store the member's type");
        return Add(std::make_unique<Member<M, K>>(std::move(name), member, std::move(kind)));
    }

    /// A rule over the whole record, checked after its fields are read; it fails through `node`
    /// (the record's object) or one of its members.
    using Rule = void (*)(const T& object, const JsonNode& node);
    void Check(Rule rule) { _rules.push_back(rule); }

    void Read(const JsonNode& node, T& object, LoadContext& ctx) const {
        ReadObject(&object, node, ctx);
        CheckObject(&object, node);
    }
    void CheckObject(const void* object, const JsonNode& node) const override {
        for (Rule r : _rules) r(*static_cast<const T*>(object), node);
    }
    void Write(const T& object, nlohmann::json& out, const WriteContext& ctx) const {
        WriteObject(&object, out, ctx);
    }
    void Remap(T& object, const CloneMap& map) const { RemapObject(&object, map); }

private:
    template <class M, class K>
    class Member final : public FieldDef {
    public:
        Member(std::string name, M T::*member, K kind)
            : FieldDef(std::move(name)), _member(member), _kind(std::move(kind)) {}
        void Read(void* object, const JsonNode& value, LoadContext& ctx) const override {
            _kind.Read(value, static_cast<T*>(object)->*_member, ctx);
        }
        void Write(const void* object, nlohmann::json& out, const WriteContext& ctx) const override {
            _kind.Write(static_cast<const T*>(object)->*_member, out, ctx);
        }
        bool HasRefs() const override { return _kind.HasRefs(); }
        void Remap(void* object, const CloneMap& map) const override {
            _kind.Remap(static_cast<T*>(object)->*_member, map);
        }

    private:
        M T::*_member;
        K _kind;
    };
    std::vector<Rule> _rules;
};

namespace kind {

/// A nested record with a field table of its own, read from an object.
template <class S>
struct Record {
    using Value = S;
    template <class F>
    explicit Record(F&& define) {
        auto table = std::make_shared<FieldTable<S>>();
        define(*table);
        _table = std::move(table);
    }
    bool HasRefs() const { return _table->HasRefs(); }
    void Read(const JsonNode& n, S& v, LoadContext& ctx) const { _table->Read(n, v, ctx); }
    void Write(const S& v, nlohmann::json& out, const WriteContext& ctx) const { _table->Write(v, out, ctx); }
    void Remap(S& v, const CloneMap& map) const {
        if (_table->HasRefs()) _table->Remap(v, map);
    }

private:
    std::shared_ptr<const FieldTable<S>> _table;
};

}  // namespace kind
}  // namespace vesk
