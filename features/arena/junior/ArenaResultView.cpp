/*
 * Shows the outcome of an arena fight in two passes of one Refresh: a waiting state that needs
 * only the two players, then the result laid over it once a settlement exists. The model copies
 * the settlement from a static of the fight-end command and the players from shared user and
 * challenge data, and announces a change when that command's reply comes in. The next button, the
 * rematch button and the escape handler all leave through ProcessBeforeClose, where a single flag
 * tells a rematch from a plain return. The replay button takes a path of its own and closes the
 * screen from a callback.
 */
#include "features/arena/junior/ArenaResultView.h"

#include <tuple>

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/alliance/model/AllianceData.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/eventtower/TowerBattleReplay.h"
#include "features/hud/HudView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

// ---- Model view.

void ArenaResultModelView::UpdateInternalData() {
    // Shares the object held by the command's static; a null there keeps the screen in its waiting
    // state. The enemy fields are emptied first, so without challenge info no earlier opponent
    // stays on show.
    Settlement = ArenaFightEndCommand::ArenaFightSettlement;
    EnemyAvatar.clear();
    EnemyLevel = 0;
    EnemyName.clear();
    EnemyAllianceName.reset();
    if (const std::shared_ptr<ArenaPlayerDetailInfo>& enemy = CommonData::TempChallengePlayerInfo) {
        if (const std::shared_ptr<ArenaPlayerBriefInfo>& brief = enemy->PlayerBriefInfo) {
            EnemyAvatar = brief->Avatar;
            EnemyLevel = brief->Level;
            EnemyName = brief->Name;
        }
        EnemyAllianceName = enemy->AllianceName;
    }
    // Unlike the enemy fields, these are not cleared beforehand: with no user data the previous
    // values remain.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
        MyAvatar = user->Avatar;
        MyName = user->Nickname;
        MyLevel = user->Level;
    }
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    MyAllianceName = alliance ? std::optional<std::string>(alliance->AllianceName) : std::nullopt;
}

void ArenaResultModelView::Activate() {
    // The handler captures a bare this, so the subscription must not outlive the active model;
    // Deactivate drops it.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // The event is shared by all commands, so everything but a response that carries a
            // value is dropped before the name is compared.
            if (kind != AbstractCommand::CommandExecuteEnum::Response || !info.HasValue()) return;
            if (command.Name() != std::string(ArenaFightEndCommand::WireName)) return;
            // The reply's contents are not read here. UpdateInternalData picks the settlement up
            // from the command's static.
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void ArenaResultModelView::Deactivate() {
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// ---- Screen.

void ArenaResultView::SetData(const std::any& param) {
    AbstractUiViewBase<ArenaResultModelView>::SetData(param);
    // The flag is cleared only here, so a rematch chosen on an earlier showing does not open the
    // opponent search after the next fight.
    _needShowArenaSearchView = false;
}

bool ArenaResultView::CanBeClosedByEscapeBtn() const {
    return const_cast<ArenaResultView*>(this)->ModelView().Settlement != nullptr;
}

std::function<void()> ArenaResultView::BeClosedByEscapeBtnEvent() {
    // The returned function may be called after the screen is gone, so it holds a Ref and does
    // nothing when that is empty.
    return [ref = engine::Ref<ArenaResultView>(this)] {
        if (ArenaResultView* view = ref.Get()) view->ProcessBeforeClose();
    };
}

void ArenaResultView::SetSprite(const engine::Ref<engine::Image>& image, const std::string& address) {
    // An empty address leaves the picture the image already has.
    if (!image || address.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        address, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        this);
}

void ArenaResultView::Refresh() {
    // Runs on every refresh, even with the settlement present, so the outcome is laid over a known
    // starting state and nothing from an earlier fight shows through.
    RefreshWithoutResponseData();
    if (ModelView().Settlement) RefreshWithResponseData();
}

// Sets up the waiting state. It borrows the losing artwork as its background, hides whatever
// depends on the outcome and fills in both players, whose data is known before the reply.
void ArenaResultView::RefreshWithoutResponseData() {
    const ArenaResultModelView& model = ModelView();
    // 1.
    SetSprite(Bg, LoseBgPath);
    SetSprite(LootBg, LoseLootBgPath);
    // 2.
    Utility::SetActive(WaitContent, true);
    Utility::SetActive(LootContent, false);
    Utility::SetActive(WinContent, false);
    Utility::SetActive(DefeatContent, false);
    // Iterates over pointers to the members, so the Refs are not copied; a button that is not set
    // is skipped.
    for (const engine::Ref<engine::Button>* button : {&NextButton, &RematchButton, &BattleReplayBtn})
        if (*button) (*button)->GetNode()->SetActive(false);
    // 3.
    if (PlayerAvatarUi* avatar = EnemyAvatar.Get()) avatar->SetPlayerAvatarData(model.EnemyAvatar, model.EnemyLevel);
    Utility::SetTextContent(EnemyName, model.EnemyName);
    // A player without an alliance gets an empty text, which also wipes a name left from an
    // earlier refresh.
    Utility::SetTextContent(EnemyAllianceName, model.EnemyAllianceName.value_or(""));
    if (PlayerAvatarUi* avatar = MyAvatar.Get()) avatar->SetPlayerAvatarData(model.MyAvatar, model.MyLevel);
    Utility::SetTextContent(MyName, model.MyName);
    Utility::SetTextContent(MyAllianceName, model.MyAllianceName.value_or(""));
    Utility::SetActive(EnemyWin, false);
    Utility::SetActive(MyWin, false);
    Utility::SetActive(MyLaurel, false);
    Utility::SetTextContent(MyLaurelChangeText, std::string());
    // 4.
    Utility::SetTextContent(SubTitleText, I18N::GetString("arena_result_uploading"));
}

// Needs a settlement, since it dereferences the pointer at once; Refresh checks it before calling.
void ArenaResultView::RefreshWithResponseData() {
    const ArenaFightSettlement& settlement = *ModelView().Settlement;
    // The sign of this number decides both text and outcome: 12 shows "+12" and a win, 0 shows "0"
    // and still a win, -8 shows "-8" and a defeat.
    const int32_t change = settlement.ChangeLaurel;
    // 1.
    Utility::SetActive(WaitContent, false);
    Utility::SetActive(LootContent, true);
    Utility::SetTextContent(SubTitleText, I18N::GetString("ui_loot_resource"));
    Utility::SetActive(MyLaurel, true);
    // 2.
    Utility::SetTextContent(MyLaurelChangeText, change >= 1 ? "+" + std::to_string(change) : std::to_string(change));
    // 3. No laurels lost counts as a win.
    const bool won = change >= 0;
    // Each win node and its counterpart get opposite values, so one side is marked the winner and
    // the other is switched off in the same pass.
    Utility::SetActive(MyWin, won);
    Utility::SetActive(WinContent, won);
    Utility::SetActive(EnemyWin, !won);
    Utility::SetActive(DefeatContent, !won);
    // 4.
    if (NextButton) NextButton->GetNode()->SetActive(true);
    if (RematchButton) RematchButton->GetNode()->SetActive(true);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A replay is offered only when the user data holds an arena battle log; without user data the
    // button stays hidden.
    if (BattleReplayBtn) BattleReplayBtn->GetNode()->SetActive(user && user->BattleLogArena());
    // 5.
    SetSprite(Bg, won ? WinBgPath : LoseBgPath);
    // The waiting pass has already asked for the losing pictures, so a win has to name its own for
    // both images.
    SetSprite(LootBg, won ? WinLootBgPath : LoseLootBgPath);
    // 6.
    DropItemView::DropItemViewTemplateFieldAsync(
        [ref = engine::Ref<ArenaResultView>(this)](const engine::Template* dropTemplate) {
            // The template is delivered through a callback, by which time the screen may have been
            // destroyed.
            ArenaResultView* view = ref.Get();
            if (view && dropTemplate) view->FillDrops(*dropTemplate);
        });
}

// Shows the food and iron gained, reusing the entries of earlier calls. The settlement is tested
// again because ClearData may have dropped it between the request for the template and its
// delivery.
void ArenaResultView::FillDrops(const engine::Template& dropTemplate) {
    const std::shared_ptr<ArenaFightSettlement>& settlement = ModelView().Settlement;
    engine::Node* content = DropResourceContent.Get();
    if (!settlement || !content) return;
    // Without a fight award both amounts are 0, and the two entries are still handed on.
    auto amount = [&settlement](PlayerResourceEnum resource) {
        return settlement->FightAward
                   ? static_cast<int32_t>(settlement->FightAward->GetYieldValueWithAttrEnum(resource))
                   : 0;
    };
    const std::vector<StageWinPageModelView::ResourceData> drops{
        {DropItemEnum::Food, amount(PlayerResourceEnum::Food), false},
        {DropItemEnum::Iron, amount(PlayerResourceEnum::Iron), false}};
    // Creates only the entries that are lacking: the first call makes two, a later refresh finds
    // two and makes none.
    while (_dropItemViews.size() < drops.size()) {
        engine::Node* node = ViewHelper::InstantiateTemplate(dropTemplate, content);
        DropItemView* view = node ? node->GetComponent<DropItemView>() : nullptr;
        // Leaving here is what ends the loop when the template has no DropItemView: the list would
        // not grow and the condition would stay true.
        if (!view) {
            ViewHelper::Despawn(node);
            return;
        }
        // Named before it is added, so the list size is still its index: the first is "Drop0", the
        // second "Drop1".
        node->SetName("Drop" + std::to_string(_dropItemViews.size()));
        _dropItemViews.emplace_back(view);
    }
    for (size_t i = 0; i < _dropItemViews.size(); ++i) {
        DropItemView* view = _dropItemViews[i].Get();
        if (!view) continue;
        view->GetNode()->SetActive(i < drops.size());
        if (i < drops.size()) StageWinPageView::ProcessExpFoodIronRecruits(view, drops[i]);
    }
}

void ArenaResultView::NextButtonClick() { ProcessBeforeClose(); }

void ArenaResultView::RematchButtonClick() {
    // Must be set before ProcessBeforeClose, which copies the flag into the arena screen's
    // parameter.
    _needShowArenaSearchView = true;
    ProcessBeforeClose();
}

void ArenaResultView::BattleReplayBtnClick() {
    // The screen stays open until the replay helper calls back; the Ref covers the case that it
    // has gone by then.
    _replayRoutine = StartRoutine(tower_battle_replay::Replay(Name, [ref = engine::Ref<ArenaResultView>(this)] {
        if (ArenaResultView* view = ref.Get()) view->CloseMethod();
    }));
}

// Leaves in a fixed order: forget the replay log, turn the HUD and the scene to the city, remove
// the battle page, then open the arena screen.
void ArenaResultView::ProcessBeforeClose() {
    // 1.
    CommonData::InReplayBattleLog = nullptr;
    // 2.
    if (engine::Node* hudNode = UiLayer::GetUiNode(HudView::Name))
        if (HudView* hud = hudNode->GetComponent<HudView>()) hud->SwitchToCityOrMap(SceneEnum::City);
    // 3.
    SceneController::SwitchToScene(SceneEnum::City);
    UiManager* manager = UiManager::Instance();
    // Without a UI manager the scene has already been switched, but no arena screen opens and this
    // one is not closed.
    if (!manager) return;
    // 4.
    manager->PopUi("BattleUiPage", UiLayerEnum::Base);
    // 5.
    manager->ShowUi("ArenaView",
                    std::shared_ptr<UiViewParam>(
                        std::make_shared<ArenaViewParam>(GdsEnumArenaType::Junior, _needShowArenaSearchView)),
                    true, false, nullptr, [ref = engine::Ref<ArenaResultView>(this)](IView*) {
                        // Closing waits for the callback of ShowUi, so this screen is not taken
                        // away before the arena screen has been asked for.
                        if (ArenaResultView* view = ref.Get()) view->CloseMethod();
                    });
}

// Pairs with BeforeBaseOnDisable, which clears the bindings. The actions capture this, and binding
// again without clearing could make one click act twice.
void ArenaResultView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        _buttons.Bind(button, std::move(action));
    };
    bind(NextButton, [this] { NextButtonClick(); });
    bind(RematchButton, [this] { RematchButtonClick(); });
    bind(BattleReplayBtn, [this] { BattleReplayBtnClick(); });
}

void ArenaResultView::BeforeBaseOnDisable() { _buttons.Clear(); }

void ArenaResultView::Register() {
    using engine::AddField;
    using V = ArenaResultView;
    auto& type = RegisterScreenType<V>("ArenaResultView");
    AddField(type, "WaitContent", &V::WaitContent);
    AddField(type, "LootContent", &V::LootContent);
    AddField(type, "WinContent", &V::WinContent);
    AddField(type, "DefeatContent", &V::DefeatContent);
    // The model view has members with the same names as several of these; the ones registered here
    // are the widgets, not the data.
    AddField(type, "EnemyAvatar", &V::EnemyAvatar);
    AddField(type, "MyAvatar", &V::MyAvatar);
    AddField(type, "EnemyName", &V::EnemyName);
    AddField(type, "EnemyAllianceName", &V::EnemyAllianceName);
    AddField(type, "MyName", &V::MyName);
    AddField(type, "MyAllianceName", &V::MyAllianceName);
    AddField(type, "MyLaurelChangeText", &V::MyLaurelChangeText);
    AddField(type, "SubTitleText", &V::SubTitleText);
    AddField(type, "EnemyWin", &V::EnemyWin);
    AddField(type, "MyWin", &V::MyWin);
    AddField(type, "MyLaurel", &V::MyLaurel);
    AddField(type, "Bg", &V::Bg);
    AddField(type, "LootBg", &V::LootBg);
    AddField(type, "DropResourceContent", &V::DropResourceContent);
    AddField(type, "NextButton", &V::NextButton);
    AddField(type, "RematchButton", &V::RematchButton);
    AddField(type, "BattleReplayBtn", &V::BattleReplayBtn);
    // The picture addresses are registered fields as well, and no method above assigns them. One
    // left empty makes SetSprite keep the current picture.
    AddField(type, "WinBgPath", &V::WinBgPath);
    AddField(type, "LoseBgPath", &V::LoseBgPath);
    AddField(type, "WinLootBgPath", &V::WinLootBgPath);
    AddField(type, "LoseLootBgPath", &V::LoseLootBgPath);
}
