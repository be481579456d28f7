#pragma once
// The wave banner: fades in after the pace settings' delay, stays, fades out and hides; the last wave shows
// the boss background and the boss text, every other wave its number of the total.

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class CanvasGroup;
}

class WaveBossInfoModelView : public ModelViewBase {
public:
    bool IsBoss = false;
    int32_t WaveNumber = 0;
    int32_t TotalWaveNumber = 0;
};

class WaveBossInfoView : public ViewBase<WaveBossInfoModelView> {
public:
    static constexpr const char* BossWaveText = "boss_wave";
    static constexpr const char* WaveText = "wave_n";

    engine::NodeRef NormalBackground;
    engine::NodeRef BossBackground;
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    // Plays the banner of wave waveNumber (from 1) of waveCount with the battle's pace settings.
    void Show(int32_t waveNumber, int32_t waveCount);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnDestroy() override;

private:
    engine::TweenPtr _sequence;
};
