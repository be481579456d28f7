#pragma once
// Plays a unit tint on its view: each step of the tint blends the fill colour and the fill intensity from its
// start colour to its end colour over its frames (of 0.016666668 s), the steps laid end to end on game time.
// A new tint stops the one that plays.

#include <vector>

#include "gamedata/board/GdsColorChange.h"
#include "platform/engine/Component.h"
#include "platform/engine/Widgets.h"

class ColorTintPlayer : public engine::Component {
public:
    engine::Color FillColor{0, 0, 0, 0};
    float FillIntensity = 0;

    // Looks the step colours up in table "Color" (a missing id fails with the table's error, and the tint that
    // plays goes on) and starts the tint; one without steps only stops the one that plays.
    void Play(const GdsColorChange& change);
    void Stop() { steps_.clear(); }
    bool IsPlaying() const { return !steps_.empty(); }

protected:
    void OnUpdate() override;

private:
    struct Step {
        engine::Color colorA, colorB;
        float intensityA = 0, intensityB = 0;
        float start = 0;   // seconds from the start of the tint
        float length = 0;  // seconds
    };
    void Show(const Step& step, float progress);

    std::vector<Step> steps_;
    double elapsed_ = 0;
};
