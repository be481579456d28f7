#pragma once
// The way onto a special quest set's board: the list of the set's seasons as banners ("SpListView"), shown
// only once every banner is in place; a banner's confirmation that a season can be chosen once
// ("SPOnlyChooseOneTimeView"), which sends "choose_sp_season" and, on the local success, closes itself and
// the list and opens the board of the season on its Easy page.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/ModelViewBase.h"

// Parameter of "SPOnlyChooseOneTimeView": (quest set id, season id).
using SpSeasonChoiceParam = std::pair<std::string, std::string>;

class SpListModelView : public ModelViewBase {
public:
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    std::vector<std::string> SeasonList;
    int32_t ChooseCount = 0;
    std::string QuestStageId;

    // Sets the quest set and announces.
    void SetData(const std::string& setId);
    bool DataReady() const override { return !QuestStageId.empty(); }
    // The set's window, seasons and choose count; an unknown set leaves an empty list (logged).
    void UpdateInternalData() override;
};

class SpListView : public AbstractUiViewBase<SpListModelView> {
public:
    static constexpr const char* Name = "SpListView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // Holds the banners; its group transparency hides them until all are placed.
    engine::NodeRef QuestLoopView;

    void SetData(const std::any& param) override;
    int32_t LoadIndex() const { return _loadIndex; }

    static void Register();

protected:
    void Refresh() override;

private:
    void SetListAlpha(float alpha);
    // Loads the banner of the season at _loadIndex; after the last one the list shows.
    void LoadNext();

    int32_t _loadIndex = 0;
    // Refreshes started; a banner of an earlier refresh that arrives late is dropped.
    int32_t _generation = 0;
};

class SpQuestChooseBannerView : public engine::Component {
public:
    static constexpr const char* TypeName = "SpQuestChooseBannerView";

    engine::Ref<engine::Button> SpEnterButton;
    engine::Ref<::FloatTarget> ItemFloatTarget;

    void SetData(const std::string& setId, const std::string& seasonId);
    const std::string& SpQuestId() const { return _spQuestId; }
    const std::string& SpSeasonId() const { return _spSeasonId; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter();
    // The item tip of the season's first shown item at the float target.
    void ShowItemTip(FloatViewAlignmentType alignment, float disX, float disY);

    std::string _spQuestId;
    std::string _spSeasonId;
    EventToken _enter = 0;
};

class SPOnlyChooseOneTimeView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SPOnlyChooseOneTimeView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> TipText;

    void SetData(const std::any& param) override;
    void Confirm();

    static void Register();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChosen();

    std::string _questId;
    std::string _seasonId;
    EventToken _confirm = 0;
    Event<>::Subscription _chosen;
};
