#pragma once
// The list of ways to get a hero "PictorialBookSkipView", opened from the hero detail page with the hero's
// design id; it closes after any jump.

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/heroes/handbook/PictorialBookSkipItemView.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class PictorialBookSkipModelView : public ModelViewBase {
public:
    std::string _heroId;
    // (obtain-way id, hero design id) per way of the hero's handbook entry, in list order.
    std::vector<std::pair<std::string, std::string>> ViewNameId;

    bool DataReady() const override { return !_heroId.empty(); }
    void SetData(std::string heroId) {
        _heroId = std::move(heroId);
        InvokeDataChangeEvent();
    }
    void UpdateInternalData() override;
};

class PictorialBookSkipView : public AbstractUiViewBase<PictorialBookSkipModelView> {
public:
    static constexpr const char* Name = "PictorialBookSkipView";

    engine::NodeRef Content;
    engine::Ref<PictorialBookSkipItemView> SkipItem;
    engine::NodeRef NoneGetWay;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter is the hero's design id; anything else is ignored.
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<PictorialBookSkipItemView>>& Items() const { return _items; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::vector<engine::Ref<PictorialBookSkipItemView>> _items;
    Event<>::Subscription close_;
};
