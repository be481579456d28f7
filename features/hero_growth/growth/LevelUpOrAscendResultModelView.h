#pragma once
// The model of the growth result screen: it takes the step's data, builds and executes the level-up, ascension
// or breakthrough command unless the before/after record is already known, and derives the values the screen
// shows once the record is there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"
#include "ui/params/HeroGrowthParams.h"

class AbstractCommand;
class Cost;
class GdsHero;
class GdsSkill;

class LevelUpOrAscendResultModelView : public ModelViewBase {
public:
    // Design ids of the consumed heroes, taken before the command removes them.
    std::vector<std::string> ExpCardBaseIdList;
    std::shared_ptr<Cost> CostAndDependentData;
    ::ViewType ViewType = ::ViewType::HeroLevelUp;
    std::string TargetId;
    // The hero's design: before the step until the record has been read, the new form after a breakthrough.
    const GdsHero* TargetGdsHero = nullptr;
    // None while the step is unconfirmed.
    std::shared_ptr<HeroLevelUpOrAscendParam> ResponseParam;

    int32_t CurrentLevel = 0, ChangeLevel = 0, CurrentMaxLevel = 0;
    int32_t CurrentExp = 0, ChangeExp = 0, CurrentMaxExp = 0;
    int32_t CurrentAttack = 0, BeforeAttack = 0, CurrentDefense = 0, BeforeDefense = 0;
    int32_t CurrentHp = 0, BeforeHp = 0;
    int32_t CurrentSkillLevel = 0, ChangeSkillLevel = 0, MaxSkillLevel = 0;
    int32_t CurrentAscend = 0, MaxAscend = 0, CurrentTeamCost = 0, MaxHealth = 0;
    std::string SkillName;
    const ::GdsSkill* GdsSkill = nullptr;

    // Sets the model up and, without a record, sends the step's command.
    void SetData(::ViewType viewType, const std::string& targetId,
                 const std::optional<std::vector<std::string>>& expCardIdList, std::shared_ptr<Cost> costAndDependentData,
                 std::shared_ptr<HeroLevelUpOrAscendParam> param);
    // Announces a change at once.
    void Refresh() { InvokeDataChangeEvent(); }
    void UpdateInternalData() override;
    void ClearData() override { ResponseParam.reset(); }

    // The design of the player's hero TargetId now; null when it is not held.
    const GdsHero* HeldDesign() const;
    // The command the last SetData executed; null when none was sent.
    const std::shared_ptr<AbstractCommand>& SentCommand() const { return _command; }

private:
    std::shared_ptr<AbstractCommand> _command;
};
