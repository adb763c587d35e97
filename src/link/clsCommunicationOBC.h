#pragma once
// The link object: builds request frames, sends them and waits for the reply (three attempts,
// a request written again only after a time-out), verifies replies, and keeps the command
// tables of the connected unit's firmware family. The transfer object holds one.

#include <QByteArray>
#include <QString>
#include <functional>

#include "link/CommandTables.h"
#include "link/OBCFrame.h"

class clsCommunicationOBC {
  public:
    // Loads the F09 tables; the family id and the remembered version start empty.
    clsCommunicationOBC();

    // Board selector: non-zero sends every request to the interface board.
    void SetVersionDevice(quint8 bytDevice);
    // Takes a version text, sets the family and loads its tables. True when usable.
    bool SetCurrentVersion(const QString& strVersion);
    // "F0A", "F09", "F08", "---", or empty before the first version.
    QString GetCurrentVersionID() const { return m_strVersionID; }

    // Sends one request (command bytes) with up to three attempts. True when a reply frame
    // arrived, whatever its content; it is then in LastResponse(). False when the port is
    // closed, the link is busy with another request, the setup login was refused, or all three
    // attempts timed out (the last two disconnect).
    bool TransmitSelected(const QByteArray& strCommandData, int& bytRespBytes);
    // Sends set row `bytCmdIndex`, sub-code `bytEIDIndex`, with the data; True when the unit
    // acknowledged with code 0. Otherwise strErrorCode = strExtraCode, " - " and the text.
    bool FormatAndTransmitSetCmd(quint8 bytCmdIndex, quint8 bytEIDIndex,
                                 const QString& strExtraCode, const QByteArray& strDataTemp,
                                 QString& strErrorCode);
    // The request frame for the command bytes.
    QByteArray PacketizeOBCData(const QByteArray& Message) const;
    // Reads row `bytFCode`, variant `bytFSubCode`, with the parameter bytes. Answers the reply's
    // data bytes; empty on any failure, with the reason in strErrCode (which may be empty).
    QByteArray FormatUploadCmdAndGetData(quint8 bytFCode, quint8 bytFSubCode,
                                         const QByteArray& strParams, QString& strErrCode);
    // Reads like FormatUploadCmdAndGetData but with a single attempt and a short time-out
    // (SingleReadTimeout): a unit part that stays silent costs one short wait, and silence
    // neither repeats the request nor disconnects. For parts that may be absent (the
    // interface board).
    QByteArray FormatUploadCmdOnceAndGetData(quint8 bytFCode, quint8 bytFSubCode,
                                             const QByteArray& strParams, QString& strErrCode);
    // The time-out of that single attempt, 1000 ms unless a test sets another (0 or less
    // restores it).
    static int SingleReadTimeout();
    static void SetSingleReadTimeout(int milliseconds);
    static constexpr int kDefaultSingleReadTimeoutMs = 1000;

    // The command-log line of a set command: 'D',$0E, the data's log text and ";".
    QString FormatLogSetCmd(quint8 bytCmdIndex, quint8 bytEIDIndex,
                            const QString& strParameters) const;
    // Takes the head address from the open file's system address.
    void LoadCurrentAddresses();

    // For the tests and the transfer's own checks.
    quint8 HeadAddress() const { return m_bytHeadAddress; }
    quint8 VersionDevice() const { return m_bytDevice; }
    const OBCUploadTable& UploadTable() const { return m_udtUploadCmds; }
    const OBCSetTable& SetTable() const { return m_udtSetCmds; }
    const QByteArray& LastResponse() const { return m_strLastResponse; }

    // Set-acknowledgement texts by code.
    static QString AckText(int code);

  private:
    bool LoadCommandTables();
    bool LoadF0ATables();
    bool LoadF09Tables();
    bool LoadF08Tables();
    bool FillUploadTable(const QString& family);
    bool FillSetTable(const QString& family);
    QByteArray ParseResponse(const QByteArray& raw, const QByteArray& expected);
    void FormatAndTransmitUploadCmd(quint8 row, quint8 variant, const QByteArray& params,
                                    bool once = false);
    bool Transmit(const QByteArray& strCommandData, int& bytRespBytes, bool once);
    QByteArray TakeUploadData(quint8 bytFCode, quint8 bytFSubCode, QString& strErrCode);
    int TransmitSetCmdAndGetAck(const QByteArray& command);

    quint8 m_bytHeadAddress = 1;
    quint8 m_bytDevice = 0;
    QString m_strCurrentVersion;
    QString m_strVersionID;
    OBCUploadTable m_udtUploadCmds;
    OBCSetTable m_udtSetCmds;
    QByteArray m_strLastResponse;
    OBCRxBuffer m_rx;
};

// ---- Hooks to the settings model ----------------------------------------------------------

// The setup-login gate before every request: answers true when the request may go (security
// disabled, or a setup user is logged in, after the login dialog when nobody was).
using LinkLoginGate = std::function<bool()>;
void SetLinkLoginGate(LinkLoginGate gate);  // empty restores the default
bool LinkSetupLoginGate();

// The open file's three system-address bytes (head, interface board, port).
using LinkAddressSource = std::function<QByteArray()>;
void SetLinkAddressSource(LinkAddressSource source);  // empty restores the default
