#pragma once
// The war map's timing and camera records and the outcome of a war fight. The records are plain values that
// the scene data fills (they have no defaults of their own): times in seconds, sizes in the camera's
// orthographic size, speeds in world units per second.

#include <cstdint>

struct AllianceWarMarchSetting {
    float AnimationPlaySpeed = 0;     // speed of a marching scout
    float AnimationMaxPlayTime = 0;   // longest march
    float AnimationMinPlayTime = 0;   // shortest march
    float TransparentDuration = 0;    // fade-out at the end of a march
    float CloudStartBeforeMarch = 0;  // before the end of the own march, the cloud transition is signalled

    template <typename D>
    static void Describe(D& d) {
        d.Field("AnimationPlaySpeed", &AllianceWarMarchSetting::AnimationPlaySpeed)
            .Field("AnimationMaxPlayTime", &AllianceWarMarchSetting::AnimationMaxPlayTime)
            .Field("AnimationMinPlayTime", &AllianceWarMarchSetting::AnimationMinPlayTime)
            .Field("TransparentDuration", &AllianceWarMarchSetting::TransparentDuration)
            .Field("CloudStartBeforeMarch", &AllianceWarMarchSetting::CloudStartBeforeMarch);
    }
};

struct AllianceWarCameraSetting {
    float CameraMinSize = 0;
    float CameraMaxSize = 0;
    float CameraNearSize = 0;   // the all-kill close-up
    float CameraFocusSize = 0;  // a selected city
    float CameraFreeSize = 0;   // roaming
    float CameraFarSize = 0;    // on entering the map
    float FocusToFreeDuration = 0;
    float MarchMoveDuration = 0;
    float FreeToNearDuration = 0;
    float NearToFreeDuration = 0;

    template <typename D>
    static void Describe(D& d) {
        using S = AllianceWarCameraSetting;
        d.Field("CameraMinSize", &S::CameraMinSize)
            .Field("CameraMaxSize", &S::CameraMaxSize)
            .Field("CameraNearSize", &S::CameraNearSize)
            .Field("CameraFocusSize", &S::CameraFocusSize)
            .Field("CameraFreeSize", &S::CameraFreeSize)
            .Field("CameraFarSize", &S::CameraFarSize)
            .Field("FocusToFreeDuration", &S::FocusToFreeDuration)
            .Field("MarchMoveDuration", &S::MarchMoveDuration)
            .Field("FreeToNearDuration", &S::FreeToNearDuration)
            .Field("NearToFreeDuration", &S::NearToFreeDuration);
    }
};

struct AllianceWarKillAnimationSetting {
    float KillAnimationTime = 0;
    float MyselfKillEffectDelayTime = 0;
    float IntervalBetweenKillEffect = 0;
    float BigKillDelayToNear = 0;
    float BigKillGrayDelayTime = 0;
    float BigKillDelayToFree = 0;
    float ShowAttackerKillDisappearDelay = 0;
    float HeroKillGrayDelay = 0;

    template <typename D>
    static void Describe(D& d) {
        using S = AllianceWarKillAnimationSetting;
        d.Field("KillAnimationTime", &S::KillAnimationTime)
            .Field("MyselfKillEffectDelayTime", &S::MyselfKillEffectDelayTime)
            .Field("IntervalBetweenKillEffect", &S::IntervalBetweenKillEffect)
            .Field("BigKillDelayToNear", &S::BigKillDelayToNear)
            .Field("BigKillGrayDelayTime", &S::BigKillGrayDelayTime)
            .Field("BigKillDelayToFree", &S::BigKillDelayToFree)
            .Field("ShowAttackerKillDisappearDelay", &S::ShowAttackerKillDisappearDelay)
            .Field("HeroKillGrayDelay", &S::HeroKillGrayDelay);
    }
};

struct AllianceWarReviveAnimationSetting {
    float ReviveTime = 0;
    float LastFightToReviveTargetDelay = 0;
    float LastFightToReviveOtherDelay = 0;
    float AllPlayerReviveDelay = 0;  // the city at index i of its group waits this * (i + 1)

    template <typename D>
    static void Describe(D& d) {
        using S = AllianceWarReviveAnimationSetting;
        d.Field("ReviveTime", &S::ReviveTime)
            .Field("LastFightToReviveTargetDelay", &S::LastFightToReviveTargetDelay)
            .Field("LastFightToReviveOtherDelay", &S::LastFightToReviveOtherDelay)
            .Field("AllPlayerReviveDelay", &S::AllPlayerReviveDelay);
    }
};

// The one HP-bar rule of every war HP bar.
struct AllianceWarHeroCardSetting {
    float DyingHp = 0;    // at or below this ratio the bar takes its dying colour
    float ShowMinHp = 0;  // the shortest bar of a hero that still has HP

    template <typename D>
    static void Describe(D& d) {
        d.Field("DyingHp", &AllianceWarHeroCardSetting::DyingHp)
            .Field("ShowMinHp", &AllianceWarHeroCardSetting::ShowMinHp);
    }
};

// How a war fight ended; set by the fight-end screen and read when the map is rebuilt on return.
enum class AllianceWarFightResult : int32_t { KillAll = 0, HaveKillAnyOne = 1, HaveNotKill = 2 };
