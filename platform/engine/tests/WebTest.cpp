/*
 * Drives the web layer over a scripted backend to pin when results are delivered, how each
 * scripted outcome looks, and how forms are encoded and decoded. A fixture test scripts replies,
 * sends requests, calls RunCompletions with a frame number and compares the strings that Record's
 * callbacks left in `finished`. The frame numbers matter: a request is delivered only in a frame
 * later than the one it was made in. The form tests need neither the backend nor the fixture.
 */
#include "platform/engine/Web.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/HttpScriptedBackend.h"
#include "testsupport/LogCapture.h"

namespace {

// A web layer over the scripted backend, with a log of finished requests.
class WebTest : public ::testing::Test {
protected:
    WebTest() {
        auto backend = std::make_unique<engine::HttpScriptedBackend>();
        // Taken before the move, since ownership then passes to the web layer; the pointer is
        // borrowed and must not be used after `web` is gone.
        script = backend.get();
        web = std::make_unique<engine::Web>(std::move(backend));
    }
    // Makes a callback that logs "name:status:body:error". A good reply leaves the last part
    // empty, as in "a:200:speed:", while a failed connection has status 0 and no body, as in
    // "down:0::Cannot connect to destination host".
    engine::Web::Callback Record(std::string name) {
        return [this, name](const engine::HttpOperation& op) {
            finished.push_back(name + ":" + std::to_string(op.Result().status) + ":" + op.Result().BodyText() + ":" +
                               op.Result().error);
        };
    }

    engine::HttpScriptedBackend* script;
    std::unique_ptr<engine::Web> web;
    std::vector<std::string> finished;
};

TEST_F(WebTest, ResultsComeInTheCompletionPhaseOfALaterFrameInRequestOrder) {
    script->ReplyText("http://cdn.test/", 200, "fast");
    // SpeedFile.txt matches both scripted prefixes and must get this reply, the one with the
    // fuller prefix; "other" matches only the first.
    script->ReplyText("http://cdn.test/SpeedFile.txt", 200, "speed");
    // Makes 0 the current frame, so both requests below belong to frame 0.
    web->RunCompletions(0);
    auto a = web->Get("http://cdn.test/SpeedFile.txt", 0, Record("a"));
    auto b = web->Get("http://cdn.test/other", 0, Record("b"));
    // The scripted backend answers inside Send, yet nothing is delivered inside the call.
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(a->IsDone());
    // Reading the result before the request is done throws rather than giving an empty result.
    EXPECT_THROW(a->Result(), InvalidOperationException);
    EXPECT_EQ(web->PendingCount(), 2u);
    web->RunCompletions(0);  // the request's own frame: not yet
    EXPECT_TRUE(finished.empty());
    web->RunCompletions(1);
    EXPECT_EQ(finished, (std::vector<std::string>{"a:200:speed:", "b:200:fast:"}));
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(b->Result().BodyText(), "fast");
    EXPECT_EQ(web->PendingCount(), 0u);
}

TEST_F(WebTest, ScriptedRepliesFailuresTimeoutsAndCounts) {
    // This rule answers once. The second post to the same address then finds no rule and gets the
    // 404 that unscripted addresses get.
    script->ReplyText("http://ops.test/get_config/", 200, "config", /*times=*/1);
    script->Fail("http://down.test/", "Cannot connect to destination host");
    script->TimeOut("http://slow.test/");
    // A result can carry a body and an error text together; both must reach the callback.
    script->Script("http://ops.test/teapot", {418, "HTTP 418 I'm a teapot", {'t'}});

    web->PostForm("http://ops.test/get_config/", {{"c", "a+b/c="}}, 10, Record("first"));
    web->PostForm("http://ops.test/get_config/", {{"c", "x"}}, 10, Record("second"));  // rule used up: 404
    web->Get("http://down.test/x", 0, Record("down"));
    web->Get("http://slow.test/x", 0.5, Record("slow"));
    auto forever = web->Get("http://slow.test/y", 0, Record("no limit"));  // a time-out rule without a limit
    web->Get("http://ops.test/teapot", 0, Record("teapot"));
    web->RunCompletions(1);
    // Five of the six requests finish. The one missing is "no limit": a time-out rule ends a
    // request only if the request has a limit, and 0 means none.
    EXPECT_EQ(finished, (std::vector<std::string>{"first:200:config:", "second:404::HTTP 404 Not Found",
                                                  "down:0::Cannot connect to destination host",
                                                  "slow:0::Request timeout", "teapot:418:t:HTTP 418 I'm a teapot"}));
    EXPECT_FALSE(forever->IsDone());

    // The backend records requests in the order sent, whatever became of them, with the form
    // fields still unencoded.
    auto requests = script->Requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].method, engine::HttpMethod::Post);
    EXPECT_EQ(requests[0].form, (engine::HttpForm{{"c", "a+b/c="}}));
    EXPECT_EQ(requests[0].timeoutSeconds, 10);
    EXPECT_EQ(requests[2].method, engine::HttpMethod::Get);
}

TEST_F(WebTest, HeldPrefixKeepsRequestsOpenUntilReleased) {
    script->Hold("http://cdn.test/");
    script->ReplyText("http://cdn.test/", 200, "late");
    auto op = web->Get("http://cdn.test/a", 0, Record("a"));
    web->Get("http://other.test/b", 0, Record("b"));
    // Three frames pass with the first request held; the second, sent later, finishes without
    // waiting for it.
    for (int64_t frame = 1; frame <= 3; ++frame) web->RunCompletions(frame);
    EXPECT_EQ(finished, (std::vector<std::string>{"b:404::HTTP 404 Not Found"}));
    EXPECT_EQ(script->HeldCount(), 1u);
    script->Release("http://cdn.test/");
    // Release only lets the reply through; the callback still waits for the next completion phase.
    EXPECT_FALSE(op->IsDone());
    web->RunCompletions(4);
    EXPECT_EQ(finished.back(), "a:200:late:");
}

TEST_F(WebTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    testsupport::LogCapture log;
    // The request itself ends normally; it is the callback that throws, and the exception must not
    // keep the later callbacks of this phase from running.
    web->Get("http://x.test/1", 0, [](const engine::HttpOperation&) { throw std::runtime_error("boom"); });
    web->Get("http://x.test/2", 0, Record("second"));
    // A callback that starts a request: the new one finishes on a later frame.
    web->Get("http://x.test/3", 0,
             [this](const engine::HttpOperation&) { web->Get("http://x.test/4", 0, Record("chained")); });
    web->RunCompletions(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(finished, (std::vector<std::string>{"second:404::HTTP 404 Not Found"}));
    // The chained request was made during frame 1, so running frame 1 again must not deliver it;
    // frame 2 does.
    web->RunCompletions(1);
    EXPECT_EQ(finished.size(), 1u);
    web->RunCompletions(2);
    EXPECT_EQ(finished.back(), "chained:404::HTTP 404 Not Found");
}

TEST(HttpFormTest, EncodesEveryReservedCharacter) {
    // Letters, digits and "-_.~" stay as they are; every other byte here becomes % and two
    // upper-case hex digits. A space is written %20, not +, and an empty value still gets its "=".
    EXPECT_EQ(engine::EncodeForm({{"c", "aB9-_.~ +/=&%\xc3\xa9"}, {"k", ""}}), "c=aB9-_.~%20%2B%2F%3D%26%25%C3%A9&k=");
    EXPECT_EQ(engine::EncodeForm({}), "");
}

TEST(HttpFormTest, DecodesWhatItEncodesAndRefusesABrokenEscape) {
    const engine::HttpForm form = {{"c", "aB9-_.~ +/=&%\xc3\xa9"}, {"k", ""}, {"a b", "x=y"}};
    EXPECT_EQ(engine::DecodeForm(engine::EncodeForm(form)), form);
    struct Case {
        const char* body;
        std::optional<engine::HttpForm> form;
    };
    // Decoding accepts more than encoding writes: + is read as a space, hex digits may be of
    // either case (%4a and %4A are both J), and a key without "=" gets an empty value. An empty
    // body is a valid empty form, whereas one broken escape, in a key or a value, refuses the
    // whole body.
    for (const Case& c : {Case{"", engine::HttpForm{}}, Case{"a+b=c+d&e", engine::HttpForm{{"a b", "c d"}, {"e", ""}}},
                          Case{"a=%4a%4A", engine::HttpForm{{"a", "JJ"}}}, Case{"a=%4", std::nullopt},
                          Case{"a=%", std::nullopt}, Case{"a=%zz", std::nullopt}, Case{"%=1", std::nullopt}}) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(engine::DecodeForm(c.body), c.form);
    }
}

}  // namespace
