/*
 * Works out which HUD entries are open and sends the requests for time-limited records the player
 * lacks. UpdateInternalData first sets the gates from the settings and the player, then runs four
 * table walks that filter rows by time, unlock cost and existing records before executing a
 * command by name. While active, the model listens to two global events, player-data changes and
 * successful commands, and passes them on as its own change event. The listener tokens tie these
 * handlers to the object's life and must be removed before it goes away.
 */
#include "features/hud/HudModelView.h"

#include <array>
#include <string_view>

#include "features/alliance/model/AllianceData.h"
#include "features/invites/InvitesPopupModelView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/LuckyData.h"
#include "player/OfferRules.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using PlayerData = std::shared_ptr<::Data>;


// Cost::Check of a cost against the player is 0; a missing cost passes.
bool Passes(const std::shared_ptr<Cost>& cost, UserData& user) { return !cost || cost->Check(&user, nullptr) == 0; }

// The command layer's check, announcing a missing resource as a command would.
bool Unlocked(const std::shared_ptr<Cost>& cost, UserData& user) {
    return !cost ||
           AbstractUserCommand::GetCostResponseEnum(&user, *cost, GdsEnumTaskType::None, true,
                                                    UserDataUpdateManager::Time) == 0;
}

template <class... Args>
void Run(std::string_view name, Args... args) {
    // The current time and the player always come first, followed by the caller's arguments.
    // Callers spell out the argument types because they are part of the Create call, so a changed
    // type asks the catalogue for a different signature.
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, PlayerData, Args...>(name, UserDataUpdateManager::Time,
                                                               PlayerData(UserDataUpdateManager::UserDataInstance),
                                                               std::move(args)...);
    // A null command is skipped silently, so a name the catalogue gives nothing for has no visible
    // effect.
    if (command) command->Execute();
}

// A return inside the visitor only ends the current row, so it works like continue in a loop. A
// missing table means no visits, and an id whose row is gone by its turn is skipped.
template <class T, class Visit>
void ForEachRow(const std::unique_ptr<GdsDataDictionary<T>>& table, Visit visit) {
    if (!table) return;
    // The walk may run commands; it goes over the ids as they stood.
    const std::vector<std::string> ids = table->Keys();
    for (const std::string& id : ids)
        if (const T* row = OptionalRecord(table, id)) visit(id, *row);
}

}  // namespace

void HudModelView::SwitchCityMapScene() {
    SetSceneEnum(sceneEnum_ == ::SceneEnum::City ? ::SceneEnum::Map : ::SceneEnum::City);
}

void HudModelView::Activate() {
    UserDataModelView::Activate();
    // Drops the handlers of an earlier activation, so activating twice in a row does not make each
    // event arrive twice.
    RemoveListeners();
    // Both handlers capture this, so they must not outlive the model; Deactivate and the
    // destructor remove them.
    anyChangeToken_ = AnyDataChangeListener::AnyDataChangeEvent.Add(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) { UserDataChangeEvent(kind, info); });
    successToken_ = AbstractCommand::ExecuteSuccessEvent.Add(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            CommandExecuteSuccess(command, kind, info);
        });
}

void HudModelView::Deactivate() {
    UserDataModelView::Deactivate();
    RemoveListeners();
}

// A token of 0 means not registered. Resetting both makes repeated calls harmless, which matters
// because Activate, Deactivate and the destructor all come through here.
void HudModelView::RemoveListeners() {
    if (anyChangeToken_ != 0) AnyDataChangeListener::AnyDataChangeEvent.Remove(anyChangeToken_);
    if (successToken_ != 0) AbstractCommand::ExecuteSuccessEvent.Remove(successToken_);
    anyChangeToken_ = 0;
    successToken_ = 0;
}

// Without a player the gates keep their last values. The requests can be repeated at each update
// because each walk leaves out records that are already there.
void HudModelView::UpdateInternalData() {
    if (std::shared_ptr<::UserData> user = UserData()) {
        const GdsSetting* setting = offer_rules::OptionalSetting(&GdsManager::GdsSetting);
        // A level equal to the requirement is enough: with a requirement of 10, level 10 opens the
        // entry and level 9 does not. Missing settings keep both entries closed.
        QuestsOpen = setting && user->Level >= setting->QuestRequirement;
        MallOpen = setting && user->Level >= setting->ShopRequirement;
        // No unlock cost for the player's groups nor under "default": the arena stays closed.
        const GdsArenaSetting* arena = offer_rules::OptionalSetting(&GdsManager::GdsArenaSetting);
        std::shared_ptr<Cost> arenaCost =
            arena ? arena->GetUnlockCost(user->PlayerGroup.value_or(Dict<std::string>{})) : nullptr;
        // A Check result of 0 means passed. Here and for the history below, a missing cost closes
        // the entry, whereas in Passes and Unlocked a missing cost lets the player through.
        ArenaOpen = arenaCost && arenaCost->Check(user.get(), nullptr) == 0;
        const GdsHistorySetting* history = offer_rules::OptionalSetting(&GdsManager::GdsHistorySetting);
        HistoryOpen = history && history->OpenCondition && history->OpenCondition->Check(user.get(), nullptr) == 0;
        InviteOpen = CanShowInviteButton();
        MultiDifficultyOpen = CanMultiDifficultyOpen();
        CreatBattlePass();
        CreateDailySign();
        CreateLuckyBag();
        GetArmsInfo();
    }
    // Stands outside the player block, so the icon is updated even without user data. A monster
    // record that names no icon empties the path.
    if (const auto& alliance = UserDataUpdateManager::AllianceInstance; alliance && alliance->Titan) {
        // A titan whose monster record is missing keeps the icon shown so far.
        if (const GdsMonster* monster = alliance->GetTitanMonster())
            TitanHudIconPath = monster->TitanHudIcon.value_or("");
    }
}

bool HudModelView::CanShowInviteButton() const {
    std::shared_ptr<::UserData> user = UserData();
    const auto& table = GdsManager::IdFriendInviteDict;
    if (!user || !table) return false;
    // The first row that applies to the player decides, even if it fails. If row A does not apply,
    // B applies but fails and C would pass, the result is false, so the order of the keys matters.
    for (const std::string& id : table->Keys())
        if (const GdsFriendInvite* row = InvitesPopupModelView::GetPlayerGroupData(id))
            return Passes(row->InvitorRequirements, *user);
    return false;
}

bool HudModelView::CanMultiDifficultyOpen() const {
    std::shared_ptr<::UserData> user = UserData();
    return user && user->ExtraDifficulty && !user->ExtraDifficulty->empty();
}

// Conditions are tested in turn: unlock cost, package, running season, existing record. The cost
// comes first, so a missing resource can be announced even for a pass whose season is not running.
void HudModelView::CreatBattlePass() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const std::string package = PlinthUtils::Utility::GetPackageName();
    ForEachRow(GdsManager::IdBattlePassDictionary, [&](const std::string& id, const GdsBattlePass& row) {
        const int64_t now = UserDataUpdateManager::Time;
        if (!Unlocked(row.UnlockCost, *user) || !user->AdjustBattlePassPackage(package, id)) return;
        std::optional<std::string> running;
        // Only the yes or no answer is used; the value written to running is not read.
        if (!GdsBattlePass::InTimeLimits(now, running, row.SeasonTime, id)) return;
        // A missing dictionary stops the request, because it cannot be known whether the player
        // has the pass. The daily sign-in and arms race walks treat a missing dictionary as having
        // no record.
        if (!user->BattlePassDataDic || user->BattlePassDataDic->contains(id)) return;
        Run<std::string>("create_battle_pass", id);
    });
}

void HudModelView::CreateDailySign() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    ForEachRow(GdsManager::IdSignDictionary, [&](const std::string& id, const GdsSign& row) {
        if (user->SignDictionary) {
            // A sign-in that is stored but still UnOpen is requested just like one that is absent;
            // any other status ends the row.
            auto it = user->SignDictionary->find(id);
            if (it != user->SignDictionary->end() && it->second.DailyBonusStatus != SignStatus::UnOpen) return;
        }
        // Newbie sign-ins are never created from here, even when their requirements pass.
        if (!Unlocked(row.PlayerRequirements, *user) || row.IsNewbieSign) return;
        if (!row.InCreationWindow(UserDataUpdateManager::Time)) return;
        Run<std::string>("create_daily_bonus", id);
    });
}

void HudModelView::CreateLuckyBag() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    ForEachRow(GdsManager::IdLuckyBagDictionary, [&](const std::string& id, const GdsLuckyBag& row) {
        const auto& bags = CommonData::LuckyDataDicUserData;
        // Until the common lucky data exists, every bag counts as lacking and may be fetched.
        if (bags && bags->LuckyDataDic.contains(id)) return;
        const int64_t now = UserDataUpdateManager::Time;
        // Both ends are excluded: with a start of 100 and an end of 200, times 101 to 199 pass.
        // This test stands before Unlocked, so bags outside their window announce no missing
        // resource.
        if (!(row.ChallengeTimeSchedule.ViewTimeStart < now && now < row.ChallengeTimeSchedule.ViewTimeEnd)) return;
        if (!Unlocked(row.UnlockCost, *user)) return;
        Run<std::string, bool>("refresh_lucky_bag", id, false);
    });
}

void HudModelView::GetArmsInfo() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    ForEachRow(GdsManager::IdArmsRaceDictionary, [&](const std::string& id, const GdsArmsRace& row) {
        // The call needs a variable for the schedule index, but only its answer is used here. A
        // row without schedules counts as not running.
        int32_t index = 0;
        if (!row.TimeSchedules ||
            !GdsArmsRace::InTimeLimits(UserDataUpdateManager::Time, index, row.TimeSchedules->ScheduleTimeList))
            return;
        // Uses the silent check, so a player who cannot yet enter the race gets no announcement,
        // unlike in the three walks above.
        if (!Passes(row.UnlockCost, *user)) return;
        if (user->ArmsRaceDataDic && user->ArmsRaceDataDic->contains(id)) return;
        Run<std::string>("refresh_arms_race", id);
    });
}

void HudModelView::UserDataChangeEvent(UserDataChangeTypeEnum, const CommandChangeInfo&) { InvokeDataChangeEvent(); }

void HudModelView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum,
                                         const CommandChangeInfo&) {
    // These names must match the commands' wire names exactly; any other command's success is
    // ignored here.
    static constexpr std::array<std::string_view, 3> Refreshing = {"push_maintenance", "push_ad_prize",
                                                                   "change_ad_view_flag"};
    std::optional<std::string> name;
    // Name() throws for commands without a wire name. Catching it here keeps the exception from
    // escaping into the event that is calling its handlers.
    try {
        name = command.Name();
    } catch (const NotImplementedException&) {
        return;  // an automatic command has no wire name
    }
    if (!name) return;
    for (std::string_view refreshing : Refreshing)
        if (*name == refreshing) {
            InvokeDataChangeEvent();
            return;
        }
}
