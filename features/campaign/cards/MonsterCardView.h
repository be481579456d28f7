#pragma once
// The monster card of the stage preview's enemy list: the monster's element border and icon, its head, a
// larger card for bosses, and a tap that opens the monster's float tip with its skill at the stage mode's
// tuning.

#include <cstdint>
#include <string>

#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

enum class ElementEnum : int32_t;
class GdsMonster;

class MonsterCardModelView : public ModelViewBase {
public:
    std::string Id;           // monster id
    std::string modesDataId;  // the stage mode record whose tuning applies
    ::ElementEnum ElementEnum{};
    bool IsBoss = false;
    int32_t SkillLevel = 0;
    int32_t CasterBaseAtk = 0;

    bool DataReady() const override { return !Id.empty(); }
    void SetData(const std::string& monsterId, const std::string& modesDataId);
    // A monster the table lacks logs the table's not-found text once per binding and leaves the card empty; a
    // missing mode record or an empty level range gives level 0, skill level 0 and an attack of 0.
    void UpdateInternalData() override;
    // A disabled card forgets its monster.
    void Deactivate() override;

    // The record found by the last update; null when none.
    const GdsMonster* Monster() const { return _monster; }

private:
    const GdsMonster* _monster = nullptr;
    bool _missingReported = false;
};

class MonsterCardView : public ViewBase<MonsterCardModelView> {
public:
    static constexpr const char* MonsterCardPath = "StageDetailPage/Prefabs/MonsterCard";
    static constexpr const char* MonsterBossCardPath = "StageDetailPage/Prefabs/MonsterBossCard";
    static constexpr float BossWidth = 128;
    static constexpr float BossHeight = 128;
    static constexpr float NotBossWidth = 100;
    static constexpr float NotBossHeight = 100;

    engine::Ref<engine::Image> BorderImage;
    engine::Ref<engine::Image> ElementImage;
    engine::Ref<engine::Image> HeadImage;
    engine::Ref<engine::LayoutElement> LayoutElement;

    // Binds the monster and makes the card's tap open this monster's tip, replacing any earlier handler.
    void SetData(const std::string& monsterId, const std::string& modesDataId);

protected:
    void Refresh() override;
};
