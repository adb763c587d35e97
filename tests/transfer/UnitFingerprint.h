/*
 * Turns a full set of unit settings objects into a map from area name to one text per area, and
 * fills such a set from a simulated unit's settings image. Fingerprint reads each area back
 * through its download string, its log form or its getters. Raw bytes become spaced hex and floats
 * become the hex of their single-precision bytes, so equal maps mean byte-equal settings.
 * FillFromImage hands each area the replies an upload would, looked up in the image by read code.
 * A set filled from an image can then be fingerprinted and compared with one filled by a real
 * upload.
 */
#pragma once
// Every value a settings area holds, as text per area, so that two sets can be compared field
// by field and a set can be told apart from new objects.

#include <QMap>
#include <QString>

#include "TransferBench.h"
#include "core/DeviceString.h"

// Lowercase hex with a space between bytes, so bytes 0x01 0xAB give "01 ab"; byte areas then
// compare exactly and show readably when a QCOMPARE fails.
inline QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

// Floats compare by the bytes SingleToBytes gives rather than by a decimal rendering, so no
// rounding can hide or invent a difference.
inline QString FloatHex(float value) {
    return Hex(SingleToBytes(value));
}

// Pairs follow the collection's own Keys() order, so equal items in a different key order give a
// different text. Float items go through FloatHex, all others through QVariant::toString, and each
// pair ends with ';': keys A=1 and B=2.5f give "A=1;B=" plus the hex of 2.5f plus ";".
inline QString CollectionText(const KeyedCollection& c) {
    QString text;
    for (const QString& key : c.Keys()) {
        const QVariant item = c.Item(key);
        text += key + QLatin1Char('=') +
                (item.typeId() == QMetaType::Float ? FloatHex(item.toFloat()) : item.toString()) +
                QLatin1Char(';');
    }
    return text;
}

// Areas with several records (prices, taxes, calibration tables, report formats, labels, products)
// are joined into one string each, so a single map comparison covers every record.
inline QMap<QString, QString> Fingerprint(const UnitObjectSet& s) {
    QMap<QString, QString> f;
    for (quint8 n = 1; n <= 15; ++n) f["Pricing"] += Hex(s.Pricing->FormatDownloadString(n));
    // Indexes 0, 6, ..., 84: i += 6 stops before 90, giving fifteen tax/discount strings, the same
    // count FillFromImage stores.
    for (quint8 i = 0; i < 90; i += 6)
        f["TaxDiscount"] += Hex(s.TaxDiscount->FormatDownloadString(i));
    f["Defaults"] = Hex(s.Defaults->FormatDownloadString());
    f["Relay"] = Hex(s.Relay->FormatDownloadString());
    // The passcode is put in front of the log form so a changed passcode is caught by this text
    // directly.
    f["User1"] = s.User1->GetPasscode() + s.User1->LogFormatDownloadString();
    f["User2"] = s.User2->GetPasscode() + s.User2->LogFormatDownloadString();
    f["User3"] = s.User3->GetPasscode() + s.User3->LogFormatDownloadString();
    f["PrinterOptions"] = CollectionText(s.PrinterOptions->GetPrinterOptions());
    const auto options = s.SystemOptions->GetSystemOptions();
    // Each of the two flags becomes one digit, so true,false gives "10".
    f["SystemOptions"] = QString::number(options[0]) + QString::number(options[1]);
    f["DateFormat"] = Hex(s.DateFormat->FormatDownloadString());
    f["TimeDelays"] = Hex(s.TimeDelays->FormatDownloadString());
    f["VersionNumber"] = CollectionText(s.VersionNumber->GetVersionNumber());
    // The language number comes first, so a change of language alone also changes the text.
    f["LanguageLabels"] = QString::number(s.LanguageLabels->GetLanguage()) +
                          CollectionText(s.LanguageLabels->GetLanguageLabels());
    f["DisplaySyntax"] = Hex(s.DisplaySyntax->FormatDownloadString());
    f["Temperature"] = CollectionText(s.Temperature->GetTemperatureValues());
    // Four tables of eight points; every point adds its rate and its K factor, 64 floats in all.
    for (quint8 t = 0; t < 4; ++t) {
        const CalibTable table = s.ManualCalibration->GetManualCalibRecord(t);
        for (int p = 0; p < 8; ++p)
            f["ManualCalibration"] += FloatHex(table.CalbRate[p]) + FloatHex(table.KFactor[p]);
    }
    f["ConfigureIO"] = Hex(s.ConfigureIO->FormatDownloadString());
    f["OEMMessage"] = Hex(s.OEMMessage->FormatDownloadString());
    f["DeliveryOptions"] = CollectionText(s.DeliveryOptions->GetDeliveryOptions());
    // Both shift formats share one loop, and the pointer comparison picks the map key; report
    // bytes and master IDs go comma-separated into the same text.
    for (clsShiftReportFormat* shift : {s.ShiftReportFormat1, s.ShiftReportFormat2}) {
        QString& text =
            f[shift == s.ShiftReportFormat1 ? "ShiftReportFormat1" : "ShiftReportFormat2"];
        for (quint8 v : shift->GetShiftReport()) text += QString::number(v) + ",";
        for (quint8 v : shift->GetMasterID()) text += QString::number(v) + ",";
    }
    for (quint8 v : s.DeliveryReportFormat1->GetDeliveryReport())
        f["DeliveryReportFormat1"] += QString::number(v) + ",";
    for (quint8 v : s.DeliveryReportFormat2->GetDeliveryReport())
        f["DeliveryReportFormat2"] += QString::number(v) + ",";
    // Labels 0 to 99, each followed by '|', so an empty label still holds its place and a shifted
    // label shows.
    for (int n = 0; n < 100; ++n) f["PrinterLabels"] += s.PrinterLabels->GetPrinterLabel(n) + "|";
    f["MeterId"] = CollectionText(s.ProductSetUp->GetMeterinfo());
    // Slots 1 to 8 all append to one "Products" text: name, Type, TC, CalNumber and PFormat, then
    // ':' and each temperature table entry's density, coefficient and temperature as float hex.
    for (quint8 p = 1; p <= 8; ++p) {
        const ProductRecord r = s.ProductSetUp->GetProductRecord(p);
        QString& text = f["Products"];
        text += r.ProductName + "," + QString::number(r.Type) + "," + QString::number(r.TC) + "," +
                QString::number(r.CalNumber) + "," + QString::number(r.PFormat) + ":";
        for (const TemperatureTableEntry& e : r.TempTable)
            text += FloatHex(e.Density) + FloatHex(e.Coeff) + FloatHex(e.Temp);
    }
    // Like the system options, the two security flags become two digits.
    const auto security = s.SecurityEnable->GetSecurityStatus();
    f["SecurityEnable"] = QString::number(security[0]) + QString::number(security[1]);
    return f;
}

// One byte from an int, used to build image keys from a code and an index.
inline QByteArray B(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// The unit's settings image parsed straight into `s`, reply by reply, the way an upload hands
// them over. `boardRead`: the interface board's version was read.
inline void FillFromImage(const UnitObjectSet& s, const SimUnitState& u, bool boardRead) {
    // A key missing from the image gives an empty QByteArray, which the area then receives as its
    // reply.
    const auto img = [&u](const QByteArray& key) { return u.image.value(key); };
    const QString family = u.family;
    UploadStrings prices, taxes;
    // Price and tax replies for codes 1 to 15 are gathered in code order and handed over in one
    // call each.
    for (int n = 1; n <= 15; ++n) {
        prices << img(QByteArray("E\x00", 2) + B(n));
        taxes << img(QByteArray("E\x01", 2) + B(n));
    }
    s.Pricing->StoreUploadString(prices);
    s.TaxDiscount->StoreUploadString(taxes);
    // The defaults area, like the printer options below, is given the unit's family along with its
    // reply.
    s.Defaults->StoreUploadString(family, {img("E\x06")});
    s.Relay->StoreUploadString({img("E\x07")});
    // The explicit length keeps the trailing zero index byte; a QByteArray built from a plain
    // literal stops at the first NUL, so this key would lose its last byte.
    s.User1->StoreUploadString({img(QByteArray("E\x1C\x00", 3))});
    s.User2->StoreUploadString({img("E\x1C\x01")});
    s.User3->StoreUploadString({img("E\x1C\x02")});
    s.PrinterOptions->StoreUploadString(family, {img("E\x09")});
    s.SystemOptions->StoreUploadString({img(QByteArray("Z\x00", 2))});
    s.DateFormat->StoreUploadString({img("E\x0D")});
    s.TimeDelays->StoreUploadString({img("E\x0E")});
    // The version replies are built here from the unit's fields rather than read from the image:
    // an index byte (0 for the head, 1 for the board) then each version text followed by a zero
    // byte.
    s.VersionNumber->StoreUploadString({B(0) + u.headVersion + B(0) + u.headBootVersion + B(0)});
    // The board's reply is stored only when its version was read, so the version collection, and
    // its fingerprint, differ with boardRead.
    if (boardRead)
        s.VersionNumber->StoreUploadString({B(1) + u.ibVersion + B(0) + u.ibBootVersion + B(0)});
    // Language groups 1 to 15 are keyed by a 16-bit mask, low byte first: g=1 gives bytes 02 00,
    // g=9 gives 512, that is 00 02.
    for (int g = 1; g <= 15; ++g)
        s.LanguageLabels->StoreUploadString({img("E\x0F" + B((1 << g) & 0xFF) + B((1 << g) >> 8))});
    s.DisplaySyntax->StoreUploadString({img("E\x10")});
    // A zero byte is put in front of the image's temperature reply before it is stored.
    s.Temperature->StoreUploadString({B(0) + img("E\x1A")});
    for (int t = 0; t < 4; ++t) s.ManualCalibration->StoreUploadString({img("E\x12" + B(t))});
    s.ConfigureIO->StoreUploadString({img("E\x15")});
    s.OEMMessage->StoreUploadString({img("E\x16")});
    // Delivery options take three replies; for F08 the third is an empty array instead of the
    // image's value.
    s.DeliveryOptions->StoreUploadString(
        {img("E\x17"), img("E\x22"), family == "F08" ? QByteArray() : img("T\x05")});
    s.ShiftReportFormat1->StoreUploadString({img(QByteArray("E\x18\x00", 3))});
    s.ShiftReportFormat2->StoreUploadString({img("E\x18\x01")});
    s.DeliveryReportFormat1->StoreUploadString({img("E\x18\x02")});
    s.DeliveryReportFormat2->StoreUploadString({img("E\x18\x03")});
    // The list has 100 slots; 0 to 83 and 91 to 99 come from the image and 84 to 90 stay empty, so
    // 93 labels are filled.
    UploadStrings labels(100);
    for (int n = 0; n <= 99; ++n)
        if (n <= 83 || n >= 91) labels[n] = img("E\x19" + B(n));
    s.PrinterLabels->StoreUploadString(labels);
    // Each of the 8 product slots is stored together with the Temperature area, already filled
    // above.
    for (int slot = 0; slot < 8; ++slot)
        s.ProductSetUp->StoreUploadStringProductInfo({img("E\x11" + B(slot))}, *s.Temperature);
    s.SecurityEnable->StoreUploadString({img("E\x08")});
    // The meter information goes into the product setup object, where Fingerprint reads it back
    // under "MeterId".
    s.ProductSetUp->StoreUploadStringMeterId({img("E\x20")});
}
