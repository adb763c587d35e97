// Data check of the built help file: every topic a window asks for is a page of Tarvo.chm, both
// the topics of the program's topic table and every topic name the sources pass to the viewer.

#include <QtTest>

#include "SourceTexts.h"
#include "core/modServices.h"

namespace {

// The topic of each window (F1, and Help > Contents for the main window).
const QStringList kTopicTable = {QStringLiteral("Overview.htm"),
                                 QStringLiteral("File_New.htm"),
                                 QStringLiteral("File_Download.htm"),
                                 QStringLiteral("File_Compare.htm"),
                                 QStringLiteral("Enter_Security_Code.htm"),
                                 QStringLiteral("C_and_C_login.htm"),
                                 QStringLiteral("Security.htm"),
                                 QStringLiteral("Restart.htm"),
                                 QStringLiteral("System_address.htm"),
                                 QStringLiteral("Printer_option.htm"),
                                 QStringLiteral("Defaults.htm"),
                                 QStringLiteral("Relay_control.htm"),
                                 QStringLiteral("Time_delays.htm"),
                                 QStringLiteral("Date_format.htm"),
                                 QStringLiteral("Version_number.htm"),
                                 QStringLiteral("Language.htm"),
                                 QStringLiteral("CandC Configuration.htm"),
                                 QStringLiteral("Display_Syntax.htm"),
                                 QStringLiteral("Fuel_Sources.htm"),
                                 QStringLiteral("Temperature.htm"),
                                 QStringLiteral("Meter_Calibration_At_Site.htm"),
                                 QStringLiteral("price_code_table.htm"),
                                 QStringLiteral("Tax.htm"),
                                 QStringLiteral("Report_formats.htm"),
                                 QStringLiteral("Retrieve_records.htm"),
                                 QStringLiteral("Shift.htm")};

// Every quoted topic name ("Print.htm") in the sources, with where it is.
QMap<QString, QString> SourceTopics() {
    return SourceTexts(QRegularExpression(QStringLiteral("\"([^\"\\\\\\n]+\\.htm)\"")));
}

}  // namespace

class TestHelpTopics : public QObject {
    Q_OBJECT
  private slots:
    void topicIsAPage_data();
    void topicIsAPage();
};

void TestHelpTopics::topicIsAPage_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("askedBy");
    for (const QString& topic : kTopicTable)
        QTest::newRow(qPrintable(QStringLiteral("table: ") + topic)) << topic << "the topic table";
    const QMap<QString, QString> sources = SourceTopics();
    QVERIFY2(sources.size() >= kTopicTable.size(), "the sources name fewer topics than the table");
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        QTest::newRow(qPrintable(QStringLiteral("source: ") + it.key())) << it.key() << it.value();
}

// The topic is in the built help file as a page of its own, not the viewer's stand-in text.
void TestHelpTopics::topicIsAPage() {
    QFETCH(QString, topic);
    QFETCH(QString, askedBy);
    bool ok = false;
    const QByteArray page = ReadHelpObject(QStringLiteral(QDT_BIN_DIR "/Tarvo.chm"), topic, &ok);
    QVERIFY2(ok, qPrintable(topic + ", asked for by " + askedBy + ", is not in Tarvo.chm"));
    QVERIFY2(page.contains("<h1>") && page.contains("</body>"), page.constData());
}

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
