/*
 * Shows the romances of the chooser's model as entries and passes the player's pick back to that
 * model. Refresh chooses between two ways of making entries: pooled nodes in a plain container, or
 * nodes the loop list asks for through OnGetItemByIndex; both end in the entry's SetData. A tap on
 * an entry raises a static event, which the view listens to only while enabled, and the view then
 * sends the choice and closes. Pooled entries are taken on refresh and returned on disable.
 */
#include "features/history/HistoryChooseHeroView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/history/BookModelView.h"
#include "features/history/HistoryLetterModelViews.h"
#include "features/history/HistoryStoredList.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

using PlinthUtils::Utility;

void SetChooseHeroText(const engine::Ref<engine::Text>& text, const std::string& value) {
    Utility::SetTextContent(text, value);
}

// The callback holds its own copy of the image reference, so it does not depend on the caller's
// variable still existing when the sprite arrives.
void LoadSprite(const std::string& path, const engine::Ref<engine::Image>& image, engine::Object* owner) {
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

engine::Engine* EngineOf(const engine::Component& component) {
    // A component that has no engine of its own falls back to the current one, and the result can
    // still be null, so callers test it.
    engine::Engine* engine = component.GetEngine();
    return engine ? engine : engine::Engine::Current();
}

}  // namespace

// ---- HistoryCharItemView

bool HistoryCharItemView::IsRomanceOpen(const GdsRomance& romance) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return false;
    // The first place is judged by the user's own visible list, not by the model's list, which can
    // leave out romances that are not yet released.
    if (!user->VisibleHistoryList.empty() && user->VisibleHistoryList.front() == romance.Id) return true;
    // The mere presence of a record for the unlock stage is enough; its content is not looked at.
    // Without any stage records only the first romance is open.
    return user->HistoryStages && user->HistoryStages->get(romance.UnlockCondition) != nullptr;
}

void HistoryCharItemView::SetData(const GdsRomance* romance) {
    _romance = romance;
    Refresh();
}

void HistoryCharItemView::Refresh() {
    // An entry that has not been given a romance yet shows nothing new.
    if (!_romance) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!_romance->HeroImage.empty()) LoadSprite(_romance->HeroImage, CharImage, this);
    // Entries are reused for other romances, so the open state, the marks and the grey effect are
    // first put back to their defaults; otherwise a grey image could carry over from a closed
    // romance to an open one.
    _active = true;
    Utility::SetActive(SelectedObject, false);
    Utility::SetActive(PassedObject, false);
    UiEffectHelper::SetImageGray(false, CharImage.Get());
    Utility::SetActive(SelectedObject, user && user->SelectedRomance == _romance->Id);
    if (!IsRomanceOpen(*_romance)) {
        // The flag is stored for OnCharButtonClick, which relies on it and does not check the
        // unlock condition again.
        _active = false;
        UiEffectHelper::SetImageGray(true, CharImage.Get());
    }
    Utility::SetActive(PassedObject,
                       user && UserData::FinishCurrentRomance(*user, _romance->Id, GdsEnumStageMode::Easy));
    SetChooseHeroText(ChapterNameText, I18N::GetString(_romance->HeroNickName));
    SetChooseHeroText(HeroNameText, I18N::GetString(_romance->HeroName));
    SetChooseHeroText(GainRewardText,
                      base::Format("{0}", BookModelView::GetHistoryRomanceGainRewardsCount(_romance->Id)));
    SetChooseHeroText(TotalRewardText, base::Format("{0}", BookModelView::GetRomanceAllRewardsCount(_romance->Id)));
    // The reward icon comes from the shared history setting and not from the romance, so it is the
    // same on each entry.
    const GdsHistorySetting* setting = OptionalRecord(GdsManager::IdHistorySettingDictionary, "1");
    const GdsItem* item = setting ? OptionalRecord(GdsManager::IdItemDictionary, setting->RewardItemId) : nullptr;
    if (!item) return;
    LoadSprite(item->IconPath, RewardImage, this);
    Utility::SetActive(RedPointObject, false);
    Utility::SetActive(RedPointObject, HistoryStoredList::Contains(HistoryModelView::NewRomanceCacheKey, _romance->Id));
}

void HistoryCharItemView::OnCharButtonClick() {
    if (!_romance) return;
    // A closed romance only shows the tip; its new mark stays and no selection is raised.
    if (!_active) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(RomanceLockedTip), false);
        return;
    }
    // The new mark is removed before the event is raised, because the listener closes the chooser
    // in response.
    HistoryStoredList::Remove(HistoryModelView::NewRomanceCacheKey, _romance->Id);
    RomanceSelectedEvent.Invoke(_romance->Id);
}

void HistoryCharItemView::OnEnable() {
    // The token is kept so that OnDisable removes exactly this listener; a pooled entry that is
    // enabled again then reacts once per tap.
    clickToken_ = Utility::AddButtonClickListener(CharButton, [this] { OnCharButtonClick(); });
}

void HistoryCharItemView::OnDisable() {
    Utility::RemoveButtonClickListener(CharButton, clickToken_);
    clickToken_ = 0;
}

void HistoryCharItemView::RegisterType() {
    using engine::AddField;
    using V = HistoryCharItemView;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseNone);
    AddField(type, "CharImage", &V::CharImage);
    AddField(type, "SelectedObject", &V::SelectedObject);
    AddField(type, "PassedObject", &V::PassedObject);
    AddField(type, "ChapterNameText", &V::ChapterNameText);
    AddField(type, "HeroNameText", &V::HeroNameText);
    AddField(type, "RewardImage", &V::RewardImage);
    AddField(type, "GainRewardText", &V::GainRewardText);
    AddField(type, "TotalRewardText", &V::TotalRewardText);
    AddField(type, "CharButton", &V::CharButton);
    AddField(type, "RedPointObject", &V::RedPointObject);
}

// ---- HistoryChooseHeroView

void HistoryChooseHeroView::OnCreate() {
    AbstractUiViewBase::OnCreate();
    // The list starts with no items and only learns how to get them; Refresh sets the real count
    // once the model has romances.
    if (engine::LoopListView* list = HeroCharListView.Get())
        list->InitListView(0, [this](engine::LoopListView& view, int index) { return OnGetItemByIndex(view, index); });
}

void HistoryChooseHeroView::BeforeBaseOnEnable() {
    _buttons.Bind(LeftButton, [this] { OnLeftButtonClick(); });
    _buttons.Bind(RightButton, [this] { OnRightButtonClick(); });
    // The event is static and outlives this view, and the handler captures a raw this, so the
    // handler has to be removed in BeforeBaseOnDisable.
    selectedToken_ =
        HistoryCharItemView::RomanceSelectedEvent.Add([this](const std::string& id) { OnHeroSelected(id); });
}

void HistoryChooseHeroView::BeforeBaseOnDisable() {
    _buttons.Clear();
    // The entries go back to the pool before the vector is cleared, since it holds the references
    // needed to return them. Entries that no longer exist are skipped.
    if (engine::Engine* engine = EngineOf(*this))
        for (const engine::Ref<HistoryCharItemView>& item : _plainItems)
            if (HistoryCharItemView* view = item.Get()) engine->Pool().Return(view);
    _plainItems.clear();
    HistoryCharItemView::RomanceSelectedEvent.Remove(selectedToken_);
    selectedToken_ = 0;
}

void HistoryChooseHeroView::Refresh() {
    const auto& romances = ModelView().GdsHistoryRomanceList;
    if (!romances || romances->empty()) return;
    engine::LoopListView* list = HeroCharListView.Get();
    // With a limit of 3, three romances use the plain container and a fourth switches to the list.
    // Each branch hides the other's container, so the switch leaves no entries showing twice.
    if (romances->size() > PlainLimit) {
        Utility::SetActive(NormalCharItemContent, false);
        if (list) {
            list->GetNode()->SetActive(true);
            list->SetListItemCount(static_cast<int>(romances->size()), false);
        }
        return;
    }
    if (list) list->GetNode()->SetActive(false);
    Utility::SetActive(NormalCharItemContent, true);
    // A template loaded earlier is kept in the view, so later refreshes fill the container at
    // once.
    if (_itemTemplate) {
        FollowPlainItems();
        return;
    }
    // Refresh can run again while the template is still loading; the flag prevents a second
    // request.
    if (_templateAsked) return;
    _templateAsked = true;
    Utility::GetTemplateFieldAsync<engine::Template>(
        _itemTemplate, CharItemTemplate,
        [ref = engine::Ref<HistoryChooseHeroView>(this)](const engine::Template* loaded) {
            HistoryChooseHeroView* self = ref.Get();
            if (!self || !loaded) return;
            self->_itemTemplate = loaded;
            // The romances are read from the model again here and not captured, so a list that
            // grew during the load is shown in full.
            self->FollowPlainItems();
        });
}

void HistoryChooseHeroView::FollowPlainItems() {
    const auto& romances = ModelView().GdsHistoryRomanceList;
    engine::Node* parent = NormalCharItemContent.Get();
    engine::Engine* engine = EngineOf(*this);
    // Filling needs the romances, the container, the template and an engine for its pool; if one
    // is absent, nothing is changed.
    if (!romances || !parent || !_itemTemplate || !engine) return;
    RefreshItemList<HistoryCharItemView, const GdsRomance*>(
        _plainItems, &*romances, nullptr,
        [](HistoryCharItemView* item, const GdsRomance* const& romance) { item->SetData(romance); }, parent,
        [engine, parent, loaded = _itemTemplate]() -> HistoryCharItemView* {
            // Nodes come from the pool instead of being instantiated directly, which matches the
            // return in BeforeBaseOnDisable.
            engine::Node* made = engine->Pool().Take(*loaded, parent);
            return made ? made->GetComponent<HistoryCharItemView>() : nullptr;
        });
}

engine::Node* HistoryChooseHeroView::OnGetItemByIndex(engine::LoopListView& list, int index) {
    const auto& romances = ModelView().GdsHistoryRomanceList;
    // An index outside the romances gets no node; the bounds are checked before the vector is
    // accessed.
    if (!romances || index < 0 || static_cast<size_t>(index) >= romances->size()) return nullptr;
    engine::Node* made = list.NewListViewItem(ListItemName);
    HistoryCharItemView* item = made ? made->GetComponent<HistoryCharItemView>() : nullptr;
    if (!item) return made;
    item->SetData((*romances)[index]);
    // The map keeps the latest entry per index, so asking for index 2 again replaces the earlier
    // reference.
    _listItems[index] = engine::Ref<HistoryCharItemView>(item);
    return made;
}

void HistoryChooseHeroView::OnLeftButtonClick() {
    // Jumps to the first item of the list with no offset, whatever the current position.
    if (engine::LoopListView* list = HeroCharListView.Get()) list->MovePanelToItemIndex(0, 0);
}

void HistoryChooseHeroView::OnHeroSelected(const std::string& romanceId) {
    // The choice is sent before the view closes. The model's SelectedRomanceId is not changed by
    // this call; it follows the user data on the next update.
    ModelView().SelectRomance(romanceId);
    CloseMethod();
}

void HistoryChooseHeroView::RegisterType() {
    using engine::AddField;
    using V = HistoryChooseHeroView;
    // The screen is registered under Name, the same key ViewPath and ViewLayer use for their
    // lookups, and only the first call does the work.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "LeftButton", &V::LeftButton);
    AddField(type, "RightButton", &V::RightButton);
    AddField(type, "HeroCharListView", &V::HeroCharListView);
    AddField(type, "NormalCharItemContent", &V::NormalCharItemContent);
}
