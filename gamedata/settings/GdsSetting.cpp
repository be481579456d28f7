/*
 * Builds the global settings record from one JSON row and answers a few lookups on it. The
 * constructor hands each large section to that section's own constructor through Section, and
 * reads loose values directly. Members go through Require or a typed reader, except for a few
 * optional ones that fall back to an empty container or to -1. The lookups only read what the
 * constructor stored: alliance permissions by position, the month hero by area and time, and the
 * next reset time.
 */
#include "gamedata/settings/GdsSetting.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "gamedata/store/JsonRows.h"

namespace {
using Json = nlohmann::ordered_json;
using B = GdsAbstractBase;

// The texts of an optional array member; absent or not an array gives an empty list.
std::vector<std::string> OptionalTexts(const Json& row, std::string_view key) {
    auto it = row.find(key);
    // A JSON null or a single text counts as absent too, so callers can't tell a wrong type from a
    // missing key.
    if (it == row.end() || !it->is_array()) return {};
    return json_rows::TextsOf(*it, key);
}

// An optional object of member name -> array of texts; members with an empty array are left out.
OrderedMap<std::string, std::vector<std::string>> OptionalTextLists(const Json& row, std::string_view key) {
    OrderedMap<std::string, std::vector<std::string>> map;
    auto it = row.find(key);
    if (it == row.end() || !it->is_object()) return map;
    // empty() is true for null, [] and {}, so {"a": ["h1"], "b": []} gives a map with "a" alone,
    // and a lookup of "b" finds no entry instead of an empty list.
    for (const auto& [name, value] : it->items())
        if (!value.empty()) map.insert_or_assign(name, json_rows::TextsOf(value, name));
    return map;
}

// Unlike OptionalTextLists, this has no fallback of its own for a missing member; each value is
// turned into text by ReadText.
OrderedMap<std::string, std::string> TextMap(const Json& object, std::string_view key) {
    OrderedMap<std::string, std::string> map;
    for (const auto& [name, value] : B::GetDataFromObject<Json>(object, key)) map.insert_or_assign(name, B::ReadText(value));
    return map;
}

// Passes the member's value, not the whole row, to T's constructor. The result is never null, so
// after the JSON constructor every section read this way can be dereferenced; a
// default-constructed record still holds null pointers.
template <class T>
std::shared_ptr<T> Section(const Json& row, std::string_view key) {
    return std::make_shared<T>(B::Require(row, key));
}
}  // namespace

// A linear search, so order and duplicates in the list don't matter, and an empty list grants
// nothing.
bool GdsSetting::AlliancePermissionList::Has(AlliancePermission permission) const {
    return std::find(AlliancePermissions.begin(), AlliancePermissions.end(), permission) != AlliancePermissions.end();
}

// Several members share their type's name, which hides the type inside the class; the :: in the
// template arguments selects the global type. Fields without a matching key keep the defaults from
// the header.
GdsSetting::GdsSetting(const GdsJsonRow& row) : GdsAbstractBase(row) {
    ElementSummonTimeLimits = Section<::ElementSummonTimeLimits>(row, "elemental_pools_time_limits");
    BattlePaceSetting = Section<::BattlePaceSetting>(row, "battle_pace_setting");
    BattleSetting = Section<::BattleSetting>(row, "battle_setting");
    Building = Section<::Building>(row, "building");
    Hero = Section<Gds::Hero>(row, "hero");
    MonthHero = Section<::MonthHero>(row, "month_hero");
    Player = Section<::Player>(row, "player");
    Troop = Section<Gds::Troop>(row, "troop");
    Chat = Section<::Chat>(row, "chat");
    FoodIronExchangeToGemRate = json_rows::RequiredInt32(row, "exchange_rate");
    Alliance = Section<::Alliance>(row, "alliance");
    Mail = Section<::Mail>(row, "mail");
    ExceptionStages = json_rows::TextsOf(Require(row, "exception_stage"), "exception_stage");
    TutorialIds = OptionalTexts(row, "tutorial_id");
    TutorialBattleHeroDic = OptionalTextLists(row, "tutorial_battle_hero");
    TutorialBattleIds = OptionalTexts(row, "tutorial_battle_id");
    TutorialBattleTroopDic = OptionalTextLists(row, "tutorial_troop");
    ElementalDuration = Require(row, "elemental_duration").get<int64_t>();
    ElementalPools = json_rows::TextsOf(Require(row, "elemental_pools"), "elemental_pools");
    auto quest = row.find("quest_requirement");
    // Only a missing key gives -1. A key that is present but null reaches get, which throws, as it
    // does for any value that is not a number.
    QuestRequirement = quest == row.end() ? -1 : quest->get<int32_t>();
    ForcedPopupSetting = GetIntKeyDataFromObject<int32_t>(row, "forced_popup_setting");
    // Each price is parsed into a shared record of its own, stored under the item's key.
    for (const auto& [item, price] : GetDataFromObject<Json>(row, "shop_item_special_price"))
        SpecialPriceItem.insert_or_assign(item, SpecialPriceSpecifications::FromJson(price));
    GuideSummon = OptionalTexts(row, "guide_summon");
    ServerGuideSummon = OptionalTexts(row, "server_guide_summon");
    // Absent: an empty map.
    if (auto skip = row.find("skippable_tutorial"); skip != row.end() && skip->is_object())
        CanSkipTutorial = GetDataFromObject<std::vector<int32_t>>(row, "skippable_tutorial");
    // These three options must be JSON booleans: get<bool> throws for 0 or 1. Other members of
    // "default_options" are ignored, so a new option has to be added to this list.
    const Json& options = Require(row, "default_options");
    for (std::string_view option : {"notification", "popup", "click_effect"})
        DefaultOptions.insert_or_assign(std::string(option), Require(options, option).get<bool>());
    AreaMonthHeroes = Section<AreaMonthHero>(row, "area_month_hero");
    AreaElementalPools = Section<AreaElementalSummonArray>(row, "area_elemental_pools");
    MonthHeroRateForDisplay = GetIntKeyDataFromObject<int32_t>(row, "month_hero_rate_for_display");
    ShowMaxAfkDays = json_rows::RequiredInt32(row, "afk_max_days");
    ShopRequirement = json_rows::RequiredInt32(row, "shop_requirement");
    FirstChargeDouble = GetDataFromArray<int64_t>(row, "first_charge_double");
}

std::optional<AreaMonthHeroStruct::AreaMonthHeroesStruct> GdsSetting::GetMonthHeroData(std::string_view opArea,
                                                                                       int64_t time) const {
    // The section is null in a record that was default-constructed and not filled.
    if (!AreaMonthHeroes) return std::nullopt;
    return AreaMonthHeroes->GetMonthHeroData(opArea, time);
}

// Returns the first match, which is the nearest reset only because the list is ascending. With
// 100, 200, 300, a last reset of 200 gives 300, since an equal time doesn't count, and 300 gives
// none.
std::optional<int64_t> GdsSetting::GetNextFirstChargeDoubleReset(int64_t lastReset) const {
    for (int64_t time : FirstChargeDouble)
        if (time > lastReset) return time;
    return std::nullopt;
}

// Some keys differ from their fields: "statement_limit" fills AnnouncementLimit, "char_limit"
// fills ReleaseCharNumberLimit and "type_name" fills JoinNameDic.
Alliance::Alliance(const Json& object) {
    FlagArr = json_rows::TextsOf(B::Require(object, "avail_flags"), "avail_flags");
    IconArr = json_rows::TextsOf(B::Require(object, "avail_icons"), "avail_icons");
    CreateCost = Section<Cost>(object, "create_cost");
    UnLockCost = Section<Cost>(object, "unlock_cost");
    DescLimit = json_rows::RequiredInt32(object, "desc_limit");
    JoinTypes = json_rows::TextsOf(B::Require(object, "join_types"), "join_types");
    JoinNameDic = TextMap(object, "type_name");
    MemberCapacity = json_rows::RequiredInt32(object, "member_capacity");
    NameLimit = json_rows::RequiredInt32(object, "name_limit");
    PosNameDic = TextMap(object, "position_name");
    RequestMessageLimit = json_rows::RequiredInt32(object, "request_message_limit");
    RequiredTrophies = B::GetDataFromArray<int32_t>(object, "required_trophies");
    SearchCapacity = json_rows::RequiredInt32(object, "search_capacity");
    AnnouncementLimit = json_rows::RequiredInt32(object, "statement_limit");
    ApplicationsTime = B::Require(object, "application_time_limit").get<int64_t>();
    ReleaseDuration = json_rows::RequiredInt32(object, "release_duration");
    ReleaseCharNumberLimit = json_rows::RequiredInt32(object, "char_limit");
    // The object maps a position number to permission numbers: {"2": [0, 2]} gives position 2 the
    // permissions Setting and Recruitment. The numbers are cast directly, so the enumerators'
    // values are part of the data format and must not be renumbered.
    for (const auto& [position, permissions] : B::GetIntKeyDataFromObject<std::vector<int32_t>>(object, "member_permission")) {
        // The list is created even when a position has no permissions, so each position in the
        // data gets a non-null entry.
        auto list = std::make_shared<GdsSetting::AlliancePermissionList>();
        for (int32_t permission : permissions)
            list->AlliancePermissions.push_back(static_cast<GdsSetting::AlliancePermission>(permission));
        AlliancePermission.insert_or_assign(position, std::move(list));
    }
}

// Two pointers are checked before use: the map's result for an unknown position, and the stored
// list itself. Either being null means no permission.
bool Alliance::HasPermission(int32_t position, GdsSetting::AlliancePermission permission) const {
    const auto* list = AlliancePermission.get(position);
    return list && *list && (*list)->Has(permission);
}
