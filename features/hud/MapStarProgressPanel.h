#pragma once
// The HUD's star panel of the focused province: the stars gained in the season's chosen difficulty, the
// province's star chests, and a red point while a chest can be claimed. It folds and unfolds on its two
// buttons and hides itself for a season without a chosen difficulty or a province without chests in it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"

class GdsProvince;
struct StarReward;
class StarChestRewardItem;

class MapStarProgressPanel : public engine::Component {
public:
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> WhitePanelButton;
    engine::Ref<engine::Animator> PanelAnimator;
    std::vector<engine::Ref<StarChestRewardItem>> ChestRewardItems;
    engine::Ref<engine::Slider> StarProgressSlider;
    engine::NodeRef RedPointObject;
    engine::NodeRef MaskTransform;

    // Binds the panel to a province of a season (1-based numbers); the plot position is not used.
    void InitPanel(int32_t season, int32_t province, int32_t plotPosition = 0);
    // Folds the panel's look; its own state stays.
    void ResetAnimState();
    // The chests' particle clipping to MaskTransform.
    void RefreshEffectClip();
    void OnClick();
    void OnWhiteButtonClick();
    void RefreshRedPoint();

    int32_t State() const { return _state; }
    const GdsProvince* Province() const { return _province; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The province's chests of the bound mode; null when it has none.
    const std::vector<std::shared_ptr<StarReward>>* Rewards() const;
    void Fold();

    int32_t _state = 0;
    std::string _seasonId;
    GdsEnumStageMode _stageMode = GdsEnumStageMode::Easy;
    const GdsProvince* _province = nullptr;
    EventToken _openToken = 0;
    EventToken _whiteToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
