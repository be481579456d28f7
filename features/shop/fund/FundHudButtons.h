#pragma once
// The welfare entries of the HUD side list that lead to the welfare hub: the entry of one fund with its name and
// red point, and the single welfare button used when the HUD shows one button for the whole hub. The welfare
// HUD creates and orders both.

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/params/WharfViewIps.h"

class GdsFund;
class RedPointButton;
class UserData;

class FundHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "FundHudButton";
    static constexpr const char* NodePrefix = "HudFuliFundEntry_";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> NameText;
    engine::Ref<::RedPointButton> RedPointButton;

    // Names the entry and sets its red point: the fund's collectable kingdom tiers plus the collectable quests
    // of every owned fund; without any, a dot while an unopened buyable fund has a quest reached.
    void SetData(const std::string& fundId);
    // Opens the welfare hub on this fund's tab.
    void ButtonClick();
    const std::string& FundId() const { return _fundId; }

    // The red count of a fund's entry or tab: its collectable kingdom tiers plus the collectable quests of every
    // owned fund (each updated to now first).
    static int32_t RewardCount(UserData& user, const std::string& fundId, int64_t now);
    // A fund not opened since the last load one of whose quests is already reached.
    static bool UnopenedQuestReached(const UserData& user, const GdsFund& fund);
    // Some unopened fund that can be bought now has a quest reached: the plain dot.
    static bool AnyUnopenedBuyableFundReached(UserData& user, int64_t now);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _fundId;
    EventToken _clickToken = 0;
};

class TraceHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "TraceHudButton";

    // True until the first click of the run; the soft reload keeps it.
    static inline bool first = true;

    engine::Ref<engine::Button> Button;
    engine::Ref<::RedPointButton> RedPointButton;

    void SetData(std::shared_ptr<WharfViewIps> param, int32_t redCount);
    // The first click opens the hub with the kept parameter, later ones on the tab it showed last.
    void ButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<WharfViewIps> _param;
    EventToken _clickToken = 0;
};
