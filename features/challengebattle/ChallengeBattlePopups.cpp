/*
 * Drives three season pop-ups, pairing a model that reads the player's season data or a design
 * record with a view that draws from it. The models copy what they need in UpdateInternalData, and
 * Refresh works from those copies. Button listeners are added when a view is enabled and removed
 * by token when it is disabled, so the two hooks must stay paired. The story pop-up differs: its
 * season id comes from the caller through SetData, and it owns a typing tween that has to be
 * killed when the view is disabled.
 */
#include "features/challengebattle/ChallengeBattlePopups.h"

#include <memory>

#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;
namespace cbui = challenge_battle_ui;

// The result also ends the key of the notice's stored mark, so renaming a case here changes which
// mark the notice writes.
std::string ChallengeBattleOpenTypeName(GdsEnumOpenType type) {
    switch (type) {
        case GdsEnumOpenType::Trial: return "Trial";
        case GdsEnumOpenType::Open: return "Open";
        case GdsEnumOpenType::Closed: return "Closed";
    }
    // Reached only by a value outside the three cases; its decimal text still gives such a value a
    // mark of its own.
    return std::to_string(static_cast<int32_t>(type));
}

// ---- Refreshing --------------------------------------------------------------------------------------------------

void ChallengeBattleRefreshingPopupModelView::UpdateInternalData() {
    const ChallengeBattle* season = cbui::HeldSeason();
    // Counts to the end of the viewing phase, not of the fight phase, and is 0 when no season is
    // held.
    LeftTime = season ? season->ViewEndTime - Foundation::Utility::GetServerTimeStamp() : 0;
    // The record is checked apart from the season, so the shop id can be empty while a countdown
    // runs.
    const GdsChallengeBattle* record = cbui::SeasonRecord();
    ExchangeShopId = record ? record->ExchangeShop : std::string();
}

void ChallengeBattleRefreshingPopupView::Refresh() {
    if (ShowTimeText* countDown = CountDownTime.Get())
        countDown->SetTime(
            ModelView().LeftTime, true,
            [ref = engine::Ref<ChallengeBattleRefreshingPopupView>(this)] {
                // The callback outlives this call, so it holds a Ref and closes only if the view
                // is still there.
                if (ChallengeBattleRefreshingPopupView* view = ref.Get()) view->CloseMethod();
            },
            false);
}

void ChallengeBattleRefreshingPopupView::OnGotoExchangeClick() {
    // Copied before closing, because CloseMethod may reset the model that holds the id.
    const std::string shop = ModelView().ExchangeShopId;
    CloseMethod();
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("ContentAExchangeShopView", std::make_shared<ContentExchangeShopPara>(shop));
}

void ChallengeBattleRefreshingPopupView::AfterBaseOnEnable() {
    _goto = Utility::AddButtonClickListener(GotoExchangeButton, [this] { OnGotoExchangeClick(); });
}

void ChallengeBattleRefreshingPopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(GotoExchangeButton, _goto);
    _goto = 0;
}

void ChallengeBattleRefreshingPopupView::Register() {
    using V = ChallengeBattleRefreshingPopupView;
    // A second call stops here, so the type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "CountDownTime", &V::CountDownTime);
    engine::AddField(type, "GotoExchangeButton", &V::GotoExchangeButton);
}

// ---- Notice ------------------------------------------------------------------------------------------------------

void ChallengeBattleNoticePopupModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = cbui::Player();
    // Without a player the type counts as Closed, which also keeps the trial text hidden.
    OpenType = user ? user->ChallengeBattleOpenType() : GdsEnumOpenType::Closed;
}

void ChallengeBattleNoticePopupView::Refresh() {
    const GdsEnumOpenType open = ModelView().OpenType;
    // Showing the notice is what sets the mark: a Trial season writes 1 under
    // "ChallengeBattleTrial", so a later Open phase has a separate mark.
    ForcePopupMarks::SetInt(MarkPrefix + ChallengeBattleOpenTypeName(open), 1);
    Utility::SetActive(TrailKeyText, open == GdsEnumOpenType::Trial);
}

void ChallengeBattleNoticePopupView::OnJumpClick() {
    const ChallengeBattle* season = cbui::HeldSeason();
    // The phase is tested at the click, since the pop-up may have stayed open past the end of the
    // fight. The begin counts as inside and the end as outside: with a phase from 100 to 200,
    // times 100 to 199 open the main screen, while 99 and 200 give the tip.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (!season || now < season->FightBeginTime || now >= season->FightEndTime) {
        cbui::EndedTip();
    } else if (UiManager* manager = UiManager::Instance()) {
        manager->ShowUi("ChallengeBattleMainView");
    }
    CloseMethod();
}

void ChallengeBattleNoticePopupView::AfterBaseOnEnable() {
    _jump = Utility::AddButtonClickListener(JumpBtn, [this] { OnJumpClick(); });
}

void ChallengeBattleNoticePopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(JumpBtn, _jump);
    _jump = 0;
}

void ChallengeBattleNoticePopupView::Register() {
    using V = ChallengeBattleNoticePopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "TrailKeyText", &V::TrailKeyText);
    engine::AddField(type, "JumpBtn", &V::JumpBtn);
}

// ---- Story -------------------------------------------------------------------------------------------------------

void ChallengeBattleStoryPopupModelView::SetId(std::string id) { SetValue(Id, std::move(id)); }

void ChallengeBattleStoryPopupModelView::Deactivate() {
    // An empty id makes DataReady false and lets the same id count as a change when the pop-up is
    // next opened.
    Id.clear();
    ModelViewBase::Deactivate();
}

void ChallengeBattleStoryPopupModelView::UpdateInternalData() {
    // Cleared before the lookup, as the early return would otherwise keep the texts of the
    // previous id.
    BgPath.clear();
    Name.clear();
    Story.clear();
    // An id without a record leaves the texts empty.
    const GdsChallengeBattle* record = OptionalRecord(GdsManager::IdChallengeBattleDictionary, Id);
    if (!record) return;
    BgPath = record->ThemeImg;
    Name = I18N::GetString(record->DisplayName);
    Story = record->ThemeStory.empty() ? std::string() : I18N::GetString(record->ThemeStory);
}

void ChallengeBattleStoryPopupView::SetData(const std::any& param) {
    // any_cast matches the exact type only, so each accepted form is tried in turn: an int32_t 12
    // becomes "12". A null char pointer or an unlisted type leaves the id empty, and the model
    // then reports not ready.
    std::string id;
    if (const auto* text = std::any_cast<std::string>(&param))
        id = *text;
    else if (const auto* chars = std::any_cast<const char*>(&param))
        id = *chars ? *chars : "";
    else if (const auto* number = std::any_cast<int32_t>(&param))
        id = std::to_string(*number);
    else if (const auto* wide = std::any_cast<int64_t>(&param))
        id = std::to_string(*wide);
    ModelView().SetId(std::move(id));
}

void ChallengeBattleStoryPopupView::Refresh() {
    const ChallengeBattleStoryPopupModelView& model = ModelView();
    // A tween still running from an earlier refresh would go on writing into StoryText, so it is
    // stopped before the text is emptied.
    if (_typing) _typing->Kill();
    _typing = nullptr;
    Utility::SetTextContent(StoryText, "");
    cbui::LoadSprite(TopImg, model.BgPath);
    Utility::SetTextContent(DisplayNameText, model.Name);
    engine::Text* story = StoryText.Get();
    if (!story || model.Story.empty()) return;
    story->richText = true;
    // TextShow is the time for the whole story, not per character: at 10 seconds, 200 characters
    // average 20 a second.
    _typing = engine::TweenText(*story, model.Story, TextShow, true);
}

void ChallengeBattleStoryPopupView::BeforeBaseOnDisable() {
    if (_typing) _typing->Kill();
    _typing = nullptr;
}

void ChallengeBattleStoryPopupView::Register() {
    using V = ChallengeBattleStoryPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "TopImg", &V::TopImg);
    engine::AddField(type, "DisplayNameText", &V::DisplayNameText);
    engine::AddField(type, "StoryText", &V::StoryText);
    engine::AddField(type, "TextShow", &V::TextShow);
}
