// The transaction retrieval sheet through the real link against the simulated unit on a
// pseudo-terminal, driven as the user drives it.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "../transfer/TransferBench.h"
#include "LeaveRefusedEntry.h"
#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "core/MenuCommands.h"
#include "records/RecordExport.h"
#include "records/RecordMenuCommands.h"
#include "records/clsRetrieveRecords.h"
#include "records/frmTransactionRetrival.h"

namespace O = TransactionOffsets;

namespace {

// Looks up a label's text by its id, so each expected message follows the label table rather than
// fixed wording.
QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// Makes a one-byte array from an int; only the low 8 bits survive the char cast, so callers pass 0
// to 255.
QByteArray B(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// A unit of the F0A family holding `count` records; record i has the number 5000 + i.
SimUnitState UnitWithRecords(int count) {
    // Each record is stored under "J\x01" plus the low and high byte of its index. Record 300, for
    // example, gets the bytes 0x2C, 0x01. transactionCount holds a single byte, so the counts used
    // here stay at 255 or below.
    SimUnitState state = MakeF0AUnit();
    state.transactionCount = quint8(count);
    for (int i = 0; i < count; ++i)
        state.image.insert(QByteArray("J\x01", 2) + B(i & 0xFF) + B(i >> 8),
                           ReplyBuilder(O::Length)
                               .Int32(O::Number, 5000 + i)
                               .Int16(O::Kind, 3)
                               .Int16(O::Flags, 2)
                               .Double(O::Double1, 1234.5)
                               .Text(O::Text1, "TRUCK")
                               .Text(O::Custom1, "=1+1")
                               .data());
    // Every record carries the same kind, flags, value and texts. Only the number differs (5000 +
    // i), which is what the tests use to tell columns apart.
    return state;
}

// Keeps every topic and page in the order it was shown, so the help test can check exactly one
// request and its page.
class RecordingHelpViewer : public IHelpViewer {
  public:
    void ShowTopic(const QString&, const QString& topic, const QByteArray& html) override {
        topics << topic;
        pages << html;
    }
    QStringList topics;
    QList<QByteArray> pages;
};

// The sheet on screen and active, so that leaving a box moves the focus as a user would.
void ShowActive(frmTransactionRetrival& sheet) {
    // The sheet must be shown and activated for focus moves to fire its leave checks. The wait
    // fails the test if activation never comes.
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
}

void Type(QLineEdit* box, const QString& text) {
    // Clearing with select-all and Backspace, then typing key by key, sends every character
    // through the box's own input filtering, as a user's typing would.
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QStringList Commands(TransferBench& bench) {
    QStringList list;
    // Hex text makes a command read as "4a00" in comparisons and failure output.
    for (const QByteArray& c : bench.Commands()) list << QString::fromLatin1(c.toHex());
    return list;
}

}  // namespace

class TestTransactionSheet : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void openingReadsTheCount_data();
    void openingReadsTheCount();
    void boxesAsTyped();
    void viewSixtyRecords();
    void retrievalStopsAnswering();
    void print_data();
    void print();
    void saveBothKinds();
    void menuCommand();
    void help();
    void leaveRefusedEntry();
    void buttonRefusesEntryLeftUnchecked_data();
    void buttonRefusesEntryLeftUnchecked();
};

void TestTransactionSheet::init() {
    // Every test starts with the connected flag set, so the sheet talks to the simulated unit.
    gblnQDTConnected = true;
}

void TestTransactionSheet::cleanup() {
    gblnQDTConnected = false;
    // Clearing the flag and resetting gobjRetrieveRecords keeps retrieval state from one test out
    // of the next.
    gobjRetrieveRecords.reset();
}

void TestTransactionSheet::openingReadsTheCount_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("sixty") << 60;
}

// Checks that building the sheet sends one command and reads the stored count, for 0, 1 and 60
// records.
void TestTransactionSheet::openingReadsTheCount() {
    QFETCH(int, count);
    TransferBench bench(UnitWithRecords(count));
    QVERIFY(bench.started);
    frmTransactionRetrival sheet;
    QCOMPARE(int(sheet.Rules().StoredRecords()), count);
    QCOMPARE(Commands(bench), QStringList{QStringLiteral("4a00")});
    // Only Close works until a count is typed; View, Save and Print start disabled.
    QVERIFY(!sheet.cmdView->isEnabled() && !sheet.cmdSave->isEnabled() &&
            !sheet.cmdPrint->isEnabled() && sheet.cmdClose->isEnabled());
    QVERIFY(sheet.pbarRetrieve->isHidden());
    QCOMPARE(sheet.txtNumRecords->text(), QString());
    QCOMPARE(sheet.txtPrintRecord->text(), QStringLiteral("1"));
    // The empty grid starts at 24 rows and a single record column beside the caption column.
    QCOMPARE(sheet.flxRecords->rowCount(), 24);
    QCOMPARE(sheet.flxRecords->columnCount(), 2);
    QCOMPARE(sheet.windowTitle(), Label("08090100"));
}

// Typed keys, leaving the boxes and Close, with a unit holding 0 and 30 records.
void TestTransactionSheet::boxesAsTyped() {
    // Both units run in the same test: with 0 records the count box gets a different message than
    // the 1-to-30 range.
    for (int stored : {0, 30}) {
        TransferBench bench(UnitWithRecords(stored));
        frmTransactionRetrival sheet;
        ShowActive(sheet);
        Type(sheet.txtNumRecords, QStringLiteral("3a1x"));
        QCOMPARE(sheet.txtNumRecords->text(), QStringLiteral("31"));  // letters discarded
        QVERIFY(sheet.cmdView->isEnabled());
        // Tabbing to the print box checks 31 against the stored count. The check refuses it, shows
        // one message, puts the focus back and resets the box to the stored count.
        sheet.txtPrintRecord->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(sheet.txtNumRecords->hasFocus(), kScreenWait);
        QCOMPARE(bench.platform.messages.shown.size(), 1);
        QCOMPARE(bench.platform.messages.shown[0].text,
                 stored == 0 ? Label("00000072")
                             : Label("00000018") + " 1 " + Label("00000019") + " 30");
        QCOMPARE(sheet.txtNumRecords->text(), QString::number(stored));
        // Leaving for Close skips the check.
        Type(sheet.txtNumRecords, QStringLiteral("45"));
        // The focus moves to Close with a mouse reason, so 45 is left unchecked and no second
        // message appears.
        sheet.cmdClose->setFocus(Qt::MouseFocusReason);
        QCOMPARE(bench.platform.messages.shown.size(), 1);
        // The print box: 51 is out of its range and the box is emptied.
        Type(sheet.txtPrintRecord, QStringLiteral("51"));
        sheet.txtNumRecords->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(sheet.txtPrintRecord->hasFocus(), kScreenWait);
        QCOMPARE(bench.platform.messages.shown.size(), 2);
        QCOMPARE(sheet.txtPrintRecord->text(), QString());
    }
}

void TestTransactionSheet::viewSixtyRecords() {
    TransferBench bench(UnitWithRecords(60));
    // The printer labels are set before the sheet is built, so the grid's row captions use these
    // texts.
    const QList<QPair<int, const char*>> titles{
        {10, "SALE NUMBER"}, {17, "TICKET NUMBER"}, {1, "START TIME"},  {2, "END TIME"},
        {16, "TRUCK"},       {18, "GROSS VOLUME"},  {19, "NET VOLUME"}, {5, "COMPENSATED"},
        {4, "GROSS"},        {6, "TEMPERATURE"},    {21, "UNIT PRICE"}, {26, "AMOUNT"}};
    for (const auto& [number, text] : titles)
        gobjPrinterLabels->SetPrinterLabel(number, QString::fromLatin1(text));
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    QList<int> values;
    bool refusedClose = false;
    QString caption;
    // Watches each progress step. At step 10 it tries to reject and close the sheet in the middle
    // of reading, and records whether both were refused.
    connect(sheet.pbarRetrieve, &QProgressBar::valueChanged, &sheet, [&](int value) {
        values << value;
        if (value == 10) {
            // Close and the close box are refused while the records are read.
            sheet.reject();
            sheet.close();
            // Refused means the sheet is still visible, Close is disabled and the progress bar is
            // still showing.
            refusedClose = sheet.isVisible() && !sheet.cmdClose->isEnabled() &&
                           sheet.pbarRetrieve->isVisible();
            caption = sheet.lblRetrieve->text();
        }
    });
    Type(sheet.txtNumRecords, QStringLiteral("60"));
    QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
    QVERIFY(bench.platform.messages.shown.isEmpty());
    // 61 columns: the caption column plus one per record. Column 60 holds the 60th record, number
    // 5000 + 59 = 5059.
    QCOMPARE(sheet.flxRecords->columnCount(), 61);
    QCOMPARE(sheet.flxRecords->item(0, 60)->text(), QStringLiteral("Record 60"));
    QCOMPARE(sheet.flxRecords->item(1, 60)->text(), QStringLiteral("5059"));
    // Row 8 of a record column keeps a white background.
    QCOMPARE(sheet.flxRecords->item(8, 1)->background().color(), QColor(0xFF, 0xFF, 0xFF));
    // Every text fits its column.
    for (int c = 0; c < sheet.flxRecords->columnCount(); ++c)
        QVERIFY(sheet.flxRecords->columnWidth(c) >=
                static_cast<const QAbstractItemView*>(sheet.flxRecords)->sizeHintForColumn(c));
    QVERIFY(refusedClose);
    QCOMPARE(caption, QStringLiteral("Reading record: 10"));
    QCOMPARE(values.last(), 60);
    QCOMPARE(sheet.pbarRetrieve->maximum(), 60);
    // Progress values never go backwards, and the last one equals the 60 records asked for.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(sheet.pbarRetrieve->isHidden());
    QCOMPARE(sheet.lblRetrieve->text(), QString());
    // After a finished View, View stays disabled until the count changes, while Save and Print
    // become available.
    QVERIFY(!sheet.cmdView->isEnabled() && sheet.cmdSave->isEnabled() &&
            sheet.cmdPrint->isEnabled() && sheet.cmdClose->isEnabled());
    QVERIFY(sheet.isVisible());

    // At 1280 x 800 the sheet fits and no caption or button is cut short or covers another.
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    QVERIFY(sheet.width() <= 1280 && sheet.height() <= 800);
    QList<QWidget*> controls;
    for (QWidget* w : sheet.findChildren<QWidget*>()) {
        // Hidden widgets and the top-level sheet itself are left out of the size and overlap
        // checks.
        if (!w->isVisible() || w->parentWidget() == nullptr) continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(w->objectName()));
        if (auto* button = qobject_cast<QPushButton*>(w))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(w->objectName()));
        if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
            qobject_cast<QLineEdit*>(w) || w == sheet.flxRecords)
            controls << w;
    }
    // Widgets are only compared with their siblings, because a geometry is relative to its parent.
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b && a->parentWidget() == b->parentWidget())
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " / " + b->objectName()));
    if (!folder.isEmpty())
        QVERIFY(sheet.grab().save(folder + QStringLiteral("/frmTransactionRetrival.png")));
}

// A first View of 2 records succeeds. A second View of 20 then loses the unit at step 5 and must
// leave the earlier result in place.
void TestTransactionSheet::retrievalStopsAnswering() {
    TransferBench bench(UnitWithRecords(20));
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    Type(sheet.txtNumRecords, QStringLiteral("2"));
    QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
    QCOMPARE(sheet.flxRecords->columnCount(), 3);
    connect(sheet.pbarRetrieve, &QProgressBar::valueChanged, &sheet, [&](int value) {
        if (value != 5) return;
        // Silence is declared before the fault is set, so the bench does not count the unanswered
        // requests as a failure.
        bench.ExpectSilence();
        bench.server.Unit().SetFault(SimFault::NoAnswer);
    });
    Type(sheet.txtNumRecords, QStringLiteral("20"));
    QVERIFY(sheet.cmdView->isEnabled());
    QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
    // The grid keeps the two records of the earlier View.
    QCOMPARE(sheet.flxRecords->columnCount(), 3);
    QCOMPARE(sheet.flxRecords->item(1, 2)->text(), QStringLiteral("5001"));
    // After the failure, View stays enabled so the user can try again, while Save and Print are
    // disabled because the grid holds no finished result for the new count.
    QVERIFY(sheet.cmdView->isEnabled() && !sheet.cmdSave->isEnabled() &&
            !sheet.cmdPrint->isEnabled() && sheet.cmdClose->isEnabled());
    QVERIFY(sheet.pbarRetrieve->isHidden());
    QCOMPARE(sheet.lblRetrieve->text(), QString());
}

void TestTransactionSheet::print_data() {
    QTest::addColumn<QString>("printNumber");
    QTest::addColumn<bool>("printerEnabled");
    QTest::addColumn<int>("printerStatus");
    // An empty text means no message is expected.
    QTest::addColumn<QString>("message");  // empty: none
    QTest::addColumn<bool>("printed");
    QTest::newRow("record 7") << "7" << true << 0 << "" << true;
    QTest::newRow("disabled printer") << "7" << false << 0 << Label("00000108") << false;
    // 10 records are viewed, so asking to print record 11 is refused even though the unit stores
    // 12.
    QTest::newRow("above the count asked") << "11" << true << 0 << Label("00000096") << false;
    QTest::newRow("printer fault")
        << "7" << true << 8 << Label("00000109") + "(8) = Printer Error." << false;
}

void TestTransactionSheet::print() {
    QFETCH(QString, printNumber);
    QFETCH(bool, printerEnabled);
    QFETCH(int, printerStatus);
    QFETCH(QString, message);
    QFETCH(bool, printed);
    TransferBench bench(UnitWithRecords(12));
    bench.server.Unit().Modify([&](SimUnitState& s) {
        // The first byte under "E\x09" turns the unit's printer on or off for the row;
        // printerStatus is the status the unit reports.
        s.image["E\x09"][0] = printerEnabled ? 1 : 0;
        s.printerStatus = quint8(printerStatus);
    });
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    Type(sheet.txtNumRecords, QStringLiteral("10"));
    QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
    QVERIFY(sheet.cmdPrint->isEnabled());
    Type(sheet.txtPrintRecord, printNumber);
    // Requests are cleared so the command checks below count only what the Print click sends.
    bench.server.Unit().ClearRequests();
    QTest::mouseClick(sheet.cmdPrint, Qt::LeftButton);
    const auto& shown = bench.platform.messages.shown;
    QCOMPARE(shown.isEmpty() ? QString() : shown.last().text, message);
    QCOMPARE(Commands(bench).contains(QStringLiteral("441f06")), printed);
    // Exactly one 441f command is sent when printing goes ahead, and none on any refusal.
    QCOMPARE(Commands(bench).filter(QStringLiteral("441f")).size(), printed ? 1 : 0);
    // After printing or a printer fault View is enabled again; after a refusal before printing it
    // stays disabled, as the finished View left it.
    QVERIFY(sheet.cmdView->isEnabled() == (printed || printerStatus != 0));
}

void TestTransactionSheet::saveBothKinds() {
    TransferBench bench(UnitWithRecords(3));
    frmTransactionRetrival sheet;
    // The fake dialog supplies a path and filter, so no real file dialog opens.
    FakeExportDialog dialog;
    sheet.SetExportDialog(&dialog);
    ShowActive(sheet);
    Type(sheet.txtNumRecords, QStringLiteral("3"));
    QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
    QCOMPARE(sheet.flxRecords->columnCount(), 4);
    const QDir folder(bench.platform.folder());

    // The path has no extension; the chosen filter decides whether .txt (filter 1) or .xlsx
    // (filter 0) is written.
    dialog.path = folder.filePath(QStringLiteral("records"));
    dialog.filter = ExportFilters(QStringLiteral("Transaction Record Files")).value(1);
    QTest::mouseClick(sheet.cmdSave, Qt::LeftButton);
    QFile text(folder.filePath(QStringLiteral("records.txt")));
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    // The text file matches the grid's export byte for byte and starts with the first row's
    // caption.
    QCOMPARE(bytes, TextExportBytes(sheet.Rules().ExportOfGrid()));
    QVERIFY(bytes.startsWith(sheet.flxRecords->item(1, 0)->text().toLatin1()));
    // Record 3 (number 5002) ends a line after two tabs, with CRLF line endings.
    QVERIFY(bytes.contains("\t\t5002\r\n"));

    dialog.path = folder.filePath(QStringLiteral("records"));
    dialog.filter = ExportFilters(QStringLiteral("Transaction Record Files")).value(0);
    QTest::mouseClick(sheet.cmdSave, Qt::LeftButton);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("records.xlsx"))).size() > 0);
    // Saving again asks before replacing; No keeps the file.
    bench.platform.messages.answers << MsgResult::No;
    const QDateTime before =
        QFileInfo(folder.filePath(QStringLiteral("records.xlsx"))).lastModified();
    QTest::mouseClick(sheet.cmdSave, Qt::LeftButton);
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    QCOMPARE(bench.platform.messages.shown[0].text, Label("00000065"));
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("records.xlsx"))).lastModified(), before);
}

void TestTransactionSheet::menuCommand() {
    TransferBench bench(UnitWithRecords(1));
    // The registry is cleared before and after, so only the record commands are registered and
    // none are left for later tests.
    ClearMenuCommands();
    RegisterRecordMenuCommands();
    bool opened = false;
    // The sheet reads the count before it shows: wait for it on screen, then close it.
    QTimer closer;
    // RunMenuCommand does not return while the sheet is open. This timer polls every 10 ms for a
    // visible sheet, records whether it read the single stored record, then closes it with Close.
    connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* sheet = qobject_cast<frmTransactionRetrival*>(w);
                sheet && sheet->isVisible()) {
                opened = sheet->Rules().StoredRecords() == 1;
                closer.stop();
                sheet->cmdClose->click();
            }
    });
    closer.start(10);
    QVERIFY(RunMenuCommand(QStringLiteral("mnuTransRetrieval")));
    QVERIFY(opened);
    ClearMenuCommands();
}

void TestTransactionSheet::help() {
    TransferBench bench(UnitWithRecords(1));
    // The built help file is copied into the platform folder, where F1 looks for it.
    QVERIFY(CopyBuiltHelpFile(bench.platform.folder()));
    RecordingHelpViewer viewer;
    SetHelpViewer(&viewer);
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    sheet.txtNumRecords->setFocus();
    QTest::keyClick(sheet.txtNumRecords, Qt::Key_F1);
    // The viewer is a local object, so it is unset before it goes out of scope and before the
    // checks can end the test.
    SetHelpViewer(nullptr);
    QCOMPARE(viewer.topics, QStringList{QStringLiteral("Retrieve_records.htm")});
    QVERIFY(viewer.pages[0].contains("<h1>Transaction Retrieval</h1>"));
    QVERIFY(bench.platform.messages.shown.isEmpty());
}

// A refused record count left by Tab and by a click on the print box, which holds a number its
// own check refuses: one message each time, over the refused box.
void TestTransactionSheet::leaveRefusedEntry() {
    // The test needs real window activation, so it is skipped without a real screen.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    TransferBench bench(UnitWithRecords(30));
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    // 45 is refused against the 30 stored records, and 77 in the print box is also out of its
    // range, so each leave must give one message over the refused box.
    LeaveRefusedEntry({sheet.txtNumRecords, "45",
                       Label("00000018") + " 1 " + Label("00000019") + " 30", sheet.txtPrintRecord,
                       "77"});
}

// A number left unchecked for Close (pressed and released beside it, so the sheet stays), then
// refused by View or Print: the focus is in the box behind the message.
void TestTransactionSheet::buttonRefusesEntryLeftUnchecked_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("View") << false;
    QTest::newRow("Print") << true;
}

void TestTransactionSheet::buttonRefusesEntryLeftUnchecked() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs window activation: run on a real screen");
    QFETCH(bool, print);
    TransferBench bench(UnitWithRecords(30));
    frmTransactionRetrival sheet;
    ShowActive(sheet);
    // For Print, a View of 3 records comes first, so the Print button is enabled.
    if (print) {
        Type(sheet.txtNumRecords, QStringLiteral("3"));
        QTest::mouseClick(sheet.cmdView, Qt::LeftButton);
        QVERIFY(sheet.cmdPrint->isEnabled());
    }
    const QString range = Label("00000018") + " 1 " + Label("00000019");
    QAbstractButton* button = print ? sheet.cmdPrint : sheet.cmdView;
    // The count box allows 1 to 30 (the stored records) and the print box allows 1 to 50. The
    // press released beside Close leaves the entry unchecked without closing the sheet, and the
    // slow click on View or Print must then refuse it.
    ButtonRefusesEntry({print ? sheet.txtPrintRecord : sheet.txtNumRecords, print ? "77" : "45",
                        range + (print ? " 50" : " 30"),
                        [&sheet] { PressReleasedBeside(sheet.cmdClose); },
                        [button] { ClickSlowly(button); }});
    QVERIFY(sheet.isVisible());
}

QTEST_MAIN(TestTransactionSheet)
#include "tst_transactionsheet.moc"
