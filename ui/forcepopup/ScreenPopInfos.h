#pragma once
// The forced pop-up kinds of ui/: each opens one registered screen in its scene, at its place in the queue.

#include <memory>
#include <string>
#include <utility>

#include "ui/forcepopup/ScreenPopInfo.h"
#include "ui/params/ForcePopupParams.h"

class BattlePassPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ContentABattlePassPopView";
    explicit BattlePassPopInfo(std::string battlePassId);

protected:
    std::any ScreenParam() const override;

private:
    std::string _battlePassId;
};

class BindingRemindPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "BindingRemindPopup";
    BindingRemindPopInfo();
};

// A lucky draw or a dice board; an entry without an id shows nothing.
class EventDrawPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ContentAEventDrawPopView";
    explicit EventDrawPopInfo(std::pair<std::string, EventActivityType> data);
    void DoPop(PopCallback callback) override;

protected:
    std::any ScreenParam() const override;

private:
    std::pair<std::string, EventActivityType> _data;
};

class HeroBreakThroughPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "HeroBreakThroughPopView";
    HeroBreakThroughPopInfo();
};

class LoginRewardPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SevenDaysLoginRewardsView";
    LoginRewardPopInfo();
};

// Marks the bag as shown ("pop_lucky_bag") before it opens the bag's screen.
class LuckyBagPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "FuDaiMainView";
    static constexpr const char* PopCommandName = "pop_lucky_bag";
    explicit LuckyBagPopInfo(std::string luckyBagId);
    void DoPop(PopCallback callback) override;

protected:
    std::any ScreenParam() const override { return _luckyBagId; }

private:
    std::string _luckyBagId;
};

class PopupMailInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ContentPopupMailView";
    explicit PopupMailInfo(std::string popupMailId);

protected:
    std::any ScreenParam() const override { return _popupMailId; }

private:
    std::string _popupMailId;
};

// An entry without an id shows nothing.
class SeasonEventPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SeasonEventPopupView";
    SeasonEventPopInfo(std::string seasonEventId, EventEntryEnum entry);
    void DoPop(PopCallback callback) override;

protected:
    std::any ScreenParam() const override;

private:
    std::string _seasonEventId;
    EventEntryEnum _entry;
};

class SignPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ContentSignView";
    explicit SignPopInfo(std::string signId);

protected:
    std::any ScreenParam() const override { return _signId; }

private:
    std::string _signId;
};

class SpQuestPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SpQuestPopupView";
    explicit SpQuestPopInfo(std::string spQuestSetId);

protected:
    std::any ScreenParam() const override { return _spQuestSetId; }

private:
    std::string _spQuestSetId;
};

class SpUnlockPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SpUnlockedPopupView";
    SpUnlockPopInfo();
};

// Sorted within the Summon list by the pool record's Order; the pool must be in the summon table.
class SummonAdPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SummonAdPopup";
    explicit SummonAdPopInfo(std::string summonPoolId);

protected:
    std::any ScreenParam() const override { return _summonPoolId; }

private:
    std::string _summonPoolId;
};

class SuperAllianceWarChestPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SuperAllianceWarChestPopupView";
    explicit SuperAllianceWarChestPopInfo(std::string allianceId);

protected:
    std::any ScreenParam() const override { return _allianceId; }

private:
    std::string _allianceId;
};

// The reward of an unlocked stage mode, shown on the map; UnlockInfo is set after construction.
class StageModeUnlockPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "SeasonOneClearPopup";
    StageModeUnlockPopInfo();
    std::shared_ptr<::StageModeUnlockInfo> UnlockInfo;

protected:
    std::any ScreenParam() const override { return UnlockInfo; }
};
