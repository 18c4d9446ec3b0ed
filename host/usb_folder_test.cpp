/*
 * Tests the folder stick in a fresh temporary directory for each test. Files must land under
 * KORVAN/SETUP and KORVAN/RESULT, and listing must skip hidden files and folders. A missing or
 * empty root must be NoDevice for every operation, and reading must create nothing. Unsafe names,
 * or a folder blocked by a file, must leave nothing behind.
 */
#include "host/usb_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class UsbFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the test so that tests never share one, and it is removed first
    // in case an earlier run left it.
    root = fs::temp_directory_path() /
           ("usb-folder-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<std::string> Files(const fs::path& directory) {
    std::vector<std::string> names;
    // Lists the raw entries, hidden ones included, unlike List; the tests use it to see what is
    // really on disk.
    for (const auto& e : fs::directory_iterator(directory)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root;
};

TEST_F(UsbFolderTest, WritesListsAndReadsInTheInstrumentsFolders) {
  FolderUsbStick stick(root.string());
  EXPECT_EQ(stick.Put(UsbFolder::Setup, "b.setup", "two"), UsbStatus::Ok);
  EXPECT_EQ(stick.Put(UsbFolder::Setup, "a.setup", "one"), UsbStatus::Ok);
  // An empty file is a valid write.
  EXPECT_EQ(stick.Put(UsbFolder::Result, "r.csv", ""), UsbStatus::Ok);
  EXPECT_EQ(Files(root / "KORVAN" / "SETUP"), (std::vector<std::string>{"a.setup", "b.setup"}));
  EXPECT_EQ(Files(root / "KORVAN" / "RESULT"), (std::vector<std::string>{"r.csv"}));
  // Added behind the stick's back, to show that List leaves out dot files and folders.
  std::ofstream(root / "KORVAN" / "SETUP" / ".hidden") << "x";
  fs::create_directory(root / "KORVAN" / "SETUP" / "folder");
  std::vector<std::string> names;
  EXPECT_EQ(stick.List(UsbFolder::Setup, names), UsbStatus::Ok);
  EXPECT_EQ(names, (std::vector<std::string>{"a.setup", "b.setup"}));
  std::string bytes;
  EXPECT_EQ(stick.Get(UsbFolder::Setup, "b.setup", bytes), UsbStatus::Ok);
  EXPECT_EQ(bytes, "two");
  // A folder or a missing file is a ReadError, not NoDirectory, because the SETUP folder exists.
  EXPECT_EQ(stick.Get(UsbFolder::Setup, "folder", bytes), UsbStatus::ReadError);
  EXPECT_EQ(stick.Get(UsbFolder::Setup, "none", bytes), UsbStatus::ReadError);
}

TEST_F(UsbFolderTest, AStickThatIsNotThereIsNoDevice) {
  // The root does not exist; the check at 287 shows that no operation made it.
  FolderUsbStick stick((root / "unplugged").string());
  std::vector<std::string> names;
  std::string bytes;
  EXPECT_EQ(stick.Put(UsbFolder::Result, "r.csv", "x"), UsbStatus::NoDevice);
  EXPECT_EQ(stick.List(UsbFolder::Setup, names), UsbStatus::NoDevice);
  EXPECT_EQ(stick.Get(UsbFolder::Setup, "a", bytes), UsbStatus::NoDevice);
  EXPECT_FALSE(fs::exists(root / "unplugged"));
  EXPECT_EQ(FolderUsbStick("").Put(UsbFolder::Result, "r.csv", "x"), UsbStatus::NoDevice);
}

TEST_F(UsbFolderTest, ReadingNeedsTheFolderThere) {
  FolderUsbStick stick(root.string());
  std::vector<std::string> names;
  // The root exists without KORVAN: NoDirectory, and the check after it shows that nothing was
  // created.
  EXPECT_EQ(stick.List(UsbFolder::Setup, names), UsbStatus::NoDirectory);
  EXPECT_FALSE(fs::exists(root / "KORVAN"));
}

// Names from outside never leave the folder; a folder that cannot be made leaves nothing.
TEST_F(UsbFolderTest, RefusesNamesThatLeaveTheFolderAndLeavesNothingOnFailure) {
  FolderUsbStick stick((root / "stick").string());
  fs::create_directories(root / "stick");
  // Parent paths, both separators, an empty name, a leading dot and a colon are all refused by
  // UsbFileNameSafe.
  for (const char* name : {"../escape", "a/b", "", ".hidden", "a\\b", "c:d"})
    EXPECT_EQ(stick.Put(UsbFolder::Setup, name, "x"), UsbStatus::WriteError) << name;
  std::string bytes;
  EXPECT_EQ(stick.Put(UsbFolder::Setup, "ok", "x"), UsbStatus::Ok);
  // Refused for its '/', even though the path would lead to a file that exists.
  EXPECT_EQ(stick.Get(UsbFolder::Setup, "../SETUP/ok", bytes), UsbStatus::ReadError);
  // Nothing escaped the stick's root.
  EXPECT_EQ(Files(root), (std::vector<std::string>{"stick"}));

  // A plain file named RESULT blocks the folder, so Put cannot make it.
  std::ofstream(root / "stick" / "KORVAN" / "RESULT") << "a file where the folder goes";
  EXPECT_EQ(stick.Put(UsbFolder::Result, "r.csv", "x"), UsbStatus::WriteError);
  // Only the blocking file and the SETUP folder from the earlier write remain.
  EXPECT_EQ(Files(root / "stick" / "KORVAN"), (std::vector<std::string>{"RESULT", "SETUP"}));
}

}  // namespace
