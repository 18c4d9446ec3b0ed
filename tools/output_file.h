// How every build-time compiler writes what it made: the whole content to the path, or a message
// on standard error and false, so the build stops instead of compiling a half-written table. The
// content goes to PATH.part first and is renamed into place once complete. A file that already
// holds exactly these bytes is left untouched, so its time stays and nothing that depends on it
// is built again.
#pragma once
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

inline bool WriteOutputFile(const char* path, const std::string& content) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old && std::string(std::istreambuf_iterator<char>(old), {}) == content) return true;
  }
  const std::string part = std::string(path) + ".part";
  std::ofstream out(part, std::ios::binary);
  out << content;
  out.close();
  if (out && std::rename(part.c_str(), path) == 0) return true;
  std::remove(part.c_str());
  std::fprintf(stderr, "%s: cannot write\n", path);
  return false;
}
