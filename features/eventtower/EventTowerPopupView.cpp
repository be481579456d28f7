/*
 * Shows a tower's start pop-up by loading a content template chosen per tower and placing it under
 * a generic screen. The screen's SetData gives the id to the model, which looks up the template
 * path; PreparePreLoadResources queues that template and Refresh instantiates it once loaded. The
 * content item then fills its own texts and images from the id, and reports closing back through
 * CloseEvent, since it does not know the screen that holds it.
 */
#include "features/eventtower/EventTowerPopupView.h"

#include <algorithm>
#include <memory>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// Null for an id without a game data record; the callers below test for it.
const GdsEventTower* PopupTower(const std::string& id) {
    return OptionalRecord(GdsManager::IdEventTowerDictionary, id);
}

}  // namespace

// ---- Model ---------------------------------------------------------------------------------------------------

void EventTowerPopupModelView::SetId(const std::string& id) {
    if (Id == id) return;
    Id = id;
    InvokeDataChangeEvent();
}

void EventTowerPopupModelView::UpdateInternalData() {
    const GdsEventTower* tower = PopupTower(Id);
    PopupViewItemPath = tower ? tower->PopupStyle : std::string();
}

void EventTowerPopupModelView::Deactivate() {
    // Clearing the Id lets the next opening announce the same tower again; otherwise SetId would
    // see an equal id and return without an event.
    ModelViewBase::Deactivate();
    Id.clear();
}

// ---- Content ---------------------------------------------------------------------------------------------------

void EventTowerPopupItem::SetData(const std::string& eventTowerId) {
    const GdsEventTower* tower = PopupTower(eventTowerId);
    Utility::SetTextContent(TitleText, tower ? I18N::GetString(tower->PopupTitle) : std::string());
    // A tower the player no longer holds counts down nothing.
    int64_t left = 0;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (EventTowerData* record =
            user && user->EventTowerDataDict ? user->EventTowerDataDict->get(eventTowerId) : nullptr)
        if (std::shared_ptr<const ScheduleTime> window = record->GetScheduleTime(now))
            left = std::max<int64_t>(0, window->FightEndTime - now);
    if (ShowTimeText* countdown = CountdownText.Get()) countdown->SetTime(left, true, nullptr, false);

    if (!tower || !tower->HeroConstraint || !tower->HeroConstraint->Items || tower->HeroConstraint->Items->empty())
        return;
    // Only the first constraint is examined. If it is of another kind, the images stay as the
    // template has them.
    const auto* realm = dynamic_cast<const HeroRealmConstraintItem*>(tower->HeroConstraint->Items->front().get());
    if (!realm) return;
    // More realms than images fill the images there are.
    for (size_t i = 0; i < RealmImages.size(); ++i) {
        engine::Image* image = RealmImages[i].Get();
        if (!image) continue;
        // With 2 realms and 3 images, the first two images are shown and the third is hidden. The
        // node is switched before the range check, so surplus images are turned off as well.
        image->GetNode()->SetActive(i < realm->Realms.size());
        if (i >= realm->Realms.size()) continue;
        // The sprite arrives later, so the callback holds a Ref instead of the raw pointer, which
        // could dangle if the image were destroyed in the meantime.
        engine::Ref<engine::Image> ref(image);
        HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
            realm->Realms[i], [ref](const engine::AssetRef& sprite) { Utility::SetImageSprite(ref, sprite); }, this);
    }
}

void EventTowerPopupItem::CloseButtonClick() {
    if (CloseEvent) CloseEvent();
}

void EventTowerPopupItem::GoToButtonClick() {
    // The pop-up is closed before the next screen is requested.
    CloseButtonClick();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PveListView);
}

// Tokens are stored in the order of CloseButtons, and OnDisable pairs them again by index. The
// button list must therefore not be reordered while the item is enabled.
void EventTowerPopupItem::OnEnable() {
    for (const auto& button : CloseButtons)
        closeTokens_.push_back(Utility::AddButtonClickListener(button, [this] { CloseButtonClick(); }));
    // A token of 0 means no listener is attached, which prevents a second one on the go-to button.
    if (goToken_ == 0) goToken_ = Utility::AddButtonClickListener(GoToButton, [this] { GoToButtonClick(); });
}

void EventTowerPopupItem::OnDisable() {
    for (size_t i = 0; i < closeTokens_.size() && i < CloseButtons.size(); ++i)
        Utility::RemoveButtonClickListener(CloseButtons[i], closeTokens_[i]);
    closeTokens_.clear();
    Utility::RemoveButtonClickListener(GoToButton, goToken_);
    goToken_ = 0;
}

void EventTowerPopupItem::RegisterType() {
    using V = EventTowerPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call returns here, so the type and its fields are registered once.
    if (registry.Find("EventTowerPopupItem")) return;
    auto& type = registry.Register<V>("EventTowerPopupItem", engine::PhaseNone);
    engine::AddField(type, "CloseButtons", &V::CloseButtons);
    engine::AddField(type, "GoToButton", &V::GoToButton);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "CountdownText", &V::CountdownText);
    engine::AddField(type, "RealmImages", &V::RealmImages);
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void EventTowerPopupView::SetData(const std::any& param) {
    if (std::shared_ptr<EventTowerPopupViewIps> ips = UiViewParam::ParamAs<EventTowerPopupViewIps>(param))
        ModelView().SetId(ips->EventTowerId);
}

void EventTowerPopupView::PreparePreLoadResources() {
    // Takes the path from the game data and not from PopupViewItemPath, so preloading needs only
    // the Id and does not depend on UpdateInternalData having run.
    const GdsEventTower* tower = PopupTower(ModelView().Id);
    if (tower && !tower->PopupStyle.empty()) AddPreloadTemplate(tower->PopupStyle);
}

void EventTowerPopupView::RemoveChildren() {
    for (engine::Node* child : GetNode()->Children()) GetEngine()->Destroy(child);
}

void EventTowerPopupView::SetTrigger(const char* name) {
    if (engine::Animator* animator = GetNode()->GetComponent<engine::Animator>()) animator->SetTrigger(name);
}

void EventTowerPopupView::ShowDefaultData() {
    RemoveChildren();
    SetTrigger("Preparing");
}

void EventTowerPopupView::TransFromDefaultDataToRealData() { SetTrigger("Show"); }

// Finds the preloaded unit whose path matches the model's. Units still loading are passed over, so
// null means there is nothing to show yet. The const_cast serves only to reach ModelView();
// nothing is changed through it.
const engine::Template* EventTowerPopupView::LoadedContent() const {
    const std::string& path = const_cast<EventTowerPopupView*>(this)->ModelView().PopupViewItemPath;
    for (const auto& unit : AllLoadResourceUnit)
        if (unit && unit->Loaded && unit->ResourcePath == path) return unit->Resource;
    return nullptr;
}

void EventTowerPopupView::Refresh() {
    // Refresh can run more than once, so the earlier content is removed first and copies do not
    // pile up.
    RemoveChildren();
    const engine::Template* content = LoadedContent();
    if (!content) return;
    engine::Node* node = GetEngine()->Instantiate(*content, GetNode());
    if (!node) return;
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1, 1, 1};
    // Anchors at the parent's opposite corners with zero offsets make the content fill the screen
    // node at whatever size it has.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    if (EventTowerPopupItem* item = node->GetComponent<EventTowerPopupItem>()) {
        item->SetData(ModelView().Id);
        // The item sits under this screen's node, and its close and go-to buttons both end up in
        // this callback.
        item->CloseEvent = [this] { CloseMethod(); };
    }
}

void EventTowerPopupView::Register() { RegisterScreenType<EventTowerPopupView>(Name); }
