// The PDF result report: A4, one page per result with its fields, values, cable data and the
// result screen as a picture; the text is real text (it can be selected and searched).
#pragma once
#include <string>

#include "host/usb_stick.h"

// The PDF file's bytes; "" when cairo could not make it.
std::string PdfReport(const ReportSet& reports);
