#pragma once

namespace vesk {

enum class TransactionMoneyType : int {
    Collect = 0,   ///< coins picked up in a run, or a debug grant
    LevelEnd = 1,  ///< reward at the end of a chapter
    Upgrade = 2,   ///< spent on a passive upgrade (negative amount)
    Offline = 3,   ///< offline earnings
};

}  // namespace vesk
