// Building forced pop-up entries by kind name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "testsupport/LogCapture.h"
#include "ui/forcepopup/ForcePopupKinds.h"

namespace {

// A concrete entry whose constructor takes two arguments of different types, so a test can tell
// that both arrived and in the right places. DoPop finishes at once by passing null to its
// callback.
struct NamedPopInfo : AbstractPopInfo {
    NamedPopInfo(std::string name, int32_t order) : name(std::move(name)), order(order) {}
    int32_t Order() const override { return order; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::Summon; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
    std::string name;
    int32_t order;
};

struct ForcePopupKindsTest : ::testing::Test {
    // The registry is static, so a kind left over from one test would make the next test's
    // registration of the same name throw.
    void SetUp() override { ForcePopupKinds::Clear(); }
    void TearDown() override { ForcePopupKinds::Clear(); }
};

TEST_F(ForcePopupKindsTest, BuildsARegisteredKindFromItsArguments) {
    ForcePopupKinds::AddKind<NamedPopInfo, std::string, int32_t>("NamedPopInfo");
    // The template list must repeat the registered one, string then int32_t; the literal "pool"
    // converts to the string argument.
    auto entry = ForcePopupKinds::Create<std::string, int32_t>("NamedPopInfo", "pool", 7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Order(), 7);
    // The cast holds because this kind builds a NamedPopInfo; the ASSERT above ends the test
    // before a null entry could be dereferenced.
    EXPECT_EQ(static_cast<NamedPopInfo&>(*entry).name, "pool");
    EXPECT_TRUE(ForcePopupKinds::Has("NamedPopInfo"));
}

TEST_F(ForcePopupKindsTest, AMissingKindOrOtherArgumentsBuildNothingAndASecondRegistrationIsRefused) {
    ForcePopupKinds::AddKind<NamedPopInfo, std::string, int32_t>("NamedPopInfo");
    testsupport::LogCapture log;
    EXPECT_EQ(ForcePopupKinds::Create("Unknown"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Unknown\" has no builder"));
    // The name is known but the argument list is not, which gives null and a different message
    // from an unknown name.
    EXPECT_EQ(ForcePopupKinds::Create<int32_t>("NamedPopInfo", 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"NamedPopInfo\" takes other arguments"));
    // The extra parentheses keep the commas of the template list from splitting the macro's
    // arguments.
    EXPECT_THROW((ForcePopupKinds::AddKind<NamedPopInfo, std::string, int32_t>("NamedPopInfo")),
                 InvalidOperationException);
}

}  // namespace
