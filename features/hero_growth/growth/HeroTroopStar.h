#pragma once
// A star row: one full star per star of a hero design and, for a design that can break through, one empty
// star per star its breakthrough form has above it, glowing when the breakthrough is possible. Stars come
// from the object pool and go back to it on each refill.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GdsHero;
class EmptyStar;

class HeroTroopStar : public engine::Component {
public:
    static constexpr const char* FullStarPath = "Common/Templates/CommonFullStar";
    static constexpr const char* EmptyStarPath = "Common/Templates/CommonEmptyStar";

    std::vector<engine::NodeRef> FullStarList;
    std::vector<engine::Ref<EmptyStar>> EmptyStarList;

    void SetData(const GdsHero* gdsHero, bool canBreakThrough);
    static void RegisterType();

private:
    void ReturnStars();
    // Counts refills, so that a load finishing after a newer refill adds nothing.
    int32_t generation_ = 0;
};
