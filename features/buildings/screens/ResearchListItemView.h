#pragma once
// One row of the research list: an entry of the camp or the forge with the one action its state allows
// (research, produce, add to or take from the queue, skip for gems, collect). While work runs the row
// recomputes every frame, so a finished queue turns into its collect state on the next frame.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/screens/ResearchListPageModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/widgets/CostButton.h"

class LabelButton;
class RepeatButton;
class ShowTimeText;

class ResearchListItemView : public ViewBase<ResearchListItemModelView> {
public:
    static constexpr const char* ComponentName = "ResearchListItemView";

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<LabelButton> BottomBtn;
    engine::NodeRef Mask;
    engine::Ref<engine::Text> UnlockText;
    engine::Ref<RepeatButton> AddRepeatButton;
    engine::Ref<RepeatButton> RemoveRepeatButton;
    engine::Ref<::ShowTimeText> LeftTimeText;
    engine::Ref<CostButton> SkipBtn;
    engine::NodeRef MaxCountNode;
    engine::Ref<engine::Text> MaxCountText;
    engine::Ref<engine::Text> OwnCountText;
    engine::Ref<engine::Button> ResearchBtn;

    // The entry; names the row and its two buttons after it for the tutorial.
    void SetData(const std::string& id);

    void BottomBtnClick();
    void AddBtnClick();
    void RemoveBtnClick();
    void CostCallBack(CostResult result);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    const std::string& BuildingId() const;
    // "cancel_task" for one unit of the building's queue.
    void CancelOne();

    bool _addBtnPress = false;
    bool _addBtnCanPress = true;
    bool _removeBtnPress = false;
    bool _removeBtnCanPress = true;
    std::vector<Event<>::Subscription> _repeatSubscriptions;
    EventToken _bottomToken = 0;
    EventToken _researchToken = 0;
    EventToken _skipToken = 0;
};
