#pragma once
// The energy item offer: when an energy is short and the player holds an item that refills it, the player
// chooses how many to use, sees the energy after use (not capped at the maximum) and sends "use_item". Any
// successful item use while it is open closes it; the four energy kinds show their tip first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class UserData;
class Yield;

class UseEnergyGoods : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "UseEnergyGoodsView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<engine::Button> UseButton;
    engine::Ref<engine::Button> AddButton;
    engine::Ref<engine::Button> RemoveButton;
    engine::Ref<engine::Text> EnergyGoodsNum;
    engine::Ref<engine::Image> EnergyGoodsImage;
    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::Image> EnergyImage;
    engine::Ref<engine::Text> UseNum;

    std::string ViewName() const override { return Name; }
    // Both from the screen registry.
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A text parameter is the item id; any other is ignored.
    void SetData(const std::any& param) override;

    // The energy after using _useNum items of perItem each over the kind's maximum, for the four energy kinds
    // (others leave the text); then the count and which of add and remove act.
    void NumChange(PlayerResourceEnum kind, int32_t perItem);
    void AddButtonClick();
    void RemoveButtonClick();
    // "use_item" for _useNum items, under the common mask.
    void UseButtonClick();
    // Drops the mask, tips the energy gained for the four energy kinds, and closes.
    void UseItemSuccess(const std::shared_ptr<Yield>& yield);

    // The energy kind whose name is the attribute name without "_", ignoring case; none when no kind has it.
    static std::optional<PlayerResourceEnum> EnergyKindOf(std::string_view attrName);

    const std::string& ItemId() const { return _id; }
    int32_t UseCount() const { return _useNum; }
    int32_t PerItem() const { return _perForNum; }
    PlayerResourceEnum Kind() const { return _playerResourceEnum; }

    // The screen's component type with its fields.
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<::UserData> Player() const;
    int32_t HeldCount() const;

    std::string _id;
    int32_t _useNum = 1;
    int32_t _perForNum = 0;
    PlayerResourceEnum _playerResourceEnum = PlayerResourceEnum::None;
    EventToken _useToken = 0;
    EventToken _addToken = 0;
    EventToken _removeToken = 0;
    Event<const std::shared_ptr<Yield>&>::Subscription _used;
};
