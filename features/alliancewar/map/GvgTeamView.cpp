/*
 * Draws one city of the war map and plays its march, kill and revive displays. The model view
 * holds the team together with the displays still pending and folds both into one status. Refresh
 * draws that status, as it is now or, while a kill or revive is pending, as it was before the
 * change. OnUpdate starts the matching routine once, and the end of the routine drops the pending
 * entry and raises a data change. Static fields shared by the cities hold the selection, the focus
 * and the city positions between which a march runs.
 */
#include "features/alliancewar/map/GvgTeamView.h"

#include <algorithm>
#include <string_view>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;
using Status = GvgTeamStatus;
using TeamEnum = GvgTeamStatusEnum;

namespace {

GvgSceneManager* Manager() { return GvgSceneManager::Instance(); }

// Copies one settings block out of the manager, or a default one without a manager. As it is a
// copy, a routine keeps its timings through its waits even if the manager goes away.
template <class S>
S SettingOf(S GvgSceneManager::*member) {
    GvgSceneManager* manager = Manager();
    return manager ? manager->*member : S{};
}

// Declared noreturn so that a function with a return value can end with this call after its
// switch.
[[noreturn]] void OutOfRange(const char* what, int32_t value) {
    throw ArgumentOutOfRangeException(std::string(what) + " out of range: " + std::to_string(value));
}

void ShowText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (engine::TextMesh* t = text.Get()) t->text = value;
}

// The slot index of a team slot key "0" to "4"; none for any other key.
std::optional<size_t> SlotIndex(std::string_view key) {
    // "3" gives '3' - '0' = 3; "12" fails on its length and "5" on the range.
    if (key.size() != 1 || key[0] < '0' || key[0] > '4') return std::nullopt;
    return static_cast<size_t>(key[0] - '0');
}

}  // namespace

// ---- Model view ------------------------------------------------------------------------------------------------

void GvgTeamModelView::SetCurrentGvgTeamData(std::shared_ptr<GvgTeamData> value) {
    // Compared by pointer, so a new object for the same player counts as a change.
    if (value == _currentGvgTeamData) return;
    _currentGvgTeamData = std::move(value);
    // Not emptied on clearing: the lock reply reads its target here after the selection is gone.
    if (_currentGvgTeamData) LastNotNullGvgTeamData = _currentGvgTeamData;
    CurrentGvgTeamDataChangeEvent.Invoke();
}

// Replaces the pending kill and revive along with the team; a null drops the entry, and a pending
// march is left alone. The setters raise no event themselves, so the one event at the end comes
// when all three values fit together.
void GvgTeamModelView::SetData(std::shared_ptr<GvgTeamData> team, std::shared_ptr<const TeamStatusChange> killInfo,
                               std::shared_ptr<const AllianceWarReviveInfo> reviveInfo) {
    _gvgTeamData = std::move(team);
    SetShowKillInfo(std::move(killInfo));
    SetShowRevive(std::move(reviveInfo));
    InvokeDataChangeEvent();
}

void GvgTeamModelView::SetShowKillInfo(std::shared_ptr<const TeamStatusChange> value) {
    // The same object handed in again leaves ProcessShowKill as it is, so a kill display that has
    // started is not started over.
    if (value == _showKillInfo) return;
    _showKillInfo = std::move(value);
    // A new change clears the flag, which is what lets OnUpdate start its display.
    if (_showKillInfo) ProcessShowKill = false;
}

void GvgTeamModelView::SetShowRevive(std::shared_ptr<const AllianceWarReviveInfo> value) {
    // A plain record: an equal one (the same kept changes derived again) changes nothing.
    if (value == _showRevive) return;
    // Compared by content, unlike the kill information: a separately built record with the same
    // two values does not restart a revive.
    if (value && _showRevive && value->AllKillLastTarget == _showRevive->AllKillLastTarget &&
        value->ByKill == _showRevive->ByKill)
        return;
    _showRevive = std::move(value);
    if (_showRevive) ProcessShowRevive = false;
}

// Raises no event. Setting it clears ProcessShowMarch, so that StartMarch lets the new march
// through.
void GvgTeamModelView::SetShowMarch(bool value) {
    if (value == _showMarch) return;
    _showMarch = value;
    if (_showMarch) ProcessShowMarch = false;
}

// For a change without IsMyself only the list of killed heroes counts: empty gives
// ShowAttackerKill, otherwise ShowSmallKill, even if AllKilled is set. With IsMyself, AllKilled is
// asked first, so a change with AllKilled and three hero ids gives ShowBigKill, while one that
// killed nobody gives Unknown and plays nothing.
Status GvgTeamModelView::KillStatus(const TeamStatusChange& change) {
    if (!change.IsMyself) return change.KillHeroIds.empty() ? Status::ShowAttackerKill : Status::ShowSmallKill;
    if (change.AllKilled) return Status::ShowBigKill;
    return change.KillHeroIds.empty() ? Status::Unknown : Status::ShowSmallKill;
}

// A pending display counts only where it fits the team's state: a kill over Normal and Reviving, a
// revive over Normal, a march over Fighting. Targeted shows none of them. The kill is asked before
// the revive, so with both pending the revive waits until the kill has been dropped.
Status GvgTeamModelView::GvgTeamStatus() const {
    if (!_gvgTeamData) return Status::Unknown;
    switch (_gvgTeamData->GvgTeamStatusEnum) {
        case TeamEnum::Normal:
            if (_showKillInfo) return KillStatus(*_showKillInfo);
            if (_showRevive) return _showRevive->ByKill ? Status::ShowKillRevive : Status::ShowAutoRevive;
            return Status::Normal;
        case TeamEnum::Targeted:
            return Status::Targeted;
        case TeamEnum::Fighting:
            return _showMarch ? Status::ShowMarch : Status::Fighting;
        case TeamEnum::Reviving:
            return _showKillInfo ? KillStatus(*_showKillInfo) : Status::Reviving;
    }
    OutOfRange("GvgTeamStatusEnum", static_cast<int32_t>(_gvgTeamData->GvgTeamStatusEnum));
}

// Marks the display as started. OnUpdate sees the same status frame after frame and would
// otherwise start the routine again each time.
void GvgTeamModelView::StartAnimation(AnimationEnum animation) {
    switch (animation) {
        case AnimationEnum::March:
            ProcessShowMarch = true;
            return;
        case AnimationEnum::Kill:
            ProcessShowKill = true;
            return;
        case AnimationEnum::Revive:
            ProcessShowRevive = true;
            return;
    }
    OutOfRange("AnimationEnum", static_cast<int32_t>(animation));
}

// Dropping the pending entry is what moves GvgTeamStatus on, for example from ShowAutoRevive to
// Normal. The event then asks for a redraw in the new status.
void GvgTeamModelView::FinishAnimation(AnimationEnum animation) {
    switch (animation) {
        case AnimationEnum::March:
            SetShowMarch(false);
            break;
        case AnimationEnum::Kill:
            SetShowKillInfo(nullptr);
            break;
        case AnimationEnum::Revive:
            SetShowRevive(nullptr);
            break;
        default:
            OutOfRange("AnimationEnum", static_cast<int32_t>(animation));
    }
    InvokeDataChangeEvent();
}

// Drops the kill but not a pending revive, which can then take over. No event is raised, so the
// caller has to redraw.
void GvgTeamModelView::NotShowLastStatusInfo() {
    ShowLastStatusInfo = false;
    SetShowKillInfo(nullptr);
}

// Listens to pushes and lock replies between Activate and Deactivate. The token checks keep a
// repeated Activate from adding the handlers twice.
void GvgTeamModelView::Activate() {
    ModelViewBase::Activate();
    using L = ModelViewRespondListener;
    if (!pushToken_)
        pushToken_ = L::PushAllianceWarPlayerEvent.Add(
            [this](const std::vector<TeamStatusChange>& changes) { OnPushAllianceWarPlayer(changes); });
    if (!lockToken_) lockToken_ = L::AllianceWarLockSuccessEvent.Add([this](bool self) { OnLockReply(self); });
}

void GvgTeamModelView::Deactivate() {
    using L = ModelViewRespondListener;
    if (pushToken_) L::PushAllianceWarPlayerEvent.Remove(pushToken_);
    if (lockToken_) L::AllianceWarLockSuccessEvent.Remove(lockToken_);
    pushToken_ = lockToken_ = 0;
    ModelViewBase::Deactivate();
}

// Rebuilds what the view draws from the team: the hero slots, Dead, the attacker's details and
// ShowLastStatusInfo. It must run before a redraw that is to show new team data.
void GvgTeamModelView::UpdateInternalData() {
    if (!_gvgTeamData) return;
    const GvgTeamData& team = *_gvgTeamData;
    const Status status = GvgTeamStatus();
    // In these states the heroes are drawn with 0 HP whatever the team data says. Under
    // ShowAutoRevive the team is already Normal, so a hero with 300 of 500 HP is still given 0 of
    // 500. A small kill does the same only if the change killed the whole team.
    bool allZero = status == Status::Reviving || status == Status::ShowAutoRevive;
    if (status == Status::ShowSmallKill && _showKillInfo) allZero = _showKillInfo->AllKilled;
    GvgHeroInfos.assign(HeroNumber, nullptr);
    // Stays true until a hero with HP above 0 is found, so a team without team data or without a
    // hero that can be shown counts as dead too.
    Dead = true;
    if (team.TeamData) {
        for (const auto& [slot, heroId] : team.TeamData->Heroes) {
            const std::optional<size_t> index = SlotIndex(slot);
            const auto hero = team.HeroDataDic.find(heroId);
            const auto hp = team.HeroHpDict.find(heroId);
            const auto maxHp = team.MaxHeroHpDict.find(heroId);
            // A hero is shown only with a valid slot key and an entry in all three maps. Otherwise
            // its slot stays null and SetHeroCards hides the card.
            if (!index || hero == team.HeroDataDic.end() || hp == team.HeroHpDict.end() ||
                maxHp == team.MaxHeroHpDict.end()) {
                // insert tells whether the key is new, so repeated updates do not log the same
                // player, slot and hero again.
                if (_reportedSlots.insert(team.PlayerId + "/" + slot + "/" + heroId).second)
                    engine::Log::Error("GvgTeamModelView: the war team of " + team.PlayerId + " has slot \"" + slot +
                                       "\" with hero \"" + heroId + "\" that it cannot show");
                continue;
            }
            auto info = std::make_shared<GvgHeroInfo>();
            info->HeroData = hero->second;
            info->Hp = allZero ? 0 : hp->second;
            info->MaxHp = maxHp->second;
            if (info->Hp > 0) Dead = false;
            GvgHeroInfos[*index] = std::move(info);
        }
    }
    // Emptied first, so that a team no longer targeted, or one whose attacker is not in the scene
    // data, does not keep the former attacker's details.
    TargetedPlayerName.reset();
    TargetedPlayerLevel = 0;
    TargetedPlayerAvatar.reset();
    if (!team.TargetId.empty()) {
        const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
        const std::shared_ptr<GvgTeamData> attacker = alliance && alliance->AllianceWarSceneData
                                                          ? alliance->AllianceWarSceneData->GetTargetInfo(team.TargetId)
                                                          : nullptr;
        if (attacker) {
            TargetedPlayerName = attacker->PlayerName;
            TargetedPlayerLevel = attacker->PlayerLevel;
            TargetedPlayerAvatar = attacker->PlayerAvatar;
        }
    }
    // A pending march is left out, since NormalRefresh draws it. Whether the kill or revive fits
    // the team's state is not asked here; LastStatusRefreshView sorts that out.
    ShowLastStatusInfo = _showKillInfo || _showRevive;
}

// Picks this city's player out of the pushed list; the first match counts. A transition either
// redraws at once or stores a pending display for OnUpdate to start, and storing raises no event.
void GvgTeamModelView::OnPushAllianceWarPlayer(const std::vector<TeamStatusChange>& changes) {
    if (!_gvgTeamData) return;
    const auto change = std::find_if(changes.begin(), changes.end(), [this](const TeamStatusChange& c) {
        return c.PlayerId == _gvgTeamData->PlayerId;
    });
    if (change == changes.end()) return;
    switch (change->TeamStatus) {
        // Plain states name no transition, so there is no display to start.
        case TeamStatusEnum::Normal:
        case TeamStatusEnum::Targeted:
        case TeamStatusEnum::Fighting:
        case TeamStatusEnum::Reviving:
            return;
        case TeamStatusEnum::Normal2Targeted:
        case TeamStatusEnum::Targeted2Normal:
            InvokeDataChangeEvent();
            return;
        case TeamStatusEnum::Targeted2Fighting: {
            // The attacker is looked up by the team's TargetId. If it is not found, no march is
            // set.
            const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
            const std::shared_ptr<GvgTeamData> attacker =
                alliance && alliance->AllianceWarSceneData && !_gvgTeamData->TargetId.empty()
                    ? alliance->AllianceWarSceneData->GetTargetInfo(_gvgTeamData->TargetId)
                    : nullptr;
            // The local player's own attack starts its march itself.
            if (attacker && attacker->GvgTeamSideEnum != GvgTeamSideEnum::Myself) SetShowMarch(true);
            return;
        }
        case TeamStatusEnum::Fighting2Normal:
        case TeamStatusEnum::Fighting2Reviving:
            // Copied to the heap because the display runs on after this call, when the pushed list
            // may be gone.
            SetShowKillInfo(std::make_shared<const TeamStatusChange>(*change));
            return;
        case TeamStatusEnum::Reviving2NormalByTime:
            SetShowRevive(std::make_shared<const AllianceWarReviveInfo>(AllianceWarReviveInfo{false, false}));
            return;
        case TeamStatusEnum::Reviving2NormalByAllKilled:
            SetShowRevive(std::make_shared<const AllianceWarReviveInfo>(AllianceWarReviveInfo{false, true}));
            return;
        case TeamStatusEnum::Fighting2Reviving2Normal:
            // Both are set in one go. GvgTeamStatus prefers the kill, so it plays first and the
            // revive follows once the kill is finished.
            SetShowRevive(std::make_shared<const AllianceWarReviveInfo>(AllianceWarReviveInfo{true, true}));
            SetShowKillInfo(std::make_shared<const TeamStatusChange>(*change));
            return;
    }
    OutOfRange("TeamStatusEnum", static_cast<int32_t>(change->TeamStatus));
}

// A lock that went to somebody else redraws the city. After a lock won by this player the team
// menu opens the battle instead.
void GvgTeamModelView::OnLockReply(bool lockBySelf) {
    if (!lockBySelf) InvokeDataChangeEvent();
}

void GvgTeamModelView::ResetStaticFields() {
    // The event is cleared and the fields are written directly, not through the setter, so no
    // listener is called during the reset.
    CurrentGvgTeamDataChangeEvent.Clear();
    _currentGvgTeamData = nullptr;
    LastNotNullGvgTeamData = nullptr;
}

// ---- City: statics ---------------------------------------------------------------------------------------------

void GvgTeamView::SetFocusGvgTeamView(GvgTeamView* view) {
    // Focusing the same city again raises no event, so the menu is not hidden and delayed a second
    // time.
    if (view == _focusGvgTeamView.Get()) return;
    _focusGvgTeamView = view;
    if (view) _lastNotNullFocusGvgTeamView = view;
    FocusChangeEvent.Invoke(view);
}

// Empties both halves of the selection, the team and the focused city. The "last not null" fields
// keep their values, because the lock reply and the local player's march still need the target
// afterwards.
void GvgTeamView::ClearSelection() {
    GvgTeamModelView::SetGvgTeamDataNull();
    SetFocusGvgTeamView(nullptr);
}

// Each enabled city compares the id with its own player, and the matching one takes the focus. If
// none matches, the selection stays as it is.
void GvgTeamView::SetCurrentGvgTeamData(const std::string& playerId) { _setCurrentGvgTeamDataEvent.Invoke(playerId); }

// It is the attacked city that plays the march towards itself, so the last focused city answers
// this event, not the local player's own.
void GvgTeamView::StartMyselfMarch() { _mySelfMarchEvent.Invoke(); }

// An unknown id gives the default vector, which looks like a real position. A caller that has to
// tell the two apart must ask the dictionary, as MatchToTargetRoutine does.
engine::Vector3 GvgTeamView::GetTeamViewPosition(const std::string& id) {
    const auto it = PlayerPositionDictionary.find(id);
    return it == PlayerPositionDictionary.end() ? engine::Vector3{} : it->second;
}

// Scales the tap tolerance with the screen width: at a width of 1000 and a rate of 0.02 it would
// be 20. The value is computed once and kept until ResetStaticFields.
float GvgTeamView::MaxMouseUpDeltaDistance() {
    if (!_maxMouseUpDeltaDistance) {
        engine::Engine* engine = engine::Engine::Current();
        const float width = engine ? static_cast<float>(engine->GetApplication().ScreenWidth()) : 0.0f;
        _maxMouseUpDeltaDistance = width * MaxMouseUpDeltaDistanceRate;
    }
    return *_maxMouseUpDeltaDistance;
}

std::string GvgTeamView::AvatarIconPath(const std::string& avatarText) {
    // The id is the part before the first dash: "1001-3" gives "1001". Without a dash find returns
    // npos and the whole text is the id.
    const std::string id = avatarText.substr(0, avatarText.find('-'));
    const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, id);
    if (!record || record->IconPath.empty()) return std::string(GdsManager::UnknownPlayerIcon);
    return record->IconPath;
}

void GvgTeamView::RefreshPlayerAvatarAndLevel(engine::TextMesh* levelText, engine::SpriteRenderer* avatar,
                                              int32_t level, const std::string& avatarText, engine::Object* owner) {
    if (levelText) levelText->text = std::to_string(level);
    if (!avatar) return;
    // The sprite may arrive after the renderer is gone, so the callback holds a reference that it
    // checks instead of a raw pointer.
    engine::Ref<engine::SpriteRenderer> target(avatar);
    GetSpriteUtil::GetSpriteAsync(
        AvatarIconPath(avatarText),
        [target](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::SpriteRenderer* renderer = target.Get()) renderer->sprite = sprite;
        },
        owner);
}

void GvgTeamView::ResetStaticFields() {
    FocusChangeEvent.Clear();
    FocusGvgTeamViewRefreshEvent.Clear();
    StartCloudAnimation = false;
    _maxMouseUpDeltaDistance.reset();
    _mouseDownPosition = {};
    _focusGvgTeamView = nullptr;
    _lastNotNullFocusGvgTeamView = nullptr;
    _setCurrentGvgTeamDataEvent.Clear();
    // Refresh adds a position only for a player who has none, so an old entry has to be removed
    // before a city can record a new place.
    PlayerPositionDictionary.clear();
    _myselfPlayerId.clear();
    _mySelfMarchEvent.Clear();
}

// ---- City: lifecycle and input ---------------------------------------------------------------------------------

void GvgTeamView::OnEnable() {
    ViewBase<GvgTeamModelView>::OnEnable();
    if (!selectToken_)
        selectToken_ = _setCurrentGvgTeamDataEvent.Add([this](const std::string& playerId) {
            // DataReady comes first, because the player id can only be compared once the city has
            // a team.
            if (ModelView().DataReady() && ModelView().PlayerId() == playerId) SetAsFocusGvgTeamView();
        });
    if (!marchToken_)
        marchToken_ = _mySelfMarchEvent.Add([this] {
            // The last focused city is used because the current focus may already have been
            // cleared by the lock reply.
            if (_lastNotNullFocusGvgTeamView.Get() != this) return;
            // Must come before StartMarch: setting a new march clears ProcessShowMarch, which
            // StartMarch then checks and sets. As both happen in one step, OnUpdate finds the
            // march already started and does not launch it as somebody else's.
            ModelView().SetShowMarch(true);
            StartMarch(true);
        });
}

void GvgTeamView::OnDisable() {
    if (selectToken_) _setCurrentGvgTeamDataEvent.Remove(selectToken_);
    if (marchToken_) _mySelfMarchEvent.Remove(marchToken_);
    selectToken_ = marchToken_ = 0;
    // A press begun before the city was disabled must not select it on a later release.
    _pressed = false;
    ViewBase<GvgTeamModelView>::OnDisable();
}

// The focus event goes out first and hides the menu, then the team is set and the menu's content
// redrawn. When the menu appears after its delay, it already shows the new city.
void GvgTeamView::SetAsFocusGvgTeamView() {
    SetFocusGvgTeamView(this);
    ModelView().SetCurrentGvgTeamData();
}

void GvgTeamView::SetData(int32_t index, std::shared_ptr<GvgTeamData> team,
                          std::shared_ptr<const TeamStatusChange> killInfo,
                          std::shared_ptr<const AllianceWarReviveInfo> reviveInfo) {
    // The index sets this city's place in the staggered revive, see PlayReviveAnimationRoutine.
    _index = index;
    ModelView().SetData(std::move(team), std::move(killInfo), std::move(reviveInfo));
}

void GvgTeamView::OnPointerDown(const engine::PointerEvent& e) {
    _mouseDownPosition = e.position;
    _pressed = true;
}

void GvgTeamView::OnPointerUp(const engine::PointerEvent& e) {
    // A release without a press on this city, such as a drag that ends here, selects nothing.
    if (!_pressed) return;
    _pressed = false;
    // NotAvailableClick: over the interface, or moved too far for a tap.
    if (!Clickable::NotPointerOverUi()) return;
    // Measures the straight distance between press and release: with a limit of 20, a release 15
    // away is a tap and one 25 away a drag.
    if ((e.position - _mouseDownPosition).Magnitude() > MaxMouseUpDeltaDistance()) return;
    SetAsFocusGvgTeamView();
}

// ---- City: drawing ---------------------------------------------------------------------------------------------

void GvgTeamView::ShowBackgrounds(::GvgTeamSideEnum side, bool showCity, bool broken) {
    // Three sides have a ground each, but the city has two colours, blue for Own and Myself and
    // red for Enemy. The two flags are separate because NormalRefresh shows either the coloured or
    // the broken city, while a pending revive shows both.
    Utility::SetActive(OwnBackground, side == GvgTeamSideEnum::Own);
    Utility::SetActive(MyBackground, side == GvgTeamSideEnum::Myself);
    Utility::SetActive(EnemyBackground, side == GvgTeamSideEnum::Enemy);
    Utility::SetActive(CityBlue, showCity && side != GvgTeamSideEnum::Enemy);
    Utility::SetActive(CityRed, showCity && side == GvgTeamSideEnum::Enemy);
    Utility::SetActive(BrokenCity, broken);
    Utility::SetActive(CityBrokenEffectRoot, broken);
}

// Fills cards by slot index. A card whose slot has no info gets null and is hidden, so the gap of
// a missing hero stays visible in its place.
void GvgTeamView::SetHeroCards(const std::vector<std::shared_ptr<GvgHeroInfo>>& infos) {
    for (size_t i = 0; i < GvgHeroViews.size() && i < HeroNumber; ++i) {
        GvgHeroView* card = GvgHeroViews[i].Get();
        if (!card) continue;
        const std::shared_ptr<GvgHeroInfo> info = i < infos.size() ? infos[i] : nullptr;
        card->SetData(info);
        card->GetNode()->SetActive(info != nullptr);
    }
}

void GvgTeamView::SetGray(bool gray) {
    for (const engine::NodeRef& node : GrayContent) UiEffectHelper::SetContentGray(gray, node.Get());
}

// Does nothing without a team. Otherwise it chooses between the look before a pending change and
// the present one; ShowLastStatusInfo is as fresh as the last UpdateInternalData.
void GvgTeamView::Refresh() {
    GvgTeamModelView& model = ModelView();
    if (!model.DataReady()) return;
    const std::string playerId = model.PlayerId();
    // Recorded at the first refresh and not overwritten afterwards; marches read their start and
    // end from here.
    if (!PlayerPositionDictionary.contains(playerId))
        PlayerPositionDictionary.emplace(playerId, GetNode()->Rect().Position());
    if (model.ShowLastStatusInfo) {
        LastStatusRefreshView();
        return;
    }
    NormalRefresh();
}

// Draws the present state. The nodes are set in both directions, on and off, because an earlier
// status or a display may have left them either way.
void GvgTeamView::NormalRefresh() {
    GvgTeamModelView& model = ModelView();
    const ::GvgTeamSideEnum side = model.GvgTeamSideEnum();
    const bool online = model.Online();
    const Status status = model.GvgTeamStatus();
    // Kept for the local player's own march, which looks up its start city by this id.
    if (side == GvgTeamSideEnum::Myself) _myselfPlayerId = model.PlayerId();
    // The attacker's details show from the targeting on and during the march, but the fight effect
    // and the versus sign wait for Fighting itself.
    const bool fighting = status == Status::Targeted || status == Status::Fighting || status == Status::ShowMarch;
    ShowBackgrounds(side, !model.Dead, model.Dead);
    Utility::SetActive(OnLine, online);
    Utility::SetActive(OffLine, !online);
    Utility::SetActive(ReviveInfoRoot, status == Status::Reviving);
    Utility::SetActive(FightingInfoRoot, fighting);
    Utility::SetActive(CityFightEffectRoot, status == Status::Fighting);
    Utility::SetActive(VsRoot, status == Status::Fighting);
    Utility::SetActive(TargetedInfoRoot, status == Status::Targeted);
    Utility::SetActive(NoSignUpTip, !model.SignUp());
    ShowText(PlayerNameText, model.PlayerName());
    RefreshPlayerAvatarAndLevel(PlayerLevelText.Get(), PlayerAvatar.Get(), model.PlayerLevel(), model.PlayerAvatar(),
                                this);
    // The list is empty until UpdateInternalData has run; until then the cards are left alone.
    if (!model.GvgHeroInfos.empty()) SetHeroCards(model.GvgHeroInfos);
    if (fighting) {
        ShowText(FightingPlayerNameText, model.TargetedPlayerName.value_or(std::string()));
        // The attacker comes from the opposite side, so an enemy city shows the own background
        // behind the attacker and a friendly city the enemy one.
        Utility::SetActive(OwnFightingBackground, side == GvgTeamSideEnum::Enemy);
        Utility::SetActive(EnemyFightingBackground, side != GvgTeamSideEnum::Enemy);
        RefreshPlayerAvatarAndLevel(FightingPlayerLevelText.Get(), FightingPlayerAvatar.Get(),
                                    model.TargetedPlayerLevel, model.TargetedPlayerAvatar.value_or(std::string()),
                                    this);
    }
    if (status == Status::Reviving)
        if (ShowTimeText* countdown = RevivingCountDown.Get())
            countdown->SetTime(model.RevivingTime() - Foundation::Utility::GetServerTimeStamp(), true, nullptr, false);
    // Lets the open menu follow the city it belongs to.
    if (_focusGvgTeamView.Get() == this) FocusGvgTeamViewRefreshEvent.Invoke();
    // Any dead city goes grey, but the head frame and the online mark do so only if the player has
    // not signed up either.
    SetGray(status == Status::Reviving || model.Dead);
    const bool greyHead = model.Dead && !model.SignUp();
    UiEffectHelper::SetContentGray(greyHead, OnlineStatus.Get());
    UiEffectHelper::SetContentGray(greyHead, HeadFrame.Get());
}

// The kill has to be dropped first, as GvgTeamStatus would still report it and the present state
// would not be drawn.
void GvgTeamView::RefreshViewNotShowLastStatusInfo() {
    ModelView().NotShowLastStatusInfo();
    NormalRefresh();
}

// Draws the city as it was before a pending kill or revive, so that the result does not show ahead
// of its display.
void GvgTeamView::LastStatusRefreshView() {
    GvgTeamModelView& model = ModelView();
    const Status status = model.GvgTeamStatus();
    const ::GvgTeamSideEnum side = model.GvgTeamSideEnum();
    const bool online = model.Online();
    // The last state keeps the city's colour; the dead look adds the broken city.
    auto common = [&](bool broken) {
        ShowBackgrounds(side, true, broken);
        Utility::SetActive(OnLine, online);
        Utility::SetActive(OffLine, !online);
        ShowText(PlayerNameText, model.PlayerName());
        // FightingInfoRoot is left out on purpose: a killed attacker is still shown there, so each
        // case below sets it itself.
        for (const engine::NodeRef& node : {ReviveInfoRoot, CityFightEffectRoot, TargetedInfoRoot, VsRoot})
            Utility::SetActive(node, false);
        RefreshPlayerAvatarAndLevel(PlayerLevelText.Get(), PlayerAvatar.Get(), model.PlayerLevel(),
                                    model.PlayerAvatar(), this);
    };
    switch (status) {
        case Status::Unknown:
        case Status::Normal:
        case Status::Targeted:
        case Status::Fighting:
        case Status::Reviving:
        case Status::ShowMarch:
            // These statuses have no earlier look to draw, so any kill that does not fit them is
            // dropped and the present state drawn.
            RefreshViewNotShowLastStatusInfo();
            return;
        case Status::ShowSmallKill:
        case Status::ShowBigKill:
        case Status::ShowAttackerKill: {
            common(false);
            const std::shared_ptr<const TeamStatusChange>& change = model.ShowKillInfo();
            const LastGvgTeamData* last = change ? change->LastGvgTeamData.get() : nullptr;
            // Each card with the HP the team had before the change.
            std::vector<std::shared_ptr<GvgHeroInfo>> cards = model.GvgHeroInfos;
            for (std::shared_ptr<GvgHeroInfo>& card : cards) {
                // Without the former team data the card keeps its present HP.
                if (!card || !card->HeroData || !last) continue;
                const auto hp = last->HeroHpDict.find(card->HeroData->Id);
                if (hp == last->HeroHpDict.end()) continue;
                // The infos are shared with the model, so the HP is changed on a copy. A hero now
                // at 0 who had 300 before is shown with 300 here, while the model keeps 0 for the
                // next normal redraw.
                auto before = std::make_shared<GvgHeroInfo>(*card);
                before->Hp = hp->second;
                card = std::move(before);
            }
            if (!cards.empty()) SetHeroCards(cards);
            const bool attackerKill = status == Status::ShowAttackerKill;
            Utility::SetActive(FightingInfoRoot, attackerKill);
            if (attackerKill && last) {
                const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
                // Taken from the team data before the change, which names the target of the fight
                // that has just ended.
                const std::shared_ptr<GvgTeamData> attacker =
                    alliance && alliance->AllianceWarSceneData && !last->TargetId.empty()
                        ? alliance->AllianceWarSceneData->GetTargetInfo(last->TargetId)
                        : nullptr;
                ShowText(FightingPlayerNameText, attacker ? attacker->PlayerName : std::string());
                RefreshPlayerAvatarAndLevel(FightingPlayerLevelText.Get(), FightingPlayerAvatar.Get(),
                                            attacker ? attacker->PlayerLevel : 0,
                                            attacker ? attacker->PlayerAvatar : std::string(), this);
                Utility::SetActive(OwnFightingBackground, side == GvgTeamSideEnum::Enemy);
                Utility::SetActive(EnemyFightingBackground, side != GvgTeamSideEnum::Enemy);
            }
            return;
        }
        case Status::ShowAutoRevive:
        case Status::ShowKillRevive: {
            // The heroes are shown at 0 HP over the broken city, again on copies, because the
            // model may already hold the revived values.
            common(true);
            Utility::SetActive(FightingInfoRoot, false);
            SetGray(true);
            std::vector<std::shared_ptr<GvgHeroInfo>> cards = model.GvgHeroInfos;
            for (std::shared_ptr<GvgHeroInfo>& card : cards) {
                if (!card) continue;
                auto dead = std::make_shared<GvgHeroInfo>(*card);
                dead->Hp = 0;
                card = std::move(dead);
            }
            if (!cards.empty()) SetHeroCards(cards);
            return;
        }
    }
    OutOfRange("GvgTeamStatus", static_cast<int32_t>(status));
}

// ---- City: displays --------------------------------------------------------------------------------------------

void GvgTeamView::UpdateAndRefresh() {
    // Refresh draws only what the last update computed, so the update comes first.
    ModelView().UpdateInternalData();
    Refresh();
}

// Checks each frame for a display that is pending but not started. The Process flags are set
// before the routine starts, so the following frames return early until a new change arrives.
void GvgTeamView::OnUpdate() {
    GvgTeamModelView& model = ModelView();
    if (!model.DataReady()) return;
    switch (model.GvgTeamStatus()) {
        case Status::Unknown:
        case Status::Normal:
        case Status::Targeted:
        case Status::Fighting:
        case Status::Reviving:
            return;
        case Status::ShowSmallKill: {
            if (model.ProcessShowKill) return;
            model.StartAnimation(AnimationEnum::Kill);
            // The routine needs its own hold on the change, because it reads it once more after
            // FinishAnimation has dropped the model's.
            std::shared_ptr<const TeamStatusChange> change = model.ShowKillInfo();
            if (!change->IsMyself) UpdateAndRefresh();
            StartRoutine(ShowHeroKillEffectsRoutine(std::move(change)));
            return;
        }
        case Status::ShowBigKill:
            if (model.ProcessShowKill) return;
            model.StartAnimation(AnimationEnum::Kill);
            StartRoutine(ShowAllKillEffectsRoutine());
            return;
        case Status::ShowAttackerKill:
            if (model.ProcessShowKill) return;
            model.StartAnimation(AnimationEnum::Kill);
            if (!model.ShowKillInfo()->IsMyself) {
                // The order matters: UpdateInternalData sets ShowLastStatusInfo while the kill is
                // pending, and only then can NotShowLastStatusInfo clear it. Refresh therefore
                // draws the present state while the effect plays over it.
                model.UpdateInternalData();
                model.NotShowLastStatusInfo();
                Refresh();
            }
            StartRoutine(ShowAttackerKillEffectsRoutine());
            return;
        case Status::ShowAutoRevive:
        case Status::ShowKillRevive: {
            if (model.ProcessShowRevive) return;
            model.StartAnimation(AnimationEnum::Revive);
            const bool byKill = model.GvgTeamStatus() == Status::ShowKillRevive;
            StartRoutine(PlayReviveAnimationRoutine(model.ShowRevive(), byKill));
            UpdateAndRefresh();
            return;
        }
        case Status::ShowMarch:
            // The march of another player's attack. For the local player's march ProcessShowMarch
            // is already set and the call returns at once.
            StartMarch(false);
            return;
    }
}

// May be called frame after frame while a march is pending; the first call sets the flag and the
// later ones return.
void GvgTeamView::StartMarch(bool attackFromMyself) {
    GvgTeamModelView& model = ModelView();
    if (model.ProcessShowMarch) return;
    model.StartAnimation(AnimationEnum::March);
    StartRoutine(MatchToTargetRoutine(attackFromMyself));
    UpdateAndRefresh();
}

// Runs on the attacked city: the scouter goes from the attacker's city to this one. For the local
// player's march the camera is first brought to the start city and the scouter waits for it.
engine::Routine GvgTeamView::MatchToTargetRoutine(bool attackFromMyself) {
    const auto camera = SettingOf(&GvgSceneManager::AllianceWarCameraSetting);
    const auto march = SettingOf(&GvgSceneManager::AllianceWarMarchSetting);
    const engine::Vector3 end = GetTeamViewPosition(ModelView().PlayerId());
    const std::string attacker =
        attackFromMyself ? _myselfPlayerId : (ModelView().Team() ? ModelView().Team()->TargetId : std::string());
    // Only a warning: the march still runs, from the default position, and so still reaches
    // FinishAnimation.
    if (!PlayerPositionDictionary.contains(attacker))
        engine::Log::Warning("GvgTeamView: no city of the attacker " + attacker + " on the war map");
    const engine::Vector3 start = GetTeamViewPosition(attacker);
    if (attackFromMyself) {
        GvgCamera::SetCameraSizeAndMove(start, camera.CameraFreeSize, camera.MarchMoveDuration);
        co_await engine::WaitForSeconds(camera.MarchMoveDuration);
    }
    const float duration =
        GvgScouter::March(start, end, ModelView().GvgTeamSideEnum() == GvgTeamSideEnum::Enemy, attackFromMyself);
    // The two waits add up to the march's duration. With a march of 3 seconds and a lead of 0.5,
    // the clouds of an own march start at 2.5 and the march ends at 3.
    co_await engine::WaitForSeconds(duration - march.CloudStartBeforeMarch);
    if (attackFromMyself) StartCloudAnimation = true;
    co_await engine::WaitForSeconds(march.CloudStartBeforeMarch);
    ModelView().FinishAnimation(AnimationEnum::March);
}

// Plays the effects of the killed heroes one after another, with a wait before each. At an
// interval of 0.3 seconds two heroes start at 0.3 and 0.6, later by the extra delay if IsMyself is
// set. The effects are not waited for, so they may overlap.
engine::Routine GvgTeamView::ShowHeroKillEffectsRoutine(std::shared_ptr<const TeamStatusChange> change) {
    const auto kill = SettingOf(&GvgSceneManager::AllianceWarKillAnimationSetting);
    const auto camera = SettingOf(&GvgSceneManager::AllianceWarCameraSetting);
    if (change->IsMyself) co_await engine::WaitForSeconds(kill.MyselfKillEffectDelayTime);
    for (const std::string& heroId : change->KillHeroIds) {
        const auto card =
            std::find_if(GvgHeroViews.begin(), GvgHeroViews.end(),
                         [&](const engine::Ref<GvgHeroView>& v) { return v.Get() && v->HeroId() == heroId; });
        // A killed hero without a card costs no interval.
        if (card == GvgHeroViews.end()) continue;
        co_await engine::WaitForSeconds(kill.IntervalBetweenKillEffect);
        // Looked up again after the wait, since the card may have been removed or hidden
        // meanwhile.
        if (GvgHeroView* view = card->Get(); view && view->GetNode()->ActiveInHierarchy())
            view->StartRoutine(view->ShowKillEffectRoutine());
    }
    // Gives the last effect time to play before the redraw shows the result.
    co_await engine::WaitForSeconds(kill.KillAnimationTime);
    ModelView().FinishAnimation(AnimationEnum::Kill);
    if (change->IsMyself) GvgCamera::SetCameraSize(camera.CameraFreeSize, camera.FocusToFreeDuration);
}

// Plays the fall of a whole team: the effect, the camera in close, the city turned to its present
// state, the camera back out. The durations come from the kill and camera settings read at the
// start.
engine::Routine GvgTeamView::ShowAllKillEffectsRoutine() {
    const auto kill = SettingOf(&GvgSceneManager::AllianceWarKillAnimationSetting);
    const auto camera = SettingOf(&GvgSceneManager::AllianceWarCameraSetting);
    co_await engine::WaitForSeconds(kill.MyselfKillEffectDelayTime);
    Utility::SetActive(KillEffect, true);
    co_await engine::WaitForSeconds(kill.BigKillDelayToNear);
    GvgCamera::SetCameraSize(camera.CameraNearSize, camera.FreeToNearDuration);
    co_await engine::WaitForSeconds(kill.BigKillGrayDelayTime);
    // Drops the kill in the middle of the display, so that the city changes its look while the
    // camera is close. The routine goes on by itself, as it no longer needs the change.
    RefreshViewNotShowLastStatusInfo();
    co_await engine::WaitForSeconds(kill.BigKillDelayToFree);
    GvgCamera::SetCameraSize(camera.CameraFreeSize, camera.NearToFreeDuration);
    Utility::SetActive(KillEffect, false);
    ModelView().FinishAnimation(AnimationEnum::Kill);
    // The camera is still on its way out; its touch control is refreshed once that move has had
    // its time.
    co_await engine::WaitForSeconds(camera.NearToFreeDuration);
    GvgCamera::SetMobileTouchCameraRefresh();
}

engine::Routine GvgTeamView::ShowAttackerKillEffectsRoutine() {
    const auto kill = SettingOf(&GvgSceneManager::AllianceWarKillAnimationSetting);
    Utility::SetActive(KillAttackerEffect, true);
    co_await engine::WaitForSeconds(kill.ShowAttackerKillDisappearDelay);
    Utility::SetActive(FightingInfoRoot, false);
    // The rest of the kill time: with 2 seconds in all and the attacker hidden after 0.5, this
    // waits 1.5. The delay must therefore not exceed KillAnimationTime.
    co_await engine::WaitForSeconds(kill.KillAnimationTime - kill.ShowAttackerKillDisappearDelay);
    Utility::SetActive(KillAttackerEffect, false);
    ModelView().FinishAnimation(AnimationEnum::Kill);
}

engine::Routine GvgTeamView::PlayReviveAnimationRoutine(std::shared_ptr<const AllianceWarReviveInfo> revive,
                                                        bool byKill) {
    const auto setting = SettingOf(&GvgSceneManager::AllianceWarReviveAnimationSetting);
    // A revive caused by a kill first leaves time for the fight's own display. AllKillLastTarget
    // chooses between the two delays, and a missing revive record takes the one for other cities.
    if (byKill)
        co_await engine::WaitForSeconds(revive && revive->AllKillLastTarget ? setting.LastFightToReviveTargetDelay
                                                                            : setting.LastFightToReviveOtherDelay);
    // Staggers the cities by index: with a delay of 0.2 seconds, index 0 starts after 0.2 and
    // index 4 after 1.0.
    co_await engine::WaitForSeconds(setting.AllPlayerReviveDelay * static_cast<float>(_index + 1));
    Utility::SetActive(ReviveRoot, true);
    co_await engine::WaitForSeconds(setting.ReviveTime);
    Utility::SetActive(ReviveRoot, false);
    // Until here the revive stays pending, so redraws keep the dead look; dropping it lets the
    // city appear in its Normal state.
    ModelView().FinishAnimation(AnimationEnum::Revive);
}

void GvgTeamView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The type is registered once; later calls leave the existing entry alone.
    if (registry.Find("GvgTeamView")) return;
    using C = GvgTeamView;
    auto& type = registry.Register<C>("GvgTeamView");
// The registered field name is the member's own name, so the two have to change together.
#define PL_FIELD(name) engine::AddField(type, #name, &C::name)
    PL_FIELD(OwnBackground);
    PL_FIELD(MyBackground);
    PL_FIELD(EnemyBackground);
    PL_FIELD(CityBlue);
    PL_FIELD(CityRed);
    PL_FIELD(BrokenCity);
    PL_FIELD(CityBrokenEffectRoot);
    PL_FIELD(OnLine);
    PL_FIELD(OffLine);
    PL_FIELD(OnlineStatus);
    PL_FIELD(HeadFrame);
    PL_FIELD(ReviveInfoRoot);
    PL_FIELD(FightingInfoRoot);
    PL_FIELD(CityFightEffectRoot);
    PL_FIELD(VsRoot);
    PL_FIELD(TargetedInfoRoot);
    PL_FIELD(NoSignUpTip);
    PL_FIELD(OwnFightingBackground);
    PL_FIELD(EnemyFightingBackground);
    PL_FIELD(KillEffect);
    PL_FIELD(KillAttackerEffect);
    PL_FIELD(ReviveRoot);
    PL_FIELD(GrayContent);
    PL_FIELD(PlayerNameText);
    PL_FIELD(PlayerLevelText);
    PL_FIELD(PlayerAvatar);
    PL_FIELD(FightingPlayerNameText);
    PL_FIELD(FightingPlayerLevelText);
    PL_FIELD(FightingPlayerAvatar);
    PL_FIELD(RevivingCountDown);
    PL_FIELD(GvgHeroViews);
#undef PL_FIELD
}
