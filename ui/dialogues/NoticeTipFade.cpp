/*
 * Builds a colour tween whose getter and setter look the item up through a Ref at each call, so an
 * item that is gone yields a default colour and is not written to.
 */
#include "ui/dialogues/NoticeTipFade.h"

#include "platform/engine/tween/Tweens.h"
#include "ui/dialogues/CommonNoticeTip.h"

engine::TweenPtr FadeOutNoticeTip(CommonNoticeTipItem& item, double duration) {
    // Called without an argument, SetColor reads the colour.
    engine::Color faded = item.SetColor();
    faded.a = 0.0f;
    engine::Ref<CommonNoticeTipItem> ref(&item);
    auto fade = engine::Tweens::To<engine::Color>(
        [ref] {
            const CommonNoticeTipItem* i = ref.Get();
            return i ? i->SetColor() : engine::Color{};
        },
        [ref](const engine::Color& c) {
            if (CommonNoticeTipItem* i = ref.Get()) i->SetColor(c);
        },
        faded, duration);
    fade->SetTarget(&item);
    return fade;
}
