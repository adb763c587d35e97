/*
 * Holds ten display-syntax bytes indexed by Field and moves them between keyed collections, whose
 * keys come from Keys() in enum order, and the unit's 10-byte record laid out by kWireOrder.
 * StoreUploadString and FormatDownloadString are inverses through kWireOrder, so a stored reply
 * downloads as the same bytes. The collection setter works on a copy and commits only when every
 * key converts.
 */
#include "model/clsDisplaySyntax.h"

#include "model/ItemConversion.h"

std::unique_ptr<clsDisplaySyntax> gobjDisplaySyntax;

namespace {

// The field at each byte of the record: the register rate comes before the register currency
// on the line.
constexpr std::array<clsDisplaySyntax::Field, clsDisplaySyntax::FieldCount> kWireOrder = {
    clsDisplaySyntax::DecimalSymbol, clsDisplaySyntax::ThousandsSymbol,
    clsDisplaySyntax::PresetVol,     clsDisplaySyntax::PresetCur,
    clsDisplaySyntax::PresetPrice,   clsDisplaySyntax::RegisterVol,
    clsDisplaySyntax::RegisterRate,  clsDisplaySyntax::RegisterCur,
    clsDisplaySyntax::RegisterPrice, clsDisplaySyntax::Totalizer};

}  // namespace

// Keys()[f] is indexed by Field, so this list must keep the enum order, which differs from
// kWireOrder at offsets 6 and 7, where RegisterCur and RegisterRate swap places.
const QStringList& clsDisplaySyntax::Keys() {
    static const QStringList keys = {
        QStringLiteral("DecimalSymbol"), QStringLiteral("ThousandsSymbol"),
        QStringLiteral("PresetVol"),     QStringLiteral("PresetCur"),
        QStringLiteral("PresetPrice"),   QStringLiteral("RegisterVol"),
        QStringLiteral("RegisterCur"),   QStringLiteral("RegisterRate"),
        QStringLiteral("RegisterPrice"), QStringLiteral("Totalizer")};
    return keys;
}

KeyedCollection clsDisplaySyntax::GetDisplaySyntax() const {
    KeyedCollection collection;
    for (int f = 0; f < FieldCount; ++f) {
        collection.Add(Keys()[f], ByteItem(m_values[f]));
    }
    return collection;
}

bool clsDisplaySyntax::SetDisplaySyntax(const KeyedCollection& colDisplaySyntax) {
    // A missing or unconvertible key returns False with m_values untouched, and the fields already
    // read are dropped with the copy.
    std::array<quint8, FieldCount> values = m_values;
    for (int f = 0; f < FieldCount; ++f) {
        if (!ReadByte(colDisplaySyntax, Keys()[f], &values[f])) return false;
    }
    m_values = values;
    return true;
}

KeyedCollection clsDisplaySyntax::GetResolution() const {
    KeyedCollection collection;
    for (const Field f : {PresetVol, PresetCur, PresetPrice}) {
        collection.Add(Keys()[f], ByteItem(m_values[f]));
    }
    return collection;
}

KeyedCollection clsDisplaySyntax::GetDecimalThousandSymbol() const {
    KeyedCollection collection;
    for (const Field f : {DecimalSymbol, ThousandsSymbol}) {
        collection.Add(Keys()[f], ByteItem(m_values[f]));
    }
    return collection;
}

bool clsDisplaySyntax::StoreUploadString(const UploadStrings& strUpload) {
    // Only the first ten bytes are read; a longer reply is accepted and the rest ignored.
    if (strUpload.isEmpty() || strUpload[0].size() < FieldCount) return false;
    const QByteArray& reply = strUpload[0];
    for (int offset = 0; offset < FieldCount; ++offset) {
        // The byte at offset k goes to field kWireOrder[k]: offset 6 fills RegisterRate and offset
        // 7 fills RegisterCur, the reverse of their enum order.
        m_values[kWireOrder[offset]] = static_cast<quint8>(reply[offset]);
    }
    return true;
}

QByteArray clsDisplaySyntax::FormatDownloadString() const {
    QByteArray payload;
    for (const Field f : kWireOrder) payload.append(static_cast<char>(m_values[f]));
    return payload;
}

QString clsDisplaySyntax::LogFormatDownloadString() const {
    return FormatHexList(FormatDownloadString());
}
