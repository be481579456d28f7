#pragma once
// A buy or skip button that shows one resource amount (icon and number), coloured by whether the player holds
// enough, or the free label for a zero cost. A press reports to the screen whether the player can pay and by
// how much they fall short; paying, opening a shop or showing an error is the screen's reaction.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Widgets.h"

class CostItem;

enum class CostResult : int32_t { Success = 1, Failed = 2 };

class CostButton : public engine::Component {
public:
    // Raised on a press: the result, the shortfall (amount - held: zero or negative when enough) and the
    // resource.
    Event<CostResult, int32_t, PlayerResourceEnum> CostAction;
    engine::Ref<engine::Text> BtnText;  // optional
    engine::Ref<engine::Button> BuyBtn;
    engine::Ref<engine::Image> CostResourceIcon;
    engine::Ref<engine::Text> CostResourceNum;
    engine::Color EnoughColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color NotEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};

    // A cost of needNumber units of the resource; no label or an empty one shows the default label.
    void SetData(PlayerResourceEnum resourceEnum, int32_t needNumber,
                 const std::optional<std::string>& btnText = std::nullopt);
    // The same from a consuming cost item; anything else leaves the button unchanged. An amount beyond 32 bits
    // is an OverflowException.
    void SetData(const std::shared_ptr<CostItem>& costItem, const std::optional<std::string>& btnText = std::nullopt);
    // Redraws from the stored resource and amount and the current holding.
    void Refresh();

    PlayerResourceEnum Resource() const { return _resource; }
    int32_t NeedNumber() const { return _needNumber; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPress();
    static int64_t Held(PlayerResourceEnum resource);

    PlayerResourceEnum _resource = PlayerResourceEnum::None;
    int32_t _needNumber = 0;
    EventToken _pressToken = 0;
};
