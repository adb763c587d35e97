/*
 * Packs each code's six lines into one 37-byte record for the unit, and unpacks fifteen such
 * records on upload. Download and log texts both go through CodeByte, WireItem and AssignMask, so
 * the log shows the values that are sent. Item 6 is sent as 7, and a 7 read back becomes 6.
 */
#include "model/clsTaxDiscount.h"

std::unique_ptr<clsTaxDiscount> gobjTaxDiscount;

bool clsTaxDiscount::IsFirstLineIndex(quint8 bytI) {
    // True for 0, 6, ..., 84, which are below 90 and a multiple of six; 7 or 90 fail.
    return bytI < kLineCount && bytI % kLinesPerCode == 0;
}

// The code of the last line that has one; 0 when none has.
quint8 clsTaxDiscount::CodeByte(int first) const {
    quint8 code = 0;
    for (int k = 0; k < kLinesPerCode; ++k) {
        // A later nonzero code overrides an earlier one, so line codes 0,3,0,5,0,0 give 5.
        if (m_lines[first + k].TDCode != 0) code = m_lines[first + k].TDCode;
    }
    return code;
}

quint8 clsTaxDiscount::WireItem(quint8 item) {
    return item == 6 ? 7 : item;
}

quint8 clsTaxDiscount::AssignMask(const TaxDiscountLineRecord& rec) {
    quint8 mask = 0;
    for (int j = 0; j < kLinesPerCode; ++j) {
        // Bit j is set only when Assign[j] is exactly 1, so Assign {1,0,1,0,0,0} gives mask 0x05.
        if (rec.Assign[j] == 1) mask |= static_cast<quint8>(1u << j);
    }
    return mask;
}

QByteArray clsTaxDiscount::FormatDownloadString(quint8 bytI) const {
    if (!IsFirstLineIndex(bytI)) return QByteArray();
    QByteArray payload;
    // The layout is the code byte, then item, mask and a 4-byte single for each line: 1 + 6 × 6 =
    // 37 bytes.
    payload.append(static_cast<char>(CodeByte(bytI)));
    for (int k = 0; k < kLinesPerCode; ++k) {
        const TaxDiscountLineRecord& rec = m_lines[bytI + k];
        payload.append(static_cast<char>(WireItem(rec.Item)));
        payload.append(static_cast<char>(AssignMask(rec)));
        payload.append(SingleToBytes(rec.Value));
    }
    return payload;
}

bool clsTaxDiscount::StoreUploadString(const UploadStrings& strUpload) {
    // Every element is checked before anything is written, so one short reply leaves the whole
    // table as it was.
    if (strUpload.size() < kCodeCount) return false;
    for (int i = 0; i < kCodeCount; ++i) {
        if (strUpload[i].size() < kRecordLength) return false;
    }
    for (int i = 0; i < kCodeCount; ++i) {
        const QByteArray& reply = strUpload[i];
        for (int k = 0; k < kLinesPerCode; ++k) {
            TaxDiscountLineRecord& rec = m_lines[i * kLinesPerCode + k];
            // Positions count from 1. Every line takes the code from byte 1, and line k's item
            // sits at 2 + 6k, its mask next and its value at 4 + 6k, so the last line (k = 5) uses
            // bytes 32 to 37.
            rec.TDCode = BytesToByte(reply, 1);
            const quint8 item = BytesToByte(reply, 2 + 6 * k);
            rec.Item = item == 7 ? 6 : item;
            // Only the line itself and the lines before it are read from the mask.
            const quint8 mask = BytesToByte(reply, 3 + 6 * k);
            for (int j = 0; j <= k; ++j) rec.Assign[j] = (mask >> j) & 1u;
            rec.Value = BytesToSingle(reply, 4 + 6 * k);
            rec.Line = static_cast<quint8>(k + 1);
        }
    }
    return true;
}

QString clsTaxDiscount::LogFormatDownloadString(quint8 bytI) const {
    if (!IsFirstLineIndex(bytI)) return QString();
    QStringList items = {FormatHexByte(CodeByte(bytI))};
    for (int k = 0; k < kLinesPerCode; ++k) {
        const TaxDiscountLineRecord& rec = m_lines[bytI + k];
        items << FormatHexByte(WireItem(rec.Item)) << FormatHexByte(AssignMask(rec))
              << LogSingle(rec.Value);
    }
    return JoinLogItems(items);
}

bool clsTaxDiscount::SetTaxDiscountLine(const TaxDiscountLineRecord& rec, quint8 index) {
    if (index >= kLineCount) return false;
    m_lines[index] = rec;
    if (m_lines[index].Item == 7) m_lines[index].Item = kNoTaxDiscountItem;
    return true;
}

TaxDiscountLineRecord clsTaxDiscount::GetTaxDiscountLine(quint8 index, bool* ok) const {
    if (ok) *ok = index < kLineCount;
    return index < kLineCount ? m_lines[index] : TaxDiscountLineRecord();
}
