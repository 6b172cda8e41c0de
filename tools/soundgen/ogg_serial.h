#pragma once
#include <filesystem>

// libsndfile gives every Ogg stream a random serial number; a fixed one makes each build's files
// identical byte for byte. Rewrites every page of `file` with that serial and a new checksum;
// false when the file is not a well-formed Ogg stream.
bool FixSerialNumber(const std::filesystem::path& file);
