// The product setup window: one full path through its controls, OK and the next opening.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "LeaveRefusedEntry.h"
#include "ProductSheetFixture.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "ScreenWait.h"
#include "app/UnitFileStore.h"
#include "core/modServices.h"
#include "editors/product/EntryLineEdit.h"
#include "editors/product/frmProductSetup.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"

class tst_FrmProductSetup : public QObject {
    Q_OBJECT
  private slots:
    void fullPath();
    void cancelStoresNothing();
    void keyboard();
    void layoutFits();
    void realMessageBoxes();
    void editAfterCancelPress_data();
    void editAfterCancelPress();
    void editAfterCancelPressRealMessageBoxes_data() { editAfterCancelPress_data(); }
    void editAfterCancelPressRealMessageBoxes();
    void calibrationMessageOverTheNewSlot();
    void leaveRefusedEntry();
    void okRefusesEntryLeftUnchecked_data();
    void okRefusesEntryLeftUnchecked();
    void savedSlotTakesCalibrationShown_data();
    void savedSlotTakesCalibrationShown();

  private:
    void EditAfterCancelPress(bool realMessageBoxes);
};

namespace {

void DoubleClickRow(QTableWidget* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The sheet loaded and shown, the slot switch without its pause.
bool Show(frmProductSetup& sheet) {
    sheet.Rules().switchPauseMs = 0;
    sheet.LoadSheet();
    sheet.show();
    return QTest::qWaitForWindowActive(&sheet, kScreenWait);
}

// Records, as each message box comes up, what `shown` reads from the window behind it.
class ShownBehindMessages : public QObject {
  public:
    explicit ShownBehindMessages(std::function<QString()> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShownBehindMessages() override { qApp->removeEventFilter(this); }
    QStringList seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) seen << m_shown();
        return false;
    }

  private:
    std::function<QString()> m_shown;
};

// Tab pressed until `control` has the focus.
void TabTo(QWidget* control) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != control; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control);
}

// Entry `index` of `list` chosen with the mouse from the list's popup.
void ChooseFromList(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* popup = list->view();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kScreenWait);
    // A click that comes at once after the popup opened is not taken as a choice: the click
    // waits that long, and until the list's timer that blocks it, due by then, has run (on a busy
    // machine the wait can end before the events are looked at again).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCoreApplication::processEvents();
    const QRect item = popup->visualRect(popup->model()->index(index, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kScreenWait);
}

void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace

void tst_FrmProductSetup::fullPath() {
    ProductSheetFixture f;
    f.platform.window.ccLoginAnswer = [] { return true; };
    clsProductSetupRules rules;
    {
        frmProductSetup sheet(rules);
        QVERIFY(Show(sheet));
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Product Setup"));
        QCOMPARE(sheet.txtProductName->text(), QStringLiteral("GASOLINE 95"));
        QVERIFY(!sheet.cmdOK->isDefault() && !sheet.cmdOK->autoDefault());

        // Product 1: type 1 chosen, compensation ticked again, the new type's row shown.
        sheet.cboProductType->setFocus();
        QTest::keyClick(sheet.cboProductType, Qt::Key_Down);
        QCOMPARE(sheet.txtProductName->text(), QStringLiteral("Diesel"));
        QVERIFY(!sheet.chkTC->isChecked());
        QTest::mouseClick(sheet.chkTC, Qt::LeftButton);
        QVERIFY(sheet.chkTC->isChecked());
        QCOMPARE(sheet.txtCoefficient->text(), QStringLiteral("0.00045"));
        Retype(sheet.txtProductName, QStringLiteral("my fuel!"));
        QCOMPARE(sheet.txtProductName->text(), QStringLiteral("MY FUEL"));

        // Product 2: a table product; row 4 copied, edited, Enter, then left.
        sheet.cboProdDscrpt->setFocus();
        QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
        QCOMPARE(sheet.txtProductName->text(), QStringLiteral("PROPANE"));
        QVERIFY(sheet.tabTempValues->isEnabled());
        QVERIFY(sheet.flxCoefficient->isEnabled());
        DoubleClickRow(sheet.flxCoefficient, 4);
        QCOMPARE(sheet.txtTemperature->text(), QStringLiteral("15"));
        QCOMPARE(sheet.txtCoefficient->text(), QStringLiteral("0.0013"));
        Retype(sheet.txtCoefficient, QStringLiteral("0.5-,"));  // "-" and "," refused
        QCOMPARE(sheet.txtCoefficient->text(), QStringLiteral("0.5"));
        QTest::keyClick(sheet.txtCoefficient, Qt::Key_Return);
        QCOMPARE(sheet.flxCoefficient->item(4, 1)->text(), QStringLiteral("0.5"));
        QCOMPARE(rules.typProducts[1].TempTable[3].Coeff, 0.0013f);  // not before leaving
        sheet.txtMeterID->setFocus(Qt::TabFocusReason);
        QCOMPARE(rules.typProducts[1].TempTable[3].Coeff, 0.5f);
        QVERIFY(sheet.txtProductSummary->toPlainText().contains(QStringLiteral("= 0.5")));

        // A refused value keeps the focus and its text.
        Retype(sheet.txtTemperature, QStringLiteral("200"));
        sheet.txtMeterID->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sheet.txtTemperature, kScreenWait);
        QCOMPARE(f.Messages().last(), QStringLiteral("Enter a value from -60 to 160"));
        QCOMPARE(sheet.txtTemperature->text(), QStringLiteral("200"));
        Retype(sheet.txtTemperature, QStringLiteral("12.37"));
        QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(f.platform.window.ccLoginShown, 1);
    }
    QCOMPARE(f.Stored(0).ProductName, QStringLiteral("MY FUEL"));
    QCOMPARE(f.Stored(0).Type, quint8(1));
    QCOMPARE(f.Stored(1).TempTable[3].Coeff, 0.5f);
    QCOMPARE(f.Stored(1).TempTable[3].Temp, 12.3f);

    // The next opening shows what OK stored.
    frmProductSetup again(rules);
    again.LoadSheet();
    QCOMPARE(again.txtProductName->text(), QStringLiteral("MY FUEL"));
    QCOMPARE(again.cboProductType->currentIndex(), 1);
    again.Rules().SelectProduct(1);
    QCOMPARE(again.Rules().View().flxCoefficient.cells[4][1], QStringLiteral("0.5"));
}

void tst_FrmProductSetup::cancelStoresNothing() {
    ProductSheetFixture f;
    f.platform.window.ccLoginAnswer = [] { return true; };
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    Retype(sheet.txtProductName, QStringLiteral("OTHER"));
    sheet.cboProductType->setFocus();
    QTest::keyClick(sheet.cboProductType, Qt::Key_Down);
    QTest::mouseClick(sheet.chkTC, Qt::LeftButton);
    // A refused value in the box being left is not checked on the way to Cancel.
    Retype(sheet.txtCoefficient, QStringLiteral("77"));
    QTest::mouseClick(sheet.cmdCancel, Qt::LeftButton);
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QVERIFY(f.Messages().isEmpty());
    QCOMPARE(f.platform.window.ccLoginShown, 0);
    QCOMPARE(f.Stored(0).ProductName, QStringLiteral("GASOLINE 95"));
    QCOMPARE(f.Stored(0).Type, quint8(0));
}

// Tab leaves a grid with its row kept; Enter presses the button that has the focus; a refused
// value shows its message again on Enter and on OK, and is never stored.
void tst_FrmProductSetup::keyboard() {
    ProductSheetFixture f;
    f.platform.window.ccLoginAnswer = [] { return true; };
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    sheet.cboProdDscrpt->setFocus();
    QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
    QVERIFY(sheet.flxCoefficient->isEnabled());
    sheet.flxCoefficient->setFocus();
    sheet.flxCoefficient->setCurrentCell(3, 0);
    QTest::keyClick(sheet.flxCoefficient, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != sheet.flxCoefficient);
    QCOMPARE(sheet.flxCoefficient->currentRow(), 3);

    Retype(sheet.txtCoefficient, QStringLiteral("77"));
    QTest::keyClick(sheet.txtCoefficient, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sheet.txtCoefficient, kScreenWait);
    QCOMPARE(f.Messages().size(), 1);
    QTest::keyClick(sheet.txtCoefficient, Qt::Key_Return);
    QCOMPARE(f.Messages().size(), 2);
    QVERIFY(sheet.isVisible());
    QCOMPARE(sheet.flxCoefficient->item(1, 1)->text(), QStringLiteral("0.001"));
    QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
    QCOMPARE(f.Messages().size(), 3);
    QVERIFY(sheet.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sheet.txtCoefficient, kScreenWait);

    sheet.cmdCancel->setFocus();
    QTest::keyClick(sheet.cmdCancel, Qt::Key_Return);
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(f.platform.window.ccLoginShown, 0);
    QCOMPARE(f.Stored(1), rules.typOriginalProducts[1]);
}

// Both grid pages at 1280 x 800: the window fits and no caption is cut. With
// QDT_SCREENSHOT_DIR set the two pages are saved there as pictures.
void tst_FrmProductSetup::layoutFits() {
    ProductSheetFixture f(true, true);
    clsProductSetupRules rules;
    rules.switchPauseMs = 0;
    frmProductSetup sheet(rules);
    sheet.LoadSheet();
    sheet.resize(sheet.sizeHint());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);  // product 2 carries a table
    QVERIFY2(sheet.width() <= 1280 && sheet.height() <= 800,
             qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
    for (QLabel* label : sheet.findChildren<QLabel*>())
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    for (QTableWidget* grid : {sheet.flxCoefficient, sheet.flxDensity})
        QVERIFY(grid->viewport()->width() >= 2 * 133);
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    QVERIFY(sheet.flxDensity->isEnabled());
    QCOMPARE(sheet.flxDensity->item(12, 1)->text(), QStringLiteral("511"));
    for (int page = 0; page < 2; ++page) {
        sheet.tabTempValues->setCurrentIndex(page);
        QCoreApplication::processEvents();
        if (!folder.isEmpty())
            QVERIFY(
                sheet.grab().save(folder + QStringLiteral("/product_setup_tab%1.png").arg(page)));
    }
}

// With the program's real message boxes, which take the activation from the sheet: a refused
// coefficient left by Tab, then Enter, then a click on OK each show one message and leave the
// focus in the box with nothing stored; the corrected value is stored by the first OK.
void tst_FrmProductSetup::realMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmproductsetup_screen)");
    ProductSheetFixture f;
    f.platform.window.ccLoginAnswer = [] { return true; };
    RealMessageBoxes boxes;
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    auto coefficient = [&f] { return f.Stored(0).TempTable[0].Coeff; };
    RefusedEntrySteps(boxes, sheet.txtCoefficient, sheet.cmdOK, QStringLiteral("12"),
                      QStringLiteral("Enter a value from 0 to 9.99999"),
                      [&] { return coefficient() != 0.00095f; });
    if (QTest::currentTestFailed()) return;
    TypeInto(sheet.txtCoefficient, QStringLiteral("0.001"));
    ClickSlowly(sheet.cmdOK);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(coefficient(), 0.001f);
    QCOMPARE(boxes.texts.size(), 3);
}

// After a press on Cancel released beside it (Cancel does not fire) the boxes are no longer
// checked on leaving, but every control that takes what the density box shows still checks it:
// the value is stored, or refused with one message, the focus back in the box and the sheet as
// it was. OK clicked with the focus in the box, after the box was left with Tab, or pressed with
// Enter after Tab brought the focus to it; another slot chosen with the mouse or with the keys;
// another row of the temperature table copied by a double-click or Enter (a table product, whose
// boxes edit the row copied before).
void tst_FrmProductSetup::editAfterCancelPress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<float>("stored");
    const QString range = QStringLiteral("Enter a value from 600 to 770");
    for (const char* way :
         {"OK", "Tab, OK", "Tab to OK, Enter", "other slot", "Tab to the slot list, Down"}) {
        QTest::addRow("741, %s", way) << "741" << way << "" << 741.0f;
        QTest::addRow("900, %s", way) << "900" << way << range << 740.5f;
    }
    const QString tableRange = QStringLiteral("Enter a value from 450 to 650");
    for (const char* way : {"table row, double-click", "table row, Enter"}) {
        QTest::addRow("555, %s", way) << "555" << way << "" << 555.0f;
        QTest::addRow("900, %s", way) << "900" << way << tableRange << 503.0f;
    }
}

void tst_FrmProductSetup::editAfterCancelPress() {
    EditAfterCancelPress(false);
}

void tst_FrmProductSetup::editAfterCancelPressRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmproductsetup_screen)");
    EditAfterCancelPress(true);
}

void tst_FrmProductSetup::EditAfterCancelPress(bool realMessageBoxes) {
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, message);
    QFETCH(float, stored);
    ProductSheetFixture f(true, true);
    f.platform.window.ccLoginAnswer = [] { return true; };
    const RowMessages rowMessages(realMessageBoxes, f.platform.messages);
    const auto settle = [&rowMessages] { rowMessages.Settle(); };
    const auto shown = [&rowMessages] { return rowMessages.Texts(); };
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    // The table rows edit row 4 of product 2 (density 503).
    const bool table = way.startsWith(QLatin1String("table row"));
    if (table) {
        sheet.cboProdDscrpt->setFocus();
        QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
        sheet.tabTempValues->setCurrentIndex(1);
        DoubleClickRow(sheet.flxDensity, 4);
        QCOMPARE(sheet.txtDensity->text(), QStringLiteral("503"));
    }
    const auto storedDensity = [&f, table] {
        return table ? f.Stored(1).TempTable[3].Density : f.Stored(0).TempTable[0].Density;
    };
    QTest::mouseClick(sheet.txtDensity, Qt::LeftButton);
    QTest::mousePress(sheet.cmdCancel, Qt::LeftButton);
    QTest::mouseRelease(sheet.cmdCancel, Qt::LeftButton, {},
                        QPoint(-20, sheet.cmdCancel->height() / 2));
    settle();
    QVERIFY(sheet.isVisible());
    TypeInto(sheet.txtDensity, typed);
    if (way.startsWith(QLatin1String("Tab"))) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QCOMPARE(shown(), QStringList());  // no check on leaving after the press
    }
    if (way == QLatin1String("Tab to OK, Enter")) {
        TabTo(sheet.cmdOK);
        QCOMPARE(shown(), QStringList());
        QTest::keyClick(sheet.cmdOK, Qt::Key_Return);
    } else if (way == QLatin1String("other slot")) {
        ChooseFromList(sheet.cboProdDscrpt, 1);
    } else if (way == QLatin1String("Tab to the slot list, Down")) {
        TabTo(sheet.cboProdDscrpt);
        QCOMPARE(shown(), QStringList());
        QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
    } else if (way == QLatin1String("table row, double-click")) {
        DoubleClickRow(sheet.flxDensity, 6);
    } else if (way == QLatin1String("table row, Enter")) {
        const QRect row = sheet.flxDensity->visualRect(sheet.flxDensity->model()->index(6, 0));
        QTest::mouseClick(sheet.flxDensity->viewport(), Qt::LeftButton, {}, row.center());
        QTest::keyClick(sheet.flxDensity, Qt::Key_Return);
    } else {
        ClickSlowly(sheet.cmdOK);
    }
    if (sheet.isVisible()) settle();
    if (QTest::currentTestFailed()) return;
    if (message.isEmpty()) {
        QCOMPARE(shown(), QStringList());
        if (table) {
            // The row edited took the value; the boxes show the row copied now.
            QCOMPARE(sheet.flxDensity->item(4, 1)->text(), typed);
            QCOMPARE(sheet.txtDensity->text(), QStringLiteral("505"));
        } else if (sheet.isVisible()) {
            // Another slot is shown; back on product 1, its density box shows the value.
            QCOMPARE(sheet.cboProdDscrpt->currentIndex(), 1);
            ChooseFromList(sheet.cboProdDscrpt, 0);
            QCOMPARE(sheet.txtDensity->text(), typed);
        }
        if (sheet.isVisible()) ClickSlowly(sheet.cmdOK);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(shown(), QStringList());
        QCOMPARE(storedDensity(), stored);
        return;
    }
    QCOMPARE(shown(), QStringList{message});
    QCOMPARE(storedDensity(), stored);
    if (rowMessages.Behind())
        QCOMPARE(*rowMessages.Behind(), QStringList{sheet.txtDensity->objectName()});
    QVERIFY(sheet.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.txtDensity),
                              kScreenWait);
    QCOMPARE(sheet.txtDensity->text(), typed);
    // The sheet stays on the slot and the row the box belongs to.
    QCOMPARE(sheet.cboProdDscrpt->currentIndex(), table ? 1 : 0);
    QCOMPARE(rules.View().cboProdDscrpt.position, table ? 1 : 0);
    if (table) QCOMPARE(sheet.flxDensity->item(4, 1)->text(), QStringLiteral("503"));
    QCOMPARE(rowMessages.Inactive(), 0);
}

// A slot whose calibration has no valid points: its message comes up over the new slot's type,
// name and density, not over the slot shown before.
void tst_FrmProductSetup::calibrationMessageOverTheNewSlot() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmproductsetup_screen)");
    ProductSheetFixture f(true, true);
    f.SetProduct(1, Product("PROPANE", 2, true, TwelveRows(500.0f, 0.001f), 3));
    RealMessageBoxes boxes;
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    ShownBehindMessages behind([&sheet] {
        return QStringList{sheet.cboProductType->currentText(), sheet.txtProductName->text(),
                           sheet.txtDensity->text()}
            .join(QStringLiteral(" | "));
    });
    sheet.cboProdDscrpt->setFocus();
    QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
    RealMessageBoxes::Settle();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts[0].startsWith(GetLabelText(QStringLiteral("17140138")) + u'4'));
    QCOMPARE(behind.seen, QStringList{QStringLiteral("Propane (table) | PROPANE | 500")});
    QCOMPARE(sheet.cboCalNumber->currentIndex(), 0);
    QCOMPARE(boxes.inactive, 0);
}

// A refused temperature left by Tab and by a click on the density box, which holds an entry its
// own check refuses: one message each time, over the refused box.
void tst_FrmProductSetup::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmproductsetup_screen)");
    ProductSheetFixture f(true, true);
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    LeaveRefusedEntry(
        {sheet.txtTemperature, "200", "Enter a value from 0 to 160", sheet.txtDensity, "12"});
}

// After a press on Cancel released beside it (no check on leaving), a density left with Tab and
// refused by a click on OK, or by Enter once Tab has brought the focus to OK: the focus is in the
// box behind the message.
void tst_FrmProductSetup::okRefusesEntryLeftUnchecked_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("click on OK") << false;
    QTest::newRow("Tab to OK, Enter") << true;
}

void tst_FrmProductSetup::okRefusesEntryLeftUnchecked() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmproductsetup_screen)");
    QFETCH(bool, enter);
    ProductSheetFixture f(true, true);
    clsProductSetupRules rules;
    frmProductSetup sheet(rules);
    QVERIFY(Show(sheet));
    PressReleasedBeside(sheet.cmdCancel);
    const auto leave = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; enter && i < 40 && QApplication::focusWidget() != sheet.cmdOK; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    const auto press = [&] {
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            ClickSlowly(sheet.cmdOK);
    };
    ButtonRefusesEntry(
        {sheet.txtDensity, "900", QStringLiteral("Enter a value from 600 to 770"), leave, press});
    QCOMPARE(f.Stored(0).TempTable[0].Density, 740.5f);
}

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Product 2's element `field` in the unit file `bytes`.
QString Product2(const QByteArray& bytes, const char* field) {
    pugi::xml_document doc;
    if (!ParseUnitFileText(bytes, doc)) return QStringLiteral("(not a unit file)");
    return QString::fromUtf8(doc.child("QDT4")
                                 .child("CandC")
                                 .child("Products")
                                 .child("ProdDscrpt1")
                                 .child(field)
                                 .text()
                                 .get());
}

// A unit file opened through File > Open, under the process's own decimal symbol: the shipped
// default file with the compensation option on, density entry, two products of type 0 and one
// valid point in each calibration of `withPoints` (0 = calibration 1). Product 1 names the last
// of these, product 2 calibration 4 (number 3), which has none.
struct CalibrationFile {
    static constexpr int kStoredCal = 3;

    explicit CalibrationFile(const QList<int>& withPoints) {
        SetDecimalSource(nullptr);  // the PC's symbol from the process locale
        for (const char* name :
             {"English.txt", "French.txt", "Settings.ini", "Default.xml", "Passcode.txt",
              "ShiftReportLabels.txt", "DeliveryReportLabels.txt"})
            platform.CopyDataFile(QLatin1String(name));
        LoadLabelStore(0);
        problem = Open(withPoints);
    }
    ~CalibrationFile() {
        store.ReleaseAll();
        gstrUnitFilePath.clear();
        gobjCCLoginInfo.reset();
        ClearPerFileFlags();
        gstrDecimalSymbol.clear();
        gblnLoginCancel = false;
    }
    CalibrationFile(const CalibrationFile&) = delete;
    CalibrationFile& operator=(const CalibrationFile&) = delete;

    // File > Save: the open file's objects written over the file; its bytes.
    QByteArray Save() { return store.SaveUnitFile(path) ? ReadAll(path) : QByteArray(); }

    FakePlatform platform;
    clsUnitFileStore store;
    QString path = QDir(platform.folder()).filePath(QStringLiteral("Meter.xml"));
    QString problem;  // empty when the file is open

  private:
    // Writes the file and opens it; answers what failed, or nothing.
    QString Open(const QList<int>& withPoints) {
        pugi::xml_document doc;
        if (!ParseUnitFileText(ReadAll(QStringLiteral(QDT_DATA_DIR "/Default.xml")), doc))
            return QStringLiteral("the shipped Default.xml was not read");
        pugi::xml_node candc = doc.child("QDT4").child("CandC");
        candc.child("System").child("Temperature").text().set("True");
        candc.child("Temperature").child("TempComp").text().set("True");
        const char* const names[] = {"GASOLINE", "KEROSENE"};
        for (int p = 0; p < 2; ++p) {
            pugi::xml_node product =
                candc.child("Products").child(p == 0 ? "ProdDscrpt0" : "ProdDscrpt1");
            product.child("ProductName").text().set(names[p]);
            product.child("Type").text().set("0");
            product.child("TC").text().set("True");
            product.child("Temp").text().set("15");
            product.child("Density").text().set(p == 0 ? "740.5" : "750.5");
            const int cal = p == 1 ? kStoredCal : withPoints.isEmpty() ? 0 : withPoints.last();
            product.child("CalNumber").text().set(cal);
        }
        for (int table : withPoints) {
            pugi::xml_node cal =
                candc.child("Calibration")
                    .child(QStringLiteral("ProdCal%1").arg(table + 1).toLatin1().constData());
            cal.child("CalRate1").text().set("10");
            cal.child("KFactor1").text().set("1000");
        }
        std::ostringstream out;
        doc.save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.write(QByteArray::fromStdString(out.str())))
            return QStringLiteral("the fixture file was not written");
        file.close();
        // File > Open.
        gstrUnitFilePath = path;
        if (!store.LoadDocument(path) || !store.ReadLoadedDocument()) {
            QString failure = QStringLiteral("the fixture file was not read:");
            for (const ShownMessage& m : platform.messages.shown) failure += u' ' + m.text;
            return failure;
        }
        BuildDisplayPatterns();
        if (!GetCCLoginInfoObject()->LoadPasscodeFile()) return QStringLiteral("no passcode file");
        return QString();
    }
};

}  // namespace

// Product 2 names a calibration without valid points: the sheet shows the first calibration in
// the list instead. Saved with any change of the user's, the slot takes that calibration; only
// viewed, the file keeps every byte; with no calibration in the list the number stays.
void tst_FrmProductSetup::savedSlotTakesCalibrationShown_data() {
    QTest::addColumn<QList<int>>("withPoints");  // the calibrations with valid points
    QTest::addColumn<QString>("change");         // what the user does on product 2
    QTest::addColumn<QString>("field");          // the element of product 2 it writes; empty:
    QTest::addColumn<QString>("value");          // product 2 only viewed
    const auto row = [](const char* name, const QList<int>& withPoints, const char* change,
                        const char* field, const char* value) {
        QTest::newRow(name) << withPoints << QString::fromLatin1(change)
                            << QString::fromLatin1(field) << QString::fromLatin1(value);
    };
    const QList<int> both{0, 1};
    row("density", both, "density", "Density", "745");
    row("name", both, "name", "ProductName", "OTHER");
    row("compensation", both, "compensation", "TC", "False");
    row("print format", both, "print format", "PFormat", "1");
    row("type", both, "type", "Type", "1");
    row("density, calibration 1 without points", {1}, "density", "Density", "745");
    row("density, no calibration with points", {}, "density", "Density", "745");
    row("viewed, product 1 again", both, "product 1", "", "");
    row("viewed, untouched OK", both, "", "", "");
    row("viewed, no calibration with points", {}, "", "", "");
}

void tst_FrmProductSetup::savedSlotTakesCalibrationShown() {
    QFETCH(QList<int>, withPoints);
    QFETCH(QString, change);
    QFETCH(QString, field);
    QFETCH(QString, value);
    CalibrationFile file(withPoints);
    QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
    file.platform.window.ccLoginAnswer = [] { return true; };
    const QByteArray original = file.Save();
    QCOMPARE(Product2(original, "CalNumber"), QString::number(CalibrationFile::kStoredCal));
    // The list offers the calibrations with points, lowest first.
    const int shown =
        withPoints.isEmpty() ? -1 : *std::min_element(withPoints.begin(), withPoints.end());
    const auto messages = [&file] {
        QStringList texts;
        for (const ShownMessage& m : file.platform.messages.shown) texts << m.text;
        return texts;
    };
    clsProductSetupRules rules;
    {
        frmProductSetup sheet(rules);
        QVERIFY(Show(sheet));
        sheet.cboProdDscrpt->setFocus();
        QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Down);
        QCOMPARE(sheet.txtProductName->text(), QStringLiteral("KEROSENE"));
        if (shown < 0) {
            QCOMPARE(messages(), QStringList());
            QCOMPARE(sheet.cboCalNumber->currentIndex(), -1);
        } else {
            QCOMPARE(messages().size(), 1);
            QVERIFY(messages()[0].startsWith(GetLabelText(QStringLiteral("17140138")) + u'4'));
            QCOMPARE(sheet.cboCalNumber->currentText(),
                     GetLabelText(QStringLiteral("17140138")) + QString::number(shown + 1));
            QVERIFY(
                sheet.txtProductSummary->toPlainText().contains(sheet.cboCalNumber->currentText()));
        }
        if (change == QLatin1String("density")) {
            Retype(sheet.txtDensity, QStringLiteral("745"));
        } else if (change == QLatin1String("name")) {
            Retype(sheet.txtProductName, QStringLiteral("OTHER"));
        } else if (change == QLatin1String("compensation")) {
            QTest::mouseClick(sheet.chkTC, Qt::LeftButton);
        } else if (change == QLatin1String("print format")) {
            sheet.cboPrintFormat->setFocus();
            QTest::keyClick(sheet.cboPrintFormat, Qt::Key_Down);
        } else if (change == QLatin1String("type")) {
            sheet.cboProductType->setFocus();
            QTest::keyClick(sheet.cboProductType, Qt::Key_Down);
        } else if (change == QLatin1String("product 1")) {
            QTest::keyClick(sheet.cboProdDscrpt, Qt::Key_Up);
            QCOMPARE(sheet.txtProductName->text(), QStringLiteral("GASOLINE"));
        }
        QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }
    const QByteArray saved = file.Save();
    if (field.isEmpty()) {
        QCOMPARE(file.platform.window.ccLoginShown, 0);
        QVERIFY2(saved == original, "the saved file changed");
        return;
    }
    QCOMPARE(Product2(saved, field.toLatin1().constData()), value);
    QCOMPARE(Product2(saved, "CalNumber"),
             QString::number(shown < 0 ? CalibrationFile::kStoredCal : shown));
}

QTEST_MAIN(tst_FrmProductSetup)
#include "tst_frmproductsetup.moc"
