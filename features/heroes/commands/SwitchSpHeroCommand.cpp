/*
 * Applies the server's answer to a form switch: it resolves the hidden and shown heroes, sets
 * their visibility, and with two distinct heroes moves equipment, team places and possibly
 * talents. The growth and talent tree tests read design records, and a missing record counts as a
 * no.
 */
#include "features/heroes/commands/SwitchSpHeroCommand.h"

#include <exception>
#include <utility>

#include "features/heroes/commands/RosterReply.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

bool HasTalentTree(const HeroData& hero) {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    return design && design->TalentTree && !design->TalentTree->empty();
}

}  // namespace

SwitchSpHeroCommand::SwitchSpHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), _heroId(std::move(heroId)) {}

nlohmann::ordered_json SwitchSpHeroCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = _heroId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

bool SwitchSpHeroCommand::IsFullyGrown(const HeroData& hero) {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    if (!design) return false;
    const GdsSkill* skill = OptionalRecord(GdsManager::IdSkillDictionary, design->ActiveSkill);
    if (!skill) return false;
    const int32_t ascend = design->GetMaxAscend();
    // GetMaxLevel can throw when the design has no level cap; that is logged and the hero counts
    // as not fully grown.
    try {
        // The cap is looked up only once ascension and skill match. With a top ascension of 2, a
        // skill maximum of 5 and a cap of 20, a hero at 2, 5 and 20 passes, and one at level 19
        // does not.
        return hero.AscensionLevel == ascend && hero.SkillLevel == skill->MaxLevel &&
               hero.Level == GdsHero::Hero().GetMaxLevel(design->Star, ascend);
    } catch (const std::exception& e) {
        engine::Log::Warning("The hero design \"" + design->Id + "\" has no level cap: " + e.what());
        return false;
    }
}

void SwitchSpHeroCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    // An absent id becomes empty text, which skips the ownership lookup below, so it is logged
    // once and not again as an unowned hero.
    const std::string hideId = RosterReply::Text(Command, reply, "hide_hero_id").value_or("");
    const std::string showId = RosterReply::Text(Command, reply, "show_hero_id").value_or("");
    std::shared_ptr<HeroData> hidden, shown;
    if (user) {
        if (!hideId.empty()) hidden = RosterReply::Hero(Command, *user, hideId, "hide_hero_id");
        if (!showId.empty()) shown = RosterReply::Hero(Command, *user, showId, "show_hero_id");
    }
    if (shown) shown->IsShow = true;
    if (hidden) hidden->IsShow = false;
    // The hand-over needs both forms; with one of them unknown only the visibility above is applied.
    if (user && hidden && shown && hidden != shown) {
        // Copied before HandOverEquipment, which can empty the hidden hero's list.
        shown->EquipmentInfos = hidden->EquipmentInfos;
        // All four conditions must hold; otherwise the shown hero keeps its own talents while
        // equipment and team places still move.
        if (IsFullyGrown(*hidden) && IsFullyGrown(*shown) && HasTalentTree(*hidden) && HasTalentTree(*shown))
            shown->SetTalent(hidden->_talent);
        RosterReply::HandOverEquipment(*user, *hidden, *shown);
        user->SpHeroChangeTeam(hidden->Id, shown->Id);
        // Runs last so that the refresh follows the changes to equipment and talents.
        user->RefreshHeroPowerWithEquipment(shown->Id);
    }
    // Carries the ids as read from the reply, even when one is empty or names a hero not owned.
    ExecuteSuccessEvent.Invoke(
        *this, CommandExecuteEnum::Response,
        CommandChangeInfo(std::make_shared<std::pair<std::string, std::string>>(hideId, showId)));
}
