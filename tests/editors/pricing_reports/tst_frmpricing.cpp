#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <optional>

#include "LeaveRefusedEntry.h"
#include "PricingFixture.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "ScreenWait.h"
#include "core/MenuCommands.h"
#include "editors/pricing_reports/PricingReportsMenu.h"
#include "editors/pricing_reports/frmPricingTaxDiscount.h"

namespace {

template <typename T>
T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("missing %s", name);
    return child;
}

void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

}  // namespace

class TestFrmPricing : public QObject {
    Q_OBJECT
  private slots:
    void editBothPagesAndOkThroughLogin();
    void cancelStoresNothing();
    void menuCommandOpensTheSheet();
    void layoutFits();
    void refusedEntryWithRealMessages();
    void leaveRefusedEntry();
    void editBeforeCancelPress_data();
    void editBeforeCancelPress();
    void editBeforeCancelPressRealMessageBoxes_data() { editBeforeCancelPress_data(); }
    void editBeforeCancelPressRealMessageBoxes();

  private:
    void EditBeforeCancelPress(bool realMessageBoxes);
};

void TestFrmPricing::editBothPagesAndOkThroughLogin() {
    PricingFixture f;
    PricingFixture::Secure(false, false);
    f.platform.window.setupLoginAnswer = [] {
        PricingFixture::LogIn(1);
        return true;
    };
    frmPricingTaxDiscount sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    auto* txtPrice = Child<QLineEdit>(sheet, "txtPrice");
    auto* flxPricing = Child<QTableWidget>(sheet, "flxPricing");
    QCOMPARE(flxPricing->rowCount(), 16);
    QCOMPARE(flxPricing->columnCount(), 3);
    QCOMPARE(Child<QTableWidget>(sheet, "flxTaxDiscount")->columnCount(), 46);
    QCOMPARE(txtPrice->text(), QStringLiteral("1.50"));

    // Price code 3: letters, a minus and a second symbol are filtered out while typing.
    auto* cboPriceCode = Child<QComboBox>(sheet, "cboPriceCode");
    cboPriceCode->setCurrentIndex(2);
    emit cboPriceCode->activated(2);
    Type(txtPrice, QStringLiteral("-4a.2.5"));
    QCOMPARE(txtPrice->text(), QStringLiteral("4.25"));

    // Page 1: code 1, line 4 (type 1) gets 6.75.
    auto* sst = Child<QTabWidget>(sheet, "sst");
    sst->setCurrentIndex(1);
    auto* cboTDLine = Child<QComboBox>(sheet, "cboTDLine");
    cboTDLine->setFocus();  // leaving the price box stores the price
    QCOMPARE(flxPricing->item(3, 1)->text(), QStringLiteral("4.25"));
    cboTDLine->setCurrentIndex(3);
    emit cboTDLine->activated(3);
    auto* txtValue = Child<QLineEdit>(sheet, "txtValue");
    QVERIFY(txtValue->isEnabled());
    Type(txtValue, QStringLiteral("6.75"));
    // Line 6 of type 0 with the list: entries carry their numbers.
    cboTDLine->setFocus();
    QCOMPARE(Child<QTableWidget>(sheet, "flxTaxDiscount")->item(5, 2)->text(),
             QStringLiteral("6.75"));

    QTest::mouseClick(Child<QPushButton>(sheet, "cmdOK"), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(f.platform.window.setupLoginShown, 1);
    QCOMPARE(gobjPricing->GetPriceCodeRecord(2).Price, 4.25f);
    QVERIFY(gobjPricing->IsPriceChanged(2));
    QCOMPARE(gobjTaxDiscount->GetTaxDiscountLine(3).Value, 6.75f);
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestFrmPricing::cancelStoresNothing() {
    PricingFixture f;
    frmPricingTaxDiscount sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    auto* txtPrice = Child<QLineEdit>(sheet, "txtPrice");
    Type(txtPrice, QStringLiteral("9"));
    Child<QComboBox>(sheet, "cboTaxDiscountCode")->setFocus();
    auto* item = Child<QComboBox>(sheet, "cboTaxDiscountItem");
    Child<QTabWidget>(sheet, "sst")->setCurrentIndex(1);
    item->setCurrentIndex(0);
    emit item->activated(0);
    // An invalid entry left for Cancel shows nothing.
    Type(txtPrice, QStringLiteral("."));
    QTest::mouseClick(Child<QPushButton>(sheet, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QVERIFY(f.platform.messages.shown.isEmpty());
    QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, 1.5f);
    QCOMPARE(gobjTaxDiscount->GetTaxDiscountLine(0).Item, kNoTaxDiscountItem);
}

void TestFrmPricing::menuCommandOpensTheSheet() {
    PricingFixture f;
    ClearMenuCommands();
    RegisterPricingReportsMenuCommands();
    QVERIFY(HasMenuCommand("mnuPricingTaxDiscount"));
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmPricingTaxDiscount" && w->isVisible())
                QMetaObject::invokeMethod(w, "reject");
    });
    QVERIFY(RunMenuCommand("mnuPricingTaxDiscount"));
}

// Both pages at 1280 x 800: the window fits and no caption or button is cut. With
// QDT_SCREENSHOT_DIR set the two pages are saved there as pictures.
void TestFrmPricing::layoutFits() {
    PricingFixture f;
    frmPricingTaxDiscount sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    QVERIFY2(sheet.width() <= 1280 && sheet.height() <= 800,
             qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
    auto* sst = Child<QTabWidget>(sheet, "sst");
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    for (int page = 0; page < 2; ++page) {
        sst->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QLabel* label : sst->widget(page)->findChildren<QLabel*>())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        if (!folder.isEmpty())
            QVERIFY(sheet.grab().save(folder + QStringLiteral("/pricing_page%1.png").arg(page)));
    }
}

// With the program's real message boxes on a real screen: a refused price left by Tab, then
// Enter, then a click on OK shows one message each time, the focus goes back to the box and
// nothing is stored; the corrected price is stored at the first click on OK.
void TestFrmPricing::refusedEntryWithRealMessages() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    PricingFixture f;
    RealMessageBoxes messages;
    FocusBehindMessages behind;
    frmPricingTaxDiscount sheet;
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    auto* txtPrice = Child<QLineEdit>(sheet, "txtPrice");
    auto* cmdOK = Child<QPushButton>(sheet, "cmdOK");
    const QStringList refused{GetLabelText("00000080")};
    Type(txtPrice, QStringLiteral("1.234"));  // three decimals: out of the display range
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), txtPrice, kScreenWait);
    // After each step: one message, the sheet active again with the focus in the box, which
    // keeps the refused text, and nothing stored.
    const auto settled = [&](const char* step) {
        RealMessageBoxes::Settle();
        QTRY_VERIFY2_WITH_TIMEOUT(
            QApplication::activeWindow() == &sheet && QApplication::focusWidget() == txtPrice, step,
            kScreenWait);
        QCOMPARE(QApplication::focusWidget(), txtPrice);
        QCOMPARE(messages.Take(), refused);
        QCOMPARE(txtPrice->text(), QStringLiteral("1.234"));
        QVERIFY(sheet.isVisible());
        QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, 1.5f);
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settled("Tab");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settled("Enter");
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    settled("OK");
    QCOMPARE(behind.names, QStringList(3, QStringLiteral("txtPrice")));
    Type(txtPrice, QStringLiteral("1.25"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
    QCOMPARE(messages.Take(), QStringList());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, 1.25f);
}

// A refused price left by Tab and by a click on the price grid: one message each time, over the
// refused box.
void TestFrmPricing::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    PricingFixture f;
    frmPricingTaxDiscount sheet;
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    LeaveRefusedEntry({Child<QLineEdit>(sheet, "txtPrice"), "1.234", GetLabelText("00000080"),
                       Child<QTableWidget>(sheet, "flxPricing"), QString()});
}

// An edit typed into a box, maybe after a refused one, then a press on Cancel released beside it
// (Cancel does not fire, the box is not checked for it): the box keeps showing the edit, and
// whatever takes the box's value checks it: stored, or refused with one message, the focus in
// the box, its tab in front, nothing stored. OK clicked; Enter once Tab from Cancel brought the
// focus to the tab strip; another price code or line chosen with the keys; OK clicked on the
// price page while the value box is on the other one.
void TestFrmPricing::editBeforeCancelPress_data() {
    QTest::addColumn<bool>("price");       // the price box of code 1, else the value of line 3
    QTest::addColumn<QString>("refused");  // typed and refused by Tab first, if not empty
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("message");  // the one message's label IDs; empty: accepted
    QTest::addColumn<float>("stored");
    const QString range = QStringLiteral("00000080");
    for (const char* way : {"OK", "Tab, Enter", "other code"}) {
        QTest::addRow("price 1.25, %s", way) << true << ""
                                             << "1.25" << way << "" << 1.25f;
        QTest::addRow("price 1.25 after 1.234, %s", way) << true << "1.234"
                                                         << "1.25" << way << "" << 1.25f;
        QTest::addRow("price 1.234, %s", way) << true << ""
                                              << "1.234" << way << range << 1.5f;
        QTest::addRow("price 1.234 again, %s", way) << true << "1.234"
                                                    << "1.234" << way << range << 1.5f;
    }
    const QString percent = QStringLiteral("00000018 0 00000019 99.9999");
    for (const char* way : {"OK", "Tab, Enter", "other line", "page 0, OK"}) {
        QTest::addRow("value 12.5, %s", way) << false << ""
                                             << "12.5" << way << "" << 12.5f;
        QTest::addRow("value 12.5 after 120, %s", way) << false << "120"
                                                       << "12.5" << way << "" << 12.5f;
        QTest::addRow("value 120, %s", way) << false << ""
                                            << "120" << way << percent << 5.0f;
    }
}

void TestFrmPricing::editBeforeCancelPress() {
    EditBeforeCancelPress(false);
}

void TestFrmPricing::editBeforeCancelPressRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen (tst_frmpricing_screen)");
    EditBeforeCancelPress(true);
}

void TestFrmPricing::EditBeforeCancelPress(bool realMessageBoxes) {
    QFETCH(bool, price);
    QFETCH(QString, refused);
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, message);
    QFETCH(float, stored);
    PricingFixture f;
    QStringList parts = message.split(u' ', Qt::SkipEmptyParts);
    for (QString& part : parts)
        if (part.size() == 8) part = GetLabelText(part);
    message = parts.join(QString());
    const RowMessages rowMessages(realMessageBoxes, f.platform.messages, [] { QTest::qWait(200); });
    const auto settle = [&rowMessages] { rowMessages.Settle(); };
    const auto shown = [&rowMessages] { return rowMessages.Texts(); };
    frmPricingTaxDiscount sheet;
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    auto* sst = Child<QTabWidget>(sheet, "sst");
    auto* list = Child<QComboBox>(sheet, price ? "cboPriceCode" : "cboTDLine");
    auto* box = Child<QLineEdit>(sheet, price ? "txtPrice" : "txtValue");
    auto* cmdOK = Child<QPushButton>(sheet, "cmdOK");
    if (!price) {
        sst->setCurrentIndex(1);
        list->setCurrentIndex(2);  // line 3: a percentage, 5
        emit list->activated(2);
    }
    const auto storedValue = [price] {
        return price ? gobjPricing->GetPriceCodeRecord(0).Price
                     : gobjTaxDiscount->GetTaxDiscountLine(2).Value;
    };
    if (!refused.isEmpty()) {
        TypeInto(box, refused);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        QCOMPARE(shown().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(box),
                                  kScreenWait);
    }
    const qsizetype before = shown().size();
    TypeInto(box, typed);
    PressReleasedBeside(Child<QPushButton>(sheet, "cmdCancel"));
    settle();
    QVERIFY(sheet.isVisible());
    QCOMPARE(shown().size(), before);  // no check for the press
    QCOMPARE(box->text(), typed);      // the box keeps the edit
    if (way == QLatin1String("Tab, Enter")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab from Cancel brings the focus to the tab strip, after 100 ms at the latest; Enter
        // pressed at once is not undone by that late move.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  sst->focusProxy() ? sst->focusProxy() : sst, kScreenWait);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (way.startsWith(QLatin1String("other"))) {
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
    } else {
        if (way == QLatin1String("page 0, OK")) {
            QTest::mouseClick(sst->tabBar(), Qt::LeftButton, {},
                              sst->tabBar()->tabRect(0).center());
            QCOMPARE(sst->currentIndex(), 0);
        }
        ClickSlowly(cmdOK);
    }
    if (sheet.isVisible()) settle();
    if (QTest::currentTestFailed()) return;
    const QStringList after = shown().mid(before);
    if (message.isEmpty()) {
        QCOMPARE(after, QStringList());
        if (sheet.isVisible()) {
            // Another code or line is shown; OK stores the value taken.
            QCOMPARE(list->currentIndex(), price ? 1 : 3);
            ClickSlowly(cmdOK);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(shown().mid(before), QStringList());
        QCOMPARE(storedValue(), stored);
        return;
    }
    QCOMPARE(after.join(" | "), message);
    if (rowMessages.Behind())
        QCOMPARE(rowMessages.Behind()->mid(before), QStringList{box->objectName()});
    QVERIFY(sheet.isVisible());
    QCOMPARE(sst->currentIndex(), price ? 0 : 1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(box), kScreenWait);
    QCOMPARE(box->text(), typed);
    QCOMPARE(list->currentIndex(), price ? 0 : 2);
    QCOMPARE(storedValue(), stored);
    QCOMPARE(rowMessages.Inactive(), 0);
}

QTEST_MAIN(TestFrmPricing)
#include "tst_frmpricing.moc"
