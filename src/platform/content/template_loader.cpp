/*
 * Turns template files into entity trees in a store, and trees back into JSON. LoadTemplateFolder
 * reads each file through ReadTemplateFile, which creates a root entity per template and hands it
 * to ReadBody; ReadBody and ReadChildren then call each other down the tree, with components made
 * through the registry. References are queued in the LoadContext and resolved once after the last
 * file. WriteTemplate goes the other way through WriteEntity.
 */
#include "platform/content/template_loader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/component_registry.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

/// Entity trees nest no deeper than this below a template's root: reading, cloning and
/// destroying walk the tree recursively.
constexpr int kMaxChildDepth = 64;

void ReadBody(const JsonNode& node, Entity& e, int inheritedLayer, LoadContext& ctx, int depth);

/// Calls `read` with each element of an array of objects.
template <class F>
void ForEachObject(const JsonNode& list, F&& read) {
    const std::size_t n = list.Size();
    for (std::size_t i = 0; i < n; ++i) {
        JsonNode element = list.At(i);
        element.RequireObject();
        read(element);
    }
}

/// The name of a template or a child entity: a string that is not empty.
std::string ReadName(const JsonNode& nameNode) {
    std::string name = nameNode.AsString();
    if (name.empty()) nameNode.Fail("a name must not be empty");
    return name;
}

void ReadComponents(const JsonNode& list, Entity& e, LoadContext& ctx) {
    ForEachObject(list, [&](const JsonNode& c) {
        JsonNode typeNode = c.Get("type");
        const std::string typeName = typeNode.AsString();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) {
            const std::string known = ComponentRegistry::Names();
            typeNode.Fail(
                "unknown component type \"" + typeName + "\"" +
                (known.empty() ? std::string(" (none are registered)") : " (known: " + known + ")"));
        }
        // Attached before its fields are read: a component never moves once attached, so
        // deferred references may point into it.
        Component& comp = e.AddComponent(type->Create(), false);
        type->Read(comp, c, ctx);
    });
}

void ReadChildren(const JsonNode& list, Entity& parent, LoadContext& ctx, int depth) {
    // A template's root has depth 0 and its children 1, so entities at level 64 are accepted and a
    // "children" list on one of them is refused, even an empty one.
    if (depth > kMaxChildDepth)
        list.Fail("children nested more than " + std::to_string(kMaxChildDepth) + " levels deep");
    ForEachObject(list, [&](const JsonNode& c) {
        JsonNode nameNode = c.Get("name");
        std::string name = ReadName(nameNode);
        // FindInTree splits paths at '/', so such a child could not be reached by a reference.
        // Template names are looked up whole and are not checked for it.
        if (name.find('/') != std::string::npos) nameNode.Fail("a name must not contain '/'");
        Entity& child = ctx.Store().CreateChild(parent, std::move(name));
        ReadBody(c, child, parent.Layer(), ctx, depth);
    });
}

void ReadBody(const JsonNode& node, Entity& e, int inheritedLayer, LoadContext& ctx, int depth) {
    // "name" is read by the caller but has to be listed here, or each entity would be refused.
    node.ExpectOnly({"name", "layer", "active", "position", "rotation", "scale", "components", "children"});
    int layer = inheritedLayer;
    if (auto l = node.Find("layer")) kind::Layer().Read(*l, layer, ctx);
    // Set before the children are read, as ReadChildren passes on parent.Layer(): with 5 here, a
    // child without "layer" gets 5 too.
    e.SetLayer(layer);
    glm::vec3 v(0.0f);
    if (auto p = node.Find("position")) {
        kind::Vec3().Read(*p, v, ctx);
        e.GetTransform().SetLocalPosition(v);
    }
    if (auto r = node.Find("rotation")) {
        kind::Vec3().Read(*r, v, ctx);
        e.GetTransform().SetLocalEulerAngles(v);
    }
    if (auto s = node.Find("scale")) {
        kind::Vec3().Read(*s, v, ctx);
        e.GetTransform().SetLocalScale(v);
    }
    if (auto c = node.Find("components")) ReadComponents(*c, e, ctx);
    if (auto c = node.Find("children")) ReadChildren(*c, e, ctx, depth + 1);
    if (auto a = node.Find("active")) e.SetActive(a->AsBool());
}

void WriteEntity(const Entity& e, nlohmann::json& out, const WriteContext& ctx, int parentLayer) {
    out = nlohmann::json::object();
    out["name"] = e.Name();
    // Written only when it differs from the parent's, which matches the inheritance in ReadBody: a
    // child on 5 under a parent on 5 has no "layer", and reading gives it 5 again.
    if (e.Layer() != parentLayer) kind::Layer().Write(e.Layer(), out["layer"], ctx);
    out["active"] = e.ActiveSelf();
    const Transform& t = e.GetTransform();
    kind::Vec3().Write(t.LocalPosition(), out["position"], ctx);
    kind::Vec3().Write(t.LocalEulerAngles(), out["rotation"], ctx);
    kind::Vec3().Write(t.LocalScale(), out["scale"], ctx);
    nlohmann::json& comps = out["components"] = nlohmann::json::array();
    for (auto& c : e.Components()) {
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (!type) continue;  // made by code, not content
        comps.emplace_back();
        type->Write(*c, comps.back(), ctx);
    }
    nlohmann::json& children = out["children"] = nlohmann::json::array();
    for (int i = 0; i < t.ChildCount(); ++i) {
        children.emplace_back();
        // The reference from back() holds during the recursion because nothing is added to this
        // array until the call returns.
        WriteEntity(t.GetChild(i)->GetEntity(), children.back(), ctx, e.Layer());
    }
}

}  // namespace

void ReadTemplateFile(const JsonDocument& doc, LoadContext& ctx) {
    JsonNode root = doc.Root();
    root.ExpectOnly({"templates"});
    ForEachObject(root.Get("templates"), [&](const JsonNode& t) {
        JsonNode nameNode = t.Get("name");
        std::string name = ReadName(nameNode);
        // Noted before Create, so a repeated name never reaches the store. This also catches a
        // repeat within one file.
        if (auto first = ctx.NoteTemplate(name, doc.File()))
            nameNode.Fail("duplicate template name \"" + name + "\" (first defined in " + *first + ")");
        Entity& e = ctx.Store().Create(std::move(name));
        // Set before the body is read, so that DeferTreeRef binds references to this template's
        // root.
        ctx.SetTemplateRoot(&e);
        ReadBody(t, e, 0, ctx, 0);
        ctx.SetTemplateRoot(nullptr);
    });
}

std::vector<std::string> LoadTemplateFolder(const fs::path& dir, LoadContext& ctx) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A path that is not a folder gives no files and no error. Subfolders are not entered, and the
    // extension must match ".json" exactly.
    if (fs::is_directory(dir, ec)) {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json" && !it->is_directory()) files.push_back(it->path());
        if (ec) throw ContentError(dir.generic_string(), "", "cannot list the folder: " + ec.message());
    }
    // By file name, byte-wise, so that ids do not depend on the file system's listing order.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<std::string> read;
    for (const fs::path& f : files) {
        JsonDocument doc = ReadJsonFile(f);
        ReadTemplateFile(doc, ctx);
        read.push_back(doc.File());
    }
    // One call after the loop lets a template in the first file name one in the last. A caller
    // that uses ReadTemplateFile alone has to make this call itself.
    ctx.ResolveDeferred();
    return read;
}

void WriteTemplate(const Entity& root, nlohmann::json& out, const TemplateStore& store,
                   const Layers& layers) {
    WriteContext ctx{&store, &layers, &root};
    // -1 stands for no parent layer, so the root's layer is written out even when it is 0.
    WriteEntity(root, out, ctx, -1);
}

}  // namespace vesk
