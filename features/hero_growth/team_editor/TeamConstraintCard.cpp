/*
 * Translates limits into rows, texts and rarity images. A special rule is first merged into one
 * constraint and then takes the same path as any other constraint, where items are looked up by
 * type. A challenge mode is read differently: its hero, troop and item constraints are separate,
 * and the first item of each is taken as the limit. Both paths use the same rarity images.
 */
#include "features/hero_growth/team_editor/TeamConstraintCard.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/units/ModeBattleRule.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/widgets/UiConstraintItem.h"

using PlinthUtils::Utility;

namespace {

// Null entries are skipped, and the first match wins when a type occurs twice. A null result means
// there is no constraint, no list or no such item, and callers use it to hide the row.
std::shared_ptr<ConstraintItem> FirstOfType(const Constraint* constraint, std::string_view type) {
    if (!constraint || !constraint->Items) return nullptr;
    for (const auto& item : *constraint->Items)
        if (item && item->Type == type) return item;
    return nullptr;
}

// The item's limit as one number; 0 for a list or no value.
int32_t NumberOf(const std::shared_ptr<ConstraintItem>& item) {
    if (!item) return 0;
    const ConstraintValue value = item->GetValue();
    // get_if gives null when the value holds another alternative, so a list falls through to 0
    // instead of throwing.
    const int32_t* number = std::get_if<int32_t>(&value);
    return number ? *number : 0;
}

// The first item of the constraint, whatever its type.
int32_t FirstNumber(const std::shared_ptr<Constraint>& constraint) {
    if (!constraint || !constraint->Items || constraint->Items->empty()) return 0;
    return NumberOf(constraint->Items->front());
}

// Activates the node around the text, so a label that was hidden together with its surroundings
// appears again.
void ShowParent(const engine::Ref<engine::Text>& text) {
    if (text)
        if (engine::Node* parent = text->GetNode()->Parent()) parent->SetActive(true);
}

}  // namespace

void TeamConstraintCard::SetData(const GdsChallengeEvent& challengeEvent, int32_t modeIndex) {
    ShowParent(DifficultyText);
    ShowParent(TroopStarText);
    ShowParent(ItemStarText);
    // Every index other than 1 and 2 reads as rare, negative ones included, so the difficulty has
    // a text even when no mode is found below.
    const char* difficulty = modeIndex == 2 ? "ce_level_legend" : modeIndex == 1 ? "ce_level_epic" : "ce_level_rare";
    Utility::SetTextContent(DifficultyText, I18N::GetString(difficulty));
    const bool known = modeIndex >= 0 && static_cast<size_t>(modeIndex) < challengeEvent.ChallengeModes.size();
    const ChallengeModes* mode = known ? challengeEvent.ChallengeModes[modeIndex].get() : nullptr;
    // Reached for an index outside the list and for an empty entry inside it. The limits are
    // cleared because the card may still show those of an earlier call.
    if (!mode) {
        Utility::ShowNodeCount(&RarityImages, 0);
        Utility::SetTextContent(TroopStarText, std::string_view());
        Utility::SetTextContent(ItemStarText, std::string_view());
        return;
    }
    // A hero star limit of 4 shows three images. In the two texts below, a constraint without a
    // number puts 0 into the star limit.
    Utility::ShowNodeCount(&RarityImages, FirstNumber(mode->HeroConstraint) - 1);
    Utility::SetTextContent(TroopStarText, I18N::GetString("stage_star_limit", {FirstNumber(mode->TroopConstraint)}));
    Utility::SetTextContent(ItemStarText, I18N::GetString("stage_star_limit", {FirstNumber(mode->ItemConstraint)}));
}

void TeamConstraintCard::SetData(const GdsSpecialRule& specialRule) {
    Constraint constraint;
    // The list is created up front, so a rule with neither constraint still yields an empty list,
    // and the call below then hides all four rows.
    constraint.Items.emplace();
    // The merge goes into the local constraint, not into the rule's own record. The hero
    // constraint comes first, so its item is the one found if both carry the same type.
    if (specialRule.Constraint) constraint.UnionWith(specialRule.Constraint.get());
    if (specialRule.TroopConstraint) constraint.UnionWith(specialRule.TroopConstraint.get());
    SetData(constraint);
}

void TeamConstraintCard::SetData(const Constraint& constraint) {
    const std::shared_ptr<ConstraintItem> element = FirstOfType(&constraint, ConstraintType::HeroElement);
    const std::shared_ptr<ConstraintItem> realm = FirstOfType(&constraint, ConstraintType::HeroRealm);
    const std::shared_ptr<ConstraintItem> heroStar = FirstOfType(&constraint, ConstraintType::HeroStar);
    const std::shared_ptr<ConstraintItem> troopStar = FirstOfType(&constraint, ConstraintType::TroopStar);
    // A row is filled only when its item exists; otherwise it is just hidden and keeps its old
    // content unseen.
    if (RealmRow) {
        RealmRow->GetNode()->SetActive(realm != nullptr);
        if (realm) RealmRow->SetData(realm);
    }
    if (ElementRow) {
        ElementRow->GetNode()->SetActive(element != nullptr);
        if (element) ElementRow->SetData(element);
    }
    Utility::SetActive(HeroRarityRow, heroStar != nullptr);
    // A limit of 5 shows four images. Without a hero star item the images are left alone, since
    // their row is hidden above.
    if (heroStar) Utility::ShowNodeCount(&RarityImages, NumberOf(heroStar) - 1);
    Utility::SetActive(TroopRow, troopStar != nullptr);
    if (troopStar) Utility::SetTextContent(TroopRowText, I18N::GetString("stage_star_limit", {NumberOf(troopStar)}));
}

void TeamConstraintCard::RegisterType() {
    using engine::AddField;
    using C = TeamConstraintCard;
    auto& type = engine::ComponentRegistry::Instance().Register<C>("TeamConstraintCard", engine::PhaseNone);
    AddField(type, "DifficultyText", &C::DifficultyText);
    AddField(type, "TroopStarText", &C::TroopStarText);
    AddField(type, "ItemStarText", &C::ItemStarText);
    AddField(type, "HeroRarityRow", &C::HeroRarityRow);
    AddField(type, "RarityImages", &C::RarityImages);
    AddField(type, "RealmRow", &C::RealmRow);
    AddField(type, "ElementRow", &C::ElementRow);
    AddField(type, "TroopRow", &C::TroopRow);
    AddField(type, "TroopRowText", &C::TroopRowText);
}
