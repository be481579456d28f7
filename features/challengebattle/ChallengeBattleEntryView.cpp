/*
 * Keeps a host screen's entry button in step with the season: the model derives phase, time left
 * and affordability from the held season, and the view turns them into visibility, greying,
 * countdown and red point. Recomputation is triggered by selected command events and by the
 * countdown running out, both through the model's data-change event. The click handler reads the
 * same phase number, so what is shown and what opens agree.
 */
#include "features/challengebattle/ChallengeBattleEntryView.h"

#include <algorithm>
#include <memory>

#include "features/challengebattle/ChallengeBattleRules.h"
#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

void ChallengeBattleEntryModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            // Only these commands cause a recompute: two when their local check succeeds, one when
            // its reply arrives. The same names at other execution steps are ignored.
            const bool local = kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                               (*name == "push_challenge_battle" || *name == "energy_generate");
            const bool reply =
                kind == AbstractCommand::CommandExecuteEnum::Response && *name == "refresh_challenge_battle";
            if (local || reply) InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ChallengeBattleEntryModelView::Deactivate() {
    // Dropped before the base deactivates, since the handler captures this model by raw pointer.
    _success.Reset();
    ModelViewBase::Deactivate();
}

void ChallengeBattleEntryModelView::UpdateInternalData() {
    CanFight = false;
    const ChallengeBattle* season = challenge_battle_ui::HeldSeason();
    const ChallengeBattleSeasonPhase phase =
        ChallengeBattleRules::SeasonPhase(season, Foundation::Utility::GetServerTimeStamp());
    Status = phase.Status;
    LeftTime = phase.LeftTime;
    // The season is dereferenced from here on, which relies on SeasonPhase not giving 1 for a null
    // season. CanFight stays false in the other phases.
    if (Status != 1 || !season->Stages) return;
    for (const auto& [id, stage] : *season->Stages)
        if (stage.Status == PvePlotOpenEnum::InProgress) {
            if (const std::shared_ptr<UserData> user = challenge_battle_ui::Player())
                CanFight = ChallengeBattleRules::CanPayFightCost(*user, stage.StageLevel);
            // The first stage in progress decides; later ones are not looked at.
            break;
        }
}

void ChallengeBattleEntryView::Refresh() {
    const ChallengeBattleEntryModelView& model = ModelView();
    if (engine::CanvasGroup* group = CanvasGroup.Get()) {
        group->interactable = model.Status != 0;
        group->blocksRaycasts = model.Status != 0;
        // Phases 0, 1 and 2 give alpha 0, 1 and 1, so the results phase is fully opaque and is
        // told apart by the greying below.
        group->alpha = static_cast<float>(std::min(model.Status, 1));
    }
    UiEffectHelper::SetContentGray(model.Status == 2, GetNode());
    if (ShowTimeText* countDown = CountDownTime.Get())
        countDown->SetTime(
            model.LeftTime, true,
            [ref = engine::Ref<ChallengeBattleEntryView>(this)] {
                // Recomputing when the countdown ends moves the entry on to its next phase. The
                // Ref yields null once the view is gone, so a late callback does nothing.
                if (ChallengeBattleEntryView* view = ref.Get()) view->ModelView().Refresh();
            },
            false);
    if (RedPointButton* button = Button.Get()) button->ShowRedPoint(model.CanFight, false);
}

void ChallengeBattleEntryView::OnClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    switch (ModelView().Status) {
        case 1: manager->ShowUi("ChallengeBattleMainView"); break;
        case 2: manager->ShowUi("ChallengeBattleRefreshingPopupView"); break;
        default: break;
    }
}

void ChallengeBattleEntryView::OnEnable() {
    ViewBase::OnEnable();
    if (RedPointButton* button = Button.Get())
        _click = Utility::AddButtonClickListener(button->Btn, [this] { OnClick(); });
}

void ChallengeBattleEntryView::OnDisable() {
    if (RedPointButton* button = Button.Get()) Utility::RemoveButtonClickListener(button->Btn, _click);
    _click = 0;
    ViewBase::OnDisable();
}

void ChallengeBattleEntryView::RegisterType() {
    using engine::AddField;
    using V = ChallengeBattleEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call leaves the first registration in place.
    if (registry.Find(Name)) return;
    auto& type = registry.Register<V>(Name, engine::PhaseEndOfFrame);
    AddField(type, "CanvasGroup", &V::CanvasGroup);
    AddField(type, "Button", &V::Button);
    AddField(type, "CountDownTime", &V::CountDownTime);
}
