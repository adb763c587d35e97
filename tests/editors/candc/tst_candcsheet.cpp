// The Basic Setup window, offscreen: captions, limits, the keyboard path, help, Cancel and one
// OK through the login.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "CandCFixture.h"
#include "ScreenWait.h"
#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "editors/candc/frmCandCConfiguration.h"

namespace {

// Stands in for the help viewer so F1 presses can be checked: it records the topic and page of
// each request, in call order, and displays nothing.
class RecordingHelpViewer : public IHelpViewer {
  public:
    // The first argument is ignored, and topics and pages grow together, so entry i of each list
    // comes from the same call.
    void ShowTopic(const QString&, const QString& topic, const QByteArray& html) override {
        topics << topic;
        pages << html;
    }
    QStringList topics;
    QList<QByteArray> pages;
};

// Returns the caption a user sees on a frame, label or button; any other widget yields "?", which
// no label text is expected to equal.
QString CaptionOf(QWidget* w) {
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return QStringLiteral("?");
}

// Copies a combo box's entries in list order so that a whole list can be compared in one QCOMPARE.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

class tst_CandCSheet : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void captions_data();
    void captions();
    void typingLimits();
    void cancelAndReopen();
    void escapeAndCloseBox();
    void cancelPressReleasedOutside();
    void tabHops();
    void helpPerTab();
    void okThroughLogin();

  private:
    // Builds a new sheet on the shared m_rules. A second call in the same test destroys the first
    // sheet, so the test sees only what was stored. A window that fails to activate only logs a
    // warning, and the test's own checks then report the failure.
    frmCandCConfiguration& Open();
    template <typename T>
    T* W(const QString& name) {
        return qobject_cast<T*>(m_sheet->ControlWidget(name) ? m_sheet->ControlWidget(name)
                                                             : m_sheet->findChild<QWidget*>(name));
    }
    std::unique_ptr<FakePlatform> m_platform;
    // Built over m_rules; cleanup destroys it before the platform it runs on.
    std::unique_ptr<frmCandCConfiguration> m_sheet;
    CandCConfigurationRules m_rules;
};

// Each test starts on a new fake platform with both language files, the language 0 labels and the
// rich fixture, plus fresh rules.
void tst_CandCSheet::init() {
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(m_platform->CopyDataFile("French.txt"));
    QVERIFY(LoadLabelStore(0));
    CandCFixture::CreateRich(0);
    m_rules = CandCConfigurationRules();
}

void tst_CandCSheet::cleanup() {
    // The sheet goes before the platform, then the help viewer, login object and cancel flag are
    // cleared so no state reaches the next test.
    m_sheet.reset();
    m_platform.reset();
    SetHelpViewer(nullptr);
    gobjCCLoginInfo.reset();
    gblnLoginCancel = false;
}

frmCandCConfiguration& tst_CandCSheet::Open() {
    m_sheet = std::make_unique<frmCandCConfiguration>(m_rules);
    m_sheet->Form_Load();
    m_sheet->show();
    m_sheet->activateWindow();
    if (!QTest::qWaitForWindowActive(m_sheet.get(), kScreenWait)) qWarning("sheet not active");
    return *m_sheet;
}

void tst_CandCSheet::captions_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
}

void tst_CandCSheet::captions() {
    QFETCH(int, language);
    // The label store is loaded before Open so that every caption set at Form_Load comes from this
    // row's language.
    QVERIFY(LoadLabelStore(static_cast<qint16>(language)));
    frmCandCConfiguration& sheet = Open();
    // CaptionLabelIds pairs object names with label ids; each widget must exist, and its name is
    // printed on failure, before its caption is compared.
    for (const auto& [name, id] : frmCandCConfiguration::CaptionLabelIds()) {
        QWidget* w = sheet.findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(CaptionOf(w) == GetLabelText(id), qPrintable(name));
    }
    for (const auto& [name, id] : frmCandCConfiguration::ToolTipLabelIds())
        QCOMPARE(sheet.findChild<QWidget*>(name)->toolTip(), GetLabelText(id));
    QCOMPARE(sheet.windowTitle(), GetLabelText("15130100"));
    QTabWidget* tabs = sheet.Tabs();
    QCOMPARE(tabs->tabText(0), GetLabelText("15130101"));
    QCOMPARE(tabs->tabText(1), GetLabelText("00130201"));
    QCOMPARE(tabs->tabText(2), GetLabelText("16130301"));
    // The fourth tab caption and the two delivery frame titles are fixed English texts, expected
    // unchanged in both language rows.
    QCOMPARE(tabs->tabText(3), QString("Tank ID/PIN Access Ctrl/Custom Fields"));
    QCOMPARE(W<QGroupBox>("FramePreDeliveryFields")->title(), QString("Pre-Delivery Fields"));
    QCOMPARE(W<QGroupBox>("FramePostDeliveryFields")->title(), QString("Post-Delivery Fields"));
    QCOMPARE(Items(W<QComboBox>("cboLang")),
             QStringList({GetLabelText("15130117"), GetLabelText("15130118")}));
    QCOMPARE(Items(W<QComboBox>("cboTankIDPINCtrl")),
             QStringList(
                 {GetLabelText("19130231"), GetLabelText("21130212"), GetLabelText("21130217")}));
    QCOMPARE(Items(W<QComboBox>("cboDisplaySource")),
             QStringList({GetLabelText("19130229"), GetLabelText("19130230")}));
    // The totalizer entries are digit patterns that do not depend on the language.
    QCOMPARE(Items(W<QComboBox>("cboTotalizer")),
             QStringList({"88888888", "8888888.8", "888888.88"}));
    // Only the number of register rate entries is checked, not their texts.
    QCOMPARE(Items(W<QComboBox>("cboRegisterRate")).size(), 6);
    // Tool tips: never 00001004; cboLang the only control other than a frame with one.
    for (QWidget* w : sheet.findChildren<QWidget*>()) {
        // Widgets without a tool tip are skipped; any other must be a group box or cboLang.
        if (w->toolTip().isEmpty()) continue;
        QVERIFY(w->toolTip() != GetLabelText("00001004"));
        QVERIFY2(qobject_cast<QGroupBox*>(w) || w->objectName() == "cboLang",
                 qPrintable(w->objectName()));
    }
    // Indexed forms the name of each of the three lock type options, and none may still read
    // "Option1".
    for (int i = 0; i < 3; ++i)
        QVERIFY(W<QRadioButton>(CandCConfigurationRules::Indexed("optLockType", i))->text() !=
                "Option1");
    QVERIFY(!W<QLineEdit>("txtTankLoad")->isVisible());
    QVERIFY(!W<QLabel>("lblTankLoad")->isVisible());
    QCOMPARE(tabs->currentIndex(), 0);
}

void tst_CandCSheet::typingLimits() {
    // All seven custom fields are switched on before Open so that their boxes are enabled and can
    // take typing.
    for (int n = 1; n <= 7; ++n)
        CandCFixture::SetDelivery(QString("CustomField%1Enable").arg(n), true);
    frmCandCConfiguration& sheet = Open();
    for (const CandCBoxInfo& info : CandCConfigurationRules::Boxes()) {
        // A limit of 0 marks a box with no typing limit, so it is skipped.
        if (info.limit == 0) continue;
        sheet.Tabs()->setCurrentIndex(info.tab);
        auto* box = W<QLineEdit>(info.name);
        QVERIFY2(box->isEnabled(), qPrintable(info.name));
        box->setFocus();
        // Ctrl+A then Backspace empties the box, so the 30 characters typed next are the only
        // content and exactly info.limit of them must stay.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString(30, info.kind == EntryKind::DeviceText ? 'a' : '1'));
        QVERIFY2(box->text().size() == info.limit, qPrintable(info.name + ": " + box->text()));
        // Device text is raised to capitals as it is typed: with a limit of 8, thirty 'a' keys
        // leave "AAAAAAAA".
        if (info.kind == EntryKind::DeviceText) QCOMPARE(box->text(), QString(info.limit, 'A'));
        // The rules object must hold the same text as the box, which shows that each keystroke
        // reaches it.
        QCOMPARE(sheet.Rules().Text(info.name), box->text());
    }
}

void tst_CandCSheet::cancelAndReopen() {
    // The snapshot taken before Open lets the test prove that Cancel stored nothing.
    const QString before = CandCFixture::Snapshot();
    frmCandCConfiguration& sheet = Open();
    auto* label = W<QLineEdit>("txtCurrency(0)");
    label->setFocus();
    QTest::keyClicks(label, "x!");
    // "x!" gives "LABEL 0X": the letter is raised to a capital and '!' is refused.
    QCOMPARE(label->text(), QString("LABEL 0X"));
    W<QComboBox>("cboTotalizer")->setCurrentIndex(0);
    QTest::mouseClick(W<QPushButton>("cmdCancel"), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(CandCFixture::Snapshot(), before);
    // Reopening reads the stored values again: the original label, the totalizer at index 2, and
    // the first tab in front.
    Open();
    QCOMPARE(W<QLineEdit>("txtCurrency(0)")->text(), QString("LABEL 0"));
    QCOMPARE(W<QComboBox>("cboTotalizer")->currentIndex(), 2);
    QCOMPARE(m_sheet->Tabs()->currentIndex(), 0);
}

void tst_CandCSheet::escapeAndCloseBox() {
    const QString before = CandCFixture::Snapshot();
    frmCandCConfiguration& sheet = Open();
    // Escape does not close the sheet; close() hides it, and the unchanged snapshot shows the
    // chkpreset click was not stored.
    W<QCheckBox>("chkpreset")->click();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QVERIFY(sheet.isVisible());
    sheet.close();
    QVERIFY(!sheet.isVisible());
    QCOMPARE(CandCFixture::Snapshot(), before);
}

void tst_CandCSheet::cancelPressReleasedOutside() {
    frmCandCConfiguration& sheet = Open();
    sheet.Tabs()->setCurrentIndex(1);
    auto* preFlow = W<QLineEdit>("txtPreFlow");
    preFlow->setFocus();
    QCOMPARE(preFlow->text(), QString("1500"));  // the raw text while editing
    // Leaving the box checks it once the focus has moved: the message, the focus back.
    QTest::keyClick(preFlow, Qt::Key_A, Qt::ControlModifier);
    // 1000000 is beyond the pre-flow range, so moving the focus to post-flow triggers one message,
    // returns the focus, and restores 1500.
    QTest::keyClicks(preFlow, "1000000");
    W<QLineEdit>("txtPostFlow")->setFocus(Qt::TabFocusReason);
    // The message and the return of the focus arrive through later events, hence the timed wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_platform->messages.shown.size(), 1, kScreenWait);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(preFlow),
                              kScreenWait);
    QCOMPARE(preFlow->text(), QString("1500"));
    m_platform->messages.shown.clear();
    QTest::keyClick(preFlow, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(preFlow, "1000000");
    QTest::mousePress(W<QPushButton>("cmdCancel"), Qt::LeftButton);
    // The release lands at (-20, -20), outside the button, so Cancel is not clicked and the sheet
    // stays open, yet blnCancelPressed is set.
    QTest::mouseRelease(W<QPushButton>("cmdCancel"), Qt::LeftButton, {}, QPoint(-20, -20));
    QCoreApplication::processEvents();
    QVERIFY(sheet.isVisible());
    QVERIFY(sheet.Rules().blnCancelPressed);
    // The number checks are off: leaving the boxes shows nothing.
    preFlow->setFocus();
    // With the flag set, leaving the out-of-range pre-flow and typing 99 into the address both
    // pass without a message.
    W<QLineEdit>("txtAddr")->setFocus();
    QTest::keyClick(W<QLineEdit>("txtAddr"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W<QLineEdit>("txtAddr"), "99");
    W<QCheckBox>("chkPulop")->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(m_platform->messages.shown.isEmpty());
    // Until the next opening.
    Open();
    // A new sheet starts with the flag clear.
    QVERIFY(!m_sheet->Rules().blnCancelPressed);
}

void tst_CandCSheet::tabHops() {
    frmCandCConfiguration& sheet = Open();
    QTabBar* strip = sheet.Tabs()->tabBar();
    sheet.Tabs()->setCurrentIndex(1);
    // Tab from the strip goes to the first control of the current page: chkEnableSecurity on tab
    // 1, cboDecimal on tab 2.
    strip->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(strip, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), W<QWidget>("chkEnableSecurity"));
    sheet.Tabs()->setCurrentIndex(2);
    strip->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(strip, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), W<QWidget>("cboDecimal"));
    // Tab in the totalizer list reaches OK after the pause; Shift+Tab does not.
    auto* totalizer = W<QComboBox>("cboTotalizer");
    totalizer->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(totalizer, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              static_cast<QWidget*>(W<QPushButton>("cmdOK")), kScreenWait);
    totalizer->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(totalizer, Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab is checked after a fixed 300 ms wait, long enough for the delayed hop that Tab
    // triggers.
    QTest::qWait(300);
    QVERIFY(QApplication::focusWidget() != W<QPushButton>("cmdOK"));
    // Tab from Cancel returns to the strip.
    W<QPushButton>("cmdCancel")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(W<QPushButton>("cmdCancel"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(strip));
    // Tab and Shift+Tab out of an address that passes its check go on to OK.
    sheet.Tabs()->setCurrentIndex(1);
    auto* address = W<QLineEdit>("txtAddr");
    // "20" passes the address check, so both directions move on to OK and no message appears.
    for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        address->setFocus(Qt::MouseFocusReason);
        address->selectAll();
        QTest::keyClicks(address, "20");
        QTest::keyClick(address, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  static_cast<QWidget*>(W<QPushButton>("cmdOK")), kScreenWait);
    }
    QVERIFY(m_platform->messages.shown.isEmpty());
    // Enter on a focused Cancel presses Cancel.
    W<QPushButton>("cmdCancel")->setFocus(Qt::OtherFocusReason);
    // Return on a focused Cancel rejects the sheet, the same result as a mouse click.
    QTest::keyClick(W<QPushButton>("cmdCancel"), Qt::Key_Return);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
}

void tst_CandCSheet::helpPerTab() {
    RecordingHelpViewer viewer;
    SetHelpViewer(&viewer);
    // The built help file is copied into the platform folder so that F1 can find it.
    QVERIFY(CopyBuiltHelpFile(m_platform->folder()));
    frmCandCConfiguration& sheet = Open();
    for (int tab = 0; tab < 4; ++tab) {
        sheet.Tabs()->setCurrentIndex(tab);
        QTest::keyClick(&sheet, Qt::Key_F1);
    }
    // F1 is pressed on all four tabs but only three topics are recorded, in tab order, so the
    // fourth tab opens nothing in the viewer.
    QCOMPARE(viewer.topics,
             QStringList({"Language.htm", "CandC Configuration.htm", "Display_Syntax.htm"}));
    for (const QByteArray& page : viewer.pages) QVERIFY(page.contains("<h1>Basic Setup"));
    QVERIFY(m_platform->messages.shown.isEmpty());
    // Without the help file: its message.
    QVERIFY(QFile::remove(QDir(m_platform->folder()).filePath("Tarvo.chm")));
    sheet.Tabs()->setCurrentIndex(2);
    QTest::keyClick(&sheet, Qt::Key_F1);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, GetLabelText("00000102"));
}

void tst_CandCSheet::okThroughLogin() {
    QFile file(QDir(m_platform->folder()).filePath("Passcode.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The passcode file holds one passcode line, ended with CRLF, and is loaded before any login
    // is asked.
    file.write("123456\r\n");
    file.close();
    QVERIFY(GetCCLoginInfoObject()->LoadPasscodeFile());
    // When the sheet asks for the login, this callback answers with the passcode written above.
    m_platform->window.ccLoginAnswer = [] {
        return GetCCLoginInfoObject()->CheckPasscode("123456");
    };
    frmCandCConfiguration& sheet = Open();
    sheet.Tabs()->setCurrentIndex(1);
    auto* oem = W<QLineEdit>("txtOEMMessage");
    oem->setFocus();
    QTest::keyClick(oem, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(oem, "hello");
    // The click clears the emergency stop, which is why the stored value is checked as false.
    W<QCheckBox>("chkEmerstop")->click();
    sheet.Tabs()->setCurrentIndex(2);
    W<QComboBox>("cboTotalizer")->setCurrentIndex(1);
    QTest::mouseClick(W<QPushButton>("cmdOK"), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    // OK asks for the login exactly once before the values are stored.
    QCOMPARE(m_platform->window.ccLoginShown, 1);
    // The lowercase "hello" is stored raised to capitals, the same rule that typingLimits checks
    // for device text.
    QCOMPARE(gobjOEMMessage->GetMessage(), QString("HELLO"));
    QVERIFY(!gobjConfigureIO->GetConfigureIOValues().Item("EmergencyStop").toBool());
    QCOMPARE(gobjDisplaySyntax->GetDisplaySyntax().Item("Totalizer").toInt(), 1);
    // Reopening proves that the three changes were written to the model and are read back by a new
    // sheet.
    Open();
    QCOMPARE(W<QLineEdit>("txtOEMMessage")->text(), QString("HELLO"));
    QVERIFY(!W<QCheckBox>("chkEmerstop")->isChecked());
    QCOMPARE(W<QComboBox>("cboTotalizer")->currentIndex(), 1);
}

QTEST_MAIN(tst_CandCSheet)
#include "tst_candcsheet.moc"
