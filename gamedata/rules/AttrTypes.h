/*
 * Answers, for an attribute name, whether a cost may take it and whether a reward may give it. A
 * caller picks the table for its target through that class's Instance, looks the name up with the
 * operator[] inherited from BaseAttrTypes, tests the result for null and then reads the two flags.
 * The four table classes share their storage and lookup, and differ in the names they cover and in
 * their access point. Apart from that path, the static side of ObjectAttrType turns a name into a
 * player resource through one map shared by the whole class. The name lists at the end are
 * compile-time constants.
 */
#pragma once
// Attribute name tables: the two flags of each name (consumable by a cost, yieldable by a share reward), the
// four lists of the addressable targets, and the map from attribute names to the player's resources.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/StringHash.h"
#include "gamedata/rules/PlayerResourceEnum.h"

// A small value type that holds the permissions of one attribute, not the attribute's amount and
// not its name; the name is the key under which a table stores it. The two static functions
// concern the resource map and use neither flag, so they can be called without an object. Because
// a constructor is declared, there is no default one: a container operation that must create an
// empty value, such as operator[] on a standard map, will not compile with this type, so entries
// have to be inserted with both flags given.
class ObjectAttrType {
public:
    // Both parameters are bool, so swapping them compiles without complaint and reverses the
    // meaning. The order is consumable first: (true, false) is a name that a cost may take and a
    // reward may not give, while (false, true) is the opposite. The constructor is not explicit,
    // so a braced pair such as {true, false} converts to a descriptor where one is expected.
    ObjectAttrType(bool consumable, bool yieldable) : Consumable(consumable), Yieldable(yieldable) {}

    // Independent of Yieldable: neither flag implies the other, so all four combinations can be
    // expressed, including a name that is listed but allows neither use. Test the flag that
    // belongs to the operation at hand instead of taking one as a sign of the other.
    bool Consumable;
    // Public and writable on an object of one's own, but read-only through the pointer that a
    // table lookup returns, since that pointer is to const. Changing a flag on a copied descriptor
    // therefore leaves the table as it was.
    bool Yieldable;

    // The resource a name stands for: underscores removed, then the lower-case member name; None otherwise.
    static PlayerResourceEnum AttrNameToEnum(std::string_view attrName);
    // Works on state that belongs to the class and not to an object, so its effect reaches all
    // users of the name map at once. The map is the one static data member declared here; the
    // Consumable and Yieldable flags live in separate objects, and the four attribute tables
    // belong to other classes.
    static void ResetStaticFields();

private:
    // Despite the order of words in its name, the map is keyed by text and yields the enum value,
    // which is the direction AttrNameToEnum needs. Holding it through a unique_ptr adds a state
    // that a plain map lacks: no map at all, as opposed to a map without entries. Code that reads
    // it must have made sure the pointer is set. The pointer is the sole owner, so resetting it
    // destroys the map, and references or iterators into it must not be kept across a reset.
    static std::unique_ptr<StringMap<PlayerResourceEnum>> _resourceEnumToAttrDic;
};

// Common part of the four tables: the storage and the lookup live here, and the derived classes
// declare no data of their own. Code that works on different kinds of target can therefore take a
// const BaseAttrTypes& and leave the choice of table to its caller. That choice matters, because
// names overlap: "level" is in the user, hero and equipment lists, and "attack" is in both the
// battle unit and hero lists. A name alone does not tell which target is meant.
class BaseAttrTypes {
public:
    // Virtual so that deleting a derived table through a BaseAttrTypes pointer runs the right
    // destructor. It is the sole virtual function, so lookup is an ordinary call and a derived
    // class cannot change it by overriding. Declaring the destructor also suppresses the implicit
    // move operations of this class, so moving a table copies Dict instead of emptying the source.
    virtual ~BaseAttrTypes() = default;

    // Maps a name to its descriptor, held by value. There is a difference between a missing name
    // and a name with both flags false: the first makes the lookup return null, the second returns
    // a descriptor that refuses both uses. The member is public, which lets code walk through the
    // whole list, but the Instance functions hand out const references, so entries cannot be added
    // or changed by that route.
    StringMap<ObjectAttrType> Dict;

    // The descriptor of a name, or null when the list lacks it.
    const ObjectAttrType* operator[](std::string_view attrName) const;

protected:
    // Protected so that a table can be created only as part of a derived class. It enters no names
    // itself; a bare base would be a list in which each lookup comes back null.
    BaseAttrTypes() = default;
};

// Table for the names that belong to the player's account as a whole. The 232 names range from
// amounts such as "gem" and "iron" to collections such as "heroes" and "teams", so presence in the
// list does not mean that the attribute is a number. Many amounts have a separate entry for their
// limit, for example "food" with "max_food" and "world_energy" with "max_world_energy"; each is a
// name of its own with its own flags, and what holds for one says nothing about the other.
class UserDataAttrTypes : public BaseAttrTypes {
public:
    // The result is a const reference and should be bound as one. The class still has its implicit
    // copy constructor, so writing plain auto instead of const auto& asks for a copy of the whole
    // table, with descriptors at other addresses than those in the shared one.
    static const UserDataAttrTypes& Instance();

private:
    // Private, so code outside the class cannot build a fresh table and has to go through
    // Instance. A name that is to be found in this table must be in Dict, not merely in the array
    // of names: the lookup takes no other source into account than the object it is called on.
    UserDataAttrTypes();
};

// Table for the names that apply to a unit in a fight. It shares names such as "attack", "health"
// and "defence_bonus" with the hero table, but the two are separate objects with separate
// descriptors, so a flag changed for a hero attribute has no effect here. Names of the hero list
// that describe ownership or progress, such as "is_lock", "exp" and "level", are not in the list
// for battle units.
class BattleUnitAttrTypes : public BaseAttrTypes {
public:
    // Static, so it needs no object, and its return type is this class and not the base. The
    // reference converts to const BaseAttrTypes& without a cast when a function accepts any of the
    // tables.
    static const BattleUnitAttrTypes& Instance();

private:
    // Private like the constructors of the other tables; a class derived from this one could not
    // call it either, so the table is not open to extension by inheritance.
    BattleUnitAttrTypes();
};

// Table for the names of a single hero, as opposed to "heroes" in the user table, which names the
// collection. "level", "exp" and "id" occur in both lists, so using the wrong table does not
// necessarily show up as a null result: the lookup may succeed and return the flags meant for the
// player's account.
class HeroAttrTypes : public BaseAttrTypes {
public:
    // A lookup on the result reads (*pointer).Consumable or pointer->Consumable only after a null
    // test, because names outside the hero list, "mana" for one, have no descriptor to point to.
    static const HeroAttrTypes& Instance();

private:
    // Private to keep creation inside the class. Since the base constructor adds no names,
    // whatever this table knows has to be entered for it specifically; nothing is inherited from
    // the user or battle unit tables even where the names are the same.
    HeroAttrTypes();
};

// Table for the names of one piece of equipment. It is close to the hero table but not
// interchangeable with it: the lock is called "lock" here and "is_lock" there, and "exp" is a hero
// name that this list does not have. "hero_id" is the reverse case, present here and absent from
// the hero list.
class EquipmentAttrTypes : public BaseAttrTypes {
public:
    // Because the reference is const, the operator[] reached through it is the const one of the
    // base class. Asking for an unknown name therefore leaves Dict unchanged, unlike operator[] on
    // a standard map, which would insert an entry.
    static const EquipmentAttrTypes& Instance();

private:
    // Private, with the same consequence as for the other three tables: changes to the set of
    // names are made within the class and its list, not by callers that assemble a table of their
    // own.
    EquipmentAttrTypes();
};

namespace attr_names {
// The names of each list in the order they are entered.
inline constexpr std::array<std::string_view, 232> UserDataAttrTypesNames{"client_version",
                                                                          "player_group",
                                                                          "charge_sku_ids",
                                                                          "season_one_progress",
                                                                          "most_hero_id",
                                                                          "train_hero_random",
                                                                          "conditional_loot_pool",
                                                                          "toad_package",
                                                                          "toad_package_level",
                                                                          "toad_coin",
                                                                          "resource_full_notification_timer",
                                                                          "recent_activity",
                                                                          "gem_deal_counts",
                                                                          "package_enterance",
                                                                          "package_condition",
                                                                          "player_ban_data",
                                                                          "player_ban_type",
                                                                          "special_teams",
                                                                          "challenge_events",
                                                                          "summon_am_boxes",
                                                                          "battle_attrs",
                                                                          "select_romance_id",
                                                                          "latest_af_send_time",
                                                                          "history_letters",
                                                                          "broadcast_is_close",
                                                                          "history_stages",
                                                                          "claimed_gift_code",
                                                                          "arena_winning_streak_time",
                                                                          "ranking_reward_ids",
                                                                          "arena_last_fight_is_win",
                                                                          "arena_winning_streak",
                                                                          "arena_win_times",
                                                                          "arena_challenge_times",
                                                                          "arena_rank",
                                                                          "arena_laurel",
                                                                          "arena_records",
                                                                          "arena_teams",
                                                                          "feedbacks",
                                                                          "praise_popup_times",
                                                                          "praise_popup_time",
                                                                          "is_praise",
                                                                          "max_titan_damage",
                                                                          "funds",
                                                                          "watch_tower_token",
                                                                          "ad_tower_watch_times",
                                                                          "ad_tower_watch_time",
                                                                          "month_hero_random_data",
                                                                          "month_hero_probability",
                                                                          "summon_times",
                                                                          "get_wanted_prizes_times",
                                                                          "fight_quest_stage_times",
                                                                          "craft_item_times",
                                                                          "train_hero_times",
                                                                          "titan_fight_times",
                                                                          "chat_times",
                                                                          "change_nick_times",
                                                                          "month_hero_guarantee_num",
                                                                          "client_id",
                                                                          "charge_by_month",
                                                                          "charge_by_day",
                                                                          "last_charge_time",
                                                                          "check_limit_duration",
                                                                          "check_limit_cycle_time",
                                                                          "jade_point",
                                                                          "channel_jade",
                                                                          "jade",
                                                                          "shop_special_item_times",
                                                                          "charge_transaction_ids",
                                                                          "enter_game_times",
                                                                          "team_types",
                                                                          "force_pops",
                                                                          "gem_deal_sets",
                                                                          "combo_highest",
                                                                          "login_rewards",
                                                                          "otp_buy_count",
                                                                          "one_time_packages",
                                                                          "guide_summon_flag",
                                                                          "quest_sets",
                                                                          "pre_generate_stage_yield",
                                                                          "stages",
                                                                          "train_hero_before",
                                                                          "join_alliance_times",
                                                                          "tutorials",
                                                                          "passes",
                                                                          "extra_free_daily_summon_times",
                                                                          "extra_build_slot",
                                                                          "can_free_raid",
                                                                          "free_speed_up_time",
                                                                          "wanteds",
                                                                          "summon_hero_count",
                                                                          "chat_language_type",
                                                                          "chat_channel_type",
                                                                          "chat_room_type",
                                                                          "show_chat",
                                                                          "block_players",
                                                                          "laurel",
                                                                          "join_alliance_time",
                                                                          "show_alliance_statement",
                                                                          "read_alliance_statement",
                                                                          "trophy",
                                                                          "update_time",
                                                                          "player_quests",
                                                                          "past_login_times",
                                                                          "gem_point",
                                                                          "purchased_charge",
                                                                          "setting",
                                                                          "has_bind_fb_id",
                                                                          "sent_yield_mails",
                                                                          "last_attack_team_id",
                                                                          "kingdom_id",
                                                                          "continuous_login_days",
                                                                          "today_online_duration",
                                                                          "troop_sort",
                                                                          "past_online_duration",
                                                                          "online_duration_reset_time",
                                                                          "last_logout_time",
                                                                          "total_online_duration",
                                                                          "channel_gem",
                                                                          "age",
                                                                          "hero_max_ascension",
                                                                          "collect_recruits",
                                                                          "hero_max_level",
                                                                          "use_battle_items",
                                                                          "craft_items",
                                                                          "train_heroes",
                                                                          "barrack_highest_lvl",
                                                                          "training_camp_highest_lvl",
                                                                          "forge_highest_lvl",
                                                                          "house_highest_lvl",
                                                                          "iron_storage_highest_lvl",
                                                                          "food_storage_highest_lvl",
                                                                          "mine_highest_lvl",
                                                                          "farm_highest_lvl",
                                                                          "watch_tower_highest_lvl",
                                                                          "collect_iron",
                                                                          "guides",
                                                                          "team_sort_method",
                                                                          "login_times",
                                                                          "last_ip",
                                                                          "is_bot",
                                                                          "campaign",
                                                                          "portal",
                                                                          "devices",
                                                                          "last_login_time",
                                                                          "conversion_data",
                                                                          "max_construct_tasks",
                                                                          "can_craft_items",
                                                                          "can_train_heroes",
                                                                          "max_house",
                                                                          "max_trainning_camp",
                                                                          "max_barrack",
                                                                          "max_forge",
                                                                          "max_iron_storage",
                                                                          "max_mine",
                                                                          "max_food_storage",
                                                                          "max_farm",
                                                                          "extra_max_hero_num",
                                                                          "buff_max_hero_num",
                                                                          "missions",
                                                                          "defeat_monsters",
                                                                          "full_ascension_hero",
                                                                          "collect_food",
                                                                          "summon_count",
                                                                          "register_time",
                                                                          "avatar",
                                                                          "avatars",
                                                                          "rename_times",
                                                                          "summons",
                                                                          "default_team_id",
                                                                          "free_summon_time",
                                                                          "alliance_war_energy_time",
                                                                          "titan_energy_time",
                                                                          "arena_energy_time",
                                                                          "world_energy_time",
                                                                          "teams",
                                                                          "free_summon_times",
                                                                          "gem_dict",
                                                                          "stage_provinces",
                                                                          "max_team_cost",
                                                                          "max_heroes",
                                                                          "stage_sets",
                                                                          "unlock_stage_set",
                                                                          "unlock_province",
                                                                          "unlock_season",
                                                                          "unlock_diff",
                                                                          "stronghold_lvl",
                                                                          "max_training_camp",
                                                                          "house",
                                                                          "training_camp",
                                                                          "barrack",
                                                                          "forge",
                                                                          "iron_storage",
                                                                          "mine",
                                                                          "food_storage",
                                                                          "farm",
                                                                          "max_recruits",
                                                                          "max_iron",
                                                                          "max_food",
                                                                          "max_alliance_war_energy",
                                                                          "alliance_war_energy",
                                                                          "max_titan_energy",
                                                                          "titan_energy",
                                                                          "max_arena_energy",
                                                                          "arena_energy",
                                                                          "max_world_energy",
                                                                          "world_energy",
                                                                          "max_train_tower_ticket",
                                                                          "train_tower_ticket",
                                                                          "troops",
                                                                          "heroes",
                                                                          "recruits",
                                                                          "iron",
                                                                          "food",
                                                                          "gem",
                                                                          "exp",
                                                                          "level",
                                                                          "login_token",
                                                                          "buildings",
                                                                          "items",
                                                                          "register_ip",
                                                                          "register_channel",
                                                                          "last_channel",
                                                                          "lowercase_nickname",
                                                                          "language",
                                                                          "alliance_id",
                                                                          "pass2",
                                                                          "nickname",
                                                                          "id",
                                                                          "challenge_battle_energy",
                                                                          "max_challenge_battle_energy",
                                                                          "extra_normal_team",
                                                                          "battle_speed_up"};
// The array size is written out and must change together with the list. A name too many is a
// compile error, but a name too few compiles and leaves an empty string_view at the end, which
// code looping over the array would meet as a name. Health, critical, attack, defence, dodge and
// accuracy each appear plain and with "base_"; all of these but health also have "_boost" and
// "_bonus" forms. "mana" has only its plain form.
inline constexpr std::array<std::string_view, 34> BattleUnitAttrTypesNames{"skill_defence_bonus",
                                                                           "turns",
                                                                           "green_defence_bonus",
                                                                           "blue_defence_bonus",
                                                                           "red_defence_bonus",
                                                                           "purple_defence_bonus",
                                                                           "yellow_defence_bonus",
                                                                           "silence",
                                                                           "attack_bonus",
                                                                           "critical_bonus",
                                                                           "dodge_bonus",
                                                                           "defence_bonus",
                                                                           "accuracy_bonus",
                                                                           "troop_critical",
                                                                           "share_damage",
                                                                           "reflect_ratio",
                                                                           "base_health",
                                                                           "base_critical",
                                                                           "base_attack",
                                                                           "base_defence",
                                                                           "base_dodge",
                                                                           "base_accuracy",
                                                                           "critical_boost",
                                                                           "attack_boost",
                                                                           "defence_boost",
                                                                           "dodge_boost",
                                                                           "accuracy_boost",
                                                                           "mana",
                                                                           "health",
                                                                           "critical",
                                                                           "attack",
                                                                           "defence",
                                                                           "dodge",
                                                                           "accuracy"};
// Attack, defence and health each come in three forms: plain, "_boost" and "_bonus", which makes
// nine of the 18 names. Unlike the battle unit list, this one does have "health_boost" and
// "health_bonus", and it has no "base_" form of the three. "base_id" is not such a form; it stands
// beside "id" as a separate name.
inline constexpr std::array<std::string_view, 18> HeroAttrTypesNames{
    "is_pre",       "flag",          "is_lock",      "skill_level",  "ascension_level", "level",
    "exp",          "base_id",       "id",           "attack",       "defence",         "health",
    "attack_boost", "defence_boost", "health_boost", "attack_bonus", "defence_bonus",   "health_bonus"};
// Has the "_boost" and "_bonus" forms of attack, defence and health, six of the 15 names, but not
// the plain ones: "attack" is a valid hero name and is not found among these. The views refer to
// string literals, which live as long as the program, so a name taken from any of the four arrays
// can be kept without copying the text.
inline constexpr std::array<std::string_view, 15> EquipmentAttrTypesNames{
    "is_pre",       "lock",          "enchants",    "evolve_num",   "level_up_fail_times", "level",
    "hero_id",      "base_id",       "id",          "attack_boost", "defence_boost",       "health_boost",
    "attack_bonus", "defence_bonus", "health_bonus"};
}  // namespace attr_names
