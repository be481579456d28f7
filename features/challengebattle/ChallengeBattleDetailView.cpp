/*
 * Prepares and shows one ladder stage of the challenge battle and takes the player from there into
 * the fight. The model copies season, stage, design records and team "0" into plain fields, and
 * the screen paints from those fields. A new stage id or a resource change raises the model's data
 * change event. The fight button starts a coroutine that loads assets, sends the begin command and
 * waits until the model's command listeners record an answer or a failure. Listeners are bound on
 * enable and released on disable, and both closing and disabling stop the coroutine.
 */
#include "features/challengebattle/ChallengeBattleDetailView.h"

#include <utility>

#include "base/CompositeFormat.h"
#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleStartSteps.h"
#include "battle/scene/BattleSceneView.h"
#include "features/challengebattle/ChallengeBattleHeroCardView.h"
#include "features/challengebattle/ChallengeBattleRules.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/rules/StageEnemy.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandChangeInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;
namespace cbui = challenge_battle_ui;

namespace {

// Looks the team up afresh on each call and gives null when there is no player or no such team.
// Callers use the pointer at once and do not store it.
const TeamData* ChallengeBattleTeamZero() {
    const std::shared_ptr<UserData> user = cbui::Player();
    return user ? user->ChallengeBattleTeams().get(ChallengeBattleDetailModelView::TeamId) : nullptr;
}

}  // namespace

// ---- Model -------------------------------------------------------------------------------------------------------

void ChallengeBattleDetailModelView::SetStageId(std::string stageId) {
    // The event is raised even when the id is the same as before, so setting it again also works
    // as a refresh.
    StageId = std::move(stageId);
    InvokeDataChangeEvent();
}

// Ready only while the player's held data has a stage with this id.
bool ChallengeBattleDetailModelView::DataReady() const { return cbui::HeldStage(StageId) != nullptr; }

// The limit is inclusive: a cost of 5 is met by exactly 5 energy. Without a player the answer is
// no. EnergyCost dates from the last UpdateInternalData, while the energy is read live.
bool ChallengeBattleDetailModelView::EnergyEnough() const {
    const std::shared_ptr<UserData> user = cbui::Player();
    return user && user->ChallengeBattleEnergy >= EnergyCost;
}

// Filled by position, so this order has to follow the order of the members in SeasonBuffs.
challenge_battle_ui::SeasonBuffs ChallengeBattleDetailModelView::Buffs() const {
    return {BuffedElement, BuffedElementValue, BuffedRealm, BuffedRealmValue, BuffedAttrName};
}

// Turns the team's hero ids into base ids, which the asset loading asks for. Ids without hero data
// are skipped, so the result can be shorter than the team, or empty.
std::vector<std::string> ChallengeBattleDetailModelView::TeamHeroBaseIds() const {
    std::vector<std::string> heroes;
    const std::shared_ptr<UserData> user = cbui::Player();
    const TeamData* team = ChallengeBattleTeamZero();
    if (!user || !team) return heroes;
    for (const auto& [slot, heroId] : team->Heroes)
        if (const HeroData* hero = user->GetHeroDataByGuid(heroId)) heroes.push_back(hero->BaseId);
    return heroes;
}

// Any non-empty slot counts, without looking the hero up. An id with no hero data therefore makes
// this true while adding nothing to TeamHeroBaseIds.
bool ChallengeBattleDetailModelView::TeamHasHero() const {
    const TeamData* team = ChallengeBattleTeamZero();
    if (!team) return false;
    for (const auto& [slot, heroId] : team->Heroes)
        if (!heroId.empty()) return true;
    return false;
}

// The handlers capture this model, so their tokens are kept in members and released in Deactivate.
// They are in place before the base activation runs.
void ChallengeBattleDetailModelView::Activate() {
    _dataChange = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            if (kind == UserDataChangeTypeEnum::ResourceChange) InvokeDataChangeEvent();
        });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // The success event also comes in other kinds than the server's response. Only the
            // response to the begin command is taken, and storing it is what releases the wait in
            // FightRoutine.
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(ChallengeBattleFightBeginCommand::WireName))
                ResponseData = info.As<ChallengeBattleFightBeginResponseData>();
        });
    _fail = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // Any failure of the begin command ends that wait, whatever its kind or error code.
            if (command.Name() == std::string(ChallengeBattleFightBeginCommand::WireName)) BeginFailed = true;
        });
    ModelViewBase::Activate();
}

void ChallengeBattleDetailModelView::Deactivate() {
    _dataChange.Reset();
    _success.Reset();
    _fail.Reset();
    ModelViewBase::Deactivate();
}

void ChallengeBattleDetailModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = cbui::Player();
    const ChallengeBattle* season = cbui::HeldSeason();
    const ChallengeBattleStage* stage = cbui::HeldStage(StageId);
    // With any of the three missing, the method leaves all fields as they were instead of half
    // filling them.
    if (!user || !season || !stage) return;
    // A copy of its own, so the model does not point into the held season data.
    Stage = std::make_shared<ChallengeBattleStage>(*stage);
    BattleViewId = stage->BattleViewId;
    // Emptied first because the view record is optional: without one, the previous stage's enemies
    // and images would stay.
    EnemyIds.clear();
    BgColor.clear();
    TopImage.clear();
    BattleBgTop.clear();
    if (const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleViewId)) {
        // The record keeps the tint without the leading sign: "FF8800" becomes "#FF8800" for the
        // colour parser.
        BgColor = "#" + view->BgTint;
        TopImage = view->BattleTopImg;
        BattleBgTop = view->BgTop;
        // Enemies come first and bosses after them. Empty names are dropped, but a monster listed
        // twice stays twice.
        for (const std::shared_ptr<StageEnemy>& enemy : view->Enemies)
            if (enemy && !enemy->Monster.empty()) EnemyIds.push_back(enemy->Monster);
        for (const std::string& boss : view->BossId)
            if (!boss.empty()) EnemyIds.push_back(boss);
    }
    EnergyCost = ChallengeBattleRules::EnergyCost(stage->StageLevel);
    StageIndexName = cbui::StageTitle(*season, *stage);
    const GdsChallengeBattle* record = cbui::SeasonRecord();
    StageName = record ? I18N::GetString(record->DisplayName) : std::string();
    ChallengeBattleId = season->ChallengeBattleId;
    // Time left until the fight phase ends: an end of 1000 at server time 940 gives 60. It reaches
    // zero or goes below once the phase is over, which Refresh tests for.
    LeftTime = season->FightEndTime - Foundation::Utility::GetServerTimeStamp();
    // Spread over flat fields here; Buffs() puts them together again for the cards and the float
    // panels.
    const cbui::SeasonBuffs buffs = cbui::BuffsOf(ChallengeBattleRules::SeasonRules(season));
    BuffedElement = buffs.BuffedElement;
    BuffedElementValue = buffs.BuffedElementValue;
    BuffedRealm = buffs.BuffedRealm;
    BuffedRealmValue = buffs.BuffedRealmValue;
    BuffedAttrName = buffs.BuffedAttrName;
    const TeamData* team = ChallengeBattleTeamZero();
    // The list has TeamSlots entries whatever the team holds, so gaps keep their place. A team
    // with a hero only in slot "2" leaves entries 0 and 1 without a value and fills entry 2.
    HeroIds.resize(TeamSlots);
    for (size_t slot = 0; slot < TeamSlots; ++slot) {
        const std::string* hero = team ? team->Heroes.get(std::to_string(slot)) : nullptr;
        if (hero && !hero->empty())
            HeroIds[slot] = *hero;
        else
            HeroIds[slot].reset();
    }
    // No team "0" has no power (the power lookup would refuse the missing team).
    TeamPower = team ? user->GetTeamPower(user->ChallengeBattleTeams(), TeamId) : 0;
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void ChallengeBattleDetailView::SetData(const std::any& param) {
    // any_cast matches the exact type, so a std::string and a plain C string need separate tests.
    // A null C string and any other type, including no value, become an empty id.
    if (const auto* id = std::any_cast<std::string>(&param))
        ModelView().SetStageId(*id);
    else if (const auto* text = std::any_cast<const char*>(&param))
        ModelView().SetStageId(*text ? *text : "");
    else
        ModelView().SetStageId("");
}

void ChallengeBattleDetailView::Refresh() {
    const ChallengeBattleDetailModelView& model = ModelView();
    cbui::LoadSprite(TopImg, model.TopImage);
    Utility::SetTextContent(StageName, model.StageName);
    Utility::SetTextContent(StageIndexText, model.StageIndexName);
    // The countdown is set before the early return below, so it also receives a time that has
    // already run out.
    if (ShowTimeText* countDown = CountDownTime.Get())
        countDown->SetTime(
            model.LeftTime, true,
            [ref = engine::Ref<ChallengeBattleDetailView>(this)] {
                // The callback may run after the screen is gone, so it goes through a reference
                // and does nothing if that is empty. Otherwise it shows the ended tip, pops the
                // challenge battle's main view and then closes this screen.
                ChallengeBattleDetailView* view = ref.Get();
                if (!view) return;
                cbui::EndedTip();
                if (UiManager* manager = UiManager::Instance())
                    manager->PopUi("ChallengeBattleMainView", UiLayerEnum::Normal);
                cbui::CloseSoon(*view);
            },
            false);
    // Once the fight phase is over, the rest of the screen keeps what it showed before.
    if (model.LeftTime <= 0) return;
    const engine::Color tint = ColorUtil::ParseHexToColor(model.BgColor);
    for (const engine::Ref<engine::Image>& ref : ColorChangeableBg)
        if (engine::Image* image = ref.Get()) image->color = tint;
    cbui::LoadElementIcon(BuffedElementIcon, model.BuffedElement);
    // A buff value of 2 is shown as "2X".
    Utility::SetTextContent(BuffedElementNum, base::Format("{0}X", {model.BuffedElementValue}));
    cbui::LoadRealmIcon(BuffedRealmIcon, model.BuffedRealm);
    Utility::SetTextContent(BuffedRealmNum, base::Format("{0}X", {model.BuffedRealmValue}));

    const std::shared_ptr<UserData> user = cbui::Player();
    Utility::SetTextContent(TeamPowerText, model.TeamPower);
    Utility::SetTextContent(EnergyCostText, model.EnergyCost);
    Utility::SetTextContent(ChallengeBattleCoinText, user ? user->ChallengeBattleCoin() : 0);
    // The text key is put together from the attribute name, so every name used in the season rules
    // needs a matching "special_rule_" entry.
    Utility::SetTextContent(SpecialRuleText, I18N::GetString("special_rule_" + model.BuffedAttrName));
    Utility::SetTextContent(ChallengeBattleLevelText, user ? user->ChallengeBattleLevel : 0);
    if (engine::Text* cost = EnergyCostText.Get())
        cost->color = ColorUtil::ParseHexToColor(model.EnergyEnough() ? EnoughColor : NotEnoughColor);

    // The card template arrives through a callback, by which time the screen may be gone or the
    // template missing. Cards are drawn only when both are there.
    ChallengeBattleHeroCardView::HeroCardTemplateAsync([ref = engine::Ref<ChallengeBattleDetailView>(this)](
                                                           const engine::Template* card) {
        ChallengeBattleDetailView* view = ref.Get();
        if (view && card) view->ShowCards(*card);
    });
}

void ChallengeBattleDetailView::ShowCards(const engine::Template& cardTemplate) {
    engine::Node* content = HeroCardContent.Get();
    if (!content) return;
    const ChallengeBattleDetailModelView& model = ModelView();
    const std::vector<std::optional<std::string>>& heroes = model.HeroIds;
    const cbui::SeasonBuffs buffs = model.Buffs();
    // One card per team slot, empty slots included: those hand the card a hero without a value.
    // The buffs are captured by value, so all cards of one refresh use the same set.
    RefreshItemList<ChallengeBattleHeroCardView, std::optional<std::string>>(
        _cards, &heroes, nullptr,
        [this, buffs](ChallengeBattleHeroCardView* card, const std::optional<std::string>& hero) {
            // A click on any card opens the team editor, just like the edit button.
            card->OnClick = [ref = engine::Ref<ChallengeBattleDetailView>(this)] {
                if (ChallengeBattleDetailView* view = ref.Get()) view->OnEditTeamClick();
            };
            card->SetData(hero, buffs.BuffedElement, buffs.BuffedElementValue, buffs.BuffedRealm,
                          buffs.BuffedRealmValue);
        },
        content,
        [this, &cardTemplate, content]() -> ChallengeBattleHeroCardView* {
            engine::Node* node = ViewHelper::InstantiateTemplate(cardTemplate, content);
            if (!node) return nullptr;
            // Numbered by the cards already held, so the first one made is "Card0".
            node->SetName("Card" + std::to_string(_cards.size()));
            return node->GetComponent<ChallengeBattleHeroCardView>();
        });
}

void ChallengeBattleDetailView::OnEditTeamClick() {
    // TeamId is the key under which the model reads its team, so the page edits the same team the
    // fight will use.
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::ChallengeBattleTeam, std::nullopt,
                                                     std::nullopt, ChallengeBattleDetailModelView::TeamId,
                                                     static_cast<GdsEnumArenaType>(-1), 0, std::nullopt, false);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EditTeamPage", param);
}

void ChallengeBattleDetailView::OnFightClick() {
    const ChallengeBattleDetailModelView& model = ModelView();
    // Energy is checked before the team, so a player lacking both sees only the energy dialogue.
    if (!model.EnergyEnough()) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_challenge_battle_energy_not_enough"),
                                       I18N::GetString("ui_out_of_challenge_battle_energy_info"),
                                       I18N::GetString("ui_confirm"), std::nullopt, true);
        return;
    }
    // A team "0" that is missing counts as empty.
    if (!model.TeamHasHero()) {
        cbui::Tip("error_214");
        return;
    }
    // An earlier run is stopped first so that two runs never share the response fields. Closing by
    // escape is then blocked until EndFight or the battle's start allows it again.
    _fightRoutine.Stop();
    SetCanBeClosedByEscapeBtn(false);
    _fightRoutine = StartRoutine(FightRoutine());
}

engine::Routine ChallengeBattleDetailView::FightRoutine() {
    ChallengeBattleDetailModelView& model = ModelView();
    AssetBundleManager::UnloadNotUsedBundles();
    // Both results are cleared before the request. An answer left from an earlier attempt would
    // otherwise end the wait at once and start the battle with old fight data.
    model.ResponseData = nullptr;
    model.BeginFailed = false;
    if (engine::Button* fight = FightBtn.Get()) fight->interactable = false;
    ViewHelper::ShowCommonMask(true, I18N::GetString("ui_download_assets"));

    // Copied because the model can be refreshed while the routine is suspended. The begin command
    // and the battle scene must both get the stage the player pressed fight on.
    const std::string stageId = model.StageId;
    const std::string battleViewId = model.BattleViewId;
    // Each step is built before it is awaited (see battle_start). A ladder stage is no campaign stage: the
    // stage-specific resources come with the season's design record.
    engine::Routine load = battle_start::LoadResources(model.BattleBgTop, model.EnemyIds, model.TeamHeroBaseIds(),
                                                       "", model.ChallengeBattleId, Name);
    co_await std::move(load);

    ViewHelper::ShowCommonMask(true);
    std::make_shared<ChallengeBattleFightBeginCommand>(Foundation::Utility::GetServerTimeStamp(), cbui::Player(),
                                                       stageId)
        ->Execute();
    // There is no time limit here: the wait ends only when one of the model's two listeners sets
    // its field.
    co_await engine::WaitUntil([&model] { return model.ResponseData != nullptr || model.BeginFailed; });
    // A refused begin: the common failure handling takes the player back to the City.
    if (!model.ResponseData) {
        // Gives the fight button and the escape key back before leaving.
        EndFight();
        co_return;
    }
    CommonMask::HideReloadBtnEvent.Invoke();
    co_await engine::WaitForSeconds(0.5);

    // Usable again before the battle page covers this screen, because EndFight is not called when
    // the begin succeeds.
    if (engine::Button* fight = FightBtn.Get()) fight->interactable = true;
    battle_start::OpenBattlePage();
    // The scene is switched only when the battle page is on the stack. A missing manager also ends
    // the wait, as the page could then never appear.
    co_await engine::WaitUntil([] {
        UiManager* manager = UiManager::Instance();
        return !manager || manager->CheckUiExistInStack("BattleUiPage");
    });
    SceneController::SwitchToScene(SceneEnum::Battle);
    // The fight data follows the scene switch and carries the begin response together with the ids
    // copied above, not the model's current ones.
    BattleSceneView::SetFightDataAction.Invoke(stageId, FightType::ChallengeBattle, CommandChangeInfo(model.ResponseData),
                                               battleViewId);
    // Closing by escape comes back only through this callback, so the screen cannot be closed that
    // way during the start. The reference covers a screen that is gone by then.
    engine::Routine start = battle_start::AwaitBattleStart(std::nullopt, [ref = engine::Ref<ChallengeBattleDetailView>(this)] {
        if (ChallengeBattleDetailView* view = ref.Get()) view->SetCanBeClosedByEscapeBtn(true);
    });
    co_await std::move(start);
}

// Undoes the locks of OnFightClick and FightRoutine. It may run when no fight is under way, since
// it only sets both to their open state.
void ChallengeBattleDetailView::EndFight() {
    if (engine::Button* fight = FightBtn.Get()) fight->interactable = true;
    SetCanBeClosedByEscapeBtn(true);
}

// The routine is stopped before the locks are undone, so it cannot resume and carry on towards a
// battle for a closing screen.
void ChallengeBattleDetailView::CloseMethod() {
    _fightRoutine.Stop();
    EndFight();
    AbstractUiViewBase::CloseMethod();
}

void ChallengeBattleDetailView::AfterBaseOnEnable() {
    // Keeps each listener's token next to its button, because removal on disable needs the pair.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (ChallengeBattleDetailView::*action)()) {
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(EditTeamBtn, &ChallengeBattleDetailView::OnEditTeamClick);
    bind(FightBtn, &ChallengeBattleDetailView::OnFightClick);
    _buttons.emplace_back(CloseBtn, Utility::AddButtonClickListener(CloseBtn, [this] { CloseMethod(); }));
    // The buffs are read when a float asks for them, not now, so it gets the values of the latest
    // update. With the screen gone it gets an empty set.
    cbui::BindFloats(RealmFloat, ElementFloat, CoinFloatTarget, [ref = engine::Ref<ChallengeBattleDetailView>(this)] {
        ChallengeBattleDetailView* view = ref.Get();
        return view ? view->ModelView().Buffs() : cbui::SeasonBuffs();
    });
}

// Mirrors AfterBaseOnEnable, so enabling again does not bind a button twice. The routine is
// stopped here as well, because a screen can be disabled without passing through CloseMethod.
void ChallengeBattleDetailView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    cbui::UnbindFloats(RealmFloat, ElementFloat, CoinFloatTarget);
    _fightRoutine.Stop();
}

void ChallengeBattleDetailView::Register() {
    using engine::AddField;
    using V = ChallengeBattleDetailView;
    // Makes repeated calls harmless: a name already in the registry is not registered again.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    // The texts are the names by which a template fills these fields, so renaming one here means
    // renaming it in the content too.
    AddField(type, "TopImg", &V::TopImg);
    AddField(type, "StageName", &V::StageName);
    AddField(type, "StageIndexText", &V::StageIndexText);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "ColorChangeableBg", &V::ColorChangeableBg);
    AddField(type, "BuffedElementIcon", &V::BuffedElementIcon);
    AddField(type, "BuffedElementNum", &V::BuffedElementNum);
    AddField(type, "BuffedRealmIcon", &V::BuffedRealmIcon);
    AddField(type, "BuffedRealmNum", &V::BuffedRealmNum);
    AddField(type, "TeamPowerText", &V::TeamPowerText);
    AddField(type, "EnergyCostText", &V::EnergyCostText);
    AddField(type, "ChallengeBattleCoinText", &V::ChallengeBattleCoinText);
    AddField(type, "SpecialRuleText", &V::SpecialRuleText);
    AddField(type, "ChallengeBattleLevelText", &V::ChallengeBattleLevelText);
    AddField(type, "HeroCardContent", &V::HeroCardContent);
    AddField(type, "EditTeamBtn", &V::EditTeamBtn);
    AddField(type, "FightBtn", &V::FightBtn);
    AddField(type, "CloseBtn", &V::CloseBtn);
    AddField(type, "RealmFloat", &V::RealmFloat);
    AddField(type, "ElementFloat", &V::ElementFloat);
    AddField(type, "CoinFloatTarget", &V::CoinFloatTarget);
}
