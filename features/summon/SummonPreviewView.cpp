/*
 * Shows the heroes and troops of a pool as a grid of cards, with a tap on a card opening its
 * detail page. The screen takes a list of pairs, hero flag and base id, copies it into its model,
 * and builds cards by index as the grid asks for them. A card's SetData clears its old portrait
 * and sets its model, which finds the portrait path; the portrait is preloaded from that path
 * before Refresh draws it with the names, stars and element colours. Frames and backgrounds are
 * loaded separately by callback.
 */
#include "features/summon/SummonPreviewView.h"

#include <memory>
#include <optional>

#include "features/heroes/cards/HeroCardViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

// Makes a callback that puts the loaded sprite on this image. It holds the reference by value,
// since it runs after the caller has returned, and accepts extra arguments so that it fits loaders
// that pass more than the sprite.
auto PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, auto&&...) { Utility::SetImageSprite(image, sprite); };
}

void SetTrigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

}  // namespace

void SummonPreviewModelView::SetData(const SummonContentList& list) {
    // The list is replaced, not extended. The argument must not be the model's own list, which is
    // emptied before the copy.
    HeroAndTroopList.clear();
    HeroAndTroopList.insert(HeroAndTroopList.end(), list.begin(), list.end());
    InvokeDataChangeEvent();
}

void SummonPreviewModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // The content is dropped on closing, so the next opening starts empty until SetData supplies a
    // list.
    HeroAndTroopList.clear();
}

void SummonPreviewView::SetData(const std::any& param) {
    // The parameter may hold the list itself or a shared pointer to it. The pointer form of
    // any_cast returns null on another type instead of throwing, so an unknown parameter or a null
    // shared pointer leaves the model untouched.
    const SummonContentList* list = std::any_cast<SummonContentList>(&param);
    if (const auto* shared = std::any_cast<std::shared_ptr<SummonContentList>>(&param)) list = shared->get();
    if (list) ModelView().SetData(*list);
}

void SummonPreviewView::Refresh() {
    // Without a grid there is nothing to fill. The item count comes from the model at this moment,
    // and the callback reads the same model when it builds a card.
    engine::LoopGridView* grid = LoopGridView.Get();
    if (!grid) return;
    Utility::LoopGridRefresh(
        *grid,
        [this](engine::LoopGridView& g, int index, int row, int column) {
            return LoopGridGetItem(g, index, row, column);
        },
        static_cast<int32_t>(ModelView().HeroAndTroopList.size()), true);
}

// Cards are chosen by the running index; row and column are not needed. An index outside the list,
// or no item from the grid, gives null. In each pair the first value tells hero from troop and the
// second is the base id.
engine::Node* SummonPreviewView::LoopGridGetItem(engine::LoopGridView& grid, int index, int, int) {
    const SummonContentList& list = ModelView().HeroAndTroopList;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    engine::Node* item = grid.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    if (auto* card = item->GetComponent<SummonPreviewCardView>())
        card->SetData(list[static_cast<size_t>(index)].first, list[static_cast<size_t>(index)].second);
    return item;
}

void SummonPreviewView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<SummonPreviewView>(Name);
    engine::AddField(type, "LoopGridView", &SummonPreviewView::LoopGridView);
}

void SummonPreviewCardModelView::SetData(bool isHero, const std::string& baseId) {
    IsHero = isHero;
    BaseId = baseId;
    // The change is raised even when the same card is set again, because the view has already
    // dropped its portrait and needs it prepared anew.
    InvokeDataChangeEvent();
}

void SummonPreviewCardModelView::UpdateInternalData() {
    // Cleared first, so a record that is not found leaves an empty path instead of the previous
    // card's. An empty path means no portrait is preloaded; the missing record is reported in
    // Refresh.
    PortraitSpritePath.clear();
    if (IsHero) {
        if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, BaseId))
            PortraitSpritePath = hero->Avatar;
    } else if (const GdsTroop* troop = OptionalRecord(GdsManager::IdTroopDictionary, BaseId)) {
        PortraitSpritePath = troop->Avatar;
    }
}

// The old portrait must be released before the model is set: the change raised there leads to a
// new preload, which a later clearing would throw away.
void SummonPreviewCardView::SetData(bool isHero, const std::string& baseId) {
    _portrait = nullptr;
    ClearPreloadResources();
    ModelView().SetData(isHero, baseId);
}

// Relies on UpdateInternalData having set the path. The same sprite unit is kept in _portrait for
// Refresh and in the preload list, which the base works from.
void SummonPreviewCardView::PreparePreLoadResources() {
    const std::string& path = ModelView().PortraitSpritePath;
    if (path.empty()) return;
    // Released by hand: the card drops it on its next pool content.
    _portrait = std::make_shared<SpriteUnit>(path, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    PreloadSpriteUnits.push_back(_portrait);
}

// The base's own default state comes first, then the animator's. The Show trigger in the next
// method ends this waiting state.
void SummonPreviewCardView::ShowDefaultData() {
    ViewBase<SummonPreviewCardModelView>::ShowDefaultData();
    SetTrigger(Animator, ViewHelper::Preparing, "Preparing");
}

void SummonPreviewCardView::TransFromDefaultDataToRealData() {
    ViewBase<SummonPreviewCardModelView>::TransFromDefaultDataToRealData();
    SetTrigger(Animator, ViewHelper::Show, "Show");
}

void SummonPreviewCardView::Refresh() {
    const SummonPreviewCardModelView& m = ModelView();
    // One card template serves both kinds, so one root is switched on and the other off before any
    // record is looked up.
    Utility::SetActive(HeroRoot, m.IsHero);
    Utility::SetActive(TroopRoot, !m.IsHero);
    // The reference names the sprite only when its resource has really loaded; otherwise it is
    // empty.
    const engine::AssetRef portrait{_portrait && _portrait->Resource ? _portrait->ResourcePath : std::string()};
    if (m.IsHero) {
        const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, m.BaseId);
        if (!hero) {
            engine::Log::Error("SummonPreviewCardView: no hero design \"" + m.BaseId + "\"");
            return;
        }
        // The background and frame depend on the hero's element and arrive by callback, while the
        // portrait was preloaded and can be set at once.
        HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(hero->Element, PutOn(HeroPortraitBgImg), this);
        HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(hero->Element, PutOn(HeroPortraitBorderImg), this);
        if (_portrait) Utility::SetImageSprite(HeroPortraitImg, portrait);
        Utility::SetTextContent(HeroName, I18N::GetString(hero->DisplayName));
        if (HeroCardViewHelper* helper = CardViewHelper.Get()) helper->SetI18NImgs(hero, {});
        Utility::ShowNodeCount(&HeroStars, hero->Star);
        // The hero branch ends here, so the troop lookup below is not tried with a hero's id.
        return;
    }
    const GdsTroop* troop = OptionalRecord(GdsManager::IdTroopDictionary, m.BaseId);
    if (!troop) {
        engine::Log::Error("SummonPreviewCardView: no troop design \"" + m.BaseId + "\"");
        return;
    }
    HeroResourceConfig::GetTroopCardFrameSpriteAsyncV2(troop->Element, PutOn(TroopPortraitBorderImg), this);
    // A troop without an avatar path keeps the portrait already on the image.
    if (!troop->Avatar.empty() && _portrait) Utility::SetImageSprite(TroopPortraitImg, portrait);
    Utility::SetTextContent(TroopName, I18N::GetString(troop->DisplayName));
    Utility::ShowNodeCount(&TroopStars, troop->Star);
    // The element's number is the index into the colour table. A negative number becomes a very
    // large one in this cast, so the single comparison rejects both ends: with four colours, 0 to
    // 3 are used and anything else leaves the splitter's colour unchanged.
    const auto element = static_cast<size_t>(troop->Element);
    if (element < SplitterColorConfig.size())
        if (engine::Image* splitter = SplitterImage.Get()) splitter->color = SplitterColorConfig[element];
}

void SummonPreviewCardView::OpenDetail(bool isHero, const std::string& baseId) {
    // OnDisable empties the card's id, so a call for a card without content opens nothing.
    if (baseId.empty()) return;
    if (isHero)
        ViewHelper::OpenHeroDetailPage(std::nullopt, std::string(), baseId);
    else
        ViewHelper::OpenTroopDetailPage(baseId, false, true, false, true, nullptr);
}

void SummonPreviewCardView::ClickButtonClick() { OpenDetail(ModelView().IsHero, ModelView().BaseId); }

// The listener captures this, so its token is kept for removal in OnDisable.
void SummonPreviewCardView::OnEnable() {
    ViewBase<SummonPreviewCardModelView>::OnEnable();
    clickToken_ = Utility::AddButtonClickListener(ClickButton, [this] { ClickButtonClick(); });
}

void SummonPreviewCardView::OnDisable() {
    // The id is emptied directly, without raising a change, so the card is not drawn again while
    // it is being switched off. It must be given its content again through SetData before it can
    // open a page.
    ModelView().BaseId.clear();
    Utility::RemoveButtonClickListener(ClickButton, clickToken_);
    clickToken_ = 0;
    ViewBase<SummonPreviewCardModelView>::OnDisable();
}

void SummonPreviewCardView::Register() {
    using engine::AddField;
    using V = SummonPreviewCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering twice is harmless, as a known type name returns early.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
#define PL_FIELD(name) AddField(type, #name, &V::name)
    PL_FIELD(HeroRoot);
    PL_FIELD(HeroPortraitImg);
    PL_FIELD(HeroPortraitBgImg);
    PL_FIELD(HeroPortraitBorderImg);
    PL_FIELD(HeroStars);
    PL_FIELD(HeroName);
    PL_FIELD(CardViewHelper);
    PL_FIELD(TroopRoot);
    PL_FIELD(TroopPortraitImg);
    PL_FIELD(TroopPortraitBorderImg);
    PL_FIELD(TroopStars);
    PL_FIELD(TroopName);
    // The colours come from the registered data, and their order must match the element numbers,
    // since Refresh indexes this table by element.
    PL_FIELD(SplitterColorConfig);
    PL_FIELD(SplitterImage);
    PL_FIELD(ClickButton);
    PL_FIELD(Animator);
#undef PL_FIELD
}
