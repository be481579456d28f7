/*
 * Shows one war team's defence: its owner, scores, online state, heroes with their HP, and a fight
 * button where an attack is possible. The team is the map's current selection, not an opening
 * parameter; the model copies what it needs from it and combines that with the alliance's war
 * phase and sign-up. Refresh draws texts, buttons and HP bars at once, while the hero cards follow
 * when their template has loaded. Pressing fight either reports a client version mismatch or sends
 * the command that locks the chosen player and closes the screen.
 */
#include "features/alliancewar/screens/GvgPlayerInfoPopupView.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgMapSettings.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CommonTeamData.h"
#include "ui/cards/CommonTeamItemBigCard.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace {

// Compared with a strict less-than in the model: level 9 sets EquipSlotsLock, level 10 clears it.
constexpr int32_t EquipmentUnlockLevel = 10;

// The text key the alliance settings give a position; empty for a position they lack.
std::string PositionKey(const std::string& position) {
    // Settings, alliance section and position entry may each be missing, and each gap ends in an
    // empty key.
    const GdsSetting* setting = GdsManager::GdsSetting();
    const Alliance* section = setting ? setting->Alliance.get() : nullptr;
    const std::string* key = section ? section->PosNameDic.get(position) : nullptr;
    return key ? *key : std::string();
}

const AllianceWarHeroCardSetting& CardSetting() {
    // The function returns a reference, so the fallback is static and stays valid after the call
    // when there is no scene manager.
    static const AllianceWarHeroCardSetting none;
    GvgSceneManager* manager = GvgSceneManager::Instance();
    return manager ? manager->AllianceWarHeroCardSetting : none;
}

template <class M>
int32_t ValueOr0(const M& map, const std::string& key) {
    // Uses find because the map is const and a missing id must read as 0 without adding an entry.
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

void GvgPlayerInfoPopupModelView::UpdateInternalData() {
    const std::shared_ptr<GvgTeamData> team = GvgTeamModelView::CurrentGvgTeamData();
    // With no team selected the model keeps the values of its last update.
    if (!team) return;
    PlayerId = team->PlayerId;
    PlayerAvatar = team->PlayerAvatar;
    PlayerName = team->PlayerName;
    PlayerLevel = team->PlayerLevel;
    TeamPower = team->TeamPower;
    Troops = team->TroopDataDic;
    Heroes = team->HeroDataDic;
    Equipments = team->EquipmentDic;
    // A team without TeamData gets an empty one, so the later slot lookups find no heroes and need
    // no null check.
    Team = team->TeamData ? *team->TeamData : ::TeamData();
    HeroHp = team->HeroHpDict;
    HeroMaxHp = team->MaxHeroHpDict;
    LastLoginTime = team->LastLoginTime;
    LastLogoutTime = team->LastLogoutTime;
    EquipSlotsLock = PlayerLevel < EquipmentUnlockLevel;

    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    IsEnemy = team->GvgTeamSideEnum == GvgTeamSideEnum::Enemy;
    const AllianceWarStatus status =
        alliance ? alliance->GetAllianceWarStatus(Foundation::Utility::GetServerTimeStamp()).first : AllianceWarStatus::GapPeriod;
    // CanFight decides whether the fight button reacts, ShowAttackButton below whether it is
    // visible. CanFight ignores the viewer's own sign-up, so it can be true while the button is
    // hidden.
    CanFight = IsEnemy && team->GvgTeamStatusEnum == GvgTeamStatusEnum::Normal && status == AllianceWarStatus::Fighting;

    const std::shared_ptr<::AllianceWarInfo> info = alliance ? alliance->AllianceWarInfo : nullptr;
    // The enemy alliance's name comes from the war info, the own one from the alliance data; a
    // missing source gives an empty name.
    AllianceName = IsEnemy ? (info ? info->OtherAllianceName : std::string())
                           : (alliance ? alliance->AllianceName : std::string());
    AlliancePositionName = PositionKey(team->AlliancePos);

    RemainBloodScore = team->RemainBloodScore;
    RemainKilledScore = team->RemainKilledScore;
    // The war phase is left out here, so a signed-up player sees the button on an enemy team
    // during preparation too, but disabled.
    ShowAttackButton = info && alliance && info->IsSignUpGvg(alliance->UserDataId) && IsEnemy;

    TargetVersionCheck = team->ClientVersion;
    ClientVersionCheck = GvgTeamMenuModelView::CheckClientVersion(TargetVersionCheck);

    // The score panel is hidden in the preparation phase alone; every other status shows it,
    // including the GapPeriod used when there is no alliance.
    ShowScore = status != AllianceWarStatus::PreparationBeforeWar;
    SignUp = team->SignUp;
}

// The parameter is ignored: the team has to be selected through GvgTeamView before this screen
// updates its data.
void GvgPlayerInfoPopupView::SetData(const std::any&) {}

// Delegates to the map's hero view, so a hero's bar here and its scale there follow the same
// formula.
float GvgPlayerInfoPopupView::HpBarValue(int32_t hp, int32_t maxHp, const AllianceWarHeroCardSetting& setting) {
    return GvgHeroView::HpScale(hp, maxHp, setting);
}

void GvgPlayerInfoPopupView::Refresh() {
    const GvgPlayerInfoPopupModelView& m = ModelView();
    Utility::SetTextContent(TitleText, I18N::GetString("gvg_defense_team"));
    Utility::SetTextContent(PlayerNameText, m.PlayerName);
    if (PlayerAvatarUi* avatar = PlayerAvatar.Get()) avatar->SetPlayerAvatarData(m.PlayerAvatar, m.PlayerLevel);
    Utility::SetTextContent(AllianceNameText, m.AllianceName);
    // An empty key means the position has no text, so it is not passed to the translation lookup.
    Utility::SetTextContent(AlliancePositionText,
                            m.AlliancePositionName.empty() ? std::string() : I18N::GetString(m.AlliancePositionName));
    Utility::SetTextContent(RemainBloodScoreText, m.RemainBloodScore);
    Utility::SetTextContent(RemainKilledScoreText, m.RemainKilledScore);

    // Fight and confirm exclude each other: exactly one of them is switched on, depending on
    // ShowAttackButton.
    if (engine::Button* fight = FightButton.Get()) fight->GetNode()->SetActive(m.ShowAttackButton);
    Utility::SetInteractable(FightButton, m.CanFight);
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(!m.ShowAttackButton);
    // A version mismatch shows the warning but leaves the fight button enabled; the press itself
    // then explains the problem.
    Utility::SetActive(FightWarning, !m.ClientVersionCheck);

    RefreshOnline();
    Utility::SetActive(ScorePanel, m.ShowScore);
    Utility::SetActive(InfoShowPanel, m.SignUp);
    Utility::SetActive(NotSignUpTip, !m.SignUp);

    Utility::SetTextContent(TeamPowerText, m.TeamPower);
    RefreshHpBars();
    // The template can arrive after the screen is gone, hence the Ref and the null check.
    // FillCards reads the model when it runs, so it uses the data of that moment, not of this
    // call.
    CommonTeamItemBigCard::ItemLoadAsync([self = engine::Ref<GvgPlayerInfoPopupView>(this)](const engine::Template* t) {
        if (GvgPlayerInfoPopupView* view = self.Get(); view && t) view->FillCards(t);
    });
}

void GvgPlayerInfoPopupView::RefreshOnline() {
    const GvgPlayerInfoPopupModelView& m = ModelView();
    // Online means the last login is later than the last logout: login 500 and logout 300 give
    // -200, so online. Equal times, such as two zeros, count as offline.
    const bool online = m.LastLogoutTime - m.LastLoginTime < 0;
    Utility::SetActive(OnlineNode, online);
    if (engine::Text* text = LogoutTimeText.Get()) text->GetNode()->SetActive(!online);
    // The text is written just for offline players, from the server time that has passed since the
    // logout.
    if (!online) Utility::SetTextContent(LogoutTimeText, AllianceSettingsText::SeenAgo(Foundation::Utility::GetServerTimeStamp() - m.LastLogoutTime));
}

void GvgPlayerInfoPopupView::RefreshHpBars() {
    const GvgPlayerInfoPopupModelView& m = ModelView();
    const AllianceWarHeroCardSetting& setting = CardSetting();
    // The two lists may differ in length, so the loop runs to the longer one and checks each
    // index: with five texts and three bars, positions 3 and 4 get a text only.
    for (size_t j = 0; j < std::max(HpTexts.size(), HpBars.size()); ++j) {
        // Team slots are keyed by their index as text, so the first position is "0", not "1".
        const std::string* heroId = m.Team.Heroes.get(std::to_string(j));
        // A position without a hero shows an empty text and an empty bar.
        const bool hasHero = heroId && !heroId->empty();
        const int32_t hp = hasHero ? ValueOr0(m.HeroHp, *heroId) : 0;
        const int32_t maxHp = hasHero ? ValueOr0(m.HeroMaxHp, *heroId) : 0;
        if (j < HpTexts.size()) Utility::SetTextContent(HpTexts[j], hasHero ? std::to_string(hp) : std::string());
        engine::Image* bar = j < HpBars.size() ? HpBars[j].Get() : nullptr;
        if (!bar) continue;
        const float value = hasHero ? HpBarValue(hp, maxHp, setting) : 0.0f;
        bar->SetFillAmount(value);
        // The colour follows the scaled bar value, not the raw HP, and a value exactly equal to
        // DyingHp is red. The sprite is set on every refresh because a bar can change colour in
        // both directions.
        bar->sprite = value > setting.DyingHp ? HpGreenSprite : HpRedSprite;
    }
}

void GvgPlayerInfoPopupView::FillCards(const engine::Template* card) {
    engine::Node* parent = CardContent.Get();
    if (!parent) return;
    const GvgPlayerInfoPopupModelView& m = ModelView();
    // There is always one entry per team slot, so an empty slot keeps its place and the heroes
    // after it do not move forward.
    std::vector<CommonTeamData> slots(TeamSize);
    for (size_t j = 0; j < TeamSize; ++j) {
        const std::string slot = std::to_string(j);
        const std::string* heroId = m.Team.Heroes.get(slot);
        // Without a hero the slot stays at its defaults, even if a troop is assigned to it.
        if (!heroId || heroId->empty()) continue;
        const auto hero = m.Heroes.find(*heroId);
        // A hero id that the team's hero data lacks gives a null HeroData, while the slot's troop
        // and equipment are still filled in.
        slots[j].HeroData = hero == m.Heroes.end() ? nullptr : hero->second;
        if (const std::string* troopId = m.Team.Troops.get(slot)) {
            const auto troop = m.Troops.find(*troopId);
            slots[j].TroopData = troop == m.Troops.end() ? nullptr : troop->second;
        }
        slots[j].EquipmentData = m.Equipments;
        slots[j].EquipmentUnlock = m.EquipSlotsLock;
    }
    // No template is passed; the factory at the end makes a card from the loaded template under
    // the same parent instead. _cards is handed in again on each refresh.
    RefreshItemList<CommonTeamItemBigCard, CommonTeamData>(
        _cards, &slots, nullptr, &CommonTeamItemBigCard::InitItemCard, parent,
        [parent, card]() -> CommonTeamItemBigCard* {
            engine::Node* copy = parent->GetEngine()->Instantiate(*card, parent);
            return copy ? copy->GetComponent<CommonTeamItemBigCard>() : nullptr;
        });
}

void GvgPlayerInfoPopupView::AttackButtonClick() {
    const GvgPlayerInfoPopupModelView& m = ModelView();
    // Checked first, so a mismatch raises no mask, sends no command and leaves this screen open.
    if (!m.ClientVersionCheck) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(GvgTeamMenuView::ClientNotMatchViewName, m.TargetVersionCheck);
        return;
    }
    ViewHelper::ShowCommonMask(true);
    StartupHooks::PlayBaseSound("NormalButtonClick");
    // The player id is read from this screen's model, so the command has to be built before
    // CloseMethod.
    std::make_shared<AllianceWarLockPlayerCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::AllianceInstance, m.PlayerId)
        ->Execute();
    CloseMethod();
}

void GvgPlayerInfoPopupView::BeforeBaseOnEnable() {
    _fightClick = AllianceSettingsText::HoldClick(FightButton, [this] { AttackButtonClick(); });
}

// Releasing the handle drops the handler that captures this; enabling the screen again creates a
// new one.
void GvgPlayerInfoPopupView::BeforeBaseOnDisable() { _fightClick.reset(); }

void GvgPlayerInfoPopupView::RegisterType() {
    using V = GvgPlayerInfoPopupView;
    auto& type = RegisterScreenType<V>("GvgPlayerInfoPopupView");
// Each field is registered under its member name, including the HpTexts and HpBars lists, whose
// order must match the team slots.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(TitleText);
    PL_FIELD(PlayerNameText);
    PL_FIELD(PlayerAvatar);
    PL_FIELD(AllianceNameText);
    PL_FIELD(AlliancePositionText);
    PL_FIELD(RemainBloodScoreText);
    PL_FIELD(RemainKilledScoreText);
    PL_FIELD(FightButton);
    PL_FIELD(ConfirmButton);
    PL_FIELD(FightWarning);
    PL_FIELD(OnlineNode);
    PL_FIELD(LogoutTimeText);
    PL_FIELD(ScorePanel);
    PL_FIELD(InfoShowPanel);
    PL_FIELD(NotSignUpTip);
    PL_FIELD(TeamPowerText);
    PL_FIELD(HpTexts);
    PL_FIELD(HpBars);
    PL_FIELD(HpGreenSprite);
    PL_FIELD(HpRedSprite);
    PL_FIELD(CardContent);
#undef PL_FIELD
}
