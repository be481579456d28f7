/*
 * Fills one inbox row from a saved battle log and answers its two buttons. SetData keeps a copy of
 * the log, works out whether the owner attacked, and lets that one flag decide the marks, the side
 * flags and which rebuilt team goes to which set of cards. Click and CancelCollect work on the
 * kept copy, so they do nothing until SetData has run. The button listeners live only while the
 * row is enabled, and RegisterType has to run before the engine can know the component and its
 * widget fields by name.
 */
#include "features/battlelog/BriefBattleLogItem.h"

#include <exception>
#include <optional>
#include <string>

#include "base/Wrapping.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightType.h"
#include "features/battlelog/BattleLogCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/MarkCommands.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/cards/BriefHeroCardView.h"
#include "ui/dialogues/CommonNoticeTip.h"

using PlinthUtils::Utility;

namespace {

using Heroes = std::vector<std::shared_ptr<HeroInfo>>;
using Enemies = std::vector<std::shared_ptr<EnemyInfo>>;

// The fight kinds a row names; any other kind leaves the kind text empty.
std::string FightTypeText(int32_t fightType) {
    // The result is a language key, not display text: SetData translates it, and takes an empty
    // key as the sign to skip the lookup.
    switch (static_cast<FightType>(fightType)) {
        case FightType::Arena:
            return "ui_arena";
        case FightType::TrainTower:
            return "ui_trial_tower";
        case FightType::RankingArena:
            return "ui_rank_arena";
        case FightType::Tournament:
            return "ui_tournament";
        case FightType::Gvg:
            return "gvg_tab";
        case FightType::EventTower:
            return "title_event_tower";
        default:
            return {};
    }
}

// The button is a component, so it is shown or hidden through its node. An unset reference is
// skipped.
void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

// Card i shows hero i of the side, or an empty card past the side's end.
void ShowHeroes(const std::vector<engine::Ref<BriefHeroCardView>>& cards, const Heroes& heroes) {
    // The loop runs over the cards, not the heroes, so a refilled row keeps no card of the
    // previous log. With 5 cards and 2 heroes, cards 2 to 4 get null; heroes past the last card
    // are not shown.
    for (size_t i = 0; i < cards.size(); ++i)
        if (BriefHeroCardView* card = cards[i].Get()) card->SetHeroData(i < heroes.size() ? heroes[i] : nullptr);
}

// The same rule as ShowHeroes for the defending side, whose members are EnemyInfo records and need
// the card's other setter.
void ShowEnemies(const std::vector<engine::Ref<BriefHeroCardView>>& cards, const Enemies& enemies) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (BriefHeroCardView* card = cards[i].Get()) card->SetEnemyData(i < enemies.size() ? enemies[i] : nullptr);
}

void BattleLogTip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

// May be called again on a row that already shows a log. The owner's name and cards and the
// opponent's name are written only under the conditions below and otherwise keep what they showed.
void BriefBattleLogItem::SetData(const BattleReplayLog& log, BattleLogTypeEnum listType) {
    // Click changes Flag on this copy, which leaves the caller's log as it was. The battle behind
    // the BattleLog pointer is shared, not copied.
    _log = std::make_shared<BattleReplayLog>(log);
    // Takes the place of a missing battle, so the code below reads one reference without null
    // checks. It is static because the reference must outlive the expression that picks it.
    static const BattleLog noBattle;
    const BattleLog& battle = log.BattleLog ? *log.BattleLog : noBattle;
    _ownerIsAttacker = battle.AttackerId == log.OwnerPlayerId;

    // IsWin is the attacker's result, so it has to be turned round for a defending owner. An owner
    // who defends (false) against an attacker who lost (false) gives false == false, a win.
    const bool ownerWon = _ownerIsAttacker == battle.IsWin;
    Utility::SetActive(WinMark, ownerWon);
    Utility::SetActive(LoseMark, !ownerWon);
    Utility::SetActive(OwnerAttackFlag, _ownerIsAttacker);
    Utility::SetActive(EnemyDefenceFlag, _ownerIsAttacker);
    Utility::SetActive(OwnerDefenceFlag, !_ownerIsAttacker);
    Utility::SetActive(EnemyAttackFlag, !_ownerIsAttacker);
    Utility::SetActive(RedPoint, log.Flag == -1);
    ShowButton(CancelCollectButton, listType == BattleLogTypeEnum::Collected);

    // An unnamed kind writes an empty text, which clears the kind a previous log left in the row.
    const std::string kindText = FightTypeText(battle.FightType);
    Utility::SetTextContent(LogTypeText, kindText.empty() ? std::string() : I18N::GetString(kindText));

    // A log from the server whose set-up does not run (an arena log without its opponent, an unknown stage)
    // shows both sides empty rather than failing the list.
    Heroes attackers;
    // Both lists stand outside the try block because the cards are filled from them after a
    // failure too.
    Enemies defenders;
    try {
        // The attacker call takes this as a further argument; the row makes no use of what it
        // holds afterwards.
        std::optional<std::vector<std::shared_ptr<TroopInfo>>> troops;
        attackers = CommandsRecorder::GetAttackerTeamInfoByBattleLog(battle, troops).value_or(Heroes());
        defenders = CommandsRecorder::GetDefenderTeamInfoByBattleLog(battle).value_or(Enemies());
    } catch (const std::exception& e) {
        // The attackers may already be filled when the defender call throws. Clearing both keeps
        // the row from showing one side only.
        attackers.clear();
        defenders.clear();
        engine::Log::Error("BriefBattleLogItem: the teams of log " + log.Id + " cannot be rebuilt: " + e.what());
    }

    // When the owner is not among the log's players, neither the name nor the owner's cards are
    // touched.
    if (const PlayerBaseInfo* owner = battle.PlayerInfoDic.get(log.OwnerPlayerId)) {
        Utility::SetTextContent(OwnerName, owner->Name);
        // Attackers are rebuilt as heroes and defenders as enemies, so the owner's side decides
        // both the list and the card setter.
        if (_ownerIsAttacker)
            ShowHeroes(OwnerTeam, attackers);
        else
            ShowEnemies(OwnerTeam, defenders);
    }

    // Fights between players take the opponent's name from the log's players; tower fights build
    // one from the level. Other kinds leave the name unchanged.
    switch (static_cast<FightType>(battle.FightType)) {
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament:
        case FightType::Gvg:
            if (const PlayerBaseInfo* enemy = battle.PlayerInfoDic.get(log.EnemyPlayerId))
                Utility::SetTextContent(EnemyName, enemy->Name);
            break;
        case FightType::TrainTower:
            Utility::SetTextContent(EnemyName, I18N::GetString("ui_train_tower_defender", {battle.TrainTowerLevel}));
            break;
        case FightType::EventTower:
            // Tower levels travel 0-based and are shown from 1.
            Utility::SetTextContent(
                EnemyName, I18N::GetString("ui_event_tower_defender", {base::WrapAdd(battle.EventTowerLevel, 1)}));
            break;
        default:
            break;
    }

    // The opponent gets the side the owner did not take. This does not depend on the owner being
    // found above.
    if (_ownerIsAttacker)
        ShowEnemies(EnemyTeam, defenders);
    else
        ShowHeroes(EnemyTeam, attackers);

    // The duration is worked out once, when the row is filled, and does not advance until the next
    // SetData.
    Utility::SetTextContent(TimeText, Foundation::Utility::TimestampDurationConversion(
                                          Foundation::Utility::GetServerTimeStamp(), log.HappenTime));
}

void BriefBattleLogItem::Click() {
    if (!_log) return;
    if (_log->Flag == -1) {
        // This runs before the replay check, so an unread log that cannot be replayed is marked
        // read as well.
        std::make_shared<ChangeFlagCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::UserDataInstance, std::vector<std::string>{_log->Id},
                                            BagRedPointTypeEnum::BattleReplayLog, 1, false)
            ->Execute();
        // The row's copy follows the cached log, so a second click marks nothing again.
        _log->Flag = 1;
    }
    if (_log->BattleLog && CommandsRecorder::BattleLogCanReplay(*_log->BattleLog)) {
        // Handlers receive a reference to this local copy, which stays valid even if one of them
        // refills the row and replaces _log.
        const BattleReplayLog log = *_log;
        ClickEvent.Invoke(log);
        return;
    }
    BattleLogTip(CannotReplayText);
}

// A drop passes false and no log data, as the id is enough. The row's own widgets are not changed
// here.
void BriefBattleLogItem::CancelCollect() {
    if (!_log) return;
    CollectBattleLogCommand::ExecuteWithTip(std::make_shared<CollectBattleLogCommand>(
        Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, _log->Id, false, nullptr));
}

// Token 0 means no listener is held, so a repeated call adds no second one. The lambdas capture
// this, which is why OnDisable has to remove them.
void BriefBattleLogItem::OnEnable() {
    if (clickToken_ == 0) clickToken_ = Utility::AddButtonClickListener(ClickButton, [this] { Click(); });
    if (cancelToken_ == 0)
        cancelToken_ = Utility::AddButtonClickListener(CancelCollectButton, [this] { CancelCollect(); });
}

void BriefBattleLogItem::OnDisable() {
    Utility::RemoveButtonClickListener(ClickButton, clickToken_);
    Utility::RemoveButtonClickListener(CancelCollectButton, cancelToken_);
    // Back to 0, or the next OnEnable would take the button for connected and leave it dead.
    clickToken_ = 0;
    cancelToken_ = 0;
}

void BriefBattleLogItem::RegisterType() {
    using engine::AddField;
    using V = BriefBattleLogItem;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("BriefBattleLogItem", engine::PhaseNone);
    // Each widget field is registered under its member's own name; a new widget needs a line here
    // as well as its declaration.
    AddField(type, "WinMark", &V::WinMark);
    AddField(type, "LoseMark", &V::LoseMark);
    AddField(type, "OwnerName", &V::OwnerName);
    AddField(type, "OwnerTeam", &V::OwnerTeam);
    AddField(type, "OwnerAttackFlag", &V::OwnerAttackFlag);
    AddField(type, "OwnerDefenceFlag", &V::OwnerDefenceFlag);
    AddField(type, "EnemyName", &V::EnemyName);
    AddField(type, "EnemyTeam", &V::EnemyTeam);
    AddField(type, "EnemyAttackFlag", &V::EnemyAttackFlag);
    AddField(type, "EnemyDefenceFlag", &V::EnemyDefenceFlag);
    AddField(type, "TimeText", &V::TimeText);
    AddField(type, "RedPoint", &V::RedPoint);
    AddField(type, "ClickButton", &V::ClickButton);
    AddField(type, "CancelCollectButton", &V::CancelCollectButton);
    AddField(type, "LogTypeText", &V::LogTypeText);
}
