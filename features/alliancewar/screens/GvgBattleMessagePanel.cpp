/*
 * Fills the war HUD's short list of fight records and opens the full message view on a tap.
 * RefreshView sorts the records held by the war scene, copies the newest into the panel's own list
 * and hands each to a card. The card looks both players up in the same scene and colours its texts
 * by whether the attacker belongs to the player's own group. Enabling the panel wires the button
 * but does not fill the list, which takes a call to RefreshView.
 */
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

// Returns null both without an alliance and without a war scene. The shared pointer keeps the
// scene alive while the caller works with it.
std::shared_ptr<AllianceWarSceneData> Scene() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    return alliance ? alliance->AllianceWarSceneData : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value, const engine::Color& color) {
    if (engine::Text* t = text.Get()) {
        t->text = value;
        t->color = color;
    }
}

}  // namespace

void GvgSimpleMessageItemCard::SetData(const GvgBattleMessage& message) {
    const std::shared_ptr<AllianceWarSceneData> scene = Scene();
    // A record may name a player whose team is not on the map: that side shows no name.
    const std::shared_ptr<GvgTeamData> attacker = scene ? scene->GetTargetInfo(message.AttackPlayerId) : nullptr;
    const std::shared_ptr<GvgTeamData> defender = scene ? scene->GetTargetInfo(message.DefensePlayerId) : nullptr;
    // The attacker alone decides the side: if found in the own group, it gets the own colour and
    // the defender the enemy colour, otherwise the reverse. Without a scene or an own group the
    // attacker therefore counts as the enemy.
    bool own = false;
    if (scene && scene->GvgGroupDataSelf) {
        const auto& teams = scene->GvgGroupDataSelf->GvgTeamDataDic();
        own = teams.find(message.AttackPlayerId) != teams.end();
    }
    SetText(AttackPlayerText, attacker ? attacker->PlayerName : std::string(), own ? MyTeamNameColor : EnemyNameColor);
    SetText(DefensePlayerText, defender ? defender->PlayerName : std::string(), own ? EnemyNameColor : MyTeamNameColor);
    // The score belongs to the attacker, so its colour follows the attacker's side.
    SetText(ScoreText, std::to_string(message.Score), own ? MyTeamScoreColor : EnemyScoreColor);
}

void GvgBattleMessagePanel::RefreshView() {
    const std::shared_ptr<AllianceWarSceneData> scene = Scene();
    // Without a war scene the cards already on screen are left as they are.
    if (!scene) return;
    // Sorts the scene's own list in place, so other readers see the new order too. Records with
    // equal times keep their relative order: times 10, 30, 20 become 30, 20, 10.
    std::stable_sort(scene->GvgBattleInfos.begin(), scene->GvgBattleInfos.end(),
                     [](const GvgBattleMessage& a, const GvgBattleMessage& b) { return a.Time > b.Time; });
    // A negative ShowNumber counts as 0, and the count stays within the list, so the copy below
    // cannot run past its end: 3 records with ShowNumber 5 give 3.
    const size_t count = std::min(scene->GvgBattleInfos.size(), static_cast<size_t>(std::max(0, ShowNumber)));
    // The copy is a member, so the pointer passed below remains valid after this method returns.
    _dataList.assign(scene->GvgBattleInfos.begin(), scene->GvgBattleInfos.begin() + static_cast<std::ptrdiff_t>(count));
    Utility::RefreshItemList<GvgSimpleMessageItemCard, GvgBattleMessage>(
        _list, &_dataList, Templates.Get(),
        [](GvgSimpleMessageItemCard* card, const GvgBattleMessage& message) { card->SetData(message); }, Content.Get());
}

void GvgBattleMessagePanel::ButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(MessageViewName);
}

void GvgBattleMessagePanel::OnEnable() {
    if (Button.Get()) _click = AllianceSettingsText::HoldClick(Button, [this] { ButtonClick(); });
}

// Drops the click handle taken in OnEnable, whose handler holds a raw this pointer.
void GvgBattleMessagePanel::OnDisable() { _click.reset(); }

void GvgSimpleMessageItemCard::RegisterType() {
    using engine::AddField;
    using V = GvgSimpleMessageItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgSimpleMessageItemCard")) return;
    auto& type = registry.Register<V>("GvgSimpleMessageItemCard");
    AddField(type, "AttackPlayerText", &V::AttackPlayerText);
    AddField(type, "DefensePlayerText", &V::DefensePlayerText);
    AddField(type, "ScoreText", &V::ScoreText);
    // The four colours are registered so they can be set per card; otherwise they stay white and
    // both sides look the same.
    AddField(type, "MyTeamNameColor", &V::MyTeamNameColor);
    AddField(type, "EnemyNameColor", &V::EnemyNameColor);
    AddField(type, "MyTeamScoreColor", &V::MyTeamScoreColor);
    AddField(type, "EnemyScoreColor", &V::EnemyScoreColor);
}

void GvgBattleMessagePanel::RegisterType() {
    using engine::AddField;
    using V = GvgBattleMessagePanel;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgBattleMessagePanel")) return;
    auto& type = registry.Register<V>("GvgBattleMessagePanel");
    AddField(type, "ShowNumber", &V::ShowNumber);
    AddField(type, "Button", &V::Button);
    AddField(type, "Content", &V::Content);
    AddField(type, "Templates", &V::Templates);
}
