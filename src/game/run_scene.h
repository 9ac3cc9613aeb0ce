#pragma once
// The run scene (scene 0, "Run"), assembled from the "RunScene" template: event queue, entity
// factory manager, ground, light, camera rig following the hero, run controller and starter; plus
// the run recorder, and the autoplay pilot when asked for.
#include <filesystem>

#include "platform/content/content_loader.h"

namespace vesk {

class Engine;
class Scene;

struct RunSceneOptions {
    bool autoplay = false;
    /// The blob playground steers the player's group by script (headless runs).
    bool scriptedBlobSteer = false;
};

/// Registers the game's components, loads content from `assetsDir` into the engine and bakes the
/// templates. Throws ContentError (bad files) or NotSupportedError (a description that cannot
/// be made), both naming the file or template.
ContentSummary LoadGameContent(const std::filesystem::path& assetsDir, Engine& engine);

/// Fills `scene` with a clone of the "RunScene" template (NullReferenceError when missing).
void BuildRunScene(Scene& scene, const RunSceneOptions& options);

/// Fills `scene` with a clone of the "BlobPlaygroundScene" template (NullReferenceError when missing).
void BuildBlobPlaygroundScene(Scene& scene, const RunSceneOptions& options);

/// Builders for every scene of the engine's list: "Run" builds the run, "BlobPlayground" the blob
/// playground; scenes of later work start empty.
void RegisterGameScenes(Engine& engine, const RunSceneOptions& options);

}  // namespace vesk
