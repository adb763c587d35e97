// The number rules: every text conversion under either decimal symbol, the general and pattern
// forms and the cut to n decimals, on texts and on any bit pattern of a double or a single.
#include <cmath>
#include <cstring>

#include "FuzzTarget.h"
#include "core/modDecimalThousand.h"

namespace {

const QString kSymbols[] = {QStringLiteral("."), QStringLiteral(",")};
const QString kUnitSymbols[] = {QString(), QStringLiteral("."), QStringLiteral(",")};
const QString kPatterns[] = {QStringLiteral("#0.00##"), QStringLiteral("0.0###"),
                             QStringLiteral("0.00"), QStringLiteral("#0")};

template <typename T>
bool SameValue(T a, T b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A written double or single reads back as a value that writes the same text.
void CheckGeneralForms(double d, float f) {
    const QString doubleText = DoubleToText(d);
    double back = 0;
    // Only the largest doubles write a 15-digit text beyond the range (1.79769313486232E+308).
    if (std::isfinite(d)) {
        if (TextToDouble(doubleText, &back))
            FUZZ_CHECK(DoubleToText(back) == doubleText);
        else
            FUZZ_CHECK(std::fabs(d) > 1.7976931348623e308);
    }
    const QString singleText = SingleToText(f);
    float backSingle = 0;
    if (std::isfinite(f)) {
        FUZZ_CHECK(TextToSingle(singleText, &backSingle));
        FUZZ_CHECK(SingleToText(backSingle) == singleText);
    }
    for (const QString& pattern : kPatterns) {
        FormatPattern(d, pattern);
        FormatPattern(f, pattern);
    }
    for (const double factor : {1.0, 10.0, 100.0, 1000.0, 2.5, 0.0, -10.0}) {
        const double cut = TruncateDouble(d, factor);
        const float cutSingle = TruncateSingle(f, static_cast<float>(factor));
        if (!std::isfinite(d) || factor <= 0) FUZZ_CHECK(SameValue(cut, d));
        if (!std::isfinite(f) || factor <= 0) FUZZ_CHECK(SameValue(cutSingle, f));
    }
    FormatDouble(d);
    FormatSingle(f);
}

}  // namespace

QDT_FUZZ_TARGET(number_rules) {
    FuzzInput in(data, size);
    FuzzSetLocaleDecimalSymbol(kSymbols[in.Byte() % 2]);
    gstrDecimalSymbol = kUnitSymbols[in.Byte() % 3];
    const QByteArray raw = in.Bytes(8);
    const QString text = QString::fromUtf8(in.Rest());

    double d = 0;
    const bool isDouble = TextToDouble(text, &d);
    float f = 0;
    const bool isSingle = TextToSingle(text, &f);
    if (isDouble) FUZZ_CHECK(std::isfinite(d));
    if (isSingle) FUZZ_CHECK(isDouble && std::isfinite(f));
    if (isDouble) CheckGeneralForms(d, f);
    qint32 l = 0;
    qint16 i = 0;
    quint8 b = 0;
    bool flag = false;
    const bool isLong = TextToLong(text, &l);
    const bool isInteger = TextToInteger(text, &i);
    const bool isByte = TextToByte(text, &b);
    TextToBoolean(text, &flag);
    if (isInteger) FUZZ_CHECK(isLong && l == i);
    if (isByte) FUZZ_CHECK(isInteger && i == b);

    bool ok = false;
    const double typed = ConvertToDouble(text, &ok);
    FUZZ_CHECK(ok ? std::isfinite(typed) : typed == 0.0);
    const float typedSingle = ConvertToSingle(text, &ok);
    FUZZ_CHECK(ok ? std::isfinite(typedSingle) : typedSingle == 0.0f);

    // Any bit pattern of a double and of a single.
    double bits = 0;
    float singleBits = 0;
    QByteArray eight = raw.leftJustified(8, '\0');
    std::memcpy(&bits, eight.constData(), sizeof bits);
    std::memcpy(&singleBits, eight.constData(), sizeof singleBits);
    CheckGeneralForms(bits, singleBits);
    gstrDecimalSymbol.clear();
    return 0;
}
