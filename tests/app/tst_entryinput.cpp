// Every way text reaches an entry box: keys (plain, with Ctrl+Alt, Alt, AltGr or Meta, or one key
// carrying several characters), an input method's commit, the paste keys, a middle-click paste of
// the X11 selection (on a real X screen only: offscreen has no selection) and a drop (a real
// QDropEvent with its QMimeData).
//  - The passcode boxes hold digits only, six at most; the shift operating sheet's boxes keep
//    their key filter and typing limit of eight. A paste is taken whole or not at all; a longer
//    text the program put into a box is never lengthened.
//  - No control character pasted, dropped, committed or carried by a key reaches any entry box
//    of any sheet.
//  - A paste or drop holding a control character between two others (two cells, two lines) is
//    refused by every box, and so is such an input method's commit; those at its ends (a copied
//    cell's CR LF or TAB) are dropped.
//  - A paste refused, for that or by the box's own rule, leaves text, selection and caret.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FakeUnitFiles.h"
#include "TestSupport.h"
#include "app/FileCommands.h"
#include "app/frmCCLogin.h"
#include "app/frmChangePasscode.h"
#include "app/frmNew.h"
#include "app/frmPasscodeConfirm.h"
#include "app/frmSecurity.h"
#include "app/frmSetupLogin.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "editors/candc/CandCConfigurationRules.h"
#include "editors/candc/frmCandCConfiguration.h"
#include "editors/device/DeviceWindow.h"
#include "editors/pricing_reports/frmPricingTaxDiscount.h"
#include "editors/pricing_reports/frmPrinterLabels.h"
#include "editors/product/MeterCalibrationRules.h"
#include "editors/product/ProductSetupRules.h"
#include "editors/product/frmManualCalibration.h"
#include "editors/product/frmMeterCalibration.h"
#include "editors/product/frmProductSetup.h"
#include "editors/product/frmTemperature.h"
#include "model/DisplayPatternBuilder.h"
#include "model/UnitObjectSet.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "records/frmShiftOperations.h"
#include "records/frmTransactionRetrival.h"

namespace {

enum class Path {
    Keys,         // one plain key press per character
    CtrlAltKeys,  // the same with Ctrl+Alt (AltGr on some keyboards)
    AltKeys,
    AltGrKeys,  // X11's AltGr: the group switch
    MetaKeys,
    OneKey,       // one key press carrying the whole text
    InputMethod,  // an input method's commit
    CtrlV,
    ShiftInsert,
    CtrlShiftInsert,  // the X11 selection
    ContextMenu,      // the box's context menu, Paste
    MiddleClick,      // the X11 selection
    Drop,
};

const Path kTypedPaths[] = {Path::Keys,     Path::CtrlAltKeys, Path::AltKeys,    Path::AltGrKeys,
                            Path::MetaKeys, Path::OneKey,      Path::InputMethod};
const Path kPastedPaths[] = {Path::CtrlV, Path::ShiftInsert, Path::MiddleClick};

const char* NameOf(Path path) {
    switch (path) {
        case Path::Keys:
            return "keys";
        case Path::CtrlAltKeys:
            return "Ctrl+Alt keys";
        case Path::AltKeys:
            return "Alt keys";
        case Path::AltGrKeys:
            return "AltGr keys";
        case Path::MetaKeys:
            return "Meta keys";
        case Path::OneKey:
            return "one key";
        case Path::InputMethod:
            return "input method";
        case Path::CtrlV:
            return "Ctrl+V";
        case Path::ShiftInsert:
            return "Shift+Insert";
        case Path::CtrlShiftInsert:
            return "Ctrl+Shift+Insert";
        case Path::ContextMenu:
            return "context menu";
        case Path::MiddleClick:
            return "middle-click";
        case Path::Drop:
            return "drop";
    }
    return "";
}

bool HoldsControlChar(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

void SendKey(QWidget* box, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(box, &release);
}

// The middle-click and Ctrl+Shift+Insert need the X11 selection: a real X screen.
bool HasSelection() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Puts `text` into `box` the way `path` does.
void Put(QLineEdit* box, Path path, const QString& text) {
    static const std::map<Path, Qt::KeyboardModifiers> kModifiers{
        {Path::Keys, Qt::NoModifier},
        {Path::CtrlAltKeys, Qt::ControlModifier | Qt::AltModifier},
        {Path::AltKeys, Qt::AltModifier},
        {Path::AltGrKeys, Qt::GroupSwitchModifier},
        {Path::MetaKeys, Qt::MetaModifier}};
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (path) {
        case Path::Keys:
        case Path::CtrlAltKeys:
        case Path::AltKeys:
        case Path::AltGrKeys:
        case Path::MetaKeys:
            for (const QChar c : text) SendKey(box, c.toUpper().unicode(), c, kModifiers.at(path));
            return;
        case Path::OneKey:
            SendKey(box, Qt::Key_unknown, text, Qt::NoModifier);
            return;
        case Path::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            return;
        }
        case Path::CtrlV:
            clipboard->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return;
        case Path::ShiftInsert:
            clipboard->setText(text);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            return;
        case Path::CtrlShiftInsert:
            clipboard->setText(text, QClipboard::Selection);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
            return;
        case Path::ContextMenu: {
            clipboard->setText(text);
            // Paste is chosen once the menu is up; the menu closes either way.
            QTimer choose;
            QObject::connect(&choose, &QTimer::timeout, [&choose] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                choose.stop();
                const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
                for (QAction* action : menu->actions())
                    if (action->text().startsWith(paste)) action->trigger();
                menu->close();
            });
            choose.start(5);
            const QPoint at = box->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
            QApplication::sendEvent(box, &menu);
            return;
        }
        case Path::MiddleClick:
            clipboard->setText(text, QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
            return;
        case Path::Drop: {
            // A drag enters the box, moves over it and is dropped: a drop reaches only the
            // widget that took the drag in.
            QMimeData mime;
            mime.setText(text);
            const QPoint at = box->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            return;
        }
    }
}

// The open file's objects, the English labels and setup user 1 logged in, as the sheets expect;
// `symbol` is the decimal symbol of the unit file and of the PC alike.
struct SheetFixture {
    explicit SheetFixture(QChar symbol = u'.') : platform(QString(symbol)) {
        platform.CopyDataFile(QStringLiteral("English.txt"));
        LoadLabelStore(0);
        CreateGlobalUnitObjects();
        if (symbol == u',') {
            KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
            syntax.Add(QStringLiteral("DecimalSymbol"), 1);
            gobjDisplaySyntax->SetDisplaySyntax(syntax);
            BuildDisplayPatterns();
        }
        gobjUser1->ChangePasscode(QStringLiteral("111111"));
        gobjSetUpLoginInfo.reset();
        GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(1, QStringLiteral("111111"));
    }
    ~SheetFixture() {
        ReleaseGlobalUnitObjects();
        gobjSetUpLoginInfo.reset();
        gstrDecimalSymbol.clear();
    }
    FakePlatform platform;
};

// A sheet and whatever it needs to live.
struct Sheet {
    std::shared_ptr<void> keep;
    QWidget* window = nullptr;
};
using SheetMaker = std::function<Sheet()>;

template <typename W, typename... Args>
Sheet Make(Args&&... args) {
    auto window = std::make_shared<W>(std::forward<Args>(args)...);
    return {window, window.get()};
}
template <typename Rules, typename W>
Sheet MakeWithRules() {
    struct Both {
        Rules rules;
        W window{rules};
    };
    auto both = std::make_shared<Both>();
    return {both, &both->window};
}

// The boxes a user can type into: enabled, writable, no part of a list or spin box.
QList<QLineEdit*> Boxes(QWidget* sheet) {
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : sheet->findChildren<QLineEdit*>()) {
        if (!box->isEnabledTo(sheet) || box->isReadOnly() || !box->parentWidget() ||
            box->parentWidget()->inherits("QComboBox") ||
            box->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        boxes << box;
    }
    return boxes;
}

// The sheets and dialogs holding entry boxes, by name.
std::vector<std::pair<const char*, SheetMaker>> EverySheet() {
    std::vector<std::pair<const char*, SheetMaker>> sheets;
    auto row = [&sheets](const char* name, SheetMaker make) { sheets.emplace_back(name, make); };
    row("Device Specifics", [] { return Make<frmDeviceSpecifics>(); });
    row("Basic Setup",
        [] { return MakeWithRules<CandCConfigurationRules, frmCandCConfiguration>(); });
    row("Product Setup", [] { return MakeWithRules<clsProductSetupRules, frmProductSetup>(); });
    row("Temperature", [] { return Make<frmTemperature>(); });
    row("Meter Calibration", [] {
        return MakeWithRules<meter_calibration::clsMeterCalibrationRules, frmMeterCalibration>();
    });
    row("Manual Calibration point", [] { return Make<frmFlowRateInput>(); });
    row("Pricing", [] { return Make<frmPricingTaxDiscount>(); });
    row("Printer Labels", [] { return Make<frmPrinterLabels>(QStringLiteral("F0A")); });
    row("Security", [] { return Make<frmSecurity>(); });
    row("Passcode confirmation", [] { return Make<frmPasscodeConfirm>(); });
    row("C and C login", [] { return Make<frmCCLogin>(); });
    row("Change passcode", [] { return Make<frmChangePasscode>(); });
    row("Setup login", [] { return Make<frmSetupLogin>(); });
    row("New file", [] {
        struct All {
            FakeUnitFileStore store;
            FakeUnitFileDialog dialog;
            clsFileCommands commands{store, dialog};
            frmNew window{commands};
        };
        auto all = std::make_shared<All>();
        return Sheet{all, &all->window};
    });
    row("Shift operating sheet", [] { return Make<frmShiftOperations>(); });
    row("Transaction retrieval", [] { return Make<frmTransactionRetrival>(); });
    return sheets;
}

// The columns of the paste tables (pasteHoldingControlCharacters runs their rows).
void AddPasteColumns() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("enable");  // a check box to tick first, for a box it enables
    QTest::addColumn<QChar>("symbol");    // the decimal symbol of the unit file and the PC
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("shown");  // the box's text, all selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
}

}  // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(SheetMaker)

class tst_EntryInput : public QObject {
    Q_OBJECT
  private slots:
    void passcodeAndShiftBoxes_data();
    void passcodeAndShiftBoxes();
    void controlCharactersReachNoBox_data();
    void controlCharactersReachNoBox();
    void pasteHoldingControlCharacters_data();
    void pasteHoldingControlCharacters();
    void pasteRefusedByTheBox_data();
    void pasteRefusedByTheBox();
};

void tst_EntryInput::passcodeAndShiftBoxes_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("box");
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("shown");  // the text the program put into the box
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    struct Case {
        const char* name;
        const char* sheet;
        const char* box;
        QString shown;
        QString text;
        QString typed;    // after typing it, character by character
        QString pasted;   // after pasting it
        QString dropped;  // after dropping it
    };
    const QString five = QStringLiteral("12345");
    const QString backspace(QChar(8));
    const Case cases[] = {
        {"seven digits", "frmSecurity", "txtUser1", "", "1234567", "123456", "", ""},
        {"letters among digits", "frmSecurity", "txtUser1", "", "12a3", "123", "", ""},
        {"six digits", "frmSecurity", "txtUser1", "", "654321", "654321", "654321", ""},
        {"stored seven, one more", "frmSecurity", "txtUser1", "7654321", "8", "7654321", "7654321",
         "7654321"},
        {"five digits and a backspace", "frmSecurity", "txtUser1", "", five + backspace, five, five,
         ""},
        {"seven digits", "frmChangePasscode", "txtNewPasscode", "", "1234567", "123456", "", ""},
        {"five digits and a backspace", "frmChangePasscode", "txtNewPasscode", "", five + backspace,
         five, five, ""},
        {"nine digits", "frmShiftOperations", "txtEnterLoad", "", "123456789", "12345678", "", ""},
        {"a minus and two symbols", "frmShiftOperations", "txtEnterLoad", "", "-1.2.5", "1.25", "",
         ""},
        {"a number", "frmShiftOperations", "txtEnterLoad", "", "12.5", "12.5", "12.5", "12.5"},
        {"letters", "frmShiftOperations", "txtRemainingVol", "", "1e5", "15", "", ""},
        {"a number and a backspace", "frmShiftOperations", "txtRemainingVol", "",
         "-12.5" + backspace, "-12.5", "-12.5", "-12.5"},
        {"stored nine, one more", "frmShiftOperations", "txtRemainingVol", "150000.75", "1",
         "150000.75", "150000.75", "150000.75"},
    };
    for (const Case& c : cases) {
        const bool control = c.text.contains(backspace);
        auto row = [&](Path path, const QString& after) {
            QTest::addRow("%s %s, %s: %s", c.sheet, c.box, NameOf(path), c.name)
                << c.sheet << c.box << path << c.shown << c.text << after;
        };
        for (Path path : kTypedPaths) {
            // A key whose text is a control character is that key (Backspace), no text.
            const bool oneCharacterPerKey = path != Path::OneKey && path != Path::InputMethod;
            if (!control || !oneCharacterPerKey) row(path, c.typed);
        }
        for (Path path : kPastedPaths) row(path, c.pasted);
        row(Path::Drop, c.dropped);
    }
}

void tst_EntryInput::passcodeAndShiftBoxes() {
    QFETCH(QString, sheet);
    QFETCH(QString, box);
    QFETCH(Path, path);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(QString, after);
    if (path == Path::MiddleClick && !HasSelection())
        QSKIP("the X11 selection needs a real X screen (see the screen run)");
    SheetFixture f;
    const std::map<QString, SheetMaker> sheets{
        {"frmSecurity", [] { return Make<frmSecurity>(); }},
        {"frmChangePasscode", [] { return Make<frmChangePasscode>(); }},
        {"frmShiftOperations", [] { return Make<frmShiftOperations>(); }},
    };
    const Sheet s = sheets.at(sheet)();
    QLineEdit* edit = s.window->findChild<QLineEdit*>(box);
    QVERIFY(edit && edit->isEnabled());
    edit->setText(shown);
    QCOMPARE(edit->text(), shown);
    QSignalSpy edited(edit, &QLineEdit::textEdited);
    Put(edit, path, text);
    QCOMPARE(edit->text(), after);
    // The sheet learns of every change the user made.
    QCOMPARE(edited.isEmpty(), after == shown);
}

void tst_EntryInput::controlCharactersReachNoBox_data() {
    QTest::addColumn<SheetMaker>("make");
    for (const auto& [name, make] : EverySheet()) QTest::newRow(name) << make;
}

// Each box, emptied, takes a "1" followed by a control character by every path: it ends up as a
// typed "1" leaves it (nothing where it takes no drops), without the control character.
void tst_EntryInput::controlCharactersReachNoBox() {
    QFETCH(SheetMaker, make);
    SheetFixture f;
    const Sheet s = make();
    const QList<QLineEdit*> boxes = Boxes(s.window);
    QVERIFY(!boxes.isEmpty());
    QList<Path> paths{Path::OneKey,      Path::InputMethod, Path::CtrlV,
                      Path::ShiftInsert, Path::ContextMenu, Path::Drop};
    if (HasSelection()) paths << Path::MiddleClick;
    QStringList wrong;
    for (QLineEdit* box : boxes) {
        box->setText(QString());
        QTest::keyClick(box, Qt::Key_1);
        const QString typedOne = box->text();
        for (Path path : paths) {
            if (path == Path::ContextMenu && box->contextMenuPolicy() != Qt::DefaultContextMenu)
                continue;
            const QString expected = path == Path::Drop && !box->acceptDrops() ? "" : typedOne;
            for (const char16_t control : {u'\x08', u'\t', u'\n', u'\x7f', u'\x85'}) {
                box->setText(QString());
                Put(box, path, QStringLiteral("1") + QChar(control));
                if (box->text() != expected || HoldsControlChar(box->text()))
                    wrong << QStringLiteral("%1 by %2 (%3): \"%4\"")
                                 .arg(box->objectName(), QLatin1String(NameOf(path)))
                                 .arg(int(control))
                                 .arg(box->text());
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void tst_EntryInput::pasteHoldingControlCharacters_data() {
    AddPasteColumns();

    struct Box {
        const char* sheet;
        const char* box;
        const char* enable;
        QString point;  // a value the box takes typed under "."
        // The same under ","; empty for a box without decimals, for the point editor (it takes
        // "." typed on any PC) and for meter calibration (it reads the unit's symbol once it
        // shows a calibration, which this fixture has none of).
        QString comma;
    };
    const Box boxes[] = {
        {"Device Specifics", "txtVol1", "chkVolEnable", "12.5", "12,5"},
        {"Basic Setup", "txtSetpulvol", "", "12.5", "12,5"},
        {"Basic Setup", "txtPreFlow", "", "25", ""},
        {"Product Setup", "txtDensity", "", "0.85", "0,85"},
        {"Meter Calibration", "txtAutoVolume", "", "100.5", ""},
        {"Meter Calibration", "txtCalb0", "", "12.5", ""},
        {"Manual Calibration point", "txtFlowRate", "", "12.5", ""},
        {"Temperature", "txtCalbTemp", "", "15.5", "15,5"},
        {"Pricing", "txtPrice", "", "1.25", "1,25"},
        {"Pricing", "txtValue", "", "2.5", "2,5"},
        {"Transaction retrieval", "txtNumRecords", "", "12", ""},
        {"Shift operating sheet", "txtEnterLoad", "", "12.5", "12,5"},
        {"Security", "txtUser1", "", "654321", ""},
        {"Change passcode", "txtNewPasscode", "", "654321", ""},
        {"Setup login", "txtPassword", "", "654321", ""},
        {"C and C login", "txtPasscode", "", "654321", ""},
        {"New file", "txtFileName", "", "TANK7", ""},
        {"Printer Labels", "txtEdit", "", "AB", ""},
    };
    auto row = [](const Box& b, QChar symbol, Path path, const char* name, const QString& shown,
                  const QString& pasted, const QString& after) {
        QTest::addRow("%s %s, %s: %s", b.sheet, b.box, NameOf(path), name)
            << b.sheet << b.box << b.enable << symbol << path << shown << pasted << after;
    };
    // Refused: the box keeps its text; at the ends: dropped, the value taken.
    auto rows = [&row](const Box& b, Path path, bool every) {
        row(b, u'.', path, "two cells", b.point, "10\t20", b.point);
        row(b, u'.', path, "a CR LF after", "", b.point + "\r\n", b.point);
        if (!every) return;
        row(b, u'.', path, "two lines", b.point, "12\n34", b.point);
        row(b, u'.', path, "two passcodes", b.point, "123\t456", b.point);
        row(b, u'.', path, "a TAB before", "", "\t" + b.point, b.point);
        if (!b.comma.isEmpty()) {
            row(b, u',', path, "a CR LF after, unit ,", "", b.comma + "\r\n", b.comma);
            row(b, u',', path, "a TAB before, unit ,", "", "\t" + b.comma, b.comma);
            row(b, u',', path, "two cells, unit ,", b.comma, "1,5\t2", b.comma);
        }
    };
    for (const Box& b : boxes) rows(b, Path::CtrlV, true);
    const Box& printerLabel = boxes[std::size(boxes) - 1];
    row(printerLabel, u'.', Path::CtrlV, "two words", "AB", "AB\tCD", "AB");

    // The other paths, over boxes of each kind of route: the sheet's paste filter, the key
    // filter and typing limit, the box's own insert (a number, a text); those with no context
    // menu or taking no drops left out where it matters.
    const Box& density = boxes[3];
    const Box& price = boxes[8];
    const Box& load = boxes[11];
    const std::pair<Path, std::vector<const Box*>> paths[] = {
        {Path::ShiftInsert, {&density, &price, &load, &printerLabel}},
        {Path::ContextMenu, {&density, &price, &printerLabel}},
        {Path::MiddleClick, {&density, &price, &load, &printerLabel}},
        {Path::Drop, {&price, &load, &printerLabel}},
    };
    for (const auto& [path, over] : paths) {
        for (const Box* b : over) rows(*b, path, false);
        row(printerLabel, u'.', path, "two lines", "AB", "AB\r\nCD", "AB");
    }

    // An input method's commit of several characters, into every box.
    for (const Box& b : boxes) {
        row(b, u'.', Path::InputMethod, "two cells", b.point, "10\t20", b.point);
        row(b, u'.', Path::InputMethod, "two passcodes", b.point, "123\t456", b.point);
        row(b, u'.', Path::InputMethod, "a CR LF after", "", b.point + "\r\n", b.point);
    }
}

// A paste or an input method's commit of two values (a TAB or a line break between them) never
// reaches a box as one merged value: it is refused whole, and the box keeps its text, selection
// and caret. The control characters a copied cell brings at its ends are dropped, and the value
// goes in as typed.
void tst_EntryInput::pasteHoldingControlCharacters() {
    QFETCH(QString, sheet);
    QFETCH(QString, box);
    QFETCH(QString, enable);
    QFETCH(QChar, symbol);
    QFETCH(Path, path);
    QFETCH(QString, shown);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    if ((path == Path::MiddleClick || path == Path::CtrlShiftInsert) && !HasSelection())
        QSKIP("the X11 selection needs a real X screen (see the screen run)");
    SheetFixture f(symbol);
    std::optional<Sheet> s;
    for (const auto& [name, make] : EverySheet())
        if (sheet == QLatin1String(name)) s = make();
    QVERIFY(s);
    if (!enable.isEmpty()) s->window->findChild<QAbstractButton*>(enable)->setChecked(true);
    QLineEdit* edit = s->window->findChild<QLineEdit*>(box);
    QVERIFY(edit && edit->isEnabledTo(s->window) && !edit->isReadOnly());
    // The value typed over what the box shows, so that its sheet holds it too; then all of it
    // selected from its end back, the caret at its start.
    edit->selectAll();
    if (shown.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, shown);
    QCOMPARE(edit->text(), shown);
    edit->setSelection(int(shown.size()), -int(shown.size()));
    Put(edit, path, pasted);
    QCOMPARE(edit->text(), after);
    // A drag moving over the box and a middle-button press move the caret before the paste.
    const bool refused = !shown.isEmpty();
    if (refused && path != Path::Drop && path != Path::MiddleClick) {
        QCOMPARE(edit->selectedText(), shown);
        QCOMPARE(edit->cursorPosition(), 0);
    }
}

void tst_EntryInput::pasteRefusedByTheBox_data() {
    AddPasteColumns();

    struct Box {
        const char* sheet;
        const char* box;
        const char* enable;
        const char* shown;
        bool menu;  // the box has a context menu
    };
    // Number boxes of each kind of route: the box's own insert with the sheet setting a refused
    // text back, the sheet's paste filter, the key filter and typing limit. (The pricing boxes
    // and the transaction retrieval's take letters and check them when left.)
    const Box boxes[] = {
        {"Basic Setup", "txtPreFlow", "", "9", true},
        {"Basic Setup", "txtSetpulvol", "", "12.5", true},
        {"Device Specifics", "txtVol1", "chkVolEnable", "12.5", true},
        {"Product Setup", "txtDensity", "", "0.85", true},
        {"Shift operating sheet", "txtEnterLoad", "", "12.5", false},
    };
    for (const Box& b : boxes) {
        for (Path path :
             {Path::CtrlV, Path::ShiftInsert, Path::CtrlShiftInsert, Path::ContextMenu}) {
            if (path == Path::ContextMenu && !b.menu) continue;
            QTest::addRow("%s %s, %s: letters", b.sheet, b.box, NameOf(path))
                << b.sheet << b.box << b.enable << QChar(u'.') << path << b.shown << "QWE"
                << b.shown;
        }
    }
}

// A paste the box's own rule refuses (letters in a number box) leaves its text, selection and
// caret as they were, as one refused for a control character does.
void tst_EntryInput::pasteRefusedByTheBox() {
    pasteHoldingControlCharacters();
}

QTEST_MAIN(tst_EntryInput)
#include "tst_entryinput.moc"
