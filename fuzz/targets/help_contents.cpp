// The help file's table of contents: any bytes as the contents file and as the system record
// that names it.
#include "FuzzTarget.h"
#include "core/HelpContents.h"

QDT_FUZZ_TARGET(help_contents) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<HelpContentsEntry> entries = ParseHelpContents(bytes);
    int previous = -1;
    for (const HelpContentsEntry& entry : entries) {
        FUZZ_CHECK(!entry.name.isEmpty());
        FUZZ_CHECK(entry.level >= 0 && entry.level <= previous + 1);
        previous = entry.level;
    }
    FUZZ_CHECK(HelpContentsFileName(bytes).size() <= bytes.size());
    return 0;
}
