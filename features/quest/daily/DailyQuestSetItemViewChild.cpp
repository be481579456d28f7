/*
 * Draws one province card and answers the tap on it. Refresh stores the province, the weekday and
 * the user's daily set in the fields, then draws the icons, texts, masks and stage count from
 * them, and OnBgBtnClick later decides from that stored state. OnDisable drops the pointers and
 * the user data, so a card that is enabled again needs a new Refresh before a tap can open
 * anything. The opening dialogue is remembered under BeginDramaKey in the engine settings, and
 * OpenStageList hands the province on to the stage list screen.
 */
#include "features/quest/daily/DailyQuestSetItemViewChild.h"

#include <any>

#include "features/quest/daily/DailyQuestViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace {

// Loads the sprite into the image once it arrives, unless the image has gone by then.
void LoadChildSprite(const engine::Ref<engine::Image>& image, const std::string& address) {
    engine::Image* target = image.Get();
    if (!target) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            // The image is looked up again through the captured reference, because the raw pointer
            // taken above may be stale by the time the sprite arrives.
            if (engine::Image* loaded = image.Get()) loaded->sprite = sprite;
        },
        target);
}

void SetChildText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) target->text = value;
}

}  // namespace

void DailyQuestSetItemViewChild::OnEnable() {
    // The token identifies this listener, so that OnDisable removes exactly the one added here.
    _clickToken = PlinthUtils::Utility::AddButtonClickListener(BgBtn, [this] { OnBgBtnClick(); });
}

void DailyQuestSetItemViewChild::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(BgBtn, _clickToken);
    _clickToken = 0;
    // With no province, a late RefreshRewardIcons returns at once and a tap opens no stage list.
    GdsProvince = nullptr;
    CurrPlayerQuestSetDaily = nullptr;
    UserData.reset();
}

void DailyQuestSetItemViewChild::Refresh(bool isOpening, const ::GdsProvince* province, WeekEnum weekType,
                                         int32_t index) {
    UserData = UserDataUpdateManager::UserDataInstance;
    CurrPlayerQuestSetDaily = UserData ? UserData->CurrPlayerQuestSetDaily : nullptr;
    GdsProvince = province;
    IsOpening = isOpening;
    WeekType = weekType;
    Index = index;
    // The fields are already overwritten here, so a hidden card holds a null province instead of
    // the one drawn before.
    if (!province) {
        BeginDramaKey.clear();
        UseBeginDrama = false;
        GetNode()->SetActive(false);
        return;
    }
    BeginDramaKey = DailyQuestViewHelper::GetDramaKeyBegin(*province);
    // The node has to be active before the ActiveInHierarchy test below, which would otherwise
    // fail for a card hidden by an earlier Refresh without a province.
    GetNode()->SetActive(true);

    // The icon row may still be laid out by its own components; a second fill a few frames on settles it.
    RefreshRewardIcons();
    // Drops a delayed fill left over from an earlier Refresh, so that repeated calls do not pile
    // up routines.
    StopAllRoutines();
    // A card refreshed while its screen is still hidden fills again when it is enabled and refreshed.
    if (GetNode()->ActiveInHierarchy()) StartRoutine(RefreshRewardIconsLater());

    SetChildText(TitleText, I18N::GetString(province->DisplayName));
    // A province without a background leaves the sprite that the image already has.
    if (province->DailyQuestBigBg) LoadChildSprite(BgImg, *province->DailyQuestBigBg);

    PlinthUtils::Utility::SetActive(MaskRoot, !isOpening);
    if (province->DailyQuestBigBg) LoadChildSprite(MaskImg, *province->DailyQuestBigBg);
    // The lock mark follows the template's UIShowLock alone, not the weekday.
    PlinthUtils::Utility::SetActive(MaskLockRoot, UIShowLock);

    // Each stage is counted at most once: a defeated stage skips the level test, so it still
    // belongs to the unlocked ones even if the player's level would lock it. That keeps unlocked
    // minus defeated from going below zero.
    int32_t defeated = 0;
    int32_t locked = 0;
    bool neverPlayed = true;
    const int32_t level = UserData ? UserData->Level : 0;
    for (size_t i = 0; i < province->Stages.size(); ++i) {
        const std::string& stageId = province->Stages[i];
        if (DailyQuestViewHelper::IsStageDefeated(CurrPlayerQuestSetDaily, stageId)) {
            ++defeated;
            neverPlayed = false;
            continue;
        }
        // A stage in CompleteStages that is not defeated now still shows that the player has been
        // in this province, which rules out the opening dialogue.
        if (CurrPlayerQuestSetDaily && CurrPlayerQuestSetDaily->CompleteStages &&
            CurrPlayerQuestSetDaily->CompleteStages->contains(stageId))
            neverPlayed = false;
        if (DailyQuestViewHelper::IsStageLockedByLevel(*province, i, level)) ++locked;
    }
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // A key that was never written reads as 0, meaning not played; without settings the dialogue
    // also counts as not played.
    const bool played = settings && settings->GetInt(BeginDramaKey, 0) != 0;
    UseBeginDrama = neverPlayed && !played;

    PlinthUtils::Utility::SetActive(LastLevelRoot, isOpening);
    if (isOpening) {
        // With five stages, two defeated and one locked, unlocked is 4 and the text reads 2/4, the
        // 2 in ClearedLevelColor.
        const int32_t unlocked = static_cast<int32_t>(province->Stages.size()) - locked;
        SetChildText(LevelText, "<color=#" + ClearedLevelColor + ">" + std::to_string(unlocked - defeated) +
                                    "</color>/" + std::to_string(unlocked));
    }
}

void DailyQuestSetItemViewChild::RefreshRewardIcons() {
    if (!GdsProvince) return;
    const std::vector<std::string>& paths = GdsProvince->DailyQuestIconPaths;
    engine::Node* root = RewardIconRoot.Get();
    engine::Node* iconTemplate = RewardIconTemplate.Get();
    // The icon instances are kept between refreshes and only the shortfall is made: with two icons
    // present and three paths, one more is instantiated. Without a root or a template none are
    // added.
    while (_rewardIcons.size() < paths.size() && root && iconTemplate) {
        engine::Node* made = GetEngine()->Instantiate(*iconTemplate, root);
        made->SetActive(true);
        engine::Node* first = made->ChildCount() > 0 ? made->Child(0) : nullptr;
        engine::Image* image = first ? first->GetComponent<engine::Image>() : nullptr;
        if (!image) {
            // A template without an image on its first child cannot show icons; one error, no retry loop.
            engine::Log::Error("DailyQuestSetItemViewChild: the reward icon template has no image on its first child");
            GetEngine()->Destroy(made);
            break;
        }
        _rewardIcons.emplace_back(image);
    }
    // Surplus icons are hidden, not destroyed. After a province with three paths, one with two
    // leaves the third holder inactive, ready for a later province.
    for (size_t i = 0; i < _rewardIcons.size(); ++i) {
        engine::Image* image = _rewardIcons[i].Get();
        if (!image) continue;
        // The image sits on the first child of the instance, so its parent is the instance itself,
        // which is what has to be shown or hidden.
        engine::Node* holder = image->GetNode()->Parent();
        const bool shown = i < paths.size();
        if (holder) holder->SetActive(shown);
        if (shown) LoadChildSprite(_rewardIcons[i], paths[i]);
    }
}

engine::Routine DailyQuestSetItemViewChild::RefreshRewardIconsLater() {
    // Waits for three frame ends, then fills from whatever province the card holds at that moment.
    for (int frame = 0; frame < 3; ++frame) co_await engine::WaitForEndOfFrame();
    RefreshRewardIcons();
}

void DailyQuestSetItemViewChild::OnBgBtnClick() {
    // Compares with the user's weekday at the time of the tap; the IsOpening of the last Refresh
    // only stands in when there is no user data.
    const bool today = UserData ? UserData->CurrWeekEnum == WeekType : IsOpening;
    if (!today) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(NotTodayKey), false);
        return;
    }
    const ::GdsProvince* province = GdsProvince;
    if (!province) return;
    if (UseBeginDrama) {
        // The callback holds the province pointer and calls a static method, so it does not need
        // this card when the dialogue ends.
        ViewHelper::ShowStoryLineView(province->StartDialogue, [province] { OpenStageList(province); });
        // Stored as the dialogue starts, so leaving it half-way does not replay it.
        if (engine::Settings* settings = engine::Engine::CurrentSettings()) settings->SetInt(BeginDramaKey, 1);
        // Lets the next tap go straight to the stage list without waiting for another Refresh.
        UseBeginDrama = false;
        return;
    }
    OpenStageList(province);
}

void DailyQuestSetItemViewChild::OpenStageList(const ::GdsProvince* province) {
    // The std::any must hold exactly a const GdsProvince pointer, since the stage list screen
    // casts to that type and treats anything else as no province.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(DailyQuestStageListView, std::any(province));
}

void DailyQuestSetItemViewChild::Register() {
    using engine::AddField;
    using V = DailyQuestSetItemViewChild;
    // Only the nodes, widgets and settings that a template supplies are registered; the state of
    // the last Refresh is left out.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("DailyQuestSetItemViewChild", engine::PhaseNone);
    AddField(type, "BgImg", &V::BgImg);
    AddField(type, "BgBtn", &V::BgBtn);
    AddField(type, "MaskRoot", &V::MaskRoot);
    AddField(type, "MaskImg", &V::MaskImg);
    AddField(type, "MaskLockRoot", &V::MaskLockRoot);
    AddField(type, "UIShowLock", &V::UIShowLock);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "RewardIconRoot", &V::RewardIconRoot);
    AddField(type, "RewardIconTemplate", &V::RewardIconTemplate);
    AddField(type, "LastLevelRoot", &V::LastLevelRoot);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "ClearedLevelColor", &V::ClearedLevelColor);
}
