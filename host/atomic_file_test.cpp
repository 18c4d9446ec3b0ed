#include "host/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A fresh folder per test, removed afterwards.
struct AtomicFileTest : testing::Test {
  fs::path folder =
      fs::temp_directory_path() / ("korvan-atomic-" + std::to_string(getpid()) + "-" +
                                   testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
  }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingBeside) {
  const fs::path target = folder / "picture.png";
  EXPECT_EQ(WriteFileAtomically(target, "first, longer content"), "");
  EXPECT_EQ(WriteFileAtomically(target, "second"), "");
  EXPECT_EQ(ReadAll(target), "second");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(AtomicFileTest, AbandonedOrUnopenableWritesLeaveTheEarlierFile) {
  const fs::path target = folder / "movie.kmv";
  ASSERT_EQ(WriteFileAtomically(target, "earlier"), "");
  {
    AtomicFile file(target);
    ASSERT_TRUE(file.IsOpen());
    std::fputs("half of a new", file.Stream());
  }  // dropped without Commit
  EXPECT_EQ(ReadAll(target), "earlier");
  EXPECT_EQ(FilesInFolder(), 1u);

  const std::string missing = (folder / "no-such-folder" / "x.png").string();
  EXPECT_EQ(WriteFileAtomically(missing, "x"), missing + ": No such file or directory");
}

// A device is written, never replaced: a program run as root must not put a file in its place.
// A link stays a link; the file it names gets the new bytes.
TEST_F(AtomicFileTest, DevicesAreWrittenAndLinksFollowed) {
  EXPECT_EQ(WriteFileAtomically("/dev/full", "x"), "/dev/full: No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(WriteFileAtomically("/dev/null", "x"), "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  const fs::path real = folder / "real.png", link = folder / "link.png";
  ASSERT_EQ(WriteFileAtomically(real, "old"), "");
  fs::create_symlink(real, link);
  EXPECT_EQ(WriteFileAtomically(link, "new"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new");
  EXPECT_EQ(FilesInFolder(), 2u);
}

// A full disk, as a file-size limit: the write fails with the system's reason, the earlier file
// stays byte for byte and no temporary remains. Runs in a child so the limit stays there.
TEST_F(AtomicFileTest, AFullDiskKeepsTheEarlierFile) {
  const fs::path target = folder / "big.png";
  ASSERT_EQ(WriteFileAtomically(target, "earlier picture"), "");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{.rlim_cur = 4096, .rlim_max = 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error = WriteFileAtomically(target, std::string(1 << 20, 'x'));
    _exit(error == target.string() + ": File too large" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadAll(target), "earlier picture");
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
