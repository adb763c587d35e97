/*
 * Holds fifteen price-code records and a changed flag for each. Record indices run 0 to 14 while
 * the unit's codes run 1 to 15, so the download and log methods subtract one. Uploads take all
 * fifteen replies or nothing.
 */
#include "model/clsPricing.h"

std::unique_ptr<clsPricing> gobjPricing;

bool clsPricing::PriceChanged(quint8 bytPriceCode) {
    if (bytPriceCode >= kCodeCount) return false;
    m_changed[bytPriceCode] = 1;
    return true;
}

bool clsPricing::IsPriceChanged(quint8 bytPriceCode) const {
    return bytPriceCode < kCodeCount && m_changed[bytPriceCode] == 1;
}

quint8 clsPricing::TaxDiscountByte(const PriceCodeRecord& rec) {
    // TDCode 0 with price 2.5 sends 15; TDCode 0 with price 0 sends 0; any nonzero TDCode is sent
    // as it is.
    if (rec.TDCode == 0 && rec.Price > 0.0f) return 15;
    return rec.TDCode;
}

QByteArray clsPricing::FormatDownloadString(quint8 bytCode) const {
    if (bytCode < 1 || bytCode > kCodeCount) return QByteArray();
    const PriceCodeRecord& rec = m_records[bytCode - 1];
    QByteArray payload;
    payload.append(static_cast<char>(bytCode));
    payload.append(static_cast<char>(TaxDiscountByte(rec)));
    payload.append(SingleToBytes(rec.Price));
    return payload;
}

bool clsPricing::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.size() < kCodeCount) return false;
    // Every reply's length is checked before the second loop writes, so one short element leaves
    // all fifteen records unchanged.
    for (int i = 0; i < kCodeCount; ++i) {
        if (strUpload[i].size() < kRecordLength) return false;
    }
    for (int i = 0; i < kCodeCount; ++i) {
        const QByteArray& reply = strUpload[i];
        m_records[i].Code = BytesToByte(reply, 1);
        m_records[i].TDCode = BytesToByte(reply, 2);
        m_records[i].Price = BytesToSingle(reply, 3);
    }
    return true;
}

QString clsPricing::LogFormatDownloadString(quint8 bytCode) const {
    if (bytCode < 1 || bytCode > kCodeCount) return QString();
    const PriceCodeRecord& rec = m_records[bytCode - 1];
    // Uses the same tax/discount byte as the payload, so the log line and the download agree.
    return JoinLogItems(
        {FormatHexByte(bytCode), FormatHexByte(TaxDiscountByte(rec)), LogPrice(rec.Price)});
}

bool clsPricing::SetPriceCodeRecord(const PriceCodeRecord& rec, quint8 index) {
    if (index >= kCodeCount) return false;
    m_records[index] = rec;
    return true;
}

PriceCodeRecord clsPricing::GetPriceCodeRecord(quint8 index, bool* ok) const {
    if (ok) *ok = index < kCodeCount;
    return index < kCodeCount ? m_records[index] : PriceCodeRecord();
}
