#pragma once
// Fixtures of the unit-file tests: a set whose every Setup value differs from a new object's,
// files derived from the writer's output with elements removed or changed, and a reader call
// on a private set.

#include <QtTest>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

#include "core/modServices.h"
#include "model/ItemConversion.h"
#include "model/UnitObjectSet.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSystemAddress.h"
#include "model/clsTaxDiscount.h"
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

// Texts that a careless writer or reader would change.
inline const QString kEdgeBlanks = QStringLiteral("  F09 lead ");
inline const QString kOnlyBlanks = QStringLiteral("   ");
inline const QString kMarkup = QStringLiteral("a&b<c>d\r\n\te");
inline const QString kAccents = QStringLiteral("\u00e9\u00e0\u00fc") + QChar(0) + u'x';

inline void FillSetup(const UnitObjectSet& s) {
    for (int k = 0; k < clsPricing::kCodeCount; ++k) {
        PriceCodeRecord rec;
        rec.Code = quint8(k + 1);
        rec.Price = 1.5f + float(k) * 0.125f;
        rec.TDCode = quint8((k * 4) % 16);
        s.Pricing->SetPriceCodeRecord(rec, quint8(k));
    }
    for (int r = 0; r < clsTaxDiscount::kLineCount; ++r) {
        TaxDiscountLineRecord rec;
        rec.TDCode = quint8(r / 6 + 1);
        rec.Line = quint8(r % 6 + 1);
        rec.Item = r % 9 == 0 ? 99 : (r % 9 == 1 ? 255 : quint8(r % 7));
        rec.Value = -0.25f * float(r);
        for (int a = 0; a <= r % 6; ++a) rec.Assign[a] = quint8((r + a) % 2);
        s.TaxDiscount->SetTaxDiscountLine(rec, quint8(r));
    }
    s.Defaults->SetDefaultsValues({2, 1});
    KeyedCollection volume;
    const char* volumeKeys[] = {"Preset1", "Preset2", "Preset3", "TankLoad", "Product1",
                                "Product2", "Product3", "Product4", "Product5", "Product6",
                                "Product7", "Product8"};
    volume.Add(QStringLiteral("Enable"), true);
    for (int i = 0; i < 12; ++i) volume.Add(QString::fromLatin1(volumeKeys[i]), SingleItem(10.5f + i));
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
    s.TimeDelays->SetTimeDelays({999, -5, 30});
    KeyedCollection version;
    version.Add(QStringLiteral("HeadNo"), kEdgeBlanks);
    version.Add(QStringLiteral("HeadBootNo"), kOnlyBlanks);
    version.Add(QStringLiteral("IBNo"), kMarkup);
    version.Add(QStringLiteral("IBBootNo"), kAccents);
    s.VersionNumber->SetVersionNumber(version);
    s.SystemAddress->SetSystemAddress({5, 2, 1});
}

// The bytes one section's writer gives for `set`.
inline QByteArray SectionBytes(const UnitObjectSet& set, const char* name) {
    for (const UnitSectionRow& row : UnitFileSections()) {
        if (QByteArrayView(row.name) == name) {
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
            int n = step.mid(1).toInt();
            pugi::xml_node c = node.first_child();
            for (; c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && n-- == 0) break;
            }
            node = c;
        } else {
            node = node.child(step.toUtf8().constData());
        }
    }
    change(node);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArray::fromStdString(out.str());
}

// Sets the text of the element at `path`.
inline QByteArray WithText(const QByteArray& bytes, const QString& path, const QString& text) {
    return Mutate(bytes, path, [&](pugi::xml_node n) {
        n.text().set(text.toUtf8().constData());
    });
}

// Keeps only the first `count` element children of the element at `path` (or adds copies of
// the last one up to `count`).
inline QByteArray WithChildCount(const QByteArray& bytes, const QString& path, int count) {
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
    pugi::xml_document doc;
    ParseUnitFileText(bytes, doc);
    UnitReadContext context;
    context.set = set;
    context.upgrade = defaults != nullptr;
    context.defaults = defaults;
    return ReadUnitDocument(doc, context);
}

}  // namespace unitfile_test
