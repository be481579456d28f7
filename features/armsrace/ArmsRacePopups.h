#pragma once
// The arms race's pop-ups, each opened with the race's id as a text (any other parameter is ignored):
// the invitation "ArmRacePopUp", the point sources "ArmsRacePointGetPopupView" and the ranking reward bands
// "ArmsRaceRewardPopupView".

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/armsrace/ArmsRaceModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class RankingRewardsCardView;
class ShowTimeText;

// Marks itself shown at the current server time under "ArmRacePopupUpTime" + id, which the forced pop-up rule
// reads for the cool-down; closes itself when the race's view window ends.
class ArmRacePopUp : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ArmRacePopUp";
    static constexpr const char* ShownKey = "ArmRacePopupUpTime";

    engine::Ref<engine::Button> EntryEventButton;
    engine::Ref<::ShowTimeText> ShowTimeText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    // Closes and opens the event hub on the race's tab.
    void EntryEventButtonClick();

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    std::string _armsRaceId;
    EventToken entryToken_ = 0;
};

class ArmsRacePointGetPopupView : public AbstractUiViewBase<ArmsRacePointGetPopupModelView> {
public:
    static constexpr const char* Name = "ArmsRacePointGetPopupView";

    engine::Ref<engine::Text> DrawScoreText;
    engine::Ref<engine::Text> ExchangeScoreText;
    engine::Ref<engine::Text> AcquireScoreText;
    engine::Ref<engine::Button> DrawScoreButton;
    engine::Ref<engine::Button> ExchangeScoreButton;
    engine::Ref<engine::Button> AcquireScoreButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    // Opens the race's lucky draw in the event hub; nothing when the race names none.
    void DrawScoreButtonClick();
    void ExchangeScoreButtonClick();
    // Leaves the event hub for the equipment tab of the hero list.
    void AcquireScoreButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    EventToken drawToken_ = 0;
    EventToken exchangeToken_ = 0;
    EventToken acquireToken_ = 0;
};

// One ranking reward card per band of the race, under RewardScrollContent; cards made before are reused.
class ArmsRaceRewardPopupView : public AbstractUiViewBase<ArmsRaceRewardPopupModelView> {
public:
    static constexpr const char* Name = "ArmsRaceRewardPopupView";

    engine::NodeRef RewardScrollContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<RankingRewardsCardView>>& Cards() const { return _cards; }

    static void Register();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<RankingRewardsCardView>> _cards;
};
