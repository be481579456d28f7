#pragma once
// The pop-up "FirstPlayersAchievedView": the first achievers of one milestone with when each reached it, in as
// many slots as the milestone shows; the slots nobody filled show the nobody mark. Every opening asks the
// server ("show_complete_rank").

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/ranking/LeaderBoardRewardsTopItemView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

struct RankingInfo;

class FirstPlayersAchievedModelView : public ModelViewBase {
public:
    std::string FirstPlayersAchievedId;
    std::string Index;
    int32_t MaxShowPlayer = 0;

    void SetData(std::string id, std::string index) {
        FirstPlayersAchievedId = std::move(id);
        Index = std::move(index);
        InvokeDataChangeEvent();
    }
    bool DataReady() const override { return !FirstPlayersAchievedId.empty(); }
    // MaxShowPlayer from the milestone of the board's record.
    void UpdateInternalData() override;
    void Deactivate() override;
};

class FirstPlayersAchievedView : public AbstractUiViewBase<FirstPlayersAchievedModelView> {
public:
    static constexpr const char* Name = "FirstPlayersAchievedView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* TitleKey = "first_achieved_numbers";

    engine::Ref<engine::Text> TitleText;
    engine::NodeRef MembersContent;
    engine::NodeRef WaitPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    void SetData(const std::any& param) override;
    // The handler of the achievers reply.
    void RefreshLeaderBoardTopItem(const std::shared_ptr<RankingInfo>& info);

    const std::vector<engine::Ref<LeaderBoardRewardsTopItemView>>& Items() const { return _items; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    std::vector<engine::Ref<LeaderBoardRewardsTopItemView>> _items;
    std::vector<std::optional<LeaderBoardPlayerBriefInfo>> _players;
    std::vector<std::optional<LeaderBoardAllianceBriefInfo>> _alliances;
    Event<const std::shared_ptr<RankingInfo>&>::Subscription _reply;
};
