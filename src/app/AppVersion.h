#pragma once
// The program's version texts, shown on the splash window and in the About box.

#include <QString>

namespace AppVersion {

inline const QString kVersion = QStringLiteral("3.4");
inline const QString kInternalVersion = QStringLiteral("3.4029");
inline const QString kSupportedFirmware = QStringLiteral("FxA-F09-F08");

// Each label shows its prefix followed directly by the value.
inline QString SplashVersionText() {
    return QStringLiteral("Ver ") + kVersion;
}
inline QString SplashInternalVersionText() {
    return QStringLiteral("Internal Version...: ") + kInternalVersion;
}
inline QString AboutVersionText() {
    return QStringLiteral("Version: ") + kInternalVersion;
}
inline QString FirmwareText() {
    return QStringLiteral("For QDT4 Version..: ") + kSupportedFirmware;
}

inline const QString kProductName = QStringLiteral("QDT4 Tarvo Program");

}  // namespace AppVersion
