#pragma once
// The season event's pages in the event hub: the standard page (the phase's countdowns, the go-to buttons
// acting directly, the previewed hero) and the SP-hero page (one training banner per SP hero of the event).

#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/events/seasonevent/SeasonEventPopupItemModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class CommonLoadSkeletonComponent;
class ShowTimeText;
namespace engine {
class LoopListView;
}

class SeasonEventStyleView : public ViewBase<SeasonEventPopupItemModelView> {
public:
    static constexpr const char* TypeName = "SeasonEventStyleView";

    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Button> GotoNoticeBtn;
    engine::Ref<::ShowTimeText> NoticeBtnLeftTime;
    engine::Ref<engine::Button> GotoExchangeShopBtn;
    engine::Ref<::ShowTimeText> ExchangeShopLeftTime;
    engine::Ref<engine::Button> GotoEventBtn;
    engine::Ref<::ShowTimeText> CountDown;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<::ShowTimeText> CountDownBanner;
    engine::Ref<engine::Text> CountDownKeyTextBanner;
    engine::Ref<engine::Text> GotoEventText;
    engine::Ref<engine::Button> GotoSummon;
    engine::Ref<engine::Button> GotoBiography;
    engine::Ref<engine::Button> GotoQuestButton;
    engine::Ref<engine::Text> AdInfoText;
    engine::Ref<engine::Button> GotoEventDrawButton;
    engine::Ref<::ShowTimeText> EventDrawLeftTime;
    engine::Ref<engine::Button> GotoEquipExchangeButton;
    engine::Ref<engine::Button> GotoArenaListViewButton;
    engine::Ref<CommonLoadSkeletonComponent> PreviewHeroSkeleton;
    engine::Ref<engine::Text> PreviewHeroDiaplayName;
    engine::Ref<engine::Text> PreviewHeroNickname;
    std::vector<engine::NodeRef> PreviewHeroStar;

    // Raised by the event button outside the pre-end phase, only when something listens.
    static inline Event<> CloseEventViewEvent;

    void SetData(const std::string& id) { ModelView().SetId(id); }
    void EventClick();

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenExchangeShop();

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
};

class SeasonEventSpHeroStyleView : public ViewBase<SeasonEventPopupItemModelView> {
public:
    static constexpr const char* TypeName = "SeasonEventSpHeroStyleView";
    static constexpr const char* BannerTemplate = "SPHeroBanner";

    engine::Ref<engine::LoopListView> LoopListView;

    void SetData(const std::string& id) { ModelView().SetId(id); }
    // The banner of the SP hero at that index; none outside the list.
    engine::Node* GetItemByIndex(engine::LoopListView& list, int32_t index);

    static void RegisterType();

protected:
    void Refresh() override;
};
