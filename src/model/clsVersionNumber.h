#pragma once
// The firmware and boot version texts of the unit's head board and interface board, exactly as
// the unit sends them (NULs included), and whether the open data came from the unit in this run.

#include <QByteArray>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

// True as soon as an upload from the unit has succeeded in this run; the application sets it
// and clears it again at File > Close and after a unit restart. It says nothing about the port.
extern bool gblnQDTConnected;

class clsVersionNumber {
  public:
    // Element 0: one board byte (0 head board, anything else interface board) followed by the 18
    // data bytes of the version reply: 14 characters of firmware version, one byte not read, 2
    // characters of boot version, one byte not read. Only the named board's texts change.
    // False, and nothing stored, when element 0 is missing or shorter than 19 bytes.
    bool StoreUploadString(const UploadStrings& strUpload);

    bool IsQDTConnected() const { return gblnQDTConnected; }

    // "HeadNo", "HeadBootNo", "IBNo", "IBBootNo", in this order; the items are texts (QString,
    // Windows-1252, NULs kept).
    KeyedCollection GetVersionNumber() const;
    // Stores the four texts. False, and nothing stored, when one of the four keys is missing.
    bool SetVersionNumber(const KeyedCollection& colVersion);

  private:
    QByteArray m_headNo;
    QByteArray m_headBootNo;
    QByteArray m_ibNo;
    QByteArray m_ibBootNo;
};

extern std::unique_ptr<clsVersionNumber> gobjVersionNumber;
