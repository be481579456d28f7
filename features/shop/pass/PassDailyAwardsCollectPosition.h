#pragma once
// The pass pet in the city: while its pass runs it stands in the city with a bubble to collect the daily
// reward, or with a countdown to the next one; a tap on the bubble collects, a tap on the body opens the
// welfare hub's pass tab. Taps come through the scene's click event and count only clear of the interface.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Renderers.h"

class Clickable;
class ShowTimeText;
class SkeletonLoadItem;

class PassDailyAwardsCollectPosition : public engine::Component {
public:
    static constexpr const char* TypeName = "PassDailyAwardsCollectPosition";
    static constexpr const char* CloudsSprite = "BuildingUI/Sprites/BuildingMenu/BubbleDragon";
    static constexpr const char* AwardsSprite = "Common/Sprites/CommonIconAttr/AttrGem";
    static constexpr const char* CountdownBgSprite = "BuildingUI/Sprites/BuildingMenu/VIPCountdownBg";
    static constexpr const char* GemIconSprite = "Common/Sprites/CommonIconAttr/AttrGem";
    static constexpr const char* ClickEventName = "city_pass_pet_click";

    std::string PassId;
    engine::NodeRef Root;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<SkeletonLoadItem> PetSkeleton;
    engine::Ref<Clickable> CollectClickObj;
    engine::Ref<Clickable> BodyClickObj;
    engine::Ref<engine::SpriteRenderer> CloudsSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> AwardsSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> ShowTimePanelBg;
    engine::Ref<engine::SpriteRenderer> GemIcon;

    void Refresh();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollectClick(Clickable* clicked);
    void OnBodyClick(Clickable* clicked);
    void SetSprite(const engine::Ref<engine::SpriteRenderer>& renderer, const char* address);

    EventToken _refreshToken = 0;
    EventToken _collectToken = 0;
    EventToken _bodyToken = 0;
};
