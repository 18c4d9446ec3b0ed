// How every build-time compiler writes what it made: the whole content to the path, or a message
// on standard error and false, so the build stops instead of compiling a half-written table.
#pragma once
#include <cstdio>
#include <fstream>
#include <string>

inline bool WriteOutputFile(const char* path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (out.flush()) return true;
  std::fprintf(stderr, "%s: cannot write\n", path);
  return false;
}
