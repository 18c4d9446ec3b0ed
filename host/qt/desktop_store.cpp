/*
 * Keeps korvan-demo's two remembered choices in QSettings (the stick's folder and whether to keep
 * memory), adds three File menu items that change them, and moves the instrument's memory between
 * the store and a file. LoadAtStart runs before the session and SaveAtEnd after it; the mayWrite_
 * flag that LoadAtStart sets decides whether SaveAtEnd may write. The USB stick is a folder-backed
 * stick whose folder is looked up again on every transfer, so a new choice takes effect on the
 * next Put, List or Get.
 */
#include "host/qt/desktop_store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

#include "host/kept_memory.h"
#include "host/nv_words.h"
#include "host/qt/front_panel.h"
#include "host/usb_folder.h"

namespace {

const QString kUsbFolderKey = QStringLiteral("usb/folder");
const QString kKeepMemoryKey = QStringLiteral("memory/keep");

// Each call opens a new QSettings on the same names, so a value written through one is read by the
// next; the store caches nothing.
QSettings Settings() {
  return QSettings(QStringLiteral("korvan-demo"), QStringLiteral("korvan-demo"));
}

// The stick is the remembered folder at the moment of each transfer; the default folder is made
// when it is first used, a chosen one that is gone is "No device".
class DesktopUsbStick : public UsbStick {
 public:
  explicit DesktopUsbStick(const DesktopStore* store) : store_(store) {}
  UsbStatus Put(UsbFolder folder, const std::string& name, std::string_view bytes) override {
    return Folder().Put(folder, name, bytes);
  }
  UsbStatus List(UsbFolder folder, std::vector<std::string>& names) override {
    return Folder().List(folder, names);
  }
  UsbStatus Get(UsbFolder folder, const std::string& name, std::string& bytes) override {
    return Folder().Get(folder, name, bytes);
  }

 private:
  FolderUsbStick Folder() const {
    const QString folder = store_->UsbFolder();
    // The check is exact string equality, so only the default path is ever created here; a chosen
    // folder is left as it is.
    if (folder == DesktopStore::DefaultUsbFolder()) QDir().mkpath(folder);
    return FolderUsbStick(QFile::encodeName(folder).toStdString());
  }
  const DesktopStore* store_;
};

}  // namespace

DesktopStore::DesktopStore(FrontPanelWindow* window, uint32_t layout,
                           std::string (*pdfWriter)(const ReportSet&))
    : QObject(window), window_(window), layout_(layout), memoryPath_(DefaultMemoryPath()) {
  // The stick keeps a pointer back to this store, which owns it through stick_, so the store
  // always outlives it.
  auto stick = std::make_unique<DesktopUsbStick>(this);
  stick->pdfWriter = pdfWriter;
  stick_ = std::move(stick);

  // Takes the bar's first menu, which BuildMenus makes File.
  QMenu* file = window->menuBar()->actions().value(0)->menu();
  // Before the separator above Exit.
  QAction* before = nullptr;
  // Keeps the last separator: with Exit's separator last, the new separator and the three items go
  // just above it; with none, before stays null and insertion appends at the end.
  for (QAction* a : file->actions())
    if (a->isSeparator()) before = a;
  usbFolderAction_ = new QAction(QStringLiteral("&USB Stick Folder\u2026"), file);
  keepAction_ = new QAction(QStringLiteral("&Keep Instrument Memory"), file);
  keepAction_->setCheckable(true);
  // Checked before toggled is connected, so setting the starting state writes nothing to the
  // settings.
  keepAction_->setChecked(KeepMemory());
  resetAction_ = new QAction(QStringLiteral("R&eset Instrument Memory\u2026"), file);
  file->insertSeparator(before);
  for (QAction* a : {usbFolderAction_, keepAction_, resetAction_}) file->insertAction(before, a);
  connect(usbFolderAction_, &QAction::triggered, this, &DesktopStore::ChooseUsbFolder);
  connect(keepAction_, &QAction::toggled, this, &DesktopStore::SetKeep);
  connect(resetAction_, &QAction::triggered, this, &DesktopStore::ResetMemory);
  // The real dialog; tests swap it out through SetFolderChooser.
  chooseFolder_ = [this](const QString& current) {
    return QFileDialog::getExistingDirectory(window_, QStringLiteral("USB Stick Folder"), current);
  };
}

DesktopStore::~DesktopStore() = default;

QString DesktopStore::DefaultUsbFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  return QDir(documents).filePath(QStringLiteral("KORVAN-USB"));
}

QString DesktopStore::DefaultMemoryPath() {
  QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) data = QDir::home().filePath(QStringLiteral(".korvan-demo"));
  return QDir(data).filePath(QStringLiteral("instrument-memory.bin"));
}

UsbStick* DesktopStore::Stick() const {
  return stick_.get();
}

QString DesktopStore::UsbFolder() const {
  const QString folder = Settings().value(kUsbFolderKey).toString();
  // Nothing stored yet gives the default folder.
  return folder.isEmpty() ? DefaultUsbFolder() : folder;
}

bool DesktopStore::KeepMemory() const {
  // The default of true checks Keep for a new user.
  return Settings().value(kKeepMemoryKey, true).toBool();
}

void DesktopStore::ChooseUsbFolder() {
  const QString chosen = chooseFolder_(UsbFolder());
  // A cancelled dialog returns an empty string and leaves the remembered folder unchanged.
  if (chosen.isEmpty()) return;
  Settings().setValue(kUsbFolderKey, chosen);
}

void DesktopStore::SetKeep(bool keep) {
  Settings().setValue(kKeepMemoryKey, keep);
}

void DesktopStore::LoadAtStart() {
  // Set before the Keep check, so a user who turns Keep on during the run can still save at the
  // end.
  mayWrite_ = true;
  if (!KeepMemory()) return;
  const KeptMemoryLoad load =
      LoadKeptMemory(QFile::encodeName(memoryPath_).toStdString(), layout_, true);
  mayWrite_ = KeptMemoryWritable(load);
  if (!load.message.empty())
    window_->ShowBox(BoxKind::Error, QStringLiteral("Instrument Memory"),
                     QString::fromStdString(load.message));
}

void DesktopStore::SaveAtEnd() {
  if (!KeepMemory() || !mayWrite_) return;
  // The data folder may not exist yet, as on a first run, so it is made before the save.
  QDir().mkpath(QFileInfo(memoryPath_).absolutePath());
  const std::string e = SaveKeptMemory(QFile::encodeName(memoryPath_).toStdString(), layout_);
  if (!e.empty())
    window_->ShowBox(
        BoxKind::Error, QStringLiteral("Instrument Memory"),
        QStringLiteral("The instrument's memory could not be kept: ") + QString::fromStdString(e));
}

void DesktopStore::ResetMemory() {
  const bool yes = window_->ShowBox(
      BoxKind::Question, QStringLiteral("Reset Instrument Memory"),
      QStringLiteral("Erase the instrument's memory: its stored results, stored setups and "
                     "settings? The instrument starts afresh when it is next switched on."));
  if (!yes) return;
  // An all-zero store has no stamp: the next power-on is a first start and clears the rest.
  ResetNvState();
  // With the file gone and writing allowed again, the next SaveAtEnd stores the fresh, empty
  // memory.
  QFile::remove(memoryPath_);
  mayWrite_ = true;
}
