/*
 * Chooses where to save the display: the first candidate folder that exists and is writable, and
 * within it the first unused numbered file name.
 */
#include "host/qt/save_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString NextDisplayFileName(const QString& folder) {
  const QDir dir(folder);
  for (int n = 1;; ++n) {
    // Padded to three digits, so the names run 001, 002 and so on; the first gap is taken, e.g.
    // 002 when 001 and 003 exist.
    const QString name = QStringLiteral("korvan-display-%1.png").arg(n, 3, 10, QLatin1Char('0'));
    if (!dir.exists(name)) return name;
  }
}

QString ProposedDisplayPath(const QString& rememberedFolder) {
  const QString candidates[] = {
      rememberedFolder,
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
      QDir::currentPath(),
      QDir::homePath(),
  };
  for (const QString& folder : candidates) {
    const QFileInfo info(folder);
    // An empty remembered folder is skipped instead of being treated as a relative path.
    if (!folder.isEmpty() && info.isDir() && info.isWritable())
      return QDir(info.absoluteFilePath()).filePath(NextDisplayFileName(folder));
  }
  // Used when no candidate qualifies: the current directory, unchecked.
  return QDir::current().filePath(NextDisplayFileName(QDir::currentPath()));
}
