/*
 * Keeps a bounty card in step with the player's order for its slot and turns taps on it into
 * commands or tips. OnUpdate passes the server time to the model, whose recompute copies the
 * order, its design and the block times into plain fields; Refresh draws from those fields and
 * OnClick decides from them. An empty WantedBg is the shared sign that there is nothing to draw or
 * tap. A tap on a cooling card can open a float tip, where WantedSkipTips prices the skip and
 * leads on to the gem views. Button listeners are added on enable and taken off on disable, so the
 * two must stay paired.
 */
#include "features/wanted/WantedItemView.h"

#include <algorithm>
#include <memory>

#include "features/hud/HudInfoViews.h"
#include "features/wanted/WantedCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"

namespace wanted_view {

// The Titan order whose cooldown cannot end before the Titan block time.
constexpr const char* TitanBaseId = "2";

int64_t ServerNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Gives a pointer into the player's own dictionary, so a write through it changes the player's
// record. Null stands for no player, no dictionary or no order in the slot, and callers treat the
// three alike.
WantedData* SlotRecord(UserData* user, WantedType slot) {
    if (!user || !user->WantedDictionary) return nullptr;
    return user->WantedDictionary->get(UserAbstractWantedCommand::SlotKey(slot));
}

// Puts a loaded sprite on the image while it lives.
GetSpriteUtil::SpriteAction PutSprite(engine::Image* image) {
    // The load may finish after the card is gone, so the action holds a reference that is checked
    // on arrival instead of a raw pointer.
    return [target = engine::Ref<engine::Image>(image)](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* shown = target.Get()) shown->sprite = sprite;
    };
}

// An empty path or a missing image starts no load, and the image keeps the sprite it has.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (engine::Image* target = image.Get(); target && !path.empty())
        GetSpriteUtil::GetSpriteAsync(path, PutSprite(target), target);
}

void Show(const engine::Component* component, bool show) {
    if (component) component->GetNode()->SetActive(show);
}

// Null until the shared gray material has loaded. Refresh relies on this to try again later.
engine::MaterialPtr GreyMaterial() {
    const auto& unit = ViewHelper::UiGrayMaterialResource;
    return unit && unit->Loaded ? unit->Resource : nullptr;
}

}  // namespace wanted_view

// ---- the card's state ----

WantedItemModelView::WantedItemModelView() {
    // These two kinds of player data change concern the card: a full reload and a change of the
    // orders.
    SetListenToUserDataCommandTypeEnumHashSet({UserDataChangeTypeEnum::Reload, UserDataChangeTypeEnum::WantedChange});
}

void WantedItemModelView::SetData(::WantedType wantedType) {
    _wantedType = wantedType;
    InvokeDataChangeEvent();
}

// Empties what came from the order and its design. The slot, the block times and _missingDesign
// stay, the last so that the error for a missing design is not logged again at the next recompute.
void WantedItemModelView::Clear() {
    WantedBg.clear();
    WantedName.clear();
    WantedBoxIcon.clear();
    WantedBaseId.clear();
    Number = TotalNumber = 0;
    LeftTime = 0;
    Available = false;
}

void WantedItemModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    // Without player data the previous values stand. A player who merely has no order in the slot
    // gets a cleared card below.
    if (!user || !user->WantedDictionary) return;
    // Copied before the order is looked up, because the Titan rule further down compares against
    // the fresh block time.
    WantedTitanBlockTimes = user->WantedTitanBlockTimes;
    WantedPvpPveBlockTimes = user->WantedPvpPveBlockTimes;
    WantedData* wanted = wanted_view::SlotRecord(user.get(), _wantedType);
    if (!wanted) {
        Clear();
        return;
    }
    const GdsWanted* design = OptionalRecord(GdsManager::IdWantedDictionary, wanted->BaseId);
    if (!design) {
        // The card stays empty; recomputed every second, so the missing record is reported once.
        if (_missingDesign != wanted->BaseId) {
            _missingDesign = wanted->BaseId;
            engine::Log::Error("WantedItemModelView: no bounty order design \"" + wanted->BaseId +
                               "\"; the card of slot " + UserAbstractWantedCommand::SlotKey(_wantedType) +
                               " stays empty");
        }
        Clear();
        return;
    }
    // A design was found, so if one goes missing later it is logged again, even for the same base
    // id.
    _missingDesign.clear();
    WantedBaseId = wanted->BaseId;
    WantedBg = design->BgPath;
    WantedName = design->DisplayName;
    WantedBoxIcon = design->Icon;
    // A design without a finish cost gives a target of 0, which Refresh and OnClick both treat as
    // complete.
    TotalNumber = design->FinishCost ? design->FinishCost->MonsterCount : 0;
    Number = wanted->Num;
    // The later time is written into the player's record itself, not just into the card, so other
    // readers of that order see it too. With a work time of 100000 and a block time of 100060, the
    // order cools until 100060.
    if (_wantedType == ::WantedType::Titan && WantedBaseId == wanted_view::TitanBaseId &&
        wanted->WorkTime < WantedTitanBlockTimes)
        wanted->WorkTime = WantedTitanBlockTimes;
    // Seconds still to cool. A work time of 100900 at server time 100000 gives 900; at exactly 0
    // the card still counts as cooling, and it opens once the value is negative.
    LeftTime = wanted->WorkTime - wanted_view::ServerNow();
    Available = LeftTime < 0;
}

// ---- the card ----

void WantedItemView::OnEnable() {
    _useGrayMaterial = false;
    // The serialized slot number becomes the model's slot before the base class enables the view.
    ModelView().SetData(static_cast<::WantedType>(WantedType));
    ViewBase::OnEnable();
    PlinthUtils::Utility::AddButtonClickListener(WantedButton, [this] { OnClick(); });
}

void WantedItemView::OnDisable() {
    // Drops every listener on the button, including any that other code added, so enabling the
    // card again does not make one tap act twice.
    if (engine::Button* button = WantedButton.Get()) button->onClick.RemoveAllListeners();
    ViewBase::OnDisable();
}

// Called on each update, but the model recomputes on a new second, which keeps the countdown
// moving without a data change.
void WantedItemView::OnUpdate() { ModelView().SetCurrentTimeStamp(wanted_view::ServerNow()); }

void WantedItemView::Refresh() {
    using wanted_view::Show;
    WantedItemModelView& model = ModelView();
    // With no order or no design, nothing is redrawn.
    if (model.WantedBg.empty()) return;
    const bool open = model.Available;
    Show(ProgressImage.Get(), open);
    Show(WantedName.Get(), open);
    Show(WantedProgress.Get(), open);
    Show(LeftTimeText.Get(), !open);
    // True just when the look has to change: an open card that is still gray, or a cooling card
    // that is not gray yet. Otherwise the material is left alone, which spares the work on each
    // refresh.
    if (open == _useGrayMaterial) {
        PlinthUtils::Utility::SetActive(SpecialEffect, false);
        const engine::MaterialPtr material = open ? nullptr : wanted_view::GreyMaterial();
        if (engine::Node* root = GrayOutRootNode.Get()) PlinthUtils::Utility::SetMaterial(*root, material);
        // Records what was really applied. If the gray material had not loaded, the flag stays
        // false and the next refresh of a cooling card tries again.
        _useGrayMaterial = material != nullptr;
    }
    // A cooling card needs just its countdown and skip mark; the name, bar, sprites and count are
    // filled in when it is open.
    if (!open) {
        PlinthUtils::Utility::SetActive(SpecialEffect, false);
        if (::ShowTimeText* left = LeftTimeText.Get()) left->SetTime(model.LeftTime, false, nullptr, false);
        PlinthUtils::Utility::SetActive(SkipImage, true);
        return;
    }
    // Kills beyond the target are cut off in the model, so 12 of 10 shows as 10/10 with a full
    // bar, and 9 of 10 fills it to 0.9.
    model.Number = std::min(model.Number, model.TotalNumber);
    // An order without a target is complete: the bar is full.
    const float fill =
        model.TotalNumber > 0 ? static_cast<float>(model.Number) / static_cast<float>(model.TotalNumber) : 1.0f;
    if (engine::Image* bar = ProgressImage.Get()) bar->SetFillAmount(fill);
    PlinthUtils::Utility::SetTextContent(WantedName, I18N::GetString(model.WantedName));
    wanted_view::LoadSprite(WantedBg, model.WantedBg);
    wanted_view::LoadSprite(WantedBoxIcon, model.WantedBoxIcon);
    if (model.Number < model.TotalNumber) {
        PlinthUtils::Utility::SetActive(SpecialEffect, false);
        PlinthUtils::Utility::SetActive(SkipImage, false);
    } else {
        PlinthUtils::Utility::SetActive(SpecialEffect, true);
    }
    PlinthUtils::Utility::SetTextContent(WantedProgress,
                                         std::to_string(model.Number) + "/" + std::to_string(model.TotalNumber));
}

void WantedItemView::OnClick() {
    const WantedItemModelView& model = ModelView();
    // A card without an order or design ignores taps.
    if (model.WantedBg.empty()) return;
    const ::WantedType slot = model.Slot();
    if (!model.Available) {
        SkipStep();
        return;
    }
    // A target of 0 passes here at once, matching the full bar that Refresh draws for it.
    if (model.Number >= model.TotalNumber) {
        ViewHelper::ShowCommonMask(true);
        std::make_shared<UserCollectWantedCommand>(wanted_view::ServerNow(), UserDataUpdateManager::UserDataInstance,
                                                   slot)
            ->Execute();
        return;
    }
    // The callback captures the node reference and the slot rather than this, so it does not
    // depend on the view still existing when the window arrives. The window may also arrive as
    // null.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::WantedDesc,
                                      [target = engine::NodeRef(GetNode()), slot](FloatView* tip) {
                                          if (tip)
                                              tip->WantedDescSetData(target.Get(), static_cast<int32_t>(slot),
                                                                     FloatViewAlignmentType::BottomMiddle, 0, 0);
                                      });
}

// The content is a text key, not finished text; it is translated here with the title and the
// button label.
void WantedItemView::ShowSkipDialogue(const char* content) {
    ViewHelper::ShowCommonDialogue(I18N::GetString("ui_wanted_forced_skip"), I18N::GetString(content),
                                   I18N::GetString("ui_claim"), std::nullopt, true);
}

void WantedItemView::SkipStep() {
    const WantedItemModelView& model = ModelView();
    const int64_t now = wanted_view::ServerNow();
    // Titan orders have a block time of their own, so this branch returns in both cases and the
    // PvP and PvE time below is not applied to them.
    if (model.WantedBaseId == wanted_view::TitanBaseId) {
        if (now >= model.WantedTitanBlockTimes) return;
        ShowSkipDialogue("ui_wanted_titan_skip");
        return;
    }
    // The block ends at the stated second: with a block time of 100060, a tap at 100059 gets the
    // dialogue and one at 100060 gets the skip tip.
    if (now < model.WantedPvpPveBlockTimes) {
        ShowSkipDialogue("ui_wanted_pve_skip");
        return;
    }
    const ::WantedType slot = model.Slot();
    ViewHelper::ShowNormalFloatWindow(
        FloatViewType::WantedSkip, [target = engine::NodeRef(GetNode()), slot](FloatView* tip) {
            if (!tip) return;
            tip->WantedSkipSetData(target.Get(), FloatViewAlignmentType::BottomMiddle, 0, 0);
            // The float view places the tip, while the price belongs to the component inside it,
            // which has to be given the slot separately.
            if (auto* tips = tip->GetNode()->GetComponentInChildren<WantedSkipTips>(true)) tips->SetData(slot);
        });
}

void WantedItemView::RegisterType() {
    using engine::AddField;
    using T = WantedItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering a second time does nothing, so repeated calls are harmless.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseUpdate | engine::PhaseEndOfFrame);
    AddField(type, "WantedType", &T::WantedType);
    AddField(type, "WantedName", &T::WantedName);
    AddField(type, "WantedBg", &T::WantedBg);
    AddField(type, "ProgressImage", &T::ProgressImage);
    AddField(type, "WantedProgress", &T::WantedProgress);
    AddField(type, "LeftTimeText", &T::LeftTimeText);
    AddField(type, "WantedBoxIcon", &T::WantedBoxIcon);
    AddField(type, "WantedButton", &T::WantedButton);
    AddField(type, "GrayOutRootNode", &T::GrayOutRootNode);
    AddField(type, "SpecialEffect", &T::SpecialEffect);
    AddField(type, "SkipImage", &T::SkipImage);
}

// ---- the skip tip ----

int32_t WantedSkipTips::Price(const UserData* user, ::WantedType wantedType) {
    // The cast is there because SlotRecord takes a mutable player; the record is only read here.
    const WantedData* wanted = wanted_view::SlotRecord(const_cast<UserData*>(user), wantedType);
    // This check also covers a null player, since SlotRecord then returns null and the call below
    // is not reached.
    if (!wanted || !OptionalRecord(GdsManager::IdWantedDictionary, wanted->BaseId)) return 0;
    return user->ExchangeTimeToGem(wantedType);
}

void WantedSkipTips::SetData(::WantedType wantedType) {
    // Kept for Skip, which runs later without arguments and needs the slot again.
    _wantedType = wantedType;
    PlinthUtils::Utility::SetTextContent(
        GemNum, std::to_string(Price(UserDataUpdateManager::UserDataInstance.get(), wantedType)));
}

void WantedSkipTips::Skip() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Priced afresh rather than read from the text, because the price falls as the cooldown runs
    // down while the tip is open.
    const int32_t price = Price(user.get(), _wantedType);
    const int64_t gems = user ? user->GetGem() : 0;
    // Having exactly the price is enough: 20 gems for a price of 20 goes to the confirmation,
    // while 19 opens the shortage view for the missing 1.
    if (gems < price)
        ViewHelper::ShowGemNotEnoughResourceView(price - gems);
    else
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::Wanted, "", _wantedType, price, nullptr, {});
    // The tip closes on both paths, as another view takes over.
    GetNode()->SetActive(false);
}

void WantedSkipTips::OnEnable() {
    PlinthUtils::Utility::AddButtonClickListener(Button, [this] { Skip(); });
}

void WantedSkipTips::OnDisable() {
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void WantedSkipTips::RegisterType() {
    using engine::AddField;
    using T = WantedSkipTips;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "Button", &T::Button);
    AddField(type, "GemNum", &T::GemNum);
}

void WantedGuideButton::OnClick() {
    // Without a UI manager the click has no effect.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(WantedGuideView::Name);
}

void WantedGuideButton::OnEnable() {
    // The token is kept so that disabling removes this one listener and leaves others on the same
    // button in place.
    _click = PlinthUtils::Utility::AddButtonClickListener(Button, [] { OnClick(); });
}

void WantedGuideButton::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(Button, _click);
    _click = 0;
}

void WantedGuideButton::RegisterType() {
    using T = WantedGuideButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &T::Button);
}
