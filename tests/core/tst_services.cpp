#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/modWait.h"

namespace {

class RecordingHelpViewer : public IHelpViewer {
  public:
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray& html) override {
        shown.append({helpFile, topic, html});
    }
    struct Shown {
        QString file, topic;
        QByteArray html;
    };
    QList<Shown> shown;
};

// A language file of 835 lines whose messages the services show.
void LoadLabels(const QString& folder) {
    QByteArray content;
    content += "00000015 Default file cannot be read\r\n";
    content += "00000102 Help file missing\r\n";
    for (int i = 2; i < 835; ++i)
        content += "2000" + QByteArray::number(i).rightJustified(4, '0') + " x\r\n";
    QFile file(QDir(folder).filePath(QStringLiteral("English.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(LoadLabelStore(0));
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

class TestServices : public QObject {
    Q_OBJECT
  private slots:
    void init() { SetHelpViewer(&viewer); }
    void cleanup() {
        SetHelpViewer(nullptr);
        viewer.shown.clear();
        gobjAllLabels.reset();
        gobjDefaultXml.reset();
    }
    void helpTopicFromCompiledFile();
    void helpFileMissingOrDamaged_data();
    void helpFileMissingOrDamaged();
    void registryAndSpreadsheet();
    void defaultFile_data();
    void defaultFile();
    void waitKeepsEventsFlowing();
    void waitOfNothingProcessesNothing();

  private:
    RecordingHelpViewer viewer;
};

void TestServices::helpTopicFromCompiledFile() {
    FakePlatform platform;
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    QVERIFY(QFile::copy(QStringLiteral(QDT_BIN_DIR "/Tarvo.chm"), chm));
    ShowHelpTopic(chm, QStringLiteral("Overview.htm"));
    QCOMPARE(viewer.shown.size(), 1);
    QCOMPARE(viewer.shown[0].file, chm);
    QCOMPARE(viewer.shown[0].topic, QStringLiteral("Overview.htm"));
    QVERIFY(viewer.shown[0].html.contains("<h1>QDT4 Tarvo Program</h1>"));
    QVERIFY(platform.messages.shown.isEmpty());
    bool ok = true;
    ReadHelpObject(chm, QStringLiteral("No_such_topic.htm"), &ok);
    QVERIFY(!ok);
}

void TestServices::helpFileMissingOrDamaged_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a help file") << QByteArray("<html>plain text</html>");
}

void TestServices::helpFileMissingOrDamaged() {
    QFETCH(QByteArray, content);
    FakePlatform platform;
    LoadLabels(platform.folder());
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    if (!content.isEmpty()) WriteFile(chm, content);
    ShowHelpTopic(chm, QStringLiteral("Overview.htm"));
    QVERIFY(viewer.shown.isEmpty());
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text, QStringLiteral("Help file missing"));
    QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
    QCOMPARE(platform.messages.shown[0].icon, MsgIcon::None);
}

void TestServices::registryAndSpreadsheet() {
    FakePlatform platform;
    QVERIFY(IsExcelInstalled());
    const QString key = QStringLiteral("Excel.Sheet\\CurVer");
    QCOMPARE(QueryRegistryValue(key, QString(), QStringLiteral("none")).toString(),
             QStringLiteral("none"));
    QVERIFY(!QueryRegistryValue(key, QString()).isValid());
    {
        QSettings settings(ProgramFile(QStringLiteral("Settings.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Excel.Sheet/CurVer/Default"), QStringLiteral("E.12"));
        settings.setValue(QStringLiteral("Excel.Sheet/CurVer/Named"), 7);
    }
    QCOMPARE(QueryRegistryValue(key, QString()).toString(), QStringLiteral("E.12"));
    QCOMPARE(QueryRegistryValue(key, QStringLiteral("Named")).toInt(), 7);
}

void TestServices::defaultFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::newRow("well-formed")
        << QByteArray("<?xml version=\"1.0\"?><QDT4><Setup><A>1</A></Setup><CandC/></QDT4>")
        << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("malformed") << QByteArray("<QDT4><Setup></QDT4>") << false;
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << false;
}

void TestServices::defaultFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    FakePlatform platform;
    LoadLabels(platform.folder());
    if (!content.isEmpty()) WriteFile(ProgramFile(QStringLiteral("Default.xml")), content);
    QCOMPARE(LoadDefaultFile(), loads);
    QVERIFY(gobjDefaultXml);
    if (loads) {
        QVERIFY(platform.messages.shown.isEmpty());
        QCOMPARE(QString::fromUtf8(gobjDefaultXml->document_element().name()),
                 QStringLiteral("QDT4"));
        QCOMPARE(gobjDefaultXml->child("QDT4").child("Setup").child("A").text().as_int(), 1);
    } else {
        QCOMPARE(platform.messages.shown.size(), 1);
        QCOMPARE(platform.messages.shown[0].text, QStringLiteral("Default file cannot be read"));
        QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
        QVERIFY(!gobjDefaultXml->document_element());
    }
}

void TestServices::waitKeepsEventsFlowing() {
    // A handler that runs inside the wait starts a wait of its own, which ends first.
    QElapsedTimer clock;
    clock.start();
    qint64 innerEnded = -1;
    QTimer::singleShot(10, this, [&] {
        WaitMilliseconds(80.0f);
        innerEnded = clock.elapsed();
    });
    WaitMilliseconds(30.5f);
    const qint64 outerEnded = clock.elapsed();
    QVERIFY2(innerEnded >= 90, qPrintable(QString::number(innerEnded)));
    QVERIFY(outerEnded >= innerEnded);

    // Never shorter than asked for.
    for (float ms : {1.0f, 25.0f, 120.0f}) {
        clock.restart();
        WaitMilliseconds(ms);
        QVERIFY2(clock.elapsed() >= qint64(ms), qPrintable(QString::number(clock.elapsed())));
    }
}

void TestServices::waitOfNothingProcessesNothing() {
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&] { ran = true; }, Qt::QueuedConnection);
    WaitMilliseconds(0.0f);
    WaitMilliseconds(-5.0f);
    QVERIFY(!ran);
    WaitMilliseconds(1.0f);
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
