/*
 * Reads layers, scene names and templates into local objects and only then installs them as the
 * current ones. A file that fails to read therefore throws before anything current has been
 * replaced.
 */
#include "platform/content/content_loader.h"

#include "platform/content/layers_loader.h"
#include "platform/content/template_loader.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"

namespace vesk {

std::vector<std::string> ReadSceneList(const JsonDocument& doc) {
    JsonNode root = doc.Root();
    root.ExpectOnly({"scenes"});
    JsonNode list = root.Get("scenes");
    const std::size_t n = list.Size();
    if (n == 0) list.Fail("at least one scene is needed");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < n; ++i) {
        JsonNode s = list.At(i);
        std::string name = s.AsString();
        if (name.empty()) s.Fail("a scene name must not be empty");
        // Reports the later of two equal names, so the error's path points at the repeat.
        for (const std::string& earlier : names)
            if (earlier == name) s.Fail("scene \"" + name + "\" is listed twice");
        names.push_back(std::move(name));
    }
    return names;
}

ContentSummary LoadContent(const std::filesystem::path& assetsDir, Engine* engine) {
    ContentSummary summary;
    // Layers come first because the context used to load the templates is built from them.
    Layers layers = ReadLayers(ReadJsonFile(assetsDir / "layers.json"));
    summary.scenes = ReadSceneList(ReadJsonFile(assetsDir / "scenes.json"));

    TemplateStore templates;
    LoadContext ctx(templates, layers);
    summary.templateFiles = LoadTemplateFolder(assetsDir / "templates", ctx);
    // Counted before the store is moved from below.
    summary.templateCount = templates.Count();

    // Everything read: install it.
    Layers::Current() = layers;
    TemplateStore::Current() = std::move(templates);
    // Without a given or current engine, the scene list is only returned in the summary.
    if (!engine && Engine::HasCurrent()) engine = &Engine::Current();
    if (engine) engine->SetSceneList(summary.scenes);
    return summary;
}

}  // namespace vesk
