/*
 * Shows the outcome of a challenge battle fight and leads back to the city. The screen can open
 * before the server has answered: SetData brings the win flag at once, while the rewards come from
 * the static settlement of the fight-end command. Until that settlement exists the model's
 * YieldResult is null, and Refresh holds a mask over the screen; the command's response triggers
 * another refresh that fills the rewards and lifts it. Closing goes through Close, which also
 * handles the scene change and may bring up the main challenge screen.
 */
#include "features/challengebattle/ChallengeBattleResultView.h"

#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "features/hud/HudView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// ---- Model -------------------------------------------------------------------------------------------------------

void ChallengeBattleResultModelView::SetData(std::optional<bool> win) {
    // Announces even when the flag is unchanged, so opening with the same outcome still refreshes.
    Win = win;
    InvokeDataChangeEvent();
}

void ChallengeBattleResultModelView::Activate() {
    // The event is shared by all commands, so the handler filters for the response of the
    // fight-end command. Wrapping WireName in a std::string makes this a comparison of text.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(ChallengeBattleFightEndCommand::WireName))
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ChallengeBattleResultModelView::Deactivate() {
    // The handler captures this, so the subscription must not outlast the active model.
    _success.Reset();
    ModelViewBase::Deactivate();
}

void ChallengeBattleResultModelView::UpdateInternalData() {
    const std::shared_ptr<ChallengeBattleFightSettlement>& settlement = ChallengeBattleFightEndCommand::FightSettlement;
    // The null YieldResult set here is what tells Refresh to keep waiting; a settlement without an
    // award gets an empty result instead, so the mask still lifts.
    if (!settlement) {
        Settlement = nullptr;
        YieldResult = nullptr;
        ResourceList.clear();
        return;
    }
    Settlement = settlement;
    // A copy: the resources move out of it, the settlement keeps its reward.
    YieldResult = settlement->FightAward ? std::make_shared<::YieldResult>(*settlement->FightAward)
                                         : std::make_shared<::YieldResult>();
    // Rebuilt from nothing on each update, so a repeated refresh does not double the entries. The
    // five resources become drop cells in the order listed; what remains in YieldResult goes to
    // the reward list.
    ResourceList.clear();
    for (PlayerResourceEnum resource : {PlayerResourceEnum::Food, PlayerResourceEnum::Iron, PlayerResourceEnum::Exp,
                                        PlayerResourceEnum::Recruits, PlayerResourceEnum::ToadCoin})
        GdsStage::SeparateResourceFromYieldResult(resource, *YieldResult, ResourceList);
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void ChallengeBattleResultView::SetData(const std::any& param) {
    // Both forms are tried because any_cast does not convert a bool to an optional. Any other
    // parameter counts as an unknown outcome.
    if (const auto* win = std::any_cast<std::optional<bool>>(&param))
        ModelView().SetData(*win);
    else if (const auto* plain = std::any_cast<bool>(&param))
        ModelView().SetData(*plain);
    else
        ModelView().SetData(std::nullopt);
}

void ChallengeBattleResultView::Refresh() {
    const ChallengeBattleResultModelView& model = ModelView();
    // An unknown outcome compares unequal to true and is therefore drawn as a defeat.
    const bool win = model.Win == true;
    Utility::SetActive(WinAnimation, win);
    Utility::SetActive(LoseAnimation, !win);
    if (engine::Image* image = WinBg.Get()) image->GetNode()->SetActive(win);
    if (engine::Image* image = LoseBg.Get()) image->GetNode()->SetActive(!win);
    if (const StageResourceConfig* config = StageResourceConfig::Instance()) {
        challenge_battle_ui::LoadSprite(WinBg, config->StageWinBgPath);
        challenge_battle_ui::LoadSprite(LoseBg, config->StageDefeatBgPath);
    }
    for (const engine::Ref<engine::Image>& ref : ColorChangeableBg)
        if (engine::Image* image = ref.Get()) image->color = win ? WinColor : LoseColor;

    if (!model.YieldResult) {
        // The fight-end reply has not come; its refresh lifts the mask.
        ViewHelper::ShowCommonMask(true);
        return;
    }
    ViewHelper::ShowCommonMask(false);
    // The template may arrive after the view is gone, hence the Ref. FillDrops reads the model
    // when it runs, not the list as it stood at this request.
    DropItemView::DropItemViewTemplateFieldAsync([ref = engine::Ref<ChallengeBattleResultView>(this)](
                                                     const engine::Template* dropTemplate) {
        ChallengeBattleResultView* view = ref.Get();
        if (view && dropTemplate) view->FillDrops(*dropTemplate);
    });
    if (UiYield* rewards = Yield.Get()) rewards->Init(model.YieldResult, false, nullptr, true);
}

void ChallengeBattleResultView::FillDrops(const engine::Template& dropTemplate) {
    engine::Node* root = ResourceRoot.Get();
    if (!root) return;
    const std::vector<GdsStage::ResourceData>& drops = ModelView().ResourceList;
    // Cells are kept between refreshes and only added when short. With 5 cells and 3 drops none is
    // created, and the loop below hides the last two.
    while (_drops.size() < drops.size()) {
        engine::Node* node = ViewHelper::InstantiateTemplate(dropTemplate, root);
        DropItemView* view = node ? node->GetComponent<DropItemView>() : nullptr;
        if (!view) {
            // A cell without a DropItemView is given back, and filling ends there; retrying in
            // this loop would never reach the needed count.
            ViewHelper::Despawn(node);
            return;
        }
        node->SetName("Drop" + std::to_string(_drops.size()));
        _drops.emplace_back(view);
    }
    for (size_t i = 0; i < _drops.size(); ++i) {
        DropItemView* view = _drops[i].Get();
        if (!view) continue;
        view->GetNode()->SetActive(i < drops.size());
        if (i < drops.size()) StageWinPageView::ProcessExpFoodIronRecruits(view, drops[i]);
    }
}

void ChallengeBattleResultView::Close() {
    // The cells are given back before the list is cleared, as the list holds the references needed
    // to find them.
    for (const engine::Ref<DropItemView>& drop : _drops) ViewHelper::Despawn(drop);
    _drops.clear();
    // Raised only when the Hud node exists and someone listens, and ahead of the scene switch.
    if (UiLayer::GetUiNode("Hud") && !HudView::HudChangeSceneEvent.Empty())
        HudView::HudChangeSceneEvent.Invoke(SceneEnum::City);
    SceneController::SwitchToScene(SceneEnum::City);
    ViewHelper::CloseBattleUiView();
    const std::shared_ptr<UserData> user = challenge_battle_ui::Player();
    const ChallengeBattle* season = challenge_battle_ui::HeldSeason();
    UiManager* manager = UiManager::Instance();
    // The player's UpdateTime is compared with the end of the fight phase: for an end of 200, 199
    // returns to the main screen and 200 just closes this one.
    if (manager && user && season && user->UpdateTime < season->FightEndTime) {
        // This screen closes from the callback once the main screen is shown, so it stays up in
        // the meantime; the return below keeps it from closing early.
        manager->ShowUi("ChallengeBattleMainView", {}, true, false, nullptr,
                        [ref = engine::Ref<ChallengeBattleResultView>(this)](IView*) {
                            if (ChallengeBattleResultView* view = ref.Get()) view->CloseMethod();
                        });
        return;
    }
    CloseMethod();
}

std::function<void()> ChallengeBattleResultView::BeClosedByEscapeBtnEvent() {
    // Escape takes the same path as the close button; a bare CloseMethod would skip the switch to
    // the city.
    return [ref = engine::Ref<ChallengeBattleResultView>(this)] {
        if (ChallengeBattleResultView* view = ref.Get()) view->Close();
    };
}

void ChallengeBattleResultView::AfterBaseOnEnable() {
    // The listener captures a plain this, so the disable hook has to remove it with the stored
    // token.
    _close = Utility::AddButtonClickListener(CloseBtn, [this] { Close(); });
}

void ChallengeBattleResultView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(CloseBtn, _close);
    _close = 0;
}

void ChallengeBattleResultView::Register() {
    using engine::AddField;
    using V = ChallengeBattleResultView;
    // Keeps repeated calls from registering the fields again.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "WinBg", &V::WinBg);
    AddField(type, "LoseBg", &V::LoseBg);
    AddField(type, "WinAnimation", &V::WinAnimation);
    AddField(type, "LoseAnimation", &V::LoseAnimation);
    AddField(type, "ResourceRoot", &V::ResourceRoot);
    AddField(type, "Yield", &V::Yield);
    AddField(type, "ColorChangeableBg", &V::ColorChangeableBg);
    AddField(type, "WinColor", &V::WinColor);
    AddField(type, "LoseColor", &V::LoseColor);
    AddField(type, "CloseBtn", &V::CloseBtn);
}
