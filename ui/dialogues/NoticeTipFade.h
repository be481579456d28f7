#pragma once
// The fade of a notice tip, shared by the client-wide tips and the screens that run toasts of their own.

#include "platform/engine/tween/Tween.h"

class CommonNoticeTipItem;

// A tween that keeps the item's colour and takes its alpha to 0 over the duration, targeted at the item.
engine::TweenPtr FadeOutNoticeTip(CommonNoticeTipItem& item, double duration);
