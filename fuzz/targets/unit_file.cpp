// The unit-file readers: any bytes as a unit file, read by the plain reader or by the reader
// with upgrade (from a default file of the current layout) under either decimal symbol. The
// first byte chooses: bit 0 the comma as decimal symbol, bit 1 the reader with upgrade. A file
// that reads must write, read back and write again to the same bytes.
#include "FuzzTarget.h"
#include "core/modServices.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

namespace {

// An item list of 51 lines, each ending in a printer-label number (the shift lists need it).
QByteArray ShiftItemList() {
    QByteArray list;
    for (int n = 1; n <= 51; ++n) list += "item " + QByteArray::number(n % 100) + "\r\n";
    return list;
}

const pugi::xml_document& CurrentDefaults() {
    static pugi::xml_document document;
    static bool parsed = false;
    if (!parsed) {
        FuzzWriteProgramFile(QStringLiteral("ShiftReportLabels.txt"), ShiftItemList());
        OwnedUnitObjects fresh;
        parsed = ParseUnitFileText(UnitFileBytes(fresh.Set()), document);
    }
    return document;
}

UnitReadResult Read(const QByteArray& bytes, const UnitObjectSet& set, bool upgrade) {
    pugi::xml_document document;
    ParseUnitFileText(bytes, document);
    UnitReadContext context;
    context.set = set;
    context.upgrade = upgrade;
    context.defaults = upgrade ? &CurrentDefaults() : nullptr;
    return ReadUnitDocument(document, context);
}

}  // namespace

QDT_FUZZ_TARGET(unit_file) {
    FuzzInput in(data, size);
    const quint8 options = in.Byte();
    const QByteArray file = in.Rest();
    FuzzSetLocaleDecimalSymbol((options & 1) ? QStringLiteral(",") : QStringLiteral("."));
    const bool upgrade = (options & 2) != 0;
    CurrentDefaults();
    // Another target may have left its own item list behind.
    FuzzWriteProgramFile(QStringLiteral("ShiftReportLabels.txt"), ShiftItemList());

    OwnedUnitObjects first;
    const UnitReadResult result = Read(file, first.Set(), upgrade);
    if (result.ok) {
        FUZZ_CHECK(result.version != UnitFileVersion::Failed);
        FUZZ_CHECK(upgrade || result.version == UnitFileVersion::V3_4);
        const QByteArray written = UnitFileBytes(first.Set());
        OwnedUnitObjects second;
        FUZZ_CHECK(Read(written, second.Set(), false).ok);
        FUZZ_CHECK(UnitFileBytes(second.Set()) == written);
    } else {
        FUZZ_CHECK(!result.error.Describe().isEmpty());
    }
    FuzzSetLocaleDecimalSymbol(QStringLiteral("."));
    return 0;
}
