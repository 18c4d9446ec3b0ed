/*
 * Builds the Line menu, whose actions all change or read one shared connection through
 * ConnectLine, DisconnectLine and ConnectedLine. Every action that changes the line then calls
 * SyncLineMenu, so the ticks and the Reveal item follow the connected line, and then the caller's
 * changed callback. Preset items carry their preset name in a dynamic property, and SyncLineMenu
 * ticks the one matching the connected line's name. MovieLineAfterCommand ties the connection to
 * movie files after the Record, Delete and Play commands.
 */
#include "host/qt/line_menu.h"

#include <QActionGroup>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRandomGenerator>

#include "host/instrument_view.h"
#include "host/line_description.h"
#include "host/line_file/exercise_reveal.h"
#include "host/line_file/line_exercise.h"
#include "host/line_file/line_file.h"
#include "host/menu_commands.h"
#include "host/movie.h"
#include "host/qt/line_editor.h"

namespace {

// The property that names an item's preset ("" for the demonstration values).
constexpr const char* kPresetProperty = "korvanLine";
// The property of the Reveal item, enabled only on an exercise's line.
constexpr const char* kRevealProperty = "korvanReveal";

}  // namespace

QMenu* BuildLineMenu(QWidget* parent, std::function<void()> changed, std::function<void()> closed) {
  auto* menu = new QMenu(QString::fromUtf8(kLineMenuTitle), parent);
  // The group makes the preset items exclusive; file, edit, exercise and reveal are not in it.
  auto* group = new QActionGroup(menu);
  QAction* file = menu->addAction(QStringLiteral("Connect Line &File\u2026"));
  QObject::connect(file, &QAction::triggered, menu, [menu, parent, changed] {
    const QString path =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Connect Line File"), QString(),
                                     QStringLiteral("Line files (*.toml);;All files (*)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) return;
    const LineFileResult line = LoadLine(path.toStdString());
    if (!line.ok) {
      QMessageBox::warning(parent, QStringLiteral("Line"), QString::fromStdString(line.error));
      return;
    }
    ConnectLine(line.line);
    SyncLineMenu(menu);
    changed();
  });
  QAction* edit = menu->addAction(QStringLiteral("&Edit Line\u2026"));
  QObject::connect(edit, &QAction::triggered, menu, [menu, parent, changed] {
    LineDescription start;
    // Without a connected line the editor starts from a default-constructed description.
    if (const LineDescription* line = ConnectedLine()) start = *line;
    LineEditor editor(start, parent);
    if (editor.exec() != QDialog::Accepted) return;
    LineDescription line;
    QString problem;
    // The dialog's accept() already ran this check, so this call mainly rebuilds the description;
    // a failure returns without a message.
    if (!editor.Line(&line, &problem)) return;
    ConnectLine(line);
    SyncLineMenu(menu);
    changed();
  });
  // A hidden line from a seed; the seed is shown so that a class can be given the same line.
  QAction* exercise = menu->addAction(QStringLiteral("New E&xercise\u2026"));
  QObject::connect(exercise, &QAction::triggered, menu, [menu, parent, changed] {
    bool ok = false;
    // The proposed seed is random below 1000000; the user may enter any value from 0 to the int
    // maximum, so the cast below never sees a negative number.
    const int seed = QInputDialog::getInt(
        parent, QStringLiteral("New Exercise"),
        QStringLiteral("Seed of the hidden line (give the same seed for the same line):"),
        static_cast<int>(QRandomGenerator::global()->bounded(1000000)), 0, 2147483647, 1, &ok);
    if (!ok) return;
    ConnectLine(ExerciseLine(static_cast<uint32_t>(seed)));
    SyncLineMenu(menu);
    changed();
  });
  QAction* reveal = menu->addAction(QStringLiteral("&Reveal"));
  reveal->setProperty(kRevealProperty, true);
  QObject::connect(reveal, &QAction::triggered, menu, [parent] {
    const LineDescription* line = ConnectedLine();
    // Reveal only acts on a line whose name ExerciseSeed recognises; SyncLineMenu also disables
    // the item otherwise.
    if (line == nullptr || !ExerciseSeed(line->name)) return;
    // Each fault-location result saved since the exercise began against the fault's place, and
    // the line; the line's text in a box of its own.
    const std::string reveal = ExerciseRevealText(*line, SavedFaultDistances());
    // Text before the first blank line is the box's main text and the rest its informative text;
    // with no blank line, substr(0, npos) takes all of it.
    const size_t split = reveal.find("\n\n");
    QMessageBox box(QMessageBox::Information, QStringLiteral("Reveal"),
                    QString::fromStdString(reveal.substr(0, split)), QMessageBox::Ok, parent);
    if (split != std::string::npos)
      box.setInformativeText(QString::fromStdString(reveal.substr(split + 2)));
    box.exec();
  });
  menu->addSeparator();
  // Captures menu and group by reference, which is only valid while this function builds the menu;
  // the per-action lambda captures by value.
  const auto item = [&](const QString& text, const QString& preset) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setProperty(kPresetProperty, preset);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, menu, [menu, preset, changed] {
      // An empty preset means Demonstration Values, i.e. no line. A preset that fails to load
      // changes nothing, but the sync still moves the tick back to the line actually connected.
      if (preset.isEmpty()) {
        DisconnectLine();
      } else if (const LineFileResult line = LoadLine(preset.toStdString()); line.ok) {
        ConnectLine(line.line);
      }
      SyncLineMenu(menu);
      changed();
    });
  };
  for (const LinePreset& p : LinePresets())
    item(QStringLiteral("%1 \u2014 %2").arg(QString::fromUtf8(p.name), QString::fromUtf8(p.title)),
         QString::fromUtf8(p.name));
  menu->addSeparator();
  item(QString::fromUtf8(kLineDemoText), QString());
  // Called on every hide, whether or not an item was chosen.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [closed] { closed(); });
  SyncLineMenu(menu);
  return menu;
}

// With no line the name is empty, so the Demonstration Values item, whose preset is empty, is the
// one ticked.
void SyncLineMenu(QMenu* menu) {
  const LineDescription* line = ConnectedLine();
  const QString name = line ? QString::fromStdString(line->name) : QString();
  for (QAction* action : menu->actions()) {
    const QVariant preset = action->property(kPresetProperty);
    if (preset.isValid()) action->setChecked(preset.toString() == name);
    if (action->property(kRevealProperty).isValid())
      action->setEnabled(line != nullptr && ExerciseSeed(line->name).has_value());
  }
}

void MovieLineAfterCommand(int command, QMenu* menu, QWidget* parent) {
  const auto warn = [parent](const std::string& text) {
    QMessageBox::warning(parent, QStringLiteral("Line"), QString::fromStdString(text));
  };
  const MovieStatus movie = CurrentMovie();
  // After Record starts, the connected line (or null) is written beside the movie file; a
  // non-empty return is an error text.
  if (command == CmdMovieRecord && movie.state == MovieRecording) {
    if (const std::string e = WriteMovieLine(movie.file, ConnectedLine()); !e.empty())
      warn("The movie's line is not noted: " + e);
  } else if (command == CmdMovieDelete && !QFile::exists(QString::fromStdString(movie.file))) {
    WriteMovieLine(movie.file, nullptr);
  } else if (command == CmdMoviePlay && movie.state == MoviePlaying) {
    // A built-in movie reads no file, so the default-constructed result decides the branch below.
    LineFileResult line;
    if (movie.source == MovieFromFile) line = ReadMovieLine(movie.file);
    if (line.ok) {
      ConnectLine(line.line);
    } else if (line.error.empty()) {
      DisconnectLine();
    } else {
      warn("The movie plays on the line connected now: " + line.error);
    }
    SyncLineMenu(menu);
  }
}

// Empty with no line connected, so the status bar shows nothing extra.
QString LineStatusSuffix() {
  const LineDescription* line = ConnectedLine();
  if (line == nullptr) return {};
  return QStringLiteral(" \u2014 Line: %1").arg(QString::fromStdString(line->name));
}
