// The server's function switches and open types, the player's own settings with their defaults, the avatar
// text and the kingdom's protected periods.

#include <array>

#include "base/TextSplit.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/records/BattleLog.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

// Answers questions about the player from the player's own maps and the game's design records. A
// lookup that finds no map, setting or record does not fail but yields false, Closed, no value or
// a default. GetPlayerSetting is the one method here that also writes: the first read of a key not
// stored yet saves its default, through the change_setting command or, failing that, directly.
// Function switches and open types are keyed by the number's decimal text, so key 12 is looked up
// as "12".
bool UserData::FunctionSwitch(int32_t key) const {
    if (!FunctionStarted) return false;
    auto it = FunctionStarted->find(std::to_string(key));
    return it != FunctionStarted->end() && it->second;
}

GdsEnumOpenType UserData::FunctionOpenType(int32_t key) const {
    if (!FunctionConfig) return GdsEnumOpenType::Closed;
    auto it = FunctionConfig->find(std::to_string(key));
    return it == FunctionConfig->end() ? GdsEnumOpenType::Closed : it->second;
}

// A replay without its log and a fight type without a case both count as closed, so a new type
// stays closed until it is listed here.
bool UserData::BattleLogOpen(const BattleReplayLog& battleReplayLog) const {
    if (!battleReplayLog.BattleLog) return false;
    switch (battleReplayLog.BattleLog->FightType) {
        case 3:
            return BattleLogArena();
        case 7:
            return BattleLogTrainTower();
        case 10:
            return BattleLogRankArena();
        case 13:
            return BattleLogTournament();
        case 14:
            return BattleLogGvg();
        case 15:
            return BattleLogEventTower();
        default:
            return false;
    }
}

namespace {

// The global settings' default of an option; false when the settings or the entry are missing.
bool DefaultOption(std::string_view key, bool fallback) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting) return fallback;
    auto it = setting->DefaultOptions.find(key);
    return it == setting->DefaultOptions.end() ? fallback : it->second;
}

bool DefaultSetting(std::string_view key) {
    const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
    if (key == "sound") return sound && sound->SfxInitOpen;
    if (key == "music") return sound && sound->BgmInitOpen;
    if (key == "notification" || key == "popup" || key == "click_effect") return DefaultOption(key, false);
    // Unlike the options above, this one starts on when the global settings have no entry for it.
    if (key == "battle_shake") return DefaultOption(key, true);
    return false;
}

}  // namespace

bool UserData::GetPlayerSetting(const std::string& key) {
    // A stored value wins even when it is false; the default counts just for a key that has no
    // entry.
    if (Setting) {
        auto it = Setting->find(key);
        if (it != Setting->end()) return it->second;
    }
    const bool value = DefaultSetting(key);
    // The settings command stores the default and sends it, so later reads find it.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self || !ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string, bool>("change_setting", UpdateTime,
                                                                                          self, key, value)) {
        // Reached when no shared_ptr owns this object or the command reports failure. Keeping the
        // default here lets the next read end at the lookup above instead of running the command
        // again.
        if (!Setting) Setting.emplace();
        (*Setting)[key] = value;
    }
    return value;
}

// Returns the avatar text as it would be with this part put in; Avatar itself stays unchanged. The
// part's Type is its position: "3-7-9" with part "12" of Type 1 gives "3-12-9".
std::optional<std::string> UserData::GetSettingAvatar(std::string_view id) const {
    std::vector<std::string> parts;
    if (Avatar.empty()) {
        parts = {"0", "0", "0"};
    } else {
        for (std::string_view piece : base::SplitText(Avatar, '-')) parts.emplace_back(piece);
    }
    const GdsPlayerAvatar* part = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, id);
    if (!part) return std::nullopt;
    // Must come before the cast, which would turn a negative type into a huge position.
    if (part->Type < 0) return std::nullopt;
    const size_t position = static_cast<size_t>(part->Type);
    // A shorter text is filled up with "0": "3" with part "12" of Type 2 becomes "3-0-12".
    if (parts.size() <= position) parts.resize(position + 1, "0");
    parts[position] = std::string(id);
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "-" : "") + parts[i];
    return text;
}

// TotalProtection 0 belongs to this plan and 1 to the second, so at most one of the two methods is
// true for the same time.
bool UserData::IsInPeriodByFirstPlan(int64_t time) const {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    return kingdom && kingdom->IsInPeriod(time, KingdomCreateTime) && kingdom->TotalProtection == 0;
}

bool UserData::IsInPeriodBySecondPlan(int64_t time) const {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    return kingdom && kingdom->IsInPeriod(time, KingdomCreateTime) && kingdom->TotalProtection == 1;
}
