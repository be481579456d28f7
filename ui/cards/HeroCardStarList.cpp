/*
 * Draws the stars and the step badge of hero cards from a grow-star code, whose tens count full
 * stars and whose last digit counts steps inside the next one. GrowStarCeiling supplies the
 * highest code for a star, ShowTeamCardStars divides codes by 10 to frame and light slots, and
 * ShowGrowStarStep shows the remainder or falls back to HideGrowStarStep.
 */
#include "ui/cards/HeroCardStarList.h"

#include <string>

#include "base/CompositeFormat.h"

#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace HeroCard {

namespace {

// Skill cards grow no steps.
constexpr const char* kSkillCardType = "2";

}  // namespace

int32_t GrowStarCeiling(int32_t star, const char* caller) {
    const GdsGrowStar* rules = nullptr;
    if (GdsManager::IdGrowStarDictionary) GdsManager::IdGrowStarDictionary->TryGetValue(GdsGrowStar::RecordId, rules);
    if (rules) {
        const auto it = rules->AscentCeilingDictionary.find(static_cast<RealStarEnum>(star));
        if (it != rules->AscentCeilingDictionary.end()) return static_cast<int32_t>(it->second);
    }
    engine::Log::Error(std::string(caller) + ": no grow-star ceiling for heroes of " + std::to_string(star) + " stars");
    // The fallback is a code as well: a four-star hero gets 40, which frames four slots once
    // divided by 10.
    return star * 10;
}

void ShowTeamCardStars(const GdsHero& hero, int32_t growStar, const std::vector<StarList>& stars,
                       const std::vector<StarList>& spStars, const char* caller) {
    int32_t frames = hero.Star;
    int32_t filled = hero.Star;
    // With a ceiling of 60 and a growStar of 45, a four-star ordinary hero has six slots framed
    // and four lit; the remaining 5 is left to ShowGrowStarStep.
    if (hero.Star >= 3 && hero.HeroType == "0") {
        frames = GrowStarCeiling(hero.Star, caller) / 10;
        filled = growStar / 10;
    }
    auto show = [frames, filled](const StarList& slot, int32_t i) {
        PlinthUtils::Utility::SetActive(slot.Star, i < frames);
        PlinthUtils::Utility::SetActive(slot.StarImage, i < filled);
    };
    // Slots past the counts are switched off rather than skipped, so a reused card keeps no star
    // of its previous hero.
    for (size_t i = 0; i < stars.size(); ++i) {
        show(stars[i], static_cast<int32_t>(i));
        if (i < spStars.size()) show(spStars[i], static_cast<int32_t>(i));
    }
}

void HideGrowStarStep(const engine::Ref<engine::Text>& step, const engine::NodeRef& badge) {
    if (engine::Text* text = step.Get()) text->GetNode()->SetActive(false);
    PlinthUtils::Utility::SetActive(badge, false);
}

void ShowGrowStarStep(const GdsHero& hero, int32_t growStar, const engine::Ref<engine::Text>& step,
                      const engine::NodeRef& badge, const std::vector<engine::Color>& colours) {
    // 45 gives "+5"; 40 gives 0, which hides the badge.
    const int32_t times = growStar % 10;
    if (times < 1 || hero.HeroType == kSkillCardType) {
        HideGrowStarStep(step, badge);
        return;
    }
    if (engine::Text* text = step.Get()) text->GetNode()->SetActive(true);
    PlinthUtils::Utility::SetActive(badge, true);
    PlinthUtils::Utility::SetTextContent(step, base::Format("+{0}", times));
    // An element value of 0 would wrap to the largest size_t here, which the bounds test below
    // turns away.
    const auto colour = static_cast<size_t>(hero.Element) - 1;
    engine::Node* node = badge.Get();
    engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (image && hero.Element != ElementEnum::None && colour < colours.size()) image->color = colours[colour];
}

}  // namespace HeroCard
