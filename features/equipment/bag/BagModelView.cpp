/*
 * Turns the selected page into a list of held items by mapping the page number to an item enum
 * number and asking the player data for the matches.
 */
#include "features/equipment/bag/BagModelView.h"

#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

int32_t BagModelView::GetItemTypeOrSubTypeEnumByPageType(PageType pageType) {
    const int32_t page = static_cast<int32_t>(pageType);
    // FragmentItem is 3 and gives 2; CraftingItem is 6 and falls to the next line, giving 1.
    if (page >= 1 && page <= 4) return page - 1;
    if (page == 5 || page == 6) return page - 5;
    return -1;
}

std::shared_ptr<UserData> BagModelView::UserData() const { return UserDataUpdateManager::UserDataInstance; }

void BagModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData> user = UserData();
    // Without player data the earlier list stays as it was.
    if (!user) return;
    switch (_pageType) {
        case PageType::BattleItem:
        case PageType::FragmentItem:
        case PageType::GeneralItem:
            _itemList =
                user->GetItemListByType(static_cast<ItemDisplayType>(GetItemTypeOrSubTypeEnumByPageType(_pageType)));
            break;
        case PageType::MaterialItem:
            _itemList = user->GetItemListBySubType(
                static_cast<GdsEnumItemSubtype>(GetItemTypeOrSubTypeEnumByPageType(_subPageType)));
            break;
        default:
            break;
    }
}

void BagModelView::ResetData() {
    // With no page DataReady turns false; the item list itself is not cleared here.
    _pageType = PageType::None;
    _subPageType = PageType::AscensionItem;
}
