/*
 * Turns an arena kind, a rank and a season window into the state of one entry card, then paints
 * the card and routes its tap. SetData stores the inputs in the model view and announces the
 * change; UpdateInternalData derives the rank, status, power and red points from them and from the
 * shared player instance. Refresh and Click work from those derived fields, so the time and unlock
 * rules stay in the model view. A finished countdown announces a change again without new inputs,
 * which lets the card step from one phase to the next.
 */
#include "features/arena/junior/ArenaCardView.h"

#include <any>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

// Gives the key under which UpdatePowerAndRedPoints looks up the defence team in the player's
// ArenaTeams; Tournament, for example, gives "3".
std::string ArenaCardTeamKey(GdsEnumArenaType kind) {
    switch (kind) {
        case GdsEnumArenaType::Junior:
            return "0";
        case GdsEnumArenaType::Senior:
            return "1";
        case GdsEnumArenaType::Top:
            return "2";
        case GdsEnumArenaType::Tournament:
            return "3";
        case GdsEnumArenaType::None:
            break;
    }
    return std::string();
}

// A null result means there is no condition to check, so UpdateStatus goes straight on to the time
// window. That covers Top and None, and also a missing record, player group or ranking arena id.
std::shared_ptr<Cost> ArenaCardUnlockCost(GdsEnumArenaType kind, const UserData& user) {
    switch (kind) {
        case GdsEnumArenaType::Junior: {
            const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
            return setting && user.PlayerGroup ? setting->GetUnlockCost(*user.PlayerGroup) : nullptr;
        }
        case GdsEnumArenaType::Senior: {
            const GdsRankingArena* arena =
                user.RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user.RankArenaId) : nullptr;
            return arena ? arena->UnlockCost : nullptr;
        }
        case GdsEnumArenaType::Tournament: {
            if (!user.GdsTournamentSetting) return nullptr;
            // One item: the player's level at least the tournament's unlock level.
            return std::make_shared<Cost>(
                nlohmann::ordered_json::array({{"b", {"p-level", user.GdsTournamentSetting->UnlockLevel, -1}}}));
        }
        default:
            return nullptr;
    }
}

}  // namespace

// ---- Model view.

void ArenaCardModelView::SetData(GdsEnumArenaType arenaType, int32_t rank,
                                 std::shared_ptr<RankingArenaTimeSchedule> schedule) {
    ArenaType = arenaType;
    Rank = rank;
    ArenaTimeConfig = std::move(schedule);
    // UpdatePowerAndRedPoints overwrites the power only when the player has a team under this key,
    // so without the reset a card given new data could show the former figure.
    DefenceTeamPower = 0;
    // Must be set before the event, because Refresh returns at once while DataReady is false.
    _dataReady = true;
    InvokeDataChangeEvent();
}

// UpdateStatus has to run before UpdatePowerAndRedPoints, which reads both the Status and the
// ArenaTeamId it sets.
void ArenaCardModelView::UpdateInternalData() {
    UpdateRank();
    UpdateStatus();
    UpdatePowerAndRedPoints();
}

void ArenaCardModelView::UpdateRank() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    switch (ArenaType) {
        case GdsEnumArenaType::Junior:
        case GdsEnumArenaType::Tournament:
            // A rank of -1, also the field's initial value, stands for no place; 0 is already a
            // valid rank.
            InRank = Rank != -1;
            break;
        // Here the passed rank plays no part: the player counts as ranked once the chosen attack
        // team exists and holds at least one hero.
        case GdsEnumArenaType::Senior: {
            const TeamData* attack = nullptr;
            if (user && !user->RankArenaAttackTeamId.empty())
                attack = user->RankArenaTeams().get(user->RankArenaAttackTeamId);
            InRank = attack && !attack->Heroes.empty();
            break;
        }
        default:
            InRank = true;
            break;
    }
    // Cleared before the early return so that an unranked card doesn't keep an older rank text.
    RankText.clear();
    if (!InRank) return;
    if (ArenaType == GdsEnumArenaType::Tournament) {
        std::optional<std::string> name;
        // The call may fill in name, which then takes precedence over the numeric level.
        const int32_t level =
            user && user->GdsTournamentSetting ? user->GdsTournamentSetting->GetTournamentRankLevel(Rank, name) : -1;
        RankText = name ? *name : std::to_string(level);
    } else if (ArenaType == GdsEnumArenaType::Senior) {
        // The tier comes from the value kept in CommonData, not from the Rank given to SetData; an
        // unknown tier leaves the text empty.
        const GdsArenaRank* tier = OptionalRecord(GdsManager::IdArenaRankDictionary, CommonData::RankingArenaRank);
        RankText = tier ? I18N::GetString(tier->DisplayName) : std::string();
    } else {
        // The server counts ranks from 0.
        RankText = std::to_string(Rank + 1);
    }
}

// Settles the status by the first rule that applies: no schedule, then the unlock cost, then the
// time window. A locked arena therefore stays Locked whatever its season phase.
void ArenaCardModelView::UpdateStatus() {
    // Each branch below fills only the fields it needs, so all of them start from empty; a locked
    // card, for one, ends with LeftTime 0.
    LeftTime = 0;
    CountDownKeyInfo.clear();
    UnlockConditionText.clear();
    ArenaUnlockCost.reset();
    UnlockLevel = 0;
    // 1.
    if (!ArenaTimeConfig) {
        Status = ArenaStatus::FunctionNotReady;
        UnlockConditionText = I18N::GetString("ui_coming_soon");
        return;
    }
    // 2.
    ArenaTeamId = ArenaCardTeamKey(ArenaType);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user) ArenaUnlockCost = ArenaCardUnlockCost(ArenaType, *user);
    if (ArenaUnlockCost && !ArenaUnlockCost->Items.empty() && ArenaUnlockCost->Items.front()) {
        // Only the first item supplies the level named in the notice, while Check judges the whole
        // cost; a non-zero result locks the card.
        UnlockLevel = static_cast<int32_t>(ArenaUnlockCost->Items.front()->GetRequireValue(user.get()));
        if (ArenaUnlockCost->Check(user.get(), nullptr) != 0) {
            Status = ArenaStatus::Locked;
            UnlockConditionText = I18N::GetString("unlock_at_level", {UnlockLevel});
            return;
        }
    }
    // 3.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const RankingArenaTimeSchedule& window = *ArenaTimeConfig;
    // Starts are inclusive and ends exclusive. With a view window of 100 to 500 and a fight window
    // of 200 to 400, time 150 gives NotBegin with 50 left, 200 gives InProgress with 200 left, 400
    // gives InResult with 100 left, and 500 gives FunctionNotReady.
    if (now < window.ViewTimeStart || now >= window.ViewTimeEnd) {
        Status = ArenaStatus::FunctionNotReady;
        UnlockConditionText = I18N::GetString("ui_coming_soon");
    } else if (now < window.FightTimeStart) {
        Status = ArenaStatus::NotBegin;
        LeftTime = window.FightTimeStart - now;
        CountDownKeyInfo = I18N::GetString(ArenaType == GdsEnumArenaType::Tournament ? "count_down_signin_end"
                                                                                     : "ui_arena_processing_tip");
    } else if (now < window.FightTimeEnd) {
        Status = ArenaStatus::InProgress;
        LeftTime = window.FightTimeEnd - now;
        CountDownKeyInfo = I18N::GetString("ui_last_season_cd");
    } else {
        Status = ArenaStatus::InResult;
        LeftTime = window.ViewTimeEnd - now;
        CountDownKeyInfo = I18N::GetString("ui_arena_processing");
    }
}

void ArenaCardModelView::UpdatePowerAndRedPoints() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // 3.
    if (user->ArenaTeams && user->ArenaTeams->contains(ArenaTeamId))
        DefenceTeamPower = user->GetTeamPower(*user->ArenaTeams, ArenaTeamId);
    DefenceTeamPowerText = std::to_string(DefenceTeamPower);
    // 4.
    switch (ArenaType) {
        case GdsEnumArenaType::Tournament:
            HasSpecialRedPoint = user->TournamentCanFight() || user->TournamentCanApply();
            HasRedPoint = !user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament).empty();
            break;
        case GdsEnumArenaType::Senior: {
            // The special point needs both a running fight phase and fights left, so it goes out
            // once the results begin.
            HasSpecialRedPoint = Status == ArenaStatus::InProgress && user->RankArenaFightTimes > 0;
            const GdsRankingArena* arena =
                user->RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId) : nullptr;
            // Mission rewards count in the result phase too, when the fight phase is already over.
            const bool missions = arena && (Status == ArenaStatus::InProgress || Status == ArenaStatus::InResult) &&
                                  user->GetCanCollectActiveTaskMissionNum(arena->ArenaMissionId) > 0;
            // Including the special case here doesn't light two points, since Refresh shows the
            // ordinary one only while the special one is off.
            HasRedPoint = HasSpecialRedPoint || missions;
            break;
        }
        case GdsEnumArenaType::Junior:
            HasSpecialRedPoint = false;
            HasRedPoint = !user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior).empty();
            break;
        default:
            break;
    }
}

// ---- Card.

void ArenaCardView::SetData(int32_t rank, std::shared_ptr<RankingArenaTimeSchedule> schedule) {
    ModelView().SetData(ArenaType, rank, std::move(schedule));
}

void ArenaCardView::Refresh() {
    ArenaCardModelView& model = ModelView();
    if (!model.DataReady()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const bool ranked = ArenaType == GdsEnumArenaType::Senior;
    // Only the senior arena has an open type of its own; other kinds, and a senior card without a
    // player, count as Open.
    const GdsEnumOpenType openType = ranked && user ? user->RankArenaOpenType() : GdsEnumOpenType::Open;
    // 1.
    if (model.Status == ArenaStatus::FunctionNotReady || (ranked && openType == GdsEnumOpenType::Closed)) {
        // Nothing in Refresh turns the node back on; ArenaListView activates it before handing
        // over new data.
        GetNode()->SetActive(false);
        return;
    }
    // 2.
    const bool locked = model.ShowLock();
    // ShowLock is also true for FunctionNotReady, but that status has returned above, so from here
    // on it means Locked alone.
    Utility::SetActive(Lock, locked);
    if (UnlockConditionText) UnlockConditionText->GetNode()->SetActive(locked);
    Utility::SetTextContent(UnlockConditionText, model.UnlockConditionText);
    // The rank and power rows are the labels' grandparents.
    auto row = [](const engine::Ref<engine::Text>& label) -> engine::Node* {
        engine::Node* node = label ? label->GetNode() : nullptr;
        node = node ? node->Parent() : nullptr;
        return node ? node->Parent() : nullptr;
    };
    if (engine::Node* rankRow = row(Rank)) rankRow->SetActive(!locked && model.InRank);
    if (engine::Node* powerRow = row(DefenceTeamPower)) powerRow->SetActive(!locked && model.InRank);
    if (CountDownKeyText) CountDownKeyText->GetNode()->SetActive(!locked);
    if (CountDownText) CountDownText->GetNode()->SetActive(!locked);
    Utility::SetActive(TrialText, ranked && openType == GdsEnumOpenType::Trial);
    Utility::SetActive(SpecialRedPoint, model.HasSpecialRedPoint);
    Utility::SetActive(RedPoint, model.HasRedPoint && !model.HasSpecialRedPoint);
    // A locked card hides these labels, so their old contents can stay until it unlocks.
    if (!locked) {
        Utility::SetTextContent(Rank, model.RankText);
        Utility::SetTextContent(DefenceTeamPower, model.DefenceTeamPowerText);
        Utility::SetTextContent(CountDownKeyText, model.CountDownKeyInfo);
        if (ShowTimeText* countdown = CountDownText.Get()) {
            // At 0 the phase has moved on: the model recomputes it.
            countdown->SetTime(
                model.LeftTime, model.NeedRefreshAfterTimeCountToEnd(),
                [ref = engine::Ref<ArenaCardView>(this)] {
                    // The callback holds a Ref instead of a bare pointer and does nothing if the
                    // card can no longer be reached when the countdown ends.
                    if (ArenaCardView* card = ref.Get()) card->ModelView().InvokeDataChangeEvent();
                },
                false);
        }
    }
    // The flag is passed in both directions, so unlocking also takes the grey off again.
    for (const auto& image : NeedSetGreyImage)
        if (engine::Image* each = image.Get()) UiEffectHelper::SetImageGray(locked, each);
}

void ArenaCardView::Click() {
    const ArenaCardModelView& model = ModelView();
    if (model.ShowLock()) {
        CommonNoticeTip::ShowNotice(model.UnlockConditionText);
        return;
    }
    // ShowLock has dealt with FunctionNotReady and Locked, so this stops a remaining status such
    // as End from opening a screen.
    if (model.Status != ArenaStatus::NotBegin && model.Status != ArenaStatus::InProgress &&
        model.Status != ArenaStatus::InResult)
        return;
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    switch (ArenaType) {
        case GdsEnumArenaType::Tournament:
            manager->ShowUi("TournamentView");
            break;
        case GdsEnumArenaType::Senior:
            manager->ShowUi("RankArenaView", true);
            break;
        case GdsEnumArenaType::Junior:
            manager->ShowUi("ArenaView", std::shared_ptr<UiViewParam>(
                                             std::make_shared<ArenaViewParam>(GdsEnumArenaType::Junior, false)));
            break;
        default:
            break;
    }
}

void ArenaCardView::OnEnable() {
    ViewBase<ArenaCardModelView>::OnEnable();
    // The token is kept so that OnDisable can remove exactly this listener; otherwise each
    // enabling would add another and one tap would run Click several times.
    if (ClickBtn) _clickToken = Utility::AddButtonClickListener(ClickBtn, [this] { Click(); });
}

void ArenaCardView::OnDisable() {
    if (ClickBtn && _clickToken) Utility::RemoveButtonClickListener(ClickBtn, _clickToken);
    // Zero marks that no listener is held, so a further OnDisable skips the removal.
    _clickToken = 0;
    ViewBase<ArenaCardModelView>::OnDisable();
}

// Registers the public fields by name; _clickToken is left out because it is run-time state
// managed by OnEnable and OnDisable.
void ArenaCardView::RegisterType() {
    using engine::AddField;
    using V = ArenaCardView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("ArenaCardView", engine::PhaseEndOfFrame);
    AddField(type, "ArenaType", &V::ArenaType);
    AddField(type, "Rank", &V::Rank);
    AddField(type, "DefenceTeamPower", &V::DefenceTeamPower);
    AddField(type, "CountDownKeyText", &V::CountDownKeyText);
    AddField(type, "CountDownText", &V::CountDownText);
    AddField(type, "RedPoint", &V::RedPoint);
    AddField(type, "SpecialRedPoint", &V::SpecialRedPoint);
    AddField(type, "ClickBtn", &V::ClickBtn);
    AddField(type, "Lock", &V::Lock);
    AddField(type, "UnlockConditionText", &V::UnlockConditionText);
    AddField(type, "NeedSetGreyImage", &V::NeedSetGreyImage);
    AddField(type, "TrialText", &V::TrialText);
}
