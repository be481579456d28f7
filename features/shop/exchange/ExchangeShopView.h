#pragma once
// The exchange shop page: the shop's name, the currencies it takes with the amounts held, one goods card per
// slot of the goods the server rolled, a countdown to the next change or to the end, an optional paid refresh
// with a daily limit, a button to the shop's event, and a second tab for a linked shop. The page is placed in
// the stand-alone exchange shop screen or in an exchange shop tab of the event hub, which hand it the shop id;
// it asks its holder to close it through CloseEvent.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "features/shop/exchange/ExchangeShopItemModelView.h"
#include "features/shop/exchange/ExchangeShopModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class ExchangeShopItemView;
class FloatTarget;
class OwnShowItemView;
class ShowTimeText;
struct ExchangeShopData;
enum class FloatViewAlignmentType : int32_t;

class ExchangeShopView : public ViewBase<ExchangeShopModelView> {
public:
    static constexpr const char* TypeName = "ExchangeShopView";
    // Followed by the player id and the shop id: the shop's next change time as last stored, decimal.
    static constexpr const char* NextRefreshKey = "exchange_shop_red_num_refresh";

    engine::Ref<engine::Text> ExchangeShopDisplayName;
    engine::NodeRef ItemContent;
    engine::NodeRef WaitNode;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<::OwnShowItemView> OwnShowItemView;
    engine::NodeRef OwnShowItemContent;
    engine::Ref<engine::Button> ScheduleTaskButton;
    engine::Ref<engine::Button> RefreshTaskButton;
    std::vector<engine::Ref<engine::Button>> TabSelectButton;
    std::vector<engine::NodeRef> RedPointTip;
    engine::Ref<engine::Text> RefreshTextTip;
    engine::NodeRef CountDownContent;
    engine::NodeRef AdInfoContent;
    engine::Ref<::FloatTarget> RefreshTimes;
    engine::Color NormalColor;
    engine::Color SelectColor;

    // Raised when the page asks its holder to close it; cleared by the soft reload.
    static inline Event<> CloseEvent;
    static void ResetStaticFields() { CloseEvent.Clear(); }

    // A shop id (a string; anything else is ignored). A linked shop open now becomes the second tab.
    void SetData(const std::any& shopId);

    void CloseBtnClick();
    void GotoScheduleTask();
    void ExchangeSuccess(const nlohmann::ordered_json& map);
    void ExchangeFail(const std::string& text);
    void RefreshItem(const std::shared_ptr<ExchangeShopData>& record);
    void SelectPage(size_t tab);
    void RefreshTimesDetail(FloatViewAlignmentType alignment, float dx, float dy);
    void RefreshTaskButtonClick();
    void RefreshTaskCommand();

    // The shops of the tabs, tab 1 first; the slots and cards laid out (tests, diagnostics).
    const std::vector<std::string>& Tabs() const { return _tabs; }
    const std::vector<ExchangeShopSlot>& Slots() const { return _slots; }
    std::vector<ExchangeShopItemView*> Cards() const;
    // The stored next change time of a shop for the player; 0 when none is stored.
    static int64_t StoredNextRefreshTime(const std::string& playerId, const std::string& shopId);

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Empties the goods, asks the server for the shop's goods and shows the wait node.
    void GetShopItem();
    void RefreshTime();
    void ReachDurationTime();
    void SetNextRefreshTime();
    void SetRedPoint();
    void SetRefreshText();
    void MarkSelected(size_t tab);
    void ClearCards();

    std::vector<std::string> _tabs;
    std::vector<engine::Ref<::OwnShowItemView>> _ownItems;
    std::vector<engine::Ref<ExchangeShopItemView>> _cards;
    std::vector<ExchangeShopSlot> _slots;
    std::shared_ptr<TemplateUnit> _cardTemplate;
    bool _fetched = false;
    bool _dayChanged = false;
    int64_t _createDayStart = 0;
    std::vector<EventToken> _tabTokens;
    EventToken _closeToken = 0, _scheduleToken = 0, _refreshToken = 0;
    EventToken _successToken = 0, _refreshSuccessToken = 0, _refreshFailToken = 0;
};
