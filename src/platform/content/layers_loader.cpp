/*
 * Builds the layer table from a parsed document in three passes: names, then collision pairs, then
 * crowd flags. The names come first because the other two sections refer to layers by name and
 * look them up in the table being filled.
 */
#include "platform/content/layers_loader.h"

#include <cstdlib>

namespace vesk {

namespace {
// Gives each layer a single spelling: "5" is 5, while "05", "+5" and "" give -1, so two keys
// cannot mean the same layer. The two-character limit also keeps atoi far from overflow.
int LayerIndex(const std::string& key) {
    if (key.empty() || key.size() > 2) return -1;
    for (char c : key)
        if (c < '0' || c > '9') return -1;
    if (key.size() == 2 && key[0] == '0') return -1;
    int v = std::atoi(key.c_str());
    return v < Layers::kMaxLayers ? v : -1;
}

int NamedLayer(const Layers& table, const JsonNode& n) {
    const std::string name = n.AsString();
    const int layer = table.NameToLayer(name);
    if (layer < 0) n.Fail("unknown layer \"" + name + "\"");
    return layer;
}
}  // namespace

Layers ReadLayers(const JsonDocument& doc) {
    JsonNode root = doc.Root();
    root.ExpectOnly({"layers", "collisions", "crowds"});
    Layers table;
    // Clears whatever a new table starts with, so that names come from the file alone.
    for (int i = 0; i < Layers::kMaxLayers; ++i) table.SetName(i, "");
    table.SetAllCollisions(true);

    JsonNode names = root.Get("layers");
    for (const std::string& key : names.Keys()) {
        JsonNode n = names.Get(key);
        const int index = LayerIndex(key);
        if (index < 0) n.Fail("a layer index must be a whole number from 0 to 31");
        const std::string name = n.AsString();
        if (name.empty()) n.Fail("a layer name must not be empty");
        // Keys come in string order, "10" before "2", so a name shared by those two is reported at
        // layer 2 as used by layer 10.
        const int existing = table.NameToLayer(name);
        if (existing >= 0)
            n.Fail("layer name \"" + name + "\" is already used by layer " + std::to_string(existing));
        table.SetName(index, name);
    }

    if (auto collisions = root.Find("collisions")) {
        const std::size_t count = collisions->Size();
        for (std::size_t i = 0; i < count; ++i) {
            JsonNode entry = collisions->At(i);
            if (!entry.IsArray() || entry.Size() != 3) entry.FailExpected("[layer, layer, true or false]");
            const int a = NamedLayer(table, entry.At(0));
            const int b = NamedLayer(table, entry.At(1));
            table.SetCollision(a, b, entry.At(2).AsBool());
        }
    }
    if (auto crowds = root.Find("crowds")) {
        if (!crowds->IsArray()) crowds->FailExpected("a list of layer names");
        for (std::size_t i = 0; i < crowds->Size(); ++i)
            table.SetCrowd(NamedLayer(table, crowds->At(i)), true);
    }
    return table;
}

}  // namespace vesk
