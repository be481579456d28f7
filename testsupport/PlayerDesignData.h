#pragma once
// Design data for tests of the player state: the global settings record with its player section and the
// sound settings in memory, and JSON rows of the tables the player state looks records up in (items,
// kingdoms, avatar parts, co-op modes, passes), loaded through the manager as the loading step would.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace testsupport {

class PlayerDesignData {
public:
    PlayerDesignData();
    ~PlayerDesignData();
    PlayerDesignData(const PlayerDesignData&) = delete;
    PlayerDesignData& operator=(const PlayerDesignData&) = delete;

    // Read through GdsManager once Load has run; may be changed between reads.
    GdsSetting Setting;
    ::Player& PlayerSection() { return *Setting.Player; }
    // The hero and troop sections, made on first use: every star from 1 to 6 has two ascensions with the
    // highest levels 10 and 20 and the power formula "1*attack+1*defence+1*health+0*skill_level+0"; troops of
    // every star reach level 30 with the power base star x 100.
    Gds::Hero& HeroSection();
    Gds::Troop& TroopSection();
    GdsSoundSetting Sound;

    void Add(const std::string& table, const nlohmann::ordered_json& row);
    // Loads the rows given so far (every other table empty) and installs the two records.
    void Load();

    // A co-op mode of the given kind ("0" normal, "1" activity) regenerating value energy every period s.
    static nlohmann::ordered_json GveRow(const std::string& id, const std::string& activeType, int32_t period,
                                         int32_t value);
    static nlohmann::ordered_json KingdomRow(const std::string& id, int32_t newPeriod, int32_t totalProtection);
    static nlohmann::ordered_json AvatarRow(const std::string& id, int32_t type, int64_t duration);
    // A ranked arena and a tournament serving the areas, each with two seasons: views 1000-2000 and 3000-4000,
    // fights 1100-1800 and 3100-3800 (ranked), 1200-1800 and 3200-3800 (tournament); the special rules
    // "rule0" and "rule2000". The ranked arena gives 5 free fights a day; the tournament 6 fights, 3 defeats
    // and recoveries keyed 0 and 3600.
    static nlohmann::ordered_json RankingArenaRow(const std::string& id, std::vector<std::string> areas);
    static nlohmann::ordered_json TournamentRow(const std::string& id, std::vector<std::string> areas);
    // A pass whose bonus adds the values, by level, to one player attribute.
    static nlohmann::ordered_json PassRow(const std::string& id, const std::string& bonusAttr, int32_t bonus);
    // A hero of a star, hero type and element whose stats come from the attributes "attr_hero" (added by
    // AddHeroBasics) and whose active skill is "skill_max5"; the talent tree only when one is named.
    static nlohmann::ordered_json HeroRow(const std::string& id, int32_t star, const std::string& heroType,
                                          int32_t element = 3, const std::string& talentTree = "");
    // The hero attributes "attr_hero" (attack 10 + level, defence level, health 100 x level at every
    // ascension; the second ascension adds 100 to attack) and the skill "skill_max5" of maximum level 5.
    void AddHeroBasics();
    // What the hero display model reads of every star from 1 to 6, beyond the hero section's defaults: team
    // costs of 1 and 2 for every grow-star code, 100 experience as food, experience tables of two ascensions
    // (100 + level to fill a level, up to level 20), and the grow-star rules "0" whose ceilings are 31, 42 and
    // 60 for 3, 4 and 5 stars with ascent attributes at 31, 41 and 53.
    void AddHeroDisplayBasics();
    // The equipment settings (power "Level * 10 + Evolve + Star * 100", maximum level = star, take-off costs
    // of 10 gems at star 5 and 3 gems at star 4, the re-roll cost "5_2" of 50 gems), the buffs "b_def" (7 to
    // "eq_defence_bonus") and "b_hp" (100 to "eq_health_bonus") and the suit "s1" of the pieces "w5", "h5a",
    // "a5" and "s5" (weapon, helmet, armour and shoes of 5 stars, all added) whose thresholds 2 and 4 add
    // "b_def" and "b_hp".
    void AddEquipmentBasics();
    // A piece of a part and star whose "eq_attack_bonus" is 10 x level.
    static nlohmann::ordered_json EquipmentRow(const std::string& id, int32_t part, int32_t star);
    // An enchant kind whose value is the formula (over "percentage", the roll / 100), described by the text key
    // "buff_<id>" and raising the attribute of the type text.
    static nlohmann::ordered_json EquipmentBuffRow(const std::string& id, bool percentage, const std::string& formula,
                                                   const std::string& type);
    // A building record of levels 0 to levels - 1 without costs, conversions, extra attributes or buffs; the
    // tests fill in what they need ("basic_attr"[level], "extra_attr"[1], "upgrade_buff").
    static nlohmann::ordered_json BuildingRow(const std::string& id, int32_t levels);
    static nlohmann::ordered_json TroopRow(const std::string& id, int32_t star, int32_t element, int32_t inBag = 1);

    // Offers. A gem deal of countdown seconds priced 10 gems; a set running deals in order with one interval
    // between deals and between runs, starting at the player's registration.
    static nlohmann::ordered_json GemDealRow(const std::string& id, int32_t countdown, int32_t stock,
                                             int32_t order = 0);
    static nlohmann::ordered_json GemDealSetRow(const std::string& id, const std::vector<std::string>& deals,
                                                int32_t interval, bool cycle);
    // A choice package for every area, without requirements, pop-up cool-down or limit.
    static nlohmann::ordered_json ChoicePackageRow(const std::string& id, const std::vector<std::string>& units,
                                                   int64_t startTime, int32_t duration);
    // A unit sold as product sku whose rewards fall due the given seconds after the purchase.
    static nlohmann::ordered_json ChoicePackageUnitRow(const std::string& id, const std::string& sku,
                                                       const std::vector<int32_t>& intervals);
    // The server-sent offer tables, filled after Load (which empties them): a one-time package row (every
    // required key; the caller adds products, gem deals and tabs), a store product, a cycle package.
    static nlohmann::ordered_json OneTimePackageRow(const std::string& id, int64_t startTime, int32_t duration);
    static void AddOneTimePackage(const nlohmann::ordered_json& row);
    static void AddSku(const std::string& id, bool freeClaim);
    static void AddCyclePackage(const std::string& id, const std::string& cycleType, int32_t stock,
                                bool available = true);

private:
    std::map<std::string, nlohmann::ordered_json> tables_;
    TableFetchers fetchers_;
    std::unique_ptr<GameDataLoader> loader_;
};

}  // namespace testsupport
