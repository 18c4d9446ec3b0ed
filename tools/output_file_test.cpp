#include "tools/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(OutputFile, WritesOnlyWhenTheBytesChange) {
  const fs::path directory = fs::temp_directory_path() / "korvan_output_file_test";
  fs::remove_all(directory);
  fs::create_directories(directory);
  const fs::path path = directory / "table.cpp";
  ASSERT_TRUE(WriteOutputFile(path.c_str(), "one\n"));
  EXPECT_EQ(Read(path), "one\n");

  // Dated far back: the same bytes leave the file and its date alone, other bytes replace it.
  const fs::file_time_type longAgo = fs::last_write_time(path) - std::chrono::hours(24 * 365);
  fs::last_write_time(path, longAgo);
  ASSERT_TRUE(WriteOutputFile(path.c_str(), "one\n"));
  EXPECT_EQ(fs::last_write_time(path), longAgo);
  for (const char* content : {"two\n", "one\n", ""}) {
    ASSERT_TRUE(WriteOutputFile(path.c_str(), content));
    EXPECT_EQ(Read(path), content);
    EXPECT_NE(fs::last_write_time(path), longAgo) << content;
    fs::last_write_time(path, longAgo);
  }
  EXPECT_FALSE(fs::exists(directory / "table.cpp.part"));

  // A path that cannot be written is reported, and leaves no part file behind.
  EXPECT_FALSE(WriteOutputFile((directory / "missing" / "table.cpp").c_str(), "one\n"));
  fs::remove_all(directory);
}

}  // namespace
