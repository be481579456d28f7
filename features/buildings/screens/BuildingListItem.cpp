/*
 * Prepares and draws the candidates of the build list. BuildingListItemVo collects a kind's design
 * record, starting cost and availability, and also defines the sort order. BuildingListItem keeps
 * a copy of such a record, draws it, and consults the copy again when pressed. A press is passed
 * on through a static event shared by the entries, so a listener subscribes once and learns the
 * kind from the argument.
 */
#include "features/buildings/screens/BuildingListItem.h"

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The reasons an entry cannot be built; the two sentences are keys of the text table.
constexpr const char* PlayerLevelNotEnoughKey = "<color=#F8DD30>Player Level</color> is not Enough!";
constexpr const char* StrongholdLevelNotEnoughKey = "<color=#F8DD30>Stronghold Level</color> is not Enough!";
constexpr const char* MaxCountKey = "building_upgrade_desc_stronghold";

}  // namespace

void BuildingListItemVo::SetData(::BuildingEnum buildingEnum) {
    GdsBuilding = GdsManager::GetGdsBuilding(buildingEnum);
    // The kind is read back from the record's own id, so a record with id "12" gives the enum
    // value 12. Text that is no number stops the setup with a format error.
    const std::optional<int32_t> id = base::TryParseInt32(GdsBuilding->Id);
    if (!id) throw FormatException("The building record id \"" + GdsBuilding->Id + "\" is no number.");
    BuildingType = static_cast<::BuildingEnum>(*id);
    // Zeroed first so that a reused object keeps no cost from its previous kind when the new one
    // has no cost record.
    CostFood = CostIron = CostSeconds = 0;
    // The front attribute entry holds the starting level's cost. An empty list or a null entry
    // counts as no cost, leaving all three values at 0.
    const std::shared_ptr<Cost> cost =
        !GdsBuilding->BasicAttr.empty() && GdsBuilding->BasicAttr.front() ? GdsBuilding->BasicAttr.front()->UpgradeCost
                                                                          : nullptr;
    if (cost) {
        CostSeconds = cost->Duration;
        if (cost->CostResourceList)
            for (const ResourceNumberGroup& resource : *cost->CostResourceList) {
                // Amounts are assigned, not added up, so if a type were listed twice the later
                // entry would count. Types other than food and iron are not shown by the entry.
                if (resource.ResourceType == PlayerResourceEnum::Food) CostFood = resource.ResourceNumber;
                if (resource.ResourceType == PlayerResourceEnum::Iron) CostIron = resource.ResourceNumber;
            }
    }
    Refresh();
}

void BuildingListItemVo::Refresh() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player or a record the status keeps its earlier value, which is CanBuild on a new
    // object.
    if (!user || !GdsBuilding) return;
    BuildingCanBuildStatus = UserData::GetBuildingAvailableStatus(GdsBuilding->Id, *user);
}

int32_t BuildingListItemVo::CompareTo(const BuildingListItemVo& other) const {
    // A buildable kind 9 comes before a blocked kind 3. If both are buildable, 3 - 9 = -6 puts
    // kind 3 first.
    if (CanBuild() == other.CanBuild()) return static_cast<int32_t>(BuildingType) - static_cast<int32_t>(other.BuildingType);
    return CanBuild() ? -1 : 1;
}

std::string BuildingListItemVo::BuildingName() const {
    return GdsBuilding ? I18N::GetString(GdsBuilding->DisplayName) : std::string();
}

std::string BuildingListItemVo::BuildingDesc() const {
    return GdsBuilding ? I18N::GetString(GdsBuilding->Desc) : std::string();
}

void BuildingListItem::OnEnable() {
    if (!_clickToken)
        _clickToken = PlinthUtils::Utility::AddButtonClickListener(Button, [this] { BuildingListItemClick(); });
}

void BuildingListItem::OnDisable() {
    if (_clickToken) PlinthUtils::Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
}

void BuildingListItem::SetData(const BuildingListItemVo& data) {
    // The entry keeps its own copy because the press handler needs the status and kind long after
    // the caller's record may be gone.
    _data = data;
    engine::Ref<engine::Image> icon = Icon;
    // Rows are reused, so an icon may arrive after the row has moved on to another kind. If
    // request 1 answers when the counter is already 2, its sprite is dropped.
    const uint64_t request = ++_iconRequest;
    GetSpriteUtil::GetBuildingIconByBuildingTypeAsync(
        data.BuildingType,
        [self = engine::Ref<BuildingListItem>(this), request, icon](const engine::AssetRef& sprite, engine::Object*) {
            const BuildingListItem* item = self.Get();
            if (item && item->_iconRequest == request) PlinthUtils::Utility::SetImageSprite(icon, sprite);
        },
        icon.Get());
    PlinthUtils::Utility::SetTextContent(NameText, data.BuildingName());
    if (::ShowTimeText* time = TimeText.Get()) time->SetTime(data.CostSeconds, false, nullptr, false);

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Holding exactly the needed amount counts as enough: 100 held for 100 needed gets
    // EnoughColor, 99 gets NotEnoughColor. A need of 0 hides the whole node, and the layout is
    // rebuilt after that change.
    const auto cost = [this](engine::NodeRef& node, engine::Ref<engine::Text>& label, int32_t need, int64_t held) {
        PlinthUtils::Utility::SetTextContent(label, std::to_string(need));
        if (engine::Text* text = label.Get()) text->color = held < need ? NotEnoughColor : EnoughColor;
        PlinthUtils::Utility::SetNodeShow(node, need > 0);
        if (engine::Node* shown = node.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*shown);
    };
    // With no player the held amount is taken as 0, so any positive cost is drawn as not
    // affordable.
    cost(FoodNode, FoodText, data.CostFood, user ? user->GetResourceCountByResourceType(PlayerResourceEnum::Food) : 0);
    cost(IronNode, IronText, data.CostIron, user ? user->GetResourceCountByResourceType(PlayerResourceEnum::Iron) : 0);
    // Rebuilt last, when the time text and both cost nodes have their final content and
    // visibility.
    if (engine::Node* layout = CostAndTimeLayout.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);

    const bool canBuild = data.CanBuild();
    PlinthUtils::Utility::SetNodeShow(CostBlock, canBuild);
    PlinthUtils::Utility::SetNodeShow(Mask, !canBuild);
    std::string desc;
    switch (data.BuildingCanBuildStatus) {
        case BuildingAvailableStatus::CanBuild:
        // A full queue keeps the ordinary description, although the entry is masked because
        // CanBuild() accepts one status alone.
        case BuildingAvailableStatus::BuildingQueueIsFull: desc = data.BuildingDesc(); break;
        case BuildingAvailableStatus::PlayerLevelNotEnough: desc = I18N::GetString(PlayerLevelNotEnoughKey); break;
        case BuildingAvailableStatus::StrongHoldLevelNotEnough:
            desc = I18N::GetString(StrongholdLevelNotEnoughKey);
            break;
        case BuildingAvailableStatus::BuildMaxCount: desc = I18N::GetString(MaxCountKey); break;
        default:
            throw ArgumentOutOfRangeException(
                "Unknown building status " + std::to_string(static_cast<int32_t>(data.BuildingCanBuildStatus)) + ".",
                "BuildingCanBuildStatus");
    }
    PlinthUtils::Utility::SetTextContent(DescText, desc);
    if (engine::Button* button = Button.Get()) button->interactable = canBuild;
}

void BuildingListItem::BuildingListItemClick() {
    // Checked again besides the button's interactable flag, since this public method can also be
    // called directly.
    if (!_data.CanBuild()) return;
    ClickEvent.Invoke(_data.BuildingType);
}

void BuildingListItem::RegisterType() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<BuildingListItem>(ComponentName, engine::PhaseNone);
    AddField(type, "EnoughColor", &BuildingListItem::EnoughColor);
    AddField(type, "NotEnoughColor", &BuildingListItem::NotEnoughColor);
    AddField(type, "Icon", &BuildingListItem::Icon);
    AddField(type, "NameText", &BuildingListItem::NameText);
    AddField(type, "DescText", &BuildingListItem::DescText);
    AddField(type, "TimeText", &BuildingListItem::TimeText);
    AddField(type, "FoodNode", &BuildingListItem::FoodNode);
    AddField(type, "FoodText", &BuildingListItem::FoodText);
    AddField(type, "IronNode", &BuildingListItem::IronNode);
    AddField(type, "IronText", &BuildingListItem::IronText);
    AddField(type, "CostBlock", &BuildingListItem::CostBlock);
    AddField(type, "Mask", &BuildingListItem::Mask);
    AddField(type, "CostAndTimeLayout", &BuildingListItem::CostAndTimeLayout);
    AddField(type, "Button", &BuildingListItem::Button);
}
