// The two report item lists shipped in data/ against the rules their readers rely on.
#include <QtTest>

#include "TestSupport.h"
#include "model/clsShiftReportFormat.h"

namespace {

struct ListFile {
    QList<QByteArray> lines;  // without their CR LF
    bool crlf = true;         // every line ends in CR LF, no bare LF or CR
};

ListFile ReadList(const QString& name) {
    ListFile list;
    QFile file(QDir(QStringLiteral(QDT_DATA_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return list;
    const QByteArray body = file.readAll();
    if (!body.endsWith("\r\n")) list.crlf = false;
    list.lines = body.split('\n');
    if (!list.lines.isEmpty() && list.lines.last().isEmpty()) list.lines.removeLast();
    for (QByteArray& line : list.lines) {
        if (!line.endsWith('\r')) list.crlf = false;
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (line.contains('\r')) list.crlf = false;
    }
    return list;
}

// The whole number written in two characters ("07", "7 ", " 7"); -1 when it is not one.
int TwoCharNumber(const QByteArray& two) {
    const QByteArray digits = two.trimmed();
    if (two.size() != 2 || digits.isEmpty()) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    return digits.toInt();
}

}  // namespace

class TestReportLabelFiles : public QObject {
    Q_OBJECT
  private slots:
    void lineRules_data();
    void lineRules();
    void specialItems();
    void shippedShiftListDerivesMasterIDs();
};

void TestReportLabelFiles::lineRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("delivery") << "DeliveryReportLabels.txt" << 60 << 61;
    QTest::newRow("shift") << "ShiftReportLabels.txt" << 43 << 49;
}

void TestReportLabelFiles::lineRules() {
    QFETCH(QString, name);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);
    const ListFile list = ReadList(name);
    QVERIFY(list.crlf);
    QVERIFY2(list.lines.size() >= minLines && list.lines.size() <= maxLines,
             qPrintable(QString::number(list.lines.size())));
    QSet<int> customLabels = {71, 72, 73, 74};
    for (int n = 1; n <= list.lines.size(); ++n) {
        const QByteArray raw = list.lines.at(n - 1);
        for (char c : raw) QVERIFY2(c >= 0x20 && c < 0x7F, raw.constData());
        const QByteArray line = raw.trimmed();
        QVERIFY2(line.size() >= 4, raw.constData());
        QCOMPARE(TwoCharNumber(line.left(2)), n);
        const int label = TwoCharNumber(line.right(2));
        // A label the unit prints: 1 to 83 or 91 to 99 (0 is never edited, 84 to 90 are not
        // used by the unit and 85 marks an empty position).
        QVERIFY2((label >= 1 && label <= 83) || (label >= 91 && label <= 99), raw.constData());
        customLabels.remove(label);
    }
    QVERIFY(customLabels.isEmpty());  // every custom-field heading has its item
}

void TestReportLabelFiles::specialItems() {
    const ListFile delivery = ReadList("DeliveryReportLabels.txt");
    const ListFile shift = ReadList("ShiftReportLabels.txt");
    QVERIFY(delivery.lines.size() >= 25 && shift.lines.size() >= 6);
    const auto label = [](const ListFile& list, int item) {
        return TwoCharNumber(list.lines.at(item - 1).trimmed().right(2));
    };
    // Custom fields 1 to 4: delivery items 9 to 12, shift items 3 to 6, printer labels 71 to 74,
    // and no other item uses those labels.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(label(delivery, 9 + k), 71 + k);
        QCOMPARE(label(shift, 3 + k), 71 + k);
    }
    for (int item = 1; item <= delivery.lines.size(); ++item)
        if (item < 9 || item > 12)
            QVERIFY(label(delivery, item) < 71 || label(delivery, item) > 74);
    for (int item = 1; item <= shift.lines.size(); ++item)
        if (item < 3 || item > 6) QVERIFY(label(shift, item) < 71 || label(shift, item) > 74);
    // Delivery item 24 is the temperature-compensated item: with compensation on, the list of
    // available items shows label p + 1 (p from line 24) and the layouts label q - 1 (q from
    // line 25); both must name the same label, one the unit prints.
    const int p = label(delivery, 24);
    const int q = label(delivery, 25);
    QCOMPARE(p + 1, q - 1);
    QVERIFY(p + 1 >= 1 && p + 1 <= 83);
}

void TestReportLabelFiles::shippedShiftListDerivesMasterIDs() {
    FakePlatform platform;
    QVERIFY(platform.CopyDataFile("ShiftReportLabels.txt"));
    const ListFile list = ReadList("ShiftReportLabels.txt");
    clsShiftReportFormat format;
    QByteArray reply;
    for (int item = 1; item <= list.lines.size(); ++item) reply.append(static_cast<char>(item));
    reply.append(QByteArray(75 - reply.size(), '\0'));
    QVERIFY(format.StoreUploadString({reply}));
    const QList<quint8> ids = format.GetMasterID();
    for (int item = 1; item <= list.lines.size(); ++item)
        QCOMPARE(int(ids.at(item - 1)), TwoCharNumber(list.lines.at(item - 1).trimmed().right(2)));
    QCOMPARE(ids.at(list.lines.size()), quint8(85));
}

QTEST_GUILESS_MAIN(TestReportLabelFiles)
#include "tst_reportlabelfiles.moc"
