/*
 * Shows one item's icon and owned count, redrawn by a new id, by activation or by an item change.
 * The count is written at once, while the icon arrives through a callback that checks it still
 * belongs to the latest request.
 */
#include "ui/widgets/ItemIconNumberView.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/AnyDataChangeListener.h"

void ItemIconNumberView::SetData(const std::string& id) {
    _id = id;
    Refresh();
}

void ItemIconNumberView::AnyDataChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
    if (kind == UserDataChangeTypeEnum::ItemChange) Refresh();
}

void ItemIconNumberView::OnEnable() {
    // The handler holds a Ref and not a bare pointer, so an event raised after the view is
    // destroyed finds null and does nothing.
    changeToken_ = AnyDataChangeListener::AnyDataChangeEvent.Add(
        [self = engine::Ref<ItemIconNumberView>(this)](UserDataChangeTypeEnum kind, const CommandChangeInfo& data) {
            if (ItemIconNumberView* view = self.Get()) view->AnyDataChangeEvent(kind, data);
        });
    if (!_id.empty()) Refresh();
}

void ItemIconNumberView::OnDisable() {
    AnyDataChangeListener::AnyDataChangeEvent.Remove(changeToken_);
    changeToken_ = 0;
}

void ItemIconNumberView::Refresh() {
    if (IconImage) {
        // Each refresh takes a new number. If item A asks with 1 and item B with 2, A's late
        // sprite still carries 1 and is dropped.
        const uint32_t generation = ++generation_;
        engine::Ref<ItemIconNumberView> self(this);
        engine::Ref<engine::Image> image = IconImage;
        GetSpriteUtil::GetItemSpriteAsync(
            _id,
            [self, image, generation](const engine::AssetRef& sprite, engine::Object*) {
                // An icon asked for by an earlier id arrives too late to be shown.
                ItemIconNumberView* view = self.Get();
                if (view && view->generation_ == generation) PlinthUtils::Utility::SetImageSprite(image, sprite);
            },
            image.Get());
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    PlinthUtils::Utility::SetTextContent(HasNumberText, user ? user->GetItemCountByItemId(_id) : 0);
}
