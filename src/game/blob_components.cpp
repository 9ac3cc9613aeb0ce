/*
 * Teaches the component registry how the blob renderers and the blob simulation are read from and
 * written to JSON. Small kind structs turn JSON values into borrowed material, shader and mesh
 * pointers and back, while the registration functions pair each JSON key with the member it fills.
 * RegisterBlobComponents is the one entry point; the helpers before it sit in an unnamed
 * namespace. The registration lambdas capture nothing, so a field table can be built from them at
 * any time, including after the registering function has returned.
 */
#include "game/blob_components.h"

#include <string>

#include "blobrender/blob_bolt.h"
#include "blobrender/multi_blob_renderer.h"
#include "blobrender/singleton_blob_renderer.h"
#include "blobs/blob_controller.h"
#include "blobs/blob_group_manager.h"
#include "blobs/blob_material_script.h"
#include "blobs/blob_playground.h"
#include "game/game_assets.h"
#include "platform/content/component_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

namespace vesk {
namespace {

/// A blob-pass material: the game's shared material of a shader and colour, with the surface
/// threshold the ray-marcher reads ("_Threshold"; negative: left unset).
struct BlobMaterialSpec {
    // Shader, colour and instancing: the part handed to GameAssets to obtain the material. The
    // threshold stays outside it and is applied to the material afterwards.
    MaterialSpec Material;
    // 0 counts as a given threshold, which is why the marker for "not given" has to be negative.
    float Threshold = -1;
};

/// A material written as {"shader": ..., "color": ..., "instancing": ..., "threshold": ...}.
struct MaterialKind : kind::Plain {
    using Value = Material*;
    // Accepts null or an object. The result is a pointer obtained from GameAssets, which this kind
    // neither creates nor deletes, so a component holding it must not free it.
    void Read(const JsonNode& n, Material*& v, LoadContext&) const {
        // Cleared before anything can fail, so neither a null node nor a rejected one leaves the
        // pointer that was there before.
        v = nullptr;
        if (n.IsNull()) return;
        // A misspelt optional key such as "treshold" is caught here; the Find calls below would
        // take it for an absent key and skip it silently.
        n.ExpectOnly({"shader", "color", "instancing", "threshold"});
        BlobMaterialSpec spec;
        spec.Material.shader = n.Get("shader").AsString();
        // Optional: without it the colour keeps the default of MaterialSpec. When present it must
        // have all four numbers, so [1, 0, 0] is refused and [1, 0, 0, 1] is opaque red.
        if (auto c = n.Find("color")) {
            c->RequireArray(4, "numbers (r, g, b, a)");
            spec.Material.color = {c->At(0).AsFloat(), c->At(1).AsFloat(), c->At(2).AsFloat(),
                                   c->At(3).AsFloat()};
        }
        // Also optional, with the MaterialSpec default standing when the key is absent.
        if (auto i = n.Find("instancing")) spec.Material.instancing = i->AsBool();
        if (auto t = n.Find("threshold")) spec.Threshold = t->AsFloat();
        // Checked before the material is requested, so an unknown name is reported at the "shader"
        // value itself, with the name in the message.
        if (!Shader::Find(spec.Material.shader))
            n.Get("shader").Fail("no shader named '" + spec.Material.shader + "'");
        // The threshold is not part of this request, so materials that differ only in threshold
        // ask for the same thing here.
        v = GameAssets::Current().MaterialFor(spec.Material);
        // Set on the material that came back, so other holders of that same material see the value
        // too. With "threshold": 0.5 the property becomes 0.5; with the key absent the spec still
        // holds -1 and the material's current value is left alone.
        if (spec.Threshold >= 0) v->SetFloat("_Threshold", spec.Threshold);
    }
    // The counterpart of Read for saving. A null pointer becomes JSON null, which Read turns back
    // into a null pointer.
    void Write(Material* const& v, nlohmann::json& out, const WriteContext&) const {
        if (!v) {
            jsonw::SetNull(out);
            return;
        }
        // The material's own Name goes under "shader", the key that Read looks up as a shader
        // name.
        jsonw::SetString(jsonw::Member(out, "shader"), v->Name);
        // Written only when the material carries the property. Otherwise the key is left out, and
        // reading the result back leaves the threshold untouched.
        if (v->HasProperty("_Threshold"))
            jsonw::SetNumber(jsonw::Member(out, "threshold"), static_cast<double>(v->GetFloat("_Threshold")));
    }
};

/// A shader of the library by name.
struct ShaderKind : kind::Plain {
    using Value = const Shader*;
    // Takes a bare string, not an object. Null is a valid way to say "no shader", whereas a name
    // the library does not know is an error, so a typo cannot pass for a deliberate null.
    void Read(const JsonNode& n, const Shader*& v, LoadContext&) const {
        v = nullptr;
        if (n.IsNull()) return;
        v = Shader::Find(n.AsString());
        if (!v) n.Fail("no shader named '" + n.AsString() + "'");
    }
    // Writes the shader's name as a plain string, the same form Read accepts, or null for no
    // shader.
    void Write(const Shader* const& v, nlohmann::json& out, const WriteContext&) const {
        if (v)
            jsonw::SetString(out, v->Name());
        else
            jsonw::SetNull(out);
    }
};

/// A generated mesh with the generator's default parameters ("cube": side 1, "sphere": diameter 1).
struct MeshKind : kind::Plain {
    using Value = const Mesh*;
    // Takes the name of a generator as a bare string; null gives no mesh. The parameters cannot be
    // set from JSON, since a default MeshParams is always passed.
    void Read(const JsonNode& n, const Mesh*& v, LoadContext&) const {
        v = nullptr;
        if (n.IsNull()) return;
        try {
            v = GameAssets::Current().MeshFor(n.AsString(), MeshParams{});
        } catch (const std::exception& e) {
            // Reports the generator's message again through the node, so that the error is tied to
            // the JSON value that caused it.
            n.Fail(e.what());
        }
    }
    // Writes the mesh's Name as a bare string, or null when there is no mesh.
    void Write(const Mesh* const& v, nlohmann::json& out, const WriteContext&) const {
        if (v)
            jsonw::SetString(out, v->Name);
        else
            jsonw::SetNull(out);
    }
};

// The nested object behind the PhysicsParams field of BlobGroupManager. Each string is a key in
// the data and each pointer the member it fills, so a member can be renamed freely as long as its
// string stays the same.
kind::Record<BlobPhysicsParams> PhysicsParamsRecord() {
    return kind::Record<BlobPhysicsParams>([](FieldTable<BlobPhysicsParams>& p) {
        p.Field("SpringConstant", &BlobPhysicsParams::SpringConstant);
        p.Field("SpringRestLength", &BlobPhysicsParams::SpringRestLength);
        p.Field("BondFormingDistance", &BlobPhysicsParams::BondFormingDistance);
        p.Field("MaxSpringForceDistance", &BlobPhysicsParams::MaxSpringForceDistance);
        p.Field("MovementForceMult", &BlobPhysicsParams::MovementForceMult);
        p.Field("RotationalMovementForceMult", &BlobPhysicsParams::RotationalMovementForceMult);
        p.Field("DifferentColorForceMult", &BlobPhysicsParams::DifferentColorForceMult);
    });
}

// Shared by the renderer's material mappings and by BlobBolt, so both accept the same three names.
// A new MaterialTag needs an entry here before data can name it.
kind::Enum<SingletonBlobRenderer::MaterialTag> TagKind() {
    return kind::Enum<SingletonBlobRenderer::MaterialTag>(
        {{"Blob", SingletonBlobRenderer::MaterialTag::Blob},
         {"Bolt", SingletonBlobRenderer::MaterialTag::Bolt},
         {"Bolt1", SingletonBlobRenderer::MaterialTag::Bolt1}});
}

// Registers the components that draw blobs. Fields without a third argument leave the choice of
// kind to the member's type; materials, meshes, shaders, enums, records and colours name theirs.
void RegisterRenderer() {
    ComponentRegistry::Register<MultiBlobRenderer>("MultiBlobRenderer", [](FieldTable<MultiBlobRenderer>& t) {
        t.Field("BlitMaterial", &MultiBlobRenderer::BlitMaterial, MaterialKind{});
        t.Field("BoxMesh", &MultiBlobRenderer::BoxMesh, MeshKind{});
        t.Field("CellsPerDim", &MultiBlobRenderer::CellsPerDim);
        t.Field("Enabled", &MultiBlobRenderer::Enabled);
        t.Field("DrawDistance", &MultiBlobRenderer::DrawDistance);
        t.Field("EnableShadows", &MultiBlobRenderer::EnableShadows);
        t.Field("InitialStep", &MultiBlobRenderer::InitialStep);
        t.Field("MaxAreaCount", &MultiBlobRenderer::MaxAreaCount);
        t.Field("PreparedGroupCount", &MultiBlobRenderer::PreparedGroupCount);
        t.Field("MinScore", &MultiBlobRenderer::MinScore);
        // The enum is stored by name, so reordering the ShaderOption values does not change what
        // existing data means.
        t.Field("Option", &MultiBlobRenderer::Option,
                kind::Enum<ShaderOption>({{"NoOpt", ShaderOption::NoOpt},
                                          {"Tuned", ShaderOption::Tuned},
                                          {"Parametric", ShaderOption::Parametric}}));
        t.Field("RayCastStep", &MultiBlobRenderer::RayCastStep);
        t.Field("RenderMethod", &MultiBlobRenderer::RenderMethod);
        // A nested object with its own keys, kept apart from the renderer's fields of similar
        // purpose such as DrawDistance.
        t.Field("ResolutionAdjustment", &MultiBlobRenderer::ResolutionAdjustment,
                kind::Record<ResolutionAdjustment>([](FieldTable<ResolutionAdjustment>& r) {
                    r.Field("AverageFpsThreshold", &ResolutionAdjustment::AverageFpsThreshold);
                    r.Field("InitialDrawDistance", &ResolutionAdjustment::InitialDrawDistance);
                    r.Field("MinDrawDistance", &ResolutionAdjustment::MinDrawDistance);
                    r.Field("FpsSampleDuration", &ResolutionAdjustment::FpsSampleDuration);
                    r.Field("DisableShadowsIfNeeded", &ResolutionAdjustment::DisableShadowsIfNeeded);
                    r.Field("MinScale", &ResolutionAdjustment::MinScale);
                    r.Field("InitialScale", &ResolutionAdjustment::InitialScale);
                    r.Field("ReduceScaleBasedOnFps", &ResolutionAdjustment::ReduceScaleBasedOnFps);
                    r.Field("WarmupDuration", &ResolutionAdjustment::WarmupDuration);
                }));
        t.Field("SceneDepthShader", &MultiBlobRenderer::SceneDepthShader, ShaderKind{});
        t.Field("ShadowMaterial", &MultiBlobRenderer::ShadowMaterial, MaterialKind{});
        t.Field("ShowEvalCount", &MultiBlobRenderer::ShowEvalCount);
        t.Field("SmallestInterval", &MultiBlobRenderer::SmallestInterval);
        t.Field("SphereMaterial", &MultiBlobRenderer::SphereMaterial, MaterialKind{});
        t.Field("SphereMaterial2", &MultiBlobRenderer::SphereMaterial2, MaterialKind{});
        t.Field("SphereMesh", &MultiBlobRenderer::SphereMesh, MeshKind{});
        t.Field("SphereScale", &MultiBlobRenderer::SphereScale);
        t.Field("UseInstancingIfSupported", &MultiBlobRenderer::UseInstancingIfSupported);
        t.Field("LowResMat", &MultiBlobRenderer::LowResMat, MaterialKind{});
        t.Field("UseLowRes", &MultiBlobRenderer::UseLowRes);
        t.Field("LowQuality", &MultiBlobRenderer::LowQuality);
        t.Field("ResScale", &MultiBlobRenderer::ResScale);
    });
    ComponentRegistry::Register<SingletonBlobRenderer>(
        "SingletonBlobRenderer", [](FieldTable<SingletonBlobRenderer>& t) {
            t.Field("GroupBasedOnTag", &SingletonBlobRenderer::GroupBasedOnTag);
            // A list of objects, each pairing a tag with a material. The material is marked
            // Required because a mapping without one would give its tag nothing to draw with; the
            // tag is not.
            t.Field("Materials", &SingletonBlobRenderer::Materials,
                    kind::ListOf(kind::Record<SingletonBlobRenderer::MaterialMapping>(
                        [](FieldTable<SingletonBlobRenderer::MaterialMapping>& m) {
                            m.Field("Tag", &SingletonBlobRenderer::MaterialMapping::Tag, TagKind());
                            m.Field("BlobMaterial", &SingletonBlobRenderer::MaterialMapping::BlobMaterial,
                                    MaterialKind{})
                                .Required();
                        })));
        });
    ComponentRegistry::Register<BlobBolt>("BlobBolt", [](FieldTable<BlobBolt>& t) {
        t.Field("SegmentCount", &BlobBolt::SegmentCount);
        t.Field("InterSegmentDistance", &BlobBolt::InterSegmentDistance);
        t.Field("StartingRadius", &BlobBolt::StartingRadius);
        t.Field("FinishingRadius", &BlobBolt::FinishingRadius);
        t.Field("Color", &BlobBolt::Color, kind::Color());
        t.Field("LerpWithColor2", &BlobBolt::LerpWithColor2);
        t.Field("Color2", &BlobBolt::Color2, kind::Color());
        // Uses the same names as the Tag of a renderer mapping, so a bolt tagged "Bolt1" in data
        // refers to the same enum value as a mapping tagged "Bolt1".
        t.Field("Tag", &BlobBolt::Tag, TagKind());
        t.Field("Height", &BlobBolt::Height);
        t.Field("OverrideHeight", &BlobBolt::OverrideHeight);
        t.Field("UseLocalPos", &BlobBolt::UseLocalPos);
    });
}

// Registers the components that hold, move and set up blobs. It uses nothing that RegisterRenderer
// sets up.
void RegisterSimulation() {
    ComponentRegistry::Register<BlobMaterialScript>(
        "BlobMaterialScript", [](FieldTable<BlobMaterialScript>& t) {
            // Marked Required, unlike the material fields of MultiBlobRenderer.
            t.Field("BlobMaterial", &BlobMaterialScript::BlobMaterial, MaterialKind{}).Required();
            t.Field("ColorAction", &BlobMaterialScript::ColorAction,
                    kind::Enum<BlobMaterialColorAction>(
                        {{"None", BlobMaterialColorAction::None},
                         {"EnforceDefaultColor", BlobMaterialColorAction::EnforceDefaultColor}}));
            t.Field("DefaultColor", &BlobMaterialScript::DefaultColor, kind::Color());
        });
    ComponentRegistry::Register<BlobController>("BlobController", [](FieldTable<BlobController>& t) {
        t.Field("FollowControlledBlob", &BlobController::FollowControlledBlob);
        t.Field("MaxDeviationRatio", &BlobController::MaxDeviationRatio);
    });
    ComponentRegistry::Register<BlobGroupManager>("BlobGroupManager", [](FieldTable<BlobGroupManager>& t) {
        t.Field("InternalVelocityDampingPercent", &BlobGroupManager::InternalVelocityDampingPercent);
        t.Field("AvgVelocityDampingPercent", &BlobGroupManager::AvgVelocityDampingPercent);
        t.Field("ExtraVelocityDampingPercent", &BlobGroupManager::ExtraVelocityDampingPercent);
        t.Field("EscapeVelocityDampingPercent", &BlobGroupManager::EscapeVelocityDampingPercent);
        t.Field("SpeedCap", &BlobGroupManager::SpeedCap);
        t.Field("FillRateThreshold", &BlobGroupManager::FillRateThreshold);
        t.Field("DrawGrid", &BlobGroupManager::DrawGrid);
        t.Field("MixColors", &BlobGroupManager::MixColors);
        t.Field("PhysicsParams", &BlobGroupManager::PhysicsParams, PhysicsParamsRecord());
        // No MaterialKind here, unlike the field of the same name on BlobMaterialScript, so the
        // same key takes a different form in the two components: this one is handled by the
        // member's own type.
        t.Field("BlobMaterial", &BlobGroupManager::BlobMaterial);
        t.Field("BlobController", &BlobGroupManager::BlobController);
        t.Field("GridCell", &BlobGroupManager::GridCell);
        t.Field("DetermineControlledGroup", &BlobGroupManager::DetermineControlledGroup);
    });
    ComponentRegistry::Register<BlobPlayground>("BlobPlayground", [](FieldTable<BlobPlayground>& t) {
        t.Field("Manager", &BlobPlayground::Manager);
        t.Field("Controller", &BlobPlayground::Controller);
        // Each list entry describes one group as an object. Only Center is marked Required, so an
        // entry can be as short as its position.
        t.Field("Groups", &BlobPlayground::Groups,
                kind::ListOf(kind::Record<BlobPlaygroundGroup>([](FieldTable<BlobPlaygroundGroup>& g) {
                    g.Field("Center", &BlobPlaygroundGroup::Center).Required();
                    g.Field("Count", &BlobPlaygroundGroup::Count);
                    g.Field("Color", &BlobPlaygroundGroup::Color, kind::Color());
                    g.Field("Radius", &BlobPlaygroundGroup::Radius);
                    g.Field("Controlled", &BlobPlaygroundGroup::Controlled);
                })));
        t.Field("Spacing", &BlobPlayground::Spacing);
        t.Field("Mass", &BlobPlayground::Mass);
        t.Field("Drag", &BlobPlayground::Drag);
        t.Field("Layer", &BlobPlayground::Layer, kind::Layer());
        // Min and Max are both marked Required, since one end alone does not describe an area.
        t.Field("Ice", &BlobPlayground::Ice,
                kind::ListOf(kind::Record<BlobPlaygroundIce>([](FieldTable<BlobPlaygroundIce>& r) {
                    r.Field("Min", &BlobPlaygroundIce::Min).Required();
                    r.Field("Max", &BlobPlaygroundIce::Max).Required();
                })));
        t.Field("BurnSource", &BlobPlayground::BurnSource);
        t.Field("BurnRadius", &BlobPlayground::BurnRadius);
        t.Field("BurnRate", &BlobPlayground::BurnRate);
        t.Field("ScriptedSteer", &BlobPlayground::ScriptedSteer);
        t.Field("Waypoints", &BlobPlayground::Waypoints);
        t.Field("WaypointReach", &BlobPlayground::WaypointReach);
        t.Field("WaypointTimeout", &BlobPlayground::WaypointTimeout);
        t.Field("StepPhysics", &BlobPlayground::StepPhysics);
    });
}

}  // namespace

// Call it before loading content that names these components. The order of the two calls does not
// matter; a new blob component belongs in one of the two functions.
void RegisterBlobComponents() {
    RegisterRenderer();
    RegisterSimulation();
}

}  // namespace vesk
