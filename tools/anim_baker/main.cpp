// The animation baker: bakes every clip of every enemy kind into the packed animation data file
// that the animation-instancing runtime loads ("<assets>/Android/animationtexture").
//   vesk_anim_baker OUTPUT_FILE
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/baked_animation.h"
#include "platform/anim/creature.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 1;
    }
    const std::string out = argv[1];
    std::vector<const vesk::CreatureKind*> kinds;
    for (const vesk::CreatureKind& k : vesk::Creatures::All())
        if (k.Name != "Hero") kinds.push_back(&k);  // the hero is animated through its armature
    const vesk::BakedAnimation baked = vesk::BakedAnimation::Bake(kinds);
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(out).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    if (!baked.Write(out, &error)) {
        std::fprintf(stderr, "vesk_anim_baker: %s\n", error.c_str());
        return 1;
    }
    std::size_t clips = 0;
    for (const auto& m : baked.Models) clips += m.Clips.size();
    std::printf("vesk_anim_baker: %zu models, %zu clips, %ux%u texels -> %s\n", baked.Models.size(), clips,
                baked.Width, baked.Height, out.c_str());
    return 0;
}
