#pragma once
// The online-time treasure's HUD entry and its tip: the entry shows the next reward's icon, the count of ready
// rewards and a countdown to the next one, and its button claims the ready reward or opens the tip with the
// next reward, the claims made in a row and a countdown. The entry's help button opens the treasure's
// instruction page.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class RedPointButton;
class ShowTimeText;
class UiYield;
class Yield;

class OnlineTreasureModelView : public ModelViewBase {
public:
    const std::string& OnlineTreasureId() const { return _id; }
    int32_t Index = -1;
    bool HaveCollect = false;
    int64_t NextCollectTime = 0;
    bool AllCanCollect = false;

    bool DataReady() const override { return !_id.empty(); }
    // Announces a change only for a new id.
    void SetData(const std::string& id);
    void UpdateInternalData() override;
    // The state at `now`; nothing changes without the player's record.
    void Compute(int64_t now);
    // The latest of the player's last login, the treasure's start and its last restarting claim.
    static int64_t ReferenceTime(int64_t lastLogin, int64_t created, int64_t claimed);

private:
    std::string _id;
};

class OnlineTreasureView : public ViewBase<OnlineTreasureModelView> {
public:
    static constexpr const char* TypeName = "OnlineTreasureView";

    engine::Ref<engine::Button> Button;
    engine::Ref<::RedPointButton> RedPoint;
    engine::NodeRef CanCollect;
    engine::NodeRef Waiting;
    engine::Ref<::ShowTimeText> CountDown;
    engine::NodeRef Anchor;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> HeroIcon;
    engine::Ref<engine::Button> GuideButton;

    void SetData(const std::string& id);
    // Claims the ready reward under the waiting mark, else opens the tip of the next reward.
    void ButtonClick();
    // Opens the online treasure's instruction page.
    static void GuideButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Unbind();

    std::string _id;
    bool _refreshPending = false;
    EventToken _claimed = 0;
    EventToken _guide = 0;
};

class OnlineTreasureFloatModelView : public ModelViewBase {
public:
    std::shared_ptr<Yield> YieldResult;
    int64_t NextCollectTime = 0;
    int32_t HaveCollectTimes = 0;
    int32_t LeftCollectTimes = 0;
    std::string OnlineTreasureId;
    int32_t Index = 0;

    // Computed only by its own SetData: never ready for re-enabling or global refresh notices.
    bool DataReady() const override { return false; }
    void SetData(const std::string& id, int32_t index);
    void UpdateInternalData() override;
};

class OnlineTreasureFloatView : public ViewBase<OnlineTreasureFloatModelView> {
public:
    static constexpr const char* TypeName = "OnlineTreasureFloatView";

    engine::Ref<::UiYield> RewardList;
    engine::Ref<engine::Text> BoxName;
    engine::Ref<::ShowTimeText> CountDown;
    engine::Ref<engine::Text> CollectedText;

    void SetData(const std::string& id, int32_t index) { ModelView().SetData(id, index); }

    static void RegisterType();

protected:
    void Refresh() override;
};
