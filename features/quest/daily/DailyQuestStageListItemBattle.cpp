/*
 * Fills one stage row from the design data and opens the team editor for its stage. SetBattle and
 * SetNextBattle differ only in the button and the background; both then go through SetNew and
 * ShowDetails. ShowDetails looks the stage up and keeps the record in GdsStage, which
 * OnBattleBtnClick reads when the button is pressed. The sprites arrive asynchronously, after the
 * texts have been set.
 */
#include "features/quest/daily/DailyQuestStageListItemBattle.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "base/CompositeFormat.h"
#include "base/EnumNames.h"
#include "battle/model/fight/FightType.h"
#include "features/quest/QuestStageFacts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/UiYield.h"

void DailyQuestStageListItemBattle::OnEnable() {
    // The listener lives only while the row is enabled; the stored token is what OnDisable needs
    // to take it off again.
    battleToken_ = PlinthUtils::Utility::AddButtonClickListener(BattleBtn, [this] { OnBattleBtnClick(); });
}

void DailyQuestStageListItemBattle::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(BattleBtn, battleToken_);
    battleToken_ = 0;
}

void DailyQuestStageListItemBattle::SetBattle(int32_t index, const std::string& stageId, bool isNew) {
    // Set explicitly because the same row may have been filled by SetNextBattle before, which
    // turns the button off.
    if (engine::Button* button = BattleBtn.Get()) button->interactable = true;
    ShowBgOrMask(false);
    SetNew(isNew);
    ShowDetails(index, stageId);
}

void DailyQuestStageListItemBattle::SetNextBattle(int32_t index, const std::string& stageId, bool isNew) {
    // The stage before this one has to be cleared first, so the row shows its details but cannot
    // be pressed.
    if (engine::Button* button = BattleBtn.Get()) button->interactable = false;
    ShowBgOrMask(true);
    SetNew(isNew);
    ShowDetails(index, stageId);
}

// All three nodes are set on every call, so the result does not depend on which background the row
// showed before.
void DailyQuestStageListItemBattle::ShowBgOrMask(bool mask) {
    PlinthUtils::Utility::SetActive(BgCanBattleRoot, !mask);
    PlinthUtils::Utility::SetActive(BgCannotBattleRoot, mask);
    PlinthUtils::Utility::SetActive(BgCannotBattleMaskRoot, mask);
}

int32_t DailyQuestStageListItemBattle::NewMarkLanguage(int32_t systemLanguage) {
    const auto* end = std::end(NewMarkLanguages);
    // A listed language is returned unchanged, so 30 gives 30; one not in the list, such as 31,
    // gives EnglishLanguage, 10.
    return std::find(std::begin(NewMarkLanguages), end, systemLanguage) != end ? systemLanguage : EnglishLanguage;
}

void DailyQuestStageListItemBattle::SetNew(bool isNew) {
    PlinthUtils::Utility::SetActive(NewRoot, isNew);
    // The mark is hidden by now, so no sprite has to be loaded for it.
    if (!isNew) return;
    // With the default prefix and language 10 the address is Quest/DailyQuest/DailyQuestNew10.
    LoadSprite(NewImg, NewImgPath + std::to_string(NewMarkLanguage(I18NLoadingItem::SystemLanguage())));
}

void DailyQuestStageListItemBattle::ShowDetails(int32_t index, const std::string& stageId) {
    using U = PlinthUtils::Utility;
    // Rows count from 0 and the player sees them from 1, so index 0 shows 1. This is written
    // before the lookup, so it does not depend on the record being found.
    U::SetTextContent(NumText, std::to_string(index + 1));
    // The field is replaced before the check, so for an unknown stage it becomes null and a press
    // on the button does nothing.
    GdsStage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!GdsStage) {
        // The design data must hold every stage of a daily province; the row shows only its number.
        engine::Log::Error("DailyQuestStageListItemBattle: no stage " + stageId);
        return;
    }
    U::SetTextContent(CostText, base::Format("{0}", {quest_stage::WorldEnergyCost(*GdsStage)}));
    const ElementEnum immune = GdsStage->ReflectIcon;
    if (immune != ElementEnum::None) {
        U::SetActive(AttrDefRoot, true);
        LoadSprite(AttrDefImg, quest_stage::ImmuneIconPath(immune));
        // The element's number is the index into the template's texts. With five texts, numbers 0
        // to 4 find one; 5 or more gives an empty string instead of reading past the end. A
        // negative number would turn into a huge size_t and be caught by the same test.
        const auto number = static_cast<size_t>(immune);
        U::SetTextContent(AttrDefText,
                          number < ReflectI18nTexts.size() ? I18N::GetString(ReflectI18nTexts[number]) : std::string());
    } else {
        // Only the root is switched off; the immunity image and text keep their old content until
        // a stage with an immunity fills them again.
        U::SetActive(AttrDefRoot, false);
    }
    U::SetTextContent(AttrAtkText, std::to_string(GdsStage->TeamPower));
    if (UiYield* rewards = RewardList.Get()) {
        // The rewards come from the stage's first mode; a stage without one passes null as its
        // rewards.
        const GdsStageModesData* mode = quest_stage::FirstMode(*GdsStage);
        rewards->Init(mode ? mode->FirstFinishYield : nullptr, false, nullptr, true);
    }
}

void DailyQuestStageListItemBattle::OnBattleBtnClick() {
    // Covers a row not yet filled, an unknown stage and a stage without modes; front() on an empty
    // list below would be undefined behaviour.
    if (!GdsStage || GdsStage->ModesData.empty()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // When no quest team id is found, the editor is given an empty one.
    const std::string teamId = quest_stage::QuestTeamId(user.get()).value_or("");
    auto param =
        std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::DailyQuest, GdsStage->Id, GdsStage->ModesData.front(),
                                            teamId, GdsEnumArenaType::None, 0, std::nullopt, false);
    // The fight type travels as the decimal text of its enum number, not as its name.
    param->FightType = std::to_string(static_cast<int32_t>(FightType::DailyQuest));
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EditTeamPage", param);
}

void DailyQuestStageListItemBattle::LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        image.Get());
}

void DailyQuestStageListItemBattle::Register() {
    using engine::AddField;
    using V = DailyQuestStageListItemBattle;
    // ReflectI18nTexts is filled from the template along with the nodes; NewImgPath is not
    // registered and keeps its default unless code changes it.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("DailyQuestStageListItemBattle", engine::PhaseNone);
    AddField(type, "BgCanBattleRoot", &V::BgCanBattleRoot);
    AddField(type, "BgCannotBattleRoot", &V::BgCannotBattleRoot);
    AddField(type, "BgCannotBattleMaskRoot", &V::BgCannotBattleMaskRoot);
    AddField(type, "NewRoot", &V::NewRoot);
    AddField(type, "AttrDefRoot", &V::AttrDefRoot);
    AddField(type, "NewImg", &V::NewImg);
    AddField(type, "AttrDefImg", &V::AttrDefImg);
    AddField(type, "NumText", &V::NumText);
    AddField(type, "AttrAtkText", &V::AttrAtkText);
    AddField(type, "AttrDefText", &V::AttrDefText);
    AddField(type, "CostText", &V::CostText);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "ReflectI18nTexts", &V::ReflectI18nTexts);
    AddField(type, "BattleBtn", &V::BattleBtn);
}
