// The scalar conversions that the design rows and the server records share: integer widths on both sides of
// every bound, signed and unsigned alike, and the kinds each conversion refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/store/JsonScalar.h"

namespace {

using Json = nlohmann::ordered_json;
using json_scalar::Fault;

// Wraps ToInteger for one target type and gives the outcome as text: the number, "kind" or
// "width". That lets cases with different integer types share one table. to_string promotes the
// 8-bit types to int, so 255 prints as digits and not as a character.
template <class T>
std::function<std::string(const Json&)> As() {
    return [](const Json& value) {
        T out{};
        Fault fault = json_scalar::ToInteger(value, out);
        return fault == Fault::None ? std::to_string(out) : fault == Fault::WrongKind ? "kind" : "width";
    };
}

TEST(JsonScalarTest, IntegersFitTheirTargetsWidth) {
    struct Case {
        const char* what;
        // parse stores a number without a minus sign as unsigned and a negative one as signed. The
        // cases built from int64_t are there to reach a signed value that is not negative.
        Json value;
        std::function<std::string(const Json&)> convert;
        std::string expected;
    };
    // The kind is judged by how the value is stored, not by its worth: 3.0 is a float and fails as
    // a kind although it is whole. A negative number for an unsigned target is an integer, so it
    // fails on width.
    const Case cases[] = {
        {"int32 top", Json::parse("2147483647"), As<int32_t>(), "2147483647"},
        {"int32 past the top", Json::parse("2147483648"), As<int32_t>(), "width"},
        {"int32 bottom", Json::parse("-2147483648"), As<int32_t>(), "-2147483648"},
        {"int32 past the bottom", Json::parse("-2147483649"), As<int32_t>(), "width"},
        {"int64 top", Json::parse("9223372036854775807"), As<int64_t>(), "9223372036854775807"},
        {"int64 past the top (unsigned)", Json::parse("9223372036854775808"), As<int64_t>(), "width"},
        {"int8 past the top", Json::parse("128"), As<int8_t>(), "width"},
        {"uint8 top", Json::parse("255"), As<uint8_t>(), "255"},
        {"negative into unsigned", Json::parse("-1"), As<uint32_t>(), "width"},
        {"uint64 top", Json::parse("18446744073709551615"), As<uint64_t>(), "18446744073709551615"},
        {"a signed value built in code into uint64", Json(int64_t{5}), As<uint64_t>(), "5"},
        {"a signed negative into uint64", Json(int64_t{-5}), As<uint64_t>(), "width"},
        {"a float without fraction", Json::parse("3.0"), As<int32_t>(), "kind"},
        {"a decimal text", Json("3"), As<int32_t>(), "kind"},
        {"a flag", Json(true), As<int32_t>(), "kind"},
        {"null", Json(), As<int64_t>(), "kind"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.value), c.expected) << c.what;
}

TEST(JsonScalarTest, NumbersFlagsAndTextsTakeTheirOwnKindOnly) {
    // Shared by the checks below, so that the refused text can be seen to leave the earlier 2.5 in
    // place.
    double number = 0;
    EXPECT_EQ(json_scalar::ToNumber(Json::parse("7"), number), Fault::None);
    EXPECT_EQ(number, 7.0) << "an integer is a number";
    EXPECT_EQ(json_scalar::ToNumber(Json::parse("2.5"), number), Fault::None);
    EXPECT_EQ(number, 2.5);
    EXPECT_EQ(json_scalar::ToNumber(Json("2.5"), number), Fault::WrongKind);
    EXPECT_EQ(number, 2.5) << "a refused value leaves the target";

    bool flag = false;
    EXPECT_EQ(json_scalar::ToBoolean(Json(true), flag), Fault::None);
    EXPECT_TRUE(flag);
    // The number 1 does not pass for a flag at this level.
    EXPECT_EQ(json_scalar::ToBoolean(Json(1), flag), Fault::WrongKind);

    std::string text;
    EXPECT_EQ(json_scalar::ToString(Json("x"), text), Fault::None);
    EXPECT_EQ(text, "x");
    // Numbers and null are refused, not turned into text.
    EXPECT_EQ(json_scalar::ToString(Json(5), text), Fault::WrongKind);
    EXPECT_EQ(json_scalar::ToString(Json(), text), Fault::WrongKind);
}

}  // namespace
