// What korvan-demo keeps outside the instrument: the USB stick's folder (File > USB Stick
// Folder..., remembered; by default "KORVAN-USB" in the user's documents, made when first used)
// and the instrument's memory in the user's data folder between runs (File > Keep Instrument
// Memory, checked for a new user; File > Reset Instrument Memory...).
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "host/usb_stick.h"

class FrontPanelWindow;
class QAction;

class DesktopStore : public QObject {
  Q_OBJECT
 public:
  // layout: the store layout the memory file must carry (the firmware's StoreLayoutVersion);
  // pdfWriter: the PDF report, or null. Adds the three items to the window's File menu.
  DesktopStore(FrontPanelWindow* window, uint32_t layout,
               std::string (*pdfWriter)(const ReportSet&));
  ~DesktopStore() override;

  // At the start of the program, while the instrument is off: the memory file into the store
  // when Keep is checked. A file of another layout or a damaged one is set aside (renamed) and
  // the user told; the instrument starts with a fresh memory.
  void LoadAtStart();
  // At the end of the program: the store into the memory file when Keep is checked (written
  // beside it and renamed); a failure is shown.
  void SaveAtEnd();

  UsbStick* Stick() const;
  QString UsbFolder() const;  // the remembered folder, or the default
  bool KeepMemory() const;
  QString MemoryPath() const { return memoryPath_; }

  static QString DefaultUsbFolder();
  static QString DefaultMemoryPath();

  // For tests: another memory file, and the folder choice answered without a dialog.
  void SetMemoryPath(const QString& path) { memoryPath_ = path; }
  void SetFolderChooser(std::function<QString(const QString& current)> choose) {
    chooseFolder_ = std::move(choose);
  }

  QAction* UsbFolderAction() const { return usbFolderAction_; }
  QAction* KeepAction() const { return keepAction_; }
  QAction* ResetAction() const { return resetAction_; }

 private:
  void ChooseUsbFolder();
  void SetKeep(bool keep);
  void ResetMemory();

  FrontPanelWindow* window_;
  uint32_t layout_;
  QString memoryPath_;
  std::function<QString(const QString&)> chooseFolder_;
  std::unique_ptr<UsbStick> stick_;
  QAction* usbFolderAction_ = nullptr;
  QAction* keepAction_ = nullptr;
  QAction* resetAction_ = nullptr;
  bool mayWrite_ = true;  // false while a refused memory file still lies where we would write
};
