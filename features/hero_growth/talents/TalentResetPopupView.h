#pragma once
// The reset pop-up inside the talent screen: the note with the return and the gem reset's share, the gem
// price and the reset items held, each coloured by whether it suffices, and the two ways to pay.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class TalentResetPopupView : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    engine::Ref<engine::Button> GemResetButton;
    engine::Ref<engine::Button> ItemResetButton;
    engine::Ref<engine::Text> NoteText;
    // Formatted with {0} the return base and {1} the gem reset's share in whole per cent.
    std::string NoteInfoTextI18NKey = "ui_talent_reset_note";
    engine::Ref<engine::Text> GemPriceText;
    engine::Ref<engine::Text> ResetItemText;
    engine::Color GemOrResetItemEnoughColor{1, 1, 1, 1};
    engine::Color GemOrResetItemNotEnoughColor{1, 0, 0, 1};

    // Fills the pop-up for the player's hero of that id.
    void SetData(const std::string& heroId);
    void Show();
    void Hide();
    void GemResetClick();
    void ItemResetClick();

    int32_t ReturnBase() const { return _returnBase; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset(bool useGem);

    std::string _heroId;
    int32_t _returnBase = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _listeners;
};
