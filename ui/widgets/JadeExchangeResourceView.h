#pragma once
// The jade exchange pop-up: turns the player's jade into gems one for one ("jade_to_gem", the amount under
// "jade"). The amount is kept between 0 and the jade owned, whether stepped with the arrows, set with the
// zero and all buttons or typed; confirmation needs an amount above 0. The pop-up is not in the screen
// registry: its address and layer are its own.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "foundation/ui/RepeatButton.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class JadeExchangeResourceView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "JadeExchangePopup";
    static constexpr const char* Path = "Common/Templates/JadeExchangePopup";
    static constexpr const char* CommandName = "jade_to_gem";
    static constexpr int32_t ChangeNumber = 1;

    engine::Ref<engine::Text> ExchangeJadeNumberText;
    engine::Ref<engine::Text> ExchangeGemNumberText;
    engine::Ref<engine::InputField> ExchangeInputField;
    engine::Ref<engine::Text> JadeHaveNumberText;
    engine::Ref<engine::Button> ReduceButton;
    engine::Ref<engine::Button> AddButton;
    engine::Ref<RepeatButton> ReduceRepeatButton;
    engine::Ref<RepeatButton> AddRepeatButton;
    engine::Ref<engine::Button> ZeroingButton;
    engine::Ref<engine::Button> AllButton;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Button> GetJadeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return Path; }
    UiLayerEnum ViewLayer() const override { return UiLayerEnum::Popup; }

    // The parameter is the amount to propose when it is an integer, else 0.
    void SetData(const std::any& param) override;

    int32_t ExchangeNumber() const { return _exchangeNumber; }
    int32_t HaveNumber() const { return _haveNumber; }

    void AddClick();
    void ReduceClick();
    void ZeroingClick();
    void AllClick();
    void OnInputChanged(const std::string& text);
    void ConfirmClick();
    void GetJadeClick();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetExchangeNumber(int64_t number);
    void RefreshView();

    int32_t _exchangeNumber = 0;
    int32_t _haveNumber = 0;
    EventToken zeroingToken_ = 0;
    EventToken allToken_ = 0;
    EventToken confirmToken_ = 0;
    EventToken getJadeToken_ = 0;
};
