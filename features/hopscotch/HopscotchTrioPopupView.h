#pragma once
// The pick-a-card result of a throw ("HopscotchTrioPopup"): the player chooses one face-down card and
// confirms; the chosen card turns at once with the prize won, the other cards turn together a second later
// with the prizes not won, and the close button appears a second after that.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;
struct ThrowDiceData;
namespace engine {
class Animator;
}

class HopscotchTrioPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "HopscotchTrioPopup";
    static constexpr const char* TurnTrigger = "OverTrun";

    // One entry per card, in card order.
    std::vector<engine::Ref<engine::Button>> CardButtons;
    std::vector<engine::Ref<engine::Text>> CardNames;
    std::vector<engine::NodeRef> CardMarks;
    std::vector<engine::Ref<UiYield>> CardRewards;
    std::vector<engine::Ref<engine::Animator>> CardAnimators;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Button> CloseButton;
    engine::NodeRef TipNode;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ThrowDiceData; anything else is ignored.
    void SetData(const std::any& param) override;

    void Choose(int32_t index);
    void ConfirmButtonClick();
    // The text key or display name of a result by its first item: "attr_gem" for gems, an item's or a hero's
    // name; empty for no items and every other kind.
    static std::string GetName(const Yield* yield);
    // The result a card shows; null while it is face down.
    std::shared_ptr<Yield> CardResult(size_t card) const { return card < shown_.size() ? shown_[card] : nullptr; }

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Routine ShowRemain();
    void Turn(size_t card, const std::shared_ptr<Yield>& result);

    std::shared_ptr<ThrowDiceData> data_;
    int32_t chosen_ = -1;
    std::vector<std::shared_ptr<Yield>> shown_;
    std::vector<EventToken> cardTokens_;
    EventToken confirmToken_ = 0;
    EventToken closeToken_ = 0;
};
