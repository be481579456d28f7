#pragma once
// The full-screen reveal "CollectHeroTroopShowView" of one newly obtained hero or troop: its figure or images,
// name, element icon and flash, stars, and for heroes the quality frame and realm. It closes by itself after a
// wait, earlier when the player closes it (not within MinCloseTime of opening), or at once on skip. Openers
// chain reveals through ViewCloseAction and SkipAnimationEvent.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/reveal/ShowStatusType.h"
#include "features/heroes/reveal/TroopShowComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class CommonLoadSkeletonComponent;
enum class ElementEnum : int32_t;
enum class RealmEnum : int32_t;

class CollectHeroTroopShowView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "CollectHeroTroopShowView";
    static constexpr const char* LuckyLootEffectPath = "Bag/BagView/Prefabs/LuckyItem/BgChestLoop";
    static constexpr const char* ElementFlashPath = "Summon/SummonProcess/Prefabs/SummonProcessFlash";
    static constexpr const char* MonthFlashPath = "Summon/SummonProcess/Prefabs/SummonProcessExclusiveFlash";

    // Seconds; template values.
    float MinCloseTime = 0.35f;
    float MonthHeroWaitTime = 3.0f;
    float NormalWaitTime = 1.5f;

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> NatureImage;
    engine::NodeRef ElementEnumEffectContent;
    engine::NodeRef LuckyLootEffectContent;
    std::vector<engine::NodeRef> StarGroup;
    engine::Ref<engine::Button> SkipAniButton;
    ::TroopShowComponent TroopShowComponent;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    engine::NodeRef QualityAndRealm;
    engine::Ref<engine::Image> RealmImg;
    std::vector<engine::NodeRef> StarQuality;
    engine::Ref<engine::Text> RealmNameText;
    engine::NodeRef MonthHeroShowTip;

    // Raised after a normal close, and after a skip.
    static inline Event<> ViewCloseAction;
    static inline Event<> SkipAnimationEvent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A CollectHeroTroopShowParam starts the reveal; anything else only hides the skip button.
    void SetData(const std::any& param) override;
    // Ignored until MinCloseTime has passed since opening; then closes and raises ViewCloseAction.
    void CloseMethod() override;
    // Closes at once and raises SkipAnimationEvent.
    void SkipAni();

    void ShowElementEffect(ElementEnum element, bool isMonth);
    static std::string GetRealmName(RealmEnum realm);
    engine::Routine AutoAction(float waitTime);

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    // Instantiates the template under the holder when it arrives, unless a later reveal has started.
    void PlaceEffect(const std::string& path, const engine::NodeRef& holder);
    void RequestLuckyLootGlow();

    double _openTime = 0;
    // Counts reveals, so an effect of an earlier one that arrives late is dropped.
    uint64_t _reveal = 0;
    EventToken skipToken_ = 0;
};
