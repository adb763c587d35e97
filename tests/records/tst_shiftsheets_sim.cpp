#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include "../transfer/TransferBench.h"
#include "LeaveRefusedEntry.h"
#include "RealMessageBoxes.h"
#include "RecordReplyBuilder.h"
#include "ShiftSheetSupport.h"
#include "core/MenuSheets.h"
#include "core/modDecimalThousand.h"
#include "records/ShiftOperationsRules.h"
#include "records/ShiftReportRules.h"
#include "records/ShiftSheets.h"
#include "records/frmShiftOperations.h"
#include "records/frmShiftReport.h"

using Box = ShiftOperationsRules::Box;
using shift_operations::Buttons;
namespace O = ShiftReportOffsets;

namespace {

const QString kRunning = QStringLiteral("A shift is running. End it and start a new shift?");
const QString kEnded = QStringLiteral("The shift has been ended.");
const QString kNotSent = QStringLiteral(
    "The shift data could not be sent to the unit. Check the connection and try "
    "again.");

// The simulated unit on its terminal, with its shift data, and the open file's products in
// slots 1 and 4.
struct ShiftBench {
    explicit ShiftBench(const QByteArray& shiftData) {
        bench.server.Unit().Modify([&](SimUnitState& s) { s.image["E\x0A"] = shiftData; });
        gobjShiftStartEnd = std::make_unique<clsShiftStartEnd>();
        UseProductSlots({1, 4});
    }
    ~ShiftBench() {
        gobjShiftStartEnd.reset();
        gobjShiftReportInSetUp.reset();
    }
    // The set requests the unit received, in order (code, sub-code and data).
    QList<QByteArray> Sets() {
        QList<QByteArray> sets;
        for (const QByteArray& c : bench.Commands())
            if (c.startsWith('D')) sets << c;
        return sets;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : bench.platform.messages.shown) texts << m.text;
        return texts;
    }
    TransferBench bench;
};

// Shows the sheet as the active window, so that its boxes take the focus.
bool ShowActive(QWidget& sheet) {
    sheet.show();
    sheet.activateWindow();
    return QTest::qWaitForWindowActive(&sheet, kScreenWait);
}

template <typename T>
T* Child(const QWidget& sheet, const char* name) {
    return sheet.findChild<T*>(QLatin1String(name));
}

QByteArray Single(float value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}
QByteArray Double(double value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

class tst_ShiftSheetsSim : public QObject {
    Q_OBJECT
  private slots:
    void noShiftRunningSendsTheStartOnly();
    void runningShift_data();
    void runningShift();
    void operatingSheetWindow();
    void operatingSheetUnderEverySymbolPair_data();
    void operatingSheetUnderEverySymbolPair();
    void operatingSheetShowsStoredTexts_data();
    void operatingSheetShowsStoredTexts();
    void refusedEntryWithRealMessages();
    void leaveRefusedEntry();
    void reportSheet();
    void menuSheets();
    void reportRefusals_data();
    void reportRefusals();
};

void tst_ShiftSheetsSim::noShiftRunningSendsTheStartOnly() {
    ShiftBench s(ShiftStartEndReply(100, 0, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}}));
    QVERIFY(s.bench.started);
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    QCOMPARE(rules.Buttons(), (Buttons{true, false, true}));
    // A switch to slot 4 and back stores the boxes into slot 4 first.
    QVERIFY(rules.ChooseProduct(1));
    rules.SetBoxText(Box::Load, QStringLiteral("250.5"));
    QVERIFY(rules.ChooseProduct(0));
    s.bench.server.Unit().ClearRequests();
    QVERIFY(rules.Start());
    QCOMPARE(s.Messages(), QStringList());
    const QList<QByteArray> sets = s.Sets();
    QCOMPARE(sets.size(), 1);
    const QByteArray payload = sets.at(0).mid(2);
    QCOMPARE(sets.at(0).left(2), QByteArray("D\x0A"));
    QCOMPARE(payload.size(), clsShiftStartEnd::kStartPayloadLength);
    QCOMPARE(payload.left(7), QByteArray("\x0f\x2d\x00\x00\x00\x00\xff", 7));
    // Slot 1: no load, the end volume offered as the start volume; slot 4: the typed load.
    QCOMPARE(payload.mid(7 + 12, 12), Single(0.0f) + Double(11.0));
    QCOMPARE(payload.mid(7 + 48, 12), Single(250.5f) + Double(44.0));
    QCOMPARE(rules.Buttons(), (Buttons{false, false, true}));
    QCOMPARE(rules.StartTime(), QStringLiteral("15: 45"));
}

void tst_ShiftSheetsSim::runningShift_data() {
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("endRefused");
    QTest::addColumn<QByteArrayList>("sent");  // set commands, code and sub-code
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Buttons>("buttons");
    QTest::newRow("end and start") << MsgResult::Yes << false << QByteArrayList{"D\x0B", "D\x0A"}
                                   << QStringList{kRunning, kEnded} << Buttons{false, false, true};
    QTest::newRow("end refused") << MsgResult::Yes << true << QByteArrayList{"D\x0B"}
                                 << QStringList{kRunning, kNotSent, kNotSent}
                                 << Buttons{true, true, true};
    QTest::newRow("No") << MsgResult::No << false << QByteArrayList{} << QStringList{kRunning}
                        << Buttons{true, true, true};
}

void tst_ShiftSheetsSim::runningShift() {
    QFETCH(MsgResult, answer);
    QFETCH(bool, endRefused);
    QFETCH(QByteArrayList, sent);
    QFETCH(QStringList, messages);
    QFETCH(Buttons, buttons);
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}}));
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    QCOMPARE(rules.Buttons(), (Buttons{true, true, true}));
    if (endRefused) s.bench.server.Unit().SetAckCodeFor(QByteArray("D\x0B"), 2);
    s.bench.platform.messages.answers << answer;
    s.bench.server.Unit().ClearRequests();
    rules.Start();
    QCOMPARE(s.Messages(), messages);
    const QList<QByteArray> sets = s.Sets();
    QCOMPARE(sets.size(), sent.size());
    for (int i = 0; i < sets.size(); ++i) {
        QCOMPARE(sets.at(i).left(2), sent.at(i));
        // Both payloads as the unit read them.
        const bool start = sent.at(i) == "D\x0A";
        QCOMPARE(sets.at(i).mid(2), gobjShiftStartEnd->FormatDownloadString(start));
    }
    if (sets.size() == 2) {
        QCOMPARE(sets.at(0).mid(2).size(), clsShiftStartEnd::kEndPayloadLength);
        QCOMPARE(sets.at(0).mid(2 + 7 + 8, 8), Double(11.0));
    }
    QCOMPARE(rules.Buttons(), buttons);
}

void tst_ShiftSheetsSim::operatingSheetWindow() {
    ShiftBench s(ShiftStartEndReply(100, 0, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}}));
    frmShiftOperations sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(ShowActive(sheet));
    auto* load = Child<QLineEdit>(sheet, "txtEnterLoad");
    auto* start = Child<QPushButton>(sheet, "cmdStart");
    auto* end = Child<QPushButton>(sheet, "cmdEnd");
    QCOMPARE(Child<QComboBox>(sheet, "cboProducts")->count(), 2);
    QVERIFY(!end->isEnabled());
    load->setFocus();
    load->selectAll();
    QTest::keyClicks(load, QStringLiteral("-12.34"));
    QCOMPARE(load->text(), QStringLiteral("12.34"));
    start->setFocus();
    QCOMPARE(load->text(), QStringLiteral("12.3"));
    const QString shots = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        sheet.grab().save(QDir(shots).filePath(QStringLiteral("frmShiftOperations.png")));
    s.bench.server.Unit().ClearRequests();
    // Closing while the start waits for the unit is refused.
    bool openDuringWait = false;
    QTimer::singleShot(0, &sheet, [&] {
        sheet.close();
        sheet.reject();
        openDuringWait = sheet.isVisible();
    });
    start->click();
    QVERIFY(openDuringWait);
    QCOMPARE(s.Sets().size(), 1);
    QCOMPARE(s.Sets().at(0).mid(2 + 7 + 12, 4), Single(12.3f));
    QCOMPARE(sheet.findChild<QLineEdit*>(QStringLiteral("txtStartTime"))->text(),
             QStringLiteral("15: 45"));
    QVERIFY(!start->isEnabled());
    sheet.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
}

void tst_ShiftSheetsSim::operatingSheetUnderEverySymbolPair_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("unit");
    for (const char* pc : {".", ","})
        for (const char* unit : {".", ","})
            QTest::addRow("PC %s, unit %s", pc, unit)
                << QString::fromLatin1(pc) << QString::fromLatin1(unit);
}

void tst_ShiftSheetsSim::operatingSheetUnderEverySymbolPair() {
    // The boxes show, check and convert in the unit's notation: what the sheet put into them
    // passes untouched, a value typed with the unit's symbol reaches the unit, the other symbol
    // is refused as it is typed.
    QFETCH(QString, pc);
    QFETCH(QString, unit);
    const QString other = unit == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1, 10.25, 1200.5}, {4, 40.0, 44.75}}));
    s.bench.platform.decimal.symbol = pc;
    const auto restore = qScopeGuard([before = gstrDecimalSymbol] { gstrDecimalSymbol = before; });
    SetDisplaySymbols(unit == QStringLiteral(".") ? 0 : 1, 2);
    frmShiftOperations sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(ShowActive(sheet));
    auto* load = Child<QLineEdit>(sheet, "txtEnterLoad");
    auto* startVolume = Child<QLineEdit>(sheet, "txtRemainingVolume");
    auto* endVolume = Child<QLineEdit>(sheet, "txtRemainingVol");
    auto* products = Child<QComboBox>(sheet, "cboProducts");
    auto* start = Child<QPushButton>(sheet, "cmdStart");
    auto* end = Child<QPushButton>(sheet, "cmdEnd");
    // Each box entered and left as the sheet filled it.
    auto passThroughEveryBox = [&] {
        for (QLineEdit* box : {load, startVolume, endVolume}) box->setFocus();
        products->setFocus();
    };
    // A load of product 2 typed, the other symbol refused; product 5 and back: the sheet fills
    // the load box from the record.
    load->setFocus();
    load->selectAll();
    QTest::keyClicks(load, "25" + other);
    QCOMPARE(load->text(), QStringLiteral("25"));
    QTest::keyClicks(load, unit + "5");
    products->setFocus();
    QCOMPARE(load->text(), "25" + unit + "5");
    QTest::keyClick(products, Qt::Key_Down);
    QCOMPARE(sheet.Rules().CurrentSlot(), quint8(4));
    QCOMPARE(endVolume->text(), "44" + unit + "75");
    passThroughEveryBox();
    QTest::keyClick(products, Qt::Key_Up);
    QCOMPARE(sheet.Rules().CurrentSlot(), quint8(1));
    QCOMPARE(load->text(), "25" + unit + "5");
    QCOMPARE(startVolume->text(), "1200" + unit + "5");
    QCOMPARE(endVolume->text(), "1200" + unit + "5");
    passThroughEveryBox();
    QCOMPARE(s.Messages(), QStringList());
    QVERIFY(start->isEnabled());
    QVERIFY(end->isEnabled());
    // A new end volume with one decimal in the unit's notation; the other symbol is refused.
    endVolume->setFocus();
    endVolume->selectAll();
    QTest::keyClicks(endVolume, "987" + other + unit + "65");
    QCOMPARE(endVolume->text(), "987" + unit + "65");
    start->setFocus();
    QCOMPARE(endVolume->text(), "987" + unit + "6");
    QCOMPARE(s.Messages(), QStringList());
    s.bench.server.Unit().ClearRequests();
    s.bench.platform.messages.answers << MsgResult::Yes;
    start->click();
    QCOMPARE(s.Messages(), QStringList({kRunning, kEnded}));
    const QList<QByteArray> sets = s.Sets();
    QCOMPARE(sets.size(), 2);
    // The end payload carries the typed volume of slot 1, the start payload the load and the
    // start volume as the boxes showed them.
    QCOMPARE(sets.at(0).mid(2 + 7 + 8, 8), Double(987.6));
    QCOMPARE(sets.at(1).mid(2 + 7 + 12, 12), Single(25.5f) + Double(1200.5));
    QCOMPARE(sets.at(1).mid(2 + 7 + 48, 12), Single(0.0f) + Double(44.75));
    Child<QPushButton>(sheet, "cmdClose")->click();
}

void tst_ShiftSheetsSim::operatingSheetShowsStoredTexts_data() {
    QTest::addColumn<double>("volume");  // slot 1's end volume as the unit holds it
    QTest::addColumn<QString>("keys");   // typed at the end of the end volume box
    QTest::addColumn<QString>("shown");  // the box afterwards
    QTest::addColumn<double>("sent");    // slot 1's end volume in the end payload
    QTest::newRow("nine characters shown whole") << 150000.75 << ""
                                                 << "150000.75" << 150000.75;
    QTest::newRow("typing cannot lengthen it") << 150000.75 << "1"
                                               << "150000.75" << 150000.75;
    QTest::newRow("typing stops at eight") << 12.5 << "345678"
                                           << "12.53456" << 12.5;
}

// The end volume box shows the text the sheet put there whole, as End sends it; the typing
// limit of eight characters holds for typed keys only.
void tst_ShiftSheetsSim::operatingSheetShowsStoredTexts() {
    QFETCH(double, volume);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, sent);
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, volume}, {4, 40.0, 44.0}}));
    frmShiftOperations sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(ShowActive(sheet));
    auto* endVolume = Child<QLineEdit>(sheet, "txtRemainingVol");
    auto* end = Child<QPushButton>(sheet, "cmdEnd");
    QCOMPARE(endVolume->text(), QString::number(volume, 'g', 15));
    endVolume->setFocus();
    endVolume->end(false);
    QTest::keyClicks(endVolume, keys);
    QCOMPARE(endVolume->text(), shown);
    end->setFocus();
    s.bench.server.Unit().ClearRequests();
    end->click();
    QCOMPARE(s.Messages(), QStringList{kEnded});
    const QList<QByteArray> sets = s.Sets();
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets.at(0).mid(2 + 7 + 8, 8), Double(sent));
    Child<QPushButton>(sheet, "cmdClose")->click();
}

// With the program's real message boxes on a real screen: a refused end volume left by Tab,
// then a click on End, shows one message each time, the focus goes back to the box with its
// last accepted text and nothing is sent; Enter in the box sends nothing (the sheet has no
// default button). The corrected volume is sent at the first click on End.
void tst_ShiftSheetsSim::refusedEntryWithRealMessages() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}}));
    RealMessageBoxes messages;
    frmShiftOperations sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(ShowActive(sheet));
    auto* endVolume = Child<QLineEdit>(sheet, "txtRemainingVol");
    auto* end = Child<QPushButton>(sheet, "cmdEnd");
    s.bench.server.Unit().ClearRequests();
    const auto typeInto = [&](const QString& text) {
        endVolume->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), endVolume, kScreenWait);
        endVolume->selectAll();
        QTest::keyClicks(endVolume, text);
    };
    // After each step: the sheet active again with the focus in the box, `count` messages,
    // nothing sent.
    const auto settled = [&](const char* step, int count) {
        RealMessageBoxes::Settle();
        QTRY_VERIFY2_WITH_TIMEOUT(
            QApplication::activeWindow() == &sheet && QApplication::focusWidget() == endVolume,
            step, kScreenWait);
        QCOMPARE(QApplication::focusWidget(), endVolume);
        const QStringList shown = messages.Take();
        QCOMPARE(shown.size(), count);
        for (const QString& text : shown) QVERIFY(text.startsWith(GetLabelText("00000018")));
        QVERIFY(s.Sets().isEmpty());
        QCOMPARE(sheet.Rules().EndRecord(1).RemainingVolume, 11.0);
    };
    typeInto(QStringLiteral("100000"));  // above 99999.9
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settled("Tab", 1);
    QCOMPARE(endVolume->text(), QStringLiteral("11"));
    typeInto(QStringLiteral("100000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settled("Enter", 0);
    QCOMPARE(endVolume->text(), QStringLiteral("100000"));
    QTest::mouseClick(end, Qt::LeftButton);
    settled("End", 1);
    QCOMPARE(endVolume->text(), QStringLiteral("11"));
    typeInto(QStringLiteral("150.25"));
    QTest::mouseClick(end, Qt::LeftButton);
    QCOMPARE(s.Sets().size(), 1);
    QCOMPARE(s.Sets().at(0).mid(2 + 7 + 8, 8), Double(150.2));
    QCOMPARE(messages.Take(), QStringList{kEnded});
    Child<QPushButton>(sheet, "cmdClose")->click();
}

// A refused load left by Tab and by a click on the start volume box, which holds a volume its
// own check refuses: one message each time, over the refused box.
void tst_ShiftSheetsSim::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}}));
    frmShiftOperations sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(ShowActive(sheet));
    LeaveRefusedEntry({Child<QLineEdit>(sheet, "txtEnterLoad"), "100000",
                       GetLabelText("00000018") + " 0 " + GetLabelText("00000019") + " 99999.9",
                       Child<QLineEdit>(sheet, "txtRemainingVolume"), "200000"});
    Child<QPushButton>(sheet, "cmdClose")->click();
}

void tst_ShiftSheetsSim::reportSheet() {
    ShiftBench s{QByteArray()};
    s.bench.server.Unit().Modify([](SimUnitState& u) {
        // Shift 1 without data; shift 3 with products 1 and 3.
        for (quint8 p = 1; p <= 8; ++p) {
            u.image[QByteArray("E\x0C", 2) + char(1) + char(p)] = QByteArray(O::Length, '\0');
            if (p == 2 || p > 3)
                u.image[QByteArray("E\x0C", 2) + char(3) + char(p)] =
                    ReplyBuilder(O::Length).Byte(O::Shift, 3);
        }
        u.image["E\x09"] = QByteArray("\x01\x02\x01\x28");
    });
    frmShiftReport sheet;
    QVERIFY(sheet.prepare());
    QVERIFY(s.Messages().isEmpty());
    const ShiftGrid& grid = sheet.Rules().Grid();
    QVERIFY(grid.Cell(0, 1).isEmpty());
    sheet.findChild<QRadioButton*>(QStringLiteral("optShift2"))->click();
    QCOMPARE(grid.ColumnCount(), 4);
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("PRODUCT 2"));
    QCOMPARE(grid.Cell(6, 1), QStringLiteral("PRODUCT 1"));
    QVERIFY(grid.Cell(6, 2).isEmpty());
    QCOMPARE(grid.Cell(6, 3), QStringLiteral("PRODUCT 3"));
    auto* table = sheet.findChild<QTableWidget*>(QStringLiteral("flxShift"));
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("PRODUCT 3"));
    // The unit print of shift 3: printer options read, then set row 24 with 04. The unit's
    // printer is enabled; the open file's options, which say it is not, stay as they are.
    KeyedCollection options = gobjPrinterOptions->GetPrinterOptions();
    options.Remove(QStringLiteral("Enable"));
    options.Add(QStringLiteral("Enable"), false);
    QVERIFY(gobjPrinterOptions->SetPrinterOptions(options));
    s.bench.server.Unit().ClearRequests();
    sheet.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QCOMPARE(s.Sets(), QList<QByteArray>{QByteArray("D\x0C\x04")});
    QVERIFY(s.bench.Commands().contains(QByteArray("E\x09")));
    QCOMPARE(gobjPrinterOptions->GetPrinterOptions().Item(QStringLiteral("Enable")).toBool(),
             false);
    sheet.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    QVERIFY(!gobjShiftReportInSetUp);
}

void tst_ShiftSheetsSim::menuSheets() {
    // Both sheets behind their menu items: the load answers whether to show them.
    ShiftBench s(ShiftStartEndReply(7, 5, 15, 45, {{1}}));
    s.bench.server.Unit().Modify([](SimUnitState& u) {
        for (quint8 shift = 1; shift <= 4; ++shift)
            for (quint8 p = 1; p <= 8; ++p)
                u.image[QByteArray("E\x0C", 2) + char(shift) + char(p)] =
                    QByteArray(O::Length, '\0');
    });
    ClearMenuSheets();
    RegisterShiftMenuSheets();
    const std::unique_ptr<IMenuSheet> operating =
        CreateMenuSheet(QStringLiteral("mnuShiftOperating"));
    const std::unique_ptr<IMenuSheet> reports = CreateMenuSheet(QStringLiteral("mnuRetrieveShift"));
    QVERIFY(operating && reports);
    QVERIFY(operating->Prepare());
    QVERIFY(!reports->Prepare());
    QVERIFY(!gobjShiftReportInSetUp);
    ClearMenuSheets();
}

void tst_ShiftSheetsSim::reportRefusals_data() {
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("every shift empty")
        << false << QStringList{"The unit holds no data for the chosen shift."};
    QTest::newRow("read fails") << true << QStringList();
}

void tst_ShiftSheetsSim::reportRefusals() {
    QFETCH(bool, readFails);
    QFETCH(QStringList, messages);
    ShiftBench s{QByteArray()};
    s.bench.server.Unit().Modify([](SimUnitState& u) {
        for (quint8 shift = 1; shift <= 4; ++shift)
            for (quint8 p = 1; p <= 8; ++p)
                u.image[QByteArray("E\x0C", 2) + char(shift) + char(p)] =
                    QByteArray(O::Length, '\0');
    });
    if (readFails)
        s.bench.server.Unit().SetFaultAt(QByteArray("E\x0C\x02\x01"), SimFault::AckInsteadOfData);
    frmShiftReport sheet;
    QVERIFY(!sheet.prepare());
    QVERIFY2(s.Messages() == messages, qPrintable(s.Messages().join('|')));
}

QTEST_MAIN(tst_ShiftSheetsSim)
#include "tst_shiftsheets_sim.moc"
