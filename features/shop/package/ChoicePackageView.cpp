/*
 * Fills the pop-up in two stages: the view loads and places the package's own template, and the
 * item inside it shows either the units on offer or the rewards of the one already bought. Both
 * are drawn from the design records and the current user data, read again at each refresh. Clicks
 * on an offer or a reward only send commands; the results come back as ViewRespondListener events,
 * on which an offer starts the store purchase or the item redraws itself. Listeners live between
 * OnEnable and OnDisable, and a request number keeps late template loads from being used.
 */
#include "features/shop/package/ChoicePackageView.h"

#include <algorithm>

#include "features/shop/billing/ChargeManager.h"
#include "features/shop/package/ChoicePackageCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace choice_view {

int64_t Now() { return UserDataUpdateManager::Time; }

// Null when the id is not in the table; the item then closes, and the model leaves its style path
// empty, which closes the view.
const GdsChoicePackage* Package(const std::string& id) {
    return OptionalRecord(GdsManager::IdChoicePackageDictionary, id);
}
const GdsChoicePackageUnit* Unit(const std::string& id) {
    return OptionalRecord(GdsManager::IdChoicePackageUnitDictionary, id);
}

// The design has more entries than the template has places: those beyond are not shown.
void LogBeyond(const char* what, const std::string& id, size_t entries, size_t places) {
    engine::Log::Warning(std::string(what) + " \"" + id + "\": " + std::to_string(entries) + " in the design, " +
                         std::to_string(places) + " places in the template; the rest are not shown");
}

void Show(const engine::NodeRef& node, bool show) { Utility::SetNodeShow(node, show); }
// The overload for component references: it switches the component's node and skips an empty
// reference, so callers need not test optional template fields.
template <class T>
void Show(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

// The token is kept beside its button because removal needs both. An empty button reference adds
// no pair.
void Listen(std::vector<std::pair<engine::Ref<engine::Button>, EventToken>>& tokens,
            const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button.Get()) tokens.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
}
void Unlisten(std::vector<std::pair<engine::Ref<engine::Button>, EventToken>>& tokens) {
    for (auto& [button, token] : tokens) Utility::RemoveButtonClickListener(button, token);
    // Emptying the list matters as much as the removal: the OnEnable methods take a non-empty list
    // to mean that the buttons are already bound.
    tokens.clear();
}

}  // namespace choice_view

// ---- Reward panels and the bought unit ----------------------------------------------------------------------

void UnitPanelSetting::RegisterType() {
    using V = UnitPanelSetting;
    auto& registry = engine::ComponentRegistry::Instance();
    // A type already in the registry is left as it is, so a repeated call adds neither the type
    // nor its fields twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "UiYield", &V::UiYield);
    engine::AddField(type, "TipText", &V::TipText);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "MaskPanel", &V::MaskPanel);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
}

void ChoicePackageUnitView::SetData(const std::string& packageId, const std::string& unitId) {
    _packageId = packageId;
    _unitId = unitId;
    Refresh();
}

// Redraws the reward panels from the stored ids, so the countdowns can call it again without
// arguments. Reward k goes to panel k, up to the shorter of the two lists: with 3 rewards and 2
// panels, rewards 0 and 1 are shown and the third is only logged.
void ChoicePackageUnitView::Refresh() {
    const GdsChoicePackageUnit* unit = choice_view::Unit(_unitId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!unit || !user) return;
    // Null when the user holds no such package; its rewards then read as not collected.
    const ChoicePackage* held = user->ChoicePackages ? user->ChoicePackages->get(_packageId) : nullptr;
    const size_t rewards = unit->IntervalRewards.size();
    if (rewards > UnitPanelSettings.size())
        choice_view::LogBeyond("ChoicePackageUnitView: the rewards of unit", _unitId, rewards,
                               UnitPanelSettings.size());
    const int64_t now = choice_view::Now();
    for (size_t k = 0; k < std::min(rewards, UnitPanelSettings.size()); ++k) {
        UnitPanelSetting* panel = UnitPanelSettings[k].Get();
        const ChoicePackageUnit* reward = unit->IntervalRewards[k].get();
        if (!panel || !reward) continue;
        if (::UiYield* list = panel->UiYield.Get()) list->Init(reward->Yield, false, nullptr, true);
        // Zero means the reward is due, and the panel offers it or marks it as collected.
        // Otherwise the value feeds the countdown and the collect button stays hidden.
        const int32_t remain = user->GetChoicePackageRewardToStartRemainTime(now, _packageId, static_cast<int32_t>(k));
        if (remain == 0) {
            // The collected flags are keyed by the reward's index as decimal text, so reward 2 is
            // found under "2". A missing dictionary or key counts as not collected.
            const bool* flag = held && held->CollectDict ? held->CollectDict->get(std::to_string(k)) : nullptr;
            const bool collected = flag && *flag;
            choice_view::Show(panel->TipText, collected);
            choice_view::Show(panel->Button, !collected);
            choice_view::Show(panel->MaskPanel, collected);
            choice_view::Show(panel->ShowTimeText, false);
        } else {
            choice_view::Show(panel->TipText, false);
            choice_view::Show(panel->Button, false);
            if (::ShowTimeText* countdown = panel->ShowTimeText.Get()) {
                countdown->GetNode()->SetActive(true);
                // The callback holds a reference, not the bare pointer, and asks it again when it
                // runs, so a view that has gone by then is skipped. It refreshes the whole unit,
                // not just this panel.
                countdown->SetTime(
                    remain, true,
                    [self = engine::Ref<ChoicePackageUnitView>(this)] {
                        if (ChoicePackageUnitView* view = self.Get()) view->Refresh();
                    },
                    false);
            }
        }
    }
}

// The index is sent in the same text form that Refresh uses to read the collected flags; the two
// must stay alike. Nothing is redrawn here: the item does that on ChoicePackageOptionSuccess.
void ChoicePackageUnitView::Collect(size_t index) {
    ViewHelper::ShowCommonMask(true);
    std::make_shared<GetChoicePackageRewardCommand>(choice_view::Now(), UserDataUpdateManager::UserDataInstance,
                                                    _packageId, std::to_string(index))
        ->Execute();
}

void ChoicePackageUnitView::OnEnable() {
    if (!_buttonTokens.empty()) return;
    // Each listener copies its own k, so the button of the third panel collects reward 2. The
    // index must therefore stay the panel's place in UnitPanelSettings, which is also the reward's
    // place in the record.
    for (size_t k = 0; k < UnitPanelSettings.size(); ++k)
        if (UnitPanelSetting* panel = UnitPanelSettings[k].Get())
            choice_view::Listen(_buttonTokens, panel->Button, [this, k] { Collect(k); });
}

void ChoicePackageUnitView::OnDisable() { choice_view::Unlisten(_buttonTokens); }

void ChoicePackageUnitView::RegisterType() {
    using V = ChoicePackageUnitView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "UnitPanelSettings", &V::UnitPanelSettings);
}

// ---- A unit offer -------------------------------------------------------------------------------------------

void ChoicePackageUnitShow::SetData(const std::string& packageId, const std::string& unitId) {
    _packageId = packageId;
    _unitId = unitId;
    const GdsChoicePackageUnit* unit = choice_view::Unit(unitId);
    if (!unit) return;
    const size_t rewards = unit->IntervalRewards.size();
    if (rewards > UiYield.size())
        choice_view::LogBeyond("ChoicePackageUnitShow: the rewards of unit", unitId, rewards, UiYield.size());
    for (size_t k = 0; k < std::min(rewards, UiYield.size()); ++k)
        if (::UiYield* list = UiYield[k].Get(); list && unit->IntervalRewards[k])
            list->Init(unit->IntervalRewards[k]->Yield, false, nullptr, true);
    // A unit without a product gets an empty sku, which Consent refuses, so it never reaches the
    // store.
    _sku = unit->Sku.value_or("");
    // Without a charge manager the price text is that of a default SkuDetail.
    Utility::SetTextContent(PriceText, ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(_sku).GetPriceStr()
                                                               : SkuDetail().GetPriceStr());
    Utility::SetTextContent(TitleText, I18N::GetString(unit->DisplayName));
}

// The click buys nothing by itself. The purchase starts in Consent, once ChoicePackageCheckSuccess
// arrives with this offer's sku.
void ChoicePackageUnitShow::ButtonClick() {
    ViewHelper::ShowCommonMask(true);
    std::make_shared<CheckChoicePackageCommand>(choice_view::Now(), UserDataUpdateManager::UserDataInstance,
                                                _packageId, _sku, CheckChoicePackageCommand::PopupEntrance)
        ->Execute();
}

// The event reaches each enabled offer, so every one compares the sku with its own: if offers hold
// "a" and "b" and the event carries "b", only the second purchases. The empty test comes first
// because an offer without a product would otherwise match an empty event.
void ChoicePackageUnitShow::Consent(const std::string& sku) {
    if (sku.empty() || sku != _sku || !ChargeManager::Instance) return;
    ChargeManager::Instance->Purchase(_sku, _unitId);
}

// A zero token means not listening, so each listener is added at most once until OnDisable sets
// both tokens back to zero.
void ChoicePackageUnitShow::OnEnable() {
    if (!_buttonToken) _buttonToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    if (!_consentToken)
        _consentToken =
            ViewRespondListener::ChoicePackageCheckSuccess.Add([this](const std::string& sku) { Consent(sku); });
}

void ChoicePackageUnitShow::OnDisable() {
    if (_buttonToken) Utility::RemoveButtonClickListener(Button, _buttonToken);
    if (_consentToken) ViewRespondListener::ChoicePackageCheckSuccess.Remove(_consentToken);
    _buttonToken = _consentToken = 0;
}

void ChoicePackageUnitShow::RegisterType() {
    using V = ChoicePackageUnitShow;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "UiYield", &V::UiYield);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "PriceText", &V::PriceText);
}

// ---- The content --------------------------------------------------------------------------------------------

void ChoicePackageItem::SetData(const std::string& packageId, std::function<void()> closeButtonClick) {
    _packageId = packageId;
    // The close action has to be stored before Refresh, which may call it at once when the record
    // or the user is missing.
    _closeButtonClick = std::move(closeButtonClick);
    Refresh();
}

void ChoicePackageItem::Close() {
    // The close may release this content to the pool: the action is kept aside first.
    if (std::function<void()> close = _closeButtonClick) close();
}

// Chooses the side to show by the package's status: empty while no unit is bought, otherwise the
// id of the bought unit. It runs again after a purchase, so each branch also hides what the other
// one showed.
void ChoicePackageItem::Refresh() {
    const GdsChoicePackage* row = choice_view::Package(_packageId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!row || !user) {
        Close();
        return;
    }
    const std::string chosen = user->GetChoicePackageStatus(_packageId);
    const size_t units = row->Units.size();
    if (chosen.empty()) {
        choice_view::Show(ChoiceUnitPanel, true);
        choice_view::Show(GetRewardUnit, false);
        if (units > ChoicePackageUnitShows.size())
            choice_view::LogBeyond("ChoicePackageItem: the units of package", _packageId, units,
                                   ChoicePackageUnitShows.size());
        for (size_t k = 0; k < std::min(units, ChoicePackageUnitShows.size()); ++k)
            if (ChoicePackageUnitShow* offer = ChoicePackageUnitShows[k].Get()) offer->SetData(_packageId, row->Units[k]);
        choice_view::Show(TimePanel, true);
        const int32_t left = user->GetChoicePackageLastTime(choice_view::Now(), _packageId);
        // Only a positive remainder starts the countdown.
        if (::ShowTimeText* countdown = ShowTimeText.Get(); countdown && left > 0)
            countdown->SetTime(left, true, nullptr, false);
        return;
    }
    choice_view::Show(TimePanel, false);
    choice_view::Show(ChoiceUnitPanel, false);
    choice_view::Show(GetRewardUnit, true);
    // All unit panels are hidden first, so that a panel shown by an earlier refresh or an earlier
    // use of this pooled content does not stay beside the chosen one.
    for (const auto& panel : ChoicePackageUnits) choice_view::Show(panel, false);
    // The panel is picked by the unit's place in the record, not by its id: with units u1, u2, u3
    // and u2 chosen, k is 1 and ChoicePackageUnits[1] is shown. An id that is not among the units
    // leaves all panels hidden.
    const auto it = std::find(row->Units.begin(), row->Units.end(), chosen);
    if (it == row->Units.end()) return;
    const size_t k = static_cast<size_t>(it - row->Units.begin());
    if (k >= ChoicePackageUnits.size()) {
        choice_view::LogBeyond("ChoicePackageItem: the units of package", _packageId, units, ChoicePackageUnits.size());
        return;
    }
    if (ChoicePackageUnitView* panel = ChoicePackageUnits[k].Get()) {
        panel->GetNode()->SetActive(true);
        panel->SetData(_packageId, chosen);
    }
}

// Events for other packages are ignored. While the user still holds the package the content is
// redrawn, which turns the offers into the bought unit; once it is gone from the user data, the
// pop-up closes.
void ChoicePackageItem::OptionSuccess(const std::string& packageId) {
    if (packageId != _packageId) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->ChoicePackages && user->ChoicePackages->contains(_packageId))
        Refresh();
    else
        Close();
}

void ChoicePackageItem::OnEnable() {
    // Any number of close buttons may share the one close action; the list guards against binding
    // them twice.
    if (_closeTokens.empty())
        for (const auto& button : CloseButtons) choice_view::Listen(_closeTokens, button, [this] { Close(); });
    if (!_optionToken)
        _optionToken =
            ViewRespondListener::ChoicePackageOptionSuccess.Add([this](const std::string& id) { OptionSuccess(id); });
}

void ChoicePackageItem::OnDisable() {
    choice_view::Unlisten(_closeTokens);
    if (_optionToken) ViewRespondListener::ChoicePackageOptionSuccess.Remove(_optionToken);
    _optionToken = 0;
}

void ChoicePackageItem::RegisterType() {
    using V = ChoicePackageItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The registered name is made from the member's own name, so renaming a member here also changes
// the name under which its field is registered.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(CloseButtons);
    PL_FIELD(TimePanel);
    PL_FIELD(ShowTimeText);
    PL_FIELD(ChoiceUnitPanel);
    PL_FIELD(ChoicePackageUnitShows);
    PL_FIELD(GetRewardUnit);
    PL_FIELD(ChoicePackageUnits);
#undef PL_FIELD
}

// ---- The pop-up ---------------------------------------------------------------------------------------------

void ChoicePackageModelView::UpdateInternalData() {
    // The style path is derived from Id alone. A missing record gives an empty path, which the
    // view's Refresh takes as the sign to close.
    const GdsChoicePackage* row = choice_view::Package(Id);
    StylePath = row ? row->StyleTemplate : std::string();
}

void ChoicePackageModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // SetId raises a change only for a different id, so without this, opening the same package
    // again would raise none. The direct assignment raises no change of its own.
    Id.clear();
}

void ChoicePackageView::SetData(const std::any& param) {
    const std::shared_ptr<ChoicePackageViewIps> ips = UiViewParam::ParamAs<ChoicePackageViewIps>(param);
    // A parameter of another type is ignored and the model keeps its state.
    if (!ips) return;
    ModelView().SetId(ips->PackageId);
    // A self-pop-up is counted with the server; one the player opened is not.
    if (ips->ForcePopup)
        std::make_shared<ChoicePackagePopupViewCommand>(choice_view::Now(), UserDataUpdateManager::UserDataInstance,
                                                        ips->PackageId)
            ->Execute();
}

// Swaps the content for that of the current package. The old instance goes back to the pool before
// the new load starts, so Content() is null until the load completes. A load that brings no
// template leaves it null.
void ChoicePackageView::Refresh() {
    const ChoicePackageModelView& model = ModelView();
    if (model.Id.empty()) return;
    // A package without design row has no content to show.
    if (model.StylePath.empty()) {
        CloseMethod();
        return;
    }
    if (engine::Node* old = _content.Get()) GetEngine()->Pool().Return(old);
    _content = engine::NodeRef();
    // Each load carries its own number: if load 1 is still running when a second refresh makes
    // _request 2, the late result of load 1 no longer matches and is dropped.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        model.StylePath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ChoicePackageView>(this), request](const std::string&, const engine::Template* style) {
                ChoicePackageView* view = self.Get();
                if (view && style) view->ContentLoaded(request, *style);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ChoicePackageView::ContentLoaded(uint64_t request, const engine::Template& style) {
    // Only the latest load counts; a view closed meanwhile shows nothing.
    if (request != _request || !GetNode()->ActiveInHierarchy()) return;
    _template = &style;
    engine::Node* node = GetEngine()->Pool().Take(style, GetNode());
    // An instance from the pool may still carry the layout of its last use, so the whole placement
    // is set again. Anchors from 0 to 1 with zero offsets make it fill the view at any size.
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1, 1, 1};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    // This has to be set before the item gets its data: SetData can close the view at once, and
    // CloseMethod returns to the pool only what _content refers to.
    _content = engine::NodeRef(node);
    if (ChoicePackageItem* item = node->GetComponent<ChoicePackageItem>())
        item->SetData(ModelView().Id, [self = engine::Ref<ChoicePackageView>(this)] {
            if (ChoicePackageView* view = self.Get()) view->CloseMethod();
        });
}

// Raising the request number makes a load still under way count as outdated, so it cannot place
// content in a closed view. Clearing _content after the return keeps a second call from returning
// the same node again.
void ChoicePackageView::CloseMethod() {
    _template = nullptr;
    ++_request;
    if (engine::Node* content = _content.Get()) GetEngine()->Pool().Return(content);
    _content = engine::NodeRef();
    AbstractUiViewBase<ChoicePackageModelView>::CloseMethod();
}

void ChoicePackageView::Register() {
    // Registers the view under its name once; later calls do nothing.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<ChoicePackageView>(Name);
}
