/*
 * Runs the SP training screens from banner to finished hero. The banner opens the selection pop-up
 * with a training id; the pop-up lists the fitting owned copies and hands the chosen hero id to
 * the cost view. That view either plays an animation and executes the evolve command, or passes
 * the same id to the shortage pop-up. The unlock pop-up stands apart and leads to a season event.
 * Parameters arrive as std::any, and button listeners live from enable to disable, tracked by
 * tokens.
 */
#include "features/heroes/sp/SpTrainCraftCostView.h"

#include <algorithm>

#include "features/hero_growth/ascension/HeroAscendNeedItem.h"
#include "foundation/game/GetSpriteUtil.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "features/heroes/cards/HeroCardType.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/commands/EvolveSpHeroCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "net/AbstractUserCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

namespace {

// The sprite arrives asynchronously, so the closure keeps its own copy of the Ref instead of the
// reference it was given.
GetSpriteUtil::SpriteAction PutOnCraftCost(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

// Does nothing while there is no UiManager.
void Show(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// Switches the whole node, so the button disappears instead of just ignoring taps. An unset field
// is tolerated.
void SetButtonActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* shown = button.Get()) shown->GetNode()->SetActive(active);
}

}  // namespace

// ---- Banner

void SpHeroBannerView::SetData(const std::string& spTrainId) {
    _spTrainId = spTrainId;
    RefreshView();
}

void SpHeroBannerView::RefreshView() {
    const GdsSpTrainHero* training = OptionalRecord(GdsManager::IdSpTrainHeroDictionary, _spTrainId);
    // An unknown id is logged and the banner keeps whatever it drew before.
    if (!training) {
        engine::Log::Error("SpHeroBannerView: no SP training \"" + _spTrainId + "\"");
        return;
    }
    Utility::SetTextContent(SpHeroName, I18N::GetString(training->DisplayName));
    Utility::SetTextContent(SpHeroDesc, I18N::GetString(training->Description));
    if (BgImage.Get()) GetSpriteUtil::GetSpriteAsync(training->BannerPath, PutOnCraftCost(BgImage), BgImage.Get());
}

void SpHeroBannerView::OnEnable() {
    // The id is read at the moment of the click, so SetData may come after enabling. Until an id
    // is set, the button does nothing.
    buttonToken_ = Utility::AddButtonClickListener(SpHeroButton, [this] {
        if (!_spTrainId.empty()) Show(SpHeroSelectPopupView::Name, _spTrainId);
    });
}

void SpHeroBannerView::OnDisable() {
    Utility::RemoveButtonClickListener(SpHeroButton, buttonToken_);
    buttonToken_ = 0;
}

void SpHeroBannerView::Register() {
    using engine::AddField;
    using V = SpHeroBannerView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A type already registered means this has run before; returning here keeps the fields from
    // being added twice.
    if (registry.Find("SpHeroBannerView")) return;
    auto& type = registry.Register<V>("SpHeroBannerView", engine::PhaseNone);
    AddField(type, "SpHeroName", &V::SpHeroName);
    AddField(type, "SpHeroDesc", &V::SpHeroDesc);
    AddField(type, "SpHeroButton", &V::SpHeroButton);
    AddField(type, "BgImage", &V::BgImage);
}

// ---- Selection pop-up

void SpHeroSelectPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for any other type, so a wrong parameter leaves the
    // training and the selection unchanged.
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _spHeroTrainId = *id;
    // A selection of an earlier opening could name a copy that is no longer listed.
    _selectHeroId.clear();
    // Comes last, so that a refresh it sets off already sees the new training and no selection.
    ModelView().SetData();
}

// Rebuilds the list from the player's heroes. A copy qualifies when its base id is the training's
// NormalHero and its Switch is empty. With an unknown training or no user data the list stays
// empty and the "no hero" side is shown.
void SpHeroSelectPopupView::Refresh() {
    _spHeroList.clear();
    const GdsSpTrainHero* training = OptionalRecord(GdsManager::IdSpTrainHeroDictionary, _spHeroTrainId);
    const std::string normal = training ? training->NormalHero : std::string();
    if (!training) engine::Log::Error("SpHeroSelectPopupView: no SP training \"" + _spHeroTrainId + "\"");
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (training && user && user->HeroDictionary)
        for (const auto& [id, hero] : *user->HeroDictionary)
            if (hero && hero->BaseId == normal && hero->Switch.empty()) _spHeroList.push_back(id);
    // A selection survives a refresh only while its copy is still listed.
    if (std::ranges::find(_spHeroList, _selectHeroId) == _spHeroList.end()) _selectHeroId.clear();

    const bool none = _spHeroList.empty();
    Utility::SetActive(HeroNode, !none);
    Utility::SetActive(NoHeroNode, none);
    // The grid is left alone when there is nothing to list, as its node has just been hidden.
    if (!none)
        if (engine::LoopGridView* grid = HeroLoopGrid.Get())
            Utility::LoopGridRefresh(
                *grid, [this](engine::LoopGridView& view, int index, int, int) { return GetItem(view, index); },
                static_cast<int32_t>(_spHeroList.size()));
    // The tip is written even while hidden. If the hero's design is missing, the raw id stands in
    // for the name.
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, normal);
    Utility::SetTextContent(NoHeroTip, I18N::GetString("ui_SP_do_not_have_the_hero",
                                                       {design ? I18N::GetString(design->DisplayName) : normal}));
}

engine::Node* SpHeroSelectPopupView::GetItem(engine::LoopGridView& grid, int32_t index) {
    // Returning null yields no item for an index outside the current list, which also protects the
    // element access below.
    if (index < 0 || static_cast<size_t>(index) >= _spHeroList.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(CardTemplate);
    if (HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr)
        card->SetData(_spHeroList[static_cast<size_t>(index)], HeroCardType::InSpHero);
    return item;
}

// The click event is static and shared by hero cards, so an id that is not in this list is
// ignored.
void SpHeroSelectPopupView::SetSelectId(const std::string& heroId) {
    if (std::ranges::find(_spHeroList, heroId) != _spHeroList.end()) _selectHeroId = heroId;
}

void SpHeroSelectPopupView::ConfirmButtonClick() {
    // Checked against the list once more at confirmation. With nothing chosen the pop-up simply
    // closes.
    const bool chosen = !_spHeroList.empty() && !_selectHeroId.empty() &&
                        std::ranges::find(_spHeroList, _selectHeroId) != _spHeroList.end();
    // Copied before closing, so the id passed on does not depend on the pop-up's state after
    // CloseMethod.
    const std::string hero = _selectHeroId;
    CloseMethod();
    if (chosen) Show(SpTrainCraftCostView::Name, hero);
}

// The card subscription and the button listener are set up together and undone together in
// BeforeBaseOnDisable.
void SpHeroSelectPopupView::BeforeBaseOnEnable() {
    click_ = HeroCardView::SpHeroClickEvent.Subscribe([this](const std::string& id) { SetSelectId(id); });
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
}

void SpHeroSelectPopupView::BeforeBaseOnDisable() {
    // Ends the subscription, so a disabled pop-up no longer reacts to card clicks.
    click_.Reset();
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    confirmToken_ = 0;
}

void SpHeroSelectPopupView::Register() {
    using engine::AddField;
    using V = SpHeroSelectPopupView;
    if (engine::ComponentRegistry::Instance().Find("SpHeroSelectPopupView")) return;
    auto& type = RegisterScreenType<V>("SpHeroSelectPopupView");
    AddField(type, "NoHeroNode", &V::NoHeroNode);
    AddField(type, "HeroNode", &V::HeroNode);
    AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "NoHeroTip", &V::NoHeroTip);
}

// ---- Cost view

void SpTrainCraftCostView::SetData(const std::any& param) {
    // A parameter that is not a string leaves the model on its previous hero.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetData(*id);
}

// Handed to FillRows as a plain function pointer, which is why it cannot use an instance. The
// loaded template is kept in a static field and so is shared between openings of the view.
void SpTrainCraftCostView::HeroAscendNeedItemTemplateAsync(std::function<void(HeroAscendNeedItem*)> callback) {
    ComponentTemplateAsync<HeroAscendNeedItem>(_heroAscendNeedItemTemplateField, HeroAscendNeedItemTemplatePath,
                                               std::move(callback));
}

// Redraws everything from the model. The texts are set at once, while sprites and need rows are
// filled in through callbacks.
void SpTrainCraftCostView::Refresh() {
    const SpTrainCraftCostModelView& model = ModelView();
    // Without a resolved SP hero there is no skeleton to load, so the loader is not asked.
    if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get(); loader && !model.SpHeroBaseId.empty())
        loader->LoadHeroUiSkeleton(model.SpHeroBaseId, true);
    const std::string name = I18N::GetString(model.SpHeroName);
    Utility::SetTextContent(SpHeroNameText, name);
    Utility::SetTextContent(SpHeroName, name);
    if (HeroImage.Get())
        GetSpriteUtil::GetSpriteAsync(model.SpHeroIconPath, PutOnCraftCost(HeroImage), HeroImage.Get());
    if (HeroImageGray.Get())
        GetSpriteUtil::GetSpriteAsync(model.SpHeroIconPathBlack, PutOnCraftCost(HeroImageGray), HeroImageGray.Get());
    // The old rows must go before RefreshNeeds, or the rows of the previous hero would remain
    // beside the new ones.
    ViewHelper::DespawnAll(&_needResourceList);
    ViewHelper::DespawnAll(&_needItemList);
    RefreshNeeds();
    // A model without a realm requests no icon, so the image keeps its current sprite.
    if (model.RealmEnum != RealmEnum::RealmNone && RealmImg.Get())
        HeroResourceConfig::GetHeroRealmSpriteAsync(
            model.RealmEnum, [image = RealmImg](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); },
            RealmImg.Get());
}

// Fills the need rows once their template is available. The view may have been destroyed by then,
// so the callbacks hold a Ref and look the view up again instead of capturing this.
void SpTrainCraftCostView::RefreshNeeds() {
    engine::Ref<SpTrainCraftCostView> self(this);
    HeroAscendNeedItem::FillRows(
        &HeroAscendNeedItemTemplateAsync,
        [self]() -> std::optional<HeroAscendNeedItem::RowsTarget> {
            SpTrainCraftCostView* view = self.Get();
            // An empty result tells FillRows that there is no view left to fill.
            if (!view) return std::nullopt;
            // The cost is read from the model when the target is asked for, not when the load
            // began, so a change of hero in between is respected.
            return HeroAscendNeedItem::RowsTarget{&view->_needResourceList, &view->_needItemList,
                                                  view->NeedCostContent.Get(), view->ModelView().RequireCostAndDependent};
        },
        [self] {
            // The pictures and lines depend on the rows' IsEnough, so they are updated through
            // this callback and not directly in Refresh.
            if (SpTrainCraftCostView* view = self.Get()) view->CheckEnoughShow(view->_needItemList);
        });
}

bool SpTrainCraftCostView::CheckNeedItemAndResourceCondition(const std::vector<engine::Ref<HeroAscendNeedItem>>& list) {
    return HeroAscendNeedItem::AllEnough(list);
}

// Shows the coloured picture when all needed items are there and the gray one otherwise, then
// lights one line per satisfied item. With rows enough, short, enough, the gray picture shows with
// Line1 and Line3 lit.
void SpTrainCraftCostView::CheckEnoughShow(const std::vector<engine::Ref<HeroAscendNeedItem>>& list) {
    const bool ok = CheckNeedItemAndResourceCondition(_needItemList);
    Utility::SetActive(HeroImageContent, ok);
    Utility::SetActive(HeroImageGrayContent, !ok);
    const engine::NodeRef* lines[] = {&Line1, &Line2, &Line3};
    // All lines are put out first, so one lit by an earlier refresh does not stay on when its item
    // is now short or its row is gone.
    for (const engine::NodeRef* line : lines) Utility::SetActive(*line, false);
    // There are three lines, so a fourth row has none to light, though it still counts towards the
    // choice of picture.
    for (size_t i = 0; i < list.size() && i < 3; ++i)
        if (const HeroAscendNeedItem* entry = list[i].Get(); entry && entry->IsEnough) Utility::SetActive(*lines[i], true);
}

// Chooses between training and the shortage pop-up by the state of the item rows. The command
// itself is not sent here but at the end of the animation.
void SpTrainCraftCostView::ConfirmButtonClick() {
    if (CheckNeedItemAndResourceCondition(_needItemList)) {
        // The close button is taken away while the animation runs, and ActiveAnimation brings it
        // back when the waits are over.
        SetButtonActive(CloseButton, false);
        StartRoutine(ActiveAnimation());
        return;
    }
    // Copied before the view closes. The shortage pop-up gets the hero id and works out the
    // missing amounts itself.
    const std::string hero = ModelView().HeroId;
    Show(ShortageView, hero);
    CloseMethod();
}

// A coroutine that lights the two stages one after the other, each followed by its own wait. The
// hero is evolved only after both waits, so the command depends on the routine running to its end.
engine::Routine SpTrainCraftCostView::ActiveAnimation() {
    Utility::SetActive(ActiveNode1, true);
    co_await engine::WaitForSeconds(FirstStageSeconds);
    Utility::SetActive(ActiveNode2, true);
    co_await engine::WaitForSeconds(SecondStageSeconds);
    SetButtonActive(CloseButton, true);
    // Without user data no command is sent, but the view still closes.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<EvolveSpHeroCommand>(UserDataUpdateManager::Time, user, ModelView().HeroId)->Execute();
    CloseMethod();
}

void SpTrainCraftCostView::HeroDetailButtonClick() {
    const std::string& sp = ModelView().SpHeroBaseId;
    // The id is empty when the hero's training could not be resolved; there is then no page to
    // open.
    if (!sp.empty()) ViewHelper::OpenHeroDetailPage(std::nullopt, {}, sp);
}

// Returns the view to its state before the animation. It runs on enable and on disable, so an
// animation cut short does not leave stages lit or the close button hidden at the next opening.
void SpTrainCraftCostView::ResetAnimationNodes() {
    SetButtonActive(CloseButton, true);
    Utility::SetActive(ActiveNode1, false);
    Utility::SetActive(ActiveNode2, false);
}

void SpTrainCraftCostView::AfterBaseOnEnable() {
    // Done before the buttons are bound, so a tap cannot find stages left over from earlier.
    ResetAnimationNodes();
    detailToken_ = Utility::AddButtonClickListener(HeroDetailBtn, [this] { HeroDetailButtonClick(); });
    trainToken_ = Utility::AddButtonClickListener(SpHeroBtn, [this] { ConfirmButtonClick(); });
}

void SpTrainCraftCostView::BeforeBaseOnDisable() {
    ResetAnimationNodes();
    // Each listener is removed with the token it was given; both tokens are then zeroed so that a
    // stale one is not used again.
    Utility::RemoveButtonClickListener(HeroDetailBtn, detailToken_);
    Utility::RemoveButtonClickListener(SpHeroBtn, trainToken_);
    detailToken_ = trainToken_ = 0;
}

void SpTrainCraftCostView::Register() {
    using engine::AddField;
    using V = SpTrainCraftCostView;
    // Keeps a repeated call from registering the screen and its fields a second time.
    if (engine::ComponentRegistry::Instance().Find("SpTrainCraftCostView")) return;
    auto& type = RegisterScreenType<V>("SpTrainCraftCostView");
    AddField(type, "SpHeroName", &V::SpHeroName);
    AddField(type, "SpHeroNameText", &V::SpHeroNameText);
    AddField(type, "NeedCostContent", &V::NeedCostContent);
    AddField(type, "HeroImage", &V::HeroImage);
    AddField(type, "HeroImageGray", &V::HeroImageGray);
    AddField(type, "HeroImageContent", &V::HeroImageContent);
    AddField(type, "HeroImageGrayContent", &V::HeroImageGrayContent);
    AddField(type, "HeroDetailBtn", &V::HeroDetailBtn);
    AddField(type, "SpHeroBtn", &V::SpHeroBtn);
    AddField(type, "Line1", &V::Line1);
    AddField(type, "Line2", &V::Line2);
    AddField(type, "Line3", &V::Line3);
    AddField(type, "CommonLoadSkeletonComponent", &V::CommonLoadSkeletonComponent);
    AddField(type, "RealmImg", &V::RealmImg);
    AddField(type, "ActiveNode1", &V::ActiveNode1);
    AddField(type, "ActiveNode2", &V::ActiveNode2);
    AddField(type, "CloseButton", &V::CloseButton);
}

// ---- Shortage pop-up

void SpHeroMaterialNotEnoughPopupView::SetData(const std::any& param) {
    // Only the hero id is taken over; the cost is found again from it through the model.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetData(*id);
}

// Writes one line for each item the player is short of, using the counts held now. With 10 needed
// and 4 owned the line names 6. If the cost, its item list or the user is missing, the text
// becomes empty.
void SpHeroMaterialNotEnoughPopupView::Refresh() {
    const std::shared_ptr<Cost>& cost = ModelView().RequireCostAndDependent;
    const std::shared_ptr<UserData> user = SpTrainCraftCostModelView::UserData();
    std::string text;
    if (cost && cost->CostItemList && user)
        for (const ItemNumberGroup& need : *cost->CostItemList) {
            const int32_t owned = user->GetItemCountByItemId(need.ItemId);
            // Items owned in exactly the needed number count as enough and are left out.
            if (owned >= need.ItemNumber) continue;
            const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, need.ItemId);
            // The missing amount comes first and the item's name second. An item without a record
            // is named by its id.
            text += I18N::GetString("ui_SP_item_not_enough_exclusive",
                                    {need.ItemNumber - owned, item ? I18N::GetString(item->DisplayName) : need.ItemId});
            text += "\n";
        }
    Utility::SetTextContent(NotEnoughText, text);
}

void SpHeroMaterialNotEnoughPopupView::AfterBaseOnEnable() {
    // Confirming only closes the pop-up; nothing is bought or trained from here.
    confirmToken_ = Utility::AddButtonClickListener(ConfirmBtn, [this] { CloseMethod(); });
}

void SpHeroMaterialNotEnoughPopupView::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(ConfirmBtn, confirmToken_);
    confirmToken_ = 0;
}

void SpHeroMaterialNotEnoughPopupView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SpHeroMaterialNotEnoughPopupView>(Name);
    engine::AddField(type, "ConfirmBtn", &SpHeroMaterialNotEnoughPopupView::ConfirmBtn);
    engine::AddField(type, "NotEnoughText", &SpHeroMaterialNotEnoughPopupView::NotEnoughText);
}

// ---- Unlock pop-up

void SpUnlockedPopupView::SetData(const std::any&) {
    // The mark is set when the pop-up receives its data, not when the player presses the button,
    // so closing it unused counts as shown too. The user's id is part of the key, which keeps
    // several accounts apart.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        ForcePopupMarks::SetInt(ShownKey + user->Id, 1);
    ModelView().SetData();
}

// Looks for a season event the player can enter that has SP heroes. An event has to pass every
// check in the loop, and an empty string means that none did. The loop does not stop at a match,
// so among several the last in the table's order is returned.
std::string SpUnlockedPopupView::FindSeasonEvent() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdSeasonEventDictionary;
    if (!user || !table) return {};
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    const int64_t now = UserDataUpdateManager::Time;
    std::string found;
    for (const auto& [id, event] : *table) {
        // An event in the design table counts only if the player's own server list contains it as
        // well.
        if (!event || !user->ServerSeasonEvents || user->ServerSeasonEvents->find(id) == user->ServerSeasonEvents->end())
            continue;
        // An empty area list means no restriction. Otherwise the player's kingdom must be known
        // and its area listed, so an unknown kingdom rules the event out.
        if (!event->OpAreaList.empty() &&
            (!kingdom || std::ranges::find(event->OpAreaList, kingdom->OpArea) == event->OpAreaList.end()))
            continue;
        EventTimeSchedule window;
        int32_t status = 0;
        // InTime fills window and status too, but only its yes or no is used here.
        if (!event->InTime(now, window, status)) continue;
        // An event without an unlock cost passes. For the others, any response except 0 rules the
        // event out.
        if (event->UnlockCost &&
            AbstractUserCommand::GetCostResponseEnum(user.get(), *event->UnlockCost, GdsEnumTaskType::None, true, 0) != 0)
            continue;
        if (event->SpList.empty()) continue;
        found = id;
    }
    return found;
}

void SpUnlockedPopupView::GoButtonClick() {
    // The search is repeated at the click, so an event that has ended since the pop-up opened is
    // not opened. If none is left, the button just closes the pop-up.
    const std::string event = FindSeasonEvent();
    CloseMethod();
    if (!event.empty())
        Show(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::SeasonEvent, event));
}

void SpUnlockedPopupView::BeforeBaseOnEnable() {
    goToken_ = Utility::AddButtonClickListener(GoButton, [this] { GoButtonClick(); });
}

void SpUnlockedPopupView::BeforeBaseOnDisable() {
    // Undoes the binding made on enable, so opening the pop-up again leaves one listener and not
    // two.
    Utility::RemoveButtonClickListener(GoButton, goToken_);
    goToken_ = 0;
}

void SpUnlockedPopupView::Register() {
    // The same guard as in the other screens: a second call changes nothing.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SpUnlockedPopupView>(Name);
    engine::AddField(type, "GoButton", &SpUnlockedPopupView::GoButton);
}
