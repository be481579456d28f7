/*
 * Draws one co-op stage and lets the player edit the team, buy energy, read the records or start
 * the fight. SetData hands the ids to the model, whose lock state then steers Refresh: it hides
 * the state panels, shows the fitting one and has RefreshView fill the content. There are two ways
 * out: CloseView gives the stage back first, while CloseMethod only closes and serves the steps
 * that keep the stage, namely the team page and a started fight. The start is a coroutine that
 * waits on the model's ResponseData. Listeners live between BeforeBaseOnEnable and
 * BeforeBaseOnDisable.
 */
#include "features/coop/coop/GveStageDetailView.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/Exceptions.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleStartSteps.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/coop/GveBattleRecordViews.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "ui/cards/HeroUtil.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

[[noreturn]] void StageStatusOutOfRange() {
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "status");
}

// Fills the avatar and name of whoever holds, fights or has beaten the stage. The member lookup
// may find nobody, and then the panel is shown without touching either widget.
void ShowStagePlayer(const std::shared_ptr<MemberData>& member, const engine::Ref<PlayerAvatarUi>& avatar,
                const engine::Ref<engine::Text>& name) {
    if (!member) return;
    if (PlayerAvatarUi* ui = avatar.Get()) ui->SetPlayerAvatarData(member->PlayerAvatar, member->PlayerLevel);
    Utility::SetTextContent(name, member->PlayerName);
}

std::string DetailPlayerId() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Id : std::string();
}

}  // namespace

void GveStageDetailView::SetData(const std::any& param) {
    if (std::shared_ptr<GveStageDetailViewIps> ips = UiViewParam::ParamAs<GveStageDetailViewIps>(param)) {
        // The ids are kept here as well as in the model, because the hero cards, the contribution
        // lookup and the reopening after the team page need them as one parameter.
        _viewIps = *ips;
        ModelView().SetData(ips->GveId, ips->SeasonId, ips->ProvinceId, ips->StageId);
        return;
    }
    // Any other parameter only redraws, so the stage is not locked a second time.
    ModelView().SetData();
}

std::function<void()> GveStageDetailView::BeClosedByEscapeBtnEvent() {
    // The returned function may outlive the screen, so it holds a reference that is checked on
    // use. Escape goes through CloseView and thus gives the stage back just as the close button
    // does.
    return [ref = engine::Ref<GveStageDetailView>(this)] {
        if (GveStageDetailView* view = ref.Get()) view->CloseView();
    };
}

// The camera is released here and not in CloseView, so that the exits that skip the unlock free it
// too.
void GveStageDetailView::CloseMethod() {
    GveMapViewManager::SetCameraCanMove(true);
    AbstractUiViewBase<GveStageDetailModelView>::CloseMethod();
}

void GveStageDetailView::CloseView() {
    // The unlock goes out before closing, while the model still holds the ids that it checks
    // against the alliance's record.
    ModelView().SendUnlockCommand();
    CloseMethod();
}

// Reads the live alliance record rather than the model's copy. A missing alliance, map or stage
// counts as 0.
int32_t GveStageDetailView::GetStageContribution() const {
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const ::GveData* map = alliance ? alliance->FindGve(_viewIps.GveId) : nullptr;
    const ::GveStageData* stage = map ? map->FindStage(_viewIps.StageId) : nullptr;
    return stage ? stage->StageContribution : 0;
}

// ---- The redraw ----

void GveStageDetailView::Refresh() {
    // Everything is hidden first because the branches below only switch panels on. A panel left
    // out of this list would stay visible after the status changes.
    for (const engine::NodeRef* panel :
         {&Wait, &MyselfLock, &Fighting, &OtherLock, &Revive, &Killed, &ScoreNotEnough, &Lock, &Settlement})
        Utility::SetActive(*panel, false);
    // The team is masked by default, and only ShowOwnLock lifts the mask.
    Utility::SetActive(TeamMask, true);
    GveStageDetailModelView& model = ModelView();
    // Both conditions are needed: the flag says that the lock was answered, the copy that the
    // stage was found in the alliance's data.
    if (!model.GetLockCommandCallBack || !model.GveStageData) {
        Utility::SetActive(Content, false);
        Utility::SetActive(Wait, true);
        return;
    }
    Utility::SetActive(Content, true);
    RefreshView();
    // The end of the map outranks the stage's status, so a stage that is still free shows the
    // settlement panel. The content has already been filled by then and stays readable.
    if (model.IsEnd) {
        Utility::SetActive(Settlement, true);
        return;
    }
    const ::GveStageData& stage = *model.GveStageData;
    // The map that is currently open supplies the id for the alliance lookups; the model's own id
    // serves when none is set.
    const std::string mapId = GveMapViewManager::GveId.value_or(model.GveId);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    switch (stage.GveStageStatus) {
        case GveStageStatus::Free: {
            // The province is checked before the score, so a locked province shows the lock panel
            // even when the score would suffice. Without an alliance the stage counts as locked,
            // which also keeps the pointer valid for the score check below.
            if (!alliance || !alliance->GetProvinceUnlockStatus(mapId, model.GveProvinceId)) {
                Utility::SetActive(Lock, true);
                return;
            }
            // A stage without a design record needs no score. With a requirement of 500, a total
            // of 499 shows the score panel and 500 passes.
            const int32_t unlockScore = model.GdsGveStageData ? model.GdsGveStageData->StageUnlockScore : 0;
            if (alliance->GetGveTotalScore(mapId) < unlockScore) {
                Utility::SetActive(ScoreNotEnough, true);
                Utility::SetTextContent(UnlockAreaText, I18N::GetString("ui_gve_unlock_score_info", {unlockScore}));
                return;
            }
            // A free stage that passes both checks is presented in the same way as the player's
            // own selection.
            ShowOwnLock();
            return;
        }
        case GveStageStatus::Selection: {
            // The holder's id decides between the own and the foreign panel. If no holder is
            // found, the stage counts as selected by someone else and cannot be attacked from
            // here.
            std::shared_ptr<MemberData> holder = alliance ? alliance->GetPlayerInfo(mapId, model.GveStageId) : nullptr;
            if (holder && holder->PlayerId == DetailPlayerId()) {
                ShowOwnLock();
                return;
            }
            Utility::SetActive(OtherLock, true);
            ShowStagePlayer(holder, OtherLockPlayerAvatarUi, OtherLockPlayerName);
            return;
        }
        case GveStageStatus::Fighting:
            Utility::SetActive(Fighting, true);
            ShowStagePlayer(alliance ? alliance->GetPlayerInfo(mapId, model.GveStageId) : nullptr, FightingPlayerAvatarUi,
                       FightingPlayerName);
            return;
        case GveStageStatus::Killed:
            Utility::SetActive(Killed, true);
            ShowStagePlayer(alliance ? alliance->GetPlayerInfo(mapId, model.GveStageId) : nullptr, KilledPlayerAvatarUi,
                       KilledPlayerName);
            return;
        case GveStageStatus::Revive:
            Utility::SetActive(Revive, true);
            // The remaining time is clamped at 0, so a revive time of 1000 read at 1030 gives 0
            // and not -30.
            if (ShowTimeText* countdown = ReviveShowTimeText.Get())
                countdown->SetTime(std::max<int64_t>(0, stage.ReviveTime - Foundation::Utility::GetServerTimeStamp()),
                                   true, nullptr, false);
            return;
    }
    // Each case above returns, so only a status outside the listed values gets here and throws. A
    // new status needs its own case.
    StageStatusOutOfRange();
}

void GveStageDetailView::ShowOwnLock() {
    const GveStageDetailModelView& model = ModelView();
    Utility::SetActive(MyselfLock, true);
    Utility::SetActive(TeamMask, false);
    // Missing energy only changes the text colour. The button depends on the team alone, so that a
    // press without energy can still lead to the purchase pop-up in AttackButtonClick.
    if (engine::Text* text = FightText.Get()) text->color = model.GveEnergyNumber < 1 ? NotEnoughColor : EnoughColor;
    Utility::SetInteractable(AttackButton, model.TeamReady);
}

void GveStageDetailView::RefreshView() {
    GveStageDetailModelView& model = ModelView();
    const StageEnemyInfo* enemies = model.EnemyInfo.get();

    // One row per wave.
    std::vector<GveEnemyWaveItemData> waves;
    // A killed or reviving stage shows its enemies with 0 remaining health, whatever the record
    // holds.
    const bool dead = model.GveStageData && (model.GveStageData->GveStageStatus == GveStageStatus::Killed ||
                                             model.GveStageData->GveStageStatus == GveStageStatus::Revive);
    if (enemies)
        for (size_t w = 0; w < enemies->WaveEnemyId.size(); ++w) {
            GveEnemyWaveItemData wave;
            const auto& ids = enemies->WaveEnemyId[w];
            for (size_t i = 0; i < ids.size(); ++i) {
                // The level and health lists run parallel to the id list but may be shorter. If
                // wave 1 has three ids and only two levels, the third enemy gets level 0 instead
                // of a read past the end.
                auto at = [w, i](const std::vector<std::vector<int32_t>>& list) {
                    return w < list.size() && i < list[w].size() ? list[w][i] : 0;
                };
                wave.List.push_back(GveMonsterInfoItemData{ids[i], at(enemies->WaveEnemyLevel), model.EnemySkillLevel,
                                                           at(enemies->EnemyTotalHp),
                                                           dead ? 0 : at(enemies->EnemyRemainHp)});
            }
            waves.push_back(std::move(wave));
        }
    // The row list is a member, so later redraws work on the rows already held. BeforeBaseOnEnable
    // empties it for a new showing.
    if (GveEnemyWaveItem* row = GveEnemyWaveItemTemplate.Get())
        Utility::RefreshItemList<GveEnemyWaveItem, GveEnemyWaveItemData>(_enemyWaveItems, &waves, row,
                                                                         &GveEnemyWaveItem::Init, MonsterContent.Get());

    // One card per team slot, once the card template is in.
    engine::Ref<GveStageDetailView> self(this);
    // The template may arrive after this call has returned, so the callback checks the view again.
    // It reads the hero ids at that moment, not those from the time of the request.
    GveHeroCardView::TemplateAsync([self](GveHeroCardView* cardTemplate) {
        GveStageDetailView* view = self.Get();
        if (!view || !cardTemplate) return;
        const GveStageDetailViewIps ips = view->_viewIps;
        const std::vector<std::optional<std::string>> slots = view->ModelView().HeroIds;
        Utility::RefreshItemList<GveHeroCardView, std::optional<std::string>>(
            view->_heroCards, &slots, cardTemplate,
            [ips](GveHeroCardView* card, const std::optional<std::string>& heroId) {
                // An empty slot is passed as an empty id, which the card's model accepts as a card
                // without a hero.
                card->SetData(heroId.value_or(std::string()), ips);
            },
            view->HeroCardContent.Get());
    });

    Utility::SetTextContent(EnergyNumberText, model.GveEnergyNumber);
    Utility::SetTextContent(TeamPowerText, model.HeroIds.empty() ? std::string("???") : std::to_string(model.TeamPower));
    std::string stageName;
    if (model.GdsGveStageData) {
        // A name that cannot be read is logged and left empty, so the power, waves and buff below
        // are still drawn.
        try {
            stageName = model.GdsGveStageData->GetStageName(model.GveProvinceId);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GveStageDetailView: the stage name does not read: ") + e.what());
        }
    }
    Utility::SetTextContent(StageNameText, stageName);
    Utility::SetTextContent(EnemyPowerText, model.GdsGveStageData ? model.GdsGveStageData->TeamPower : 0);

    const int32_t waveCount = enemies ? enemies->WaveCount : 0;
    if (SpecialScrollRect* scroll = ScrollRect.Get()) {
        // The page count is set before the scroll moves back to the first wave. Each redraw
        // therefore returns the player to page 0, and the tip is reset to match.
        scroll->ChildCount = waveCount;
        scroll->MoveToIndex(0, 0, true, 0);
    }
    SetWaveTip(0);

    Utility::SetTextContent(StageScoreText, model.GveStageData ? model.GveStageData->StageScore : 0);
    Utility::SetTextContent(StageContributionText, GetStageContribution());

    const GdsSkill* skill =
        model.StageSkillId.empty() ? nullptr : OptionalRecord(GdsManager::IdSkillDictionary, model.StageSkillId);
    // Without a buff the method ends here, so anything that must be drawn for all stages belongs
    // above this block.
    if (model.StageSkillId.empty()) {
        Utility::SetActive(BuffPanel, false);
        return;
    }
    Utility::SetActive(BuffPanel, true);
    if (engine::Image* icon = BattleBuffIcon.Get()) {
        icon->GetNode()->SetActive(true);
        // The sprite is loaded asynchronously, and the callback looks the view up again because
        // the screen may be gone by then. A buff without a design record or icon name requests no
        // sprite, and its name stays empty if the record is missing.
        if (skill && !skill->Icon.empty())
            GetSpriteUtil::GetSpriteAsync(
                skill->Icon,
                [self](const engine::AssetRef& sprite, engine::Object*) {
                    if (GveStageDetailView* view = self.Get()) Utility::SetImageSprite(view->BattleBuffIcon, sprite);
                },
                this);
    }
    if (engine::Text* name = BattleBuffNameText.Get()) {
        name->GetNode()->SetActive(true);
        Utility::SetTextContent(BattleBuffNameText, skill ? I18N::GetString(skill->DisplayName) : std::string());
    }
}

void GveStageDetailView::SetWaveTip(int32_t page) {
    const StageEnemyInfo* enemies = ModelView().EnemyInfo.get();
    const int32_t waveCount = enemies ? enemies->WaveCount : 0;
    // Pages count from 0 but the text from 1: page 0 of three waves passes 1, 1 and 3.
    Utility::SetTextContent(WaveTipText, I18N::GetString("ui_gve_preview_wave", {page + 1, page + 1, waveCount}));
}

void GveStageDetailView::OnPage(SpecialScrollRect* scroll, int32_t index) {
    // The scroll event is static and reports other scroll areas too, so only a move of this
    // screen's own one changes the tip.
    if (!scroll || scroll != ScrollRect.Get() || !ModelView().EnemyInfo) return;
    SetWaveTip(index);
}

// ---- Buttons ----

void GveStageDetailView::AttackButtonClick() {
    GveStageDetailModelView& model = ModelView();
    UiManager* manager = UiManager::Instance();
    // Energy is checked before the team. Below 1 the press opens the purchase pop-up, or shows a
    // notice once the purchases are used up, and no fight is started.
    if (model.GveEnergyNumber < 1) {
        if (model.CanBuyEnergy) {
            if (manager) manager->ShowUi(EnergyPopupName, model.GveId);
        } else {
            CommonNoticeTip::ShowNotice(I18N::GetString("gve_energy_not_enough"));
        }
        return;
    }
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const TeamData* team = nullptr;
    if (user)
        if (auto it = user->GveTeams().find(model.TeamId); it != user->GveTeams().end()) team = &it->second;
    // The player's current team is looked up again, since it may have changed after the model last
    // gathered its data.
    if (!team || team->Heroes.empty()) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_defense_team_empty_title"));
        return;
    }
    // An earlier start that is still waiting is stopped first, so two routines never wait on the
    // same ResponseData.
    _fightRoutine.Stop();
    _fightRoutine = StartRoutine(StartFightRoutine());
}

void GveStageDetailView::EditTeamButtonClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // The ids are copied because the first callback opens a new detail screen with them, when this
    // one may already be gone. That screen then sends its own lock.
    const GveStageDetailViewIps ips = _viewIps;
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::GveTeam, ModelView().TeamId, ips.GveId);
    manager->ShowUi(
        EditTeamPageName, param, true, false,
        [ips] {
            if (UiManager* ui = UiManager::Instance()) ui->ShowUi(Name, std::make_shared<GveStageDetailViewIps>(ips));
        },
        [ref = engine::Ref<GveStageDetailView>(this)](IView*) {
            // CloseMethod is used here rather than CloseView, so no unlock is sent while the
            // player edits the team.
            if (GveStageDetailView* view = ref.Get()) view->CloseMethod();
        });
}

void GveStageDetailView::BuyButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EnergyPopupName, ModelView().GveId);
}

void GveStageDetailView::RecordButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(RecordPopupName, std::make_shared<GveBattleRecordIps>(ModelView().GveId, ModelView().GveStageId));
}

void GveStageDetailView::ShowBuffFloat(FloatViewAlignmentType alignment, float disX, float disY) {
    const std::string& skillId = ModelView().StageSkillId;
    ::FloatTarget* target = BuffFloatTarget.Get();
    // Without a buff, a float target or a design record there is nothing to show, and no window is
    // opened.
    if (skillId.empty() || !target) return;
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, skillId);
    if (!skill) return;
    engine::NodeRef place(target->GetNode());
    // The texts are worked out before the window is requested and captured by value, so its
    // callback depends neither on the model nor on this screen.
    const std::string title = I18N::GetString(skill->DisplayName);
    const std::string desc = HeroUtil::GetSkillDescription(*skill, 1, 0, 0);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, alignment, disX, disY);
    });
}

// ---- The fight start ----

engine::Routine GveStageDetailView::StartFightRoutine() {
    GveStageDetailModelView& model = ModelView();
    // Escape is blocked and the attack button disabled for the length of the start; both are
    // restored after the battle has begun.
    SetCanBeClosedByEscapeBtn(false);
    AssetBundleManager::UnloadNotUsedBundles();
    // This must be cleared before the command goes out. An answer left from an earlier fight would
    // satisfy the wait below at once and start the battle with old data.
    model.ResponseData = nullptr;
    Utility::SetInteractable(AttackButton, false);
    ViewHelper::ShowCommonMask(true);

    // Each step is built before it is awaited (see battle_start).
    engine::Routine load = battle_start::LoadResources(model.BattleBgTop, model.MonsterList, model.HeroBaseIdList, "",
                                                       model.CbId, "GveStageDetailView");
    co_await std::move(load);

    // The command is sent only after the resources have loaded, so the server does not begin a
    // fight while the player is still loading.
    std::make_shared<GveFightBeginCommand>(Foundation::Utility::GetServerTimeStamp(),
                                           UserDataUpdateManager::UserDataInstance, model.GveId, model.GveStageId)
        ->Execute();
    // A refused begin never answers: the common error handling closes this screen.
    co_await engine::WaitUntil([&model] { return model.ResponseData != nullptr; });

    battle_start::OpenBattlePage();
    // The scene switch and the fight data wait until the battle page is in the stack.
    co_await engine::WaitUntil([] {
        UiManager* manager = UiManager::Instance();
        return manager && manager->CheckUiExistInStack(BattlePageName);
    });
    SceneController::SwitchToScene(SceneEnum::Battle);
    const std::string battleView = model.GveStageData ? model.GveStageData->BattleViewId : std::string();
    // The begin answer travels on with the stage id and the co-op fight type. The background id
    // comes from the model's copy of the stage and is empty if that copy is gone.
    BattleSceneView::SetFightDataAction.Invoke(model.GveStageId, FightType::Gve, CommandChangeInfo(model.ResponseData),
                                               battleView);

    engine::Routine start = battle_start::AwaitBattleStart(std::nullopt);
    co_await std::move(start);
    Utility::SetInteractable(AttackButton, true);
    SetCanBeClosedByEscapeBtn(true);
    GveMapViewManager::CameraMoveToTarget = ::CameraMoveToTarget::Null;
    // The fight has begun, so the screen closes without CloseView's unlock.
    CloseMethod();
}

// ---- Life cycle ----

void GveStageDetailView::BeforeBaseOnEnable() {
    // The token check keeps one page listener when enabling happens twice without a disable
    // between.
    if (!pageToken_)
        pageToken_ = SpecialScrollRect::MoveToNextIndexEvent.Add(
            [this](SpecialScrollRect* scroll, int32_t index, bool) { OnPage(scroll, index); });
    auto bind = [this](const engine::Ref<engine::Button>& button, void (GveStageDetailView::*action)()) {
        // Each button is stored with its token, because removing the listener later needs both.
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(AttackButton, &GveStageDetailView::AttackButtonClick);
    bind(EditTeamButton, &GveStageDetailView::EditTeamButtonClick);
    bind(BuyButton, &GveStageDetailView::BuyButtonClick);
    bind(RecordButton, &GveStageDetailView::RecordButtonClick);
    bind(CloseButton, &GveStageDetailView::CloseView);
    // The float target has a single callback slot that captures this, so BeforeBaseOnDisable has
    // to empty it again.
    if (::FloatTarget* target = BuffFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowBuffFloat(a, x, y); };
    // The rows of the previous showing go; the next redraw builds them again.
    for (auto& row : _enemyWaveItems)
        if (GveEnemyWaveItem* item = row.Get()) engine::Engine::Current()->Destroy(item->GetNode());
    // The destroyed rows must also leave the list, or the next redraw would work on references to
    // them.
    _enemyWaveItems.clear();
}

// Undoes what BeforeBaseOnEnable set up, so a later showing binds afresh and a press does not run
// its action twice.
void GveStageDetailView::BeforeBaseOnDisable() {
    Utility::SetActive(BuffPanel, false);
    if (pageToken_) SpecialScrollRect::MoveToNextIndexEvent.Remove(pageToken_);
    // The zero lets the next enable subscribe again.
    pageToken_ = 0;
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    if (::FloatTarget* target = BuffFloatTarget.Get()) target->ClickDownEvent = nullptr;
    // The screen can be disabled while a fight start is still waiting, and the routine's own
    // restore of the escape button is then not reached.
    SetCanBeClosedByEscapeBtn(true);
}

void GveStageDetailView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The component type carries the class's name; the screen's registered name keeps its own spelling.
    if (registry.Find("GveStageDetailView")) return;
    using V = GveStageDetailView;
    auto& type = RegisterScreenType<V>("GveStageDetailView");
// The field is registered under the member's own spelling, so renaming a member also changes the
// name it is registered by.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ScrollRect);
    PL_FIELD(MonsterContent);
    PL_FIELD(GveEnemyWaveItemTemplate);
    PL_FIELD(HeroCardContent);
    PL_FIELD(RecordButton);
    PL_FIELD(EditTeamButton);
    PL_FIELD(AttackButton);
    PL_FIELD(BuyButton);
    PL_FIELD(CloseButton);
    PL_FIELD(EnergyNumberText);
    PL_FIELD(WaveTipText);
    PL_FIELD(EnemyPowerText);
    PL_FIELD(StageScoreText);
    PL_FIELD(StageContributionText);
    PL_FIELD(StageNameText);
    PL_FIELD(TeamPowerText);
    PL_FIELD(FightText);
    PL_FIELD(UnlockAreaText);
    PL_FIELD(Wait);
    PL_FIELD(Content);
    PL_FIELD(TeamMask);
    PL_FIELD(MyselfLock);
    PL_FIELD(Fighting);
    PL_FIELD(FightingPlayerAvatarUi);
    PL_FIELD(FightingPlayerName);
    PL_FIELD(OtherLock);
    PL_FIELD(OtherLockPlayerAvatarUi);
    PL_FIELD(OtherLockPlayerName);
    PL_FIELD(Revive);
    PL_FIELD(ReviveShowTimeText);
    PL_FIELD(Killed);
    PL_FIELD(KilledPlayerAvatarUi);
    PL_FIELD(KilledPlayerName);
    PL_FIELD(ScoreNotEnough);
    PL_FIELD(Lock);
    PL_FIELD(Settlement);
    PL_FIELD(BuffPanel);
    PL_FIELD(BattleBuffIcon);
    PL_FIELD(BattleBuffNameText);
    PL_FIELD(BuffFloatTarget);
    PL_FIELD(EnoughColor);
    PL_FIELD(NotEnoughColor);
#undef PL_FIELD
}
