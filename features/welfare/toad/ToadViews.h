#pragma once
// The toad package's screens: the welfare hub's toad tab (one card per reachable level with the current level's
// coins, sale countdown, price, purchase and reward claim, then one card per level still locked), the record
// pop-up of the levels already passed, and the toad entry of the HUD's welfare list. Each card template is loaded
// once and kept until the soft reload.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

namespace engine {
class Template;
}
class FloatTarget;
class RedPointButton;
class ShowTimeText;
class UiYield;
class WelfareHudView;

// A reachable level: the current one shows its coins or, on sale, its countdown, price and claim.
class ToadUnLockItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ToadUnLockItem";
    static constexpr const char* TemplatePath = "Wharf/Prefabs/ToadUnLockItemCard";
    static constexpr const char* NodePrefix = "ToadUnLockItemCard_";
    static constexpr const char* HigherLevelText = "toad_higher_level_info";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<::UiYield> SkuUiYield;
    engine::Ref<::UiYield> RewardUiYield;
    engine::NodeRef RewardMask;
    engine::Ref<engine::Button> GetAwardButton;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Button> CostButton;
    engine::Ref<engine::Text> CurrentToadGemText;
    engine::Ref<engine::Text> NeedToadGemText;
    engine::Ref<engine::Image> FillImage;
    engine::NodeRef ProcessNumberPanel;
    engine::NodeRef ProcessPanel;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::Ref<engine::Text> TipText;
    engine::Ref<::ShowTimeText> Countdown;
    engine::NodeRef CountdownPanel;
    float BaseHeight = 0;
    float ItemHeight = 0;
    float MinHeight = 0;

    static inline const engine::Template* itemTemplate = nullptr;
    static void ItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItemCard(ToadUnLockItem* card, const int32_t& index) { card->SetData(index); }
    static void ResetStaticFields() { itemTemplate = nullptr; }

    void SetData(int32_t index);
    void RefreshView();
    // The sale countdown ran out: the card hides and the clear is asked for once the end has passed.
    void ToadExpire();
    int32_t Index() const { return index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClaimClick();
    void CostClick();

    int32_t index = 0;
    EventToken _claimToken = 0;
    EventToken _costToken = 0;
};

// A level not yet reachable: its name only.
class ToadLockItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ToadLockItem";
    static constexpr const char* TemplatePath = "Wharf/Prefabs/ToadLockItemCard";

    engine::Ref<engine::Text> TitleText;

    static inline const engine::Template* itemTemplate = nullptr;
    static void ItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItemCard(ToadLockItem* card, const int32_t& index) { card->SetData(index); }
    static void ResetStaticFields() { itemTemplate = nullptr; }

    void SetData(int32_t index);
    int32_t Index() const { return index; }

    static void RegisterType();

private:
    int32_t index = 0;
};

// The page of the welfare hub's toad tab.
class ToadView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ToadView";
    static constexpr const char* ToadPagePath = "Wharf/Prefabs/ToadView";
    static constexpr const char* CurrentLevelText = "toad_pack_current_level";
    static constexpr const char* LevelPrefix = "Lv.";
    // How long the scroll to the current level takes, in seconds.
    static constexpr double MoveToSeconds = 0.25;

    engine::NodeRef NoticePanel;
    engine::Ref<engine::Text> NoticeText;
    engine::Ref<engine::Button> IntroduceButton;
    engine::NodeRef CountdownPanel;
    engine::Ref<::ShowTimeText> Countdown;
    engine::Ref<engine::Button> MoveToButton;
    engine::Ref<engine::Text> MoveToText;
    float MoveToY = 0;
    engine::Ref<engine::Button> UnlockToButton;
    engine::Ref<engine::Text> UnlockToText;
    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    // Placed by the hub, never opened by name.
    std::string ViewPath() const override { return ToadPagePath; }
    UiLayerEnum ViewLayer() const override { return UiLayerEnum::Normal; }
    // The hub's view id of the tab.
    void SetData(const std::any& param) override { _param = param; }
    void RefreshView();

    const std::vector<engine::Ref<ToadUnLockItem>>& UnLockItems() const { return toadUnLockItems; }
    const std::vector<engine::Ref<ToadLockItem>>& LockItems() const { return toadLockItems; }
    const std::string& Sku() const { return sku; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::any _param;
    std::string sku;
    std::vector<engine::Ref<ToadLockItem>> toadLockItems;
    std::vector<engine::Ref<ToadUnLockItem>> toadUnLockItems;
    EventToken _refreshToken = 0;
    EventToken _introduceToken = 0;
    EventToken _moveToken = 0;
    EventToken _unlockToken = 0;
};

// A level already passed: its name and what its package sold.
class ToadRecordItem : public engine::Component {
public:
    static constexpr const char* TypeName = "ToadRecordItem";
    static constexpr const char* TemplatePath = "Wharf/Prefabs/ToadPackRecordPopupItem";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<::UiYield> SkuUiYield;

    static inline const engine::Template* itemTemplate = nullptr;
    static void ItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ProcessItemCard(ToadRecordItem* card, const int32_t& index) { card->SetData(index); }
    static void ResetStaticFields() { itemTemplate = nullptr; }

    void SetData(int32_t index);

    static void RegisterType();

private:
    int32_t index = 0;
};

// "ToadPackRecordPopup": the levels passed, or the empty-record node.
class ToadRecordPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "ToadPackRecordPopup";
    // The component's type in the template, apart from the screen's name.
    static constexpr const char* TypeName = "ToadRecordPopupView";

    engine::NodeRef Content;
    engine::NodeRef NotGetRewardRecord;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    const std::vector<engine::Ref<ToadRecordItem>>& Items() const { return items; }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<ToadRecordItem>> items;
};

// The toad entry of the HUD's welfare list: the sale countdown, a red point while the reward waits, and the
// button to the hub's toad tab.
class ToadHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "ToadHudButton";

    engine::Ref<engine::Button> Button;
    engine::Ref<::RedPointButton> RedPointButton;
    engine::Ref<::ShowTimeText> ShowTimeText;

    void SetData(int64_t lastTime, ::WelfareHudView* hudView);
    void ButtonClick();
    // The countdown reached 0: the welfare list drops this entry.
    void ToadExpire();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<::WelfareHudView> toadHudView;
    EventToken _clickToken = 0;
};
