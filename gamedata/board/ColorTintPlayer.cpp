/*
 * Play turns a tint into a timeline of steps in seconds; OnUpdate moves one clock along it and has
 * Show write the blended fill. The new list replaces the old only once complete, so a failed
 * lookup leaves the running tint untouched. An empty list means idle.
 */
#include "gamedata/board/ColorTintPlayer.h"

#include <algorithm>

#include "foundation/ui/ColorUtil.h"
#include "gamedata/board/GdsColor.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ColorTintPlayer::Play(const GdsColorChange& change) {
    std::vector<Step> steps;
    float start = 0;
    for (const auto& change_step : change.Colors) {
        if (!change_step) continue;
        const GdsColor* a = GdsManager::IdColorDictionary->Item(change_step->ColorA);
        const GdsColor* b = GdsManager::IdColorDictionary->Item(change_step->ColorB);
        Step step;
        step.colorA = ColorUtil::ParseHexToColor(a->Color);
        step.colorB = ColorUtil::ParseHexToColor(b->Color);
        step.intensityA = a->ChangeIntensity ? 1.0f : 0.0f;
        step.intensityB = b->ChangeIntensity ? 1.0f : 0.0f;
        step.start = start;
        step.length = GdsColorChange::StepSeconds(change_step->Duration);
        // Lengths of 0.5 and 0.25 give starts of 0 and 0.5; at 0.6 the second step is at progress
        // 0.4.
        start += step.length;
        steps.push_back(step);
    }
    steps_ = std::move(steps);
    elapsed_ = 0;
}

void ColorTintPlayer::Show(const Step& step, float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    FillColor = {Lerp(step.colorA.r, step.colorB.r, p), Lerp(step.colorA.g, step.colorB.g, p),
                 Lerp(step.colorA.b, step.colorB.b, p), Lerp(step.colorA.a, step.colorB.a, p)};
    FillIntensity = Lerp(step.intensityA, step.intensityB, p);
}

void ColorTintPlayer::OnUpdate() {
    if (steps_.empty()) return;
    const engine::Engine* e = GetEngine();
    elapsed_ += e ? e->DeltaTime() : 0.0;
    // The step that began last holds the view: earlier ones have ended at their end colour.
    const Step* current = &steps_.front();
    for (const Step& step : steps_) {
        if (elapsed_ >= step.start) current = &step;
    }
    // A step without length counts as finished, which avoids a division by zero.
    const float progress =
        current->length > 0 ? static_cast<float>((elapsed_ - current->start) / current->length) : 1.0f;
    Show(*current, progress);
    const Step& last = steps_.back();
    // Cleared only after Show, since current points into the list and the end colour must still be
    // written.
    if (elapsed_ >= static_cast<double>(last.start) + last.length) steps_.clear();
}
