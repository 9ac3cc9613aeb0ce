// The skill icons the game ships: every icon that content names is an image under the assets, and
// no two of them look alike at 64 px (the chest's spin redraws until the icon shown changes, and
// a player tells offers apart by them).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/passive_skill_info.h"
#include "game/run_scene.h"
#include "gameplay/skill_info.h"
#include "platform/render/image_io.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

/// The image as 64 x 64 grey-backed RGB values in 0..1 (box-filtered down from its own size).
std::vector<float> At64(const fs::path& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::string error;
    if (!ReadPng(path.string(), w, h, px, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    EXPECT_EQ(w, h) << path;
    EXPECT_EQ(w % 64, 0) << path;
    const int k = w / 64;
    std::vector<float> out(64 * 64 * 3, 0.0f);
    for (int y = 0; y < 64 * k; ++y)
        for (int x = 0; x < 64 * k; ++x) {
            const std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            const float a = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                out[static_cast<std::size_t>(((y / k) * 64 + x / k) * 3 + c)] +=
                    (p[c] / 255.0f * a + 0.5f * (1 - a)) / static_cast<float>(k * k);
        }
    return out;
}

TEST(SkillIconsTest, EveryIconContentNamesShipsAndNoTwoLookAlike) {
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    std::set<std::string> named;
    for (int id = 0; id < TemplateStore::Current().Count(); ++id) {
        const Entity& root = TemplateStore::Current().Get(id);
        std::vector<SkillInfo*> actives;
        std::vector<PassiveSkillInfo*> passives;
        root.GetComponentsInChildren(actives, true);
        root.GetComponentsInChildren(passives, true);
        for (const SkillInfo* s : actives) {
            EXPECT_FALSE(s->UIIcon.empty()) << s->Name << " has no icon";
            named.insert(s->UIIcon);
        }
        for (const PassiveSkillInfo* s : passives) {
            EXPECT_FALSE(s->UIIcon.empty()) << s->Name << " has no icon";
            named.insert(s->UIIcon);
        }
    }
    named.erase("");
    named.insert("icons/coin.png");  // the coin offer's
    // The icons of every active skill, also those whose definitions content may not hold yet.
    for (const char* skill :
         {"wand", "knife", "fireball", "magic_missiles", "spiral_hammer", "rotating_orbs", "nova",
          "frost_aura", "holy_shield", "mine", "lightning", "chain_lightning", "meteor"})
        named.insert(std::string("icons/") + skill + ".png");
    ASSERT_GE(named.size(), 25u);  // thirteen actives, eleven passives and the coin

    std::vector<std::pair<std::string, std::vector<float>>> images;
    for (const std::string& icon : named) {
        const fs::path path = fs::path(VESK_ASSETS_DIR) / icon;
        ASSERT_TRUE(fs::exists(path)) << icon << " is named by content but not in the assets";
        images.emplace_back(icon, At64(path));
    }
    // Mean absolute difference per channel; two icons of one shape in two colours would still pass
    // on colour alone, so the brightness pattern has to differ too.
    double minColour = 1e9, minBrightness = 1e9;
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            const auto& a = images[i].second;
            const auto& b = images[j].second;
            ASSERT_EQ(a.size(), b.size());
            double colour = 0, brightness = 0;
            for (std::size_t p = 0; p < a.size(); p += 3) {
                double la = 0, lb = 0;
                for (int c = 0; c < 3; ++c) {
                    colour += std::fabs(a[p + c] - b[p + c]);
                    la += a[p + c];
                    lb += b[p + c];
                }
                brightness += std::fabs(la - lb) / 3;
            }
            colour /= static_cast<double>(a.size());
            brightness /= static_cast<double>(a.size() / 3);
            minColour = std::min(minColour, colour);
            minBrightness = std::min(minBrightness, brightness);
            EXPECT_GT(colour, 0.05) << images[i].first << " and " << images[j].first << " look alike";
            EXPECT_GT(brightness, 0.03) << images[i].first << " and " << images[j].first << " have one shape";
        }
    RecordProperty("closest_colour", std::to_string(minColour));
    RecordProperty("closest_brightness", std::to_string(minBrightness));
}

}  // namespace
}  // namespace vesk
