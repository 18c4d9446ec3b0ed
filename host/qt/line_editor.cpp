/*
 * Builds a dialog of spin boxes and combo boxes generated from the kNumbers and kVoltages tables,
 * plus a table of fault rows, all filled from a LineDescription. Line() writes every widget back
 * out as line-file text and passes it to ReadLineFile. The reader's parsing and range checks
 * therefore decide whether the form is valid, and the reader also produces the resulting
 * description. accept() runs the same check and keeps the dialog open with the reader's message
 * when it fails. fields_ pairs each table key with its spin box, in table order, and Field() finds
 * a box by that key.
 */
#include "host/qt/line_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "host/line_file/line_file.h"

namespace {

// The form's number fields: the line file's key, the label, its range and decimals, and where
// the value lives in the description.
struct NumberField {
  const char* key;
  const char* label;
  double low, high;
  int decimals;
  // A pointer to member, so the constructor's single loop reads any double of LineDescription
  // through line.*member.
  double LineDescription::*member;
};
constexpr NumberField kNumbers[] = {
    {"length_m", "Length (m)", 1, 100000, 1, &LineDescription::lengthM},
    {"resistance_ohm_per_km", "Resistance of one wire at 20 °C (Ω/km)", 0.1, 1000, 3,
     &LineDescription::resistanceOhmPerKm},
    {"temperature_c", "Temperature (°C)", -40, 80, 1, &LineDescription::temperatureC},
    {"mutual_capacitance_nf_per_km", "Mutual capacitance (nF/km)", 0, 1000, 2,
     &LineDescription::mutualCapacitanceNfPerKm},
    {"ground_capacitance_a_nf_per_km", "Ground capacitance a (nF/km)", 0, 1000, 2,
     &LineDescription::groundCapacitanceANfPerKm},
    {"ground_capacitance_b_nf_per_km", "Ground capacitance b (nF/km)", 0, 1000, 2,
     &LineDescription::groundCapacitanceBNfPerKm},
    {"insulation_mohm_km", "Healthy insulation (MΩ·km)", 1, 1e9, 0,
     &LineDescription::insulationMohmKm},
    {"noise_percent", "Reading noise (%)", 0, 10, 2, &LineDescription::noisePercent},
};
// Voltage entries get a fixed upper bound of 1000 and one decimal in the constructor, so only the
// lower bound varies: -1000 for DC, 0 for AC.
struct VoltageField {
  const char* key;
  const char* label;
  double low;
  // Read through line.voltage rather than the description itself.
  double LineVoltages::*member;
};
constexpr VoltageField kVoltages[] = {
    {"a_dc", "Voltage a–E DC (V)", -1000, &LineVoltages::aDc},
    {"b_dc", "Voltage b–E DC (V)", -1000, &LineVoltages::bDc},
    {"a_ac", "Voltage a–E AC (V)", 0, &LineVoltages::aAc},
    {"b_ac", "Voltage b–E AC (V)", 0, &LineVoltages::bAc},
};

// The fault list's columns and the choices of its kind and place.
enum Column { kKind, kWhere, kOhm, kAtM };
// AddFault selects an entry by static_cast<int>(fault.kind), so this order follows FaultKind's
// values; the chosen text is written verbatim as the fault's kind in the line file.
const QStringList kKinds = {"insulation", "open", "series"};
// One-letter entries name a single wire and the rest a pair; Line() tells them apart by text
// length to write "wire" or "between".
const QStringList kPlaces = {"a-E", "b-E", "a-b", "a", "b"};

// The box has no parent until a layout or table cell takes it. The range is set before the value,
// so the value is kept within the new range rather than clamped to the spin box's default maximum
// (a length of 5000 would otherwise become 99.99).
QDoubleSpinBox* Number(double low, double high, int decimals, double value) {
  auto* box = new QDoubleSpinBox;
  box->setRange(low, high);
  box->setDecimals(decimals);
  box->setValue(value);
  return box;
}

// The text AddFault selects in the place combo: one wire for any kind but insulation, else
// "first-second", e.g. "a-E"; kWires is indexed by the enum values of first and second.
QString Place(const LineFault& f) {
  static const char* const kWires[] = {"a", "b", "E"};
  if (f.kind != FaultKind::Insulation) return kWires[static_cast<int>(f.first)];
  return QStringLiteral("%1-%2").arg(kWires[static_cast<int>(f.first)],
                                     kWires[static_cast<int>(f.second)]);
}

}  // namespace

// Each row's box is recorded in fields_ in the order kNumbers then kVoltages; Line() relies on the
// keys, not this order, to put voltages under their own header.
LineEditor::LineEditor(const LineDescription& line, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Edit Line"));
  auto* form = new QFormLayout;
  for (const NumberField& n : kNumbers) {
    QDoubleSpinBox* box = Number(n.low, n.high, n.decimals, line.*n.member);
    fields_.push_back({n.key, box});
    form->addRow(QString::fromUtf8(n.label), box);
    // Matching the member pointer places the conductor choice directly below the resistance row;
    // only Aluminium selects index 1, every other material shows Cu.
    if (n.member == &LineDescription::resistanceOhmPerKm) {
      material_ = new QComboBox;
      material_->addItems({QStringLiteral("Cu"), QStringLiteral("Al")});
      material_->setCurrentIndex(line.material == Conductor::Aluminium ? 1 : 0);
      form->addRow(QStringLiteral("Conductor"), material_);
    }
  }
  for (const VoltageField& v : kVoltages) {
    QDoubleSpinBox* box = Number(v.low, 1000, 1, line.voltage.*v.member);
    fields_.push_back({v.key, box});
    form->addRow(QString::fromUtf8(v.label), box);
  }
  farEnd_ = new QComboBox;
  farEnd_->addItems(
      {QStringLiteral("joined"), QStringLiteral("open"), QStringLiteral("as each screen asks")});
  // The combo index is the FarEnd enum value; Line() maps it back through kFarEnds, so the items,
  // the enum and kFarEnds share one order.
  farEnd_->setCurrentIndex(static_cast<int>(line.farEnd));
  form->addRow(QStringLiteral("Far end"), farEnd_);

  // No rows yet, and four columns indexed by the Column enum.
  faults_ = new QTableWidget(0, 4);
  faults_->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Between / wire"),
                                      QStringLiteral("Ω"), QStringLiteral("At (m)")});
  faults_->horizontalHeader()->setStretchLastSection(true);
  for (const LineFault& f : line.faults) AddFault(f);
  auto* add = new QPushButton(QStringLiteral("&Add Fault"));
  auto* remove = new QPushButton(QStringLiteral("&Remove Fault"));
  // A new fault row starts from a default-constructed LineFault.
  connect(add, &QPushButton::clicked, this, [this] { AddFault({}); });
  connect(remove, &QPushButton::clicked, this, [this] {
    // currentRow() is -1 when no row is current, so Remove then does nothing.
    if (faults_->currentRow() >= 0) faults_->removeRow(faults_->currentRow());
  });
  auto* faultButtons = new QHBoxLayout;
  faultButtons->addWidget(add);
  faultButtons->addWidget(remove);
  faultButtons->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &LineEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(faults_);
  layout->addLayout(faultButtons);
  layout->addWidget(buttons);
}

// Cells hold widgets rather than items, which Line() reads back with static_cast. The resistance
// may be 0 to 1e12 Ω and the place 0 to 100000 m.
void LineEditor::AddFault(const LineFault& fault) {
  const int row = faults_->rowCount();
  faults_->insertRow(row);
  auto* kind = new QComboBox;
  kind->addItems(kKinds);
  kind->setCurrentIndex(static_cast<int>(fault.kind));
  auto* where = new QComboBox;
  where->addItems(kPlaces);
  where->setCurrentText(Place(fault));
  faults_->setCellWidget(row, kKind, kind);
  faults_->setCellWidget(row, kWhere, where);
  faults_->setCellWidget(row, kOhm, Number(0, 1e12, 1, fault.ohm));
  faults_->setCellWidget(row, kAtM, Number(0, 100000, 1, fault.atM));
}

// Compares texts, not pointers, so a key passed as a separate literal with the same characters
// still matches; nullptr for an unknown key.
QDoubleSpinBox* LineEditor::Field(const char* key) const {
  for (const auto& [k, box] : fields_) {
    if (QString::fromUtf8(k) == QString::fromUtf8(key)) return box;
  }
  return nullptr;
}

bool LineEditor::Line(LineDescription* line, QString* problem) const {
  // Written as a line file and read back: one set of rules for the form and for files.
  QString text = QStringLiteral("name = \"edited\"\n");
  for (const auto& [key, box] : fields_) {
    // Voltage keys are recognised by "_dc" or "_ac" and skipped here, because in the file's TOML
    // layout they must follow the [voltage] header below.
    const bool voltage = std::string(key).find("_dc") != std::string::npos ||
                         std::string(key).find("_ac") != std::string::npos;
    if (voltage) continue;
    // 'g' with 12 significant digits keeps the box's decimals exactly; for example, an insulation
    // of 1e9 is written as 1000000000.
    text += QStringLiteral("%1 = %2\n").arg(QString::fromUtf8(key)).arg(box->value(), 0, 'g', 12);
  }
  text += QStringLiteral("material = \"%1\"\n").arg(material_->currentText());
  static const char* const kFarEnds[] = {"joined", "open", "as_asked"};
  // The third far-end item is written as "as_asked", not as its menu text.
  text += QStringLiteral("far_end = \"%1\"\n").arg(kFarEnds[farEnd_->currentIndex()]);
  text += QStringLiteral("[voltage]\n");
  for (const VoltageField& v : kVoltages)
    text += QStringLiteral("%1 = %2\n").arg(v.key).arg(Field(v.key)->value(), 0, 'g', 12);
  for (int row = 0; row < faults_->rowCount(); ++row) {
    const QString kind = static_cast<QComboBox*>(faults_->cellWidget(row, kKind))->currentText();
    const QString where = static_cast<QComboBox*>(faults_->cellWidget(row, kWhere))->currentText();
    const auto value = [&](int column) {
      return static_cast<QDoubleSpinBox*>(faults_->cellWidget(row, column))->value();
    };
    text += QStringLiteral("[[fault]]\nkind = \"%1\"\n").arg(kind);
    text += QStringLiteral("%1 = \"%2\"\n")
                .arg(where.size() == 1 ? QStringLiteral("wire") : QStringLiteral("between"), where);
    // Open faults carry no resistance, so their Ω cell is not written.
    if (kind != QStringLiteral("open"))
      text += QStringLiteral("ohm = %1\n").arg(value(kOhm), 0, 'g', 12);
    text += QStringLiteral("at_m = %1\n").arg(value(kAtM), 0, 'g', 12);
  }
  // The second argument labels the text in the reader's messages, which the failure branch strips
  // again.
  const LineFileResult r = ReadLineFile(text.toStdString(), "the edited line");
  if (!r.ok) {
    // The form's own lines mean nothing to the user: the reader's expectation stays.
    const std::string& e = r.error;
    // The search starts past "the edited line:", so the first ": " after the form's own position
    // ends the prefix; e.g. "the edited line:7: message" leaves "message". With no such separator,
    // the whole error is shown.
    const size_t colon = e.find(": ", std::string("the edited line:").size());
    *problem = QString::fromStdString(colon == std::string::npos ? e : e.substr(colon + 2));
    return false;
  }
  *line = r.line;
  return true;
}

// Only validates; the description is discarded here, and the caller calls Line() again after
// exec() returns.
void LineEditor::accept() {
  LineDescription line;
  QString problem;
  // On failure the dialog stays open with the reader's message, so the user can correct the form.
  if (!Line(&line, &problem)) {
    QMessageBox::warning(this, QStringLiteral("Edit Line"), problem);
    return;
  }
  QDialog::accept();
}
