#include "net/UserDataUpdateManager.h"

#include "foundation/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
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
}

void UserDataUpdateManager::OnCreated() {
    if (Hooks::Tick) tickRoutine_ = StartRoutine(Hooks::Tick(*this));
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
