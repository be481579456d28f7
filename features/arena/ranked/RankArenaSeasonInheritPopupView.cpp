/*
 * Shows two rank-and-score pairs side by side in meaning, each as an icon, a name, a score range
 * and a slider. The view's SetData passes the pairs to the model, UpdateInternalData resolves them
 * through the band helpers and looks up the reward of the earlier rank, and Refresh copies the
 * results into the widgets. Both panels are filled in the same Refresh, so switching between them
 * later needs no further data.
 */
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"

#include <utility>

#include "features/arena/ranked/RankArenaBands.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
namespace bands = rank_arena_bands;

namespace {

void LoadInheritBandSprite(const engine::Ref<engine::Image>& image, const std::string& address) {
    // An empty path leaves the image with the sprite it already has.
    if (!image || address.empty()) return;
    // The reference is captured by value, because the callback may run after this function has
    // returned and its parameter is gone.
    GetSpriteUtil::GetSpriteAsync(
        address, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        image.Get());
}

void SetSliderRate(const engine::Ref<engine::Slider>& slider, float rate) {
    if (engine::Slider* widget = slider.Get()) widget->SetValue(rate);
}

}  // namespace

void RankArenaSeasonInheritPopupModelView::SetData(std::string lastSeasonRank, int32_t lastSeasonScore,
                                                   std::string currentSeasonRank, int32_t currentSeasonScore) {
    // Filling this optional is what makes DataReady true, even when the rank itself is an empty
    // string. It happens before the change event is raised.
    _lastSeasonRank = std::move(lastSeasonRank);
    _lastSeasonScore = lastSeasonScore;
    _currentSeasonRank = std::move(currentSeasonRank);
    _currentSeasonScore = currentSeasonScore;
    InvokeDataChangeEvent();
}

// Needs _lastSeasonRank to hold a value, which DataReady reports; it is dereferenced without a
// test. Both halves follow the same path from band to icon, name and progress.
void RankArenaSeasonInheritPopupModelView::UpdateInternalData() {
    const GdsArenaRank* last = bands::Band(*_lastSeasonRank);
    LastSeasonRankIconPath = bands::IconPath(last);
    LastSeasonRankName = bands::DisplayName(last);
    const bands::Progress lastProgress = bands::BandProgress(last, _lastSeasonScore, true);
    LastSeasonScoreRange = lastProgress.Range;
    LastSeasonScoreRate = lastProgress.Rate;
    // Cleared first, so that a rank without a matching entry does not keep the reward of an
    // earlier update.
    LastSeasonReward.reset();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The rewards come from the arena id in the current user data, since the parameter carries no
    // arena id. Without a user, an id or a table entry the reward stays null.
    const GdsRankingArena* arena = user && user->RankArenaId
                                       ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId)
                                       : nullptr;
    if (arena)
        for (const auto& config : arena->SeasonRewardConfigs)
            if (config && config->Rank == *_lastSeasonRank) {
                // The first entry with this rank wins and later duplicates are not looked at.
                LastSeasonReward = config->Reward;
                break;
            }
    // An unknown rank is not handled here: the band helpers receive whatever Band returns, as they
    // do for the earlier season.
    const GdsArenaRank* current = bands::Band(_currentSeasonRank);
    CurrentSeasonRankIconPath = bands::IconPath(current);
    CurrentSeasonRankName = bands::DisplayName(current);
    const bands::Progress currentProgress = bands::BandProgress(current, _currentSeasonScore, true);
    CurrentSeasonScoreRange = currentProgress.Range;
    CurrentSeasonScoreRate = currentProgress.Rate;
}

void RankArenaSeasonInheritPopupView::SetData(const std::any& param) {
    if (const auto* value = std::any_cast<ViewParam>(&param))
        ModelView().SetData(value->LastSeasonRank, value->LastSeasonScore, value->CurrentSeasonRank,
                            value->CurrentSeasonScore);
}

void RankArenaSeasonInheritPopupView::Refresh() {
    const RankArenaSeasonInheritPopupModelView& model = ModelView();
    // The earlier season's panel is switched on only until ShowInheritPanel at the end of this
    // method; its widgets are still filled on the way.
    Utility::SetActive(LastSeasonInfoPanel, true);
    Utility::SetActive(InheritPanel, false);
    LoadInheritBandSprite(LastSeasonRankImage, model.LastSeasonRankIconPath);
    Utility::SetTextContent(LastSeasonRankNameText, model.LastSeasonRankName);
    Utility::SetTextContent(LastSeasonScoreRangeText, model.LastSeasonScoreRange);
    SetSliderRate(LastSeasonScoreSlider, model.LastSeasonScoreRate);
    // A band without a reward leaves the list empty.
    if (::UiYield* rewards = LastSeasonRankReward.Get()) rewards->Init(model.LastSeasonReward, false, nullptr, true);
    LoadInheritBandSprite(CurrentRankImage, model.CurrentSeasonRankIconPath);
    Utility::SetTextContent(CurrentRankNameText, model.CurrentSeasonRankName);
    Utility::SetTextContent(CurrentSeasonScoreRangeText, model.CurrentSeasonScoreRange);
    SetSliderRate(CurrentSeasonScoreSlider, model.CurrentSeasonScoreRate);
    ShowInheritPanel();
}

void RankArenaSeasonInheritPopupView::ShowInheritPanel() {
    Utility::SetActive(LastSeasonInfoPanel, false);
    Utility::SetActive(InheritPanel, true);
}

// The bindings capture this, so they rely on BeforeBaseOnDisable to clear them.
void RankArenaSeasonInheritPopupView::BeforeBaseOnEnable() {
    _buttons.Bind(OpenInheritPanelButton, [this] { ShowInheritPanel(); });
    _buttons.Bind(ConfirmButton, [this] { CloseMethod(); });
}

void RankArenaSeasonInheritPopupView::BeforeBaseOnDisable() { _buttons.Clear(); }

// Each string is the name a member is registered under; a new widget member needs its own line
// here as well as its declaration.
void RankArenaSeasonInheritPopupView::Register() {
    using engine::AddField;
    using V = RankArenaSeasonInheritPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "LastSeasonInfoPanel", &V::LastSeasonInfoPanel);
    AddField(type, "InheritPanel", &V::InheritPanel);
    AddField(type, "LastSeasonRankImage", &V::LastSeasonRankImage);
    AddField(type, "LastSeasonRankNameText", &V::LastSeasonRankNameText);
    AddField(type, "LastSeasonScoreSlider", &V::LastSeasonScoreSlider);
    AddField(type, "LastSeasonScoreRangeText", &V::LastSeasonScoreRangeText);
    AddField(type, "LastSeasonRankReward", &V::LastSeasonRankReward);
    AddField(type, "CurrentRankImage", &V::CurrentRankImage);
    AddField(type, "CurrentRankNameText", &V::CurrentRankNameText);
    AddField(type, "CurrentSeasonScoreSlider", &V::CurrentSeasonScoreSlider);
    AddField(type, "CurrentSeasonScoreRangeText", &V::CurrentSeasonScoreRangeText);
    AddField(type, "OpenInheritPanelButton", &V::OpenInheritPanelButton);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
}
