#pragma once
// The cards of the received-heroes screen. A hero card shows the new hero at level 1 with the power of level 1
// at its grow star, its month-hero mark and its quality art; a troop card places the common troop card. Both
// open their detail pages. Each class loads its template once per run.

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class HeroCardViewHelper;
class TroopCardView;
class GdsHero;
enum class ElementEnum : int32_t;

class ReceiveHeroCard : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Hero/ReceiveHeroTroopCard/Prefabs/ReceiveHeroCard";

    engine::Ref<engine::Image> HeroIcon;
    engine::Ref<engine::Button> DetailBtn;
    engine::Ref<engine::Text> HeroName;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Image> HeroIconBg;
    engine::Ref<engine::Image> BottomBg;
    engine::Ref<engine::Image> Frame;
    std::vector<engine::NodeRef> MaxAscensions;
    std::vector<engine::NodeRef> Ascensions;
    engine::Ref<engine::Button> DetailButton;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> PowerNumText;
    std::vector<engine::NodeRef> StarLists;
    engine::NodeRef MonthHeroTip;
    std::vector<engine::NodeRef> QualityEffect;
    std::vector<engine::Ref<engine::Image>> ColorTransform;
    engine::NodeRef StarsContent;
    engine::NodeRef AscensionsContent;
    engine::Ref<HeroCardViewHelper> CardViewHelper;

    // Hands the card of the cached template to the callback, loading the template on first use.
    static void ReceiveHeroCardTemplateAsync(std::function<void(ReceiveHeroCard*)> callback);
    // Shows the player's hero of that instance id; an unknown hero or design leaves the card as it was.
    void SetData(const std::string& heroGuid);
    const std::string& CardId() const { return _id; }

    // The colour of a card's quality art and of a summon result's effect by element; none for None.
    static const char* ElementColor(ElementEnum element);
    // Whether the design is a month hero of the player's area at the server time.
    static bool IsMonthHero(const std::string& heroBaseId);
    static void ResetStaticFields() { _templateField = nullptr; }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenDetail();
    void ShowQuality(const GdsHero& design);

    static inline const engine::Template* _templateField = nullptr;
    std::string _id;
    std::string _baseId;
    EventToken detailBtnToken_ = 0;
    EventToken detailButtonToken_ = 0;
};

class ReceiveTroopCard : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Hero/ReceiveHeroTroopCard/Prefabs/ReceiveTroopCard";

    // The node of the troop card (the card's own Id() names its troop, so it is held by its node).
    engine::NodeRef TroopCardView;
    engine::Ref<engine::Button> DetailButton;

    static void ReceiveTroopCardTemplateAsync(std::function<void(ReceiveTroopCard*)> callback);
    void SetData(const std::string& id);
    const std::string& CardId() const { return _id; }

    static void ResetStaticFields() { _templateField = nullptr; }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenDetail();

    static inline const engine::Template* _templateField = nullptr;
    std::string _id;
    EventToken detailToken_ = 0;
};
