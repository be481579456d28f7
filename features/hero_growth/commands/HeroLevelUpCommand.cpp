/*
 * Feeds heroes and food to a target hero in two stages. GetResultCode validates the request and
 * remembers the target, its design, the consumed heroes and the food price;
 * ServerClientCommonUpdateData uses these to pay and to fill the start half of Param.
 * ResponseProcess then puts the server's hero record in place of the target, fills the end half of
 * Param and raises the success event. The check must therefore run before the local update, and
 * the update before the reply, or the start values are missing.
 */
#include "features/hero_growth/commands/HeroLevelUpCommand.h"

#include <algorithm>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"

namespace {

// Returns shared ownership, so a hero the command remembers outlives its removal from the
// dictionary. Null when the dictionary is unset or lacks the id.
std::shared_ptr<HeroData> HeldHero(::UserData& user, std::string_view id) {
    if (!user.HeroDictionary) return nullptr;
    auto it = user.HeroDictionary->find(id);
    return it == user.HeroDictionary->end() ? nullptr : it->second;
}

}  // namespace

HeroLevelUpCommand::HeroLevelUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                                       std::vector<std::string> consumeHeroIds)
    : AbstractUserCommand(time, std::move(data)),
      TargetId(std::move(targetId)),
      ConsumeHeroIds(std::move(consumeHeroIds)) {}

// Adds the rest of the old level, the full maximum of each level in between, and the experience in
// the new level. From level 3 with 40 to level 5 with 10, given maxima of 100 at level 3 and 120
// at level 4, the gain is 60 + 120 + 10 = 190. A level outside the table surfaces as
// std::out_of_range, which ResponseProcess handles.
int32_t HeroLevelUpCommand::GetChangeExp(int32_t oldLevel, int32_t oldExp, int32_t newLevel, int32_t newExp,
                                         int32_t star, int32_t ascension) {
    // Within one level the gain is a plain difference and needs no table lookup.
    if (oldLevel == newLevel) return base::WrapSub(newExp, oldExp);
    const Gds::Hero& section = GdsHero::Hero();
    int32_t exp = base::WrapSub(section.GetMaxXp(star, ascension, oldLevel), oldExp);
    for (int32_t level = oldLevel + 1; level < newLevel; ++level)
        exp = base::WrapAdd(exp, section.GetMaxXp(star, ascension, level));
    return base::WrapAdd(exp, newExp);
}

nlohmann::ordered_json HeroLevelUpCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["target_id"] = TargetId;
    parameters["consume_hero_ids"] = ConsumeHeroIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroLevelUpCommand::GetResultCode() {
    // A screen may check before it executes; every run starts afresh.
    _targetHero.reset();
    // Clearing these first means that after a refused check the local update finds no target and
    // does nothing.
    _gdsHero = nullptr;
    _consumedHeroes.clear();
    _foodCost = 0;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return HeroNotAvailable;
    const Gds::Hero& section = GdsHero::Hero();
    // The limit is raised to at least 0 before the cast, since a negative value would turn into a
    // huge unsigned one and let any list through.
    if (ConsumeHeroIds.size() > static_cast<size_t>(std::max(section.LevelupCostMaxHero, 0))) return TooManyConsumed;
    if (!HeroCommonConditionChecker::HeroAvailable(*user, TargetId)) return HeroNotAvailable;
    if (!HeroCommonConditionChecker::HeroAvailable(*user, ConsumeHeroIds)) return HeroNotAvailable;
    // A hero listed twice would be paid for twice and removed once.
    for (auto it = ConsumeHeroIds.begin(); it != ConsumeHeroIds.end(); ++it)
        if (std::find(ConsumeHeroIds.begin(), it, *it) != it) return HeroNotAvailable;

    std::shared_ptr<HeroData> target = HeldHero(*user, TargetId);
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, target->BaseId);
    // Both limits must be reached for a refusal: a hero at its highest level with skill level 7
    // can still be fed.
    if (HeroHelper::IsHeroMaxLevel(*target, design) && target->SkillLevel == FeedableSkillLevelLimit)
        return MaxLevelAndSkill;
    // The price per consumed hero depends on the target's star, ascension and level, and is
    // multiplied by the count: 500 food for each of 4 heroes makes 2000. The product is taken in
    // 64 bits so that it cannot overflow before it is compared with the food held. An empty list
    // costs nothing and skips the lookup.
    const int64_t food = ConsumeHeroIds.empty()
                             ? 0
                             : int64_t{section.GetFoodCost(design.Star, target->AscensionLevel, target->Level)} *
                                   static_cast<int64_t>(ConsumeHeroIds.size());
    if (user->Food < food) return NotEnoughFood;

    std::vector<std::shared_ptr<HeroData>> consumed;
    for (const std::string& id : ConsumeHeroIds) {
        // The target would be removed along with the others and nothing would be left to level up.
        if (id == TargetId) return TargetConsumed;
        if (HeroHelper::IsHeroInTeam(*user, id)) return ConsumedHeroInTeam;
        consumed.push_back(HeldHero(*user, id));
    }
    // The members are filled only now that every check has passed, so they never describe a
    // refused request. The design is borrowed from the game data, not owned.
    _targetHero = std::move(target);
    _gdsHero = &design;
    _consumedHeroes = std::move(consumed);
    // At most the food held, so it fits.
    _foodCost = static_cast<int32_t>(food);
    return 0;
}

void HeroLevelUpCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_targetHero || !_gdsHero) return;
    user->Food -= _foodCost;
    HeroLevelUpOrAscendParam& param = *Param;
    param.HeroId = TargetId;
    // The start values are copied here because the reply replaces the target's record, and the
    // screens need both sides of the change.
    param.StartLevel = _targetHero->Level;
    param.StartAscensionLevel = _targetHero->AscensionLevel;
    param.StartSkillLevel = _targetHero->SkillLevel;
    param.StartExp = _targetHero->Exp;
    _gdsHero->GetAttackDefenseHealthPower(param.StartAscensionLevel, param.StartLevel, param.StartSkillLevel,
                                          param.StartAttack, param.StartDefence, param.StartHealth,
                                          _targetHero->GrowStar);
    for (const auto& hero : _consumedHeroes) {
        // This list receives the design id of the hero, while the removal below goes by its own
        // id.
        param.CostHeroIdList.push_back(hero->BaseId);
        // _consumedHeroes still owns the record, so the id passed in stays valid while the
        // dictionary lets go of its entry.
        user->RemoveHero(hero->Id);
    }
}

void HeroLevelUpCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const nlohmann::ordered_json* member = nullptr;
    if (reply)
        if (auto it = reply->find("hero"); it != reply->end()) member = &*it;
    if (!member || !member->is_object()) throw record_json::JsonReadError("hero", "a hero record is expected");
    // The whole record is read and its design looked up before anything changes.
    auto hero = std::make_shared<HeroData>();
    record_json::AtPath("hero", [&] { record_json::ReadChecked(*member, *hero); });
    // A record without an id takes the target's, so that it replaces the target's entry instead of
    // being stored under an empty key.
    if (hero->Id.empty()) hero->Id = TargetId;
    const GdsHero* replied = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!replied) throw record_json::JsonReadError("hero", "no hero design \"" + hero->BaseId + "\"");
    // The design remembered by the check is preferred, which keeps the start and end attributes on
    // the same design. The replied one serves when no check has passed on this command.
    const GdsHero& design = _gdsHero ? *_gdsHero : *replied;

    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        if (!user->HeroDictionary) user->HeroDictionary.emplace();
        // The entry now points to a new object. Anyone still holding the old shared pointer,
        // _targetHero included, keeps seeing the values from before the level-up.
        user->HeroDictionary->insert_or_assign(hero->Id, hero);
        hero->RefreshGrowStar(hero->BaseId);
        user->RefreshHeroPowerWithEquipment(hero->Id);
    }
    HeroLevelUpOrAscendParam& param = *Param;
    param.EndLevel = hero->Level;
    param.EndAscensionLevel = hero->AscensionLevel;
    param.EndSkillLevel = hero->SkillLevel;
    param.EndExp = hero->Exp;
    param.GrowStar = hero->GrowStar;
    design.GetAttackDefenseHealthPower(param.EndAscensionLevel, param.EndLevel, param.EndSkillLevel, param.EndAttack,
                                       param.EndDefence, param.EndHealth, param.GrowStar);
    try {
        param.ChangeExp = GetChangeExp(param.StartLevel, param.StartExp, param.EndLevel, param.EndExp, design.Star,
                                       param.StartAscensionLevel);
    } catch (const std::out_of_range& e) {
        // The server's record stands; only the shown gain is unknown to the level-up table.
        engine::Log::Error("hero_level_up: the gain from level " + std::to_string(param.StartLevel) + " to " +
                           std::to_string(param.EndLevel) + " is not in the level-up table: " + e.what());
        param.ChangeExp = 0;
    }
    if (user) {
        // The highest level is only ever raised here, so levelling a weaker hero leaves it as it
        // was.
        user->HeroMaxLevel = std::max<int64_t>(user->HeroMaxLevel, param.EndLevel);
        user->TaskProgressChange();
    }
    // Raised after the player's data and both halves of Param are complete; listeners receive the
    // shared Param itself, not a copy.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(Param));
}
