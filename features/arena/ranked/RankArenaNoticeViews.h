#pragma once
// The ranked arena's two small pop-ups: the season announcement "RankingArenaPopupView", whose go button leads
// to the arena list, and the power notice "RankArenaNoticeTeamPowerView", which suggests strengthening the
// defence team and can be silenced until the next local midnight.

#include <string>

#include "features/arena/ArenaSeasonPopupView.h"
#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class FixedNativeBugToggle;

// The stored setting: the time stamp (device's local clock read as UTC) until which the notice stays silent.
inline constexpr const char* RankArenaNoticeKey = "RankArenaTeamNoticedToday";

class RankingArenaPopupView final : public ArenaSeasonPopupView<RankingArenaPopupView> {
public:
    static constexpr const char* Name = "RankingArenaPopupView";
};

class RankArenaNoticeTeamPowerView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "RankArenaNoticeTeamPowerView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* NoticeKey = RankArenaNoticeKey;
    static constexpr int64_t OneDay = 86400;

    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<::FixedNativeBugToggle> NoNoticeTodayToggle;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // With the toggle on, silences the notice until the next local midnight; then closes.
    void CloseMethod() override;

    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override { _buttons.Clear(); }

private:
    ButtonBindings _buttons;
};
