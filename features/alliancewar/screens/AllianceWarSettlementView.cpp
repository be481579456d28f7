/*
 * Presents the result of a finished alliance war from a forced pop-up record. The view's SetData
 * unpacks the ForcePop and passes its war record to the model view, which stores it, sends the
 * command that deletes the pop-up and announces the change. UpdateInternalData combines the record
 * with the player's own alliance data, treating a war without an opponent as a win, and Refresh
 * writes the outcome to the widgets. The result banner is loaded asynchronously, with a generation
 * counter that discards outdated loads.
 */
#include "features/alliancewar/screens/AllianceWarSettlementView.h"

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/UiYield.h"

using AllianceSettingsText::FlagSprite;
using AllianceSettingsText::HoldClick;
using AllianceSettingsText::IconSprite;
using AllianceSettingsText::SetSprite;
using PlinthUtils::Utility;

// Stays false until SetData has stored a record, and turns false again after ClearData.
bool AllianceWarSettlementModelView::DataReady() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->GetData && _forcePopAllianceWar;
}

// The record is stored before the change event so that listeners already find it. The delete
// command needs the user data and is skipped without it, but the record is kept and announced
// either way.
void AllianceWarSettlementModelView::SetData(const std::string& popInfoId,
                                             std::shared_ptr<ForcePopAllianceWar> forcePopAllianceWar) {
    _forcePopAllianceWar = std::move(forcePopAllianceWar);
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<DeleteForcePopCommand>(Foundation::Utility::GetServerTimeStamp(), user, popInfoId)->Execute();
    InvokeDataChangeEvent();
}

void AllianceWarSettlementModelView::ClearData() { _forcePopAllianceWar.reset(); }

// Without an alliance or a record the previous values stay. Otherwise both branches below fill the
// same enemy and best player fields, so nothing remains from an earlier war.
void AllianceWarSettlementModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !_forcePopAllianceWar) return;
    const ForcePopAllianceWar& record = *_forcePopAllianceWar;
    if (!RewardYield) RewardYield = std::make_shared<Yield>();
    // Emptied first so that a record without a yield shows no rewards instead of those from the
    // last pass.
    RewardYield->Items.clear();
    // Copied, not shared: the clear above works on this object in the next pass and would
    // otherwise empty the record's own rewards.
    if (record.YieldResult) RewardYield = std::make_shared<Yield>(*record.YieldResult);
    IsBye = record.WarResult == static_cast<int32_t>(::AllianceWarResult::NoTarget);
    MyAllianceId = alliance->Id;
    MyAllianceName = alliance->AllianceName;
    MyAllianceFlag = alliance->AllianceFlag;
    MyAllianceIcon = alliance->AllianceIcon;
    MyAllianceScore = record.MyAllianceScore;
    // A bye has no opponent, so the enemy side gets blanks, a fixed flag and score 0, and the
    // stored NoTarget is turned into Win. Without that change BannerPath would find no banner.
    if (IsBye) {
        EnemyAllianceId.clear();
        EnemyAllianceName.clear();
        EnemyAllianceIcon.clear();
        EnemyAllianceFlag = ByeEnemyFlag;
        EnemyAllianceScore = 0;
        BestPlayer.reset();
        BestTargetPlayer.reset();
        AllianceWarResult = ::AllianceWarResult::Win;
    } else {
        // A default object stands in for a missing enemy, which spares a null test on each field.
        // The enemy score comes from the record itself and is kept even then.
        const SimpleAllianceInfo empty;
        const SimpleAllianceInfo& enemy = record.EnemyAlliance ? *record.EnemyAlliance : empty;
        EnemyAllianceId = enemy.AllianceId;
        EnemyAllianceName = enemy.AllianceName;
        EnemyAllianceFlag = enemy.Flag;
        EnemyAllianceIcon = enemy.Icon;
        EnemyAllianceScore = record.EnemyAllianceScore;
        BestPlayer = record.BestPlayer;
        BestTargetPlayer = record.BestTargetPlayer;
        // The raw number is cast without a range check; a value outside the known results ends in
        // BannerPath's default case and shows no banner.
        AllianceWarResult = static_cast<::AllianceWarResult>(record.WarResult);
    }
    // Must follow the branches, because a bye sets the enemy score to 0 only there.
    ScoreProgress = GvgBattleInfoModelView::ScoreBar(MyAllianceScore, EnemyAllianceScore);
}

// The pop-up's type, written as a decimal number, serves as the id to delete. A ForcePop with a
// null war record is still passed on, but DataReady then stays false.
void AllianceWarSettlementView::SetData(const std::any& param) {
    const std::shared_ptr<ForcePop> forcePop = UiViewParam::ParamAs<ForcePop>(param);
    if (!forcePop) return;
    ModelView().SetData(std::to_string(static_cast<int32_t>(forcePop->Type)), forcePop->AllianceWar);
}

const char* AllianceWarSettlementView::BannerPath(::AllianceWarResult result) {
    switch (result) {
        case ::AllianceWarResult::Win:
            return WinBannerPath;
        case ::AllianceWarResult::Draw:
            return DrawBannerPath;
        case ::AllianceWarResult::Fail:
            return FailBannerPath;
        default:
            return nullptr;
    }
}

// Fills the parts common to both outcomes first, then returns early for a bye and otherwise shows
// the best players. Each path sets the best player widgets and the enemy icon's visibility, so no
// state is left over from an earlier refresh.
void AllianceWarSettlementView::Refresh() {
    const AllianceWarSettlementModelView& m = ModelView();
    if (UiYield* yield = RewardUiYield.Get()) yield->Init(m.RewardYield, true, nullptr, true);
    Utility::SetTextContent(MyAllianceNameText, m.MyAllianceName);
    Utility::SetTextContent(MyAllianceScoreText, std::to_string(m.MyAllianceScore));
    // A flag or icon text that indexes no entry of the lists shows no sprite.
    SetSprite(MyAllianceIconImage, IconSprite(m.MyAllianceIcon), this);
    SetSprite(MyAllianceFlagImage, FlagSprite(m.MyAllianceFlag), this);
    SetSprite(EnemyAllianceFlagImage, FlagSprite(m.EnemyAllianceFlag), this);
    Utility::SetTextContent(EnemyAllianceNameText, m.EnemyAllianceName);
    Utility::SetTextContent(EnemyAllianceScoreText, std::to_string(m.EnemyAllianceScore));
    Utility::SetSlider(ScoreSlider, m.ScoreProgress);
    ShowResult(m.AllianceWarResult);
    if (m.IsBye) {
        Utility::SetTextContent(BestPartnerPlayerNameText, "");
        Utility::SetTextContent(BestEnemyPlayerNameText, "");
        Utility::SetTextContent(BestPartnerPlayerContributionText, "0");
        Utility::SetTextContent(BestEnemyPlayerContributionText, "0");
        if (PlayerAvatarUi* avatar = BestPartnerPlayerAvatarUi.Get()) avatar->ResetPlayerAvatarData();
        if (PlayerAvatarUi* avatar = BestEnemyPlayerAvatarUi.Get()) avatar->ResetPlayerAvatarData();
        // Hides the whole node, since a bye has no enemy icon to draw.
        if (engine::Image* icon = EnemyAllianceIconImage.Get()) icon->GetNode()->SetActive(false);
        return;
    }
    // A missing player gives an empty name, a contribution of 0 and a reset avatar, so one absent
    // best player does not affect the other side.
    const auto showPlayer = [](const std::shared_ptr<AllianceWarBestPlayerInfo>& player,
                               const engine::Ref<engine::Text>& name, const engine::Ref<engine::Text>& contribution,
                               const engine::Ref<PlayerAvatarUi>& avatarUi) {
        Utility::SetTextContent(name, player ? player->PlayerName : std::string());
        Utility::SetTextContent(contribution, std::to_string(player ? player->Score : 0));
        if (PlayerAvatarUi* avatar = avatarUi.Get()) {
            if (player)
                avatar->SetPlayerAvatarData(player->PlayerAvatar, player->Level);
            else
                avatar->ResetPlayerAvatarData();
        }
    };
    showPlayer(m.BestPlayer, BestPartnerPlayerNameText, BestPartnerPlayerContributionText, BestPartnerPlayerAvatarUi);
    showPlayer(m.BestTargetPlayer, BestEnemyPlayerNameText, BestEnemyPlayerContributionText, BestEnemyPlayerAvatarUi);
    // Undoes the hiding done by an earlier bye.
    if (engine::Image* icon = EnemyAllianceIconImage.Get()) icon->GetNode()->SetActive(true);
    SetSprite(EnemyAllianceIconImage, IconSprite(m.EnemyAllianceIcon), this);
}

// Removes the old banner at once and adds the new one when its template has loaded, so the area is
// empty in between.
void AllianceWarSettlementView::ShowResult(::AllianceWarResult result) {
    engine::Node* content = ResultContent.Get();
    if (!content) return;
    Utility::DestroyAllChildren(*content);
    // A later refresh supersedes a banner still loading.
    const uint32_t generation = ++_bannerGeneration;
    const char* path = BannerPath(result);
    if (!path) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<AllianceWarSettlementView>(this), generation](const std::string&,
                                                                            const engine::Template* loaded) {
                // The view may be destroyed during the load, so it is looked up through the Ref
                // before its counter is read.
                AllianceWarSettlementView* view = self.Get();
                if (!view || !loaded || generation != view->_bannerGeneration) return;
                if (engine::Node* parent = view->ResultContent.Get())
                    ViewHelper::InstantiateTemplate(*loaded, parent);
            }),
        this);
}

namespace {

// The click sound comes before the test, so a press is heard even when there is no player to show,
// as after a bye.
void ShowPlayer(const std::shared_ptr<AllianceWarBestPlayerInfo>& player) {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    if (!player || player->PlayerId.empty()) return;
    ViewHelper::ShowPlayerPopInfoView(player->PlayerId, player->PlayerName, std::string(),
                                      GdsEnumSpecialTeamType::None, std::string());
}

}  // namespace

void AllianceWarSettlementView::ShowBestPartnerPlayerInfo() { ShowPlayer(ModelView().BestPlayer); }

void AllianceWarSettlementView::ShowBestEnemyPlayerInfo() { ShowPlayer(ModelView().BestTargetPlayer); }

// Handles are appended here and cleared in BeforeBaseOnDisable; without that clearing, enabling
// the view again would hold each click handler twice.
void AllianceWarSettlementView::BeforeBaseOnEnable() {
    if (BestPartnerTouchButton.Get())
        _subscriptions.push_back(HoldClick(BestPartnerTouchButton, [this] { ShowBestPartnerPlayerInfo(); }));
    if (BestEnemyTouchButton.Get())
        _subscriptions.push_back(HoldClick(BestEnemyTouchButton, [this] { ShowBestEnemyPlayerInfo(); }));
}

void AllianceWarSettlementView::BeforeBaseOnDisable() { _subscriptions.clear(); }

// Binds widgets under names equal to the member names; a field added to the class needs a line
// here as well to be registered.
void AllianceWarSettlementView::RegisterType() {
    using engine::AddField;
    using V = AllianceWarSettlementView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MyAllianceNameText", &V::MyAllianceNameText);
    AddField(type, "MyAllianceScoreText", &V::MyAllianceScoreText);
    AddField(type, "MyAllianceFlagImage", &V::MyAllianceFlagImage);
    AddField(type, "MyAllianceIconImage", &V::MyAllianceIconImage);
    AddField(type, "EnemyAllianceNameText", &V::EnemyAllianceNameText);
    AddField(type, "EnemyAllianceScoreText", &V::EnemyAllianceScoreText);
    AddField(type, "EnemyAllianceFlagImage", &V::EnemyAllianceFlagImage);
    AddField(type, "EnemyAllianceIconImage", &V::EnemyAllianceIconImage);
    AddField(type, "ResultContent", &V::ResultContent);
    AddField(type, "BestPartnerTouchButton", &V::BestPartnerTouchButton);
    AddField(type, "BestPartnerPlayerNameText", &V::BestPartnerPlayerNameText);
    AddField(type, "BestPartnerPlayerContributionText", &V::BestPartnerPlayerContributionText);
    AddField(type, "BestPartnerPlayerAvatarUi", &V::BestPartnerPlayerAvatarUi);
    AddField(type, "BestEnemyTouchButton", &V::BestEnemyTouchButton);
    AddField(type, "BestEnemyPlayerNameText", &V::BestEnemyPlayerNameText);
    AddField(type, "BestEnemyPlayerContributionText", &V::BestEnemyPlayerContributionText);
    AddField(type, "BestEnemyPlayerAvatarUi", &V::BestEnemyPlayerAvatarUi);
    AddField(type, "ScoreSlider", &V::ScoreSlider);
    AddField(type, "RewardUiYield", &V::RewardUiYield);
}
