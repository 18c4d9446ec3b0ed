// The main window's client area: black, with the front panel in its middle. In a window it is
// exactly as large as the panel; full screen it fills the screen and the panel sits centred.
#pragma once
#include <QWidget>
#include <functional>

class PanelStage : public QWidget {
 public:
  explicit PanelStage(QWidget* parent);

  // The panel (a child of the stage) and what happens when the stage changes size.
  void SetPanel(QWidget* panel) { panel_ = panel; }
  void SetResized(std::function<void(QSize)> resized) { resized_ = std::move(resized); }
  // Puts the panel in the middle again (after it changed size).
  void CentrePanel();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* panel_ = nullptr;
  std::function<void(QSize)> resized_;
};
