// The files the program writes have the same bytes under any process locale: a unit file, the
// configuration report's text and both exports of a grid written under the process locale (the
// PC's symbol from QLocale::system()) equal those a run under the "C" locale writes with the same
// PC symbol injected. Registered under locales whose numbers use "," as well.

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "OpenedUnitFile.h"
#include "TestSupport.h"
#include "XlsxSheet.h"
#include "core/Platform.h"
#include "core/modDecimalThousand.h"
#include "printout/SettingsReport.h"
#include "records/RecordExport.h"

namespace {

const char* const kWriteTo = "QDT_WRITE_OUTPUTS_TO";     // the folder of the run under "C"
const char* const kInjected = "QDT_INJECTED_PC_SYMBOL";  // the PC symbol it injects
const QStringList kOutputs{"unit.xml", "report.txt", "export.txt", "sheet1.xml"};

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the outputs into `folder`, with the PC's symbol injected when `injected` is not empty,
// else taken from the process locale.
bool WriteOutputs(const QString& folder, const QString& injected) {
    OpenedUnitFile file(QStringLiteral("."), true);
    if (!file.opened) return false;
    if (injected.isEmpty())
        SetDecimalSource(nullptr);  // QLocale::system()
    else
        file.platform.decimal.symbol = injected;
    file.Refresh();
    const QDir dir(folder);
    ExportGrid grid;
    grid.cells = {{"", "Record 1"}};
    grid.numbers = {{}};
    for (const double value : {0.5, 1234.5, -12.25, 0.0001, 25.7109375}) {
        grid.cells << QStringList{QStringLiteral("Value"), DoubleToText(value)};
        grid.numbers << QList<std::optional<double>>{std::nullopt, value};
    }
    QString error;
    const QString report =
        BuildSettingsReport(IdLabelLookup(), GlobalUnitObjects(), gstrDecimalSymbol);
    return WriteFile(dir.filePath("unit.xml"), file.Bytes()) &&
           WriteFile(dir.filePath("report.txt"), report.toUtf8()) &&
           WriteTextExport(grid, dir.filePath("export.txt"), &error) &&
           WriteSpreadsheetExport(grid, dir.filePath("export.xlsx"), &error) &&
           WriteFile(dir.filePath("sheet1.xml"), Unzip(dir.filePath("export.xlsx"),
                                                       QStringLiteral("xl/worksheets/sheet1.xml")));
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class LocaleBytesTest : public QObject {
    Q_OBJECT
  private slots:
    void sameBytesAsUnderC();
};

void LocaleBytesTest::sameBytesAsUnderC() {
    const QString symbol = QLocale::system().decimalPoint();
    QTemporaryDir here, underC;
    QVERIFY(WriteOutputs(here.path(), QString()));

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QDT_TEST_LOCALE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QString::fromLatin1(kWriteTo), underC.path());
    environment.insert(QString::fromLatin1(kInjected), symbol);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    for (const QString& name : kOutputs) {
        const QByteArray bytes = ReadAll(QDir(here.path()).filePath(name));
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        QVERIFY2(bytes == ReadAll(QDir(underC.path()).filePath(name)), qPrintable(name));
    }
    // The PC's symbol shows where the program writes it, and only there.
    const QByteArray text = ReadAll(QDir(here.path()).filePath("export.txt"));
    QVERIFY(text.contains((QStringLiteral("1234") + symbol + QStringLiteral("5")).toLatin1()));
    const QByteArray sheet = ReadAll(QDir(here.path()).filePath("sheet1.xml"));
    QVERIFY2(sheet.contains("<v>1234.5</v>") && sheet.contains("<pageMargins"), sheet.constData());
    QVERIFY2(!QString::fromLatin1(sheet).contains(QRegularExpression(QStringLiteral("\\d,\\d"))),
             sheet.constData());
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(kWriteTo);
    if (!folder.isEmpty()) return WriteOutputs(folder, qEnvironmentVariable(kInjected)) ? 0 : 1;
    LocaleBytesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localebytes.moc"
