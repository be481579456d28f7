/*
 * Carries out the war map's work: parsing hero HP texts, rebuilding or patching one team in place,
 * and finding teams by player id. The scene's setters go through GetTargetInfo, which reads each
 * group's cached dictionary, so a group's team list has to be filled before its first lookup. A
 * reported state is laid over slots and heroes that are already present, such as UpdateTeam leaves
 * them; without them it sets the status but no HP. New energies and scores stay in the teams until
 * CorrectAllianceData sums them into the war info.
 */
#include "features/alliancewar/model/AllianceWarSceneData.h"

#include <charconv>
#include <utility>

#include "base/Wrapping.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarAutoCommands.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Log.h"

void to_json(nlohmann::ordered_json& json, const GvgBattleMessage& message) {
    json = nlohmann::ordered_json{{"time", message.Time},
                                  {"attacker_id", message.AttackPlayerId},
                                  {"defense_id", message.DefensePlayerId},
                                  {"score", message.Score}};
}

// A missing time or score reads as 0, while a present one of a non-number type makes value()
// throw.
void from_json(const nlohmann::ordered_json& json, GvgBattleMessage& message) {
    message.Time = json.value("time", int64_t{0});
    // The contains check has to come first, as operator[] on a const object must not be given an
    // absent key. A null or non-string id becomes empty, and AddGvgBattleMessage drops such a
    // record.
    message.AttackPlayerId = json.contains("attacker_id") && json["attacker_id"].is_string()
                                 ? json["attacker_id"].get<std::string>()
                                 : std::string();
    message.DefensePlayerId = json.contains("defense_id") && json["defense_id"].is_string()
                                  ? json["defense_id"].get<std::string>()
                                  : std::string();
    message.Score = json.value("score", int32_t{0});
}

std::optional<int32_t> HeroHpAt(const std::optional<std::vector<int32_t>>& list, std::string_view slot) {
    if (!list) return std::nullopt;
    size_t index = 0;
    const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), index);
    // The whole key must be digits: "2" gives index 2, while "2x" stops early and "" or "-1" fails
    // to parse, so all three yield no HP.
    if (error != std::errc() || end != slot.data() + slot.size() || index >= list->size()) return std::nullopt;
    return (*list)[index];
}

std::optional<std::vector<int32_t>> ReadHeroHpList(std::string_view text, std::string_view context) {
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, which is no array and
    // so fails the check below.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    // The order matters: json[0] may be read only once the array is known to hold something.
    // "[[]]" passes and gives an empty list, so each slot lookup in it then finds nothing.
    bool sound = json.is_array() && !json.empty() && json[0].is_array();
    if (sound)
        for (const auto& hp : json[0]) sound = sound && hp.is_number_integer();
    if (!sound) {
        engine::Log::Error(std::string(context) + ": the HP list \"" + std::string(text) +
                           "\" is not a list of lists of integers; it is not read");
        return std::nullopt;
    }
    std::vector<int32_t> hps;
    for (const auto& hp : json[0]) hps.push_back(static_cast<int32_t>(hp.get<int64_t>()));
    return hps;
}

void AllianceWarInfo::CorrectAllianceData(const std::vector<std::shared_ptr<GvgTeamData>>& own,
                                          const std::vector<std::shared_ptr<GvgTeamData>>& enemy) {
    auto sums = [](const std::vector<std::shared_ptr<GvgTeamData>>& teams, int32_t& energy, int32_t& score) {
        // Starting from 0 discards the totals the server reported, and an empty team list leaves
        // both at 0. Each entry must be non-null.
        energy = 0;
        score = 0;
        for (const auto& team : teams) {
            energy = base::WrapAdd(energy, team->PlayerGvgEnergy);
            score = base::WrapAdd(score, team->Score);
        }
    };
    sums(own, MyAllianceEnergy, MyAllianceScore);
    sums(enemy, OtherAllianceEnergy, OtherAllianceScore);
}

void GvgTeamData::Revive() {
    for (auto& [hero, hp] : HeroHpDict) {
        // A hero without a full-HP entry drops to 0 instead of keeping its HP. Only heroes already
        // in HeroHpDict are visited, so revival adds none.
        auto max = MaxHeroHpDict.find(hero);
        hp = max == MaxHeroHpDict.end() ? 0 : max->second;
    }
    RevivingTime = 0;
    GvgTeamStatusEnum = ::GvgTeamStatusEnum::Normal;
    RemainBloodScore = RemainBloodMaxScore;
    RemainKilledScore = RemainKilledMaxScore;
}

void GvgTeamData::ActionTimeOutRecover() {
    ActionTimeOut = 0;
    TargetId.clear();
    GvgTeamStatusEnum = ::GvgTeamStatusEnum::Normal;
}

std::shared_ptr<LastGvgTeamData> GvgTeamData::GetLastGvgTeamData() const {
    // The HP map is copied by value, so a caller that needs the state before a change has to take
    // this first.
    auto last = std::make_shared<::LastGvgTeamData>();
    last->HeroHpDict = HeroHpDict;
    last->TargetId = TargetId;
    last->GvgTeamStatusEnum = GvgTeamStatusEnum;
    return last;
}

void GvgTeamData::UpdateTeam(const ArenaPlayerTeam& team, std::string_view heroHp, std::string_view maxHeroHp) {
    // Everything built from the old team goes first, or heroes that left it would linger in the
    // maps. EquipmentDic is kept because the loop below reads it, and the TeamData object itself
    // is reused.
    HeroDataDic.clear();
    TeamData->Heroes = {};
    TeamData->Troops = {};
    TroopDataDic.clear();
    HeroHpDict.clear();
    MaxHeroHpDict.clear();
    for (const auto& [slot, entry] : team.Heroes) {
        if (!entry) continue;
        auto hero = std::make_shared<HeroData>();
        hero->Id = entry->Id;
        hero->BaseId = entry->BaseId;
        hero->AscensionLevel = entry->Ascend;
        hero->Level = entry->Level;
        hero->SkillLevel = entry->SkillLevel;
        hero->GrowStar = entry->GrowStar;
        hero->SetTalent(entry->Talent);
        WornEquipments worn;
        // A hero's gear is found by owner id, then keyed by part, so of two pieces on the same
        // part the later one wins. A piece without a design record has no known part and is left
        // out.
        for (const auto& [id, piece] : EquipmentDic) {
            if (!piece || piece->HeroId != hero->Id) continue;
            if (const GdsEquipment* design = OptionalRecord(GdsManager::IdEquipmentDictionary, piece->BaseId))
                worn.insert_or_assign(design->EquipmentPartType, piece);
        }
        // Power is computed only for a hero with a design record; the hero joins the team either
        // way.
        if (OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId)) hero->RefreshPower(&worn);
        HeroDataDic.insert_or_assign(hero->Id, hero);
        TeamData->Heroes.insert_or_assign(slot, hero->Id);
    }
    for (const auto& [slot, entry] : team.Troops) {
        if (!entry) continue;
        auto troop = std::make_shared<TroopData>();
        // Troops are identified by their slot here: the troop in slot "1" gets the id "1", and the
        // slot map points "1" to "1".
        troop->Id = slot;
        troop->BaseId = entry->BaseId;
        troop->Level = entry->Level;
        TroopDataDic.insert_or_assign(troop->Id, troop);
        TeamData->Troops.insert_or_assign(slot, troop->Id);
    }
    const std::optional<std::vector<int32_t>> max = ReadHeroHpList(maxHeroHp, "GvgTeamData.UpdateTeam");
    const bool full = heroHp.empty();
    // Only an empty text means full HP. A malformed one gives a null list, so each hero then falls
    // back to its full HP in the loop below.
    const std::optional<std::vector<int32_t>> current = full ? max : ReadHeroHpList(heroHp, "GvgTeamData.UpdateTeam");
    bool reported = false;
    for (const auto& [slot, heroId] : TeamData->Heroes) {
        if (!HeroDataDic.contains(heroId)) continue;
        const std::optional<int32_t> maxHp = HeroHpAt(max, slot);
        std::optional<int32_t> hp = HeroHpAt(current, slot);
        if (!maxHp || !hp) {
            if (!reported)
                engine::Log::Error("GvgTeamData.UpdateTeam: the HP lists of " + PlayerId + " lack the slot " + slot +
                                   "; the hero gets its full HP");
            reported = true;
            // With current [[60]] and full [[100,0,300]], slot 2 has no current entry and takes
            // 300. When only the full HP is missing, the current value stands and the maximum
            // becomes 0.
            if (!hp) hp = maxHp;
        }
        MaxHeroHpDict.insert_or_assign(heroId, maxHp.value_or(0));
        HeroHpDict.insert_or_assign(heroId, hp.value_or(0));
    }
}

void GvgTeamData::SetGvgTeamData(const AllianceWarPlayerData& data) {
    RevivingTime = data.ReviveTime;
    TargetId = data.TargetId;
    ActionTimeOut = data.ActionTimeOut;
    GvgTeamStatusEnum = static_cast<::GvgTeamStatusEnum>(data.Status);
    RemainBloodScore = data.RemainBloodScore;
    RemainKilledScore = data.RemainKilledScore;
    const std::optional<std::vector<int32_t>> hps = ReadHeroHpList(data.HeroHp, "GvgTeamData.SetGvgTeamData");
    // The old HP is set aside so that a slot missing from the report can fall back to it. The map
    // is then rebuilt from the slots, which drops heroes no longer in one; full HP is not touched.
    HpMap previous = std::move(HeroHpDict);
    HeroHpDict = {};
    bool reported = false;
    for (const auto& [slot, heroId] : TeamData->Heroes) {
        if (!HeroDataDic.contains(heroId)) continue;
        std::optional<int32_t> hp = HeroHpAt(hps, slot);
        if (!hp) {
            if (!reported)
                engine::Log::Error("GvgTeamData.SetGvgTeamData: the HP list of " + PlayerId + " lacks the slot " +
                                   slot + "; the hero keeps its HP");
            reported = true;
            auto kept = previous.find(heroId);
            hp = kept == previous.end() ? 0 : kept->second;
        }
        HeroHpDict.insert_or_assign(heroId, *hp);
    }
}

void GvgTeamData::CheckGvgTeamData(int64_t time, const std::shared_ptr<AllianceData>& alliance) {
    if (GvgTeamStatusEnum == ::GvgTeamStatusEnum::Normal) return;
    // The instant itself counts: with a RevivingTime of 500 the team is due at 500.
    const bool revived = GvgTeamStatusEnum == ::GvgTeamStatusEnum::Reviving && time >= RevivingTime;
    if (!revived && time < ActionTimeOut) return;
    // Only a team held by the war map runs the refresh.
    if (std::shared_ptr<GvgTeamData> self = weak_from_this().lock())
        std::make_shared<AllianceWarPlayerAutoRefreshCommand>(time, alliance, std::move(self))->Execute();
}

const std::map<std::string, std::shared_ptr<GvgTeamData>, std::less<>>& GvgGroupData::GvgTeamDataDic() {
    if (!_dic) {
        _dic.emplace();
        // If a player id occurs twice in the list, the later team wins. The map shares the team
        // objects, so later changes to their fields are seen through it.
        for (const auto& team : GvgTeamDataList) _dic->insert_or_assign(team->PlayerId, team);
    }
    return *_dic;
}

std::shared_ptr<GvgTeamData> AllianceWarSceneData::GetTargetInfo(std::string_view playerId) const {
    // A null group is skipped. The method is const, yet a first lookup fills the groups' caches,
    // since they sit behind pointers.
    for (const auto& group : {GvgGroupDataSelf, GvgGroupDataTarget}) {
        if (!group) continue;
        const auto& dic = group->GvgTeamDataDic();
        if (auto it = dic.find(playerId); it != dic.end()) return it->second;
    }
    return nullptr;
}

// The values replace the old ones and are not added to them.
void AllianceWarSceneData::SetChangeEnergy(const std::map<std::string, int32_t, std::less<>>& energies) const {
    for (const auto& [id, energy] : energies)
        if (std::shared_ptr<GvgTeamData> team = GetTargetInfo(id)) team->PlayerGvgEnergy = energy;
}

void AllianceWarSceneData::SetChangeScore(const std::map<std::string, int32_t, std::less<>>& scores) const {
    for (const auto& [id, score] : scores)
        if (std::shared_ptr<GvgTeamData> team = GetTargetInfo(id)) team->Score = score;
}

void AllianceWarSceneData::SetGvgTeamData(const AllianceWarPlayerData& data) const {
    if (std::shared_ptr<GvgTeamData> team = GetTargetInfo(data.Id)) team->SetGvgTeamData(data);
}

void AllianceWarSceneData::ChangeGvgTeam(std::string_view playerId, const ArenaPlayerTeam& team,
                                         std::string_view heroHp, std::string_view maxHeroHp) const {
    if (std::shared_ptr<GvgTeamData> found = GetTargetInfo(playerId)) found->UpdateTeam(team, heroHp, maxHeroHp);
}

void AllianceWarSceneData::AddGvgBattleMessage(const GvgBattleMessage& message) {
    if (!message.AttackPlayerId.empty() && !message.DefensePlayerId.empty()) GvgBattleInfos.push_back(message);
}
