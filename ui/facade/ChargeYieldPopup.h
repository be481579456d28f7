#pragma once
// Whether ViewHelper::ShowChargeYieldPopup opens the receive pop-up for a reward, and so calls its close action
// once the pop-up closes: not for no reward, a lone gem-point reward or passes (with gem points at most).

class Yield;

bool ChargeYieldOpensReceivePopup(const Yield* yield);
