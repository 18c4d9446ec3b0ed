#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "firmware/reset_all.h"
#include "host/headless/headless_platform.h"
#include "host/headless/key_script.h"
#include "host/key_queue.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/power_cycle.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/page.h"

namespace {
// Reads keys until the power key: enough firmware to take whatever a movie feeds.
void KeyLoop() {
  while (ReadKeyCode() != KeyPower) {
  }
}
}  // namespace

void FuzzKeyScript(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ParsedScript parsed = ParseKeyScript(in);
  for (const ScriptCommand& c : parsed.commands) {
    bool keyed = c.kind == ScriptCommand::Press || c.kind == ScriptCommand::Hold;
    if (keyed && (c.key < 0 || c.key > 16)) std::abort();  // a parsed key is always a real key
  }
}

void FuzzMovieFile(const uint8_t* data, size_t size) {
  char path[] = "/tmp/korvan-fuzz-movie-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return;
  bool written = write(fd, data, size) == static_cast<ssize_t>(size);
  close(fd);
  if (written) {
    ResetAllState();
    HeadlessPlatform platform;
    SetPlatform(&platform);
    SetFirmwareEntry(KeyLoop);
    std::string saved = movieFilePath;
    movieFilePath = path;
    platform.Schedule(0, [] { MovieCommand(CmdMoviePlay); });
    platform.Schedule(20000, [&platform] { platform.RequestQuit(); });
    try {
      PowerCycleLoop();
    } catch (const HostQuit&) {
    }
    movieFilePath = saved;
    SetFirmwareEntry(nullptr);
    SetPlatform(nullptr);
  }
  unlink(path);
}

void FuzzPackedImage(const uint8_t* data, size_t size) {
  if (size < 2) return;
  ResetAllState();
  // The first two bytes place the image, partly off the screen as often as not.
  int32_t x = static_cast<int8_t>(data[0]) * 3;
  int32_t y = static_cast<int8_t>(data[1]) * 2;
  if (data[0] & 1) SetInverseColours();
  DrawImageData(data + 2, static_cast<uint32_t>(size - 2), x, y);
}

void FuzzMarkupPage(const uint8_t* data, size_t size) {
  ResetAllState();
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  SelectFont(size > 0 ? data[0] % 4 : 2);
  RenderPageText(text.c_str());
}
