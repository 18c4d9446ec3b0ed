/*
 * Each function fills a TextBuffer with the text for the id via GetText, then hands it to
 * PutString, PutRight, PutCentred or TextWidth.
 */
#include "ui/text_output.h"

#include "ui/catalogue.h"
#include "ui/text.h"

void PutText(int32_t id) {
  TextBuffer buffer;
  GetText(buffer, id);
  PutString(buffer);
}

void PutTextRight(int32_t id) {
  TextBuffer buffer;
  GetText(buffer, id);
  PutRight(buffer);
}

void PutTextCentred(int32_t id) {
  TextBuffer buffer;
  GetText(buffer, id);
  PutCentred(buffer);
}

// The width is that of the text as fetched, so it matches what PutText would draw.
int32_t TextIdWidth(int32_t id) {
  TextBuffer buffer;
  GetText(buffer, id);
  return TextWidth(buffer);
}
