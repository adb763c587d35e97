#pragma once
// The price table: fifteen price codes, each sent and read on its own.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "model/PricingTypes.h"
#include "model/SettingsArea.h"

class clsPricing {
  public:
    static constexpr int kCodeCount = 15;
    static constexpr int kRecordLength = 6;

    // Marks price code index bytPriceCode (0..14) as changed; False outside that range.
    bool PriceChanged(quint8 bytPriceCode);
    bool IsPriceChanged(quint8 bytPriceCode) const;

    // The 6-byte payload of price code bytCode (1..15); empty outside that range.
    QByteArray FormatDownloadString(quint8 bytCode) const;
    // Fifteen replies, element i for price code i + 1. False, and nothing stored, when an
    // element is missing or shorter than a record.
    bool StoreUploadString(const UploadStrings& strUpload);
    // The log text of the same payload; empty outside 1..15.
    QString LogFormatDownloadString(quint8 bytCode) const;

    // Index 0..14; outside it nothing is stored and False is returned.
    bool SetPriceCodeRecord(const PriceCodeRecord& rec, quint8 index);
    // Index 0..14; outside it an empty record, with *ok False.
    PriceCodeRecord GetPriceCodeRecord(quint8 index, bool* ok = nullptr) const;

  private:
    // The tax/discount byte the payload carries: 15 for a priced code without a code of its own.
    static quint8 TaxDiscountByte(const PriceCodeRecord& rec);

    std::array<PriceCodeRecord, kCodeCount> m_records{};
    std::array<quint8, kCodeCount> m_changed{};
};

extern std::unique_ptr<clsPricing> gobjPricing;
