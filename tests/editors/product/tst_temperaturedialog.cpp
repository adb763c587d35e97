// The temperature settings dialog: entry rules, the change of units, OK and the unit
// operations behind the C and C login, and one path through the window.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>
#include <QtTest>
#include <optional>

#include "LeaveRefusedEntry.h"
#include "ProductSheetFixture.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "ScreenWait.h"
#include "TransferBench.h"
#include "app/AppUnitOperations.h"
#include "editors/product/EntryLineEdit.h"
#include "editors/product/TemperatureRules.h"
#include "editors/product/frmTemperature.h"

using namespace temperature_dialog;
using TBox = temperature_dialog::Box;

// Qt Test class: Qt Test runs each private slot as a test case, wrapped in init and cleanup. Each
// slot with a _data partner runs once per row that partner adds, and reads the row with QFETCH.
class tst_TemperatureDialog : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void keys_data();
    void keys();
    void unitChanges_data();
    void unitChanges();
    void okAndLogin_data();
    void okAndLogin();
    void unitOperations_data();
    void unitOperations();
    void windowPath();
    void refusedEntryOutlivesAnotherWindow();
    void cancelAndCloseStoreNothing();
    void realMessageBoxes();
    void editAfterCancelPress_data();
    void editAfterCancelPress();
    // Gives the real-message-box variant the same rows as editAfterCancelPress, so both run the
    // same typed values and the same ways of leaving.
    void editAfterCancelPressRealMessageBoxes_data() { editAfterCancelPress_data(); }
    void editAfterCancelPressRealMessageBoxes();
    void leaveRefusedEntry();
    void buttonRefusesEntryLeftUnchecked_data();
    void buttonRefusesEntryLeftUnchecked();

  private:
    // Shared body of editAfterCancelPress and editAfterCancelPressRealMessageBoxes. The flag is
    // handed to RowMessages to choose whether messages go through the program's real message
    // boxes.
    void EditAfterCancelPress(bool realMessageBoxes);
};

namespace {

// Records the unit operations the dialog starts; the probe reading writes `probe` into the
// model as the transfer would.
struct FakeOperations : ITemperatureUnitOperations {
    bool IsPortOpen() const override { return portOpen; }
    // Sets busySeen only when rules was set and, during the call, the rules report busy, the unit
    // buttons are disabled and closing is refused. It then appends the model's CalbTemp, so sent
    // holds what the dialog had stored before the send.
    bool DownloadTemperature() override {
        busySeen = rules && rules->IsBusy() && !rules->unitButtonsEnabled && !rules->CanClose();
        sent << gobjTemperature->GetTemperatureValues().Item("CalbTemp").toFloat();
        return answer;
    }
    // Counts every call, failing ones included; when answer is false the model is left as it was.
    bool UploadProbeTemperature() override {
        ++uploads;
        if (!answer) return false;
        // The collection is edited as a local value and written back whole with
        // SetTemperatureValues, so the dialog finds the probe reading in the model afterwards.
        KeyedCollection values = gobjTemperature->GetTemperatureValues();
        values.Add(QStringLiteral("ProbeTemp"), probe);
        gobjTemperature->SetTemperatureValues(values);
        return true;
    }
    // Returned by IsPortOpen; unitOperations sets it false before a second Load to check that the
    // unit buttons start disabled.
    bool portOpen = true;
    // Result of both unit operations; false makes the dialog take its failure path.
    bool answer = true;
    // The reading a successful upload writes; unitOperations expects strProbeTemp to show it as
    // 25.2.
    float probe = 25.2f;
    QList<float> sent;
    int uploads = 0;
    // Set by unitOperations only after Load and any change of units, so busySeen reflects the
    // operation alone; left null, busySeen stays false.
    const clsTemperatureRules* rules = nullptr;
    bool busySeen = false;
};

// Created in init and deleted in cleanup, so each test case starts with a fresh fake and empty
// records.
FakeOperations* gFake = nullptr;

// Replaces the model's values as a whole; fahrenheit sets the Units value that unitChanges later
// compares, and probe defaults to 0.
void SetModel(bool fahrenheit, float ref, float calb, float probe = 0.0f) {
    gobjTemperature->SetTemperatureValues(TemperatureValues(fahrenheit, true, ref, calb, probe));
}

}  // namespace

// Installs the fake before each test case, so the rules and the dialog reach it instead of a unit.
void tst_TemperatureDialog::init() {
    gFake = new FakeOperations;
    SetTemperatureUnitOperations(gFake);
}

// Uninstalls before deleting, so no pointer to the freed fake stays installed.
void tst_TemperatureDialog::cleanup() {
    SetTemperatureUnitOperations(nullptr);
    delete gFake;
    gFake = nullptr;
}

// unit and pc are the decimal symbols handed to the fixture; shown is the box text after leaving,
// written with the unit's symbol, and kept is strCalbTemp, written with the PC's. So "12,37" under
// a ',' unit and a '.' PC shows 12,3 but keeps 12.3.
void tst_TemperatureDialog::entries_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    const QString range = QStringLiteral("Enter a value from -9999.9 to 999999");
    const QString number = QStringLiteral("Enter a number in this box.");
    // Accepted entries are reduced to one decimal, as these rows fix: 12.37 shows 12.3 and -3.77
    // shows -3.8.
    QTest::newRow("12.37") << "."
                           << "."
                           << "12.37"
                           << ""
                           << "12.3"
                           << "12.3";
    QTest::newRow("-3.77") << "."
                           << "."
                           << "-3.77"
                           << ""
                           << "-3.8"
                           << "-3.8";
    QTest::newRow("12,37 under , unit, . PC") << ","
                                              << "."
                                              << "12,37"
                                              << ""
                                              << "12,3"
                                              << "12.3";
    QTest::newRow("12,37 under , unit, , PC") << ","
                                              << ","
                                              << "12,37"
                                              << ""
                                              << "12,3"
                                              << "12,3";
    QTest::newRow("12.37 under . unit, , PC") << "."
                                              << ","
                                              << "12.37"
                                              << ""
                                              << "12.3"
                                              << "12,3";
    // Both bounds of the range are accepted as typed.
    QTest::newRow("-9999.9") << "."
                             << "."
                             << "-9999.9"
                             << ""
                             << "-9999.9"
                             << "-9999.9";
    QTest::newRow("999999") << "."
                            << "."
                            << "999999"
                            << ""
                            << "999999"
                            << "999999";
    // Just past each bound the entry is refused with the range message; the box keeps the typed
    // text while strCalbTemp keeps the loaded 20.
    QTest::newRow("-9999.95") << "."
                              << "."
                              << "-9999.95" << range << "-9999.95"
                              << "20";
    QTest::newRow("999999.05") << "."
                               << "."
                               << "999999.05" << range << "999999.05"
                               << "20";
    // An empty box is refused and shows 20 again, while a lone minus stays in the box; both give
    // the number message.
    QTest::newRow("empty") << "."
                           << "."
                           << "" << number << "20"
                           << "20";
    QTest::newRow("a lone minus") << "."
                                  << "."
                                  << "-" << number << "-"
                                  << "20";
}

void tst_TemperatureDialog::entries() {
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    // Passes the row's unit and PC symbols to the fixture.
    ProductSheetFixture f(true, false, unit, pc);
    // Celsius model with calibration 20, so the box shows "20" when it gets the focus.
    SetModel(false, 15.5f, 20.0f);
    clsTemperatureRules rules;
    rules.Load();
    rules.BoxGotFocus(TBox::CalbTemp);
    QCOMPARE(rules.txtCalbTemp, QStringLiteral("20"));
    rules.SetBoxText(TBox::CalbTemp, typed);
    // BoxLostFocus returns true only for an accepted entry, and a refused one adds exactly one
    // message.
    QCOMPARE(rules.BoxLostFocus(TBox::CalbTemp), message.isEmpty());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rules.txtCalbTemp, shown);
    QCOMPARE(rules.strCalbTemp, kept);
    // A refused entry stays in its box when the focus comes back.
    rules.BoxGotFocus(TBox::CalbTemp);
    QCOMPARE(rules.txtCalbTemp, shown);
}

// Each row is a text already in the box and one key. FilterKey returns an accepted key unchanged
// and a refused one as a null QChar.
void tst_TemperatureDialog::keys_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    // A minus is accepted as the first key and after plain digits, but not after the decimal
    // symbol or when a minus is already there.
    QTest::newRow("minus first") << "."
                                 << ""
                                 << "-" << true;
    QTest::newRow("minus after digits") << "."
                                        << "12"
                                        << "-" << true;
    QTest::newRow("minus after the symbol") << "."
                                            << "1.2"
                                            << "-" << false;
    QTest::newRow("a second minus") << "."
                                    << "-1"
                                    << "-" << false;
    QTest::newRow("a second symbol") << ","
                                     << "1,2"
                                     << "," << false;
    // Only the unit's own decimal symbol is a key; the other one is refused under either unit.
    QTest::newRow("the other symbol") << ","
                                      << "12"
                                      << "." << false;
    QTest::newRow("the other symbol under .") << "."
                                              << "12"
                                              << "," << false;
    QTest::newRow("a letter") << "."
                              << "12"
                              << "e" << false;
}

void tst_TemperatureDialog::keys() {
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    ProductSheetFixture f(true, false, unit);
    clsTemperatureRules rules;
    // key[0] is safe to take because every row has a one-character key.
    QCOMPARE(rules.FilterKey(text, key[0]), accepted ? key[0] : QChar());
    // A paste is taken whole when the result is a plain number in the unit's symbol.
    const QString symbol = unit;
    // The pasted text lands after the existing 1, giving 12 plus the symbol plus 5.
    QCOMPARE(rules.Paste(QStringLiteral("1"), 1, 0, QStringLiteral("2") + symbol + "5"),
             QStringLiteral("12") + symbol + "5");
    // A leading minus survives the paste: "-12" plus the symbol plus "5" is five characters.
    QVERIFY(rules.Paste(QString(), 0, 0, QStringLiteral("-12") + symbol + "5").size() == 5);
    // A paste with the other decimal symbol is refused as a whole and returns a null string.
    QVERIFY(rules.Paste(QString(), 0, 0, QStringLiteral("12") + (unit == "." ? "," : ".") + "5")
                .isNull());
    // Pasting the symbol again after "1" and a symbol would leave two symbols, so the paste is
    // refused.
    QVERIFY(rules.Paste(QStringLiteral("1") + symbol, 2, 0, symbol + "5").isNull());
}

// there and back list the reference, calibration and probe strings, written with the PC's symbol.
// probeShown is the probe box after the first change, written with the unit's symbol.
void tst_TemperatureDialog::unitChanges_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<float>("calibration");
    QTest::addColumn<float>("probe");
    QTest::addColumn<QStringList>("there");  // reference, calibration, probe after the change
    QTest::addColumn<QStringList>("back");   // after changing back
    QTest::addColumn<QString>("probeShown");
    // 20 C is 20 × 1.8 + 32 = 68, and the reference 15.5 C is 59.9; converting back returns the
    // loaded strings.
    QTest::newRow("20 C") << "." << false << 20.0f << 0.0f << QStringList{"59.9", "68", "32"}
                          << QStringList{"15.5", "20", "0"} << "32";
    // The probe is converted without cutting: 25.3 C keeps 77.54 in strProbeTemp, while the
    // calibration and the probe box show 77.5. Back, 77.5 F gives 25.2777…, shown as 25.2.
    QTest::newRow("25.3 C, probe not cut")
        << "." << false << 25.3f << 25.3f << QStringList{"59.9", "77.5", "77.54"}
        << QStringList{"15.5", "25.2", "25.3"} << "77.5";
    // A ',' PC writes the strings with ','. 77.5 F converts to 25,2777777777778 in full, while the
    // box, under the '.' unit, shows 25.2.
    QTest::newRow("32.5 F") << "," << true << 32.5f << 77.5f
                            << QStringList{"15,5", "0", "25,2777777777778"}
                            << QStringList{"59,9", "32", "77,5"} << "25.2";
    QTest::newRow("0.3 C") << "." << false << 0.3f << 0.0f << QStringList{"59.9", "32.5", "32"}
                           << QStringList{"15.5", "0", "0"} << "32";
    // 55555.5 C is 100031.9 F, which is shown as the whole number 100032; back it becomes 55555.5.
    QTest::newRow("above 99999.9 rounds halves to even")
        << "." << false << 55555.5f << 0.0f << QStringList{"59.9", "100032", "32"}
        << QStringList{"15.5", "55555.5", "0"} << "32";
}

void tst_TemperatureDialog::unitChanges() {
    QFETCH(QString, pc);
    QFETCH(bool, fahrenheit);
    QFETCH(float, calibration);
    QFETCH(float, probe);
    QFETCH(QStringList, there);
    QFETCH(QStringList, back);
    QFETCH(QString, probeShown);
    // The unit symbol is fixed at '.', so only the PC's symbol varies between rows.
    ProductSheetFixture f(true, false, QStringLiteral("."), pc);
    SetModel(fahrenheit, fahrenheit ? 59.9f : 15.5f, calibration, probe);
    clsTemperatureRules rules;
    rules.Load();
    // Index 0 is Celsius and 1 is Fahrenheit, matching the model's units.
    const int shown = fahrenheit ? 1 : 0;
    rules.SelectUnits(shown);  // the unit shown converts nothing
    // Selecting the unit already shown leaves the calibration as the model's value turned into
    // text.
    QCOMPARE(rules.strCalbTemp, SingleToText(calibration));
    rules.SelectUnits(1 - shown);
    QCOMPARE((QStringList{rules.strRefTemp, rules.strCalbTemp, rules.strProbeTemp}), there);
    // The degree label switches to the label text for the other unit.
    QCOMPARE(rules.degreeLabel, GetLabelText(fahrenheit ? "23170105" : "23170107"));
    // The probe box shows the probe with one decimal, even where strProbeTemp keeps more.
    QCOMPARE(rules.txtProbeTemp, probeShown);
    rules.SelectUnits(shown);
    QCOMPARE((QStringList{rules.strRefTemp, rules.strCalbTemp, rules.strProbeTemp}), back);
    // The model is not touched.
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("Units").toBool(), fahrenheit);
}

// OK after the edit named by the row.
void tst_TemperatureDialog::okAndLogin_data() {
    // Names the edit made before OK; an empty edit changes nothing.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("login");  // 0 given, 1 cancelled, 2 closed otherwise
    // Close ends the dialog and StayOpen keeps it.
    QTest::addColumn<Result>("result");
    // Whether the model holds new values after OK.
    QTest::addColumn<bool>("stored");
    QTest::newRow("nothing changed") << "" << 0 << Result::Close << false;
    // Entering and leaving the boxes without typing is no change.
    QTest::newRow("boxes entered and left, one decimal") << "enter" << 0 << Result::Close << false;
    // 15.55 is loaded and shown as 15.5; leaving it untouched keeps 15.55 and asks for no login.
    QTest::newRow("15.55 entered and left untouched: no change")
        << "enter1555" << 0 << Result::Close << false;
    // Typing 15.57 is reduced to 15.5 on leaving; it differs from the loaded 20, so OK asks for
    // the login and stores it.
    QTest::newRow("15.57 typed becomes 15.5: a change") << "type1557" << 0 << Result::Close << true;
    QTest::newRow("units changed, login given") << "units" << 0 << Result::Close << true;
    // A refused login, cancelled or not, keeps the dialog open and stores nothing.
    QTest::newRow("login cancelled") << "units" << 1 << Result::StayOpen << false;
    QTest::newRow("login closed") << "units" << 2 << Result::StayOpen << false;
    QTest::newRow("compensation off") << "compensation" << 0 << Result::Close << true;
    // The leave check is off after a press on Cancel; OK checks the edit and stores it.
    QTest::newRow("30 typed after a press on Cancel") << "cancel30" << 0 << Result::Close << true;
}

void tst_TemperatureDialog::okAndLogin() {
    QFETCH(QString, edit);
    QFETCH(int, login);
    QFETCH(Result, result);
    QFETCH(bool, stored);
    ProductSheetFixture f;
    // Only the enter1555 row loads a calibration of 15.55.
    SetModel(false, 15.5f, edit == QLatin1String("enter1555") ? 15.55f : 20.0f);
    // The rows in which OK must not ask for the login.
    const bool untouched = edit.isEmpty() || edit.startsWith(QLatin1String("enter"));
    const KeyedCollection before = gobjTemperature->GetTemperatureValues();
    // Stands in for the C and C login: 0 gives it, 1 sets gblnLoginCancel and refuses, and 2
    // refuses without cancelling.
    f.platform.window.ccLoginAnswer = [login] {
        gblnLoginCancel = login == 1;
        return login == 0;
    };
    clsTemperatureRules rules;
    rules.Load();
    if (edit.startsWith(QLatin1String("enter"))) {
        for (TBox box : {TBox::RefTemp, TBox::CalbTemp}) {
            rules.BoxGotFocus(box);
            QVERIFY(rules.BoxLostFocus(box));
        }
    } else if (edit == QLatin1String("type1557")) {
        rules.BoxGotFocus(TBox::CalbTemp);
        rules.SetBoxText(TBox::CalbTemp, QStringLiteral("15.57"));
        QVERIFY(rules.BoxLostFocus(TBox::CalbTemp));
    } else if (edit == QLatin1String("units")) {
        rules.SelectUnits(1);
    } else if (edit == QLatin1String("compensation")) {
        rules.SelectCompensation(0);
    } else if (edit == QLatin1String("cancel30")) {
        rules.CancelMouseDown();
        rules.BoxGotFocus(TBox::CalbTemp);
        rules.SetBoxText(TBox::CalbTemp, QStringLiteral("30"));
        QVERIFY(rules.BoxLostFocus(TBox::CalbTemp));
    }
    QCOMPARE(rules.OK(), result);
    // The login is asked at most once, and only when something changed.
    QCOMPARE(f.platform.window.ccLoginShown, untouched ? 0 : 1);
    // The cancel flag set by the login answer must be cleared again by the time OK returns.
    QVERIFY(!gblnLoginCancel);
    const KeyedCollection after = gobjTemperature->GetTemperatureValues();
    if (!stored) {
        // Every key is compared, so no unstored row may change any value.
        for (const QString& key : before.Keys()) QCOMPARE(after.Item(key), before.Item(key));
        return;
    }
    if (edit == QLatin1String("units")) {
        QCOMPARE(after.Item("Units").toBool(), true);
        // The change of units stores 20 C as 68 with Units true; the reference is stored as its
        // 59.9 conversion.
        QCOMPARE(after.Item("CalbTemp").toFloat(), 68.0f);
        QCOMPARE(after.Item("RefTemp").toFloat(), 59.9f);
    } else if (edit == QLatin1String("type1557")) {
        QCOMPARE(after.Item("CalbTemp").toFloat(), 15.5f);
    } else if (edit == QLatin1String("cancel30")) {
        QCOMPARE(after.Item("CalbTemp").toFloat(), 30.0f);
    } else {
        // Only the compensation row reaches this branch, because the other stored rows are handled
        // above.
        QCOMPARE(after.Item("TempComp").toBool(), false);
    }
}

void tst_TemperatureDialog::unitOperations_data() {
    QTest::addColumn<QString>("operation");
    // change selects Fahrenheit before the operation, and sent lists the CalbTemp values the fake
    // saw.
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("loginGiven");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<float>>("sent");
    QTest::addColumn<QString>("message");
    const QString failed = GetLabelText("00000011");
    // An unchanged download sends the model's 20 without asking for the login.
    QTest::newRow("download unchanged")
        << "down" << false << false << true << QList<float>{20.0f} << "";
    // A download after a change stores first, once the login is given, so the fake sees 68.
    QTest::newRow("download a change, login given")
        << "down" << true << true << true << QList<float>{68.0f} << "";
    // Without the login the download operation is never called.
    QTest::newRow("download a change, login not given: nothing sent")
        << "down" << true << false << true << QList<float>{}
        << "The change was not stored and nothing was sent to the unit: no C and C login was "
           "given.";
    // The fake is still called, with the stored 20, and its failure adds the failure message.
    QTest::newRow("download fails") << "down" << false << false << false << QList<float>{20.0f}
                                    << "The operation with the unit did not succeed. Check the "
                                       "connection and the unit, then try again.";
    // The upload does not store the change, so no login is needed; the change makes the units
    // differ before the upload.
    QTest::newRow("upload shows the model again")
        << "up" << true << false << true << QList<float>{} << "";
    QTest::newRow("upload fails") << "up" << true << false << false << QList<float>{}
                                  << "The operation with the unit did not succeed. Check the "
                                     "connection and the unit, then try again.";
}

void tst_TemperatureDialog::unitOperations() {
    QFETCH(QString, operation);
    QFETCH(bool, change);
    QFETCH(bool, loginGiven);
    QFETCH(bool, answer);
    QFETCH(QList<float>, sent);
    QFETCH(QString, message);
    ProductSheetFixture f;
    // The probe of 10 C reads 50 once Fahrenheit is selected (10 × 1.8 + 32).
    SetModel(false, 15.5f, 20.0f, 10.0f);
    gFake->answer = answer;
    f.platform.window.ccLoginAnswer = [loginGiven] { return loginGiven; };
    clsTemperatureRules rules;
    rules.Load();
    QVERIFY(rules.unitButtonsEnabled);
    if (change) rules.SelectUnits(1);
    // Set after Load and any change, so busySeen only covers the operation itself.
    gFake->rules = &rules;
    if (operation == QLatin1String("down")) {
        rules.Download();
        QCOMPARE(gFake->sent, sent);
        // While the unit works the dialog cannot close and its operations are disabled.
        QCOMPARE(gFake->busySeen, !sent.isEmpty());
    } else {
        rules.Upload();
        QCOMPARE(gFake->uploads, 1);
        // Success shows the model's units and the probe read; failure leaves the dialog.
        QCOMPARE(rules.cboUnits, answer ? 0 : 1);
        QCOMPARE(rules.strProbeTemp, answer ? QStringLiteral("25.2") : QStringLiteral("50"));
    }
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // In every row, the buttons are enabled again and the dialog can close after the operation.
    QVERIFY(rules.unitButtonsEnabled);
    QVERIFY(rules.CanClose());
    // With the port closed both operations are disabled from the start.
    gFake->portOpen = false;
    // A second Load reads IsPortOpen again, which now returns false.
    rules.Load();
    QVERIFY(!rules.unitButtonsEnabled);
}

void tst_TemperatureDialog::windowPath() {
    ProductSheetFixture f;
    SetModel(false, 15.5f, 20.0f, 10.0f);
    f.platform.window.ccLoginAnswer = [] { return true; };
    frmTemperature dialog;
    dialog.LoadSheet();
    // At its size hint the dialog must fit within 1280 × 800.
    dialog.resize(dialog.sizeHint());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    QVERIFY(dialog.width() <= 1280 && dialog.height() <= 800);
    // Nothing is cut short.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(label->wordWrap() || label->width() >= label->sizeHint().width(),
                 qPrintable(label->objectName()));
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
    QCOMPARE(dialog.txtCalbTemp->text(), QStringLiteral("20"));
    QCOMPARE(dialog.lblCalibDegree->text(), GetLabelText("23170105"));
    // The probe box is display only.
    QVERIFY(!dialog.txtProbeTemp->isEnabled());
    dialog.cboUnits->setFocus();
    // Down in the units list picks Fahrenheit, which converts the boxes at once: 20 C becomes 68
    // and 15.5 C becomes 59.9.
    QTest::keyClick(dialog.cboUnits, Qt::Key_Down);
    QCOMPARE(dialog.txtCalbTemp->text(), QStringLiteral("68"));
    QCOMPARE(dialog.txtRefTemp->text(), QStringLiteral("59.9"));
    QCOMPARE(dialog.lblProbeDegree->text(), GetLabelText("23170107"));
    dialog.txtCalbTemp->setFocus(Qt::MouseFocusReason);
    // The selection makes the typed keys replace the 68.
    dialog.txtCalbTemp->selectAll();
    QTest::keyClicks(dialog.txtCalbTemp, QStringLiteral("7a0.,55"));  // "a" and "," refused
    // Two decimals are allowed while typing; reduction to one decimal happens only on leaving, as
    // the next step shows.
    QCOMPARE(dialog.txtCalbTemp->text(), QStringLiteral("70.55"));
    dialog.txtRefTemp->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.txtCalbTemp->text(), QStringLiteral("70.5"));
    // A screenshot is saved only when this environment variable names a folder.
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    if (!folder.isEmpty()) QVERIFY(dialog.grab().save(folder + QStringLiteral("/temperature.png")));
    // The login answer is true, so OK stores Fahrenheit with the new 70.5.
    dialog.cmdOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const KeyedCollection after = gobjTemperature->GetTemperatureValues();
    QCOMPARE(after.Item("Units").toBool(), true);
    QCOMPARE(after.Item("CalbTemp").toFloat(), 70.5f);
}

// A refused entry stays in its box while a message box (here another window) takes the focus
// and gives it back: Enter and OK keep answering with the message, nothing is stored.
void tst_TemperatureDialog::refusedEntryOutlivesAnotherWindow() {
    ProductSheetFixture f;
    SetModel(false, 15.5f, 20.0f, 10.0f);
    frmTemperature dialog;
    dialog.LoadSheet();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    dialog.txtRefTemp->setFocus(Qt::MouseFocusReason);
    dialog.txtRefTemp->selectAll();
    // 1000000 is above the 999999 bound, so Return refuses it with one message.
    QTest::keyClicks(dialog.txtRefTemp, QStringLiteral("1000000"));
    QTest::keyClick(dialog.txtRefTemp, Qt::Key_Return);
    QCOMPARE(f.Messages().size(), 1);
    QWidget other;
    other.show();
    // The activation goes to another window and comes back, as it would around a message box.
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other, kScreenWait));
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    // After the return the focus and the refused text are still in the box.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.txtRefTemp));
    QCOMPARE(dialog.txtRefTemp->text(), QStringLiteral("1000000"));
    // Return refuses the same entry again with a second message, and the model keeps 15.5.
    QTest::keyClick(dialog.txtRefTemp, Qt::Key_Return);
    QCOMPARE(f.Messages().size(), 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("RefTemp").toFloat(), 15.5f);
}

void tst_TemperatureDialog::cancelAndCloseStoreNothing() {
    ProductSheetFixture f;
    // The loaded 15.55 is shown as 15.5, so any write back would show up as a change from 15.55.
    SetModel(false, 15.55f, 20.0f);
    f.platform.window.ccLoginAnswer = [] { return true; };
    // Runs once with Cancel and once with closing the window, on a fresh dialog each time.
    for (bool closeBox : {false, true}) {
        frmTemperature dialog;
        dialog.LoadSheet();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kScreenWait));
        QCOMPARE(dialog.txtRefTemp->text(), QStringLiteral("15.5"));
        dialog.cboUnits->setFocus();
        // Changing the units gives each pass something to discard.
        QTest::keyClick(dialog.cboUnits, Qt::Key_Down);
        if (closeBox)
            dialog.close();
        else
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(gobjTemperature->GetTemperatureValues().Item("Units").toBool(), false);
        QCOMPARE(gobjTemperature->GetTemperatureValues().Item("RefTemp").toFloat(), 15.55f);
    }
    // Neither way asks for the login.
    QCOMPARE(f.platform.window.ccLoginShown, 0);
}

// With the program's real message boxes, which take the activation from the dialog: a refused
// value left by Tab, then Enter, then a click on OK each show one message and leave the focus in
// the box with nothing stored; the corrected value is stored by the first OK.
void tst_TemperatureDialog::realMessageBoxes() {
    // Real message boxes need window activation, which this screen cannot give.
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_temperaturedialog_screen)");
    ProductSheetFixture f;
    SetModel(false, 15.5f, 20.0f, 10.0f);
    f.platform.window.ccLoginAnswer = [] { return true; };
    RealMessageBoxes boxes;
    frmTemperature dialog;
    dialog.LoadSheet();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    // The last argument reports whether anything was stored, by comparing RefTemp with the loaded
    // 15.5.
    RefusedEntrySteps(
        boxes, dialog.txtRefTemp, dialog.cmdOK, QStringLiteral("1000000"),
        QStringLiteral("Enter a value from -9999.9 to 999999"),
        [] { return gobjTemperature->GetTemperatureValues().Item("RefTemp").toFloat() != 15.5f; });
    // Stops here when the shared steps have already failed, so their failure is not followed by
    // unrelated ones.
    if (QTest::currentTestFailed()) return;
    TypeInto(dialog.txtRefTemp, QStringLiteral("25"));
    ClickSlowly(dialog.cmdOK);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kScreenWait);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("RefTemp").toFloat(), 25.0f);
    // The three refused attempts each showed one box, and the accepted OK added none.
    QCOMPARE(boxes.texts.size(), 3);
}

// After a press on Cancel released beside it (Cancel does not fire) the boxes are no longer
// checked on leaving, but OK, Enter, Download and a change of units, which converts the boxes,
// still check what the calibration box shows: stored, and sent to the simulated unit by
// Download, or refused with one message, the focus back in the box, the units as they were,
// nothing stored and nothing sent.
void tst_TemperatureDialog::editAfterCancelPress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("message");    // empty: accepted
    QTest::addColumn<float>("stored");       // the model's calibration temperature (Celsius)
    QTest::addColumn<QList<float>>("sent");  // the unit's, in Fahrenheit
    const QString range = QStringLiteral("Enter a value from -9999.9 to 999999");
    // Each way gives two rows: 30, which is accepted, and 1000000, which is refused.
    for (const char* way : {"OK", "Tab, OK", "Enter", "Download", "Fahrenheit chosen, OK"}) {
        const bool download = QByteArray(way).endsWith("Download");
        // Stored in the unit chosen: 30 Celsius as 86 Fahrenheit.
        const float stored = QByteArray(way).startsWith("Fahrenheit") ? 86.0f : 30.0f;
        QTest::addRow("30, %s", way)
            << "30" << way << "" << stored << (download ? QList<float>{86.0f} : QList<float>{});
        // A refused row leaves the loaded 20 in the model and sends nothing.
        QTest::addRow("1000000, %s", way) << "1000000" << way << range << 20.0f << QList<float>{};
    }
}

void tst_TemperatureDialog::editAfterCancelPress() {
    EditAfterCancelPress(false);
}

void tst_TemperatureDialog::editAfterCancelPressRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_temperaturedialog_screen)");
    EditAfterCancelPress(true);
}

void tst_TemperatureDialog::EditAfterCancelPress(bool realMessageBoxes) {
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, message);
    QFETCH(float, stored);
    QFETCH(QList<float>, sent);
    // The dialog's unit operations through the application's transfer, on the simulated unit.
    TransferBench bench(MakeF0AUnit());
    QVERIFY(bench.started);
    // Replaces the fake installed by init with the application's own unit operations.
    InstallAppUnitOperations();
    gobjCommunicationProxy = std::move(bench.proxy);
    // Runs on every exit, including an early return from a failed QVERIFY. It drops the proxy,
    // uninstalls the operations and clears the login cancel before cleanup deletes the fake.
    const auto release = qScopeGuard([] {
        gobjCommunicationProxy.reset();
        SetTemperatureUnitOperations(nullptr);
        gblnLoginCancel = false;
    });
    // Celsius model with calibration 20, the value refused rows must leave.
    gobjTemperature->SetTemperatureValues(TemperatureValues(false, true, 15.5f, 20.0f, 0.0f));
    bench.window.ccLoginAnswer = [] { return true; };
    // The flag decides whether RowMessages reads the real message boxes or the fixture's recorded
    // messages.
    const RowMessages rowMessages(realMessageBoxes, bench.platform.messages);
    const auto settle = [&rowMessages] { rowMessages.Settle(); };
    const auto shown = [&rowMessages] { return rowMessages.Texts(); };
    // The calibration temperatures the unit received.
    const auto received = [&bench] {
        QList<float> temperatures;
        for (const QByteArray& command : bench.Commands())
            if (command.startsWith("D\x1A") && command.size() >= 12)
                temperatures << qFromLittleEndian<float>(command.constData() + 8);
        return temperatures;
    };

    frmTemperature dialog;
    dialog.LoadSheet();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    QVERIFY(dialog.cmdDownload->isEnabled());
    // The click puts the focus in the calibration box before Cancel is pressed.
    QTest::mouseClick(dialog.txtCalbTemp, Qt::LeftButton);
    QTest::mousePress(dialog.cmdCancel, Qt::LeftButton);
    // The release lands 20 pixels left of Cancel, outside it, so Cancel does not fire but the
    // press still turns off the leave check.
    QTest::mouseRelease(dialog.cmdCancel, Qt::LeftButton, {},
                        QPoint(-20, dialog.cmdCancel->height() / 2));
    settle();
    // The dialog must still be open, since Cancel did not fire.
    QVERIFY(dialog.isVisible());
    TypeInto(dialog.txtCalbTemp, typed);
    if (way.startsWith(QLatin1String("Tab"))) {
        QTest::keyClick(dialog.txtCalbTemp, Qt::Key_Tab);
        settle();
        QCOMPARE(shown(), QStringList());  // no check on leaving after the press
    }
    const bool fahrenheit = way.startsWith(QLatin1String("Fahrenheit"));
    if (way == QLatin1String("Enter")) {
        QTest::keyClick(dialog.txtCalbTemp, Qt::Key_Return);
    } else if (fahrenheit) {
        // The units list reached with Tab; Down chooses Fahrenheit, which converts the boxes.
        for (int i = 0; i < 20 && QApplication::focusWidget() != dialog.cboUnits; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.cboUnits));
        QCOMPARE(shown(), QStringList());
        QTest::keyClick(dialog.cboUnits, Qt::Key_Down);
        // For a refused entry, the change of units is refused and shows the message, so OK is not
        // clicked. An accepted one shows 86 before OK.
        if (message.isEmpty()) {
            settle();
            QCOMPARE(dialog.cboUnits->currentIndex(), 1);
            QCOMPARE(dialog.txtCalbTemp->text(), QStringLiteral("86"));
            ClickSlowly(dialog.cmdOK);
        }
    } else {
        ClickSlowly(way.endsWith(QLatin1String("Download")) ? dialog.cmdDownload : dialog.cmdOK);
    }
    // An accepted Download keeps the dialog open; every other accepted way closes it.
    const bool closes = message.isEmpty() && !way.endsWith(QLatin1String("Download"));
    if (closes)
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kScreenWait);  // no window left to wait for
    else
        settle();
    QCOMPARE(shown(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("CalbTemp").toFloat(), stored);
    QCOMPARE(received(), sent);
    QCOMPARE(dialog.isVisible(), !closes);
    // After a refusal the focus comes back to the box with the typed text, and the units stay
    // Celsius.
    if (!message.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  static_cast<QWidget*>(dialog.txtCalbTemp), kScreenWait);
        QCOMPARE(dialog.txtCalbTemp->text(), typed);
        QCOMPARE(dialog.cboUnits->currentIndex(), 0);
    }
    QCOMPARE(rowMessages.Inactive(), 0);
}

// A refused reference temperature left by Tab and by a click on the calibration temperature box,
// which holds an entry its own check refuses: one message each time, over the refused box.
void tst_TemperatureDialog::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_temperaturedialog_screen)");
    ProductSheetFixture f;
    SetModel(false, 15.5f, 20.0f, 10.0f);
    frmTemperature dialog;
    dialog.LoadSheet();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    // Gives the refused box, its text and message, and the other box with its own refused entry.
    LeaveRefusedEntry({dialog.txtRefTemp, "1000000", "Enter a value from -9999.9 to 999999",
                       dialog.txtCalbTemp, "2000000"});
}

// After a press on Cancel released beside it (no check on leaving), a calibration temperature
// left with Tab for Download and refused by a click on OK or on Download, or left with Shift+Tab
// for the reference box and refused by Enter: the focus is in the box behind the message.
void tst_TemperatureDialog::buttonRefusesEntryLeftUnchecked_data() {
    QTest::addColumn<QString>("way");
    // One row per way the entry is refused.
    for (const char* way : {"OK", "Enter", "Download"}) QTest::newRow(way) << way;
}

void tst_TemperatureDialog::buttonRefusesEntryLeftUnchecked() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_temperaturedialog_screen)");
    QFETCH(QString, way);
    ProductSheetFixture f;
    SetModel(false, 15.5f, 20.0f, 10.0f);
    frmTemperature dialog;
    dialog.LoadSheet();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    // Turns off the leave check, so the entry is only checked by the press.
    PressReleasedBeside(dialog.cmdCancel);
    // Enter goes to whatever holds the focus; OK and Download are clicked slowly.
    const std::function<void()> press = [&] {
        if (way == QLatin1String("Enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            ClickSlowly(way == QLatin1String("OK") ? dialog.cmdOK : dialog.cmdDownload);
    };
    ButtonRefusesEntry({dialog.txtCalbTemp, "1000000", "Enter a value from -9999.9 to 999999",
                        [&] {
                            // The Enter row leaves with Shift+Tab toward the reference box; the
                            // others leave with Tab toward Download.
                            QTest::keyClick(
                                QApplication::focusWidget(),
                                way == QLatin1String("Enter") ? Qt::Key_Backtab : Qt::Key_Tab);
                        },
                        press});
    // The refusal sends nothing to the unit and leaves the loaded 20 in the model.
    QCOMPARE(gFake->sent, QList<float>{});
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("CalbTemp").toFloat(), 20.0f);
}

// Generates main for the test, and the moc include builds the Q_OBJECT class declared in this
// file.
QTEST_MAIN(tst_TemperatureDialog)
#include "tst_temperaturedialog.moc"
