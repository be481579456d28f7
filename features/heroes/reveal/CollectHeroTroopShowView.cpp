/*
 * Plays one reveal of a hero or troop, then closes on a timer, on a close call or on the skip
 * button. SetData checks the parameter, fills the card for either kind, restarts the countdown and
 * requests effects that arrive later; _reveal numbers the reveals so that a late effect can be
 * matched to the one that asked for it. CloseMethod honours a minimum open time measured from
 * _openTime, which AfterBaseOnEnable sets, while SkipAni does not. Both close the screen first and
 * then raise their static event, on which the opener may show the next reveal.
 */
#include "features/heroes/reveal/CollectHeroTroopShowView.h"

#include "base/EnumNames.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

namespace {

// With no engine at all, the opening time and the present time both read 0, so CloseMethod sees no
// time elapsed.
double EngineTime(const engine::Component& component) {
    engine::Engine* engine = component.GetNode()->GetEngine();
    if (!engine) engine = engine::Engine::Current();
    return engine ? engine->Time() : 0.0;
}

// Relies on the numeric order of ShowStatusType: 0 to 2 are troops and, within the range SetData
// accepts, 3 to 6 are heroes. A value added to the enum must fit this split and the upper bound
// checked there.
bool IsTroop(ShowStatusType status) { return static_cast<int32_t>(status) <= 2; }

}  // namespace

void CollectHeroTroopShowView::SetData(const std::any& param) {
    // Hidden before the parameter is checked, so a rejected parameter leaves no skip button from
    // an earlier reveal.
    Utility::SetActive(SkipAniButton.Get() ? engine::NodeRef(SkipAniButton->GetNode()) : engine::NodeRef(), false);
    const auto* data = std::any_cast<CollectHeroTroopShowParam>(&param);
    if (!data) return;
    const std::string& baseId = data->first;
    const ShowStatusType status = data->second;
    const int32_t value = static_cast<int32_t>(status);
    if (value < 0 || value > 6) return;
    // Counted after the checks, so a rejected parameter does not invalidate effects still loading
    // for the current reveal.
    ++_reveal;

    const bool skippable = status == ShowStatusType::TroopBySummon || status == ShowStatusType::HeroBySummonNoMonth ||
                           status == ShowStatusType::MonthHeroBySummon;
    if (engine::Button* skip = SkipAniButton.Get()) skip->GetNode()->SetActive(skippable);
    const bool luckyLoot = status == ShowStatusType::TroopByLuckyLoot || status == ShowStatusType::HeroByLuckyLoot;
    if (luckyLoot)
        if (engine::Node* holder = LuckyLootEffectContent.Get()) Utility::DestroyAllChildren(*holder);

    std::string name;
    ElementEnum element = ElementEnum::None;
    int32_t stars = 0;
    float wait = NormalWaitTime;
    const bool troop = IsTroop(status);
    if (troop) {
        // The leading :: is needed because the member of the same name hides the class here.
        if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get()) loader->DisplayAll();
        TroopShowComponent.ShowTroop(baseId, this);
        const GdsTroop& design = RequiredRecord(GdsManager::IdTroopDictionary, baseId);
        name = I18N::GetString(design.DisplayName);
        element = design.Element;
        stars = design.Star;
    } else {
        const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, baseId);
        TroopShowComponent.DisplayAll();
        if (StartupHooks::SoundManagerPlayHeroCv) StartupHooks::SoundManagerPlayHeroCv(baseId);
        if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get())
            loader->LoadHeroUiSkeleton(baseId, true);
        name = I18N::GetString(design.DisplayName);
        element = design.Element;
        stars = design.Star;
        // StarQuality is indexed from zero, so a 5 star hero passes 4.
        Utility::ShowOneNode(&StarQuality, stars - 1);
        if (design.RealmEnum != RealmEnum::RealmNone && RealmImg.Get())
            HeroResourceConfig::GetHeroRealmSpriteAsync(
                design.RealmEnum,
                [image = RealmImg](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); },
                RealmImg.Get());
        Utility::SetTextContent(RealmNameText, GetRealmName(design.RealmEnum));
        if (status == ShowStatusType::MonthHeroBySummon) wait = MonthHeroWaitTime;
    }

    // An earlier reveal's countdown must end here, or it would close this one before its own wait
    // is over.
    StopAllRoutines();
    StartRoutine(AutoAction(wait));

    // Hiding this group for troops keeps the realm and quality of an earlier hero from showing
    // with them.
    Utility::SetActive(QualityAndRealm, !troop);
    Utility::SetTextContent(NameText, name);
    Utility::ShowNodeCount(&StarGroup, stars);
    if (NatureImage.Get())
        GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
            element,
            [image = NatureImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            NatureImage.Get());

    ShowElementEffect(element, status == ShowStatusType::MonthHeroBySummon);
    // Requested after the element effect has emptied both holders, so that a glow whose template is already
    // loaded, and therefore placed at once, is not destroyed with them.
    if (luckyLoot) RequestLuckyLootGlow();
    Utility::SetActive(MonthHeroShowTip, status == ShowStatusType::MonthHeroBySummon);
}

// Empties both holders first, so that effects of successive reveals do not pile up. The template
// path is a fixed prefix plus the text of the enum value, so the enum names and the asset names
// have to stay in step. A month hero gets a second effect in the same holder.
void CollectHeroTroopShowView::ShowElementEffect(ElementEnum element, bool isMonth) {
    if (engine::Node* holder = ElementEnumEffectContent.Get()) Utility::DestroyAllChildren(*holder);
    if (engine::Node* holder = LuckyLootEffectContent.Get()) Utility::DestroyAllChildren(*holder);
    const std::string elementName(base::EnumToString(element));
    PlaceEffect(std::string(ElementFlashPath) + elementName, ElementEnumEffectContent);
    if (isMonth) PlaceEffect(std::string(MonthFlashPath) + elementName, ElementEnumEffectContent);
}

void CollectHeroTroopShowView::RequestLuckyLootGlow() { PlaceEffect(LuckyLootEffectPath, LuckyLootEffectContent); }

// Loading can outlast the reveal that asked for it, so the callback carries the reveal number of
// the request. An effect requested during reveal 3 that arrives when _reveal is 4 is destroyed
// instead of placed.
void CollectHeroTroopShowView::PlaceEffect(const std::string& path, const engine::NodeRef& holder) {
    Utility::InstantiateTemplateAsyncTest(
        path,
        [self = engine::Ref<CollectHeroTroopShowView>(this), reveal = _reveal, holder](engine::Node* effect) {
            if (!effect) return;
            CollectHeroTroopShowView* view = self.Get();
            engine::Node* parent = holder.Get();
            if (!view || view->_reveal != reveal || !parent) {
                // The view may be gone by now, so the engine comes from the effect itself or,
                // failing that, is the current one.
                engine::Engine* engine = effect->GetEngine() ? effect->GetEngine() : engine::Engine::Current();
                engine->Destroy(effect);
                return;
            }
            Utility::SetParentAndInitialize(*effect, parent, {0.0f, 0.0f, 0.0f});
        },
        true, "");
}

std::string CollectHeroTroopShowView::GetRealmName(RealmEnum realm) { return HeroDetailPageView::GetRealmName(realm); }

// The wait has to outlast MinCloseTime: CloseMethod ignores a call that comes too early, and this
// routine does not try again.
engine::Routine CollectHeroTroopShowView::AutoAction(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    CloseMethod();
}

void CollectHeroTroopShowView::CloseMethod() {
    // The limit itself still counts as too early: with MinCloseTime 1 and an opening at 10, a call
    // at 11 is ignored and one at 11.1 closes.
    if (EngineTime(*this) - _openTime <= MinCloseTime) return;
    AbstractUiViewBase<CommonModelViewBase>::CloseMethod();
    ViewCloseAction.Invoke();
}

// Raises SkipAnimationEvent but not ViewCloseAction, so an opener that must go on after either
// ending listens to both. Closing comes first because a listener may show this same screen again
// at once, and a later close could hit the new reveal.
void CollectHeroTroopShowView::SkipAni() {
    AbstractUiViewBase<CommonModelViewBase>::CloseMethod();
    SkipAnimationEvent.Invoke();
}

void CollectHeroTroopShowView::BeforeBaseOnEnable() {
    skipToken_ = Utility::AddButtonClickListener(SkipAniButton, [this] { SkipAni(); });
}

void CollectHeroTroopShowView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(SkipAniButton, skipToken_);
    skipToken_ = 0;
}

void CollectHeroTroopShowView::AfterBaseOnEnable() { _openTime = EngineTime(*this); }

// Stopping the countdown keeps a disabled screen from running CloseMethod later and raising
// ViewCloseAction for a reveal that has already ended.
void CollectHeroTroopShowView::AfterBaseOnDisable() {
    if (StartupHooks::SoundManagerStopHeroCv) StartupHooks::SoundManagerStopHeroCv();
    StopAllRoutines();
}

// The events are static and outlive any one view, so this drops the subscribers of all openers at
// once.
void CollectHeroTroopShowView::ResetStaticFields() {
    ViewCloseAction.Clear();
    SkipAnimationEvent.Clear();
}

void CollectHeroTroopShowView::Register() {
    using engine::AddField;
    using V = CollectHeroTroopShowView;
    // A repeated call ends here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MinCloseTime", &V::MinCloseTime);
    AddField(type, "MonthHeroWaitTime", &V::MonthHeroWaitTime);
    AddField(type, "NormalWaitTime", &V::NormalWaitTime);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "NatureImage", &V::NatureImage);
    AddField(type, "ElementEnumEffectContent", &V::ElementEnumEffectContent);
    AddField(type, "LuckyLootEffectContent", &V::LuckyLootEffectContent);
    AddField(type, "StarGroup", &V::StarGroup);
    AddField(type, "SkipAniButton", &V::SkipAniButton);
    AddField(type, "TroopShowComponent", &V::TroopShowComponent);
    AddField(type, "CommonLoadSkeletonComponent", &V::CommonLoadSkeletonComponent);
    AddField(type, "QualityAndRealm", &V::QualityAndRealm);
    AddField(type, "RealmImg", &V::RealmImg);
    AddField(type, "StarQuality", &V::StarQuality);
    AddField(type, "RealmNameText", &V::RealmNameText);
    AddField(type, "MonthHeroShowTip", &V::MonthHeroShowTip);
}
