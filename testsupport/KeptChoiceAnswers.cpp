#include "testsupport/KeptChoiceAnswers.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "base/NumberParse.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/profile/UserChangeNameCommand.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/MissionCollectCommand.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/SaveAchievementCommand.h"
#include "player/PlayerEnums.h"
#include "player/records/StageRecords.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"
#include "testsupport/SignAnswers.h"
#include "testsupport/StoredGems.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace kept_choice_answers {

// What only the server keeps: the gem deals held and hinted, the game language, the world boss screen's last
// close and the battle pass's new day.
constexpr const char* kGemDealHolds = "gem_deal_holds";
constexpr const char* kGemDealHints = "gem_deal_hints";
constexpr const char* kGameLanguage = "game_language";
constexpr const char* kBossClosed = "kingdom_boss_closed_time";
constexpr const char* kPassDay = "battle_pass_new_day_time";
constexpr const char* kSignPopUps = "daily_bonus_pop_ups";

Json& ObjectMember(Json& record, const char* key) {
    Json& member = record[key];
    if (!member.is_object()) member = Json::object();
    return member;
}

int64_t NumberAt(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The request's integer under key, sent as a number or as its decimal text; 0 for anything else.
int64_t NumberOrText(const GameServer::Request& r, const char* key) {
    const auto it = r.parameters.find(key);
    if (it == r.parameters.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    const std::optional<int32_t> parsed = it->is_string() ? base::TryParseInt32(it->get<std::string>()) : std::nullopt;
    return parsed.value_or(0);
}

// The request's value of a key when it is a boolean; none otherwise.
std::optional<bool> RequestFlag(const GameServer::Request& r, const char* key) {
    const auto it = r.parameters.find(key);
    if (it == r.parameters.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// The request's object of texts under key; none for anything else.
std::optional<Json> TextObject(const GameServer::Request& r, const char* key) {
    const auto it = r.parameters.find(key);
    if (it == r.parameters.end() || !it->is_object()) return std::nullopt;
    for (const auto& [k, v] : it->items())
        if (!v.is_string()) return std::nullopt;
    return std::optional<Json>(std::in_place, *it);
}

// The held records of a seen-mark's type, keyed by id in the stored player; null for battle logs (their answer
// marks them) and for a type the client does not send.
const char* MarkedRecords(const std::string& type) {
    if (type == "0") return "items";
    if (type == "1") return "troops";
    if (type == "2") return "heroes";
    if (type == "4") return "equipments";
    return nullptr;
}

// The stored name of a stage mode the request sends in lower case ("hard" is kept as "Hard"); empty for another.
std::string StoredStageMode(const std::string& sent) {
    for (const char* name : {"Easy", "Normal", "Hard", "Titan"}) {
        std::string lower = name;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        if (sent == lower) return name;
    }
    return {};
}

}  // namespace kept_choice_answers

void KeptChoiceAnswers::EraseServerMembers(Json& player) {
    using namespace kept_choice_answers;
    for (const char* key : {kGemDealHolds, kGemDealHints, kGameLanguage, kBossClosed, kPassDay, kSignPopUps}) player.erase(key);
}

void KeptChoiceAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace kept_choice_answers;
    // The settings sent are merged into those kept; a setting is a name and a boolean.
    server.Reply("change_setting", [access](const GameServer::Request& r) {
        const auto sent = r.parameters.find("setting");
        if (sent == r.parameters.end() || !sent->is_object() || sent->empty()) return Json{{"status", RefusedStatus}};
        for (const auto& [name, on] : sent->items())
            if (!on.is_boolean()) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& kept = ObjectMember(player, "setting");
            for (const auto& [name, on] : sent->items()) kept[name] = on;
            return Json{{"setting", kept}};
        });
    });
    server.Reply("set_broadcast_switch", [access](const GameServer::Request& r) {
        const std::optional<bool> close = RequestFlag(r, "close");
        if (!close) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player["broadcast_is_close"] = *close;
            return Json{{"broadcast_is_close", *close}};
        });
    });
    server.Reply("change_game_language", [access](const GameServer::Request& r) {
        const auto language = r.parameters.find("new_game_language");
        if (language == r.parameters.end() || !language->is_number_integer()) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player[kGameLanguage] = *language;
            return Json{{"new_game_language", *language}};
        });
    });
    // The highest combo only ever grows.
    server.Reply("record_highest_combo", [access](const GameServer::Request& r) {
        const auto highest = r.parameters.find("highest_num");
        if (highest == r.parameters.end() || !highest->is_number_integer() || highest->get<int64_t>() < 0)
            return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const int64_t kept = std::max(NumberAt(player, "combo_highest"), highest->get<int64_t>());
            player["combo_highest"] = kept;
            return Json{{"combo_highest", kept}};
        });
    });
    // The seen-mark of held heroes, troops, items and equipment; battle logs are their own answer's.
    server.Follow("change_flag", [access](const GameServer::Request& r, Json reply) {
        if (reply.value("status", 0) != 0) return reply;
        const auto ids = r.parameters.find("ids");
        if (ids == r.parameters.end() || !ids->is_array()) return Json{{"status", RefusedStatus}};
        const std::string type = RequestText(r, "type");
        const int64_t flag = NumberOrText(r, "flag");
        Json marked = access(RequestPlayer(r), [&](Json& player, Json&) {
            Json done = Json::array();
            if (const char* records = MarkedRecords(type); records && player.contains(records))
                for (const Json& id : *ids)
                    if (id.is_string() && player[records].is_object() && player[records].contains(id.get<std::string>())) {
                        player[records][id.get<std::string>()]["flag"] = flag;
                        done.push_back(id);
                    }
            return Json{{"ids", type == "5" ? *ids : done}, {"flag", flag}, {"type", type}};
        });
        for (auto& [key, value] : marked.items()) reply[key] = value;
        return reply;
    });
    server.Reply("change_ad_view_flag", [access](const GameServer::Request& r) {
        const std::string kind = RequestText(r, "ad_type");
        const std::optional<bool> show = RequestFlag(r, "is_show");
        if (kind.empty() || !show) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& views = ObjectMember(player, "ad_views");
            if (!views.contains(kind) || !views[kind].is_object()) return Json{{"status", RefusedStatus}};
            views[kind]["show_flag"] = *show;
            return Json{{"ad_type", kind}, {"show_flag", *show}};
        });
    });
    // The chat channels "0" to "2" (Global, Kingdom, Alliance).
    server.Reply("change_channel", [access](const GameServer::Request& r) {
        const std::string channel = RequestText(r, "channel_type");
        if (channel != "0" && channel != "1" && channel != "2") return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player["chat_channel_type"] = std::stoi(channel);
            return Json{{"channel_type", channel}};
        });
    });
    server.Reply("read_alliance_statement", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [](Json& player, Json&) {
            player["read_alliance_statement"] = true;
            return Json{{"read_alliance_statement", true}};
        });
    });
    // The deals held for later and the sets whose hint was seen, a deal per set.
    for (const char* name : {"set_gem_deal_hold", "set_gem_deal_set_hint"}) {
        const char* kept = std::string_view(name) == "set_gem_deal_hold" ? kGemDealHolds : kGemDealHints;
        server.Reply(name, [access, kept](const GameServer::Request& r) {
            const std::optional<Json> ids = TextObject(r, "gem_deal_ids");
            if (!ids) return Json{{"status", RefusedStatus}};
            return access(RequestPlayer(r), [&](Json& player, Json&) {
                Json& held = ObjectMember(player, kept);
                for (const auto& [set, deal] : ids->items()) held[set] = deal;
                return Json{{"gem_deal_ids", *ids}};
            });
        });
    }
    // A choice package of the design opens once, at the request's time, for the design's duration.
    server.Reply("check_show_choice_package", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "package_id");
        const GdsChoicePackage* design = OptionalRecord(GdsManager::IdChoicePackageDictionary, id);
        if (!design) return Json{{"status", RefusedStatus}};
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& held = ObjectMember(player, "choice_packages");
            if (!held.contains(id))
                held[id] = Json{{"id", id}, {"start_time", time}, {"end_time", time + design->Duration}};
            ObjectMember(player, "choice_packages_trigger")[id] = design->StartTime;
            return Json{{"package_id", id}, {"start_time", held[id]["start_time"]}};
        });
    });
    // A held package's pop-up is counted at the request's time.
    server.Reply("check_choice_package_popup", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "package_id");
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& held = ObjectMember(player, "choice_packages");
            if (!held.contains(id) || !held[id].is_object()) return Json{{"status", RefusedStatus}};
            held[id]["popup_time"] = time;
            held[id]["popup_times"] = NumberAt(held[id], "popup_times") + 1;
            return Json{{"package_id", id}, {"popup_times", held[id]["popup_times"]}};
        });
    });
    // The consent to buy a unit of a held package: nothing changes until the store's purchase.
    server.Reply("check_choice_package_status", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "package_id"), sku = RequestText(r, "sku_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const Json& held = ObjectMember(player, "choice_packages");
            if (sku.empty() || !held.contains(id)) return Json{{"status", RefusedStatus}};
            return Json{{"package_id", id}, {"sku_id", sku}};
        });
    });
    // The consent to buy a fund of the design that the player has not bought.
    server.Reply("check_fund_status", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        if (!OptionalRecord(GdsManager::IdFundDictionary, id)) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const Json& funds = ObjectMember(player, "funds");
            if (funds.contains(id)) return Json{{"status", RefusedStatus}};
            return Json{{"id", id}};
        });
    });
    // The store's offer: num units, paid in gems, the goods' resources granted; the table's goods are the reply.
    server.Reply("buy_shop_item", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "shop_item_id");
        const int64_t num = RequestNumber(r, "num");
        const GdsShopItem* item = OptionalRecord(GdsManager::IdShopItemDictionary, id);
        if (!item || num < 1) return Json{{"status", UnknownShopItemStatus}};
        const int64_t price =
            item->InputData ? CostItem::GetRequireValueByPlayerResourceEnum(item->InputData->Items, PlayerResourceEnum::Gem) * num : 0;
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            if (StoredGems(player) < price) return Json{{"status", NotEnoughGemsStatus}};
            SpendStoredGems(player, price);
            grants = ResourceEntries(item->OutputData ? item->OutputData->MYield.get() : nullptr, num);
            return Json{{"shop_item_id", id}, {"num", num}, {"yield_result", grants.dump()}};
        });
    });
    // The battle pass's daily tasks start their new day at the request's time.
    server.Reply("refresh_bp_task_new_day", [access](const GameServer::Request& r) {
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player[kPassDay] = time;
            return Json{{"refresh_time", time}};
        });
    });
    // The cumulative-recharge rewards as the player holds them (the login's "accrue_charges").
    server.Reply("show_accrue_reward", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [](Json& player, Json&) {
            return Json{{"accrue_rewards", ObjectMember(player, "accrue_charges")}};
        });
    });
    // The normal teams sent replace those of their ids, at most the client's five in all.
    server.Reply("set_team", [access](const GameServer::Request& r) {
        const auto teams = r.parameters.find("teams");
        if (teams == r.parameters.end() || !teams->is_object()) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json kept = ObjectMember(player, "teams");
            for (const auto& [id, team] : teams->items()) kept[id] = team;
            if (kept.size() > MaxNormalTeams) return Json{{"status", TooManyTeamsStatus}};
            player["teams"] = kept;
            return Json{{"teams", std::move(kept)}};
        });
    });
    server.Reply("set_default_team_id", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "team_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            if (!ObjectMember(player, "teams").contains(id)) return Json{{"status", NoSuchTeamStatus}};
            player["default_team_id"] = id;
            return Json{{"team_id", id}};
        });
    });
    // A forced pop-up seen is forgotten; one the player does not hold changes nothing.
    server.Reply("delete_force_pop", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const bool held = ObjectMember(player, "force_pops").erase(id) > 0;
            return Json{{"id", id}, {"deleted", held}};
        });
    });
    // A history letter unlocks once, at the request's time; only an unlocked letter is replied to.
    server.Reply("unlock_history_letter", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "letter_id");
        if (id.empty()) return Json{{"status", RefusedStatus}};
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& letters = ObjectMember(player, "history_letters");
            if (!letters.contains(id)) letters[id] = Json{{"id", id}, {"time", time}, {"is_reply", false}};
            return Json{{"letter", letters[id]}};
        });
    });
    server.Reply("reply_history_letter", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "letter_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& letters = ObjectMember(player, "history_letters");
            if (!letters.contains(id) || !letters[id].is_object()) return Json{{"status", LetterNotHeldStatus}};
            letters[id]["is_reply"] = true;
            return Json{{"letter", letters[id]}};
        });
    });
    // Only a held toad package's hint is switched off.
    server.Reply("change_hint", [access](const GameServer::Request& r) {
        const std::optional<bool> hint = RequestFlag(r, "hint");
        const bool toad = RequestText(r, "type") == "0";
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json* package = player.contains("toad_package") && player["toad_package"].is_object()
                                ? &player["toad_package"]
                                : nullptr;
            if (!toad || !hint || *hint || !package || !package->value("is_hint", false))
                return Json{{"status", HintNotAllowedStatus}};
            (*package)["is_hint"] = false;
            return Json{{"is_hint", false}};
        });
    });
    // A new nickname of 3 to 24 units: the first rename is free, a later one costs the settings' rename price.
    server.Reply("change_nickname", [access](const GameServer::Request& r) {
        const std::string name = RequestText(r, "nickname");
        const int32_t units = UserChangeNameCommand::NameUnits(name);
        if (units < UserChangeNameCommand::NameMinLimit || units > UserChangeNameCommand::NameMaxLimit)
            return Json{{"status", UserChangeNameCommand::NameLengthCode}};
        const std::shared_ptr<const Cost> cost = ChangeNameCostSetting();
        const int64_t price =
            cost ? CostItem::GetRequireValueByPlayerResourceEnum(cost->Items, PlayerResourceEnum::Gem) : 0;
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const int64_t renamed = NumberAt(player, "rename_times");
            if (renamed > 0) {
                if (StoredGems(player) < price) return Json{{"status", NotEnoughGemsStatus}};
                SpendStoredGems(player, price);
            }
            player["nickname"] = name;
            player["rename_times"] = renamed + 1;
            return Json{{"nickname", name}, {"rename_times", renamed + 1}};
        });
    });
    // The terms of service accepted; accepting again keeps them accepted.
    server.Reply("set_tos", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [](Json& player, Json&) {
            player["tos"] = true;
            return Json{{"tos", true}};
        });
    });
    // The chat strip shown or hidden.
    server.Reply("change_chat_status", [access](const GameServer::Request& r) {
        const std::optional<bool> show = RequestFlag(r, "show");
        if (!show) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player["show_chat"] = *show;
            return Json{{"show", *show}};
        });
    });
    // A sign-in pops up by itself once: the first ask of its id answers 1 and keeps the time, later ones 0.
    server.Reply("daily_bonus_pop_up", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "daily_bonus_id");
        if (id.empty()) return Json{{"status", RefusedStatus}};
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& popped = ObjectMember(player, kSignPopUps);
            const bool first = !popped.contains(id);
            if (first) popped[id] = time;
            return Json{{"daily_bonus_id", id}, {"should_pop_up", first ? 1 : 0}};
        });
    });
    // A held pass's reminder answered once a period: the renew reminder keeps its time, the expired one its mark.
    server.Reply("check_pass_hint", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "pass_id");
        const std::optional<bool> renew = RequestFlag(r, "is_renew");
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const auto passes = player.find("passes");
            if (!renew || passes == player.end() || !passes->is_object() || !passes->contains(id) ||
                !(*passes)[id].is_object())
                return Json{{"status", PassHintNotDueStatus}};
            Json& pass = (*passes)[id];
            const bool answered = *renew ? NumberAt(pass, "renew_pop_time") >= NumberAt(pass, "begin_time") &&
                                               NumberAt(pass, "renew_pop_time") > 0
                                         : pass.value("expired_hint", false);
            if (answered) return Json{{"status", PassHintNotDueStatus}};
            if (*renew)
                pass["renew_pop_time"] = time;
            else
                pass["expired_hint"] = true;
            return Json{{"pass_id", id}, {"is_renew", *renew}};
        });
    });
    // A season's difficulty: Easy always, a harder mode once unlocked in the season and not already chosen.
    server.Reply("save_season_difficulty", [access](const GameServer::Request& r) {
        const std::string season = RequestText(r, "season_id");
        const std::string mode = StoredStageMode(RequestText(r, "stage_mode"));
        if (season.empty() || mode.empty()) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            if (mode != "Easy") {
                const Json unlocks = player.value("extra_difficulty", Json::object());
                const auto inSeason = unlocks.is_object() ? unlocks.find(season) : unlocks.end();
                const bool unlocked = inSeason != unlocks.end() && inSeason->is_object() &&
                                      inSeason->value(mode, Json()) == Json(true);
                if (!unlocked) return Json{{"status", SaveSeasonDifficultyCommand::DifficultyLocked}};
                const Json chosen = player.value("selected_season_difficulty", Json::object());
                if (chosen.is_object() && chosen.value(season, Json()) == Json(mode))
                    return Json{{"status", SaveSeasonDifficultyCommand::DifficultyAlreadyChosen}};
            }
            Json& chosen = ObjectMember(player, "selected_season_difficulty");
            chosen[season] = mode;
            return Json{{"season_id", season}, {"stage_mode", mode}};
        });
    });
    // The one-time reward of a season's extra difficulty: the season's design lists the mode, which is marked
    // unlocked once and pays its unlock reward's resources.
    server.Reply("get_stage_mode_unlock_yield", [access](const GameServer::Request& r) {
        const std::string season = RequestText(r, "season_id"), sent = RequestText(r, "stage_mode");
        const std::string mode = StoredStageMode(sent);
        const GdsSeason* design = OptionalRecord(GdsManager::IdSeasonDictionary, season);
        const ExtraDifficulty* extra = nullptr;
        if (design && design->ExtraDifficulty)
            for (const auto& listed : *design->ExtraDifficulty)
                if (listed && Stage::ModeKey(listed->Difficulty) == sent) extra = listed.get();
        if (!extra) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& unlocks = ObjectMember(ObjectMember(player, "extra_difficulty"), season.c_str());
            if (unlocks.value(mode, Json()) == Json(true)) return Json{{"status", RefusedStatus}};
            unlocks[mode] = true;
            grants = ResourceEntries(extra->UnlockYield.get());
            return Paid(grants);
        });
    });
    // A province's star chest in one mode: the chest of the design with that star count, once the stars the
    // player holds over the province's stages in the mode reach it, marked claimed (its bit in the province's
    // mask of the mode) and paid once.
    server.Reply("collect_province_star_reward", [access](const GameServer::Request& r) {
        const std::string provinceId = RequestText(r, "province_id"), sent = RequestText(r, "stage_mode");
        const std::string mode = StoredStageMode(sent);
        const int64_t stars = RequestNumber(r, "star");
        const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
        if (!province || !province->StarReward || mode.empty()) return Json{{"status", RefusedStatus}};
        const auto chests = std::find_if(province->StarReward->begin(), province->StarReward->end(),
                                         [&](const auto& entry) { return Stage::ModeKey(entry.first) == sent; });
        if (chests == province->StarReward->end()) return Json{{"status", RefusedStatus}};
        std::optional<size_t> index;
        for (size_t i = 0; i < chests->second.size() && i < 32 && !index; ++i)
            if (chests->second[i] && chests->second[i]->StarCount == stars) index = i;
        if (!index) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            int64_t gained = 0;
            const Json stages = player.value("stages", Json::object());
            for (const std::string& stage : province->Stages) {
                const auto held = stages.is_object() ? stages.find(stage) : stages.end();
                if (held == stages.end() || !held->is_object() || !held->contains("stars")) continue;
                const Json mask = (*held)["stars"].value(sent, Json(0));
                if (mask.is_number_integer()) gained += std::popcount(mask.get<uint32_t>());
            }
            Json& masks = ObjectMember(ObjectMember(ObjectMember(player, "stage_provinces"), provinceId.c_str()),
                                       "gained_stars");
            const uint32_t bit = uint32_t{1} << *index;
            const Json held = masks.value(mode, Json(0));
            const uint32_t claimed = held.is_number_integer() ? static_cast<uint32_t>(held.get<int64_t>()) : 0;
            if (gained < stars || (claimed & bit) != 0) return Json{{"status", RefusedStatus}};
            masks[mode] = static_cast<int32_t>(claimed | bit);
            grants = ResourceEntries(chests->second[*index]->StarRewardYield.get());
            return Paid(grants);
        });
    });
    // A main task's reward: the task of the design whose prerequisite the player holds, claimed once; its
    // resources are paid.
    server.Reply("mission_collect", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "mission_id");
        const GdsTask* task = OptionalRecord(GdsManager::IdTaskDictionary, id);
        if (!task) return Json{{"status", MissionCollectCommand::MissingTaskCode}};
        const std::string prerequisite = task->BeginCost ? task->BeginCost->MissionId : std::string("0");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& missions = ObjectMember(player, "missions");
            if (prerequisite != "0" && !missions.contains(prerequisite))
                return Json{{"status", MissionCollectCommand::MissingPrerequisiteCode}};
            if (missions.value(id, Json()) == Json(static_cast<int32_t>(TaskState::Claimed)))
                return Json{{"status", RefusedStatus}};
            missions[id] = static_cast<int32_t>(TaskState::Claimed);
            grants = ResourceEntries(task->YieldResult.get());
            return Paid(grants);
        });
    });
    // A login reward day is collected once and kept with the player, so the login hands the collected days back
    // (registered after the sign-in answers, whose unkept reward it replaces).
    server.Reply("get_login_reward", [access](const GameServer::Request& r) {
        const auto index = r.parameters.find("index");
        if (index == r.parameters.end() || !index->is_number_integer() || index->get<int64_t>() < 0)
            return Json{{"status", RefusedStatus}};
        const std::string day = std::to_string(index->get<int64_t>());
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& collected = ObjectMember(player, "login_rewards");
            if (collected.value(day, 0) == 1) return Json{{"status", LoginRewardCommand::AlreadyCollected}};
            collected[day] = 1;
            grants = SignAnswers::LoginRewardEntries();
            return Paid(grants);
        });
    });
    // An achievement the device reports is recorded once.
    server.Reply("save_achievement", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "achievement_id");
        if (id.empty()) return Json{{"status", RefusedStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const auto held = player.find("achievements");
            if (held != player.end() && held->is_object() && held->contains(id))
                return Json{{"status", SaveAchievementCommand::AlreadyRecorded}};
            ObjectMember(player, "achievements")[id] = "1";
            return Json{{"achievement_id", id}};
        });
    });
    // Achievement packages are never made on request, as the client's own check refuses them.
    server.Reply("create_achievement_package", [](const GameServer::Request&) {
        return Json{{"status", CreateAchievementPackageCommand::Refused}};
    });
    server.Reply("kingdom_boss_client_close", [access](const GameServer::Request& r) {
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            player[kBossClosed] = time;
            return Json{{"close_time", time}};
        });
    });
}

}  // namespace testsupport
