#pragma once
// The record types of the price table and the tax/discount table.

#include <QtGlobal>
#include <array>

// One price code.
struct PriceCodeRecord {
    quint8 Code = 0;     // price code number, 1..15
    float Price = 0.0f;  // unit price
    quint8 TDCode = 0;   // tax/discount code applied: 1..15; 0 = none

    bool operator==(const PriceCodeRecord&) const = default;
};

// One line of a tax/discount code; a transaction record carries six of them.
struct TaxDiscountLineRecord {
    quint8 TDCode = 0;  // the code the line belongs to, 1..15; 0 = not set
    quint8 Line = 0;    // the line's number within its code, 1..6
    quint8 Item = 0;    // item type 0..6; 255 = no item
    float Value = 0.0f;
    // Assign[k] = 1 when the line is assigned to line k + 1 of its code. A line is assigned
    // only to itself and to the lines before it.
    std::array<quint8, 6> Assign{};

    bool operator==(const TaxDiscountLineRecord&) const = default;
};

constexpr quint8 kNoTaxDiscountItem = 255;
