#pragma once
// The troop level-up result "TroopLevelUpResultView": its model view sends "troop_level_up"; the screen shows
// the consumed troops one by one and the level-up effect, then, once both the animation and the reply are done
// (in either order), the level and experience gained and the attribute rows, fading its panels in. The skip
// controls jump to the result once the reply has arrived.

#include <any>
#include <array>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/troop/AttrChange.h"
#include "features/hero_growth/troop/TroopLevelUpResultModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"

class CommandChangeInfo;
class EatHeroCardEffect;

class TroopLevelUpResultView : public AbstractUiViewBase<TroopLevelUpResultModelView> {
public:
    static constexpr const char* Name = "TroopLevelUpResultView";
    static constexpr const char* CardFlashPath = "Hero/LevelUp/Effects/HeroLevelUpXpFlash";
    static constexpr const char* TroopEffectPath = "Hero/LevelUp/Effects/HeroLevelUp";
    static constexpr const char* ResultEffectPath = "Hero/LevelUp/Effects/HeroLevelUp2";
    static constexpr double TroopEffectTime = 2.0;
    static constexpr double FadeTime = 1.0;
    static constexpr const char* Grown = "#50DF64";
    static constexpr const char* Unchanged = "#F6DEB8";

    float ShowTime = 0.5f;
    float ShowSmallCardTime = 0.05f;
    float ShowEffectTime = 1.4f;

    engine::Ref<engine::Button> SkipAnimationButton, SkipProcessButton;
    engine::NodeRef EffectContent, InfoPanel;
    engine::Ref<engine::Text> CurrentLevel, ChangeLevel, ChangeExp, ExpSliderText, LevelKeyText, MaxLevelText;
    engine::Ref<engine::Slider> ExpSlider;
    std::vector<engine::NodeRef> TroopBgEffect;
    std::vector<AttrChange> AttrChanges;  // indexed by GdsEnumTroopAttr
    engine::NodeRef EatTroopContent, TroopEffect, CloseNode;
    std::vector<engine::Ref<engine::CanvasGroup>> CanvasGroup;
    std::vector<engine::Ref<engine::Image>> TroopAvatarImgs, TroopBorderImgs;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A TroopLevelUpResultViewParam; anything else is ignored.
    void SetData(const std::any& param) override;
    void CloseMethod() override;
    void SkipProcessButtonClick();

    bool ShowResult() const { return showResult_; }
    static void Register();

protected:
    void PreparePreLoadResources() override;
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Routine CardsRoutine();
    engine::Routine FadeRoutine();
    void DrawResults();
    void DrawAttributes();
    void DestroyEffects();

    bool played_ = false;
    bool showResult_ = false;
    bool skip_ = false;
    bool replied_ = false;
    std::vector<engine::Ref<EatHeroCardEffect>> cards_;
    engine::NodeRef troopEffect_, resultEffect_;
    std::shared_ptr<TemplateUnit> cardUnit_, troopEffectUnit_, resultEffectUnit_;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> buttons_;
    Event<const CommandChangeInfo&>::Subscription levelUp_;
};
