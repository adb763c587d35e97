/*
 * Checks PrinterLabelEditor against a ReportFixture whose labels read "L" plus their number
 * (rowCount depends on this). Each test loads the editor for a version family and then drives it
 * only through its public calls. The calls are OpenRow, Enter, Ok and the grid queries, plus the
 * standalone PrinterLabelValidator. Together the tests cover how many labels a family has, how
 * each row is shown and classed, refusal of protected rows with one message, character filtering,
 * change marks, and storing edits behind a C and C login.
 */
#include <QtTest>

#include "ReportFixture.h"
#include "editors/pricing_reports/PrinterLabelEditor.h"

using Editor = PrinterLabelEditor;

class TestPrinterLabelEditor : public QObject {
    Q_OBJECT
  private slots:
    void rowCount_data();
    void rowCount();
    void rowClasses_data();
    void rowClasses();
    void protectedRows_data();
    void protectedRows();
    void filter_data();
    void filter();
    void marks();
    void ok_data();
    void ok();
};

// An empty or unrecognised family gives 83 labels. Each named family gives 99.
void TestPrinterLabelEditor::rowCount_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("last");
    QTest::newRow("no version") << "" << 83;
    QTest::newRow("unsupported") << "---" << 83;
    QTest::newRow("F0A") << "F0A" << 99;
    QTest::newRow("F09") << "F09" << 99;
    QTest::newRow("F08") << "F08" << 99;
}

void TestPrinterLabelEditor::rowCount() {
    QFETCH(QString, family);
    QFETCH(int, last);
    ReportFixture f;
    Editor e;
    e.Load(family);
    QCOMPARE(e.LastLabel(), last);
    QCOMPARE(e.WorkingText(last), QStringLiteral("L%1").arg(last));
    // Beyond the last label the working text is empty. This is checked only in the 83-label case,
    // at label 90.
    if (last == 83) QVERIFY(e.WorkingText(90).isEmpty());
}

// Each row gives the label, the text put into the model, the text the grid shows, the usage column
// and whether the row is protected.
void TestPrinterLabelEditor::rowClasses_data() {
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("text");  // the model's text
    QTest::addColumn<QString>("shown");
    // "delivery" and "shift" are resolved to label texts in rowClasses. Every other value is
    // compared literally.
    QTest::addColumn<QString>("usage");  // "delivery" / "shift": those captions
    QTest::addColumn<bool>("isProtected");
    QTest::newRow("1") << 1 << "A"
                       << "A"
                       << "delivery" << false;
    QTest::newRow("blank 5 editable") << 5 << "   "
                                      << "   "
                                      << "delivery" << false;
    QTest::newRow("17") << 17 << "X"
                        << "X"
                        << "--" << true;
    QTest::newRow("29") << 29 << "X"
                        << "X"
                        << "A1" << false;
    QTest::newRow("34") << 34 << "X"
                        << "X"
                        << "F1" << false;
    QTest::newRow("36") << 36 << "X"
                        << "X"
                        << "D2" << false;
    QTest::newRow("42") << 42 << "X"
                        << "X"
                        << "F2" << false;
    // Labels 43, 88 and 99 become protected and show {blank} only when their text is blank or
    // empty. Label 43 with text is editable, and a blank label 5 stays editable and is shown as it
    // is.
    QTest::newRow("blank 43") << 43 << "  "
                              << "{blank}"
                              << "--" << true;
    QTest::newRow("empty 43") << 43 << ""
                              << "{blank}"
                              << "--" << true;
    QTest::newRow("43 with text") << 43 << "X"
                                  << "X"
                                  << "" << false;
    QTest::newRow("45") << 45 << "X"
                        << "X"
                        << "shift" << false;
    QTest::newRow("71") << 71 << "X"
                        << "X"
                        << "Header" << false;
    QTest::newRow("78") << 78 << "X"
                        << "X"
                        << "Trailer" << false;
    QTest::newRow("82") << 82 << "X"
                        << "X"
                        << "--" << true;
    QTest::newRow("blank 88") << 88 << ""
                              << "{blank}"
                              << "--" << true;
    QTest::newRow("91") << 91 << "X"
                        << "X"
                        << "--" << true;
    QTest::newRow("blank 99") << 99 << " "
                              << "{blank}"
                              << "--" << true;
}

// The label's text is set before Load so the row is built from it. The protection flag is compared
// both on the row and through IsProtected.
void TestPrinterLabelEditor::rowClasses() {
    QFETCH(int, label);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, usage);
    QFETCH(bool, isProtected);
    ReportFixture f;
    gobjPrinterLabels->SetPrinterLabel(label, text);
    Editor e;
    e.Load("F0A");
    const Editor::Row& row = e.RowOf(label);
    QCOMPARE(row.text, shown);
    const QString expectedUsage = usage == "delivery" ? GetLabelText("22150100")
                                  : usage == "shift"  ? GetLabelText("22160100")
                                                      : usage;
    QCOMPARE(row.usage, expectedUsage);
    QCOMPARE(row.protectedRow, isProtected);
    QCOMPARE(e.IsProtected(label), isProtected);
    QCOMPARE(e.WorkingText(label), text);  // a blank text is kept as it is
}

// Every protected label is tried both by Enter key and by double-click. Labels 91 and 97 give the
// informational message 22240102, while 17, 82 and a blank 43 give the critical 22240103.
void TestPrinterLabelEditor::protectedRows_data() {
    QTest::addColumn<int>("label");
    QTest::addColumn<bool>("byEnterKey");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    for (bool enter : {false, true}) {
        const QByteArray how = enter ? " by Enter key" : " by double-click";
        QTest::newRow("91" + how) << 91 << enter << "22240102" << int(MsgIcon::Information);
        QTest::newRow("97" + how) << 97 << enter << "22240102" << int(MsgIcon::Information);
        QTest::newRow("17" + how) << 17 << enter << "22240103" << int(MsgIcon::Critical);
        QTest::newRow("82" + how) << 82 << enter << "22240103" << int(MsgIcon::Critical);
        QTest::newRow("blank 43" + how) << 43 << enter << "22240103" << int(MsgIcon::Critical);
    }
}

void TestPrinterLabelEditor::protectedRows() {
    QFETCH(int, label);
    QFETCH(bool, byEnterKey);
    QFETCH(QString, message);
    QFETCH(int, icon);
    ReportFixture f;
    // Label 43 is emptied before Load so that its row counts as protected in the "blank 43" rows.
    gobjPrinterLabels->SetPrinterLabel(43, "");
    Editor e;
    e.Load("F09");
    // Row 5 is opened first so the box is enabled and has a row. The refused open then has to
    // disable it and leave that earlier row unchanged.
    QCOMPARE(e.OpenRow(5, byEnterKey), Editor::OpenResult::Opened);
    QVERIFY(e.OpenRow(label, byEnterKey) != Editor::OpenResult::Opened);
    QVERIFY(!e.EditEnabled());
    // Exactly one message is expected, so the refusal must not also show a second one.
    QCOMPARE(f.platform.messages.shown.size(), 1);
    QCOMPARE(f.platform.messages.shown[0].text, GetLabelText(message));
    QCOMPARE(int(f.platform.messages.shown[0].icon), icon);
    // The Enter button then changes nothing, not even the row opened before.
    e.Enter("NEW");
    QVERIFY(!e.Changed());
    QCOMPARE(e.WorkingText(label), gobjPrinterLabels->GetPrinterLabel(label));
    QCOMPARE(e.WorkingText(5), QStringLiteral("L5"));
    // An unprotected row enables the box again.
    QCOMPARE(e.OpenRow(6, byEnterKey), Editor::OpenResult::Opened);
    QVERIFY(e.EditEnabled());
}

void TestPrinterLabelEditor::filter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("capitals") << "abc xyz"
                              << "ABC XYZ";
    QTest::newRow("digits and other punctuation") << "A-1/2#$%&*+=?"
                                                  << "A-1/2#$%&*+=?";
    QTest::newRow("refused characters") << "(!),.:;@[]{|}~"
                                        << "";
    QTest::newRow("code 128 and above") << QString::fromUtf8("CAF\u00C9 \u20AC") << "CAF ";
    QTest::newRow("24 characters") << QString(24, 'a') << QString(24, 'A');
}

void TestPrinterLabelEditor::filter() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    PrinterLabelValidator validator;
    // Typed one character at a time and pasted at once give the same text.
    QString box;
    // The validator may rewrite `next` in place, for example by raising it to capitals. A
    // character it rejects leaves `box` as it was.
    for (QChar c : typed) {
        QString next = box + c;
        int pos = static_cast<int>(next.size());
        if (validator.validate(next, pos) != QValidator::Invalid) box = next;
    }
    QCOMPARE(box, result);
    QString pasted = typed;
    int pos = static_cast<int>(pasted.size());
    // A paste full of refused characters is not Invalid. The validator strips them in place, so
    // the "refused characters" row ends as an empty string.
    QVERIFY(validator.validate(pasted, pos) != QValidator::Invalid);
    QCOMPARE(pasted, result);
    // A 25th character is refused.
    QString longer = QString(24, 'A') + QLatin1Char('B');
    pos = 25;
    QCOMPARE(validator.validate(longer, pos), QValidator::Invalid);
}

// Enter with no row opened changes nothing. Re-entering the row's own text sets no mark. A change
// that is later undone keeps its mark and leaves Changed() true.
void TestPrinterLabelEditor::marks() {
    ReportFixture f;
    Editor e;
    e.Load("F0A");
    e.Enter("X");  // no row opened: nothing
    QVERIFY(!e.Changed());
    QCOMPARE(e.OpenRow(3, false), Editor::OpenResult::Opened);
    QCOMPARE(e.EditText(), QStringLiteral("L3"));
    e.Enter("L3");  // the same text: no mark
    QVERIFY(!e.ChangeMark(3));
    // After Enter the edit row reads 0, so each later entry is preceded by a fresh OpenRow.
    QCOMPARE(e.EditRow(), 0);
    e.OpenRow(3, true);
    e.Enter("NEW");
    e.OpenRow(3, false);
    e.Enter("L3");  // changed and back: the mark stays
    QVERIFY(e.ChangeMark(3));
    QVERIFY(e.Changed());
    QCOMPARE(e.RowOf(3).text, QStringLiteral("L3"));
    // The entry goes to the row last opened.
    e.OpenRow(7, false);
    // An empty entry is a change in its own right: it marks row 7 and empties its working text.
    e.Enter("");
    QVERIFY(e.ChangeMark(7));
    QCOMPARE(e.WorkingText(7), QString());
}

// Without an edit, OK closes with no login. With a login already held it closes with no login
// dialog. Otherwise one dialog is shown, and a refusal keeps the sheet open and stores nothing.
void TestPrinterLabelEditor::ok_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("loginGiven");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("logins");
    QTest::addColumn<bool>("stored");
    QTest::newRow("no edit") << false << false << true << true << 0 << false;
    QTest::newRow("logged in") << true << true << true << true << 0 << true;
    QTest::newRow("login given") << true << false << true << true << 1 << true;
    QTest::newRow("login refused") << true << false << false << false << 1 << false;
}

void TestPrinterLabelEditor::ok() {
    QFETCH(bool, edit);
    QFETCH(bool, loggedIn);
    QFETCH(bool, loginGiven);
    QFETCH(bool, closes);
    QFETCH(int, logins);
    QFETCH(bool, stored);
    ReportFixture f;
    f.loginGiven = loginGiven;
    // The QVERIFY confirms the fixture accepts passcode 123456, so a login is held before OK.
    if (loggedIn) QVERIFY(gobjCCLoginInfo->CheckPasscode("123456"));
    // Label 0 is loaded as "ZERO" and labels 1 to 99 are set to "Ln". The final compares then show
    // that OK stores rows 12 and 98 and leaves row 13 and label 0 unchanged.
    gobjPrinterLabels->LoadPrinterLabels(QStringList() << "ZERO");
    for (int n = 1; n <= 99; ++n)
        gobjPrinterLabels->SetPrinterLabel(n, QStringLiteral("L%1").arg(n));
    Editor e;
    e.Load("F0A");
    if (edit) {
        e.OpenRow(12, false);
        e.Enter("TWELVE");
        e.OpenRow(98, false);
        e.Enter("NINETY EIGHT");
    }
    QCOMPARE(e.Ok(), closes);
    QCOMPARE(f.platform.window.ccLoginShown, logins);
    QCOMPARE(gobjPrinterLabels->GetPrinterLabel(12),
             stored ? QStringLiteral("TWELVE") : QStringLiteral("L12"));
    QCOMPARE(gobjPrinterLabels->GetPrinterLabel(98),
             stored ? QStringLiteral("NINETY EIGHT") : QStringLiteral("L98"));
    QCOMPARE(gobjPrinterLabels->GetPrinterLabel(13), QStringLiteral("L13"));
    QCOMPARE(gobjPrinterLabels->GetPrinterLabel(0), QStringLiteral("ZERO"));
}

QTEST_GUILESS_MAIN(TestPrinterLabelEditor)
#include "tst_printerlabeleditor.moc"
