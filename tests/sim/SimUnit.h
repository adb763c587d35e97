#pragma once
// A simulated unit that speaks the serial protocol: it takes request frames, answers the
// version, state and mode requests and every read row of its family's command table from its
// settings image, acknowledges set rows and stores what they carried, and can misbehave in
// named ways for tests. It records every request it saw.
//
// All of the unit's data lives in SimUnitState; SimUnit adds the protocol and the faults.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <mutex>

#include "link/CommandTables.h"

// Everything the simulated unit knows about itself.
struct SimUnitState {
    QString family;              // "F0A", "F09", "F08"
    QByteArray headVersion;      // 14 characters, ending in the family id
    QByteArray headBootVersion;  // 2 characters
    QByteArray ibVersion;        // 14 characters
    QByteArray ibBootVersion;    // 2 characters
    quint8 headAddress = 1;      // the unit answers requests to this head address only
    bool candcMode = true;       // bit 7 of the C and C mode reply
    quint8 printerStatus = 0;
    bool hasInterfaceBoard = true;  // without one, requests to the board get no answer
    bool printerSilent = false;     // the printer status request gets no answer
    quint8 transactionCount = 3;    // records stored; record i reads as its own 214 bytes
    QByteArray systemOptionsCode;   // when set, a set of the system options must carry it
    // The encoder counts the meter gives for the delivery of an at-site calibration step; the
    // step sets its point's K-factor to these counts divided by the volume it carries.
    float deliveryCounts = 1000.0f;
    // The image a restart that initializes the stored data ("D 1B 01") goes back to.
    QHash<QByteArray, QByteArray> factoryImage;
    // Read replies by request bytes (code, sub-code, parameters): what a read returns. Reads
    // that are not here get deterministic filler of the row's length.
    QHash<QByteArray, QByteArray> image;
    // The data of every set command received, by command code and sub-code, in order.
    QHash<QByteArray, QList<QByteArray>> received;
};

// How a reply may go wrong.
enum class SimFault {
    None,
    NoAnswer,          // nothing is sent back
    WrongChecksum,     // the checksum is off by one
    WrongEcho,         // the reply code is not the expected one
    SplitWithPauses,   // the reply comes in small pieces with pauses between them
    EscapeAll,         // every data byte and the checksum are sent escaped
    EscapedEcho,       // the echo is sent escaped too
    JunkBeforeFrame,   // bytes without a flag come before the reply
    StopHalfway,       // only the first half of the reply is sent
    AckInsteadOfData,  // a read is answered by the 7-byte acknowledgement
    ShortData,         // a read reply carries one data byte too few
    OtherCalibPoint,   // a calibration point read answers the next point of the table
    OtherCalibTable,   // a calibration point read answers the point of the next table
    NegativeAck,       // a set command is refused (acknowledgement code 2) and not stored
};

// One request as the unit received it.
struct SimRequest {
    quint8 address = 0;
    QByteArray command;  // request code, sub-code and data, unescaped, without checksum
    bool checksumOk = false;
};

class SimUnit {
  public:
    explicit SimUnit(SimUnitState state);

    // Takes bytes from the line; answers the replies to send, each as pieces to write one after
    // the other (a pause between pieces).
    QList<QList<QByteArray>> Feed(const QByteArray& bytes);

    // Faults apply to the next `count` replies (-1: until cleared).
    void SetFault(SimFault fault, int count = -1);
    // A fault for one request only: the first one whose command (code, sub-code and
    // parameters) equals `command`, or the request at `position` (0 = the first the unit sees
    // from now on, counted over every request it records).
    void SetFaultAt(const QByteArray& command, SimFault fault);
    void SetFaultAtPosition(int position, SimFault fault);
    // The code of the next acknowledgements (0 = success).
    void SetAckCode(quint8 code);
    // The acknowledgement code of one set command only: the first one whose command (code,
    // sub-code and data) starts with `prefix`.
    void SetAckCodeFor(const QByteArray& prefix, quint8 code);
    void SetPauseMs(int ms);
    int PauseMs() const;

    QList<SimRequest> Requests() const;
    void ClearRequests();
    SimUnitState State() const;
    // Changes the state under the unit's lock.
    template <typename F>
    void Modify(F&& change) {
        std::lock_guard lock(m_mutex);
        change(m_state);
    }

    // The reply frame the unit builds (no fault): 7E FF address echo data checksum 7E.
    static QByteArray BuildReply(quint8 thirdByte, const QByteArray& echo, const QByteArray& data,
                                 bool escapeAll = false, bool escapeEcho = false,
                                 quint8 checksumError = 0);

  private:
    QList<QByteArray> Answer(const SimRequest& request);
    QByteArray ReadData(const OBCUploadCommand& row, int variant, const QByteArray& key) const;
    void StoreSet(const QByteArray& codeAndSub, const QByteArray& data);
    // The acknowledgement code of a set command: the chosen code, else 0 unless the unit
    // refuses it (printing with a printer fault, system options with a wrong code: 2).
    quint8 SetAck(const QByteArray& codeAndSub, const QByteArray& data);
    SimFault TakeFault(const SimRequest& request);
    // The four calibration tables are the manual calibration replies ("E 12" and the table);
    // an at-site point read and a calibration step work on them.
    QByteArray CalibrationPointReply(const QByteArray& request) const;
    quint8 CalibrationStep(const QByteArray& data);
    static void MisdirectCalibrationReply(QByteArray& data, SimFault fault);

    mutable std::mutex m_mutex;
    SimUnitState m_state;
    OBCUploadTable m_read;
    OBCSetTable m_set;
    QByteArray m_pending;  // bytes of a request frame not yet complete
    bool m_inFrame = false;
    QList<SimRequest> m_requests;
    SimFault m_fault = SimFault::None;
    int m_faultCount = 0;
    QHash<QByteArray, SimFault> m_faultsByCommand;
    QHash<int, SimFault> m_faultsByPosition;
    QList<QPair<QByteArray, quint8>> m_acksByPrefix;
    int m_seen = 0;  // requests recorded since construction
    quint8 m_ackCode = 0;
    int m_pauseMs = 30;
};

// A unit of each family, with a settings image that every settings area takes.
SimUnitState MakeF0AUnit();
SimUnitState MakeF09Unit();
SimUnitState MakeF08Unit();
SimUnitState MakeUnit(const QString& family);  // the factory by name; F09 for unknown names

// The probe temperature the unit reads, in degrees Fahrenheit as it reports it.
void SetProbeTemperature(SimUnitState& state, float fahrenheit);
