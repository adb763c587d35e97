#pragma once
// Temperature settings: the user's units, the kind of product table the unit compensates with,
// the reference and calibration temperatures and the last probe reading. The unit works in
// Fahrenheit; the program holds every temperature in the user's units and converts at the wire.

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsTemperature {
  public:
    // "Units", "TempComp", "RefTemp", "CalbTemp", "ProbeTemp", in this order.
    KeyedCollection GetTemperatureValues() const;
    // Stores the five values (the temperatures already in the new units). On the global object
    // a change of units against gblnTemperatureUnits rebuilds the product type defaults and
    // converts every used product table once. Items may be typed values or the texts of a unit
    // file (either decimal symbol, "True"/"False" or a number). False, with nothing stored, when
    // a key is missing or its item does not convert.
    bool SetTemperatureValues(const KeyedCollection& colTemperature);

    // The 10-byte settings payload: units, compensation kind, reference and calibration
    // temperatures in Fahrenheit.
    QByteArray FormatDownloadString() const;
    // Element 0: a marker byte, then the reply data. Marker 0: the 10-byte settings record;
    // any other marker: the 4-byte probe reading. False, with nothing stored, when the data is
    // shorter than that.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString LogFormatDownloadString() const;

    // The two conversions, each cut towards zero to one decimal.
    static float ToFarhrenheit(float sngTemp);
    static float ToCelcius(float sngTemp);

    // 1 for Celsius, 0 for Fahrenheit.
    int TemperatureUnits() const { return m_Units ? 0 : 1; }

    bool Units() const { return m_Units; }
    bool TempComp() const { return m_TempComp; }

  private:
    bool m_Units = false;  // True = Fahrenheit
    float m_RefTemp = 0.0f;
    float m_CalbTemp = 0.0f;
    float m_ProbeTemp = 0.0f;
    bool m_TempComp = false;  // True = density tables, False = coefficient tables
};

extern std::unique_ptr<clsTemperature> gobjTemperature;
// The units in which the product tables of gobjProductSetUp are held (True = Fahrenheit).
extern bool gblnTemperatureUnits;
