#pragma once
// The widgets of the co-op stage detail: the hero card of one slot of the player's co-op team (a tap goes to the
// team editor and back to the same stage), one row of enemies (a wave) and one enemy of a wave with its
// remaining health and its details tip.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveStageDetailModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/framework/ViewBase.h"

class FloatTarget;
class GdsMonster;
class HeroTalentLevelView;
enum class FloatViewAlignmentType : int32_t;
namespace engine {
class CanvasGroup;
}

class GveHeroCardView : public ViewBase<GveHeroCardModelView> {
public:
    static constexpr const char* Path = "GVE/Prefabs/GveHeroCard";
    static constexpr const char* DetailViewName = "GveStageDeatailView";

    engine::Ref<engine::Button> ClickButton;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Image> BorderImg;
    engine::Ref<engine::Image> HeroImg;
    engine::Ref<engine::Image> RealmImg;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;
    std::vector<HeroCard::StarList> Stars;
    std::vector<HeroCard::StarList> SpStars;
    engine::NodeRef StarsContent;
    engine::NodeRef SpStarsContent;
    std::vector<engine::NodeRef> Ascensions;
    std::vector<engine::NodeRef> SpAscensions;
    std::vector<engine::NodeRef> MaxAscensions;
    engine::NodeRef AscensionsContent;
    engine::NodeRef SpAscensionsContent;
    engine::NodeRef EquipmentPanel;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;

    // Hands the card template's component to the action: at once when loaded before, else once it loads.
    static void TemplateAsync(std::function<void(GveHeroCardView*)> action);
    static void ResetStaticFields() { _templateField = nullptr; }

    // An empty hero id is an empty slot.
    void SetData(const std::string& heroId, const GveStageDetailViewIps& ips);
    // Closes the detail and opens the team editor on the map's co-op team; closing the editor reopens the detail.
    void ButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline const engine::Template* _templateField = nullptr;
    GveStageDetailViewIps _viewIps;
    EventToken clickToken_ = 0;
};

struct GveMonsterInfoItemData {
    std::string MonsterBaseId;
    int32_t MonsterLevel = 0;
    int32_t MonsterSkillLevel = 0;
    int32_t MaxHp = 0;
    int32_t Hp = 0;
};

struct GveEnemyWaveItemData {
    std::vector<GveMonsterInfoItemData> List;
};

class GveMonsterInfoItemCard : public engine::Component {
public:
    engine::Ref<engine::Image> FrameImage;
    engine::Ref<engine::Image> MonsterImage;
    engine::Ref<engine::Image> ElementIconImage;
    engine::Ref<engine::Image> HpFill;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> EnemyNameText;
    engine::NodeRef DeadMask;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<::FloatTarget> FloatTarget;
    // Seconds of the fade-in when the sprites had to load.
    static constexpr double FadeSeconds = 0.2;

    static void Init(GveMonsterInfoItemCard* item, const GveMonsterInfoItemData& data) { item->SetData(data); }
    void SetData(const GveMonsterInfoItemData& data);
    void ClearRoutine();
    engine::Routine LoadResourceAndShowRoutine(GveMonsterInfoItemData data);
    void DetailsButtonClick(FloatViewAlignmentType floatViewAlignmentType, float disX, float disY);

    const GdsMonster* Monster() const { return _gdsMonster; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle _cor;
    bool _startPending = false;
    const GdsMonster* _gdsMonster = nullptr;
    GveMonsterInfoItemData _info;
};

class GveEnemyWaveItem : public engine::Component {
public:
    engine::Ref<::GveMonsterInfoItemCard> GveMonsterInfoItemCard;
    engine::NodeRef Content;

    static void Init(GveEnemyWaveItem* item, const GveEnemyWaveItemData& data) { item->SetData(data); }
    void SetData(const GveEnemyWaveItemData& data);

    static void RegisterType();

private:
    std::vector<engine::Ref<::GveMonsterInfoItemCard>> _monsterCardList;
};
