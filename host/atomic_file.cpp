/*
 * Writes a file through a temporary beside its target and renames it into place on Commit. The
 * constructor resolves a symbolic link to its target and creates the temporary exclusively. A path
 * that exists but is not a regular file is opened directly, with no temporary. Commit flushes,
 * syncs, closes and renames; any failure records "path: reason" and removes the temporary. Abandon
 * and the destructor discard an uncommitted temporary.
 */
#include "host/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#if __has_include(<unistd.h>)
#include <unistd.h>
// Defined only where unistd.h exists; it gates the fsync in Commit.
#define KORVAN_HAVE_FSYNC 1
#endif

namespace {

// A name beside `path` that no other writer uses: the path, a dot, and random letters. Opened
// with "x" so that an existing file of that name is never reused.
FILE* OpenFreshBeside(const std::string& path, std::string& chosen) {
  // One generator for every call, seeded once from the system's random device.
  static std::mt19937 random{std::random_device{}()};
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 16; ++attempt) {
    chosen = path + ".tmp-";
    // The minus one leaves out the array's terminating NUL: 36 letters.
    for (int i = 0; i < 8; ++i) chosen += kLetters[random() % (sizeof kLetters - 1)];
    errno = 0;
    if (FILE* f = std::fopen(chosen.c_str(), "wbx")) return f;
    // Only a name collision is retried, up to 16 times; any other error fails at once.
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(path_) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_status status = fs::status(path_, ignored);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    errno = 0;
    stream_ = std::fopen(path_.c_str(), "wb");
    if (!stream_) Fail(errno ? errno : EIO);
    return;
  }
  if (fs::is_symlink(fs::symlink_status(path_, ignored))) {
    const fs::path resolved = fs::weakly_canonical(path_, ignored);
    if (!ignored) target_ = resolved.string();
  }
  stream_ = OpenFreshBeside(target_, temporaryPath_);
  if (!stream_) {
    Fail(errno ? errno : EEXIST);
    // Cleared so that Abandon never removes a name this object did not create.
    temporaryPath_.clear();
  }
}

AtomicFile::~AtomicFile() {
  Abandon();
}

void AtomicFile::Fail(int errorNumber) {
  error_ = path_ + ": " + std::strerror(errorNumber);
}

void AtomicFile::Abandon() {
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  temporaryPath_.clear();
}

bool AtomicFile::Commit() {
  if (!stream_) {
    if (error_.empty()) Fail(EBADF);
    return false;
  }
  errno = 0;
  bool good = std::fflush(stream_) == 0 && !std::ferror(stream_);
  // Taken before fsync can overwrite errno.
  int reason = errno ? errno : EIO;
#ifdef KORVAN_HAVE_FSYNC
  // EINVAL and EROFS mean this file cannot be synced, not that the data is lost, so they count as
  // success.
  if (good && fsync(fileno(stream_)) != 0 && errno != EINVAL && errno != EROFS) {
    good = false;
    reason = errno;
  }
#endif
  FILE* closing = stream_;
  // Nulled before fclose, so a failing close is never followed by a second one from the
  // destructor.
  stream_ = nullptr;
  errno = 0;
  if (std::fclose(closing) != 0 && good) {
    good = false;
    reason = errno ? errno : EIO;
  }
  if (good && !temporaryPath_.empty() &&
      std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    good = false;
    reason = errno;
  }
  if (!good) {
    Fail(reason);
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
  }
  // Cleared after a rename as well, so the destructor's Abandon removes nothing.
  temporaryPath_.clear();
  return good;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  if (!file.IsOpen()) return file.Error();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
    // Built before Abandon, whose remove may change errno.
    std::string reason = path + ": " + std::strerror(errno ? errno : EIO);
    file.Abandon();
    return reason;
  }
  return file.Commit() ? "" : file.Error();
}
