/*
 * Implements the stick on a folder of the PC. Every operation first checks that the root is a
 * reachable directory, then builds ROOT/KORVAN/RESULT or ROOT/KORVAN/SETUP. Names are checked with
 * UsbFileNameSafe, and filesystem failures become UsbStatus values. Put goes through AtomicFile,
 * which is committed only after the whole write has succeeded. List and Get only read and never
 * create the folders. The filesystem calls take a std::error_code instead of throwing.
 */
#include "host/usb_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/atomic_file.h"

namespace fs = std::filesystem;

namespace {

// An empty root counts as no device rather than as the current directory.
bool RootReachable(const std::string& root) {
  std::error_code e;
  return !root.empty() && fs::is_directory(root, e);
}

// Files larger than this are no setup or report of ours; reading stops short of them.
constexpr uintmax_t kLargestReadable = 1 << 20;

}  // namespace

std::string FolderUsbStick::FolderPath(UsbFolder folder) const {
  // Any folder other than Result maps to SETUP.
  return (fs::path(root_) / "KORVAN" / (folder == UsbFolder::Result ? "RESULT" : "SETUP")).string();
}

UsbStatus UsbStatusOfWriteError(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return UsbStatus::Full;
    default:
      return UsbStatus::WriteError;
  }
}

UsbStatus FolderUsbStick::Put(UsbFolder folder, const std::string& name, std::string_view bytes) {
  if (!RootReachable(root_)) return UsbStatus::NoDevice;
  if (!UsbFileNameSafe(name)) return UsbStatus::WriteError;
  std::error_code e;
  const std::string directory = FolderPath(folder);
  // Makes KORVAN and the subfolder when they are missing. A plain file in the way sets e, and its
  // error number is not ENOSPC, so the result is WriteError.
  fs::create_directories(directory, e);
  if (e) return UsbStatusOfWriteError(e.value());
  AtomicFile file((fs::path(directory) / name).string());
  if (!file.IsOpen()) return UsbStatusOfWriteError(file.ErrorNumber());
  // errno is cleared first so that a stale value is not taken as the reason. A short write that
  // leaves errno at 0 counts as EIO, which gives WriteError.
  errno = 0;
  // An empty file skips fwrite but is still committed, so a zero-byte file appears.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
    const int reason = errno ? errno : EIO;
    file.Abandon();
    return UsbStatusOfWriteError(reason);
  }
  // Commit can fail too, and its error number still decides between Full and WriteError.
  if (!file.Commit()) return UsbStatusOfWriteError(file.ErrorNumber());
  return UsbStatus::Ok;
}

UsbStatus FolderUsbStick::List(UsbFolder folder, std::vector<std::string>& names) {
  names.clear();
  if (!RootReachable(root_)) return UsbStatus::NoDevice;
  std::error_code e;
  const std::string directory = FolderPath(folder);
  if (!fs::is_directory(directory, e)) return UsbStatus::NoDirectory;
  fs::directory_iterator it(directory, e);
  if (e) return UsbStatus::ReadError;
  // increment(e) reports through e instead of throwing; the check at the top of the body catches
  // it.
  for (; it != fs::directory_iterator(); it.increment(e)) {
    if (e) return UsbStatus::ReadError;
    const std::string name = it->path().filename().string();
    // Dot files, names the stick would refuse and subfolders are left out of the list.
    if (UsbFileNameSafe(name) && it->is_regular_file(e)) names.push_back(name);
  }
  // Sorted so that the order does not depend on how the filesystem enumerates.
  std::sort(names.begin(), names.end());
  return UsbStatus::Ok;
}

UsbStatus FolderUsbStick::Get(UsbFolder folder, const std::string& name, std::string& bytes) {
  bytes.clear();
  if (!RootReachable(root_)) return UsbStatus::NoDevice;
  std::error_code e;
  const std::string directory = FolderPath(folder);
  if (!fs::is_directory(directory, e)) return UsbStatus::NoDirectory;
  // The folder is checked before the name, so a missing folder reports NoDirectory even for a bad
  // name.
  if (!UsbFileNameSafe(name)) return UsbStatus::ReadError;
  const fs::path path = fs::path(directory) / name;
  // Directories, missing files and files over 1 MiB are all ReadError.
  if (!fs::is_regular_file(path, e) || fs::file_size(path, e) > kLargestReadable || e)
    return UsbStatus::ReadError;
  std::ifstream in(path, std::ios::binary);
  if (!in) return UsbStatus::ReadError;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Only bad() counts, because reading up to the end always sets eof.
  if (in.bad()) return UsbStatus::ReadError;
  return UsbStatus::Ok;
}
