// Every setter that takes a collection or a list stores all of it or nothing: a collection that
// changes every value but lacks one key, or holds one item that does not convert, leaves the
// object exactly as it was.

#include <QtTest>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDelays.h"
#include "model/clsVersionNumber.h"

namespace {

// One area seen through its collection: a fresh object's Get and Set.
struct Area {
    // Both functions act on the same object, so a Set is seen by the next Get.
    std::function<KeyedCollection()> get;
    std::function<bool(const KeyedCollection&)> set;
    QStringList unread;  // keys the setter does not read
};

// The shared_ptr is captured by both lambdas, so the object lives as long as either one does.
// Member pointers bind the area's own getter and setter.
template <typename T>
Area MakeArea(std::shared_ptr<T> object, KeyedCollection (T::*get)() const,
              bool (T::*set)(const KeyedCollection&), QStringList unread = {}) {
    return {[object, get] { return (object.get()->*get)(); },
            [object, set](const KeyedCollection& c) { return (object.get()->*set)(c); },
            std::move(unread)};
}

// Every call builds a fresh object. Any name not matched here falls through to the calibration
// area, read and written with argument 2.
Area AreaNamed(const QString& name) {
    if (name == "ConfigureIO")
        return MakeArea(std::make_shared<clsConfigureIO>(), &clsConfigureIO::GetConfigureIOValues,
                        &clsConfigureIO::SetConfigureIOValues);
    if (name == "DeliveryOptions")
        return MakeArea(std::make_shared<clsDeliveryOptions>(),
                        &clsDeliveryOptions::GetDeliveryOptions,
                        &clsDeliveryOptions::SetDeliveryOptions);
    if (name == "DisplaySyntax")
        return MakeArea(std::make_shared<clsDisplaySyntax>(), &clsDisplaySyntax::GetDisplaySyntax,
                        &clsDisplaySyntax::SetDisplaySyntax);
    if (name == "CurrencyPresets")
        return MakeArea(std::make_shared<clsDefaults>(), &clsDefaults::GetCurrPresetsValues,
                        &clsDefaults::SetCurrPresetsValues);
    if (name == "VolumePresets")
        return MakeArea(std::make_shared<clsDefaults>(), &clsDefaults::GetVolPresetsValues,
                        &clsDefaults::SetVolPresetsValues);
    if (name == "LanguageLabels")
        return MakeArea(std::make_shared<clsLanguageLabels>(),
                        &clsLanguageLabels::GetLanguageLabels,
                        &clsLanguageLabels::SetLanguageLabels);
    if (name == "PrinterOptions")
        return MakeArea(std::make_shared<clsPrinterOptions>(),
                        &clsPrinterOptions::GetPrinterOptions,
                        &clsPrinterOptions::SetPrinterOptions);
    if (name == "Relay")
        return MakeArea(std::make_shared<clsRelay>(), &clsRelay::GetRelayValues,
                        &clsRelay::SetRelayValues);
    if (name == "Temperature")
        return MakeArea(std::make_shared<clsTemperature>(), &clsTemperature::GetTemperatureValues,
                        &clsTemperature::SetTemperatureValues);
    if (name == "MeterInfo")
        return MakeArea(std::make_shared<clsProductSetUp>(), &clsProductSetUp::GetMeterinfo,
                        &clsProductSetUp::SetMeterInfo, {QStringLiteral("InputType")});
    if (name == "VersionNumber")
        return MakeArea(std::make_shared<clsVersionNumber>(), &clsVersionNumber::GetVersionNumber,
                        &clsVersionNumber::SetVersionNumber);
    auto calibration = std::make_shared<clsCalibration>();
    return {
        [calibration] { return calibration->GetMultiCalbValues(2); },
        [calibration](const KeyedCollection& c) { return calibration->SetMultiCalbValues(2, c); },
        {}};
}

// Each name must match one branch of AreaNamed, because an unknown name quietly becomes the
// calibration area.
const QStringList kAreas = {"ConfigureIO",   "DeliveryOptions", "DisplaySyntax",  "CurrencyPresets",
                            "VolumePresets", "LanguageLabels",  "PrinterOptions", "Relay",
                            "Temperature",   "MeterInfo",       "VersionNumber",  "Calibration"};

// Every item changed to another value of its type.
KeyedCollection Changed(const KeyedCollection& values) {
    // Keeps every item's type: bools are negated, texts gain "X", floats gain 1.5, and any other
    // type goes through toInt() + 1. For example, 12.5f becomes 14.0f and 1 becomes 2.
    KeyedCollection changed;
    for (const QString& key : values.Keys()) {
        const QVariant item = values.Item(key);
        switch (item.metaType().id()) {
            case QMetaType::Bool:
                changed.Add(key, !item.toBool());
                break;
            case QMetaType::QString:
                changed.Add(key, item.toString() + QStringLiteral("X"));
                break;
            case QMetaType::Float:
                changed.Add(key, QVariant::fromValue(item.toFloat() + 1.5f));
                break;
            default:
                changed.Add(key, item.toInt() + 1);
                break;
        }
    }
    return changed;
}

QStringList Texts(const KeyedCollection& values) {
    QStringList texts;
    // key=value texts make a failed comparison show which item changed.
    for (const QString& key : values.Keys()) texts << key + '=' + values.Item(key).toString();
    return texts;
}

}  // namespace

class TestCollectionSetters : public QObject {
    Q_OBJECT
  private slots:
    void oneBadItemStoresNothing_data();
    void oneBadItemStoresNothing();
    void shortListsStoreNothing();
};

void TestCollectionSetters::oneBadItemStoresNothing_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("missing");  // else the item is a text that converts to nothing
    // Each read key of each area gets a row with the key removed. Keys whose item is not a text
    // also get a row with a bad value, since any text is already a valid text item.
    for (const QString& area : kAreas) {
        const Area a = AreaNamed(area);
        const KeyedCollection values = a.get();
        for (const QString& key : values.Keys()) {
            if (a.unread.contains(key)) continue;
            QTest::addRow("%s without %s", qPrintable(area), qPrintable(key))
                << area << key << true;
            const int type = values.Item(key).metaType().id();
            if (type != QMetaType::QString)
                QTest::addRow("%s bad %s", qPrintable(area), qPrintable(key))
                    << area << key << false;
        }
    }
}

void TestCollectionSetters::oneBadItemStoresNothing() {
    QFETCH(QString, area);
    QFETCH(QString, key);
    QFETCH(bool, missing);
    FakePlatform platform;
    const Area a = AreaNamed(area);
    const QStringList before = Texts(a.get());
    // The collection starts from a fresh Get, so each item differs from the stored value.
    KeyedCollection changed = Changed(a.get());
    if (missing)
        changed.Remove(key);
    else
        changed.Add(key, QStringLiteral("12a"));
    QVERIFY(!a.set(changed));
    // After the refusal, nothing has been stored: every item reads as it did before.
    QCOMPARE(Texts(a.get()), before);

    // The same collection with the item restored stores every value.
    QVERIFY(a.set(Changed(a.get())));
    // The collection is only refused when an item is missing or bad; after this Set every value
    // has changed.
    QVERIFY(Texts(a.get()) != before);
}

// Each list setter takes a full list and refuses a shorter one, keeping the list it had. For
// example, the date format takes 4 items and refuses 3.
void TestCollectionSetters::shortListsStoreNothing() {
    clsDateFormat date;
    QVERIFY(date.SetDateFormat({1, 1, 2, 2}));
    QVERIFY(!date.SetDateFormat({0, 0, 0}));
    QCOMPARE(date.GetDateFormat(), (QList<quint8>{1, 1, 2, 2}));

    clsTimeDelays delays;
    QVERIFY(delays.SetTimeDelays({5, 6, 7}));
    QVERIFY(!delays.SetTimeDelays({1, 2}));
    QCOMPARE(delays.GetTimeDelays(), (QList<qint16>{5, 6, 7}));

    clsDefaults defaults;
    QVERIFY(defaults.SetDefaultsValues({2, 1}));
    QVERIFY(!defaults.SetDefaultsValues({0}));
    QCOMPARE(defaults.GetDefaultsValues(), (QList<quint8>{2, 1}));
}

QTEST_GUILESS_MAIN(TestCollectionSetters)
#include "tst_collectionsetters.moc"
