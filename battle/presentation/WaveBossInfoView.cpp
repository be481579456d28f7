/*
 * Plays the wave banner as one tween sequence: wait, fill the model and show the node, fade in,
 * stay, fade out, hide. Show builds the sequence and keeps it in _sequence so that a later Show or
 * OnDestroy can stop it. The model is written inside the sequence, after the delay, and its change
 * event leads to Refresh, which picks the background and the text. The callbacks hold the view
 * through a reference and do nothing once it is gone.
 */
#include "battle/presentation/WaveBossInfoView.h"

#include <string>

#include "battle/board/GateView.h"
#include "foundation/I18N.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"

void WaveBossInfoView::Show(int32_t waveNumber, int32_t waveCount) {
    // Without pace settings the three times are 0, so the banner's steps follow one another
    // without a wait.
    const BattlePaceSetting* pace = GateView::Pace();
    const double delay = pace ? pace->WaveSignShowDelay : 0.0;
    const double fade = pace ? pace->WaveSignShowDuration : 0.0;
    const double stay = pace ? pace->WaveSignStay : 0.0;
    // Stops a banner still playing; otherwise both sequences would write the same alpha and the
    // older one would hide the node under the newer.
    if (_sequence) _sequence->Kill();
    engine::Ref<WaveBossInfoView> self(this);
    auto alpha = [self](float value) {
        if (WaveBossInfoView* view = self.Get())
            if (engine::CanvasGroup* group = view->CanvasGroup.Get()) group->alpha = value;
    };
    // Fades from the group's current alpha to end. Both ends of the tween look the group up again
    // on each call, so a lost view or group reads as 0 and takes no write.
    auto fadeTo = [self, alpha](float end, double duration) {
        return engine::Tweens::To<float>(
            [self]() -> float {
                WaveBossInfoView* view = self.Get();
                engine::CanvasGroup* group = view ? view->CanvasGroup.Get() : nullptr;
                return group ? group->alpha : 0.0f;
            },
            [alpha](const float& value) { alpha(value); }, end, duration);
    };
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(delay);
    sequence->AppendCallback([self, alpha, waveNumber, waveCount] {
        WaveBossInfoView* view = self.Get();
        if (!view) return;
        view->GetNode()->SetActive(true);
        WaveBossInfoModelView& model = view->ModelView();
        model.WaveNumber = waveNumber;
        model.TotalWaveNumber = waveCount;
        // Wave numbers start at 1, so wave 3 of 3 is the boss and 2 of 3 is not; a single wave, 1
        // of 1, is the boss too.
        model.IsBoss = waveNumber == waveCount;
        model.InvokeDataChangeEvent();
        // A banner stopped halfway leaves its alpha behind, say 0.4; the fade in has to start from
        // 0.
        alpha(0);
    });
    sequence->Append(fadeTo(1.0f, fade));
    sequence->AppendInterval(stay);
    // The same duration serves both fades: a delay of 0.5, fades of 0.3 and a stay of 1.0 take 2.1
    // s in all.
    sequence->Append(fadeTo(0.0f, fade));
    sequence->AppendCallback([self] {
        if (WaveBossInfoView* view = self.Get()) view->GetNode()->SetActive(false);
    });
    _sequence = sequence;
}

void WaveBossInfoView::Refresh() {
    const WaveBossInfoModelView& model = ModelView();
    if (engine::Node* normal = NormalBackground.Get()) normal->SetActive(!model.IsBoss);
    if (engine::Node* boss = BossBackground.Get()) boss->SetActive(model.IsBoss);
    engine::Text* text = Text.Get();
    if (!text) return;
    if (model.IsBoss) {
        text->text = I18N::GetString(BossWaveText);
    } else {
        // Number and total go in as one argument, such as "2/3", so the wave text needs a single
        // placeholder.
        const std::string count = std::to_string(model.WaveNumber) + "/" + std::to_string(model.TotalWaveNumber);
        text->text = I18N::GetString(WaveText, {count});
    }
}

void WaveBossInfoView::OnDestroy() {
    // The sequence is stopped before the base class tears the view down, so none of its steps runs
    // afterwards.
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    ViewBase<WaveBossInfoModelView>::OnDestroy();
}

void WaveBossInfoView::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<WaveBossInfoView>("WaveBossInfoView", engine::PhaseEndOfFrame);
    engine::AddField(type, "NormalBackground", &WaveBossInfoView::NormalBackground);
    engine::AddField(type, "BossBackground", &WaveBossInfoView::BossBackground);
    engine::AddField(type, "Text", &WaveBossInfoView::Text);
    engine::AddField(type, "CanvasGroup", &WaveBossInfoView::CanvasGroup);
}
