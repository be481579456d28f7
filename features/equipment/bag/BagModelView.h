#pragma once
// The bag's selection and contents: the page and the sub-page shown, and the held items of that page, rebuilt
// on every update. Pages 1, 3 and 4 list an item display type; page 2 lists the items of its selected sub-page.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class ItemData;
class UserData;

class BagModelView : public ModelViewBase {
public:
    // Numbers as stored; 5 and 6 are the sub-pages of page 2.
    enum class PageType : int32_t {
        None = 0,
        BattleItem = 1,
        MaterialItem = 2,
        FragmentItem = 3,
        GeneralItem = 4,
        AscensionItem = 5,
        CraftingItem = 6,
    };

    // Pages 1 to 4: the ItemDisplayType number (page - 1); pages 5 and 6: the GdsEnumItemSubtype number
    // (page - 5); -1 for any other page.
    static int32_t GetItemTypeOrSubTypeEnumByPageType(PageType pageType);

    PageType CurrentPageType() const { return _pageType; }
    // Raises the change event only when the page differs from the one shown.
    void SetCurrentPageType(PageType pageType) { SetValue(_pageType, pageType); }
    PageType CurrentSubPageType() const { return _subPageType; }
    void SetCurrentSubPageType(PageType pageType) { SetValue(_subPageType, pageType); }

    const std::vector<std::shared_ptr<ItemData>>& ItemList() const { return _itemList; }
    bool ShowSubToggle() const { return _pageType == PageType::MaterialItem; }
    bool ShowBottomBtn() const { return _pageType == PageType::BattleItem; }
    std::shared_ptr<::UserData> UserData() const;

    bool DataReady() const override { return _pageType != PageType::None; }
    void UpdateInternalData() override;

    // A used item changed the counts: the list is rebuilt and the view redrawn.
    void OnItemUsed() { InvokeDataChangeEvent(); }
    // Back to no page and the first sub-page, without a notice.
    void ResetData();

private:
    PageType _pageType = PageType::None;
    PageType _subPageType = PageType::AscensionItem;
    std::vector<std::shared_ptr<ItemData>> _itemList;
};
