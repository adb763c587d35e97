/*
 * Holds the delivery options and converts them between a keyed collection, the unit's byte parts
 * and its replies. SetDeliveryOptions converts every key into a copy and assigns it only when all
 * succeed. FormatDownloadString picks part 1, 2, 3 or 5 by number, with Part1 and Part2 laying out
 * flags, flow times and fixed-width texts, each text followed by a NUL. StoreUploadString reads
 * the 212-byte reply at the offsets this layout produces, together with the separate PIN-control
 * and authorization replies; PIN-control value 2 travels only in part 3, value 1 only as flag bits
 * in part 1.
 */
#include "model/clsDeliveryOptions.h"

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/modLog.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsDeliveryOptions> gobjDeliveryOptions;

namespace {

constexpr int kTankIDWidth = 24;
constexpr int kTankDefaultWidth = 10;
constexpr int kLabelWidth = 13;
// Each value width plus its NUL sets the step between fields: 13 + 1 for the first two, 8 + 1 for
// the third, 6 + 1 for the rest.
constexpr int kValueWidths[clsDeliveryOptions::kCustomFields] = {13, 13, 8, 6, 6, 6, 6};
// Offsets of each custom field's label and value in the 212-byte reply.
constexpr int kLabelOffsets[clsDeliveryOptions::kCustomFields] = {49, 77, 105, 128, 149, 170, 191};
// Derived from Part1: flags (1), two 4-byte flow times, tank ID 24 + 1 and tank default 10 + 1 end
// at offset 45, and the four enable bytes fill 45 to 48. The first label therefore starts at 49
// and its value at 49 + 14 = 63; each later label follows the previous value and its NUL.
constexpr int kValueOffsets[clsDeliveryOptions::kCustomFields] = {63, 91, 119, 142, 163, 184, 205};

QString FieldKey(int n) {
    return QStringLiteral("CustomField%1").arg(n);
}
QString EnableKey(int n) {
    return QStringLiteral("CustomField%1Enable").arg(n);
}
QString ValueKey(int n) {
    return QStringLiteral("CF%1").arg(n);
}

// A text field of the reply: from `offset` (0-based), up to the first NUL, at most `width`.
QString ReplyText(const QByteArray& reply, int offset, int width) {
    // mid stops at the reply's end, so a short reply gives shorter or empty texts instead of
    // failing.
    return AnsiToString(TextBeforeNul(reply.mid(offset, width)));
}

// A label or tank text filled for the unit's family; default values are always NUL-filled.
QByteArray Fill(const QString& text, int width, const QString& family) {
    return PadForFamily(StringToAnsi(text), width, family);
}
QByteArray FillValue(const QString& text, int width) {
    return PadWithNulls(StringToAnsi(text), width);
}

}  // namespace

QStringList clsDeliveryOptions::KeyNames() {
    QStringList keys = {QStringLiteral("DeliveryTimeout"),
                        QStringLiteral("PreFlow"),
                        QStringLiteral("PostFlow"),
                        QStringLiteral("PriceChange"),
                        QStringLiteral("TankIDPINCtrlEnable"),
                        QStringLiteral("TankID"),
                        QStringLiteral("TankDefault")};
    // Three keys for each of the seven custom fields: 7 + 21 + 7 = 35 keys in all.
    for (int n = 1; n <= kCustomFields; ++n) keys << EnableKey(n) << FieldKey(n) << ValueKey(n);
    keys << QStringLiteral("TankLoadEnable") << QStringLiteral("TankLoad")
         << QStringLiteral("GrossPresetEnable") << QStringLiteral("GrossViewEnable")
         << QStringLiteral("MultiCalibarateDifferenceEnable")
         << QStringLiteral("MultipleDeliveryEnable") << QStringLiteral("AuthorizationRequired");
    return keys;
}

KeyedCollection clsDeliveryOptions::GetDeliveryOptions() const {
    KeyedCollection values;
    values.Add(QStringLiteral("DeliveryTimeout"), m_deliveryTimeout);
    values.Add(QStringLiteral("PreFlow"), m_preFlow);
    values.Add(QStringLiteral("PostFlow"), m_postFlow);
    values.Add(QStringLiteral("PriceChange"), m_priceChange);
    values.Add(QStringLiteral("TankIDPINCtrlEnable"), ByteItem(m_tankIDPINCtrlEnable));
    values.Add(QStringLiteral("TankID"), m_tankID);
    values.Add(QStringLiteral("TankDefault"), m_tankDefault);
    for (int n = 1; n <= kCustomFields; ++n) {
        const CustomField& field = m_custom[static_cast<size_t>(n - 1)];
        values.Add(EnableKey(n), field.enable);
        values.Add(FieldKey(n), field.label);
        values.Add(ValueKey(n), field.value);
    }
    values.Add(QStringLiteral("TankLoadEnable"), m_tankLoadEnable);
    values.Add(QStringLiteral("TankLoad"), m_tankLoad);
    values.Add(QStringLiteral("GrossPresetEnable"), m_grossPresetEnable);
    values.Add(QStringLiteral("GrossViewEnable"), m_grossViewEnable);
    values.Add(QStringLiteral("MultiCalibarateDifferenceEnable"),
               m_multiCalibarateDifferenceEnable);
    values.Add(QStringLiteral("MultipleDeliveryEnable"), m_multipleDeliveryEnable);
    values.Add(QStringLiteral("AuthorizationRequired"), m_authorizationRequired);
    return values;
}

bool clsDeliveryOptions::SetDeliveryOptions(const KeyedCollection& colDelvOptions) {
    const auto item = [&](const QString& key) { return colDelvOptions.Item(key); };
    // Every item is converted into a copy first; the object changes only when all convert.
    clsDeliveryOptions next = *this;
    // The lambda runs at once and its first failing conversion ends it; the fields of next left
    // unconverted do not matter because next is then discarded.
    const auto stored = [&]() -> bool {
        if (!ItemToBoolean(item(QStringLiteral("DeliveryTimeout")), &next.m_deliveryTimeout))
            return false;
        if (!ItemToBoolean(item(QStringLiteral("PriceChange")), &next.m_priceChange)) return false;
        if (!ItemToBoolean(item(QStringLiteral("AuthorizationRequired")),
                           &next.m_authorizationRequired))
            return false;
        if (!ItemToByte(item(QStringLiteral("TankIDPINCtrlEnable")), &next.m_tankIDPINCtrlEnable))
            return false;
        if (!ItemToText(item(QStringLiteral("TankID")), &next.m_tankID)) return false;
        if (!ItemToText(item(QStringLiteral("TankDefault")), &next.m_tankDefault)) return false;
        if (!ItemToLong(item(QStringLiteral("PreFlow")), &next.m_preFlow)) return false;
        if (!ItemToLong(item(QStringLiteral("PostFlow")), &next.m_postFlow)) return false;
        for (int n = 1; n <= kCustomFields; ++n) {
            CustomField& field = next.m_custom[static_cast<size_t>(n - 1)];
            if (!ItemToBoolean(item(EnableKey(n)), &field.enable)) return false;
            if (!ItemToText(item(FieldKey(n)), &field.label)) return false;
            if (!ItemToText(item(ValueKey(n)), &field.value)) return false;
        }
        if (!ItemToBoolean(item(QStringLiteral("TankLoadEnable")), &next.m_tankLoadEnable))
            return false;
        // TankLoad is kept only as text; no part sends it and no reply sets it.
        if (!ItemToText(item(QStringLiteral("TankLoad")), &next.m_tankLoad)) return false;
        if (!ItemToBoolean(item(QStringLiteral("GrossPresetEnable")), &next.m_grossPresetEnable))
            return false;
        if (!ItemToBoolean(item(QStringLiteral("GrossViewEnable")), &next.m_grossViewEnable))
            return false;
        if (!ItemToBoolean(item(QStringLiteral("MultiCalibarateDifferenceEnable")),
                           &next.m_multiCalibarateDifferenceEnable))
            return false;
        if (!ItemToBoolean(item(QStringLiteral("MultipleDeliveryEnable")),
                           &next.m_multipleDeliveryEnable))
            return false;
        return true;
    }();
    if (!stored) {
        MessageBoxes().Show(
            QStringLiteral("Error: Incorrect XML File Version. Values were not retrieved"),
            MsgButtons::OK, MsgIcon::None, QStringLiteral("Error File Format"));
        return false;
    }
    *this = next;
    return true;
}

QByteArray clsDeliveryOptions::Part1(const QString& family) const {
    QByteArray part;
    quint8 flags = 0;
    if (m_priceChange) flags |= 0x01;
    if (m_deliveryTimeout) flags |= 0x02;
    // Value 1 sets bits 2, 3 and 4; value 2 sets none here and is sent only as part 3's byte, so
    // part 1 alone does not tell 0 from 2.
    if (m_tankIDPINCtrlEnable == 1) flags |= 0x1C;
    part.append(static_cast<char>(flags));
    part.append(LongToBytes(m_preFlow));
    part.append(LongToBytes(m_postFlow));
    // Each fixed-width text is followed by one NUL, so it takes its width plus one byte; the reply
    // offset tables count on this.
    part.append(Fill(m_tankID, kTankIDWidth, family)).append('\0');
    part.append(Fill(m_tankDefault, kTankDefaultWidth, family)).append('\0');
    // Packs two custom-field enables into one byte, field a at bit 0 and the flag b at bit 3:
    // fields 1 and 2, 3 and 4, 5 and 6 share offsets 45 to 47, and field 7 shares offset 48 with
    // the five switches.
    const auto pair = [&](int a, bool b) {
        return static_cast<char>((m_custom[static_cast<size_t>(a)].enable ? 0x01 : 0) |
                                 (b ? 0x08 : 0));
    };
    part.append(pair(0, m_custom[1].enable));
    part.append(pair(2, m_custom[3].enable));
    part.append(pair(4, m_custom[5].enable));
    quint8 last = m_custom[6].enable ? 0x01 : 0;
    if (m_tankLoadEnable) last |= 0x08;
    if (m_grossPresetEnable) last |= 0x10;
    if (m_grossViewEnable) last |= 0x20;
    if (m_multiCalibarateDifferenceEnable) last |= 0x40;
    if (m_multipleDeliveryEnable) last |= 0x80;
    part.append(static_cast<char>(last));
    // Part 1 ends with the first three custom fields: 49 + 28 + 28 + 23 = 128 bytes.
    for (int k = 0; k < 3; ++k) {
        const CustomField& field = m_custom[static_cast<size_t>(k)];
        part.append(Fill(field.label, kLabelWidth, family)).append('\0');
        part.append(FillValue(field.value, kValueWidths[k])).append('\0');
    }
    return part;
}

QByteArray clsDeliveryOptions::Part2(const QString& family) const {
    QByteArray part;
    // Fields 4 to 7, each 14 + 7 = 21 bytes, make part 2's 84 bytes, which the reply continues at
    // offset 128.
    for (int k = 3; k < kCustomFields; ++k) {
        const CustomField& field = m_custom[static_cast<size_t>(k)];
        part.append(Fill(field.label, kLabelWidth, family)).append('\0');
        part.append(FillValue(field.value, kValueWidths[k])).append('\0');
    }
    return part;
}

QByteArray clsDeliveryOptions::FormatDownloadString(qint16 iCommandNo,
                                                    const QString& strVersion) const {
    switch (iCommandNo) {
        case 1:
            return Part1(strVersion);
        case 2:
            return Part2(strVersion);
        case 3:
            // Part 3 carries only whether PIN control is 2.
            return QByteArray(1, static_cast<char>(m_tankIDPINCtrlEnable == 2 ? 1 : 0));
        case 5:
            return QByteArray(1, static_cast<char>(m_authorizationRequired ? 1 : 0));
        // Part 4 and any other number give an empty payload.
        default:
            return QByteArray();
    }
}

QString clsDeliveryOptions::LogFormatDownloadString(qint16 iCommandNo,
                                                    const QString& strVersion) const {
    return FormatHexList(FormatDownloadString(iCommandNo, strVersion));
}

void clsDeliveryOptions::StoreUploadString(const UploadStrings& upload) {
    const QByteArray d = upload.value(0);
    const QByteArray e1 = upload.value(1);
    const QByteArray e2 = upload.value(2);

    // An absent authorization reply leaves the stored value unchanged; an absent or zero
    // PIN-control reply lets the flags decide.
    const bool pinControl = !e1.isEmpty() && e1.at(0) != '\0';
    if (!e2.isEmpty()) m_authorizationRequired = e2.at(0) != '\0';

    // Byte positions here are 1-based, so byte 1 is reply offset 0 and the flow times fill offsets
    // 1 to 8, just before the tank ID text at offset 9.
    const quint8 flags = BytesToByte(d, 1);
    m_priceChange = (flags & 0x01) != 0;
    m_deliveryTimeout = (flags & 0x02) != 0;
    // Bit 2 stands for value 1 because part 1 sets 0x1C for it; a non-zero part-3 reply overrides
    // it with 2.
    if (pinControl)
        m_tankIDPINCtrlEnable = 2;
    else
        m_tankIDPINCtrlEnable = (flags & 0x04) ? 1 : 0;

    m_preFlow = BytesToLong(d, 2);
    m_postFlow = BytesToLong(d, 6);

    // Every text is taken as the unit holds it: the labels of an F08 unit keep the blanks that
    // filled them.
    m_tankID = ReplyText(d, 9, kTankIDWidth);
    m_tankDefault = ReplyText(d, 34, kTankDefaultWidth);
    for (int k = 0; k < kCustomFields; ++k) {
        CustomField& field = m_custom[static_cast<size_t>(k)];
        field.label = ReplyText(d, kLabelOffsets[k], kLabelWidth);
        field.value = ReplyText(d, kValueOffsets[k], kValueWidths[k]);
    }

    // Bytes 46 to 49 (offsets 45 to 48) are the four enable bytes that Part1 packs after the tank
    // default.
    const quint8 e45 = BytesToByte(d, 46);
    const quint8 e46 = BytesToByte(d, 47);
    const quint8 e47 = BytesToByte(d, 48);
    const quint8 e48 = BytesToByte(d, 49);
    m_custom[0].enable = (e45 & 0x01) != 0;
    m_custom[1].enable = (e45 & 0x08) != 0;
    m_custom[2].enable = (e46 & 0x01) != 0;
    m_custom[3].enable = (e46 & 0x08) != 0;
    m_custom[4].enable = (e47 & 0x01) != 0;
    m_custom[5].enable = (e47 & 0x08) != 0;
    m_custom[6].enable = (e48 & 0x01) != 0;
    m_tankLoadEnable = (e48 & 0x08) != 0;
    m_grossPresetEnable = (e48 & 0x10) != 0;
    m_grossViewEnable = (e48 & 0x20) != 0;
    m_multiCalibarateDifferenceEnable = (e48 & 0x40) != 0;
    m_multipleDeliveryEnable = (e48 & 0x80) != 0;
}
