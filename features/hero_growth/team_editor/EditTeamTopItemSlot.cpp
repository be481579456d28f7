/*
 * Fills one item slot from the editor's team data and the player's stock, and raises
 * ItemSlotRemoveAction when the item should leave the team. SetData hides the content for an empty
 * position, and for an item the player has run out of it also raises the event. The remove button
 * raises the same event, so both cases reach the same handlers. The slot itself never edits the
 * team.
 */
#include "features/hero_growth/team_editor/EditTeamTopItemSlot.h"

#include <algorithm>
#include <memory>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/ItemData.h"
#include "player/UserData.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;

void EditTeamTopItemSlot::SetData(const std::string& teamId, const std::string& pos) {
    _teamId = teamId;
    _pos = pos;
    const Dict<TeamData>* teams = E::Teams();
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    const std::string* itemId = team ? team->Items.get(pos) : nullptr;
    if (!itemId || itemId->empty()) {
        Utility::SetActive(CardContent, false);
        return;
    }
    const std::shared_ptr<UserData> user = E::UserData();
    const ItemData* held = user ? user->GetItemByItemId(*itemId) : nullptr;
    // A missing stock entry and a count of zero or less are treated alike.
    if (!held || held->itemNum <= 0) {
        // Taken off the team: the player has none left.
        Utility::SetActive(CardContent, false);
        ItemSlotRemoveAction.Invoke(pos);
        return;
    }
    Utility::SetActive(CardContent, true);
    if (ItemImage)
        GetSpriteUtil::GetItemSpriteAsync(
            *itemId,
            [image = ItemImage](const engine::AssetRef& sprite, engine::Object*) {
                // The callback works on its own copy of the image reference, so it does not read
                // the slot's fields when the sprite arrives.
                Utility::SetImageSprite(image, sprite);
            },
            this);
    // Without a design record the slot still shows, with no stars, an empty name and a battle
    // count of 0.
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, *itemId);
    const int32_t battleNum = item ? item->BattleNum : 0;
    Utility::ShowNodeCount(&ItemStars, item ? item->Star : 0);
    Utility::SetTextContent(ItemName, item ? I18N::GetString(item->DisplayName) : std::string());
    // The first number is capped by the stock: with a battle count of 3, holding 10 gives 3 and 3,
    // holding 2 gives 2 and 3.
    Utility::SetTextContent(EquippedNum,
                            I18N::GetString("ui_equipped_item", {std::min(battleNum, held->itemNum), battleNum}));
}

void EditTeamTopItemSlot::OnEnable() {
    // A token of 0 means no listener is held, so enabling twice in a row does not add a second
    // one.
    if (_removeToken == 0)
        _removeToken = Utility::AddButtonClickListener(RemoveBtn, [this] { ItemSlotRemoveAction.Invoke(_pos); });
}

void EditTeamTopItemSlot::OnDisable() {
    Utility::RemoveButtonClickListener(RemoveBtn, _removeToken);
    _removeToken = 0;
}

void EditTeamTopItemSlot::RegisterType() {
    using engine::AddField;
    using T = EditTeamTopItemSlot;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call finds the name already registered and changes nothing.
    if (registry.Find("EditTeamTopItemSlot")) return;
    auto& slot = registry.Register<T>("EditTeamTopItemSlot", engine::PhaseNone);
    AddField(slot, "CardContent", &T::CardContent);
    AddField(slot, "ItemImage", &T::ItemImage);
    AddField(slot, "ItemStars", &T::ItemStars);
    AddField(slot, "ItemName", &T::ItemName);
    AddField(slot, "RemoveBtn", &T::RemoveBtn);
    AddField(slot, "EquippedNum", &T::EquippedNum);
}
