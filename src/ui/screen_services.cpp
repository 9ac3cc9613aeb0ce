#include "ui/screen_services.h"

namespace vesk {

IScreenAds& ScreenServices::Ads() {
    static NullScreenAds null;
    return s_ads ? *s_ads : null;
}

void ScreenServices::Reset() {
    s_ads = nullptr;
    s_tuning = ScreenTuning{};
    s_upgradeEffect = nullptr;
}

}  // namespace vesk
