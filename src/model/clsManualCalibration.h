#pragma once
// The unit's manual calibration area: four multi-point tables, read and written one whole
// table at a time. The tables the program edits are those of gobjCalibration; this class
// carries them to and from the unit.

#include <QByteArray>
#include <array>
#include <memory>

#include "model/ProductTypes.h"
#include "model/SettingsArea.h"

constexpr int kManualCalibRecordSize = 65;

class clsManualCalibration {
  public:
    // The 65-byte table reply [table][rate 1][K 1]...[rate 8][K 8], or the table number alone,
    // which empties that table. A table number above 3, or a reply longer than the table number
    // but shorter than 65 bytes, changes nothing and answers False.
    bool StoreUploadString(const UploadStrings& strUpload);
    // Takes the four tables of gobjCalibration, then builds the 65-byte payload of table
    // bytProduct (empty for a table number above 3).
    QByteArray FormatDownloadString(quint8 bytProduct);

    CalibTable GetManualCalibRecord(quint8 index) const;
    void SetManualCalibRecord(const CalibTable& rec, quint8 index);

  private:
    std::array<CalibTable, kCalibTableCount> m_Tables{};
};

extern std::unique_ptr<clsManualCalibration> gobjManualCalibration;
