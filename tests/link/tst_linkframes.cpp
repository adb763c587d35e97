// Frames, reply verification, the log lines of a reply, command tables and family selection.

#include <QtTest>

#include "TestSupport.h"
#include "core/modLog.h"
#include "link/CommandTables.h"
#include "link/OBCFrame.h"
#include "link/clsCommunicationOBC.h"

namespace {

// Turns spaced hex text such as "45 10" into the bytes 0x45 0x10.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A user reply frame (escaped where needed) and its checksum byte.
quint8 UserChecksum(const QByteArray& data, bool bad) {
    // The sum starts from the four header bytes that follow the opening flag in a user reply, then
    // adds each data byte.
    unsigned sum = 0xFF + 0x01 + 0x43 + 0x1C;
    for (char c : data) sum += quint8(c);
    // Negating the low byte makes header, data and checksum sum to 0 mod 256; bad adds one, so
    // that sum ends at 1 and verification must refuse the reply.
    return quint8((0u - sum + (bad ? 1u : 0u)) & 0xFF);
}

// Builds flag, header, data and checksum, with each 0x7E or 0x7D in data or checksum written as
// 0x7D then the byte xor 0x20 (7E becomes 7D 5E), then the closing flag.
QByteArray UserReply(const QByteArray& data, bool bad) {
    QByteArray out = Hex("7E FF 01 43 1C");
    QByteArray body = data;
    body.append(char(UserChecksum(data, bad)));
    for (char c : body) {
        if (quint8(c) == 0x7E || quint8(c) == 0x7D) {
            out.append('\x7D');
            out.append(char(quint8(c) ^ 0x20));
        } else {
            out.append(c);
        }
    }
    out.append('\x7E');
    return out;
}

// Reads QDT4Log.log from the given folder as Latin-1 and splits it on CRLF; a file that cannot be
// opened gives an empty list, which cannot match the expected lines.
QStringList MainLogLines(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("QDT4Log.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // Drop the start heading (five lines after the first blank) and what follows the replies.
    return lines.mid(5);
}

}  // namespace

class TestLinkFrames : public QObject {
    Q_OBJECT
  private slots:
    void packetize_data();
    void packetize();
    void parse_data();
    void parse();
    void replyLogLines_data();
    void replyLogLines();
    void tableCounts_data();
    void tableCounts();
    void tableRows_data();
    void tableRows();
    void f0aAndF09Identical();
    void familySelection();
    void linkAddressByte();
    void setLogLine();
};

// Each expected frame is flag, address byte, FF, message, checksum, flag. The checksum makes
// address, FF, message and checksum sum to 0 mod 256: 01+FF+45+10 = 0x155, low byte 0x55, and
// 0x100-0x55 = 0xAB.
void TestLinkFrames::packetize_data() {
    QTest::addColumn<quint8>("head");
    QTest::addColumn<quint8>("device");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("E 10") << quint8(1) << quint8(0) << Hex("45 10") << Hex("7E 01 FF 45 10 AB 7E");
    // The checksum is taken over the unescaped bytes, 01+FF+44+0E+7E+05 = 0x1D5, giving 0x2B,
    // while the 7E data byte goes out as 7D 5E.
    QTest::newRow("data 7E escaped")
        << quint8(1) << quint8(0) << Hex("44 0E 7E 05") << Hex("7E 01 FF 44 0E 7D 5E 05 2B 7E");
    QTest::newRow("data 7D escaped")
        << quint8(1) << quint8(0) << Hex("44 0E 7D 05") << Hex("7E 01 FF 44 0E 7D 5D 05 2C 7E");
    // Device 1 turns head 1 into the address byte 0x81; the checksum uses 0x81: 81+FF+56+00 =
    // 0x1D6 gives 0x2A.
    QTest::newRow("board selector")
        << quint8(1) << quint8(1) << Hex("56 00") << Hex("7E 81 FF 56 00 2A 7E");
    // 01+FF+45+3D = 0x182 gives checksum 0x7E, which is itself escaped to 7D 5E; with 3E the sum
    // 0x183 gives 0x7D, sent as 7D 5D.
    QTest::newRow("checksum 7E escaped")
        << quint8(1) << quint8(0) << Hex("45 3D") << Hex("7E 01 FF 45 3D 7D 5E 7E");
    QTest::newRow("checksum 7D escaped")
        << quint8(1) << quint8(0) << Hex("45 3E") << Hex("7E 01 FF 45 3E 7D 5D 7E");
    // Address 0x7E and 0xFF itself are never escaped.
    QTest::newRow("address 7E plain")
        << quint8(0x7E) << quint8(0) << Hex("45 10") << Hex("7E 7E FF 45 10 2E 7E");
    QTest::newRow("several escapes") << quint8(1) << quint8(0) << Hex("44 0E 7E 7D 7E")
                                     << Hex("7E 01 FF 44 0E 7D 5E 7D 5D 7D 5E 35 7E");
}

void TestLinkFrames::packetize() {
    QFETCH(quint8, head);
    QFETCH(quint8, device);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, frame);
    // Comparing spaced hex text rather than raw bytes makes a failing row print readable frames.
    QCOMPARE(PacketizeOBCFrame(OBCAddressByte(head, device), message).toHex(' '), frame.toHex(' '));
}

// Found means FindOBCFrame accepts the reply for the expected echo; ParseOBCResponse then returns
// the bytes after the echo, or empty. In each accepted row FF, the third byte, echo, data and
// checksum sum to 0 mod 256.
void TestLinkFrames::parse_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::newRow("ack code 0") << Hex("7E FF 01 41 00 BF 7E") << QByteArray("A") << Hex("00")
                                << true;
    QTest::newRow("ack without data")
        << Hex("7E FF 01 41 BF 7E") << QByteArray("A") << QByteArray() << true;
    QTest::newRow("read C 0D") << Hex("7E FF 01 43 0D 02 AE 7E") << QByteArray("C\x0D") << Hex("02")
                               << true;
    // The third byte 09 instead of 01 is accepted; its checksum is recomputed: FF+09+43+0D+02 =
    // 0x15A gives 0xA6.
    QTest::newRow("third byte not compared")
        << Hex("7E FF 09 43 0D 02 A6 7E") << QByteArray("C\x0D") << Hex("02") << true;
    // The data arrives as 7D 5E and comes back as one 0x7E; checksum 0x32 is over the unescaped
    // 0x7E.
    QTest::newRow("escaped data counts once")
        << Hex("7E FF 01 43 0D 7D 5E 32 7E") << QByteArray("C\x0D") << Hex("7E") << true;
    QTest::newRow("junk before frame")
        << Hex("00 55 13 7E FF 01 41 00 BF 7E") << QByteArray("A") << Hex("00") << true;
    QTest::newRow("wrong checksum")
        << Hex("7E FF 01 43 0D 02 AF 7E") << QByteArray("C\x0D") << QByteArray() << false;
    QTest::newRow("wrong echo") << Hex("7E FF 01 43 0E 02 AD 7E") << QByteArray("C\x0D")
                                << QByteArray() << false;
    // 7D 63 unescapes to 0x43, the right echo, yet the reply is refused: the echo must arrive
    // unescaped.
    QTest::newRow("escaped echo refused")
        << Hex("7E FF 01 7D 63 0D 02 AE 7E") << QByteArray("C\x0D") << QByteArray() << false;
    QTest::newRow("no closing flag")
        << Hex("7E FF 01 43 0D 02 AE") << QByteArray("C\x0D") << QByteArray() << false;
    // Two flags with nothing between them leave nothing to search.
    QTest::newRow("too short to search")
        << Hex("7E 7E") << QByteArray("C\x0D") << QByteArray() << false;
    QTest::newRow("no FF after flag")
        << Hex("7E 01 01 43 0D 02 AE 7E") << QByteArray("C\x0D") << QByteArray() << false;
    // An escape byte directly before the closing flag has no byte to unescape, so the frame is
    // refused.
    QTest::newRow("escape before closing flag")
        << Hex("7E FF 01 41 00 7D 7E") << QByteArray("A") << QByteArray() << false;
    // The frame has 5002 content bytes before the closing flag; it must be refused as larger than
    // the buffer, even though the flag is there.
    QByteArray huge = Hex("7E FF 01 41");
    huge.append(QByteArray(5000, '\x01'));
    huge.append(Hex("00 7E"));
    QTest::newRow("content beyond buffer") << huge << QByteArray("A") << QByteArray() << false;
}

void TestLinkFrames::parse() {
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, data);
    QFETCH(bool, found);
    OBCRxBuffer buffer;
    QCOMPARE(FindOBCFrame(raw, expected, buffer), found);
    QCOMPARE(ParseOBCResponse(raw, expected, buffer).toHex(' '), data.toHex(' '));
}

// The expected lines in order: "Raw: ", the raw bytes as $XX joined by commas, "RSP: ", the
// returned data the same way or "Not the expected command", then a blank line.
void TestLinkFrames::replyLogLines_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("verified read")
        << Hex("7E FF 01 43 0D 02 AE 7E") << QByteArray("C\x0D") << Hex("02")
        << QStringList{"Raw: ", "$7E,$FF,$01,$43,$0D,$02,$AE,$7E", "RSP: ", "$02", ""};
    QTest::newRow("ack without data")
        << Hex("7E FF 01 41 BF 7E") << QByteArray("A") << QByteArray()
        << QStringList{"Raw: ", "$7E,$FF,$01,$41,$BF,$7E", "RSP: ", "", ""};
    QTest::newRow("not found") << Hex("7E FF 01 43 0D 02 AF 7E") << QByteArray("C\x0D")
                               << QByteArray()
                               << QStringList{"Raw: ", "$7E,$FF,$01,$43,$0D,$02,$AF,$7E",
                                              "RSP: ", "Not the expected command", ""};
    // User 2, passcode 862417, rights 01 01: the passcode bytes never reach the log.
    const QByteArray user = Hex("01 38 36 32 34 31 37 01 01");
    const QString stars = QStringLiteral("$2A,$2A,$2A,$2A,$2A,$2A");
    QTest::newRow("user reply masked")
        << UserReply(user, false) << QByteArray("C\x1C") << user
        << QStringList{"Raw: ",
                       "$7E,$FF,$01,$43,$1C,$01," + stars + ",$01,$01," +
                           FormatHexByte(UserChecksum(user, false)) + ",$7E",
                       "RSP: ", "$01," + stars + ",$01,$01", ""};
    // An escaped passcode byte is hidden together with its escape byte.
    const QByteArray odd = Hex("00 7E 31 32 33 34 35 00 00");
    QTest::newRow("escaped passcode byte masked")
        << UserReply(odd, false) << QByteArray("C\x1C") << odd
        << QStringList{"Raw: ",
                       "$7E,$FF,$01,$43,$1C,$00,$2A," + stars + ",$00,$00," +
                           FormatHexByte(UserChecksum(odd, false)) + ",$7E",
                       "RSP: ", "$00," + stars + ",$00,$00", ""};
    // With a bad checksum the parse returns nothing and RSP says not expected, but the raw line
    // still stays masked.
    QTest::newRow("user reply with bad checksum masked")
        << UserReply(user, true) << QByteArray("C\x1C") << QByteArray()
        << QStringList{"Raw: ",
                       "$7E,$FF,$01,$43,$1C,$01," + stars + ",$01,$01," +
                           FormatHexByte(UserChecksum(user, true)) + ",$7E",
                       "RSP: ", "Not the expected command", ""};
}

void TestLinkFrames::replyLogLines() {
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    FakePlatform platform;
    // Logging brackets only the parse, and the file is read after EndLogging.
    StartLogging();
    OBCRxBuffer buffer;
    const QByteArray result = ParseOBCResponse(raw, expected, buffer);
    EndLogging();
    QCOMPARE(result.toHex(' '), data.toHex(' '));
    // Only the first five lines after the heading are compared; anything after them is ignored.
    QCOMPARE(MainLogLines(platform.folder()).mid(0, 5), lines);
}

// The unknown family "---" must give empty tables; a meter ID length of -1 skips that check, since
// there is no row to read.
void TestLinkFrames::tableCounts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("readRows");
    QTest::addColumn<int>("setSlots");
    QTest::addColumn<int>("meterIdLength");
    QTest::newRow("F0A") << "F0A" << 37 << 30 << 22;
    QTest::newRow("F09") << "F09" << 37 << 30 << 22;
    QTest::newRow("F08") << "F08" << 36 << 29 << 16;
    QTest::newRow("unknown") << "---" << 0 << 0 << -1;
}

void TestLinkFrames::tableCounts() {
    QFETCH(QString, family);
    QFETCH(int, readRows);
    QFETCH(int, setSlots);
    QFETCH(int, meterIdLength);
    const OBCUploadTable read = BuildUploadTable(family);
    const OBCSetTable set = BuildSetTable(family);
    QCOMPARE(read.size(), readRows);
    QCOMPARE(set.size(), setSlots);
    if (meterIdLength >= 0) QCOMPARE(read.at(ReadMeterIdCmd).RspLen[0], meterIdLength);
    // Every filled set row is acknowledged by "A"; only row 34 has a second read variant.
    for (int r = 0; r < set.size(); ++r)
        QCOMPARE(set.at(r).AckCode, set.at(r).CmdCode.isEmpty() ? QByteArray() : "A");
    for (int r = 0; r < read.size(); ++r)
        QCOMPARE(read.at(r).ReqSub[1].isEmpty(), r != ReadTransactionsCmd);
}

void TestLinkFrames::tableRows_data() {
    // family, table ("R" read / "S" set), row, variant, request bytes, reply echo, length
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<int>("length");
    // Every row in the loop is added once per family, named with the family as a prefix; the rows
    // after the loop pin the slots where families differ.
    const QStringList families = {"F0A", "F09", "F08"};
    for (const QString& f : families) {
        const QByteArray n = f.toLatin1();
        QTest::newRow(n + " price") << f << "R" << 0 << 0 << Hex("45 00") << Hex("43 00") << 6;
        QTest::newRow(n + " user") << f << "R" << 4 << 0 << Hex("45 1C") << Hex("43 1C") << 9;
        QTest::newRow(n + " system options")
            << f << "R" << 6 << 0 << Hex("5A 00") << Hex("58 01") << 2;
        QTest::newRow(n + " time") << f << "R" << 10 << 0 << Hex("47 69") << Hex("46 69") << 0;
        QTest::newRow(n + " head version")
            << f << "R" << 13 << 0 << Hex("56 00") << Hex("55 00") << 18;
        QTest::newRow(n + " IB version")
            << f << "R" << 14 << 0 << Hex("56 00") << Hex("55 00") << 18;
        QTest::newRow(n + " delivery options")
            << f << "R" << 22 << 0 << Hex("45 17") << Hex("43 17") << 212;
        QTest::newRow(n + " printer type")
            << f << "R" << 27 << 0 << Hex("45 1D") << Hex("43 1D") << 0;
        QTest::newRow(n + " C and C mode")
            << f << "R" << 30 << 0 << Hex("54 01") << Hex("4D 01") << 1;
        QTest::newRow(n + " probe") << f << "R" << 33 << 0 << Hex("47 74") << Hex("46 74") << 4;
        QTest::newRow(n + " transactions v0")
            << f << "R" << 34 << 0 << Hex("4A 00") << Hex("4B 00") << 2;
        // Only this row has a second variant, with its own sub byte, echo and length (214).
        QTest::newRow(n + " transactions v1")
            << f << "R" << 34 << 1 << Hex("4A 01") << Hex("4B 03") << 214;
        QTest::newRow(n + " tank ID") << f << "R" << 35 << 0 << Hex("45 22") << Hex("43 22") << 1;
        QTest::newRow(n + " set price") << f << "S" << 0 << 0 << Hex("44 00") << Hex("41") << 0;
        QTest::newRow(n + " set time") << f << "S" << 7 << 0 << Hex("53 69") << Hex("41") << 0;
        QTest::newRow(n + " set date") << f << "S" << 7 << 1 << Hex("53 64") << Hex("41") << 0;
        QTest::newRow(n + " delivery part 1")
            << f << "S" << 13 << 0 << Hex("44 17") << Hex("41") << 0;
        QTest::newRow(n + " delivery part 2")
            << f << "S" << 13 << 1 << Hex("44 24") << Hex("41") << 0;
        QTest::newRow(n + " delivery part 3")
            << f << "S" << 13 << 2 << Hex("44 22") << Hex("41") << 0;
        // Variant 3 has an empty sub, so the request is the command byte 0x44 alone.
        QTest::newRow(n + " delivery variant 3 empty")
            << f << "S" << 13 << 3 << Hex("44") << Hex("41") << 0;
        QTest::newRow(n + " meter ID") << f << "S" << 16 << 0 << Hex("44 20") << Hex("41") << 0;
        QTest::newRow(n + " product") << f << "S" << 16 << 1 << Hex("44 11") << Hex("41") << 0;
        QTest::newRow(n + " restore") << f << "S" << 26 << 0 << Hex("44 1E") << Hex("41") << 0;
        // The remaining rows that every family shares, so that each row is pinned once.
        struct Read {
            int row;
            const char* request;
            const char* echo;
            int length;
        };
        const Read reads[] = {
            {1, "45 01", "43 01", 37},   {2, "45 06", "43 06", 61},  {3, "45 07", "43 07", 8},
            {5, "45 09", "43 09", 4},    {7, "45 0A", "43 0A", 165}, {8, "45 0C", "43 0C", 134},
            {9, "45 0D", "43 0D", 1},    {11, "47 64", "46 64", 0},  {12, "45 0E", "43 0E", 7},
            {15, "45 0F", "43 0F", 26},  {16, "45 10", "43 10", 10}, {17, "45 1A", "43 1A", 10},
            {18, "45 12", "43 12", 65},  {19, "45 13", "43 13", 10}, {20, "45 15", "43 15", 6},
            {21, "45 16", "43 16", 25},  {23, "45 18", "43 18", 75}, {24, "45 19", "43 19", 26},
            {25, "45 11", "43 11", 116}, {26, "45 08", "43 08", 1},  {29, "5A 00", "58 00", 3},
            {31, "54 02", "4D 02", 1},   {32, "54 04", "4D 04", 1},
        };
        for (const Read& r : reads)
            QTest::newRow(n + " read row " + QByteArray::number(r.row))
                << f << "R" << r.row << 0 << Hex(r.request) << Hex(r.echo) << r.length;
        // This is the only read row whose length depends on the family: 16 for F08, 22 for the
        // others.
        QTest::newRow(n + " meter ID read")
            << f << "R" << 28 << 0 << Hex("45 20") << Hex("43 20") << (f == "F08" ? 16 : 22);
        const std::pair<int, const char*> sets[] = {
            {1, "44 01"},  {2, "44 06"},  {3, "44 07"},  {4, "44 1C"},  {5, "44 09"},
            {6, "44 0D"},  {8, "44 0E"},  {9, "44 10"},  {10, "44 1A"}, {11, "44 15"},
            {12, "44 16"}, {14, "44 18"}, {15, "44 19"}, {17, "44 08"}, {18, "44 0F"},
            {19, "44 12"}, {20, "44 1B"}, {21, "44 0A"}, {22, "44 0B"}, {23, "44 1F"},
            {24, "44 0C"}, {25, "44 13"},
        };
        for (const auto& [row, command] : sets)
            QTest::newRow(n + " set row " + QByteArray::number(row))
                << f << "S" << row << 0 << Hex(command) << Hex("41") << 0;
    }
    // F0A and F09 both read authorization at row 36 and set authorization, system options and
    // printer type at slots 27 to 29. F08 puts system options at 27 and leaves 28 empty, in 29
    // slots.
    QTest::newRow("F09 authorization read") << "F09"
                                            << "R" << 36 << 0 << Hex("54 05") << Hex("4D 05") << 1;
    QTest::newRow("F0A authorization set") << "F0A"
                                           << "S" << 27 << 0 << Hex("44 25") << Hex("41") << 0;
    QTest::newRow("F0A system options set") << "F0A"
                                            << "S" << 28 << 0 << Hex("5A 01") << Hex("41") << 0;
    QTest::newRow("F0A printer type set") << "F0A"
                                          << "S" << 29 << 0 << Hex("44 1D") << Hex("41") << 0;
    QTest::newRow("F0A authorization read") << "F0A"
                                            << "R" << 36 << 0 << Hex("54 05") << Hex("4D 05") << 1;
    QTest::newRow("F09 authorization set") << "F09"
                                           << "S" << 27 << 0 << Hex("44 25") << Hex("41") << 0;
    QTest::newRow("F09 system options set") << "F09"
                                            << "S" << 28 << 0 << Hex("5A 01") << Hex("41") << 0;
    QTest::newRow("F09 printer type set") << "F09"
                                          << "S" << 29 << 0 << Hex("44 1D") << Hex("41") << 0;
    QTest::newRow("F08 system options set") << "F08"
                                            << "S" << 27 << 0 << Hex("5A 01") << Hex("41") << 0;
    QTest::newRow("F08 slot 28 empty") << "F08"
                                       << "S" << 28 << 0 << QByteArray() << QByteArray() << 0;
}

void TestLinkFrames::tableRows() {
    QFETCH(QString, family);
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(int, variant);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, echo);
    QFETCH(int, length);
    if (table == QLatin1String("R")) {
        // The request is the command code plus the chosen variant's sub bytes; the echo and the
        // length come from the same variant.
        const OBCUploadCommand cmd = BuildUploadTable(family).at(row);
        QCOMPARE((cmd.ReqCode + cmd.ReqSub[variant]).toHex(' '), request.toHex(' '));
        QCOMPARE((cmd.RspCode + cmd.RspSub[variant]).toHex(' '), echo.toHex(' '));
        QCOMPARE(int(cmd.RspLen[variant]), length);
    } else {
        const OBCSetCommand cmd = BuildSetTable(family).at(row);
        QCOMPARE((cmd.CmdCode + cmd.CmdSub[variant]).toHex(' '), request.toHex(' '));
        // A set row has one ack code for all its variants, so the variant only selects the
        // request.
        QCOMPARE(cmd.AckCode.toHex(' '), echo.toHex(' '));
    }
}

// Both read variants, all four set variants and each read row name are compared row by row, so no
// row of the two families may differ in bytes, length or name.
void TestLinkFrames::f0aAndF09Identical() {
    const OBCUploadTable a = BuildUploadTable(QStringLiteral("F0A"));
    const OBCUploadTable b = BuildUploadTable(QStringLiteral("F09"));
    QCOMPARE(a.size(), b.size());
    for (int r = 0; r < a.size(); ++r) {
        for (int v = 0; v < 2; ++v) {
            QCOMPARE(a[r].ReqCode + a[r].ReqSub[v], b[r].ReqCode + b[r].ReqSub[v]);
            QCOMPARE(a[r].RspCode + a[r].RspSub[v], b[r].RspCode + b[r].RspSub[v]);
            QCOMPARE(a[r].RspLen[v], b[r].RspLen[v]);
        }
        QCOMPARE(UploadRowName(QStringLiteral("F0A"), r), UploadRowName(QStringLiteral("F09"), r));
    }
    const OBCSetTable s = BuildSetTable(QStringLiteral("F0A"));
    const OBCSetTable t = BuildSetTable(QStringLiteral("F09"));
    QCOMPARE(s.size(), t.size());
    for (int r = 0; r < s.size(); ++r)
        for (int v = 0; v < 4; ++v)
            QCOMPARE(s[r].CmdCode + s[r].CmdSub[v], t[r].CmdCode + t[r].CmdSub[v]);
    // F08's read table ends at row 35, so row 36 has no name. Its system options set sits at slot
    // 27, while F09 has printer type at 29.
    QCOMPARE(UploadRowName(QStringLiteral("F08"), 36), QString());
    QCOMPARE(SetRowName(QStringLiteral("F08"), 27), QStringLiteral("SetSystemOptionsCmd"));
    QCOMPARE(SetRowName(QStringLiteral("F09"), 29), QStringLiteral("SetPrinterTypeCmd"));
}

void TestLinkFrames::familySelection() {
    clsCommunicationOBC link;
    // Created: F09 tables, no family, no version.
    QCOMPARE(link.GetCurrentVersionID(), QString());
    QCOMPARE(link.UploadTable().size(), 37);
    QCOMPARE(link.SetTable().size(), 30);
    {
        // An empty text before any version is refused, not taken for the remembered one.
        clsCommunicationOBC fresh;
        QVERIFY(!fresh.SetCurrentVersion(QString()));
        QCOMPARE(fresh.GetCurrentVersionID(), QStringLiteral("---"));
    }

    struct Step {
        const char* version;
        bool result;
        const char* family;
        int readRows;
        int setSlots;
    };
    // The steps run in order on one object: repeating F09 keeps the tables, and a refused text
    // sets the ID to "---" but keeps the last tables. These rows expect case and the middle
    // character to be ignored, and a two-character text to be refused.
    const Step steps[] = {
        {"F09", true, "F09", 37, 30},
        {"F09", true, "F09", 37, 30},  // no reload
        {"F08", true, "F08", 36, 29},
        {"F07", false, "---", 36, 29},  // tables stay F08
        {"F07", false, "---", 36, 29},
        {"F08", true, "F08", 36, 29},
        {"f0a", true, "F0A", 37, 30},
        {"FXA", true, "F0A", 37, 30},
        {"F9", false, "---", 37, 30},
        {"F19", true, "F09", 37, 30},
        {"E09", false, "---", 37, 30},
        {"0FA", false, "---", 37, 30},
        // The remembered "---" of a refused version is no accepted version.
        {"---", false, "---", 37, 30},
    };
    for (const Step& step : steps) {
        const QString version = QString::fromLatin1(step.version);
        QCOMPARE(link.SetCurrentVersion(version), step.result);
        QCOMPARE(link.GetCurrentVersionID(), QString::fromLatin1(step.family));
        QCOMPARE(link.UploadTable().size(), step.readRows);
        QCOMPARE(link.SetTable().size(), step.setSlots);
    }
    // No value of an earlier family survives a load.
    QVERIFY(link.SetCurrentVersion(QStringLiteral("F08")));
    // The last accepted step loaded F09 tables, where slot 28 holds 5A 01 and the meter ID length
    // is 22; loading F08 must replace both.
    QCOMPARE(link.SetTable().at(28).CmdCode, QByteArray());
    QCOMPARE(link.UploadTable().at(ReadMeterIdCmd).RspLen[0], 16);
}

void TestLinkFrames::linkAddressByte() {
    clsCommunicationOBC link;
    // Before any address is loaded the head address is 1.
    QCOMPARE(link.PacketizeOBCData(Hex("45 10")), Hex("7E 01 FF 45 10 AB 7E"));
    link.SetVersionDevice(1);
    QCOMPARE(link.PacketizeOBCData(Hex("56 00")), Hex("7E 81 FF 56 00 2A 7E"));
    // Device goes back to 0 so the loaded head address 5 is sent as 05, without the 0x80 that
    // device 1 adds.
    link.SetVersionDevice(0);
    // The source returns three bytes, and the first, 5, becomes the head address. Clearing the
    // source afterwards keeps later tests from loading these bytes.
    SetLinkAddressSource([] { return QByteArray("\x05\x02\x01", 3); });
    link.LoadCurrentAddresses();
    SetLinkAddressSource({});
    QCOMPARE(link.HeadAddress(), quint8(5));
    QCOMPARE(link.PacketizeOBCData(Hex("45 10")).at(1), '\x05');
}

void TestLinkFrames::setLogLine() {
    clsCommunicationOBC link;
    // Command 0x44 is written as 'D' and sub 0x0E as $0E, then the data text and a semicolon; in
    // the next call both bytes are printable, giving 'S','d'.
    QCOMPARE(link.FormatLogSetCmd(SetTimeDelaysCmd, 0, QStringLiteral("$0A,$00")),
             QStringLiteral("'D',$0E,$0A,$00;"));
    QCOMPARE(link.FormatLogSetCmd(SetTimeDateCmd, 1, QStringLiteral("x")),
             QStringLiteral("'S','d',x;"));
    // Row 40 lies past the set table's slots, so the line is empty.
    QCOMPARE(link.FormatLogSetCmd(40, 0, QStringLiteral("x")), QString());
}

QTEST_GUILESS_MAIN(TestLinkFrames)
#include "tst_linkframes.moc"
