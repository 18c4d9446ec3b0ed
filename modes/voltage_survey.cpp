// The voltage survey (AC-DC): a-b, a-E and b-E measured live; its result is the survey screen's
// own table of the three pairs.
#include "measure/meas_commands.h"
#include "modes/diagrams.h"
#include "modes/mode_common.h"
#include "modes/modes.h"
#include "results/show_result.h"
#include "results/value_display.h"
#include "ui/catalogue.h"
#include "ui/text.h"
#include "ui/text_output.h"

namespace {

void VoltageBody(int32_t view) {
  PutDcVoltages(90, 70, 2, 1);
  PutAcVoltages(190, 70, 2, 1);
  DrawVoltageHeader(0, view != RV_RECALLED ? 1 : 0);
  SetCursor(160, 9);
  PutTextCentred(kVoltageSurveyMode.title);
}

}  // namespace

extern const MeasModeDescriptor kVoltageSurveyMode = {
    .mode = MM_ACDC,
    .title = TX_VOLTAGE_MEASUREMENTS,
    .helpPage = TX_VOLTAGE_HELP_PAGE,
    .hazardPage = TX_EXCESSIVE_VOLTAGE_PAGE,
    .dischargeOnAbort = true,
    .liveResult = true,
    .titleOnResult = true,
    .instrumentBox = kBoxBesideLoop,
    .drawBody = VoltageBody,
};
