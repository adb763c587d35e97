// The label store loader: any bytes as a language file, loaded after start-up (the program is
// never ended by a later load), by a store of its own and as the program's store.
#include "FuzzTarget.h"
#include "core/clsAllLabels.h"

QDT_FUZZ_TARGET(label_store) {
    FuzzInput in(data, size);
    const bool global = in.Flag();
    const QByteArray file = in.Rest();
    FuzzWriteProgramFile(QStringLiteral("French.txt"), file);
    clsAllLabels store;
    if (store.LoadFromLabelFile(1)) {
        FUZZ_CHECK(!store.IsEmpty());
        FUZZ_CHECK(file.count('\n') >= 834);
        store.Text(QString::fromLatin1(file.left(8)));
    } else {
        FUZZ_CHECK(store.IsEmpty());
    }
    if (global) {
        const QString before = GetLabelText(QStringLiteral("10000000"));
        if (!LoadLabelStore(1)) FUZZ_CHECK(GetLabelText(QStringLiteral("10000000")) == before);
        GetLabelText(QStringLiteral("10000001"));
        // The starting English store again, for the next input.
        FUZZ_CHECK(LoadLabelStore(0));
    }
    return 0;
}
