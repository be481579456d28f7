#include "gamedata/board/GdsColorChange.h"

#include "base/Wrapping.h"
#include "gamedata/store/JsonRows.h"

GdsColorChange::GdsColorChange(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsColorChange", row)) {
    json_rows::RecordRow reader("GdsColorChange", row);
    reader.Read("colors", [&](const GdsJsonRow& steps) {
        if (!steps.is_array()) throw std::invalid_argument("an array of colour steps is expected");
        for (const auto& step : steps) {
            auto change = std::make_shared<ColorChange>(step);
            TotalDuration = base::WrapAdd(TotalDuration, change->Duration);
            Colors.push_back(std::move(change));
        }
    });
}

float GdsColorChange::TotalSeconds() const {
    float total = 0;
    for (const auto& step : Colors) {
        if (step) total += StepSeconds(step->Duration);
    }
    return total;
}
