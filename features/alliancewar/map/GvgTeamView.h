#pragma once
// A city of the war map: one war team as a team view over its team model view. The city shows its player, its
// side, its five heroes with their HP and what happens to it, and plays each reported change once as a timed
// display: a scout's march, hero kill effects, an all-kill close-up, an attacker-kill effect or a revive. A tap
// selects the city; the selection is the static current team that the team menu and the camera follow.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/ViewBase.h"

class GvgHeroView;
class ShowTimeText;
struct GvgHeroInfo;
namespace engine {
class TextMesh;
}

// A pending revive display.
struct AllianceWarReviveInfo {
    bool AllKillLastTarget = false;  // this team's kill wiped out its side
    bool ByKill = false;             // the side was wiped out (not the team's own revive time)
};

enum class AnimationEnum : int32_t { March = 0, Kill = 1, Revive = 2 };

// What a city shows.
enum class GvgTeamStatus : int32_t {
    Unknown = -1,
    Normal = 0,
    Targeted = 1,
    Fighting = 2,
    Reviving = 4,
    ShowSmallKill = 5,
    ShowBigKill = 6,
    ShowAttackerKill = 7,
    ShowAutoRevive = 8,
    ShowKillRevive = 9,
    ShowMarch = 10
};

class GvgTeamModelView : public ModelViewBase {
public:
    static constexpr size_t HeroNumber = 5;

    // Raised whenever the current team changes.
    static inline Event<> CurrentGvgTeamDataChangeEvent;
    // The last team that was selected; a deselection keeps it.
    static inline std::shared_ptr<GvgTeamData> LastNotNullGvgTeamData;
    static const std::shared_ptr<GvgTeamData>& CurrentGvgTeamData() { return _currentGvgTeamData; }
    static void SetCurrentGvgTeamData(std::shared_ptr<GvgTeamData> value);
    static void SetGvgTeamDataNull() { SetCurrentGvgTeamData(nullptr); }
    // Makes this model view's team the current team.
    void SetCurrentGvgTeamData() { SetCurrentGvgTeamData(_gvgTeamData); }

    void SetData(std::shared_ptr<GvgTeamData> team, std::shared_ptr<const TeamStatusChange> killInfo,
                 std::shared_ptr<const AllianceWarReviveInfo> reviveInfo);
    const std::shared_ptr<GvgTeamData>& Team() const { return _gvgTeamData; }

    // The pending displays. A new value (non-null, or true) also clears the matching process flag so that the
    // display starts again; an unchanged value does nothing.
    const std::shared_ptr<const TeamStatusChange>& ShowKillInfo() const { return _showKillInfo; }
    void SetShowKillInfo(std::shared_ptr<const TeamStatusChange> value);
    const std::shared_ptr<const AllianceWarReviveInfo>& ShowRevive() const { return _showRevive; }
    void SetShowRevive(std::shared_ptr<const AllianceWarReviveInfo> value);
    bool ShowMarch() const { return _showMarch; }
    void SetShowMarch(bool value);
    bool ProcessShowKill = false;
    bool ProcessShowRevive = false;
    bool ProcessShowMarch = false;

    // By team position 0 to 4; a position without a hero stays null. Empty before the first update.
    std::vector<std::shared_ptr<GvgHeroInfo>> GvgHeroInfos;
    bool Dead = false;
    std::optional<std::string> TargetedPlayerName;
    int32_t TargetedPlayerLevel = 0;
    std::optional<std::string> TargetedPlayerAvatar;
    bool ShowLastStatusInfo = false;

    std::string PlayerId() const { return _gvgTeamData ? _gvgTeamData->PlayerId : std::string(); }
    std::string PlayerName() const { return _gvgTeamData ? _gvgTeamData->PlayerName : std::string(); }
    int32_t PlayerLevel() const { return _gvgTeamData ? _gvgTeamData->PlayerLevel : 0; }
    std::string PlayerAvatar() const { return _gvgTeamData ? _gvgTeamData->PlayerAvatar : std::string(); }
    bool Online() const { return _gvgTeamData && _gvgTeamData->Online(); }
    bool SignUp() const { return _gvgTeamData && _gvgTeamData->SignUp; }
    int64_t RevivingTime() const { return _gvgTeamData ? _gvgTeamData->RevivingTime : 0; }
    ::GvgTeamSideEnum GvgTeamSideEnum() const {
        return _gvgTeamData ? _gvgTeamData->GvgTeamSideEnum : ::GvgTeamSideEnum::Own;
    }

    // The display status from the team's status and the pending displays.
    ::GvgTeamStatus GvgTeamStatus() const;
    // The display a kill change gives.
    static ::GvgTeamStatus KillStatus(const TeamStatusChange& change);

    void StartAnimation(AnimationEnum animation);
    // Clears the pending display and announces the change.
    void FinishAnimation(AnimationEnum animation);
    void NotShowLastStatusInfo();

    bool DataReady() const override { return _gvgTeamData != nullptr; }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    // The reactions to a war-map push and to a lock reply.
    void OnPushAllianceWarPlayer(const std::vector<TeamStatusChange>& changes);
    void OnLockReply(bool lockBySelf);

    static void ResetStaticFields();

private:
    static inline std::shared_ptr<GvgTeamData> _currentGvgTeamData;

    std::shared_ptr<GvgTeamData> _gvgTeamData;
    std::shared_ptr<const TeamStatusChange> _showKillInfo;
    std::shared_ptr<const AllianceWarReviveInfo> _showRevive;
    bool _showMarch = false;
    std::set<std::string, std::less<>> _reportedSlots;  // team slots already reported as not showable
    EventToken pushToken_ = 0;
    EventToken lockToken_ = 0;
};

class GvgTeamView : public ViewBase<GvgTeamModelView>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr size_t HeroNumber = GvgTeamModelView::HeroNumber;
    static constexpr float MaxMouseUpDeltaDistanceRate = 0.02f;

    // Raised with the new focused city (or null) when the focus changes.
    static inline Event<GvgTeamView*> FocusChangeEvent;
    // Raised whenever the focused city refreshes.
    static inline Event<> FocusGvgTeamViewRefreshEvent;
    // Set when the own march is CloudStartBeforeMarch seconds from its end; the war battle screen clears it.
    static inline bool StartCloudAnimation = false;
    // The first world position at which each player's city was refreshed.
    static inline std::map<std::string, engine::Vector3, std::less<>> PlayerPositionDictionary;

    static GvgTeamView* FocusGvgTeamView() { return _focusGvgTeamView.Get(); }
    static void SetFocusGvgTeamView(GvgTeamView* view);
    static GvgTeamView* LastNotNullFocusGvgTeamView() { return _lastNotNullFocusGvgTeamView.Get(); }
    // Clears the selection: no current team, no focused city.
    static void ClearSelection();
    // Every enabled city of that player focuses itself.
    static void SetCurrentGvgTeamData(const std::string& playerId);
    // The last focused city starts the own march.
    static void StartMyselfMarch();
    // The recorded position of the player's city; the zero vector when none is recorded.
    static engine::Vector3 GetTeamViewPosition(const std::string& id);
    static const std::string& MyselfPlayerId() { return _myselfPlayerId; }

    void SetAsFocusGvgTeamView();
    void SetData(int32_t index, std::shared_ptr<GvgTeamData> team, std::shared_ptr<const TeamStatusChange> killInfo,
                 std::shared_ptr<const AllianceWarReviveInfo> reviveInfo);
    int32_t Index() const { return _index; }
    void StartMarch(bool attackFromMyself);

    // Level text and avatar of a player: the avatar id is the avatar text before the first "-"; an id the
    // avatar table lacks, or one without an icon, shows the unknown player.
    static void RefreshPlayerAvatarAndLevel(engine::TextMesh* levelText, engine::SpriteRenderer* avatar, int32_t level,
                                            const std::string& avatarText, engine::Object* owner);
    static std::string AvatarIconPath(const std::string& avatarText);

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static void ResetStaticFields();
    static void RegisterType();

    // Display nodes.
    engine::NodeRef OwnBackground, MyBackground, EnemyBackground;
    engine::NodeRef CityBlue, CityRed, BrokenCity, CityBrokenEffectRoot;
    engine::NodeRef OnLine, OffLine, OnlineStatus, HeadFrame;
    engine::NodeRef ReviveInfoRoot, FightingInfoRoot, CityFightEffectRoot, VsRoot, TargetedInfoRoot, NoSignUpTip;
    engine::NodeRef OwnFightingBackground, EnemyFightingBackground;
    engine::NodeRef KillEffect, KillAttackerEffect, ReviveRoot;
    std::vector<engine::NodeRef> GrayContent;
    engine::Ref<engine::TextMesh> PlayerNameText, PlayerLevelText;
    engine::Ref<engine::SpriteRenderer> PlayerAvatar;
    engine::Ref<engine::TextMesh> FightingPlayerNameText, FightingPlayerLevelText;
    engine::Ref<engine::SpriteRenderer> FightingPlayerAvatar;
    engine::Ref<ShowTimeText> RevivingCountDown;
    std::vector<engine::Ref<GvgHeroView>> GvgHeroViews;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Refresh() override;

private:
    void RefreshViewNotShowLastStatusInfo();
    void LastStatusRefreshView();
    void NormalRefresh();
    void ShowBackgrounds(::GvgTeamSideEnum side, bool showCity, bool broken);
    void SetHeroCards(const std::vector<std::shared_ptr<GvgHeroInfo>>& infos);
    void SetGray(bool gray);
    void UpdateAndRefresh();

    engine::Routine MatchToTargetRoutine(bool attackFromMyself);
    engine::Routine ShowHeroKillEffectsRoutine(std::shared_ptr<const TeamStatusChange> change);
    engine::Routine ShowAllKillEffectsRoutine();
    engine::Routine ShowAttackerKillEffectsRoutine();
    engine::Routine PlayReviveAnimationRoutine(std::shared_ptr<const AllianceWarReviveInfo> revive, bool byKill);

    static float MaxMouseUpDeltaDistance();

    static inline Event<> _mySelfMarchEvent;
    static inline Event<const std::string&> _setCurrentGvgTeamDataEvent;
    static inline engine::Ref<GvgTeamView> _focusGvgTeamView;
    static inline engine::Ref<GvgTeamView> _lastNotNullFocusGvgTeamView;
    static inline engine::Vector2 _mouseDownPosition;
    static inline std::optional<float> _maxMouseUpDeltaDistance;
    static inline std::string _myselfPlayerId;

    int32_t _index = 0;
    bool _pressed = false;
    EventToken marchToken_ = 0;
    EventToken selectToken_ = 0;
};
