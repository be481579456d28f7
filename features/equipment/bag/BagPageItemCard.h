#pragma once
// One item card of the bag's grid: the icon (loaded before the first draw), name, stars, held count, the new
// badge and the lucky red point. Its use button opens the lucky loot opening, the choice-item screen or the
// item use pop-up by the item's type; a card whose item cannot be used shows the item's float tip on a tap.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/FloatTarget.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ItemData;

class BagPageItemCardModelView : public ModelViewBase {
public:
    std::shared_ptr<::ItemData> ItemData() const { return _itemData; }
    // Setting the record already held raises nothing.
    void SetItemData(std::shared_ptr<::ItemData> item) { SetValue(_itemData, std::move(item)); }

    bool DataReady() const override { return _itemData != nullptr; }
    void UpdateInternalData() override;

    std::string DisplayName;
    std::string IconPath;
    int32_t StarNum = 0;
    int32_t OwnNum = 0;
    bool IsLuckyLoot = false;
    // Read for lucky loot only; other items keep the earlier value.
    int32_t LuckyCostNum = 0;

private:
    std::shared_ptr<::ItemData> _itemData;
};

class BagPageItemCard : public ViewBase<BagPageItemCardModelView> {
public:
    static constexpr const char* NodeNamePrefix = "ItemCard";
    static constexpr const char* NewBadgeText = "+1";

    // The use button acts only with this template switch set.
    bool CanClick = false;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> IconImage;
    std::vector<engine::NodeRef> StarList;
    engine::Ref<engine::Text> OwnNumText;
    engine::NodeRef NewNode;
    engine::Ref<engine::Text> NewNumText;
    engine::Ref<engine::Button> UseButton;
    engine::NodeRef LuckyRedPoint;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<::FloatTarget> FloatTarget;

    void SetData(const std::shared_ptr<ItemData>& item);
    void UseButtonClick();

    const std::string& ItemId() const { return _itemId; }

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseIcon();
    void ShowFloatTip(FloatViewAlignmentType alignment, float disX, float disY);

    std::string _itemId;
    bool _itemCanUsed = false;
    GdsEnumItemType _gdsEnumItemType = GdsEnumItemType::BattleItem;
    std::shared_ptr<SpriteUnit> _iconUnit;
    EventToken _useToken = 0;
};
