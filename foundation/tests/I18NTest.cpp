#include "foundation/I18N.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/I18NErrorKeyRecorder.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LogListener.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

class I18NTest : public ::testing::Test {
protected:
    void TearDown() override { I18N::ResetStaticFields(); }
};

const std::string kWideGap = ".<size=6>\u3000</size>";

}  // namespace

TEST_F(I18NTest, SourceLinesFollowTheFormat) {
    testsupport::LoadLanguage({"title=A=B\r\n# note=x\n # note=y\rspaced = b\r\nbare\n\n=only text\nlast=no end"});
    const I18N::Table& t = I18N::Dictionary();
    EXPECT_EQ(t.at("title"), "A=B");
    EXPECT_FALSE(t.contains("# note"));
    EXPECT_EQ(t.at(" # note"), "y");
    EXPECT_EQ(t.at("spaced "), " b");  // neither side trimmed
    EXPECT_EQ(t.at("bare"), "bare");   // no "=": the line is key and text
    EXPECT_EQ(t.at(""), "only text");  // the empty line stored "" first, then "=only text" replaced it
    EXPECT_EQ(t.at("last"), "no end");
    EXPECT_EQ(t.size(), 6u);
}

TEST_F(I18NTest, LaterLinesAndSourcesOverrideAndResetEmpties) {
    testsupport::LoadLanguage({"a=1\na=2\nb=x", "b=y"});
    EXPECT_EQ(I18N::GetString("a"), "2");
    EXPECT_EQ(I18N::GetString("b"), "y");
    EXPECT_TRUE(I18N::HasKey("a"));
    testsupport::LoadLanguage({"c=3"});
    EXPECT_FALSE(I18N::HasKey("a"));
    EXPECT_TRUE(I18N::HasKey("c"));
}

TEST_F(I18NTest, MissingKeyIsMarkedAndToldToEachListenerOnce) {
    std::vector<std::string> first, second;
    I18N::KeyNotFoundEvent.Add([&](const std::string& k) { first.push_back(k); });
    const EventToken token = I18N::KeyNotFoundEvent.Add([&](const std::string& k) { second.push_back(k); });
    EXPECT_EQ(I18N::GetString("missing"), "~missing");
    EXPECT_EQ(first, std::vector<std::string>{"missing"});
    EXPECT_EQ(second, std::vector<std::string>{"missing"});
    EXPECT_TRUE(I18N::KeyNotFoundEvent.Remove(token));
    EXPECT_EQ(I18N::GetString("other", {1}), "~other");
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 1u);
    I18N::ResetStaticFields();  // drops the listeners too
    I18N::GetString("third");
    EXPECT_EQ(first.size(), 2u);
}

TEST_F(I18NTest, LookupConvertsLineBreaksAndWidensFullStops) {
    testsupport::LoadLanguage({"k=a. b\\nc", "stop=end."});
    EXPECT_EQ(I18N::GetString("k"), "a" + kWideGap + "b\nc");
    EXPECT_EQ(I18N::GetString("stop"), "end.");
    EXPECT_EQ(I18N::Dictionary().at("k"), "a. b\\nc");  // converted at lookup, not at load
}

TEST_F(I18NTest, ArgumentsFillPlaceholdersWhenThereAreEnough) {
    testsupport::LoadLanguage(
        {"two={0} beats {1}\ntwice={0}+{0}", "braced={{{0}}} {{0}}\nfmt={0:N0} gold\nempty=x{}y\nbad={0} {x}"});
    EXPECT_EQ(I18N::GetString("two", {"Ann", 3}), "Ann beats 3");
    EXPECT_EQ(I18N::GetString("two", {"Ann"}), "{0} beats {1}");  // too few: unformatted
    EXPECT_EQ(I18N::GetString("twice", {5}), "{0}+{0}");          // every occurrence counts
    EXPECT_EQ(I18N::GetString("twice", {5, 6}), "5+5");
    EXPECT_EQ(I18N::GetString("braced", {7}), "{{{0}}} {{0}}");  // the escaped "{0}" counts too: two needed
    EXPECT_EQ(I18N::GetString("braced", {7, 8}), "{7} {0}");
    // "{0:N0}" does not count, so no arguments are enough, and formatting then misses its argument.
    const std::span<const base::FormatArg> none;
    EXPECT_THROW(I18N::GetString("fmt", none), FormatException);
    EXPECT_EQ(I18N::GetString("fmt", {1234567}), "1,234,567 gold");
    EXPECT_EQ(I18N::GetString("empty", none), "x{}y");  // "{}" counts as a placeholder
    EXPECT_THROW(I18N::GetString("empty", {1}), FormatException);
    EXPECT_THROW(I18N::GetString("bad", {1}), FormatException);
    // ". " inside an argument is widened as well.
    EXPECT_EQ(I18N::GetString("two", {"A. B", "C"}), "A" + kWideGap + "B beats C");
}

TEST_F(I18NTest, DecipheringErrorsPropagateAndKeepEarlierEntries) {
    I18N::AddSource(EncryptDecrypt::Encrypt("kept=1"));
    EXPECT_THROW(I18N::AddSource("not base64!"), FormatException);
    EXPECT_EQ(I18N::GetString("kept"), "1");
    I18N::Table own;
    I18N::AddSource(EncryptDecrypt::Encrypt("own=2"), own);
    EXPECT_EQ(own.at("own"), "2");
    EXPECT_FALSE(I18N::HasKey("own"));
}

TEST_F(I18NTest, ListenersAddAndRemoveSafelyFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                EventToken token = I18N::KeyNotFoundEvent.Add([](const std::string&) {});
                I18N::KeyNotFoundEvent.Remove(token);
            }
            I18N::KeyNotFoundEvent.Add([](const std::string&) {});
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(I18N::KeyNotFoundEvent.Count(), 8u);
}

// The recorder as a scene carries it: found by its registered name, collecting while its node is active.
TEST_F(I18NTest, TheRecorderComponentCollectsMissingKeysWithTheirTraceWhileEnabled) {
    testsupport::EngineHarness h;
    RegisterFoundationComponentTypes();
    h.Content().Put("Scenes/Dev", R"({"format": "template/1", "roots": [
        {"name": "Recorder", "components": [{"type": "I18NErrorKeyRecorder"}]}]})");
    h.Engine().LoadSceneAsync("Dev");
    I18NErrorKeyRecorder* recorder = nullptr;
    ASSERT_TRUE(h.RunUntil([&] {
        engine::Scene* scene = h.Engine().GetScene("Dev");
        for (engine::Node* root : scene ? scene->RootNodes() : std::vector<engine::Node*>{})
            if (!recorder) recorder = root->GetComponent<I18NErrorKeyRecorder>();
        return recorder != nullptr;
    }));
    testsupport::LogCapture log;
    testsupport::TempDir dir;

    // The recorder's own warning carries the call stack the platform gives; an error the log hears with a
    // stack keeps that stack; a message without one has an empty trace; other messages are not collected.
    engine::CallStack::SetProvider([] {
        return std::vector<engine::StackFrame>{{"ui/HudView.cpp", "HudView::Refresh"}, {"", "Native"}};
    });
    I18N::GetString("ui_missing");
    engine::CallStack::SetProvider(nullptr);
    engine::LogListeners::Exception("I18N.GetString.Key lookup threw", "I18N::GetString\nLoader::Run\n");
    engine::Log::Warning("I18N.GetString.Key: typed by hand");
    engine::Log::Info("unrelated");
    EXPECT_EQ(recorder->Collected(),
              "I18N.GetString.Key: ui_missing:::HudView::Refresh (at ui/HudView.cpp)\nNative\n\n"
              "I18N.GetString.Key lookup threw:::I18N::GetString\nLoader::Run\n\n"
              "I18N.GetString.Key: typed by hand:::\n");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "I18N.GetString.Key: ui_missing"));
    EXPECT_TRUE(log.Contains("unrelated"));

    recorder->WriteToFile(dir.Path().string());
    EXPECT_EQ(testsupport::ReadFile(dir / I18NErrorKeyRecorder::FileName), recorder->Collected());

    // Disabled with its node: no warning, nothing collected; enabled again: an empty buffer.
    recorder->GetNode()->SetActive(false);
    I18N::GetString("after_disable");
    EXPECT_FALSE(log.Contains("after_disable"));
    recorder->GetNode()->SetActive(true);
    EXPECT_EQ(recorder->Collected(), "");
    I18N::GetString("again");
    EXPECT_EQ(recorder->Collected(), "I18N.GetString.Key: again:::\n");
}
