// The game's own content for the area, aura and orbiting skills: every one is offered to the hero,
// carries its icon, and each level up to its last is a visible step over the one before.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/run_scene.h"
#include "gameplay/skill_info.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/templates.h"
#include "skills/skill_repository.h"

namespace vesk {
namespace {

TEST(AreaSkillsContent, EachSkillIsOfferedWithItsIconAndEveryLevelIsAStepUp) {
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    const TemplateStore& store = TemplateStore::Current();
    const int heroId = store.IdOf("Hero");
    ASSERT_GE(heroId, 0);
    std::vector<SkillRepository*> repositories;
    store.Get(heroId).GetComponentsInChildren(repositories, true);
    ASSERT_EQ(repositories.size(), 1u);
    const std::vector<SkillInfo*>& offered = repositories[0]->SkillInfos;

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NovaSkillInfo", "nova"},
        {"FrostAuraSkillInfo", "frost_aura"},
        {"HolyShieldInfo", "holy_shield"},
        {"MineSkillInfo", "mine"},
        {"MagicMissilesInfo", "magic_missiles"},
        {"SpiralHammerSkillInfo", "spiral_hammer"},
        {"RotatingOrbsSkillInfo", "rotating_orbs"},
    };
    for (const auto& [type, icon] : expected) {
        SCOPED_TRACE(type);
        const SkillInfo* info = nullptr;
        for (const SkillInfo* s : offered)
            if (s && s->TypeName() == type) info = s;
        ASSERT_NE(info, nullptr) << "not offered";
        EXPECT_EQ(info->UIIcon, "icons/" + icon + ".png");
        EXPECT_FALSE(info->Name.empty());
        EXPECT_GE(info->MaxLevel(), 4);
        for (int level = 1; level <= info->MaxLevel(); ++level) {
            const ActiveSkillStats before = info->CreateStatForLevel(level - 1);
            const ActiveSkillStats after = info->CreateStatForLevel(level);
            bool better = false, worse = false;
            for (int k = 0; k < ActiveSkillStats::kCount; ++k) {
                // A shorter cooldown is the better one.
                const float gain = k == static_cast<int>(ActiveSkillStatType::Cooldown)
                                       ? before[k] - after[k]
                                       : after[k] - before[k];
                better = better || gain > 0;
                worse = worse || gain < 0;
            }
            EXPECT_TRUE(better && !worse) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace vesk
