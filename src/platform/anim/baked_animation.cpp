/*
 * Turns creature clips into one float texture of skinning matrices, stores it in a binary file and
 * reads it back. Each bone of each frame takes three RGBA texels, one per matrix row, at texel
 * (frame x bones + bone) x 3. Bake lays the data out this way, and Read, BoneMatrix and SkinPoint
 * rely on the same formula, so a change to the layout has to reach all of them. Write and Read
 * must likewise agree field by field, with kVersion telling formats apart.
 */
#include "platform/anim/baked_animation.h"

#include <cstring>
#include <fstream>

#include "platform/anim/creature.h"
#include "platform/render/texture.h"

namespace vesk {

// Returns the first clip of that name, or -1.
int BakedModel::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < Clips.size(); ++i)
        if (Clips[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Appends the models one after another to a single float list, then pads it to whole texture rows.
// Every kind needs at least one bone, because the texels per frame serve as a divisor.
BakedAnimation BakedAnimation::Bake(const std::vector<const CreatureKind*>& kinds) {
    BakedAnimation out;
    std::vector<float> frames;  // 12 floats per bone per frame
    std::uint32_t frame = 0;
    std::vector<glm::mat4> skin;
    std::uint32_t texels = 0;
    for (const CreatureKind* k : kinds) {
        BakedModel m;
        m.Name = k->Name;
        m.BoneCount = static_cast<std::uint32_t>(k->Bones.size());
        for (const BoneDef& b : k->Bones) {
            m.BoneNames.push_back(b.Name);
            m.BoneParents.push_back(b.Parent);
        }
        // A model's frames start on a whole number of its own frame blocks so that a frame's
        // texel index is (frame x bones + bone) x 3 for every model.
        const std::uint32_t perFrame = m.BoneCount * 3;
        // Rounds up to the next frame block. With 100 texels used and 5 bones, a block is 15
        // texels, so the model starts at texel 105, which is its frame 7.
        std::uint32_t firstTexel = (texels + perFrame - 1) / perFrame * perFrame;
        frames.resize(static_cast<std::size_t>(firstTexel) * 4, 0.0f);
        frame = firstTexel / perFrame;
        for (const AnimationClip& c : k->Clips) {
            BakedClip bc;
            bc.Name = c.Name;
            // Frame numbers count from the start of the texture in blocks of this model's size,
            // not from the start of the model or clip.
            bc.FirstFrame = frame;
            bc.FrameCount = static_cast<std::uint32_t>(c.FrameCount());
            bc.FrameRate = c.FrameRate;
            bc.Loop = c.Loop;
            for (int f = 0; f < c.FrameCount(); ++f) {
                k->SkinMatrices(c, f, skin);
                // glm matrices are indexed column first, so s[col][r] stores them row by row. The
                // fourth row is left out, and BoneMatrix restores it from the identity.
                for (const glm::mat4& s : skin)
                    for (int r = 0; r < 3; ++r)
                        for (int col = 0; col < 4; ++col) frames.push_back(s[col][r]);
                ++frame;
            }
            m.Clips.push_back(bc);
        }
        texels = static_cast<std::uint32_t>(frames.size() / 4);
        out.Models.push_back(std::move(m));
    }
    out.Width = kTextureWidth;
    // At least one row, so that an empty list of kinds still gives a height Read accepts.
    out.Height = std::max<std::uint32_t>(1, (texels + kTextureWidth - 1) / kTextureWidth);
    // Fills the last row with zeros; Read expects exactly Width x Height x 4 floats.
    frames.resize(static_cast<std::size_t>(out.Width) * out.Height * 4, 0.0f);
    out.Texels = std::move(frames);
    return out;
}

namespace {
// Copies the bytes in the machine's own order, and Reader::Get takes them back the same way.
void PutU32(std::string& s, std::uint32_t v) {
    s.append(reinterpret_cast<const char*>(&v), 4);
}
// A 16-bit length followed by the characters without a terminator: "abc" takes 5 bytes. Longer
// strings are cut at 65535 bytes.
void PutStr(std::string& s, const std::string& v) {
    const std::uint16_t n = static_cast<std::uint16_t>(std::min<std::size_t>(v.size(), 65535));
    s.append(reinterpret_cast<const char*>(&n), 2);
    s.append(v.data(), n);
}

// Cursor over the file's bytes, which must outlive it. Once a read runs past the end, ok stays
// false, so callers can read several fields and test it once afterwards.
struct Reader {
    const std::string& data;
    std::size_t pos = 0;
    bool ok = true;
    template <class T>
    T Get() {
        // A failed read returns zero and leaves the position where it was. T has to be a type that
        // can be copied bytewise.
        T v{};
        if (pos + sizeof(T) > data.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, data.data() + pos, sizeof(T));
        pos += sizeof(T);
        return v;
    }
    std::string Str() {
        const auto n = Get<std::uint16_t>();
        if (!ok || pos + n > data.size()) {
            ok = false;
            return {};
        }
        std::string s = data.substr(pos, n);
        pos += n;
        return s;
    }
};
}  // namespace

// Builds the whole file in memory, with fields packed without padding. BoneNames and BoneParents
// must each hold BoneCount entries.
bool BakedAnimation::Write(const std::string& path, std::string* error) const {
    std::string s = "VKANIMTX";
    PutU32(s, kVersion);
    PutU32(s, Width);
    PutU32(s, Height);
    PutU32(s, static_cast<std::uint32_t>(Models.size()));
    for (const BakedModel& m : Models) {
        PutStr(s, m.Name);
        PutU32(s, m.BoneCount);
        PutU32(s, static_cast<std::uint32_t>(m.Clips.size()));
        for (std::uint32_t b = 0; b < m.BoneCount; ++b) {
            PutStr(s, m.BoneNames[b]);
            const std::int32_t parent = m.BoneParents[b];
            s.append(reinterpret_cast<const char*>(&parent), 4);
        }
        for (const BakedClip& c : m.Clips) {
            PutStr(s, c.Name);
            PutU32(s, c.FirstFrame);
            PutU32(s, c.FrameCount);
            s.append(reinterpret_cast<const char*>(&c.FrameRate), 4);
            s.push_back(c.Loop ? 1 : 0);
        }
    }
    // No length is stored for the texels; Read derives it from the width and height.
    s.append(reinterpret_cast<const char*>(Texels.data()), Texels.size() * sizeof(float));
    // Written next to the target and renamed, so a reader never sees half a file.
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, which flushes its buffer before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(s.data(), static_cast<std::streamsize>(s.size()))) {
            if (error) *error = path + ": cannot write";
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = path + ": cannot replace the file";
        return false;
    }
    return true;
}

// Returns null with the reason in `error` when a check fails; on success `error` is left
// untouched.
std::unique_ptr<BakedAnimation> BakedAnimation::Read(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<BakedAnimation> {
        if (error) *error = path + ": " + what;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 8 || data.compare(0, 8, "VKANIMTX") != 0) return fail("not an animation data file");
    Reader r{data, 8};
    auto a = std::make_unique<BakedAnimation>();
    const auto version = r.Get<std::uint32_t>();
    // Testing ok first lets a file that ends here be reported as truncated instead of as version
    // 0.
    if (r.ok && version != kVersion) return fail("version " + std::to_string(version) + " is not supported");
    a->Width = r.Get<std::uint32_t>();
    a->Height = r.Get<std::uint32_t>();
    const auto models = r.Get<std::uint32_t>();
    if (!r.ok) return fail("truncated header");
    if (a->Width == 0 || a->Width > 2048 || a->Height == 0 || a->Height > 2048)
        return fail("bad texture size");
    if (models > 1024) return fail("bad model count");
    // Counts texels despite its name: 64 x 32 gives 2048.
    const std::uint64_t totalFrames = static_cast<std::uint64_t>(a->Width) * a->Height;
    for (std::uint32_t i = 0; i < models && r.ok; ++i) {
        BakedModel m;
        m.Name = r.Str();
        m.BoneCount = r.Get<std::uint32_t>();
        const auto clips = r.Get<std::uint32_t>();
        if (!r.ok) break;
        if (m.BoneCount == 0 || m.BoneCount > 256 || clips > 1024) return fail("bad model " + m.Name);
        for (std::uint32_t b = 0; b < m.BoneCount && r.ok; ++b) {
            m.BoneNames.push_back(r.Str());
            const auto parent = r.Get<std::int32_t>();
            if (!r.ok) break;
            // A parent has to come before its child, which rules out cycles. Bone 3 may name -1 to
            // 2, and bone 0 only -1.
            if (parent < -1 || parent >= static_cast<std::int32_t>(b))
                return fail("bad bone parent in " + m.Name);
            m.BoneParents.push_back(parent);
        }
        for (std::uint32_t c = 0; c < clips && r.ok; ++c) {
            BakedClip bc;
            bc.Name = r.Str();
            bc.FirstFrame = r.Get<std::uint32_t>();
            bc.FrameCount = r.Get<std::uint32_t>();
            bc.FrameRate = r.Get<float>();
            bc.Loop = r.Get<std::uint8_t>() != 0;
            if (!r.ok) break;
            // One past the clip's last texel, in 64 bits so that large file values cannot wrap.
            // First frame 7 with 10 frames of 5 bones gives 17 x 15 = 255.
            const std::uint64_t lastTexel =
                (static_cast<std::uint64_t>(bc.FirstFrame) + bc.FrameCount) * m.BoneCount * 3;
            // The negated comparison also rejects a frame rate that is NaN.
            if ((bc.FrameCount == 0 || !(bc.FrameRate > 0) || lastTexel > totalFrames))
                return fail("clip " + bc.Name + " of " + m.Name + " lies outside the data");
            m.Clips.push_back(bc);
        }
        a->Models.push_back(std::move(m));
    }
    if (!r.ok) return fail("truncated model table");
    const std::size_t floats = static_cast<std::size_t>(totalFrames) * 4;
    // The remainder must match exactly, so extra bytes at the end are refused as well as missing
    // ones.
    if (data.size() - r.pos != floats * sizeof(float))
        return fail("the texel data has " + std::to_string(data.size() - r.pos) + " bytes, expected " +
                    std::to_string(floats * sizeof(float)));
    a->Texels.resize(floats);
    std::memcpy(a->Texels.data(), data.data() + r.pos, floats * sizeof(float));
    return a;
}

// The pointer refers into Models and is valid only while that vector is unchanged.
const BakedModel* BakedAnimation::FindModel(std::string_view name) const {
    for (const BakedModel& m : Models)
        if (m.Name == name) return &m;
    return nullptr;
}

// Reads back what Bake stored, or gives the identity when the texels lie past the end. `bone` must
// be below `boneCount`: with 5 bones, frame 7 and bone 2 start at texel 111.
glm::mat4 BakedAnimation::BoneMatrix(std::uint32_t boneCount, std::uint32_t frame, std::uint32_t bone) const {
    const std::size_t texel = (static_cast<std::size_t>(frame) * boneCount + bone) * 3;
    glm::mat4 m(1.0f);
    if ((texel + 3) * 4 > Texels.size()) return m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m[c][r] = Texels[(texel + static_cast<std::size_t>(r)) * 4 + static_cast<std::size_t>(c)];
    return m;
}

// Skins a point with two bones: skin.x and skin.y are their indices, skin.z and skin.w their
// weights, used without normalising. Frames are texture-wide numbers cut to whole ones. The two
// resulting positions are blended, not the matrices; a blend of 0.25 takes a quarter of frame B.
glm::vec3 BakedAnimation::SkinPoint(std::uint32_t boneCount, const glm::vec3& p, const glm::vec4& skin,
                                    float frameA, float frameB, float blend) const {
    auto at = [&](float frame) {
        const auto f = static_cast<std::uint32_t>(frame);
        const glm::vec4 v(p, 1.0f);
        const glm::vec4 a = BoneMatrix(boneCount, f, static_cast<std::uint32_t>(skin.x)) * v;
        const glm::vec4 b = BoneMatrix(boneCount, f, static_cast<std::uint32_t>(skin.y)) * v;
        return glm::vec3(a) * skin.z + glm::vec3(b) * skin.w;
    };
    return glm::mix(at(frameA), at(frameB), blend);
}

std::unique_ptr<Texture> BakedAnimation::MakeTexture() const {
    auto t =
        std::make_unique<Texture>(static_cast<int>(Width), static_cast<int>(Height), TextureFormat::RGBA32F);
    std::memcpy(t->Floats(), Texels.data(), Texels.size() * sizeof(float));
    // Neighbouring texels hold different matrix rows, so filtering between them would mix
    // unrelated values.
    t->Filter = FilterMode::Nearest;
    t->Name = "animationtexture";
    t->Apply();
    return t;
}

}  // namespace vesk
