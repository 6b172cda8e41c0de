/*
 * Turns a recorded session into a line-based text and reads such a text back strictly. WriteReplay
 * puts out the first line, the header, the save entries, the events and the end line, and Parser
 * expects them in that same order. Each line read becomes a LineReader, which splits it into words
 * and checks their form and range; a fault ends the parse with a ReplayError naming file and line.
 * Quote and Unquote, Number and Decimal, and EventWriter and ParseInput are matching pairs, so a
 * change to one side needs the same change on the other.
 */
#include "app/replay_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>

#include "app/script_args.h"
#include "engine/text.h"

namespace {

// Compared with the whole first line, so any change to this text makes files written earlier
// unreadable.
constexpr const char* kMagic = "sanguo-td replay 1";

// Control bytes become escapes, so a newline turns into \x0a and the string stays on one line.
// Bytes from 0x80 up pass through as they are, which keeps UTF-8 text whole.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // Room for the backslash, the x, two hex digits and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A word of an operation as it reads back: bare where it can be, else quoted.
std::string Word(const std::string& word) {
  // Only a leading quote matters, since the reader looks for one at the start of a word: a"b can
  // stay bare. An empty word has to be written as "" or it would vanish between the spaces.
  const bool bare = !word.empty() && word[0] != '"' && std::none_of(word.begin(), word.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  return bare ? word : Quote(word);
}

// Floats written so that they read back to the same bits.
std::string Number(float value) {
  char text[32];
  // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
  // 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Point(Vec2 at) { return Number(at.x) + " " + Number(at.y); }

struct EventWriter {
  std::string operator()(const InputEvent& e) const {
    const std::string finger = std::to_string(e.fingerId);
    switch (e.kind) {
      case InputEvent::Kind::ScreenSize:
        // The sides are held as floats but written as whole numbers, because the reader takes only
        // integers here.
        return "screen " + std::to_string(static_cast<int>(e.at.x)) + " " + std::to_string(static_cast<int>(e.at.y));
      case InputEvent::Kind::PointerMove:
        return "pointer " + Point(e.at);
      case InputEvent::Kind::TouchDown:
        return "down " + finger + " " + Point(e.at);
      case InputEvent::Kind::TouchMove:
        return "move " + finger + " " + Point(e.at);
      case InputEvent::Kind::TouchUp:
        return "up " + finger + " " + Point(e.at);
      case InputEvent::Kind::TouchCancel:
        return "cancel " + finger;
    }
    return {};
  }
  std::string operator()(const ReplayFile::Operation& op) const {
    std::string line = "op";
    // Words that hold spaces are quoted, so the reader finds the same number of words again.
    for (const std::string& w : op.words) line += " " + Word(w);
    return line;
  }
  std::string operator()(const ReplayFile::Resize& r) const {
    return "resize " + std::to_string(r.width) + " " + std::to_string(r.height);
  }
  std::string operator()(const ReplayFile::Wheel& w) const { return "wheel " + Point(w.at) + " " + Number(w.steps); }
  std::string operator()(const ReplayFile::Speed& s) const { return "speed " + std::to_string(s.speed); }
  std::string operator()(const ReplayFile::ClockRead& c) const {
    // The time takes up two words, date and clock time, and ParseInput joins them again with one
    // space.
    return "clock " + std::to_string(c.read) + " " + c.time.ToString();
  }
};

// One line of the file, split into words; a quoted word may hold spaces and escapes.
class LineReader {
 public:
  // Keeps a pointer to the file name, not a copy, so the name must outlive the reader.
  LineReader(const std::string& fileName, int line, const std::string& text) : file_(&fileName), line_(line) {
    Split(text);
  }

  // Being noreturn, it can end a function that returns a value, as ParseInput does.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReplayError(*file_ + ":" + std::to_string(line_) + ": " + what);
  }
  size_t size() const { return words_.size(); }
  const std::string& Word(size_t i) const {
    // Stops a short line from being read past its end, even where words are read before ExpectSize
    // has run.
    if (i >= words_.size()) Fail("the line ends too early");
    return words_[i];
  }
  void ExpectSize(size_t n, const char* usage) const {
    if (words_.size() != n) Fail(std::string("expected \"") + usage + "\"");
  }
  // For values that must be written in quotes; a bare word is refused even if its text would do.
  std::string Text(size_t i) const {
    if (i >= quoted_.size() || !quoted_[i]) Fail("expected a quoted string, not \"" + Printable(Word(i)) + "\"");
    return words_[i];
  }
  int64_t Integer(size_t i, int64_t low, int64_t high, const char* what) const {
    const std::string& w = Word(i);
    char* endp = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // spoil a good number.
    errno = 0;
    const long long value = std::strtoll(w.c_str(), &endp, 10);
    // The test on endp refuses trailing text such as 12x, and a number in quotes is refused too.
    // Word(i) has already checked the index, so quoted_[i] is in range.
    if (quoted_[i] || w.empty() || *endp != '\0' || errno == ERANGE || value < low || value > high)
      Fail(std::string(what) + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not \"" + Printable(w) + "\"");
    return value;
  }
  float Decimal(size_t i, float low, float high, const char* what) const {
    const std::string& w = Word(i);
    char* endp = nullptr;
    const float value = std::strtof(w.c_str(), &endp);
    // The finite test is needed for NaN, which passes both range comparisons because each of them
    // is false. Overflow gives infinity and stops here as well.
    if (quoted_[i] || w.empty() || *endp != '\0' || !std::isfinite(value) || value < low || value > high)
      Fail(std::string(what) + " must be a number from " + Number(low) + " to " + Number(high) + ", not \"" +
           Printable(w) + "\"");
    return value;
  }
  // Reads two words, X at i and Y right after it.
  Vec2 PointAt(size_t i) const {
    return {Decimal(i, -kMaxPixels, kMaxPixels, "X"), Decimal(i + 1, -kMaxPixels, kMaxPixels, "Y")};
  }

 private:
  void Split(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      if (text[i] != '"') {
        const size_t end = text.find(' ', i);
        words_.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
        quoted_.push_back(false);
        i = end == std::string::npos ? text.size() : end;
        continue;
      }
      i = Unquote(text, i + 1);
    }
  }
  // Reads the string that starts after its opening quote at `i`; returns where the line goes on.
  size_t Unquote(const std::string& text, size_t i) {
    std::string out;
    for (; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] != '\\') {
        out += text[i];
        continue;
      }
      // A backslash at the very end leaves the loop and is then reported as an unclosed string.
      if (++i >= text.size()) break;
      if (text[i] == '"' || text[i] == '\\') {
        // For \x0a, i stands on the x, the two digits give byte 10, and adding 2 leaves i on the
        // last digit for the loop to step past. Both digits must be there.
        out += text[i];
      } else if (text[i] == 'x' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        Fail("a string holds the unknown escape \\" + Printable(text.substr(i, 1)));
      }
    }
    if (i >= text.size()) Fail("a string is not closed");
    // A closing quote must be followed by a space or the end of the line, so "a"b is an error and
    // not two words.
    if (i + 1 < text.size() && text[i + 1] != ' ') Fail("a string runs into the next word");
    words_.push_back(std::move(out));
    quoted_.push_back(true);
    return i + 1;
  }

  const std::string* file_;
  int line_;
  // Grows in step with quoted_: entry i of one belongs to entry i of the other, and each push has
  // to go to both.
  std::vector<std::string> words_;
  std::vector<bool> quoted_;
};

InputEvent Touch(const LineReader& r, InputEvent::Kind kind) {
  constexpr int64_t kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  // Word 0 is the frame and word 1 the kind, so the finger is word 2 and a point starts at word 3.
  InputEvent e{kind, static_cast<int>(r.Integer(2, kLow, kHigh, "the finger")), {}};
  if (kind == InputEvent::Kind::TouchCancel) {
    r.ExpectSize(3, "FRAME cancel FINGER");
  } else {
    r.ExpectSize(5, "FRAME down|move|up FINGER X Y");
    e.at = r.PointAt(3);
  }
  return e;
}

// The frame in word 0 is left to ReadEvents; this reads the kind and what follows it. Each kind
// checks its word count, so extra words are an error and not ignored.
ReplayFile::Input ParseInput(const LineReader& r) {
  const std::string& kind = r.Word(1);
  auto size = [&r](size_t i) { return static_cast<int>(r.Integer(i, 1, kMaxReplayScreen, "a screen side")); };
  if (kind == "screen") {
    r.ExpectSize(4, "FRAME screen W H");
    return InputEvent{InputEvent::Kind::ScreenSize, 0, {static_cast<float>(size(2)), static_cast<float>(size(3))}};
  }
  if (kind == "pointer") {
    r.ExpectSize(4, "FRAME pointer X Y");
    return InputEvent{InputEvent::Kind::PointerMove, Input::kMouseId, r.PointAt(2)};
  }
  if (kind == "down") return Touch(r, InputEvent::Kind::TouchDown);
  if (kind == "move") return Touch(r, InputEvent::Kind::TouchMove);
  if (kind == "up") return Touch(r, InputEvent::Kind::TouchUp);
  if (kind == "cancel") return Touch(r, InputEvent::Kind::TouchCancel);
  if (kind == "op") {
    // The frame and the word op take two places, hence the 2 added to the limit and the minimum of
    // three.
    if (r.size() < 3 || r.size() > 2 + kMaxReplayWords) r.Fail("expected \"FRAME op WORDS...\" with 1 to 16 words");
    ReplayFile::Operation op;
    // Bare and quoted words are both accepted, and the operation keeps only their text.
    for (size_t i = 2; i < r.size(); ++i) op.words.push_back(r.Word(i));
    return op;
  }
  if (kind == "resize") {
    r.ExpectSize(4, "FRAME resize W H");
    return ReplayFile::Resize{size(2), size(3)};
  }
  if (kind == "wheel") {
    r.ExpectSize(5, "FRAME wheel X Y STEPS");
    return ReplayFile::Wheel{r.PointAt(2), r.Decimal(4, -1000, 1000, "the wheel's steps")};
  }
  if (kind == "speed") {
    r.ExpectSize(3, "FRAME speed N");
    return ReplayFile::Speed{static_cast<int>(r.Integer(2, 1, 3, "the speed"))};
  }
  if (kind == "clock") {
    r.ExpectSize(5, "FRAME clock READ YYYY/MM/DD HH:MM:SS");
    // A date that does not parse gives an empty result, which is reported with the text that was
    // read.
    const auto time = DateTime::Parse(r.Word(3) + " " + r.Word(4));
    if (!time) r.Fail("\"" + Printable(r.Word(3) + " " + r.Word(4)) + "\" is not a date and time");
    return ReplayFile::ClockRead{static_cast<uint64_t>(r.Integer(2, 0, INT64_MAX, "the reading")), *time};
  }
  r.Fail("unknown event \"" + Printable(kind) + "\"");
}

// Walks the lines of the file in order, each header line where it belongs.
class Parser {
 public:
  // The text is copied into the stream, but the file name is only referred to and must outlive the
  // parser.
  Parser(const std::string& text, const std::string& fileName) : file_(fileName), in_(text) {}

  ReplayFile Parse() {
    ReplayFile replay;
    Next();
    // The raw line is compared, so trailing spaces or a carriage return also make it fail.
    if (line_text_ != kMagic)
      Here().Fail("not a replay of this game (its first line is not \"" + std::string(kMagic) + "\")");
    // Each Header call reads one more line, so the order of these statements is the order of the
    // lines in the file.
    replay.dataVersion = Header("data", "data \"VERSION\"").Text(1);
    replay.seed = static_cast<uint64_t>(Header("seed", "seed N").Integer(1, 0, INT64_MAX, "the seed"));
    replay.step = Header("step", "step SECONDS").Decimal(1, 1e-4f, 1.0f, "the step");
    {
      LineReader screen = Header("screen", "screen W H", 3);
      replay.width = static_cast<int>(screen.Integer(1, 1, kMaxReplayScreen, "the width"));
      replay.height = static_cast<int>(screen.Integer(2, 1, kMaxReplayScreen, "the height"));
    }
    replay.notice = Header("notice", "notice \"TEXT\"").Text(1);
    ReadSave(replay);
    ReadEvents(replay);
    return replay;
  }

 private:
  LineReader Next() {
    if (!std::getline(in_, line_text_)) {
      // Counted although nothing was read, so the error points to the line where more was
      // expected.
      ++line_;
      Here().Fail("the replay ends before its \"end\" line");
    }
    ++line_;
    // Checked before the line is split, so an overlong line costs no further work.
    if (line_text_.size() > kMaxReplayLineBytes) Here().Fail("the line is longer than 4096 bytes");
    return Here();
  }
  LineReader Here() const { return LineReader(file_, line_, line_text_); }
  LineReader Header(const char* key, const char* usage, size_t words = 2) {
    LineReader r = Next();
    if (r.size() == 0 || r.Word(0) != key) r.Fail(std::string("expected \"") + usage + "\"");
    r.ExpectSize(words, usage);
    return r;
  }

  void ReadSave(ReplayFile& replay) {
    // One set covers both kinds of entry, so a key used for an int can't come back as a text.
    std::set<std::string> keys;
    for (LineReader r = Next();; r = Next()) {
      // The "events" line is used up here, so ReadEvents starts at the first event.
      if (r.size() == 1 && r.Word(0) == "events") return;
      if (r.size() == 0 || (r.Word(0) != "int" && r.Word(0) != "text"))
        r.Fail("expected a save entry (int \"KEY\" N, text \"KEY\" \"VALUE\") or \"events\"");
      r.ExpectSize(3, r.Word(0) == "int" ? "int \"KEY\" N" : "text \"KEY\" \"VALUE\"");
      const std::string key = r.Text(1);
      if (!keys.insert(key).second) r.Fail("the save entry \"" + Printable(key) + "\" comes twice");
      // Tested after the insertion, so a save with exactly the limit of entries is still accepted.
      if (keys.size() > kMaxReplaySaveEntries) r.Fail("more than 10000 save entries");
      if (r.Word(0) == "int")
        replay.save.ints[key] = static_cast<int32_t>(r.Integer(2, INT32_MIN, INT32_MAX, "the value"));
      else
        replay.save.strings[key] = r.Text(2);
    }
  }

  // Frames may repeat but not go back, as several inputs can fall in one frame. Clock readings
  // must rise strictly, though gaps are allowed: 0, 1, 5 is fine, while 0, 1, 1 fails because the
  // next reading must be at least 2.
  void ReadEvents(ReplayFile& replay) {
    uint64_t lastFrame = 0;
    uint64_t nextRead = 0;
    for (LineReader r = Next();; r = Next()) {
      if (r.size() == 0) r.Fail("an empty line among the events");
      const bool end = r.Word(0) == "end";
      // An event starts with its frame, but the last line has the word end first, so the frame's
      // index depends on which it is.
      const auto frame =
          static_cast<uint64_t>(r.Integer(end ? 1 : 0, 0, static_cast<int64_t>(kMaxReplayFrames), "the frame"));
      // This covers the end line too: a replay can't end before the frame of its last event.
      if (frame < lastFrame) r.Fail("the frame goes back from " + std::to_string(lastFrame));
      lastFrame = frame;
      if (end) {
        r.ExpectSize(2, "end FRAME");
        replay.end = frame;
        break;
      }
      if (replay.events.size() >= kMaxReplayEvents) r.Fail("more than 8000000 events");
      // The line number is stored with the event, so it can still be traced to its place in the
      // file after parsing.
      ReplayFile::Event event{frame, ParseInput(r), line_};
      if (auto* read = std::get_if<ReplayFile::ClockRead>(&event.input)) {
        if (read->read < nextRead) r.Fail("the clock readings go back");
        nextRead = read->read + 1;
      }
      replay.events.push_back(std::move(event));
    }
    std::string rest;
    // Empty lines after the end are let through; a line with even one space counts as content.
    while (std::getline(in_, rest)) {
      ++line_;
      if (!rest.empty()) Here().Fail("something follows the \"end\" line");
    }
  }

  const std::string& file_;
  std::istringstream in_;
  std::string line_text_;
  int line_ = 0;
};

}  // namespace

std::string WriteReplay(const ReplayFile& replay) {
  std::ostringstream out;
  out << kMagic << "\n"
      << "data " << Quote(replay.dataVersion) << "\n"
      << "seed " << replay.seed << "\n"
      << "step " << Number(replay.step) << "\n"
      << "screen " << replay.width << " " << replay.height << "\n"
      << "notice " << Quote(replay.notice) << "\n";
  // ReadSave takes the two kinds in any order; writing the ints first is only this writer's habit.
  for (const auto& [key, value] : replay.save.ints) out << "int " << Quote(key) << " " << value << "\n";
  for (const auto& [key, value] : replay.save.strings) out << "text " << Quote(key) << " " << Quote(value) << "\n";
  out << "events\n";
  // visit picks the EventWriter overload for the kind of input held, so a new kind needs an
  // overload there and a branch in ParseInput.
  for (const auto& e : replay.events) out << e.frame << " " << std::visit(EventWriter{}, e.input) << "\n";
  out << "end " << replay.end << "\n";
  return out.str();
}

ReplayFile ParseReplay(const std::string& text, const std::string& fileName) {
  // Checked before Parser copies the text. The shift turns bytes into units of 1048576, so a limit
  // of 2097152 would be shown as 2 MB.
  if (text.size() > kMaxReplayBytes)
    throw ReplayError(fileName + ": the replay is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MB");
  return Parser(text, fileName).Parse();
}

std::string DataVersionLine(const std::string& versionFile) {
  // Without a newline, find gives npos and the whole text is taken. "1.2\r\n" gives "1.2", and an
  // empty text gives an empty line.
  std::string line = versionFile.substr(0, versionFile.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
