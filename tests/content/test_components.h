/*
 * Defines component types, registers them under string names and offers helpers that load template
 * JSON held in memory. A test calls RegisterTestComponents first, then LoadTexts to fill a store
 * or ErrorOf to get the message of a bad document. The field tables tie each JSON key to a member,
 * so a new member stays unreachable from JSON until it is added there.
 */
#pragma once
// Components with one field of every kind, registered for the content tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/component_registry.h"
#include "platform/content/template_loader.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"

namespace vesk::test {

// JSON uses the names listed in RegisterTestComponents, so a new value needs an entry there as
// well.
enum class Mood : int { Calm = 0, Angry = 1, Sleepy = 2 };

class Aimer : public Component {
    VESK_COMPONENT(Aimer)
public:
    float range = 1;
};

class Needy : public Component {
    VESK_COMPONENT(Needy)
public:
    float speed = 0;
};

// Not a component: it is described as a record, used once as a single field and once as the
// element of a list.
struct Stats {
    float hp = 10;
    int armour = 0;
    std::vector<int> drops;  // template ids
};

class AllKinds : public Component {
    VESK_COMPONENT(AllKinds)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    glm::vec4 tint{1};
    Curve curve;
    Mood mood = Mood::Calm;
    // Template ids start at 0, so -1 can stand for no template.
    int bullet = -1;
    int hitLayer = 0;
    std::vector<float> weights;
    std::vector<Mood> moods;
    std::vector<glm::vec4> palette;
    std::vector<bool> flags;
    Stats stats;
    std::vector<Stats> waves;
    // These pointers are set from paths in the JSON and refer to parts of the same entity tree.
    // When the entity is instantiated they have to be moved to the copy.
    Entity* muzzle = nullptr;
    Transform* pivot = nullptr;
    Aimer* aimer = nullptr;
    std::vector<Entity*> parts;
    Entity* nothing = nullptr;
};

inline void RegisterTestComponents() {
    ComponentRegistry::Register<Aimer>("Aimer",
                                       [](FieldTable<Aimer>& t) { t.Field("range", &Aimer::range); });
    ComponentRegistry::Register<Needy>(
        "Needy", [](FieldTable<Needy>& t) { t.Field("speed", &Needy::speed).Required(); });
    ComponentRegistry::Register<AllKinds>("AllKinds", [](FieldTable<AllKinds>& t) {
        // The two kinds are built once and used both for a single field and inside ListOf, so the
        // two forms accept the same values.
        auto moods =
            kind::Enum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
        auto stats = kind::Record<Stats>([](FieldTable<Stats>& s) {
            s.Field("hp", &Stats::hp);
            s.Field("armour", &Stats::armour);
            // As a vector of int this would look like a list of numbers; the explicit kind makes
            // each item a template name that is turned into an id.
            s.Field("drops", &Stats::drops, kind::ListOf(kind::Template()));
        });
        t.Field("flag", &AllKinds::flag);
        t.Field("count", &AllKinds::count);
        t.Field("speed", &AllKinds::speed);
        t.Field("precise", &AllKinds::precise);
        t.Field("label", &AllKinds::label);
        t.Field("v2", &AllKinds::v2);
        t.Field("v3", &AllKinds::v3);
        t.Field("v4", &AllKinds::v4);
        // The member type alone cannot tell a colour from the plain vector v4, so the kind is
        // stated. The same holds for bullet and hitLayer, which are ints like count.
        t.Field("tint", &AllKinds::tint, kind::Color());
        t.Field("curve", &AllKinds::curve);
        t.Field("mood", &AllKinds::mood, moods);
        t.Field("bullet", &AllKinds::bullet, kind::Template());
        t.Field("hitLayer", &AllKinds::hitLayer, kind::Layer());
        t.Field("weights", &AllKinds::weights);
        t.Field("moods", &AllKinds::moods, kind::ListOf(moods));
        t.Field("palette", &AllKinds::palette, kind::ListOf(kind::Color()));
        t.Field("flags", &AllKinds::flags);
        t.Field("stats", &AllKinds::stats, stats);
        t.Field("waves", &AllKinds::waves, kind::ListOf(stats));
        t.Field("muzzle", &AllKinds::muzzle);
        t.Field("pivot", &AllKinds::pivot);
        t.Field("aimer", &AllKinds::aimer);
        t.Field("parts", &AllKinds::parts);
        t.Field("nothing", &AllKinds::nothing);
    });
}

/// A layer table with the game's names at fixed places.
inline Layers TestLayers() {
    Layers l;
    l.SetName(15, "Enemy");
    l.SetName(16, "Projectile");
    return l;
}

/// Reads template documents (name -> text) in order into `store`, then resolves references.
inline void LoadTexts(TemplateStore& store, const Layers& layers,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    // One context serves all files, because references wait in it until ResolveDeferred. Resolving
    // after each file instead would reject a name defined in a later one.
    LoadContext ctx(store, layers);
    for (auto& [name, text] : files) ReadTemplateFile(ParseJson(text, name), ctx);
    ctx.ResolveDeferred();
}

/// The ContentError message of loading `text` as "t.json", or "<no error>".
inline std::string ErrorOf(const std::string& text) {
    // A new store for each call keeps templates of an earlier call from satisfying a reference or
    // clashing with a name.
    TemplateStore store;
    Layers layers = TestLayers();
    try {
        LoadTexts(store, layers, {{"t.json", text}});
    } catch (const ContentError& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace vesk::test
