#pragma once
// Offers paid once with a store product: a fund (table "Fund"), a reward track whose steps pay out as their
// conditions are met and which pops up at trigger levels or stages, and an achievement package (server table
// "acp"), the paid chest of an event tower floor.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class FundTriggerType : int32_t { Null = 0, PlayerLevelUp = 1, PlayerStage = 2 };

// One step of a fund.
class FundQuest {
public:
    FundQuest() = default;
    explicit FundQuest(const nlohmann::ordered_json& object);

    std::string Id;                              // 0: the key in the fund's steps
    int32_t Order = 0;                           // 1
    std::string Description;                     // 2
    std::shared_ptr<::EndCost> EndCost;          // 3: completion condition
    std::shared_ptr<Yield> YieldResult;          // 4
    int32_t GemNumber = 0;                       // 5: value of the last gem reward
    bool CanTrigger = false;                     // 6: feeds the fund's pop-up trigger

    // The value of the last reward item of kind "u" on the attribute "gem"; 0 when there is none.
    static int32_t GemNumberOf(const Yield& rewards);
};

// When a fund pops up.
class FundTrigger {
public:
    ::FundTriggerType FundTriggerType = ::FundTriggerType::Null;  // 0
    std::vector<int32_t> LevelRequirements;                       // 1: player levels
    std::vector<std::string> StageRequirements;                   // 2: stage ids
};

class GdsFund : public GdsAbstractBase {
public:
    GdsFund() = default;
    // "quests" is required and its step ids must differ; the product is registered as a fund product.
    explicit GdsFund(const nlohmann::ordered_json& row);

    OrderedMap<std::string, std::shared_ptr<FundQuest>> FundQuests;  // 3
    std::optional<std::string> Sku;                                  // 4
    std::shared_ptr<Cost> ViewCost;                                  // 5
    std::shared_ptr<Cost> PurchaseCost;                              // 6
    int32_t Order = 0;                                               // 7
    std::string DisplayName;                                         // 8
    std::string StylePath;                                           // 9
    int32_t AllGemNumber = 0;                                        // 10
    std::string PopupPath;                                           // 11
    int64_t StartTime = 0;                                           // 12
    std::shared_ptr<::FundTrigger> FundTrigger;                      // 13
    bool ShowInTab = false;                                          // 14
    std::optional<std::string> GemRewardPercentage;                  // 15
};

// The paid chest of an event tower floor; only ever built from the server's JSON table.
class GdsAchievementPackage : public GdsAbstractBase {
public:
    GdsAchievementPackage() = default;
    // The three language lists are required; the product is registered as an achievement package product.
    explicit GdsAchievementPackage(const nlohmann::ordered_json& row);

    std::optional<std::string> DisplayName;
    std::vector<I18NContent> ShowName;
    std::vector<I18NContent> PromoText;
    std::vector<I18NContent> DiscountText;
    int64_t Duration = 0;
    std::optional<std::string> ChestImage;
    std::optional<std::string> ChestImageOpen;
    std::optional<std::string> BackgroundPfb;
    std::optional<std::string> Sku;
    int32_t Stock = 0;
    std::string AbGroup;
    std::optional<std::vector<std::string>> NotInGroup;

    std::string GetDisplayName(std::string_view languageId) const;
    std::string GetPromoText(std::string_view languageId) const;
    std::string GetDiscountText(std::string_view languageId) const;
};

template <>
struct RecordLayout<FundQuest> {
    using R = FundQuest;
    using Fields = FieldList<Field<0, &R::Id>, Field<1, &R::Order>, Field<2, &R::Description>, Field<3, &R::EndCost>,
                             Field<4, &R::YieldResult>, Field<5, &R::GemNumber>, Field<6, &R::CanTrigger>>;
};

template <>
struct RecordLayout<FundTrigger> {
    using R = FundTrigger;
    using Fields = FieldList<Field<0, &R::FundTriggerType>, Field<1, &R::LevelRequirements>,
                             Field<2, &R::StageRequirements>>;
};

template <>
struct RecordLayout<GdsFund> {
    using R = GdsFund;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::FundQuests>, Field<4, &R::Sku>, Field<5, &R::ViewCost>,
                             Field<6, &R::PurchaseCost>, Field<7, &R::Order>, Field<8, &R::DisplayName>,
                             Field<9, &R::StylePath>, Field<10, &R::AllGemNumber>, Field<11, &R::PopupPath>,
                             Field<12, &R::StartTime>, Field<13, &R::FundTrigger>, Field<14, &R::ShowInTab>,
                             Field<15, &R::GemRewardPercentage>>;
};
