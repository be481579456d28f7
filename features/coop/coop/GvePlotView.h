#pragma once
// The stage marker of the co-op map: the stage drawn as a map object by its state (icon by stage type, name,
// enemy health and avatar, the member who holds it, the revive countdown, the lock by score) and the tap that
// opens the stage detail. The map template places one per stage and sets its ids.

#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "net/records/GveStageData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "ui/framework/IView.h"

class Clickable;
class GdsGveStage;
class ShowTimeText;
class TitanHpSlider;

// The stage detail's parameter: the map, its season, the province and the stage.
struct GveStageDetailViewIps : UiViewParam {
    std::string GveId;
    std::string SeasonId;
    std::string ProvinceId;
    std::string StageId;

    GveStageDetailViewIps() = default;
    GveStageDetailViewIps(std::string gveId, std::string seasonId, std::string provinceId, std::string stageId)
        : GveId(std::move(gveId)),
          SeasonId(std::move(seasonId)),
          ProvinceId(std::move(provinceId)),
          StageId(std::move(stageId)) {}
    std::string ToViewDataLog() override { return GveId + "-" + SeasonId + "-" + ProvinceId + "-" + StageId; }
};

class GvePlotView : public engine::Component {
public:
    static constexpr const char* BatmanGveStagePath = "GVE/Sprites/GveCamp";
    static constexpr const char* GateGveStagePath = "GVE/Sprites/GveCity";
    static constexpr const char* BossGveStagePath = "GVE/Sprites/GveCityBoss";
    static constexpr const char* UnknownAvatarPath = "Common/Sprites/UnknownPlayer";
    static constexpr const char* TransparentFramePath = "Common/Sprites/CommonTransparent";
    static constexpr const char* DetailViewName = "GveStageDeatailView";

    std::string SeasonId;
    std::string ProvinceId;
    std::string StageId;

    engine::Ref<engine::SpriteRenderer> StageIcon;
    engine::NodeRef StageNamePanel;
    engine::Ref<engine::TextMesh> BatmanStageNameText;
    engine::Ref<engine::TextMesh> GateStageNameText;
    engine::Ref<engine::TextMesh> BossStageNameText;
    engine::NodeRef TitlePanel;
    engine::Ref<engine::TextMesh> TitleText;
    engine::NodeRef TitlePlayerInfoPanel;
    engine::Ref<engine::SpriteRenderer> TitlePlayerAvatarFrame;
    engine::Ref<engine::SpriteRenderer> TitlePlayerAvatar;
    engine::NodeRef SkillPanel;
    engine::Ref<engine::SpriteRenderer> StageSkillIcon;
    engine::NodeRef RevivePanel;
    engine::Ref<ShowTimeText> CountdownRebirth;
    engine::NodeRef EnemyHpPanel;
    engine::Ref<TitanHpSlider> EnemyHpSlider;
    engine::Ref<engine::TextMesh> HpText;
    engine::NodeRef EnemyInfoPanel;
    engine::Ref<engine::SpriteRenderer> EnemyIcon;
    engine::NodeRef PlayerInfoPanel;
    engine::Ref<engine::SpriteRenderer> PlayerAvatarFrame;
    engine::Ref<engine::SpriteRenderer> PlayerAvatar;
    engine::Ref<engine::TextMesh> PlayerName;
    engine::NodeRef Killed;
    engine::NodeRef Selection;
    engine::NodeRef Battling;

    // The full redraw from the stage record of the map shown.
    void InitPlot();
    // Both redraw, whatever the ids.
    void RefreshGveStageStatus(const std::string&) { InitPlot(); }
    void RefreshGveStageStatus(const std::vector<std::string>&) { InitPlot(); }
    // Redraws for this marker's own stage only.
    void GveStageReviveEvent(const std::string& stageId);
    void RefreshStageSkillInfo();
    void Click(::Clickable* clickable);

    // The avatar and frame sprite addresses of an avatar text ("avatar-frame[-pin]").
    static std::pair<std::string, std::string> AvatarSprites(const std::string& avatarText);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const GdsGveStage* Stage();
    void ShowName(const GdsGveStage& stage);
    void ShowIcon(const GdsGveStage& stage, bool gray);
    void ShowHealth(int32_t hpPercent);
    void ShowEnemyAvatar(const GdsGveStage& stage);
    void ShowHolder(GveStageStatus status);
    void ShowTitle(const std::string& text);
    void ShowTitleAvatar();
    void LoadAvatar(const std::string& avatarText, const engine::Ref<engine::SpriteRenderer>& frame,
                    const engine::Ref<engine::SpriteRenderer>& avatar);
    void ReviveNow();

    const GdsGveStage* _stage = nullptr;
    std::string _stageOf;  // the StageId the cached design record belongs to
    engine::Ref<::Clickable> _clickable;
    bool _clickableLooked = false;
    Event<::Clickable*>::Subscription clickSubscription_;
    Event<const std::string&>::Subscription lockSubscription_;
    Event<const std::string&>::Subscription fightEndSubscription_;
    Event<const std::vector<std::string>&>::Subscription pushSubscription_;
    Event<const std::string&>::Subscription reviveSubscription_;
};
