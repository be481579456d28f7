#pragma once
// One difficulty button of the stage preview. A button that can be chosen raises ClickAction with its mode
// record's id on a tap; one that cannot is greyed, ignores the tap and shows the lock tip on its lock target.
// Its template is loaded once and kept until the soft reload.

#include <functional>
#include <string>

#include "base/Event.h"
#include "features/campaign/preview/StageModesSelectModelView.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class StageModesSelectView : public ViewBase<StageModesSelectModelView> {
public:
    static constexpr const char* Path = "StageDetailPage/Prefabs/StageModeSelectView";
    static constexpr const char* NodeNamePrefix = "StageModeSelectView";

    engine::Ref<engine::Text> DisplayName;
    engine::NodeRef Select;
    engine::Ref<engine::Button> ClickBtn;
    engine::NodeRef FirstFinishReward;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardStatus;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::Ref<::FloatTarget> FirstAwardTarget;

    // A chosen mode record id, heard by the open preview page.
    static inline Event<const std::string&> ClickAction;

    // Hands the button template to the callback: at once when cached, else once loaded (null when it fails).
    static void StageModesSelectViewTemplateAsync(std::function<void(const engine::Template*)> callback);
    // Binds the mode and names the node after it ("StageModeSelectView" + the mode's name).
    void SetData(const StageModesSelectParam& param, const std::string& romanceId);

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void ShowLockTip(FloatViewAlignmentType alignment, float disX, float disY);
    void ShowRewardTip(FloatViewAlignmentType alignment, float disX, float disY);

    static inline const engine::Template* _template = nullptr;
    EventToken clickToken_ = 0;
};
