/*
 * Every method sets the special mark first; Refresh and ShowRedPoint then let it hide the red
 * point and return early, while ShowRedPointAndShowSpecial lets both show together.
 */
#include "foundation/ui/RedPointButton.h"

#include "foundation/PlinthUtils.h"

using PlinthUtils::Utility;

void RedPointButton::Refresh(int32_t count, bool showSpecial) {
    Utility::SetActive(SpecialRedPoint, showSpecial);
    if (showSpecial) {
        Utility::SetActive(RedPoint, false);
        return;
    }
    // Reached only without the special mark, so while the mark shows, Number and the count text
    // keep what an earlier call left.
    Number = count;
    Utility::SetActive(RedPoint, count > 0);
    if (engine::Text* num = Num.Get()) {
        Utility::SetActive(num->GetNode(), true);
        Utility::SetRedPointTextContext(Num, count);
    }
}

void RedPointButton::ShowRedPoint(bool isShow, bool showSpecial) {
    Utility::SetActive(SpecialRedPoint, showSpecial);
    if (showSpecial) {
        Utility::SetActive(RedPoint, false);
        return;
    }
    Utility::SetActive(RedPoint, isShow);
    // Hides the count without clearing it; the next plain Refresh turns it back on.
    if (engine::Text* num = Num.Get()) Utility::SetActive(num->GetNode(), false);
}

void RedPointButton::ShowRedPointAndShowSpecial(bool isShow, bool showSpecial) {
    Utility::SetActive(SpecialRedPoint, showSpecial);
    Utility::SetActive(RedPoint, isShow);
    if (engine::Text* num = Num.Get()) Utility::SetActive(num->GetNode(), false);
}
