/*
 * Holds the temperature settings in the user's units and converts to the unit's Fahrenheit at the
 * wire, both ways. A download sends the units, the compensation kind and two temperatures. An
 * upload is either that settings record or a probe reading, told apart by a marker byte. When the
 * global object's units change, the used product tables are converted once.
 */
#include "model/clsTemperature.h"

#include "core/modDecimalThousand.h"
#include "model/ItemConversion.h"
#include "model/clsProductSetUp.h"

std::unique_ptr<clsTemperature> gobjTemperature;
bool gblnTemperatureUnits = false;

namespace {

// Data bytes behind the marker byte: the settings record and the probe reading.
constexpr int kSettingsReplyLength = 10;
constexpr int kProbeReplyLength = 4;

// Conversions work on temperatures as the user sees them: the single's 7-digit decimal value
// goes in, and the result is cut to one decimal towards zero on its own 7-digit value. So
// 33.8 F is 1 C (not 0.9, which the single's binary error would give). Each way cuts, so a trip
// through the other unit can lose a tenth: 25.3 C gives 77.5 F, which gives 25.2 C.
float CutToOneDecimal(double value) {
    const float cut = TruncateSingle(static_cast<float>(qAbs(value)), 10.0f);
    return value < 0 && cut != 0.0f ? -cut : cut;  // never a negative zero
}

}  // namespace

KeyedCollection clsTemperature::GetTemperatureValues() const {
    KeyedCollection col;
    col.Add(QStringLiteral("Units"), m_Units);
    col.Add(QStringLiteral("TempComp"), m_TempComp);
    col.Add(QStringLiteral("RefTemp"), m_RefTemp);
    col.Add(QStringLiteral("CalbTemp"), m_CalbTemp);
    col.Add(QStringLiteral("ProbeTemp"), m_ProbeTemp);
    return col;
}

bool clsTemperature::SetTemperatureValues(const KeyedCollection& colTemperature) {
    bool units = false;
    bool tempComp = false;
    float refTemp = 0.0f;
    float calbTemp = 0.0f;
    float probeTemp = 0.0f;
    if (!ReadBoolean(colTemperature, QStringLiteral("Units"), &units) ||
        !ReadBoolean(colTemperature, QStringLiteral("TempComp"), &tempComp) ||
        !ReadSingle(colTemperature, QStringLiteral("RefTemp"), &refTemp) ||
        !ReadSingle(colTemperature, QStringLiteral("CalbTemp"), &calbTemp) ||
        !ReadSingle(colTemperature, QStringLiteral("ProbeTemp"), &probeTemp))
        return false;
    m_Units = units;
    m_TempComp = tempComp;
    m_RefTemp = refTemp;
    m_CalbTemp = calbTemp;
    m_ProbeTemp = probeTemp;

    // Only the global object converts, and only on a change against the recorded units; a second
    // call with the same units returns here.
    if (this != gobjTemperature.get() || m_Units == gblnTemperatureUnits) return true;

    if (gobjProductSetUp) {
        gobjProductSetUp->InitializeDefaults();
        for (quint8 n = 1; n <= kProductSlotCount; ++n) {
            ProductRecord rec = gobjProductSetUp->GetProductRecord(n);
            if (rec.Type != kProductTypeUnused) {
                // Only the rows the product type uses are converted, capped at the table's size.
                const int rows = qMin(TableRowsForType(rec.Type), int(rec.TempTable.size()));
                for (int r = 0; r < rows; ++r) {
                    TemperatureTableEntry& row = rec.TempTable[r];
                    if (m_Units) {
                        row.Temp = ToFarhrenheit(row.Temp);
                        // A coefficient per degree shrinks by 5/9 when the degree becomes the
                        // smaller Fahrenheit one, so 0.9 per degree C becomes 0.5 per degree F;
                        // the other way multiplies by 9/5.
                        row.Coeff = static_cast<float>(double(row.Coeff) * 5.0 / 9.0);
                    } else {
                        row.Temp = ToCelcius(row.Temp);
                        row.Coeff = static_cast<float>(double(row.Coeff) * 9.0 / 5.0);
                    }
                }
            }
            // Every slot is written back, unused ones unchanged; GetProductRecord takes n counted
            // from 1, while SetProductRecord takes an index from 0.
            gobjProductSetUp->SetProductRecord(rec, n - 1);
        }
    }
    // Recording the new units here makes the conversion run once per change.
    gblnTemperatureUnits = m_Units;
    return true;
}

QByteArray clsTemperature::FormatDownloadString() const {
    QByteArray out;
    out.append(char(m_Units ? 1 : 0));
    out.append(char(m_TempComp ? 1 : 0));
    // In Fahrenheit the values go out as held, and in Celsius each is converted, so 25.0 C goes
    // out as 77.0 F. Two bytes plus two 4-byte singles make 10 bytes.
    out.append(SingleToBytes(m_Units ? m_RefTemp : ToFarhrenheit(m_RefTemp)));
    out.append(SingleToBytes(m_Units ? m_CalbTemp : ToFarhrenheit(m_CalbTemp)));
    return out;
}

bool clsTemperature::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload.at(0).isEmpty()) return false;
    const QByteArray& data = strUpload.at(0);
    // Positions count from 1 and byte 1 is the marker, so a settings reply needs 11 bytes and a
    // probe reply needs 5.
    const bool settingsReply = BytesToByte(data, 1) == 0;
    if (data.size() < 1 + (settingsReply ? kSettingsReplyLength : kProbeReplyLength)) return false;
    if (settingsReply) {
        m_Units = BytesToByte(data, 2) != 0;
        m_TempComp = BytesToByte(data, 3) != 0;
        m_RefTemp = BytesToSingle(data, 4);
        m_CalbTemp = BytesToSingle(data, 8);
        if (!m_Units) {
            m_RefTemp = ToCelcius(m_RefTemp);
            m_CalbTemp = ToCelcius(m_CalbTemp);
        }
    } else {
        m_ProbeTemp = BytesToSingle(data, 2);
        // The probe value is converted with the units last stored, so an earlier settings reply
        // decides its units.
        if (!m_Units) m_ProbeTemp = ToCelcius(m_ProbeTemp);
    }
    return true;
}

QString clsTemperature::LogFormatDownloadString() const {
    const QByteArray payload = FormatDownloadString();
    // Singles are read back from 1-based positions 3 and 7, so the log shows the Fahrenheit values
    // sent.
    return JoinLogItems({FormatHexByte(quint8(payload.at(0))), FormatHexByte(quint8(payload.at(1))),
                         LogSingle(BytesToSingle(payload, 3)),
                         LogSingle(BytesToSingle(payload, 7))});
}

float clsTemperature::ToFarhrenheit(float sngTemp) {
    // 100.0 gives 212.0, and -40.0 gives -40.0.
    return CutToOneDecimal(SingleToDouble(sngTemp) * 1.8 + 32.0);
}

float clsTemperature::ToCelcius(float sngTemp) {
    // 31.9 gives -0.0555..., which is cut to 0.
    return CutToOneDecimal((SingleToDouble(sngTemp) - 32.0) / 1.8);
}
