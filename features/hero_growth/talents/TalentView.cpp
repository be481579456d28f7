/*
 * Fills the talent screen from its model and passes the player's clicks back to it. SetData puts
 * the hero and the opener's list into the model, the step buttons only move the model's index, and
 * Refresh draws every part from whatever the model then holds. The shared state is _stay: opening
 * or stepping sets it, the next Refresh hands it to the tree and puts it back to None, so a redraw
 * after a data change leaves the scroll position alone. Button listeners live from enable to
 * disable, their tokens kept in _listeners.
 */
#include "features/hero_growth/talents/TalentView.h"

#include <exception>
#include <memory>
#include <optional>

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "features/hero_growth/talents/TalentPropertyInfo.h"
#include "features/hero_growth/talents/TalentResetPopupView.h"
#include "features/hero_growth/talents/TalentTree.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamHeroCard.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ItemIconNumberView.h"

using PlinthUtils::Utility;

namespace {

// The digit of a layer in which nothing is learned, as an integer because it is compared with the
// number that ActivateTalentCommand::Digit returns.
constexpr int32_t NotSet = static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet);

// Tolerates a reference that is not set. Hiding and disabling are separate: a hidden button takes
// no part in the screen, a disabled one stays in view.
void SetButton(const engine::Ref<engine::Button>& button, bool shown, bool usable) {
    engine::Button* b = button.Get();
    if (!b) return;
    b->GetNode()->SetActive(shown);
    b->interactable = usable;
}

}  // namespace

// std::any_cast matches the exact type and converts nothing, so the pair with a plain list and the
// pair with an optional list are tried one after the other. An opener has to build one of these
// two types; a pair holding a character pointer matches neither.
void TalentView::SetData(const std::any& param) {
    std::string heroId;
    std::vector<std::string> heroIds;
    if (const auto* pair = std::any_cast<std::pair<std::string, std::vector<std::string>>>(&param)) {
        heroId = pair->first;
        heroIds = pair->second;
    } else if (const auto* maybe =
                   std::any_cast<std::pair<std::string, std::optional<std::vector<std::string>>>>(&param)) {
        heroId = maybe->first;
        if (maybe->second) heroIds = *maybe->second;
    } else {
        // Returns before the model or _stay is touched, so after a wrong parameter the screen
        // keeps the state it had.
        engine::Log::Error("TalentView: the parameter is not a hero id with a list of hero ids");
        return;
    }
    // With no list the hero becomes a list of one, which leaves nothing to step to and makes
    // Refresh hide both step buttons.
    if (heroIds.empty()) heroIds = {heroId};
    // Set before the model is filled, so that a refresh brought about by the new data already
    // finds the mode.
    _stay = TalentStayEnum::DelayStayAtPendingLayer;
    ModelView().SetData(heroId, heroIds);
    if (FloatTarget* target = TalentItemFloatTarget.Get()) {
        // The float target keeps the callback, which may outlive the view, so it holds a Ref and
        // checks it at each click instead of capturing this.
        const engine::Ref<TalentView> self(this);
        target->ClickDownEvent = [self](FloatViewAlignmentType alignment, float x, float y) {
            TalentView* view = self.Get();
            if (!view) return;
            // Read at the click, not when the callback is set, so the tip belongs to the hero
            // shown by then. The inner lambda takes its own copy.
            const std::string itemId = view->ModelView().ItemId;
            engine::Node* icon = view->TalentItemFloatTarget.Get() ? view->TalentItemFloatTarget->GetNode() : nullptr;
            ViewHelper::ShowNormalFloatWindow(
                FloatViewType::Item, [=](FloatView* tip) { tip->ItemSetData(icon, itemId, true, alignment, x, y); });
        };
    }
}

void TalentView::Refresh() {
    TalentModelView& model = ModelView();
    // Before a hero is set there is nothing to draw. _stay is not used up here and waits for the
    // first real refresh.
    if (model.HeroId.empty()) return;
    HeroData* hero = model.HeroData();

    // The sprite is delivered through a callback, so the callback holds a Ref to the image and
    // checks it first.
    const engine::Ref<engine::Image> realm = RealmIcon;
    HeroResourceConfig::GetHeroRealmSpriteAsync(
        model.HeroRealm,
        [realm](const engine::AssetRef& sprite) {
            if (engine::Image* image = realm.Get()) image->sprite = sprite;
        },
        this);

    // Picks the index of the one star node to show. With six nodes, a hero of 3 stars gives 3 - 1
    // = 2, a special hero 6 - 1 = 5, and a hero with a non-empty Switch 6 - 2 = 4.
    const auto count = static_cast<int32_t>(StarQuality.size());
    int32_t quality = model.Star - 1;
    if (model.HeroIsSpHero) {
        quality = count - 1;
    } else if (hero && !hero->Switch.empty()) {
        quality = count - 2;
    }
    // Comes after the other cases because it overrides them: type "1" shows no node, whatever its
    // stars.
    if (model.HeroType == "1") quality = -1;
    Utility::ShowOneNode(&StarQuality, quality >= 0 && quality < count ? quality : -1);

    if (ItemIconNumberView* item = TalentItemIcon.Get()) item->SetData(model.ItemId);
    if (TalentPropertyInfo* property = PropertyInfo.Get()) property->SetData(model.HeroId);
    HeroId = model.HeroId;

    // A single hero hides both buttons. With several, both stay visible and the one at the end of
    // the list is disabled.
    const bool stepping = model.HasLast || model.HasNext;
    SetButton(LastButton, stepping, model.HasLast);
    SetButton(NextButton, stepping, model.HasNext);
    // Layer 0 is the first to be learned, so its digit alone tells whether there is anything to
    // reset: "0122" enables the button, "2222" does not.
    if (engine::Button* reset = ResetButton.Get())
        reset->interactable = hero && ActivateTalentCommand::Digit(hero->Talent(), 0) != NotSet;

    // The card gets a HeroInfo copied from the hero. Without a user or worn equipment the list
    // stays empty and the card is still drawn.
    if (CommonTeamHeroCard* card = TeamCard.Get(); card && hero) {
        std::vector<std::shared_ptr<EquipmentData>> equipment;
        if (const auto& user = UserDataUpdateManager::UserDataInstance)
            if (const auto worn = user->GetHeroEquippedEquipments(hero->Id))
                for (const auto& [part, piece] : *worn) equipment.push_back(piece);
        // A card that cannot be drawn (its design data missing) must not keep the tree from being built.
        try {
            card->SetData(std::make_shared<HeroInfo>(*hero), std::move(equipment), false, false);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("TalentView: the team card failed: ") + e.what());
        }
    }

    if (TalentTree* tree = Tree.Get()) tree->SetData(model.GdsTalentTree, hero, _stay);
    // The mode serves one rebuild. Left in place, it would make the redraw after a learned talent
    // scroll away from where the player was.
    _stay = TalentStayEnum::None;
}

void TalentView::LastButtonClick() {
    // Set first, because SetIndex raises the model's change event and the redraw that follows
    // reads the mode.
    _stay = TalentStayEnum::StayAtPendingLayer;
    ModelView().SetIndex(ModelView().Index() - 1);
}

void TalentView::NextButtonClick() {
    _stay = TalentStayEnum::StayAtPendingLayer;
    ModelView().SetIndex(ModelView().Index() + 1);
}

void TalentView::ResetButtonClick() {
    TalentResetPopupView* popup = ResetPopup.Get();
    if (!popup) return;
    popup->SetData(HeroId);
    popup->Show();
}

void TalentView::BeforeBaseOnEnable() {
    if (TalentResetPopupView* popup = ResetPopup.Get()) popup->Hide();
    // Each token is stored with its button, since removing a listener needs both.
    _listeners.emplace_back(LastButton, Utility::AddButtonClickListener(LastButton, [this] { LastButtonClick(); }));
    _listeners.emplace_back(NextButton, Utility::AddButtonClickListener(NextButton, [this] { NextButtonClick(); }));
    _listeners.emplace_back(ResetButton, Utility::AddButtonClickListener(ResetButton, [this] { ResetButtonClick(); }));
}

void TalentView::BeforeBaseOnDisable() {
    for (const auto& [button, token] : _listeners) Utility::RemoveButtonClickListener(button, token);
    // Without the clear, the next disable would go through old tokens again beside the new ones.
    _listeners.clear();
}

void TalentView::Register() {
    // Makes a second call harmless. The field names below are the keys under which a screen
    // template sets the members, so renaming one breaks the templates that use it.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<TalentView>(Name);
    engine::AddField(type, "RealmIcon", &TalentView::RealmIcon);
    engine::AddField(type, "StarQuality", &TalentView::StarQuality);
    engine::AddField(type, "TalentItemIcon", &TalentView::TalentItemIcon);
    engine::AddField(type, "TalentItemFloatTarget", &TalentView::TalentItemFloatTarget);
    engine::AddField(type, "PropertyInfo", &TalentView::PropertyInfo);
    engine::AddField(type, "LastButton", &TalentView::LastButton);
    engine::AddField(type, "NextButton", &TalentView::NextButton);
    engine::AddField(type, "ResetButton", &TalentView::ResetButton);
    engine::AddField(type, "TeamCard", &TalentView::TeamCard);
    engine::AddField(type, "Tree", &TalentView::Tree);
    engine::AddField(type, "ResetPopup", &TalentView::ResetPopup);
}
