// A help file that is missing, damaged or cut short never ends the program: Help > Contents and
// F1 on File > Print show message 00000102, and the program goes on. Every damaged file is made
// from the built Tarvo.chm in the test's own program folder. A row that ended the program (a
// crash in the help file library, an exception out of a key handler) ends this test with it.

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QtTest>

#include "OpenedUnitFile.h"
#include "ScreenWait.h"
#include "app/frmHelpViewer.h"
#include "app/frmMain.h"
#include "printout/frmPrint.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray BuiltHelpFile() {
    return ReadAll(QStringLiteral(QDT_BIN_DIR "/Tarvo.chm"));
}

// The shipped English text of a message, read from the language file itself.
QString ShippedText(const QByteArray& id) {
    for (const QByteArray& line : ReadAll(QStringLiteral(QDT_DATA_DIR "/English.txt")).split('\n'))
        if (line.startsWith(id + ' '))
            return QString::fromLatin1(line.mid(id.size() + 1).trimmed());
    return QStringLiteral("(no text %1)").arg(QString::fromLatin1(id));
}

// The heading a topic's page opens with, from its source.
QString TopicHeading(const QString& topic) {
    const QString html =
        QString::fromUtf8(ReadAll(QStringLiteral(QDT_SOURCE_DIR "/data/help/") + topic));
    static const QRegularExpression h1(QStringLiteral("<h1>(.*?)</h1>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return QTextDocumentFragment::fromHtml(h1.match(html).captured(1)).toPlainText().simplified();
}

// The offset of the byte after the first `name` in the help file's directory; -1 without it.
qsizetype AfterName(const QByteArray& file, const QByteArray& name) {
    const qsizetype at = file.indexOf(name);
    return at < 0 ? -1 : at + name.size();
}

// The offset after the directory's variable-length number at `at` (7 bits a byte, the high bit
// set on every byte but the last).
qsizetype AfterNumber(const QByteArray& file, qsizetype at) {
    while (at < file.size() && (quint8(file.at(at)) & 0x80)) ++at;
    return at + 1;
}

}  // namespace

class tst_DamagedHelp : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpPaths_data();
    void helpPaths();

  private:
    std::unique_ptr<OpenedUnitFile> m_file;  // the program folder, and a unit file for Print
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<frmPrint> m_print;
};

void tst_DamagedHelp::initTestCase() {
    m_file = std::make_unique<OpenedUnitFile>();
    QVERIFY(m_file->opened);
    m_main = std::make_unique<frmMain>();
    SetMainWindow(m_main.get());
    m_main->Load();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), kScreenWait));
    m_print = std::make_unique<frmPrint>();
    m_print->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_print.get(), kScreenWait));
}

void tst_DamagedHelp::cleanupTestCase() {
    m_print.reset();
    SetMainWindow(nullptr);
    m_main.reset();
    m_file.reset();
}

void tst_DamagedHelp::helpPaths_data() {
    QTest::addColumn<bool>("present");     // a help file lies in the program folder
    QTest::addColumn<QByteArray>("help");  // its bytes
    QTest::addColumn<bool>("ownDigest");   // its digest file records these bytes, not the build's
    QTest::addColumn<bool>("sound");       // the topics are shown

    const QByteArray built = BuiltHelpFile();
    QVERIFY(built.size() > 10000);
    QTest::newRow("sound") << true << built << false << true;
    QTest::newRow("missing") << false << QByteArray() << false << false;

    // The length of the #SYSTEM record made 2^39 (offset 283 in today's build): the six bytes after
    // its name, section and offset.
    const qsizetype system = AfterNumber(built, AfterName(built, "/#SYSTEM") + 1);
    QVERIFY(system > 0 && system + 6 < built.size());
    QByteArray huge = built;
    huge.replace(system, 6, QByteArray::fromHex("908080808000"));
    QTest::newRow("#SYSTEM length 2^39") << true << huge << false << false;
    // As if the file had been damaged before the build recorded its digest: nothing but the
    // check of the claimed length stands between it and an allocation of 512 GiB.
    QTest::newRow("#SYSTEM length 2^39, its digest recorded") << true << huge << true << false;

    // The section of the compressed pages' reset table made 0x23 (offset 0x586 in today's
    // build): the help file library divides by zero opening it.
    const qsizetype section = AfterName(built, "InstanceData/ResetTable");
    QVERIFY(section > 0 && built.at(section) == 0);
    QByteArray reset = built;
    reset[section] = 0x23;
    QTest::newRow("reset table section 0x23") << true << reset << false << false;

    QTest::newRow("cut to half") << true << built.left(built.size() / 2) << false << false;
    // Its pages cannot be read whole: not a page naming the topic, but the message.
    QTest::newRow("cut to half, its digest recorded")
        << true << built.left(built.size() / 2) << true << false;

    QRandomGenerator random(0x5eed);
    for (int i = 0; i < 200; ++i) {
        const qsizetype at = random.bounded(int(built.size()));
        const quint8 flip = quint8(1 + random.bounded(255));
        QByteArray changed = built;
        changed[at] = char(quint8(changed.at(at)) ^ flip);
        QTest::addRow("byte 0x%llx ^ 0x%02x", qlonglong(at), flip)
            << true << changed << false << false;
    }
    for (int i = 0; i < 5; ++i) {
        const qsizetype size = random.bounded(int(built.size()));
        QTest::addRow("cut to %lld bytes", qlonglong(size))
            << true << built.left(size) << false << false;
    }
}

// Help > Contents and F1 on File > Print with the row's help file: the overview and the print
// topic for a sound file; for any other, message 00000102 on each, and the program goes on.
void tst_DamagedHelp::helpPaths() {
    QFETCH(bool, present);
    QFETCH(QByteArray, help);
    QFETCH(bool, ownDigest);
    QFETCH(bool, sound);
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    QFile::remove(chm);
    QFile::remove(chm + ".sha256");
    if (present) {
        QVERIFY(CopyBuiltHelpFile(m_file->platform.folder()));
        QVERIFY(WriteAll(chm, help));
    }
    if (ownDigest) {
        const QByteArray digest = QCryptographicHash::hash(help, QCryptographicHash::Sha256);
        QVERIFY(WriteAll(chm + ".sha256", digest.toHex() + "  Tarvo.chm\n"));
    }

    QList<ShownMessage>& messages = m_file->platform.messages.shown;
    messages.clear();
    frmHelpViewer viewer;
    SetHelpViewer(&viewer);
    const auto check = [&](const QString& path, const QString& topic) {
        auto* browser = viewer.findChild<QTextBrowser*>();
        if (sound) {
            QVERIFY2(messages.isEmpty(), qPrintable(path + ": " + messages.value(0).text));
            QVERIFY(QTest::qWaitForWindowExposed(&viewer, kScreenWait));
            QCOMPARE(viewer.CurrentTopic(), topic);
            QVERIFY2(browser->toPlainText().simplified().startsWith(TopicHeading(topic)),
                     qPrintable(path + ": " + browser->toPlainText().left(80)));
            QVERIFY(viewer.findChild<QTreeWidget*>()->topLevelItemCount() > 2);
        } else {
            QVERIFY2(!viewer.isVisible(),
                     qPrintable(path + ": " + browser->toPlainText().left(80)));
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0].text, ShippedText("00000102"));
            QCOMPARE(messages[0].buttons, MsgButtons::OK);
        }
        viewer.close();
        messages.clear();
    };

    m_main->MenuAction(QStringLiteral("mnuContents"))->trigger();
    check(QStringLiteral("Help > Contents"), QStringLiteral("Overview.htm"));
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(m_print.get(), Qt::Key_F1);
    check(QStringLiteral("F1 on File > Print"), QStringLiteral("Print.htm"));
    if (QTest::currentTestFailed()) return;
    SetHelpViewer(nullptr);

    // The program goes on: both windows are there and answer.
    QVERIFY(m_main->isVisible() && m_print->isVisible());
}

QTEST_MAIN(tst_DamagedHelp)
#include "tst_damagedhelp.moc"
