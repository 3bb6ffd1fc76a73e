#include "game/ui/feedback/TopToasts.h"

#include <algorithm>
#include <vector>

namespace Pelvar {
namespace {

struct Band {
    Ref<const Object> Owner;
    float Top = 0;
    float Height = 0;
};

/// Sorted from the top down. A toast that was destroyed without leaving frees its band too.
std::vector<Band>& Bands() {
    static std::vector<Band> bands;
    return bands;
}

void Forget(const Object& owner) {
    std::erase_if(Bands(), [&](const Band& band) { return !band.Owner || band.Owner.Get() == &owner; });
}

}  // namespace

float TopToasts::Claim(const Object& owner, float height) {
    Forget(owner);
    std::vector<Band>& bands = Bands();
    float top = 0;
    auto below = bands.begin();
    for (; below != bands.end(); ++below) {
        if (top + height <= below->Top) break;
        top = std::max(top, below->Top + below->Height);
    }
    bands.insert(below, {owner, top, height});
    return top;
}

void TopToasts::Release(const Object& owner) {
    Forget(owner);
}

}  // namespace Pelvar
