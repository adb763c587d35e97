/*
 * Keeps the display language and fifteen label texts, and converts them between keyed collections
 * (kKeys, in label-index order) and the unit's per-label records, which name one label at a time
 * through LabelMask. A read reply updates the language and at most one text.
 */
#include "model/clsLanguageLabels.h"

#include "core/DeviceString.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsLanguageLabels> gobjLanguageLabels;

namespace {

const std::array<QString, clsLanguageLabels::kLabelCount> kKeys = {
    QStringLiteral("PriceDollars"),  QStringLiteral("DollarPrice"),
    QStringLiteral("PresetDollars"), QStringLiteral("DollarRemain"),
    QStringLiteral("DollarPreset"),  QStringLiteral("Gallons"),
    QStringLiteral("PresetGallons"), QStringLiteral("GallonsPreset"),
    QStringLiteral("GallonsMinute"), QStringLiteral("EnterPrice"),
    QStringLiteral("ClearPrice"),    QStringLiteral("ChangePrice"),
    QStringLiteral("PriceCode"),     QStringLiteral("NoPriceEntry"),
    QStringLiteral("Price")};

}  // namespace

QString clsLanguageLabels::LabelKey(int index) {
    if (index < 0 || index >= kLabelCount) return QString();
    return kKeys[static_cast<size_t>(index)];
}

quint16 clsLanguageLabels::LabelMask(int index) {
    if (index < 0 || index >= kLabelCount) return 0;
    // Index 0 gives 0x0002 and index 14 gives 0x8000, which leaves bit 0 free for the language.
    return static_cast<quint16>(1u << (index + 1));
}

QString clsLanguageLabels::LabelText(int index) const {
    if (index < 0 || index >= kLabelCount) return QString();
    return m_texts[static_cast<size_t>(index)];
}

KeyedCollection clsLanguageLabels::GetLanguageLabels() const {
    KeyedCollection labels;
    for (int i = 0; i < kLabelCount; ++i) labels.Add(kKeys[static_cast<size_t>(i)], m_texts[i]);
    return labels;
}

bool clsLanguageLabels::SetLanguageLabels(const KeyedCollection& labels) {
    // Copy then commit: a missing key returns False with no text changed.
    auto texts = m_texts;
    for (int i = 0; i < kLabelCount; ++i) {
        if (!ItemToText(labels.Item(kKeys[static_cast<size_t>(i)]), &texts[static_cast<size_t>(i)]))
            return false;
    }
    m_texts = texts;
    return true;
}

void clsLanguageLabels::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return;
    const QByteArray& reply = upload.at(0);
    const quint16 mask = static_cast<quint16>(BytesToByte(reply, 1) | (BytesToByte(reply, 2) << 8));
    m_language = (mask & 0x0001) ? 1 : 0;
    const quint16 labelBits = mask & 0xFFFE;
    for (int i = 0; i < kLabelCount; ++i) {
        // A label matches only when the remaining bits equal its mask exactly: 0x0005 sets
        // language 1 and stores index 1, while 0x0006 (two label bits) or 0x0001 (none) change
        // only the language.
        if (labelBits == LabelMask(i)) {
            m_texts[static_cast<size_t>(i)] =
                AnsiToString(TextBeforeNul(reply.mid(2)).left(kTextWidth));
            return;
        }
    }
}

QByteArray clsLanguageLabels::FormatDownloadString(quint8 index) const {
    if (index >= kLabelCount) return QByteArray();
    quint16 mask = LabelMask(index);
    // Any nonzero language sets bit 0: index 2 in French gives mask 0x0009, sent as 09 then 00.
    if (m_language != 0) mask |= 0x0001;
    QByteArray record;
    record.append(static_cast<char>(mask & 0xFF));
    record.append(static_cast<char>(mask >> 8));
    record.append(StringToAnsi(m_texts[index]));
    record.append('\0');
    return record;
}
