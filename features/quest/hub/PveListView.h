#pragma once
// The screen "PveListView", the PVE hub: the fixed entries of its template (quest or daily quests, challenge
// battle, trial tower, history, world boss, event tower), the banner of the first running challenge event,
// the entries of single quest sets placed at the top of the list, and the banner of a running special quest
// set. Closing it returns the placed entries and banners to the object pool.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "ui/framework/AbstractUiViewBase.h"

class PveChallengeEventItemView;

class PveListView : public AbstractUiViewBase<PveListModelView> {
public:
    static constexpr const char* Name = "PveListView";

    engine::NodeRef WorldBossObject;
    engine::NodeRef ScrollContent;
    engine::NodeRef PveBannerContent;
    engine::NodeRef SpQuestTopBanner;
    engine::NodeRef Quest;
    engine::NodeRef DailyQuest;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    // The banner shown for a challenge event, or none.
    static PveChallengeEventItemView* GetChallengeEventItemById(const std::string& id);
    static void ResetStaticFields() { _challengeEventDic.clear(); }
    static void Register();

protected:
    void BeforeBaseOnDisable() override;
    void Refresh() override;

private:
    void RefreshChallengeEventBanner();
    void RefreshWorldBoss();
    void RefreshDynamicEntries();
    void RefreshSpQuestBanner();
    void PlaceChallengeEventBanner(const std::string& eventId, const engine::Template& banner);
    void PlaceDynamicEntry(const DynamicEntryData& entry, int32_t index, const engine::Template& source);

    std::vector<engine::NodeRef> _dynamicEntryList;
    // The banners shown, by challenge event id.
    static inline std::map<std::string, engine::Ref<PveChallengeEventItemView>> _challengeEventDic;
};
