#pragma once
// The feature services that the response reactions call: one slot each. The features fill the slots in their
// registration functions; until then a slot does nothing and says so once in the log (tests put recorders in).
// The soft reload leaves the slots alone. Add the slots of one area in one block of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/settings/SettingSections.h"
#include "ui/params/QuestState.h"

namespace engine {
class Component;
}
class AllianceData;
class ChatData;

struct RespondFeatureHooks {
    // ---- Error processing and the listener's own routines.
    // HudView::HudChangeSceneEvent: raised with the scene the player returns to (only when it has subscribers;
    // the HUD's slot decides). Default: nothing.
    static inline std::function<void(SceneEnum scene)> HudChangeSceneEvent;
    // ViewRespondListener::StartCheckExtraDifficultyUnlock: the routine that the successful login starts on the
    // listener's component. Default: nothing.
    static inline std::function<void(engine::Component& owner)> StartCheckExtraDifficultyUnlock;

    // ---- Battle and stage reactions.
    // ProvinceView::ProvinceViews: the Season number of the campaign map's first province view; none while the
    // list is absent or empty. Default: none.
    static inline std::function<std::optional<int32_t>()> FirstProvinceViewSeason;
    // PveListRedPointListener::UpdateHistoryRedPointStatus: the hub's red point is set when it is set already or
    // when the history entry has one (the world boss's slot is in the block below). Default: nothing.
    static inline std::function<void()> UpdateHistoryRedPointStatus;

    // ---- Event and casual mode reactions.
    // QuestSetItemModelView::FocusedQuestSetId: the quest set the quest screens focus; none when none.
    // Default: none.
    static inline std::function<std::optional<std::string>()> FocusedQuestSetId;
    // QuestListView::CurQuestState, read and written. Default: read as Map, a write does nothing.
    static inline std::function<QuestState()> CurQuestState;
    static inline std::function<void(QuestState state)> SetCurQuestState;
    // PveListRedPointListener::UpdateQuestRedPointStatus: sets the hub's red point when the quests or the daily
    // quests have one; never clears it. Default: nothing.
    static inline std::function<void()> UpdateQuestRedPointStatus;

    // ---- Alliance war, co-op stages and world boss.
    // PveListRedPointListener::UpdateWorldBossRedPointStatus: sets the PVE list's red point when the world boss
    // has something to show; never clears it. Default: nothing.
    static inline std::function<void()> UpdateWorldBossRedPointStatus;

    // ---- Purchase reactions.
    // OtpChargeCheckCommand::PackageId: the package whose purchase the failed "check_package_status" asked
    // about, read when the failure arrives. Default: empty.
    static inline std::function<std::string()> OtpChargeCheckPackageId;

    // ---- Alliance and chat: the mirrors' services, handed the installed mirrors (which may be none).
    // A fresh alliance mirror from (alliance id, update time, player id). Default: none, so nothing is installed.
    static inline std::function<std::shared_ptr<AllianceData>(const std::string& allianceId, int64_t updateTime,
                                                              const std::string& playerId)>
        NewAllianceData;
    // AllianceData::LeaveAlliance: an empty alliance merged in, the got-data flag cleared, the war data dropped.
    static inline std::function<void(const std::shared_ptr<AllianceData>& alliance)> LeaveAlliance;
    // Reads the mirror's ChangeStatement flag and clears it. Default: none (nothing changed).
    static inline std::function<bool(AllianceData& alliance)> TakeChangeStatement;
    // ChatData::ClearMessages: empties one channel's message list.
    static inline std::function<void(const std::shared_ptr<ChatData>& chat, GdsEnumChatChannel channel)>
        ClearChatMessages;
    // ChatData::Init: every channel's messages and flags made anew and the first page of the channel read.
    static inline std::function<void(const std::shared_ptr<ChatData>& chat, int64_t time, const std::string& playerId,
                                     const std::string& allianceId, GdsEnumChatChannel channel)>
        InitChat;

    // Calls a slot when it is filled; an empty slot logs its name once and does nothing.
    template <class... Args, class... Given>
    static void Call(const std::function<void(Args...)>& slot, std::string_view name, Given&&... args) {
        if (slot)
            slot(std::forward<Given>(args)...);
        else
            LogUnset(name);
    }

    // Forgets which empty slots have been logged (tests).
    static void ForgetLogged();

private:
    static void LogUnset(std::string_view name);
};
