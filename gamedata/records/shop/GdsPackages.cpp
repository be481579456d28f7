/*
 * Builds the records of the various store packages from JSON rows and picks their texts by
 * language. Constructors that read a product id also register it with GdsManager under a charge
 * type and an owner id, so loading a row fills a shared registry as a side effect. Nested sets of
 * a one-time package receive the package's id for this, which is why the base class must have set
 * Id before they are read. A one-time package also derives its type, and for tabs its duration,
 * from the other values in its row.
 */
#include "gamedata/records/shop/GdsPackages.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Bool;
using json_rows::Int32;
using json_rows::Int64;
using json_rows::OptionalText;
using json_rows::Text;
using json_rows::RequireArray;
using json_rows::ValueOrNull;
using GdsRow::Flag;

namespace {

// Game events that open or pop up a package; none given means entering the city.
std::shared_ptr<PlayerTriggerEvent> TriggerOrCity(const Json& row, std::string_view key) {
    auto trigger = std::make_shared<PlayerTriggerEvent>(ValueOrNull(row, key));
    // The default goes in only when no event was read, so entering the city is never added to
    // configured events.
    if (trigger->Items.empty()) trigger->AddItem(std::make_shared<SceneChangeTriggerEventItem>(SceneEnum::City));
    return trigger;
}

}  // namespace

// Differs from ReadArray only in passing the value through Reparsed first; pick the one that
// matches how the table stores the list.
std::vector<I18NContent> I18NContent::ReadList(const Json& row, std::string_view key) {
    return FromArray(json_rows::Reparsed(GdsAbstractBase::Require(row, key)), key);
}

std::vector<I18NContent> I18NContent::ReadArray(const Json& row, std::string_view key) {
    return FromArray(GdsAbstractBase::Require(row, key), key);
}

// Keeps the order of the list, which matters because ForLanguage falls back to the first entry.
std::vector<I18NContent> I18NContent::FromArray(const Json& list, std::string_view key) {
    std::vector<I18NContent> texts;
    texts.reserve(json_rows::ArrayOf(list, key).size());
    for (const Json& element : list) {
        json_rows::ObjectOf(element, key);
        // The braces fill the members by position, so content has to stay before language.
        texts.push_back({Text(element, "content"), Text(element, "language")});
    }
    return texts;
}

// An exact match on the language id wins, otherwise the first entry is used: with texts for "en"
// and "de", asking for "fr" gives the "en" text.
std::string I18NContent::ForLanguage(const std::vector<I18NContent>& texts, std::string_view languageId) {
    // Has to come first, because front() below is undefined on an empty vector.
    if (texts.empty()) return {};
    auto it = std::find_if(texts.begin(), texts.end(), [&](const I18NContent& t) { return t.LanguageId == languageId; });
    return (it != texts.end() ? *it : texts.front()).Content;
}

SkuSet::SkuSet(const Json& object, std::string_view packageId) {
    Sku = OptionalText(object, "sku");
    Stock = Int32(object, "stock");
    // Registered under the package's id, so all sets of one package lead back to the same record.
    GdsManager::AddSkuId(Sku, ChargeItemType::OneTimePackage, packageId);
}

ScheduledSkuSet::ScheduledSkuSet(const Json& object, std::string_view packageId) {
    Duration = Int32(object, "duration");
    StartCountdown = Int32(object, "start_countdown");
    // The package's id is handed down unchanged, so a product sold in a tab is registered to the
    // package and not to the tab.
    SkuSets = json_rows::EntriesWith<SkuSet>(object, "sku_sets", packageId);
    GemDealSets = json_rows::TextEntries(object, "gemdeal_sets");
}

GdsOneTimePackage::GdsOneTimePackage(const Json& row) : GdsAbstractBase(row) {
    ServerJudge = Flag(row, "server_judge");
    Repeatable = Flag(row, "repeatable");
    AbGroupKey = Text(row, "ab_group");
    DiscountTextByLanguage = I18NContent::ReadList(row, "discount_text");
    StartTime = Int64(row, "start_time");
    Duration = Int32(row, "duration");
    EndAltogether = Bool(row, "end_altogether");
    IsInSequence = Bool(row, "is_in_sequence");
    NotInGroupKeys = json_rows::StringList(Require(row, "not_in_group"));
    PlayerRequirements = std::make_shared<Cost>(ValueOrNull(row, "player_requirements"));
    // Building each set registers its product under this package's Id; the scheduled sets below do
    // the same through their own sku sets.
    SkuSets = json_rows::EntriesWith<SkuSet>(row, "sku_sets", std::string_view(Id));
    GemDealSets = json_rows::TextEntries(row, "gem_deal_sets");
    DisplayName = Text(row, "display_name");
    Protected = Flag(row, "protected");
    DisplayNameByLanguages = I18NContent::ReadList(row, "show_name");
    PromoTextByLanguages = I18NContent::ReadList(row, "promo_text");
    UiSetting = Text(row, "ui_setting");
    PopupTimes = Int32(row, "popup_times");
    PopupCd = Int32(row, "popup_cd");
    Order = Int32(row, "order");
    ScheduledSkuSets = json_rows::EntriesWith<ScheduledSkuSet>(row, "scheduled_sku_sets", std::string_view(Id));
    OpenTriggerEvent = TriggerOrCity(row, "open_trigger_event");
    PopupTriggerEvent = TriggerOrCity(row, "popup_trigger_event");
    // Sharing is tested first and returns early, so a shared package stays a SharePackage and
    // keeps the row's duration even when it has scheduled sets. ShareAward is filled on this path
    // alone.
    if (Flag(row, "alliance_share")) {
        SharePack = true;
        PackageType = ::PackageType::SharePackage;
        ShareAward = std::make_shared<Yield>(ValueOrNull(row, "alliance_gift"));
        return;
    }
    if (ScheduledSkuSets.empty()) {
        PackageType = ::PackageType::OneTimePackage;
        return;
    }
    // A tab package lasts until its last tab closes.
    PackageType = ::PackageType::TabPackage;
    // Drops the row's own duration; otherwise a larger value there would win over the tabs in the
    // max below.
    Duration = 0;
    // Each tab closes at its start countdown plus its duration: tabs of 0 + 3600 and 1800 + 7200
    // seconds give 9000. Null tabs are skipped.
    for (const auto& tab : ScheduledSkuSets)
        if (tab) Duration = std::max(Duration, base::WrapAdd(tab->StartCountdown, tab->Duration));
}

std::string GdsOneTimePackage::GetDisplayName(std::string_view languageId) const {
    // The text key is used only when there is no language list at all; a list without the wanted
    // language answers with its first entry.
    if (DisplayNameByLanguages.empty()) return I18N::GetString(DisplayName);
    return I18NContent::ForLanguage(DisplayNameByLanguages, languageId);
}

// Unlike the display name there is no text key to fall back on, so an empty list gives an empty
// string.
std::string GdsOneTimePackage::GetPromoText(std::string_view languageId) const {
    return I18NContent::ForLanguage(PromoTextByLanguages, languageId);
}

std::string GdsOneTimePackage::GetDiscountText(std::string_view languageId) const {
    return I18NContent::ForLanguage(DiscountTextByLanguage, languageId);
}

GdsOneTimePackageUi::GdsOneTimePackageUi(const Json& row) : GdsAbstractBase(row) {
    BackgroundTemplate = Text(row, "background_pfb");
    HudEntryTemplate = Text(row, "hud_entry_pfb");
    MaxHeroSkeleton = Text(row, "max_hero_spine");
    PreloadMaxHero = Text(row, "preload_max_hero");
    HeroOffsetX = json_rows::Float(row, "hero_offset_x");
    HeroOffsetY = json_rows::Float(row, "hero_offset_y");
    IconPath = Text(row, "hud_entry_image");
}

GdsChoicePackage::GdsChoicePackage(const Json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    Duration = Int32(row, "duration");
    EntryTemplate = Text(row, "entry_prefab");
    KingdomRequirements = std::make_shared<Cost>(ValueOrNull(row, "kingdom_requirements"));
    PlayerRequirements = std::make_shared<Cost>(ValueOrNull(row, "player_requirements"));
    PopupCd = Int32(row, "popup_cd");
    PopupTimes = Int32(row, "popup_times");
    StartTime = Int64(row, "start_time");
    EndAltogether = Flag(row, "end_altogether");
    StyleTemplate = Text(row, "style_prefab");
    const Json& units = RequireArray(row, "units");
    Units.reserve(units.size());
    // An element that is not a string makes get throw, which fails the whole row.
    for (const Json& unit : units) Units.push_back(unit.get<std::string>());
    AbGroupKey = Text(row, "ab_group");
    // A null value leaves NotInGroupKeys at its default instead of being passed to StringList.
    if (const Json& groups = ValueOrNull(row, "not_in_group"); !groups.is_null())
        NotInGroupKeys = json_rows::StringList(groups);
    OpAreaList = json_rows::TextEntries(row, "op_area");
}

ChoicePackageUnit::ChoicePackageUnit(const Json& object) {
    Interval = Int32(object, "interval");
    // The leading :: is needed because the member Yield hides the type of the same name.
    Yield = std::make_shared<::Yield>(ValueOrNull(object, "output"));
}

GdsChoicePackageUnit::GdsChoicePackageUnit(const Json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    IntervalRewards = json_rows::ObjectEntries<ChoicePackageUnit>(row, "interval_rewards");
    Sku = OptionalText(row, "sku");
    // The product belongs to the unit, so it is registered under the unit's own Id and not that of
    // a choice package.
    GdsManager::AddSkuId(Sku, ChargeItemType::ChoicePackage, Id);
}

GdsCyclePackage::GdsCyclePackage(const Json& row) : GdsAbstractBase(row) {
    Available = Bool(row, "available");
    StyleTemplatePath = Text(row, "prefab");
    DisplayName = Text(row, "display_name");
    Order = Int32(row, "order");
    CyclePackageType = Text(row, "cycle_type");
    Sku = OptionalText(row, "sku");
    DiscountSku = OptionalText(row, "discount_sku");
    DiscountImagePath = OptionalText(row, "discount_image_path");
    DiscountContent = OptionalText(row, "discount_content");
    Stock = Int32(row, "stock");
    IconTemplatePath = Text(row, "icon_prefab");
    GdsManager::AddSkuId(Sku, ChargeItemType::CyclePackage, Id);
    // The discount product shares the Id of the regular one, so a purchase of either leads to this
    // row. An unset or empty discount product is not registered.
    if (DiscountSku && !DiscountSku->empty()) GdsManager::AddSkuId(DiscountSku, ChargeItemType::CyclePackage, Id);
}

GdsCyclePackageDiscountSetting::GdsCyclePackageDiscountSetting(const Json& row) : GdsAbstractBase(row) {
    Duration = Int64(row, "duration");
}

ToadPack::ToadPack(const Json& object) {
    // The id is not kept in the record; it serves only to register the product below, so that the
    // product points to this pack and not to the row that contains it.
    std::string id = Text(object, "id");
    DisplayName = Text(object, "display_name");
    ToadCoin = Int32(object, "toad_coin");
    Sku = OptionalText(object, "sku");
    Countdown = Int32(object, "countdown");
    ViewNextAmount = Int32(object, "view_next_amount");
    ToadCoinRewards = std::make_shared<Yield>(ValueOrNull(object, "toad_coin_rewards"));
    GdsManager::AddSkuId(Sku, ChargeItemType::Toad, id);
}

GdsToad::GdsToad(const Json& row) : GdsAbstractBase(row) {
    Requirement = std::make_shared<Cost>(ValueOrNull(row, "requirement"));
    ToadViewAllGroup = Text(row, "toad_view_all_group");
    // The row registers no product itself; each pack does so while it is being built here.
    ToadPacks = json_rows::ObjectEntries<ToadPack>(row, "toad_packs");
}
