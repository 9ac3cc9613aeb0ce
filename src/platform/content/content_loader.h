#pragma once
// Start-up content: the layer table, the scene list and the templates. LoadContent reads all of
// it first and installs it only when every file is good, so a broken file changes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/json_node.h"

namespace vesk {

class Engine;

/// {"scenes": ["Run", ...]}: names in build order, at least one, unique.
std::vector<std::string> ReadSceneList(const JsonDocument& doc);

struct ContentSummary {
    std::vector<std::string> scenes;
    std::vector<std::string> templateFiles;
    int templateCount = 0;
};

/// Loads `assetsDir`/layers.json into Layers::Current(), `assetsDir`/scenes.json into the
/// engine's scene list (`engine`, else Engine::Current() when there is one) and
/// `assetsDir`/templates/*.json into TemplateStore::Current(), which it replaces. Throws the
/// first problem as a ContentError.
ContentSummary LoadContent(const std::filesystem::path& assetsDir, Engine* engine = nullptr);

}  // namespace vesk
