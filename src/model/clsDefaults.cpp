/*
 * Holds the defaults area and moves it as one 61-byte record: a header byte packing the three
 * enables and the two start modes, then fifteen singles in the order volume presets, currency
 * presets, tank load, product presets. The Set methods fill a copy and assign it only when every
 * value converts. HeaderByte feeds both the download and its log, and StoreUploadString decodes
 * the header and walks the singles from 1-based position 2 in the same order.
 */
#include "model/clsDefaults.h"

#include "core/Platform.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsDefaults> gobjDefaults;

namespace {

constexpr quint8 kVolumeBit = 0x10;
constexpr quint8 kCurrencyBit = 0x20;
constexpr quint8 kBatchBit = 0x40;

QString PresetKey(int n) {
    return QStringLiteral("Preset%1").arg(n);
}
QString ProductKey(int n) {
    return QStringLiteral("Product%1").arg(n);
}

}  // namespace

KeyedCollection clsDefaults::GetCurrPresetsValues() const {
    KeyedCollection collection;
    collection.Add(QStringLiteral("Enable"), m_currencyEnabled);
    for (int i = 0; i < 3; ++i) collection.Add(PresetKey(i + 1), SingleItem(m_currencyPresets[i]));
    return collection;
}

bool clsDefaults::SetCurrPresetsValues(const KeyedCollection& colCurrPresetsValues) {
    // Converting into a copy keeps the object unchanged when a later key fails.
    clsDefaults next = *this;
    if (!ReadBoolean(colCurrPresetsValues, QStringLiteral("Enable"), &next.m_currencyEnabled)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!ReadSingle(colCurrPresetsValues, PresetKey(i + 1), &next.m_currencyPresets[i])) {
            return false;
        }
    }
    *this = next;
    return true;
}

bool clsDefaults::SetVolPresetsValues(const KeyedCollection& colVolPresetsValues) {
    clsDefaults next = *this;
    const KeyedCollection& col = colVolPresetsValues;
    if (!ReadBoolean(col, QStringLiteral("Enable"), &next.m_volumeEnabled)) return false;
    for (int i = 0; i < 3; ++i) {
        if (!ReadSingle(col, PresetKey(i + 1), &next.m_volumePresets[i])) return false;
    }
    if (!ReadSingle(col, QStringLiteral("TankLoad"), &next.m_tankLoad)) return false;
    if (!ReadBoolean(col, QStringLiteral("BatchEnable"), &next.m_batchEnabled)) return false;
    for (int i = 0; i < 8; ++i) {
        if (!ReadSingle(col, ProductKey(i + 1), &next.m_productPresets[i])) return false;
    }
    *this = next;
    return true;
}

KeyedCollection clsDefaults::GetVolPresetsValues() const {
    KeyedCollection collection;
    collection.Add(QStringLiteral("Enable"), m_volumeEnabled);
    for (int i = 0; i < 3; ++i) collection.Add(PresetKey(i + 1), SingleItem(m_volumePresets[i]));
    collection.Add(QStringLiteral("TankLoad"), SingleItem(m_tankLoad));
    collection.Add(QStringLiteral("BatchEnable"), m_batchEnabled);
    for (int i = 0; i < 8; ++i) collection.Add(ProductKey(i + 1), SingleItem(m_productPresets[i]));
    return collection;
}

QList<quint8> clsDefaults::GetDefaultsValues() const {
    return {m_preDispenseMode, m_dispenseMode};
}

bool clsDefaults::SetDefaultsValues(const QList<quint8>& bytDefaultValues) {
    // The modes are not range-checked here; a mode above 2 makes HeaderByte leave the low nibble
    // 0.
    if (bytDefaultValues.size() < 2) return false;
    m_preDispenseMode = bytDefaultValues[0];
    m_dispenseMode = bytDefaultValues[1];
    return true;
}

quint8 clsDefaults::HeaderByte() const {
    quint8 header = 0;
    if (m_volumeEnabled) header |= kVolumeBit;
    if (m_currencyEnabled) header |= kCurrencyBit;
    // Batch is sent only with volume presets on, so a batch enable stored while volume is off
    // reads back False after a download and upload.
    if (m_volumeEnabled && m_batchEnabled) header |= kBatchBit;
    // The low nibble numbers the nine mode pairs 1 to 9; for example pre-dispense 2 and dispense 1
    // give 1 + 6 + 1 = 8, and a nibble of 0 marks a pair out of range.
    if (m_preDispenseMode <= 2 && m_dispenseMode <= 2) {
        header |= static_cast<quint8>(1 + 3 * m_preDispenseMode + m_dispenseMode);
    }
    return header;
}

QByteArray clsDefaults::FormatDownloadString() const {
    QByteArray payload;
    payload.append(static_cast<char>(HeaderByte()));
    // 1 + 3 × 4 + 3 × 4 + 4 + 8 × 4 = 61 bytes, matching kRecordLength.
    for (const float value : m_volumePresets) payload.append(SingleToBytes(value));
    for (const float value : m_currencyPresets) payload.append(SingleToBytes(value));
    payload.append(SingleToBytes(m_tankLoad));
    for (const float value : m_productPresets) payload.append(SingleToBytes(value));
    return payload;
}

bool clsDefaults::StoreUploadString(const QString& strVersion, const UploadStrings& strUpload) {
    Q_UNUSED(strVersion);
    // The length is checked before anything is stored, so a short reply leaves every value as it
    // was.
    if (strUpload.isEmpty() || strUpload[0].size() < kRecordLength) {
        MessageBoxes().Show(
            QStringLiteral(
                "Error: The Current QDT4 Firmware version is not compatible with the Tarvo Tool."),
            MsgButtons::OK, MsgIcon::Critical,
            QStringLiteral("Error: Incorrect QDT4 Firmware Version"));
        return false;
    }
    const QByteArray& reply = strUpload[0];
    // Each enable has a bit of its own, so every header a download sends reads back as sent.
    const quint8 header = BytesToByte(reply, 1);
    m_volumeEnabled = (header & kVolumeBit) != 0;
    m_currencyEnabled = (header & kCurrencyBit) != 0;
    m_batchEnabled = (header & kBatchBit) != 0;
    const quint8 modes = header & 0x0F;
    // Nibble 8 decodes as (8 - 1) / 3 = 2 and (8 - 1) % 3 = 1; a nibble of 0 or above 9 keeps the
    // previous modes.
    if (modes >= 1 && modes <= 9) {
        m_preDispenseMode = static_cast<quint8>((modes - 1) / 3);
        m_dispenseMode = static_cast<quint8>((modes - 1) % 3);
    }
    // Position 1 was the header; the last product single starts at 2 + 14 × 4 = 58 and ends at 61.
    int position = 2;
    for (float& value : m_volumePresets) {
        value = BytesToSingle(reply, position);
        position += 4;
    }
    for (float& value : m_currencyPresets) {
        value = BytesToSingle(reply, position);
        position += 4;
    }
    m_tankLoad = BytesToSingle(reply, position);
    position += 4;
    for (float& value : m_productPresets) {
        value = BytesToSingle(reply, position);
        position += 4;
    }
    return true;
}

QString clsDefaults::LogFormatDownloadString() const {
    QStringList items = {FormatHexByte(HeaderByte())};
    for (const float value : m_volumePresets) items << LogSingle(value);
    for (const float value : m_currencyPresets) items << LogSingle(value);
    items << LogSingle(m_tankLoad);
    for (const float value : m_productPresets) items << LogSingle(value);
    return JoinLogItems(items);
}
