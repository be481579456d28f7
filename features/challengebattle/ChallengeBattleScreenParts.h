#pragma once
// What the challenge battle's main and detail screens share: the held season, the tip, the favoured element
// and realm with their icons and float windows, the stage titles and the coin float.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/challengebattle/ChallengeBattleRules.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

struct ChallengeBattle;
struct ChallengeBattleStage;
class GdsChallengeBattle;
class UserData;
class UiViewComponent;

namespace challenge_battle_ui {

// The signed-in player and the season it holds; null when either is missing.
std::shared_ptr<UserData> Player();
const ChallengeBattle* HeldSeason();
// The held season's design record; null without a season or a record.
const GdsChallengeBattle* SeasonRecord();
// The stage of the id in the held season's ladder; null when it holds none.
const ChallengeBattleStage* HeldStage(const std::string& stageId);

void Tip(const std::string& key);
// Closes a screen whose season has ended or gone: the tip "ui_ce_ended_info" first.
void EndedTip();

// "ui_final_challenge_battle_title" for the ladder's last stage, else the normal title with the stage level.
std::string StageTitle(const ChallengeBattle& season, const ChallengeBattleStage& stage);

// The favoured element and realm of a season with their multipliers and the boosted attribute's name.
struct SeasonBuffs {
    ElementEnum BuffedElement = ElementEnum::None;
    int32_t BuffedElementValue = 1;
    RealmEnum BuffedRealm = RealmEnum::RealmNone;
    int32_t BuffedRealmValue = 1;
    std::string BuffedAttrName;
};
SeasonBuffs BuffsOf(const ChallengeBattleSeasonRules& rules);

// Closes the screen in the next tween pass (a screen closed while it opens would stay in the stack).
void CloseSoon(UiViewComponent& screen);

// Loads the sprite at the address into the image (released with it); nothing for an empty address.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path);
// The element icon and the small realm icon.
void LoadElementIcon(const engine::Ref<engine::Image>& image, ElementEnum element);
void LoadRealmIcon(const engine::Ref<engine::Image>& image, RealmEnum realm);

// The three float windows of the screens, placed at the pressed target.
void ShowRealmFloat(engine::Node* target, const SeasonBuffs& buffs, FloatViewAlignmentType alignment, float x,
                    float y);
void ShowElementFloat(engine::Node* target, const SeasonBuffs& buffs, FloatViewAlignmentType alignment, float x,
                      float y);
void ShowCoinFloat(engine::Node* target, FloatViewAlignmentType alignment, float x, float y);

// Binds the float targets while a screen is shown; `buffs` reads the screen's current values.
void BindFloats(const engine::Ref<FloatTarget>& realm, const engine::Ref<FloatTarget>& element,
                const engine::Ref<FloatTarget>& coin, std::function<SeasonBuffs()> buffs);
void UnbindFloats(const engine::Ref<FloatTarget>& realm, const engine::Ref<FloatTarget>& element,
                  const engine::Ref<FloatTarget>& coin);

}  // namespace challenge_battle_ui
