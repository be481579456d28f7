/*
 * Plays the show of a growth step and then presents its result. SetData hands the step to the
 * model; the first Refresh creates the card flashes and starts AnimationRoutine, while the operate
 * event may deliver the record at some point. The result needs both a finished animation and a
 * record, so the routine or the skip button announces the model again once both hold. Refresh then
 * reaches ShowResult, which fills the widgets and starts ShowChangeResult to fade them in and give
 * back the close buttons. CloseMethod stops the routines and clears what they created.
 */
#include "features/hero_growth/growth/LevelUpOrAscendResultView.h"

#include <algorithm>
#include <utility>

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/hero_growth/growth/EatHeroCardEffect.h"
#include "features/hero_growth/growth/HeroTroopStar.h"
#include "features/sound/SoundManager.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/AbstractCommand.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Layout.h"
#include "ui/cards/HeroUtil.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { Utility::SetTextContent(text, value); }

void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (engine::Text* label = text.Get()) label->color = color;
}

void Show(const engine::NodeRef& node, bool show) { Utility::SetActive(node, show); }

// The plus sign is part of the text and does not come from the value: 3 gives (+3) and 0 gives
// (+0).
std::string ResultPlus(int32_t value) { return base::Format("(+{0})", value); }

}  // namespace

void LevelUpOrAscendResultView::SetData(const std::any& param) {
    auto record = UiViewParam::ParamAs<HeroLevelUpResultViewParam>(param);
    if (!record) return;
    // The card area is visible from the start, while the result panel stays hidden until
    // ShowResult has filled it.
    Show(Content, true);
    Show(InfoPanel, false);
    returnList_ = record->ReturnList;
    ModelView().SetData(record->ViewType, record->HeroId, record->ExpHeroIdList, record->Cost, record->Param);
    // At this point the model has the design from before the step, so the old form is loaded
    // first. Its id is kept apart because the model replaces TargetGdsHero once the record is
    // read, and ShowChangeResult still needs the old star count.
    if (const GdsHero* design = ModelView().TargetGdsHero) {
        if (CommonLoadSkeletonComponent* model = HeroModel.Get()) model->LoadHeroUiSkeleton(design->Id, true);
        startHeroBaseId_ = design->Id;
    }
}

void LevelUpOrAscendResultView::PreparePreLoadResources() {
    // One unit stands for all three: they are requested together and only once. Each is read from
    // the back of the list right after its own request, so the pairs of lines must not be
    // reordered.
    if (!cardFlashUnit_) {
        AddPreloadTemplate(CardFlashPath);
        cardFlashUnit_ = PreloadResourceUnits.back();
        AddPreloadTemplate(GrowthEffectPath);
        growthEffectUnit_ = PreloadResourceUnits.back();
        AddPreloadTemplate(ResultEffectPath);
        resultEffectUnit_ = PreloadResourceUnits.back();
    }
}

void LevelUpOrAscendResultView::AfterBaseOnEnable() {
    // These flags steer one showing of the screen. Left set from an earlier one, they would keep
    // Refresh from starting the animation or end the wait for the record at once.
    animationPlayed_ = false;
    animationFinished_ = false;
    commandFailed_ = false;
    // The player cannot close while the step is under way; the buttons return after the result has
    // faded in or when the command fails.
    ShowCloseButtons(false);
    operate_ = ViewRespondListener::HeroOperateEvent.Subscribe(
        [this](const std::shared_ptr<HeroLevelUpOrAscendParam>& param) { HeroLevelUpOrAscendCallBack(param); });
    failToken_ = AbstractCommand::ExecuteFailEvent.Add(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) { OnCommandFailed(command); });
    // ShowChangeResult fades these groups up to 1, so they have to start out transparent.
    for (auto& group : FadeGroups)
        if (engine::CanvasGroup* fade = group.Get()) fade->alpha = 0;
    // Hidden until a record arrives, since there is no result to skip to before that.
    if (engine::Button* skip = SkipAnimationButton.Get()) skip->GetNode()->SetActive(false);
    Show(WaitForTransform, false);
    skipToken_ = Utility::AddButtonClickListener(SkipAnimationButton, [this] { SkipAnimationButtonClick(); });
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::LeveledUpOpen);
}

void LevelUpOrAscendResultView::BeforeBaseOnDisable() {
    // Undoes the subscriptions made in AfterBaseOnEnable. The handlers capture this screen, so one
    // left behind would go on acting on it after it is disabled, and a second enabling would add
    // another.
    operate_.Reset();
    AbstractCommand::ExecuteFailEvent.Remove(failToken_);
    failToken_ = 0;
    Utility::RemoveButtonClickListener(SkipAnimationButton, skipToken_);
    skipToken_ = 0;
}

// Only stores the record and does not announce it. AnimationRoutine finds it when it gets to its
// waiting loop, or the player asks for it through the skip button, which appears here.
void LevelUpOrAscendResultView::HeroLevelUpOrAscendCallBack(const std::shared_ptr<HeroLevelUpOrAscendParam>& param) {
    if (engine::Button* skip = SkipAnimationButton.Get()) skip->GetNode()->SetActive(true);
    ModelView().ResponseParam = param;
}

// The fail event also reports commands that other code has executed, so the address is compared
// with the one this model sent. If none was sent, that pointer is null and nothing matches.
void LevelUpOrAscendResultView::OnCommandFailed(AbstractCommand& command) {
    // A refused step never delivers its record: leave the waiting state and let the player close.
    if (&command != ModelView().SentCommand().get()) return;
    // Remembered in a flag because the failure may come while the cards are still flashing;
    // AnimationRoutine checks it only when it starts waiting for the record.
    commandFailed_ = true;
    Show(WaitForTransform, false);
    ShowCloseButtons(true);
}

void LevelUpOrAscendResultView::ShowCloseButtons(bool show) {
    for (auto& button : CloseButtons)
        if (engine::Button* close = button.Get()) close->GetNode()->SetActive(show);
}

// Prepares one flash for each thing consumed. A level-up takes its heroes from the ids the model
// saved before the command; ascension and breakthrough take heroes and items from the cost. A cost
// of 2 heroes and 3 items gives 5 flashes, with the heroes played first.
void LevelUpOrAscendResultView::FillCardFlashes() {
    LevelUpOrAscendResultModelView& model = ModelView();
    std::vector<std::string> heroes;
    std::vector<ItemNumberGroup> items;
    if (model.ViewType == ::ViewType::HeroLevelUp) {
        heroes = model.ExpCardBaseIdList;
    } else if (model.CostAndDependentData &&
               (model.ViewType == ::ViewType::HeroAscend || model.ViewType == ::ViewType::HeroBreakThrough)) {
        if (model.CostAndDependentData->CostHeroList) heroes = *model.CostAndDependentData->CostHeroList;
        if (model.CostAndDependentData->CostItemList) items = *model.CostAndDependentData->CostItemList;
    }
    const engine::Template* source = cardFlashUnit_ ? cardFlashUnit_->Resource : nullptr;
    engine::Node* content = Content.Get();
    std::function<EatHeroCardEffect*()> make = [source, content]() -> EatHeroCardEffect* {
        if (!source) return nullptr;
        engine::Node* made = engine::Engine::Current()->Instantiate(*source, content);
        return made->GetComponent<EatHeroCardEffect>();
    };
    if (!source) return;
    RefreshItemList<EatHeroCardEffect, std::string>(
        heroCardFlashes_, &heroes, nullptr,
        [](EatHeroCardEffect* flash, const std::string& id) { flash->SetData(id, {}, ConsumeType::Hero); }, content,
        make);
    RefreshItemList<EatHeroCardEffect, ItemNumberGroup>(
        itemCardFlashes_, &items, nullptr,
        [](EatHeroCardEffect* flash, const ItemNumberGroup& item) { flash->SetData({}, item, ConsumeType::Item); },
        content, make);
    // Hidden here so that AnimationRoutine can reveal them one by one. This covers the whole
    // lists, before they are cut to the data, so that surplus entries stay hidden as well.
    for (auto* list : {&heroCardFlashes_, &itemCardFlashes_})
        for (auto& flash : *list)
            if (EatHeroCardEffect* card = flash.Get()) card->GetNode()->SetActive(false);
    // Only the entries with data are flashed.
    heroCardFlashes_.resize(std::min(heroCardFlashes_.size(), heroes.size()));
    itemCardFlashes_.resize(std::min(itemCardFlashes_.size(), items.size()));
}

// Serves two stages. The first call starts the animation, even if a record is already there; later
// calls do nothing until the animation is over and the record is present.
void LevelUpOrAscendResultView::Refresh() {
    if (!animationPlayed_) {
        // Set before the routine starts, so that further announcements cannot start a second one.
        animationPlayed_ = true;
        FillCardFlashes();
        StartRoutine(AnimationRoutine());
    }
    if (!animationFinished_ || !ModelView().ResponseParam) return;
    ShowResult();
}

// Waits in real time, so a changed game time scale does not stretch the show. With 3 cards, the
// growth effect starts after three times ShowSmallCardTime plus one ShowEffectTime.
engine::Routine LevelUpOrAscendResultView::AnimationRoutine() {
    for (auto* list : {&heroCardFlashes_, &itemCardFlashes_})
        for (auto& flash : *list) {
            if (EatHeroCardEffect* card = flash.Get()) card->GetNode()->SetActive(true);
            co_await engine::WaitForSecondsRealtime(ShowSmallCardTime);
        }
    co_await engine::WaitForSecondsRealtime(ShowEffectTime);
    // The effect is optional: without its template or parent node the routine goes on with the
    // same timing.
    if (growthEffectUnit_ && growthEffectUnit_->Resource && EffectContent.Get())
        growthEffect_ = engine::Engine::Current()->Instantiate(*growthEffectUnit_->Resource, EffectContent.Get());
    // A breakthrough gets an extra wait, after which the model is swapped during the growth
    // effect. The design is read from the held hero because TargetGdsHero keeps the old form until
    // the record is processed.
    if (ModelView().ViewType == ::ViewType::HeroBreakThrough) {
        co_await engine::WaitForSecondsRealtime(BreakThroughModelReloadTime);
        // The breakthrough has already changed the held hero: show its new form.
        if (const GdsHero* design = ModelView().HeldDesign())
            if (CommonLoadSkeletonComponent* model = HeroModel.Get()) model->LoadHeroUiSkeleton(design->Id, true);
    }
    co_await engine::WaitForSecondsRealtime(GrowthEffectTime);
    // Has to be set before the final announcement, or Refresh would turn it away.
    animationFinished_ = true;
    bool first = true;
    // Checks once per frame for the record. If it is already there, the loop is passed over and
    // the waiting hint never appears; otherwise the hint is switched on in the first round only.
    while (!ModelView().ResponseParam) {
        // Ends without announcing anything: OnCommandFailed has already hidden the hint and shown
        // the close buttons, and there is no result to draw.
        if (commandFailed_) co_return;
        if (first) Show(WaitForTransform, true);
        first = false;
        co_await engine::NextFrame();
    }
    Show(WaitForTransform, false);
    ModelView().Refresh();
}

void LevelUpOrAscendResultView::SkipAnimationButtonClick() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->NormalButtonClick();
    // A running tutorial guide blocks skipping, and without a record there would be nothing to
    // show.
    if (TutorialManager::IsGuiding || !ModelView().ResponseParam) return;
    animationFinished_ = true;
    if (engine::Button* skip = SkipAnimationButton.Get()) skip->GetNode()->SetActive(false);
    // Stopped before the announcement. Left running, AnimationRoutine would later make its own
    // announcement and the result would be drawn a second time.
    StopAllRoutines();
    Show(WaitForTransform, false);
    ModelView().Refresh();
}

void LevelUpOrAscendResultView::ShowResult() {
    LevelUpOrAscendResultModelView& model = ModelView();
    // The result is drawn once; the skip button has nothing left to skip.
    if (engine::Button* skip = SkipAnimationButton.Get()) skip->GetNode()->SetActive(false);
    // Only hidden here and destroyed in CloseMethod, whereas an earlier result effect is destroyed
    // at once so that two never overlap.
    if (engine::Node* growth = growthEffect_.Get()) growth->SetActive(false);
    DestroyEffect(resultEffect_);
    if (resultEffectUnit_ && resultEffectUnit_->Resource && EffectContent.Get())
        resultEffect_ = engine::Engine::Current()->Instantiate(*resultEffectUnit_->Resource, EffectContent.Get());
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayBaseSound("HeroLevelUp3");

    const bool levelUp = model.ViewType == ::ViewType::HeroLevelUp;
    const bool ascend = model.ViewType == ::ViewType::HeroAscend;
    const bool breakThrough = model.ViewType == ::ViewType::HeroBreakThrough;
    // A breakthrough shows neither of the two titles; it shares only the AscendInfo block with
    // ascension.
    Show(LevelUpTitle, levelUp);
    Show(ExpInfo, levelUp);
    Show(AscendTitle, ascend);
    Show(AscendInfo, ascend || breakThrough);

    SetText(MaxLevelText, I18N::GetString("ui_level_max"));
    SetText(LevelKeyText, I18N::GetString("ui_level"));
    SetText(CurrentLevel, std::to_string(model.CurrentLevel));
    SetText(CurrentAttack, std::to_string(model.CurrentAttack));
    SetText(CurrentDefense, std::to_string(model.CurrentDefense));
    SetText(CurrentHp, std::to_string(model.CurrentHp));
    SetText(BeforeAttack, std::to_string(model.BeforeAttack));
    SetText(BeforeDefense, std::to_string(model.BeforeDefense));
    SetText(BeforeHp, std::to_string(model.BeforeHp));
    SetText(SkillLevel, std::to_string(model.CurrentSkillLevel));
    SetText(ChangeLevel, ResultPlus(model.ChangeLevel));
    SetText(ChangeExp, ResultPlus(model.ChangeExp));
    SetText(SkillName, I18N::GetString(model.SkillName));
    SetText(TeamCostName, I18N::GetString("ui_team_cost"));
    SetText(TeamCostValue, std::to_string(model.CurrentTeamCost));
    SetText(LevelTextInAscensionPanel, I18N::GetString("ui_level") + std::to_string(model.CurrentLevel));

    // The sprites are delivered through callbacks, so each one copies the reference to its image
    // and does not go through the screen.
    if (model.GdsSkill)
        GetSpriteUtil::GetSpriteAsync(
            model.GdsSkill->Icon,
            [icon = SkillIcon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
            this);
    if (model.TargetGdsHero)
        GetSpriteUtil::GetTroopBorderSpriteAsync(
            model.TargetGdsHero->Element,
            [border = SkillBorder](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(border, sprite);
            },
            this);

    // At the top level the bar is full and a text replaces the numbers. Below it, 30 of 120
    // experience gives a bar of 0.25 and the text (30/120). A requirement of 0 gives an empty bar,
    // which avoids dividing by zero.
    const bool atMaxLevel = model.CurrentLevel == model.CurrentMaxLevel;
    if (atMaxLevel) {
        Utility::SetSlider(ExpSlider, 1.0f);
        SetText(ExpSliderText, I18N::GetString("ui_level_max"));
    } else {
        Utility::SetSlider(ExpSlider, model.CurrentMaxExp != 0 ? static_cast<float>(model.CurrentExp) /
                                                                     static_cast<float>(model.CurrentMaxExp)
                                                               : 0.0f);
        SetText(ExpSliderText, base::Format("({0}/{1})", model.CurrentExp, model.CurrentMaxExp));
    }
    if (engine::Text* maxText = MaxLevelText.Get()) maxText->GetNode()->SetActive(atMaxLevel);

    Utility::ShowNodeCount(&RealAscend, model.CurrentAscend);
    Utility::ShowNodeCount(&MaxAscend, model.MaxAscend);
    if (HeroTroopStar* stars = Star.Get()) stars->SetData(model.TargetGdsHero, false);

    // A breakthrough shows the skill's description, the other steps just a message. The limit is
    // tested before the change: rising from 4 to 5 with a maximum of 5 reports the limit, while
    // rising from 3 to 4 reports a level-up.
    if (breakThrough && model.GdsSkill) {
        SetText(SkillDesc, HeroUtil::GetSkillDescription(*model.GdsSkill, model.CurrentSkillLevel, model.CurrentAttack,
                                                         model.MaxHealth));
    } else if (model.CurrentSkillLevel == model.MaxSkillLevel) {
        SetText(SkillDesc, I18N::GetString("ui_reach_max_limit"));
    } else {
        SetText(SkillDesc, I18N::GetString(model.ChangeSkillLevel != 0 ? "ui_skill_level_up" : "ui_skill_level_not_up"));
    }

    // Green marks a gain. Without one, the values and the skill text are white and the bracketed
    // differences grey; both cases are set, so no colour is left from an earlier result.
    SetColor(CurrentLevel, model.ChangeLevel > 0 ? Green : White);
    SetColor(ChangeLevel, model.ChangeLevel > 0 ? Green : Grey);
    SetColor(ChangeExp, model.ChangeExp > 0 ? Green : Grey);
    SetColor(SkillLevel, model.ChangeSkillLevel > 0 ? Green : White);
    SetColor(SkillDesc, model.ChangeSkillLevel > 0 ? Green : White);

    // The member has the same name as its type, so the leading :: is needed to reach the type.
    if (model.TargetGdsHero)
        if (::CommonHeroEffectLightComponent* glow = CommonHeroEffectLightComponent.Get())
            glow->ShowHeroEffectLight(model.TargetGdsHero->Element);
    // Shown before the routine starts, because ShowChangeResult passes over fade groups that are
    // not active in the hierarchy, as any inside a hidden panel would be.
    Show(InfoPanel, true);
    StartRoutine(ShowChangeResult());
}

// Places count effects one by one and records them in spawned, from which CloseMethod returns them
// to the pool. The list is held by reference across the waits, so it must outlive the routine;
// both callers pass a member of the screen.
engine::Routine LevelUpOrAscendResultView::SpawnStarEffects(TemplateUnit* unit, int32_t count, double interval,
                                                            std::vector<engine::NodeRef>& spawned) {
    if (count <= 0) co_return;
    // Loads only on first use; if a request was made earlier, this just waits for it to complete.
    if (!unit->Requested) unit->Load();
    // Trivial captures only: the unit belongs to the screen, which owns this routine.
    co_await engine::WaitUntil([unit] { return unit->Loaded; });
    for (int32_t i = 0; i < count; ++i) {
        // Without a resource nothing is placed, but the interval is still waited for, so 3 stars
        // take three intervals either way.
        engine::Node* made = unit->Resource ? engine::Engine::Current()->Pool().Take(*unit->Resource,
                                                                                        HeroTroopStarAnimation.Get())
                                            : nullptr;
        if (made) spawned.emplace_back(made);
        co_await engine::WaitForSecondsRealtime(interval);
    }
}

// For a breakthrough the stars are played first, and only then do the result groups fade in. Other
// steps go straight to the fading.
engine::Routine LevelUpOrAscendResultView::ShowChangeResult() {
    LevelUpOrAscendResultModelView& model = ModelView();
    if (model.ViewType == ::ViewType::HeroBreakThrough && HeroTroopStarAnimation.Get()) {
        // Going from 3 to 5 stars plays 3 full-star effects and then 2 new-star effects. If the
        // new design is missing, the end count equals the start count and no new star appears.
        const GdsHero* start = OptionalRecord(GdsManager::IdHeroDictionary, startHeroBaseId_);
        const int32_t startStars = start ? start->Star : 0;
        const int32_t endStars = model.TargetGdsHero ? model.TargetGdsHero->Star : startStars;
        engine::Node* strip = HeroTroopStarAnimation.Get();
        // Sized for the final number of stars before the strip is shown, so it does not grow while
        // they arrive: cells 60 wide and 5 stars give 300.
        if (auto* grid = strip->GetComponent<engine::GridLayoutGroup>())
            strip->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                    grid->cellSize.x * static_cast<float>(endStars));
        co_await engine::WaitForSecondsRealtime(StripShowDelay);
        strip->SetActive(true);
        // Loaded once per screen and released with it.
        if (!fullStarUnit_)
            fullStarUnit_ =
                std::make_shared<TemplateUnit>(FullStarEffectPath, this, AssetBundleManager::UnloadEnum::WithDelegator);
        if (!newStarUnit_)
            newStarUnit_ =
                std::make_shared<TemplateUnit>(NewStarEffectPath, this, AssetBundleManager::UnloadEnum::WithDelegator);
        // Each call is awaited, so the old stars are all in place before the first new one.
        co_await SpawnStarEffects(fullStarUnit_.get(), startStars, FullStarInterval, fullStarEffects_);
        co_await SpawnStarEffects(newStarUnit_.get(), endStars - startStars, NewStarInterval, newStarEffects_);
    }
    for (auto& group : FadeGroups) {
        engine::CanvasGroup* fade = group.Get();
        // Groups that are not shown for this kind of step are skipped without a wait, so they
        // leave no gap in the sequence.
        if (!fade || !fade->GetNode()->ActiveInHierarchy()) continue;
        engine::TweenFade(*fade, 1.0f, FadeTime)->SetIgnoreTimeScale();
        // The next group starts after ShowTime, not when the fade ends: if FadeTime is longer,
        // neighbouring fades overlap.
        co_await engine::WaitForSecondsRealtime(ShowTime);
    }
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroUpgradeAnimStop);
    ShowCloseButtons(true);
}

// Clears the caller's reference along with the node, so calling it again, or with no effect made,
// does nothing.
void LevelUpOrAscendResultView::DestroyEffect(engine::NodeRef& effect) {
    if (engine::Node* node = effect.Get()) engine::Engine::Current()->Destroy(node);
    effect = nullptr;
}

void LevelUpOrAscendResultView::CloseMethod() {
    // Comes first, so that no routine resumes and touches nodes that are taken down below.
    StopAllRoutines();
    LevelUpOrAscendResultModelView& model = ModelView();
    const ::ViewType viewType = model.ViewType;
    const std::string targetId = model.TargetId;
    // With the record gone and the animation marked unfinished, an announcement during closing
    // cannot draw the result again.
    model.ResponseParam.reset();
    animationFinished_ = false;
    for (auto& group : FadeGroups)
        if (engine::CanvasGroup* fade = group.Get()) fade->alpha = 0;
    // The card flashes were created under this node and go with it; clearing their lists further
    // down just drops the references.
    if (engine::Node* content = Content.Get()) Utility::DestroyAllChildren(*content);
    DestroyEffect(growthEffect_);
    DestroyEffect(resultEffect_);
    // The star effects were taken from the pool and go back there, unlike the growth and result
    // effects, which were instantiated and are destroyed.
    if (engine::Engine* engine = engine::Engine::Current()) {
        for (auto* list : {&fullStarEffects_, &newStarEffects_})
            for (auto& star : *list) engine->Pool().Return(star.Get());
    }
    fullStarEffects_.clear();
    newStarEffects_.clear();
    heroCardFlashes_.clear();
    itemCardFlashes_.clear();
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::LevelUpConfirm);
    // Only an ascension leads on to the hero's detail page, which is opened before this screen
    // closes and receives the return list given to SetData.
    if (viewType == ::ViewType::HeroAscend) ViewHelper::OpenHeroDetailPage(returnList_, targetId, {});
    AbstractUiViewBase::CloseMethod();
}

// The names are plain strings that the compiler does not compare with the members, so a renamed
// member still builds under its old name. Of the timings used by the routines, only
// ShowSmallCardTime, ShowEffectTime and ShowTime are registered.
void LevelUpOrAscendResultView::Register() {
    using engine::AddField;
    using V = LevelUpOrAscendResultView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ShowSmallCardTime", &V::ShowSmallCardTime);
    AddField(type, "ShowEffectTime", &V::ShowEffectTime);
    AddField(type, "ShowTime", &V::ShowTime);
    AddField(type, "White", &V::White);
    AddField(type, "Grey", &V::Grey);
    AddField(type, "Green", &V::Green);
    AddField(type, "FadeGroups", &V::FadeGroups);
    AddField(type, "RealAscend", &V::RealAscend);
    AddField(type, "MaxAscend", &V::MaxAscend);
    AddField(type, "AscendInfo", &V::AscendInfo);
    AddField(type, "InfoPanel", &V::InfoPanel);
    AddField(type, "LevelUpTitle", &V::LevelUpTitle);
    AddField(type, "AscendTitle", &V::AscendTitle);
    AddField(type, "ExpInfo", &V::ExpInfo);
    AddField(type, "SkipAnimationButton", &V::SkipAnimationButton);
    AddField(type, "CurrentLevel", &V::CurrentLevel);
    AddField(type, "ChangeLevel", &V::ChangeLevel);
    AddField(type, "ExpSliderText", &V::ExpSliderText);
    AddField(type, "ChangeExp", &V::ChangeExp);
    AddField(type, "BeforeAttack", &V::BeforeAttack);
    AddField(type, "CurrentAttack", &V::CurrentAttack);
    AddField(type, "BeforeDefense", &V::BeforeDefense);
    AddField(type, "CurrentDefense", &V::CurrentDefense);
    AddField(type, "BeforeHp", &V::BeforeHp);
    AddField(type, "CurrentHp", &V::CurrentHp);
    AddField(type, "SkillName", &V::SkillName);
    AddField(type, "SkillDesc", &V::SkillDesc);
    AddField(type, "SkillLevel", &V::SkillLevel);
    AddField(type, "LevelKeyText", &V::LevelKeyText);
    AddField(type, "MaxLevelText", &V::MaxLevelText);
    AddField(type, "LevelTextInAscensionPanel", &V::LevelTextInAscensionPanel);
    AddField(type, "TeamCostName", &V::TeamCostName);
    AddField(type, "TeamCostValue", &V::TeamCostValue);
    AddField(type, "ExpSlider", &V::ExpSlider);
    AddField(type, "SkillIcon", &V::SkillIcon);
    AddField(type, "SkillBorder", &V::SkillBorder);
    AddField(type, "Star", &V::Star);
    AddField(type, "Content", &V::Content);
    AddField(type, "EffectContent", &V::EffectContent);
    AddField(type, "HeroTroopStarAnimation", &V::HeroTroopStarAnimation);
    AddField(type, "WaitForTransform", &V::WaitForTransform);
    AddField(type, "CommonHeroEffectLightComponent", &V::CommonHeroEffectLightComponent);
    AddField(type, "HeroModel", &V::HeroModel);
}
