/*
 * Gives the challenge battle's screens their shared lookups, texts, icons and float windows. The
 * lookups start from the signed-in player and pass null along when a link is missing. For the
 * floats, a screen turns the season rules into SeasonBuffs with BuffsOf and hands BindFloats a
 * function that returns them; a press calls it and opens the matching window. Work that finishes
 * through a callback holds references to its nodes and images instead of raw pointers. A screen
 * that binds the floats has to unbind them when it stops being shown.
 */
#include "features/challengebattle/ChallengeBattleScreenParts.h"

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

namespace challenge_battle_ui {

std::shared_ptr<UserData> Player() { return UserDataUpdateManager::UserDataInstance; }

// The pointer is borrowed from the player's shared pointer, which ChallengeBattleUpdate::ApplyTo
// replaces. Fetch it again for each use; one kept across a server update may point to a freed
// season.
const ChallengeBattle* HeldSeason() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->ChallengeBattle.get() : nullptr;
}

const GdsChallengeBattle* SeasonRecord() {
    const ChallengeBattle* season = HeldSeason();
    return season ? OptionalRecord(GdsManager::IdChallengeBattleDictionary, season->ChallengeBattleId) : nullptr;
}

// The result belongs to the held season and lasts no longer than it does, so keep the id and look
// the stage up again.
const ChallengeBattleStage* HeldStage(const std::string& stageId) {
    const ChallengeBattle* season = HeldSeason();
    if (!season || !season->Stages || stageId.empty()) return nullptr;
    return season->Stages->get(stageId);
}

void CloseSoon(UiViewComponent& screen) {
    // The call runs after this function has returned, so it captures a reference and asks it
    // again: a screen that is gone by then gives null and is skipped.
    engine::Tweens::DelayedCall(0, [ref = engine::Ref<UiViewComponent>(&screen)] {
        if (UiViewComponent* view = ref.Get()) view->CloseMethod();
    });
}

// Takes a localisation key, not finished text.
void Tip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void EndedTip() { Tip("ui_ce_ended_info"); }

// In a ladder of eight stages, level 8 gets the final title and level 7 the normal title with the
// number 7.
std::string StageTitle(const ChallengeBattle& season, const ChallengeBattleStage& stage) {
    if (ChallengeBattleRules::IsFinalStage(season, stage)) return I18N::GetString("ui_final_challenge_battle_title");
    return I18N::GetString("ui_normal_challenge_battle_title", {stage.StageLevel});
}

// Without a favoured element or realm the defaults stay, None with a multiplier of 1, so readers
// need no optional. The attribute name may be empty.
SeasonBuffs BuffsOf(const ChallengeBattleSeasonRules& rules) {
    SeasonBuffs buffs;
    if (rules.Element) {
        buffs.BuffedElement = *rules.Element;
        buffs.BuffedElementValue = rules.ElementValue;
    }
    if (rules.Realm) {
        buffs.BuffedRealm = *rules.Realm;
        buffs.BuffedRealmValue = rules.RealmValue;
    }
    buffs.BuffedAttrName = rules.BoostedAttributeName();
    return buffs;
}

void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    engine::Image* target = image.Get();
    if (!target || path.empty()) return;
    // The callback goes through the captured reference, since the sprite may arrive later than
    // this call; the image is also passed as the owner of the load.
    GetSpriteUtil::GetSpriteAsync(
        path,
        [image](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
        target);
}

void LoadElementIcon(const engine::Ref<engine::Image>& image, ElementEnum element) {
    LoadSprite(image, HeroResourceConfig::GetCommonElementIconSpritePath(element));
}

void LoadRealmIcon(const engine::Ref<engine::Image>& image, RealmEnum realm) {
    engine::Image* target = image.Get();
    if (!target) return;
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        realm, [image](const engine::AssetRef& sprite) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
        target);
}

namespace {

// The boost text: the rule key of the number, with the multiplier in per cent and the boosted attribute.
void ShowBoostFloat(engine::Node* target, const std::string& title, const std::string& key, int32_t value,
                    const std::string& attrName, FloatViewAlignmentType alignment, float x, float y) {
    // The whole multiplier is shown, not the gain: 2 becomes "200%". It is widened to 64 bits
    // first, because an int32_t product would overflow above 21474836.
    const std::string text =
        I18N::GetString(key, {base::Format("{0}%", {static_cast<int64_t>(value) * 100}),
                              I18N::GetString("attr_" + attrName)});
    const std::string name = I18N::GetString(title);
    // The callback gets its own copies of the texts and a node reference, so it doesn't depend on
    // this call's arguments still being alive.
    engine::NodeRef place(target);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [place, name, text, alignment, x, y](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), name, text, alignment, x, y);
    });
}

}  // namespace

// The enum's number is part of the text key: a realm with value 3 reads "special_rule_realm_3".
// Renumbering the enum would therefore pick other texts.
void ShowRealmFloat(engine::Node* target, const SeasonBuffs& buffs, FloatViewAlignmentType alignment, float x,
                    float y) {
    ShowBoostFloat(target, "title_realm_boost",
                   base::Format("special_rule_realm_{0}", {static_cast<int32_t>(buffs.BuffedRealm)}),
                   buffs.BuffedRealmValue, buffs.BuffedAttrName, alignment, x, y);
}

// Element texts are keyed by "color": an element with value 2 reads "special_rule_color_2".
void ShowElementFloat(engine::Node* target, const SeasonBuffs& buffs, FloatViewAlignmentType alignment, float x,
                      float y) {
    ShowBoostFloat(target, "title_element_boost",
                   base::Format("special_rule_color_{0}", {static_cast<int32_t>(buffs.BuffedElement)}),
                   buffs.BuffedElementValue, buffs.BuffedAttrName, alignment, x, y);
}

void ShowCoinFloat(engine::Node* target, FloatViewAlignmentType alignment, float x, float y) {
    engine::NodeRef place(target);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [place, alignment, x, y](FloatView* view) {
        if (view) view->ItemSetData(place.Get(), std::string(UserData::ChallengeBattleCoinItemId), true, alignment, x, y);
    });
}

// `buffs` is called at each press, not at binding, so a float shows the values of that moment. The
// handlers are assigned, so binding again replaces the earlier ones. They keep copies of `buffs`
// and whatever it captured until UnbindFloats or a new binding drops them. An empty reference is
// skipped, so a screen may lack a target.
void BindFloats(const engine::Ref<FloatTarget>& realm, const engine::Ref<FloatTarget>& element,
                const engine::Ref<FloatTarget>& coin, std::function<SeasonBuffs()> buffs) {
    // Inside the lambda, `target` is the captured node reference and hides the FloatTarget pointer
    // of the same name.
    if (FloatTarget* target = realm.Get())
        target->ClickDownEvent = [target = engine::NodeRef(target->GetNode()), buffs](FloatViewAlignmentType a,
                                                                                      float x, float y) {
            ShowRealmFloat(target.Get(), buffs(), a, x, y);
        };
    if (FloatTarget* target = element.Get())
        target->ClickDownEvent = [target = engine::NodeRef(target->GetNode()), buffs](FloatViewAlignmentType a,
                                                                                      float x, float y) {
            ShowElementFloat(target.Get(), buffs(), a, x, y);
        };
    if (FloatTarget* target = coin.Get())
        target->ClickDownEvent = [target = engine::NodeRef(target->GetNode())](FloatViewAlignmentType a, float x,
                                                                              float y) {
            ShowCoinFloat(target.Get(), a, x, y);
        };
}

// Clearing the handlers also releases the copies of `buffs` they hold. It needs no earlier
// BindFloats, as an unbound target is merely set to null again.
void UnbindFloats(const engine::Ref<FloatTarget>& realm, const engine::Ref<FloatTarget>& element,
                  const engine::Ref<FloatTarget>& coin) {
    for (const engine::Ref<FloatTarget>* ref : {&realm, &element, &coin})
        if (FloatTarget* target = ref->Get()) target->ClickDownEvent = nullptr;
}

}  // namespace challenge_battle_ui
