/*
 * Loads baked animation data and draws the animated instances in batches. AnimationDataStore keeps
 * one entry per path with the data, its texture and the mesh and material of each model. An
 * AnimationInstancing component finds its model there, advances its clip times on update and
 * reduces them to two frame numbers and a blend weight. AnimationInstancingRenderer collects the
 * enabled components and, before rendering, groups those with the same resources into instanced
 * draws. Components draw nothing until the data of their path is published.
 */
#include "platform/anim/animation_instancing.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/creature.h"
#include "platform/base/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {

// Shared by the store entry and all tasks handed out for the same load, so they see the same
// outcome.
struct AnimationLoadTask::State {
    std::string Path;
    std::int64_t StartFrame = 0;
    bool Done = false;
    bool Ok = false;
    std::string Error;
};

// Everything kept for one path. Data and Tex are set together; Load is empty until someone asks
// for a load, and again after a failed one.
struct AnimationDataStore::Entry {
    std::string Path;
    std::shared_ptr<AnimationLoadTask::State> Load;
    std::unique_ptr<BakedAnimation> Data;
    std::unique_ptr<Texture> Tex;
    /// Read ahead for the renderer's preparation; the game sees it only once its load completes.
    bool Staged = false;
    struct Owned {
        std::string Model;
        ModelAssets Assets;
        std::unique_ptr<Mesh> MeshOwned;
        std::unique_ptr<Material> MaterialOwned;
    };
    // Held by pointer, so the ModelAssets addresses given out by Assets stay good when the vector
    // grows.
    std::vector<std::unique_ptr<Owned>> Models;
};

// Polling does the work: there is no background thread here, and the file is read inside the first
// call made in a later frame than the request. A load requested in frame 10 reports false
// throughout frame 10, unless something else completes it, and is completed by a poll in frame 11.
bool AnimationLoadTask::IsDone() const {
    if (!_state) return false;
    if (!_state->Done && Time::FrameCount() > _state->StartFrame)
        AnimationDataStore::Current().Complete(*_state);
    return _state->Done;
}
bool AnimationLoadTask::Succeeded() const {
    return IsDone() && _state->Ok;
}
// Does not poll, so the text stays empty until IsDone, Succeeded or Wait has completed a failing
// load.
const std::string& AnimationLoadTask::Error() const {
    static const std::string none;
    return _state ? _state->Error : none;
}
// Completes the load at once, without waiting for the next frame as IsDone does.
void AnimationLoadTask::Wait() const {
    if (_state && !_state->Done) AnimationDataStore::Current().Complete(*_state);
}

AnimationDataStore& AnimationDataStore::Current() {
    // Allocated once and not deleted, so the store is still there when static objects are
    // destroyed at exit.
    static AnimationDataStore* s = new AnimationDataStore();
    return *s;
}

namespace {
std::string& DefaultPathRef() {
    static std::string* p = new std::string("assets/Android/animationtexture");
    return *p;
}
}  // namespace

const std::string& AnimationDataStore::DefaultPath() {
    return DefaultPathRef();
}
void AnimationDataStore::SetDefaultPath(std::string path) {
    DefaultPathRef() = std::move(path);
}

AnimationDataStore::Entry* AnimationDataStore::Find(std::string_view path) const {
    for (auto& e : _entries)
        if (e->Path == path) return e.get();
    return nullptr;
}

bool AnimationDataStore::IsDataLoaded(std::string_view path) const {
    const Entry* e = Find(path);
    return e && e->Data != nullptr && !e->Staged;
}

AnimationLoadTask AnimationDataStore::LoadAsync(const std::string& path) {
    Entry* e = Find(path);
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->Path = path;
    }
    // A second request while a load is pending, or after it succeeded, joins the existing state
    // and keeps its StartFrame.
    if (!e->Load) {
        e->Load = std::make_shared<AnimationLoadTask::State>();
        e->Load->Path = path;
        e->Load->StartFrame = Time::FrameCount();
        // Data that is already published needs no later frame, so the task is done when it is
        // returned. Staged data still goes through Complete.
        if (e->Data && !e->Staged) e->Load->Done = e->Load->Ok = true;
    }
    AnimationLoadTask t;
    t._state = e->Load;
    return t;
}

void AnimationDataStore::Complete(AnimationLoadTask::State& st) {
    if (st.Done) return;
    // Set before the outcome is known: a failed load is done as well, and so is one whose entry
    // has been cleared in the meantime, with Ok left false.
    st.Done = true;
    Entry* e = Find(st.Path);
    if (!e) return;
    if (e->Data) {
        st.Ok = true;
        e->Staged = false;  // read ahead: published now, when an ordinary load would have finished
        return;
    }
    std::string error;
    e->Data = BakedAnimation::Read(st.Path, &error);
    st.Ok = e->Data != nullptr;
    if (!st.Ok) {
        // The tasks own a share of the state, so they can still read the error after the entry
        // drops it below.
        st.Error = error;
        Log::Error("animation data: " + error);
        // A later LoadAsync tries again.
        e->Load.reset();
        return;
    }
    e->Tex = e->Data->MakeTexture();
    BuildAllModels(*e);
}

// Every creature's body and material are made with the data, not when the first one of its kind
// appears in the middle of a run.
void AnimationDataStore::BuildAllModels(Entry& e) {
    // Models without a creature kind are skipped, since Assets would log an error for each of
    // them.
    for (const BakedModel& m : e.Data->Models)
        if (Creatures::Find(m.Name)) Assets(e.Path, m.Name);
}

bool AnimationDataStore::LoadNow(const std::string& path, std::string* error) {
    AnimationLoadTask t = LoadAsync(path);
    t.Wait();
    if (!t.Succeeded() && error) *error = t.Error();
    return t.Succeeded();
}

// Publishes data made in memory under a path, replacing what was there. `data` must not be null,
// as its texture is made straight away.
void AnimationDataStore::Add(const std::string& path, std::unique_ptr<BakedAnimation> data) {
    Entry* e = Find(path);
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->Path = path;
    }
    // The old assets point into the old data, so they go before it is replaced.
    e->Models.clear();
    e->Data = std::move(data);
    e->Tex = e->Data->MakeTexture();
    BuildAllModels(*e);
    // A load still pending for this path now counts as successful and will not read the file.
    if (e->Load) e->Load->Done = e->Load->Ok = true;
}

const BakedAnimation* AnimationDataStore::Data(std::string_view path) const {
    const Entry* e = Find(path);
    return e && !e->Staged ? e->Data.get() : nullptr;
}

const Texture* AnimationDataStore::DataTexture(std::string_view path) const {
    const Entry* e = Find(path);
    return e && !e->Staged ? e->Tex.get() : nullptr;
}

// Reads the file ahead and returns its texture, while Data, DataTexture and IsDataLoaded go on
// answering as if nothing were loaded until Complete publishes it. Data already present is not
// read again; after a failure the next call tries anew.
const Texture* AnimationDataStore::Stage(const std::string& path) {
    Entry* e = Find(path);
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->Path = path;
    }
    if (!e->Data) {
        std::string error;
        e->Data = BakedAnimation::Read(path, &error);
        if (!e->Data) return nullptr;  // the real load reports it
        e->Tex = e->Data->MakeTexture();
        e->Staged = true;
        BuildAllModels(*e);
    }
    return e->Tex.get();
}

// Builds the body and material on the first request for a model and returns the same object
// afterwards. It works on staged data too, which is how Stage can prepare the models. The result
// may be non-null with its mesh or material unset, so callers test those separately.
const AnimationDataStore::ModelAssets* AnimationDataStore::Assets(std::string_view path,
                                                                  std::string_view model) {
    Entry* e = Find(path);
    if (!e || !e->Data) return nullptr;
    for (auto& m : e->Models)
        if (m->Model == model) return &m->Assets;
    auto owned = std::make_unique<Entry::Owned>();
    owned->Model = std::string(model);
    owned->Assets.Model = e->Data->FindModel(model);
    const CreatureKind* kind = Creatures::Find(model);
    // The body is built from the creature's bones but animated by the baked model's, so the two
    // counts have to agree.
    if (owned->Assets.Model && kind && kind->Bones.size() == owned->Assets.Model->BoneCount) {
        owned->MeshOwned = std::make_unique<Mesh>(std::string(model));
        Creatures::BuildBody(*kind, 1.0f, *owned->MeshOwned);
        owned->MeshOwned->Apply();
        owned->Assets.MeshRef = owned->MeshOwned.get();
        if (const Shader* s = ShaderLibrary::Current().Find("anim_instanced")) {
            owned->MaterialOwned = std::make_unique<Material>(s, std::string(model));
            owned->MaterialOwned->EnableInstancing = true;
            owned->Assets.MaterialRef = owned->MaterialOwned.get();
        }
    } else {
        Log::Error("animation data " + e->Path + ": no drawable model named " + std::string(model));
    }
    // Stored even when nothing could be built, so the error is logged once and not on every frame
    // that asks.
    e->Models.push_back(std::move(owned));
    return &e->Models.back()->Assets;
}

// Destroys the data, textures, meshes and materials, so pointers obtained from Data, DataTexture,
// Stage or Assets must not be used afterwards.
void AnimationDataStore::Clear() {
    _entries.clear();
}

// --- the per-enemy component -------------------------------------------------------------------

const std::string& AnimationInstancing::ResolvedPath() const {
    return DataPath.empty() ? AnimationDataStore::DefaultPath() : DataPath;
}

// Looks the model up until it is found and then keeps the pointer. The lookup gives null while the
// data is unpublished, so components may be created before their load has finished.
const BakedModel* AnimationInstancing::Model() const {
    if (!_model) {
        const BakedAnimation* d = AnimationDataStore::Current().Data(ResolvedPath());
        if (d) _model = d->FindModel(Prototype);
    }
    return _model;
}

bool AnimationInstancing::IsLoaded() const {
    return Model() != nullptr;
}

std::uint32_t AnimationInstancing::BoneCount() const {
    return Model() ? Model()->BoneCount : 0;
}

int AnimationInstancing::FindAnimation(std::string_view clipName) const {
    const BakedModel* m = Model();
    return m ? m->FindClip(clipName) : -1;
}

int AnimationInstancing::ClipCount() const {
    return Model() ? static_cast<int>(Model()->Clips.size()) : 0;
}

void AnimationInstancing::PlayAnimation(int index) {
    // ClipCount is 0 until the model is found, so a call made before the data is published is
    // ignored, not remembered.
    if (index < 0 || index >= ClipCount()) return;
    _clip = index;
    _time = 0;
    _fromClip = -1;
    _fadeDuration = 0;
}

// Starts the new clip at time 0 and lets the old one run on as the source of the blend. Asking for
// the current clip changes nothing. During a running fade the current target becomes the new
// source and the older source is dropped, so at most two clips are blended.
void AnimationInstancing::CrossFade(int index, float duration) {
    if (index < 0 || index >= ClipCount() || index == _clip) return;
    if (_clip < 0 || duration <= 0) {
        PlayAnimation(index);
        return;
    }
    _fromClip = _clip;
    _fromTime = _time;
    _clip = index;
    _time = 0;
    _fade = 0;
    _fadeDuration = duration;
}

void AnimationInstancing::Advance(float dt) {
    if (_clip < 0) return;
    // Clip times follow PlaybackSpeed, but the fade runs on plain dt. At speed 2 and dt 0.1 both
    // clips move 0.2 s while the fade moves 0.1 s.
    const float step = dt * PlaybackSpeed;
    _time += step;
    if (_fromClip >= 0) {
        _fromTime += step;
        _fade += dt;
        if (_fade >= _fadeDuration) _fromClip = -1;
    }
}

namespace {
// Maps a clip time to the nearest row number counted over all clips. For a looping one-second clip
// at 30 frames per second with FirstFrame 40 and FrameCount 31, t = 1.2 wraps to 0.2, which is
// frame 6, so the result is 46.
float FrameOf(const BakedClip& c, float t) {
    const float len = c.Length();
    if (len <= 0) return static_cast<float>(c.FirstFrame);
    if (c.Loop) {
        t = std::fmod(t, len);
        if (t < 0) t += len;
    } else {
        t = std::clamp(t, 0.0f, len);
    }
    const int f = std::clamp(static_cast<int>(std::floor(t * c.FrameRate + 0.5f)), 0,
                             static_cast<int>(c.FrameCount) - 1);
    return static_cast<float>(c.FirstFrame + static_cast<std::uint32_t>(f));
}
}  // namespace

// Packs the source frame, the target frame and the weight of the target; the fourth value is
// always 0. Without a fade both frames are equal and the weight is 1. Before any clip is played
// the first frame of the model's first clip serves as the pose.
glm::vec4 AnimationInstancing::InstanceState() const {
    const BakedModel* m = Model();
    if (!m || _clip < 0) {
        const float rest = (m && !m->Clips.empty()) ? static_cast<float>(m->Clips[0].FirstFrame) : 0.0f;
        return {rest, rest, 1, 0};
    }
    const float b = FrameOf(m->Clips[static_cast<std::size_t>(_clip)], _time);
    if (_fromClip < 0) return {b, b, 1, 0};
    const float a = FrameOf(m->Clips[static_cast<std::size_t>(_fromClip)], _fromTime);
    // _fromClip is only set by CrossFade with a positive duration, so the divisor is not zero. A
    // fade of 0.4 s that has run for 0.1 s gives 0.25.
    return {a, b, std::clamp(_fade / _fadeDuration, 0.0f, 1.0f), 0};
}

void AnimationInstancing::OnEnable() {
    GetScene().GetService<AnimationInstancingRenderer>().Add(this);
}
void AnimationInstancing::OnDisable() {
    // Disabling can happen when the scene has no renderer service to offer, so the result is
    // tested before use.
    if (auto* r = GetScene().FindService<AnimationInstancingRenderer>()) r->Remove(this);
}
void AnimationInstancing::OnUpdate() {
    Advance(Time::DeltaTime());
}

void AnimationInstancing::ListDraws(Scene&, std::vector<DrawPrototype>& out) {
    AnimationDataStore& store = AnimationDataStore::Current();
    // The data may still be loading for the game; the preparation reads it ahead.
    const Texture* data = store.Stage(ResolvedPath());
    if (!data) return;
    const Mesh* mesh = SharedMesh;
    const Material* mat = SharedMaterial;
    // Same fallback as in QueueDraws: the component's own mesh and material win, and the model's
    // assets fill in whichever is missing. The two have to agree, or the prepared draw would
    // differ from the one queued later.
    if (!mesh || !mat) {
        if (const auto* assets = store.Assets(ResolvedPath(), Prototype)) {
            if (!mesh) mesh = assets->MeshRef;
            if (!mat) mat = assets->MaterialRef;
        }
    }
    if (!mesh || !mat) return;
    DrawPrototype d;
    d.MeshRef = mesh;
    d.MaterialRef = mat;
    d.TextureName = "_AnimTex";
    d.TextureRef = data;
    d.Instanced = true;
    d.Layer = GetEntity().Layer();
    out.push_back(d);
}

// --- the renderer ------------------------------------------------------------------------------

AnimationInstancingRenderer::AnimationInstancingRenderer(Scene& scene) : _scene(scene) {
    // Room for a large crowd up front, so the lists do not reallocate during play until they
    // outgrow it.
    _members.reserve(2048);
    _groupOf.reserve(2048);
    _groups.reserve(16);
    // The render world dies with the scene, as this service does; nothing to remove later.
    RenderWorld::Of(scene).PreRender().Add([this]() { QueueDraws(); });
}

void AnimationInstancingRenderer::Add(AnimationInstancing* a) {
    // Adding a member twice would draw it twice, so a repeated call is ignored.
    if (std::find(_members.begin(), _members.end(), a) == _members.end()) _members.push_back(a);
}

void AnimationInstancingRenderer::Remove(AnimationInstancing* a) {
    auto it = std::find(_members.begin(), _members.end(), a);
    if (it != _members.end()) _members.erase(it);
}

// Works in two passes, because QueueInstanced needs the instance count before the rows can be
// written. The first pass assigns each member to a group and counts; the second asks for the rows
// of each group and fills them.
void AnimationInstancingRenderer::QueueDraws() {
    _groups.clear();
    _groupOf.clear();
    AnimationDataStore& store = AnimationDataStore::Current();
    for (AnimationInstancing* a : _members) {
        // -1 marks a member that is not drawn this frame, because its data is not published or a
        // mesh, material or texture is missing.
        int g = -1;
        if (a->IsLoaded()) {
            const Mesh* mesh = a->SharedMesh;
            Material* mat = a->SharedMaterial;
            if (!mesh || !mat) {
                const auto* assets = store.Assets(a->ResolvedPath(), a->Prototype);
                if (assets) {
                    if (!mesh) mesh = assets->MeshRef;
                    if (!mat) mat = assets->MaterialRef;
                }
            }
            const Texture* data = store.DataTexture(a->ResolvedPath());
            const int layer = a->GetEntity().Layer();
            if (mesh && mat && data) {
                for (std::size_t k = 0; k < _groups.size(); ++k) {
                    const Group& gr = _groups[k];
                    // A full group no longer matches, so the next member with the same resources
                    // opens another one. A crowd of two and a half times kMaxInstances ends up in
                    // three groups, two full and one half full.
                    if (gr.MeshRef == mesh && gr.MaterialRef == mat && gr.Data == data && gr.Layer == layer &&
                        gr.Bones == a->BoneCount() && gr.Count < RenderWorld::kMaxInstances) {
                        g = static_cast<int>(k);
                        break;
                    }
                }
                if (g < 0) {
                    g = static_cast<int>(_groups.size());
                    _groups.push_back(Group{mesh, mat, data, a->BoneCount(), layer, 0});
                }
                ++_groups[static_cast<std::size_t>(g)].Count;
            }
        }
        // Pushed for skipped members too, which keeps _groupOf parallel to _members for the second
        // pass.
        _groupOf.push_back(g);
    }
    RenderWorld& world = RenderWorld::Of(_scene);
    for (std::size_t k = 0; k < _groups.size(); ++k) {
        const Group& gr = _groups[k];
        // One property block serves all groups, so the values of the previous group are cleared
        // first.
        _props.Clear();
        _props.SetTexture("_AnimTex", gr.Data);
        _props.SetInt("_AnimBoneCount", static_cast<int>(gr.Bones));
        _props.SetInt("_AnimTexWidth", gr.Data->Width());
        InstanceData* out = world.QueueInstanced(*gr.MeshRef, *gr.MaterialRef, gr.Count, &_props,
                                                 ShadowCasting::On, true, gr.Layer, nullptr);
        // Ends equal to gr.Count, as the first pass counted the same members. _members must not
        // change between the passes, or the writes would no longer fit the rows that were asked
        // for.
        int n = 0;
        for (std::size_t i = 0; i < _members.size(); ++i) {
            if (_groupOf[i] != static_cast<int>(k)) continue;
            const AnimationInstancing* a = _members[i];
            InstanceData& d = out[n++];
            // A crowd's enemies are root entities: their rows come straight from position, rotation
            // and scale, without the three 4x4 products of the general matrix.
            const Transform& t = a->GetTransform();
            // The local values equal the world ones only without a parent; a parented entity needs
            // the full matrix.
            if (t.Parent())
                d.SetMatrix(t.LocalToWorldMatrix());
            else
                d.SetTRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
            d.Color = a->Color;
            d.Data = a->InstanceState();
        }
    }
}

}  // namespace vesk
