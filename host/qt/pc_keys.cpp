/*
 * Translates Qt key codes to Windows virtual-key codes: digits, letters and function keys by range
 * arithmetic, the rest through kNamedKeys. The reverse direction names a code for display.
 * PcKeysFor and KeyboardHelpText read keyTable to list the PC keys and characters bound to each
 * instrument key.
 */
#include "host/qt/pc_keys.h"

#include <QStringList>
#include <iterator>

#include "host/keys.h"

namespace {

struct KeyPair {
  int qtKey;
  uint32_t virtualKey;
  const char* name;
};

// Keys whose Qt code differs from the virtual-key code. Letters and digits share their codes.
const KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, 8, "Backspace"}, {Qt::Key_Tab, 9, "Tab"},
    {Qt::Key_Return, 13, "Enter"},       {Qt::Key_Enter, 13, "Enter"},
    {Qt::Key_Pause, 19, "Pause"},        {Qt::Key_Escape, 27, "Esc"},
    {Qt::Key_Space, 32, "Space"},        {Qt::Key_PageUp, 33, "Page Up"},
    {Qt::Key_PageDown, 34, "Page Down"}, {Qt::Key_End, 35, "End"},
    {Qt::Key_Home, 36, "Home"},          {Qt::Key_Left, 37, "Left arrow"},
    {Qt::Key_Up, 38, "Up arrow"},        {Qt::Key_Right, 39, "Right arrow"},
    {Qt::Key_Down, 40, "Down arrow"},    {Qt::Key_Insert, 45, "Insert"},
    {Qt::Key_Delete, 46, "Delete"},
};

// Keypad digits take 0x60 to 0x69 and F1 to F24 take 112 to 135.
constexpr uint32_t kVkNumpad0 = 0x60;
constexpr uint32_t kVkF1 = 112;

}  // namespace

uint32_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Digits of the numeric keypad have codes of their own, as on the instrument's home system.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    const uint32_t digit = static_cast<uint32_t>(qtKey - Qt::Key_0);
    // Qt::Key_7 with KeypadModifier gives 0x67; without it, 0x37, the code of '7'.
    return (modifiers & Qt::KeypadModifier) ? kVkNumpad0 + digit : 0x30 + digit;
  }
  // Qt's letter codes equal the uppercase ASCII codes, which are also the virtual-key codes.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey);
  // Key_F1 to Key_F24 are consecutive in Qt, so F24 maps to 112 + 23 = 135.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return kVkF1 + static_cast<uint32_t>(qtKey - Qt::Key_F1);
  // Both Return and keypad Enter map to 13.
  for (const KeyPair& k : kNamedKeys)
    if (k.qtKey == qtKey) return k.virtualKey;
  return 0;
}

QString VirtualKeyName(uint32_t virtualKey) {
  // The inverse of the function-key range: 135 gives "F24".
  if (virtualKey >= kVkF1 && virtualKey < kVkF1 + 24)
    return QStringLiteral("F%1").arg(virtualKey - kVkF1 + 1);
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return QString(QChar(virtualKey));
  // The first match wins, so 13 is named "Enter" whichever key produced it.
  for (const KeyPair& k : kNamedKeys)
    if (k.virtualKey == virtualKey) return QString::fromLatin1(k.name);
  return {};
}

QString PcKeysFor(int key) {
  QStringList names;
  // Zero entries are empty slots and are skipped; key names come before characters, giving e.g.
  // "8, ?".
  const KeyRecord& record = keyTable[key];
  for (uint16_t vk : record.virtualKey)
    if (vk != 0) names << VirtualKeyName(vk);
  for (uint16_t ch : record.character)
    if (ch != 0) names << QString(QChar(ch));
  return names.join(QStringLiteral(", "));
}

QString KeyboardHelpText() {
  QStringList lines;
  for (int key = 0; key < kKeyCount; ++key)
    lines << QStringLiteral("%1:  %2").arg(QString::fromUtf8(keyTable[key].legend), PcKeysFor(key));
  return lines.join(QLatin1Char('\n'));
}
