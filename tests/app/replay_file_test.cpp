// The replay file: written and read back the same, and read strictly, since it comes from outside.
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay_run.h"
#include "support/temp_dir.h"

namespace {

// Builds the replay the other tests start from. The table of faults below finds its places by the
// exact text and line numbers this produces, so adding, removing or reordering an entry here
// shifts the expected messages there.
ReplayFile EveryKind() {
  ReplayFile r;
  r.dataVersion = "sanguo-td data 1";
  // Shifting the largest unsigned 64-bit value right by one gives 9223372036854775807, the largest
  // signed one.
  r.seed = 18446744073709551615u >> 1;
  r.step = 1.0f / 60.0f;
  r.width = 540;
  r.height = 960;
  // Quotes, a line break, a backslash and non-ASCII text in one string, so that escaping is
  // exercised while the notice still takes up a single line of the file.
  r.notice = "存档已移到 \"old.db\"\n\\ 旁";
  r.save.ints = {{"gold", -7}, {"level", 3}};
  r.save.strings = {{"powertime", "2026/01/01 12:00:00"}, {"odd key", "\x01\x7f\t"}};
  using E = ReplayFile::Event;
  // Frames may repeat but not go back. The values sit at awkward places: 1e-3f is written as
  // 0.00100000005 so that the same float is read back, and the lowest finger number is spelled as
  // a subtraction because 2147483648 does not fit an int.
  r.events = {
      E{0, InputEvent{InputEvent::Kind::ScreenSize, 0, {540, 960}}},
      E{0, ReplayFile::ClockRead{0, DateTime::FromCivil(2026, 1, 1, 12, 0, 0)}},
      E{0, ReplayFile::Operation{{"call", "ChooseCard", "0"}}},
      E{3, InputEvent{InputEvent::Kind::TouchDown, Input::kMouseId, {270.25f, 0.1f}}},
      E{3, InputEvent{InputEvent::Kind::PointerMove, Input::kMouseId, {-3.5f, 99999}}},
      E{4, InputEvent{InputEvent::Kind::TouchMove, 7, {1e-3f, 480}}},
      E{5, InputEvent{InputEvent::Kind::TouchUp, -2147483647 - 1, {1, 2}}},
      E{5, InputEvent{InputEvent::Kind::TouchCancel, 9, {}}},
      E{6, ReplayFile::Resize{720, 1280}},
      E{6, ReplayFile::Wheel{{100, 200}, -0.5f}},
      E{7, ReplayFile::Speed{3}},
      E{9, ReplayFile::ClockRead{40, DateTime::FromCivil(2026, 1, 1, 12, 3, 0)}},
  };
  r.end = 12;
  return r;
}

TEST(ReplayFile, EveryKindOfInputReadsBackAsItWasWritten) {
  const ReplayFile written = EveryKind();
  const std::string text = WriteReplay(written);
  EXPECT_EQ(ParseReplay(text, "r.replay"), written) << text;
  // Writing the parsed replay again must give the same bytes, so the text has one form and not
  // merely an equivalent one.
  EXPECT_EQ(WriteReplay(ParseReplay(text, "r.replay")), text);
}

TEST(ReplayFile, AnOperationReadsBackWithTheWordsItHad) {
  // Words that would break a plain split on spaces or lines: an empty one, one with a space, and
  // ones holding quotes, line breaks, tabs and backslashes.
  const std::vector<std::string> words[] = {
      {"press", ""}, {"set", "two words"}, {"call", "\"quoted"}, {"call", "line\nbreak", "tab\there"}, {"a\\b", "x\"y"},
  };
  for (const auto& w : words) {
    ReplayFile written = EveryKind();
    written.events = {ReplayFile::Event{0, ReplayFile::Operation{w}}};
    const std::string text = WriteReplay(written);
    EXPECT_EQ(ParseReplay(text, "r.replay"), written) << text;
  }
}

TEST(ReplayFile, AFaultNamesTheLineAndWhatIsWrong) {
  const std::string good = WriteReplay(EveryKind());
  // Replaces the first occurrence of `from` in the good file.
  auto with = [&good](const std::string& from, const std::string& to) {
    // Works on a copy, so each case carries its own change and not those of earlier cases. The
    // check that follows catches a search text that no longer occurs in the good file.
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text, message;
  };
  const Case cases[] = {
      {"", "r.replay:1: the replay ends before its \"end\" line"},
      {"sanguo-td replay 2\n", "r.replay:1: not a replay of this game (its first line is not \"sanguo-td replay 1\")"},
      {with("seed 9223372036854775807\n", ""), "r.replay:3: expected \"seed N\""},
      {with("seed 9223372036854775807", "seed -1"), "r.replay:3: the seed must be an integer from 0 to"},
      {with("step 0.0166666675", "step 0"), "r.replay:4: the step must be a number from"},
      {with("screen 540 960", "screen 540 0"), "r.replay:5: the height must be an integer from 1 to 16384"},
      {with("notice \"", "notice \"\\q"), "r.replay:6: a string holds the unknown escape \\q"},
      {with("int \"gold\" -7", "int \"gold\" -7\nint \"gold\" 1"), "r.replay:8: the save entry \"gold\" comes twice"},
      {with("int \"gold\" -7", "int \"gold\" 2147483648"), "r.replay:7: the value must be an integer from"},
      {with("text \"odd key\"", "text \"odd key"), "r.replay:9: a string runs into the next word"},
      {with("12:00:00\"\n", "12:00:00\n"), "r.replay:10: a string is not closed"},
      {with("events\n", "event\n"), "r.replay:11: expected a save entry"},
      {with("3 pointer", "1 pointer"), "r.replay:16: the frame goes back from 3"},
      {with("4 move 7", "4 fly 7"), "r.replay:17: unknown event \"fly\""},
      {with("4 move 7 0.00100000005 480", "4 move 7 nan 480"), "r.replay:17: X must be a number from"},
      {with("4 move 7 0.00100000005 480", "4 move 7 1e9 480"), "r.replay:17: X must be a number from"},
      {with("5 cancel 9", "5 cancel 9 1 1"), "r.replay:19: expected \"FRAME cancel FINGER\""},
      {with("7 speed 3", "7 speed 4"), "r.replay:22: the speed must be an integer from 1 to 3"},
      {with("9 clock 40", "9 clock 0"), "r.replay:23: the clock readings go back"},
      {with("9 clock 40 2026/01/01 12:03:00", "9 clock 40 2026/13/01 12:03:00"),
       "r.replay:23: \"2026/13/01 12:03:00\" is not a date and time"},
      {with("0 op call ChooseCard 0", "0 op"), "r.replay:14: expected \"FRAME op WORDS...\""},
      {with("end 12", "end 8"), "r.replay:24: the frame goes back from 9"},
      {with("end 12\n", "end 12\n\n9 speed 1\n"), "r.replay:26: something follows the \"end\" line"},
      {with("end 12\n", ""), "r.replay:24: the replay ends before its \"end\" line"},
      {with("notice \"", "notice \"" + std::string(5000, 'a')), "r.replay:6: the line is longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    try {
      ParseReplay(c.text, "r.replay");
      ADD_FAILURE() << "read without a fault: " << c.message;
    } catch (const ReplayError& e) {
      // Compares the beginning alone, so a case may leave out the tail of a message, such as the
      // upper limit of a range.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
  }
}

TEST(ReplayFile, AReplayOfOtherDataOrTooLargeIsRefused) {
  TempDir dir;
  // The version differs from the one in the replay by its last digit, and the refusal must quote
  // both.
  dir.Write("data/VERSION", "sanguo-td data 2\n");
  dir.Write("r.replay", WriteReplay(EveryKind()));
  try {
    LoadReplay((dir / "r.replay").string(), dir / "data");
    ADD_FAILURE() << "a replay of other data was read";
  } catch (const ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("the replay was made with the data \"sanguo-td data 1\", but this data "
                                         "folder is \"sanguo-td data 2\""),
              std::string::npos)
        << e.what();
  }
  // Just the first line counts, and the carriage return before its line break is ignored.
  dir.Write("data/VERSION", "sanguo-td data 1\r\nmore\n");
  EXPECT_EQ(LoadReplay((dir / "r.replay").string(), dir / "data"), EveryKind());
  EXPECT_THROW(LoadReplay((dir / "missing.replay").string(), dir / "data"), ReplayError);
  // Makes the file one byte larger than the limit.
  std::filesystem::resize_file(dir / "r.replay", kMaxReplayBytes + 1);
  EXPECT_THROW(LoadReplay((dir / "r.replay").string(), dir / "data"), ReplayError);
}

}  // namespace
