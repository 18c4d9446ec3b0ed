// The USB stick of the browser page: a folder in the page's memory (/usb). What the instrument
// puts on it (reports, setups) is also handed to the user as a download; setup files the user
// picks on the page ("Put setup files on the stick") are written into /usb/KORVAN/SETUP for the
// instrument to list and load. The page has no PDF library: a PDF report is a write error there.
#pragma once
#include "host/usb_folder.h"
#include "host/web/page_bridge.h"

class WebUsbStick : public FolderUsbStick {
 public:
  // Makes the folder, so the stick is always plugged in.
  explicit WebUsbStick(PageBridge& page, std::string root = "/usb");
  UsbStatus Put(UsbFolder folder, const std::string& name, std::string_view bytes) override;

 private:
  PageBridge& page_;
};
