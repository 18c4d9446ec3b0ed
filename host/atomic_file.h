// Writing a whole file so that a reader finds either the earlier file, untouched, or the complete
// new one: never a half-written file. Everything the programs write (pictures, GIFs, movies,
// reports, the kept memory) goes through here.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

class AtomicFile {
 public:
  // Opens a fresh temporary file beside `path` (in the same folder, so that the final rename
  // stays on one file system). A symbolic link is followed: the file it names is replaced, the
  // link stays. A `path` that exists and is no regular file (a device such as /dev/stdout, a
  // pipe) cannot be replaced: it is written directly, and Commit() reports its errors. On
  // failure IsOpen() is false and Error() says why, as "path: reason" with the system's reason.
  explicit AtomicFile(std::string path);
  // Removes the temporary file unless Commit() succeeded; `path` is left as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool IsOpen() const { return stream_ != nullptr; }
  // The temporary file to write into; null when the open failed. Owned here: never fclose it.
  FILE* Stream() const { return stream_; }
  const std::string& Path() const { return path_; }

  // Flushes, syncs and closes the temporary file and renames it over `path`. Returns true when
  // the new file is in place. On any failure (a write error seen on the stream, a full disk,
  // the folder gone) the temporary is removed, `path` is untouched and Error() gives the reason.
  bool Commit();
  // Gives up: the temporary is removed and `path` stays as it was.
  void Abandon();

  const std::string& Error() const { return error_; }

 private:
  void Fail(int errorNumber);

  std::string path_;
  std::string target_;         // the file renamed over: path_ with its links followed
  std::string temporaryPath_;  // empty while writing directly into a device or pipe
  FILE* stream_ = nullptr;
  std::string error_;
};

// Writes `bytes` as the whole of `path` through an AtomicFile. Returns "" when written, else
// "path: reason".
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);
