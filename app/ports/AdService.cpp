/*
 * Maps each ad kind to a string literal, so the returned pointer is never null and needs no
 * freeing.
 */
#include "app/ports/AdService.h"

namespace Voxtel::Ads {

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::None: return "None";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Reward: return "Reward";
        case AdType::Banner: return "Banner";
        case AdType::MREC: return "MREC";
    }
    return "";
}

}  // namespace Voxtel::Ads
