#include "SimUnit.h"

namespace {

quint8 U8(char c) {
    return static_cast<quint8>(c);
}

// `force` escapes any byte whose escaped form is not itself a flag (0x5E would become 7D 7E).
void AppendMaybeEscaped(QByteArray& out, quint8 value, bool force) {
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

QByteArray UserRecord(quint8 index, const QByteArray& digits, quint8 low, quint8 high) {
    QByteArray r;
    r.append(static_cast<char>(index));
    r.append(digits);
    r.append(static_cast<char>(low));
    r.append(static_cast<char>(high));
    return r;
}

}  // namespace

SimUnitState MakeUnit(const QString& family) {
    SimUnitState s;
    s.family = (family == QLatin1String("F0A") || family == QLatin1String("F08"))
                   ? family
                   : QStringLiteral("F09");
    s.headVersion = VersionText(QByteArrayLiteral("QDT4 01.23 "), s.family);
    s.headBootVersion = QByteArrayLiteral("B1");
    s.ibVersion = VersionText(QByteArrayLiteral("QDT4IB02.10 "), s.family).right(14);
    s.ibBootVersion = QByteArrayLiteral("B2");
    // Setup users: user 1 with a passcode, user 2 with rights 0 and 8, user 3 with rights 0
    // and 12.
    s.image.insert(QByteArrayLiteral("E\x1C\x00"), UserRecord(0, "314159", 0, 0));
    s.image.insert(QByteArrayLiteral("E\x1C\x01"), UserRecord(1, "271828", 0x01, 0x01));
    s.image.insert(QByteArrayLiteral("E\x1C\x02"), UserRecord(2, "161803", 0x01, 0x10));
    // Security enabled flag, date format, printer options: small readable values.
    s.image.insert(QByteArrayLiteral("E\x08"), QByteArray(1, '\x00'));
    s.image.insert(QByteArrayLiteral("E\x0D"), QByteArray(1, '\x01'));
    return s;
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

void SimUnit::SetFault(SimFault fault, int count) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    m_faultCount = count;
}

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

SimFault SimUnit::TakeFault() {
    if (m_fault == SimFault::None || m_faultCount == 0) return SimFault::None;
    const SimFault fault = m_fault;
    if (m_faultCount > 0 && --m_faultCount == 0) m_fault = SimFault::None;
    return fault;
}

QByteArray SimUnit::BuildReply(quint8 thirdByte, const QByteArray& echo, const QByteArray& data,
                               bool escapeAll, bool escapeEcho, quint8 checksumError) {
    unsigned sum = 0xFF + thirdByte;
    for (char c : echo) sum += U8(c);
    for (char c : data) sum += U8(c);
    const quint8 checksum = static_cast<quint8>((0u - sum + checksumError) & 0xFF);
    QByteArray out;
    out.append(static_cast<char>(0x7E));
    out.append(static_cast<char>(0xFF));
    AppendMaybeEscaped(out, thirdByte, false);
    for (char c : echo) AppendMaybeEscaped(out, U8(c), escapeEcho);
    for (char c : data) AppendMaybeEscaped(out, U8(c), escapeAll);
    AppendMaybeEscaped(out, checksum, escapeAll);
    out.append(static_cast<char>(0x7E));
    return out;
}

QList<QList<QByteArray>> SimUnit::Feed(const QByteArray& bytes) {
    QList<QList<QByteArray>> replies;
    std::lock_guard lock(m_mutex);
    for (char c : bytes) {
        if (U8(c) != 0x7E) {
            if (m_inFrame) m_pending.append(c);
            continue;
        }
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
            if (v == 0x7D && i + 1 < m_pending.size()) v = U8(m_pending.at(++i)) ^ 0x20;
            content.append(static_cast<char>(v));
        }
        m_pending.clear();
        if (content.size() < 3) continue;
        SimRequest request;
        request.address = U8(content.at(0));
        unsigned sum = 0;
        for (char b : content) sum += U8(b);
        request.checksumOk = (sum & 0xFF) == 0 && U8(content.at(1)) == 0xFF;
        request.command = content.mid(2, content.size() - 3);
        m_requests.append(request);
        const QList<QByteArray> pieces = Answer(request);
        if (!pieces.isEmpty()) replies.append(pieces);
    }
    return replies;
}

QByteArray SimUnit::ReadData(const OBCUploadCommand& row, int variant,
                             const QByteArray& key) const {
    const QByteArray code = row.ReqCode + row.ReqSub[variant];
    if (m_state.image.contains(key)) return m_state.image.value(key);
    if (code == QByteArrayLiteral("T\x01"))
        return QByteArray(1, static_cast<char>(m_state.candcMode ? 0x80 : 0x00));
    if (code == QByteArrayLiteral("T\x02"))
        return QByteArray(1, static_cast<char>(m_state.printerStatus));
    // Deterministic filler of the row's length, different for every request.
    QByteArray data;
    unsigned seed = 0;
    for (char c : key) seed = seed * 31 + U8(c);
    for (int i = 0; i < row.RspLen[variant]; ++i)
        data.append(static_cast<char>((seed + static_cast<unsigned>(i) * 37u) & 0xFF));
    return data;
}

void SimUnit::StoreSet(const QByteArray& codeAndSub, const QByteArray& data) {
    m_state.received[codeAndSub].append(data);
    if (codeAndSub == QByteArrayLiteral("D\x1C") && data.size() >= 1) {
        // A user record: sent as 0, 3, 6, read back as 0, 1, 2.
        const quint8 index = static_cast<quint8>(U8(data.at(0)) / 3);
        QByteArray record = data;
        record[0] = static_cast<char>(index);
        m_state.image.insert(QByteArrayLiteral("E\x1C") + QByteArray(1, static_cast<char>(index)),
                             record);
        return;
    }
    if (codeAndSub.at(0) != 'D') return;
    // Any other area whose read row takes no parameter reads back what was set.
    for (const OBCUploadCommand& row : m_read) {
        if (row.ReqCode == QByteArrayLiteral("E") && row.ReqSub[0] == codeAndSub.mid(1, 1) &&
            row.RspLen[0] == data.size()) {
            m_state.image.insert(row.ReqCode + row.ReqSub[0], data);
            return;
        }
    }
}

QList<QByteArray> SimUnit::Answer(const SimRequest& request) {
    if (!request.checksumOk || request.command.size() < 2) return {};
    if ((request.address & 0x7F) != m_state.headAddress) return {};
    const quint8 third = request.address;
    const QByteArray codeAndSub = request.command.left(2);

    QByteArray echo;
    QByteArray data;
    bool isRead = false;
    for (const OBCUploadCommand& row : m_read) {
        for (int v = 0; v < 2 && !isRead; ++v) {
            if (row.ReqSub[v].isEmpty() || row.ReqCode + row.ReqSub[v] != codeAndSub) continue;
            isRead = true;
            echo = row.RspCode + row.RspSub[v];
            if (codeAndSub == QByteArrayLiteral("V\x00")) {
                const bool board = (request.address & 0x80) != 0;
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
            StoreSet(codeAndSub, request.command.mid(2));
            data = QByteArray(1, static_cast<char>(m_ackCode));
        } else {
            data = QByteArray(1, '\x01');  // not understood
        }
    }

    const SimFault fault = TakeFault();
    switch (fault) {
        case SimFault::NoAnswer:
            return {};
        case SimFault::WrongEcho:
            echo[0] = static_cast<char>(echo.at(0) + 1);
            break;
        case SimFault::AckInsteadOfData:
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
            frame.truncate(frame.size() / 2);
            break;
        default:
            break;
    }
    if (fault == SimFault::SplitWithPauses) {
        QList<QByteArray> pieces;
        for (int i = 0; i < frame.size(); i += 3) pieces.append(frame.mid(i, 3));
        return pieces;
    }
    return {frame};
}
