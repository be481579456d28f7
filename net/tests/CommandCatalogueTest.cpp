/*
 * Fills the static command catalogue with small made-up rows and checks how commands are found,
 * built and verified through it. A row builds its command from JSON parameters, while a typed
 * builder takes C++ arguments of fixed types. Unknown names give null from every lookup, but a
 * repeated name or wrong argument types throw. The check walks the rows in registration order and
 * returns one message for each broken row.
 */
#include "net/CommandCatalogue.h"

#include <gtest/gtest.h>

#include "net/Data.h"

namespace {

// Carries no data; the tests only compare its address to see that the root is passed through.
class Root : public Data {};

// A command that is automatic or sent as configured, under the wire name it is given; nothing changes.
class PlainCommand : public AbstractCommand {
public:
    // The leading colons are needed because the base class has a member named Data, which hides
    // the type of that name inside the class.
    PlainCommand(int64_t time, std::shared_ptr<::Data> data, bool automatic, std::string tag = {},
                 std::optional<std::string> name = std::nullopt)
        : AbstractCommand(time, std::move(data)), tag(std::move(tag)), automatic_(automatic), name_(std::move(name)) {}
    // Public so that a test can see which parameter the builder passed on.
    std::string tag;
    bool Auto() const override { return automatic_; }
    std::optional<std::string> Name() const override { return name_; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

private:
    bool automatic_;
    std::optional<std::string> name_;
};

// A row whose command reports builtName as its wire name (the row's own name when not given).
CommandRow Row(std::string name, bool pushable, bool buildsAutomatic, std::optional<std::string> builtName = {}) {
    // Has to come before the return, which moves the name away.
    if (!builtName) builtName = name;
    // The builder captures its values by copy because the catalogue keeps it long after this
    // function has returned.
    return {std::move(name),
            CommandFamily::Player,
            true,
            buildsAutomatic,
            pushable,
            [buildsAutomatic, builtName](int64_t time, std::shared_ptr<Data> data,
                                         const nlohmann::ordered_json& parameters) {
                return std::make_shared<PlainCommand>(time, std::move(data), buildsAutomatic,
                                                      parameters.value("tag", ""), builtName);
            }};
}

class CommandCatalogueTest : public ::testing::Test {
protected:
    // Also cleared beforehand, so rows left by tests outside this fixture cannot upset the counts
    // or cause a duplicate.
    void SetUp() override { CommandCatalogue::Clear(); }
    void TearDown() override { CommandCatalogue::Clear(); }
    std::shared_ptr<Data> root = std::make_shared<Root>();
};

}  // namespace

TEST_F(CommandCatalogueTest, RowsBuildTheirCommandsFromParametersInRegistrationOrder) {
    CommandCatalogue::Add(Row("upgrade_building", false, false));
    CommandCatalogue::Add(Row("push_mail", true, true));
    ASSERT_EQ(CommandCatalogue::Rows().size(), 2u);
    EXPECT_EQ(CommandCatalogue::Rows()[0].Name, "upgrade_building");

    // The nested braces make a JSON object with the single key tag.
    auto built = CommandCatalogue::Build("push_mail", 42, root, {{"tag", "m1"}});
    auto* command = dynamic_cast<PlainCommand*>(built.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Time, 42);
    EXPECT_EQ(command->Data, root);
    EXPECT_EQ(command->tag, "m1");
    EXPECT_TRUE(CommandCatalogue::Find("push_mail")->Pushable);
    EXPECT_EQ(CommandCatalogue::Find("unknown"), nullptr);
    // The builder of an unknown name is never looked for further; the caller gets null and must
    // test for it.
    EXPECT_EQ(CommandCatalogue::Build("unknown", 0, root, {}), nullptr);
}

TEST_F(CommandCatalogueTest, TheTableWalkFindsDuplicatesAndPushableRowsThatAreNotAutomaticOrMisnamed) {
    CommandCatalogue::Add(Row("push_mail", true, true));
    CommandCatalogue::Add(Row("collect", false, false));
    // A row that is neither pushable nor automatic is in order, as the automatic rule applies to
    // pushable rows only.
    EXPECT_TRUE(CommandCatalogue::Check(0, root).empty());
    try {
        // The repeated row is refused at once and not added, so the check further down has nothing
        // to say about it.
        CommandCatalogue::Add(Row("collect", false, false));
        ADD_FAILURE() << "a second row of one name was accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The command \"collect\" is registered twice.");
    }

    // The next four rows break one rule each: a command that is not automatic, no builder on a
    // pushable row, no builder on a stashed row, and a command whose wire name differs from its
    // row.
    CommandCatalogue::Add(Row("push_gift", true, false));
    CommandCatalogue::Add({"push_nothing", CommandFamily::Common, false, true, true, nullptr});
    CommandCatalogue::Add({"stashed_lost", CommandFamily::Player, true, false, false, nullptr});
    CommandCatalogue::Add(Row("push_renamed", true, true, "push_other"));
    EXPECT_EQ(CommandCatalogue::Check(0, root),
              (std::vector<std::string>{"\"push_gift\" is pushable but builds a command that is not automatic",
                                        "\"push_nothing\" is pushable but builds no command",
                                        "\"stashed_lost\" is stashed but has no builder",
                                        "\"push_renamed\" is pushable but builds a command of another wire name"}));
}

TEST_F(CommandCatalogueTest, TypedBuildersTakeTheirOwnArgumentsOnly) {
    // The template arguments fix the builder's signature, and a later call is matched against
    // exactly these types.
    CommandCatalogue::AddTyped<std::shared_ptr<Data>, int64_t, std::string>(
        "otp_popup_mark", [](std::shared_ptr<Data> data, int64_t time, std::string tag) {
            return std::make_shared<PlainCommand>(time, std::move(data), true, std::move(tag));
        });
    // The types are spelled out because they are taken from the call: a bare 7 would be an int and
    // a bare "p" a character pointer.
    auto built = CommandCatalogue::Create("otp_popup_mark", root, int64_t{7}, std::string("p"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Time, 7);
    EXPECT_EQ(static_cast<PlainCommand&>(*built).tag, "p");

    // A name that was never registered gives null, whereas wrong arguments for a known name throw
    // below.
    EXPECT_EQ(CommandCatalogue::Create("not_registered", root), nullptr);
    try {
        (void)CommandCatalogue::Create("otp_popup_mark", root, 7, std::string("p"));  // int, not int64_t
        ADD_FAILURE() << "mismatched arguments were accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The command builder \"otp_popup_mark\" takes other arguments.");
    }
}
