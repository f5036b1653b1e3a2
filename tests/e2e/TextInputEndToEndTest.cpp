// Text input on a private X server: real key presses through XTEST reach a window of the SDL host as
// the characters typed, letters that a US keyboard does not have and dead keys' compositions too, and
// Alt with a key as its letter.
//
// The server keeps its US layout (a new layout does not take on this Xvfb); xdotool types a character
// the layout lacks on a spare key that it maps to the character for the moment, and SDL's text input
// gives the character (there is no key event for a key SDL has no place for). The program must read
// the key before xdotool takes the mapping back: such keys are typed slowly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/XSession.h"

namespace pelliton::e2e {
namespace {

constexpr const char* kSlowly = "--delay 250";

class TextInputEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XSession::xvfbAvailable()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        std::string error;
        ASSERT_TRUE(m_session.startServer(error)) << error;
        m_log = output("probe.log");
        ASSERT_TRUE(m_session.startProgram(PELLITON_TEXT_PROBE, m_log, error, "^Text probe$")) << error;
        ASSERT_EQ(linesWhen(1), std::vector<std::string>{"ready"}) << "the probe did not start";
    }

    std::string output(const std::string& file) const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(PELLITON_E2E_OUTPUT) + "/" + info->name() + "-" + file;
    }

    // The probe's lines, but for the key presses of the modifiers.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            if (line != "keydown 16" && line != "syskeydown 18") result.push_back(line);
        return result;
    }

    // The probe's lines once there are `count`, or what there is when the time is up.
    std::vector<std::string> linesWhen(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            std::vector<std::string> now = lines();
            if (now.size() >= count || std::chrono::steady_clock::now() >= deadline) return now;
            sleepFor(std::chrono::milliseconds(50));
        }
    }

    XSession m_session;
    std::string m_log;
};

TEST_F(TextInputEndToEndTest, LettersAUsKeyboardLacksArriveAsThemselves) {
    ASSERT_TRUE(m_session.key(std::string(kSlowly) + " odiaeresis adiaeresis ssharp shift+odiaeresis z"));
    EXPECT_EQ(linesWhen(7), (std::vector<std::string>{"ready", "char 246", "char 228", "char 223", "char 214",
                                                      "keydown 90", "char 122"}));
}

TEST_F(TextInputEndToEndTest, ADeadKeyTypesNothingAndTheNextKeyTheComposedCharacter) {
    ASSERT_TRUE(m_session.key(std::string(kSlowly) + " dead_circumflex e dead_acute e"));
    EXPECT_EQ(linesWhen(5), (std::vector<std::string>{"ready", "keydown 69", "char 234", "keydown 69", "char 233"}));
}

TEST_F(TextInputEndToEndTest, AltWithALetterIsItsSystemCharacterOnce) {
    ASSERT_TRUE(m_session.key("alt+a z"));
    EXPECT_EQ(linesWhen(5),
              (std::vector<std::string>{"ready", "syskeydown 65", "syschar 97", "keydown 90", "char 122"}));
}

}  // namespace
}  // namespace pelliton::e2e
