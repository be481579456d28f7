#pragma once
// The model of the summon results screen: the pool and the result of one pull, the season hero's extra-loot
// progress as parallel segment lists (one element per bar the panel plays), and the repeat buttons by the
// pool page's button rule over this screen's own pool.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/summon/SummonButtonProperties.h"
#include "ui/framework/UserDataModelView.h"

class GdsSummon;
class Yield;
class YieldItem;
struct SummonDataReturn;

class SummonHeroReceiveModelView : public UserDataModelView, public SummonButtonProperties {
public:
    std::string SummonId;
    std::shared_ptr<::SummonDataReturn> SummonDataReturn;
    bool HaveThirtyTimes = false;

    // The month-hero entry in force has at least one extra-loot tier.
    bool HasExtraLoot = false;
    // One reward per extra loot earned by this pull; null when none was earned.
    std::shared_ptr<std::vector<std::shared_ptr<Yield>>> CurrentDrawGainYieldList;
    // Per segment: pulls done and needed, bar value at the start and at the end, the tier's loot (amount 0)
    // and its amount range text.
    std::vector<int32_t> ExtraLootNumerator;
    std::vector<int32_t> ExtraLootDenominator;
    std::vector<float> ExtraLootStartRate;
    std::vector<float> ExtraLootEndRate;
    std::vector<std::shared_ptr<YieldItem>> ExtraLootYieldItem;
    std::vector<std::string> ExtraLootValue;

    // Stores the pool and the result, forgets the earlier extra loot and announces the change.
    void SetData(std::string id, std::shared_ptr<::SummonDataReturn> summonDataReturn);
    bool DataReady() const override { return SummonDataReturn != nullptr; }
    void ClearData() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void UpdateInternalDataIfUserDataReady() override {}
    // The repeat buttons from the player's holdings now.
    void GetSummonButtonChange();

private:
    void ClearSegments();

    const GdsSummon* _gdsSummon = nullptr;
};
