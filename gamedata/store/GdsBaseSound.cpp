/*
 * Builds a sound entry from a JSON row and derives its clip path.
 */
#include "gamedata/store/GdsBaseSound.h"

GdsBaseSound::GdsBaseSound(const GdsJsonRow& row) : GdsAbstractBase(row) {
    Path = GetText(row, "sound_path");
    Type = static_cast<BaseSoundType>(Require(row, "type").get<int32_t>());
    constexpr std::string_view folder = "QelSounds/";
    ClipPath.reserve(Path.size());
    // A single pass over the source text: a folder name that only forms by joining the pieces
    // around a cut stays.
    for (size_t i = 0; i < Path.size();) {
        if (Path.compare(i, folder.size(), folder) == 0) {
            i += folder.size();
        } else {
            ClipPath += Path[i++];
        }
    }
}
