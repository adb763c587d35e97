#pragma once
// The delivery options: price change, delivery time-out with its pre- and post-flow times, the
// tank ID / PIN control with its tank ID and tank default texts, seven custom fields (label and
// default value each), a few switches and the authorization requirement. The unit takes them in
// parts: part 1 (128 bytes) and part 2 (84 bytes), which it answers as one 212-byte reply,
// part 3 (the PIN-control byte) and, on F0A and F09 units, part 5 (the authorization byte).
// Fixed-width labels are filled with NULs for F0A and F09 units and with blanks for F08 units;
// default values always with NULs.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsDeliveryOptions {
  public:
    static constexpr int kCustomFields = 7;

    // Element 0 the 212-byte delivery-options reply, element 1 the 1-byte PIN-control reply,
    // element 2 the 1-byte authorization reply or empty when the unit was not asked (F08). Each
    // text is read up to its first NUL or its width, blanks included: the labels of an F08 unit
    // come back with the blanks that filled them. "TankLoad" is never read.
    void StoreUploadString(const UploadStrings& upload);
    // The 35 values in the order of KeyNames().
    KeyedCollection GetDeliveryOptions() const;
    // Stores every key, converted to its field's type. On a missing key or an item that cannot
    // be converted it tells the user that the file's values were not retrieved and answers
    // False, with nothing stored.
    bool SetDeliveryOptions(const KeyedCollection& colDelvOptions);
    // The payload of part 1, 2, 3 or 5, filled for the firmware family strVersion; an empty
    // text for any other part.
    QByteArray FormatDownloadString(qint16 iCommandNo, const QString& strVersion) const;
    // The same payload as $XX items joined by ","; an empty text for any other part.
    QString LogFormatDownloadString(qint16 iCommandNo, const QString& strVersion) const;

    // The 35 keys in collection order.
    static QStringList KeyNames();

  private:
    struct CustomField {
        bool enable = false;
        QString label;
        QString value;
    };

    QByteArray Part1(const QString& family) const;
    QByteArray Part2(const QString& family) const;

    bool m_deliveryTimeout = false;
    qint32 m_preFlow = 0;
    qint32 m_postFlow = 0;
    bool m_priceChange = false;
    quint8 m_tankIDPINCtrlEnable = 0;
    QString m_tankID;
    QString m_tankDefault;
    std::array<CustomField, kCustomFields> m_custom;
    bool m_tankLoadEnable = false;
    QString m_tankLoad;
    bool m_grossPresetEnable = false;
    bool m_grossViewEnable = false;
    bool m_multiCalibarateDifferenceEnable = false;
    bool m_multipleDeliveryEnable = false;
    bool m_authorizationRequired = false;
};

extern std::unique_ptr<clsDeliveryOptions> gobjDeliveryOptions;
