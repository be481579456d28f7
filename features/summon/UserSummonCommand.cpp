#include "features/summon/UserSummonCommand.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "features/summon/SummonResultCodes.h"
#include "foundation/Utility.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

using Json = nlohmann::ordered_json;
namespace Codes = SummonResultCodes;

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view value) {
    return std::ranges::find(list, value) != list.end();
}

bool IsServerGuidePool(std::string_view summonId) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && Contains(setting->ServerGuideSummon, summonId);
}

int32_t FreeSummonDur() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player->FreeSummonDur : 0;
}

bool FreeTimerPassed(const UserData& user, int64_t time) {
    return base::WrapSub(time, user.SummonLastFreeTime) >= FreeSummonDur();
}

bool IsItemAlternative(const Cost* cost) { return cost && cost->CostItemList && !cost->CostItemList->empty(); }

// The generic cost check, without the shortage event; an alternative that is not there cannot be paid.
int32_t Check(UserData& user, const std::shared_ptr<Cost>& cost) {
    if (!cost) return Codes::PoolOrCostUnknown;
    return AbstractUserCommand::GetCostResponseEnum(&user, *cost, GdsEnumTaskType::None, false, 0);
}

std::string OpAreaOf(const UserData& user) {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user.KingdomId);
    return kingdom ? kingdom->OpArea : std::string();
}

SummonClass& PoolRecord(UserData& user, const std::string& summonId, bool firstPulled) {
    if (!user.SummonDictionary) user.SummonDictionary.emplace();
    auto [it, added] = user.SummonDictionary->emplace(summonId);
    if (added && firstPulled)
        it->second.PoolFirstDictionary = Dict<bool>{{std::string(UserSummonCommand::FirstPullKey), true}};
    return it->second;
}

// The members of a summon reply, all read and checked before anything is applied.
struct SummonReply {
    std::optional<Dict<std::string>> Heroes;
    std::optional<Dict<std::string>> Troops;
    std::optional<Dict<int32_t>> Items;
    std::vector<std::string> MonthHeroIds;
    std::optional<Dict<int32_t>> PoolGuarantee;
    std::vector<Dict<std::string>> ExtraLootHeroesList;
    std::optional<int32_t> ExtraLootNum;
    std::vector<Json> YieldResultList;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("heroes", r.Heroes);
        field("troops", r.Troops);
        field("items", r.Items);
        field("month_hero_ids", r.MonthHeroIds);
        field("pool_guarantee", r.PoolGuarantee);
        field("extra_loot_heroes_list", r.ExtraLootHeroesList);
        field("extra_loot_num", r.ExtraLootNum);
        field("yield_result_list", r.YieldResultList);
    }
};

// Each element is the text of a reward result; an empty text or a null keeps an empty place.
std::vector<std::shared_ptr<YieldResult>> ReadResults(const std::vector<Json>& elements) {
    std::vector<std::shared_ptr<YieldResult>> results;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Json& element = elements[i];
        std::string text;
        if (element.is_string())
            text = element.get<std::string>();
        else if (element.is_array())
            text = element.dump();
        else if (!element.is_null())
            throw record_json::JsonReadError("yield_result_list." + std::to_string(i), "a reward text is expected");
        results.push_back(text.empty() ? nullptr : std::make_shared<YieldResult>(text));
    }
    return results;
}

// Every hero the reply names, the extra-loot ones included, for the design check; only the design ids count,
// so the keys are running numbers (an instance id may repeat across the lists).
CommonRewardsGain::Instances AllHeroes(const SummonReply& read) {
    Dict<std::string> all;
    auto add = [&all](const Dict<std::string>& heroes) {
        for (const auto& [id, baseId] : heroes) all.insert_or_assign(std::to_string(all.size()), baseId);
    };
    if (read.Heroes) add(*read.Heroes);
    for (const Dict<std::string>& heroes : read.ExtraLootHeroesList) add(heroes);
    return all;
}

void AddHero(UserData& user, const std::string& id, const std::string& baseId) {
    auto hero = std::make_shared<HeroData>(baseId);
    hero->Id = id;
    user.AddHero(hero);
}

}  // namespace

UserSummonCommand::UserSummonCommand(int64_t time, std::shared_ptr<::Data> data, std::string summonId, int32_t times,
                                     int32_t costIndex)
    : AbstractUserCommand(time, std::move(data)),
      _summonId(std::move(summonId)),
      _times(times),
      _costIndex(costIndex) {}

Json UserSummonCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["summon_id"] = _summonId;
    parameters["times_index"] = _times;
    parameters["cost_index"] = _costIndex;
    return Json::array({std::string(Command), std::move(parameters)});
}

int32_t UserSummonCommand::PullCount(int32_t timesIndex) {
    switch (timesIndex) {
        case 0:
            return 1;
        case 1:
            return 10;
        case 2:
            return 30;
        default:
            return 0;
    }
}

bool UserSummonCommand::IsGuideFree(const ::UserData& user, std::string_view summonId, int32_t timesIndex) {
    if (timesIndex != 0 || !IsServerGuidePool(summonId)) return false;
    const SummonClass* pool = user.SummonDictionary ? user.SummonDictionary->get(summonId) : nullptr;
    const bool* first = pool && pool->PoolFirstDictionary ? pool->PoolFirstDictionary->get(FirstPullKey) : nullptr;
    return !first || !*first;
}

const std::vector<std::shared_ptr<Cost>>* UserSummonCommand::Alternatives(const GdsSummon& pool, int32_t timesIndex) {
    if (!pool.SummonCosts || timesIndex < 0 || static_cast<size_t>(timesIndex) >= pool.SummonCosts->CostList.size())
        return nullptr;
    const auto& list = pool.SummonCosts->CostList[static_cast<size_t>(timesIndex)].CostList;
    return list ? &*list : nullptr;
}

int32_t UserSummonCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return Codes::PoolOrCostUnknown;
    std::vector<std::string> open;
    ::UserData::GetSummonPoolData(open, *user, Time, user->KingdomId, IsGuideSummonPoolList);
    if (!Contains(open, _summonId)) {
        if (!SummonOverTimeEvent.Empty())
            SummonOverTimeEvent.Invoke("summonId:" + _summonId + "+Time:" + std::to_string(Time) + "+" +
                                       (IsGuideSummonPoolList ? "True" : "False"));
        return Codes::PoolNotOpen;
    }
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, _summonId);
    if (!pool) return Codes::PoolOrCostUnknown;
    return GetCostResponseEnum(*user, *pool);
}

int32_t UserSummonCommand::GetCostResponseEnum(::UserData& user, const GdsSummon& pool) {
    _canUsedFreeTimes = false;
    if (IsGuideFree(user, _summonId, _times)) {
        _isGuideSummonFree = true;
        return 0;
    }
    _isGuideSummonFree = false;
    // A pull size the pool lacks or a negative index (a stashed or pushed request) reads outside no list.
    const std::vector<std::shared_ptr<Cost>>* alternatives = Alternatives(pool, _times);
    if (!alternatives || _costIndex < 0 || static_cast<size_t>(_costIndex) >= alternatives->size())
        return Codes::PoolOrCostUnknown;
    _inputData = (*alternatives)[static_cast<size_t>(_costIndex)];
    if (!_inputData) return Codes::PoolOrCostUnknown;
    if (!_inputData->Items.empty() && _inputData->Items.front() && _inputData->Items.front()->Id == FreeSummonCostId &&
        FreeTimerPassed(user, Time)) {
        _canUsedFreeTimes = true;
        return 0;
    }
    return Check(user, _inputData);
}

SummonCostChoice UserSummonCommand::GetSummonCanUsedItem(const GdsSummon& pool, int32_t timesIndex, int64_t time,
                                                         ::UserData& user) {
    static const std::vector<std::shared_ptr<Cost>> none;
    const std::vector<std::shared_ptr<Cost>>* alternatives = Alternatives(pool, timesIndex);
    return CostResponse(alternatives ? *alternatives : none, time, user, pool.Id, timesIndex);
}

SummonCostChoice UserSummonCommand::CostResponse(const std::vector<std::shared_ptr<Cost>>& alternatives, int64_t time,
                                                 ::UserData& user, std::string_view summonId, int32_t timesIndex) {
    SummonCostChoice choice;
    const size_t count = alternatives.size();
    if (IsGuideFree(user, summonId, timesIndex)) {
        choice.GuideFree = true;
        if (count > 0) {
            choice.Cost = alternatives.back();
            choice.ResultCode = Check(user, choice.Cost);
            choice.CostIndex = static_cast<int32_t>(count - 1);
        }
        return choice;
    }
    const auto items = std::ranges::count_if(alternatives, [](const auto& c) { return IsItemAlternative(c.get()); });
    const auto layout = (items > 0 ? 1 : 0) + (static_cast<std::ptrdiff_t>(count) - items);
    switch (layout) {
        case 1:
            choice.Cost = alternatives.front();
            choice.ResultCode = Check(user, choice.Cost);
            return choice;
        case 2:
            choice.HasAlternatives = true;
            for (size_t i = 0; i + 1 < count; ++i)
                if (Check(user, alternatives[i]) == 0) {
                    choice.UseItem = true;
                    choice.Cost = alternatives[i];
                    choice.CostIndex = static_cast<int32_t>(i);
                    return choice;
                }
            choice.Cost = alternatives.back();
            choice.ResultCode = Check(user, choice.Cost);
            return choice;
        case 3:
            choice.HasFreeAlternative = true;
            choice.HasAlternatives = true;
            if (FreeTimerPassed(user, time)) {
                choice.FreeReady = true;
                return choice;
            }
            choice.CostIndex = 1;
            if (Check(user, alternatives[1]) == 0) {
                choice.UseItem = true;
                choice.Cost = alternatives[1];
                return choice;
            }
            choice.Cost = alternatives[2];
            choice.ResultCode = Check(user, choice.Cost);
            return choice;
        default:
            choice.ResultCode = Codes::PoolOrCostUnknown;
            return choice;
    }
}

void UserSummonCommand::ResponseProcess(const Json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    // The whole reply is read first: a reply that does not read, or that brings nothing, changes nothing.
    SummonReply read;
    std::vector<std::shared_ptr<YieldResult>> results;
    try {
        if (reply) record_json::ReadChecked(*reply, read);
        results = ReadResults(read.YieldResultList);
    } catch (const std::exception& e) {
        // A member of the wrong kind, or a reward text that does not parse.
        engine::Log::Error("UserSummonCommand: unreadable reply: " + std::string(e.what()));
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, Codes::EmptyReply);
        return;
    }
    if (!user || (!read.Heroes && !read.Troops && !read.Items)) {
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, Codes::EmptyReply);
        return;
    }
    // A unit of a design the tables lack refuses the whole reply before any counter moves or anything is paid;
    // the command pipeline logs the ids and raises the fail event.
    CommonRewardsGain::RequireKnownDesigns(AllHeroes(read), read.Troops, std::nullopt);

    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, _summonId);
    const GdsSetting* setting = GdsManager::GdsSetting();
    const auto monthHero = setting ? setting->GetMonthHeroData(OpAreaOf(*user), now) : std::nullopt;
    const int32_t n = PullCount(_times);
    const bool monthHeroPool = pool && monthHero && pool->CanGetMonthHero(now);
    const bool guidePool = IsServerGuidePool(_summonId);

    auto countMonthHeroPulls = [&](int32_t pulls) {
        user->MonthHeroSummonTimes = base::WrapAdd(user->MonthHeroSummonTimes, pulls);
        user->MonthHeroSummonTime = now;
    };
    if (n == 1 && guidePool) {
        const bool known = user->SummonDictionary && user->SummonDictionary->contains(_summonId);
        SummonClass& record = PoolRecord(*user, _summonId, true);
        if (known) {
            if (!record.PoolFirstDictionary) record.PoolFirstDictionary.emplace();
            auto [it, added] = record.PoolFirstDictionary->emplace(std::string(FirstPullKey), true);
            if (!added) {
                if (!it->second)
                    it->second = true;
                else if (monthHeroPool)
                    countMonthHeroPulls(1);
            }
        }
    } else if (monthHeroPool) {
        countMonthHeroPulls(n);
    }

    if (pool && !pool->AmBoxId.empty()) {
        if (!user->SummonAmBoxDictionary) user->SummonAmBoxDictionary.emplace();
        auto [it, added] = user->SummonAmBoxDictionary->emplace(pool->AmBoxId);
        SummonAmBoxData& box = it->second;
        if (added) box.SummonAmBoxId = pool->AmBoxId;
        box.SummonAmBoxSummonTimes = base::WrapAdd(box.SummonAmBoxSummonTimes, n);
    }
    if (!user->SummonTimes) user->SummonTimes.emplace();
    int32_t& pulls = (*user->SummonTimes)[_summonId];
    pulls = base::WrapAdd(pulls, n);

    const auto gained = static_cast<int32_t>(read.MonthHeroIds.size());
    user->MonthHeroGainedTimes = base::WrapAdd(user->MonthHeroGainedTimes, gained);
    // The month hero came: the guarantee counter then reads as fulfilled.
    if (gained > 0 && monthHeroPool && user->MonthHeroSummonTimes <= monthHero->UpperLimit)
        user->MonthHeroSummonTimes = base::WrapAdd(monthHero->UpperLimit, 1);

    if (!user->SummonExtraLoot) user->SummonExtraLoot = std::make_shared<::SummonExtraLoot>();
    const int32_t oldExtraLoot = user->SummonExtraLoot->SummonNum;
    if (read.ExtraLootNum) user->SummonExtraLoot->SummonNum = *read.ExtraLootNum;

    int32_t guarantee = 0;
    const int32_t* reported = read.PoolGuarantee ? read.PoolGuarantee->get(GuaranteeKey) : nullptr;
    if (pool && reported && pool->ContainsPoolGuarantee(now, GuaranteeKey, guarantee)) {
        SummonClass& record = PoolRecord(*user, _summonId, false);
        if (!record.PoolGuaranteeDictionary) record.PoolGuaranteeDictionary.emplace();
        (*record.PoolGuaranteeDictionary)[std::string(GuaranteeKey)] = *reported;
    }

    if (!_isGuideSummonFree) {
        if (_canUsedFreeTimes) {
            if (FreeTimerPassed(*user, Time)) user->SummonLastFreeTime = Time;
        } else if (_inputData) {
            ResAndItemCost(user.get(), *_inputData, 1);
        }
    }

    if (read.Heroes) {
        user->AccumulateSummonHeroCount =
            base::WrapAdd(user->AccumulateSummonHeroCount, static_cast<int64_t>(read.Heroes->size()));
        for (const auto& [id, baseId] : *read.Heroes) AddHero(*user, id, baseId);
    }
    for (const std::shared_ptr<YieldResult>& result : results)
        if (result) result->Gain(user.get(), ChannelType::Free, nullptr, 0);
    for (const Dict<std::string>& heroes : read.ExtraLootHeroesList)
        for (const auto& [id, baseId] : heroes) AddHero(*user, id, baseId);
    if (read.Troops)
        for (const auto& [id, baseId] : *read.Troops) {
            auto troop = std::make_shared<TroopData>(baseId, user.get());
            troop->Id = id;
            user->AddTroop(troop);
        }
    user->TaskProgressChange();

    auto summon = std::make_shared<SummonDataReturn>();
    summon->HeroDic = std::move(read.Heroes);
    summon->TroopDic = std::move(read.Troops);
    summon->ItemDic = std::move(read.Items);
    summon->MonthHeroId = std::move(read.MonthHeroIds);
    summon->YieldResultList = std::move(results);
    summon->ExtraLootHeroesList = std::move(read.ExtraLootHeroesList);
    summon->ExtraLootNum = user->SummonExtraLoot->SummonNum;
    summon->OldExtraLootNum = oldExtraLoot;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(summon));
}

void UserSummonCommand::ResetStaticFields() {
    IsGuideSummonPoolList = false;
    SummonOverTimeEvent.Clear();
}
