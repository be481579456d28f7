#pragma once
// The floating hit texts over the units: the word and the number of each outcome, drawn with digit sprites in
// the outcome's style. A scene singleton of the battle scene; its operations are static.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/SceneSingleton.h"

class RestraintHarmEffect : public SceneSingleton<RestraintHarmEffect> {
public:
    // ---- Digit texts: one piece per digit, each written through a per-digit format ({0} = the digit).
    // The decimal digits of the number, most significant first; 0 gives one piece. A negative number gives
    // the digits of its magnitude (no piece stands for the sign).
    static std::string FormatNumber(int32_t number, std::string_view format);
    // The integer part (truncated toward zero) as above; then, unless the fraction rounds to nothing at
    // maxDecimalDigitNumber places (half to even), the dot text and the fraction's digits with trailing
    // zeros dropped. A fraction that rounds up to a whole one carries into the integer part (1.996 at two
    // places is 2).
    static std::string FormatNumber(float number, std::string_view format, int32_t maxDecimalDigitNumber,
                                    std::string_view dotString);
};
