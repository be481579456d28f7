/*
 * Shows or clears the remaining-characters hint each time the input length changes.
 */
#include "ui/widgets/InputCharactersShow.h"

#include <string>

#include "foundation/I18N.h"

void InputCharactersShow::ValueChanged(int32_t maxNumber, int32_t number) {
    engine::Text* key = KeyText.Get();
    engine::Text* show = ShowText.Get();
    // Compared in 64 bits: the difference of two 32-bit lengths can overflow.
    const int64_t left = static_cast<int64_t>(maxNumber) - number;
    // With Number 3 and a maximum of 10, lengths 7 to 10 show 3 to 0; 6 and 11 clear both texts.
    if (number > maxNumber || left > Number) {
        if (key) key->text.clear();
        if (show) show->text.clear();
        return;
    }
    if (key) key->text = I18N::GetString("ui_left_input_characters");
    if (show) show->text = std::to_string(left);
}
