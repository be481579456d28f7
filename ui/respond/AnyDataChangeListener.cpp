/*
 * Each successful command arrives at CommandExecuteSuccess through the static success event of
 * AbstractCommand; its wire name and result kind pick a row from one of two constant tables, and
 * AnyDataChangeEvent is raised for the kinds in that row. Nothing is raised until the game-entered
 * action has set EnterGameBefore, so OnEnable has to run before that action fires. The flag and
 * the event are static and shared by all instances, while the two subscriptions belong to the
 * component and end with OnDisable. InstallHolderHook offers the same event to the player-state
 * holder in a reduced form that carries only an optional chat channel.
 */
#include "ui/respond/AnyDataChangeListener.h"

#include <functional>
#include <optional>

#include "gamedata/settings/SettingSections.h"
#include "net/UserDataUpdateManager.h"
#include "startup/boot/GameController.h"

namespace {
using K = UserDataChangeTypeEnum;
}  // namespace

// Rows for changes that are already visible once the local check has passed. A name may also have
// a row in ResponseTable, and then one command raises notices in both phases: "use_item" raises
// ResourceChange here and again at the reply, while "collect_building" raises building, resource
// and item changes here and HeroChange only at the reply.
const AnyDataChangeListener::Table& AnyDataChangeListener::LocalCheckTable() {
    static const Table table{
        {"activate_talent", {K::ItemChange, K::ResourceChange, K::HeroChange}},
        {"add_season_event", {K::SeasonEventChange}},
        {"begin_task", {K::BuildingChange, K::ResourceChange, K::ItemChange}},
        {"building_work_complete", {K::BuildingChange}},
        {"buy_rank_arena_fight_times", {K::ResourceChange}},
        {"buy_resource", {K::ResourceChange}},
        {"buy_shop_item", {K::ItemChange, K::ResourceChange}},
        {"buy_train_tower_ticket", {K::ResourceChange}},
        {"cancel_task", {K::BuildingChange, K::ResourceChange, K::ItemChange}},
        {"change_flag", {K::RedPointChange}},
        {"change_hero_lock", {K::HeroChange}},
        {"change_troop_lock", {K::TroopChange}},
        {"claim_activity_mission_reward", {K::RedPointChange}},
        {"collect_building", {K::BuildingChange, K::ResourceChange, K::ItemChange}},
        {"energy_generate", {K::ResourceChange}},
        {"equipment_destroy", {K::EquipmentChange}},
        {"exchange_building", {K::BuildingChange}},
        {"exchange_item", {K::ResourceChange}},
        {"hero_ascension_level_up", {K::HeroChange, K::ResourceChange}},
        {"hero_break_through", {K::HeroChange, K::ResourceChange}},
        {"hero_equip", {K::EquipmentChange}},
        {"hero_grow_star", {K::HeroChange, K::ResourceChange}},
        {"hero_level_up", {K::HeroChange, K::ResourceChange}},
        {"jade_to_gem", {K::ResourceChange}},
        {"mission_collect", {K::ItemChange, K::ResourceChange, K::TaskChange}},
        {"open_lucky_bag", {K::ResourceChange}},
        {"pass_change", {K::PassChange}},
        {"push_activity_progress", {K::SeasonEventChange}},
        {"push_ad_prize", {K::ResourceChange}},
        {"push_arena_defence_record", {K::RedPointChange}},
        {"push_chat", {K::ChatInfoChange}},
        {"refresh_exchange_shop", {K::ResourceChange}},
        {"reset_hero_talent", {K::ItemChange, K::ResourceChange, K::HeroChange}},
        {"reset_rank_arena_fight_time", {K::ResourceChange}},
        {"revive", {K::ResourceChange}},
        {"season_event_status_change", {K::SeasonEventChange}},
        {"set_avatar", {K::UserInfoChange}},
        {"set_default_team_id", {K::TroopChange}},
        {"set_team", {K::TroopChange}},
        {"skip_task", {K::BuildingChange, K::ResourceChange, K::ItemChange}},
        {"stage_consume_item", {K::ItemChange}},
        {"tournament_revive", {K::ResourceChange}},
        {"unlock_stage", {K::StageChange}},
        {"use_item", {K::ResourceChange}},
    };
    return table;
}

// Rows for changes that come with the reply. The order inside a row is the order in which
// listeners hear the kinds, so "buy_gem_deal" gives resource, item, hero and troop notices one
// after the other, each with the same change information.
const AnyDataChangeListener::Table& AnyDataChangeListener::ResponseTable() {
    static const Table table{
        {"activate_hero", {K::ResourceChange}},
        {"arena_fight_begin", {K::ResourceChange}},
        {"arena_search", {K::ResourceChange}},
        {"buy_active_item", {K::ResourceChange}},
        {"buy_battle_pass_level", {K::ResourceChange}},
        {"buy_gem_deal", {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange}},
        {"buy_gve_fight_times", {K::ResourceChange}},
        {"buy_otp_item", {K::ResourceChange}},
        {"challenge_battle_begin", {K::ResourceChange}},
        {"challenge_battle_end", {K::ResourceChange, K::ItemChange, K::StageChange, K::HeroChange, K::WantedChange}},
        {"change_nickname", {K::UserInfoChange, K::ResourceChange}},
        {"check_fund_status", {K::FundStateChange}},
        {"claim_battle_pass_reward", {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange}},
        {"claim_handbook_mission", {K::ResourceChange}},
        {"claim_mail", {K::ResourceChange}},
        {"claim_online_reward", {K::ResourceChange}},
        {"collect_building", {K::HeroChange}},
        {"collect_fund", {K::ResourceChange}},
        {"collect_kingdom_fund_reward", {K::ResourceChange}},
        {"collect_pass_reward", {K::ResourceChange, K::ItemChange}},
        {"collect_ranking_reward", {K::ResourceChange}},
        {"collect_train_tower_reward", {K::ResourceChange, K::ItemChange}},
        {"collect_wanted", {K::ItemChange, K::ResourceChange, K::WantedChange}},
        {"create_alliance", {K::ResourceChange}},
        {"draw", {K::ResourceChange}},
        {"equipment_enhance", {K::EquipmentChange}},
        {"equipment_evolve", {K::EquipmentChange}},
        {"equipment_refresh_enchants", {K::EquipmentChange}},
        {"event_tower_fight_begin", {K::ResourceChange}},
        {"fight_failed", {K::ResourceChange}},
        {"friend_rewards", {K::ResourceChange}},
        {"generate_stage_resource", {K::ResourceChange}},
        {"get_login_reward", {K::ResourceChange}},
        {"get_province_reward", {K::ResourceChange}},
        {"google_charge", {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange}},
        {"hero_grow_star", {K::HeroChange}},
        {"hero_level_up", {K::HeroChange}},
        {"invitor_rewards", {K::ResourceChange}},
        {"kingdom_boss_buy_challenge_times", {K::ResourceChange}},
        {"mission_collect", {K::ItemChange, K::ResourceChange, K::TaskChange}},
        {"open_lucky_bag", {K::ResourceChange}},
        {"open_summon_loot", {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange}},
        {"raid", {K::ResourceChange, K::ItemChange, K::HeroChange, K::TroopChange}},
        {"read_chat", {K::ChatDataGet}},
        {"refresh_event_draw", {K::ResourceChange}},
        {"skip_wanted", {K::ResourceChange, K::WantedChange}},
        {"stage_fight", {K::ResourceChange, K::ItemChange, K::StageChange, K::HeroChange, K::WantedChange}},
        {"summon", {K::ResourceChange, K::HeroChange, K::TroopChange}},
        {"titan_fight_begin", {K::ResourceChange}},
        {"troop_level_up", {K::TroopChange}},
        {"use_item", {K::ResourceChange}},
    };
    return table;
}

// The returned span points into a vector of a function-local static table, which is built on first
// use and never modified, so it stays valid after the call. A result kind other than the two
// handled here, or a name without a row, gives an empty span, and the caller's loop then does
// nothing.
std::span<const UserDataChangeTypeEnum> AnyDataChangeListener::KindsOf(std::string_view wireName, Kind kind) {
    const Table* table = nullptr;
    if (kind == Kind::LocalCheckSuccess)
        table = &LocalCheckTable();
    else if (kind == Kind::Response)
        table = &ResponseTable();
    else
        return {};
    auto row = table->find(wireName);
    if (row == table->end()) return {};
    return row->second;
}

void AnyDataChangeListener::OnAllItemsLoadingCompleteEvent() { EnterGameBefore = true; }

void AnyDataChangeListener::CommandExecuteSuccess(AbstractCommand& command, Kind kind,
                                                  const CommandChangeInfo& changeInfo) {
    // The login and the loading steps run commands too; their changes are announced by the loading itself.
    if (!EnterGameBefore) return;
    // A command without a wire name maps to nothing.
    const std::optional<std::string> name = command.Name();
    if (!name) return;
    for (UserDataChangeTypeEnum changeType : KindsOf(*name, kind)) {
        // Checked again before each kind because a handler may unsubscribe while it is being
        // called; once the last one has gone, the remaining kinds of the row are dropped.
        if (AnyDataChangeEvent.Empty()) return;
        AnyDataChangeEvent.Invoke(changeType, changeInfo);
    }
}

// Clear removes every handler, including those added through the holder hook, so whoever still
// wants notices must subscribe again. The component's own subscriptions to the command and
// game-entered events are not touched here.
void AnyDataChangeListener::ResetStaticFields() {
    EnterGameBefore = false;
    AnyDataChangeEvent.Clear();
}

void AnyDataChangeListener::InstallHolderHook() {
    UserDataUpdateManager::Hooks::SubscribeAnyDataChange =
        [](std::function<void(std::optional<int32_t>)> handler) -> UserDataUpdateManager::Unsubscribe {
        // The change kind is dropped, so the handler runs once per kind and not once per command:
        // a "begin_task" success calls it three times.
        const EventToken token = AnyDataChangeEvent.Add(
            [handler = std::move(handler)](UserDataChangeTypeEnum, const CommandChangeInfo& info) {
                // The typed read gives null when the information is not a chat channel, and the
                // handler then receives nullopt. It must therefore accept calls that have nothing
                // to do with chat.
                const std::shared_ptr<GdsEnumChatChannel> channel = info.As<GdsEnumChatChannel>();
                handler(channel ? std::optional<int32_t>(static_cast<int32_t>(*channel)) : std::nullopt);
            });
        // The token is captured by value, so the holder can keep this closure and call it later to
        // remove exactly the handler added above.
        return [token] { AnyDataChangeEvent.Remove(token); };
    };
}

// The flag is lowered before subscribing, so commands that succeed during loading stay silent.
// Enabling the component again in a running game also mutes the notices until the next
// game-entered action.
void AnyDataChangeListener::OnEnable() {
    EnterGameBefore = false;
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(&AnyDataChangeListener::CommandExecuteSuccess);
    enterGame_ = GameController::EnterGameAction.Subscribe(&AnyDataChangeListener::OnAllItemsLoadingCompleteEvent);
}

// Only the subscriptions end here; EnterGameBefore keeps its value, so other readers of the flag
// see no change when the listener is disabled.
void AnyDataChangeListener::OnDisable() {
    success_.Reset();
    enterGame_.Reset();
}
