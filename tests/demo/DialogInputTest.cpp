// The dialog input session on inputs written by hand and on the committed seed corpus of the fuzzing
// harness: every invariant holds after every step, and the steps reach what they name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/dialoginput/DialogInputScript.h"
#include "tests/dialoginput/DialogInputSession.h"

namespace {

using S = DialogInputScript;

// A named input script. One test replays the script's bytes and another writes them to a file
// called after the name, so each name has to be unique and usable as a file name.
struct SeedCase {
    const char* name;
    DialogInputScript script;
};

// Builds the table afresh on each call, so the replaying and the writing test always work from the
// same scripts. The steps are chained, and their order matters: a step that names a row or column
// means the one at that position after the steps before it.
std::vector<SeedCase> seeds() {
    return {
        {"drag_dividers",
         S().drag(S::divider(S::kFill, 0), 60).drag(S::divider(S::kFill, 1), -80).drag(S::divider(S::kPlain, 0), 90)},
        {"resize_dialog",
         S().userResize(640, 480).userResize(200, 150).setWindowPos(0, 0).setWindowPos(-100, 35).userResize(800, 300)},
        {"ctrl_numpad_plus",
         S().click(S::row(S::kFill, 2)).key("Ctrl+NumPad+").click(S::row(S::kPlain, 1)).key("Ctrl+NumPad+")},
        {"about_box_from_menu", S().click(S::captionIcon()).key("A").close(0).key("Alt+Space").key("A").close(2)},
        {"about_box_by_command", S().aboutByCommand().move(S::okButton()).close(3)},
        {"move_and_size_by_mouse", S().drag(S::caption(), 40, 30)
                                       .drag(S::frame(7), -100, -60)
                                       .drag(S::frame(0), 120, 0)
                                       .click(S::captionButton(S::kMaximiseButton))
                                       .click(S::captionButton(S::kMaximiseButton))},
        {"minimise_maximise", S().userMaximise().userMinimise().userRestore().userMinimise().userMaximise()},
        {"scroll_bars", S().addRows(S::kFill, 16)
                            .drag(S::scrollBar(S::kFill, true, S::kThumb), 0, 100)
                            .click(S::scrollBar(S::kFill, true, S::kArrowAfter))
                            .drag(S::divider(S::kFill, 0), 250)
                            .click(S::scrollBar(S::kFill, false, S::kTrackAfter))},
        {"rows_and_columns", S().addRows(S::kPlain, 12)
                                 .insertColumn(S::kFill, 1, 50)
                                 .deleteRow(S::kFill, 0)
                                 .deleteColumn(S::kFill, 0)
                                 .columnWidth(S::kFill, 0, 300)
                                 .deleteAllRows(S::kFill)},
    };
}

TEST(DialogInputTest, HandWrittenInputsKeepEveryInvariant) {
    for (const SeedCase& seed : seeds()) {
        SCOPED_TRACE(seed.name);
        const DialogInputOutcome outcome = DialogInputSession::run(seed.script.bytes());
        EXPECT_TRUE(outcome.violation.empty()) << outcome.report();
        // A script from which the session made no step at all would keep every invariant without
        // testing anything.
        EXPECT_FALSE(outcome.steps.empty());
    }
}

// PELLITON_WRITE_DIALOG_SEEDS=<dir> writes the hand-written inputs there, as the seed corpus is made.
TEST(DialogInputTest, WritesTheSeedsWhenAsked) {
    const char* dir = std::getenv("PELLITON_WRITE_DIALOG_SEEDS");
    // Without the variable the test is skipped, so an ordinary run writes no files.
    if (!dir) GTEST_SKIP() << "set PELLITON_WRITE_DIALOG_SEEDS to write the seeds";
    for (const SeedCase& seed : seeds()) {
        // Binary mode keeps a byte that happens to equal a newline from being translated. An
        // existing file of the same name is overwritten, but the directory itself has to exist
        // already.
        std::ofstream out(std::filesystem::path(dir) / seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.script.bytes().data()),
                  static_cast<std::streamsize>(seed.script.bytes().size()));
    }
}

// Each input of the committed corpus, as the fuzzing preset replays it, in the ordinary suite.
TEST(DialogInputTest, TheCommittedCorpusKeepsEveryInvariant) {
    // Starts from the source directory, so the result does not depend on where the test is run
    // from.
    const std::filesystem::path corpus = std::filesystem::path(PELLITON_SOURCE_DIR) / "fuzz/dialog_input/corpus";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration. Stream buffer iterators take each byte as it is, whitespace
        // included.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        const DialogInputOutcome outcome = DialogInputSession::run(bytes);
        EXPECT_TRUE(outcome.violation.empty()) << outcome.report();
        ++replayed;
    }
    // An empty corpus directory would otherwise pass without a single replay.
    EXPECT_GT(replayed, 0);
}

}  // namespace
