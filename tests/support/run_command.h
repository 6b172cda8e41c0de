#pragma once
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

// Runs a shell command; returns its exit status (-1 when it did not exit normally) and appends
// what it printed, both streams, to `output`.
inline int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A path quoted for the shell (the test folders hold no quote characters).
inline std::string ShellQuoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
