// The help viewer beside a modal sheet: F1 on the device specifics sheet shows its topic in a
// window that comes to the front, fits the screen, can be scrolled and closed while the sheet
// stays open, and leaves the sheet working; its contents lead to other topics. Also where the
// viewer first appears.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <QtTest>

#include "DeviceFixtures.h"
#include "ScreenWait.h"
#include "app/frmHelpViewer.h"
#include "core/modServices.h"
#include "core/widgets/WindowPlacement.h"
#include "editors/device/DeviceWindow.h"

namespace {

// The device specifics sheet's objects, the compiled help file beside the program, the viewer
// installed and a stand-in main window that sheets open over.
struct HelpFixture {
    HelpFixture() {
        helpFileCopied = CopyBuiltHelpFile(ProgramFolder());
        SetHelpViewer(&viewer);
        main.show();
    }
    ~HelpFixture() { SetHelpViewer(nullptr); }
    // Shows the sheet as every sheet is shown, application-modal over the main window; true
    // once it is the active window.
    static bool ShowModal(QDialog& sheet) {
        sheet.setWindowModality(Qt::ApplicationModal);
        sheet.show();
        return QTest::qWaitFor([&sheet] { return QApplication::activeWindow() == &sheet; },
                               kScreenWait);
    }
    DeviceFixture device;
    bool helpFileCopied = false;
    frmHelpViewer viewer;
    QWidget main;
};

// Clicks the contents entry whose text is `text` through the window system, as a user would.
bool ClickContentsEntry(frmHelpViewer& viewer, const QString& text) {
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) != text) continue;
        tree->scrollToItem(*it);
        const QPoint at = tree->viewport()->mapTo(&viewer, tree->visualItemRect(*it).center());
        QTest::mouseClick(viewer.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    return false;
}

QString ShownText(const frmHelpViewer& viewer) {
    return viewer.findChild<QTextBrowser*>(QStringLiteral("txtHelp"))->toPlainText();
}

}  // namespace

class tst_HelpViewer : public QObject {
    Q_OBJECT
  private slots:
    void startGeometry_data();
    void startGeometry();
    void besideModalSheet();
    void staysOpenWhenTheSheetCloses();
    void contentsBesideSheetTopic();
};

void tst_HelpViewer::startGeometry_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("inner");
    const QMargins frame(1, 24, 1, 4);
    // 1280 x 800 less a 30-pixel panel at the bottom.
    const QRect laptop(0, 0, 1280, 770);
    QTest::newRow("centred over the sheet")
        << laptop << frame << QRect(300, 200, 600, 400) << QRect(240, 130, 720, 560);
    QTest::newRow("sheet near the bottom: moved up into the area")
        << laptop << frame << QRect(300, 500, 600, 400) << QRect(240, 206, 720, 560);
    QTest::newRow("sheet at the left edge: moved right")
        << laptop << frame << QRect(-100, 100, 200, 100) << QRect(1, 24, 720, 560);
    QTest::newRow("no window: centred on the area")
        << laptop << frame << QRect() << QRect(280, 115, 720, 560);
    // 800 x 600 with a panel on top: the design height no longer fits with the frame.
    QTest::newRow("small screen: shorter")
        << QRect(0, 40, 800, 560) << frame << QRect(0, 40, 800, 560) << QRect(40, 64, 720, 532);
    QTest::newRow("narrow screen: narrower")
        << QRect(0, 0, 640, 480) << QMargins() << QRect() << QRect(0, 0, 640, 480);
    QTest::newRow("second screen") << QRect(1280, 0, 1920, 1050) << frame
                                   << QRect(1400, 100, 400, 300) << QRect(1281, 24, 720, 560);
}

void tst_HelpViewer::startGeometry() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, over);
    QFETCH(QRect, inner);
    const QRect shown = FittedWindowGeometry(available, frame, over, frmHelpViewer::kDesignSize);
    QCOMPARE(shown, inner);
    QVERIFY(available.contains(shown.marginsAdded(frame)));
}

void tst_HelpViewer::besideModalSheet() {
    HelpFixture f;
    QVERIFY(f.helpFileCopied);
    frmHelpViewer& viewer = f.viewer;
    frmDeviceSpecifics sheet(&f.main);
    QVERIFY(HelpFixture::ShowModal(sheet));
    QCOMPARE(QApplication::activeModalWidget(), &sheet);
    sheet.tabDeviceSpecific->setCurrentIndex(kTabDefaults);

    // F1 goes straight to the sheet's focused control. Keys for the viewer and for the sheet's
    // boxes go through the window system, which drops them for a window a modal sheet blocks.
    QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QCOMPARE(viewer.CurrentTopic(), QStringLiteral("Defaults.htm"));
    QVERIFY(sheet.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &sheet);
    const QRect available = viewer.screen()->availableGeometry();
    QVERIFY2(available.contains(viewer.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(viewer.frameGeometry().x())
                            .arg(viewer.frameGeometry().y())
                            .arg(viewer.frameGeometry().width())
                            .arg(viewer.frameGeometry().height())));

    // It can be scrolled while the sheet is open.
    auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    QVERIFY(browser && !browser->toPlainText().isEmpty());
    viewer.resize(viewer.width(), 80);
    QScrollBar* scroll = browser->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(scroll->maximum() > 0, kScreenWait);
    QCOMPARE(scroll->value(), 0);
    QTest::keyClick(viewer.windowHandle(), Qt::Key_PageDown);
    QVERIFY(scroll->value() > 0);

    // And closed with Escape; the sheet stays open.
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
    QVERIFY(sheet.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &sheet);

    // The sheet takes input again.
    sheet.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &sheet, kScreenWait);
    sheet.tabDeviceSpecific->setCurrentIndex(kTabTimeDelays);
    sheet.txtTurnOff->setFocus();
    sheet.txtTurnOff->selectAll();
    QTest::keyClick(sheet.windowHandle(), '2');
    QTest::keyClick(sheet.windowHandle(), '5');
    QCOMPARE(sheet.txtTurnOff->text(), QStringLiteral("25"));

    // A second F1 brings the viewer back in front.
    QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QCOMPARE(viewer.CurrentTopic(), QStringLiteral("Time_delays.htm"));
    viewer.close();
    sheet.reject();
    QVERIFY(f.device.platform.messages.shown.isEmpty());
}

void tst_HelpViewer::staysOpenWhenTheSheetCloses() {
    HelpFixture f;
    QVERIFY(f.helpFileCopied);
    frmHelpViewer& viewer = f.viewer;
    {
        frmDeviceSpecifics sheet(&f.main);
        QVERIFY(HelpFixture::ShowModal(sheet));
        QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
        sheet.reject();
    }
    // The viewer outlives the sheet and is blocked by nothing.
    QVERIFY(viewer.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    viewer.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());

    // Opened from the main window, it follows a sheet opened afterwards.
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Overview.htm"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    frmDeviceSpecifics sheet(&f.main);
    QVERIFY(HelpFixture::ShowModal(sheet));
    viewer.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
    QVERIFY(sheet.isVisible());
    sheet.reject();
}

// F1 on a sheet marks its topic's entry in the contents beside it; another entry shows that
// topic while the sheet stays open, and F1 afterwards shows the sheet's topic again, from its
// top, however the viewer got away from it.
void tst_HelpViewer::contentsBesideSheetTopic() {
    HelpFixture f;
    QVERIFY(f.helpFileCopied);
    frmHelpViewer& viewer = f.viewer;
    frmDeviceSpecifics sheet(&f.main);
    QVERIFY(HelpFixture::ShowModal(sheet));
    sheet.tabDeviceSpecific->setCurrentIndex(kTabDefaults);
    QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    QVERIFY(tree && tree->isVisible());
    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Presets and Start Modes"));
    const QString defaults = ShownText(viewer);
    QVERIFY(defaults.startsWith(QStringLiteral("Device Specifics: Presets and Start Modes")));

    QVERIFY(ClickContentsEntry(viewer, QStringLiteral("Tax/discount code table")));
    QVERIFY(ShownText(viewer).startsWith(QStringLiteral("Tax/discount code table")));
    QCOMPARE(viewer.CurrentTopic(), QStringLiteral("Tax.htm"));
    QCOMPARE(QApplication::activeModalWidget(), &sheet);

    // Back to the sheet's topic with F1, then the same entry again.
    sheet.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &sheet, kScreenWait);
    QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QCOMPARE(ShownText(viewer), defaults);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Presets and Start Modes"));
    QVERIFY(ClickContentsEntry(viewer, QStringLiteral("Tax/discount code table")));
    QVERIFY(ShownText(viewer).startsWith(QStringLiteral("Tax/discount code table")));

    // F1 for the topic on show, scrolled down, shows it from its top.
    QVERIFY(ClickContentsEntry(viewer, QStringLiteral("Presets and Start Modes")));
    QCOMPARE(ShownText(viewer), defaults);
    viewer.resize(viewer.width(), 80);
    QScrollBar* scroll = viewer.findChild<QTextBrowser*>()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(scroll->maximum() > 0, kScreenWait);
    scroll->setValue(scroll->maximum());
    sheet.activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &sheet, kScreenWait);
    QTest::keyClick(sheet.focusWidget(), Qt::Key_F1);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &viewer, kScreenWait);
    QCOMPARE(ShownText(viewer), defaults);
    QCOMPARE(scroll->value(), 0);
    viewer.close();
    sheet.reject();
    QVERIFY(f.device.platform.messages.shown.isEmpty());
}

QTEST_MAIN(tst_HelpViewer)
#include "tst_helpviewer.moc"
