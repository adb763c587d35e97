#pragma once
// The tax/discount table: fifteen codes of six lines each; line l (1..6) of code c (1..15) is
// record (c - 1) * 6 + (l - 1). Each code is sent and read on its own.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "model/PricingTypes.h"
#include "model/SettingsArea.h"

class clsTaxDiscount {
  public:
    static constexpr int kCodeCount = 15;
    static constexpr int kLinesPerCode = 6;
    static constexpr int kLineCount = kCodeCount * kLinesPerCode;
    static constexpr int kRecordLength = 1 + kLinesPerCode * 6;  // 37

    // bytI is the index of the code's first line (0, 6, ..., 84); any other index gives an
    // empty payload and an empty log text.
    QByteArray FormatDownloadString(quint8 bytI) const;
    // Fifteen replies, element i for code i + 1. False, and nothing stored, when an element is
    // missing or shorter than a record.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString LogFormatDownloadString(quint8 bytI) const;

    // Index 0..89; an Item of 7 (no item) is stored as 255. Outside the range nothing is stored.
    bool SetTaxDiscountLine(const TaxDiscountLineRecord& rec, quint8 index);
    TaxDiscountLineRecord GetTaxDiscountLine(quint8 index, bool* ok = nullptr) const;

  private:
    static bool IsFirstLineIndex(quint8 bytI);
    quint8 CodeByte(int first) const;
    static quint8 WireItem(quint8 item);  // 6 travels as 7
    static quint8 AssignMask(const TaxDiscountLineRecord& rec);

    std::array<TaxDiscountLineRecord, kLineCount> m_lines{};
};

extern std::unique_ptr<clsTaxDiscount> gobjTaxDiscount;
