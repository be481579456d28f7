#include "net/UserDataUpdateManager.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/TickErrors.h"
#include "player/UserData.h"

int64_t UserDataUpdateManager::Time = 0;
std::shared_ptr<UserData> UserDataUpdateManager::UserDataInstance;
std::shared_ptr<AllianceData> UserDataUpdateManager::AllianceInstance;
std::shared_ptr<ChatData> UserDataUpdateManager::ChatDataInstance;
std::shared_ptr<AccountData> UserDataUpdateManager::AccountDataInstance;
std::shared_ptr<VersionInfo> UserDataUpdateManager::VersionInfoInstance;
std::vector<std::string> UserDataUpdateManager::ScreenWithoutBroadcast;
std::optional<OrderedMap<std::string, OrderedMap<GdsEnumStageMode, std::string>>>
    UserDataUpdateManager::SeasonOpenedFurthestProvinceDic;
bool UserDataUpdateManager::DebugMenuIsOpen = false;
int64_t UserDataUpdateManager::lastReadTime_ = 0;
engine::RoutineHandle UserDataUpdateManager::tickRoutine_;

void UserDataUpdateManager::UpdateTime() { Time = Foundation::Utility::GetServerTimeStamp(); }

std::optional<std::string> UserDataUpdateManager::GetSeasonFurthestProvince(std::string_view seasonId,
                                                                            GdsEnumStageMode mode) {
    if (!UserDataInstance || !UserDataInstance->MainLineTimeSetting) return std::nullopt;
    const auto& settings = *UserDataInstance->MainLineTimeSetting;
    auto season = settings.find(seasonId);
    if (season == settings.end()) return std::nullopt;
    auto entry = season->second.find(mode);
    if (entry == season->second.end()) return std::nullopt;
    const DifficultyConfig& config = entry->second;
    return Time < config.StartTime ? config.CurrentProvince : config.FarthestProvince;
}

void UserDataUpdateManager::ResetStaticFields() {
    Time = 0;
    lastReadTime_ = 0;
    DebugMenuIsOpen = false;
    UserDataInstance.reset();
    AllianceInstance.reset();
    ChatDataInstance.reset();
    AccountDataInstance.reset();
    VersionInfoInstance.reset();
    if (tickRoutine_.IsRunning()) tickRoutine_.Stop();
    tickRoutine_ = engine::RoutineHandle();
    ScreenWithoutBroadcast.clear();
    SeasonOpenedFurthestProvinceDic.reset();
    TickErrors::ResetStaticFields();
}

const std::vector<UserDataUpdateManager::TickCheck>& UserDataUpdateManager::PlayerTickChecks() {
    static const std::vector<TickCheck> checks = {
        {"OpenYieldMails", &UserData::OpenYieldMails},
        {"CheckPass", &UserData::CheckPass},
        {"CheckToadExpire", &UserData::CheckToadExpire},
        {"CheckScheduledTaskExpire", &UserData::CheckScheduledTaskExpire},
        {"CheckChallengeBattle", &UserData::CheckChallengeBattle},
        {"CheckMonthHero", &UserData::CheckMonthHero},
        {"CheckCyclePackageRefresh", &UserData::CheckCyclePackageRefresh},
        {"CheckTournament", &UserData::CheckTournament},
        {"CreatePopupMails", &UserData::CreatePopupMails},
        {"CheckDailyQuestRefresh", &UserData::CheckDailyQuestRefresh},
    };
    return checks;
}

void UserDataUpdateManager::Tick() {
    UpdateTime();
    // Held for the whole tick: a command's reply may replace the instances.
    const std::shared_ptr<::UserData> user = UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = AllianceInstance;
    // Each part that throws is logged once per kind and skipped; the clock and the other parts go on, so one
    // bad record cannot stop every timer of the session.
    if (user && !TickErrors::Guard("The player state's update", [&] { user->Update(Time); })) user->NormalUpdate(Time);
    if (alliance && Hooks::UpdateAlliance)
        TickErrors::Guard("The alliance mirror's update", [&] { Hooks::UpdateAlliance(*alliance, Time); });
    if (user)
        for (const TickCheck& check : PlayerTickChecks())
            TickErrors::Guard("The tick check " + std::string(check.Name), [&] { (user.get()->*check.Run)(Time); });
    if (user && alliance) {
        if (Hooks::CheckGveEnd)
            TickErrors::Guard("The tick check CheckGveEnd", [&] { Hooks::CheckGveEnd(*alliance, Time, user->Id); });
        if (Hooks::CheckAllianceWar)
            TickErrors::Guard("The tick check CheckAllianceWar", [&] { Hooks::CheckAllianceWar(*alliance, Time); });
    }
    if (user)
        TickErrors::Guard("The tick check CheckRankArena", [&] {
            if (user->RankArenaOpenType() != GdsEnumOpenType::Closed) user->CheckRankArena(Time);
        });
    if (user)
        TickErrors::Guard("The tick check CheckChallengeEvent", [&] {
            if (!CommonData::InBattle && !user->IsInPeriodBySecondPlan(Time)) user->CheckChallengeEvent(Time);
        });
}

engine::Routine UserDataUpdateManager::TickRoutine() {
    // The network manager's slot says whether the game has been entered; unset, it has not.
    auto gameEntered = [] { return NetworkManager::Hooks::GameEntered && NetworkManager::Hooks::GameEntered(); };
    // Once a player is loaded the held clock follows the server time, also before the game is entered: the HUD and
    // the pop-ups run commands while the city opens, and one stamped with a held time older than a change stamped
    // with the server time directly would be refused as older than the player.
    while (!UserDataInstance || !gameEntered()) {
        if (UserDataInstance && !DebugMenuIsOpen) Time = std::max(Time, Foundation::Utility::GetServerTimeStamp());
        co_await engine::NextFrame();
    }
    while (true) {
        while (DebugMenuIsOpen) co_await engine::NextFrame();
        Tick();
        // Between ticks the held clock follows the server time frame by frame (never backwards), so a command
        // stamped with it is never older than a change a screen stamped with the server time directly; the
        // player state's own update still waits for the tick.
        engine::Engine* engine = engine::Engine::Current();
        const double due = (engine ? engine->RealtimeSinceStartup() : 0.0) + UpdateInterval;
        co_await engine::WaitUntil([due] {
            if (!DebugMenuIsOpen) Time = std::max(Time, Foundation::Utility::GetServerTimeStamp());
            engine::Engine* current = engine::Engine::Current();
            return !current || current->RealtimeSinceStartup() >= due;
        });
    }
}

void UserDataUpdateManager::OnCreated() {
    tickRoutine_ = StartRoutine(Hooks::Tick ? Hooks::Tick(*this) : TickRoutine());
}

void UserDataUpdateManager::OnEnable() {
    if (Hooks::SubscribeLanguageChanged)
        languageSubscription_ = Hooks::SubscribeLanguageChanged([this] { OnLanguageChanged(); });
    if (Hooks::SubscribeAnyDataChange)
        dataChangeSubscription_ =
            Hooks::SubscribeAnyDataChange([this](std::optional<int32_t> channel) { OnAnyDataChange(channel); });
}

void UserDataUpdateManager::OnDisable() {
    if (languageSubscription_) std::exchange(languageSubscription_, nullptr)();
    if (dataChangeSubscription_) std::exchange(dataChangeSubscription_, nullptr)();
}

void UserDataUpdateManager::OnLanguageChanged() {
    if (Hooks::ForcePostDataChange) Hooks::ForcePostDataChange();
}

void UserDataUpdateManager::OnAnyDataChange(std::optional<int32_t> chatChannel) {
    if (chatChannel != AllianceChannel) return;
    const int64_t lastPost = Hooks::LastAlliancePostTime ? Hooks::LastAlliancePostTime() : 0;
    engine::Settings* stored = engine::Engine::CurrentSettings();
    if (!stored) return;
    engine::Settings& settings = *stored;
    if (settings.HasKey(LastReadTimeKey)) {
        lastReadTime_ = settings.GetInt(LastReadTimeKey);
    } else {
        lastReadTime_ = lastPost;
        // Stored as a 32-bit integer, as the settings store keeps it.
        settings.SetInt(LastReadTimeKey, static_cast<int32_t>(lastPost));
    }
}
