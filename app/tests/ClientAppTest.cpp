#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientApp.h"

TEST(ClientAppTest, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string outHas;
        std::string errHas;
    };
    const Case cases[] = {
        {{}, 0, "Pawnline client " PAWNLINE_VERSION, ""},
        {{"--help"}, 0, "--content DIR", ""},
        {{"--content", "elsewhere"}, 0, "content: elsewhere", ""},
        {{"--content"}, 2, "", "option --content needs a value"},
        {{"--bogus"}, 2, "", "unknown option: --bogus"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunClient(c.args, out, err), c.code);
        EXPECT_NE(out.str().find(c.outHas), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
    }
}
