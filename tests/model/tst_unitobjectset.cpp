// Object sets: an owned set is complete and private; the global view follows the globals.
#include <QtTest>

#include "model/UnitObjectSet.h"
#include "model/clsPricing.h"
#include "model/clsVersionNumber.h"

class tst_unitobjectset : public QObject {
    Q_OBJECT
  private slots:
    // Renew must replace the owned objects with new ones. The pricing pointer taken before the
    // call differs afterwards, and the set is still complete.
    void ownedSetIsCompleteAndPrivate() {
        OwnedUnitObjects owned;
        QVERIFY(owned.Set().IsComplete());
        QVERIFY(!owned.Set().IsGlobal());
        clsPricing* before = owned.Set().Pricing;
        owned.Renew();
        QVERIFY(owned.Set().IsComplete());
        QVERIFY(owned.Set().Pricing != before);
    }
    void globalViewFollowsTheGlobals() {
        // With the pricing global reset, the global view is incomplete. GlobalUnitObjects reflects
        // the globals as they stand at each call.
        gobjPricing.reset();
        QVERIFY(!GlobalUnitObjects().IsComplete());
        gobjPricing = std::make_unique<clsPricing>();
        gobjVersionNumber = std::make_unique<clsVersionNumber>();
        const UnitObjectSet view = GlobalUnitObjects();
        QCOMPARE(view.Pricing, gobjPricing.get());
        QCOMPARE(view.VersionNumber, gobjVersionNumber.get());
        QVERIFY(!view.IsGlobal());  // the other areas hold nothing yet
        // Both globals are reset again, so a later test starts with them empty.
        gobjPricing.reset();
        gobjVersionNumber.reset();
    }
};

QTEST_GUILESS_MAIN(tst_unitobjectset)
#include "tst_unitobjectset.moc"
