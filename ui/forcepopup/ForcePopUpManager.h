#pragma once
// The single queue of the forced pop-ups: entries come in through the static PushPopInfoAction, wait in lists
// ordered by the rank the global settings give their type (and by their own Order inside a list), and open one
// at a time, each in its own scene, once its template has loaded and no Normal or Popup screen is open or
// loading, at most ten per detection pass. After every change of the active scene the detection rules queue
// what has fallen due and opening starts one second of game time later.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/forcepopup/AbstractPopInfo.h"
#include "ui/forcepopup/GdsEnumForcedPopupType.h"

class AbstractCommand;
class YieldResult;

// Orders forced pop-up types by the rank of GdsSetting::ForcedPopupSetting, lower first.
class ForcedPopupTypeComparer {
public:
    // The rank of the type; none when the settings give it none (or no settings are loaded).
    static std::optional<int32_t> Rank(GdsEnumForcedPopupType type);
    // Rank of x minus rank of y; a type without a rank sorts after every ranked one.
    static int32_t Compare(GdsEnumForcedPopupType x, GdsEnumForcedPopupType y);
};

class ForcePopUpManager : public engine::Component {
public:
    using PopInfoPtr = std::shared_ptr<AbstractPopInfo>;

    ~ForcePopUpManager() override;

    // The queue's entry points; bound to the enabled manager, empty while none is (pushes are then lost).
    static inline Event<PopInfoPtr> PushPopInfoAction;
    static inline Event<> TriggerPopupAction;
    static inline Event<> CancelPopupAction;

    // Process marks of the ranked-arena and tournament rules, kept until the soft reload.
    static inline bool RankingArenaPopupDetected = false;
    static inline bool TournamentPopupDetected = false;

    // Opened entries per pass before the rest waits for the next scene change.
    static constexpr int32_t MaxPopUpTimes = 10;
    // Game time between the rules of a pass and the start of opening.
    static constexpr double DetectDelaySeconds = 1.0;
    // The lucky-bag rule's gap outside the case of the day the lucky-bag screen last showed.
    static constexpr int64_t LuckyBagPopupInterval = 14400;

    // Clears the one-time package offer's "opened by a tap" flag before a forced offer is queued; the shop
    // installs it (the offer screen lives above ui/). Not cleared by the soft reload.
    static inline std::function<void()> ClearOneTimePackageFormClick;

    // What the rules ask of the alliance mirror, which lives above ui/; its owner installs the answers. An unset
    // query answers "no"; unset Loaded falls back to whether the update manager holds an alliance state.
    struct AllianceQueries {
        static inline std::function<bool()> Loaded;
        // A co-op map as the alliance holds it.
        struct GveMap {
            bool Unlocked = false;  // AllianceData::CheckGveUnlock
            int64_t FightStartTime = 0;
            int64_t FightEndTime = 0;
            std::string ChoiceGveSeasonId;
        };
        // The alliance's war chest as the war information holds it.
        struct WarChest {
            std::string AllianceId;
            bool SuperTreasureCanClaim = false;
            int32_t SuperTreasureScore = 0;
            int32_t SpChestPoints = 0;
            bool SuperTreasureIsClaim = false;
        };
        // None when the alliance's co-op data does not hold the map.
        static inline std::function<std::optional<GveMap>(const std::string& mapId)> Gve;
        // AllianceData::CheckGvgUnlock: the alliance may join wars.
        static inline std::function<bool()> CheckGvgUnlock;
        // None when the alliance has no war information.
        static inline std::function<std::optional<WarChest>()> SuperChest;
    };

    static void ResetStaticFields();
    static void RegisterType();

    // Static checks other features call when something happens; each queues only while a manager is enabled.
    static void CheckOneTimePackageRequirements(const std::string& packageId);
    static void CheckFundPopupRequirements();
    static void CheckFundPopupStageRequirements(const std::string& stageId, const std::string& modesDataId);
    static void AllianceUnlock();
    static void ChargePopup(const YieldResult& yieldResult);
    static void AllianceNoticePopup(const std::string& allianceName);
    static void PassNoticePopup(const std::string& passId, bool isRenew);
    static void FeedBackPopup(const nlohmann::json& data);

    void PushPopInfo(PopInfoPtr popInfo);
    void TriggerPopup();
    void CancelPopup();
    void ShowReconnectPopup(AbstractCommand& command, const CommandChangeInfo& data);
    void AfterSceneLoaded();
    // Rules at once, one second of game time, then the trigger.
    engine::Routine DetectForcePopup();
    // The 26 detection rules in their fixed order; a rule that throws is logged and the pass goes on.
    void DetectAll();
    struct NamedRule {
        const char* name;
        void (ForcePopUpManager::*run)();
    };
    static const std::vector<NamedRule>& Rules();

    // Observers for tests and diagnostics.
    bool CanStartPopUp() const { return _canStartPopUp; }
    int32_t PopUpTimes() const { return _popUpTimes; }
    size_t QueuedCount() const;
    // The queued entries of one type's list, in list order.
    std::vector<PopInfoPtr> Queued(GdsEnumForcedPopupType type) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // A list's place in the queue: ranked lists by rank, then lists of unranked types by type value.
    using QueueKey = std::pair<int32_t, int32_t>;
    static QueueKey KeyOf(GdsEnumForcedPopupType type, bool logMissing);
    static bool Enabled() { return !PushPopInfoAction.Empty(); }
    void Unsubscribe();
    static void Push(PopInfoPtr popInfo);
    engine::Routine WaitForLoadingFinish();
    static void DropFailedTemplates(std::vector<PopInfoPtr>& list);
    bool QueueHolds(GdsEnumForcedPopupType type, const char* kindName) const;

    // The rules (ForcePopupRules.cpp).
    void DetectBindingRemindPopup();
    void DetectSummonPopup();
    void CheckChoicePackageRequirements();
    void DetectTitanPopup();
    void DetectWorldBossPopup();
    void DetectChallengeEventPopup();
    void DetectLoginReward();
    void DetectChallengeBattleNoticePopup();
    void DetectBreakThrough();
    void DetectHopscotch();
    void DetectEventDraw();
    void DetectSeasonEvent();
    void DetectRankingArena();
    void DetectTournament();
    void DetectBattlePassPopup();
    void DetectGve();
    void DetectSign();
    void DetectAllianceWarPopup();
    void DetectPopupMail();
    void DetectEventTowerPopup();
    void DetectLuckyBag();
    void DetectAllianceMission();
    void DetectArmsRacePopup();
    void DetectSuperAllianceWarChestPopup();
    void DetectSpQuestPopup();
    void DetectSpUnlock();

    bool _canStartPopUp = false;
    engine::Ref<engine::Node> _currentPopUp;
    bool _currentPopIsPreparing = false;
    std::map<QueueKey, std::vector<PopInfoPtr>> _popListDictionary;
    int32_t _popUpTimes = 0;
    bool _needDetectChallengeEvent = true;
    bool _haveAddGrowStar = false;
    bool _haveShowSuperAllianceBox = false;
    bool _haveShowSpQuestPopup = false;
    bool _haveAddSpUnlock = false;
    std::vector<std::string> _haveAddEventDraw;
    std::vector<std::string> _haveAddSeasonEvent;
    std::vector<std::string> _haveAddSign;
    std::vector<std::string> _haveAddPopupMailIds;
    std::vector<std::string> _haveAddAllianceMission;
    std::vector<std::string> _haveAddArmsRace;
    engine::RoutineHandle _waitForLoadingFinishRoutine;

    std::vector<EventToken> _tokens;
    EventToken _reconnectToken = 0;
    EventToken _sceneToken = 0;

    static inline bool _bindingPopupShowed = false;
    static inline bool _loginRewardPopupHaveShowed = false;
    static inline std::vector<std::string> _fundStageList;
};
