/*
 * Opens the defence team editor from the power notice and, on closing with the toggle on, stores
 * the time until which the notice stays silent.
 */
#include "features/arena/ranked/RankArenaNoticeViews.h"

#include "features/arena/ranked/RankArenaView.h"
#include "foundation/Utility.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "ui/widgets/FixedNativeBugToggle.h"

void RankArenaNoticeTeamPowerView::BeforeBaseOnEnable() {
    _buttons.Bind(ConfirmBtn, [this] {
        RankArenaView::OpenDefenceTeamEditor(false);
        CloseMethod();
    });
}

void RankArenaNoticeTeamPowerView::CloseMethod() {
    const FixedNativeBugToggle* toggle = NoNoticeTodayToggle.Get();
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (toggle && toggle->isOn() && settings) {
        const int64_t now = Foundation::Utility::GetTimeStamp();
        // Rounds down to the day's start and adds a day: 200000 - 27200 + 86400 = 259200, which is
        // three full days. The double remainder keeps the offset non-negative for negative times;
        // exactly at midnight the result is the following one.
        const int64_t midnight = now - ((now % OneDay) + OneDay) % OneDay + OneDay;
        settings->SetInt(NoticeKey, static_cast<int32_t>(midnight));
    }
    AbstractUiViewBase<CommonModelViewBase>::CloseMethod();
}

void RankArenaNoticeTeamPowerView::Register() {
    using V = RankArenaNoticeTeamPowerView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "ConfirmBtn", &V::ConfirmBtn);
    engine::AddField(type, "NoNoticeTodayToggle", &V::NoNoticeTodayToggle);
}
