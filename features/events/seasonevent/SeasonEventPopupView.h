#pragma once
// A season event's announcement: the frame loads the event's notice or event body template, and the body
// shows the countdown of the phase, the go-to buttons, the previewed hero and the drop-limit rows. A body
// button raises an operation code; the enabled frames close and open the screen the code names.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "features/events/seasonevent/SeasonEventPopupItemModelView.h"
#include "features/events/seasonevent/SeasonEventPopupModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/ViewBase.h"
#include "ui/params/ForcePopupParams.h"

class CommonLoadSkeletonComponent;
class ItemLimit;
class SeasonEventDropItemInfo;
class ShowTimeText;
class UiYieldItem;

// The operation codes a body raises.
enum class SeasonEventOperation : int32_t {
    Notice = 1,
    ExchangeShop = 2,
    Map = 3,
    Close = 4,
    Summon = 5,
    Biography = 6,
    Quest = 7,
    EventDraw = 8,
    Hopscotch = 9,
    EquipExchange = 10,
    Arena = 11,
    SeasonEvent = 12,
};

class SeasonEventPopupView : public AbstractUiViewBase<SeasonEventPopupModelView> {
public:
    static constexpr const char* Name = "SeasonEventPopupView";
    using ViewParam = SeasonEventPopupViewParam;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ViewParam sets the kind, then the event; anything else leaves the frame without an event.
    void SetData(const std::any& param) override;
    // Closes, then acts by the code on the event read before closing.
    void OnBtnClick(int32_t code);

    engine::Node* PopupItem() const { return _popupItem.Get(); }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyPopupItem();

    engine::NodeRef _popupItem;
    // Bodies that arrive for an earlier refresh are dropped.
    uint64_t _request = 0;
    EventToken _btnClick = 0;
};

class SeasonEventPopupItem : public ViewBase<SeasonEventPopupItemModelView> {
public:
    static constexpr const char* TypeName = "SeasonEventPopupItem";

    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Button> GotoNoticeBtn;
    engine::Ref<::ShowTimeText> NoticeBtnLeftTime;
    engine::Ref<engine::Button> GotoExchangeShopBtn;
    engine::Ref<::ShowTimeText> ExchangeShopLeftTime;
    engine::Ref<engine::Button> GotoEventBtn;
    engine::Ref<::ShowTimeText> CountDown;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<engine::Text> GotoEventText;
    engine::Ref<engine::Button> GotoSummon;
    engine::Ref<engine::Button> GotoBiography;
    engine::Ref<engine::Button> GotoQuestButton;
    engine::Ref<engine::Button> GotoHopscotchButton;
    engine::Ref<engine::Button> GotoSeasonEventButton;
    engine::Ref<engine::Text> AdInfoText;
    engine::Ref<engine::Button> GotoEventDrawButton;
    engine::Ref<::ShowTimeText> EventDrawLeftTime;
    engine::Ref<engine::Button> GotoEquipExchangeButton;
    engine::Ref<engine::Button> GotoArenaListView;
    engine::Ref<CommonLoadSkeletonComponent> PreviewHeroSkeleton;
    engine::Ref<engine::Text> PreviewHeroDiaplayName;
    engine::Ref<engine::Text> PreviewHeroNickname;
    std::vector<engine::NodeRef> PreviewHeroStar;
    engine::Ref<SeasonEventDropItemInfo> DropItemInfoTemplate;
    engine::NodeRef Content;
    engine::NodeRef SpecialContent;
    engine::NodeRef SpecialMask;
    engine::Ref<engine::Button> GetSpecialBuffButton;

    // Raised with an operation code by the body buttons, only while a frame listens.
    static inline Event<int32_t> BtnClickEvent;

    // Counts the show under the event's notice key and keeps its time, then shows the event.
    void SetData(const std::string& id);
    // The drop-limit rows, the special pack's mask and the special-buff button.
    void RefreshDropRows();
    void SpecialBuffClick();

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Raise(SeasonEventOperation code);
    void FillRows(std::vector<engine::Ref<SeasonEventDropItemInfo>>& rows,
                  const std::vector<std::shared_ptr<ItemLimit>>& limits, const engine::NodeRef& parent);

    std::vector<engine::Ref<SeasonEventDropItemInfo>> _dropItemList;
    std::vector<engine::Ref<SeasonEventDropItemInfo>> _dropItemListSpecial;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _clicks;
    EventToken _otpBuy = 0;
};

// One drop-limit row: the limited item, its description and, for a shown limit, the count of the current
// period against the cap with the countdown to the next period.
class SeasonEventDropItemInfo : public engine::Component {
public:
    static constexpr const char* TypeName = "SeasonEventDropItemInfo";

    engine::Ref<::UiYieldItem> DisplayItem;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> DropLimitText;
    engine::Ref<::ShowTimeText> DropLimitRefreshTime;
    engine::NodeRef DropLimitContent;

    void SetData(const ItemLimit& itemLimit, const std::string& seasonEventId);

    // Forgets which missing counters were logged.
    static void ResetStaticFields();
    static void RegisterType();

private:
    // The (event, item) pairs whose missing counters were logged.
    static inline StringSet _loggedMissing;
};
