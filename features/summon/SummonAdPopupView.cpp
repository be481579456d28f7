/*
 * Shows a pool's promotion in two layers: a frame view, and an item placed inside it from the
 * template the pool names. The pool id enters through the view's SetData, the model turns it into
 * a template path, Refresh loads that template, and the placed item receives the id and picks a
 * hero to show. The item does not call its frame; it raises the static CloseEvent, which the frame
 * listens to while enabled. Template loads finish through callbacks, so they carry a request
 * number that lets an outdated result be dropped.
 */
#include "features/summon/SummonAdPopupView.h"

#include <random>

#include "base/EnumNames.h"
#include "features/summon/SummonShowView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/records/summon/SummonDisplaySetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

namespace {

const GdsSummon* Pool(const std::string& id, const char* who) {
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, id);
    if (!pool) engine::Log::Error(std::string(who) + ": the summon pool \"" + id + "\" is not in the summon table");
    return pool;
}

engine::Engine* EngineOf(const engine::Component& component) {
    engine::Engine* engine = component.GetEngine();
    return engine ? engine : engine::Engine::Current();
}

}  // namespace

// The model.

void SummonAdPopupModelView::UpdateInternalData() {
    // An unknown pool gives an empty path, which Refresh takes as nothing to load.
    const GdsSummon* pool = Pool(_id, "SummonAdPopup");
    AdPopItemPath = pool ? pool->PopupTemplate : std::string();
}

void SummonAdPopupModelView::Deactivate() {
    _id.clear();
    ModelViewBase::Deactivate();
}

// The screen.

void SummonAdPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a const char* in the any is not a std::string and is ignored.
    if (const std::string* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void SummonAdPopupView::ReleaseItem() {
    if (engine::Node* item = _item.Get()) EngineOf(*this)->Destroy(item);
    _item = nullptr;
}

void SummonAdPopupView::Refresh() {
    const SummonAdPopupModelView& model = ModelView();
    // _loaded is set before the load starts, so further refreshes while it is pending, or after
    // it, do not place a second item; BeforeBaseOnDisable clears it for the next showing.
    if (model.Id().empty() || _loaded || model.AdPopItemPath.empty()) return;
    _loaded = true;
    ReleaseItem();
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        model.AdPopItemPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SummonAdPopupView>(this), request, id = model.Id()](const std::string&,
                                                                                   const engine::Template* loaded) {
                SummonAdPopupView* view = self.Get();
                // Suppose request 1 is pending when the view is disabled, enabled and refreshed
                // again: _loaded is true once more, and only the number, now 2, tells the late
                // result of request 1 apart. While the view stays disabled, the cleared _loaded
                // rejects it.
                if (!view || !loaded || view->_request != request || !view->_loaded) return;
                engine::Node* made = EngineOf(*view)->Instantiate(*loaded, view->GetNode());
                made->Rect().SetLocalPosition({0, 0, 0});
                made->Rect().localScale = {1, 1, 1};
                // Stored before SetData because the item may raise CloseEvent from inside it, and
                // CloseMethod then has to find the item through _item to destroy it.
                view->_item = made;
                if (SummonAdPopupItem* item = made->GetComponent<SummonAdPopupItem>()) item->SetData(id);
            }),
        this);
}

void SummonAdPopupView::CloseMethod() {
    ReleaseItem();
    AbstractUiViewBase<SummonAdPopupModelView>::CloseMethod();
}

void SummonAdPopupView::BeforeBaseOnEnable() {
    // CloseEvent is static and shared by all items, so the subscription lasts only while this view
    // is enabled.
    closeToken_ = SummonAdPopupItem::CloseEvent.Add([this] { CloseMethod(); });
}

void SummonAdPopupView::BeforeBaseOnDisable() {
    SummonAdPopupItem::CloseEvent.Remove(closeToken_);
    closeToken_ = 0;
    _loaded = false;
}

void SummonAdPopupView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SummonAdPopupView>(TypeName, engine::PhaseEndOfFrame);
    engine::AddInterface<IView>(type, "IView");
    engine::AddField(type, "CloseButtons", &UiViewComponent::CloseButtons);
    engine::AddField(type, "NodesNeedRebuildLayout", &UiViewComponent::NodesNeedRebuildLayout);
    SummonAdPopupItem::Register();
}

// The promotion item.

void SummonAdPopupItem::SetData(const std::string& poolId) {
    _poolId = poolId;
    _gdsSummon = Pool(poolId, "SummonAdPopupItem");
    const SummonDisplaySetting* look =
        _gdsSummon ? _gdsSummon->GetCurrentScheduleDisplaySetting(UserDataUpdateManager::Time) : nullptr;
    if (!look || look->PreviewHeroes.empty()) {
        // Nothing to show: the pop-up closes at once.
        CloseEvent.Invoke();
        return;
    }
    std::mt19937 generator(static_cast<uint32_t>(Foundation::Utility::GetRandomSeed()));
    // Both bounds are inclusive, so three preview heroes give an index from 0 to 2. The empty
    // check above also keeps size() - 1 from wrapping round to a huge value.
    std::uniform_int_distribution<size_t> pick(0, look->PreviewHeroes.size() - 1);
    _heroId = look->PreviewHeroes[pick(generator)];
    const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, _heroId);
    if (!hero) {
        engine::Log::Error("SummonAdPopupItem: no hero design \"" + _heroId + "\"");
        return;
    }
    Utility::SetTextContent(HeroName, I18N::GetString(hero->DisplayName));
    if (::CommonLoadSkeletonComponent* skeleton = CommonLoadSkeletonComponent.Get())
        skeleton->LoadHeroUiSkeleton(_heroId, true);

    const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
    for (const auto& title : _gdsSummon->PopupName) {
        // Languages are compared as decimal text, so a system language of 3 matches the entry
        // whose Language is "3". The first match is used and the loop ends.
        if (!title || title->Language != language) continue;
        engine::Ref<engine::Image> image = AdNameImage;
        GetSpriteUtil::GetSpriteAsync(
            title->Image, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
            this);
        break;
    }

    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        std::string(EffectPath) + base::EnumToString(hero->Element),
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SummonAdPopupItem>(this), request](const std::string&, const engine::Template* glow) {
                SummonAdPopupItem* item = self.Get();
                if (item && glow && item->_request == request) item->PlaceGlow(*glow);
            }),
        this);
    engine::Ref<engine::Image> icon = ElemmentPawnImage;
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
        hero->Element, [icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
        this);
}

void SummonAdPopupItem::PlaceGlow(const engine::Template& glow) {
    engine::Engine* engine = EngineOf(*this);
    // The former glow goes back to the pool first, so at most one is held. _glow is then
    // overwritten even when Take gives null, which keeps it from pointing at the returned node.
    if (engine::Node* old = _glow.Get()) engine->Pool().Return(old);
    engine::Node* made = engine->Pool().Take(glow, EffectContent.Get());
    _glow = made;
    if (!made) return;
    made->Rect().SetLocalPosition({0, 0, 0});
    made->Rect().localScale = {1, 1, 1};
    std::vector<engine::Renderer*> renderers;
    made->GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* renderer : renderers) renderer->sortingLayerName = EffectLayer;
}

void SummonAdPopupItem::CloseBtnClick() {
    if (CloseEvent.Count() > 0) CloseEvent.Invoke();
}

void SummonAdPopupItem::GoBtnClick() {
    // The page is requested before the close, because closing makes the frame destroy this item,
    // and _poolId belongs to it.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(SummonShowView::Name, _poolId);
    CloseEvent.Invoke();
}

void SummonAdPopupItem::ShowBaseFloatView() {
    if (engine::Node* panel = NodeBaseInfoView.Get()) engine::TweenScale(*panel, 1.0f, FoldTime);
    Utility::SetActive(engine::NodeRef(HideBaseFloatViewButton.Get() ? HideBaseFloatViewButton->GetNode() : nullptr),
                       true);
}

// Folds the panel by scaling it to 0 rather than deactivating it, and hides the fold button with
// it; ShowBaseFloatView reverses both.
void SummonAdPopupItem::HideBaseFloatView() {
    if (engine::Node* panel = NodeBaseInfoView.Get()) engine::TweenScale(*panel, 0.0f, FoldTime);
    Utility::SetActive(engine::NodeRef(HideBaseFloatViewButton.Get() ? HideBaseFloatViewButton->GetNode() : nullptr),
                       false);
}

void SummonAdPopupItem::OnEnable() {
    // closeTokens_ runs parallel to CloseBtn: the token at index i belongs to the button at index
    // i, and OnDisable relies on that order.
    for (const auto& button : CloseBtn)
        closeTokens_.push_back(Utility::AddButtonClickListener(button, [this] { CloseBtnClick(); }));
    goToken_ = Utility::AddButtonClickListener(GoBtn, [this] { GoBtnClick(); });
    showToken_ = Utility::AddButtonClickListener(ShowBaseFloatViewButton, [this] { ShowBaseFloatView(); });
    hideToken_ = Utility::AddButtonClickListener(HideBaseFloatViewButton, [this] { HideBaseFloatView(); });
}

void SummonAdPopupItem::OnDisable() {
    for (size_t i = 0; i < closeTokens_.size() && i < CloseBtn.size(); ++i)
        Utility::RemoveButtonClickListener(CloseBtn[i], closeTokens_[i]);
    // Without the clear, the next OnEnable would append behind the old tokens and the indices
    // would no longer match.
    closeTokens_.clear();
    Utility::RemoveButtonClickListener(GoBtn, goToken_);
    Utility::RemoveButtonClickListener(ShowBaseFloatViewButton, showToken_);
    Utility::RemoveButtonClickListener(HideBaseFloatViewButton, hideToken_);
    goToken_ = showToken_ = hideToken_ = 0;
    if (engine::Node* glow = _glow.Get()) EngineOf(*this)->Pool().Return(glow);
    _glow = nullptr;
    _gdsSummon = nullptr;
    _heroId.clear();
    // Makes a glow load still in progress outdated, so its callback does not place a glow on a
    // disabled item.
    ++_request;
}

void SummonAdPopupItem::Register() {
    using V = SummonAdPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The registered name is the member's own name turned into text, so renaming a member also changes
// the name it is registered under.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(CloseBtn);
    PL_FIELD(HeroName);
    PL_FIELD(AdNameImage);
    PL_FIELD(GoBtn);
    PL_FIELD(EffectContent);
    PL_FIELD(CommonLoadSkeletonComponent);
    PL_FIELD(ElemmentPawnImage);
    PL_FIELD(ShowBaseFloatViewButton);
    PL_FIELD(HideBaseFloatViewButton);
    PL_FIELD(NodeBaseInfoView);
#undef PL_FIELD
}
