#pragma once
// Template files: {"templates": [entity, ...]} where an entity is
//   {"name": "Bat", "layer": "Enemy", "active": true, "position": [x, y, z],
//    "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z],
//    "components": [{"type": "TypeName", "enabled": true, ...fields...}], "children": [entity, ...]}
// Only "name" is required. A child's layer defaults to its parent's. Roots become templates in
// document order; names are unique across every file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/field_table.h"

namespace vesk {

/// Reads one template file into ctx.Store(). References wait in `ctx` for ResolveDeferred.
void ReadTemplateFile(const JsonDocument& doc, LoadContext& ctx);

/// Reads every "*.json" in `dir`, sorted by file name, and resolves the references. Returns the
/// files read. A missing folder holds no templates.
std::vector<std::string> LoadTemplateFolder(const std::filesystem::path& dir, LoadContext& ctx);

/// Writes a template in the shape it is read in (defaults included).
void WriteTemplate(const Entity& root, nlohmann::json& out, const TemplateStore& store, const Layers& layers);

}  // namespace vesk
