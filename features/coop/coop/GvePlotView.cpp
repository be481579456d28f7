/*
 * Draws one stage marker on the co-op map and answers clicks on it. InitPlot is the centre: it
 * hides the panels, finds the stage's design record and its state in the alliance mirror, and
 * turns on what that state needs through the Show helpers. While the component is enabled it
 * listens for lock, fight-end, push and revive events. A revive countdown that runs out executes a
 * command for the stage, and an accepted click locks the camera and opens the detail screen. The
 * map id comes from the static GveMapViewManager::GveId, so lookups follow the map last opened.
 */
#include "features/coop/coop/GvePlotView.h"

#include <algorithm>
#include <memory>

#include "base/Exceptions.h"
#include "base/TextSplit.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/titan/TitanWidgets.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

using MV = ModelViewRespondListener;
using PlinthUtils::Utility;

// A type outside the three cases leaves the switch and throws, so no marker is drawn with a wrong
// icon.
const char* IconPath(GveStageType type) {
    switch (type) {
        case GveStageType::Batman:
            return GvePlotView::BatmanGveStagePath;
        case GveStageType::Gate:
            return GvePlotView::GateGveStagePath;
        case GveStageType::Boss:
            return GvePlotView::BossGveStagePath;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "StageType");
}

// The sprite may arrive after the renderer is gone, so the callback holds a Ref and resolves it
// again on arrival.
void LoadSprite(const std::string& path, const engine::Ref<engine::SpriteRenderer>& target, engine::Object* owner) {
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [target](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::SpriteRenderer* renderer = target.Get()) renderer->sprite = sprite;
        },
        owner);
}

// Returns a reference, so the case without an open map needs a string that outlives the call.
// Otherwise the reference is to the static id itself and changes with it.
const std::string& MapId() {
    static const std::string none;
    return GveMapViewManager::GveId ? *GveMapViewManager::GveId : none;
}

}  // namespace

// The text is an avatar id and a frame id joined by a dash, both looked up in the same table.
// "12-7" takes its picture from record 12 and its frame from record 7; "12" alone keeps the
// transparent frame, and an id without a record keeps that half's default.
std::pair<std::string, std::string> GvePlotView::AvatarSprites(const std::string& avatarText) {
    std::string avatar = UnknownAvatarPath;
    std::string frame = TransparentFramePath;
    if (avatarText.empty()) return {avatar, frame};
    const std::vector<std::string_view> parts = base::SplitText(avatarText, '-');
    if (!parts.empty())
        if (const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, parts[0]))
            avatar = record->IconPath;
    if (parts.size() > 1)
        if (const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, parts[1]))
            frame = record->IconPath;
    return {avatar, frame};
}

// Enabling just subscribes and draws nothing; InitPlot is a separate call. The handlers capture
// this, so OnDisable must release them.
void GvePlotView::OnEnable() {
    // ClickEvent is shared by all Clickables, so Click has to pick out its own.
    clickSubscription_ = ::Clickable::ClickEvent.Subscribe([this](::Clickable* clicked) { Click(clicked); });
    lockSubscription_ = MV::GveStageLockCommandReturn.Subscribe([this](const std::string& id) {
        RefreshGveStageStatus(id);
    });
    fightEndSubscription_ =
        MV::GveFightEndEvent.Subscribe([this](const std::string& id) { RefreshGveStageStatus(id); });
    pushSubscription_ = MV::GvePushStageDataEvent.Subscribe(
        [this](const std::vector<std::string>& ids) { RefreshGveStageStatus(ids); });
    reviveSubscription_ = MV::GveStageReviveEvent.Subscribe([this](const std::string& id) { GveStageReviveEvent(id); });
}

void GvePlotView::OnDisable() {
    clickSubscription_.Reset();
    lockSubscription_.Reset();
    fightEndSubscription_.Reset();
    pushSubscription_.Reset();
    reviveSubscription_.Reset();
}

// Caches the design record under the id it was found for, so giving the marker another StageId
// triggers a new lookup. A failed lookup is not kept and is tried again on the next call.
const GdsGveStage* GvePlotView::Stage() {
    if (!_stage || _stageOf != StageId) {
        _stage = OptionalRecord(GdsManager::IdGveStageDictionary, StageId);
        _stageOf = StageId;
    }
    return _stage;
}

void GvePlotView::InitPlot() {
    // Everything off first: the branches below just switch panels on, and without this a marker
    // going from Fighting to Killed would still show its health bar.
    for (const engine::NodeRef* panel : {&StageNamePanel, &TitlePanel, &SkillPanel, &RevivePanel, &EnemyHpPanel,
                                         &EnemyInfoPanel, &PlayerInfoPanel, &TitlePlayerInfoPanel})
        Utility::SetNodeShow(*panel, false);
    const GdsGveStage* stage = Stage();
    if (!stage) return;
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(MapId()) : nullptr;
    const GveStageData* record = map ? map->FindStage(StageId) : nullptr;
    // No stage list (after a window end): drawn as a locked stage.
    if (!record) {
        ShowIcon(*stage, true);
        return;
    }
    // The record's status picks the drawing. Free has three outcomes: locked province, score too
    // low, or open to attack.
    switch (record->GveStageStatus) {
        case GveStageStatus::Free:
            // Tested before ShowName, so a stage in a locked province shows a gray icon without
            // its name.
            if (!alliance->GetProvinceUnlockStatus(MapId(), ProvinceId)) {
                ShowIcon(*stage, true);
                return;
            }
            ShowName(*stage);
            // Reaching the threshold is enough: with an unlock score of 500, a total of 499 shows
            // the requirement and 500 opens the stage.
            if (alliance->GetGveTotalScore(MapId()) < stage->StageUnlockScore) {
                ShowIcon(*stage, true);
                ShowTitle(I18N::GetString("ui_gve_unlock_score_info", {stage->StageUnlockScore}));
                return;
            }
            ShowIcon(*stage, false);
            ShowHealth(record->HpPercent);
            ShowEnemyAvatar(*stage);
            return;
        // Both states draw alike; the status passed to ShowHolder selects the badge that tells
        // them apart.
        case GveStageStatus::Selection:
        case GveStageStatus::Fighting:
            ShowName(*stage);
            ShowIcon(*stage, false);
            ShowHealth(record->HpPercent);
            ShowEnemyAvatar(*stage);
            ShowHolder(record->GveStageStatus);
            return;
        case GveStageStatus::Killed:
            ShowName(*stage);
            ShowIcon(*stage, false);
            // A defeated stage shows no health; its player's avatar goes into the title's panel,
            // not into PlayerInfoPanel.
            ShowTitle(I18N::GetString("ui_occupied"));
            ShowTitleAvatar();
            return;
        case GveStageStatus::Revive: {
            ShowName(*stage);
            ShowIcon(*stage, true);
            Utility::SetNodeShow(RevivePanel, true);
            // Clamped at zero, so a revive time of 1000 read at second 1030 gives 0 and not -30.
            const int64_t left = std::max<int64_t>(0, record->ReviveTime - Foundation::Utility::GetServerTimeStamp());
            if (ShowTimeText* countdown = CountdownRebirth.Get()) {
                // The callback holds a Ref, not this, because the marker can be destroyed before
                // the countdown ends.
                countdown->SetTime(
                    left, true,
                    [self = engine::Ref<GvePlotView>(this)] {
                        if (GvePlotView* plot = self.Get()) plot->ReviveNow();
                    },
                    false);
            } else if (left == 0) {
                // With no countdown widget, the command is executed here if the revive time has
                // already passed.
                ReviveNow();
            }
            return;
        }
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "GveStageStatus");
}

// Executes the revive command with the current server time and ids. It draws nothing itself;
// GveStageReviveEvent redraws the marker when that event names this stage. Without a player the id
// sent is empty.
void GvePlotView::ReviveNow() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::make_shared<GveStageReviveAutoCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::AllianceInstance,
                                                user ? user->Id : std::string(), MapId(), StageId)
        ->Execute();
}

void GvePlotView::ShowName(const GdsGveStage& stage) {
    Utility::SetNodeShow(StageNamePanel, true);
    // Indexed by the numeric value of the stage type, so this order must match GveStageType. All
    // three are switched off first, because a marker may have shown another type's name before.
    const engine::Ref<engine::TextMesh>* texts[] = {&BatmanStageNameText, &GateStageNameText, &BossStageNameText};
    for (const engine::Ref<engine::TextMesh>* text : texts)
        if (engine::TextMesh* mesh = text->Get()) mesh->GetNode()->SetActive(false);
    const int32_t type = static_cast<int32_t>(stage.StageType);
    // Guards the array index below.
    if (type < 0 || type > 2)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "StageType");
    if (engine::TextMesh* mesh = texts[type]->Get()) {
        mesh->GetNode()->SetActive(true);
        mesh->text = stage.GetStageName(ProvinceId);
    }
}

// Does not use LoadSprite because the gray state has to change together with the sprite, in the
// same callback. It is set for false as well, which clears the gray left by an earlier locked
// drawing.
void GvePlotView::ShowIcon(const GdsGveStage& stage, bool gray) {
    const std::string path = IconPath(stage.StageType);
    engine::Ref<engine::SpriteRenderer> target = StageIcon;
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [target, gray](const engine::AssetRef& sprite, engine::Object*) {
            engine::SpriteRenderer* renderer = target.Get();
            if (!renderer) return;
            renderer->sprite = sprite;
            UiEffectHelper::SetSpriteGray(gray, renderer);
        },
        this);
}

// Takes whole percent: 45 is written as "45%" and sets the slider to 0.45.
void GvePlotView::ShowHealth(int32_t hpPercent) {
    Utility::SetNodeShow(EnemyHpPanel, true);
    if (engine::TextMesh* text = HpText.Get()) text->text = std::to_string(hpPercent) + "%";
    if (TitanHpSlider* slider = EnemyHpSlider.Get()) slider->SetValue(static_cast<float>(hpPercent) / 100.0f);
}

void GvePlotView::ShowEnemyAvatar(const GdsGveStage& stage) {
    // Stages of this type show no enemy portrait; their panel stays hidden from InitPlot's reset.
    if (stage.StageType == GveStageType::Batman) return;
    Utility::SetNodeShow(EnemyInfoPanel, true);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GdsMonster* boss = alliance ? alliance->GetStageBossInfo(MapId(), StageId) : nullptr;
    if (boss) LoadSprite(boss->Avatar, EnemyIcon, this);
}

void GvePlotView::LoadAvatar(const std::string& avatarText, const engine::Ref<engine::SpriteRenderer>& frame,
                             const engine::Ref<engine::SpriteRenderer>& avatar) {
    // AvatarSprites returns the avatar first and the frame second, while this method takes the
    // frame's renderer first; mind the order when changing either.
    const auto [avatarPath, framePath] = AvatarSprites(avatarText);
    LoadSprite(framePath, frame, this);
    LoadSprite(avatarPath, avatar, this);
}

void GvePlotView::ShowHolder(GveStageStatus status) {
    Utility::SetNodeShow(PlayerInfoPanel, true);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const std::shared_ptr<MemberData> holder = alliance ? alliance->GetPlayerInfo(MapId(), StageId) : nullptr;
    // A missing holder is passed as an empty text, which gives the unknown avatar and the
    // transparent frame, and the name is emptied too, so nothing of an earlier holder remains.
    LoadAvatar(holder ? holder->PlayerAvatar : std::string(), PlayerAvatarFrame, PlayerAvatar);
    if (engine::TextMesh* name = PlayerName.Get()) name->text = holder ? holder->PlayerName : std::string();
    // Each badge is set on or off explicitly, so at most one shows. InitPlot calls this for
    // Selection and Fighting.
    Utility::SetNodeShow(Killed, status == GveStageStatus::Killed);
    Utility::SetNodeShow(Selection, status == GveStageStatus::Selection);
    Utility::SetNodeShow(Battling, status == GveStageStatus::Fighting);
}

void GvePlotView::ShowTitle(const std::string& text) {
    Utility::SetNodeShow(TitlePanel, true);
    if (engine::TextMesh* title = TitleText.Get()) title->text = text;
}

void GvePlotView::ShowTitleAvatar() {
    Utility::SetNodeShow(TitlePlayerInfoPanel, true);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const std::shared_ptr<MemberData> holder = alliance ? alliance->GetPlayerInfo(MapId(), StageId) : nullptr;
    LoadAvatar(holder ? holder->PlayerAvatar : std::string(), TitlePlayerAvatarFrame, TitlePlayerAvatar);
}

void GvePlotView::GveStageReviveEvent(const std::string& stageId) {
    // The event carries the id of one stage, and other markers must ignore it.
    if (stageId == StageId) InitPlot();
}

// Shows the stage's skill, or the panel without its icon when the stage has none. InitPlot hides
// SkillPanel, so this has to run after it for the skill to be seen.
void GvePlotView::RefreshStageSkillInfo() {
    Utility::SetNodeShow(SkillPanel, true);
    const GdsBattleBuff* buff = AllianceData::GetGdsStageSkill(StageId);
    engine::SpriteRenderer* icon = StageSkillIcon.Get();
    if (!icon) return;
    icon->GetNode()->SetActive(buff != nullptr);
    if (buff) LoadSprite(buff->Icon, StageSkillIcon, this);
}

void GvePlotView::Click(::Clickable* clickable) {
    // The flag, not the pointer, records that the lookup was done, so a marker without a Clickable
    // does not search again on each click.
    if (!_clickableLooked) {
        _clickable = GetComponent<::Clickable>();
        _clickableLooked = true;
    }
    // The null test matters: a marker without a Clickable would otherwise match a null click.
    if (!clickable || clickable != _clickable.Get()) return;
    // Ignores clicks that land on UI above the map, and clicks while a camera move or a pop-up
    // holds the camera.
    if (!::Clickable::NotPointerOverUi() || !GveMapViewManager::CanClick()) return;
    // Locked before the screen opens. This also makes CanClick false, so further marker clicks are
    // ignored until the camera is released.
    GveMapViewManager::SetCameraCanMove(false);
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    manager->ShowUi(DetailViewName, std::make_shared<GveStageDetailViewIps>(MapId(), SeasonId, ProvinceId, StageId));
}

void GvePlotView::RegisterType() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: the type is registered once.
    if (registry.Find("GvePlotView")) return;
    using C = GvePlotView;
    auto& type = registry.Register<C>("GvePlotView", engine::PhaseNone);
// The registered name is the member's own spelling, so renaming a member also renames its field
// for whatever looks it up by name.
#define PL_FIELD(name) AddField(type, #name, &C::name)
    PL_FIELD(SeasonId);
    PL_FIELD(ProvinceId);
    PL_FIELD(StageId);
    PL_FIELD(StageIcon);
    PL_FIELD(StageNamePanel);
    PL_FIELD(BatmanStageNameText);
    PL_FIELD(GateStageNameText);
    PL_FIELD(BossStageNameText);
    PL_FIELD(TitlePanel);
    PL_FIELD(TitleText);
    PL_FIELD(TitlePlayerInfoPanel);
    PL_FIELD(TitlePlayerAvatarFrame);
    PL_FIELD(TitlePlayerAvatar);
    PL_FIELD(SkillPanel);
    PL_FIELD(StageSkillIcon);
    PL_FIELD(RevivePanel);
    PL_FIELD(CountdownRebirth);
    PL_FIELD(EnemyHpPanel);
    PL_FIELD(EnemyHpSlider);
    PL_FIELD(HpText);
    PL_FIELD(EnemyInfoPanel);
    PL_FIELD(EnemyIcon);
    PL_FIELD(PlayerInfoPanel);
    PL_FIELD(PlayerAvatarFrame);
    PL_FIELD(PlayerAvatar);
    PL_FIELD(PlayerName);
    PL_FIELD(Killed);
    PL_FIELD(Selection);
    PL_FIELD(Battling);
#undef PL_FIELD
}
