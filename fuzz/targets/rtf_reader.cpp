// The welcome text's RTF reader: any bytes as the file.
#include <cmath>

#include "FuzzTarget.h"
#include "app/RtfReader.h"

QDT_FUZZ_TARGET(rtf_reader) {
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<RtfParagraph> paragraphs;
    const bool parsed = clsRtfReader::Parse(rtf, paragraphs);
    // A failed parse must not leave behind any paragraphs it had already built.
    if (!parsed) FUZZ_CHECK(paragraphs.isEmpty());
    qsizetype characters = 0;
    for (const RtfParagraph& paragraph : paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            // Every run's point size must be finite and positive.
            FUZZ_CHECK(std::isfinite(run.pointSize) && run.pointSize > 0);
            characters += run.text.size();
        }
    }
    // Counted over all runs, the text can never be longer than the input in bytes.
    FUZZ_CHECK(characters <= rtf.size());
    return 0;
}
