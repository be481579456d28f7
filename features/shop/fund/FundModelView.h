#pragma once
// The model views of the fund page: the fund on show with its quests, status and gem totals, and one quest
// card's state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"

class FundQuest;
class Yield;

class FundModelView : public ModelViewBase {
public:
    using QuestInfo = std::pair<std::string, std::shared_ptr<const FundQuest>>;

    // The fund on show; setting it announces only a change.
    const std::string& FundId() const { return _fundId; }
    void SetFundId(const std::string& fundId) { SetValue(_fundId, fundId); }

    std::string Sku;
    std::string FundDisplayName;
    ::FundStatus FundStatus = ::FundStatus::Invisible;
    std::vector<std::shared_ptr<const FundQuest>> FundTaskDataList;  // by Order
    std::optional<int32_t> FundType;                                 // none for an id that is no decimal integer
    std::string FundRewardPercentage;
    int32_t AllGemNumber = 0;
    int32_t CanGetGemNumber = 0;

    bool DataReady() const override { return !_fundId.empty(); }
    // A closed pop-up forgets its fund, so reopening it shows nothing of the last one.
    void ClearData() override { _fundId.clear(); }
    // A fund id without a record is a KeyNotFoundException.
    void UpdateInternalData() override;
    // The quests to show: ready to collect first, then the others, then the collected ones, each group in
    // Order. Only the stored quest states count.
    std::vector<QuestInfo> GetFundTaskInfo() const;
    // The fund record's pop-up page template; none while no fund is set or for a fund without a record.
    std::optional<std::string> GetPopupPath() const;

private:
    std::string _fundId;
};

class FundQuestItemModelView : public ModelViewBase {
public:
    std::shared_ptr<::Yield> Yield;
    ::FundStatus FundStatus = ::FundStatus::Invisible;
    ::TaskState TaskState = ::TaskState::Unlocked;
    int64_t CurrentProgressNumber = 0;
    int64_t MaxProgressNumber = 0;

    const std::string& FundId() const { return _fundId; }
    const std::shared_ptr<const FundQuest>& Quest() const { return _quest; }

    // The card's state from the fund's status now, then a data-change notice.
    void SetData(const std::string& fundId, std::shared_ptr<const FundQuest> quest);
    // Sends "collect_fund" for the quest.
    void GetTaskReward();

    bool DataReady() const override { return !_fundId.empty(); }

private:
    std::string _fundId;
    std::shared_ptr<const FundQuest> _quest;
};
