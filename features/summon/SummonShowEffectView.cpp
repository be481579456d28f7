/*
 * Plays the waiting show between sending a pull and opening its results. SetData runs the action
 * that sends the pull, and the reply comes back through static events that BeforeBaseOnEnable
 * subscribes to. A good reply picks the lightning's path and starts ShowAward, which paces the
 * lightning and hands over to ShowReceive; a failed one closes the screen. The counter _show ties
 * asynchronous loads to the current run, so raising it makes late arrivals drop out. Hiding the
 * screen stops the routines before it destroys the effects.
 */
#include "features/summon/SummonShowEffectView.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroListModelView.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/records/SummonRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* shown = button.Get()) shown->GetNode()->SetActive(show);
}

}  // namespace

void SummonShowEffectView::SetData(const std::any& param) {
    ShowButton(SkipShowProcess, false);
    // The pointer form of any_cast gives null on a type mismatch, so both accepted forms can be
    // tried in turn. A null shared pointer ends at the check below too. The result points into
    // param and is used during this call only.
    const ViewParam* view = std::any_cast<ViewParam>(&param);
    if (const auto* shared = std::any_cast<std::shared_ptr<ViewParam>>(&param)) view = shared->get();
    if (!view) return;
    _summonId = view->SummonId;
    if (view->OpenAction) view->OpenAction();
}

// Heroes are asked first, so a reply holding both a hero and a troop takes the hero's element, and
// one entry decides however many were pulled. With neither, the id stays empty and _isHero false.
// GetHeroOrTroopData has to run before ShowAward starts, because that routine loads from the path
// it sets.
void SummonShowEffectView::FinishLoadingSuccess(const std::shared_ptr<SummonDataReturn>& dataReturn) {
    StartupHooks::StopSplitPlaylist();
    // While the tutorial guides, the button stays hidden as SetData left it.
    if (!TutorialManager::IsGuiding) ShowButton(SkipShowProcess, true);
    SetCanBeClosedByEscapeBtn(true);
    _dataReturn = dataReturn;
    _baseId.clear();
    _isHero = false;
    if (dataReturn && dataReturn->HeroDic && !dataReturn->HeroDic->empty()) {
        _baseId = dataReturn->HeroDic->begin()->second;
        _isHero = true;
    } else if (dataReturn && dataReturn->TroopDic && !dataReturn->TroopDic->empty()) {
        _baseId = dataReturn->TroopDic->begin()->second;
    }
    GetHeroOrTroopData(_isHero, _baseId);
    StartRoutine(ShowAward());
}

void SummonShowEffectView::FinishLoadingFail() {
    SetCanBeClosedByEscapeBtn(true);
    CloseMethod();
}

void SummonShowEffectView::GetHeroOrTroopData(bool isHero, const std::string& id) {
    ChangeDoorContent();
    _isHero = isHero;
    _baseId = id;
    // A reply of items only decides no element; a design the tables lack is logged and shown as None too.
    ElementEnum element = ElementEnum::None;
    if (!id.empty()) {
        if (isHero) {
            if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, id))
                element = hero->Element;
            else
                engine::Log::Error("SummonShowEffectView: no hero design \"" + id + "\"");
        } else if (const GdsTroop* troop = OptionalRecord(GdsManager::IdTroopDictionary, id)) {
            element = troop->Element;
        } else {
            engine::Log::Error("SummonShowEffectView: no troop design \"" + id + "\"");
        }
    }
    // The element's enum text is appended to the common root, so a new element needs a template at
    // the matching address. The LoadFailedEvent handler compares failed addresses with this same
    // string.
    _summonProcessLightningPath = std::string(LightningPathRoot) + base::EnumToString(element);
}

void SummonShowEffectView::ChangeDoorContent(bool isOpen) { Utility::SetActive(DoorContent, isOpen); }

// Stopping the routines does not take back a load already under way, so the counter is raised as
// well. A load started while _show was 4 finds 5 on arrival and places nothing.
void SummonShowEffectView::StopShow() {
    StopAllRoutines();
    ++_show;
}

// ShowAward calls this as its last act, because StopAllRoutines covers the calling routine too;
// put no further step after the call there. isSkip travels on to the results screen: true from
// SkipShowProcess, false from SkipAniButton and from the show's own end.
void SummonShowEffectView::SkipWait(bool isSkip) {
    StopShow();
    Utility::SetActive(SummonProcessLightningContent, false);
    ShowReceive(_dataReturn, isSkip);
}

void SummonShowEffectView::SkipButtonClick() {
    if (TutorialManager::IsGuiding) return;
    StopShow();
    ShowReceive(_dataReturn, false);
}

// Both buttons are put out of reach before the results open, so neither can open them a second
// time.
void SummonShowEffectView::ShowReceive(const std::shared_ptr<SummonDataReturn>& dataReturn, bool isSkip) {
    Utility::SetInteractable(SkipAniButton, false);
    ShowButton(SkipShowProcess, false);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(ResultScreen, std::make_shared<SummonPara>(dataReturn, isSkip, _summonId), true, false);
}

// The slot is captured by reference, so it must be a member of this screen. The callback asks self
// before it touches the slot, since the slot dies with the screen. A filled slot is also the
// signal the routines wait for.
void SummonShowEffectView::PlaceEffect(const std::string& path, const engine::NodeRef& holder, engine::NodeRef& slot) {
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>([self = engine::Ref<SummonShowEffectView>(this),
                                                            show = _show, holder,
                                                            &slot](const std::string&, const engine::Template* loaded) {
            SummonShowEffectView* view = self.Get();
            engine::Node* parent = holder.Get();
            if (!view || view->_show != show || !loaded || !parent) return;
            engine::Engine* engine = view->GetNode()->GetEngine();
            slot = engine::NodeRef((engine ? engine : engine::Engine::Current())->Instantiate(*loaded, parent));
        }),
        this);
}

void SummonShowEffectView::DestroyEffect(engine::NodeRef& slot) {
    if (engine::Node* node = slot.Get()) {
        engine::Engine* engine = node->GetEngine();
        (engine ? engine : engine::Engine::Current())->Destroy(node);
    }
    slot = nullptr;
}

engine::Routine SummonShowEffectView::ShowLoopVfx() {
    co_await engine::WaitForSecondsRealtime(LoopVfxDelay);
    PlaceEffect(_summonProcessLoopVfxPath, SummonProcessLoopVfxContent, _summonProcessLoopVfx);
    co_await engine::WaitUntil([this] { return _summonProcessLoopVfx.Get() != nullptr; });
}

engine::Routine SummonShowEffectView::ShowAward() {
    // Both times are the whole-second server clock.
    const double waited = static_cast<double>(Foundation::Utility::GetServerTimeStamp() - _startTime);
    // The clock counts whole seconds: a reply after 2 s leaves 3.25 - 2 = 1.25 s to wait, and one
    // after 4 s gives -0.75, which max turns into 0.
    const double wait = std::max(0.0, _waitTime - waited);
    if (wait > 0.0) co_await engine::WaitForSecondsRealtime(wait);
    // Cleared before the load starts, so a failure left from earlier does not count and one
    // reported during the call is kept.
    _lightningFailed = false;
    PlaceEffect(_summonProcessLightningPath, SummonProcessLightningContent, _summonProcessLightning);
    co_await engine::WaitUntil([this] { return _summonProcessLightning.Get() != nullptr || _lightningFailed; });
    if (!_summonProcessLightning.Get()) {
        // Without its lightning the show would wait for ever (and the tutorial offers no skip): go on to the
        // results.
        engine::Log::Error("SummonShowEffectView: the lightning \"" + _summonProcessLightningPath +
                           "\" did not load; the results open without it");
        SkipWait(false);
        co_return;
    }
    StartupHooks::PlayBaseSound(LightningSound);
    Utility::SetInteractable(SkipAniButton, true);
    co_await engine::WaitForSecondsRealtime(LightningTime);
    Utility::SetInteractable(SkipButton, true);
    SkipWait(false);
}

void SummonShowEffectView::BeforeBaseOnEnable() {
    SetCanBeClosedByEscapeBtn(false);
    Utility::SetInteractable(SkipAniButton, false);
    skipAniToken_ = Utility::AddButtonClickListener(SkipAniButton, [this] { SkipWait(false); });
    doorToken_ = CollectHeroTroopShowView::ViewCloseAction.Add([this] { ChangeDoorContent(); });
    // ShowAward measures the earliest moment of the lightning from here.
    _startTime = Foundation::Utility::GetServerTimeStamp();
    // The reply of an earlier opening is forgotten, so the results cannot be opened with old data.
    _baseId.clear();
    _dataReturn = nullptr;
    // The single handlers of the pull's reply: an earlier screen's are dropped.
    ViewRespondListener::SummonReturnEvent.Clear();
    ViewRespondListener::SummonFailEvent.Clear();
    returnToken_ = ViewRespondListener::SummonReturnEvent.Add(
        [this](const std::shared_ptr<SummonDataReturn>& data) { FinishLoadingSuccess(data); });
    failToken_ = ViewRespondListener::SummonFailEvent.Add([this] { FinishLoadingFail(); });
    closeToken_ = SummonHeroReceive::CloseSummonEffectAction.Add([this] { CloseMethod(); });
    // A single slot: set while shown, cleared when hidden.
    ReceiveHeroListView::CloseSummonEffectAction = [self = engine::Ref<SummonShowEffectView>(this)] {
        // The static slot holds a checked reference, so a call after the screen is gone does
        // nothing.
        if (SummonShowEffectView* view = self.Get()) view->CloseMethod();
    };
    loadFailedToken_ = AssetBundleManager::LoadFailedEvent.Add([this](const std::string& address) {
        // The event carries the address of the load that failed, which may belong to another
        // screen, hence the comparison. Until a reply has chosen a path there is nothing to match.
        if (!_summonProcessLightningPath.empty() && address == _summonProcessLightningPath) _lightningFailed = true;
    });
    Utility::SetInteractable(SkipButton, false);
    skipToken_ = Utility::AddButtonClickListener(SkipButton, [this] { SkipButtonClick(); });
    StartRoutine(ShowLoopVfx());
    // SkipWait switches this holder off, so a screen shown again has to switch it back on.
    Utility::SetActive(SummonProcessLightningContent, true);
    skipAllToken_ = Utility::AddButtonClickListener(SkipShowProcess, [this] { SkipWait(true); });
    StartupHooks::PlaySplitSound(Music);
}

void SummonShowEffectView::BeforeBaseOnDisable() {
    if (PlayScrollInfo) PlayScrollInfo();
    SetCanBeClosedByEscapeBtn(true);
    // Comes before the effects are destroyed: a load still under way would otherwise fill a slot
    // that has just been emptied.
    StopShow();
    Utility::RemoveButtonClickListener(SkipAniButton, skipAniToken_);
    Unsubscribe();
    DestroyEffect(_summonProcessLightning);
    DestroyEffect(_summonProcessLoopVfx);
    Utility::RemoveButtonClickListener(SkipButton, skipToken_);
    Utility::RemoveButtonClickListener(SkipShowProcess, skipAllToken_);
    skipAniToken_ = skipToken_ = skipAllToken_ = 0;
    _summonProcessLightningPath.clear();
    StartupHooks::StopSplitPlaylist();
}

void SummonShowEffectView::Unsubscribe() {
    SummonHeroReceive::CloseSummonEffectAction.Remove(closeToken_);
    CollectHeroTroopShowView::ViewCloseAction.Remove(doorToken_);
    // The slot is shared by all screens of this kind. Tokens are zeroed below, so a second call,
    // such as the destructor's after a normal hide, leaves alone a handler that another screen has
    // set since.
    if (closeToken_ != 0) ReceiveHeroListView::CloseSummonEffectAction = nullptr;
    ViewRespondListener::SummonReturnEvent.Remove(returnToken_);
    ViewRespondListener::SummonFailEvent.Remove(failToken_);
    AssetBundleManager::LoadFailedEvent.Remove(loadFailedToken_);
    doorToken_ = returnToken_ = failToken_ = closeToken_ = loadFailedToken_ = 0;
}

void SummonShowEffectView::Register() {
    using engine::AddField;
    using V = SummonShowEffectView;
    // A second call finds the type registered and adds no fields twice.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "SkipButton", &V::SkipButton);
    AddField(type, "SkipAniButton", &V::SkipAniButton);
    AddField(type, "SkipShowProcess", &V::SkipShowProcess);
    AddField(type, "SummonProcessLoopVfxContent", &V::SummonProcessLoopVfxContent);
    AddField(type, "SummonProcessLightningContent", &V::SummonProcessLightningContent);
    AddField(type, "DoorContent", &V::DoorContent);
}
