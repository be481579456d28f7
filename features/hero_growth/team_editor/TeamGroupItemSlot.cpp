/*
 * Shows one item of a team group with its icon and count, and announces a tap through ClickAction
 * with the slot itself. An item the player no longer holds is treated like an empty slot.
 */
#include "features/hero_growth/team_editor/TeamGroupItemSlot.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

void TeamGroupItemSlot::SetData(const std::string& itemId, int32_t count) {
    _itemId = itemId;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The test uses the player's own stock, not the count passed in: a count of 3 for an item with
    // none left still hides the icon and frame. The bag is asked only once an id and a user exist.
    const bool shown = !itemId.empty() && user && user->GetItemCountByItemId(itemId) >= 1;
    if (shown && ItemIcon)
        GetSpriteUtil::GetItemSpriteAsync(
            itemId,
            [icon = ItemIcon](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(icon, sprite);
            },
            this);
    if (ItemIcon) Utility::SetActive(ItemIcon->GetNode(), shown);
    // Written even for a hidden item; only the icon and the count frame follow the shown state.
    Utility::SetTextContent(CountText, count);
    Utility::SetActive(CountFrame, shown);
}

void TeamGroupItemSlot::OnEnable() {
    // The token guards against a second listener, which would raise ClickAction twice for one tap.
    if (clickToken_ == 0) clickToken_ = Utility::AddButtonClickListener(Button, [this] { ClickAction.Invoke(this); });
}

void TeamGroupItemSlot::OnDisable() {
    Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

void TeamGroupItemSlot::RegisterType() {
    using engine::AddField;
    using S = TeamGroupItemSlot;
    auto& type = engine::ComponentRegistry::Instance().Register<S>("TeamGroupItemSlot", engine::PhaseNone);
    AddField(type, "Button", &S::Button);
    AddField(type, "ItemIcon", &S::ItemIcon);
    AddField(type, "CountText", &S::CountText);
    AddField(type, "CountFrame", &S::CountFrame);
}
