/*
 * Shows one stage skill's progress and answers taps on it. Init keeps the record and starts the
 * icon load; from then on SetCountdown draws the text, the fill and the full effect, whether the
 * call comes from Init, from the battle's refresh event or from the delayed refill. The event
 * handler and the click listener live between OnEnable and OnDisable, so ClickButton must be set
 * before the button is enabled. Delayed calls carry the button as their target, which lets
 * OnDisable cancel them together. The template loader is static and keeps one template for its
 * callers.
 */
#include "battle/presentation/StageSkillButton.h"

#include <string>

#include "battle/model/fight/StageSkill.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

// Without a record or its skill the icon stays as it is, but the count is still drawn. The count
// starts with all turns to go: for 5 turns SetCountdown(5) gives 0 passed and "0/5".
void StageSkillButton::Init(const GdsStageSkill* data, int32_t totalTurns, bool isShowFloatView) {
    gdsData = data;
    TotalTurns = totalTurns;
    IsShowFloatView = isShowFloatView;
    const GdsSkill* skill = data ? data->SkillEffect() : nullptr;
    if (ImageCom.Get() && skill) {
        const engine::Ref<engine::Image> image = ImageCom;
        GetSpriteUtil::GetSpriteAsync(
            skill->Icon,
            [image](const engine::AssetRef& sprite, engine::Object*) {
                // The sprite can arrive after the image is gone, so the reference is resolved here
                // and not when the load starts.
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            this);
    }
    SetCountdown(TotalTurns);
}

void StageSkillButton::SetCountdown(int32_t countdown) {
    // With 5 total turns and 2 to go, 3 have passed: the text is "3/5" and the fill 0.6.
    const int32_t passed = TotalTurns - countdown;
    if (CountdownText.Get())
        Utility::SetTextContent(CountdownText, std::to_string(passed) + "/" + std::to_string(TotalTurns));
    // With no turns at all nothing has passed: the fill stays empty rather than dividing by zero.
    if (ShowChangingProgress* slider = CountdownSlider.Get())
        slider->SetValue(TotalTurns == 0 ? 0.0f : static_cast<float>(passed) / static_cast<float>(TotalTurns));
    if (countdown == 0 && FullEffect.Get()) {
        Utility::SetActive(FullEffect, true);
        const engine::NodeRef effect = FullEffect;
        engine::Tweens::DelayedCall(FullEffectDuration, [effect] {
            Utility::SetActive(effect, false);
        })->SetTarget(this);
    }
}

void StageSkillButton::OnRefreshStageSkill(const std::shared_ptr<StageSkill>& skill, int32_t oldTurn, int32_t newTurn,
                                           int32_t totalTurns) {
    // Stored ahead of the id check, so another skill's refresh also changes the total that the
    // next SetCountdown and the tip use.
    TotalTurns = totalTurns;
    // The event is shared, so a button picks out its own skill by id; the two records need not be
    // the same object.
    if (!skill || !skill->GdsData || !gdsData || gdsData->_skillId != skill->GdsData->_skillId) return;
    // A falling or equal count, such as 5 to 4, is drawn at once; a rise, such as 1 to 5, goes on
    // to the refill below.
    if (newTurn <= oldTurn) return SetCountdown(newTurn);
    // The skill fired and its count began again: full first, then the new count.
    SetCountdown(0);
    const engine::Ref<StageSkillButton> self(this);
    // RefillDelay is shorter than FullEffectDuration, so the count drops back at 0.6 s while the
    // effect stays until 1.0 s. A non-zero newTurn does not touch the effect.
    engine::Tweens::DelayedCall(RefillDelay, [self, newTurn] {
        if (StageSkillButton* button = self.Get()) button->SetCountdown(newTurn);
    })->SetTarget(this);
}

void StageSkillButton::OnClickStageIcon() {
    const GdsSkill* skill = gdsData ? gdsData->SkillEffect() : nullptr;
    if (IsShowFloatView) {
        const std::string name = skill ? I18N::GetString(skill->DisplayName) : std::string();
        // The total turns fill {0} of the description: "Falls every {0} turns" with 4 reads "Falls
        // every 4 turns".
        const std::string desc =
            skill ? I18N::GetString(skill->Description, {std::to_string(TotalTurns)}) : std::string();
        const engine::NodeRef anchor(GetNode());
        // The strings are captured by value because the locals end with this call, while the
        // window may come later.
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [anchor, name, desc](FloatView* view) {
            if (view) view->NormalSetData(anchor.Get(), name, desc, FloatViewAlignmentType::BottomMiddle, 0, 0);
        });
        return;
    }
    // The record travels as const GdsStageSkill*, the exact type
    // StageSkillDescriptionView::SetData casts to.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("StageSkillDescription", gdsData);
    engine::Log::Debug("OnClickStageIcon :" + (skill ? skill->Id : std::string()));
}

void StageSkillButton::OnEnable() {
    // The handler holds a bare this, so the subscription must end with OnDisable. shared_ptr<void>
    // hides the event's type but still runs the Subscription's own destructor when the list is
    // cleared.
    _subscriptions.push_back(
        std::make_shared<Event<const std::shared_ptr<StageSkill>&, int32_t, int32_t, int32_t>::Subscription>(
            AbstractBattleViewEvent::RefreshStageSkillEvent.Subscribe(
                [this](const std::shared_ptr<StageSkill>& skill, int32_t oldTurn, int32_t newTurn, int32_t total) {
                    OnRefreshStageSkill(skill, oldTurn, newTurn, total);
                })));
    if (engine::Button* button = ClickButton.Get())
        _clickToken = button->onClick.AddListener([this] { OnClickStageIcon(); });
}

void StageSkillButton::OnDisable() {
    _subscriptions.clear();
    if (engine::Button* button = ClickButton.Get()) button->onClick.RemoveListener(_clickToken);
    _clickToken = 0;
    // Cancels the pending refill as well, which would otherwise redraw a disabled button.
    engine::Tweens::Kill(this);
}

void StageSkillButton::LordSkillButtonTemplateAsync(std::function<void(const engine::Template*)> callback) {
    Utility::GetTemplateFieldAsync<engine::Template>(_stageSkillButtonTemplateField, Path,
                                                     [callback = std::move(callback)](const engine::Template* loaded) {
                                                         // Kept before the callback runs, so a callback that
                                                         // asks for the template again finds the field set.
                                                         _stageSkillButtonTemplateField = loaded;
                                                         if (callback) callback(loaded);
                                                     });
}

// Drops the pointer without freeing the template; the next request has to load it again.
void StageSkillButton::ResetStaticFields() { _stageSkillButtonTemplateField = nullptr; }

void StageSkillButton::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<StageSkillButton>("StageSkillButton", engine::PhaseNone);
    // Templates refer to fields by these strings, so a rename has to be made on both sides.
    // gdsData is left out because Init supplies it.
    engine::AddField(type, "ImageCom", &StageSkillButton::ImageCom);
    engine::AddField(type, "ClickButton", &StageSkillButton::ClickButton);
    engine::AddField(type, "CountdownText", &StageSkillButton::CountdownText);
    engine::AddField(type, "CountdownSlider", &StageSkillButton::CountdownSlider);
    engine::AddField(type, "FullEffect", &StageSkillButton::FullEffect);
    engine::AddField(type, "TotalTurns", &StageSkillButton::TotalTurns);
    engine::AddField(type, "IsShowFloatView", &StageSkillButton::IsShowFloatView);
}
