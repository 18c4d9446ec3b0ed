// The desktop's Line menu: connect a line file, one of the presets, or the demonstration values
// (the default), and the status bar's name of the line connected.
#pragma once
#include <QMenu>
#include <QString>
#include <functional>

// changed: after a line was connected or disconnected; closed: after the menu closed.
QMenu* BuildLineMenu(QWidget* parent, std::function<void()> changed, std::function<void()> closed);

// Ticks the menu item of the line connected now (a preset, or Demonstration Values).
void SyncLineMenu(QMenu* menu);

// After a movie command: a recording notes the line it is made on beside the movie file, and a
// movie file plays on the line it was recorded on (the demonstration values when it notes none,
// and for the built-in tour). Problems go to the parent's warning box.
void MovieLineAfterCommand(int command, QMenu* menu, QWidget* parent);

// " \u2014 Line: NAME" while a line is connected, else empty.
QString LineStatusSuffix();

constexpr const char* kLineMenuTitle = "&Line";
constexpr const char* kLineDemoText = "&Demonstration Values";
