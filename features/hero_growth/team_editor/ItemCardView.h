#pragma once
// A card of one battle item the player holds: icon, name, star marks, description and held count. A tap is
// announced through the static ClickEvent, which one listener (the item panel) serves for every card. Rows of
// such cards (ItemCardRow) fill the item panel's table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "gamedata/rules/Cost.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

enum class ItemCardType : int32_t { None = 0, ItemCardInSelectList = 1 };

class ItemCardModelView : public ModelViewBase {
public:
    std::optional<std::string> Id;
    // Mirrors Id and the held count; made on first use.
    std::optional<ItemNumberGroup> ItemGroup;
    int32_t PositionIndexInUserData = -1;
    std::string ItemName;
    std::string ItemImage;
    int32_t Stars = 0;
    std::string ItemDetail;
    int32_t HoldNumber = 0;

    // Always announces the change, so a card filled again with the same item refreshes.
    void SetId(std::optional<std::string> id) { SetValue(Id, std::move(id), true); }
    void SetCount(int32_t count);

    bool DataReady() const override { return Id && !Id->empty(); }
    void UpdateInternalData() override;
    // A hidden card forgets its item and does not refresh until it is filled again.
    void Deactivate() override;

private:
    ItemNumberGroup& Group();
};

class ItemCardView : public ViewBase<ItemCardModelView> {
public:
    // Raised with the card when a card whose held count is 0 or more is tapped.
    static inline Event<ItemCardView*> ClickEvent;

    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Image> ItemImage;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Text> ItemDetail;
    engine::Ref<engine::Text> HoldNumber;
    engine::Ref<engine::Button> Button;

    // Names the tap area "BattleItemCard" + id, keeps the type and count, then sets the id with a forced change.
    void SetData(const std::string& id, int32_t holdCount, ItemCardType type);
    std::string Id() { return ModelView().Id.value_or(""); }
    ItemCardType CardType() const { return _cardType; }
    void OnClick();

    static void ResetStaticFields() { ClickEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ItemCardType _cardType = ItemCardType::None;
    EventToken _clickToken = 0;
};

// One table cell of item cards; the number of cards comes from the row's template.
class ItemCardRow : public engine::Component {
public:
    // The nodes of the row's cards. Node references: the card's Id() hides the engine object's, so no
    // engine::Ref of the card type can be formed.
    std::vector<engine::NodeRef> ItemCardViews;

    // The card at the index; null outside the row.
    ItemCardView* Card(size_t index) const;
    // Card i shows entry i; cards beyond the list, or whose entry is none, are hidden.
    void SetData(const std::vector<std::optional<ItemNumberGroup>>& itemNumberGroups, ItemCardType itemCardType);
    // The node of the card at the index; null at or beyond the number of cards.
    engine::Node* GetNodeByIndex(int32_t index) const;
    const std::vector<std::optional<ItemNumberGroup>>& Groups() const { return _groups; }

    static void RegisterType();

private:
    std::vector<std::optional<ItemNumberGroup>> _groups;
};
