// Line > Edit Line…: a form with the fields of a line file and a list of faults. What it makes is
// read back through the line-file reader, so the same ranges hold as for a file.
#pragma once
#include <QDialog>

#include "host/line_description.h"

class QComboBox;
class QDoubleSpinBox;
class QTableWidget;

class LineEditor : public QDialog {
 public:
  // Starts from the line given (the one connected, or a healthy default).
  LineEditor(const LineDescription& line, QWidget* parent);

  // The line of the form, checked by the reader; false with the reader's message otherwise.
  bool Line(LineDescription* line, QString* problem) const;

  // The form's parts, for tests.
  QDoubleSpinBox* Field(const char* key) const;
  QTableWidget* Faults() const { return faults_; }
  void AddFault(const LineFault& fault);

 private:
  void accept() override;

  std::vector<std::pair<const char*, QDoubleSpinBox*>> fields_;
  QComboBox* material_ = nullptr;
  QComboBox* farEnd_ = nullptr;
  QTableWidget* faults_ = nullptr;
};
