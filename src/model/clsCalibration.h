#pragma once
// The four calibration tables of the open unit file and the at-site calibration step in
// progress. A point is valid when its flow rate and its K-factor are both non-zero.

#include <QByteArray>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/ProductTypes.h"
#include "model/SettingsArea.h"

class clsCalibration {
  public:
    // The 10-byte point reply [table][point 1..8][flow rate][K-factor]. A point number outside
    // 1..8 shows message 00000098; a reply for another step than the pending one, or one shorter
    // than 10 bytes, is dropped. True only when the point was stored.
    bool StoreUploadString(const UploadStrings& strUpload);

    float GetAutoKFactor(quint8 bytCalNumber) const;
    // "CalbRate1", "KFactor1", ..., "CalbRate8", "KFactor8".
    KeyedCollection GetMultiCalbValues(quint8 bytCalNumber) const;
    // Stores the 16 values into table bytCalNumber. Items may be typed values or the texts of a
    // unit file (either decimal symbol). False, with the table unchanged, when a key is missing,
    // an item is not a number or the table number is above 3.
    bool SetMultiCalbValues(quint8 bytCalNumber, const KeyedCollection& colMultiCalb);

    clsFlowEncoderData GetSingleCalbValue(quint8 CalIndex, quint8 CalDataIndex) const;
    void SetSingleCalbValue(quint8 CalIndex, quint8 CalDataIndex,
                            const clsFlowEncoderData& CalData);

    // Records the pending step: table 0..3, point number 1..8, the measured volume.
    void SetNTCVolume(quint8 bytCalNumber, quint8 bytCalRate, float sngVolume);
    // The 7-byte step payload: mode (0 single-point, 1 multi-point), table, point, volume.
    QByteArray FormatDownloadString(quint8 bytAutoCalb) const;

    qint16 GetValidCalibPointsCount(quint8 bytCal) const;
    bool IsValidCalibPoint(quint8 bytCal, quint8 bytPoint) const;

    // Tables are copied whole; arguments outside 0..3 store nothing / answer an empty table.
    void SetCalibTable(const CalibTable& rec, quint8 index);
    CalibTable GetCalibTable(quint8 index) const;

  private:
    quint8 m_PendingTable = 0;
    quint8 m_PendingPoint = 0;
    float m_PendingVolume = 0.0f;
    std::array<CalibTable, kCalibTableCount> m_Tables{};
};

extern std::unique_ptr<clsCalibration> gobjCalibration;
