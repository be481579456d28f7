/*
 * Shows one battle item slot and turns a tap on it into the board's selected item. The model
 * copies the slot's entry out of the fight data, Refresh draws that copy, and the click passes on
 * just the position. The click listener lives from OnEnable to OnDisable.
 */
#include "battle/presentation/ItemView.h"

#include <string>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

using PlinthUtils::Utility;

void ItemModelView::UpdateInternalData() {
    if (!AbstractBattleCommand::SharedBattleData()) return;
    const ItemInfo* found = AbstractBattleCommand::FightData().ItemInfoDic.get(_pos);
    // An entry with an empty id counts as an empty slot, the same as a missing position.
    if (found && !found->Id.empty()) {
        Item = *found;
        Count = found->Count;
    } else {
        Item.reset();
        Count = 0;
    }
}

void ItemView::Refresh() {
    const ItemModelView& model = ModelView();
    // Both conditions matter: an item whose count has dropped to 0 still has its entry, yet its
    // content is hidden and its button disabled. With 2 left the slot shows "x 2".
    const bool usable = model.Item && model.Count > 0;
    Utility::SetActive(ItemContent, usable);
    if (engine::Button* button = UseBtn.Get()) button->interactable = usable;
    if (!usable) return;
    const engine::Ref<engine::Image> icon = ItemIcon;
    GetSpriteUtil::GetItemSpriteAsync(
        model.Item->Id,
        [icon](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* image = icon.Get()) image->sprite = sprite;
        },
        this);
    Utility::SetTextContent(CountText, "x " + std::to_string(model.Count));
}

void ItemView::UseBtnClick() {
    // The board state can change without a Refresh of this slot, so it is tested at the click and
    // not through the button's interactable flag.
    if (GateView::ActivePawnBoardMask() || GateView::PawnBoardStateEnum != PawnBoardStateEnum::Idle ||
        BattleSceneView::InBattleReplay)
        return;
    GateView::SetSelectItemIndex(ModelView().Pos());
}

void ItemView::OnEnable() {
    ViewBase::OnEnable();
    if (engine::Button* button = UseBtn.Get()) _clickToken = button->onClick.AddListener([this] { UseBtnClick(); });
}

void ItemView::OnDisable() {
    // The token from OnEnable removes exactly this listener; without that, enabling the view again
    // would add a second one and a tap would run twice.
    if (engine::Button* button = UseBtn.Get()) button->onClick.RemoveListener(_clickToken);
    _clickToken = 0;
    ViewBase::OnDisable();
}

void ItemView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<ItemView>("ItemView", engine::PhaseEndOfFrame);
    engine::AddField(type, "ItemIcon", &ItemView::ItemIcon);
    engine::AddField(type, "CountText", &ItemView::CountText);
    engine::AddField(type, "ItemContent", &ItemView::ItemContent);
    engine::AddField(type, "UseBtn", &ItemView::UseBtn);
}
