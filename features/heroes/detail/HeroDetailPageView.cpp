/*
 * Runs the hero detail screen, for the player's own heroes, an observed hero or a bare design.
 * SetData picks the source from the parameter's show type, loads the figure and fills the model;
 * Refresh then redraws the page from that model. The list, index and arrow flags are shared by
 * SetData, the arrow buttons and the swipe in OnUpdate, and the list is also passed on to the
 * growth screens. Buttons run commands or open other screens, and a successful form switch comes
 * back through an event to SwitchSpHero. Listeners are added on enable and removed on disable, and
 * closing during the watch view first returns to the normal page.
 */
#include "features/heroes/detail/HeroDetailPageView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/heroes/commands/ChangeHeroLockCommand.h"
#include "features/heroes/commands/SwitchSpHeroCommand.h"
#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "features/hero_growth/commands/HeroDecomposeCommand.h"
#include "features/heroes/detail/HeroTalentInfoItemView.h"
#include "features/heroes/handbook/PictorialBookSkipItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Layout.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/UiYield.h"

namespace {

// Gives a reference to the shared pointer itself, which can be empty, so callers test it before
// use.
const std::shared_ptr<UserData>& CurrentUser() { return UserDataUpdateManager::UserDataInstance; }

// Opens a screen through the UI manager; onShown runs once it is shown.
void Show(const std::string& name, std::any param = {}, std::function<void()> onShown = nullptr) {
    // Without a manager the screen does not open and onShown is never called, so a page that waits
    // for it before closing stays open.
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("HeroDetailPageView: no UI manager to open " + name);
        return;
    }
    // Left empty when there is no callback; otherwise the wrapper drops the view argument, which
    // the callers here have no use for.
    UiManager::ShowAction shown;
    if (onShown) shown = [onShown = std::move(onShown)](IView*) { onShown(); };
    manager->ShowUi(name, param, true, false, nullptr, std::move(shown));
}

// Without a user the level is 0, so a gate that asks for a positive level stays shut.
int32_t PlayerLevel() {
    const std::shared_ptr<UserData>& user = CurrentUser();
    return user ? user->Level : 0;
}

// Converts to the base pointer before the value goes into std::any. An any_cast matches the exact
// stored type, so a receiver that asks for shared_ptr<UiViewParam>, as SetData does, would not
// find a derived pointer.
template <class Record>
std::any AsParam(std::shared_ptr<Record> record) {
    return std::shared_ptr<UiViewParam>(std::move(record));
}

// A canvas group is preferred because it fades the whole subtree; a node with only an image fades
// that image. With neither, nothing happens.
void SetAlpha(const engine::NodeRef& node, float alpha) {
    engine::Node* target = node.Get();
    if (!target) return;
    if (auto* group = target->GetComponent<engine::CanvasGroup>())
        group->alpha = alpha;
    else if (auto* image = target->GetComponent<engine::Image>())
        image->SetAlpha(alpha);
}

// Gives null for an index past the end as well as for an empty reference, so a layout may wire
// fewer nodes than the code addresses.
engine::Node* NodeAt(const std::vector<engine::NodeRef>& nodes, size_t index) {
    return index < nodes.size() ? nodes[index].Get() : nullptr;
}

void ShowAt(const std::vector<engine::NodeRef>& nodes, size_t index, bool show) {
    if (engine::Node* node = NodeAt(nodes, index)) node->SetActive(show);
}

// Switches the button's whole node, so label and artwork disappear with it; SetInteractable is
// used where the button should stay visible.
void SetShown(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

// The sprite arrives later, so the callback holds the image by reference object instead of a raw
// pointer that could be gone by then. Without an image nothing is loaded.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner) {
    if (!image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
        owner);
}

}  // namespace

// Puts back the two fields that tie the page to its surroundings: the action CloseMethod calls
// with false, and the flag that is true while the page is enabled.
void HeroDetailPageView::ResetStaticFields() {
    ControlSummonScrollAction = nullptr;
    CanNotScroll = false;
}

std::string HeroDetailPageView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum HeroDetailPageView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// Until a parameter has been accepted the page counts as NormalShowOneMode, so IsNormal is true at
// that point.
HeroDetailShowType HeroDetailPageView::ShowType() const {
    return _viewIps ? _viewIps->ShowType : HeroDetailShowType::NormalShowOneMode;
}

// Only these two modes offer actions on the hero. ObserveShowMoreMode is left out although it also
// reads the player's records, so its action buttons stay hidden.
bool HeroDetailPageView::IsNormal() const {
    return ShowType() == HeroDetailShowType::NormalShowOneMode || ShowType() == HeroDetailShowType::NormalShowMoreMode;
}

// In these modes RefreshNumbers writes the highest reachable values instead of the current ones.
bool HeroDetailPageView::IsMax() const {
    return ShowType() == HeroDetailShowType::DisplayMaxMode ||
           ShowType() == HeroDetailShowType::PictorialBookShowMoreMode;
}

// ---- Opening and browsing.

void HeroDetailPageView::ResetBrowsing() {
    // A reused page starts with no list of an earlier opening, so the arrows and the growth screens never see
    // a stale one.
    _heroList.clear();
    _index = 0;
    // Both arrows start off and PlaceInList is what turns them on, so a mode without a usable list
    // never shows them.
    _canLeftMove = false;
    _canRightMove = false;
}

// Sets the index and both arrow flags together. In a list of three, an id at position 2 gives left
// on and right off (2 < 2 is false); position 1 gives both.
void HeroDetailPageView::PlaceInList(const std::string& id) {
    const auto found = std::find(_heroList.begin(), _heroList.end(), id);
    // An id missing from its list shows the list from its first entry.
    _index = found == _heroList.end() ? 0 : static_cast<int32_t>(found - _heroList.begin());
    const int32_t count = static_cast<int32_t>(_heroList.size());
    _canRightMove = _index < count - 1;
    _canLeftMove = _index > 0;
}

// Prepares the page for one opening. The parameter must be a UiViewParam pointer that really holds
// a HeroDetailPageViewIps; with anything else the page logs an error and closes.
void HeroDetailPageView::SetData(const std::any& param) {
    // Swiping may have been switched off by the watch view or an equipment popup during an earlier
    // opening, so it is switched on again here.
    _canSlider = true;
    _paramIsList = false;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a wrong
    // type and a wrong record both end in the one check below.
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&param);
    auto record = base ? std::dynamic_pointer_cast<HeroDetailPageViewIps>(*base) : nullptr;
    if (!record) {
        engine::Log::Error("HeroDetailPageView: opened without a hero detail parameter; closing");
        CloseMethod();
        return;
    }
    _viewIps = std::move(record);
    // Must come before the switch: the modes without a list never touch the browsing fields and
    // would keep the old ones.
    ResetBrowsing();
    HeroDetailPageViewIps& ips = *_viewIps;
    switch (ips.ShowType) {
        case HeroDetailShowType::NormalShowOneMode:
            _canMove = false;
            UserIdSetData(ips.HeroId);
            PlayHeroCv();
            break;
        case HeroDetailShowType::NormalShowMoreMode:
        case HeroDetailShowType::ObserveShowMoreMode:
            _canMove = true;
            _paramIsList = true;
            // A list of fewer than two entries offers nothing to browse, so _heroList stays empty
            // and the arrows stay off.
            if (ips.HeroList && ips.HeroList->size() >= 2) {
                // The opener's list may still name a hero spent since it was built (decomposed from its own
                // page): browsing passes over what the player no longer holds.
                const std::shared_ptr<UserData>& user = CurrentUser();
                _heroList.clear();
                for (const std::string& id : *ips.HeroList)
                    if (user && user->GetHeroDataByGuid(id)) _heroList.push_back(id);
                // With two ids of which one has been spent, a single entry remains; the list is
                // then cleared and the page behaves as if opened for one hero.
                if (_heroList.size() < 2)
                    _heroList.clear();
                else
                    PlaceInList(ips.HeroId);
            }
            UserIdSetData(ips.HeroId);
            PlayHeroCv();
            break;
        // The hero comes with the parameter and is not looked up in the player's data, so its
        // record and worn pieces go to the model directly.
        case HeroDetailShowType::ObserveMode:
            _canMove = false;
            _heroData = ips.ObserveHeroData;
            // Without the record there is no design id for the figure and nothing for the model,
            // so the page cannot go on.
            if (!_heroData) {
                engine::Log::Error("HeroDetailPageView: the observe mode came without a hero; closing");
                CloseMethod();
                return;
            }
            _baseId = _heroData->BaseId;
            LoadFigure(_baseId);
            {
                // The parameter keys the pieces by part, while the model takes a plain list.
                std::vector<std::shared_ptr<EquipmentData>> pieces;
                if (ips.EquipmentInfos)
                    for (const auto& [part, piece] : *ips.EquipmentInfos) pieces.push_back(piece);
                ModelView().SetData(_heroData, pieces);
            }
            PlayHeroCv();
            break;
        // Here the list holds design ids, not hero ids. It is taken over unfiltered, because a
        // handbook entry need not be a hero the player holds.
        case HeroDetailShowType::PictorialBookShowMoreMode:
            _canMove = true;
            _paramIsList = true;
            if (ips.HeroList && ips.HeroList->size() > 1) {
                _heroList = *ips.HeroList;
                PlaceInList(ips.BaseId);
            }
            ShowDesign(ips.BaseId);
            PlayHeroCv();
            break;
        // Both modes show a bare design in the same way; they differ later, where IsMax chooses
        // the numbers to print.
        case HeroDetailShowType::DisplayMaxMode:
        case HeroDetailShowType::DisplayMinMode:
            _canMove = false;
            ShowDesign(ips.BaseId);
            PlayHeroCv();
            break;
        // A value outside the listed modes is a programming error and throws instead of showing a
        // half-filled page.
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'HeroDetailShowType')",
                "HeroDetailShowType");
    }
}

// A design has no hero of the player behind it, so the model gets an empty hero id next to the
// design id.
void HeroDetailPageView::ShowDesign(const std::string& baseId) {
    _baseId = baseId;
    LoadFigure(_baseId);
    ModelView().SetData(std::string(), _baseId);
}

// A figure that cannot be loaded is logged and passed over. The exception must not leave this
// method, or one broken asset would keep the rest of the page from being filled.
void HeroDetailPageView::LoadFigure(const std::string& baseId) {
    ::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get();
    if (!loader || baseId.empty()) return;
    try {
        loader->LoadHeroUiSkeleton(baseId, true);
    } catch (const std::exception& e) {
        engine::Log::Error("HeroDetailPageView: no figure for " + baseId + ": " + e.what());
    }
}

// Resolves the id to a record first, since the figure is loaded by design id. An unknown id is
// logged and returns before any change, so the page keeps what it showed.
void HeroDetailPageView::UserIdSetData(const std::string& id) {
    const std::shared_ptr<UserData>& user = CurrentUser();
    HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
    if (!hero) {
        engine::Log::Error("HeroDetailPageView: the player has no hero " + id);
        return;
    }
    _baseId = hero->BaseId;
    LoadFigure(_baseId);
    ModelView().SetData(id, _baseId);
}

// Plays the voice for _baseId, so SetData calls it only after the hero or design has been set. The
// hook may be unset, and then the page stays silent.
void HeroDetailPageView::PlayHeroCv() {
    if (!_baseId.empty() && StartupHooks::SoundManagerPlayHeroCv) StartupHooks::SoundManagerPlayHeroCv(_baseId);
}

// Shows the entry at _index for both arrows. The handbook flag of the parameter decides how an
// entry is read, as a design id or as a hero id. The range check also covers an empty list.
void HeroDetailPageView::ShowEntry() {
    if (_index < 0 || _index >= static_cast<int32_t>(_heroList.size())) return;
    const std::string& entry = _heroList[static_cast<size_t>(_index)];
    if (_viewIps && _viewIps->IsPictorialBook)
        ShowDesign(entry);
    else
        UserIdSetData(entry);
}

void HeroDetailPageView::RightButtonClick() {
    // Pulls the start of the swipe up to its end, so the distance already used is not counted
    // again.
    _startPosX = _endPosX;
    const int32_t count = static_cast<int32_t>(_heroList.size());
    // The count is signed on purpose: for an empty list count - 1 is -1 and the method returns,
    // whereas an unsigned size would wrap to a huge number.
    if (_index >= count - 1) return;
    ++_index;
    // With three entries, moving from 1 to 2 turns the right arrow off (2 < 2 is false). The left
    // one is on after any step to the right.
    _canRightMove = _index < count - 1;
    _canLeftMove = true;
    ShowEntry();
}

// Mirror of RightButtonClick: going from 1 to 0 turns the left arrow off, and at index 0 nothing
// moves.
void HeroDetailPageView::LeftButtonClick() {
    _startPosX = _endPosX;
    if (_index < 1) return;
    --_index;
    _canRightMove = true;
    _canLeftMove = _index > 0;
    ShowEntry();
}

// The bounds are stored as shares of the screen and multiplied out here, so the swipe area follows
// the resolution. The edges themselves count as inside.
bool HeroDetailPageView::CheckTouchRange(engine::Vector2 position) const {
    engine::Engine* engine = GetEngine();
    if (!engine) return false;
    const float width = static_cast<float>(engine->GetApplication().ScreenWidth());
    const float height = static_cast<float>(engine->GetApplication().ScreenHeight());
    return position.x >= _rangeX.first * width && position.x <= _rangeX.second * width &&
           position.y >= _rangeY.first * height && position.y <= _rangeY.second * height;
}

// Turns a press and release into one browsing step. The press must begin inside the touch area,
// the release must end inside it, and the distance is judged only at the release.
void HeroDetailPageView::OnUpdate() {
    engine::Engine* engine = GetEngine();
    // Swiping is off during a tutorial guide, in modes without a list, and while the watch view or
    // an equipment popup has cleared _canSlider.
    if (!engine || TutorialGuideHook::Guiding() || !_canMove || !_canSlider) return;
    const engine::Input& input = engine->GetInput();
    if (input.PointerDown()) {
        _clickAreaClick = CheckTouchRange(input.PointerPosition());
        // Both ends start at the press, so a plain tap measures a distance of 0.
        if (_clickAreaClick) _startPosX = _endPosX = input.PointerPosition().x;
    }
    if (!_clickAreaClick || !input.PointerUp()) return;
    // Cleared before the range check, so a release outside the area ends the gesture too and a
    // later release cannot complete it.
    _clickAreaClick = false;
    if (!CheckTouchRange(input.PointerPosition())) return;
    _endPosX = input.PointerPosition().x;
    const float width = static_cast<float>(engine->GetApplication().ScreenWidth());
    const float moved = _endPosX - _startPosX;
    // The threshold is a share of the screen width; a movement of exactly that size still counts
    // as no swipe.
    if (std::fabs(moved) <= SwipeShare * width) return;
    // Dragging to the right brings back the previous hero, dragging to the left the next one.
    if (moved > 0)
        LeftButtonClick();
    else
        RightButtonClick();
}

// The value takes effect one frame later, so a pointer release that triggers the change is still
// judged under the old value in its own frame.
void HeroDetailPageView::ChangeSliderStatus(bool value) { StartRoutine(WaitChange(value)); }

engine::Routine HeroDetailPageView::WaitChange(bool value) {
    co_await engine::NextFrame();
    _canSlider = value;
}

// Receives the pair of a successful form switch, the hidden id first and the shown id second, and
// moves the page to the shown form.
void HeroDetailPageView::SwitchSpHero(const std::pair<std::string, std::string>& ids) {
    HeroDetailPageModelView& model = ModelView();
    // The event reaches the page whatever hero it displays, so a switch of some other hero is
    // ignored.
    if (model.Id != ids.first) return;
    const std::shared_ptr<UserData>& user = CurrentUser();
    HeroData* shown = user ? user->GetHeroDataByGuid(ids.second) : nullptr;
    if (!shown) {
        engine::Log::Error("HeroDetailPageView: the switched-to hero " + ids.second + " is not the player's");
        return;
    }
    _baseId = shown->BaseId;
    LoadFigure(_baseId);
    model.SetData(ids.second, shown->BaseId);
}

// ---- Redraw.

void HeroDetailPageView::PreparePreLoadResources() {
    const HeroDetailPageModelView& model = ModelView();
    // Each link can be missing: a model without a hero object, a hero without a skill record, or a
    // skill without an icon name.
    if (model.HeroMVO && model.HeroMVO->GdsSkill && !model.HeroMVO->GdsSkill->Icon.empty())
        AddPreloadSprite(model.HeroMVO->GdsSkill->Icon);
}

// Sets the mask's Preparing trigger; TransFromDefaultDataToRealData sets the matching Show trigger
// once there is real data to see.
void HeroDetailPageView::ShowDefaultData() {
    if (engine::Animator* animator = MaskAnimator.Get()) animator->SetTrigger(ViewHelper::Preparing);
}

void HeroDetailPageView::TransFromDefaultDataToRealData() {
    if (engine::Animator* animator = MaskAnimator.Get()) animator->SetTrigger(ViewHelper::Show);
}

// ModelView() is not a const method, hence the cast. The result is not owned by the caller, and it
// is null for a model without a player record, so the button handlers test it first.
HeroData* HeroDetailPageView::ShownHeroRecord() const {
    const auto& mvo = const_cast<HeroDetailPageView*>(this)->ModelView().HeroMVO;
    return mvo ? mvo->HeroData.get() : nullptr;
}

// Redraws the whole page from the model. The first check also protects the helpers called below,
// which use mvo.GdsHero without testing it.
void HeroDetailPageView::Refresh() {
    HeroDetailPageModelView& model = ModelView();
    if (!model.HeroMVO || !model.HeroMVO->GdsHero) return;
    const HeroMVOBase& mvo = *model.HeroMVO;

    // The glow belongs to the element of the hero shown before. It goes away now, and
    // RefreshElementArt asks for the new one, which arrives later.
    if (engine::Node* effect = _bgEffect.Get()) GetEngine()->Destroy(effect);
    _bgEffect = {};

    // Tabs.
    if (PageSignButtons.size() > 1)
        if (engine::Button* talentTab = PageSignButtons[1].Get()) talentTab->interactable = model.HasTalent;
    SetShown(TalentTabLockButton, !model.HasTalent);
    PlinthUtils::Utility::SetActive(TabRootNode, model.ShowTab);
    // The previous hero may have been viewed on its talent tab. Going back to tab 0 here makes the
    // panel selection further down pick the first panel.
    if (!model.HasTalent) SelectPage(0);

    // Switched on for every mode; RefreshPictorialBook switches it off again for the handbook and
    // therefore has to run later.
    PlinthUtils::Utility::SetActive(ButtonLayout, true);
    // Together with the scale below, this undoes what BreakThroughPageOpen animates, so a page
    // shown again does not keep the faded and enlarged look.
    if (engine::CanvasGroup* page = PageCanvasGroup.Get()) page->alpha = 0;
    if (engine::Node* content = Content.Get()) content->Rect().localScale = {HeroScale, HeroScale, HeroScale};

    if (HeroNatureImage.Get())
        GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
            mvo.HeroNature,
            [image = HeroNatureImage](const engine::AssetRef& sprite, engine::Object*) {
                PlinthUtils::Utility::SetImageSprite(image, sprite);
            },
            this);
    PlinthUtils::Utility::SetTextContent(HeroName, mvo.HeroDisplayName);
    PlinthUtils::Utility::SetTextContent(NickName, mvo.HeroNickName);
    // Runs after the two names are set, because the layout has to be measured with the new texts.
    RefreshLayout();
    PlinthUtils::Utility::SetTextContent(HeroTale, mvo.HeroTale);
    PlinthUtils::Utility::SetTextContent(SkillNameText, mvo.SkillName);
    // The text key is a path followed by the number of the enum value, so a value of 2 reads the
    // key that ends in 2.
    if (NameValueLabel* mana = ManaSpeedText.Get())
        mana->SetValue(I18N::GetString(ManaSpeedPath + std::to_string(static_cast<int32_t>(mvo.ManaSpeed))));

    RefreshNumbers(mvo);

    // Passive skill.
    const ::GdsHero& design = *mvo.GdsHero;
    // Only the first passive skill is shown. If the hero has none, or its record does not exist,
    // the icon's parent is hidden so that no empty frame remains.
    if (engine::Image* passive = PassiveIcon.Get()) {
        engine::Node* parent = passive->GetNode()->Parent();
        const GdsBattleBuff* buff = design.PassiveSkill.empty()
                                        ? nullptr
                                        : OptionalRecord(GdsManager::IdBattleBuffDictionary, design.PassiveSkill[0]);
        if (parent) parent->SetActive(buff != nullptr);
        if (buff) LoadSprite(PassiveIcon, buff->Icon, this);
    }

    // Badges.
    const bool allMax = model.IsGetMaxLevelAttainable && model.IsGetMaxAscend && model.IsGetMaxSkillLevel;
    // Entry 1 of each list is the badge for a reached maximum; entry 0 is the node that
    // RefreshButtons dims. The level badge needs level, ascension and skill all at their limits.
    ShowAt(LevelMax, 1, allMax);
    ShowAt(AscendMax, 1, model.IsGetMaxAscend);
    ShowAt(GrowStarMax, 1, model.IsGetMaxGrowStar);

    RefreshButtons(mvo);
    RefreshStars(mvo);
    // An arrow needs a neighbour on its side and a mode that allows browsing.
    SetShown(LeftButton, _canLeftMove && _canMove);
    SetShown(RightButton, _canRightMove && _canMove);
    RefreshElementArt(mvo);

    PlinthUtils::Utility::SetActive(NoticeKeyTextBottomNode, IsMax());
    // Tab types count from 1 and panels from 0, the reverse of the step in SelectPage.
    const int32_t tab = static_cast<int32_t>(model.CurrentTabType()) - 1;
    PlinthUtils::Utility::PanelGroupShow(PageSignPanels, tab);
    PlinthUtils::Utility::PanelGroupShow(SkillTaleNode, tab);
    PlinthUtils::Utility::SetActive(BreakThroughAbleEffect, mvo.CanBreakThrough);
    // The effect above is shown in any mode, but the button that leads to the page only for the
    // player's own heroes.
    SetShown(BreakThroughPageButton, IsNormal() && mvo.CanBreakThrough);

    PlinthUtils::Utility::SetActive(RealmNode, design.RealmEnum != RealmEnum::RealmNone);
    // The sprite is requested only when the hero has a realm; for RealmNone the node has just been
    // hidden.
    if (design.RealmEnum != RealmEnum::RealmNone && RealmImg.Get())
        HeroResourceConfig::GetHeroRealmSpriteAsync(
            mvo.HeroRealm,
            [image = RealmImg](const engine::AssetRef& sprite) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
            this);
    PlinthUtils::Utility::SetTextContent(RealmNameText, GetRealmName(design.RealmEnum));

    // Layouts without an equipment panel skip the slots altogether.
    if (EquipmentPanel.Get()) RefreshEquipment();
    RefreshPictorialBook(mvo);
    RefreshTalent();
}

// Fills every figure that has a current and a maximum form; one flag picks the column, so the
// texts cannot mix the two.
void HeroDetailPageView::RefreshNumbers(const HeroMVOBase& mvo) {
    const HeroDetailPageModelView& model = ModelView();
    const bool max = IsMax();
    // Kept in a field and used for the level text, the level ratio and the skill area alike. At
    // skill level 3 of 10 the ratio reads "3/10", in the maximum modes "10/10".
    _showSkillLevel = max ? mvo.MaxSkillLevel : mvo.SkillLevel;
    PlinthUtils::Utility::SetTextContent(SkillLevelShowText, _showSkillLevel);
    if (NameValueLabel* skillLevel = SkillLvlText.Get())
        skillLevel->SetValue(std::to_string(_showSkillLevel) + "/" + std::to_string(mvo.MaxSkillLevel));
    PlinthUtils::Utility::SetTextContent(TeamCostText, mvo.TeamCost);
    PlinthUtils::Utility::SetTextContent(LevelNumberText, max ? mvo.MaxLevelAttainable : mvo.CurrentLevel);
    PlinthUtils::Utility::SetTextContent(PowerNumberText, max ? mvo.MaxPower : mvo.Power);
    PlinthUtils::Utility::SetTextContent(SwordText, max ? mvo.MaxAttack : mvo.Attack());
    PlinthUtils::Utility::SetTextContent(ShieldText, max ? mvo.MaxDefence : mvo.Defence());
    PlinthUtils::Utility::SetTextContent(HeartText, max ? mvo.MaxHealth : mvo.Health());
    PlinthUtils::Utility::SetTextContent(SkillDetailText, max ? mvo.MaxSkillDetail : mvo.SkillDetail);
    const int32_t ascend = max ? mvo.MaxAscend : mvo.Ascend;
    // Both rows get the same count; RefreshButtons then decides which of the two containers is
    // visible.
    PlinthUtils::Utility::ShowNodeCount(&RealAscend, ascend);
    PlinthUtils::Utility::ShowNodeCount(&RealSpAscend, ascend);
    // The label changes to the maximum wording in the maximum modes, and also for a hero that has
    // reached its top level.
    PlinthUtils::Utility::SetTextContent(
        LevelNameText, I18N::GetString(max || model.IsGetMaxLevel ? "ui_level_max" : "ui_level"));
    if (SmallSkillRect* rect = SkillRect.Get(); rect && mvo.GdsSkill)
        rect->SetData(*mvo.GdsSkill, mvo.HeroNature, _showSkillLevel);
    PlinthUtils::Utility::ShowNodeCount(&MaxAscend, mvo.MaxAscend);
}

// Collects the grow-star values that the design's training condition accepts, as input for
// CanSpTrain. A design without training, without a record or without a condition gives an empty
// list.
std::vector<std::string> HeroDetailPageView::SpTrainGrowStarList(const ::GdsHero& design) const {
    std::vector<std::string> list;
    if (design.SpTrainHeroId.empty()) return list;
    const GdsSpTrainHero* train = OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design.SpTrainHeroId);
    if (!train || !train->TrainCondition) return list;
    for (const auto& item : train->TrainCondition->Items) {
        if (!item) continue;
        const std::string_view id = item->Id;
        const size_t dash = id.rfind('-');
        // Only the part after the last dash counts: in "hero-grow_star" the dash is at 4, and the
        // rest from 5 on is "grow_star". An id without a dash is compared whole, and "grow_star-5"
        // leaves "5" and is skipped.
        if (id.substr(dash == std::string_view::npos ? 0 : dash + 1) != "grow_star") continue;
        // Only conditions that list their accepted values contribute; values of several matching
        // items are joined in order, and duplicates are kept.
        if (const auto* include = dynamic_cast<const CostItemInclude*>(item.get()); include && include->IncludeValue)
            list.insert(list.end(), include->IncludeValue->begin(), include->IncludeValue->end());
    }
    return list;
}

// Decides what may be pressed in this mode. Hidden means the action does not apply; visible but
// dimmed and not interactable means it applies and is still locked.
void HeroDetailPageView::RefreshButtons(const HeroMVOBase& mvo) {
    const HeroDetailPageModelView& model = ModelView();
    const ::GdsHero& design = *mvo.GdsHero;
    const bool normal = IsNormal();
    HeroData* record = mvo.HeroData.get();
    // A filled Switch means the hero already has a second form. That turns the form buttons on and
    // rules out training and decomposing.
    const bool hasSwitch = record && !record->Switch.empty();
    const bool ordinary = design.HeroType == "0";
    const int32_t unlockLevel = HeroDetailPageModelView::GrowStarUnlockLevel();
    const bool belowUnlock = PlayerLevel() < unlockLevel;

    if (LabelButton* ok = OkButton.Get()) ok->GetNode()->SetActive(!normal);
    SetShown(WatchBtn, normal);
    SetShown(LockButton, normal);
    SetShown(SmallExitBtn, normal);
    PlinthUtils::Utility::SetInteractable(MaskCloseBtn, normal);
    // Also shown for an observed hero, since EquipmentDetailButtonClick can take the pieces from
    // the parameter.
    SetShown(EquipmentDetailButton, normal || ShowType() == HeroDetailShowType::ObserveMode);
    if (FloatTarget* xp = IsXpHeroTarget.Get()) xp->GetNode()->SetActive(model.IsExpHero);
    // Both form buttons get the same answer here, and the branch on IsSpHero below hides the one
    // that would lead to the form already shown.
    const bool offerSwitch = normal && hasSwitch && ordinary;
    SetShown(GotoSpButton, offerSwitch);
    SetShown(GotoSsrButton, offerSwitch);
    // A design without a record shows the unlocked picture.
    LoadSprite(LockImg, record && record->IsLock ? LockSprite : UnlockSprite, this);

    // SP forms.
    if (design.IsSpHero) {
        PlinthUtils::Utility::SetActive(RealAscendContent, false);
        PlinthUtils::Utility::SetActive(RealSpAscendContent, true);
        SetShown(GotoSpButton, false);
        // The last entry of StarQuality is kept for SP forms; with seven entries that is index 6.
        PlinthUtils::Utility::ShowOneNode(&StarQuality, static_cast<int32_t>(StarQuality.size()) - 1);
        PlinthUtils::Utility::SetActive(StarListShowsContent, false);
        PlinthUtils::Utility::SetActive(StarSpListShowsContent, true);
    } else {
        PlinthUtils::Utility::SetActive(RealAscendContent, true);
        PlinthUtils::Utility::SetActive(RealSpAscendContent, false);
        SetShown(GotoSsrButton, false);
        // A normal form that has an SP partner uses the second to last entry, index 5 of seven.
        // Another ordinary hero goes by its stars, so 4 stars give index 3, and any other type
        // gets -1, which matches no node.
        const int32_t quality = hasSwitch ? static_cast<int32_t>(StarQuality.size()) - 2 : ordinary ? mvo.Star - 1 : -1;
        PlinthUtils::Utility::ShowOneNode(&StarQuality, quality);
        PlinthUtils::Utility::SetActive(StarListShowsContent, true);
        PlinthUtils::Utility::SetActive(StarSpListShowsContent, false);
    }

    // SP training offer.
    bool canTrain = false;
    // Training is offered for an own, ordinary hero without a second form, and CanSpTrain then has
    // the last word with level, grow stars and server time.
    if (normal && ordinary && !hasSwitch && record)
        canTrain =
            record->CanSpTrain(PlayerLevel(), SpTrainGrowStarList(design), Foundation::Utility::GetServerTimeStamp());
    SetShown(SpTrainButton, canTrain);

    // Grow-star gating.
    SetShown(BreakThroughButton, normal && model.IsCanLevelUp);
    PlinthUtils::Utility::SetInteractable(BreakThroughButton, !belowUnlock);
    // NodeAt is asked first because GrowStarMax[0] on an empty list would be undefined behaviour.
    SetAlpha(NodeAt(GrowStarMax, 0) ? GrowStarMax[0] : engine::NodeRef(), belowUnlock ? DimmedAlpha : 1.0f);
    // The level-up page stays reachable until level, ascension and skill are all at their limits,
    // the same condition as for the badge in Refresh.
    SetShown(LevelUpButton, normal && !(model.IsGetMaxLevelAttainable && model.IsGetMaxAscend &&
                                        model.IsGetMaxSkillLevel));
    PlinthUtils::Utility::SetInteractable(LevelUpButton, true);
    SetAlpha(NodeAt(LevelMax, 0) ? LevelMax[0] : engine::NodeRef(), 1.0f);
    SetShown(AscendButton, normal && !model.IsGetMaxAscend);
    const bool canAscend = mvo.Ascend != mvo.MaxAscend;
    PlinthUtils::Utility::SetInteractable(AscendButton, canAscend);
    SetAlpha(NodeAt(AscendMax, 0) ? AscendMax[0] : engine::NodeRef(), canAscend ? 1.0f : DimmedAlpha);
    SetShown(TalentButton, normal && model.HasTalent);
    // Decomposing is for own, ordinary heroes of 3 stars or more without a second form. Team
    // membership and lock are checked only on the click.
    SetShown(BreakDownButton, normal && mvo.Star > 2 && ordinary && !hasSwitch);
    PlinthUtils::Utility::SetInteractable(BreakDownButton, !belowUnlock);
    SetAlpha(BreakDownNode, belowUnlock ? DimmedAlpha : 1.0f);
    for (const engine::NodeRef& tip : GrowStarTip) PlinthUtils::Utility::SetActive(tip, belowUnlock && normal);
    const std::string unlockText = I18N::GetString("unlock_at_level", {unlockLevel});
    for (const engine::Ref<engine::Text>& text : GrowStarTipText) PlinthUtils::Utility::SetTextContent(text, unlockText);
}

// Draws the stars in one of two ways. Low-star and special heroes show one filled star per star;
// the others show grow stars, where ten steps make one star.
void HeroDetailPageView::RefreshStars(const HeroMVOBase& mvo) {
    const HeroDetailPageModelView& model = ModelView();
    const bool byStar = mvo.Star < 3 || mvo.GdsHero->HeroType != "0";
    const int32_t ceiling = byStar ? 0 : HeroCard::GrowStarCeiling(mvo.Star, "HeroDetailPageView");
    for (size_t i = 0; i < StarListShows.size(); ++i) {
        const int32_t at = static_cast<int32_t>(i);
        // With a ceiling of 50 and 34 grow stars, 50 / 10 = 5 frames appear and 34 / 10 = 3 of
        // them are filled; the remaining 4 go to the "(+4)" text below.
        const bool frame = byStar ? at < mvo.Star : at < ceiling / 10;
        const bool filled = byStar ? at < mvo.Star : at < model.GrowStar / 10;
        // Both lists are filled alike and RefreshButtons shows one of them. A shorter SP list is
        // simply left at its end.
        for (const std::vector<StarListShow>* list : {&StarListShows, &StarSpListShows}) {
            if (i >= list->size()) continue;
            PlinthUtils::Utility::SetActive((*list)[i].Star, frame);
            PlinthUtils::Utility::SetActive((*list)[i].StarImage, filled);
        }
    }
    const int32_t step = model.GrowStar % 10;
    if (engine::Text* times = StarGrowTimes.Get()) {
        // At a full star the remainder is 0 and the text is hidden instead of showing "(+0)".
        times->GetNode()->SetActive(step > 0);
        times->text = "(+" + std::to_string(step) + ") ";
    }
}

// The name of the element's enum value is the last part of each address, so renaming an enum value
// would break the lookup of its artwork.
void HeroDetailPageView::RefreshElementArt(const HeroMVOBase& mvo) {
    const std::string element(base::EnumName(mvo.GdsHero->Element));
    LoadSprite(SkillBorderImage, SkillBorderImagePath + element, this);
    LoadSprite(HeroNameBg, HeroNameBgBgImagePath + element, this);
    if (EffectBg.Get())
        AssetBundleManager::LoadAsync<engine::Template>(
            BgEffectPath + element,
            AssetBundleManager::LoadComplete<engine::Template>(
                [this, ref = engine::Ref<HeroDetailPageView>(this)](const std::string&, const engine::Template* glow) {
                    // The glow may arrive after the page is gone. ref has to be tested first,
                    // because the other conditions go through the page itself.
                    if (!ref.Get() || !glow || !EffectBg.Get() || !GetEngine()) return;
                    // One glow at a time: a later arrival replaces an earlier one.
                    if (engine::Node* old = _bgEffect.Get()) GetEngine()->Destroy(old);
                    _bgEffect = engine::NodeRef(GetEngine()->Instantiate(*glow, EffectBg.Get()));
                }),
            this);
    PlinthUtils::Utility::SetTextContent(HeroDisplayName, mvo.HeroDisplayName + "-" + mvo.HeroNickName);
}

// Handles the handbook part: hides the action buttons, shows the reward of this design and marks
// it when it has been collected.
void HeroDetailPageView::RefreshPictorialBook(const HeroMVOBase& mvo) {
    const bool handbook = _viewIps && _viewIps->IsPictorialBook;
    if (!handbook) {
        PlinthUtils::Utility::SetActive(PictorialBookContent, false);
        return;
    }
    PlinthUtils::Utility::SetActive(ButtonLayout, false);
    PlinthUtils::Utility::SetActive(PictorialBookContent, true);
    const std::shared_ptr<UserData>& user = CurrentUser();
    // The handbook record depends on the player, so without a user there is no book and the reward
    // display is left as it was.
    const GdsHandBook* book = user ? OptionalRecord(GdsManager::IdHandBookDictionary, user->GetHandBookId()) : nullptr;
    const std::shared_ptr<HeroHandBook>* entry = book ? book->HeroHandBooks.get(mvo.HeroId) : nullptr;
    // The lookup yields a pointer to a shared pointer, so a missing entry and an empty one are
    // tested separately.
    if (UiYield* yield = PictorialBookYield.Get(); yield && entry && *entry) yield->Init((*entry)->ActivateReward);
    const int32_t* activated = user && user->ActivateHero ? user->ActivateHero->get(mvo.HeroId) : nullptr;
    // 2 is the mark an entry carries after the activate_hero reply; a missing entry or another
    // value hides the sign.
    PlinthUtils::Utility::SetActive(HaveCollectPictorialBookReward, activated && *activated == 2);
}

void HeroDetailPageView::RefreshTalent() {
    const HeroDetailPageModelView& model = ModelView();
    // A hero without talents returns early and leaves the old texts in place; Refresh has already
    // locked the tab and gone back to the first page.
    if (!model.HasTalent) return;
    LoadSprite(TalentIconImage, model.TalentIconAddress, this);
    PlinthUtils::Utility::SetTextContent(TalentNameText, model.TalentName);
    PlinthUtils::Utility::SetTextContent(TalentLevelText, model.TalentLevel);
    PlinthUtils::Utility::SetTextContent(TalentDescriptionText, model.TalentDescription);
    // The item views need a player record, so for a bare design they are not updated.
    if (HeroData* record = ShownHeroRecord())
        for (const auto& item : HeroTalentInfoItemViews)
            if (HeroTalentInfoItemView* view = item.Get()) view->SetData(*record);
}

// Rebuilds at once instead of waiting for the next layout pass, so the new name lengths take
// effect in this frame.
void HeroDetailPageView::RefreshLayout() {
    for (const engine::NodeRef& ref : Layout)
        if (engine::Node* node = ref.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
}

std::string HeroDetailPageView::GetRealmName(RealmEnum realm) {
    switch (realm) {
        case RealmEnum::Wei: return I18N::GetString("ui_realm_wei");
        case RealmEnum::Shu: return I18N::GetString("ui_realm_shu");
        case RealmEnum::Wu: return I18N::GetString("ui_realm_wu");
        case RealmEnum::Qun: return I18N::GetString("ui_realm_qun");
        case RealmEnum::Han: return I18N::GetString("ui_realm_han");
        case RealmEnum::Xian: return I18N::GetString("ui_realm_xian");
        default: return I18N::GetString("");
    }
}

// ---- Equipment.

void HeroDetailPageView::RefreshEquipment() {
    using T = HeroDetailShowType;
    // Read once, so the visibility, the source of the pieces and the lock below all go by the same
    // mode.
    const T type = ShowType();
    switch (type) {
        case T::NormalShowOneMode:
        case T::NormalShowMoreMode:
        case T::ObserveMode:
        case T::ObserveShowMoreMode:
            PlinthUtils::Utility::SetActive(EquipmentPanel, true);
            break;
        case T::DisplayMaxMode:
        case T::DisplayMinMode:
        case T::PictorialBookShowMoreMode:
            PlinthUtils::Utility::SetActive(EquipmentPanel, false);
            // These modes show a design that nobody wears anything on, so the slots are not filled
            // either.
            return;
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'HeroDetailShowType')",
                "HeroDetailShowType");
    }
    // An observed hero shows what the parameter says it wears, with the parameter's lock; the player's own
    // heroes (also when browsed from another list) show the player's pieces under the equipment system's lock.
    const bool observed = type == T::ObserveMode;
    // Tells the slot whether the hero is shown as the player's own; ObserveShowMoreMode gets false
    // although its pieces come from the player's data.
    const bool myself = type == T::NormalShowOneMode || type == T::NormalShowMoreMode;
    const std::string heroId = observed ? (_heroData ? _heroData->Id : std::string()) : ModelView().Id;
    const bool locked = observed ? (_viewIps && _viewIps->IsLock) : CommonTeamItem::EquipmentLocked();
    const std::pair<const engine::Ref<EquipmentSlotPosition>*, EquipmentPartType> slots[] = {
        {&EquipmentSlotPositionWeapon, EquipmentPartType::Weapon},
        {&EquipmentSlotPositionHelmet, EquipmentPartType::Helmet},
        {&EquipmentSlotPositionArmor, EquipmentPartType::Armor},
        {&EquipmentSlotPositionShoes, EquipmentPartType::Shoes}};
    // Each slot is filled even when nothing is worn there: the piece is then null, and the slot
    // still learns its part, hero and lock.
    for (const auto& [slot, part] : slots)
        if (EquipmentSlotPosition* position = slot->Get())
            position->SetData(part, observed ? GetOtherPlayerDataEquipmentData(part) : GetUserDataEquipmentData(part),
                              heroId, myself, locked);
}

// Goes from hero and part to the id of the piece, and from there to its record. Null stands for an
// empty slot, a missing user or a model without a hero id.
std::shared_ptr<EquipmentData> HeroDetailPageView::GetUserDataEquipmentData(EquipmentPartType part) const {
    const std::shared_ptr<UserData>& user = CurrentUser();
    const std::string& id = const_cast<HeroDetailPageView*>(this)->ModelView().Id;
    if (!user || id.empty()) return nullptr;
    const std::optional<std::string> piece = user->GetHeroEquipmentInfo(id, part);
    return piece && !piece->empty() ? user->GetEquipment(*piece) : nullptr;
}

std::shared_ptr<EquipmentData> HeroDetailPageView::GetOtherPlayerDataEquipmentData(EquipmentPartType part) const {
    if (!_viewIps || !_viewIps->EquipmentInfos || !_heroData) return nullptr;
    // A piece must match the part and also name the observed hero as its wearer; an entry of
    // another hero is passed over.
    for (const auto& [worn, piece] : *_viewIps->EquipmentInfos)
        if (worn == part && piece && piece->HeroId == _heroData->Id) return piece;
    return nullptr;
}

// ---- Actions.

void HeroDetailPageView::Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    // Keeps the listener's token next to the button, because BeforeBaseOnDisable needs both to
    // remove it. A button that is not wired is skipped.
    if (engine::Button* b = button.Get()) _bindings.emplace_back(button, b->onClick.AddListener(std::move(action)));
}

// Takes a panel index from 0, while tab types count from 1, so index 1 selects the type with value
// 2.
void HeroDetailPageView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    ModelView().SetCurrentTabType(static_cast<TabType>(index + 1));
}

void HeroDetailPageView::LevelUpButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::string& id = ModelView().Id;
    // A page opened with a list passes it on, so the next screen can browse the same heroes;
    // otherwise only the id goes along.
    if (_paramIsList)
        Show("LevelUpPage", AsParam(std::make_shared<LevelUpPageParamList>(_heroList, id)));
    else
        ViewHelper::ShowLevelUpPage(false, {id, true});
    // Closed last, because id refers to a string inside this page's model.
    CloseMethod();
}

// Opens the next screen first and closes this page only once that one is shown, so nothing behind
// the two becomes visible in between.
void HeroDetailPageView::AscendButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::string& id = ModelView().Id;
    std::any param = _paramIsList ? AsParam(std::make_shared<AscensionPageViewParamList>(_heroList, id)) : std::any(id);
    // The callback may run after this page has been destroyed, so it holds a reference object and
    // tests it.
    Show("AscensionPage", std::move(param), [ref = engine::Ref<HeroDetailPageView>(this)] {
        if (HeroDetailPageView* page = ref.Get()) page->CloseMethod();
    });
}

void HeroDetailPageView::BreakThroughButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    StartRoutine(BreakThroughPageOpen());
}

// Fades and enlarges the page before the next screen opens. The wait equals the fade of 0.15; the
// scaling takes 0.2 and is still running when Show is called.
engine::Routine HeroDetailPageView::BreakThroughPageOpen() {
    if (engine::Node* content = Content.Get()) engine::TweenScale(*content, 1.0f, 0.2);
    if (engine::CanvasGroup* page = PageCanvasGroup.Get()) engine::TweenFade(*page, 1.0f, 0.15);
    co_await engine::WaitForSeconds(0.15);
    const HeroDetailPageModelView& model = ModelView();
    // Copied after the wait, so the id is that of the hero shown now. The drawn object's id comes
    // first, and the model's own id serves when there is none.
    const std::string id = model.HeroMVO ? model.HeroMVO->Id : model.Id;
    std::any param = _paramIsList ? AsParam(std::make_shared<BreakThroughParam>(_heroList, id)) : std::any(id);
    Show("HeroNewBreakThroughView", std::move(param), [ref = engine::Ref<HeroDetailPageView>(this)] {
        if (HeroDetailPageView* page = ref.Get()) page->CloseMethod();
    });
}

void HeroDetailPageView::BreakThroughPageButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const HeroDetailPageModelView& model = ModelView();
    const std::string id = model.HeroMVO ? model.HeroMVO->Id : model.Id;
    // The page replaces this one, as the star growth page does.
    Show("HeroBreakThroughPage", id, [ref = engine::Ref<HeroDetailPageView>(this)] {
        if (HeroDetailPageView* page = ref.Get()) page->CloseMethod();
    });
}

void HeroDetailPageView::SpTrainButtonClick() {
    HeroData* record = ShownHeroRecord();
    if (!record) return;
    // RefreshButtons hides this button for a hero with a second form; should the click arrive all
    // the same, it switches forms instead of offering training again.
    if (!record->Switch.empty()) {
        SpSsrChangeButtonClick();
        return;
    }
    Show("SpTrainCraftCostViewNew", std::string(record->Id));
}

// Serves both form buttons, since the request names only the hero shown. The page changes nothing
// itself; it follows when the success event reaches SwitchSpHero.
void HeroDetailPageView::SpSsrChangeButtonClick() {
    HeroData* record = ShownHeroRecord();
    const std::shared_ptr<UserData>& user = CurrentUser();
    if (!record || record->Switch.empty() || !user) return;
    std::make_shared<SwitchSpHeroCommand>(Foundation::Utility::GetServerTimeStamp(), user, record->Id)->Execute();
}

void HeroDetailPageView::LockButtonClick() {
    HeroData* record = ShownHeroRecord();
    const std::shared_ptr<UserData>& user = CurrentUser();
    if (!record || !user) return;
    // Evolving leaves both forms locked, and this check keeps them so: for a hero with a second
    // form a notice appears and no command is sent.
    if (!record->Switch.empty()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("cannot_unlock_SP"), false);
        return;
    }
    // The same command locks and unlocks; it flips the record's flag before the reply arrives.
    std::make_shared<ChangeHeroLockCommand>(Foundation::Utility::GetServerTimeStamp(), user, record->Id)->Execute();
}

void HeroDetailPageView::TalentButtonClick() {
    const HeroDetailPageModelView& model = ModelView();
    // The talent screen takes the id and the list as a pair. The list is empty when the page was
    // opened for one hero.
    Show("TalentView", std::make_pair(model.HeroMVO ? model.HeroMVO->Id : model.Id, _heroList));
}

void HeroDetailPageView::TalentTabLockButtonClick() {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(TalentTabLockTipKey), false);
}

// Checks what can be refused without the server, team membership before the lock, and shows one
// notice at most. After that the player still has to confirm.
void HeroDetailPageView::BreakDownClick() {
    HeroData* record = ShownHeroRecord();
    const std::shared_ptr<UserData>& user = CurrentUser();
    if (!record || !user) return;
    if (HeroHelper::IsHeroInTeam(*user, record->Id)) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_202"), false);
        return;
    }
    if (record->IsLock) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_235"), false);
        return;
    }
    // The dialogue can outlive this page, so the confirmation goes through a reference object and
    // does nothing once the page is gone.
    ViewHelper::DecomposeSomeThings(DecomposeType::Hero, {record->Id},
                                    [ref = engine::Ref<HeroDetailPageView>(this)] {
                                        if (HeroDetailPageView* page = ref.Get()) page->ConfirmBreakDown();
                                    });
}

// Looks the record up again, because time has passed since the click. The page closes whether or
// not the command could be sent.
void HeroDetailPageView::ConfirmBreakDown() {
    HeroData* record = ShownHeroRecord();
    const std::shared_ptr<UserData>& user = CurrentUser();
    if (record && user)
        std::make_shared<HeroDecomposeCommand>(Foundation::Utility::GetServerTimeStamp(), user,
                                               std::vector<std::string>{record->Id})
            ->Execute();
    CloseMethod();
}

// Gathers the worn pieces from the same source as the slots: the parameter for an observed hero,
// the player's data in all other modes.
void HeroDetailPageView::EquipmentDetailButtonClick() {
    auto record = std::make_shared<HeroEquipmentFloatViewIps>();
    record->ShowType = EquipmentFloatShowType::AttributeSummary;
    if (ShowType() == HeroDetailShowType::ObserveMode) {
        if (_viewIps && _viewIps->EquipmentInfos)
            for (const auto& [part, piece] : *_viewIps->EquipmentInfos) record->EquipmentInfos.push_back(piece);
        if (_heroData) record->HeroId = _heroData->Id;
    } else {
        const std::string& id = ModelView().Id;
        record->HeroId = id;
        if (const std::shared_ptr<UserData>& user = CurrentUser())
            if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(id))
                for (const auto& [part, piece] : *worn) record->EquipmentInfos.push_back(piece);
    }
    Show("HeroEquipmentFloatView", AsParam(std::move(record)));
}

void HeroDetailPageView::OpenSkipViewButtonClick() {
    const HeroDetailPageModelView& model = ModelView();
    // Passes a design id, from the drawn hero if there is one and otherwise from the model.
    Show("PictorialBookSkipView", model.HeroMVO ? model.HeroMVO->HeroId : model.BaseId);
}

// ---- The watch view.

void HeroDetailPageView::WatchBtnClick() {
    // A drag in the watch view must not browse to another hero while the figure hangs in a
    // different parent.
    _canSlider = false;
    // CloseMethod reads this flag to end the watch view instead of closing the page.
    _inWatchMode = true;
    SetShown(ReturnButton, true);
    PlinthUtils::Utility::SetActive(DisPlayNode, true);
    PlinthUtils::Utility::SetActive(HeroDisplay, true);
    ::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get();
    // The figure itself is moved, not copied, so it has to be handed back in ReturnButtonClick.
    // The position is zeroed after the move because it then counts from the new parent.
    if (engine::Node* figure = loader ? loader->SkeletonContent.Get() : nullptr; figure && HeroDisplayHero.Get()) {
        figure->SetParent(HeroDisplayHero.Get(), false);
        figure->Rect().SetLocalPosition({0, 0, 0});
        engine::TweenScale(*figure, 1.0f, 0.5);
    }
    // The attributes move along with the figure and fade out there; ReturnButtonClick and
    // CloseMethod both bring them back.
    if (engine::CanvasGroup* attr = AttrCanvasGroup.Get()) {
        if (WatchAttrContent.Get()) attr->GetNode()->SetParent(WatchAttrContent.Get(), false);
        engine::TweenFade(*attr, 0.0f, 0.2);
    }
    if (engine::CanvasGroup* info = InfoContent.Get()) engine::TweenFade(*info, 1.0f, 0.5);
}

// Reverses WatchBtnClick. It also runs when the page is asked to close in the watch view, so both
// flags are reset before anything is animated.
void HeroDetailPageView::ReturnButtonClick() {
    _inWatchMode = false;
    _canSlider = true;
    SetShown(ReturnButton, false);
    PlinthUtils::Utility::SetActive(DisPlayNode, false);
    if (engine::CanvasGroup* info = InfoContent.Get()) info->alpha = 0;
    if (engine::Image* bg = ImageBg.Get()) engine::TweenFade(*bg, 0.0f, 0.5);
    ::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get();
    if (engine::Node* figure = loader ? loader->SkeletonContent.Get() : nullptr; figure && Content.Get()) {
        figure->SetParent(Content.Get(), false);
        figure->Rect().SetLocalPosition({0, 0, 0});
        // The display area stays until the figure has finished moving. Hiding it at once would cut
        // the animation short; without a figure there is nothing to wait for.
        engine::TweenScale(*figure, 1.0f, 0.5)->OnComplete([ref = engine::Ref<HeroDetailPageView>(this)] {
            if (HeroDetailPageView* page = ref.Get()) page->CloseHeroDisplay();
        });
    } else {
        CloseHeroDisplay();
    }
    if (engine::CanvasGroup* attr = AttrCanvasGroup.Get()) {
        if (AttrContent.Get()) attr->GetNode()->SetParent(AttrContent.Get(), false);
        engine::TweenFade(*attr, 1.0f, 0.5);
    }
}

// ReturnButtonClick fades the background out, so its alpha is put back here, ready for the next
// time the area is shown.
void HeroDetailPageView::CloseHeroDisplay() {
    PlinthUtils::Utility::SetActive(HeroDisplay, false);
    if (engine::Image* bg = ImageBg.Get()) bg->SetAlpha(1.0f);
}

// ---- Float tips.

void HeroDetailPageView::ShowTip(const engine::Ref<FloatTarget>& target, std::string title, std::string desc,
                                 FloatViewAlignmentType alignment, float disX, float disY) {
    // The float window is created later, so the target is kept as a reference and resolved inside
    // the callback; a missing target is passed on as null.
    engine::NodeRef node(target.Get() ? target->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [node, title = std::move(title), desc = std::move(desc),
                                                              alignment, disX, disY](FloatView* view) {
        if (view) view->NormalSetData(node.Get(), title, desc, alignment, disX, disY);
    });
}

// Name and description both come from the attribute's enum value, so a handler needs to give only
// the attribute and its target.
void HeroDetailPageView::ShowAttrTip(GameAttrEnum attr, const engine::Ref<FloatTarget>& target,
                                     FloatViewAlignmentType alignment, float disX, float disY) {
    ShowTip(target, FloatViewManager::GetAttrNameByEnum(attr), FloatViewManager::GetAttrDescByEnum(attr), alignment,
            disX, disY);
}

// This handler and the ones after it share one signature, which lets OnStart keep them in a single
// table of member pointers.
void HeroDetailPageView::TeamCostDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::TeamCost, TeamCostTarget, a, x, y);
}
void HeroDetailPageView::TeamPowerDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::TeamPower, TeamPowerTarget, a, x, y);
}
void HeroDetailPageView::HeroLevelDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::HeroLevel, HeroLevelTarget, a, x, y);
}
void HeroDetailPageView::HeroAscensionDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::HeroAscension, HeroAscensionTarget, a, x, y);
}
void HeroDetailPageView::HeroSwordDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::Attack, HeroSwordTarget, a, x, y);
}
void HeroDetailPageView::HeroShieldDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::Denfense, HeroShieldTarget, a, x, y);
}
void HeroDetailPageView::HeroHeartDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::Health, HeroHeartTarget, a, x, y);
}
void HeroDetailPageView::HeroStarDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::HeroRarity, HeroStarTarget, a, x, y);
}
void HeroDetailPageView::XpHeroDetails(FloatViewAlignmentType a, float x, float y) {
    ShowAttrTip(GameAttrEnum::XpHero, IsXpHeroTarget, a, x, y);
}

void HeroDetailPageView::RealmDetails(FloatViewAlignmentType a, float x, float y) {
    const HeroDetailPageModelView& model = ModelView();
    std::string realm(model.HeroMVO ? base::EnumName(model.HeroMVO->HeroRealm) : std::string_view());
    // The text keys are in lower case, so Wei becomes "realm_wei" and "realm_desc_wei". The lambda
    // takes unsigned char because tolower is undefined for negative values.
    std::transform(realm.begin(), realm.end(), realm.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ShowTip(RealmTarget, I18N::GetString("realm_" + realm), I18N::GetString("realm_desc_" + realm), a, x, y);
}

void HeroDetailPageView::PassiveSkillDetails(FloatViewAlignmentType a, float x, float y) {
    const HeroDetailPageModelView& model = ModelView();
    const ::GdsHero* design = model.HeroMVO ? model.HeroMVO->GdsHero : nullptr;
    // Follows the same rule as the icon in Refresh: only the first passive skill counts, and
    // without a record no tip opens.
    const GdsBattleBuff* buff = design && !design->PassiveSkill.empty()
                                    ? OptionalRecord(GdsManager::IdBattleBuffDictionary, design->PassiveSkill[0])
                                    : nullptr;
    if (!buff) return;
    ShowTip(PassiveSkillTarget, I18N::GetString(buff->DisplayName), I18N::GetString(buff->Description), a, x, y);
}

// ---- Lifecycle.

void HeroDetailPageView::OnStart() {
    UiViewComponent::OnStart();
    if (NameValueLabel* skillLevel = SkillLvlText.Get()) skillLevel->SetName(I18N::GetString("ui_skill_level"));
    using Handler = void (HeroDetailPageView::*)(FloatViewAlignmentType, float, float);
    // Pairs each touch target with its handler; a new tip needs a row here as well as its handler.
    const std::pair<engine::Ref<FloatTarget>*, Handler> targets[] = {
        {&TeamCostTarget, &HeroDetailPageView::TeamCostDetails},
        {&TeamPowerTarget, &HeroDetailPageView::TeamPowerDetails},
        {&HeroLevelTarget, &HeroDetailPageView::HeroLevelDetails},
        {&HeroAscensionTarget, &HeroDetailPageView::HeroAscensionDetails},
        {&HeroSwordTarget, &HeroDetailPageView::HeroSwordDetails},
        {&HeroShieldTarget, &HeroDetailPageView::HeroShieldDetails},
        {&HeroHeartTarget, &HeroDetailPageView::HeroHeartDetails},
        {&HeroStarTarget, &HeroDetailPageView::HeroStarDetails},
        {&IsXpHeroTarget, &HeroDetailPageView::XpHeroDetails},
        {&RealmTarget, &HeroDetailPageView::RealmDetails},
        {&PassiveSkillTarget, &HeroDetailPageView::PassiveSkillDetails},
    };
    // Set once at start and not removed on disable, unlike the button listeners, so each event
    // checks that the page still exists.
    for (const auto& [target, handler] : targets)
        if (FloatTarget* t = target->Get())
            t->ClickDownEvent = [ref = engine::Ref<HeroDetailPageView>(this), handler](FloatViewAlignmentType a,
                                                                                         float x, float y) {
                if (HeroDetailPageView* page = ref.Get()) (page->*handler)(a, x, y);
            };
}

// Connects buttons and events for as long as the page is enabled. What is added here has to be
// undone in BeforeBaseOnDisable, or a page enabled again would react twice to one click.
void HeroDetailPageView::BeforeBaseOnEnable() {
    // The buttons may come in several pairs: indices 0 and 2 open the first page, 1 and 3 the
    // second.
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        Bind(PageSignButtons[i], [this, i] { SelectPage(static_cast<int32_t>(i % 2)); });
    CanNotScroll = true;
    Bind(LevelUpButton, [this] { LevelUpButtonClick(); });
    Bind(AscendButton, [this] { AscendButtonClick(); });
    Bind(BreakThroughButton, [this] { BreakThroughButtonClick(); });
    Bind(BreakThroughPageButton, [this] { BreakThroughPageButtonClick(); });
    Bind(SpTrainButton, [this] { SpTrainButtonClick(); });
    Bind(GotoSpButton, [this] { SpSsrChangeButtonClick(); });
    Bind(GotoSsrButton, [this] { SpSsrChangeButtonClick(); });
    if (LabelButton* ok = OkButton.Get()) Bind(ok->Btn, [this] { OkButtonClick(); });
    Bind(WatchBtn, [this] { WatchBtnClick(); });
    Bind(LockButton, [this] { LockButtonClick(); });
    Bind(ReturnButton, [this] { ReturnButtonClick(); });
    Bind(LeftButton, [this] { LeftButtonClick(); });
    Bind(RightButton, [this] { RightButtonClick(); });
    Bind(BreakDownButton, [this] { BreakDownClick(); });
    Bind(EquipmentDetailButton, [this] { EquipmentDetailButtonClick(); });
    Bind(OpenSkipViewButton, [this] { OpenSkipViewButtonClick(); });
    // This button gets two listeners: one plays the voice, the next one opens the watch view.
    Bind(HeroPlayCvButton, [this] { PlayHeroCv(); });
    Bind(HeroPlayCvButton, [this] { WatchBtnClick(); });
    Bind(TalentButton, [this] { TalentButtonClick(); });
    Bind(TalentTabLockButton, [this] { TalentTabLockButtonClick(); });
    _sliderSubscriptions.clear();
    // Both equipment popups can turn swiping off and on; their events share one handler and one
    // list of subscriptions.
    for (Event<bool>* slider : {&EquipmentWearPopupView::ControlHeroDetailSliderEvent,
                                &EquipmentDetailPopupView::ControlHeroDetailSliderEvent})
        _sliderSubscriptions.push_back(slider->Subscribe([this](bool value) { ChangeSliderStatus(value); }));
    _closeSubscription = PictorialBookSkipItemView::CloseHeroDetailEvent.Subscribe([this] { CloseMethod(); });
    // SwitchSpHeroCommand is only started by this page, and its outcome arrives here.
    _switchSubscription = ViewRespondListener::SwitchSpHeroSuccessEvent.Subscribe(
        [this](const std::pair<std::string, std::string>& ids) { SwitchSpHero(ids); });
}

void HeroDetailPageView::AfterBaseOnEnable() {
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroCardOpen);
}

// Takes back what the enable step connected. The callbacks hold a plain this pointer, so they must
// not outlive the enabled state.
void HeroDetailPageView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _bindings)
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    _bindings.clear();
    _sliderSubscriptions.clear();
    _closeSubscription = {};
    _switchSubscription = {};
    CanNotScroll = false;
    // A page that is enabled again starts on the attribute tab, not on the one last used.
    ModelView().SetCurrentTabType(TabType::HeroAttr);
    // The glow was created by this page at run time, so the page also destroys it.
    if (engine::Node* effect = _bgEffect.Get(); effect && GetEngine()) GetEngine()->Destroy(effect);
    _bgEffect = {};
}

// Closes the page, but in the watch view the first call only goes back to the normal view and a
// second one closes.
void HeroDetailPageView::CloseMethod() {
    if (StartupHooks::SoundManagerStopHeroCv) StartupHooks::SoundManagerStopHeroCv();
    if (_inWatchMode) {
        ReturnButtonClick();
        return;
    }
    // The attribute block may still hang in the watch view's parent or be partly faded, so it is
    // put right for the next opening.
    if (engine::CanvasGroup* attr = AttrCanvasGroup.Get()) {
        if (AttrContent.Get()) attr->GetNode()->SetParent(AttrContent.Get(), false);
        attr->alpha = 1;
    }
    if (ControlSummonScrollAction) ControlSummonScrollAction(false);
    // Copied before the base class closes the view, so the name does not depend on what closing
    // leaves behind. The earlier popup then opens only after this page is closed.
    const std::string reopen = _viewIps ? _viewIps->LastPopupName : std::string();
    UiViewComponent::CloseMethod();
    if (!reopen.empty()) Show(reopen);
}

void HeroDetailPageView::RegisterType() {
    using T = HeroDetailPageView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so registering more than once does no harm.
    if (registry.Find("HeroDetailPageView")) return;
    // The page reads the pointer every frame for the swipe.
    auto& type = registry.Register<T>("HeroDetailPageView", engine::PhaseUpdate | engine::PhaseEndOfFrame);
    engine::AddInterface<IView>(type, "IView");
    engine::AddField(type, "CloseButtons", &UiViewComponent::CloseButtons);
    engine::AddField(type, "NodesNeedRebuildLayout", &UiViewComponent::NodesNeedRebuildLayout);
// The macro uses the member's own name as the registered name, so renaming a member also renames
// the field that layouts have to refer to.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(LevelUpButton);
    PL_FIELD(AscendButton);
    PL_FIELD(BreakThroughButton);
    PL_FIELD(BreakThroughPageButton);
    PL_FIELD(SpTrainButton);
    PL_FIELD(GotoSpButton);
    PL_FIELD(GotoSsrButton);
    PL_FIELD(OkButton);
    PL_FIELD(WatchBtn);
    PL_FIELD(LockButton);
    PL_FIELD(LockImg);
    PL_FIELD(ReturnButton);
    PL_FIELD(LeftButton);
    PL_FIELD(RightButton);
    PL_FIELD(BreakDownButton);
    PL_FIELD(EquipmentDetailButton);
    PL_FIELD(OpenSkipViewButton);
    PL_FIELD(HeroPlayCvButton);
    PL_FIELD(TalentButton);
    PL_FIELD(TalentTabLockButton);
    PL_FIELD(MaskCloseBtn);
    PL_FIELD(SmallExitBtn);
    PL_FIELD(ButtonLayout);
    PL_FIELD(HeroName);
    PL_FIELD(NickName);
    PL_FIELD(HeroTale);
    PL_FIELD(HeroDisplayName);
    PL_FIELD(SkillNameText);
    PL_FIELD(SkillDetailText);
    PL_FIELD(SkillLevelShowText);
    PL_FIELD(ManaSpeedText);
    PL_FIELD(SkillLvlText);
    PL_FIELD(TeamCostText);
    PL_FIELD(SwordText);
    PL_FIELD(ShieldText);
    PL_FIELD(HeartText);
    PL_FIELD(LevelNumberText);
    PL_FIELD(LevelNameText);
    PL_FIELD(PowerNumberText);
    PL_FIELD(StarGrowTimes);
    PL_FIELD(RealmNameText);
    PL_FIELD(GrowStarTipText);
    PL_FIELD(TalentNameText);
    PL_FIELD(TalentLevelText);
    PL_FIELD(TalentDescriptionText);
    PL_FIELD(HeroNatureImage);
    PL_FIELD(RealmImg);
    PL_FIELD(SkillBorderImage);
    PL_FIELD(HeroNameBg);
    PL_FIELD(ImageBg);
    PL_FIELD(PassiveIcon);
    PL_FIELD(TalentIconImage);
    PL_FIELD(SkillRect);
    PL_FIELD(MaxAscend);
    PL_FIELD(RealAscend);
    PL_FIELD(RealSpAscend);
    PL_FIELD(RealAscendContent);
    PL_FIELD(RealSpAscendContent);
    // The order of the nodes matters: the last is for SP forms, the one before it for heroes with
    // an SP partner, the others follow the star count.
    PL_FIELD(StarQuality);
    PL_FIELD(StarListShows);
    PL_FIELD(StarSpListShows);
    PL_FIELD(StarListShowsContent);
    PL_FIELD(StarSpListShowsContent);
    // In this list and the next two, entry 0 is dimmed while the action is locked and entry 1 is
    // the badge for the maximum.
    PL_FIELD(LevelMax);
    PL_FIELD(AscendMax);
    PL_FIELD(GrowStarMax);
    PL_FIELD(GrowStarTip);
    // Even positions open the first page and odd ones the second; Refresh disables only position 1
    // when there are no talents.
    PL_FIELD(PageSignButtons);
    PL_FIELD(PageSignPanels);
    PL_FIELD(SkillTaleNode);
    PL_FIELD(Layout);
    PL_FIELD(HeroTalentInfoItemViews);
    PL_FIELD(Content);
    PL_FIELD(HeroDisplay);
    PL_FIELD(HeroDisplayHero);
    PL_FIELD(DisPlayNode);
    PL_FIELD(EffectBg);
    PL_FIELD(RealmNode);
    PL_FIELD(BreakThroughAbleEffect);
    PL_FIELD(NoticeKeyTextBottomNode);
    PL_FIELD(BreakDownNode);
    PL_FIELD(TabRootNode);
    PL_FIELD(EquipmentPanel);
    // Each slot is paired with its part in RefreshEquipment, so swapping two of these references
    // shows pieces in the wrong place.
    PL_FIELD(EquipmentSlotPositionWeapon);
    PL_FIELD(EquipmentSlotPositionHelmet);
    PL_FIELD(EquipmentSlotPositionArmor);
    PL_FIELD(EquipmentSlotPositionShoes);
    PL_FIELD(PictorialBookContent);
    PL_FIELD(PictorialBookYield);
    PL_FIELD(HaveCollectPictorialBookReward);
    PL_FIELD(AttrCanvasGroup);
    PL_FIELD(AttrContent);
    PL_FIELD(WatchAttrContent);
    PL_FIELD(InfoContent);
    PL_FIELD(PageCanvasGroup);
    PL_FIELD(MaskAnimator);
    PL_FIELD(CommonLoadSkeletonComponent);
    PL_FIELD(TeamCostTarget);
    PL_FIELD(TeamPowerTarget);
    PL_FIELD(HeroLevelTarget);
    PL_FIELD(HeroStarTarget);
    PL_FIELD(HeroAscensionTarget);
    PL_FIELD(HeroSwordTarget);
    PL_FIELD(HeroShieldTarget);
    PL_FIELD(HeroHeartTarget);
    PL_FIELD(IsXpHeroTarget);
    PL_FIELD(RealmTarget);
    PL_FIELD(PassiveSkillTarget);
    // This field and the next hold plain values instead of references: the scale that Refresh
    // gives the content, and the text key of the locked tab's notice.
    PL_FIELD(HeroScale);
    PL_FIELD(TalentTabLockTipKey);
#undef PL_FIELD
}
