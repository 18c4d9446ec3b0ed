/*
 * Reads texts from the current language's column of the generated catalogue; an id outside 0 to
 * kTextCount-1 reads as an empty string or byte 0. GetText empties the buffer and then appends, so
 * both truncate the same way.
 */
#include "ui/catalogue.h"

#include <cstring>

namespace {
bool ValidId(int32_t id) {
  return id >= 0 && id < kTextCount;
}
}  // namespace

const char* CurrentText(int32_t id) {
  return ValidId(id) ? TextCatalogue[LanguageColumn()][id] : "";
}

void GetText(TextBuffer& buffer, int32_t id) {
  buffer[0] = '\0';
  AppendText(buffer, id);
}

void AppendText(TextBuffer& buffer, int32_t id) {
  // Bounding by 127 treats an unterminated buffer as full, so room is 0 and nothing is copied.
  const size_t used = strnlen(buffer, kTextBufferSize - 1);
  const size_t room = kTextBufferSize - 1 - used;
  const char* text = CurrentText(id);
  const size_t length = strnlen(text, room);
  std::memcpy(buffer + used, text, length);
  buffer[used + length] = '\0';
}

uint8_t TextByte(int32_t id, int32_t index) {
  if (!ValidId(id)) return 0;
  const int32_t column = LanguageColumn();
  if (index < 0 || index >= TextCatalogueLengths[column][id]) return 0;
  return static_cast<uint8_t>(TextCatalogue[column][id][index]);
}
