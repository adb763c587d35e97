/*
 * Checks that each setup area's values survive a full trip through its record format. Each Trip
 * function fills a sending object, formats its download record or records, passes them as the
 * reply to a fresh object, and renders both objects' values as text. The data-driven roundTrip
 * slot runs one function per row. It requires a non-empty 'before' text, equal before and after
 * texts, and no message recorded by the fake platform. Floats are printed with nine significant
 * digits, so a value that loses even one bit on the trip shows up as a text mismatch.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTimeDelays.h"

// For every area: the values held, sent as a payload, answered by the unit as its reply to a
// read, and parsed into a fresh object, come back unchanged. Each row builds its values, runs
// the trip and answers the values before and after as text. The unit answers a read with the
// record it was sent, except the printer options, whose reply lacks the test-print byte.
namespace {

using Trip = QPair<QString, QString>;
using TripFunction = Trip (*)();

// Renders a keyed collection as key=value pairs joined by ';', in the order Keys() returns them.
// Float items use nine significant digits, which is enough to tell any two distinct float values
// apart. Other types go through QVariant::toString.
QString Dump(const KeyedCollection& c) {
    QStringList items;
    for (const QString& key : c.Keys()) {
        const QVariant item = c.Item(key);
        items << key + QLatin1Char('=') +
                     (item.metaType().id() == QMetaType::Float
                          ? QString::number(item.toFloat(), 'g', 9)
                          : item.toString());
    }
    return items.join(QLatin1Char(';'));
}

// Joins the numbers with ','. Each element is taken by value and passed to QString::number, so T
// must be a numeric type that function accepts, such as the quint8 and qint16 lists used here.
template <typename T>
QString DumpList(const QList<T>& values) {
    QStringList items;
    for (const T v : values) items << QString::number(v);
    return items.join(QLatin1Char(','));
}

// Code, price at nine significant digits, and tax/discount code, separated by '/'.
QString Dump(const PriceCodeRecord& r) {
    return QStringLiteral("%1/%2/%3").arg(r.Code).arg(r.Price, 0, 'g', 9).arg(r.TDCode);
}

// Assignment entries are joined with no separator. Every entry written here is 0 or 1, so each
// takes one character; for example, Assign 0,1,0,... dumps as '010...'.
QString Dump(const TaxDiscountLineRecord& r) {
    QStringList assign;
    for (const quint8 a : r.Assign) assign << QString::number(a);
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(r.TDCode)
        .arg(r.Line)
        .arg(r.Item)
        .arg(r.Value, 0, 'g', 9)
        .arg(assign.join(QString()));
}

// Mixes zero, negatives, a tiny value, fractions, large values and a value near the float maximum.
// Rows index it modulo kValueCount, so every area sees the same spread.
const float kValues[] = {0.0f, 1.0f, -1.5f, 0.0001f, 9999.99f, 123456.7f, -0.005f, 3.4e38f};
constexpr int kValueCount = sizeof(kValues) / sizeof(kValues[0]);

Trip DisplaySyntax() {
    clsDisplaySyntax sent;
    KeyedCollection values;
    // One entry per field, ten in all, so FieldCount must not exceed ten. The entries include 0
    // and 255 as edge values.
    const int fields[] = {1, 2, 0, 1, 2, 3, 4, 5, 255, 2};
    for (int f = 0; f < clsDisplaySyntax::FieldCount; ++f) {
        values.Add(clsDisplaySyntax::Keys()[f], fields[f]);
    }
    sent.SetDisplaySyntax(values);
    clsDisplaySyntax received;
    received.StoreUploadString({sent.FormatDownloadString()});
    return {Dump(sent.GetDisplaySyntax()), Dump(received.GetDisplaySyntax())};
}

Trip Pricing() {
    // Every code either has a tax/discount code of its own or is not priced above 0: a priced
    // code without one is sent with code 15 by rule.
    clsPricing sent;
    for (int i = 0; i < clsPricing::kCodeCount; ++i) {
        // Every fifth code (i % 5 == 4) takes the negated value, which adds negatives beyond those
        // in kValues. For example, i=4 gives -kValues[4] = -9999.99.
        const float price = i % 5 == 4 ? -kValues[i % kValueCount] : kValues[i % kValueCount];
        // A code priced above 0 gets a tax/discount code in 1..15 from 1 + (i*7) % 15; for
        // example, i=1 has price 1.0 and gets 8. Any other code gets 0, 1 or 2 from i % 3.
        const quint8 td = price > 0.0f ? static_cast<quint8>(1 + (i * 7) % 15) : quint8(i % 3);
        // The record's code is i+1, while its slot index is i.
        sent.SetPriceCodeRecord({static_cast<quint8>(i + 1), price, td}, static_cast<quint8>(i));
    }
    UploadStrings replies;
    // Codes are 1-based for the download, while slots are 0-based. One record per code is
    // collected, in code order.
    for (int code = 1; code <= clsPricing::kCodeCount; ++code) {
        replies << sent.FormatDownloadString(static_cast<quint8>(code));
    }
    clsPricing received;
    // All records are parsed together as one batch of replies.
    received.StoreUploadString(replies);
    QStringList before, after;
    for (int i = 0; i < clsPricing::kCodeCount; ++i) {
        before << Dump(sent.GetPriceCodeRecord(static_cast<quint8>(i)));
        after << Dump(received.GetPriceCodeRecord(static_cast<quint8>(i)));
    }
    return {before.join(QLatin1Char(' ')), after.join(QLatin1Char(' '))};
}

Trip TaxDiscount() {
    // The lines of a code share its number, carry their line numbers and hold assignments to
    // themselves and the lines before them only.
    const quint8 items[] = {0, 1, 2, 3, 4, 5, 6, 255};
    clsTaxDiscount sent;
    for (int index = 0; index < clsTaxDiscount::kLineCount; ++index) {
        const int code = index / 6, k = index % 6;
        TaxDiscountLineRecord line;
        line.TDCode = static_cast<quint8>(code + 1);
        line.Line = static_cast<quint8>(k + 1);
        // Items cycle through eight values, including 255, so consecutive codes start on different
        // items.
        line.Item = items[index % 8];
        line.Value = kValues[index % kValueCount];
        // Only Assign[0..k] is set, which keeps each line's assignments to itself and earlier
        // lines. For example, index 2 (k=2) gives 0,1,0, because only (2+1) % 3 is 0.
        for (int j = 0; j <= k; ++j) line.Assign[j] = ((index + j) % 3 == 0) ? 1 : 0;
        sent.SetTaxDiscountLine(line, static_cast<quint8>(index));
    }
    UploadStrings replies;
    // One download per code, addressed by the index of its first line (0, 6, 12, ...). The step of
    // six matches the six lines per code built above.
    for (int first = 0; first < clsTaxDiscount::kLineCount; first += 6) {
        replies << sent.FormatDownloadString(static_cast<quint8>(first));
    }
    clsTaxDiscount received;
    received.StoreUploadString(replies);
    QStringList before, after;
    for (int index = 0; index < clsTaxDiscount::kLineCount; ++index) {
        before << Dump(sent.GetTaxDiscountLine(static_cast<quint8>(index)));
        after << Dump(received.GetTaxDiscountLine(static_cast<quint8>(index)));
    }
    return {before.join(QLatin1Char(' ')), after.join(QLatin1Char(' '))};
}

Trip Defaults() {
    // Every header the download produces, 0x50 among them, with every pair of start modes.
    // Batch without volume presets is left out: the header does not carry it.
    struct Enables {
        bool volume, currency, batch;
    };
    // Each of the six enable sets runs with all nine pre/dispense pairs, 54 trips in all. n
    // advances once per trip, so the values shift through kValues from trip to trip.
    const Enables enables[] = {{false, false, false}, {true, false, false}, {false, true, false},
                               {true, true, false},   {true, false, true},  {true, true, true}};
    QStringList before, after;
    int n = 0;
    for (const Enables& e : enables) {
        for (quint8 pre = 0; pre <= 2; ++pre) {
            for (quint8 dispense = 0; dispense <= 2; ++dispense) {
                clsDefaults sent;
                KeyedCollection vol, cur;
                vol.Add(QStringLiteral("Enable"), e.volume);
                cur.Add(QStringLiteral("Enable"), e.currency);
                for (int i = 1; i <= 3; ++i) {
                    // Volume presets start at kValues[n+1] and currency presets three places
                    // further on, so the two groups differ within a trip. For example, n=0 gives
                    // volume 1.0, -1.5, 0.0001 and currency 9999.99, 123456.7, -0.005.
                    vol.Add(QStringLiteral("Preset%1").arg(i), kValues[(n + i) % kValueCount]);
                    cur.Add(QStringLiteral("Preset%1").arg(i), kValues[(n + 3 + i) % kValueCount]);
                }
                vol.Add(QStringLiteral("TankLoad"), kValues[n % kValueCount]);
                vol.Add(QStringLiteral("BatchEnable"), e.batch);
                for (int i = 1; i <= 8; ++i) {
                    // Product values are negated so they differ from the volume presets read at
                    // the same indexes.
                    vol.Add(QStringLiteral("Product%1").arg(i), -kValues[(n + i) % kValueCount]);
                }
                sent.SetVolPresetsValues(vol);
                sent.SetCurrPresetsValues(cur);
                sent.SetDefaultsValues({pre, dispense});
                ++n;

                clsDefaults received;
                // StoreUploadString takes a family code first; only 'F09' is exercised for this
                // area.
                received.StoreUploadString(QStringLiteral("F09"), {sent.FormatDownloadString()});
                // The three dumps are concatenated with no separator. Any change in one of them
                // still breaks the equality of the joined text.
                before << Dump(sent.GetVolPresetsValues()) + Dump(sent.GetCurrPresetsValues()) +
                              DumpList(sent.GetDefaultsValues());
                after << Dump(received.GetVolPresetsValues()) +
                             Dump(received.GetCurrPresetsValues()) +
                             DumpList(received.GetDefaultsValues());
            }
        }
    }
    return {before.join(QLatin1Char('\n')), after.join(QLatin1Char('\n'))};
}

Trip Relay() {
    QStringList before, after;
    // Eight trips, one per kValues entry. AdvanceStop takes the value three places on; for
    // example, i=6 pairs -0.005 with kValues[1] = 1.0.
    for (int i = 0; i < kValueCount; ++i) {
        clsRelay sent;
        KeyedCollection values;
        values.Add(QStringLiteral("SlowFlow"), kValues[i]);
        values.Add(QStringLiteral("AdvanceStop"), kValues[(i + 3) % kValueCount]);
        sent.SetRelayValues(values);
        clsRelay received;
        received.StoreUploadString({sent.FormatDownloadString()});
        before << Dump(sent.GetRelayValues());
        after << Dump(received.GetRelayValues());
    }
    return {before.join(QLatin1Char('\n')), after.join(QLatin1Char('\n'))};
}

Trip TimeDelays() {
    // The values a unit holds: 0 to 999 seconds.
    const QList<QList<qint16>> cases = {{10, 500, 999}, {0, 0, 0}, {999, 10, 1}, {300, 20, 10}};
    QStringList before, after;
    for (const QList<qint16>& delays : cases) {
        clsTimeDelays sent;
        sent.SetTimeDelays(delays);
        clsTimeDelays received;
        // The receiver is preloaded with 77s, so a case such as {0, 0, 0} only matches if parsing
        // overwrites all three values.
        received.SetTimeDelays({77, 77, 77});
        received.StoreUploadString({sent.FormatDownloadString()});
        before << DumpList(sent.GetTimeDelays());
        after << DumpList(received.GetTimeDelays());
    }
    return {before.join(QLatin1Char(' ')), after.join(QLatin1Char(' '))};
}

Trip DateFormat() {
    // Every combination of the choices the unit knows.
    QStringList before, after;
    // All 2*2*3*3 = 36 combinations of year, month, sequence and separator.
    for (quint8 year = 0; year <= 1; ++year) {
        for (quint8 month = 0; month <= 1; ++month) {
            for (quint8 sequence = 0; sequence <= 2; ++sequence) {
                for (quint8 separator = 0; separator <= 2; ++separator) {
                    clsDateFormat sent;
                    sent.SetDateFormat({year, month, sequence, separator});
                    clsDateFormat received;
                    // The receiver is preloaded with 1s, so any 0 in the result must come from the
                    // parsed record.
                    received.SetDateFormat({1, 1, 1, 1});
                    received.StoreUploadString({sent.FormatDownloadString()});
                    before << DumpList(sent.GetDateFormat());
                    after << DumpList(received.GetDateFormat());
                }
            }
        }
    }
    return {before.join(QLatin1Char(' ')), after.join(QLatin1Char(' '))};
}

Trip PrinterOptions() {
    // The test print is a request to the unit that its reply never carries: it is sent clear.
    QStringList before, after;
    for (const QString& family :
         {QStringLiteral("F09"), QStringLiteral("F0A"), QStringLiteral("F08")}) {
        for (int type = 0; type <= 2; ++type) {
            for (const int advance : {0, 10, 127}) {
                clsPrinterOptions sent;
                KeyedCollection values;
                // Enable is false only for advance 10, so both enable states occur within each
                // family and type.
                values.Add(QStringLiteral("Enable"), advance != 10);
                values.Add(QStringLiteral("PrinterType"), type);
                values.Add(QStringLiteral("Advance"), advance);
                values.Add(QStringLiteral("TestPrint"), false);
                // The font cycles through 0..3 from (type + advance) % 4. For example, type 2 with
                // advance 127 gives 129 % 4 = 1.
                values.Add(QStringLiteral("PrinterFont"), (type + advance) % 4);
                sent.SetPrinterOptions(values);
                const QByteArray record = sent.FormatDownloadString(family, 0);
                clsPrinterOptions received;
                // left() keeps the first kReplyLength bytes, so the test-print byte must lie after
                // them in the formatted record.
                received.StoreUploadString(family, {record.left(clsPrinterOptions::kReplyLength)});
                before << Dump(sent.GetPrinterOptions());
                after << Dump(received.GetPrinterOptions());
            }
        }
    }
    return {before.join(QLatin1Char('\n')), after.join(QLatin1Char('\n'))};
}

}  // namespace

// Lets a plain function pointer be stored in a QTest data column.
Q_DECLARE_METATYPE(TripFunction)

class TestSetupAreasRoundTrip : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestSetupAreasRoundTrip::roundTrip_data() {
    QTest::addColumn<TripFunction>("trip");
    QTest::newRow("display syntax") << &DisplaySyntax;
    QTest::newRow("price codes") << &Pricing;
    QTest::newRow("tax/discount codes") << &TaxDiscount;
    QTest::newRow("defaults") << &Defaults;
    QTest::newRow("relay") << &Relay;
    QTest::newRow("time delays") << &TimeDelays;
    QTest::newRow("date format") << &DateFormat;
    QTest::newRow("printer options") << &PrinterOptions;
}

void TestSetupAreasRoundTrip::roundTrip() {
    QFETCH(TripFunction, trip);
    // Constructed before the trip so any message the area code reports is recorded in
    // platform.messages, which must stay empty.
    FakePlatform platform;
    const Trip result = trip();
    // Rules out a pass where both texts are empty.
    QVERIFY(!result.first.isEmpty());
    QCOMPARE(result.second, result.first);
    QVERIFY(platform.messages.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestSetupAreasRoundTrip)
#include "tst_setupareas_roundtrip.moc"
