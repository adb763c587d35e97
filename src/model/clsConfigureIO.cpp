/*
 * Translates the I/O configuration between the keyed values of a unit file, the unit's reply and
 * the download payload. The reply and the payload share one layout: an options byte of flag bits,
 * the pulse volume, and an address byte that carries the address less one. OptionsByte builds the
 * flag byte for both the payload and its log text, and StoreUploadString decodes the same bits.
 */
#include "model/clsConfigureIO.h"

#include "core/DeviceString.h"
#include "core/modLog.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsConfigureIO> gobjConfigureIO;

namespace {

constexpr quint8 kEmergencyStop = 0x01;
constexpr quint8 kRemoteStartStop = 0x02;
// The interlock type is one set bit out of three (0x04, 0x08 and 0x80) rather than a numeric
// field.
constexpr quint8 kInterlockType0 = 0x04;
constexpr quint8 kInterlockType1 = 0x08;
constexpr quint8 kPulseOutput = 0x10;
constexpr quint8 kRemoteDisplay = 0x20;
// A set bit means display source 0 and a clear bit means source 1; the bit is used only while
// remote display is on.
constexpr quint8 kDisplaySource0 = 0x40;
constexpr quint8 kInterlockType2 = 0x80;

}  // namespace

KeyedCollection clsConfigureIO::GetConfigureIOValues() const {
    KeyedCollection values;
    values.Add(QStringLiteral("EmergencyStop"), m_emergencyStop);
    values.Add(QStringLiteral("RemoteStartStop"), m_remoteStartStop);
    values.Add(QStringLiteral("InterlockEnable"), m_interlockEnable);
    values.Add(QStringLiteral("LockType"), ByteItem(m_lockType));
    values.Add(QStringLiteral("PulseOutput"), m_pulseOutput);
    values.Add(QStringLiteral("SetPulseVolume"), SingleItem(m_setPulseVolume));
    values.Add(QStringLiteral("RemoteDisplay"), m_remoteDisplay);
    values.Add(QStringLiteral("DisplaySource"), ByteItem(m_displaySource));
    values.Add(QStringLiteral("Address"), ByteItem(m_address));
    return values;
}

bool clsConfigureIO::SetConfigureIOValues(const KeyedCollection& values) {
    // Every item is converted first; the object changes only when all of them convert.
    clsConfigureIO next = *this;
    const auto item = [&](const char* key) { return values.Item(QLatin1String(key)); };
    if (!ItemToBoolean(item("EmergencyStop"), &next.m_emergencyStop) ||
        !ItemToBoolean(item("RemoteStartStop"), &next.m_remoteStartStop) ||
        !ItemToBoolean(item("InterlockEnable"), &next.m_interlockEnable) ||
        !ItemToByte(item("LockType"), &next.m_lockType) ||
        !ItemToBoolean(item("PulseOutput"), &next.m_pulseOutput) ||
        !ItemToSingle(item("SetPulseVolume"), &next.m_setPulseVolume) ||
        !ItemToBoolean(item("RemoteDisplay"), &next.m_remoteDisplay))
        return false;
    // The address defaults to 1, and the display source keeps its old value, when remote display
    // is off; in that case neither item is read or required.
    next.m_address = 1;
    // Any address that converts to a byte is kept, 0 included: the download refuses an address
    // the unit's byte cannot carry (see FormatDownloadString), so a file holding one still opens.
    if (next.m_remoteDisplay && (!ItemToByte(item("DisplaySource"), &next.m_displaySource) ||
                                 !ItemToByte(item("Address"), &next.m_address)))
        return false;
    *this = next;
    return true;
}

void clsConfigureIO::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return;
    const QByteArray& reply = upload.at(0);
    const quint8 options = BytesToByte(reply, 1);
    m_emergencyStop = (options & kEmergencyStop) != 0;
    m_remoteStartStop = (options & kRemoteStartStop) != 0;
    m_pulseOutput = (options & kPulseOutput) != 0;
    m_remoteDisplay = (options & kRemoteDisplay) != 0;
    // Interlock is off unless a type bit is set. When several type bits are set, the last check
    // wins: 0x04 together with 0x80 gives type 2.
    m_interlockEnable = false;
    if (options & kInterlockType0) {
        m_interlockEnable = true;
        m_lockType = 0;
    }
    if (options & kInterlockType1) {
        m_interlockEnable = true;
        m_lockType = 1;
    }
    if (options & kInterlockType2) {
        m_interlockEnable = true;
        m_lockType = 2;
    }
    // The display source is read only while remote display is on; otherwise it keeps its previous
    // value.
    if (m_remoteDisplay) m_displaySource = (options & kDisplaySource0) ? 0 : 1;
    m_setPulseVolume = BytesToSingle(reply, 2);
    // The byte carries the address less one; 255 would be an address the field cannot hold, and
    // the address then keeps its value.
    const quint8 addressByte = BytesToByte(reply, 6);
    // For example, byte 0 gives address 1 and byte 254 gives address 255.
    if (addressByte < 255) m_address = static_cast<quint8>(addressByte + 1);
}

quint8 clsConfigureIO::OptionsByte() const {
    quint8 options = 0;
    if (m_emergencyStop) options |= kEmergencyStop;
    if (m_remoteStartStop) options |= kRemoteStartStop;
    // Only lock types 0, 1 and 2 map to a bit. Any other type with interlock on sets no bit, so
    // StoreUploadString would decode interlock as off.
    if (m_interlockEnable) {
        if (m_lockType == 0) options |= kInterlockType0;
        if (m_lockType == 1) options |= kInterlockType1;
        if (m_lockType == 2) options |= kInterlockType2;
    }
    if (m_pulseOutput) options |= kPulseOutput;
    if (m_remoteDisplay) {
        options |= kRemoteDisplay;
        if (m_displaySource == 0) options |= kDisplaySource0;
    }
    return options;
}

QByteArray clsConfigureIO::FormatDownloadString() const {
    // Address 0 has no byte value as "address less one", so it yields an empty payload instead of
    // a wrapped byte.
    if (m_address == 0) return QByteArray();
    QByteArray payload;
    payload.append(static_cast<char>(OptionsByte()));
    payload.append(SingleToBytes(m_setPulseVolume));
    // Address 1 goes out as 0 and address 255 as 254.
    payload.append(static_cast<char>(static_cast<quint8>(m_address - 1)));
    return payload;
}

QString clsConfigureIO::LogFormatDownloadString() const {
    // Mirrors the payload item for item, but without the address check: address 0 wraps to 255
    // here and is logged as that byte.
    return JoinLogItems({FormatHexByte(OptionsByte()), LogSingle(m_setPulseVolume),
                         FormatHexByte(static_cast<quint8>(m_address - 1))});
}
