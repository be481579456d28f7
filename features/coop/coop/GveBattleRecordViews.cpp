/*
 * Shows the recorded fights of one co-op stage in a pop-up with one row per fight. Setting the
 * pop-up's data only sends the request; the rows are drawn when the success event delivers the
 * records. That event is static, so the pop-up subscribes before the base enable step and
 * unsubscribes before the base disable step. Each row works out its age, boss picture, team cards
 * and team power from its own record, with the boss looked up through the alliance and the map id
 * held by GveMapViewManager.
 */
#include "features/coop/coop/GveBattleRecordViews.h"

#include <exception>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveStageRecordData.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"

namespace {

using PlinthUtils::Utility;

// Up to this age a fight reads "now".
constexpr int64_t kRecordNowSeconds = 60;
// SecondsFormat's form with only the largest unit.
constexpr int32_t kRecordAgeFormat = 1;

}  // namespace

// ---- One row ----

void GveBattleRecordItem::SetData(const GveStageRecordData& record) {
    // With a server time of 1000, a record from 940 is 60 seconds old and still reads "now", while
    // one from 939 gets the formatted age. A record slightly ahead of the clock gives a negative
    // age and reads "now" as well.
    const int64_t seconds = Foundation::Utility::GetServerTimeStamp() - record.Time;
    Utility::SetTextContent(Title, seconds <= kRecordNowSeconds ? I18N::GetString("ui_now")
                                                          : Foundation::Utility::SecondsFormat(seconds, kRecordAgeFormat) +
                                                                I18N::GetString("ui_ago"));
    Utility::SetTextContent(PlayerName, record.PlayerName);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(record.PlayerAvatar, record.PlayerLevel);
    Utility::SetTextContent(DamageText, record.Damage);
    Utility::SetTextContent(KilledText, record.KillNumber);

    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GdsMonster* boss =
        alliance ? alliance->GetStageBossInfo(GveMapViewManager::GveId.value_or(std::string()), record.StageId) : nullptr;
    if (boss && !boss->Avatar.empty()) {
        // The sprite can arrive after the row is gone, so the callback holds a Ref and checks it,
        // where a captured raw pointer would dangle.
        engine::Ref<GveBattleRecordItem> self(this);
        GetSpriteUtil::GetSpriteAsync(
            boss->Avatar,
            [self](const engine::AssetRef& sprite, engine::Object*) {
                if (GveBattleRecordItem* item = self.Get()) Utility::SetImageSprite(item->EnemyImage, sprite);
            },
            this);
    }

    const TeamData& team = record.TeamData();
    const auto& heroes = record.HeroDict();
    std::vector<std::shared_ptr<EquipmentData>> equipment;
    // Null pieces are dropped once here, and the same list then serves all the team cards.
    for (const auto& [id, piece] : record.EquipmentDict())
        if (piece) equipment.push_back(piece);
    // Team slots are keyed by the index as text. With Heroes {"0": "h1", "2": ""}, card 0 gets h1
    // if the record holds that hero, card 1 has no key and card 2 has an empty id, so both get a
    // null hero.
    for (size_t i = 0; i < TeamItemViews.size(); ++i) {
        PlayerInfoHeroAndTroopItemCard* card = TeamItemViews[i].Get();
        if (!card) continue;
        std::shared_ptr<HeroData> hero;
        if (auto slot = team.Heroes.find(std::to_string(i)); slot != team.Heroes.end() && !slot->second.empty())
            if (auto it = heroes.find(slot->second); it != heroes.end()) hero = it->second;
        // Called for empty slots too, so that each card is told about its slot, filled or not.
        card->SetData("GveBattleRecordPopupView", hero, nullptr, &equipment, false);
    }
    // A recorded team naming a hero its record lacks is a broken reply: the power reads 0.
    int32_t power = 0;
    // Catching here confines a bad record to its own row; otherwise the exception would leave
    // SetData and could stop the remaining rows from being filled.
    try {
        power = UserData::GetTeamPower(team, heroes, record.TroopDict(), record.EquipmentDict());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GveBattleRecordItem: the recorded team's power does not read: ") + e.what());
    }
    Utility::SetTextContent(TeamPowerText, power);
}

void GveBattleRecordItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveBattleRecordItem")) return;
    using T = GveBattleRecordItem;
    auto& type = registry.Register<T>("GveBattleRecordItem", engine::PhaseNone);
// The macro turns the member's name into the registered name, so the two cannot drift apart.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(Title);
    PL_FIELD(PlayerName);
    PL_FIELD(PlayerAvatarUi);
    PL_FIELD(EnemyImage);
    PL_FIELD(DamageText);
    PL_FIELD(KilledText);
    PL_FIELD(TeamItemViews);
    PL_FIELD(TeamPowerText);
#undef PL_FIELD
}

// ---- The pop-up ----

void GveBattleRecordPopupView::SetData(const std::any& param) {
    // A parameter of another type gives null, and then no request is sent.
    std::shared_ptr<GveBattleRecordIps> ips = UiViewParam::ParamAs<GveBattleRecordIps>(param);
    if (!ips) return;
    _viewIps = ips;
    // Nothing is drawn here; the answer comes back through GetGveStageRecordSuccess, for which the
    // pop-up must be enabled.
    std::make_shared<GetGveStageRecordCommand>(Foundation::Utility::GetServerTimeStamp(),
                                               UserDataUpdateManager::UserDataInstance, ips->GveId, ips->GveStageId)
        ->Execute();
}

void GveBattleRecordPopupView::GetGveStageRecordSuccess(const std::shared_ptr<GetGveStageRecordCommandParam>& records) {
    // The static empty list gives the reference below something lasting to bind to, so a null
    // result takes the same path as an empty one.
    static const std::vector<std::shared_ptr<GveStageRecordData>> kNone;
    const std::vector<std::shared_ptr<GveStageRecordData>>& rows = records ? records->Records : kNone;
    // Set before the template check, so the empty hint is right even when no rows can be built.
    Utility::SetActive(NoRecord, rows.empty());
    GveBattleRecordItem* rowTemplate = GveBattleRecordItemTemplate.Get();
    if (!rowTemplate) return;
    Utility::RefreshItemList<GveBattleRecordItem, std::shared_ptr<GveStageRecordData>>(
        _gveBattleRecordItems, &rows, rowTemplate, &GveBattleRecordItem::ProcessItemCard, Content.Get());
}

void GveBattleRecordPopupView::BeforeBaseOnEnable() {
    // A token that is already held means the pop-up is subscribed; a second subscription would
    // handle each reply twice.
    if (!recordToken_)
        recordToken_ = ModelViewRespondListener::GetGveStageRecordSuccess.Add(
            [this](const std::shared_ptr<GetGveStageRecordCommandParam>& records) { GetGveStageRecordSuccess(records); });
}

void GveBattleRecordPopupView::BeforeBaseOnDisable() {
    // The listener captures a raw this and the event outlives the pop-up, so leaving it subscribed
    // would let a later reply call into a destroyed view.
    if (recordToken_) ModelViewRespondListener::GetGveStageRecordSuccess.Remove(recordToken_);
    recordToken_ = 0;
}

void GveBattleRecordPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering again under the same name is skipped, so repeated calls do no harm.
    if (registry.Find(Name)) return;
    using V = GveBattleRecordPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "GveBattleRecordItemTemplate", &V::GveBattleRecordItemTemplate);
    engine::AddField(type, "NoRecord", &V::NoRecord);
    engine::AddField(type, "Content", &V::Content);
}
