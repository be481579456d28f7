/*
 * Keeps the bag screen in step with its model: page taps and SetData only write the page into the
 * model and raise _needResetPos, and Refresh redraws the toggles, red points, bottom buttons and
 * grid from what the model reports. Clicks and the item-used event are bound on enable and
 * released on disable. An item use drops the common mask, updates the model and may open a reward
 * pop-up. Closing sends the ids of the new items before the model is reset.
 */
#include "features/equipment/bag/BagView.h"

#include <array>
#include <typeinfo>

#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/BagScreens.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/units/GdsItem.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using U = PlinthUtils::Utility;
using PageType = BagModelView::PageType;

// A use whose whole reward is one of these energies refreshes the bag without a reward pop-up.
constexpr std::array<std::string_view, 3> kEnergyAttributes{"world_energy", "titan_energy", "arena_energy"};

// True only when the reward holds exactly one entry and that entry is a unified attribute named in
// kEnergyAttributes. Two entries give false even if both are energies, and so does an entry of
// another kind, because a failed cast ends as a null attr.
bool IsSingleEnergyReward(const Yield& reward) {
    if (reward.Items.size() != 1) return false;
    const auto* entry = dynamic_cast<const YieldItemUnifiedAttr*>(reward.Items.front().get());
    const auto* attr = entry ? dynamic_cast<const UnifiedAttrUserData*>(entry->UnifiedAttr.get()) : nullptr;
    if (!attr || !attr->AttrName) return false;
    for (std::string_view name : kEnergyAttributes)
        if (*attr->AttrName == name) return true;
    return false;
}

}  // namespace

void BagView::SetData(const std::any& param) {
    // The type must match exactly, so a plain int holding a page number is ignored as well.
    if (param.type() != typeid(PageType)) return;
    _needResetPos = true;
    ModelView().SetCurrentPageType(std::any_cast<PageType>(param));
}

void BagView::SelectPage(int32_t index) {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    _needResetPos = true;
    // Buttons count from 0 and PageType from 1, so index 0 selects page 1.
    ModelView().SetCurrentPageType(static_cast<PageType>(index + 1));
}

void BagView::SelectSubPage(int32_t index) {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    _needResetPos = true;
    ModelView().SetCurrentSubPageType(static_cast<PageType>(index + 1));
}

engine::Node* BagView::GetNodeByIndex(int32_t /*index*/, const std::string& /*listKey*/) { return nullptr; }

void BagView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // An unset button is skipped. The token is kept beside its button because
        // BeforeBaseOnDisable needs both to remove the listener.
        if (engine::Button* b = button.Get())
            _buttonTokens.emplace_back(button, b->onClick.AddListener(std::move(action)));
    };
    for (size_t i = 0; i < PageButtons.size(); ++i)
        bind(PageButtons[i], [this, i] { SelectPage(static_cast<int32_t>(i)); });
    // The sub-pages are numbered after the page buttons: with four, they select pages 5 and 6.
    for (size_t i = 0; i < SubPageButtons.size(); ++i)
        bind(SubPageButtons[i], [this, i] { SelectSubPage(static_cast<int32_t>(i + PageButtons.size())); });
    bind(LeftButton, [this] { LeftButtonClick(); });
    bind(RightButton, [this] { RightButtonClick(); });
    // Only this handler: the pop-ups opened over the bag keep their own.
    _itemUsed = ViewRespondListener::BagItemUsedSuccessEvent.Subscribe(
        [this](const std::shared_ptr<Yield>& reward) { OnItemUsedEvent(reward); });
}

void BagView::BeforeBaseOnDisable() {
    // The handlers capture this, so they come off here; a button that no longer resolves is passed
    // over, and clearing the list keeps old tokens out of the next enable.
    for (auto& [button, token] : _buttonTokens)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    _buttonTokens.clear();
    _itemUsed.Reset();
}

void BagView::Refresh() {
    BagModelView& model = ModelView();
    // Leaving here keeps _needResetPos set, so the request still reaches the first refresh that
    // has data.
    if (!model.DataReady()) return;
    const int32_t page = static_cast<int32_t>(model.CurrentPageType());
    const int32_t pageButtons = static_cast<int32_t>(PageButtons.size());
    RefreshTitleRedPoint();

    _showSubToggle = model.ShowSubToggle();
    U::SetNodeShow(SubToggleNode, _showSubToggle);
    // Undoes the numbering of the sub-page buttons: page 5 with four page buttons gives 5 - 4 - 1
    // = 0, the first one. Pages 1 to 4 come out negative and fail the range test below.
    const int32_t subIndex = static_cast<int32_t>(model.CurrentSubPageType()) - pageButtons - 1;
    if (_showSubToggle && subIndex >= 0 && subIndex < static_cast<int32_t>(SubPageButtons.size()))
        U::ButtonApplyToggle(SubPageButtons, subIndex, NormalColor, SelectColor, true);
    if (page >= 1 && page <= pageButtons) U::ButtonApplyToggle(PageButtons, page - 1, NormalColor, SelectColor, true);

    const bool bottom = model.ShowBottomBtn();
    U::SetNodeShow(BottomBtnNode, bottom);
    if (engine::Button* right = RightButton.Get()) right->GetNode()->SetActive(bottom);
    if (engine::Button* left = LeftButton.Get()) {
        const std::shared_ptr<UserData> user = model.UserData();
        // Shown only with the bottom bar, a user and a forge from the lookup; LeftButtonClick
        // repeats the lookup, since the answer may have changed by the time of the tap.
        left->GetNode()->SetActive(bottom && user && user->GetFreeResearchBuildingByMaxLevel(BuildingEnum::Forge));
    }

    U::SetNodeShow(ItemPanel, true);
    // Shown before the grid is filled, because GetItemByIndex hides it once it is asked for a
    // valid index. With an empty list no index is valid and it stays visible.
    U::SetNodeShow(EmptyNode, true);
    if (engine::LoopGridView* grid = ItemLoopGrid.Get())
        U::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return GetItemByIndex(view, index); },
            static_cast<int32_t>(model.ItemList().size()), _needResetPos);
    // The request counts for one refresh; later ones pass false until a page is chosen again.
    _needResetPos = false;
}

engine::Node* BagView::GetItemByIndex(engine::LoopGridView& grid, int32_t index) {
    const auto& list = ModelView().ItemList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    U::SetNodeShow(EmptyNode, false);
    engine::Node* item = grid.NewListViewItem(ItemCardTemplate);
    if (BagPageItemCard* card = item ? item->GetComponentInChildren<BagPageItemCard>(true) : nullptr)
        card->SetData(list[static_cast<size_t>(index)]);
    return item;
}

void BagView::SetRedPoint(PageType page, bool shown, int32_t number, bool numberShown) {
    // Page 1 maps to slot 0. A page of 0 would wrap to the largest size_t and fail both size
    // checks, so nothing is touched.
    const size_t index = static_cast<size_t>(page) - 1;
    if (index < RedPoints.size()) U::SetNodeShow(RedPoints[index], shown);
    if (index >= RedPointTexts.size()) return;
    if (engine::Text* text = RedPointTexts[index].Get()) {
        text->text = std::to_string(number);
        text->GetNode()->SetActive(numberShown);
    }
}

void BagView::RefreshTitleRedPoint() {
    const std::shared_ptr<UserData> user = ModelView().UserData();
    if (!user) return;
    auto plain = [this](PageType page, int32_t count) { SetRedPoint(page, count > 0, count, true); };
    // A page whose only reason is ready lucky loot shows its point without a number.
    auto withLucky = [this](PageType page, int32_t count, bool lucky) {
        // With count 0 and lucky true the point shows and its number is hidden; with count 3 the
        // number shows whatever lucky is.
        SetRedPoint(page, count > 0 || lucky, count, count > 0 || !lucky);
    };
    plain(PageType::BattleItem, user->GetNewItemByType(ItemDisplayType::Battle));
    plain(PageType::MaterialItem, user->GetNewItemByType(ItemDisplayType::Materials));
    withLucky(PageType::FragmentItem, user->GetNewItemByType(ItemDisplayType::Fragment),
              user->GetLuckyItemByType(ItemDisplayType::Fragment));
    withLucky(PageType::GeneralItem, user->GetNewItemByType(ItemDisplayType::General),
              user->GetLuckyItemByType(ItemDisplayType::General));
    plain(PageType::AscensionItem, user->GetNewItemByType(GdsEnumItemSubtype::AscensionMaterials));
    plain(PageType::CraftingItem, user->GetNewItemByType(GdsEnumItemSubtype::Ingredients));
}

void BagView::RightButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void BagView::LeftButtonClick() {
    const std::shared_ptr<UserData> user = ModelView().UserData();
    // Empty both without a user and without a forge, so one test covers the two cases.
    const std::optional<std::string> forge =
        user ? user->GetFreeResearchBuildingByMaxLevel(BuildingEnum::Forge) : std::nullopt;
    if (!forge) {
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        engine::Log::Debug(NoForgeLog);
        return;
    }
    StartupHooks::PlayBaseSound("NormalButtonClick");
    OpenBagScreen("ResearchListPageView", *forge);
}

void BagView::OnItemUsedEvent(const std::shared_ptr<Yield>& reward) {
    // Comes before the reward is looked at, so the mask also goes when no pop-up follows.
    ViewHelper::ShowCommonMask(false);
    ModelView().OnItemUsed();
    if (!reward || IsSingleEnergyReward(*reward)) return;
    ViewHelper::ShowChargeYieldPopup(reward);
}

void BagView::CloseMethod() {
    if (const std::shared_ptr<UserData> user = ModelView().UserData()) {
        std::vector<std::string> ids = user->GetNewItemListToCommand();
        // With no new items no command is sent; the reset and the close below run either way.
        if (!ids.empty())
            std::make_shared<ChangeFlagCommand>(UserDataUpdateManager::Time, user, std::move(ids),
                                                BagRedPointTypeEnum::Item, 1, false)
                ->Execute();
    }
    ModelView().ResetData();
    // Names the base version outright, because a plain CloseMethod() would call this override
    // again.
    UiViewComponent::CloseMethod();
}

void BagView::RegisterType() {
    using engine::AddField;
    auto& type = RegisterScreenType<BagView>("BagView");
    engine::AddInterface<IGuideHandler>(type, "IGuideHandler");
    AddField(type, "NormalColor", &BagView::NormalColor);
    AddField(type, "SelectColor", &BagView::SelectColor);
    AddField(type, "PageButtons", &BagView::PageButtons);
    AddField(type, "SubToggleNode", &BagView::SubToggleNode);
    AddField(type, "SubPageButtons", &BagView::SubPageButtons);
    AddField(type, "RedPoints", &BagView::RedPoints);
    AddField(type, "RedPointTexts", &BagView::RedPointTexts);
    AddField(type, "BottomBtnNode", &BagView::BottomBtnNode);
    AddField(type, "LeftButton", &BagView::LeftButton);
    AddField(type, "RightButton", &BagView::RightButton);
    AddField(type, "ItemPanel", &BagView::ItemPanel);
    AddField(type, "EmptyNode", &BagView::EmptyNode);
    AddField(type, "ItemLoopGrid", &BagView::ItemLoopGrid);
}
