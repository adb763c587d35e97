/*
 * Converts the two system options to and from one 16-bit word on the wire. For the global object,
 * SetSystemOptions also updates two main-window menus, while an upload stores the bits only. A
 * download puts the six-digit guard code from the settings file ahead of the word.
 */
#include "model/clsSystemOptions.h"

#include "core/DeviceString.h"
#include "core/Platform.h"

std::unique_ptr<clsSystemOptions> gobjSystemOptions;

namespace {

// Masks in the 16-bit option word; a word of 0x0003 means both options on.
constexpr quint16 kCurrencyBit = 0x0001;
constexpr quint16 kTemperatureCompensationBit = 0x0002;

// The guard code from the program's setting file: six decimal digits, or an empty result.
QByteArray ReadSystemOptionsCode() {
    const QString code =
        ReadSecuritySetting(QStringLiteral("SystemOptionsCode")).value_or(QString());
    // A code of any other length, or with any non-digit, yields an empty result, which
    // FormatDownloadString treats as a refusal.
    if (code.size() != 6) return QByteArray();
    for (const QChar ch : code)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return QByteArray();
    return code.toLatin1();
}

}  // namespace

void clsSystemOptions::SetSystemOptions(bool temperatureCompensation, bool currency) {
    m_temperatureCompensation = temperatureCompensation;
    m_currency = currency;
    // Only the global instance drives the menus, so a local copy can be filled without changing
    // the window.
    if (this != gobjSystemOptions.get()) return;
    MainWindow().SetMenuEnabled(QStringLiteral("mnuTemperatureCalibration"),
                                temperatureCompensation);
    MainWindow().SetMenuEnabled(QStringLiteral("mnuPricingTaxDiscount"), currency);
}

void clsSystemOptions::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return;
    const quint16 word = static_cast<quint16>(BytesToInteger(upload.at(0), 1));
    m_currency = (word & kCurrencyBit) != 0;
    m_temperatureCompensation = (word & kTemperatureCompensationBit) != 0;
}

QByteArray clsSystemOptions::FormatDownloadString() const {
    QByteArray payload = ReadSystemOptionsCode();
    if (payload.isEmpty()) {
        MessageBoxes().Show(
            QStringLiteral(
                "The setting SystemOptionsCode in the [Security] section of Settings.ini "
                "is missing or is not six digits. The system options were not sent to "
                "the unit."),
            MsgButtons::OK, MsgIcon::Critical);
        return QByteArray();
    }
    quint16 word = 0;
    if (m_currency) word |= kCurrencyBit;
    if (m_temperatureCompensation) word |= kTemperatureCompensationBit;
    payload.append(IntegerToBytes(static_cast<qint16>(word)));
    return payload;
}
