// The port dialog: OK takes the selected port; Cancel, Escape and the window's close button all
// count as Cancel.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "ScreenWait.h"
#include "TestSupport.h"
#include "link/frmCommPort.h"

class TestFrmCommPort : public QObject {
    Q_OBJECT
  private slots:
    void closing_data();
    void closing();
};

// Only OK stores a port. The other three ways each leave gbytCommPort at 0, although port 2 was
// preselected.
void TestFrmCommPort::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("port");
    QTest::newRow("OK on second entry") << "ok" << 5;
    QTest::newRow("Cancel") << "cancel" << 0;
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("close button") << "close" << 0;
}

void TestFrmCommPort::closing() {
    QFETCH(QString, how);
    QFETCH(int, port);
    FakePlatform platform;
    qputenv("QDT4_SERIAL_PORTS", "/dev/a:/dev/b:/dev/c:/dev/d:/dev/e");
    gbytCommPort = 2;
    CommPortChoice choice;
    // Port 2 is the last used and the first of the two entries, so the box starts on COM2 and
    // index 1 is COM5.
    choice.FillCommPorts({2, 5});
    frmCommPort dialog(choice);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("27010112"));
    QCOMPARE(dialog.cboCommPort->count(), 2);
    QCOMPARE(dialog.cboCommPort->currentText(), QStringLiteral("COM2 (/dev/b)"));
    QCOMPARE(dialog.cmdOK->text(), QStringLiteral("00000001"));
    dialog.show();
    // Input is sent only after the window is exposed, so the clicks and keys reach a shown dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kScreenWait));
    if (how == QLatin1String("ok")) {
        dialog.cboCommPort->setCurrentIndex(1);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    } else if (how == QLatin1String("cancel")) {
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        dialog.close();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(gbytCommPort), port);
    qunsetenv("QDT4_SERIAL_PORTS");
}

// A full application object is built here, unlike the GUI-less test mains, because the dialog is a
// real widget.
QTEST_MAIN(TestFrmCommPort)
#include "tst_frmcommport.moc"
