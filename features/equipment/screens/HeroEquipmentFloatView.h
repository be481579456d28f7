#pragma once
// "HeroEquipmentFloatView": what a set of pieces gives, added up: base attributes, enchant entries, suit effects
// and the equipment power. Three modes: the summary of every piece a hero wears; one piece seen against a hero,
// with the enchant slots it will open later; one piece in a reference state, with the number of pieces of its
// design the player owns.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/model/EquipmentModelView.h"
#include "features/equipment/widgets/SuitInfoItem.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class EquipmentAttrItem;
class EquipmentBuffEntryItem;
class EquipmentData;

class HeroEquipmentFloatView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "HeroEquipmentFloatView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> EquipmentPowerText;
    engine::Ref<EquipmentAttrItem> EquipmentAttrItemTemplate;
    engine::Ref<EquipmentBuffEntryItem> EquipmentBuffEntryItemTemplate;
    engine::Ref<SuitInfoItem> SuitInfoItemTemplate;
    engine::NodeRef BaseAttrContent;
    engine::NodeRef EnchantingAttrContent;
    engine::NodeRef SuitAttrContent;
    engine::NodeRef OwnedNumberPanel;
    engine::Ref<engine::Text> OwnedNumberText;
    engine::NodeRef NoEquipmentBuffEntryTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A HeroEquipmentFloatViewIps; anything else closes the pop-up, and so does a one-piece mode without a
    // piece. An unknown show type is an argument-out-of-range error.
    void SetData(const std::any& param) override;

    // The sums of the last fill.
    const std::vector<EquipmentBaseAttrInfo>& BaseAttrInfos() const { return _equipmentBaseAttrInfos; }
    const std::vector<RefiningEntryAttrData>& EnchantList() const { return _enchantList; }
    const std::vector<SuitInfo>& SuitInfos() const { return _suitInfos; }
    const std::vector<engine::Ref<SuitInfoItem>>& SuitInfoItems() const { return _suitInfoItems; }
    const std::vector<engine::Ref<EquipmentBuffEntryItem>>& EnchantItems() const { return _equipmentBuffEntryItems; }

    // The base attributes of the pieces added up by attribute, in order of first appearance.
    static std::vector<EquipmentBaseAttrInfo> GetEquipmentBaseAttr(
        const std::vector<std::shared_ptr<EquipmentData>>& pieces);
    // One applied entry per enchant kind with the values of every piece added up, in order of first appearance.
    static std::vector<RefiningEntryAttrData> GetRefiningEntryAttrDataSummary(
        const std::vector<std::shared_ptr<EquipmentData>>& pieces);
    // The piece's lines, then a not-applied entry for each slot the reachable steps after the current one open.
    static std::vector<RefiningEntryAttrData> GetRefiningEntryAttrData(const EquipmentData& piece);
    static std::vector<SuitInfo> GetSuitEntryAttrDataSummary(const std::vector<std::shared_ptr<EquipmentData>>& pieces);
    // No block for a piece outside any suit; `maxMode` counts an unworn piece as the only one worn.
    static std::vector<SuitInfo> GetSuitEntryAttrDataByOne(const EquipmentData& piece, bool maxMode,
                                                           const std::string& heroId);
    // How many distinct pieces of the suit the hero wears; 0 for no hero or none of the suit.
    static int32_t GetMySuitWearNumber(const std::string& suitId, const std::string& heroId);
    static int32_t GetPower(const std::vector<std::shared_ptr<EquipmentData>>& pieces,
                            const std::vector<SuitInfo>& suits);

protected:
    void Refresh() override {}

private:
    void AttributeSummaryRefreshView(const std::vector<std::shared_ptr<EquipmentData>>& pieces);
    void AttributeNormalRefreshView(const std::shared_ptr<EquipmentData>& piece, const std::string& heroId);
    void AttributeMaxRefreshView(const std::shared_ptr<EquipmentData>& piece);
    // The one-piece modes after their title.
    void OnePieceRefreshView(const std::shared_ptr<EquipmentData>& piece, bool maxMode, const std::string& heroId);
    void FillBaseAttr();
    void FillEnchants();
    void FillSuits();

    std::vector<engine::Ref<EquipmentAttrItem>> _equipmentAttrItems;
    std::vector<engine::Ref<EquipmentBuffEntryItem>> _equipmentBuffEntryItems;
    std::vector<engine::Ref<SuitInfoItem>> _suitInfoItems;
    std::vector<std::shared_ptr<EquipmentData>> _equipmentInfos;
    std::vector<EquipmentBaseAttrInfo> _equipmentBaseAttrInfos;
    std::vector<RefiningEntryAttrData> _enchantList;
    std::vector<SuitInfo> _suitInfos;
};
