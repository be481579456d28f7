/*
 * Builds fund and achievement package records from JSON rows and picks an achievement package's
 * texts by language. A fund first gathers its steps in a map keyed by step id, then derives its
 * gem total and pop-up trigger from that map, so the steps must be complete before either is
 * computed. Both constructors also register the record's product with GdsManager, so building a
 * record changes state shared outside it.
 */
#include "gamedata/records/shop/GdsFund.h"

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Bool;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::OptionalText;
using json_rows::Text;
using json_rows::ValueOrNull;

FundQuest::FundQuest(const Json& object) {
    Id = Text(object, "id");
    Order = Int32(object, "order");
    Description = Text(object, "description");
    EndCost = std::make_shared<::EndCost>(ValueOrNull(object, "requirement"));
    YieldResult = std::make_shared<Yield>(ValueOrNull(object, "rewards"));
    // Derived from the rewards just read, so this has to follow YieldResult.
    GemNumber = GemNumberOf(*YieldResult);
    CanTrigger = Bool(object, "can_trigger");
}

// A later gem item replaces an earlier one instead of adding to it: gem items of 100 and then 250
// give 250.
int32_t FundQuest::GemNumberOf(const Yield& rewards) {
    int32_t gems = 0;
    for (const auto& item : rewards.Items) {
        // The cast gives null for a null item as well as for a reward of another kind, and both
        // are passed over.
        const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        if (attr && attr->UnifiedAttr && attr->UnifiedAttr->AttrName == "gem") gems = attr->Value;
    }
    return gems;
}

GdsFund::GdsFund(const Json& row) : GdsAbstractBase(row) {
    StylePath = Text(row, "style_path");
    PopupPath = Text(row, "popup_path");
    DisplayName = Text(row, "display_name");
    Order = Int32(row, "order");
    Sku = OptionalText(row, "sku");
    StartTime = Int64(row, "start_time");
    ViewCost = std::make_shared<Cost>(ValueOrNull(row, "view_cost"));
    PurchaseCost = std::make_shared<Cost>(ValueOrNull(row, "purchase_cost"));
    for (auto& quest : json_rows::ObjectEntries<FundQuest>(row, "quests")) {
        // This runs before the product is registered, so a row with a repeated step id throws
        // without having registered its product.
        if (FundQuests.find(quest->Id) != FundQuests.end())
            throw ArgumentException("An item with the same key has already been added. Key: " + quest->Id);
        FundQuests.emplace(quest->Id, std::move(quest));
    }
    GdsManager::AddSkuId(Sku, ChargeItemType::Fund, Id);
    // Adds one value per step, so steps worth 100 and 250 make 350.
    for (const auto& [id, quest] : FundQuests) AllGemNumber = base::WrapAdd(AllGemNumber, quest->GemNumber);
    FundTrigger = std::make_shared<::FundTrigger>();
    // Only the type depends on the fund's id; the lists below are filled from the steps'
    // conditions whichever type is set.
    FundTrigger->FundTriggerType = Id == "1" ? FundTriggerType::PlayerLevelUp : FundTriggerType::PlayerStage;
    for (const auto& [id, quest] : FundQuests) {
        // A marked step whose player level condition has a Min of 10 adds 10 to LevelRequirements;
        // a condition on neither level nor stage adds nothing.
        if (!quest->CanTrigger || !quest->EndCost) continue;
        if (quest->EndCost->TaskType == TaskTypeEnum::PlayerLevel)
            FundTrigger->LevelRequirements.push_back(static_cast<int32_t>(quest->EndCost->Min));
        else if (quest->EndCost->TaskType == TaskTypeEnum::Stage)
            FundTrigger->StageRequirements.push_back(quest->EndCost->TargetId);
    }
    ShowInTab = Bool(row, "show_in_tab");
    GemRewardPercentage = OptionalText(row, "gem_reward_percent");
}

GdsAchievementPackage::GdsAchievementPackage(const Json& row) : GdsAbstractBase(row) {
    DisplayName = OptionalText(row, "display_name");
    ShowName = I18NContent::ReadArray(row, "show_name");
    PromoText = I18NContent::ReadArray(row, "promo_text");
    DiscountText = I18NContent::ReadArray(row, "discount_text");
    Duration = Int64(row, "duration");
    ChestImage = OptionalText(row, "chest_image");
    ChestImageOpen = OptionalText(row, "chest_image_open");
    BackgroundPfb = OptionalText(row, "background_pfb");
    Sku = OptionalText(row, "sku");
    Stock = Int32(row, "stock");
    AbGroup = Text(row, "ab_group");
    if (const Json& groups = ValueOrNull(row, "not_in_group"); !groups.is_null()) {
        // Created before the loop so that an empty list stays distinct from null, which leaves
        // NotInGroup unset.
        NotInGroup.emplace();
        for (const Json& group : json_rows::ArrayOf(groups, "not_in_group")) NotInGroup->push_back(ReadText(group));
    }
    GdsManager::AddSkuId(Sku, ChargeItemType::AchievementPackage, Id);
}

std::string GdsAchievementPackage::GetDisplayName(std::string_view languageId) const {
    // DisplayName serves as a text key only when the language list is empty; a list that merely
    // lacks the language falls back to its own first entry.
    if (ShowName.empty()) return I18N::GetString(DisplayName.value_or(""));
    return I18NContent::ForLanguage(ShowName, languageId);
}

std::string GdsAchievementPackage::GetPromoText(std::string_view languageId) const {
    return I18NContent::ForLanguage(PromoText, languageId);
}

std::string GdsAchievementPackage::GetDiscountText(std::string_view languageId) const {
    return I18NContent::ForLanguage(DiscountText, languageId);
}
