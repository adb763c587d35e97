#pragma once
// Helpers for the temperature, product and calibration tests: singles compared as their bytes,
// and a guard that gives each test fresh global objects and restores the global units.

#include <QByteArray>
#include <QString>

#include "core/DeviceString.h"
#include "core/KeyedCollection.h"
#include "model/clsCalibration.h"
#include "model/clsManualCalibration.h"
#include "model/clsProductSetUp.h"
#include "model/clsTemperature.h"

// The bytes of a single, as the unit sees it ("35 80 37 3a").
inline QByteArray Hex(float value) {
    return SingleToBytes(value).toHex(' ');
}
inline QByteArray Hex(const QByteArray& bytes) {
    return bytes.toHex(' ');
}
inline QByteArray Pair(float first, float second) {
    return SingleToBytes(first) + SingleToBytes(second);
}

inline KeyedCollection TemperatureValues(bool fahrenheit, bool densities, float ref = 0.0f,
                                         float calb = 0.0f, float probe = 0.0f) {
    KeyedCollection col;
    col.Add(QStringLiteral("Units"), fahrenheit);
    col.Add(QStringLiteral("TempComp"), densities);
    col.Add(QStringLiteral("RefTemp"), ref);
    col.Add(QStringLiteral("CalbTemp"), calb);
    col.Add(QStringLiteral("ProbeTemp"), probe);
    return col;
}

// Fresh global temperature, product and calibration objects for one test. The global units
// follow the given settings, as the unit-file reader leaves them.
struct GlobalProductObjects {
    explicit GlobalProductObjects(bool fahrenheit = false, bool densities = false) {
        gobjTemperature = std::make_unique<clsTemperature>();
        gobjProductSetUp = std::make_unique<clsProductSetUp>();
        gobjCalibration = std::make_unique<clsCalibration>();
        gobjManualCalibration = std::make_unique<clsManualCalibration>();
        gblnTemperatureUnits = fahrenheit;
        gobjTemperature->SetTemperatureValues(TemperatureValues(fahrenheit, densities));
    }
    ~GlobalProductObjects() {
        gobjTemperature.reset();
        gobjProductSetUp.reset();
        gobjCalibration.reset();
        gobjManualCalibration.reset();
        gblnTemperatureUnits = false;
    }
    GlobalProductObjects(const GlobalProductObjects&) = delete;
    GlobalProductObjects& operator=(const GlobalProductObjects&) = delete;

    // Gives calibration table `table` one valid point so that products on it can be sent.
    void MakeTableUsable(quint8 table) {
        gobjCalibration->SetSingleCalbValue(table, 0, clsFlowEncoderData{10.0f, 1000.0f});
    }
};
