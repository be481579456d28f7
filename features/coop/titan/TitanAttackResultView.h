#pragma once
// "TitanAttackResultView": the result of a fight against the alliance titan. It waits for the fight-end reply,
// then shows the fight's damage against the player's best, the titan's remaining health and escape countdown,
// the player's total damage and rank with the places it rose; it follows the titan's pushes while open.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class ShowTimeText;

class TitanAttackResultModelView : public ModelViewBase {
public:
    std::string TitanName;
    int64_t TitanTotalHp = 0;
    int64_t TitanLeftHp = 0;
    int32_t LeftTime = 0;
    int32_t MyDamage = 0;
    std::string TopPlayerName;
    bool ShowCountDownTime = false;
    int64_t HighestDamage = 0;
    bool IsNewRecord = false;
    int32_t OldRank = -1;
    int32_t NewRank = 0;
    int64_t PlayerTotalDamage = 0;

    // The health bar's share: 0 for a titan without health at its level.
    float HpRatio() const;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override { _recordJudged = false; }

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    // The best is compared once per fight: raising it must not turn the mark off on the next push.
    bool _recordJudged = false;
};

class TitanAttackResultView : public AbstractUiViewBase<TitanAttackResultModelView> {
public:
    static constexpr const char* Name = "TitanAttackResultView";
    static constexpr const char* TopAttackersViewName = "TopAttackersPopupView";

    engine::NodeRef WaitingPanel;
    engine::NodeRef InfoPanel;
    engine::NodeRef NewRecordNode;
    engine::Ref<engine::Text> TitanNameText;
    engine::Ref<engine::Text> HighestDamageText;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Slider> HpSlider;
    engine::NodeRef CountDownBackground;
    engine::Ref<ShowTimeText> EscapeTimer;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> TopPlayerNameText;
    engine::Ref<engine::Text> TotalDamageText;
    engine::Ref<engine::Text> RankText;
    engine::NodeRef RankRiseNode;
    engine::Ref<engine::Text> RankRiseText;
    engine::Ref<engine::Button> AttackAgainButton;
    engine::Ref<engine::Button> GoToMapButton;
    engine::Ref<engine::Button> MoreButton;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // Opened without a parameter: the fight-end command's statics are the source.
    void SetData(const std::any&) override {}
    // The back key does what the close button does; a close by the UI manager only closes.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    // Back to the hall's titan page, then closed.
    void CloseClick();

    void AttackAgainClick();
    void GoToMapClick();
    void MoreClick();
    // The hall on the titan page, and the HUD and scene the player came from (the map after a fight).
    static void GoBack();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
};
