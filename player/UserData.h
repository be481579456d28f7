#pragma once
// The client's copy of everything mutable about the player, read from the "player" object of the login and
// resynchronisation replies and changed only by commands. One instance per login; the player-state holder
// keeps the current one. The operations on the fields come with the code of their own topics; this is the
// record, its JSON form, its fresh values, its static events and the plain views of its fields.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/StringHash.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ArenaRecord.h"
#include "net/records/BattleLog.h"
#include "net/records/ChallengeBattleStage.h"
#include "net/records/TeamData.h"
#include "net/records/TrainTower.h"
#include "player/BuildingData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "player/PassData.h"
#include "player/PlayerEnums.h"
#include "player/TaskData.h"
#include "player/TroopData.h"
#include "player/records/AccountRecords.h"
#include "player/records/EventRecords.h"
#include "player/records/ForcePopRecords.h"
#include "player/records/MailRecords.h"
#include "player/records/ModeRecords.h"
#include "player/records/OfferRecords.h"
#include "player/records/QuestRecords.h"
#include "player/records/RecordMaps.h"
#include "player/records/SocialRecords.h"
#include "player/records/StageRecords.h"
#include "player/records/SummonRecords.h"
#include "player/records/TaskRecords.h"

class Player;
class Cost;
class GdsOneTimePackage;
class GdsOnlineTreasure;
class GdsChoicePackage;
class GdsGemDealSet;
class EndCost;
class BattleReplayLog;
enum class BuildingEnum : int32_t;
enum class PlayerResourceEnum : int32_t;
class AbstractCommand;
class FightSettlement;
class GdsInvitorReward;
class GdsFriendReward;
class StageEnemyInfo;
class GdsProvince;
class GdsSeasonEvent;
class GdsBuilding;
class GdsItem;
class GdsTrainHero;
class GdsTournamentSetting;
enum class BuffEffectEnum : int32_t;
enum class GdsEnumItemSubtype : int32_t;
enum class ItemDisplayType : int32_t;
enum class WantedType : int32_t;
enum class ShopItemType : int32_t;

class UserData : public RulePlayer, public std::enable_shared_from_this<UserData> {
public:
    // The item id of the challenge-battle coin.
    static constexpr std::string_view ChallengeBattleCoinItemId = "1115";
    // Flag values the item and troop rules compare with.
    static constexpr int32_t ItemRedPoint = 1;
    static constexpr int32_t TroopVisible = 1;

    static Event<> WorldEnergyChangeEvent;
    static Event<> TitanEnergyChangeEvent;
    static Event<> ArenaEnergyChangeEvent;
    static Event<> ChallengeBattleEnergyChangeEvent;
    static Event<> TrainTowerTicketChangeEvent;
    static Event<> GveFightTimesChangeEvent;
    static Event<> GvgEnergyChangeEvent;
    static Event<> ChargeDoubleResetEvent;
    // A task reaching its goal, with the task id.
    static Event<const std::string&> Taskcomplete;
    // Stage id -> its season, province and stage position.
    static OrderedMap<std::string, ::SeasonProvinceStageInfo> _seasonProvinceStageInfoDictionary;

    UserData() = default;

    // The members of the JSON form, in declaration order, each with its key. Maps that may be none are
    // optionals; those a fresh record creates start empty.
    std::optional<Dict<ActiveTask>> ActiveTasks;  // "active_tasks"
    std::optional<Dict<AdView>> AdViewDic;        // "ad_views"
    std::shared_ptr<::UserAllianceMissionData> AllianceMissionData =
        std::make_shared<::UserAllianceMissionData>();                         // "alliance_mission"
    int64_t JoinAllianceTime = 0;                                              // "join_alliance_time"
    int32_t Laurel = 0;                                                        // "arena_laurel"
    std::optional<Dict<std::shared_ptr<ArenaRecord>>> OriginalArenaRecords;    // "arena_records"
    std::string RankArenaLockPlayerId;                                         // "rank_arena_lock_player_id"
    int32_t RankArenaFightTimes = 0;                                           // "rank_arena_fight_times"
    int64_t RankArenaFightTime = 0;                                            // "rank_arena_fight_time"
    int32_t RankArenaBuyTimes = 0;                                             // "rank_arena_buy_times"
    int32_t TournamentFightTimes = 0;                                          // "tournament_fight_times"
    int64_t TournamentFightTimesRecoverTime = 0;                               // "tournament_fight_times_recover_time"
    int64_t TournamentApplyTime = 0;                                           // "tournament_apply_time"
    int32_t TournamentFailTimes = 0;                                           // "tournament_fail_times"
    std::string TournamentTargetId;                                            // "tournament_target_id"
    std::optional<Dict<ArmsRaceData>> ArmsRaceDataDic = Dict<ArmsRaceData>{};  // "arms_races"
    int32_t UnreadBattleLogNum = 0;                                            // "unread_battle_log_num"
    std::optional<Dict<std::string>> CollectedBattleLogIds;                    // "collected_battle_log_ids"
    // Battle logs fetched for the log screens; none until fetched. Not serialised.
    std::optional<std::vector<BattleReplayLog>> CachedBattleLogs;
    std::optional<std::vector<BattleReplayLog>> CachedCollectedBattleLogs;
    std::optional<Dict<BattlePassData>> BattlePassDataDic = Dict<BattlePassData>{};  // "battle_pass"
    int32_t ChallengeBattleLevel = 0;                                                // "challenge_battle_level"
    std::shared_ptr<::ChallengeBattle> ChallengeBattle;                              // "challenge_battle"
    std::optional<Dict<PlayerChallengeEvent>> ChallengeEvents;                       // "challenge_events"
    std::optional<Dict<ChoicePackage>> ChoicePackages;                               // "choice_packages"
    std::optional<Dict<int64_t>> ChoicePackagesTriggerDict;                          // "choice_packages_trigger"
    int32_t GemPoint = 0;                                                            // "gem_point"
    std::optional<Dict<std::shared_ptr<BuildingData>>> Buildings;                    // "buildings"
    std::optional<Dict<int32_t>> Tutoirals;                                          // "tutorials"
    std::string Nickname;                                                            // "nickname"
    int32_t Level = 0;                                                               // "level"
    int32_t _extraNormalTeam = 0;                                                    // "extra_normal_team"
    int32_t BattleSpeedUp = 0;                                                       // "battle_speed_up"
    std::optional<Dict<int32_t>> LoginRewardDictionary = Dict<int32_t>{};            // "login_rewards"
    std::optional<Dict<ExchangeShopData>> ExchangeShopDictionary = Dict<ExchangeShopData>{};  // "exchange_shops"
    std::optional<Dict<Dict<int32_t>>> RankingRewardIdsDictionary = Dict<Dict<int32_t>>{};    // "ranking_reward_ids"
    std::optional<OrderedMap<GdsEnumTeamType, std::string>> TeamTypeDictionary =
        OrderedMap<GdsEnumTeamType, std::string>{};                   // "team_types"
    bool BroadcastIsClose = false;                                    // "broadcast_is_close"
    int32_t RegisterClientVersion = 0;                                // "register_client_version"
    std::string RegisterKingdomId;                                    // "register_kingdom_id"
    int32_t Exp = 0;                                                  // "exp"
    int32_t Food = 0;                                                 // "food"
    int32_t Iron = 0;                                                 // "iron"
    int32_t Recruits = 0;                                             // "recruits"
    std::shared_ptr<::ChannelGem> ChannelGem;                         // "channel_gem"
    std::shared_ptr<::ChannelJade> ChannelJade;                       // "channel_jade"
    std::string DefaultShowTeamId;                                    // "default_team_id"
    int32_t ExtraMaxHeroNum = 0;                                      // "extra_max_hero_num"
    int32_t ExtraEquipmentNum = 0;                                    // "extra_equipment_num"
    std::optional<Dict<std::shared_ptr<TroopData>>> TroopDictionary;  // "troops"
    std::optional<Dict<std::shared_ptr<HeroData>>> HeroDictionary;    // "heroes"
    std::optional<Dict<TeamData>> Teams;                              // "teams"
    std::optional<Dict<std::shared_ptr<ItemData>>> ItemDictionary;    // "items"
    std::optional<Dict<TeamData>> ArenaTeams;                         // "arena_teams"
    int32_t RankArenaSearchAgainTimes = 0;                            // "rank_arena_search_again_times"
    std::optional<Dict<SummonAmBoxData>> SummonAmBoxDictionary = Dict<SummonAmBoxData>{};        // "summon_am_boxes"
    std::optional<OrderedMap<BanType, int64_t>> BanDictionary = OrderedMap<BanType, int64_t>{};  // "player_ban_type"
    std::optional<Dict<Dict<TeamData>>> SpecialTeams;                                            // "special_teams"
    std::optional<Dict<std::string>> PlayerGroup = Dict<std::string>{};                          // "player_group"
    int32_t RenameTimes = 0;                                                                     // "rename_times"
    std::string Avatar;                                                                          // "avatar"
    std::optional<Dict<int64_t>> Avatars;                                                        // "avatars"
    std::optional<Dict<OrderedMap<int32_t, int32_t>>> kingdomFundRewards =
        Dict<OrderedMap<int32_t, int32_t>>{};                           // "kingdom_fund_rewards"
    std::string LastUsedNormalAvatar;                                   // "last_used_normal_avatar"
    std::optional<Dict<int64_t>> LimitedTimeAvatars = Dict<int64_t>{};  // "limited_time_avatars"
    std::optional<Dict<int32_t>> HeroProductionPlans;                   // "can_train_heroes"
    std::optional<Dict<int32_t>> ItemProductionPlans;                   // "can_craft_items"
    int64_t AccumulateCollectFoodCount = 0;                             // "collect_food"
    int64_t AccumulateCollectIronCount = 0;                             // "collect_iron"
    int64_t AccumulateTrainHeroCount = 0;                               // "train_heroes"
    int64_t HeroMaxLevel = 0;                                           // "hero_max_level"
    int64_t HeroMaxAscension = 0;                                       // "hero_max_ascension"
    int64_t AccumulateCollectPropCount = 0;                             // "craft_items"
    int64_t AccumulateExpendPropCount = 0;                              // "use_battle_items"
    int64_t AccumulateOwnPopulationCount = 0;                           // "collect_recruits"
    int64_t AccumulateSummonHeroCount = 0;                              // "summon_hero_count"
    std::optional<Dict<int32_t>> AccumulateKillBossCount;               // "defeat_monsters"
    int32_t WantedTimes = 0;                                            // "get_wanted_prizes_times"
    int64_t WantedPvpPveBlockTimes = 0;                                 // "wanted_pvp_pve_block_time"
    int64_t WantedTitanBlockTimes = 0;                                  // "wanted_titan_block_time"
    int64_t WantedSkipTimes = 0;                                        // "wanted_pvp_pve_skip_times"
    int32_t ChatTimes = 0;                                              // "chat_times"
    int32_t TitanFightTimes = 0;                                        // "titan_fight_times"
    int64_t MaxTitanDamage = 0;                                         // "max_titan_damage"
    int32_t QuestTimes = 0;                                             // "fight_quest_stage_times"
    std::optional<Dict<int32_t>> SummonTimes = Dict<int32_t>{};         // "summon_times"
    int32_t MonthHeroSummonTimes = 0;                                   // "month_hero_summon_times"
    int32_t MonthHeroGainedTimes = 0;                                   // "month_hero_gained_times"
    int64_t MonthHeroSummonTime = 0;                                    // "month_hero_summon_time"
    std::string AllianceId;                                             // "alliance_id"
    std::optional<Dict<bool>> Setting;                                  // "setting"
    int32_t Combo = 0;                                                  // "combo_highest"
    std::optional<Dict<std::string>> Achievemets;                       // "achievements"
    bool ShowChat = false;                                              // "show_chat"
    bool ReadAllianceStatement = false;                                 // "read_alliance_statement"
    GdsEnumTopicType ChatRoomType = GdsEnumTopicType::General;          // "chat_room_type"
    GdsEnumChatChannel ChatChannelType = GdsEnumChatChannel::Null;      // "chat_channel_type"
    std::string ChatLanguageId;                                         // "chat_language_type"
    std::optional<Dict<std::string>> BlockPlayers;                      // "block_players"
    int64_t RegisterTime = 0;                                           // "register_time"
    int64_t LastChargeTime = 0;                                         // "last_charge_time"
    int64_t LastLoginTime = 0;                                          // "last_login_time"
    int64_t LastLogoutTime = 0;                                         // "last_logout_time"
    std::string KingdomId;                                              // "kingdom_id"
    int64_t KingdomCreateTime = 0;                                      // "kingdom_create_time"
    int32_t JoinAllianceTimes = 0;                                      // "join_alliance_times"
    int32_t Age = 0;                                                    // "age"
    int64_t AgeUpdateTime = 0;                 // the time from which the age is recomputed; not serialised
    std::optional<Dict<int32_t>> SkuBuyTimes;  // "sku_buy_times"
    std::optional<OrderedMap<GdsEnumArenaType, int64_t>> ArenaFormationRefreshTime =
        OrderedMap<GdsEnumArenaType, int64_t>{};                               // "arena_formation_refresh_time"
    std::optional<Dict<CyclePackage>> CyclePackages;                           // "cycle_packages"
    std::optional<Dict<int64_t>> CyclePackagesRefreshTime;                     // "cycle_refresh_time"
    int32_t SilenceChargeDays = 0;                                             // "silence_charge_days"
    std::shared_ptr<::CycleDiscount> CyclePackageDiscount;                     // "cycle_package_discount"
    int32_t WorldEnergy = 0;                                                   // "world_energy"
    int32_t TitanEnergy = 0;                                                   // "titan_energy"
    int32_t ArenaEnergy = 0;                                                   // "arena_energy"
    int32_t TrainTowerTicket = 0;                                              // "train_tower_ticket"
    int32_t ChallengeBattleEnergy = 0;                                         // "challenge_battle_energy"
    int32_t GvgEnergy = 0;                                                     // "alliance_war_ticket"
    int32_t NormalGveEnergy = 0;                                               // "normal_gve_energy"
    int32_t ActiveGveEnergy = 0;                                               // "active_gve_energy"
    int64_t TitanEnergyTime = 0;                                               // "titan_energy_time"
    int64_t WorldEnergyTime = 0;                                               // "world_energy_time"
    int64_t ArenaEnergyTime = 0;                                               // "arena_energy_time"
    int64_t GvgEnergyRecoverTime = 0;                                          // "alliance_war_ticket_time"
    int64_t ChallengeBattleEnergyTime = 0;                                     // "challenge_battle_energy_time"
    std::optional<Dict<std::shared_ptr<EquipmentData>>> Equipments;            // "equipments"
    std::optional<EquipmentUpIdDict> EquipmentUpEvents = EquipmentUpIdDict{};  // "equipment_up_events"
    std::optional<Dict<bool>> ExpireDrawDictionary = Dict<bool>{};             // "expire_draws"
    std::optional<Dict<EventTowerData>> EventTowerDataDict;                    // "event_towers"
    std::optional<Dict<AchievementPackage>> AchievementPackages;               // "achievement_packages"
    std::optional<OrderedMap<int32_t, ForcePop>> ForcePopDic;                  // "force_pops"
    std::optional<Dict<FundTaskData>> PlayerFunds = Dict<FundTaskData>{};      // "funds"
    std::optional<Dict<GemDealSet>> GemDealSets = Dict<GemDealSet>{};          // "gem_deal_sets"
    std::optional<Dict<GvePlayerData>> GvePlayerDataDict;                      // "gve_player_datas"
    int32_t NormalGveHeroActiveTimes = 0;                                      // "normal_gve_hero_active_times"
    int32_t ActiveGveHeroActiveTimes = 0;                                      // "active_gve_hero_active_times"
    int64_t AllianceWarExposureTime = 0;                                       // "alliance_war_exposure_time"
    bool AllianceWarUnlockPop = false;                                         // "alliance_war_unlock_pop"
    std::optional<Dict<HistoryLetter>> HistoryLetters;                         // "history_letters"
    std::optional<Dict<Stage>> HistoryStages;                                  // "history_stages"
    std::string SelectedRomance;                                               // "select_romance_id"
    std::optional<Dict<int64_t>> PreRomanceDic;                                // "romance_time_setting"
    std::optional<Dict<int32_t>> ActivateHero = Dict<int32_t>{};               // "activate_heroes"
    std::optional<OrderedMap<int32_t, int32_t>> HandbookRewards = OrderedMap<int32_t, int32_t>{};  // "handbook_rewards"
    std::optional<Dict<HopscotchData>> HopscotchDictionary = Dict<HopscotchData>{};                // "hopscotches"
    std::shared_ptr<::InviterInfo> InviterInfo;                                                    // "inviter_info"
    std::string InviteCode;                                                                        // "inviter_code"
    std::shared_ptr<::FriendInvite> FriendInvite;                                                  // "friend_invite"
    std::optional<Dict<int32_t>> SentYieldMails;                                                   // "sent_yield_mails"
    std::shared_ptr<::NewGuideTask> GuideTaskDic = std::make_shared<::NewGuideTask>();             // "guide_task"
    std::optional<Dict<OnlineTreasureData>> OnlineTreasuresDic = Dict<OnlineTreasureData>{};       // "online_treasures"
    std::optional<Dict<OneTimePackage>> OneTimePackages;                      // "one_time_packages"
    std::optional<Dict<int32_t>> OneTimePackageBuyCount;                      // "otp_buy_count"
    std::optional<Dict<std::shared_ptr<PassData>>> Passes;                    // "passes"
    std::optional<Dict<PopupMailData>> PopupMailIds = Dict<PopupMailData>{};  // "popup_mail_ids"
    std::optional<Dict<PlayerQuestSetDaily>> QuestSetsDaily;                  // "daily_quest_sets"
    std::shared_ptr<::QuestionTowerData> QuestionTowerData =
        std::make_shared<::QuestionTowerData>();                                       // "question_tower"
    std::optional<Dict<PlayerQuestSet>> QuestSets;                                     // "quest_sets"
    std::optional<Dict<ScheduledTaskData>> ScheduledTask = Dict<ScheduledTaskData>{};  // "schedule_tasks"
    std::optional<Dict<AccrueCharge>> AccrueCharges = Dict<AccrueCharge>{};            // "accrue_charges"
    std::optional<Dict<ServerSeasonEvent>> ServerSeasonEvents;                         // "season_events"
    std::optional<Dict<SignData>> SignDictionary = Dict<SignData>{};                   // "daily_bonus"
    std::optional<Dict<SpQuestData>> SpQuestDataDic = Dict<SpQuestData>{};             // "sp_quests"
    std::optional<Dict<Stage>> Stages;                                                 // "stages"
    std::optional<Dict<OrderedMap<GdsEnumStageMode, bool>>> ExtraDifficulty;           // "extra_difficulty"
    std::optional<Dict<GdsEnumStageMode>> SelectedSeasonDifficulty =
        Dict<GdsEnumStageMode>{};                                             // "selected_season_difficulty"
    std::optional<Dict<StageProvince>> StageProvinces;                        // "stage_provinces"
    std::optional<Dict<int32_t>> ShopSpecialItemTimes = Dict<int32_t>{};      // "shop_special_item_times"
    std::optional<Dict<bool>> ChargeSkuIds = Dict<bool>{};                    // "charge_sku_ids"
    int64_t LastDoubleResetTime = 0;                                          // "last_double_reset_time"
    int64_t SummonLastFreeTime = 0;                                           // "free_summon_time"
    std::optional<Dict<SummonClass>> SummonDictionary = Dict<SummonClass>{};  // "summons"
    std::shared_ptr<::SummonExtraLoot> SummonExtraLoot;                       // "summon_extra_loot"
    std::optional<Dict<TaskState>> Missions = Dict<TaskState>{};              // "missions"
    int32_t ToadCoin = 0;                                                     // "toad_coin"
    int32_t ToadPackLevel = 0;                                                // "toad_package_level"
    std::shared_ptr<::ToadPackage> ToadPackage;                               // "toad_package"
    std::shared_ptr<::TrainTower> TrainTower;                                 // "train_tower"
    int64_t TrainTowerTicketResetTime = 0;                                    // "train_tower_next_refresh_time"
    int32_t TrainTowerTicketBuyTimes = 0;                                     // "train_tower_ticket_buy_times"
    int32_t ArenaTimes = 0;                                                   // "arena_challenge_times"
    int32_t ArenaWinTimes = 0;                                                // "arena_win_times"
    int32_t ArenaFailedStreak = 0;                                            // "arena_failed_streak"
    int32_t ArenaWinningStreak = 0;                                           // "arena_winning_streak"
    int32_t ChallengeBattleFailedStreak = 0;                                  // "challenge_battle_failed_streak"
    int32_t TrainTowerFailedStreak = 0;                                       // "train_tower_failed_streak"
    int32_t PveFailedStreak = 0;                                              // "pve_failed_streak"
    int32_t RomanceFailedStreak = 0;                                          // "romance_failed_streak"
    int32_t AfkDays = 0;                                                      // "afk_days"
    std::optional<Dict<WantedData>> WantedDictionary;                         // "wanteds"
    int32_t WorldBossEnergy = 0;                                              // "world_boss_energy"

    // Members without a JSON key that the plain views below read.
    int32_t BuffMaxHeroNum = 0;  // hero holding from buffs, built at load
    // The wear index, rebuilt from Equipments by InitEquipments: hero id -> body part -> piece id.
    Dict<OrderedMap<EquipmentPartType, std::string>> HeroEquipmentInfoDict;
    // Set when a piece arrives while the holding is already full; the reward pop-ups clear it.
    bool OwnManyEquipment = false;
    // The level and building maxima, built at load from the level and the buildings; reached by attribute name.
    int32_t MaxMine = 0;
    int32_t MaxFarm = 0;
    int32_t MaxFoodStorage = 0;
    int32_t MaxIronStorage = 0;
    int32_t MaxForge = 0;
    int32_t MaxTrainingCamp = 0;
    int32_t MaxHouse = 0;
    int32_t MaxBarrack = 0;
    int32_t MaxFood = 0;
    int32_t MaxIron = 0;
    int32_t MaxRecruits = 0;
    int32_t MaxTeamCost = 0;
    int32_t MaxConstructTasks = 0;
    int32_t ExtraBuildSlot = 0;
    int32_t ExtraFreeDailySummonTimes = 0;
    int32_t MaxWorldEnergy = 0;
    int32_t MaxArenaEnergy = 0;
    int32_t MaxTitanEnergy = 0;
    int32_t MaxAllianceWarEnergy = 0;
    int32_t MaxTrainTowerTickets = 0;
    int32_t MaxChallengeBattleEnergy = 0;
    int32_t MaxTournamentFightTimes = 0;
    // Calendar days since the kingdom opened, recomputed from the calendar.
    int32_t KingdomOpenAge = 0;
    // The login reply's members beside the player object.
    OptDict<bool> FunctionStarted;            // "function_started": feature switches
    OptDict<GdsEnumOpenType> FunctionConfig;  // "function_config": feature open types
    OptDict<int32_t> PlayerLabels;            // the player's labels
    std::string PackageName;                  // last segment of the app's package name
    bool NeedSearchItemDic = false;           // a gain asks for the lucky-loot pop-up
    int32_t UpgradingBuildingCount = 0;       // buildings in state Upgrading: counted at load, then kept
    std::string NormalGveId;                  // co-op settings id of the normal co-op stage
    std::string ActivityGveId;                // co-op settings id of the activity co-op stage
    std::string NormalGveTeamId;              // keys of the two co-op special teams, set at load
    std::string ActivityGveTeamId;
    // Season id -> (stage mode -> the season's furthest open provinces), from the login reply.
    OptDict<OrderedMap<GdsEnumStageMode, DifficultyConfig>> MainLineTimeSetting;
    WeekEnum CurrWeekEnum = WeekEnum::Weekends;
    int32_t TrainTowerMaxFloor = 0;                          // "train_tower_max_floor" of the login reply
    std::shared_ptr<::TrainTowerSetting> TrainTowerSetting;  // "train_tower_function_setting" of the login reply
    int32_t BattleReplayLogMaxCollectNum = 0;                // "collected_battle_log_num": battle logs that may be kept
    // The inbox, mail id -> mail: filled by the mail commands, carried over by a resynchronisation.
    Dict<ProtocolMail> MailDictionary;
    // The account's players on every kingdom and each kingdom's protection end, from the own-players reply.
    Dict<::SwitchServerData> SwitchServerData;
    Dict<int64_t> KingdomProtectTime;
    // The world boss summary of "kingdom_boss_info" and its current window (an entry of its list).
    std::shared_ptr<::WorldBossInfo> WorldBossInfo;
    std::shared_ptr<::WorldBossStateData> WorldBossStateData;
    // The co-op world boss mirror: "world_boss_data" of the player object when present (not written back by
    // the text form), else none until the world-boss information reply sets it.
    std::shared_ptr<::WorldBossData> WorldBossData;
    // Owned avatar parts by part type, rebuilt by GetAvatars.
    OrderedMap<int32_t, std::vector<std::string>> _avatarDic;
    // Keys of special teams, set at load: the alliance war's attack and defence teams, the trial of legends'
    // easy and hard teams, the tournament's attack team; and the tournament's special rule in force.
    std::string GvgAttackTeamId;
    std::string GvgDefenceTeamId;
    std::string EasyToLTeamId;
    std::string HardToLTeamId;
    std::string TournamentAttackTeamId;
    std::string TournamentSpecialRuleId;
    // The ranked arena serving the player's area (none until found) and its current season window; the view
    // start of the season after it (0 for none); the keys of its attack team among the ranked special teams and
    // of its defence team in ArenaTeams; whether the finished season's records were cleared.
    std::optional<std::string> RankArenaId;
    int32_t RankArenaSeasonIndex = 0;
    int64_t RankArenaViewStartTime = 0;
    int64_t RankArenaFightStartTime = 0;
    int64_t RankArenaFightEndTime = 0;
    int64_t RankArenaViewEndTime = 0;
    int64_t NextRankArenaRefreshTime = 0;
    std::string RankArenaSpecialRuleId;
    std::string RankArenaAttackTeamId;
    std::string RankArenaDefenceTeamId;
    // Set by the first clearing and never reset within this player state: a later ranked season of the same
    // state keeps its records until a new player state is loaded.
    bool RankArenaCleared = false;
    // The tournament's settings record serving the player's area (null for none), its current season window,
    // the next season's view start (0 for none), the defence team's key in ArenaTeams, whether the season's
    // begin command is still to come and whether its end command ran.
    const ::GdsTournamentSetting* GdsTournamentSetting = nullptr;
    int64_t TournamentViewStartTime = 0;
    int64_t TournamentFightStartTime = 0;
    int64_t TournamentFightEndTime = 0;
    int64_t TournamentViewEndTime = 0;
    int64_t NextTournamentRefreshTime = 0;
    std::string TournamentDefenceTeamId;
    bool NeedExecuteTournamentStartAutoCommand = false;
    bool TournamentEnd = false;
    // OriginalArenaRecords grouped by arena id ("{type}_{design id}"), holding the same record objects; rebuilt
    // by InitArenaRecords.
    Dict<Dict<std::shared_ptr<ArenaRecord>>> ArenaRecords;
    // Event towers whose creation was asked for and not answered; not saved, so a new player state asks again.
    StringSet EventTowerCreateIds;
    // Where the toad package stands; derived at load, changed by the toad commands and their replies.
    ::ToadStatus ToadStatus = ::ToadStatus::Null;
    // Shop item type -> the ids of the shop's items of that type in display order, built on first use.
    OrderedMap<ShopItemType, std::vector<std::string>> _shopItemDic;
    // Scratch positions of the month-hero reset: the entry holding the current time, and the one holding the
    // stored time.
    int32_t _index1 = -1;
    int32_t _index2 = -1;
    // Romance ids the player may see, in romance order; set by InitRomance.
    std::vector<std::string> VisibleHistoryList;
    // The letters, newest first; rebuilt when the number of letters changes. Points into HistoryLetters, whose
    // entries are therefore only ever added (replacing or erasing one in place would leave a pointer dangling).
    std::vector<HistoryLetter*> historyLetterList;
    // The trial of legends in force and the window of its current province (0 when none).
    std::optional<std::string> ToLQuestId;
    int64_t ToLStartTime = 0;
    int64_t ToLEndTime = 0;
    // The daily quest set in force: the player's record (an entry of QuestSetsDaily, which is why an entry is
    // only replaced through RefreshQuestSetDailyData, which points this anew) and its design record.
    bool HasDailyQuest = false;
    PlayerQuestSetDaily* CurrPlayerQuestSetDaily = nullptr;
    const GdsQuestSetDaily* CurrGdsQuestSetDaily = nullptr;
    // The province group in use this week (0 to 4) and the weeks since the daily set began.
    int32_t CurrElementIndex = 0;
    int32_t DailyQuestOpenWeeks = 0;
    // Per week type: this week's provinces and their reward icons.
    std::vector<std::vector<const GdsProvince*>> WeekProvinces;
    std::vector<std::vector<std::string>> WeekRewardIcons;
    // A refresh request in flight; a refresh asked for regardless of the time.
    bool DailyQuestRefreshing = false;
    bool ForceRefreshDailyQuest = false;
    // Season events the player knows, in the order they were added; built at load, not serialised.
    OrderedMap<std::string, SeasonEvent> SeasonEvents;
    // The battle pass's new-day rule: the natural day last reported and the start of the day after it; 0 after
    // every load, so the first tick of a session reports the day.
    int64_t RefreshBattlePassTime = 0;
    int32_t RefreshBattlePassDay = 0;
    // The next listed reset of the double first-purchase marks after LastDoubleResetTime (0: none left);
    // computed on the first request for automatic commands after the load.
    int64_t ChargeDoubleResetTime = 0;
    bool ChargeDoubleResetTimeComputed = false;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("active_tasks", r.ActiveTasks);
        field("ad_views", r.AdViewDic);
        field("alliance_mission", r.AllianceMissionData);
        field("join_alliance_time", r.JoinAllianceTime);
        field("arena_laurel", r.Laurel);
        field("arena_records", r.OriginalArenaRecords);
        field("rank_arena_lock_player_id", r.RankArenaLockPlayerId);
        field("rank_arena_fight_times", r.RankArenaFightTimes);
        field("rank_arena_fight_time", r.RankArenaFightTime);
        field("rank_arena_buy_times", r.RankArenaBuyTimes);
        field("tournament_fight_times", r.TournamentFightTimes);
        field("tournament_fight_times_recover_time", r.TournamentFightTimesRecoverTime);
        field("tournament_apply_time", r.TournamentApplyTime);
        field("tournament_fail_times", r.TournamentFailTimes);
        field("tournament_target_id", r.TournamentTargetId);
        field("arms_races", r.ArmsRaceDataDic);
        field("unread_battle_log_num", r.UnreadBattleLogNum);
        field("collected_battle_log_ids", r.CollectedBattleLogIds);
        field("battle_pass", r.BattlePassDataDic);
        field("challenge_battle_level", r.ChallengeBattleLevel);
        field("challenge_battle", r.ChallengeBattle);
        field("challenge_events", r.ChallengeEvents);
        field("choice_packages", r.ChoicePackages);
        field("choice_packages_trigger", r.ChoicePackagesTriggerDict);
        field("gem_point", r.GemPoint);
        field("buildings", r.Buildings);
        field("tutorials", r.Tutoirals);
        field("nickname", r.Nickname);
        field("level", r.Level);
        field("extra_normal_team", r._extraNormalTeam);
        field("battle_speed_up", r.BattleSpeedUp);
        field("login_rewards", r.LoginRewardDictionary);
        field("exchange_shops", r.ExchangeShopDictionary);
        field("ranking_reward_ids", r.RankingRewardIdsDictionary);
        field("team_types", r.TeamTypeDictionary);
        field("broadcast_is_close", r.BroadcastIsClose);
        field("register_client_version", r.RegisterClientVersion);
        field("register_kingdom_id", r.RegisterKingdomId);
        field("exp", r.Exp);
        field("food", r.Food);
        field("iron", r.Iron);
        field("recruits", r.Recruits);
        field("channel_gem", r.ChannelGem);
        field("channel_jade", r.ChannelJade);
        field("default_team_id", r.DefaultShowTeamId);
        field("extra_max_hero_num", r.ExtraMaxHeroNum);
        field("extra_equipment_num", r.ExtraEquipmentNum);
        field("troops", r.TroopDictionary);
        field("heroes", r.HeroDictionary);
        field("teams", r.Teams);
        field("items", r.ItemDictionary);
        field("arena_teams", r.ArenaTeams);
        field("rank_arena_search_again_times", r.RankArenaSearchAgainTimes);
        field("summon_am_boxes", r.SummonAmBoxDictionary);
        field("player_ban_type", r.BanDictionary);
        field("special_teams", r.SpecialTeams);
        field("player_group", r.PlayerGroup);
        field("rename_times", r.RenameTimes);
        field("avatar", r.Avatar);
        field("avatars", r.Avatars);
        field("kingdom_fund_rewards", r.kingdomFundRewards);
        field("last_used_normal_avatar", r.LastUsedNormalAvatar);
        field("limited_time_avatars", r.LimitedTimeAvatars);
        field("can_train_heroes", r.HeroProductionPlans);
        field("can_craft_items", r.ItemProductionPlans);
        field("collect_food", r.AccumulateCollectFoodCount);
        field("collect_iron", r.AccumulateCollectIronCount);
        field("train_heroes", r.AccumulateTrainHeroCount);
        field("hero_max_level", r.HeroMaxLevel);
        field("hero_max_ascension", r.HeroMaxAscension);
        field("craft_items", r.AccumulateCollectPropCount);
        field("use_battle_items", r.AccumulateExpendPropCount);
        field("collect_recruits", r.AccumulateOwnPopulationCount);
        field("summon_hero_count", r.AccumulateSummonHeroCount);
        field("defeat_monsters", r.AccumulateKillBossCount);
        field("get_wanted_prizes_times", r.WantedTimes);
        field("wanted_pvp_pve_block_time", r.WantedPvpPveBlockTimes);
        field("wanted_titan_block_time", r.WantedTitanBlockTimes);
        field("wanted_pvp_pve_skip_times", r.WantedSkipTimes);
        field("chat_times", r.ChatTimes);
        field("titan_fight_times", r.TitanFightTimes);
        field("max_titan_damage", r.MaxTitanDamage);
        field("fight_quest_stage_times", r.QuestTimes);
        field("summon_times", r.SummonTimes);
        field("month_hero_summon_times", r.MonthHeroSummonTimes);
        field("month_hero_gained_times", r.MonthHeroGainedTimes);
        field("month_hero_summon_time", r.MonthHeroSummonTime);
        field("alliance_id", r.AllianceId);
        field("setting", r.Setting);
        field("combo_highest", r.Combo);
        field("achievements", r.Achievemets);
        field("show_chat", r.ShowChat);
        field("read_alliance_statement", r.ReadAllianceStatement);
        field("chat_room_type", r.ChatRoomType);
        field("chat_channel_type", r.ChatChannelType);
        field("chat_language_type", r.ChatLanguageId);
        field("block_players", r.BlockPlayers);
        field("register_time", r.RegisterTime);
        field("last_charge_time", r.LastChargeTime);
        field("last_login_time", r.LastLoginTime);
        field("last_logout_time", r.LastLogoutTime);
        field("kingdom_id", r.KingdomId);
        field("kingdom_create_time", r.KingdomCreateTime);
        field("join_alliance_times", r.JoinAllianceTimes);
        field("age", r.Age);
        field("sku_buy_times", r.SkuBuyTimes);
        field("arena_formation_refresh_time", r.ArenaFormationRefreshTime);
        field("cycle_packages", r.CyclePackages);
        field("cycle_refresh_time", r.CyclePackagesRefreshTime);
        field("silence_charge_days", r.SilenceChargeDays);
        field("cycle_package_discount", r.CyclePackageDiscount);
        field("world_energy", r.WorldEnergy);
        field("titan_energy", r.TitanEnergy);
        field("arena_energy", r.ArenaEnergy);
        field("train_tower_ticket", r.TrainTowerTicket);
        field("challenge_battle_energy", r.ChallengeBattleEnergy);
        field("alliance_war_ticket", r.GvgEnergy);
        field("normal_gve_energy", r.NormalGveEnergy);
        field("active_gve_energy", r.ActiveGveEnergy);
        field("titan_energy_time", r.TitanEnergyTime);
        field("world_energy_time", r.WorldEnergyTime);
        field("arena_energy_time", r.ArenaEnergyTime);
        field("alliance_war_ticket_time", r.GvgEnergyRecoverTime);
        field("challenge_battle_energy_time", r.ChallengeBattleEnergyTime);
        field("equipments", r.Equipments);
        field("equipment_up_events", r.EquipmentUpEvents);
        field("expire_draws", r.ExpireDrawDictionary);
        field("event_towers", r.EventTowerDataDict);
        field("achievement_packages", r.AchievementPackages);
        field("force_pops", r.ForcePopDic);
        field("funds", r.PlayerFunds);
        field("gem_deal_sets", r.GemDealSets);
        field("gve_player_datas", r.GvePlayerDataDict);
        field("normal_gve_hero_active_times", r.NormalGveHeroActiveTimes);
        field("active_gve_hero_active_times", r.ActiveGveHeroActiveTimes);
        field("alliance_war_exposure_time", r.AllianceWarExposureTime);
        field("alliance_war_unlock_pop", r.AllianceWarUnlockPop);
        field("history_letters", r.HistoryLetters);
        field("history_stages", r.HistoryStages);
        field("select_romance_id", r.SelectedRomance);
        field("romance_time_setting", r.PreRomanceDic);
        field("activate_heroes", r.ActivateHero);
        field("handbook_rewards", r.HandbookRewards);
        field("hopscotches", r.HopscotchDictionary);
        field("inviter_info", r.InviterInfo);
        field("inviter_code", r.InviteCode);
        field("friend_invite", r.FriendInvite);
        field("sent_yield_mails", r.SentYieldMails);
        field("guide_task", r.GuideTaskDic);
        field("online_treasures", r.OnlineTreasuresDic);
        field("one_time_packages", r.OneTimePackages);
        field("otp_buy_count", r.OneTimePackageBuyCount);
        field("passes", r.Passes);
        field("popup_mail_ids", r.PopupMailIds);
        field("daily_quest_sets", r.QuestSetsDaily);
        field("question_tower", r.QuestionTowerData);
        field("quest_sets", r.QuestSets);
        field("schedule_tasks", r.ScheduledTask);
        field("accrue_charges", r.AccrueCharges);
        field("season_events", r.ServerSeasonEvents);
        field("daily_bonus", r.SignDictionary);
        field("sp_quests", r.SpQuestDataDic);
        field("stages", r.Stages);
        field("extra_difficulty", r.ExtraDifficulty);
        field("selected_season_difficulty", r.SelectedSeasonDifficulty);
        field("stage_provinces", r.StageProvinces);
        field("shop_special_item_times", r.ShopSpecialItemTimes);
        field("charge_sku_ids", r.ChargeSkuIds);
        field("last_double_reset_time", r.LastDoubleResetTime);
        field("free_summon_time", r.SummonLastFreeTime);
        field("summons", r.SummonDictionary);
        field("summon_extra_loot", r.SummonExtraLoot);
        field("missions", r.Missions);
        field("toad_coin", r.ToadCoin);
        field("toad_package_level", r.ToadPackLevel);
        field("toad_package", r.ToadPackage);
        field("train_tower", r.TrainTower);
        field("train_tower_next_refresh_time", r.TrainTowerTicketResetTime);
        field("train_tower_ticket_buy_times", r.TrainTowerTicketBuyTimes);
        field("arena_challenge_times", r.ArenaTimes);
        field("arena_win_times", r.ArenaWinTimes);
        field("arena_failed_streak", r.ArenaFailedStreak);
        field("arena_winning_streak", r.ArenaWinningStreak);
        field("challenge_battle_failed_streak", r.ChallengeBattleFailedStreak);
        field("train_tower_failed_streak", r.TrainTowerFailedStreak);
        field("pve_failed_streak", r.PveFailedStreak);
        field("romance_failed_streak", r.RomanceFailedStreak);
        field("afk_days", r.AfkDays);
        field("wanteds", r.WantedDictionary);
        field("world_boss_energy", r.WorldBossEnergy);
    }

    // The record of a "player" JSON text; a malformed text, a value of the wrong kind or an integer outside its
    // field is a record_json::JsonReadError (nlohmann's parse_error for text that is no JSON).
    static std::shared_ptr<UserData> GetUserDataFromJson(std::string_view json);
    // The JSON text of the record, with "stronghold_lvl" written last.
    std::string ToString() const;

    // Derives what the JSON does not carry, step by step in the order of InitSteps: each step builds on the
    // maxima and records of the ones before it. packageName is the last segment of the app's package name.
    void Init(std::string_view packageName);
    struct InitStep {
        std::string_view Name;
        void (*Run)(UserData& user, std::string_view packageName);
    };
    static const std::vector<InitStep>& InitSteps();
    // The inbox at login and resynchronisation: the mail list, then the reward mails that are due.
    void InitInbox(int64_t time);
    // Asks for the mail list ("get_mail").
    void ExecuteInboxCommand(int64_t time);
    // Asks, in one "send_yield_mail", for every reward mail of the design table that has fallen due and was
    // not asked for yet; the command marks them asked for at once.
    void OpenYieldMails(int64_t time);

    // Type 1: the largest hero map key plus 1; type 2: the same over the troops; 0 for another type, an empty
    // or missing map, or any key that is not a 32-bit number.
    int32_t GetMaxSomethingCount(int32_t type) override;

    // The building of slot "0", or null without one.
    const BuildingData* StrongHoldData() const;
    // Its level; 0 without a stronghold.
    int32_t StrongHoldLevel() const;

    int32_t MaxHeroHolding() const;
    int32_t MaxEquipmentHolding() const;
    // The teams of one special kind: the inner map of SpecialTeams under the kind's number as text; empty
    // when there is none.
    const Dict<TeamData>& ChallengeEventTeams() const;
    const Dict<TeamData>& RankArenaTeams() const;
    const Dict<TeamData>& GvgTeams() const;
    const Dict<TeamData>& ChallengeBattleTeams() const;
    const Dict<TeamData>& GveTeams() const;
    const Dict<TeamData>& ToLTeams() const;
    const Dict<TeamData>& TournamentTeams() const;
    const Dict<TeamData>& EventTowerTeams() const;
    const Dict<TeamData>& SpecialTeamsOf(GdsEnumSpecialTeamType kind) const;
    // The same inner map for changing its teams; null when there is none.
    Dict<TeamData>* SpecialTeamsOf(GdsEnumSpecialTeamType kind);

    // The player section of the global settings record; null while it is not loaded.
    static const Player* GdsPlayer();
    int32_t GetSkuBuyTimes(std::string_view sku) const;
    // Pulls summed over the listed pools that have an entry.
    int32_t GetSummonIdTimes(const std::vector<std::string>& summonList) const;

    // The attribute indexer: the names of the design data's costs, rewards and buffs. An unlisted name reads 0
    // and a write to it is dropped; see UserDataIndexer.cpp for the table.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;
    int32_t ExtraNormalTeam() const { return _extraNormalTeam; }
    // Stores the value and adds the team named by the current team count when it is missing.
    void SetExtraNormalTeam(int32_t value);

    // Buildings by kind: the highest level (0 without one) and the number, on any tile.
    int32_t GetHighestBuildingLevelByBuildingType(BuildingEnum kind) const;
    int32_t GetBuildingCountByBuildingType(BuildingEnum kind) const;
    // The city. Buildings are keyed by their tile number in decimal; "first" follows the map's order. See
    // UserDataBuildings.cpp.
    int32_t IronStorageHighestLevel() const;
    int32_t FoodStorageHighestLevel() const;
    int32_t HouseHighestLevel() const;
    int32_t ForgeHighestLevel() const;
    int32_t TrainingCampHighestLevel() const;
    int32_t BarrackHighestLevel() const;
    // The first building of the highest level above 0 of the kind; null when none.
    BuildingData* GetHighestBuildingDataLevelByBuildingType(BuildingEnum kind) const;
    // The level of the first building of the kind; an InvalidOperationException without one.
    int32_t GetBuildingLevelByType(BuildingEnum kind) const;
    std::vector<std::shared_ptr<BuildingData>> GetBuildingsByBuildingEnum(BuildingEnum kind) const;
    // The player maximum a kind's count follows; None for a kind without one.
    BuffEffectEnum GetUpgradeBuffEnumByBuilding(BuildingEnum kind) const;
    // The player's current value of that maximum; 1 for a kind without one.
    int32_t GetBuildingMaxCountByBuildingType(BuildingEnum kind);
    // Whether the kind of a building record id may be built now: levels first, then the count on any tile.
    static BuildingAvailableStatus GetBuildingAvailableStatus(std::string_view buildingId, UserData& userData);
    // Unlocked tiles are those of the largest area the stronghold's level opens (through
    // GetMaxAreasUnlockedIndexFunc); the counts and lowest levels below look at buildings on them only.
    std::vector<int32_t> GetUnlockedTiles();
    int32_t GetUnlockedBuildingCountByBuildingEnum(BuildingEnum kind);
    // The slot of the lowest-level building of the kind on an unlocked tile (the first of equal levels);
    // none when there is none.
    std::optional<std::string> GetMinLevelBuildingByBuildingEnum(BuildingEnum kind);
    // That level; 2147483647 when there is none.
    int32_t GetBuildingMinLevelByBuildingEnum(BuildingEnum kind);
    bool IsAllThatBuildingReachMaxLevel(BuildingEnum kind);
    // Plain or Ruin when the kind is built on one (its level-0 conversions list the kind), else None.
    static BuildingEnum GetBaseBuildingEnumByBuildingEnum(BuildingEnum kind);
    // A base slot of the kind stands on an unlocked tile and the kind's unlocked count is below its maximum.
    bool CanBuildBuilding(BuildingEnum kind);
    // Slots of the buildings in state Upgrading: the first, and the first and the last (two entries always:
    // the same id twice for one, two nones for none).
    std::optional<std::string> GetUpgradingBuilding() const;
    std::vector<std::optional<std::string>> VipGetUpgradingBuilding() const;
    // The slot of the highest-level building of the kind that is not upgrading, crafting or researching.
    std::optional<std::string> GetFreeResearchBuildingByMaxLevel(BuildingEnum kind) const;
    // Whether the training camp or forge in the slot works on a plan not yet researched.
    bool BuildingIsResearch(std::string_view slotId) const;
    // Whether the slot exists with work begun; hands out the building and its kind's design record (both null
    // for a missing slot).
    static bool BuildingIsWorking(const UserData& userData, std::string_view slotId, BuildingData*& building,
                                  const GdsBuilding*& gdsBuilding);
    // Gems to finish the running work now; 0 when none runs or the state has no price.
    static int32_t GetSkipBuildingWorkGemNumber(const UserData& userData, std::string_view slotId, int64_t now);
    static int32_t GetSkipUpgradeGemNumber(const BuildingData& building, const GdsBuilding& gdsBuilding, int64_t now);
    static int32_t GetSkipCraftOrTrainGemNumber(const BuildingData& building, int64_t now);
    static int32_t GetSkipResearchGemNumber(const BuildingData& building, int64_t now);
    // ceiling((1 - min(elapsed / total time, 1)) x total gems) in single precision; 0 for a total time of 0.
    static int32_t ExchangeTimeToGem(int32_t totalTime, int32_t totalGems, int32_t elapsed);
    // Gems to end the cool-down of the player's wanted order of the type (which must be held).
    int32_t ExchangeTimeToGem(WantedType wantedType) const;
    // Whether a crafting or researching building has output to take at time.
    static bool HaveSomethingToCollect(const BuildingData& building, int64_t time);
    int32_t GetStorageCapacity(PlayerResourceEnum kind) const;
    // Toad coins of the current toad package level (level 0 and below count as level 1); 0 past the design's
    // list or without the toad settings.
    int32_t GetNeedToadCoin() const;
    // Appends a "building_work_complete" for every building whose work is due, in ascending slot order.
    void ProcessBuildingWorkingCompleteCommands(int64_t time, std::vector<std::shared_ptr<AbstractCommand>>& commands);
    // Completes the work of the slot (which must exist) by its state.
    void BuildingWorkComplete(int64_t time, std::string_view slotId);
    static void BuildingUpgradeComplete(int64_t time, BuildingData& building, UserData& userData);
    static void BuildingCraftOrResearchComplete(int64_t time, BuildingData& building);
    // Loading: every building's Init, and the count of buildings upgrading.
    void InitBuildings();
    // Main tasks. See UserDataTasks.cpp. One list per state, made in state order; every task of the table sits
    // in the list of its state, and _task names that state.
    using TaskList = std::vector<std::shared_ptr<TaskData>>;
    OrderedMap<TaskState, TaskList> _taskDictionary;
    Dict<TaskState> _task;
    TaskList _list;      // the tasks that became Unclaimed in the last progress pass
    TaskList _listtemp;  // the tasks that left Unlocked in the current pass over that list
    // Builds the lists once per player state (the server's Unclaimed and Claimed taken over, every other task
    // Unlocked and judged), then recomputes progress.
    void InitTaskData();
    // Moves an Unlocked task whose prerequisite is "0" or claimed to Incomplete; leaves it in the Unlocked list.
    void Judge(const std::shared_ptr<TaskData>& data);
    // Recomputes the progress of the running tasks and promotes those at their target, raising Taskcomplete
    // for each; the commands call it after changes that can advance one.
    void TaskProgressChange();
    // After the claim reply: the task becomes Claimed and its followers are judged.
    void FinishTask(std::string_view id);
    // The live list of a state (sorting it sorts the player state's list); empty for a state without one.
    std::span<std::shared_ptr<TaskData>> GetTaskDictionary(TaskState state);
    // The index into the settings' AreaToTiles of the largest area the stronghold's level unlocks, handing out
    // the stronghold's AreasUnlocked rows; installed by the buildings feature. Unset: -1 and no rows.
    static std::function<int32_t(UserData&, std::vector<std::vector<int32_t>>&)> GetMaxAreasUnlockedIndexFunc;
    // The cleared trial-tower level: the current stage's level minus 1, plus 1 once it is beaten.
    int32_t TrainTowerLevel() const;

    // Gems and jade: free plus paid; grants go to one channel, spends take the paid channel first.
    int64_t GetGem() const override;
    void AddGem(int32_t number, ChannelType channel) override;
    void ConsumeGem(int32_t number, PlatformType platform) override;
    int64_t GetJade() const override;
    void AddJade(int32_t number, ChannelType channel) override;
    void ConsumeJade(int32_t number, PlatformType platform) override;

    // Items: the held record or null; adding creates the record (the design record must exist); spending an
    // item not held changes nothing.
    ItemData* GetItemByItemId(std::string_view itemId) override;
    int32_t GetItemCountByItemId(std::string_view itemId) const;
    void AddItem(std::string_view itemId, int32_t count) override;
    void CostItem(std::string_view itemId, int32_t count) override;
    // The bag. Held ids without a design record are in no list and no count; lists are sorted by the design
    // Order. See UserDataItems.cpp.
    std::vector<std::shared_ptr<ItemData>> GetItemListByType(ItemDisplayType displayType) const;
    std::vector<std::shared_ptr<ItemData>> GetItemListBySubType(GdsEnumItemSubtype subtype) const;
    // How many times the held resources and items pay the cost; 2147483647 for a cost that asks for neither.
    int32_t GetCanMakeCount(const Cost* cost) const;
    int32_t GetCanCraftItemCount(const GdsItem& item) const;
    int32_t GetCanTrainHeroCount(const GdsTrainHero& trainHero) const;
    // New items: flag -1 and a design record that takes part in red points.
    int32_t GetNewItemNumber() const;
    int32_t GetNewItemByType(GdsEnumItemSubtype subtype) const;
    int32_t GetNewItemByType(ItemDisplayType displayType) const;
    // (is new, 1 when new else 0) of a held item with a design record; a KeyNotFoundException otherwise.
    std::pair<bool, int32_t> CheckNewItem(std::string_view itemId) const;
    std::vector<std::string> GetNewItemListToCommand() const;
    // Whether some lucky loot of the display type has the pieces it needs to be opened.
    bool GetLuckyItemByType(ItemDisplayType displayType) const;

    std::optional<std::vector<RuleHero>> GetConsumableHeroDataListByBaseId(std::string_view baseId,
                                                                           std::string_view keyId) override;
    void RemoveHero(std::string_view heroId) override;
    // Whether a hero stands in a normal, arena or special team.
    bool IsHeroInTeam(std::string_view heroId) const;

    // Hero and troop holdings. Lookups answer null for an empty id or an id not held.
    HeroData* GetHeroDataByGuid(std::string_view id) const;
    std::shared_ptr<HeroData> GetSharedHeroDataByGuid(std::string_view id) const;  // shares the held record
    TroopData* GetTroopDataById(std::string_view id) const;
    std::vector<std::shared_ptr<HeroData>> GetAllHeroes() const;
    std::vector<std::shared_ptr<TroopData>> GetAllTroops() const;
    // Part -> worn piece; null for an empty hero id.
    std::optional<WornEquipments> GetHeroEquippedEquipments(std::string_view heroId) const;
    // Marks the design collected in the handbook (absent or 0 -> 1), then stores the hero under its id.
    void AddHero(const std::shared_ptr<HeroData>& heroData);
    void AddHeroes(const std::vector<std::shared_ptr<HeroData>>* list);
    void AddTroop(const std::shared_ptr<TroopData>& troopData);
    void AddTroops(const std::vector<std::shared_ptr<TroopData>>* list);
    void RemoveTroop(std::string_view troopId);
    // Heroes counted against the holding limit: skill cards are free and a switch pair counts once.
    int32_t HeroCount() const;
    // The least developed heroes first: ascension, then level.
    static bool BreakCostHeroSort(const HeroData& a, const HeroData& b);
    std::vector<std::shared_ptr<TroopData>> GetVisibleTroops() const;
    std::vector<std::shared_ptr<TroopData>> GetElementTroopsExceptThisId(std::string_view troopId) const;
    int32_t GetHighestHeroLevel() const;
    int32_t GetHighestHeroAscend() const;
    // The hero power of the holdings' comparisons: design power, worn equipment and talents.
    int32_t GetHeroPower(const HeroData& hero) const;
    // "-1" when no hero has power above 0; the first of equal heroes wins.
    std::string GetHighestHeroByPower() const;
    std::string GetFirstHeroIdByBaseId(std::string_view baseId) const;
    std::string GetFirstTroopIdByBaseId(std::string_view baseId) const;
    int32_t GetCurrentElementMaxPower(ElementEnum elementEnum, const TeamData& teamData) const;
    int32_t GetNewHeroNumber() const;
    int32_t GetNewTroopNumber() const;
    // The id must be held.
    bool CheckNewHero(std::string_view heroId) const;
    bool CheckNewTroop(std::string_view troopId) const;
    static std::vector<std::string> GetNewHeroListToCommand(const std::vector<std::shared_ptr<HeroData>>& heroDatas);
    std::vector<std::string> GetNewTroopListToCommand() const;
    // The smallest non-negative number that is no held hero id.
    static std::string HeroNewGuid(const UserData& userData);
    // The first handbook listing the kingdom's area; "1" when none does.
    std::string GetHandBookId() const;
    // The heroes collecting a training camp yields; null without a player state or for another building.
    static std::optional<Dict<std::shared_ptr<HeroData>>> GenerateCollectHeroData(UserData* userData,
                                                                                  std::string_view id, int64_t time);

    // Equipment holdings. Operations taking a piece id require a held piece (KeyNotFoundException).
    void InitEquipments();
    void RefreshHeroPowerWithEquipment(std::string_view heroId);
    // Puts the pieces on the hero (none or empty takes them off), taking off what the hero wore there.
    void WearEquipments(const std::vector<std::string>& ids, const std::optional<std::string>& heroId);
    void EquipmentEnhance(const EnhanceCommandReturn& result);
    void EquipmentEvolve(std::string_view id, const OrderedMap<int32_t, EquipmentBuffData>& enchants,
                         bool addEvolution);
    void EquipmentDecompose(const std::vector<std::string>& ids);
    void WhenHeroDecompose(std::string_view heroId);
    std::shared_ptr<EquipmentData> GetEquipment(std::string_view id) const;
    std::vector<std::string> GetAllEquipmentIds() const;
    void AddEquipment(const std::shared_ptr<EquipmentData>& piece);
    std::vector<std::string> GetEquipmentsByPart(EquipmentPartType part, bool unwornOnly) const;
    std::optional<std::string> GetHeroEquipmentInfo(std::string_view heroId, EquipmentPartType part) const;
    int32_t GetNewEquipmentNumber() const;
    std::vector<std::string> GetNewEquipmentListToCommand() const;
    // The take-off cost of every piece another hero wore and of every piece of this hero they replace.
    std::shared_ptr<Cost> GetWearEquipmentCost(const std::vector<std::string>& ids,
                                               const std::optional<std::string>& heroId) const;
    // Higher star, then higher power, then the smaller design id.
    std::string GetEquipmentMax(const std::vector<std::string>& ids) const;
    // Wears the best unworn piece on every empty part through the wear command "hero_equip"; false when none
    // fits.
    bool OneKeyWearHeroEquipment(int64_t time, std::string_view heroId);

    // Teams (UserDataTeams.cpp). A team code tells hero and troop lists where a unit stands: the team id in the
    // editing copy, normal team id + 50, arena type + 100, special 150 + 50 x the kind's position + team id.
    // The codes of the teams holding the unit, ascending by number, from the first family (editing copy,
    // normal, arena, special) that holds it; none when no family does. Any map may be missing.
    static std::optional<std::vector<std::string>> GetHeroInTeams(std::string_view heroId,
                                                                  const Dict<TeamData>* currentSelectDatas,
                                                                  const Dict<TeamData>* teamDatas,
                                                                  const Dict<TeamData>* arenaTeamDatas,
                                                                  const Dict<Dict<TeamData>>* specialTeams);
    static std::optional<std::vector<std::string>> GetTroopInTeams(std::string_view troopId,
                                                                   const Dict<TeamData>* currentSelectDatas,
                                                                   const Dict<TeamData>* teamDatas,
                                                                   const Dict<TeamData>* arenaTeamDatas,
                                                                   const Dict<Dict<TeamData>>* specialTeams);
    // The slot of the unit in the team of teamList's first code; a special code names team (code mod 50) of
    // every kind. None when that team does not hold the unit.
    static std::optional<std::string> GetHeroInTeamsPos(std::string_view heroId,
                                                        const Dict<TeamData>* currentSelectDatas,
                                                        const Dict<TeamData>* teamData,
                                                        const std::vector<std::string>& teamList,
                                                        const Dict<TeamData>* arenaTeamDatas,
                                                        const Dict<Dict<TeamData>>* specialTeams);
    static std::optional<std::string> GetTroopInTeamsPos(std::string_view troopId,
                                                         const Dict<TeamData>* currentSelectDatas,
                                                         const Dict<TeamData>* teamData,
                                                         const std::vector<std::string>& teamList,
                                                         const Dict<TeamData>* arenaTeamDatas,
                                                         const Dict<Dict<TeamData>>* specialTeams);
    // Team power with this player's records; the team must be in teams (KeyNotFoundException).
    int32_t GetTeamPower(const Dict<TeamData>& teams, std::string_view teamId) const;
    // Per hero slot: design power, talent power (computed and stored first when levels are learnt and none is
    // stored), the troop under the same slot key and the hero's worn pieces among equipmentDic. Units named
    // by a non-empty slot must be in the maps (KeyNotFoundException).
    static int32_t GetTeamPower(const TeamData& teamData, const Dict<std::shared_ptr<HeroData>>& heroDataDic,
                                const Dict<std::shared_ptr<TroopData>>& troopDataDic,
                                const Dict<std::shared_ptr<EquipmentData>>& equipmentDic);
    // The equipment the team's heroes wear now; 0 for a team id not in the map.
    int32_t GetTeamEquipmentPower(const Dict<TeamData>& teamDatas, std::string_view teamId) const;
    int32_t GetTeamCost(const Dict<TeamData>& teams, std::string_view teamId) const;
    static int32_t GetTeamCost(const TeamData& teamData, const Dict<std::shared_ptr<HeroData>>& heroDataDic);
    // A deep copy of the teams the team editor edits in a mode; none for a challenge-event index outside 0 to
    // 2 (and for the normal teams when the player has none). A named team that does not exist is a
    // KeyNotFoundException, except in the arena-defence mode, whose copy is then empty.
    static std::optional<Dict<TeamData>> GetCloneTeamDataByTeamTypeAndOtherType(
        const UserData& userData, EditTeamPageModeEnum teamPageModeEnum, GdsEnumArenaType arenaType,
        int32_t challengeEventModesIndex, bool questMode, const std::optional<std::string>& eventTowerId);
    // Puts the new form of a switchable hero into every hero slot of the old one (special, normal, arena).
    void SpHeroChangeTeam(std::string_view baseHeroId, std::string_view newHeroId);
    // The five empty teams "0" to "4" of a new player; an id already present is an ArgumentException.
    static void InitNewPlayerTeamData(UserData& userData);
    // The alliance war's attack team (special kind AllianceWar, key GvgAttackTeamId). Without that team the
    // three operations change nothing. A hero used in the war [start, end) empties the team's hero slots.
    void CheckAllianceWarAttackTeamUsed(int64_t allianceWarStartTime, int64_t allianceWarEndTime);
    void ClearAllianceWarTeam();
    // Marks the team's heroes, and their switch partners, used for the war attack at time.
    void AllianceWarTeamActivity(int64_t time);
    // Builds the attack team from the heroes not used in the war in force and stores it with
    // "set_special_teams"; false, changing nothing, when every hero is used.
    bool AllianceWarAutoEditAttackTeam(int64_t time);
    // The orders of the automatic team: whether a goes before b.
    static bool AllianceWarHeroCompareMethod(const HeroData& a, const HeroData& b);
    static bool AllianceWarTroopCompareMethod(const TroopData& a, const TroopData& b);
    // Whether a challenge event's fight phase is over at time: no id, no such record, or its end passed.
    bool ChallengeEventFightHasFinished(int64_t time, const std::optional<std::string>& id) const;

    void AddPlayerAvatar(std::string_view avatarId) override;
    void AddPassTime(std::string_view passId, int32_t duration) override;

    int32_t GetTaskState(std::string_view taskId) override;
    const RuleStage* GetHistoryStage(std::string_view stageId) override;
    const RuleStage* GetCurrentStage(std::string_view stageId) override;
    std::vector<RuleQuestSetStages> GetQuestSetStages(std::string_view stageId) override;
    int32_t GetOneTimePackageBuyCount(std::string_view packageId) override;
    std::vector<RuleEquipment> GetEquipments() override;
    int32_t GetSkuBuyTimes(std::string_view sku) override;
    std::string GetPackageName() override;
    bool HasFriendInvite() override;
    bool HasFriendReward(int32_t rewardId) override;
    bool HasInviterReward(int32_t rewardId) override;
    bool HasPlayerLabels() override;
    int32_t GetPlayerLabel(std::string_view label) override;
    int32_t GetSummonTimes(std::string_view summonId) override;

    // Energies. The setters clamp at 0, raise the kind's change event and update the recovery timers.
    void UpdateEnergyTime(int64_t time);
    void SetWorldEnergy(int64_t time, int32_t number) override;
    void SetTitanEnergy(int64_t time, int32_t number) override;
    void SetArenaEnergy(int64_t time, int32_t number) override;
    void SetChallengeBattleEnergy(int64_t time, int32_t number) override;
    void SetTrainTowerTicket(int32_t number);
    void SetGvgEnergy(int64_t time, int32_t number);
    void SetGveFightTimes(std::string_view gveId, int32_t number, int32_t buyTimes);
    int32_t GetGveEnergy(std::string_view gveId) const;
    // Stores an amount and a timer as a server reply states them; a kind without a timer is an argument error.
    void RecoverEnergyData(EnergyEnum kind, int32_t number, int64_t time);
    // The second half of a recovery step: the new amount, then the timer moved on by interval.
    void SetEnergyTime(int64_t time, EnergyEnum kind, int32_t number, int32_t interval);
    // The co-op record of a co-op settings id; null when the player has none.
    GvePlayerData* GetGvePlayerData(std::string_view gveId);

    void AddExp(int32_t addExp) override;
    void OnUpgradeLevel(int32_t old, int32_t newLevel);
    void ApplyLevelUpgradeBuffEffect(int32_t old, int32_t newLevel);
    void ClearBuffs();
    void ClearUpgradeBuffEffect();

    int64_t GetResourceCountByResourceType(PlayerResourceEnum kind) const;
    int64_t GetResourceMaxCountByResourceType(PlayerResourceEnum kind) const;
    // The progress of a task's end condition; a task or stage type outside the table is an argument error.
    int64_t GetEndCostProgress(const EndCost& endCost) const;
    // Whether every range condition of the cost holds.
    bool CheckCostBetween(const Cost& cost);
    void AddJadeAndGemPoint(int32_t value);

    // Function switches ("function_started"): false for an absent map or key.
    bool FunctionSwitch(int32_t key) const;
    bool FirstChargeDouble() const { return FunctionSwitch(8); }
    bool ArenaVersionCheck() const { return FunctionSwitch(16); }
    bool AdsTowerAdsOpen() const { return FunctionSwitch(21); }
    bool WatchTowerAdsOpen() const { return FunctionSwitch(22); }
    bool PveEnergyAdsOpen() const { return FunctionSwitch(23); }
    bool BattleLogArena() const { return FunctionSwitch(26); }
    bool BattleLogRankArena() const { return FunctionSwitch(27); }
    bool BattleLogTournament() const { return FunctionSwitch(28); }
    bool BattleLogGvg() const { return FunctionSwitch(29); }
    bool BattleLogTrainTower() const { return FunctionSwitch(30); }
    bool BattleLogEventTower() const { return FunctionSwitch(31); }
    bool QuestionTowerAdsOpen() const { return FunctionSwitch(33); }
    // Function open types ("function_config"): Closed for an absent map or key.
    GdsEnumOpenType FunctionOpenType(int32_t key) const;
    GdsEnumOpenType ChallengeBattleOpenType() const { return FunctionOpenType(10); }
    GdsEnumOpenType GuaranteeMonthHero() const { return FunctionOpenType(15); }
    GdsEnumOpenType RankArenaOpenType() const { return FunctionOpenType(18); }
    GdsEnumOpenType WorldBossOpenType() const { return FunctionOpenType(19); }
    // Whether the inbox shows a battle log of this fight type.
    bool BattleLogOpen(const BattleReplayLog& battleReplayLog) const;

    // A setting of the player; the first read of an unset key stores its default and sends it.
    bool GetPlayerSetting(const std::string& key);
    // The avatar text with the part of id's type replaced by id; none when id has no avatar record.
    std::optional<std::string> GetSettingAvatar(std::string_view id) const;
    // The kingdom's new period with total protection (second plan) or without it (first plan).
    bool IsInPeriodByFirstPlan(int64_t time) const;
    bool IsInPeriodBySecondPlan(int64_t time) const;

    // Scheduled mission events. See UserDataScheduledTasks.cpp. Ids whose creation, or whose unregistration or
    // clearing, is in flight; neither set is saved, so a reload checks afresh.
    StringSet SendCommandScheduledTask;
    StringSet RemoveScheduledTask;
    // Asks the server ("create_schedule") for every event that has become available to the player.
    void CheckScheduledTask(int64_t time);
    // False without a design record, for a player lacking its group key or holding one of its exclusions.
    bool CheckScheduledTaskAbGroup(std::string_view scheduleId) const;
    // Drops the accumulated-purchase entries without a record or outside the record's view window.
    void CheckAccrueTask(int64_t time);
    // Asks ("create_exchange_equipment_up") for every running equipment exchange event not held yet.
    void CheckEquipmentEventTask(int64_t time);
    std::vector<ScheduledTaskData> GetShowScheduledTask() const;
    // Unregisters events in their expiry period and clears those past it; the tick calls it every second.
    void CheckScheduledTaskExpire(int64_t time);
    void ScheduledTaskCommandCallBack(std::string_view scheduledId);
    void OpenScheduledTask(std::string_view scheduledId, ScheduledTaskData schedule);
    void UpdatePlayerProgress(std::string_view scheduledId, OptDict<int32_t> data, OptDict<ScheduledTaskStatus> status);
    void GetScheduledTaskActiveReward(std::string_view scheduledId, int32_t index);
    // Collects one mission: its points go to the event, reached thresholds unlock.
    void GetScheduledTaskMissionReward(std::string_view scheduledId, std::string_view missionId);
    void UpdateScheduledTaskMultipleStatus(std::string_view scheduledId);
    void GetScheduledTaskFinalReward(std::string_view scheduledId);
    // The queries of the event screens; an absent event or record answers the fallback named.
    ScheduledTaskStatus GetScheduledTaskStatus(std::string_view scheduledId, std::string_view missionId) const;
    int32_t GetScheduledTaskRemainTime(int64_t currentTime, std::string_view scheduledId) const;  // 0
    int32_t GetScheduledTaskEndTime(int64_t currentTime, std::string_view scheduledId) const;     // 0
    int64_t GetScheduledTaskTabStartTime(std::string_view scheduledId, int32_t index) const;      // 0
    // Missions done and not collected (Accepted): of one column, of a tab, of the tabs started by currentTime.
    int32_t GetScheduledTaskFinishNumberByColumn(std::string_view scheduledId, int32_t tabIndex,
                                                 int32_t columnIndex) const;
    int32_t GetScheduledTaskFinishNumberByDay(std::string_view scheduledId, int32_t tabIndex) const;
    int32_t GetScheduledTaskFinishNumberByAll(int64_t currentTime, std::string_view scheduledId) const;
    bool CanGetFinalYield(int64_t currentTime, std::string_view scheduledId) const;
    // Ended for an event not held or a threshold it does not list.
    ScheduledTaskStatus GetMultiYield(std::string_view scheduledId, int32_t index) const;

    // One-time, tab and achievement packages (UserDataPackages.cpp). Neutral answers (0, false, -1) for a
    // package not held or without a design record.
    // Held packages that count as gone until the next load (value 0); rebuilt by InitOneTimePackage, never stored.
    Dict<int32_t> RemoveOtpDictionary;
    void InitOneTimePackage();
    // The A/B rule: the design's group key among the player's groups (or none set) and none of its exclusions.
    bool CheckOneTimePackageAbGroup(std::string_view packageId) const;
    // Whether the design may open for the player at time (its open trigger has fired).
    bool CheckOneTimePackageRequirements(int64_t time, const GdsOneTimePackage* package);
    void OpenOneTimePackage(std::string_view packageId, int64_t startTime);
    bool OtpPackageCheckPopup(int64_t time, std::string_view packageId) const;
    void OneTimePackagePopupView(int64_t time, std::string_view packageId);
    int64_t GetOneTimePackageRemainTime(int64_t currentTime, std::string_view packageId) const;
    // Tabs, counted from 0 in design order: seconds until tab index starts (0 once started; the largest value
    // for a package not held), seconds it has left, the last started tab still running (-1 for none), its
    // purchases left, and whether any tab is still to come or still selling.
    int64_t GetTabOtpStartTime(int64_t currentTime, std::string_view packageId, int32_t index) const;
    int32_t GetTabPackageLastTime(int64_t time, std::string_view packageId, int32_t index) const;
    int32_t GetTabOtpRemainTime(int64_t currentTime, std::string_view packageId, int32_t index) const;
    int32_t GetTabOtpIndex(int64_t currentTime, std::string_view packageId) const;
    int32_t GetTabOtpRemainTimes(std::string_view packageId, int32_t index) const;
    bool CheckTabPackageStatus(int64_t time, std::string_view packageId) const;
    int32_t GetOneTimePackagesRemainTimes(std::string_view packageId, std::string_view skuId) const;
    int32_t GetPackageGemDealRemainTimes(std::string_view packageId, std::string_view gemDealId) const;
    // A paid product of a held package: its purchases left drop by 1 (below 0 too), then the sell-out check;
    // the package id, or none when the package is not held.
    std::optional<std::string> BuyOtpSuccessBySku(std::string_view packageId, std::string_view sku);
    // A gem deal bought: its purchases left drop by 1 but never below 0, then the sell-out check.
    void BuyOtpSuccessByGemDeal(std::string_view packageId, std::string_view gemDealId);
    // Runs "otp_sell_out" when nothing of the held package has purchases left.
    void CheckOtpOut(std::string_view packageId);
    std::optional<std::string> BuyAchievementPackageSuccessBySku(std::string_view packageId, std::string_view sku);
    bool GetOneTimePackageCanFree(int64_t time, std::string_view packageId) const;
    // In a package sold in sequence: whether the product waits for the one before it to sell out.
    bool GetOneTimePackageLimitSku(std::string_view packageId, std::string_view skuId) const;
    // Drops a package whose window has closed and counts it as ended (buy count 0) unless it was sold out.
    void OneTimePackageExpire(int64_t currentTime, std::string_view packageId);

    // Choice packages (UserDataChoicePackages.cpp).
    // Held packages hidden until the next load; rebuilt by InitChoicePackage, never stored.
    StringSet RemoveChoicePackageDictionary;
    void InitChoicePackage();
    bool CheckChoicePackageAbGroup(std::string_view packageId) const;
    // Asks the server ("check_show_choice_package") to open every design that may open now.
    void CheckOpenChoicePackage(int64_t time);
    bool CheckChoiceRequirements(int64_t time, const GdsChoicePackage* package);
    void OpenChoicePackagePackage(int64_t currentTime, std::string_view packageId);
    // The paid unit recorded on the first held package offering it; its package id, or none.
    std::optional<std::string> BuyChoicePackageSuccessBySku(int64_t currentTime, std::string_view unitId);
    std::vector<std::string> CheckChoicePackagePopup(int64_t time) const;
    bool ChoicePackageCheckPopup(int64_t time, std::string_view packageId) const;
    void ChoicePackagePopupView(int64_t time, std::string_view packageId);
    void ChoicePackageExpire(std::string_view packageId);
    int32_t GetChoicePackageLastTime(int64_t time, std::string_view packageId) const;
    // The bought unit; empty when not bought or not held.
    std::string GetChoicePackageStatus(std::string_view packageId) const;
    // Seconds until reward index falls due; the largest value for a package not held or a reward it lacks.
    int32_t GetChoicePackageRewardToStartRemainTime(int64_t time, std::string_view packageId, int32_t index) const;
    // Marks the reward collected; the last one removes the package.
    void GetChoicePackageReward(std::string_view packageId, std::string_view index);

    // Cycle packages and their coupon (UserDataCyclePackages.cpp).
    // The cycle types found due by the last refresh check; not stored.
    std::vector<std::string> _cyclePackagesRefreshCheckList;
    void InitCyclePackages();
    // Asks the server ("refresh_cycle_package") for every day, week or month type whose refresh time has come.
    void CheckCyclePackageRefresh(int64_t time);
    void RefreshCyclePackages(int64_t refreshTime, std::string_view cyclePackageType);
    std::optional<std::string> WhenCyclePackageChargeSuccess(std::string_view packageId);
    bool CheckCyclePackageCanCharge(std::string_view packageId) const;
    int32_t GetCyclePackageFreeSku(std::string_view cyclePackageType) const;
    int32_t GetAllCyclePackageSkuFree() const;
    // Whether a coupon runs for a package of the type (an empty type matches every type).
    bool GetAllCyclePackageDiscount(std::string_view cyclePackageType) const;

    // Gem deal sets (UserDataGemDeals.cpp).
    void UpdateAllGemDealSet(int64_t time);
    // The sets whose deal runs now, as the mall shows them, in the running deals' order.
    std::vector<GemDealSet> GetGemDealSetShow(int64_t time);
    bool CheckGemDealSetAbGroup(std::string_view gemDealSetId) const;
    int32_t GetGemDealSetCanBuy(std::string_view gemDealSetId, std::string_view gemDealId) const;
    void GemDealBuySuccess(std::string_view gemDealSetId, std::string_view gemDealId);
    bool GetGemDealPushState(std::string_view gemDealSetId) const;
    bool GetGemDealRedPoint(std::string_view gemDealSetId) const;
    // Set id -> deal id: the sets still running that deal lower their hold icon, or mark their red point seen.
    void PushGemDeal(const Dict<std::string>& data);
    void GemDealRedPoint(const Dict<std::string>& data);

    // Co-op stages (UserDataCoop.cpp). A co-op id the player holds no record of changes nothing and shows no
    // red point; one without a settings record is a design-data lookup error.
    // Chooses the co-op ids of the player's area and empties the co-op teams that hold used heroes.
    void InitGve();
    void GveEnd(std::string_view gveId);
    void GveFightStartTime(int64_t time, std::string_view gveId);
    bool ShowGveRedPoint(std::string_view gveId, GveDataStatus gveDataStatus);
    // The alliance war: its unlock cost checks as 0 against the player; the special teams' keys.
    bool CheckPlayerUnlockAllianceWar();
    void InitGvgData();

    // Fights, bounty orders and the world boss (UserDataFights.cpp).
    // The streak counters of a finished fight; a fight type outside 0 to 17 is an ArgumentOutOfRangeException.
    void UpdateFightData(const FightSettlement& settlement);
    // jsonStr maps ids to orders: stored under the map key (UpdateWanted) or under the order's own Id
    // (UpdateWantedReplace), added or replaced. A text that does not read is a record_json::JsonReadError.
    void UpdateWanted(std::string_view jsonStr);
    void UpdateWantedReplace(std::string_view jsonStr);
    // The orders of jsonStr, by map key; a text that does not read is a record_json::JsonReadError.
    static Dict<WantedData> ReadWanteds(std::string_view jsonStr);
    void SetWorldBossEnergy(int32_t value);
    // The summary of "kingdom_boss_info" and the window of its list that is current; a null object changes
    // nothing, a summary without windows keeps the current window.
    void InitWorldBossData(const nlohmann::ordered_json& jObject);

    // The inbox (UserDataMail.cpp). A mail is shown while time is before its EndTime.
    static bool IsTheMailEnableShow(int64_t time, const ProtocolMail& mail);
    // Shown mails, newest first (equal times in inbox order).
    std::vector<std::string> GetEnableShowMail(int64_t time) const;
    // Shown, not collected and without a minimum reward version: what "claim all" takes, in inbox order.
    std::vector<std::string> GetEnableGainMailIds(int64_t time) const;
    // No longer shown or already collected: what "delete all" takes, in inbox order.
    std::vector<std::string> GetEnableRemoveMailIds(int64_t time) const;
    // Every held mail of the list becomes read and collected (the claim reply).
    void UpdateMailGainState(const std::vector<std::string>& mailIds);
    void ExecuteDeleteCommand(int64_t time, std::vector<std::string> deleteIds);
    void ExecuteReadCommand(int64_t time, std::vector<std::string> readIds);
    // Takes the claim command's arguments and executes nothing: the inbox screens claim directly.
    void ExecuteGainCommand(int64_t time, const std::vector<std::string>& gainIds, std::string_view version);

    // Pop-up mails and forced pop-up records (UserDataPopups.cpp).
    // Asks once per run ("create_popup_mail") for every pop-up mail of the table, in table order, that is
    // neither held nor asked for since start and whose requirements the player meets. The id is recorded as
    // asked for before the command goes out, so neither a failed reply nor a later call asks again.
    void CreatePopupMails(int64_t time);
    // Stores the record under its kind, replacing an older record of that kind.
    void SetForcePop(ForcePop forcePop);

    // Summon pools (UserDataSummon.cpp). Replaces the list's content with the pools the player may use at time
    // in the kingdom's area: while guiding the guide pools of the area in their settings order, nothing else
    // tested; otherwise the table's pools that pass the level, listing, protection and time tests, with one
    // elemental pool in rotation, ordered by Order (equal orders in table order). A guide pool without a
    // record is left out; a kingdom without a record has no area, so only pools of every area are offered.
    static void GetSummonPoolData(std::vector<std::string>& summonPoolIdList, const UserData& userData, int64_t time,
                                  std::string_view kingdomId, bool isGuiding);

    // Red points (UserDataRedPoints.cpp): counts and flags for the entry badges, shown when above 0 or true.
    // Pure reads; each answers 0 or false when the record it names is absent. Now is UpdateTime unless a time
    // is given.
    // Unread mails still shown at time.
    int32_t GetInboxRedPoint(int64_t time) const;
    // The leaderboard's rewards not yet taken (state 0) that its reward table lists.
    int32_t GetRankingRedNum(std::string_view id) const;
    int32_t GetRankAllRed() const;
    // The online treasure's steps ready to claim at currTime; at most 1 unless it accumulates.
    int32_t GetOnlineTreasureRedNum(std::string_view id, int64_t currTime) const;
    // The treasure's rewards: those listed with both a time and a reward set (the shorter of the two lists).
    static size_t OnlineTreasureRewardCount(const GdsOnlineTreasure& design);
    // Missions of the activity task done with the reward waiting.
    int32_t GetCanCollectActiveTaskMissionNum(std::string_view taskId) const;
    int32_t GetActiveTaskRed(std::string_view id) const;
    // Multi rewards waiting in the activity task "1".
    int32_t GetActiveTaskMultiRed() const;
    // The battle pass's missions done, over every group and the daily ones.
    int32_t GetBattlePassTaskRed(std::string_view battlePassId) const;
    // Its free-track rewards waiting, and the paid track's once the pass is owned.
    int32_t GetBattlePassRewardRed(std::string_view battlePassId) const;
    // Heroes ready to activate in the area's handbook that it lists by now.
    int32_t GetPictorialBookRedNum() const;
    // The handbook's mission rewards that the activated heroes reach and that were not taken.
    int32_t GetPictorialBookReward() const;
    // Dice of the dice board held, or one of its multi rewards waiting (value 2).
    bool GetHopscotchRed(std::string_view id) const;
    // The sign-in's steps open and not collected; a daily-bonus sign-in answers 0 or 1.
    int32_t GetSignRewardRed(std::string_view signId) const;
    // 1 once the refresh time has passed.
    static int32_t GetExchangeShopRedNum(int64_t currentTime, int64_t nextRefreshTime);

    // Friend invitations, avatar parts and the client version (UserDataSocial.cpp).
    // The required value of the cost's first item; 0 for a cost without items.
    static int32_t GetInviteTaskRequiredLevel(const Cost* cost);
    // The invited friends by level, then registration time (low 32 bits), both descending.
    std::vector<FriendInfo> GetInviteFriendInfoList() const;
    int32_t GetUpToStandardCount(const GdsInvitorReward& invitorReward) const;
    bool CheckInviterRewardConditions(const GdsInvitorReward& inviteReward) const;
    bool InviteTaskCollected(const GdsInvitorReward& invitorReward);
    bool FriendTaskCollected(const GdsFriendReward& friendReward);

    // The owned avatar parts of one type, leaving out limited parts expired before the clock.
    std::vector<std::string> GetAvatars(int32_t type);
    void AddAvatar(std::string_view id);

    // Whether the player may meet another of targetClientVersion: always while the arena version check is off;
    // otherwise unless myClientVersion is older.
    bool CheckClientVersion(std::string_view myClientVersion, std::string_view targetClientVersion) const;

    // Passes (UserDataPasses.cpp). A record for every design pass, each bound to its design and this player;
    // the tick checks them every second.
    void InitPass();
    void CheckPass(int64_t time);
    // Whether the battle pass is offered in this build: its PackageName list is empty, or the application
    // identifier contains one of its entries. The package is not consulted.
    bool AdjustBattlePassPackage(const std::string& package, std::string_view battlePassId) const;

    // The toad package (UserDataToad.cpp). Without the toad's design record the package is never started.
    void InitToad();
    // After a stage raid and a toad refresh: starts the package, or opens its countdown once the coins suffice.
    void CheckToad(int64_t time);
    void CheckCreateToad(int64_t time);
    void CheckToadCollectFull(int64_t time);
    // Every second: asks to clear a package whose countdown ended strictly before time.
    void CheckToadExpire(int64_t time);
    // The replies' changes and the store purchase of a level.
    void CreateToadPackage(int64_t time);
    void RefreshToadPackage(int64_t time);
    void ToadPackageExpire();
    void ToadPackageLevelUp();
    void GetToadPackageReward();
    bool CheckToadAbGroup() const;
    // Level indices the toad screen shows open (unlock) or locked; without an argument the levels passed.
    std::vector<int32_t> GetToadItem(bool unlock) const;
    std::vector<int32_t> GetToadItem() const;

    // The item shop (UserDataShop.cpp).
    // The non-exchange shop items of the type, by ascending Order; cached for the life of the player state.
    const std::vector<std::string>& GetShopItemDic(ShopItemType type);
    bool IsSpecialProp(std::string_view itemId) const;
    // The special price after the purchases so far; the item must be a special prop.
    int32_t GetSpecialPropPrice(std::string_view itemId) const;
    bool CanBuySpecialProp(std::string_view itemId) const;
    void BuySpecialProp(std::string_view itemId);
    // A store item bought with real money loses its first-purchase bonus.
    void BuyFinishChargeItem(std::string_view skuId);

    // Funds and the month-hero counters (UserDataFunds.cpp).
    void WhenChargeFund(std::string_view fundId);
    void GetFundTaskReward(std::string_view fundId, std::string_view taskId);
    FundStatus GetFundStatus(int64_t currentTime, std::string_view fundId);
    // Kingdom fund tiers still to collect: of one fund, of the funds shown at time, of the funds held.
    int32_t GetKingdomFundRewardRed(std::string_view fundId) const;
    int32_t GetAllKingdomFundRewardRed(int64_t time);
    int32_t GetAllKingdomFundRewardRed() const;
    // Restarts the month-hero counters when the time and the stored time fall into different periods.
    void CheckMonthHero(int64_t time);

    // Lucky draw prices (UserDataLuckyDraw.cpp). times is the batch size, 1 or 10; the draw's design record and
    // the player's draw state must exist (a KeyNotFoundException otherwise).
    int32_t GetCostTimesIndex(int32_t times, std::string_view eventDrawId) const;
    int32_t GetOriginDisCount(int32_t times, std::string_view eventDrawId) const;
    float GetDiscount(int32_t times, std::string_view eventDrawId) const;
    // The first alternative of the tier the player can pay, else the last; -1 for a ten-draw without prices.
    int32_t GetCostIndex(int32_t times, std::string_view eventDrawId, int32_t timesIndex) const;

    // Stage progress and the history book (UserDataStages.cpp). A position's value is season x 10000 +
    // province x 100 + stage; the furthest position keeps the first of equal values.
    static const OrderedMap<std::string, ::SeasonProvinceStageInfo>& SeasonProvinceStageInfoDictionary();
    static int32_t GetSeasonProvinceStageInfoValue(const ::SeasonProvinceStageInfo* info);
    // The stage's campaign position, or null for a stage no season lists.
    static const ::SeasonProvinceStageInfo* GetSeasonProvinceStageInfo(std::string_view stageId);
    // The furthest position over every campaign record, whatever its stars; (1, 1, 1) without one.
    ::SeasonProvinceStageInfo SeasonProvinceStageInfo();
    // The furthest campaign position with stars in the mode; (1, 1, 1) without one.
    static ::SeasonProvinceStageInfo GetSeasonProvinceStageInfo(UserData& userData, GdsEnumStageMode stageMode);
    // The furthest position with stars in the mode inside the romance's chapter; (chapter, 1, 1) without one,
    // (1, 1, 1) for a romance the table lacks.
    ::SeasonProvinceStageInfo RomanceProvinceStageInfo(std::string_view romanceId, GdsEnumStageMode stageMode);
    // Whether the last stage of the province that has enemies or a boss has stars in the mode, in the history
    // or the campaign records.
    static bool FinishCurrentProvince(const UserData& userData, std::string_view provinceId, bool history,
                                      GdsEnumStageMode stageMode);
    static bool FinishCurrentSeason(const UserData& userData, std::string_view seasonId, GdsEnumStageMode stageMode);
    static bool FinishCurrentRomance(const UserData& userData, std::string_view romanceId, GdsEnumStageMode stageMode);
    // Whether the stage is cleared and has stars under exactly that mode name.
    static bool CurrentStageFinishModes(const UserData& userData, std::string_view stageId, std::string_view modesName,
                                        bool history);
    // The letters by numeric id, newest first.
    const std::vector<HistoryLetter*>& GetHistoryLetterList();
    // The listed romances the table knows, by their Order; none gives an empty list.
    void InitRomance(const std::vector<std::string>* romanceIds);

    // Quest sets and daily quests (UserDataQuestSets.cpp). A set the player does not hold gives 0 or false.
    // Stores the quest set under its Id, replacing an older record; null is ignored.
    void AddQuestSet(const PlayerQuestSet* questSet);
    // Removes the set; an empty id changes nothing.
    void RemoveQuestSet(std::string_view questSetId);
    // Finds the trial of legends in force and its window; run at load and after a push of changed quest sets.
    void InitQuestSetData();
    bool HasToLQuest() const { return ToLQuestId && !ToLQuestId->empty(); }
    // Start and end of the set's current province; the timing follows the easy list.
    int64_t GetQuestSetStartTime(std::string_view questSetId) const;
    int64_t GetQuestProvinceEndTime(std::string_view questSetId) const;
    // That end, but 0 while the start is 0.
    int64_t GetNextQuestTime(std::string_view questSetId) const;
    // Whether the last stage of the current province is cleared in the difficulty.
    bool CheckQuestSetComplete(std::string_view questSetId, QuestProvinceEnum difficulty) const;
    // Whether the current province's time is over (by the server clock) or no province is left.
    bool CheckQuestSetIsFinish(std::string_view questSetId) const;
    int32_t GetQuestRedPointNum() const;
    // Finds the daily set in force and derives the week from the next weekly refresh time.
    void InitQuestSetDailyData();
    // The refreshed record replaces the held one; the week is derived again and the refresh ends.
    void RefreshQuestSetDailyData(const PlayerQuestSetDaily& daily);
    void SetForceRefreshDailyQuest();
    // Asks the server for the daily set ("get_daily_quest_set_info") when forced or past its refresh time.
    void CheckDailyQuestRefresh(int64_t time);
    // The week type must be below the number of week entries of the set in force.
    const std::vector<const GdsProvince*>& GetWeekProvinces(WeekEnum weekType) const;
    const std::vector<std::string>& GetWeekRewardIcons(WeekEnum weekType) const;
    const std::vector<const GdsProvince*>& CurrWeekProvinces() const { return GetWeekProvinces(CurrWeekEnum); }
    const std::vector<std::string>& CurrWeekRewardIcons() const { return GetWeekRewardIcons(CurrWeekEnum); }

    // Season events and special quests (UserDataSeasonEvents.cpp).
    // Rebuilds SeasonEvents from the design table at the player's clock.
    void InitSeasonEvent();
    // The event when it applies to the player's area and one of its windows is open at the player's clock.
    std::optional<SeasonEvent> CheckAndGetSeasonEvent(const GdsSeasonEvent& record) const;
    // Adds the event and, unless the server sent one, its server record with fresh item limits. The event's
    // design record must exist.
    void AddSeasonEvent(const SeasonEvent& seasonEvent);
    // The first event in progress that covers the stage; none for an exception stage not yet cleared.
    std::optional<std::string> GetEffectiveSeasonEventIdByStageId(std::string_view stageId) const;
    // The cost factor 1 - reduce rate / 10000 (1 without an event); no cost path uses it: see the integer form.
    float GetSeasonEventStageEnergyCostReduceRate(std::string_view stageId) const;
    // A world-energy amount of the stage's fight cost under that event: the smallest integer not below
    // amount x (10000 - reduce rate) / 10000, in integers so that no float rounding adds a point. The stage
    // begin's check and payment and the team editor's cost display share it.
    int64_t GetSeasonEventStageEnergyCost(std::string_view stageId, int64_t amount) const;
    bool HaveEffectiveHistorySeasonEvent() const;
    // The first special quest set open at the time (both bounds excluded); false and an empty id without one.
    static bool GetSpQuestId(int64_t time, std::string& spQuestId);
    // The special season, its schedules and provinces must exist and the indexes lie in their lists (the
    // store's not-found error, or an ArgumentOutOfRangeException).
    PvePlotOpenEnum GetSpQuestPvePlotOpenEnum(std::string_view spQuestId, std::string_view spSeasonId,
                                              int32_t difficultyIndex, int32_t provinceIndex, std::string_view stageId,
                                              int32_t stageIndex) const;
    // The last province schedule already unlocked; 0 when none is.
    int32_t GetSpQuestUnlockIndex(std::string_view spQuestId, std::string_view spSeasonId,
                                  int32_t difficultyIndex) const;
    // The last province that has a stage in progress; the fallback when none has.
    int32_t GetCurrentStagePageIndex(std::string_view spQuestId, std::string_view spSeasonId, int32_t difficultyIndex,
                                     int32_t fallbackIndex) const;

    // The ranked arena and the tournament (UserDataArenas.cpp). The window answers compare with the clock,
    // every bound excluded; without a record for the area every answer is false.
    bool RankArenaCanView() const;
    bool RankArenaCanFight() const;
    bool RankArenaCanShowRewardButton() const;
    // Inside the application phase, not yet applied in this season.
    bool TournamentCanApply() const;
    // Fights left, defeats below the limit, inside the fight phase, applied in this season's view phase.
    bool TournamentCanFight() const;
    // Chooses the area's ranked arena and its season at the server time: without a record nothing changes;
    // without a season only RankArenaId is set.
    void RefreshRankArenaData();
    // Chooses the area's tournament settings and its season at the server time. Every call sets
    // GdsTournamentSetting (null without a record) and clears NeedExecuteTournamentStartAutoCommand and
    // TournamentEnd; without a record or a season the season's fields keep their values. With a season, a local
    // refresh arms the season's begin command even when its view start passed.
    void RefreshTournamentData(bool localRefresh);
    // The timers of the tick: the ranked arena's daily reset (one day per call), its records cleared once after
    // the view end and the next season; the tournament's fight recoveries and the next season.
    void CheckRankArena(int64_t time);
    void CheckTournament(int64_t time);
    // Appends the tournament's due begin and end commands, begin first.
    void ProcessTournamentBeginAutoCommand(int64_t time, std::vector<std::shared_ptr<AbstractCommand>>& commands);
    void InitArenaRecords();
    // Copies each record's flag from OriginalArenaRecords to the grouped record of the same id; a grouped record
    // without one keeps its flag.
    void RefreshArenaRecordsFlags();
    // Ids of the unseen records (flag -1) whose arena id begins with the type's number.
    std::vector<std::string> GetNewArenaRecordsToCommand(GdsEnumArenaType arenaType) const;

    // The alliance mission, arms races, the challenge modes and event towers (UserDataModes.cpp).
    // Chests of the mission's group whose requirement the points reach, at most the group's chest count; 0
    // without a record or a group.
    int32_t GetAllianceMissionBoxLevel(int32_t playerAllianceMissionPoint) const;
    // Done tasks waiting for their reward, plus 1 while in the activity when the tasks were last opened before
    // onThatDay; 0 without a record.
    int32_t GetAllianceMissionTaskNum(int64_t allianceMissionTaskTime, int64_t onThatDay, bool isInActivity) const;
    // Appends "auto_refresh_alliance_task" for each of the three refresh times that is above 0 and equals
    // updateTime exactly, in the order next start, super tasks, daily tasks.
    void ProcessRefreshAllianceMissionCommands(int64_t updateTime,
                                               std::vector<std::shared_ptr<AbstractCommand>>& commands);
    // Multi rewards done and waiting in the arms race; 0 for one the player does not hold.
    int32_t GetArmRaceCollectNum(std::string_view id) const;
    int32_t ChallengeBattleCoin() const { return GetItemCountByItemId(ChallengeBattleCoinItemId); }
    // After the fight end the challenge battle's teams are emptied once; from the view end its refresh is asked
    // for once.
    void CheckChallengeBattle(int64_t time);
    // After the fight end of the first listed challenge event, every challenge-event team is emptied once.
    void CheckChallengeEvent(int64_t time);
    // Whether a challenge event's view phase is over at time: no id, no such record, or its view end passed.
    bool ChallengeEventViewHasFinished(int64_t time, const std::optional<std::string>& id) const;
    // Each stage's status by ascending stage level: beaten ones Complete, the first not beaten after an unbroken
    // run of beaten ones InProgress, the rest Locked.
    void RefreshChallengeBattleStatus();
    // Ids of the event towers, in table order, once per schedule entry whose view window holds the time.
    std::vector<std::string> GetOpenEventTowerIds(int64_t time) const;
    // Asks for the creation of each open tower neither held nor pending whose requirements the player meets.
    void CheckEventTowerOpen(int64_t time);
    // Stores a created or updated tower, replacing the older record, and ends its pending creation.
    void CreateEventTowerSuccess(const EventTowerData& eventTowerData);
    // The tower's won level; 0 for a tower not held.
    int32_t GetOpenEventTowerInfo(std::string_view eventTowerId) const;

    // Automatic commands (UserDataAutoCommands.cpp). Every command a producer makes acts at the time asked
    // about and on this player state; a producer's condition holds until its command's change ends it.
    using CommandList = std::vector<std::shared_ptr<AbstractCommand>>;
    // The command to run next at time: the first of the least time that the steps produce, in step order;
    // none when no step produces one. The steps also make the changes that need no command (avatar expiry, the
    // age bookkeeping, the reset of the double first-purchase marks).
    std::shared_ptr<AbstractCommand> GetNextAutoCommand(int64_t time) override;
    struct AutoCommandStep {
        std::string_view Name;
        void (*Run)(UserData& user, int64_t time, CommandList& commands);
    };
    // The steps in their order of execution.
    static const std::vector<AutoCommandStep>& AutoCommandSteps();
    // Adds a command that falls due on an exact second once per second, through its class's processing flag;
    // only "world_boss_state_check" and "world_boss_challenge_times_reset" are added.
    static void AddCommand(const std::shared_ptr<AbstractCommand>& command, CommandList& commands);
    // World, titan, arena, challenge battle, alliance war, normal co-op, activity co-op, each while its timer
    // is due and its recovery period (or recharge schedule) grants something.
    CommandList GetEnergyGenerateCommand(int64_t time);
    // One "quest_complete" per quest set whose current province has ended.
    void ProcessQuestCompleteCommands(int64_t time, CommandList& commands);
    // One "challenge_event_finish" with every challenge event whose view end lies before time.
    void ProcessChallengeEventFinishCommands(int64_t time, CommandList& commands);
    // New season events, phase changes (the last event first) and due item-limit refreshes.
    void ProcessSeasonEventAutoCommand(int64_t time, CommandList& commands);
    // The trial tower's reset, once the clock has reached or passed its reset time.
    void ProcessTrainTowerTicketResetCommands(int64_t time, CommandList& commands);
    // The free world-boss challenges, on whole multiples of the interval since the fight start.
    void ProcessWorldBossChallengeTimeResetCommands(int64_t time, CommandList& commands);
    // The world-boss state check at the current window's view start and view end.
    void ProcessWorldBossStateCheckCommands(int64_t time, CommandList& commands);
    // Expired limited-time avatar parts give way to the last normal avatar's; a direct change.
    void ProcessChangeAvatarAutoCommand(int64_t time, CommandList& commands);
    void ProcessToLFinishAutoCommand(int64_t time, CommandList& commands);
    // One "event_tower_finish" with every tower that no window holds any more or whose window has closed.
    void ProcessEventTowerAutoCommand(int64_t time, CommandList& commands);
    void ProcessEquipmentExchangeCountRefreshCommand(int64_t time, CommandList& commands);
    // The age in natural days and the kingdom's open age.
    void ProcessUpdateAgeCommand(int64_t time, CommandList& commands);
    // The battle pass's report of a new natural day; sent to the server.
    void ProcessBattlePassNewDayCommand(int64_t time, CommandList& commands);
    // Clears the double first-purchase marks once at each listed reset time; a direct change.
    void ProcessChargeDoubleReset(int64_t time);

    static void ResetStaticFields();

private:
    // This player state as the shared pointer its commands are built with; throws InvalidOperationException
    // when no shared pointer holds it.
    std::shared_ptr<UserData> SharedSelf();
    void SetEnergyAmount(EnergyEnum kind, int64_t time, int32_t number);
    // The A/B rule of the offers: the group key empty or held, and no exclusion key held.
    bool InPlayerGroups(const std::string& abGroupKey, const std::vector<std::string>& notInGroupKeys) const;
    // The offers' player requirements through the commands' cost test, shortages reported; none passes.
    bool MeetsOfferRequirements(int64_t time, const std::shared_ptr<Cost>& requirements);
    // One design set's step of UpdateAllGemDealSet.
    void UpdateGemDealSet(const GdsGemDealSet& design, int64_t time);

    bool ChallengeEventPhaseHasFinished(int64_t time, const std::optional<std::string>& id,
                                        int64_t PlayerChallengeEvent::*end) const;

    // Set once the producer of due work has logged slot ids that do not run 0 to n - 1.
    bool _buildingSlotGapLogged = false;
};
