// The download dialog offscreen against the simulated unit, answering its own message boxes.

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../transfer/TransferBench.h"
#include "../transfer/UnitFingerprint.h"
#include "app/frmDownload.h"

namespace {

// Every test builds one of these first: it fills the global unit objects from a made F0A unit
// image and moves the bench's proxy into the global communication proxy, so the dialog talks to
// the simulated unit, and the bench's own proxy is left empty.
struct DialogBench {
    DialogBench() {
        FillFromImage(GlobalUnitObjects(), MakeF0AUnit(), false);
        gobjCommunicationProxy = std::move(bench.proxy);
    }
    // The global proxy is reset in the destructor body, which runs before `bench` is destroyed, so
    // the proxy never outlives the bench it was taken from.
    ~DialogBench() { gobjCommunicationProxy.reset(); }
    TransferBench bench;
};

// Looks a child up by object name and type; `findChild` gives nullptr when no child has that name
// or type.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class TestDownloadDialog : public QObject {
    Q_OBJECT
  private slots:
    void temperatureRule();
    void allThenSelective();
    void noSelectionAndNo();
    void closeRefusedWhileDownloading();
    void lostConnectionResetsTheBar();
    void layoutAtScreenSize();
};

// With system options set and calibration tables 0 to 3 filled from the manual records, picking
// only item 16 makes the dialog select item 10 as well. It then sends 2 + 1 + 9 = 12 commands,
// with the one starting "D\x1A" ahead of the one starting "D\x20".
void TestDownloadDialog::temperatureRule() {
    DialogBench d;
    gobjSystemOptions->SetSystemOptions(true, false);
    for (quint8 t = 0; t < 4; ++t)
        gobjCalibration->SetCalibTable(gobjManualCalibration->GetManualCalibRecord(t), t);
    frmDownload dialog;
    dialog.show();
    auto* list = Child<QListWidget>(dialog, "lstDownLoad");
    list->item(16)->setSelected(true);
    // The queued Yes answers the dialog's confirmation box, so the download goes ahead.
    d.bench.platform.messages.answers = {MsgResult::Yes};
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdDownload"), Qt::LeftButton);
    QVERIFY(list->item(10)->isSelected());
    const QList<QByteArray> seen = d.bench.Commands();
    QCOMPARE(seen.size(), 2 + 1 + 9);
    QCOMPARE(seen.at(2).left(2), QByteArray("D\x1A"));  // the temperature first
    QCOMPARE(seen.at(3).left(2), QByteArray("D\x20"));
    QVERIFY(dialog.isVisible());  // it stays open after a download
    QVERIFY(Child<QPushButton>(dialog, "cmdDownload")->isEnabled());
}

// Download All selects all 20 items and disables the list; going back to selective clears the
// selection and enables the list again.
void TestDownloadDialog::allThenSelective() {
    DialogBench d;
    frmDownload dialog;
    dialog.show();
    auto* list = Child<QListWidget>(dialog, "lstDownLoad");
    QVERIFY(Child<QRadioButton>(dialog, "optSelectiveDnload")->isChecked());
    QVERIFY(list->isEnabled() && list->selectedItems().isEmpty());
    Child<QRadioButton>(dialog, "optDownloadAll")->click();
    QCOMPARE(list->selectedItems().size(), 20);
    QVERIFY(!list->isEnabled());
    Child<QRadioButton>(dialog, "optSelectiveDnload")->click();
    QVERIFY(list->isEnabled() && list->selectedItems().isEmpty());
    QCOMPARE(list->item(14)->text(), QStringLiteral("Report Formats"));
    QCOMPARE(list->item(19)->text(), QStringLiteral("&Manual Meter Calibration"));
}

// A click with nothing selected shows no message. With item 2 selected, a No to message 00000036
// sends no command at all.
void TestDownloadDialog::noSelectionAndNo() {
    DialogBench d;
    frmDownload dialog;
    dialog.show();
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdDownload"), Qt::LeftButton);
    QVERIFY(d.bench.platform.messages.shown.isEmpty());  // nothing selected: nothing at all
    Child<QListWidget>(dialog, "lstDownLoad")->item(2)->setSelected(true);
    d.bench.platform.messages.answers = {MsgResult::No};
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdDownload"), Qt::LeftButton);
    QCOMPARE(d.bench.platform.messages.shown.size(), 1);
    QCOMPARE(d.bench.platform.messages.shown.first().text, GetLabelText("00000036"));
    QVERIFY(d.bench.Commands().isEmpty());
    // While the dialog is open the menus are off; closing gives them back.
    QVERIFY(!d.bench.window.IsMenuEnabled("mnuFile"));
    QVERIFY(dialog.close());
    QVERIFY(d.bench.window.IsMenuEnabled("mnuFile") && d.bench.window.IsMenuEnabled("mnuHelp"));
}

void TestDownloadDialog::closeRefusedWhileDownloading() {
    DialogBench d;
    // The defaults' acknowledgement comes slowly, in pieces, well within the reply deadline.
    d.bench.server.Unit().SetPauseMs(150);
    d.bench.server.Unit().SetFaultAtPosition(2, SimFault::SplitWithPauses);
    frmDownload dialog;
    dialog.show();
    Child<QListWidget>(dialog, "lstDownLoad")->item(2)->setSelected(true);
    d.bench.platform.messages.answers = {MsgResult::Yes};
    // `closed` starts true and `buttonsOff` starts false, so both checks fail if the timer never
    // fires.
    bool closed = true, buttonsOff = false;
    QTimer::singleShot(60, &dialog, [&] {
        buttonsOff = !Child<QPushButton>(dialog, "cmdCancel")->isEnabled();
        closed = dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdDownload"), Qt::LeftButton);
    QVERIFY(!closed);
    QVERIFY(buttonsOff);
    QVERIFY(dialog.isVisible());
    QStringList shown;
    for (const ShownMessage& m : d.bench.platform.messages.shown) shown << m.text;
    // Message 00000069 appears twice, once for each close attempt made in the timer: `close()` and
    // Esc.
    QCOMPARE(shown, QStringList({GetLabelText("00000036"), GetLabelText("00000069"),
                                 GetLabelText("00000069")}));
    QCOMPARE(d.bench.platform.messages.shown.last().buttons, MsgButtons::OK);
    QCOMPARE(d.bench.window.panels.value(1), GetLabelText("27030101"));
    QCOMPARE(d.bench.Commands().last().left(2), QByteArray("D\x06"));
    // Afterwards Esc closes it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// The unit answers the state check at position 1 but not the default-setting attempts at positions
// 2 to 4. After the NO RESPONSE message, the mode is 0 again, the progress bar is back at 0 and
// hidden, and Download can be clicked again.
void TestDownloadDialog::lostConnectionResetsTheBar() {
    DialogBench d;
    // The state check is answered, the defaults' three attempts are not.
    d.bench.ExpectSilence();
    for (int position : {2, 3, 4})
        d.bench.server.Unit().SetFaultAtPosition(position, SimFault::NoAnswer);
    frmDownload dialog;
    dialog.show();
    Child<QListWidget>(dialog, "lstDownLoad")->item(2)->setSelected(true);
    d.bench.platform.messages.answers = {MsgResult::Yes};
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdDownload"), Qt::LeftButton);
    QVERIFY(d.bench.platform.messages.shown.last().text.endsWith(" NO RESPONSE"));
    QCOMPARE(bytQDTMode, quint8(0));
    QCOMPARE(d.bench.window.progressValue, 0);
    QVERIFY(!d.bench.window.progressVisible);
    QVERIFY(Child<QPushButton>(dialog, "cmdDownload")->isEnabled());
}

// Checks the labels, that the dialog fits a 1280 by 800 screen, and that each named visible child
// is inside it. Children other than the list must also be no narrower than their size hint; the
// list is checked item by item instead.
void TestDownloadDialog::layoutAtScreenSize() {
    DialogBench d;
    frmDownload dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), GetLabelText("27040104"));
    QCOMPARE(Child<QPushButton>(dialog, "cmdCancel")->text(), GetLabelText("27010104"));
    QCOMPARE(Child<QListWidget>(dialog, "lstDownLoad")->toolTip(), GetLabelText("00001094"));
    QVERIFY(dialog.width() <= 1280 && dialog.height() <= 800);
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Unnamed children, such as a list's viewport or scroll bars, are skipped.
        if (w->objectName().isEmpty() || !w->isVisible()) continue;
        if (!qobject_cast<QListWidget*>(w))
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
        QVERIFY2(dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())),
                 qPrintable(w->objectName()));
    }
    // Every list entry is shown whole.
    auto* list = Child<QListWidget>(dialog, "lstDownLoad");
    for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        QVERIFY(list->viewport()->rect().contains(item));
        QVERIFY(item.width() >= list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    }
    QImage screen(1280, 800, QImage::Format_RGB32);
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    // The grab is centred on a dark grey screen before saving. For example, a dialog 400 wide and
    // 300 high is drawn at (440, 250).
    painter.drawPixmap(QPoint((1280 - dialog.width()) / 2, (800 - dialog.height()) / 2),
                       dialog.grab());
    painter.end();
    QVERIFY(screen.save(QDir(QCoreApplication::applicationDirPath()).filePath("frmDownload.png")));
}

QTEST_MAIN(TestDownloadDialog)
#include "tst_downloaddialog.moc"
