/*
 * Simulates the unit's side of a flag-framed serial protocol for tests. `SimUnitState` holds the
 * family, version texts and an image that maps request bytes to reply data; `MakeUnit` fills it
 * and keeps a copy as the factory image. `Feed` deframes incoming bytes, records each request and
 * passes it to `Answer`. `Answer` matches the request against the read and set tables built for
 * the family: reads get data from `ReadData`, and sets get an ack after `StoreSet` writes the data
 * into the image in reply layout, so later reads return it. Faults configured by the test are used
 * up per request in `TakeFault` and distort the reply; every public method locks `m_mutex`, since
 * `Feed` runs on the server thread.
 */
#include "SimUnit.h"

#include "core/DeviceString.h"

namespace {

quint8 U8(char c) {
    return static_cast<quint8>(c);
}

// `force` escapes any byte whose escaped form is not itself a flag (0x5E would become 7D 7E).
void AppendMaybeEscaped(QByteArray& out, quint8 value, bool force) {
    // For example, 0x7E becomes 7D 5E, 0x41 under `force` becomes 7D 61, and 0x5E under `force`
    // stays as 5E.
    if ((force && value != 0x5E) || value == 0x7E || value == 0x7D) {
        out.append(static_cast<char>(0x7D));
        out.append(static_cast<char>(value ^ 0x20));
    } else {
        out.append(static_cast<char>(value));
    }
}

QByteArray VersionText(const QByteArray& prefix, const QString& family) {
    return prefix + family.toLatin1();  // 11 + 3 = 14 characters
}

// The record bytes are, in order: index, passcode digits, low rights byte, high rights byte.
QByteArray UserRecord(quint8 index, const QByteArray& digits, quint8 low, quint8 high) {
    QByteArray r;
    r.append(static_cast<char>(index));
    r.append(digits);
    r.append(static_cast<char>(low));
    r.append(static_cast<char>(high));
    return r;
}

QByteArray Byte(int value) {
    return QByteArray(1, static_cast<char>(value));
}

QByteArray Text(const QByteArray& text, int width) {
    return PadWithNulls(text, width);
}

QByteArray Number(const char* prefix, int n) {
    return QByteArray(prefix) + QByteArray::number(n);
}

// A settings image that every area's parser takes, with values no new object holds, and a
// little different per family so that an upload from the wrong unit would show.
void AddSettingsImage(SimUnitState& s) {
    // `f` is 3 for F0A, 2 for F09 and 1 for any other family, which after `MakeUnit` means F08.
    const int f = s.family == QLatin1String("F0A") ? 3 : s.family == QLatin1String("F09") ? 2 : 1;
    // `put` replaces any data already stored under the same request key.
    auto put = [&s](const QByteArray& request, const QByteArray& data) {
        s.image.insert(request, data);
    };
    // Keys include the parameter byte, so each n has its own record. For n = 1 the data starts 1,
    // 2; for n = 15 the second byte wraps to 1.
    for (int n = 1; n <= 15; ++n) {
        put(QByteArray("E\x00", 2) + Byte(n),
            Byte(n) + Byte(n % 15 + 1) + SingleToBytes(1.25f * float(n) + float(f)));
        QByteArray tax = Byte(n);
        // For k = 0 to 5 the second byte runs 1, 3, 7, 15, 31, 63.
        for (int k = 0; k < 6; ++k)
            tax += Byte(k + 1) + Byte((1 << (k + 1)) - 1) + SingleToBytes(float(n) + 0.5f * k);
        put(QByteArray("E\x01", 2) + Byte(n), tax);
    }
    QByteArray defaults = Byte(0x10 | 0x20 | 0x40 | 5);
    for (int i = 0; i < 15; ++i) defaults += SingleToBytes(10.0f * float(i + 1) + float(f));
    put("E\x06", defaults);
    put("E\x07", SingleToBytes(12.5f + float(f)) + SingleToBytes(3.25f));
    put("E\x09", Byte(1) + Byte(2) + Byte(1) + Byte(40 + f));
    put(QByteArray("Z\x00", 2), Byte(0x03) + Byte(0));
    put("E\x0D", Byte(0x19));
    put("E\x0E", Byte(0x07) + IntegerToBytes(30) + IntegerToBytes(45) + IntegerToBytes(60 + f));
    // The mask goes low byte first, so g = 1 gives 02 00 and g = 8 gives 00 01. Both the key and
    // the reply start with it.
    for (int g = 1; g <= 15; ++g) {
        const quint16 mask = static_cast<quint16>(1u << g);
        const QByteArray maskBytes = Byte(mask & 0xFF) + Byte(mask >> 8);
        put(QByteArray("E\x0F", 2) + maskBytes, maskBytes + Text(Number("LABEL ", g), 24));
    }
    put("E\x10", Byte(1) + Byte(2) + Byte(3) + Byte(2) + Byte(1) + Byte(3) + Byte(2) + Byte(1) +
                     Byte(2) + Byte(f));
    put("E\x1A", Byte(1) + Byte(1) + SingleToBytes(60.0f) + SingleToBytes(62.5f + float(f)));
    for (int t = 0; t < 4; ++t) {
        QByteArray table = Byte(t);
        for (int p = 0; p < 8; ++p)
            table += SingleToBytes(10.0f * float(p + 1) + float(t)) +
                     SingleToBytes(1000.0f + float(100 * t + p + f));
        put(QByteArray("E\x12", 2) + Byte(t), table);
    }
    put("E\x15", Byte(0x33) + SingleToBytes(10.0f + float(f)) + Byte(4));
    put("E\x16", Byte(1) + Text("HELLO FROM THE UNIT", 24));
    QByteArray delivery = Byte(0x03) + LongToBytes(5 + f) + LongToBytes(7);
    // F08 words are separated by a space, other families by a NUL.
    const QByteArray fill = f == 1 ? QByteArray(" ") : QByteArray(1, '\0');
    // Words named after the current size are appended until there are at least 212 bytes, then the
    // result is cut to 212, so the last word may be cut short.
    while (delivery.size() < 212) {
        const QByteArray word = Number("FLD", int(delivery.size()));
        delivery += word + fill;
    }
    delivery.truncate(212);
    put("E\x17", delivery);
    put("E\x22", Byte(1));
    // Only F09 and F0A get this key; on F08 a read of it falls through to `ReadData`'s other
    // cases.
    if (f != 1) put("T\x05", Byte(1));
    for (int r = 0; r < 4; ++r) {
        QByteArray items;
        // Format r holds 6 + r items, each 3 + 2i + r: r = 0 gives 3, 5, 7, 9, 11, 13.
        for (int i = 0; i < 6 + r; ++i) items += Byte(3 + 2 * i + r);
        put(QByteArray("E\x18", 2) + Byte(r), Text(items, 75));
    }
    for (int n = 0; n <= 99; ++n)
        put(QByteArray("E\x19", 2) + Byte(n), Byte(n) + Text(Number("PRINTER LABEL ", n), 25));
    for (int slot = 0; slot < 8; ++slot) {
        // Slots with `slot % 3` of 0 or 1 get type 2, and those with 2 get type 3.
        const int type = slot % 3 == 0 ? 2 : 1 + slot % 3;
        // Every product temperature-compensated: the unit keeps a table only for those.
        QByteArray product =
            Byte(slot) + Byte(type) + Text(Number("PRODUCT ", slot + 1), 15) + Byte(1);
        // Each product carries 12 pairs of floats after its flag byte.
        for (int j = 0; j < 12; ++j)
            product += SingleToBytes(0.80f + 0.01f * float(j + slot)) +
                       SingleToBytes(40.0f + 5.0f * float(j));
        product += Byte(slot % 4) + Byte(1 + slot % 2);
        put(QByteArray("E\x11", 2) + Byte(slot), product);
    }
    // Shift reports: shift and product bytes, then values of their own.
    for (int shift = 1; shift <= 4; ++shift) {
        for (int p = 1; p <= 8; ++p) {
            QByteArray report = Byte(shift) + Byte(p);
            while (report.size() < 134) report += Byte((shift * 16 + p + report.size()) & 0x7F);
            put(QByteArray("E\x0C", 2) + Byte(shift) + Byte(p), report);
        }
    }
    put("Gt", SingleToBytes(68.5f));
    put("E\x08", Byte(1));
    // The two layouts match what `StoreSet` writes for a meter record on F08 and on the other
    // families.
    put("E\x20", f == 1 ? Text("METER 42", 15) + Byte(1)
                        : Text(Number("METER 4", f), 20) + Byte(0) + Byte(1));
}

}  // namespace

// Any family other than F0A or F08 becomes F09.
SimUnitState MakeUnit(const QString& family) {
    SimUnitState s;
    s.family = (family == QLatin1String("F0A") || family == QLatin1String("F08"))
                   ? family
                   : QStringLiteral("F09");
    s.headVersion = VersionText(QByteArrayLiteral("QDT4 01.23 "), s.family);
    s.headBootVersion = QByteArrayLiteral("B1");
    // The board prefix is 12 characters, so the text has 15; `right(14)` drops the first one,
    // making both version texts 14 long.
    s.ibVersion = VersionText(QByteArrayLiteral("QDT4IB02.10 "), s.family).right(14);
    s.ibBootVersion = QByteArrayLiteral("B2");
    // Setup users: user 1 with a passcode, user 2 with rights 0 and 8, user 3 with rights 0
    // and 12.
    s.image.insert(QByteArrayLiteral("E\x1C\x00"), UserRecord(0, "314159", 0, 0));
    s.image.insert(QByteArrayLiteral("E\x1C\x01"), UserRecord(1, "271828", 0x01, 0x01));
    s.image.insert(QByteArrayLiteral("E\x1C\x02"), UserRecord(2, "161803", 0x01, 0x10));
    AddSettingsImage(s);
    // The snapshot is taken after every setting is in place, so a restore through `StoreSet`
    // brings back this whole image.
    s.factoryImage = s.image;
    return s;
}

// This overwrites the image entry, so the next read of that key returns the new value.
void SetProbeTemperature(SimUnitState& state, float fahrenheit) {
    state.image.insert(QByteArrayLiteral("Gt"), SingleToBytes(fahrenheit));
}

SimUnitState MakeF0AUnit() {
    return MakeUnit(QStringLiteral("F0A"));
}
SimUnitState MakeF09Unit() {
    return MakeUnit(QStringLiteral("F09"));
}
SimUnitState MakeF08Unit() {
    return MakeUnit(QStringLiteral("F08"));
}

SimUnit::SimUnit(SimUnitState state)
    : m_state(std::move(state)),
      m_read(BuildUploadTable(m_state.family)),
      m_set(BuildSetTable(m_state.family)) {}

// A positive `count` applies the fault to that many requests, a negative one to every request, and
// zero to none.
void SimUnit::SetFault(SimFault fault, int count) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    m_faultCount = count;
}

// The fault is used once, by the next request with exactly this command. A second call for the
// same command replaces the first.
void SimUnit::SetFaultAt(const QByteArray& command, SimFault fault) {
    std::lock_guard lock(m_mutex);
    m_faultsByCommand.insert(command, fault);
}

// Positions count from the next request: with `m_seen` at 4, position 0 is stored as 4 and matches
// the fifth request, when `TakeFault` computes 5 - 1.
void SimUnit::SetFaultAtPosition(int position, SimFault fault) {
    std::lock_guard lock(m_mutex);
    m_faultsByPosition.insert(m_seen + position, fault);
}

// Entries are kept in call order. `SetAck` uses the first one that matches and removes it.
void SimUnit::SetAckCodeFor(const QByteArray& prefix, quint8 code) {
    std::lock_guard lock(m_mutex);
    m_acksByPrefix.append({prefix, code});
}

// A non-zero code answers every set ahead of all other ack rules until it is set back to 0.
void SimUnit::SetAckCode(quint8 code) {
    std::lock_guard lock(m_mutex);
    m_ackCode = code;
}

void SimUnit::SetPauseMs(int ms) {
    std::lock_guard lock(m_mutex);
    m_pauseMs = ms;
}

int SimUnit::PauseMs() const {
    std::lock_guard lock(m_mutex);
    return m_pauseMs;
}

QList<SimRequest> SimUnit::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void SimUnit::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

SimUnitState SimUnit::State() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

// Runs with `m_mutex` already held by `Feed`. A fault at this position wins over one for the
// command, which wins over the counted fault.
SimFault SimUnit::TakeFault(const SimRequest& request) {
    const int position = m_seen - 1;
    if (m_faultsByPosition.contains(position)) return m_faultsByPosition.take(position);
    if (m_faultsByCommand.contains(request.command)) return m_faultsByCommand.take(request.command);
    if (m_fault == SimFault::None || m_faultCount == 0) return SimFault::None;
    const SimFault fault = m_fault;
    if (m_faultCount > 0 && --m_faultCount == 0) m_fault = SimFault::None;
    return fault;
}

QByteArray SimUnit::BuildReply(quint8 thirdByte, const QByteArray& echo, const QByteArray& data,
                               bool escapeAll, bool escapeEcho, quint8 checksumError) {
    // The checksum makes all frame bytes after the opening flag sum to 0 mod 256. For example,
    // third byte 0x01, echo 'A' and data 00 sum to 0x141, so the checksum is 0xBF.
    unsigned sum = 0xFF + thirdByte;
    for (char c : echo) sum += U8(c);
    for (char c : data) sum += U8(c);
    const quint8 checksum = static_cast<quint8>((0u - sum + checksumError) & 0xFF);
    QByteArray out;
    out.append(static_cast<char>(0x7E));
    out.append(static_cast<char>(0xFF));
    // The third byte is never force-escaped, even under `EscapeAll`.
    AppendMaybeEscaped(out, thirdByte, false);
    for (char c : echo) AppendMaybeEscaped(out, U8(c), escapeEcho);
    for (char c : data) AppendMaybeEscaped(out, U8(c), escapeAll);
    AppendMaybeEscaped(out, checksum, escapeAll);
    out.append(static_cast<char>(0x7E));
    return out;
}

// `m_pending` and `m_inFrame` persist between calls, so a request may arrive split across several
// reads.
QList<QList<QByteArray>> SimUnit::Feed(const QByteArray& bytes) {
    QList<QList<QByteArray>> replies;
    std::lock_guard lock(m_mutex);
    for (char c : bytes) {
        if (U8(c) != 0x7E) {
            if (m_inFrame) m_pending.append(c);
            continue;
        }
        // A flag opens a frame when none is open, or when the open frame is still empty.
        if (!m_inFrame || m_pending.isEmpty()) {
            // An opening flag (two flags in a row: the second opens).
            m_inFrame = true;
            m_pending.clear();
            continue;
        }
        m_inFrame = false;
        QByteArray content;
        for (int i = 0; i < m_pending.size(); ++i) {
            quint8 v = U8(m_pending.at(i));
            // A 0x7D at the very end of the frame has no byte to unescape and is kept as it
            // stands.
            if (v == 0x7D && i + 1 < m_pending.size()) v = U8(m_pending.at(++i)) ^ 0x20;
            content.append(static_cast<char>(v));
        }
        m_pending.clear();
        // Fragments shorter than 3 bytes are neither recorded nor counted in `m_seen`, so they do
        // not shift position faults.
        if (content.size() < 3) continue;
        SimRequest request;
        request.address = U8(content.at(0));
        unsigned sum = 0;
        for (char b : content) sum += U8(b);
        // The request must sum to 0 mod 256 over all its bytes, checksum included, and its second
        // byte must be 0xFF.
        request.checksumOk = (sum & 0xFF) == 0 && U8(content.at(1)) == 0xFF;
        // The command leaves out the address, the 0xFF byte and the trailing checksum.
        request.command = content.mid(2, content.size() - 3);
        m_requests.append(request);
        ++m_seen;
        const QList<QByteArray> pieces = Answer(request);
        if (!pieces.isEmpty()) replies.append(pieces);
    }
    return replies;
}

QByteArray SimUnit::ReadData(const OBCUploadCommand& row, int variant,
                             const QByteArray& key) const {
    const QByteArray code = row.ReqCode + row.ReqSub[variant];
    if (code == QByteArrayLiteral("E\x13")) return CalibrationPointReply(key);
    // The image is keyed by the whole request, so parameter bytes select individual records.
    if (m_state.image.contains(key)) return m_state.image.value(key);
    if (code == QByteArrayLiteral("T\x01"))
        return QByteArray(1, static_cast<char>(m_state.candcMode ? 0x80 : 0x00));
    if (code == QByteArrayLiteral("T\x02"))
        return QByteArray(1, static_cast<char>(m_state.printerStatus));
    if (code == QByteArray("J\x00", 2))
        return QByteArray(1, static_cast<char>(m_state.transactionCount)) + QByteArray(1, '\0');
    // Deterministic filler of the row's length, different for every request.
    QByteArray data;
    unsigned seed = 0;
    for (char c : key) seed = seed * 31 + U8(c);
    for (int i = 0; i < row.RspLen[variant]; ++i)
        data.append(static_cast<char>((seed + static_cast<unsigned>(i) * 37u) & 0xFF));
    return data;
}

quint8 SimUnit::SetAck(const QByteArray& codeAndSub, const QByteArray& data) {
    for (qsizetype i = 0; i < m_acksByPrefix.size(); ++i) {
        // The prefix is matched against code, sub and data together, so it can pick out a single
        // record.
        if ((codeAndSub + data).startsWith(m_acksByPrefix.at(i).first))
            return m_acksByPrefix.takeAt(i).second;
    }
    // The printer and option checks below are reached only when no override code is set.
    if (m_ackCode != 0) return m_ackCode;
    // Printing is refused while the printer reports a fault.
    if ((codeAndSub == QByteArrayLiteral("D\x1F") || codeAndSub == QByteArrayLiteral("D\x0C")) &&
        m_state.printerStatus != 0)
        return 2;
    // The system options take their guard code first.
    if (codeAndSub == QByteArrayLiteral("Z\x01") && !m_state.systemOptionsCode.isEmpty() &&
        data.left(6) != m_state.systemOptionsCode)
        return 2;
    return 0;
}

void SimUnit::StoreSet(const QByteArray& codeAndSub, const QByteArray& data) {
    // `received` logs every set that reaches here, by code and sub and in arrival order, even when
    // the image stays the same.
    m_state.received[codeAndSub].append(data);
    if (codeAndSub == QByteArrayLiteral("D\x1B")) {
        // Any data other than a single 01 byte is only logged.
        if (data == QByteArray(1, '\x01')) m_state.image = m_state.factoryImage;
        return;
    }
    if (codeAndSub == QByteArrayLiteral("Z\x01")) {
        // The option word follows the six code digits.
        if (data.size() >= 8) m_state.image.insert(QByteArray("Z\x00", 2), data.mid(6, 2));
        return;
    }
    if (codeAndSub == QByteArrayLiteral("D\x1C") && data.size() >= 1) {
        // A user record: sent as 0, 3, 6, read back as 0, 1, 2.
        const quint8 index = static_cast<quint8>(U8(data.at(0)) / 3);
        QByteArray record = data;
        record[0] = static_cast<char>(index);
        m_state.image.insert(QByteArrayLiteral("E\x1C") + QByteArray(1, static_cast<char>(index)),
                             record);
        return;
    }
    // Only sets in the D family that carry data are mirrored into the image; all others are only
    // logged.
    if (codeAndSub.at(0) != 'D' || data.isEmpty()) return;
    // Each area reads back in its reply layout.
    const char sub = codeAndSub.at(1);
    const QByteArray first = data.left(1);
    const bool f08 = m_state.family == QLatin1String("F08");
    // The text keeps `width` bytes, drops one trailing NUL and pads with NULs back to `width`.
    // "AB" with width 4 becomes A B 00 00.
    const auto text = [](const QByteArray& bytes, int width) {
        QByteArray t = bytes.left(width);
        if (t.endsWith('\0')) t.chop(1);
        return t.leftJustified(width, '\0', true);
    };
    switch (sub) {
        case 0x00:  // price code, by its code
        case 0x01:  // tax/discount code
        case 0x11:  // product, by its slot
        case 0x12:  // manual calibration table
        {
            QByteArray record = data;
            // An F08 unit reports the temperature-compensation byte the other way round.
            if (sub == 0x11 && f08 && record.size() > 17)
                record[17] = static_cast<char>(record.at(17) == 0 ? 1 : 0);
            // The key is "E", the sub and the first data byte; slot 3 of sub 0x11, for example,
            // reads back under E 11 03.
            m_state.image.insert(QByteArray("E", 1) + sub + first, record);
            return;
        }
        case 0x09:  // printer options: the reply has no test print
            m_state.image.insert("E\x09", data.left(4));
            return;
        case 0x1D: {  // printer type
            // This keeps the other option bytes. When no options are stored yet, it starts from
            // four NULs.
            QByteArray options = m_state.image.value("E\x09", QByteArray(4, '\0'));
            options[1] = data.size() > 1 ? data.at(1) : '\0';
            m_state.image.insert("E\x09", options);
            return;
        }
        case 0x16:  // OEM message: enable and 24 text bytes
            m_state.image.insert("E\x16", first + text(data.mid(1), 24));
            return;
        case 0x17:  // delivery options part 1 and part 2 share one reply
        case 0x24: {
            QByteArray reply = m_state.image.value("E\x17", QByteArray(212, '\0'));
            // Part 2 lands at offset 128. Data that runs past 212 bytes grows the array, and
            // `left(212)` clips it again.
            reply.replace(sub == 0x17 ? 0 : 128, static_cast<int>(data.size()), data);
            m_state.image.insert("E\x17", reply.left(212));
            return;
        }
        case 0x25:  // delivery options part 5: the authorization flag
            m_state.image.insert("T\x05", first);
            return;
        case 0x18:  // report format, by its number: the items up to the first 0
            m_state.image.insert(QByteArray("E\x18", 2) + first, text(data.mid(1), 75));
            return;
        case 0x19:  // printer label, by its number
            m_state.image.insert(QByteArray("E\x19", 2) + first, first + text(data.mid(1), 25));
            return;
        case 0x20:  // meter record
            m_state.image.insert("E\x20",
                                 f08 ? data : data.left(20) + QByteArray(1, '\0') + data.right(1));
            return;
        case 0x08:  // security: the reply carries the enable only
            m_state.image.insert("E\x08", first);
            return;
        case 0x0F: {  // display label, by its mask without the language bit
            if (data.size() < 2) return;
            QByteArray key = data.left(2);
            // Clearing bit 0 of the low mask byte makes sets with and without that bit share one
            // key; the stored reply keeps the mask as sent.
            key[0] = static_cast<char>(key.at(0) & 0xFE);
            m_state.image.insert(QByteArray("E\x0F", 2) + key,
                                 data.left(2) + text(data.mid(2), 24));
            return;
        }
        default:
            break;
    }
    // Any other area whose read row takes no parameter reads back what was set.
    for (const OBCUploadCommand& row : m_read) {
        // The first E row whose sub and reply length both match is used. If none matches, the data
        // is only logged.
        if (row.ReqCode == QByteArrayLiteral("E") && row.ReqSub[0] == codeAndSub.mid(1, 1) &&
            row.RspLen[0] == data.size()) {
            m_state.image.insert(row.ReqCode + row.ReqSub[0], data);
            return;
        }
    }
}

QList<QByteArray> SimUnit::Answer(const SimRequest& request) {
    // Such requests were still recorded and counted by `Feed`; they just get no reply.
    if (!request.checksumOk || request.command.size() < 2) return {};
    // Only the low 7 bits are compared with the head address. For example, 0x81 reaches head 1
    // only when the unit has an interface board.
    if ((request.address & 0x7F) != m_state.headAddress) return {};
    if ((request.address & 0x80) != 0 && !m_state.hasInterfaceBoard) return {};
    const quint8 third = request.address;
    const QByteArray codeAndSub = request.command.left(2);
    if (codeAndSub == QByteArrayLiteral("T\x02") && m_state.printerSilent) {
        // The pending fault is still used up, so counted and positional faults keep advancing
        // while the printer stays silent.
        TakeFault(request);
        return {};
    }
    const SimFault fault = TakeFault(request);

    QByteArray echo;
    QByteArray data;
    bool isRead = false;
    for (const OBCUploadCommand& row : m_read) {
        // Both variants of each row are tried, and the first row that matches wins. A row with an
        // empty sub is skipped.
        for (int v = 0; v < 2 && !isRead; ++v) {
            if (row.ReqSub[v].isEmpty() || row.ReqCode + row.ReqSub[v] != codeAndSub) continue;
            isRead = true;
            echo = row.RspCode + row.RspSub[v];
            if (codeAndSub == QByteArrayLiteral("V\x00")) {
                const bool board = (request.address & 0x80) != 0;
                // The reply is the version text, a NUL, the boot text and a NUL; the board's texts
                // are used when the address's high bit is set.
                data = (board ? m_state.ibVersion : m_state.headVersion) + QByteArray(1, '\0') +
                       (board ? m_state.ibBootVersion : m_state.headBootVersion) +
                       QByteArray(1, '\0');
            } else {
                data = ReadData(row, v, request.command);
            }
        }
        if (isRead) break;
    }
    if (!isRead) {
        bool isSet = false;
        for (const OBCSetCommand& row : m_set) {
            for (int v = 0; v < 4 && !isSet; ++v)
                isSet = !row.CmdCode.isEmpty() && !row.CmdSub[v].isEmpty() &&
                        row.CmdCode + row.CmdSub[v] == codeAndSub;
            if (isSet) break;
        }
        echo = QByteArrayLiteral("A");
        if (isSet) {
            // A `NegativeAck` fault bypasses `SetAck`, so one-shot prefix codes are not used up.
            quint8 ack = fault == SimFault::NegativeAck
                             ? quint8(2)
                             : SetAck(codeAndSub, request.command.mid(2));
            // The calibration step can still refuse with 2, and only an ack of 0 stores the data.
            if (ack == 0 && codeAndSub == QByteArrayLiteral("D\x13"))
                ack = CalibrationStep(request.command.mid(2));
            if (ack == 0) StoreSet(codeAndSub, request.command.mid(2));
            data = QByteArray(1, static_cast<char>(ack));
        } else {
            data = QByteArray(1, '\x01');  // not understood
        }
    }

    if (isRead && codeAndSub == QByteArrayLiteral("E\x13")) MisdirectCalibrationReply(data, fault);
    switch (fault) {
        case SimFault::NoAnswer:
            return {};
        case SimFault::WrongEcho:
            // The first echo byte is bumped by one, so 'A' becomes 'B'.
            echo[0] = static_cast<char>(echo.at(0) + 1);
            break;
        case SimFault::AckInsteadOfData:
            // Set replies are left as they are by this fault.
            if (isRead) {
                echo = QByteArrayLiteral("A");
                data = QByteArray(1, '\x00');
            }
            break;
        case SimFault::ShortData:
            if (isRead && !data.isEmpty()) data.chop(1);
            break;
        default:
            break;
    }
    QByteArray frame =
        BuildReply(third, echo, data, fault == SimFault::EscapeAll, fault == SimFault::EscapedEcho,
                   fault == SimFault::WrongChecksum ? 1 : 0);
    switch (fault) {
        case SimFault::JunkBeforeFrame:
            frame.prepend(QByteArrayLiteral("\x00\x55\xAA\x13\x7D"));
            break;
        case SimFault::StopHalfway:
            // Half the frame is sent (a 10-byte frame keeps 5), so it arrives without its closing
            // flag.
            frame.truncate(frame.size() / 2);
            break;
        default:
            break;
    }
    if (fault == SimFault::SplitWithPauses) {
        QList<QByteArray> pieces;
        // The frame is cut into 3-byte pieces, so 10 bytes become 3, 3, 3 and 1; the server pauses
        // between pieces.
        for (int i = 0; i < frame.size(); i += 3) pieces.append(frame.mid(i, 3));
        return pieces;
    }
    return {frame};
}

// ---- At-site calibration ----------------------------------------------------------------------

namespace {

constexpr int kCalibTables = 4;
constexpr int kCalibPoints = 8;

QByteArray CalibTableKey(quint8 table) {
    return QByteArray("E\x12", 2) + Byte(table);
}

// Offset of a point's flow rate in a table reply (table byte, then rate and K-factor per point).
int PointOffset(int point) {
    return 1 + 8 * (point - 1);
}

}  // namespace

QByteArray SimUnit::CalibrationPointReply(const QByteArray& request) const {
    // A missing table or point byte counts as 0. A point outside 1 to 8, or a short table, answers
    // with 8 NUL value bytes.
    const quint8 table = request.size() > 2 ? U8(request.at(2)) : 0;
    const quint8 point = request.size() > 3 ? U8(request.at(3)) : 0;
    QByteArray values(8, '\0');
    const QByteArray stored = m_state.image.value(CalibTableKey(table));
    if (point >= 1 && point <= kCalibPoints && stored.size() >= PointOffset(point) + 8)
        values = stored.mid(PointOffset(point), 8);
    return Byte(table) + Byte(point) + values;
}

quint8 SimUnit::CalibrationStep(const QByteArray& data) {
    // Data under 7 bytes is refused with ack 2.
    if (data.size() < 7) return 2;
    const quint8 mode = U8(data.at(0));
    const quint8 table = U8(data.at(1));
    // Mode 0 always calibrates point 1, whatever byte 2 holds.
    const int point = mode == 0 ? 1 : U8(data.at(2));
    const float volume = BytesToSingle(data, 4);
    // Writing `!(volume > 0)` also refuses a NaN volume.
    if (table >= kCalibTables || point < 1 || point > kCalibPoints || !(volume > 0.0f)) return 2;
    QByteArray stored = m_state.image.value(CalibTableKey(table));
    // A missing or short table is replaced by a zeroed 65-byte one for this table.
    if (stored.size() < PointOffset(kCalibPoints) + 8) {
        stored = Byte(table) + QByteArray(8 * kCalibPoints, '\0');
    }
    // Only the point's K-factor is replaced, by counts over volume; for example, 1000 counts and a
    // volume of 2.5 give 400. The rate stays as it was.
    stored.replace(PointOffset(point) + 4, 4, SingleToBytes(m_state.deliveryCounts / volume));
    m_state.image.insert(CalibTableKey(table), stored);
    return 0;
}

void SimUnit::MisdirectCalibrationReply(QByteArray& data, SimFault fault) {
    if (data.size() < 2) return;
    // The point moves to `point % 8 + 1`, so 3 becomes 4 and 8 becomes 1. The table moves to
    // `(table + 1) % 4`, so 3 becomes 0.
    if (fault == SimFault::OtherCalibPoint)
        data[1] = static_cast<char>(U8(data.at(1)) % kCalibPoints + 1);
    else if (fault == SimFault::OtherCalibTable)
        data[0] = static_cast<char>((U8(data.at(0)) + 1) % kCalibTables);
}
