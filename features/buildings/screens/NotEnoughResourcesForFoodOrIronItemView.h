#pragma once
// One chest row of the food-and-iron shortage pop-up: a chest the player holds that grants the short
// resource, how many are held, a picker preselected to what the shortfall and the free storage allow, and
// the use button that opens the chosen number at once.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class RepeatButton;

class NotEnoughResourcesForFoodOrIronItemModelView : public ModelViewBase {
public:
    std::string DisplayName;  // text key of the item
    int32_t OwnNum = 0;
    int32_t DefaultChooseNum = 0;

    bool DataReady() const override { return !_itemId.empty(); }
    void SetData(std::string itemId, int64_t need, PlayerResourceEnum resource);
    void UpdateInternalData() override;

    const std::string& ItemId() const { return _itemId; }

private:
    std::string _itemId;
    int64_t _need = 0;
    PlayerResourceEnum _resource = PlayerResourceEnum::None;
};

class NotEnoughResourcesForFoodOrIronItemView : public ViewBase<NotEnoughResourcesForFoodOrIronItemModelView> {
public:
    static constexpr const char* ComponentName = "NotEnoughResourcesForFoodOrIronItemView";
    // A chest was not opened because the resource it grants is at its maximum.
    static inline Event<PlayerResourceEnum> ResourceExceedEvent;

    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> ItemNameText;
    engine::Ref<engine::Text> OwnNumText;
    engine::Ref<RepeatButton> AddRepeatButton;
    engine::Ref<RepeatButton> RemoveRepeatButton;
    engine::Ref<engine::Text> SelectNumText;
    engine::Ref<engine::Button> UseButton;

    void SetData(const std::string& itemId, int64_t need, PlayerResourceEnum resource);
    int32_t CurrentSelectNum() const { return _currentSelectNum; }

    void AddOne();
    void RemoveOne();
    void UseButtonClick();

    static void ResetStaticFields() { ResourceExceedEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Clamps the count to 0..held and sets the buttons by it.
    void SelectValueChange();
    // Opens the chosen chests under the waiting mask.
    void UseItems();

    std::string _itemId;
    PlayerResourceEnum _playerResourceEnum = PlayerResourceEnum::None;
    int32_t _currentSelectNum = 0;
    bool _addBtnPress = false;
    bool _addBtnCanPress = true;
    bool _removeBtnPress = false;
    bool _removeBtnCanPress = true;
    std::vector<Event<>::Subscription> _repeatSubscriptions;
    EventToken _useToken = 0;
};
