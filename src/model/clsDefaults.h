#pragma once
// The defaults area: the two start modes, three volume and three currency presets with an
// enable each, the tank load, the batch enable and eight product (batch) presets; one 61-byte
// record whose first byte packs the enables and the start modes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsDefaults {
  public:
    static constexpr int kRecordLength = 61;

    // "Enable", "Preset1", "Preset2", "Preset3".
    KeyedCollection GetCurrPresetsValues() const;
    // Each Set stores all its keys or nothing: False, with nothing stored, when a key is missing
    // or does not convert.
    bool SetCurrPresetsValues(const KeyedCollection& colCurrPresetsValues);
    bool SetVolPresetsValues(const KeyedCollection& colVolPresetsValues);
    // "Enable", "Preset1".."Preset3", "TankLoad", "BatchEnable", "Product1".."Product8".
    KeyedCollection GetVolPresetsValues() const;
    // Element 0 the pre-dispense start mode (0 volume, 1 currency, 2 set-up), element 1 the
    // dispense start mode (0 volume, 1 currency, 2 rate).
    QList<quint8> GetDefaultsValues() const;
    // False, with nothing stored, when an element is missing.
    bool SetDefaultsValues(const QList<quint8>& bytDefaultValues);

    QByteArray FormatDownloadString() const;  // 61 bytes
    // Element 0 is the 61-byte reply (strVersion is not consulted). A reply that is missing or
    // too short stores nothing, shows the incompatible-firmware message and answers False.
    bool StoreUploadString(const QString& strVersion, const UploadStrings& strUpload);
    QString LogFormatDownloadString() const;

    quint8 HeaderByte() const;

  private:
    quint8 m_preDispenseMode = 0;
    quint8 m_dispenseMode = 0;
    bool m_volumeEnabled = false;
    std::array<float, 3> m_volumePresets{};
    float m_tankLoad = 0.0f;
    bool m_batchEnabled = false;
    std::array<float, 8> m_productPresets{};
    bool m_currencyEnabled = false;
    std::array<float, 3> m_currencyPresets{};
};

extern std::unique_ptr<clsDefaults> gobjDefaults;
