#pragma once
// Product setup: the meter's identity and count direction, the eight product slots with their
// temperature tables, and the factory defaults of the nine product types.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/ProductTypes.h"
#include "model/SettingsArea.h"

class clsTemperature;

constexpr quint8 kProductSlotCount = 8;
constexpr quint8 kProductTypeCount = 9;
constexpr int kProductRecordSize = 116;

class clsProductSetUp {
  public:
    // "MeterID", "InputType", "Direction", in this order.
    KeyedCollection GetMeterinfo() const;
    // Stores "MeterID" and "Direction" ("True"/"False" or a number, as typed values or the
    // texts of a unit file); the input type is always 0. False, with nothing stored, when either
    // key is missing or the direction does not convert.
    bool SetMeterInfo(const KeyedCollection& colMeterData);

    // The meter-ID payload when blnMeterInfo is True, else the product payload of slot bytI.
    // blnNewVersion: the unit's family is F09 or F0A.
    QByteArray FormatDownloadString(bool blnMeterInfo, quint8 bytI, bool blnNewVersion) const;
    // The reply of the meter-ID read: 16 bytes (F08) or 22 (F09, F0A). Any other length clears
    // the identity and the direction and answers False.
    bool StoreUploadStringMeterId(const UploadStrings& strUpload);
    // One 116-byte product reply. The temperature settings read in the same upload decide the
    // table kind and units, never the open file's. A reply shorter than 116 bytes or for a slot
    // outside 0..7 changes nothing and answers False.
    bool StoreUploadStringProductInfo(const UploadStrings& strUpload,
                                      const clsTemperature& uploadTemperature);

    // Rebuilds the nine type defaults in the units of the global temperature settings.
    void InitializeDefaults();

    // W = 20 characters for F09/F0A, 15 for F08, then the direction byte.
    QByteArray FormatDownloadStringMeterId(bool bytNewVersion) const;
    // The 116-byte record of slot bytProdDscrpt (0..7), or an empty string when the product
    // cannot be sent: a used product whose calibration table has no valid point (or names no
    // table at all), or a slot outside 0..7.
    QByteArray FormatDownloadStringProductInfo(quint8 bytProdDscrpt, bool blnNewVersion) const;

    // Slots count from 0, products from 1. Records are copied whole. Out-of-range arguments
    // store nothing / answer an empty record.
    void SetProductRecord(const ProductRecord& rec, quint8 index);
    ProductRecord GetProductRecord(quint8 productNo) const;
    ProductTypeDefaults GetProductTypeDefaults(quint8 productType) const;

  private:
    QString m_MeterID;
    quint8 m_InputType = 0;
    bool m_Direction = false;
    std::array<ProductRecord, kProductSlotCount> m_Products{};
    std::array<ProductTypeDefaults, kProductTypeCount> m_TypeDefaults{};
};

extern std::unique_ptr<clsProductSetUp> gobjProductSetUp;
