#pragma once
// The I/O configuration: emergency stop, remote start/stop, the interlock and its lock type,
// the pulse output and its pulses per volume unit, and a remote display with its source and
// address. Reply and payload share one 6-byte layout: [options][pulse volume, single][address-1].
//
// Options byte, the same in both directions: bit 0 emergency stop, bit 1 remote start/stop,
// bits 2, 3 and 7 the interlock with lock type 0, 1 and 2, bit 4 pulse output, bit 5 remote
// display, bit 6 the display source while the remote display is on (set = source 0, clear =
// source 1).

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsConfigureIO {
  public:
    // The nine values under "EmergencyStop", "RemoteStartStop", "InterlockEnable", "LockType",
    // "PulseOutput", "SetPulseVolume", "RemoteDisplay", "DisplaySource", "Address".
    KeyedCollection GetConfigureIOValues() const;
    // Stores the values; "DisplaySource" and "Address" are taken only while the remote display
    // is on, otherwise the address becomes 1 and the source keeps its value. Any address that
    // converts to a byte is stored, 0 included. All or nothing: False, with nothing stored, when
    // a key is missing or an item cannot become its field's type.
    bool SetConfigureIOValues(const KeyedCollection& values);

    // Element 0: the 6-byte reply.
    void StoreUploadString(const UploadStrings& upload);
    // The 6-byte payload; empty (refused) while the address is 0, which the unit's byte cannot
    // carry; the caller reports that it was not sent.
    QByteArray FormatDownloadString() const;
    // "$11,12.50,$00": the options byte, the pulse volume ("#0.00##") and the address byte.
    QString LogFormatDownloadString() const;

  private:
    quint8 OptionsByte() const;

    bool m_emergencyStop = false;
    bool m_remoteStartStop = false;
    bool m_interlockEnable = false;
    quint8 m_lockType = 0;
    bool m_pulseOutput = false;
    float m_setPulseVolume = 0.0f;
    bool m_remoteDisplay = false;
    quint8 m_displaySource = 0;
    quint8 m_address = 0;
};

extern std::unique_ptr<clsConfigureIO> gobjConfigureIO;
