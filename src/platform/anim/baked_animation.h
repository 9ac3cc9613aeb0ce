#pragma once
// Baked animation data: the skinning matrices of every frame of every clip of every model, packed
// into one float texture (three texels, the rows of an affine matrix, per bone per frame), and the
// file format that holds it ("animationtexture").
//
// File layout (little endian): "VKANIMTX", u32 version (1), u32 texture width, u32 texture height,
// u32 model count; per model: string name, u32 bone count, u32 clip count, per bone (string name,
// i32 parent), per clip (string name, u32 first frame, u32 frame count, f32 frame rate, u8 loop);
// then width x height x 4 floats. Strings are u16 length + bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

class Texture;
struct CreatureKind;

struct BakedClip {
    std::string Name;
    std::uint32_t FirstFrame = 0;  ///< frame index in the whole texture
    std::uint32_t FrameCount = 0;
    float FrameRate = 30.0f;
    bool Loop = true;
    float Length() const { return FrameCount > 1 ? static_cast<float>(FrameCount - 1) / FrameRate : 0.0f; }
};

struct BakedModel {
    std::string Name;
    std::uint32_t BoneCount = 0;
    std::vector<std::string> BoneNames;
    std::vector<int> BoneParents;
    std::vector<BakedClip> Clips;
    int FindClip(std::string_view name) const;
};

class BakedAnimation {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kTextureWidth = 1024;  ///< texels per row

    std::vector<BakedModel> Models;
    std::uint32_t Width = kTextureWidth;
    std::uint32_t Height = 0;
    std::vector<float> Texels;  ///< Width x Height x 4

    /// Bakes every clip of the given kinds.
    static BakedAnimation Bake(const std::vector<const CreatureKind*>& kinds);
    bool Write(const std::string& path, std::string* error = nullptr) const;
    /// Reads and checks a file; nullptr with `error` ("path: what is wrong") when it is not valid.
    static std::unique_ptr<BakedAnimation> Read(const std::string& path, std::string* error = nullptr);

    const BakedModel* FindModel(std::string_view name) const;
    /// The skinning matrix of a bone at a global frame.
    glm::mat4 BoneMatrix(std::uint32_t boneCount, std::uint32_t frame, std::uint32_t bone) const;
    /// The skinned position of a vertex (bind pose `p`, skin = bone 0, bone 1, weight 0, weight 1)
    /// between frames a and b with weight `blend` on b: what the instancing shader computes.
    glm::vec3 SkinPoint(std::uint32_t boneCount, const glm::vec3& p, const glm::vec4& skin, float frameA,
                        float frameB, float blend) const;
    /// A texture of the texels (RGBA32F, NEAREST).
    std::unique_ptr<Texture> MakeTexture() const;
};

}  // namespace vesk
