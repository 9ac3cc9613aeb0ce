/*
 * Holds the registered component types and runs their field tables to read, write and remap
 * components. Add enters a type both in a list searched by name and in a map keyed by class, and
 * the two must always agree. Content loading looks types up by name, while cloning starts from a
 * live component and looks up its class.
 */
#include "platform/content/component_registry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/errors.h"

namespace vesk {
namespace {

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
    // Deliberately not deleted, so the registry stays usable while other static objects are being
    // destroyed at exit.
    static Registry* r = new Registry();
    return *r;
}

}  // namespace

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory, Cast cast,
                             std::unique_ptr<FieldTableBase> table)
    : _name(std::move(name)), _type(type), _factory(factory), _cast(cast), _table(std::move(table)) {}

void ComponentType::Read(Component& c, const JsonNode& node, LoadContext& ctx) const {
    _table->ReadObject(_cast(&c), node, ctx, {"type", "enabled"});
    _table->CheckObject(_cast(&c), node);
    // Applied last, once the fields have been read and checked. Without the member, the component
    // keeps the state it already has.
    if (auto enabled = node.Find("enabled")) c.SetEnabled(enabled->AsBool());
}

void ComponentType::Write(const Component& c, nlohmann::json& out, const WriteContext& ctx) const {
    out = nlohmann::json::object();
    out["type"] = _name;
    // Only the disabled state is written; a missing member stands for enabled.
    if (!c.Enabled()) out["enabled"] = false;
    _table->WriteObject(_cast(const_cast<Component*>(&c)), out, ctx);
}

void ComponentType::Remap(Component& c, const CloneMap& map) const {
    _table->RemapObject(_cast(&c), map);
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    Registry& r = TheRegistry();
    for (auto& existing : r.types) {
        if (existing->Name() != type->Name()) continue;
        if (existing->Type() != type->Type())
            throw ArgumentOutOfRangeError(
                "name", "component type \"" + type->Name() + "\" is registered for another class");
        // Replacing destroys the earlier ComponentType, so pointers and references to it taken
        // before now are no longer valid. The map entry is repointed on the next line for the same
        // reason.
        existing = std::move(type);
        r.byType[existing->Type()] = existing.get();
        return *existing;
    }
    // A class may have only one name, since the map from class to type holds a single entry for
    // each.
    if (r.byType.count(type->Type()))
        throw ArgumentOutOfRangeError("name", "this class is already registered as \"" +
                                                  r.byType[type->Type()]->Name() + "\", not \"" +
                                                  type->Name() + "\"");
    // The vector owns pointers, not the objects themselves, so its growth leaves the addresses
    // kept in the map valid.
    r.types.push_back(std::move(type));
    const ComponentType& added = *r.types.back();
    r.byType[added.Type()] = &added;
    SetCloneFieldRemapper(&ComponentRegistry::RemapFields);
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (auto& t : TheRegistry().types)
        if (t->Name() == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::Of(const Component& c) {
    const Registry& r = TheRegistry();
    // The match is on the exact dynamic class: an unregistered class derived from a registered one
    // gives null.
    auto it = r.byType.find(std::type_index(typeid(c)));
    return it == r.byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& t : TheRegistry().types) names.push_back(t->Name());
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

void ComponentRegistry::RemapFields(Component& c, const CloneMap& map) {
    // Components of unregistered classes, and those whose table lists no references, are left as
    // they are.
    if (const ComponentType* t = Of(c))
        if (t->Fields().HasRefs()) t->Remap(c, map);
}

}  // namespace vesk
