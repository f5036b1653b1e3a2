// KeyReplayFilter: the modifiers SDL replays straight after a focus change are dropped, with their
// releases; every other key, however soon after the focus change, is the user's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/KeyReplayFilter.h"

namespace platform::host {
namespace {

constexpr int kAlt = 226;  // SDL's scancodes
constexpr int kShift = 225;
constexpr int kUp = 82;
constexpr int kSpace = 44;

// One event as the host hands it to the filter, `after` milliseconds after the one before.
struct Step {
    enum Kind { Focus, Other, Press, Repeat, Release } kind;
    int scancode = 0;
    bool modifier = false;
    std::uint32_t after = 0;
};

Step focus() { return {Step::Focus}; }
Step other() { return {Step::Other}; }
Step press(int scancode, bool modifier = false, std::uint32_t after = 0) {
    return {Step::Press, scancode, modifier, after};
}
Step repeat(int scancode, bool modifier = false) { return {Step::Repeat, scancode, modifier}; }
Step release(int scancode) { return {Step::Release, scancode}; }

struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<bool> news;  // for each press, repeat and release, in order: whether it is the user's
};

class KeyReplayFilterTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyReplayFilterTest, TellsTheUsersKeysFromReplays) {
    KeyReplayFilter filter;
    std::vector<bool> news;
    std::uint32_t time = 1000;
    for (const Step& step : GetParam().steps) {
        time += step.after;
        switch (step.kind) {
        case Step::Focus: filter.focusGained(time); break;
        case Step::Other: filter.otherEvent(); break;
        case Step::Press: news.push_back(filter.press(step.scancode, step.modifier, false, time)); break;
        case Step::Repeat: news.push_back(filter.press(step.scancode, step.modifier, true, time)); break;
        case Step::Release: news.push_back(filter.release(step.scancode)); break;
        }
    }
    EXPECT_EQ(news, GetParam().news);
}

const Case kCases[] = {
    // The Alt of Alt+Space, still held as the menu takes the focus, and released a moment later.
    {"TheAltHeldAsAMenuTakesTheFocusIsAReplayAndSoIsItsRelease",
     {focus(), press(kAlt, true), release(kAlt)},
     {false, false}},
    {"EveryModifierOfTheReplayIsDropped",
     {focus(), press(kShift, true), press(kAlt, true), other(), release(kShift), release(kAlt)},
     {false, false, false, false}},
    // Regression: under load the Up typed into a menu just opened was read in the focus change's tick.
    {"AKeyRightAfterTheFocusChangeIsTheUsers", {focus(), press(kUp), release(kUp)}, {true, true}},
    {"AModifierAfterAKeyOfTheUsersIsTheUsers",
     {focus(), press(kUp), press(kAlt, true), release(kAlt), release(kUp)},
     {true, true, true, true}},
    {"AModifierAfterAnyOtherEventIsTheUsers", {focus(), other(), press(kAlt, true), release(kAlt)}, {true, true}},
    // A loaded machine answers SDL's question about the keys late.
    {"AReplayMayComeSomeMillisecondsLate", {focus(), press(kAlt, true, 40), release(kAlt)}, {false, false}},
    // Regression: the user's first Alt after the program had started, with nothing in between, was
    // taken for a replay.
    {"AModifierLongAfterTheFocusChangeIsTheUsers",
     {focus(), press(kAlt, true, KeyReplayFilter::kReplayWindow + 1), release(kAlt)},
     {true, true}},
    {"AModifierWithoutAFocusChangeIsTheUsers", {press(kAlt, true), release(kAlt)}, {true, true}},
    // The user presses the held key anew after its replay: SDL sends that as a repeat.
    {"TheUsersPressAfterAReplayCountsOnce",
     {focus(), press(kAlt, true), repeat(kAlt, true), release(kAlt)},
     {false, true, true}},
    {"AModifierAlreadyDownIsNoReplay",
     {press(kShift, true), focus(), press(kShift, true), release(kShift)},
     {true, true, true}},
    {"AutoRepeatOfAHeldKeyGoesThrough",
     {press(kSpace), repeat(kSpace), repeat(kSpace), release(kSpace)},
     {true, true, true, true}},
    {"AReleaseWithoutItsPressIsNoNews",
     {release(kSpace), press(kSpace), release(kSpace), release(kSpace)},
     {false, true, true, false}},
};

INSTANTIATE_TEST_SUITE_P(Steps, KeyReplayFilterTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::host
