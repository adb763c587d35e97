/*
 * Holds the meter ID and direction, the product records by slot and the defaults of each product
 * type, and converts them to and from the unit's meter and product payloads. Table values pass
 * through the settings read from a clsTemperature: in Celsius mode coefficients are scaled by 9/5
 * on upload and 5/9 on download, and temperatures go through ToCelcius and ToFarhrenheit, while
 * Fahrenheit mode passes both through. In density mode the first value of each row is a density
 * instead. A used product downloads only when gobjCalibration has valid points in its calibration
 * table.
 */
#include "model/clsProductSetUp.h"

#include "model/ItemConversion.h"
#include "model/clsCalibration.h"
#include "model/clsTemperature.h"

std::unique_ptr<clsProductSetUp> gobjProductSetUp;

namespace {

constexpr int kTablePartSize = 96;
constexpr int kMeterIdWidthNew = 20;
constexpr int kMeterIdWidthF08 = 15;
constexpr int kMeterReplyF08 = 16;
constexpr int kMeterReplyNew = 22;
constexpr int kProductNameWidth = 15;

// Unit settings the product tables depend on: the units (True = Fahrenheit) and the table
// kind (True = densities). A missing settings object counts as a new one.
struct TableSettings {
    bool fahrenheit = false;
    bool densities = false;
};

// A null object yields Celsius and coefficient tables; the keys "Units" and "TempComp" are read
// with toBool.
TableSettings SettingsOf(const clsTemperature* temperature) {
    if (!temperature) return {};
    const KeyedCollection values = temperature->GetTemperatureValues();
    return {values.Item(QStringLiteral("Units")).toBool(),
            values.Item(QStringLiteral("TempComp")).toBool()};
}

// Reads a fixed-width text of the unit: codes 32..125 are kept, a NUL ends the text, anything
// else is skipped.
QString ReadUnitText(const QByteArray& data, int first, int width) {
    QByteArray out;
    // Reads positions first to first + width - 1, never past data.size(); bytes 'A', 0x07, 'B', 0
    // give "AB".
    for (int pos = first; pos < first + width && pos <= data.size(); ++pos) {
        const quint8 code = BytesToByte(data, pos);
        if (code == 0) break;
        if (code >= 32 && code <= 125) out.append(char(code));
    }
    return AnsiToString(out);
}

struct TypeTwoRow {
    float celsiusTemp, celsiusCoeff, fahrenheitTemp, fahrenheitCoeff, density;
};
// Each row holds a Celsius and a Fahrenheit pair; InitializeDefaults picks one pair by the unit
// setting.
constexpr TypeTwoRow kTypeTwoTable[kTableRowCount] = {
    {-26.1f, 0.00257f, -15.0f, 0.00143f, 563.0f}, {-20.6f, 0.00261f, -5.0f, 0.00145f, 558.0f},
    {-15.0f, 0.00265f, 5.0f, 0.00147f, 551.0f},   {-9.4f, 0.0027f, 15.0f, 0.0015f, 545.0f},
    {-3.9f, 0.00275f, 25.0f, 0.00153f, 537.0f},   {1.7f, 0.00279f, 35.0f, 0.00155f, 529.0f},
    {7.2f, 0.00284f, 45.0f, 0.00158f, 522.0f},    {15.0f, 0.00288f, 59.0f, 0.0016f, 510.0f},
    {23.9f, 0.00293f, 75.0f, 0.00163f, 496.0f},   {29.4f, 0.00302f, 85.0f, 0.00168f, 487.0f},
    {35.0f, 0.00306f, 95.0f, 0.0017f, 478.0f},    {40.6f, 0.0031f, 105.0f, 0.00172f, 469.0f},
};

struct SingleValueRow {
    float density, coeff;
};
// Index = product type; types 2 and 8 are table types and take no row from here.
constexpr SingleValueRow kSingleValueTable[kProductTypeCount] = {
    {737.0f, 0.0007f},  {849.0f, 0.00045f}, {0.0f, 0.0f},
    {820.0f, 0.0005f},  {704.0f, 0.00075f}, {849.0f, 0.00045f},
    {940.0f, 0.00047f}, {887.0f, 0.00047f}, {0.0f, 0.0f},
};

struct DensityLimits {
    float min, max;
};
// Indexed by product type, like kSingleValueTable.
constexpr DensityLimits kDensityLimits[kProductTypeCount] = {
    {600.0f, 770.0f},  {838.6f, 1200.0f}, {450.0f, 650.0f},  {787.6f, 838.5f}, {600.0f, 770.0f},
    {838.6f, 1200.0f}, {610.5f, 1075.0f}, {750.0f, 1164.0f}, {0.0f, 99999.9f},
};

}  // namespace

KeyedCollection clsProductSetUp::GetMeterinfo() const {
    KeyedCollection col;
    col.Add(QStringLiteral("MeterID"), m_MeterID);
    col.Add(QStringLiteral("InputType"), ByteItem(m_InputType));
    col.Add(QStringLiteral("Direction"), m_Direction);
    return col;
}

bool clsProductSetUp::SetMeterInfo(const KeyedCollection& colMeterData) {
    QString meterId;
    bool direction = false;
    // Both values are read before either is stored, so a failure changes nothing.
    if (!ItemToText(colMeterData.Item(QStringLiteral("MeterID")), &meterId) ||
        !ReadBoolean(colMeterData, QStringLiteral("Direction"), &direction))
        return false;
    m_MeterID = meterId;
    m_Direction = direction;
    // InputType is not taken from the collection; every successful set clears it to 0.
    m_InputType = 0;
    return true;
}

QByteArray clsProductSetUp::FormatDownloadString(bool blnMeterInfo, quint8 bytI,
                                                 bool blnNewVersion) const {
    return blnMeterInfo ? FormatDownloadStringMeterId(blnNewVersion)
                        : FormatDownloadStringProductInfo(bytI, blnNewVersion);
}

bool clsProductSetUp::StoreUploadStringMeterId(const UploadStrings& strUpload) {
    // The ID and input type are cleared before the length check, so a rejected reply leaves them
    // empty and Direction False.
    m_MeterID.clear();
    m_InputType = 0;
    const QByteArray data = strUpload.isEmpty() ? QByteArray() : strUpload.at(0);
    int width = 0;
    int flagPosition = 0;
    // The length picks the layout: 16 bytes carry a 15-character ID with the flag at 16, and 22
    // bytes carry a 20-character ID with the flag at 22.
    if (data.size() == kMeterReplyF08) {
        width = kMeterIdWidthF08;
        flagPosition = 16;
    } else if (data.size() == kMeterReplyNew) {
        width = kMeterIdWidthNew;
        flagPosition = 22;  // byte 21 has no counterpart in the payload
    } else {
        m_Direction = false;
        return false;
    }
    m_MeterID = ReadUnitText(data, 1, width);
    // Only bit 0 of the flag byte is used.
    m_Direction = (BytesToByte(data, flagPosition) & 0x01) != 0;
    return true;
}

bool clsProductSetUp::StoreUploadStringProductInfo(const UploadStrings& strUpload,
                                                   const clsTemperature& uploadTemperature) {
    if (strUpload.isEmpty() || strUpload.at(0).size() < kProductRecordSize) return false;
    const QByteArray& data = strUpload.at(0);
    const quint8 slot = BytesToByte(data, 1);
    // Slots at or beyond kProductSlotCount are rejected before anything is stored.
    if (slot >= kProductSlotCount) return false;

    const TableSettings settings = SettingsOf(&uploadTemperature);
    ProductRecord& rec = m_Products[slot];
    rec.Type = BytesToByte(data, 2);
    rec.ProductName = ReadUnitText(data, 3, kProductNameWidth);
    rec.TC = BytesToByte(data, 18) == 1;

    QList<TemperatureTableEntry> table(kTableRowCount);
    for (int j = 0; j < kTableRowCount; ++j) {
        TemperatureTableEntry& row = table[j];
        // Row j's pair sits at 19 + 8j and 23 + 8j, filling the table part before the calibration
        // number at 115. In Celsius mode a coefficient of 0.001 is stored as 0.0018.
        const float first = BytesToSingle(data, 19 + 8 * j);
        if (settings.densities) {
            // In density mode only Density is set, and Coeff is left as the row was built.
            row.Density = first;
        } else {
            row.Coeff = settings.fahrenheit ? first : static_cast<float>(double(first) * 9.0 / 5.0);
        }
        const float temp = BytesToSingle(data, 23 + 8 * j);
        row.Temp = settings.fahrenheit ? temp : clsTemperature::ToCelcius(temp);
    }
    // Types without a table keep only row 0.
    if (!IsTableProductType(rec.Type)) table.resize(1);
    rec.TempTable = table;

    rec.CalNumber = BytesToByte(data, 115);
    rec.PFormat = BytesToByte(data, 116);
    return true;
}

void clsProductSetUp::InitializeDefaults() {
    const bool fahrenheit = SettingsOf(gobjTemperature.get()).fahrenheit;
    // The reference temperature of the one-row defaults follows the units at the time of the call;
    // calling again after a units change recomputes it.
    const float reference = fahrenheit ? 59.0f : 15.5f;
    for (quint8 t = 0; t < kProductTypeCount; ++t) {
        ProductTypeDefaults& defaults = m_TypeDefaults[t];
        defaults.TypeCode = t;
        defaults.DefaultTable.clear();
        if (t == 2) {
            for (const TypeTwoRow& row : kTypeTwoTable) {
                defaults.DefaultTable.append({row.density,
                                              fahrenheit ? row.fahrenheitCoeff : row.celsiusCoeff,
                                              fahrenheit ? row.fahrenheitTemp : row.celsiusTemp});
            }
        } else if (t == 8) {
            // Type 8 gets a full table of default-constructed rows.
            defaults.DefaultTable = QList<TemperatureTableEntry>(kTableRowCount);
        } else {
            defaults.DefaultTable.append(
                {kSingleValueTable[t].density, kSingleValueTable[t].coeff, reference});
        }
        defaults.DensityMin = kDensityLimits[t].min;
        defaults.DensityMax = kDensityLimits[t].max;
    }
}

QByteArray clsProductSetUp::FormatDownloadStringMeterId(bool bytNewVersion) const {
    const int width = bytNewVersion ? kMeterIdWidthNew : kMeterIdWidthF08;
    QByteArray out;
    if (m_MeterID.isEmpty()) {
        // An empty ID is sent as width - 1 spaces and a NUL, for example 14 spaces and a NUL for
        // an F08 unit.
        out = QByteArray(width - 1, ' ');
        out.append('\0');
    } else {
        out = PadWithNulls(StringToAnsi(m_MeterID), width);
    }
    out.append(char(m_Direction ? 1 : 0));
    return out;
}

QByteArray clsProductSetUp::FormatDownloadStringProductInfo(quint8 bytProdDscrpt,
                                                            bool blnNewVersion) const {
    if (bytProdDscrpt >= kProductSlotCount) return QByteArray();
    const ProductRecord& rec = m_Products[bytProdDscrpt];

    if (rec.Type != kProductTypeUnused) {
        // A used product whose calibration number is out of range, with no gobjCalibration, or
        // whose table has no valid points, gives an empty payload.
        const bool tableExists = rec.CalNumber < kCalibTableCount && gobjCalibration;
        if (!tableExists || gobjCalibration->GetValidCalibPointsCount(rec.CalNumber) == 0)
            return QByteArray();
    }

    QByteArray out;
    out.append(char(bytProdDscrpt));
    out.append(char(rec.Type));
    out.append(PadWithNulls(StringToAnsi(rec.ProductName), kProductNameWidth));
    // F08 takes the compensation byte the other way round.
    out.append(char((rec.TC == blnNewVersion) ? 1 : 0));

    QByteArray table;
    // Unused products and those without compensation send an empty table padded with NULs.
    if (rec.Type != kProductTypeUnused && rec.TC) {
        const TableSettings settings = SettingsOf(gobjTemperature.get());
        const int rows = TableRowsForType(rec.Type);
        for (int r = 0; r < rows; ++r) {
            // Rows beyond the held table are sent as default entries.
            const TemperatureTableEntry row =
                r < rec.TempTable.size() ? rec.TempTable.at(r) : TemperatureTableEntry{};
            float first = row.Density;
            if (!settings.densities) {
                first = settings.fahrenheit ? row.Coeff
                                            : static_cast<float>(double(row.Coeff) * 5.0 / 9.0);
            }
            table.append(SingleToBytes(first));
            table.append(SingleToBytes(
                settings.fahrenheit ? row.Temp : clsTemperature::ToFarhrenheit(row.Temp)));
        }
    }
    out.append(PadWithNulls(table, kTablePartSize));

    out.append(char(rec.CalNumber));
    out.append(char(rec.PFormat));
    return out;
}

void clsProductSetUp::SetProductRecord(const ProductRecord& rec, quint8 index) {
    if (index < kProductSlotCount) m_Products[index] = rec;
}

ProductRecord clsProductSetUp::GetProductRecord(quint8 productNo) const {
    // Product numbers here run 1 to kProductSlotCount, while SetProductRecord takes a 0-based
    // index, so index 0 and number 1 are the same slot.
    if (productNo < 1 || productNo > kProductSlotCount) return ProductRecord{};
    return m_Products[productNo - 1];
}

ProductTypeDefaults clsProductSetUp::GetProductTypeDefaults(quint8 productType) const {
    if (productType >= kProductTypeCount) return ProductTypeDefaults{};
    return m_TypeDefaults[productType];
}
