/*
 * Provides shared fixtures for the unit-file tests, built around a UnitObjectSet. FillSetup and
 * FillCandC put a value into every field that differs from a new object's, using texts with edge
 * blanks, markup, accents and an embedded NUL. SectionBytes renders one section with the writer.
 * Mutate, WithText and WithChildCount then edit that XML with pugixml and return it as raw text.
 * ReadInto parses bytes and runs the document reader on a given set, optionally in upgrade mode
 * against a defaults document.
 */
#pragma once
// Fixtures of the unit-file tests: a set whose every Setup value differs from a new object's,
// files derived from the writer's output with elements removed or changed, and a reader call
// on a private set.

#include <QtTest>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "model/ItemConversion.h"
#include "model/UnitObjectSet.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/UnitFileSections.h"
#include "unitfile/clsObjectController.h"

namespace unitfile_test {

// The fakes with the companion files a unit file's reading needs in the program's folder.
struct UnitFilePlatform : FakePlatform {
    // Copies the label, shift-report and settings files the reader needs into the program folder,
    // then loads label store 0.
    explicit UnitFilePlatform(const QString& symbol = QStringLiteral(".")) : FakePlatform(symbol) {
        for (const char* name : {"English.txt", "ShiftReportLabels.txt", "Settings.ini"}) {
            CopyDataFile(QString::fromLatin1(name));
        }
        LoadLabelStore(0);
    }
};

// Texts that a careless writer or reader would change.
inline const QString kEdgeBlanks = QStringLiteral("  F09 lead ");
// A text of only blanks, which a parser or trimming step could easily drop.
inline const QString kOnlyBlanks = QStringLiteral("   ");
// Holds the XML-special characters &, < and >, along with CR, LF and a tab.
inline const QString kMarkup = QStringLiteral("a&b<c>d\r\n\te");
// Three accented letters, an embedded NUL character, and a trailing 'x' that shows whether text
// after the NUL survives.
inline const QString kAccents = QStringLiteral("\u00e9\u00e0\u00fc") + QChar(0) + u'x';

inline void FillSetup(const UnitObjectSet& s) {
    for (int k = 0; k < clsPricing::kCodeCount; ++k) {
        PriceCodeRecord rec;
        rec.Code = quint8(k + 1);
        // Steps of 0.125 are exact in binary floats; for example k = 2 gives 1.75, so the prices
        // survive text round trips unchanged.
        rec.Price = 1.5f + float(k) * 0.125f;
        // The tax/discount codes cycle through 0, 4, 8 and 12.
        rec.TDCode = quint8((k * 4) % 16);
        s.Pricing->SetPriceCodeRecord(rec, quint8(k));
    }
    for (int r = 0; r < clsTaxDiscount::kLineCount; ++r) {
        TaxDiscountLineRecord rec;
        rec.TDCode = quint8(r / 6 + 1);
        rec.Line = quint8(r % 6 + 1);
        // Items 99 and 255 occur where r % 9 is 0 or 1; otherwise r % 7 is used, so r = 11 gives
        // 4.
        rec.Item = r % 9 == 0 ? 99 : (r % 9 == 1 ? 255 : quint8(r % 7));
        rec.Value = -0.25f * float(r);
        // Only the first r % 6 + 1 assignments are set, alternating by r + a.
        for (int a = 0; a <= r % 6; ++a) rec.Assign[a] = quint8((r + a) % 2);
        s.TaxDiscount->SetTaxDiscountLine(rec, quint8(r));
    }
    s.Defaults->SetDefaultsValues({2, 1});
    KeyedCollection volume;
    const char* volumeKeys[] = {"Preset1",  "Preset2",  "Preset3",  "TankLoad",
                                "Product1", "Product2", "Product3", "Product4",
                                "Product5", "Product6", "Product7", "Product8"};
    volume.Add(QStringLiteral("Enable"), true);
    // The twelve presets run from 10.5 to 21.5.
    for (int i = 0; i < 12; ++i)
        volume.Add(QString::fromLatin1(volumeKeys[i]), SingleItem(10.5f + i));
    volume.Add(QStringLiteral("BatchEnable"), true);
    s.Defaults->SetVolPresetsValues(volume);
    KeyedCollection currency;
    currency.Add(QStringLiteral("Enable"), true);
    currency.Add(QStringLiteral("Preset1"), SingleItem(0.25f));
    currency.Add(QStringLiteral("Preset2"), SingleItem(250.5f));
    currency.Add(QStringLiteral("Preset3"), SingleItem(1234.567f));
    s.Defaults->SetCurrPresetsValues(currency);
    KeyedCollection relay;
    relay.Add(QStringLiteral("SlowFlow"), SingleItem(1.5f));
    relay.Add(QStringLiteral("AdvanceStop"), SingleItem(0.25f));
    s.Relay->SetRelayValues(relay);
    s.User1->ChangePasscode(QStringLiteral("123456"));
    // A negative-looking passcode and, for user 3, one with edge blanks.
    s.User2->ChangePasscode(QStringLiteral("-1"));
    s.User2->ChangeAssignments({1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0});
    s.User3->ChangePasscode(kEdgeBlanks);
    s.User3->ChangeAssignments({0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 0, 1});
    KeyedCollection printer;
    printer.Add(QStringLiteral("Enable"), true);
    printer.Add(QStringLiteral("PrinterType"), 1);
    printer.Add(QStringLiteral("Advance"), 10);
    printer.Add(QStringLiteral("TestPrint"), true);
    printer.Add(QStringLiteral("PrinterFont"), 2);
    s.PrinterOptions->SetPrinterOptions(printer);
    s.DateFormat->SetDateFormat({1, 1, 2, 2});
    s.TimeDate->FormatDownloadString(true, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    // Includes 999 and a negative delay.
    s.TimeDelays->SetTimeDelays({999, -5, 30});
    KeyedCollection version;
    // Each version field carries one of the awkward texts above.
    version.Add(QStringLiteral("HeadNo"), kEdgeBlanks);
    version.Add(QStringLiteral("HeadBootNo"), kOnlyBlanks);
    version.Add(QStringLiteral("IBNo"), kMarkup);
    version.Add(QStringLiteral("IBBootNo"), kAccents);
    s.VersionNumber->SetVersionNumber(version);
    s.SystemAddress->SetSystemAddress({5, 2, 1});
}

// A value as typed: the single nearest to its seven-digit text, so that it survives the file.
inline float Typed(float value) {
    float typed = 0.0f;
    // Rounds through the seven-digit text form, so that comparing against a read-back value is
    // exact.
    TextToSingle(SingleToText(value), &typed);
    return typed;
}

// Every C and C value away from a new object's: both table product types with twelve rows, an
// unused slot, French labels with accents, Fahrenheit, a full and an empty report list.
inline void FillCandC(const UnitObjectSet& s, int meterIdLength = 20) {
    // Switches to language 1 before reading the label keys.
    s.LanguageLabels->SetLanguage(1);
    KeyedCollection labels = s.LanguageLabels->GetLanguageLabels();
    int n = 0;
    for (const QString& key : labels.Keys()) {
        // The first label gets edge blanks, the second is empty, and the rest are accented texts
        // numbered by position.
        labels.Add(key, n == 0   ? kEdgeBlanks
                        : n == 1 ? QString()
                                 : QStringLiteral("PRIX \u00c9T\u00c9 %1").arg(n));
        ++n;
    }
    s.LanguageLabels->SetLanguageLabels(labels);
    KeyedCollection syntax;
    // Ten byte widths, one per display field, with 0 in the last.
    const int bytes[] = {1, 2, 3, 2, 3, 1, 2, 1, 3, 0};
    for (int f = 0; f < clsDisplaySyntax::FieldCount; ++f) {
        syntax.Add(clsDisplaySyntax::Keys()[f], bytes[f]);
    }
    s.DisplaySyntax->SetDisplaySyntax(syntax);
    // The temperature settings first: on the open file's objects a change of units converts the
    // product tables, and these are meant in the file's units.
    KeyedCollection temperature;
    temperature.Add(QStringLiteral("Units"), true);
    temperature.Add(QStringLiteral("TempComp"), true);
    temperature.Add(QStringLiteral("RefTemp"), SingleItem(59.9f));
    temperature.Add(QStringLiteral("CalbTemp"), SingleItem(60.5f));
    temperature.Add(QStringLiteral("ProbeTemp"), SingleItem(-61.25f));
    s.Temperature->SetTemperatureValues(temperature);
    // Eight slot types, one for each slot, including the unused type kProductTypeUnused.
    const quint8 types[kProductSlotCount] = {2, 8, 0, 9, 1, 3, 4, 7};
    for (int i = 0; i < kProductSlotCount; ++i) {
        ProductRecord rec;
        rec.ProductName = i == 0 ? kEdgeBlanks : QStringLiteral("Produit \u00e9 %1").arg(i);
        rec.Type = types[i];
        rec.TC = i % 2 == 0;
        for (int r = 0; r < TableRowsForType(rec.Type); ++r) {
            // An unused slot's row is written but never read: it holds zeros.
            const float v = float(i * 20 + r);
            rec.TempTable << (rec.Type == kProductTypeUnused
                                  ? TemperatureTableEntry{}
                                  : TemperatureTableEntry{0.5f + v, Typed(0.00045f * (v + 1)),
                                                          10.0f * v - 40.0f});
        }
        rec.CalNumber = quint8(i % 4);
        rec.PFormat = quint8(i % 2);
        s.ProductSetUp->SetProductRecord(rec, quint8(i));
    }
    KeyedCollection meter;
    meter.Add(QStringLiteral("MeterID"),
              QStringLiteral("M&<>\u00e9123456789ABCDEF").left(meterIdLength));
    meter.Add(QStringLiteral("Direction"), true);
    s.ProductSetUp->SetMeterInfo(meter);
    for (int t = 0; t < kCalibTableCount; ++t) {
        CalibTable table, manual;
        for (int p = 0; p < kCalibPointCount; ++p) {
            // Each table and point gets a distinct rate and K-factor, for both the normal and the
            // manual tables.
            table.CalbRate[p] = 10.0f * float(p + 1) + float(t);
            table.KFactor[p] = 100.125f + float(p * t);
            manual.CalbRate[p] = 5.5f * float(p) + float(t);
            manual.KFactor[p] = 200.25f - float(p + t);
        }
        s.Calibration->SetCalibTable(table, quint8(t));
        s.ManualCalibration->SetManualCalibRecord(manual, quint8(t));
    }
    KeyedCollection io;
    io.Add(QStringLiteral("EmergencyStop"), true);
    io.Add(QStringLiteral("RemoteStartStop"), false);
    io.Add(QStringLiteral("InterlockEnable"), true);
    io.Add(QStringLiteral("LockType"), 2);
    io.Add(QStringLiteral("PulseOutput"), true);
    io.Add(QStringLiteral("SetPulseVolume"), SingleItem(0.5f));
    io.Add(QStringLiteral("RemoteDisplay"), true);
    io.Add(QStringLiteral("DisplaySource"), 1);
    io.Add(QStringLiteral("Address"), 3);
    s.ConfigureIO->SetConfigureIOValues(io);
    s.OEMMessage->SetMessage(QStringLiteral(" OEM & <Co> \u00e9 "));
    s.OEMMessage->SetOEMEnable(true);
    KeyedCollection delivery;
    for (const QString& key : clsDeliveryOptions::KeyNames()) {
        if (key.endsWith(QStringLiteral("Enable")) || key == QStringLiteral("DeliveryTimeout") ||
            key == QStringLiteral("PriceChange") ||
            key == QStringLiteral("AuthorizationRequired")) {
            // Enable flags and the three named switches are set true, and every other key gets a
            // text with blanks, an accent and '&'.
            delivery.Add(key, true);
        } else {
            delivery.Add(key, QStringLiteral(" %1 \u00e9&").arg(key));
        }
    }
    delivery.Add(QStringLiteral("PreFlow"), 12);
    delivery.Add(QStringLiteral("PostFlow"), -3);
    delivery.Add(QStringLiteral("TankIDPINCtrlEnable"), 2);
    s.DeliveryOptions->SetDeliveryOptions(delivery);
    for (int p = 0; p < clsDeliveryReportFormat::kReplyItems; ++p) {
        // Report format 1 gets items from 1 to 99, so none is zero, while format 2 is all zeros.
        s.DeliveryReportFormat1->SetDeliveryReport(quint8(p % 99 + 1), quint8(p));
        s.DeliveryReportFormat2->SetDeliveryReport(0, quint8(p));
    }
    for (int p = 0; p < clsShiftReportFormat::kReplyItems; ++p) {
        // Shift format 1 is set only at positions 0 and 2, and format 2 counts down from 12 to 1
        // before its zeros.
        s.ShiftReportFormat1->SetShiftReport(p == 0 ? 5 : (p == 2 ? 7 : 0), quint8(p));
        s.ShiftReportFormat2->SetShiftReport(p < 12 ? quint8(12 - p) : 0, quint8(p));
    }
    s.SecurityEnable->SetSecurityProperties(true, false);
    QStringList printer;
    for (int l = 0; l < clsPrinterLabels::kLabelCount; ++l) {
        // Every tenth printer label is empty; label 1 is then overwritten with edge blanks.
        printer << (l % 10 == 0 ? QString() : QStringLiteral("Libell\u00e9 %1 <&>").arg(l));
    }
    printer[1] = kEdgeBlanks;
    s.PrinterLabels->LoadPrinterLabels(printer);
    s.SystemOptions->SetSystemOptions(true, true);
}

inline void FillAll(const UnitObjectSet& s) {
    FillSetup(s);
    FillCandC(s);
}

// The bytes one section's writer gives for `set`; `name` is a section's name, or its group and
// name ("CandC/Security").
inline QByteArray SectionBytes(const UnitObjectSet& set, const char* name) {
    // The first row whose name, or "group/name", matches is written into a new element for its
    // group and formatted at indent 0. An empty array is returned if no row matches.
    for (const UnitSectionRow& row : UnitFileSections()) {
        if (QByteArrayView(row.name) == name ||
            QByteArray(row.group) + '/' + QByteArray(row.name) == name) {
            UnitXmlElement group(QString::fromLatin1(row.group));
            row.write(group, set);
            return FormatXmlNode(group, 0);
        }
    }
    return QByteArray();
}

// Parses `bytes` leniently, hands the node at `path` ("Setup/Defaults/Presets/Volume", element
// names, or "#n" for the n-th element child) to `change`, and answers the document's raw text.
inline QByteArray Mutate(const QByteArray& bytes, const QString& path,
                         const std::function<void(pugi::xml_node)>& change) {
    pugi::xml_document doc;
    doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                    pugi::parse_default | pugi::parse_ws_pcdata_single);
    pugi::xml_node node = doc.document_element();
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (step.startsWith(u'#')) {
            // "#0" is the first element child; text and other node kinds are skipped, and a
            // missing n-th child leaves a null node.
            int n = step.mid(1).toInt();
            pugi::xml_node c = node.first_child();
            for (; c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && n-- == 0) break;
            }
            node = c;
        } else {
            // A named step takes the first child with that name.
            node = node.child(step.toUtf8().constData());
        }
    }
    change(node);
    std::ostringstream out;
    // Raw output without a declaration adds no indentation that could alter element texts.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArray::fromStdString(out.str());
}

// Sets the text of the element at `path`.
inline QByteArray WithText(const QByteArray& bytes, const QString& path, const QString& text) {
    return Mutate(bytes, path, [&](pugi::xml_node n) { n.text().set(text.toUtf8().constData()); });
}

// Keeps only the first `count` element children of the element at `path` (or adds copies of
// the last one up to `count`).
inline QByteArray WithChildCount(const QByteArray& bytes, const QString& path, int count) {
    // Surplus children are removed from the end; missing ones are copies of the current last
    // child, so growing 10 rows to 12 adds two copies of row 10.
    return Mutate(bytes, path, [&](pugi::xml_node n) {
        int have = 0;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) ++have;
        while (have > count) {
            n.remove_child(n.last_child());
            --have;
        }
        while (have < count) {
            n.append_copy(n.last_child());
            ++have;
        }
    });
}

// Reads `bytes` into `set` as the plain reader (or with upgrade from `defaults`) would.
inline UnitReadResult ReadInto(const QByteArray& bytes, const UnitObjectSet& set,
                               const pugi::xml_document* defaults = nullptr) {
    // Upgrade mode is on exactly when a defaults document is passed; ReadUnitDocument then reads
    // from the parsed tree into `set`.
    pugi::xml_document doc;
    ParseUnitFileText(bytes, doc);
    UnitReadContext context;
    context.set = set;
    context.upgrade = defaults != nullptr;
    context.defaults = defaults;
    return ReadUnitDocument(doc, context);
}

}  // namespace unitfile_test
