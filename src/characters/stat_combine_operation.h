#pragma once

namespace vesk {

enum class StatCombineOperation : int {
    Multiply = 0,  ///< adds base × value
    Sum = 1,       ///< adds base + value
};

}  // namespace vesk
