/*
 * Draws one level of a season's reward track from the design row and the player's record, and
 * turns presses into a claim command, the pass screen or a float window. SetData does all the
 * drawing and stores the index, the season id, the arrived flag and the missing points. Claim and
 * ShowLevelFloat later work from these stored values, so SetData has to run before a press.
 * Nothing here redraws the card after a claim; that takes another call of SetData. OnEnable
 * attaches the handlers and OnDisable takes them off again.
 */
#include "features/welfare/battlepass/BattlePassProgressItem.h"

#include <algorithm>
#include <charconv>

#include "features/welfare/battlepass/BattlePassRules.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

void Show(const engine::NodeRef& node, bool show) { Utility::SetActive(node, show); }

// The four marks of one track by the level's state.
void ShowState(BattlePassRewardStatus state, const engine::NodeRef& locked, const engine::Ref<engine::Button>& claim,
               const engine::NodeRef& claimable, const engine::NodeRef& claimed) {
    // Each mark is compared with the same state, so at most one of locked, claimable and claimed
    // is on. The claim button goes with the claimable mark.
    Show(locked, state == BattlePassRewardStatus::Unaccepted);
    if (engine::Button* button = claim.Get()) button->GetNode()->SetActive(state == BattlePassRewardStatus::Accepted);
    Show(claimable, state == BattlePassRewardStatus::Accepted);
    Show(claimed, state == BattlePassRewardStatus::Collected);
}

// The filled share of the points bar, capped at full: 30 of 120 points give 0.25 and 150 of 120
// give 1. A level that needs no points is full, which also avoids dividing by zero.
float Fill(int32_t points, int32_t need) {
    if (need <= 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(points) / static_cast<float>(need));
}

}  // namespace

void BattlePassProgressItem::SetData(const std::string& levelIndex, const std::string& battlePassId) {
    _index = levelIndex;
    _battlePassId = battlePassId;
    int32_t i = 0;
    std::from_chars(levelIndex.data(), levelIndex.data() + levelIndex.size(), i);
    const GdsBattlePass* row = battle_pass_rules::SeasonRow(battlePassId);
    // This local pointer keeps the player's data alive while the raw record pointer below is in
    // use.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const BattlePassData* record =
        user && user->BattlePassDataDic ? user->BattlePassDataDic->get(battlePassId) : nullptr;
    // Without a season row, a player record or an index within the row's levels, the widgets are
    // left as they are. The range check has to come before the reward list is indexed.
    if (!row || !record || i < 0 || i >= battle_pass_rules::LevelCount(*row)) return;
    const BattlePassReward* level = row->BattlePassRewards[i].get();
    // A count of levels, while i starts at 0: with 3 levels reached, the cards 0 to 2 are reached
    // and card 3 is the one in progress.
    const int32_t reached = record->BattlePassLevel;

    if (UiYield* paid = RewardForCharge.Get()) paid->Init(level ? level->CostReward : nullptr);
    if (UiYield* free = RewardForFree.Get()) free->Init(level ? level->FreeReward : nullptr);
    // With 3 levels reached, the bars of cards 0 to 2 are full, card 3 shows the current points
    // against its own need, and later cards are empty.
    if (engine::Slider* slider = ProcressSlider.Get()) {
        float value = 0.0f;
        if (reached >= i + 1)
            value = 1.0f;
        else if (reached == i)
            value = Fill(record->BattlePassPoint, level ? level->Experience : 0);
        slider->SetValueWithoutNotify(value);
    }
    const bool havePass = record->BattlePassGainStatus == BattlePassStatus::HaveGain;
    if (engine::Button* button = GetHighBpButton.Get()) button->GetNode()->SetActive(!havePass);
    if (engine::Text* text = LevelText.Get()) text->text = std::to_string(i + 1);
    const bool freeEmpty = !level || !level->FreeReward || level->FreeReward->Items.empty();
    // Covers the free side only on a reached level that has no free reward to give.
    Show(FreeMask, freeEmpty && i < reached);
    // The states are keyed by the index as text, so the text is passed on and not the number. A
    // level without an entry keeps the marks it has.
    if (record->BattlePassFreeTaskStatus)
        if (const BattlePassRewardStatus* state = record->BattlePassFreeTaskStatus->get(levelIndex))
            ShowState(*state, UnCollectForFree, CollectButtonForFree, CanCollectForFree, CollectedForFree);
    if (record->BattlePassHighTaskStatus)
        if (const BattlePassRewardStatus* state = record->BattlePassHighTaskStatus->get(levelIndex))
            ShowState(*state, UnCollectForCharge, CollectButtonForCharge, CanCollectForCharge, CollectedForCharge);
    Show(ArriveLevelEffect, i < reached);
    // Marks only the newest level reached: with 3 levels reached that is card 2, while the effect
    // above is on for cards 0 to 2.
    Show(ArriveLevelEffectItem, reached == i + 1);
    Show(HighLevelMask, i >= reached);
    _arrived = i < reached;
    _needPoints = battle_pass_rules::PointsToReach(*row, *record, i);
}

// Buttons the template leaves unset are skipped. Each listener's token is kept beside its button,
// because OnDisable needs both to remove it. The handlers read the stored index and season id at
// the press, so SetData may run after this.
void BattlePassProgressItem::OnEnable() {
    auto add = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get()) tokens_.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    add(CollectButtonForFree, [this] { Claim(false); });
    add(CollectButtonForCharge, [this] { Claim(true); });
    add(GetHighBpButton, [this] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi("GetHighBattlePassView", _battlePassId);
    });
    if (FloatTarget* target = LevelFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType, float, float) { ShowLevelFloat(); };
}

// Clearing the list matters as much as removing the listeners: the next OnEnable adds fresh
// tokens, and old ones must not be removed twice.
void BattlePassProgressItem::OnDisable() {
    for (auto& [button, token] : tokens_) Utility::RemoveButtonClickListener(button, token);
    tokens_.clear();
    if (FloatTarget* target = LevelFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void BattlePassProgressItem::Claim(bool paid) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Checked before the mask goes up, since without a player no command would follow it. The mask
    // is not lowered in this method.
    if (!user) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimBattlePassRewardCommand>(
        UserDataUpdateManager::Time, user, paid ? ClaimBattlePassRewardEnum::Charge : ClaimBattlePassRewardEnum::Free,
        _index, _battlePassId, false)
        ->Execute();
}

void BattlePassProgressItem::ShowLevelFloat() {
    const std::string title = I18N::GetString("ui_battlepass_level");
    // A reached level has a fixed text; for one still ahead the missing points are put into the
    // text.
    const std::string text = _arrived ? I18N::GetString("ui_battlepass_level_float1")
                                      : I18N::GetString("ui_battlepass_level_float0", {_needPoints});
    const engine::NodeRef place(LevelFloatTarget.Get() ? LevelFloatTarget.Get()->GetNode() : nullptr);
    // The callback copies the texts and the node reference and uses no member of the card, so it
    // does not depend on the card when it runs.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, text, FloatViewAlignmentType{}, 0, 0);
    });
}

void BattlePassProgressItem::RegisterType() {
    using engine::AddField;
    using V = BattlePassProgressItem;
    // Registering happens once; a further call returns here.
    if (engine::ComponentRegistry::Instance().Find(V::TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(V::TypeName);
    // The names are the keys by which templates fill the fields, so each has to stay as the
    // templates spell it, "ProcressSlider" included.
    AddField(type, "RewardForCharge", &V::RewardForCharge);
    AddField(type, "RewardForFree", &V::RewardForFree);
    AddField(type, "UnCollectForCharge", &V::UnCollectForCharge);
    AddField(type, "UnCollectForFree", &V::UnCollectForFree);
    AddField(type, "CollectButtonForCharge", &V::CollectButtonForCharge);
    AddField(type, "CollectButtonForFree", &V::CollectButtonForFree);
    AddField(type, "CanCollectForCharge", &V::CanCollectForCharge);
    AddField(type, "CanCollectForFree", &V::CanCollectForFree);
    AddField(type, "CollectedForCharge", &V::CollectedForCharge);
    AddField(type, "CollectedForFree", &V::CollectedForFree);
    AddField(type, "ProcressSlider", &V::ProcressSlider);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "FreeMask", &V::FreeMask);
    AddField(type, "GetHighBpButton", &V::GetHighBpButton);
    AddField(type, "HighLevelMask", &V::HighLevelMask);
    AddField(type, "ArriveLevelEffect", &V::ArriveLevelEffect);
    AddField(type, "ArriveLevelEffectItem", &V::ArriveLevelEffectItem);
    AddField(type, "LevelFloatTarget", &V::LevelFloatTarget);
}
