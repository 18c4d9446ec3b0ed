// What the DATA TRANSFER items do when the program offers a USB stick (Platform::Usb): the test
// results as reports (PDF, HTML, CSV) into KORVAN/RESULT, the stored setups as one file each into
// KORVAN/SETUP, and setups back from there. The reports and setups are built here as data; the
// host writes, lists and reads the files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/setup_file.h"
#include "host/usb_stick.h"

// TEST RESULT: FROM KORVAN TO USB STICK. Every stored result in each report format switched on
// (switches[1..3]: PDF, HTML, CSV); with none on, "No function configured.".
void PutResultReports(UsbStick& stick, const int16_t switches[4]);
// PARAMETER SET: FROM KORVAN TO USB STICK: one file per stored setup.
void PutSetupFiles(UsbStick& stick);
// PARAMETER SET: FROM USB STICK TO KORVAN: the setup files of the stick in a list; ENTER loads the
// selected one, F1 ALL loads every one. A file that is not a setup of this instrument refuses
// the whole load ("Selected file is not compatible.") and the stored setups stay as they were.
void GetSetupFiles(UsbStick& stick);

// Every stored result as a report shows it (the display is used to draw them; the user's
// settings are parked meanwhile and come back).
ReportSet BuildResultReports();
// Stored setup i as the entries of its file.
std::vector<SetupFileEntry> SetupFileEntries(int32_t i);
// Appends the setups of the files (all checked first): 1 loaded, 0 a file does not fit this
// instrument's setups (nothing changed), -1 not enough free setup slots (nothing changed).
int32_t LoadSetupFiles(const std::vector<std::string>& files);
// The instrument's message for a stick status (0 for Ok).
int16_t UsbStatusText(UsbStatus status, UsbFolder folder);
