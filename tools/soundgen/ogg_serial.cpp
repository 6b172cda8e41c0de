/*
 * Loads the whole stream into memory and steps from page to page by the sizes in their headers,
 * patching each in the buffer. A page's checksum is taken last, since it covers the new serial.
 * The file is written back only when the walk ends exactly on the last byte, so a malformed stream
 * stays as it was on disk.
 */
#include "ogg_serial.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, starting from 0.
uint32_t OggCrc(const unsigned char* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

}  // namespace

bool FixSerialNumber(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return false;
  constexpr uint32_t kSerial = 0x53475444;  // "SGTD"
  size_t page = 0;
  while (page + 27 <= bytes.size()) {
    if (std::memcmp(&bytes[page], "OggS", 4) != 0) return false;
    const size_t segments = bytes[page + 26];
    if (page + 27 + segments > bytes.size()) return false;
    // The fixed header, the segment table, then the data: two segments of 255 and 10 bytes give 27
    // + 2 + 265 = 294.
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += bytes[page + 27 + i];
    if (page + length > bytes.size()) return false;
    // Both fields are little-endian, so the serial's first byte is 0x44. The checksum field must
    // be zero while the CRC is taken.
    for (int i = 0; i < 4; ++i) {
      bytes[page + 14 + static_cast<size_t>(i)] = static_cast<unsigned char>(kSerial >> (8 * i));
      bytes[page + 22 + static_cast<size_t>(i)] = 0;
    }
    const uint32_t crc = OggCrc(&bytes[page], length);
    for (int i = 0; i < 4; ++i) bytes[page + 22 + static_cast<size_t>(i)] = static_cast<unsigned char>(crc >> (8 * i));
    page += length;
  }
  if (page != bytes.size()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
