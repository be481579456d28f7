/*
 * Turns hit numbers into digit-sprite text and hands out the places where a unit's numbers float.
 * Both FormatNumber overloads reduce their input to non-negative integers and pass them to Digits,
 * which writes one formatted piece per digit. ApplyForShowHarmPosition records a place for each
 * new number and RecycleFirstShowPosition gives the oldest back, so the two must be called in
 * pairs. The timing maps hold one such record per unit until OnDisable or ResetStaticFields
 * empties them.
 */
#include "battle/presentation/RestraintHarmEffect.h"

#include <algorithm>
#include <cmath>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "base/NumberFormat.h"
#include "battle/board/GateView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

// The digits of a magnitude, most significant first, each through the format.
std::string Digits(int64_t magnitude, std::string_view format, int32_t minDigits = 1) {
    // A 64-bit magnitude has at most 19 digits and minDigits is at most 9 here, so 24 slots
    // suffice.
    char digits[24];
    int32_t count = 0;
    do {
        // Digits are kept as values 0 to 9, not characters, and come out least significant first,
        // hence the backward loop below.
        digits[count++] = static_cast<char>(magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || count < minDigits);
    std::string text;
    for (int32_t i = count - 1; i >= 0; --i) text += base::Format(format, static_cast<int32_t>(digits[i]));
    return text;
}

}  // namespace

std::string RestraintHarmEffect::FormatNumber(int32_t number, std::string_view format) {
    // Widening before abs gives the lowest 32-bit value a magnitude too.
    return Digits(std::abs(static_cast<int64_t>(number)), format);
}

std::string RestraintHarmEffect::FormatNumber(float number, std::string_view format, int32_t maxDecimalDigitNumber,
                                              std::string_view dotString) {
    // Nine places keep 10^k within the integer range.
    int32_t places = std::clamp(maxDecimalDigitNumber, 0, 9);
    float magnitude = std::fabs(number);
    int64_t integer = base::ToInt64(magnitude);
    // NaN, infinity and values beyond the 64-bit range give the indefinite value: written as 0.
    if (integer < 0) integer = 0;
    const float fraction = magnitude - static_cast<float>(integer);
    int64_t scale = 1;
    for (int32_t i = 0; i < places; ++i) scale *= 10;
    // Without a fraction in [0, 1) (NaN, infinity, beyond the range) the integer text stands alone.
    int64_t decimals = 0;
    if (fraction >= 0 && fraction < 1)
        decimals = base::ToInt64(base::RoundHalfEven(static_cast<double>(fraction) * static_cast<double>(scale)));
    // 1.996 at two places: 0.996 * 100 rounds to 100, which reaches the scale, so the integer
    // becomes 2 and no decimals remain.
    if (decimals >= scale) {
        ++integer;
        decimals -= scale;
    }
    if (decimals <= 0) return Digits(integer, format);
    // Places shrinks with each dropped zero, so it still pads correctly: 1.50 turns 50 into 5 at
    // one place, while 1.05 keeps 5 at two places and is written 05.
    while (decimals % 10 == 0) {
        decimals /= 10;
        --places;
    }
    std::string text = Digits(integer, format);
    text += dotString;
    text += Digits(decimals, format, places);
    return text;
}

// ---- Number places.

MonsterShowHarmInfo::MonsterShowHarmInfo(BattleUnitModelViewObject* battleUnit, float lastShowHarmTime)
    : LastShowHarmTime(lastShowHarmTime), _battleUnit(battleUnit) {}

int32_t MonsterShowHarmInfo::MinX() {
    if (!_minX) _minX = _battleUnit ? (_battleUnit->StartX - _battleUnit->EndX) * 3 / 4 : 0;
    return *_minX;
}

// Rows are 2 * MaxX wide, so cells get distinct indices: with MaxX 3, row 0 covers -3 to 2 and row
// 1 covers 3 to 8.
int32_t MonsterShowHarmInfo::GetIndex(int32_t x, int32_t y) { return x + y * MaxX() * 2; }

engine::Vector2 MonsterShowHarmInfo::ApplyForShowHarmPosition() {
    if (!_battleUnit || _battleUnit->IsHero) {
        // A hero's entries are just counted: the first number sits at 0.2, a second one at 0.4.
        _usedShowHarmPositionList.push_back(0);
        return {0, 0.2f * static_cast<float>(_usedShowHarmPositionList.size())};
    }
    engine::Engine* engine = engine::Engine::Current();
    int32_t x = MinX();
    int32_t y = MinY();
    int32_t index = GetIndex(x, y);
    constexpr int32_t maxDraws = 18;
    for (int32_t draw = 0; draw < maxDraws; ++draw) {
        if (engine) {
            x = engine->GetRandom().Range(MinX(), MaxX());
            y = engine->GetRandom().Range(MinY(), MaxY());
        }
        index = GetIndex(x, y);
        if (std::find(_usedShowHarmPositionList.begin(), _usedShowHarmPositionList.end(), index) ==
            _usedShowHarmPositionList.end())
            break;
    }
    // A taken place is recorded again, so each number still has one entry of its own to recycle.
    _usedShowHarmPositionList.push_back(index);
    const float unit = RestraintHarmEffect::UnitDistance();
    return {unit * static_cast<float>(x), unit * static_cast<float>(y) * 0.7f};
}

void MonsterShowHarmInfo::RecycleFirstShowPosition() {
    if (!_usedShowHarmPositionList.empty()) _usedShowHarmPositionList.erase(_usedShowHarmPositionList.begin());
}

float RestraintHarmEffect::UnitDistance() { return GateView::PawnDistance() / static_cast<float>(PawnDivideNumber); }

void RestraintHarmEffect::ResetStaticFields() {
    MonsterTextEnumDictionary.clear();
    MonsterLastShowHarmTimeDictionary.clear();
    HeroLastShowHarmTimeDictionary.clear();
}

void RestraintHarmEffect::OnDisable() {
    MonsterLastShowHarmTimeDictionary.clear();
    HeroLastShowHarmTimeDictionary.clear();
}
