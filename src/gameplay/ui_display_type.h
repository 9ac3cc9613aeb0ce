#pragma once
// How a passive skill's value is shown in offers: as a percentage of 1, or as it is.
namespace vesk {

enum class UIDisplayType : int {
    Percentage = 0,
    AsIs = 1,
};

}  // namespace vesk
