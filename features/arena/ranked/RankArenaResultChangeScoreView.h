#pragma once
// "RankArenaResultChangeScoreView": a registered pop-up over a ranked fight's settlement whose only button (a
// common close button) closes it. No road of the client opens it; it is shown by name.

#include <any>
#include <memory>
#include <string>

#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class RankingArenaFightSettlement;

class RankArenaResultChangeScoreModelView : public ModelViewBase {
public:
    std::shared_ptr<RankingArenaFightSettlement> Settlement;

    void SetData(std::shared_ptr<RankingArenaFightSettlement> settlement);
};

class RankArenaResultChangeScoreView : public AbstractUiViewBase<RankArenaResultChangeScoreModelView> {
public:
    static constexpr const char* Name = "RankArenaResultChangeScoreView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A std::shared_ptr<RankingArenaFightSettlement>; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    // The settlement is only held; the template's close button is all the screen has.
    void Refresh() override {}
};
