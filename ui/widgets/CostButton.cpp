/*
 * Shows a price on a button and reports presses with the outcome. SetData stores the resource and
 * amount, requests the icon and then calls Refresh, which draws from the stored values. Both
 * Refresh and OnPress ask Held for the current amount, so a press is judged by what the player
 * holds at that moment, not by the colour last drawn.
 */
#include "ui/widgets/CostButton.h"

#include <algorithm>
#include <limits>

#include "base/Conversions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/CostItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"

int64_t CostButton::Held(PlayerResourceEnum resource) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a user the holding counts as 0, so a positive cost shows as unaffordable.
    return user ? user->GetResourceCountByResourceType(resource) : 0;
}

void CostButton::SetData(PlayerResourceEnum resourceEnum, int32_t needNumber,
                         const std::optional<std::string>& btnText) {
    _resource = resourceEnum;
    _needNumber = needNumber;
    engine::Ref<engine::Image> icon = CostResourceIcon;
    // A later SetData's icon wins even when this one's arrives after it.
    const uint64_t request = ++_iconRequest;
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        resourceEnum,
        [self = engine::Ref<CostButton>(this), request, icon](const engine::AssetRef& sprite, engine::Object*) {
            // The button may be gone when the sprite arrives, so it is reached through the
            // reference and not through a captured this.
            const CostButton* button = self.Get();
            if (button && button->_iconRequest == request) PlinthUtils::Utility::SetImageSprite(icon, sprite);
        },
        icon.Get());
    PlinthUtils::Utility::SetTextContent(
        BtnText, btnText && !btnText->empty() ? *btnText : I18N::GetString("ui_insufficient_cost"));
    Refresh();
}

void CostButton::SetData(const std::shared_ptr<CostItem>& costItem, const std::optional<std::string>& btnText) {
    // The cast also yields null for a null costItem, so that case returns here too.
    const auto* consume = dynamic_cast<const CostItemConsume*>(costItem.get());
    if (!consume) return;
    const PlayerResourceEnum resource =
        consume->Attr ? ObjectAttrType::AttrNameToEnum(consume->Attr->AttrName.value_or("")) : PlayerResourceEnum::None;
    // The checked conversion runs before the other SetData is entered, so an overflow leaves the
    // stored cost and the display as they were.
    SetData(resource, base::CheckedToInt32(consume->GetRequireValue(nullptr)), btnText);
}

void CostButton::Refresh() {
    const int64_t held = Held(_resource);
    const bool free = _needNumber == 0;
    if (engine::Text* label = BtnText.Get()) label->GetNode()->SetActive(!free);
    if (engine::Image* icon = CostResourceIcon.Get()) icon->GetNode()->SetActive(!free);
    PlinthUtils::Utility::SetTextContent(CostResourceNum,
                                         free ? I18N::GetString("ui_free") : std::to_string(_needNumber));
    // Holding exactly the amount is enough: 50 held for a cost of 50 gets EnoughColor.
    if (engine::Text* amount = CostResourceNum.Get()) amount->color = held < _needNumber ? NotEnoughColor : EnoughColor;
}

void CostButton::OnEnable() {
    _pressToken = PlinthUtils::Utility::AddButtonClickListener(BuyBtn, [this] { OnPress(); });
}

void CostButton::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(BuyBtn, _pressToken);
    // The token belongs to one enable and disable pair; OnEnable registers a new listener and
    // stores its token.
    _pressToken = 0;
}

void CostButton::OnPress() {
    if (CostAction.Count() == 0) return;
    const int64_t held = Held(_resource);
    // A holding far above the amount would wrap a 32-bit difference; the shortfall stops at the range's end.
    const int64_t shortfall =
        std::clamp<int64_t>(static_cast<int64_t>(_needNumber) - held, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    // With a cost of 100, holding 30 reports Failed and 70, while holding 250 reports Success and
    // -150.
    CostAction.Invoke(held < _needNumber ? CostResult::Failed : CostResult::Success, static_cast<int32_t>(shortfall),
                      _resource);
}
