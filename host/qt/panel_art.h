// The front-panel pictures, built into the program from resources/ (XPM sources).
#pragma once
#include <QIcon>
#include <QPixmap>

// A picture by its resource id (100-116 key up, 200-216 key pressed); a null pixmap when the
// program has no such picture.
QPixmap KeyPicture(int id);
QPixmap PanelPicture();  // "BKGND", 340 x 500
QIcon ProgramIcon();     // "ICON1"
