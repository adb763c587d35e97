#pragma once
// The system options: temperature compensation and currency, two unit-wide switches that decide
// which parts of the program apply to the unit. On the line they share one 16-bit word (bit 0
// currency, bit 1 temperature compensation). The download is guarded by a six-digit code that
// the program reads from "Settings.ini" ([Security] SystemOptionsCode); it is never held here,
// logged or shown.

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

class clsSystemOptions {
  public:
    // Stores both options. On the global instance it also enables the main window's
    // at-site temperature calibration and pricing sheet menu items accordingly.
    void SetSystemOptions(bool temperatureCompensation, bool currency);
    // (0) temperature compensation, (1) currency.
    std::array<bool, 2> GetSystemOptions() const { return {m_temperatureCompensation, m_currency}; }

    // Element 0: the reply, [option word low][option word high]. The menus are not touched.
    void StoreUploadString(const UploadStrings& upload);
    // The 8-byte payload: the six code digits, then the option word, low byte first. When the
    // code is missing from "Settings.ini" or is not six digits, the download is refused: the
    // result is empty and the user is told why.
    QByteArray FormatDownloadString() const;

  private:
    bool m_temperatureCompensation = false;
    bool m_currency = false;
};

extern std::unique_ptr<clsSystemOptions> gobjSystemOptions;
