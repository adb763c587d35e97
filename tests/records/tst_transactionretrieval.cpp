/*
 * Checks TransactionRetrievalRules and the grid and export helpers it uses. FakeRecordUnit stands
 * in for the unit through SetRecordTransfer, and RecordingProgress captures the progress bar
 * through SetRecordProgress. init builds the global unit objects, login info and
 * gobjRetrieveRecords, sets "." and "," as display symbols and Fahrenheit, labels printer labels
 * L1 to L97 and marks the unit connected; cleanup releases them all. Each test calls rules.Open()
 * first, then NumRecordsChanged, View or Print in the order a window would. The tests then inspect
 * the grid, the number-box outcomes, the buttons before, during and after unit calls, and both
 * exports. Messages shown directly land in m_platform->messages.shown, while refusals come back in
 * NumberBoxOutcome.message.
 */
#include <QtTest>

#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "XlsxSheet.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/UnitObjectSet.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsTemperature.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "records/TransactionRetrievalRules.h"

namespace O = TransactionOffsets;

namespace {

// Text of the label with the given eight-digit id, from the English labels init loads.
QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// The range message for 1 to upper: label 00000018, " 1 ", label 00000019, then the bound. For
// example, Range(30) ends in " 30".
QString Range(int upper) {
    return Label("00000018") + " 1 " + Label("00000019") + " " + QString::number(upper);
}

// A unit behind the record objects: it holds `stored` records (reply i has Number 1000 + i) and
// answers as told.
class FakeRecordUnit : public IRecordTransfer {
  public:
    // Installs itself as the record transfer for its lifetime and clears it when destroyed, so no
    // transfer is left behind for the next test.
    FakeRecordUnit() { SetRecordTransfer(this); }
    ~FakeRecordUnit() override { SetRecordTransfer(nullptr); }
    // Answers the count query that Open makes: 30 unless a test changes it.
    std::optional<quint8> UploadNumberOfTransactions() override {
        calls << "count";
        return count;
    }
    // Answers with a four-byte printer-options reply whose first byte is 1 or 0 after
    // printerEnabled, stored as "F0A". When printerAnswers is false, the target is left untouched
    // and the call fails.
    bool UploadPrinterOptions(clsPrinterOptions& target) override {
        calls << "printer options";
        if (!printerAnswers) return false;
        const QByteArray reply = QByteArray(1, printerEnabled ? 1 : 0) + QByteArray(3, '\0');
        return target.StoreUploadString(QStringLiteral("F0A"), {reply});
    }
    bool UploadTransactionRecords(quint8 n) override {
        calls << QStringLiteral("upload %1").arg(n);
        // Runs before any answer, so tests can read the buttons, busy state and progress bar while
        // the unit is being asked.
        if (during) during();
        if (!retrievalAnswers) {
            // A failed upload leaves the shared record object with a count of -1, which holds no
            // records.
            gobjRetrieveRecords->SetNumRecords(-1);
            return false;
        }
        // The unit gives at most what it holds. Asked for 5 with stored 3, it answers 3 records
        // with Numbers 1000 to 1002.
        const int held = std::min<int>(n, stored);
        UploadStrings replies;
        for (int i = 0; i < held; ++i) {
            ReplyBuilder reply(O::Length);
            reply.Int32(O::Number, 1000 + i);
            if (fields) fields(reply);
            replies << reply.data();
        }
        // A short reply cannot be taken: the count stands, the records are missing.
        if (shortReply) replies.last().chop(1);
        // The count is set before the store, as StoreUploadString needs. The store's result is not
        // passed on, so a chopped reply still returns true.
        gobjRetrieveRecords->SetNumRecords(static_cast<qint16>(held));
        gobjRetrieveRecords->StoreUploadString(replies);
        return true;
    }
    // Logs the zero-based index the rules ask for, so printing record 7 shows as "print 6".
    bool RetrieveRecord(quint8 index) override {
        calls << QStringLiteral("print %1").arg(index);
        if (during) during();
        return true;
    }

    // Answer of the count query; 30 by default.
    std::optional<quint8> count = 30;
    // Number of records the unit can give; requests beyond it get no more replies.
    int stored = 30;
    bool retrievalAnswers = true;
    bool shortReply = false;
    bool printerAnswers = true;
    bool printerEnabled = true;
    // Hook run inside the upload and print calls.
    std::function<void()> during;
    std::function<void(ReplyBuilder&)> fields;  // more fields of every record
    QStringList calls;
};

// Keeps the last visibility and caption the rules set. It starts visible with a "stale" caption,
// so tests can tell that the rules hid the bar and cleared the caption.
class RecordingProgress : public IRecordProgress {
  public:
    RecordingProgress() { SetRecordProgress(this); }
    ~RecordingProgress() override { SetRecordProgress(nullptr); }
    void SetVisible(bool v) override { visible = v; }
    void SetCaption(const QString& text) override { caption = text; }
    bool visible = true;
    QString caption = QStringLiteral("stale");
};

// A record with fixed values that the grid tests trace (Double3 33.25, Double4 44.75, Temperature
// 212, Single3 7.125, Double5 -12.5); the caller chooses flags and kind.
TransactionRecord Record(qint16 flags, qint16 kind) {
    TransactionRecord r;
    r.Number = 7;
    r.Kind = kind;
    r.Flags = flags;
    r.Text1 = QStringLiteral("TRUCK 12");
    r.Text2 = QStringLiteral("TICKET");
    r.DateTime1 = QStringLiteral("03-11-2024 14:05");
    r.Double1 = 1234.5;
    r.Double2 = 0.5;
    r.Double3 = 33.25;
    r.Double4 = 44.75;
    r.Temperature = 212.0f;
    r.Single3 = 7.125f;
    r.Double5 = -12.5;
    r.CustomFieldValue1 = QStringLiteral("C1");
    r.CustomFieldValue7 = QStringLiteral("C7");
    return r;
}

// Stores "Units" as the opposite of celsius, so false selects Fahrenheit here: 212 then shows as
// 212, and as 100 in Celsius.
void SetTemperatureUnits(bool celsius) {
    KeyedCollection t = gobjTemperature->GetTemperatureValues();
    t.Add(QStringLiteral("Units"), !celsius);
    QVERIFY(gobjTemperature->SetTemperatureValues(t));
}

// Puts all four button states into one text, so a failed comparison shows every state at once.
QString Buttons(const RetrievalButtons& b) {
    return QStringLiteral("view %1 save %2 print %3 close %4")
        .arg(int(b.view))
        .arg(int(b.save))
        .arg(int(b.print))
        .arg(int(b.close));
}

// Takes 0 or 1 for each button, in the order view, save, print, close.
QString ButtonsOf(int view, int save, int print, int close) {
    return Buttons({bool(view), bool(save), bool(print), bool(close)});
}

}  // namespace

// Tests run against globals built in init and released in cleanup. Each test builds its own
// FakeRecordUnit and rules and calls Open first.
class TestTransactionRetrieval : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void gridTitles();
    void flagRule_data();
    void flagRule();
    void fieldForms_data();
    void fieldForms();
    void numberBoxes_data();
    void numberBoxes();
    void viewOrder_data();
    void viewOrder();
    void fewerRecordsAndFailedFilling();
    void printChecks_data();
    void printChecks();
    void buttonStates_data();
    void buttonStates();
    void exportGrid();
    void exportNumbers_data();
    void exportNumbers();
    void saveUnderEverySymbolPair_data();
    void saveUnderEverySymbolPair();

  private:
    // The messages shown, then the refusal's message the window shows after the focus.
    QStringList Told(const NumberBoxOutcome& outcome) const {
        QStringList texts;
        for (const ShownMessage& m : m_platform->messages.shown) texts << m.text;
        if (!outcome.message.isEmpty()) texts << outcome.message;
        return texts;
    }
    std::unique_ptr<FakePlatform> m_platform;
};

void TestTransactionRetrieval::init() {
    // Destroying the old platform before building the new one keeps the old one's teardown from
    // undoing the new one's setup.
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
    CreateGlobalUnitObjects();
    gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
    // The record object that the fake unit stores replies into and the rules read from.
    gobjRetrieveRecords = std::make_unique<clsRetrieveRecords>();
    SetDisplaySymbols(0, 1);  // "." and ","
    // Fahrenheit, so temperatures show as sent unless a test asks for Celsius.
    SetTemperatureUnits(false);
    // Printer labels 1 to 97 become L1 to L97, so each grid title shows which label its row uses.
    for (int n = 1; n <= 97; ++n)
        gobjPrinterLabels->SetPrinterLabel(n, QStringLiteral("L%1").arg(n));
    // Marks the unit as uploaded from in this run; viewOrder's "not uploaded" row clears the flag.
    gblnQDTConnected = true;
}

void TestTransactionRetrieval::cleanup() {
    // Releases what init created and clears the connection flag, so no state passes to the next
    // test.
    ReleaseGlobalUnitObjects();
    gobjSetUpLoginInfo.reset();
    gobjRetrieveRecords.reset();
    gblnQDTConnected = false;
}

void TestTransactionRetrieval::gridTitles() {
    gobjPrinterLabels->SetPrinterLabel(93, QString());  // custom field 3: the default caption
    gobjPrinterLabels->SetPrinterLabel(5, QString());   // labels 1 to 26 are used as they are
    // Three records give four columns: the titles plus one column per record.
    const RecordGrid grid = BuildRecordGrid({Record(0, 1), Record(0, 1), Record(0, 1)});
    QCOMPARE(grid.ColumnCount(), 4);
    QCOMPARE(grid.cells.size(), 24);
    QStringList titles;
    for (int r = 0; r < 24; ++r) titles << grid.At(r, 0).text;
    // Rows 13 to 19 take labels 91 to 97, except row 15: its label was cleared, so it shows the
    // default caption.
    QCOMPARE(titles,
             QStringList(
                 {"Description", "L10", "L17", "L1",  "L2",  "L16", "L18",           "L19", "",
                  "L4",          "L6",  "L21", "L26", "L91", "L92", "CUSTOM FIELD3", "L94", "L95",
                  "L96",         "L97", "",    "",    "",    ""}));
    QCOMPARE(grid.At(0, 1).text, QStringLiteral("Record 1"));
    QCOMPARE(grid.At(0, 3).text, QStringLiteral("Record 3"));
    // An empty custom caption falls back to 30000004 + 4 (i - 1) for each field i.
    for (int n = 91; n <= 97; ++n) gobjPrinterLabels->SetPrinterLabel(n, QString());
    // With no records, the grid is the title column alone.
    const RecordGrid defaults = BuildRecordGrid({});
    QCOMPARE(defaults.ColumnCount(), 1);
    // For example, field 3 (i = 2) uses label 30000012.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(defaults.At(13 + i, 0).text, GetLabelText(QString::number(30000004 + 4 * i)));
}

void TestTransactionRetrieval::flagRule_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");  // rows 8, 9, 10
    QTest::addColumn<QList<int>>("shades");  // CellShade of rows 8, 9, 10
    // Bit 1 of the flags (value 2) and the kind decide rows 8 to 10 (Double3, Double4,
    // Temperature). With the bit set, rows 9 and 10 show values and row 8 shows only for kind 3,
    // shaded white. With the bit clear, row 8 shows and rows 9 and 10 are blank and grey.
    const int n = int(CellShade::Normal), g = int(CellShade::Grey), w = int(CellShade::White);
    QTest::newRow("bit set, kind 3")
        << 2 << 3 << QStringList{"33.25", "44.75", "212"} << QList<int>{w, n, n};
    QTest::newRow("bit set, kind 1")
        << 2 << 1 << QStringList{"", "44.75", "212"} << QList<int>{g, n, n};
    // 0x7F has bit 1 set among the others, and kind 2 is not 3, so row 8 is blank.
    QTest::newRow("bit set among others, kind 2")
        << 0x7F << 2 << QStringList{"", "44.75", "212"} << QList<int>{g, n, n};
    // Flags 1 sets only bit 0, so bit 1 is clear.
    QTest::newRow("bit clear, kind 3")
        << 1 << 3 << QStringList{"33.25", "", ""} << QList<int>{n, g, g};
    QTest::newRow("bit clear, kind 0")
        << 0 << 0 << QStringList{"33.25", "", ""} << QList<int>{n, g, g};
}

void TestTransactionRetrieval::flagRule() {
    QFETCH(int, flags);
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, shades);
    const RecordGrid grid = BuildRecordGrid({Record(qint16(flags), qint16(kind))});
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(grid.At(8 + i, 1).text, texts[i]);
        QCOMPARE(int(grid.At(8 + i, 1).shade), shades[i]);
    }
    // Kind 2 leaves row 2 empty.
    QCOMPARE(grid.At(2, 1).text, kind == 2 ? QString() : QStringLiteral("TICKET"));
}

void TestTransactionRetrieval::fieldForms_data() {
    QTest::addColumn<int>("decimalSetting");
    QTest::addColumn<int>("thousandsSetting");
    QTest::addColumn<bool>("celsius");
    QTest::addColumn<QStringList>("texts");  // rows 1, 3, 5, 6, 7, 10, 11, 12, 13, 19
    // Decimal setting 0 is "." and 1 is ","; thousands setting 0 is ".", 1 is "," and 2 is none.
    // Rows 6, 7, 11 and 12 get two decimals (7.125 rounds to 7.13). The temperature 212 shows with
    // none, and as 100 in Celsius.
    QTest::newRow("point, comma, Fahrenheit")
        << 0 << 1 << false
        << QStringList{"7",    "03-11-2024 14:05", "TRUCK 12", "1,234.50", "0.50", "212",
                       "7.13", "-12.50",           "C1",       "C7"};
    QTest::newRow("comma, point, Celsius")
        << 1 << 0 << true
        << QStringList{"7",    "03-11-2024 14:05", "TRUCK 12", "1.234,50", "0,50", "100",
                       "7,13", "-12,50",           "C1",       "C7"};
    QTest::newRow("no thousands symbol")
        << 0 << 2 << false
        << QStringList{"7",    "03-11-2024 14:05", "TRUCK 12", "1234.50", "0.50", "212",
                       "7.13", "-12.50",           "C1",       "C7"};
}

void TestTransactionRetrieval::fieldForms() {
    QFETCH(int, decimalSetting);
    QFETCH(int, thousandsSetting);
    QFETCH(bool, celsius);
    QFETCH(QStringList, texts);
    SetDisplaySymbols(decimalSetting, thousandsSetting);
    SetTemperatureUnits(celsius);
    // Flags 2 sets bit 1, so the temperature row is filled.
    const RecordGrid grid = BuildRecordGrid({Record(2, 1)});
    QStringList shown;
    for (int r : {1, 3, 5, 6, 7, 10, 11, 12, 13, 19}) shown << grid.At(r, 1).text;
    QCOMPARE(shown, texts);
}

void TestTransactionRetrieval::numberBoxes_data() {
    QTest::addColumn<bool>("printBox");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftForClose");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("newText");
    // With nothing stored, the count box is refused with label 00000072 and set to 0.
    QTest::newRow("nothing stored")
        << false << 0 << "5" << false << Label("00000072") << true << "0";
    // The count box takes 1 to the stored count, at most 99. A value outside that range gets the
    // range message and is replaced by the bound, so 31 or 0 with 30 stored becomes 30.
    QTest::newRow("above the count") << false << 30 << "31" << false << Range(30) << true << "30";
    QTest::newRow("zero") << false << 30 << "0" << false << Range(30) << true << "30";
    QTest::newRow("the count") << false << 30 << "30" << false << "" << false << "";
    QTest::newRow("one") << false << 30 << "1" << false << "" << false << "";
    // The box takes at most two digits, so 99 passes with 150 stored, and 0 becomes 99 rather than
    // 150.
    QTest::newRow("two digits at most") << false << 150 << "99" << false << "" << false << "";
    QTest::newRow("count above 99") << false << 150 << "0" << false << Range(99) << true << "99";
    // Empty or non-numeric text is refused with label 00000026, and the box is emptied.
    QTest::newRow("empty") << false << 30 << "" << false << Label("00000026") << true << "";
    QTest::newRow("pasted text") << false << 30 << "ab" << false << Label("00000026") << true << "";
    // Leaving the box for Close skips every check.
    QTest::newRow("left for Close") << false << 30 << "31" << true << "" << false << "";
    // The print box takes 1 to 50 whatever the stored count. A refusal empties the box instead of
    // setting the bound.
    QTest::newRow("print 51") << true << 30 << "51" << false << Range(50) << true << "";
    QTest::newRow("print 0") << true << 30 << "0" << false << Range(50) << true << "";
    QTest::newRow("print 50") << true << 30 << "50" << false << "" << false << "";
    QTest::newRow("print empty") << true << 30 << "" << false << Label("00000026") << true << "";
    QTest::newRow("print left for Close") << true << 30 << "" << true << "" << false << "";
}

void TestTransactionRetrieval::numberBoxes() {
    QFETCH(bool, printBox);
    QFETCH(int, stored);
    QFETCH(QString, text);
    QFETCH(bool, leftForClose);
    QFETCH(QString, message);
    QFETCH(bool, replaced);
    QFETCH(QString, newText);
    FakeRecordUnit unit;
    unit.count = quint8(stored);
    TransactionRetrievalRules rules;
    rules.Open();
    // Open reads the count from the unit, and StoredRecords gives that value back.
    QCOMPARE(rules.StoredRecords(), quint8(stored));
    const NumberBoxOutcome outcome = printBox ? rules.LeavePrintRecord(text, leftForClose)
                                              : rules.LeaveNumRecords(text, leftForClose);
    // The refusal's message is the window's to show, once the focus is back in the box.
    QCOMPARE(outcome.message, message);
    // Refusals are returned, not shown.
    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(outcome.replaceText, replaced);
    // The box is refocused exactly when its text is replaced.
    QCOMPARE(outcome.refocus, replaced);
    QCOMPARE(outcome.text, newText);
}

void TestTransactionRetrieval::viewOrder_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("loggedIn");    // the user logged in before View
    QTest::addColumn<int>("loginGives");  // the user the login dialog logs in (0: cancelled)
    QTest::addColumn<bool>("right");      // users 2 and 3 hold right 5
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("logins");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("read");  // the retrieval asked for, empty: none
    // With security off, View asks the unit directly; 4 in the box with 30 stored gives "upload
    // 4".
    QTest::newRow("security off") << false << 0 << 0 << false << true << "4" << 0 << ""
                                  << "upload 4";
    // With security on and nobody logged in, the login dialog is shown once. Cancelling it stops
    // View with no message.
    QTest::newRow("login cancelled") << true << 0 << 0 << true << true << "4" << 1 << ""
                                     << "";
    QTest::newRow("login as 2 without the right")
        << true << 0 << 2 << false << true << "4" << 1 << Label("00000034") << "";
    QTest::newRow("login as 3 with the right") << true << 0 << 3 << true << true << "4" << 1 << ""
                                               << "upload 4";
    // User 1 may view without the right that users 2 and 3 need.
    QTest::newRow("user 1") << true << 1 << 0 << false << true << "4" << 0 << ""
                            << "upload 4";
    QTest::newRow("user 2 without the right")
        << true << 2 << 0 << false << true << "4" << 0 << Label("00000034") << "";
    // With gblnQDTConnected false, View is refused with label 00000053.
    QTest::newRow("not uploaded in this run")
        << false << 0 << 0 << false << false << "4" << 0 << Label("00000053") << "";
    // Empty, zero and non-numeric text are refused alike with label 00000026; a value above the
    // stored count gives the range message.
    QTest::newRow("empty box") << false << 0 << 0 << false << true << "" << 0 << Label("00000026")
                               << "";
    QTest::newRow("zero") << false << 0 << 0 << false << true << "0" << 0 << Label("00000026")
                          << "";
    QTest::newRow("pasted text") << false << 0 << 0 << false << true << "x1" << 0
                                 << Label("00000026") << "";
    QTest::newRow("above the count")
        << false << 0 << 0 << false << true << "31" << 0 << Range(30) << "";
}

void TestTransactionRetrieval::viewOrder() {
    QFETCH(bool, security);
    QFETCH(int, loggedIn);
    QFETCH(int, loginGives);
    QFETCH(bool, right);
    QFETCH(bool, connected);
    QFETCH(QString, text);
    QFETCH(int, logins);
    QFETCH(QString, message);
    QFETCH(QString, read);
    gobjSecurityEnable->SetSecurityProperties(security, false);
    clsSetupUser::Assignments rights{};
    rights[kRightViewRecords] = right ? 1 : 0;
    gobjUser2->ChangeAssignments(rights);
    gobjUser3->ChangeAssignments(rights);
    gobjUser1->ChangePasscode(QStringLiteral("111111"));
    gobjUser2->ChangePasscode(QStringLiteral("222222"));
    gobjUser3->ChangePasscode(QStringLiteral("333333"));
    // User 0 means nobody logs in. Users 1 to 3 log in with six copies of their digit, matching
    // the passcodes set above.
    auto logIn = [](int user) {
        return user == 0 || gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(
                                quint8(user), QString(6, QChar('0' + user)));
    };
    QVERIFY(logIn(loggedIn));
    // Stands in for the login dialog. A cancel sets gblnLoginCancel, which must be clear again
    // after View (checked below).
    m_platform->window.setupLoginAnswer = [&] {
        if (loginGives == 0) gblnLoginCancel = true;
        return loginGives != 0 && logIn(loginGives);
    };
    gblnQDTConnected = connected;
    FakeRecordUnit unit;
    TransactionRetrievalRules rules;
    rules.Open();
    // The window reports the typed count before View, as it does when the user types it.
    rules.NumRecordsChanged(text);
    const RetrievalButtons before = rules.Buttons();
    const NumberBoxOutcome outcome = rules.View(text);
    QCOMPARE(m_platform->window.setupLoginShown, logins);
    QVERIFY(!gblnLoginCancel);
    // Only the first text is compared: a direct message if one was shown, otherwise the returned
    // refusal.
    QCOMPARE(Told(outcome).value(0), message);
    QCOMPARE(unit.calls.filter("upload").join(','), read);
    // An upload of 4 gives the title column plus four records; otherwise the grid stays at two
    // columns.
    if (!read.isEmpty())
        QCOMPARE(rules.Grid().ColumnCount(), 5);
    else
        QCOMPARE(rules.Grid().ColumnCount(), 2);
    // A refusal before the retrieval (login, rights, the box) leaves the buttons as they were.
    if (read.isEmpty() && connected) QCOMPARE(Buttons(rules.Buttons()), Buttons(before));
}

void TestTransactionRetrieval::fewerRecordsAndFailedFilling() {
    FakeRecordUnit unit;
    // The unit holds 3 records, fewer than the 5 asked for.
    unit.stored = 3;
    TransactionRetrievalRules rules;
    rules.Open();
    rules.View(QStringLiteral("5"));
    // The title column plus three records; row 1 of the third record shows its Number, 1002.
    QCOMPARE(rules.Grid().ColumnCount(), 4);
    QCOMPARE(rules.Grid().At(1, 3).text, QStringLiteral("1002"));
    // Exactly one message, telling how many records the unit holds.
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text,
             QStringLiteral("The unit holds only 3 records. They are shown."));

    // Records that cannot be taken: the grid shows what was completed and says so.
    m_platform->messages.shown.clear();
    // The last reply now comes one byte short, so the store is refused even though the upload
    // reports success.
    unit.shortReply = true;
    rules.NumRecordsChanged(QStringLiteral("3"));
    rules.View(QStringLiteral("3"));
    // Only the title column remains and label 00000130 is shown. Save, print and close are
    // enabled; view is not.
    QCOMPARE(rules.Grid().ColumnCount(), 1);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, Label("00000130"));
    QCOMPARE(Buttons(rules.Buttons()), ButtonsOf(0, 1, 1, 1));
}

void TestTransactionRetrieval::printChecks_data() {
    QTest::addColumn<QString>("printText");
    QTest::addColumn<QString>("numText");
    QTest::addColumn<bool>("printerAnswers");
    QTest::addColumn<bool>("enabled");  // the unit's printer, or the open file's when it is silent
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    // Print text 7 asks the unit for record 6, after a printer-options query.
    QTest::newRow("prints record 7")
        << "7"
        << "10" << true << true << "" << QStringList{"printer options", "print 6"};
    // An empty print box is refused with label 00000054 before the unit is asked.
    QTest::newRow("empty print box") << ""
                                     << "10" << true << true << Label("00000054") << QStringList{};
    // An empty number box stops the print with no message and no call.
    QTest::newRow("empty number box") << "7"
                                      << "" << true << true << "" << QStringList{};
    // Record 7 is above the 5 in the number box, so it is refused with label 00000096.
    QTest::newRow("above the count asked")
        << "7"
        << "5" << true << true << Label("00000096") << QStringList{};
    // The unit's options report the printer disabled, so the print is refused with label 00000108
    // before any print call.
    QTest::newRow("printer disabled")
        << "7"
        << "10" << true << false << Label("00000108") << QStringList{"printer options"};
    // When the unit does not answer, the open file's printer options decide.
    QTest::newRow("silent unit, file's printer enabled")
        << "7"
        << "10" << false << true << "" << QStringList{"printer options", "print 6"};
    QTest::newRow("print box out of range") << "51"
                                            << "60" << true << true << Range(50) << QStringList{};
}

void TestTransactionRetrieval::printChecks() {
    QFETCH(QString, printText);
    QFETCH(QString, numText);
    QFETCH(bool, printerAnswers);
    QFETCH(bool, enabled);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    FakeRecordUnit unit;
    unit.printerAnswers = printerAnswers;
    unit.printerEnabled = enabled;
    KeyedCollection fileOptions = gobjPrinterOptions->GetPrinterOptions();
    // With the unit answering, the file's Enable is set opposite to the unit's, so the outcome
    // shows which one was used. With the unit silent, the file holds the value the row expects.
    fileOptions.Add(QStringLiteral("Enable"), printerAnswers ? !enabled : enabled);
    // An Advance of 9 shows whether reading the unit's options overwrites the file's.
    fileOptions.Add(QStringLiteral("Advance"), 9);
    QVERIFY(gobjPrinterOptions->SetPrinterOptions(fileOptions));
    TransactionRetrievalRules rules;
    rules.Open();
    // Drops the count query Open made, so only the print's calls are compared.
    unit.calls.clear();
    const QStringList told = Told(rules.Print(printText, numText));
    // Only the last text told, if any, is compared.
    QCOMPARE(told.isEmpty() ? QString() : told.last(), message);
    QCOMPARE(unit.calls, calls);
    // The open file's printer options stay as they were.
    QCOMPARE(gobjPrinterOptions->GetPrinterOptions().Item("Enable").toBool(),
             fileOptions.Item("Enable").toBool());
    QCOMPARE(gobjPrinterOptions->GetPrinterOptions().Item("Advance").toInt(), 9);
}

void TestTransactionRetrieval::buttonStates_data() {
    QTest::addColumn<QString>("steps");   // the actions, in order
    QTest::addColumn<QString>("during");  // the buttons while the unit is asked (empty: not asked)
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("progress");  // the bar shown during
    // Open enables only Close; typing a count adds View.
    QTest::newRow("opening") << ""
                             << "" << ButtonsOf(0, 0, 0, 1) << false;
    QTest::newRow("typed a count") << "type"
                                   << "" << ButtonsOf(1, 0, 0, 1) << false;
    // While the unit is asked, all four buttons are off and the bar is shown. Afterwards save,
    // print and close are on, and view returns only after the count is typed again.
    QTest::newRow("view") << "type,view" << ButtonsOf(0, 0, 0, 0) << ButtonsOf(0, 1, 1, 1) << true;
    QTest::newRow("view, retyped")
        << "type,view,type" << ButtonsOf(0, 0, 0, 0) << ButtonsOf(1, 1, 1, 1) << true;
    // A failed retrieval leaves only View and Close enabled.
    QTest::newRow("failed retrieval")
        << "type,fail,view" << ButtonsOf(0, 0, 0, 0) << ButtonsOf(1, 0, 0, 1) << true;
    // Refusals for no upload or no right never reach the unit, so nothing is captured during them.
    QTest::newRow("not uploaded") << "type,offline,view"
                                  << "" << ButtonsOf(1, 0, 0, 1) << false;
    QTest::newRow("no right") << "type,noright,view"
                              << "" << ButtonsOf(1, 0, 0, 1) << false;
    // "quiet" clears what the view captured, so during and progress describe the print alone: only
    // Close is on and no bar is shown.
    QTest::newRow("print") << "type,view,quiet,print" << ButtonsOf(0, 0, 0, 1)
                           << ButtonsOf(1, 1, 1, 1) << false;
}

void TestTransactionRetrieval::buttonStates() {
    QFETCH(QString, steps);
    QFETCH(QString, during);
    QFETCH(QString, after);
    QFETCH(bool, progress);
    FakeRecordUnit unit;
    RecordingProgress bar;
    TransactionRetrievalRules rules;
    QString seen;
    bool barShown = false;
    bool busy = false;
    // Captures the buttons, the bar and the busy flag from inside the unit call.
    unit.during = [&] {
        seen = Buttons(rules.Buttons());
        barShown = bar.visible;
        busy = rules.Busy();
    };
    rules.Open();
    // Open hides the bar that RecordingProgress starts visible.
    QVERIFY(!bar.visible);
    for (const QString& step : steps.split(',', Qt::SkipEmptyParts)) {
        if (step == u"type") rules.NumRecordsChanged(QStringLiteral("3"));
        if (step == u"fail") unit.retrievalAnswers = false;
        if (step == u"offline") gblnQDTConnected = false;
        // A comma expression: both statements run for this step.
        if (step == u"quiet") seen.clear(), barShown = false;
        if (step == u"noright") {
            gobjSecurityEnable->SetSecurityProperties(true, false);
            gobjUser2->ChangePasscode(QStringLiteral("222222"));
            QVERIFY(gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(2, QStringLiteral("222222")));
        }
        if (step == u"view") rules.View(QStringLiteral("3"));
        if (step == u"print") rules.Print(QStringLiteral("1"), QStringLiteral("3"));
    }
    QCOMPARE(seen, during);
    QCOMPARE(barShown, progress);
    // Busy is true exactly while the unit is asked, and false afterwards.
    QCOMPARE(busy, !during.isEmpty());
    QCOMPARE(Buttons(rules.Buttons()), after);
    QVERIFY(!rules.Busy());
    QVERIFY(!bar.visible);
    // In these rows, every view except the one refused for rights leaves the caption empty,
    // replacing "stale".
    if (steps.contains(QStringLiteral("view")) && !steps.contains(QStringLiteral("noright")))
        QCOMPARE(bar.caption, QString());
}

void TestTransactionRetrieval::exportGrid() {
    SetDisplaySymbols(1, 0);  // "," and "."
    FakeRecordUnit unit;
    TransactionRetrievalRules rules;
    rules.Open();
    // Two records, with Numbers 1000 and 1001, give three columns.
    rules.View(QStringLiteral("2"));
    const ExportGrid grid = rules.ExportOfGrid();
    QCOMPARE(grid.RowCount(), 24);
    QCOMPARE(grid.ColumnCount(), 3);
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("Record 2"));
    QCOMPARE(grid.Cell(1, 2), QStringLiteral("1001"));
    // Number cells carry the value itself, whatever the decimal symbol.
    QCOMPARE(grid.Number(1, 2), std::optional<double>(1001));
    // The number rows carry the record's values; the text rows and the titles none.
    for (int r = 0; r < grid.RowCount(); ++r) {
        // For the fake unit's records, only rows 1, 6, 7, 8, 11 and 12 hold numbers. Their other
        // fields are zero with flags clear, so rows 9 and 10 are blank.
        const bool number = QList<int>{1, 6, 7, 8, 11, 12}.contains(r);
        QCOMPARE(grid.Number(r, 0).has_value(), false);
        QVERIFY2(grid.Number(r, 1).has_value() == number, qPrintable(QString::number(r)));
    }
}

void TestTransactionRetrieval::exportNumbers_data() {
    // The rows supply decimalSetting, thousandsSetting and value, which are fetched by name below.
    AddExportNumberRows();
}

void TestTransactionRetrieval::exportNumbers() {
    // The spreadsheet holds the record's numbers whatever symbols the grid shows them with; the
    // text export holds the grid's texts.
    QFETCH(int, decimalSetting);
    QFETCH(int, thousandsSetting);
    QFETCH(double, value);
    SetDisplaySymbols(decimalSetting, thousandsSetting);
    // Flags 2 and kind 3 fill rows 8 to 10, so Double4 shows at row 9.
    TransactionRecord record = Record(2, 3);
    // Number takes the value rounded down, so the record's integer field carries it too.
    record.Number = qint32(std::floor(value));
    record.Double1 = value;
    record.Double4 = -value;
    record.Single3 = float(value);  // a single: its 7-digit value goes in
    const RecordGrid recordGrid = BuildRecordGrid({record});
    const ExportGrid grid = ExportOfRecordGrid(recordGrid);
    // Writes the spreadsheet and the text export into the platform's folder.
    const WrittenExports written = WriteBothExports(grid, m_platform->folder());
    QVERIFY2(written.error.isEmpty(), qPrintable(written.error));
    // Grid row r is sheet row r + 2; the record is column B.
    const QList<std::pair<int, double>> cells{
        {1, std::floor(value)}, {6, value}, {9, -value}, {11, value}};
    for (const auto& [row, expected] : cells) {
        const QString reference = QStringLiteral("B%1").arg(row + 2);
        QVERIFY2(written.sheet.Number(reference) == expected, qPrintable(reference));
        // The text export cell matches the grid text, symbols included.
        QCOMPARE(TextExportCell(written.text, grid.RowCount(), row, 1), recordGrid.At(row, 1).text);
    }
    // Row 3 holds the date text as given.
    QCOMPARE(TextExportCell(written.text, grid.RowCount(), 3, 1),
             QStringLiteral("03-11-2024 14:05"));
}

void TestTransactionRetrieval::saveUnderEverySymbolPair_data() {
    // The rows supply pc, the PC's decimal symbol, and unitSetting, which is used for both unit
    // symbols.
    AddSymbolPairRows();
}

void TestTransactionRetrieval::saveUnderEverySymbolPair() {
    QFETCH(QString, pc);
    QFETCH(int, unitSetting);
    m_platform->decimal.symbol = pc;
    // Both unit symbols get the same setting, for example "." and "." for 0, so the grid text
    // alone could not be read back; the sheet must still hold the numbers.
    SetDisplaySymbols(unitSetting, unitSetting);
    FakeRecordUnit unit;
    // Every record gets the same three values, so columns B and C are checked alike.
    unit.fields = [](ReplyBuilder& reply) {
        reply.Double(O::Double1, 1500.0).Double(O::Double2, 1234.56).Single(O::Single3, 12.3f);
    };
    TransactionRetrievalRules rules;
    rules.Open();
    rules.View(QStringLiteral("2"));
    QCOMPARE(rules.ShownRecords(), 2);
    FakeExportDialog dialog;
    // The save dialog answers with this path.
    dialog.path = QDir(m_platform->folder()).filePath(QStringLiteral("records.xlsx"));
    QVERIFY(
        SaveGridExport(rules.ExportOfGrid(), QStringLiteral("Transaction Record Files"), dialog));
    // The save shows no message.
    QCOMPARE(m_platform->messages.shown.size(), 0);
    const Sheet sheet = ReadSheet(dialog.path);
    for (const QString column : {"B", "C"}) {
        // Sheet rows 8, 9 and 13 are grid rows 6, 7 and 11: Double1, Double2 and Single3.
        QCOMPARE(sheet.Number(column + "8"), 1500.0);
        QCOMPARE(sheet.Number(column + "9"), 1234.56);
        // The float 12.3f reads back as the double 12.3 because its 7-digit value is written, as
        // in exportNumbers.
        QCOMPARE(sheet.Number(column + "13"), 12.3);
    }
    // C3 is grid row 1 of the second record: its Number, 1001.
    QCOMPARE(sheet.Number("C3"), 1001.0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTransactionRetrieval)
#include "tst_transactionretrieval.moc"
