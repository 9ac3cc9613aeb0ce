// The names stored content uses for drop kinds and stats each read as their own value, and the
// fields a drop cannot do without are required.
#include <string>

#include <gtest/gtest.h>

#include "characters/enemy_script.h"
#include "characters/passive_skill_info.h"
#include "platform/content/content_error.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"
#include "run/xp_drop_script.h"
#include "waves/gameplay_components.h"

namespace vesk {
namespace {

class ContentNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameplayComponents();
        // The store is shared through Current(), so templates left by another test go before this
        // one loads its own.
        TemplateStore::Current().Clear();
    }
    void TearDown() override { TemplateStore::Current().Clear(); }
    /// Loads one template with one component given as JSON members after "type".
    const Entity& Load(const std::string& type, const std::string& members) {
        TemplateStore& store = TemplateStore::Current();
        // Each load uses the name T again, so the old one is cleared first. Use a returned
        // reference only until the next Load, which removes the template behind it.
        store.Clear();
        LoadContext ctx(store, Layers::Current());
        // Members are pasted in after the type: XpDropScript with "XpAmount": 2 gives {"type":
        // "XpDropScript", "XpAmount": 2}, and empty members leave out the comma as well.
        ReadTemplateFile(ParseJson(R"({"templates": [{"name": "T", "components": [{"type": ")" + type + "\"" +
                                       (members.empty() ? "" : ", " + members) + "}]}]}",
                                   "names.json"),
                         ctx);
        // References by name are settled only after the file is read, so an entry may point at a
        // template from the same file.
        ctx.ResolveDeferred();
        return store.Get(store.IdOf("T"));
    }
    Engine engine;
};

TEST_F(ContentNamesTest, EveryDropKindNameReadsAsThatKind) {
    const std::pair<const char*, DropType> names[] = {
        {"Xp", DropType::Xp},         {"Coin", DropType::Coin},       {"Heal", DropType::Heal},
        {"Magnet", DropType::Magnet}, {"KillAll", DropType::KillAll}, {"SkillChest", DropType::SkillChest},
    };
    for (const auto& [name, type] : names) {
        const Entity& t = Load("XpDropScript", std::string(R"("DropType": ")") + name + "\"");
        EXPECT_EQ(t.GetComponent<XpDropScript>()->DropType, type) << name;
    }
    EXPECT_THROW(Load("XpDropScript", R"("XpAmount": 2)"), ContentError);  // a drop must say what it is
    EXPECT_THROW(Load("XpDropScript", R"("DropType": "Gold")"), ContentError);
}

TEST_F(ContentNamesTest, EveryStatNameReadsAsThatStat) {
    // Position matters: names[i] must be the stat whose enum value is i, because the loop casts
    // the index. The assert below catches a missing or extra name but not two swapped ones; the
    // loop does that.
    const char* names[] = {"MovementSpeedMultiplier", "DamageMultiplier",
                           "CooldownMultiplier",      "DurationMultiplier",
                           "SpellRadiusMultiplier",   "ProjectileSpeedMultiplier",
                           "ExtraProjectile",         "CollectionDistanceMultiplier",
                           "DamageReduction",         "HpRegen",
                           "MaxHpMultiplier"};
    static_assert(sizeof names / sizeof names[0] == kStatTypeCount);
    for (int i = 0; i < kStatTypeCount; ++i) {
        const Entity& t = Load("PassiveSkillInfo", std::string(R"("StatType": ")") + names[i] + "\"");
        EXPECT_EQ(t.GetComponent<PassiveSkillInfo>()->StatType, static_cast<StatType>(i)) << names[i];
    }
}

TEST_F(ContentNamesTest, ADropEntryWithoutAWeightIsAnError) {
    // T is the template being loaded, so the reference can be resolved and the missing weight is
    // what fails. The other way round is allowed: a weight without a template reads as -1.
    EXPECT_THROW(Load("EnemyScript", R"("Drops": [{"DropTemplate": "T"}])"), ContentError);
    const Entity& t = Load("EnemyScript", R"("Drops": [{"ProbabilityWeight": 2}])");
    ASSERT_EQ(t.GetComponent<EnemyScript>()->Drops.size(), 1u);
    EXPECT_EQ(t.GetComponent<EnemyScript>()->Drops[0].DropTemplate, -1);
}

}  // namespace
}  // namespace vesk
