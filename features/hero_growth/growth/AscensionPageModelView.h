#pragma once
// What one ascension of a hero changes and needs: the stats, team cost and skill level after it, the level the
// hero must have reached and the cost at its current ascension.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "ui/framework/ModelViewBase.h"

class Cost;
class CommandChangeInfo;
class HeroMVOBase;
enum class UserDataChangeTypeEnum : int32_t;

class AscensionPageModelView : public ModelViewBase {
public:
    ~AscensionPageModelView() override;

    std::string Id;  // the hero's instance id; empty when the page shows no hero
    std::shared_ptr<HeroMVOBase> HeroMVO;
    int32_t FoodNumber = 0;
    int32_t NewAttack = 0;
    int32_t NewDefence = 0;
    int32_t NewHealth = 0;
    int32_t NewTeamCost = 0;
    int32_t RequireLevel = 0;
    int32_t CurrLevel = 0;
    int32_t NextLevel = 0;
    // Null when the hero is at its highest ascension or the design lists no cost for the step.
    std::shared_ptr<Cost> RequireCostAndDependent;
    // The hero has no further ascension: the page offers none.
    bool IsMaxAscension = false;

    bool DataReady() const override { return !Id.empty(); }
    // Announces a change only when the id differs.
    void SetId(const std::string& id) { SetValue(Id, id); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

    // A hero change takes that hero as the page's and always redraws; other kinds are ignored.
    void HeroChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo& info);

private:
    void Unsubscribe();
    EventToken dataChangeToken_ = 0;
};
