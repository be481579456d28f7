#pragma once
// The result screen "GveStageFightEndView" of a co-op stage battle: it waits with the mask for the fight-end
// answer, then moves the map camera to the fought stage and shows the rewards with the score won first. Closing
// it plays the season's end drama after a won boss fight and then reopens the co-op HUD.

#include <any>
#include <string>

#include "features/coop/coop/GveMapModelViews.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"

class GveScoreRewardItem;
class UiYield;

class GveStageFightEndView : public AbstractUiViewBase<GveStageFightEndModelView> {
public:
    static constexpr const char* Name = "GveStageFightEndView";
    static constexpr const char* HudViewName = "GveHudView";

    engine::NodeRef LootContentObject;
    engine::Ref<GveScoreRewardItem> ScoreItem;
    engine::Ref<::UiYield> UiYield;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The settlement comes from the fight-end command; the parameter is not read.
    void SetData(const std::any&) override {}
    // The end drama (a won boss fight) or at once the HUD, then the close.
    void CloseMethod() override;
    void PlayAnimation();
    void OpenHudView();
    // The HUD of that map and season.
    static void OpenHudView(const std::string& gveId, const std::string& gveSeasonId);

    static void RegisterType();

protected:
    void Refresh() override;
};
