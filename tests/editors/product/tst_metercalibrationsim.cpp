// The at-site meter calibration sheet against the simulated unit, through the real link and
// transfer: the steps the unit receives, the K-factors it works out and reports, and the
// failures the sheet shows.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <optional>

#include "FocusBehindMessages.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "TransferBench.h"
#include "core/DeviceString.h"
#include "core/modDecimalThousand.h"
#include "editors/product/EntryLineEdit.h"
#include "editors/product/MeterCalibrationRules.h"
#include "editors/product/frmMeterCalibration.h"
#include "model/clsCCLoginInfo.h"

using namespace meter_calibration;

namespace {

// The sheet's exchanges on the transfer object, as the application installs them.
struct ProxyOperations : ICalibrationUnitOperations {
    explicit ProxyOperations(clsCommunicationProxy& p) : proxy(p) {}
    quint8 GetQDTStatus() override { return proxy.GetQDTStatus(); }
    QString ConnectionStatusText(quint8 state) override { return GetConnectionStatusText(state); }
    bool DownloadCalibration(quint8 mode) override { return proxy.DownloadCalibration(mode); }
    bool UploadCalbValues(quint8 point, quint8 table) override {
        return proxy.UploadCalbValues(point, table);
    }
    clsCommunicationProxy& proxy;
};

QByteArray B(int value) {
    return QByteArray(1, char(value));
}

QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// An F0A unit whose deliveries count 2000; products 2 and 5 on calibration number 2, product 7
// on number 0; the model's tables hold values of their own; the sheet loaded on number 2.
struct CalibrationBench {
    CalibrationBench() : operations(*bench.proxy) {
        bench.server.Unit().Modify([](SimUnitState& s) { s.deliveryCounts = 2000.0f; });
        for (quint8 slot = 0; slot < 8; ++slot) {
            ProductRecord product;
            product.Type = slot == 1 || slot == 4 || slot == 6 ? 1 : 9;
            product.CalNumber = slot == 6 ? 0 : 2;
            product.TempTable = {TemperatureTableEntry{800.0f, 0.001f, 15.0f}};
            gobjProductSetUp->SetProductRecord(product, slot);
        }
        for (quint8 t = 0; t < 4; ++t)
            for (quint8 p = 0; p < 8; ++p)
                gobjCalibration->SetSingleCalbValue(t, p, clsFlowEncoderData{1.5f, 7.25f});
        bench.window.ccLoginAnswer = [] { return true; };
        SetCalibrationUnitOperations(&operations);
        rules.onChanged = [this] { busySeen = busySeen || rules.IsBusy(); };
        loaded = rules.Load();
        rules.SelectEntry(1);
    }
    ~CalibrationBench() {
        SetCalibrationUnitOperations(nullptr);
        gobjCCLoginInfo.reset();
    }
    bool Enter(int box, const QString& text) {
        rules.SetVolumeText(box, text);
        return rules.VolumeLostFocus(box);
    }
    // The calibration steps the unit received.
    QList<QByteArray> Steps() {
        QList<QByteArray> steps;
        for (const QByteArray& c : bench.Commands())
            if (c.startsWith("D\x13")) steps << c.mid(2);
        return steps;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : bench.platform.messages.shown) texts << m.text;
        return texts;
    }

    TransferBench bench;
    ProxyOperations operations;
    clsMeterCalibrationRules rules;
    bool loaded = false;
    bool busySeen = false;
};

}  // namespace

class tst_MeterCalibrationSim : public QObject {
    Q_OBJECT
  private slots:
    void singlePointStep();
    void multiPointRun();
    void wholeTableWithAFailingPoint();
    void replyForAnotherPoint();
    void loginCancelledSendsNothing();
    void unitNotInCandCMode();
    void editAfterCancelPress_data();
    void editAfterCancelPress();
    void editAfterCancelPressRealMessageBoxes_data() { editAfterCancelPress_data(); }
    void editAfterCancelPressRealMessageBoxes();

  private:
    void EditAfterCancelPress(bool realMessageBoxes);
};

void tst_MeterCalibrationSim::singlePointStep() {
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    QVERIFY(c.Enter(kAutoVolume, QStringLiteral("25")));
    c.rules.VolumeDispensed();
    QCOMPARE(c.Steps(), QList<QByteArray>{QByteArray::fromHex("00020100 00C841")});
    QVERIFY(c.busySeen);
    c.rules.KFactor();
    // The unit worked out 2000 counts / 25 = 80, shown as plain text.
    QCOMPARE(c.rules.txtAutoCounts, QStringLiteral("80"));
    QCOMPARE(gobjCalibration->GetAutoKFactor(2), 80.0f);
    QCOMPARE(c.bench.Commands().last(), QByteArray("E\x13\x02\x01"));
    QVERIFY(c.Messages().isEmpty());
    QCOMPARE(c.bench.window.ccLoginShown, 1);
}

void tst_MeterCalibrationSim::multiPointRun() {
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    c.rules.SelectTab(1);
    for (int box = 1; box < kVolumeBoxes; ++box) c.rules.SetVolumeText(box, QString());
    // Point 1, then point 2 in the box that the read prepared.
    QVERIFY(c.Enter(0, QStringLiteral("10")));
    c.rules.VolumeDispensed();
    c.rules.KFactor();
    QCOMPARE(c.rules.txtCalb[1], QStringLiteral("0"));
    QVERIFY(c.rules.cmdVolDispEnabled);
    QCOMPARE(c.rules.txtCalb[16], QStringLiteral("200"));  // 2000 / 10
    QCOMPARE(c.rules.txtCalb[8], QStringLiteral("12"));    // the unit's flow rate of point 1
    QVERIFY(c.Enter(1, QStringLiteral("40")));
    c.rules.VolumeDispensed();
    c.rules.KFactor();
    QCOMPARE(c.rules.txtCalb[2], QStringLiteral("0"));
    QCOMPARE(c.rules.txtCalb[17], QStringLiteral("50"));  // 2000 / 40
    QCOMPARE(c.Steps(), (QList<QByteArray>{B(1) + B(2) + B(1) + SingleToBytes(10.0f),
                                           B(1) + B(2) + B(2) + SingleToBytes(40.0f)}));
    QVERIFY(c.Messages().isEmpty());
    // The manual calibration table of the unit holds the same points.
    QCOMPARE(c.bench.server.Unit().State().image.value("E\x12\x02").mid(1 + 8 + 4, 4),
             SingleToBytes(50.0f));
}

void tst_MeterCalibrationSim::wholeTableWithAFailingPoint() {
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    c.rules.SelectTab(1);
    for (int box = 1; box < kVolumeBoxes; ++box) c.rules.SetVolumeText(box, QString());
    c.bench.server.Unit().SetFaultAt("E\x13\x02\x04", SimFault::OtherCalibPoint);
    c.rules.KFactor();
    QCOMPARE(c.Messages(), QStringList{Label("00000011")});
    // F0A: point p of table 2 has the flow rate 10 p + 2 and the K-factor 1202 + p.
    for (int p = 1; p <= 8; ++p) {
        const bool fresh = p < 4;
        QCOMPARE(c.rules.txtCalb[size_t(p + 7)],
                 fresh ? SingleToText(10.0f * float(p) + 2.0f) : QStringLiteral("1.5"));
        QCOMPARE(c.rules.txtCalb[size_t(p + 15)],
                 fresh ? SingleToText(1202.0f + float(p)) : QStringLiteral("7.25"));
    }
    QVERIFY(c.rules.cmdVolDispEnabled && c.rules.cmdKFactorEnabled && !c.rules.IsBusy());
    QVERIFY(c.rules.Close());
}

void tst_MeterCalibrationSim::replyForAnotherPoint() {
    // A reply that names another point or another table is a failed read.
    for (SimFault fault : {SimFault::OtherCalibPoint, SimFault::OtherCalibTable}) {
        CalibrationBench c;
        QVERIFY(c.bench.started && c.loaded);
        c.bench.server.Unit().SetFaultAt("E\x13\x02\x01", fault);
        c.rules.KFactor();
        QCOMPARE(c.Messages(), QStringList{Label("00000011")});
        QCOMPARE(c.rules.txtAutoCounts, QStringLiteral("7.25"));
        for (quint8 t = 0; t < 4; ++t) {
            QCOMPARE(gobjCalibration->GetCalibTable(t).KFactor[0], 7.25f);
            QCOMPARE(gobjCalibration->GetCalibTable(t).KFactor[1], 7.25f);
        }
        QVERIFY(c.rules.cmdKFactorEnabled);
    }
}

void tst_MeterCalibrationSim::loginCancelledSendsNothing() {
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    QVERIFY(c.Enter(kAutoVolume, QStringLiteral("25")));
    c.bench.window.ccLoginAnswer = [] {
        gblnLoginCancel = true;
        return false;
    };
    c.rules.VolumeDispensed();
    QCOMPARE(c.Messages(), QStringList{Label("00000014")});
    QVERIFY(c.bench.Commands().isEmpty());
    QVERIFY(!gblnLoginCancel && !c.rules.IsBusy());
}

void tst_MeterCalibrationSim::unitNotInCandCMode() {
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    c.bench.server.Unit().Modify([](SimUnitState& s) { s.candcMode = false; });
    c.rules.KFactor();
    QCOMPARE(c.bench.platform.messages.shown.size(), 1);
    QCOMPARE(c.bench.platform.messages.shown[0].text, GetConnectionStatusText(104));
    QCOMPARE(c.bench.platform.messages.shown[0].icon, MsgIcon::Critical);
    QVERIFY(c.rules.cmdKFactorEnabled);
    // Volume Dispensed tells the user the unit is not ready and sends nothing.
    QVERIFY(c.Enter(kAutoVolume, QStringLiteral("25")));
    c.rules.VolumeDispensed();
    QCOMPARE(c.Messages().last(), Label("00000014"));
    QVERIFY(c.Steps().isEmpty());
}

// After a press on Cancel released beside it (Cancel does not fire) the volume boxes are no
// longer checked on leaving, but Volume Dispensed checks the volume its box shows: the unit gets
// it, or it is refused with one message, the focus back in the box and nothing sent. The box of
// tab 0 left by a click on Volume Dispensed or by Tab, which brings the focus to Volume
// Dispensed, then Space; the box of point 3 on tab 1 left by a click on Volume Dispensed.
void tst_MeterCalibrationSim::editAfterCancelPress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("message");  // the label ID of the one message; empty: accepted
    QTest::addColumn<QList<QByteArray>>("sent");
    for (const char* way : {"tab 0, click", "tab 0, Tab, Space", "tab 1, click"}) {
        const bool multi = QByteArray(way).startsWith("tab 1");
        QTest::addRow("25, %s", way)
            << "25" << way << ""
            << QList<QByteArray>{B(multi ? 1 : 0) + B(0) + B(multi ? 3 : 1) + SingleToBytes(25.0f)};
        QTest::addRow("1000000, %s", way) << "1000000" << way << "00000080" << QList<QByteArray>{};
    }
}

void tst_MeterCalibrationSim::editAfterCancelPress() {
    EditAfterCancelPress(false);
}

void tst_MeterCalibrationSim::editAfterCancelPressRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen())
        QSKIP(
            "needs window activation: runs on the virtual screen (tst_metercalibrationsim_screen)");
    EditAfterCancelPress(true);
}

void tst_MeterCalibrationSim::EditAfterCancelPress(bool realMessageBoxes) {
    QFETCH(QString, typed);
    QFETCH(QString, way);
    QFETCH(QString, message);
    QFETCH(QList<QByteArray>, sent);
    CalibrationBench c;
    QVERIFY(c.bench.started && c.loaded);
    const RowMessages rowMessages(realMessageBoxes, c.bench.platform.messages);
    const auto settle = [&rowMessages] { rowMessages.Settle(); };
    const auto shown = [&rowMessages] { return rowMessages.Texts(); };
    frmMeterCalibration sheet(c.rules);
    QVERIFY(sheet.LoadSheet());  // calibration number 0
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    const bool multi = way.startsWith(QLatin1String("tab 1"));
    if (multi) {
        QTabBar* tabs = sheet.tabCalibrate->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(sheet.tabCalibrate->currentIndex(), 1);
    }
    QLineEdit* box = multi ? sheet.txtCalb[2] : static_cast<QLineEdit*>(sheet.txtAutoVolume);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mousePress(sheet.cmdCancel, Qt::LeftButton);
    QTest::mouseRelease(sheet.cmdCancel, Qt::LeftButton, {},
                        QPoint(-20, sheet.cmdCancel->height() / 2));
    settle();
    QVERIFY(sheet.isVisible());
    TypeInto(box, typed);
    QVERIFY(sheet.cmdVolDisp->isEnabled());
    if (way.endsWith(QLatin1String("Tab, Space"))) {
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cmdVolDisp));
        QCOMPARE(shown(), QStringList());  // no check on leaving after the press
        QTest::keyClick(sheet.cmdVolDisp, Qt::Key_Space);
    } else {
        ClickSlowly(sheet.cmdVolDisp);
    }
    settle();
    QCOMPARE(c.Steps(), sent);
    QVERIFY(sheet.isVisible());
    if (message.isEmpty()) {
        QCOMPARE(shown(), QStringList());
        QCOMPARE(c.bench.window.ccLoginShown, 1);
        QVERIFY(sheet.cmdKFactor->isEnabled() && !sheet.cmdVolDisp->isEnabled());
    } else {
        QCOMPARE(shown(), QStringList{GetLabelText(message)});
        if (rowMessages.Behind()) QCOMPARE(*rowMessages.Behind(), QStringList{box->objectName()});
        QCOMPARE(c.bench.window.ccLoginShown, 0);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(box),
                                  kScreenWait);
        QCOMPARE(box->text(), typed);
        QCOMPARE(sheet.tabCalibrate->currentIndex(), multi ? 1 : 0);
    }
    QCOMPARE(rowMessages.Inactive(), 0);
    sheet.cmdOK->click();
}

QTEST_MAIN(tst_MeterCalibrationSim)
#include "tst_metercalibrationsim.moc"
