#pragma once
// The run scene (scene 0, "Run"), assembled from the "RunScene" template: event queue, entity
// factory manager, ground, light, camera rig following the hero, run controller and starter; plus
// the run recorder, and the autoplay pilot when asked for.
#include <filesystem>

#include "platform/content/content_loader.h"

namespace vesk {

class Engine;
class Scene;

/// Command-line settings of the scene's blob renderers (-1 / false: the scene's own value).
struct BlobRenderSettings {
    int renderMethod = -1;
    /// A ShaderOption value.
    int option = -1;
    int maxAreaCount = -1;
    int resScale = -1;
    bool lowRes = false;
    bool shadows = false;
    /// The development view: the Parametric ray-march shading its evaluation count.
    bool showEvalCount = false;
};

struct RunSceneOptions {
    bool autoplay = false;
    /// Without the pilot's steering, still tap through the screens (a headless run that nobody
    /// plays would otherwise wait at its start for ever).
    bool tapThrough = false;
    /// A ShownScreen value: the run is brought to that screen (for pictures of it); -1 none.
    int screen = -1;
    /// The blob playground steers the player's group by script (headless runs).
    bool scriptedBlobSteer = false;
    BlobRenderSettings blobRender;
    /// The hero is drawn as a blob surface over its skeleton.
    bool blobHero = false;
};

/// Puts the settings on every multi-blob renderer of the scene. Outside the development view the
/// evaluation count is never shown.
void ApplyBlobRenderSettings(Scene& scene, const BlobRenderSettings& settings);

/// Registers the game's components, loads content from `assetsDir` into the engine and bakes the
/// templates. Throws ContentError (bad files; scene 0 not "Run"; no "RunScene" template with a
/// run controller; a shader that is missing or does not parse) or NotSupportedError (a
/// description that cannot be made), both naming the file or template.
ContentSummary LoadGameContent(const std::filesystem::path& assetsDir, Engine& engine);

/// The number of chapters of the loaded run scene (0 before content is loaded).
int ChapterCount();

/// Fills `scene` with a clone of the "RunScene" template (NullReferenceError when missing).
void BuildRunScene(Scene& scene, const RunSceneOptions& options);

/// Fills `scene` with a clone of the "BlobPlaygroundScene" template (NullReferenceError when missing).
void BuildBlobPlaygroundScene(Scene& scene, const RunSceneOptions& options);

/// Builders for every scene of the engine's list: "Run" builds the run, "BlobPlayground" the blob
/// playground; scenes of later work start empty.
void RegisterGameScenes(Engine& engine, const RunSceneOptions& options);

}  // namespace vesk
