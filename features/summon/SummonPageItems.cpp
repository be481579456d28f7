/*
 * Fills the background page of one pool and marks the dot of the pool shown. For a page, SetData
 * drops the old preview panel and gives the id to the model, which looks up the pool's display
 * setting; Refresh then loads the backgrounds and requests the preview panel. That panel arrives
 * later, so _loaded prevents a second request and _showing rejects one that belongs to an earlier
 * showing. The dot has no model: it keeps its id and compares it with the id it is told is shown.
 */
#include "features/summon/SummonPageItems.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"

using PlinthUtils::Utility;

void SummonBgContentModelView::SetSummonId(const std::string& summonId) {
    // Setting the id already held does nothing, so repeated calls from a list do not recompute the
    // looks.
    if (summonId == _summonId) return;
    _summonId = summonId;
    InvokeDataChangeEvent();
}

void SummonBgContentModelView::UpdateInternalData() {
    // Counted before the lookup, so a computation that finds no looks is included.
    ++_updates;
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, _summonId);
    const SummonDisplaySetting* look =
        pool ? pool->GetCurrentScheduleDisplaySetting(UserDataUpdateManager::Time) : nullptr;
    // A missing pool and a pool with no setting in force end alike. The fields are emptied so that
    // the looks of the pool computed before are not taken for this one's.
    if (!look) {
        engine::Log::Error("SummonBgContent: pool \"" + _summonId + "\" has no display setting in force");
        ShowViewBg.clear();
        ShowViewBgColor.clear();
        ShowViewHeroBg.clear();
        PreviewHeroInfoUi.clear();
        return;
    }
    ShowViewBg = look->ShowViewBg;
    ShowViewBgColor = look->ShowViewBgColor;
    ShowViewHeroBg = look->ShowViewHeroBg;
    PreviewHeroInfoUi = look->PreviewHeroInfoUi;
}

// The id is cleared directly rather than through SetSummonId, so closing announces no change.
void SummonBgContentModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // The next showing computes again.
    _summonId.clear();
}

// The old panel goes first, because setting a new id raises the change and the Refresh that
// follows must find _loaded lowered in order to request the new panel.
void SummonBgContent::SetData(const std::string& summonId) {
    DropPreview();
    ModelView().SetSummonId(summonId);
}

// Lowering _loaded allows the next Refresh to request a panel, and raising _showing voids a
// request still under way. Both happen even when no panel has been placed yet, which is the case
// where a late load matters.
void SummonBgContent::DropPreview() {
    _loaded = false;
    ++_showing;
    if (engine::Node* node = _previewHeroInfo.Get()) {
        // A node that reports no engine is destroyed through the current one.
        engine::Engine* engine = node->GetEngine();
        (engine ? engine : engine::Engine::Current())->Destroy(node);
    }
    _previewHeroInfo = nullptr;
}

void SummonBgContent::Refresh() {
    SummonBgContentModelView& m = ModelView();
    // Copying the image reference into the callback lets the load finish independently of this
    // call. Empty addresses and unset images are skipped.
    auto load = [this](const std::string& address, engine::Ref<engine::Image> image) {
        if (address.empty() || !image.Get()) return;
        GetSpriteUtil::GetSpriteAsync(
            address,
            [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); }, this);
    };
    load(m.ShowViewBg, ShowViewBg);
    // A colour that does not parse leaves the image's colour unchanged.
    if (engine::Image* colour = ShowViewBgColor.Get())
        if (auto parsed = ColorUtil::TryParseHtmlString("#" + m.ShowViewBgColor)) colour->color = *parsed;
    load(m.ShowViewHeroBg, ShowViewHeroBg);
    Utility::SetActive(PreviewHeroInfoContent, false);
    if (m.PreviewHeroInfoUi.empty() || _loaded) return;
    // Set when the request starts, not when it completes, so a Refresh during the load does not
    // request the panel twice.
    _loaded = true;
    AssetBundleManager::LoadAsync<engine::Template>(
        m.PreviewHeroInfoUi,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SummonBgContent>(this), showing = _showing](const std::string&,
                                                                            const engine::Template* loaded) {
                SummonBgContent* page = self.Get();
                // If the request was made with _showing at 3 and the page has since changed pool,
                // _showing is 4 or more and the template is discarded. The page itself may also be
                // gone.
                if (!page || page->_showing != showing || !loaded) return;
                engine::Node* parent = page->PreviewHeroInfoContent.Get();
                if (!parent) return;
                engine::Engine* engine = page->GetNode()->GetEngine();
                engine::Node* made = (engine ? engine : engine::Engine::Current())->Instantiate(*loaded, parent);
                made->Rect().anchoredPosition = {0, 0};
                made->Rect().localScale = {1, 1, 1};
                page->_previewHeroInfo = made;
                // The content node is switched on once the panel is inside it, so no empty frame
                // shows while loading.
                parent->SetActive(true);
            }),
        this);
}

// Dropping the panel also voids a pending load, so a template that arrives after the page is
// hidden is not placed on it.
void SummonBgContent::OnDisable() {
    ViewBase<SummonBgContentModelView>::OnDisable();
    DropPreview();
}

void SummonBgContent::Register() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SummonBgContent>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "ShowViewBg", &SummonBgContent::ShowViewBg);
    AddField(type, "ShowViewBgColor", &SummonBgContent::ShowViewBgColor);
    AddField(type, "ShowViewHeroBg", &SummonBgContent::ShowViewHeroBg);
    AddField(type, "PreviewHeroInfoContent", &SummonBgContent::PreviewHeroInfoContent);
}

// The dot's own id is stored before Show, which compares against it.
void SummonDot::SetData(const std::string& id, const std::string& showId) {
    _id = id;
    Show(showId);
}

void SummonDot::Show(const std::string& showId) { Utility::SetActive(CurrentSelect, showId == _id); }

// A null dot is accepted and ignored, so callers may pass on a component lookup's result
// unchecked.
void SummonDot::ProcessItem(SummonDot* summonDot, const std::string& id, const std::string& showId) {
    if (summonDot) summonDot->SetData(id, showId);
}

void SummonDot::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    // No frame phase is requested: the dot changes only when SetData or Show is called.
    auto& type = registry.Register<SummonDot>(TypeName, engine::PhaseNone);
    engine::AddField(type, "CurrentSelect", &SummonDot::CurrentSelect);
}
