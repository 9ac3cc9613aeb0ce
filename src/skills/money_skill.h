#pragma once
// The coin offer: shown on the level-up screen when nothing else can be offered, and paid by a
// skill chest reward that has nothing left to upgrade. It pays more in later chapters.
#include <string>

namespace vesk {

struct MoneySkill {
    /// Icon path below the assets folder.
    std::string sprite;
    std::string title;

    /// Coins for a saved chapter value (0 for the first chapter): chapter x 5 + 15.
    static int RewardFor(int savedChapter) { return savedChapter * 5 + 15; }
    /// Coins for the saved record's chapter (the first chapter's when nothing is loaded).
    static int reward();
    /// " <color=green>+" gold "</color> 金币".
    static std::string GetDescription(int gold);
    /// GetDescription into `out`, reusing its storage.
    static void WriteDescription(std::string& out, int gold);
};

}  // namespace vesk
