#pragma once
// A sound entry. No table holds sound entries; the record type still has its binary reader.

#include <cstdint>
#include <string>

#include "gamedata/store/GdsAbstractBase.h"

enum class BaseSoundType : int32_t { NormalSfx = 0, BattleSfx = 1, SplitSound = 2 };

class GdsBaseSound : public GdsAbstractBase {
public:
    GdsBaseSound() = default;
    explicit GdsBaseSound(const GdsJsonRow& row);

    std::string Path;                               // 3, "sound_path"
    std::string ClipPath;                           // 4, the path with every "QelSounds/" removed
    BaseSoundType Type = BaseSoundType::NormalSfx;  // 5
};

template <>
struct RecordLayout<GdsBaseSound> {
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &GdsBaseSound::Path>, Field<4, &GdsBaseSound::ClipPath>, Field<5, &GdsBaseSound::Type>>;
};
