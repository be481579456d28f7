/*
 * Builds a star row from pooled templates that are loaded asynchronously. SetData gives the old
 * stars back, then starts one load for the full stars and, if the breakthrough form has more
 * stars, another for the empty ones. The stars are added in the load callbacks, so the row may
 * still be incomplete when SetData returns.
 */
#include "features/hero_growth/growth/HeroTroopStar.h"

#include "foundation/ui/EmptyStar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/assets/AssetKinds.h"

namespace {

using Loaded = AssetBundleManager::LoadComplete<engine::Template>;

}  // namespace

void HeroTroopStar::ReturnStars() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    for (auto& star : EmptyStarList) engine->Pool().Return(star.Get());
    for (auto& star : FullStarList) engine->Pool().Return(star.Get());
    // Emptied once the stars are back in the pool, so that the next refill cannot return the same
    // star twice.
    EmptyStarList.clear();
    FullStarList.clear();
}

void HeroTroopStar::SetData(const GdsHero* gdsHero, bool canBreakThrough) {
    ReturnStars();
    // Raised even for a null design: a load still under way for the previous hero must not put
    // stars into the emptied row.
    const int32_t generation = ++generation_;
    if (!gdsHero) return;
    const int32_t stars = gdsHero->Star;
    // The callbacks look the row up through this reference and copy the counts, so they rely
    // neither on the row still existing nor on gdsHero.
    engine::Ref<HeroTroopStar> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        FullStarPath, Loaded([self, generation, stars](const std::string&, const engine::Template* source) {
            HeroTroopStar* row = self.Get();
            if (!row || !source || row->generation_ != generation) return;
            for (int32_t i = 0; i < stars; ++i)
                row->FullStarList.emplace_back(engine::Engine::Current()->Pool().Take(*source, row->GetNode()));
        }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
    if (!gdsHero->BreakThrough) return;
    const GdsHero* after = OptionalRecord(GdsManager::IdHeroDictionary, gdsHero->BreakAfter);
    // A 3-star design whose breakthrough form has 5 stars gives 2 empty stars. A form that is not
    // found, or has no more stars, gives no second load.
    const int32_t extra = after ? after->Star - stars : 0;
    if (extra <= 0) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        EmptyStarPath,
        Loaded([self, generation, extra, canBreakThrough](const std::string&, const engine::Template* source) {
            HeroTroopStar* row = self.Get();
            if (!row || !source || row->generation_ != generation) return;
            for (int32_t i = 0; i < extra; ++i) {
                engine::Node* made = engine::Engine::Current()->Pool().Take(*source, row->GetNode());
                EmptyStar* star = made ? made->GetComponent<EmptyStar>() : nullptr;
                if (!star) continue;
                star->ShowEffect(canBreakThrough);
                row->EmptyStarList.emplace_back(star);
            }
        }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void HeroTroopStar::RegisterType() {
    engine::ComponentRegistry::Instance().Register<HeroTroopStar>("HeroTroopStar");
}
