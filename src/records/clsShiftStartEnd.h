#pragma once
// The unit's current shift: start and end time and, per product slot 0 to 7, the load and the
// remaining volume at the start and the remaining volume at the end. Parses the 165-byte read
// reply and builds the payloads that start (103 bytes) and end (71 bytes) a shift.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

struct ShiftProductRecord {
    quint8 ProductNo = 0;  // the slot number when the unit reported the slot in use; never sent
    float Load = 0.0f;     // at the shift start; 0 in end records
    double RemainingVolume = 0.0;

    bool operator==(const ShiftProductRecord&) const = default;
};

class clsShiftStartEnd {
  public:
    static constexpr int kSlots = 8;
    static constexpr int kReplyLength = 165;
    static constexpr int kStartPayloadLength = 103;
    static constexpr int kEndPayloadLength = 71;

    bool GetProductStatus() const { return m_noProducts; }  // True: no product in use
    bool GetShiftStatus() const { return m_noShift; }       // True: no shift running
    // Sends the end payload; on success shows that the shift has ended.
    bool SetEndShiftData();
    // Reads the shift data from the unit into gobjShiftStartEnd.
    bool GetStartEndShiftData();
    // Sends the start payload.
    bool SetStartShiftData();
    // "ShiftStartTime" and "ShiftEndTime", in that order.
    KeyedCollection GetTimeOdometerData() const;
    // Takes both times from the collection; False, and nothing stored, unless both keys are
    // present.
    bool SetTimeOdometerData(const KeyedCollection& colTimeOdometer);
    // The highest slot index (7) once the records exist; 0 before.
    quint8 GetNumOfProducts() const { return m_records ? kSlots - 1 : 0; }
    // True: the start payload; False: the end payload. Empty while no records exist, or when
    // the first or last two characters of the time text do not read as a number 0 to 255.
    QByteArray FormatDownloadString(bool mblnShiftStart) const;
    // Element 0: the 165-byte reply. False, and nothing stored, when it is missing or short.
    bool StoreUploadString(const UploadStrings& strUpload);

    // Slot 0 to 7; an empty record (reads) or nothing stored (writes, False) outside that range
    // or while no records exist.
    ShiftProductRecord GetStartShiftRecord(int index) const;
    bool SetStartShiftRecord(const ShiftProductRecord& record, int index);
    ShiftProductRecord GetEndShiftRecord(int index) const;
    bool SetEndShiftRecord(const ShiftProductRecord& record, int index);

  private:
    struct Records {
        std::array<ShiftProductRecord, kSlots> start{};
        std::array<ShiftProductRecord, kSlots> end{};
    };
    // Hour and minute of a time text ("07:30" or "07: 30"); nullopt when either does not read.
    static std::optional<std::pair<quint8, quint8>> TimeBytes(const QString& text);

    QString mstrShiftStartTime;
    QString mstrShiftEndTime;
    std::optional<Records> m_records;
    bool m_noShift = false;
    bool m_noProducts = false;
};

extern std::unique_ptr<clsShiftStartEnd> gobjShiftStartEnd;
