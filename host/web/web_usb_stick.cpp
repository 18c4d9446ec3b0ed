/*
 * Writes files through the folder stick and, only when that write reports Ok, hands the same bytes
 * to the page as a download under their name.
 */
#include "host/web/web_usb_stick.h"

#include <filesystem>
#include <system_error>

WebUsbStick::WebUsbStick(PageBridge& page, std::string root)
    : FolderUsbStick(std::move(root)), page_(page) {
  std::error_code e;
  std::filesystem::create_directories(Root(), e);
}

UsbStatus WebUsbStick::Put(UsbFolder folder, const std::string& name, std::string_view bytes) {
  const UsbStatus status = FolderUsbStick::Put(folder, name, bytes);
  if (status == UsbStatus::Ok) page_.Download(name, std::string(bytes));
  return status;
}
