#pragma once
// An open unit file's pricing areas for the pricing sheet's tests: prices 1.5, 2.5, ... with
// tax/discount code i % 3 on price code i + 1, and code 1 of the tax/discount table laid out
// line by line (see below). Security, users and login state are set per test.

#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPricing.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsTaxDiscount.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

struct PricingFixture {
    explicit PricingFixture(const QString& unitSymbol = QStringLiteral("."),
                            quint8 priceDecimals = 2) {
        ResetLabelStartUp();
        if (!platform.CopyDataFile(QStringLiteral("English.txt")) || !LoadLabelStore(0))
            qFatal("English.txt did not load");
        gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
        KeyedCollection syntax;
        for (const QString& key : clsDisplaySyntax::Keys()) syntax.Add(key, 0);
        syntax.Add(QStringLiteral("DecimalSymbol"), unitSymbol == QStringLiteral(",") ? 1 : 0);
        syntax.Add(QStringLiteral("ThousandsSymbol"), 2);
        syntax.Add(QStringLiteral("PresetPrice"), priceDecimals);
        gobjDisplaySyntax->SetDisplaySyntax(syntax);
        BuildDisplayPatterns();

        gobjPricing = std::make_unique<clsPricing>();
        for (int i = 0; i < 15; ++i)
            gobjPricing->SetPriceCodeRecord(
                {static_cast<quint8>(i + 1), 1.5f + i, static_cast<quint8>(i % 3)},
                static_cast<quint8>(i));
        gobjTaxDiscount = std::make_unique<clsTaxDiscount>();
        for (int i = 0; i < 90; ++i) {
            TaxDiscountLineRecord line;
            line.TDCode = static_cast<quint8>(i / 6 + 1);
            line.Line = static_cast<quint8>(i % 6 + 1);
            line.Item = kNoTaxDiscountItem;
            gobjTaxDiscount->SetTaxDiscountLine(line, static_cast<quint8>(i));
        }
        // Code 1: line 1 none; line 2 type 6 with flag 0; line 3 type 0, 5 %, flags 0 and 2
        // (as a file may hold); line 4 type 1, 2.5; lines 5 and 6 none.
        SetLine(1, 6, 0.0f, {1, 0, 0, 0, 0, 0});
        SetLine(2, 0, 5.0f, {1, 0, 1, 0, 0, 0});
        SetLine(3, 1, 2.5f, {});

        gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        gobjUser1 = std::make_unique<clsUser1>();
        gobjUser2 = std::make_unique<clsUser2>();
        gobjUser3 = std::make_unique<clsUser3>();
        gobjUser1->ChangePasscode(QStringLiteral("111111"));
        gobjUser2->ChangePasscode(QStringLiteral("222222"));
        gobjUser3->ChangePasscode(QStringLiteral("333333"));
        gblnLoginCancel = false;
    }
    ~PricingFixture() {
        gobjPricing.reset();
        gobjTaxDiscount.reset();
        gobjDisplaySyntax.reset();
        gobjSecurityEnable.reset();
        gobjSetUpLoginInfo.reset();
    }

    static void SetLine(int index, quint8 item, float value, std::array<quint8, 6> flags) {
        TaxDiscountLineRecord line =
            gobjTaxDiscount->GetTaxDiscountLine(static_cast<quint8>(index));
        line.Item = item;
        line.Value = value;
        line.Assign = flags;
        gobjTaxDiscount->SetTaxDiscountLine(line, static_cast<quint8>(index));
    }
    // Security on, users 2 and 3 with the given rights (pricing, tax/discount).
    static void Secure(bool pricing2, bool tax2) {
        gobjSecurityEnable->SetSecurityProperties(true, false);
        clsSetupUser::Assignments a{};
        a[0] = pricing2;
        a[1] = tax2;
        gobjUser2->ChangeAssignments(a);
        gobjUser3->ChangeAssignments(a);
    }
    static void LogIn(quint8 user) {
        const QString code = QString(6, QChar('0' + user));
        if (user) QVERIFY(gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(user, code));
    }

    FakePlatform platform;
};
