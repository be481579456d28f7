/*
 * Draws the star growth page and runs one growth step from click to redraw. SetData takes a hero,
 * alone or within a browsable list, and hands its id to the model, from which Refresh draws
 * everything. A click sends the command; on success the effects play against the model's old
 * values, and a delayed change event then has the page drawn anew. The flag _isBreakThroughClick
 * links the two halves: set at the click, it makes the next drawing animate, and AttrFade clears
 * it. Waits and fades run on real time, so a paused game does not hold them up.
 */
#include "features/hero_growth/growth/HeroNewBreakThroughView.h"

#include <algorithm>
#include <optional>

#include "base/CompositeFormat.h"
#include "base/EnumNames.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/hero_growth/commands/HeroGrowStarCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

namespace {

std::string Plus(int32_t value) { return base::Format("+{0}", value); }

void ShowText(const engine::Ref<engine::Text>& text, bool show) {
    if (engine::Text* shown = text.Get()) shown->GetNode()->SetActive(show);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* shown = button.Get()) shown->GetNode()->SetActive(show);
}

// Bounds-checked access that gives null for a negative or too large index. The tree, mark and
// star-slot code relies on it, as indexes computed from the hero's star can fall outside what the
// page holds.
template <class T>
T* At(std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

int32_t Entry(const std::vector<int32_t>& list, size_t index) { return index < list.size() ? list[index] : 0; }

// A sprite into an image, once loaded and while the image lives.
GetSpriteUtil::SpriteAction Into(const engine::Ref<engine::Image>& image) {
    // The reference is captured by value, because the sprite may arrive after the calling function
    // has returned.
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

void HeroNewBreakThroughView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a list
    // parameter falls through to the branch below.
    if (const auto* id = std::any_cast<std::string>(&param)) {
        _isReturnList = false;
        _isBreakThroughClick = false;
        _canRightMove = false;
        _canLeftMove = false;
        ModelView().SetData(*id);
        LoadPortrait(*id);
        return;
    }
    const std::shared_ptr<BreakThroughParam> list = UiViewParam::ParamAs<BreakThroughParam>(param);
    if (!list) return;
    // The whole list is kept for the way back to the detail page, while the arrows walk the
    // filtered _canGrowStarId. Positions in the two lists therefore differ.
    _idList = list->IdList;
    _canGrowStarId.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    for (const std::string& id : _idList) {
        const HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
        const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
        if (design && design->Star >= 3 && design->HeroType == "0") _canGrowStarId.push_back(id);
    }
    _isReturnList = true;
    _isBreakThroughClick = false;
    auto at = std::ranges::find(_canGrowStarId, list->CurrentId);
    // A current hero that the filter left out gets -1. It is still shown, but RefreshArrows then
    // hides both arrows.
    _index = at == _canGrowStarId.end() ? -1 : static_cast<int32_t>(at - _canGrowStarId.begin());
    // The size is made signed before subtracting, so an empty list gives -1 rather than a huge
    // number. With three heroes, index 1 allows both directions and index 2 only the left one.
    _canRightMove = _index < static_cast<int32_t>(_canGrowStarId.size()) - 1;
    _canLeftMove = _index > 0;
    ModelView().SetData(list->CurrentId);
    LoadPortrait(list->CurrentId);
}

void HeroNewBreakThroughView::LoadPortrait(const std::string& heroId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(heroId) : nullptr;
    // The leading :: picks the component class, since the page has a field of the same name that
    // would hide it here.
    if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get(); loader && hero)
        loader->LoadHeroUiSkeleton(hero->BaseId, true);
}

int32_t HeroNewBreakThroughView::TreeIndex() const {
    const HeroNewBreakThroughModelView& model = const_cast<HeroNewBreakThroughView*>(this)->ModelView();
    // Trees start at star 3: a fresh 3-star hero uses tree 0, and a 4-star hero that has gained
    // one star uses 4 + 1 - 3 = 2. A star below 3 with nothing gained gives a negative index, for
    // which Tree returns null.
    return model.HeroRealStar + model.StarHaveChangeTimes - 3;
}

HeroNewBreakThroughView::StarTree* HeroNewBreakThroughView::Tree(int32_t index) { return At(StarTrees, index); }

HeroNewBreakThroughView::StarShow* HeroNewBreakThroughView::Mark(int32_t tree, int32_t mark) {
    StarTree* shown = Tree(tree);
    return shown ? At(shown->StarShow, mark) : nullptr;
}

void HeroNewBreakThroughView::ShowTreeOnly(int32_t index, float alpha) {
    for (int32_t i = 0; i < static_cast<int32_t>(StarTrees.size()); ++i) {
        engine::CanvasGroup* group = StarTrees[static_cast<size_t>(i)].Star.Get();
        if (!group) continue;
        group->GetNode()->SetActive(i == index);
        // Hidden trees are left at opacity 0, so a later swap in StarTreeFade can fade the new
        // tree in from nothing.
        group->alpha = i == index ? alpha : 0.0f;
    }
}

void HeroNewBreakThroughView::LightMarks(int32_t tree, int32_t count) {
    StarTree* shown = Tree(tree);
    if (!shown) return;
    // Marks past the count go dark, so a hero browsed to after one with more steps shows only its own.
    for (int32_t i = 0; i < static_cast<int32_t>(shown->StarShow.size()); ++i)
        Utility::SetActive(shown->StarShow[static_cast<size_t>(i)].Image, i < count);
}

void HeroNewBreakThroughView::RefreshArrows() {
    // The index test matters for a hero outside the filtered list: -1 is below the last position,
    // so _canRightMove alone would show the arrow.
    ShowButton(RightButton, _canRightMove && _index != -1);
    ShowButton(LeftButton, _canLeftMove && _index != -1);
}

// Redraws the whole page from the model. Nodes are first put back to a neutral state and then
// adjusted, because the same nodes serve each hero browsed to and each step taken. Nothing is
// drawn until the model has an id and its hero data.
void HeroNewBreakThroughView::Refresh() {
    HeroNewBreakThroughModelView& model = ModelView();
    if (!model.DataReady() || !model.HeroMVO || !model.HeroMVO->HeroData || !model.HeroMVO->GdsHero) return;
    const HeroMVOBase& mvo = *model.HeroMVO;
    const GdsHero& design = *mvo.GdsHero;
    const int32_t tree = TreeIndex();
    const int32_t star = model.HeroRealStar;
    // Fades of the previous drawing would go on writing opacity over the values set below, so they
    // are ended first.
    for (engine::TweenPtr& fade : _fades)
        if (fade) fade->Kill();
    _fades.clear();

    RefreshArrows();
    Utility::SetInteractable(BreakThroughButton, model.CanBreakThrough && !model.GetMaxGrowStar);
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(mvo.HeroNature, Into(HeroNatureImage), HeroNatureImage.Get());

    for (std::vector<StarList>* row : {&HeroStarLists, &CurrentStarList, &AfterStarList})
        for (int32_t i = 0; i < static_cast<int32_t>(row->size()); ++i) {
            StarList& slot = (*row)[static_cast<size_t>(i)];
            // A 3-star hero that can gain two more stars shows five slots. The images are all
            // switched on here, and those of stars not yet gained are switched off further down.
            Utility::SetActive(slot.StarNode, i < star + model.StarCanChangeTimes);
            Utility::SetActive(slot.StarImage, true);
        }
    Utility::SetActive(AfterStar, true);
    for (size_t i = 0; i < CurrentAttrText.size(); ++i)
        Utility::SetTextContent(CurrentAttrText[i], Entry(model.CurrentAttr, i));
    for (StarTree& each : StarTrees)
        for (StarShow& mark : each.StarShow) {
            Utility::SetActive(mark.FlashEffect, false);
            Utility::SetActive(mark.IdleEffect, false);
        }
    // An attribute fade stopped halfway by a click or a move may have left a group transparent.
    // AttrFade hides the groups again if it has a step to animate.
    for (auto& group : AttrCanvasGroup)
        if (engine::CanvasGroup* shown = group.Get()) shown->alpha = 1.0f;

    // Switches off the star images in the half-open range from..to. A row with fewer slots than
    // the range is tolerated, since At returns null past its end.
    auto hideFilled = [&](std::vector<StarList>& row, int32_t from, int32_t to) {
        for (int32_t i = from; i < to; ++i)
            if (StarList* slot = At(row, i)) Utility::SetActive(slot->StarImage, false);
    };
    const int32_t gained = star + model.StarHaveChangeTimes;
    const int32_t reachable = star + model.StarCanChangeTimes;
    if (model.GetMaxGrowStar) {
        Utility::SetActive(ItemShowNode, false);
        // A ceiling on a whole star has no tree of its own to climb, so the tree just completed is
        // shown. If a 3-star hero has gained its one star and the ceiling is 40, TreeIndex gives 1
        // and tree 0 is drawn.
        const int32_t shown = model.GrowStarIsStarChange ? tree - 1 : tree;
        ShowTreeOnly(shown, 0.0f);
        if (StarTree* top = Tree(shown); top && top->Star.Get()) {
            engine::TweenPtr fade = engine::TweenFade(*top->Star, 1.0f, TreeShowTime);
            fade->SetIgnoreTimeScale();
            _fades.push_back(fade);
        }
        LightMarks(shown, model.HeroGrowStarTimes);
        Utility::SetActive(AfterStar, false);
        // At the ceiling the maximum counts the steps past the last whole star. It is 0 when the
        // ceiling is itself a whole star, and then no "+0" is shown.
        const bool steps = model.HeroGrowStarTimes >= 1 && model.HeroGrowStarMaxTimes > 0;
        for (const engine::Ref<engine::Text>* text : {&GrowStarTimes, &CurrentStarGrowStarTimes}) {
            Utility::SetTextContent(*text, Plus(model.HeroGrowStarMaxTimes));
            ShowText(*text, steps);
        }
        ShowText(AfterStarGrowStarTimes, false);
        for (auto& text : AddAttrtext) Utility::SetTextContent(text, 0);
        Utility::SetActive(GetMaxGrowStar, true);
        for (auto& text : AddAttrtext) ShowText(text, false);
        for (auto& text : AfterAttrText) ShowText(text, false);
    } else {
        Utility::SetActive(ItemShowNode, true);
        // Started before AttrFade, which clears the click flag that this routine reads to choose
        // between a swap and a plain drawing.
        StartRoutine(StarTreeFade());
        for (const engine::Ref<engine::Text>* text : {&GrowStarTimes, &CurrentStarGrowStarTimes}) {
            Utility::SetTextContent(*text, Plus(model.HeroGrowStarTimes));
            ShowText(*text, model.HeroGrowStarTimes > 0);
        }
        hideFilled(CurrentStarList, gained, reachable);
        hideFilled(HeroStarLists, gained, reachable);
        // With 4 stars gained and a fifth from this step, the "after" row fills slot index 4 and
        // shows no step count. If the step gives no star, the row stays at four and the count
        // rises by one.
        if (model.IsStarChange) {
            if (StarList* slot = At(AfterStarList, gained)) Utility::SetActive(slot->StarImage, true);
            hideFilled(AfterStarList, gained + 1, reachable);
            ShowText(AfterStarGrowStarTimes, false);
        } else {
            hideFilled(AfterStarList, gained, reachable);
            Utility::SetTextContent(AfterStarGrowStarTimes, Plus(model.HeroGrowStarTimes + 1));
            ShowText(AfterStarGrowStarTimes, true);
        }
        Utility::SetActive(GetMaxGrowStar, false);
        for (size_t i = 0; i < 3; ++i) {
            // The bonuses are running totals, so the step's gain is a difference: 120 after and 80
            // now reads "(+40)", and that 40 is added to the current stat.
            const int32_t gain = Entry(model.AddAttr, i) - Entry(model.LastAddAttr, i);
            if (i < AddAttrtext.size()) {
                ShowText(AddAttrtext[i], true);
                Utility::SetTextContent(AddAttrtext[i], "(+" + std::to_string(gain) + ")");
            }
            if (i < AfterAttrText.size()) {
                ShowText(AfterAttrText[i], true);
                Utility::SetTextContent(AfterAttrText[i], Entry(model.CurrentAttr, i) + gain);
            }
        }
    }
    StartRoutine(AttrFade());

    const bool realm = mvo.HeroRealm != RealmEnum::RealmNone;
    Utility::SetActive(ShowRealm, realm);
    if (realm) {
        // The callback holds a copy of the image reference rather than the page, so a sprite that
        // loads late does not reach through a page that is gone.
        engine::Ref<engine::Image> icon = Realm;
        HeroResourceConfig::GetHeroRealmSpriteAsync(
            mvo.HeroRealm, [icon](const engine::AssetRef& sprite) { Utility::SetImageSprite(icon, sprite); },
            Realm.Get());
    }
    GetSpriteUtil::GetSpriteAsync(std::string(HeroNameBgBgImagePath) + std::string(base::EnumName(design.Element)),
                                  Into(HeroNameBg), HeroNameBg.Get());
    Utility::SetTextContent(HeroName, I18N::GetString(model.HeroName));
    RefreshCostRows();
    Utility::SetActive(WaitForContent, false);
    const int32_t frames = static_cast<int32_t>(StarQuality.size());
    // The last two frames are reserved. With seven frames an SP hero gets index 6, a hero with a
    // non-empty Switch gets 5, and a plain 4-star hero gets 3. The SP test comes first and wins
    // when both apply.
    Utility::ShowOneNode(&StarQuality, model.IsSpHero ? frames - 1 : !model.Switch.empty() ? frames - 2 : star - 1);
}

// Hands back the old rows at once and builds the new ones when the row prototype arrives.
void HeroNewBreakThroughView::RefreshCostRows() {
    ViewHelper::DespawnAll(&_costItems);
    // The prototype arrives through a callback, by which time the page may be gone. The callback
    // therefore goes through this reference and gives up if it is empty.
    engine::Ref<HeroNewBreakThroughView> self(this);
    CostItemBox::CostItemBreakThroughBoxTemplateAsync([self](CostItemBox* prototype) {
        HeroNewBreakThroughView* view = self.Get();
        if (!view || !prototype) return;
        engine::Node* parent = view->CostItemContent.Get();
        // The model is read inside the callback, so the rows match the hero shown when the
        // prototype arrives, not the one shown when it was asked for.
        const HeroNewBreakThroughModelView& model = view->ModelView();
        const std::string heroId = model.HeroMVO ? model.HeroMVO->Id : std::string();
        view->RefreshItemList<CostItemBox, std::shared_ptr<CostItem>>(
            view->_costItems, &view->ModelView().BreakThroughCostItems, prototype,
            [heroId](CostItemBox* box, const std::shared_ptr<CostItem>& item) { box->SetData(item.get(), heroId); },
            parent,
            [prototype, parent]() -> CostItemBox* {
                engine::ObjectPool* pool = ViewHelper::Pool();
                return pool ? pool->Take(*prototype, parent) : nullptr;
            });
    });
}

engine::Routine HeroNewBreakThroughView::StarTreeFade() {
    const HeroNewBreakThroughModelView& model = ModelView();
    const int32_t tree = TreeIndex();
    const int32_t steps = model.HeroGrowStarTimes;
    // A swap is animated only when a step was just taken and it moved the hero to another tree.
    // Browsing to another hero also changes the index, but SetData has cleared the flag by then.
    if (_isBreakThroughClick && tree != _starTreeIndex) {
        // The step gave a star: the old tree gives way to the new one.
        if (StarTree* old = Tree(_starTreeIndex); old && old->Star.Get()) {
            engine::TweenPtr out = engine::TweenFade(*old->Star, 0.0f, TreeFadeTime);
            out->SetIgnoreTimeScale();
            _fades.push_back(out);
        }
        // The wait of 0.3 s outlasts the 0.25 s fade, so the old tree is switched off once it is
        // already invisible.
        co_await engine::WaitForSecondsRealtime(TreeSwapWait);
        if (StarTree* old = Tree(_starTreeIndex); old && old->Star.Get()) old->Star->GetNode()->SetActive(false);
        // Updated after the wait, because the old tree is looked up through this index until it
        // has been switched off.
        _starTreeIndex = tree;
        LightMarks(tree, steps);
        // Marks count from 0, so the number of steps done is also the index of the next one: with
        // two done, marks 0 and 1 are lit and mark 2 idles. After the last mark there is none to
        // idle.
        if (StarShow* next = Mark(tree, steps)) Utility::SetActive(next->IdleEffect, true);
        if (StarTree* now = Tree(tree); now && now->Star.Get()) {
            now->Star->GetNode()->SetActive(true);
            engine::TweenPtr in = engine::TweenFade(*now->Star, 1.0f, TreeFadeTime);
            in->SetIgnoreTimeScale();
            _fades.push_back(in);
        }
        co_return;
    }
    ShowTreeOnly(tree, 1.0f);
    _starTreeIndex = tree;
    LightMarks(tree, steps);
    if (StarShow* next = Mark(tree, steps)) Utility::SetActive(next->IdleEffect, true);
}

engine::Routine HeroNewBreakThroughView::AttrFade() {
    if (!_isBreakThroughClick) co_return;
    // Cleared before the first wait, so that another drawing during the fades does not play them
    // again.
    _isBreakThroughClick = false;
    for (auto& group : AttrCanvasGroup)
        if (engine::CanvasGroup* shown = group.Get()) shown->alpha = 0.0f;
    // Groups start 0.2 s apart while each fade takes 0.3 s, so neighbouring fades overlap. All
    // groups were hidden beforehand, or the later ones would stay visible until their turn.
    for (auto& group : AttrCanvasGroup) {
        if (engine::CanvasGroup* shown = group.Get()) {
            engine::TweenPtr in = engine::TweenFade(*shown, 1.0f, AttrFadeTime);
            in->SetIgnoreTimeScale();
            _fades.push_back(in);
        }
        co_await engine::WaitForSecondsRealtime(AttrGroupWait);
    }
}

// Sends the growth step to NextStar. It does nothing while star growth is locked or the model has
// no hero object. The button and arrows are disabled first, so neither a second step nor a change
// of hero can start from them while the command runs.
void HeroNewBreakThroughView::BreakThroughButtonClick() {
    HeroNewBreakThroughModelView& model = ModelView();
    if (!model.IsGrowStarLevel || !model.HeroMVO) return;
    Utility::SetInteractable(BreakThroughButton, false);
    // Drops effects and redraws still waiting from earlier, which would otherwise land in the
    // middle of this step.
    StopAllRoutines();
    Utility::SetActive(HeroGrowStarAnimator, false);
    ShowButton(LeftButton, false);
    ShowButton(RightButton, false);
    auto command = std::make_shared<HeroGrowStarCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                         UserDataUpdateManager::UserDataInstance, model.HeroMVO->Id,
                                                         model.NextStar);
    // A weak reference is enough, as it serves to recognise the command in GrowStarFailed. It is
    // set before Execute because a refusal can arrive during that call.
    _sent = command;
    // Set before executing: a refusal is announced during Execute and clears it again.
    _isBreakThroughClick = true;
    command->Execute();
}

void HeroNewBreakThroughView::GrowStarFailed(AbstractCommand& command) {
    // The failure event is a shared one, so commands other than the page's own are ignored. If
    // nothing was sent, or the command no longer exists, lock gives null, which matches no
    // command.
    if (&command != _sent.lock().get()) return;
    _sent.reset();
    _isBreakThroughClick = false;
    const HeroNewBreakThroughModelView& model = ModelView();
    Utility::SetInteractable(BreakThroughButton, model.CanBreakThrough && !model.GetMaxGrowStar);
    RefreshArrows();
}

void HeroNewBreakThroughView::FinishBreakThrough(const std::shared_ptr<HeroLevelUpOrAscendParam>&) {
    // The model still holds the values from before the step: its mark is the step just done.
    const int32_t tree = TreeIndex();
    StarShow* mark = Mark(tree, ModelView().HeroGrowStarTimes);
    // The node references are copied out of the mark, since the routines use them after this
    // method has returned. If no mark fits, empty references are passed on.
    const engine::NodeRef flash = mark ? mark->FlashEffect : engine::NodeRef();
    const engine::NodeRef idle = mark ? mark->IdleEffect : engine::NodeRef();
    const engine::NodeRef image = mark ? mark->Image : engine::NodeRef();
    // The four routines run side by side: the flash on the next frame, the mark's change and the
    // hero effect at 0.75 s, and the redraw at 1 s. A shorter redraw delay would reset the marks
    // before the effects had shown.
    StartRoutine(FlashEffect(flash));
    StartRoutine(IdleEffect(idle, image));
    StartRoutine(ShowHeroEffect());
    StartRoutine(DataChange());
}

engine::Routine HeroNewBreakThroughView::FlashEffect(engine::NodeRef flash) {
    co_await engine::NextFrame();
    Utility::SetActive(flash, true);
}

engine::Routine HeroNewBreakThroughView::IdleEffect(engine::NodeRef idle, engine::NodeRef image) {
    co_await engine::WaitForSecondsRealtime(HeroEffectDelay);
    // Turns the mark from "next" to "done" by hand, ahead of the redraw that will draw the same
    // state from the model.
    Utility::SetActive(idle, false);
    Utility::SetActive(image, true);
}

engine::Routine HeroNewBreakThroughView::ShowHeroEffect() {
    co_await engine::WaitForSecondsRealtime(HeroEffectDelay);
    Utility::SetActive(HeroGrowStarAnimator, true);
}

engine::Routine HeroNewBreakThroughView::DataChange() {
    co_await engine::WaitForSecondsRealtime(RedrawDelay);
    // Until this event the model keeps its values from before the step, which FinishBreakThrough
    // needs to find the right mark.
    ModelView().InvokeDataChangeEvent();
}

void HeroNewBreakThroughView::Move(int32_t step) {
    // Delayed effects belong to the hero being left, so they are stopped before another one is
    // shown on the same nodes.
    StopAllRoutines();
    Utility::SetActive(HeroGrowStarAnimator, false);
    const int32_t index = _index + step;
    if (index < 0 || index >= static_cast<int32_t>(_canGrowStarId.size())) return;
    _index = index;
    // Goes through SetData again with the full list, which filters it anew and finds the index and
    // arrows for the new hero. std::any keeps the exact type it is given, so the parameter is
    // stored as a pointer to its base type.
    SetData(std::any(std::shared_ptr<UiViewParam>(
        std::make_shared<BreakThroughParam>(_idList, _canGrowStarId[static_cast<size_t>(index)]))));
}

void HeroNewBreakThroughView::ReturnCloseMethod() {
    const HeroNewBreakThroughModelView& model = ModelView();
    // The id and list are copied before the page closes, because BeforeBaseOnDisable empties the
    // model's id.
    const std::string heroId = model.HeroMVO && !model.HeroMVO->Id.empty() ? model.HeroMVO->Id : model.HeroId();
    const std::optional<std::vector<std::string>> list =
        _isReturnList ? std::optional<std::vector<std::string>>(_idList) : std::nullopt;
    CloseMethod();
    ViewHelper::OpenHeroDetailPage(list, heroId, {});
}

void HeroNewBreakThroughView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // Each token is kept with its button so that BeforeBaseOnDisable can remove exactly these
        // listeners. Without that, enabling the page again would make one click act twice.
        if (button.Get()) _buttons.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(RightButton, [this] { RightButtonClick(); });
    bind(LeftButton, [this] { LeftButtonClick(); });
    bind(BreakThroughButton, [this] { BreakThroughButtonClick(); });
    bind(ReturnButton, [this] { ReturnCloseMethod(); });
    _heroOperate = ViewRespondListener::HeroOperateEvent.Subscribe(
        [this](const std::shared_ptr<HeroLevelUpOrAscendParam>& param) { FinishBreakThrough(param); });
    _commandFail = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) { GrowStarFailed(command); });
}

void HeroNewBreakThroughView::BeforeBaseOnDisable() {
    // With an empty id DataReady is false, so Refresh draws nothing until SetData brings another
    // hero.
    ModelView().SetData(std::string());
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    _heroOperate.Reset();
    _commandFail.Reset();
    _sent.reset();
    Utility::SetActive(HeroGrowStarAnimator, false);
}

void HeroNewBreakThroughView::Register() {
    using T = HeroNewBreakThroughView;
    // A second call finds the type by name and leaves, so its fields are not added twice.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<T>(Name);
// The member's name itself becomes the registered field name, so renaming a member also changes
// the name under which its field is known.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(CurrentAttrText);
    PL_FIELD(AddAttrtext);
    PL_FIELD(AfterAttrText);
    PL_FIELD(GetMaxGrowStar);
    PL_FIELD(HeroName);
    PL_FIELD(HeroNameBg);
    PL_FIELD(HeroNatureImage);
    PL_FIELD(Realm);
    PL_FIELD(ShowRealm);
    PL_FIELD(StarQuality);
    PL_FIELD(ItemShowNode);
    PL_FIELD(CostItemContent);
    PL_FIELD(WaitForContent);
    PL_FIELD(StarTrees);
    PL_FIELD(GrowStarTimes);
    PL_FIELD(CurrentStarGrowStarTimes);
    PL_FIELD(AfterStarGrowStarTimes);
    PL_FIELD(HeroStarLists);
    PL_FIELD(CurrentStarList);
    PL_FIELD(AfterStarList);
    PL_FIELD(AfterStar);
    PL_FIELD(HeroGrowStarAnimator);
    PL_FIELD(AttrCanvasGroup);
    PL_FIELD(BreakThroughButton);
    PL_FIELD(LeftButton);
    PL_FIELD(RightButton);
    PL_FIELD(ReturnButton);
    PL_FIELD(CommonLoadSkeletonComponent);
#undef PL_FIELD
}
