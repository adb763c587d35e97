// Replays every file of fuzz/corpus/<target>/ through the target's entry point. A target without
// a corpus folder, or with an empty one, fails: every target has seeds.
#include <QDir>
#include <QtTest>

#include "FuzzTarget.h"

// One data row per corpus file of each registered target, and one failing row for any target
// without files.
class TestFuzzCorpus : public QObject {
    Q_OBJECT
  private slots:
    // Runs the shared fuzz setup once, before any row is replayed.
    void initTestCase() { FuzzSetUpOnce(); }
    void replay_data();
    void replay();
};

void TestFuzzCorpus::replay_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    // An empty registry fails the data function itself, so no target can pass by having no rows.
    QVERIFY(!FuzzRegistry().empty());
    for (const auto& [name, entry] : FuzzRegistry()) {
        const QString target = QString::fromStdString(name);
        const QDir dir(QStringLiteral(QDT_FUZZ_CORPUS_DIR "/") + target);
        // Sorting by name keeps the row order the same from run to run.
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        // A target without files gets a row with an empty path, which `replay` then fails.
        if (files.isEmpty()) QTest::addRow("%s has no corpus", qPrintable(target)) << target << "";
        for (const QString& file : files)
            QTest::addRow("%s/%s", qPrintable(target), qPrintable(file))
                << target << dir.filePath(file);
    }
}

void TestFuzzCorpus::replay() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    // This check is what turns a missing corpus into a failure instead of a skipped row.
    QVERIFY2(!path.isEmpty(), "every target needs seed files in fuzz/corpus/<target>/");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto entry = FuzzRegistry().at(target.toStdString());
    // Each seed must run through its entry point and return 0.
    QCOMPARE(entry(reinterpret_cast<const uint8_t*>(bytes.constData()),
                   static_cast<size_t>(bytes.size())),
             0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
