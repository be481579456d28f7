/*
 * Fills the alliance titan page from the alliance and user mirrors and the design tables. The
 * model view copies what the page needs into plain properties in UpdateInternalData, and Refresh
 * paints the widgets from them; a successful "push_titan" command raises the data event again.
 * Click and float handlers live from OnEnable to OnDisable and read the model as it stands at the
 * click. The attack log also needs the static row template, which is preloaded by a page and can
 * be made into rows only while that page exists.
 */
#include "features/coop/titan/AllianceTitansView.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/titan/TitanWidgets.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/cards/CommonStar.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

// The countdowns and the boss tip in this file all measure against this one clock.
int64_t PageNow() { return Foundation::Utility::GetServerTimeStamp(); }

// A reference that yields nothing is skipped, here and in the helpers below, so a page with a part
// left unbound still shows the rest.
void PageSetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

template <class T>
void PageSetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetNode()->SetActive(active);
}

// Switches the node above the component, so whatever shares that parent appears and disappears
// with it. A component on a root node is left as it is.
template <class T>
void PageSetParentActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get())
        if (engine::Node* parent = c->GetNode()->Parent()) parent->SetActive(active);
}

void PageSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// The sprite into the image once it arrives; nothing for a sprite that does not load.
void PageLoadInto(const engine::Ref<engine::Image>& image, const std::string& path, engine::Object* owner) {
    // Without an image there is nothing to fill, so no load is started.
    if (!image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            // The image is looked up again on arrival, because it may have gone while the sprite
            // was loading. An empty address marks a failed load, and the old picture stays.
            if (engine::Image* target = image.Get(); target && !sprite.address.empty()) target->sprite = sprite;
        },
        owner);
}

// The world boss unlock tip: due while the boss is locked, not closed and a view window holds now strictly.
std::string WorldBossTipFor(const UserData* user, int64_t now) {
    if (!user || !user->WorldBossInfo || user->WorldBossInfo->WorldBossUnlocked) return {};
    if (user->WorldBossOpenType() == GdsEnumOpenType::Closed) return {};
    const auto& state = user->WorldBossStateData;
    // Both ends are excluded: a window from 100 to 200 gives the tip from 101 to 199.
    if (!state || !(state->ViewStartTime < now && now < state->ViewEndTime)) return {};
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    // Without a boss record the tip is still shown, with an empty star value.
    return I18N::GetString("ui_alliance_titan_unlock_boss", {boss ? boss->UnlockTitanStar : std::string()});
}

}  // namespace

std::string AllianceTitansModelView::GetElementImagePath(ElementEnum element) {
    std::string path = "Common/Sprites/";
    switch (element) {
        case ElementEnum::Yellow: return path + "CommonElementIconYellow";
        case ElementEnum::Purple: return path + "CommonElementIconPurple";
        case ElementEnum::Red: return path + "CommonElementIconRed";
        case ElementEnum::Blue: return path + "CommonElementIconBlue";
        case ElementEnum::Green: return path + "CommonElementIconGreen";
        default: return path;
    }
}

std::string AllianceTitansModelView::GetRareTitanFrameImagePath() const {
    if (!TitanMonster) return {};
    switch (TitanMonster->Element) {
        case ElementEnum::Yellow: return "Alliance/Sprites/TitanInfoFrameYellow";
        case ElementEnum::Purple: return "Alliance/Sprites/TitanInfoFramePurple";
        case ElementEnum::Red: return "Alliance/Sprites/TitanInfoFrameRed";
        case ElementEnum::Blue: return "Alliance/Sprites/TitanInfoFrameBlue";
        case ElementEnum::Green: return "Alliance/Sprites/TitanInfoFrameGreen";
        // RefreshRareRewards takes the empty path as a sign to leave the frame image alone.
        default: return {};
    }
}

float AllianceTitansModelView::HpRatio() const {
    // A monster without health at this level would divide by zero: the bar is empty.
    if (TitanMaxHp <= 0) return 0;
    // Dividing the integers would give 0 for each titan below full health; as doubles, 250 of 1000
    // gives 0.25.
    return static_cast<float>(static_cast<double>(TitanCurHp) / static_cast<double>(TitanMaxHp));
}

// The subscription is held in _success, and its callback uses this model, so Deactivate has to end
// it.
void AllianceTitansModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // The name is optional; a command without one compares unequal and is ignored.
            if (command.Name() == std::string("push_titan")) InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

// Only the log is emptied here. The other properties keep their last values until the next update
// overwrites them.
void AllianceTitansModelView::Deactivate() {
    _success.Reset();
    TitanHitRecords.clear();
    ModelViewBase::Deactivate();
}

void AllianceTitansModelView::UpdateInternalData() {
    // The local shared pointer keeps this snapshot alive until the method ends, even if the mirror
    // is given a new one meanwhile.
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->Titan) return;
    const Titan& titan = *alliance->Titan;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, titan.StageId);
    const GdsMonster* monster = alliance->GetTitanMonster();
    // The stage and the boss are both looked up before the first property is written, so the model
    // never holds half of a new titan and half of the old one.
    if (!stage || !monster) return;

    CurStage = stage;
    TitanAvailableState = alliance->CheckTitanAvailable();
    TitanName = alliance->GetTitanName();
    // Seconds left at the moment of the update, not a running value: an end at 1000 read at 940
    // gives 60. Once the end has passed it is negative.
    LeftTime = titan.EndTime - PageNow();
    TitanStarLevel = alliance->GetTitanStars();
    TitanCurHp = alliance->GetTitanHp();
    TitanLevel = alliance->GetTitanLevel();
    // Health depends on the level, so this has to follow the line that sets TitanLevel.
    TitanMaxHp = monster->GetHealth(TitanLevel);
    TitanMonster = monster;
    TitanElementImagePath = GetElementImagePath(monster->Element);
    NeedShowCountDownTime = TitanAvailableState;
    const bool rare = monster->Type == GdsEnumMonsterType::RareTitan;
    // Only a rare titan is asked for its buff. For others the icon path stays empty, which makes
    // Refresh hide the reflect node.
    const GdsBattleBuff* buff = rare ? monster->PremierBattleBuff() : nullptr;
    ReflectElementIconPath = buff ? buff->Icon : std::string();
    RareTitanRewardItem = rare ? OptionalRecord(GdsManager::IdItemDictionary, monster->RareLoot) : nullptr;
    TitanState = titan.State;
    // Only the first modes entry of the stage counts, as in ChallengeClick; without one the skill
    // level is 0.
    const GdsStageModesData* modes =
        stage->ModesData.empty() ? nullptr
                                 : OptionalRecord(GdsManager::IdStageModesDataDictionary, stage->ModesData.front());
    SkillLevel = modes ? modes->BossSkillLevel : 0;

    // The records are appended below, so without this each update would list the old attacks
    // again.
    TitanHitRecords.clear();
    // The map's keys are dropped. The sort that follows is stable, so attacks of the same second
    // keep the map's order: times 30, 50, 50 become 50, 50, 30 with the two 50s as they came.
    for (const auto& [key, record] : titan.HitRecords) TitanHitRecords.push_back(record);
    // Newest first by the whole 64-bit times: a 32-bit difference is no order for times far apart.
    std::stable_sort(TitanHitRecords.begin(), TitanHitRecords.end(),
                     [](const TitanHitRecord& a, const TitanHitRecord& b) { return a.Time > b.Time; });

    // The user may be missing; the tip is then empty and the rest of the page is not affected.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    WorldBossUnlockTip = WorldBossTipFor(user.get(), PageNow());
}

void AllianceTitansView::SetData() { ModelView().ForceInvokeDataChangeEvent(); }

// The rows are removed from the last to the first, so the indexes still to be visited stay valid
// even if a destroyed child leaves its parent at once.
void AllianceTitansView::OnCreate() {
    ViewBaseComponent::OnCreate();
    // The editor's sample rows are not the log.
    if (engine::Node* content = LogContent.Get())
        for (size_t i = content->ChildCount(); i > 0; --i) content->GetEngine()->Destroy(content->Child(i - 1));
}

void AllianceTitansView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The token is what OnDisable hands back to take this listener off. If it were lost, showing
    // the page again would add a second listener and one click would act twice.
    if (engine::Button* button = NextButton.Get()) _challengeToken = button->onClick.AddListener([this] { ChallengeClick(); });
    if (FloatTarget* target = SkillFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float x, float y) {
            // The alignment travels as a plain integer because the header does not declare its
            // enum; SkillTip casts it back.
            SkillTip(static_cast<int32_t>(alignment), x, y);
        };
    if (FloatTarget* target = RareRewardFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float x, float y) {
            RareRewardTip(static_cast<int32_t>(alignment), x, y);
        };
}

// Undoes OnEnable: the handlers capture this page and must not be called for it while it is
// disabled.
void AllianceTitansView::OnDisable() {
    if (engine::Button* button = NextButton.Get()) button->onClick.RemoveListener(_challengeToken);
    _challengeToken = 0;
    if (FloatTarget* target = SkillFloatTarget.Get()) target->ClickDownEvent = nullptr;
    if (FloatTarget* target = RareRewardFloatTarget.Get()) target->ClickDownEvent = nullptr;
    ViewBaseComponent::OnDisable();
}

void AllianceTitansView::PreparePreLoadResources() {
    // The row template is released with the page that loaded it: a later page loads it again.
    if (TitanLogItemResource && TitanLogItemResource->Delegator.Get()) return;
    AddPreloadTemplate(LogItemPath);
    // The unit just added is the last in the list, so nothing may be added between these two
    // lines. Keeping it in the static member lets a later page see that the template is already
    // there.
    TitanLogItemResource = PreloadResourceUnits.back();
}

void AllianceTitansView::Refresh() {
    const AllianceTitansModelView& model = ModelView();
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // TitanMonster is null until an update has found a titan with its records. Until then the page
    // keeps what it shows.
    if (!alliance || !alliance->Titan || !model.TitanMonster) return;
    const GdsMonster& monster = *model.TitanMonster;

    if (engine::Text* tip = WorldBossUnlockTipText.Get()) {
        // An empty tip means that none is due, so the text's node goes off with it.
        tip->GetNode()->SetActive(!model.WorldBossUnlockTip.empty());
        tip->text = model.WorldBossUnlockTip;
    }
    if (CommonLoadSkeletonComponent* skeleton = SkeletonLoader.Get())
        skeleton->LoadTitanUiSkeleton(monster.Id, true, false);
    PageSetText(TitleText, model.TitanName);
    PageLoadInto(TitanIconImage, model.TitanElementImagePath, this);
    if (TitanStarsPanel* stars = StarsPanel.Get()) stars->SetStarsNum(model.TitanStarLevel);
    PageSetText(LevelText, I18N::GetString("hero_level_n", {std::to_string(model.TitanLevel)}));
    // Set without notifying, so painting the bar does not run the slider's change handlers.
    if (engine::Slider* slider = HpSlider.Get()) slider->SetValueWithoutNotify(model.HpRatio());
    PageSetText(HpText, std::to_string(model.TitanCurHp) + "/" + std::to_string(model.TitanMaxHp));
    // The countdown goes together with its surroundings, not just the digits. The WaitingNext case
    // further down may hide it again.
    PageSetParentActive(EscapeTimer, model.NeedShowCountDownTime);
    if (ShowTimeText* timer = EscapeTimer.Get(); timer && model.NeedShowCountDownTime)
        timer->SetTime(model.LeftTime, true, nullptr, false);

    if (model.ReflectElementIconPath.empty()) {
        PageSetActive(ReflectElementNode, false);
    } else {
        // The node is copied so that the callback does not need this page. It is switched on only
        // once the sprite has arrived, so a first load never shows an empty icon, and a failed
        // load leaves the node as it was.
        const engine::NodeRef node = ReflectElementNode;
        GetSpriteUtil::GetSpriteAsync(
            model.ReflectElementIconPath,
            [node](const engine::AssetRef& sprite, engine::Object*) {
                engine::Node* target = node.Get();
                if (!target || sprite.address.empty()) return;
                target->SetActive(true);
                std::vector<engine::Image*> images;
                target->GetComponentsInChildren<engine::Image>(images, true);
                // Every image found below the node gets the same icon.
                for (engine::Image* image : images) image->sprite = sprite;
            },
            this);
    }

    // Set only for a rare titan whose loot is in the item table; RareRewardTip reads the same
    // property, so the picture and its tip agree.
    if (const GdsItem* item = model.RareTitanRewardItem) {
        PageSetActive(RareRewardNode, true);
        PageLoadInto(RareRewardImage, item->IconPath, this);
        if (CommonStar* stars = RareRewardStars.Get()) stars->ShowStars(item->Star);
    } else {
        PageSetActive(RareRewardNode, false);
    }

    RefreshLog();
    // The button is blocked while the titan is not available; ChallengeClick does not check this
    // again.
    if (engine::Button* button = NextButton.Get()) button->interactable = model.TitanAvailableState;

    // Both panels go off first, so each case below only has to switch on what it needs and nothing
    // stays from the previous state.
    PageSetActive(StatusPanel, false);
    PageSetActive(NextTitanPanel, false);
    switch (model.TitanState) {
        case TitanState::None:
        case TitanState::Available: ShowStatus(TitanStatusEnum::None); break;
        case TitanState::Processing: ShowStatus(TitanStatusEnum::Processing); break;
        case TitanState::WaitingNext:
            // The state is the same for both outcomes, and the health tells them apart: 1200 left
            // means the titan escaped, 0 means it was defeated.
            ShowStatus(model.TitanCurHp > 0 ? TitanStatusEnum::Escaped : TitanStatusEnum::Defeated);
            PageSetActive(NextTitanPanel, true);
            // Has to come after the general countdown code above, which may just have shown the
            // escape timer; here the countdown to the next titan takes its place.
            PageSetParentActive(EscapeTimer, false);
            if (ShowTimeText* countDown = NextTitanCountDown.Get())
                countDown->SetTime(alliance->GetNextTitanBeginTime() - PageNow(), true, nullptr, false);
            break;
        // Leaves both panels hidden and the rare rewards as they were, since the call after the
        // switch is skipped.
        default: return;  // an invalid record
    }
    RefreshRareRewards(monster);
}

void AllianceTitansView::RefreshRareRewards(const GdsMonster& monster) {
    if (monster.Type != GdsEnumMonsterType::RareTitan) {
        // The extra cell's parent and the frame are both hidden, so a common titan does not keep
        // the rewards of a rare one shown before it.
        PageSetParentActive(ExtraRewardCell, false);
        PageSetActive(RareFrameImage, false);
        return;
    }
    // The parent has to be on for the cell to be seen; the helper below switches only the cell's
    // own node.
    PageSetParentActive(ExtraRewardCell, true);
    const auto cell = [](const engine::Ref<UiYieldItem>& ref, const std::string& itemId) {
        UiYieldItem* item = ref.Get();
        if (!item) return;
        // A cell is shown only for an item id the design knows. With an empty or unknown id it is
        // hidden and not initialised, so it never shows an item that cannot be looked up.
        const bool shown = !itemId.empty() && OptionalRecord(GdsManager::IdItemDictionary, itemId);
        item->GetNode()->SetActive(shown);
        if (shown) item->Init(itemId, UiYieldItemType::Item);
    };
    cell(ExtraRewardCell, monster.RareLoot);
    cell(GuaranteedRewardCell, monster.GuaranteedLoot);
    const std::string frame = ModelView().GetRareTitanFrameImagePath();
    if (!frame.empty()) {
        PageSetActive(RareFrameImage, true);
        PageLoadInto(RareFrameImage, frame, this);
    }
}

void AllianceTitansView::ShowStatus(TitanStatusEnum status) {
    // Without labels the panel is not touched either, and stays hidden as Refresh left it.
    if (StatusLabels.empty()) return;
    PageSetActive(StatusPanel, status != TitanStatusEnum::None);
    // Label i belongs to the status with value i + 1: Defeated is 2 and lights index 1. None is 0
    // and matches no label. The order of the labels therefore has to follow the enum.
    for (size_t i = 0; i < StatusLabels.size(); ++i)
        PageSetActive(StatusLabels[i], static_cast<int32_t>(status) == static_cast<int32_t>(i) + 1);
}

void AllianceTitansView::RefreshLog() {
    const AllianceTitansModelView& model = ModelView();
    // Done before the template check, so the empty note is right even when no rows can be made
    // yet.
    PageSetActive(EmptyLogNode, model.TitanHitRecords.empty());
    engine::Node* parent = LogContent.Get();
    if (!parent || !TitanLogItemResource || !TitanLogItemResource->Resource || !TitanLogItemResource->Delegator.Get())
        return;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Makes one row under the log's content node, or gives null when the copy fails or lacks the
    // row component.
    const auto make = [parent]() -> TitanDamageLogItem* {
        engine::Node* copy = parent->GetEngine()->Instantiate(*TitanLogItemResource->Resource, parent);
        return copy ? copy->GetComponent<TitanDamageLogItem>() : nullptr;
    };
    RefreshItemList<TitanDamageLogItem, TitanHitRecord>(
        _logItems, &model.TitanHitRecords, nullptr,
        [alliance](TitanDamageLogItem* row, const TitanHitRecord& record) {
            const std::shared_ptr<MemberData>* member =
                alliance ? alliance->AllianceMemberData.get(record.PlayerId) : nullptr;
            // The log can hold attacks by players who are no longer in the alliance. They have no
            // member entry, so a general text stands in for the name.
            const std::string name = member && *member ? (*member)->PlayerName : I18N::GetString("already_left_player");
            row->SetData(record.Time, name, record.Damage);
        },
        parent, make);
}

// Opens the team editor for the current stage. It does nothing before the first successful update,
// when there is no stage to fight.
void AllianceTitansView::ChallengeClick() {
    const AllianceTitansModelView& model = ModelView();
    if (!model.CurStage) return;
    // Kept when the user, the team dictionary or its titan entry is missing.
    std::string teamId = "0";
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        user && user->TeamTypeDictionary)
        if (const std::string* team = user->TeamTypeDictionary->get(GdsEnumTeamType::TitanTeam)) teamId = *team;
    const std::optional<std::string> modes =
        model.CurStage->ModesData.empty() ? std::nullopt : std::optional<std::string>(model.CurStage->ModesData.front());
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::TitanTeam, model.CurStage->Id, modes,
                                                     teamId, GdsEnumArenaType::None, 0, std::nullopt, false);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(EditTeamPageName, param);
}

void AllianceTitansView::SkillTip(int32_t alignment, float disX, float disY) {
    const AllianceTitansModelView& model = ModelView();
    if (!model.TitanMonster) return;
    // Everything the tip needs is copied into locals, because the window may be ready only later,
    // when the model may hold another titan or the page may be gone.
    const std::string skill = model.TitanMonster->ActiveSkill;
    const int32_t level = model.SkillLevel;
    const int32_t attack = model.TitanMonster->GetAttack(model.TitanLevel);
    // The tip is placed at the skill's float target, or at the page itself when no target is
    // bound.
    const engine::NodeRef place(SkillFloatTarget.Get() ? SkillFloatTarget.Get()->GetNode() : GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Monster, [=](FloatView* view) {
        if (view)
            view->SkillSetData(place.Get(), skill, level, attack, 0, static_cast<FloatViewAlignmentType>(alignment),
                               disX, disY);
    });
}

void AllianceTitansView::RareRewardTip(int32_t alignment, float disX, float disY) {
    const GdsItem* item = ModelView().RareTitanRewardItem;
    // A common titan, or a rare one whose loot is unknown, has no reward to explain.
    if (!item) return;
    const std::string id = item->Id;
    // Held as a reference and resolved when the window opens, so a node that has gone by then is
    // not used through an old pointer.
    const engine::NodeRef place(RareRewardNode);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(place.Get(), id, true, static_cast<FloatViewAlignmentType>(alignment), disX, disY);
    });
}

void AllianceTitansView::RegisterType() {
    using engine::AddField;
    using V = AllianceTitansView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call harmless: the type and its fields are registered once.
    if (registry.Find("AllianceTitansView")) return;
    auto& type = registry.Register<V>("AllianceTitansView", engine::PhaseEndOfFrame);
    // The strings are names of their own, so renaming a member does not rename its field in the
    // registry.
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "TitanIconImage", &V::TitanIconImage);
    AddField(type, "StarsPanel", &V::StarsPanel);
    AddField(type, "HpSlider", &V::HpSlider);
    AddField(type, "HpText", &V::HpText);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "EscapeTimer", &V::EscapeTimer);
    AddField(type, "LogContent", &V::LogContent);
    AddField(type, "NextButton", &V::NextButton);
    AddField(type, "EmptyLogNode", &V::EmptyLogNode);
    AddField(type, "ReflectElementNode", &V::ReflectElementNode);
    AddField(type, "RareRewardNode", &V::RareRewardNode);
    AddField(type, "RareRewardImage", &V::RareRewardImage);
    AddField(type, "RareRewardStars", &V::RareRewardStars);
    AddField(type, "RareRewardFloatTarget", &V::RareRewardFloatTarget);
    AddField(type, "SkeletonLoader", &V::SkeletonLoader);
    AddField(type, "SkillFloatTarget", &V::SkillFloatTarget);
    AddField(type, "StatusPanel", &V::StatusPanel);
    AddField(type, "StatusLabels", &V::StatusLabels);
    AddField(type, "GuaranteedRewardCell", &V::GuaranteedRewardCell);
    AddField(type, "ExtraRewardCell", &V::ExtraRewardCell);
    AddField(type, "RareFrameImage", &V::RareFrameImage);
    AddField(type, "NextTitanPanel", &V::NextTitanPanel);
    AddField(type, "NextTitanCountDown", &V::NextTitanCountDown);
    AddField(type, "WorldBossUnlockTipText", &V::WorldBossUnlockTipText);
}
