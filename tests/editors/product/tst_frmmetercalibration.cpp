// The at-site meter calibration window: one path from typing a volume to reading the K-factor,
// with an attempt to close the window while the unit is read, and both tabs laid out whole.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "LeaveRefusedEntry.h"
#include "ProductSheetFixture.h"
#include "core/MenuSheets.h"
#include "editors/product/EntryLineEdit.h"
#include "editors/product/ProductSetupCommands.h"
#include "editors/product/frmMeterCalibration.h"
#include "model/clsDisplaySyntax.h"

using namespace meter_calibration;

namespace {

struct FakeUnit : ICalibrationUnitOperations {
    quint8 GetQDTStatus() override { return 3; }
    bool DownloadCalibration(quint8 mode) override {
        sent << gobjCalibration->FormatDownloadString(mode);
        return true;
    }
    bool UploadCalbValues(quint8 point, quint8 table) override {
        if (during) during();
        gobjCalibration->SetSingleCalbValue(table, quint8(point - 1),
                                            clsFlowEncoderData{55.0f, 1234.5f});
        return true;
    }
    QList<QByteArray> sent;
    std::function<void()> during;
};

// Every control laid out at least at its wanted size.
void VerifyNothingClipped(const QWidget& sheet) {
    for (const QWidget* w : sheet.findChildren<QWidget*>()) {
        if (!w->isVisible() ||
            !(qobject_cast<const QLabel*>(w) || qobject_cast<const QPushButton*>(w)))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && label->wordWrap()) continue;
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
        const QRect inSheet(w->mapTo(&sheet, QPoint(0, 0)), w->size());
        QVERIFY2(sheet.rect().contains(inSheet), qPrintable(w->objectName()));
    }
}

}  // namespace

class tst_FrmMeterCalibration : public QObject {
    Q_OBJECT
  private slots:
    void fullPathWithACloseAttempt();
    void registeredBehindTheGate();
    void leaveRefusedEntry();
};

void tst_FrmMeterCalibration::fullPathWithACloseAttempt() {
    ProductSheetFixture f;
    gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
    f.platform.window.ccLoginAnswer = [] { return true; };
    FakeUnit unit;
    SetCalibrationUnitOperations(&unit);
    clsMeterCalibrationRules rules;
    frmMeterCalibration sheet(rules);
    QVERIFY(sheet.LoadSheet());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QVERIFY(sheet.width() <= 1280 && sheet.height() <= 800);
    QCOMPARE(sheet.cboProduct->count(), 2);  // the fixture's products use tables 0 and 1
    QVERIFY(!sheet.lblCommunication->isVisible());
    QVERIFY(!sheet.cmdVolDisp->isEnabled() && sheet.cmdKFactor->isEnabled());
    QVERIFY(!sheet.txtAutoCounts->isEnabled());
    VerifyNothingClipped(sheet);
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    if (!folder.isEmpty()) QVERIFY(sheet.grab().save(folder + "/metercalibration-tab0.png"));

    sheet.txtAutoVolume->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(sheet.txtAutoVolume, QStringLiteral("2a5,-"));  // "a", "," and "-" refused
    QCOMPARE(sheet.txtAutoVolume->text(), QStringLiteral("25"));
    QVERIFY(sheet.cmdVolDisp->isEnabled() && !sheet.cmdKFactor->isEnabled());
    QTest::keyClick(sheet.txtAutoVolume, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cmdVolDisp),
                              kScreenWait);
    QVERIFY(rules.blnAutoVolumeValid);
    sheet.cmdVolDisp->click();
    QCOMPARE(unit.sent.size(), 1);
    QVERIFY(sheet.cmdKFactor->isEnabled());

    bool sawBusy = false;
    unit.during = [&] {
        // The wait notice shows, nothing can start another exchange, and the close box is refused.
        sawBusy = sheet.lblCommunication->isVisible() && !sheet.cmdKFactor->isEnabled() &&
                  !sheet.cboProduct->isEnabled() && !sheet.cmdOK->isEnabled() &&
                  !sheet.txtAutoVolume->isEnabled();
        sheet.close();
    };
    sheet.cmdKFactor->click();
    QVERIFY(sawBusy);
    QVERIFY(sheet.isVisible());
    QCOMPARE(f.Messages(), QStringList{GetLabelText("00000095")});
    QCOMPARE(sheet.txtAutoCounts->text(), QStringLiteral("1234.5"));
    QVERIFY(!sheet.lblCommunication->isVisible() && sheet.cmdOK->isEnabled());

    // Tab 1: the boxes of points 2 to 8 get "0"; the columns show the model as it was when the
    // entry was shown, and again when the entry is chosen anew, keeping the volumes.
    sheet.tabCalibrate->setCurrentIndex(1);
    QCOMPARE(sheet.txtCalb[1]->text(), QStringLiteral("0"));
    QCOMPARE(sheet.txtCalb[16]->text(), QStringLiteral("1000"));
    emit sheet.cboProduct->activated(0);
    QCOMPARE(sheet.txtCalb[16]->text(), QStringLiteral("1234.5"));
    QCOMPARE(sheet.txtCalb[8]->text(), QStringLiteral("55"));
    QCOMPARE(sheet.txtCalb[1]->text(), QStringLiteral("0"));
    QVERIFY(!sheet.txtCalb[8]->isEnabled() && sheet.txtCalb[0]->isEnabled());
    VerifyNothingClipped(sheet);
    if (!folder.isEmpty()) QVERIFY(sheet.grab().save(folder + "/metercalibration-tab1.png"));
    // Tab from Cancel comes back to the list.
    sheet.cmdCancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet.cmdCancel, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cboProduct));
    sheet.cmdOK->click();
    QVERIFY(!sheet.isVisible());
    QVERIFY(!rules.blnAutoVolumeValid);
    SetCalibrationUnitOperations(nullptr);
    gobjDisplaySyntax.reset();
}

void tst_FrmMeterCalibration::registeredBehindTheGate() {
    ProductSheetFixture f;
    ClearMenuSheets();
    RegisterProductEditorCommands();
    QVERIFY(HasMenuSheet(QStringLiteral("mnuACalibration")));
    // A file whose products are all unused: the load refuses and says why.
    for (int slot = 0; slot < 8; ++slot) f.SetProduct(slot, Product("X", 9, false, {{0, 0, 0}}));
    std::unique_ptr<IMenuSheet> sheet = CreateMenuSheet(QStringLiteral("mnuACalibration"));
    QVERIFY(sheet);
    QVERIFY(!sheet->Prepare());
    QCOMPARE(f.Messages(), QStringList{GetLabelText("00000119")});
    ClearMenuSheets();
}

// A refused volume left by Tab and by a click on the next volume box, which holds an entry its
// own check refuses: one message each time, over the refused box.
void tst_FrmMeterCalibration::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP("needs window activation: runs on the virtual screen");
    ProductSheetFixture f;
    gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
    clsMeterCalibrationRules rules;
    frmMeterCalibration sheet(rules);
    QVERIFY(sheet.LoadSheet());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabCalibrate->setCurrentIndex(1);
    LeaveRefusedEntry(
        {sheet.txtCalb[0], "1.555", GetLabelText("00000080"), sheet.txtCalb[1], "2.555"});
    sheet.cmdCancel->click();
    gobjDisplaySyntax.reset();
}

QTEST_MAIN(tst_FrmMeterCalibration)
#include "tst_frmmetercalibration.moc"
