#pragma once
// The handbook's reward steps: the list's order (steps not yet collected first, each part in step order) and
// one step's reward, counts and status.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class GdsHandBook;
class Yield;

class PictorialBookRewardModelView : public ModelViewBase {
public:
    std::string HandBookId;
    std::vector<int32_t> PictorialBookRewardItemIndex;

    bool DataReady() const override { return !HandBookId.empty(); }
    void SetHandBookId(std::string id) { SetValue(HandBookId, std::move(id), true); }
    void UpdateInternalData() override;
};

class PictorialBookRewardItemModelView : public ModelViewBase {
public:
    enum class RewardStatus : int32_t { None = 0, UnCollect = 1, CanCollect = 2, HaveCollect = 3 };

    int32_t _index = -1;
    std::shared_ptr<::Yield> Yield;
    int32_t NeedHeroCount = 0;
    int32_t CurrentHeroCount = 0;
    RewardStatus CurrentRewardStatus = RewardStatus::None;

    bool DataReady() const override { return _index != -1; }
    void SetData(int32_t index) {
        _index = index;
        InvokeDataChangeEvent();
    }
    void UpdateInternalData() override;
};

// The player's handbook record, or null.
const GdsHandBook* PlayerHandBook();
// The number of hero designs the player has activated.
int32_t ActivatedHeroCount();
