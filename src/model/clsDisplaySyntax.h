#pragma once
// The display syntax: the unit display's decimal and thousands symbols and the decimals of each
// displayed quantity, ten bytes. The display patterns and the unit's decimal symbol are derived
// from the open file's instance (model/DisplayPatternBuilder.h).

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsDisplaySyntax {
  public:
    // Field order, which is also the order of the collections.
    enum Field {
        DecimalSymbol,
        ThousandsSymbol,
        PresetVol,
        PresetCur,
        PresetPrice,
        RegisterVol,
        RegisterCur,
        RegisterRate,
        RegisterPrice,
        Totalizer,
        FieldCount
    };
    static const QStringList& Keys();  // "DecimalSymbol" ... "Totalizer", in field order

    KeyedCollection GetDisplaySyntax() const;
    // Stores the ten keys; False, with nothing stored, when a key is missing or does not convert
    // to a byte.
    bool SetDisplaySyntax(const KeyedCollection& colDisplaySyntax);
    KeyedCollection GetResolution() const;             // "PresetVol", "PresetCur", "PresetPrice"
    KeyedCollection GetDecimalThousandSymbol() const;  // "DecimalSymbol", "ThousandsSymbol"

    // Element 0 is the 10-byte reply; False (nothing stored) when it is missing or shorter.
    bool StoreUploadString(const UploadStrings& strUpload);
    QByteArray FormatDownloadString() const;  // 10 bytes in the unit's order
    QString LogFormatDownloadString() const;

    quint8 Value(Field field) const { return m_values[field]; }

  private:
    std::array<quint8, FieldCount> m_values{};
};

extern std::unique_ptr<clsDisplaySyntax> gobjDisplaySyntax;
