// The PC keyboard as the front panel sees it: Qt keys turned into the Windows virtual-key codes
// of the key table, and the names of those keys for tooltips and the keyboard help box.
#pragma once
#include <QString>
#include <Qt>
#include <cstdint>

// The virtual-key code of a Qt key, 0 when the key has none the panel knows.
uint32_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// "F12", "Page Up", "C", ... ; an empty string for a code without a name.
QString VirtualKeyName(uint32_t virtualKey);

// The PC keys that work instrument key `key`, e.g. "F2, 2" or "8, ?".
QString PcKeysFor(int key);

// One line per instrument key: its legend and the PC keys that work it.
QString KeyboardHelpText();
