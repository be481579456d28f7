/*
 * Declares a list screen and the item it repeats. The screen takes the id of a whole handbook,
 * while an item is bound through SetData to the index of one step. The list is sorted by claim
 * status, so an item's place in it does not tell its index.
 */
#pragma once
// The handbook's reward list "PictorialBookRewardView": one item per reward step, each paying out once when
// enough heroes are activated.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/handbook/PictorialBookRewardModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ViewBase.h"

class UiYield;

class PictorialBookRewardItemView : public ViewBase<PictorialBookRewardItemModelView> {
public:
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef HaveCollect;
    engine::NodeRef WaitCollect;
    engine::Ref<engine::Text> RewardProcessText;
    engine::Ref<engine::Text> TitleText;
    // The member shares its name with the type, so the type needs the leading :: to be found
    // inside the class.
    engine::Ref<::UiYield> UiYield;

    void SetData(int32_t index);
    void CollectButtonClick();
    void CollectSuccess();
    int32_t Index() const { return _index; }

    static void Register();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // -1 means that no step is bound yet; step indices start at 0.
    int32_t _index = -1;
    std::shared_ptr<AbstractCommand> _claim;
    EventToken collectToken_ = 0;
    EventToken successToken_ = 0;
    // Declared after _claim, so it is destroyed first and the subscription ends before the item
    // lets go of the command.
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
};

class PictorialBookRewardView : public AbstractUiViewBase<PictorialBookRewardModelView> {
public:
    static constexpr const char* Name = "PictorialBookRewardView";

    engine::NodeRef Content;
    engine::Ref<PictorialBookRewardItemView> RewardItem;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter is the handbook id; anything else is ignored.
    void SetData(const std::any& param) override;
    void ClaimSuccess();

    // Not every entry need be visible: the tests check each reference and its node's active flag
    // before using it.
    const std::vector<engine::Ref<PictorialBookRewardItemView>>& Items() const { return _items; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<PictorialBookRewardItemView>> _items;
    EventToken successToken_ = 0;
};
