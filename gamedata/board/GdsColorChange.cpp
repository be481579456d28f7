/*
 * Loads a tint's steps from a JSON row, keeps their summed frames in TotalDuration, and converts
 * the steps to seconds on request.
 */
#include "gamedata/board/GdsColorChange.h"

#include "base/Wrapping.h"
#include "gamedata/store/JsonRowKinds.h"

GdsColorChange::GdsColorChange(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsColorChange", row)) {
    json_rows::RecordRow reader("GdsColorChange", row);
    reader.Read("colors", [&](const GdsJsonRow& steps) {
        Colors = json_rows::EntriesOf<ColorChange>(steps, "colors");
        // The frame sum uses WrapAdd, so an overflow wraps instead of being undefined behaviour.
        for (const auto& change : Colors) TotalDuration = base::WrapAdd(TotalDuration, change->Duration);
    });
}

// Each step is converted and then added in single precision, so the last bits can differ from
// StepSeconds(TotalDuration).
float GdsColorChange::TotalSeconds() const {
    float total = 0;
    for (const auto& step : Colors) {
        if (step) total += StepSeconds(step->Duration);
    }
    return total;
}
