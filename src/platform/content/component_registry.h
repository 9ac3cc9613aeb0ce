#pragma once
// The component types that content can name: each with a factory and a field table.
//
//   ComponentRegistry::Register<Mover>("Mover", [](FieldTable<Mover>& t) {
//       t.Field("speed", &Mover::speed).Required();
//       t.Field("target", &Mover::target);  // an in-tree reference
//   });
//
// Registering also installs the clone remapper: after Scene::Instantiate, the reference fields
// listed in a component's table point into the clone.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/content/field_table.h"

namespace vesk {

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Cast = void* (*)(Component*);

    ComponentType(std::string name, std::type_index type, Factory factory, Cast cast,
                  std::unique_ptr<FieldTableBase> table);

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    const FieldTableBase& Fields() const { return *_table; }

    /// A new component with default field values.
    std::unique_ptr<Component> Create() const { return _factory(); }
    /// Reads the fields of `c` (of this type) from a component object; "type" and "enabled" are
    /// the members every component object may have besides its fields.
    void Read(Component& c, const JsonNode& node, LoadContext& ctx) const;
    /// Writes {"type": name, fields...}.
    void Write(const Component& c, nlohmann::json& out, const WriteContext& ctx) const;
    void Remap(Component& c, const CloneMap& map) const;

private:
    std::string _name;
    std::type_index _type;
    Factory _factory;
    Cast _cast;
    std::unique_ptr<FieldTableBase> _table;
};

class ComponentRegistry {
public:
    /// Registers T under `name`. Registering the same name again for the same type replaces the
    /// table; for another type it throws ArgumentOutOfRangeError("name").
    template <class T, class F>
    static const ComponentType& Register(std::string name, F&& define) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        auto table = std::make_unique<FieldTable<T>>();
        define(*table);
        return Add(std::make_unique<ComponentType>(
            std::move(name), std::type_index(typeid(T)),
            []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
            [](Component* c) -> void* { return static_cast<T*>(c); }, std::move(table)));
    }

    /// Null when no type has this name.
    static const ComponentType* Find(std::string_view name);
    /// The registered type of `c`'s dynamic type, or null.
    static const ComponentType* Of(const Component& c);
    /// Comma-separated names, sorted (for error messages).
    static std::string Names();

    /// The clone remapper: remaps the reference fields of `c` listed in its table.
    static void RemapFields(Component& c, const CloneMap& map);

private:
    static const ComponentType& Add(std::unique_ptr<ComponentType> type);
};

}  // namespace vesk
