// The content files: templates, chapters (template files carrying a chapter's waves), the scene
// list and the layer table. A broken file must end in a ContentError naming the file; any other
// exception escapes and fails the run.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/game_components.h"
#include "platform/anim/animation_instancing.h"
#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/layers_loader.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "platform/render/shader.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"

namespace vesk::fuzz {
namespace fs = std::filesystem;

namespace {

constexpr const char* kChapterFile = "chapter1.json";

struct Content {
    Layers layers;
    /// The shipped template files, parsed once, in load order.
    std::vector<JsonDocument> templateDocs;
    std::vector<std::string> templateFileNames;
    /// Every template the shipped files define.
    std::vector<std::string> templateNames;
};

const Content& Shipped() {
    static const Content content = [] {
        QuietLog();
        RegisterGameComponents();
        Content c;
        const fs::path assets = SourceAssetsDir();
        // Materials check their shader names against the library's folder, as at start-up.
        ShaderLibrary::Current().SetDirectory((assets / "shaders").string());
        AnimationDataStore::SetDefaultPath((assets / "Android" / "animationtexture").string());
        c.layers = ReadLayers(ReadJsonFile(assets / "layers.json"));
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(assets / "templates"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            c.templateDocs.push_back(ReadJsonFile(f, f.filename().string()));
            c.templateFileNames.push_back(f.filename().string());
        }
        TemplateStore store;
        LoadContext ctx(store, c.layers);
        for (const JsonDocument& d : c.templateDocs) ReadTemplateFile(d, ctx);
        ctx.ResolveDeferred();
        for (int i = 0; i < store.Count(); ++i) c.templateNames.push_back(store.Get(i).Name());
        return c;
    }();
    return content;
}

/// Empty templates under every shipped name the store lacks, so that references to them resolve.
void AddStandIns(TemplateStore& store, LoadContext& ctx) {
    for (const std::string& name : Shipped().templateNames)
        if (!store.Find(name)) {
            ctx.NoteTemplate(name, "stand-in");
            store.Create(name);
        }
}

bool IsOurs(const ContentError& e, const std::string& file) {
    return e.File() == file && !e.Problem().empty();
}

}  // namespace

int TemplateFile(const std::uint8_t* data, std::size_t size) {
    const Content& shipped = Shipped();
    const std::string file = "fuzz.json";
    TemplateStore store;
    LoadContext ctx(store, shipped.layers);
    std::vector<int> roots;
    try {
        JsonDocument doc = ParseJson(AsText(data, size), file);
        ReadTemplateFile(doc, ctx);
        for (int i = 0; i < store.Count(); ++i) roots.push_back(i);
        AddStandIns(store, ctx);
        ctx.ResolveDeferred();
    } catch (const ContentError& e) {
        Require(IsOurs(e, file), std::string("a content error names another file: ") + e.what());
        return 0;
    }
    // What was read writes back in the shape it is read in, and that reads again.
    nlohmann::json written = {{"templates", nlohmann::json::array()}};
    for (int id : roots) {
        nlohmann::json t;
        WriteTemplate(store.Get(id), t, store, shipped.layers);
        written["templates"].push_back(std::move(t));
    }
    TemplateStore again;
    LoadContext ctx2(again, shipped.layers);
    try {
        ReadTemplateFile(ParseJson(written.dump(), "written.json"), ctx2);
        AddStandIns(again, ctx2);
        ctx2.ResolveDeferred();
    } catch (const ContentError& e) {
        Require(false, std::string("written templates do not read back: ") + e.what());
    }
    Require(again.Count() == store.Count(), "written templates read back as another count");
    return 0;
}

int ChapterFile(const std::uint8_t* data, std::size_t size) {
    const Content& shipped = Shipped();
    TemplateStore store;
    LoadContext ctx(store, shipped.layers);
    try {
        // The input stands in for the shipped chapter files, read in their place among the others;
        // what it leaves out of theirs gets an empty stand-in so that the run scene still resolves.
        JsonDocument doc = ParseJson(AsText(data, size), kChapterFile);
        bool read = false;
        for (std::size_t i = 0; i < shipped.templateDocs.size(); ++i) {
            if (shipped.templateFileNames[i].rfind("chapter", 0) != 0) {
                ReadTemplateFile(shipped.templateDocs[i], ctx);
            } else if (!read) {
                ReadTemplateFile(doc, ctx);
                read = true;
            }
        }
        AddStandIns(store, ctx);
        ctx.ResolveDeferred();
    } catch (const ContentError& e) {
        Require(!e.Problem().empty(), std::string("a content error without a problem: ") + e.what());
        return 0;
    }
    return 0;
}

int SceneList(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    try {
        const std::vector<std::string> scenes = ReadSceneList(ParseJson(AsText(data, size), "scenes.json"));
        Require(!scenes.empty(), "an empty scene list was accepted");
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            Require(!scenes[i].empty(), "an empty scene name was accepted");
            for (std::size_t j = 0; j < i; ++j)
                Require(scenes[i] != scenes[j], "a scene listed twice was accepted");
        }
    } catch (const ContentError& e) {
        Require(IsOurs(e, "scenes.json"), std::string("a content error names another file: ") + e.what());
    }
    return 0;
}

int LayerFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    try {
        const Layers table = ReadLayers(ParseJson(AsText(data, size), "layers.json"));
        for (int a = 0; a < Layers::kMaxLayers; ++a) {
            const std::string& name = table.LayerToName(a);
            if (!name.empty()) Require(table.NameToLayer(name) == a, "a layer name maps to another index");
            for (int b = 0; b < Layers::kMaxLayers; ++b)
                Require(table.Collides(a, b) == table.Collides(b, a),
                        "the collision matrix is not symmetric");
        }
    } catch (const ContentError& e) {
        Require(IsOurs(e, "layers.json"), std::string("a content error names another file: ") + e.what());
    }
    return 0;
}

}  // namespace vesk::fuzz
