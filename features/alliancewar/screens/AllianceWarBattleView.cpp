/*
 * Runs the screen from which a player attacks one enemy team on the war map. SetData stores the
 * target id, the model rebuilds its derived fields from the shared user, alliance and design data,
 * and Refresh paints them. A fight is a coroutine: it loads resources, sends the begin command,
 * waits for the answer, then passes it to the battle scene under a cloud transition. The model's
 * command subscriptions fill ResponseData and FightRefused, the two fields that wait depends on,
 * so the model has to stay active while the coroutine runs. Both closing paths end in CloseMethod,
 * but only CloseView releases the target's lock.
 */
#include "features/alliancewar/screens/AllianceWarBattleView.h"

#include <utility>

#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleStartSteps.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/AllianceWarBattleViewIps.h"
#include "features/alliancewar/screens/GvgPlayerInfoPopupView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/HeroUtil.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;

namespace {

// Server time drives both the schedule lookup and the commands, so the device's own clock does not
// decide the war phase.
int64_t BattleNow() { return Foundation::Utility::GetServerTimeStamp(); }

// Without a map scene this returns a default-constructed setting with static lifetime, so callers
// can hold the reference without a null check.
const AllianceWarHeroCardSetting& HpBarSetting() {
    static const AllianceWarHeroCardSetting none;
    GvgSceneManager* manager = GvgSceneManager::Instance();
    return manager ? manager->AllianceWarHeroCardSetting : none;
}

// Null when the attack team id has no entry. Look the team up again after any call that may change
// the teams, as UpdateInternalData does.
const TeamData* AttackTeam(const UserData& user) {
    const auto& teams = user.GvgTeams();
    return teams.get(user.GvgAttackTeamId);
}

}  // namespace

// ---- The model ----

void AllianceWarBattleModelView::SetData(std::string targetId) {
    // The id is stored before the change is announced, so a recompute it causes already looks up
    // the new target.
    TargetId = std::move(targetId);
    InvokeDataChangeEvent();
}

void AllianceWarBattleModelView::Activate() {
    ModelViewBase::Activate();
    // The command events are static and shared by all commands, so each handler has to pick out
    // the fight-begin command itself.
    _subscriptions.push_back(
        Hold(AbstractCommand::ExecuteSuccessEvent,
             [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
                 // Other kinds of this event are not the server's answer and must not end the wait
                 // in StartFightRoutine.
                 if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
                 if (!dynamic_cast<GvgFightBeginCommand*>(&command)) return;
                 // A payload of another type leaves ResponseData as it was. Setting the field is
                 // what lets the waiting StartFightRoutine go on.
                 if (auto response = data.As<GvgFightBeginCommand::ResponseData>()) ResponseData = std::move(response);
             }));
    // The kind and the error code are ignored: a failure of the begin command at any stage counts
    // as a refusal and ends the wait in StartFightRoutine.
    _subscriptions.push_back(Hold(AbstractCommand::ExecuteFailEvent,
                                  [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
                                      if (dynamic_cast<GvgFightBeginCommand*>(&command)) FightRefused = true;
                                  }));
    // No payload is needed, as the recompute reads the teams from the user data again.
    _subscriptions.push_back(Hold(ModelViewRespondListener::SetSpecialTeamEvent, [this] { InvokeDataChangeEvent(); }));
}

void AllianceWarBattleModelView::Deactivate() {
    // The handlers capture this, so they are dropped before the base is deactivated.
    _subscriptions.clear();
    ModelViewBase::Deactivate();
}

// Rebuilds every derived field from scratch, so nothing of an earlier target or team survives. The
// order matters: the schedule selects the stage, the stage selects the battle layout, and CanFight
// is read before the used-team check runs.
void AllianceWarBattleModelView::UpdateInternalData() {
    const std::shared_ptr<WarScheduleTime> schedule = GdsAllianceWarSetting::GetAllianceWarTime(BattleNow());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    GvgEnergyNumber = user ? user->GvgEnergy : 0;
    GvgTeamData =
        alliance && alliance->AllianceWarSceneData ? alliance->AllianceWarSceneData->GetTargetInfo(TargetId) : nullptr;
    IsSuperAlliance = alliance && alliance->AllianceWarInfo && alliance->AllianceWarInfo->IsSuper;

    // The war stage: the special rule's, in a super match the super rule's instead, else the default.
    StageId.clear();
    if (schedule) {
        if (std::optional<std::string> stage = schedule->GetStageId()) StageId = *stage;
        // If the super rule names no stage, the one chosen above stays. With "A" from the special
        // rule and "B" from the super rule, a super match uses "B" and an ordinary war "A";
        // without a "B" both use "A".
        if (IsSuperAlliance && !schedule->SuperMatchRuleId.empty())
            if (std::optional<std::string> stage = schedule->GetSuperStageId()) StageId = *stage;
    }
    // Covers a missing schedule as well as one whose rules name no stage.
    if (StageId.empty()) StageId = DefaultStageId;

    StageSkillId = schedule ? schedule->GetStageSkillId().value_or(std::string()) : std::string();
    ShowBuff = !StageSkillId.empty();
    // Used only in super matches, where Refresh needs at least two entries to show anything;
    // outside them StageSkillId is shown instead.
    StageSkillIds =
        schedule ? schedule->GetSuperStageSkillId().value_or(std::vector<std::string>{}) : std::vector<std::string>{};

    // A miss at either lookup leaves both the layout id and the background empty; these strings
    // later go to the resource loading and the battle scene.
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, StageId);
    const GdsBattleView* layout =
        stage ? OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView) : nullptr;
    BattleViewId = layout ? layout->Id : std::string();
    BattleBgTop = layout ? layout->BgTop : std::string();

    // HeroBaseIdList tells the fight which hero resources to load, while HeroMaxHp is keyed by
    // hero id and scales the health bars.
    HeroBaseIdList.clear();
    HeroMaxHp.clear();
    if (GvgTeamData) {
        for (const auto& [slot, hero] : GvgTeamData->Heroes)
            if (hero) HeroBaseIdList.push_back(hero->BaseId);
        for (const auto& [id, hero] : GvgTeamData->HeroDataDic)
            if (hero) HeroMaxHp[id] = hero->Health;
    }

    // Whether the team holds heroes is taken before a team used in this war is cleared.
    const TeamData* team = user ? AttackTeam(*user) : nullptr;
    CanFight = team && !team->Heroes.empty();

    // Gives exactly TeamSize null entries, so an index is a team position and positions left
    // unfilled stay null. This has to come before the early return, or a missing user would leave
    // the previous team on show.
    MyTeamHeroData.assign(TeamSize, nullptr);
    MyTeamTroopData.assign(TeamSize, nullptr);
    MyTeamEquipmentData.clear();
    MyEquipmentLock = false;
    MyTeamPower = 0;
    if (!user) return;
    // The window runs from the start of sign-up to the end of the results, so a team used at any
    // point of this war counts as used.
    if (schedule) user->CheckAllianceWarAttackTeamUsed(schedule->ApplyStartTime, schedule->ResultEndTime);
    // Looked up again because the check above may have changed the teams; the earlier pointer must
    // not be used past it.
    team = AttackTeam(*user);
    if (team) {
        for (const auto& [slot, heroId] : team->Heroes) {
            // Slots are decimal text keys. With five positions "4" goes to index 4, while "5" and
            // "-1" are skipped; without the range check they would write outside the vector.
            const int position = std::atoi(slot.c_str());
            if (heroId.empty() || position < 0 || position >= TeamSize) continue;
            const std::shared_ptr<HeroData>* hero = user->HeroDictionary ? user->HeroDictionary->get(heroId) : nullptr;
            if (hero) MyTeamHeroData[static_cast<size_t>(position)] = *hero;
            // The pieces of all heroes go into one flat list without their wearer or slot; the
            // same list is later handed to each of the player's cards.
            if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(heroId))
                for (const auto& [part, piece] : *worn)
                    if (piece) MyTeamEquipmentData.push_back(piece);
        }
        for (const auto& [slot, troopId] : team->Troops) {
            // Same slot rule as for the heroes, so a hero and a troop with the same slot key end
            // up at the same index and share a card.
            const int position = std::atoi(slot.c_str());
            if (troopId.empty() || position < 0 || position >= TeamSize) continue;
            const std::shared_ptr<TroopData>* troop =
                user->TroopDictionary ? user->TroopDictionary->get(troopId) : nullptr;
            if (troop) MyTeamTroopData[static_cast<size_t>(position)] = *troop;
        }
        // A hero whose design cannot price it leaves the power at 0, the team shown.
        try {
            MyTeamPower = user->GetTeamPower(user->GvgTeams(), user->GvgAttackTeamId);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AllianceWarBattleView: the attack team's power: ") + e.what());
        }
    }
    // The lock needs the record, its unlock condition and a non-zero check result; if the record
    // or the condition is missing, the equipment counts as unlocked.
    const GdsEquipmentSetting* equipment = OptionalRecord(GdsManager::IdEquipmentSettingDictionary, "0");
    MyEquipmentLock = equipment && equipment->UnlockEquipmentSystem &&
                      equipment->UnlockEquipmentSystem->Check(user.get(), nullptr) != 0;
}

// An empty string stands for no target, no team and an unfilled position alike. The hero getters
// below build on this, and the view uses it to tell whether a position holds a hero.
std::string AllianceWarBattleModelView::HeroIdAt(int i) const {
    if (!GvgTeamData || !GvgTeamData->TeamData) return {};
    const std::string* id = GvgTeamData->TeamData->Heroes.get(std::to_string(i));
    return id ? *id : std::string();
}

// A non-empty id can only come from an existing GvgTeamData, so the lookup after the check needs
// no null test of its own. A hero without an entry counts as having 0 health.
int32_t AllianceWarBattleModelView::GetHeroHpByTeamIndex(int i) const {
    const std::string id = HeroIdAt(i);
    if (id.empty()) return 0;
    const auto it = GvgTeamData->HeroHpDict.find(id);
    return it == GvgTeamData->HeroHpDict.end() ? 0 : it->second;
}

// Reads HeroMaxHp, which is empty without a target, so no separate check is needed. A result of 0
// means the maximum is unknown.
int32_t AllianceWarBattleModelView::GetHeroMaxHpByTeamIndex(int i) const {
    const auto it = HeroMaxHp.find(HeroIdAt(i));
    return it == HeroMaxHp.end() ? 0 : it->second;
}

// Null means either an empty position or a hero whose details did not come with the scene data;
// HeroIdAt tells the two apart.
std::shared_ptr<HeroData> AllianceWarBattleModelView::GetHeroDataByTeamIndex(int i) const {
    const std::string id = HeroIdAt(i);
    if (id.empty()) return nullptr;
    const auto it = GvgTeamData->HeroDataDic.find(id);
    return it == GvgTeamData->HeroDataDic.end() ? nullptr : it->second;
}

// Goes through the Troops table rather than HeroIdAt, so it repeats the null checks itself.
std::shared_ptr<TroopData> AllianceWarBattleModelView::GetTroopDataByTeamIndex(int i) const {
    if (!GvgTeamData || !GvgTeamData->TeamData) return nullptr;
    const std::string* id = GvgTeamData->TeamData->Troops.get(std::to_string(i));
    if (!id || id->empty()) return nullptr;
    const auto it = GvgTeamData->TroopDataDic.find(*id);
    return it == GvgTeamData->TroopDataDic.end() ? nullptr : it->second;
}

// Rebuilds the enemy from the cached scene data as an arena player record, the form in which the
// begin command takes its opponent. Without a target nothing is sent.
void AllianceWarBattleModelView::SendFightSend() {
    if (!GvgTeamData) return;
    auto record = std::make_shared<ArenaPlayerDetailInfo>();
    record->PlayerBriefInfo = std::make_shared<ArenaPlayerBriefInfo>();
    record->PlayerBriefInfo->PlayerId = GvgTeamData->PlayerId;
    record->PlayerBriefInfo->Name = GvgTeamData->PlayerName;
    record->PlayerBriefInfo->Avatar = GvgTeamData->PlayerAvatar;
    record->PlayerBriefInfo->Level = GvgTeamData->PlayerLevel;
    record->PlayerBriefInfo->EquipSlotLock = true;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    if (alliance && alliance->AllianceWarInfo) record->AllianceName = alliance->AllianceWarInfo->OtherAllianceName;
    // Carries each hero's remaining health by hero id, separately from the hero data in the team
    // below.
    for (const auto& [id, hp] : GvgTeamData->HeroHpDict) record->LeftHp.insert_or_assign(id, hp);
    ArenaPlayerTeam team;
    // The team's own id and its key in Teams are the same "0"; keep them equal.
    team.Id = "0";
    team.Heroes = GvgTeamData->Heroes;
    team.Troops = GvgTeamData->Troops;
    team.Equipments = GvgTeamData->EquipmentDic;
    record->Teams.insert_or_assign("0", std::move(team));
    // Cleared before Execute, because a refusal raised during the call would otherwise be wiped
    // out and StartFightRoutine would wait without end.
    FightRefused = false;
    std::make_shared<GvgFightBeginCommand>(BattleNow(), UserDataUpdateManager::UserDataInstance, TargetId,
                                           std::move(record))
        ->Execute();
}

// Gives up the hold on the target. CloseView sends it when the player leaves; a started fight
// closes the screen without it.
void AllianceWarBattleModelView::SendUnlockCommand() {
    std::make_shared<AllianceWarUnlockPlayerCommand>(BattleNow(), UserDataUpdateManager::AllianceInstance, TargetId)
        ->Execute();
}

// False without a user as well as when no team could be set; the view turns the result into a
// success or failure notice.
bool AllianceWarBattleModelView::AutoEditAttackTeam() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->AllianceWarAutoEditAttackTeam(BattleNow());
}

// ---- The screen ----

void AllianceWarBattleView::SetData(const std::any& param) {
    // A parameter of another type leaves the previous target in place.
    if (const auto ips = UiViewParam::ParamAs<AllianceWarBattleViewIps>(param)) ModelView().SetData(ips->TargetId);
    // Loading starts as soon as the screen opens, because StartFightRoutine cannot go on without
    // the cloud.
    LoadCloud();
    // An earlier fight start may have left the content transparent.
    SetMask(false);
}

std::function<void()> AllianceWarBattleView::BeClosedByEscapeBtnEvent() {
    // The returned function may outlive the screen, so it holds a reference that turns null
    // instead of a bare pointer.
    return [ref = engine::Ref<AllianceWarBattleView>(this)] {
        if (AllianceWarBattleView* view = ref.Get()) view->CloseView();
    };
}

void AllianceWarBattleView::CloseView() {
    // Sent before closing, while the model still holds the target id.
    ModelView().SendUnlockCommand();
    CloseMethod();
}

void AllianceWarBattleView::CloseMethod() {
    // The cloud is kept for the next opening, so it is hidden here rather than destroyed.
    Utility::SetActive(_cloud, false);
    AbstractUiViewBase::CloseMethod();
}

void AllianceWarBattleView::SetMask(bool mask) {
    // Hidden through its alpha, not by deactivation, so the content's nodes stay active while the
    // mask is up.
    if (engine::CanvasGroup* content = Content.Get()) content->alpha = mask ? 0.0f : 1.0f;
    Utility::SetActive(Mask, mask);
}

void AllianceWarBattleView::LoadCloud() {
    // One cloud per screen: the flag covers the time between the request and its completion, when
    // _cloud is still empty.
    if (_cloud || _cloudLoading) return;
    _cloudLoading = true;
    engine::Ref<AllianceWarBattleView> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        CloudPath,
        AssetBundleManager::LoadComplete<engine::Template>([self](const std::string&,
                                                                  AssetBundleManager::AssetPtr<engine::Template> t) {
            AllianceWarBattleView* view = self.Get();
            // The screen may have been destroyed while the asset was loading.
            if (!view) return;
            view->_cloudLoading = false;
            // The loading flag is already cleared here, so after a failed load the next SetData
            // tries again.
            if (!t || view->_cloud) return;
            engine::Node* cloud = engine::Engine::Current()->Instantiate(*t, view->CloudContent.Get());
            if (!cloud) return;
            cloud->Rect().localScale = {1, 1, 1};
            cloud->Rect().localEulerAngles = {0, 0, 45};
            cloud->SetActive(false);
            view->_cloud = engine::NodeRef(cloud);
            // The search must include inactive nodes, since the cloud was deactivated just above.
            view->_cloudAnimator = engine::Ref<engine::Animator>(cloud->GetComponentInChildren<engine::Animator>(true));
        }),
        this);
}

void AllianceWarBattleView::ShowCloud() {
    // Activated before playing, as an animator on an inactive node does not run its clip.
    Utility::SetActive(_cloud, true);
    if (engine::Animator* animator = _cloudAnimator.Get()) animator->Play("TransitionCloud_On");
}

// Only starts the closing clip; the node stays active until CloseMethod hides it.
void AllianceWarBattleView::CloseCloud() {
    if (engine::Animator* animator = _cloudAnimator.Get()) animator->Play("TransitionCloud_Off");
}

void AllianceWarBattleView::Refresh() {
    const AllianceWarBattleModelView& m = ModelView();
    // Without a target the texts keep their last content.
    if (const std::shared_ptr<GvgTeamData>& enemy = m.GvgTeamData) {
        Utility::SetTextContent(PlayerNameText, enemy->PlayerName);
        Utility::SetTextContent(RemainBloodScoreText, enemy->RemainBloodScore);
        Utility::SetTextContent(RemainKilledScoreText, enemy->RemainKilledScore);
        Utility::SetTextContent(EnemyPowerText, enemy->TeamPower);
    }
    RefreshHpBars();
    // The card template may arrive later, so the callback checks that the screen still exists, and
    // FillCards reads the model as it is then.
    PlayerInfoHeroAndTroopItemCard::ItemLoadAsync(
        [self = engine::Ref<AllianceWarBattleView>(this)](const engine::Template* t) {
            if (AllianceWarBattleView* view = self.Get(); view && t) view->FillCards(t);
        });
    Utility::SetTextContent(MyPowerText, m.MyTeamPower);

    // The lambda itself runs at once, but the sprite arrives later; the inner callback therefore
    // copies the icon reference instead of relying on the parameter.
    auto showSkill = [this](const engine::NodeRef& panel, const engine::Ref<engine::Image>& icon,
                            const engine::Ref<engine::Text>& name, const std::string& skillId) {
        Utility::SetActive(panel, true);
        const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, skillId);
        Utility::SetTextContent(name, skill ? I18N::GetString(skill->DisplayName) : std::string());
        if (skill && !skill->Icon.empty() && icon)
            GetSpriteUtil::GetSpriteAsync(
                skill->Icon,
                [icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
                this);
    };
    if (m.IsSuperAlliance) {
        const bool both = m.StageSkillIds.size() >= 2;
        // Both panels are hidden first, so a recompute with fewer skills leaves no old one behind.
        // A list of two shows both; a list of one shows neither.
        Utility::SetActive(BuffPanel, false);
        Utility::SetActive(SuperBuffPanel, false);
        if (both) {
            showSkill(BuffPanel, BuffIcon, BuffNameText, m.StageSkillIds[0]);
            showSkill(SuperBuffPanel, SuperBuffIcon, SuperBuffNameText, m.StageSkillIds[1]);
        }
    } else {
        Utility::SetActive(SuperBuffPanel, false);
        Utility::SetActive(BuffPanel, false);
        if (m.ShowBuff) showSkill(BuffPanel, BuffIcon, BuffNameText, m.StageSkillId);
    }
    if (engine::Text* energy = EnergyText.Get()) {
        // Red at exactly 0, the count at which OnFightButtonClick turns the player away.
        energy->color = m.GvgEnergyNumber == 0 ? FightButtonRed : FightButtonGreen;
        energy->text = std::to_string(m.GvgEnergyNumber);
    }
}

void AllianceWarBattleView::RefreshHpBars() {
    const AllianceWarBattleModelView& m = ModelView();
    const AllianceWarHeroCardSetting& setting = HpBarSetting();
    for (int i = 0; i < AllianceWarBattleModelView::TeamSize; ++i) {
        const size_t j = static_cast<size_t>(i);
        // A position without a hero shows an empty text and an empty bar.
        const bool hasHero = !m.HeroIdAt(i).empty();
        const int32_t hp = m.GetHeroHpByTeamIndex(i);
        // The widget lists are filled from the screen's layout and may be shorter than the team,
        // hence a size check on each.
        if (j < HeroHpText.size()) Utility::SetTextContent(HeroHpText[j], hasHero ? std::to_string(hp) : std::string());
        const float value =
            hasHero ? GvgPlayerInfoPopupView::HpBarValue(hp, m.GetHeroMaxHpByTeamIndex(i), setting) : 0.0f;
        if (j < HeroHpSlider.size())
            if (engine::Image* bar = HeroHpSlider[j].Get()) bar->SetFillAmount(value);
        // The colour follows the computed bar value, not the raw health, and the limit itself
        // counts as dying: with DyingHp at 0.3 a bar at 0.3 is red and one at 0.31 green.
        if (j < HeroHpFill.size())
            if (engine::Image* fill = HeroHpFill[j].Get())
                fill->sprite = value > setting.DyingHp ? HpGreenSprite : HpRedSprite;
    }
}

// Runs on each refresh once the template is there. Cards are created the first time and reused
// afterwards, so each pass has to set the full data of each position, empty ones included.
void AllianceWarBattleView::FillCards(const engine::Template* card) {
    const AllianceWarBattleModelView& m = ModelView();
    engine::Engine* engine = engine::Engine::Current();
    auto cardAt = [&](std::vector<engine::NodeRef>& cards, const engine::NodeRef& parent,
                      size_t j) -> PlayerInfoHeroAndTroopItemCard* {
        if (!parent) return nullptr;
        // Each card is named by its position ("Card0" to "Card4").
        while (cards.size() <= j) {
            engine::Node* made = engine->Instantiate(*card, parent.Get());
            if (made) made->SetName("Card" + std::to_string(cards.size()));
            // Added even when the instantiation gave null, so the list always grows and the loop
            // ends; such a position is skipped below.
            cards.emplace_back(made);
        }
        engine::Node* node = cards[j].Get();
        return node ? node->GetComponent<PlayerInfoHeroAndTroopItemCard>() : nullptr;
    };
    // Flat list for the whole enemy team; each enemy card with a hero gets all of it.
    std::vector<std::shared_ptr<EquipmentData>> enemyEquipment;
    if (m.GvgTeamData)
        for (const auto& [id, piece] : m.GvgTeamData->EquipmentDic)
            if (piece) enemyEquipment.push_back(piece);
    for (int i = 0; i < AllianceWarBattleModelView::TeamSize; ++i) {
        const size_t j = static_cast<size_t>(i);
        if (PlayerInfoHeroAndTroopItemCard* enemy = cardAt(_enemyCards, EnemyTeamContent, j)) {
            PlayerInfoTeamItemData data;
            // A position without a hero passes blank data with only its index, which clears
            // whatever a reused card showed before.
            if (!m.HeroIdAt(i).empty()) {
                data.LastViewName = Name;
                data.HeroData = m.GetHeroDataByTeamIndex(i);
                data.TroopData = m.GetTroopDataByTeamIndex(i);
                data.EquipmentDataDict = enemyEquipment;
            }
            data.Pos = i;
            enemy->SetData(data);
        }
        if (PlayerInfoHeroAndTroopItemCard* mine = cardAt(_myCards, MyTeamContent, j)) {
            PlayerInfoTeamItemData data;
            data.LastViewName = Name;
            // Null for an unfilled position, yet the card still gets its click handler, so the
            // player can open the editor from an empty slot.
            data.HeroData = j < m.MyTeamHeroData.size() ? m.MyTeamHeroData[j] : nullptr;
            data.TroopData = j < m.MyTeamTroopData.size() ? m.MyTeamTroopData[j] : nullptr;
            data.EquipmentDataDict = m.MyTeamEquipmentData;
            data.EquipmentIsLock = m.MyEquipmentLock;
            data.Pos = i;
            data.ClickEvent = [self = engine::Ref<AllianceWarBattleView>(this)](int32_t position) {
                if (AllianceWarBattleView* view = self.Get()) view->EditTeam(position);
            };
            mine->SetData(data);
        }
    }
}

void AllianceWarBattleView::OnFightButtonClick() {
    const AllianceWarBattleModelView& m = ModelView();
    // Both conditions are tested before any state changes, so turning the player away leaves
    // nothing to undo.
    if (m.GvgEnergyNumber < 1) {
        CommonNoticeTip::ShowNotice(I18N::GetString("gvg_tip_energy_short"));
        return;
    }
    if (!m.CanFight) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_defense_team_empty_title"));
        return;
    }
    // A previous run is stopped first, so two coroutines never wait on the same ResponseData.
    _fightRoutine.Stop();
    _fightRoutine = StartRoutine(StartFightRoutine());
}

void AllianceWarBattleView::AudioEditTeamButtonClick() {
    if (StartupHooks::SoundManagerNormalButtonClick) StartupHooks::SoundManagerNormalButtonClick();
    const bool done = ModelView().AutoEditAttackTeam();
    CommonNoticeTip::ShowNotice(I18N::GetString(done ? "gvg_tip_edit_team_success" : "gvg_tip_edit_team_fail"));
}

// Opens the editor on the attack team with the clicked position passed along; without a user the
// team id is empty.
void AllianceWarBattleView::EditTeam(int32_t position) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    auto param = std::make_shared<EditTeamPageParam>(
        EditTeamPageModeEnum::GvgAttack, user ? user->GvgAttackTeamId : std::string(), std::string(), false, position);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EditTeamPageName, param);
}

void AllianceWarBattleView::ShowSkillFloat(const std::string& skillId, engine::Node* anchor,
                                           FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, skillId);
    if (!skill || !anchor) return;
    // The window's callback may run after the anchor is gone, so the node is held by reference
    // while the texts are worked out now and copied.
    engine::NodeRef place(anchor);
    const std::string title = I18N::GetString(skill->DisplayName);
    const std::string desc = HeroUtil::GetSkillDescription(*skill, 1, 0, 0);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, alignment, disX, disY);
    });
}

void AllianceWarBattleView::BuffClickDownEvent(FloatViewAlignmentType alignment, float disX, float disY) {
    const AllianceWarBattleModelView& m = ModelView();
    // Has to pick the same skill that Refresh puts in BuffPanel, or the window would describe
    // another skill than the icon.
    const std::string skill =
        m.IsSuperAlliance ? (m.StageSkillIds.empty() ? std::string() : m.StageSkillIds[0]) : m.StageSkillId;
    ShowSkillFloat(skill, BuffFloatTarget ? BuffFloatTarget->GetNode() : nullptr, alignment, disX, disY);
}

void AllianceWarBattleView::BuffSuperClickDownEvent(FloatViewAlignmentType alignment, float disX, float disY) {
    const AllianceWarBattleModelView& m = ModelView();
    // Matches the rule in Refresh that the second panel appears only with two skills, and guards
    // the index below.
    if (m.StageSkillIds.size() < 2) return;
    ShowSkillFloat(m.StageSkillIds[1], SuperBuffFloatTarget ? SuperBuffFloatTarget->GetNode() : nullptr, alignment,
                   disX, disY);
}

// Undoes what StartFightRoutine locks before sending. A lock added to the start of that routine
// has to be released here too.
void AllianceWarBattleView::EndRefusedStart() {
    ViewHelper::ShowCommonMask(false);
    SetMask(false);
    Utility::SetInteractable(AttackButton, true);
    SetCanBeClosedByEscapeBtn(true);
}

engine::Routine AllianceWarBattleView::StartFightRoutine() {
    AllianceWarBattleModelView& model = ModelView();
    // This flag is static and shared with the map's team view; a value left from an earlier march
    // would skip the wait further down.
    GvgTeamView::StartCloudAnimation = false;
    // Closing with escape would send the unlock command while the fight on that target is being
    // started.
    SetCanBeClosedByEscapeBtn(false);
    AssetBundleManager::UnloadNotUsedBundles();
    // Cleared before the send, or an answer from an earlier fight would end the wait at once and
    // start the battle with old data.
    model.ResponseData = nullptr;
    Utility::SetInteractable(AttackButton, false);
    ViewHelper::ShowCommonMask(true);

    // Each step is built before it is awaited (see battle_start).
    engine::Routine load =
        battle_start::LoadResources(model.BattleBgTop, {}, model.HeroBaseIdList, std::string(), std::string(), Name);
    co_await std::move(load);
    // The cloud may still be loading. Waiting here, before the command goes out, means the
    // transition is ready once the server has begun the fight.
    co_await engine::WaitUntil([this] { return _cloud.Get() != nullptr; });

    model.SendFightSend();
    // A refused begin never answers: the screen is given back with the lock kept.
    co_await engine::WaitUntil([&model] { return model.ResponseData != nullptr || model.FightRefused; });
    // The response is tested first, so it wins if both fields are set.
    if (!model.ResponseData) {
        EndRefusedStart();
        co_return;
    }

    ViewHelper::ShowCommonMask(false);
    GvgTeamView::StartMyselfMarch();
    // Makes the content transparent while the march plays; from here on this mask replaces the
    // common one.
    SetMask(true);
    co_await engine::WaitUntil([] { return GvgTeamView::StartCloudAnimation; });
    // Lowered again at once, so the next fight waits for its own march.
    GvgTeamView::StartCloudAnimation = false;

    if (GvgSceneManager* map = GvgSceneManager::Instance()) map->CachePushAllianceWarPlayerEventData = true;
    ShowCloud();
    // Gives the cloud time to cover the screen before the battle page opens behind it.
    co_await engine::WaitForSeconds(1.25f);

    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(BattleUiPageName);
    co_await engine::WaitUntil([] {
        UiManager* manager = UiManager::Instance();
        // A missing manager ends the wait instead of holding the coroutine for good.
        return !manager || manager->CheckUiExistInStack(BattleUiPageName);
    });
    ViewHelper::ShowComboAttackEffect();
    SceneController::SwitchToScene(SceneEnum::Battle);
    // Sent only after the battle page is in the stack and the scene has been switched; the
    // response becomes the fight's data together with the stage and layout chosen by the model.
    BattleSceneView::SetFightDataAction.Invoke(model.StageId, FightType::Gvg, CommandChangeInfo(model.ResponseData),
                                               model.BattleViewId);

    // The cloud stays closed until the battle runs, which hides its setup.
    co_await engine::WaitUntil([] { return BattleViewEventListener::BattleHasStart; });
    CloseCloud();
    co_await engine::WaitForSeconds(0.75f);

    // The screen's state is restored before closing, because the same object may be shown again.
    SetMask(false);
    if (StartupHooks::SoundManagerPlayBattleSceneBgm) StartupHooks::SoundManagerPlayBattleSceneBgm(std::nullopt);
    ViewHelper::AfterShowBattleUiView();
    Utility::SetInteractable(AttackButton, true);
    SetCanBeClosedByEscapeBtn(true);
    // CloseMethod rather than CloseView: the fight has taken place, so no unlock command is sent.
    CloseMethod();
}

// ---- Life cycle ----

void AllianceWarBattleView::BeforeBaseOnEnable() {
    // Bound on each enable and released in BeforeBaseOnDisable, so repeated openings do not stack
    // up handlers.
    _clicks.push_back(HoldClick(AttackButton, [this] { OnFightButtonClick(); }));
    _clicks.push_back(HoldClick(AudioEditTeamButton, [this] { AudioEditTeamButtonClick(); }));
    _clicks.push_back(HoldClick(CloseButton, [this] { CloseView(); }));
    // Unlike the buttons, a float target has one plain callback slot with no holder to release it,
    // so the disable step must empty it by hand.
    if (::FloatTarget* target = BuffFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { BuffClickDownEvent(a, x, y); };
    if (::FloatTarget* target = SuperBuffFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) {
            BuffSuperClickDownEvent(a, x, y);
        };
}

void AllianceWarBattleView::BeforeBaseOnDisable() {
    _clicks.clear();
    // These callbacks capture this and would otherwise stay on the targets after the screen is
    // disabled.
    for (const engine::Ref<::FloatTarget>* target : {&BuffFloatTarget, &SuperBuffFloatTarget})
        if (::FloatTarget* t = target->Get()) t->ClickDownEvent = nullptr;
    // A screen disabled in the middle of a fight start still has escape closing switched off; this
    // switches it back on.
    SetCanBeClosedByEscapeBtn(true);
}

void AllianceWarBattleView::RegisterType() {
    using V = AllianceWarBattleView;
    // Makes a repeated call harmless: the type is registered once under its name.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
// The member's name doubles as the key under which the field is registered, so renaming a member
// also changes the key the screen's layout has to use.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(PlayerNameText);
    PL_FIELD(RemainBloodScoreText);
    PL_FIELD(RemainKilledScoreText);
    PL_FIELD(EnemyPowerText);
    PL_FIELD(MyPowerText);
    PL_FIELD(EnergyText);
    PL_FIELD(AttackButton);
    PL_FIELD(AudioEditTeamButton);
    PL_FIELD(CloseButton);
    PL_FIELD(EnemyTeamContent);
    PL_FIELD(MyTeamContent);
    PL_FIELD(Content);
    PL_FIELD(Mask);
    PL_FIELD(CloudContent);
    PL_FIELD(BuffPanel);
    PL_FIELD(BuffIcon);
    PL_FIELD(BuffNameText);
    PL_FIELD(BuffFloatTarget);
    PL_FIELD(SuperBuffPanel);
    PL_FIELD(SuperBuffIcon);
    PL_FIELD(SuperBuffNameText);
    PL_FIELD(SuperBuffFloatTarget);
    PL_FIELD(HpGreenSprite);
    PL_FIELD(HpRedSprite);
    PL_FIELD(FightButtonGreen);
    PL_FIELD(FightButtonRed);
    PL_FIELD(HeroHpText);
    PL_FIELD(HeroHpSlider);
    PL_FIELD(HeroHpFill);
#undef PL_FIELD
}
