#include "editors/product/ProductSetupCommands.h"

#include "core/MenuCommands.h"
#include "editors/product/frmProductSetup.h"

void RegisterProductEditorCommands() {
    RegisterMenuCommand(QStringLiteral("mnuProductSetup"), [] { ShowProductSetup(); });
}
