#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A data folder of this fuzzing process: every input is written into it before the game reads it
// through its own loader, so the targets exercise exactly the code the game runs.
class FuzzFolder {
 public:
  FuzzFolder() : root_(std::filesystem::temp_directory_path() / ("sanguo-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root_ / "maps");
  }
  ~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  void Write(const std::string& rel, std::string_view bytes) const {
    std::ofstream(root_ / rel, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path root_;
};

// The input's parts between NUL bytes; missing parts are empty.
inline std::vector<std::string_view> InputParts(const uint8_t* data, size_t size, size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  for (size_t i = 0; i + 1 < count; ++i) {
    const size_t end = rest.find('\0');
    parts.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  parts.push_back(rest);
  return parts;
}

// A small level that passes every check, for targets that spoil only some of its files.
struct GoodLevel {
  static constexpr const char* kMoster =
      "id,name,attributes\nheader2\n"
      "1,小兵,100,10,0,0,0,150,100,0,0,0,0,120,100,0,0,0\n"
      "1001,刘备,800,60,20,10,10,150,100,20,20,10,10,250,800,0,0,0";
  static constexpr const char* kMap = "head,0,1,2,3,4,5\nr0,1,3,3,3,3,2\nr1,5,6,4,4,4,4";
  static constexpr const char* kWaves = "head\nlevel1,1|1,1";
  static constexpr const char* kScaling = "head\nlevel1,100|100|100|100,150|150|100|100";
};
