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

struct Step {
  int ms;
  std::function<void()> work;
};

// Runs the program (the session) while the steps happen at their times, the last one quitting.
int RunProgram(PanelUnderTest& panel, const std::vector<Step>& steps) {
  for (const Step& s : steps) QTimer::singleShot(s.ms, s.work);
  return panel.session.Run();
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
  int Run(const std::vector<Step>& steps) {
    const int status = RunProgram(panel, steps);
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
      bool measured = false;
      // Power, CABLE PARAMETER TESTS, LOOP RESISTANCE, START, then SAVE with an empty name.
      QCOMPARE(first.Run({{100, Press(KiPower)},
                          {3000, Press(KiEnter)},
                          {3300, Press(KiDown)},
                          {3600, Press(KiEnter)},
                          {4600, Press(KiStartStop)},
                          {9600, [&] { measured = Visible("1.234"); }},
                          {9700, Press(KiF1)},
                          {10700, Press(KiEnter)},
                          {13700, Press(KiEsc)},
                          {14500, [&] { first.panel.Choose(CmdExit); }}}),
               0);
      QVERIFY(measured);
      QVERIFY(QFile::exists(memory));
    }
    Program second(memory, false);
    QVERIFY(second.panel.boxes.empty());
    bool listed = false, empty = true;
    std::vector<Step> steps = {{100, Press(KiPower)}};
    for (int i = 0; i < 6; ++i) steps.push_back({3000 + 200 * i, Press(KiDown)});  // STORED RESULTS
    steps.push_back({4300, Press(KiEnter)});
    steps.push_back({5000, [&] {
                       listed = Visible("no_name");
                       empty = !Visible("MEAS MODE");
                     }});
    steps.push_back({5200, [&] { second.panel.Choose(CmdExit); }});
    QCOMPARE(second.Run(steps), 0);
    QVERIFY(!empty);
    QVERIFY(listed);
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
