// korvan-demo's kept memory and USB stick folder: a result saved in one run of the program is
// listed in the next; a damaged memory file is set aside, never loaded; the stick is the chosen
// folder.
#include "host/qt/desktop_store.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "firmware/store_layout.h"
#include "host/key_input.h"
#include "host/keys.h"
#include "host/movie.h"
#include "host/nv_words.h"
#include "host/screen_text.h"
#include "tests/support/qt_test_support.h"

namespace {

// One step of a run: once `ready` holds (checked every 100 ms), `work` is done.
struct Step {
  std::function<bool()> ready;
  std::function<void()> work;
};

bool Visible(const std::string& text);

// Runs the program (the session) while the steps happen in turn, the last one quitting. A step
// that never becomes ready ends the run after a minute, with the steps left undone.
int RunProgram(PanelUnderTest& panel, std::vector<Step> steps, size_t* done) {
  *done = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (*done < steps.size() && steps[*done].ready()) steps[(*done)++].work();
  });
  poll.start(100);
  QTimer::singleShot(60000, [&] { panel.Choose(CmdExit); });
  return panel.session.Run();
}

std::function<bool()> Shows(const char* text) {
  return [text] { return Visible(text); };
}
std::function<bool()> Now() {
  return [] { return true; };
}

std::function<void()> Press(int key) {
  return [key] { KeyButtonEvent(key, 1); };
}

bool Visible(const std::string& text) {
  for (const VisibleText& t : VisibleTexts())
    if (t.text.find(text) != std::string::npos) return true;
  return false;
}

// As korvan-demo's main does it around the session.
struct Program {
  explicit Program(const QString& memory, bool freshSettings)
      : panel(false, freshSettings), store(&panel.window, StoreLayoutVersion(), nullptr) {
    KeepInstrumentMemory();
    store.SetMemoryPath(memory);
    panel.platform.SetUsb(store.Stick());
    store.LoadAtStart();
  }
  int Run(const std::vector<Step>& steps, size_t* done) {
    const int status = RunProgram(panel, steps, done);
    store.SaveAtEnd();
    return status;
  }
  PanelUnderTest panel;
  DesktopStore store;
};

}  // namespace

class DesktopStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void aSavedResultIsListedAfterARestart() {
    QTemporaryDir dir;
    const QString memory = dir.filePath(QStringLiteral("data/instrument-memory.bin"));
    {
      Program first(memory, true);
      QVERIFY(first.store.KeepAction()->isChecked());  // checked for a new user
      // Power, CABLE PARAMETER TESTS, LOOP RESISTANCE, START, then SAVE with an empty name.
      const std::vector<Step> steps = {
          {Now(), Press(KiPower)},
          {Shows("MAIN MENU"), Press(KiEnter)},
          {Shows("LOOP RESISTANCE"), Press(KiDown)},
          {Now(), Press(KiEnter)},
          {Shows("START"), Press(KiStartStop)},
          {Shows("1.234"), Press(KiF1)},
          {Shows("RESULT NAME"), Press(KiEnter)},
          {Shows("1.234"), Press(KiEsc)},
          {Shows("CABLE PARAMETER TESTS"), [&] { first.panel.Choose(CmdExit); }}};
      size_t done = 0;
      QCOMPARE(first.Run(steps, &done), 0);
      QCOMPARE(done, steps.size());
      QVERIFY(QFile::exists(memory));
    }
    Program second(memory, false);
    QVERIFY(second.panel.boxes.empty());
    std::vector<Step> steps = {{Now(), Press(KiPower)}};
    for (int i = 0; i < 6; ++i) steps.push_back({Shows("MAIN MENU"), Press(KiDown)});
    steps.push_back({Shows("MAIN MENU"), Press(KiEnter)});  // STORED RESULTS
    steps.push_back({Shows("MEAS MODE"), [] {}});
    steps.push_back({Shows("no_name"), [&] { second.panel.Choose(CmdExit); }});
    size_t done = 0;
    QCOMPARE(second.Run(steps, &done), 0);
    QCOMPARE(done, steps.size());
  }

  void aDamagedMemoryIsSetAsideAndTheInstrumentStartsAfresh() {
    QTemporaryDir dir;
    const QString memory = dir.filePath(QStringLiteral("instrument-memory.bin"));
    {
      QFile f(memory);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("KORVANNV truncated");
    }
    Program program(memory, true);
    QCOMPARE(program.panel.boxes.size(), size_t{1});
    QCOMPARE(program.panel.boxes[0].kind, BoxKind::Error);
    QVERIFY(program.panel.boxes[0].text.contains(QStringLiteral("set aside")));
    QFile aside(memory + QStringLiteral(".damaged"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("KORVANNV truncated"));
    QCOMPARE(NvReadWord(1012), int16_t{0});  // nothing of it loaded
    program.store.SaveAtEnd();
    QVERIFY(QFile::exists(memory));  // a sound memory now
  }

  void withoutKeepNothingIsReadOrWritten() {
    QTemporaryDir dir;
    const QString memory = dir.filePath(QStringLiteral("instrument-memory.bin"));
    Program program(memory, true);
    program.store.KeepAction()->trigger();
    QVERIFY(!program.store.KeepMemory());
    program.store.SaveAtEnd();
    QVERIFY(!QFile::exists(memory));
    Program again(memory, false);  // remembered
    QVERIFY(!again.store.KeepAction()->isChecked());
  }

  void resetEmptiesTheMemoryAfterAsking() {
    QTemporaryDir dir;
    const QString memory = dir.filePath(QStringLiteral("instrument-memory.bin"));
    Program program(memory, true);
    NvWords[2560] = 7;
    program.store.SaveAtEnd();
    program.panel.answers = {false};
    program.store.ResetAction()->trigger();
    QCOMPARE(NvReadWord(2560), int16_t{7});
    QVERIFY(QFile::exists(memory));
    program.panel.answers = {true};
    program.store.ResetAction()->trigger();
    QCOMPARE(NvReadWord(2560), int16_t{0});
    QVERIFY(!QFile::exists(memory));
  }

  void theStickIsTheChosenFolder() {
    QTemporaryDir dir;
    Program program(dir.filePath(QStringLiteral("m.bin")), true);
    QCOMPARE(program.store.UsbFolder(), DesktopStore::DefaultUsbFolder());
    QVERIFY(DesktopStore::DefaultUsbFolder().endsWith(QStringLiteral("/KORVAN-USB")));
    program.store.SetFolderChooser([&](const QString&) { return dir.filePath("stick"); });
    program.store.UsbFolderAction()->trigger();
    QCOMPARE(program.store.UsbFolder(), dir.filePath("stick"));
    // A chosen folder that is not there is a stick that is not plugged in.
    QCOMPARE(program.store.Stick()->Put(UsbFolder::Setup, "a.setup", "x"), UsbStatus::NoDevice);
    QVERIFY(QDir().mkpath(dir.filePath("stick")));
    QCOMPARE(program.store.Stick()->Put(UsbFolder::Setup, "a.setup", "x"), UsbStatus::Ok);
    QVERIFY(QFile::exists(dir.filePath("stick/KORVAN/SETUP/a.setup")));
  }
};

QTEST_MAIN(DesktopStoreTest)
#include "desktop_store_test.moc"
