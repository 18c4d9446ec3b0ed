// Catalogue texts put on the display by TextId, in the current language and font.
#pragma once
#include <cstdint>

void PutText(int32_t id);
void PutTextRight(int32_t id);
void PutTextCentred(int32_t id);
int32_t TextIdWidth(int32_t id);
