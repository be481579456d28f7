/*
 * Declares the view half of a model/view pair, with its timings, engine widgets and the private
 * state of one animated sequence. SetData takes in the parameters, engine routines carry the timed
 * steps, and HeroLevelUpOrAscendCallBack receives the growth record, the same type that the
 * operate_ subscription carries. The animation and the command's reply are tracked apart, by two
 * animation flags and a refusal flag. Template units are held as members, and the nodes of the
 * effects are kept beside them so that they can be destroyed later.
 */
#pragma once
// The growth result screen "LevelUpOrAscendResultView": its model view sends the level-up, ascension or
// breakthrough command; the screen flashes the consumed cards, plays the growth effect and, once the step's
// before/after record has arrived, shows the values before and after and fades its panels in. The close
// buttons stay hidden until the panels are in (or the command was refused).

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/growth/LevelUpOrAscendResultModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"

class AbstractCommand;
class CommonHeroEffectLightComponent;
class CommonLoadSkeletonComponent;
class EatHeroCardEffect;
class HeroTroopStar;

class LevelUpOrAscendResultView : public AbstractUiViewBase<LevelUpOrAscendResultModelView> {
public:
    // Name is the key under which ViewPath and ViewLayer look up the registration, so it must
    // change together with the registry entry.
    static constexpr const char* Name = "LevelUpOrAscendResultView";
    // The five template paths have one counterpart each among the unit members at the end of the
    // class.
    static constexpr const char* CardFlashPath = "Hero/LevelUpOrAscendResultView/Templates/EatHeroCardEffect";
    static constexpr const char* GrowthEffectPath = "Hero/LevelUpOrAscendResultView/Templates/HeroGrowthEffect";
    static constexpr const char* ResultEffectPath = "Hero/LevelUpOrAscendResultView/Templates/HeroResultEffect";
    static constexpr const char* FullStarEffectPath = "Hero/LevelUpOrAscendResultView/Templates/FullStarEffect";
    static constexpr const char* NewStarEffectPath = "Hero/LevelUpOrAscendResultView/Templates/NewStarEffect";
    // The breakthrough reloads the hero model this long into the growth effect.
    static constexpr double BreakThroughModelReloadTime = 1.72;
    // With 2.0 here and the model reload at 1.72, a breakthrough leaves 0.28 seconds of this span
    // for the new model.
    static constexpr double GrowthEffectTime = 2.0;
    static constexpr double FadeTime = 1.0;
    static constexpr double StripShowDelay = 0.5;
    static constexpr double FullStarInterval = 0.1;
    static constexpr double NewStarInterval = 0.15;

    // Tuning, in real seconds.
    float ShowSmallCardTime = 0.05f;
    float ShowEffectTime = 1.4f;
    float ShowTime = 0.5f;
    engine::Color White{1, 1, 1, 1};
    engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
    engine::Color Green{0.3f, 0.9f, 0.4f, 1};

    std::vector<engine::Ref<engine::CanvasGroup>> FadeGroups;
    std::vector<engine::NodeRef> RealAscend;
    std::vector<engine::NodeRef> MaxAscend;
    engine::NodeRef AscendInfo, InfoPanel, LevelUpTitle, AscendTitle, ExpInfo;
    engine::Ref<engine::Button> SkipAnimationButton;
    engine::Ref<engine::Text> CurrentLevel, ChangeLevel, ExpSliderText, ChangeExp, BeforeAttack, CurrentAttack,
        BeforeDefense, CurrentDefense, BeforeHp, CurrentHp, SkillName, SkillDesc, SkillLevel, LevelKeyText,
        MaxLevelText, LevelTextInAscensionPanel, TeamCostName, TeamCostValue;
    engine::Ref<engine::Slider> ExpSlider;
    engine::Ref<engine::Image> SkillIcon, SkillBorder;
    engine::Ref<HeroTroopStar> Star;
    engine::NodeRef Content, EffectContent, HeroTroopStarAnimation, WaitForTransform;
    // The field hides the class of the same name inside this scope, so the leading :: is needed to
    // reach the type.
    engine::Ref<::CommonHeroEffectLightComponent> CommonHeroEffectLightComponent;
    engine::Ref<CommonLoadSkeletonComponent> HeroModel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A HeroLevelUpResultViewParam; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;

    void HeroLevelUpOrAscendCallBack(const std::shared_ptr<HeroLevelUpOrAscendParam>& param);
    void SkipAnimationButtonClick();

    bool AnimationPlayed() const { return animationPlayed_; }
    bool AnimationFinished() const { return animationFinished_; }
    static void Register();

protected:
    void PreparePreLoadResources() override;
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine AnimationRoutine();
    engine::Routine ShowChangeResult();
    // unit is a raw pointer and spawned a reference, so both must outlive the running routine; the
    // unit and effect members of this class do so as long as the view exists and they are not
    // reset.
    engine::Routine SpawnStarEffects(TemplateUnit* unit, int32_t count, double interval,
                                     std::vector<engine::NodeRef>& spawned);
    void FillCardFlashes();
    void ShowResult();
    void ShowCloseButtons(bool show);
    void OnCommandFailed(AbstractCommand& command);
    // Takes the handle by non-const reference, so the caller's member itself can be cleared.
    void DestroyEffect(engine::NodeRef& effect);

    std::string startHeroBaseId_;
    bool animationPlayed_ = false;
    bool animationFinished_ = false;
    // The step's command was refused: no record will come.
    bool commandFailed_ = false;
    std::shared_ptr<TemplateUnit> cardFlashUnit_, growthEffectUnit_, resultEffectUnit_, fullStarUnit_, newStarUnit_;
    engine::NodeRef growthEffect_, resultEffect_;
    std::vector<engine::NodeRef> fullStarEffects_, newStarEffects_;
    std::vector<engine::Ref<EatHeroCardEffect>> heroCardFlashes_, itemCardFlashes_;
    // Being optional, it tells "no list was given" apart from a list that is empty.
    std::optional<std::vector<std::string>> returnList_;
    Event<const std::shared_ptr<HeroLevelUpOrAscendParam>&>::Subscription operate_;
    // Plain tokens, unlike the subscription object above; 0 is their value before any listener is
    // added.
    EventToken failToken_ = 0;
    EventToken skipToken_ = 0;
};
