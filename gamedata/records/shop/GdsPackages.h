#pragma once
// Paid packages: one-time packages with their products and timed tabs (server tables "otp" and "otp_ui"),
// choice packages whose units pay out one reward after another (tables "ChoicePackage" and
// "ChoicePackageUnit"), refreshing cycle packages (server table "cyp") with their coupon setting, and the toad
// ladder of pack levels (table "ToadSetting"). Every product a package names is registered with the store's
// product lookup by the JSON constructor that reads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class PackageType : int32_t { OneTimePackage = 0, TabPackage = 1, SharePackage = 2 };

// One product of a one-time package or of one of its tabs.
class SkuSet {
public:
    SkuSet() = default;
    // Registers the product as a one-time package product of packageId; a missing "sku" fails there.
    SkuSet(const nlohmann::ordered_json& object, std::string_view packageId);

    std::optional<std::string> Sku;
    int32_t Stock = 0;  // purchases allowed within one opening of the package
};

// One timed tab of a tab package; it opens StartCountdown seconds after the package's start.
class ScheduledSkuSet {
public:
    ScheduledSkuSet() = default;
    // "sku_sets" and "gemdeal_sets" are required.
    ScheduledSkuSet(const nlohmann::ordered_json& object, std::string_view packageId);

    int32_t Duration = 0;
    int32_t StartCountdown = 0;
    std::vector<std::shared_ptr<SkuSet>> SkuSets;
    std::vector<std::string> GemDealSets;
};

// One text for one language.
struct I18NContent {
    std::string Content;
    std::string LanguageId;  // compared exactly with the client's language id

    // The required list under key: an array of objects, or a text holding such an array's JSON.
    static std::vector<I18NContent> ReadList(const nlohmann::ordered_json& row, std::string_view key);
    // The required list under key, which must be an array of objects itself.
    static std::vector<I18NContent> ReadArray(const nlohmann::ordered_json& row, std::string_view key);
    // The content for the language, else of the first entry; an empty list gives the empty text.
    static std::string ForLanguage(const std::vector<I18NContent>& texts, std::string_view languageId);

private:
    static std::vector<I18NContent> FromArray(const nlohmann::ordered_json& list, std::string_view key);
};

class GdsOneTimePackage : public GdsAbstractBase {
public:
    GdsOneTimePackage() = default;
    // The product and language lists are required; a share package keeps the duration it was given, a tab
    // package lasts until its last tab closes.
    explicit GdsOneTimePackage(const nlohmann::ordered_json& row);

    int64_t StartTime = 0;
    std::string AbGroupKey;  // when set, only players of this group get the package
    int32_t Duration = 0;
    bool EndAltogether = false;  // runs from StartTime for everyone rather than from each player's opening
    std::string DisplayName;
    std::string UiSetting;  // id of the GdsOneTimePackageUi row
    int32_t PopupTimes = 0;  // 0: no limit
    int32_t PopupCd = 0;
    int32_t Order = 0;
    bool Protected = false;    // not opened during the kingdom's protected period
    bool ServerJudge = false;  // the client does not open it on OpenTriggerEvent
    bool Repeatable = false;
    bool SharePack = false;
    bool IsInSequence = false;  // products sold one after another in list order
    std::shared_ptr<Yield> ShareAward;  // share packages only
    std::shared_ptr<Cost> PlayerRequirements;
    ::PackageType PackageType = ::PackageType::OneTimePackage;
    std::shared_ptr<PlayerTriggerEvent> OpenTriggerEvent;
    std::shared_ptr<PlayerTriggerEvent> PopupTriggerEvent;
    std::vector<std::string> GemDealSets;
    std::vector<std::string> NotInGroupKeys;
    std::vector<std::shared_ptr<SkuSet>> SkuSets;
    std::vector<I18NContent> DiscountTextByLanguage;
    std::vector<I18NContent> DisplayNameByLanguages;
    std::vector<I18NContent> PromoTextByLanguages;
    std::vector<std::shared_ptr<ScheduledSkuSet>> ScheduledSkuSets;

    // The title in the language: the localised DisplayName when no titles by language are given, else the
    // entry of that language or the first entry.
    std::string GetDisplayName(std::string_view languageId) const;
    // The same search; an empty list gives the empty text.
    std::string GetPromoText(std::string_view languageId) const;
    std::string GetDiscountText(std::string_view languageId) const;
};

// The looks of a one-time package.
class GdsOneTimePackageUi : public GdsAbstractBase {
public:
    GdsOneTimePackageUi() = default;
    explicit GdsOneTimePackageUi(const nlohmann::ordered_json& row);

    std::string BackgroundTemplate;
    std::string HudEntryTemplate;
    std::string MaxHeroSkeleton;
    std::string PreloadMaxHero;
    float HeroOffsetX = 0;
    float HeroOffsetY = 0;
    std::string IconPath;  // empty keeps the entry's own picture
};

class GdsChoicePackage : public GdsAbstractBase {
public:
    GdsChoicePackage() = default;
    // "units" and "op_area" are required.
    explicit GdsChoicePackage(const nlohmann::ordered_json& row);

    std::string DisplayName;                     // 3
    int32_t Duration = 0;                        // 4
    std::string EntryTemplate;                   // 5
    std::shared_ptr<Cost> KingdomRequirements;   // 6: not evaluated by the client
    std::shared_ptr<Cost> PlayerRequirements;    // 7
    int32_t PopupCd = 0;                         // 8
    int32_t PopupTimes = 0;                      // 9: 0: no limit
    int64_t StartTime = 0;                       // 10
    bool EndAltogether = false;                  // 11
    std::string StyleTemplate;                   // 12
    std::vector<std::string> Units;              // 13: GdsChoicePackageUnit ids in order
    std::string AbGroupKey;                      // 14
    int32_t HudOrder = 0;                        // 15: binary form only
    int32_t PopupOrder = 0;                      // 16: binary form only
    std::vector<std::string> NotInGroupKeys;     // 17
    std::vector<std::string> OpAreaList;         // 18: empty: every area
};

// One timed reward of a choice package unit: due Interval seconds after the purchase.
class ChoicePackageUnit {
public:
    ChoicePackageUnit() = default;
    explicit ChoicePackageUnit(const nlohmann::ordered_json& object);

    int32_t Interval = 0;                // 0
    std::shared_ptr<::Yield> Yield;      // 1
};

class GdsChoicePackageUnit : public GdsAbstractBase {
public:
    GdsChoicePackageUnit() = default;
    // "interval_rewards" is required; the product is registered as a choice package product of the unit.
    explicit GdsChoicePackageUnit(const nlohmann::ordered_json& row);

    std::string DisplayName;                                         // 3
    std::vector<std::shared_ptr<ChoicePackageUnit>> IntervalRewards;  // 4
    std::optional<std::string> Sku;                                  // 5
};

class GdsCyclePackage : public GdsAbstractBase {
public:
    GdsCyclePackage() = default;
    // Registers Sku and, when set and not empty, DiscountSku as cycle package products of the package.
    explicit GdsCyclePackage(const nlohmann::ordered_json& row);

    bool Available = false;  // false: neither listed nor sold
    std::string StyleTemplatePath;
    std::string DisplayName;
    int32_t Order = 0;
    std::string CyclePackageType;  // the page; refreshes run per type
    std::optional<std::string> Sku;
    std::optional<std::string> DiscountSku;  // sold instead while the player holds the coupon
    std::optional<std::string> DiscountImagePath;
    std::optional<std::string> DiscountContent;
    int32_t Stock = 0;  // purchases between two refreshes of the type
    std::string IconTemplatePath;
};

// Settings record "1": how long a cycle package coupon lasts.
class GdsCyclePackageDiscountSetting : public GdsAbstractBase {
public:
    GdsCyclePackageDiscountSetting() = default;
    explicit GdsCyclePackageDiscountSetting(const nlohmann::ordered_json& row);

    int64_t Duration = 0;  // 3
};

// One level of the toad.
class ToadPack {
public:
    ToadPack() = default;
    // Registers the product as a toad product under the pack's own "id".
    explicit ToadPack(const nlohmann::ordered_json& object);

    std::string DisplayName;                   // 0
    int32_t ToadCoin = 0;                      // 1: coins needed before the rewards can be claimed
    std::optional<std::string> Sku;            // 2
    int32_t Countdown = 0;                     // 3: seconds a refreshed pack lasts
    std::shared_ptr<Yield> ToadCoinRewards;    // 4
    int32_t ViewNextAmount = 0;                // 5: following levels shown
};

// Settings record "1" of the toad: the ladder of pack levels; level n uses entry n-1.
class GdsToad : public GdsAbstractBase {
public:
    GdsToad() = default;
    // "toad_packs" is required.
    explicit GdsToad(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> Requirement;               // 3: checked first by every toad command
    std::vector<std::shared_ptr<ToadPack>> ToadPacks;  // 4
    std::string ToadViewAllGroup;                    // 5
};

template <>
struct RecordLayout<GdsChoicePackage> {
    using R = GdsChoicePackage;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::DisplayName>, Field<4, &R::Duration>, Field<5, &R::EntryTemplate>,
                  Field<6, &R::KingdomRequirements>, Field<7, &R::PlayerRequirements>, Field<8, &R::PopupCd>,
                  Field<9, &R::PopupTimes>, Field<10, &R::StartTime>, Field<11, &R::EndAltogether>,
                  Field<12, &R::StyleTemplate>, Field<13, &R::Units>, Field<14, &R::AbGroupKey>,
                  Field<15, &R::HudOrder>, Field<16, &R::PopupOrder>, Field<17, &R::NotInGroupKeys>,
                  Field<18, &R::OpAreaList>>;
};

template <>
struct RecordLayout<ChoicePackageUnit> {
    using Fields = FieldList<Field<0, &ChoicePackageUnit::Interval>, Field<1, &ChoicePackageUnit::Yield>>;
};

template <>
struct RecordLayout<GdsChoicePackageUnit> {
    using R = GdsChoicePackageUnit;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::DisplayName>, Field<4, &R::IntervalRewards>, Field<5, &R::Sku>>;
};

template <>
struct RecordLayout<GdsCyclePackageDiscountSetting> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsCyclePackageDiscountSetting::Duration>>;
};

template <>
struct RecordLayout<ToadPack> {
    using R = ToadPack;
    using Fields = FieldList<Field<0, &R::DisplayName>, Field<1, &R::ToadCoin>, Field<2, &R::Sku>,
                             Field<3, &R::Countdown>, Field<4, &R::ToadCoinRewards>, Field<5, &R::ViewNextAmount>>;
};

template <>
struct RecordLayout<GdsToad> {
    using R = GdsToad;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Requirement>, Field<4, &R::ToadPacks>, Field<5, &R::ToadViewAllGroup>>;
};
