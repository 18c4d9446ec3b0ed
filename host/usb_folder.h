// The USB stick as a folder of the PC: KORVAN/RESULT and KORVAN/SETUP inside it. The folder itself
// must be there (a stick that is not plugged in is "No device"); the two inside are made when a
// file is first written into them. Every file is written beside its place and renamed on success.
#pragma once
#include <string>

#include "host/usb_stick.h"

class FolderUsbStick : public UsbStick {
 public:
  explicit FolderUsbStick(std::string root) : root_(std::move(root)) {}

  UsbStatus Put(UsbFolder folder, const std::string& name, std::string_view bytes) override;
  UsbStatus List(UsbFolder folder, std::vector<std::string>& names) override;
  UsbStatus Get(UsbFolder folder, const std::string& name, std::string& bytes) override;

  const std::string& Root() const { return root_; }
  // The folder of KORVAN/RESULT or KORVAN/SETUP.
  std::string FolderPath(UsbFolder folder) const;

 private:
  std::string root_;
};

// How a system error number reads as a stick status: a full disk or quota is Full, anything else
// a write error.
UsbStatus UsbStatusOfWriteError(int errorNumber);
