#pragma once
// One entry of the summon screen's pool list: the pool's background, frame, title, rate line, preview hero,
// effect (clipped to the list), month-hero or season-hero mark, the pool countdown (or the elemental turn's
// time left) and the free panel or the countdown to the next free pull. A tap opens the pool's page.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/summon/SummonItemModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class Animator;
}

class SummonItemView : public ViewBase<SummonItemModelView> {
public:
    static constexpr const char* TypeName = "SummonItemView";
    static constexpr const char* PreviewHeroRoot = "Summon/SummonItem/Sprites/SummonItemCommon/UISummonPreviewHero";
    static constexpr double EffectDelay = 0.17;

    engine::Ref<engine::Button> IntoButton;
    engine::Ref<engine::Image> SummonTitleImage, SummonBgImage, SummonFrameImage, SummonHeroImage;
    engine::NodeRef TimePanel;
    engine::Ref<engine::Text> SummonTimeText;
    engine::Ref<engine::Image> countDownImage;
    engine::NodeRef FreePanel, FreeTimePanel;
    engine::Ref<engine::Text> SummonFreeTimeText;
    engine::Ref<engine::Text> RateDescText;
    engine::NodeRef SummonEffect;
    engine::NodeRef CanGetMonthHero, CanGetSeasonHero;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Image> BiographyHeroPreviewImg;
    engine::Ref<engine::Text> BiographyHeroPreviewName;

    // Animation triggers.
    static constexpr const char* Preparing = "Preparing";
    static constexpr const char* Show = "Show";

    void SetData(const std::string& poolId, const engine::RectTransform* scrollViewRect);
    void IntoButtonClick();
    void ResetIdData();
    void Refresh() override;
    // Every frame: the pool countdown and the free-pull countdown.
    void SummonTimeDown();
    void SummonFreeTimeDown();

    bool IsRefreshed() const { return _isRefreshed; }
    engine::Node* Effect() const { return _summonEffect.Get(); }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;

private:
    void Refresh2();
    engine::Routine ShowEffect();

    engine::NodeRef _summonEffect;
    int64_t _currentTime = 0;
    int64_t _time = 0;
    int64_t _days = 0, _hours = 0, _minutes = 0;
    const engine::RectTransform* _scrollViewRect = nullptr;
    bool _isRefreshed = false;
    bool _needSendTutorialEvent = false;
    uint64_t _effectRequest = 0;
    EventToken refreshToken_ = 0, closeToken_ = 0, clickToken_ = 0;
};
