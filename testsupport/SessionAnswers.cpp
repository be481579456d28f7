#include "testsupport/SessionAnswers.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/BattleFinalState.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/LogText.h"
#include "features/teamshare/ShareTeamInfoCommand.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/settings/BuffEffect.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerLevels.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/BattleLog.h"
#include "platform/engine/MainThreadWake.h"
#include "player/records/StageRecords.h"
#include "testsupport/AdsAnswers.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/AllianceKeptAnswers.h"
#include "testsupport/AllianceWarAnswers.h"
#include "testsupport/ArmsRaceAnswers.h"
#include "testsupport/BagAnswers.h"
#include "testsupport/BattleSideAnswers.h"
#include "testsupport/BuildingAnswers.h"
#include "testsupport/ChallengeBattleAnswers.h"
#include "testsupport/ChallengeEventAnswers.h"
#include "testsupport/ChatAnswers.h"
#include "testsupport/ChoicePackageAnswers.h"
#include "testsupport/CyclePackageAnswers.h"
#include "testsupport/EquipmentAnswers.h"
#include "testsupport/EventTowerAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/GiftCodeAnswers.h"
#include "testsupport/GuideTaskAnswers.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/HistoryAnswers.h"
#include "testsupport/HopscotchAnswers.h"
#include "testsupport/InviteAnswers.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/LuckyBagAnswers.h"
#include "testsupport/TitanAnswers.h"
#include "testsupport/MailAnswers.h"
#include "testsupport/NewcomerAnswers.h"
#include "testsupport/OneTimePackageAnswers.h"
#include "testsupport/OnlineTreasureAnswers.h"
#include "testsupport/PassAnswers.h"
#include "testsupport/QuestAnswers.h"
#include "testsupport/QuestionTowerAnswers.h"
#include "testsupport/RaidAnswers.h"
#include "testsupport/BattleLogAnswers.h"
#include "testsupport/JuniorArenaAnswers.h"
#include "testsupport/KeptChoiceAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RankingAnswers.h"
#include "testsupport/ResourcePurchaseAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/ScheduledTaskAnswers.h"
#include "testsupport/SpHeroAnswers.h"
#include "testsupport/SpQuestAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/SummonAnswers.h"
#include "testsupport/ToadAnswers.h"
#include "testsupport/TournamentAnswers.h"
#include "testsupport/TrainTowerAnswers.h"
#include "testsupport/WantedAnswers.h"
#include "testsupport/WorldBossAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The sample's heroes with the troop of their element, in team order; the first kTeamHeroes form the starting
// team, the rest wait in the roster (a five-hero team, as the arenas' defence teams need, takes them all).
constexpr const char* kHeroes[][2] = {{"hero_ember", "troop_blade"},
                                      {"hero_tide", "troop_wave"},
                                      {"hero_thorn", "troop_briar"},
                                      {"hero_dawn", "troop_spark"},
                                      {"hero_gale", "troop_mist"}};
constexpr size_t kTeamHeroes = 4;
// The elements and the instance ids of the colour troops (content/sample/Troop.json "1" to "5").
constexpr int kElements = 5;
constexpr const char* kColourTroopPrefix = "tc";

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A whole number member of an object that may not be there yet (a first win has no stage record), or 0.
int64_t CountAt(const Json& object, const std::string& key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The stage mode's record key of the request ("easy", ...) and its index in the stage's modes.
int32_t ModeIndex(const GdsStage& stage, const std::string& modeKey) {
    for (size_t i = 0; i < stage.ModesData.size(); ++i) {
        const GdsStageModesData* mode = GdsManager::IdStageModesDataDictionary
                                            ? GdsManager::IdStageModesDataDictionary->Item(stage.ModesData[i])
                                            : nullptr;
        if (mode && Stage::ModeKey(mode->ModeName) == modeKey) return static_cast<int32_t>(i);
    }
    return 0;
}

std::string ModeKeyAt(const GdsStage& stage, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= stage.ModesData.size()) return {};
    const GdsStageModesData* mode = GdsManager::IdStageModesDataDictionary
                                        ? GdsManager::IdStageModesDataDictionary->Item(stage.ModesData[index])
                                        : nullptr;
    return mode ? std::string(Stage::ModeKey(mode->ModeName)) : std::string();
}

// Whether the player may fight the stage: the first stage of a province its kingdom opens is open, any other
// stage once the one before it has stars.
bool StageOpen(const Json& player, const std::string& stageId) {
    const GdsSeason* season = nullptr;
    if (GdsManager::IdSeasonDictionary)
        for (auto [id, record] : *GdsManager::IdSeasonDictionary)
            if (record) {
                season = record;
                break;
            }
    if (!season) return false;
    for (const std::string& provinceId : season->Provinces) {
        const GdsProvince* province =
            GdsManager::IdProvinceDictionary ? GdsManager::IdProvinceDictionary->Item(provinceId) : nullptr;
        if (!province) continue;
        for (size_t i = 0; i < province->Stages.size(); ++i) {
            if (province->Stages[i] != stageId) continue;
            if (i == 0) return true;
            const auto stages = player.find("stages");
            if (stages == player.end() || !stages->is_object()) return false;
            const auto before = stages->find(province->Stages[i - 1]);
            return before != stages->end() && before->contains("stars") && !(*before)["stars"].empty();
        }
    }
    return false;
}

// Adds experience and rises through the levels it pays for, by the client's own level rule.
void GainExperience(Json& player, int64_t gain) {
    int32_t level = player.value("level", 1);
    int64_t experience = player.value("exp", int64_t{0}) + gain;
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    if (setting && setting->Player)
        std::tie(level, experience) = LevelAfterExperience(*setting->Player, level, experience);
    player["level"] = level;
    player["exp"] = experience;
}

// The food storage's cap at a player level, from the design's per-level player attributes; 0 without one.
int64_t FoodCap(int32_t level) {
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Player) return 0;
    const auto it = setting->Player->AttrPerLevel.find(BuffEffectEnum::MaxFood);
    if (it == setting->Player->AttrPerLevel.end() || !it->second || it->second->ValueArray.empty()) return 0;
    return it->second->GetValue(level);
}

// Adds reward entries (["u", [attribute, amount]]) to a stored player in their order, as the client's mirror
// adds them: gems to the free channel, food up to the storage's cap at the level it is won at (with the food
// storages' room), iron, experience with the levels it pays for, world energy.
void Grant(Json& player, const Json& entries) {
    if (!entries.is_array()) return;
    for (const Json& entry : entries) {
        if (!entry.is_array() || entry.size() != 2 || !entry[1].is_array() || entry[1].size() < 2 ||
            !entry[1][0].is_string() || !entry[1][1].is_number_integer())
            continue;
        const std::string attribute = entry[1][0];
        const int64_t value = entry[1][1];
        if (attribute == "p-gem") {
            player["channel_gem"]["free"] = CountAt(player["channel_gem"], "free") + value;
        } else if (attribute == "p-food") {
            int64_t food = CountAt(player, "food") + value;
            if (const int64_t cap = FoodCap(static_cast<int32_t>(CountAt(player, "level"))); cap > 0)
                food = std::min(food, cap + BuildingAnswers::BuildingBuff(player, "max_food"));
            player["food"] = food;
        } else if (attribute == "p-iron") {
            player["iron"] = CountAt(player, "iron") + value;
        } else if (attribute == "p-exp") {
            GainExperience(player, value);
        } else if (attribute == "p-world_energy") {
            // Above the maximum too, as the client's mirror adds it.
            player["world_energy"] = CountAt(player, "world_energy") + value;
        }
    }
}

// Runs a change on a stored player under the store's lock: the rewards it grants reach the player, who is kept
// unless the answer is a refusal; a player the store does not hold is refused with `refused`.
Json ChangeStored(PlayerStore& store, const std::string& id, int32_t refused,
                  const std::function<Json(Json& player, Json& grants)>& change) {
    std::lock_guard lock(store.Mutex());
    std::optional<Json> player = store.Load(id);
    if (!player) return Json{{"status", refused}};
    Json grants = Json::array();
    Json answer = change(*player, grants);
    Grant(*player, grants);
    if (answer.value("status", 0) == 0) store.Save(id, *player);
    return answer;
}

// ---- What the stored player keeps of the alliance, the co-op map and the world boss.

// The login's reply for a stored player, with the world boss's announcement when its window has not had one for
// the player (the mark kept with the player).
// The stored player's mark of the ended war's settlement handed out, which the login leaves out.
constexpr const char* kWarSettledKey = "alliance_war_settled";

// The login's reply for a stored player, with the world boss's announcement when its window has not had one for
// the player (the mark kept with the player).
Json AnnouncedLogin(PlayerStore& store, const std::string& id, Json& player, int64_t serverTime,
                    const std::function<Json(Json)>& loginReply) {
    const bool announce = WorldBossAnswers::Announce(player, serverTime);
    if (announce) store.Save(id, player);
    Json reply = loginReply(player);
    if (reply.contains("player") && reply["player"].is_object()) reply["player"].erase(kWarSettledKey);
    if (announce) WorldBossAnswers::AddAnnouncement(reply, serverTime);
    return reply;
}

// After an accepted reply, a change of the requesting player as stored; a refused reply changes nothing.
GameServer::FollowFunction KeepStored(std::shared_ptr<PlayerStore> store,
                                      std::function<void(const GameServer::Request&, const Json& reply, Json& player)> keep) {
    return [store, keep](const GameServer::Request& r, Json reply) {
        if (reply.value("status", 0) != 0) return reply;
        ChangeStored(*store, TextAt(r.parameters, "player_id"), 0, [&](Json& player, Json&) {
            keep(r, reply, player);
            return Json::object();
        });
        return reply;
    };
}

// The alliance a join or a creation made the player's, with the co-op records it handed out; a leave forgets both.
// The war's two once-only marks and the co-op map's start pop-up and cut-scene marks are kept, so their pop-ups
// show once.
void ServeKeptAlliance(GameServer& server, const std::shared_ptr<PlayerStore>& store) {
    for (const char* name : {"join_alliance", "create_alliance"})
        server.Follow(name, KeepStored(store, [](const GameServer::Request&, const Json& reply, Json& player) {
                          const auto alliance = reply.find("alliance");
                          if (alliance == reply.end() || !alliance->is_object()) return;
                          player["alliance_id"] = TextAt(*alliance, "id");
                          if (const auto coop = reply.find("gve_player_datas"); coop != reply.end() && coop->is_object())
                              player["gve_player_datas"] = *coop;
                      }));
    server.Follow("leave_alliance", KeepStored(store, [](const GameServer::Request&, const Json&, Json& player) {
                      player.erase("alliance_id");
                      player.erase("gve_player_datas");
                  }));
    server.Follow("save_alliance_war_popup_time",
                  KeepStored(store, [](const GameServer::Request& r, const Json&, Json& player) {
                      player["alliance_war_exposure_time"] = RequestNumber(r, "time");
                  }));
    server.Follow("save_alliance_war_unlock_popup",
                  KeepStored(store, [](const GameServer::Request&, const Json&, Json& player) {
                      player["alliance_war_unlock_pop"] = true;
                  }));
    // The sample map is the only one of active type "0"; a mark for a map the player holds no record of is dropped.
    const auto coopMark = [store](std::function<const char*(const GameServer::Request&)> key) {
        return KeepStored(store, [key](const GameServer::Request& r, const Json&, Json& player) {
            Json& records = player["gve_player_datas"];
            if (records.is_object() && records.contains(GveMapAnswers::SampleMapId))
                records[GveMapAnswers::SampleMapId][key(r)] = true;
            else if (records.is_null())
                player.erase("gve_player_datas");
        });
    };
    server.Follow("save_gve_force_pop_state", coopMark([](const GameServer::Request&) { return "force_pop_state"; }));
    server.Follow("save_gve_cutscene_state",
                  coopMark([](const GameServer::Request& r) { return GveMapAnswers::CutsceneMark(r.parameters); }));
}

// ----

// The profile "show_player" gives of a player the chat does not know: a stored player's own, or a sample
// player a ranking or the war map lists; none for anyone else (and for an id that could not name a stored player).
std::optional<Json> KnownProfile(const PlayerStore& store, const std::string& id) {
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
    if (!plain) return std::nullopt;
    std::optional<Json> player;
    {
        std::lock_guard lock(store.Mutex());
        player = store.Load(id);
    }
    if (!player) player = RankingAnswers::RankedPlayer(id);
    if (!player) player = WorldBossAnswers::RankedPlayer(id);
    if (!player) player = TitanAnswers::FormerMember(id);
    if (!player) player = AllianceWarAnswers::RivalPlayer(id);
    if (!player) return std::nullopt;
    const std::string nickname = player->value("nickname", player->value("name", std::string()));
    return Json{{"player_info",
                 {{"id", id},
                  {"nickname", nickname},
                  {"avatar", player->value("avatar", std::string())},
                  {"level", player->value("level", 1)}}}};
}

// The team a share names on a stored player, as the chat's team card carries it: the team's heroes and
// troops by position, their records, and the equipment its heroes wear; none for a team the player lacks.
std::optional<Json> SharedTeam(const Json& player, const Json& request) {
    const std::shared_ptr<ShareTeamInfoCommand> share = ShareTeamInfoCommand::FromRequest(0, nullptr, request);
    if (!share) return std::nullopt;
    const Json* team = nullptr;
    const auto member = [](const Json& record, const std::string& key) -> const Json* {
        const auto it = record.is_object() ? record.find(key) : record.end();
        return it != record.end() ? &*it : nullptr;
    };
    if (share->ArenaTeamType != GdsEnumArenaType::None) {
        if (const Json* arena = member(player, "arena_teams"))
            team = member(*arena, std::to_string(static_cast<int32_t>(share->ArenaTeamType)));
    } else if (share->SpecialTeamType != GdsEnumSpecialTeamType::None) {
        if (const Json* special = member(player, "special_teams"))
            if (const Json* kind = member(*special, std::to_string(static_cast<int32_t>(share->SpecialTeamType))))
                team = member(*kind, share->TeamId);
    } else if (const Json* teams = member(player, "teams")) {
        team = member(*teams, share->TeamId);
    }
    if (!team || !team->is_object()) return std::nullopt;
    Json card = {
        {"heroes", Json::object()},
        {"troops", Json::object()},
        {"equipments", Json::object()},
        {"teams",
         {{"heroes", team->value("heroes", Json::object())}, {"troops", team->value("troops", Json::object())}}}};
    for (const char* kind : {"heroes", "troops"}) {
        const Json* held = member(player, kind);
        for (const auto& [position, id] : card["teams"][kind].items())
            if (const Json* record = held && id.is_string() ? member(*held, id.get<std::string>()) : nullptr)
                card[kind][id.get<std::string>()] = *record;
    }
    if (const Json* equipments = member(player, "equipments"))
        for (const auto& [id, piece] : equipments->items())
            if (piece.is_object() && card["heroes"].contains(piece.value("hero_id", std::string())))
                card["equipments"][id] = piece;
    return card;
}

}  // namespace

PlayerStore::PlayerStore(fs::path folder, NewPlayers newPlayers) : folder_(std::move(folder)), newPlayers_(newPlayers) {
    std::error_code ec;
    if (!folder_.empty()) fs::create_directories(folder_, ec);
}

fs::path PlayerStore::PathOf(const std::string& id) const { return folder_ / ("player-" + id + ".json"); }

std::optional<Json> PlayerStore::Load(const std::string& id) const {
    if (folder_.empty()) {
        const auto it = memory_.find(id);
        return it == memory_.end() ? std::nullopt : std::optional<Json>(it->second);
    }
    std::ifstream in(PathOf(id));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const std::exception& error) {
        std::cerr << "player store: " << PathOf(id).string() << " does not read: " << error.what() << "\n";
        return std::nullopt;
    }
}

void PlayerStore::Save(const std::string& id, const Json& player) {
    if (folder_.empty()) {
        memory_[id] = player;
        return;
    }
    const fs::path target = PathOf(id);
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << player.dump(1);
        out.flush();
        if (!out) throw std::runtime_error("player store: cannot write " + temporary.string());
    }
    fs::rename(temporary, target);
}

// A new player as the store makes them: a newcomer, or seasoned (the forced tutorials done, the first prompts
// seen).
static Json MadePlayer(const PlayerStore& store, const std::string& id, int64_t serverTime) {
    Json player = SessionAnswers::NewPlayer(id, serverTime);
    if (store.MadePlayers() == PlayerStore::NewPlayers::Seasoned) {
        NewcomerAnswers::AddSeasoned(player);
    } else {
        // A newcomer (the development server's player) has joined the modes whose editors ask for a whole team:
        // the ranked arena's defence and attack and the challenge battle's team are set, with the energy to fight.
        RankArenaAnswers::AddRankedTeams(player);
        ChallengeBattleAnswers::AddFighter(player);
        // A tournament defence of two fire heroes was begun once too.
        TournamentAnswers::AddDefenceTeam(player);
        // Registered now: the seven login reward days open one a day from here, the first at once.
        player["register_time"] = serverTime;
    }
    EventTowerAnswers::AddTeams(player);
    store.ChangeNewPlayer(player);
    return player;
}

std::string PlayerStore::Register(const std::string& loadingId) {
    if (!loadingId.empty()) {
        const auto it = byLoadingId_.find(loadingId);
        if (it != byLoadingId_.end()) return it->second;
    }
    int64_t next = StartupAnswers::FirstPlayerId;
    while (Load(std::to_string(next))) ++next;
    const std::string id = std::to_string(next);
    if (!loadingId.empty()) byLoadingId_.emplace(loadingId, id);
    return id;
}

Json SessionAnswers::NewPlayer(const std::string& id, int64_t serverTime) {
    Json player = LoginPlayerJson(id, serverTime);
    Json heroes = Json::object(), troops = Json::object(), teamHeroes = Json::object(), teamTroops = Json::object();
    for (size_t i = 0; i < std::size(kHeroes); ++i) {
        const std::string hero = "h" + std::to_string(i + 1), troop = "t" + std::to_string(i + 1);
        heroes[hero] = Json{{"id", hero},       {"base_id", kHeroes[i][0]}, {"level", 10},    {"exp", 0},
                            {"skill_level", 1}, {"ascension_level", 1},     {"grow_star", 0}, {"flag", 1},
                            {"is_lock", false}, {"is_pre", false}};
        troops[troop] = Json{{"id", troop}, {"base_id", kHeroes[i][1]}, {"level", 2},     {"exp", 0},
                             {"flag", 1},   {"is_lock", false},         {"is_pre", false}};
        if (i >= kTeamHeroes) continue;
        teamHeroes[std::to_string(i)] = hero;
        teamTroops[std::to_string(i)] = troop;
    }
    // The colour troops, one an element, out of the bag: the troop a team takes for a hero whose element has no
    // troop left to place (its design id is the element's number).
    for (int element = 1; element <= kElements; ++element) {
        const std::string troop = std::string(kColourTroopPrefix) + std::to_string(element);
        troops[troop] = Json{{"id", troop},    {"base_id", std::to_string(element)},
                             {"level", 1},     {"exp", 0},
                             {"flag", 1},      {"is_lock", false},
                             {"is_pre", false}};
    }
    player["heroes"] = std::move(heroes);
    player["troops"] = std::move(troops);
    player["teams"] = Json{{"0",
                            {{"id", "0"},
                             {"name", "Team 1"},
                             {"heroes", std::move(teamHeroes)},
                             {"troops", std::move(teamTroops)},
                             {"items", Json::object()},
                             {"item_num", Json::object()},
                             {"formation", ""}}}};
    // Team "0" is the default one, which a saved normal team must not leave empty.
    player["default_team_id"] = "0";
    // The arenas' teams start empty: a defence team of each arena kind, the ranked, challenge battle and
    // tournament attack teams.
    const auto emptyTeam = [](const std::string& id) {
        return Json{{"id", id},
                    {"name", ""},
                    {"heroes", Json::object()},
                    {"troops", Json::object()},
                    {"items", Json::object()},
                    {"item_num", Json::object()},
                    {"formation", ""}};
    };
    Json arenaTeams = Json::object();
    for (const char* kind : {"0", "1", "2", "3"}) arenaTeams[kind] = emptyTeam(kind);
    player["arena_teams"] = std::move(arenaTeams);
    for (const char* kind : {"1", "3", "6"}) player["special_teams"][kind]["0"] = emptyTeam("0");
    // The event towers' teams (special kind 7), one a designed tower, under the tower's id.
    if (GdsManager::IdEventTowerDictionary)
        for (const auto& [towerId, tower] : *GdsManager::IdEventTowerDictionary)
            player["special_teams"]["7"][towerId] = emptyTeam(towerId);
    player["world_energy"] = 100;
    JuniorArenaAnswers::AddEnergy(player);
    RankArenaAnswers::AddFightDay(player, serverTime);
    player["extra_max_hero_num"] = 50;
    player["food"] = 50;
    player["stages"] = Json::object();
    // The first season is played in Easy until the player chooses another difficulty.
    player["selected_season_difficulty"] = Json{{"1", "Easy"}};
    player["next_seed"] = FirstSeed;
    // A new player reads the kingdom's chat channel; his Global room is the sample language's (10) general one.
    player["chat_channel_type"] = 1;
    player["chat_language_type"] = "10";
    player["mails"] = Json{{MailAnswers::WelcomeMailId, MailAnswers::WelcomeMail(serverTime)}};
    SummonAnswers::AddStarterItems(player);
    HopscotchAnswers::AddDice(player);
    PassAnswers::AddEndedPass(player, serverTime);
    ChoicePackageAnswers::AddChoiceItems(player);
    AdsAnswers::AddAdViews(player, serverTime);
    InviteAnswers::AddInvitation(player);
    GveMapAnswers::AddCoopTeam(player);
    HistoryAnswers::AddRomance(player);
    WantedAnswers::AddOrders(player, serverTime);
    QuestionTowerAnswers::AddAdTower(player);
    ToadAnswers::AddSamplePackage(player, serverTime);
    CyclePackageAnswers::AddSamplePackages(player, serverTime);
    OneTimePackageAnswers::AddSamplePackage(player, serverTime);
    TrainTowerAnswers::AddTower(player, serverTime);
    QuestAnswers::AddQuestSets(player, serverTime);
    ChallengeEventAnswers::AddEvent(player, serverTime);
    EquipmentAnswers::AddSampleEquipment(player);
    NewcomerAnswers::AddNewcomer(player);
    BuildingAnswers::AddCity(player, serverTime);
    HeroAnswers::AddGrowth(player);
    SpHeroAnswers::AddTraining(player);
    RaidAnswers::AddEnergyItem(player);
    return player;
}

std::shared_ptr<BattleLog> SessionAnswers::ReplayedLog(const char* command, const Json& parameters, int32_t seed,
                                                       const std::function<std::string()>& enemies) {
    return ReplayedLog(command, parameters, seed, std::function<void(BattleLog&)>([&enemies](BattleLog& log) {
                           log.GenerateEnemies = enemies();
                       }));
}

std::shared_ptr<BattleLog> SessionAnswers::ReplayedLog(const char* command, const Json& parameters, int32_t seed,
                                                       const std::function<void(BattleLog&)>& setUp) {
    try {
        auto log = std::make_shared<BattleLog>(parameters.at("log").get<BattleLog>());
        const std::optional<LogText::Setup> setup = LogText::ReadSetup(log->Log);
        if (!setup || setup->seed != seed) {
            std::cerr << command << ": the log is not of the fight this server opened\n";
            return nullptr;
        }
        setUp(*log);
        std::string reason;
        if (!CommandsRecorder::BattleLogCanReplay(*log, reason)) {
            std::cerr << command << ": the log does not replay: " << reason << "\n";
            return nullptr;
        }
        // The replay decides the outcome: a log that ends elsewhere than the win and stars it claims is refused.
        const BattleFinalState end = BattleFinalState::Current();
        if (end.userWin.value_or(false) != log->IsWin || (log->IsWin && end.stars != log->Star)) {
            std::cerr << command << ": the log replays to another outcome than it claims\n";
            return nullptr;
        }
        return log;
    } catch (const std::exception& error) {
        std::cerr << command << ": the log does not read: " << error.what() << "\n";
        return nullptr;
    }
}

Json SessionAnswers::AnswerStageFight(PlayerStore& store, const Json& parameters) {
    std::lock_guard lock(store.Mutex());
    const std::string id = TextAt(parameters, "player_id"), stageId = TextAt(parameters, "stage_id");
    std::optional<Json> player = store.Load(id);
    if (!player) return Json{{"status", LogRefusedStatus}};
    // The reply names the stage's record as the server keeps it (null before its first win).
    const auto keptStage = [&] {
        const auto stages = player->find("stages");
        const bool held = stages != player->end() && stages->is_object() && stages->contains(stageId);
        return Json{{"stage", held ? (*stages)[stageId] : Json()}};
    };
    // A fight end sent again after a lost reply: the fight it ends was applied already.
    const auto fight = player->find("fight");
    if (fight == player->end() || TextAt(*fight, "stage_id") != stageId) return keptStage();
    // The battle is the one this server opened: its seed, and the enemies drawn from it here rather than the
    // ones the client sends.
    const int32_t seed = fight->value("seed", 0);
    // The battle model does not replay a special quest's fight: a log of the fight this server opened ends it
    // with the outcome it claims.
    if (const std::string setId = TextAt(parameters, "sp_quest_set_id"); !setId.empty()) {
        std::optional<BattleLog> log;
        try {
            log = parameters.at("log").get<BattleLog>();
        } catch (const std::exception& error) {
            std::cerr << "stage_fight: the log does not read: " << error.what() << "\n";
            return Json{{"status", LogRefusedStatus}};
        }
        const std::optional<LogText::Setup> setup = LogText::ReadSetup(log->Log);
        if (!setup || setup->seed != seed) return Json{{"status", LogRefusedStatus}};
        const GdsStage* stage = GdsStage::GetGdsStage(stageId);
        const std::string mode = stage ? ModeKeyAt(*stage, parameters.value("modes_index", 0)) : "";
        Json reply = SpQuestAnswers::EndFight(*player, setId, stageId, mode, log->IsWin, log->Star);
        if (reply.value("status", 0) != 0) return reply;
        player->erase("fight");
        if (log->IsWin) {
            (*player)[NewcomerAnswers::StageWonMember] = true;
            Grant(*player, Json::parse(StageYield));
        }
        store.Save(id, *player);
        return reply;
    }
    const std::shared_ptr<BattleLog> log = GdsStage::GetGdsStage(stageId)
                                               ? ReplayedLog("stage_fight", parameters, seed,
                                                             [&] {
                                                                 return CommandsRecorder::GenerateSeededEnemiesInfo(
                                                                     stageId, parameters.value("modes_index", 0), seed);
                                                             })
                                               : nullptr;
    if (!log) return Json{{"status", LogRefusedStatus}};
    const Json opened = *fight;
    player->erase("fight");
    // Any won stage counts for the first-win feedback prompt, whichever record keeps the stage.
    if (log->IsWin) (*player)[NewcomerAnswers::StageWonMember] = true;
    // A challenge stage is scored and recorded with its event, won or lost.
    if (ChallengeEventAnswers::IsChallengeFight(opened)) {
        const Json stageYield = Json::parse(StageYield);
        Json reply = ChallengeEventAnswers::EndFight(*player, opened, log->IsWin, parameters.value("time", int64_t{0}),
                                                     stageYield);
        if (reply.value("status", 0) != 0) return reply;
        if (log->IsWin) {
            Grant(*player, stageYield);
            Grant(*player, reply["province_yield"]);
        }
        store.Save(id, *player);
        return reply;
    }
    // A quest or daily quest stage is recorded with its set.
    if (log->IsWin) {
        const GdsStage* stage = GdsStage::GetGdsStage(stageId);
        const std::string quested = stage ? ModeKeyAt(*stage, parameters.value("modes_index", 0)) : "";
        if (QuestAnswers::RecordWin(*player, opened, quested)) {
            Grant(*player, Json::parse(StageYield));
            store.Save(id, *player);
            return keptStage();
        }
    }
    if (log->IsWin && HistoryAnswers::IsRomanceFight(parameters)) {
        const GdsStage* stage = GdsStage::GetGdsStage(stageId);
        HistoryAnswers::RecordWin(*player, stageId, stage ? ModeKeyAt(*stage, parameters.value("modes_index", 0)) : "",
                                  log->Star);
        Grant(*player, Json::parse(StageYield));
        store.Save(id, *player);
        // The reply names the romance stage's record as kept.
        return Json{{"history_stage", (*player)["history_stages"][stageId]}};
    }
    if (log->IsWin) {
        const GdsStage* stage = GdsStage::GetGdsStage(stageId);
        const std::string mode = stage ? ModeKeyAt(*stage, parameters.value("modes_index", 0)) : "";
        Json& record = (*player)["stages"][stageId];
        record["id"] = stageId;
        const int32_t stars = static_cast<int32_t>(CountAt(record["stars"], mode)) | log->Star;
        record["stars"][mode] = stars;
        const int32_t times = static_cast<int32_t>(CountAt(record["fight_times"], mode)) + 1;
        record["fight_times"][mode] = times;
        record["defaulted"] = 3;
        // The rewards the fight's begin promised, in their order.
        Grant(*player, Json::parse(StageYield));
    }
    store.Save(id, *player);
    return keptStage();
}

void SessionAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime,
                           BattleRunner battles) {
    Serve(server, std::move(store), ServerClock::Fixed(serverTime), std::move(battles));
}

void SessionAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store, const ServerClock& clock,
                           BattleRunner battles) {
    const int64_t serverTime = clock.Start();
    if (!battles) battles = [](const std::function<Json()>& answer) { return answer(); };
    // The player the login hands out: the stored one on the players' clock, without the server's own members.
    auto loginReply = [serverTime, clock](Json player) {
        player["update_time"] = serverTime;
        player.erase("next_seed");
        TournamentAnswers::EraseServerMembers(player);
        JuniorArenaAnswers::EraseServerMembers(player);
        BattleLogAnswers::EraseServerMembers(player);
        GiftCodeAnswers::EraseServerMembers(player);
        NewcomerAnswers::EraseServerMembers(player);
        KeptChoiceAnswers::EraseServerMembers(player);
        player.erase(AllianceKeptAnswers::KeptKey);
        GuideTaskAnswers::AddGuideLine(player);
        ChallengeBattleAnswers::AddLoginSeason(player, serverTime);
        AdsAnswers::AddAdViews(player, serverTime);
        QuestionTowerAnswers::AddAdTower(player);
        TrainTowerAnswers::AddTower(player, serverTime);
        ChallengeEventAnswers::AddEvent(player, serverTime);
        EquipmentAnswers::AddSampleEquipment(player);
        Json reply = LoginReplyMembers(player, clock.Now(), StartupAnswers::LoginToken);
        HistoryAnswers::AddLoginMembers(reply);
        RankArenaAnswers::OpenRankedArena(reply);
        ChallengeBattleAnswers::OpenChallengeBattle(reply);
        SummonAnswers::OpenMonthHeroTips(reply);
        BattleLogAnswers::AddLoginMembers(reply);
        JuniorArenaAnswers::OpenBattleLogs(reply);
        TournamentAnswers::OpenBattleLogs(reply);
        AllianceWarAnswers::OpenBattleLogs(reply);
        QuestionTowerAnswers::OpenQuiz(reply);
        WorldBossAnswers::AddLoginMembers(reply, serverTime);
        TrainTowerAnswers::AddLoginMembers(reply);
        return reply;
    };
    server.Reply("register", [store, serverTime, loginReply](const GameServer::Request& r) {
        std::lock_guard lock(store->Mutex());
        const std::string id = store->Register(TextAt(r.parameters, "loading_id"));
        std::optional<Json> player = store->Load(id);
        if (!player) store->Save(id, *(player = MadePlayer(*store, id, serverTime)));
        return AnnouncedLogin(*store, id, *player, serverTime, loginReply);
    });
    // The chat again, now with the stored players' teams for the shared team cards (it replaces the start-up's
    // chat, which kept no team), its Global channel starting with the sample player's messages.
    ChatAnswers::Serve(
        server, serverTime,
        [store](const std::string& id, const Json& request) -> std::optional<Json> {
            std::lock_guard lock(store->Mutex());
            const std::optional<Json> player = store->Load(id);
            return player ? SharedTeam(*player, request) : std::nullopt;
        },
        [store](const std::string& id, const std::string& logId) -> std::optional<Json> {
            std::lock_guard lock(store->Mutex());
            const std::optional<Json> player = store->Load(id);
            return player ? BattleLogAnswers::KeptLog(*player, logId) : std::nullopt;
        });
    // The block list lives with the stored player too ("block_players", id -> nickname), so the next login
    // carries it; the reply carries the list as kept.
    server.Follow("change_block_player", [store](const GameServer::Request& r, Json reply) {
        if (reply.value("status", 0) != 0) return reply;
        return ChangeStored(*store, TextAt(r.parameters, "player_id"), ChatAnswers::RefusedStatus,
                            [&](Json& player, Json&) {
                                Json& list = player["block_players"];
                                if (!list.is_object()) list = Json::object();
                                const std::string target = TextAt(r.parameters, "blocked_player_id");
                                if (reply.value("block", false))
                                    list[target] = TextAt(r.parameters, "blocked_player_nickname");
                                else
                                    list.erase(target);
                                reply["block_players"] = list;
                                return reply;
                            });
    });
    // The chat's answer refuses a player it never heard of; the stored players and the ranked ones are known.
    server.Follow("show_player", [store](const GameServer::Request& r, Json reply) {
        if (reply.value("status", 0) == 0) return reply;
        std::optional<Json> profile = KnownProfile(*store, RequestText(r, "show_player_id"));
        return profile ? *profile : reply;
    });
    server.Reply("login", [store, serverTime, loginReply](const GameServer::Request& r) {
        std::lock_guard lock(store->Mutex());
        std::string id = TextAt(r.parameters, "player_id");
        if (id.empty()) id = store->Register({});
        std::optional<Json> player = store->Load(id);
        if (!player) store->Save(id, *(player = MadePlayer(*store, id, serverTime)));
        return AnnouncedLogin(*store, id, *player, serverTime, loginReply);
    });

    server.Reply("generate_stage_resource", [store, battles](const GameServer::Request& r) {
        return battles([&]() -> Json {
            std::lock_guard lock(store->Mutex());
            const std::string id = TextAt(r.parameters, "player_id"), stageId = TextAt(r.parameters, "stage_id");
            std::optional<Json> player = store->Load(id);
            const GdsStage* stage = GdsStage::GetGdsStage(stageId);
            if (!player || !stage) return Json{{"status", StageLockedStatus}};
            // A quest or daily quest stage opens by its set's records, a campaign stage by the campaign's.
            const bool quest = QuestAnswers::IsQuestFight(r.parameters);
            if (const int32_t refused = quest ? QuestAnswers::BeginRefusal(*player, r.parameters) : 0; refused != 0)
                return Json{{"status", refused}};
            // A challenge stage opens by the event's window and records.
            const bool challenge = ChallengeEventAnswers::IsChallengeFight(r.parameters);
            if (challenge)
                if (const int32_t refused = ChallengeEventAnswers::BeginRefusal(
                        *player, r.parameters, r.parameters.value("time", int64_t{0}));
                    refused != 0)
                    return Json{{"status", refused}};
            // A romance's stage opens by the player's history stages.
            const bool romance = HistoryAnswers::IsRomanceFight(r.parameters);
            if (const int32_t refused = romance ? HistoryAnswers::BeginRefusal(*player, r.parameters) : 0; refused != 0)
                return Json{{"status", refused}};
            // A special quest's stage opens by the set's records, whatever the campaign holds of the same stage.
            const bool spQuest = SpQuestAnswers::IsSpQuestFight(r.parameters);
            if (const int32_t refused = spQuest ? SpQuestAnswers::BeginRefusal(*player, r.parameters) : 0;
                refused != 0)
                return Json{{"status", refused}};
            if (!quest && !challenge && !romance && !spQuest && !StageOpen(*player, stageId))
                return Json{{"status", StageLockedStatus}};
            const int32_t seed = player->value("next_seed", FirstSeed);
            (*player)["next_seed"] = seed + 1;
            (*player)["fight"] = Json{{"stage_id", stageId}, {"seed", seed}};
            QuestAnswers::KeepQuest((*player)["fight"], r.parameters);
            ChallengeEventAnswers::KeepEvent((*player)["fight"], r.parameters);
            store->Save(id, *player);
            const std::string waves = CommandsRecorder::GenerateSeededEnemiesInfo(
                stageId, ModeIndex(*stage, TextAt(r.parameters, "stage_mode")), seed);
            return Json{{"seed", seed},
                        {"monsters", Json::parse(waves)},
                        {"yield_result", StageYield},
                        {"province_yield", Json::array()},
                        {"heroes", Json::object()},
                        {"troops", Json::object()},
                        {"equipments", Json::object()},
                        {"resource", 0},
                        {"treasure", 0}};
        });
    });

    // A player's first won stage asks for feedback.
    const NewcomerAnswers::Access newcomer = [store](const std::string& id, const NewcomerAnswers::Change& change) {
        return ChangeStored(*store, id, NewcomerAnswers::RefusedStatus, change);
    };
    server.Reply("stage_fight", [&server, store, battles, newcomer](const GameServer::Request& r) {
        Json answer = battles([&] { return AnswerStageFight(*store, r.parameters); });
        if (answer.value("status", 0) == 0)
            NewcomerAnswers::AskFeedbackOnce(server, newcomer, TextAt(r.parameters, "player_id"));
        return answer;
    });
    // What the session changes each time it is applied: a request that comes again after a lost reply is
    // answered as the first time and not applied twice.
    for (const char* name :
         {"generate_stage_resource", "stage_fight", "summon", "claim_mail", "google_charge", "buy_otp_item",
          "buy_gem_deal", "buy_active_item", "buy_battle_pass_level", "exchange_item", "buy_gve_fight_times",
          "buy_rank_arena_fight_times", "kingdom_boss_buy_challenge_times", "use_item", "raid", "buy_resource",
          "evolve_sp_hero", "get_login_reward"})
        server.ApplyOnce(name);

    // The summon pulls, the special quest season choices and the mails, on the same players; a claim's
    // rewards reach the stored player.
    SummonAnswers::Serve(server, store, serverTime);
    SpQuestAnswers::Serve(server, store, serverTime);
    HistoryAnswers::Serve(server, store);
    GuideTaskAnswers::Serve(server, store);
    HeroAnswers::Serve(server, store);
    MailAnswers::Serve(server, serverTime, [store](const std::string& id, const MailAnswers::Change& change) {
        return ChangeStored(*store, id, MailRefusedStatus, [&](Json& player, Json& grants) {
            Json& inbox = player["mails"];
            if (!inbox.is_object()) inbox = Json::object();
            return change(inbox, grants);
        });
    });
    WantedAnswers::Serve(server, [store](const std::string& id, const WantedAnswers::Change& change) {
        return ChangeStored(*store, id, WantedAnswers::RefusedStatus, change);
    });
    // The scheduled events live with the stored player, so the login hands them back and none is created again.
    ScheduledTaskAnswers::Serve(server, [store](const std::string& id, const ScheduledTaskAnswers::Change& change) {
        return ChangeStored(*store, id, ScheduledTaskAnswers::UnknownEventStatus, change);
    });
    // The trial tower lives with the stored player; its fight end replays as the campaign's does.
    TrainTowerAnswers::Serve(
        server,
        [store](const std::string& id, const TrainTowerAnswers::Change& change) {
            return ChangeStored(*store, id, TrainTowerAnswers::RefusedStatus, change);
        },
        [clock] { return clock.Now(); }, battles);
    // The quest sets, the daily quests and the lost fights live with the stored player.
    QuestAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, QuestAnswers::RefusedStatus, change);
    });
    // The challenge event's standings are read from the stored player.
    ChallengeEventAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, ChallengeEventAnswers::NoEventStatus, change);
    });
    // The online-time treasures live with the stored player.
    OnlineTreasureAnswers::Serve(server, [store](const std::string& id, const OnlineTreasureAnswers::Change& change) {
        return ChangeStored(*store, id, OnlineTreasureAnswers::RefusedStatus, change);
    });
    // The dice boards, the arms races and the lucky bags live with the stored player.
    HopscotchAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, HopscotchAnswers::RefusedStatus, change);
    });
    ArmsRaceAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, ArmsRaceAnswers::RefusedStatus, change);
    });
    LuckyBagAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, LuckyBagAnswers::RefusedStatus, change);
    });
    // The equipment pieces, their materials and the lucky loot live with the stored player, given at the first
    // change as the login gave them.
    EquipmentAnswers::Serve(
        server,
        [store](const std::string& id, const EquipmentAnswers::Change& change) {
            return ChangeStored(*store, id, EquipmentAnswers::RefusedStatus, [&](Json& player, Json& grants) {
                EquipmentAnswers::AddSampleEquipment(player);
                return change(player, grants);
            });
        },
        [clock] { return clock.Now(); });
    // The quiz over the ad tower, given at its first question as the login gave it.
    QuestionTowerAnswers::Serve(server, [store](const std::string& id, const QuestionTowerAnswers::Change& change) {
        return ChangeStored(*store, id, QuestionTowerAnswers::RefusedStatus, [&](Json& player, Json& grants) {
            QuestionTowerAnswers::AddAdTower(player);
            return change(player, grants);
        });
    });
    // The bag's item uses, the campaign's raids, the gift code, the food bought with gems and the SP heroes'
    // training, on the stored player.
    BagAnswers::Serve(server, [store](const std::string& id, const BagAnswers::Change& change) {
        return ChangeStored(*store, id, BagAnswers::RefusedStatus, change);
    });
    RaidAnswers::Serve(server, [store](const std::string& id, const RaidAnswers::Change& change) {
        return ChangeStored(*store, id, RaidAnswers::StageLockedStatus, change);
    });
    GiftCodeAnswers::Serve(server, [store](const std::string& id, const GiftCodeAnswers::Change& change) {
        return ChangeStored(*store, id, GiftCodeAnswers::UnknownCodeStatus, change);
    });
    ResourcePurchaseAnswers::Serve(
        server,
        [store](const std::string& id, const ResourcePurchaseAnswers::Change& change) {
            return ChangeStored(*store, id, ResourcePurchaseAnswers::NotEnoughGemsStatus, change);
        },
        &FoodCap);
    SpHeroAnswers::Serve(server, [store](const std::string& id, const SpHeroAnswers::Change& change) {
        return ChangeStored(*store, id, SpHeroAnswers::HeroNotAvailableStatus, change);
    });
    // The tournament's sign-up and standing live with the stored player.
    TournamentAnswers::Serve(server, [store](const std::string& id, const TournamentAnswers::Change& change) {
        return ChangeStored(*store, id, TournamentAnswers::RefusedStatus,
                            [&](Json& player, Json&) { return change(player); });
    });
    // The arena teams and special teams saved, and the ranked fights bought, live with the stored player.
    const PlayerAccess ranked = [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, RankArenaAnswers::RefusedStatus, change);
    };
    RankArenaAnswers::ServeKeptTeams(server, ranked);
    RankArenaAnswers::ServeFightPurchase(server, ranked);
    // The junior arena's laurels and open fight live with the stored player; its fight end replays as the
    // campaign's does.
    JuniorArenaAnswers::Serve(
        server,
        [store](const std::string& id, const JuniorArenaAnswers::Change& change) {
            return ChangeStored(*store, id, JuniorArenaAnswers::RefusedStatus,
                                [&](Json& player, Json&) { return change(player); });
        },
        battles);
    // The battle logs the fights leave live with the stored player.
    BattleLogAnswers::Serve(server, [store](const std::string& id, const BattleLogAnswers::Change& change) {
        return ChangeStored(*store, id, BattleLogAnswers::RefusedStatus,
                            [&](Json& player, Json&) { return change(player); });
    });
    // ---- The alliance joined, the war's and the co-op's pop-up marks and the ended war's settlement live with the
    // stored player.
    ServeKeptAlliance(server, store);
    AllianceWarAnswers::Serve(server, [store](const std::string& id) {
        bool first = false;
        ChangeStored(*store, id, 0, [&](Json& player, Json&) {
            first = !player.value(kWarSettledKey, false);
            player[kWarSettledKey] = true;
            return Json::object();
        });
        return first;
    });
    // The settings and the war switch of the player's own alliance, his war sign-up, his co-op heroes'
    // resurrections and the end of the co-op window live with the stored player.
    AllianceKeptAnswers::Serve(
        server,
        [store](const std::string& id, const PlayerChange& change) {
            return ChangeStored(*store, id, AllianceKeptAnswers::NoAllianceStatus, change);
        },
        serverTime);
    GveMapAnswers::ServeKept(
        server,
        [store](const std::string& id, const PlayerChange& change) {
            return ChangeStored(*store, id, GveMapAnswers::RefusedStatus, change);
        },
        AllianceAnswers::SampleCoopWindow(serverTime)["view_end_time"].get<int64_t>());
    // ----
    // The tutorial's progress, the pop-up mail (served in the offer tables from here), the feedback prompt and the
    // daily task live with the stored player; registered after the mail answers, whose pop-up mail claim it
    // replaces.
    server.Reply("get_otp_table",
                 [](const GameServer::Request& r) { return StartupAnswers::OtpTableMembers(r.parameters, true, true); });
    NewcomerAnswers::Serve(server, newcomer);
    // The city's buildings live with the stored player; a request that comes again is not applied twice.
    for (const char* name : {"begin_task", "skip_task", "collect_building", "cancel_task", "exchange_building"})
        server.ApplyOnce(name);
    BuildingAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, BuildingAnswers::NoPlayerStatus, change);
    });
    // The player's small choices and checks live with the stored player; the advertisement reminders on the views
    // the login gave. Registered after the battle logs' answers, whose seen-mark answer they follow.
    KeptChoiceAnswers::Serve(server, [store, serverTime](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, KeptChoiceAnswers::RefusedStatus, [&](Json& player, Json& grants) {
            AdsAnswers::AddAdViews(player, serverTime);
            return change(player, grants);
        });
    });
    // A fight's revives and battle items, and the confirmation of a kept fight begin, on the stored player.
    BattleSideAnswers::Serve(server, [store](const std::string& id, const PlayerChange& change) {
        return ChangeStored(*store, id, BattleSideAnswers::RefusedStatus, change);
    });
    // The advertisements' views live with the stored player, given at its first change as the login gave them.
    AdsAnswers::Serve(server, [store, serverTime](const std::string& id, const AdsAnswers::Change& change) {
        return ChangeStored(*store, id, AdsAnswers::RefusedStatus, [&](Json& player, Json& grants) {
            AdsAnswers::AddAdViews(player, serverTime);
            return change(player, player["ad_views"], grants);
        });
    }, [store](const std::string& id, int64_t time) {
        // A player's first watch also pays the weekly package's coupon.
        std::optional<Json> coupon;
        ChangeStored(*store, id, AdsAnswers::RefusedStatus, [&](Json& player, Json&) {
            coupon = CyclePackageAnswers::PayCoupon(player, time);
            return Json::object();
        });
        return coupon;
    });
}

SessionAnswers::BattleRunner ClientThreadBattles::Runner() {
    return [this](const std::function<Json()>& answer) {
        std::packaged_task<Json()> task([&answer] {
            const std::shared_ptr<BattleData> client = AbstractBattleCommand::SharedBattleData();
            AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
            // The server's replay posts to no one: the client's battle presentation listens on the same thread
            // and would play the replayed fight's events, its end among them, as its own.
            AbstractBattleCommand::BattleEventHook observers = std::move(AbstractBattleCommand::BattleEvent());
            AbstractBattleCommand::BattleEvent() = AbstractBattleCommand::BattleEventHook();
            Json reply = answer();
            AbstractBattleCommand::BattleEvent() = std::move(observers);
            AbstractBattleCommand::SetBattleData(client);
            return reply;
        });
        std::future<Json> reply = task.get_future();
        {
            std::lock_guard lock(mutex_);
            if (closed_) {
                task();
                return reply.get();
            }
            tasks_.push_back(std::move(task));
        }
        engine::WakeMainThread();
        return reply.get();
    };
}

void ClientThreadBattles::RunWaiting() {
    std::deque<std::packaged_task<Json()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
}

void ClientThreadBattles::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    RunWaiting();
}

}  // namespace testsupport
