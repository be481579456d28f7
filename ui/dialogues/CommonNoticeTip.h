#pragma once
// Notice tips: short texts that rise and fade over the interface, queued and shown one after another, at
// least ShowInterval seconds of game time apart. ShowNoticeTipAction is the client-wide entry; it has no
// handler while no tip component is active, and callers then skip the tip.

#include <deque>
#include <string>
#include <utility>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

// One tip: a background and a text that take one colour together.
class CommonNoticeTipItem : public engine::Component {
public:
    engine::Ref<engine::Image> BackgroundImage;
    engine::Ref<engine::Text> ContentText;

    // The colour of ContentText.
    engine::Color SetColor() const;
    // Sets the colour of both.
    void SetColor(const engine::Color& color) { SetItemColor(color); }
    void SetItemColor(const engine::Color& color);
};

class CommonNoticeTip : public engine::Component {
public:
    // A tip starts rising at once and starts fading this many seconds after it appears.
    static constexpr double FadeStart = 1.0;

    // The template of one tip.
    engine::Ref<CommonNoticeTipItem> TipTemplates;
    // The parent of tips on the normal level.
    engine::NodeRef TipContent;
    // Most tips that may wait in the queue.
    int32_t MaxCount = 5;
    // Least game seconds between the appearance of two tips.
    float ShowInterval = 0.5f;
    // How far a tip rises, in local units.
    float MoveY = 100.0f;
    // Seconds of the rise and of the fade.
    float StayTime = 1.0f;

    // (text, isLowLayer): isLowLayer puts the tip on the Base layer's root instead of TipContent.
    static inline Event<const std::string&, bool> ShowNoticeTipAction;

    // An ordinary tip, when a tip component is active.
    static void ShowNotice(const std::string& text);

    // Queues the tip; dropped only when MaxCount tips already wait.
    void ShowTip(const std::string& text, bool isLowLayer);

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowNext();

    std::deque<std::pair<std::string, bool>> _tipQueue;
    // None shown yet: the first tip appears at once.
    double _lastShowTime = -1e300;
    engine::Vector3 _moveVec{};
    // Set while the newest tip is in its first second; the next waits until it clears.
    bool _isShowing = false;
    engine::NodeRef showingTip_;
    EventToken showToken_ = 0;
};
