#pragma once
// A stage skill button: the skill's icon and how many of its turns have passed, full for a second when the
// skill fires; a tap shows the skill's float tip or its description pop-up. Used on the battle page and on
// the pages that list a stage's skills.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

struct GdsStageSkill;
class ShowChangingProgress;
class StageSkill;

class StageSkillButton : public engine::Component {
public:
    static constexpr const char* Path = "Common/Prefabs/StageSkillButton";
    // Seconds the fired skill shows full before its new count.
    static constexpr double RefillDelay = 0.6;
    // Seconds the full effect shows.
    static constexpr double FullEffectDuration = 1.0;

    const GdsStageSkill* gdsData = nullptr;
    engine::Ref<engine::Image> ImageCom;
    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Text> CountdownText;
    engine::Ref<ShowChangingProgress> CountdownSlider;
    engine::NodeRef FullEffect;
    int32_t TotalTurns = 0;
    bool IsShowFloatView = false;

    // Keeps the three values, loads the skill's icon into the image and shows no turn passed.
    void Init(const GdsStageSkill* data, int32_t totalTurns, bool isShowFloatView);
    // countdown: turns still to go. Shows "<passed>/<total>" and the fill passed / total (empty for 0 total
    // turns); at 0 the full effect shows for a second. Each part is skipped without its widget.
    void SetCountdown(int32_t countdown);
    void OnClickStageIcon();

    // Hands the button template to the callback, loading it once and keeping it until the soft reload.
    static void LordSkillButtonTemplateAsync(std::function<void(const engine::Template*)> callback);
    static void ResetStaticFields();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRefreshStageSkill(const std::shared_ptr<StageSkill>& skill, int32_t oldTurn, int32_t newTurn,
                             int32_t totalTurns);

    std::vector<std::shared_ptr<void>> _subscriptions;
    EventToken _clickToken = 0;

    static inline const engine::Template* _stageSkillButtonTemplateField = nullptr;
};
