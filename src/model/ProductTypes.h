#pragma once
// Record types shared by the product, temperature and calibration areas, their editors, the
// unit-file reader and writer, the printout, the review sheet and the comparison.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// One row of a product's temperature table. Which of Density and Coeff a table carries is
// decided unit-wide by "TempComp" of the temperature settings (True densities, False
// coefficients); every row has both. Temp and Coeff are in the units of gblnTemperatureUnits
// (Coeff per degree of those units).
struct TemperatureTableEntry {
    float Density = 0.0f;
    float Coeff = 0.0f;
    float Temp = 0.0f;

    friend bool operator==(const TemperatureTableEntry&, const TemperatureTableEntry&) = default;
};

// Product types 2 and 8 carry a table of twelve rows; every other type (9 = slot not used
// included) exactly one row.
constexpr quint8 kProductTypeUnused = 9;
constexpr int kTableRowCount = 12;
inline bool IsTableProductType(quint8 type) {
    return type == 2 || type == 8;
}
inline int TableRowsForType(quint8 type) {
    return IsTableProductType(type) ? kTableRowCount : 1;
}

// One product slot.
struct ProductRecord {
    QString ProductName;  // at most 15 characters reach the unit
    quint8 Type = 0;      // 0..8, 9 = slot not used
    bool TC = false;      // volumes are temperature-compensated
    QList<TemperatureTableEntry> TempTable;
    quint8 CalNumber = 0;  // calibration table 0..3
    quint8 PFormat = 0;    // print format 0 or 1

    friend bool operator==(const ProductRecord&, const ProductRecord&) = default;
};

// The factory defaults of one product type, rebuilt for the current temperature units.
struct ProductTypeDefaults {
    quint8 TypeCode = 0;
    QList<TemperatureTableEntry> DefaultTable;
    float DensityMin = 0.0f;
    float DensityMax = 0.0f;

    friend bool operator==(const ProductTypeDefaults&, const ProductTypeDefaults&) = default;
};

// One calibration table: eight points, index 0 the automatic K-factor. Point index i is point
// number i + 1 on the wire.
constexpr int kCalibTableCount = 4;
constexpr int kCalibPointCount = 8;
struct CalibTable {
    std::array<float, kCalibPointCount> KFactor{};
    std::array<float, kCalibPointCount> CalbRate{};

    friend bool operator==(const CalibTable&, const CalibTable&) = default;
};

// One calibration point as an object, as the manual calibration editor handles it.
class clsFlowEncoderData {
  public:
    float FlowRate = 0.0f;
    float EncoderCounts = 0.0f;
};
