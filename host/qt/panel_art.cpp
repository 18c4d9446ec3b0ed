#include "host/qt/panel_art.h"

// The resource file lives in a static library, so it is registered by hand before first use.
static void RegisterArt() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Q_INIT_RESOURCE(korvan);
}

namespace {
QPixmap Load(const QString& name) {
  RegisterArt();
  QPixmap picture;
  picture.load(QStringLiteral(":/art/") + name + QStringLiteral(".xpm"), "XPM");
  return picture;
}
}  // namespace

QPixmap KeyPicture(int id) {
  const bool known = (id >= 100 && id <= 116) || (id >= 200 && id <= 216);
  return known ? Load(QStringLiteral("key%1").arg(id)) : QPixmap();
}

QPixmap PanelPicture() {
  return Load(QStringLiteral("bkgnd"));
}

QIcon ProgramIcon() {
  return QIcon(Load(QStringLiteral("icon1")));
}
