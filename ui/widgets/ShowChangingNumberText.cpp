/*
 * Turns the counter's float value into the text on screen. SetIntermediateValue records the value
 * on display and writes it either through NumberToMetric or as a plain number, and GetStartValue
 * hands that recorded value back as the starting point of a count. NumberToMetric cuts surplus
 * digits off and does not round.
 */
#include "ui/widgets/ShowChangingNumberText.h"

#include "base/Conversions.h"
#include "base/NumberFormat.h"
#include "foundation/I18N.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

// hundredths / 100 with at most two decimals, trailing zeros left out: 123 gives "1.23", 150 "1.5", 100 "1".
std::string Hundredths(uint64_t hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const uint64_t fraction = hundredths % 100;
    if (fraction == 0) return text;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    // The tenths digit above is written even when it is 0, so 105 gives "1.05"; only a zero in the
    // last place is dropped.
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::string CurrentSeparator() {
    if (!GdsManager::GdsLanguage) return {};
    const auto* item = GdsManager::GdsLanguage->Languages.get(I18NLoadingItem::GetLanguage());
    return item && *item ? (*item)->Separator : std::string();
}

}  // namespace

std::string ShowChangingNumberText::NumberToMetric(int64_t number) {
    const std::string separator = CurrentSeparator();
    // The magnitude as unsigned, so the smallest 64-bit number has one too.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const std::string sign = number < 0 ? "-" : "";
    if (separator == "ten_thousand") {
        if (magnitude <= 9'999) return sign + std::to_string(magnitude);
        // Dividing by 100 leaves hundredths of 10,000: 12,345 becomes 123 and shows as "1.23"
        // before the unit.
        if (magnitude <= 99'999'999) return sign + Hundredths(magnitude / 100) + I18N::GetString("unit_wan");
        return sign + Hundredths(magnitude / 1'000'000) + I18N::GetString("unit_yi");
    }
    if (separator == "thousand") {
        static constexpr const char* kUnits[] = {"", "K", "M", "B", "T", "Q"};
        constexpr size_t kLast = std::size(kUnits) - 1;
        uint64_t n = magnitude;
        uint64_t c = n;
        uint64_t d = 0;
        size_t unit = 0;
        if (n >= 1'000) {
            while (true) {
                ++unit;
                c = n / 1'000;
                // Stops once c is below 1,000 or the units run out. 1,234,567 takes two rounds and
                // ends with c = 1 and d = 234, shown as "1.23M"; the largest 64-bit number stops
                // at Q with c = 9,223.
                if (n < 1'000'000 || unit == kLast) {
                    d = n % 1'000;
                    break;
                }
                n = c;
            }
        }
        const std::string shown = c >= 100 ? std::to_string(c) : Hundredths((c * 1'000 + d) / 10);
        return (number < 0 && c != 0 ? "-" : "") + shown + kUnits[unit];
    }
    return std::to_string(number);
}

void ShowChangingNumberText::SetValueDirectly(float value) {
    ValueField = value;
    SetIntermediateValue(value);
}

// Changes ValueField alone; the text and _floatValue stay as they are.
void ShowChangingNumberText::OtherProcess(float value) { ValueField = value; }

void ShowChangingNumberText::SetIntermediateValue(float value) {
    // Stored before the text is looked up, so the count keeps its place even without a text.
    _floatValue = value;
    engine::Text* text = NumberText.Get();
    if (!text) return;
    text->text = IsSimplifiedNum ? NumberToMetric(base::ToInt64(value)) : base::FormatFloat(value, "F0");
}
