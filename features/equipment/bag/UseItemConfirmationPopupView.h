#pragma once
// The item use pop-up: a named UI node (not a registered screen), shown and hidden by the view helper and
// kept for the next opening. The player picks an amount from 1 up to a maximum that respects the held count
// and the free food and iron storage, is warned when the amount would overflow a storage, and sends
// "use_item".

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsItem;
class RepeatButton;
class UserData;

class UseItemConfirmationPopupView : public engine::Component {
public:
    static constexpr const char* Name = "UseItemConfirmationPopupView";
    static constexpr const char* ExceedCapacityKey = "use_resource_item_exceed_capacity";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Image> ItemIcon;
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Button> UseButton;
    engine::Ref<engine::Text> UseNumText;
    engine::Ref<engine::Text> OwnNumText;
    engine::Ref<RepeatButton> AddRepeatButton;
    engine::Ref<RepeatButton> ReduceRepeatButton;

    // Every opening starts here, with the amount 1.
    void SetData(const std::string& itemId);
    void GetMaxUseNum();
    void UseItemCheck();
    void AddButtonClick();
    void ReduceButtonClick();
    void UseItem();
    // The overflow dialogue's confirmation: the same use under the waiting mask.
    void ConfirmUse();

    const std::string& ItemId() const { return _itemId; }
    int32_t ItemUseNum() const { return _itemUseNum; }
    int64_t MaxUseNum() const { return _maxUseNum; }

    static void RegisterType();
    // The start-up slot through which the view helper fills the node it shows.
    static void InstallSetDataHook();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PerUse {
        int64_t food = 0;
        int64_t iron = 0;
    };
    PerUse FoodAndIronPerUse() const;
    int32_t HeldCount() const;
    void SendUse();
    void Hide();

    std::string _itemId;
    const GdsItem* _gdsItem = nullptr;
    int32_t _itemUseNum = 1;
    // 64-bit: an over-full storage gives a limit of 0 or below.
    int64_t _maxUseNum = 0;
    bool _addBtnPress = false;
    bool _addBtnCanPress = false;
    bool _removeBtnPress = false;
    bool _removeBtnCanPress = false;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    std::vector<Event<>::Subscription> _repeatSubscriptions;
};
