/*
 * Checks the two readers of stash parameters, Int and Text, which return an empty optional instead
 * of throwing when a value is absent or of the wrong kind.
 */
#include "net/StashParameters.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// 4294967296 is 2^32 and would become 0 if cut to 32 bits, so it has to be refused. 1.5 is
// likewise refused, not rounded.
TEST(StashParametersTest, IntegersAsNumbersOrNumericTextOnly) {
    const Json parameters = Json::parse(
        R"({"n": 7, "t": "12", "neg": -3, "big": 4294967296, "word": "x7", "f": 1.5, "null": null, "obj": {}})");
    const struct {
        const char* key;
        std::optional<int32_t> expected;
    } cases[] = {{"n", 7},
                 {"t", 12},
                 {"neg", -3},
                 {"big", std::nullopt},
                 {"word", std::nullopt},
                 {"f", std::nullopt},
                 {"null", std::nullopt},
                 {"obj", std::nullopt},
                 {"missing", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(stash_parameters::Int(parameters, c.key), c.expected) << c.key;
}

// Unlike Int, which accepts the text "12", Text does not convert: the number 3 gives nothing. An
// empty string is a present value and stays distinct from a missing key.
TEST(StashParametersTest, TextOnlyFromText) {
    const Json parameters = Json::parse(R"({"id": "b1", "n": 3, "empty": ""})");
    EXPECT_EQ(stash_parameters::Text(parameters, "id"), "b1");
    EXPECT_EQ(stash_parameters::Text(parameters, "empty"), "");
    EXPECT_EQ(stash_parameters::Text(parameters, "n"), std::nullopt);
    EXPECT_EQ(stash_parameters::Text(parameters, "missing"), std::nullopt);
}

// Covers null, an array and a bare string. The string equals the key being looked up, which must
// not count as a match.
TEST(StashParametersTest, ParametersThatAreNoObjectReadAsNone) {
    for (const Json& parameters : {Json(), Json::array({1, 2}), Json("id")}) {
        EXPECT_EQ(stash_parameters::Int(parameters, "id"), std::nullopt) << parameters.dump();
        EXPECT_EQ(stash_parameters::Text(parameters, "id"), std::nullopt) << parameters.dump();
    }
}

}  // namespace
