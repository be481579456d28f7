#pragma once
// The alliances' world ranking of the mission "AllianceMissionRankingView": a waiting panel until the ranking
// arrives, then the own alliance's rank, score, name, flag and icon above one card per listed alliance.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class LeaderBoardItemCardView;
struct AllianceMissionRankingInfos;

class AllianceMissionRankingModelView : public ModelViewBase {
public:
    std::string Id;

    bool DataReady() const override { return !Id.empty(); }
    void SetId(const std::string& id) { SetValue(Id, id); }
};

class AllianceMissionRankingView : public AbstractUiViewBase<AllianceMissionRankingModelView> {
public:
    static constexpr const char* Name = "AllianceMissionRankingView";

    engine::NodeRef WaitingPanel;
    engine::Ref<engine::Text> OwnRankText;
    engine::Ref<engine::Text> OwnScoreText;
    engine::Ref<engine::Text> OwnNameText;
    engine::Ref<engine::Image> OwnFlagImage;
    engine::Ref<engine::Image> OwnIconImage;
    engine::NodeRef ItemParent;
    engine::Ref<LeaderBoardItemCardView> ItemTemplate;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A string parameter fetches the ranking; anything else does nothing.
    void SetData(const std::any& param) override;

    const std::vector<engine::Ref<LeaderBoardItemCardView>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Received(const std::shared_ptr<AllianceMissionRankingInfos>& ranking);

    std::shared_ptr<AllianceMissionRankingInfos> _ranking;
    std::vector<engine::Ref<LeaderBoardItemCardView>> _items;
    std::vector<std::shared_ptr<void>> _held;
};
