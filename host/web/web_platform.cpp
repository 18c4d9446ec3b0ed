#include "host/web/web_platform.h"

#include <algorithm>
#include <limits>

#include "host/clocks.h"
#include "host/instrument_view.h"
#include "host/key_input.h"
#include "host/line_description.h"
#include "host/line_file/line_exercise.h"
#include "host/line_file/line_file.h"
#include "host/menu_commands.h"
#include "host/movie.h"
#include "host/power.h"
#include "host/web/page_locale.h"

namespace {

constexpr double kAfterKeyMs = 300;  // a link lets each key settle, as key scripts do
constexpr double kKeyFlashMs = 120;  // how long a key played by a link shows pressed

}  // namespace

WebPlatform::WebPlatform(PageBridge& page) : page_(page) {}

void WebPlatform::Schedule(double delayMs, std::function<void()> work) {
  agenda_.Schedule(delayMs, std::move(work));
}

bool WebPlatform::WaitAndDispatch() {
  agenda_.AdvanceTo(page_.NowMs());
  // While the firmware waits for a key and reads no ticks, the page sleeps from second to second;
  // the ticks in between are run on waking, before the firmware sees anything.
  const bool ticks = TicksNeeded();
  ClearTicksRead();
  clocksIdle_ = InstrumentPower() == PowerOff && CurrentMovie().state == MovieIdle;
  const double due = agenda_.NextDue(!clocksIdle_, ticks);
  const double now = agenda_.Now();
  if (due > now) page_.Sleep(due == Agenda::kNever ? -1 : due - now);
  Dispatch(std::max(now, page_.NowMs()));
  return true;
}

// Every moment due by now, one after the other, as the headless backend runs them; then the page's
// events, at the page's time.
void WebPlatform::Dispatch(double now) {
  for (double t = agenda_.NextDue(); t <= now; t = agenda_.NextDue())
    agenda_.RunMoment(t, clocksIdle_, [] { return true; });
  agenda_.AdvanceTo(now);
  PageEvent event;
  while (page_.TakeEvent(event)) HandleEvent(event);
}

void WebPlatform::HandleEvent(const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::ButtonDown:
      if (event.value >= 0 && event.value < kKeyCount) PressButton(event.value, false);
      break;
    case PageEvent::ButtonUp:
      if (event.value >= 0 && event.value < kKeyCount) ReleaseButton(event.value);
      break;
    case PageEvent::PcKey:
      LogKey(KeyForVirtualKey(static_cast<uint32_t>(event.value)));
      PcKeyDown(static_cast<uint32_t>(event.value), 1);
      break;
    case PageEvent::PcCharacter:
      LogKey(KeyForCharacter(static_cast<uint32_t>(event.value)));
      PcChar(static_cast<uint32_t>(event.value), 1);
      break;
    case PageEvent::Command:
      MenuCommand(event.value);
      break;
    case PageEvent::None:
      break;
  }
}

// A key reaches the link log as the instrument takes it: not while a movie plays (user keys do
// nothing then), and not while the instrument is off unless it is the power key.
void WebPlatform::LogKey(int key) {
  if (key < 0 || key >= kKeyCount || MovieIsPlaying()) return;
  if (InstrumentPower() == PowerOff && key != KiPower) return;
  log_.push_back({agenda_.Now(), key, 0});
}

void WebPlatform::PressButton(int key, bool fromLink) {
  HeldButton& b = buttons_[key];
  if (b.repeat.count != 0) return;  // already down (a second pointer on the same key)
  ++b.generation;
  const size_t logged = log_.size();
  LogKey(key);
  b.logEntry = log_.size() > logged ? static_cast<int>(logged) : -1;
  if (fromLink) page_.ShowKey(key, true);
  KeyButtonEvent(key, b.repeat.Press());
  ScheduleRepeat(key, b.generation, kButtonFirstRepeatMs);
}

void WebPlatform::ScheduleRepeat(int key, uint64_t generation, uint32_t intervalMs) {
  Schedule(intervalMs, [this, key, generation, intervalMs] {
    HeldButton& b = buttons_[key];
    if (b.generation != generation || b.repeat.count == 0) return;
    uint32_t next = 0;
    KeyButtonEvent(key, b.repeat.TimerStep(&next));
    ScheduleRepeat(key, generation, next ? next : intervalMs);
  });
}

void WebPlatform::ReleaseButton(int key) {
  HeldButton& b = buttons_[key];
  const bool repeated = b.repeat.count > 1;
  if (!b.repeat.Release()) return;
  ++b.generation;
  // A hold matters to a link only where it repeated; any other press is a press.
  if (b.logEntry >= 0 && repeated && keyTable[key].repeatMode != RepeatSingle)
    log_[b.logEntry].holdMs = agenda_.Now() - log_[b.logEntry].atMs;
  b.logEntry = -1;
  page_.ShowKey(key, false);
}

void WebPlatform::InvalidateDisplay() {
  page_.Paint(DisplayShowsFrame() ? DisplayedFrame() : nullptr);
}

int WebPlatform::StartOneShot(uint32_t ms, void (*done)()) {
  return agenda_.StartOneShotAt(std::max(agenda_.Now(), page_.NowMs()) + ms, done);
}

void WebPlatform::StopOneShot(int id) {
  agenda_.StopOneShot(id);
}

bool WebPlatform::AskYesNo(const char* caption, const char* text) {
  return page_.Confirm(caption, text);
}

void WebPlatform::ShowError(const char* caption, const char* text) {
  page_.Alert(caption, text);
}

void WebPlatform::ShowInfo(const char* caption, const char* text) {
  page_.Alert(caption, text);
}

void WebPlatform::SetMenuCheck(int command, bool checked) {
  page_.SetCheck(command, checked);
}

int WebPlatform::LocalePrimaryLanguage() {
  return PrimaryLanguageForTag(languageTag_.empty() ? page_.LanguageTag() : languageTag_);
}

LocalDateTime WebPlatform::LocalTime() {
  return page_.LocalTime();
}

std::string WebPlatform::OpenFragment(const std::string& fragment) {
  const PageFragment parts = ParsePageFragment(fragment);
  if (!parts.lang.empty()) languageTag_ = parts.lang;
  std::string problem;
  if (!parts.line.empty()) problem = ConnectLinePreset(parts.line);
  if (parts.keys.empty()) return problem;
  ParsedScript parsed = ParseLinkKeys(parts.keys);
  if (parsed.error)
    return "The link's keys are not played: step " + std::to_string(parsed.error->line) + ": " +
           parsed.error->message;
  link_ = std::move(parsed.commands);
  linkStep_ = 0;
  Schedule(0, [this] { PlayLinkStep(); });
  return "";
}

void WebPlatform::PlayLinkStep() {
  while (linkStep_ < link_.size()) {
    const ScriptCommand c = link_[linkStep_++];
    switch (c.kind) {
      case ScriptCommand::Press:
        LogKey(c.key);
        page_.ShowKey(c.key, true);
        Schedule(kKeyFlashMs, [this, key = c.key] {
          if (buttons_[key].repeat.count == 0) page_.ShowKey(key, false);
        });
        KeyButtonEvent(c.key, 1);
        return Schedule(kAfterKeyMs, [this] { PlayLinkStep(); });
      case ScriptCommand::Hold: {
        const int key = c.key;
        // The release is due first, so a repeat due at the same moment finds the key let go.
        Schedule(static_cast<double>(c.durationMs), [this, key] { ReleaseButton(key); });
        PressButton(key, true);
        return Schedule(static_cast<double>(c.durationMs) + kAfterKeyMs,
                        [this] { PlayLinkStep(); });
      }
      case ScriptCommand::Wait:
        return Schedule(static_cast<double>(c.durationMs), [this] { PlayLinkStep(); });
      default:
        break;  // nothing else is accepted in a link
    }
  }
}

std::string WebPlatform::LinkFragment() const {
  std::string tag = languageTag_.empty() ? page_.LanguageTag() : languageTag_;
  std::string out = "lang=" + EncodeFragmentValue(tag);
  // The line goes with the link when it is a preset or an exercise (a page opens only those by
  // name).
  if (const LineDescription* line = ConnectedLine(); line && IsLinePreset(line->name))
    out += "&line=" + EncodeFragmentValue(line->name);
  const std::string keys = LinkKeys(log_);
  if (!keys.empty()) out += "&keys=" + keys;
  return out;
}

std::string ConnectLinePreset(const std::string& name) {
  if (!IsLinePreset(name)) {
    std::string names;
    for (const LinePreset& p : LinePresets())
      names += (names.empty() ? "" : ", ") + std::string(p.name);
    return "The link's line is not a preset (" + names +
           ") nor exercise:SEED; the demonstration values stand.";
  }
  const LineFileResult line = LoadLine(name);
  if (!line.ok) return line.error;
  ConnectLine(line.line);
  return "";
}

bool IsLinePreset(const std::string& name) {
  if (ExerciseSeed(name)) return true;
  for (const LinePreset& p : LinePresets()) {
    if (name == p.name) return true;
  }
  return false;
}
