#pragma once
// The unit's reports of its last four shifts: for every shift (1 to 4) and product (1 to 8) one
// 134-byte reply, parsed into a ShiftReportRecord, with a per-shift "no data" flag and product
// count. The transfer object hands the 32 replies over; the shift sheet and the PC ticket read
// the records back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

struct ShiftReportRecord {
    QString FirstDateTime;
    QString SecondDateTime;
    float Value47 = 0.0f;
    float Value48 = 0.0f;
    QString Text49;
    quint8 ProductNumber = 0;
    QString SpareText;
    double Value50 = 0.0;
    float Value51 = 0.0f;
    double Value52 = 0.0;
    double Value53 = 0.0;
    qint16 Value54 = 0;
    qint16 Value55 = 0;
    qint16 Value57 = 0;
    qint16 Value56 = 0;
    double Value58 = 0.0;
    double Value60 = 0.0;  // Value58 - Value62; not on the wire
    double Value62 = 0.0;
    double Value64 = 0.0;
    double Value65 = 0.0;
    double Value66 = 0.0;
    double Value67 = 0.0;
    double Value68 = 0.0;
    double Value69 = 0.0;
    double Value70 = 0.0;
    double Value26 = 0.0;

    bool operator==(const ShiftReportRecord&) const = default;
};

class clsShiftReportInSetUp {
  public:
    static constexpr int kShifts = 4;
    static constexpr int kProducts = 8;
    static constexpr int kReplyLength = 134;

    // Shift index 0 to 3: True when the unit reported no data for the shift. Any other index
    // answers True ("no data").
    bool GetShiftStatus(int bytShiftNo) const;
    // Shift number 1 to 4: the highest product number with data; 0 for any other number.
    quint8 GetNumOfProducts(int bytShiftNo) const;
    // Asks the unit to print shift report ShiftNo (1 to 4) on its own printer.
    void PrintShiftDataOnQDT(quint8 ShiftNo);
    // Reads all four shifts from the unit into gobjShiftReportInSetUp.
    bool RetrieveShiftData();
    // Element 0 is one reply to the request for shift index bytShift (0 to 3). A reply whose
    // shift byte is 0 marks that shift as without data; otherwise the reply's own shift and
    // product bytes say where it is stored. False, and nothing stored, when the reply is missing
    // or shorter than 134 bytes; a reply that names no valid place is dropped (True).
    bool StoreUploadString(const UploadStrings& strUpload, quint8 bytShift, quint8 bytProdNum = 0);
    // Shift number 1 to 4, product index 0 to 7; an empty record outside those ranges.
    ShiftReportRecord GetShiftReportRecord(int shiftNo, int productIndex) const;

  private:
    void StoreShiftReport(const QByteArray& reply, int shiftIndex, int productIndex);

    std::array<bool, kShifts> m_noData{};
    std::array<quint8, kShifts> m_productCount{};
    std::array<std::array<ShiftReportRecord, kProducts>, kShifts> m_records{};
};

extern std::unique_ptr<clsShiftReportInSetUp> gobjShiftReportInSetUp;
