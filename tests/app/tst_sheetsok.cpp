// Every sheet with OK, opened through its menu item of the real main window, with real clicks
// and key presses. Two tables:
//  - untouched: for each sheet, each kind of unit file (File > New from the default file, the
//    rich fixture, files saved from uploads of the simulated unit) and each PC decimal symbol,
//    with security off and with a setup user holding every right: every box entered and left
//    untouched shows no message and keeps its text; OK then shows nothing, asks no login,
//    closes the sheet, and File > Save writes the bytes it wrote just before;
//  - refused: a value outside a box's range, left with Tab, shows one message and keeps the
//    focus in the box; while the box holds the refused text, Enter and OK show its message
//    again and store nothing; the value corrected and OK pressed and released at once, the sheet
//    closes and stores the corrected value.
// Each check collects what it finds, so a failing row names every fault it met.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "ReplyDeadlines.h"
#include "SimPtyServer.h"
#include "TestSupport.h"
#include "UnitFixtures.h"
#include "app/AppMenuCommands.h"
#include "app/ApplicationStates.h"
#include "app/FileCommands.h"
#include "app/UnitFileStore.h"
#include "app/frmMain.h"
#include "core/MenuCommands.h"
#include "core/MenuSheets.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsRelay.h"
#include "model/clsSetUpLoginInfo.h"
#include "unitfile/UnitFileSave.h"

namespace {

// The sheets with OK: the menu item that opens each, and the sheet's window name.
struct Sheet {
    const char* menu;
    const char* window;
};
const Sheet kSheets[] = {
    {"mnuDeviceSpecifics", "frmDeviceSpecifics"},
    {"mnuBasicSetup", "frmCandCConfiguration"},
    {"mnuProductSetup", "frmProductSetup"},
    {"mnuTemperatureCalibration", "frmTemperature"},
    {"mnuMCalibration", "frmManualCalibration"},
    {"mnuPricingTaxDiscount", "frmPricingTaxDiscount"},
    {"mnuDelivery", "frmDeliveryTicketFormat"},
    {"mnuShift", "frmShiftReportFormat"},
    {"mnuprinterlables", "frmPrinterLabels"},
    {"mnuSecurity", "frmSecurity"},
    {"mnuSystemOptions", "frmSystemOptions"},
};

QString WindowOf(const QString& menu) {
    for (const Sheet& sheet : kSheets)
        if (menu == QLatin1String(sheet.menu)) return QLatin1String(sheet.window);
    return QString();
}

const QStringList kLoginWindows{QStringLiteral("frmCCLogin"), QStringLiteral("frmSetupLogin")};

// Lets posted events, zero timers and deferred checks run.
void Settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window with the program's menu commands, offscreen, on a program folder of its own.
struct Session {
    // Copies the data files into the fake platform's folder, then loads labels, registers the menu
    // commands and shows the main window, in that order. With a unit, the serial port path, both
    // reply timeouts and a login gate whose lambda always returns true are all set before the
    // window exists.
    explicit Session(const QString& symbol, SimPtyServer* unit = nullptr) : platform(symbol) {
        for (const char* name :
             {"English.txt", "French.txt", "Default.xml", "Settings.ini", "Passcode.txt",
              "ShiftReportLabels.txt", "DeliveryReportLabels.txt"})
            platform.CopyDataFile(QString::fromLatin1(name));
        LoadLabelStore(0);
        if (unit) {
            // The simulated unit's device path is published through the environment before any
            // port is opened; the destructor unsets it.
            qputenv("QDT4_SERIAL_PORTS", unit->DevicePath().toLocal8Bit());
            SetCommReplyTimeout(kTestReplyTimeoutMs);
            clsCommunicationOBC::SetSingleReadTimeout(kTestReplyTimeoutMs);
            SetLinkLoginGate([] { return true; });
        }
        // These globals outlive a row in the one test process, so each session sets them back to 0
        // itself.
        bytQDTMode = 0;
        gbytCommPort = 0;
        RegisterAppMenuCommands();
        // The fake file dialog is handed to the window here; Reopen and UploadedUnitFile later
        // queue the paths it answers with.
        main = AppFixtures::ShowTestMainWindow(dialog);
    }
    // Undoes what the constructor and a row set up, so the next row starts from the same globals:
    // open file released, per-file flags cleared, port shut, window destroyed, then the command
    // and sheet registrations, environment, timeouts, gate and both login objects reset.
    ~Session() {
        if (IsUnitFileOpen()) clsUnitFileStore().ReleaseAll();
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        gblnLoginCancel = false;
        ClearPerFileFlags();
        gblnTemperatureUnits = false;
        ShutdownCommPort();
        // The window is destroyed after the port is shut and before the menu commands it used are
        // cleared.
        main.reset();
        if (IsLogging()) EndLogging();
        ClearMenuCommands();
        ClearMenuSheets();
        qunsetenv("QDT4_SERIAL_PORTS");
        SetCommReplyTimeout(0);
        clsCommunicationOBC::SetSingleReadTimeout(0);
        SetLinkLoginGate({});
        gobjCCLoginInfo.reset();
        gobjSetUpLoginInfo.reset();
        // Members are destroyed in reverse order after this body, so main is already null here and
        // platform, declared first, goes last.
        SetMainWindow(&platform.window);
    }
    QString Path(const char* name) const { return QDir(platform.folder()).filePath(name); }
    // Returns false for an unknown name or a greyed item. QAction::trigger runs the handler
    // synchronously, so a modal sheet it opens runs its whole event loop inside this call; that is
    // why RunSheet works from a timer.
    bool Choose(const QString& name) {
        QAction* action = main->MenuAction(name);
        if (!action || !action->isEnabled()) return false;
        action->trigger();
        return true;
    }
    // Creates a file named "Unit" in the session folder; true only for NewFileResult::Created, any
    // other result counts as failure.
    bool New() {
        return main->FileCommandsObject().CreateNewFile(
                   QStringLiteral("Unit"), platform.folder()) == NewFileResult::Created;
    }
    // True only means the item was enabled and triggered; callers judge the write by reading the
    // file's bytes.
    bool Save() { return Choose(QStringLiteral("mnuSave")); }
    // Closes the open file without saving and opens `path` through File > Open.
    bool Reopen(const QString& path) {
        // The queued No answers the question the close may ask, so the file closes unsaved; the
        // answers are cleared again before returning.
        platform.messages.answers = {MsgResult::No};
        if (IsUnitFileOpen() && !main->mnuClose_Click()) return false;
        // File > Open takes this path from the fake dialog instead of asking.
        dialog.answers = {path};
        Choose(QStringLiteral("mnuOpen"));
        platform.messages.answers.clear();
        // Choose's result is ignored; success is judged only by the open path becoming `path`.
        return gstrUnitFilePath == path;
    }
    // The open file's values as a unit file would hold them (never the open file itself).
    QByteArray Values() {
        // Written to values.xml in the folder, a path of its own. On failure the result starts
        // with "not saved: " plus the reason, so two failures with the same reason compare equal
        // and hide a change.
        const QString path = Path("values.xml");
        QString reason;
        return SaveUnitFile(path, &reason) ? ReadAll(path)
                                           : QByteArray("not saved: ") + reason.toUtf8();
    }
    // Callers take this count before an action and compare it after to see what the action showed.
    int Messages() const { return int(platform.messages.shown.size()); }
    // Joins the texts from index `count` on with " | "; with five shown and count 3, the fourth
    // and fifth texts come back.
    QString MessagesSince(int count) const {
        QStringList texts;
        for (int i = count; i < platform.messages.shown.size(); ++i)
            texts << platform.messages.shown.at(i).text;
        return texts.join(QStringLiteral(" | "));
    }

    FakePlatform platform;
    // Answers file dialogs in order from its `answers` list.
    FakeUnitFileDialog dialog;
    // Reset in the destructor before the menu commands are cleared.
    std::unique_ptr<frmMain> main;
};

// A file saved from an upload of the simulated unit of `family`, under the PC's `symbol`: the
// upload answered No, the upload saved as a new file, the open file closed without saving.
QByteArray UploadedUnitFile(const QString& family, const QString& symbol) {
    // Cached for the whole process, keyed by family and symbol joined, e.g. "F0A" and "," give
    // "F0A,", so each unit is uploaded once per symbol. An upload that ran but saved nothing
    // caches empty bytes, which OpenSource then reports as "no upload of".
    static QMap<QString, QByteArray> made;
    const QString key = family + symbol;
    if (made.contains(key)) return made.value(key);
    // A server that fails to start returns empty bytes without caching, so a later row tries
    // again.
    SimPtyServer server(MakeUnit(family));
    if (!server.Start()) return QByteArray();
    QByteArray bytes;
    {
        // The session lives in this block so it is destroyed, port shut included, before the
        // server stops.
        Session s(symbol, &server);
        const QString open = s.Path("Unit.xml"), saved = s.Path("Uploaded.xml");
        // Connect and Upload run only once a new file has been created and saved.
        if (s.New() && s.Save()) {
            gblnDeviceSpecificsConfirmed = true;
            s.Choose(QStringLiteral("mnuConnect"));
            // Two No answers for the upload's questions and the saved path for its file dialog, in
            // the order the header describes.
            s.platform.messages.answers = {MsgResult::No, MsgResult::No};
            s.dialog.answers = {saved};
            s.Choose(QStringLiteral("mnuUpload"));
            // Bytes are kept only if the upload ended with the saved file open.
            if (gstrUnitFilePath == saved) bytes = ReadAll(saved);
        }
        Q_UNUSED(open);
    }
    server.Stop();
    made.insert(key, bytes);
    return bytes;
}

// One calibration table of the default file changed: points stored out of flow order, or a
// point with zero counts between two others.
void OutOfOrderTable() {
    // Copies table 1 and keeps three points whose rates 30, 10, 20 are not ascending, with counts
    // 1003, 1000, 1001; points 3 to 7 are zeroed.
    CalibTable table = gobjCalibration->GetCalibTable(1);
    const float rates[] = {30.0f, 10.0f, 20.0f};
    const float counts[] = {1003.0f, 1000.0f, 1001.0f};
    for (int p = 0; p < 8; ++p) {
        table.CalbRate[size_t(p)] = p < 3 ? rates[p] : 0.0f;
        table.KFactor[size_t(p)] = p < 3 ? counts[p] : 0.0f;
    }
    gobjCalibration->SetCalibTable(table, 1);
}
// Table 2 keeps ascending rates 10, 20, 30, but the middle point has zero counts between 1000 and
// 1001.
void ZeroCountTable() {
    CalibTable table = gobjCalibration->GetCalibTable(2);
    const float rates[] = {10.0f, 20.0f, 30.0f};
    const float counts[] = {1000.0f, 0.0f, 1001.0f};
    for (int p = 0; p < 8; ++p) {
        table.CalbRate[size_t(p)] = p < 3 ? rates[p] : 0.0f;
        table.KFactor[size_t(p)] = p < 3 ? counts[p] : 0.0f;
    }
    gobjCalibration->SetCalibTable(table, 2);
}

// Opens the unit file of `source` in the session: "Default" through File > New, the others
// through File > Open of a file written for the row.
QString OpenSource(Session& s, const QString& source, const QByteArray& uploaded) {
    // Every source starts from File > New, so Rich and the calibration sources change a fresh
    // default file.
    if (!s.New()) return QStringLiteral("File > New failed");
    if (source == QLatin1String("Default")) return QString();
    const QString path = s.Path("Source.xml");
    // Covers F0A, F09 and F08: the uploaded bytes are written to Source.xml and opened through
    // File > Open below.
    if (source.startsWith(QLatin1String("F0"))) {
        const QByteArray& bytes = uploaded;
        if (bytes.isEmpty()) return QStringLiteral("no upload of ") + source;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QStringLiteral("cannot write ") + path;
    } else if (source == QLatin1String("Rich")) {
        // Held in memory as a file would load it: its product name with a NUL cannot be
        // written as XML.
        FillFullFixture(GlobalUnitObjects());
        // The globals are filled directly, so menu status and display patterns are rebuilt here as
        // a load would do; this source is never reopened.
        clsUnitFileStore().ChangeMenuStatus();
        BuildDisplayPatterns();
        return QString();
    } else {
        // The calibration sources change one table of the default file, save it to Source.xml and
        // reopen it, so the sheet sees the values as loaded from disk.
        if (source == QLatin1String("CalOutOfOrder"))
            OutOfOrderTable();
        else if (source == QLatin1String("CalZeroCount"))
            ZeroCountTable();
        QString reason;
        if (!SaveUnitFile(path, &reason))
            return QStringLiteral("cannot save the fixture: ") + reason;
    }
    // The failure text carries every message shown since the session began.
    if (!s.Reopen(path))
        return QStringLiteral("File > Open of the fixture failed: ") + s.MessagesSince(0);
    return QString();
}

// Security on with setup user 1 logged in (every right), or off.
QString SetSecurity(Session& s, bool on) {
    // Always called, so an "open" row also turns security off explicitly.
    gobjSecurityEnable->SetSecurityProperties(on, false);
    if (!on) return QString();
    // Setup user 1 is logged in with the passcode held by gobjUser1; a refusal fails the row
    // before the sheet is tried.
    if (!GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(1, gobjUser1->GetPasscode()))
        return QStringLiteral("user 1 not logged in");
    Q_UNUSED(s);
    return QString();
}

// The sheet's menu item, switched on through the option it follows when the file has it off.
void ReachSheet(Session& s, const QString& menu) {
    // Only the temperature and pricing items are switched on here, each through its own system
    // option while the other option keeps its value; any other greyed item stays greyed and
    // RunSheet reports "menu item greyed".
    if (s.main->MenuAction(menu)->isEnabled()) return;
    const std::array<bool, 2> options = gobjSystemOptions->GetSystemOptions();
    if (menu == QLatin1String("mnuTemperatureCalibration"))
        gobjSystemOptions->SetSystemOptions(true, options[1]);
    if (menu == QLatin1String("mnuPricingTaxDiscount"))
        gobjSystemOptions->SetSystemOptions(options[0], true);
}

// Brings the pages that hold `w` to the front, each by a click on its tab.
void BringToFront(QWidget* w) {
    // Climbs from w to its window; a widget whose parent is a QStackedWidget inside a QTabWidget
    // is a tab page. Prepending puts the outermost tab first: a box on page 2 of inner tabs that
    // sit on page 1 of outer tabs gives [(outer, 1), (inner, 2)], so the inner tab bar is visible
    // before it is clicked.
    QList<std::pair<QTabWidget*, int>> pages;
    for (QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs) pages.prepend({tabs, tabs->indexOf(child)});
    }
    for (const auto& [tabs, index] : pages) {
        // A disabled tab is not clicked, so its boxes stay hidden: untouched skips them and
        // refused reports the box as not enabled.
        if (tabs->currentIndex() == index || !tabs->isTabEnabled(index)) continue;
        QTabBar* bar = tabs->tabBar();
        // A real click at the tab's centre, so the sheet's own tab-change handling runs as it
        // would for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Settle();
    }
}

// The boxes a user can type into: every enabled, writable line edit that is no part of a list
// or spin box.
QList<QLineEdit*> Boxes(QWidget* sheet) {
    // findChildren searches every depth, hidden pages included; editors inside combo and spin
    // boxes are left out, and visibility and enabled state are checked by the caller after
    // BringToFront.
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : sheet->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || qobject_cast<QComboBox*>(box->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            continue;
        boxes << box;
    }
    return boxes;
}

// The first lines in which two saved files differ.
QString Difference(const QByteArray& before, const QByteArray& after) {
    const QList<QByteArray> a = before.split('\n'), b = after.split('\n');
    QStringList lines;
    for (int i = 0; i < std::max(a.size(), b.size()) && lines.size() < 3; ++i) {
        const QByteArray x = a.value(i).trimmed(), y = b.value(i).trimmed();
        if (x != y) lines << QStringLiteral("line %1: %2 -> %3").arg(i + 1).arg(x, y);
    }
    return lines.join(QStringLiteral(", "));
}

// Null becomes "(nothing)", as QApplication::focusWidget can return null.
QString Name(QWidget* w) {
    return w ? w->objectName() : QStringLiteral("(nothing)");
}

// Runs `script` on the sheet `window` once it is the active modal window, while the menu item
// `menu` runs; counts and closes every login dialog and closes any other window that comes up.
struct SheetRun {
    // Every fault the run met, in order.
    QStringList problems;
    // Object names of the login dialogs closed during the run; any entry fails a row.
    QStringList logins;
    // Set once the expected sheet is seen as the active modal window; read by the watcher and
    // after Choose returns.
    bool shown = false;
};
// The watcher polls every 5 ms; its timer keeps firing inside the sheet's nested modal loop while
// Choose blocks.
SheetRun RunSheet(Session& s, const QString& menu,
                  std::function<void(QDialog*, SheetRun&)> script) {
    SheetRun run;
    bool pending = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // `pending` stops a second script from being scheduled while the first is still queued.
        if (!modal || pending) return;
        if (kLoginWindows.contains(modal->objectName())) {
            run.logins << modal->objectName();
            modal->close();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        // Once the script runs, the sheet stays the active modal window and is left alone.
        if (modal->objectName() == WindowOf(menu) && run.shown) return;  // its script runs
        // Any other modal window, or the expected name on something that is not a QDialog, is
        // reported and closed so Choose can return.
        if (modal->objectName() != WindowOf(menu) || !dialog) {
            run.problems << QStringLiteral("unexpected window %1").arg(Name(modal));
            modal->close();
            return;
        }
        run.shown = true;
        pending = true;
        // From a timer of its own, so the watcher keeps answering the dialogs it opens.
        QTimer::singleShot(0, dialog, [&run, &pending, dialog, script] {
            pending = false;
            dialog->activateWindow();
            Settle();
            script(dialog, run);
            // Each script is meant to close the sheet through OK; reject closes it otherwise so
            // Choose returns.
            if (dialog->isVisible()) {
                run.problems << QStringLiteral("the sheet stayed open");
                dialog->reject();
            }
        });
    });
    watcher.start();
    // The watcher runs only while Choose runs; everything the sheet does happens inside this call.
    if (!s.Choose(menu)) run.problems << QStringLiteral("menu item greyed");
    watcher.stop();
    // "Never showed" is added only when nothing else explains the miss, e.g. a greyed menu item
    // already did.
    if (!run.shown && run.problems.isEmpty())
        run.problems << QStringLiteral("the sheet never showed");
    return run;
}

// Looked up by object name cmdOK on each sheet.
QPushButton* OkButton(QDialog* sheet) {
    return sheet->findChild<QPushButton*>(QStringLiteral("cmdOK"));
}

// A click whose press and release are posted back to back: nothing runs between them.
void PostClick(QWidget* button) {
    // The centre in button coordinates and its global position. The release carries NoButton as
    // its buttons state because no button remains held; Settle then delivers both.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier));
    Settle();
}

// Replaces the box's text as a user does: the whole text selected with the keys, then typed over.
void TypeInto(QLineEdit* box, const QString& text) {
    // End, then Shift+Home selects the whole text and Backspace clears it, so the new text goes
    // through the box's own key handling one character at a time.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// --- The refused-entry table ---

enum class Refused { Kept, Emptied, LastAccepted };

// One refused row: the box to type into on the sheet of `menu`, the out-of-range text, what the
// box should show after Tab, and the corrected text whose stored value must read back as
// `expected`.
struct RangeCase {
    const char* menu;
    const char* box;
    std::function<void()> prepare;  // values that enable the box (before the sheet opens)
    QString bad;
    // Chooses the text the box must show after Tab, and whether Enter and OK are tried.
    Refused after;
    QString good;
    std::function<QString()> stored;  // the box's value in the model, as text
    QString expected;                 // ... after the corrected OK
    const char* pc = ".";             // the PC's decimal symbol
};

// The unit's decimal symbol ",".
void UnitComma() {
    // The display patterns are rebuilt after the syntax changes, so the sheets format with the new
    // symbol.
    KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("DecimalSymbol"), 1);
    gobjDisplaySyntax->SetDisplaySyntax(syntax);
    BuildDisplayPatterns();
}

// Floats print with seven significant digits, so 0.00125f reads "0.00125", not the longer double
// expansion; other types use QVariant::toString.
QString Text(const QVariant& v) {
    return v.typeId() == QMetaType::Float ? QString::number(double(v.toFloat()), 'g', 7)
                                          : v.toString();
}

// Turns both system options on and sets TempComp to `density`.
void WithTC(bool density) {
    gobjSystemOptions->SetSystemOptions(true, true);
    KeyedCollection t = gobjTemperature->GetTemperatureValues();
    t.Add(QStringLiteral("TempComp"), density);
    gobjTemperature->SetTemperatureValues(t);
}

// Product 1: a compensated product of `type` (2 has a table of 12 rows).
void CompensatedProduct(quint8 type, bool density) {
    WithTC(density);
    ProductRecord r = gobjProductSetUp->GetProductRecord(1);
    r.Type = type;
    r.TC = true;
    r.ProductName = QStringLiteral("DIESEL");
    r.TempTable.clear();
    const int rows = type == 2 || type == 8 ? 12 : 1;
    for (int i = 0; i < rows; ++i)
        r.TempTable << TemperatureTableEntry{0.84f, 0.0008f, 15.0f + float(i)};
    gobjProductSetUp->SetProductRecord(r, 0);
}

// Reads the first row of product 1: field 0 Temp, 1 Density, any other Coeff. "No rows" gives a
// readable mismatch instead of a crash.
QString ProductRow0(int field) {
    const ProductRecord r = gobjProductSetUp->GetProductRecord(1);
    if (r.TempTable.isEmpty()) return QStringLiteral("no rows");
    const TemperatureTableEntry e = r.TempTable.constFirst();
    const float v = field == 0 ? e.Temp : field == 1 ? e.Density : e.Coeff;
    return QString::number(double(v), 'g', 7);
}

QString Temperature(const char* key) {
    return Text(gobjTemperature->GetTemperatureValues().Item(QLatin1String(key)));
}

// Built once on first use; refused_data and refused index the same list, so row i always runs case
// i.
const QList<RangeCase>& RangeCases() {
    static const QList<RangeCase> cases = [] {
        QList<RangeCase> c;
        // Each helper returns a reader run after the sheet closes; the key is a string literal, so
        // capturing the pointer stays valid.
        auto relay = [](const char* key) {
            return [key] { return Text(gobjRelay->GetRelayValues().Item(QLatin1String(key))); };
        };
        auto delay = [](int i) {
            return [i] { return QString::number(gobjTimeDelays->GetTimeDelays().value(i)); };
        };
        auto delivery = [](const char* key) {
            return [key] {
                return Text(gobjDeliveryOptions->GetDeliveryOptions().Item(QLatin1String(key)));
            };
        };
        auto io = [](const char* key) {
            return [key] {
                return Text(gobjConfigureIO->GetConfigureIOValues().Item(QLatin1String(key)));
            };
        };
        auto none = [] {};
        // Device specifics.
        c << RangeCase{"mnuDeviceSpecifics",
                       "txtSetSlowFlow",
                       none,
                       "99999",
                       Refused::Kept,
                       "25",
                       relay("SlowFlow"),
                       "25"};
        // SlowFlow is set to 25 before the sheet opens, so the advance stop is judged against that
        // value.
        c << RangeCase{"mnuDeviceSpecifics",
                       "txtSetAdvanceStop",
                       [] {
                           // The advance stop may not exceed the slow flow.
                           KeyedCollection r = gobjRelay->GetRelayValues();
                           r.Add(QStringLiteral("SlowFlow"), QVariant::fromValue<float>(25.0f));
                           gobjRelay->SetRelayValues(r);
                       },
                       "10000",
                       Refused::Kept,
                       "0.5",
                       relay("AdvanceStop"),
                       "0.5"};
        // The three delay boxes are Emptied cases: after Tab the box must be empty.
        c << RangeCase{"mnuDeviceSpecifics", "txtTurnOff", none,     "5",
                       Refused::Emptied,     "20",         delay(0), "20"};
        c << RangeCase{"mnuDeviceSpecifics", "txtDisplay", none,     "7",
                       Refused::Emptied,     "30",         delay(1), "30"};
        c << RangeCase{"mnuDeviceSpecifics", "txtReturn", none,     "9",
                       Refused::Emptied,     "40",        delay(2), "40"};
        c << RangeCase{"mnuDeviceSpecifics",
                       "txtAdvanceDistance",
                       [] {
                           KeyedCollection p = gobjPrinterOptions->GetPrinterOptions();
                           p.Add(QStringLiteral("Enable"), true);
                           gobjPrinterOptions->SetPrinterOptions(p);
                       },
                       "128",
                       Refused::Emptied,
                       "100",
                       [] {
                           return Text(gobjPrinterOptions->GetPrinterOptions().Item(
                               QStringLiteral("Advance")));
                       },
                       "100"};
        // The preset boxes, tested against the display patterns.
        auto presets = [](bool currency) {
            return [currency] {
                gobjSystemOptions->SetSystemOptions(false, true);
                KeyedCollection v = gobjDefaults->GetVolPresetsValues();
                v.Add(QStringLiteral("Enable"), true);
                v.Add(QStringLiteral("BatchEnable"), true);
                gobjDefaults->SetVolPresetsValues(v);
                KeyedCollection m = gobjDefaults->GetCurrPresetsValues();
                m.Add(QStringLiteral("Enable"), currency);
                gobjDefaults->SetCurrPresetsValues(m);
            };
        };
        auto preset = [](bool currency, QString key) {
            return [currency, key] {
                return Text((currency ? gobjDefaults->GetCurrPresetsValues()
                                      : gobjDefaults->GetVolPresetsValues())
                                .Item(key));
            };
        };
        static const char* const kVolumeBoxes[][2] = {
            {"txtVol1", "Preset1"},      {"txtVol2", "Preset2"},   {"txtVol3", "Preset3"},
            {"txtTankLoad", "TankLoad"}, {"Txtprod1", "Product1"}, {"Txtprod2", "Product2"},
            {"Txtprod3", "Product3"},    {"Txtprod4", "Product4"}, {"Txtprod5", "Product5"},
            {"Txtprod6", "Product6"},    {"Txtprod7", "Product7"}, {"Txtprod8", "Product8"}};
        // One case per volume box, each paired with the model key its value is read back from.
        for (const auto& names : kVolumeBoxes)
            c << RangeCase{"mnuDeviceSpecifics",
                           names[0],
                           presets(false),
                           "9999999",
                           Refused::Kept,
                           "12",
                           preset(false, QLatin1String(names[1])),
                           "12"};
        static const char* const kCurrencyBoxes[] = {"txtCur1", "txtCur2", "txtCur3"};
        // The currency boxes map to Preset1 to Preset3 of the currency presets.
        for (int n = 0; n < 3; ++n)
            c << RangeCase{"mnuDeviceSpecifics",
                           kCurrencyBoxes[n],
                           presets(true),
                           "9999999",
                           Refused::Kept,
                           "12",
                           preset(true, QStringLiteral("Preset%1").arg(n + 1)),
                           "12"};
        // Basic Setup.
        auto timeout = [] {
            KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
            d.Add(QStringLiteral("DeliveryTimeout"), true);
            gobjDeliveryOptions->SetDeliveryOptions(d);
        };
        // LastAccepted: after Tab the box must show its earlier text, and the Enter and OK steps
        // are skipped.
        c << RangeCase{
            "mnuBasicSetup",     "txtPreFlow", timeout, "1000000", Refused::LastAccepted, "25",
            delivery("PreFlow"), "25"};
        c << RangeCase{"mnuBasicSetup",
                       "txtPostFlow",
                       timeout,
                       "1000000",
                       Refused::LastAccepted,
                       "7",
                       delivery("PostFlow"),
                       "7"};
        c << RangeCase{"mnuBasicSetup",
                       "txtSetpulvol",
                       [] {
                           KeyedCollection i = gobjConfigureIO->GetConfigureIOValues();
                           i.Add(QStringLiteral("PulseOutput"), true);
                           gobjConfigureIO->SetConfigureIOValues(i);
                       },
                       "1234567",
                       Refused::Kept,
                       "12.5",
                       io("SetPulseVolume"),
                       "12.5"};
        // Two Address cases differ in DisplaySource and starting address, each with its own
        // refused and corrected value.
        c << RangeCase{"mnuBasicSetup",
                       "txtAddr",
                       [] {
                           KeyedCollection i = gobjConfigureIO->GetConfigureIOValues();
                           i.Add(QStringLiteral("RemoteDisplay"), true);
                           i.Add(QStringLiteral("DisplaySource"), 1);
                           i.Add(QStringLiteral("Address"), 5);
                           gobjConfigureIO->SetConfigureIOValues(i);
                       },
                       "33",
                       Refused::Kept,
                       "12",
                       io("Address"),
                       "12"};
        c << RangeCase{"mnuBasicSetup",
                       "txtAddr",
                       [] {
                           KeyedCollection i = gobjConfigureIO->GetConfigureIOValues();
                           i.Add(QStringLiteral("RemoteDisplay"), true);
                           i.Add(QStringLiteral("DisplaySource"), 0);
                           i.Add(QStringLiteral("Address"), 1);
                           gobjConfigureIO->SetConfigureIOValues(i);
                       },
                       "3",
                       Refused::Kept,
                       "2",
                       io("Address"),
                       "2"};
        // Product setup: a one-row product and a table product, both compensation modes.
        c << RangeCase{
            "mnuProductSetup", "txtCoefficient", [] { CompensatedProduct(0, false); }, "12",
            Refused::Kept,     "0.00125",        [] { return ProductRow0(2); },        "0.00125"};
        c << RangeCase{
            "mnuProductSetup", "txtCoefficient", [] { CompensatedProduct(2, false); }, "15",
            Refused::Kept,     "0.0009",         [] { return ProductRow0(2); },        "0.0009"};
        c << RangeCase{
            "mnuProductSetup", "txtTemperature", [] { CompensatedProduct(2, false); }, "200",
            Refused::Kept,     "-12.3",          [] { return ProductRow0(0); },        "-12.3"};
        c << RangeCase{
            "mnuProductSetup", "txtTemperature", [] { CompensatedProduct(0, true); }, "170",
            Refused::Kept,     "12.5",           [] { return ProductRow0(0); },       "12.5"};
        c << RangeCase{
            "mnuProductSetup", "txtDensity", [] { CompensatedProduct(0, true); }, "5",
            Refused::Kept,     "700.5",      [] { return ProductRow0(1); },       "700.5"};
        // Temperature settings.
        c << RangeCase{"mnuTemperatureCalibration",
                       "txtRefTemp",
                       [] { WithTC(false); },
                       "1000000",
                       Refused::Kept,
                       "20.5",
                       [] { return Temperature("RefTemp"); },
                       "20.5"};
        c << RangeCase{"mnuTemperatureCalibration",
                       "txtCalbTemp",
                       [] { WithTC(false); },
                       "-10000",
                       Refused::Kept,
                       "-3.5",
                       [] { return Temperature("CalbTemp"); },
                       "-3.5"};
        // Pricing and tax/discount: price code 1 and line 1 of code 1 (a percentage).
        c << RangeCase{"mnuPricingTaxDiscount",
                       "txtPrice",
                       [] { gobjSystemOptions->SetSystemOptions(true, true); },
                       "12345678",
                       Refused::Kept,
                       "12",
                       [] {
                           return QString::number(double(gobjPricing->GetPriceCodeRecord(0).Price),
                                                  'g', 7);
                       },
                       "12"};
        c << RangeCase{"mnuPricingTaxDiscount",
                       "txtValue",
                       [] { gobjSystemOptions->SetSystemOptions(true, true); },
                       "100",
                       Refused::Kept,
                       "7.5",
                       [] {
                           return QString::number(
                               double(gobjTaxDiscount->GetTaxDiscountLine(0).Value), 'g', 7);
                       },
                       "7.5"};
        // The same under "," as the PC's and the unit's decimal symbol.
        c << RangeCase{"mnuProductSetup",
                       "txtCoefficient",
                       [] {
                           UnitComma();
                           CompensatedProduct(0, false);
                       },
                       "12,5",
                       Refused::Kept,
                       "0,00125",
                       [] { return ProductRow0(2); },
                       "0.00125",
                       ","};
        c << RangeCase{"mnuTemperatureCalibration",
                       "txtCalbTemp",
                       [] {
                           UnitComma();
                           WithTC(false);
                       },
                       "1000000",
                       Refused::Kept,
                       "-3,5",
                       [] { return Temperature("CalbTemp"); },
                       "-3.5",
                       ","};
        c << RangeCase{"mnuPricingTaxDiscount",
                       "txtValue",
                       [] {
                           UnitComma();
                           gobjSystemOptions->SetSystemOptions(true, true);
                       },
                       "99,99995",
                       Refused::Kept,
                       "99,9999",
                       [] {
                           return QString::number(
                               double(gobjTaxDiscount->GetTaxDiscountLine(0).Value), 'g', 7);
                       },
                       "99.9999",
                       ","};
        // The corrected "12,349" must be stored as 12.34, two decimals kept.
        c << RangeCase{
            "mnuDeviceSpecifics", "txtSetSlowFlow", UnitComma, "10000", Refused::Kept, "12,349",
            relay("SlowFlow"),    "12.34",          ","};
        return c;
    }();
    return cases;
}

}  // namespace

class tst_SheetsOK : public QObject {
    Q_OBJECT
  private slots:
    void untouched_data();
    void untouched();
    void refused_data();
    void refused();
};

// One row per sheet, source, PC symbol and security mode: 11 sheets × 5 sources × 4, plus 8 for
// the two calibration sources, less the 10 security-off rows of the security sheet, 218 in all.
void tst_SheetsOK::untouched_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("security");
    for (const Sheet& sheet : kSheets) {
        QStringList sources{"Default", "Rich", "F0A", "F09", "F08"};
        if (QByteArrayView(sheet.menu) == "mnuMCalibration")
            sources << "CalOutOfOrder"
                    << "CalZeroCount";
        for (const QString& source : sources)
            for (const char* symbol : {".", ","})
                for (bool security : {false, true}) {
                    // The security sheet opens for a logged-in setup user only.
                    if (!security && QByteArrayView(sheet.menu) == "mnuSecurity") continue;
                    // Row names read like "frmSecurity F0A PC, security".
                    QTest::addRow("%s %s PC%s %s", sheet.window, qPrintable(source), symbol,
                                  security ? "security" : "open")
                        << QString::fromLatin1(sheet.menu) << source << QString::fromLatin1(symbol)
                        << security;
                }
    }
}

void tst_SheetsOK::untouched() {
    QFETCH(QString, menu);
    QFETCH(QString, source);
    QFETCH(QString, symbol);
    QFETCH(bool, security);
    // The simulated unit's session ends before this row's begins.
    const QByteArray uploaded =
        source.startsWith(QLatin1String("F0")) ? UploadedUnitFile(source, symbol) : QByteArray();
    // Each row builds its own session on a fresh folder.
    Session s(symbol);
    const QString opened = OpenSource(s, source, uploaded);
    QVERIFY2(opened.isEmpty(), qPrintable(opened));
    const QString secured = SetSecurity(s, security);
    QVERIFY2(secured.isEmpty(), qPrintable(secured));
    ReachSheet(s, menu);
    // Saved before reading, so `before` holds the file after this row's setup, not the source as
    // opened.
    QVERIFY(s.Save());
    const QByteArray before = ReadAll(gstrUnitFilePath);
    QVERIFY(!before.isEmpty());

    // Each box is clicked and then left with Tab; OK is clicked once all boxes have been tried.
    const SheetRun run = RunSheet(s, menu, [&s](QDialog* sheet, SheetRun& r) {
        for (QLineEdit* box : Boxes(sheet)) {
            BringToFront(box);
            // A box still hidden or disabled after BringToFront is skipped, not counted as a
            // fault.
            if (!box->isVisible() || !box->isEnabled()) continue;
            const QString text = box->text();
            const int messages = s.Messages();
            QTest::mouseClick(box, Qt::LeftButton);
            Settle();
            // A box that takes no focus is reported with whatever the click showed, and its Tab is
            // skipped.
            if (QApplication::focusWidget() != box) {
                r.problems << QStringLiteral("%1 took no focus (%2 has it; %3)")
                                  .arg(Name(box), Name(QApplication::focusWidget()),
                                       s.MessagesSince(messages));
                continue;
            }
            // Tab goes to the focused widget, which the check above made sure is the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
            if (s.Messages() != messages)
                r.problems << QStringLiteral("%1 left untouched: %2")
                                  .arg(Name(box), s.MessagesSince(messages));
            if (box->text() != text)
                r.problems << QStringLiteral("%1 left untouched: \"%2\" became \"%3\"")
                                  .arg(Name(box), text, box->text());
        }
        const int messages = s.Messages();
        // The OK click must show nothing; the login dialogs it opens are counted by RunSheet.
        QTest::mouseClick(OkButton(sheet), Qt::LeftButton);
        Settle();
        if (s.Messages() != messages)
            r.problems << QStringLiteral("OK: %1").arg(s.MessagesSince(messages));
    });
    QStringList problems = run.problems;
    if (!run.logins.isEmpty()) problems << QStringLiteral("asked for ") + run.logins.join(u',');
    // Saving again must write exactly the bytes saved before the sheet opened.
    QVERIFY(s.Save());
    const QByteArray after = ReadAll(gstrUnitFilePath);
    if (after != before)
        problems << QStringLiteral("the saved file changed (%1)").arg(Difference(before, after));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void tst_SheetsOK::refused_data() {
    // Only the index is stored, since RangeCase holds std::function members.
    QTest::addColumn<int>("index");
    const QList<RangeCase>& cases = RangeCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::addRow("%s %s %s PC%s", qPrintable(WindowOf(QLatin1String(cases[i].menu))),
                      cases[i].box, qPrintable(cases[i].bad), cases[i].pc)
            << i;
}

void tst_SheetsOK::refused() {
    QFETCH(int, index);
    const RangeCase& c = RangeCases().at(index);
    Session s(QLatin1String(c.pc));
    // Each case starts from a fresh default file; prepare runs after New so it changes that file's
    // objects before the sheet opens.
    QVERIFY(s.New());
    c.prepare();
    ReachSheet(s, QLatin1String(c.menu));
    // Storing needs the C and C login on some sheets: it is held.
    QVERIFY(GetCCLoginInfoObject()->CheckPasscode(QStringLiteral("357159")));

    const SheetRun run = RunSheet(s, QLatin1String(c.menu), [&s, &c](QDialog* sheet, SheetRun& r) {
        auto* box = sheet->findChild<QLineEdit*>(QLatin1String(c.box));
        if (!box) {
            r.problems << QStringLiteral("no box");
            return;
        }
        BringToFront(box);
        if (!box->isEnabled() || !box->isVisible()) {
            r.problems << QStringLiteral("the box is not enabled");
            return;
        }
        // Snapshot of the model before any typing; each step below must leave it unchanged.
        const QByteArray values = s.Values();
        QTest::mouseClick(box, Qt::LeftButton);
        Settle();
        // The text before typing, which a LastAccepted box must show again after Tab.
        const QString accepted = box->text();
        TypeInto(box, c.bad);
        int messages = s.Messages();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        // Each step must show exactly one new message, keep the focus in the box, leave the sheet
        // open and the model unchanged; the baseline moves on so each step is counted on its own.
        auto expectOne = [&](const QString& what) {
            if (s.Messages() != messages + 1)
                r.problems << QStringLiteral("%1: %2 messages (%3)")
                                  .arg(what)
                                  .arg(s.Messages() - messages)
                                  .arg(s.MessagesSince(messages));
            if (QApplication::focusWidget() != box)
                r.problems << QStringLiteral("%1: the focus is on %2")
                                  .arg(what, Name(QApplication::focusWidget()));
            if (!sheet->isVisible()) r.problems << what + QStringLiteral(": the sheet closed");
            if (s.Values() != values) r.problems << what + QStringLiteral(": the model changed");
            messages = s.Messages();
        };
        expectOne(QStringLiteral("Tab"));
        const QString shown = box->text();
        const QString wanted = c.after == Refused::Kept      ? c.bad
                               : c.after == Refused::Emptied ? QString()
                                                             : accepted;
        if (shown != wanted)
            r.problems
                << QStringLiteral("after Tab the box shows \"%1\", not \"%2\"").arg(shown, wanted);
        // Enter and OK are tried only while the refused text is still in the box.
        if (c.after != Refused::LastAccepted && sheet->isVisible()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            Settle();
            expectOne(QStringLiteral("Enter"));
            // A sheet closed by Enter ends the script; OK and the corrected value are not tried.
            if (!sheet->isVisible()) return;
            QTest::mouseClick(OkButton(sheet), Qt::LeftButton);
            Settle();
            expectOne(QStringLiteral("OK"));
        }
        if (!sheet->isVisible()) return;
        // Focus is put back on the box if a step left it elsewhere, before the text is retyped.
        if (QApplication::focusWidget() != box) box->setFocus();
        TypeInto(box, c.good);
        messages = s.Messages();
        // Press and release are posted back to back with no Settle between them, then delivered
        // together, so the box is left and OK completes in one pass; the corrected value must be
        // accepted with no message.
        PostClick(OkButton(sheet));
        if (s.Messages() != messages)
            r.problems << QStringLiteral("corrected OK: %1").arg(s.MessagesSince(messages));
        if (sheet->isVisible()) r.problems << QStringLiteral("corrected OK: the sheet stayed open");
    });
    QStringList problems = run.problems;
    if (!run.logins.isEmpty()) problems << QStringLiteral("asked for ") + run.logins.join(u',');
    // Read from the model after RunSheet returns, i.e. once the sheet has closed.
    const QString stored = c.stored();
    if (stored != c.expected)
        problems << QStringLiteral("stored \"%1\", not \"%2\"").arg(stored, c.expected);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_SheetsOK)
#include "tst_sheetsok.moc"
