#pragma once
// The war map's HUD "GVGHudView", laid over the map for as long as the player stays on it: the phase tip once
// on entry, the way back to the alliance hall (the back key too), a button that picks an enemy to attack, the
// war's rules, and the war's battle information and battle message panels.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class CommonNoticeTipItem;
class GvgBattleInfo;
class GvgBattleMessagePanel;

class GvgHudViewIps : public UiViewParam {
public:
    // Show the phase tip once on this opening.
    bool ShowTip = false;

    GvgHudViewIps() = default;
    explicit GvgHudViewIps(bool showTip) : ShowTip(showTip) {}
    std::string ToViewDataLog() override { return std::string(); }
};

class GvgHudModelView : public ModelViewBase {
public:
    ::AllianceWarStatus AllianceWarStatus = ::AllianceWarStatus::GapPeriod;
    bool PlayerWarSignUp = false;

    bool DataReady() const override;
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    void SetData() { InvokeDataChangeEvent(); }
    void RefreshView() { InvokeDataChangeEvent(); }
    // The player id of a random enemy team that can be attacked now (Normal), drawn uniformly among the target
    // group's teams in list order from the engine's random source; none without one.
    std::optional<std::string> GetFightEnemy() const;

private:
    std::vector<std::shared_ptr<void>> _subscriptions;
};

class GvgHudView : public AbstractUiViewBase<GvgHudModelView> {
public:
    static constexpr const char* Name = "GVGHudView";
    static constexpr const char* IntroduceViewName = "GVGIntroducePopupView";
    static constexpr const char* AllianceViewName = "AllianceView";

    // The scene the HUD returns to when the player leaves the war map.
    static inline ::SceneEnum LastScene = ::SceneEnum::City;

    engine::Ref<CommonNoticeTipItem> TipTemplates;
    engine::NodeRef TipContent;
    // How far a tip rises, and the seconds of its rise and of its fade.
    float MoveY = 100.0f;
    float StayTime = 1.0f;
    engine::Ref<engine::Button> ReturnToCityButton;
    engine::Ref<engine::Button> GvgIntroduceButton;
    engine::Ref<engine::Button> FindEnemyButton;
    engine::NodeRef PlayerWarNotSignUpTip;
    engine::NodeRef PlayerEnergyPanel;
    engine::Ref<::GvgBattleInfo> GvgBattleInfo;
    engine::Ref<::GvgBattleMessagePanel> GvgBattleMessagePanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The war map stays visible under the HUD.
    bool DontCloseSceneCamera() const override { return true; }
    // A GvgHudViewIps is kept; anything else stores one without the tip.
    void SetData(const std::any& param) override;
    // The back key leaves the war map as the return button does.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void ReturnToCityButtonClick();
    void FindEnemyButtonClick();
    void GvgIntroduceButtonClick();
    // The HUD's own toast: rises MoveY over StayTime, fades from 1 s after its start, then is destroyed.
    void ShowCommonNoticeTip(const std::string& text);

    const std::shared_ptr<GvgHudViewIps>& Param() const { return _ips; }

    static void ResetStaticFields() { LastScene = ::SceneEnum::City; }
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    std::shared_ptr<GvgHudViewIps> _ips;
    std::vector<std::shared_ptr<void>> _clicks;
};
